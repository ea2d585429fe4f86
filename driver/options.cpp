// The command line: at most one option, read without side effects.
#include "driver/options.h"

#include "driver/import_options.h"
#include "driver/replan_options.h"

#include <string_view>
#include <utility>

#ifndef QUORVANT_VERSION
#error "QUORVANT_VERSION must be defined by the build (the project's version)"
#endif

namespace qv::driver {

namespace {

// The options that shape a run; they may stand together.
bool is_plan_option(std::string_view option) { return option == "--long-only" || option == "--settings"; }

}  // namespace

// Compares the whole argument exactly, so "--settings=1" does not match. The import's parser asks
// this too, to tell a run option out of place from an unknown one. A name added here must also get
// its own branch in parse_options: anything there that is neither help nor version falls into the
// plan options and would start an ordinary run.
bool is_run_option(std::string_view option) {
  return is_plan_option(option) || option == "--help" || option == "-h" || option == "--version";
}

std::string unknown_argument(const char* argument) {
  // parse_options can pass a null pointer here, and a std::string may not be built from one; it is
  // reported as an empty argument instead.
  const std::string text = argument == nullptr ? "" : argument;
  // rfind with position 0 can match only at the start, so this asks whether the text begins with a
  // dash: "-x" gives "unknown option '-x'", while "DATAZ" and an empty text give "unexpected
  // argument". The parentheses are needed because + binds tighter than ?:.
  return (text.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + text + "'";
}

// Leaves import_options and replan_options false, so main() follows the problem with the general
// usage line.
Options usage_error(std::string problem) {
  Options options;
  options.action = Action::usage_error;
  options.problem = std::move(problem);
  return options;
}

Options parse_options(int argc, const char* const* argv) {
  Options options;
  // The defaults stand for a bare command line: Action::run with neither plan option set.
  if (argc <= 1 || argv == nullptr) return options;
  // A re-plan beside an import is the re-plan's usage error.
  if (holds_replan_option(argc, argv)) return parse_replan_options(argc, argv);
  // One import option anywhere hands over the whole line, so "--settings --import x.csv" is told
  // that the two cannot be given together, not that --import is unknown.
  if (holds_import_option(argc, argv)) return parse_import_options(argc, argv);
  // Unknown arguments are settled over the whole line first, so "--help --help --bogus" complains
  // of --bogus. After this pass no argument is null, which the string views and comparisons below
  // rely on.
  for (int i = 1; i < argc; ++i)
    if (argv[i] == nullptr || !is_run_option(argv[i]))
      return usage_error(unknown_argument(argv[i]));
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    // The repeat is looked for before the clash, so "--help --help" is said to be given twice. "-h
    // --help" differs in spelling and is reported as a clash.
    for (int j = 1; j < i; ++j)
      if (option == argv[j]) return usage_error(std::string(argv[i]) + " can be given only once");
    // Testing each later argument along with the first is enough: a line of two or more that
    // passes holds plan options only. For "--long-only --settings --help" the second argument
    // passes, and the third gives "--long-only and --help cannot be given together".
    if (!is_plan_option(option) || !is_plan_option(argv[1]))
      return usage_error(std::string(argv[1]) + " and " + argv[i] + " cannot be given together");
  }
  // Help and version can only stand alone by now, so the first argument decides the action for the
  // whole line.
  const std::string_view option = argv[1];
  if (option == "--help" || option == "-h") {
    options.action = Action::help;
  } else if (option == "--version") {
    options.action = Action::version;
  } else {
    // The action stays Action::run. Each flag is or-ed with its earlier value, so a later argument
    // does not clear it and the order of the two options does not matter.
    for (int i = 1; i < argc; ++i) {
      options.long_only = options.long_only || std::string_view(argv[i]) == "--long-only";
      options.settings = options.settings || std::string_view(argv[i]) == "--settings";
    }
  }
  return options;
}

// Also the first line of the help, where the synopsis lines that follow are indented to stand
// under "quorvant".
std::string usage_text() { return "usage: quorvant [--long-only] [--settings] | -h | --help | --version\n"; }

// The help wraps the same synopsis in import_synopsis_lines(), so a changed import option has to
// be edited in both places.
std::string import_usage_text() {
  return "usage: quorvant --import FILE [--fractions | --prices] [--per N] [--market COLUMN] [--bills COLUMN]"
         " [--returns-anyway]\n";
}

// main() looks at replan_options before import_options when it picks the usage line.
std::string replan_usage_text() { return "usage: quorvant --replan [--long-only] [--dry-run] [CODE...]\n"; }

// The chain starts from a std::string, which lets + join the literals. The figures, file names and
// exit statuses are typed out here rather than taken from constants, so a change to any of them in
// the code must be repeated by hand.
std::string help_text() {
  // Every line fits the 80 columns the program itself needs.
  return usage_text() + import_synopsis_lines() + replan_synopsis_lines() +
         "\n"
         "An interactive investment-portfolio planner for an 80 x 25 text screen: a\n"
         "client code, 2 to 9 investments in a plan, their statistics from ten periods\n"
         "of returns, ten optimum portfolios and model portfolios. The client code\n"
         "STAT runs the statistics only, of 2 to 10 investments. When standard input\n"
         "is not a terminal, the keys are read from it as bytes and nothing is drawn.\n"
         "\n"
         "Options:\n"
         "  --long-only    form the ten optimum portfolios on the long-only frontier,\n"
         "                 where no investment is held short\n"
         "  --settings     show the CLIENT SETTINGS screen after the correlation\n"
         "                 matrix: each investment's least and most weight in\n"
         "                 percent, holdings, prices and a target, each with at most\n"
         "                 2 decimals (a price 4), and its group, A to D, whose\n"
         "                 least and most weight together the GROUP LIMITS screen\n"
         "                 then asks for; the plan keeps within the limits, kept in\n"
         "                 code5 for the next run with the money-market share and\n"
         "                 return (a client with a code5 sees the screen without\n"
         "                 the option)\n"
         "  -h, --help     show this help and end\n"
         "  --version      show the version and end\n"
         "\n" +
         import_help_text() + "\n" + replan_help_text() +
         "\n"
         "Files, all in the current folder:\n"
         "  DATAZ          the return data (read)\n"
         "  DATAZ.names    each series' header in the imported CSV, for the page\n"
         "  code1..code4   the client's names, mean returns, standard deviations and\n"
         "                 covariances; the code is filled with blanks to 4 characters\n"
         "  code5          the client's settings and money-market entries, written\n"
         "                 when the settings screen was completed; remove it to plan\n"
         "                 without them; one that cannot be used is kept as code5.old\n"
         "  alocdump       every result screen as plain text (written)\n"
         "  code.html      the run's report page, the code without trailing blanks,\n"
         "                 such as AB.html (written)\n"
         "  code.csv       the ten optimum portfolios (and their money-market mix) as\n"
         "                 CSV, written by every run that shows them, such as AB.csv\n"
         "  code-recommended.csv\n"
         "                 the recommended portfolio as CSV, for a client with settings\n"
         "  code-recommended.prev.csv\n"
         "                 the recommendation a re-plan replaced\n"
         "  replan.csv     the table of the last re-plan\n"
         "\n"
         "The recommended portfolio (a client with settings, after the money-market\n"
         "screen): the tangency portfolio T, the mix within the client's limits with\n"
         "the most return over the rate per unit of risk. The rate is the money-market\n"
         "return typed after the optimum portfolios, or when that field is blank the\n"
         "Treasury bills' mean. Without a target the client holds T; a target risk or\n"
         "return below T's puts a share in the money market (lent, never borrowed),\n"
         "one above it moves along the frontier. The client's money is split to the\n"
         "cent; a priced investment trades whole units, each trade within one unit of\n"
         "its target and never selling more than is held (below one unit's target the\n"
         "whole holding may go: SELL ALL). While the money market keeps 0 or more, the\n"
         "choices that keep every amount after the trades within the client's limits\n"
         "come first, then the least miss of the targets in all (ties: fewer units,\n"
         "then the earlier investment rounded down). AMOUNT is what is held after the\n"
         "trades; the money market takes what is left.\n"
         "\n"
         "Keys:\n"
         "  Alt-X, or Esc then x   end the program, after a Y/N query\n"
         "  Ctrl-J                 leave a field unchanged (Ctrl-Enter)\n"
         "  Ctrl-U                 blank a field (Ctrl-Backspace)\n"
         "  F1, F2                 a field's help window, its starting value\n"
         "  Insert                 switch between insert and overwrite\n"
         "  Shift-Tab              four positions left\n"
         "  Esc                    the toolkit status line\n"
         "\n"
         "Exit status (each but 0 with one line on standard error):\n"
         "  0    the normal end, ALT-X, a plan that cannot be formed\n"
         "  1    scripted input ended while a key was awaited\n"
         "  2    a usage error\n"
         "  3    a client file could not be read, written or read back, alocdump (its\n"
         "       first open excepted), the report page or this help could not be\n"
         "       written; an imported DATAZ could not be written\n"
         "  4    DATAZ is missing or cannot be read; the CSV of an import cannot be\n"
         "       read, holds bad data or figures that look like prices\n"
         "  5    another run is using this folder\n"
         "  6    a re-plan could not plan a client (the table says why); the others\n"
         "       were planned. A file a re-plan could not write gives 3 instead\n"
         "  70   an internal error\n";
}

// The macro must expand to something a std::string can append, such as a quoted literal; a bare
// number would not compile.
std::string version_text() { return std::string("quorvant ") + QUORVANT_VERSION + "\n"; }

}  // namespace qv::driver
