// The model projectile's drawing: the dispatch by variant, the flights' spun matrix, material
// subset and trail angles, the burst's billboard, and the two maths routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/lobby_task/lobby_model_projectile.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Separate guest addresses for the records the draw path follows: the object points to MODEL and
// DRAW_SET, MODEL points to MODEL_DATA and MATERIALS, and the faked slot lookup returns LIST.
// Since they all differ, a pointer loaded from the wrong field fails a register check in the
// fakes.
constexpr u32 MODEL = 0x08DA0000;
constexpr u32 MODEL_DATA = 0x08DB0000;
constexpr u32 MATERIALS = 0x08DC0000;
constexpr u32 LIST = 0x08DC1000;
constexpr u32 DRAW_SET = 0x08DE0000;

// One trail spawn as the fake saw it: pitch, yaw and variant from a0 to a2, four floats read
// through a3, and the size from f12. The floats have to be copied during the call, because a3
// points into the draw method's stack frame.
struct Trail {
  u32 a0, a1, a2;
  f32 x, y, z, w, size;
  bool operator==(const Trail&) const = default;
};

class ModelProjectileDrawTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    plain_camera();
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_SET);
    psp_store_u32(MODEL + MODEL_INSTANCE_BLOCK, MODEL_DATA);
    psp_store_u32(MODEL + MODEL_INSTANCE_MATERIALS, MATERIALS);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
    // This group does not fit in a byte, which tells its two uses apart: the part setters and
    // lookups receive 0x137, while the draw call receives the low byte, 0x37.
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_MESH_GROUP, 0x137);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 0);
    // Indices 0, 5, 10 and 15 are the diagonal. The last is then set to 0.5, so a matrix built
    // from the stored orientation differs from one whose last column was reset to the identity.
    for (u32 i = 0; i < 16; ++i) set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 60, 0.5f);
    set(LOBBY_MODEL_PROJECTILE_SPIN, 0.0f);
    // The fourth float, 8, must stay out of the matrix, whose last row takes x, y and z, but it
    // does reach the trail, which copies all four words.
    for (u32 j = 0; j < 4; ++j) set(MANAGED_OBJECT_POSITION + 4 * j, 5.0f + j);
    set(LOBBY_MODEL_PROJECTILE_VELOCITY, 1.0f);
    set(LOBBY_MODEL_PROJECTILE_VELOCITY + 4, 0.0f);
    set(LOBBY_MODEL_PROJECTILE_VELOCITY + 8, 0.0f);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, (3 - i + 1) % 4);  // materials 0, 3, 2, 1
    // 0x77 is neither of the alphas the draw writes, 0 and 255, so a material still holding it was
    // not touched.
    for (u32 i = 0; i < 4; ++i) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * i + MODEL_MATERIAL_ALPHA, 0x77);
    // The matrix is copied out during the call because it lives in the caller's frame, which is
    // released when the draw returns.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.assign(16, 0.0f);
      for (u32 i = 0; i < 16; ++i) matrix[i] = psp_load_float(reg(R_A0) + 4 * i);
    });
    // One fake serves three setters. The alpha setter takes a single value in a2, so a3 and t0 are
    // checked for the two colour setters alone. Recording the address keeps the order of the
    // calls.
    for (u32 f : {u32{eb::model_part_alpha_set::address}, u32{eb::model_part_color2_set::address},
                  u32{eb::model_part_color_set::address}})
      fake_fn(f, [this, f] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A1), 0x137u);
        EXPECT_EQ(reg(R_A2), 255u);
        if (f != eb::model_part_alpha_set::address) {
          EXPECT_EQ(reg(R_A3), 255u);
          EXPECT_EQ(reg(R_T0), 255u);
        }
        tints.push_back(f);
      });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 0x137u);
      reg(R_V0) = material_count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 0x137u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_SET);
      EXPECT_EQ(reg(R_A3), 0x37u);
      ++draws;
    });
    fake_fn(gs::spawn_class02_at_position_random::address, [this] {
      const u32 p = reg(R_A3);
      trails.push_back({reg(R_A0), reg(R_A1), reg(R_A2), psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8),
                        psp_load_float(p + 12), guest_regs.f[12]});
    });
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(lt::model_projectile_draw::address);
  }
  static u32 alpha(u32 material) { return psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * material + MODEL_MATERIAL_ALPHA); }

  std::vector<f32> matrix;
  std::vector<u32> tints;
  std::vector<Trail> trails;
  u32 material_count = 4;
  u32 draws = 0;
};

TEST_F(ModelProjectileDrawTest, DispatchByVariant) {
  struct Case {
    u32 variant;
    size_t trails;
    u32 colour_sets;
  };
  // A flight leaves one trail and makes no model_part_color_set call, the burst does the reverse,
  // and variant 3 matches no branch, so not even the model is drawn.
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 0}}) {
    SCOPED_TRACE(c.variant);
    trails.clear();
    tints.clear();
    draws = 0;
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    draw();
    EXPECT_EQ(trails.size(), c.trails);
    EXPECT_EQ(static_cast<u32>(std::count(tints.begin(), tints.end(), u32{eb::model_part_color_set::address})), c.colour_sets);
    EXPECT_EQ(draws, c.variant < 3 ? 1u : 0u);
  }
}

TEST_F(ModelProjectileDrawTest, FlightMatrixIsTheOrientationSpunAtThePosition) {
  draw();
  // With no spin the identity rows come through unchanged, the position fills indices 12 to 14,
  // and the 0.5 survives because the last row has just its x, y and z replaced.
  const std::vector<f32> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 0.5f};
  EXPECT_EQ(matrix, expected);
  EXPECT_EQ(tints, (std::vector<u32>{eb::model_part_alpha_set::address, eb::model_part_color2_set::address}));

  // A quarter turn about z applied before an orientation that swaps y and z.
  for (u32 i = 0; i < 12; ++i) set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 4 * i, 0.0f);
  set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 0, 1.0f);
  set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 24, 1.0f);
  set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 36, 1.0f);
  set(LOBBY_MODEL_PROJECTILE_ORIENTATION + 12, 9.0f);  // a row's fourth float is kept
  set(LOBBY_MODEL_PROJECTILE_SPIN, std::bit_cast<f32>(0x3FC90FDBu));
  draw();
  // R rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) times M rows (1, 0, 0), (0, 0, 1), (0, 1, 0).
  const f32 turned[16] = {0, 0, 1, 9, -1, 0, 0, 0, 0, 1, 0, 0, 5, 6, 7, 0.5f};
  // A tolerance is needed because the cosine of the float nearest a quarter turn is not exactly
  // zero. In row 0, the spin row (0, 1, 0) picks the orientation's row 1, (0, 0, 1), while the 9
  // stays from row 0 itself.
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], turned[i], 1e-6f) << i;
}

TEST_F(ModelProjectileDrawTest, FlightsShowTheirMaterials) {
  // Below two materials the draw leaves the alphas alone, so counts 1 and 0 keep 0x77. With count
  // 2 the arc flight reaches list entries 0 and 1, which are materials 0 and 3: the first is
  // shown, the other hidden, and materials 1 and 2 keep 0x77.
  struct Case {
    u32 variant, count;
    u32 alphas[4];  // materials 0..3
  };
  // The list names materials 0, 3, 2, 1 in that order: index 0 is material 0, index 2 material 2.
  for (const Case& c : {Case{0, 4, {255, 0, 0, 0}}, Case{1, 4, {255, 0, 255, 0}}, Case{1, 2, {255, 0x77, 0x77, 0}},
                        Case{1, 1, {0x77, 0x77, 0x77, 0x77}}, Case{0, 0, {0x77, 0x77, 0x77, 0x77}}}) {
    SCOPED_TRACE(c.variant * 10 + c.count);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * i + MODEL_MATERIAL_ALPHA, 0x77);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    material_count = c.count;
    draw();
    for (u32 m = 0; m < 4; ++m) EXPECT_EQ(alpha(m), c.alphas[m]) << m;
  }
  // Of the five draws, three have two or more materials, and the slot list is fetched for those
  // alone.
  EXPECT_EQ(calls(eb::model_part_slot_ptr::address), 3u);
}

TEST_F(ModelProjectileDrawTest, StraightTrailPointsBackAlongTheFlight) {
  struct Case {
    f32 vx, vy, vz;
    u32 a0, a1;
  };
  // a1 is the yaw less half a turn, 0x8000. Toward +x the arc tangent is a quarter turn, 16384.5
  // truncates to 0x4000, and 0x4000 - 0x8000 wraps to 0xC000.
  const Case cases[] = {
      {1, 0, 0, 0, 0xC000},       // toward +x: yaw 0x4000
      {0, 0, 1, 0, 0x8000},       // toward +z: yaw 0
      {-1, 0, 0, 0, 0x4001},      // toward -x: yaw -16383.5 truncated to 0xC001
      {0, 1, 1, 0xE001, 0x8000},  // climbing at 45 degrees: pitch -8191.5 truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx * 100 + c.vy * 10 + c.vz);
    trails.clear();
    set(LOBBY_MODEL_PROJECTILE_VELOCITY, c.vx);
    set(LOBBY_MODEL_PROJECTILE_VELOCITY + 4, c.vy);
    set(LOBBY_MODEL_PROJECTILE_VELOCITY + 8, c.vz);
    draw();
    EXPECT_EQ(trails, (std::vector<Trail>{{c.a0, c.a1, 2, 5, 6, 7, 8, 1.0f}}));
  }
}

TEST_F(ModelProjectileDrawTest, ArcTrailTurnsWithTheCounter) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  // The first angle is 419 times the age plus 0x5555, kept to 16 bits: age 3 gives 0x4E9 + 0x5555
  // = 0x5A3E, and 0xFFFF, taken as -1, gives 0x5555 - 0x1A3 = 0x53B2.
  for (const auto& [age, a0] : std::vector<std::pair<u32, u32>>{{0, 0x5555}, {1, 0x56F8}, {3, 0x5A3E}, {0xFFFF, 0x53B2}}) {
    SCOPED_TRACE(age);
    trails.clear();
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, age);
    draw();
    EXPECT_EQ(trails, (std::vector<Trail>{{a0, 0x4000, 2, 5, 6 - 10.0f, 7 + 20.0f, 8, 1.0f}}));
  }
  EXPECT_EQ(word(MANAGED_OBJECT_POSITION + 4), std::bit_cast<u32>(6.0f)) << "the object's position is not moved";
}

TEST_F(ModelProjectileDrawTest, BurstIsABillboardScaledByItsTrack) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
  // Camera rows start 16 bytes apart, so the rows read are (1, 2, 3), (5, 6, 7) and (9, 10, 11),
  // and each fourth float is skipped. One scale multiplies a whole row: 3 turns the second into
  // 15, 18, 21.
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 1.0f + i);
  set(LOBBY_MODEL_PROJECTILE_BURST_SCALE, 2.0f);
  set(LOBBY_MODEL_PROJECTILE_BURST_SCALE + 4, 3.0f);
  set(LOBBY_MODEL_PROJECTILE_BURST_SCALE + 8, 4.0f);
  draw();
  const std::vector<f32> expected = {2, 4, 6, 0, 15, 18, 21, 0, 36, 40, 44, 0, 5, 6, 7, 1};
  EXPECT_EQ(matrix, expected);
  EXPECT_EQ(tints, (std::vector<u32>{eb::model_part_alpha_set::address, eb::model_part_color2_set::address,
                                     eb::model_part_color_set::address}));
  EXPECT_EQ(draws, 1u);
  EXPECT_TRUE(trails.empty());
}

TEST_F(ModelProjectileDrawTest, MathsRoutines) {
  struct Case {
    f32 y, x, angle;
  };
  // The last case has both signs negative and must land at minus three eighths of a turn; the
  // quotient y / x alone would give plus one eighth.
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, std::bit_cast<f32>(0x3FC90FDBu)}, Case{0, -1, std::bit_cast<f32>(0x40490FDBu)},
                       Case{-1, -1, -3.0f * std::bit_cast<f32>(0x3F490FDBu)}}) {
    guest_regs.f[12] = c.y;
    guest_regs.f[13] = c.x;
    call(lt::float_atan2::address);
    EXPECT_FLOAT_EQ(guest_regs.f[0], c.angle);
  }
  for (const auto& [in, out] : std::vector<std::pair<f32, f32>>{{4, 2}, {2, std::sqrt(2.0f)}, {0, 0}}) {
    guest_regs.f[12] = in;
    call(lt::float_sqrt::address);
    EXPECT_EQ(guest_regs.f[0], out);
  }
  // A negative input is not clamped to zero. The result needs isnan, since a NaN compares unequal
  // even to itself.
  guest_regs.f[12] = -1.0f;
  call(lt::float_sqrt::address);
  EXPECT_TRUE(std::isnan(guest_regs.f[0]));
}

}  // namespace
