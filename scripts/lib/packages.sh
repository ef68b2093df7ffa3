# shellcheck shell=bash disable=SC2034
# The Debian packages that each job needs, and the one function that installs them.

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libtomlplusplus-dev libgtest-dev)
FONT_PACKAGES=(fonts-league-spartan fonts-cabin)

GAME_PACKAGES=("${BUILD_PACKAGES[@]}" libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libbenchmark-dev
  nlohmann-json3-dev)
ART_PACKAGES=("${BUILD_PACKAGES[@]}" "${FONT_PACKAGES[@]}" librsvg2-dev libpango1.0-dev libpng-dev
  libimagequant-dev libpugixml-dev)
AUDIO_PACKAGES=(abcmidi fluidsynth musescore-general-soundfont-small flite sox vorbis-tools)
CHECK_PACKAGES=(clang-format clang-tidy xvfb xauth xdotool)
WEB_PACKAGES=(emscripten nodejs cmake ninja-build libtomlplusplus-dev libstb-dev "${FONT_PACKAGES[@]}")
# The engines that phones run: Chromium's, Firefox's and WebKit's, the last two on a virtual display.
BROWSER_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb xauth)
BENCH_PACKAGES=(valgrind)

# need_packages NAME...: installs those that are missing, after saying which.
need_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system; make sure you have the like of: $*" >&2
    return
  fi
  local package missing=() as_root=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  waiting_for_lock "${as_root[@]}" apt-get update -qq
  waiting_for_lock "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends -o DPkg::Lock::Timeout="$LOCK_WAIT" "${missing[@]}"
}

# How long another install may hold the package system's locks, as the system's own upgrades often do just
# after a machine starts, before set-up gives up.
LOCK_WAIT=300

# waiting_for_lock COMMAND...: runs an apt-get command, and again every few seconds while another install
# holds the lock of the package lists or of dpkg, until LOCK_WAIT seconds have passed.
waiting_for_lock() {
  local waited=0 errors status
  errors=$(mktemp)
  while true; do
    status=0
    "$@" 2>"$errors" || status=$?
    if ((status == 0)) || ((waited >= LOCK_WAIT)) ||
      ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$errors"; then
      break
    fi
    ((waited > 0)) || echo "Another install is using the package system; waiting for it to finish..." >&2
    sleep 5
    waited=$((waited + 5))
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}
