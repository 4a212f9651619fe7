// Fuzz target over the launcher's reader of the key-bindings file: any file yields the whole
// table, and the text the launcher writes from it reads back as the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/platform/fuzz_support.h"
#include "launcher/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = platform::fuzz_folder() / "input.ini";
  platform::fuzz_write_input(path, data, size);
  const std::vector<launcher::KeyBinding> table = launcher::read_key_bindings(path);
  if (table.size() != static_cast<std::size_t>(launcher::KEY_BINDING_COUNT)) std::abort();
  const std::string written = launcher::key_bindings_text(table);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(written.data());
  platform::fuzz_write_input(path, bytes, written.size());
  if (launcher::key_bindings_text(launcher::read_key_bindings(path)) != written) std::abort();
  return 0;
}
