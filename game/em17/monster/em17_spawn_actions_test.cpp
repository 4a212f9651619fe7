// The spawning actions: the turns into motions 105 and 110, the point-effect bands and their
// counter gate, the task objects and emitters at their frames, the kind-22 table spawn with its
// frame-2 rule, and the 120-update hold of motion 111 by variant.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <bit>

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the spawning actions with the frame tests, the turn and the spawners faked, and checks what
// is created at which motion frame. A test chooses the playback position through frame and
// crossing, opens or closes the effect gate through the counter, and decides with running whether
// the motion has ended. The fakes record the argument registers, so the expected lists follow
// register order. Steps carry over between runs, and several tests set the step directly to skip
// the turn or the motion start.
constexpr u32 MANAGER = 0x08C70000;

class SpawnActionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Keeps bit 1 as it stood when the motion was set; a 0 proves the action cleared it before the
    // call, not after.
    logged(gt::actor_set_motion::address, "motion", [this] {
      bit1_at_motion.push_back(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 2);
    });
    logged(em::em17_end_action::address, "ground", [this] { step_at_end = step(); });
    // A nonzero v0 means the turn is complete; with 0 the action stays in step 1 and turns again
    // on the next update.
    logged(gt::actor_turn_to_target_step::address, "turn", [this] { guest_regs.r[R_V0] = turned; });
    logged(em::em17_spawn_class39_on_actor::address, "class39");
    logged(em::em17_spawn_class47_on_actor::address, "class47");
    logged(gs::spawn_class14_at_entity_point::address, "effect", [this] {
      effects.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.f[12]});
      guest_regs.r[R_V0] = 0;  // the spawner answers nothing: v0 is not the frame test's any more
    });
    for (u32 fn : {u32{gt::spawn_task_object_09::address}, u32{gt::spawn_task_object_08::address},
                   u32{gt::spawn_task_object_em17::address}}) {
      // One fake serves three spawners with different argument counts: the em17 one records a2
      // alone, 08 records a2 to t2, and 09 adds t3. The lists in objects are therefore 1, 5 or 6
      // values long.
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
        const bool em17 = fn == gt::spawn_task_object_em17::address;
        log.push_back({em17 ? "em17object" : fn == gt::spawn_task_object_08::address ? "object08" : "object", 0});
        std::vector<u32> args{guest_regs.r[R_A2]};
        if (!em17) args.insert(args.end(), {guest_regs.r[R_A3], guest_regs.r[R_T0], guest_regs.r[R_T1], guest_regs.r[R_T2]});
        if (fn == gt::spawn_task_object_09::address) args.push_back(guest_regs.r[R_T3]);
        objects.push_back(args);
      });
    }
    // Passes for exactly the frame held in crossing, so one timed event can be fired alone; -1
    // fires none.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      crossed.push_back(guest_regs.f[12]);
      guest_regs.r[R_V0] = guest_regs.f[12] == crossing ? 1 : 0;
    });
    // Answers whether the threshold is at or behind the current frame. A band is two such calls:
    // at 87.9 the test for 64 gives 1 and the one for 88 gives 0, so [64, 88) is active.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 17);
    // Size 3.0 over the reference 2.0 of kind 17 gives the ratio 1.5 that the band effects expect.
    psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 17 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 2.0f);
    psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 22 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 4.0f);
    psp_store_float(MONSTER + GAME_ACTOR_SIZE, 3.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // 100 divides by 4 but not by 24, so by default the band effects may spawn while the hold's
    // effects may not.
    counter(100);
  }
  void counter(u16 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  // Clears the per-call records but not bit1_at_motion, which grows over a whole test.
  void run_variant(u32 fn, u32 variant) {
    log.clear();
    effects.clear();
    objects.clear();
    crossed.clear();
    run(fn, variant);
  }
  struct Effect {
    u32 point, flags;
    f32 size;
    bool operator==(const Effect&) const = default;
  };
  u32 turned = 0;
  f32 frame = -1.0f, crossing = -1.0f;
  u8 step_at_end = 0xEE;
  std::vector<Effect> effects;
  std::vector<std::vector<u32>> objects;
  std::vector<f32> crossed;
  std::vector<u32> bit1_at_motion;
};

TEST_F(SpawnActionTest, TurnInto105ThenTheObjectByKind) {
  const u32 F = em::em17_action_turn_105_object_by_kind::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run_variant(F, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  run_variant(F, 0);
  EXPECT_EQ(whats(), (Strings{"turn"}));
  turned = 1;
  run_variant(F, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"motion", 105}}));
  EXPECT_EQ(step(), 2u);
  // Kinds 17 and 47 take object variant 0; 22 and 5 stand for the rest, which take 3.
  const struct { u8 kind; u32 variant; } kinds[] = {{17, 0}, {47, 0}, {22, 3}, {5, 3}};
  crossing = 122.0f;
  // A motion still playing keeps the action in step 2, so the four kinds can be tried one after
  // another.
  running(true);
  for (const auto& k : kinds) {
    SCOPED_TRACE(int(k.kind));
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k.kind);
    run_variant(F, 0);
    EXPECT_EQ(objects, (std::vector<std::vector<u32>>{{34, 4, k.variant, 0, 0, 20}}));
    EXPECT_EQ(step(), 2u);
  }
  crossing = -1.0f;
  running(false);
  run_variant(F, 0);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 3u);
}

// Variant 0 has one band [64, 268) with flags 0; any other value has [64, 88) with flags 0 and
// [208, 268) with flags 1. Counters 101 to 103 fall between multiples of 4 and give nothing.
TEST_F(SpawnActionTest, PointEffectBandsAndCounterGate) {
  struct Case { u32 variant; f32 frame; u16 counter; std::vector<Effect> effects; };
  const f32 ratio = 1.5f;  // 3.0 / 2.0
  const Case cases[] = {
      {0, 64.0f, 100, {{26, 0, ratio}}},       {0, 150.0f, 100, {{26, 0, ratio}}}, {0, 268.0f, 100, {}},
      {0, 63.0f, 100, {}},                     {0, 100.0f, 101, {}},               {0, 100.0f, 102, {}},
      {0, 100.0f, 103, {}},                    {0, 100.0f, 104, {{26, 0, ratio}}}, {1, 87.9f, 100, {{26, 0, ratio}}},
      {1, 88.0f, 100, {}},                     {1, 150.0f, 100, {}},               {1, 208.0f, 100, {{26, 1, ratio}}},
      {5, 267.0f, 100, {{26, 1, ratio}}},      {2, 268.0f, 100, {}},
  };
  for (u32 fn : {u32{em::em17_action_turn_105_effects::address}, u32{em::em17_action_motion_117_effects_object_0::address}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << fn << std::dec << " v" << c.variant << " frame " << c.frame
                                      << " counter " << c.counter);
      // Motion 117 has no turn step, so its effects run in step 1 instead of step 2.
      set_step(fn == em::em17_action_turn_105_effects::address ? 2 : 1);
      running(true);
      frame = c.frame;
      counter(c.counter);
      run_variant(fn, c.variant);
      EXPECT_EQ(effects, c.effects);
    }
  }
}

TEST_F(SpawnActionTest, EffectVariantsMakeTheirTaskObject) {
  const struct { u32 fn; f32 frame; std::vector<u32> object; } cases[] = {
      {em::em17_action_turn_105_effects::address, 122.0f, {34, 4, 3, 0, 0, 20}},
      {em::em17_action_motion_117_effects_object_0::address, 118.0f, {34, 4, 0, 910, 0, 40}},
      {em::em17_action_motion_117_spawns::address, 118.0f, {34, 4, 3, 910, 0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    set_step(c.fn == em::em17_action_turn_105_effects::address ? 2 : 1);
    running(true);
    crossing = c.frame;
    run_variant(c.fn, 0);
    EXPECT_TRUE(objects.empty());  // variant 0 makes none
    run_variant(c.fn, 7);
    EXPECT_EQ(objects, (std::vector<std::vector<u32>>{c.object}));
    // The frame is still being crossed here, so the object is made and the action ends in the same
    // update; the end call must come last.
    running(false);
    run_variant(c.fn, 7);
    EXPECT_EQ(log.back().what, "ground");
  }
}

TEST_F(SpawnActionTest, Motion117StartsWithoutATurn) {
  for (u32 fn : {u32{em::em17_action_motion_117_effects_object_0::address}, u32{em::em17_action_motion_117_spawns::address}}) {
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run_variant(fn, 1);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 117}}));
    EXPECT_EQ(step(), 1u);
    running(false);
    run_variant(fn, 1);
    EXPECT_EQ(log.back().what, "ground");
    EXPECT_EQ(step_at_end, 2u);
  }
}

TEST_F(SpawnActionTest, Turn110EffectsEmitterThen114) {
  const u32 F = em::em17_action_turn_110_effects_then_114::address;
  set_step(1);
  turned = 1;
  run_variant(F, 2);
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"motion", 110}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(bit1_at_motion, (std::vector<u32>{0}));
  running(true);
  // Frame 70 lies in the first band and the counter is 100, so one effect comes before the emitter
  // and the object.
  frame = 70.0f;
  crossing = 136.0f;
  run_variant(F, 2);
  EXPECT_EQ(whats(), (Strings{"effect", "class39", "object"}));
  EXPECT_EQ(objects, (std::vector<std::vector<u32>>{{34, 4, 1, 0, 0, 8}}));
  crossing = -1.0f;
  running(false);
  // Sets bit 1 again so that the start of motion 114 has to clear it by itself.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  run_variant(F, 2);
  EXPECT_EQ(log.back(), (Call{"motion", 114}));
  EXPECT_EQ(bit1_at_motion, (std::vector<u32>{0, 0}));
  EXPECT_EQ(step(), 3u);
  running(true);
  run_variant(F, 2);
  EXPECT_TRUE(log.empty());  // not kind 22: only the wait
  running(false);
  run_variant(F, 2);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 4u);
}

// A table row is four bytes: the spawn frame, then the word passed in t1. The variant picks the
// row.
TEST_F(SpawnActionTest, Kind22TakesTheTableSpawnDuringMotion110) {
  const u32 F = em::em17_action_turn_110_effects_then_114::address;
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 22);
  const u16 table[4][2] = {{2, 700}, {40, 701}, {2, 702}, {0, 703}};
  for (u32 v = 0; v < 4; ++v) {
    psp_store_u16(EM17_KIND22_SPAWNS + 4 * v, table[v][0]);
    psp_store_u16(EM17_KIND22_SPAWNS + 4 * v + 2, table[v][1]);
  }
  set_step(1);
  turned = 1;
  run_variant(F, 0);
  EXPECT_EQ(step(), 3u);  // no step 2
  struct Case { u32 variant; f32 speed, frame; };
  // A table frame of 2 is scaled by the motion speed, so 2 * 1.5 is awaited at 3. Frames 40 and 0
  // stay as they are at the same speed, and 2 stays 2 at speed 1.
  const Case cases[] = {{0, 1.5f, 3.0f}, {1, 1.5f, 40.0f}, {2, 1.0f, 2.0f}, {3, 1.5f, 0.0f}};
  running(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    crossing = c.frame;
    run_variant(F, c.variant);
    EXPECT_EQ(crossed, (std::vector<f32>{c.frame}));
    EXPECT_EQ(objects, (std::vector<std::vector<u32>>{{34, 13, 0, 700u + c.variant, 0}}));
    EXPECT_EQ(whats(), (Strings{"object08"}));
  }
  running(false);
  crossing = -1.0f;
  run_variant(F, 0);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 4u);
}

// Follows a variant through the start, the timed hold in motion 111 and the closing motion 113.
// The effect size here is the monster's own 3.0, or 1.1 times that for variants 2 and 3, not the
// ratio used by the bands.
TEST_F(SpawnActionTest, HoldOf111ByVariant) {
  const u32 F = em::em17_action_hold_111_emitters_then_113::address;
  const f32 heavy = std::bit_cast<f32>(0x3F8CCCCDu) * 3.0f;
  struct Case { u32 variant; u32 object; u32 flags; f32 size; bool emitter; bool step2_effect; };
  // The variant is the signed low halfword: 65540 is 0x10004 and acts as 4, while 0xFFFFFFFF is
  // -1. Values outside 0 to 4 use row 0 during the hold but make no effect in step 2.
  const Case cases[] = {
      {0, 14, 0, 3.0f, false, true},  {1, 12, 1, 3.0f, false, true}, {2, 31, 2, heavy, false, true},
      {3, 34, 2, heavy, false, true}, {4, 35, 3, 3.0f, true, true},  {65540, 35, 3, 3.0f, true, true},
      {5, 14, 0, 3.0f, false, false}, {0xFFFFFFFF, 14, 0, 3.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run_variant(F, c.variant);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 111}}));
    EXPECT_EQ(bit1_at_motion.back(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 120u);
    // Frame 130 on counter 48: the effect (and the emitter for variant 4); frame 196 crossed.
    frame = 130.0f;
    crossing = 196.0f;
    counter(48);
    run_variant(F, c.variant);
    EXPECT_EQ(objects, (std::vector<std::vector<u32>>{{c.object}}));
    EXPECT_EQ(effects, (std::vector<Effect>{{29, c.flags, c.size}}));
    EXPECT_EQ(whats(), c.emitter ? (Strings{"em17object", "effect", "class47"}) : (Strings{"em17object", "effect"}));
    crossing = -1.0f;
    // The counter is still 48, so the effect repeats, but 172 is the open end of the emitter's
    // band and variant 4 makes no class47.
    frame = 172.0f;
    run_variant(F, c.variant);
    EXPECT_EQ(whats(), (Strings{"effect"}));
    counter(49);
    run_variant(F, c.variant);
    EXPECT_TRUE(log.empty());
    frame = 100.0f;
    counter(24);
    run_variant(F, c.variant);
    EXPECT_TRUE(log.empty());  // before frame 124
    // Four updates have run in step 1, and each took one from 120 whether or not it spawned
    // anything.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 116u);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    run_variant(F, c.variant);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", 113}}));
    EXPECT_EQ(step(), 2u);
    running(true);
    // 72 is a multiple of 24, so the gate is open and only the frame limit of 50 and the variant
    // decide.
    frame = 49.0f;
    counter(72);
    run_variant(F, c.variant);
    EXPECT_EQ(effects.size(), c.step2_effect ? 1u : 0u);
    frame = 50.0f;
    run_variant(F, c.variant);
    EXPECT_TRUE(effects.empty());
    running(false);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run_variant(F, c.variant);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step_at_end, 3u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  }
}

// 0xFFFFFFF0 is -16 as a signed word. A timer already at or below 0 must end the hold on the next
// update, just as 1 does; read as unsigned it would hold for billions of updates.
TEST_F(SpawnActionTest, HoldEndsStep1AtOnceOnASpentTimer) {
  for (u32 t : {1u, 0u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(t);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t);
    run_variant(em::em17_action_hold_111_emitters_then_113::address, 0);
    EXPECT_EQ(step(), 2u);
  }
}

}  // namespace
