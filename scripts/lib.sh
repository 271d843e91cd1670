# shellcheck shell=bash
# Shared set-up for the run, test and bench commands. Sourced, not run.
set -euo pipefail

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUORVEL_BUILD=${QUORVEL_BUILD:-$QUORVEL_ROOT/build}

# Debian packages the project needs; installed only when missing.
QUORVEL_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools nlohmann-json3-dev
  wine wine64 fonts-wine xvfb xdotool x11-utils fonts-wqy-microhei imagemagick
  clang-format clang-tidy shellcheck
  wixl msitools osslsigncode openssl python3 python3-jsonschema python3-yaml)

say() { printf '[quorvel] %s\n' "$*" >&2; }

ensure_packages() {
  local missing=() p
  for p in "${QUORVEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure_and_build PRESET [TARGET...]: configures once, then builds incrementally
# (everything, or only the targets named).
configure_and_build() {
  local preset=$1 dir=$QUORVEL_BUILD/$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -B "$dir" >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"}
}

# Wine: quiet, no prompts for the .NET and HTML engines, which the program never uses.
wine_env() {
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
}

# ensure_prefix DIR [DPI]: a private Wine prefix, made once and reused; with a
# DPI, the prefix's displays have that many pixels to the inch (LogPixels).
ensure_prefix() {
  mkdir -p "$1"
  local prefix
  prefix=$(cd "$1" && pwd) || return 1
  export WINEPREFIX=$prefix
  wine_env
  [ -f "$WINEPREFIX/.quorvel-ready" ] && return 0
  say "creating Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # Wine draws the frame and caption itself (there is no window manager in Xvfb), the
  # window's face maps to an installed CJK font, and the UI fonts fall back to it.
  local reg=$WINEPREFIX/quorvel.reg
  iconv -f UTF-8 -t UTF-16LE > "$reg.tmp" < "$QUORVEL_ROOT/scripts/wine-prefix.reg"
  { printf '\xff\xfe'; cat "$reg.tmp"; } > "$reg"
  rm -f "$reg.tmp"
  wine regedit /S "$reg" >/dev/null 2>&1
  if [ -n "${2:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  fi
  # Wine does not find its own Marlett here, and the caption buttons need it.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.quorvel-ready"
}

# start_display: a private Xvfb; sets DISPLAY and QUORVEL_XVFB_PID.
start_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    QUORVEL_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$QUORVEL_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  say "no free display for Xvfb"
  return 1
}

stop_display() {
  if [ -n "${QUORVEL_XVFB_PID:-}" ]; then
    kill "$QUORVEL_XVFB_PID" 2>/dev/null || true
    wait "$QUORVEL_XVFB_PID" 2>/dev/null || true
    QUORVEL_XVFB_PID=
  fi
}

# stop_wine: ends the wineserver of our own prefix (and the programs in it).
stop_wine() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
  fi
}
