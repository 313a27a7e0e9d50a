#!/usr/bin/env bash
# The Debian package as it is released: builds both programs in build-deb with Debian's build
# flags (dpkg-buildflags, all hardening features: fortified functions, stack protector,
# read-only relocations bound at start, position-independent code) for the prefix /usr, makes
# the package with cpack and runs the package test on it (control fields, file list, lintian,
# both programs from the unpacked package). lintian's tags of level info are shown as well,
# and one about hardening fails the step: the flags did not reach the programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build-deb

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
# The flags are read when the build tree is first configured.
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DSUITE_WERROR=ON -DSUITE_TESTS=OFF -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

bash tests/package_test.sh "$build" --display-info | tee "$build/package-test.log"
if grep -q 'hardening-' "$build/package-test.log"; then
  echo "package: the programs lack hardening features"
  exit 1
fi
echo "package: $(ls "$build"/package-test/*.deb)"
