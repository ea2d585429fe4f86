#include "support/recorded_calls.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "files/atomic_replace.h"
#include "files/system_calls.h"

namespace qv::testing {

namespace {

RecordedCalls* g_active = nullptr;

// The name a temporary file will take: its own without the mark and the
// six characters after it.
std::string final_name(std::string name) {
  const std::string mark = files::kTemporaryMark;
  const std::size_t at = name.rfind(mark);
  if (at != std::string::npos && name.size() == at + mark.size() + files::kTemporaryUniqueLength) name.resize(at);
  return name;
}

// Asks Linux's /proc which file is open, as a write or flush carries no name. An unreadable link
// gives "?".
std::string name_of_descriptor(int fd) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  if (ec) return "?";
  if (target == std::filesystem::current_path()) return ".";
  return final_name(target.filename().string());
}

std::string name_of_path(const char* path) { return final_name(std::filesystem::path(path).filename().string()); }

ssize_t recorded_write(int fd, const void* bytes, std::size_t length) {
  if (!g_active->record("write " + name_of_descriptor(fd))) return -1;
  return files::operating_system_calls().write(fd, bytes, length);
}

int recorded_fdatasync(int fd) {
  if (!g_active->record("flush " + name_of_descriptor(fd))) return -1;
  return files::operating_system_calls().fdatasync(fd);
}

int recorded_rename(const char* from, const char* to) {
  if (!g_active->record("rename " + name_of_path(to))) return -1;
  return files::operating_system_calls().rename(from, to);
}

// Named by the second path, as a rename is by its target.
int recorded_exchange(const char* one, const char* other) {
  if (!g_active->record("exchange " + name_of_path(other))) return -1;
  return files::operating_system_calls().exchange(one, other);
}

int recorded_fsync(int fd) {
  if (!g_active->record("sync " + name_of_descriptor(fd))) return -1;
  return files::operating_system_calls().fsync(fd);
}

int recorded_link(const char* existing, const char* name) {
  if (!g_active->record("link " + name_of_path(name))) return -1;
  return files::operating_system_calls().link(existing, name);
}

int recorded_lstat(const char* path, struct stat* st) {
  if (!g_active->look("lstat " + name_of_path(path))) return -1;
  return files::operating_system_calls().lstat(path, st);
}

int recorded_fstat(int fd, struct stat* st) {
  if (!g_active->look("fstat " + name_of_descriptor(fd))) return -1;
  return files::operating_system_calls().fstat(fd, st);
}

}  // namespace

RecordedCalls::RecordedCalls() {
  // Thrown before anything is changed, so the object already recording goes on undisturbed.
  if (g_active != nullptr) throw std::logic_error("one RecordedCalls at a time");
  g_active = this;
  files::system_calls() = {recorded_write, recorded_fdatasync, recorded_rename, recorded_exchange,
                           recorded_fsync,  recorded_link,      recorded_lstat,  recorded_fstat};
}

RecordedCalls::~RecordedCalls() {
  files::system_calls() = files::operating_system_calls();
  g_active = nullptr;
}

// One event is held at a time: a second call replaces the first, and every matching call fails
// until then.
void RecordedCalls::fail(const std::string& event, int error) {
  failing_ = event;
  error_ = error;
}

bool RecordedCalls::record(const std::string& event) {
  const bool failing = !failing_.empty() && event == failing_;
  const std::string entry = failing ? event + " failed" : event;
  // Only writes are merged, and only when the entry just before is identical; two flushes in a row
  // stay two entries. errno is set after the push, which might itself alter it.
  if (events_.empty() || events_.back() != entry || entry.rfind("write ", 0) != 0) events_.push_back(entry);
  if (failing) errno = error_;
  return !failing;
}

bool RecordedCalls::look(const std::string& event) {
  if (failing_.empty() || event != failing_) return true;
  events_.push_back(event + " failed");
  errno = error_;
  return false;
}

std::vector<std::string> RecordedCalls::events_of(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  for (const std::string& e : events_) {
    const std::size_t space = e.find(' ');
    // Split at the first blank, since file names hold blanks too: "flush AB  2 failed" gives "AB
    // 2 failed", and dropping the seven characters of " failed" leaves "AB  2".
    std::string name = e.substr(space + 1);
    if (name.size() > 7 && name.substr(name.size() - 7) == " failed") name.resize(name.size() - 7);
    for (const std::string& n : names)
      if (name == n) out.push_back(e);
  }
  return out;
}

}  // namespace qv::testing
