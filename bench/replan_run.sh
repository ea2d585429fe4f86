#!/usr/bin/env bash
# The re-plan of a folder of 1,000 clients (three to nine investments, half
# with settings; bench/replan_folder.py) beside scripted runs of its
# clients, each with Enter through every field, in the same folder. Before
# every timed command the return data moves to the other of two years, so
# each client's files, page and CSV files change, as after an import.
#
# Side by side: ROUNDS rounds, each one hyperfine invocation of the whole
# re-plan (RUNS runs) and one of RUNS scripted runs of clients taken in turn;
# a round gives the re-plan's median per client over the scripted run's
# median, and the script prints the median of those ratios with their
# quartiles, and each command's median.
#
# Usage: bench/replan_run.sh [PROGRAM [KEYS_FROM]]; CLIENTS (default 1000),
# ROUNDS (default 5), RUNS (default 10).
set -euo pipefail
binary=$(realpath "${1:-build-bench/quorvant}")
keys_from=$(realpath "${2:-$(dirname "$binary")/bench/keys_from}")
clients=${CLIENTS:-1000}
rounds=${ROUNDS:-5}
runs=${RUNS:-10}
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "Making $clients clients ..."
"$here/replan_folder.py" "$binary" "$clients"
# The other year's data in place of DATAZ, and for the scripted runs the
# next client's keys as ./next (a link the keys_from command reads).
cat >swap <<'SH'
#!/bin/sh
if [ DATAZ -ef DATAZ.a ]; then ln -f DATAZ.b DATAZ; else ln -f DATAZ.a DATAZ; fi
SH
cat >swap_next <<'SH'
#!/bin/sh
./swap
set -- keys/*
n=$(cat turn 2>/dev/null || echo 0)
shift $((n % $#))
ln -sf "$1" next
echo $((n + 1)) >turn
SH
chmod +x swap swap_next
./swap_next
"$binary" --replan >/dev/null 2>&1 || true  # every client planned once on this machine's files

for round in $(seq "$rounds"); do
  hyperfine -N -i --style none --runs "$runs" --prepare ./swap --export-json "replan-$round.json" \
    "$binary --replan" >/dev/null 2>&1
  hyperfine -N -i --style none --runs "$runs" --prepare ./swap_next --export-json "run-$round.json" \
    "$keys_from next $binary" >/dev/null 2>&1
done
python3 - "$clients" "$rounds" <<'PY'
import json, statistics, sys
clients, rounds = int(sys.argv[1]), int(sys.argv[2])
def median(name, r):
    return statistics.median(json.load(open(f"{name}-{r}.json"))["results"][0]["times"])
per_client = [median("replan", r) / clients for r in range(1, rounds + 1)]
scripted = [median("run", r) for r in range(1, rounds + 1)]
ratios = [p / s for p, s in zip(per_client, scripted)]
q = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else [ratios[0]] * 3
print(f"  re-plan of {clients} clients, per client  {statistics.median(per_client) * 1e3:7.3f} ms")
print(f"  scripted run of one client             {statistics.median(scripted) * 1e3:7.3f} ms")
print(f"  per client / scripted run              {statistics.median(ratios):7.2f} ({q[0]:.2f}-{q[2]:.2f})")
PY
