// The damage numbers mod: recording hits round the four records (a fifth takes the oldest), the
// hit colours, the frame hook's text sizes, outlined draws and countdown, the off switch, the
// run-time patch words, the matrix hook, and each entry's registers, frames and return.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "game/mods/damage_data.h"
#include "game/mods/mods_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/mod_damage.h"

namespace {

namespace dm = game::mod_damage;
using namespace mods_test;

constexpr u32 ACTOR = 0x08C00000, HIT = 0x08C10000, FLAGS_RECORD = 0x08C20000;
constexpr u32 BOX = 0x099712C0;

struct draw {
  s16 x, y;
  u8 colour;
  s32 amount;
  bool operator==(const draw&) const = default;
};

// What a callee may do to the VFPU: the frame hook keeps C000 for the game.
void scribble_c000() {
  for (int r = 0; r < 4; ++r) guest_regs.v[vfpu_slot(0, 0, r)] = -7.0f;
}

class DamageTest : public ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    register_module(dm::kit_register_module);
    install_image(1);
    fake_resume(0x09AC79D8);
    fake_resume(0x09B68958);
    fake_resume(0x08841DBC);
    fake_fn(game::eboot::player_name_text_put::address, [this] {
      name_args.push_back(reg(R_A0));
      name_args.push_back(reg(R_A1));
      scribble_c000();
    });
    fake_fn(game::eboot::text_printf_here::address, [this] {
      EXPECT_EQ(reg(R_A0), BOX);
      EXPECT_EQ(reg(R_A1), 0x09E30A9Cu);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(psp_load_u8(BOX + 0x12F), 0u);
      draws.push_back({static_cast<s16>(psp_load_u16(BOX + 0x120)), static_cast<s16>(psp_load_u16(BOX + 0x122)),
                       static_cast<u8>(psp_load_u8(BOX + 0x12E)), static_cast<s32>(reg(R_A2))});
      scribble_c000();
    });
  }

  // One hit at (x, y, z) of `amount`, as the vitals step enters the mod.
  void hit(f32 x, f32 y, f32 z, u32 amount, u32 hit_points = 0x1234) {
    psp_store_float(HIT + 0x30, x);
    psp_store_float(HIT + 0x34, y);
    psp_store_float(HIT + 0x38, z);
    seed_registers();
    reg(R_S5) = ACTOR;
    reg(R_T0) = HIT;
    reg(R_T2) = 0xABCD0000 | amount;
    reg(R_V0) = hit_points;
    before = take_snapshot();
    call(dm::mod_damage_record::address);
  }
  void mark(u8 flags) {
    psp_store_u8(FLAGS_RECORD + 0x2B, flags);
    seed_registers();
    reg(R_S2) = FLAGS_RECORD;
    before = take_snapshot();
    call(dm::mod_damage_mark::address);
  }
  void frame_hook() {
    seed_registers();
    reg(R_S5) = 0x08D00000;
    reg(R_S4) = 0x08D10000;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S4);
    before = take_snapshot();
    call(dm::mod_damage_frame_hook::address);
  }
  u32 record(u32 n) const { return DAMAGE_RECORDS + 16 * n; }
  u32 frames_left(u32 n) const { return psp_load_u8(record(n) + 14); }

  std::vector<u32> name_args;
  std::vector<draw> draws;
};

TEST_F(DamageTest, AHitFillsTheNextRecordAndStoresTheHitPoints) {
  psp_store_u8(DAMAGE_NEXT_COLOUR, 5);
  hit(1.5f, 2.25f, -3.0f, 0xFFF6, 0xFFFF0042);  // amount -10 as a halfword
  const u32 r = record(0);
  EXPECT_EQ(psp_load_float(r + 0), 1.5f);
  EXPECT_EQ(psp_load_float(r + 4), 102.25f);  // y + 100
  EXPECT_EQ(psp_load_float(r + 8), -3.0f);
  EXPECT_EQ(psp_load_u16(r + 12), 0xFFF6u);
  EXPECT_EQ(frames_left(0), 54u);
  EXPECT_EQ(psp_load_u8(r + 15), 5u);
  EXPECT_EQ(psp_load_u8(DAMAGE_NEXT_COLOUR), 0u);  // used up
  EXPECT_EQ(psp_load_u32(DAMAGE_WRITE_OFFSET), 16u);
  EXPECT_EQ(psp_load_u16(ACTOR + 0x2E4), 0x0042u);  // the site's own store
  // Registers: t6 keeps t0; t0, t1, t3, t6, t7 and at are working values; ra and sp as on entry.
  EXPECT_EQ(after.r[R_T6], HIT);
  expect_kept(before, after, regs(R_T0, R_T1, R_T3, R_T6, R_T7, R_AT));
  expect_vfpu_kept(before, after, 0, {vfpu_slot(5, 0, 0), vfpu_slot(5, 0, 1)});  // S500 and S501 only
  EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT);
}

TEST_F(DamageTest, AWriteOffsetOutsideTheRecordsComesBackToTheFirst) {
  // An offset no hit leaves (a cheat's, say), read unsigned: 0xFFFFFFC0 + 16 is 64 or more.
  psp_store_u32(DAMAGE_WRITE_OFFSET, 0xFFFFFFC0);
  hit(1.0f, 2.0f, 3.0f, 50);
  EXPECT_EQ(psp_load_u16(DAMAGE_RECORDS - 0x40 + 12), 50u);  // written where the offset points
  EXPECT_EQ(psp_load_u32(DAMAGE_WRITE_OFFSET), 0u);
}

TEST_F(DamageTest, AFifthHitOverwritesTheOldestRecord) {
  const u32 OFFSETS[] = {16, 32, 48, 0, 16};
  for (u32 i = 0; i < 5; ++i) {
    hit(static_cast<f32>(i), 0.0f, 0.0f, 100 + i);
    EXPECT_EQ(psp_load_u32(DAMAGE_WRITE_OFFSET), OFFSETS[i]) << i;
  }
  const u32 AMOUNTS[] = {104, 101, 102, 103};  // the fifth in the first record
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(psp_load_u16(record(n) + 12), AMOUNTS[n]) << n;
    EXPECT_EQ(psp_load_float(record(n)), static_cast<f32>(AMOUNTS[n] - 100)) << n;
  }
}

TEST_F(DamageTest, WithTheSwitchOffAHitIsNotRecorded) {
  psp_store_u8(DAMAGE_ON_SWITCH, 0);
  psp_store_u8(DAMAGE_NEXT_COLOUR, 2);
  hit(1.0f, 2.0f, 3.0f, 50, 0x99);
  EXPECT_EQ(frames_left(0), 0u);
  EXPECT_EQ(psp_load_u32(DAMAGE_WRITE_OFFSET), 0u);
  EXPECT_EQ(psp_load_u8(DAMAGE_NEXT_COLOUR), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 0x2E4), 0x99u);
  expect_vfpu_kept(before, after, 0);
}

TEST_F(DamageTest, TheHitsFlagsChooseTheColour) {
  struct Case {
    u8 flags;
    u8 colour;
  };
  const Case CASES[] = {{0x00, 0}, {0x3F, 0}, {0x40, 5}, {0x80, 2}, {0xC0, 5}, {0xFF, 5}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    psp_store_u8(DAMAGE_NEXT_COLOUR, 0x77);
    mark(c.flags);
    EXPECT_EQ(psp_load_u8(DAMAGE_NEXT_COLOUR), c.colour);
    EXPECT_EQ(after.r[R_V0], 6u);  // the site's own instruction
    expect_kept(before, after, regs(R_V0, R_K0, R_K1));
  }
}

TEST_F(DamageTest, TheMatrixHookCopiesMatrixOneAndReturns) {
  seed_registers();
  set_matrix(1, [](int c, int r) { return static_cast<f32>(10 * c + r); });
  set_matrix(7, [](int, int) { return -1.0f; });
  before = take_snapshot();
  call(dm::mod_damage_ret_hook::address);
  after = take_snapshot();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(guest_regs.v[vfpu_slot(7, c, r)], static_cast<f32>(10 * c + r));
    }
  }
  expect_kept(before, after, 0);
  expect_vfpu_kept(before, after, 1u << 7);
}

class DamageFrameTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    set_matrix(7, [](int c, int r) { return c == r ? 1.0f : 0.0f; });
  }
  // A living record at a place that projects to (240, 136) plus (dx, dy) screen steps.
  void live(u32 n, s16 amount, u8 frames, u8 colour, f32 x = 0.0f, f32 y = 0.0f) {
    psp_store_float(record(n) + 0, x);
    psp_store_float(record(n) + 4, y);
    psp_store_float(record(n) + 8, -100.0f);
    psp_store_u16(record(n) + 12, static_cast<u16>(amount));
    psp_store_u8(record(n) + 14, frames);
    psp_store_u8(record(n) + 15, colour);
  }
};

TEST_F(DamageFrameTest, EachLivingNumberIsDrawnOutlinedThenInItsColour) {
  live(1, -7, 10, 5);
  live(3, 321, 1, 2, static_cast<f32>(100.0 / 1.2152099609375), 0.0f);  // sx = (1 + 1) * 240
  frame_hook();
  const std::vector<draw> EXPECTED = {
      {239, 136, 1, -7}, {241, 136, 1, -7}, {240, 135, 1, -7}, {240, 137, 1, -7}, {240, 136, 5, -7},
      {479, 136, 1, 321}, {481, 136, 1, 321}, {480, 135, 1, 321}, {480, 137, 1, 321}, {480, 136, 2, 321},
  };
  EXPECT_EQ(draws, EXPECTED);
  EXPECT_EQ(frames_left(1), 9u);
  EXPECT_EQ(frames_left(3), 0u);  // drawn in the run that takes it to 0
  EXPECT_EQ(name_args, (std::vector<u32>{0x08D00000, 0x08D10000}));
  draws.clear();
  frame_hook();
  EXPECT_EQ(draws.size(), 5u);  // the first alone now
}

TEST_F(DamageFrameTest, ANumberLivesFiftyFourRuns) {
  hit(0.0f, -100.0f, -100.0f, 9);
  u32 runs = 0;
  for (u32 k = 0; k < 60; ++k) {
    draws.clear();
    frame_hook();
    if (!draws.empty()) ++runs;
  }
  EXPECT_EQ(runs, 54u);
}

TEST_F(DamageFrameTest, PointsBehindTheCameraAreStillDrawn) {
  // c3 = -z <= 0: the formula's position, mirrored or not a number, with no test.
  live(0, 1, 5, 0, 10.0f, 0.0f);
  psp_store_float(record(0) + 8, 100.0f);  // behind: c0 / c3 = 1.21521 * 10 / -100
  frame_hook();
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[4].x, 211);  // (1 - 0.121521) * 240 = 210.8
  EXPECT_EQ(draws[4].y, 136);
}

TEST_F(DamageFrameTest, TheTextSizeSetsTheBoxsSizeBytes) {
  struct Case {
    u8 size;
    u8 width, height;
  };
  const Case CASES[] = {
      {12, 14, 16},    // (144 + 5) / 10, (156 + 5) / 10
      {9, 14, 16},     // below 10: 12
      {101, 14, 16},   // above 100: 12
      {0, 14, 16},
      {255, 14, 16},
      {10, 12, 13},
      {100, 120, 130},
      {15, 18, 20},    // (180 + 5) / 10, (195 + 5) / 10
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.size));
    psp_store_u8(DAMAGE_TEXT_SIZE, c.size);
    frame_hook();
    EXPECT_EQ(psp_load_u8(BOX + 0x12C), c.width);
    EXPECT_EQ(psp_load_u8(BOX + 0x12D), c.height);
  }
}

TEST_F(DamageFrameTest, TheFrameHookWritesTheOverlayWordsAndRestoresWhatItSaved) {
  live(2, 5, 3, 0);
  frame_hook();
  EXPECT_EQ(psp_load_u32(0x09C447DC), 0x24030008u);
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0x0A78C178u);
  EXPECT_EQ(psp_load_u32(0x09B68954), 0x0A78C1A9u);
  EXPECT_EQ(after.r[R_A1], before.r[R_S4]);
  EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT + 12);  // ra on entry + 12
  EXPECT_EQ(after.r[R_SP], before.r[R_SP]);
  expect_kept(before, after, regs(R_V0, R_V1, R_T3, R_AT, R_A1, R_RA, R_T6, R_T7, R_T8, R_T9) | REG_HI | REG_LO);
  expect_vfpu_kept(before, after, 1u << 5 | 1u << 6);  // C000 restored
  // The frames: C000 at +8 and ra at +4 of the first (24 bytes), then t5, a2, a0 (12 bytes),
  // then ra, s5, t2, t4, t1, a3, t0 (28 bytes).
  const u32 a = before.r[R_SP] - 24, b = a - 12, c = b - 28;
  EXPECT_EQ(psp_load_u32(a + 4), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u32(c + 0), GuestTest::RETURN_POINT);  // ra again
  EXPECT_EQ(psp_load_float(a + 8), before.v[vfpu_slot(0, 0, 0)]);
  EXPECT_EQ(psp_load_float(a + 20), before.v[vfpu_slot(0, 0, 3)]);
  const u32 B_SAVED[] = {before.r[R_T5], before.r[R_A2], before.r[R_A0]};
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(b + 4 * i), B_SAVED[i]) << i;
  const u32 C_SAVED[] = {before.r[R_S5], before.r[R_T2], before.r[R_T4], before.r[R_T1], before.r[R_A3],
                         before.r[R_T0]};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(c + 4 + 4 * i), C_SAVED[i]) << i;
  // The 16 bytes pushed for the number: its offset, sx, sy and colour.
  EXPECT_EQ(psp_load_u32(c - 16), 32u);
  EXPECT_EQ(psp_load_u32(c - 12), 240u);
  EXPECT_EQ(psp_load_u32(c - 8), 136u);
  EXPECT_EQ(psp_load_u32(c - 4), 0u);
}

TEST_F(DamageFrameTest, TurningTheSwitchOffClearsTheNumbers) {
  live(0, 5, 3, 0);
  live(2, 6, 40, 0);
  psp_store_u32(DAMAGE_WRITE_OFFSET, 48);
  psp_store_u8(DAMAGE_ON_SWITCH, 0);
  psp_store_u8(BOX + 0x12C, 0x55);
  frame_hook();
  EXPECT_TRUE(draws.empty());
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(frames_left(n), 0u) << n;
  EXPECT_EQ(psp_load_u32(DAMAGE_WRITE_OFFSET), 0u);
  EXPECT_EQ(psp_load_u8(BOX + 0x12C), 0x55u);  // no size set
  EXPECT_EQ(psp_load_u32(0x09AC79D4), 0x0A78C178u);  // the words all the same
  EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT + 12);
}

TEST_F(DamageFrameTest, TheMatrixHooksCopyIsTheProjectionsView) {
  // Matrix 1 with a translation of 50 in x, copied to matrix 7 by the return hook.
  set_matrix(1, [](int c, int r) { return c == r ? 1.0f : (c == 3 && r == 0 ? 50.0f : 0.0f); });
  call(dm::mod_damage_ret_hook::address);
  live(0, 3, 2, 0);
  frame_hook();
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[4].x, 386);  // (1.21521 * 50 / 100 + 1) * 240 = 385.8
}

TEST_F(DamageFrameTest, TheTextHelperPrintsTheRecordAtTheCallersOffset) {
  live(2, -300, 1, 0);
  seed_registers();
  kit::frame_open(16);
  psp_store_u32(reg(R_SP), 32);
  reg(R_A0) = 0xFFFFFFF0;  // x -16
  reg(R_A1) = 272;
  reg(R_A2) = 9;
  psp_store_u8(BOX + 0x12F, 0x55);  // a layer left by another screen: the helper draws on layer 0
  call(dm::mod_damage_draw_text::address);
  kit::frame_close(16);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0], (draw{-16, 272, 9, -300}));
}

}  // namespace
