// One client of a re-plan: the run an Enter through every field would make,
// without a screen, and its line of the table.
#pragma once

#include <string>

#include "driver/replan_table.h"
#include "stats/return_data.h"

namespace qv::driver {

struct ClientReplanChoices {
  bool long_only = false;  // as the command line's --long-only, for a client without settings
  bool write = true;       // false for a dry run: every file is read, none written
};

struct ClientReplan {
  ReplanLine line;
  // Whether a file of the client could not be written: the client's files
  // then stand as far as the writing got, as a run leaves them.
  bool write_failed = false;
};

// Re-plans the client `code` (4 characters, filled with blanks) on the
// return data `returns`: the names and count of its names file, the
// statistics, its settings kept from file 5, the sets, the mix of the
// money-market share kept there, and the recommendation; then, unless this
// is a dry run, its client files as the run writes them, its report page,
// "<code>.csv" and "<code>-recommended.csv" (the earlier one kept as
// "<code>-recommended.prev.csv" when it changes). A client that cannot be
// planned has its files left as they were and its line says why.
ClientReplan replan_client(const std::string& code, const stats::ReturnRecords& returns, ClientReplanChoices choices);

}  // namespace qv::driver
