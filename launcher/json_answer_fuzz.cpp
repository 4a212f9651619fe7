// Fuzz target over the web services' answer parser: a malformed or too deeply nested answer is
// refused with an exception, never a crash, and an accepted one can be written out again.
#include <cstdint>
#include <string_view>

#include "launcher/json_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const nlohmann::json answer = launcher::parse_answer(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
