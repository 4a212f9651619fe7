// The item screen's phases, its close, and the trade steps chosen through the step table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Address stored behind CAMERA_PTR, which the camera fake expects in a0.
constexpr u32 CAMERA = 0x08E00000;
// The step table as the game's data lays it out.
constexpr u32 HANDLERS[] = {0x09a7e7f0, 0x09a7e804, 0x09a7e84c, 0x09a7e870, 0x09a7e84c, 0x09a7e870,
                            0x09a7e890, 0x09a7e8d8, 0x09a7e920, 0x09a7e994, 0x09a7e994};

// Drives the screen's phases and steps with the called routines replaced by log lines. A test
// chooses what the step routines return through answer and what the talk update returns through
// talk, then checks the phase or step byte and the order of the calls.
class ItemScreenFlowTest : public CallLinesOf<ItemScreenTest> {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The table covers steps 0 to 10. Steps 2 and 4, 3 and 5, and 9 and 10 share a handler, and a
    // step past the end has none and only draws.
    for (u32 i = 0; i < 11; ++i) psp_store_u32(ITEM_SCREEN_STEP_CASES + 4 * i, HANDLERS[i]);
    const struct {
      u32 address;
      const char* name;
    } steps[] = {{lt::confirm_cancel_step::address, "menu"},      {lt::screen_timer_tick::address, "timer"},
                 {lt::screen_timer_tick_b::address, "timer b"},   {lt::item_list_browse_step::address, "list"},
                 {lt::item_qty_step::address, "quantity"},        {lt::yes_no_step::address, "trade"},
                 {lt::item_yes_no_step::address, "sort"},         {lt::item_list_build::address, "build"},
                 {lt::item_prompt_set::address, "prompt"},        {lt::item_trade_commit::address, "commit"},
                 {lt::item_screen_init::address, "init"},         {lt::shop_lineup_select::address, "lineup"},
                 {eb::pouch_load_copy::address, "write back"}};
    for (const auto& s : steps) {
      logged_line(s.address, keep_name(s.name), {}, [this, s] {
        // The write-back is the one routine of this table whose a0 is not compared with the
        // screen.
        if (s.address != eb::pouch_load_copy::address) { EXPECT_EQ(reg(R_A0), SCREEN) << s.name; }
        // Only the steps answer; the others leave a value no step result has.
        const bool is_step = s.address != lt::item_list_build::address && s.address != lt::item_trade_commit::address &&
                             s.address != lt::item_prompt_set::address;
        // A handler that took v0 after the build, commit or prompt call for the step's answer
        // would see 0x5A and miss its branch.
        reg(R_V0) = is_step ? answer : 0x5A;
      });
    }
    // The step draws the screen with layer selector 1 and then the panel with 2; the logs below
    // fix that order.
    logged_line(lt::item_screen_draw::address, "draw", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    logged_line(lt::menu_layer_panel_draw::address, "panel", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 2u);
    });
    logged_line(lt::talk_start::address, "talk", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      EXPECT_EQ(reg(R_A1), VENDOR);
    });
    // The opening and closing phases wait on this result: 0 lets them move on, while 2 and 3 keep
    // them where they are.
    logged_line(lt::talk_update::address, "talk update", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = talk;
    });
    // The page number is part of the line because it depends on the vendor's kind.
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(eb::camera_focus_release::address, "camera", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
    });
  }
  // Runs one step from the given step byte with the given routine result, and returns what
  // item_screen_step leaves in v0. The log holds that step's calls only.
  u32 step(u32 at, u32 result) {
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, at);
    answer = result;
    clear_log();
    return run(lt::item_screen_step::address);
  }
  // Sets only the phase byte; the step byte, answer and talk keep what the test gave them before.
  void update(u32 phase) {
    psp_store_u8(SCREEN + ITEM_SCREEN_PHASE, phase);
    clear_log();
    run(lt::item_trade_screen_update::address);
  }
  static u32 phase() { return psp_load_u8(SCREEN + ITEM_SCREEN_PHASE); }
  static u32 step_byte() { return psp_load_u8(SCREEN + ITEM_SCREEN_STEP); }
  // Both start at 2, the running result, so nothing advances until a test changes them.
  u32 answer = 2, talk = 2;
};

using Log = std::vector<std::string>;

TEST_F(ItemScreenFlowTest, PhasesRunFromTheOpeningToTheClose) {
  // The count and the kind start at values phase 0 must replace, 0 by 3 and 9 by 0, so the checks
  // below prove that both were written.
  psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 0);
  psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 9);
  update(0);
  EXPECT_EQ(lines(), (Log{"init", "lineup", "talk"}));
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_MENU_COUNT), 3u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_KIND), 0u);
  for (u32 t : {2u, 3u}) {
    talk = t;
    update(1);
    EXPECT_EQ(phase(), 1u);
  }
  talk = 0;
  update(1);
  EXPECT_EQ(phase(), 2u);

  psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 11);  // the step only draws: the phase stays
  update(2);
  EXPECT_EQ(lines(), (Log{"draw", "panel"}));
  EXPECT_EQ(phase(), 2u);
  // Vendor kind 4 closes with talk page 13 and kind 1 with page 2. Each pass sets phase 2 again,
  // since the cancel moves it to 3.
  for (u32 kind : {1u, 4u}) {
    psp_store_u8(VENDOR + GAME_ACTOR_VENDOR_KIND, kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 1);  // a cancel in the mode menu ends the trade
    // 3 is the cancelled result. The step hands it back without drawing, so the page line follows
    // the menu line directly.
    answer = 3;
    update(2);
    EXPECT_EQ(lines(), (Log{"menu", kind == 4 ? "page 13" : "page 2"}));
    EXPECT_EQ(phase(), 3u);
  }
  // The closing talk is waited for like the opening one: phase 3 holds on 2 and moves to 4 on 0.
  talk = 2;
  update(3);
  EXPECT_EQ(phase(), 3u);
  talk = 0;
  update(3);
  EXPECT_EQ(phase(), 4u);

  // Mode and busy flag start nonzero so that the close can be seen to clear them.
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 3);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  // The write-back comes before the camera release, and the phase returns to 0, ready for the next
  // opening.
  update(4);
  EXPECT_EQ(lines(), (Log{"write back", "camera"}));
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_END_DELAY), 20u);

  // Phases outside 0 to 4 make no call and keep their value; 0x80 and 0xFF also cover bytes that
  // are negative when read as signed.
  for (u32 p : {5u, 0x80u, 0xFFu}) {
    update(p);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(phase(), p);
  }
}

// Called on its own the close hands back the caller's registers.
TEST_F(ItemScreenFlowTest, CloseCalledDirectly) {
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 3);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u8(SCREEN + ITEM_SCREEN_PHASE, 4);
  clear_log();
  reg(R_A0) = SCREEN;
  call(lt::item_screen_close::address);
  // Phase 4 logs a write-back before the camera, but the close on its own logs the camera alone,
  // so the copy is not part of the close.
  EXPECT_EQ(lines(), Log{"camera"});
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_END_DELAY), 20u);
}

TEST_F(ItemScreenFlowTest, EntryStepSetsTheMenuDataAndRunsTheModeMenu) {
  // Step 0 stores the menu's address, moves on to step 1 and runs the mode menu in the same call,
  // so the menu answers in the first frame.
  psp_store_u32(SCREEN + ITEM_SCREEN_MENU_DATA, 0);
  EXPECT_EQ(step(0, 2), 2u);
  EXPECT_EQ(lines(), (Log{"menu", "draw", "panel"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), ITEM_SCREEN_MENU);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(step(1, 3), 3u);  // cancelled: no draw this frame
  EXPECT_EQ(lines(), (Log{"menu"}));
  EXPECT_EQ(step_byte(), 1u);
  // Leftovers of an earlier choice: confirming the mode must clear the prompt, both cursors, the
  // page and the index, or the new list would open at the old place.
  psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 2);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 2);
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 2);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 17);
  EXPECT_EQ(step(1, 0), 2u);
  EXPECT_EQ(lines(), (Log{"menu", "build", "draw", "panel"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CURSOR_B), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CURSOR_C), 0u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 0u);
  // A refused choice keeps the mode menu open, and the step still reports running.
  EXPECT_EQ(step(1, 1), 2u);
  EXPECT_EQ(step_byte(), 1u);
}

TEST_F(ItemScreenFlowTest, HandlersMoveTheStepByTheirResults) {
  // Each case gives the step, the routine's result and the step that must follow. In step 8 a
  // confirm commits the trade and then rebuilds the list, while a cancel only rebuilds it. In step
  // 10 it is the cancel that rebuilds and the confirm that does not.
  const struct {
    u32 at, result, after;
    Log log;
  } cases[] = {
      {4, 1, 6, {"timer", "draw", "panel"}},
      {4, 0, 4, {"timer", "draw", "panel"}},
      {5, 1, 1, {"timer b", "draw", "panel"}},
      {5, 2, 5, {"timer b", "draw", "panel"}},
      {6, 3, 5, {"list", "draw", "panel"}},
      {6, 1, 6, {"list", "draw", "panel"}},
      {6, 2, 6, {"list", "draw", "panel"}},
      {7, 3, 6, {"quantity", "build", "draw", "panel"}},
      {7, 0, 8, {"quantity", "draw", "panel"}},
      {7, 2, 7, {"quantity", "draw", "panel"}},
      {8, 3, 6, {"trade", "build", "draw", "panel"}},
      {8, 0, 6, {"trade", "commit", "build", "draw", "panel"}},
      {8, 1, 8, {"trade", "draw", "panel"}},
      {10, 3, 6, {"sort", "build", "draw", "panel"}},
      {10, 0, 6, {"sort", "draw", "panel"}},
      {10, 2, 10, {"sort", "draw", "panel"}},
      {11, 0, 11, {"draw", "panel"}},
      {0xFF, 0, 0xFF, {"draw", "panel"}},
  };
  for (const auto& c : cases) {
    // Flags are set again for each case because an answered one clears a bit: from 0x18, steps 8
    // and 10 drop 0x08 on result 0 or 3 and keep 0x10.
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x18);
    // The return value stays 2 even when a routine cancels: in these steps a cancel goes back
    // within the screen, whereas in step 1 it is handed to the caller.
    EXPECT_EQ(step(c.at, c.result), 2u) << c.at << " " << c.result;
    EXPECT_EQ(step_byte(), c.after) << c.at << " " << c.result;
    EXPECT_EQ(lines(), c.log) << c.at << " " << c.result;
    const bool answered = (c.at == 8 || c.at == 10) && (c.result == 0 || c.result == 3);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS), answered ? 0x10u : 0x18u) << c.at << " " << c.result;
  }
  // A chosen entry starts the quantity at 1 with its prompt.
  psp_store_u32(SCREEN + ITEM_SCREEN_QUANTITY, 9);
  step(6, 0);
  EXPECT_EQ(lines(), (Log{"list", "prompt", "draw", "panel"}));
  EXPECT_EQ(step_byte(), 7u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_QUANTITY), 1u);
}

}  // namespace
