#!/usr/bin/env bash
# Builds quorvel.exe and makes the release in build/release (or QUORVEL_RELEASE_DIR):
#   quorvel-<version>-win64.zip   the portable program with README.md and LICENSE
#   quorvel-<version>-win64.msi   the per-user installer
#   SHA256SUMS                    the hashes of both
#   manifests/                    winget (multi-file) and Scoop manifests, checked against
#                                 the published schemas in packaging/schemas
# The version is the CMake project's. With QUORVEL_SIGN_CERT and QUORVEL_SIGN_KEY naming a
# code-signing certificate and its key (PEM or DER; QUORVEL_SIGN_PASSWORD when the key is
# encrypted; QUORVEL_SIGN_TIMESTAMP_URL for an RFC 3161 time stamp) the program and the
# installer are signed (SHA-256); without them the release is unsigned and says so.
# QUORVEL_DOWNLOAD_URL is where the manifests say the files will be found.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

fail() {
  say "release: $*"
  exit 1
}

# sign FILE: signs FILE in place when a certificate was given.
sign() {
  local file=$1 args=()
  [ -n "$signing" ] || return 0
  args=(-certs "$QUORVEL_SIGN_CERT" -key "$QUORVEL_SIGN_KEY" -h sha256
    -n "Quorvel 取色器" -i "$home_page")
  # The password goes through a file only we can read, never the command line.
  if [ -n "${QUORVEL_SIGN_PASSWORD:-}" ]; then
    (umask 077 && printf '%s' "$QUORVEL_SIGN_PASSWORD" >"$private/password")
    args+=(-readpass "$private/password")
  fi
  [ -z "${QUORVEL_SIGN_TIMESTAMP_URL:-}" ] || args+=(-ts "$QUORVEL_SIGN_TIMESTAMP_URL")
  # An installer's extended signature covers its streams' names and times as well.
  [[ $file != *.msi ]] || args+=(-add-msi-dse)
  rm -f "$file.signed"
  osslsigncode sign "${args[@]}" -in "$file" -out "$file.signed" >"$private/sign.log" 2>&1 ||
    { cat "$private/sign.log" >&2; rm -f "$file.signed"; fail "cannot sign $file"; }
  rm -f "$private/sign.log" "$private/password"
  mv "$file.signed" "$file"
}

signing=
if [ -n "${QUORVEL_SIGN_CERT:-}" ] || [ -n "${QUORVEL_SIGN_KEY:-}" ]; then
  if [ -z "${QUORVEL_SIGN_CERT:-}" ] || [ -z "${QUORVEL_SIGN_KEY:-}" ]; then
    fail "signing needs both QUORVEL_SIGN_CERT and QUORVEL_SIGN_KEY"
  fi
  [ -r "$QUORVEL_SIGN_CERT" ] || fail "cannot read the certificate $QUORVEL_SIGN_CERT"
  [ -r "$QUORVEL_SIGN_KEY" ] || fail "cannot read the key $QUORVEL_SIGN_KEY"
  signing=1
fi

ensure_packages
configure_and_build windows quorvel
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$QUORVEL_BUILD/windows/CMakeCache.txt")
home_page=$(sed -n 's/.*kHomePageAddress = "\([^"]*\)".*/\1/p' \
  "$QUORVEL_ROOT/src/window/handlers/home_page.h")
if [ -z "$version" ] || [ -z "$home_page" ]; then
  fail "cannot read the version or the home page"
fi
download_url=${QUORVEL_DOWNLOAD_URL:-${home_page%/}/download/$version/}

out=${QUORVEL_RELEASE_DIR:-$QUORVEL_BUILD/release}
mkdir -p "$out"
out=$(cd "$out" && pwd)
msi=quorvel-$version-win64.msi
zip=quorvel-$version-win64.zip
# Only what this script makes goes: the folder may hold other things.
rm -rf "$out"/quorvel-*-win64.zip "$out"/quorvel-*-win64.msi "$out/SHA256SUMS" "$out/manifests"

# The zip's contents are the project's install rules: the program, README.md, LICENSE; its
# entries carry the time of the last commit, not the time the zip is made.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$QUORVEL_ROOT" log -1 --format=%ct 2>/dev/null || true)}
export SOURCE_DATE_EPOCH
stage=$(mktemp -d)
private=$(mktemp -d)
trap 'rm -rf "$stage" "$private"' EXIT
cmake --install "$QUORVEL_BUILD/windows" --prefix "$stage" >/dev/null
sign "$stage/quorvel.exe"
python3 "$QUORVEL_ROOT/packaging/release.py" zip "$out/$zip" \
  "$stage/quorvel.exe" "$stage/README.md" "$stage/LICENSE"
bash "$QUORVEL_ROOT/packaging/make-msi.sh" "$version" "$stage" "$out/$msi"
sign "$out/$msi"
(cd "$out" && sha256sum "$msi" "$zip" >SHA256SUMS)
python3 "$QUORVEL_ROOT/packaging/release.py" manifests "$out" "$version" "$download_url"
python3 "$QUORVEL_ROOT/packaging/release.py" validate "$out" ||
  fail "the manifests do not match their schemas or their files"

say "release $version in $out:"
say "  $msi, $zip, SHA256SUMS"
say "  manifests/winget/q/Quorvel/Quorvel/$version/, manifests/scoop/quorvel.json (checked)"
if [ -n "$signing" ]; then
  say "  signed (SHA-256)${QUORVEL_SIGN_TIMESTAMP_URL:+, time-stamped by $QUORVEL_SIGN_TIMESTAMP_URL}"
else
  say "  unsigned: set QUORVEL_SIGN_CERT and QUORVEL_SIGN_KEY (and QUORVEL_SIGN_PASSWORD) to sign"
fi
