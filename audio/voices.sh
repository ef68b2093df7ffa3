# shellcheck shell=bash disable=SC2034,SC2054,SC2154 # variables are shared with bake.sh
# Everything with a throat. The layers (say, tone, noise, notes) are described in studio.sh.

# ---- Cries

# The synthesiser only talks calmly. Thinning and overdriving it puts force behind the voice.
readonly -a STRAIN=(highpass 300 equalizer 2200 0.8q 10 gain -n -3 overdrive 10 0 lowpass 6000)
readonly -a SNARL=(highpass 220 equalizer 1700 0.8q 12 gain -n -3 overdrive 18 30 lowpass 5000)

# A blow lands, and the hero grunts.
snd_hurt() {
  tone  0     -2  0.12 sine 220/70
  noise 0     -3  0.07 0.001 pink bandpass 1300 0.7q
  say   0.015 0   awb 175 1.0 "Uh!" "${STRAIN[@]}" fade t 0 0.26 0.1
  master -21 10
}

snd_death_1() {
  say   0     0   awb 150 1.5 "Ah!" speed 0.9 tremolo 55 45 "${STRAIN[@]}"
  noise 0     -9  0.08 0.002 pink lowpass 1400
  master -24 15
}

snd_death_2() {
  say   0     0   awb 135 1.2 "Oof!" speed 0.88 tremolo 42 35 "${STRAIN[@]}"
  tone  0     -7  0.12 sine 180/70
  master -25 15
}

# Also heard when the hero takes a heart, so it is a sigh that may be a last breath or relief.
snd_death_3() {
  say   0     0   awb 130 1.8 "Ah." lowpass 3500 fade t 0 0.45 0.3
  noise 0     -7  0.50 0.03 white bandpass 1150 3q equalizer 750 3q 12 equalizer 2600 4q 10
  master -25 15
}

snd_death_orc() {
  say   0     0   awb 140 1.5 "Rah!" pad 0 0.05 bend 0.12,-600,0.25 trim 0.05 \
                  speed 0.74 tremolo 34 70 "${SNARL[@]}"
  say   0.01  -6  rms 100 1.5 "Rah!" speed 0.8 tremolo 47 60 "${SNARL[@]}"
  master -24 20
}

# A long roar, and something heavy hits the ground.
snd_death_big() {
  say   0     0   awb 140 2.2 "Raw!" pad 0 0.05 bend 0.15,-700,0.35 trim 0.05 \
                  speed 0.58 tremolo 24 70 "${SNARL[@]}"
  say   0.02  -4  rms 100 2.2 "Ah!" speed 0.6 tremolo 37 60 "${SNARL[@]}"
  noise 0     -11 0.9 0.08 pink bandpass 800 1q tremolo 24 70
  notes 0.8   0   "$TAIKO" "C,12" fade t 0 0.6 0.5
  master -22 35
}

# A hiss that ends in a wet gurgle.
snd_death_crawler() {
  noise 0     -2  0.42 0.015 white bandpass 5200 1.6q
  say   0.04  0   awb 95 1.8 "Err." speed 0.75 tremolo 17 95 "${STRAIN[@]}" lowpass 1800
  tone  0.30  -9  0.07 sine 220/480
  tone  0.40  -11 0.07 sine 170/400
  master -25 15
}

# The wizard's last word echoes through his keep, under a bell and thunder.
snd_final_boss_death() {
  say   0     0   awb 170 3.2 "No!" pad 0 0.05 bend 0.35,-700,0.6 trim 0.05 \
                  speed 0.75 "${STRAIN[@]}" \
                  pad 0 1 echo 0.8 0.6 290 0.4 580 0.22 870 0.1
  say   0.02  -6  rms 100 3.0 "No!" speed 0.7 tremolo 30 50 "${STRAIN[@]}"
  notes 0     -3  "$GUNSHOT" "C12" speed 0.4 fade t 0 1.6 1.4
  notes 0     -6  "$TUBULAR_BELLS" "[D^G]40" speed 0.5 fade t 0 3 2.5
  noise 0.1   -6  2.8 0.5 brown lowpass 500 tremolo 9 50
  master -20 80
}

# ---- Villagers

readonly -a CLEAR_SPEECH=(highpass 140 bass -4 300 equalizer 2400 0.7q 6 gain -n -3
  compand 0.002,0.08 6:-70,-70,-26,-26,0,-14 0 -90 0.004)

snd_villager_1() {
  say 0 0 awb 140 1.0 "Many thanks, my friend!" "${CLEAR_SPEECH[@]}"
  master -22 12
}

snd_villager_2() {
  say 0 0 slt 215 1.05 "Oh, thank you so much!" "${CLEAR_SPEECH[@]}"
  master -22 12
}

snd_villager_3() {
  say 0 0 rms 100 1.0 "Free at last! Bless you!" speed 1.06 "${CLEAR_SPEECH[@]}"
  master -22 12
}

# The village cheers. The scene cuts it off after seven seconds, so it has died down by then.
snd_crowd() {
  local at db voice hz speed words
  notes 0    -6 "$APPLAUSE" "C140"
  notes 0.2  -9 "$APPLAUSE" "G136"
  while read -r at db voice hz speed words; do
    say "$at" "$db" "$voice" "$hz" 1.5 "$words" speed "$speed" "${STRAIN[@]}"
  done <<'CHEERS'
0    -3 awb 190 1.00 Hooray!
0.06 -4 slt 270 1.04 Hooray!
0.13 -6 awb 150 0.93 Hooray!
0.21 -7 slt 290 1.22 Yay!
0.35 -7 rms 100 1.15 Hurrah!
0.7  -8 slt 240 0.97 Yay!
1.0  -7 awb 210 1.06 Hey!
1.3  -4 slt 250 1.02 Welcome home!
1.7  -8 awb 170 0.96 Hurrah!
2.1  -8 slt 300 1.25 Hooray!
2.5  -4 awb 185 1.00 He did it!
2.9  -8 rms 100 1.10 Bravo!
3.4  -5 slt 260 1.08 Our hero!
3.9  -8 awb 160 0.94 Yay!
4.4  -4 awb 200 1.03 Hooray!
4.46 -5 slt 280 1.15 Hooray!
4.55 -7 rms 100 1.12 Hooray!
5.3  -8 slt 245 1.00 Hurrah!
CHEERS
  for at in 0.8 3.1; do
    tone "$at" -11 0.3 sine 1500/2900
    tone "$(calc "$at + 0.25")" -11 0.5 sine 2900/1900
  done
  master -22 55 fade t 0 6.6 1.6
}

# ---- The narrator

readonly NARRATOR=rms
readonly TYPEWRITER_RATE=15 # characters a second
readonly SLIDESHOW_SECONDS=67
readonly BREATH_SECONDS=0.38
readonly MIN_STRETCH=0.88 MAX_STRETCH=1.1

# read_aloud STRETCH SENTENCE: makes sentence.wav and prints its length in seconds.
read_aloud() {
  # Written as one word, the sword's name rhymes with "northern".
  speak $NARRATOR 100 "$1" "${2//Velthorn/Vell thorn}" raw.wav
  sox raw.wav sentence.wav silence 1 0.002 -48d reverse silence 1 0.002 -48d reverse
  soxi -D sentence.wav
}

# Each sentence starts as the typewriter reaches it, and is read at the pace that fills its time.
snd_story() {
  local sentence typed=0 start free=0 stretch seconds
  while IFS= read -r sentence; do
    [[ $sentence == *[a-z]* ]] || continue
    start=$(calc "$typed / $TYPEWRITER_RATE > $free ? $typed / $TYPEWRITER_RATE : $free")
    typed=$((typed + ${#sentence} + 1))
    seconds=$(read_aloud 1 "$sentence")
    stretch=$(calc "($typed / $TYPEWRITER_RATE - $BREATH_SECONDS - $start) / $seconds")
    stretch=$(calc "$stretch < $MIN_STRETCH ? $MIN_STRETCH : $stretch")
    stretch=$(calc "$stretch > $MAX_STRETCH ? $MAX_STRETCH : $stretch")
    seconds=$(read_aloud "$stretch" "$sentence")
    layer "$start" 0 sentence.wav "${CLEAR_SPEECH[@]}"
    free=$(calc "$start + $seconds + $BREATH_SECONDS")
  done < <(sed 's/\([.!?]\) /\1\n/g' "$assets/text/story.txt")

  # The music is all that the narrator shares the mixer with, so he may be louder than an effect.
  ceiling_db=-3
  master -17 8 bass +3 200
  seconds=$(soxi -D master.wav)
  ((${seconds%.*} < SLIDESHOW_SECONDS)) || fail "the narration outlasts the slideshow: $seconds s"
}
