#include "driver/import_options.h"

#include <charconv>
#include <string_view>

#include "import/series_name.h"

namespace qv::driver {

namespace {

constexpr std::string_view kImportOptions[] = {"--import", "--fractions", "--prices", "--per", "--market", "--bills"};

// N of --per: a whole number in the range, nothing else.
bool read_per(std::string_view text, int& per) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, per);
  return !text.empty() && error == std::errc() && stop == end && per >= import::kMinPer && per <= import::kMaxPer;
}

// Sets `value` from the argument after an option, which must be there and
// not empty, and the option not given before.
bool take_value(int argc, const char* const* argv, int& i, bool& seen, std::string& value) {
  if (seen || i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') return false;
  seen = true;
  value = argv[++i];
  return true;
}

}  // namespace

bool holds_import_option(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    for (std::string_view option : kImportOptions)
      if (option == argv[i]) return true;
  }
  return false;
}

Options parse_import_options(int argc, const char* const* argv) {
  Options options;
  options.import_options = true;
  options.action = Action::usage_error;
  import::ImportSettings& settings = options.import;
  bool file = false, kind = false, per = false, market = false, bills = false;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) return options;
    const std::string_view arg = argv[i];
    std::string per_text;
    bool ok = false;
    if (arg == "--import") {
      ok = take_value(argc, argv, i, file, settings.file);
    } else if (arg == "--fractions" || arg == "--prices") {
      ok = !kind;
      kind = true;
      settings.kind = arg == "--prices" ? import::FigureKind::prices : import::FigureKind::fractions;
    } else if (arg == "--per") {
      ok = take_value(argc, argv, i, per, per_text) && read_per(per_text, settings.per);
    } else if (arg == "--market") {
      ok = take_value(argc, argv, i, market, settings.market);
    } else if (arg == "--bills") {
      ok = take_value(argc, argv, i, bills, settings.bills);
    }
    // Anything else, --help, --version and --long-only among it, has no
    // place in an import.
    if (!ok) return options;
  }
  if (!file) return options;
  // One column cannot be both the market index and the bills.
  if (market && bills && import::same_header(settings.market, settings.bills)) return options;
  options.action = Action::import;
  return options;
}

}  // namespace qv::driver
