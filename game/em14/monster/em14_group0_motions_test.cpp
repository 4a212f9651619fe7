// The em14 group-0 motion actions: their steps, the idle layers and sound cues of every call,
// the turn's snap window and the two-motion sequences.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Checks the motion handlers call by call, with the motion, layer, sound, yaw and animation
// functions faked. The fakes verify the fixed arguments and log the varying ones, so each expected
// list gives both the calls and their order within one handler run. Tests move an action along by
// changing the monster's step byte, layer flags, timer or gate in guest memory between runs. The
// layer syncs and sound cues sit outside the step branches, so they show up in every run of the
// handlers that have them.
constexpr u32 MONSTER = 0x08C00000;
using V = std::vector<std::string>;

class Em14Group0MotionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    // One fake serves both the action's own motion and the return to idle motion 1, so the logged
    // number and step tell them apart.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);  // inside the handler's 16-byte frame
      // Step and mode are written before the motion starts.
      order.push_back("motion " + std::to_string(reg(R_A1)) + " @" + std::to_string(step()));
    });
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      order.push_back("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)));
    });
    // The sync is replaced as well, so the log shows which layers a handler passes to it and
    // nothing of what the sync then does to them.
    fake_fn(em::em14_layer_motion_sync::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("sync " + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em14_joint_sound_at_frame::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T0), 1u);
      std::ostringstream s;
      s << "cue " << reg(R_A1) << "," << reg(R_A2) << "," << reg(R_A3);
      order.push_back(s.str());
    });
    fake_fn(em::em14_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("end @" + std::to_string(step()));
    });
    // The whole 32-bit yaw_result is returned, which lets a test fill the upper half and see that
    // the handler stores just the low halfword.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      order.push_back("yaw");
      reg(R_V0) = yaw_result;
    });
    // The frame number is a float argument and travels in f12, apart from the integer registers.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      order.push_back("frame60?");
      reg(R_V0) = reached;
    });
  }

  static u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  static void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Each layer's flags are a halfword, and the layers lie 64 bytes apart; bit 0 set means the
  // layer is still running.
  static void layer_flags(u32 layer, u32 f) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, f); }

  // Returns the log of this run alone; monster fields are left as they are, so successive runs
  // continue the same action.
  V run(u32 f) {
    order.clear();
    reg(R_A0) = MONSTER;
    call(f);
    return order;
  }

  V order;
  // With reached at 0 the turn stays in step 1 until a test sets it.
  u32 yaw_result = 0, reached = 0;
};

// The syncs follow the motion even on the starting call, since they come after the step work and
// do not depend on it.
TEST_F(Em14Group0MotionsTest, StartWritesStepModeAndFlagBeforeTheMotion) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  EXPECT_EQ(run(em::em14_act_motion26::address), (V{"motion 26 @1", "sync 0", "sync 2"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x41u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em14Group0MotionsTest, Motion51TimedEndsOnTheTenthCall) {
  EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{"motion 51 @1"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 10u);
  // The timer is decremented before it is tested, so these nine calls leave 9 down to 1 and the
  // tenth reaches 0.
  for (u32 k = 1; k < 10; ++k) EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{}) << k;
  EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{"end @2"});
  EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  // A timer of 1 drops to 0 and ends; 0xFFFFFFF0 becomes -17 when signed and ends too, where an
  // unsigned test would keep counting.
  for (u32 t : {1u, 0xFFFFFFF0u}) {
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t);
    EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{"end @2"}) << t;
  }
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run(em::em14_act_motion51_timed::address), V{});
}

TEST_F(Em14Group0MotionsTest, Motion1JudgedOnLayer0WithIdleLayersEveryCall) {
  EXPECT_EQ(run(em::em14_act_motion1::address), (V{"motion 1 @1", "sync 1", "sync 2"}));
  layer_flags(0, 1);
  // Layer 1 has stopped while layer 0 runs, and the action goes on: only layer 0 decides here.
  layer_flags(1, 0);
  EXPECT_EQ(run(em::em14_act_motion1::address), (V{"sync 1", "sync 2"}));
  // Every bit but bit 0 is set, and the layer still counts as run out.
  layer_flags(0, 0xFFFE);
  EXPECT_EQ(run(em::em14_act_motion1::address), (V{"end @2", "sync 1", "sync 2"}));
  // A step that no branch handles still leaves the two syncs running.
  set_step(7);
  EXPECT_EQ(run(em::em14_act_motion1::address), (V{"sync 1", "sync 2"}));
}

TEST_F(Em14Group0MotionsTest, Layer1HandlersStepsAndCues) {
  const struct {
    u32 f, record;
    V cues;
  } cases[] = {{em::em14_act_motion25::address, 25, {"cue 62,31,35", "cue 4,23,0"}},
               {em::em14_act_motion26::address, 26, {}},
               {em::em14_act_motion28::address, 28, {"cue 2,33,35", "cue 110,31,35"}},
               {em::em14_act_motion20::address, 20, {"cue 2,32,35", "cue 74,31,35"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // The case before left the step at 2, so each handler has to be put back to its start.
    set_step(0);
    V expect{"motion " + std::to_string(c.record) + " @1", "sync 0", "sync 2"};
    expect.insert(expect.end(), c.cues.begin(), c.cues.end());
    EXPECT_EQ(run(c.f), expect);
    layer_flags(1, 1);
    // Layer 0 is stopped while layer 1 runs, so a handler that judged the wrong layer would end
    // early and fail here.
    layer_flags(0, 0);
    expect = {"sync 0", "sync 2"};
    expect.insert(expect.end(), c.cues.begin(), c.cues.end());
    EXPECT_EQ(run(c.f), expect);
    layer_flags(1, 0);
    // The end goes to the front because the step work runs before the syncs and cues, which still
    // follow on the ending call.
    expect.insert(expect.begin(), "end @2");
    EXPECT_EQ(run(c.f), expect);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em14Group0MotionsTest, Motion24StartsTheIdleLayersAtTheStart) {
  // Layers 0 and 2 get their idle motions directly at the start, after motion 24 and before the
  // syncs; layer 1 is left out, as the motion is judged on it.
  EXPECT_EQ(run(em::em14_act_motion24_layers::address),
            (V{"motion 24 @1", "layer 0 1001", "layer 2 1401", "sync 0", "sync 2", "cue 36,47,35"}));
  layer_flags(1, 1);
  EXPECT_EQ(run(em::em14_act_motion24_layers::address), (V{"sync 0", "sync 2", "cue 36,47,35"}));
  layer_flags(1, 0);
  EXPECT_EQ(run(em::em14_act_motion24_layers::address), (V{"end @2", "sync 0", "sync 2", "cue 36,47,35"}));
}

TEST_F(Em14Group0MotionsTest, Motion80Or81ByTheRandomHalfword) {
  // Only bit 0 of the halfword chooses: 1 and 0xFFFF are odd and give 80, 0 and 0x1234 are even
  // and give 81.
  for (u32 seed : {1u, 0xFFFFu, 0u, 0x1234u}) {
    SCOPED_TRACE(seed);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    EXPECT_EQ(run(em::em14_act_motion80_or_81::address), V{(seed & 1) ? "motion 80 @1" : "motion 81 @1"});
  }
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em14_act_motion80_or_81::address), V{});
  layer_flags(0, 0);
  // This handler ends without advancing the step, hence "@1"; another call at step 1 would end it
  // again, so the test writes step 2 by hand below.
  EXPECT_EQ(run(em::em14_act_motion80_or_81::address), V{"end @1"});
  set_step(2);
  EXPECT_EQ(run(em::em14_act_motion80_or_81::address), V{});
}

TEST_F(Em14Group0MotionsTest, TurnToPointSnapsWithinTheWindow) {
  // The upper half 0xABCD must be dropped, leaving 0x1000 as the stored target.
  yaw_result = 0xABCD1000;
  EXPECT_EQ(run(em::em14_act_turn_to_point::address), (V{"motion 54 @1", "yaw"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_TURN_YAW), 0x1000u);
  // The handler adds 512 to target minus yaw, modulo 0x10000, and snaps below 1024, so the window
  // is lopsided. A yaw 511 below gives 1023 and snaps, 512 below gives 1024 and does not; 512
  // above gives 0 and snaps, 513 above wraps to 0xFFFF and does not. For 0x77771064 only the low
  // halfword is compared, but the store replaces the whole word.
  const struct {
    u32 yaw;
    bool snaps;
  } cases[] = {{0x1000 - 511, true}, {0x1000 - 512, false}, {0x1000 + 512, true}, {0x1000 + 513, false},
               {0x77771000 + 100, true}, {0x1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(run(em::em14_act_turn_to_point::address), V{"frame60?"});
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.snaps ? 0x1000u : c.yaw);
    EXPECT_EQ(step(), 1u);
  }
  // Wrapping around the turn: target 0x0100, yaw 0xFF01 (511 ahead -> snaps).
  psp_store_u16(MONSTER + EM14_MONSTER_TURN_YAW, 0x0100);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFF01);
  run(em::em14_act_turn_to_point::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x0100u);
  reached = 1;
  // This yaw is far outside the window and stays as it is, yet the step moves on: reaching frame
  // 60 does not wait for the snap.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x5000);
  EXPECT_EQ(run(em::em14_act_turn_to_point::address), V{"frame60?"});
  EXPECT_EQ(step(), 2u);
  layer_flags(0, 1);
  // Nothing is logged, as the frame test belongs to step 1; step 2 just waits for layer 0.
  EXPECT_EQ(run(em::em14_act_turn_to_point::address), V{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em14_act_turn_to_point::address), V{"end @3"});
  EXPECT_EQ(run(em::em14_act_turn_to_point::address), V{});
}

TEST_F(Em14Group0MotionsTest, TwoMotionSequences) {
  const struct {
    u32 f, a, b;
  } cases[] = {{em::em14_act_motion80_then_81::address, 80, 81}, {em::em14_act_motion81_then_80::address, 81, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    EXPECT_EQ(run(c.f), V{"motion " + std::to_string(c.a) + " @1"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), V{});
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), V{"motion 1 @2"});
    // The gate is shut for any nonzero value tried, 0xFF here and 1 further down, and opens at 0.
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0xFF);
    EXPECT_EQ(run(c.f), V{});
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
    EXPECT_EQ(run(c.f), V{"motion " + std::to_string(c.b) + " @3"});
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), V{});
    layer_flags(0, 0);
    // The gate is already open here, but a call handles one step only, so the end has to wait for
    // a later call.
    EXPECT_EQ(run(c.f), V{"motion 1 @4"});
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_EQ(run(c.f), V{});
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
    EXPECT_EQ(run(c.f), V{"end @5"});
    EXPECT_EQ(run(c.f), V{});
  }
}

TEST_F(Em14Group0MotionsTest, EmptyHandlersChangeNothing) {
  for (u32 f : std::vector<u32>{em::em14_act_empty_a::address, em::em14_act_empty_b::address, em::em14_act_empty_c::address}) {
    SCOPED_TRACE(f);
    set_step(0);
    reg(R_A0) = MONSTER;
    // A marker in V0 would reveal a handler that wrote a result, and step 0 is where the other
    // handlers would begin their work.
    reg(R_V0) = 0x1234;
    call(f);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(step(), 0u);
  }
}

}  // namespace
