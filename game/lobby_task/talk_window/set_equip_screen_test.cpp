// The saved-set equip sub-screen: browsing with cross, left and right and the page input, the
// yes/no question and the wait for the lobby's equipment change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Drives the sub-screen one call at a time and checks the calls it makes, the record bytes it
// leaves and the posted message code. The fixture fakes the routines the screen calls and logs
// most of them in order, while its member variables choose what the cursor step, page input and
// queue check answer. Each run call sets step, cursor and choice afresh, so a test can start in
// any state without playing through the earlier ones.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 QUEUE = 0x08AB0000, SCREEN = 0x08AC0000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, RIGHT = 0x20, LEFT = 0x80;

class SetEquipScreenTest : public CallLinesTest {
 protected:
  // By default a cursor step succeeds and moves to slot 0, the page input returns 0 and the queue
  // is empty; tests override what they need.
  u32 step_result = 1, step_to = 0, page_result = 0, busy = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(ITEM_SCREEN_PTR, SCREEN);
    // Even slots hold a set and odd slots are empty, so slot 4 can be chosen and slot 5 is
    // refused.
    for (u32 n = 0; n < 20; ++n) psp_store_u16(STATE + GAME_STATE_EQUIP_SETS + 32 * n, n % 2 == 0 ? n : 0xFFFF);
    // The screen does not post 7 itself, so finding 7 afterwards proves that no message was sent.
    psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 7);
    logged_line(lt::equip_set_cursor_step::address, "step", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_SET_CURSOR);
      // The cursor is written even when the faked result is 0, which lets a test tell the result
      // check from the slot comparison.
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SET_CURSOR, step_to);
      reg(R_V0) = step_result;
    });
    logged_line(lt::equip_set_skill_preview::address, "summary", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    logged_line(lt::box_view_cycle_step::address, "page", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // Bits above the low 16 are set on purpose: the screen must strip them from the status it
      // returns.
      reg(R_V0) = 0x30000 | page_result;
    });
    logged_line(lt::box_toggle_step::address, "yes_no", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(lt::equip_set_apply::address, "apply +", [](const guest_call& c) {
      // Logs the set's distance from the start of the array, so the expected number is the slot
      // times 32.
      return c.name + std::to_string(c.arg(1) - STATE - GAME_STATE_EQUIP_SETS);
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    logged_line(lt::equipment_apply::address, "commit", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
      // Bit 8 is set in both cases, so the wait can end only if the screen looks at the low byte
      // alone.
      reg(R_V0) = 0x100 | busy;
    });
    logged_line(lt::own_character_refresh::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
  }

  // Puts the record in the wanted state, clears the log and returns the status. The view byte and
  // message code are left alone, so tests set those themselves.
  u32 run(u32 state, u32 slot, u32 pad, u32 choice = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SET_CURSOR, slot);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, choice);
    clear_log();
    reg(R_A0) = RECORD;
    // The bits above the pad's 16 must not reach the calls; the logged button values show they are
    // gone.
    reg(R_A1) = 0x50000 | pad;
    call(lt::set_equip_screen::address);
    return reg(R_V0);
  }
};

TEST_F(SetEquipScreenTest, CrossOnASetAsksAndCrossOnAnEmptySetIsRefused) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 3);
  // The choice starts at 1 and the view at 3, so finding both at 0 shows that opening the question
  // resets them.
  EXPECT_EQ(run(0, 4, CROSS | RIGHT, 1), 0u);  // only the cross is handled
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), 0u);
  EXPECT_EQ(code(), 43u);
  EXPECT_EQ(run(0, 5, CROSS, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  // The choice keeps its 1, since a refusal must not touch the question's state.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
}

TEST_F(SetEquipScreenTest, LeftAndRightStepToAnotherSetWithASummary) {
  step_to = 6;
  EXPECT_EQ(run(0, 4, RIGHT | LEFT), 0u);  // right wins
  EXPECT_EQ(lines(), (std::vector<std::string>{"step 1", "summary 6", "sound 0 23"}));
  step_to = 2;
  EXPECT_EQ(run(0, 4, LEFT | 0x1), 0u);  // bit 0 is no direction
  EXPECT_EQ(lines(), (std::vector<std::string>{"step -1", "summary 2", "sound 0 23"}));
}

TEST_F(SetEquipScreenTest, AStepThatFailsOrStaysChangesNothing) {
  // The first case reports success but stays on slot 4; the second moves the cursor to 8 but
  // reports failure. Neither may rebuild the preview or play a sound.
  step_to = 4;
  EXPECT_EQ(run(0, 4, RIGHT), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"step 1"}));
  step_to = 8;
  step_result = 0;
  EXPECT_EQ(run(0, 4, LEFT), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"step -1"}));
}

TEST_F(SetEquipScreenTest, OtherButtonsGoToThePageInput) {
  page_result = CIRCLE;
  EXPECT_EQ(run(0, 4, CIRCLE | 0x100), static_cast<u32>(CIRCLE));
  // 8448 is 0x2000 plus 0x100: the buttons arrive whole, and the page input's answer becomes the
  // status.
  EXPECT_EQ(lines(), (std::vector<std::string>{"page 8448"}));
}

TEST_F(SetEquipScreenTest, YesPutsTheSetOnAndPostsTheChange) {
  // With both buttons held, cross is taken first and choice 0 means yes. 24576 is 0x6000, both
  // buttons together, and slot 6 gives +192.
  EXPECT_EQ(run(1, 6, CROSS | CIRCLE), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"yes_no 24576", "sound 1 137", "sound 0 19", "apply +192", "commit"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  EXPECT_EQ(code(), 18u);
}

TEST_F(SetEquipScreenTest, NoOrCircleOnNoGoesBackToBrowsing) {
  EXPECT_EQ(run(1, 6, CROSS, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"yes_no 16384", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 42u);
  // The code is put back to 7 so that the second 42 must come from the circle press.
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 7);
  EXPECT_EQ(run(1, 6, CIRCLE, 1), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"yes_no 8192", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 42u);
}

TEST_F(SetEquipScreenTest, CircleOnYesMovesTheCursorToNo) {
  EXPECT_EQ(run(1, 6, CIRCLE, 0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"yes_no 8192", "sound 0 23"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
  EXPECT_EQ(run(1, 6, 0x11, 0), 0u);  // neither cross nor circle
  EXPECT_EQ(lines(), (std::vector<std::string>{"yes_no 17"}));
  // The choice is still the 0 that run stored, so unrelated buttons do not move it, and neither
  // run posted a message.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(code(), 7u);
}

TEST_F(SetEquipScreenTest, TheWaitEndsWhenTheQueueIsEmpty) {
  busy = 1;
  // Circle cannot cancel the wait: while the queue is busy nothing is logged and the step stays at
  // 2.
  EXPECT_EQ(run(2, 6, CIRCLE), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 2u);
  busy = 0;
  EXPECT_EQ(run(2, 6, 0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"refresh"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 42u);
}

TEST_F(SetEquipScreenTest, OtherStatesDoNothing) {
  EXPECT_EQ(run(3, 6, CROSS | CIRCLE), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 3u);
}

}  // namespace
