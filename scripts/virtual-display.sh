# Sourced by the scripts that start the program on a display of their own.
#
# start_virtual_display FOLDER: starts Xvfb on a display it picks itself (it writes the number to
# descriptor 3 once it is ready), sets DISPLAY and XVFB_PID, and keeps the server's messages in
# FOLDER/xvfb.log, which it shows when the server does not come up. Returns 1 then.
start_virtual_display() {
  local folder=$1
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 1 300); do
    grep -q . "$folder/display" 2>/dev/null && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  local number
  number=$(head -1 "$folder/display" 2>/dev/null || true)
  if [ -z "$number" ]; then
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$number"
}
