// Fuzz target over the launcher's reader of a cheats file (the list the Cheats page shows).
#include <cstdint>
#include <string>

#include "host/platform/fuzz_input_file.h"
#include "launcher/cheats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = platform::fuzz_folder() / "KVTE07342.ini";
  if (platform::fuzz_folder().path().empty() || !platform::fuzz_write_input(path, data, size)) return 0;
  launcher::read_cheat_list(path);
  return 0;
}
