// The hovering object's per-slot draw: the yaw along the last move, the matrix, the area tint
// and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, MODEL = 0x08D30000, DRAW_RECORD = 0x08D38000;

class HoveringObjectDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    fake_line(eb::world_matrix_scaled_load::address, "load", 0, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      for (u32 k = 0; k < 16; ++k) m[k] = psp_load_float(reg(R_A0) + 4 * k);
    });
    fake_line(eb::model_part_color2_set::address, "colour2", {R_A2, R_A3, R_T0}, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x117u);
    });
    fake_line(eb::model_part_alpha_set::address, "alpha", {R_A2}, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x117u);
    });
    fake_line(eb::model_draw::address, "draw", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 0x17u);  // the part's low byte
    });
  }
  void prepare(u32 area, f32 dx, f32 dz) {
    for (u32 a = OBJECT; a < OBJECT + 144; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u16(OBJECT + 96, area);
    psp_store_u16(OBJECT + 98, 0x117);
    psp_store_float(OBJECT + 108, 2.0f);
    const f32 pos[3] = {100.0f, 50.0f, 300.0f};
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 16 + 4 * k, pos[k]);
    psp_store_float(OBJECT + 128, 100.0f - dx);
    psp_store_float(OBJECT + 132, -999.0f);  // the height of the move does not count
    psp_store_float(OBJECT + 136, 300.0f - dz);
    clear_lines();
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0xDEADBEEF;
    run(gs::hovering_object_draw_slot::address);
  }
  f32 m[16] = {};
};

TEST_F(HoveringObjectDrawTest, FacesAlongItsMove) {
  struct Case {
    f32 dx, dz;
    f32 psi;  // radians of the yaw the model takes
  };
  const Case cases[] = {
      {0.0f, 0.0f, static_cast<f32>(M_PI / 2)},  // standing: yaw 0x4000
      {3.0f, 0.0f, static_cast<f32>(M_PI / 2)},  // along +x: atan2(0, 1) = 0, plus a quarter
      // Along +z: atan2(-1, 0) = -π/2 cuts toward zero to -16383 units, so one unit is left.
      {0.0f, 5.0f, static_cast<f32>(2 * M_PI / 65536)},
      {-2.0f, 0.0f, static_cast<f32>(3 * M_PI / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz);
    prepare(7, c.dx, c.dz);
    draw();
    EXPECT_EQ(lines(), (std::vector<std::string>{"load", "draw"}));
    EXPECT_NEAR(m[0], 2.0f * std::cos(c.psi), 1e-4);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_NEAR(m[2], -2.0f * std::sin(c.psi), 1e-4);
    EXPECT_EQ(m[5], 2.0f);
    EXPECT_NEAR(m[8], 2.0f * std::sin(c.psi), 1e-4);
    EXPECT_NEAR(m[10], 2.0f * std::cos(c.psi), 1e-4);
    EXPECT_EQ(m[12], 100.0f);
    EXPECT_EQ(m[13], 50.0f);
    EXPECT_EQ(m[14], 300.0f);
    EXPECT_EQ(m[15], 1.0f);
    // The model's +z axis (row 2) points along the move.
    if (c.dx != 0.0f || c.dz != 0.0f) {
      EXPECT_NEAR(m[8] / 2.0f, c.dx / std::hypot(c.dx, c.dz), 1e-4);
      EXPECT_NEAR(m[10] / 2.0f, c.dz / std::hypot(c.dx, c.dz), 1e-4);
    }
  }
}

TEST_F(HoveringObjectDrawTest, TintByArea) {
  prepare(46, 1.0f, 0.0f);
  draw();
  EXPECT_EQ(lines(), (std::vector<std::string>{"load", "colour2 64 64 64", "alpha 255", "draw"}));
  prepare(13, 1.0f, 0.0f);
  draw();
  EXPECT_EQ(lines(), (std::vector<std::string>{"load", "colour2 255 255 255", "draw"}));
  prepare(0, 1.0f, 0.0f);
  draw();
  EXPECT_EQ(lines(), (std::vector<std::string>{"load", "draw"}));
}

}  // namespace
