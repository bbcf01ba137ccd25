#!/bin/sh
# Shows that the platform core, the test back end and the game code need no
# toolkit: configures with VELMORA_QT=OFF (Qt is never looked for), checks
# that no compile command of the build names a Qt include folder, and builds
# the unit and scenario suites there (build-noqt/: the platform core, the
# test back end, every game folder and the default strategy library) and
# runs them.
set -e
cd "$(dirname "$0")/.."
dir=build-noqt
cmake -S . -B "$dir" -DVELMORA_WERROR=ON -DVELMORA_QT=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if grep -Eiq 'qt6|/qt[a-z]*/|-DQT_' "$dir/compile_commands.json"; then
  echo "FAIL: a compile command of the build without Qt names Qt:"
  grep -Eio '[^ "]*(qt6|/qt[a-z]*/|-DQT_)[^ "]*' "$dir/compile_commands.json" | sort -u | head
  exit 1
fi
if grep -q 'platform/qt/' "$dir/compile_commands.json"; then
  echo "FAIL: the build without Qt compiles the Qt back end"
  exit 1
fi
cmake --build "$dir" -j "$(nproc)" --target velmora_tests velmora_scenario_tests
"$dir/bin/velmora_tests" --gtest_brief=1
"$dir/bin/velmora_scenario_tests" --gtest_brief=1
echo "The core, the test back end and the game code built and passed without Qt."
