// A class-0x14 point on the ground: the floor snap and its ground code, and the ground effects
// and sound that replace an effect.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 ENTITY = 0x08D10000, POINT = 0x08D20000, GAME_STATE = 0x08D30000, COLLISION = 0x08D31000,
              SOUND = 0x08D32000;
// Stored as the current area id and used as the index of the AREA_GROUPS byte that each case sets.
constexpr u32 AREA = 7;

void put_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
f32 fl(u32 at) { return psp_load_float(at); }

class Class14GroundTest : public ManagedObjectsTest {
 protected:
  // Fills the global pointers the two functions read: game state with its area id, collision map
  // and sound manager.
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u32(0x08A62D8C, SOUND);
  }
};

TEST_F(Class14GroundTest, FloorSnapPutsCodedPointsOnTheFloorOrTheBaseHeight) {
  // The limit is 100 - 30 = 70. A floor at 70 is accepted and gives y 75; one at 69 is refused,
  // and the point drops to the base height 40 with result 0. Code -2 comes back sign-extended as
  // 0xFFFFFFFE.
  struct Case {
    const char* what;
    s16 code;
    bool entity, found;
    f32 floor;
    s8 group;
    u32 result;
    f32 y;
  };
  // The point's y is 100, the entity's base height 40.
  const Case cases[] = {
      {"no code", 0, true, true, 95.0f, 0, 0, 100.0f},
      {"floor just below", 3, true, true, 95.0f, 0, 3, 100.0f},
      {"floor exactly 30 below", 3, true, true, 70.0f, 0, 3, 75.0f},
      {"floor above", -2, true, true, 130.0f, 0, 0xFFFFFFFE, 135.0f},
      {"floor too far below", 3, true, true, 69.0f, 0, 0, 40.0f},
      {"no floor", 3, true, false, 95.0f, 0, 0, 40.0f},
      {"no floor, area group 10", 3, true, false, 0.0f, 10, 3, 45.0f},
      {"too far, area group 14", 3, true, true, 10.0f, 14, 3, 45.0f},
      {"area group 12", 3, true, false, 0.0f, 12, 0, 40.0f},
      {"no entity: its own y", 3, false, false, 0.0f, 10, 3, 105.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ground codes are halfwords, so index 9 lies 18 bytes in.
    psp_store_u16(GROUND_CODES + 2 * 9, static_cast<u16>(c.code));
    psp_store_u8(AREA_GROUPS + AREA, static_cast<u8>(c.group));
    psp_store_float(ENTITY + 716, 40.0f);
    // The snap rewrites y in place, so the point is restored for each case.
    put_quad(POINT, 1.0f, 100.0f, 2.0f, 0.0f);
    fake_fn(gs::collision_floor_height_at::address, [&] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A2), POINT);
      // The floor is returned through a word in the callee's own stack frame.
      EXPECT_LT(reg(R_A1), GuestTest::STACK_TOP);
      // The floor is left unwritten when none is found, so the result must come from the return
      // value.
      if (c.found) psp_store_float(reg(R_A1), c.floor);
      reg(R_V0) = c.found ? 1 : 0;
    });
    const u32 before = calls(gs::collision_floor_height_at::address);
    // Without an entity the base height is the point's own y, read before any change: 100 + 5 =
    // 105 in area group 10.
    reg(R_A0) = c.entity ? ENTITY : 0;
    reg(R_A1) = POINT;
    reg(R_A2) = 0x309;  // index 9, its low byte
    run(gs::point_floor_snap::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(fl(POINT + 4), c.y);
    EXPECT_EQ(fl(POINT), 1.0f);
    // Code 0 returns before the collision lookup, which is also why y stays at 100 there.
    EXPECT_EQ(calls(gs::collision_floor_height_at::address) - before, c.code == 0 ? 0u : 1u);
  }
}

TEST_F(Class14GroundTest, GroundEffectsBySizeAndCode) {
  // One spawn call, with the point's y as it stood at that moment.
  struct Effect {
    u32 variant;
    f32 size, y;
  };
  // Size 0.25 with code 3 gives 0.25 x 10 = 2.5 and the soft sound 112; 0.5 gives 5.0, above 4.0,
  // and the loud 118. With two effects the second one's size decides. 0x10002 counts as code 2,
  // since only the low halfword is used.
  struct Case {
    u32 code;
    f32 size;
    std::vector<Effect> effects;
    u32 sound;
  };
  // The point's y is 10.
  const Case cases[] = {
      {3, 0.25f, {{2, 2.5f, 15.0f}}, 112},
      {3, 0.5f, {{2, 5.0f, 15.0f}}, 118},
      {0x10002, 1.0f, {{4, 5.0f, 10.0f}, {1, 4.5f, 15.0f}}, 118},
      {2, 0.8f, {{4, 4.0f, 10.0f}, {1, 0.8f * 4.5f, 15.0f}}, 112},
      {1, 1.0f, {{4, 5.0f, 10.0f}, {5, 5.0f, 15.0f}}, 118},
      {0xFFFF, 0.8f, {{4, 4.0f, 10.0f}, {5, 4.0f, 15.0f}}, 112},  // -1 as code 1; 4.0 is not above 4.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    put_quad(POINT, 1.0f, 10.0f, 2.0f, 0.0f);
    std::vector<Effect> made;
    fake_fn(gs::spawn_class08_at_position::address, [&] {
      EXPECT_EQ(reg(R_A0), POINT);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The y must be read inside the call: variant 4 spawns at 10, then the point is raised and
      // the next effect spawns at 15.
      made.push_back({reg(R_A1), guest_regs.f[12], fl(POINT + 4)});
    });
    u32 sound = 0;
    fake_fn(eb::sound_effect_request_at::address, [&] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 20u);
      EXPECT_EQ(reg(R_T2), POINT);
      EXPECT_EQ(reg(R_T3), 1u);
      // Arguments beyond the eight registers are passed on the stack, and all three are zero.
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
      sound = reg(R_A2);
    });
    reg(R_A0) = POINT;
    reg(R_A1) = c.code;
    guest_regs.f[12] = c.size;
    run(gs::spawn_point_code_effects::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(sound, c.sound);
    // The point is raised by 5 once, whether one or two effects were made.
    EXPECT_EQ(fl(POINT + 4), 15.0f);
    ASSERT_EQ(made.size(), c.effects.size());
    for (u32 i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].variant, c.effects[i].variant);
      EXPECT_EQ(made[i].size, c.effects[i].size);
      EXPECT_EQ(made[i].y, c.effects[i].y);
    }
  }
}

TEST_F(Class14GroundTest, GroundEffectsWithoutACodeDoNothing) {
  put_quad(POINT, 1.0f, 10.0f, 2.0f, 0.0f);
  reg(R_A0) = POINT;
  reg(R_A1) = 0x30000;  // 0 as a halfword
  run(gs::spawn_point_code_effects::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // The early return leaves the point where it was.
  EXPECT_EQ(fl(POINT + 4), 10.0f);
}


}  // namespace
