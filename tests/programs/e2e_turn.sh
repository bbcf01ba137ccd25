#!/bin/sh
# End-to-end play with the mouse: starts the real program in a virtual X
# server with a window manager, right-clicks until the user is to move,
# drags pieces until the hand is over ("Roll For Computer"), right-clicks for
# the computer's roll and waits for its hand ("Roll Dice"), then closes the
# window, answering the quit question. Every wait is bounded.
# $1: the folder with the built program.
lib=$(cd "$(dirname "$0")" && pwd)/lib/x_session.sh
. "$lib"
require_program "$1"
require_tools xvfb-run xprop xdotool wmctrl openbox timeout

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own: the program keeps its settings in ~/.config/velmora
# when the folder it starts in has none, and must not touch the user's.
export HOME="$work/home"
unset XDG_CONFIG_HOME
cd "$work" || exit 1

cat >"$work/inside.sh" <<'INSIDE'
#!/bin/sh
program=$1
log=$2
. "$3"
start_window_manager "$log.wm"
start_program "$log.program"
fail() { echo "FAIL: $1"; kill $pid $wm 2>/dev/null; exit 1; }

# A larger window: the board's client area is 730 x 681 below the menu bar.
xdotool windowsize "$wid" 730 700
sleep 1
# Client coordinates of the top of the board inside the window.
board_top=$(( 700 - 681 ))
. "$(dirname "$3")/board_play.sh"

# The first click chooses who begins and rolls; after the computer's hand
# the user rolls; a roll that cannot be played asks for the computer's roll.
state=$(title)
echo "start: $state"
[ "$state" = "Velmora" ] || fail "the title at start is \"$state\""
play_user_hand

right_click
state=$(wait_title "Roll Dice" 300) || fail "the computer's hand did not end: \"$state\""
echo "computer played: $state"

# A game is under way: the close asks, and Return answers Yes.
wmctrl -i -c "$wid"
i=0
while kill -0 $pid 2>/dev/null; do
  i=$((i + 1))
  [ $((i % 10)) -eq 5 ] && xdotool key Return
  [ $i -gt 100 ] && fail "the program was still running 10 s after the close request"
  sleep 0.1
done
wait $pid
code=$?
[ $code -eq 0 ] || fail "exit code $code"
kill $wm 2>/dev/null
exit 0
INSIDE

timeout 150 xvfb-run -a -n 121 -s "-screen 0 1024x768x24" sh "$work/inside.sh" "$program" "$work/log" "$lib"
status=$?
if [ $status -eq 124 ]; then echo "FAIL: the whole test timed out"; fi
[ $status -eq 0 ] && echo "PASS"
exit $status
