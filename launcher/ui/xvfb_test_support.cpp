/*
 * Brings up the X server and checks the fonts that the picture tests depend on; both report
 * trouble as a sentence to show and success as an empty string.
 */
#include "launcher/ui/xvfb_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace launcher_test {

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

std::string xvfb_display::start() {
  // Asked first, so a missing tool is named before a server is started.
  if (!have("xdpyinfo")) return "xdpyinfo is not installed; the real-window test needs it";
  return server_.start("1400x900x24");
}

std::string golden_fonts_missing() {
  for (const char* font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}) {
    if (!std::filesystem::exists(font)) return std::string(font) + " is missing; the golden pictures were drawn with it";
  }
  return "";
}

}  // namespace launcher_test
