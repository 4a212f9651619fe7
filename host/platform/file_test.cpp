#include "host/platform/file.h"

#include "host/platform/file_internal.h"
#include "host/platform/process.h"

#include "host/platform/write_failure_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Descriptors this process has open (a refused open or a finished read must leave none).
std::ptrdiff_t open_descriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
}

class FileTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/skql_file_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    base_ = tmpl;
    root_ = base_ + "/root";
    ASSERT_TRUE(platform::make_directories(root_ + "/Data/Sub"));
    ASSERT_TRUE(platform::make_directories(base_ + "/out"));
    for (const char* f : {"/Data/a.BIN", "/Data/A.bin", "/Data/Sub/x.txt"}) put(root_ + f, "in");
    put(base_ + "/out/secret", "out");
    ASSERT_EQ(symlink((base_ + "/out").c_str(), (root_ + "/to_out").c_str()), 0);
    ASSERT_EQ(symlink((root_ + "/Data").c_str(), (root_ + "/to_data").c_str()), 0);
    ASSERT_EQ(symlink((base_ + "/out/none").c_str(), (root_ + "/dangling").c_str()), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + base_ + "'").c_str()); }
  static void put(const std::string& path, const std::string& s) {
    ASSERT_TRUE(platform::write_file_atomic(path, s.data(), s.size()));
  }
  std::string base_, root_;
};

TEST_F(FileTreeTest, ResolvesNamesAndStaysInsideTheRoot) {
  using platform::tree_status;
  struct Case {
    std::vector<std::string> components;
    bool allow_missing_leaf;
    tree_status status;
    const char* path;  // expected below root, when found
  };
  const Case CASES[] = {
      {{}, false, tree_status::found, ""},
      {{"Data", "a.BIN"}, false, tree_status::found, "/Data/a.BIN"},
      {{"DATA", "A.bin"}, false, tree_status::found, "/Data/A.bin"},  // exact leaf wins
      {{"data", "a.bin"}, false, tree_status::found, "/Data/A.bin"},  // else the smallest name
      {{"data", "SUB", "X.TXT"}, false, tree_status::found, "/Data/Sub/x.txt"},
      {{"to_data", "sub"}, false, tree_status::found, "/to_data/Sub"},
      {{"Data", "new.bin"}, true, tree_status::found, "/Data/new.bin"},
      {{"Data", "new.bin"}, false, tree_status::missing, nullptr},
      {{"nodir", "new.bin"}, true, tree_status::missing, nullptr},
      {{"Data", "a.BIN", "below_a_file"}, true, tree_status::missing, nullptr},
      {{".."}, false, tree_status::outside, nullptr},
      {{"Data", "..", ".."}, false, tree_status::outside, nullptr},
      {{"."}, false, tree_status::outside, nullptr},
      {{""}, false, tree_status::outside, nullptr},
      {{"a/b"}, false, tree_status::outside, nullptr},
      {{"to_out"}, false, tree_status::outside, nullptr},
      {{"TO_OUT", "secret"}, false, tree_status::outside, nullptr},
      {{"to_out", "new"}, true, tree_status::outside, nullptr},
      {{"dangling"}, true, tree_status::outside, nullptr},
      {{"dangling"}, false, tree_status::missing, nullptr},
  };
  for (const Case& c : CASES) {
    std::string shown;
    for (const std::string& s : c.components) shown += "/" + s;
    SCOPED_TRACE(shown + (c.allow_missing_leaf ? " (may create)" : ""));
    const platform::tree_path t = platform::resolve_in_tree(root_, c.components, c.allow_missing_leaf);
    EXPECT_EQ(t.status, c.status);
    if (c.path) {
      EXPECT_EQ(t.path, root_ + c.path);
    }
  }
  EXPECT_EQ(platform::resolve_in_tree(base_ + "/missing_root", {}, false).status, tree_status::missing);
}

// Only regular files open, at once, with their size; every refusal says why and keeps no
// descriptor open.
TEST_F(FileTreeTest, OpensOnlyRegularFilesWithoutWaiting) {
  ASSERT_EQ(mkfifo((base_ + "/fifo").c_str(), 0600), 0);
  const auto open_before = open_descriptors();
  struct Case {
    std::string path;
    const char* why;
  };
  const Case CASES[] = {
      {base_ + "/missing", "No such file or directory"},
      {root_ + "/Data", "it is a directory"},
      {base_ + "/fifo", "it is not a regular file"},
      {"/dev/null", "it is not a regular file"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    std::uint64_t size = 99;
    std::string why;
    EXPECT_EQ(platform::file_open_regular(c.path, &size, &why), nullptr);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(size, 99u);
  }
  EXPECT_EQ(open_descriptors(), open_before);  // no descriptor was left open

  std::uint64_t size = 0;
  std::string why;
  platform::file_handle* f = platform::file_open_regular(base_ + "/out/secret", &size, &why);
  ASSERT_NE(f, nullptr) << why;
  EXPECT_EQ(size, 3u);
  char buf[4] = {};
  EXPECT_EQ(platform::file_read(f, buf, 4), 3u);  // a blocking read to the end, not EAGAIN
  EXPECT_EQ(std::string(buf, 3), "out");
  platform::file_close(f);
}

// Whole-file reads take regular files only, within the caller's limit, and say why not.
TEST_F(FileTreeTest, ReadsWholeRegularFilesWithinTheLimit) {
  ASSERT_EQ(mkfifo((base_ + "/pipe").c_str(), 0600), 0);
  const auto open_before = open_descriptors();
  ASSERT_TRUE(platform::write_file_atomic(base_ + "/empty", "", 0));
  struct Case {
    std::string path;
    std::uint64_t limit;
    const char* why;  // null: read
    std::size_t size;
  };
  const Case CASES[] = {
      {base_ + "/pipe", 100, "it is not a regular file", 0},
      {"/dev/zero", 100, "it is not a regular file", 0},
      {root_ + "/Data", 100, "it is a directory", 0},
      {base_ + "/missing", 100, "No such file or directory", 0},
      {base_ + "/out/secret", 2, "it is larger than 2 bytes", 0},
      {base_ + "/out/secret", 3, nullptr, 3},
      {base_ + "/empty", 0, nullptr, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
    std::string why;
    const auto got = platform::read_file_limited(c.path, c.limit, &why);
    if (c.why) {
      EXPECT_FALSE(got);
      EXPECT_EQ(why, c.why);
      // Without a limit only the size is no reason.
      if (c.limit != 2) {
        EXPECT_FALSE(platform::read_file(c.path));
      }
    } else {
      ASSERT_TRUE(got) << why;
      EXPECT_EQ(got->size(), c.size);
    }
  }
  const auto whole = platform::read_file(base_ + "/out/secret");
  ASSERT_TRUE(whole);
  EXPECT_EQ(std::string(whole->begin(), whole->end()), "out");
  EXPECT_EQ(open_descriptors(), open_before);  // no refusal, nor a read, keeps the file open
}

TEST_F(FileTreeTest, HandlesReadWriteSeekAndRefuseDirectories) {
  EXPECT_EQ(platform::file_open(root_ + "/Data", "rb"), nullptr);
  EXPECT_EQ(platform::file_open(root_ + "/Data", "r+b"), nullptr);
  platform::file_handle* f = platform::file_open(root_ + "/rw.bin", "w+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(platform::file_write(f, "abcdef", 6), 6u);
  EXPECT_EQ(platform::file_seek(f, 2, 0), 2);
  char buf[8] = {};
  EXPECT_EQ(platform::file_read(f, buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "cd");
  // Straight from reading to writing: the bytes land at the current position.
  EXPECT_EQ(platform::file_write(f, "XY", 2), 2u);
  EXPECT_EQ(platform::file_seek(f, 0, 2), 6);
  EXPECT_EQ(platform::file_seek(f, -7, 1), -1);
  EXPECT_EQ(platform::file_seek(f, -1, 1), 5);
  EXPECT_TRUE(platform::file_read_at(f, 0, buf, 6));
  EXPECT_EQ(std::string(buf, 6), "abcdXY");
  EXPECT_FALSE(platform::file_read_at(f, 4, buf, 3));
  platform::file_close(f);

  const auto st = platform::file_stat(root_ + "/rw.bin");
  ASSERT_TRUE(st.has_value());
  EXPECT_FALSE(st->is_directory);
  EXPECT_EQ(st->size, 6u);
  EXPECT_GE(st->modified.year, 120);  // 2020 or later
  EXPECT_TRUE(platform::file_stat(root_ + "/Data")->is_directory);
  EXPECT_FALSE(platform::file_stat(root_ + "/none").has_value());

  // The change stamp tells a rewrite of the same size apart, and a replacement by rename.
  const auto before = platform::file_change_stamp(root_ + "/rw.bin");
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(before->size, 6u);
  EXPECT_EQ(platform::file_change_stamp(root_ + "/rw.bin"), before);
  EXPECT_TRUE(platform::write_file_atomic(root_ + "/rw.bin", "abcdXY", 6));
  const auto replaced = platform::file_change_stamp(root_ + "/rw.bin");
  ASSERT_TRUE(replaced.has_value());
  EXPECT_NE(replaced->file_number, before->file_number);
  EXPECT_NE(replaced, before);
  EXPECT_FALSE(platform::file_change_stamp(root_ + "/none").has_value());

  EXPECT_TRUE(platform::file_rename(root_ + "/rw.bin", root_ + "/Data/moved.bin"));
  EXPECT_FALSE(platform::file_exists(root_ + "/rw.bin"));
  EXPECT_FALSE(platform::file_rename(root_ + "/rw.bin", root_ + "/x"));
}

TEST_F(FileTreeTest, DirectorySearchYieldsEveryEntry) {
  EXPECT_EQ(platform::dir_open(root_ + "/Data/a.BIN"), nullptr);
  platform::dir_search* d = platform::dir_open(root_ + "/Data");
  ASSERT_NE(d, nullptr);
  std::vector<std::string> names;
  std::string n;
  while (platform::dir_next(d, &n)) names.push_back(n);
  EXPECT_FALSE(platform::dir_next(d, &n));
  platform::dir_close(d);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.bin", "Sub", "a.BIN"}));
}

}  // namespace

namespace {

TEST_F(FileTreeTest, ReplacingWritersOfOnePathNeverMix) {
  const std::string path = base_ + "/out/shared.txt";
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) texts.push_back(std::string(200000 + i, static_cast<char>('a' + i)));
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) {
        const auto access = i % 2 ? platform::file_access::owner_only : platform::file_access::everyone;
        EXPECT_TRUE(platform::write_file_replace(path, texts[i].data(), texts[i].size(), access));
      }
    });
  }
  for (std::thread& t : writers) t.join();
  const auto got = platform::read_file(path);
  ASSERT_TRUE(got);
  const std::string text(got->begin(), got->end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << "a mixed or cut file";
  // Only the file itself and what the fixture put there: no temporary file stays behind.
  EXPECT_EQ(platform::list_directory(base_ + "/out"), (std::vector<std::string>{"secret", "shared.txt"}));
  EXPECT_FALSE(platform::write_file_replace(base_ + "/missing/x", "x", 1, platform::file_access::everyone));
}

}  // namespace

namespace {

TEST_F(FileTreeTest, HiddenDurableReplaceLeavesOnlyTheFile) {
  const std::string path = base_ + "/out/save.bin";
  platform::replace_options options;
  options.hidden_temp = true;
  for (bool sync : {false, true}) {
    SCOPED_TRACE(sync ? "with sync" : "without sync");
    options.sync = sync;
    const std::string text(70000, sync ? 's' : 'n');
    ASSERT_TRUE(platform::write_file_replace(path, text.data(), text.size(), options));
    const auto got = platform::read_file(path);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(got->begin(), got->end()), text);
    EXPECT_EQ(platform::list_directory(base_ + "/out"), (std::vector<std::string>{"save.bin", "secret"}));
  }
  // A folder in the way: the rename fails, the folder and nothing else stays.
  ASSERT_TRUE(platform::make_directories(base_ + "/out/dir/inner"));
  EXPECT_FALSE(platform::write_file_replace(base_ + "/out/dir", "x", 1, options));
  EXPECT_EQ(platform::list_directory(base_ + "/out"), (std::vector<std::string>{"dir", "save.bin", "secret"}));
}

TEST(HiddenReplaceTemp, RecognisesOnlyTheWritersNames) {
  struct Case {
    const char* name;
    bool temp;
  };
  const Case CASES[] = {
      {".DATA.BIN.1234.0.tmp", true}, {".P.1.22.tmp", true},   {"DATA.BIN.1234.0.tmp", false},
      {".DATA.BIN.tmp", false},       {".DATA.1234.tmp", false}, {"..1.2.tmp", false},
      {".x.1.2.tmpx", false},         {".x.1a.2.tmp", false},    {".x.1..tmp", false},
      {".tmp", false},                {"", false},               {".x.1.2.TMP", false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::is_hidden_replace_temp(c.name), c.temp);
  }
}

TEST_F(FileTreeTest, RemovesFilesAndEmptyFoldersOnly) {
  EXPECT_FALSE(platform::remove_file(root_ + "/Data/Sub"));  // a folder is not a file
  EXPECT_FALSE(platform::remove_directory(root_ + "/Data/Sub"));  // not empty
  EXPECT_TRUE(platform::remove_file(root_ + "/to_out"));  // the link, not what it names
  EXPECT_TRUE(platform::file_exists(base_ + "/out/secret"));
  EXPECT_TRUE(platform::remove_file(root_ + "/Data/Sub/x.txt"));
  EXPECT_FALSE(platform::remove_file(root_ + "/Data/Sub/x.txt"));
  EXPECT_TRUE(platform::remove_directory(root_ + "/Data/Sub"));
  EXPECT_FALSE(platform::is_directory(root_ + "/Data/Sub"));
  EXPECT_FALSE(platform::remove_directory(root_ + "/Data/a.BIN"));
  EXPECT_TRUE(platform::file_exists(root_ + "/Data/a.BIN"));
}

}  // namespace

namespace {

std::string text_of(const std::string& path) {
  const auto bytes = platform::read_file(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
}

// What once stood where a writer puts its file or its temporary: none of it is opened, waited
// on or written through, and a link's target keeps its bytes.
TEST_F(FileTreeTest, ReplacingWritersNeverOpenWhatStandsInTheirWay) {
  const std::string path = root_ + "/frame.ppm";
  ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0600), 0);  // the name a fixed temporary once had
  std::string why;
  EXPECT_TRUE(platform::write_file_atomic(path, "new", 3, &why)) << why;
  EXPECT_EQ(text_of(path), "new");
  ASSERT_EQ(unlink((path + ".tmp").c_str()), 0);
  ASSERT_EQ(symlink((base_ + "/out/secret").c_str(), (path + ".tmp").c_str()), 0);
  EXPECT_TRUE(platform::write_file_atomic(path, "newer", 5, &why)) << why;
  EXPECT_EQ(text_of(path), "newer");
  EXPECT_EQ(text_of(base_ + "/out/secret"), "out");

  // A link at the path itself is replaced by the new file; its target stays as it was.
  const std::string linked = root_ + "/net.cfg";
  ASSERT_EQ(symlink((base_ + "/out/secret").c_str(), linked.c_str()), 0);
  EXPECT_TRUE(platform::write_file_atomic(linked, "mine", 4, &why)) << why;
  EXPECT_EQ(text_of(linked), "mine");
  EXPECT_EQ(text_of(base_ + "/out/secret"), "out");
  EXPECT_TRUE(platform::is_regular_file(linked));
}

TEST_F(FileTreeTest, AFailedWriteKeepsTheOldFileAndSaysWhat) {
  const std::string path = base_ + "/out/secret";
  const std::string big(4096, 'x');
  std::string why;
  {
    platform::scoped_write_failure full(1024);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(platform::write_file_atomic(path, big.data(), big.size(), &why));
  }
  EXPECT_EQ(why, std::string("a write failed: ") + std::strerror(EFBIG));  // the system's own reason
  EXPECT_EQ(text_of(path), "out");
  EXPECT_EQ(platform::list_directory(base_ + "/out"), (std::vector<std::string>{"secret"}));  // no temporary left

  why.clear();
  EXPECT_FALSE(platform::write_file_atomic(base_ + "/missing/x", "x", 1, &why));
  EXPECT_EQ(why.rfind("cannot create a file beside it: ", 0), 0u) << why;
  ASSERT_TRUE(platform::make_directories(base_ + "/out/dir"));
  EXPECT_FALSE(platform::write_file_atomic(base_ + "/out/dir", "x", 1, &why));
  EXPECT_EQ(why.rfind("it cannot be replaced: ", 0), 0u) << why;
}

TEST_F(FileTreeTest, FreshOutputFilesReplaceWhatWasThere) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path, const std::string& outside);
  };
  const Case CASES[] = {
      {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link out", [](const std::string& p, const std::string& o) { ASSERT_EQ(symlink(o.c_str(), p.c_str()), 0); }},
      {"an old log", [](const std::string& p, const std::string&) { FileTreeTest::put(p, "old run"); }},
      {"nothing", [](const std::string&, const std::string&) {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const std::string path = root_ + "/run.log";
    c.make(path, base_ + "/out/secret");
    std::string why;
    platform::file_handle* f = platform::file_create_fresh(path, &why);
    ASSERT_NE(f, nullptr) << why;
    EXPECT_EQ(platform::file_write(f, "log", 3), 3u);
    EXPECT_TRUE(platform::file_close(f));
    EXPECT_EQ(text_of(path), "log");
    EXPECT_EQ(text_of(base_ + "/out/secret"), "out");
    ASSERT_TRUE(platform::remove_file(path));
  }
  ASSERT_TRUE(platform::make_directories(root_ + "/dir.log"));
  std::string why;
  EXPECT_EQ(platform::file_create_fresh(root_ + "/dir.log", &why), nullptr);
  EXPECT_EQ(why.rfind("it cannot be replaced: ", 0), 0u) << why;
  EXPECT_EQ(platform::list_directory(root_), (std::vector<std::string>{"Data", "dangling", "dir.log", "to_data", "to_out"}));
}

TEST_F(FileTreeTest, UniqueFilesTakeTheNextFreeName) {
  const std::string stem = root_ + "/dump-20240102-030405";
  ASSERT_EQ(symlink((base_ + "/out/secret").c_str(), (stem + "-2.bin").c_str()), 0);  // a link is never a free name
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    std::string path, why;
    platform::file_handle* f = platform::file_create_unique(stem, ".bin", &path, &why);
    ASSERT_NE(f, nullptr) << why;
    EXPECT_EQ(platform::file_write(f, "d", 1), 1u);
    EXPECT_TRUE(platform::file_close(f));
    names.push_back(path.substr(root_.size()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"/dump-20240102-030405.bin", "/dump-20240102-030405-3.bin",
                                             "/dump-20240102-030405-4.bin"}));
  EXPECT_EQ(text_of(base_ + "/out/secret"), "out");
  std::string path, why;
  EXPECT_EQ(platform::file_create_unique(base_ + "/missing/d", ".bin", &path, &why), nullptr);
  EXPECT_EQ(why.rfind("cannot create it: ", 0), 0u) << why;
}

TEST_F(FileTreeTest, FolderLookupsUseExactNamesAndStayInside) {
  using platform::tree_status;
  struct Case {
    const char* relative;
    tree_status status;
  };
  const Case CASES[] = {
      {"Data/a.BIN", tree_status::found},    {"data/a.bin", tree_status::missing},  // no case folding
      {"Data/new.cfg", tree_status::found},  {"to_data/Sub/x.txt", tree_status::found},
      {"to_out/secret", tree_status::outside}, {"to_out", tree_status::outside},
      {"dangling", tree_status::outside},    {"../out/secret", tree_status::outside},
      {"Data//a.BIN", tree_status::outside}, {"nodir/new.cfg", tree_status::missing},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.relative);
    const platform::tree_path t = platform::resolve_in_folder(root_, c.relative);
    EXPECT_EQ(t.status, c.status);
    if (c.status == tree_status::found) {
      EXPECT_EQ(t.path, root_ + "/" + c.relative);
    }
  }
  EXPECT_TRUE(platform::is_regular_file(root_ + "/to_data/a.BIN"));
  EXPECT_FALSE(platform::is_regular_file(root_ + "/Data"));
  EXPECT_FALSE(platform::is_regular_file("/dev/null"));
}

// What keeps a path below a root from being reached is named by its first entry in the way:
// a link loop or a link that leads nowhere anywhere on the way, a file (or a link to one) where
// a folder must be; the last name may be a file. Nothing is named for a path that is only
// missing, or that leads out through a link that leads somewhere.
TEST_F(FileTreeTest, TreeObstaclesNameTheFirstEntryInTheWay) {
  ASSERT_EQ(symlink((root_ + "/loop_b").c_str(), (root_ + "/loop_a").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/loop_a").c_str(), (root_ + "/loop_b").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/Data/a.BIN").c_str(), (root_ + "/to_file").c_str()), 0);
  struct Case {
    std::string path;  // below root_ ("" for root_ itself)
    std::string said;  // after root_ + "/", "" for none
  };
  const Case CASES[] = {
      {"/dangling", "dangling is a link that leads nowhere"},
      {"/dangling/below/x", "dangling is a link that leads nowhere"},
      {"/loop_a", "loop_a is a link loop"},
      {"/to_data/Sub/x.txt/y", "to_data/Sub/x.txt is a file, not a folder"},
      {"/Data/a.BIN/x", "Data/a.BIN is a file, not a folder"},
      {"/to_file/x", "to_file is a link to a file, not a folder"},
      {"/Data/a.BIN", ""},  // the last name: a file
      {"/to_file", ""},
      {"/Data/missing/x", ""},
      {"/to_out/secret", ""},
      {"/to_data/Sub", ""},
      {"", ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform::tree_obstacle(root_, root_ + c.path), c.said.empty() ? "" : root_ + "/" + c.said);
  }
  // The root itself and what lies above it are looked at first.
  EXPECT_EQ(platform::tree_obstacle(root_ + "/loop_a", root_ + "/loop_a/x"), root_ + "/loop_a is a link loop");
  EXPECT_EQ(platform::tree_obstacle(root_ + "/Data/a.BIN/r", root_ + "/Data/a.BIN/r/x"),
            root_ + "/Data/a.BIN is a file, not a folder");
  EXPECT_EQ(platform::tree_obstacle(base_ + "/none", base_ + "/none/x"), "");
}

// ---- Held folders -------------------------------------------------------------------------------

std::string read_all(platform::file_handle* f) {
  std::string out;
  char buf[256];
  for (std::size_t n; (n = platform::file_read(f, buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

// Every name below a held folder is taken beneath the root, by openat2 and by the walk of one
// name at a time alike: links that stay inside lead where they point, every way out is refused,
// and a file is made only inside.
TEST_F(FileTreeTest, HeldFoldersFollowOnlyLinksThatStayInside) {
  using platform::open_refusal;
  ASSERT_EQ(symlink("Data", (root_ + "/rel_data").c_str()), 0);
  ASSERT_EQ(symlink("../a.BIN", (root_ + "/Data/Sub/up").c_str()), 0);
  ASSERT_EQ(symlink("../../out/secret", (root_ + "/Data/up_out").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/Data/Sub/x.txt").c_str(), (root_ + "/Data/abs_file").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/../out/secret").c_str(), (root_ + "/Data/abs_dotdot").c_str()), 0);
  ASSERT_EQ(symlink("loop", (root_ + "/loop").c_str()), 0);
  ASSERT_EQ(mkfifo((root_ + "/fifo").c_str(), 0600), 0);
  put(root_ + "/Data/Sub/y.txt", "why");
  struct Case {
    const char* relative;
    open_refusal refusal;
    const char* bytes;  // when opened
  };
  const Case CASES[] = {
      {"Data/a.BIN", open_refusal::none, "in"},
      {"Data/Sub/../Sub/y.txt", open_refusal::none, "why"},
      {"to_data/Sub/y.txt", open_refusal::none, "why"},  // an absolute link to inside
      {"rel_data/Sub/y.txt", open_refusal::none, "why"},
      {"Data/Sub/up", open_refusal::none, "in"},
      {"Data/abs_file", open_refusal::none, "in"},
      {"Data", open_refusal::folder, nullptr},
      {"fifo", open_refusal::not_regular, nullptr},
      {"to_out/secret", open_refusal::failed, nullptr},
      {"Data/up_out", open_refusal::failed, nullptr},
      {"Data/abs_dotdot", open_refusal::failed, nullptr},
      {"Data/../../out/secret", open_refusal::failed, nullptr},
      {"..", open_refusal::failed, nullptr},
      {"loop", open_refusal::failed, nullptr},
      {"dangling", open_refusal::failed, nullptr},
      {"Data/missing", open_refusal::failed, nullptr},
  };
  for (const bool openat2 : {true, false}) {
    platform::use_openat2(openat2);
    SCOPED_TRACE(openat2 ? "openat2" : "one name at a time");
    const platform::held_folder_ptr root(platform::folder_open_beneath(root_, "", false, nullptr));
    ASSERT_TRUE(root);
    const auto before = open_descriptors();
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.relative);
      open_refusal refusal = open_refusal::none;
      std::uint64_t size = 0;
      platform::file_handle* f = platform::file_open_in(root.get(), c.relative, "rb", false, &refusal, &size);
      EXPECT_EQ(refusal, c.refusal);
      ASSERT_EQ(f != nullptr, c.bytes != nullptr);
      const auto st = platform::file_stat_in(root.get(), c.relative);
      EXPECT_EQ(st.has_value(), c.refusal != open_refusal::failed);
      if (!f) continue;
      EXPECT_EQ(read_all(f), c.bytes);
      EXPECT_EQ(size, std::strlen(c.bytes));
      EXPECT_EQ(st->size, size);
      platform::file_close(f);
    }
    // Made inside, through a link that stays inside too; never through one that leads out.
    for (const char* made : {"Data/new.bin", "rel_data/Sub/new.bin"}) {
      open_refusal refusal;
      platform::file_handle* f = platform::file_open_in(root.get(), made, "wb", true, &refusal);
      ASSERT_TRUE(f) << made;
      platform::file_close(f);
    }
    EXPECT_TRUE(platform::is_regular_file(root_ + "/Data/new.bin"));
    EXPECT_TRUE(platform::is_regular_file(root_ + "/Data/Sub/new.bin"));
    struct stat st;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(::stat((root_ + "/Data/new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // as any file the guest makes
    for (const char* refused : {"to_out/new.bin", "dangling", "Data/up_out"}) {
      open_refusal refusal;
      EXPECT_EQ(platform::file_open_in(root.get(), refused, "wb", true, &refusal), nullptr) << refused;
      EXPECT_EQ(refusal, open_refusal::failed);
    }
    EXPECT_EQ(platform::list_directory(base_ + "/out"), std::vector<std::string>{"secret"});
    EXPECT_EQ(platform::read_file(base_ + "/out/secret"), std::vector<std::uint8_t>({'o', 'u', 't'}));
    EXPECT_EQ(open_descriptors(), before);
    std::string why;
    EXPECT_EQ(platform::folder_open_beneath(root_, "to_out", false, &why), nullptr);
    EXPECT_EQ(why, "it leads out of the folder");
    EXPECT_EQ(platform::folder_open_beneath(root_, "to_out/made", true, &why), nullptr);
    EXPECT_FALSE(platform::file_exists(base_ + "/out/made"));
    EXPECT_EQ(platform::folder_open_in(root.get(), "Data/Sub/../../..", false, &why), nullptr);
    std::filesystem::remove(root_ + "/Data/new.bin");
    std::filesystem::remove(root_ + "/Data/Sub/new.bin");
  }
  platform::use_openat2(true);
}

// What is done through a held folder happens in the folder that was opened, even once its name
// leads elsewhere: made, renamed, listed and removed there, never through the new link.
TEST_F(FileTreeTest, HeldFoldersWorkInTheFolderThatWasOpened) {
  const auto descriptors = open_descriptors();
  std::string why;
  const platform::held_folder_ptr made(platform::folder_open_beneath(root_, "to_data/New/Deeper", true, &why));
  ASSERT_TRUE(made) << why;
  EXPECT_TRUE(platform::is_directory(root_ + "/Data/New/Deeper"));
  const platform::held_folder_ptr data(platform::folder_open_beneath(root_, "Data", false, &why));
  ASSERT_TRUE(data) << why;
  ASSERT_EQ(rename((root_ + "/Data").c_str(), (root_ + "/Moved").c_str()), 0);
  ASSERT_EQ(symlink((base_ + "/out").c_str(), (root_ + "/Data").c_str()), 0);

  EXPECT_TRUE(platform::file_write_new_in(data.get(), "n.tmp", "new", 3, true, &why)) << why;
  EXPECT_FALSE(platform::file_write_new_in(data.get(), "n.tmp", "again", 5, false, &why));  // never over an entry
  EXPECT_FALSE(platform::file_write_new_in(data.get(), "../n.tmp", "up", 2, false, &why));
  EXPECT_TRUE(platform::file_rename_in(data.get(), "n.tmp", data.get(), "a.BIN", true, &why)) << why;
  EXPECT_FALSE(platform::file_rename_in(data.get(), "n.tmp", data.get(), "b.BIN", true, &why));
  EXPECT_EQ(why, std::string("it cannot be renamed: ") + std::strerror(ENOENT));
  {
    const platform::scoped_write_failure full(4);
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(platform::file_write_new_in(data.get(), "big.tmp", "too large", 9, false, &why));
    EXPECT_EQ(why.rfind("a write failed: ", 0), 0u) << why;
  }
  EXPECT_FALSE(platform::file_exists(root_ + "/Moved/big.tmp"));  // nothing half written stays
  EXPECT_EQ(platform::read_file(root_ + "/Moved/a.BIN"), std::vector<std::uint8_t>({'n', 'e', 'w'}));
  const platform::held_folder_ptr sub(platform::folder_open_in(data.get(), "Sub", false, &why));
  ASSERT_TRUE(sub) << why;
  EXPECT_TRUE(platform::file_rename_in(data.get(), "A.bin", sub.get(), "moved.bin", false, &why)) << why;
  EXPECT_TRUE(platform::is_regular_file(root_ + "/Moved/Sub/moved.bin"));
  EXPECT_EQ(platform::list_folder(data.get()), (std::vector<std::string>{"New", "Sub", "a.BIN"}));
  EXPECT_TRUE(platform::remove_in(data.get(), "a.BIN", false, &why)) << why;
  EXPECT_FALSE(platform::remove_in(data.get(), "Sub", true, &why));  // not empty
  EXPECT_FALSE(platform::remove_in(data.get(), "missing", false, &why));
  EXPECT_EQ(why, std::string("it cannot be removed: ") + std::strerror(ENOENT));
  EXPECT_TRUE(platform::remove_in(made.get(), "..", true, &why) == false);
  EXPECT_TRUE(platform::remove_in(sub.get(), "moved.bin", false, &why));
  EXPECT_TRUE(platform::remove_in(sub.get(), "x.txt", false, &why));
  EXPECT_TRUE(platform::remove_in(data.get(), "Sub", true, &why)) << why;
  EXPECT_EQ(platform::list_folder(data.get()), std::vector<std::string>{"New"});
  EXPECT_EQ(platform::list_directory(base_ + "/out"), std::vector<std::string>{"secret"});
  EXPECT_EQ(open_descriptors(), descriptors + 4 + 2 + 3);  // each held folder with the ones above it
}

// The held folders' further work: a new folder, a second name, a swap of two entries in one
// step, an exclusive claim that a second claimer waits for, and reads and writes of a file below
// a root by its names.
TEST_F(FileTreeTest, HeldFoldersMakeLinkSwapClaimReadAndReplace) {
  std::string why;
  const platform::held_folder_ptr data(platform::folder_open_beneath(root_, "Data", false, &why));
  ASSERT_TRUE(data) << why;
  const platform::held_folder_ptr made(platform::folder_make_in(data.get(), "Made", &why));
  ASSERT_TRUE(made) << why;
  EXPECT_FALSE(platform::folder_make_in(data.get(), "Made", &why));  // never over an entry
  EXPECT_EQ(why, std::string("cannot make it: ") + std::strerror(EEXIST));
  EXPECT_FALSE(platform::folder_make_in(data.get(), "../Up", &why));
  EXPECT_TRUE(platform::file_link_in(data.get(), "a.BIN", made.get(), "second", &why)) << why;
  EXPECT_FALSE(platform::file_link_in(data.get(), "missing", made.get(), "third", &why));
  EXPECT_EQ(platform::read_file(root_ + "/Data/Made/second"), std::vector<std::uint8_t>({'i', 'n'}));

  // The swap: each name holds the other's entry afterwards.
  put(root_ + "/Data/Sub/other.txt", "other");
  EXPECT_EQ(platform::exchange_in(data.get(), "Made", "Sub", &why), platform::exchange_result::done) << why;
  EXPECT_TRUE(platform::file_exists(root_ + "/Data/Sub/second"));
  EXPECT_TRUE(platform::file_exists(root_ + "/Data/Made/other.txt"));
  EXPECT_EQ(platform::exchange_in(data.get(), "Made", "missing", &why), platform::exchange_result::failed);
  EXPECT_EQ(platform::exchange_in(data.get(), "Made", "../x", &why), platform::exchange_result::failed);

  // The claim: a second one (as another process's) waits its time, then is told the folder is busy.
  bool busy = true;
  platform::folder_claim_ptr first(platform::folder_lock(data.get(), 0, &busy, &why));
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(busy);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool child_busy = false;
    platform::folder_claim* second = platform::folder_lock(data.get(), 30, &child_busy, nullptr);
    _exit(second ? 1 : child_busy ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto descriptors = open_descriptors();
  EXPECT_FALSE(platform::folder_lock(data.get(), 0, &busy, &why));  // this process's second open of it too
  EXPECT_TRUE(busy);
  EXPECT_EQ(open_descriptors(), descriptors);
  first.reset();
  platform::folder_claim_ptr again(platform::folder_lock(data.get(), 0, &busy, &why));
  EXPECT_TRUE(again) << why;
  // A claimer waits for one that lets go within its time.
  const pid_t waiter = fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    again.reset();  // its copy of the parent's descriptor; the parent's holds the claim on
    bool child_busy = true;
    platform::folder_claim* got = platform::folder_lock(data.get(), 5000, &child_busy, nullptr);
    _exit(got && !child_busy ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  again.reset();
  ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(open_descriptors(), descriptors - 1);  // no claim held now
  struct stat st;
  ASSERT_EQ(stat((root_ + "/Data/Made").c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0755 & ~mask);

  // Reads and replacements by name below a root.
  EXPECT_TRUE(platform::write_file_beneath(root_, "to_data/Sub/new.cfg", "cfg", 3, false, &why)) << why;
  EXPECT_EQ(platform::read_file_beneath(root_, "Data/Sub/new.cfg", 3, &why), std::vector<std::uint8_t>({'c', 'f', 'g'}));
  EXPECT_FALSE(platform::read_file_beneath(root_, "Data/Sub/new.cfg", 2, &why));
  EXPECT_EQ(why, "it is larger than 2 bytes");
  EXPECT_FALSE(platform::read_file_beneath(root_, "to_out/secret", 100, &why));
  EXPECT_EQ(why, "it leads out of the folder");
  EXPECT_FALSE(platform::write_file_beneath(root_, "to_out/secret", "x", 1, false, &why));
  EXPECT_EQ(why, "it leads out of the folder");
  ASSERT_EQ(symlink((base_ + "/out/secret").c_str(), (root_ + "/link.cfg").c_str()), 0);
  EXPECT_FALSE(platform::read_file_beneath(root_, "link.cfg", 100, &why));
  EXPECT_TRUE(platform::write_file_beneath(root_, "link.cfg", "mine", 4, false, &why)) << why;  // the link replaced
  EXPECT_EQ(platform::read_file(base_ + "/out/secret"), std::vector<std::uint8_t>({'o', 'u', 't'}));
  EXPECT_TRUE(platform::write_file_beneath(root_, "New/Deep/made.cfg", "m", 1, true, &why)) << why;
  EXPECT_FALSE(platform::write_file_beneath(root_, "Data", "d", 1, false, &why));  // a folder in the way
  EXPECT_EQ(why.rfind("it cannot be replaced: ", 0), 0u) << why;
  EXPECT_FALSE(platform::write_file_beneath(root_, "Data", "d", 1, false, nullptr));
  EXPECT_FALSE(platform::read_file_beneath(root_, "to_out/secret", 100, nullptr));
  for (const std::string& n : platform::list_directory(root_))
    EXPECT_FALSE(platform::is_hidden_replace_temp(n)) << n;
  EXPECT_EQ(platform::list_directory(base_ + "/out"), std::vector<std::string>{"secret"});
}

// A lookup that ignores case lists a large folder once and keeps the listing until the folder
// changes: hits and misses after the first cost no listing, and a name added afterwards is found.
TEST_F(FileTreeTest, CaseFoldedLookupsListAFolderOnceUntilItChanges) {
  constexpr int FILES = 20000;
  ASSERT_TRUE(platform::make_directories(root_ + "/Big"));
  for (int i = 0; i < FILES; ++i) {
    const std::string p = root_ + "/Big/f" + std::to_string(i) + ".bin";
    std::FILE* f = std::fopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the folder time's grain
  const auto lookup = [&](const std::string& name) { return platform::resolve_in_tree(root_, {"Big", name}, false); };
  const std::uint64_t before = platform::folded_listings();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(lookup("F7.BIN").path, root_ + "/Big/f7.bin");
  const auto first = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(platform::folded_listings(), before + 1);
  start = std::chrono::steady_clock::now();
  constexpr int LOOKUPS = 200;
  for (int i = 0; i < LOOKUPS; ++i) {
    const platform::tree_path hit = lookup("F" + std::to_string(i * 97 % FILES) + ".BIN");
    EXPECT_EQ(hit.status, platform::tree_status::found);
    EXPECT_EQ(lookup("MISSING" + std::to_string(i)).status, platform::tree_status::missing);
  }
  const auto later = (std::chrono::steady_clock::now() - start) / (2 * LOOKUPS);
  EXPECT_EQ(platform::folded_listings(), before + 1);
  std::printf("a case-folded lookup in a folder of %d files: %lld us listing it, then %lld us each\n", FILES,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(first).count()),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(later).count()));
  // A change of the folder is seen at once: a name added (or removed) is looked up anew.
  put(root_ + "/Big/Added.Bin", "a");
  EXPECT_EQ(lookup("ADDED.BIN").path, root_ + "/Big/Added.Bin");
  ASSERT_EQ(unlink((root_ + "/Big/f7.bin").c_str()), 0);
  EXPECT_EQ(lookup("F7.BIN").status, platform::tree_status::missing);
  EXPECT_GT(platform::folded_listings(), before + 1);

  // The listings kept are bounded: looked up in more folders than that, the least recently used
  // go, and a folder looked up again is listed again.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(platform::make_directories(root_ + "/Many/d" + std::to_string(i)));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  for (int i = 0; i < 40; ++i) platform::resolve_in_tree(root_, {"Many", "d" + std::to_string(i), "X"}, false);
  EXPECT_EQ(platform::folded_folders_kept(), 32u);
  const std::uint64_t listed = platform::folded_listings();
  platform::resolve_in_tree(root_, {"Many", "d39", "Y"}, false);  // kept: no listing
  EXPECT_EQ(platform::folded_listings(), listed);
  platform::resolve_in_tree(root_, {"Many", "d0", "Y"}, false);  // dropped: listed again
  EXPECT_EQ(platform::folded_listings(), listed + 1);
  EXPECT_EQ(platform::folded_folders_kept(), 32u);
}

// Control characters, C1 controls, the direction's marks and overrides and bytes of no UTF-8
// character are escaped byte by byte; the letters of any script, and the characters just beside
// each escaped range, are kept.
TEST(PrintablePath, EscapesControlsDirectionMarksAndIllFormedUtf8AndKeepsLetters) {
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case CASES[] = {
      {"/plain/path", "/plain/path"},
      {"a\nb", "a\\x0Ab"},
      {"\x1b[2J", "\\x1B[2J"},
      {"tab\there", "tab\\x09here"},
      {"del\x7f", "del\\x7F"},
      {"\x01\x1f ", "\\x01\\x1F "},
      {"caf\xc3\xa9 \\ ~", "caf\xc3\xa9 \\ ~"},  // UTF-8, a backslash and the last printable kept
      // Letters of other scripts: Japanese, Cyrillic, Arabic (U+061B, its last byte 0x9B), an
      // emoji and the last code point there is (U+10FFFF).
      {"\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96/\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf",
       "\xe3\x82\xbb\xe3\x83\xbc\xe3\x83\x96/\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf"},  // セーブ/データ
      {"\xd0\xa1\xd0\xbe\xd1\x85\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb5",
       "\xd0\xa1\xd0\xbe\xd1\x85\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb5"},  // Сохранение
      {"\xd8\x9b", "\xd8\x9b"},
      {"\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", "\xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
      // C1 controls: 0x9B alone (no UTF-8), U+009B (CSI), the range's ends; U+00A0 after it.
      {"a\x9b[2Jb", "a\\x9B[2Jb"},
      {"a\xc2\x9b[2J", "a\\xC2\\x9B[2J"},
      {"\xc2\x80|\xc2\x9f|\xc2\xa0", "\\xC2\\x80|\\xC2\\x9F|\xc2\xa0"},
      // The direction: U+202E (RIGHT-TO-LEFT OVERRIDE) and the ends of U+202A..U+202E,
      // U+2066..U+2069, U+200E, U+200F and U+061C, each beside characters that are kept.
      {"evil\xe2\x80\xaetxt.exe", "evil\\xE2\\x80\\xAEtxt.exe"},
      {"\xe2\x80\xa9|\xe2\x80\xaa|\xe2\x80\xaf", "\xe2\x80\xa9|\\xE2\\x80\\xAA|\xe2\x80\xaf"},
      {"\xe2\x81\xa5|\xe2\x81\xa6|\xe2\x81\xa9|\xe2\x81\xaa",
       "\xe2\x81\xa5|\\xE2\\x81\\xA6|\\xE2\\x81\\xA9|\xe2\x81\xaa"},
      {"\xe2\x80\x8d|\xe2\x80\x8e|\xe2\x80\x8f|\xe2\x80\x90",
       "\xe2\x80\x8d|\\xE2\\x80\\x8E|\\xE2\\x80\\x8F|\xe2\x80\x90"},
      {"\xd8\x9c", "\\xD8\\x9C"},
      // Bytes of no character: each alone, what follows looked at afresh.
      {"\x80\xbf\xfe\xff", "\\x80\\xBF\\xFE\\xFF"},
      {"\xc0\xaf\xc1\xbf", "\\xC0\\xAF\\xC1\\xBF"},                      // overlong '/' and DEL
      {"\xc2\xa0|\xdf\xbf|\xc3\xc0", "\xc2\xa0|\xdf\xbf|\\xC3\\xC0"},        // two bytes' ends; no continuation
      {"\xe3\x82\xc0", "\\xE3\\x82\\xC0"},                                    // no third byte
      {"\xe0\x80\xaf|\xe0\xa0\x80", "\\xE0\\x80\\xAF|\xe0\xa0\x80"},      // overlong; U+0800
      {"\xed\xa0\x80|\xed\x9f\xbf", "\\xED\\xA0\\x80|\xed\x9f\xbf"},      // a surrogate; U+D7FF
      {"\xf0\x8f\xbf\xbf|\xf0\x90\x80\x80", "\\xF0\\x8F\\xBF\\xBF|\xf0\x90\x80\x80"},  // overlong; U+10000
      {"\xf4\x90\x80\x80|\xf5\x80", "\\xF4\\x90\\x80\\x80|\\xF5\\x80"},  // past U+10FFFF
      {"ab\xe3\x82", "ab\\xE3\\x82"},                                        // cut short at the end
      {"\xe3\x82X\xc3\n", "\\xE3\\x82X\\xC3\\x0A"},                           // cut short by a byte that starts one
      {"\xe3\xe3\x82\xbb", "\\xE3\xe3\x82\xbb"},                                 // a lead, then a whole character
      {"\xf0\x9f\x98", "\\xF0\\x9F\\x98"},
  };
  for (const Case& c : CASES) EXPECT_EQ(platform::printable_path(c.path), c.shown) << c.path;
}

}  // namespace

namespace {

class FileEndDeathTest : public FileTreeTest {};

// The writer whose write the signal below holds: set once it is held, with its temporary file there.
std::atomic<bool> s_writer_held{false};
void hold_writer(int) {
  s_writer_held.store(true);
  for (;;) pause();
}

// A stop while a replacing writer is inside its write (held there: its file grows past the size
// limit, and the signal that brings stays in its handler) ends the process without the writer's
// temporary file: the orderly end waits for it, then removes it; the target is never made. In a
// child process per writer. Exit codes: 7 the end, 3 the writer never got held, 4 its temporary
// file was not there while it was held.
TEST_F(FileEndDeathTest, AStopInsideAReplacingWriteLeavesNoTemporaryFile) {
  struct Case {
    const char* writer;
    bool (*write)(const std::string& base, const std::string& data);
  };
  const Case CASES[] = {
      {"write_file_atomic",
       [](const std::string& base, const std::string& data) {
         return platform::write_file_atomic(base + "/out/frame.ppm", data.data(), data.size());
       }},
      {"write_file_replace with a hidden temporary",
       [](const std::string& base, const std::string& data) {
         platform::replace_options options;
         options.hidden_temp = true;
         return platform::write_file_replace(base + "/out/frame.ppm", data.data(), data.size(), options);
       }},
      {"write_file_beneath",
       [](const std::string& base, const std::string& data) {
         return platform::write_file_beneath(base, "out/frame.ppm", data.data(), data.size(), false, nullptr);
       }},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.writer);
    EXPECT_EXIT(
        {
          signal(SIGXFSZ, hold_writer);
          rlimit limit{};
          getrlimit(RLIMIT_FSIZE, &limit);
          limit.rlim_cur = 4096;
          if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
          const std::string data(1 << 20, 'p');
          std::thread([&] { c.write(base_, data); }).detach();
          for (int i = 0; i < 20'000 && !s_writer_held.load(); ++i) usleep(1000);
          if (!s_writer_held.load()) std::_Exit(3);
          const auto names = platform::list_directory(base_ + "/out");
          if (names.size() != 2 || names[0].find(".tmp") == std::string::npos) std::_Exit(4);
          platform::process_exit_now(7);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EQ(platform::list_directory(base_ + "/out"), (std::vector<std::string>{"secret"}));
  }
}

// The end waits for a writer that finishes meanwhile (its file then stands whole), and from the
// end on no writer makes a temporary file: each fails, saying why. In a child process: the end
// is for good. Exit codes: 0 as expected, 3 the end came before the writer finished, 4 a writer
// after the end did not fail as it should, 5 it left a file, 6 the end waited out its bound.
TEST_F(FileEndDeathTest, TheEndWaitsForAFinishingWriterAndAdmitsNoNewOne) {
  const std::vector<std::string> finished{"frame.ppm", "secret"};
  EXPECT_EXIT(
      {
        const std::string temp = base_ + "/out/.frame.ppm.1.0.tmp";
        const std::string target = base_ + "/out/frame.ppm";
        std::atomic<bool> renamed{false};
        std::atomic<bool> named{false};
        std::thread writer([&] {
          platform::temp_in_flight in_flight;
          in_flight.name(temp);
          put(temp, "whole");
          named.store(true);
          // Until the end has begun (a new temporary file is no longer admitted), then done.
          for (int i = 0; i < 20'000; ++i) {
            if (!platform::temp_in_flight().admitted()) break;
            usleep(1000);
          }
          renamed.store(std::rename(temp.c_str(), target.c_str()) == 0);
        });
        while (!named.load()) usleep(1000);
        // Woken by the writer's end, long before the bound.
        const auto start = std::chrono::steady_clock::now();
        platform::end_temps_in_flight(60'000'000);
        if (!renamed.load()) std::_Exit(3);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) std::_Exit(6);
        writer.join();
        std::string why;
        if (platform::write_file_atomic(target, "new", 3, &why) || why != platform::PROCESS_ENDING) std::_Exit(4);
        why.clear();
        if (platform::write_file_beneath(base_, "out/frame.ppm", "new", 3, false, &why) ||
            why != platform::PROCESS_ENDING)
          std::_Exit(4);
        if (platform::list_directory(base_ + "/out") != finished) std::_Exit(5);
        std::_Exit(text_of(target) == "whole" ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
