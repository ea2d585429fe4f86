#!/usr/bin/env bash
# README is for the adviser first: the two commands for a fresh machine near
# the top, nothing of the developers' tooling in its first 80 lines, and the
# developers' page linked by its path. .ci/run runs the test command.
# Usage: readme_test.sh SOURCE_DIR
set -euo pipefail
source=$1
readme=$source/README.md

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

head -n 40 "$readme" | grep -qx '    make run' || fail "README does not give 'make run' near its top"
head -n 40 "$readme" | grep -qx '    make test' || fail "README does not give 'make test' near its top"
if head -n 80 "$readme" | grep -Eiq 'fuzz|saniti|ctest'; then
  fail "README's first 80 lines speak of developers' tooling: $(head -n 80 "$readme" | grep -Ein 'fuzz|saniti|ctest')"
fi
grep -q '(doc/DEVELOPMENT.md)' "$readme" || fail "README does not link doc/DEVELOPMENT.md"
[ -f "$source/doc/DEVELOPMENT.md" ] || fail "doc/DEVELOPMENT.md is missing"
grep -qx 'make test' "$source/.ci/run" || fail ".ci/run does not run make test"
echo "README for the adviser: passed"
