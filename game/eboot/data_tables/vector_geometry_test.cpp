// The camera-facing basis (turned, left alone on the axis line or for a zero axis, the scaled
// form keeping lengths) and the bearing cosine to the local player.
#include <cmath>

#include "game/eboot/data_tables/data_tables_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

constexpr u32 CAMERA = 0x08C00000, BASIS = 0x08B00000, POSITION = 0x08B00100, DIRECTION = 0x08B00200;
constexpr u32 PLAYER = 0x08C10000;

class GeometryTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u8(GS + 40, 3);
    psp_store_u32(0x09A4F0C4, 0x08C20000);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08C20000u);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
  }
  static void quad(u32 at, f32 x, f32 y, f32 z, f32 w = 0.0f) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
    psp_store_float(at + 12, w);
  }
  static f32 f(u32 at) { return psp_load_float(at); }
  static f32 length(u32 row) { return std::sqrt(f(row) * f(row) + f(row + 4) * f(row + 4) + f(row + 8) * f(row + 8)); }
  void face(u32 routine) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = BASIS;
    reg(R_A2) = POSITION;
    call(routine);
  }
};

TEST_F(GeometryTest, FacesTheCameraAboutTheAxis) {
  quad(BASIS, 1, 0, 0, 7);
  quad(BASIS + 16, 0, 0, 1, 7);
  quad(BASIS + 32, 0, 1, 0, 9);
  quad(POSITION, 0, 0, 0);
  quad(CAMERA + 3248, 0, 5, 10);
  face(eb::basis_face_camera::address);
  const f32 want[12] = {-1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 9};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(f(BASIS + 4 * i), want[i]) << i;
  // The camera on the axis line through the position, or a zero axis: nothing changes.
  quad(BASIS, 0.6f, 0, 0.8f, 7);
  quad(BASIS + 16, 0.8f, 0, -0.6f, 7);
  quad(CAMERA + 3248, 0, 12, 0);
  face(eb::basis_face_camera::address);
  EXPECT_EQ(f(BASIS), 0.6f);
  EXPECT_EQ(f(BASIS + 24), -0.6f);
  quad(CAMERA + 3248, 3, 5, 10);
  quad(BASIS + 32, 0, 0, 0, 9);
  face(eb::basis_face_camera::address);
  EXPECT_EQ(f(BASIS), 0.6f);
  EXPECT_EQ(f(BASIS + 16), 0.8f);
  // A turn about a tilted axis: row 1 perpendicular to the axis, toward the camera.
  quad(BASIS + 32, 0, 1, 0, 9);
  quad(POSITION, 1, 1, 1);
  quad(CAMERA + 3248, 4, 1, 5);  // 3 right, 4 ahead
  face(eb::basis_face_camera::address);
  EXPECT_NEAR(f(BASIS + 16), 0.6f, 1e-5f);
  EXPECT_NEAR(f(BASIS + 24), 0.8f, 1e-5f);
  EXPECT_EQ(f(BASIS + 28), 0.0f);
}

TEST_F(GeometryTest, ScaledKeepsTheLengths) {
  quad(BASIS, 2, 0, 0, 5);
  quad(BASIS + 16, 0, 0, 3, 6);
  quad(BASIS + 32, 0, 4, 0, 7);
  quad(POSITION, 0, 0, 0);
  quad(CAMERA + 3248, 3, 2, 4);
  face(eb::basis_face_camera_scaled::address);
  EXPECT_NEAR(length(BASIS), 2.0f, 1e-4f);
  EXPECT_NEAR(length(BASIS + 16), 3.0f, 1e-4f);
  EXPECT_NEAR(length(BASIS + 32), 4.0f, 1e-4f);
  EXPECT_NEAR(f(BASIS + 16 + 8) / 3.0f, 0.8f, 1e-4f);  // row 1 toward the camera: (3, 0, 4) / 5
  EXPECT_EQ(f(BASIS + 44), 7.0f);
  // A zero axis: row 2 stays zero and rows 0 and 1 come back times their own lengths.
  quad(BASIS, 2, 0, 0, 5);
  quad(BASIS + 16, 0, 0, 3, 6);
  quad(BASIS + 32, 0, 0, 0, 7);
  face(eb::basis_face_camera_scaled::address);
  EXPECT_NEAR(f(BASIS), 4.0f, 1e-4f);
  EXPECT_NEAR(f(BASIS + 24), 9.0f, 1e-4f);
  EXPECT_EQ(f(BASIS + 32) + f(BASIS + 36) + f(BASIS + 40), 0.0f);
}

TEST_F(GeometryTest, BearingCosine) {
  quad(PLAYER + 512, 10, 0, 10, 0);
  struct Case {
    f32 px, py, pz, dx, dy, dz, dw, cosine;
  };
  const Case CASES[] = {{0, 0, 10, 1, 0, 0, 0, 1},     {0, 0, 10, -2, 0, 0, 0, -1}, {0, 0, 10, 0, 0, 3, 0, 0},
                        {10, 0, 10, 1, 0, 0, 0, 0},    {0, 0, 10, 0, 0, 0, 0, 0},   {0, 0, 10, 1, 0, 0, 1, 0.70710678f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cosine);
    quad(POSITION, c.px, c.py, c.pz, 99);
    quad(DIRECTION, c.dx, c.dy, c.dz, c.dw);
    reg(R_A1) = DIRECTION;
    reg(R_A2) = POSITION;
    call(eb::player_bearing_cosine::address);
    EXPECT_NEAR(guest_regs.f[0], c.cosine, 1e-5f);
  }
  // The player's fourth float lengthens the bearing and so lowers the cosine.
  psp_store_float(PLAYER + 524, 10);
  quad(POSITION, 0, 0, 10);
  quad(DIRECTION, 1, 0, 0);
  reg(R_A1) = DIRECTION;
  reg(R_A2) = POSITION;
  call(eb::player_bearing_cosine::address);
  EXPECT_NEAR(guest_regs.f[0], 0.70710678f, 1e-5f);
  EXPECT_EQ(psp_load_float(DIRECTION), 1.0f);  // the caller's quads are not written
}

}  // namespace
