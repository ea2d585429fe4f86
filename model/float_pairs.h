// Two doubles or two floats side by side, for loops whose steps do not
// depend on each other. Each operation on a pair is the same IEEE operation
// on each of its two numbers, rounded exactly as the scalar one would be (a
// product and a sum stay two roundings: the build contracts no
// floating-point expression), so pairing changes no figure, only how many
// instructions the processor issues for them.
#pragma once

#include <cstring>

namespace qv {

typedef double DoublePair __attribute__((vector_size(16)));
typedef float FloatPair __attribute__((vector_size(8)));

inline DoublePair both(double value) { return DoublePair{value, value}; }

// Two adjacent floats, widened to double; and back, each rounded to float.
inline DoublePair load_widened(const float* at) {
  FloatPair pair;
  std::memcpy(&pair, at, sizeof pair);
  return __builtin_convertvector(pair, DoublePair);
}
inline void store_rounded(float* at, DoublePair values) {
  const FloatPair pair = __builtin_convertvector(values, FloatPair);
  std::memcpy(at, &pair, sizeof pair);
}

// Two adjacent doubles.
inline DoublePair load_pair(const double* at) {
  DoublePair pair;
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

// A pair of running sums held in double, rounded to single precision.
inline DoublePair rounded_to_float(DoublePair sums) {
  return __builtin_convertvector(__builtin_convertvector(sums, FloatPair), DoublePair);
}

}  // namespace qv
