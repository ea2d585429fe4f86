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
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
  root=$stage$prefix

  expected=$(printf '%s\n' "${prefix#/}/bin/quorvant" "${prefix#/}/share/man/man1/quorvant.1" \
    "${prefix#/}/share/quorvant/DATAZ" | LC_ALL=C sort)
  [ "$(staged_files)" = "$expected" ] || fail "under $prefix: installed $(staged_files | tr '\n' ' ')"
  [ -x "$root/bin/quorvant" ] || fail "$prefix/bin/quorvant is not executable"
  cmp -s "$root/share/man/man1/quorvant.1" "$source/doc/quorvant.1" || fail "the manual page differs"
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
