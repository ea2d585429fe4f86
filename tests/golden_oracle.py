#!/usr/bin/env python3
"""Works out the figures of the golden capture files from their inputs alone
and compares them with what the files show.

For each golden run: the return data fixture and the entries typed (stated
here, and checked to be the keys that golden_run_test.cpp types). The
statistics are recomputed in numpy float32, every stored value and running
sum rounded to single precision in the order the program sums them, so each
figure must match to the last digit. The plan is recomputed in double
precision by its closed form, w = V^-1 B' (B V^-1 B')^-1 (1, mu), from the
client files' three-decimal texts of the statistics, in plan scale (the
covariance slots brought to the scale of the variances); its
figures may differ from the program's single-precision elimination by one
unit of the last digit shown, and no more. Texts (names, labels, entries)
must match exactly.

Exit status 0 when every figure agrees, 1 otherwise, 77 when numpy is
missing. With -v it also lists the figures one unit apart.
"""

import math
import os
import re
import sys

try:
    import numpy as np
except ImportError:
    print("numpy is not installed (Debian package python3-numpy)")
    sys.exit(77)

HERE = os.path.dirname(os.path.abspath(__file__))
F32 = np.float32
PERIODS = 10
WEIGHT = PERIODS - 1  # divisor of every variance and covariance
SCREEN_BYTES = 24 * 82
# How far, relative to the figure, single-precision elimination and sums may
# move a plan figure away from its value in double precision: some hundred
# float32 roundings on a covariance matrix far from singular, each good to
# about 6e-8, leave the figures good to some 1e-6.
NEAR_ROUNDING = 1e-5


class Run:
    """One golden run: what was typed, field by field."""

    def __init__(self, golden, data, code, names, mm=None, models=()):
        self.golden = golden
        self.data = data
        self.code = code
        self.names = names
        self.mm = mm  # (share, return) typed at the optimum portfolios, or None for a STAT run
        self.models = models  # per model: (share, return, S&P, TBL), None keeps the field's text

    def keys(self):
        """The key script of the run, as golden_run_test.cpp types it."""

        def field(text, width):
            return "\r" if text is None else text + ("\r" if len(text) < width else "")

        keys = field(self.code, 4) + field(str(len(self.names)), 2)
        keys += "".join(field(name, 5) for name in self.names) + "n"
        keys += "   "  # the three statistics screens
        if self.mm is None:
            return keys
        keys += "  "  # the efficient sets report and the optimum portfolios screen
        keys += field(self.mm[0], 5) + field(self.mm[1], 5) + " "
        for number, model in enumerate(self.models):
            keys += "".join(field(text, 5) for text in model)
            keys += "y" if number + 1 < len(self.models) else "n"
        return keys + " "


RUNS = [
    Run("stat_three.alocdump", "DATAZ_small", "STAT", ["ALPHA", "BRAVO", "CHARL"]),
    Run("plan_two.alocdump", "DATAZ_plan", "AB", ["ECHO", "HOTEL"], ("0", "5"),
        [(None, None, "12", "5"), (None, None, "8", "8")]),
    Run("plan_five.alocdump", "DATAZ_plan", "AB", ["ECHO", "FOXTR", "GOLF", "HOTEL", "INDIA"], ("50", "4.5"),
        [(None, None, "15", "4"), ("20", None, "-5", None)]),
    Run("plan_seven.alocdump", "DATAZ_plan", "CD", ["ECHO", "FOXTR", "GOLF", "HOTEL", "INDIA", "JULIE", "KILO"],
        ("100", "6"), [(None, None, "10", "5"), (" ", " ", " ", " ")]),
]


# ---------------------------------------------------------------- inputs

def atof(text):
    """The standard decimal conversion: the longest number at the start after
    blanks, 0 when there is none."""
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text)
    return float(m.group(1)) if m else 0.0


def entry_text(previous, typed):
    """A 5-character field after entry: Enter keeps the text, typing replaces
    it, leading blanks go and blanks fill it."""
    text = previous if typed is None else typed
    return text.lstrip(" ").ljust(5)[:5]


def read_return_data(path, wanted):
    """The series of the wanted names (5 characters each) and of the S&P and
    Treasury bills, as fractions in float32."""
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").replace("\r", "").split("\n")
    count = int(atof(lines[0].split("|")[0]))
    series = {}
    for line in lines[1:1 + count]:
        fields = line.split("|")
        returns = [F32(atof(fields[j]) / 100.0) if j < len(fields) else F32(0) for j in range(1, PERIODS + 1)]
        series[fields[0]] = returns
    zero = [F32(0)] * PERIODS
    return ({name: series.get(name, zero) for name in wanted}, series.get("S&P  ", zero), series.get("TBL  ", zero))


# ---------------------------------------------------------------- statistics

def f32_sum(values):
    s = F32(0)
    for v in values:
        s = F32(float(s) + float(v))
    return s


def mean(series):
    return F32(float(f32_sum(series)) / PERIODS)


def cross_sum(a, ma, b, mb):
    """Sum of products of deviations, each partial sum in float32, each
    product formed in double."""
    s = F32(0)
    for x, y in zip(a, b):
        s = F32(float(s) + (float(x) - float(ma)) * (float(y) - float(mb)))
    return s


def statistics(series, sp, tbl):
    n = len(series)
    avg = [mean(s) for s in series]
    spavg = mean(sp)
    spvar = F32(float(cross_sum(sp, spavg, sp, spavg)) / WEIGHT)
    beta = [F32(float(F32(float(cross_sum(sp, spavg, s, m)) / WEIGHT)) / float(spvar)) for s, m in zip(series, avg)]
    tblavg = mean(tbl)
    riskprem = F32(float(spavg) - float(tblavg))
    alpha = [F32(float(m) - float(F32(float(b) * float(riskprem) + float(tblavg)))) for m, b in zip(avg, beta)]
    tblvar = F32(float(cross_sum(tbl, tblavg, tbl, tblavg)) / WEIGHT)
    sums = [[cross_sum(series[i], avg[i], series[k], avg[k]) for k in range(n)] for i in range(n)]
    cor = [[F32(1.0) if i == k else F32(float(sums[i][k]) / math.sqrt(float(sums[i][i]) * float(sums[k][k])))
            for k in range(n)] for i in range(n)]
    cov = [[F32(float(sums[i][k]) / WEIGHT) for k in range(n)] for i in range(n)]
    return dict(avg=avg, beta=beta, alpha=alpha, cov=cov, cor=cor, spavg=spavg, spvar=spvar, tblavg=tblavg,
                tblvar=tblvar, riskprem=riskprem)


# ---------------------------------------------------------------- plan

def three_decimals(value, fmt="%6.3f"):
    return atof(fmt % value)


def plan(st):
    """The ten optimum portfolios by the closed form, in double precision,
    from the client files' texts of the statistics: ten steps from the larger
    of the lower end of the range in which every weight lies in 0..1 and the
    minimum-variance return, to the upper end of that range.

    A portfolio's risk is its standard deviation sqrt(w' V w), with the
    covariances between investments counted, as the program reports it
    (optimiser/portfolio_risk.h). The risk from the variances alone,
    sqrt(sum of w_i^2 var_i), is kept beside it as `dev_alone`, so the run
    can tell how many shown figures the two ways part on."""
    n = len(st["avg"])
    # Returns and deviations files ("%7.3f"), then the set-up's own "%6.3f".
    mu = np.array([three_decimals(three_decimals(float(a), "%7.3f")) / 100.0 for a in st["avg"]])
    dev = [three_decimals(three_decimals(math.sqrt(float(st["cov"][i][i])), "%7.3f")) / 100.0 for i in range(n)]
    var = np.array([d * d for d in dev])
    # Covariance slots hold covariance x 100 in three decimals; in plan scale
    # a covariance is a fraction / 10000. The diagonal is the variance from
    # the deviations file.
    v = np.array([[var[i] if i == j else three_decimals(float(st["cov"][i][j]) * 100.0) / 1e6 for j in range(n)]
                  for i in range(n)])
    b = np.vstack([np.ones(n), mu])
    vinv_bt = np.linalg.solve(v, b.T)
    c = vinv_bt @ np.linalg.inv(b @ vinv_bt)  # n x 2
    lower = np.minimum(-c[:, 0] / c[:, 1], (1.0 - c[:, 0]) / c[:, 1])
    upper = np.maximum(-c[:, 0] / c[:, 1], (1.0 - c[:, 0]) / c[:, 1])
    start, end = lower.max(), upper.min()
    # Below the return of the least-variance portfolio, 1'V^-1 mu / 1'V^-1 1,
    # risk falls as return rises: the sets start no lower.
    ones = np.linalg.solve(v, np.ones(n))
    start = max(start, float(ones @ mu) / float(ones.sum()))
    assert start <= end, "no efficient set in the weight-feasible range: the run has the long-only sets"
    step = (end - start) / 10.0
    beta = np.array([float(x) for x in st["beta"]])
    portfolios = []
    for k in range(10):
        required = start + k * step
        w = c[:, 0] + c[:, 1] * required
        risk = math.sqrt(float(w @ v @ w))
        alone = math.sqrt(float(np.sum(var * w * w)))
        portfolios.append(dict(ret=required * 100.0, dev=risk * 100.0, dev_alone=alone * 100.0, beta=float(w @ beta),
                               w=w))
    return portfolios


# ---------------------------------------------------------------- comparison

class Check:
    def __init__(self, name):
        self.name = name
        self.exact = 0
        self.one_unit = []
        self.faults = []
        self.risk_figures = 0
        self.alone_differs = 0

    def alone(self, fmt, value, value_alone):
        """Tallies a risk figure and whether the variances alone would show
        it differently."""
        self.risk_figures += 1
        self.alone_differs += (fmt % value) != (fmt % value_alone)

    def text(self, what, shown, want):
        if shown == want:
            self.exact += 1
        else:
            self.faults.append("%s: shows %r, want %r" % (what, shown, want))

    def figure(self, what, shown, fmt, value, may_differ):
        """The figure worked out here is `value`, shown with `fmt`. One
        computed by a different order of float operations (`may_differ`) may
        show one unit of the last digit off, but only where `value` lies so
        close to the rounding point between the two texts that such
        differences can carry it across."""
        want = fmt % value
        if shown == want:
            self.exact += 1
            return
        number = lambda text: float(text.strip().rstrip("%"))
        try:
            a, b = number(shown), number(want)
        except ValueError:
            a, b = math.inf, 0.0
        unit = 10.0 ** -len(want.strip().rstrip("%").partition(".")[2])
        near = abs(value - (a + b) / 2) <= NEAR_ROUNDING * max(abs(value), 1.0)
        if may_differ and (a == b or (abs(a - b) <= unit * 1.0001 and near)):
            self.one_unit.append("%s: shows %r, worked out %r (%.6f)" % (what, shown, want, value))
        else:
            self.faults.append("%s: shows %r, want %r (%.6f)" % (what, shown, want, value))


def cell(screen, line, column, width):
    """`width` characters of screen line `line` from `column` (both from 1)."""
    return screen[line - 1][column - 1:column - 1 + width]


def check_statistics(check, screens, names, st):
    table, covariances, correlations = screens[0], screens[1], screens[2]
    check.text("table heading", cell(table, 6, 1, 64),
               "    NAME      AVG. RETURN    STD. DEV.      BETA           ALPHA")
    for k, name in enumerate(names):
        line = k + 9
        check.text("table name %d" % (k + 1), cell(table, line, 5, 5), name)
        for column, value in ((15, float(st["avg"][k]) * 100.0), (30, math.sqrt(float(st["cov"][k][k])) * 100.0),
                              (45, float(st["beta"][k])), (60, float(st["alpha"][k]) * 100.0)):
            check.figure("table line %d column %d" % (line, column), cell(table, line, column, 8), "%8.2f", value,
                         False)
    for line, label, avg, var, beta in ((22, "S&P", st["spavg"], st["spvar"], 1.0),
                                        (23, "TBL", st["tblavg"], st["tblvar"], 0.0)):
        check.text("table %s" % label, cell(table, line, 5, 3), label)
        check.figure("table %s mean" % label, cell(table, line, 15, 8), "%8.2f", (float(avg) * 100.0), False)
        check.figure("table %s deviation" % label, cell(table, line, 30, 8),
                     "%8.2f", (math.sqrt(float(var)) * 100.0), False)
        check.text("table %s beta" % label, cell(table, line, 45, 8), "%8.2f" % beta)

    n = len(names)
    for screen, title, matrix, fmt, scale in ((covariances, "COVARIANCE MATRIX", st["cov"], "%6.3f", 100.0),
                                              (correlations, "CORRELATION MATRIX", st["cor"], "%6.2f", 1.0)):
        check.text(title, cell(screen, 2, 1, len(title)), title)
        width = len(fmt % 0.0)
        for r in range(1, n + 1):
            for c in range(1, min(r, 5) + 1):
                check.figure("%s (%d, %d)" % (title, c, r), cell(screen, r + 2, c * 10 + 15, width), fmt,
                             float(matrix[c - 1][r - 1]) * scale, False)
            for c in range(6, r + 1):
                check.figure("%s (%d, %d)" % (title, c, r), cell(screen, n + 3 + r, c * 10 - 35, width), fmt,
                             float(matrix[c - 1][r - 1]) * scale, False)
            check.text("%s name %d" % (title, r), cell(screen, r + 2, 1, 5), names[r - 1])


def check_optimum(check, screen, names, st, portfolios):
    check.text("optimum title", cell(screen, 1, 1, 18), "OPTIMUM PORTFOLIOS")
    check.figure("S&P R/R", cell(screen, 1, 41, 6),
                 "%5.1f%%", (math.sqrt(float(st["spvar"])) / float(st["spavg"]) * 100.0), True)
    check.text("S&P beta", cell(screen, 1, 50, 10), "Beta: 1.00")
    for k, p in enumerate(portfolios, start=1):
        col = 7 * k
        check.figure("return %d" % k, cell(screen, 3, col, 6), "%5.2f%%", (p["ret"] * 100.0), True)
        check.figure("risk %d" % k, cell(screen, 5, col, 6), "%5.2f%%", (p["dev"] * 100.0), True)
        check.figure("R/R %d" % k, cell(screen, 7, col, 6), "%5.1f%%", (p["dev"] / p["ret"] * 100.0), True)
        check.alone("%5.2f%%", p["dev"] * 100.0, p["dev_alone"] * 100.0)
        check.alone("%5.1f%%", p["dev"] / p["ret"] * 100.0, p["dev_alone"] / p["ret"] * 100.0)
        check.figure("beta %d" % k, cell(screen, 8, col, 5), "%5.2f", p["beta"], True)
        for i, name in enumerate(names):
            check.figure("weight %d of %d" % (i + 1, k), cell(screen, i + 12, col, 6), "%6.2f", (p["w"][i] * 100.0),
                         True)
    for i, name in enumerate(names):
        check.text("optimum name %d" % (i + 1), cell(screen, i + 12, 1, 5), name)


def check_mix(check, screen, names, portfolios, share, mm_return):
    keep = 1.0 - share / 100.0
    for k, p in enumerate(portfolios, start=1):
        col = 7 * k + 1
        check.figure("mix return %d" % k, cell(screen, 4, col, 6),
                     "%5.2f%%", (((mm_return / 100.0) * share / 100.0 + keep * p["ret"]) * 100.0), True)
        check.figure("mix R/R %d" % k, cell(screen, 5, col, 6), "%5.1f%%", (keep * p["dev"] / p["ret"] * 100.0), True)
        check.alone("%5.1f%%", keep * p["dev"] / p["ret"] * 100.0, keep * p["dev_alone"] / p["ret"] * 100.0)
        check.figure("mix beta %d" % k, cell(screen, 6, col, 5), "%5.2f", (keep * p["beta"]), True)
        for i in range(len(names)):
            check.figure("mix weight %d of %d" % (i + 1, k), cell(screen, i + 8, 7 * k, 6),
                         "%6.2f", (p["w"][i] * keep * 100.0), True)
    for i, name in enumerate(names):
        check.text("mix name %d" % (i + 1), cell(screen, i + 8, 1, 5), name)


def check_model(check, screen, names, st, portfolios, texts):
    share, mm_return, sp, tb = (atof(t) for t in texts)
    check.text("model title", cell(screen, 1, 1, 15), "MODEL PORTFOLIO")
    for what, line, column, text in (("share", 2, 24, texts[0]), ("money-market return", 2, 48, texts[1]),
                                     ("S&P return", 3, 15, texts[2]), ("TBL return", 3, 33, texts[3])):
        check.text("model %s entry" % what, cell(screen, line, column, 5), text)
    premium = F32((sp - tb) / 100.0)
    expected = []
    for i, name in enumerate(names):
        b, a = float(st["beta"][i]), float(st["alpha"][i])
        capm = tb / 100.0 + b * float(premium)
        expected.append(capm + capm * a / (b * float(st["riskprem"]) + float(st["tblavg"])))
        check.text("model name %d" % (i + 1), cell(screen, 4, 7 * (i + 1) + 2, 5), name)
        check.figure("expected return %d" % (i + 1), cell(screen, 5, 7 * (i + 1) + 1, 6),
                     "%5.2f%%", (expected[i] * 100.0), True)
    line = 7 if share > 0.0 else 6
    for k, p in enumerate(portfolios, start=1):
        total = sum(w * e for w, e in zip(p["w"], expected))
        if share > 0.0:
            total = (1.0 - share / 100.0) * total + (share / 100.0 * mm_return) / 100.0
        check.figure("model return %d" % k, cell(screen, line, 7 * k + 1, 6), "%5.2f%%", (total * 100.0), True)


def check_run(run, test_source):
    check = Check(run.golden)
    literal = run.keys().replace("\r", "\\r")
    if '"%s", "%s",' % (run.golden, run.data) not in test_source or '"%s"}' % literal not in test_source:
        check.faults.append("golden_run_test.cpp does not run %s on %s with the keys %r" %
                            (run.golden, run.data, literal))
    with open(os.path.join(HERE, "golden", run.golden), "rb") as f:
        image = f.read().decode("latin-1")
    want_screens = 3 if run.mm is None else 4 + (atof(run.mm[0]) > 0.0) + len(run.models)
    if len(image) != want_screens * SCREEN_BYTES:
        check.faults.append("%d bytes, want %d screens" % (len(image), want_screens))
        return check
    rows = image.split("\r\n")
    screens = [rows[s * 24:(s + 1) * 24] for s in range(want_screens)]

    names = [name.upper().ljust(5) for name in run.names]
    series, sp, tbl = read_return_data(os.path.join(HERE, "fixtures", run.data), names)
    st = statistics([series[name] for name in names], sp, tbl)
    check_statistics(check, screens, names, st)
    if run.mm is None:
        return check

    portfolios = plan(st)
    check_optimum(check, screens[3], names, st, portfolios)
    share_text, return_text = entry_text("", run.mm[0]), entry_text("", run.mm[1])
    at = 4
    if atof(share_text) > 0.0:
        check_mix(check, screens[at], names, portfolios, atof(share_text), atof(return_text))
        at += 1
    texts = [share_text, return_text, "", ""]
    for model in run.models:
        texts = [entry_text(before, typed) for before, typed in zip(texts, model)]
        check_model(check, screens[at], names, st, portfolios, texts)
        at += 1
    return check


def main():
    verbose = "-v" in sys.argv[1:]
    with open(os.path.join(HERE, "golden_run_test.cpp")) as f:
        test_source = f.read()
    failed = False
    for run in RUNS:
        check = check_run(run, test_source)
        print("%s: %d agree to the last digit, %d one unit of it apart, %d wrong" %
              (check.name, check.exact, len(check.one_unit), len(check.faults)))
        if check.risk_figures:
            print("  risk figures from the variances alone would differ in %d of %d" %
                  (check.alone_differs, check.risk_figures))
        if verbose:
            for near in check.one_unit:
                print("  (one unit) " + near)
        for fault in check.faults:
            print("  " + fault)
        failed = failed or bool(check.faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
