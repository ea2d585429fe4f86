// The client file names, formed from the client code: the code's four
// characters (blanks included) and the digit 1..5, in the current directory.
#pragma once

#include "model/limits.h"

namespace qv::clientfiles {

struct ClientFileNames {
  char vfile1[10] = {};  // names file
  char vfile2[10] = {};  // returns file
  char vfile3[10] = {};  // deviations file
  char vfile4[10] = {};  // covariance file
  char vfile5[10] = {};  // settings file
};

// Upper-cases `namee` in place and forms the five names from it.
void filenam(CodeText& namee, ClientFileNames& names);

// A code is safe to use in a file name when it holds no path separator and
// no control character.
bool code_is_safe_file_name(const char* code);

}  // namespace qv::clientfiles
