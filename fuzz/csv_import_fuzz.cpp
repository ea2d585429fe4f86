// Feeds arbitrary bytes to the CSV import as the content of the file, the
// first byte choosing how its figures are read: nothing may overrun or
// crash, a refusal is an ImportError, and what is imported makes a DATAZ the
// program's own reader takes whole: every line within its limit, every
// figure a number within 5 characters, every series found by its name.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/dataz_text.h"
#include "import/return_import.h"
#include "model/dos_lines.h"
#include "model/fields.h"
#include "stats/return_data.h"

namespace {

void check_dataz(const qv::import::ImportedData& data) {
  const std::string text = qv::import::dataz_text(data, "fuzz.csv");
  const std::vector<std::string> lines = qv::split_dos_text(text);
  if (lines.size() != data.series.size() + 1) __builtin_trap();
  for (const std::string& line : lines)
    if (line.size() > qv::import::kMaxDatazLine) __builtin_trap();
  for (std::size_t k = 1; k < lines.size(); ++k)
    for (int field = 2; field <= 11; ++field) {
      const std::string figure = qv::strfld(lines[k], field);
      double value = 0;
      const auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
      if (figure.size() > 5 || error != std::errc() || end != figure.data() + figure.size()) __builtin_trap();
    }
  const qv::stats::ReturnRecords records = qv::stats::take_return_records(lines);
  for (const qv::import::ImportedSeries& series : data.series)
    if (series.name.size() != 5 || !qv::stats::holds_name(records, series.name.c_str())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  qv::import::ImportSettings settings;
  settings.file = "fuzz.csv";
  const unsigned choice = data[0];
  settings.kind = static_cast<qv::import::FigureKind>(choice % 3);
  constexpr int kPers[] = {1, 2, 12};
  settings.per = kPers[(choice / 3) % 3];
  if (choice & 0x80) settings.market = "Index";
  const std::string_view csv(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    check_dataz(qv::import::import_returns(csv, settings));
  } catch (const qv::import::ImportError&) {
  }
  return 0;
}
