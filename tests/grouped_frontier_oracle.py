#!/usr/bin/env python3
"""Checks the ten sets of the frontier within limits on each weight and on
groups of weights against an independent solver.

Runs the case printer given as its argument (any further arguments go to
it: how many cases of each kind, and the first's number) (random tables of 2 to 9
investments: groups held at their least or their most, a group's least and
most equal, a group of one, groups that leave the limits on weights slack,
two groups holding everything, limits that leave one portfolio, means shared
at the highest return, and limits that may leave none) and for each case:
  - the frontier is formed exactly when a linear program (scipy) finds a
    portfolio within the limits, and refused as infeasible otherwise;
and for every set:
  - the weights meet their limits and their groups', add up to one and give
    the set's return;
  - a quadratic program (cvxopt, the group rows as inequalities) at the set's
    return finds no lower variance, set 1 is the least variance within the
    limits at all, set 10 the highest return within them (a linear program);
  - the optimality conditions hold: multipliers lambda, gamma >= 0 and eta_g
    exist with (Vw)_i - lambda - gamma mu_i - eta_g(i) zero for a weight
    strictly within its limits, >= 0 at its least and <= 0 at its most, and
    eta_g >= 0 for a group at its least, <= 0 at its most, 0 within (a
    linear program over the smallest breach).

Exit status 0 when every case passes, 1 otherwise, 77 when cvxopt or scipy is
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

ON_LIMIT = 1e-9  # a weight or a group's sum this near a limit stands at it
OK, INFEASIBLE = 0, 5  # the frontier's outcomes


def read_cases(text):
    cases = []
    lines = iter(text.splitlines())
    for line in lines:
        head = line.split()
        assert head[0] == "case", line
        n, outcome, single, groups = int(head[1]), int(head[4]), int(head[5]), int(head[6])
        nums = lambda: np.array([float(x) for x in next(lines).split()[1:]])
        case = {"label": " ".join(head[1:4]), "n": n, "outcome": outcome, "single": single}
        case["mean"] = nums()
        case["cov"] = np.array([nums() for _ in range(n)])
        case["lower"] = nums()
        case["upper"] = nums()
        of = [int(x) for x in next(lines).split()[1:]]
        case["rows"] = np.array([[1.0 if of[i] == g else 0.0 for i in range(n)] for g in range(1, groups + 1)])
        case["glower"] = nums()
        case["gupper"] = nums()
        case["sets"] = []
        if outcome == OK:
            for _ in range(10):
                row = [float(x) for x in next(lines).split()[1:]]
                case["sets"].append((row[0], np.array(row[1:])))
        cases.append(case)
    return cases


def group_inequalities(case):
    """The group rows as A w <= b: each sum at most its most, at least its least."""
    rows = case["rows"]
    if len(rows) == 0:
        return np.zeros((0, case["n"])), np.zeros(0)
    return np.vstack([rows, -rows]), np.concatenate([case["gupper"], -case["glower"]])


def constraint_rows(case):
    """Every limit as (row, bound, side): row @ w >= bound for side +1, <= for -1."""
    n, rows = case["n"], case["rows"]
    unit = np.eye(n)
    out = []
    for i in range(n):
        out += [(unit[i], case["lower"][i], 1), (unit[i], case["upper"][i], -1)]
    for q in range(len(rows)):
        out += [(rows[q], case["glower"][q], 1), (rows[q], case["gupper"][q], -1)]
    return out


def always_met(case, row, bound, side, eq_rows, eq_rhs):
    """Whether every portfolio within the limits (and the equalities) meets
    row @ w = bound: the most it can stray from it is nil."""
    a_group, b_group = group_inequalities(case)
    res = linprog(-side * row, A_ub=a_group if len(b_group) else None, b_ub=b_group if len(b_group) else None,
                  A_eq=np.array(eq_rows), b_eq=np.array(eq_rhs), bounds=list(zip(case["lower"], case["upper"])),
                  method="highs")
    # The objective is -side * row: the most of row @ w is -fun for side +1,
    # the least fun for side -1; either way its distance from the bound is
    # -fun - side * bound.
    return res.status == 0 and -res.fun - side * bound <= 1e-11


def qp(case, ret, reduce=False):
    """Least w'Vw within the limits and groups, weights adding up to one, and
    mu'w = ret unless ret is None. A limit that every portfolio meets
    exactly (its least and most equal, or made so by the others) is an
    equality, which the interior-point method needs said as one: each limit
    is tried as one when the program fails without (`reduce`)."""
    n, mean = case["n"], case["mean"]
    a_rows, b = [np.ones(n)], [1.0]
    if ret is not None:
        a_rows.append(mean); b.append(ret)
    g_rows, h = [], []
    for row, bound, side in constraint_rows(case):
        if reduce and always_met(case, row, bound, side, a_rows[:2], b[:2]):
            a_rows.append(row); b.append(bound)
        else:
            g_rows.append(-side * row); h.append(-side * bound)
    # Equality rows that repeat one another go.
    a, keep = np.array(a_rows), []
    for k in range(len(a)):
        if np.linalg.matrix_rank(a[keep + [k]]) == len(keep) + 1:
            keep.append(k)
    a, b = a[keep], np.array(b)[keep]
    if len(keep) == n:  # one portfolio meets them
        return np.linalg.solve(a, b), "optimal"
    try:
        sol = solvers.qp(matrix(2 * case["cov"]), matrix(np.zeros(n)), matrix(np.array(g_rows)),
                         matrix(np.array(h)), matrix(a), matrix(b))
    except (ValueError, ArithmeticError):
        sol = {"status": "failed"}
    # Tolerances this tight can end in a singular step after the program has
    # in fact converged: such an end counts when its gaps are nil.
    if sol["status"] == "unknown" and sol["x"] is not None and sol["relative gap"] is not None and \
            sol["relative gap"] < 1e-9 and sol["primal infeasibility"] < 1e-12:
        sol["status"] = "optimal"
    if sol["status"] != "optimal":
        return qp(case, ret, True) if not reduce else (None, sol["status"])
    return np.array(sol["x"]).ravel(), sol["status"]


def linear(case, objective):
    a_group, b_group = group_inequalities(case)
    return linprog(objective, A_ub=a_group if len(b_group) else None, b_ub=b_group if len(b_group) else None,
                   A_eq=np.ones((1, case["n"])), b_eq=[1.0], bounds=list(zip(case["lower"], case["upper"])),
                   method="highs")


def kkt_breach(case, w):
    """The smallest t for which lambda, gamma >= 0 and signed eta meet every condition within t."""
    n, mean, rows = case["n"], case["mean"], case["rows"]
    groups = len(rows)
    g = case["cov"] @ w
    # Variables lambda, gamma, eta_1..eta_G, t; minimise t.
    a_ub, b_ub = [], []
    for i in range(n):
        at_lo = w[i] - case["lower"][i] <= ON_LIMIT
        at_hi = case["upper"][i] - w[i] <= ON_LIMIT
        if at_lo and at_hi:
            continue  # fixed: any sign
        eta = [-rows[q][i] for q in range(groups)]
        if not at_lo:  # g - lambda - gamma mu - eta <= t
            a_ub.append([-1.0, -mean[i]] + eta + [-1.0]); b_ub.append(-g[i])
        if not at_hi:  # lambda + gamma mu + eta - g <= t
            a_ub.append([1.0, mean[i]] + [-x for x in eta] + [-1.0]); b_ub.append(g[i])
    if not a_ub:
        return 0.0
    bounds = [(None, None), (0, None)]
    for q in range(groups):
        total = rows[q] @ w
        at_least = total - case["glower"][q] <= ON_LIMIT
        at_most = case["gupper"][q] - total <= ON_LIMIT
        bounds.append((None if at_most else 0, None if at_least else 0))
    bounds.append((0, None))
    res = linprog([0.0] * (2 + groups) + [1.0], A_ub=np.array(a_ub), b_ub=np.array(b_ub), bounds=bounds,
                  method="highs")
    return res.fun


def held_groups(case, w):
    """The groups whose sum stands at a limit with some member free."""
    held = 0
    for q, row in enumerate(case["rows"]):
        total = row @ w
        at_limit = total - case["glower"][q] <= ON_LIMIT or case["gupper"][q] - total <= ON_LIMIT
        free = [i for i in range(case["n"]) if row[i] and case["lower"][i] + ON_LIMIT < w[i] < case["upper"][i] - ON_LIMIT]
        held += at_limit and len(free) > 0
    return held


def check(case):
    mean, cov = case["mean"], case["cov"]
    scale = max(np.diag(cov))
    feasible = linear(case, np.zeros(case["n"])).status == 0
    if not feasible:
        return [] if case["outcome"] == INFEASIBLE else [f"outcome {case['outcome']}, no portfolio meets the limits"]
    if case["outcome"] != OK:
        return [f"no frontier (outcome {case['outcome']}) for limits a portfolio meets"]
    faults = []
    top = -linear(case, -mean).fun
    w_min, status = qp(case, None)
    if status != "optimal":
        return [f"the quadratic program of the least variance ends {status}"]
    least = w_min @ cov @ w_min
    rows = case["rows"]
    for k, (ret, w) in enumerate(case["sets"], start=1):
        tag = f"set {k}"
        if abs(w.sum() - 1) > 1e-9:
            faults.append(f"{tag}: weights add up to {w.sum()!r}")
        if np.any(w < case["lower"] - 1e-12) or np.any(w > case["upper"] + 1e-12):
            faults.append(f"{tag}: a weight outside its limits")
        if len(rows) and (np.any(rows @ w < case["glower"] - 1e-9) or np.any(rows @ w > case["gupper"] + 1e-9)):
            faults.append(f"{tag}: a group's sum {rows @ w} outside its limits")
        if abs(mean @ w - ret) > 1e-9:
            faults.append(f"{tag}: return {mean @ w!r}, not {ret!r}")
        var = w @ cov @ w
        if k == 1 and var > least + 1e-9 * scale:
            faults.append(f"{tag}: variance {var!r} above the least within the limits {least!r}")
        if k == 10 and not case["single"] and abs(ret - top) > 1e-9:
            faults.append(f"{tag}: return {ret!r}, the highest within the limits is {top!r}")
        if case["single"]:
            if top - (mean @ w_min) > 2e-9:
                faults.append(f"{tag}: called a single mix, but returns reach {top!r}")
            continue
        wq, status = qp(case, ret)
        if status == "optimal":
            qvar = wq @ cov @ wq
            if var > qvar + 1e-9 * scale:
                faults.append(f"{tag}: variance {var!r}, the quadratic program finds {qvar!r}")
        breach = kkt_breach(case, w)
        if breach > 1e-8 * scale:
            faults.append(f"{tag}: the optimality conditions fail by {breach!r}")
    return faults


def main():
    out = subprocess.run(sys.argv[1:], check=True, capture_output=True, text=True).stdout
    cases = read_cases(out)
    failed = 0
    for case in cases:
        faults = check(case)
        if faults:
            failed += 1
            print(f"case {case['label']}:")
            for f in faults:
                print("  " + f)
    refused = sum(c["outcome"] == INFEASIBLE for c in cases)
    single = sum(c["single"] for c in cases)
    held = sum(held_groups(c, w) > 0 for c in cases for _, w in c["sets"])
    sets = sum(len(c["sets"]) for c in cases)
    print(f"{len(cases)} cases, {failed} failing, {single} of one mix, {refused} without a portfolio; "
          f"{held} of {sets} sets hold a group's sum at a limit with a member free")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
