// Field entry on any key sequence: the first three bytes choose the field's
// length and place, the rest are keys (a 0 byte takes the next byte as the
// second code of a special key). Whatever is pressed, entry may write only
// the field's length + 1 bytes, must leave them terminated when it stores,
// and must keep every screen write and the cursor on the screen.
#include <array>
#include <cstdint>
#include <cstring>

#include "screen/program_end.h"
#include "screen/screen.h"
#include "screen/scripted_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::screen;
  if (size < 3) return 0;
  const int length = data[0] % 254 + 1;
  const int row = data[1] % 30 - 3;  // outside the rows too: positions wrap
  const int col = data[2] % 90 - 5;
  ScriptedBackend keys;
  for (std::size_t i = 3; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.key(Key::sp(data[++i]));
    } else {
      keys.key(Key::ch(data[i]));
    }
  }
  Screen io(keys);
  io.w_init();
  constexpr std::size_t kGuard = 16;
  std::array<char, 255 + kGuard> buffer;
  buffer.fill('#');
  std::memcpy(buffer.data(), "  AB", 5);
  try {
    io.prompt(buffer.data(), length, row, col);
    const bool kept = std::memcmp(buffer.data(), "  AB", 5) == 0;
    if (!kept && buffer[static_cast<std::size_t>(length)] != '\0') __builtin_trap();
  } catch (const ProgramEnd&) {
    // ALT-X answered Y, or the keys ran out: both end the program.
  }
  for (std::size_t i = static_cast<std::size_t>(length) + 1; i < buffer.size(); ++i)
    if (buffer[i] != '#' && !(length < 4 && i < 5)) __builtin_trap();
  const ScreenModel& m = io.model();
  if (m.cursor_x < 1 || m.cursor_x > kColumns || m.cursor_y < 1 || m.cursor_y > kLines) __builtin_trap();
  return 0;
}
