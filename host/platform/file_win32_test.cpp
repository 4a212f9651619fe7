// What the Win32 file backend adds to the shared behaviour: folder-confined lookups refuse the
// names Windows reads as something else than an entry of the folder, and paths longer than
// MAX_PATH work throughout.
#include "host/platform/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
