// The em07 model methods: a mesh group's display bytes with the meshes the part breaks switch
// off, and the four joints turned about Y by the turn angles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace eb = game::eboot;

// Checks the two em07 model methods against small guest structures laid out at fixed addresses,
// with the model lookups faked. The mesh tests set the break counts, apply a group and read back
// one display byte per listed mesh. The joint tests build on the same fixture, add a joint-index
// record and joint matrices, and compare the matrices after a turn. Both depend on guest offsets
// written out as numbers here, so a changed record layout must be followed in these helpers.
constexpr u32 MONSTER = 0x08C00000, MODEL = 0x08D20000, ENTRIES = 0x08D30000, LIST = 0x08D40000;
constexpr u32 RECORD = 0x08D50000, JOINTS = 0x08D60000;

class Em07ModelMethodsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, ENTRIES);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0x80);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      group = reg(R_A1);
      // The bits above the low byte are noise that the method must drop: with count 6 it gets
      // 0x306 and has to loop six times.
      reg(R_V0) = 0x300 | count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // Position k lists mesh 2k + 1, so position and mesh number differ and a method that used the
    // position as the mesh would write the wrong entries.
    for (u32 k = 0; k < 8; ++k) psp_store_u8(LIST + k, 2 * k + 1);
  }
  // Gauges are 8 bytes apart, so parts 4, 5 and 6 sit at +32, +40 and +48. Parts 1 to 3 are left
  // alone because no mesh depends on them.
  void set_breaks(u32 p0, u32 p4, u32 p5, u32 p6) {
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, p0);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 32, p4);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 40, p5);
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 48, p6);
  }
  // Follows the same 2k + 1 rule as the list: position 2 is mesh 5, whose display byte is at
  // ENTRIES + 83.
  std::vector<u32> shown(u32 n) {
    std::vector<u32> v;
    for (u32 k = 0; k < n; ++k) v.push_back(psp_load_u8(ENTRIES + 16 * (2 * k + 1) + 3));
    return v;
  }
  void apply(u32 g) {
    // 0x11 is neither the fade level 0x80 nor the off value 0, so an entry that was not written
    // can be told from both.
    for (u32 k = 0; k < 32; ++k) psp_store_u8(ENTRIES + 16 * k + 3, 0x11);
    reg(R_A0) = MONSTER;
    reg(R_A1) = g;
    call(em::em07_mesh_group_apply::address);
  }
  u32 group = 0, count = 6;
};

TEST_F(Em07ModelMethodsTest, MeshGroupsFollowThePartBreaks) {
  struct Case {
    u32 group, p0, p4, p5, p6;
    std::vector<u32> shown;  // positions 0 to 5
  };
  const u32 V = 0x80;
  // Group 5 shows what group 2 hides. With part 0 broken once, group 2 loses position 3, while
  // group 5 keeps position 3 and loses 0, 1, 2 and 4, whose parts are still below their limits.
  // Position 5 has no rule in either group and keeps the fade level.
  const Case CASES[] = {
      {2, 0, 0, 0, 0, {V, V, V, V, V, V}},
      {2, 1, 0, 0, 0, {V, V, V, 0, V, V}},
      {2, 2, 0, 1, 2, {0, V, 0, 0, V, V}},
      {2, 0, 9, 2, 1, {V, 0, V, V, V, V}},
      {5, 1, 0, 0, 0, {0, 0, 0, V, 0, V}},
      {5, 0, 3, 2, 2, {V, V, 0, 0, V, V}},
      {5, 2, 2, 1, 1, {0, 0, V, V, 0, V}},
      {4, 0, 3, 0, 0, {0, V, V, V, V, V}},
      {4, 9, 2, 9, 9, {V, V, V, V, V, V}},
      {3, 9, 9, 9, 9, {V, V, V, V, V, V}},
      {0x10002, 1, 0, 0, 0, {V, V, V, 0, V, V}},  // the group's low 16 bits
      {0xFFFF, 9, 9, 9, 9, {V, V, V, V, V, V}},   // -1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 100 + c.p0);
    set_breaks(c.p0, c.p4, c.p5, c.p6);
    apply(c.group);
    // The lookup must receive the sign-extended group: 0x10002 arrives as 2 and 0xFFFF as
    // 0xFFFFFFFF, which matches no group with a rule.
    EXPECT_EQ(group, kit::sext16(c.group));
    EXPECT_EQ(shown(6), c.shown);
    // The loop's registers as its head keeps them: the position past the list and the constants.
    EXPECT_EQ(reg(R_T1), 6u);
    EXPECT_EQ(reg(R_T2), LIST + 6);
    EXPECT_EQ(reg(R_V1), 1u);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(reg(R_A0), 3u);
    EXPECT_EQ(reg(R_A2), 4u);
    EXPECT_EQ(reg(R_A3), 5u);
  }
}

TEST_F(Em07ModelMethodsTest, EmptyGroupWritesNothingAndARepeatedMeshTakesItsLaterPosition) {
  // The faked lookup now returns 0x300, whose low byte is zero, so the method leaves before its
  // loop and mesh 1 keeps the 0x11 filler.
  count = 0;
  apply(2);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 + 3), 0x11u);
  count = 4;
  // Each position writes its entry in list order, so for a mesh listed twice the last write
  // stands, whether that shows it or hides it.
  psp_store_u8(LIST + 3, 1);  // position 3 lists mesh 1 again (position 0)
  set_breaks(0, 0, 0, 2);      // position 0 off, position 3 kept
  apply(2);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 + 3), 0x80u);
  set_breaks(1, 0, 0, 0);      // position 3 off
  apply(2);
  EXPECT_EQ(psp_load_u8(ENTRIES + 16 + 3), 0u);
}

class Em07JointAnglesTest : public Em07ModelMethodsTest {
 protected:
  void SetUp() override {
    Em07ModelMethodsTest::SetUp();
    psp_store_u32(EM07_JOINT_INDEX_RECORD_PTR, RECORD);
    const s8 joints[4] = {1, 2, 3, 4};  // bytes +6 .. +9
    for (u32 k = 0; k < 4; ++k) psp_store_u8(RECORD + 6 + k, static_cast<u8>(joints[k]));
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      fetched.push_back(reg(R_A1));
      // Joints are 592 bytes apart with the local matrix at +336. The index is used unchecked, so
      // a negative one needs a different fake.
      reg(R_V0) = JOINTS + 592 * reg(R_A1);
    });
  }
  void set_rows(u32 joint, const f32 (&m)[16]) {
    for (u32 k = 0; k < 16; ++k) psp_store_float(JOINTS + 592 * joint + 336 + 4 * k, m[k]);
  }
  f32 at(u32 joint, u32 row, u32 k) { return psp_load_float(JOINTS + 592 * joint + 336 + 16 * row + 4 * k); }
  // The word at +1532 turns the joint named by record byte +6, and so on up to +1544 with byte +9.
  // Angles are in units of 65536 to a full turn.
  void turn(u32 a6, u32 a7, u32 a8, u32 a9) {
    psp_store_u32(MONSTER + 1532, a6);
    psp_store_u32(MONSTER + 1536, a7);
    psp_store_u32(MONSTER + 1540, a8);
    psp_store_u32(MONSTER + 1544, a9);
    reg(R_A0) = MONSTER;
    call(em::em07_joint_angles_apply::address);
  }
  std::vector<u32> fetched;
};

TEST_F(Em07JointAnglesTest, ZeroAnglesKeepTheAxesAndClearTheFourthFloats) {
  const f32 m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (u32 j = 1; j <= 4; ++j) set_rows(j, m);
  // The matrix fills +336 to +399, so a marker at +400 catches a write one float too far.
  for (u32 j = 1; j <= 4; ++j) psp_store_u32(JOINTS + 592 * j + 400, 0x5EB71E00 + j);  // past the matrix
  turn(0, 0, 0, 0);
  for (u32 j = 1; j <= 4; ++j) EXPECT_EQ(psp_load_u32(JOINTS + 592 * j + 400), 0x5EB71E00 + j);
  // Each joint is fetched twice, once as source and once as destination, hence the doubled
  // numbers.
  EXPECT_EQ(fetched, (std::vector<u32>{4, 4, 3, 3, 2, 2, 1, 1}));  // +1544 first
  for (u32 j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    for (u32 r = 0; r < 3; ++r) {
      EXPECT_EQ(at(j, r, 0), m[4 * r]);
      EXPECT_EQ(at(j, r, 1), m[4 * r + 1]);
      EXPECT_EQ(at(j, r, 2), m[4 * r + 2]);
      EXPECT_EQ(at(j, r, 3), 0.0f);
    }
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(at(j, 3, k), m[12 + k]);
  }
}

TEST_F(Em07JointAnglesTest, QuarterAndHalfTurns) {
  // The 7s in the fourth column must be cleared by the turn, while the last row must come through
  // as it is.
  const f32 m[16] = {1, 0, 0, 7, 0, 1, 0, 7, 0, 0, 1, 7, 4, 5, 6, 1};
  for (u32 j = 1; j <= 4; ++j) set_rows(j, m);
  turn(16384, 32768, 0, 0);  // joint 1 a quarter turn, joint 2 a half
  // Joint 1: (1,0,0) -> (0,0,-1); (0,0,1) -> (1,0,0).
  EXPECT_NEAR(at(1, 0, 0), 0.0f, 1e-6);
  EXPECT_NEAR(at(1, 0, 2), -1.0f, 1e-6);
  EXPECT_NEAR(at(1, 2, 0), 1.0f, 1e-6);
  EXPECT_NEAR(at(1, 2, 2), 0.0f, 1e-6);
  EXPECT_EQ(at(1, 1, 1), 1.0f);
  // Joint 2: x and z change sign.
  EXPECT_NEAR(at(2, 0, 0), -1.0f, 1e-6);
  EXPECT_NEAR(at(2, 2, 2), -1.0f, 1e-6);
  EXPECT_EQ(at(2, 1, 1), 1.0f);
  EXPECT_EQ(at(2, 3, 0), 4.0f);
  EXPECT_EQ(at(2, 0, 3), 0.0f);
}

TEST_F(Em07JointAnglesTest, SharedJointTurnsByEachAngleAndTopBitIsUnsigned) {
  // The byte is sign-extended before the lookup, so 0xFE arrives as 0xFFFFFFFE.
  for (u32 k = 0; k < 4; ++k) psp_store_u8(RECORD + 6 + k, 0xFE);  // joint -2 for all four
  fetched.clear();
  psp_store_u32(EM07_JOINT_INDEX_RECORD_PTR, RECORD);
  fake_fn(eb::model_joint_at::address, [this] {
    fetched.push_back(reg(R_A1));
    reg(R_V0) = JOINTS;
  });
  const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  set_rows(0, m);
  // All pairs share one matrix, and each reads what the one before it wrote, so the angles add up:
  // 4 * 8192 = 32768.
  turn(8192, 8192, 8192, 8192);  // four eighth turns: a half turn
  EXPECT_EQ(fetched, (std::vector<u32>(8, 0xFFFFFFFEu)));
  EXPECT_NEAR(at(0, 0, 0), -1.0f, 1e-5);
  EXPECT_NEAR(at(0, 2, 2), -1.0f, 1e-5);
  // 0x80000000 converts as 2^31 units: a whole number of turns (32768 of them), so no turn.
  set_rows(0, m);
  turn(0x80000000u, 0, 0, 0);
  // The angle is about 205887 radians, where neighbouring floats are 1/64 apart, so the result
  // needs a wider tolerance than the small angles do.
  EXPECT_NEAR(at(0, 0, 0), 1.0f, 1e-3);
  // 0x80004000 as unsigned is 2^31 + 16384 units; read signed it would differ in its float value.
  set_rows(0, m);
  turn(0x80004000u, 0, 0, 0);
  // The extra 16384 units are a quarter turn, and this element is minus the sine, so it comes to
  // -1.
  EXPECT_NEAR(at(0, 0, 2), -1.0f, 1e-2);
}

}  // namespace
