#!/usr/bin/env bash
# The installed desktop game in a real window: run it under xvfb-run, after a build.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'kill "${game-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "Desktop: $1" >&2 && exit 1; }

cmake --install build --prefix "$work/usr" >/dev/null
cd /

if env -u DISPLAY -u WAYLAND_DISPLAY "$work/usr/bin/velthorn" 2>"$work/error"; then fail "it ran without a display"; fi
grep -q "no display" "$work/error" || fail "it did not say that there is no display"

# With no sound device, and saving where a player's game would.
SDL_AUDIODRIVER=none XDG_DATA_HOME="$work/data" "$work/usr/bin/velthorn" &
game=$!
window=$(timeout 120 xdotool search --sync --name '^Velthorn$')

# In a square window the picture is letterboxed, so the story's Skip button is well above the bottom edge.
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 600 600
# The story ends by itself after 70 seconds and saves the same, so this gives up before then.
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
  xdotool mousemove --window "$window" 555 460 click 1
  sleep 0.5
  if grep -qs '^allow=1$' "$work/data/velthorn/Save.ini"; then
    echo "The installed game took a click in its window and saved."
    exit 0
  fi
  kill -0 "$game" || fail "the game has ended"
done
fail "clicking Skip saved nothing"
