// Settings write-back: the line rewrite's cases, the size limits, the file's access and a writer
// killed midway.
#include "host/shell/launcher_ini.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/core/types.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"

namespace {

// Checks the rewrite on plain strings first, then the write on real files in a temporary folder,
// and last the entry point that takes its path from the environment. File contents are compared
// whole, with "<missing>" standing for a file that cannot be read, so a lost file shows up as a
// plain mismatch. The environment variable is shared by the whole process, so the tests that set
// it also unset it. The final test forks a writer and kills it.
std::string read_text(const std::string& path) {
  const auto bytes = platform::read_file(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// ASSERT_TRUE in a helper returns from the helper alone: the calling test is marked failed but
// runs on.
void write_text(const std::string& path, const std::string& text) {
  ASSERT_TRUE(platform::write_file_atomic(path, text.data(), text.size()));
}

TEST(LauncherIni, RewriteCases) {
  // The last case holds a bare pointer into this string, so it has to outlive the table.
  const std::string LONG_KEY = "mod_" + std::string(300, 'k');
  struct Case {
    const char* name;
    std::string before;
    const char* key;
    int value;
    std::string after;
  };
  // The least int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int. In "a=volume=3" the key stands in mid-line, and matches are looked for at line starts, so
  // a new line is appended.
  const Case CASES[] = {
      {"crlf lines: the match ends in a bare line feed, the rest kept", "volume=80\r\nfps60=1\r\n", "volume", 90,
       "volume=90\nfps60=1\r\n"},
      {"a prefix key matches only where '=' follows at once", "mouse_sens=100\nmouse=1\n", "mouse", 0,
       "mouse_sens=100\nmouse=0\n"},
      {"no final newline: one before the appended line", "fps60=1", "volume", 50, "fps60=1\nvolume=50\n"},
      {"ends in a newline: appended as it is", "fps60=1\n", "widescreen", 1, "fps60=1\nwidescreen=1\n"},
      {"empty: the single line", "", "volume", 0, "volume=0\n"},
      {"every matching line replaced, the last without its newline too", "volume=1\nx=2\nvolume=3", "volume", 7,
       "volume=7\nx=2\nvolume=7\n"},
      {"negative values and keys inside other lines", "a=volume=3\n", "volume", -5, "a=volume=3\nvolume=-5\n"},
      {"a line of the key alone is not a match", "volume\n", "volume", 4, "volume\nvolume=4\n"},
      {"mod keys", "[mods]\nmod_fps=0\n", "mod_fps", 1, "[mods]\nmod_fps=1\n"},
      {"long keys and the least value are written whole", "", LONG_KEY.c_str(), -2147483647 - 1,
       LONG_KEY + "=-2147483648\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    std::string out = "unchanged";
    ASSERT_TRUE(launcher_ini_rewrite(c.before, c.key, c.value, &out));
    EXPECT_EQ(out, c.after);
  }
}

TEST(LauncherIni, ResultsPastTheLimitAreRefused) {
  // 65,591 bytes of text plus "volume=1\n" (9) = 65,600: kept; two more bytes pass the limit.
  const std::string near(65590, 'x');
  std::string out;
  EXPECT_TRUE(launcher_ini_rewrite(near + "\n", "volume", 1, &out));
  EXPECT_EQ(out.size(), 65600u);
  out = "kept";
  // 65,590 + 3 = 65,593 bytes of text and 9 for the new line make 65,602, two past the limit.
  EXPECT_FALSE(launcher_ini_rewrite(near + "yy\n", "volume", 1, &out));
  EXPECT_EQ(out, "kept");
}

TEST(LauncherIni, WritesTheFileAndKeepsItPrivate) {
  platform::scoped_temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "launcher.ini";
  EXPECT_EQ(launcher_ini_write(path, "volume", 70), launcher_ini_result::written);  // missing: created
  EXPECT_EQ(read_text(path), "volume=70\n");
  write_text(path, "fps60=1\r\nvolume=70\r\n");
  ::chmod(path.c_str(), 0644);
  // The file was just opened to others with 0644; the replacement takes owner-only access rather
  // than the old file's mode, hence 0600 below.
  EXPECT_EQ(launcher_ini_write(path, "volume", 30), launcher_ini_result::written);
  EXPECT_EQ(read_text(path), "fps60=1\r\nvolume=30\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(platform::list_directory(dir.path()).size(), 1u);  // no temporary file left

  // Through the environment: unset or empty does nothing.
  ::unsetenv("SKQL_LAUNCHER_INI");
  // 1 and 2 both differ from the stored 30, so a write by either call would show in the comparison
  // that follows.
  launcher_ini_set("volume", 1);
  ::setenv("SKQL_LAUNCHER_INI", "", 1);
  launcher_ini_set("volume", 2);
  EXPECT_EQ(read_text(path), "fps60=1\r\nvolume=30\n");
  ::setenv("SKQL_LAUNCHER_INI", path.c_str(), 1);
  launcher_ini_set("mouse_sens", 150);
  ::unsetenv("SKQL_LAUNCHER_INI");
  EXPECT_EQ(read_text(path), "fps60=1\r\nvolume=30\nmouse_sens=150\n");
}

TEST(LauncherIni, OversizedOrUnreadableFilesAreLeftUntouched) {
  platform::scoped_temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "launcher.ini";
  struct Case {
    std::size_t size;
    launcher_ini_result result;
  };
  // 65,535 bytes is the largest file read; its rewrite (+ "\nvolume=5\n", 10) fits in 65,600.
  const Case CASES[] = {{65535, launcher_ini_result::written}, {65536, launcher_ini_result::too_large},
                        {1 << 20, launcher_ini_result::too_large}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.size);
    const std::string big(c.size, 'z');
    write_text(path, big);
    EXPECT_EQ(launcher_ini_write(path, "volume", 5), c.result);
    // 65,535 + 10 = 65,545 bytes after the one accepted write; a refused file has to come back
    // byte for byte.
    EXPECT_EQ(read_text(path), c.result == launcher_ini_result::written ? big + "\nvolume=5\n" : big);
  }
  const std::string folder = dir / "folder";
  ASSERT_TRUE(platform::make_directories(folder));
  EXPECT_EQ(launcher_ini_write(folder, "volume", 5), launcher_ini_result::unreadable);
  EXPECT_TRUE(platform::is_directory(folder));
  const std::string fifo = dir / "fifo.ini";  // never waited on, never replaced
  // Opening a FIFO for reading blocks while it has no writer, so a read that did not refuse it
  // would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(launcher_ini_write(fifo, "volume", 5), launcher_ini_result::unreadable);
  EXPECT_FALSE(platform::is_regular_file(fifo));
  // Root reads files whatever their mode bits, so the refusal expected here would not come.
  if (::geteuid() != 0) {
    write_text(path, "volume=1\nsecret=abc\n");
    ::chmod(path.c_str(), 0200);  // exists but cannot be read: not replaced by a one-line file
    EXPECT_EQ(launcher_ini_write(path, "volume", 5), launcher_ini_result::unreadable);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(read_text(path), "volume=1\nsecret=abc\n");
  }
  // With no folder there is nothing to read, so the text starts empty and the failure comes from
  // the replace step.
  EXPECT_EQ(launcher_ini_write(dir / "missing/launcher.ini", "volume", 5), launcher_ini_result::failed);
}

// The window's entry point says why a change was not kept, and says nothing when it was.
TEST(LauncherIni, ProblemsAreReported) {
  launcher_ini_reset_reports();  // a run repeated would pass the few printed
  platform::scoped_temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "launcher.ini", folder = dir / "folder", missing = dir / "no/launcher.ini";
  write_text(path, "volume=1\n");
  ASSERT_TRUE(platform::make_directories(folder));
  struct Case {
    const std::string* file;
    std::string big;  // written first when not empty
    const char* message;
  };
  // The cases share one file and run in order: the first leaves volume=9 in it, the third
  // overwrites it with 70,000 bytes.
  const Case CASES[] = {
      {&path, "", ""},
      {&folder, "", "cannot read"},
      {&path, std::string(70000, 'b'), "is larger than 65535 bytes"},
      {&missing, "", "cannot replace"},
      {&missing, "", "(cannot create a file beside it: No such file or directory)"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.message);
    if (!c.big.empty()) write_text(*c.file, c.big);
    ::setenv("SKQL_LAUNCHER_INI", c.file->c_str(), 1);
    testing::internal::CaptureStderr();
    launcher_ini_set("volume", 9);
    const std::string err = testing::internal::GetCapturedStderr();
    ::unsetenv("SKQL_LAUNCHER_INI");
    if (*c.message) {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
      EXPECT_NE(err.find("volume=9 is not kept"), std::string::npos) << err;
      // Equal first and last positions mean the phrase occurs once.
      EXPECT_EQ(err.find("is not kept"), err.rfind("is not kept")) << "one line: " << err;
    } else {
      EXPECT_EQ(err, "");
      EXPECT_EQ(read_text(path), "volume=9\n");
    }
  }
}

// A writer killed at any moment leaves either the old file or the new one, never a mix or a
// shortened file.
TEST(LauncherIni, AWriteKilledMidwayLeavesTheOldFile) {
  platform::scoped_temp_dir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "launcher.ini";
  // 60,000 + 10 bytes stay under the read limit, so the child's write is accepted. Old and new
  // text have equal length, so a size check alone could not tell them apart.
  const std::string body(60000, 'k');
  const std::string old_text = body + "\nvolume=1\n", new_text = body + "\nvolume=2\n";
  int old_seen = 0;
  for (int round = 0; round < 24; ++round) {
    write_text(path, old_text);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child ends with _exit, which skips the exit handlers and the flushing of stream
      // buffers inherited from the test process.
      launcher_ini_write(path, "volume", 2);
      ::_exit(0);
    }
    platform::sleep_us(static_cast<u64>(round) * 150);  // 0 to 3.5 ms into the write
    ::kill(child, SIGKILL);
    // Waiting for the child before reading makes sure it is gone and can no longer rename
    // anything.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = read_text(path);
    EXPECT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
    if (now == old_text) ++old_seen;
  }
  EXPECT_GT(old_seen, 0);  // at least the kills at once came before the rename
}

}  // namespace
