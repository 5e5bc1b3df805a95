# Sourced by the scripts: a private X server on a free display, stopped when the script ends.
start_private_xvfb() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    LX_XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$LX_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      trap stop_private_xvfb EXIT
      return 0
    fi
  done
  echo "no free X display" >&2
  return 1
}

stop_private_xvfb() {
  if [ -n "${LX_XVFB_PID:-}" ]; then
    kill "$LX_XVFB_PID" 2>/dev/null || true
    wait "$LX_XVFB_PID" 2>/dev/null || true
    LX_XVFB_PID=
  fi
}
