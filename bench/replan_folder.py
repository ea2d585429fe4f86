#!/usr/bin/env python3
"""A folder of clients for the re-plan's benchmark, made by scripted runs of
the program: CLIENTS clients of three to nine of twelve investments, every
second one with settings (a most weight of 60 percent each, holdings, a price
on every second investment, money-market holdings and new money), on the
first of two years of made-up returns, DATAZ.a and DATAZ.b (the second the
first moved on by a period). Then for each client a keys file for a run of
it with Enter through every field, keys/CODE.

Usage: replan_folder.py PROGRAM [CLIENTS]   (in the folder to fill)
"""
import os
import random
import subprocess
import sys

binary = sys.argv[1]
clients = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
names = ["FND%02d" % k for k in range(1, 13)]


def dataz(shift):
    r = random.Random(11)
    lines = []
    for name in ["S&P  ", "TBL  "] + names:
        low, high = (0.5, 6) if name == "TBL  " else (-25, 45)
        figures = [r.uniform(low, high) for _ in range(11)][shift:shift + 10]
        lines.append(name + "|" + "|".join("%.2f" % f for f in figures) + "|0|")
    return "\r\n".join(["%d|MADE-UP RETURNS FOR A BENCHMARK|" % len(lines)] + lines) + "\r\n"


for year, shift in (("a", 0), ("b", 1)):
    with open("DATAZ." + year, "w", newline="") as f:
        f.write(dataz(shift))
if os.path.exists("DATAZ"):
    os.remove("DATAZ")
os.link("DATAZ.a", "DATAZ")
os.makedirs("keys", exist_ok=True)

pick = random.Random(37)
# After the statistics screens: the efficient sets, the optimum portfolios,
# the two money-market fields, its key, (the recommended portfolio,) one
# model of blank fields and the last key.
to_the_end = " " + "\r" * 8 + "n "
to_the_end_with_settings = " " + "\r" * 9 + "n "
for c in range(clients):
    code = "C%03d" % c
    n = pick.randint(3, 9)
    keys = code + "%d\r" % n + "".join(pick.sample(names, n)) + "n   "
    settings = c % 2 == 1
    if settings:
        for k in range(n):
            price = "%.2f\r" % pick.uniform(5, 200) if k % 2 else "\r"
            keys += "\r60\r%d\r%s" % (pick.randint(0, 20000), price)
        keys += "1000\r5000\r\r\r" + to_the_end_with_settings
    else:
        keys += to_the_end
    run = subprocess.run([binary] + (["--settings"] if settings else []), input=keys.encode("latin-1"),
                         capture_output=True)
    if run.returncode != 0:
        sys.exit("%s: status %d: %s" % (code, run.returncode, run.stderr.decode()))
    again = code + "P\r" + "\r" * n + "n   "
    again += "\r" * (4 * n + 4) + to_the_end_with_settings if settings else to_the_end
    with open(os.path.join("keys", code), "w", newline="") as f:
        f.write(again)
