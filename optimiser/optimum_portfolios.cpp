#include "optimiser/optimum_portfolios.h"

#include <cmath>
#include <cstdlib>

#include "driver/statistic_format.h"
#include "optimiser/figure_text.h"
#include "optimiser/money_market_mix.h"
#include "optimiser/portfolio_risk.h"

namespace qv::optimiser {

OptimumPortfolios compute_optimum_portfolios(PlanState& plan, const WorkingState& ws) {
  OptimumPortfolios out;
  const int n = plan.n;
  for (int k = 1; k <= 10; ++k) {
    plan.t[2] = static_cast<float>(plan.retrisk[k] / 100.0);
    for (int i = 1; i <= n; ++i) {
      plan.x[i] = 0.0f;
      plan.x[i] = static_cast<float>(plan.x[i] + static_cast<double>(plan.c[i][1]) * plan.t[1]);
      plan.x[i] = static_cast<float>(plan.x[i] + static_cast<double>(plan.c[i][2]) * plan.t[2]);
    }
    out.shown_return[k] = plan.t[2] * 100.0 * 100.0;
    plan.vr = 0.0f;
    accumulate_variance(plan, plan.t[2]);
    const double risk = std::sqrt(static_cast<double>(plan.vr));
    out.shown_risk[k] = risk * 100.0 * 100.0;
    plan.devport[k] = static_cast<float>(risk * 100.0);
    out.shown_rr[k] = quotient_or_undefined(risk, plan.t[2]) * 100.0;
    float beta = 0.0f;
    for (int i = 1; i <= n; ++i) beta = static_cast<float>(beta + static_cast<double>(plan.x[i]) * ws.beta[i]);
    plan.porbeta[k] = beta;
    for (int i = 1; i <= n; ++i) plan.optport[i][k] = plan.x[i];
    plan.vr = 0.0f;
  }
  out.sp_rr = quotient_or_undefined(std::sqrt(static_cast<double>(ws.spvar)), ws.spavg) * 100.0;
  return out;
}

namespace {

void show_optimum_portfolios(PlanContext& ctx, const OptimumPortfolios& figures) {
  auto& io = ctx.io;
  const auto& plan = ctx.plan;
  io.clrscr();
  for (int k = 1; k <= 10; ++k) {
    io.gotoxy(1, 3);
    io.printf("%s", "RETURN");
    io.gotoxy(7 * k, 3);
    io.printf("%s", marked_figure("%5.2f", figures.shown_return[k], '%').c_str());
    io.gotoxy(1, 5);
    io.printf("%s", "RISK");
    io.gotoxy(7 * k, 5);
    io.printf("%s", marked_figure("%5.2f", figures.shown_risk[k], '%').c_str());
    io.gotoxy(1, 7);
    io.printf("%s", "R/R%");
    io.gotoxy(7 * k, 7);
    io.printf("%s", marked_figure("%5.1f", figures.shown_rr[k], '%').c_str());
    io.gotoxy(1, 8);
    io.printf("%s", "BETA");
    io.gotoxy(1, 10);
    io.printf("%s", "NAME");
    for (int i = 1; i <= plan.n; ++i) {
      io.tput(i + 10, 1, plan.a_str[i]);
      io.fdzput(i + 10, 7 * k, static_cast<float>(plan.optport[i][k] * 100.0));
    }
    io.gotoxy(7 * k, 8);
    io.printf("%s", driver::format_statistic("%5.2f", plan.porbeta[k]).c_str());
  }
  io.gotoxy(1, 1);
  io.printf("%s", "OPTIMUM PORTFOLIOS");
  io.gotoxy(30, 1);
  io.printf("%s", "S&P  R/R%: ");
  io.printf("%s", marked_figure("%5.1f", figures.sp_rr, '%').c_str());
  io.gotoxy(50, 1);
  io.printf("%s%3.2f", "Beta: ", 1.0);
}

}  // namespace

void newall(PlanContext& ctx) {
  auto& io = ctx.io;
  const OptimumPortfolios figures = compute_optimum_portfolios(ctx.plan, ctx.ws);
  show_optimum_portfolios(ctx, figures);
  ctx.capture.afilescr();
  io.tput(22, 30, "PRESS RETURN TO CONTINUE");
  io.keyin();
  money_market_entries_and_mix(ctx);
}

}  // namespace qv::optimiser
