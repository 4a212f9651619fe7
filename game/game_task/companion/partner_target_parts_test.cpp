#include "game/game_task/companion/partner_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

class PartnerTargetPartsTest : public PartnerTest {
 protected:
  static constexpr u32 ACTOR = 0x08C40000;
  static constexpr u32 PARTS = 0x08C4C000;
  static constexpr u32 JOINTS = 0x08C50800;
  static constexpr u32 OUT = 0x08C4F000;
  static constexpr u32 KIND = 30;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(kind_params(KIND) + 80, PARTS);
    psp_store_float(ACTOR + 544, 2.0f);
    psp_store_u32(ACTOR + 400, JOINTS);
    // The group skip as the collision map applies it: past the header, or past its group too.
    fake_fn(gs::part_list_skip_group::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      const u32 header = psp_load_u32(kit::reg(R_A1));
      const bool member = (psp_load_u16(header + 2) & psp_load_u8(ACTOR + 696)) != 0;
      psp_store_u32(kit::reg(R_A1), header + (member ? 40 * (psp_load_u16(header + 4) + 1) : 40));
      log.push_back("skip");
    });
  }
  static u32 kind_params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }
  // An origin part at entry i: offset (x, y, z), radius r.
  void part(u32 i, f32 x, f32 y, f32 z, f32 r, u32 joint = 127) {
    const u32 e = PARTS + 40 * i;
    psp_store_u16(e, joint);
    psp_store_float(e + 12, r);
    psp_store_float(e + 16, x);
    psp_store_float(e + 20, y);
    psp_store_float(e + 24, z);
  }
  void end(u32 i) { psp_store_u16(PARTS + 40 * i, 0xFFFF); }
  u32 nearest() {
    reg(R_A0) = PC;
    reg(R_A1) = ACTOR;
    run(gt::target_nearest_sphere::address);
    return reg(R_V0);
  }
  u32 entry(u32 i) const { return PARTS + 40 * i; }
};

TEST_F(PartnerTargetPartsTest, PartPositionFromTheOriginOrAJointMatrix) {
  psp_store_float(ACTOR + 512, 10.0f);
  psp_store_float(ACTOR + 516, 20.0f);
  psp_store_float(ACTOR + 520, 30.0f);
  part(0, 1.0f, 2.0f, 3.0f, 0.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(OUT + 4 * i, 0xFFFFFFFF);
  reg(R_A0) = 0;
  reg(R_A1) = ACTOR;
  reg(R_A2) = entry(0);
  reg(R_A3) = OUT;
  run(gt::actor_part_position::address);
  const f32 origin[4] = {11.0f, 22.0f, 33.0f, 0.0f};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_float(OUT + 4 * i), origin[i]) << i;
  }
  // Joint 2: columns (0, 1, 0, 0), (-1, 0, 0, 0), (0, 0, 2, 0), translation (100, 200, 300, 1).
  const f32 columns[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 100, 200, 300, 1};
  const u32 matrix = JOINTS + 592 * 2 + 208;
  for (u32 i = 0; i < 16; ++i) psp_store_float(matrix + 4 * i, columns[i]);
  part(0, 1.0f, 2.0f, 3.0f, 0.0f, 2);
  reg(R_A2) = entry(0);
  reg(R_A3) = OUT;
  run(gt::actor_part_position::address);
  const f32 joint[4] = {98.0f, 201.0f, 306.0f, 1.0f};  // 1 x col0 + 2 x col1 + 3 x col2 + col3
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_float(OUT + 4 * i), joint[i]) << i;
  }
}

TEST_F(PartnerTargetPartsTest, NearestPartByHorizontalDistanceLessItsRadius) {
  end(0);
  EXPECT_EQ(nearest(), 0u) << "an empty table";
  EXPECT_TRUE(log.empty());
  // The partner at the origin, the actor at (0, 0, 1000).
  psp_store_float(ACTOR + 520, 1000.0f);
  part(0, 0, 0, 0, 10);        // 1000 - 20
  part(1, 0, 5000, -500, 10);  // straight... 500 away but far above: skipped
  part(2, 0, 0, -200, 100);    // 800 - 200 = 600
  part(3, 0, 0, -400, 0);      // 600: a tie keeps the earlier
  end(4);
  EXPECT_EQ(nearest(), entry(2));
  // Flags keep parts from being chosen, each bit of the four bytes.
  const std::pair<u32, u32> flags[] = {{8, 0x04}, {9, 0x02}, {9, 0x04}, {9, 0x08}, {10, 0x01}, {10, 0x08}, {11, 0x01}};
  for (const auto& [offset, bit] : flags) {
    psp_store_u8(entry(2) + offset, bit);
    EXPECT_EQ(nearest(), entry(3)) << offset << " " << bit;
    psp_store_u8(entry(2) + offset, 0);
  }
  psp_store_u8(entry(2) + 8, 0xFB);  // other bits do not
  psp_store_u8(entry(2) + 9, 0xF1);
  psp_store_u8(entry(2) + 10, 0xF0);
  psp_store_u8(entry(2) + 11, 0xFE);
  EXPECT_EQ(nearest(), entry(2));
  // Every part flagged: nothing, even next to the partner.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(entry(i) + 8, 0x04);
  EXPECT_EQ(nearest(), 0u);
}

TEST_F(PartnerTargetPartsTest, HeightFilterUnlessListed) {
  psp_store_float(PC + 516, 100.0f);
  // Lowest points (y - 2r) 300 and 300.5 above the partner.
  part(0, 0, 0, 0, 0);
  part(1, 0, 100 + 300 + 20, 10, 10);
  part(2, 0, 100 + 300.5f + 20, 5, 10);
  end(3);
  psp_store_float(ACTOR + 512, 0.0f);
  psp_store_float(ACTOR + 520, 100.0f);
  EXPECT_EQ(nearest(), entry(1)) << "300 above passes";
  psp_store_u16(entry(1), 0xFFFF);  // the table ends at 1: part 0 only
  EXPECT_EQ(nearest(), entry(0));
  part(1, 0, 100 + 300.5f + 20, 10, 10);
  EXPECT_EQ(nearest(), entry(0)) << "300.5 above is skipped";
  // A listed state (kind 83 in (2, 34)) has no height limit.
  psp_store_u8(ACTOR + 488, 83);
  psp_store_u32(kind_params(83) + 80, PARTS);
  psp_store_u8(ACTOR + 664, 2);
  psp_store_u8(ACTOR + 665, 34);
  EXPECT_EQ(nearest(), entry(2));
  // The distance ignores height: a part straight above has distance -radius.
  part(0, 0, 50000, -100, 30);
  EXPECT_EQ(nearest(), entry(0));
}

TEST_F(PartnerTargetPartsTest, GroupHeadersSkipAndTheStepAfter) {
  psp_store_float(ACTOR + 520, 1000.0f);
  part(0, 0, 0, 0, 0);       // 1000
  psp_store_u16(entry(1), 125);
  psp_store_u16(entry(1) + 2, 0x10);
  psp_store_u16(entry(1) + 4, 2);
  part(2, 0, 0, -900, 0);    // 100: skipped either way, the step after the skip passes it
  part(3, 0, 0, -500, 0);    // 500, in the group
  part(4, 0, 0, -600, 0);    // 400, the entry after the group
  part(5, 0, 0, -700, 0);    // 300
  end(6);
  psp_store_u8(ACTOR + 696, 0x01);  // not a member: the cursor goes to 2, the loop on to 3
  EXPECT_EQ(nearest(), entry(5));
  psp_store_float(entry(5) + 24, 0.0f);  // 1000, as part 0
  EXPECT_EQ(nearest(), entry(4));
  psp_store_u8(ACTOR + 696, 0x30);  // a member: the cursor goes to 4, the loop on to 5
  EXPECT_EQ(nearest(), entry(0));
  EXPECT_EQ(log, (std::vector<std::string>{"skip", "skip", "skip"}));
}

struct PresenceCase {
  u32 region, group, posture;
  s32 never;
  u32 present;
};

TEST_F(PartnerTargetPartsTest, TargetableActorPresent) {
  psp_store_u16(PC + 666, 4);
  reg(R_A0) = PC;
  run(gt::targetable_actor_present::address);
  EXPECT_EQ(reg(R_V0), 0u) << "an empty list";
  const PresenceCase cases[] = {
      {4, 0, 0, 0, 1}, {5, 0, 0, 0, 0}, {4, 5, 0, 0, 0}, {4, 4, 0, 0, 1}, {4, 0, 2, 0, 0},
      {4, 0, 4, 0, 0}, {4, 0, 3, 0, 1}, {4, 0, 1, -1, 0}, {4, 0, 1, -2, 1}, {4, 0, 1, 127, 1},
  };
  for (const PresenceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.region << " " << c.group << " " << c.posture << " " << c.never);
    slot(19, ACTOR);  // the last slot
    psp_store_u16(ACTOR + 666, c.region);
    psp_store_u8(ACTOR + 664, c.group);
    psp_store_u8(ACTOR + 640, c.posture);
    psp_store_u8(kind_params(KIND) + 332, static_cast<u32>(c.never));
    reg(R_A0) = PC;
    run(gt::targetable_actor_present::address);
    EXPECT_EQ(reg(R_V0), c.present);
  }
  // The word after the last slot is not a slot.
  slot(19, 0);
  slot(20, ACTOR);
  reg(R_A0) = PC;
  run(gt::targetable_actor_present::address);
  EXPECT_EQ(reg(R_V0), 0u);
  slot(20, 0);
  slot(19, ACTOR);
  // One that counts after one that does not.
  slot(0, ACTOR + 0x2000);
  psp_store_u16(ACTOR + 0x2000 + 666, 9);
  psp_store_u8(ACTOR + 0x2000 + 488, KIND);
  reg(R_A0) = PC;
  run(gt::targetable_actor_present::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
