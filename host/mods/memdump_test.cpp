// Memory dumps: the file's place, name and exact size, and the dumps at listed frame steps.
#include "host/mods/memdump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/mods/mod_requests.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

class Memdump : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    cheats_reset();
    ASSERT_TRUE(platform::make_directories(dir_ / "root"));
  }
  void TearDown() override {
    unsetenv("SKQL_MEMDUMP_AT");
    cheats_reset();
  }
  void load() {
    testing::internal::CaptureStdout();
    cheats_load((dir_ / "root").c_str());
    testing::internal::GetCapturedStdout();
  }
  std::vector<std::string> dumps() const { return platform::list_directory(dir_ / "memdump"); }

  platform::scoped_temp_dir dir_;
};

TEST_F(Memdump, WritesTheGamesRamBesideTheRootFolder) {
  EXPECT_EQ(memdump_folder(), "work/root/../memdump");  // before the cheats keep a root
  load();
  EXPECT_EQ(memdump_folder(), dir_ / "root/../memdump");
  psp_store_u32(MEMDUMP_START, 0x11223344);
  psp_store_u32(0x09FFFFFC, 0xDEAD0001);
  psp_store_u32(MEMDUMP_START - 4, 0xDEAD0002);  // below the range: not in the file
  char path[MEMDUMP_PATH_BYTES] = {};
  testing::internal::CaptureStdout();
  EXPECT_EQ(memdump_save(path, sizeof path), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "mods: memory 08800000-0A000000 saved to " + std::string(path) + "\n");
  const std::string prefix = dir_ / "root/../memdump/dump-";
  ASSERT_EQ(std::string(path).rfind(prefix, 0), 0u) << path;
  EXPECT_EQ(std::string(path).size(), prefix.size() + 15 + 4);  // YYYYmmdd-HHMMSS.bin
  const auto bytes = platform::read_file(path);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 0x1800000u);  // 0x08800000 to 0x0A000000
  EXPECT_EQ((*bytes)[0], 0x44);
  EXPECT_EQ((*bytes)[0x17FFFFF], 0xDE);

  char small[8];
  testing::internal::CaptureStdout();
  EXPECT_EQ(memdump_save(small, sizeof small), 0);  // the same second: the file is replaced
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(small), std::string(path).substr(0, 7));
}

TEST_F(Memdump, AFolderThatCannotBeMadeFailsQuietly) {
  load();
  ASSERT_TRUE(platform::write_file_atomic(dir_ / "memdump", "x", 1));  // a file where the folder goes
  char path[MEMDUMP_PATH_BYTES] = "untouched";
  testing::internal::CaptureStdout();
  EXPECT_EQ(memdump_save(path, sizeof path), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_STREQ(path, "untouched");
}

TEST_F(Memdump, TheListNamesControllerReads) {
  struct Case {
    const char* setting;
    u32 counter;  // the frame counter before the step: its read is counter + 1
    int dumps;
  };
  const Case CASES[] = {
      {"1,600", 0, 1},     {"1,600", 599, 1},      {"1,600", 1, 0},
      {",5", 4, 1},        {",5", 0xFFFFFFFF, 0},  // the empty item is 0, never counter + 1
      {"2,2", 1, 2},       // listed twice: two dumps
      {"x,4abc", 3, 1},    {"4 ,4", 3, 2},         {"", 0, 0},
      {"99999999999999999999999", 0, 0},           {"4294967296", 0xFFFFFFFF, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.setting << " at " << c.counter);
    EXPECT_EQ(memdump_listed(c.setting, c.counter), c.dumps);
  }
}

TEST_F(Memdump, ListedFrameStepsSaveDumps) {
  setenv("SKQL_MEMDUMP_AT", "1,3", 1);  // the first controller read and the third
  load();
  testing::internal::CaptureStdout();
  for (int k = 0; k < 4; ++k) cheats_frame(0);
  const std::string printed = testing::internal::GetCapturedStdout();
  int saves = 0;
  for (std::size_t at = printed.find("saved to"); at != std::string::npos; at = printed.find("saved to", at + 1)) ++saves;
  EXPECT_EQ(saves, 2);
  EXPECT_FALSE(dumps().empty());
  setenv("SKQL_MEMDUMP_AT", "5", 1);  // read once: the next step is the 5th, yet nothing is saved
  testing::internal::CaptureStdout();
  cheats_frame(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace

namespace {

int g_result = 1;
std::string g_path;

TEST_F(Memdump, TheWindowsRequestSavesOnTheGuestSide) {
  load();
  g_result = 1;
  g_path.clear();
  ASSERT_TRUE(mods_request_memdump([](int result, const char* path) {
    g_result = result;
    g_path = path;
  }));
  testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_result, 0);
  EXPECT_EQ(g_path.rfind(dir_ / "root/../memdump/dump-", 0), 0u) << g_path;
  EXPECT_EQ(dumps().size(), 1u);
}

}  // namespace
