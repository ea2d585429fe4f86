/*
 * Turns the arguments of a re-plan into an Options value, or into a usage error at the first
 * argument that does not fit. Each argument is tried as one of the three flags, then as an option
 * that belongs elsewhere, then as an unknown option, and what is left must be a client code. Codes
 * are brought to one form as they are read, which lets the end of the parse sort them and drop
 * repeats by plain comparison.
 */
#include "driver/replan_options.h"

#include <algorithm>
#include <vector>

#include "clientfiles/client_file_names.h"
#include "driver/import_options.h"
#include "model/fields.h"
#include "model/limits.h"

namespace qv::driver {

bool holds_replan_option(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr && (std::string_view(argv[i]) == "--replan" || std::string_view(argv[i]) == "--dry-run"))
      return true;
  return false;
}

std::optional<std::string> client_code_argument(std::string_view text) {
  // Length is tested before the copy, so a code of five characters is refused and never reaches
  // the 4-character field.
  if (text.size() > static_cast<std::size_t>(kCodeLength)) return std::nullopt;
  CodeText code{};
  copy_bounded(code, text);
  strup(code);
  std::string filled(code);
  filled.resize(kCodeLength, ' ');
  // An empty argument has become four blanks by now and is refused here with the blank ones.
  if (filled.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  if (!clientfiles::code_is_safe_file_name(filled.c_str())) return std::nullopt;
  // Compared after the upper-casing, so "stat" is refused like "STAT".
  if (filled == "STAT") return std::nullopt;
  return filled;
}

namespace {

// The re-plan's usage line follows the problem.
Options refused(std::string problem) {
  // The options are built anew, so flags and codes taken before the problem are not carried along.
  Options options = usage_error(std::move(problem));
  options.replan_options = true;
  return options;
}

}  // namespace

Options parse_replan_options(int argc, const char* const* argv) {
  Options options;
  options.replan_options = true;
  bool replan = false;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) return refused("");
    const std::string_view arg = argv[i];
    // One pointer serves both to recognise a flag and to find it already set; the three flags are
    // matched before the test for options that cannot stand beside --replan.
    bool* flag = arg == "--replan" ? &replan : arg == "--long-only" ? &options.long_only
                                         : arg == "--dry-run"     ? &options.dry_run
                                                                  : nullptr;
    if (flag != nullptr) {
      if (*flag) return refused(std::string(arg) + " can be given only once");
      *flag = true;
    } else if (is_run_option(arg) || is_import_option(arg)) {
      // --settings, --help, --version and the import have no place in a re-plan.
      return refused("--replan and " + std::string(arg) + " cannot be given together");
    } else if (!arg.empty() && arg.front() == '-') {
      // Whatever still starts with a dash is taken for an option, so a client code with a leading
      // dash cannot be named on the command line.
      return refused(unknown_argument(argv[i]));
    } else {
      const std::optional<std::string> code = client_code_argument(arg);
      if (!code)
        return refused("'" + std::string(arg) + "' is no client code of a plan (1 to 4 characters, " +
                                    "no / or \\, not STAT)");
      options.replan_codes.push_back(*code);
    }
  }
  // holds_replan_option is true for --dry-run alone too, so the missing --replan has to be caught
  // here.
  if (!replan) return refused("--dry-run needs --replan");
  // Each client once, in the order the folder's clients are taken.
  std::sort(options.replan_codes.begin(), options.replan_codes.end());
  // std::unique drops only neighbours that are equal, so the sort must come first: "ab CD AB"
  // leaves "AB  " and "CD  ".
  options.replan_codes.erase(std::unique(options.replan_codes.begin(), options.replan_codes.end()),
                             options.replan_codes.end());
  options.action = Action::replan;
  return options;
}

std::string replan_synopsis_lines() { return "       quorvant --replan [--long-only] [--dry-run] [CODE...]\n"; }

// The file names and rules told here are plain text, not taken from the constants or code that
// carry them out, so a change there needs one here.
std::string replan_help_text() {
  // Every line fits 80 columns, as the rest of the help.
  return "Re-plan: --replan plans every client of the current folder again (each code\n"
         "with files code1 to code4, in code order, or only the CODEs given) on the\n"
         "DATAZ there, as a run with Enter through every field would, without a\n"
         "screen: the stored names, the settings of code5 with the money-market share\n"
         "and return kept there, the sets, the mix and the recommendation. It writes\n"
         "each client's files, page and CSV files as that run does, keeps the\n"
         "recommendation it replaces as code-recommended.prev.csv and leaves alocdump\n"
         "alone. A table of what changed goes to standard output and to replan.csv:\n"
         "each client's investments, the rule of its sets, the recommended return and\n"
         "risk, the money to trade, and the largest change of a weight in points (new\n"
         "without an earlier plan); a client that cannot be planned keeps its files\n"
         "and its line says why.\n"
         "  --long-only      plan the clients without settings long-only\n"
         "  --dry-run        show the table, write and remove nothing\n"
         "The yearly routine, once a new year of returns has come:\n"
         "  quorvant --import returns.csv\n"
         "  quorvant --replan\n"
         "then open the pages (code.html) of the clients with the largest moves.\n";
}

}  // namespace qv::driver
