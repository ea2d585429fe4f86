// The names of the plan's CSV files beside the report page: "AB.csv" and
// "AB-recommended.csv" for the client code "AB  " (without its filling
// blanks).
#pragma once

#include <string>
#include <string_view>

namespace qv::plantext {

std::string plan_csv_file_name(std::string_view client_code);
std::string recommended_csv_file_name(std::string_view client_code);
// "AB-recommended.prev.csv": the recommended portfolio a re-plan replaced.
std::string earlier_recommended_csv_file_name(std::string_view client_code);

}  // namespace qv::plantext
