/*
 * Checks the scan that fills the save-slot tables and picks the next dialog, and the grid step in
 * which a slot is chosen. For the scan, the service fake writes each slot's strings into guest
 * memory and hands back their addresses, and the string fakes work on that memory, so the tables
 * can be read back afterwards. Grid cases set the memory-stick result, the buttons and the cursor,
 * then compare the log and the state bytes. Both kinds of test seed the state before each call,
 * because a byte that is left alone is part of the expected result.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
namespace eb = game::eboot;
using namespace page_view_test;

namespace {

constexpr u32 SLOT_TEXTS = 0x08A30000;  // slot i's name at + 0x100 i, its details at + 0x80
constexpr u32 DOWNLOAD_NAME = 0x08A38000;

}  // namespace

// The service switch answers operation 18 from the test's slot strings; the string routines are
// faked over guest memory.
class SaveSlotsTest : public PageViewTest {
 protected:
  // One entry per slot. A test that replaces these lists must supply six strings, since the
  // service fake indexes them with slots 0 to 5.
  std::vector<std::string> names = std::vector<std::string>(6), details = std::vector<std::string>(6);
  u32 memstick = 0;
  void put(u32 at, const std::string& s) {
    // The loop runs one past the last character in order to write the terminating zero.
    for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(at + i, i < s.size() ? static_cast<u8>(s[i]) : 0);
  }
  std::string text(u32 at) {
    std::string s;
    // The string's growing size serves as the read offset. Reading stops only at a zero byte, so
    // the text must be terminated.
    for (u32 c; (c = psp_load_u8(at + s.size())) != 0;) s += static_cast<char>(c);
    return s;
  }
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_service_call::address, [this] {
      // The record holds the slot index at +0 on entry and receives the name's address at +8 and
      // the details' at +12. This branch returns before the logging, so a scan leaves the log
      // empty.
      if (reg(R_A0) == 18) {
        const u32 i = psp_load_u32(reg(R_A1));
        EXPECT_LT(i, 6u);
        put(SLOT_TEXTS + 0x100 * i, names[i]);
        put(SLOT_TEXTS + 0x100 * i + 0x80, details[i]);
        psp_store_u32(reg(R_A1) + 8, SLOT_TEXTS + 0x100 * i);
        psp_store_u32(reg(R_A1) + 12, SLOT_TEXTS + 0x100 * i + 0x80);
        return;
      }
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("op " + std::to_string(reg(R_A0)));
    });
    // Has to write for real, because a test checks that stale table bytes are cleared.
    fake_fn(eb::memset::address, [] {
      for (u32 i = 0; i < reg_(R_A2); ++i) psp_store_u8(reg_(R_A0) + i, static_cast<u8>(reg_(R_A1)));
    });
    fake_fn(eb::strcpy::address, [this] { put(reg(R_A0), text(reg(R_A1))); });
    fake_fn(eb::strlen::address, [this] { reg(R_V0) = static_cast<u32>(text(reg(R_A0)).size()); });
    // With a length of 0 the loop does not run and the result is 0, so an empty download name
    // equals any slot name.
    fake_fn(eb::memcmp::address, [] {
      reg_(R_V0) = 0;
      for (u32 i = 0; i < reg_(R_A2); ++i) {
        const u32 a = psp_load_u8(reg_(R_A0) + i), b = psp_load_u8(reg_(R_A1) + i);
        if (a != b) {
          reg_(R_V0) = a < b ? static_cast<u32>(-1) : 1;
          break;
        }
      }
    });
    fake_fn(dl::dl_download_file_name::address, [] { reg_(R_V0) = DOWNLOAD_NAME; });
    fake_fn(dl::dl_memstick_check::address, [this] {
      log.push_back("memstick");
      reg(R_V0) = memstick;
    });
    logged(dl::dl_cursor_step_grid::address, "grid");
    logged(dl::dl_download_request_reset::address, "reset");
    // Only logs. The dialog byte therefore keeps its seed in the grid's circle case.
    fake_fn(dl::dl_prompt_close::address, [this] { log.push_back("close " + std::to_string(reg(R_A0))); });
  }
  // Static, so that the fakes that capture nothing can still reach the guest registers.
  static u32& reg_(int r) { return guest_regs.r[r]; }
  void scan(const std::string& download) {
    put(DOWNLOAD_NAME, download);
    log.clear();
    call(dl::dl_save_slots_scan::address);
  }
  std::string slot_name(u32 i) { return text(DL_SAVE_SLOT_NAMES + 26 * i); }
  // The scan writes details 156 bytes (6 * 26) after the start of the names, so this also checks
  // that the label table begins there.
  std::string slot_detail(u32 i) { return text(DL_CHOICE_LABELS + 38 * i); }
  void expect_choice(u32 step, u32 code, u32 cursor, u32 slot, u32 full) {
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), step);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), code);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), cursor);
    EXPECT_EQ(ts8(DL_TASK_STATE_SAVE_SLOT), slot);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_SLOTS_FULL), full);
  }
};

TEST_F(SaveSlotsTest, FillsTheTablesAndTheDownloadName) {
  // The second stale byte is the last of the whole 384-byte area: 156 + 38 * 5 + 37 = 383. It
  // catches a clear that stops short.
  psp_store_u8(DL_SAVE_SLOT_NAMES + 26 * 5 + 3, 'z');  // stale bytes are cleared first
  psp_store_u8(DL_CHOICE_LABELS + 38 * 5 + 37, 'z');
  names = {"one", "", "three", "", "", ""};
  details = {"d1", "d2", "", "", "", ""};
  scan("file");
  EXPECT_EQ(slot_name(0), "one");
  EXPECT_EQ(slot_detail(0), "d1");
  EXPECT_EQ(slot_name(1), "");
  EXPECT_EQ(slot_detail(1), "d2");
  EXPECT_EQ(slot_name(2), "three");
  EXPECT_EQ(psp_load_u8(DL_SAVE_SLOT_NAMES + 26 * 5 + 3), 0u);
  EXPECT_EQ(psp_load_u8(DL_CHOICE_LABELS + 38 * 5 + 37), 0u);
  EXPECT_EQ(psp_load_u32(DL_DOWNLOAD_NAME_PTR), DOWNLOAD_NAME);
  EXPECT_TRUE(log.empty());
}

TEST_F(SaveSlotsTest, LongStringsAreCutToTheirSlots) {
  psp_store_u32(DL_ELEM_TABLE, 0x08A40000);  // the word after the last detail slot
  // 25 characters and a terminator exactly fill a 26-byte name slot, as 37 do a 38-byte detail
  // slot. Longer strings lose their tail: 40 characters become 25.
  names = {std::string(25, 'n'), std::string(40, 'm'), "", "", "", std::string(30, 'k')};
  details = {std::string(37, 'd'), std::string(50, 'e'), "", "", "", std::string(60, 'f')};
  scan("x");
  EXPECT_EQ(slot_name(0), std::string(25, 'n'));
  EXPECT_EQ(slot_name(1), std::string(25, 'm'));
  EXPECT_EQ(slot_name(2), "");
  EXPECT_EQ(slot_name(5), std::string(25, 'k'));
  EXPECT_EQ(slot_detail(0), std::string(37, 'd'));
  EXPECT_EQ(slot_detail(1), std::string(37, 'e'));
  EXPECT_EQ(slot_detail(5), std::string(37, 'f'));
  // The 60-character details of the last slot would have overwritten this word if they had not
  // been cut.
  EXPECT_EQ(psp_load_u32(DL_ELEM_TABLE), 0x08A40000u);
}

TEST_F(SaveSlotsTest, ChoosesTheDialog) {
  // Slots are counted from 1 here, with 0 for none. The code is the panel request, and the cursor
  // is the option line.
  struct Case {
    std::vector<std::string> names, details;
    u32 absent;
    std::string download;
    u32 step, code, cursor, slot, full;
  };
  const std::vector<std::string> six = {"a", "b", "c", "d", "e", "f"};
  // A name match compares only as many bytes as the download name has, so "c" matches "cfile" in
  // slot 3. The slot also needs details: "b" in slot 2 without them is no match, and that slot is
  // then taken as the first free one. An empty download name passes over slot 1, which has no
  // details, and settles on slot 2.
  const Case cases[] = {
      {six, six, 0, "zz", 18, 15, 1, 0, 1},                                              // all used
      {six, six, 0, "c", 16, 13, 2, 3, 0},                                               // same name
      {{"a", "", "cfile", "", "", ""}, {"x", "", "y", "", "", ""}, 0, "c", 16, 13, 2, 3, 0},  // begins with it
      {{"a", "b", "", "", "", ""}, {"x", "y", "", "", "", ""}, 0, "zz", 17, 14, 2, 3, 0},     // first free
      {{"a", "b", "", "", "", ""}, {"x", "", "", "", "", ""}, 0, "b", 17, 14, 2, 2, 0},       // no details: free
      {{"", "b", "", "", "", ""}, {"", "y", "", "", "", ""}, 1, "b", 15, 12, 2, 1, 0},        // slot 1 free, absent
      {{"a", "", "", "", "", ""}, {"x", "", "", "", "", ""}, 1, "zz", 17, 14, 2, 2, 0},       // absent, slot 1 used
      {{"a", "b", "", "", "", ""}, {"", "y", "", "", "", ""}, 0, "", 16, 13, 2, 2, 0},        // empty name
  };
  for (const Case& c : cases) {
    names = c.names;
    details = c.details;
    // When savedata is absent and slot 1 is free, that choice comes before a name match: "b"
    // matches slot 2, yet slot 1 is taken.
    psp_store_u32(DL_SAVEDATA_ABSENT, c.absent);
    ui8(DL_PAGE_UI_STATE_SLOTS_FULL, 0);
    // With all slots used the scan does not write the slot, so the 0 expected in the first case is
    // this seed.
    ts8(DL_TASK_STATE_SAVE_SLOT, 0);
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, 9);
    scan(c.download);
    SCOPED_TRACE(c.download);
    expect_choice(c.step, c.code, c.cursor, c.slot, c.full);
  }
}

TEST_F(SaveSlotsTest, GridStep) {
  struct Case {
    u32 memstick, pressed, cursor;
    std::vector<std::string> log;
    u32 slot, step, code, line;
  };
  // Cursors 1 to 6 name a slot; 0 and 7 only run operation 5 and change no state. Cross is tested
  // before circle, so pressing both confirms. A failed memory-stick check ends the step before the
  // cursor moves.
  const Case cases[] = {
      {1, CROSS, 3, {"memstick"}, 9, 7, 6, 0},
      {0, CROSS, 3, {"memstick", "grid", "op 4"}, 3, 19, 16, 2},
      {0, CROSS, 6, {"memstick", "grid", "op 4"}, 6, 19, 16, 2},
      {0, CROSS, 0, {"memstick", "grid", "op 5"}, 9, 7, 6, 0},
      {0, CROSS, 7, {"memstick", "grid", "op 5"}, 9, 7, 6, 0},
      {0, CROSS | CIRCLE, 2, {"memstick", "grid", "op 4"}, 2, 19, 16, 2},
      {0, CIRCLE, 2, {"memstick", "grid", "reset", "close 0"}, 9, 7, 6, 0},
      {0, 0, 2, {"memstick", "grid"}, 9, 7, 6, 0},
  };
  for (const Case& c : cases) {
    memstick = c.memstick;
    pressed(c.pressed);
    ui8(DL_PAGE_UI_STATE_OPTION_LINE, c.cursor);
    // The seeds 9, 7, 6 and 0 reappear as the expected values in the cases where no slot is taken.
    ts8(DL_TASK_STATE_SAVE_SLOT, 9);
    ui8(DL_PAGE_UI_STATE_DIALOG, 7);
    ts8(DL_TASK_STATE_PANEL_REQUEST, 6);
    ui8(DL_PAGE_UI_STATE_PENDING_LINE, 0);
    log.clear();
    call(dl::dl_step_slot_grid::address);
    EXPECT_EQ(log, c.log) << c.cursor;
    EXPECT_EQ(ts8(DL_TASK_STATE_SAVE_SLOT), c.slot);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), c.step);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), c.code);
    EXPECT_EQ(ui8(DL_PAGE_UI_STATE_PENDING_LINE), c.line);
  }
}
