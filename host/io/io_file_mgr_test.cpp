/*
 * Calls the I/O handlers the way a guest program does: arguments go into guest registers, strings
 * and buffers into guest memory, and the answer is read back from v0 and from the bytes left in
 * memory or on the host. The fixtures build on one another: the base one makes a temporary root
 * folder with the device folders under it, and others add a laid-out disc tree, a small generated
 * image or prepared real images. The I/O tables, the root folder, the image in use and the guest
 * registers are shared by the whole process, so each set-up resets them with io_init before it
 * sets a root, and only then lays out the tree or opens an image. Many checks compare the text on
 * standard error word for word, so a changed message breaks tests here.
 */
#include "host/io/io_file_mgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/io/iso_test_image.h"
#include "host/io/test_files.h"
#include "host/platform/captured_stream.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"

namespace fs = std::filesystem;

namespace {

constexpr u32 STR_AREA = 0x08800000;  // guest strings, 1 KiB apart
constexpr u32 BUF = 0x09000000;       // guest transfer buffer (8 MiB)
// The three guest areas are kept apart: records lie 1 MiB below the strings, the strings take 64
// KiB from 0x08800000, and the transfer buffer begins 8 MiB above them. A record, a path and a
// read can therefore be in use at once without overwriting one another.
constexpr u32 REC = 0x08700000;       // guest status and entry records
constexpr u32 PSP_O_RDONLY = 0x1, PSP_O_WRONLY = 0x2, PSP_O_RDWR = 0x3, PSP_O_APPEND = 0x100,
              PSP_O_CREAT = 0x200, PSP_O_TRUNC = 0x400;

using io_test::slurp;
using io_test::spit;

// Counts the entries of the process's own descriptor folder. The listing may itself hold a
// descriptor while it runs, so the number has meaning only when compared with another one taken
// the same way.
int open_descriptors() { return static_cast<int>(platform::list_directory("/proc/self/fd").size()); }

// Gives each test new guest memory, empty tables and its own folder under /tmp. The guest's root
// is a subfolder of that folder, which leaves room beside it: tests put files there that no guest
// path may reach and check afterwards that they are unchanged.
class IoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Guest memory must be set up before the rest, since str and call's handlers read and write
    // it. An ASSERT that fails here leaves base_ empty, which TearDown takes into account.
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    io_init();
    // io_init leaves the callback hook in place, so it is cleared by hand; otherwise the hook one
    // test installs would still answer in the next.
    io_set_callback_notify(nullptr);
    // mkdtemp writes the chosen name over the six X characters, so the template has to be a
    // writable array and not a pointer to a literal.
    char tmpl[] = "/tmp/skql_io_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    base_ = tmpl;
    root_ = base_ + "/root";
    for (const char* d : {"disc", "ms", "flash", "host"}) fs::create_directories(root_ + "/" + d);
    // Has to come after io_init, which puts the root back to ".", and after the folders exist. A
    // test that calls io_init again must set the root again too if it still needs this tree.
    io_set_root(root_.c_str());
  }
  void TearDown() override {
    // Closes whatever files and directory searches the test left open before their folder is
    // deleted; many tests rely on this and do not close what they open.
    io_init();
    unsetenv("TARROW_TRACE_IO");
    // base_ is empty when set-up stopped early, as it does for the fixture that skips before it
    // calls this one's SetUp. There is then no folder to remove.
    if (!base_.empty()) fs::remove_all(base_);
  }

  // A guest copy of the string.
  u32 str(const std::string& s) {
    // Strings go round 64 slots of 0x400 bytes, so a string with its closing zero must fit in 1024
    // bytes, and an address stays good until 64 more strings have been made. The 1st call gives
    // 0x08800000, the 2nd 0x08800400, and the 65th gives 0x08800000 again.
    const u32 at = STR_AREA + (next_str_++ % 64) * 0x400;
    psp_mem_write(at, s.c_str(), s.size() + 1);
    return at;
  }
  // Puts the arguments into a0 to a3, t0 and t1 in that order and returns v0. The list may hold at
  // most six values. Registers past the end of the list keep what an earlier call left there, and
  // a result in v1 has to be read from guest_regs afterwards.
  u32 call(void (*handler)(), std::initializer_list<u32> args) {
    static const int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1};
    int i = 0;
    for (u32 a : args) guest_regs.r[REGS[i++]] = a;
    handler();
    return guest_regs.r[R_V0];
  }
  // The answer is the raw v0: a descriptor from 3 to 66, or an error code with the top bit set.
  // Access rights of 0777 go along in a2 on each call.
  u32 open(const std::string& path, u32 flags = PSP_O_RDONLY) { return call(sceIoOpen, {str(path), flags, 0777}); }
  // Reads everything left through sceIoRead in `chunk`-byte calls.
  std::string read_all(u32 fd, u32 chunk = 1 << 20) {
    std::string out;
    for (;;) {
      // A count of 0 ends the file. An error code such as 0x80020323 is larger than any chunk used
      // here, so it ends the loop as well, and a bad descriptor yields an empty string. A
      // 5000-byte file read in chunks of 999 takes five full reads (4995 bytes), one of 5 and one
      // of 0. The chunk must fit the 8 MiB buffer.
      const u32 n = call(sceIoRead, {fd, BUF, chunk});
      if (n == 0 || n > chunk) break;
      out.append(reinterpret_cast<const char*>(psp_mem_translate(BUF, n)), n);
    }
    return out;
  }
  // Copies the bytes out of guest memory, so the string stays as it is when a later read lands on
  // the same address. The whole range must be mapped.
  std::string guest_bytes(u32 at, u32 n) { return std::string(reinterpret_cast<const char*>(psp_mem_translate(at, n)), n); }

  std::string base_, root_;
  u32 next_str_ = 0;
};

// ---- Device mapping and host files ----------------------------------------------------------

TEST_F(IoTest, DevicePathsMapToTheirFolders) {
  struct Case {
    const char* guest;
    const char* host;  // below the root folder
  };
  // The last rows reach files of earlier rows by other spellings: backslashes for slashes, lower
  // case for upper case, no slash after the device, a doubled slash and a "." part.
  const Case CASES[] = {
      {"disc0:/PSP_GAME/SYSDIR/EBOOT.BIN", "disc/PSP_GAME/SYSDIR/EBOOT.BIN"},
      {"umd0:/U.BIN", "disc/U.BIN"},
      {"ms0:/PSP/SAVEDATA/S.BIN", "ms/PSP/SAVEDATA/S.BIN"},
      {"flash0:/font/a.pgf", "flash/font/a.pgf"},
      {"host0:/h.txt", "host/h.txt"},
      {"data/a.bin", "disc/data/a.bin"},          // no device: the disc folder
      {"umd1:/x.bin", "disc/umd1:/x.bin"},        // umd1: keeps its prefix below disc/
      {"disc0:\\PSP_GAME\\SYSDIR\\EBOOT.BIN", "disc/PSP_GAME/SYSDIR/EBOOT.BIN"},
      {"disc0:/psp_game/sysdir/eboot.bin", "disc/PSP_GAME/SYSDIR/EBOOT.BIN"},
      {"ms0:PSP//SAVEDATA/./s.bin", "ms/PSP/SAVEDATA/S.BIN"},
  };
  // All files are written before the first open, and each holds its own host path, so a path
  // mapped to the wrong folder shows up as the text of another row. Rows that share a host file
  // write the same text to it, so the repeated writes do no harm.
  for (const Case& c : CASES) spit(root_ + "/" + c.host, std::string("contents of ") + c.host);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.guest);
    const u32 fd = open(c.guest);
    ASSERT_GE(fd, 3u);
    // 66 is the last descriptor: the first one, 3, plus 64 slots, less one. The upper bound
    // matters because an error code, seen as an unsigned number, is also above 3.
    ASSERT_LE(fd, 66u);
    EXPECT_EQ(read_all(fd), std::string("contents of ") + c.host);
    EXPECT_EQ(call(sceIoClose, {fd}), 0u);
  }
}

TEST_F(IoTest, OpenFlagsPickTheHostMode) {
  const std::string f = root_ + "/ms/f.bin";
  struct Case {
    const char* what;
    u32 flags;
    const char* before;  // null: no file
    const char* written;
    bool opens;
    const char* after;
  };
  // Create on its own empties an existing file, as the third row shows: "abcdef" becomes "xy"
  // without PSP_O_TRUNC. Without create the old bytes past the written ones remain, giving
  // "xycdef", and a missing file is an error. Append starts at the end, so "abc" and "de" give
  // "abcde".
  const Case CASES[] = {
      {"read only", PSP_O_RDONLY, "abc", "", true, "abc"},
      {"write+create makes a file", PSP_O_WRONLY | PSP_O_CREAT, nullptr, "new", true, "new"},
      {"write+create truncates", PSP_O_WRONLY | PSP_O_CREAT, "abcdef", "xy", true, "xy"},
      {"write without create keeps the rest", PSP_O_WRONLY, "abcdef", "xy", true, "xycdef"},
      {"write without create needs the file", PSP_O_WRONLY, nullptr, "", false, nullptr},
      {"read-write keeps the rest", PSP_O_RDWR, "abcdef", "XY", true, "XYcdef"},
      {"read-write without create needs the file", PSP_O_RDWR, nullptr, "", false, nullptr},
      {"read-write+create retries with w+b", PSP_O_RDWR | PSP_O_CREAT, nullptr, "q", true, "q"},
      {"truncate", PSP_O_RDWR | PSP_O_TRUNC, "abcdef", "1", true, "1"},
      {"append", PSP_O_WRONLY | PSP_O_APPEND, "abc", "de", true, "abcde"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // The rows share one file name, so the file of the row before has to go before this row's
    // starting state is made.
    fs::remove(f);
    if (c.before) spit(f, c.before);
    const u32 fd = open("ms0:/f.bin", c.flags);
    if (!c.opens) {
      EXPECT_EQ(fd, IO_ERR_NOT_FOUND);
      // A refused open must not leave an empty file behind, which a host open in a creating mode
      // would do.
      EXPECT_FALSE(fs::exists(f));
      continue;
    }
    ASSERT_GE(fd, 3u);
    const u32 n = static_cast<u32>(std::strlen(c.written));
    psp_mem_write(BUF, c.written, n);
    if (n) {
      EXPECT_EQ(call(sceIoWrite, {fd, BUF, n}), n);
    }
    EXPECT_EQ(call(sceIoClose, {fd}), 0u);
    // Compared after the close, when bytes that might still have been buffered in the stream have
    // reached the host file.
    EXPECT_EQ(slurp(f), c.after);
  }
}

// On Linux a plain read-only open of a directory succeeds and only the later read fails, so the
// refusal has to come from a check of its own. The device's root is tried too, since it names a
// folder without any file name.
TEST_F(IoTest, DirectoryOpenedAsFileIsRefused) {
  fs::create_directories(root_ + "/disc/PSP_GAME");
  for (u32 flags : {PSP_O_RDONLY, PSP_O_RDWR, PSP_O_WRONLY | PSP_O_CREAT, PSP_O_WRONLY | PSP_O_APPEND}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(open("disc0:/PSP_GAME", flags), IO_ERR_NOT_FOUND);
    EXPECT_EQ(open("disc0:/", flags), IO_ERR_NOT_FOUND);
  }
  EXPECT_TRUE(fs::is_directory(root_ + "/disc/PSP_GAME"));
}

// The guest's name and the host's path are printed with their control characters, C1 controls,
// direction overrides and bytes of no UTF-8 character as \xNN: a name holding a newline or an
// escape forges no line of the run, reaches no terminal and shows no text reordered; the
// letters of other scripts stay.
TEST_F(IoTest, RefusedOpensPrintTheirPathsWithControlCharactersEscaped) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The literals are split because a \x escape takes in as many hexadecimal digits as follow:
  // "\x9b2J" would swallow the 2 and "\xaeEXE" the first E. The second row has the byte 9B alone,
  // which is no UTF-8 character, and then as C2 9B, the two-byte form of the C1 control U+009B.
  // The third holds U+202E, which reverses the text direction.
  const Case CASES[] = {
      {"P\nX\x1b", "P\\x0AX\\x1B"},
      {"P\x9b" "2J\xc2\x9b" "2J", "P\\x9B" "2J\\xC2\\x9B" "2J"},
      {"NIB.\xe2\x80\xae" "EXE", "NIB.\\xE2\\x80\\xAE" "EXE"},
      {"\xd0\x9f\xd0\x98\xd0\x9f\xd0\x95", "\xd0\x9f\xd0\x98\xd0\x9f\xd0\x95"},  // ПИПЕ, kept
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(mkfifo((root_ + "/ms/" + c.name).c_str(), 0600), 0);
    // Each row starts from a reset manager, and since io_init also puts the root back to ".", the
    // root has to be set again before the open.
    io_init();
    io_set_root(root_.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(open(std::string("ms0:/") + c.name, PSP_O_RDONLY), IO_ERR_NOT_FOUND);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "io: open \"ms0:/" + std::string(c.shown) + "\" refused: " + root_ +
                                                          "/ms/" + c.shown + " is no regular file (a FIFO or device)\n");
  }
}

// A FIFO in the disc tree or on the memory stick is no file of the guest's: every open of it
// fails at once as a missing file does, in any mode, with a line naming it, and the FIFO stays.
TEST_F(IoTest, FifosAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo((root_ + "/disc/pipe.bin").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((root_ + "/ms/PIPE.BIN").c_str(), 0600), 0);
  spit(root_ + "/ms/keep.bin", "old bytes");
  const u32 FLAGS[] = {PSP_O_RDONLY, PSP_O_WRONLY, PSP_O_RDWR, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC,
                       PSP_O_WRONLY | PSP_O_APPEND, PSP_O_RDWR | PSP_O_CREAT};
  // Taken before the opens and compared after all twelve refusals, so a descriptor left behind by
  // any of them shows as a difference.
  const int descriptors = open_descriptors();
  for (const char* guest : {"disc0:/pipe.bin", "ms0:/pipe.bin"}) {
    for (const u32 flags : FLAGS) {
      SCOPED_TRACE(std::string(guest) + " flags " + std::to_string(flags));
      io_init();
      io_set_root(root_.c_str());
      testing::internal::CaptureStderr();
      alarm(10);  // an open that waits for a peer ends the test here, not at the suite's timeout
      EXPECT_EQ(open(guest, flags), IO_ERR_NOT_FOUND);
      alarm(0);
      const std::string err = testing::internal::GetCapturedStderr();
      // The line names the file as the host spells it. The guest asks for ms0:/pipe.bin, the
      // folder holds PIPE.BIN, and the message must show the upper-case name the lookup found.
      const std::string host = std::strncmp(guest, "disc0:", 6) == 0 ? root_ + "/disc/pipe.bin" : root_ + "/ms/PIPE.BIN";
      EXPECT_EQ(err, "io: open \"" + std::string(guest) + "\" refused: " + host +
                                " is no regular file (a FIFO or device)\n");
      EXPECT_TRUE(fs::is_fifo(host));
    }
  }
  EXPECT_EQ(open_descriptors(), descriptors);
  // Beside it, a regular file opens in every mode as before.
  const u32 fd = open("ms0:/keep.bin", PSP_O_RDWR);
  ASSERT_GE(fd, 3u);
  EXPECT_EQ(read_all(fd), "old bytes");
  EXPECT_EQ(call(sceIoClose, {fd}), 0u);
}

TEST_F(IoTest, SixtyFifthOpenFailsAndLeavesNoStream) {
  spit(root_ + "/disc/a.bin", "a");
  // Fills the table from the bottom: 64 opens of the same file get 3, 4 and so on up to 66, each
  // with a stream of its own.
  for (u32 i = 0; i < 64; ++i) ASSERT_EQ(open("disc0:/a.bin"), 3 + i);
  const int before = open_descriptors();
  EXPECT_EQ(open("disc0:/a.bin"), IO_ERR_TOO_MANY);
  // The refused open may not keep a host stream that no descriptor refers to, so the count must be
  // the same as with the table just full.
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(call(sceIoClose, {40}), 0u);
  EXPECT_EQ(open("disc0:/a.bin"), 40u);  // the first free slot again
  io_init();
  // io_init closes the 64 files still open, which brings the count back to what it was before the
  // first open.
  EXPECT_EQ(open_descriptors(), before - 64);
}

TEST_F(IoTest, BadDescriptorsAreRefused) {
  spit(root_ + "/disc/a.bin", "a");
  const u32 fd = open("disc0:/a.bin");
  ASSERT_EQ(call(sceIoClose, {fd}), 0u);
  // 0 to 2 lie below the first slot, fd is a slot that was used and closed again, 67 is one past
  // the last slot, and 0xFFFFFFFF is -1 as an unsigned number, which must not wrap round into the
  // table.
  for (u32 bad : {0u, 1u, 2u, fd, 67u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(call(sceIoRead, {bad, BUF, 4}), IO_ERR_BAD_ID);
    EXPECT_EQ(call(sceIoClose, {bad}), IO_ERR_BAD_ID);
    EXPECT_EQ(call(sceIoLseek32, {bad, 0, 0}), IO_ERR_BAD_ID);
    EXPECT_EQ(call(sceIoLseek, {bad, 0, 0, 0, 0}), IO_ERR_BAD_ID);
    EXPECT_EQ(call(sceIoIoctl, {bad, 0x01F010DB, 0, 0, 0, 0}), IO_ERR_BAD_ID);
    // Writing to descriptors 1 and 2 is allowed, since those go to standard error, so the write
    // check is made only for numbers above them.
    if (bad > 2) {
      EXPECT_EQ(call(sceIoWrite, {bad, BUF, 4}), IO_ERR_BAD_ID);
    }
  }
}

TEST_F(IoTest, WritesToStandardStreamsGoToStandardError) {
  psp_mem_write(BUF, "hello\0guest", 11);
  testing::internal::CaptureStderr();
  EXPECT_EQ(call(sceIoWrite, {1, BUF, 11}), 11u);
  EXPECT_EQ(call(sceIoWrite, {2, BUF, 5}), 5u);
  const std::string err = testing::internal::GetCapturedStderr();
  // The 16 bytes are the 11 of the first write and the 5 of the second. The length is given
  // because the text has a zero inside it: a write is carried out by its byte count and does not
  // stop at a zero.
  EXPECT_EQ(err, std::string("hello\0guesthello", 16));
}

TEST_F(IoTest, HostSeeksAndReadsIntoUnmappedMemory) {
  spit(root_ + "/disc/s.bin", "0123456789");
  const u32 fd = open("disc0:/s.bin");
  // Three back from the end of 10 bytes is position 7, so a read of 100 finds only "789" and
  // answers 3.
  EXPECT_EQ(call(sceIoLseek32, {fd, static_cast<u32>(-3), 2}), 7u);
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 100}), 3u);
  EXPECT_EQ(guest_bytes(BUF, 3), "789");
  // A 64-bit argument takes an even-numbered register pair, so a1 is skipped: the low half of the
  // offset is in a2, the high half in a3, and whence in t0. The result comes back the same way,
  // low half in v0 and high half in v1.
  call(sceIoLseek, {fd, 0, 4, 0, 0});  // 64-bit offset 4 from the start
  EXPECT_EQ(guest_regs.r[R_V0], 4u);
  EXPECT_EQ(guest_regs.r[R_V1], 0u);
  // From position 4, going back 100 would end before the start of the file, so the seek answers
  // -1.
  EXPECT_EQ(call(sceIoLseek32, {fd, static_cast<u32>(-100), 1}), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceIoLseek32, {fd, 2, 7}), 2u);  // an unknown whence counts from the start
  // The read straddles the end of RAM: the mapped bytes land, the rest is reported and dropped.
  const u32 end = RAM_BASE + RAM_SIZE - 3;
  testing::internal::CaptureStderr();
  // The position is 2, so the read takes "23456". The address is 3 bytes before the end of RAM,
  // which leaves room for "234" only, yet the count answered is still 5, the bytes taken from the
  // file.
  EXPECT_EQ(call(sceIoRead, {fd, end, 5}), 5u);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_bytes(end, 3), "234");
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 0}), 0u);
}

// ---- The injected read delay ------------------------------------------------------------------

TEST(IoReadDelay, ParsesMsFirstAndCount) {
  struct Case {
    const char* text;
    bool ok;
    u32 ms;
    u64 first, count;
  };
  // The refused rows include forms that the C library's number functions would accept, such as a
  // leading blank, a sign or text after the digits. The parser must take digits and commas only.
  // 18446744073709551615 is the largest 64-bit number, so the row after it, one higher, has to be
  // recognised as an overflow and not wrap to 0.
  const Case CASES[] = {
      {"250", true, 250, 1, 0},
      {"0", true, 0, 1, 0},
      {"60000", true, 60000, 1, 0},  // the most
      {"60001", false, 0, 0, 0},
      {"5,300", true, 5, 300, 0},
      {"5,300,2", true, 5, 300, 2},
      {"9,9,9", true, 9, 9, 9},  // every field may start with the highest digit
      {"5,1,0", true, 5, 1, 0},  // count 0: every read from the first on
      {"5,18446744073709551615", true, 5, 18446744073709551615ull, 0},
      {"5,18446744073709551616", false, 0, 0, 0},  // past 64 bits
      {"99999999999999999999999", false, 0, 0, 0},
      {"5,0", false, 0, 0, 0},  // reads count from 1
      {"", false, 0, 0, 0},
      {"-5", false, 0, 0, 0},
      {"+5", false, 0, 0, 0},
      {" 5", false, 0, 0, 0},
      {"5 ", false, 0, 0, 0},
      {"5,", false, 0, 0, 0},
      {"5,,2", false, 0, 0, 0},
      {"5,3,2,1", false, 0, 0, 0},
      {"0x10", false, 0, 0, 0},
      {"5ms", false, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    // The structure is filled with values no row expects, so that a refused text can be seen to
    // change none of its fields, not even the ones parsed before the error.
    io_read_delay d{0xDEAD, 0xDEAD0001, 0xDEAD0002};
    ASSERT_EQ(io_read_delay_parse(c.text, &d), c.ok);
    if (c.ok) {
      EXPECT_EQ(d.ms, c.ms);
      EXPECT_EQ(d.first, c.first);
      EXPECT_EQ(d.count, c.count);
    } else {
      EXPECT_EQ(d.ms, 0xDEADu);  // untouched
      EXPECT_EQ(d.first, 0xDEAD0001u);
      EXPECT_EQ(d.count, 0xDEAD0002u);
    }
  }
}

// Which reads a delay holds: reads count from 1, FIRST on, COUNT of them (0: every one). The
// reads held so far are checked after each read, so a read held too early or too late shows.
TEST_F(IoTest, TheReadDelayHoldsTheReadsItNames) {
  spit(root_ + "/disc/d.bin", "abcdefghij");
  const u32 fd = open("disc0:/d.bin");
  struct Case {
    io_read_delay delay;
    u64 held_after[6];  // reads held after reads 1 to 6
  };
  const Case CASES[] = {
      {{1, 3, 2}, {0, 0, 1, 2, 2, 2}},  // reads 3 and 4
      {{1, 1, 1}, {1, 1, 1, 1, 1, 1}},  // the first read alone
      {{1, 5, 0}, {0, 0, 0, 0, 1, 2}},  // from read 5 on, every one
      {{1, 1, 0}, {1, 2, 3, 4, 5, 6}},
      {{0, 1, 0}, {0, 0, 0, 0, 0, 0}},  // no delay: nothing held
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.delay.first);
    SCOPED_TRACE(c.delay.count);
    // Setting a delay starts the count again, so read 1 of each row is the first one after this
    // call, whatever the rows before have read.
    io_set_read_delay(c.delay);
    // Goes back to the start so that the six one-byte reads return a to f in each row. A seek is
    // not a read and does not move the count.
    call(sceIoLseek32, {fd, 0, 0});
    for (u32 n = 1; n <= 6; ++n) {
      SCOPED_TRACE(n);
      // Each byte goes to its own address, from BUF + 1 to BUF + 6, so one comparison after the
      // loop shows that all six reads delivered the right byte in the right order.
      EXPECT_EQ(call(sceIoRead, {fd, BUF + n, 1}), 1u);
      // Each read is counted whether or not it is held, also in the row whose delay is 0.
      EXPECT_EQ(io_read_count(), n);
      EXPECT_EQ(io_reads_held(), c.held_after[n - 1]);
    }
    EXPECT_EQ(guest_bytes(BUF + 1, 6), "abcdef");  // the reads themselves are unchanged
  }
  io_set_read_delay({});
  EXPECT_EQ(io_read_count(), 0u);
  EXPECT_EQ(io_reads_held(), 0u);
}

// A held read takes at least its delay; a busy machine can only make it longer, so the check has
// no upper bound to miss.
TEST_F(IoTest, AHeldReadWaitsItsDelay) {
  spit(root_ + "/disc/d.bin", "abc");
  const u32 fd = open("disc0:/d.bin");
  constexpr u32 MS = 40;
  io_set_read_delay({MS, 1, 1});
  const u64 start = platform::monotonic_us();
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 3}), 3u);
  // The clock counts microseconds and the delay is in milliseconds, so a delay of 40 must take at
  // least 40000.
  EXPECT_GE(platform::monotonic_us() - start, MS * 1000u);
  EXPECT_EQ(guest_bytes(BUF, 3), "abc");
}

TEST_F(IoTest, AReadDelayThatDoesNotParseIsRefusedAloud) {
  // io_init reads the variable, so it is set before that call and removed straight after. TearDown
  // does not remove it, and its own io_init would otherwise see it again.
  setenv("SKQL_IO_READ_DELAY", "fast", 1);
  testing::internal::CaptureStderr();
  io_init();
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("SKQL_IO_READ_DELAY");
  EXPECT_EQ(err, "io: SKQL_IO_READ_DELAY=\"fast\" is not MS[,FIRST[,COUNT]] (MS at most 60000, FIRST from 1): no delay\n");
}

// ---- Confinement to the device folders --------------------------------------------------------

TEST_F(IoTest, PathsNeverLeaveTheirDeviceFolder) {
  spit(base_ + "/secret", "outside");
  spit(base_ + "/outdir/x.bin", "outside");
  spit(root_ + "/ms/inside.bin", "inside");
  fs::create_directory_symlink(base_ + "/outdir", root_ + "/disc/link_out");
  fs::create_symlink(base_ + "/secret", root_ + "/disc/link_file");
  // A link whose target does not exist yet. A host open in a creating mode follows such a link and
  // makes the target, which here would be a new file outside the root.
  fs::create_symlink(base_ + "/nothing_yet", root_ + "/ms/dangling");
  struct Case {
    const char* guest;
    u32 flags;
    bool message;  // refused as leaving the folder (an "io:" line), rather than plainly missing
  };
  // The rows leave the folder in two ways: by ".." parts, with either kind of slash, and by links
  // in the tree that point outside. Opens that create or truncate are included because they could
  // do damage even if no byte were ever read. "/etc/passwd" does not leave: it has no device, so
  // it is looked up below disc/ and simply is not there.
  const Case CASES[] = {
      {"disc0:/../secret", PSP_O_RDONLY, true},
      {"../secret", PSP_O_RDONLY, true},
      {"disc0:/a/../../secret", PSP_O_RDONLY, true},
      {"ms0:/..\\..\\secret", PSP_O_RDONLY, true},
      {"host0:/../..", PSP_O_RDONLY, true},
      {"host0:/../ms/inside.bin", PSP_O_RDONLY, true},  // even where it would land inside the root
      {"/etc/passwd", PSP_O_RDONLY, false},              // root/disc/etc/passwd: not there
      {"disc0:/link_out/x.bin", PSP_O_RDONLY, true},
      {"disc0:/LINK_OUT/X.BIN", PSP_O_RDONLY, true},
      {"disc0:/link_file", PSP_O_RDONLY, true},
      {"disc0:/link_out/new.bin", PSP_O_WRONLY | PSP_O_CREAT, true},
      {"disc0:/link_file", PSP_O_WRONLY | PSP_O_TRUNC, true},
      {"ms0:/dangling", PSP_O_WRONLY | PSP_O_CREAT, true},
      {"ms0:/../disc/link_file", PSP_O_RDWR | PSP_O_CREAT, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.guest);
    testing::internal::CaptureStderr();
    EXPECT_EQ(open(c.guest, c.flags), IO_ERR_NOT_FOUND);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.message) {
      EXPECT_EQ(err.rfind("io: open \"", 0), 0u) << err;
      // A refusal is reported in exactly one line, so the lookup and the later open may not both
      // speak up about the same path.
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
  EXPECT_EQ(slurp(base_ + "/secret"), "outside");
  EXPECT_FALSE(fs::exists(base_ + "/outdir/new.bin"));
  EXPECT_FALSE(fs::exists(base_ + "/nothing_yet"));

  // The other path calls are held to the same rule.
  testing::internal::CaptureStderr();
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/link_file"), REC}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoGetstat, {str("ms0:/../disc"), REC}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoDopen, {str("disc0:/link_out")}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoDopen, {str("host0:/../..")}), IO_ERR_NOT_FOUND);
  // A rename has two paths and both are checked: the first two calls have a target outside, the
  // third a source outside. The checks below confirm that nothing moved in either direction.
  EXPECT_EQ(call(sceIoRename, {str("ms0:/inside.bin"), str("ms0:/../../moved")}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoRename, {str("ms0:/inside.bin"), str("disc0:/link_out/moved")}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoRename, {str("disc0:/link_file"), str("ms0:/stolen")}), IO_ERR_NOT_FOUND);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::exists(root_ + "/ms/inside.bin"));
  EXPECT_FALSE(fs::exists(base_ + "/moved"));
  EXPECT_FALSE(fs::exists(base_ + "/outdir/moved"));
  EXPECT_TRUE(fs::exists(base_ + "/secret"));
}

// Random paths built from traversal pieces: whatever opens must lie inside the root's device
// folders, and nothing outside may be created, changed or listed.
// ms0:/PSP/SAVEDATA swapped between a folder inside the memory stick and one outside it while
// the guest opens, writes, reads and renames files there: whichever way each call finds it, the
// outside files keep their names and bytes and no read returns them.
TEST_F(IoTest, ALinkSwappedDuringOpensNeverLeadsOutside) {
  const std::string outside = base_ + "/outside";
  spit(root_ + "/ms/PSP/inside/F.BIN", "inside text.");
  spit(outside + "/F.BIN", "outside text");
  spit(outside + "/R.BIN", "outside text");
  spit(root_ + "/ms/PSP/inside/R.BIN", "inside text.");
  // The three texts, "inside text.", "outside text" and "game's bytes", are all 12 bytes long, so
  // a file that was overwritten is told apart by its content and never by its size alone.
  psp_mem_write(BUF + 0x10000, "game's bytes", 12);
  int changed = 0, outside_reads = 0, steps = 0, refused_opens = 0;
  testing::internal::CaptureStderr();
  {
    io_test::link_swapper swapper(root_ + "/ms/PSP/SAVEDATA", "inside", outside, 2000);
    // Runs at least 60 steps and goes on until the swapper has finished, with 100000 as a limit so
    // that the test ends even if it does not. Every third step renames; the others take turns
    // writing F.BIN and reading R.BIN.
    for (; (steps < 60 || !swapper.done()) && steps < 100000; ++steps) {
      if (steps % 3 == 2) {  // a rename there and back
        call(sceIoRename, {str("ms0:/PSP/SAVEDATA/R.BIN"), str("ms0:/PSP/SAVEDATA/R2.BIN")});
        call(sceIoRename, {str("ms0:/PSP/SAVEDATA/R2.BIN"), str("ms0:/PSP/SAVEDATA/R.BIN")});
        // Any change outside is counted and then undone, so the next step starts from the known
        // state and one breach is not counted again by the steps after it.
        if (fs::exists(outside + "/R2.BIN") || !fs::exists(outside + "/R.BIN")) {
          ++changed;
          fs::remove(outside + "/R2.BIN");
          spit(outside + "/R.BIN", "outside text");
        }
        // The link may be swapped between the two renames, so that the first one works and the
        // second is refused. The file inside is then still called R2.BIN and is given its name
        // back through the host, or later steps would find no R.BIN.
        if (fs::exists(root_ + "/ms/PSP/inside/R2.BIN")) fs::rename(root_ + "/ms/PSP/inside/R2.BIN", root_ + "/ms/PSP/inside/R.BIN");
        continue;
      }
      const bool write = steps % 3 == 0;
      const u32 fd = write ? open("ms0:/PSP/SAVEDATA/F.BIN", PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC)
                           : open("ms0:/PSP/SAVEDATA/R.BIN");
      // Descriptors are at most 66 and error codes start at 0x80000000, so this comparison adds 1
      // for each refused open and 0 for each good one.
      refused_opens += fd >= 0x80000000u;
      if (fd >= 3 && fd < 0x80000000u) {
        if (write) {
          call(sceIoWrite, {fd, BUF + 0x10000, 12});
        } else if (read_all(fd) == "outside text") {
          ++outside_reads;
        }
        call(sceIoClose, {fd});
      }
      // Checked after each read and write step, because a write, or the truncation done by the
      // open itself, would show up here even when the open answered with an error.
      if (slurp(outside + "/F.BIN") != "outside text") {
        ++changed;
        spit(outside + "/F.BIN", "outside text");
      }
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  // Every open refused says why, once, whichever step found the link leading out: the lookup
  // or the open beneath the folder.
  int refusal_lines = 0;
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);)
    refusal_lines +=
        line.rfind("io: open \"ms0:/PSP/SAVEDATA/", 0) == 0 && line.find("\" refused: ") != std::string::npos;
  std::printf("%d calls: %d changed the outside files, %d reads returned them, %d opens refused, %d lines\n", steps,
              changed, outside_reads, refused_opens, refusal_lines);
  // Only lines about opens are counted, since the refused renames print lines too. Equal numbers
  // mean that each refused open printed one line: none was silent and none was reported twice.
  EXPECT_EQ(refusal_lines, refused_opens);
  EXPECT_GT(steps, 30);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(outside_reads, 0);
  EXPECT_EQ(slurp(outside + "/R.BIN"), "outside text");
  // The swaps end on the inside folder, where opens work as ever.
  const u32 fd = open("ms0:/PSP/SAVEDATA/R.BIN");
  ASSERT_GE(fd, 3u);
  EXPECT_EQ(read_all(fd), "inside text.");
  call(sceIoClose, {fd});
}

TEST_F(IoTest, RandomPathsNeverReachOutside) {
  spit(base_ + "/outside/secret_out.bin", "OUT");
  spit(root_ + "/disc/d/in.bin", "in");
  spit(root_ + "/ms/in.bin", "in");
  fs::create_directory_symlink(base_ + "/outside", root_ + "/disc/d/up");
  fs::create_symlink(base_ + "/outside/secret_out.bin", root_ + "/ms/o.bin");
  fs::create_directory_symlink(root_ + "/ms", root_ + "/disc/to_ms");  // inside: allowed
  const char* const PIECES[] = {"..", ".", "d", "D", "up", "UP", "in.bin", "o.bin", "new.bin", "to_ms", "", "...", "ms"};
  const char* const DEVICES[] = {"disc0:", "ms0:", "host0:", "umd1:", "", "/"};
  const char* const SEPARATORS[] = {"/", "\\", "//"};
  const u32 FLAGS[] = {PSP_O_RDONLY, PSP_O_WRONLY | PSP_O_CREAT, PSP_O_RDWR | PSP_O_CREAT | PSP_O_TRUNC,
                       PSP_O_WRONLY | PSP_O_APPEND};
  // The seed is constant and the numbers are used directly with %, and the standard lays down this
  // generator's output exactly, so a failing path comes up again on each run and with any standard
  // library.
  std::mt19937 rng(0x10F11E5);
  int opened = 0;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3000; ++i) {
    std::string path = DEVICES[rng() % 6];
    const int parts = 1 + static_cast<int>(rng() % 5);
    for (int p = 0; p < parts; ++p) {
      // The separator before the first piece is left out about half of the time, which gives both
      // "disc0:/d" and "disc0:d". Later pieces always get one.
      if (p || rng() % 2) path += SEPARATORS[rng() % 3];
      path += PIECES[rng() % 13];
    }
    const u32 flags = FLAGS[rng() % 4];
    const u32 fd = open(path, flags);
    if (fd >= 3 && fd <= 66) {
      ++opened;
      if (flags == PSP_O_RDONLY) {
        EXPECT_NE(read_all(fd), "OUT") << path;
      } else {
        // Writes one byte through whatever was opened for writing. If a path had led out, it would
        // show below as a changed secret_out.bin or as an extra name in the outside folder.
        psp_mem_write(BUF, "w", 1);
        call(sceIoWrite, {fd, BUF, 1});
      }
      call(sceIoClose, {fd});
    } else {
      EXPECT_EQ(fd, IO_ERR_NOT_FOUND) << path;
    }
    // The same path is also tried as a directory, whether or not it opened as a file, and none of
    // the names listed may be that of the outside file.
    const u32 id = call(sceIoDopen, {str(path)});
    if (id >= 1 && id <= 16) {
      while (call(sceIoDread, {id, REC}) == 1) {
        EXPECT_STRNE(reinterpret_cast<const char*>(psp_mem_translate(REC + 52, 1)), "secret_out.bin") << path;
      }
      call(sceIoDclose, {id});
    }
  }
  const std::string err = testing::internal::GetCapturedStderr();
  // Both sides of the rule were exercised.
  EXPECT_GT(opened, 300);
  EXPECT_GT(std::count(err.begin(), err.end(), '\n'), 300);
  EXPECT_EQ(platform::list_directory(base_ + "/outside"), std::vector<std::string>{"secret_out.bin"});
  EXPECT_EQ(slurp(base_ + "/outside/secret_out.bin"), "OUT");
  // The folder above the root may hold only what set-up put there, so a new.bin created one level
  // too high would be noticed too.
  EXPECT_EQ(platform::list_directory(base_), (std::vector<std::string>{"outside", "root"}));
}

TEST_F(IoTest, SymlinksInsideTheFolderAreFollowed) {
  spit(root_ + "/disc/real/a.bin", "via link");
  fs::create_directory_symlink(root_ + "/disc/real", root_ + "/disc/alias");
  // The link's own name and the file behind it are both asked for in another letter case, so the
  // lookup has to go on ignoring case after it has followed a link.
  const u32 fd = open("disc0:/ALIAS/A.BIN");
  ASSERT_GE(fd, 3u);
  EXPECT_EQ(read_all(fd), "via link");
}

TEST_F(IoTest, RenameMovesWithinTheTree) {
  spit(root_ + "/ms/PSP/a.tmp", "save");
  // The source is found though both its folder and its name are in another case, while the new
  // name is stored just as the guest spells it.
  EXPECT_EQ(call(sceIoRename, {str("ms0:/psp/A.TMP"), str("ms0:/PSP/a.bin")}), 0u);
  EXPECT_EQ(slurp(root_ + "/ms/PSP/a.bin"), "save");
  EXPECT_FALSE(fs::exists(root_ + "/ms/PSP/a.tmp"));
  EXPECT_EQ(call(sceIoRename, {str("ms0:/PSP/missing"), str("ms0:/PSP/b")}), IO_ERR_NOT_FOUND);
  // The device folders themselves stay where they are.
  EXPECT_EQ(call(sceIoRename, {str("ms0:/"), str("disc0:/ms")}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoRename, {str("ms0:/PSP"), str("host0:")}), IO_ERR_NOT_FOUND);
  EXPECT_TRUE(fs::is_directory(root_ + "/ms/PSP"));
}

// ---- Status records ---------------------------------------------------------------------------

struct stat_record {
  u32 mode, attr;
  u64 size;
  // Each time is eight half-words: year, month, day, hour, minute and second, then the
  // microseconds as a 32-bit number in the last two.
  u16 time[3][8];
  u32 priv0;
};
// Builds the copy field by field with guest loads, so it does not depend on how the host compiler
// lays out the structure. The size is put together from the low word at 8 and the high word at 12.
stat_record read_stat(u32 at) {
  stat_record r{};
  r.mode = psp_load_u32(at);
  r.attr = psp_load_u32(at + 4);
  r.size = psp_load_u32(at + 8) | static_cast<u64>(psp_load_u32(at + 12)) << 32;
  for (int t = 0; t < 3; ++t) {
    for (int i = 0; i < 8; ++i) r.time[t][i] = static_cast<u16>(psp_load_u16(at + 16 + 16 * t + 2 * i));
  }
  r.priv0 = psp_load_u32(at + 64);
  return r;
}

TEST_F(IoTest, GetstatDescribesHostFilesAndDirectories) {
  spit(root_ + "/disc/f.bin", std::string(5000, 'x'));
  spit(root_ + "/ms/m.bin", "m");
  // The word is given a known value before the call, since only then can "set to 0" be told apart
  // from "not written at all". On the disc it must become 0; on the memory stick the value must
  // survive.
  psp_store_u32(REC + 64, 0xDEAD0001);
  ASSERT_EQ(call(sceIoGetstat, {str("disc0:/F.BIN"), REC}), 0u);
  stat_record r = read_stat(REC);
  EXPECT_EQ(r.mode, 0x2000u | 0777);
  EXPECT_EQ(r.attr, 0x20u);
  EXPECT_EQ(r.size, 5000u);
  EXPECT_EQ(r.priv0, 0u);  // a disc path clears private word 0
  // The file was made a moment ago, so its year tells whether the field holds a full year or one
  // counted from 1900.
  EXPECT_GE(r.time[0][0], 2020);
  EXPECT_EQ(std::memcmp(r.time[0], r.time[1], 16), 0);
  EXPECT_EQ(std::memcmp(r.time[0], r.time[2], 16), 0);
  EXPECT_EQ(r.time[0][6] | r.time[0][7], 0);  // microseconds

  psp_store_u32(REC + 64, 0xDEAD0002);
  ASSERT_EQ(call(sceIoGetstat, {str("ms0:/m.bin"), REC}), 0u);
  EXPECT_EQ(read_stat(REC).priv0, 0xDEAD0002u);  // left alone off the disc

  ASSERT_EQ(call(sceIoGetstat, {str("ms0:/.."), REC}), IO_ERR_NOT_FOUND);
  fs::create_directories(root_ + "/ms/PSP/SAVEDATA");
  ASSERT_EQ(call(sceIoGetstat, {str("ms0:/PSP/SAVEDATA"), REC}), 0u);
  r = read_stat(REC);
  EXPECT_EQ(r.mode, 0x1000u | 0777);
  EXPECT_EQ(r.attr, 0x10u);

  // A device without a file name is a different error from a missing file. Colon only, one slash
  // and a mixture of slashes all count as having no name.
  for (const char* device : {"disc0:", "ms0:/", "host0:\\/", "umd0:"}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(call(sceIoGetstat, {str(device), REC}), IO_ERR_INVALID);
  }
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/nope"), REC}), IO_ERR_NOT_FOUND);
}

// ---- The extracted tree's sectors ---------------------------------------------------------------

// The data a game finds through getstat's start sector and reads back by raw-sector paths: each
// file on sectors of its own, in the order an image of the tree holds them.
class IoTreeTest : public IoTest {
 protected:
  void SetUp() override {
    IoTest::SetUp();
    // The first term repeats each 256 bytes, so on its own it would make all sectors alike. The
    // second term shifts it: byte 0 is 0, byte 2048 is 8 and byte 4096 is 16, so data read from
    // the wrong sector does not match. The 5000 bytes take two full sectors and 904 bytes of a
    // third.
    for (int i = 0; i < 5000; ++i) data_ += static_cast<char>(i * 7 + i / 256);
    spit(root_ + "/disc/PSP_GAME/USRDIR/DATA.BIN", data_);
    spit(root_ + "/disc/PSP_GAME/SYSDIR/EBOOT.BIN", "elf");
    spit(root_ + "/disc/UMD_DATA.BIN", "0123456789");
    spit(root_ + "/disc/empty.bin", "");
    spit(root_ + "/disc/b.txt", "b");
    spit(base_ + "/outside.bin", "secret");
    ASSERT_EQ(symlink((base_ + "/outside.bin").c_str(), (root_ + "/disc/link_out").c_str()), 0);
    testing::internal::CaptureStderr();
    // The layout sees the tree as it is at this moment, so all files and the link have to be in
    // place first. Files that a test adds later have no sector until it lays the tree out again.
    end_ = io_lay_out_disc_tree();
    layout_line_ = testing::internal::GetCapturedStderr();
  }
  // Fills the private word before asking, so a getstat that left it alone would return that value
  // and not a believable sector. 0 means that the file has no sector.
  u32 start_sector(const std::string& path) {
    psp_store_u32(REC + 64, 0xDEAD0001);
    EXPECT_EQ(call(sceIoGetstat, {str(path), REC}), 0u) << path;
    return psp_load_u32(REC + 64);
  }
  std::string data_;
  u32 end_ = 0;
  std::string layout_line_;
};

TEST_F(IoTreeTest, DirectoriesThenFilesInImageOrder) {
  // Root 18, PSP_GAME 19, SYSDIR 20, USRDIR 21; then root's B.TXT, EMPTY.BIN (no sector of its
  // own), UMD_DATA.BIN, then EBOOT.BIN and DATA.BIN's three sectors. The symlink out is left out.
  struct Case {
    const char* path;
    u32 sector;
  } const CASES[] = {
      {"disc0:/PSP_GAME", 19},          {"umd0:psp_game/sysdir", 20},       {"disc0:/PSP_GAME/USRDIR", 21},
      {"disc0:/b.txt", 22},             {"disc0:/empty.bin", 23},           {"disc0:/UMD_DATA.BIN", 23},
      {"disc0:/PSP_GAME/SYSDIR/EBOOT.BIN", 24}, {"disc0:/psp_game/usrdir/data.bin", 25},
  };
  for (const Case& c : CASES) EXPECT_EQ(start_sector(c.path), c.sector) << c.path;
  // DATA.BIN takes sectors 25, 26 and 27, so the first free one is 28, the 0x1C in the printed
  // line. The line gives that end as the sector after the last, and its 5 files leave out the
  // link.
  EXPECT_EQ(end_, 28u);
  EXPECT_EQ(layout_line_, "io: disc0: is served from " + root_ +
                              "/disc, its 5 files laid out on sectors 0x12 to 0x1C as an image of it would hold "
                              "them\n");
  psp_store_u32(REC + 64, 0xDEAD0002);
  ASSERT_EQ(call(sceIoGetstat, {str("ms0:/"), REC}), IO_ERR_INVALID);
  spit(root_ + "/ms/m.bin", "m");
  ASSERT_EQ(call(sceIoGetstat, {str("ms0:/m.bin"), REC}), 0u);
  EXPECT_EQ(psp_load_u32(REC + 64), 0xDEAD0002u);  // off the disc the word is left alone
  spit(root_ + "/disc/later.bin", "new");
  EXPECT_EQ(start_sector("disc0:/later.bin"), 0u);  // made after the layout: no sector
  // Laid out again, the tree as it is then.
  testing::internal::CaptureStderr();
  EXPECT_EQ(io_lay_out_disc_tree(), 29u);  // LATER.BIN now has one, between EMPTY.BIN and UMD_DATA.BIN
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(start_sector("disc0:/later.bin"), 23u);
  EXPECT_EQ(start_sector("disc0:/UMD_DATA.BIN"), 24u);
  EXPECT_EQ(start_sector("disc0:/psp_game/usrdir/data.bin"), 26u);
  // A file gone at a layout keeps no sector of the one before, should it come back.
  fs::remove(root_ + "/disc/b.txt");
  testing::internal::CaptureStderr();
  // This layout runs while B.TXT is missing. When the file comes back it must report 0 and not the
  // 22 it had before, so a new layout has to drop the old numbers and not merely add to them.
  io_lay_out_disc_tree();
  testing::internal::GetCapturedStderr();
  spit(root_ + "/disc/b.txt", "b");
  EXPECT_EQ(start_sector("disc0:/b.txt"), 0u);
}

// The layout's line names the root with its control characters escaped: a root whose name holds
// a newline and ESC forges no line and sends no escape to the terminal.
TEST_F(IoTest, TheDiscFolderLineEscapesControlCharacters) {
  const std::string odd = base_ + "/r\n\x1B[2Jx";
  spit(odd + "/disc/a.bin", "a");
  io_set_root(odd.c_str());
  testing::internal::CaptureStderr();
  io_lay_out_disc_tree();
  const std::string line = testing::internal::GetCapturedStderr();
  io_set_root(root_.c_str());
  // The root directory is on sector 18 (0x12) and the one file on 19, so the end is 20, which is
  // 0x14.
  EXPECT_EQ(line, "io: disc0: is served from " + base_ +
                      "/r\\x0A\\x1B[2Jx/disc, its 1 files laid out on sectors 0x12 to 0x14 as an image of it would "
                      "hold them\n");
}

TEST_F(IoTreeTest, RawSectorPathsReadTheFileHoldingTheSector) {
  const u32 lbn = start_sector("disc0:/PSP_GAME/USRDIR/DATA.BIN");
  char path[64];
  // The path asks for sector 0x19, where DATA.BIN starts, and 0x1388 bytes, its exact length, so
  // the read crosses two sector boundaries and ends with the file.
  std::snprintf(path, sizeof path, "disc0:/sce_lbn0x%X_size0x%X", lbn, 5000);
  const u32 fd = open(path);
  ASSERT_GE(fd, 3u);
  EXPECT_EQ(read_all(fd), data_);
  EXPECT_EQ(call(sceIoWrite, {fd, BUF, 1}), IO_ERR_READ_ONLY);
  psp_store_u32(REC, 0xDEAD0003);
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01020006, 0, 0, REC, 4}), 0u);
  EXPECT_EQ(psp_load_u32(REC), lbn);
  struct Case {
    const char* path;
    std::string bytes;
  } const CASES[] = {
      {"disc0:/sce_lbn0x1A_size0x800", data_.substr(2048, 2048)},
      {"umd0:sce_lbn1b_size800", data_.substr(4096)},  // cut at the file's end
      {"disc0:/sce_lbn0x19_size0x10", data_.substr(0, 16)},
      {"disc0:/sce_lbn0x17_size0x4", "0123"},  // the sector EMPTY.BIN shares with UMD_DATA.BIN
      {"disc0:/sce_lbn0x18_size0x800", "elf"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    const u32 d = open(c.path);
    ASSERT_GE(d, 3u);
    EXPECT_EQ(read_all(d), c.bytes);
    // Seeking to the end gives the length of the range that was opened: 16 for the row that asks
    // for 0x10 bytes, although the file behind it has 5000.
    EXPECT_EQ(call(sceIoLseek32, {d, 0, 2}), static_cast<u32>(c.bytes.size()));
    EXPECT_EQ(call(sceIoClose, {d}), 0u);
  }
  // A file opened by name reports its start sector too.
  const u32 named = open("disc0:/PSP_GAME/SYSDIR/EBOOT.BIN");
  psp_store_u32(REC, 0xDEAD0004);
  EXPECT_EQ(call(sceIoIoctl, {named, 0x01020006, 0, 0, REC, 4}), 0u);
  EXPECT_EQ(psp_load_u32(REC), 24u);
  const u32 off_disc = call(sceIoOpen, {str("ms0:/x.bin"), PSP_O_WRONLY | PSP_O_CREAT, 0});
  psp_store_u32(REC, 0xDEAD0005);
  // For a file off the disc the command still succeeds and writes 0 as the start sector. getstat
  // differs here: it leaves its word alone for such files.
  EXPECT_EQ(call(sceIoIoctl, {off_disc, 0x01020006, 0, 0, REC, 4}), 0u);
  EXPECT_EQ(psp_load_u32(REC), 0u);
}

TEST_F(IoTreeTest, SectorsNoFileHoldsAreRefusedOnceAloud) {
  testing::internal::CaptureStderr();
  // 0x1C is the first sector past the layout, 0x12 belongs to the root directory and not to a
  // file, 0 lies before the layout, and 0xFFFFFFFF is the highest number that can be asked for.
  // All four fail, but only the first prints a line.
  for (const char* path : {"disc0:/sce_lbn0x1C_size0x800", "disc0:/sce_lbn0x12_size0x800", "disc0:/sce_lbn0x0_size0x1",
                           "disc0:/sce_lbn0xFFFFFFFF_size0x1"}) {
    EXPECT_EQ(open(path), IO_ERR_NOT_FOUND) << path;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: open \"disc0:/sce_lbn0x1C_size0x800\": no file of the extracted disc holds sector 0x1C: not found "
            "(further such opens are counted)\n");
}

// A disc file the game keeps asking for is named once, at its second failed open; the rest are
// counted. Files found, and files off the disc, are never named.
TEST_F(IoTreeTest, AFileTheGameKeepsAskingForIsNamedOnce) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(open("disc0:/PSP_GAME/USRDIR/MISSING.BIN"), IO_ERR_NOT_FOUND);
  EXPECT_EQ(open("umd0:/other.bin"), IO_ERR_NOT_FOUND);  // once only: a probe, not a wait
  for (int i = 0; i < 3; ++i) EXPECT_EQ(open("ms0:/nothing.bin"), IO_ERR_NOT_FOUND);
  for (int i = 0; i < 3; ++i) EXPECT_GE(open("disc0:/b.txt"), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(open("disc0:/sce_lbn0x1C_size0x800"), IO_ERR_NOT_FOUND);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "io: the game waits for disc0:/PSP_GAME/USRDIR/MISSING.BIN which is not there\n"
            "io: open \"disc0:/sce_lbn0x1C_size0x800\": no file of the extracted disc holds sector 0x1C: not found "
            "(further such opens are counted)\n"
            "io: the game waits for disc0:/sce_lbn0x1C_size0x800 which is not there\n");
  const platform::captured_stream counts;
  diag_print_counts(counts.file());
  const std::string listed = counts.text();
  // Two files were asked for repeatedly: MISSING.BIN and the raw-sector path. Of the 5 opens of
  // the first, the 1st is silent, the 2nd names it and 3 are counted; of the 3 opens of the
  // second, 1 is left to count. That gives the 4 retried opens.
  EXPECT_NE(listed.find("  disc files the game waits for            2 (2 printed)\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("  retried opens of missing disc files      4 (0 printed)\n"), std::string::npos) << listed;
  io_init();  // starts counting afresh
  testing::internal::CaptureStderr();
  // After the reset the first open must be silent again and the second must print, which shows
  // that the memory of missing files was cleared along with the counts.
  for (int i = 0; i < 2; ++i) open("disc0:/PSP_GAME/USRDIR/MISSING.BIN");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: the game waits for disc0:/PSP_GAME/USRDIR/MISSING.BIN which is not there\n");
}

TEST_F(IoTest, NoDiscFolderNoLayout) {
  fs::remove_all(root_ + "/disc");
  testing::internal::CaptureStderr();
  EXPECT_EQ(io_lay_out_disc_tree(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- Directories ------------------------------------------------------------------------------

TEST_F(IoTest, DirectoryListingReturnsHostEntriesThenZero) {
  spit(root_ + "/ms/SAVE/A.BIN", "a");
  spit(root_ + "/ms/SAVE/b.txt", "b");
  fs::create_directories(root_ + "/ms/SAVE/SUB");
  // 255 bytes is the longest name the usual Linux file systems allow. With its closing zero it
  // fills 256 bytes of the record, from offset 52 to 307.
  const std::string long_name(255, 'L');
  spit(root_ + "/ms/SAVE/" + long_name, "");
  const u32 id = call(sceIoDopen, {str("ms0:/save")});
  ASSERT_GE(id, 1u);
  ASSERT_LE(id, 16u);
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) {
    // Fills the area before each call, so the checks below see exactly what the handler wrote: 52
    // zero bytes, the name and its closing zero, and nothing in the byte after that.
    std::memset(psp_mem_translate(REC, 400), 0xEE, 400);
    const u32 r = call(sceIoDread, {id, REC});
    if (r == 0) break;
    ASSERT_EQ(r, 1u);
    for (u32 b = 0; b < 52; ++b) ASSERT_EQ(psp_load_u8(REC + b), 0u) << b;
    const std::string name(reinterpret_cast<const char*>(psp_mem_translate(REC + 52, 256)));
    EXPECT_EQ(psp_load_u8(REC + 52 + static_cast<u32>(name.size()) + 1), 0xEEu);  // nothing past the zero
    names.push_back(name);
  }
  // The host gives entries in no set order, so the names are sorted before they are compared. "."
  // and ".." are part of the listing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.BIN", long_name, "SUB", "b.txt"}));
  // Once the end is reached, further calls go on answering 0 until the search is closed. After
  // that the same id is an error, as are 0 and 17 on either side of the table.
  EXPECT_EQ(call(sceIoDread, {id, REC}), 0u);
  EXPECT_EQ(call(sceIoDread, {id, REC}), 0u);
  EXPECT_EQ(call(sceIoDclose, {id}), 0u);
  EXPECT_EQ(call(sceIoDclose, {id}), IO_ERR_BAD_ID);
  EXPECT_EQ(call(sceIoDread, {id, REC}), IO_ERR_BAD_ID);
  EXPECT_EQ(call(sceIoDread, {0, REC}), IO_ERR_BAD_ID);
  EXPECT_EQ(call(sceIoDread, {17, REC}), IO_ERR_BAD_ID);
}

TEST_F(IoTest, DirectoryTableHoldsSixteen) {
  EXPECT_EQ(call(sceIoDopen, {str("ms0:/missing")}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoDopen, {str("ms0:/a-file")}), IO_ERR_NOT_FOUND);
  for (u32 i = 1; i <= 16; ++i) ASSERT_EQ(call(sceIoDopen, {str("ms0:/")}), i);
  EXPECT_EQ(call(sceIoDopen, {str("ms0:/")}), IO_ERR_TOO_MANY);
  EXPECT_EQ(call(sceIoDclose, {5}), 0u);
  // The first free id is used again, here the 5 that was just closed. A bare "disc0:" can be
  // opened as a directory, although getstat refuses it for having no file name.
  EXPECT_EQ(call(sceIoDopen, {str("disc0:")}), 5u);
}

// ---- ioctl and devctl -------------------------------------------------------------------------

TEST_F(IoTest, IoctlCommandsOnHostFiles) {
  spit(root_ + "/disc/i.bin", "0123456789");
  const u32 fd = open("disc0:/i.bin");
  const u32 in = BUF + 0x1000, out = BUF + 0x2000;
  // seek: offset 6 (low, high), whence 0 at +12
  psp_store_u32(in, 6);
  psp_store_u32(in + 4, 0);
  psp_store_u32(in + 12, 0);
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01010005, in, 16, 0, 0}), 0u);
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 2}), 2u);
  EXPECT_EQ(guest_bytes(BUF, 2), "67");
  // Only the high word changes. With its top bit set, the 64-bit offset is far below zero, so the
  // seek fails with its own error code and the position stays at 8, as the later read shows.
  psp_store_u32(in + 4, 0x80000000);  // a negative offset
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01010005, in, 16, 0, 0}), IO_ERR_SEEK);

  psp_store_u32(out, 0xDEAD0003);
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01020006, 0, 0, out, 4}), 0u);
  EXPECT_EQ(psp_load_u32(out), 0u);  // host files have no start sector
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01020007, 0, 0, out, 8}), 0u);
  EXPECT_EQ(psp_load_u32(out), 10u);
  EXPECT_EQ(psp_load_u32(out + 4), 0u);
  // The position is 8 after the seek to 6 and the read of two bytes. A size query that moved to
  // the end and did not come back would make this read answer 0.
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 1}), 1u);  // the size query kept the position
  EXPECT_EQ(guest_bytes(BUF, 1), "8");

  // The word at the input buffer is the number of bytes to read. Byte 9 is the only one left, so
  // the command answers 1 and not the 3 asked for. The table below relies on this 3 as well: an
  // output buffer of 2 is too short for it.
  psp_store_u32(in, 3);
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01030008, in, 4, out, 3}), 1u);  // only "9" is left
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01F010DB, 0, 0, 0, 0}), 0u);

  struct Short {
    u32 cmd, in, in_len, out, out_len;
  };
  // Each row spoils one thing about an otherwise good call: either the buffer address is 0 with a
  // sufficient length, or the address is good and the length is too small. All are refused as
  // invalid, so no command may write to a null or short buffer.
  const Short SHORT[] = {
      {0x01010005, 0, 16, 0, 0}, {0x01010005, in, 3, 0, 0},   {0x01020006, 0, 0, 0, 4},
      {0x01020006, 0, 0, out, 3}, {0x01020007, 0, 0, out, 7}, {0x01030008, in, 4, out, 2},
      {0x01030008, 0, 4, out, 8},
  };
  for (const Short& s : SHORT) {
    SCOPED_TRACE(s.cmd);
    EXPECT_EQ(call(sceIoIoctl, {fd, s.cmd, s.in, s.in_len, s.out, s.out_len}), IO_ERR_INVALID);
  }
  testing::internal::CaptureStderr();
  // An unknown command is printed with all its arguments and answers 0, so the guest carries on as
  // if it had worked.
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x12345678, in, 4, out, 8}), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: ioctl fd 3 cmd 0x12345678 (in 0x09001000/4, out 0x09002000/8) not implemented\n");
}

u32 s_notified_uid = 0, s_notified_arg = 0;
// Takes the place of the kernel's callback function and keeps to its contract: 0 for the one uid
// it knows, whose call it records, and -1 for any other. The recorded values stay as they are when
// the uid is unknown.
int fake_notify(u32 uid, u32 arg) {
  if (uid != 0xDEAD0010) return -1;
  s_notified_uid = uid;
  s_notified_arg = arg;
  return 0;
}

TEST_F(IoTest, DevctlCommandsAndTheMemoryStickCallback) {
  const u32 in = BUF + 0x1000, out = BUF + 0x2000, target = BUF + 0x3000;
  const u32 dev = str("mscmhc0:");
  struct Case {
    u32 cmd;
    u32 out_len;
    std::vector<u32> words;  // expected words at out
  };
  const Case CASES[] = {
      {0x01F20001, 8, {0, 0x10}}, {0x01F20002, 4, {0x10}}, {0x02025801, 4, {4}},
      {0x02025806, 4, {1}},       {0x02425823, 4, {0}},    {0x02425824, 4, {0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cmd);
    // Both words are filled first, so a command that answers with one word can also be seen to
    // have written it and not just to have found a matching value.
    for (u32 i = 0; i < 2; ++i) psp_store_u32(out + 4 * i, 0xDEAD0004);
    EXPECT_EQ(call(sceIoDevctl, {dev, c.cmd, 0, 0, out, c.out_len}), 0u);
    for (std::size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(psp_load_u32(out + 4 * static_cast<u32>(i)), c.words[i]);
    // Short buffers: nothing written, still 0.
    psp_store_u32(out, 0xDEAD0005);
    // With an output buffer one byte too short the command writes nothing and still answers 0.
    // This differs from the ioctl commands, which report a short buffer as an error.
    EXPECT_EQ(call(sceIoDevctl, {dev, c.cmd, 0, 0, out, c.out_len - 1}), 0u);
    EXPECT_EQ(psp_load_u32(out), 0xDEAD0005u);
  }

  // The input buffer does not receive the answer: it holds the address of the place that does. The
  // five words must therefore appear at target, and an input shorter than the 4 bytes of that
  // address is refused.
  psp_store_u32(in, target);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02425818, in, 4, 0, 0}), 0u);
  const u32 capacity[] = {0x8000, 0x8000, 0x8000, 512, 64};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(target + 4 * i), capacity[i]);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02425818, in, 3, 0, 0}), IO_ERR_INVALID);

  psp_store_u32(in, 0xDEAD0010);
  testing::internal::CaptureStderr();
  // The three registrations show the three outcomes: no hook installed, a hook that knows the uid,
  // and a hook that does not. The guest gets 0 each time, and only the printed line tells them
  // apart.
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02015804, in, 4, 0, 0}), 0u);  // no hook installed yet
  io_set_callback_notify(fake_notify);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02415821, in, 4, 0, 0}), 0u);
  psp_store_u32(in, 0xDEAD0011);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02015804, in, 4, 0, 0}), 0u);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x02015805, 0, 0, 0, 0}), 0u);
  EXPECT_EQ(call(sceIoDevctl, {dev, 0x7777, in, 4, out, 8}), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: devctl \"mscmhc0:\" 0x02015804: memory stick callback 0xDEAD0010 is not a callback\n"
            "io: devctl \"mscmhc0:\" 0x02415821: memory stick callback 0xDEAD0010 notified: inserted\n"
            "io: devctl \"mscmhc0:\" 0x02015804: memory stick callback 0xDEAD0011 is not a callback\n"
            "io: devctl \"mscmhc0:\" cmd 0x00007777 (in 0x09001000/4, out 0x09002000/8) not implemented\n");
  EXPECT_EQ(s_notified_uid, 0xDEAD0010u);
  EXPECT_EQ(s_notified_arg, 1u);  // "inserted"
}

TEST_F(IoTest, TraceLinesFollowTheEnvironment) {
  spit(root_ + "/disc/t.bin", "t");
  testing::internal::CaptureStderr();
  open("disc0:/t.bin");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Set after a first open has already been made without a trace, so the setting must be looked up
  // at the time of an open and not kept from the first one.
  setenv("TARROW_TRACE_IO", "1", 1);
  testing::internal::CaptureStderr();
  open("disc0:/T.BIN");
  open("disc0:/none", PSP_O_RDONLY);
  // The trace shows the host's spelling where a file was found, so T.BIN appears as t.bin. Where
  // none was found, the path is shown as the guest wrote it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: open \"disc0:/T.BIN\" -> \"" + root_ + "/disc/t.bin\" flags 0x1: ok\n"
            "io: open \"disc0:/none\" -> \"" + root_ + "/disc/none\" flags 0x1: not found\n");
}

TEST_F(IoTest, RegistersThirteenHandlers) {
  psp_hle_reset();
  io_register();
  spit(root_ + "/disc/r.bin", "r");
  guest_regs.r[R_A0] = str("disc0:/r.bin");
  guest_regs.r[R_A1] = PSP_O_RDONLY;
  psp_hle_call(firmware::sceIoOpen.nid);
  EXPECT_EQ(guest_regs.r[R_V0], 3u);
  guest_regs.r[R_A0] = 3;
  psp_hle_call(firmware::sceIoClose.nid);
  EXPECT_EQ(guest_regs.r[R_V0], 0u);
  const u32 nids[] = {firmware::sceIoRead.nid, firmware::sceIoWrite.nid, firmware::sceIoLseek.nid, firmware::sceIoLseek32.nid, firmware::sceIoRename.nid, firmware::sceIoGetstat.nid,
                      firmware::sceIoIoctl.nid, firmware::sceIoDevctl.nid, firmware::sceIoDopen.nid, firmware::sceIoDread.nid, firmware::sceIoDclose.nid};
  for (u32 nid : nids) {
    guest_regs.r[R_A0] = 0;
    // v0 is given a value before each call and must have changed afterwards. That shows only that
    // some handler ran for the number; with 0 as the argument, the result itself is of no
    // interest. With open and close above, these eleven make up the 13.
    guest_regs.r[R_V0] = 0xDEAD0006;
    psp_hle_call(nid);
    EXPECT_NE(guest_regs.r[R_V0], 0xDEAD0006u) << std::hex << nid;
  }
  EXPECT_EQ(psp_hle_unimplemented_calls(), 0u);
}

// ---- The disc image ---------------------------------------------------------------------------

class IoImageTest : public IoTest {
 protected:
  void SetUp() override {
    IoTest::SetUp();
    iso_test_node tree = test_dir("", {
        test_dir("PSP_GAME", {test_dir("SYSDIR", {test_file("EBOOT.BIN;1", std::vector<u8>(5000, 0xE0))})}),
        test_file("README.;1", std::vector<u8>{'r', 'e', 'a', 'd'}),
    });
    // The first byte of a record's date is the years since 1900, so 99 gives 1999, a year that
    // cannot be mistaken for the host file's own time.
    tree.children[1].date[0] = 99;  // 1999-12-18 20:30:15
    image_ = build_test_iso(tree);
    image_path_ = base_ + "/game.iso";
    // The image is written beside the root folder and not below it, and it has to be complete
    // before iso_open reads it.
    ASSERT_TRUE(platform::write_file_atomic(image_path_, image_.bytes.data(), image_.bytes.size()));
    testing::internal::CaptureStderr();
    ASSERT_EQ(iso_open(image_path_.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "io: disc0: is served from " + image_path_ + " (2048-byte root directory at sector 18)\n");
  }
  iso_test_image image_;
  std::string image_path_;
};

TEST_F(IoImageTest, DiscFilesComeFromTheImage) {
  // The tree gets a file of the same name with other content, so the comparison shows which of the
  // two was served. The image has to win on all three disc devices.
  spit(root_ + "/disc/PSP_GAME/SYSDIR/EBOOT.BIN", "tree copy");
  for (const char* path : {"disc0:/PSP_GAME/SYSDIR/EBOOT.BIN", "umd0:psp_game\\sysdir\\eboot.bin",
                           "umd1:/PSP_GAME/SYSDIR/EBOOT.BIN"}) {
    SCOPED_TRACE(path);
    const u32 fd = open(path);
    ASSERT_GE(fd, 3u);
    // 999 does not divide the 2048 bytes of a sector, so some reads begin in one sector and end in
    // the next, and the pieces still have to join up to the full 5000 bytes.
    EXPECT_EQ(read_all(fd, 999), std::string(5000, '\xE0'));
    call(sceIoClose, {fd});
  }
  EXPECT_EQ(open("disc0:/PSP_GAME/SYSDIR"), IO_ERR_NOT_FOUND);  // a directory
  EXPECT_EQ(open("disc0:/NOPE"), IO_ERR_NOT_FOUND);
  // Other devices still come from the tree.
  spit(root_ + "/ms/m.bin", "ms");
  EXPECT_EQ(read_all(open("ms0:/m.bin")), "ms");
}

// The directories kept from lookups are bounded together: past the limit the least recently
// used go, and a lookup that walks one again reads it again.
TEST_F(IoTest, ImageDirectoriesKeptAreBoundedAndReadAgainOnDemand) {
  std::vector<iso_test_node> dirs;
  for (char c = '0'; c < '4'; ++c)
    dirs.push_back(test_dir(std::string("D") + c, {test_file("F.;1", std::vector<u8>{static_cast<u8>(c)})}));
  const iso_test_image image = build_test_iso(test_dir("", dirs));
  const std::string path = base_ + "/dirs.iso";
  ASSERT_TRUE(platform::write_file_atomic(path, image.bytes.data(), image.bytes.size()));
  testing::internal::CaptureStderr();
  ASSERT_EQ(iso_open(path.c_str()), 0);
  testing::internal::GetCapturedStderr();
  const auto read_one = [&](char c) {
    const u32 fd = open((std::string("disc0:/D") + c + "/F").c_str());
    EXPECT_GE(fd, 3u) << c;
    const std::string got = read_all(fd, 10);
    call(sceIoClose, {fd});
    return got;
  };
  EXPECT_EQ(read_one('0'), "0");
  std::size_t two = 0;
  EXPECT_EQ(io_image_directories_kept(&two), 2u);  // the root and D0
  // The limit is set to what the root and one D directory take together. The four D directories
  // are alike in size, so there is room for the root and any one of them.
  io_set_image_directory_limit(two);
  // No directory comes up twice in a row, so each lookup has to drop the one before and read its
  // own. 0 and 2 come back after having been dropped, and must give the right byte again.
  for (char c : {'1', '2', '3', '0', '2'}) {
    EXPECT_EQ(read_one(c), std::string(1, c));
    std::size_t bytes = 0;
    EXPECT_EQ(io_image_directories_kept(&bytes), 2u) << c;  // the root, used by every lookup, stays
    EXPECT_LE(bytes, two) << c;
  }
  // Raises the limit to the default of 256 MiB, so the next lookup adds D1 beside the root and D2
  // and nothing is dropped, which gives 3. Closing the image then empties the set.
  io_set_image_directory_limit(std::size_t{256} << 20);
  EXPECT_EQ(read_one('1'), "1");
  EXPECT_EQ(io_image_directories_kept(nullptr), 3u);
  EXPECT_EQ(iso_open(nullptr), 0);
  EXPECT_EQ(io_image_directories_kept(nullptr), 0u);
}

TEST_F(IoImageTest, ImageFilesSeekReadAndRefuseWrites) {
  const u32 fd = open("disc0:/README");
  ASSERT_GE(fd, 3u);
  EXPECT_EQ(call(sceIoWrite, {fd, BUF, 1}), IO_ERR_READ_ONLY);
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 100}), 4u);  // cut to the file's size
  EXPECT_EQ(guest_bytes(BUF, 4), "read");
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 100}), 0u);
  EXPECT_EQ(call(sceIoLseek32, {fd, 10, 0}), 10u);  // past the end is allowed
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 1}), 0u);
  // The position is 10, so 11 back would be -1, which is refused. A seek past the end is accepted,
  // but one before the start is not, and a refused one leaves the position where it was.
  EXPECT_EQ(call(sceIoLseek32, {fd, static_cast<u32>(-11), 1}), 0xFFFFFFFFu);
  EXPECT_EQ(call(sceIoLseek32, {fd, 0, 1}), 10u);  // the failed seek left the position
  EXPECT_EQ(call(sceIoLseek32, {fd, static_cast<u32>(-1), 2}), 3u);
  EXPECT_EQ(call(sceIoRead, {fd, BUF, 5}), 1u);
  EXPECT_EQ(guest_bytes(BUF, 1), "d");
  // a2 holds the low half, 0, and a3 the high half, 0x80000000, so the offset is the lowest 64-bit
  // number there is. The addition to the current position must not wrap round, and the -1 fills
  // both v0 and v1.
  call(sceIoLseek, {fd, 0, 0, 0x80000000, 1});  // 64-bit offset far into the negative
  EXPECT_EQ(guest_regs.r[R_V0], 0xFFFFFFFFu);
  EXPECT_EQ(guest_regs.r[R_V1], 0xFFFFFFFFu);

  const u32 out = BUF + 0x2000;
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01020006, 0, 0, out, 4}), 0u);
  EXPECT_EQ(psp_load_u32(out), test_extent(image_, "README.;1"));
  EXPECT_EQ(call(sceIoIoctl, {fd, 0x01020007, 0, 0, out, 8}), 0u);
  EXPECT_EQ(psp_load_u32(out), 4u);
}

TEST_F(IoImageTest, RawSectorPathsOpenSectorRanges) {
  const u32 fd = open("disc0:/sce_lbn0x10_size0x800");
  ASSERT_GE(fd, 3u);
  // Sector 0x10 is 16, and 16 times 2048 is 0x8000, where an image keeps its primary volume
  // descriptor. Raw-sector paths thus reach sectors that belong to no file.
  EXPECT_EQ(read_all(fd), std::string(reinterpret_cast<const char*>(image_.bytes.data()) + 0x8000, 2048));
  const u32 fd2 = open("umd0:sce_lbn12_size5");  // hexadecimal without the 0x: sector 0x12
  EXPECT_EQ(read_all(fd2), std::string(reinterpret_cast<const char*>(image_.bytes.data()) + 0x12 * 2048, 5));
  // Drops the image, after which the same path is answered from the extracted tree's layout. None
  // has been made here, so the open fails with the tree's own message.
  io_init();
  testing::internal::CaptureStderr();
  EXPECT_EQ(open("disc0:/sce_lbn0x10_size0x800"), IO_ERR_NOT_FOUND);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "io: open \"disc0:/sce_lbn0x10_size0x800\": no file of the extracted disc holds sector 0x10: not found "
            "(further such opens are counted)\n");
  ASSERT_EQ(iso_open(image_path_.c_str()), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(io_lay_out_disc_tree(), 0u);  // the image's own sectors stand
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_all(open("disc0:/sce_lbn0x10_size0x800")).size(), 2048u);
}

TEST_F(IoImageTest, GetstatOfImageEntries) {
  psp_store_u32(REC + 64, 0xDEAD0007);
  ASSERT_EQ(call(sceIoGetstat, {str("disc0:/readme"), REC}), 0u);
  const stat_record r = read_stat(REC);
  // Entries of the image are reported without write permission, 0555, where host files have 0777.
  // The rest of the mode is the same for both.
  EXPECT_EQ(r.mode, 0x2000u | 0555);
  EXPECT_EQ(r.attr, 0x20u);
  EXPECT_EQ(r.size, 4u);
  EXPECT_EQ(r.priv0, test_extent(image_, "README.;1"));
  const u16 when[8] = {1999, 12, 18, 20, 30, 15, 0, 0};  // 1900 + 99; the GMT offset is ignored
  for (int t = 0; t < 3; ++t) EXPECT_EQ(std::memcmp(r.time[t], when, 16), 0) << t;
  ASSERT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/SYSDIR"), REC}), 0u);
  EXPECT_EQ(read_stat(REC).mode, 0x1000u | 0555);
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/X"), REC}), IO_ERR_NOT_FOUND);
}

TEST_F(IoImageTest, DirectoriesAreListedFromTheTree) {
  // A file that only the tree has. The listing must show it and must leave out SYSDIR, which only
  // the image has here: opens use the image, but directory listings still come from the extracted
  // folder.
  spit(root_ + "/disc/PSP_GAME/tree_only.bin", "");
  const u32 id = call(sceIoDopen, {str("disc0:/PSP_GAME")});
  ASSERT_GE(id, 1u);
  std::vector<std::string> names;
  while (call(sceIoDread, {id, REC}) == 1) names.emplace_back(reinterpret_cast<const char*>(psp_mem_translate(REC + 52, 1)));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "tree_only.bin"}));
}

// Directory records of the image that claim too much: one past the image's end is named once
// and finds nothing; one that runs exactly to the end is read once, whatever the misses.
TEST_F(IoImageTest, OversizedDirectoriesAreNamedOnceAndReadOnce) {
  const u32 root_sector = 18;
  u8* root = image_.bytes.data() + root_sector * 2048;
  u8* rec = nullptr;
  // Looks for the record by its content: the name starts 33 bytes in and its length is the byte
  // before it. The limit keeps all 41 bytes, 33 and the 8 of the name, inside the sector.
  for (u32 at = 0; at + 41 < 2048 && !rec; ++at) {
    if (std::memcmp(root + at + 33, "PSP_GAME", 8) == 0 && root[at + 32] == 8) rec = root + at;
  }
  ASSERT_NE(rec, nullptr);
  const u32 extent = (rec[2] | rec[3] << 8 | rec[4] << 16 | static_cast<u32>(rec[5]) << 24);
  // A record holds its length twice, lowest byte first at 10 to 13 and highest byte first at 14 to
  // 17. Both copies are changed: byte 0 of the value goes to 10 and to 17. The image is then
  // written again and opened anew, so the changed record is the one in use.
  const auto set_length = [&](u32 length) {
    for (int i = 0; i < 4; ++i) {
      rec[10 + i] = static_cast<u8>(length >> (8 * i));
      rec[17 - i] = static_cast<u8>(length >> (8 * i));
    }
    ASSERT_TRUE(platform::write_file_atomic(image_path_, image_.bytes.data(), image_.bytes.size()));
    testing::internal::CaptureStderr();
    ASSERT_EQ(iso_open(image_path_.c_str()), 0);
    testing::internal::GetCapturedStderr();
  };

  set_length(0xFFFFFFFF);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(open("disc0:/PSP_GAME/SYSDIR/EBOOT.BIN"), IO_ERR_NOT_FOUND);
    EXPECT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/OTHER"), REC}), IO_ERR_NOT_FOUND);
  }
  std::string err = testing::internal::GetCapturedStderr();
  // The repeated opens also bring up the line about a file the game waits for, so the comparison
  // stops where that one begins. What is left must be a single line for six lookups.
  EXPECT_EQ(err.substr(0, err.find("io: the game waits")),
            "io: the image's directory at sector " + std::to_string(extent) +
                " claims 4294967295 bytes, past the image's end (" + std::to_string(image_.bytes.size()) +
                " bytes): no file in it is found\n");
  EXPECT_GE(open("disc0:/README"), 3u);  // the rest of the image serves on

  // The length that reaches from the directory's first sector to the last byte of the image: its
  // full size less the bytes before that sector. One byte more would be past the end.
  set_length(static_cast<u32>(image_.bytes.size() - u64{extent} * 2048));
  testing::internal::CaptureStderr();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/NOPE" + std::to_string(i)), REC}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/SYSDIR/EBOOT.BIN"), REC}), 0u);
  // With the image gone, lookups in the directories read so far still answer: no miss read
  // the directory again.
  fs::remove(image_path_);
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/PSP_GAME/SYSDIR/EBOOT.BIN"), REC}), 0u);
  EXPECT_EQ(read_stat(REC).size, 5000u);
  EXPECT_EQ(call(sceIoGetstat, {str("disc0:/psp_game/nope"), REC}), IO_ERR_NOT_FOUND);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(IoIsoOpen, RefusedImagesLeaveTheTreeInCharge) {
  const platform::scoped_temp_dir temp("skql_io");
  ASSERT_FALSE(temp.path().empty());
  const std::string dir = temp.path();
  ASSERT_EQ(psp_mem_init(), 0);
  io_init();
  const std::vector<u8> good = build_test_iso(test_dir("", {})).bytes;
  const auto put = [&](const std::string& name, std::vector<u8> bytes) {
    platform::write_file_atomic(dir + "/" + name, bytes.data(), bytes.size());
  };
  // Writes a number lowest byte first. Only that copy of the root record's two-way fields is
  // changed in the images below.
  const auto put32 = [](std::vector<u8>& b, std::size_t at, u32 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<u8>(v >> (8 * k));
  };
  constexpr std::size_t ROOT = 0x8000 + 156;  // the root record in the primary descriptor
  std::vector<u8> boot = good;
  boot[0x8000] = 0;  // a boot record where the primary descriptor belongs
  put("boot.iso", boot);
  // Ends 256 bytes into the volume descriptor, so the descriptor's start is present but the sector
  // is not complete.
  put("short.iso", std::vector<u8>(good.begin(), good.begin() + 0x8100));
  std::vector<u8> far = good;
  put32(far, ROOT + 2, 0x00100000);  // sector 1 Mi: 2 GiB into an image of a few sectors
  put("far.iso", far);
  std::vector<u8> long_root = good;
  // The length alone would fit the image, but the directory starts at a later sector, so start and
  // length have to be added together before they are compared with the size.
  put32(long_root, ROOT + 10, static_cast<u32>(good.size()));
  put("long_root.iso", long_root);
  std::vector<u8> empty_root = good;
  put32(empty_root, ROOT + 10, 0);
  put("empty_root.iso", empty_root);
  std::vector<u8> file_root = good;
  // Byte 25 of a directory record holds its flags. With all of them cleared, the record describes
  // a plain file.
  file_root[ROOT + 25] = 0;
  put("file_root.iso", file_root);
  std::vector<u8> low_root = good;
  put32(low_root, ROOT + 2, 0);  // sector 0: the system area, where no directory lies
  put("low_root.iso", low_root);
  std::vector<u8> set_root = good;
  put32(set_root, ROOT + 2, 17);  // on the set's terminator, which lies in sector 17 here
  put("set_root.iso", set_root);
  ASSERT_EQ(mkfifo((dir + "/fifo.iso").c_str(), 0600), 0);
  const u32 root_sector = good[ROOT + 2] | good[ROOT + 3] << 8;

  const std::string KEPT = "; disc0: stays on the extracted tree\n";
  const auto not_iso = [&](const std::string& path) {
    return "io: \"" + path + "\" is not an ISO 9660 image" + KEPT;
  };
  struct Case {
    std::string path;
    std::string err;
  };
  const Case CASES[] = {
      {dir + "/boot.iso", not_iso(dir + "/boot.iso")},
      {dir + "/short.iso", not_iso(dir + "/short.iso")},
      {dir + "/missing.iso", "io: cannot read \"" + dir + "/missing.iso\": No such file or directory" + KEPT},
      {dir, "io: cannot read \"" + dir + "\": it is a directory" + KEPT},
      {dir + "/fifo.iso", "io: cannot read \"" + dir + "/fifo.iso\": it is not a regular file" + KEPT},
      {"/dev/zero", "io: cannot read \"/dev/zero\": it is not a regular file" + KEPT},
      {dir + "/far.iso", "io: \"" + dir + "/far.iso\" is refused: its root directory (sector 1048576, 2048 bytes) runs "
                         "past the end of the image (" + std::to_string(good.size()) + " bytes)" + KEPT},
      {dir + "/long_root.iso", "io: \"" + dir + "/long_root.iso\" is refused: its root directory (sector " +
                                   std::to_string(root_sector) + ", " + std::to_string(good.size()) +
                                   " bytes) runs past the end of the image (" + std::to_string(good.size()) +
                                   " bytes)" + KEPT},
      {dir + "/empty_root.iso",
       "io: \"" + dir + "/empty_root.iso\" is refused: its root directory is empty (0 bytes)" + KEPT},
      {dir + "/low_root.iso", "io: \"" + dir + "/low_root.iso\" is refused: its root directory (sector 0) lies in "
                              "the system area or on the volume descriptor" + KEPT},
      {dir + "/set_root.iso", "io: \"" + dir + "/set_root.iso\" is refused: its root directory (sector 17) lies in "
                              "the volume descriptor set (sectors 16 to 17)" + KEPT},
      {dir + "/file_root.iso", "io: \"" + dir +
                                   "/file_root.iso\" is refused: its root directory record is not marked as a "
                                   "directory" + KEPT},
  };
  const auto open_descriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  const auto open_before = open_descriptors();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    // Each refusal has to print its own reason and end with the remark that the tree stays in use,
    // and the rows for the FIFO and the endless device must come back without waiting or reading
    // on.
    EXPECT_EQ(iso_open(c.path.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
  }
  EXPECT_EQ(open_descriptors(), open_before);  // no refusal keeps the image open
  // The root may end exactly at the end of the image.
  std::vector<u8> exact = good;
  // The longest length that still fits: everything from the root's sector to the end of the image.
  // This is the accepted neighbour of the refused long_root.iso.
  put32(exact, ROOT + 10, static_cast<u32>(good.size() - root_sector * ISO_SECTOR_SIZE));
  put("exact.iso", exact);
  testing::internal::CaptureStderr();
  EXPECT_EQ(iso_open((dir + "/exact.iso").c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is served from"), std::string::npos);
  EXPECT_EQ(iso_open(nullptr), 0);
  EXPECT_EQ(iso_open(""), 0);
  // Without an image, raw sector paths are refused.
  testing::internal::CaptureStderr();
  guest_regs.r[R_A0] = 0x08800000;
  // The 22 bytes are the 21 characters of the path and its closing zero.
  psp_mem_write(0x08800000, "disc0:/sce_lbn0_size1", 22);
  sceIoOpen();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(guest_regs.r[R_V0], IO_ERR_NOT_FOUND);
  fs::remove_all(dir);
}

// ---- Real images made by xorriso ----------------------------------------------------------------

class IoXorrisoTest : public IoTest {
 protected:
  void SetUp() override {
    disc_ = SKQL_IO_TEST_DISC;
    // Skips before the base set-up has run, so base_ is still empty when TearDown comes, and
    // nothing is deleted.
    if (disc_.empty()) GTEST_SKIP() << "no test images: xorriso or python3 was not found when the build was configured";
    IoTest::SetUp();
    // Replaces the temporary root by the prepared folder, which all tests of this fixture share.
    // They only read from it; anything written there would still be present for the next test.
    io_set_root((disc_ + "/root").c_str());
    tree_ = disc_ + "/root/disc";
  }
  // Every file of the tree, relative to disc/.
  std::vector<std::string> tree_files() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(tree_)) {
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), tree_).string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string disc_, tree_;
};

TEST_F(IoXorrisoTest, ImageAndTreeServeTheSameBytes) {
  const std::vector<std::string> files = tree_files();
  // Makes sure that the prepared tree is really there, since an empty one would let the comparison
  // below pass without opening a single file.
  ASSERT_GT(files.size(), 100u);
  // The empty name stands for the extracted tree without an image, so the same comparison is made
  // once from the tree and once from each image, always against the tree's files.
  for (const char* image : {"", "versioned.iso", "plain.iso"}) {
    SCOPED_TRACE(*image ? image : "tree");
    io_init();
    io_set_root((disc_ + "/root").c_str());
    testing::internal::CaptureStderr();
    ASSERT_EQ(iso_open(*image ? (disc_ + "/" + image).c_str() : nullptr), 0);
    testing::internal::GetCapturedStderr();
    for (const std::string& rel : files) {
      SCOPED_TRACE(rel);
      const u32 fd = open("disc0:/" + rel);
      ASSERT_GE(fd, 3u);
      ASSERT_LE(fd, 66u);
      const std::string expected = slurp(tree_ + "/" + rel);
      // Odd-sized reads cross every sector boundary in the larger files.
      EXPECT_EQ(read_all(fd, expected.size() > 100000 ? 1000003 : 777), expected);
      ASSERT_EQ(call(sceIoIoctl, {fd, 0x01020007, 0, 0, REC, 8}), 0u);
      EXPECT_EQ(psp_load_u32(REC), expected.size());
      // Closing here is required: the tree has more than 100 files and the table has 64 slots, so
      // without it the opens would run out of descriptors part of the way through.
      ASSERT_EQ(call(sceIoClose, {fd}), 0u);
    }
  }
}

TEST_F(IoXorrisoTest, LookupsAgreeWithLibcdio) {
  for (const char* image : {"versioned.iso", "plain.iso"}) {
    SCOPED_TRACE(image);
    std::ifstream manifest(disc_ + "/" + image + ".manifest");
    if (!manifest) GTEST_SKIP() << "libcdio's iso-info was not found when the build was configured";
    testing::internal::CaptureStderr();
    ASSERT_EQ(iso_open((disc_ + "/" + image).c_str()), 0);
    testing::internal::GetCapturedStderr();
    std::string path, kind;
    u32 lsn = 0, size = 0, rows = 0;
    // Each row of the list has a path, a start sector, a size and a kind. It comes from another
    // reader of the same image, so agreement does not rest on this code's own understanding of the
    // format.
    while (manifest >> path >> lsn >> size >> kind) {
      SCOPED_TRACE(path);
      ++rows;
      ASSERT_EQ(call(sceIoGetstat, {str("disc0:" + path), REC}), 0u);
      const stat_record r = read_stat(REC);
      EXPECT_EQ(r.priv0, lsn);
      EXPECT_EQ(r.size, size);
      EXPECT_EQ(r.attr, kind == "d" ? 0x10u : 0x20u);
    }
    // The loop ends without complaint at the first row it cannot read, so the count confirms that
    // the list was not empty or cut short.
    EXPECT_GT(rows, 140u);
  }
}

TEST_F(IoXorrisoTest, ListingsComeFromTheTreeWithTheImageInUse) {
  testing::internal::CaptureStderr();
  ASSERT_EQ(iso_open((disc_ + "/versioned.iso").c_str()), 0);
  testing::internal::GetCapturedStderr();
  const u32 id = call(sceIoDopen, {str("disc0:/MANY")});
  ASSERT_GE(id, 1u);
  std::vector<std::string> names;
  while (call(sceIoDread, {id, REC}) == 1) names.emplace_back(reinterpret_cast<const char*>(psp_mem_translate(REC + 52, 1)));
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {".", ".."};
  for (const std::string& n : platform::list_directory(tree_ + "/MANY")) expected.push_back(n);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // 120 files and the two dot entries, far more than fit in one or two calls, so the listing has
  // to be right over a long run of reads.
  EXPECT_EQ(names.size(), 122u);
}

}  // namespace
