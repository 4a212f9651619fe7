/*
 * Runs the roster menu's update, close and apply step against guest memory, with the functions
 * they call replaced by logging fakes. Each fake writes one "name:N" line, so a test checks which
 * calls were made, in what order and with which arguments by comparing the whole log. The fixture
 * lays out the pointers and the step table that the code reads, and each test then stores the
 * menu's state bytes before a run. The close and the browse dispatch are not faked, so their
 * effects show in the menu and context bytes or in the calls they make.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"
#include "game_records/eboot/screen_fade.h"

namespace lt = game::lobby_task;

namespace {

// Each record gets its own block, far from the others, so a call handed the wrong pointer cannot
// match the address its fake expects.
constexpr u32 MENU = 0x08B00000;
constexpr u32 CONTEXT = 0x08B10000;
constexpr u32 FADE = 0x08B20000;
constexpr u32 CHARS = 0x08B30000;
constexpr u32 AREA = 0x08B40000;
constexpr u32 AREA_OBJECT = 0x08B50000;
constexpr u32 AREA_VTABLE = 0x08B60000;
constexpr u32 SUB = 0x08B70000;
constexpr u32 GS = 0x08A00000;
constexpr u32 REBUILD = 0x08C00000;  // the area object's virtual +36

class RosterMenuTest : public CallLinesTest {
 protected:
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(AREA, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_VTABLE);
    // Step 3 loads its call target from this vtable slot, so the fake's address must sit here for
    // the call to reach it.
    psp_store_u32(AREA_VTABLE + 36, REBUILD);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB);
    psp_store_u32(GAME_STATE_PTR, GS);
    // 0x123 is 291, the number expected in the "chars_create:291" line.
    psp_store_u16(GS + GAME_STATE_AREA_ID, 0x123);
    // The apply steps' table as the overlay's data holds it.
    const u32 steps[] = {0x09a68570, 0x09a685b4, 0x09a68600, 0x09a68630, 0x09a68688, 0x09a686ac};
    // The apply step jumps to the address it loads from this table, so the entries must be in
    // place before any step from 0 to 5 runs.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ROSTER_APPLY_STEP_TABLE + 4 * i, steps[i]);
    // A wrong object turns the number into 0xBAD, logged as 2989, so the line comparison fails and
    // still names the call.
    logged_as(lt::lobby_menu_sound::address, "sound",
              [](const guest_call& c) { return c.arg(0) == CONTEXT ? c.arg(1) : 0xBAD; });
    logged_as(lt::roster_list_snapshot::address, "snapshot", menu_arg);
    logged_as(lt::roster_menu_top_page::address, "top", menu_arg);
    logged_as(lt::roster_menu_page::address, "page", menu_arg);
    logged_as(lt::roster_menu_draw::address, "draw", menu_arg);
    logged_as(lt::roster_apply_changes::address, "apply", menu_arg);
    // The logged number is the third argument: 1 for the fade to black, 0 for the fade back. Both
    // must ask for 8 frames.
    logged_as(game::eboot::screen_fade_start_black::address, "fade",
              [](const guest_call& c) { return c.arg(0) == FADE && c.arg(1) == 8 ? c.arg(2) : 0xBAD; });
    logged_as(lt::lobby_chars_set_flag4::address, "flag4",
              [](const guest_call& c) { return c.arg(0) == CHARS ? 0u : 0xBAD; });
    logged_as(lt::lobby_chars_destroy_all::address, "chars_destroy",
              [](const guest_call& c) { return c.arg(0) == CHARS ? 0u : 0xBAD; });
    logged_as(lt::lobby_chars_create::address, "chars_create",
              [](const guest_call& c) { return c.arg(0) == CHARS ? c.arg(1) : 0xBAD; });
    logged_as(game::eboot::area_objects_destroy_all::address, "area_destroy",
              [](const guest_call& c) { return c.arg(0) == AREA ? 0u : 0xBAD; });
    logged_as(REBUILD, "rebuild", [](const guest_call& c) { return c.arg(0) == AREA_OBJECT ? 0u : 0xBAD; });
    logged_as(game::game_sub::gs_roster_slots_prepare::address, "slots",
              [](const guest_call& c) { return c.arg(0) == SUB ? 0u : 0xBAD; });
    // Here 1 means the menu was passed correctly, unlike the other menu calls, which log 0 for
    // that. The second lambda supplies the answer in v0.
    logged_line(
        lt::roster_unchanged_test::address, "unchanged",
        [](const guest_call& c) { return c.name + ":" + std::to_string(c.arg(0) == MENU); },
        [this] { reg(R_V0) = unchanged; });
  }
  static u32 menu_arg(const guest_call& c) { return c.arg(0) == MENU ? 0u : 0xBAD; }
  // A logging fake whose line is "name:N", N what `arg` makes of its entry registers.
  void logged_as(u32 address, const char* name, u32 (*arg)(const guest_call&)) {
    logged_line(address, name, [arg](const guest_call& c) { return c.name + ":" + std::to_string(arg(c)); });
  }
  u8 state(u32 field) { return psp_load_u8(MENU + field); }
  // a0 is set again for every run because the called code reuses that register for its own calls.
  void run(u32 address) {
    clear_log();
    reg(R_A0) = MENU;
    call(address);
  }
  // The fake reads this when it is called, so a test sets it before the run.
  u32 unchanged = 0;
};

using Log = std::vector<std::string>;

TEST_F(RosterMenuTest, OpeningFrameResetsSnapshotsBrowsesAndDraws) {
  // Leftovers from an earlier visit. With the page flag still 1, the browse would log "page"
  // rather than "top" if the opening did not reset it first.
  psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, 1);
  psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_STATE, 4);
  psp_store_u8(MENU + ROSTER_MENU_STATE_TOP_CURSOR, 3);
  psp_store_u8(MENU + ROSTER_MENU_STATE_BYTE_3, 7);
  run(lt::roster_menu_update::address);
  EXPECT_EQ(lines(), (Log{"sound:9", "snapshot:0", "top:0", "draw:0"}));
  EXPECT_EQ(state(ROSTER_MENU_STATE_MENU_STATE), 1u);
  EXPECT_EQ(state(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  EXPECT_EQ(state(ROSTER_MENU_STATE_PAGE_STATE), 0u);
  EXPECT_EQ(state(ROSTER_MENU_STATE_TOP_CURSOR), 0u);
  // The opening leaves this byte alone; only the separate state clear zeroes it.
  EXPECT_EQ(state(ROSTER_MENU_STATE_BYTE_3), 7u);
}

TEST_F(RosterMenuTest, UpdateByMenuStateDrawsOnlyWhileBrowsing) {
  struct Case {
    u8 menu, flag;
    Log expected;
  };
  const Case cases[] = {
      {1, 0, {"top:0", "draw:0"}},
      {1, 1, {"page:0", "draw:0"}},
      {1, 2, {"draw:0"}},  // another sub-state browses nothing but is drawn
      {1, 0xFF, {"draw:0"}},
      {2, 9, {}},          // an apply step outside the table does nothing
      {3, 0, {}},
      {0xFF, 0, {}},
  };
  for (const Case& c : cases) {
    // Menu 2 with flag 9 traces as 521, which identifies the failing row.
    SCOPED_TRACE(c.menu * 256 + c.flag);
    psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, c.menu);
    psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, c.flag);
    run(lt::roster_menu_update::address);
    EXPECT_EQ(lines(), c.expected);
    EXPECT_EQ(state(ROSTER_MENU_STATE_MENU_STATE), c.menu);
  }
}

TEST_F(RosterMenuTest, LeavingBrowsingThisFrameIsNotDrawn) {
  // This replaces the logging fake, so no "top" line appears and an empty log proves that the draw
  // was skipped. The update chose its branch before the change to 2, so no apply step runs in this
  // frame either.
  fake_fn(lt::roster_menu_top_page::address, [] { psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 2); });
  psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 1);
  run(lt::roster_menu_update::address);
  EXPECT_TRUE(lines().empty());
  // An apply step that returns the menu to browsing is drawn in that frame.
  fake_fn(lt::roster_unchanged_test::address, [] { psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 1); kit::reg(R_V0) = 0; });
  psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 2);
  // Step 0 with the answer 0 takes the fade path, and the update then reads the menu state again
  // and finds 1.
  psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, 0);
  run(lt::roster_menu_update::address);
  EXPECT_EQ(lines(), (Log{"fade:1", "draw:0"}));
}

TEST_F(RosterMenuTest, CloseClearsTheModeTheBusyByteAndTheMenuState) {
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 32);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  // A neighbour with a known value shows that the busy flag is cleared by a byte store, not a
  // wider one.
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY + 1, 0x55);
  psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 2);
  psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, 5);
  run(lt::roster_menu_close::address);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY + 1), 0x55u);
  EXPECT_EQ(state(ROSTER_MENU_STATE_MENU_STATE), 0u);
  EXPECT_EQ(state(ROSTER_MENU_STATE_PAGE_FLAG), 5u);  // left for the opening frame to reset
}

TEST_F(RosterMenuTest, ApplySequenceRunsAStepAFrame) {
  struct Case {
    // The step is kept in the page flag byte, which selects the page while the menu browses.
    u8 step;
    // Matters only in steps 1 and 5: the rows expect 0 and 3 to let the step go on, and 1 and 2 to
    // make it wait.
    u32 fade_state;
    u32 unchanged;
    Log expected;
    u8 next_step;
    bool closed;
  };
  const Case cases[] = {
      {0, 0, 1, {"unchanged:1"}, 0, true},
      {0, 0, 0x101, {"unchanged:1"}, 0, true},  // only the low byte of the answer counts
      {0, 0, 0, {"unchanged:1", "fade:1"}, 1, false},
      {0, 0, 2, {"unchanged:1", "fade:1"}, 1, false},
      {1, 1, 0, {}, 1, false},
      {1, 2, 0, {}, 1, false},
      {1, 3, 0, {"flag4:0"}, 2, false},
      {1, 0, 0, {"flag4:0"}, 2, false},
      {2, 1, 0, {"area_destroy:0", "chars_destroy:0", "apply:0"}, 3, false},
      {3, 1, 0, {"rebuild:0", "slots:0", "chars_create:291"}, 4, false},
      {4, 3, 0, {"fade:0"}, 5, false},
      {5, 2, 0, {}, 5, false},
      {5, 3, 0, {}, 5, true},
      {5, 0, 0, {}, 5, true},
      {6, 0, 0, {}, 6, false},
      {0x80, 0, 0, {}, 0x80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step * 1000 + c.fade_state * 10 + c.unchanged);
    // Restored for each case, since a closing case leaves the mode and the menu state at 0.
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 32);
    psp_store_u8(MENU + ROSTER_MENU_STATE_MENU_STATE, 2);
    psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, c.step);
    psp_store_u32(FADE + SCREEN_FADE_STATE, c.fade_state);
    unchanged = c.unchanged;
    // The step is called directly, not through the update, so no "draw" line can appear.
    run(lt::roster_menu_apply_step::address);
    EXPECT_EQ(lines(), c.expected);
    // Closing does not advance the step: a close from step 5 leaves 5 here, and one from step 0
    // leaves 0.
    EXPECT_EQ(state(ROSTER_MENU_STATE_PAGE_FLAG), c.next_step);
    EXPECT_EQ(state(ROSTER_MENU_STATE_MENU_STATE), c.closed ? 0u : 2u);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), c.closed ? 0u : 32u);
  }
}

}  // namespace
