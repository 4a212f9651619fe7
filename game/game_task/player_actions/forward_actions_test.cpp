/*
 * Runs the motion-51 wait and the forward walks one frame per call and checks both the ordered log
 * of faked callees and the fields left in the character record. The step byte at +469 decides
 * whether a call is an opening frame or a later one, and the count at +1044 carries over between
 * calls. Tests therefore either let a sequence of calls build up that state or write the fields
 * directly to enter an action midway. Fields are seeded with odd values such as 7 or 9 so that a
 * write, or its absence, is visible.
 */
#include "game/game_task/player_actions/action_routines_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

class Motion51Test : public ActionRoutinesTest {};

// Variant 2 leaves its opening frame early, before the motion is set or the selection offered, and
// only a local player hears sound 35. The other variants run on into the normal frame body.
TEST_F(Motion51Test, FirstFrameOpensTheActionByVariant) {
  const struct {
    u32 variant;
    bool local;
    Log expected;
  } CASES[] = {
      {0, true, {"refresh", "kinds(" + std::to_string(MENU) + ",16)", "motion(pc,51,4,0)", "select(pc,0)"}},
      {1, true, {"refresh", "kinds(" + std::to_string(MENU) + ",16)", "motion(pc,51,4,0)"}},  // counts 30 -> 29
      {2, true, {"refresh", "kinds(" + std::to_string(MENU) + ",16)", "sound(35)"}},
      {2, false, {"refresh", "kinds(" + std::to_string(MENU) + ",16)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 10 + c.local);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u8(PC + 469, 0);
    psp_store_u8(PC + 470, 9);
    psp_store_u16(PC + 1584, 7);
    // A motion id other than 51 makes the action request the motion; with 51 already there the
    // call would be skipped.
    psp_store_u16(PC + 804, 0);
    EXPECT_EQ(run_action(gt::player_motion51_action::address, c.variant), c.expected);
    EXPECT_EQ(psp_load_u8(PC + 469), 1u);
    // Variant 1 stores 30 and counts down within the same frame, which leaves 29.
    EXPECT_EQ(psp_load_u32(PC + 1044), c.variant == 1 ? 29u : 30u);
    EXPECT_EQ(psp_load_u16(PC + 1584), 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), c.variant == 2 ? 0u : 9u);
  }
}

TEST_F(Motion51Test, VariantOneOffersTheSelectionOnItsThirtyFirstFrame) {
  psp_store_u16(PC + 804, 51);
  u32 frame = 0;
  // The opening frame already takes the count to 29, so the 30th call reaches 0 and the 31st finds
  // nothing left to count and offers the selection. The limit of 40 ends the loop if that never
  // happens.
  for (; frame < 40; ++frame) {
    const Log log = run_action(gt::player_motion51_action::address, 1);
    if (log.back() == "select(pc,0)") break;
  }
  EXPECT_EQ(frame + 1, 31u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  // A step byte of 2 or more is a first frame again: the count restarts.
  psp_store_u8(PC + 469, 2);
  run_action(gt::player_motion51_action::address, 1);
  // The step byte is incremented, not set to 1, so from 2 it becomes 3 and the next frame would
  // open the action again.
  EXPECT_EQ(psp_load_u8(PC + 469), 3u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 29u);
}

TEST_F(Motion51Test, VariantTwoGivesThePendingCueOnceAndOnlyLocally) {
  // Starting at step 1 skips the opening frame, which would clear +470 and return before the
  // pending cue.
  psp_store_u8(PC + 469, 1);
  psp_store_u16(PC + 804, 51);
  psp_store_u32(PC + 4380, 0x81);
  EXPECT_EQ(run_action(gt::player_motion51_action::address, 2),
            (Log{"refresh", "area_sound(" + std::to_string(SOUND_REQUEST) + ",4)",
                 "obj_sound(" + std::to_string(SOUND_REQUEST) + ",6392)", "select(pc,0)"}));
  // Giving the cue consumes only bit 0x80: 0x81 becomes 0x01.
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x1u);
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  // The pending bit is raised again, but +470 is already 1, so no second cue follows.
  psp_store_u32(PC + 4380, 0x80);
  EXPECT_EQ(run_action(gt::player_motion51_action::address, 2), (Log{"refresh", "select(pc,0)"}));
  // Cleared flag on a remote copy: no cue considered, +470 stays.
  psp_store_u8(PC + 470, 0);
  make_remote();
  EXPECT_EQ(run_action(gt::player_motion51_action::address, 2), (Log{"refresh", "select(pc,0)"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
}

class ForwardTest : public ActionRoutinesTest {
 protected:
  void SetUp() override {
    ActionRoutinesTest::SetUp();
    // Facing row (0.6, 0, 0.8) with the other rows recognisable.
    const f32 rows[12] = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0};
    // Three rows of four floats start at +16, which puts the facing row at +48. A walk of d should
    // add 0.6 * d to x and 0.8 * d to z.
    for (u32 i = 0; i < 12; ++i) psp_store_float(PC + 16 + 4 * i, rows[i]);
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 5.0f);
    psp_store_float(PC + 520, 200.0f);
    // The drop test's distances travel in float registers and are not in the log, so the fake
    // checks them itself at the time of the call.
    fake_fn(eb::ground_drop_ahead_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 85.0f);
      EXPECT_EQ(guest_regs.f[13], -60.0f);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      kit::reg(R_V0) = drop;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 27u);
      kit::reg(R_V0) = saved27;
    });
    fake_skills();
    logged(gt::cx_layout_loop_a::address, "drain_a", 2);
    logged(gt::cx_layout_loop_b::address, "drain_b", 2);
  }
  u32 drop = 0, saved27 = 0;
};

TEST_F(ForwardTest, Motion52OpensThenWalksTwoPerFrameWhenAllowed) {
  EXPECT_EQ(run_action(gt::player_motion52_action::address, 0x77),
            (Log{"refresh", "motion(pc,52,4,0)", "timer(pc,0)", "anim(pc,0,0,0)", "flags(pc,4096)", "select(pc,1)"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 20u);
  EXPECT_EQ(psp_load_u16(PC + 1584), 30u);
  EXPECT_EQ(psp_load_float(PC + 512), 100.0f);
  EXPECT_EQ(run_action(gt::player_motion52_action::address, 0), (Log{"refresh", "select(pc,1)"}));
  EXPECT_EQ(psp_load_float(PC + 512), 100.0f);  // not allowed: no move, the count still runs
  EXPECT_EQ(psp_load_u32(PC + 1044), 19u);
  has95 = 0x101;  // only the low byte counts
  run_action(gt::player_motion52_action::address, 0);
  // A step of 2.0 moves x from 100 to 101.2 and z from 200 to 201.6, while the height stays at 5.
  EXPECT_EQ(psp_load_float(PC + 512), 100.0f + 2.0f * 0.6f);
  EXPECT_EQ(psp_load_float(PC + 516), 5.0f);
  EXPECT_EQ(psp_load_float(PC + 520), 200.0f + 2.0f * 0.8f);
  // The action's frame is 48 bytes and the rotated vector lies at sp+16, so sp+28 is its w lane,
  // which is written as zero.
  EXPECT_EQ(psp_load_u32(STACK_TOP - 48 + 28), 0u);
  // The count is lowered only while it is above zero, so it rests at 0 instead of wrapping.
  psp_store_u32(PC + 1044, 0);
  run_action(gt::player_motion52_action::address, 0);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
}

TEST_F(ForwardTest, GaugeAdvanceDropDrainAndEnd) {
  // A nonzero byte at +1248 selects motion 59 instead of 53.
  psp_store_u8(PC + 1248, 1);
  psp_store_u32(PC + 1044, 7);
  psp_store_u16(PC + 1584, 7);
  EXPECT_EQ(run_action(gt::player_gauge_advance_action::address, 0),
            (Log{"refresh", "motion(pc,59,4,0)", "timer(pc,0)", "anim(pc,0,0,0)", "flags(pc,33554944)", "select(pc,1)"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 20u);
  EXPECT_EQ(psp_load_u16(PC + 1584), 30u);
  // The drain fakes only log and never lower the gauge, so 10 keeps it above zero through all the
  // cases below.
  psp_store_u16(PC + 1370, 10);
  has95 = 1;
  const struct {
    const char* name;
    u32 drop, saved27, counter_bit;
    bool skill168;
    Log expected;
  } CASES[] = {
      {"drop ahead", 1, 0, 0, false, {"refresh", "req(pc,5,5,0)"}},
      {"plain drain", 0, 0, 0, false, {"refresh", "drain_a(pc,-1)", "select(pc,1)"}},
      {"saved 27, skill 168", 0, 1, 0, true, {"refresh", "drain_b(pc,-1)", "select(pc,1)"}},
      {"saved 27, odd frame", 0, 1, 1, false, {"refresh", "drain_a(pc,-1)", "select(pc,1)"}},
      {"saved 27, even frame", 0, 1, 0, false, {"refresh", "select(pc,1)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    drop = c.drop;
    saved27 = c.saved27;
    skills.clear();
    if (c.skill168) skills.insert(168);
    // The extra 0x40 shows that only bit 0 of the frame counter matters: without skill 168, saved
    // entry 27 drains on 0x41 and skips 0x40.
    psp_store_u16(GAME_STATE + 28, static_cast<u16>(c.counter_bit | 0x40));
    psp_store_u32(PC + 500, 0x1234ABCD);
    psp_store_u16(PC + 800, 0);
    const f32 x = psp_load_float(PC + 512);
    EXPECT_EQ(run_action(gt::player_gauge_advance_action::address, 0), c.expected);
    // A drop copies the low half of the yaw, 0xABCD, to the yaw target and leaves before any
    // drain, move or selection.
    EXPECT_EQ(psp_load_u16(PC + 800), c.drop ? 0xABCDu : 0u);
    // Position carries over from case to case, so x is read afresh before each run; a walking
    // frame adds 5.0 * 0.6 = 3.
    EXPECT_EQ(psp_load_float(PC + 512), c.drop ? x : x + 5.0f * 0.6f);
  }
  drop = 0;
  saved27 = 0;
  psp_store_u16(PC + 1370, 0);  // the drain is still made first
  // The gauge is tested after the drain and before the walk, so an empty one requests (5, 4) and
  // the selection is not offered.
  EXPECT_EQ(run_action(gt::player_gauge_advance_action::address, 0), (Log{"refresh", "drain_a(pc,-1)", "req(pc,5,4,0)"}));
}

}  // namespace
