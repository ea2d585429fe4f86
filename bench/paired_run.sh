#!/usr/bin/env bash
# Whole-process timings of scripted runs on the shipped sample data, each
# paired with starting /bin/true in the same hyperfine invocation, every
# command started the same way (a shell reading its keys from a file; the
# tool takes its own shell start off each), and the ratio to /bin/true:
#   a STAT run;
#   a full run of an existing client whose files do not change;
#   a full run of a new client, which must write and sync its four files.
# Every run writes what it writes in use: alocdump and the report page.
set -euo pipefail
binary=$(realpath "${1:-build/quorvant}")
runs=${RUNS:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$0")/../data/DATAZ" "$work/DATAZ"
cd "$work"
printf 'STAT3\rSMALLGOVT CORP n   ' >stat_keys
# Code AB, three investments, every screen, a money-market share of 40 and two models.
plan='3\rSMALLGOVT CORP n     40\r4.5\r \r\r12\r5\ry\r\r8\r5\rn '
printf "AB\r$plan" >new_keys
printf "AB\rP$plan" >existing_keys
"$binary" <new_keys >/dev/null  # the existing client's files, as that run leaves them

ratio() {  # ratio JSON: each command's mean over the first's
  python3 - "$1" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
base = results[0]["mean"]
for r in results[1:]:
    print(f"{r['command']}: {r['mean'] * 1e3:.3f} ms, {r['mean'] / base:.2f} x /bin/true ({base * 1e3:.3f} ms)")
PY
}

hyperfine --warmup 20 --runs "$runs" --export-json paired.json \
  '/bin/true <stat_keys' "$binary <stat_keys" "$binary <existing_keys"
ratio paired.json
hyperfine --warmup 5 --runs "$((runs / 3))" --export-json new.json --prepare 'rm -f "AB  "[1-4]' \
  '/bin/true <new_keys' "$binary <new_keys"
ratio new.json
