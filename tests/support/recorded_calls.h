// Stands in for the file layer's writes, flushes, renames, name swaps, links
// and folder syncs while it lives: records each as "write AB  1", "flush AB  1",
// "rename AB  1", "exchange AB.html", "link DATAZ.bak" (named by the file
// whose name the new one takes), "sync ." (a temporary file named by the
// file it is to become, a folder by "." when it is the current one),
// forwards it to the operating system, and can make one of them fail
// instead. Its looks at files ("lstat DATAZ", "fstat alocdump") can be made
// to fail too; they are recorded only when they fail.
#pragma once

#include <string>
#include <vector>

namespace qv::testing {

class RecordedCalls {
 public:
  RecordedCalls();
  ~RecordedCalls();
  RecordedCalls(const RecordedCalls&) = delete;
  RecordedCalls& operator=(const RecordedCalls&) = delete;

  // The call recorded as `event` ("flush AB  2") fails with `error`, and is
  // recorded with " failed" added.
  void fail(const std::string& event, int error);

  // Every call so far, in order; a run of writes to one file is one entry.
  const std::vector<std::string>& events() const { return events_; }
  // The events whose file (or folder) is one of `names`, in order.
  std::vector<std::string> events_of(const std::vector<std::string>& names) const;

  // Called by the stand-ins.
  bool record(const std::string& event);
  bool look(const std::string& event);

 private:
  std::vector<std::string> events_;
  std::string failing_;
  int error_ = 0;
};

}  // namespace qv::testing
