// The group-0 actions that end in action 25 or the finish, action 40, and the timed actions 27,
// 29 and 31 with their spawn request and periodic sound.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;

// Drives the em40 group-0 action handlers one call at a time against fake engine functions and
// compares the ordered list of calls each one makes. The set-up installs fakes that append to a
// shared log, some of them checking argument registers too. A test then prepares layer flags, the
// step timer and actor bytes, and at() forces the step, runs the handler once and returns the log.
// Because at() rewrites nothing but the step byte and the log, the rest of the actor's state
// carries from one call to the next, so the order of statements within a test matters.
class Group0ActionsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    logged(gt::actor_set_motion::address, "motion", [] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
    });
    noted(em::em40_action_finish_a::address, "finish");
    logged(gt::actor_load_kind_params::address, "kind row");
    logged(gt::actor_set_1604_from_kind::address, "1604");
    logged(gt::actor_set_byte_975::address, "975");
    // The vector sits in the handler's own stack frame and a2 points into it, so it has to be read
    // here, during the call.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      const u32 v = guest_regs.r[R_A2];
      EXPECT_EQ(psp_load_float(v), 0.0f);
      EXPECT_EQ(psp_load_float(v + 4), 10.0f);
      EXPECT_EQ(psp_load_float(v + 8), 140.0f);
      log.push_back({"spawn", 0});
    });
    // The joint is checked here while the sound number goes into the log, where the tests compare
    // it.
    fake_fn(em::em40_joint_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 35u);
      log.push_back({"sound", guest_regs.r[R_A1]});
    });
    // With all bits set, clearing bit 1 shows as 0xFFFFFFFD, and a handler that leaves the word
    // alone keeps 0xFFFFFFFF.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 is what layer_ended tests, so 0x8001 reads as running and 0x8000 as ended; bit 15 stays
  // set in both and must not affect the result. The 64 is the byte distance between two layers'
  // flags.
  void layer(u32 n, bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * n, running ? 0x8001 : 0x8000); }
  // The step is forced before each run, so a test can repeat a step or jump to one the handler has
  // not reached by itself.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  void timer(u32 v) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, v); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
};

TEST_F(Group0ActionsTest, MotionThenActionTwentyFive) {
  for (u32 address : std::initializer_list<u32>{em::em40_action_23::address, em::em40_action_24::address, em::em40_action_28::address}) {
    SCOPED_TRACE(address);
    set_byte(GAME_ACTOR_GROUND, 2);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"motion", 37}, {"kind row", 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    // These three do not go through begin_action, so bit 1 of the flag word survives step 0.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFFu);
    layer(0, true);
    // Zeroed so that the 2 found after the next call must come from step 1 writing it again.
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    layer(0, false);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{change(0, 25, 4)}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(address, 2), std::vector<Call>{});
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{change(0, 25, 4)}));
    // Step 3 matches no branch, so even with +1755 set nothing is requested.
    EXPECT_EQ(at(address, 3), std::vector<Call>{});
    set_byte(GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(Group0ActionsTest, OneMotionThenFinish) {
  struct Case {
    u32 address, motion, layer;
    bool clears;
  };
  const Case CASES[] = {{em::em40_action_25::address, 62, 0, false},
                        {em::em40_action_08::address, 62, 0, false},
                        {em::em40_action_33::address, 100, 1, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion * 10 + c.layer);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    set_byte(GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(at(c.address, 0), (std::vector<Call>{{"motion", c.motion}}));
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), c.clears ? 0xFFFFFFFDu : 0xFFFFFFFFu);
    layer(c.layer, true);
    // The other layer gets the opposite state, so a handler that polls the wrong one would finish
    // too early here and fail to finish below.
    layer(1 - c.layer, false);
    EXPECT_EQ(at(c.address, 1), std::vector<Call>{});
    layer(c.layer, false);
    layer(1 - c.layer, true);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(c.address, 2), std::vector<Call>{});
  }
}

TEST_F(Group0ActionsTest, ActionFortyWaitsThenPlaysFiftyNine) {
  set_byte(GAME_ACTOR_GROUND, 2);
  set_byte(GAME_ACTOR_REACTION_CLASS, 9);
  EXPECT_EQ(at(em::em40_action_40::address, 0), (std::vector<Call>{{"1604", 0}, {"kind row", 0}}));
  EXPECT_EQ(byte(GAME_ACTOR_REACTION_CLASS), 0u);
  // Unlike the other actions here, step 0 keeps the movement mode and starts no motion; step 1
  // waits for whatever layer 0 was already playing.
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_action_40::address, 1), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(em::em40_action_40::address, 1), (std::vector<Call>{{"motion", 59}}));
  EXPECT_EQ(step(), 2u);
  layer(0, true);
  EXPECT_EQ(at(em::em40_action_40::address, 2), std::vector<Call>{});
  layer(0, false);
  EXPECT_EQ(at(em::em40_action_40::address, 2), (std::vector<Call>{{"finish", 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_action_40::address, 3), std::vector<Call>{});
}

TEST_F(Group0ActionsTest, ActionTwentySevenCountsAfterMotionThirtyEight) {
  set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(at(em::em40_action_27::address, 0), (std::vector<Call>{{"975", 2}, {"motion", 38}, {"kind row", 1}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
  // Two counted calls are needed: 2 to 1 goes on, 1 to 0 hands over. The 975 call comes before the
  // step is examined, so it appears in every list.
  timer(2);
  layer(0, true);
  EXPECT_EQ(at(em::em40_action_27::address, 1), (std::vector<Call>{{"975", 2}}));
  EXPECT_EQ(timer(), 2u);  // not counted while motion 38 runs
  layer(0, false);
  EXPECT_EQ(at(em::em40_action_27::address, 1), (std::vector<Call>{{"975", 2}, {"motion", 34}}));
  EXPECT_EQ(at(em::em40_action_27::address, 2), (std::vector<Call>{{"975", 2}}));
  EXPECT_EQ(timer(), 1u);
  EXPECT_EQ(at(em::em40_action_27::address, 2), (std::vector<Call>{{"975", 2}, change(0, 28, 4)}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(at(em::em40_action_27::address, 3), (std::vector<Call>{{"975", 2}}));
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_action_27::address, 3), (std::vector<Call>{{"975", 2}, change(0, 28, 4)}));
  // Step 3 repeats the request without counting, so the timer rests at 0.
  EXPECT_EQ(timer(), 0u);
}

TEST_F(Group0ActionsTest, SpawningActionsCountAndSound) {
  struct Case {
    u32 address, next;
  };
  for (const Case& c : {Case{em::em40_action_29::address, 18}, Case{em::em40_action_31::address, 19}}) {
    SCOPED_TRACE(c.next);
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
    timer(270);  // a multiple of 135: the begin call sounds
    EXPECT_EQ(at(c.address, 0),
              (std::vector<Call>{{"975", 2}, {"motion", 97}, {"kind row", 1}, {"spawn", 0}, {"sound", 87}}));
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 2}, {"spawn", 0}}));
    EXPECT_EQ(timer(), 269u);
    // The count comes before the sound test: 136 drops to 135, a multiple, and sounds in the same
    // call.
    timer(136);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 2}, {"spawn", 0}, {"sound", 87}}));
    timer(1);
    // The change is logged ahead of the spawn and sound because those follow the step branches.
    // The timer has just reached 0, and 0 % 135 is 0, so this call sounds as well.
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 2}, change(4, c.next, 3), {"spawn", 0}, {"sound", 87}}));
    EXPECT_EQ(step(), 2u);
    // The change refused: step 2 repeats it while +1755 is set and sounds on every call at 0.
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{{"975", 2}, {"spawn", 0}, {"sound", 87}}));
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{{"975", 2}, change(4, c.next, 3), {"spawn", 0}, {"sound", 87}}));
    set_byte(GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(Group0ActionsTest, SoundOnSignedMultiplesOnly) {
  struct Case {
    u32 timer;
    bool sound;
  };
  // As an unsigned word 0xFFFFFF79 leaves remainder 1 and would be silent; read as -135 it leaves
  // 0 and sounds.
  const Case CASES[] = {{0xFFFFFF79, true} /* -135 */, {0xFFFFFF7A, false} /* -134 */, {136, false}, {405, true},
                        {0x80000000, false} /* -2^31: remainder -68 */, {134, false}};
  for (const Case& c : CASES) {
    timer(c.timer);
    // Step 3 matches no branch, so the timer is tested exactly as stored, without being counted
    // down first.
    const std::vector<Call> calls = at(em::em40_action_29::address, 3);
    // The spawn request is logged on every call, so the list is never empty and a silent call ends
    // in "spawn".
    EXPECT_EQ(calls.back().what == "sound", c.sound) << c.timer;
  }
}

}  // namespace
