# shellcheck shell=bash disable=SC2034,SC2154 # variables are shared with bake.sh
# The tools that recipes are written with. Each sound is made in an empty folder of its own: its
# recipe adds layers there, and `master` mixes them into master.wav.

readonly SOUNDFONT=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
readonly RATE=44100
# The game sums its sounds at unit gain, so no single one may come near full scale.
ceiling_db=-12
# Roughly how the ear, and a phone's speaker, weigh a sound. The gain only keeps the filter from
# clipping, and `loudness` takes it out again.
readonly -a WEIGHTING=(gain -6 highpass 100 treble +4 1500)
readonly -a TRIM_START=(silence 1 1s -34d)
readonly -a TRIM_END=(reverse silence 1 1s -54d fade t 0.01 reverse)

quality=4
layers=()

fail() {
  echo "audio: $*" >&2
  exit 1
}

calc() { awk "BEGIN { printf \"%.6f\", ($1) }"; }

# Repeatable noise and no dither, so that the same recipe gives the same bytes.
sox() { command sox -R -D -V1 "$@"; }

# statistic LABEL FILE [EFFECT...]: one figure of sox's stats, over all channels.
statistic() {
  sox "$2" -n "${@:3}" stats -w 0.05 2>&1 | awk -v label="$1" 'index($0, label) == 1 { print $4 }'
}

# loudness FILE lev|Pk: weighted dB, on average (lev) or at the loudest moment (Pk).
# sox does not measure the very start of a file, hence the padding.
loudness() { calc "$(statistic "RMS $2 dB" "$1" "${WEIGHTING[@]}" pad 0.3 0.1) + 6"; }

# perform SCORE WAV: plays an ABC file on the soundfont, dry. A bar of the wrong length is an error.
perform() {
  local log
  log=$(abc2midi "$1" -o score.mid)
  if grep -E 'Warning|Error' <<<"$log" >&2; then fail "$1 has mistakes"; fi
  fluidsynth -niq -R0 -C0 -g 0.3 -r "$RATE" -O s32 -o synth.dynamic-sample-loading=1 \
    -F "$2" "$SOUNDFONT" score.mid
}

# Every kind of layer starts with AT, its start in seconds, and DB, its peak against the other
# layers, and ends with any sox effects to apply to it.

# layer AT DB WAV [EFFECT...]
layer() {
  local file=layer${#layers[@]}.wav
  sox "$3" -b 32 "$file" gain -12 remix - rate "$RATE" gain -n -1 "${TRIM_START[@]}" gain -18 \
    "${@:4}" rate "$RATE" gain -n "$(calc "$2 - 18")" pad "$1"
  layers+=(-v 1 "$file")
}

# tone AT DB SECONDS WAVE HZ [EFFECT...]: an oscillator that dies away. HZ may glide, as in 200/50.
# sox can only glide a sine downwards that way; for other waves write 200:50.
tone() {
  sox -r "$RATE" -n -b 32 raw.wav synth "$3" "$4" "$5" gain -6
  layer "$1" "$2" raw.wav fade p 0.002 reverse fade t "$3" fade t "$3" reverse "${@:6}"
}

# noise AT DB SECONDS ATTACK COLOUR [EFFECT...]: noise that swells for ATTACK seconds and dies away.
noise() {
  local decay skip
  decay=$(calc "$3 - $4")
  # Layers cut from the same stretch of noise would ring against each other.
  skip=$(calc "${#layers[@]} * 0.07 + $3")
  sox -r "$RATE" -n -b 32 raw.wav synth "$(calc "$skip + $3")" "${5}noise" gain -6 trim "$skip"
  layer "$1" "$2" raw.wav "${@:6}" fade q "$4" reverse fade t "$decay" fade t "$decay" reverse
}

# notes AT DB PROGRAM ABC [EFFECT...]: a General MIDI instrument. One ABC unit is 1/20 second.
notes() {
  printf '%s\n' X:1 M:none L:1/16 Q:1/4=300 K:C "%%MIDI program $3" '%%MIDI beat 110 110 110 1' \
    "$4" >notes.abc
  perform notes.abc raw.wav
  layer "$1" "$2" raw.wav "${@:5}"
}

# drum AT DB KEY [EFFECT...]: one stroke on the General MIDI drum kit.
drum() { notes "$1" "$2" 0 $'%%MIDI channel 10\n'"%%MIDI drummap C $3"$'\nC20' "${@:4}"; }

# speak VOICE HZ STRETCH TEXT WAV: HZ is the mean pitch, and a STRETCH above 1 talks more slowly.
speak() {
  flite -voice "$1" --setf int_f0_target_mean="$2" --setf int_f0_target_stddev="$(($2 / 5))" \
    --setf duration_stretch="$3" -t "$4" -o "$5"
}

# say AT DB VOICE HZ STRETCH TEXT [EFFECT...]
say() {
  speak "$3" "$4" "$5" "$6" raw.wav
  layer "$1" "$2" raw.wav highpass 70 "${@:7}"
}

# master LOUDNESS ROOM [EFFECT...]: mixes the layers and adds ROOM (0 to 100) of reverberation. The
# loudest moment is brought to LOUDNESS dB, or as near as the ceiling allows.
master() {
  local -a room=()
  local wanted allowed
  if (($2 > 0)); then room=(pad 0 2 reverb "$2" 60 "$2" 0 8 -9); fi
  sox -r "$RATE" -n -b 32 silence.wav trim 0 1s
  sox -m -v 1 silence.wav "${layers[@]}" mix.wav highpass 45 gain -n -6 "${@:3}" "${room[@]}" \
    gain -n -1 "${TRIM_START[@]}" fade t 0.0005 "${TRIM_END[@]}"
  wanted=$(calc "$1 - ($(loudness mix.wav Pk))")
  allowed=$((ceiling_db + 1))
  sox mix.wav -b 16 master.wav gain "$(calc "$wanted < $allowed ? $wanted : $allowed")"
}
