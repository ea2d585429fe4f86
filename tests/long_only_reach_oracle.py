#!/usr/bin/env python3
"""The highest return of the long-only frontier of a plan, worked out from
the return data alone, for the report page's sentence on how far the closed
form's portfolios reach.

  long_only_reach_oracle.py DATAZ NAME...

Each investment's mean over the ten periods, as a fraction, kept as the
client files keep it (three decimals, "%7.3f" and then "%6.3f"); then the
linear programme max mu'w subject to sum w = 1 and 0 <= w <= 1, solved by
scipy. Prints the optimum in percent with two decimals. Exit status 77 when
scipy is missing.
"""
import re
import sys

try:
    import numpy as np
    from scipy.optimize import linprog
except ImportError:
    print("scipy is not installed (Debian package python3-scipy)")
    sys.exit(77)

PERIODS = 10


def atof(text):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text)
    return float(m.group(1)) if m else 0.0


def means(path, names):
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").replace("\r", "").split("\n")
    series = {}
    for line in lines[1:]:
        fields = line.split("|")
        if len(fields) > PERIODS:
            series[fields[0].rstrip()] = [atof(fields[j]) / 100.0 for j in range(1, PERIODS + 1)]
    return [atof("%6.3f" % atof("%7.3f" % (sum(series[n]) / PERIODS))) for n in names]


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    mu = np.array(means(argv[1], argv[2:]))
    n = len(mu)
    result = linprog(-mu, A_eq=np.ones((1, n)), b_eq=[1.0], bounds=[(0.0, 1.0)] * n, method="highs")
    if not result.success:
        print("no optimum: %s" % result.message)
        return 1
    print("%.2f" % (-result.fun * 100.0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
