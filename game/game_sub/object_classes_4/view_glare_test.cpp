// The view glare: initialiser, start, the opacity by the view's angle to the light point and
// the player's distance, the sheet's place, the draw request and the draw's GE words.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses picked by the test for the records; SetUp writes them into the globals that the
// code under test reads its pointers from.
constexpr u32 RECORD = 0x08D00000, PLACEMENT = 0x08D40000, PLAYER = 0x08E00000, CAMERA = 0x08CA0000;
constexpr u32 AREA = 0x08C90000, MODEL_SET = 0x08C98000, STATE = 0x08A80000, PLAYERS = 0x08C70000;
constexpr u32 GE = 0x08CB0000, RENDER = 0x08CC0000, MODEL = 0x08F00000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

// Builds a small guest world of record, placement, camera and area, and fakes the calls that a
// running frame makes, so each test changes only the values it is about.
class ViewGlareTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, STATE);
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x09A4F060, AREA);
    // The code reaches the model set by two loads, manager pointer to AREA and then its first
    // word, so both links must be filled.
    psp_store_u32(AREA, MODEL_SET);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u8(STATE + 40, 2);
    psp_store_u32(RECORD + 52, PLACEMENT);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, 0x08F10000);
    // The two bytes differ on purpose: the colour and alpha calls read all 16 bits (0x107), while
    // the model draw reads only the low byte (7).
    psp_store_u16(PLACEMENT, 0x0107);
    // Each of the three state descriptors gets the low half of its own address as its content, so
    // the value copied to record + 28 tells which state was installed.
    for (u32 h = 0x09CF8618; h <= 0x09CF8638; h += 16) put_handler(h, h & 0xFFFF);
    // Eye at the origin looking along +z; the light point straight ahead.
    st(CAMERA + 3232, 0.0f);
    st(CAMERA + 3240, 1.0f);
    // The fourth word of the view axis row is non-zero so that its copy into the sheet's position
    // can be seen.
    st(CAMERA + 3244, 0.5f);
    for (u32 k = 0; k < 4; ++k) st(CAMERA + 3248 + 4 * k, 0.0f);
    st(MODEL_SET + 940, -100.0f);
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      guest_regs.r[R_V0] = PLAYER;
    });
    // Captures the fixture rather than a value, so a test can set near after SetUp and still steer
    // the answer.
    fake_fn(gs::point_in_vertical_cylinder::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER + 512);
      EXPECT_EQ(reg(R_A1), PLACEMENT + 16);
      EXPECT_EQ(guest_regs.f[12], 4000.0f);
      EXPECT_EQ(guest_regs.f[13], -1.0f);
      EXPECT_EQ(guest_regs.f[14], -1.0f);
      reg(R_V0) = near;
    });
    // Computes a real arc cosine, so the opacity cases run through the true angle.
    fake_fn(eb::acosf_vfpu::address, [] { guest_regs.f[0] = std::acos(guest_regs.f[12]); });
  }
  void run_frame() {
    reg(R_A0) = RECORD;
    run(gs::view_glare_run::address);
  }
  u32 near = 0;
};

TEST_F(ViewGlareTest, InitAndStart) {
  psp_store_u32(RECORD + 4, 0);
  // A non-zero start value shows that the initialiser clears this word.
  psp_store_u32(RECORD + 8, 5);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x08D50000;
  run(gs::view_glare_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 8), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 52), 0x08D50000u);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x8638u);
  psp_store_u16(RECORD + 56, 9);
  reg(R_A0) = RECORD;
  run(gs::view_glare_start::address);
  EXPECT_EQ(psp_load_u16(RECORD + 56), 0u);
  EXPECT_EQ(ld(RECORD + 80), 0.4f);
  EXPECT_EQ(psp_load_u32(RECORD + 28), 0x8628u);
}

TEST_F(ViewGlareTest, OpacityFollowsTheAngle) {
  struct Case {
    f32 light_z, start, expected;
  };
  // The light ahead (light at -z, view along +z: d . F = -100, c = 1): target 0.75. Behind: 0.25.
  const Case cases[] = {{-100.0f, 0.4f, 0.415f}, {-100.0f, 0.745f, 0.75f}, {100.0f, 0.4f, 0.385f},
                        {100.0f, 0.26f, 0.25f}, {0.0f, 0.7f, 0.715f}};
  // Ahead, the angle is 0 and the target 0.75: 0.4 rises by 0.015 to 0.415, and 0.745 would reach
  // 0.76 but stops at 0.75. Behind, half a turn becomes -32768 in 16 bits, whose magnitude gives
  // 0.75 - 0.5 = 0.25. With the light at the eye the length is 0, which counts as facing it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.light_z << " " << c.start);
    st(MODEL_SET + 940, c.light_z);
    st(RECORD + 80, c.start);
    run_frame();
    EXPECT_FLOAT_EQ(ld(RECORD + 80), c.expected);
  }
  EXPECT_EQ(calls(eb::acosf_vfpu::address), 4u);  // not for the eye at the light point
}

TEST_F(ViewGlareTest, NearThePlayerItSinks) {
  near = 1;
  // 0.13 less a step would be 0.115, so the floor of 0.125 holds; the floor also lifts a lower
  // start, as 0.05 shows.
  const f32 cases[][2] = {{0.4f, 0.385f}, {0.13f, 0.125f}, {0.125f, 0.125f}, {0.05f, 0.125f}};
  for (const auto& c : cases) {
    st(RECORD + 80, c[0]);
    run_frame();
    EXPECT_FLOAT_EQ(ld(RECORD + 80), c[1]);
  }
  // The near branch skips the angle altogether.
  EXPECT_EQ(calls(eb::acosf_vfpu::address), 0u);
}

TEST_F(ViewGlareTest, ScrollAndPlace) {
  st(CAMERA + 3248, 10.0f);
  st(CAMERA + 3252, 20.0f);
  st(CAMERA + 3256, 30.0f);
  // The last scroll value: 1023 + 1 masked with 0x3FF wraps to 0.
  psp_store_u16(RECORD + 56, 1023);
  run_frame();
  EXPECT_EQ(psp_load_u16(RECORD + 56), 0u);
  EXPECT_EQ(ld(RECORD + 64), 10.0f);
  EXPECT_EQ(ld(RECORD + 68), 20.0f);
  EXPECT_EQ(ld(RECORD + 72), 30.0f - 40.0f);
  // Copied from the axis row as it is, without the -40 scale.
  EXPECT_EQ(ld(RECORD + 76), 0.5f);
  run_frame();
  EXPECT_EQ(psp_load_u16(RECORD + 56), 1u);
}

TEST_F(ViewGlareTest, QueueWhileShownAndNotHidden) {
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x09CF8618u);
    guest_regs.r[R_V0] = psp_load_u32(guest_regs.r[R_A0]) == psp_load_u32(guest_regs.r[R_A1]) ? 0 : 1;
  });
  fake_fn(eb::draw_list_insert::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 8u);
    EXPECT_EQ(guest_regs.r[R_A2], RECORD);
    EXPECT_EQ(guest_regs.r[R_A3], RECORD + 64);
    EXPECT_EQ(guest_regs.r[R_T0], 0u);
  });
  // Flash mode, installed handler, expected inserts: modes 1 and 2 hide the glare, 3 does not, and
  // the last row fails on its handler.
  const u32 cases[][3] = {{0, 0x8618, 1}, {3, 0x8618, 1}, {1, 0x8618, 0}, {2, 0x8618, 0}, {0, 0x8628, 0}};
  u32 queued = 0;
  for (const auto& c : cases) {
    psp_store_u16(MODEL_SET + 928, c[0]);
    put_handler(RECORD + 28, c[1]);
    reg(R_A0) = RECORD;
    run(gs::view_glare_queue_draw::address);
    // The call count runs on through the whole test, so the expectation is a running sum.
    queued += c[2];
    EXPECT_EQ(calls(eb::draw_list_insert::address), queued);
  }
}

TEST_F(ViewGlareTest, DrawGeWords) {
  // Each matrix cell holds its own index, so a misplaced copy shows up; only the first three words
  // of row 3 give way to the sheet's position.
  for (u32 k = 0; k < 16; ++k) st(CAMERA + 3200 + 4 * k, static_cast<f32>(k));
  // The index sits above the low 8 bits because emitting shifts those out: k = 3 gives 0x11000300
  // and then 0x3F110003.
  for (u32 k = 0; k < 16; ++k) psp_store_u32(CAMERA + 3072 + 4 * k, 0x11000000u + (k << 8));
  st(RECORD + 64, 7.0f);
  st(RECORD + 68, 8.0f);
  st(RECORD + 72, 9.0f);
  st(RECORD + 80, 0.5f);
  // 512 / 1024 gives the texture offset 0.5 expected below.
  psp_store_u16(RECORD + 56, 512);
  st(CAMERA + 0, 1.0f);
  st(CAMERA + 4, 2.0f);
  st(CAMERA + 8, 3.0f);
  fake_fn(eb::ge_write_preset::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RENDER);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
  });
  fake_fn(eb::world_matrix_scaled_load::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], MODEL + 16);
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(ld(guest_regs.r[R_A0] + 4 * k), static_cast<f32>(k)) << k;
    EXPECT_EQ(ld(guest_regs.r[R_A0] + 48), 7.0f);
    EXPECT_EQ(ld(guest_regs.r[R_A0] + 56), 9.0f);
    EXPECT_EQ(ld(guest_regs.r[R_A0] + 60), 15.0f);
  });
  fake_fn(eb::model_part_color2_set::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], MODEL);
    EXPECT_EQ(guest_regs.r[R_A1], 0x107u);
  });
  fake_fn(eb::model_part_alpha_set::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0x107u);
    // 0.5 * 255 = 127.5, truncated.
    EXPECT_EQ(guest_regs.r[R_A2], 127u);
  });
  fake_fn(eb::matrix_perspective::address, [] {
    EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3F5F66F4u);
    EXPECT_EQ(guest_regs.f[13], 3.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
    EXPECT_EQ(guest_regs.f[15], 2.0f);
    for (u32 k = 0; k < 16; ++k) psp_store_u32(guest_regs.r[R_A1] + 4 * k, 0x22000000u + (k << 8));
  });
  std::vector<u32> at_draw;
  // Copies the list as it stands when the model is drawn, which proves that the glare's own
  // projection and states come before the draw.
  fake_fn(eb::model_draw::address, [&at_draw] {
    EXPECT_EQ(guest_regs.r[R_A0], MODEL);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x08F10000u);
    EXPECT_EQ(guest_regs.r[R_A3], 7u);
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) at_draw.push_back(psp_load_u32(a));
  });
  reg(R_A0) = RECORD;
  run(gs::view_glare_draw::address);
  std::vector<u32> want = {0xDBFF0006, 0xE7000001, 0xDE000001, 0x4A000000 | (std::bit_cast<u32>(0.5f) >> 8),
                           0x3E000000};
  for (u32 k = 0; k < 16; ++k) want.push_back(0x3F000000 | ((0x22000000u + (k << 8)) >> 8));
  EXPECT_EQ(at_draw, want);
  // After the draw the camera's projection comes back first, then the zero texture offset, depth
  // writes, depth test and alpha test, so later draws do not inherit the glare's settings.
  want.push_back(0x3E000000);
  for (u32 k = 0; k < 16; ++k) want.push_back(0x3F000000 | ((0x11000000u + (k << 8)) >> 8));
  want.insert(want.end(), {0x4A000000, 0xE7000000, 0xDE000005, 0xDBFF8007, 0x20000000});
  std::vector<u32> all;
  for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) all.push_back(psp_load_u32(a));
  EXPECT_EQ(all, want);
}

TEST_F(ViewGlareTest, Destruct) {
  std::vector<u32> stored;
  psp_store_u32(RECORD, 0);
  reg(R_A0) = RECORD;
  run(gs::view_glare_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), 0x089BDB28u);
  // A null record passes through and comes back as 0.
  reg(R_A0) = 0;
  run(gs::view_glare_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
