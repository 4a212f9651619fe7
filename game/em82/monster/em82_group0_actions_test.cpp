// The em82 group-0 actions of the first part: ending and chaining, the wait, base, single-motion
// and turn actions, the layer-1 motion actions with the idle restart, and the recover action.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Guest addresses for the fake actor, its method table and the action change method. They sit
// 0x10000 apart, so fields written at offsets from MONSTER do not reach the table.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

// "%g" drops trailing zeros, so 5.0f prints as "5" and 2.5f as "2.5", the forms the expected
// strings use.
std::string f(f32 x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(x));
  return b;
}

// The fakes append a short token for each call to one log, and a test compares the whole string,
// so order, arguments and the absence of further calls are checked together. C is an action
// change, M a motion record, L a layer motion with its layer after the @, and S a sound cue. Actor
// state lives in guest memory and carries over from tick to tick.
class Em82Group0ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The ending routines load the actor's first word, then the action change slot from the
    // address it holds, so both words must be in place before an action can end.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    // The layer is the fifth argument and arrives in T0, after the blend in A2, which must be 10
    // for the idle motions.
    fake_fn(gt::actor_set_layer_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 10u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("L" + std::to_string(reg(R_A1)) + "@" + std::to_string(reg(R_T0)));
    });
    // This fake answers from the crossed set and leaves no token, since the recover action asks
    // about many frames in one tick. Looking up floats exactly works here because the frames are
    // small whole numbers.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      note("reached" + std::to_string(reg(R_A1)) + "," + f(guest_regs.f[12]));
      reg(R_V0) = reached;
    });
    // Every call is logged whatever the frame, so an action's cues appear in the log on each tick,
    // including the starting one.
    fake_fn(em::em82_fire_frame_event_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("S" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "@" +
           std::to_string(reg(R_T0)));
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Runs one tick and returns only that tick's calls. The step byte is left as the action set it,
  // so repeated calls walk through the step machine.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  // True means the layer's motion is still running: bit 0 of its flag halfword is set. The layer
  // records are 64 bytes apart, hence the +64 and +128.
  void layers(bool l0, bool l1, bool l2) {
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, l0 ? 1 : 0);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, l1 ? 1 : 0);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 128, l2 ? 1 : 0);
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Lets a test enter an action at a chosen step without running its start.
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // The default of 0 fits the actions whose start clears the posture byte. The wait action leaves
  // that byte alone, so its test passes the old value.
  void started(u32 expected_posture = 0) {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), expected_posture);
  }
  // Frames the window fake reports as hit. The set stays in force until a test replaces or clears
  // it.
  std::set<f32> crossed;
  u32 reached = 0;
  std::string log;
};

// Only posture 0 leads to (0, 1); 2 and 3 both take the other branch to (2, 2).
TEST_F(Em82Group0ActionsTest, EndActionEntersTheBaseActionOfThePosture) {
  for (u32 posture : {0u, 2u, 3u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, posture);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    EXPECT_EQ(tick(em::em82_end_action::address), posture == 0 ? "C0,1,0" : "C2,2,0");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
  // The posture is still 3 from the last round, so entering the base action directly gives the
  // same change as going through the end action.
  EXPECT_EQ(tick(em::psp_func_09D29B48::address), "C2,2,0");
}

// The selector is cut to its low byte, so 0x100 acts as 0 and gives 14, while 0x101 acts as 1 and
// gives 15. For 2 and 255 no change is called, yet the flag and the speed are still written,
// because those stores come before the selector is tested.
TEST_F(Em82Group0ActionsTest, ChainInto2_14Or15) {
  const struct {
    u32 selector;
    const char* calls;
  } cases[] = {{1, "C2,15,0"}, {0, "C2,14,0"}, {2, ""}, {0x100, "C2,14,0"}, {0x101, "C2,15,0"}, {255, ""}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.selector;
    call(em::em82_enter_action_2_14_or_15::address);
    EXPECT_EQ(log, c.calls) << c.selector;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(Em82Group0ActionsTest, WaitTimerSetsIdleLayersThenCountsDown) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 7);
  // Layers 0 and 2 play something other than their idle motions 1001 and 1401 and are restarted;
  // layer 1 already plays 1201 and is left alone.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1003);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1201);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1400);
  EXPECT_EQ(tick(em::em82_action_wait_timer::address), "L1001@0 L1401@2");
  started(2);  // the posture is kept
  // 7 with bit 1 cleared is 5.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 5u);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1202);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 4, 1401);
  set_step(0);
  EXPECT_EQ(tick(em::em82_action_wait_timer::address), "L1201@1");
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
  // From 3 the timer goes to 2, 1, 0 and -1. The request is raised when the decremented value is
  // zero or less as a signed number, so on the third and fourth ticks.
  const u32 requested[] = {0, 0, 1, 1};
  for (u32 t = 0; t < 4; ++t) {
    EXPECT_EQ(tick(em::em82_action_wait_timer::address), "");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), requested[t]) << t;
  }
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFFFu);
  // Step 2 matches no branch, so the timer must stay at -1.
  set_step(2);
  EXPECT_EQ(tick(em::em82_action_wait_timer::address), "");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFFFu);
}

TEST_F(Em82Group0ActionsTest, BaseMotionEndsOnlyUnderControl) {
  // The start has to clear this posture; if it stayed 2, the end below would log C2,2,0 instead of
  // C0,1,0.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(em::em82_action_base_motion::address), "M1");
  started();
  // All motions have ended, but the control byte is still 0, so the action holds at step 1.
  layers(false, false, false);
  EXPECT_EQ(tick(em::em82_action_base_motion::address), "");
  EXPECT_EQ(step(), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  layers(true, false, false);
  EXPECT_EQ(tick(em::em82_action_base_motion::address), "");
  // Layer 0 alone decides the end; layers 1 and 2 may still be running.
  layers(false, true, true);
  EXPECT_EQ(tick(em::em82_action_base_motion::address), "C0,1,0");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(tick(em::em82_action_base_motion::address), "");
}

TEST_F(Em82Group0ActionsTest, SingleMotionActions) {
  const struct {
    u32 entry, record;
  } cases[] = {{em::em82_action_motion_114::address, 114},
               {em::em82_action_motion_29::address, 29},
               {em::em82_action_motion_51::address, 51}};
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // With every bit set beforehand, the result shows that the start clears bit 1 and no other.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.record));
    started();
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    layers(true, false, false);
    EXPECT_EQ(tick(c.entry), "");
    layers(false, true, true);
    EXPECT_EQ(tick(c.entry), "C0,1,0");
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em82Group0ActionsTest, TurnToPointSnapsWithinHalfAKilo) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    // Only the low 16 bits are stored, so 0x12000 becomes a target of 0x2000.
    reg(R_V0) = 0x12000;
  });
  EXPECT_EQ(tick(em::em82_action_turn_to_point::address), "M100");
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x2000u);
  // The offset is target minus yaw. The action adds 512, keeps 16 bits and compares with 1024: 511
  // gives 1023 and snaps, 512 gives 1024 and does not, -512 gives 0 and snaps, and -513 wraps to
  // 0xFFFF and does not.
  const struct {
    s32 offset;
    bool snaps;
  } cases[] = {{600, false}, {511, true}, {-512, true}, {512, false}, {-513, false}, {0, true}};
  for (const auto& c : cases) {
    const u32 yaw = (0x2000u - static_cast<u32>(c.offset)) & 0xFFFF;
    // The high half of the yaw word plays no part in the comparison. A snap replaces the whole
    // word with 0x2000, while a miss leaves the 0x30000 in place.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x30000 | yaw);
    set_step(1);
    EXPECT_EQ(tick(em::em82_action_turn_to_point::address), "reached0,60");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.snaps ? 0x2000u : (0x30000u | yaw)) << c.offset;
    EXPECT_EQ(step(), 1u);
  }
  reached = 1;
  EXPECT_EQ(tick(em::em82_action_turn_to_point::address), "reached0,60");
  EXPECT_EQ(step(), 2u);
  // From step 2 on the action waits for layer 1, so it holds here although layers 0 and 2 have
  // ended.
  layers(false, true, false);
  EXPECT_EQ(tick(em::em82_action_turn_to_point::address), "");
  layers(true, false, true);
  EXPECT_EQ(tick(em::em82_action_turn_to_point::address), "C0,1,0");
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82Group0ActionsTest, LayerIdleRestart) {
  const struct {
    u32 layer;
    bool running;
    const char* calls;
  } cases[] = {{0, false, "L1001@0"}, {1, false, "L1201@1"}, {2, false, "L1401@2"}, {3, false, ""},
               {0, true, ""},         {2, true, ""},         {0x100000000ull - 1 > 0 ? 0xFFFFFFFFu : 0u, false, ""}};
  for (const auto& c : cases) {
    // 0xFFFE sets every bit except bit 0, which shows that the other flag bits do not keep a layer
    // from being restarted. Layer 3 counts as ended too, but has no idle motion to go back to.
    if (c.layer < 4) psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * c.layer, c.running ? 1 : 0xFFFE);
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.layer;
    if (c.layer > 3) allow_bad_accesses();  // the flags of a layer far out of range
    call(em::em82_layer_idle_restart::address);
    EXPECT_EQ(log, c.calls) << c.layer;
  }
}

TEST_F(Em82Group0ActionsTest, LayerMotionActions) {
  const struct {
    u32 entry, record;
    bool clears;
    const char* start_extra;
    const char* cues;
  } cases[] = {
      {em::em82_action_layer1_motion_24::address, 24, true, " L1001@0 L1401@2", " S32,47,35@1"},
      {em::em82_action_layer1_motion_25_sounds::address, 25, true, "", " S32,32,35@1 S160,23,35@1"},
      {em::em82_action_layer1_motion_25::address, 25, false, "", ""},
      {em::em82_action_layer1_motion_20_sounds::address, 20, true, "", " S2,32,35@1 S74,31,35@1"},
  };
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    // Only bit 1 is set, so the word becomes 0 for the actions that clear it and stays 2 for the
    // plain record 25 action.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    // With all layers running, the idle restart at the end of the tick adds nothing, so the extra
    // L tokens for record 24 come from its own start.
    layers(true, true, true);
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.record) + c.start_extra + c.cues) << c.record;
    started();
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), c.clears ? 0u : 2u);
    layers(false, true, false);  // layers 0 and 2 back to idle, the action goes on
    EXPECT_EQ(tick(c.entry), std::string("L1001@0 L1401@2") + c.cues);
    EXPECT_EQ(step(), 1u);
    // The cues still follow the action change, because the restarts and cues run after the step
    // branches, even on the tick that ends the action.
    layers(true, false, true);
    EXPECT_EQ(tick(c.entry), std::string("C0,1,0") + c.cues);
    EXPECT_EQ(step(), 2u);
    // At step 2 only the cues remain, so their leading space is cut off. The empty case is handled
    // apart because substr(1) on an empty string throws.
    EXPECT_EQ(tick(c.entry), std::string(c.cues).empty() ? "" : std::string(c.cues).substr(1));
  }
}

class Em82RecoverTest : public Em82Group0ActionsTest {
 protected:
  void SetUp() override {
    Em82Group0ActionsTest::SetUp();
    // The fake really writes the byte, so the last step's reset to 0 can be seen against the 3 set
    // at the top of the same tick. It logs nothing, since the call is made on every tick.
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 3u);
      psp_store_u8(MONSTER + GAME_ACTOR_REACTION_CLASS, 3);
    });
    fake_fn(gt::actor_set_1604_from_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("set" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("load" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A3), 0u);
      note("J" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("P" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + f(guest_regs.f[12]));
    });
    fake_fn(gt::actor_add_hp_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("hp" + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_B_LIMIT, 100000);
  }
};

TEST_F(Em82RecoverTest, StartsOnParameterSet1) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(tick(em::em82_action_recover::address), "M79 set1 load1");
  started();
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 3u);
}

TEST_F(Em82RecoverTest, TimedSoundsAndSpawns) {
  // Layer 0 keeps running, so the action stays in step 1 and never moves on to motion 59.
  layers(true, true, true);
  // Sounds are tested before spawns, and each sound brings its own P7,0,5. Frame 170 is in both
  // lists and gives both. The sound loop stops at its first hit, so 126 and 138 together give one
  // sound; 210 and 218 belong to one spawn entry, whose second frame is tried only when the first
  // fails, so they give one spawn.
  const struct {
    std::set<f32> frames;
    const char* calls;
  } cases[] = {
      {{56.0f}, "J38,35 P7,0,5"},
      {{106.0f, 108.0f}, "J38,35 P7,0,5 P6,0,1"},
      {{170.0f}, "J38,35 P7,0,5 P15,0,1"},
      {{126.0f, 138.0f}, "J38,35 P7,0,5"},  // one sound for the first that fires
      {{210.0f, 218.0f}, "P7,0,2.5"},
      {{218.0f}, "P7,0,2.5"},
      {{52.0f}, "P8,0,1"},
      {{130.0f}, "P6,0,1"},
      {{124.0f}, "P6,1,1"},
      {{192.0f}, "P16,0,1"},
      {{60.0f}, ""},
  };
  for (const auto& c : cases) {
    set_step(1);
    crossed = c.frames;
    EXPECT_EQ(tick(em::em82_action_recover::address), c.calls) << *c.frames.begin();
  }
}

TEST_F(Em82RecoverTest, HitPointsAndSecondMotion) {
  // The gain is 5% of the maximum read as a signed halfword and cut toward zero: 250 gives 12.5
  // and so 12, 19 gives 0.95 and so 0, 0xFFF6 is -10 and gives 0, and 0xFF9C is -100 and gives -5.
  const struct {
    u32 max;
    const char* gain;
  } cases[] = {{250, "hp12"}, {19, "hp0"}, {20, "hp1"}, {0xFFF6, "hp0"}, {0xFF9C, "hp-5"}};
  for (const auto& c : cases) {
    set_step(1);
    // A spawn frame hit on the tick the motion ends still fires, and comes before the switch to
    // motion 59.
    crossed = {52.0f};
    layers(false, true, true);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    EXPECT_EQ(tick(em::em82_action_recover::address), std::string("P8,0,1 M59 ") + c.gain) << c.max;
    EXPECT_EQ(step(), 2u);
  }
  crossed.clear();
  layers(true, true, true);
  EXPECT_EQ(tick(em::em82_action_recover::address), "");
  layers(false, true, true);
  EXPECT_EQ(tick(em::em82_action_recover::address), "set0 load0 C0,1,0");
  EXPECT_EQ(step(), 3u);
  // The top of the tick set this to 3, so the end branch must write its 0 after that call.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  EXPECT_EQ(tick(em::em82_action_recover::address), "");
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82RecoverTest, GaugeRisesToItsLimit) {
  const struct {
    // 777 + 222 = 999 stays under the limit, 778 lands on it exactly, and 900 would reach 1122 and
    // is cut to 1000. The comparison is signed: 0xFFFFFF00 is -256, and adding 222 gives -34,
    // which is below the limit 0 and is kept.
    u32 gauge, limit, after;
  } cases[] = {{0, 100000, 222}, {900, 1000, 1000}, {778, 1000, 1000}, {777, 1000, 999},
               {0xFFFFFF00, 0, 0xFFFFFFDE}, {0x7FFFFFFF, 0x7FFFFFFF, 0x800000DD}};  // the sum wraps below the limit
  for (const auto& c : cases) {
    // Step 5 matches no branch of the action, which leaves just the byte call at the top and the
    // gauge update at the bottom.
    set_step(5);
    psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_B, c.gauge);
    psp_store_u32(MONSTER + GAME_ACTOR_COUNTER_B_LIMIT, c.limit);
    tick(em::em82_action_recover::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COUNTER_B), c.after) << c.gauge;
  }
}

}  // namespace
