// The shot's launch: the scatter velocity and its unmasked yaw, the aimed velocity turned by the
// muzzle's angles, gravity, the bonus roll, the ammo record's speed and spread with its offsets,
// the copies and clears of the set-up, and the start method's state and first draw entry. The
// shot's own routines run for real; the EBOOT's are fakes.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000, JOINT = 0x08A49000;
constexpr u32 AMMO = 0x08A4A000;
constexpr u32 ROWS = 0x08A50000;
constexpr u32 SHORT_KIND = 32, OWNER_KIND = 30;
constexpr f32 UNIT = 1.5625e-5f;

u32 rec(u32 kind, u32 field) { return SHOT_KINDS + SHOT_KIND_RECORD_SIZE * kind + field; }
// R(v, n): the low n bits of v at the top of 16, as a fraction.
f32 fraction(u32 v, u32 n) { return static_cast<f32>((v & ((1u << n) - 1)) << (16 - n)) * UNIT; }
f32 velocity(u32 i) { return psp_load_float(SHOT + TASK_OBJECT_VELOCITY + 4 * i); }

}  // namespace

class ShotLaunchTest : public TaskObjectsTest {
 protected:
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // The attack rows the set-up loads (all zero unless a test writes one).
    psp_store_u32(SHOT_ROW_RECORD, ROWS);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 1);
    psp_store_u16(SHOT + TASK_OBJECT_AREA_ID, 2);  // out of the current area: no firing sound
    psp_store_u32(SHOT + TASK_OBJECT_OWNER, OWNER);
    for (const u32 kind : {SHORT_KIND, OWNER_KIND}) {
      psp_store_float(rec(kind, 8), 10.0f);    // speed base factor
      psp_store_float(rec(kind, 12), 4.0f);    // speed range factor
      psp_store_float(rec(kind, 16), 0.5f);    // gravity base
      psp_store_float(rec(kind, 20), 2.0f);    // gravity spread factor
      psp_store_u16(rec(kind, 4), 0xFFFF);     // no level table
    }
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = JOINT;
    });
    aim_along(0.0f, 0.0f, -1.0f);
    fake_fn(eb::serial16_next::address, [] { kit::reg(R_V0) = 1; });  // the row's object id
    fake_fn(eb::random16::address, [] { kit::reg(R_V0) = 0xABCD1234; });
    fake_fn(eb::weapon_attribute_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 8u);
      reg(R_V0) = 0x7FFF0000 | (bonus & 0xFFFF);
    });
    // The owner's weapon: weapon 0, ammo table 0 at AMMO; no skills or saved bonuses.
    psp_store_u32(0x08979448, AMMO);
    fake_fn(eb::equip_entry_byte_table_get::address, [this] { reg(R_V0) = weapon_class; });
    fake_fn(eb::player_skill_list_contains::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::player_save_list_contains::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::object_flag_word_test::address, [] { kit::reg(R_V0) = 0; });
    psp_store_float(AMMO + 4, 3.0f);   // speed base
    psp_store_float(AMMO + 8, 6.0f);   // speed range
    psp_store_float(AMMO + 12, 1.5f);  // gravity spread
    for (u32 i = 0; i < 4; ++i) psp_store_float(SHOT + TASK_OBJECT_POSITION + 4 * i, 100.0f + i);
  }
  static void aim_along(f32 x, f32 y, f32 z) {
    psp_store_float(JOINT + 32, x);
    psp_store_float(JOINT + 36, y);
    psp_store_float(JOINT + 40, z);
  }
  void launch(u32 kind, u32 mode, u32 seed) {
    psp_store_u8(SHOT + TASK_OBJECT_KIND, kind);
    psp_store_u8(rec(kind, 0), mode);
    psp_store_u16(SHOT + TASK_OBJECT_SEED, seed);
    reg(R_A0) = SHOT;
    run(gt::shot_launch_setup::address);
  }
  u32 bonus = 0;
  u32 weapon_class = 1;
};

TEST_F(ShotLaunchTest, ScatterVelocityAndAngles) {
  const struct {
    u32 seed;
  } cases[] = {{0}, {0x48}, {0xFFFF}, {0x1234}, {0x8001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    launch(SHORT_KIND, 2, c.seed);
    const f32 x = 10.0f + 4.0f * fraction(c.seed >> 2, 14), y = 2.0f * (10.0f + 4.0f * fraction(c.seed >> 4, 12));
    const f32 z = 10.0f + 4.0f * fraction(c.seed >> 5, 11);
    EXPECT_EQ(velocity(0), (c.seed & 0x8) ? -x : x);
    EXPECT_EQ(velocity(1), y);
    EXPECT_EQ(velocity(2), (c.seed & 0x40) ? -z : z);
    EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_ACCELERATION + 4), -(0.5f + 2.0f * fraction(c.seed >> 7, 9)));
    EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_POSITION), 100.0f);  // the start position stays
  }
  launch(SHORT_KIND, 2, 0);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), 0x2000u + 0x8000u);  // atan2(10, 10)
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_X), 9964u);  // atan2(20, 10 sqrt 2) = 0.9553 rad
  // The yaw is stored unmasked: straight ahead 0x8000, a quarter turn to the left 0x14001.
  psp_store_float(rec(SHORT_KIND, 8), 0.0f);
  launch(SHORT_KIND, 2, 0x04);  // x only from the range: 4 x R(1, 14)
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), 0x4000u + 0x8000u);
  launch(SHORT_KIND, 2, 0x0C);  // bit 3: x negative, z 0
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), 0x14001u);
}

TEST_F(ShotLaunchTest, AimedVelocityFollowsTheMuzzle) {
  launch(SHORT_KIND, 0, 0x4321);
  const f32 speed = 10.0f + 4.0f * fraction(0x4321, 16);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_X), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), 0u);
  EXPECT_EQ(velocity(0), 0.0f);
  EXPECT_EQ(velocity(1), 0.0f);
  EXPECT_EQ(velocity(2), speed);
  EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_ACCELERATION + 4), -(0.5f + 2.0f * fraction(0x4321 >> 1, 15)));
  EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_POSITION + 8), 87.0f);  // the muzzle point in front of the joint
  aim_along(-1.0f, 0.0f, 0.0f);  // a quarter turn
  launch(SHORT_KIND, 0, 0x4321);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Y), 0x4000u);
  EXPECT_NEAR(velocity(0), speed, 1e-4f);
  EXPECT_NEAR(velocity(2), 0.0f, 1e-4f);
  aim_along(0.0f, -1.0f, -1.0f);  // pitched down an eighth of a turn: the pitch word reads signed
  launch(SHORT_KIND, 0, 0x4321);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_X), 0xE001u);  // -8191: truncated toward zero
  EXPECT_NEAR(velocity(1), speed * 0.70710678f, 1e-3f) << velocity(0) << " " << velocity(2);
  EXPECT_NEAR(velocity(2), speed * 0.70710678f, 1e-3f);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_KEEP_ANGLES), 0u);
}

TEST_F(ShotLaunchTest, FlipbookShotsKeepARandomAngle) {
  psp_store_u8(rec(SHORT_KIND, 1), 98);
  for (const u32 mode : {0u, 4u}) {
    SCOPED_TRACE(mode);
    launch(SHORT_KIND, mode, 0);
    EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_KEEP_ANGLES), 1u);
    EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_ANGLE_Z), 0x1234u);
    EXPECT_EQ(psp_load_u8(SHOT + TASK_OBJECT_ROW_PHASE), mode == 4 ? 0u : 1u);  // the row loaded: its delay
  }
  psp_store_u8(rec(SHORT_KIND, 1), 97);
  launch(SHORT_KIND, 4, 0);
  EXPECT_EQ(psp_load_u8(SHOT + TASK_OBJECT_ROW_PHASE), 1u);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_KEEP_ANGLES), 0u);
  EXPECT_EQ(calls(eb::random16::address), 2u);
}

TEST_F(ShotLaunchTest, CopiesAndClears) {
  for (const u32 b : {137u, 138u, 240u, 241u, 242u, 243u, 279u, 296u}) psp_store_u8(SHOT + b, 0x5A);
  psp_store_u32(SHOT + 56, 9);
  psp_store_float(SHOT + 176, 7.0f);
  psp_store_float(SHOT + 184, 7.0f);
  psp_store_u16(SHOT + 194, 44);
  // The row the set-up loads (kind + 1 of the table behind SHOT_ROW_RECORD) gives +30 and +38.
  psp_store_u8(ROWS + 24 * (SHORT_KIND + 1) + 2, 77);
  psp_store_u8(ROWS + 24 * (SHORT_KIND + 1) + 10, 3);
  psp_store_u32(0x09BFE370 + 12, 0xC0DE);
  psp_store_u32(0x09BFEB88 + 4 * SHORT_KIND, 0x0140);
  psp_store_u8(rec(SHORT_KIND, 3), 255);
  launch(SHORT_KIND, 2, 0);
  for (const u32 b : {137u, 138u, 240u, 241u, 242u, 243u, 279u, 296u}) EXPECT_EQ(psp_load_u8(SHOT + b), 0u) << b;
  EXPECT_EQ(psp_load_u32(SHOT + 56), 0u);
  EXPECT_EQ(psp_load_float(SHOT + 176), 0.0f);
  EXPECT_EQ(psp_load_float(SHOT + 184), 0.0f);
  EXPECT_EQ(psp_load_u16(SHOT + 194), 0u);
  EXPECT_EQ(psp_load_u8(SHOT + 30), 77u);  // the short path applies no power
  EXPECT_EQ(psp_load_float(SHOT + SHOT_TASK_OBJECT_POWER), 77.0f);
  EXPECT_EQ(psp_load_u32(SHOT + 52), 0xC0DEu);
  EXPECT_EQ(psp_load_u16(SHOT + TASK_OBJECT_STATUS_FLAGS) & 0x0140, 0x0140u);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_TRAIL_STAGE), 2u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_SECOND_POSITION + 4 * i), 100.0f + i);
    EXPECT_EQ(psp_load_float(SHOT + SHOT_TASK_OBJECT_START_POSITION + 4 * i), 100.0f + i);
  }
  psp_store_u8(rec(SHORT_KIND, 3), 254);
  launch(SHORT_KIND, 2, 0);
  EXPECT_EQ(psp_load_u8(SHOT + SHOT_TASK_OBJECT_TRAIL_STAGE), 0u);
  EXPECT_EQ(calls(eb::weapon_attribute_get::address), 0u);  // no owner data on the short path
}

TEST_F(ShotLaunchTest, BonusRoll) {
  const struct {
    s32 percent;
    u32 seed, roll;
  } cases[] = {{0, 0, 0},      {1, 0, 1},    {100, 99, 1},  {50, 149, 1},  {50, 150, 0},
               {-50, 49, 2},   {-50, 50, 0}, {-100, 99, 2}, {-1, 100, 2},  {-1, 101, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " " << c.seed);
    bonus = static_cast<u32>(c.percent);
    launch(OWNER_KIND, 2, c.seed);
    EXPECT_EQ(psp_load_u8(SHOT + 296), c.roll);
  }
}

TEST_F(ShotLaunchTest, AmmoSpeedAndSpread) {
  // Offsets of the ammo byte: bit 0x10 the first record, bit 0x20 one of two by the weapon class.
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(0x089CC008 + 4 * k, 1.0f);
    psp_store_float(0x0897945C + 4 * k, 10.0f);
    psp_store_float(0x08979474 + 4 * k, 100.0f);
  }
  const struct {
    u32 ammo_byte, weapon_class;
    f32 add;
  } cases[] = {{0x00, 1, 0.0f}, {0x10, 1, 1.0f}, {0x20, 1, 100.0f}, {0x20, 2, 10.0f}, {0x30, 2, 11.0f}};
  const u32 seed = 0x80 | 0x20;  // fractions R(8, 14) for x and R(1, 9) for gravity; y and z none
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ammo_byte);
    psp_store_u16(OWNER + 1260, c.ammo_byte);
    weapon_class = c.weapon_class;
    // The ammo record is entry (ammo byte & 15) of the table: copy the record there.
    for (u32 k = 1; k < 4; ++k) psp_store_u32(AMMO + 24 * (c.ammo_byte & 15) + 4 * k, psp_load_u32(AMMO + 4 * k));
    launch(OWNER_KIND, 2, seed);
    const f32 base = (3.0f + c.add) * 10.0f, range = (6.0f + c.add) * 4.0f, spread = (1.5f + c.add) * 2.0f;
    EXPECT_EQ(velocity(0), base + range * fraction(seed >> 2, 14));
    EXPECT_EQ(velocity(1), 2.0f * (base + range * fraction(seed >> 4, 12)));
    EXPECT_EQ(psp_load_float(SHOT + TASK_OBJECT_ACCELERATION + 4), -(0.5f + spread * fraction(seed >> 7, 9)));
  }
}

TEST_F(ShotLaunchTest, TheLevelTableOnlyForKindsThatHaveOne) {
  // A powered row with element code 9: the level table's first case, a fake here.
  constexpr u32 LEVEL_CASE = 0x08B20000;
  psp_store_u8(ROWS + 24 * (SHORT_KIND + 1) + 2, 50);
  psp_store_u8(ROWS + 24 * (SHORT_KIND + 1) + 15, 9);
  psp_store_u32(0x09C0FD20, LEVEL_CASE);
  fake_fn(LEVEL_CASE, [] {});
  launch(SHORT_KIND, 2, 0);
  EXPECT_EQ(calls(LEVEL_CASE), 0u);
  psp_store_u16(rec(SHORT_KIND, 4), 3);
  launch(SHORT_KIND, 2, 0);
  EXPECT_EQ(calls(LEVEL_CASE), 1u);
}

TEST_F(ShotLaunchTest, StartTakesTheFirstDrawEntry) {
  for (u32 r = 0x09BFEE28; r <= 0x09BFEE48; r += 16) {
    psp_store_u32(r, 0);
    psp_store_u32(r + 4, 0);
    psp_store_u32(r + 8, r);
  }
  psp_store_u8(SHOT + TASK_OBJECT_KIND, SHORT_KIND);
  psp_store_u8(rec(SHORT_KIND, 0), 2);
  reg(R_A0) = SHOT;
  run(gt::shot_start::address);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0x09BFEE28u);
  const u32 entry = psp_load_u32(SHOT + TASK_OBJECT_DRAW_ENTRY);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(psp_load_u32(entry + 16), 0xFFFFFFFFu);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(entry + 32 + 4 * i), 100.0f + i);
  EXPECT_EQ(psp_load_u32(entry + TASK_SLOT_TARGET), SHOT);
  EXPECT_EQ(psp_load_u32(entry + TASK_SLOT_DRAW_RECORD + 8), 0x09BFEE38u);
  const u32 serial = psp_load_u8(SHOT + TASK_OBJECT_SERIAL);
  // Without a free slot: the start state without an entry; a null draw record binds nothing.
  for (u32 i = 0; i < TASK_SLOT_COUNT; ++i) psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
  psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0);
  reg(R_A0) = SHOT;
  run(gt::shot_start::address);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_DRAW_ENTRY), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0x09BFEE48u);
  EXPECT_NE(psp_load_u8(SHOT + TASK_OBJECT_SERIAL), serial);
}

TEST_F(ShotLaunchTest, StartWithNullRecordsKeepsWhatItHas) {
  psp_store_u8(SHOT + TASK_OBJECT_KIND, SHORT_KIND);
  psp_store_u8(rec(SHORT_KIND, 0), 2);
  psp_store_u32(SHOT + TASK_OBJECT_STATE + 8, 0x1111);
  reg(R_A0) = SHOT;
  run(gt::shot_start::address);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0x1111u);
  const u32 entry = psp_load_u32(SHOT + TASK_OBJECT_DRAW_ENTRY);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(psp_load_u32(entry + TASK_SLOT_TARGET), 0u);
}
