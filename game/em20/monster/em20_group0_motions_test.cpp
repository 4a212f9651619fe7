// The em20 group-0 motion actions: what each step starts, which layer ends it, the base-layer
// upkeep and sound cues, the aimed motion, the chains, the heal and settle actions, and the idle
// restart of a stopped layer.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the em20 group-0 action handlers one step at a time in guest memory and checks what they
// call and what they leave in the actor. The fixture replaces the game routines the handlers reach
// with fakes that append each call to a shared log, in order. A test sets layer flags and actor
// fields, calls run() with a handler and a step, then compares the returned log with an expected
// list and reads the actor back. The fakes only imitate the side effects a handler depends on
// within one call, so the tests set the other conditions by hand, such as a motion ending.
constexpr u32 ACTOR = 0x08C00000;
// These addresses serve twice: as the places where the fakes are installed and as the fn value
// that identifies a call in the log.
constexpr u32 MOTION = gt::actor_set_motion::address, LAYER = gt::actor_set_layer_motion::address,
              FINISH = em::em20_finish_action::address, CUE = em::em20_fire_frame_event_at_joint::address,
              YAW = gt::yaw_between_points::address, REACHED = eb::animation_frame_reached_test::address,
              B975 = gt::actor_set_byte_975::address, ROW = gt::actor_set_1604_from_kind::address,
              PARAMS = gt::actor_load_kind_params::address, ADD_HP = gt::actor_add_hp_clamped::address;

// One logged call. Arguments a fake does not record stay zero, so an expected Call must leave them
// out too; equality compares all five fields.
struct Call {
  u32 fn, a1 = 0, a2 = 0, a3 = 0, t0 = 0;
  bool operator==(const Call&) const = default;
};
Call motion(u32 m) { return {MOTION, m}; }
// Builds the expected layer start. The 10 and the 0 are compared as well, so a handler that passes
// other values in a2 or a3 fails the test.
Call layer(u32 m, u32 l) { return {LAYER, m, 10, 0, l}; }
Call cue(u32 frame, u32 sound) { return {CUE, frame, sound, 35, 1}; }
Call finish() { return {FINISH}; }

class Em20Group0MotionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    // Installs a fake that records up to args arguments after a0. The a0 check applies to every
    // fake: the frame test must receive the actor address plus 128, the others the actor itself.
    auto log_call = [this](u32 fn, int args) {
      fake_fn(fn, [this, fn, args] {
        EXPECT_EQ(reg(R_A0), fn == REACHED ? ACTOR + 128 : ACTOR);
        Call c{fn};
        if (args > 0) c.a1 = reg(R_A1);
        if (args > 1) c.a2 = reg(R_A2);
        if (args > 2) c.a3 = reg(R_A3);
        if (args > 3) c.t0 = reg(R_T0);
        log.push_back(c);
        // Captures the step byte at the moment of the finish call, because after the handler
        // returns a test could no longer tell whether the step was stored before or after it.
        if (fn == FINISH) step_at_finish = psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES);
        // Without this write, a layer started on entry would still look stopped to the upkeep
        // later in the same call, and the log would hold its start twice.
        if (fn == LAYER) psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * reg(R_T0), 1);  // the layer plays
        if (fn == YAW) reg(R_V0) = yaw_result;
        if (fn == REACHED) {
          EXPECT_EQ(guest_regs.f[12], 60.0f);
          reg(R_V0) = reached;
        }
      });
    };
    // The second argument is how many registers after a0 go into the log. YAW records none, so its
    // two points are not compared; MOTION records three, so a2 and a3 must be zero to match
    // motion().
    log_call(MOTION, 3);
    log_call(LAYER, 4);
    log_call(FINISH, 0);
    log_call(CUE, 4);
    log_call(YAW, 0);
    log_call(REACHED, 1);
    log_call(B975, 1);
    log_call(ROW, 1);
    log_call(PARAMS, 1);
    log_call(ADD_HP, 1);
  }

  // Forces the step byte before the call, so any step can be tested without playing the earlier
  // ones. Other actor fields and the layer flags carry over from the previous run, which is why
  // tests set them again between calls.
  std::vector<Call> run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(handler);
    return log;
  }
  // Writes the whole flag halfword of layers 0 to 2, which lie 64 bytes apart, as 1 for playing or
  // 0 for ended.
  void layers_running(bool l0, bool l1, bool l2) {
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, l0);
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, l1);
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 128, l2);
  }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  u32 flags() const { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }

  std::vector<Call> log;
  u32 step_at_finish = 0xFF, yaw_result = 0, reached = 0;
};

// Expected behaviour of an action that plays one motion and finishes. clears: entry clears bit 1
// of the collision flags. base: entry itself starts layers 0 and 2. watch: the layer whose end
// finishes the action. kept: stopped layers 0 and 2 are restarted on each call. cues: the cue
// calls expected in every step, since the handler passes its frames each time and leaves the frame
// check to the cue routine.
struct Single {
  const char* name;
  u32 handler, motion;
  bool clears, base;
  u32 watch;
  bool kept;
  std::vector<Call> cues;
};

const std::vector<Single>& singles() {
  static const std::vector<Single> s = {
      {"24", em::em20_action_motion_24::address, 24, true, true, 1, true, {cue(32, 47)}},
      {"25 cued", em::em20_action_motion_25_cued::address, 25, true, true, 1, true, {cue(32, 32), cue(160, 23)}},
      {"25", em::em20_action_motion_25::address, 25, false, false, 1, true, {}},
      {"28", em::em20_action_motion_28::address, 28, true, false, 1, true, {cue(56, 33), cue(104, 31)}},
      {"29", em::em20_action_motion_29::address, 29, true, false, 0, false, {}},
      {"20", em::em20_action_motion_20::address, 20, true, false, 1, true, {cue(2, 32), cue(74, 31)}},
      {"51", em::em20_action_motion_51::address, 51, true, false, 0, false, {}},
      {"80", em::em20_action_motion_80::address, 80, true, false, 0, false, {}},
      {"62 b", em::em20_action_motion_62_b::address, 62, false, false, 0, false, {}},
      {"62", em::em20_action_motion_62::address, 62, false, false, 0, false, {}},
      {"100", em::em20_action_motion_100::address, 100, true, false, 1, false, {}},
      {"102", em::em20_action_motion_102::address, 102, true, false, 0, false, {}},
  };
  return s;
}

// All three layers start out stopped, so that upkeep shows in the log. The ground byte must go
// from 2 to 0, and the flags from 0xFF to 0xFD only in the rows marked clears.
TEST_F(Em20Group0MotionsTest, SingleMotionsEnterStartTheirMotion) {
  for (const Single& s : singles()) {
    SCOPED_TRACE(s.name);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    layers_running(false, false, false);
    std::vector<Call> want = {motion(s.motion)};
    // Both branches expect the same two starts. In a base row the entry makes them and the fake
    // marks the layers as playing, so the upkeep that follows adds nothing.
    if (s.base) {
      want.push_back(layer(1001, 0));
      want.push_back(layer(1401, 2));
    } else if (s.kept) {
      want.push_back(layer(1001, 0));  // the upkeep restarts the stopped base layers
      want.push_back(layer(1401, 2));
    }
    for (const Call& c : s.cues) want.push_back(c);
    EXPECT_EQ(run(s.handler, 0), want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(flags(), s.clears ? 0xFDu : 0xFFu);
  }
}

TEST_F(Em20Group0MotionsTest, SingleMotionsEndWithTheirWatchedLayer) {
  for (const Single& s : singles()) {
    SCOPED_TRACE(s.name);
    // the other layer ended, the watched one still running: no finish
    layers_running(s.watch == 0, s.watch == 1, true);
    run(s.handler, 1);
    EXPECT_EQ(step(), 1u);
    for (const Call& c : log) EXPECT_NE(c.fn, FINISH);
    layers_running(s.watch != 0, s.watch != 1, true);
    std::vector<Call> got = run(s.handler, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(step_at_finish, 2u) << "the step is stored before the finish";
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), finish());
    // the upkeep and cues follow the finish in the same call
    std::vector<Call> want = {finish()};  // layers 0 and 2 still run: no restart
    for (const Call& c : s.cues) want.push_back(c);
    EXPECT_EQ(got, want);
    // a later step does nothing but the upkeep
    layers_running(true, true, true);
    got = run(s.handler, 2);
    EXPECT_EQ(got, s.cues);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em20Group0MotionsTest, Motion80Or81ByTheRandomHalfword) {
  // The low bit of the halfword chooses: odd values such as 1 and 0xFFFF give motion 80, even
  // values including 0 give 81.
  for (auto [seed, m] : {std::pair{1u, 80u}, std::pair{2u, 81u}, std::pair{0xFFFFu, 80u}, std::pair{0u, 81u}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    EXPECT_EQ(run(em::em20_action_motion_80_or_81::address, 0), (std::vector<Call>{motion(m)}));
  }
  layers_running(false, true, true);
  EXPECT_EQ(run(em::em20_action_motion_80_or_81::address, 1), (std::vector<Call>{finish()}));
}

// Two conditions must hold together: with the switch off an ended layer 0 is ignored and the step
// stays 1, and with the switch on a playing layer 0 still blocks the finish.
TEST_F(Em20Group0MotionsTest, Motion1EndsOnlyWithTheActorCoreSwitch) {
  EXPECT_EQ(run(em::em20_action_motion_1::address, 0), (std::vector<Call>{motion(1)}));
  layers_running(false, false, false);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_TRUE(run(em::em20_action_motion_1::address, 1).empty());
  EXPECT_EQ(step(), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  layers_running(true, false, false);
  EXPECT_TRUE(run(em::em20_action_motion_1::address, 1).empty());
  layers_running(false, true, true);
  EXPECT_EQ(run(em::em20_action_motion_1::address, 1), (std::vector<Call>{finish()}));
  EXPECT_EQ(step_at_finish, 2u);
}

TEST_F(Em20Group0MotionsTest, Motion106ClearsTheFlagAgainAtItsEnd) {
  EXPECT_EQ(run(em::em20_action_motion_106::address, 0), (std::vector<Call>{motion(106)}));
  // Bit 1 is set again after entry to show that the end clears it once more: 0x7 stays while layer
  // 0 plays and becomes 0x5 at the finish.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  layers_running(true, false, false);
  EXPECT_TRUE(run(em::em20_action_motion_106::address, 1).empty());
  EXPECT_EQ(flags(), 0x7u);
  layers_running(false, true, true);
  EXPECT_EQ(run(em::em20_action_motion_106::address, 1), (std::vector<Call>{finish()}));
  EXPECT_EQ(flags(), 0x5u);
  EXPECT_EQ(step_at_finish, 2u);
}

// Layer 0 is never restarted here, as its end is what finishes the action. The finish comes before
// the layer restart in the same call, and the restarts go on in step 2.
TEST_F(Em20Group0MotionsTest, Motion1IdleLayersRestartsLayers1And2OnEveryCall) {
  layers_running(false, false, false);
  EXPECT_EQ(run(em::em20_action_motion_1_idle_layers::address, 0),
            (std::vector<Call>{motion(1), layer(1201, 1), layer(1401, 2)}));
  layers_running(false, false, true);
  EXPECT_EQ(run(em::em20_action_motion_1_idle_layers::address, 1), (std::vector<Call>{finish(), layer(1201, 1)}));
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);  // not tested here
  layers_running(true, true, false);
  EXPECT_EQ(run(em::em20_action_motion_1_idle_layers::address, 2), (std::vector<Call>{layer(1401, 2)}));
}

TEST_F(Em20Group0MotionsTest, WaitCounterIdleLayersAndCountdown) {
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 5);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2, 1101);  // layer 1 compared with 1101
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1401);  // layer 2 compared with 1201
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  EXPECT_EQ(run(em::em20_action_wait_counter::address, 0), (std::vector<Call>{layer(1001, 0), layer(1401, 2)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u) << "the movement mode is left alone";
  EXPECT_EQ(flags(), 1u);
  EXPECT_EQ(step(), 1u);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2, 1201);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1201);
  EXPECT_EQ(run(em::em20_action_wait_counter::address, 0), (std::vector<Call>{layer(1201, 1)}));
  struct Case {
    u32 counter, after;
    bool over;
  };
  // The counter is lowered first and the result is then tested as a signed number: 1 gives 0 and 0
  // gives -1, both over, while 0x80000000 wraps to the positive 0x7FFFFFFF and is not. The end
  // flag is the only signal; the step stays 1.
  for (const Case& c : {Case{2, 1, false}, Case{1, 0, true}, Case{0, 0xFFFFFFFF, true}, Case{0x80000000, 0x7FFFFFFF, false}}) {
    SCOPED_TRACE(c.counter);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.counter);
    EXPECT_TRUE(run(em::em20_action_wait_counter::address, 1).empty());
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.after);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.over ? 1u : 0u);
    EXPECT_EQ(step(), 1u);
  }
  // In step 2 the counter is no longer lowered, so a value of 1 must survive the call.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_TRUE(run(em::em20_action_wait_counter::address, 2).empty());
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
}

TEST_F(Em20Group0MotionsTest, FacePointSnapsWithinTheWindowAndMovesOnAtFrame60) {
  // The high half is filled to show that only the low 16 bits, 0x0100, are kept as the turn
  // target.
  yaw_result = 0x12340100;
  EXPECT_EQ(run(em::em20_action_face_point_m101::address, 0), (std::vector<Call>{motion(101), Call{YAW}}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x0100u);
  struct Case {
    u32 yaw;
    bool snaps;
  };
  // The target minus the yaw, taken in 16 bits, must lie from -0x200 up to but not including
  // 0x200. Yaw 0xFF80 is 0x180 away across the wrap and snaps; 0xFF00 is exactly 0x200 away and
  // does not; 0x0300 is -0x200 and does. 0xABCD0200 shows that the upper half is ignored in the
  // test and overwritten by the snap.
  for (const Case& c : {Case{0xFF80, true}, Case{0xFE00, false}, Case{0xFF00, false}, Case{0x0300, true},
                        Case{0x0301, false}, Case{0xABCD0200, true}}) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    reached = 0;
    run(em::em20_action_face_point_m101::address, 1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.snaps ? 0x100u : c.yaw);
    EXPECT_EQ(step(), 1u);
  }
  // Reaching the frame only moves the action to step 2. The finish then waits for layer 1: with
  // layer 0 stopped and layer 1 playing nothing happens.
  reached = 1;
  EXPECT_EQ(run(em::em20_action_face_point_m101::address, 1), (std::vector<Call>{Call{REACHED, 0}}));
  EXPECT_EQ(step(), 2u);
  layers_running(false, true, false);
  EXPECT_TRUE(run(em::em20_action_face_point_m101::address, 2).empty());
  layers_running(true, false, true);
  EXPECT_EQ(run(em::em20_action_face_point_m101::address, 2), (std::vector<Call>{finish()}));
  EXPECT_EQ(step_at_finish, 3u);
  EXPECT_TRUE(run(em::em20_action_face_point_m101::address, 3).empty());
}

// Each chain alternates two waits: a motion is held until layer 0 ends, then motion 1 is started
// and held until the animation gate reads 0. The second motion follows the first gate and the
// finish follows the second, giving steps 0 to 5.
TEST_F(Em20Group0MotionsTest, ChainsWaitForEndsAndBlends) {
  for (auto [handler, first, second] : {std::tuple<u32, u32, u32>{em::em20_action_motion_80_81::address, 80u, 81u},
                                        std::tuple<u32, u32, u32>{em::em20_action_motion_81_80::address, 81u, 80u}}) {
    SCOPED_TRACE(first);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(run(handler, 0), (std::vector<Call>{motion(first)}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    layers_running(true, false, false);
    EXPECT_TRUE(run(handler, 1).empty());
    layers_running(false, false, false);
    EXPECT_EQ(run(handler, 1), (std::vector<Call>{motion(1)}));
    EXPECT_EQ(step(), 2u);
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 3);
    EXPECT_TRUE(run(handler, 2).empty());
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
    layers_running(true, true, true);  // the blend, not the end, is waited for
    EXPECT_EQ(run(handler, 2), (std::vector<Call>{motion(second)}));
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(run(handler, 3).empty());
    layers_running(false, true, true);
    EXPECT_EQ(run(handler, 3), (std::vector<Call>{motion(1)}));
    EXPECT_EQ(step(), 4u);
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_TRUE(run(handler, 4).empty());
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
    EXPECT_EQ(run(handler, 4), (std::vector<Call>{finish()}));
    EXPECT_EQ(step_at_finish, 5u);
    EXPECT_TRUE(run(handler, 5).empty());
  }
}

// Entry resets the reaction class and loads row 0 but starts no motion, and it leaves the ground
// byte and flags alone. Motion 59 starts only once layer 0 has stopped, and the action finishes
// when layer 0 stops again.
TEST_F(Em20Group0MotionsTest, Settle59LetsTheRunningMotionEndFirst) {
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(run(em::em20_action_settle_59::address, 0), (std::vector<Call>{Call{ROW, 0}, Call{PARAMS, 0}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(flags(), 0xFFu);
  layers_running(true, false, false);
  EXPECT_TRUE(run(em::em20_action_settle_59::address, 1).empty());
  layers_running(false, false, false);
  EXPECT_EQ(run(em::em20_action_settle_59::address, 1), (std::vector<Call>{motion(59)}));
  layers_running(true, false, false);
  EXPECT_TRUE(run(em::em20_action_settle_59::address, 2).empty());
  layers_running(false, true, true);
  EXPECT_EQ(run(em::em20_action_settle_59::address, 2), (std::vector<Call>{finish()}));
  EXPECT_EQ(step_at_finish, 3u);
}

TEST_F(Em20Group0MotionsTest, Heal79_59FillsTheGaugeAndHealsFivePercent) {
  const u32 h = em::em20_action_heal_79_59::address;
  EXPECT_EQ(run(h, 0), (std::vector<Call>{Call{B975, 3}, motion(79), Call{ROW, 1}, Call{PARAMS, 1}}));
  struct Case {
    u32 max, heal;
  };
  // The heal is the maximum times 0.05 with the fraction dropped: 999 gives 49.95 and heals 49, 19
  // gives 0.95 and heals 0. The maximum is read as a signed halfword, so 0xFFFF counts as -1 and
  // heals 0. The heal call is made even when the amount is 0.
  for (const Case& c : {Case{3000, 150}, Case{999, 49}, Case{1000, 50}, Case{19, 0}, Case{39, 1}, Case{0xFFFF, 0}}) {
    SCOPED_TRACE(c.max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    // Starting at 5 with a limit of 4321 shows that the counter is set straight to its limit
    // rather than raised by a step.
    psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_A, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_A_LIMIT, 4321);
    layers_running(false, true, true);
    EXPECT_EQ(run(h, 1), (std::vector<Call>{Call{B975, 3}, motion(59), Call{ADD_HP, c.heal}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COUNTER_A), 4321u);
    EXPECT_EQ(step(), 2u);
  }
  // While motion 79 still plays, the call that sets byte 975 to 3 is the only one; it leads every
  // step, including step 3 after the finish.
  layers_running(true, false, false);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{Call{B975, 3}}));
  layers_running(false, false, false);
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 3);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{Call{B975, 3}, Call{ROW, 0}, Call{PARAMS, 0}, finish()}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(step_at_finish, 3u);
  EXPECT_EQ(run(h, 3), (std::vector<Call>{Call{B975, 3}}));
}

TEST_F(Em20Group0MotionsTest, RestartLayerIdleMotionOnlyForStoppedLayers0To2) {
  const u32 r = em::em20_restart_layer_idle_motion::address;
  const u32 ids[3] = {1001, 1201, 1401};
  for (u32 l = 0; l < 3; ++l) {
    SCOPED_TRACE(l);
    layers_running(true, true, true);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = l;
    call(r);
    EXPECT_TRUE(log.empty());
    // Every bit except bit 0 is set, so a handler that tested the whole halfword for zero would
    // take the layer as playing and fail to restart it.
    psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * l, 0xFFFE);  // bit 0 only counts
    // The argument registers are loaded again because the guest call before may have changed them.
    reg(R_A0) = ACTOR;
    reg(R_A1) = l;
    call(r);
    EXPECT_EQ(log, (std::vector<Call>{layer(ids[l], l)}));
  }
  // A stopped layer 3 must produce no call, since there is an idle motion only for layers 0 to 2.
  log.clear();
  psp_store_u16(ACTOR + 380, 0);  // layer 3's flags, stopped
  reg(R_A0) = ACTOR;
  reg(R_A1) = 3;
  call(r);
  EXPECT_TRUE(log.empty());
}

}  // namespace
