#!/bin/sh
# End-to-end: the real program under Xvfb as the client of a session
# manager that ends the session. With no game and no auto-play the program
# lets the session end (it is asked, with interaction allowed, and answers
# without a question), then ends with exit code 0 when told to die.
# $1: the folder with the built program and the test session manager.
bin=$(cd "${1:?usage: e2e_session.sh BIN_FOLDER}" && pwd)
for file in velmora velmora_session_manager; do
  [ -x "$bin/$file" ] || { echo "FAIL: $bin/$file is not built"; exit 1; }
done
command -v xvfb-run >/dev/null 2>&1 || { echo "FAIL: xvfb-run is missing (scripts/install-deps.sh installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program reads and writes its settings in the current folder.
cd "$work" || exit 1

# The session manager gives the program 30 s; the whole test at most 60 s.
timeout 60 xvfb-run -a -n 121 -s "-screen 0 800x600x24" "$bin/velmora_session_manager" 30 "$bin/velmora" >"$work/log" 2>&1
status=$?
cat "$work/log"
fail=0
[ $status -eq 0 ] || { echo "FAIL: the session manager ended with $status"; fail=1; }
grep -q "^client asks to interact with the user$" "$work/log" || { echo "FAIL: the program did not ask to interact"; fail=1; }
grep -q "^allowed$" "$work/log" || { echo "FAIL: the program did not let the session end"; fail=1; }
grep -q "^client ended with exit code 0$" "$work/log" || { echo "FAIL: the program did not end with exit code 0"; fail=1; }
[ $fail -eq 0 ] && echo PASS
exit $fail
