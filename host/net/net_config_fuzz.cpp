// Fuzz target over net.cfg: the reader keeps the nickname, MAC and relay address within their
// fields whatever the lines hold, and writes the file anew when its MAC is bad. No socket is
// opened: loading the settings only reads and writes the file.
#include <cstdint>

#include "host/net/rooms.h"
#include "host/platform/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string root = platform::fuzz_folder().path();
  platform::fuzz_write_input(root + "/net.cfg", data, size);
  net_config_load(root.c_str(), nullptr, nullptr, nullptr);
  net_nickname();
  net_relay_host();
  return 0;
}
