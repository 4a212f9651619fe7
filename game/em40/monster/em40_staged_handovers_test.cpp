// The staged hand-overs of group 4: the class-0x18 object's frame count, the timed and the held
// stages, and the flag kept until frame 52.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Drives the three staged hand-over actions one step at a time and compares the calls each step
// makes, in order. at() clears the log, stores the step byte, runs the action and returns the new
// log. The stages are released by the step timer, by the layer flag or by `frame`, which the tests
// set between calls. The timer is not reloaded by at(), so a counted stage takes as many calls as
// the timer holds.
class StagedTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    fake_fn(gt::actor_set_motion::address, [this] {
      log.push_back({"motion " + std::to_string(guest_regs.r[R_A2]), guest_regs.r[R_A1]});
      // The end frame appears only once a motion is set, so the spawned object's frame count comes
      // out right only if the action sets its motion before it spawns.
      psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, end_frame);
    });
    noted(gt::actor_begin_action::address, "begin");
    noted(gt::actor_set_slot_triple::address, "slots");
    noted(gt::actor_set_byte_1522_to_5::address, "1522");
    logged(eb::actor_flags_set::address, "flag set");
    logged(eb::actor_flags_clear::address, "flag clear");
    // The fixed arguments are checked here; only the frame count in a3 varies, so that is what
    // goes into the log.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back({"class18", guest_regs.r[R_A3]});
    });
    // A frame counts as reached when the one asked for in f12 is at or below the current `frame`.
    fake_fn(eb::animation_frame_reached_test::address, [this] { guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0; });
  }
  // Only bit 0 differs between the two values; the stages that wait for the motion's end move on
  // when it is clear.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Storing the step first lets a test enter any stage directly, or repeat one, wherever the
  // previous run left the byte.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Builds the entry the motion fake logs, with the blend in the name: motion(76, 12) is {"motion
  // 12", 76}.
  Call motion(u32 m, u32 blend = 0) { return {"motion " + std::to_string(blend), m}; }
  f32 end_frame = 120.0f, frame = 0.0f;
};

TEST_F(StagedTest, ObjectFrameCountFromTheEndFrameAndTheTimer) {
  struct Case {
    f32 end;
    u32 timer, frames;
  };
  // Half the end frame plus the timer, truncated: 60 + 30 = 90. 0xFFFFFFF6 is read as -10 and
  // gives 60 - 10 = 50. 121 / 2 = 60.5 drops to 60.
  for (const Case& c : {Case{120.0f, 30, 90}, Case{120.0f, 0xFFFFFFF6, 50}, Case{121.0f, 0, 60}}) {
    end_frame = c.end;
    timer(c.timer);
    const std::vector<Call> calls = at(em::em40_handover_timed_97_spawn::address, 0);
    EXPECT_EQ(calls.back(), (Call{"class18", c.frames})) << c.end << "/" << c.timer;
  }
}

TEST_F(StagedTest, TimedSpawnHandover) {
  // Two counts: the first run of step 1 does nothing, and the second uses up the timer and hands
  // over.
  timer(2);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(em::em40_handover_timed_97_spawn::address, 0), (std::vector<Call>{motion(97), {"begin", 0}, {"class18", 62}}));
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(at(em::em40_handover_timed_97_spawn::address, 1), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_handover_timed_97_spawn::address, 1), (std::vector<Call>{{"slots", 0}, change(4, 23, 3)}));
  EXPECT_EQ(step_byte(), 2u);
  // Once in the last step, the request is repeated only while GAME_ACTOR_CONTROLLED is set.
  EXPECT_EQ(at(em::em40_handover_timed_97_spawn::address, 2), std::vector<Call>{});
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_handover_timed_97_spawn::address, 2), (std::vector<Call>{change(4, 23, 3)}));
}

TEST_F(StagedTest, HeldSpawnHandover) {
  timer(2);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 0), (std::vector<Call>{{"begin", 0}, motion(69), {"class18", 62}}));
  layer(true);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 1), std::vector<Call>{});
  layer(false);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 1), (std::vector<Call>{motion(70)}));
  EXPECT_EQ(step_byte(), 2u);
  // The timer still holds the 2 set at the start, since step 0 only reads it for the frame count
  // and step 1 waits on the layer.
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 2), std::vector<Call>{});
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 2), (std::vector<Call>{motion(71)}));
  EXPECT_EQ(step_byte(), 3u);
  layer(true);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 3), std::vector<Call>{});
  layer(false);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 3), (std::vector<Call>{change(0, 36, 4)}));
  EXPECT_EQ(step_byte(), 4u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 4), (std::vector<Call>{change(0, 36, 4)}));
  // A step past the last stage matches no branch and makes no call.
  EXPECT_EQ(at(em::em40_handover_held_69_spawn::address, 5), std::vector<Call>{});
}

TEST_F(StagedTest, FlaggedHandover) {
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 0),
            (std::vector<Call>{{"1522", 0}, {"begin", 0}, motion(60), {"flag set", 0x20000}}));
  // One frame short of 52, so the flag must stay set and the motion unchanged.
  frame = 51.0f;
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 1), (std::vector<Call>{{"1522", 0}}));
  frame = 52.0f;
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 1),
            (std::vector<Call>{{"1522", 0}, motion(76, 12), {"flag clear", 0x20000}}));
  EXPECT_EQ(step_byte(), 2u);
  timer(1);
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 2), (std::vector<Call>{{"1522", 0}, change(0, 8, 4)}));
  EXPECT_EQ(step_byte(), 3u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 3), (std::vector<Call>{{"1522", 0}, change(0, 8, 4)}));
  // The 1522 call comes before the step is looked at, so it is made even in a step with no stage.
  EXPECT_EQ(at(em::em40_handover_flagged_60_76::address, 4), (std::vector<Call>{{"1522", 0}}));
}

}  // namespace
