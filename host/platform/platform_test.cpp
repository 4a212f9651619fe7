#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "host/platform/file.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

std::string temp_dir() {
  char tmpl[] = "/tmp/skql_platform_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "";
}

TEST(PlatformThread, RunsBodyWithRequestedStack) {
  std::atomic<std::size_t> seen{0};
  platform::thread t;
  ASSERT_TRUE(t.start([&] { seen = platform::current_thread_stack_size(); }, 16u << 20));
  t.join();
  EXPECT_GE(seen.load(), 16u << 20);
}

TEST(PlatformFile, AtomicWriteThenReadRoundTrips) {
  const std::string dir = temp_dir();
  ASSERT_FALSE(dir.empty());
  const std::string nested = dir + "/a/b/c";
  ASSERT_TRUE(platform::make_directories(nested));
  const std::string path = nested + "/f.bin";
  const char data[] = {'x', '\0', 'y'};
  ASSERT_TRUE(platform::write_file_atomic(path, data, sizeof data));
  auto back = platform::read_file(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), 3u);
  EXPECT_EQ((*back)[2], 'y');
  EXPECT_FALSE(platform::file_exists(path + ".tmp"));
  EXPECT_EQ(platform::list_directory(nested), std::vector<std::string>{"f.bin"});
  EXPECT_FALSE(platform::read_file(nested + "/missing").has_value());
  EXPECT_FALSE(platform::write_file_atomic(dir + "/no/such/dir/f", data, 1));
}

TEST(PlatformTime, MonotonicAdvancesAcrossSleep) {
  const auto t0 = platform::monotonic_us();
  platform::sleep_us(2000);
  EXPECT_GE(platform::monotonic_us() - t0, 2000u);
}

}  // namespace
