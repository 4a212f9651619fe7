// The em15 group-0 handlers of the first block: their common start, the waits of step 1 (layer,
// timer, control flag), their ends, the yaw snap of the turn and the per-frame layer and sound
// work, and the default layer motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"

namespace {

namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// REQUEST is a guest address that gets a logging fake in SetUp, so a request the handlers send
// through the object shows up in the log like a direct call.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, REQUEST = 0x08C18000;
constexpr u32 LAYER1_FLAGS = GAME_ACTOR_LAYER_FLAGS + GAME_ACTOR_LAYER_STRIDE;
constexpr u32 LAYER2_FLAGS = GAME_ACTOR_LAYER_FLAGS + 2 * GAME_ACTOR_LAYER_STRIDE;

// One logged call with the guest argument registers it was made with. A fake that ignores a
// register stores 0 there, so values left over from earlier code cannot upset a comparison.
struct Call {
  std::string what;
  u32 a0, a1, a2, a3, t0;
  // Memberwise equality lets a test compare the whole log at once, which checks the order and
  // number of calls as well as their arguments.
  bool operator==(const Call&) const = default;
};
// Lets gtest print a mismatch readably. The arguments come out in hex, so motion 1001 reads as
// 3e9.
std::ostream& operator<<(std::ostream& o, const Call& c) {
  return o << c.what << "(" << std::hex << c.a0 << "," << c.a1 << "," << c.a2 << "," << c.a3 << "," << c.t0 << ")";
}

// Runs one handler frame at a time against guest memory, with the functions it calls replaced by
// fakes that append to the log. The default layer motion function is not faked: it really runs,
// and is seen through the layer calls it makes.
class Em15Group0FirstTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  u32 yaw_answer = 0x1234;
  u32 reached_answer = 0;
  // The frame number travels in float register f12, which Call has no field for, so the fake keeps
  // it here.
  f32 reached_frame = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em15::kit_register_module, VTABLE, REQUEST);
    note(gt::actor_set_motion::address, "motion");
    note(gt::actor_set_layer_motion::address, "layer");
    note(gt::actor_layer_frame_sound::address, "sound");
    // Only a0 is recorded, because the handlers load nothing else for the idle end.
    fake_fn(em::em15_action_end_idle::address, [this] { log.push_back({"idle", reg(R_A0), 0, 0, 0, 0}); });
    note(REQUEST, "request");
    // The answer goes back in v0, from where the handler stores its low 16 bits as the target
    // angle.
    fake_fn(gt::yaw_between_points::address, [this] {
      log.push_back({"yaw", reg(R_A0), reg(R_A1), reg(R_A2), 0, 0});
      reg(R_V0) = yaw_answer;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", reg(R_A0), reg(R_A1), 0, 0, 0});
      reached_frame = guest_regs.f[12];
      reg(R_V0) = reached_answer;
    });
  }
  // Fakes a function by logging its registers and leaving v0 alone. The lambda runs long after
  // this method has returned, so it captures the name and the flag by value.
  void note(u32 address, const char* what) {
    const std::string w = what;
    const bool t0 = w == "layer" || w == "sound";  // only these take a fifth argument
    fake_fn(address, [this, w, t0] { log.push_back({w, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), t0 ? reg(R_T0) : 0}); });
  }
  // Runs a single frame from the given step. Only the log and the step byte are reset; the timer,
  // layer flags and control flag carry over, which is what lets repeated calls count a timer down.
  void run(u32 fn, u32 step) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(fn);
  }
  // Bit 0 is the playing flag. Bit 1 is set in both values, so a handler that tested the whole
  // halfword for zero would never see the layer as stopped.
  void plays(u32 flags_offset, bool on) { psp_store_u16(ACTOR + flags_offset, on ? 0x0003 : 0x0002); }
  static Call motion(u32 record) { return {"motion", ACTOR, record, 0, 0, 0}; }
  // The layer number is the fifth argument and so lands in t0; 10 and 0 are the fixed a2 and a3
  // values expected with every layer motion.
  static Call layer(u32 id, u32 l) { return {"layer", ACTOR, id, 10, 0, l}; }
  static Call idle() { return {"idle", ACTOR, 0, 0, 0, 0}; }
};

TEST_F(Em15Group0FirstTest, EveryHandlerStartsTheSameWay) {
  struct Case { u32 fn, record; bool timed; };
  const Case cases[] = {{em::psp_func_09D1ED40::address, 1, true},   {em::psp_func_09D1EDF0::address, 1, false},  {em::psp_func_09D1EE78::address, 101, false},
                        {em::psp_func_09D1EF40::address, 100, false}, {em::psp_func_09D1F008::address, 102, false}, {em::psp_func_09D1F088::address, 24, false},
                        {em::psp_func_09D1F160::address, 105, false}, {em::psp_func_09D1F1E0::address, 1, true},   {em::psp_func_09D1F270::address, 51, true},
                        {em::em15_action_turn_toward_point::address, 54, false},
                        {em::em15_action_motion_with_sound_cues::address, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    // The 7 is a marker: timed handlers must overwrite it with 30 and the others must leave it as
    // it is.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
    run(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    // Starting from all ones shows that bit 1 is cleared and no other bit is touched.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    ASSERT_FALSE(log.empty());
    // Only the first call is compared, since some handlers go on to make layer, yaw or sound calls
    // in the same frame.
    EXPECT_EQ(log[0], motion(c.record));
    EXPECT_EQ(timer(), c.timed ? 30u : 7u);
  }
}

TEST_F(Em15Group0FirstTest, LayerZeroTimerCountsOnlyWhileControlledAndPlaying) {
  const u32 fn = em::psp_func_09D1ED40::address;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
  plays(GAME_ACTOR_LAYER_FLAGS, true);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  for (int i = 0; i < 3; ++i) run(fn, 1);
  EXPECT_EQ(timer(), 5u);  // nothing counted while the flag is clear
  EXPECT_TRUE(log.empty());
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  // From 5, four frames leave 4, 3, 2 and 1 with the action still running; the fifth brings the
  // timer to 0 and ends it.
  for (u32 left = 4; left >= 1; --left) {
    run(fn, 1);
    EXPECT_EQ(timer(), left);
    EXPECT_EQ(step(), 1u);
  }
  run(fn, 1);  // the count reaches 0: the action ends
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  // A layer that has stopped ends the action at once, the timer untouched.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 20);
  // The layer is tested before the timer, and a stopped layer short-circuits the count, so 20
  // stays 20.
  plays(GAME_ACTOR_LAYER_FLAGS, false);
  run(fn, 1);
  EXPECT_EQ(timer(), 20u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
}

TEST_F(Em15Group0FirstTest, LayerEndWaits) {
  struct Case { u32 fn, flags; bool needs_control; };
  const Case cases[] = {{em::psp_func_09D1EDF0::address, GAME_ACTOR_LAYER_FLAGS, true}, {em::psp_func_09D1F008::address, LAYER1_FLAGS, false},
                        {em::psp_func_09D1F160::address, LAYER1_FLAGS, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    plays(c.flags, true);
    // Stopping the other layer catches a handler that waits on the wrong one.
    plays(c.flags == LAYER1_FLAGS ? GAME_ACTOR_LAYER_FLAGS : LAYER1_FLAGS, false);  // the other layer
    run(c.fn, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    plays(c.flags, false);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    run(c.fn, 1);
    EXPECT_EQ(log.empty(), c.needs_control);
    // Handlers that need no control flag have already ended in the frame before. The next run puts
    // the step back to 1, so both kinds can be held to the same result.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    run(c.fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    run(c.fn, 2);  // a later step does nothing
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group0FirstTest, RequestOfZeroThreeIsRepeatedWhileControlled) {
  for (const u32 fn : std::initializer_list<u32>{em::psp_func_09D1EE78::address, em::psp_func_09D1EF40::address}) {
    SCOPED_TRACE(testing::Message() << std::hex << fn);
    const Call req{"request", ACTOR, 0, 3, 4, 0};
    plays(LAYER1_FLAGS, true);
    run(fn, 1);
    EXPECT_TRUE(log.empty());
    plays(LAYER1_FLAGS, false);
    // Step 1 sends its request without looking at the control flag; only the repeats in step 2
    // depend on it.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    run(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{req});
    run(fn, 2);
    EXPECT_TRUE(log.empty());  // nothing while the flag is clear
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    run(fn, 2);
    EXPECT_EQ(log, std::vector<Call>{req});
    EXPECT_EQ(step(), 2u);
    run(fn, 3);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group0FirstTest, TimedHandlersEndAfterExactlyThirtyFrames) {
  for (const u32 fn : std::initializer_list<u32>{em::psp_func_09D1F1E0::address, em::psp_func_09D1F270::address}) {
    SCOPED_TRACE(testing::Message() << std::hex << fn);
    run(fn, 0);
    // With both layers stopped, only the timer can hold the action, unlike the handler at
    // 09D1ED40, which ends as soon as layer 0 stops.
    plays(GAME_ACTOR_LAYER_FLAGS, false);
    plays(LAYER1_FLAGS, false);
    for (int frame = 1; frame < 30; ++frame) {
      run(fn, 1);
      ASSERT_TRUE(log.empty()) << frame;
    }
    run(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
  }
}

TEST_F(Em15Group0FirstTest, IdleLayersAreKeptInEveryStep) {
  const u32 fn = em::psp_func_09D1F088::address;
  plays(GAME_ACTOR_LAYER_FLAGS, false);
  plays(LAYER1_FLAGS, true);
  plays(LAYER2_FLAGS, false);
  run(fn, 0);
  // The layer fake never sets the playing flag, so step 0 starts both layers and the refresh at
  // the end of the same frame starts them again.
  EXPECT_EQ(log, (std::vector<Call>{motion(24), layer(1001, 0), layer(1401, 2), layer(1001, 0), layer(1401, 2)}));
  run(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{layer(1001, 0), layer(1401, 2)}));
  plays(LAYER1_FLAGS, false);
  plays(GAME_ACTOR_LAYER_FLAGS, true);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  // The idle end comes before the refresh, which still runs in that frame and skips layer 0
  // because it now plays.
  EXPECT_EQ(log, (std::vector<Call>{idle(), layer(1401, 2)}));
  plays(LAYER2_FLAGS, true);
  // Step 7 matches no branch, yet the refresh lies outside the branches and keeps working.
  run(fn, 7);
  EXPECT_TRUE(log.empty());
  plays(GAME_ACTOR_LAYER_FLAGS, false);
  run(fn, 7);
  EXPECT_EQ(log, (std::vector<Call>{layer(1001, 0)}));
}

TEST_F(Em15Group0FirstTest, TurnTowardPointSnapsOnlyNearTheTarget) {
  const u32 fn = em::em15_action_turn_toward_point::address;
  yaw_answer = 0xFFFF8123;
  run(fn, 0);
  EXPECT_EQ(log.at(1), (Call{"yaw", ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT, 0, 0}));
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_ANGLE_1956), 0x8123u);
  struct Case { u32 yaw, after; };
  psp_store_u16(ACTOR + EM15_MONSTER_ANGLE_1956, 0x0100);
  // The handler snaps when (target - yaw + 512) & 0xFFFF is below 1024. With target 256, yaw
  // 0x0300 gives 0 and 0xFF01 gives 1023, both snapped; 0x0301 wraps to 65535 and 0xFF00 gives
  // 1024, both left alone.
  const Case cases[] = {{0x0300, 0x0100},      // target - yaw = -512: snapped
                        {0x0301, 0x0301},      // -513: not
                        {0xFF01, 0x0100},      // +511 across the wrap: snapped
                        {0xFF00, 0xFF00},      // +512: not
                        {0x10100, 0x0100},     // the high half of the word is not compared
                        {0x0100, 0x0100}};
  for (const Case& c : cases) {
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    reached_answer = 0;
    run(fn, 1);
    // The whole word is read back because a snap writes 32 bits, so 0x10100 becomes 0x0100 with
    // its high half cleared.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after) << std::hex << c.yaw;
    EXPECT_EQ(step(), 1u);
  }
  EXPECT_EQ(log, (std::vector<Call>{{"reached", ACTOR + GAME_ACTOR_ANIMATOR, 0, 0, 0, 0}}));
  EXPECT_EQ(reached_frame, 60.0f);
  reached_answer = 1;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  plays(LAYER1_FLAGS, true);
  run(fn, 2);
  EXPECT_TRUE(log.empty());
  plays(LAYER1_FLAGS, false);
  run(fn, 2);
  // This action has an extra waiting step, so it finishes in step 3 where the others finish in
  // step 2.
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  run(fn, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em15Group0FirstTest, SoundCuesRunEveryFrame) {
  const u32 fn = em::em15_action_motion_with_sound_cues::address;
  const Call cue1{"sound", ACTOR, 2, 32, 35, 1}, cue2{"sound", ACTOR, 74, 31, 35, 1};
  // Layers 0 and 2 are marked as playing so that the refresh stays silent and any layer call comes
  // from step 0 itself.
  plays(GAME_ACTOR_LAYER_FLAGS, true);
  plays(LAYER2_FLAGS, true);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1001);
  // Motion ids are halfwords, one per layer, so an offset of 4 bytes reaches layer 2.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1401);  // still restarted: the test is for 1201
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(20), layer(1401, 2), cue1, cue2}));
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1000);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 4, 1201);
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(20), layer(1001, 0), cue1, cue2}));
  plays(LAYER1_FLAGS, true);
  run(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{cue1, cue2}));
  plays(LAYER1_FLAGS, false);
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{idle(), cue1, cue2}));
  // The cue calls stand outside the step branches, so they go on even in a step the handler does
  // not know.
  run(fn, 9);
  EXPECT_EQ(log, (std::vector<Call>{cue1, cue2}));
  // Both idle layers restarted in one frame: the second restart still names the object.
  plays(GAME_ACTOR_LAYER_FLAGS, false);
  plays(LAYER2_FLAGS, false);
  run(fn, 9);
  EXPECT_EQ(log, (std::vector<Call>{layer(1001, 0), layer(1401, 2), cue1, cue2}));
}

TEST_F(Em15Group0FirstTest, DefaultLayerMotionOnlyForAnIdleLayer) {
  struct Case { u32 layer; bool playing; std::vector<Call> calls; };
  // Layers 3 and 4 are idle too but get no call, because only layers below 3 have a default
  // motion.
  const Case cases[] = {{0, false, {layer(1001, 0)}}, {1, false, {layer(1201, 1)}}, {2, false, {layer(1401, 2)}},
                        {0, true, {}},  {1, true, {}},  {2, true, {}},  {3, false, {}},  {4, false, {}}};
  for (const Case& c : cases) {
    // Every other layer plays, so only the layer's own flags can decide.
    for (u32 l = 0; l < 5; ++l) psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64 * l, l == c.layer && !c.playing ? 0 : 1);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.layer;
    call(em::em15_layer_default_motion_if_idle::address);
    EXPECT_EQ(log, c.calls) << c.layer << c.playing;
  }
}

TEST_F(Em15Group0FirstTest, UnexpectedStepChangesNothing) {
  // The two handlers that refresh their idle layers are left out, since they make calls in any
  // step.
  for (const u32 fn : std::initializer_list<u32>{em::psp_func_09D1ED40::address, em::psp_func_09D1EDF0::address, em::psp_func_09D1F008::address, em::psp_func_09D1F160::address, em::psp_func_09D1F1E0::address, em::psp_func_09D1F270::address,
                       em::em15_action_turn_toward_point::address}) {
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    // With the timer at 1, a single stray count would bring it to 0, so this also proves that the
    // step is tested before the timer is touched.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    run(fn, 5);
    EXPECT_TRUE(log.empty()) << std::hex << fn;
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(timer(), 1u);
  }
}

}  // namespace
