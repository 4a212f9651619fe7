// The em75 orientation routines: the identity, the angles in radians, and the three rotations
// with their untouched floats and in-place use.
#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"

#include "game/game_task/actor_core/actor_vectors.h"

namespace {

namespace em = game::em75;
namespace vec = game::game_task::vec;

// Calls the matrix routines on guest memory and reads the results back float by float. The fixture
// registers the em75 module before the routines are called by address; fill gives each cell its
// own value, and rotate loads a0, a1 and f12 before the call. Destinations are filled beforehand,
// so a float that a routine skips or wrongly writes shows.
constexpr u32 OUT = 0x08A00000, IN = 0x08A00100, ANGLES = 0x08A00200;

class MatrixRoutinesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
  }
  void fill(u32 at, f32 base) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, base + static_cast<f32>(i));
  }
  f32 at(u32 m, u32 k, u32 j) { return psp_load_float(m + 16 * k + 4 * j); }
  void rotate(u32 fn, u32 out, u32 in, f32 angle) {
    reg(R_A0) = out;
    reg(R_A1) = in;
    guest_regs.f[12] = angle;
    call(fn);
  }
};

TEST_F(MatrixRoutinesTest, IdentityAndRadians) {
  fill(OUT, 5.0f);
  reg(R_A0) = OUT;
  call(em::em75_matrix_identity::address);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(OUT + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  // Only the low halfword counts: 0x8000 is 32768 of 65536, half a turn, so pi, while the 0x1234
  // above it is ignored. The third word, 0xFFFF0000, gives 0 for the same reason.
  psp_store_u32(ANGLES, 0x12348000);
  psp_store_u32(ANGLES + 4, 0x0000FFFF);
  psp_store_u32(ANGLES + 8, 0xFFFF0000);
  psp_store_u32(OUT + 12, 0x77777777);
  reg(R_A0) = OUT;
  reg(R_A1) = ANGLES;
  call(em::em75_angles_to_radians::address);
  EXPECT_EQ(psp_load_float(OUT), 3.1415927f);
  EXPECT_EQ(psp_load_float(OUT + 4), 65535.0f * std::bit_cast<f32>(0x38C90FDBu));
  EXPECT_NEAR(psp_load_float(OUT + 4), 6.2830896f, 1e-6f);
  EXPECT_EQ(psp_load_float(OUT + 8), 0.0f);
  EXPECT_EQ(psp_load_u32(OUT + 12), 0u);
}

TEST_F(MatrixRoutinesTest, RotationsPremultiplyTheBlock) {
  struct Case {
    u32 fn;
    int axis;  // 0 x, 1 y, 2 z
  };
  const Case cases[] = {{em::em75_matrix_rotate_x::address, 0}, {em::em75_matrix_rotate_y::address, 1},
                        {em::em75_matrix_rotate_z::address, 2}};
  // Taken from the same vcos and vsin as the routines use, which lets the products below be
  // compared exactly.
  const f32 angle = 0.7f, c = vec::vcos(angle), s = vec::vsin(angle);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.axis);
    fill(IN, 1.0f);
    fill(OUT, 100.0f);
    rotate(k.fn, OUT, IN, angle);
    f32 r[3][3] = {};
    if (k.axis == 0) {
      const f32 m[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
      std::copy(&m[0][0], &m[0][0] + 9, &r[0][0]);
    } else if (k.axis == 1) {
      const f32 m[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
      std::copy(&m[0][0], &m[0][0] + 9, &r[0][0]);
    } else {
      const f32 m[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
      std::copy(&m[0][0], &m[0][0] + 9, &r[0][0]);
    }
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        const f32 want = r[i][0] * at(IN, 0, j) + r[i][1] * at(IN, 1, j) + r[i][2] * at(IN, 2, j);
        EXPECT_EQ(at(OUT, i, j), want) << i << j;
      }
    }
    // These are the fourth column and the fourth row, which the rotations neither read nor write.
    for (u32 f : {3u, 7u, 11u, 12u, 13u, 14u, 15u}) EXPECT_EQ(psp_load_float(OUT + 4 * f), 100.0f + static_cast<f32>(f));
    // In place gives the same block.
    std::vector<f32> separate;
    for (u32 i = 0; i < 16; ++i) separate.push_back(psp_load_float(OUT + 4 * i));
    // Puts the values IN holds into OUT, so the in-place run starts from the same source as the
    // separate one.
    fill(OUT, 1.0f);
    rotate(k.fn, OUT, OUT, angle);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) EXPECT_EQ(at(OUT, i, j), separate[4 * i + j]);
    }
    // An angle of 0 leaves the block as it was.
    fill(IN, 1.0f);
    fill(OUT, 1.0f);
    // Cosine 1 and sine 0 make each rotation the identity, so all 16 floats stay as filled.
    rotate(k.fn, OUT, IN, 0.0f);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(OUT + 4 * i), 1.0f + static_cast<f32>(i));
  }
}

}  // namespace
