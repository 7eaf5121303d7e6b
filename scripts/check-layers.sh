#!/usr/bin/env bash
# The layers are a build rule: each layer's library sees only its own headers
# and those of the layers it links (cmake/KurvatoLayers.cmake). A quoted
# include that the compiler finds beside the including file ("../graph/X.h")
# would walk around that, so src/ has none: a header is included as "layer/File.h", or by its bare name from its
# own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' file; do
  dir=$(dirname "$file")
  while IFS= read -r included; do
    if [[ $included == */* && -e "$dir/$included" ]]; then
      echo "$file: #include \"$included\" is found beside the file, not through its layer" >&2
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0)
if [ "$status" -ne 0 ]; then
  echo "check-layers: include layer headers as \"layer/File.h\"" >&2
  exit 1
fi
echo "check-layers: every include goes through its layer"
