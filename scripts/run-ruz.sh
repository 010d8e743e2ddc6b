#!/usr/bin/env bash
# Installs, builds and starts the logbook. The logbook lives in
# $RUZ_DATA_DIR (default ~/ruz-logbook) and is created there on first start.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
data_dir=${RUZ_DATA_DIR:-$HOME/ruz-logbook}
mkdir -p "$data_dir"
exec "$root/build/bin/ruz" --data-dir "$data_dir" "$@"
