#!/usr/bin/env bash
# The install rules lay exactly the program, its manual page and the sample
# return data under the prefix inside DESTDIR, and the uninstall script
# removes exactly those again, leaving other files in the shared folders.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Every file under the staging folder, relative to it, sorted.
staged_files() { (cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }

for prefix in /usr/local /opt/quorvant; do
  rm -rf "${stage:?}"/*
  # As make install does it: the program stripped of its debugging data.
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  root=$stage$prefix

  expected=$(printf '%s\n' "${prefix#/}/bin/quorvant" "${prefix#/}/share/man/man1/quorvant.1" \
    "${prefix#/}/share/quorvant/DATAZ" | LC_ALL=C sort)
  [ "$(staged_files)" = "$expected" ] || fail "under $prefix: installed $(staged_files | tr '\n' ' ')"
  [ -x "$root/bin/quorvant" ] || fail "$prefix/bin/quorvant is not executable"
  # The page names the sample where this prefix put it, and is otherwise the page of the tree.
  grep -qx "\.It Pa $prefix/share/quorvant/DATAZ" "$root/share/man/man1/quorvant.1" ||
    fail "the manual page does not name $prefix/share/quorvant/DATAZ"
  [ "$prefix" = /usr/local ] || ! grep -q /usr/local "$root/share/man/man1/quorvant.1" ||
    fail "the manual page installed under $prefix names /usr/local"
  sed "s|$prefix/share/quorvant/|/usr/local/share/quorvant/|g" "$root/share/man/man1/quorvant.1" |
    cmp -s - "$source/doc/quorvant.1" || fail "the manual page differs beyond its paths"
  if command -v readelf >/dev/null; then
    ! readelf -S "$root/bin/quorvant" | grep -Eq '\.(symtab|debug_info)' || fail "the program is not stripped"
  fi
  cmp -s "$root/share/quorvant/DATAZ" "$source/data/DATAZ" || fail "the sample data differs"
  version=$("$root/bin/quorvant" --version </dev/null) || fail "the installed program does not run"
  [ "${version%% *}" = quorvant ] || fail "the installed program says: $version"

  # A file of another program in a shared folder must survive the uninstall.
  echo other >"$root/share/man/man1/other.1"
  DESTDIR=$stage cmake -DPREFIX="$prefix" -P "$source/cmake/uninstall.cmake" >/dev/null
  [ "$(staged_files)" = "${prefix#/}/share/man/man1/other.1" ] ||
    fail "under $prefix, left after the uninstall: $(staged_files | tr '\n' ' ')"
  [ ! -e "$root/share/quorvant" ] || fail "the data folder $prefix/share/quorvant is left"

  # A second uninstall finds nothing to remove and still succeeds.
  DESTDIR=$stage cmake -DPREFIX="$prefix" -P "$source/cmake/uninstall.cmake" >/dev/null ||
    fail "a second uninstall fails"
done
echo "install and uninstall: passed"
