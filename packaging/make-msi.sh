#!/usr/bin/env bash
# make-msi.sh VERSION STAGE_DIR OUT.msi: the per-user installer of a staged release
# (STAGE_DIR holds quorvel.exe, README.md and LICENSE), built with wixl from
# packaging/msi/quorvel.wxs. The publisher and the home page are the program's own:
# the version resource's CompanyName and the address the home page button opens.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: make-msi.sh VERSION STAGE_DIR OUT.msi" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
version=$1
stage=$(cd "$2" && pwd)
out=$3
# Windows Installer keeps three numbers: major.minor.build, at most 255.255.65535.
if ! [[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || ((BASH_REMATCH[1] > 255 ||
  BASH_REMATCH[2] > 255 || BASH_REMATCH[3] > 65535)); then
  echo "make-msi.sh: '$version' is not a version an installer can carry (major.minor.build)" >&2
  exit 2
fi
for f in quorvel.exe README.md LICENSE; do
  [ -f "$stage/$f" ] || { echo "make-msi.sh: $stage/$f is missing" >&2; exit 1; }
done

publisher=$(sed -n 's/.*VALUE "CompanyName", "\([^"]*\)".*/\1/p' "$root/res/quorvel.rc")
homepage=$(sed -n 's/.*kHomePageAddress = "\([^"]*\)".*/\1/p' \
  "$root/src/window/handlers/home_page.h")
if [ -z "$publisher" ] || [ -z "$homepage" ]; then
  echo "make-msi.sh: cannot read the publisher or the home page from the sources" >&2
  exit 1
fi
product_code=$(python3 "$root/packaging/release.py" product-code "$version")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stage/quorvel.exe" "$stage/README.md" "$stage/LICENSE" "$root/res/quorvel.ico" "$work/"
cp "$root/packaging/msi/quorvel.wxs" "$work/"
# wixl stores texts in the build machine's Windows code page (taken from WINDOWS_LANGUAGE)
# and marks the string pool as "the installing system's code page"; the second step marks
# it as 936 for good, so the Chinese names read the same on every Windows.
export WINDOWS_LANGUAGE=zh_CN
(cd "$work" && wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
  -D Publisher="$publisher" -D HomePage="$homepage" -D StageDir=. -D Icon=quorvel.ico \
  -o quorvel.msi quorvel.wxs)
printf '\r\n\r\n936\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
(cd "$work" && msibuild quorvel.msi -i _ForceCodepage.idt)
# Read back without the build machine's code page: the name must come out whole.
properties=$(env -u WINDOWS_LANGUAGE msiinfo export "$work/quorvel.msi" Property)
if ! grep -q $'^ProductName\tQuorvel 取色器' <<<"$properties"; then
  echo "make-msi.sh: the installer's Chinese texts did not survive the build" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
mv "$work/quorvel.msi" "$out"
