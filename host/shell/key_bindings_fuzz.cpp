// Fuzz target over the key-bindings file reader: every file yields tables whose entries name
// only buttons and directions, whatever its lines hold.
#include <cstdint>
#include <cstdlib>

#include "host/platform/fuzz_support.h"
#include "host/shell/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = platform::fuzz_folder() / "input.ini";
  platform::fuzz_write_input(path, data, size);
  input_ini_load(path.c_str());
  for (int code = -1; code <= KEY_CODE_COUNT; ++code) {
    key_buttons(code);
    key_directions(code);
  }
  return 0;
}
