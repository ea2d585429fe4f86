#!/usr/bin/env python3
"""Checks the program's tangency portfolio against a quadratic program.

The portfolio with the largest (mu'w - r) / sqrt(w'Vw) among those whose
weights add up to one within limits l <= w <= u is found by the standard
change of variables y = k w: minimise y'Vy subject to (mu - r)'y = 1,
sum(y) = k >= 0 and k l <= y <= k u, a convex quadratic program solved here
by cvxopt; then w = y / k and the best ratio is 1 / sqrt(y'Vy).

The frontiers handed to the program: for limits 0 and 1 the program's own
long-only frontier; for other limits the corners this script finds by brute
force: for every split of the investments into free, at their minimum and
at their maximum, the optimality conditions are linear in the required
return, and the returns at which they all hold form one segment of the
frontier; the segments' ends are its corners.

Usage: tangency_oracle.py <tangency_cases binary>. Exit status 0 when every
case agrees, 1 otherwise, 77 when numpy or cvxopt is missing.
"""

import itertools
import subprocess
import sys

try:
    import numpy as np
    from cvxopt import matrix, solvers
except ImportError:
    print("numpy or cvxopt is not installed (Debian packages python3-numpy, python3-cvxopt)")
    sys.exit(77)

solvers.options.update({"show_progress": False, "abstol": 1e-11, "reltol": 1e-11, "feastol": 1e-11,
                        "maxiters": 200})
RNG = np.random.default_rng(20261231)


def random_table(n):
    """Means and a positive definite covariance matrix of n investments."""
    mean = RNG.uniform(0.02, 0.20, n)
    factors = RNG.normal(size=(n, n + 2)) * RNG.uniform(0.05, 0.3, (n, 1))
    cov = factors @ factors.T / (n + 2) + np.diag(RNG.uniform(0.0005, 0.01, n))
    return mean, cov


def random_limits(n):
    """Limits with room: minimums adding up to less than one, maximums to more;
    now and then a weight fixed (minimum equal to maximum)."""
    while True:
        low = np.where(RNG.random(n) < 0.5, 0.0, RNG.uniform(0.0, 0.25, n))
        high = np.minimum(1.0, low + RNG.uniform(0.15, 0.9, n))
        if RNG.random() < 0.3:
            i = RNG.integers(n)
            high[i] = low[i]
        if low.sum() < 0.95 and high.sum() > 1.05:
            return low, high


def best_ratio_qp(mean, cov, low, high, rate):
    """(ratio, w) by the change of variables, or None when nothing returns more than the rate."""
    n = len(mean)
    top = mean @ highest_return_weights(mean, low, high)
    if top <= rate + 1e-12:
        return None
    p = np.zeros((n + 1, n + 1))
    p[:n, :n] = 2 * cov
    # Equalities: (mu - r)'y = 1, sum(y) - k = 0, and y_i = k l_i for a fixed
    # weight (an inequality pair with no room between would leave the
    # interior-point method no interior).
    fixed = [i for i in range(n) if low[i] == high[i]]
    a = np.zeros((2 + len(fixed), n + 1))
    a[0, :n] = mean - rate
    a[1, :n] = 1.0
    a[1, n] = -1.0
    for row, i in enumerate(fixed, 2):
        a[row, i], a[row, n] = 1.0, -low[i]
    b = np.zeros(2 + len(fixed))
    b[0] = 1.0
    rows = []
    for i in range(n):
        if low[i] == high[i]:
            continue
        lower, upper = np.zeros(n + 1), np.zeros(n + 1)
        lower[i], lower[n] = -1.0, low[i]    # k l_i - y_i <= 0
        upper[i], upper[n] = 1.0, -high[i]   # y_i - k u_i <= 0
        rows += [lower, upper]
    k_row = np.zeros(n + 1)
    k_row[n] = -1.0                          # -k <= 0
    g = np.array(rows + [k_row])
    sol = solvers.qp(matrix(p), matrix(np.zeros(n + 1)), matrix(g), matrix(np.zeros(len(g))),
                     matrix(a), matrix(b))
    if sol["status"] != "optimal":
        raise RuntimeError(f"the quadratic program did not solve: {sol['status']} n={n} rate={rate} top={top} low={low} high={high}")
    y = np.array(sol["x"]).ravel()
    w = y[:n] / y[n]
    return (mean @ w - rate) / np.sqrt(w @ cov @ w), w


def highest_return_weights(mean, low, high):
    """Every minimum, then the highest means filled to their maxima."""
    w = low.copy()
    left = 1.0 - w.sum()
    for i in np.argsort(-mean, kind="stable"):
        step = min(left, high[i] - low[i])
        w[i] += step
        left -= step
    return w


def bounded_corners(mean, cov, low, high):
    """The corners of the frontier within the limits, highest return first."""
    n = len(mean)
    fixed = [i for i in range(n) if low[i] == high[i]]
    movable = [i for i in range(n) if low[i] < high[i]]
    segments = []
    for labels in itertools.product("flu", repeat=len(movable)):
        free = [i for i, s in zip(movable, labels) if s == "f"]
        if len(free) < 2:
            continue
        bound = {i: (low[i] if s == "l" else high[i]) for i, s in zip(movable, labels) if s != "f"}
        bound.update({i: low[i] for i in fixed})
        f = len(free)
        # Unknowns w_free, lambda, gamma: V w - lambda - gamma mu = 0 on the
        # free rows, sum w = 1, mu'w = r, as w(r) = w0 + r w1.
        m = np.zeros((f + 2, f + 2))
        m[:f, :f] = cov[np.ix_(free, free)]
        m[:f, f] = -1.0
        m[:f, f + 1] = -mean[free]
        m[f, :f] = 1.0
        m[f + 1, :f] = mean[free]
        fixed_part = np.zeros(n)
        for i, v in bound.items():
            fixed_part[i] = v
        rhs0 = np.concatenate([-(cov[free] @ fixed_part), [1.0 - fixed_part.sum(), -(mean @ fixed_part)]])
        rhs1 = np.zeros(f + 2)
        rhs1[f + 1] = 1.0
        try:
            s0, s1 = np.linalg.solve(m, rhs0), np.linalg.solve(m, rhs1)
        except np.linalg.LinAlgError:
            continue
        w0, w1 = fixed_part.copy(), np.zeros(n)
        w0[free], w1[free] = s0[:f], s1[:f]
        lam0, lam1, gam0, gam1 = s0[f], s1[f], s0[f + 1], s1[f + 1]
        lo, hi = -np.inf, np.inf

        def keep(c0, c1):  # c0 + c1 r >= 0
            nonlocal lo, hi
            if abs(c1) < 1e-14:
                if c0 < -1e-12:
                    lo, hi = np.inf, -np.inf
            elif c1 > 0:
                lo = max(lo, -c0 / c1)
            else:
                hi = min(hi, -c0 / c1)

        for i in free:
            keep(w0[i] - low[i], w1[i])
            keep(high[i] - w0[i], -w1[i])
        for i, s in zip(movable, labels):
            if s == "f":
                continue
            g0 = cov[i] @ w0 - lam0 - gam0 * mean[i]
            g1 = cov[i] @ w1 - lam1 - gam1 * mean[i]
            keep(g0, g1) if s == "l" else keep(-g0, -g1)
        keep(gam0, gam1)  # on the efficient side of the minimum variance
        if hi - lo > 1e-12:
            segments.append((lo, hi, w0, w1))
    if not segments:  # the limits leave one mix, the highest return's
        return [highest_return_weights(mean, low, high)]
    ends = sorted({round(e, 15) for lo, hi, _, _ in segments for e in (lo, hi)}, reverse=True)
    corners = []
    for r in ends:
        for lo, hi, w0, w1 in segments:
            if lo - 1e-12 <= r <= hi + 1e-12:
                corners.append(w0 + r * w1)
                break
    merged = [corners[0]]
    for w in corners[1:]:
        if np.abs(w - merged[-1]).max() > 1e-10:
            merged.append(w)
    return merged


def case_text(mean, cov, rate, corners):
    n = len(mean)
    lines = [f"{n} {rate!r}", " ".join(repr(float(x)) for x in mean)]
    lines += [" ".join(repr(float(x)) for x in row) for row in cov]
    lines.append(str(len(corners)))
    lines += [" ".join(repr(float(x)) for x in w) for w in corners]
    return "\n".join(lines) + "\n"


def main():
    program = sys.argv[1]
    cases = []
    for number in range(160):
        n = 2 + number % 5
        mean, cov = random_table(n)
        bounded = number % 2 == 1
        low, high = random_limits(n) if bounded else (np.zeros(n), np.ones(n))
        # Mostly below every mean; now and then between or above them all.
        rate = float(RNG.choice([RNG.uniform(0.0, 0.02), RNG.uniform(0.02, 0.2), RNG.uniform(0.2, 0.3)],
                                p=[0.6, 0.3, 0.1]))
        corners = bounded_corners(mean, cov, low, high) if bounded else []
        cases.append((mean, cov, low, high, rate, corners))
    run = subprocess.run([program], input="".join(case_text(m, v, r, c) for m, v, _, _, r, c in cases),
                         capture_output=True, text=True, check=True)
    answers = run.stdout.splitlines()
    if len(answers) != len(cases):
        print(f"{len(answers)} answers to {len(cases)} cases")
        return 1
    faults = 0
    for number, ((mean, cov, low, high, rate, _), answer) in enumerate(zip(cases, answers)):
        expected = best_ratio_qp(mean, cov, low, high, rate)
        words = answer.split()
        if expected is None or words[0] == "none":
            if (expected is None) != (words[0] == "none"):
                print(f"case {number}: the program says {words[0]}, the oracle {'none' if expected is None else 'a tangency'}")
                faults += 1
            continue
        ratio, w = float(words[1]), np.array([float(x) for x in words[2:]])
        want_ratio, want_w = expected
        if abs(ratio - want_ratio) > 1e-9 * max(1.0, abs(want_ratio)) or np.abs(w - want_w).max() > 1e-6:
            print(f"case {number}: ratio {ratio} against {want_ratio}, weights {w} against {want_w}")
            faults += 1
    print(f"{len(cases)} cases, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
