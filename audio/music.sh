# shellcheck shell=bash disable=SC2034,SC2154 # variables are shared with bake.sh
# The six tracks. Each plays the score of its name in scores/.

#                         loudness  hall
snd_intro()       { track -30       70; }
snd_music_story() { track -38       75; } # leaves room for the narrator
snd_music()       { track -32       55; }
snd_music_Act_2() { track -32       78; }
snd_music_Act_3() { track -32       82; }
snd_boss_music()  { track -31       58; }

# The length of score.mid in samples, to the nearest beat.
score_length() {
  mftext score.mid | awk -F '[= ]+' -v rate="$RATE" '
    /^Header/ { ticks_per_beat = $NF }
    /Tempo, / { beat = $NF / 1e6 }
    /end of track/ && $2 > end { end = $2 }
    END { printf "%.0f", int(end / ticks_per_beat + 0.5) * beat * rate }'
}

# track LOUDNESS HALL: a seamless loop at an average of LOUDNESS dB.
track() {
  local length
  perform "$audio/scores/${FUNCNAME[1]}.abc" dry.wav
  length=$(score_length)
  # The bass stays out of the hall, where it would turn to mud.
  sox dry.wav wet.wav pad 0 6 highpass 220 reverb --wet-only "$2" 45 100 100 22
  sox -m -v 1 dry.wav -v 0.7 wet.wav full.wav highpass 40 treble +2 5000
  # What still rings after the last bar is laid over the first.
  sox full.wav body.wav trim 0 "${length}s"
  sox full.wav tail.wav trim "${length}s"
  sox -m -v 1 body.wav -v 1 tail.wav loop.wav
  sox loop.wav -b 16 master.wav gain "$(calc "$1 - ($(loudness loop.wav lev))")"
  quality=3
}
