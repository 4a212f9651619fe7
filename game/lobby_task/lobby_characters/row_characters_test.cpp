/*
 * Checks the row characters' placement, their cue wait and their pose variants by calling the
 * guest routines with the game_sub and animation calls faked. The fakes answer from the fixture's
 * cue, count, chosen and crossed fields, and most of them log a line, so the order of calls can be
 * compared as a list. The rest is read back from the character, the roster's variant mask and the
 * slot's roster record in guest memory.
 */
#include "game/lobby_task/lobby_characters/route_test_fixture.h"

#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Guest address of the roster used in these tests; SetUp stores it in RANK_SKIP_OBJECT_PTR, where
// the routines look it up.
constexpr u32 ROSTER = 0x08BB0000;

}  // namespace

class RowTest : public RouteActionTest {
 protected:
  void SetUp() override {
    RouteActionTest::SetUp();
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    // Slot 3 is the default, and the fake for the chosen slot insists on it; a test that changes
    // the slot must not reach that call.
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 3);
    logged_line(gs::gs_char_slot_byte9_set::address, "placed", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A2), 1u);
      // The x is set before the slot is marked; y and z after.
      note(" " + n(reg(R_A1)) + " x " + std::to_string(static_cast<int>(pos(0))));
    });
    logged_line(lt::lobby_char_flags1157_clear_area13::address, "area13", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    // Not logged, so a call that merely polls the cue compares equal to an empty list. The frame
    // window fake below is silent for the same reason.
    fake_fn(gs::gs_lobby_cue_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      reg(R_V0) = cue;
    });
    logged_line(gs::gs_char_slot_count::address, "count", {}, [this] {
      reg(R_V0) = count;
    });
    logged_line(gs::gs_lobby_slot_is_chosen::address, "chosen?", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = chosen;
    });
    logged_line(gs::gs_lobby_done_count_inc::address, "done", {}, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
    });
    logged_line(lt::lobby_set_layer_motion_force::address, "force", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
    });
    logged_line(ge::actor_flags_set::address, "flag", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A1), LOBBY_CHARACTER_FLAG_SET_HOLD);
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 190.0f);
      reg(R_V0) = crossed;
    });
  }
  // Index 0, 1 and 2 are x, y and z, consecutive floats.
  f32 pos(u32 i) const { return psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i); }
  void slot_state(u32 slot, u32 state) {
    psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * slot + ROSTER_RECORD_STATE, state);
  }
  u32 variant() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3); }
  u32 mask() const { return psp_load_u8(ROSTER + LOBBY_ROSTER_VARIANT_MASK); }
  // Answers of the fakes, read at the time of the call; a test can change them between two
  // entries.
  u32 cue = 0, count = 0, chosen = 0, crossed = 0;
};

TEST_F(RowTest, ThePlaceInTheRowFollowsTheSlotAndItsState) {
  struct Case {
    u32 slot, state;
    f32 x, y, z;
    u32 mode;
  };
  // x is 4900 + 65 * slot, so slot 3 gives 5095 and slot 4 gives 5160. State 3 alone raises the
  // character to y 90 and z 4940; state 2 stays on the ground like state 0.
  const Case cases[] = {{3, 3, 5095, 90, 4940, 1}, {0, 0, 4900, 0, 5025, 0}, {4, 2, 5160, 0, 5025, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, c.slot);
    slot_state(c.slot, c.state);
    set_step(0);
    // Yaw, speed, expression and display mode start with values the placement must overwrite, so a
    // missed store shows up.
    set_yaw(0x1234);
    psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 3.0f);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
    psp_store_u8(CHAR + LOBBY_CHARACTER_VARIANT_SWITCH, 7);
    const Lines calls = entry(lt::lobby_row_wait_cue_motion::address, 1);
    EXPECT_EQ(calls, (Lines{"placed " + n(c.slot) + " x " + std::to_string(static_cast<int>(c.x)), "motion 1001 1 0 0"}));
    EXPECT_EQ(pos(0), c.x);
    EXPECT_EQ(pos(1), c.y);
    EXPECT_EQ(pos(2), c.z);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_VARIANT_SWITCH), c.mode);
    EXPECT_EQ(yaw(), 0u);
    EXPECT_EQ(speed(), 1.0f);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), 0u);
    EXPECT_EQ(step(), 1u);
  }
  set_step(0);
  EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, 0).front(), "area13");  // mode 0 only
}

TEST_F(RowTest, TheCueStartsTheMotionAndItsEndIsCounted) {
  struct Case {
    u32 mode, count, chosen, draw;
    Lines calls;
    u32 expression;
  };
  // Modes 1 and 2 never ask for the count or the chosen slot. Mode 0 asks for the slot from a
  // count of 2 and draws only if it is chosen: 9 & 7 is 1 and keeps 1090, 8 & 7 is 0 and gives
  // 1091 with expression 2.
  const Case cases[] = {
      {1, 5, 1, 0, {"motion 1090 4 0 0"}, 0},
      {2, 5, 1, 0, {"motion 1090 0 128 0"}, 0},
      {0, 1, 1, 0, {"count", "motion 1090 4 0 0"}, 0},
      {0, 2, 0, 0, {"count", "chosen?", "motion 1090 4 0 0"}, 0},
      {0, 2, 1, 9, {"count", "chosen?", "random", "motion 1090 4 0 0"}, 0},
      {0, 2, 1, 8, {"count", "chosen?", "random", "motion 1091 4 0 0"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.draw);
    set_step(1);
    psp_store_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
    count = c.count;
    chosen = c.chosen;
    cue = 0;
    EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, c.mode), Lines{});
    cue = 1;
    randoms = {c.draw};
    EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, c.mode), c.calls);
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_DISPLAY_OVERRIDE), c.expression);
    EXPECT_EQ(step(), 2u);
  }
  // The last case left the character at step 2. The end is counted once, because step 3 does
  // nothing on later calls.
  layer0_running(true);
  EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, 0), Lines{});
  layer0_running(false);
  EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, 0), (Lines{"done"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(entry(lt::lobby_row_wait_cue_motion::address, 0), Lines{});
}

TEST_F(RowTest, EachRowCharacterClaimsAFreeVariantFromItsDrawnStart) {
  struct Case {
    u32 mask_before, draw, variant, mask_after;
    std::string motion;
  };
  // The start is the low 16 bits modulo 5, and the search goes up from there, wrapping. With mask
  // 0x19 and draw 9 the start is 4: 4 and 0 are taken, 1 is free, and bit 1 makes the mask 0x1B.
  const Case cases[] = {
      {0x00, 0x10003, 3, 0x08, "motion 1050 8 0 0"},  // the low 16 bits, 3
      {0x08, 3, 4, 0x18, "motion 1054 8 0 0"},
      {0x18, 4, 0, 0x19, "motion 1003 8 0 0"},  // 4 and then 0 (wrapping)
      {0x19, 9, 1, 0x1B, "motion 1032 8 33 0"},
      {0x1B, 0, 2, 0x1F, "motion 1046 8 90 0"},
      {0x1F, 2, 0, 0x1F, "motion 1003 8 0 0"},  // all taken: variant 0, +471 unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(ROSTER + LOBBY_ROSTER_VARIANT_MASK, c.mask_before);
    // With a full mask nothing is claimed and the byte keeps its old value, so the last case gets
    // variant 0 because of this reset.
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 0);
    set_step(0);
    randoms = {c.draw};
    const Lines calls = entry(lt::lobby_row_variant_action::address);
    // Stops the test before the indexing below could run past the end. The first line is the
    // placement; variant 0 adds a flag line after its motion, so the size is not fixed.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "random");
    EXPECT_EQ(calls[2], c.motion);  // the variant plays in the same call
    EXPECT_EQ(variant(), c.variant);
    EXPECT_EQ(mask(), c.mask_after);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(RowTest, TheVariantsHoldOrRestartTheirMotions) {
  struct Case {
    u32 variant;
    bool ended, crossed;
    Lines calls;
  };
  // Variants 1 and 4 ignore both signals. Variant 2 answers to the frame crossing and not to the
  // end of the layer, while 0 and 3 answer to the end, with blends 2 and 8.
  const Case cases[] = {
      {0, false, false, {}},  {0, true, false, {"force 1003 2 0 0"}}, {1, true, true, {}},
      {2, true, false, {}},   {2, false, true, {"force 1046 2 167 0"}}, {3, false, false, {}},
      {3, true, false, {"force 1050 8 0 0"}}, {4, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + c.ended);
    psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, c.variant);
    set_step(1);
    layer0_running(!c.ended);
    crossed = c.crossed ? 1 : 0;
    EXPECT_EQ(entry(lt::lobby_row_variant_action::address), c.calls);
    set_step(2);
    EXPECT_EQ(entry(lt::lobby_row_variant_action::address), Lines{});
  }
  // Variant 0 sets the scene flag with its motion; other values than 1 to 4 play variant 0.
  psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, 7);
  set_step(0);
  // All five bits are taken, so step 0 cannot claim a variant over the 7 stored above.
  psp_store_u8(ROSTER + LOBBY_ROSTER_VARIANT_MASK, 0x1F);
  EXPECT_EQ(entry(lt::lobby_row_variant_action::address).back(), "flag");
  EXPECT_EQ(variant(), 7u);
}

TEST_F(RowTest, EachVariantRoutineKeepsItsOwnFrame) {
  const u32 variants[] = {lt::lobby_row_variant_0::address, lt::lobby_row_variant_1::address,
                          lt::lobby_row_variant_2::address, lt::lobby_row_variant_3::address,
                          lt::lobby_row_variant_4::address};
  for (const u32 v : variants) {
    // At step 0 a routine using the caller's s0 would leave CHAR's step at 0. At step 1 the ended
    // layer and the crossing make variants 0, 2 and 3 force their motion, where the fake checks
    // the character.
    for (const u32 s : {0u, 1u}) {
      set_step(s);
      layer0_running(false);
      crossed = 1;
      reg(R_A0) = CHAR;
      reg(R_S0) = 0x5A5A0000;  // the routine takes the character from a0, not from its caller
      clear_log();
      call(v);
      EXPECT_EQ(step(), 1u);
    }
  }
}
