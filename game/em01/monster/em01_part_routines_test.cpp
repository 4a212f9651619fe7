// The em01 part and effect routines: the class-0x18 effect and its reaction, the part group with
// both rule sets, and the turn of four joints.
#include "game/em01/monster/em01_test_fixture.h"

#include <cmath>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Checks the em01 part and effect routines on guest memory laid out at these fixed addresses, with
// every engine call they make replaced by a fake. The fakes hand back the list, the count and the
// joints placed here, and log the arguments they receive, so a test sees both the calls and the
// bytes left behind. Part tests fill the list and records through `apply`, then read the result by
// position with `shown`. The joint test places one block per joint, 0x400 bytes apart.
constexpr u32 MODEL = 0x08C90000, RECORDS = 0x08C91000, LIST = 0x08C92000, JOINT_SET = 0x08C93000;
constexpr u32 JOINTS = 0x08C94000;

class Em01PartRoutinesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      // The hold time is printed signed because the body sign-extends the halfword: 0xFF38 must
      // arrive as -200, not 65336.
      note("class18 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("test");
      // The whole word is returned so that tests can set bits above the low byte, which the caller
      // has to mask off.
      reg(R_V0) = bytes;
    });
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, RECORDS);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      note("count " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      note("joint " + std::to_string(static_cast<s32>(reg(R_A1))));
      reg(R_V0) = JOINTS + 0x400 * (reg(R_A1) & 0xF);
    });
  }
  static void gauge_breaks(u32 p, u32 b) {
    // The stride of 8 has to match ACTOR_DAMAGE_GAUGE_SIZE, or the rules would read other bytes
    // than the ones set here.
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + 8 * p + ACTOR_DAMAGE_GAUGE_BREAKS, b);
  }
  // The group's parts at positions 0-7 are parts 7 down to 0; every record's byte +3 starts at 9.
  Log apply(u32 group) {
    // The reversed list keeps position and part number apart: hiding position 3 must clear record
    // 4. The starting 9 tells an untouched record from one given the fade level or 0.
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u8(LIST + k, 7 - k);
      psp_store_u8(RECORDS + 16 * k + 3, 9);
    }
    reg(R_A1) = group;
    return run(em::em01_part_group_apply::address);
  }
  // The parts (by position) left with the fade level after the group's rules.
  static std::string shown(u32 n) {
    std::string s;
    // Any nonzero byte counts as shown, even the initial 9, so rule tests need a nonzero fade
    // level.
    for (u32 k = 0; k < n; ++k) s += psp_load_u8(RECORDS + 16 * (7 - k) + 3) == 0 ? '.' : 'x';
    return s;
  }
  u32 bytes = 0, count = 8;
};

TEST_F(Em01PartRoutinesTest, Class18EffectWithTheKindsHoldTime) {
  const u32 f = em::em01_class18_spawn_and_react::address;
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 41);
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 41 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF38);  // -200
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 7);
  EXPECT_EQ(run(f), Log{"class18 2,34,-200 @0"});  // not controlled
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0xFF38u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 7u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-200 @0", "test @0", "next 4,10,2 @0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-200 @0", "test @0", "next 4,9,2 @0"}));
  // Low byte 1 blocks the reaction; 0x100 below has low byte 0 and passes, leaving the gauge bit
  // 0x08 as the only thing that blocks.
  bytes = 0x101;
  EXPECT_EQ(run(f), (Log{"class18 2,34,-200 @0", "test @0"}));
  bytes = 0x100;
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 0x08);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-200 @0", "test @0"}));
  // Every bit except 0x08 is set, and the reaction still goes out.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 0xF7);
  EXPECT_EQ(run(f), (Log{"class18 2,34,-200 @0", "test @0", "next 4,9,2 @0"}));
}

TEST_F(Em01PartRoutinesTest, PartGroupWritesTheFadeLevelThenTheRules) {
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 200);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 5);  // no rules
  // Only the low halfword of the group counts, so 0x10003 reaches the model lookup as 3.
  EXPECT_EQ(apply(0x10003), Log{"count 3 @0"});
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(RECORDS + 16 * k + 3), 200u) << k;
  // The loop tests its count at the bottom, so an empty group must leave before it; otherwise
  // position 0 would be written.
  count = 0;
  apply(3);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(RECORDS + 16 * k + 3), 9u) << k;
  count = 2;
  apply(0xFFFF);
  EXPECT_EQ(psp_load_u8(RECORDS + 16 * 7 + 3), 200u);
  // Part 5 sits at position 2, just past a count of 2.
  EXPECT_EQ(psp_load_u8(RECORDS + 16 * 5 + 3), 9u);
}

// Each string gives the expected result for positions 0 to 7, with a dot for a hidden part. In
// group 3, gauge 6 at one break hides positions 0 and 1, and unbroken gauges 2 and 1 hide 2 and 3,
// giving "....xxxx". Group 4 goes the other way: its position 0 is hidden from the second break of
// gauge 6 on.
TEST_F(Em01PartRoutinesTest, RulesOfKinds1And37And42) {
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 1);
  const struct {
    u32 group, b1, b2, b6, marks;
    const char* parts;
  } CASES[] = {
      {0, 0, 0, 0, 1, "xxxxx.xx"}, {0, 1, 1, 0, 0, "..xxx..x"}, {1, 0, 0, 0, 0, "x.xxxxxx"},
      {1, 0, 0, 0, 1, "xxxxxxxx"}, {2, 0, 0, 0, 0, "xxx.xxxx"}, {3, 0, 0, 1, 0, "....xxxx"},
      {3, 3, 3, 2, 0, "xxxxxxxx"}, {4, 0, 0, 2, 0, ".xxxxxxx"}, {4, 0, 0, 1, 0, "xxxxxxxx"},
      {5, 0, 0, 0, 0, "xxxxxxxx"},
  };
  for (u32 kind : {1u, 37u, 42u}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(c.group) + "/" + c.parts);
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      gauge_breaks(1, c.b1);
      gauge_breaks(2, c.b2);
      gauge_breaks(6, c.b6);
      // Bit 0x10 is always set to show that only bit 0 of the marks lifts the hiding.
      psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks | 0x10);
      apply(c.group);
      EXPECT_EQ(shown(8), c.parts);
    }
  }
}

// In group 2, one break of gauge 6 hides positions 0 and 4, position 1 is always hidden, and
// unbroken gauges 1 and 2 hide 5 and 6, giving "..xx...x". With two breaks of gauge 6 and one each
// of the others, only position 1 stays hidden.
TEST_F(Em01PartRoutinesTest, RulesOfKinds11And41And49) {
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 1);
  const struct {
    u32 group, b1, b2, b6, marks;
    const char* parts;
  } CASES[] = {
      {0, 0, 0, 0, 0, "xxxxxxxx"}, {0, 1, 1, 0, 0, "xxx..xxx"}, {1, 0, 0, 0, 0, "x.xxxxxx"},
      {2, 0, 0, 1, 0, "..xx...x"}, {2, 1, 1, 2, 0, "x.xxxxxx"}, {3, 0, 0, 0, 0, "xxxx..xx"},
      {3, 0, 0, 0, 1, "xxxx.xxx"}, {4, 0, 0, 2, 0, ".xxxxxxx"}, {4, 0, 0, 1, 0, "xxxxxxxx"},
  };
  for (u32 kind : {11u, 41u, 49u}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(c.group) + "/" + c.parts);
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      gauge_breaks(1, c.b1);
      gauge_breaks(2, c.b2);
      gauge_breaks(6, c.b6);
      psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
      apply(c.group);
      EXPECT_EQ(shown(8), c.parts);
    }
  }
}

TEST_F(Em01PartRoutinesTest, RuleRoutinesReadTheLowHalfwordsSigned) {
  psp_store_u32(0x08C95000 + 3, 0);
  const u32 record = 0x08C95000;
  psp_store_u8(record + 3, 7);
  reg(R_A0) = ACTOR;
  // Compared as a full word, 0x10002 would match no group and the byte would stay 7.
  reg(R_A1) = 0x10002;  // group 2
  reg(R_A2) = 0x20003;  // position 3: always
  reg(R_A3) = record;
  call(em::em01_part_rules_a::address);
  EXPECT_EQ(psp_load_u8(record + 3), 0u);
  psp_store_u8(record + 3, 7);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x10003;  // group 3
  reg(R_A2) = 0x20004;  // position 4: always
  reg(R_A3) = record;
  call(em::em01_part_rules_b::address);
  EXPECT_EQ(psp_load_u8(record + 3), 0u);
}

TEST_F(Em01PartRoutinesTest, FourJointsTurnAboutY) {
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TURN, JOINT_SET);
  const s8 joints[4] = {3, 2, 1, 4};  // bytes +9, +8, +7, +6
  for (u32 k = 0; k < 4; ++k) psp_store_u8(JOINT_SET + 9 - k, static_cast<u8>(joints[k]));
  // 16384 of 65536 is a quarter turn, so cos is 0 and sin is 1.
  const u32 angles[4] = {16384, 0, 0, 0};  // +1544 (the first joint) down to +1532
  for (u32 k = 0; k < 4; ++k) psp_store_u32(ACTOR + GAME_ACTOR_CHAIN + 12 - 4 * k, angles[k]);
  for (u32 j = 1; j <= 4; ++j) {
    // 336 has to equal the offset of the joint's local pose that the routine adds to the returned
    // pointer; each row is 16 bytes.
    const u32 m = JOINTS + 0x400 * j + 336;
    for (u32 r = 0; r < 4; ++r) {
      psp_store_float(m + 16 * r, r == 0 ? 1.0f : 0.5f);
      psp_store_float(m + 16 * r + 4, 2.0f);
      psp_store_float(m + 16 * r + 8, r == 0 ? 0.0f : 0.25f);
      psp_store_float(m + 16 * r + 12, 7.0f);
    }
  }
  EXPECT_EQ(run(em::em01_turn_four_joints::address), (Log{"joint 3 @0", "joint 2 @0", "joint 1 @0", "joint 4 @0"}));
  const u32 turned = JOINTS + 0x400 * 3 + 336;  // a quarter turn: (1, 2, 0) becomes (0, 2, -1)
  EXPECT_NEAR(psp_load_float(turned), 0.0f, 1e-6f);
  EXPECT_EQ(psp_load_float(turned + 4), 2.0f);
  EXPECT_NEAR(psp_load_float(turned + 8), -1.0f, 1e-6f);
  EXPECT_EQ(psp_load_float(turned + 12), 0.0f);
  // The routine rewrites three rows only, so the fourth, at +48, keeps its 7.
  EXPECT_EQ(psp_load_float(turned + 48 + 12), 7.0f);  // row 3 kept
  const u32 still = JOINTS + 0x400 * 2 + 336;  // angle 0: rows kept but their fourth float
  EXPECT_EQ(psp_load_float(still + 16), 0.5f);
  EXPECT_EQ(psp_load_float(still + 16 + 8), 0.25f);
  // The fourth float of each rewritten row is set to 0 even when the angle is 0.
  EXPECT_EQ(psp_load_float(still + 16 + 12), 0.0f);
  EXPECT_EQ(psp_load_float(still + 48), 0.5f);
}

}  // namespace
