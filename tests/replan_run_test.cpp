// quorvant --replan over a folder of clients on a new year of returns: each
// planned client's files, CSV files and page are what a run with Enter
// through every field leaves (its page but for the date, the model
// portfolios and the screens), the clients that cannot be planned keep
// their files and say why in the screens' words, and the table's figures
// are the runs' own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/program_run.h"
#include "support/replan_folder.h"
#include "support/scratch_dir.h"
#include "support/unprivileged.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The cells of a CSV text written without quotes, row by row.
std::vector<std::vector<std::string>> cells_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  for (std::string line : lines_of(csv)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> row;
    std::size_t from = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', from)) {
      row.push_back(line.substr(from, comma - from));
      from = comma + 1;
    }
    row.push_back(line.substr(from));
    rows.push_back(row);
  }
  return rows;
}

// The weights of a plan's CSV file by name: the sets file's investment rows
// (between BETA and the mix), or the recommended file's RECOMMENDED column
// of the investments and the money market.
std::map<std::string, std::vector<double>> weights_of(const std::string& csv, bool recommended) {
  const auto rows = cells_of(csv);
  std::map<std::string, std::vector<double>> weights;
  bool in_weights = false;
  for (const auto& row : rows) {
    if (recommended) {
      if (row[0] == "TOTAL") break;
      if (in_weights) weights[row[0]] = {std::stod(row[2])};
      in_weights = in_weights || row[0] == "SHARPE";
    } else {
      if (row[0] == "MIX RETURN %") break;
      if (in_weights)
        for (std::size_t k = 1; k < row.size(); ++k) weights[row[0]].push_back(std::stod(row[k]));
      in_weights = in_weights || row[0] == "BETA";
    }
  }
  return weights;
}

double largest_change(const std::map<std::string, std::vector<double>>& a,
                      const std::map<std::string, std::vector<double>>& b) {
  double largest = 0;
  for (const auto& [name, values] : a)
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double other = b.count(name) != 0 ? b.at(name).at(k) : 0.0;
      largest = std::max(largest, std::fabs(values[k] - other));
    }
  return largest;
}

// The sum of the investments' trades, each counted positive, in cents.
long long traded_cents(const std::string& recommended_csv) {
  const auto rows = cells_of(recommended_csv);
  std::size_t trade = 0;
  while (rows[0][trade] != "TRADE") ++trade;
  long long sum = 0;
  bool in_rows = false;
  for (const auto& row : rows) {
    if (row[0] == "MONEY MARKET") break;
    if (in_rows) {
      std::string cents = row[trade];
      cents.erase(cents.find('.'), 1);
      sum += std::llabs(std::stoll(cents));
    }
    in_rows = in_rows || row[0] == "SHARPE";
  }
  return sum;
}

struct FileTimes {
  ino_t inode = 0;
  timespec modified{}, changed{};
};

FileTimes times_of(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_mtim, st.st_ctim};
}

bool same_times(const FileTimes& a, const FileTimes& b) {
  return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplanFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(batch);
    fs::current_path(batch);
    make_client_folder();
    before = regular_files(batch);
    for (const auto& entry : fs::directory_iterator(batch)) times[entry.path().filename()] = times_of(entry.path());
    fs::copy(batch, interactive);
    // The runs of Enter through every field, in the copy, of the clients
    // the new data can plan.
    fs::current_path(interactive);
    for (const FolderClient& client : folder_clients()) {
      if (client.problem != nullptr) continue;
      ProgramRun& run = runs[client.code];
      run.keys.type(enter_through_keys(client));
      run.run();
      ASSERT_EQ(run.status, 0) << client.code;
      ASSERT_EQ(run.keys.pending(), 0u) << client.code;
    }
    fs::current_path(batch);
  }

  // The re-plan in the folder of the clients, as a user who cannot read
  // B5's settings file: its status, standard output and standard error.
  CommandRun replan_as_unprivileged_user(const std::vector<std::string>& args) {
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(batch, fs::perms::all);
    const fs::path out = dir.path() / "replan.out", err = dir.path() / "replan.err";
    const auto ran = as_unprivileged_user([&] {
      const CommandRun run = run_command(args);
      std::ofstream(out, std::ios::binary) << run.out;
      std::ofstream(err, std::ios::binary) << run.err;
      return run.status == 6;
    });
    EXPECT_TRUE(ran.has_value()) << "cannot run as a user without privileges here";
    CommandRun run;
    run.status = ran.value_or(false) ? 6 : -1;
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
  }

  std::string batch_file(const std::string& name) const { return read_file(batch / name); }
  std::string run_file(const std::string& name) const { return read_file(interactive / name); }

  ScratchDir dir;
  fs::path batch = dir.path() / "batch";
  fs::path interactive = dir.path() / "interactive";
  std::map<std::string, std::string> before;
  std::map<std::string, FileTimes> times;
  std::map<std::string, ProgramRun> runs;
};

TEST_F(ReplanFolder, EachClientGetsWhatARunWithEnterThroughEveryFieldLeaves) {
  const CommandRun run = replan_as_unprivileged_user({"--replan"});
  ASSERT_EQ(run.status, 6) << run.err;
  EXPECT_EQ(run.err, "quorvant: 3 of 8 clients could not be re-planned\n");

  for (const FolderClient& client : folder_clients()) {
    const std::string code = client.code;
    if (client.problem != nullptr) {
      // Nothing of it changes.
      for (const std::string& name : files_of(code)) {
        EXPECT_EQ(fs::exists(batch / name), before.count(name) != 0) << name;
        if (before.count(name) == 0) continue;
        EXPECT_EQ(batch_file(name), before.at(name)) << name;
        EXPECT_TRUE(same_times(times_of(batch / name), times.at(name))) << name;
      }
      continue;
    }
    std::vector<std::string> same = {code + "  1", code + "  2", code + "  3", code + "  4", code + ".csv"};
    if (client.settings) same.insert(same.end(), {code + "  5", code + "-recommended.csv"});
    for (const std::string& name : same) EXPECT_EQ(batch_file(name), run_file(name)) << name;
    EXPECT_EQ(page_without_date_models_and_screens(batch_file(code + ".html")),
              page_without_date_models_and_screens(run_file(code + ".html")))
        << code;
    EXPECT_NE(batch_file(code + ".html").find("None were asked"), std::string::npos) << code;
    if (client.settings) {
      ASSERT_NE(before.at(code + "-recommended.csv"), run_file(code + "-recommended.csv")) << "a new plan";
      EXPECT_EQ(batch_file(code + "-recommended.prev.csv"), before.at(code + "-recommended.csv")) << code;
    } else {
      EXPECT_FALSE(fs::exists(batch / (code + "-recommended.prev.csv"))) << code;
    }
  }
  // HP's money-market share and rate, kept in its file 5, gave the mix and
  // the recommendation; CF's, typed without settings, were not kept.
  EXPECT_NE(batch_file("HP.csv").find("MIX RETURN %"), std::string::npos);
  EXPECT_NE(batch_file("HP-recommended.csv").find("RATE %,4.5000"), std::string::npos);
  EXPECT_EQ(batch_file("CF.csv").find("MIX RETURN %"), std::string::npos);
  // The screens' record is the runs' alone.
  EXPECT_EQ(batch_file("alocdump"), before.at("alocdump"));
  EXPECT_TRUE(same_times(times_of(batch / "alocdump"), times.at("alocdump")));
}

TEST_F(ReplanFolder, TheTableSaysWhatChangedInTheRunsFiguresAlignedUnderItsHeading) {
  const CommandRun run = replan_as_unprivileged_user({"--replan"});
  ASSERT_EQ(run.status, 6) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), folder_clients().size() + 2) << run.out;
  const std::string& heading = lines.front();
  EXPECT_EQ(words_of(heading), (std::vector<std::string>{"CODE", "N", "SETS", "RETURN", "%", "RISK", "%", "TRADE", "MOVE"}));
  // Where each column ends (the figures are right-aligned) or starts.
  auto end_of = [&](const std::string& title) { return heading.find(title) + title.size(); };
  const std::size_t n_end = end_of(" N"), sets_at = heading.find("SETS"), return_end = end_of("RETURN %"),
                    risk_end = end_of("RISK %"), trade_end = end_of("TRADE"), move_end = end_of("MOVE");
  auto ends_at = [](const std::string& line, const std::string& word, std::size_t end) {
    return line.size() >= end && line.substr(end - word.size(), word.size()) == word &&
           (line.size() == end || line[end] == ' ');
  };

  int large_moves = 0;
  for (std::size_t k = 0; k < folder_clients().size(); ++k) {
    const FolderClient& client = folder_clients()[k];
    const std::string& line = lines[k + 1];
    const std::string code = client.code;
    EXPECT_LE(line.size(), 80u) << line;
    ASSERT_EQ(line.substr(0, code.size() + 1), code + " ") << line;
    if (client.problem != nullptr) {
      EXPECT_EQ(line.substr(6), client.problem);
      continue;
    }
    const std::vector<std::string> words = words_of(line);
    EXPECT_TRUE(ends_at(line, words[1], n_end)) << line;
    EXPECT_EQ(words[1], std::to_string(client.investments));
    EXPECT_EQ(line.find(words[2]), sets_at) << line;
    const std::string rule = code == "CF"   ? "closed"
                             : code == "LO" ? "long-only"
                             : code == "MV" ? "minvar"
                                            : "limits";
    EXPECT_EQ(words[2], rule);
    const bool recommended = client.settings;
    const std::string earlier = before.at(code + (recommended ? "-recommended.csv" : ".csv"));
    const std::string now = run_file(code + (recommended ? "-recommended.csv" : ".csv"));
    const double move = largest_change(weights_of(earlier, recommended), weights_of(now, recommended));
    const double other_way = largest_change(weights_of(now, recommended), weights_of(earlier, recommended));
    EXPECT_NEAR(std::stod(words.back()), std::max(move, other_way), 0.005 + 1e-9) << line;
    EXPECT_TRUE(ends_at(line, words.back(), move_end)) << line;
    if (std::stod(words.back()) >= 5.0) ++large_moves;
    if (!recommended) {
      EXPECT_EQ(words.size(), 4u) << "no return, risk or trade without settings: " << line;
      continue;
    }
    // LM has no money to invest: no trade.
    const bool money = code != "LM";
    ASSERT_EQ(words.size(), money ? 7u : 6u) << line;
    // As the recommended portfolio's screen shows them.
    const ProgramRun& r = runs.at(code);
    const int screen = r.find("RECOMMENDED PORTFOLIO");
    ASSERT_GE(screen, 0);
    auto shown = [&](int y) {
      const std::string text = r.line(screen, y).substr(22, 6);
      return text.substr(text.find_first_not_of(' '));
    };
    EXPECT_EQ(words[3], shown(4)) << "return " << line;
    EXPECT_EQ(words[4], shown(5)) << "risk " << line;
    EXPECT_TRUE(ends_at(line, words[3], return_end)) << line;
    EXPECT_TRUE(ends_at(line, words[4], risk_end)) << line;
    if (!money) continue;
    const long long cents = traded_cents(now);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    EXPECT_EQ(words[5], text) << line;
    EXPECT_TRUE(ends_at(line, words[5], trade_end)) << line;
  }
  EXPECT_EQ(lines.back(), "re-planned 5 of 8 clients; " + std::to_string(large_moves) +
                              (large_moves == 1 ? " moves" : " move") + " a weight by 5 points or more");

  // replan.csv holds the same table.
  const auto rows = cells_of(batch_file("replan.csv"));
  ASSERT_EQ(rows.size(), folder_clients().size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"CODE", "INVESTMENTS", "SETS", "RETURN %", "RISK %", "TRADE", "MOVE",
                                               "PROBLEM"}));
  for (std::size_t k = 0; k < folder_clients().size(); ++k) {
    const FolderClient& client = folder_clients()[k];
    const std::vector<std::string>& row = rows[k + 1];
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[0], client.code);
    if (client.problem != nullptr) {
      EXPECT_EQ(row[7], client.problem);
      continue;
    }
    std::vector<std::string> shown = words_of(lines[k + 1]);
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < 7; ++c)
      if (!row[c].empty()) cells.push_back(row[c]);
    EXPECT_EQ(cells, shown) << lines[k + 1];
  }
}

// A settings file that holds no settings the screen takes is not replaced
// by blank settings, as a run would replace it: the client is not planned,
// and nothing of it changes (no .old file either).
TEST_F(ReplanFolder, ASettingsFileThatHoldsNoSettingsLeavesItsClientUnplanned) {
  std::ofstream(batch / "LM  5", std::ios::binary | std::ios::trunc) << "LM   FILE \r\n9|3|\r\n";
  const std::map<std::string, std::string> kept = regular_files(batch);
  const CommandRun run = run_command({"--replan", "LM"});
  EXPECT_EQ(run.status, 6) << run.err;
  EXPECT_EQ(lines_of(run.out).at(1), "LM    LM  5 HOLDS NO USABLE SETTINGS: another layout");
  for (const std::string& name : files_of("LM")) {
    EXPECT_EQ(fs::exists(batch / name), kept.count(name) != 0) << name;
    if (kept.count(name) != 0) {
      EXPECT_EQ(batch_file(name), kept.at(name)) << name;
    }
  }
  EXPECT_FALSE(fs::exists(batch / "LM  5.old"));
}

// An earlier plan that stands there but cannot be read is no new plan: its
// move is not known, and the plan is written all the same, as a run writes it.
TEST_F(ReplanFolder, AnEarlierPlanThatCannotBeReadMovesByWhatIsNotKnown) {
  ASSERT_EQ(::chmod("CF.csv", 0), 0);
  const CommandRun run = replan_as_unprivileged_user({"--replan"});
  ASSERT_EQ(run.status, 6) << run.err;
  bool said = false;
  for (const std::string& line : lines_of(run.out))
    if (line.rfind("CF ", 0) == 0) said = words_of(line).back() == "?";
  EXPECT_TRUE(said) << run.out;
  EXPECT_EQ(batch_file("CF.csv"), run_file("CF.csv"));
}

// A dry run reads every file and writes, cleans and recovers nothing: every
// name keeps its bytes, its file and its times, the leftovers of a killed
// write included.
TEST_F(ReplanFolder, ADryRunPrintsTheTableAndChangesNothing) {
  std::ofstream(batch / "CF  1.tmpAbC123", std::ios::binary) << "left by a killed run";
  std::ofstream(batch / "DATAZ.tmpXyZ789", std::ios::binary) << "left by a killed import";
  std::map<std::string, FileTimes> all;
  for (const auto& entry : fs::directory_iterator(batch)) all[entry.path().filename()] = times_of(entry.path());
  const std::map<std::string, std::string> bytes = regular_files(batch);

  const CommandRun run = replan_as_unprivileged_user({"--replan", "--dry-run"});
  ASSERT_EQ(run.status, 6) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), folder_clients().size() + 2) << run.out;
  EXPECT_EQ(lines.back().substr(0, 28), "would re-plan 5 of 8 clients") << lines.back();
  EXPECT_NE(lines.back().find("(dry run: no file written)"), std::string::npos);

  EXPECT_EQ(regular_files(batch), bytes);
  std::size_t names = 0;
  for (const auto& entry : fs::directory_iterator(batch)) {
    const std::string name = entry.path().filename();
    ++names;
    ASSERT_EQ(all.count(name), 1u) << name << " is new";
    EXPECT_TRUE(same_times(times_of(entry.path()), all.at(name))) << name;
  }
  EXPECT_EQ(names, all.size());
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// A page that cannot be written ends that client as a run would end: its
// client files and CSV files written, the others planned, and status 3,
// which comes before the 6 of the clients that could not be planned.
TEST_F(ReplanFolder, AFileThatCannotBeWrittenEndsItsClientAndTheBatchWithStatusThree) {
  ASSERT_EQ(::chmod("B5  5", 0644), 0);
  fs::remove(batch / "LO.html");
  fs::create_directory(batch / "LO.html");
  const CommandRun run = run_command({"--replan"});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.err, "quorvant: 3 of 8 clients could not be re-planned\n");
  bool said = false;
  for (const std::string& line : lines_of(run.out)) said = said || line == "LO    LO.html COULD NOT BE WRITTEN: Is a directory";
  EXPECT_TRUE(said) << run.out;
  for (const char* name : {"LO  1", "LO  2", "LO  3", "LO  4", "LO.csv", "CF.csv", "HP-recommended.csv"})
    EXPECT_EQ(batch_file(name), run_file(name)) << name;
  EXPECT_NE(batch_file("B5  5"), "") << "planned";
}

// The codes given are re-planned alone, in code order, whatever their case;
// one without client files says so.
TEST_F(ReplanFolder, OnlyTheClientsNamedAreReplanned) {
  const CommandRun run = run_command({"--replan", "lo", "ZZ", "CF"});
  EXPECT_EQ(run.status, 6) << run.err;
  EXPECT_EQ(run.err, "quorvant: 1 of 3 clients could not be re-planned\n");
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[1].substr(0, 3), "CF ");
  EXPECT_EQ(lines[2].substr(0, 3), "LO ");
  EXPECT_EQ(lines[3], "ZZ    ZZ  1 NOT FOUND");
  for (const char* name : {"CF.csv", "LO.csv", "LO  4"}) EXPECT_EQ(batch_file(name), run_file(name)) << name;
  for (const char* name : {"HP-recommended.csv", "MV.csv", "LM.html"}) EXPECT_EQ(batch_file(name), before.at(name)) << name;
}

// --long-only plans each client without settings as a run given it does;
// a client with settings keeps its limits.
TEST_F(ReplanFolder, LongOnlyPlansTheClientsWithoutSettingsAsARunGivenItDoes) {
  fs::current_path(interactive);
  for (const char* code : {"CF", "MV"}) {
    ProgramRun long_only;
    long_only.long_only = true;
    long_only.keys.type(enter_through_keys({code, 3, false, nullptr}));
    long_only.run();
    ASSERT_EQ(long_only.status, 0);
  }
  fs::current_path(batch);
  const CommandRun run = run_command({"--replan", "--long-only", "CF", "MV", "LM"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(words_of(lines[1])[2], "long-only");
  EXPECT_EQ(words_of(lines[2])[2], "limits");
  EXPECT_EQ(words_of(lines[3])[2], "long-only");
  for (const char* name : {"CF.csv", "MV.csv", "LM-recommended.csv", "LM.csv"})
    EXPECT_EQ(batch_file(name), run_file(name)) << name;
}

TEST(Replan, WithoutReturnDataNothingIsWrittenAndTheStatusIsFour) {
  ScratchDir dir;
  make_client_folder();
  fs::remove("DATAZ");
  const std::map<std::string, std::string> before = regular_files(dir.path());
  const CommandRun run = run_command({"--replan"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "quorvant: DATAZ: No such file or directory\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(regular_files(dir.path()), before);
}

TEST(Replan, AFolderWithoutClientsSaysSo) {
  ScratchDir dir;
  dir.write("DATAZ", fixture("DATAZ_replan_new"));
  const CommandRun run = run_command({"--replan"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "CODE   N  SETS      RETURN %    RISK %           TRADE    MOVE\n"
                     "re-planned 0 of 0 clients; 0 move a weight by 5 points or more\n");
  EXPECT_EQ(dir.read("replan.csv"), "CODE,INVESTMENTS,SETS,RETURN %,RISK %,TRADE,MOVE,PROBLEM\r\n");
}

}  // namespace
}  // namespace qv::testing
