// Where the table of a CSV starts: the header row is the first row with at
// least two cells of text, not a label of a period in the first, no figure
// after it, and followed by rows of figures. Title lines above it (a
// broker's "Account 1234 - Monthly statement", a blank line) are skipped,
// and its own cells decide the delimiter, not the title's.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::import {

struct HeaderLine {
  std::size_t offset = 0;  // of the header's line in the text, after any byte-order mark
  int line = 1;            // its line of the file, from 1
  char delimiter = ',';
  // The lines above it, when any of them holds text (blank lines alone
  // above a header are no title worth telling of).
  int skipped = 0;
};

// The header of `text` (the file's text), or where no row qualifies, the
// first line with the delimiter that splits the first row the most.
HeaderLine find_header_line(std::string_view text);

}  // namespace qv::import
