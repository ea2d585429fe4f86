// Writes the report page of the sample run's figures: report_sample_page
// CAPTURE_FILE PAGE. For looking at the page (make report-screenshot).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "report/report_file.h"
#include "report/report_page.h"
#include "support/report_sample.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: report_sample_page CAPTURE_FILE PAGE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "report_sample_page: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string capture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string page = qv::report::build_report_page(qv::testing::sample_run_report(capture));
  if (!qv::report::write_report_page(argv[2], page)) {
    std::fprintf(stderr, "report_sample_page: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
