// The em75 joint burst emitter (class 0x23): the set-up, the anchor in the joint's frame, the
// schedule of its counter with the per-variant tables, and the motion test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_joint_burst_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The blocks lie 0x10000 apart so that the fields written in one cannot run into the next.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, WORK = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000, MATRIX = 0x08C60000;
// These two are plain marker values: the update only passes them on as arguments and does not read
// through them.
constexpr u32 TABLE_A = 0x1100, TABLE_B = 0x1200;
constexpr f32 TWO_PI = 6.2831855f;

// A full turn is 65536 units, so -0x4000 becomes -90 degrees and then about -1.5708. The tests
// compare floats exactly, so merging the divisions could change the last bit and fail them.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// One recorded spawner call: its argument registers, the three vectors copied out and the first
// four stack words. The records sit in words 0 and 1 for most spawners, but in words 2 and 3 for
// "joint", whose first two words are the addresses of the rotation and the scale.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0, t1, t2, t3;
  f32 position[4], rotation[4], scale[4];
  u32 words[4];
};

// The em75 set-up and update run for real, while the functions they call in the other modules are
// replaced by fakes that log or record. The defaults describe a variant 1 object whose motion
// still matches its owner's, so a test changes only what it is about.
class Em75JointBurstEmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, TABLE_A);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, TABLE_B);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    // The expected scales are this size times a table factor: 2 x 1.5 = 3 for the burst and the
    // streams, 2 x 0.5 = 1 for the ground effect and 2 x 0.25 = 0.5 for the rings.
    psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_SIZE, 2.0f);
    // The two codes must agree, or every update would also install the end record.
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1070);
    psp_store_u16(OBJECT + EM75_JOINT_BURST_EMITTER_MOTION_CODE, 1070);
    // Variant 1's tables; variant 0's stay zero.
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
    // Entries are 4 bytes apart even where just a halfword is read, so variant 1 sits at +4. The
    // base offsets are whole vectors, so there it sits at +16.
    psp_store_u16(0x09d52498 + 4, 36);          // the anchor joint
    // A negative joint shows whether the halfword is sign-extended on its way to the spawner.
    psp_store_u16(0x09d524a8 + 4, 0xFFF7);      // the attached effect's joint, -9
    psp_store_float(0x09d524c0 + 16, 1.0f);     // its base offset
    psp_store_float(0x09d524c0 + 20, 2.0f);
    psp_store_float(0x09d524c0 + 24, 3.0f);
    psp_store_float(0x09d524c0 + 28, 4.0f);
    psp_store_float(0x09d524f0 + 4, 1.5f);      // D
    psp_store_u32(0x09d52500 + 4, 3);           // N1
    psp_store_u32(0x09d52510 + 4, 2);           // N2
    psp_store_u16(0x09d52520 + 4, 77);          // the 20-frame stream's a3
    psp_store_u32(0x09d52530 + 4, 2);           // N3
    psp_store_u16(0x09d52540 + 4, 12);          // the ground joint
    psp_store_float(0x09d52550 + 4, 0.5f);      // E
    psp_store_float(0x09d52560 + 4, 0.25f);     // G
    psp_store_u32(0x09d52280 + 4, 0x09d5AAA0);  // the 20-frame stream's second record
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -50.0f);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("r");
      reg(R_V0) = 0x10123;  // only the low halfword counts
    });
    // A record of three words counts as set when at least one of them is nonzero, so storing a
    // single word is enough for a test to switch a record on.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook");
    });
    // The fake writes three floats and leaves the fourth alone, which lets the anchor test check
    // that the position's w survives. The joint number in the log separates the anchor lookup from
    // the ground one.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("joint" + std::to_string(reg(R_A2)));
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * (k + 1));
    });
    // The matrix block is zero unless a test fills it, and then the offset adds nothing to the
    // joint's position.
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("matrix" + std::to_string(reg(R_A1)));
      reg(R_V0) = MATRIX;
    });
    const std::pair<u32, const char*> spawners[] = {{gs::spawn_class21_b::address, "b"},
                                                    {gs::model_effect_spawn_17::address, "d"},
                                                    {gs::model_effect_spawn_100c::address, "joint"}};
    for (const auto& s : spawners) {
      const std::string name = s.second;
      fake_fn(s.first, [this, name] {
        Spawn c{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                {}, {}, {}, {}};
        const bool joint = name == "joint";
        // Quad loads on the PSP need 16-byte alignment, so each vector address is checked. For
        // "joint" the registers t1 and t2 hold plain numbers, and its vectors come from t3 and the
        // first two stack words instead.
        for (const u32 v : {reg(R_T1), reg(R_T2), reg(R_T3)}) EXPECT_EQ(joint ? 0u : v & 15, 0u);  // 16-byte vectors
        if (joint) {
          EXPECT_EQ(reg(R_T3) & 15, 0u);
          EXPECT_EQ(psp_load_u32(reg(R_SP)) & 15, 0u);
          EXPECT_EQ(psp_load_u32(reg(R_SP) + 4) & 15, 0u);
        }
        const u32 vectors[3] = {joint ? reg(R_T3) : reg(R_T1), joint ? psp_load_u32(reg(R_SP)) : reg(R_T2),
                                joint ? psp_load_u32(reg(R_SP) + 4) : reg(R_T3)};
        // The vectors are copied during the call because the update reuses the same stack slots
        // for its next spawn; read afterwards, they would all show the last scale and point.
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(vectors[0] + 4 * k);
          c.rotation[k] = psp_load_float(vectors[1] + 4 * k);
          c.scale[k] = psp_load_float(vectors[2] + 4 * k);
          c.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        spawns.push_back(c);
        log.push_back(name);
        reg(R_V0) = static_cast<u32>(-1);
      });
    }
  }
  // Clearing both records first means that each check sees one update only. The counter is stored
  // as a halfword, so 0xFFFC is read back as -4.
  void update(u32 counter) {
    spawns.clear();
    log.clear();
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, counter);
    reg(R_A0) = OBJECT;
    call(em::em75_class23_update::address);
  }
  // The a3 value tells apart spawns that share a spawner and an effect number, such as 88, 35 and
  // 77 for the streams. For "joint" a3 is an address, so it is left out.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const Spawn& s : spawns) n.push_back(s.name == "joint" ? s.name : s.name + ":" + std::to_string(s.a3));
    return n;
  }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
};

TEST_F(Em75JointBurstEmitterTest, SetupKeepsYawAndMotion) {
  // The whole word has to be taken as signed: the expected angle is a quarter turn below zero, not
  // three quarters above it.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0xFFFFC000);  // a signed word: -0x4000
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1091);
  psp_store_u32(EM75_CLASS23_STATE, 0x31);
  reg(R_A0) = OBJECT;
  call(em::em75_class23_setup::address);
  EXPECT_EQ(log, std::vector<std::string>{"hook"});
  EXPECT_EQ(psp_load_float(OBJECT + EM75_JOINT_BURST_EMITTER_ROTATION + 4), radians(-0x4000));
  EXPECT_EQ(psp_load_float(OBJECT + EM75_JOINT_BURST_EMITTER_ROTATION), 0.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_JOINT_BURST_EMITTER_MOTION_CODE), 1091u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x31u);
  // An all-zero record counts as unset, so the second set-up must leave the object's state at
  // 0x44.
  psp_store_u32(EM75_CLASS23_STATE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x44);
  reg(R_A0) = OBJECT;
  call(em::em75_class23_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x44u);
}

TEST_F(Em75JointBurstEmitterTest, AnchorFollowsTheJointFrame) {
  // Rows of the joint's matrix: R0 = (1, 0, 0), R1 = (0, 2, 0), R2 = (0, 0, 3), R3 ignored.
  psp_store_float(MATRIX, 1.0f);
  psp_store_float(MATRIX + 20, 2.0f);
  psp_store_float(MATRIX + 40, 3.0f);
  // The off-diagonal entry tells rows from columns: y moves by 10 x 0.5 + 20 x 2 = 45, and with
  // the matrix transposed the 0.5 would go into x instead.
  psp_store_float(MATRIX + 4, 0.5f);  // R0.y
  psp_store_float(MATRIX + 48, 99.0f);
  psp_store_float(MATRIX + 12, 5.0f);  // the rows' fourth floats move nothing
  psp_store_float(MATRIX + 28, 5.0f);
  psp_store_float(MATRIX + 44, 5.0f);
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET, 10.0f);
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET + 4, 20.0f);
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_OFFSET + 8, 30.0f);
  psp_store_float(OBJECT + MANAGED_OBJECT_POSITION + 12, 7.0f);
  // Counter 1000 is on none of the streams, so the log holds just the two anchor calls.
  update(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"joint36", "matrix36"}));
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 100.0f + 10.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4), 200.0f + (10.0f * 0.5f + 40.0f));
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 8), 300.0f + 90.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 12), 7.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 1001u);
}

// A stream fires when the counter's distance from its first frame divides evenly by the period and
// the quotient is below the length. With N1 = 3, c = 26 gives 20 / 10 = 2 and fires, while c = 36
// gives 3 and does not. A negative quotient is below a positive length too, which is why c = 1
// belongs to the second stream: (1 - 11) / 10 = -1.
TEST_F(Em75JointBurstEmitterTest, ScheduleByCounter) {
  // N1 = 3: c = 6, 16, 26; N2 = 2: c = 1, 11, 21; N3 = 2: c = 14, 34.
  struct Case {
    u32 counter;
    std::vector<std::string> spawns;
  };
  const Case cases[] = {
      {0, {"joint"}},
      {1, {"b:35"}},
      {2, {"b:88", "b:42", "d:132", "d:132", "d:132", "d:132"}},
      {6, {"b:88"}},
      {11, {"b:35"}},
      {14, {"b:77"}},
      {16, {"b:88"}},
      {21, {"b:35"}},
      {26, {"b:88"}},
      {31, {}},
      {34, {"b:77"}},
      {36, {}},
      {54, {}},
      {0xFFFC, {"b:88"}},  // -4 = 6 - 10: the 10-frame stream with the quotient -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    update(c.counter);
    EXPECT_EQ(names(), c.spawns);
  }
}

TEST_F(Em75JointBurstEmitterTest, AttachedEffectArguments) {
  // The base and extra offsets are added in x, y and z: 1 + 0.5, 2 + 0 and 3 - 1. The w comes from
  // the table alone, so the 50 stored below must not show up.
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET, 0.5f);
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET + 8, -1.0f);
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_EXTRA_OFFSET + 12, 50.0f);
  update(0);
  ASSERT_EQ(spawns.size(), 1u);
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.a0, 4365u);
  EXPECT_EQ(s.a1, OWNER);
  EXPECT_EQ(s.a2, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(s.a3, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(s.t0, 92u);
  EXPECT_EQ(s.t1, 8u);
  // The halfword 0xFFF7 arrives as the 32-bit value -9.
  EXPECT_EQ(s.t2, 0xFFFFFFF7u);
  EXPECT_EQ(s.position[0], 1.5f);
  EXPECT_EQ(s.position[1], 2.0f);
  EXPECT_EQ(s.position[2], 2.0f);
  EXPECT_EQ(s.position[3], 4.0f);  // the table's w
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(s.rotation[k], 0.0f);
  EXPECT_EQ(s.scale[0], 2.0f);
  EXPECT_EQ(s.scale[3], 0.0f);
  EXPECT_EQ(s.words[2], 0x09d520d8u);
  EXPECT_EQ(s.words[3], 0x09d52100u);
}

TEST_F(Em75JointBurstEmitterTest, BurstGroupArguments) {
  update(2);
  ASSERT_EQ(spawns.size(), 6u);
  // The ground joint is looked up after the burst has spawned, and the four ring pieces then reuse
  // that point without another lookup.
  EXPECT_EQ(log, (std::vector<std::string>{"joint36", "matrix36", "b", "joint12", "b", "d", "d", "d", "d"}));
  const Spawn& burst = spawns[0];
  EXPECT_EQ(burst.a0, 4109u);
  EXPECT_EQ(burst.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(burst.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(burst.t0, 8u);
  // The burst gets the address of the object's own position field, not a copy on the stack.
  EXPECT_EQ(burst.t1, OBJECT + MANAGED_OBJECT_POSITION);
  EXPECT_EQ(burst.scale[0], 2.0f * 1.5f);
  EXPECT_EQ(burst.scale[2], 3.0f);
  EXPECT_EQ(burst.words[0], 0x09d52120u);
  EXPECT_EQ(burst.words[1], 0x09d52158u);
  const Spawn& ground = spawns[1];
  EXPECT_EQ(ground.a0, 12u);
  EXPECT_EQ(ground.t0, 8u);
  EXPECT_EQ(ground.position[0], 100.0f);
  // The joint supplies x and z, but its height of 200 is replaced by the owner's ground height
  // plus the lift: -50 + 10 = -40.
  EXPECT_EQ(ground.position[1], -40.0f);
  EXPECT_EQ(ground.position[2], 300.0f);
  // Each scale starts again from the object's size, so this is 2 x 0.5 and not the burst's 3 x
  // 0.5.
  EXPECT_EQ(ground.scale[0], 1.0f);
  EXPECT_EQ(ground.words[0], 0x09d52290u);
  EXPECT_EQ(ground.words[1], 0x09d522b8u);
  const u32 rings[4][2] = {{0x09d522d8, 0x09d52398}, {0x09d52300, 0x09d523c0}, {0x09d52328, 0x09d523e8},
                           {0x09d52360, 0x09d52410}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Spawn& r = spawns[2 + i];
    EXPECT_EQ(r.a0, 4205u);
    EXPECT_EQ(r.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(r.t0, 14u);
    EXPECT_EQ(r.position[0], 100.0f);
    // The rings lie at the ground height itself, so the height is written again without the lift
    // of 10.
    EXPECT_EQ(r.position[1], -50.0f);
    EXPECT_EQ(r.scale[1], 0.5f);
    EXPECT_EQ(r.words[0], rings[i][0]);
    EXPECT_EQ(r.words[1], rings[i][1]);
    EXPECT_EQ(r.words[2], 0x09d52438u);
    EXPECT_EQ(r.words[3], 0x09d52470u);
  }
}

TEST_F(Em75JointBurstEmitterTest, StreamArguments) {
  psp_store_float(OBJECT + EM75_JOINT_BURST_EMITTER_ROTATION + 4, 0.625f);
  update(6);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].a0, 4109u);
  EXPECT_EQ(spawns[0].t0, 15u);
  EXPECT_EQ(spawns[0].scale[0], 3.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d52178u);
  EXPECT_EQ(spawns[0].words[1], 0x09d521b0u);
  // The roll stream combines the yaw kept at set-up with a drawn angle in z, which uses only the
  // low halfword of the random value.
  update(11);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log.back(), "b");
  EXPECT_EQ(spawns[0].t0, 10u);
  EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[0].rotation[1], 0.625f);
  EXPECT_EQ(spawns[0].rotation[2], radians(0x123));
  EXPECT_EQ(spawns[0].rotation[0], 0.0f);
  EXPECT_EQ(spawns[0].scale[0], 3.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d521d0u);
  EXPECT_EQ(spawns[0].words[1], 0x09d52208u);
  // At c = 34 the 20-frame stream fires for the second time. It takes the model and draw record
  // from the object rather than the manager's shared sets, and its second record from the
  // variant's table.
  update(34);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].a1, TABLE_A);
  EXPECT_EQ(spawns[0].a2, TABLE_B);
  EXPECT_EQ(spawns[0].a3, 77u);
  EXPECT_EQ(spawns[0].t0, 20u);
  EXPECT_EQ(spawns[0].scale[0], 3.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d52228u);
  EXPECT_EQ(spawns[0].words[1], 0x09d5AAA0u);
  // N2 = 0: the roll stream fires at c = 1 only.
  psp_store_u32(0x09d52510 + 4, 0);
  // With a length of 0 the quotient -1 at c = 1 still passes, while the quotient 0 at c = 11 does
  // not.
  update(1);
  EXPECT_EQ(spawns.size(), 1u);
  update(11);
  EXPECT_TRUE(spawns.empty());
}

TEST_F(Em75JointBurstEmitterTest, MotionTestInstallsTheEndRecord) {
  psp_store_u32(EM75_CLASS23_END_STATE + 4, 0xE3);
  struct Case {
    u32 stored, motion;
    bool ends;
  };
  // The kept code is sign-extended before the comparison and the owner's is not. Equal codes up to
  // 0x7FFF therefore match, but 0x8001 becomes -32767 against 32769 and ends the emitter.
  const Case cases[] = {{1070, 1070, false}, {1070, 1071, true}, {0x8001, 0x8001, true}, {0x7FFF, 0x7FFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    psp_store_u16(OBJECT + EM75_JOINT_BURST_EMITTER_MOTION_CODE, c.stored);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    // The marker 0x55 shows whether the end record was copied over the object's state.
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 4, 0x55);
    // No stream fires at counter 500, so only the motion test can act here.
    update(500);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), c.ends ? 0xE3u : 0x55u);
  }
  psp_store_u32(EM75_CLASS23_END_STATE + 4, 0);
  update(500);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0x55u);
  update(0x7FFF);  // the counter wraps to -32768
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0x8000u);
}

}  // namespace
