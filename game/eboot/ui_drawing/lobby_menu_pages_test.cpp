// The four-row menu page (rows, the network-only row, opening and forwarding to a sub-screen) and
// the record list page's drawing by state.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

// The functions under test, by guest address. draw() and step() load the argument registers and
// call them, and the tests then check recorded calls and guest memory.
constexpr u32 MENU4_DRAW = 0x08838e30;
constexpr u32 MENU4_STEP = 0x08839688;
constexpr u32 RECORD_DRAW = 0x08838f58;

// COMMAND_MENU_DRAW is not faked. Its address serves as the tag under which the NUMBER_TEXT fake
// logs that the command menu was drawn.
constexpr u32 COMMAND_MENU_DRAW = 0x0883488c;
constexpr u32 LAYOUT_COPY = 0x0882fa24;
constexpr u32 WINDOW_DRAW = 0x0882f580;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 PRINTF_LAYOUT_ATTR = 0x08892148;
constexpr u32 PRINTF_LAYOUT = 0x088920a8;
constexpr u32 SUBSCREEN_OPEN = 0x088f0020;
constexpr u32 SUBSCREEN_STEP = 0x088f0088;
constexpr u32 CURSOR_INPUT = 0x0881c2e4;
constexpr u32 SOUND_EFFECT_REQUEST = 0x08883988;
constexpr u32 RECORD_LIST_DRAW = 0x09c240a0;
constexpr u32 REQUEST_WORD_SET = 0x08833290;
constexpr u32 TEXT_LINE = 0x0882fc50;
constexpr u32 TABLE0 = 0x0885151c;
constexpr u32 FLAG_PANEL = 0x08829b58;
constexpr u32 STYLE158 = 0x0882dca8;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 TEXT_PRINTF_ATTR = 0x088915b0;
constexpr u32 NUMBER_TEXT = 0x0882fb38;

// Guest addresses where the tests place the game's objects. SetUp stores most of them into the
// global pointers that the code reads, and CHARACTER is reached through a field of the context.
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 SOUND_MANAGER = 0x08AA0000;
constexpr u32 SUBSCREEN = 0x08BE0000;

// One recorded call: the function's address and up to six argument registers. Registers that the
// function does not take are stored as 0, so the defaulted comparison is exact and leftover
// register values cannot make a test fail.
struct Op {
  u32 fn, a0, a1, a2, a3, t0, t1;
  bool operator==(const Op&) const = default;
};
// Lets gtest print calls in hex when a comparison of Op lists fails, so addresses can be matched
// with the constants above.
std::ostream& operator<<(std::ostream& o, const Op& op) {
  return o << std::hex << "{" << op.fn << " " << op.a0 << " " << op.a1 << " " << op.a2 << " " << op.a3 << " "
           << op.t0 << " " << op.t1 << "}";
}

// Runs the real page code with its neighbours replaced by fakes that append to ops. Because ops
// holds the calls in order, a test can check the whole sequence or pick out one function with
// of().
class LobbyMenuPagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(0x09A5242C, SUBSCREEN);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PLAYER, CHARACTER);
    // Message ids for the four menu rows, 0x20 to 0x23, followed by those of the three record
    // rows, 0x30 to 0x32. The LOBBY_MSG_TEXT fake returns 0x08AF0000 plus the id, so row 2 of the
    // menu shows up in a recorded call as 0x08AF0022.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x09B052C8 + 2 * i, 0x20 + i);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(0x09B051C0 + 2 * i, 0x30 + i);
    // The help text for help code 5. The expected help line carries 0x08AF0045 for this reason.
    psp_store_u16(0x09B05D10 + 2 * 5, 0x45);
    psp_store_u16(0x09B05560, 0x50);
    // This id goes through the TABLE0 fake instead, which uses base 0x08AE0000, so a text taken
    // from the wrong table gives a different address.
    psp_store_u16(0x089AC588 + 2, 0x61);
    // Four layout halfwords, 100, 200, 300 and 400. Distinct values make it visible which of them
    // enter a computed position.
    for (u32 i = 0; i < 4; ++i) psp_store_u16(0x0893B368 + 2 * i, 100 * (i + 1));
    // Each neighbour with the number of argument registers it takes.
    const std::pair<u32, u32> neighbours[] = {{WINDOW_DRAW, 6}, {PRINTF_LAYOUT_ATTR, 6},
                                              {PRINTF_LAYOUT, 5},     {SUBSCREEN_OPEN, 1}, {RECORD_LIST_DRAW, 6},
                                              {REQUEST_WORD_SET, 5},  {TEXT_LINE, 4},     {FLAG_PANEL, 1},
                                              {STYLE158, 6},          {SET_ATTR_PAIR, 3}};
    for (const auto& [fn, n] : neighbours) {
      // The init captures copy the address and the count into the lambda, which runs long after
      // this loop has ended.
      fake_fn(fn, [this, fn = fn, n = n] {
        if (fn == WINDOW_DRAW && reg(R_A2) != 0) return;  // the command menu's own window, with its title
        const u32 r[6] = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
        u32 k[6] = {};
        for (u32 i = 0; i < n; ++i) k[i] = r[i];
        ops.push_back({fn, k[0], k[1], k[2], k[3], k[4], k[5]});
      });
    }
    // The dimmed command menu behind the pages is drawn for real; its page number marks it.
    fake_fn(SPRINTF, [] {});
    fake_fn(TEXT_PRINTF_ATTR, [] {});
    // The drawn command menu reaches this fake, which keeps the context and the page number from
    // t1. The other fields stay 0.
    fake_fn(NUMBER_TEXT, [this] { ops.push_back({COMMAND_MENU_DRAW, reg(R_A0), reg(R_T1), 0, 0, 0, 0}); });
    // Plays the layout copy for the page's own window: it notes the source layout and the
    // destination, then fills in x 40, first y 0x7FF0 and row height 0x10. The y is chosen so that
    // the second row lands on 0x8000 and must come out sign-extended as 0xFFFF8000.
    fake_fn(LAYOUT_COPY, [this] {
      if (reg(R_A2) != 0) return;  // the command menu's window
      EXPECT_EQ(reg(R_A2) | reg(R_A3) | reg(R_T0), 0u);
      layout = reg(R_A1);
      box = reg(R_A0);
      psp_store_u16(box + 12, 40);
      psp_store_u16(box + 14, 0x7FF0);
      psp_store_u16(box + 16, 0x10);
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      reg(R_V0) = 0x08AF0000 + reg(R_A1);
    });
    fake_fn(TABLE0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x08AE0000 + reg(R_A1);
    });
    fake_logged(SOUND_EFFECT_REQUEST, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    });
    sounds.bind(call_log, SOUND_EFFECT_REQUEST, 2);
    // A minimal cursor: bit 0x40 moves one row down and wraps from 3 to 0, and other pad bits
    // leave the row alone. The checks pin the cursor byte's address and the row count of 4, so a
    // page with fewer rows needs its own fake.
    fake_logged(CURSOR_INPUT, "", [this] {
      EXPECT_EQ(reg(R_A1), CONTEXT + 1407);
      EXPECT_EQ(reg(R_A3), 4u);
      if (reg(R_A2) & 0x40) psp_store_u8(CONTEXT + 1407, (psp_load_u8(CONTEXT + 1407) + 1) % 4);
    });
    cursor_pads.bind(call_log, CURSOR_INPUT, 2);
    // Logs the call and returns subscreen_result, which a test sets beforehand to choose how the
    // sub-screen answers.
    fake_fn(SUBSCREEN_STEP, [this] {
      EXPECT_EQ(reg(R_A0), SUBSCREEN);
      ops.push_back({SUBSCREEN_STEP, reg(R_A0), reg(R_A1), reg(R_A2), 0, 0, 0});
      reg(R_V0) = subscreen_result;
    });
  }
  // Picks the calls to one function out of ops, keeping their order.
  std::vector<Op> of(u32 fn) const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.fn == fn) out.push_back(op);
    return out;
  }
  // Runs one step of the menu page and returns its v0, the pad word left for the caller. ops and
  // sounds are cleared first, so they describe this step alone; cursor_pads is not, and a test
  // that checks it must clear it itself.
  u32 step(u32 pad) {
    ops.clear();
    sounds.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = pad;
    call(MENU4_STEP);
    return reg(R_V0);
  }
  // Calls a draw function with the context in a0 and a fresh ops list.
  void draw(u32 fn) {
    ops.clear();
    reg(R_A0) = CONTEXT;
    call(fn);
  }
  // layout and box come from the LAYOUT_COPY fake and keep their values from the last window
  // copied. A draw that returns early leaves them unchanged. The expected window calls use box
  // because the caller chooses that address.
  u32 layout = 0, box = 0, subscreen_result = 0;
  callee_arg_list sounds, cursor_pads;
  std::vector<Op> ops;
};

TEST_F(LobbyMenuPagesTest, Menu4DrawsItsRowsWhileNoSubScreenRuns) {
  // The cursor row reappears as the fourth argument of the window call, hence the 3 expected
  // there.
  psp_store_u8(CONTEXT + 1407, 3);
  draw(MENU4_DRAW);
  EXPECT_EQ(layout, 0x0893B340u);
  EXPECT_EQ(of(COMMAND_MENU_DRAW), (std::vector<Op>{{COMMAND_MENU_DRAW, CONTEXT, 1, 0, 0, 0, 0}}));
  EXPECT_EQ(of(WINDOW_DRAW), (std::vector<Op>{{WINDOW_DRAW, CONTEXT, box, 0, 3, 255, 1}}));
  // Outside network play row 2 is unavailable; y wraps as a signed halfword.
  EXPECT_EQ(of(PRINTF_LAYOUT_ATTR), (std::vector<Op>{{PRINTF_LAYOUT_ATTR, TEXT_SYSTEM, 40, 0x7FF0, 0, 0x0893B220, 0x08AF0020},
                                                     {PRINTF_LAYOUT_ATTR, TEXT_SYSTEM, 40, 0xFFFF8000, 0, 0x0893B220, 0x08AF0021},
                                                     {PRINTF_LAYOUT_ATTR, TEXT_SYSTEM, 40, 0xFFFF8010, 10, 0x0893B220, 0x08AF0022},
                                                     {PRINTF_LAYOUT_ATTR, TEXT_SYSTEM, 40, 0xFFFF8020, 0, 0x0893B220, 0x08AF0023}}));
  // With bit 0 of the work area flags set, row 2 loses attribute 10 and is drawn like the other
  // rows.
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  draw(MENU4_DRAW);
  EXPECT_EQ(of(PRINTF_LAYOUT_ATTR)[2].a3, 0u);
  // State 1 means a sub-screen is running. The page then draws nothing, not even the command menu
  // behind it.
  psp_store_u8(CONTEXT + 1406, 1);
  draw(MENU4_DRAW);
  EXPECT_TRUE(ops.empty());
}

TEST_F(LobbyMenuPagesTest, Menu4StepOpensAndForwards) {
  // Without cross: the cursor moves and the help code follows, also when it does not move.
  EXPECT_EQ(step(0x10040), 0x10040u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1407), 1u);
  // The help code is 14 plus the cursor row: row 1 gives 15 here and row 2 gives 16 below.
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 15u);
  EXPECT_EQ(step(0x0010), 0x0010u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 15u);
  // Cross on row 2 outside network play: refused, and the cursor step still runs.
  psp_store_u8(CONTEXT + 1407, 2);
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(sounds, (std::vector<u32>{21}));
  EXPECT_EQ(psp_load_u8(CONTEXT + 1406), 0u);
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 16u);
  // In network play it opens like the others.
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  // Opening clears bit 0x4 of the menu flags and closing sets it again. Bit 0x40 is there to show
  // that the rest of the word survives.
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x44);
  // A press that opens the sub-screen is consumed, so 0 comes back instead of the pad.
  EXPECT_EQ(step(0x4000), 0u);
  EXPECT_EQ(sounds, (std::vector<u32>{19}));
  EXPECT_EQ(psp_load_u8(CONTEXT + 1406), 1u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0x40u);
  EXPECT_EQ(of(SUBSCREEN_OPEN), (std::vector<Op>{{SUBSCREEN_OPEN, SUBSCREEN, 0, 0, 0, 0, 0}}));
  // The running sub-screen gets the pad and the row until its result has 0x2000.
  subscreen_result = 0xFFFF1234;
  EXPECT_EQ(step(0x8000), 0x1234u);
  EXPECT_EQ(of(SUBSCREEN_STEP), (std::vector<Op>{{SUBSCREEN_STEP, SUBSCREEN, 0x8000, 2, 0, 0, 0}}));
  // 0x2001 contains the closing bit. The step returns 0, dropping the remaining 0x0001, and the
  // state goes back to 0.
  subscreen_result = 0x2001;
  EXPECT_EQ(step(0x2000), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1406), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0x44u);
  // A cursor past the rows takes the cursor step; another state passes the pad on.
  psp_store_u8(CONTEXT + 1407, 7);
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_TRUE(sounds.empty());
  // State 5 is neither the row list nor the running sub-screen, so neither the cursor input nor
  // the sub-screen step may be called.
  psp_store_u8(CONTEXT + 1406, 5);
  cursor_pads.clear();
  EXPECT_EQ(step(0x4040), 0x4040u);
  EXPECT_TRUE(cursor_pads.empty());
  EXPECT_TRUE(ops.empty());
}

TEST_F(LobbyMenuPagesTest, RecordListActionRows) {
  // The rows get attribute 0 when flag 0x4 is set and at least one record is in use, and attribute
  // 9 otherwise. 0xFB has every bit of the low byte except 0x4, so it shows that no other bit
  // there enables them.
  struct Case {
    u32 flags, used;
    u32 attr;
  } cases[] = {{0x4, 1, 0}, {0x4, 0, 9}, {0x0, 3, 9}, {0xFB, 2, 9}};
  for (const Case& c : cases) {
    // The first byte of each of the 13 records, 112 bytes apart, marks it as used. With used at 1
    // the mark is in the last record alone, so a scan that stops early would fail. The value 0x80
    // checks that any nonzero byte counts, not just 1.
    for (u32 r = 0; r < 13; ++r) psp_store_u8(GAME_STATE + 0x69BEC + 112 * r, r == 12 && c.used ? 0x80 : 0);
    if (c.used > 1) psp_store_u8(GAME_STATE + 0x69BEC, 1);
    psp_store_u32(CHARACTER + PLAYER_CHARACTER_MAIN_FLAGS, c.flags);
    psp_store_u8(CONTEXT + 1407, 2);
    draw(RECORD_DRAW);
    EXPECT_EQ(layout, 0x0893B354u);
    EXPECT_EQ(of(WINDOW_DRAW), (std::vector<Op>{{WINDOW_DRAW, CONTEXT, box, 0, 2, 255, 1}}));
    const std::vector<Op> rows = of(PRINTF_LAYOUT_ATTR);
    ASSERT_EQ(rows.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].a3, c.attr) << c.flags << " " << c.used;
      EXPECT_EQ(rows[i].t1, 0x08AF0030 + i);
    }
    EXPECT_EQ(rows[1].a2, 0xFFFF8000u);
    EXPECT_TRUE(of(RECORD_LIST_DRAW).empty());
  }
}

TEST_F(LobbyMenuPagesTest, RecordListPanelsByState) {
  // The list position bytes. 255 and 0x81 must reach the list draw as 0xFFFFFFFF and 0xFFFFFF81,
  // which shows that these two are read as signed bytes.
  psp_store_u8(CONTEXT + 4474, 3);
  psp_store_u8(CONTEXT + 4475, 255);
  psp_store_u8(CONTEXT + 4476, 0x81);
  psp_store_u8(CONTEXT + 4477, 2);
  // The address of the second record: 0x69BEC + 112 = 0x69C5C from the game state. It is expected
  // unchanged in the request call.
  psp_store_u32(CONTEXT + MENU_CONTEXT_FIRST_RECORD, 0x09069C5C);
  psp_store_u8(CONTEXT + 1335, 1);
  const Op help = {TEXT_LINE, CONTEXT, 0x0893B368, 0x08AF0045, 255, 0, 0};
  // The position combines the layout halfwords set in SetUp: x is 100 + 300 - 148 = 252 and y is
  // 200 + 400 - 22 = 578.
  const Op yes_no = {PRINTF_LAYOUT, TEXT_SYSTEM, 100 + 300 - 148, 200 + 400 - 22, 0x0893B220, 0x08AE0061, 0};
  const Op prompt_box = {STYLE158, CONTEXT, 312, 136, 160, 32, 255};
  const Op prompt = {PRINTF_LAYOUT_ATTR, TEXT_SYSTEM, 322, 146, 0, 0x0893B220, 0x08AF0050};
  const Op pair = {SET_ATTR_PAIR, TEXT_SYSTEM, 14, 14, 0, 0, 0};
  const Op flag_panel = {FLAG_PANEL, CONTEXT, 0, 0, 0, 0, 0};
  // Help code 0 drops the help line, and in state 3 the yes/no text with it. State 5 has no help
  // line even with code 5. States 11 and 0xFF add nothing after the list and the request.
  struct Case {
    u32 state, help_code;
    std::vector<Op> after;  // after the list and the request
  } cases[] = {
      {1, 5, {help, prompt_box, pair, prompt}},   {2, 5, {help, prompt_box, pair, prompt}},
      {3, 5, {help, yes_no, prompt_box, pair, prompt}}, {3, 0, {prompt_box, pair, prompt}},
      {4, 5, {help, prompt_box, pair, prompt}},   {5, 5, {prompt_box, pair, prompt}},
      {10, 5, {help, flag_panel}},          {10, 0, {flag_panel}},
      {11, 5, {}},                          {0xFF, 5, {}},
  };
  for (const Case& c : cases) {
    psp_store_u8(CONTEXT + 1406, c.state);
    psp_store_u16(CONTEXT + MENU_CONTEXT_HELP_CODE, c.help_code);
    // Cleared for each case, since state 10 sets it to 1 and the other states must leave it at 0.
    psp_store_u8(CONTEXT + 1417, 0);
    draw(RECORD_DRAW);
    // The third argument is 3 in states 1 and 2 and 4 from state 3 up. 0xFF also gives 4, so the
    // state byte is compared as unsigned.
    std::vector<Op> want = {{RECORD_LIST_DRAW, 2, 3, c.state < 3 ? 3u : 4u, 0xFFFFFFFF, 0xFFFFFF81, 0},
                            {REQUEST_WORD_SET, CONTEXT, 16, 2, 0x09069C5C, 0, 0}};
    for (const Op& op : c.after) want.push_back(op);
    // Compares the complete list, so an extra call, a missing one or a changed order fails. The
    // attribute pair, for example, has to be set before the prompt is printed.
    EXPECT_EQ(ops, want) << c.state << " " << c.help_code << ::testing::PrintToString(ops);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1417), c.state == 10 ? 1u : 0u);
  }
}

// Reuses the menu fixture for the settings page. It replaces the fakes that would ignore this
// page's titled window and its formatted text, and adds the save dialog's functions.
class SettingsPageTest : public LobbyMenuPagesTest {
 protected:
  static constexpr u32 SAVE_DIALOG = 0x08BF0000;
  static constexpr u32 INPUT = 0x08BF8000;
  void SetUp() override {
    LobbyMenuPagesTest::SetUp();
    psp_store_u32(0x09A44C60, SAVE_DIALOG);
    psp_store_u32(0x08A62C64, INPUT);
    // The two tables overlap by four entries. After the loop 0x09B05C90 holds 0x80 to 0x87, and
    // 0x74 to 0x77 follow from 0x09B05CA0; the ids 0x70 to 0x73 have been overwritten. Tests can
    // therefore expect just the surviving ids.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u16(0x09B05C98 + 2 * i, 0x70 + i);
      psp_store_u16(0x09B05C90 + 2 * i, 0x80 + i);
    }
    psp_store_u16(0x09B051B4, 0x1B);
    // The same recording scheme as in the base fixture: each address comes with the number of
    // argument registers to keep.
    for (const std::pair<u32, u32>& fn : {std::pair{0x08880760u, 2u}, {0x088ba760u, 3u}, {0x088bfbecu, 1u},
                                         {0x088bfef8u, 2u}, {0x088ba860u, 1u}, {0x0882e6f0u, 5u}, {0x08891474u, 5u},
                                         {0x08890e38u, 2u}}) {
      fake_fn(fn.first, [this, fn] {
        const u32 r[6] = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
        u32 k[6] = {};
        for (u32 i = 0; i < fn.second; ++i) k[i] = r[i];
        ops.push_back({fn.first, k[0], k[1], k[2], k[3], k[4], k[5]});
      });
    }
    fake_fn(0x088bfcf0, [this] {
      EXPECT_EQ(reg(R_A0), SAVE_DIALOG);
      reg(R_V0) = check_result;
    });
    // A third text base, 0x08AD8000, keeps the save messages apart from the lobby and table texts.
    fake_fn(0x08851680, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 0x08AD8000 + reg(R_A1);
    });
    fake_logged(SPRINTF);
    printed.bind(call_log, SPRINTF, 3);
    // Replaces the base fake, which skips windows with a title in a2. This page's own window has
    // one.
    fake_fn(WINDOW_DRAW, [this] {
      ops.push_back({WINDOW_DRAW, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake_fn(0x08890e48, [this] { reg(R_V0) = (reg(R_A1) & 0xFF) - 0x70; });  // widths 0, 1, 2, ...
  }
  // Runs one step of the settings page and returns the save check's state word from the context
  // rather than v0, which is checked here against the pad.
  u32 settings(u32 pad) {
    ops.clear();
    sounds.clear();
    printed.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = pad;
    call(0x08839b30);
    EXPECT_EQ(reg(R_V0), pad);  // the pad word always goes back
    return psp_load_u32(CONTEXT + 4636);
  }
  // The answer of the faked save check: 1 passes, 0 refuses.
  u32 check_result = 1;
  callee_words printed;
};

TEST_F(SettingsPageTest, DrawsTwoOrThreeLines) {
  psp_store_u8(CONTEXT + 1544, 1);
  psp_store_u8(CONTEXT + 1546, 2);
  psp_store_u8(CONTEXT + 1545, 0);
  psp_store_u8(CONTEXT + 1407, 2);
  // The base fake returns early for a nonzero a2, and this page passes 1. The values here give row
  // positions 30, 46 and 62.
  fake_fn(LAYOUT_COPY, [this] {
    EXPECT_EQ(reg(R_A1), 0x0893B37Cu);
    EXPECT_EQ(reg(R_A2), 1u);
    box = reg(R_A0);
    psp_store_u16(box + 0, 10);
    psp_store_u16(box + 12, 20);
    psp_store_u16(box + 14, 30);
    psp_store_u16(box + 16, 16);
  });
  draw(0x08839824);
  // The draw writes the row count into the layout itself, 10 bytes past its start at 0x0893B37C: 3
  // outside network play, 2 inside.
  EXPECT_EQ(psp_load_u16(0x0893B386), 3u);
  // The buffer address is compared with itself because the page chooses it. The window check below
  // then requires the same buffer as the title.
  EXPECT_EQ(printed, (std::vector<std::vector<u32>>{{printed[0][0], 0x0893B390, 0x08AF001B}}));
  EXPECT_EQ(of(WINDOW_DRAW), (std::vector<Op>{{WINDOW_DRAW, CONTEXT, box, printed[0][0], 0xFFFFFFFF, 255, 1}}));
  // Texts 0x74 (width 4), 0x77 (7) and 0x81 (0x11): x = 10 + 196 - (7 w >> 1).
  EXPECT_EQ(of(0x08891474), (std::vector<Op>{{0x08891474, TEXT_SYSTEM, 206 - 14, 30, 0x0893B220, 0x08AF0074, 0},
                                            {0x08891474, TEXT_SYSTEM, 206 - 24, 46, 0x0893B220, 0x08AF0077, 0},
                                            {0x08891474, TEXT_SYSTEM, 206 - 59, 62, 0x0893B220, 0x08AF0081, 0}}));
  // The mark for cursor row 2 is at y 62, which is 30 + 2 * 16.
  EXPECT_EQ(of(0x0882e6f0), (std::vector<Op>{{0x0882e6f0, CONTEXT, 166, 62, 70, 240, 0}}));
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  draw(0x08839824);
  EXPECT_EQ(psp_load_u16(0x0893B386), 2u);
  EXPECT_EQ(of(0x08891474).size(), 2u);
}

TEST_F(SettingsPageTest, EditsTheSettings) {
  callee_arg_list rows;
  // Keeps the cursor where the test puts it and drops the base fake's demand for 4 rows. The row
  // count in a3 is collected in rows instead.
  fake_logged(CURSOR_INPUT, "", [&] {
    EXPECT_EQ(reg(R_A1), CONTEXT + 1407);
  });
  rows.bind(call_log, CURSOR_INPUT, 3);
  psp_store_u8(CONTEXT + 1407, 0);
  settings(0x4000);  // confirm changes nothing
  EXPECT_EQ(psp_load_u16(CONTEXT + MENU_CONTEXT_HELP_CODE), 9u);
  EXPECT_TRUE(sounds.empty());
  // A change is written to the page's byte and to the game's copy together, and plays sound 23.
  settings(0x20);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1544), 1u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADE3), 1u);
  EXPECT_EQ(sounds, (std::vector<u32>{23}));
  // The sound mode: left from 0 gives 2 (stored 3), right from 2 gives 0 (stored 1); both act as left.
  psp_store_u8(CONTEXT + 1407, 1);
  // The last case presses both directions from 1 and expects 0, the result of left alone.
  struct Case {
    u32 before, pad, after;
  } cases[] = {{0, 0x80, 2}, {2, 0x20, 0}, {1, 0x20, 2}, {1, 0xA0, 0}};
  for (const Case& c : cases) {
    psp_store_u8(CONTEXT + 1546, c.before);
    settings(c.pad);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1546), c.after) << c.before << " " << c.pad;
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADD9), c.after + 1);
    // The sound manager is told the new mode at once, in the same one-based form as the stored
    // copy.
    EXPECT_EQ(of(0x08880760), (std::vector<Op>{{0x08880760, SOUND_MANAGER, c.after + 1, 0, 0, 0, 0}}));
  }
  // Row 2 off: no check.
  psp_store_u8(CONTEXT + 1407, 2);
  psp_store_u8(CONTEXT + 1545, 1);
  psp_store_u8(GAME_STATE + 0x6ADDE, 1);  // the game's copy follows the page's
  EXPECT_EQ(settings(0x80), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADDE), 0u);
  EXPECT_TRUE(of(0x088ba760).empty());
  // Each step so far offered 3 rows. In network play the last row goes away, so the next one
  // offers 2.
  EXPECT_EQ(rows, (std::vector<u32>(rows.size(), 3)));
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  settings(0);
  EXPECT_EQ(rows.back(), 2u);
}

TEST_F(SettingsPageTest, SaveCheckAndItsMessage) {
  fake_fn(CURSOR_INPUT, [] {});
  psp_store_u8(CONTEXT + 1407, 2);
  // Switching row 2 on starts the save check: two dialog calls in this order, and state 1 until it
  // finishes.
  EXPECT_EQ(settings(0x20), 1u);
  EXPECT_EQ(ops, (std::vector<Op>{{0x088ba760, SAVE_DIALOG, 128, 0, 0, 0, 0}, {0x088bfbec, SAVE_DIALOG, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(sounds, (std::vector<u32>{23}));
  // Busy: nothing.
  psp_store_u8(SAVE_DIALOG + 2416, 1);
  EXPECT_EQ(settings(0x20), 1u);
  EXPECT_TRUE(ops.empty());
  psp_store_u8(SAVE_DIALOG + 2416, 0);
  // Result 0 and the check passes: the setting stays on.
  EXPECT_EQ(settings(0), 0u);
  EXPECT_EQ(ops, (std::vector<Op>{{0x088ba860, SAVE_DIALOG, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + 1545), 1u);

  // A result of 0 still fails when the check itself refuses, with reason text 67. A code without
  // its own reason, such as 0x80110001, falls back to the fixed text at 0x0893B398.
  struct Case {
    u32 result, check, reason;  // reason 0: the fixed text
  } cases[] = {{0, 0, 67},          {0x80110321, 1, 69}, {0x80110322, 1, 69},
               {0x80110327, 1, 70}, {0x80110326, 1, 67}, {0x80110001, 1, 0}};
  for (const Case& c : cases) {
    // Each case starts directly in state 1 with the setting on in both copies, because the
    // previous case ended in state 2 with both off.
    psp_store_u32(CONTEXT + 4636, 1);
    psp_store_u8(CONTEXT + 1545, 1);
    psp_store_u8(GAME_STATE + 0x6ADDE, 1);
    psp_store_u32(SAVE_DIALOG + 52, c.result);
    check_result = c.check;
    EXPECT_EQ(settings(0x4000), 2u) << c.result;
    // Text 64 is the format and the reason is its argument. The finished message in the buffer at
    // 0x089CBBF0 is then handed to the dialog.
    EXPECT_EQ(printed, (std::vector<std::vector<u32>>{
                           {0x089CBBF0, 0x08AD8000 + 64, c.reason ? 0x08AD8000 + c.reason : 0x0893B398}}))
        << c.result;
    EXPECT_EQ(ops, (std::vector<Op>{{0x088bfef8, SAVE_DIALOG, 0x089CBBF0, 0, 0, 0, 0}}));
    // Set to 1 when the message opens and back to 0 once the dialog has gone, as checked below.
    EXPECT_EQ(psp_load_u8(INPUT + 23), 1u);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1545), 0u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADDE), 0u);
  }
  // The message is shown until the dialog is gone.
  psp_store_u8(SAVE_DIALOG + 2417, 1);
  EXPECT_EQ(settings(0), 2u);
  psp_store_u8(SAVE_DIALOG + 2417, 0);
  EXPECT_EQ(settings(0), 0u);
  EXPECT_EQ(psp_load_u8(INPUT + 23), 0u);
  EXPECT_EQ(ops, (std::vector<Op>{{0x088ba860, SAVE_DIALOG, 0, 0, 0, 0, 0}}));
  // State 3 has no handling: the pad goes back, the state stays and nothing is called.
  psp_store_u32(CONTEXT + 4636, 3);
  EXPECT_EQ(settings(0x20), 3u);
  EXPECT_TRUE(ops.empty());
}

}  // namespace
