# shellcheck shell=bash
# Shared set-up for the run, test and bench commands. Sourced, not run.
set -euo pipefail

QUORVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUORVEL_BUILD=${QUORVEL_BUILD:-$QUORVEL_ROOT/build}

# Debian packages the project needs; installed only when missing.
QUORVEL_PACKAGES=(cmake ninja-build ccache g++ clang libclang-rt-14-dev googletest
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

# Compiled objects are kept outside the tree, keyed by their sources relative to
# the checkout, so a fresh clone (and CI, on the same machine) builds from the cache.
QUORVEL_CACHE=${QUORVEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel}
export CCACHE_BASEDIR=$QUORVEL_ROOT
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# configure_and_build PRESET [TARGET...]: configures once (again when the compiler
# cache is not yet in use), then builds incrementally (everything, or the targets named).
configure_and_build() {
  local preset=$1 dir=$QUORVEL_BUILD/$1 launcher=()
  shift
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$dir/build.ninja" ] ||
      { [ ${#launcher[@]} -gt 0 ] && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:.*=ccache' "$dir/CMakeCache.txt"; }; then
    cmake --preset "$preset" -B "$dir" "${launcher[@]}" >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"}
}

# Wine: quiet, no prompts for the .NET and HTML engines, which the program never uses.
wine_env() {
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
}

# wine_template: a prefix made once for this Wine and these registry settings and
# kept in the cache; every suite's prefix starts as a copy of it, which takes a
# fraction of wineboot's time. Prints its folder.
wine_template() {
  local key dir
  key=$({ wine --version; cat "$QUORVEL_ROOT/scripts/wine-prefix.reg"; declare -f make_prefix; } |
    sha256sum | cut -c1-16)
  dir=$QUORVEL_CACHE/wine-prefix-$key
  mkdir -p "$QUORVEL_CACHE"
  (
    flock 9
    if [ ! -f "$dir/.quorvel-ready" ]; then
      say "creating the Wine prefix kept in $dir"
      rm -rf "$dir" "$dir.new"
      mkdir -p "$dir.new"
      WINEPREFIX=$(cd "$dir.new" && pwd) make_prefix
      touch "$dir.new/.quorvel-ready"
      mv "$dir.new" "$dir"
    fi
  ) 9>"$QUORVEL_CACHE/wine-prefix.lock" >&2 || return 1
  printf '%s\n' "$dir"
}

# make_prefix: boots the prefix WINEPREFIX names and sets it up for the program.
make_prefix() {
  wine_env
  wineboot -i >/dev/null 2>&1
  # Wine draws the frame and caption itself (there is no window manager in Xvfb), the
  # window's face maps to an installed CJK font, and the UI fonts fall back to it.
  local reg=$WINEPREFIX/quorvel.reg
  iconv -f UTF-8 -t UTF-16LE > "$reg.tmp" < "$QUORVEL_ROOT/scripts/wine-prefix.reg"
  { printf '\xff\xfe'; cat "$reg.tmp"; } > "$reg"
  rm -f "$reg.tmp"
  wine regedit /S "$reg" >/dev/null 2>&1
  # Wine does not find its own Marlett here, and the caption buttons need it.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wineserver -w
}

# ensure_prefix DIR [DPI]: a private Wine prefix, made once (a copy of the kept
# one) and reused; with a DPI, the prefix's displays have that many pixels to the
# inch (LogPixels).
ensure_prefix() {
  mkdir -p "$1"
  local prefix template
  prefix=$(cd "$1" && pwd) || return 1
  export WINEPREFIX=$prefix
  wine_env
  [ -f "$WINEPREFIX/.quorvel-ready" ] && return 0
  template=$(wine_template) || return 1
  # The system's libraries (most of the prefix's 700 MB) are shared by hard links, as
  # nothing rewrites them; everything else is a copy of the prefix's own.
  (cd "$template" && tar --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
    -cf - .) | (cd "$WINEPREFIX" && tar -xf -) || return 1
  local libraries
  for libraries in system32 syswow64; do
    [ -d "$template/drive_c/windows/$libraries" ] || continue
    cp -al "$template/drive_c/windows/$libraries" "$WINEPREFIX/drive_c/windows/" 2>/dev/null ||
      cp -a "$template/drive_c/windows/$libraries" "$WINEPREFIX/drive_c/windows/" || return 1
  done
  rm -f "$WINEPREFIX/.quorvel-ready"
  if [ -n "${2:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    wineserver -w
  fi
  touch "$WINEPREFIX/.quorvel-ready"
}

# start_display: a private Xvfb; sets DISPLAY and QUORVEL_XVFB_PID. Displays are
# chosen under a lock, so suites starting side by side never take the same one.
start_display() {
  local n lock=${TMPDIR:-/tmp}/quorvel-display.lock
  exec 8>"$lock"
  flock 8
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # The server must not hold the lock's descriptor for its life.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 8>&- &
    QUORVEL_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$QUORVEL_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      exec 8>&-
      return 0
    fi
  done
  exec 8>&-
  say "no free display for Xvfb"
  return 1
}

# kill_tree PID: ends PID's descendants, deepest first, then PID.
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    kill_tree "$child"
  done
  kill "$1" 2>/dev/null || true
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
