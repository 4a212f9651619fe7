// The em55 set-up (hit points, status bytes, the rest it starts by the remapped area, its own
// block, area entry A last) and the finish routine's choice of resting action.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/em55_monster.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000;

// Faked calls append to one log, so a test can compare their order as well as their arguments. The
// top digit tells them apart: 1 for a motion, 2 for a seeded action change, C for the method
// reached through the monster's table; a bare 0xA is the creation of entry A.
class Em55ActorSetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    // The finish routine finds the action-change method through the table that the monster's first
    // word points to, so both links are needed.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back(0xC000 | reg(R_A1) << 8 | reg(R_A2));
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      // Wider than 16 bits on purpose: the hit points and their maximum keep the low half, 0x2345.
      reg(R_V0) = 0x12345;
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(0x1000 | reg(R_A1));
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(0x2000 | reg(R_A1) << 8 | reg(R_A2));
    });
    // Checks the count and the countdown at call time, since the set-up must have stored them
    // before it creates the entry.
    fake_fn(em::em55_area_entry_a_create::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_A_COUNT), 3u);
      EXPECT_EQ(psp_load_u16(MONSTER + EM55_MONSTER_COUNTDOWN), 150u);
      log.push_back(0xA);
    });
  }

  void setup(u32 area) {
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, area);
    reg(R_A0) = MONSTER;
    call(em::em55_actor_setup::address);
  }

  std::vector<u32> log;
};

// The bytes that should become 0 start at 9, so a skipped store would be noticed.
TEST_F(Em55ActorSetupTest, SetupFillsTheFirstState) {
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
  psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 9);
  psp_store_u8(MONSTER + EM55_MONSTER_BYTE_1970, 9);
  setup(3);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATUS), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 15u);
  EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_DISTANCE), 1500.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_BYTE_1970), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_LEVEL), 0u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4 * i), 1.0f);
  EXPECT_EQ(log.back(), 0xAu);  // entry A last
}

// The rest depends on the area after remapping: area 40 becomes 176 and gets the motion-30 rest,
// while 176 itself becomes 42 and loses it. Area 41 stays as it is because its counterpart is
// 0xFFFF, and 43 because its side entry is 0.
TEST_F(Em55ActorSetupTest, TheRemappedAreaPicksTheRest) {
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 176);  // remapped onto 176
  psp_store_u16(AREA_SIDE_TABLE + 2 * 41, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 41, 0xFFFF);  // remapped, but kept
  psp_store_u16(AREA_SIDE_TABLE + 2 * 176, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 176, 42);  // 176 itself moves away
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 43, 176);  // table A is 0: not remapped
  // Motion 30, then seeded action (0, 2), then entry A.
  const std::vector<u32> rest_30 = {0x1000 | 30, 0x2002, 0xA};
  const std::vector<u32> rest_layered = {0x1001, 0x2001, 0xA};
  const struct {
    u32 area, selector;
    const std::vector<u32>& log;
  } cases[] = {{40, 0, rest_30}, {41, 1, rest_layered}, {176, 1, rest_layered}, {43, 1, rest_layered},
               {0xFFFF, 1, rest_layered}, {3, 1, rest_layered}};
  for (const auto& c : cases) {
    // Neither branch writes 7, so the selector read back must come from this set-up.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    setup(c.area);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.selector) << c.area;
    EXPECT_EQ(log, c.log) << c.area;
  }
  // Without its side entry, area 176 is no longer remapped and takes the motion-30 rest.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 176, 0);
  setup(176);
  EXPECT_EQ(log, rest_30);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
}

// Selector 0 leads to action (0, 2). Other values lead to (0, 1) and are stored back as 1, so 0xFF
// reads 1 afterwards.
TEST_F(Em55ActorSetupTest, ReturnToRestFollowsTheSelector) {
  const struct {
    u32 selector, kept, change;
  } cases[] = {{0, 0, 0xC002}, {1, 1, 0xC001}, {2, 1, 0xC001}, {0xFF, 1, 0xC001}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.selector);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.3f);
    // Starting from all ones shows that bit 1 alone is cleared, leaving 0xFFFFFFFD.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFFu);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    reg(R_A0) = MONSTER;
    call(em::em55_return_to_rest::address);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.kept);
    EXPECT_EQ(log, (std::vector<u32>{c.change})) << c.selector;
  }
}

}  // namespace
