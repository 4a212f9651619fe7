// The savedata and message-dialog requests and the per-frame dialog driver, with the runtime
// library's string routines, the language code and the firmware dialogs faked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"
#include "host/core/code_key_test_support.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// SAVEDATA and MSG are parameter blocks inside this one record, so the address a request hands to
// the firmware in a0 can be compared with them directly.
constexpr u32 MANAGER = 0x09000000;
constexpr u32 SAVEDATA = MANAGER + SAVE_MANAGER_SAVEDATA_PARAMS;
constexpr u32 MSG = MANAGER + SAVE_MANAGER_MSG_PARAMS;
// The code under test does not get these two addresses as arguments: it reaches them through the
// pointers that SetUp stores at INPUT_SYSTEM_PTR and WORK_AREA_PTR.
constexpr u32 INPUT = 0x08B10000;
constexpr u32 WORK_AREA = 0x08B20000;
constexpr u32 TEXT = 0x08B30000;
constexpr u32 FIRMWARE_STUB = 0x08A00000;  // where the assembled requests' calls go

// Chosen keys (no real value) that the requests' code stores from immediates, one for each.
constexpr u8 MAIN_CODE_KEY[16] = {0x01, 0x00, 0x7F, 0x80, 0xFE, 0x13, 0x37, 0xC0,
                                  0xDE, 0x55, 0x66, 0x00, 0x21, 0x43, 0x65, 0x87};
// No two of the three keys are equal, so a request that stored the key of another one would fail
// its comparison.
constexpr u8 IMPORT_CODE_KEY[16] = {0xF1, 0xE2, 0xD3, 0xC4, 0xB5, 0xA6, 0x97, 0x88,
                                    0x79, 0x6A, 0x5B, 0x4C, 0x3D, 0x2E, 0x1F, 0x00};
constexpr u8 MAIN_LOAD_CODE_KEY[16] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                                       0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0xFF};
// Counted from the start of the SaveManager and not from SAVEDATA, because the assembled code
// stores the key relative to its SaveManager register, as the key sites of the requests describe.
constexpr u32 KEY_IN_MANAGER = SAVE_MANAGER_SAVEDATA_PARAMS + SAVEDATA_PARAM_BLOCK_KEY;

// The requests take their key from the guest code found at their own address, so a request that
// stores a key needs assembled code there before it is called. The code is read for its key
// stores; the request's behaviour comes from its C++ body.
void place_request_code(u32 entry, const u8 (&key)[16]) {
  code_key_test::place_code(entry, code_key_test::request(key, KEY_IN_MANAGER, FIRMWARE_STUB));
}

// Gives a key the same type as the result of bytes(), so that EXPECT_EQ compares the two by
// content.
std::vector<u8> key_of(const u8 (&key)[16]) { return std::vector<u8>(key, key + 16); }

// Writes the closing zero as well, so a short text placed over a longer one from an earlier case
// still ends correctly; an empty string writes just that zero.
void put_text(u32 at, const std::string& s) {
  for (size_t k = 0; k < s.size(); ++k) psp_store_u8(at + static_cast<u32>(k), static_cast<u8>(s[k]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}

// Stops at the first zero byte or after limit bytes, whichever comes first. The default lies well
// above the 512-byte text field of the message dialog, so a result of 512 characters was ended by
// a zero and not by the limit.
std::string get_text(u32 at, u32 limit = 1024) {
  std::string s;
  for (u32 k = 0; k < limit && psp_load_u8(at + k) != 0; ++k) s += static_cast<char>(psp_load_u8(at + k));
  return s;
}

// The fakes append to cleared and started during a call, and the tests read them afterwards. A
// test that makes several calls has to empty the lists it checks between them, or entries of the
// previous pass are counted again.
class SystemDialogsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Code is placed for the three requests that store a key. The sizes and install-files requests
    // store none and run without it.
    place_request_code(eb::savedata_main_request::address, MAIN_CODE_KEY);
    place_request_code(eb::savedata_import_request::address, IMPORT_CODE_KEY);
    place_request_code(eb::savedata_main_load_request::address, MAIN_LOAD_CODE_KEY);
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Three different buffers, so an icon pointer stored where the picture or data pointer belongs
    // is noticed.
    psp_store_u32(MANAGER + SAVE_MANAGER_IMAGE_BUFFER, 0x09100000);
    psp_store_u32(MANAGER + SAVE_MANAGER_ICON_BUFFER, 0x09300000);
    psp_store_u32(MANAGER + SAVE_MANAGER_PICTURE_BUFFER, 0x09310000);
    put_text(SAVEDATA_TITLE_TEXT, "TITLE");
    put_text(SAVEDATA_SAVEDATA_TITLE_TEXT, "STITLE");
    put_text(SAVEDATA_DETAIL_TEXT, "DETAIL");
    put_text(SAVEDATA_MAIN_GAME_NAME, "ULJM05500");
    put_text(SAVEDATA_SAVE_NAME, "SYS");
    put_text(SAVEDATA_DATA_FILE_NAME, "DATA.BIN");
    // Differs from the main game name in its last digit, so a request that picks the wrong one of
    // the two names fails.
    put_text(SAVEDATA_INSTALL_GAME_NAME, "ULJM05501");
    // Records the range and also performs the fill: the tests check both the size asked for and
    // the zeros it leaves in memory.
    fake_fn(eb::memset::address, [this] {
      cleared.push_back({reg(R_A0), reg(R_A2)});
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(reg(R_A1)));
    });
    // The loop condition tests the byte just copied and then moves k on, so the closing zero is
    // copied too: "SYS" writes four bytes, and an empty text writes one.
    fake_fn(eb::strcpy::address, [this] {
      copies.push_back({reg(R_A0), reg(R_A1)});
      u32 k = 0;
      do psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
      while (psp_load_u8(reg(R_A1) + k++) != 0);
    });
    // Follows the standard strncpy: after the end of the text the rest of the count is filled with
    // zeros, and a text as long as the count or longer gets no closing zero.
    // TextOfFullLengthIsEndedByTheOptionsWord depends on the second case.
    fake_fn(eb::strncpy::address, [this] {
      bool ended = false;
      for (u32 k = 0; k < reg(R_A2); ++k) {
        const u8 b = ended ? 0 : psp_load_u8(reg(R_A1) + k);
        ended = ended || b == 0;
        psp_store_u8(reg(R_A0) + k, b);
      }
    });
    // Returns 4 so that it can be told from the fixed language 1 of the install-files and main
    // load requests; the language in a block's head then shows where it came from.
    fake_fn(eb::language_firmware_code::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      reg(R_V0) = 4;
    });
    // Both starts share one fake and one list, so an expected list holding a single block also
    // proves that the other dialog was not started. The tests look for the same value in v0 after
    // the request, which shows that locking the input and restoring the registers leave it alone.
    for (u32 nid : {im::sceUtilitySavedataInitStart::nid, im::sceUtilityMsgDialogInitStart::nid}) {
      fake_hle(nid, [this] {
        started.push_back(reg(R_A0));
        // A start refused while a dialog runs: the flags are set all the same.
        reg(R_V0) = 0x80110001;
      });
    }
  }

  // The four priorities are all different, so two of them stored in each other's place would fail
  // here.
  void expect_head(u32 block, u32 size, u32 language) {
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_SIZE), size);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_LANGUAGE), language);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_BUTTON_SWAP), 1u);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_GRAPHICS_PRIORITY), 50u);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_ACCESS_PRIORITY), 52u);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_FONT_PRIORITY), 51u);
    EXPECT_EQ(psp_load_u32(block + UTILITY_PARAMS_SOUND_PRIORITY), 41u);
  }

  // One size is expected in two fields, the room in the buffer and the length of the file; an
  // absent file has zero in both and a null buffer.
  void expect_file(u32 file, u32 buffer, u32 size) {
    EXPECT_EQ(psp_load_u32(file + SAVEDATA_FILE_DATA_BUFFER), buffer);
    EXPECT_EQ(psp_load_u32(file + SAVEDATA_FILE_DATA_BUFFER_SIZE), size);
    EXPECT_EQ(psp_load_u32(file + SAVEDATA_FILE_DATA_FILE_SIZE), size);
  }

  // The sizes are written as numbers and not with the constants of the header, so a changed
  // constant makes the test fail. This fits the main and sizes requests; the loads use another
  // buffer and a data size of 0.
  void expect_main_files() {
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_BUFFER), 0x09100000u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE), 0x16A100u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_SIZE), 0x16A100u);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_ICON0, 0x09300000, 0x7000);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_PIC1, 0x09310000, 0x3E800);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_ICON1, 0, 0);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_SND0, 0, 0);
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_GAME_NAME), "ULJM05500");
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_SAVE_NAME), "SYS");
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_FILE_NAME), "DATA.BIN");
  }

  // Reads a fixed count and does not stop at zero, which get_text would do; a key may contain zero
  // bytes.
  static std::vector<u8> bytes(u32 at, u32 n) {
    std::vector<u8> v;
    for (u32 k = 0; k < n; ++k) v.push_back(psp_load_u8(at + k));
    return v;
  }

  // Fills a range with a byte, to show what a request clears and what it leaves.
  static void fill(u32 at, u32 bytes, u8 value) {
    for (u32 k = 0; k < bytes; ++k) psp_store_u8(at + k, value);
  }

  // The start and length of one memset call; the value it fills with is not kept.
  struct Cleared {
    u32 at, bytes;
  };
  struct Copy {
    u32 to, from;
  };
  std::vector<Cleared> cleared;
  std::vector<Copy> copies;
  // Parameter block addresses in the order in which the firmware starts received them.
  std::vector<u32> started;
};

TEST_F(SystemDialogsTest, MainRequestAsksForTheWholeImageIconAndPicture) {
  // The mode is passed on to the block unchanged, so a few different values are enough to show
  // that none is fixed or replaced.
  for (u32 mode : {0u, 1u, 7u}) {
    SCOPED_TRACE(mode);
    cleared.clear();
    started.clear();
    // With the block full of 0xAA, a field read as zero later must have been cleared or stored by
    // the request itself.
    fill(SAVEDATA, SAVEDATA_PARAM_BLOCK_BYTES, 0xAA);
    // The previous pass left the flag and the lock at 1. Without this reset the checks for 1 below
    // would pass even if the request did not write them.
    psp_store_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
    psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 0);
    reg(R_A0) = MANAGER;
    reg(R_A1) = mode;
    call(eb::savedata_main_request::address);
    EXPECT_EQ(reg(R_V0), 0x80110001u);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].at, SAVEDATA);
    EXPECT_EQ(cleared[0].bytes, 1536u);
    expect_head(SAVEDATA, 1536, 4);
    EXPECT_EQ(psp_load_u32(SAVEDATA + UTILITY_PARAMS_RESULT), 0u);  // cleared
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MODE), mode);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_OVERWRITE), 1u);
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_TITLE), "TITLE");
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE), "STITLE");
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_DETAIL), "DETAIL");
    // The request stores this level as a single byte, but the test reads a word: 5 also proves
    // that the three bytes after it were cleared, as a leftover fill would give 0xAAAAAA05.
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL), 5u);
    expect_main_files();
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_NEW_DATA), 0u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_SECURE_VERSION), 0u);
    // The request does not store these two pointers; they are null because the block was cleared
    // first.
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MS_FREE), 0u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_FILE_LIST), 0u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], SAVEDATA);
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE), 0u);
  }
}

TEST_F(SystemDialogsTest, MainRequestStoresTheKeyOfItsCodeEveryTime) {
  for (u32 mode : {1u, 0u}) {
    // Wipes the key that the first pass stored, so the second pass must store it again to succeed.
    fill(SAVEDATA, SAVEDATA_PARAM_BLOCK_BYTES, 0xAA);
    reg(R_A0) = MANAGER;
    reg(R_A1) = mode;
    call(eb::savedata_main_request::address);
    EXPECT_EQ(bytes(SAVEDATA + SAVEDATA_PARAM_BLOCK_KEY, 16), key_of(MAIN_CODE_KEY)) << mode;
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_SECURE_VERSION), 0u);
  }
}

TEST_F(SystemDialogsTest, RequestWhoseCodeStoresItsKeyOtherwiseStopsTheRun) {
  // The import request's code stores its last key byte from the record instead of an immediate.
  std::vector<u32> code = code_key_test::prologue();
  // Bytes 0 to 14 come from immediates as usual. Byte 15 is then loaded from the record into t1
  // and stored from there, so its value cannot be known from the code alone.
  code_key_test::key_stores(code, code_key_test::S0, KEY_IN_MANAGER, IMPORT_CODE_KEY, 0, 15);
  code.push_back(code_key_test::lbu(code_key_test::T1, 4, code_key_test::S0));
  code.push_back(code_key_test::sb(code_key_test::T1, KEY_IN_MANAGER + 15, code_key_test::S0));
  // Replaces the code that SetUp placed at the same entry.
  code_key_test::place_code(eb::savedata_import_request::address, code_key_test::epilogue(code));
  reg(R_A0) = MANAGER;
  reg(R_A1) = 1;
  // The call runs in a child process, which must exit with code 1 and print a message matching the
  // pattern; the plus sign is escaped because the text is a regular expression. The second address
  // is 0x8C bytes, or 35 instructions, past the entry, so a change in the length of the assembled
  // prologue or key stores moves it.
  EXPECT_EXIT(call(eb::savedata_import_request::address), ::testing::ExitedWithCode(1),
              "savedata_import_request at 0x088C14C8: stores key byte \\+15 at 0x088C1554 from a register that does "
              "not hold a constant of its code there");
}

TEST_F(SystemDialogsTest, SizesRequestReportsTheMainSave) {
  fill(SAVEDATA, SAVEDATA_PARAM_BLOCK_BYTES, 0xAA);
  // The three result areas lie one after another: 20 bytes at 1560, 64 at 1580 and 28 at 1644. One
  // fill therefore covers them all.
  fill(MANAGER + SAVE_MANAGER_MS_FREE, 20 + 64 + 28, 0xBB);
  reg(R_A0) = MANAGER;
  call(eb::savedata_sizes_request::address);
  EXPECT_EQ(reg(R_V0), 0x80110001u);
  expect_head(SAVEDATA, 1536, 4);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MODE), 8u);
  expect_main_files();
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MS_FREE), MANAGER + 1560);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MS_DATA), MANAGER + 1580);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_USED_SIZE), MANAGER + 1644);
  // The two names are copied after their area has been cleared; in the opposite order they would
  // be lost and these texts would be empty.
  EXPECT_EQ(get_text(MANAGER + 1580), "ULJM05500");
  EXPECT_EQ(get_text(MANAGER + 1580 + 16), "SYS");
  for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(MANAGER + 1560 + k), 0u);
  // Starts at 36 to pass over the two names, which begin at offsets 0 and 16.
  for (u32 k = 36; k < 64; ++k) EXPECT_EQ(psp_load_u8(MANAGER + 1580 + k), 0u);
  for (u32 k = 0; k < 28; ++k) EXPECT_EQ(psp_load_u8(MANAGER + 1644 + k), 0u);
  // No title, detail, parental level or key.
  EXPECT_EQ(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_TITLE), 0u);
  EXPECT_EQ(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_DETAIL), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_KEY), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_OVERWRITE), 0u);
  EXPECT_EQ(started, std::vector<u32>{SAVEDATA});
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
}

TEST_F(SystemDialogsTest, FilesRequestListsTheInstallDataAndLeavesThePadLive) {
  fill(SAVEDATA, SAVEDATA_PARAM_BLOCK_BYTES, 0xAA);
  // The list head, the normal entries and the system entries are adjacent: 2796 + 36 = 2832, and
  // 2832 + 16000 = 18832.
  fill(MANAGER + SAVE_MANAGER_FILE_LIST, 36 + 16000 + 240, 0xAA);
  reg(R_A0) = MANAGER;
  call(eb::savedata_install_files_request::address);
  EXPECT_EQ(reg(R_V0), 0x80110001u);
  expect_head(SAVEDATA, 1536, 1);
  // This request uses the fixed language 1 and does not ask the work area for it.
  EXPECT_EQ(calls(eb::language_firmware_code::address), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MODE), 12u);
  EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_GAME_NAME), "ULJM05501");
  EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_SAVE_NAME), "SYS");
  // A listing reads no file contents, so the file name and the data buffer stay as the clearing
  // left them.
  EXPECT_EQ(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_FILE_NAME), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_BUFFER), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_SECURE_VERSION), 0u);
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MULTI_STATUS), 0u);
  constexpr u32 LIST = MANAGER + 2796;
  EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_FILE_LIST), LIST);
  // The nine words of the 36-byte list head. Of the five zeros, two are stored by the request, the
  // secure maximum and the secure entries pointer; the other three come from clearing the head.
  const u32 want[9] = {0, 200, 3, 0, 0, 0, 0, MANAGER + 2832, MANAGER + 18832};
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(psp_load_u32(LIST + 4 * k), want[k]) << k;
  // The clearing covers the first 4,800 and 72 bytes of the entry arrays only.
  EXPECT_EQ(psp_load_u8(MANAGER + 2832 + 4799), 0u);
  // Together with the line before, this fixes the exact edge: byte 4799 is the last one cleared
  // and byte 4800 still holds the fill. Widening the clear in the request would fail here.
  EXPECT_EQ(psp_load_u8(MANAGER + 2832 + 4800), 0xAAu);
  EXPECT_EQ(psp_load_u8(MANAGER + 18832 + 71), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + 18832 + 72), 0xAAu);
  EXPECT_EQ(started, std::vector<u32>{SAVEDATA});
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  // The other savedata requests set this lock; the install-files request sets its active flag
  // without it.
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 0u);
}

// Both loads go to the second buffer and leave the save image alone.
TEST_F(SystemDialogsTest, ImportAndMainLoadsTargetTheSecondBuffer) {
  // The texts are placed at literal guest addresses, so the test also fixes where the import
  // request looks for its game name and file name.
  put_text(0x089B4ED0, "ULJM05066");
  put_text(0x089B4EDC, "MHP2.BIN");
  psp_store_u32(MANAGER + SAVE_MANAGER_SECOND_BUFFER, 0x09500000);
  struct Case {
    u32 function, language, game_name_text, file_name_text, buffer_size, icon, picture, secure_version;
  };
  // The rows differ in each column. The import load takes the language from the work area, giving
  // 4, and uses its own sizes and secure version 3; the main load has language 1, the sizes of the
  // main save and version 0.
  const Case cases[] = {
      {eb::savedata_import_request::address, 4, 0x089B4ED0, 0x089B4EDC, 0x71000, 0x6800, 0x34000, 3},
      {eb::savedata_main_load_request::address, 1, SAVEDATA_MAIN_GAME_NAME, SAVEDATA_DATA_FILE_NAME, 0x16A100, 0x7000,
       0x3E800, 0},
  };
  // Both requests write their key to the same block and the second pass overwrites the first, so
  // each key is copied out before the next call.
  std::vector<u8> keys[2];
  for (u32 n = 0; n < 2; ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.function);
    started.clear();
    fill(SAVEDATA, SAVEDATA_PARAM_BLOCK_BYTES, 0xAA);
    psp_store_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
    psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 0);
    psp_store_u32(0x09100000, 0x12345678);  // the save image
    reg(R_A0) = MANAGER;
    // The main load takes no second argument and the import request does not read the one it gets,
    // so this value has no effect on either block.
    reg(R_A1) = 1;
    call(c.function);
    EXPECT_EQ(reg(R_V0), 0x80110001u);
    expect_head(SAVEDATA, 1536, c.language);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_MODE), 0u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_OVERWRITE), 0u);
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_GAME_NAME), get_text(c.game_name_text));
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_SAVE_NAME), "SYS");
    EXPECT_EQ(get_text(SAVEDATA + SAVEDATA_PARAM_BLOCK_FILE_NAME), get_text(c.file_name_text));
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_BUFFER), 0x09500000u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE), c.buffer_size);
    // The data size is 0 although the buffer size is not: a load states the room it offers, while
    // the main request gives the full image size in both fields.
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_DATA_SIZE), 0u);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_ICON0, 0x09300000, c.icon);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_PIC1, 0x09310000, c.picture);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_ICON1, 0, 0);
    expect_file(SAVEDATA + SAVEDATA_PARAM_BLOCK_SND0, 0, 0);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_NEW_DATA), 0u);
    EXPECT_EQ(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_TITLE), 0u);
    EXPECT_EQ(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_DETAIL), 0u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL), 0u);
    EXPECT_EQ(psp_load_u32(SAVEDATA + SAVEDATA_PARAM_BLOCK_SECURE_VERSION), c.secure_version);
    for (u32 k = 0; k < 16; ++k) keys[n].push_back(psp_load_u8(SAVEDATA + SAVEDATA_PARAM_BLOCK_KEY + k));
    EXPECT_EQ(started, std::vector<u32>{SAVEDATA});
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
    EXPECT_EQ(psp_load_u32(0x09100000), 0x12345678u);
  }
  EXPECT_EQ(calls(eb::language_firmware_code::address), 1u);  // the import load only
  // Each request stores the key of its own code.
  EXPECT_EQ(keys[0], key_of(IMPORT_CODE_KEY));
  EXPECT_EQ(keys[1], key_of(MAIN_LOAD_CODE_KEY));
}

TEST_F(SystemDialogsTest, ErrorDialogCarriesTheCodeAndNoText) {
  fill(MSG, MSG_DIALOG_PARAM_BLOCK_BYTES, 0xAA);
  reg(R_A0) = MANAGER;
  // Not the value that the faked start returns, so the code stored in the block cannot be confused
  // with the result in v0.
  reg(R_A1) = 0x80110383;
  call(eb::msg_dialog_error_start::address);
  EXPECT_EQ(reg(R_V0), 0x80110001u);
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].at, MSG);
  EXPECT_EQ(cleared[0].bytes, 708u);
  expect_head(MSG, 708, 4);
  EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_MODE), 0u);
  EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_ERROR_CODE), 0x80110383u);
  // Error mode copies no text, so the field is empty because of the clearing.
  EXPECT_EQ(psp_load_u8(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT), 0u);
  EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_OPTIONS), 0u);
  EXPECT_EQ(started, std::vector<u32>{MSG});
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
}

TEST_F(SystemDialogsTest, TextDialogTurnsMarksIntoSigns) {
  struct Case {
    std::string in, out;
  };
  // Each mark is three bytes and so is its replacement, which lets the text be changed in place.
  // "ends~1" stays because the third byte at the tilde is the closing zero, which ends the
  // conversion. In "~1~10" the first tilde does not match and the cursor moves one byte at a time
  // until it reaches "~10". In "~10~11" the cursor skips the finished sign and lands on the second
  // mark. The empty text starts the dialog without a step.
  const Case cases[] = {
      {"Word~10 word", "Word\xE2\x84\xA2 word"},
      {"A~11B", "A\xC2\xAE B"},
      {"A~12B", "A\xC2\xAE B"},
      {"ends~1", "ends~1"},
      {"~1~10", "~1\xE2\x84\xA2"},
      {"~10~11", "\xE2\x84\xA2\xC2\xAE "},
      {"~13~0~", "~13~0~"},
      {"x~20y", "x~20y"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    started.clear();
    fill(MSG, MSG_DIALOG_PARAM_BLOCK_BYTES, 0xAA);
    psp_store_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE, 0);
    put_text(TEXT, c.in);
    reg(R_A0) = MANAGER;
    reg(R_A1) = TEXT;
    call(eb::msg_dialog_params_init::address);
    EXPECT_EQ(reg(R_V0), 0x80110001u);
    expect_head(MSG, 708, 4);
    EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_MODE), 1u);
    EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_ERROR_CODE), 0u);
    EXPECT_EQ(get_text(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT), c.out);
    EXPECT_EQ(get_text(TEXT), c.in);  // the caller's text is not touched
    EXPECT_EQ(started, std::vector<u32>{MSG});
    EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE), 1u);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
  }
}

TEST_F(SystemDialogsTest, TextOfFullLengthIsEndedByTheOptionsWord) {
  std::string text(600, 'x');
  // Offsets 509 to 511 of a 512-byte field: the mark still has three non-zero bytes, so it is
  // converted, and the cursor then stands at 512, on the options word.
  text.replace(509, 3, "~10");  // the last three bytes of the field: converted
  put_text(TEXT, text);
  reg(R_A0) = MANAGER;
  reg(R_A1) = TEXT;
  call(eb::msg_dialog_params_init::address);
  EXPECT_EQ(psp_load_u8(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT + 508), 'x');
  EXPECT_EQ(psp_load_u8(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT + 509), 0xE2u);
  EXPECT_EQ(psp_load_u8(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT + 511), 0xA2u);
  EXPECT_EQ(psp_load_u32(MSG + MSG_DIALOG_PARAM_BLOCK_OPTIONS), 0u);
  // The strncpy keeps 512 of the 600 characters and adds no zero. Reading goes on into the options
  // word, whose zero ends the text at exactly 512; a non-zero option there would lengthen it and
  // let the conversion run on.
  EXPECT_EQ(get_text(MSG + MSG_DIALOG_PARAM_BLOCK_TEXT).size(), 512u);
}

// One frame of the driver against the firmware's status of each running dialog.
TEST_F(SystemDialogsTest, DriverAdvancesEachRunningDialog) {
  // Offset of the active flag and the three firmware calls of one dialog; the driver treats both
  // dialogs alike, so one test body serves for both.
  struct Kind {
    u32 active, get_status, update, shutdown;
  };
  const Kind kinds[] = {
      {SAVE_MANAGER_SAVEDATA_ACTIVE, im::sceUtilitySavedataGetStatus::nid, im::sceUtilitySavedataUpdate::nid,
       im::sceUtilitySavedataShutdownStart::nid},
      {SAVE_MANAGER_MSG_ACTIVE, im::sceUtilityMsgDialogGetStatus::nid, im::sceUtilityMsgDialogUpdate::nid,
       im::sceUtilityMsgDialogShutdownStart::nid},
  };
  for (const Kind& kind : kinds) {
    // Statuses 0, 2 and 3 each have a branch in the driver. 1, 4 and 7 have none and must leave
    // the flag and the lock as they are.
    for (u32 status : {0u, 1u, 2u, 3u, 4u, 7u}) {
      SCOPED_TRACE(testing::Message() << kind.active << " status " << status);
      // Rebuilds the fixture by hand for each pass, because the call counts below are expected to
      // start from zero.
      TearDown();
      SetUp();
      // A value the driver does not pass, so the check for 2 cannot succeed unless the update was
      // really called.
      u32 updated_with = 0xFFFF;
      fake_hle(kind.get_status, [this, status] { reg(R_V0) = status; });
      fake_hle(kind.update, [&] {
        updated_with = reg(R_A0);
        reg(R_V0) = 0x77;
      });
      fake_hle(kind.shutdown, [this] { reg(R_V0) = 0x66; });
      psp_store_u8(MANAGER + kind.active, 1);
      psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
      reg(R_A0) = MANAGER;
      call(eb::system_dialog_frame::address);
      EXPECT_EQ(hle_calls(kind.get_status), 1u);
      EXPECT_EQ(hle_calls(kind.update), status == 2 ? 1u : 0u);
      EXPECT_EQ(hle_calls(kind.shutdown), status == 3 ? 1u : 0u);
      if (status == 2) {
        EXPECT_EQ(updated_with, 2u);
      }
      // v0 holds the result of the last firmware call: that of the update for status 2, that of
      // the shutdown for status 3, and otherwise the status itself.
      EXPECT_EQ(reg(R_V0), status == 2 ? 0x77u : status == 3 ? 0x66u : status);
      // Starting the shutdown at status 3 does not clear the flag. The driver keeps asking in
      // later frames and releases the dialog when it sees status 0.
      EXPECT_EQ(psp_load_u8(MANAGER + kind.active), status == 0 ? 0u : 1u);
      EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), status == 0 ? 0u : 1u);
    }
  }
}

TEST_F(SystemDialogsTest, DriverWithNoDialogCallsNothing) {
  // The lock is set while neither dialog is active. The driver must leave it, since it unlocks
  // only after seeing an active dialog idle.
  psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
  reg(R_A0) = MANAGER;
  call(eb::system_dialog_frame::address);  // an unfaked firmware call would fail the test
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
}

TEST_F(SystemDialogsTest, DriverRunsBothDialogsSavedataFirst) {
  std::vector<std::string> order;
  // Status 0 makes the savedata utility finish in this frame, while status 2 below keeps the
  // message dialog running, so one call covers both outcomes.
  fake_hle(im::sceUtilitySavedataGetStatus::nid, [&] {
    order.push_back("savedata");
    reg(R_V0) = 0;
  });
  fake_hle(im::sceUtilityMsgDialogGetStatus::nid, [&] {
    order.push_back("msg");
    reg(R_V0) = 2;
  });
  fake_hle(im::sceUtilityMsgDialogUpdate::nid, [&] { order.push_back("msg update"); });
  psp_store_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  psp_store_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE, 1);
  psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
  reg(R_A0) = MANAGER;
  call(eb::system_dialog_frame::address);
  EXPECT_EQ(order, (std::vector<std::string>{"savedata", "msg", "msg update"}));
  // The finished savedata utility frees the pad while the message dialog still runs.
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_SAVEDATA_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u8(MANAGER + SAVE_MANAGER_MSG_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 0u);
}

}  // namespace
