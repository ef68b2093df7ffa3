# shellcheck shell=bash disable=SC2034,SC2154 # variables are shared with bake.sh
# Sound effects. The layers (tone, noise, notes, drum) and `master` are described in studio.sh.

# General MIDI programs
readonly CELESTA=8 GLOCKENSPIEL=9 XYLOPHONE=13 TUBULAR_BELLS=14 HARP=46 TIMPANI=47 STRINGS=48
readonly CHOIR=52 TRUMPET=56 HORNS=60 AGOGO=113 WOOD_BLOCK=115 TAIKO=116 APPLAUSE=126 GUNSHOT=127
# General MIDI drum keys
readonly SIDE_STICK=37 CRASH=49 TAMBOURINE=54 SPLASH_CYMBAL=55 CABASA=69 CLAVES=75 TRIANGLE=81

# Rounds off the first spike of a blow, so that its body can be heard under the ceiling.
readonly -a PUNCH=(overdrive 12 0)

# ---- The hero

# Boots on earth: a thud and a little grit.
snd_land() {
  tone  0     0   0.13 sine 190/60
  noise 0     -2  0.09 0.002 pink lowpass 900
  noise 0.02  -14 0.11 0.005 white bandpass 2400 1q
  master -26 0 "${PUNCH[@]}"
}

# A scuff, and a soft upward flick of the cape.
snd_jump() {
  noise 0     -7  0.05 0.002 pink bandpass 1100 1q
  tone  0.005 0   0.19 triangle 240/720 lowpass 1800
  noise 0.01  -9  0.17 0.05 white bandpass 2000 1.5q
  master -26 0
}

# Air cut by a blade: the hiss falls in pitch as it passes.
snd_swing() {
  noise 0     -5  0.11 0.025 white bandpass 3400 2q lowpass 7000
  noise 0.01  0   0.17 0.045 white bandpass 1600 2.5q lowpass 4000
  noise 0.04  -2  0.20 0.045 pink bandpass 700 2q
  tone  0.02  -24 0.20 sine 5200/4300
  master -25 0
}

# A heart: the first notes of the hero's theme, quick and bright.
snd_pickup() {
  notes 0     0   "$CELESTA" "d' e' a'2 d''4" fade t 0 0.8 0.5
  notes 0     -5  "$HARP" "d e a2 d'4" fade t 0 0.7 0.4
  master -24 35
}

snd_click() {
  notes 0     0   "$WOOD_BLOCK" "c2" lowpass 4500 fade t 0 0.06 0.055
  tone  0     -7  0.05 sine 820/640
  master -24 0
}

# ---- Fire

# The hero's fireball: a whump of flame and a few sparks.
snd_fire_burst() {
  local at
  tone  0     -3  0.22 sine 210/55
  noise 0     0   0.50 0.012 pink lowpass 1500 tremolo 27 45
  noise 0     -9  0.32 0.02 white bandpass 3000 0.8q
  for at in 0.09 0.16 0.21 0.30 0.37; do noise "$at" -13 0.012 0.001 white highpass 2200; done
  master -24 20 "${PUNCH[@]}"
}

# A bomb: a crack, a deep boom and falling dirt.
snd_fireball() {
  notes 0     0   "$GUNSHOT" "C12" speed 0.6 fade t 0 1 0.8
  tone  0     -2  0.5 sine 130/38
  noise 0     -3  1.0 0.004 brown lowpass 700 tremolo 17 40
  noise 0.2   -22 0.7 0.1 white bandpass 2600 1q tremolo 23 90
  master -22 35 "${PUNCH[@]}"
}

# ---- Things struck and broken

# Steel on steel: overtones that belong to no scale, two of them beating.
snd_clang() {
  noise 0     0   0.03 0.001 white highpass 1500
  notes 0     -2  "$AGOGO" "g4" fade t 0 0.25 0.2
  tone  0     -6  0.55 sine 1180
  tone  0     -7  0.70 sine 2093
  tone  0     -11 0.60 sine 2104
  tone  0     -9  0.45 sine 3310
  tone  0     -12 0.30 sine 4870
  tone  0     -15 0.18 sine 6920
  master -24 25 "${PUNCH[@]}"
}

# Crystal: a bright crack and a shower of tinkling splinters.
snd_shatter() {
  local splinter
  noise 0     0   0.10 0.001 white highpass 3200
  drum  0     -4  "$TAMBOURINE" speed 1.2
  notes 0     -4  "$GLOCKENSPIEL" "[a'e'']4" fade t 0 0.5 0.45
  for splinter in 0.03:5270 0.06:3950 0.10:6640 0.13:4700 0.19:7040 0.24:5590 \
    0.31:6270 0.39:4430; do
    tone "${splinter%:*}" "$(calc "-6 - 25 * ${splinter%:*}")" 0.16 sine "${splinter#*:}"
  done
  master -24 35
}

# Fired clay: a hollow knock, a crack, and dull shards landing.
snd_pot_break() {
  local shard
  tone  0     -3  0.11 sine 430/330
  drum  0     -2  "$SIDE_STICK"
  noise 0     0   0.13 0.001 white bandpass 1900 0.9q
  for shard in 0.06:2300 0.10:1500 0.16:2900 0.20:1850 0.27:2500 0.35:2050 0.41:3100; do
    noise "${shard%:*}" "$(calc "-3 - 28 * ${shard%:*}")" 0.06 0.001 white bandpass "${shard#*:}" 9q
  done
  master -25 15 "${PUNCH[@]}"
}

# A plop, the spray, and bubbles, which rise in pitch as they burst.
snd_splash() {
  local bubble
  tone  0     -3  0.10 sine 170/520
  noise 0     -2  0.16 0.006 pink bandpass 1000 0.7q
  noise 0.02  -4  0.55 0.04 white bandpass 3400 0.7q tremolo 31 40
  for bubble in 0.09:520/1100 0.16:760/1500 0.22:430/950 0.31:900/1900 \
    0.38:640/1350 0.47:1050/2100; do
    tone "${bubble%:*}" "$(calc "-6 - 20 * ${bubble%:*}")" 0.06 sine "${bubble#*:}"
  done
  master -25 20
}

# ---- Creatures without a voice

# A snap, and bones tumbling into a heap.
snd_death_bones() {
  drum  0     0   "$SIDE_STICK"
  notes 0.02  -2  "$WOOD_BLOCK" "g ^c' e/ a3/2 ^d ^f/ c3/2 e2 A/ ^c3/2 z G" fade t 0 0.85 0.6
  notes 0.04  -7  "$XYLOPHONE" "^f' c'/ ^d'3/2 a ^c'3/2 g/ ^a2 e" highpass 700 fade t 0 0.65 0.5
  drum  0.17  -8  "$CLAVES" speed 0.8
  drum  0.36  -12 "$CLAVES" speed 0.7
  master -25 15 "${PUNCH[@]}"
}

# A shell cracks, and the buzzing runs down.
snd_death_insect() {
  drum  0     -3  "$CABASA"
  noise 0     -1  0.04 0.001 white bandpass 2800 2q
  tone  0     0   0.50 sawtooth 520:130 tremolo 46 90 bandpass 1900 0.8q
  tone  0.01  -8  0.28 square 2900:1500 tremolo 33 100 lowpass 5000
  master -26 10
}

# Two squeaks, the second one sinking.
snd_death_squeak() {
  tone  0     -2  0.08 triangle 2300/3500 tremolo 70 40
  tone  0.08  0   0.24 triangle 3400:1700 tremolo 42 55
  noise 0.08  -20 0.15 0.01 white bandpass 4500 3q
  master -25 10
}

# ---- The ending

# The portal takes the hero home: a harp runs up into a shimmer.
snd_scene_end() {
  notes 0     0   "$HARP" "D E ^F A B d e ^f a b d' e' ^f' a'30"
  drum  0     -17 "$SPLASH_CYMBAL" speed 0.7
  notes 0.1   -7  "$CHOIR" "[DAe^f]50" fade t 0.5 3.4 2.2
  notes 0.7   -6  "$CELESTA" "a'3 d''3 e''3 a''20"
  master -23 80
}

# The sword is raised: steel sings, and the hero's theme has the last word.
snd_ending_sword() {
  noise 0     -2  0.35 0.04 white bandpass 5500 2q flanger 0 2 60 70 2
  tone  0.03  -9  1.4 sine 2349
  tone  0.03  -12 1.1 sine 3527
  drum  0.05  -9  "$TRIANGLE"
  notes 0.35  0   "$TRUMPET" "D9 E3 A12 d40"
  notes 0.35  -2  "$HORNS" "[^F,A,]12 [A,^CE]12 [A,D^F]40"
  notes 1.55  -4  "$STRINGS" "[D,,D,A^fd']40"
  notes 0.35  -3  "$TIMPANI" "D,12 A,,6 A,,6 D,40"
  drum  1.55  -10 "$CRASH"
  master -21 75
}
