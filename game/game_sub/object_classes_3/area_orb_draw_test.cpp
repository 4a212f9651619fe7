// The area orb's per-slot draw: the orb's matrix, flipbook and tint calls in order, and the
// flash drawn toward the camera, facing it, between its GE words.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the orb's per-slot draw against fake engine calls and hand-filled guest memory, checking
// the call order, the arguments and the bytes left behind. SetUp lays out one orb, slot, model and
// area entry, and its fakes check arguments as the draw reaches them while recording matrices and
// results for later. Each test then sets the counters or camera it needs, calls draw() and
// compares the logged lines, the composes list and the words written to the GE list. These
// recordings build up from one draw to the next, so a test that draws repeatedly must reset those
// it compares.
constexpr u32 ORB = 0x08D00000, SLOT = 0x08D20000, MODEL = 0x08D30000, DRAW_RECORD = 0x08D38000;
constexpr u32 MODEL_DATA = 0x08D40000, MATERIALS = 0x08D50000, LIST = 0x08D60000;
constexpr u32 AREA_MANAGER = 0x08C50000, GAME_STATE = 0x08C60000, CAMERA = 0x08CA0000, GE = 0x08CB0000;
// Entry 3 of the 32-byte area entries. The index must match the area number SetUp stores in the
// area manager, or the draw reads its tint from another entry.
constexpr u32 ENTRY = 0x09CE2150 + 32 * 3;

class AreaOrbDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    // This word is the GE list's write pointer: the draw's words land from GE upward and move it
    // on, which is how ge_words() finds the end.
    psp_store_u32(0x089CC000, GE);
    psp_store_u16(AREA_MANAGER + 648, 3);
    psp_store_u8(ENTRY + 1, 1);
    psp_store_u8(ENTRY + 4, 0x11);
    psp_store_u8(ENTRY + 5, 0x22);
    psp_store_u8(ENTRY + 6, 0x33);
    psp_store_u32(ORB + 44, MODEL);
    psp_store_u32(ORB + 48, DRAW_RECORD);
    psp_store_float(ORB + 60, 2.5f);
    // A quarter turn: 0x4000 * 360 / 65536 is 90 degrees, so the yaw handed to the compose call
    // should be pi / 2.
    psp_store_u16(ORB + 56, 0x4000);
    psp_store_u32(MODEL, MODEL_DATA);
    psp_store_u32(MODEL + 8, MATERIALS);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOT + 16 + 4 * k, 10.0f * static_cast<f32>(k + 1));
    // The list runs backwards so that a list index and its material number differ for k below 4; a
    // draw that skipped the list lookup would change the wrong alphas.
    for (u32 k = 0; k < 8; ++k) psp_store_u8(LIST + k, 7 - k);  // material numbers 7, 6, 5, ...
    // The matrix is filled with 1 to 16, so each float can be traced after the camera-facing step
    // moves it.
    fake_line(eb::transform_matrix_compose::address, "compose", 0, [this] {
      composes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      const u32 m = reg(R_T0);
      for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, static_cast<f32>(k + 1));
    });
    fake_line(eb::world_matrix_scaled_load::address, "load", 0, [this] {
      EXPECT_EQ(reg(R_A0), composes.back()[4]);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 150u);
      reg(R_V0) = materials;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 150u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_line(eb::model_part_fog_set::address, "flag", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 150u);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    // Both tint calls expect the same entry colour, so one factory makes a checker for each. The
    // inner lambda holds its own copy of this and doesn't depend on the local factory after SetUp
    // returns.
    auto colour = [this] {
      return [this] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A1), 150u);
        EXPECT_EQ(reg(R_A2), 0x11u);
        EXPECT_EQ(reg(R_A3), 0x22u);
        EXPECT_EQ(reg(R_T0), 0x33u);
      };
    };
    fake_line(eb::model_part_color2_set::address, "colour2", 0, colour());
    fake_line(eb::model_part_color_set::address, "colour", 0, colour());
    fake_line(eb::model_draw::address, "draw", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 150u);
    });
    // The key position is the flash counter as a float, so a test that reaches the flash must set
    // that counter to 5.
    fake_line(eb::key_lerp_vec2::address, "scale", 0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0x09CF5F58u);
      EXPECT_EQ(guest_regs.f[12], 5.0f);
      flash_scale = reg(R_A2);
    });
    fake_line(eb::key_lerp_rgba::address, "rgba", 0, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0x09CF5F78u);
      EXPECT_EQ(reg(R_A2), 5u);
      // A marker colour, which the tinted draw must receive by value in t1.
      psp_store_u32(reg(R_A3), 0xC0FFEE77);
    });
    fake_line(eb::model_part_draw_tinted::address, "flash", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      EXPECT_EQ(reg(R_A2), composes.back()[4]);
      EXPECT_EQ(reg(R_A3), 91u);
      EXPECT_EQ(reg(R_T0), 2u);
      EXPECT_EQ(reg(R_T1), 0xC0FFEE77u);
      // Copied during the call because the matrix lives in the draw's stack frame; by now the
      // camera-facing step has already changed it.
      for (u32 k = 0; k < 16; ++k) flash_matrix[k] = psp_load_float(reg(R_A2) + 4 * k);
    });
  }
  void draw() {
    reg(R_A0) = ORB;
    reg(R_A1) = SLOT;
    run(gs::area_orb_draw_slot::address);
  }
  std::vector<u32> ge_words() const {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  std::vector<std::array<u32, 5>> composes;
  // With four materials the flipbook loop covers list indices 1 to 3.
  u32 materials = 4, flash_scale = 0;
  f32 flash_matrix[16] = {};
};

TEST_F(AreaOrbDrawTest, OrbWithItsFlipbookAndTint) {
  for (u32 frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    psp_store_u8(ORB + 64, frame);
    // 0x80 is neither of the two alphas the flipbook writes, so an untouched material can be told
    // from a shown or hidden one.
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x80);
    clear_lines();
    composes.clear();
    draw();
    EXPECT_EQ(lines(), (std::vector<std::string>{"compose", "load", "flag", "colour2", "colour", "draw"}));
    const u32 shown = frame / 2 + 1;  // k 1, 1, 2, 2, 3, 3: materials 6, 5, 4
    for (u32 k = 1; k < 4; ++k) EXPECT_EQ(psp_load_u8(MATERIALS + 16 * (7 - k) + 3), k == shown ? 255u : 0u) << k;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 7 + 3), 0x80u);  // list[0] keeps its alpha
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 3 + 3), 0x80u);  // past the count
    const auto& c = composes[0];
    // c[0] and c[1] are addresses inside the draw's frame, read here after it has returned, so
    // nothing may reuse that stack memory in between.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(c[0] + 4 * k), 2.5f);
    EXPECT_EQ(psp_load_float(c[0] + 12), 0.0f);
    EXPECT_EQ(psp_load_float(c[1]), 0.0f);
    EXPECT_NEAR(psp_load_float(c[1] + 4), M_PI / 2, 1e-6);
    EXPECT_EQ(psp_load_float(c[1] + 8), 0.0f);
    EXPECT_EQ(c[2], SLOT + 16);
    EXPECT_EQ(c[3], 2u);
    EXPECT_TRUE(ge_words().empty());
  }
  // Fewer than two materials: nothing is hidden or shown.
  materials = 1;
  // The flipbook starts at index 1, so with a count of 1 the loop is skipped and the alphas must
  // stay as set here.
  for (u32 m = 0; m < 8; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x80);
  draw();
  for (u32 m = 0; m < 8; ++m) EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 3), 0x80u) << m;
}

TEST_F(AreaOrbDrawTest, FlashFacesTheCameraFromTowardIt) {
  // The camera's eye 50 units above the slot along y; its facing rows swap x and z.
  psp_store_float(CAMERA + 3248, 10.0f);
  // The slot is at y 20, so the offset to the eye is (0, 50, 0) and its unit direction (0, 1, 0).
  // The step is a fixed 400 and isn't cut short at the eye, which puts the flash at y 420.
  psp_store_float(CAMERA + 3252, 70.0f);
  psp_store_float(CAMERA + 3256, 30.0f);
  const f32 rows[3][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  for (u32 r = 0; r < 3; ++r) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(CAMERA + 3200 + 16 * r + 4 * k, rows[r][k]);
  }
  psp_store_u8(ORB + 41, 5);
  // The flash is drawn while its counter is nonzero and the cool-down is still 0.
  psp_store_u8(ORB + 42, 0);
  draw();
  EXPECT_EQ(lines(), (std::vector<std::string>{"compose", "load", "flag", "colour2", "colour", "draw", "scale", "rgba",
                                           "compose", "flash"}));
  EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001, 0xDF000032, 0xE7000000}));
  ASSERT_EQ(composes.size(), 2u);
  const auto& c = composes[1];
  EXPECT_EQ(c[0], flash_scale);
  EXPECT_EQ(c[1], composes[0][1]);
  EXPECT_EQ(c[3], 0u);
  EXPECT_EQ(psp_load_float(c[2]), 10.0f);
  EXPECT_EQ(psp_load_float(c[2] + 4), 20.0f + 400.0f);
  EXPECT_EQ(psp_load_float(c[2] + 8), 30.0f);
  // The compose fake leaves rows (1 2 3 4), (5 6 7 8), (9 10 11 12), (13 ...): the first three
  // floats of each turned by the camera's rows (x and z swapped); fourth floats and row 3 stay.
  const f32 want[16] = {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 13, 14, 15, 16};
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(flash_matrix[k], want[k]) << k;
}

// With the eye exactly on the slot the direction has zero length. The draw must skip the division,
// which would give NaN, and leave the flash at the slot's own position.
TEST_F(AreaOrbDrawTest, FlashAtTheEyeAndOutsideItsShowingSteps) {
  psp_store_float(CAMERA + 3248, 10.0f);
  psp_store_float(CAMERA + 3252, 20.0f);
  psp_store_float(CAMERA + 3256, 30.0f);
  psp_store_u8(ORB + 41, 5);
  draw();
  EXPECT_EQ(psp_load_float(composes[1][2]), 10.0f);
  EXPECT_EQ(psp_load_float(composes[1][2] + 4), 20.0f);
  EXPECT_EQ(psp_load_float(composes[1][2] + 8), 30.0f);

  // No flash at all, then one that is cooling. The update starts the cool-down when the flash
  // counter reaches 14 and raises both from there, so 20 goes with 7.
  for (const auto& [flash, cool] : {std::pair{0u, 0u}, std::pair{20u, 7u}}) {
    // Rewinds the list, since the draw above left its flash words there and ge_words() would still
    // return them.
    psp_store_u32(0x089CC000, GE);
    psp_store_u8(ORB + 41, flash);
    psp_store_u8(ORB + 42, cool);
    clear_lines();
    draw();
    EXPECT_TRUE(ge_words().empty());
    EXPECT_EQ(lines().back(), "draw");
  }
}

}  // namespace
