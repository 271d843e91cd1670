#!/usr/bin/env bash
# Builds quorvel.exe and opens it under Wine. With no display, it opens the
# window in a private Xvfb, saves a screenshot in the build tree and closes it.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

ensure_packages
configure_and_build windows quorvel
exe=$QUORVEL_BUILD/windows/src/app/quorvel.exe

if [ -n "${DISPLAY:-}" ]; then
  ensure_prefix "$QUORVEL_BUILD/wine/run"
  exec wine "$exe"
fi

start_display
trap 'stop_wine; stop_display' EXIT
ensure_prefix "$QUORVEL_BUILD/wine/run"
wine "$exe" &
app=$!
# Wait for the window to appear, then give it a moment to paint.
for _ in $(seq 100); do
  xdotool search --name 'Quorvelv1.0' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
shot=$QUORVEL_BUILD/screenshots/run.png
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
say "screenshot: $shot"
# Close it as a user would (Esc; with no window manager, keys go to the window
# under the pointer), and report how it ended.
if window=$(xdotool search --name 'Quorvelv1.0' 2>/dev/null | head -1) && [ -n "$window" ]; then
  xdotool mousemove --window "$window" 260 40 key Escape >/dev/null 2>&1 || true
fi
status=0
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  say "quorvel.exe did not end within 5 s of being closed"
  wineserver -k 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  exit 1
fi
wait "$app" || status=$?
say "quorvel.exe ended with exit code $status"
exit "$status"
