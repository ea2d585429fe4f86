#!/usr/bin/env python3
"""Checks the ten sets of the frontier within limits on each weight against
an independent solver.

Runs the case printer given as its argument (random tables of 2 to 9
investments with random feasible limits: loose ones, fixed weights, minimums
adding up to exactly 100%, maximums adding up to exactly 100%, tight ones)
and for every set:
  - the weights meet the limits, add up to one and give the set's return;
  - a quadratic program (cvxopt) at the set's return finds no lower variance,
    set 1 is the least variance within the limits at all, set 10 the highest
    return within them (a linear program, scipy);
  - the optimality conditions hold on the program's own weights: multipliers
    lambda and gamma >= 0 exist with (Vw)_i - lambda - gamma mu_i zero for a
    weight strictly within its limits, >= 0 at its minimum and <= 0 at its
    maximum (a linear program in lambda and gamma over the smallest breach).

Exit status 0 when every set passes, 1 otherwise, 77 when cvxopt or scipy is
missing.
"""

import subprocess
import sys

try:
    import numpy as np
    from cvxopt import matrix, solvers
    from scipy.optimize import linprog
except ImportError as missing:
    print(f"{missing.name} is not installed (Debian packages python3-cvxopt, python3-scipy)")
    sys.exit(77)

solvers.options["show_progress"] = False
solvers.options["abstol"] = 1e-13
solvers.options["reltol"] = 1e-13
solvers.options["feastol"] = 1e-13

ON_LIMIT = 1e-9  # a weight this near a limit stands at it


def read_cases(text):
    cases = []
    lines = iter(text.splitlines())
    for line in lines:
        head = line.split()
        assert head[0] == "case", line
        n, outcome, single = int(head[1]), int(head[4]), int(head[5])
        nums = lambda: np.array([float(x) for x in next(lines).split()[1:]])
        case = {"label": " ".join(head[1:4]), "n": n, "outcome": outcome, "single": single}
        case["mean"] = nums()
        case["cov"] = np.array([nums() for _ in range(n)])
        case["lower"] = nums()
        case["upper"] = nums()
        case["sets"] = []
        if outcome == 0:
            for _ in range(10):
                row = nums_row = [float(x) for x in next(lines).split()[1:]]
                case["sets"].append((row[0], np.array(row[1:])))
        cases.append(case)
    return cases


def qp(cov, mean, lower, upper, ret):
    """Least w'Vw within the limits, weights adding up to one, and mu'w = ret
    unless ret is None."""
    n = len(mean)
    g = np.vstack([-np.eye(n), np.eye(n)])
    h = np.concatenate([-lower, upper])
    rows = [np.ones(n)] + ([mean] if ret is not None else [])
    rhs = [1.0] + ([ret] if ret is not None else [])
    sol = solvers.qp(matrix(2 * cov), matrix(np.zeros(n)), matrix(g), matrix(h),
                     matrix(np.array(rows)), matrix(np.array(rhs)))
    return np.array(sol["x"]).ravel(), sol["status"]


def highest_return(mean, lower, upper):
    res = linprog(-mean, A_eq=np.ones((1, len(mean))), b_eq=[1.0], bounds=list(zip(lower, upper)),
                  method="highs")
    return -res.fun


def kkt_breach(cov, mean, lower, upper, w):
    """The smallest t for which lambda, gamma >= 0 meet every condition within t."""
    g = cov @ w
    # Variables lambda, gamma, t; minimise t.
    a_ub, b_ub = [], []
    for i in range(len(w)):
        at_lo = w[i] - lower[i] <= ON_LIMIT
        at_hi = upper[i] - w[i] <= ON_LIMIT
        if at_lo and at_hi:
            continue  # fixed: any sign
        if not at_lo:  # g - lambda - gamma mu <= t
            a_ub.append([-1.0, -mean[i], -1.0]); b_ub.append(-g[i])
        if not at_hi:  # lambda + gamma mu - g <= t
            a_ub.append([1.0, mean[i], -1.0]); b_ub.append(g[i])
    if not a_ub:
        return 0.0
    res = linprog([0, 0, 1], A_ub=np.array(a_ub), b_ub=np.array(b_ub),
                  bounds=[(None, None), (0, None), (0, None)], method="highs")
    return res.fun


def check(case):
    faults = []
    n, mean, cov = case["n"], case["mean"], case["cov"]
    lower, upper = case["lower"], case["upper"]
    scale = max(np.diag(cov))
    if case["outcome"] != 0:
        return [f"no frontier (outcome {case['outcome']}) for feasible limits"]
    top = highest_return(mean, lower, upper)
    w_min, _ = qp(cov, mean, lower, upper, None)
    least = w_min @ cov @ w_min
    for k, (ret, w) in enumerate(case["sets"], start=1):
        tag = f"set {k}"
        if abs(w.sum() - 1) > 1e-9:
            faults.append(f"{tag}: weights add up to {w.sum()!r}")
        if np.any(w < lower - 1e-12) or np.any(w > upper + 1e-12):
            faults.append(f"{tag}: a weight outside its limits")
        if abs(mean @ w - ret) > 1e-9:
            faults.append(f"{tag}: return {mean @ w!r}, not {ret!r}")
        var = w @ cov @ w
        if k == 1 and var > least + 1e-9 * scale:
            faults.append(f"{tag}: variance {var!r} above the least within the limits {least!r}")
        if k == 10 and not case["single"] and abs(ret - top) > 1e-9:
            faults.append(f"{tag}: return {ret!r}, the highest within the limits is {top!r}")
        if case["single"]:
            if top - (mean @ w_min) > 1e-9 + 1e-9:
                faults.append(f"{tag}: called a single mix, but returns reach {top!r}")
            continue
        wq, status = qp(cov, mean, lower, upper, ret)
        if status == "optimal":
            qvar = wq @ cov @ wq
            if var > qvar + 1e-9 * scale:
                faults.append(f"{tag}: variance {var!r}, the quadratic program finds {qvar!r}")
        breach = kkt_breach(cov, mean, lower, upper, w)
        if breach > 1e-8 * scale:
            faults.append(f"{tag}: the optimality conditions fail by {breach!r}")
    return faults


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    cases = read_cases(out)
    failed = 0
    for case in cases:
        faults = check(case)
        if faults:
            failed += 1
            print(f"case {case['label']}:")
            for f in faults:
                print("  " + f)
    print(f"{len(cases)} cases, {failed} failing, {sum(c['single'] for c in cases)} of one mix")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
