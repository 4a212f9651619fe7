// Foot states: the reset by joint heights, the rise, the landing (with the second query from
// 1000.0 higher) and its effect, both outside the current area; and the turn windows by pattern.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gs = game::game_sub;
using namespace em58_test;

constexpr u32 GAME_STATE = 0x08C80000;
constexpr u32 MAP = 0x08C90000;

class FeetTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 40);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 40);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(EM58_FOOT_JOINTS + i, 10 + i);
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      const u32 joint = guest_regs.r[R_A2];
      joints.push_back(joint);
      psp_store_float(guest_regs.r[R_A1], 1.0f);
      psp_store_float(guest_regs.r[R_A1] + 4, heights[joint - 10]);
      psp_store_float(guest_regs.r[R_A1] + 8, 2.0f);
    });
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MAP);
      queried_y.push_back(psp_load_float(guest_regs.r[R_A1] + 4));
      guest_regs.f[0] = floor_at(psp_load_float(guest_regs.r[R_A1] + 4));
    });
    fake_fn(gs::spawn_class0d_at_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 3u);
      landings.push_back({psp_load_float(guest_regs.r[R_A0] + 4), guest_regs.f[12]});
    });
    psp_store_float(MONSTER + GAME_ACTOR_SIZE, 1.5f);
  }
  f32 floor_at(f32 y) { return y > 500.0f ? high_floor : floor; }
  u8 state(u32 i) { return psp_load_u8(MONSTER + EM58_MONSTER_FOOT_CONTACT + i); }
  f32 heights[8] = {};
  f32 floor = 0.0f, high_floor = 0.0f;
  std::vector<u32> joints;
  std::vector<f32> queried_y;
  std::vector<std::pair<f32, f32>> landings;
};

TEST_F(FeetTest, ResetByJointHeight) {
  const f32 H[8] = {-1.0f, 0.0f, 0.5f, 3.0f, std::bit_cast<f32>(0x7FC00000u), -0.0f, 100.0f, 0.0f};
  for (u32 i = 0; i < 8; ++i) heights[i] = H[i];
  for (u32 i = 0; i < 8; ++i) psp_store_u8(MONSTER + EM58_MONSTER_FOOT_CONTACT + i, 2);
  run(em::em58_foot_contact_reset::address);
  const u8 EXPECTED[8] = {0, 0, 1, 1, 1, 0, 1, 0};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(state(i), EXPECTED[i]) << i;
  EXPECT_EQ(joints, (std::vector<u32>{10, 11, 12, 13, 14, 15, 16, 17}));
  // Outside the current area: all 0 and no query.
  joints.clear();
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 41);
  run(em::em58_foot_contact_reset::address);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(state(i), 0u) << i;
  EXPECT_TRUE(joints.empty());
}

TEST_F(FeetTest, UpdateRisesLandsAndMarksTheLeg) {
  // Leg 0: foot 0 on the ground rising; foot 1 on the ground staying. Leg 1: foot 2 in the air
  // coming down (landing marks 2 and 3). Leg 2: both landed already. Leg 3: foot 6 in the air and
  // still above the floor found from 1000 higher; foot 7 an unknown state.
  const u8 STATES[8] = {0, 0, 1, 0, 2, 2, 1, 7};
  const f32 H[8] = {5.0f, -1.0f, -2.0f, 9.0f, -5.0f, -5.0f, 50.0f, -3.0f};
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u8(MONSTER + EM58_MONSTER_FOOT_CONTACT + i, STATES[i]);
    heights[i] = H[i];
  }
  high_floor = 10.0f;
  run(em::em58_foot_contact_update::address);
  const u8 EXPECTED[8] = {1, 0, 2, 2, 2, 2, 1, 7};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(state(i), EXPECTED[i]) << i;
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(landings[0].first, 0.0f);   // set on the floor
  EXPECT_EQ(landings[0].second, 15.0f);  // size x 10
  // Every foot queried once, foot 6 a second time from 1050.
  EXPECT_EQ(queried_y.size(), 9u);
  EXPECT_EQ(queried_y[7], 1050.0f);
}

TEST_F(FeetTest, AirborneFootLandsOnTheHigherFloor) {
  psp_store_u8(MONSTER + EM58_MONSTER_FOOT_CONTACT + 4, 1);
  for (f32& h : heights) h = -10.0f;
  heights[4] = 30.0f;
  high_floor = 40.0f;  // the floor above the foot found from 1000 higher: it has landed there
  run(em::em58_foot_contact_update::address);
  EXPECT_EQ(state(4), 2u);
  EXPECT_EQ(state(5), 2u);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(landings[0].first, 40.0f);
}

TEST_F(FeetTest, UpdateOutsideTheAreaDoesNothing) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 41);
  psp_store_u8(MONSTER + EM58_MONSTER_FOOT_CONTACT, 1);
  heights[0] = -5.0f;
  run(em::em58_foot_contact_update::address);
  EXPECT_TRUE(joints.empty());
  EXPECT_EQ(state(0), 1u);
}

class TurnPatternTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      guest_regs.r[R_V0] = frame >= guest_regs.f[12] ? 1 : 0;
    });
  }
  s32 turn_at(u32 mode, f32 f) {
    frame = f;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x40000);
    run(em::em58_turn_pattern_step::address, mode);
    return static_cast<s32>(psp_load_u32(MONSTER + GAME_ACTOR_YAW) - 0x40000);
  }
  f32 frame = 0.0f;
};

TEST_F(TurnPatternTest, WindowsByPattern) {
  struct Case { u32 mode; f32 frame; s32 turn; };
  const Case CASES[] = {
      {0, 1.0f, 0},    {0, 2.0f, -546}, {0, 21.0f, -546}, {0, 22.0f, 0},  {0, 44.0f, 606}, {0, 73.0f, 606},
      {0, 74.0f, 0},   {0, 80.0f, 0},   {1, 2.0f, 546},   {1, 50.0f, -606}, {2, 10.0f, -546}, {2, 70.0f, 546},
      {2, 109.0f, 546}, {2, 110.0f, 0}, {2, 50.0f, 0},    {3, 10.0f, 546}, {3, 100.0f, -546}, {4, 10.0f, 0},
      {0x1FF, 10.0f, 0}, {0x100, 10.0f, -546}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.frame);
    EXPECT_EQ(turn_at(c.mode, c.frame), c.turn);
  }
}

}  // namespace

namespace {

TEST_F(FeetTest, FootExactlyOnTheFloorStaysDown) {
  for (f32& h : heights) h = 0.0f;  // the floor is 0.0 too
  run(em::em58_foot_contact_update::address);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(state(i), 0u) << i;
  EXPECT_TRUE(landings.empty());
}

}  // namespace
