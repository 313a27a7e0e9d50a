#!/usr/bin/env bash
# Builds the Debian package of a build tree with cpack and checks it: its control fields, its
# exact list of files with their owners and modes, lintian with no tag of level warning or
# error (nor one about hardening in a Release or RelWithDebInfo build), the data folders the
# programs name, and both programs run from the package unpacked into a scratch root
# (install_test.sh).
# Exits 77 (skipped) when the Debian tools it needs are not installed.
#
#   bash tests/package_test.sh BUILD_DIR [LINTIAN_OPTION ...]
#
# The .deb is left in BUILD_DIR/package-test/ for a look after the test.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
lintian_options=("$@")
tests_dir=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$tests_dir/.." && pwd)

fail() { echo "package test: $*"; exit 1; }

missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file lintian; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package test: ${missing[*]} not installed (dpkg-dev, file, lintian), skipped"
  exit 77
fi

out=$build/package-test
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -rf "$out"
mkdir -p "$out"
if ! (cd "$build" && cpack -G DEB -B "$out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack -G DEB failed"
fi
rm -rf "$out/_CPack_Packages"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "horoscope-changes_${version}_$arch.deb" ] ||
  fail "package file named $(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = horoscope-changes ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = misc ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Suggests)" = "cups-client, cups-bsd" ] || fail "Suggests: $(field Suggests)"
# The library dependencies come from dpkg-shlibdeps, each with the version it found.
for lib in libc6 libstdc++6 libcsv3; do
  [[ "$(field Depends)" =~ (^|, )"$lib"\ \(\>=\ [0-9] ]] || fail "Depends lacks $lib: $(field Depends)"
done
# Abseil's time library is linked from its static archives, and date/tz is gone.
[[ "$(field Depends)" != *libabsl* && "$(field Depends)" != *libdate* ]] ||
  fail "Depends names Abseil or date/tz: $(field Depends)"
# The tz database, which no library dependency names directly.
[[ "$(field Depends)" =~ (^|, )tzdata(,|$) ]] || fail "Depends lacks tzdata: $(field Depends)"
[ -n "$(field Description | sed -n 2p)" ] || fail "Description has no long text"

# The files, exactly: the programs, their data, the pages, the shell completions and the
# documents, owned by root.
{
  echo "-rwxr-xr-x root/root ./usr/bin/changes"
  echo "-rwxr-xr-x root/root ./usr/bin/horoscope"
  for f in GLOSS INSTRUCT JUDGES SEEK1 SEEK2; do echo "-rw-r--r-- root/root ./usr/share/changes/$f.DAT"; done
  for f in README.md.gz changelog.gz copyright; do
    echo "-rw-r--r-- root/root ./usr/share/doc/horoscope-changes/$f"
  done
  for animal in Rat Ox Tiger Hare Dragon Snake Horse Sheep Monkey Cock Dog Pig; do
    for f in "$animal.SGN" "m$animal.CHT" "f$animal.CHT"; do
      echo "-rw-r--r-- root/root ./usr/share/horoscope/$f"
    done
  done
  echo "-rw-r--r-- root/root ./usr/share/horoscope/SIGNS/KEY.CHT"
  for page in changes horoscope; do echo "-rw-r--r-- root/root ./usr/share/man/man1/$page.1.gz"; done
  for program in changes horoscope; do
    echo "-rw-r--r-- root/root ./usr/share/bash-completion/completions/$program"
    echo "-rw-r--r-- root/root ./usr/share/fish/vendor_completions.d/$program.fish"
    echo "-rw-r--r-- root/root ./usr/share/zsh/vendor-completions/_$program"
  done
} | LC_ALL=C sort >"$scratch/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort >"$scratch/files"
diff -u "$scratch/expected" "$scratch/files" >"$scratch/files.diff" ||
  { cat "$scratch/files.diff"; fail "the package's files differ from the list above"; }
bad_dirs=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
[ -z "$bad_dirs" ] || fail "directories not rwxr-xr-x root/root:"$'\n'"$bad_dirs"

# The changelog's latest entry is this version; the copyright file and the README are the
# project's.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/horoscope-changes/changelog.gz |
  gzip -dc >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
  fail "packaging/changelog has no entry for version $version"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/horoscope-changes/copyright |
  cmp -s - "$source_dir/packaging/copyright" || fail "the copyright file is not packaging/copyright"
# The README is the project's, whole; the user manual it sends readers to is in the package.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/horoscope-changes/README.md.gz |
  gzip -dc | cmp -s - "$source_dir/README.md" || fail "the packaged README is not README.md"
for page in horoscope changes; do
  grep -q "man $page" "$source_dir/README.md" || fail "README.md does not send readers to man $page"
done

# lintian: its tags are shown, those of level info too; one of level warning or error fails
# the test.
status=0
lintian --fail-on error,warning --display-info "${lintian_options[@]}" "$deb" \
  >"$scratch/lintian.txt" 2>&1 ||
  status=$?
grep -v '^running with root privileges' "$scratch/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian exited with $status"
! grep -q '^[EW]: ' "$scratch/lintian.txt" || fail "lintian reports a warning or an error"
# A Release or RelWithDebInfo build has Debian's hardening flags by default: lintian names no
# hardening feature as missing.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
case "$(cache CMAKE_BUILD_TYPE)" in
  Release | RelWithDebInfo)
    if [ "$(cache SUITE_HARDENING)" != OFF ] && [ "$(cache SUITE_SANITIZE)" != ON ]; then
      if grep -q 'hardening-' "$scratch/lintian.txt"; then
        fail "the programs lack hardening features"
      fi
    fi
    ;;
esac

# The programs of the package name its data folders, under /usr/share, as the last place of
# their data files, whatever prefix the build tree was configured for: their --help is the build
# tree's, that one line changed.
dpkg -x "$deb" "$scratch/root"
prefix=$(cache CMAKE_INSTALL_PREFIX)
for program in horoscope changes; do
  "$build/bin/$program" --help | sed "s|^$prefix/share/$program\b|/usr/share/$program|" \
    >"$scratch/help-expected"
  "$scratch/root/usr/bin/$program" --help >"$scratch/help"
  diff -u "$scratch/help-expected" "$scratch/help" ||
    fail "the package's $program --help differs from the build tree's but for its data folder"
  grep -q "^/usr/share/$program\b" "$scratch/help" ||
    fail "the package's $program --help names no /usr/share/$program"
done

bash "$tests_dir/install_test.sh" "$build" --deb "$deb"
echo "package $(basename "$deb") checked"
