// The class 0x04 spawners: fields, the timed lifetime and the entity tests.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the three class 0x04 spawners with a fake factory and a fake entity test, then checks the
// new object's fields and its place in the manager's list. The factory hands out the same OBJECT
// each time, or null when factory_result is 0, so fields can be read at fixed offsets. The list
// starts with a tail and a count of 3, which lets a test tell an append from an early return.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OLD_TAIL = 0x08D00400;
constexpr u32 ENTITY = 0x08D10000;
constexpr u32 POSITION = 0x08D20000;

class Class04SpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_fn(gs::new_managed_class04::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      factory_kind = reg(R_A1);
      reg(R_V0) = factory_result;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      reg(R_V0) = in_area;
    });
    psp_store_u8(ENTITY + 488, 0x2A);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
    // Four different words, so that a missing or misplaced word of the copied quad shows.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x42000000 + i);
  }
  // An append links both ways: the object's +4 points back to the old tail, the old tail's +8
  // points to the object, and the manager takes the object as its tail.
  void expect_appended() {
    EXPECT_EQ(psp_load_u32(OBJECT + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 4u);
  }
  // Returns the stored lifetime zero-extended from 16 bits, so -90 reads as 0xFFA6. The motion
  // code has more than 16 bits on purpose; its low half, 0x3456, is what is kept.
  u32 timed(u32 duration, f32 speed) {
    psp_store_float(ENTITY + 1200, speed);
    reg(R_A0) = ENTITY;
    reg(R_A1) = 8;
    reg(R_A2) = duration;
    reg(R_A3) = 0x123456;
    guest_regs.f[12] = 1.5f;
    run(gs::spawn_class04_timed_on_entity::address);
    return psp_load_u16(OBJECT + MANAGED_CLASS04_LIFETIME);
  }
  u32 factory_result = OBJECT;
  u32 factory_kind = 0;
  u32 in_area = 1;
};

TEST_F(Class04SpawnTest, OnEntityTakesTheOwnersKind) {
  reg(R_A0) = ENTITY;
  // The variant is stored as a byte, so 0x109 becomes 9.
  reg(R_A1) = 0x109;
  run(gs::spawn_class04_on_entity::address);
  EXPECT_EQ(factory_kind, 0x2Au);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 9u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x2Au);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), MANAGED_OBJECT_FLAG_ALIVE);
  expect_appended();
}

TEST_F(Class04SpawnTest, AtPositionCopiesTheWholeQuadAndHasNoOwner) {
  // A stale owner, which the spawner has to overwrite with zero.
  psp_store_u32(OBJECT + 12, 0xEEEEEEEE);
  psp_store_u32(OBJECT + 32, 0x04000123);  // the id right after the position: not copied over
  reg(R_A0) = POSITION + 8;  // a quad: the low four bits are ignored
  reg(R_A1) = 2;
  // The factory argument and the stored kind are both cut to the low byte, 0x77.
  reg(R_A2) = 0x177;
  guest_regs.f[12] = 0.3f;
  run(gs::spawn_class04_at_position::address);
  EXPECT_EQ(factory_kind, 0x77u);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x77u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 0.3f);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u32(OBJECT + 16 + 4 * i), 0x42000000u + i);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 32), 0x04000123u);
  expect_appended();
}

TEST_F(Class04SpawnTest, TimedLifetimeIsTheDurationOverTwiceTheSpeed) {
  struct Case {
    u32 duration;
    f32 speed;
    u32 lifetime;
  };
  // For example 90 / (2 x 0.2) = 225 is over the limit and becomes 100, while 100 / (2 x 0.25) =
  // 200 stays. NaN is not below 0.001, so it passes the speed test and must still end at 100.
  const Case CASES[] = {
      {90, 0.5f, 90},  {90, 0.2f, 100},  // 225 > 200
      {100, 0.25f, 200},                 // exactly 200 is kept
      {90, 0.0f, 100}, {90, 0.000999f, 100}, {90, -1.0f, 100},
      {90, 0.001f, 100},  // 90 / 0.002 = 45000 > 200
      {0xFFFFFFA6, 0.5f, 0xFFA6},  // -90: a negative lifetime is kept
      {90, NAN, 100},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(timed(c.duration, c.speed), c.lifetime);
  }
  // These fields belong to the last case, as each run writes over the same object.
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_CLASS04_OWNER_MOTION), 0x3456u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 12), ENTITY);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0x2Au);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 8u);
}

TEST_F(Class04SpawnTest, EntitySpawnersNeedAnEntityOfTheAreaAndAnObject) {
  const u32 SPAWNERS[] = {gs::spawn_class04_on_entity::address, gs::spawn_class04_timed_on_entity::address};
  for (const u32 spawner : SPAWNERS) {
    reg(R_A0) = 0;
    run(spawner);
    // The low byte of the answer is zero, and the spawners test just that byte, so this counts as
    // a refusal.
    in_area = 0x100;
    reg(R_A0) = ENTITY;
    run(spawner);
    in_area = 1;
  }
  EXPECT_EQ(calls(gs::new_managed_class04::address), 0u);
  factory_result = 0;
  reg(R_A0) = ENTITY;
  // The entity passes here, but the factory returns null; the position spawner reaches the factory
  // with no entity test.
  run(gs::spawn_class04_timed_on_entity::address);
  reg(R_A0) = POSITION;
  run(gs::spawn_class04_at_position::address);
  EXPECT_EQ(calls(gs::new_managed_class04::address), 2u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 3u);
}

}  // namespace
