// The class-0x0d piece draw (its kind cases, the state cases and the common tail) and the queue
// of the shown pieces.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Emulated addresses that SetUp and draw() plant in globals and object fields. The matrix load and
// both part draws are faked, so MODEL and AUX serve as pointer values to compare.
constexpr u32 GAME_STATE = 0x08D40000, CAMERA = 0x08D50000, GE_LIST = 0x08D60000, MODEL = 0x08D70000,
              AUX = 0x08D71000, RENDER_SYSTEM = 0x08D80000;
constexpr u32 SLOT = 0x08D30000;  // EffectTest::SLOTS
// The top byte is zero so that the opacity the tail writes there shows up alone: opacity 1.0 turns
// this into 0xFF445566.
constexpr u32 AREA_COLOUR = 0x00445566;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 piece(u32 i) { return 0x08D00000 + 96 + 80 * i; }  // EffectTest::OBJECT
// Repeats the drawing code's operations in the same order, so angles can be compared with exact
// float equality.
f32 rad(s32 a) { return static_cast<f32>(a) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

// One recorded part draw. In the alpha form colour holds the bare opacity byte, 0 to 255; in the
// tinted form it holds the packed colour with the opacity in its top byte.
struct Draw {
  bool alpha_form;
  u32 part, blend, colour;
  bool operator==(const Draw&) const = default;
};

// Runs the real piece draw while fakes stand in for the colour lookup, the matrix composition, the
// matrix load and the two part draws. The facing and the spin turn are not faked, so the captured
// matrix shows their effect on the fake composition's simple result.
class Class0dDrawTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    // Both camera orientations start as identity (a step of 20 bytes is one row plus one float),
    // so facing changes nothing until a test writes other rows.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
      psp_store_float(CAMERA + 3264 + 20 * i, 1.0f);
    }
    // The lookup fills the frame's colour word before the kind is chosen, so a case that sets no
    // colour of its own draws with AREA_COLOUR.
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      psp_store_u32(reg(R_A1), AREA_COLOUR);
    });
    // The angles are recorded but not applied to the matrix, so any turn seen later comes from the
    // facing or from spin_turn.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      mode = reg(R_A3);
      scale = {psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8),
               psp_load_float(reg(R_A0) + 12)};
      angles = {psp_load_float(reg(R_A1)), psp_load_float(reg(R_A1) + 4), psp_load_float(reg(R_A1) + 8)};
      // diag(S) at the slot's position, row 0's fourth float marked.
      for (u32 k = 0; k < 64; k += 4) psp_store_float(reg(R_T0) + k, 0.0f);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_T0) + 20 * i, scale[i]);
      psp_store_float(reg(R_T0) + 12, 7.0f);
      for (u32 k = 0; k < 12; k += 4) psp_store_float(reg(R_T0) + 48 + k, psp_load_float(reg(R_A2) + k));
      psp_store_float(reg(R_T0) + 60, 1.0f);
    });
    // The load comes after facing and spinning, so this copy is the finished matrix. It stays
    // empty when no part was chosen.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      matrix.clear();
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A0) + k));
    });
    const auto draw = [this](bool alpha_form) {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), AUX);
      draws.push_back({alpha_form, reg(R_A3), reg(R_T0), reg(R_T1)});
      // Byte offset of the list's write pointer at the moment of the draw, which places the call
      // between the emitted words.
      ge_at_draw = psp_load_u32(0x089CC000) - GE_LIST;
    };
    fake_fn(eb::model_part_draw_alpha::address, [draw] { draw(true); });
    fake_fn(eb::model_part_draw_tinted::address, [draw] { draw(false); });
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOT + 16 + 4 * k, 10.0f + k);
    // Piece 1 gets scale_xyz (1, 2, 3) with 4 as the carried float, a scale of 0.5 and full
    // opacity. The other pieces are left without these values.
    psp_store_float(piece(1) + 32, 1.0f);
    psp_store_float(piece(1) + 36, 2.0f);
    psp_store_float(piece(1) + 40, 3.0f);
    psp_store_float(piece(1) + 44, 4.0f);
    psp_store_float(piece(1) + 48, 0.5f);
    psp_store_float(piece(1) + 52, 1.0f);
    psp_store_u8(SLOT + 32, 1);
  }
  // Kind k goes to ENTRY; the piece in the given state with the given spin.
  void draw_case(u32 entry, u32 kind, u32 state = 0, u32 spin = 0) {
    // Pointing the kind's table entry at the wanted case lets a test pair any case with any kind,
    // which matters because the tail and the tinted pair also look at the kind.
    psp_store_u32(CLASS0D_DRAW_KIND_CASES + 4 * kind, entry);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(piece(1), state);
    psp_store_u16(piece(1) + 58, spin);
    draw();
  }
  // The list is rewound and the draws, matrix and angles are cleared for each run; scale and mode
  // keep their last values when nothing is composed.
  void draw() {
    psp_store_u32(0x089CC000, GE_LIST);
    draws.clear();
    matrix.clear();
    angles.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class0d_draw_piece::address);
  }
  std::vector<u32> ge() const {
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  std::vector<f32> scale, angles, matrix;
  std::vector<Draw> draws;
  u32 mode = 99, ge_at_draw = 0;
};

TEST_F(Class0dDrawTest, BillboardCases) {
  struct Case {
    u32 entry, state;
    bool depth_off;
    // What scale_xyz is multiplied by: the piece's own 0.5, or the fixed 0.8 in the one case that
    // ignores it.
    f32 factor;
    Draw draw;
  };
  const u32 area = AREA_COLOUR | 0xFF000000;
  const Case cases[] = {
      {0x09c6f79c, 0, true, 0.5f, {false, 74, 1, area}},
      {0x09c6f8b4, 0, true, 0.5f, {false, 74, 1, area}},
      {0x09c6f9cc, 0, false, 0.5f, {false, 74, 1, area}},
      {0x09c6fabc, 0, false, std::bit_cast<f32>(0x3F4CCCCDu), {false, 74, 1, area}},
      {0x09c6fbb0, 1, false, 0.5f, {false, 35, 1, 0xFF333333}},
      {0x09c6fbb0, 0, false, 0.5f, {false, 74, 1, 0xFFFFFFFF}},
      {0x09c6fe94, 0, false, 0.5f, {false, 72, 1, 0xFFFFFFFF}},
      {0x09c6ff8c, 0, false, 0.5f, {false, 72, 1, 0xFFB9CED8}},
      {0x09c70088, 0, false, 0.5f, {false, 74, 1, 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Kind 7 takes the tinted form in the tail. Spin 0x4000 is 16384 / 65536 of a turn, 90
    // degrees, hence the 1.5707964 below.
    draw_case(c.entry, 7, c.state, 0x4000);
    EXPECT_EQ(draws, std::vector<Draw>{c.draw});
    EXPECT_EQ(mode, 3u);
    // The fourth float is copied without the factor, so it stays 4.
    EXPECT_EQ(scale, (std::vector<f32>{1.0f * c.factor, 2.0f * c.factor, 3.0f * c.factor, 4.0f}));
    EXPECT_EQ(angles[2], 1.5707964f);
    const std::vector<u32> expected = c.depth_off ? std::vector<u32>{0xE7000001, 0xDBFF0006, 0xE7000000}
                                                  : std::vector<u32>{0xDBFF0006, 0xE7000000};
    EXPECT_EQ(ge(), expected);
    // The draw must fall after the alpha test word and before depth writes go back on, so one word
    // is still to come: offset 8 of three words, or 4 of two.
    EXPECT_EQ(ge_at_draw, 4u * (expected.size() - 1));
  }
  // Facing: the camera's rows swap x and y; the translation and the fourth floats stay.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3200 + k, 0.0f);
  psp_store_float(CAMERA + 3204, 1.0f);
  psp_store_float(CAMERA + 3216, 1.0f);
  psp_store_float(CAMERA + 3240, 1.0f);
  draw_case(0x09c6f9cc, 7);
  // Row 0 goes from (0.5, 0, 0) to (0, 0.5, 0) and row 1 from (0, 1, 0) to (1, 0, 0); the 7 and
  // the position 10, 11, 12 are untouched.
  const std::vector<f32> expected = {0, 0.5f, 0, 7, 1.0f, 0, 0, 0, 0, 0, 1.5f, 0, 10, 11, 12, 1};
  EXPECT_EQ(matrix, expected);
}

TEST_F(Class0dDrawTest, UncoveredCasesDrawNothing) {
  // A state case b leaves open, and a kind beyond the table.
  draw_case(0x09c6fbb0, 7, 2);
  EXPECT_TRUE(draws.empty());
  // The matrix is still composed for this state, but with no part the tail skips both the load and
  // the draw. The list words are emitted all the same.
  EXPECT_TRUE(matrix.empty());
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000000}));
  psp_store_u8(OBJECT + 36, 41);
  // Called directly because draw_case would write a table entry and set the kind again.
  draw();
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(mode, 3u);  // not built again
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000000}));
}

TEST_F(Class0dDrawTest, TintedPairColoursAndParts) {
  // Colour index 2 selects the three bytes at 3 * 2 = 6. They are stored red first, so 0x10, 0x20,
  // 0x30 pack to 0xFF302010.
  psp_store_u8(OBJECT + 64, 2);
  psp_store_u8(0x09CEABE8 + 6, 0x10);
  psp_store_u8(0x09CEABE8 + 7, 0x20);
  psp_store_u8(0x09CEABE8 + 8, 0x30);
  struct Case {
    u32 kind, flags, index;
    Draw draw;
  };
  // Kinds 21 and 29 are tested before the game state flag, so kind 29 keeps its tint even with the
  // flag set; the flag whitens the remaining kinds.
  const Case cases[] = {
      {7, 0, 1, {false, 64, 2, 0xFF302010}}, {7, 1, 0, {false, 65, 2, 0xFFFFFFFF}},
      {21, 0, 1, {false, 64, 2, 0xFFFFBFBF}}, {29, 1, 1, {false, 64, 2, 0xFF7F7FFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.flags);
    psp_store_u32(GAME_STATE + 0x6AF14, c.flags);
    psp_store_u8(SLOT + 32, c.index);
    // Piece 0 has no opacity from SetUp, and without one its colour would lose the 0xFF top byte.
    psp_store_float(piece(c.index) + 52, 1.0f);
    draw_case(0x09c6fcd4, c.kind);
    EXPECT_EQ(draws, std::vector<Draw>{c.draw});
    // The piece's own scale (piece 0 has none).
    EXPECT_EQ(scale, c.index == 1 ? (std::vector<f32>{0.5f, 1.0f, 1.5f, 4.0f}) : (std::vector<f32>{0, 0, 0, 0}));
    EXPECT_EQ(ge().front(), 0xE7000001u);
  }
  // The angle is the plain sum of the signed yaw and the unsigned spin.
  psp_store_u8(SLOT + 32, 1);
  // Yaw 0xFFFF counts as -1 and cancels a spin of 1. The second sum, 32767 + 65535 = 98302,
  // exceeds a full turn and is not wrapped to 16 bits.
  psp_store_u16(OBJECT + 58, 0xFFFF);
  draw_case(0x09c6fcd4, 7, 0, 1);
  EXPECT_EQ(angles[2], 0.0f);
  psp_store_u16(OBJECT + 58, 0x7FFF);
  draw_case(0x09c6fcd4, 7, 0, 0xFFFF);
  EXPECT_EQ(angles[2], rad(98302));
}

TEST_F(Class0dDrawTest, StateCasesAndTheTiltedPieces) {
  // States 2 to 4 share the tilted entry, which reads the state again to pick its tilt. States 6
  // and 0xFFFF fail the unsigned bound check and reach the same code without the table, matching
  // no tilt and so keeping x and y at 0.
  const u32 sub_entries[] = {0x09c701fc, 0x09c70274, 0x09c70348, 0x09c70348, 0x09c70348, 0x09c7052c};
  for (u32 s = 0; s < 6; ++s) psp_store_u32(CLASS0D_DRAW_STATE_CASES + 4 * s, sub_entries[s]);
  struct Case {
    u32 state;
    u32 mode;
    Draw draw;
    f32 x, y;
  };
  const Case cases[] = {
      {0, 0, {false, 74, 2, 0xFF3333FF}, 0, 0},
      {1, 3, {false, 81, 2, 0xFFFFFFFF}, 0, 0},
      {2, 4, {false, 38, 2, 0xFF3333FF}, std::bit_cast<f32>(0xBF490FDBu), std::bit_cast<f32>(0xBF490FDBu)},
      {3, 4, {false, 38, 2, 0xFF3333FF}, std::bit_cast<f32>(0x3F490FDBu), std::bit_cast<f32>(0xBF490FDBu)},
      {4, 4, {false, 38, 2, 0xFF3333FF}, std::bit_cast<f32>(0x4016CBE4u), 0},
      {5, 3, {false, 59, 2, 0xFF6FAFFF}, 0, 0},
      {6, 4, {false, 38, 2, 0xFF3333FF}, 0, 0},
      {0xFFFF, 4, {false, 38, 2, 0xFF3333FF}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    psp_store_u16(OBJECT + 58, 0);
    draw_case(0x09c70180, 9, c.state, 0);
    EXPECT_EQ(draws, std::vector<Draw>{c.draw});
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(scale[0], 0.5f);
    EXPECT_EQ(ge().front(), 0xE7000001u);
    // The other modes leave x and y unwritten in the frame, so their recorded values mean nothing.
    if (c.mode == 4) {
      EXPECT_EQ(angles, (std::vector<f32>{c.x, c.y, 0.0f}));
    }
  }
  // A plain state case faces the second orientation: its rows swap y and z.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3264 + k, 0.0f);
  psp_store_float(CAMERA + 3264, 1.0f);
  psp_store_float(CAMERA + 3280 + 8, 1.0f);
  psp_store_float(CAMERA + 3296 + 4, 1.0f);
  draw_case(0x09c70180, 9, 0, 0);
  // Row 1 goes from (0, 1, 0) to (0, 0, 1) and row 2 from (0, 0, 1.5) to (0, 1.5, 0). The
  // orientation at +3200 is still identity, so this result proves the one at +3264 was used.
  EXPECT_EQ(matrix[5], 0.0f);
  EXPECT_EQ(matrix[6], 1.0f);
  EXPECT_EQ(matrix[9], 1.5f);
}

TEST_F(Class0dDrawTest, TiltedPiecesTurnByYawAndSpin) {
  const u32 sub_entries[] = {0x09c70348, 0x09c70348, 0x09c70348, 0x09c70348, 0x09c70348, 0x09c70348};
  for (u32 s = 0; s < 6; ++s) psp_store_u32(CLASS0D_DRAW_STATE_CASES + 4 * s, sub_entries[s]);
  psp_store_u16(OBJECT + 58, 0x2000);  // an eighth of a turn
  draw_case(0x09c70180, 9, 3, 0x4000);
  // The yaw is added to the state's y tilt, here -45 + 45 degrees, while the spin goes to z alone.
  EXPECT_EQ(angles, (std::vector<f32>{std::bit_cast<f32>(0x3F490FDBu), std::bit_cast<f32>(0xBF490FDBu) + rad(0x2000),
                                      rad(0x4000)}));
  // Rz(90 deg) x diag(0.5, 1, 1.5): rows (0, 1, 0), (-0.5, 0, 0), (0, 0, 1.5); no facing.
  ASSERT_EQ(matrix.size(), 16u);
  // The cosine of a float 90 degrees need not be exactly zero, so these four get a tolerance; the
  // z row and the position are not mixed with it and compare exactly.
  EXPECT_NEAR(matrix[0], 0.0f, 1e-6f);
  EXPECT_NEAR(matrix[1], 1.0f, 1e-6f);
  EXPECT_NEAR(matrix[4], -0.5f, 1e-6f);
  EXPECT_NEAR(matrix[5], 0.0f, 1e-6f);
  EXPECT_EQ(matrix[10], 1.5f);
  EXPECT_EQ(matrix[12], 10.0f);
  // The fan: 30 degrees down, 75 either way by state, shifted by the yaw.
  const u32 states[] = {0, 1};
  for (u32 s : states) {
    draw_case(0x09c70604, 8, s, 0);
    EXPECT_EQ(draws, (std::vector<Draw>{{false, 38, 2, 0xFF3333FF}}));
    EXPECT_EQ(mode, 4u);
    EXPECT_EQ(scale, (std::vector<f32>{0.5f, 1.0f, 1.5f, 4.0f}));
    // With the yaw of 45 degrees still set, the y angles come to -75 + 45 = -30 for state 0 and 75
    // + 45 = 120 for state 1.
    const f32 y = s == 0 ? std::bit_cast<f32>(0xBFA78D36u) : std::bit_cast<f32>(0x3FA78D36u);
    EXPECT_EQ(angles, (std::vector<f32>{std::bit_cast<f32>(0xBF060A92u), y + rad(0x2000), 0.0f}));
    EXPECT_EQ(ge().front(), 0xE7000001u);
  }
}

TEST_F(Class0dDrawTest, TailCarriesTheOpacity) {
  struct Case {
    u32 kind;
    f32 opacity;
    Draw draw;
  };
  const u32 area = AREA_COLOUR;
  // Opacity 0.5 gives 127.5, cut to 127 (0x7F). Kinds 1 and 2 pass that byte by itself and drop
  // the colour; opacity 0 still draws.
  const Case cases[] = {
      {7, 1.0f, {false, 74, 1, area | 0xFF000000}}, {7, 0.5f, {false, 74, 1, area | 0x7F000000}},
      {7, 0.0f, {false, 74, 1, area}},              {1, 1.0f, {true, 74, 1, 255}},
      {2, 0.5f, {true, 74, 1, 127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + static_cast<u32>(c.opacity * 2));
    psp_store_float(piece(1) + 52, c.opacity);
    draw_case(0x09c6f9cc, c.kind);
    EXPECT_EQ(draws, std::vector<Draw>{c.draw});
  }
}

TEST_F(Class0dDrawTest, QueueTakesTheShownPiecesOfTheKind) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    queued.push_back(reg(R_A2));
  });
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(piece(i) + 64, SLOT + 48 * i);
    // Flags 3 and 7 differ in the bit of value 4, which hides a slot, so piece 1 alone starts out
    // shown.
    psp_store_u32(SLOT + 48 * i + 4, i == 1 ? 3 : 7);
  }
  psp_store_u8(OBJECT + 36, 12);
  struct Case {
    u32 count;
    std::vector<u32> queued;
  };
  // The count is signed 16-bit: 0xFFFF reads as -1 and the walk ends before its first piece, like
  // a count of 0.
  const Case cases[] = {{3, {SLOT + 48}}, {0, {}}, {0xFFFF, {}}, {4, {SLOT + 48}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    queued.clear();
    psp_store_u16(0x09CEAF98 + 2 * 12, c.count);
    reg(R_A0) = OBJECT;
    run(gs::class0d_queue_pieces::address);
    EXPECT_EQ(queued, c.queued);
  }
  // The count is still 4 from the last case. Piece 3 is now shown and piece 2 has no slot, which
  // must skip that piece without ending the walk.
  psp_store_u32(SLOT + 48 * 3 + 4, 3);
  psp_store_u32(piece(2) + 64, 0);
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class0d_queue_pieces::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOT + 48, SLOT + 144}));
}

}  // namespace
