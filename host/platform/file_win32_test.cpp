// What the Win32 file backend adds to the shared behaviour: folder-confined lookups refuse the
// names Windows reads as something else than an entry of the folder, and paths longer than
// MAX_PATH work throughout.
#include "host/platform/file.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "host/platform/scoped_temp_dir.h"

namespace {

TEST(FileWin32, NamesThatLeaveTheFolderOrNameADeviceAreOutside) {
  const platform::scoped_temp_dir dir("skql_win32");
  ASSERT_FALSE(dir.path().empty());
  ASSERT_TRUE(platform::make_directories(dir / "root/Data"));
  ASSERT_TRUE(platform::write_file_atomic(dir / "root/Data/a.bin", "in", 2));
  ASSERT_TRUE(platform::write_file_atomic(dir / "secret", "out", 3));
  struct Case {
    std::vector<std::string> components;
    platform::tree_status status;
  };
  const Case CASES[] = {
      {{"data", "A.BIN"}, platform::tree_status::found},
      {{"Data", "..\\..\\secret"}, platform::tree_status::outside},
      {{"..\\secret"}, platform::tree_status::outside},
      {{"C:"}, platform::tree_status::outside},
      {{"Data", "a.bin:stream"}, platform::tree_status::outside},
      {{"CON"}, platform::tree_status::outside},
      {{"Data", "nul.txt"}, platform::tree_status::outside},
      {{"com1"}, platform::tree_status::outside},
      {{"LPT9.log"}, platform::tree_status::outside},
      {{"Data", "console.txt"}, platform::tree_status::found},
  };
  for (const Case& c : CASES) {
    std::string shown;
    for (const std::string& s : c.components) shown += "/" + s;
    SCOPED_TRACE(shown);
    EXPECT_EQ(platform::resolve_in_tree(dir / "root", c.components, true).status, c.status);
  }
}

TEST(FileWin32, PathsLongerThanMaxPathWork) {
  const platform::scoped_temp_dir dir("skql_win32");
  ASSERT_FALSE(dir.path().empty());
  std::string deep = dir.path();
  while (deep.size() < 400) deep += "/" + std::string(40, 'd');
  ASSERT_TRUE(platform::make_directories(deep));
  const std::string file = deep + "/" + std::string(60, 'f') + ".bin";
  ASSERT_TRUE(platform::write_file_replace(file, "long", 4, platform::file_access::owner_only));
  const auto bytes = platform::read_file(file);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "long");
  EXPECT_TRUE(platform::file_rename(file, file + ".2"));
  EXPECT_TRUE(platform::file_exists(file + ".2"));
  EXPECT_EQ(platform::list_directory(deep).size(), 1u);
  EXPECT_TRUE(platform::remove_file(file + ".2"));
}

// A held folder cannot be moved away while it is held, and nothing opened or made through it
// lies outside its root.
TEST(FileWin32, HeldFoldersStayWhereTheyWereChecked) {
  const platform::scoped_temp_dir dir("skql_win32");
  ASSERT_FALSE(dir.path().empty());
  ASSERT_TRUE(platform::write_file_atomic(dir / "secret", "out", 3));
  std::string why;
  EXPECT_FALSE(platform::folder_open_beneath(dir / "root", "Data/Sub", true, &why));  // no root
  ASSERT_TRUE(platform::make_directories(dir / "root"));
  const platform::held_folder_ptr sub(platform::folder_open_beneath(dir / "root", "Data/Sub", true, &why));
  ASSERT_TRUE(sub) << why;
  EXPECT_FALSE(platform::file_rename(dir / "root/Data/Sub", dir / "moved"));
  EXPECT_TRUE(platform::file_write_new_in(sub.get(), "n.tmp", "new", 3, true, &why)) << why;
  EXPECT_FALSE(platform::file_write_new_in(sub.get(), "n.tmp", "again", 5, false, &why));
  EXPECT_TRUE(platform::file_rename_in(sub.get(), "n.tmp", sub.get(), "a.bin", true, &why)) << why;
  EXPECT_EQ(platform::list_folder(sub.get()), std::vector<std::string>{"a.bin"});
  platform::open_refusal refusal;
  platform::file_handle* f = platform::file_open_in(sub.get(), "a.bin", "rb", false, &refusal);
  ASSERT_TRUE(f);
  char buf[8] = {};
  EXPECT_EQ(platform::file_read(f, buf, sizeof buf), 3u);
  EXPECT_EQ(std::string(buf), "new");
  platform::file_close(f);
  EXPECT_EQ(platform::file_open_in(sub.get(), "../../../secret", "r+b", false, &refusal), nullptr);
  EXPECT_EQ(platform::file_open_in(sub.get(), "../../../made", "wb", true, &refusal), nullptr);
  EXPECT_FALSE(platform::file_exists(dir / "made"));
  EXPECT_EQ(platform::file_open_in(sub.get(), "..", "rb", false, &refusal), nullptr);
  EXPECT_FALSE(platform::folder_open_in(sub.get(), "../../..", false, &why));
  EXPECT_TRUE(platform::remove_in(sub.get(), "a.bin", false, &why)) << why;
  EXPECT_EQ(platform::read_file(dir / "secret"), std::vector<std::uint8_t>({'o', 'u', 't'}));
}

// The further work of held folders here: a new folder, a second name, no swap in one step (a
// save then moves the old set aside first), a claim that a second claimer is refused while it
// is held, reads and replacements by name below a root, and printed paths.
TEST(FileWin32, HeldFoldersMakeLinkClaimReadAndReplace) {
  const platform::scoped_temp_dir dir("skql_win32");
  ASSERT_FALSE(dir.path().empty());
  ASSERT_TRUE(platform::make_directories(dir / "root/Data"));
  ASSERT_TRUE(platform::write_file_atomic(dir / "root/Data/a.bin", "in", 2));
  std::string why;
  const platform::held_folder_ptr data(platform::folder_open_beneath(dir / "root", "Data", false, &why));
  ASSERT_TRUE(data) << why;
  platform::held_folder_ptr made(platform::folder_make_in(data.get(), "Made", &why));
  ASSERT_TRUE(made) << why;
  EXPECT_FALSE(platform::folder_make_in(data.get(), "Made", &why));
  EXPECT_FALSE(platform::folder_make_in(data.get(), "../Up", &why));
  EXPECT_TRUE(platform::file_link_in(data.get(), "a.bin", made.get(), "second", &why)) << why;
  EXPECT_EQ(platform::read_file(dir / "root/Data/Made/second"), std::vector<std::uint8_t>({'i', 'n'}));
  EXPECT_EQ(platform::exchange_in(data.get(), "Made", "a.bin", &why), platform::exchange_result::unsupported);
  bool busy = true;
  platform::folder_claim_ptr first(platform::folder_lock(data.get(), 0, &busy, &why));
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(platform::folder_lock(data.get(), 20, &busy, &why));
  EXPECT_TRUE(busy);
  first.reset();
  EXPECT_TRUE(platform::folder_claim_ptr(platform::folder_lock(data.get(), 0, &busy, &why))) << why;
  bool taken = true;
  platform::file_handle* f = platform::file_create_new_in(made.get(), "new.bin", &taken, &why);
  ASSERT_TRUE(f) << why;
  EXPECT_EQ(platform::file_write(f, "abc", 3), 3u);
  EXPECT_TRUE(platform::file_close(f));
  EXPECT_FALSE(platform::file_create_new_in(made.get(), "new.bin", &taken, &why));
  EXPECT_TRUE(taken);
  made.reset();
  EXPECT_TRUE(platform::write_file_beneath(dir / "root", "Data/cfg.txt", "cfg", 3, false, &why)) << why;
  EXPECT_TRUE(platform::write_file_beneath(dir / "root", "Data/cfg.txt", "cfg2", 4, false, &why)) << why;
  EXPECT_EQ(platform::read_file_beneath(dir / "root", "Data/cfg.txt", 4, &why),
            std::vector<std::uint8_t>({'c', 'f', 'g', '2'}));
  EXPECT_FALSE(platform::read_file_beneath(dir / "root", "Data/cfg.txt", 3, &why));
  EXPECT_EQ(why, "it is larger than 3 bytes");
  EXPECT_FALSE(platform::read_file_beneath(dir / "root", "../secret", 100, &why));
  EXPECT_FALSE(platform::write_file_beneath(dir / "root", "../made.txt", "x", 1, false, &why));
  EXPECT_FALSE(platform::file_exists(dir / "made.txt"));
  EXPECT_EQ(platform::printable_path("C:\\a\nb"), "C:\\a\\x0Ab");
  // A letter of another script kept, a direction override and a byte of no character escaped.
  EXPECT_EQ(platform::printable_path("C:\\\xe3\x82\xbb\xe2\x80\xae\x9b"), "C:\\\xe3\x82\xbb\\xE2\\x80\\xAE\\x9B");
}

// A replacement waits a moment for a reader that holds the file open (Windows replaces no open
// file): one that lets go soon is waited for, one that holds on past about a second leaves the
// old file and says so.
TEST(FileWin32, AReplacementWaitsForAReaderToLetGo) {
  const platform::scoped_temp_dir dir("skql_win32");
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "settings.ini";
  struct Case {
    DWORD held_ms;
    bool replaced;
  };
  for (const Case c : {Case{50, true}, Case{4000, false}}) {
    SCOPED_TRACE(c.held_ms);
    ASSERT_TRUE(platform::write_file_atomic(path, "old", 3));
    std::uint64_t size = 0;
    std::string why;
    platform::file_handle* reader = platform::file_open_regular(path, &size, &why);
    ASSERT_TRUE(reader) << why;
    std::thread let_go([&] {
      Sleep(c.held_ms);
      platform::file_close(reader);
    });
    const bool replaced = platform::write_file_replace(path, "new", 3, platform::replace_options{}, &why);
    let_go.join();
    EXPECT_EQ(replaced, c.replaced) << why;
    if (!c.replaced) {
      EXPECT_EQ(why.rfind("it cannot be replaced", 0), 0u) << why;
    }
    const auto bytes = platform::read_file(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.replaced ? "new" : "old");
  }
}

}  // namespace
