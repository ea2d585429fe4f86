/*
 * Shows the plan's efficient sets as ten pairs of return and risk, or three lines saying that none
 * could be formed, and waits for a key. Both outcomes fill the same ten lines, so what follows
 * stands at fixed places. The run goes on only when sets were formed.
 */
#include "screens/plan_screens.h"

#include "model/figure_format.h"
#include "model/sets_rule.h"

namespace qv::screens {

Next efront(RunContext& ctx) {
  auto& io = ctx.io;
  const PlanSets& sets = ctx.plan.solution.sets;

  io.clrscr();
  io.gotoxy(1, 22);
  io.printf("%s", ctx.ws.namee);
  io.gotoxy(1, 2);
  io.printf("\t\t%s\n", "       PORTFOLIO'S EFFICIENT SETS");
  io.printf("\t\t%s\n\n", "--------------------------------");
  io.printf("\t\t%s\n", "    PERCENTAGE      PERCENTAGE");
  io.printf("\t\t%s\n", "      RETURN          RISK");
  io.printf("\t\t%s\n", "    ----------     -----------");
  if (sets.formed) {
    for (int k = 1; k <= 10; ++k) {
      io.printf("\t\t\t%s", format_statistic("%6.2f", sets.shown_return[k]).c_str());
      io.printf("\t\t%s\n", format_statistic("%6.2f", sets.shown_risk[k]).c_str());
    }
  } else {
    // The ten lines' place, so the rest of the report stays where it is.
    io.printf("\t\t%s\n", "NO REQUIRED RETURN KEEPS EVERY WEIGHT");
    io.printf("\t\t%s\n", "BETWEEN 0 AND 1: NO EFFICIENT SETS AND");
    io.printf("\t\t%s\n", "NO OPTIMUM PORTFOLIOS CAN BE FORMED");
    // With the three lines above, these seven line feeds make up the ten.
    for (int line = 4; line <= 10; ++line) io.printf("\n");
  }
  io.printf("\n\t\t%s\n", "------------------------------");
  if (const char* method = sets_rule_line(sets.sets_method); method != nullptr && sets.formed) {
    io.gotoxy(17, 20);
    io.printf("%s", method);
  }
  // A report that ends the run is captured, so the record says why.
  if (!sets.formed) ctx.capture.afilescr();
  io.tput(22, 30, sets.formed ? "Press any key to continue" : "Press any key to end");
  io.grabchar();
  return sets.formed ? Next::go_on : Next::end_run;
}

}  // namespace qv::screens
