// The set register sub-screen: browsing the slots, the question that opens on no, and the set
// stored with the colours each part's class allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The blocks sit at guest addresses far enough apart that a write meant for one does not land in
// another. SLOT is not 0, so a store that ignored the slot cursor would miss the set the tests
// look at.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 SLOT = 11;

using Log = std::vector<std::string>;

// Drives the screen one call at a time against fakes. The fakes log the calls the tests compare,
// while the record, the menu context and the saved set are real guest memory that is read back
// afterwards.
class SetRegisterScreenTest : public CallLinesTest {
 protected:
  // What the faked slot input and the faked view step answer. With moved at 0 the screen goes on
  // to the view step, and with any other value it previews the slot instead.
  u32 moved = 0, page_result = 0;
  u32 palette_parts = 0, free_parts = 0;  // bit k: the part's class passes that check

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  static u32 set() { return STATE + GAME_STATE_EQUIP_SETS + EQUIP_SET_SIZE * SLOT; }
  // Reads byte by byte, the first byte ending up on top, so an entry stored as 10 41 51 61
  // compares as 0x10415161 whatever the byte order of a word load.
  static u32 colour(u32 at) {
    return psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SET_CURSOR, SLOT);
    // The six pieces get different values, 100 to 105, so one stored in the wrong place would
    // show.
    for (u32 k = 0; k < 6; ++k) psp_store_u16(STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * k, 100 + k);
    for (u32 p = 0; p < 5; ++p) {
      const u32 e = STATE + GAME_STATE_LOCAL_COLOURS + 4 * p;
      // Runs from 0x13 to 0x17, so adding p never carries into the high half, and each half of the
      // byte can be followed on its own.
      psp_store_u8(e, 0x13 + p);  // cycling flag 1, palette index 3 + p
      psp_store_u8(e + 1, 0x40 + p);
      psp_store_u8(e + 2, 0x50 + p);
      psp_store_u8(e + 3, 0x60 + p);
    }
    // Fills the set with a pattern that no store produces: 0x7777 at its start later means that
    // nothing was written.
    for (u32 i = 0; i < 32; ++i) psp_store_u8(set() + i, 0x77);
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // The OR is 0 only if each of the remaining arguments is 0, the one passed on the stack
      // included.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(eb::menu_context_input_b::address, "slots", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_SET_CURSOR);
      EXPECT_EQ(reg(R_A3), 20u);
      reg(R_V0) = moved;
    });
    logged_line(lt::equip_set_skill_preview::address, "summary", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    logged_line(lt::box_view_cycle_step::address, "view", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // The upper half is filled on purpose: the screen has to cut the answer to 16 bits before
      // returning it.
      reg(R_V0) = 0xFFFF0000 | page_result;
    });
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    // Answers from the two masks by check number and part, and 0 for another check. With
    // palette_parts 0x05, part 2 gives 5 >> 2 & 1 = 1. It writes no log line, so the expected logs
    // do not list these calls.
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      const u32 parts = reg(R_A1) == 2 ? palette_parts : reg(R_A1) == 3 ? free_parts : 0;
      reg(R_V0) = (parts >> reg(R_A2) & 1) != 0 ? 0x201 : 0x200;  // only the low byte counts
    });
  }

  // Sets the step before each call, so a run does not depend on where the last one ended. The
  // choice, the cursor and the entry code do carry over between runs in one test.
  u32 run(u32 buttons, u32 state) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SCREEN_STEP, state);
    clear_log();
    reg(R_A0) = RECORD;
    // Rubbish above the 16 button bits must be dropped by the screen, or the button numbers in the
    // log would be wrong.
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::set_register_screen::address);
    return reg(R_V0);
  }
};

TEST_F(SetRegisterScreenTest, CrossAsksWithTheCursorOnNo) {
  // Pairs of notice byte and expected entry code. Bits 0 and 2 (mask 0x5) select 47, while a value
  // of 2 has neither and stays at 40.
  const u32 notices[][2] = {{0, 40}, {1, 47}, {4, 47}, {2, 40}};
  for (const auto& n : notices) {
    SCOPED_TRACE(n[0]);
    psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, n[0]);
    // The view and the choice start at values other than the expected ones, so the checks below
    // pass only if the press writes them.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_VIEW, 2);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
    EXPECT_EQ(run(CROSS | 0x20, 0), 0u);  // only the cross counts
    // The sound is the only call: the press that opens the question does not reach the slot input
    // as well.
    EXPECT_EQ(lines(), (Log{"sound 0 19"}));
    EXPECT_EQ(code(), n[1]);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_VIEW), 0u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  }
}

TEST_F(SetRegisterScreenTest, BrowsingStepsTheSlotsOrAnswersThePageInput) {
  // A moved cursor ends the call with 0 after previewing slot 11, and the view step is not run.
  moved = 1;
  EXPECT_EQ(run(0x80, 0), 0u);
  EXPECT_EQ(lines(), (Log{"slots 128", "summary 11"}));
  moved = 0;
  page_result = CIRCLE;
  // Browsing has no circle branch of its own. The 0x2000 that closes the sub-screen is the view
  // step's answer handed through.
  EXPECT_EQ(run(CIRCLE, 0), static_cast<u32>(CIRCLE));
  EXPECT_EQ(lines(), (Log{"slots 8192", "view 8192"}));
  EXPECT_EQ(run(CIRCLE, 2), 0u);  // no such state
  EXPECT_TRUE(lines().empty());
}

TEST_F(SetRegisterScreenTest, YesStoresTheWornEquipmentAndItsColours) {
  // Parts 3 and 4 are in neither mask, and part 2 is in both, so the four combinations of the two
  // checks are covered.
  palette_parts = 0x01 | 0x04;  // parts 0 and 2 keep the palette index
  free_parts = 0x02 | 0x04;     // parts 1 and 2 keep the cycling flag and the free colour
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
  // A guard behind the stored set: a copy running past its 32 bytes would change the 0x55 pattern.
  for (u32 i = 0; i < 32; ++i) psp_store_u8(set() + 32 + i, 0x55);  // the next slot's set
  EXPECT_EQ(run(CROSS, 1), 0u);
  // The toggle step runs before the cross is looked at, even on the press that answers the
  // question.
  EXPECT_EQ(lines(), (Log{"toggle 16384", "sound 0 19", "summary 11"}));
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(set() + 32 + i), 0x55u) << i;
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(set() + 2 * k), 100 + k);
  // Each entry starts as 00 FF FF FF. Part 0 takes the low half of 0x13, giving 03; part 1 takes
  // the high half of 0x14, giving 10, and its three colour bytes; part 2 takes both halves of
  // 0x15; the last two keep the start value.
  const u32 expected[5] = {0x03FFFFFF, 0x10415161, 0x15425262, 0x00FFFFFF, 0x00FFFFFF};
  for (u32 p = 0; p < 5; ++p) EXPECT_EQ(colour(set() + EQUIP_SET_COLOURS + 4 * p), expected[p]) << p;
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 39u);
}

TEST_F(SetRegisterScreenTest, NoOrCircleStoresNothing) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  EXPECT_EQ(run(CROSS, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 16384", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 39u);
  EXPECT_EQ(psp_load_u16(set()), 0x7777u);

  // Circle on yes only moves the choice to no and leaves the question open.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
  EXPECT_EQ(run(CIRCLE, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 8192", "sound 0 23"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);

  // Cleared so that the 39 checked below must come from this run. The choice is still 1 from the
  // run before, so this second circle leaves the question.
  psp_store_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE, 0);
  EXPECT_EQ(run(CIRCLE, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 8192", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 0u);
  EXPECT_EQ(code(), 39u);

  // A button that is neither cross nor circle reaches the toggle step and changes nothing else
  // here.
  EXPECT_EQ(run(0x20, 1), 0u);
  EXPECT_EQ(lines(), (Log{"toggle 32"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1u);
  EXPECT_EQ(psp_load_u16(set()), 0x7777u);
}

}  // namespace
