#!/usr/bin/env bash
# Palette files Quorvel writes, read by readers written elsewhere: writes the
# samples natively, installs the pinned npm readers into the build tree (only
# when the lock file changed) and checks that they read the same colours.
# Exits non-zero on a mismatch. Needs node and npm (Debian's nodejs, npm).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

# Debian's node and npm, unless the machine has its own.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  QUORVEL_PACKAGES=(nodejs npm)
  ensure_packages
fi
native=$QUORVEL_BUILD/native
work=$QUORVEL_BUILD/readers
if [ ! -f "$native/build.ninja" ]; then
  cmake --preset native -B "$native" >/dev/null
fi
cmake --build "$native" --target palette_samples >/dev/null
mkdir -p "$work/samples"
for file in package.json package-lock.json check_readers.mjs; do
  cp "$QUORVEL_ROOT/tests/readers/$file" "$work/$file"
done
if ! cmp -s "$work/package-lock.json" "$work/node_modules/.quorvel-installed-lock"; then
  say "installing the pinned readers (npm ci)"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$work/package-lock.json" "$work/node_modules/.quorvel-installed-lock"
fi
"$native/tests/readers/palette_samples" "$work/samples" >"$work/expected.json"
node "$work/check_readers.mjs" "$work/samples" "$work/expected.json" "$native/tests/readers/palette_samples"
