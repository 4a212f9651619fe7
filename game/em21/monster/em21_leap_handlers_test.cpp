/*
 * Runs the leap-glide and wind-up jump handlers frame by frame against faked callees, and the
 * class-22 query against a faked object list. The mover fake integrates height and speeds, so a
 * test can launch, let the arc fly until the step byte changes, and then check the landing, the
 * slide or the hand-over. State lives in the actor's guest memory between frames, while the faked
 * area test decides whether a descent ends in the glide or in the sink. The launch frame has to
 * run first unless a test sets the step and speeds itself.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/game_sub/managed_object.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;
using namespace em21_test;

namespace {

constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
constexpr u32 ANGLES = WORK + EM21_WORK_MOVE_ANGLES;

class Em21LeapHandlersTest : public Em21HandlerTest {
 protected:
  u32 out_of_area = 0;
  // Starts at a value the handlers do not pass (they send 0 or 1), so a later check also proves
  // that the area test was reached.
  u32 out_of_area_flag = 0xFF;
  // Grows over the whole test, unlike the log, which holds just the latest frame; the counts below
  // therefore show whether an effect was repeated.
  std::vector<f32> effect_sizes;

  void SetUp() override {
    Em21HandlerTest::SetUp();
    logged({ge::actor_clear_velocity_acceleration::address});
    fake_fn(em::em21_flag20_or_other_area_test::address, [this] {
      out_of_area_flag = reg(R_A1);
      reg(R_V0) = out_of_area;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      note(em::em21_effect_kind5_with_sound::address);
      // The size travels in float register f12, outside the integer arguments, so it is captured
      // here separately.
      effect_sizes.push_back(guest_regs.f[12]);
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      // Wider than 16 bits on purpose: the handler must mask the result, leaving 0x2345 as the
      // yaw.
      reg(R_V0) = 0x12345;
    });
    // The mover: the velocity moves the height and the slide, then the acceleration is added.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      // The X and Z angles must be zero at each move. The leap clears them once at launch, the
      // wind-up jump in each frame of its arc, and the slide relies on that earlier clearing.
      EXPECT_EQ(psp_load_u32(ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
      note(gt::actor_move_and_accelerate::address);
      // The height uses the speed from before this frame's gravity. From height 0 with speed v and
      // gravity -4, it is therefore v*n - 2*n*(n-1) after n moves.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y() + vy());
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, vy() + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4));
      psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, vz() + psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8));
    });
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0xFFFF);
    // The two heights lie apart so that the resting height tells the endings apart: 0 after a
    // glide, -300 after a sink.
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -300.0f);
  }
  f32 y() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  f32 vy() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 vz() const { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  f32 az() const { return psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 8); }
  // Frames until the step leaves FROM (at most LIMIT).
  void until_step_leaves(u32 entry, u32 from, u32 a1 = 0, int limit = 400) {
    // The limit keeps a handler that never changes step from hanging the test. Reaching it is not
    // reported here, so callers check the step afterwards.
    for (int i = 0; i < limit && step() == from; ++i) frame(entry, a1);
  }
};

TEST_F(Em21LeapHandlersTest, LeapGlideLaunchesArcsAndGlides) {
  // Stale angles before the launch; the mover fake fails on the next frame if step 0 did not clear
  // them.
  psp_store_u32(ANGLES, 5);
  psp_store_u32(ANGLES + 8, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  // The velocity clear has to come before the launch speeds are stored, or it would wipe them.
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, ge::actor_clear_velocity_acceleration::address,
                                     gt::actor_set_motion::address}));
  EXPECT_EQ(log[0], setup(4, 0));
  EXPECT_EQ(log[2], motion(119));
  EXPECT_EQ(vy(), 130.0f);
  EXPECT_EQ(vz(), 70.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -4.0f);
  // the first airborne frame at or above the ground: the effect and stance 2
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);  // as the set-up leaves it
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(effect_sizes, std::vector<f32>{8.0f});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(effect_sizes.size(), 1u);  // stance 2 now: no second effect
  out_of_area = 1;
  // From height 0 the arc stands at n*(132 - 2n): exactly 0 after 66 moves, which does not yet
  // count as below the ground, then -134 after 67, where the glide starts.
  until_step_leaves(em::em21_action_leap_glide::address, 1);
  EXPECT_EQ(out_of_area_flag, 1u);
  ASSERT_EQ(step(), 2u);
  // The overshoot is discarded: contact puts the actor exactly on the ground height.
  EXPECT_EQ(y(), 0.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0.0f);
  // Entry 0 is the mover's call of the same frame; the slide motion follows it, then the effect.
  EXPECT_EQ(log[1], (Call{gt::actor_set_motion::address, ACTOR, 103, 10, 0}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  // Solves distance = 60*v + a*60*60/2 for a; with 1000 to go at speed 70 this gives about -1.78
  // per frame.
  EXPECT_FLOAT_EQ(az(), (1000.0f - 60.0f * 70.0f) / 1800.0f);
  EXPECT_EQ(effect_sizes.size(), 2u);
  // the slide ends once the summed speeds reach 1000 or the speed stops
  until_step_leaves(em::em21_action_leap_glide::address, 2);
  // The speeds add up to about 992 after 19 slide frames and 1027 after 20, so the distance ends
  // this slide well before the speed would reach zero.
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back(), end4());
  // Step 3 has no branch in the handler, so further frames do nothing.
  frame(em::em21_action_leap_glide::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21LeapHandlersTest, LeapGlideInItsAreaComesDownToTheLowestHeight) {
  frame(em::em21_action_leap_glide::address);
  out_of_area = 0x100;  // only the low byte counts
  // The actor passes the ground height at -134 without gliding and is stopped two moves later,
  // when -414 is clamped to the lowest height.
  until_step_leaves(em::em21_action_leap_glide::address, 1);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(y(), -300.0f);
  EXPECT_EQ(log.back(), change(0, 4, 4));
  // Step 99 stays idle until the decision byte is set; then the hand-over is issued again.
  frame(em::em21_action_leap_glide::address);
  EXPECT_TRUE(log.empty());
  controlled(1);
  // Moved off the lowest height to show that step 99 also restores it with each repeated
  // hand-over.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(log, (std::vector<Call>{change(0, 4, 4)}));
  EXPECT_EQ(y(), -300.0f);
}

// The forward speed stays at 70 and fixes the flight time, so aiming replaces just the vertical
// speed.
TEST_F(Em21LeapHandlersTest, LeapGlideAimsAtTheTargetHeight) {
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 700.0f);  // t = 10 frames
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 300.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 100.0f);
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(vy(), 40.0f);  // 200 / 10 - (-4 x 10) / 2
}

TEST_F(Em21LeapHandlersTest, LeapGlideWithNoDistanceLeftKeepsThePlainSpeed) {
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  // Zero distance gives a flight time of zero, and dividing the rise by it would give no finite
  // speed.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 300.0f);
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(vy(), 130.0f);
}

TEST_F(Em21LeapHandlersTest, LeapGlideIsLowerInArea82) {
  // Area 90 is treated as 82 when its side flag is 1 and its link is 82; with flag 0 or link
  // 0xFFFF it keeps the full 130. The cap only lowers a speed: an aimed 40 stays 40.
  const struct {
    u16 area, flag, link;
    bool aimed;
    f32 speed;
  } CASES[] = {{82, 0, 0, false, 100.0f},  {90, 1, 82, false, 100.0f}, {90, 1, 0xFFFF, false, 130.0f},
               {90, 0, 82, false, 130.0f}, {82, 0, 0, true, 40.0f},    {82, 0, 0, true, 100.0f}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.area);
    // Launch speeds are set in step 0 alone, so each case has to start there again.
    set_step(0);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, c.area);
    psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.flag);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.link);
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, c.aimed ? 1 : 0);
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 700.0f);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 100.0f);
    // With 10 frames of flight from height 100, a target at 300 needs 200/10 + 20 = 40, while one
    // at 2000 needs 1900/10 + 20 = 210 and is cut to 100.
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, c.speed == 40.0f ? 300.0f : 2000.0f);
    frame(em::em21_action_leap_glide::address);
    EXPECT_EQ(vy(), c.speed);
  }
}

TEST_F(Em21LeapHandlersTest, LeapGlideCountsTheGroundHeightAsAbove) {
  set_step(1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);  // exactly at +672 after the move
  frame(em::em21_action_leap_glide::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(effect_sizes.size(), 1u);
}

TEST_F(Em21LeapHandlersTest, WindupJumpPlainJumpsAfterTheWindup) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(em::em21_action_windup_jump::address, 0);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                     ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(log[0], setup(0, 0));
  EXPECT_EQ(log[1], motion(120));
  // While the wind-up motion runs, step 1 neither launches nor calls anything.
  running(true);
  frame(em::em21_action_windup_jump::address, 0);
  EXPECT_TRUE(log.empty());
  running(false);
  frame(em::em21_action_windup_jump::address, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(119)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(vy(), 50.0f);
  EXPECT_EQ(vz(), 100.0f);
  out_of_area = 1;
  // Set after the launch because this jump clears the angles in step 2, not in step 0.
  psp_store_u32(ANGLES, 5);
  psp_store_u32(ANGLES + 8, 5);
  until_step_leaves(em::em21_action_windup_jump::address, 2, 0);
  EXPECT_EQ(out_of_area_flag, 1u);
  ASSERT_EQ(step(), 3u);
  // The same braking formula with speed 100: 1000 - 60*100 over 1800, about -2.78 per frame.
  EXPECT_FLOAT_EQ(az(), (1000.0f - 6000.0f) / 1800.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 1000.0f);
  until_step_leaves(em::em21_action_windup_jump::address, 3, 0);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back(), end4());
}

TEST_F(Em21LeapHandlersTest, WindupJumpAimedFacesTheTargetAndLandsThere) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 600.0f);
  frame(em::em21_action_windup_jump::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x2345u);
  running(false);
  frame(em::em21_action_windup_jump::address, 1);
  // Half of gravity times 60 frames: 4 * 0.5 * 60 = 120. The forward speed is the 600 units to the
  // target over 60 frames, so 10.
  EXPECT_EQ(vy(), 120.0f);
  EXPECT_EQ(vz(), 10.0f);
  out_of_area = 1;
  until_step_leaves(em::em21_action_windup_jump::address, 2, 1);
  // The aimed jump passes 0 to the area test where the plain one passes 1.
  EXPECT_EQ(out_of_area_flag, 0u);
  ASSERT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 0.0f);
  // With distance 0 the first subtraction already takes the remainder below zero.
  frame(em::em21_action_windup_jump::address, 1);  // the slide ends in its first frame
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em21LeapHandlersTest, WindupJumpCountsTheGroundHeightAsBelowAndComesDown) {
  set_step(2);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, 0.0f);
  frame(em::em21_action_windup_jump::address, 0);
  // Height equal to the ground gives stance 4 here, while the leap-glide treats the same height as
  // airborne.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 4u);
  psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 4, -4.0f);
  frame(em::em21_action_windup_jump::address, 7);  // any other flag is aimed for the area test
  until_step_leaves(em::em21_action_windup_jump::address, 2, 7);
  EXPECT_EQ(out_of_area_flag, 0u);
  EXPECT_EQ(step(), 99u);
  EXPECT_EQ(y(), -300.0f);
  controlled(1);
  frame(em::em21_action_windup_jump::address, 7);
  EXPECT_EQ(log, (std::vector<Call>{change(0, 4, 4)}));
}

class Em21Class22QueryTest : public GuestTest {
 protected:
  static constexpr u32 MANAGER = 0x08D00000, OBJECTS = 0x08D10000, OWNER = 0x08C00000;
  std::vector<u32> list;  // from the tail
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(gs::managed_objects_nth::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // A zero past the end is what stops the query's walk, so the list needs no separate count.
      reg(R_V0) = reg(R_A1) < list.size() ? list[reg(R_A1)] : 0;
    });
  }
  u32 object(u32 i, u32 cls, u32 variant, u32 owner) {
    const u32 o = OBJECTS + 0x100 * i;
    // The class sits in the top byte; the filler below it must not affect the match.
    psp_store_u32(o + MANAGED_OBJECT_ID, (cls << 24) | 0x123456);
    psp_store_u8(o + MANAGED_OBJECT_VARIANT, variant);
    psp_store_u32(o + MANAGED_OBJECT_OWNER, owner);
    return o;
  }
  u32 query(u32 owner) {
    // The owner is taken from a1, so a0 holds junk to show that it is ignored.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = owner;
    call(em::em21_has_owned_class22_object::address);
    return reg(R_V0);
  }
};

TEST_F(Em21Class22QueryTest, FindsAVariant1ObjectOfTheOwner) {
  EXPECT_EQ(query(OWNER), 0u);  // an empty list
  // Each object misses on exactly one condition: owner, variant, or a class just below or above
  // 22.
  list = {object(0, 22, 1, OWNER + 4), object(1, 22, 2, OWNER), object(2, 21, 1, OWNER), object(3, 23, 1, OWNER)};
  EXPECT_EQ(query(OWNER), 0u);
  list.push_back(object(4, 22, 1, OWNER));
  EXPECT_EQ(query(OWNER), 1u);
  list = {object(5, 22, 1, 0)};
  // Owner 0 is compared like any other value, with no special case for null.
  EXPECT_EQ(query(0), 1u);
  EXPECT_EQ(query(OWNER), 0u);
  list = {object(6, 1, 1, OWNER), object(7, 22, 1, OWNER)};  // every object is looked at
  EXPECT_EQ(query(OWNER), 1u);
}

}  // namespace
