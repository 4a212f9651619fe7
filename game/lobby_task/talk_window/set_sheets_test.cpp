// The equipment-set sheets: the sheet's seven cases through its table, the list cases' set copy
// and kind number, the browse sheet's look-ahead for another set and the select sheet's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000;
// The entry points of record_sheet_draw in the order of the states 0 to 6. They must match the
// labels in its body, since the sheet jumps to the address it loads.
constexpr u32 CASES[7] = {0x09ae50b4, 0x09ae50dc, 0x09ae5144, 0x09ae51b0, 0x09ae5218, 0x09ae5228, 0x09ae5230};

// Prints as signed, so the index 0xFFFFFFFF that stands for no kind appears as -1 in the expected
// lines.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs the three sheets with their drawing calls faked, so a test compares the order and the
// arguments of the calls. The preview line carries most of the result: which set was shown, the
// kind index and the flags.
class SetSheetsTest : public CallLinesTest {
 protected:
  // What the faked cursor step returns and the slot it writes through its pointer; the browse
  // sheet must weigh both.
  u32 step_answer = 1, step_to = 9;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The case table is read from guest memory, so it has to be filled before record_sheet_draw
    // runs with a state below 7.
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x09B0FC20 + 4 * k, CASES[k]);
    // Filter entry 3 holds 0x33, logged as 51. As this differs from the category number 3, the log
    // shows that the lookup took place.
    psp_store_u32(0x09B0ADB0 + 4 * 3, 0x33);
    logged_line(lt::box_header_draw::address, "help", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged(lt::box_caption_draw::address, "caption", {});
    logged_line(lt::equip_box_count_kind::address, "count", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      // The count returned here must come back as the third number of the list line.
      reg(R_V0) = 12;
    });
    logged(lt::equip_box_page_draw::address, "list", {R_A1, R_A2, R_A3, R_T0, R_T1});
    logged_line(lt::equip_set_cursor_step::address, "step", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A2), 1u);
      // Logs the slot byte before overwriting it, which shows that the sheet passed in its current
      // slot, 5.
      note(" " + n(psp_load_u8(reg(R_A1))));
      psp_store_u8(reg(R_A1), step_to);
      reg(R_V0) = step_answer;
    });
    logged(lt::equip_set_preview::address, "preview", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_VIEW, 2);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_SET_CURSOR, 5);
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_ENTRY_CATEGORY, 3);
    // 0x0105 is 261, which needs a 16-bit load; reading one byte would give 5.
    psp_store_u16(SCREEN + BOX_SCREEN_RECORD_ENTRY_POSITION, 0x0105);
  }
  static u32 set(u32 slot) { return STATE + GAME_STATE_EQUIP_SETS + 32 * slot; }
  // Stores the state and empties the log before each call, so several sheets can be run in turn
  // within one test.
  void run(u32 address, u32 state) {
    psp_store_u8(SCREEN + BOX_SCREEN_RECORD_SCREEN_STEP, state);
    clear_log();
    reg(R_A0) = SCREEN;
    call(address);
  }
  // The fixed numbers are the view 2, the slot 5 and the 20 slots of SetUp and the sheets; only
  // the set address, the index and the flags vary.
  static std::string preview(u32 set_address, u32 index, u32 flags) {
    return "preview 2 " + n(set_address) + " 5 " + n(index) + " 20 " + n(flags);
  }
  // The count must come before the list, because its answer is one of the list's arguments. The
  // set address is the working copy at +162 of the screen record.
  static std::vector<std::string> kind_list(u32 mode) {
    return {"count 51", "list 51 261 12 " + n(SCREEN + 162) + " " + n(mode)};
  }
};

TEST_F(SetSheetsTest, RecordSheetCases) {
  struct Case {
    const char* name;
    u32 state;
    bool empty;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> list1 = kind_list(1), list0 = kind_list(0);
  // The flags add up from 1 for browse marks, 2 for dimmed, 4 for empty and 8 for list mode, so
  // dimmed with list mode is 0xA. Only state 0 looks for an empty set: the later rows with an
  // empty set expect no 4. States 7 and 255 skip the table and draw only the preview.
  const Case CASES_[] = {
      {"browse", 0, false, {"help 1", preview(set(5), 0xFFFFFFFF, 1)}},
      {"browse empty", 0, true, {"help 1", preview(set(5), 0xFFFFFFFF, 5)}},
      {"list browse", 1, true, {list1[0], list1[1], "help 1", preview(SCREEN + 162, 3, 8)}},
      {"list", 2, false, {"help 0", list0[0], list0[1], preview(SCREEN + 162, 3, 0xA)}},
      {"titled list", 3, false, {"caption", list0[0], list0[1], preview(SCREEN + 162, 3, 0xA)}},
      {"title", 4, true, {"caption", preview(set(5), 0xFFFFFFFF, 0)}},
      {"title b", 5, false, {"caption", preview(set(5), 0xFFFFFFFF, 0)}},
      {"plain", 6, true, {preview(set(5), 0xFFFFFFFF, 0)}},
      {"past the table", 7, true, {preview(set(5), 0xFFFFFFFF, 0)}},
      {"255", 255, false, {preview(set(5), 0xFFFFFFFF, 0)}},
  };
  for (const auto& c : CASES_) {
    SCOPED_TRACE(c.name);
    // Only the first halfword decides whether a set counts as empty, so the rest of it is left
    // alone.
    psp_store_u16(set(5), c.empty ? 0xFFFF : 0x0010);
    run(lt::record_sheet_draw::address, c.state);
    EXPECT_EQ(lines(), c.expected);
  }
}

TEST_F(SetSheetsTest, BrowseSheetLooksAheadForAnotherSet) {
  // The marks need both an answer whose low byte is 1 and a slot other than 5. So 0x101 with slot
  // 2 gives the marks, 1 with slot 5 does not, and 0 with slot 9 does not either. An empty set
  // adds 4 independently: 1 + 4 = 5.
  const struct {
    const char* name;
    u32 answer, to;
    bool empty;
    u32 flags;
  } CASES_[] = {
      {"another set", 1, 9, false, 1},
      {"another before", 0x101, 2, false, 1},
      {"only this one", 1, 5, false, 0},
      {"none at all", 0, 9, true, 4},
      {"another, this empty", 1, 9, true, 5},
  };
  for (const auto& c : CASES_) {
    SCOPED_TRACE(c.name);
    step_answer = c.answer;
    step_to = c.to;
    psp_store_u16(set(5), c.empty ? 0xFFFF : 0x0010);
    run(lt::record_browse_sheet_draw::address, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"step 5", "help 1", preview(set(5), 0xFFFFFFFF, c.flags)}));
    // The look-ahead steps a copy of the slot on the stack, so drawing must not move the real
    // cursor.
    EXPECT_EQ(psp_load_u8(SCREEN + BOX_SCREEN_RECORD_SET_CURSOR), 5u);
  }
  psp_store_u16(set(5), 0xFFFF);
  // State 1 does not look ahead, but it still marks the empty set.
  run(lt::record_browse_sheet_draw::address, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"caption", preview(set(5), 0xFFFFFFFF, 4)}));
  // Past state 1 the empty set is not looked at, hence flags 0 with the same set.
  run(lt::record_browse_sheet_draw::address, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{preview(set(5), 0xFFFFFFFF, 0)}));
}

TEST_F(SetSheetsTest, SelectSheetAlwaysShowsTheMarks) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    psp_store_u16(set(5), empty ? 0xFFFF : 0x0010);
    // No step line is expected: this sheet shows the marks without asking whether another set
    // exists.
    run(lt::record_select_sheet_draw::address, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"help 1", preview(set(5), 0xFFFFFFFF, empty ? 5 : 1)}));
    run(lt::record_select_sheet_draw::address, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"caption", preview(set(5), 0xFFFFFFFF, empty ? 4 : 0)}));
    // As with the browse sheet, a state past 1 gives the bare preview with flags 0, even for the
    // empty set.
    run(lt::record_select_sheet_draw::address, 3);
    EXPECT_EQ(lines(), (std::vector<std::string>{preview(set(5), 0xFFFFFFFF, 0)}));
  }
}

}  // namespace
