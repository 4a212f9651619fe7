// Fuzz target over launcher.ini's reader: any text parses, and what the launcher would write
// back reads as the same record (a setting kept once survives every later save and load).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/platform/secret_store.h"
#include "launcher/settings.h"

namespace {

// No desktop store while fuzzing: a protected value the input names reads as empty.
platform::secret_status silent(std::string*) { return platform::secret_status::unavailable; }
const platform::secret_backend NO_STORE = {
    [](const std::string&, const std::string&, std::string* why) { return silent(why); },
    [](const std::string&, std::string*, std::string* why) { return silent(why); },
    [](const std::string&, std::string* why) { return silent(why); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::secret_set_backend(&NO_STORE), true);
  (void)quiet;
  launcher::LauncherSettings first;
  launcher::parse_settings_text(std::string_view(reinterpret_cast<const char*>(data), size), first);
  const std::string written = launcher::settings_text(first);
  launcher::LauncherSettings second;
  launcher::parse_settings_text(written, second);
  if (launcher::settings_text(second) != written) std::abort();
  return 0;
}
