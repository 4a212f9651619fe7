#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OUT = 0x08C20000, KEYS = 0x08C21000, MATRIX = 0x08C22000, POINT = 0x08C23000;
constexpr u32 CAMERA = 0x08CB0000;

using Events = std::vector<std::string>;

class TaskClass1GeometryTest : public TaskClassTest {
 protected:
  void place(f32 x, f32 y, f32 z, f32 px, f32 py, f32 pz, f32 h) {
    psp_store_float(OBJECT + 64, x);
    psp_store_float(OBJECT + 68, y);
    psp_store_float(OBJECT + 72, z);
    psp_store_float(OBJECT + 80, px);
    psp_store_float(OBJECT + 84, py);
    psp_store_float(OBJECT + 88, pz);
    psp_store_float(OBJECT + 284, h);
  }
  std::vector<f32> crossing() {
    for (u32 i = 0; i < 3; ++i) psp_store_float(OUT + 4 * i, -1.0f);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OUT;
    run(gt::task_class_1_plane_crossing_point::address);
    return {psp_load_float(OUT), psp_load_float(OUT + 4), psp_load_float(OUT + 8)};
  }
  void keys(std::initializer_list<std::pair<u32, u32>> k) {
    u32 a = KEYS;
    for (const auto& [time, colour] : k) {
      psp_store_u32(a, time);
      psp_store_u32(a + 4, colour);
      a += 8;
    }
  }
  u32 colour_at(u32 time, u32 entry = gt::color_keys_interpolate::address, u32 end = 0) {
    psp_store_u32(OUT, 0x5A5A5A5A);
    reg(R_A1) = KEYS;
    reg(R_A2) = time;
    reg(R_A3) = OUT;
    reg(R_V1) = end;
    run(entry);
    return psp_load_u32(OUT);
  }
};

// The crossing point: the interpolated point on the plane; the previous position when the plane
// lies above it; the current position for a step without vertical motion.
TEST_F(TaskClass1GeometryTest, PlaneCrossingPoint) {
  place(10, 0, 20, 0, 100, 0, 50);
  EXPECT_EQ(crossing(), (std::vector<f32>{5, 50, 10}));
  place(10, 0, 20, 0, 100, 0, 120);
  EXPECT_EQ(crossing(), (std::vector<f32>{0, 100, 0}));
  place(10, 100.00005f, 20, 0, 100, 0, 50);
  EXPECT_EQ(crossing(), (std::vector<f32>{10, 100.00005f, 20}));
  place(10, 0, 20, 0, 100, 0, 100);  // exactly at the previous height: t = 0
  EXPECT_EQ(crossing(), (std::vector<f32>{0, 100, 0}));
  place(10, 0, 20, 0, 100, 0, NAN);  // a NaN height takes the interpolation
  const std::vector<f32> r = crossing();
  EXPECT_TRUE(std::isnan(r[0]) && std::isnan(r[1]) && std::isnan(r[2]));
  place(10, 0.0002f, 20, 0, 0, 0, -5);  // a step just above the threshold interpolates
  EXPECT_EQ(crossing()[1], -5.0f);
  place(10, std::bit_cast<f32>(0x38D1B717u), 20, 0, 0, 0, -5);  // exactly at the threshold too
  EXPECT_EQ(crossing()[1], -5.0f);
}

// The face-camera turn: rows 0 and 1 rebuilt from row 2 and the direction to the camera; a row 2
// pointing at the camera leaves the matrix as it was; rows 2 and 3 never change.
TEST_F(TaskClass1GeometryTest, FaceCameraMatrix) {
  psp_store_u32(CAMERA_PTR, CAMERA);
  psp_store_float(CAMERA + 3248, 0.0f);
  psp_store_float(CAMERA + 3252, 0.0f);
  psp_store_float(CAMERA + 3256, 10.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(POINT + 4 * i, 0.0f);
  auto turn = [this](f32 zx, f32 zy, f32 zz) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, 9.0f);
    psp_store_float(MATRIX + 32, zx);
    psp_store_float(MATRIX + 36, zy);
    psp_store_float(MATRIX + 40, zz);
    reg(R_A1) = MATRIX;
    reg(R_A2) = POINT;
    run(gt::task_class_1_face_camera_matrix::address);
    std::vector<f32> m;
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(MATRIX + 4 * i));
    return m;
  };
  // Row 2 along y, the camera along z: X = D x Z = (0,0,10) x (0,1,0) = (-10, 0, 0) -> (-1, 0, 0);
  // Y = Z x X = (0, 0, 1); row 0 = Y x Z = (-1, 0, 0).
  const std::vector<f32> m = turn(0, 1, 0);
  EXPECT_NEAR(m[0], -1.0f, 1e-6);
  EXPECT_EQ(m[1], 0.0f);
  EXPECT_EQ(m[3], 0.0f);
  EXPECT_NEAR(m[6], 1.0f, 1e-6);
  EXPECT_EQ(m[7], 0.0f);
  EXPECT_EQ(m[8], 0.0f);
  EXPECT_EQ(m[9], 1.0f);
  EXPECT_EQ(m[11], 9.0f);
  EXPECT_EQ(m[12], 9.0f);
  const std::vector<f32> same = turn(0, 0, 1);  // row 2 points at the camera
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(same[i], 9.0f) << i;
  // A short row 2: Y.Y = 0.0001 exactly or below keeps the matrix.
  const std::vector<f32> short_z = turn(0.01f, 0, 0);
  EXPECT_EQ(short_z[0], 9.0f);
}

// Colour keys: a key's own colour at its time, the bytes blended between keys (truncated toward
// zero, falling bytes too), nothing written before the first key or after the last.
TEST_F(TaskClass1GeometryTest, ColourKeys) {
  keys({{0, 0x000000FF}, {10, 0x00FF00FF}, {20, 0x80000004}, {0xFFFFFFFF, 0}});
  EXPECT_EQ(colour_at(5), 0x007F00FFu);
  EXPECT_EQ(colour_at(10), 0x00FF00FFu);
  EXPECT_EQ(colour_at(0), 0x000000FFu);
  EXPECT_EQ(colour_at(15), 0x40800082u);  // bytes 0xff + trunc(-251 x .5), 0, 0xff + trunc(-127.5), 0x80 x .5
  EXPECT_EQ(colour_at(20), 0x80000004u);
  EXPECT_EQ(colour_at(21), 0x5A5A5A5Au);
  EXPECT_EQ(colour_at(0xFFFFFFFD), 0x5A5A5A5Au);  // time -3
  keys({{0, 200}, {4, 0}, {0xFFFFFFFF, 0}});
  EXPECT_EQ(colour_at(1), 150u);
  // The explicit end marker: a key of time 4 ends the table before it is read as a key.
  keys({{0, 200}, {4, 0}, {8, 100}, {0xFFFFFFFF, 0}});
  EXPECT_EQ(colour_at(4, gt::color_keys_interpolate_until::address, 4), 0x5A5A5A5Au);
  EXPECT_EQ(colour_at(6, gt::color_keys_interpolate_until::address, 8), 50u);
  EXPECT_EQ(colour_at(2, gt::color_keys_interpolate_until::address, 8), 100u);
}

// The coloured part: the world matrix, colour 2 and colour from bytes 0..2 of the colour word,
// alpha from byte 3, word +4 from the low byte of t1, then the group drawn (group's low byte).
TEST_F(TaskClass1GeometryTest, DrawColoredPart) {
  logged(eb::world_matrix_translate_load::address, "world", {R_A0, R_A1});
  logged(eb::model_part_color2_set::address, "color2", {R_A0, R_A1, R_A2, R_A3, R_T0});
  logged(eb::model_part_color_set::address, "color", {R_A0, R_A1, R_A2, R_A3, R_T0});
  logged(eb::model_part_alpha_set::address, "alpha", {R_A0, R_A1, R_A2});
  logged(eb::model_set_word4::address, "word4", {R_A0, R_A1, R_A2});
  logged(eb::model_draw::address, "draw", {R_A0, R_A1, R_A2, R_A3});
  constexpr u32 MODEL = 0x08CC0000;
  reg(R_A1) = MODEL;
  reg(R_A2) = 0x4444;
  reg(R_A3) = MATRIX;
  reg(R_T0) = 0x80C0E0F0;
  reg(R_T1) = 0x1FF;
  reg(R_T2) = 0x10123;
  run(gt::task_class_1_draw_colored_part::address);
  EXPECT_EQ(take(), (Events{"world " + hex(MATRIX) + " " + hex(MODEL + 16), "color2 " + hex(MODEL) + " 123 f0 e0 c0",
                            "color " + hex(MODEL) + " 123 f0 e0 c0", "alpha " + hex(MODEL) + " 123 80",
                            "word4 " + hex(MODEL) + " 123 ff", "draw " + hex(MODEL) + " 0 4444 23"}));
}

}  // namespace
