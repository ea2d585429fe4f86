// A folder of clients for the re-plan's tests, made by real runs in-process
// on an older year of returns, with the newer year then put in its place:
// a client whose plan is the closed form's, one whose plan falls back to the
// long-only frontier, one whose sets start at the minimum-variance return,
// one with limits, one with holdings, prices, new money
// and a target, one whose names left the return data, one whose rounded
// figures give no valid risk matrix, and one whose settings file cannot be
// read.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qv::testing {

struct FolderClient {
  const char* code;        // as typed, without its filling blanks
  int investments;
  bool settings;           // the client keeps client file 5
  const char* problem;     // what a re-plan says of it on the newer data; nullptr when it is planned
};

// The clients, in code order.
const std::vector<FolderClient>& folder_clients();

// Makes the clients in the current folder on the older year of returns
// (each by a run that types its figures), then puts the newer year in
// DATAZ. The settings file of the client that cannot be read is left of
// mode 0200: the caller runs as a user who cannot read it.
void make_client_folder();

// The keys of a run of an existing client with Enter through every field,
// to its end.
std::string enter_through_keys(const FolderClient& client);

// The names a run or re-plan of `code` writes: its five client files, its
// page and its CSV files.
std::vector<std::string> files_of(const std::string& code);

// Every regular file of `folder` with its bytes, by name.
std::map<std::string, std::string> regular_files(const std::filesystem::path& folder);

// A page with the run's date and time (in its facts, its footer and its
// print's footer), its model portfolios and its screens cut out: what a
// re-plan's page and a run's share.
std::string page_without_date_models_and_screens(const std::string& page);

}  // namespace qv::testing
