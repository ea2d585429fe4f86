#include "report/report_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "report/html_text.h"

namespace qv::report {

std::string report_file_name(std::string_view client_code) {
  return std::string(without_trailing_blanks(client_code)) + ".html";
}

namespace {

// Opens a temporary file of the form <file_name>.tmpXXXXXX that did not exist
// before: the same suffix the client files' writer leaves, so a leftover
// from a killed run is recognisably the program's.
int open_temporary(const std::string& file_name, std::string& temp) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = file_name + ".tmp";
    for (int i = 0; i < 6; ++i) temp += kLetters[letter(pick)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // A name that is taken (a file, or a link someone planted) is skipped.
    if (fd >= 0 || (errno != EEXIST && errno != ELOOP)) return fd;
  }
  return -1;
}

bool write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool write_report_page(const std::string& file_name, const std::string& page) {
  std::string temp;
  const int fd = open_temporary(file_name, temp);
  if (fd < 0) return false;
  bool ok = write_all(fd, page);
  ok = ::close(fd) == 0 && ok;
  // rename replaces whatever entry has the name, a link included, and fails
  // on a folder; the page is then either the old one or the whole new one.
  ok = ok && std::rename(temp.c_str(), file_name.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace qv::report
