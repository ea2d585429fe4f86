// Two doubles or two floats side by side, for loops whose steps do not
// depend on each other. Each operation on a pair is the same IEEE operation
// on each of its two numbers, rounded exactly as the scalar one would be (a
// product and a sum stay two roundings: the build contracts no
// floating-point expression), so pairing changes no figure, only how many
// instructions the processor issues for them.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

typedef double DoublePair __attribute__((vector_size(16)));
typedef float FloatPair __attribute__((vector_size(8)));

inline DoublePair both(double value) { return DoublePair{value, value}; }

// Two adjacent floats, widened to double; and back, each rounded to float.
// On SSE2 each is one 64-bit move and one conversion of both numbers, where
// the compiler would otherwise convert them one at a time.
inline DoublePair load_widened(const float* at) {
#if defined(__SSE2__)
  return reinterpret_cast<DoublePair>(_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)))));
#else
  FloatPair pair;
  std::memcpy(&pair, at, sizeof pair);
  return __builtin_convertvector(pair, DoublePair);
#endif
}
inline void store_rounded(float* at, DoublePair values) {
#if defined(__SSE2__)
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_castps_si128(_mm_cvtpd_ps(reinterpret_cast<__m128d>(values))));
#else
  const FloatPair pair = __builtin_convertvector(values, FloatPair);
  std::memcpy(at, &pair, sizeof pair);
#endif
}

// Two adjacent doubles.
inline DoublePair load_pair(const double* at) {
  DoublePair pair;
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

// A pair of running sums held in double, rounded to single precision. This
// sits on the longest chains of dependent steps, so on SSE2 the two
// conversions are issued back to back, without the move the compiler would
// put between them to clear the unused lanes.
inline DoublePair rounded_to_float(DoublePair sums) {
#if defined(__SSE2__)
  return reinterpret_cast<DoublePair>(_mm_cvtps_pd(_mm_cvtpd_ps(reinterpret_cast<__m128d>(sums))));
#else
  return __builtin_convertvector(__builtin_convertvector(sums, FloatPair), DoublePair);
#endif
}

}  // namespace qv
