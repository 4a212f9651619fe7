// Class 0x07's per-frame update, variant by variant.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "kit_gen/game_task.h"

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OWNER = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 SLOT = 0x08D30000;
constexpr u32 JOINT = 0x08D40000;

class Class07UpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x07000001);
    psp_store_u32(OBJECT + 68, SLOT);
    psp_store_u32(OBJECT + 72, 1);
    const u32 CASES[] = {0x09c66180, 0x09c6635c, 0x09c6641c, 0x09c665a8, 0x09c66914, 0x09c6698c};
    for (u32 v = 0; v < 6; ++v) psp_store_u32(0x09CF9C20 + 4 * v, CASES[v]);
    put_handler(0x09CE92B0, 0x92B00000);
    put_handler(0x09CE92C0, 0x92C00000);
    fake_fn(eb::random16::address, [this] {
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
      ++draws;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), OBJECT + 16);
      joints.push_back(reg(R_A2));
      psp_store_float(reg(R_A1), static_cast<f32>(reg(R_A2)));
    });
    fake_fn(eb::actor_joint_plus208::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 11u);
      guest_regs.r[R_V0] = JOINT;
    });
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    psp_store_float(JOINT + 48, 40.0f);
  }
  void update(u32 variant) {
    psp_store_u8(OBJECT + 36, variant);
    reg(R_A0) = OBJECT;
    run(gs::class07_update::address);
  }
  bool drawn() const { return (psp_load_u32(OBJECT + 72) & 0x10) != 0; }
  std::deque<u32> randoms;
  std::vector<u32> joints;
  u32 draws = 0;
};

TEST_F(Class07UpdateTest, AnOrphanOrADyingOwnerHidesTheEffect) {
  psp_store_u32(OBJECT + 72, 3);
  update(0);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x92B00000u);
  psp_store_u32(OBJECT + 72, 1);
  put_handler(OBJECT + 76, 0);
  psp_store_u8(OWNER + 471, 3);
  update(1);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x92B00000u);
  psp_store_u8(OWNER + 471, 0);
  update(7);  // no case: drawn, nothing moved
  EXPECT_TRUE(drawn());
  EXPECT_TRUE(joints.empty());
}

TEST_F(Class07UpdateTest, VariantZeroWaitsThenShowsASpell) {
  u32 sounds = 0;
  fake_fn(gt::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 25u);
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the kind's signed byte
    EXPECT_EQ(reg(R_A3), 96u);
    EXPECT_EQ(reg(R_T0), 7u);
    EXPECT_EQ(reg(R_T1), OWNER + 512);
    EXPECT_EQ(reg(R_T2), 1u);
    ++sounds;
  });
  psp_store_u8(OWNER + 488, 3);
  psp_store_u8(0x089AA1C8 + 3, 0xFE);
  psp_store_u16(OBJECT + 56, 2);
  update(0);  // the owner's flag 0x20 clear: the wait does not count
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 2u);
  psp_store_u32(OWNER + 1592, 0x20);
  update(0);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  randoms = {4, 0x1234, 0x56, 0x78};  // 4 & 3 = 0: state 1 and three draws
  update(0);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1234u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0x56u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x78u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  for (u32 f = 1; f < 10; ++f) {
    update(0);
    EXPECT_EQ(psp_load_float(SLOT + 16), 2.0f);  // at joint 2, copied to the slot
  }
  randoms = {0x1F};
  update(0);  // the tenth: back to waiting for (31 & 15) + 4
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 19u);
  EXPECT_EQ(joints.size(), 9u);
  psp_store_u16(OBJECT + 56, 1);
  randoms = {1};
  update(0);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);  // at joint 23 for 11 frames
  for (u32 f = 1; f < 12; ++f) update(0);
  EXPECT_EQ(joints.back(), 23u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);
  update(0);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
}

TEST_F(Class07UpdateTest, VariantOnePulsesItsSize) {
  psp_store_float(OWNER + 544, 2.0f);
  psp_store_u16(OBJECT + 56, 15);  // 16 x 1024 units: a quarter turn
  update(1);
  EXPECT_NEAR(psp_load_float(OBJECT + 60), 2.2f, 1e-5f);
  EXPECT_EQ(joints, std::vector<u32>{13});
  EXPECT_EQ(psp_load_float(SLOT + 16), 13.0f);
  psp_store_u16(OBJECT + 56, 7);  // 8 x 1024 units: an eighth of a turn, where the sine is steep
  update(1);
  EXPECT_NEAR(psp_load_float(OBJECT + 60), (1.0f + 0.1f * 0.70710678f) * 2.0f, 1e-5f);
}

TEST_F(Class07UpdateTest, VariantTwoFadesAndShrinksInActionFive) {
  u32 charge = 1;
  fake_fn(gt::f5a_charge_flag_get::address, [&] { reg(R_V0) = charge; });
  psp_store_u32(OBJECT + 192, SLOT + 48);
  psp_store_u32(OBJECT + 200, SLOT + 144);
  psp_store_u16(OBJECT + 58, 14);
  psp_store_float(OBJECT + 60, 0.53f);
  psp_store_u8(OWNER + 664, 5);
  update(2);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 15u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 1u);
  EXPECT_NEAR(psp_load_float(OBJECT + 60), 0.51f, 1e-6f);
  EXPECT_EQ(psp_load_float(SLOT + 144 + 16), 2.0f);  // part 2 shown
  update(2);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 15u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.5f);
  update(2);
  update(2);  // the fourth frame of the action: +42 held at 4, part 2 no longer shown
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 4u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
  update(2);  // and held there
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 4u);
  psp_store_float(SLOT + 144 + 16, 0.0f);
  charge = 0;
  psp_store_u8(OWNER + 664, 0);
  update(2);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 14u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
  EXPECT_EQ(psp_load_float(SLOT + 144 + 16), 0.0f);
  EXPECT_EQ(psp_load_float(SLOT + 48 + 16), 2.0f);
  // Fading out goes down to 0; the word after the three part slots is no fourth part.
  psp_store_u16(OBJECT + 58, 1);
  psp_store_u32(OBJECT + 204, SLOT + 192);
  update(2);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(psp_load_float(SLOT + 192 + 16), 0.0f);
  update(2);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  psp_store_u32(OBJECT + 204, 0);
  psp_store_u32(OWNER + 4, 4);
  joints.clear();
  update(2);
  EXPECT_TRUE(joints.empty());
}

TEST_F(Class07UpdateTest, VariantThreeIsLetGoAndFliesTwoArcs) {
  psp_store_u16(OWNER + 804, 1015);
  update(3);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 40.0f);  // held at joint 11, row 0's zero offset
  EXPECT_EQ(psp_load_float(OBJECT + 112 + 48), 40.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  psp_store_u16(OWNER + 804, 7);
  psp_store_float(OWNER + 716, -100.0f);
  randoms = {0};  // heading 0: forward along +z
  psp_store_u16(OBJECT + 58, 0x7777);
  update(3);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), -100.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  psp_store_float(OBJECT + 20, 0.0f);
  psp_store_float(OBJECT + 24, 0.0f);
  update(3);  // t = 1: up 25 - 3.5, forward 7.5
  EXPECT_NEAR(psp_load_float(OBJECT + 20), 21.5f, 1e-5f);
  EXPECT_NEAR(psp_load_float(OBJECT + 24), 7.5f, 1e-5f);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 4096u);
  psp_store_float(OBJECT + 20, -120.0f);
  update(3);  // t = 2: up 18, still below the floor: lands there
  EXPECT_EQ(psp_load_float(OBJECT + 20), -100.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 2u);
  psp_store_float(OBJECT + 20, -100.0f);
  psp_store_float(OBJECT + 24, 10.0f);
  update(3);  // t = 1 of the second arc: up 30 - 3.5, forward 3.75
  EXPECT_NEAR(psp_load_float(OBJECT + 20), -73.5f, 1e-5f);
  EXPECT_NEAR(psp_load_float(OBJECT + 24), 13.75f, 1e-5f);
  psp_store_u8(OBJECT + 41, 3);
  update(3);
  EXPECT_FALSE(drawn());
  EXPECT_EQ(state_word(OBJECT, 0), 0x92C00000u);
}

TEST_F(Class07UpdateTest, VariantThreeArcsAlongItsHeading) {
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(OBJECT + 58, 0x4000);  // a quarter turn: forward along +x
  psp_store_u16(OBJECT + 56, 0);
  psp_store_float(OBJECT + 60, -100.0f);
  psp_store_float(OBJECT + 16, 1.0f);
  psp_store_float(OBJECT + 20, 0.0f);
  psp_store_float(OBJECT + 24, 2.0f);
  update(3);  // t = 1: forward 7.5
  EXPECT_NEAR(psp_load_float(OBJECT + 16), 8.5f, 1e-4f);
  EXPECT_NEAR(psp_load_float(OBJECT + 20), 21.5f, 1e-5f);
  EXPECT_NEAR(psp_load_float(OBJECT + 24), 2.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(SLOT + 16), 8.5f, 1e-4f);
}

TEST_F(Class07UpdateTest, VariantFourFollowsJointElevenAndVariantFiveSways) {
  psp_store_u8(OBJECT + 43, 5);
  psp_store_float(0x09CE91F0 + 80, 2.0f);  // row 5's x
  update(4);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 42.0f);
  EXPECT_EQ(psp_load_float(SLOT + 16), 42.0f);
  psp_store_u32(OBJECT + 196, SLOT + 48);
  psp_store_float(0x09CE9250 + 16, 3.0f);  // part 1's offset x
  psp_store_u32(0x09CE9250 + 16 + 12, 0x7E7E7E7E);  // its fourth word: not copied
  psp_store_u32(OBJECT + 176 + 12, 0x5A5A5A5A);
  psp_store_float(OWNER + 512, 10.0f);
  psp_store_u16(OBJECT + 56, 70);
  update(5);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 16u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 69u);
  EXPECT_NEAR(psp_load_float(SLOT + 48 + 16), 13.0f, 1e-5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 176 + 12), 0x5A5A5A5Au);  // only x, y, z of the offset are taken
  // All three parts take the owner's place plus their own offset, w kept; no fourth part.
  psp_store_u32(OBJECT + 192, SLOT + 96);
  psp_store_u32(OBJECT + 200, SLOT + 144);
  psp_store_u32(OBJECT + 204, SLOT + 192);
  psp_store_float(0x09CE9250, 1.0f);
  psp_store_float(0x09CE9250 + 32, 5.0f);
  psp_store_float(OWNER + 524, 1.0f);
  const u32 sway = psp_load_u16(OBJECT + 96), count = psp_load_u16(OBJECT + 56);
  update(5);
  psp_store_u16(OBJECT + 96, sway);  // the sway as the first frame left it, for the steps below
  psp_store_u16(OBJECT + 56, count);
  EXPECT_NEAR(psp_load_float(SLOT + 96 + 16), 11.0f, 1e-5f);
  EXPECT_NEAR(psp_load_float(SLOT + 48 + 16), 13.0f, 1e-5f);
  EXPECT_NEAR(psp_load_float(SLOT + 144 + 16), 15.0f, 1e-5f);
  for (const u32 part : {96u, 48u, 144u}) EXPECT_EQ(psp_load_float(SLOT + part + 16 + 12), 1.0f) << part;
  EXPECT_EQ(psp_load_float(SLOT + 192 + 16), 0.0f);
  psp_store_u32(OBJECT + 192, 0);
  psp_store_u32(OBJECT + 200, 0);
  psp_store_u32(OBJECT + 204, 0);
  psp_store_u16(OBJECT + 56, 0);
  update(5);  // the direction changes
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 70u);
  update(5);
  EXPECT_EQ(psp_load_u16(OBJECT + 96), 16u);
  // Facing half a turn the offsets turn with the owner: part 1 at (10 - 3, ., 0 - 2).
  psp_store_u32(OWNER + 500, 0x8000);
  psp_store_float(0x09CE9250 + 16 + 8, 2.0f);
  psp_store_u32(OBJECT + 196, SLOT + 48);
  update(5);
  EXPECT_NEAR(psp_load_float(SLOT + 48 + 16), 7.0f, 1e-4f);
  EXPECT_NEAR(psp_load_float(SLOT + 48 + 24), -2.0f, 1e-4f);
}

}  // namespace
