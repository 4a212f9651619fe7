// Fuzz target over the cheats file and the code interpreter: the input is the game's cheats file;
// every cheat it keeps then runs for a few frames against guest memory, with the pad word taken
// from the input's first bytes. Codes may aim anywhere: the interpreter must keep every store
// inside user memory and every loop within its budget.
#include <cstdint>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/platform/file.h"
#include "host/platform/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool memory = psp_mem_init() == 0;
  static const std::string root = platform::fuzz_folder().path();
  static const bool folder = platform::make_directories(root + "/cheats");
  if (!memory) platform::fuzz_setup_failed("no guest memory");
  if (!folder) platform::fuzz_setup_failed("no cheats folder");
  platform::fuzz_write_input(root + "/cheats/KVTE07342.ini", data, size);
  cheats_reset();
  cheats_set_room_query(nullptr);
  cheats_load(root.c_str());
  u32 buttons = 0;
  std::memcpy(&buttons, data, size < sizeof buttons ? size : sizeof buttons);
  for (int frame = 0; frame < 3; ++frame) cheats_frame(buttons);
  return 0;
}
