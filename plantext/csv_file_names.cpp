/*
 * Builds each CSV file's name from the client code without its trailing blanks plus a fixed
 * ending, so codes differing only in those blanks share names.
 */
#include "plantext/csv_file_names.h"

#include "plantext/csv_text.h"

namespace qv::plantext {

std::string plan_csv_file_name(std::string_view client_code) { return shown_name(client_code) + ".csv"; }

std::string recommended_csv_file_name(std::string_view client_code) {
  return shown_name(client_code) + "-recommended.csv";
}

std::string earlier_recommended_csv_file_name(std::string_view client_code) {
  return shown_name(client_code) + "-recommended.prev.csv";
}

}  // namespace qv::plantext
