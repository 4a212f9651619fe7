// The em75 motion effect emitter (class 0x25): the set-up's bursts by variant, the frame script's
// events with their per-variant words and draws, the frame-6 capture, and the motion test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_motion_effect_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses 64 KB apart, so that the records seeded in one area stay clear of the next.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, WORK = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000;
// Tags rather than real tables: the emitter only copies them and hands them on, so the tests can
// tell the object's own pair from the manager's.
constexpr u32 KIND_A = 0x1100, KIND_B = 0x1200;
constexpr f32 TWO_PI = 6.2831855f;

// 65536 units make a full turn, so 1000 units are about 0.0959 radians. The results are compared
// exactly, so the order of the float operations matters here.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// The remainder counts tenths of a unit: 1001 % 46 = 35 gives 3.5 units, a far smaller angle than
// the full random one.
f32 roll(u32 r, u32 n) { return static_cast<f32>(r % n) * 0.1f * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// One spawner call: the argument registers, plus copies of what they and the stack point to. The
// copies must be taken during the call, because the emitter reuses the same stack slots for its
// next burst. The roll stays zero for spawners that get no roll pointer.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0, t1, t2;
  f32 position[4], rotation[4], scale[4], roll[4];
  u32 words[4];
};

// Runs the emitter's two routines on a hand-built object, owner and manager. Fakes for the frame
// test, the random draw, the joint lookup and the spawners append to one log, so a test can check
// the order of calls as well as their arguments. Update tests skip the set-up routine, so SetUp
// seeds the fields it would have kept.
class Em75MotionEffectEmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, KIND_A);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, KIND_B);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    // The owner's motion and the kept code agree, so the closing motion test of the update does
    // nothing until a test changes one of them.
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1046);
    psp_store_u16(OBJECT + EM75_MOTION_EFFECT_EMITTER_MOTION_CODE, 1046);
    psp_store_float(OWNER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -20.0f);
    // Slot 0 holds the object's own tables and slot 1 the manager's; the variant's pair index
    // chooses between them.
    psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_A, KIND_A);
    psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_A + 4, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_B, KIND_B);
    psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_B + 4, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    // Variant 1's tables; T frames of variants 0 to 2 out of reach unless a test sets them.
    for (u32 v = 0; v < 3; ++v)
      for (const u32 t : {0x09d52d30u, 0x09d53288u, 0x09d533e0u, 0x09d53530u}) psp_store_u16(t + 2 * v, 999);
    // The tables are indexed by variant: halfword entries for variant 1 sit at +2, word entries at
    // +4.
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
    psp_store_u16(0x09d52c30 + 2, 1);  // pair 1
    psp_store_u16(0x09d52c38 + 2, 51);
    // Each table gets its own made-up word, so an assertion on a stack word shows which table it
    // was read from.
    psp_store_u32(0x09d52cb0 + 4, 0x09d5ACB0);
    psp_store_u32(0x09d52ed8 + 4, 0x09d5AED8);
    psp_store_u32(0x09d52fc8 + 4, 0x09d5AFC8);
    psp_store_u32(0x09d530b8 + 4, 0x09d5B0B8);
    // A frame passes only if it equals a member of the passing set exactly. Each frame asked for
    // is recorded, passed or not, so tests can also count and inspect the tests made.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? answer : 0;
    });
    // Draws are numbered from 1000 within a run, so an angle tells which draw produced it.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("r");
      reg(R_V0) = 1000 + draws++;
    });
    // A record counts as set when any of its three words is non-zero; the state is replaced only
    // by a set record.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook");
    });
    // The position encodes its source: 100 times the joint, plus the axis, plus 10 for each
    // capture so far. The first capture of joint 2 is (210, 211, 212), the second (220, 221, 222).
    // The fourth float is left alone.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("joint" + std::to_string(reg(R_A2)));
      ++captures;
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * reg(R_A2) + k + 10.0f * captures);
    });
    const std::pair<u32, const char*> spawners[] = {{gs::managed_object_spawn_effect_a::address, "ea"},
                                                    {gs::managed_object_spawn_effect_b::address, "eb"},
                                                    {gs::managed_object_spawn_effect_c::address, "ec"},
                                                    {gs::spawn_class21::address, "c21"}};
    for (const auto& s : spawners) {
      const std::string name = s.second;
      // The name is captured by value, since the loop's string is gone by the time the fake runs.
      fake_fn(s.first, [this, name] {
        Spawn c{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), {}, {}, {}, {}, {}};
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(reg(R_T1) + 4 * k);
          c.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
          c.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          c.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        // Rotation, scale and roll must lie on 16-byte boundaries, as the PSP's aligned vector
        // loads require.
        EXPECT_EQ(reg(R_T2) & 15, 0u);
        EXPECT_EQ(reg(R_T3) & 15, 0u);
        // Only these two spawners take a roll pointer as the second stack word; for the others
        // that word is a record address, which would make no sense read as floats.
        if (name == "eb" || name == "c21") {
          EXPECT_EQ(c.words[1] & 15, 0u);
          for (u32 k = 0; k < 4; ++k) c.roll[k] = psp_load_float(c.words[1] + 4 * k);
        }
        EXPECT_EQ(c.scale[0], 1.0f);  // every effect takes the unit scale
        EXPECT_EQ(c.scale[1], 1.0f);
        EXPECT_EQ(c.scale[2], 1.0f);
        EXPECT_EQ(c.scale[3], 0.0f);
        spawns.push_back(c);
        log.push_back(name);
        // The low byte of this result is 0xFF, so a spawner's leftover v0 cannot be taken for a
        // crossed frame.
        reg(R_V0) = static_cast<u32>(-1);
      });
    }
  }
  // Clears what one run records and restarts the draws, but keeps the passing set and the capture
  // count; a test that expects exact positions after several runs must reset or account for the
  // count.
  void run(u32 routine) {
    spawns.clear();
    log.clear();
    tested.clear();
    draws = 0;
    reg(R_A0) = OBJECT;
    call(routine);
  }
  void update() { run(em::em75_class25_update::address); }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 draws = 0, captures = 0, answer = 1;
};

// Checks the order of calls for each variant first, then variant 0's arguments, as that variant
// makes all three bursts.
TEST_F(Em75MotionEffectEmitterTest, SetupByVariant) {
  // With a yaw of 0 the offset (37, 750, 340) is added unturned, which keeps the expected point
  // simple.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1055);
  for (u32 k = 0; k < 4; ++k) psp_store_float(OWNER + GAME_ACTOR_POSITION + 4 * k, 5.0f + k);
  psp_store_u32(EM75_CLASS25_STATE, 0x25);
  struct Case {
    u32 variant;
    std::vector<std::string> log;
  };
  // Variant 0 alone has the ground burst, 0 and 1 share the other two, and any higher variant goes
  // straight to the hook.
  const Case cases[] = {
      {0, {"joint2", "ea", "joint2", "r", "r", "eb", "joint2", "r", "ec", "hook"}},
      {1, {"joint2", "r", "r", "eb", "joint2", "r", "ec", "hook"}},
      {2, {"hook"}},
      {7, {"hook"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    // Wipes both slots of each table pair left by SetUp or the previous case, so the values
    // checked below must come from this run.
    for (u32 k = 0; k < 8; k += 4) {
      psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_A + k, 0);
      psp_store_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_B + k, 0);
    }
    captures = 0;
    run(em::em75_class25_setup::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u16(OBJECT + EM75_MOTION_EFFECT_EMITTER_MOTION_CODE), 1055u);
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_A), KIND_A);
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_A + 4), MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_B), KIND_B);
    EXPECT_EQ(psp_load_u32(OBJECT + EM75_MOTION_EFFECT_EMITTER_TABLES_B + 4), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    // The position is copied as a full quad, so its fourth float, 5 + 3 = 8, arrives too.
    EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 12), 8.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x25u);
  }
  // Variant 0's arguments.
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
  psp_store_u16(0x09d52c30, 0);  // pair 0: the kind's tables
  psp_store_u16(0x09d52c38, 50);
  psp_store_u32(0x09d52cb0, 0x09d5BCB0);
  captures = 0;
  run(em::em75_class25_setup::address);
  ASSERT_EQ(spawns.size(), 3u);
  const Spawn& ground = spawns[0];
  EXPECT_EQ(ground.a0, 4108u);
  EXPECT_EQ(ground.a1, KIND_A);
  EXPECT_EQ(ground.a2, KIND_B);
  EXPECT_EQ(ground.a3, 6u);
  EXPECT_EQ(ground.t0, 90u);
  EXPECT_EQ(ground.position[0], 210.0f);
  // The joint's height of 211 is replaced by the ground height plus the lift: -20 + 5 = -15.
  EXPECT_EQ(ground.position[1], -15.0f);
  EXPECT_EQ(ground.t2, OBJECT + EM75_MOTION_EFFECT_EMITTER_ROTATION);
  EXPECT_EQ(ground.words[0], 0x09d53208u);
  EXPECT_EQ(ground.words[1], 0x09d53220u);
  EXPECT_EQ(ground.words[2], 0x09d53258u);
  const Spawn& burst = spawns[1];
  EXPECT_EQ(burst.a0, 4397u);
  EXPECT_EQ(burst.a1, KIND_A);
  EXPECT_EQ(burst.a3, 50u);
  EXPECT_EQ(burst.t0, 15u);
  EXPECT_EQ(burst.t1, OBJECT + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_SETUP);
  // The second capture, 200 + 20. The joint is looked up again rather than taken from the ground
  // burst's point.
  EXPECT_EQ(burst.position[0], 220.0f);
  // The rotation takes the first draw and the roll the second; swapping the two would change both
  // angles.
  EXPECT_EQ(burst.rotation[2], radians(1000));
  EXPECT_EQ(burst.roll[2], roll(1001, 46));
  EXPECT_EQ(burst.words[0], 0x09d52ce0u);
  EXPECT_EQ(burst.words[2], 0x09d5BCB0u);
  EXPECT_EQ(burst.words[3], 0x09d52cc0u);
  const Spawn& offset = spawns[2];
  EXPECT_EQ(offset.a0, 4136u);
  EXPECT_EQ(offset.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(offset.a3, 139u);
  EXPECT_EQ(offset.t0, 13u);
  // Third capture plus the offset: 230 + 37, 231 + 750 and 232 + 340.
  EXPECT_EQ(offset.position[0], 230.0f + 37.0f);
  EXPECT_EQ(offset.position[1], 231.0f + 750.0f);
  EXPECT_EQ(offset.position[2], 232.0f + 340.0f);
  // Here the third draw goes into the yaw slot, in place of the kept yaw that the joint burst
  // uses.
  EXPECT_EQ(offset.rotation[1], radians(1002));
  EXPECT_EQ(offset.rotation[2], 0.0f);
  EXPECT_EQ(offset.words[0], 0x09d53198u);
  EXPECT_EQ(offset.words[1], 0x09d531d0u);
  EXPECT_EQ(offset.words[2], 0x09d531f8u);
  // The offset is added to a stack copy, so the kept base still holds the bare joint position and
  // repeated bursts do not drift.
  EXPECT_EQ(psp_load_float(OBJECT + EM75_MOTION_EFFECT_EMITTER_OFFSET_BASE), 230.0f);
  // With the record no longer set, the set-up must leave the object's state as it was.
  psp_store_u32(EM75_CLASS25_STATE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x66);
  run(em::em75_class25_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x66u);
}

// Passes one frame at a time for variant 1. Frame 30 fires both the joint burst and the offset
// burst, while 60 fires only the first; frame 6 looks up the joint, while 36 and 66 reuse it.
TEST_F(Em75MotionEffectEmitterTest, ScriptEventsByFrame) {
  struct Case {
    f32 frame;
    std::vector<std::string> log;
    u32 first_word, t0;
  };
  const Case cases[] = {
      {30.0f, {"r", "r", "eb", "r", "ec"}, 0x09d52ce0, 15},
      {60.0f, {"r", "r", "eb"}, 0x09d52ce0, 15},
      {6.0f, {"joint2", "r", "r", "eb"}, 0x09d52d08, 15},
      {36.0f, {"r", "r", "eb"}, 0x09d52d08, 15},
      {66.0f, {"r", "r", "eb"}, 0x09d52d08, 15},
      {132.0f, {"joint9", "r", "r", "eb"}, 0x09d52f08, 15},
      {274.0f, {"joint9", "r", "r", "eb"}, 0x09d52f30, 15},
      {154.0f, {"joint15", "r", "r", "eb"}, 0x09d52ff8, 15},
      {328.0f, {"joint15", "r", "r", "eb"}, 0x09d53020, 15},
      {170.0f, {"joint2", "r", "r", "eb", "r", "r", "eb", "r", "r", "eb"}, 0x09d530f0, 30},
      {31.0f, {}, 0, 0},
  };
  // The set-up is not run here, so the kept yaw is planted by hand; each joint burst must carry it
  // in its rotation.
  psp_store_float(OBJECT + EM75_MOTION_EFFECT_EMITTER_ROTATION + 4, 0.375f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    passing = {c.frame};
    update();
    EXPECT_EQ(log, c.log);
    if (!spawns.empty()) {
      EXPECT_EQ(spawns[0].t0, c.t0);
      EXPECT_EQ(spawns[0].rotation[1], 0.375f);
      EXPECT_EQ(spawns[0].words[0], c.first_word);
      // Variant 1 was given pair 1, so the bursts draw on the manager's tables and not on the
      // object's own.
      EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
      EXPECT_EQ(spawns[0].a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
      EXPECT_EQ(spawns[0].a3, 51u);
    }
  }
  // E7's three bursts: their own records, draws, t0 30 and divisor 90.
  passing = {170.0f};
  update();
  ASSERT_EQ(spawns.size(), 3u);
  const u32 firsts[3] = {0x09d530f0, 0x09d53128, 0x09d53160};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(spawns[i].words[0], firsts[i]);
    EXPECT_EQ(spawns[i].words[2], 0x09d5B0B8u);
    EXPECT_EQ(spawns[i].words[3], 0x09d530c8u);
    EXPECT_EQ(spawns[i].t0, 30u);
    // Each burst takes two draws, so burst i rotates by draw 1000 + 2i and rolls by 1001 + 2i. For
    // i = 2 the roll is 1005 % 90 = 15, or 1.5 units.
    EXPECT_EQ(spawns[i].rotation[2], radians(static_cast<s32>(1000 + 2 * i)));
    EXPECT_EQ(spawns[i].roll[2], roll(1001 + 2 * i, 90));
  }
  // E3's third and fourth words, and its point.
  passing = {132.0f};
  update();
  EXPECT_EQ(spawns[0].words[2], 0x09d5AED8u);
  EXPECT_EQ(spawns[0].words[3], 0x09d52ee8u);
  EXPECT_EQ(spawns[0].t1 & 15, 0u);
  passing = {154.0f};
  update();
  EXPECT_EQ(spawns[0].words[2], 0x09d5AFC8u);
  EXPECT_EQ(spawns[0].words[3], 0x09d52fd8u);
  // A low byte other than 1 is no crossing.
  answer = 0x101;
  update();
  EXPECT_EQ(spawns.size(), 1u);
  answer = 2;
  update();
  EXPECT_TRUE(spawns.empty());
}

// The joint kept at frame 6 outlives the update that captured it; frames 36 and 66 spawn at that
// point even if the joint has moved since.
TEST_F(Em75MotionEffectEmitterTest, FrameSixCaptureFeedsTheLaterFrames) {
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_FRAME6 + 4 * k, 0.0f);
  // Frame 36 comes first on purpose: it must not look up the joint itself, so the burst appears at
  // the zeroed point.
  passing = {36.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].t1, OBJECT + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_FRAME6);
  EXPECT_EQ(spawns[0].position[0], 0.0f);  // nothing captured yet
  passing = {6.0f};
  update();
  EXPECT_EQ(spawns[0].position[0], 210.0f);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_MOTION_EFFECT_EMITTER_JOINT_AT_FRAME6), 210.0f);
  passing = {66.0f};
  update();
  EXPECT_EQ(spawns[0].position[0], 210.0f);
}

// Variants 0 and 1 run the fixed script, 0 to 2 the table events, and higher ones neither.
TEST_F(Em75MotionEffectEmitterTest, VariantsGateTheScripts) {
  psp_store_u16(0x09d52d30 + 4, 40);  // variant 2's T1 frame
  passing = {30.0f, 40.0f};
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
  update();
  // Frame 30 passes as well, but for variant 2 it brings no fixed burst; only the table event at
  // 40 shows.
  EXPECT_EQ(log, (std::vector<std::string>{"joint2", "r", "r", "c21", "r", "r", "c21"}));
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 3);
  update();
  EXPECT_TRUE(tested.empty());
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  update();
  // One test for E1, three for E2, one each for E3 to E8, and four for the table events: 1 + 3 + 6
  // + 4 = 14.
  EXPECT_EQ(tested.size(), 14u);  // E1 stops at 30; E2 tests 6, 36, 66
}

// Gives each of variant 1's four table events its own frame, so that they can be fired one by one.
TEST_F(Em75MotionEffectEmitterTest, TableEvents) {
  psp_store_u16(0x09d52d30 + 2, 2);  // T1 at frame 2.0
  psp_store_u32(0x09d52da8 + 4, 0x09d5ADA8);
  psp_store_u32(0x09d52e08 + 4, 0x09d5AE08);
  psp_store_u16(0x09d53288 + 2, 20);
  psp_store_u16(0x09d53280 + 2, 72);
  psp_store_u32(0x09d532c0 + 4, 0x09d5B2C0);
  psp_store_u32(0x09d53370 + 4, 0x09d5B370);
  psp_store_u32(0x09d533c8 + 4, 0x09d5B3C8);
  psp_store_u16(0x09d533e0 + 2, 21);
  psp_store_u16(0x09d533d8 + 2, 73);
  psp_store_u32(0x09d53418 + 4, 0x09d5B418);
  psp_store_u32(0x09d534c8 + 4, 0x09d5B4C8);
  psp_store_u32(0x09d53520 + 4, 0x09d5B520);
  // The halfword is sign-extended, so 0xFFFF becomes frame -1.0 and not 65535.
  psp_store_u16(0x09d53530 + 2, 0xFFFF);  // -1
  psp_store_u32(0x09d535d8 + 4, 0x09d5B5D8);
  passing = {2.0f};
  update();
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"joint2", "r", "r", "c21", "r", "r", "c21"}));
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(spawns[i].a0, 4365u);
    EXPECT_EQ(spawns[i].a3, 51u);
    EXPECT_EQ(spawns[i].t0, 30u);
    EXPECT_EQ(spawns[i].words[0], i == 0 ? 0x09d52e18u : 0x09d52e40u);
    EXPECT_EQ(spawns[i].words[2], 0x09d5ADA8u);
    EXPECT_EQ(spawns[i].words[3], 0x09d5AE08u);
    // The divisor is 30 here: 1001 % 30 = 11 and 1003 % 30 = 13, or 1.1 and 1.3 units.
    EXPECT_EQ(spawns[i].roll[2], roll(1001 + 2 * i, 30));
  }
  // At another speed the 2.0 frame is scaled, the others are not.
  psp_store_float(OWNER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  passing = {};
  update();
  // Nothing passes in this run; the list of tested frames shows 2.0 * 0.5 = 1.0, with 20
  // unchanged.
  EXPECT_EQ(std::count(tested.begin(), tested.end(), 1.0f), 1);
  EXPECT_EQ(std::count(tested.begin(), tested.end(), 20.0f), 1);
  psp_store_float(OWNER + GAME_ACTOR_MOTION_SPEED, 1.0f);

  passing = {20.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  // The draw has no part in the spawn's arguments, yet it must stay: it advances the shared
  // generator, so dropping it would shift later draws.
  EXPECT_EQ(log, (std::vector<std::string>{"joint2", "r", "ea"}));
  EXPECT_EQ(spawns[0].a0, 4108u);
  // Unlike the bursts, this effect takes the object's own tables directly, even though variant 1's
  // pair index is 1.
  EXPECT_EQ(spawns[0].a1, KIND_A);
  EXPECT_EQ(spawns[0].a2, KIND_B);
  EXPECT_EQ(spawns[0].a3, 72u);
  EXPECT_EQ(spawns[0].t0, 18u);
  EXPECT_EQ(spawns[0].t2, OBJECT + EM75_MOTION_EFFECT_EMITTER_ROTATION);
  EXPECT_EQ(spawns[0].words[0], 0x09d5B2C0u);
  EXPECT_EQ(spawns[0].words[1], 0x09d5B370u);
  EXPECT_EQ(spawns[0].words[2], 0x09d5B3C8u);
  passing = {21.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"joint2", "r", "ea"}));
  EXPECT_EQ(spawns[0].a3, 73u);
  EXPECT_EQ(spawns[0].words[0], 0x09d5B418u);
  EXPECT_EQ(spawns[0].words[1], 0x09d5B4C8u);
  EXPECT_EQ(spawns[0].words[2], 0x09d5B520u);
  passing = {-1.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  // This event makes no draw, which sets it apart from the two ground effects before it.
  EXPECT_EQ(log, (std::vector<std::string>{"joint2", "ea"}));
  EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[0].a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(spawns[0].a3, 85u);
  EXPECT_EQ(spawns[0].t0, 12u);
  EXPECT_EQ(spawns[0].words[0], 0x09d53538u);
  EXPECT_EQ(spawns[0].words[1], 0x09d53560u);
  EXPECT_EQ(spawns[0].words[2], 0x09d5B5D8u);
}

TEST_F(Em75MotionEffectEmitterTest, MotionTest) {
  // Only the third word is non-zero, which is enough for the record to count as set.
  psp_store_u32(EM75_CLASS25_END_STATE + 8, 0xE5);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0x55);
  // Variant 9 skips both scripts, leaving the motion test as the only thing the update does.
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 9);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0x55u);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1047);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0xE5u);
  // The motions still differ, but an end record of zeros is not set, so the state stays.
  psp_store_u32(EM75_CLASS25_END_STATE + 8, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0x55);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0x55u);
}

}  // namespace
