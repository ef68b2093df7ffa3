#!/usr/bin/env bash
# Bakes the sounds into assets/sounds/: all of them, or those named. See README.md.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
shopt -s inherit_errexit
export LC_ALL=C

audio=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
assets=$(dirname "$audio")/assets
readonly audio assets
readonly JOBS=3

source "$audio/studio.sh"
source "$audio/music.sh"
source "$audio/effects.sh"
source "$audio/voices.sh"

# A sound is a function whose name starts with snd_.
all_sounds() { compgen -A function snd_; }

bake() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  "$1"
  oggenc --quiet --quality "$quality" --serial 1 --discard-comments --output baked.ogg master.wav
  mkdir -p "$assets/sounds"
  cmp -s baked.ogg "$assets/sounds/$1.ogg" || cp baked.ogg "$assets/sounds/$1.ogg"
}

# The engine decodes no sound itself, yet has to know when each one ends. Music, which is
# all that is in stereo, is marked to be streamed.
list_lengths() {
  local file music
  echo "# Written by audio/bake.sh."
  for file in "$assets"/sounds/*.ogg; do
    music=
    if (($(soxi -c "$file") == 2)); then music=", music = true"; fi
    printf '%s = { seconds = %.3f%s }\n' "$(basename "$file" .ogg)" "$(soxi -D "$file")" "$music"
  done
}

for tool in abc2midi mftext fluidsynth flite sox oggenc; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bake audio installs it)"
done
[[ -f $SOUNDFONT ]] || fail "$SOUNDFONT is not installed (scripts/bake audio installs it)"

(($#)) || mapfile -t names < <(all_sounds)
names+=("$@")
for name in "${names[@]}"; do
  grep -qxF -- "$name" <<<"$(all_sounds)" || fail "no sound is called $name"
done

running=()
for name in "${names[@]}"; do
  if ((${#running[@]} == JOBS)); then
    wait "${running[0]}"
    running=("${running[@]:1}")
  fi
  bake "$name" &
  running+=($!)
done
for job in "${running[@]}"; do wait "$job"; done
list_lengths >"$assets/sounds/sounds.toml"
