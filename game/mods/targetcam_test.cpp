// The target camera mod: the camera hook's yaw (and the site's own load when there is no
// target), the frame hook's camera switch and slot stepping with its latch, the icon table, the
// projection onto the screen with its margins and degenerate points, the display lists it
// enqueues word for word, the crosshair texture's copy to VRAM, and each hook's registers,
// stack and return.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "game/mods/mods_test_fixture.h"
#include "game/mods/targetcam_data.h"
#include "kit_gen/mod_targetcam.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace tc = game::mod_targetcam;
using namespace mods_test;

constexpr u32 OBJECT = 0x08C00000, TARGET_CAMERA_OBJECT = 0x08C10000;
constexpr u32 L = 0x100, UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80;
constexpr u32 V1_AT_SITE = 0x08A60000;

u32 bswap(u32 w) { return (w >> 24) | ((w >> 8) & 0xFF00) | ((w << 8) & 0xFF0000) | (w << 24); }

class TargetcamTest : public ModTest {
 protected:
  void SetUp() override {
    ModTest::SetUp();
    register_module(tc::kit_register_module);
    install_image(0);
    fake_resume(0x088874F8);
    fake_resume(0x08869414);
  }

  // The target in slot 0, in the player's area 3, of `kind`, at (x, y, z).
  void place_target(f32 x, f32 y, f32 z, s8 kind = 16) {
    psp_store_u32(TARGETCAM_FIRST_SLOT, OBJECT);
    psp_store_float(OBJECT + 0x40, x);
    psp_store_float(OBJECT + 0x44, y);
    psp_store_float(OBJECT + 0x48, z);
    psp_store_u8(OBJECT + 0x1E8, static_cast<u8>(kind));
    psp_store_u8(OBJECT + 0x29A, 3);
    psp_store_u8(0x09A44EF8, 3);
  }
  void camera_on() {
    psp_store_u32(TARGETCAM_CAMERA_STATE, 0xFFFFFFFF);
    psp_store_u32(TARGETCAM_SLOT_POINTER, TARGETCAM_FIRST_SLOT);
  }

  // One run of the frame hook as the controller routine enters it.
  void frame(u32 buttons, u32 a0 = 0x1234ABCD) {
    psp_store_u32(PAD_HELD_PTR, buttons);
    seed_registers();
    reg(R_A0) = a0;
    reg(R_V1) = V1_AT_SITE;
    before = take_snapshot();
    call(tc::mod_targetcam_hook_b::address);
  }
  void camera_hook() {
    seed_registers();
    reg(R_S3) = TARGET_CAMERA_OBJECT;
    psp_store_u32(TARGET_CAMERA_OBJECT + 0x1F4, 0x0000BEEF);
    before = take_snapshot();
    call(tc::mod_targetcam_hook::address);
  }
  u32 slot() const { return psp_load_u32(TARGETCAM_SLOT_POINTER); }
  s16 vertex_xy(u32 n, u32 field) const {
    return static_cast<s16>(psp_load_u16(TARGETCAM_CROSSHAIR_VERTICES + 16 * n + field));
  }
};

// --- the camera hook ---

TEST_F(TargetcamTest, WithoutATargetTheCameraKeepsTheGamesYaw) {
  struct Case {
    const char* name;
    bool on;
    bool target;
    u8 player_area;
  };
  const Case CASES[] = {
      {"camera off", false, true, 3},
      {"empty slot", true, false, 0},  // area 0 as well: the empty slot alone decides
      {"target in another area", true, true, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    place_target(10.0f, 0.0f, 10.0f);
    if (!c.target) psp_store_u32(TARGETCAM_FIRST_SLOT, 0);
    psp_store_u32(TARGETCAM_CAMERA_STATE, c.on ? 0xFFFFFFFF : 0x12345678);
    psp_store_u32(TARGETCAM_SLOT_POINTER, TARGETCAM_FIRST_SLOT);
    psp_store_u8(0x09A44EF8, c.player_area);
    psp_store_u32(TARGETCAM_COUNTDOWN, 0);
    camera_hook();
    EXPECT_EQ(after.r[R_A0], 0x0000BEEFu);  // the site's own load
    EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT + 12);  // ra on entry + 12
    EXPECT_EQ(after.r[R_SP], before.r[R_SP]);
    EXPECT_EQ(psp_load_u32(TARGETCAM_COUNTDOWN), 30u);
    expect_kept(before, after, regs(R_A0, R_RA, R_T0, R_T1, R_T2, R_T3, R_T4, R_T5, R_T6, R_T7));
    expect_vfpu_kept(before, after, 0);
  }
}

TEST_F(TargetcamTest, TheYawTurnsTowardTheTarget) {
  // W = theta * 2^24 / (2 pi), theta = asin(dx / d) * sign(dz) + pi + (pi when dz >= 0); the
  // reference point is (5, -, -3).
  struct Case {
    f32 dx, dz;
    f64 theta;
  };
  const f64 PI = 3.14159265358979;
  const Case CASES[] = {
      {0.0f, 10.0f, 2 * PI},               // straight ahead: 0 + 2 pi
      {0.0f, -10.0f, PI},                  // behind: 0 * -1 + pi
      {10.0f, 0.0f, 2 * PI},               // due east, dz = 0: sign 0, theta = 2 pi
      {10.0f, 10.0f, PI / 4 + 2 * PI},     // asin(0.7071) = pi / 4
      {10.0f, -10.0f, -PI / 4 + PI},       // pi / 4 * -1 + pi
      {-10.0f, 17.3205f, -PI / 6 + 2 * PI},  // asin(-0.5)
  };
  psp_store_float(0x090B3370, 5.0f);
  psp_store_float(0x090B3378, -3.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
    place_target(5.0f + c.dx, 0.0f, -3.0f + c.dz);
    camera_on();
    camera_hook();
    const u32 w = psp_load_u32(before.r[R_SP] - 24);  // the frame's word at sp + 0
    EXPECT_NEAR(static_cast<f64>(static_cast<s32>(w)), c.theta * 16777216.0 / (2 * PI), 8.0);
    EXPECT_EQ(after.r[R_A0], bswap(w));
    EXPECT_EQ(after.r[R_V0], after.r[R_A0]);
    EXPECT_EQ(after.r[R_A3], 0x08800000u);
    EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT + 12);
    EXPECT_EQ(after.r[R_SP], before.r[R_SP]);
    expect_kept(before, after, regs(R_A0, R_V0, R_A3, R_RA, R_T0, R_T1, R_T2, R_T3, R_T4, R_T5, R_T6, R_T7));
    expect_vfpu_kept(before, after, 0);  // C000 saved and restored
  }
}

TEST_F(TargetcamTest, ATargetOnTheReferencePointGivesTheConversionOfNaN) {
  psp_store_float(0x090B3370, 5.0f);
  psp_store_float(0x090B3378, -3.0f);
  place_target(5.0f, 0.0f, -3.0f);
  camera_on();
  camera_hook();
  // What vf2in.s makes of a NaN.
  guest_regs.v[0] = std::bit_cast<f32>(0x7FC00000u);
  psp_vfpu_vcvt(20, 0, 0, 1, 0);
  const u32 nan_word = psp_vfpu_read_reg(0);
  EXPECT_EQ(psp_load_u32(before.r[R_SP] - 24), nan_word);
  EXPECT_EQ(after.r[R_A0], bswap(nan_word));
}

// --- the frame hook: switch, slots, latch ---

TEST_F(TargetcamTest, LWithUpOrDownSwitchesTheCamera) {
  struct Step {
    u32 buttons;
    u32 state;
  };
  const Step STEPS[] = {
      {UP, 0},                       // UP alone does nothing
      {L | UP, 0xFFFFFFFF},          // on
      {L, 0xFFFFFFFF},               // stays on
      {L | DOWN, 0},                 // off
      {L | UP | DOWN, 0xFFFFFFFF},   // both: UP is tested first
      {L | DOWN | 0x1000, 0},
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(s.buttons);
    frame(s.buttons);
    EXPECT_EQ(psp_load_u32(TARGETCAM_CAMERA_STATE), s.state);
  }
}

TEST_F(TargetcamTest, LWithRightOrLeftStepsTheSlotOncePerPress) {
  for (u32 k = 0; k < 8; ++k) psp_store_u32(TARGETCAM_FIRST_SLOT + 4 * k, 0x08D00000 + k);
  struct Step {
    u32 buttons;
    u32 slot;
    u32 latch;
  };
  const Step STEPS[] = {
      {0, TARGETCAM_FIRST_SLOT, 0},                       // first run: the first slot
      {L | RIGHT, TARGETCAM_FIRST_SLOT + 4, 0xFAFA},
      {L | RIGHT, TARGETCAM_FIRST_SLOT + 4, 0xFAFA},      // held: no second step
      {L | RIGHT | UP, TARGETCAM_FIRST_SLOT + 4, 0xFAFA},
      {L, TARGETCAM_FIRST_SLOT + 4, 0},                   // released
      {L | RIGHT, TARGETCAM_FIRST_SLOT + 8, 0xFAFA},
      {RIGHT, TARGETCAM_FIRST_SLOT + 8, 0},               // without L: released
      {L | LEFT, TARGETCAM_FIRST_SLOT + 4, 0xFAFA},
      {0, TARGETCAM_FIRST_SLOT + 4, 0},
      {L | LEFT, TARGETCAM_FIRST_SLOT, 0xFAFA},
      {0, TARGETCAM_FIRST_SLOT, 0},
      {L | LEFT, TARGETCAM_FIRST_SLOT, 0xFAFA},           // at the first slot: stays
      {L | LEFT | RIGHT, TARGETCAM_FIRST_SLOT, 0xFAFA},   // latched: nothing
  };
  for (const Step& s : STEPS) {
    SCOPED_TRACE(testing::Message() << std::hex << s.buttons << " to " << s.slot);
    frame(s.buttons);
    EXPECT_EQ(slot(), s.slot);
    EXPECT_EQ(psp_load_u16(TARGETCAM_LATCH), s.latch);
    EXPECT_EQ(psp_load_u16(TARGETCAM_LATCH + 2), 0u);
  }
  // Right and left together, unlatched: right wins.
  frame(0);
  frame(L | LEFT | RIGHT);
  EXPECT_EQ(slot(), TARGETCAM_FIRST_SLOT + 4);
}

TEST_F(TargetcamTest, AnEmptySlotMovesToTheNextFilledOneOfTheThreeAfterIt) {
  struct Case {
    u32 filled;  // bit k: slot k holds an object
    u32 start;
    u32 slot;
  };
  const Case CASES[] = {
      {0b00001, 0, TARGETCAM_FIRST_SLOT},           // filled: stays
      {0b00100, 0, TARGETCAM_FIRST_SLOT + 8},       // the first filled of the three after it
      {0b01010, 0, TARGETCAM_FIRST_SLOT + 4},
      {0b10000, 0, TARGETCAM_FIRST_SLOT},           // four on: not looked at, back to the first
      {0b00000, 2, TARGETCAM_FIRST_SLOT},
      {0b10000, 2, TARGETCAM_FIRST_SLOT + 16},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.filled);
    for (u32 k = 0; k < 8; ++k) psp_store_u32(TARGETCAM_FIRST_SLOT + 4 * k, (c.filled >> k & 1) ? 0x08D00000 + k : 0);
    psp_store_u32(TARGETCAM_SLOT_POINTER, c.start == 0 ? 0 : TARGETCAM_FIRST_SLOT + 4 * c.start);
    frame(0);
    EXPECT_EQ(slot(), c.slot);
  }
}

TEST_F(TargetcamTest, TheFrameHookStoresTheHalfwordAndReturnsAsTheSiteWould) {
  frame(0, 0xFFFF8123);
  EXPECT_EQ(psp_load_u16(V1_AT_SITE + 0x2C7A), 0x8123u);  // the site's own store
  EXPECT_EQ(psp_load_u16(V1_AT_SITE - 0x23D6), 0x8123u);  // 0x08A5DC2A
  EXPECT_EQ(after.r[R_A0], 0xFFFF8123u);
  EXPECT_EQ(after.r[R_V1], V1_AT_SITE);
  EXPECT_EQ(after.r[R_RA], GuestTest::RETURN_POINT + 12);
  EXPECT_EQ(after.r[R_SP], before.r[R_SP]);
  EXPECT_TRUE(lists.empty());  // the camera is off
  expect_kept(before, after, regs(R_RA, R_T0, R_T1, R_T2, R_T3, R_T4, R_T5, R_T6, R_AT));
  // The frame: ra at sp + 4, a0 at sp + 24 of 40 bytes.
  EXPECT_EQ(psp_load_u32(before.r[R_SP] - 40 + 4), GuestTest::RETURN_POINT);
  EXPECT_EQ(psp_load_u32(before.r[R_SP] - 40 + 24), 0xFFFF8123u);
  expect_vfpu_kept(before, after, 1u << 5 | 1u << 6);
}

TEST_F(TargetcamTest, TheCountdownRunsDownToZero) {
  psp_store_u32(TARGETCAM_COUNTDOWN, 2);
  frame(0);
  EXPECT_EQ(psp_load_u32(TARGETCAM_COUNTDOWN), 1u);
  frame(0);
  frame(0);
  EXPECT_EQ(psp_load_u32(TARGETCAM_COUNTDOWN), 0u);
}

TEST_F(TargetcamTest, TheCrosshairTextureGoesToVramWhileItsTestByteReadsZero) {
  frame(0);
  for (u32 k = 0; k < 264; ++k) {
    ASSERT_EQ(psp_load_u32(0x040E0000 + 4 * k), psp_load_u32(0x09E20A9C + 4 * k)) << k;
  }
  EXPECT_NE(psp_load_u8(0x040E0090), 0u);  // the image's texel there is drawn
  // The palette follows the texels: transparent, then the ring's and lines' reds.
  EXPECT_EQ(psp_load_u32(0x040E0400), 0x00000000u);
  EXPECT_EQ(psp_load_u32(0x040E0404), 0xB30000FBu);
  EXPECT_EQ(psp_load_u32(0x040E0410), 0x2D0100F6u);
  psp_store_u32(0x040E0000, 0x11111111);  // a copy there already: left alone
  frame(0);
  EXPECT_EQ(psp_load_u32(0x040E0000), 0x11111111u);
}

// --- the icon, the crosshair and their lists ---

TEST_F(TargetcamTest, TheIconCellFollowsTheTargetsKind) {
  struct Case {
    s8 kind;
    u16 u, v;
  };
  const Case CASES[] = {
      {16, 0, 0}, {70, 216, 216}, {41, 144, 36}, {86, 0, 144}, {81, 180, 252},
      {2, 36, 180}, {0, 36, 180}, {-16, 36, 180},  // not in the table: the default cell
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    camera_on();
    place_target(0.0f, -100.0f, -100.0f, c.kind);
    frame(0);
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 0), c.u);
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 2), c.v);
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 12), c.u + 36);
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 14), c.v + 36);
  }
  // The rest of the vertices: bright colour, bottom left corner, z 0.
  const u16 EXPECTED[] = {0xFFFF, 8, 228, 0, 0, 0, 0xFFFF, 44, 264, 0};
  const u32 FIELDS[] = {4, 6, 8, 10, 12 + 0, 12 + 2, 12 + 4, 12 + 6, 12 + 8, 12 + 10};
  for (u32 i = 0; i < 10; ++i) {
    if (FIELDS[i] == 12 || FIELDS[i] == 14) continue;
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + FIELDS[i]), EXPECTED[i]) << FIELDS[i];
  }
}

// The projection with matrix 1 the identity: e = (x, y + 100, z, 1), sx = (1.21521 x / -z + 1) *
// 240 and sy = (1 - 2.14447 (y + 100) / -z) * 136, rounded.
TEST_F(TargetcamTest, TheCrosshairIsPlacedOverTheProjectedTargetInsideTheMargins) {
  const f64 KX = 1.2152099609375, KY = 2.144469976425171;
  // x for a wanted sx at z = -100, and y for a wanted sy.
  const auto x_for = [&](f64 sx) { return static_cast<f32>((sx / 240.0 - 1.0) / KX * 100.0); };
  const auto y_for = [&](f64 sy) { return static_cast<f32>((1.0 - sy / 136.0) / KY * 100.0 - 100.0); };
  struct Case {
    const char* name;
    f32 x, y, z;
    bool shown;
    s32 sx, sy;
  };
  const Case CASES[] = {
      {"centre", 0.0f, -100.0f, -100.0f, true, 240, 136},
      {"left margin", x_for(20.2), -100.0f, -100.0f, true, 20, 136},
      {"right margin", x_for(459.8), -100.0f, -100.0f, true, 460, 136},
      {"past the right margin", x_for(461.2), -100.0f, -100.0f, false, 0, 0},
      {"past the left margin", x_for(18.8), -100.0f, -100.0f, false, 0, 0},
      {"top margin", 0.0f, y_for(20.2), -100.0f, true, 240, 20},
      {"bottom margin", 0.0f, y_for(251.8), -100.0f, true, 240, 252},
      {"past the bottom margin", 0.0f, y_for(253.2), -100.0f, false, 0, 0},
      {"behind the camera (c3 < 0)", 0.0f, -100.0f, 100.0f, true, 240, 136},
      {"on the eye plane (c3 = 0)", 10.0f, -100.0f, 0.0f, false, 0, 0},
      {"the eye itself (0 / 0)", 0.0f, -100.0f, 0.0f, false, 0, 0},
  };
  set_matrix(1, [](int c, int r) { return c == r ? 1.0f : 0.0f; });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    for (u32 n = 0; n < 6; ++n) {
      psp_store_u16(TARGETCAM_CROSSHAIR_VERTICES + 16 * n + 8, 0x7777);
      psp_store_u16(TARGETCAM_CROSSHAIR_VERTICES + 16 * n + 10, 0x7777);
    }
    camera_on();
    place_target(c.x, c.y, c.z);
    psp_store_u32(TARGETCAM_COUNTDOWN, 5);
    clear_lists();
    frame(0);
    EXPECT_EQ(psp_load_u8(TARGETCAM_MARK), c.shown ? 0xAAu : 0xFFu);
    EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 4), 0xFFFFu);  // bright either way
    ASSERT_EQ(lists.size(), c.shown ? 2u : 1u);
    if (c.shown) {
      const s32 X[6] = {c.sx - 16, c.sx + 16, c.sx + 16, c.sx - 16, c.sx + 16, c.sx - 16};
      const s32 Y[6] = {c.sy - 16, c.sy + 16, c.sy - 16, c.sy - 16, c.sy + 16, c.sy + 16};
      for (u32 n = 0; n < 6; ++n) {
        EXPECT_EQ(vertex_xy(n, 8), X[n]) << n;
        EXPECT_EQ(vertex_xy(n, 10), Y[n]) << n;
      }
    } else {
      EXPECT_EQ(psp_load_u16(TARGETCAM_CROSSHAIR_VERTICES + 8), 0x7777u);  // left as they were
    }
  }
}

TEST_F(TargetcamTest, TheProjectionOffsetIsTheEyeW) {
  // Matrix 1's last row (0, 0, 0, 2): e3 = 2, so a target straight ahead lands at (480, 272),
  // outside the margins; x and y that make c0 / c3 = -1 and c1 / c3 = 1 bring it back to
  // ((-1 + 2) * 240, (2 - 1) * 136).
  set_matrix(1, [](int c, int r) { return c == r ? (r == 3 ? 2.0f : 1.0f) : 0.0f; });
  camera_on();
  psp_store_u32(TARGETCAM_COUNTDOWN, 5);
  place_target(0.0f, -100.0f, -100.0f);
  frame(0);
  EXPECT_EQ(psp_load_u8(TARGETCAM_MARK), 0xFFu);
  place_target(static_cast<f32>(-100.0 / 1.2152099609375), static_cast<f32>(100.0 / 2.144469976425171 - 100.0),
               -100.0f);
  frame(0);
  EXPECT_EQ(psp_load_u8(TARGETCAM_MARK), 0xAAu);
  EXPECT_EQ(vertex_xy(0, 8), 240 - 16);
  EXPECT_EQ(vertex_xy(0, 10), 136 - 16);
  // The point's own matrix: a translation in column 3 moves the eye coordinates.
  set_matrix(1, [](int c, int r) { return c == r ? 1.0f : (c == 3 && r == 0 ? 50.0f : 0.0f); });
  place_target(0.0f, -100.0f, -100.0f);
  frame(0);
  // e0 = 50: sx = (1.21521 * 50 / 100 + 1) * 240 = 385.8 -> 386.
  EXPECT_EQ(vertex_xy(0, 8), 386 - 16);
}

TEST_F(TargetcamTest, ATargetInAnotherAreaShowsADimIconAndNoCrosshair) {
  set_matrix(1, [](int c, int r) { return c == r ? 1.0f : 0.0f; });
  camera_on();
  place_target(0.0f, -100.0f, -100.0f, 13);
  psp_store_u8(OBJECT + 0x29A, 7);
  psp_store_u32(TARGETCAM_COUNTDOWN, 5);
  psp_store_u8(TARGETCAM_MARK, 0xAA);
  frame(0);
  EXPECT_EQ(psp_load_u8(TARGETCAM_MARK), 0xFFu);
  EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 4), 0x9CE6u);
  EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES + 16), 0x9CE6u);
  EXPECT_EQ(psp_load_u16(TARGETCAM_ICON_VERTICES), 36u);  // kind 13's cell still
  ASSERT_EQ(addresses, (std::vector<u32>{0x09E1FEF0}));
}

TEST_F(TargetcamTest, TheListsAreEnqueuedWordForWord) {
  set_matrix(1, [](int c, int r) { return c == r ? 1.0f : 0.0f; });
  camera_on();
  place_target(0.0f, -100.0f, -100.0f);
  psp_store_u32(TARGETCAM_COUNTDOWN, 1);
  frame(0);  // the countdown goes 1 -> 0 first: no crosshair
  EXPECT_EQ(addresses, (std::vector<u32>{0x09E1FEF0}));
  psp_store_u32(TARGETCAM_COUNTDOWN, 30);
  clear_lists();
  frame(0);
  ASSERT_EQ(addresses, (std::vector<u32>{0x09E1FEF0, 0x09E1FF54}));
  EXPECT_EQ(after.r[R_V0], 0x77u);  // the enqueue's result
  EXPECT_EQ(after.r[R_A1], 0u);
  EXPECT_EQ(after.r[R_A2], 0u);
  EXPECT_EQ(after.r[R_A3], 0u);
  EXPECT_EQ(lists[0], (std::vector<u32>{0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000, 0x10080000, 0xC2000001,
                                        0xC3000005, 0xA019BBC0, 0xA8090100, 0xB8000908, 0xC500FF03, 0xB01AE3D0,
                                        0xB1090000, 0xC4000020, 0xCB000000, 0x10080000, 0x1E000001, 0xC9000100,
                                        0x50000001, 0x12800116, 0x10090000, 0x01E1F5D0, 0x04060002, 0x0F000000,
                                        0x0C000000}));
  EXPECT_EQ(lists[1], (std::vector<u32>{0xC2000000, 0xA00E0000, 0xA8040020, 0xB8000505, 0xC500FF03, 0xB00E0400,
                                        0xB1040000, 0xC4000020, 0xCB000000, 0x10080000, 0x1E000001, 0xC9000100,
                                        0x50000001, 0x1280011E, 0x10090000, 0x01E20FA0, 0x04030003, 0x04030003,
                                        0x0F000000, 0x0C000000}));
  // The crosshair's vertices: u, v and colour as the image holds them.
  const u16 UV[6][2] = {{0, 0}, {31, 31}, {31, 0}, {0, 0}, {31, 31}, {0, 31}};
  for (u32 n = 0; n < 6; ++n) {
    EXPECT_EQ(psp_load_u16(0x09E20FA0 + 16 * n), UV[n][0]);
    EXPECT_EQ(psp_load_u16(0x09E20FA0 + 16 * n + 2), UV[n][1]);
    EXPECT_EQ(psp_load_u32(0x09E20FA0 + 16 * n + 4), 0xCCFFFFFFu);
    EXPECT_EQ(psp_load_u16(0x09E20FA0 + 16 * n + 12), 0u);
  }
  // The icon table's first and last entries.
  EXPECT_EQ(psp_load_u32(0x09E1FFA4), 16u);
  EXPECT_EQ(psp_load_u32(0x09E1FFA4 + 8 * 76), 81u);
  EXPECT_EQ(psp_load_u32(0x09E1FFA4 + 8 * 76 + 4), 180u | 252u << 16);
}

}  // namespace
