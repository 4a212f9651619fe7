// The em54 effect, turning and walking actions: motion 35's effects by selector, frame and area
// with its three-end hand-over, motion 36's emission by kind and selector, the turn toward the
// point by 512 units until frame 60, motion 32 alone and the walk with motion 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the five em54 handlers one call at a time on an actor laid out in guest memory, with the
// game functions they call replaced by fakes. A fake checks its argument registers, gives a canned
// answer or adds the call to a shared trace. A test seeds the actor's fields, runs a handler at a
// chosen step, then compares trace, step and fields. The actor's first word points to VTABLE,
// whose action-change slot holds SET_ACTION, so action changes land in a fake too.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000, JOINT = 0x08C70000;

class Em54EffectActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    // Builds a fake that records its name with a1 up to a3, as many as args asks for; a0 is left
    // out. For example, name "set" with 3 gives "set(0,5,4)", and 0 args gives the bare name. The
    // inner lambda copies name and args because it runs long after this call has returned.
    auto log = [this](std::string name, int args) {
      return [this, name, args] {
        std::string s = name;
        if (args >= 1) s += "(" + std::to_string(reg(R_A1));
        if (args >= 2) s += "," + std::to_string(reg(R_A2));
        if (args >= 3) s += "," + std::to_string(reg(R_A3));
        if (args >= 1) s += ")";
        trace.push_back(s);
      };
    };
    fake_fn(gt::actor_set_motion::address, log("motion", 3));
    fake_fn(gt::actor_set_byte_975::address, log("975", 1));
    fake_fn(em::psp_func_09D211F8::address, log("end", 0));
    fake_fn(SET_ACTION, log("set", 3));
    // Answers 1 only for the frame held in crossed, and keeps the frames asked about in order, so
    // a test can see which checks the handler skipped. The exact float comparison works because
    // the frames are small whole numbers.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      reg(R_V0) = reached;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    fake_fn(gs::managed_object_spawn_class_b::address, log("class_b", 1));
    // Hands back the matrix filled in at the end of SetUp; the handler reads its rows 16 bytes
    // apart.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A1), 37u);
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 9u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(reg(R_T0), STACK_TOP - 32 + 16);  // the point at +16 of the handler's frame
      // its fourth word is not written
      EXPECT_EQ(psp_load_u32(reg(R_T0) + 12), GuestTest::stack_pattern(STACK_TOP - 32 + 28));
      // The point lives in the handler's stack frame, so it is copied out here for the test to
      // compare after the handler has returned.
      point[0] = psp_load_float(reg(R_T0));
      point[1] = psp_load_float(reg(R_T0) + 4);
      point[2] = psp_load_float(reg(R_T0) + 8);
      trace.push_back("class02");
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      EXPECT_EQ(reg(R_A1), 20u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
      // Relies on the class02 fake having run earlier in the same call, since that one fills
      // point; a match shows both effects get the same z.
      EXPECT_EQ(psp_load_float(reg(R_A0) + 8), point[2]);
      trace.push_back("class0d");
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      trace.push_back("class14");
    });
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      trace.push_back("emit");
    });
    // the joint's rows r0..r3: (1 2 3), (4 5 6), (7 8 9), (10 20 30)
    for (u32 r = 0; r < 4; ++r)
      for (u32 c = 0; c < 3; ++c) psp_store_float(JOINT + 16 * r + 4 * c, r == 3 ? 10.0f * (c + 1) : 3.0f * r + c + 1);
  }
  // Writes the step byte before the call, so a test can enter a handler at any step without
  // playing the earlier ones. Only trace and tested are cleared: actor fields, crossed, in_area
  // and reached carry over from one run to the next.
  void run(u32 entry, u32 step, u32 selector = 0) {
    trace.clear();
    tested.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    reg(R_A1) = selector;
    call(entry);
  }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Layer 0 counts as ended when its flag word is 0, so true stores 0 and false stores 1.
  void layer0(bool ended) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, ended ? 0 : 1); }
  using T = std::vector<std::string>;
  T trace;
  std::vector<f32> tested;
  // The default of -1 equals none of the frames the handlers ask about, so no effect fires until a
  // test sets crossed.
  f32 crossed = -1.0f, point[3] = {};
  u32 in_area = 1, reached = 0;
};

TEST_F(Em54EffectActionsTest, MotionThirtyFiveSpawnsAtItsFramesInTheArea) {
  // Non-zero seeds make the clearing in step 0 visible: the ground byte goes from 7 to 0, and the
  // collision flags go from 3 to 1, losing bit 1 but keeping bit 0.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(em::em54_motion_35_effects::address, 0);
  EXPECT_EQ(trace, (T{"975(3)", "motion(35,0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3u);
  // With the layer still running, the calls below leave the countdown at 3 and the step at 1.
  layer0(false);
  crossed = 56.0f;
  run(em::em54_motion_35_effects::address, 1);
  EXPECT_EQ(trace, (T{"975(3)", "class_b(1)", "class02", "class0d"}));
  EXPECT_EQ(tested, (std::vector<f32>{56.0f}));  // frame 102 is not tested then
  // P = -45 r1 + 165 r2 + r3
  EXPECT_EQ(point[0], -45.0f * 4 + 165.0f * 7 + 10.0f);
  EXPECT_EQ(point[1], -45.0f * 5 + 165.0f * 8 + 20.0f);
  EXPECT_EQ(point[2], -45.0f * 6 + 165.0f * 9 + 30.0f);
  crossed = 102.0f;
  run(em::em54_motion_35_effects::address, 1);
  EXPECT_EQ(tested, (std::vector<f32>{56.0f, 102.0f}));
  EXPECT_EQ(trace.size(), 4u);
  // Matches neither 56 nor 102, so only the byte 975 call, made before the step is looked at,
  // remains.
  crossed = 99.0f;
  run(em::em54_motion_35_effects::address, 1);
  EXPECT_EQ(trace, (T{"975(3)"}));
  in_area = 0;
  crossed = 56.0f;
  run(em::em54_motion_35_effects::address, 1);
  EXPECT_EQ(trace, (T{"975(3)"}));
  in_area = 1;
  crossed = 46.0f;
  run(em::em54_motion_35_effects::address, 1, 1);
  EXPECT_EQ(trace, (T{"975(3)", "class14"}));
  EXPECT_EQ(tested, (std::vector<f32>{46.0f}));
}

TEST_F(Em54EffectActionsTest, MotionThirtyFiveHandsOverAtItsThirdEnd) {
  for (u32 selector : {0u, 1u}) {
    SCOPED_TRACE(selector);
    const std::string hand_over = selector == 0 ? "set(0,5,4)" : "set(0,26,4)";
    in_area = 0;  // outside the area: nothing spawns, the ends still count
    crossed = selector == 0 ? 56.0f : 46.0f;
    // Each call with the layer ended lowers the count by one: 3 to 2, 2 to 1, then 1 to 0, where
    // the hand-over happens.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
    layer0(true);
    run(em::em54_motion_35_effects::address, 1, selector);
    run(em::em54_motion_35_effects::address, 1, selector);
    EXPECT_EQ(step(), 1u);
    run(em::em54_motion_35_effects::address, 1, selector);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(trace, (T{"975(3)", hand_over}));
    // In step 2 the action change is sent again on each call while this byte is non-zero, and held
    // back while it is 0. The first hand-over, at the third end, does not look at it.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    run(em::em54_motion_35_effects::address, 2, selector);
    EXPECT_EQ(trace, (T{"975(3)"}));
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    run(em::em54_motion_35_effects::address, 2, selector);
    EXPECT_EQ(trace, (T{"975(3)", hand_over}));
  }
}

TEST_F(Em54EffectActionsTest, MotionThirtySixEmitsForSmallKindsWithSelectorZero) {
  struct Case {
    u32 kind, selector;
    bool emits;
  };
  // Kind 54 appears with both selectors to show that kind and selector must both fit; 64 and 65
  // fail on kind alone.
  const Case CASES[] = {{54, 0, true}, {60, 0, true}, {54, 1, false}, {64, 0, false}, {65, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
    run(em::em54_play_motion_36_emit::address, 0, c.selector);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(trace, (c.emits ? T{"motion(36,0,0)", "emit"} : T{"motion(36,0,0)"}));
  }
  layer0(true);
  run(em::em54_play_motion_36_emit::address, 1);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em54EffectActionsTest, TheTurnToThePoint) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
    // Wider than 16 bits on purpose: only the low half, 0x2345, may reach the turn target.
    reg(R_V0) = 0x12345;
  });
  for (u32 code : {1031u, 1030u}) {
    // The faked motion call does not change this field, so the handler picks its a2 and a3 from
    // the seeded code: 10 and 30 for 1031, otherwise 0 and 0.
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    run(em::em54_turn_to_point_motion_32::address, 0);
    EXPECT_EQ(trace, (code == 1031 ? T{"motion(32,10,30)"} : T{"motion(32,0,0)"}));
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x2345u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  }
  struct Yaw {
    u32 yaw, target, after;
  };
  // The yaw wraps at 65536: from 100 to 65000 the short way is down, and 100 - 512 gives 65124. A
  // difference of exactly 32768 also turns down. The snap covers -512 to +511, so 1000 to 488
  // lands directly while 1000 to 487 takes a full step to 488; at +512 the full step happens to
  // land on the target.
  const Yaw YAWS[] = {{0, 300, 300}, {0, 1000, 512}, {512, 1000, 1000}, {100, 65000, 65124},
                      {0, 32768, 65024}, {0x10000, 200, 200}, {65000, 100, 65512},
                      {1000, 487, 488}, {1000, 488, 488}, {0, 511, 511}, {0, 512, 512}};  // at the edges of the snap
  for (const Yaw& y : YAWS) {
    SCOPED_TRACE(y.yaw);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, y.yaw);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, y.target);
    run(em::em54_turn_to_point_motion_32::address, 1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), y.after);
    EXPECT_EQ(step(), 1u);
  }
  // From here frame 60 counts as reached, so step 1 moves on to step 2; in the loop above it
  // stayed at 1.
  reached = 1;
  for (u32 kind : {64u, 65u, 54u}) {
    for (u32 selector : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << kind << " " << selector);
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
      psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, 200);
      run(em::em54_turn_to_point_motion_32::address, 1, selector);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 200u);  // the turn of that call first
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(trace, (selector == 1 && kind != 54 ? T{"emit"} : T{}));
    }
  }
  layer0(true);
  run(em::em54_turn_to_point_motion_32::address, 2);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(step(), 3u);
  // The mark was set to 1 by the step 0 runs above, so the 0 comes from the end of the motion.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0u);
}

TEST_F(Em54EffectActionsTest, MotionThirtyTwoAlone) {
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1031);
  run(em::em54_play_motion_32::address, 0);
  EXPECT_EQ(trace, (T{"motion(32,10,30)"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  layer0(false);
  run(em::em54_play_motion_32::address, 1);
  EXPECT_TRUE(trace.empty());
  layer0(true);
  run(em::em54_play_motion_32::address, 1);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em54EffectActionsTest, TheWalkEndsWhenTheDistanceIsUsedUp) {
  u32 answer = 0;
  // The handler ends the walk on an answer of 1 from this call and does not check the layer, so no
  // layer0 call is needed here.
  fake_fn(gt::actor_approach_step::address, [&] {
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = answer;
  });
  run(em::em54_walk_motion_2::address, 0);
  EXPECT_EQ(trace, (T{"motion(2,0,0)"}));
  // An answer of 0 leaves the step at 1, so the approach is repeated on the next call.
  run(em::em54_walk_motion_2::address, 1);
  EXPECT_TRUE(trace.empty());
  answer = 1;
  run(em::em54_walk_motion_2::address, 1);
  EXPECT_EQ(trace, (T{"end"}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
