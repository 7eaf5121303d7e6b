#!/usr/bin/env bash
# Checks every C++ file of the project against .clang-format and fails on
# any difference; with --fix rewrites them in place instead.
#   scripts/check-format.sh          check (make check-format)
#   scripts/check-format.sh --fix    reformat (make format)
# CLANG_FORMAT picks the program (default clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}

fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

mapfile -d '' files < <(find src tests bench fuzz tools -type f \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$fix" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 "$clang_format" -i --style=file
  exit 0
fi
if printf '%s\0' "${files[@]}" | xargs -0 -n 20 "$clang_format" --dry-run --Werror --style=file; then
  echo "clang-format: ${#files[@]} files as .clang-format wants them"
else
  echo "clang-format: files differ from .clang-format; make format rewrites them" >&2
  exit 1
fi
