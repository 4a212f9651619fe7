// The equipment entry: the list's cursor and line count, cross opening an option through its
// opening case (the colour options refused when the own player may not colour), the running
// sub-screen by option and its finish, and the states that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives equipment_menu_screen one call at a time, with each routine it calls faked to append a
// line to a shared log, so a test can compare both the calls and their order. The sub-state byte
// picks the path: 0 runs the list and may open an option, 1 runs the opened sub-screen, anything
// else returns the buttons. SetUp must fill the two jump tables and the option rows in guest
// memory, because the menu reads its jump targets from there. Tests then set the fixture fields
// that the fakes answer with and check the record, the menu context and the returned buttons.
constexpr u32 RECORD = 0x08A10000, CONTEXT = 0x08A20000, STATE = 0x08A30000, PLAYERS = 0x08A40000;
constexpr u32 PLAYER = 0x08A48000, SOUNDS = 0x08A50000;
// Entry points inside the menu's body, indexed by option number. The order must match the cases
// there, since the menu jumps straight to the address it loads.
constexpr u32 OPEN[6] = {0x09adf848, 0x09adf888, 0x09adf8f0, 0x09adf920, 0x09adf950, 0x09adf974};
constexpr u32 RUN[6] = {0x09adfa18, 0x09adfa2c, 0x09adfa40, 0x09adfa54, 0x09adfa68, 0x09adfa7c};
constexpr u32 CROSS = 0x4000, FINISHED = 0x2000;

std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EquipmentMenuTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // lines is the option count handed to the cursor, variant the option row, allowed the colour
  // check's answer, stepped whether a saved set was found, and screen_result what a sub-screen
  // returns.
  u32 lines = 6, variant = 0, allowed = 1, stepped = 1, screen_result = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // The running table's six words end at 0x09B0FB48, exactly where the opening table begins.
    for (u32 k = 0; k < 6; ++k) {
      psp_store_u32(0x09B0FB48 + 4 * k, OPEN[k]);
      psp_store_u32(0x09B0FB30 + 4 * k, RUN[k]);
    }
    // Option rows are six bytes each and map a cursor position to the same option number, except
    // that position 5 of row 3 gives option 7, which is past both jump tables.
    for (u32 v = 0; v < 4; ++v) {
      for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09B0ADD0 + 6 * v + i, v == 3 && i == 5 ? 7 : i);
    }
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 1);
    fake_fn(lt::state_6ac3d_count::address, [this] { reg(R_V0) = lines; });
    fake_fn(lt::state_6ac3d_bits::address, [this] { reg(R_V0) = variant; });
    // Leaves the cursor byte alone, so the position given to run() is the one the menu opens.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST);
      log.push_back("cursor " + n(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      log.push_back("check " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = allowed;
    });
    fake_fn(eb::sound_effect_request::address, [this] { log.push_back("sound " + n(reg(R_A2))); });
    fake_fn(eb::player_table_get::address, [this] {
      log.push_back("player " + n(reg(R_A1)));
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::player_skill_slots_reset::address, [this] { log.push_back("skills " + n(reg(R_A0))); });
    // Logs the starting slot before overwriting it. On success the cursor becomes 4, a value the
    // menu never writes itself, so "summary 4" shows that the stepped slot was passed on.
    fake_fn(lt::equip_set_cursor_step::address, [this] {
      log.push_back("step " + n(psp_load_u8(reg(R_A1))) + " " + n(reg(R_A2)));
      if (stepped != 0) psp_store_u8(reg(R_A1), 4);
      reg(R_V0) = stepped;
    });
    fake_fn(lt::equip_set_skill_preview::address, [this] { log.push_back("summary " + n(reg(R_A1))); });
    const u32 screens[6] = {lt::equipment_change_screen::address, lt::set_equip_screen::address,
                            lt::set_list_screen::address,         lt::set_register_screen::address,
                            lt::colour_palette_screen::address,   lt::colour_rgb_screen::address};
    for (u32 k = 0; k < 6; ++k) {
      fake_fn(screens[k], [this, k] {
        EXPECT_EQ(reg(R_A0), RECORD);
        log.push_back("screen " + std::to_string(k) + " " + n(reg(R_A1)));
        reg(R_V0) = screen_result;
      });
    }
  }
  // Sets the sub-state and cursor for each call, so one test can enter any state without playing
  // through the earlier ones. Other record bytes keep their values from the call before.
  u32 run(u32 state, u32 cursor, u32 buttons) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ACTIVE_LIST, cursor);
    log.clear();
    reg(R_A0) = RECORD;
    reg(R_A1) = buttons;
    call(lt::equipment_menu_screen::address);
    return reg(R_V0);
  }
  static u32 flags() { return psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS); }
  static u32 menu_flags() { return psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS); }
  static u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
};

TEST_F(EquipmentMenuTest, ListMovesTheCursorAndPassesTheButtons) {
  psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x5);
  lines = 4;
  // The menu keeps the low 16 bits, so 0x12010 becomes 0x2010. The 0x2000 in it passes through,
  // because the finish test is not reached from the list.
  EXPECT_EQ(run(0, 1, 0x12010), 0x2010u);  // a u16 of buttons
  EXPECT_EQ(log, (std::vector<std::string>{"cursor " + n(0x2010) + " 4"}));
  // 0x5 loses the sheet bit 0x4 and keeps the unrelated 0x1.
  EXPECT_EQ(menu_flags(), 0x1u);
  // Sub-state 2 is neither list nor running, so even cross has no effect and comes back unchanged.
  EXPECT_EQ(run(2, 1, CROSS), static_cast<u32>(CROSS));
  EXPECT_TRUE(log.empty());
}

TEST_F(EquipmentMenuTest, CrossOpensAnOptionThroughItsCase) {
  struct Case {
    u32 cursor;
    std::vector<std::string> work;
    u32 flags, code;
  };
  const Case CASES[] = {
      {0, {"player 1", "skills " + n(PLAYER), "screen 0 0"}, 0x2 | 0x1, 0},
      {1, {"step 19 1", "summary 4"}, 0x4 | 0x1, 42},
      {2, {"summary 0"}, 0x4 | 0x1, 28},
      {3, {"summary 0"}, 0x4 | 0x1, 39},
      {4, {}, 0x1, 0},
      {5, {}, 0x1, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cursor);
    for (const u32 f : {BOX_SCREEN_RECORD_SCREEN_STEP, BOX_SCREEN_RECORD_VIEW, BOX_SCREEN_RECORD_LIST_PAGE,
                        BOX_SCREEN_RECORD_ENTRY_CATEGORY, BOX_SCREEN_RECORD_SET_CURSOR, BOX_SCREEN_RECORD_ROW_CURSOR,
                        BOX_SCREEN_RECORD_COLOUR_STATE}) {
      // 7 is a filler that tells bytes reset to 0 from bytes left alone. The row cursor and colour
      // state are reset for options 4 and 5 and keep 7 for the others.
      psp_store_u8(RECORD + f, 7);
    }
    // 0x8 must be cleared on opening while 0x1 survives, which is why each expected flag value
    // contains 0x1.
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x9);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0);
    psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0);
    // Opening swallows the buttons and returns 0, unlike a refusal, which returns cross.
    EXPECT_EQ(run(0, c.cursor, CROSS), 0u);
    std::vector<std::string> expected = {"cursor " + n(CROSS) + " 6"};
    if (c.cursor >= 4) expected.push_back("check " + n(c.cursor == 4 ? 2 : 3) + " 5");
    expected.insert(expected.end(), c.work.begin(), c.work.end());
    expected.push_back("sound 19");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE), 1u);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(code(), c.code);
    // The sheet bit is set for every opening, then cleared again by the two colour cases.
    EXPECT_EQ(menu_flags(), c.cursor >= 4 ? 0u : 0x4u);
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_VIEW), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_LIST_PAGE), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR), c.cursor >= 4 ? 0u : 7u);
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_STATE), c.cursor >= 4 ? 0u : 7u);
  }
}

TEST_F(EquipmentMenuTest, NoSavedSetOpensWithTheEmptyMessage) {
  // The fake now leaves the cursor at 19, so the 0 checked below is the menu's own reset, made
  // before the preview is asked for.
  stepped = 0;
  run(0, 1, CROSS);
  EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_SET_CURSOR), 0u);
  EXPECT_EQ(code(), 33u);
  EXPECT_EQ(log[2], "summary 0");
}

// A refusal comes before any state is changed: the sub-state stays 0, sound 21 replaces 19, and
// cross is returned.
TEST_F(EquipmentMenuTest, ColourOptionsAreRefusedWithoutTheOwnPlayersConsent) {
  allowed = 0;
  for (const u32 cursor : {4u, 5u}) {
    EXPECT_EQ(run(0, cursor, CROSS), static_cast<u32>(CROSS));
    EXPECT_EQ(log, (std::vector<std::string>{"cursor " + n(CROSS) + " 6", "check " + n(cursor == 4 ? 2 : 3) + " 5",
                                             "sound 21"}));
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE), 0u);
  }
}

TEST_F(EquipmentMenuTest, AnOptionPastTheTablesOpensAndWaits) {
  variant = 3;
  EXPECT_EQ(run(0, 5, CROSS), 0u);  // option 7
  EXPECT_EQ(log, (std::vector<std::string>{"cursor " + n(CROSS) + " 6", "sound 19"}));
  // With no sub-screen to run, the pad's own buttons reach the finish test, so 0x2000 on the pad
  // itself closes the option.
  EXPECT_EQ(run(1, 5, 0x10), 0x10u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(run(1, 5, FINISHED | 0x10), 0x10u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE), 0u);
}

TEST_F(EquipmentMenuTest, RunningSheetsAndTheirFinish) {
  for (u32 cursor = 0; cursor < 6; ++cursor) {
    SCOPED_TRACE(cursor);
    // The sub-screen's result replaces the pad buttons and is cut to 16 bits: 0x10040 gives 0x40,
    // and the 0x80 passed in is gone.
    screen_result = 0x10040;
    EXPECT_EQ(run(1, cursor, 0x80), 0x40u);
    EXPECT_EQ(log, (std::vector<std::string>{"screen " + std::to_string(cursor) + " 128"}));
    // Finishing clears the two open bits 0x2 and 0x4, so 0xF becomes 0x9. In the menu flags 0x5
    // becomes 0x1.
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0xF);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0x5);
    screen_result = FINISHED | 0x40;
    // 0x2040 comes back as 0x40: the menu consumes the finish bit itself, so its caller does not
    // take it as leaving the whole entry.
    EXPECT_EQ(run(1, cursor, 0x80), 0x40u);
    EXPECT_EQ(log, (std::vector<std::string>{"screen " + std::to_string(cursor) + " 128", "sound 20"}));
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE), 0u);
    EXPECT_EQ(flags(), 0x9u);
    EXPECT_EQ(menu_flags(), 0x1u);
  }
}

}  // namespace
