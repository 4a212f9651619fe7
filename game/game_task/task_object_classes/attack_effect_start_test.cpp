/*
 * Runs attack_effect_start on an object laid out in emulated guest memory, with the functions it
 * calls replaced by fakes, most of which log their arguments. The fixture's SetUp installs the
 * fakes and gives no kind a start joint; each test then writes the tables and fields it needs,
 * calls start with a kind and compares memory and, in some tests, the log. take hands over the log
 * and empties it, so a test with several cases has to drain it between them if it checks the log.
 * Expected floats are compared exactly, so the order of their operations matters.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 WORK = 0x08CC0000, MATRIX = 0x08CD0000, TABLE = 0x08C50000, MAP = 0x08CE4000;
constexpr u32 FORWARD = gt::attack_effect_forward_slot36::address;

using Events = std::vector<std::string>;

// A full turn is 65536 units, so 0x4000 gives about 1.5708. Values above a turn are not reduced,
// and the order of the factors decides the rounding that the exact comparisons see.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

class AttackEffectStartTest : public TaskClassTest {
 protected:
  // Rolls for the random16 fake, taken from the front. What is left over tells a test whether a
  // draw happened.
  std::vector<u32> randoms;

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // The object's first word points to its virtual table, whose entry at +36 leads to the logging
    // fake for FORWARD.
    psp_store_u32(OBJECT, TABLE);
    psp_store_u32(TABLE + 36, FORWARD);
    psp_store_u32(OBJECT + 16, OWNER);
    for (u32 k = 0; k < 19; ++k) psp_store_u8(START_JOINTS + k, 255);
    fake_fn(gt::task_object_set_flags192::address, [this] { log("flags " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = MATRIX;
    });
    // An empty queue yields 0, so tests that do not care about the roll get mode 0; the draw
    // itself is not logged.
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = 0;
      if (!randoms.empty()) {
        reg(R_V0) = randoms.front();
        randoms.erase(randoms.begin());
      }
    });
    fake_fn(gs::collision_probe_a::address, [this] {
      // The x coordinate is read through a1 at call time, which shows that the position was stored
      // before the probe.
      log("ground " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          std::to_string(psp_load_float(reg(R_A1))));
      guest_regs.f[0] = -12.5f;
    });
    fake_fn(gt::attack_effect_chain_setup::address, [this] { log("chain " + hex(reg(R_A0))); });
    fake_fn(gt::attack_effect_setup_pieces::address, [this] {
      // Logging the second position's x and the word at 132 proves that both were written before
      // the setup call.
      log("pieces " + hex(reg(R_A0)) + " " + std::to_string(psp_load_float(OBJECT + 80)) + " " + str(psp_load_u32(OBJECT + 132)));
    });
    fake_fn(gt::attack_effect_select_hit_record::address, [this] { log("hit " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    fake_fn(gt::task_object_take_serial::address, [this] { log("serial " + hex(reg(R_A0))); });
    fake_fn(FORWARD, [this] { log("slot36 " + hex(reg(R_A0))); });
    set_record(NEXT_STATE, 0x41, 0x42, 0x43);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  static void position(f32 x, f32 y, f32 z, f32 w) {
    psp_store_float(OBJECT + 64, x);
    psp_store_float(OBJECT + 68, y);
    psp_store_float(OBJECT + 72, z);
    psp_store_float(OBJECT + 76, w);
  }
  static f32 at(u32 offset) { return psp_load_float(OBJECT + offset); }
  void start(u32 kind) {
    psp_store_u8(OBJECT + 13, kind);
    reg(R_A0) = OBJECT;
    run(gt::attack_effect_start::address);
  }
  // The four closing calls in their required order; the first entry varies because kinds 15 and 16
  // set up a chain.
  static Events closing(const std::string& setup) {
    return {setup, "hit " + hex(OBJECT) + " " + hex(OWNER), "serial " + hex(OBJECT), "slot36 " + hex(OBJECT)};
  }
};

// The common path: state cleared, the launch velocity turned by pitch then yaw, the fall, the
// closing steps in order and the next-state record; only five kinds skip the 0x200 flag.
TEST_F(AttackEffectStartTest, LaunchAndClosingSteps) {
  const struct {
    u32 kind;
    u32 flag;
    const char* setup;
  } cases[] = {{0, 0, "pieces"}, {1, 0, "pieces"}, {6, 0, "pieces"},  {7, 0, "pieces"},   {18, 0, "pieces"},
               {2, 0x200, "pieces"}, {9, 0x200, "pieces"}, {15, 0x200, "chain"}, {16, 0x200, "chain"},
               {17, 0x200, "pieces"}, {14, 0x200, "pieces"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Fields the start must clear are dirtied for each case, so a zero afterwards cannot be left
    // over from an earlier case.
    psp_store_u8(OBJECT + 137, 5);
    psp_store_u8(OBJECT + 138, 6);
    psp_store_u16(OBJECT + 194, 77);
    psp_store_u8(OBJECT + 60, 1);
    psp_store_u32(OBJECT + 132, 0x1234);
    psp_store_u32(OBJECT + 144, 0x2000);   // an eighth turn down
    psp_store_u32(OBJECT + 148, 0x14000);  // a turn and a quarter: not reduced
    psp_store_float(LAUNCH_SPEEDS + 4 * c.kind, 40.0f);
    psp_store_float(FALL_ACCELERATIONS + 4 * c.kind, -0.75f);
    // Offset 188, the fourth word of the acceleration, has to survive, as does the word at 96 just
    // past the second position.
    psp_store_float(OBJECT + 188, 3.0f);
    psp_store_float(OBJECT + 172, 9.0f);
    psp_store_float(OBJECT + 176, 9.0f);
    psp_store_float(OBJECT + 184, 9.0f);
    psp_store_float(OBJECT + 96, 9.0f);
    // Byte 38 picks entry 3 of the row word table, hence the value placed at +12; it should end up
    // at offset 52.
    psp_store_u8(OBJECT + 38, 3);
    psp_store_u32(ATTACK_EFFECT_START_ROW_WORDS + 12, 0xABCD);
    psp_store_u32(OBJECT + 56, 9);
    set_record(OBJECT + 120, 1, 2, 3);
    position(1.0f, 2.0f, 3.0f, 4.0f);
    start(c.kind);
    const std::string setup = std::string(c.setup) == "chain" ? "chain " + hex(OBJECT)
                                            : "pieces " + hex(OBJECT) + " 1.000000 0";
    Events want{"flags " + hex(OBJECT) + " " + hex(c.flag)};
    for (const auto& e : closing(setup)) want.push_back(e);
    // Kind 14 replaces the position, so the x of 1.000000 in the expected pieces entry does not
    // hold for it.
    if (c.kind != 14) { EXPECT_EQ(take(), want); }
    take();
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 60), 0u);
    const f32 p = radians(0x2000), y = radians(0x14000);
    const f32 cp = gt::vec::vcos(p), sp = gt::vec::vsin(p), cy = gt::vec::vcos(y), sy = gt::vec::vsin(y);
    // (0, 0, 40) about X: (0, 0 * cp - 40 * sp, 0 * sp + 40 * cp), then about Y.
    const f32 vy = 0.0f * cp - 40.0f * sp, vz = 0.0f * sp + 40.0f * cp;
    EXPECT_EQ(at(160), 0.0f * cy + vz * sy);
    EXPECT_EQ(at(164), vy);
    EXPECT_EQ(at(168), vz * cy - 0.0f * sy);
    EXPECT_EQ(at(172), 0.0f);
    EXPECT_EQ(at(176), 0.0f);
    EXPECT_EQ(at(180), -0.75f);
    EXPECT_EQ(at(184), 0.0f);
    EXPECT_EQ(at(188), 3.0f);
    if (c.kind != 14) {
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(at(80 + 4 * k), static_cast<f32>(k + 1));
      EXPECT_EQ(at(64), 1.0f);  // no joint: the position stays
    }
    EXPECT_EQ(at(96), 9.0f);  // four words of previous position only
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0xABCDu);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), 0x41u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), 0x42u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), 0x43u);
  }
}

// An all-zero next-state record keeps the handler the object had.
TEST_F(AttackEffectStartTest, EmptyNextStateKeepsTheHandler) {
  set_record(NEXT_STATE, 0, 0, 0);
  set_record(OBJECT + 120, 1, 2, 3);
  start(3);
  EXPECT_EQ(psp_load_u32(OBJECT + 120), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 128), 3u);
}

// A start joint puts the object at the joint's translation plus the kind's offset in its axes,
// whatever the kind (no pick, no ground probe for kind 12).
TEST_F(AttackEffectStartTest, StartsAtTheOwnersJoint) {
  psp_store_u8(START_JOINTS + 12, 9);
  psp_store_u8(OBJECT + 138, 7);
  // One roll is queued and must still be there at the end: the joint path does not reach kind 12's
  // draw.
  randoms = {5};
  // The offset is multiplied with each of the first three rows in turn, then words 12 to 14 are
  // added: y = 0 * 1 + 1 * 10 + 3 * 100 + 200 = 510.
  const f32 m[16] = {1, 2, 0, 0, 0, 1, 3, 0, 2, 0, 1, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, m[i]);
  // 144 is 12 * 12: each kind has three floats of offset, and these are kind 12's.
  psp_store_float(EFFECT_JOINT_OFFSETS + 144, 1.0f);
  psp_store_float(EFFECT_JOINT_OFFSETS + 148, 10.0f);
  psp_store_float(EFFECT_JOINT_OFFSETS + 152, 100.0f);
  position(0.0f, 0.0f, 0.0f, 7.0f);
  start(12);
  const Events got = take();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[1], "joint " + hex(OWNER) + " 9");
  EXPECT_EQ(got[2], "pieces " + hex(OBJECT) + " 121.000000 0");
  EXPECT_EQ(randoms.size(), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(at(64), 121.0f);  // 100 + 1 + 20
  EXPECT_EQ(at(68), 510.0f);  // 200 + 10 + 300
  EXPECT_EQ(at(72), 402.0f);  // 300 + 2 + 100
  EXPECT_EQ(at(76), 7.0f);
  EXPECT_EQ(at(80), 121.0f);
}

// Kind 14: a pick from the roll, the variant's point, and an offset of 3 x (seed & 0xFF) along the
// seed's direction, the seed stepped (variant & 7) times from the owner's action seed.
TEST_F(AttackEffectStartTest, SeededOffsetOfKind14) {
  // Variant 8 masks to no steps but still uses point 8, variant 15 masks to seven, and seed 0 with
  // one step covers the replacement by 1. The roll 65362 gives mode 1.
  const struct {
    u32 variant, seed, roll;
  } cases[] = {{0, 0, 7}, {8, 1234, 8}, {1, 0, 9}, {3, 500, 65362}, {15, 65000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant * 100000 + c.seed);
    randoms = {c.roll};
    psp_store_u8(OBJECT + 139, c.variant);
    psp_store_u16(OWNER + 802, c.seed);
    const u32 point = SEEDED_POINTS + 16 * c.variant;
    psp_store_float(point, 10.0f);
    psp_store_float(point + 4, 20.0f);
    psp_store_float(point + 8, 30.0f);
    psp_store_float(point + 12, 5.0f);
    psp_store_u8(OBJECT + 28, 4);
    start(14);
    u32 seed = c.seed;
    for (u32 i = 0; i < (c.variant & 7); ++i) {
      if (seed == 0) seed = 1;
      seed = seed * 176 % 65363;
    }
    const f32 d = static_cast<f32>(3 * (seed & 0xFF)), a = radians(static_cast<s32>(seed));
    const f32 ca = gt::vec::vcos(a), sa = gt::vec::vsin(a);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.roll % 3);
    EXPECT_EQ(at(64), 10.0f + (0.0f * ca + d * sa));
    EXPECT_EQ(at(68), 20.0f);
    EXPECT_EQ(at(72), 30.0f + (d * ca - 0.0f * sa));
    EXPECT_EQ(at(76), 5.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 28), 34u);
  }
}

// Kind 12: the variant's point turned by the yaw onto the owner, on the ground; the hit boost only
// below variant 24.
TEST_F(AttackEffectStartTest, GroundPointOfKind12) {
  // 23 and 24 sit on the two sides of the boost limit.
  for (const u32 variant : {2u, 23u, 24u, 30u}) {
    SCOPED_TRACE(variant);
    randoms = {5};
    psp_store_u8(OBJECT + 139, variant);
    // A quarter turn takes the point's (0, 50) in x and z to about (50, 0), so the object ends
    // near x 1050, z 3000.
    psp_store_u32(OBJECT + 148, 0x4000);
    const u32 point = SCENE_POINTS + 16 * variant;
    psp_store_float(point, 0.0f);
    psp_store_float(point + 4, 8.0f);
    psp_store_float(point + 8, 50.0f);
    psp_store_float(OWNER + 512, 1000.0f);
    psp_store_float(OWNER + 516, 2000.0f);
    psp_store_float(OWNER + 520, 3000.0f);
    psp_store_float(OWNER + 524, 6.0f);
    psp_store_u8(OBJECT + 28, 250);
    f32 probed_y = 0.0f;  // the height the ground probe starts from: the point's over the owner's
    // Replaces the fixture's fake because that one records only x. It captures a local of this
    // iteration by reference, so it is installed anew each time round.
    fake_fn(gs::collision_probe_a::address, [&] {
      log("ground " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          std::to_string(psp_load_float(reg(R_A1))));
      probed_y = psp_load_float(reg(R_A1) + 4);
      guest_regs.f[0] = -12.5f;
    });
    start(12);
    EXPECT_EQ(probed_y, 2008.0f);
    const Events got = take();
    const f32 c = gt::vec::vcos(radians(0x4000)), s = gt::vec::vsin(radians(0x4000));
    const f32 x = 0.0f * c + 50.0f * s + 1000.0f;
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[1], "ground " + hex(MAP) + " " + hex(OBJECT + 64) + " 0 " + std::to_string(x));
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
    EXPECT_EQ(at(64), x);
    EXPECT_EQ(at(68), -12.5f);
    EXPECT_EQ(at(72), 50.0f * c - 0.0f * s + 3000.0f);
    EXPECT_EQ(at(76), 6.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 28), variant < 24 ? 24u : 250u);  // 250 + 30 wraps to 24
  }
}

// Kind 8: the mapped area picks three or four landing points, the action seed the point, and the
// object starts where 60 frames of its launch and fall bring it onto the point.
TEST_F(AttackEffectStartTest, LandingPointOfKind8) {
  // Flag 1 sends the area through its mapped counterpart, flag 0 uses the area itself: area 40
  // mapped to 179 gives table 0x09C09910 only with the flag set. Table 0x09C09860 holds three
  // points and the others here four, so seed 7 gives index 1 in the first and 3 in 0x09C09910.
  const struct {
    u32 area, flag, mapped, seed, table, index;
  } cases[] = {
      {0xFFFF, 0, 0, 7, 0x09C09860, 1},  {40, 0, 179, 7, 0x09C09860, 1}, {40, 1, 179, 7, 0x09C09910, 3},
      {41, 1, 178, 4, 0x09C098D0, 0},    {42, 1, 177, 6, 0x09C09890, 2}, {43, 1, 0xFFFF, 5, 0x09C09860, 2},
      {177, 0, 0, 9, 0x09C09890, 1},     {44, 1, 180, 9, 0x09C09860, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area * 1000 + c.mapped);
    if (c.area != 0xFFFF) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * c.area, c.flag);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * c.area, c.mapped);
    }
    psp_store_u16(OBJECT + 24, c.area);
    psp_store_u16(OBJECT + 208, c.seed);
    // With both angles zero the velocity is (0, 0, 2), so z starts at -100 - 120 = -220 while x
    // stays at 100.
    psp_store_u32(OBJECT + 144, 0);
    psp_store_u32(OBJECT + 148, 0);
    psp_store_float(LAUNCH_SPEEDS + 32, 2.0f);
    psp_store_float(FALL_ACCELERATIONS + 32, -0.5f);
    const u32 p = c.table + 16 * c.index;
    psp_store_float(p, 100.0f);
    psp_store_float(p + 4, 10.0f);
    psp_store_float(p + 8, -100.0f);
    position(0.0f, 0.0f, 0.0f, 9.0f);
    start(8);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.index);
    const f32 vx = at(160), vy = at(164), vz = at(168);
    EXPECT_EQ(at(64), 100.0f - 60.0f * vx);
    EXPECT_EQ(at(68), 10.0f - 60.0f * vy - 0.5f * -0.5f * 60.0f * 60.0f);  // 10 - 0 + 900
    EXPECT_EQ(at(72), -100.0f - 60.0f * vz);
    EXPECT_EQ(at(76), 9.0f);
    // Clearing x keeps a later case from passing with the 100 left by this one.
    psp_store_float(p, 0.0f);
  }
}

}  // namespace
