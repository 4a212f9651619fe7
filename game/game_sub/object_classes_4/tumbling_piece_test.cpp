// The tumbling piece: the start's seven rolls, the drift's decays, kicks, rebuilt matrix, push,
// damping, move and the sunk state, and the draw's texture phase.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/tumbling_piece.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Made-up guest addresses, 64 KB apart so that no block runs into another. PARAMS stands for the
// placement record and GE_LIST for the display list the draw writes to.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// Runs the piece's routines on one record in emulated memory. The random source is replaced by a
// queue of chosen rolls, which makes the start and the drift exactly predictable.
class TumblingPieceTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Fills the record with a pattern, so that a field the start should clear but does not is
    // noticed.
    for (u32 a = RECORD; a < RECORD + 192; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u8(PARAMS + AREA_TUMBLING_PIECE_PLACEMENT_PART, 0x0D);
    psp_store_float(PARAMS + AREA_TUMBLING_PIECE_PLACEMENT_PUSH, 2.0f);
    // Hands out the rolls in call order and checks the work area and stream of each request. A
    // roll too many fails here; one too few leaves the queue filled, which a test can check.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(RECORD + offset, v); }
  void drift() {
    reg(R_A0) = RECORD;
    run(gs::area_tumbling_piece_drift::address);
  }
  // Must be filled before each run in the order of the calls: seven for the start, three for a
  // drift.
  std::deque<u32> rolls;
};

TEST_F(TumblingPieceTest, InitKeepsTheCreationRecordAndTheStartState) {
  expect_leaf_init(gs::area_tumbling_piece_init::address, RECORD, PARAMS, TUMBLING_PIECE_START_STATE);
}

TEST_F(TumblingPieceTest, StartPlacesItInTheBoxWithRandomAngles) {
  const f32 corner[3] = {100.0f, 200.0f, 300.0f}, masks[3] = {0.0f, 255.9f, 65535.0f};
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(PARAMS + AREA_TUMBLING_PIECE_PLACEMENT_CORNER + 4 * i, corner[i]);
    psp_store_float(PARAMS + AREA_TUMBLING_PIECE_PLACEMENT_MASKS + 4 * i, masks[i]);
  }
  // In order: the phase, 0x1237 & 3 = 3; x, y and z of the box; then the angles z, y and x. The y
  // mask 255.9 is cut to 255, so 0x1234 gives 0x34 and a height of 252.
  rolls = {0x1237, 0xFFFF, 0x1234, 0xABCD, 11, 22, 33};
  put_handler(TUMBLING_PIECE_DRIFT_STATE, 0x0B000000);
  u32 slot_calls = 0;
  fake_fn(SLOT_24_FN, [&] {
    EXPECT_EQ(reg(R_A0), RECORD);
    ++slot_calls;
  });
  reg(R_A0) = RECORD;
  run(gs::area_tumbling_piece_start::address);
  EXPECT_TRUE(rolls.empty());
  EXPECT_EQ(slot_calls, 1u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TUMBLING_PIECE_PHASE), 3u);
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_POSITION), 100.0f);            // a mask of 0: the corner
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_POSITION + 4), 200.0f + 0x34);  // 255
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_POSITION + 8), 300.0f + 0xABCD);
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES + 8), 11.0f);
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES + 4), 22.0f);
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES), 33.0f);
  for (u32 offset : {AREA_TUMBLING_PIECE_VELOCITY, AREA_TUMBLING_PIECE_VELOCITY + 4, AREA_TUMBLING_PIECE_VELOCITY + 8,
                     AREA_TUMBLING_PIECE_VELOCITY + 12, AREA_TUMBLING_PIECE_WORD_108, AREA_TUMBLING_PIECE_SPIN_X, AREA_TUMBLING_PIECE_SPIN_Z}) {
    // Compared as raw words, so that only a plain zero passes, not a negative zero.
    EXPECT_EQ(psp_load_u32(RECORD + offset), 0u) << offset;
  }
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TUMBLING_PIECE_HALF_56), 0u);
  // The drift state is what the record must hold once the start is done.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// The rates decay to whole units before their kicks; the y angle walks -15..+16.
TEST_F(TumblingPieceTest, DriftDecaysAndKicksTheSpinRates) {
  // Rolls are masked and then centred. In the second row 0x1FF & 0xFF is 255, less 128 gives 127;
  // 0x7F & 0x3F is 63, less 32 gives 31; and 31 - 15 = 16. In the third, -10 * 0.95 = -9.5 is cut
  // to -9 before the kick of -128.
  struct Case {
    f32 spin_x, spin_z;
    u32 kick_x, kick_z, walk;
    f32 want_x, want_z, want_walk;
  };
  const Case cases[] = {
      {100.0f, 100.0f, 128, 32, 15, 95.0f, 97.0f, 0.0f},
      {1.0f, 1.0f, 0x1FF, 0x7F, 0x1F, 0.0f + 127, 0.0f + 31, 16.0f},   // trunc(0.95) = 0
      {-10.0f, -3.0f, 0, 0, 0, -9.0f - 128, -2.0f - 32, -15.0f},        // toward zero
  };
  for (const Case& c : cases) {
    set(AREA_TUMBLING_PIECE_SPIN_X, c.spin_x);
    set(AREA_TUMBLING_PIECE_SPIN_Z, c.spin_z);
    // Angles start at 0, so after one drift the x and z angles must equal the new spin rates: the
    // kick counts in the same update. The height of 5000 keeps the piece from sinking.
    for (u32 i = 0; i < 3; ++i) set(AREA_TUMBLING_PIECE_ANGLES + 4 * i, 0.0f);
    for (u32 i = 0; i < 4; ++i) set(AREA_TUMBLING_PIECE_VELOCITY + 4 * i, 0.0f);
    set(AREA_TUMBLING_PIECE_POSITION + 4, 5000.0f);
    rolls = {c.kick_x, c.kick_z, c.walk};
    drift();
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_SPIN_X), c.want_x) << c.spin_x;
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_SPIN_Z), c.want_z) << c.spin_z;
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES), c.want_x);
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES + 4), c.want_walk);
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_ANGLES + 8), c.want_z);
  }
}

// The matrix is Rz x Ry x Rx x 1.5 by its angles; the velocity gains push x the matrix's
// second column, is damped 0.6 / 0.25 / 0.7 and moves the piece turned by the matrix.
TEST_F(TumblingPieceTest, DriftRebuildsTheMatrixAndMovesAlongIt) {
  set(AREA_TUMBLING_PIECE_SPIN_X, 0.0f);
  set(AREA_TUMBLING_PIECE_SPIN_Z, 0.0f);
  set(AREA_TUMBLING_PIECE_ANGLES, 16384.0f);         // x: a quarter turn
  set(AREA_TUMBLING_PIECE_ANGLES + 4, 8192.0f - 1);  // y: an eighth after the walk of +1
  set(AREA_TUMBLING_PIECE_ANGLES + 8, 0.0f);
  const f32 v[3] = {10.0f, 20.0f, 30.0f};
  for (u32 i = 0; i < 3; ++i) set(AREA_TUMBLING_PIECE_VELOCITY + 4 * i, v[i]);
  const f32 at[3] = {1000.0f, 2000.0f, 3000.0f};
  for (u32 i = 0; i < 3; ++i) set(AREA_TUMBLING_PIECE_POSITION + 4 * i, at[i]);
  // 128 and 32 cancel both spin kicks, and 16 walks the y angle by 16 - 15 = 1, from 8191 to 8192.
  // A full turn is 65536 units.
  rolls = {128, 32, 16};
  drift();
  // The expected matrix is worked out apart from the class, in double precision. The z angle is 0,
  // so its rotation is the identity and is left out of the product.
  const double ax = PI / 2, ay = PI / 4;
  // Row-vector rotations as the class writes them.
  const double rx[3][3] = {{1, 0, 0}, {0, std::cos(ax), std::sin(ax)}, {0, -std::sin(ax), std::cos(ax)}};
  const double ry[3][3] = {{std::cos(ay), 0, -std::sin(ay)}, {0, 1, 0}, {std::sin(ay), 0, std::cos(ay)}};
  double b[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      double s = 0;
      for (u32 k = 0; k < 3; ++k) s += ry[i][k] * rx[k][j];
      b[i][j] = 1.5 * s;
    }
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(fl(AREA_TUMBLING_PIECE_MATRIX + 16 * i + 4 * j), b[i][j], 1e-5) << i << j;
    // Rows are 16 bytes apart and the fourth column is 0, except for the 1 at +60.
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_MATRIX + 16 * i + 12), 0.0f);
  }
  EXPECT_EQ(fl(AREA_TUMBLING_PIECE_MATRIX + 60), 1.0f);
  const double damp[3] = {0.6, 0.25, 0.7};
  double vel[3];
  for (u32 i = 0; i < 3; ++i) {
    // For x, b[0][1] is 1.5 * sin 45 = 1.0607, so the velocity is (10 + 2 * 1.0607) * 0.6 = 7.273.
    // Damping comes after the push and therefore weakens it too.
    vel[i] = (v[i] + 2.0 * b[i][1]) * damp[i];
    EXPECT_NEAR(fl(AREA_TUMBLING_PIECE_VELOCITY + 4 * i), vel[i], 1e-4) << i;
  }
  for (u32 j = 0; j < 3; ++j) {
    // The stored velocity is along the piece's own axes. The product with the matrix turns it to
    // the world and also stretches it by the scale of 1.5.
    const double d = vel[0] * b[0][j] + vel[1] * b[1][j] + vel[2] * b[2][j];
    EXPECT_NEAR(fl(AREA_TUMBLING_PIECE_POSITION + 4 * j), at[j] + d, 1e-3) << j;
  }
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), OLD_HANDLER);  // still above 0
}

// Below height 0 after its move it installs the sunk state; exactly 0 does not.
TEST_F(TumblingPieceTest, SinkingBelowZeroInstallsTheSunkState) {
  put_handler(TUMBLING_PIECE_SUNK_STATE, 0x0D000000);
  for (const auto& [height, sunk] : {std::pair{-0.5f, true}, std::pair{0.0f, false}, std::pair{-1e-6f, true}}) {
    // A sunk case replaces the handler words, so they are put back before the next one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    set(AREA_TUMBLING_PIECE_SPIN_X, 0.0f);
    set(AREA_TUMBLING_PIECE_SPIN_Z, 0.0f);
    for (u32 i = 0; i < 3; ++i) set(AREA_TUMBLING_PIECE_ANGLES + 4 * i, 0.0f);
    for (u32 i = 0; i < 4; ++i) set(AREA_TUMBLING_PIECE_VELOCITY + 4 * i, 0.0f);
    // With level angles a push of 2 would lift the piece by 2 * 1.5 * 0.25 * 1.5 = 1.125. With no
    // push, no velocity and rolls that cancel, the height tested is exactly the one set.
    psp_store_float(PARAMS + AREA_TUMBLING_PIECE_PLACEMENT_PUSH, 0.0f);
    set(AREA_TUMBLING_PIECE_POSITION + 4, height);
    rolls = {128, 32, 15};
    drift();
    EXPECT_EQ(fl(AREA_TUMBLING_PIECE_POSITION + 4), height);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), sunk ? 0x0D000000u : OLD_HANDLER) << height;
  }
}

TEST_F(TumblingPieceTest, DrawShiftsTheTextureByItsPhaseAtItsPosition) {
  std::vector<u32> words_at_draw;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A0), RECORD + AREA_TUMBLING_PIECE_MATRIX);
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    // The position must already be in the matrix's translation row when the matrix is loaded.
    EXPECT_EQ(psp_load_float(reg(R_A0) + 48), 7.0f);
    EXPECT_EQ(psp_load_float(reg(R_A0) + 52), 8.0f);
    EXPECT_EQ(psp_load_float(reg(R_A0) + 56), 9.0f);
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x0Du);
    // Read during the draw, to prove that the texture offset is in the list before the model's own
    // commands.
    words_at_draw.push_back(psp_load_u32(GE_LIST));
  });
  for (u32 i = 0; i < 3; ++i) set(AREA_TUMBLING_PIECE_POSITION + 4 * i, 7.0f + static_cast<f32>(i));
  psp_store_u32(RECORD + AREA_TUMBLING_PIECE_MATRIX + 60, 0x3F800000);
  psp_store_u16(RECORD + AREA_TUMBLING_PIECE_PHASE, 3);
  reg(R_A0) = RECORD;
  run(gs::area_tumbling_piece_draw::address);
  // Phase 3 gives an offset of 0.75. The command keeps the upper 24 bits of the float, so
  // 0x3F400000 becomes 0x3F4000 under the 0x4A command byte.
  EXPECT_EQ(words_at_draw, (std::vector<u32>{0x4A000000 | (std::bit_cast<u32>(0.75f) >> 8)}));
  // A second command sets the offset back to 0, so that later draws are not shifted. The cursor
  // has moved by these two words.
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4A000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
  // The handler the record already holds is made the running state's, which is the condition for
  // the submit to queue it.
  put_handler(TUMBLING_PIECE_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, TUMBLING_PIECE_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_tumbling_piece_submit::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_TUMBLING_PIECE_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_tumbling_piece_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
