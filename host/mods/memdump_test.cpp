// Memory dumps: the file's place, name and exact size, and the dumps at listed frame steps.
#include "host/mods/memdump.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/mods/mod_requests.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"
#ifndef _WIN32
#include "host/platform/link_swap_test_support.h"
#include "host/platform/write_failure_test_support.h"
#endif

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
  EXPECT_EQ(memdump_save(small, sizeof small), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(small), std::string(path).substr(0, 7));
  char one[1] = {'x'};  // room for the terminator alone
  testing::internal::CaptureStdout();
  EXPECT_EQ(memdump_save(one, sizeof one), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(one[0], 0);
}

#ifndef _WIN32  // POSIX files (FIFOs, links, sparse files, file-size limits): Linux only
// Dumps never replace each other or anything else: within one second the next name is taken,
// and a FIFO or a link at a name is passed by (neither waited on nor written through).
TEST_F(Memdump, EachDumpIsANewFileOfItsOwn) {
  load();
  ASSERT_TRUE(platform::make_directories(dir_ / "memdump"));
  ASSERT_TRUE(platform::write_file_atomic(dir_ / "outside", "keep", 4));
  std::vector<std::string> paths;
  for (int i = 0; i < 2; ++i) {
    char path[MEMDUMP_PATH_BYTES] = {};
    testing::internal::CaptureStdout();
    ASSERT_EQ(memdump_save(path, sizeof path), 0);
    testing::internal::GetCapturedStdout();
    paths.push_back(path);
    // What stands at the next names: a FIFO and a link out.
    const std::string stem = std::string(path).substr(0, std::string(path).find(".bin"));
    if (i == 0) {
      ASSERT_EQ(mkfifo((stem + "-2.bin").c_str(), 0600), 0);
      ASSERT_EQ(symlink((dir_ / "outside").c_str(), (stem + "-3.bin").c_str()), 0);
    }
  }
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_EQ(platform::file_stat(paths[0])->size, MEMDUMP_SIZE);
  EXPECT_EQ(platform::file_stat(paths[1])->size, MEMDUMP_SIZE);
  const auto outside = platform::read_file(dir_ / "outside");
  ASSERT_TRUE(outside.has_value());
  EXPECT_EQ(outside->size(), 4u);
}
#endif  // POSIX files

#ifndef _WIN32  // POSIX files (FIFOs, links, sparse files, file-size limits): Linux only
TEST_F(Memdump, AFailureIsSaidAndNeverCalledSaved) {
  load();
  ASSERT_TRUE(platform::write_file_atomic(dir_ / "memdump", "x", 1));  // a file where the folder goes
  char path[MEMDUMP_PATH_BYTES] = "untouched";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(memdump_save(path, sizeof path), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(said.rfind("mods: cannot write a memory dump in " + memdump_folder() + ": cannot create it: ", 0), 0u)
      << said;
  EXPECT_STREQ(path, "untouched");

  // A disk that fills up (a write limit here): said as cut short, never as saved.
  ASSERT_TRUE(platform::remove_file(dir_ / "memdump"));
  ASSERT_TRUE(platform::make_directories(dir_ / "memdump"));
  std::string printed, warned;
  {
    platform::scoped_write_failure full(1 << 20);
    ASSERT_TRUE(full.active());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(memdump_save(path, sizeof path), -1);
    warned = testing::internal::GetCapturedStderr();
    printed = testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(printed.find("saved to"), std::string::npos) << printed;
  EXPECT_EQ(std::string(path).rfind(memdump_folder() + "/dump-", 0), 0u) << path;
  // The part written goes again: the line says so and the folder is left empty.
  EXPECT_EQ(warned, "mods: memory dump " + std::string(path) + " is cut short (File too large): removed\n");
  EXPECT_EQ(dumps(), std::vector<std::string>{});
  EXPECT_EQ(memdump_result_text(-1, path), "Memory dump failed");
}

// The notice names the folder the dump went to, as a person reads it: ".." taken out where it
// names the same folder, kept where a link on the way leads it elsewhere.
TEST_F(Memdump, TheNoticeNamesTheFolderTheDumpWentTo) {
  load();
  char path[MEMDUMP_PATH_BYTES] = {};
  testing::internal::CaptureStdout();
  ASSERT_EQ(memdump_save(path, sizeof path), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(memdump_result_text(0, path), "Memory dump saved (" + (dir_ / "memdump") + ")");
  EXPECT_EQ(memdump_result_text(0, ""), "Memory dump failed");
  EXPECT_EQ(memdump_result_text(0, nullptr), "Memory dump failed");

  // root is a link to a folder elsewhere: root/.. is that folder's parent, not dir_.
  platform::scoped_temp_dir elsewhere;
  ASSERT_TRUE(platform::make_directories(elsewhere / "real_root"));
  ASSERT_TRUE(platform::make_directories(elsewhere / "memdump"));
  ASSERT_EQ(symlink((elsewhere / "real_root").c_str(), (dir_ / "linked").c_str()), 0);
  const std::string through_link = dir_ / "linked/../memdump";
  EXPECT_EQ(memdump_folder_shown(through_link + "/dump-1.bin"), through_link);

  struct Case {
    const char* path;
    const char* shown;
  };
  const Case CASES[] = {
      {"dump-1.bin", "."},  // no folder in the path
      {"memdump/dump-1.bin", "memdump"},
      {"memdump\x1b[2J/dump-1.bin", "memdump\\x1B[2J"},  // printable, however it is spelt
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(memdump_folder_shown(c.path), c.shown);
  }
}
// The dumps' folder swapped between a folder beside the root and one elsewhere while dumps are
// saved: each lands beside the root or is refused with a line, never elsewhere.
TEST_F(Memdump, ALinkSwappedWhileDumpsAreSavedNeverLeadsElsewhere) {
  load();
  platform::scoped_temp_dir elsewhere;
  const std::string inside = dir_ / "memdump_inside";
  ASSERT_TRUE(platform::make_directories(inside));
  int dumps = 0, landed_elsewhere = 0, saved = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    platform::link_swapper swapper(dir_ / "memdump", inside, elsewhere.path(), 200000);
    for (; dumps < 6; ++dumps) {
      saved += memdump_save(nullptr, 0) == 0;
      landed_elsewhere += !platform::list_directory(elsewhere.path()).empty();
      for (const std::string& n : platform::list_directory(elsewhere.path())) platform::remove_file(elsewhere / n);
      for (const std::string& n : platform::list_directory(inside)) platform::remove_file(inside + "/" + n);
    }
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  std::printf("%d dumps (%d saved): %d landed elsewhere\n", dumps, saved, landed_elsewhere);
  EXPECT_GT(dumps, 1);
  EXPECT_EQ(landed_elsewhere, 0);
}
#endif  // POSIX files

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
