// Any bytes, arriving in any grouping and at any pace, decode to keys without
// fault: every key is an ordinary code or a special key, the decoder never
// holds bytes back once the input has ended, and its waiting time stays
// within the longest delay it knows.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screen/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the terminal's backspace byte; then each chunk is
  // a length byte, a pause byte and that many bytes of input.
  qv::screen::KeyDecoder decoder(data[0] & 1 ? 0x08 : 0x7f);
  std::size_t at = 1;
  while (at + 2 <= size) {
    const std::size_t length = data[at] % 16;
    const int pause_ms = data[at + 1];
    at += 2;
    const std::size_t take = length < size - at ? length : size - at;
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), take), pause_ms);
    at += take;
    const int wait = decoder.ms_until_decided();
    if (wait < -1 || wait > qv::screen::KeyDecoder::kSequenceDelayMs) std::abort();
    while (decoder.next()) {
    }
  }
  decoder.finish();
  if (decoder.ms_until_decided() != -1) std::abort();
  while (auto key = decoder.next()) {
    if (key->code != 0 && key->scan != 0) std::abort();  // a key is a character or a special key
  }
  return 0;
}
