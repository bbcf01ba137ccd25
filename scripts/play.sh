#!/bin/sh
# Installs what is missing, builds, and starts the game.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ ! -x build/bin/velmora ]; then
  echo "The game window is not built yet; the rules and their tests are (scripts/test.sh)."
  exit 0
fi
exec build/bin/velmora
