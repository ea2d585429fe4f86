#include "driver/import_options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "import/series_name.h"

namespace qv::driver {

namespace {

constexpr std::string_view kImportOptions[] = {"--import", "--fractions", "--prices",          "--per",
                                              "--market", "--bills",     "--returns-anyway"};

// N of --per: a whole number in the range, nothing else.
bool read_per(std::string_view text, int& per) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, per);
  return !text.empty() && error == std::errc() && stop == end && per >= import::kMinPer && per <= import::kMaxPer;
}

// An argument as an option's name and, after "=", its value
// ("--per=12"); `inline_value` is false when no "=" stands in it.
struct Argument {
  std::string_view name;
  std::string_view value;
  bool inline_value = false;
};

Argument split(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  if (arg.substr(0, 2) != "--" || equals == std::string_view::npos) return {arg, {}, false};
  return {arg.substr(0, equals), arg.substr(equals + 1), true};
}

// Sets `value` from the option's own "=" value or else from the argument
// after it, which must be there; the value may not be empty, nor the option
// given before. The problem, when there is one, goes to `problem`, with
// `wanted` saying what the value is ("a file name").
bool take_value(const Argument& option, int argc, const char* const* argv, int& i, bool& seen, std::string& value,
                const char* wanted, std::string& problem) {
  const std::string name(option.name);
  if (seen) {
    problem = name + " can be given only once";
    return false;
  }
  seen = true;
  if (option.inline_value) {
    value = option.value;
  } else if (i + 1 < argc && argv[i + 1] != nullptr) {
    value = argv[++i];
  }
  if (value.empty()) problem = name + " needs " + wanted;
  return !value.empty();
}

}  // namespace

bool is_import_option(std::string_view argument) {
  for (std::string_view option : kImportOptions)
    if (option == split(argument).name) return true;
  return false;
}

bool holds_import_option(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr && is_import_option(argv[i])) return true;
  return false;
}

Options parse_import_options(int argc, const char* const* argv) {
  Options options;
  options.import_options = true;
  options.action = Action::usage_error;
  import::ImportSettings& settings = options.import;
  std::string& problem = options.problem;
  bool file = false, per = false, market = false, bills = false, anyway = false;
  std::string kind;  // --fractions or --prices, once given
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) return options;
    const Argument arg = split(argv[i]);
    std::string per_text;
    bool ok = false;
    if (arg.name == "--import") {
      ok = take_value(arg, argc, argv, i, file, settings.file, "a file name", problem);
    } else if (arg.name == "--fractions" || arg.name == "--prices") {
      if (arg.inline_value)
        problem = std::string(arg.name) + " takes no value";
      else if (!kind.empty())
        problem = kind == arg.name ? kind + " can be given only once" : kind + " and " + std::string(arg.name) + " cannot be given together";
      ok = problem.empty();
      kind = arg.name;
      settings.kind = arg.name == "--prices" ? import::FigureKind::prices : import::FigureKind::fractions;
    } else if (arg.name == "--returns-anyway") {
      if (arg.inline_value)
        problem = "--returns-anyway takes no value";
      else if (anyway)
        problem = "--returns-anyway can be given only once";
      ok = problem.empty();
      anyway = settings.returns_anyway = true;
    } else if (arg.name == "--per") {
      ok = take_value(arg, argc, argv, i, per, per_text, "a number from 2 to 60", problem);
      if (ok && !read_per(per_text, settings.per)) {
        problem = "--per needs a number from " + std::to_string(import::kMinPer) + " to " + std::to_string(import::kMaxPer);
        ok = false;
      }
    } else if (arg.name == "--market") {
      ok = take_value(arg, argc, argv, i, market, settings.market, "a column name", problem);
    } else if (arg.name == "--bills") {
      ok = take_value(arg, argc, argv, i, bills, settings.bills, "a column name", problem);
    } else if (is_run_option(argv[i])) {
      // --help, --version, --long-only and --settings have no place in an import.
      problem = std::string("--import and ") + argv[i] + " cannot be given together";
    } else {
      problem = unknown_argument(argv[i]);
    }
    if (!ok) return options;
  }
  if (!file) {
    problem = "the import's options need --import FILE";
    return options;
  }
  // Prices are never taken for returns, so there is nothing to import anyway.
  if (anyway && settings.kind == import::FigureKind::prices) {
    problem = "--prices and --returns-anyway cannot be given together";
    return options;
  }
  // One column cannot be both the market index and the bills.
  if (market && bills && import::same_header(settings.market, settings.bills)) {
    problem = "--market and --bills name the same column";
    return options;
  }
  options.action = Action::import;
  return options;
}

std::string import_synopsis_lines() {
  return "       quorvant --import FILE [--fractions | --prices] [--per N]\n"
         "                [--market COLUMN] [--bills COLUMN] [--returns-anyway]\n";
}

std::string import_help_text() {
  // Every line fits 80 columns, as the rest of the help.
  return "Import: --import FILE reads a CSV of returns or prices, as spreadsheets and\n"
         "brokers write them (UTF-8, else Windows-1252), and writes DATAZ and\n"
         "DATAZ.names (each series' header) in the current folder, keeping the old\n"
         "ones as DATAZ.bak and DATAZ.names.bak; it then ends. The header row names\n"
         "the columns (title lines above it and notes below the data are skipped);\n"
         "a first column headed date, period, year or month (or Datum, Jahr, Fecha\n"
         "...), or holding words or dates, labels the periods, and dates newest\n"
         "first are turned round. Each cell is a return in percent unless an option\n"
         "says otherwise. The newest ten periods are written, oldest first.\n"
         "  --fractions      the cells are fractions: 0.125 is 12.5 percent\n"
         "  --prices         the cells are prices or index levels\n"
         "  --per N          compound every N rows into one period, counted back from\n"
         "                   the newest (2 to 60; 12 turns months into years)\n"
         "  --market COLUMN  the market index's column, written as S&P (without it,\n"
         "                   the column headed S&P)\n"
         "  --bills COLUMN   the Treasury bills' column, written as TBL (without it,\n"
         "                   the column headed TBL)\n"
         "  --returns-anyway import returns that look like prices (all above zero,\n"
         "                   a mean above 50 percent a period), which are refused\n"
         "For example:\n"
         "  quorvant --import returns.csv\n"
         "  quorvant --import prices.csv --prices --per 12 --market Index --bills Cash\n";
}

}  // namespace qv::driver
