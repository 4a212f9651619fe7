// Test support for the real-window tests: a private X server (Xvfb, drawn by Mesa's llvmpipe)
// for one test, ended with it; the comparison with the golden pictures is golden_test_support.h's.
#pragma once

#include <string>

#include "host/platform/xvfb_server.h"
#include "launcher/ui/golden_test_support.h"

namespace launcher_test {

// A private X server of the launcher's window size.
class xvfb_display {
 public:
  // "" when it is up, else why not (a tool missing, no server could start).
  std::string start();
  // ":N", the DISPLAY value of the server.
  const std::string& name() const { return server_.name(); }

 private:
  platform_test::xvfb_server server_;
};

// "" when the fonts the golden pictures were drawn with are installed, else which one is not.
std::string golden_fonts_missing();

}  // namespace launcher_test
