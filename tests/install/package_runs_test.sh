#!/usr/bin/env bash
# The Debian package unpacked into a scratch root holds everything in its
# place, and its programs run from there: package_runs_test.sh FOLDER VERSION
set -euo pipefail
source "$(dirname "$0")/package_support.sh"
version=$2
built_package "$1" "$version"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"

for path in usr/bin/mirabex usr/bin/mirabex-cli \
            usr/share/man/man1/mirabex.1.gz usr/share/man/man1/mirabex-cli.1.gz \
            usr/share/applications/mirabex.desktop usr/share/metainfo/example.mirabex.Mirabex.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/mirabex.svg usr/share/icons/hicolor/48x48/apps/mirabex.png \
            usr/share/bash-completion/completions/mirabex-cli usr/lib/mirabex/modules/disk-images.so \
            usr/share/doc/mirabex/copyright usr/share/doc/mirabex/THIRD-PARTY.md usr/share/doc/mirabex/changelog.gz; do
  [ -f "$root/$path" ] || fail "the package lacks /$path"
done

for program in mirabex mirabex-cli; do
  shown=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version 2>&1) || fail "$program --version failed: $shown"
  grep -qE "^$program $version( \\(commit [0-9a-f]+\\))?\$" <<<"$shown" || fail "$program --version says '$shown'"
done
report=$("$root/usr/bin/mirabex-cli" report 2>/dev/null) || fail "the installed mirabex-cli report failed"
grep -qE '^  Product Key: +[A-Z0-9]{5}(-[A-Z0-9]{5}){4}$' <<<"$report" ||
  fail "the installed mirabex-cli report shows no key of the bundled sample: $report"

# The disk-image module, loaded only for an image, is found beside the
# programs' folder, and the package depends on the libraries it needs.
printf '\125\252' | dd of="$root/disk.img" bs=1 seek=510 status=none
image=$("$root/usr/bin/mirabex-cli" report --source "$root/disk.img" 2>&1) && fail "a disk image without Windows was read"
grep -q 'no volume of the image' <<<"$image" || fail "the installed mirabex-cli did not read a disk image: $image"
depends=$(dpkg-deb -f "$package" Depends)
grep -q 'libtsk' <<<"$depends" || fail "the package does not depend on The Sleuth Kit: $depends"

[ "$failed" = 0 ] || exit 1
echo "The package's programs run from a scratch root: $shown"
