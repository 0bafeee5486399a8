#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulator.
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
velmora_build build
exec "$velmora_root/build/velmora"
