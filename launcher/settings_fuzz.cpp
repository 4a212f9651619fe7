// Fuzz target over launcher.ini's reader: any text parses, and what the launcher would write
// back reads as the same record (a setting kept once survives every later save and load).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  launcher::LauncherSettings first;
  launcher::parse_settings_text(std::string_view(reinterpret_cast<const char*>(data), size), first);
  const std::string written = launcher::settings_text(first);
  launcher::LauncherSettings second;
  launcher::parse_settings_text(written, second);
  if (launcher::settings_text(second) != written) std::abort();
  return 0;
}
