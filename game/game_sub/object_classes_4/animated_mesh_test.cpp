// The animated mesh: the initialiser's six settings, the counters by option, the flip-books and
// scrolls, the facing and the spin, the GE state around the draw and the queueing layer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/animated_mesh.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fake objects, at least 0x10000 apart, so a field offset from one base
// does not land in the next object.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 POSITION = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// Runs the mesh's entry points on a hand-built record. The two engine calls made by the draw are
// replaced by fakes that check their arguments and capture the matrix and the GE words, so a test
// can look at the draw from inside as well as after it.
class AnimatedMeshTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // A distinct non-zero pattern in each word, 0x77770008 at +8 for instance, so a field that a
    // function was meant to clear or set cannot pass by having been zero already.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The handler takes three words. The queueing test relies on these values matching the running
    // state it installs.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(RECORD + AREA_ANIMATED_MESH_ALPHA_REF, 0x40);
    // The group is stored as 16 bits but the draw loads one byte, the low one on this
    // little-endian machine, so 0x0109 reaches model_draw as 0x09.
    psp_store_u16(RECORD + AREA_ANIMATED_MESH_GROUP, 0x0109);
    // Position 10, 20, 30, 40. The fourth value must not show up in the matrix, as the draw copies
    // three components.
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_ANIMATED_MESH_POSITION + 4 * i, 10.0f * static_cast<f32>(i + 1));
    // The matrix lies in the draw's own stack frame, so it is copied out here, while that frame is
    // still open.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    // Snapshots the GE list in the middle of the draw, which separates the words that affect the
    // mesh from those that restore the state afterwards.
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x09u);
      words_at_draw = ge_words();
    });
  }
  static void set(u32 options, u32 u_period, u32 v_period, u32 u, u32 v) {
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_OPTIONS, options);
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_U_PERIOD, u_period);
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_V_PERIOD, v_period);
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_U_COUNTER, u);
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_V_COUNTER, v);
  }
  static std::vector<u32> ge_words() {
    std::vector<u32> out;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  // Rewinds the list cursor first, so ge_words() returns the words of this draw alone.
  void draw() {
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = RECORD;
    run(gs::area_animated_mesh_draw::address);
  }
  std::vector<f32> matrix;
  std::vector<u32> words_at_draw;
};

// The GE takes a float's upper 24 bits below the command byte: 0.5f is 0x3F000000, so the word is
// 0x4A3F0000.
u32 u_word(f32 u) { return 0x4A000000 | (std::bit_cast<u32>(u) >> 8); }
u32 v_word(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }

// The alpha reference and the group are passed wider than their fields, to show the truncation:
// 0x1234 is kept as 0x34 and 0xABCD0107 as 0x0107.
TEST_F(AnimatedMeshTest, InitKeepsItsSixSettings) {
  put_handler(ANIMATED_MESH_START_STATE, 0x0C000000);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(POSITION + 4 * i, 0x41000000 + i);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x2A5;
  reg(R_A2) = POSITION;
  reg(R_A3) = 40;
  reg(R_T0) = 50;
  reg(R_T1) = 0x1234;
  reg(R_T2) = 0xABCD0107;
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0);
  psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT, 0x55);
  psp_store_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH, 0x55);
  run(gs::area_animated_mesh_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8), 0x0C000002u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_OPTIONS), 0x2A5u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_POSITION + 4 * i), 0x41000000 + i);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_U_PERIOD), 40u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_V_PERIOD), 50u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_ANIMATED_MESH_ALPHA_REF), 0x34u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_ANIMATED_MESH_GROUP), 0x0107u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), 0u);
}

TEST_F(AnimatedMeshTest, CountersWrapScrollsRunFreeForFlipBooksAndPauseOnOddFrames) {
  struct Case {
    u32 options, frame, u_period, v_period, u, v, want_u, want_v;
  };
  // In the first row (3 + 1) mod 4 and (2 + 1) mod 3 both give 0. With a period of 0 the division
  // leaves the dividend as its remainder, so 7 becomes 8. Options 0x008, 0x010 and 0x020 are the
  // flip-books and 0x040 makes one pausable.
  const Case cases[] = {
      {0, 0, 4, 3, 3, 2, 0, 0},          {0, 0, 4, 3, 1, 0, 2, 1},
      {0, 0, 0, 0, 7, 9, 8, 10},         // periods of 0 count on
      {0x040, 1, 4, 3, 3, 1, 0, 2},      // the pause needs a flip-book
      {0x008, 1, 4, 3, 3, 1, 4, 2},      // flip-books run free
      {0x048, 1, 4, 3, 3, 1, 3, 1},      // held on an odd frame
      {0x060, 2, 4, 3, 3, 1, 4, 2},      // and run on an even one
      {0x050, 0xFFFF, 0, 0, 5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    set(c.options, c.u_period, c.v_period, c.u, c.v);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.frame);
    reg(R_A0) = RECORD;
    run(gs::area_animated_mesh_update::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_U_COUNTER), c.want_u) << c.options << " " << c.u;
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_V_COUNTER), c.want_v) << c.options << " " << c.v;
  }
}

// The offsets of the first matching animation, written after the world matrix and before the
// draw; the state words around it.
TEST_F(AnimatedMeshTest, DrawWritesTheAnimationsOffsets) {
  struct Case {
    u32 options, u_period, v_period, u, v;
    std::vector<u32> offsets;
  };
  // Both counters step together, so a flip-book takes its column from the low bits of U and its
  // row from the higher bits of V. For 4x4, 6 & 3 = 2 gives 0.5 and 13 >> 2 = 3 gives 0.75; for
  // 8x4, 13 & 7 = 5 gives 0.625 and 31 >> 3 = 3 gives 0.375. Scrolls are counter over period, 1 /
  // 4 = 0.25, or 1 minus that when reversed.
  const Case cases[] = {
      {0x008, 0, 0, 6, 13, {u_word(0.5f), v_word(0.75f)}},          // cell column 2, row 3
      {0x028, 0, 0, 6, 13, {u_word(0.5f), v_word(0.75f)}},          // 4x4 wins over 8x8
      {0x010, 0, 0, 13, 31, {u_word(0.625f), v_word(0.375f)}},      // 8x4: v only up to 0.375
      {0x020, 0, 0, 13, 63, {u_word(0.625f), v_word(0.875f)}},
      {0x000, 4, 8, 1, 2, {u_word(0.25f), v_word(0.25f)}},
      {0x006, 4, 8, 1, 2, {u_word(0.75f), v_word(0.75f)}},          // both reversed
      {0x002, 4, 0, 0, 5, {u_word(1.0f)}},                          // no V period: no V word
      {0x000, 0, 8, 3, 6, {v_word(0.75f)}},
      {0x200, 4, 8, 2, 6, {u_word(0.5f)}},                          // spinning: no V scroll
  };
  for (const Case& c : cases) {
    set(c.options, c.u_period, c.v_period, c.u, c.v);
    draw();
    // The record's alpha reference 0x40 sits in bits 8 to 15 of the alpha-test word.
    std::vector<u32> want{0xDBFF4007};
    want.insert(want.end(), c.offsets.begin(), c.offsets.end());
    EXPECT_EQ(words_at_draw, want) << c.options;
    // After the model the threshold returns to 0x80 and both offsets to 0, even where the
    // animation wrote only one of them.
    want.insert(want.end(), {0xDBFF8007, 0x4A000000, 0x4B000000});
    EXPECT_EQ(ge_words(), want) << c.options;
  }
  set(0x001, 0, 0, 0, 0);
  draw();
  // Option 0x001 brackets the draw with depth writes off and on again. With both periods 0 no
  // offset precedes the model, yet the two zero offsets still follow it.
  EXPECT_EQ(ge_words(), (std::vector<u32>{0xDBFF4007, 0xE7000001, 0xDBFF8007, 0xE7000000, 0x4A000000, 0x4B000000}));
}

TEST_F(AnimatedMeshTest, DrawIsUnturnedAtItsPositionOrSpinsOncePerVPeriod) {
  set(0x000, 0, 0, 0, 0);
  draw();
  ASSERT_EQ(matrix.size(), 16u);
  // Indices 0, 5 and 10 are the diagonal of the first three rows; the translation is the fourth
  // row, from index 12.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f);
  EXPECT_EQ(matrix[12], 10.0f);
  EXPECT_EQ(matrix[13], 20.0f);
  EXPECT_EQ(matrix[14], 30.0f);
  EXPECT_EQ(matrix[15], 1.0f);
  set(0x200, 0, 8, 0, 3);
  draw();
  // V counter 3 of period 8 is three eighths of a turn, 135 degrees, where sine and cosine differ
  // in sign, so a swapped or negated entry would show.
  const double phi = 3.0 / 8.0 * 2 * PI;
  EXPECT_NEAR(matrix[0], std::cos(phi), 1e-6);
  EXPECT_NEAR(matrix[2], -std::sin(phi), 1e-6);
  EXPECT_NEAR(matrix[8], std::sin(phi), 1e-6);
  EXPECT_NEAR(matrix[10], std::cos(phi), 1e-6);
  EXPECT_EQ(matrix[5], 1.0f);
  EXPECT_EQ(matrix[12], 10.0f);
}

// Facing: yaw = the heading of atan2(-dz, dx) from the camera in 65,536ths, plus a quarter turn;
// straight above the camera the heading is 0 and the yaw a quarter turn.
TEST_F(AnimatedMeshTest, FacingTurnsTheMeshTowardTheCamera) {
  struct Case {
    f32 cx, cz;
    double want_yaw;  // in 65,536ths
  };
  // The record stands at x 10, z 30. A camera at (10, 40) gives dx 0 and dz -10, so atan2(10, 0)
  // is a quarter turn, 16384, and the added quarter makes 32768. From (0, 20) both differences are
  // 10, the heading is -8192 and the yaw 8192.
  const Case cases[] = {{10, 30, 16384}, {0, 30, 16384}, {10, 40, 16384 + 16384}, {20, 30, 16384 + 32768}, {10, 20, 0}, {0, 20, 16384 - 8192}};
  for (const Case& c : cases) {
    // Words +48 and +56 are the x and z of the camera's translation; its height plays no part in
    // the yaw.
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 48, c.cx);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 56, c.cz);
    set(0x300, 0, 8, 0, 3);  // facing wins over the spin
    draw();
    const double phi = std::fmod(c.want_yaw, 65536.0) * 2 * PI / 65536;
    // The yaw is a whole number of 65,536ths, about 0.0001 radian each, so the tolerance allows
    // roughly two such steps.
    EXPECT_NEAR(matrix[0], std::cos(phi), 2e-4) << c.cx << "," << c.cz;
    EXPECT_NEAR(matrix[2], -std::sin(phi), 2e-4) << c.cx << "," << c.cz;
    EXPECT_NEAR(matrix[8], std::sin(phi), 2e-4) << c.cx << "," << c.cz;
  }
}

TEST_F(AnimatedMeshTest, QueuesInLayerSixOrSeven) {
  // Gives the running state the same handler words that SetUp put in the record, so the record
  // counts as running.
  put_handler(ANIMATED_MESH_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, ANIMATED_MESH_RUNNING_STATE);
  // 0x37F sets the other nine of the low ten option bits but leaves 0x080 clear, which shows that
  // none of them moves the mesh to layer 7.
  for (u32 options : {0x000u, 0x080u, 0x37Fu}) {
    psp_store_u32(RECORD + AREA_ANIMATED_MESH_OPTIONS, options);
    EXPECT_EQ(queue(gs::area_animated_mesh_submit::address, RECORD),
              (std::vector<Queued>{{(options & 0x80) ? 7u : 6u, RECORD + AREA_ANIMATED_MESH_POSITION, 1}}));
  }
  // Changing one word of the running state is enough for the record's handler to differ from it,
  // and nothing is queued.
  psp_store_u32(ANIMATED_MESH_RUNNING_STATE, 0);
  EXPECT_TRUE(queue(gs::area_animated_mesh_submit::address, RECORD).empty());
}

TEST_F(AnimatedMeshTest, StartClearsTheCountersAndDestructorUnwinds) {
  put_handler(ANIMATED_MESH_RUN_STATE, 0x0B000000);
  u32 slot_calls = 0;
  // The checks sit inside the slot call to pin the order: the counters, non-zero from SetUp's
  // pattern, must be cleared before the leaf's own start code runs.
  fake_fn(SLOT_24_FN, [&] {
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_U_COUNTER), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_ANIMATED_MESH_V_COUNTER), 0u);
    ++slot_calls;
  });
  reg(R_A0) = RECORD;
  run(gs::area_animated_mesh_start::address);
  EXPECT_EQ(slot_calls, 1u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  reg(R_A0) = RECORD;
  run(gs::area_animated_mesh_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  // The destructor leaves the root class's table in the record's first word, in place of the
  // leaf's own.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
