#!/usr/bin/env bash
# The layers are a build rule: each layer's library sees only its own headers
# and those of the layers it links (cmake/KurvatoLayers.cmake). An include
# relative to the including file would walk around that, so src/ has none.
set -euo pipefail
cd "$(dirname "$0")/.."
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\.?/' src; then
  echo "check-layers: include layer headers as \"layer/File.h\", never by a relative path" >&2
  exit 1
fi
echo "check-layers: no relative includes in src/"
