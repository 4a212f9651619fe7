// The screen effect prop's draw: the command stream with nothing shown, the fade instances'
// matrix, alpha and texture offsets, the pop and fall slots' matrices and parts.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/eboot/camera.h"
#include "game_records/lobby_task/fade_instance_entry.h"
#include "game_records/lobby_task/fall_slot.h"
#include "game_records/lobby_task/pop_slot.h"
#include "game_records/lobby_task/pop_slot_entry.h"
#include "game_records/lobby_task/screen_effect_prop.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 CAMERA = 0x08DC0000;
constexpr u32 GE_LIST = 0x08D50000;

// Replaces the functions the draw calls with fakes that log their arguments. Matrices and part
// calls go into two lists in call order, while the GE words are read back from the list memory, so
// a test can check each stream separately.
class ScreenEffectDrawTest : public AreaPropTest {
 protected:
  // Fields a call does not use are stored as 0, so the defaulted comparison works for each kind.
  struct Part {
    u32 kind, part, a, b, c;  // kind 0 alpha, 1 colour, 2 second colour, 3 blend, 4 draw
    bool operator==(const Part&) const = default;
  };
  void SetUp() override {
    AreaPropTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_float(CAMERA + CAMERA_NEAR, 30.0f);
    psp_store_float(CAMERA + CAMERA_FAR, 6500.0f);
    psp_store_float(CAMERA + CAMERA_ASPECT, 1.75f);
    for (u32 i = 0; i < 16; ++i) {
      // Indices 0, 5, 10 and 15 are the diagonal, so the camera is an identity and the logged
      // matrices show only the piece's own scale, turn and position.
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      // The words differ by 0x100 because the GE load drops the low 8 bits; a smaller step would
      // make neighbouring words look equal.
      psp_store_u32(CAMERA + CAMERA_PROJECTION + 4 * i, 0x40000000 + 0x100 * i);
    }
    psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FADE_STATE, 0);
    // A value of 1 reads as a shown state, so a fall loop running one slot too far would draw an
    // extra part.
    psp_store_u16(RECORD + SCREEN_EFFECT_PROP_COUNTER, 1);  // the byte after the last fall slot
    for (u32 i = 0; i < 12; ++i) psp_store_u8(RECORD + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * i + POP_SLOT_STATE, 0);
    // Fall slots get 2 where the pop slots get 0, so both values that differ from 1 are seen to
    // draw nothing.
    for (u32 i = 0; i < 20; ++i) psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * i + FALL_SLOT_STATE, 2);
    fake_fn(eb::matrix_perspective::address, [this] {
      EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3F5F66F4u));
      EXPECT_EQ(guest_regs.f[13], 1.75f);
      EXPECT_EQ(guest_regs.f[14], 30.0f);
      EXPECT_EQ(guest_regs.f[15], 6500.0f);
      // These words start at 0x3F000000 and the camera's at 0x40000000, which tells the two
      // projection loads apart in the GE list.
      for (u32 i = 0; i < 16; ++i) psp_store_u32(reg(R_A1) + 4 * i, 0x3F000000 + 0x100 * i);
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      std::vector<f32> m;
      // The matrix is copied during the call, since the draw reuses the same frame slot for its
      // next piece.
      for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
      matrices.push_back(m);
    });
    // The position in this array becomes the logged kind, so the order has to agree with the
    // numbering in Part.
    const u32 kinds[4] = {eb::model_part_alpha_set::address, eb::model_part_color_set::address, eb::model_part_color2_set::address,
                          eb::model_set_word4::address};
    for (u32 k = 0; k < 4; ++k)
      fake_fn(kinds[k], [this, k] {
        EXPECT_EQ(reg(R_A0), MODEL);
        // Only the two colour setters take three components; for the others a3 and t0 hold
        // leftovers, so 0 is logged instead.
        parts.push_back({k, reg(R_A1), reg(R_A2), k == 1 || k == 2 ? reg(R_A3) : 0, k == 1 || k == 2 ? reg(R_T0) : 0});
      });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      parts.push_back({4, reg(R_A3), 0, 0, 0});
    });
  }
  void draw() {
    reg(R_A0) = RECORD;
    run(lt::screen_effect_draw::address);
  }
  static std::vector<u32> ge() {
    std::vector<u32> w;
    // The cursor marks the end of what was written, so the result holds exactly the words emitted
    // since SetUp.
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The three calls the draw makes ahead of each part, in their order: alpha, first colour, second
  // colour.
  static std::vector<Part> white(u32 part, u32 alpha) {
    return {{0, part, alpha, 0, 0}, {1, part, 255, 255, 255}, {2, part, 255, 255, 255}};
  }
  std::vector<std::vector<f32>> matrices;
  std::vector<Part> parts;
};

// With no piece shown the list still has 42 words: 2 state words, 17 for the first projection, 3
// after the fade group, 3 closing state words and 17 for the camera's projection.
TEST_F(ScreenEffectDrawTest, NothingShownStillWritesTheStateAndBothProjections) {
  draw();
  std::vector<u32> expected = {0xDBFF0006, 0xE7000001, 0x3E000000};
  for (u32 i = 0; i < 16; ++i) expected.push_back(0x3F000000 | ((0x3F000000u + 0x100 * i) >> 8));
  for (u32 w : {0x4A3F8000u, 0x4B3F8000u, 0xDE000001u, 0xE7000000u, 0xDE000005u, 0xDBFF8007u, 0x3E000000u}) expected.push_back(w);
  for (u32 i = 0; i < 16; ++i) expected.push_back(0x3F000000 | ((0x40000000u + 0x100 * i) >> 8));
  EXPECT_EQ(ge(), expected);
  EXPECT_TRUE(parts.empty());
}

TEST_F(ScreenEffectDrawTest, FadeInstancesAtTheAnchor) {
  psp_store_u8(RECORD + SCREEN_EFFECT_PROP_FADE_STATE, 1);
  set(SCREEN_EFFECT_PROP_FADE_ALPHA, 0.5f);
  for (u32 i = 0; i < 3; ++i) set(SCREEN_EFFECT_PROP_ANCHOR + 4 * i, 100.0f * (i + 1));
  for (u32 k = 0; k < 4; ++k) {
    const u32 t = FADE_INSTANCE_ENTRIES + FADE_INSTANCE_ENTRY_SIZE * k;
    psp_store_u16(t + FADE_INSTANCE_ENTRY_DX, k);
    // As a signed halfword this is -1, so y comes out as 200 - 1 = 199.
    psp_store_u16(t + FADE_INSTANCE_ENTRY_DY, 0xFFFF);
    psp_store_u16(t + FADE_INSTANCE_ENTRY_TURN_X, 0);
    // Only the last instance is turned, which leaves the others with a plain scale to compare
    // exactly; the turned one needs a tolerance.
    psp_store_u16(t + FADE_INSTANCE_ENTRY_TURN_Y, k == 3 ? 90 : 0);
  }
  draw();
  ASSERT_EQ(matrices.size(), 4u);
  EXPECT_EQ(matrices[1], (std::vector<f32>{17.5f, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 101, 199, -700, 1}));
  // Turned a quarter about y: the x axis goes to -z, the z axis to x.
  const f32 turned[16] = {0, 0, -17.5f, 0, 0, 10, 0, 0, 1, 0, 0, 0, 103, 199, -700, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrices[3][i], turned[i], 1e-5f) << i;
  // Kind 3 comes first: the fade part is the only one that gets a model_set_word4 call, and it
  // precedes the alpha and the colours.
  std::vector<Part> one = {{3, 45, 2, 0, 0}};
  for (const Part& p : white(45, 127)) one.push_back(p);  // 0.5 x 255 truncated
  one.push_back({4, 45, 0, 0, 0});
  std::vector<Part> all;
  for (u32 k = 0; k < 4; ++k) all.insert(all.end(), one.begin(), one.end());
  EXPECT_EQ(parts, all);
  const std::vector<u32> words = ge();
  // Index 19 follows the 2 state words and the 17 words of the projection load.
  EXPECT_EQ(words[19], 0x4A3F7D70u);
  EXPECT_EQ(words[20], 0x4B3F7D70u);
  // The 8 is two words for each of the four instances; the rest is the fixed frame of 42 words.
  EXPECT_EQ(words.size(), 19u + 8 + 3 + 3 + 17);
}

// One pop slot and one fall slot are shown at indices other than 0, so a wrong slot stride or a
// table read with the wrong index would show up in the matrix or the part.
TEST_F(ScreenEffectDrawTest, ShownPopAndFallSlots) {
  const u32 p = RECORD + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * 2;
  psp_store_u8(p + POP_SLOT_STATE, 1);
  psp_store_float(p + POP_SLOT_SCALE, 2.0f);
  psp_store_float(p + POP_SLOT_ANGLE, 0.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(p + POP_SLOT_POSITION + 4 * i, 5.0f + i);
  // Wider than a byte on purpose for the check: the setters are expected to see 0x123 and the draw
  // 0x23.
  psp_store_u16(POP_SLOT_ENTRIES + POP_SLOT_ENTRY_SIZE * 2 + POP_SLOT_ENTRY_PART, 0x123);
  const u32 q = RECORD + SCREEN_EFFECT_PROP_FALL_SLOTS + FALL_SLOT_SIZE * 7;
  psp_store_u8(q + FALL_SLOT_STATE, 1);
  psp_store_float(q + FALL_SLOT_ANGLE, std::bit_cast<f32>(0x3FC90FDBu));  // a quarter turn
  for (u32 i = 0; i < 3; ++i) psp_store_float(q + FALL_SLOT_POSITION + 4 * i, 50.0f + i);
  // State 2 must stay undrawn, which the count of two matrices below confirms.
  psp_store_u8(RECORD + SCREEN_EFFECT_PROP_POP_SLOTS + POP_SLOT_SIZE * 5 + POP_SLOT_STATE, 2);
  draw();
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_EQ(matrices[0], (std::vector<f32>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1}));
  // The quarter turn about z takes the x axis to y and the y axis to -x, with the scale left at 1.
  const f32 fall_matrix[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 50, 51, 52, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrices[1][i], fall_matrix[i], 1e-6f) << i;
  std::vector<Part> expected = white(0x123, 255);
  expected.push_back({4, 0x23, 0, 0, 0});
  for (const Part& x : white(44, 255)) expected.push_back(x);
  expected.push_back({4, 44, 0, 0, 0});
  EXPECT_EQ(parts, expected);
}

}  // namespace
