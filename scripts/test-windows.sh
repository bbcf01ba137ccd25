#!/bin/sh
# The Windows part of CI: both cross-builds and their zips
# (scripts/build-windows.sh), the imports and exports of the 32-bit and
# 64-bit programs checked with objdump, the 64-bit unit and scenario suites
# run under wine64, and the end-to-end test under wine64 in Xvfb (which also
# needs the Linux build in build/, made by scripts/test.sh). Prints how long
# each step took.
set -e
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/build-windows.sh
built=$(date +%s)

# velmora.exe imports velmora.dll and only system DLLs besides it;
# velmora.dll exports cost by its plain name (no _cost, no cost@16).
for arch in win32 win64; do
  if [ $arch = win32 ]; then triple=i686-w64-mingw32; else triple=x86_64-w64-mingw32; fi
  bin=build-$arch/bin
  imports=$("$triple-objdump" -p "$bin/velmora.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  echo "$arch velmora.exe imports: $imports"
  for dll in $imports; do
    case $dll in
      velmora.dll|kernel32.dll|user32.dll|gdi32.dll|msvcrt.dll) ;;
      *) echo "FAIL: $arch velmora.exe imports $dll"; exit 1 ;;
    esac
  done
  case " $imports" in *" velmora.dll "*) ;; *) echo "FAIL: $arch velmora.exe does not import velmora.dll"; exit 1 ;; esac
  exports=$("$triple-objdump" -p "$bin/velmora.dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/.*\] //p' | tr '\n' ' ')
  echo "$arch velmora.dll exports: $exports"
  [ "$exports" = "cost " ] || { echo "FAIL: $arch velmora.dll exports \"$exports\", not cost alone"; exit 1; }
done
checked=$(date +%s)

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
export WINEPREFIX="${VELMORA_WINEPREFIX:-$HOME/.cache/velmora-wine64}" WINEDEBUG=-all
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
if [ ! -d "$WINEPREFIX" ]; then
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi
prefixed=$(date +%s)
for suite in velmora_tests velmora_scenario_tests; do
  echo "wine64 $suite.exe"
  "$wine" "build-win64/bin/$suite.exe" --gtest_brief=1
done
suites=$(date +%s)

sh tests/windows/e2e_wine.sh build-win64/bin build/bin
echo "Windows times: builds and zips $((built - start)) s, objdump $((checked - built)) s," \
  "wine prefix $((prefixed - checked)) s, wine64 suites $((suites - prefixed)) s, end to end $(($(date +%s) - suites)) s"
