// Pipe-separated fields: field n is the text after the (n-1)-th "|" and
// before the n-th "|" or the end of the record. A field beyond the last one,
// and any field number below 1, is empty.
#pragma once

#include <string>
#include <string_view>

namespace qv {

std::string strfld(std::string_view from_rec, int fld_num);

// The fields of a record from the first on, each as strfld gives it, in one
// pass over the record: every reader of the program's records splits them
// with this.
class FieldWalk {
 public:
  explicit FieldWalk(std::string_view record) : record_(record) {}

  // The next field; beyond the last one, empty fields (pointing at
  // characters, never null, so they can be copied like any other).
  std::string_view next();
  // Whether every field with text has been walked.
  bool done() const { return at_ >= record_.size(); }

 private:
  std::string_view record_;
  std::size_t at_ = 0;
};

// Appends string1 to the end of string2 (the destination is the second argument).
void appndstr(std::string_view string1, std::string& string2);

// Upper-cases the letters a..z of a NUL-terminated string in place.
void strup(char* string);

// Copies at most `size - 1` characters of `text` into `dest` and terminates it.
void copy_bounded(char* dest, std::size_t size, std::string_view text);
template <std::size_t N>
void copy_bounded(char (&dest)[N], std::string_view text) {
  copy_bounded(dest, N, text);
}

}  // namespace qv
