#include "support/replan_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/page_text.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace qv::testing {

namespace {

// After the statistics screens: a run without settings to its end, with no
// money market and one model of blank fields.
constexpr const char* kToTheEnd = " \r\r\r\r\r\r\r\rn ";
// The same after the settings screen: the recommended portfolio's key too.
constexpr const char* kToTheEndWithSettings = " \r\r\r\r\r\r\r\r\rn ";

struct Made {
  const char* keys;
  bool settings_option;
};

// How each client was made on the older data. CF also typed a money-market
// share and return, which a client without settings does not keep; HP a
// share and return that its file 5 keeps, the return the rate of its
// recommendation.
const std::map<std::string, Made>& made() {
  static const std::map<std::string, Made> runs = {
      {"B5", {"B5\r3\rGOVT CORP SMALLn   20\r50\r\r\r\r" "\r60\r\r\r\r" "\r30\r\r\r\r" "\r\r\r\r \r\r\r\r\r\r\r\r\rn ", true}},
      {"CF", {"CF\r3\rGOVT CORP CPI  n    \r40\r4.5\r\r\r\r\r\rn ", false}},
      {"GN", {"GN\r2\rGOVT GOLD n    \r\r\r\r\r\r\r\rn ", false}},
      {"HP", {"HP\r3\rGOVT CORP SMALLn   \r\r5000\r\r\r" "\r\r2000\r12.34\r\r" "\r\r1000\r100\r\r" "500\r10000\r6\r\r"
              " \r20\r4.5\r\r\r\r\r\r\rn ",
              true}},
      {"LM", {"LM\r3\rGOVT CORP SMALLn   20\r50\r\r\r\r" "\r60\r\r\r\r" "\r30\r\r\r\r" "\r\r\r\r \r\r\r\r\r\r\r\r\rn ", true}},
      {"LO", {"LO\r3\rGOVT CORP V2\rn    \r\r\r\r\r\r\r\rn ", false}},
      {"MV", {"MV\r3\rGOVT CORP SMALLn    \r\r\r\r\r\r\r\rn ", false}},
      {"RN", {"RN\r9\rV1\rV2\rV3\rV4\rV5\rV6\rV7\rV8\rV9\rn   \r", false}},
  };
  return runs;
}

std::string cut_element(std::string page, const std::string& id, const std::string& tag) {
  const std::string element = element_with_id(page, id, tag);
  if (element.empty()) return page;
  return page.replace(page.find(element), element.size(), "");
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const std::vector<FolderClient>& folder_clients() {
  static const std::vector<FolderClient> clients = {
      {"B5", 3, true, "B5  5 COULD NOT BE READ: Permission denied"},
      {"CF", 3, false, nullptr},
      {"GN", 2, false, "GOLD NOT IN DATAZ"},
      {"HP", 3, true, nullptr},
      {"LM", 3, true, nullptr},
      {"LO", 3, false, nullptr},
      {"MV", 3, false, nullptr},
      {"RN", 9, false, "THE CLIENT FILES' ROUNDED FIGURES GIVE NO VALID RISK MATRIX"},
  };
  return clients;
}

void make_client_folder() {
  std::ofstream("DATAZ", std::ios::binary) << fixture("DATAZ_replan_old");
  for (const auto& [code, how] : made()) {
    ProgramRun run;
    run.settings_option = how.settings_option;
    run.keys.type(how.keys);
    run.run();
    ASSERT_EQ(run.status, 0) << code;
  }
  std::ofstream("DATAZ", std::ios::binary | std::ios::trunc) << fixture("DATAZ_replan_new");
  ASSERT_EQ(::chmod("B5  5", 0200), 0);
}

std::string enter_through_keys(const FolderClient& client) {
  std::string keys = std::string(client.code) + "\rP\r" + std::string(static_cast<std::size_t>(client.investments), '\r') +
                     "n   ";
  // Five fields of each investment (MIN, MAX, HELD, PRICE, GRP), four after.
  if (client.settings) keys += std::string(static_cast<std::size_t>(5 * client.investments + 4), '\r');
  return keys + (client.settings ? kToTheEndWithSettings : kToTheEnd);
}

std::vector<std::string> files_of(const std::string& code) {
  std::string filled = code;
  filled.resize(4, ' ');
  std::vector<std::string> names;
  for (char digit = '1'; digit <= '5'; ++digit) names.push_back(filled + digit);
  for (const char* end : {".html", ".csv", "-recommended.csv", "-recommended.prev.csv"}) names.push_back(code + end);
  return names;
}

std::map<std::string, std::string> regular_files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename()] = bytes.str();
  }
  return files;
}

std::string page_without_date_models_and_screens(const std::string& page) {
  std::string cut = cut_element(cut_element(page, "models", "section"), "screens", "section");
  // The run's time, as the page's facts hold it and as its footer writes it.
  const std::string mark = "datetime=\"";
  const std::size_t at = cut.find(mark);
  if (at == std::string::npos) return cut;
  const std::string iso = cut.substr(at + mark.size(), cut.find('"', at + mark.size()) - at - mark.size());
  const std::size_t open = cut.find('>', at) + 1;
  const std::string written = cut.substr(open, cut.find("</time>", open) - open);
  replace_all(cut, iso, "(the time)");
  replace_all(cut, written, "(the time)");
  // And as the print's running footer writes it, escaped for the style sheet.
  const std::string footer = "@page { @bottom-left { content: \"";
  const std::size_t printed = cut.find(footer);
  if (printed != std::string::npos) {
    const std::size_t text = printed + footer.size();
    cut.replace(text, cut.find('"', text) - text, "(the client and the time)");
  }
  return cut;
}

}  // namespace qv::testing
