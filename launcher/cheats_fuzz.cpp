// Fuzz target over the launcher's reader of a cheats file (the list the Cheats page shows).
#include <cstdint>
#include <string>

#include "host/platform/fuzz_support.h"
#include "launcher/cheats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = platform::fuzz_folder() / "KVTE07342.ini";
  platform::fuzz_write_input(path, data, size);
  launcher::read_cheat_list(path);
  return 0;
}
