#!/bin/sh
# Builds the Debian package from a build folder and checks what a fresh machine would get:
# the programs, the data, the desktop files, icons and manual pages at their places below
# /usr, nothing below the build folder, and the dependencies apt must install with it.
#   deb-package-test.sh BUILD OUTPUT
set -eu
build=$1 out=$2
CPACK=${CPACK:-cpack}
rm -rf "$out"
mkdir -p "$out"
"$CPACK" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/kerfstudio_*_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$out/files"
dpkg-deb -f "$deb" >"$out/control"
failed=0
for path in /usr/bin/kerfstudio /usr/bin/kerfcut /usr/bin/portfeed /usr/bin/setup \
  /usr/share/kerfstudio/Language/English.ini /usr/share/kerfstudio/Fonts/hzsfs.fon \
  /usr/share/kerfstudio/Sample/logo.dxf /usr/share/kerfstudio/Help/index.html \
  /usr/share/applications/kerfstudio.desktop /usr/share/applications/kerfstudio-portfeed.desktop \
  /usr/share/mime/packages/kerfstudio-vlw.xml \
  /usr/share/icons/hicolor/scalable/apps/kerfstudio.svg \
  /usr/share/icons/hicolor/scalable/mimetypes/application-x-vlwfile.svg \
  /usr/share/icons/hicolor/16x16/apps/kerfstudio.png /usr/share/icons/hicolor/256x256/apps/kerfstudio.png \
  /usr/share/icons/hicolor/48x48/mimetypes/application-x-vlwfile.png \
  /usr/share/man/man1/kerfcut.1.gz /usr/share/man/man1/portfeed.1.gz \
  /usr/share/doc/kerfstudio/copyright; do
  grep -qx "$path" "$out/files" || { echo "missing from the package: $path"; failed=1; }
done
if grep -v '^/usr/' "$out/files" | grep -qv '^/$'; then
  echo "outside /usr:"; grep -v '^/usr/' "$out/files"; failed=1
fi
if grep -q "$build" "$out/files"; then echo "build paths in the package"; failed=1; fi
depends=$(sed -n 's/^Depends: //p' "$out/control")
for package in libqt6widgets6 libqt6gui6 libqt6printsupport6 libcups2 libsane1 libfreetype6 \
  libfontconfig1 qt6-qpa-plugins qt6-image-formats-plugins fonts-dejavu-core; do
  echo "$depends" | grep -q "\b$package\b" || { echo "not declared: $package in '$depends'"; failed=1; }
done
recommends=$(sed -n 's/^Recommends: //p' "$out/control")
echo "$recommends" | grep -q "fonts-arphic-gkai00mp | fonts-noto-cjk" ||
  { echo "no hanzi font recommended in '$recommends'"; failed=1; }
grep -q '^Package: kerfstudio$' "$out/control" || { echo "wrong package name"; failed=1; }
grep -q '^Architecture: ' "$out/control" || { echo "no architecture"; failed=1; }
exit $failed
