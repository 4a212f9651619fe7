/*
 * Runs task_effect_next_burst_point on an effect laid out in guest memory and checks what it
 * writes and which calls it makes. The fixture replaces each callee with a fake that logs its
 * arguments, so a test compares event order as well as stored fields. A test sets the variant,
 * strikes left and strike index, queues random numbers, calls next(), then reads the object and
 * the log through take(). The effect starts in the current area, and a test that wants it outside
 * changes the object's own area number.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 WORK = 0x08C96000, MAP = 0x08C97000, PATTERN = 0x08C98000;
constexpr u32 AREA = 0x6AF0E;
// Inner entries of the routine under test; they must match the addresses it declares, because it
// jumps to whatever the route table holds.
constexpr u32 SECTOR = 0x09b7f02c, TABLE_ENTRY = 0x09b7f1dc;

using Events = std::vector<std::string>;

class TaskEffectBurstTest : public TaskClassTest {
 protected:
  // Consumed from the front, one per random16 call; an empty queue yields 0, so tests that don't
  // care about the draw leave it alone.
  std::vector<u32> randoms;
  f32 floor = 5.0f;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u16(STATE + AREA, 3);
    // Equal to the area number in STATE, which puts the effect in the current area and so enables
    // the sound and the marks.
    psp_store_u16(OBJECT + 24, 3);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, 9);
    // Negative as a signed byte, so the sound call must receive it sign-extended, as fffffffd.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 9, 0xFD);
    // Only variants 12..19 go through this table; the others fall straight to the pattern row.
    for (u32 v = 12; v <= 19; ++v) psp_store_u32(VARIANT_ROUTES + 4 * v, v >= 16 ? SECTOR : TABLE_ENTRY);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
      log("random");
    });
    logged(game::eboot::model_draw_flags::address, "flags", {R_A0}, 0x60);
    logged(gt::actor_request_sound::address, "sound", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(gt::task_effect_load_kind_record::address, "load", {R_A0, R_A1});
    fake_fn(game::eboot::vec4_add::address, [this] {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(reg(R_A0) + i, psp_load_float(reg(R_A1) + i) + psp_load_float(reg(R_A2) + i));
      }
      // The logged base tells the two paths apart: the owner's position for the sector, the saved
      // centre for the pattern.
      log("add " + hex(reg(R_A1)));
    });
    fake_fn(game::game_sub::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), OBJECT + 64);
      EXPECT_EQ(reg(R_A2), 0u);
      log("probe");
      guest_regs.f[0] = floor;
    });
    fake_fn(game::game_sub::spawn_class04_at_position::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("mark " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " y=" + std::to_string(psp_load_float(reg(R_A0) + 4)) +
          " w=" + hex(psp_load_u32(reg(R_A0) + 12)));
      // The second mark therefore passes the size check only if the routine loads 1.0 again before
      // that call.
      guest_regs.f[12] = -99.0f;  // a callee may change f12
    });
  }
  void next() {
    reg(R_A0) = OBJECT;
    run(gt::task_effect_next_burst_point::address);
  }
  f32 at(u32 o) { return psp_load_float(OBJECT + o); }
};

// The strike's draw: the level bit and the two values 0..2 of one random number's low byte.
TEST_F(TaskEffectBurstTest, DrawsTheStrikeRandoms) {
  psp_store_u8(OBJECT + 139, 0);
  psp_store_u32(PATTERNS, PATTERN);
  // Only the low byte counts: 0x1235 gives b = 53, so the level is 1, the first value 26 % 3 = 2
  // and the second 6 % 3 = 0.
  for (u32 r : {0x0000u, 0x00FFu, 0x1235u, 0x0017u}) {
    psp_store_u8(OBJECT + 272, 5);
    psp_store_u8(OBJECT + 273, 0);
    randoms = {r};
    next();
    const u32 b = r & 0xFF;
    EXPECT_EQ(psp_load_u8(OBJECT + 138), b & 1) << r;
    EXPECT_EQ(psp_load_u8(OBJECT + 274), (b >> 1) % 3) << r;
    EXPECT_EQ(psp_load_u8(OBJECT + 275), (b >> 3) % 3) << r;
    EXPECT_EQ(psp_load_u8(OBJECT + 272), 4u);
    take();
  }
}

// After the first strike the previous point is saved and sound 24 plays in the current area; a
// count run out ends there. The first strike neither saves nor sounds, whatever the count.
TEST_F(TaskEffectBurstTest, LaterStrikesSoundAndEnd) {
  psp_store_u8(OBJECT + 139, 0);
  psp_store_u32(PATTERNS, PATTERN);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(OBJECT + 64 + 4 * i, 0x100 + i);
  // The count drops to 0 on a later strike, so the routine returns before loading the row, and the
  // index stays 2.
  psp_store_u8(OBJECT + 272, 1);
  psp_store_u8(OBJECT + 273, 2);
  next();
  EXPECT_EQ(take(), (Events{"random", "flags " + hex(OWNER),
                            "sound " + hex(OWNER) + " 18 fffffffd 60 0 " + hex(OBJECT + 64) + " 1"}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 240 + 4 * i), 0x100 + i);
  EXPECT_EQ(psp_load_u8(OBJECT + 272), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 273), 2u);
  psp_store_u16(OBJECT + 24, 4);  // outside the current area: no sound, no marks
  psp_store_u8(OBJECT + 272, 3);
  next();
  EXPECT_EQ(take(), (Events{"random", "load " + hex(OBJECT) + " " + hex(OWNER), "add " + hex(OBJECT + 224), "probe"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 273), 3u);
  psp_store_u16(OBJECT + 24, 3);
  // The count also reaches 0 here, but the early return is tested only when the index is nonzero,
  // so this strike is still placed.
  psp_store_u8(OBJECT + 272, 1);
  psp_store_u8(OBJECT + 273, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(OBJECT + 240 + 4 * i, 0);
  psp_store_u32(OBJECT + 224 + 12, 0xA0);  // the pattern centre's fourth word
  psp_store_u32(0x08C98000 + 12, 0);       // and the offset's 0.0: the position's becomes 0xA0
  next();
  // The first mark is lifted 1000 above the floor height of 5; the second sits on the floor.
  EXPECT_EQ(take(), (Events{"random", "load " + hex(OBJECT) + " " + hex(OWNER), "add " + hex(OBJECT + 224), "probe",
                            "mark 6 9 y=1005.000000 w=a0", "mark 7 9 y=5.000000 w=a0"}));
  EXPECT_EQ(psp_load_u32(OBJECT + 240), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 272), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 273), 1u);
}

// The pattern row of the strike, turned by the effect's yaw, around the saved centre, on the floor.
TEST_F(TaskEffectBurstTest, PatternPointsAroundTheCentre) {
  for (u32 variant : {3u, 13u}) {  // 13 through the game's table to the row entry
    psp_store_u8(OBJECT + 139, variant);
    psp_store_u32(PATTERNS + 4 * variant, PATTERN);
    for (u32 r = 0; r < 4; ++r) {
      psp_store_float(PATTERN + 8 * r, 10.0f * (r + 1));
      psp_store_float(PATTERN + 8 * r + 4, -5.0f * r);
    }
    psp_store_float(OBJECT + 224, 1000.0f);
    psp_store_float(OBJECT + 228, 50.0f);
    psp_store_float(OBJECT + 232, 2000.0f);
    // A quarter turn: cosine is about 0 and sine about 1, so row 2's offset (30, -10) becomes
    // about (-10, -30).
    psp_store_u32(OBJECT + 148, 0x4000);
    psp_store_u8(OBJECT + 272, 4);
    psp_store_u8(OBJECT + 273, 2);
    next();
    take();
    // Keeps the routine's order of float operations, since the exact comparisons below would fail
    // on a different rounding.
    const f32 theta = 6.2831855f * ((static_cast<f32>(0x4000) * 360.0f / 65536.0f) / 360.0f);
    const f32 c = gt::vec::vcos(theta), s = gt::vec::vsin(theta);
    const f32 ox = 30.0f, oz = -10.0f;
    EXPECT_EQ(at(64), 1000.0f + (c * ox + s * oz)) << variant;
    EXPECT_EQ(at(72), 2000.0f + (c * oz - s * ox)) << variant;
    EXPECT_NEAR(at(64), 1000.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(at(72), 2000.0f - 30.0f, 1e-3f);
    // The probe's floor height replaces the centre's 50.
    EXPECT_EQ(at(68), 5.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 273), 3u);
  }
}

// The sector of variants 16..19: angle and distance from two draws, mirrored on odd strikes,
// turned by the owner's yaw around the owner; the first element's counter by the sector.
TEST_F(TaskEffectBurstTest, SectorPointsAroundTheOwner) {
  // Draws are reduced by the sector's spreads: for variant 16, 45 % 40 = 5 and 100 % 80 = 20. The
  // last case uses the largest remainders, 119 and 239.
  const struct {
    u32 variant, index, r1, r2;
    f32 angle, distance;
    u32 counter;
  } cases[] = {{16, 0, 45, 100, 210.0f + 5, 100.0f + 20, 0xFFF5},
               {17, 1, 45, 100, 360.0f - (210.0f + 5), 100.0f + 20, 0xFFF5},
               {18, 2, 250, 500, 220.0f + 10, 160.0f + 20, 0xFFF7},
               {19, 3, 119, 239, 360.0f - (220.0f + 119), 160.0f + 239, 0xFFF7}};
  psp_store_float(OWNER + 512, 300.0f);
  psp_store_float(OWNER + 516, 40.0f);
  psp_store_float(OWNER + 520, -600.0f);
  // Read as signed this is -16384, a quarter turn backwards.
  psp_store_u32(OWNER + 500, 0xFFFFC000);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 139, c.variant);
    psp_store_u8(OBJECT + 272, 9);
    psp_store_u8(OBJECT + 273, c.index);
    // The first number goes to the strike's own draw; the angle and the distance take the next
    // two.
    randoms = {0, c.r1, c.r2};
    next();
    const Events e = take();
    ASSERT_GE(e.size(), 4u);
    // Counted from the end because later strikes log flags and sound first; the tail is add, probe
    // and two marks in every case.
    EXPECT_EQ(e[e.size() - 4], "add " + hex(OWNER + 512)) << c.variant;
    const f32 w = static_cast<f32>(static_cast<s32>(0xFFFFC000)) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
    const f32 theta = c.angle / 360.0f * 6.2831855f + w;
    EXPECT_EQ(at(64), 300.0f + c.distance * gt::vec::vsin(theta)) << c.variant;
    EXPECT_EQ(at(72), -600.0f + c.distance * gt::vec::vcos(theta)) << c.variant;
    EXPECT_EQ(at(68), 5.0f);
    EXPECT_EQ(psp_load_u16(OBJECT + 322), c.counter);
    EXPECT_EQ(psp_load_u8(OBJECT + 273), c.index + 1);
  }
}

}  // namespace
