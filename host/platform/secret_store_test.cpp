#include "host/platform/secret_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// Where no session bus runs (a server, a test run), the real store says it is unavailable, with
// a reason, and says it at once: the launcher then keeps its secrets in its owner-only file.
TEST(SecretStore, WithoutASessionBusEveryCallIsUnavailable) {
#if defined(__SANITIZE_THREAD__)
  // GLib's worker threads synchronise in code built without the thread sanitizer, which then
  // reports races it cannot see ordered.
  GTEST_SKIP() << "GLib is not built with the thread sanitizer";
#endif
  const char* saved_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string bus = saved_bus ? saved_bus : "";
  const char* saved_display = std::getenv("DISPLAY");
  const std::string display = saved_display ? saved_display : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/skql-no-bus", 1);
  unsetenv("DISPLAY");  // no X11 autolaunch of a bus either
  platform::secret_set_backend(nullptr);

  const auto start = std::chrono::steady_clock::now();
  std::string why, value = "untouched";
  EXPECT_EQ(platform::secret_store("test@skql", "v", &why), platform::secret_status::unavailable);
  EXPECT_FALSE(why.empty());
  why.clear();
  EXPECT_EQ(platform::secret_lookup("test@skql", &value, &why), platform::secret_status::unavailable);
  EXPECT_EQ(value, "untouched");
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(platform::secret_remove("test@skql", &why), platform::secret_status::unavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  if (saved_bus) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (saved_display) setenv("DISPLAY", display.c_str(), 1);
}

// A name that is not UTF-8 (from a damaged file) is no item, and is never sent to the service.
TEST(SecretStore, ANameThatIsNotUtf8IsNoItem) {
  platform::secret_set_backend(nullptr);
  std::string value = "untouched", why;
  EXPECT_EQ(platform::secret_lookup(std::string("ra_key@\xFF\xFE", 9), &value, &why), platform::secret_status::absent);
  EXPECT_EQ(value, "untouched");
}

}  // namespace
