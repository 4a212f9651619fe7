// Savedata in a temporary memory-stick folder: every kind of operation with its result codes,
// the PARAM.SFO bytes, names that would leave the save folder, and saves cut off midway.
#include "host/io/savedata.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/platform/file.h"
#include "host/platform/file_internal.h"
#include "host/io/test_files.h"
#include "host/platform/scoped_temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr u32 BLOCK = 0x08800000;
constexpr u32 DATA = 0x08900000;    // the data buffer, 1 MiB
constexpr u32 ICONS = 0x08A00000;   // the optional files' bytes, 64 KiB apart
constexpr u32 LISTS = 0x08B00000;   // save-name lists and the records
constexpr u32 RECORD = 0x08B10000;  // a second record area

constexpr u32 MODE_AUTOLOAD = 0, MODE_AUTOSAVE = 1, MODE_LOAD = 2, MODE_SAVE = 3, MODE_LISTLOAD = 4, MODE_LISTSAVE = 5,
              MODE_LISTDELETE = 6, MODE_SIZES = 8, MODE_AUTODELETE = 9, MODE_DELETE = 10, MODE_LIST = 11,
              MODE_FILES = 12, MODE_READDATA = 16, MODE_GETSIZE = 22;

constexpr u32 OK = 0, NO_DATA = 0x80110307, NO_ID_LIST = 0x80110308, NO_FOLDER = 0x80110327,
              BAD_FILE = 0x80110329, NOTHING_TO_DELETE = 0x80110347, WRITE_FAILED = 0x80110385,
              USED_FOLDER_MISSING = 0x801103C7;

using io_test::slurp;
using io_test::spit;

// Every path below `root` with its contents ("<dir>" for a folder).
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(e.path(), root).string();
    out[rel] = e.is_directory() ? "<dir>" : slurp(e.path().string());
  }
  return out;
}

std::string guest_text(u32 at, std::size_t n) {
  const char* p = reinterpret_cast<const char*>(psp_mem_translate(at, n));
  return std::string(p, strnlen(p, n));
}

// A time record of these years, with its fields in range and no microseconds.
void expect_present_time(u32 at) {
  EXPECT_GE(psp_load_u16(at), 2024u);
  EXPECT_LE(psp_load_u16(at), 2200u);
  EXPECT_GE(psp_load_u16(at + 2), 1u);
  EXPECT_LE(psp_load_u16(at + 2), 12u);
  EXPECT_LE(psp_load_u16(at + 4), 31u);
  EXPECT_LE(psp_load_u16(at + 6), 23u);
  EXPECT_EQ(psp_load_u32(at + 12), 0u);
}

class SavedataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    ASSERT_FALSE(tmp_.path().empty());
    ms_ = tmp_ / "ms";
    saves_ = ms_ + "/PSP/SAVEDATA";
    savedata_set_sync(false);
    names("GAMEXYZAB", "DATA00", "DATA.BIN");
  }

  void set_u32(u32 offset, u32 v) { psp_store_u32(BLOCK + offset, v); }
  u32 get_u32(u32 offset) { return psp_load_u32(BLOCK + offset); }
  // Writes the whole field: the text, then zeros (none when the text fills the field).
  void set_text(u32 at, const std::string& s, std::size_t field) {
    for (std::size_t i = 0; i < field; ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  void names(const std::string& game, const std::string& save, const std::string& file) {
    set_text(BLOCK + 60, game, 13);
    set_text(BLOCK + 76, save, 20);
    set_text(BLOCK + 100, file, 13);
  }
  // The data buffer holds `bytes`; the data size says so.
  void data(const std::string& bytes, u32 buffer_size = 1 << 20) {
    psp_mem_write(DATA, bytes.data(), bytes.size());
    set_u32(116, DATA);
    set_u32(120, buffer_size);
    set_u32(124, static_cast<u32>(bytes.size()));
  }
  // Optional file i (0 ICON0.PNG, 1 ICON1.PMF, 2 PIC1.PNG, 3 SND0.AT3).
  void optional_file(u32 i, u32 address, const std::string& bytes) {
    if (address) psp_mem_write(address, bytes.data(), bytes.size());
    set_u32(1412 + i * 16, address);
    set_u32(1412 + i * 16 + 4, static_cast<u32>(bytes.size()));
    set_u32(1412 + i * 16 + 8, static_cast<u32>(bytes.size()));
  }
  // A save-name list at LISTS, ended by an empty name.
  void save_list(const std::vector<std::string>& list) {
    for (std::size_t i = 0; i <= list.size(); ++i)
      set_text(LISTS + static_cast<u32>(i) * 20, i < list.size() ? list[i] : "", 20);
    set_u32(96, LISTS);
  }
  u32 run(u32 mode) {
    set_u32(48, mode);
    return savedata_run(ms_.c_str(), BLOCK);
  }
  std::string folder(const std::string& name) const { return saves_ + "/" + name; }

  platform::scoped_temp_dir tmp_{"skql_savedata"};
  std::string ms_, saves_;
};

// ---- Save and the PARAM.SFO bytes -------------------------------------------------------------

// PARAM.SFO of the save below, laid out by hand from the file's table: header, six index
// entries {u16 key offset, u16 format, u32 length, u32 maximum, u32 data offset}, the keys.
std::string golden_param_sfo() {
  std::string g(
      "\x00PSF"              // magic
      "\x01\x01\x00\x00"     // version 1.1
      "\x74\x00\x00\x00"     // key table at 116 = 20 + 6 * 16
      "\xC4\x00\x00\x00"     // data table at 196 = 116 + 80
      "\x06\x00\x00\x00"     // six entries
      // CATEGORY: key 0, text, "MS" + zero = 3, maximum 4, data 0
      "\x00\x00\x04\x02" "\x03\x00\x00\x00" "\x04\x00\x00\x00" "\x00\x00\x00\x00"
      // PARENTAL_LEVEL: key 9, integer, 4, 4, data 4
      "\x09\x00\x04\x04" "\x04\x00\x00\x00" "\x04\x00\x00\x00" "\x04\x00\x00\x00"
      // SAVEDATA_DETAIL: key 24, text, "Hunting log." 12 + 1, 1024, data 8
      "\x18\x00\x04\x02" "\x0D\x00\x00\x00" "\x00\x04\x00\x00" "\x08\x00\x00\x00"
      // SAVEDATA_DIRECTORY: key 40, text, "GAMEXYZABDATA00" 15 + 1, 64, data 1032 = 0x408
      "\x28\x00\x04\x02" "\x10\x00\x00\x00" "\x40\x00\x00\x00" "\x08\x04\x00\x00"
      // SAVEDATA_TITLE: key 59, text, "Village 1" 9 + 1, 128, data 1096 = 0x448
      "\x3B\x00\x04\x02" "\x0A\x00\x00\x00" "\x80\x00\x00\x00" "\x48\x04\x00\x00"
      // TITLE: key 74, text, "Skarn" 5 + 1, 128, data 1224 = 0x4C8
      "\x4A\x00\x04\x02" "\x06\x00\x00\x00" "\x80\x00\x00\x00" "\xC8\x04\x00\x00"
      "CATEGORY\0PARENTAL_LEVEL\0SAVEDATA_DETAIL\0SAVEDATA_DIRECTORY\0SAVEDATA_TITLE\0TITLE\0",
      196);
  g.resize(1548, '\0');
  g.replace(196 + 0, 2, "MS");
  g.replace(196 + 4, 1, "\x05");  // parental level 5
  g.replace(196 + 8, 12, "Hunting log.");
  g.replace(196 + 1032, 15, "GAMEXYZABDATA00");
  g.replace(196 + 1096, 9, "Village 1");
  g.replace(196 + 1224, 5, "Skarn");
  return g;
}

TEST_F(SavedataTest, AutosaveWritesTheFolderDataIconsAndParamSfo) {
  set_text(BLOCK + 128, "Skarn", 128);
  set_text(BLOCK + 256, "Village 1", 128);
  set_text(BLOCK + 384, "Hunting log.", 1024);
  psp_store_u8(BLOCK + 1408, 5);
  std::string bytes(3000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  data(bytes);
  optional_file(0, ICONS, std::string(300, 'i'));
  optional_file(1, ICONS + 0x10000, "");               // size 0: no file
  optional_file(2, 0, std::string(50, 'p'));           // address 0: no file
  optional_file(3, ICONS + 0x30000, std::string(20, 's'));
  // The words after the four descriptors are no fifth file.
  set_u32(1476, ICONS);
  set_u32(1484, 100);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(MODE_AUTOSAVE), OK);
  const std::string log = testing::internal::GetCapturedStderr();
  const std::string dir = folder("GAMEXYZABDATA00");
  EXPECT_EQ(platform::list_directory(dir), (std::vector<std::string>{"DATA.BIN", "ICON0.PNG", "PARAM.SFO", "SND0.AT3"}));
  EXPECT_EQ(slurp(dir + "/DATA.BIN"), bytes);
  EXPECT_EQ(slurp(dir + "/ICON0.PNG"), std::string(300, 'i'));
  EXPECT_EQ(slurp(dir + "/SND0.AT3"), std::string(20, 's'));
  const std::string sfo = slurp(dir + "/PARAM.SFO");
  ASSERT_EQ(sfo.size(), 1548u);
  EXPECT_EQ(sfo, golden_param_sfo());
  EXPECT_NE(log.find("savedata: saved " + dir + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("savedata: AUTOSAVE game \"GAMEXYZAB\" save \"DATA00\" file \"DATA.BIN\" -> 0x00000000\n"),
            std::string::npos) << log;

  // Load it back into a smaller buffer: the buffer's worth, and the file's full size.
  std::memset(psp_mem_translate(DATA, 3000), 0, 3000);
  set_u32(120, 1000);
  set_u32(124, 0);
  EXPECT_EQ(run(MODE_AUTOLOAD), OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(psp_mem_translate(DATA, 1000)), 1000), bytes.substr(0, 1000));
  EXPECT_EQ(psp_load_u8(DATA + 1000), 0u);
  EXPECT_EQ(get_u32(124), 3000u);

  // Saving again replaces the files, never appends.
  data("short");
  EXPECT_EQ(run(MODE_AUTOSAVE), OK);
  EXPECT_EQ(slurp(dir + "/DATA.BIN"), "short");
}

TEST_F(SavedataTest, EmptySaveNameAndItsMarkerNameTheGamesOwnFolder) {
  names("GAMEXYZAB", "<>", "D");
  data("x");
  EXPECT_EQ(run(MODE_AUTOSAVE), OK);
  EXPECT_EQ(slurp(folder("GAMEXYZAB") + "/D"), "x");
  // The directory text keeps the marker as the game wrote it.
  const std::string sfo = slurp(folder("GAMEXYZAB") + "/PARAM.SFO");
  EXPECT_EQ(sfo.substr(196 + 1032, 12), std::string("GAMEXYZAB<>\0", 12));
  names("GAMEXYZAB", "", "D");
  data("y");
  EXPECT_EQ(run(MODE_LOAD), OK);
  EXPECT_EQ(psp_load_u8(DATA), static_cast<u32>('x'));
  EXPECT_EQ(platform::list_directory(saves_), (std::vector<std::string>{"GAMEXYZAB"}));
}

TEST_F(SavedataTest, NoMemoryStickFolderMeansTheDefaultOne) {
  const fs::path cwd = fs::current_path();
  fs::current_path(tmp_.path());
  data("x");
  set_u32(48, MODE_AUTOSAVE);
  EXPECT_EQ(savedata_run("", BLOCK), OK);  // never the file system's root
  EXPECT_EQ(savedata_run(nullptr, BLOCK), OK);
  fs::current_path(cwd);
  EXPECT_EQ(slurp(folder("GAMEXYZABDATA00") + "/DATA.BIN"), "x");  // ms_ is tmp_/ms
}

TEST_F(SavedataTest, SaveFailsWhenTheFolderOrFileCannotBeMade) {
  spit(folder("GAMEXYZABDATA00"), "a file where the folder goes");
  data("x");
  EXPECT_EQ(run(MODE_SAVE), WRITE_FAILED);
  names("GAMEXYZAB", "DATA01", "DATA.BIN");
  fs::create_directories(folder("GAMEXYZABDATA01") + "/DATA.BIN");  // a folder where the file goes
  EXPECT_EQ(run(MODE_SAVE), WRITE_FAILED);
  set_u32(116, 0x00000010);  // a data buffer outside guest memory
  names("GAMEXYZAB", "DATA02", "DATA.BIN");
  EXPECT_EQ(run(MODE_SAVE), WRITE_FAILED);
  EXPECT_FALSE(platform::file_exists(folder("GAMEXYZABDATA02") + "/PARAM.SFO"));
  // A pattern names no folder to save to.
  names("GAMEXYZAB", "DATA<>", "DATA.BIN");
  data("x");
  EXPECT_EQ(run(MODE_SAVE), WRITE_FAILED);
  // No data file name: only PARAM.SFO (and the icons).
  names("GAMEXYZAB", "DATA03", "");
  EXPECT_EQ(run(MODE_SAVE), OK);
  EXPECT_EQ(platform::list_directory(folder("GAMEXYZABDATA03")), (std::vector<std::string>{"PARAM.SFO"}));
}

// ---- Loading and reading ----------------------------------------------------------------------

TEST_F(SavedataTest, LoadAndReadDataAnswerWithTheirCodes) {
  spit(folder("GAMEXYZABDATA00") + "/DATA.BIN", "saved bytes");
  fs::create_directories(folder("GAMEXYZABEMPTY"));
  struct Case {
    u32 mode;
    const char* save;
    const char* file;
    u32 result;
    const char* read;  // what the data buffer holds afterwards
  };
  const Case CASES[] = {
      {MODE_LOAD, "DATA00", "DATA.BIN", OK, "saved bytes"},
      {MODE_LOAD, "DATA99", "DATA.BIN", NO_DATA, ""},     // no such save
      {MODE_LOAD, "EMPTY", "DATA.BIN", NO_DATA, ""},      // the save lacks its data file
      {MODE_LOAD, "EMPTY", "", OK, ""},                   // no data file asked for
      {MODE_AUTOLOAD, "DATA00", "DATA.BIN", OK, "saved bytes"},
      {MODE_READDATA, "DATA00", "DATA.BIN", OK, "saved bytes"},
      {MODE_READDATA, "DATA99", "DATA.BIN", NO_FOLDER, ""},
      {MODE_READDATA, "EMPTY", "DATA.BIN", BAD_FILE, ""},
      {15, "DATA00", "DATA.BIN", OK, "saved bytes"},      // READDATASECURE
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.save + " " + c.file);
    names("GAMEXYZAB", c.save, c.file);
    data(std::string(16, '\0'));
    set_u32(124, 0xDEAD0001);
    EXPECT_EQ(run(c.mode), c.result);
    EXPECT_EQ(guest_text(DATA, 16), c.read);
    EXPECT_EQ(get_u32(124), c.result == OK && *c.file ? 11u : 0xDEAD0001u);
  }
  // A buffer outside guest memory cannot be filled.
  names("GAMEXYZAB", "DATA00", "DATA.BIN");
  set_u32(116, 0x00000010);
  EXPECT_EQ(run(MODE_LOAD), NO_DATA);
  EXPECT_EQ(run(MODE_READDATA), BAD_FILE);
}

TEST_F(SavedataTest, LoadPatternTakesTheFirstMatchingFolder) {
  for (const char* n : {"GAMEXYZABDATA07", "GAMEXYZABDATA03", "GAMEXYZABOTHER", "OTHERGAMEDATA01", ".GAMEXYZABDATA01"})
    spit(folder(n) + "/DATA.BIN", n);
  struct Case {
    const char* save;
    u32 result;
    const char* chosen;  // the save name written back
  };
  const Case CASES[] = {
      {"DATA<>", OK, "DATA03"},  // listing order; the hidden folder is never a match
      {"OTH<>", OK, "OTHER"},
      {"<>X", OK, "DATA03"},     // only the part before the marker counts
      {"NONE<>", NO_DATA, "NONE<>"},
      {"DATA0", NO_DATA, "DATA0"},  // no marker: the exact name only
      {"<>", NO_DATA, "<>"},        // the marker alone: the game's own folder, which is not there
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.save);
    names("GAMEXYZAB", c.save, "DATA.BIN");
    data(std::string(32, '\0'));
    EXPECT_EQ(run(MODE_LOAD), c.result);
    EXPECT_EQ(guest_text(BLOCK + 76, 20), c.chosen);
    if (c.result == OK) {
      EXPECT_EQ(guest_text(DATA, 32), std::string("GAMEXYZAB") + c.chosen);
    }
  }
}

// ---- Choosing from a list ---------------------------------------------------------------------

TEST_F(SavedataTest, ListModesChooseExistingOrFreeNames) {
  struct Case {
    u32 mode;
    std::vector<std::string> list;
    u32 focus;
    const char* block_save;
    u32 result;
    const char* chosen;  // the save that was saved, loaded or deleted; the block's name for a save
  };
  // DATA00 and DATA02 exist.
  const Case CASES[] = {
      {MODE_LISTSAVE, {"DATA00", "DATA01"}, 1, "X", OK, "DATA01"},
      {MODE_LISTSAVE, {"DATA00", "DATA02"}, 1, "X", OK, "DATA00"},          // none free: the first
      {MODE_LISTSAVE, {"DATA00", "DATA01"}, 0, "DATA00", OK, "DATA00"},     // focus 0: the block's own
      {MODE_LISTSAVE, {"DATA00", "DATA01"}, 1, "DATA00", OK, "DATA01"},     // focus set: not so
      {MODE_LISTSAVE, {"../x", "DATA01"}, 1, "X", OK, "DATA01"},           // a refused name is passed over
      {MODE_LISTSAVE, {"../x", "DATA00"}, 1, "X", WRITE_FAILED, "X"},      // ... and not taken at the end
      {MODE_LISTLOAD, {"DATA01", "DATA02", "DATA00"}, 1, "X", OK, "DATA02"},
      {MODE_LISTLOAD, {"DATA01", "DATA03"}, 1, "X", NO_DATA, "X"},
      {MODE_LISTLOAD, {"DATA01", "", "DATA00"}, 1, "X", NO_DATA, "X"},    // the list ends at an empty name
      {MODE_LISTDELETE, {"DATA01", "DATA02"}, 1, "X", OK, "DATA02"},
      {MODE_LISTDELETE, {"DATA01"}, 1, "X", NOTHING_TO_DELETE, "X"},
      {7, {"DATA00"}, 1, "X", OK, "DATA00"},                               // LISTALLDELETE
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.list.front() + " focus " + std::to_string(c.focus));
    fs::remove_all(saves_);
    spit(folder("GAMEXYZABDATA00") + "/DATA.BIN", "DATA00");
    spit(folder("GAMEXYZABDATA02") + "/DATA.BIN", "DATA02");
    names("GAMEXYZAB", c.block_save, "DATA.BIN");
    save_list(c.list);
    set_u32(1480, c.focus);
    data("new");
    const u32 result = run(c.mode);
    EXPECT_EQ(result, c.result);
    if (c.mode != MODE_LISTDELETE && c.mode != 7) {
      EXPECT_EQ(guest_text(BLOCK + 76, 20), c.chosen);
    }
    if (result != OK) continue;
    const std::string dir = folder(std::string("GAMEXYZAB") + c.chosen);
    if (c.mode == MODE_LISTSAVE) {
      EXPECT_EQ(slurp(dir + "/DATA.BIN"), "new");
    }
    if (c.mode == MODE_LISTLOAD) {
      EXPECT_EQ(guest_text(DATA, 8), c.chosen);
    }
    if (c.mode == MODE_LISTDELETE || c.mode == 7) {
      EXPECT_FALSE(platform::file_exists(dir));
    }
  }
}

// ---- Deleting ---------------------------------------------------------------------------------

TEST_F(SavedataTest, DeleteRemovesTheSaveAndLeavesHiddenAndSubfolders) {
  const std::string dir = folder("GAMEXYZABDATA00");
  spit(dir + "/DATA.BIN", "d");
  spit(dir + "/PARAM.SFO", "p");
  spit(dir + "/.DATA.BIN.123.4.tmp", "a save cut off midway");
  EXPECT_EQ(run(MODE_DELETE), OK);
  EXPECT_FALSE(platform::file_exists(dir));
  EXPECT_EQ(run(MODE_AUTODELETE), NOTHING_TO_DELETE);

  spit(dir + "/DATA.BIN", "d");
  spit(dir + "/.keep", "the user's");
  spit(dir + "/sub/x", "x");
  EXPECT_EQ(run(20), OK);  // ERASE
  EXPECT_EQ(snapshot(dir), (std::map<std::string, std::string>{{".keep", "the user's"}, {"sub", "<dir>"}, {"sub/x", "x"}}));
}

// ---- Listings ---------------------------------------------------------------------------------

TEST_F(SavedataTest, ListWritesTheMatchingFoldersUpToTheMaximum) {
  for (const char* n : {"GAMEXYZABDATA01", "GAMEXYZABDATA00", "GAMEXYZABSYS", "OTHERDATA00", ".GAMEXYZABDATA09"})
    fs::create_directories(folder(n));
  spit(folder("GAMEXYZABDATA02"), "a file, not a save");
  // 2001-02-03 04:05:06 local time on every folder.
  std::tm tm{};
  tm.tm_year = 101, tm.tm_mon = 1, tm.tm_mday = 3, tm.tm_hour = 4, tm.tm_min = 5, tm.tm_sec = 6, tm.tm_isdst = -1;
  const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  for (const auto& e : fs::directory_iterator(saves_)) ASSERT_EQ(utime(e.path().c_str(), &times), 0);
  // An entry whose time cannot be read is listed with the present time.
  ASSERT_EQ(symlink("nowhere", folder("GAMEXYZABSYZ").c_str()), 0);

  EXPECT_EQ(run(MODE_LIST), NO_ID_LIST);
  struct Case {
    const char* save;
    u32 maximum;
    std::vector<std::string> found;
  };
  const Case CASES[] = {
      {"DATA<>", 8, {"DATA00", "DATA01"}},
      {"<>", 8, {"DATA00", "DATA01", "SYS", "SYZ"}},
      {"", 2, {"DATA00", "DATA01"}},
      {"", 0, {}},
      {"SYS", 8, {"SYS"}},
      {"../", 8, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.save);
    names("GAMEXYZAB", c.save, "");
    std::memset(psp_mem_translate(LISTS, 0x1000), 0xEE, 0x1000);
    psp_store_u32(RECORD, c.maximum);
    psp_store_u32(RECORD + 4, 0xDEAD0001);
    psp_store_u32(RECORD + 8, LISTS);
    set_u32(1524, RECORD);
    EXPECT_EQ(run(MODE_LIST), OK);
    ASSERT_EQ(psp_load_u32(RECORD + 4), c.found.size());
    for (u32 i = 0; i < c.found.size(); ++i) {
      const u32 e = LISTS + i * 72;
      EXPECT_EQ(psp_load_u32(e), 0x11FFu);
      for (u32 t = 0; t < 3; ++t) {
        const u32 at = e + 4 + t * 16;
        if (c.found[i] == "SYZ") {
          expect_present_time(at);
          continue;
        }
        EXPECT_EQ(psp_load_u16(at), 2001u);
        EXPECT_EQ(psp_load_u16(at + 2), 2u);
        EXPECT_EQ(psp_load_u16(at + 4), 3u);
        EXPECT_EQ(psp_load_u16(at + 6), 4u);
        EXPECT_EQ(psp_load_u16(at + 8), 5u);
        EXPECT_EQ(psp_load_u16(at + 10), 6u);
        EXPECT_EQ(psp_load_u32(at + 12), 0u);
      }
      EXPECT_EQ(guest_text(e + 52, 20), c.found[i]);
      EXPECT_EQ(psp_load_u8(e + 71), 0u);  // zero-filled to the name's end
    }
    EXPECT_EQ(psp_load_u8(LISTS + c.found.size() * 72), 0xEEu);  // nothing past the last entry
  }
}

TEST_F(SavedataTest, FilesListsTheSavesFilesButParamSfo) {
  set_u32(1528, 0);
  EXPECT_EQ(run(MODE_FILES), BAD_FILE);  // no record
  set_u32(1528, RECORD);
  EXPECT_EQ(run(MODE_FILES), NO_FOLDER);
  const std::string dir = folder("GAMEXYZABDATA00");
  spit(dir + "/PARAM.SFO", std::string(1548, 'p'));
  spit(dir + "/ICON0.PNG", std::string(300, 'i'));
  spit(dir + "/DATA.BIN", std::string(70000, 'd'));
  spit(dir + "/.DATA.BIN.1.2.tmp", "cut");
  spit(dir + "/SUB/x", "x");
  for (u32 maximum : {8u, 1u}) {
    SCOPED_TRACE(maximum);
    std::memset(psp_mem_translate(LISTS, 0x1000), 0xEE, 0x1000);
    for (u32 w = 0; w < 9; ++w) psp_store_u32(RECORD + w * 4, 0xDEAD0000 + w);
    psp_store_u32(RECORD + 4, maximum);
    psp_store_u32(RECORD + 28, LISTS);
    EXPECT_EQ(run(MODE_FILES), OK);
    const std::vector<std::pair<std::string, u64>> expected = {{"DATA.BIN", 70000}, {"ICON0.PNG", 300}};
    const u32 n = std::min<u32>(maximum, 2);
    EXPECT_EQ(psp_load_u32(RECORD + 12), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + 16), n);
    EXPECT_EQ(psp_load_u32(RECORD + 20), 0u);
    for (u32 i = 0; i < n; ++i) {
      const u32 e = LISTS + i * 80;
      EXPECT_EQ(psp_load_u32(e), 0x21FFu);
      EXPECT_EQ(psp_load_u32(e + 4), 0u);
      EXPECT_EQ(psp_load_u32(e + 8), expected[i].second);
      EXPECT_EQ(psp_load_u32(e + 12), 0u);
      for (u32 t = 0; t < 3; ++t) {
        expect_present_time(e + 16 + t * 16);
      }
      EXPECT_EQ(guest_text(e + 64, 16), expected[i].first);
      EXPECT_EQ(psp_load_u8(e + 79), 0u);
    }
    EXPECT_EQ(psp_load_u8(LISTS + n * 80), 0xEEu);
  }
}

// ---- Space ------------------------------------------------------------------------------------

TEST_F(SavedataTest, SizesReportFreeUsedAndRequiredSpace) {
  spit(folder("GAMEXYZABDATA00") + "/DATA.BIN", std::string(40000, 'd'));
  spit(folder("GAMEXYZABBIG") + "/A", std::string(1048576 - 32768, 'a'));  // 31 clusters
  spit(folder("GAMEXYZABBIG") + "/B", std::string(1, 'b'));                // 1 more: 1 MB
  struct Case {
    const char* used_save;
    u64 data_size;
    const char* file;
    u32 icon_size;
    u32 result;
    u32 used_clusters;
    const char* used_text;
    u32 required_clusters;
    const char* required_text;
  };
  const Case CASES[] = {
      // 40,000 bytes take 2 clusters: 64 KB. Required 64 KB + 40,000 -> 64 KB + 3 * 28,672 -> 32 KB each.
      {"DATA00", 40000, "DATA.BIN", 28672, OK, 2, "64 KB", 2 + 2 + 3, "224 KB"},
      // No data file name: its size does not count.
      {"DATA00", 40000, "", 0, OK, 2, "64 KB", 2, "64 KB"},
      // 32 clusters are 1 MB; 64 KB + 2 MB needed -> "2 MB".
      {"BIG", 2 * 1048576, "DATA.BIN", 0, OK, 32, "1 MB", 2 + 64, "2 MB"},
      {"NONE", 0, "DATA.BIN", 0, USED_FOLDER_MISSING, 0, "", 2, "64 KB"},
      {"../..", 0, "DATA.BIN", 0, USED_FOLDER_MISSING, 0, "", 2, "64 KB"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.used_save);
    names("GAMEXYZAB", "X", c.file);
    set_u32(124, static_cast<u32>(c.data_size));
    for (u32 i = 0; i < 4; ++i) set_u32(1412 + i * 16 + 8, i < 3 ? c.icon_size : 0);
    set_u32(1484, 0x10000);  // after the four descriptors: no size of theirs
    std::memset(psp_mem_translate(RECORD, 0x300), 0xEE, 0x300);
    set_u32(1488, RECORD);
    set_u32(1492, RECORD + 0x100);
    set_u32(1496, RECORD + 0x200);
    set_text(RECORD + 0x100, "GAMEXYZAB", 13);
    set_text(RECORD + 0x110, c.used_save, 20);
    EXPECT_EQ(run(MODE_SIZES), c.result);
    EXPECT_EQ(psp_load_u32(RECORD), 32768u);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 32768u);
    EXPECT_EQ(psp_load_u32(RECORD + 8), 1048576u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(psp_mem_translate(RECORD + 12, 8)), 8), std::string("1024 MB\0", 8));
    const u32 used = RECORD + 0x100;
    EXPECT_EQ(psp_load_u32(used + 36), c.used_clusters);
    EXPECT_EQ(psp_load_u32(used + 40), c.used_clusters * 32);
    EXPECT_EQ(guest_text(used + 44, 8), c.used_text);
    EXPECT_EQ(psp_load_u32(used + 52), c.used_clusters * 32);
    EXPECT_EQ(guest_text(used + 56, 8), c.used_text);
    EXPECT_EQ(psp_load_u8(used + 63), 0u);
    const u32 req = RECORD + 0x200;
    EXPECT_EQ(psp_load_u32(req), c.required_clusters);
    EXPECT_EQ(psp_load_u32(req + 4), c.required_clusters * 32);
    EXPECT_EQ(guest_text(req + 8, 8), c.required_text);
    EXPECT_EQ(psp_load_u32(req + 16), c.required_clusters * 32);
    EXPECT_EQ(guest_text(req + 20, 8), c.required_text);
    EXPECT_EQ(psp_load_u8(req + 28), 0xEEu);  // the record is 28 bytes
  }
  // Records left unset are not written.
  std::memset(psp_mem_translate(RECORD, 0x300), 0xEE, 0x300);
  set_u32(1488, 0);
  set_u32(1492, 0);
  set_u32(1496, 0);
  EXPECT_EQ(run(MODE_SIZES), OK);
  EXPECT_EQ(psp_load_u32(RECORD), 0xEEEEEEEEu);
}

// A sparse data file of 4 TiB: the used space saturates (its KB do not fit a word) rather than
// wrapping to a small size, and its text keeps its unit.
TEST_F(SavedataTest, SizesOfAHugeSparseFileSaturate) {
  spit(folder("GAMEXYZABHUGE") + "/DATA.BIN", "");
  ASSERT_EQ(truncate((folder("GAMEXYZABHUGE") + "/DATA.BIN").c_str(), static_cast<off_t>(4) << 40), 0);
  spit(folder("GAMEXYZABHUGE") + "/ICON0.PNG", std::string(100, 'i'));
  names("GAMEXYZAB", "X", "DATA.BIN");
  set_u32(1488, 0);
  set_u32(1496, 0);
  set_u32(1492, RECORD);
  set_text(RECORD, "GAMEXYZAB", 13);
  set_text(RECORD + 16, "HUGE", 20);
  EXPECT_EQ(run(MODE_SIZES), OK);
  EXPECT_EQ(psp_load_u32(RECORD + 36), (u32{4} << 25) + 1);  // 4 TiB in 32 KB clusters, and the icon's
  EXPECT_EQ(psp_load_u32(RECORD + 40), 0xFFFFFFFFu);
  EXPECT_EQ(guest_text(RECORD + 44, 8), "9999 MB");
  EXPECT_EQ(psp_load_u32(RECORD + 52), 0xFFFFFFFFu);
  EXPECT_EQ(guest_text(RECORD + 56, 8), "9999 MB");
}

TEST_F(SavedataTest, GetSizeReportsTheSpaceTheEntriesLackBeyondTheFreeSpace) {
  fs::create_directories(folder("GAMEXYZABDATA00"));
  struct Case {
    const char* save;
    std::vector<u32> secure, normal;
    u32 result;
    u32 needed_kb;
    const char* text;
  };
  // The stick reports 1 GB free; the entries need 32 KB plus each entry's size in 32 KB clusters.
  constexpr u32 BIG = 0xFFFF8000;  // the largest cluster multiple a size word holds
  const Case CASES[] = {
      // Whatever fits into the free space needs nothing more: the install goes on.
      {"DATA00", {}, {}, OK, 0, "0 KB"},
      {"DATA00", {1}, {32768, 32769}, OK, 0, "0 KB"},
      {"NONE", {}, {}, NO_FOLDER, 0, "0 KB"},
      // 32 KB + 1 GB - 32 KB fills the free space exactly; one byte more lacks a whole cluster.
      {"DATA00", {}, {0x40000000 - 32768}, OK, 0, "0 KB"},
      {"DATA00", {}, {0x40000000 - 32767}, OK, 32, "32 KB"},
      // Secure and normal entries both count: 32 KB + 2 x (4 GB - 32 KB) - 1 GB.
      {"NONE", {BIG}, {BIG}, NO_FOLDER, 32 + 2 * (BIG / 1024) - 1048576, "7167 MB"},
      {"DATA00", {}, {0x40000000 + 1015808 - 32768}, OK, 992, "992 KB"},
      {"DATA00", {}, {0x40000000 + 1015808}, OK, 1024, "1 MB"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.needed_kb);
    names("GAMEXYZAB", c.save, "");
    std::memset(psp_mem_translate(RECORD, 0x100), 0xEE, 0x100);
    psp_store_u32(RECORD, static_cast<u32>(c.secure.size()));
    psp_store_u32(RECORD + 4, static_cast<u32>(c.normal.size()));
    psp_store_u32(RECORD + 8, LISTS);
    psp_store_u32(RECORD + 12, LISTS + 0x1000);
    for (u32 i = 0; i < c.secure.size(); ++i) psp_store_u32(LISTS + i * 24, c.secure[i]);
    for (u32 i = 0; i < c.normal.size(); ++i) psp_store_u32(LISTS + 0x1000 + i * 24, c.normal[i]);
    set_u32(1532, RECORD);
    EXPECT_EQ(run(MODE_GETSIZE), c.result);
    EXPECT_EQ(psp_load_u32(RECORD + 16), 32768u);
    EXPECT_EQ(psp_load_u32(RECORD + 20), 32768u);
    EXPECT_EQ(psp_load_u32(RECORD + 24), 1048576u);
    EXPECT_EQ(guest_text(RECORD + 28, 8), "1024 MB");
    EXPECT_EQ(psp_load_u32(RECORD + 36), c.needed_kb);
    EXPECT_EQ(guest_text(RECORD + 40, 8), c.text);
    EXPECT_EQ(psp_load_u32(RECORD + 48), c.needed_kb);
    EXPECT_EQ(guest_text(RECORD + 52, 8), c.text);
    EXPECT_EQ(psp_load_u8(RECORD + 60), 0xEEu);
  }
  set_u32(1532, 0);
  names("GAMEXYZAB", "DATA00", "");
  EXPECT_EQ(run(MODE_GETSIZE), OK);
  names("GAMEXYZAB", "NONE", "");
  EXPECT_EQ(run(MODE_GETSIZE), NO_FOLDER);
}

TEST_F(SavedataTest, ModeOutOfRangeIsRefused) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(23), 0x80110300u);
  EXPECT_EQ(run(0xFFFFFFFF), 0x80110300u);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("savedata: ? game \"GAMEXYZAB\" save \"DATA00\" file \"DATA.BIN\" -> 0x80110300\n"), std::string::npos)
      << log;
  EXPECT_FALSE(platform::file_exists(ms_));
}

// ---- Hostile names ----------------------------------------------------------------------------

TEST_F(SavedataTest, NamesThatWouldLeaveTheSaveFolderChangeNothing) {
  // Bait everywhere a name could lead: a save of the game, files in the folders above it and
  // beside the memory-stick folder; a save that escaped would overwrite or delete them.
  spit(folder("GAMEXYZABDATA00") + "/DATA.BIN", "the real save");
  for (const std::string& dir : {saves_, ms_ + "/PSP", ms_, tmp_.path(), tmp_ / "x"}) {
    spit(dir + "/DATA.BIN", "bait in " + dir);
    spit(dir + "/PARAM.SFO", "bait");
  }
  spit(folder("GAMEXYZABDATA00") + "/x/DATA.BIN", "bait below the save");
  const std::string long13(13, 'G'), long20(20, 'S');
  struct Case {
    std::string game, save, file;
    bool name_of_file;  // the data file's name is the hostile one
    std::string said;   // the refusal's line, after "savedata: the "
  };
  const Case CASES[] = {
      {"..", "", "DATA.BIN", false, "folder name \"..\" refused: it is \"..\", which names no folder of its own"},
      {"..", "<>", "DATA.BIN", false, "folder name \"..\" refused: it is \"..\""},
      {".", ".", "DATA.BIN", false, "folder name \"..\" refused: it is \"..\""},  // together ".."
      {"../../..", "", "DATA.BIN", false, "game name \"../../..\" refused: it holds '/'"},
      {"../../../x", "", "DATA.BIN", false, "game name \"../../../x\" refused: it holds '/'"},
      {"GAMEXYZAB", "../x", "DATA.BIN", false, "save name \"../x\" refused: it holds '/'"},
      {"GAMEXYZAB", "DATA00/x", "DATA.BIN", false, "save name \"DATA00/x\" refused: it holds '/'"},
      {"GAMEXYZAB", "DATA00\\x", "DATA.BIN", false, "save name \"DATA00\\x\" refused: it holds '\\'"},
      {"a/b", "", "DATA.BIN", false, "game name \"a/b\" refused: it holds '/'"},
      {"", "", "DATA.BIN", false, "game name \"\" refused: it is empty"},  // the SAVEDATA folder itself
      {"", "GAMEXYZABDATA00", "DATA.BIN", false, "game name \"\" refused: it is empty"},  // another game's save by its full name
      {long13, "", "DATA.BIN", false, "game name \"GGGGGGGGGGGGG\" refused: it is longer than 12 characters"},  // fills its field, no ending zero
      {"GAMEXYZAB", long20, "DATA.BIN", false, "save name \"" + long20 + "\" refused: it is longer than 19 characters"},
      {"C:", "", "DATA.BIN", false, "game name \"C:\" refused: it holds ':'"},
      {"GAME*", "", "DATA.BIN", false, "game name \"GAME*\" refused: it holds '*'"},
      {"GAMEXYZAB", "DATA00.", "DATA.BIN", false, "folder name \"GAMEXYZABDATA00.\" refused: it ends in '.', which the target system drops"},  // the target system drops a final dot
      {"GAMEXYZAB", "DATA00 ", "DATA.BIN", false, "folder name \"GAMEXYZABDATA00 \" refused: it ends in ' '"},
      {"CON", "", "DATA.BIN", false, "folder name \"CON\" refused: it is a device name of the target system"},
      {"nul", ".txt", "DATA.BIN", false, "folder name \"nul.txt\" refused: it is a device name"},
      {"COM1", "", "DATA.BIN", false, "folder name \"COM1\" refused: it is a device name"},
      {"AUX ", ".X", "DATA.BIN", false, "folder name \"AUX .X\" refused: it is a device name"},  // "AUX .X" opens AUX as well
      {"GAME\x01", "", "DATA.BIN", false, "game name \"GAME\\x01\" refused: it holds a control character"},
      {"GAME\xC3\xA9", "", "DATA.BIN", false, "game name \"GAME\xC3\xA9\" refused: it holds a character outside printable ASCII"},
      {"GAME\x80", "", "DATA.BIN", false, "game name \"GAME\\x80\" refused: it holds a character outside printable ASCII"},
      {"GAME\x7F", "", "DATA.BIN", false, "game name \"GAME\\x7F\" refused: it holds a control character"},
      {"GAMEXYZAB", "DATA00", "../../DATA.BIN", true, "file name \"../../DATA.BI\" refused: it is longer than 12 characters"},
      {"GAMEXYZAB", "DATA00", "x/DATA.BIN", true, "file name \"x/DATA.BIN\" refused: it holds '/'"},
      {"GAMEXYZAB", "DATA00", "..", true, "file name \"..\" refused: it is \"..\""},
      {"GAMEXYZAB", "DATA00", ".", true, "file name \".\" refused: it is \".\""},
      {"GAMEXYZAB", "DATA00", long13, true, "file name \"GGGGGGGGGGGGG\" refused: it is longer than 12 characters"},
      {"GAMEXYZAB", "DATA00", "LPT9.BIN", true, "file name \"LPT9.BIN\" refused: it is a device name"},
      {"GAMEXYZAB", "DATA00", "com0", true, "file name \"com0\" refused: it is a device name"},
      {"GAMEXYZAB", "DATA00", "DATA.BIN.", true, "file name \"DATA.BIN.\" refused: it ends in '.'"},
      {"GAMEXYZAB", "DATA00", "D?TA.BIN", true, "file name \"D?TA.BIN\" refused: it holds '?'"},
  };
  struct Expect {
    u32 mode, name_result, file_result;
  };
  const Expect MODES[] = {
      {MODE_AUTOSAVE, WRITE_FAILED, WRITE_FAILED}, {MODE_SAVE, WRITE_FAILED, WRITE_FAILED},
      {14, WRITE_FAILED, WRITE_FAILED},            {MODE_LOAD, NO_DATA, NO_DATA},
      {MODE_READDATA, NO_FOLDER, BAD_FILE},        {MODE_DELETE, NOTHING_TO_DELETE, OK},
      {MODE_FILES, NO_FOLDER, OK},                 {MODE_GETSIZE, NO_FOLDER, OK},
  };
  set_u32(1528, RECORD);
  psp_store_u32(RECORD + 4, 0);  // FILES: room for no entry
  const auto before = snapshot(tmp_.path());
  for (const Case& c : CASES) {
    for (const Expect& m : MODES) {
      // DELETE, FILES and GETSIZE do not use the file name: with a good save name they work.
      if (c.name_of_file && m.file_result == OK) continue;
      SCOPED_TRACE(std::to_string(m.mode) + " game \"" + c.game + "\" save \"" + c.save + "\" file \"" + c.file + "\"");
      names(c.game, c.save, c.file);
      data(std::string("new bytes").append(7, '\0'));
      optional_file(0, ICONS, "icon");
      testing::internal::CaptureStderr();
      EXPECT_EQ(run(m.mode), c.name_of_file ? m.file_result : m.name_result);
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_NE(log.find(std::string("savedata: the ") + c.said), std::string::npos) << log;
      EXPECT_EQ(snapshot(tmp_.path()), before);
      EXPECT_EQ(guest_text(BLOCK + 76, 20), c.save.substr(0, 20));  // no name written back
      EXPECT_EQ(guest_text(DATA, 16), "new bytes");                 // nothing loaded
    }
  }
}

// A refused name is printed as a terminal would not show it raw: a C1 control (0x9B alone, or
// U+009B, each a terminal's CSI) and a direction override (U+202E) as the bytes' \xNN, the
// letters of other scripts as they are; a path in a refusal line likewise.
TEST_F(SavedataTest, RefusalLinesEscapeC1ControlsDirectionOverridesAndBytesOfNoCharacter) {
  struct Case {
    std::string game, save, file;
    std::string said;  // the refusal's line, after "savedata: the "
  };
  const std::string OUTSIDE = "\" refused: it holds a character outside printable ASCII\n";
  const Case CASES[] = {
      {"GAME\x9B[2J", "", "DATA.BIN", "game name \"GAME\\x9B[2J" + OUTSIDE},
      {"GAME\xC2\x9B[2J", "", "DATA.BIN", "game name \"GAME\\xC2\\x9B[2J" + OUTSIDE},
      {"GAMEXYZAB", "\xE2\x80\xAE" "00ATAD", "DATA.BIN", "save name \"\\xE2\\x80\\xAE" "00ATAD" + OUTSIDE},
      {"GAMEXYZAB", "DATA00", "NIB.\xE2\x80\xAE" "EXE", "file name \"NIB.\\xE2\\x80\\xAE" "EXE" + OUTSIDE},
      {"GAMEXYZAB", "DATA00", "\xFF\xFE" "D", "file name \"\\xFF\\xFE" "D" + OUTSIDE},
      // ゲーム, Сохран, データ: kept as they are.
      {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0", "", "DATA.BIN",
       "game name \"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0" + OUTSIDE},
      {"GAMEXYZAB", "\xD0\xA1\xD0\xBE\xD1\x85\xD1\x80\xD0\xB0\xD0\xBD", "DATA.BIN",
       "save name \"\xD0\xA1\xD0\xBE\xD1\x85\xD1\x80\xD0\xB0\xD0\xBD" + OUTSIDE},
      {"GAMEXYZAB", "DATA00", "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF", "file name \"\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF" + OUTSIDE},
  };
  for (const Case& c : CASES) {
    for (const u32 mode : {MODE_SAVE, MODE_LOAD}) {
      SCOPED_TRACE(std::to_string(mode) + ": " + c.said);
      names(c.game, c.save, c.file);
      data("x");
      testing::internal::CaptureStderr();
      run(mode);
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_NE(log.find("savedata: the " + c.said), std::string::npos) << log;
    }
  }
  // The memory-stick folder's own name, in a line naming a link out of it.
  const std::string ms = tmp_ / "ms\xE2\x80\xAE\x9B";
  const std::string shown = tmp_ / "ms\\xE2\\x80\\xAE\\x9B";
  fs::create_directories(ms);
  ASSERT_EQ(symlink(tmp_.path().c_str(), (ms + "/PSP").c_str()), 0);
  names("GAMEXYZAB", "DATA00", "DATA.BIN");
  for (const u32 mode : {MODE_SAVE, MODE_LOAD, MODE_DELETE}) {
    SCOPED_TRACE(mode);
    testing::internal::CaptureStderr();
    set_u32(48, mode);
    savedata_run(ms.c_str(), BLOCK);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("savedata: " + shown + "/PSP refused: the path leads out of " + shown + "\n"), std::string::npos)
        << log;
  }
}

// A memory-stick folder (or a folder of the saves' path in it) that cannot be a folder fails the
// save with a line naming what stands in the way.
TEST_F(SavedataTest, AMemoryStickFolderInTheWayIsNamed) {
  struct Case {
    const char* what;
    std::function<void(const std::string& ms)> make;
    std::string said;  // after "savedata: "
  };
  const std::string loop = tmp_ / "loop";
  const Case CASES[] = {
      {"a link that leads nowhere",
       [&](const std::string& ms) { ASSERT_EQ(symlink((tmp_ / "gone").c_str(), ms.c_str()), 0); },
       "the memory stick folder " + ms_ + " cannot be made: " + ms_ + " is a link that leads nowhere"},
      {"a file", [](const std::string& ms) { spit(ms, "not a folder"); },
       "the memory stick folder " + ms_ + " cannot be made: " + ms_ + " is a file, not a folder"},
      {"a link loop",
       [&](const std::string& ms) {
         ASSERT_EQ(symlink(ms.c_str(), loop.c_str()), 0);
         ASSERT_EQ(symlink(loop.c_str(), ms.c_str()), 0);
       },
       "the memory stick folder " + ms_ + " cannot be made: " + ms_ + " is a link loop"},
      {"a link to a file",
       [&](const std::string& ms) {
         spit(tmp_ / "file", "x");
         ASSERT_EQ(symlink((tmp_ / "file").c_str(), ms.c_str()), 0);
       },
       "the memory stick folder " + ms_ + " cannot be made: " + ms_ + " is a link to a file, not a folder"},
      {"a parent that is a file", [&](const std::string&) { spit(tmp_ / "top", "x"); },
       "the memory stick folder " + tmp_ / "top" + "/ms cannot be made: " + tmp_ / "top" + " is a file, not a folder"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    fs::remove_all(tmp_.path());
    fs::create_directories(tmp_.path());
    const bool below_file = c.said.find("/top/") != std::string::npos;
    const std::string ms = below_file ? tmp_ / "top" + "/ms" : ms_;
    c.make(ms);
    names("GAMEXYZAB", "DATA00", "DATA.BIN");
    data("x");
    testing::internal::CaptureStderr();
    set_u32(48, MODE_SAVE);
    EXPECT_EQ(savedata_run(ms.c_str(), BLOCK), WRITE_FAILED);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("savedata: " + c.said + "\n"), std::string::npos) << log;
  }
}

// Each save, load and delete that a broken entry of the memory-stick folder stops names that
// entry and what is wrong with it, in words of its own: a link loop, a link that leads nowhere
// (neither of which leads out of the folder, though neither target can be checked), a file in
// place of a folder, or a link out of the folder; a save that is only missing is no refusal.
TEST_F(SavedataTest, EachRefusalNamesItsOwnReason) {
  const std::string save = folder("GAMEXYZABDATA00");
  const std::string psp = ms_ + "/PSP";
  const std::string file = save + "/DATA.BIN";
  const auto loop_at = [&](const std::string& at) {
    fs::create_directories(fs::path(at).parent_path());
    ASSERT_EQ(symlink((at + ".other").c_str(), at.c_str()), 0);
    ASSERT_EQ(symlink(at.c_str(), (at + ".other").c_str()), 0);
  };
  const auto nowhere_at = [&](const std::string& at) {
    fs::create_directories(fs::path(at).parent_path());
    ASSERT_EQ(symlink((tmp_ / "gone").c_str(), at.c_str()), 0);
  };
  // `link` made a link to the folder "out" beside the memory stick, which holds `holding`.
  const auto link_out = [&](const std::string& link, const std::string& holding) {
    fs::create_directories(fs::path(tmp_ / "out") / holding);
    fs::create_directories(fs::path(link).parent_path());
    ASSERT_EQ(symlink((tmp_ / "out").c_str(), link.c_str()), 0);
  };
  const auto leads_out = [&](const std::string& at) { return at + " refused: the path leads out of " + ms_; };
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string save, load, remove;  // the line each prints after "savedata: " ("" for none)
  };
  const Case CASES[] = {
      {"PSP a link that leads nowhere", [&] { nowhere_at(psp); },
       psp + " refused: " + psp + " is a link that leads nowhere",
       "not loaded: " + save + " cannot be reached: " + psp + " is a link that leads nowhere",
       "not deleted: " + save + " cannot be reached: " + psp + " is a link that leads nowhere"},
      {"PSP a link loop", [&] { loop_at(psp); }, psp + " refused: " + psp + " is a link loop",
       "not loaded: " + save + " cannot be reached: " + psp + " is a link loop",
       "not deleted: " + save + " cannot be reached: " + psp + " is a link loop"},
      {"the save folder a link that leads nowhere", [&] { nowhere_at(save); },
       save + " refused: " + save + " is a link that leads nowhere",
       "not loaded: " + save + " cannot be reached: " + save + " is a link that leads nowhere",
       "not deleted: " + save + " cannot be reached: " + save + " is a link that leads nowhere"},
      {"the save folder a link loop", [&] { loop_at(save); }, save + " refused: " + save + " is a link loop",
       "not loaded: " + save + " cannot be reached: " + save + " is a link loop",
       "not deleted: " + save + " cannot be reached: " + save + " is a link loop"},
      {"the save folder a file", [&] { spit(save, "x"); },
       "not saved: " + save + " is a file, not a folder; the old files stay",
       "not loaded: " + save + " cannot be reached: " + save + " is a file, not a folder",
       "not deleted: " + save + " cannot be reached: " + save + " is a file, not a folder"},
      {"SAVEDATA a file", [&] { spit(saves_, "x"); },
       saves_ + " cannot be made: " + saves_ + " is a file, not a folder",
       "not loaded: " + save + " cannot be reached: " + saves_ + " is a file, not a folder",
       "not deleted: " + save + " cannot be reached: " + saves_ + " is a file, not a folder"},
      {"the memory stick folder a link loop", [&] { loop_at(ms_); },
       "the memory stick folder " + ms_ + " cannot be made: " + ms_ + " is a link loop",
       "not loaded: " + save + " cannot be reached: " + ms_ + " is a link loop",
       "not deleted: " + save + " cannot be reached: " + ms_ + " is a link loop"},
      {"the data file a link that leads nowhere",
       [&] {
         fs::create_directories(save);
         nowhere_at(file);
       },
       file + " refused: " + file + " is a link that leads nowhere",
       "not loaded: " + file + " cannot be reached: " + file + " is a link that leads nowhere",
       "deleted " + save},  // the link goes with the save, its target never looked at
      {"the data file a link loop",
       [&] {
         fs::create_directories(save);
         loop_at(file);
       },
       file + " refused: " + file + " is a link loop",
       "not loaded: " + file + " cannot be reached: " + file + " is a link loop", "deleted " + save},
      {"PSP a link out of the folder", [&] { link_out(psp, "SAVEDATA/GAMEXYZABDATA00"); }, leads_out(save),
       leads_out(save), leads_out(save)},
      // Without the save out there, the lookup ends below the link: the link is named, the same
      // way for a save, a load and a delete, never taken for a save that is only missing.
      {"PSP a link to an empty folder out of the folder", [&] { link_out(psp, ""); }, leads_out(psp),
       leads_out(psp), leads_out(psp)},
      {"PSP a link out of the folder to saves without this one",
       [&] { link_out(psp, "SAVEDATA/GAMEXYZABDATA01"); }, leads_out(psp), leads_out(psp), leads_out(psp)},
      {"SAVEDATA a link to an empty folder out of the folder", [&] { link_out(saves_, ""); }, leads_out(saves_),
       leads_out(saves_), leads_out(saves_)},
      {"nothing there yet", [] {}, "saved " + save, "", ""},
  };
  struct Mode {
    u32 mode, result;
    std::string Case::*said;
  };
  const Mode MODES[] = {
      {MODE_SAVE, WRITE_FAILED, &Case::save},
      {MODE_LOAD, NO_DATA, &Case::load},
      {MODE_DELETE, NOTHING_TO_DELETE, &Case::remove},
  };
  // Every entry below the test's folder, links not followed: a link by its target.
  const auto entries = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(tmp_.path())) {
      const fs::file_status st = e.symlink_status();
      out[e.path().string()] = fs::is_symlink(st)     ? "-> " + fs::read_symlink(e.path()).string()
                               : fs::is_directory(st) ? "<dir>"
                                                      : slurp(e.path().string());
    }
    return out;
  };
  for (const Case& c : CASES) {
    for (const Mode& m : MODES) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(m.mode));
      fs::remove_all(tmp_.path());
      fs::create_directories(tmp_.path());
      c.make();
      const std::string said = c.*m.said;
      names("GAMEXYZAB", "DATA00", "DATA.BIN");
      data("x");
      const auto before = entries();
      testing::internal::CaptureStderr();
      const u32 result = run(m.mode);
      const std::string log = testing::internal::GetCapturedStderr();
      const bool done = said.rfind("saved ", 0) == 0 || said.rfind("deleted ", 0) == 0;
      EXPECT_EQ(result, done ? OK : m.result) << log;
      if (!done) {
        EXPECT_EQ(entries(), before) << "a refusal changed the folder";
      }
      // One line of its own before the operation's summary, and no other reason.
      const std::size_t lines = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
      if (said.empty()) {
        EXPECT_EQ(lines, 1u) << log;
      } else {
        EXPECT_NE(log.find("savedata: " + said + "\n"), std::string::npos) << log;
        EXPECT_EQ(lines, 2u) << log;
      }
    }
  }
}

// An operation on a list looks each name up through the same link out of the memory stick: the
// link is named once, not once for every name.
TEST_F(SavedataTest, AListsOperationNamesALinkOutOnce) {
  fs::create_directories(tmp_ / "out");
  fs::create_directories(ms_);
  ASSERT_EQ(symlink((tmp_ / "out").c_str(), (ms_ + "/PSP").c_str()), 0);
  names("GAMEXYZAB", "DATA00", "DATA.BIN");
  data("x");
  save_list({"DATA00", "DATA01", "DATA02"});
  const std::string refused = "savedata: " + ms_ + "/PSP refused: the path leads out of " + ms_ + "\n";
  for (const u32 mode : {MODE_LISTLOAD, MODE_LISTSAVE, MODE_LISTDELETE}) {
    SCOPED_TRACE(mode);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(mode), mode == MODE_LISTLOAD ? NO_DATA : mode == MODE_LISTSAVE ? WRITE_FAILED : NOTHING_TO_DELETE);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind(refused, 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // and the summary
  }
}

// A symbolic link in the memory-stick folder that leads out of it is refused as the guest's ms0:
// paths refuse it: nothing outside is written, read, listed or deleted, and a line names it.
TEST_F(SavedataTest, LinksOutOfTheMemoryStickFolderChangeNothingOutside) {
  const std::string outside = tmp_ / "outside";
  struct Case {
    const char* what;
    const char* link;    // below ms/PSP, made a link to `outside`
    const char* inside;  // below `outside`: the bait save's folder
    bool folder_ok;      // the save folder itself lies inside: only its data file leads out
  };
  const Case CASES[] = {
      {"PSP", "", "SAVEDATA/GAMEXYZABDATA00", false},
      {"SAVEDATA", "/SAVEDATA", "GAMEXYZABDATA00", false},
      {"the save folder", "/SAVEDATA/GAMEXYZABDATA00", "", false},
      {"the data file", "/SAVEDATA/GAMEXYZABDATA00/DATA.BIN", "", true},
  };
  struct Expect {
    u32 mode, folder_result, file_result;
    bool opens_files;  // looks at the files of the folder (a delete only removes their names)
  };
  const Expect MODES[] = {
      {MODE_SAVE, WRITE_FAILED, WRITE_FAILED, true}, {MODE_AUTOSAVE, WRITE_FAILED, WRITE_FAILED, true},
      {MODE_LOAD, NO_DATA, NO_DATA, true},           {MODE_READDATA, NO_FOLDER, BAD_FILE, true},
      {MODE_DELETE, NOTHING_TO_DELETE, OK, false},   {MODE_FILES, NO_FOLDER, OK, true},
      {MODE_GETSIZE, NO_FOLDER, OK, false},          {MODE_LIST, OK, OK, false},
  };
  for (const Case& c : CASES) {
    for (const Expect& m : MODES) {
      SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(m.mode));
      fs::remove_all(ms_);
      fs::remove_all(outside);
      const std::string bait = c.folder_ok ? outside : outside + "/" + c.inside;
      spit(c.folder_ok ? outside + "/DATA.BIN" : bait + "/DATA.BIN", "outside bytes");
      spit(c.folder_ok ? outside + "/PARAM.SFO" : bait + "/PARAM.SFO", "outside");
      const std::string link = ms_ + "/PSP" + c.link;
      fs::create_directories(fs::path(link).parent_path());
      const std::string target = c.folder_ok ? outside + "/DATA.BIN" : outside;
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
      const auto outside_before = snapshot(outside);

      names("GAMEXYZAB", "DATA00", "DATA.BIN");
      data(std::string("new bytes").append(7, '\0'));
      set_u32(1528, RECORD);
      psp_store_u32(RECORD + 4, 8);  // FILES: room for 8 entries
      psp_store_u32(RECORD + 16, 0xDEAD0001);
      set_u32(1524, LISTS + 0x1000);  // LIST: room for 8 entries
      psp_store_u32(LISTS + 0x1000, 8);
      psp_store_u32(LISTS + 0x1004, 0xDEAD0002);
      psp_store_u32(LISTS + 0x1008, LISTS + 0x2000);
      testing::internal::CaptureStderr();
      EXPECT_EQ(run(m.mode), c.folder_ok ? m.file_result : m.folder_result);
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_EQ(snapshot(outside), outside_before);
      EXPECT_EQ(guest_text(DATA, 16), "new bytes");  // nothing loaded
      const bool named = log.find("refused: the path leads out of " + ms_ + "\n") != std::string::npos;
      EXPECT_EQ(named, !c.folder_ok || m.opens_files) << log;
      if (m.mode == MODE_FILES && c.folder_ok) {
        EXPECT_EQ(psp_load_u32(RECORD + 16), 0u);  // no file listed
      }
      if (m.mode == MODE_LIST) {
        EXPECT_EQ(psp_load_u32(LISTS + 0x1004), c.folder_ok ? 1u : 0u);
      }
      if (m.mode == MODE_DELETE && c.folder_ok) {
        EXPECT_FALSE(fs::exists(folder("GAMEXYZABDATA00")));  // the link went, not its target
      }
    }
  }
}

// Names near the refused ones, and the longest of each kind, work as any other.
TEST_F(SavedataTest, NamesBesideTheRefusedOnesWork) {
  struct Case {
    const char* game;
    const char* save;
    const char* file;
    const char* folder;
  };
  const Case CASES[] = {
      {"COMA", "", "LPTX.BIN", "COMA"},
      {"COM", "1X", "CONSOLE", "COM1X"},
      {"LPT", "", "COM10", "LPT"},
      {"NULL", "<>", "AUX1A.X", "NULL"},
      {"G", "DATA 01", "A B.C", "GDATA 01"},
      {"G.", "x", "..x", "G.x"},
      {"XON", "", "BUX.BIN", "XON"},  // a device name's last letters alone
      {"GAMEXYZABCDE", "SAVE567890123456789", "FILE5678.BIN", "GAMEXYZABCDESAVE567890123456789"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.folder);
    names(c.game, c.save, c.file);
    data(c.folder);
    ASSERT_EQ(run(MODE_AUTOSAVE), OK);
    EXPECT_EQ(slurp(folder(c.folder) + "/" + c.file), c.folder);
    data(std::string(40, '\0'));
    EXPECT_EQ(run(MODE_LOAD), OK);
    EXPECT_EQ(guest_text(DATA, 40), c.folder);
  }
}

// ---- Saves cut off midway ---------------------------------------------------------------------

// A folder where one of the save's files goes fails the save, named, before any file is
// replaced: never "saved" with a file missing.
TEST_F(SavedataTest, AFolderWhereAFileGoesFailsTheSaveAndKeepsTheOldFiles) {
  const std::string dir = folder("GAMEXYZABDATA00");
  for (const char* blocked : {"PARAM.SFO", "ICON0.PNG", "DATA.BIN"}) {
    SCOPED_TRACE(blocked);
    fs::remove_all(ms_);
    data("old data");
    optional_file(0, ICONS, "old icon");
    ASSERT_EQ(run(MODE_SAVE), OK);
    fs::remove(dir + "/" + blocked);
    fs::create_directories(dir + "/" + blocked + "/inner");
    const auto old_save = snapshot(dir);
    data("new data");
    optional_file(0, ICONS, "new icon");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(MODE_SAVE), WRITE_FAILED);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(snapshot(dir), old_save);  // no temporary left behind either
    EXPECT_NE(log.find("savedata: not saved: " + dir + "/" + blocked + " is a folder; the old files stay\n"),
              std::string::npos) << log;
    EXPECT_EQ(log.find("savedata: saved"), std::string::npos) << log;
  }
  // An icon the guest points at no memory for is left out, named; the rest is saved.
  fs::remove_all(ms_);
  data("data");
  optional_file(0, 0x00000010, "");
  set_u32(1412 + 8, 64);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(MODE_SAVE), OK);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("savedata: ICON0.PNG left out: its 64 bytes at 0x00000010 are no guest memory\n"),
            std::string::npos) << log;
  EXPECT_EQ(platform::list_directory(dir), (std::vector<std::string>{"DATA.BIN", "PARAM.SFO"}));
}

TEST_F(SavedataTest, ASaveCutOffMidwayLeavesTheOldFilesWhole) {
  const std::string dir = folder("GAMEXYZABDATA00");
  struct Case {
    const char* what;
    rlim_t file_size_limit;  // a write past it ends the child (SIGXFSZ) or fails (when ignored)
    bool ignore_signal;
    u32 data_size, icon_size;
    std::size_t leftovers;  // hidden folders of the new set the stopped save left beside the saves
  };
  // Every file is written into a hidden folder of the new set first: a save stopped before its
  // last file replaces none.
  const Case CASES[] = {
      {"killed writing the data", 4096, false, 100000, 100, 1},
      {"killed writing the icon", 4096, false, 2000, 10000, 1},
      {"killed writing PARAM.SFO", 1024, false, 500, 0, 1},
      {"the data write fails", 4096, true, 100000, 100, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ms_);
    set_text(BLOCK + 384, "old detail", 1024);
    data(std::string(3000, 'o'));
    optional_file(0, ICONS, std::string(3000, 'O'));
    ASSERT_EQ(run(MODE_AUTOSAVE), OK);
    const auto old_save = snapshot(dir);

    set_text(BLOCK + 384, "new detail", 1024);
    data(std::string(c.data_size, 'n'));
    optional_file(0, ICONS, std::string(c.icon_size, 'N'));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit limit{c.file_size_limit, c.file_size_limit};
      if (c.ignore_signal) signal(SIGXFSZ, SIG_IGN);
      savedata_set_sync(true);
      _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? static_cast<int>(run(MODE_AUTOSAVE) & 0xFF) : 99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ignore_signal) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(WRITE_FAILED & 0xFF));
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }
    auto now = snapshot(dir);
    EXPECT_EQ(now["DATA.BIN"], old_save.at("DATA.BIN"));
    EXPECT_EQ(now["ICON0.PNG"], old_save.at("ICON0.PNG"));
    EXPECT_EQ(now["PARAM.SFO"], old_save.at("PARAM.SFO"));
    EXPECT_EQ(now.size(), 3u);
    // Beside the saves only the hidden folder of a killed save's new set remains, which listings
    // skip and the next save or delete clears away.
    std::size_t leftovers = 0;
    for (const auto& e : fs::directory_iterator(ms_ + "/PSP/SAVEDATA")) {
      const std::string name = e.path().filename().string();
      if (name == "GAMEXYZABDATA00") continue;
      EXPECT_EQ(name.rfind(".GAMEXYZABDATA00.new.", 0), 0u) << name;
      ++leftovers;
    }
    EXPECT_EQ(leftovers, c.leftovers);
    data(std::string(16, '\0'));
    EXPECT_EQ(run(MODE_LOAD), OK);
    EXPECT_EQ(guest_text(DATA, 16), std::string(16, 'o'));
    EXPECT_EQ(run(MODE_DELETE), OK);
    EXPECT_FALSE(platform::file_exists(dir));
    EXPECT_TRUE(fs::is_empty(ms_ + "/PSP/SAVEDATA"));
  }
}

// SAVEDATA swapped between a folder inside the memory stick and one outside it while saves,
// loads and deletes run: whichever way each step finds it, nothing outside is made, changed or
// removed, and no load hands the guest the outside save's bytes.
TEST_F(SavedataTest, ALinkSwappedDuringSavesNeverLeadsOutside) {
  const std::string inside = ms_ + "/PSP/inside", outside = tmp_ / "outside";
  const std::string save = "/GAMEXYZABDATA00";
  spit(inside + save + "/DATA.BIN", "inside bytes");
  spit(outside + save + "/DATA.BIN", "outside bytes");
  spit(outside + save + "/PARAM.SFO", "outside sfo");
  spit(outside + save + "/.DATA.BIN.1.0.tmp", "outside leftover");
  const auto outside_before = snapshot(outside);
  names("GAMEXYZAB", "DATA00", "DATA.BIN");
  optional_file(0, ICONS, "icon bytes");
  int changed = 0, outside_loads = 0, steps = 0, saved = 0;
  testing::internal::CaptureStderr();
  {
    io_test::link_swapper swapper(saves_, "inside", outside, 2000);
    for (; (steps < 60 || !swapper.done()) && steps < 30000; ++steps) {
      const u32 modes[] = {MODE_SAVE, MODE_LOAD, MODE_DELETE};
      data("saved bytes");
      if (modes[steps % 3] == MODE_LOAD) psp_mem_write(DATA, "untouched....", 13);
      saved += run(modes[steps % 3]) == OK && modes[steps % 3] == MODE_SAVE;
      if (modes[steps % 3] == MODE_LOAD && guest_text(DATA, 13) == "outside bytes") ++outside_loads;
      if (snapshot(outside) != outside_before) {
        ++changed;
        fs::remove_all(outside);
        for (const auto& [rel, bytes] : outside_before)
          if (bytes != "<dir>") spit(outside + "/" + rel, bytes);
      }
    }
  }
  testing::internal::GetCapturedStderr();
  std::printf("%d steps (%d saves made): %d changed the outside folder, %d loads read it\n", steps, saved, changed,
              outside_loads);
  EXPECT_GT(steps, 30);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(outside_loads, 0);
  // The swaps end on the inside folder, where a save and its load work as ever.
  std::error_code link_error;
  EXPECT_EQ(fs::read_symlink(saves_, link_error).string(), "inside") << link_error.message();
  data("saved bytes");
  EXPECT_EQ(run(MODE_SAVE), OK);
  psp_mem_write(DATA, "untouched....", 13);
  EXPECT_EQ(run(MODE_LOAD), OK);
  EXPECT_EQ(guest_text(DATA, 11), "saved bytes");
  EXPECT_EQ(slurp(inside + save + "/DATA.BIN"), "saved bytes");
}

// ---- A save replaced as one set ---------------------------------------------------------------

// Save number n of the tests below: every file of it says n, so a folder mixed from two saves
// shows.
struct numbered_save {
  std::string data, icon, detail;
};
numbered_save save_number(int n) {
  const std::string mark = "save " + std::to_string(n) + ";";
  numbered_save s;
  // Large enough that a kill can land inside the writes, different sizes for each number.
  for (std::size_t i = 0; s.data.size() < 150000 + static_cast<std::size_t>(n % 7) * 1000; ++i) s.data += mark;
  for (std::size_t i = 0; s.icon.size() < 40000; ++i) s.icon += mark;
  s.detail = mark;
  return s;
}

class SavedataSetTest : public SavedataTest {
 protected:
  void stage(int n) {
    const numbered_save s = save_number(n);
    data(s.data);
    optional_file(0, ICONS, s.icon);
    set_text(BLOCK + 384, s.detail, 1024);
  }
  // The number of the save the folder holds, or -1 when its files are not one save's whole.
  int whole_save(const std::string& dir) {
    const std::string data = slurp(dir + "/DATA.BIN"), icon = slurp(dir + "/ICON0.PNG");
    const std::string sfo = slurp(dir + "/PARAM.SFO");
    const std::size_t semi = data.find(';');
    if (data.rfind("save ", 0) != 0 || semi == std::string::npos) return -1;
    const int n = std::atoi(data.c_str() + 5);
    const numbered_save want = save_number(n);
    const bool detail = sfo.size() == 1548 && sfo.compare(196 + 8, want.detail.size(), want.detail) == 0;
    return data == want.data && icon == want.icon && detail ? n : -1;
  }
  // The entries of PSP/SAVEDATA beside the save folders.
  std::vector<std::string> beside_saves() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(saves_)) {
      const std::string n = e.path().filename().string();
      if (n[0] == '.' && n != ".lock") out.push_back(n);
    }
    return out;
  }
};

// A child saving again and again, killed at random moments: after every kill the save folder
// holds one save whole (the last one finished or the one before), the next load finds it, and
// what the kill left beside the saves is cleared away by that load; nothing outside the
// memory-stick folder changes.
// Both ways of the swap are killed: in one step, and (as where the system has no such swap)
// the old set moved aside first, which the next load rolls back when the kill fell between.
TEST_F(SavedataSetTest, AKillAtAnyMomentOfASaveLeavesOneWholeSave) {
  const std::string dir = folder("GAMEXYZABDATA00"), outside = tmp_ / "outside";
  spit(outside + "/keep.txt", "outside bytes");
  const auto outside_before = snapshot(outside);
  savedata_set_sync(true);
  stage(0);
  spit(dir + "/NOTES.TXT", "the player's");  // no file of the save: every new set keeps it
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  std::mt19937 random(20261231);
  constexpr int KILLS = 20;
  int mixed = 0, left_beside = 0, moved_aside = 0, next = 1;
  for (int k = 0; k < KILLS; ++k) {
    platform::use_exchange(k % 2 == 0);
    const int first = next;
    next += 1000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::freopen("/dev/null", "w", stderr);
      for (int n = first; n < first + 1000; ++n) {
        stage(n);
        run(MODE_AUTOSAVE);
      }
      _exit(0);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(2000, 40000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The folder holds one save whole; only the way without a swap in one step may leave it
    // missing for a moment, with the old set beside it for the load to put back.
    const bool missing = !fs::exists(dir);
    const int held = missing ? -1 : whole_save(dir);
    mixed += !missing && held < 0;
    moved_aside += missing;
    if (k % 2 == 0) {
      EXPECT_FALSE(missing) << k;
    }
    left_beside += !beside_saves().empty();
    testing::internal::CaptureStderr();
    data(std::string(16, '\0'));
    EXPECT_EQ(run(MODE_LOAD), OK);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(guest_text(DATA, 5), "save ");
    EXPECT_TRUE(beside_saves().empty()) << k;
    if (missing) {
      EXPECT_GE(whole_save(dir), 0) << k;
    } else {
      EXPECT_EQ(whole_save(dir), held) << k;
    }
    EXPECT_EQ(slurp(dir + "/NOTES.TXT"), "the player's") << k;
    EXPECT_EQ(snapshot(outside), outside_before);
  }
  platform::use_exchange(true);
  std::printf("%d kills: %d left a save mixed from two, %d a set beside the saves, %d the old set moved aside\n",
              KILLS, mixed, left_beside, moved_aside);
  EXPECT_EQ(mixed, 0);
}

// Two processes saving into one save folder at once: it ends as one save whole, every save
// either made or refused, and each refusal's line says another process held the folder.
TEST_F(SavedataSetTest, TwoWritersOfOneSaveEndWithOneWholeSave) {
  const std::string dir = folder("GAMEXYZABDATA00");
  stage(0);
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  constexpr int SAVES = 100;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      std::freopen((tmp_ / ("writer" + std::to_string(c) + ".log")).c_str(), "w", stderr);
      std::setvbuf(stderr, nullptr, _IONBF, 0);
      int failed = 0;
      for (int n = 0; n < SAVES; ++n) {
        stage((c + 1) * 1000 + n);
        failed += run(MODE_AUTOSAVE) != OK;
      }
      _exit(failed);
    }
  }
  int failed = 0;
  for (int c = 0; c < 2; ++c) {
    int status = 0;
    ASSERT_EQ(waitpid(children[c], &status, 0), children[c]);
    ASSERT_TRUE(WIFEXITED(status));
    const int child_failed = WEXITSTATUS(status);
    failed += child_failed;
    std::istringstream log(slurp(tmp_ / ("writer" + std::to_string(c) + ".log")));
    int refusals = 0;
    for (std::string line; std::getline(log, line);) {
      if (line.find("not saved") == std::string::npos) continue;
      ++refusals;
      EXPECT_NE(line.find("another process is saving or deleting"), std::string::npos) << line;
    }
    EXPECT_EQ(refusals, child_failed);
  }
  std::printf("%d saves by two writers: %d refused\n", 2 * SAVES, failed);
  const int held = whole_save(dir);
  EXPECT_TRUE(held >= 1000 && held < 3000) << held;
  EXPECT_TRUE(beside_saves().empty());
}

// A save keeps the old folder's other entries (files, hidden files, folders) in its new set,
// by second names or, on a file system without them, by copies.
TEST_F(SavedataSetTest, ASaveKeepsTheFoldersOtherEntries) {
  const std::string dir = folder("GAMEXYZABDATA00");
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "second names" : "copies");
    fs::remove_all(ms_);
    platform::use_links(links);
    spit(dir + "/DATA.BIN", "old data");
    spit(dir + "/NOTES.TXT", "the player's");
    spit(dir + "/EMPTY", "");
    spit(dir + "/.keep", "hidden");
    spit(dir + "/sub/x", "x");
    spit(dir + "/.DATA.BIN.7.0.tmp", "a save of an earlier version cut off midway");
    stage(5);
    EXPECT_EQ(run(MODE_SAVE), OK);
    platform::use_links(true);
    EXPECT_EQ(whole_save(dir), 5);
    const auto now = snapshot(dir);
    EXPECT_EQ(now.at("NOTES.TXT"), "the player's");
    EXPECT_EQ(now.at("EMPTY"), "");
    EXPECT_EQ(now.at(".keep"), "hidden");
    EXPECT_EQ(now.at("sub/x"), "x");
    EXPECT_EQ(now.count(".DATA.BIN.7.0.tmp"), 0u);
    EXPECT_EQ(now.size(), 8u);  // the three files of the save, the three kept, sub and sub/x
    EXPECT_TRUE(beside_saves().empty());
  }
}

// While another process holds the saves (a save or delete of its own that takes long), a save
// and a delete wait their time, then fail with their codes, touch nothing and say why.
TEST_F(SavedataSetTest, ASaveOrDeleteWhileAnotherProcessHoldsTheSavesIsToldSo) {
  stage(1);
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  const auto before = snapshot(saves_);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const platform::held_folder_ptr saves(platform::folder_open_beneath(ms_, "PSP/SAVEDATA", false, nullptr));
    bool busy = false;
    platform::folder_claim* claim = saves ? platform::folder_lock(saves.get(), 0, &busy, nullptr) : nullptr;
    const char c = claim ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    ::sleep(10);  // killed long before
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  savedata_set_claim_wait(50);
  stage(2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run(MODE_AUTOSAVE), WRITE_FAILED);
  EXPECT_EQ(run(MODE_DELETE), NOTHING_TO_DELETE);
  const std::string lines = testing::internal::GetCapturedStderr();
  savedata_set_claim_wait(3000);
  ::kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_NE(lines.find("savedata: not saved: " + folder("GAMEXYZABDATA00") +
                       " was not written: another process is saving or deleting in " + saves_ + "; the old files stay\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("savedata: not deleted: " + folder("GAMEXYZABDATA00") +
                       " was left: another process is saving or deleting in " + saves_ + "\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(snapshot(saves_), before);
  // Its claim went with it: the save works again.
  EXPECT_EQ(run(MODE_AUTOSAVE), OK);
  EXPECT_EQ(whole_save(folder("GAMEXYZABDATA00")), 2);
}

// A set beside the saves that cannot be cleared away (a folder in it whose name the save holds
// too) is left where it is, said in a line, and never put in the save's place.
TEST_F(SavedataSetTest, WhatCannotBeClearedIsLeftAndSaid) {
  stage(1);
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  spit(folder("GAMEXYZABDATA00") + "/sub/mine", "the save's");
  const std::string aside = saves_ + "/.GAMEXYZABDATA00.new.12345.0000abcd";
  spit(aside + "/sub/theirs", "the set's");
  spit(aside + "/DATA.BIN", "a set cut off");
  testing::internal::CaptureStderr();
  savedata_settle(ms_.c_str());
  const std::string lines = testing::internal::GetCapturedStderr();
  EXPECT_NE(lines.find("savedata: " + aside + " is left: sub is a folder that cannot be put back\n"), std::string::npos)
      << lines;
  EXPECT_EQ(slurp(aside + "/sub/theirs"), "the set's");
  EXPECT_FALSE(fs::exists(aside + "/DATA.BIN"));
  EXPECT_EQ(whole_save(folder("GAMEXYZABDATA00")), 1);
  EXPECT_EQ(slurp(folder("GAMEXYZABDATA00") + "/sub/mine"), "the save's");
}

// What an earlier process left beside the saves, settled at start-up or by the next load: a
// set moved aside with no save in its place is put back; a delete's folder and a new set are
// cleared away; a name of no such form is left alone.
TEST_F(SavedataSetTest, WhatAKilledProcessLeftIsFinishedOrRolledBack) {
  for (const bool at_start : {true, false}) {
    SCOPED_TRACE(at_start ? "at start-up" : "by a load");
    fs::remove_all(ms_);
    spit(saves_ + "/.GAMEXYZABDATA00.old.12345.0badf00d/DATA.BIN", "the old data");
    spit(saves_ + "/.GAMEXYZABDATA00.new.12345.00000001/DATA.BIN", "a new set never swapped in");
    spit(saves_ + "/.GAMEXYZABDATA01.del.999.abcdef01/DATA.BIN", "a delete cut off midway");
    spit(saves_ + "/.GAMEXYZABDATA02.new.x.1/DATA.BIN", "no name of ours");
    testing::internal::CaptureStderr();
    if (at_start) savedata_settle(ms_.c_str());
    data(std::string(12, '\0'));
    EXPECT_EQ(run(MODE_LOAD), OK);
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(guest_text(DATA, 12), "the old data");
    EXPECT_NE(lines.find("rolled back to its old files"), std::string::npos) << lines;
    EXPECT_EQ(beside_saves(), std::vector<std::string>{".GAMEXYZABDATA02.new.x.1"});
    EXPECT_FALSE(platform::file_exists(folder("GAMEXYZABDATA01")));
  }
}

// Guest names of the form of the folders beside the saves are refused, with a line: such a save
// was said to be saved and then cleared away by the next save, load or start as a leftover, or
// taken for a save moved aside and put in that save's place. A load or delete of one touches
// nothing. Other names with a leading '.' are names like any other, so older saves stay readable.
TEST_F(SavedataSetTest, NamesOfTheFormOfTheFoldersBesideTheSavesAreRefused) {
  names("KVTE07342", "DATA00", "DATA.BIN");
  data("the real save");
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  // Game and save names within their fields that make ".KVTE07342DATA00.<kind>.1.abcdef01".
  for (const std::string save : {"TA00.new.1.abcdef01", "TA00.old.1.abcdef01", "TA00.del.1.abcdef01"}) {
    SCOPED_TRACE(save);
    names(".KVTE07342DA", save, "DATA.BIN");
    data("a guest's save");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(MODE_AUTOSAVE), WRITE_FAILED);
    EXPECT_EQ(run(MODE_LOAD), NO_DATA);
    EXPECT_EQ(run(MODE_DELETE), NOTHING_TO_DELETE);
    names(".KVTE07342DA", "", "DATA.BIN");
    save_list({save});
    EXPECT_EQ(run(MODE_LISTSAVE), WRITE_FAILED);  // the list's only name, refused as well
    set_u32(96, 0);
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find("savedata: " + saves_ + "/.KVTE07342DA" + save +
                         " refused: the name has the form of the folders a save or delete works in\n"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("savedata: saved"), std::string::npos) << lines;
    EXPECT_TRUE(beside_saves().empty());
    // The real save is as it was: no roll-back, no clearing, its data read back.
    names("KVTE07342", "DATA00", "DATA.BIN");
    data(std::string(13, '\0'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(MODE_LOAD), OK);
    const std::string load_lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(load_lines.find("cut off midway"), std::string::npos) << load_lines;
    EXPECT_EQ(guest_text(DATA, 13), "the real save");
  }
  names(".KVTE07342DA", "TA00", "DATA.BIN");
  data("a dotted save");
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  names("KVTE07342", "DATA00", "DATA.BIN");
  data("the real save");
  ASSERT_EQ(run(MODE_AUTOSAVE), OK);
  names(".KVTE07342DA", "TA00", "DATA.BIN");
  data(std::string(13, '\0'));
  EXPECT_EQ(run(MODE_LOAD), OK);
  EXPECT_EQ(guest_text(DATA, 13), "a dotted save");
}

// A root folder whose name holds a newline and ESC: every line names it with the characters
// escaped, so none forges a line of its own or reaches the terminal as an escape.
TEST_F(SavedataSetTest, PrintedPathsEscapeControlCharacters) {
  const std::string ms = tmp_ / "ms\nskql: watchdog: forged\x1b[2J";
  fs::create_directories(ms);
  stage(1);
  testing::internal::CaptureStderr();
  set_u32(48, MODE_AUTOSAVE);
  EXPECT_EQ(savedata_run(ms.c_str(), BLOCK), OK);
  set_u32(48, MODE_LOAD);
  EXPECT_EQ(savedata_run(ms.c_str(), BLOCK), OK);
  const std::string lines = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines.find('\x1b'), std::string::npos) << lines;
  EXPECT_EQ(lines.find("\nskql: watchdog"), std::string::npos) << lines;
  EXPECT_NE(lines.find("ms\\x0Askql: watchdog: forged\\x1B[2J/PSP/SAVEDATA/GAMEXYZABDATA00\n"), std::string::npos)
      << lines;
}

// In a mount namespace of its own, a child saves and deletes on a read-only and on a full
// memory stick: each gets the mode's failure code, the old files stay, and the line says why.
TEST_F(SavedataSetTest, ReadOnlyAndFullMemorySticksFailWithTheReason) {
  fs::create_directories(ms_);
  const std::string log_path = tmp_ / "child.log";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::freopen(log_path.c_str(), "w", stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    if (mount("tmpfs", ms_.c_str(), "tmpfs", 0, "size=256k") != 0) _exit(77);
    int bad = 0;
    stage(1);
    bad |= (run(MODE_AUTOSAVE) != OK) << 0;
    std::fprintf(stderr, "-- read-only\n");
    if (mount(nullptr, ms_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(78);
    bad |= (run(MODE_DELETE) != NOTHING_TO_DELETE) << 1;
    stage(2);
    bad |= (run(MODE_AUTOSAVE) != WRITE_FAILED) << 2;
    bad |= (whole_save(folder("GAMEXYZABDATA00")) != 1) << 3;
    std::fprintf(stderr, "-- full\n");
    if (mount(nullptr, ms_.c_str(), nullptr, MS_REMOUNT, nullptr) != 0) _exit(78);
    data(std::string(300000, 'f'));
    bad |= (run(MODE_AUTOSAVE) != WRITE_FAILED) << 4;
    bad |= (whole_save(folder("GAMEXYZABDATA00")) != 1) << 5;
    bad |= (!beside_saves().empty()) << 6;
    _exit(bad);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const std::string log = slurp(log_path);
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here: " << log;
  ASSERT_EQ(WEXITSTATUS(status), 0) << log;
  ASSERT_NE(log.find("-- full"), std::string::npos) << log;
  std::printf("%s", log.c_str());
  const std::string read_only = log.substr(log.find("-- read-only"), log.find("-- full") - log.find("-- read-only"));
  const std::string full = log.substr(log.find("-- full"));
  EXPECT_NE(read_only.find("savedata: not deleted: "), std::string::npos) << read_only;
  EXPECT_EQ(read_only.find("savedata: deleted"), std::string::npos) << read_only;
  EXPECT_NE(read_only.find("savedata: not saved: "), std::string::npos) << read_only;
  EXPECT_EQ(std::count(read_only.begin(), read_only.end(), '\n') >= 2, true);
  for (const std::string& line : {std::string("not deleted"), std::string("not saved")}) {
    const std::size_t at = read_only.find(line);
    EXPECT_NE(read_only.substr(at, read_only.find('\n', at) - at).find("Read-only file system"), std::string::npos)
        << read_only;
  }
  EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
  EXPECT_EQ(full.find("savedata: saved"), std::string::npos) << full;
}

}  // namespace
