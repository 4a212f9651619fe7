// The first em17 action handlers: idle timer, motion 29 then 1, the controlled single motions,
// the random wait and the layer-1 motions with their frame sounds.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;

// Guest address that stands in for the actor record. The tests write the handler's inputs at
// offsets from it, and push checks that a0 still holds it in each faked call.
constexpr u32 MONSTER = 0x08C00000;
constexpr u32 END = em::em17_end_action::address, IDLE = em::em17_layer_idle_refresh::address;
constexpr u32 MOTION = gt::actor_set_motion::address, LAYER = gt::actor_set_layer_motion::address,
              SOUND = gt::actor_layer_frame_sound::address;

// One faked call with its argument registers. Registers that a callee's fake does not record are
// logged as 0, so the defaulted comparison can match whole logs, order included.
struct Call {
  u32 fn, a1, a2, a3, t0;
  bool operator==(const Call&) const = default;
};
using Log = std::vector<Call>;

// Runs one handler step at a time against fakes of the five functions it may call. A test seeds
// the actor's fields, calls run, then compares the log and the fields the handler wrote back.
class Em17FirstActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em17::kit_register_module);
    fake_fn(END, [this] { push(END, 0, 0, 0, 0); });
    fake_fn(IDLE, [this] { push(IDLE, reg(R_A1), 0, 0, 0); });
    fake_fn(MOTION, [this] {
      push(MOTION, reg(R_A1), reg(R_A2), reg(R_A3), 0);
      // The flag word is sampled inside the fake because a check after the handler returns could
      // not tell whether the bit was cleared before or after the motion was set.
      flags_at_motion = psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS);
    });
    fake_fn(LAYER, [this] { push(LAYER, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)); });
    fake_fn(SOUND, [this] { push(SOUND, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)); });
  }
  void push(u32 fn, u32 a1, u32 a2, u32 a3, u32 t0) {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back({fn, a1, a2, a3, t0});
  }
  // Writes the step byte before the call, so a test can enter any step directly. The log covers
  // this one call, while timer, flags, stance and layer state carry over from earlier runs.
  void run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    call(handler);
  }
  // Bit 0 of a layer's flag halfword means its motion is still running. The layer records are 64
  // bytes apart, hence the second offset; layer 2 is not touched.
  void layers(bool l0_running, bool l1_running) {
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, l0_running ? 1 : 0);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, l1_running ? 1 : 0);
  }
  void control(u32 c) { psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c); }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Signed, because the countdowns tested here go below zero and are compared with -1 and -2.
  s32 timer() const { return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER)); }
  Log log;
  u32 flags_at_motion = 0;
};

// Step 0 leaves a layer alone when its motion code is already 1001, 1101 or 1201 for layers 0, 1
// and 2. Otherwise it starts 1001, 201 or 1401. The started code need not be the accepted one:
// layer 2 holding 1401 gets 1401 again.
TEST_F(Em17FirstActionsTest, IdleTimerLayersByTheirCodes) {
  const struct {
    u32 c0, c1, c2;
    Log want;
  } cases[] = {
      {0, 0, 0, {{LAYER, 1001, 10, 0, 0}, {LAYER, 201, 10, 0, 1}, {LAYER, 1401, 10, 0, 2}}},
      {1001, 1101, 1201, {}},
      {1001, 1201, 1401, {{LAYER, 201, 10, 0, 1}, {LAYER, 1401, 10, 0, 2}}},
      {1000, 1101, 1202, {{LAYER, 1001, 10, 0, 0}, {LAYER, 1401, 10, 0, 2}}},
      {1001, 1100, 1201, {{LAYER, 201, 10, 0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c0 << " " << c.c1 << " " << c.c2);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.c0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, c.c1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, c.c2);
    // All eight low bits are set so that the result 0xFD shows bit 1 cleared and its neighbours
    // kept.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(em::em17_action_idle_timer::address, 0);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);  // the stance stays
  }
}

TEST_F(Em17FirstActionsTest, IdleTimerRequestsDispatchOnceRunOut) {
  control(0);  // counts without local control
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  // i is the timer value expected after each run. From 5 the first four runs give 4 to 1 with no
  // request; the fifth reaches 0 and sets the end flag, and the count goes on to -1 and -2 with
  // the step still 1.
  for (int i = 4; i >= -2; --i) {
    run(em::em17_action_idle_timer::address, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timer(), i);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), i <= 0 ? 1u : 0u) << i;
    EXPECT_EQ(step(), 1u);
  }
  // With the flag cleared again, step 2 must neither count nor raise it, so the timer stays at the
  // -2 left by the loop.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em17_action_idle_timer::address, 2);
  EXPECT_EQ(timer(), -2);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

TEST_F(Em17FirstActionsTest, Motion29ThenMotion1ThenEndUnderControl) {
  const u32 h = em::em17_action_motion29_then_1::address;
  // Only bit 1 is set, so the word must read 0 by the time motion 29 is requested.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 0);
  EXPECT_EQ(log, (Log{{MOTION, 29, 0, 0, 0}}));
  EXPECT_EQ(flags_at_motion, 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 1u);
  control(0);
  layers(true, false);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  layers(false, false);
  run(h, 1);  // motion 1 starts without local control
  EXPECT_EQ(log, (Log{{MOTION, 1, 0, 0, 0}}));
  EXPECT_EQ(step(), 2u);
  // Layer 0 has ended but control is still 0, so step 2 waits. The end action needs both
  // conditions, unlike the change to motion 1 in step 1.
  run(h, 2);
  EXPECT_TRUE(log.empty());
  control(1);
  layers(true, false);
  run(h, 2);
  EXPECT_TRUE(log.empty());
  layers(false, false);
  run(h, 2);
  EXPECT_EQ(log, (Log{{END, 0, 0, 0, 0}}));
  EXPECT_EQ(step(), 3u);
  // Step 3 is past the last one: nothing is called, so the end action is not requested twice.
  run(h, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em17FirstActionsTest, ControlledSingleMotions) {
  for (const auto& [h, m] : {std::pair{u32{em::em17_action_motion101::address}, 101u},
                             {u32{em::em17_action_motion103::address}, 103u}}) {
    SCOPED_TRACE(m);
    // Bits 0 and 1 go in and 1 is expected at the motion call: bit 1 is dropped and bit 0
    // survives.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(h, 0);
    EXPECT_EQ(log, (Log{{MOTION, m, 0, 0, 0}}));
    EXPECT_EQ(flags_at_motion, 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 1u);
    // The four combinations of local control and a running layer 0. Only control with the layer
    // ended calls the end action and moves to step 2; the other three stay at step 1 with an empty
    // log.
    const struct {
      u32 c;
      bool running, ends;
    } cases[] = {{0, false, false}, {1, true, false}, {0, true, false}, {1, false, true}};
    for (const auto& c : cases) {
      control(c.c);
      layers(c.running, false);
      run(h, 1);
      EXPECT_EQ(log, (c.ends ? Log{{END, 0, 0, 0, 0}} : Log{}));
      EXPECT_EQ(step(), c.ends ? 2u : 1u);
    }
    run(h, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em17FirstActionsTest, RandomWaitCountsUnderControlOnly) {
  const u32 h = em::em17_action_random_wait_motion102::address;
  // The wait is the seed's low two bits times 300: 0xFFFF gives 3 * 300 = 900, and 4 has both bits
  // clear and gives 0.
  for (const auto& [seed, wait] : {std::pair{0u, 0}, {1u, 300}, {2u, 600}, {0xFFFFu, 900}, {0x0004u, 0}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, seed);
    run(h, 0);
    EXPECT_EQ(log, (Log{{MOTION, 102, 0, 0, 0}}));
    EXPECT_EQ(timer(), wait);
  }
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 0);
  run(h, 0);
  control(0);
  run(h, 1);  // no count without local control
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(step(), 1u);
  control(1);
  run(h, 1);  // 0 -> -1 ends
  EXPECT_EQ(log, (Log{{END, 0, 0, 0, 0}}));
  EXPECT_EQ(timer(), -1);
  EXPECT_EQ(step(), 2u);
  // The step counts first and ends once the result is 0 or less: 2 becomes 1 and waits, then 1
  // becomes 0 and ends. A starting value of 0 ended above at -1.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 1);
  run(h, 1);
  EXPECT_EQ(log, (Log{{END, 0, 0, 0, 0}}));
  run(h, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(timer(), 0);
}

TEST_F(Em17FirstActionsTest, Layer1MotionsWithIdleLayersAndFrameSounds) {
  // The calls repeated on each run: the idle refresh for layers 0 and 2, leaving out layer 1 where
  // the motion plays, then the sound cues. In a sound entry the first two numbers are the frame
  // and the sound.
  const Log tail24{{IDLE, 0, 0, 0, 0}, {IDLE, 2, 0, 0, 0}, {SOUND, 32, 87, 35, 1}};
  const Log tail25{{IDLE, 0, 0, 0, 0}, {IDLE, 2, 0, 0, 0}, {SOUND, 32, 32, 35, 1}, {SOUND, 160, 23, 35, 1}};
  const auto tail = [](std::vector<std::pair<u32, u32>> sounds) {
    Log l{{IDLE, 0, 0, 0, 0}, {IDLE, 2, 0, 0, 0}};
    for (const auto& [f, s] : sounds) l.push_back({SOUND, f, s, 35, 1});
    return l;
  };
  // entry_extra holds layer motions started in step 0 alone, which only motion 24 has; tail is
  // expected in every step.
  const struct {
    u32 h, motion;
    Log entry_extra, tail;
  } cases[] = {{em::em17_action_layer1_motion24::address, 24, {{LAYER, 1001, 10, 0, 0}, {LAYER, 1401, 10, 0, 2}}, tail24},
               {em::em17_action_layer1_motion25::address, 25, {}, tail25},
               {em::em17_action_layer1_motion26::address, 26, {}, tail({{4, 85}})},
               {em::em17_action_layer1_motion28::address, 28, {}, tail({{50, 35}, {104, 31}})},
               {em::em17_action_layer1_motion20::address, 20, {}, tail({{2, 32}, {74, 31}})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(c.h, 0);
    // On entry the order is the main motion, then the extra layer motions, then the tail.
    Log want{{MOTION, c.motion, 0, 0, 0}};
    want.insert(want.end(), c.entry_extra.begin(), c.entry_extra.end());
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(flags_at_motion, 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 1u);
    layers(false, true);  // layer 0 has ended: only layer 1 counts
    run(c.h, 1);
    EXPECT_EQ(log, c.tail);
    EXPECT_EQ(step(), 1u);
    // The reverse of the previous case: layer 0 runs and layer 1 has stopped, which ends the
    // action. The end call comes before the tail, and the tail still runs in that same call.
    layers(true, false);
    run(c.h, 1);
    want = {{END, 0, 0, 0, 0}};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 2u);
    // Even after the end request, step 2 goes on refreshing the idle layers and testing the
    // sounds.
    run(c.h, 2);
    EXPECT_EQ(log, c.tail);
  }
}

TEST_F(Em17FirstActionsTest, MotionChainsWaitForEndAndBlend) {
  // Cues of the chain that starts with 80. They are expected after the step's own calls in every
  // step, also while 81 or 1 plays; the 81 to 80 chain has none.
  const Log sounds80{{SOUND, 32, 87, 35, 1}, {SOUND, 282, 32, 35, 1}};
  const struct {
    u32 h, a, b;
    Log sounds;
  } cases[] = {{em::em17_action_motion_chain_80_81::address, 80, 81, sounds80},
               {em::em17_action_motion_chain_81_80::address, 81, 80, {}}};
  // Takes the first log by value, so the expected rows in the table are not changed by appending
  // the sounds.
  const auto with = [](Log l, const Log& tail) {
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(c.h, 0);
    EXPECT_EQ(log, with({{MOTION, c.a, 0, 0, 0}}, c.sounds));
    EXPECT_EQ(flags_at_motion, 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 1u);
    // later steps leave the stance and the flag word alone
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // Odd steps wait for layer 0 to end, then start motion 1; even steps wait for the blend byte
    // to reach 0, then start the second motion or end. Each row gives the other input the opposite
    // value: step 1 advances with blend 1, and step 2 advances with layer 0 running, so a step
    // that tested the wrong input would fail.
    const struct {
      u32 step;
      bool running;
      u32 blend;
      Log calls;
      u32 next;
    } steps[] = {
        {1, true, 0, {}, 1},
        {1, false, 1, {{MOTION, 1, 0, 0, 0}}, 2},
        {2, false, 1, {}, 2},
        {2, true, 0, {{MOTION, c.b, 0, 0, 0}}, 3},
        {3, true, 0, {}, 3},
        {3, false, 1, {{MOTION, 1, 0, 0, 0}}, 4},
        {4, false, 2, {}, 4},
        {4, true, 0, {{END, 0, 0, 0, 0}}, 5},
        {5, false, 0, {}, 5},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(testing::Message() << "step " << s.step << " running " << s.running << " blend " << s.blend);
      layers(s.running, false);
      psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, s.blend);
      // The step comes from the row and not from the previous result, so each row stands alone.
      run(c.h, s.step);
      EXPECT_EQ(log, with(s.calls, c.sounds));
      EXPECT_EQ(step(), s.next);
    }
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
}

}  // namespace
