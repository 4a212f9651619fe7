// The em59 recover action: the start (motion 49, kind row 1, the playback count), the frame-36
// effect of each variant with the area test, the playbacks counted at each end, the healing, the
// gauge fill by variant, the return to row 0 and idle, and the hold of +975 on every call.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 SOUNDS = 0x08C40000;

// All calls of the action go to fakes that log them in order, usually with a1. The members below
// steer the fakes' answers, and they start afresh for each test.
class Em59RecoverTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // This call is made on every run, so the frame size of 48 and the saved ra at +44 are checked
    // each time.
    logged(gt::actor_set_byte_975::address, "975", [this] { expect_frame(48, 44); });
    logged(gt::actor_set_1604_from_kind::address, "1604");
    logged(gt::actor_load_kind_params::address, "params");
    logged(gt::actor_add_hp_clamped::address, "hp");
    logged(gt::actor_add_clamped_1176::address, "1176");
    logged(gt::actor_add_clamped_1172::address, "1172");
    logged(gt::actor_set_bytes_1323_1353::address, "clear1323");
    logged(gt::actor_set_bytes_1324_1352::address, "clear1324");
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 36.0f);
      reg(R_V0) = in_window;
    });
    logged(eb::actor_id666_matches_record::address, "area", [this] { reg(R_V0) = area_matches; });
    logged(eb::model_joint_position_get::address, "joint", [this] {
      EXPECT_EQ(reg(R_A2), 41u);
      // Remembers where in the frame the position lives, so the spawn and the sound can be checked
      // against the same address.
      position = reg(R_A1);
      psp_store_float(reg(R_A1), 10.0f);
      // A height that must not survive: the action has to replace it with one taken from the
      // ground.
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, -30.0f);
    });
    logged_any(game::game_sub::spawn_class08_at_position::address, "spawn", [this] {
      EXPECT_EQ(reg(R_A0), position);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
      // Copied now because the position sits in the action's frame and is gone once the action
      // returns.
      for (u32 i = 0; i < 3; ++i) spawned[i] = psp_load_float(reg(R_A0) + 4 * i);
    });
    // An arbitrary answer that has to turn up in t0 of the sound request.
    logged(eb::model_draw_flags::address, "flags", [] { guest_regs.r[R_V0] = 0x61; });
    logged_any(eb::sound_effect_request_at::address, "sound", [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A2), 46u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0x61u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), position);
      EXPECT_EQ(reg(R_T3), 3u);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * i), 0u) << i;
      // The sound must be placed at the shifted point, not at the joint itself.
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(reg(R_T2) + 4 * i), spawned[i]);
    });
    logged(em::em59_effect_at_joint_ground::address, "ground", [this] {
      EXPECT_EQ(reg(R_A2), 20u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
    });
    // With this size the forward distance is 200 x 1.5 = 300, the figure behind the positions
    // expected below.
    psp_store_float(MONSTER + GAME_ACTOR_SIZE + 8, 1.5f);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 70.0f);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1999);
    psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_B_LIMIT, 600);
    psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_A_LIMIT, 700);
  }
  u32 in_window = 0, area_matches = 1, position = 0;
  f32 spawned[3] = {};
};

TEST_F(Em59RecoverTest, StartSetsTheCountByVariant) {
  struct Case {
    u32 variant, count;
  };
  // 2 and 255 behave as the light variant, and 0x101 as the heavy one because its low byte is 1.
  const Case CASES[] = {{1, 3}, {0, 1}, {2, 1}, {255, 1}, {0x101, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // 0x13 must become 0x11: one bit is cleared and the others stay.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x13);
    run(em::em59_action_recover::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 3}, {"motion", 49}, {"1604", 1}, {"params", 1}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), 0x11u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.count);
  }
}

TEST_F(Em59RecoverTest, HeavyVariantPlaysThreeTimesWithTheEffectInFront) {
  set_step(1);
  // The count is followed through four runs: 3 while the motion plays, then 2, 1 and 0 as three
  // playbacks end.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4000);  // a quarter turn: in front is +x
  running(true, 0);
  in_window = 1;
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"area", 0xDEAD0005}, {"joint", position},
                      {"spawn", 0}, {"flags", 0xDEAD0005}, {"sound", 1}}));
  // The run has given its frame back, so sp is the caller's again; 48 below it is the action's
  // frame, and the position is at +16 in that.
  EXPECT_EQ(position, reg(R_SP) - 48 + 16);
  // 200 x 1.5 in front of the joint, at the ground height + 5.
  EXPECT_NEAR(spawned[0], 10.0f + 300.0f, 0.01f);
  EXPECT_EQ(spawned[1], 75.0f);
  EXPECT_NEAR(spawned[2], -30.0f, 0.01f);
  // The end of a playback in the same update: the effect first, then the next playback.
  running(false, 0);
  // The fake still reports frame 36, so the effect and the end of the playback fall into one
  // update and their order can be seen.
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(log.back(), (Call{"motion", 49}));
  EXPECT_EQ(log[log.size() - 2], (Call{"sound", 1}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 2u);
  // Another machine's area: no effect, no sound, still counted.
  area_matches = 0;
  in_window = 1;
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"area", 0xDEAD0005}, {"motion", 49}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 1u);
  // The last playback: the count reaches 0, so healing and the gauge fill replace another motion.
  // 1999 x 0.05 is 99.95, cut to 99.
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"area", 0xDEAD0005}, {"hp", 99}, {"1176", 600},
                      {"clear1323", 0xDEAD0005}, {"1604", 0}, {"params", 0}, {"idle", 0xDEAD0005}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em59RecoverTest, EffectDirectionFollowsTheYaw) {
  struct Case {
    u32 yaw;
    f32 x, z;
  };
  // Yaw 0 leads along +z and 0x8000, half a turn, along -z. 0xFFFFC000 is a quarter turn the other
  // way, toward -x. 0x2000 is an eighth of a turn, which splits 300 into 300 x 0.7071 = 212.132 on
  // both axes.
  const Case CASES[] = {{0, 0.0f, 300.0f}, {0x8000, 0.0f, -300.0f}, {0xFFFFC000, -300.0f, 0.0f}, {0x2000, 212.132f, 212.132f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    set_step(1);
    // Put back for each case, though no playback ends here, so the count stays at 3.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    running(true, 0);
    in_window = 1;
    run(em::em59_action_recover::address, 1);
    EXPECT_NEAR(spawned[0], 10.0f + c.x, 0.01f);
    EXPECT_NEAR(spawned[2], -30.0f + c.z, 0.01f);
  }
}

TEST_F(Em59RecoverTest, LightVariantPutsTheGroundEffectThenHeals) {
  struct Case {
    u32 variant, max, heal;
  };
  // The heal is cut toward zero: 19 gives 0.95 and heals 0, while 20 gives exactly 1. A zero heal
  // is still passed on as a call.
  const Case CASES[] = {{0, 1999, 99}, {2, 19, 0}, {255, 20, 1}, {0, 0xFFEC, 0xFFFFFFFF}};  // -20 x 0.05 = -1
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    // First run: the motion is still playing, so the effect appears but nothing is counted and the
    // timer stays at 1.
    running(true, 0);
    in_window = 1;
    run(em::em59_action_recover::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"ground", 41}}));
    in_window = 0;
    // Second run: the motion has ended, the count drops from 1 to 0 and the finish follows at
    // once. The 700 in the log is the limit of the light variant's gauge.
    running(false, 0);
    run(em::em59_action_recover::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"hp", c.heal}, {"1172", 700}, {"clear1324", 0xDEAD0005},
                        {"1604", 0}, {"params", 0}, {"idle", 0xDEAD0005}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  }
}

TEST_F(Em59RecoverTest, PlaybacksOutsideTheWindowAndAfterTheEnd) {
  // A playback that never reaches frame 36 is still counted.
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  // The window fake answers 0 by default, so the playback ends without an effect, and the count
  // still goes from 3 to 2.
  running(false, 0);
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(log, (Log{{"975", 3}, {"window", 0}, {"motion", 49}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 2u);
  // A counter already at 0 or below also ends the action.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  run(em::em59_action_recover::address, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFFFu);
  // Past step 1 neither branch is taken: the reaction is held again and the step stays as it was.
  for (const u32 s : {2u, 3u, 200u}) {
    set_step(s);
    run(em::em59_action_recover::address, 1);
    EXPECT_EQ(log, (Log{{"975", 3}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
