// The class-0x12 drawing: queueing and the slot draw's handlers.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Entry labels inside class12_slot_draw. The draw helper writes one of them into the variant
// table, so a test can pair a handler with a variant of its choosing.
constexpr u32 H_BILLBOARD = 0x09C8769C, H_SHEET = 0x09C87840, H_GREY = 0x09C87B2C, H_PAIR = 0x09C87D7C,
              H_PARAM = 0x09C881FC, H_SHRINK = 0x09C88390, H_ELEMENT = 0x09C88544;
// GameState's flags word at +0x6AF14 lands at 0x08DDAF14, above the other blocks set here. Moving
// a block must keep that word clear.
constexpr u32 GAME_STATE = 0x08D70000, CAMERA = 0x08D80000, RENDER = 0x08D90000, GE_LIST = 0x08DA0000;
constexpr u32 MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000, PAIR_TABLE = 0x08DD0000;
// Four different bytes, so a colour with swapped or repeated channels would not match.
constexpr u32 TRACK_COLOUR = 0x11223344;

// The arguments of one model_part_draw_tinted call. The matrix rows are copied during the call
// because the matrix lives in the slot draw's own stack frame.
struct Drawn {
  u32 mesh, blend, colour;
  f32 row0[3], row3[3];
};

// Runs the slot draw on one prepared element with the matrix, colour and mesh calls faked. The
// fakes check their inputs and record what the tests compare.
class Class12DrawTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CC000, GE_LIST);
    // Rows of three floats, 16 bytes apart, all different: row 0 is 0.5, 1.0, 1.5 and row 1 starts
    // at 2.0.
    for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 16 * (k / 3) + 4 * (k % 3), 0.5f * (k + 1));
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    for (u32 k = 0; k < 16; ++k) psp_store_float(OBJECT + 112 + 4 * k, 1.0f + k);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOTS + 16 + 4 * k, 30.0f + k);
    // The slot names element 1, so a handler that ignored the slot's index and read element 0
    // would miss all the values below.
    psp_store_u8(SLOTS + 32, 1);
    for (u32 k = 0; k < 3; ++k) psp_store_float(element(1) + 4 * k, 2.0f + k);
    // 0.5 x 255 = 127.5 is cut to 0x7F; rounding up would give 0x80.
    psp_store_float(element(1) + 16, 0.5f);  // level byte 127
    // Any value but 4 keeps the billboard's form 1 on mesh 17; the track fake expects this 6 as
    // its time.
    psp_store_u16(element(1) + 54, 6);       // timer
    psp_store_u16(element(1) + 58, 0x4000);  // angle
    // Writes an identity matrix, so what reaches the draw after the camera step is the camera's
    // own rows.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), SLOTS + 16);
      order = reg(R_A3);
      for (u32 k = 0; k < 3; ++k) scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      turn = psp_load_float(reg(R_A1) + 8);
      EXPECT_EQ(psp_load_float(reg(R_A1)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 4), 0.0f);
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
      ++composed;
    });
    // Leaves the matrix as it came, so the rows drawn later are the object's rows times the scale
    // alone.
    fake_fn(eb::basis_face_camera::address, [this] {
      EXPECT_EQ(reg(R_A2), OBJECT + 16);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 4), 2.0f);  // a copy of the object's matrix
      ++faced;
    });
    // Records the track pointer without reading through it, so the tables can hold plain marker
    // values instead of real tracks.
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), 6u);
      tracks.push_back(reg(R_A1));
      psp_store_u32(reg(R_A3), TRACK_COLOUR);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      Drawn d{reg(R_A3), reg(R_T0), reg(R_T1), {}, {}};
      for (u32 k = 0; k < 3; ++k) {
        d.row0[k] = psp_load_float(reg(R_A2) + 4 * k);
        d.row3[k] = psp_load_float(reg(R_A2) + 48 + 4 * k);
      }
      drawn.push_back(d);
      // The number of GE words already queued when the mesh is drawn, which separates the set-up
      // words from those of the finish.
      ge_at_draw = ge_words().size();
    });
  }
  static u32 element(u32 i) { return OBJECT + 208 + 64 * i; }
  // Reads from the list's start up to the current write pointer, which the draw helper rewinds
  // before each run.
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // Clears the recorded draws, tracks and call counts, but not order, scale or turn: those keep
  // the last composed values, so check that a compose took place before relying on them.
  void draw(u32 variant, u32 handler, u32 form) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u32(DRAW_HANDLERS + 4 * variant, handler);
    psp_store_u16(element(1) + 52, form);
    psp_store_u32(0x089CC000, GE_LIST);
    drawn.clear();
    tracks.clear();
    composed = faced = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOTS;
    run(gs::class12_slot_draw::address);
  }
  std::vector<Drawn> drawn;
  std::vector<u32> tracks;
  u32 order = 99, composed = 0, faced = 0, ge_at_draw = 0;
  f32 scale[3] = {}, turn = 0.0f;
};

// Depth writes on, then both texture offsets to zero. The finish emits these after each drawn
// mesh, even for handlers that changed none of them.
constexpr u32 FINISH_WORDS[] = {0xE7000000, 0x4A000000, 0x4B000000};

TEST_F(Class12DrawTest, HandlersByForm) {
  // Only form 2 gets a track table; the other forms' entries stay zero and must fall back to
  // white.
  psp_store_u32(PAIR_TRACK_TABLES + 4 * 2, PAIR_TABLE);
  psp_store_u32(PAIR_TABLE + 4 * 3, 0xAAAA0003);
  for (u32 p = 0; p < 14; ++p) {
    // The low digits carry the parameter, so a recorded track shows which entry was read:
    // 0xBBBB0005 is parameter 5.
    psp_store_u32(PARAM_TRACKS + 4 * p, 0xBBBB0000 + p);
    psp_store_u32(SHRINK_TRACKS + 4 * p, 0xCCCC0000 + p);
  }
  for (u32 k = 0; k < 3; ++k) psp_store_u32(ELEMENT_TRACKS + 4 * k, 0xDDDD0000 + k);
  struct Case {
    u32 handler, variant, form, param43;
    u32 mesh, blend, colour;
    // What the handler multiplies the element's scale by.
    f32 factor;
    bool camera_form, depth_off;
    u32 track;  // 0: none
  };
  // The shrinking factors repeat the handler's float steps so that exact comparison holds: form 3
  // gives (1 - 2 x 0.1) x 2, about 1.6.
  const Case CASES[] = {
      {H_BILLBOARD, 9, 0, 0, 16, 2, 0xFFFFFFFF, 1.0f, true, true, 0},
      {H_BILLBOARD, 9, 1, 0, 17, 2, 0xFFFFFFFF, 1.0f, false, true, 0},
      {H_SHEET, 9, 1, 0, 20, 1, 0x7FFFFFFF, 1.0f, true, true, 0},
      {H_GREY, 9, 3, 0, 20, 1, 0x7F7F7F7F, 1.0f, true, true, 0},
      {H_GREY, 12, 3, 0, 20, 1, 0x7F7F7F7F, 2.0f, true, true, 0},
      {H_PAIR, 9, 0, 3, 121, 2, 0xFFFFFFFF, 3.0f, false, true, 0},
      {H_PAIR, 9, 1, 3, 121, 2, 0xFFFFFFFF, 3.0f, false, true, 0},
      {H_PAIR, 9, 2, 3, 66, 2, TRACK_COLOUR, 3.0f, true, true, 0xAAAA0003},
      {H_PAIR, 9, 3, 3, 64, 2, 0xFFFFFFFF, 3.0f, true, true, 0},
      {H_PAIR, 9, 4, 3, 35, 2, 0xFFFFFFFF, 3.0f, true, true, 0},
      {H_PARAM, 9, 0, 5, 72, 2, TRACK_COLOUR, 3.0f, true, false, 0xBBBB0005},
      {H_PARAM, 9, 0, 12, 72, 2, TRACK_COLOUR, 3.0f, true, false, 0xBBBB000C},
      {H_PARAM, 9, 0, 4, 72, 1, TRACK_COLOUR, 3.0f, true, false, 0xBBBB0004},
      {H_PARAM, 9, 0, 8, 72, 1, TRACK_COLOUR, 3.0f, true, false, 0xBBBB0008},
      {H_SHRINK, 9, 1, 2, 72, 1, TRACK_COLOUR, 2.0f, true, false, 0xCCCC0002},
      {H_SHRINK, 9, 2, 2, 72, 1, TRACK_COLOUR, (1.0f - 1.0f * std::bit_cast<f32>(0x3DCCCCCDu)) * 2.0f, true, false, 0xCCCC0002},
      {H_SHRINK, 9, 3, 2, 72, 1, TRACK_COLOUR, (1.0f - 2.0f * std::bit_cast<f32>(0x3DCCCCCDu)) * 2.0f, true, false, 0xCCCC0002},
      {H_ELEMENT, 9, 0, 0, 64, 2, TRACK_COLOUR, 1.0f, true, false, 0xDDDD0000},
      {H_ELEMENT, 9, 1, 0, 88, 2, TRACK_COLOUR, 1.0f, true, false, 0xDDDD0001},
      {H_ELEMENT, 9, 2, 0, 122, 2, TRACK_COLOUR, 1.0f, true, false, 0xDDDD0002},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.handler << " form " << c.form << " p " << c.param43);
    psp_store_u8(OBJECT + 43, c.param43);
    draw(c.variant, c.handler, c.form);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].mesh, c.mesh);
    EXPECT_EQ(drawn[0].blend, c.blend);
    EXPECT_EQ(drawn[0].colour, c.colour);
    EXPECT_EQ(tracks, c.track == 0 ? std::vector<u32>{} : std::vector<u32>{c.track});
    std::vector<u32> words;
    // The parameter, shrink and element-track handlers leave depth writes alone, so their list
    // holds just the finish words.
    if (c.depth_off) words.push_back(0xE7000001);
    for (u32 w : FINISH_WORDS) words.push_back(w);
    EXPECT_EQ(ge_words(), words);
    // The depth-off word has to be in the list before the mesh; appearing only by the end would
    // not be enough.
    EXPECT_EQ(ge_at_draw, c.depth_off ? 1u : 0u);
    if (c.camera_form) {
      EXPECT_EQ(composed, 1u);
      EXPECT_EQ(faced, 0u);
      const bool turned = c.handler != H_BILLBOARD;
      EXPECT_EQ(order, turned ? 3u : 0u);
      // 0x4000 is a quarter of 65536, so the turn is about pi/2. The operations keep the code's
      // order to match to the last bit.
      EXPECT_EQ(turn, turned ? (((16384.0f * 360.0f * (1.0f / 65536.0f)) / 360.0f) * std::bit_cast<f32>(0x40C90FDBu)) : 0.0f);
      for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(scale[k], (2.0f + k) * c.factor) << k;
        EXPECT_EQ(drawn[0].row0[k], psp_load_float(CAMERA + 3200 + 4 * k)) << k;  // identity through the camera
      }
    } else {
      EXPECT_EQ(composed, 0u);
      EXPECT_EQ(faced, 1u);
      for (u32 k = 0; k < 3; ++k) {
        // The billboard's row 0 becomes 2, 4, 6; the pair handler's factor of 3 makes it 6, 12,
        // 18.
        EXPECT_EQ(drawn[0].row0[k], (1.0f + k) * (2.0f * c.factor)) << k;  // row 0 times scale x
        // The slot's position replaces the object matrix's own last row, which began 13, 14, 15.
        EXPECT_EQ(drawn[0].row3[k], 30.0f + k) << k;
      }
    }
  }
}

TEST_F(Class12DrawTest, ParameterTrackBlendByParameter) {
  // Runs past the listed parameters to 13, which must take the plain alpha blend like the other
  // unlisted ones.
  for (u32 p = 0; p < 14; ++p) {
    SCOPED_TRACE(p);
    psp_store_u8(OBJECT + 43, p);
    draw(9, H_PARAM, 0);
    ASSERT_EQ(drawn.size(), 1u);
    const bool additive = p == 0 || p == 5 || p == 6 || p == 7 || p == 9 || p == 10 || p == 11 || p == 12;
    EXPECT_EQ(drawn[0].blend, additive ? 2u : 1u);
  }
}

TEST_F(Class12DrawTest, BillboardMeshOnTimerFourAndTheSheetCell) {
  psp_store_u16(element(1) + 54, 4);
  fake_fn(eb::key_lerp_rgba::address, [] {});
  draw(9, H_BILLBOARD, 1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mesh, 18u);
  struct Cell {
    u16 frame;
    f32 u, v;
  };
  // Cell 5 has column 5 & 3 = 1 and row 5 / 4 = 1, giving 0.25 for both offsets.
  const Cell CELLS[] = {{0, 0.0f, 0.0f}, {1, 0.25f, 0.0f}, {4, 0.0f, 0.25f}, {5, 0.25f, 0.25f}, {15, 0.75f, 0.75f},
                        {0xFFFB, 0.75f, -0.25f}};  // -5: the low bits 3, the quotient -1
  for (const Cell& c : CELLS) {
    SCOPED_TRACE(c.frame);
    psp_store_u16(element(1) + 56, c.frame);
    draw(9, H_SHEET, 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].mesh, 78u);
    EXPECT_EQ(drawn[0].blend, 2u);
    EXPECT_EQ(drawn[0].colour, 0x7F7F7F7Fu);
    // The command byte sits over the float's top 24 bits: 0.25 is 0x3E800000, so its U word is
    // 0x4A3E8000. The offsets come before the depth word, and the finish then zeroes them.
    const std::vector<u32> words = {0x4A000000 | (std::bit_cast<u32>(c.u) >> 8), 0x4B000000 | (std::bit_cast<u32>(c.v) >> 8),
                                    0xE7000001, 0xE7000000, 0x4A000000, 0x4B000000};
    EXPECT_EQ(ge_words(), words);
    EXPECT_EQ(order, 3u);
  }
}

TEST_F(Class12DrawTest, CasesThatDrawNothing) {
  struct Case {
    u32 handler, variant, form, param43, param96;
  };
  // Form 0xFFFF is sign-extended to -1 and fails the range test. Variant 13 is past the table's
  // range, so its handler is not entered though the helper stored one.
  const Case CASES[] = {{H_BILLBOARD, 9, 2, 0, 0}, {H_SHEET, 1, 0, 1, 0}, {H_PAIR, 9, 5, 0, 0}, {H_PAIR, 9, 0xFFFF, 0, 0},
                        {H_SHRINK, 9, 0, 0, 0},    {H_ELEMENT, 9, 3, 0, 0}, {H_BILLBOARD, 13, 0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.handler << " " << c.variant << " " << c.form);
    psp_store_u8(OBJECT + 43, c.param43);
    psp_store_u8(OBJECT + 96, c.param96);
    draw(c.variant, c.handler, c.form);
    EXPECT_TRUE(drawn.empty());
    // A refused form must leave before the first GE word, because the early exit skips the finish
    // that would turn depth writes back on.
    EXPECT_TRUE(ge_words().empty());
  }
  // The sheet of variant 1 draws with another parameter, and the glow with param96 set.
  psp_store_u8(OBJECT + 43, 2);
  draw(1, H_SHEET, 0);
  EXPECT_EQ(drawn.size(), 1u);
  psp_store_u8(OBJECT + 96, 1);
  draw(9, H_SHRINK, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].mesh, 64u);
  EXPECT_EQ(drawn[0].blend, 2u);
  EXPECT_EQ(drawn[0].colour, 0xFF7FFFFFu);
  // Scale x of 2 times the glow's factor of 4.
  EXPECT_EQ(scale[0], 8.0f);
}

TEST_F(Class12DrawTest, QueueingByVariant) {
  std::vector<u32> queued;
  // Expects the slot's position, at +16, to be passed along with the slot.
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  u32 camera_answer = 0;
  fake_fn(eb::camera_actor_flags_check::address, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A1), OWNER);
    reg(R_V0) = camera_answer;
  });
  // Elements 0 and 1 are shown, 2 has no slot and 3 is hidden by flag 4. Each form equals its
  // index, so element 1 is the form-1 element that variant 10 may drop.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(element(i) + 48, i == 2 ? 0 : SLOTS + 48 * i);
    psp_store_u32(SLOTS + 48 * i + 4, i == 3 ? 4 : 0);
    psp_store_u16(element(i) + 52, i);
  }
  // The owner's task slot equals the player index, which makes it the local player's and lets the
  // camera check run.
  psp_store_u16(OWNER + 486, 2);
  psp_store_u8(GAME_STATE + 40, 2);
  struct Case {
    u32 variant, owner, camera, flags;
    std::vector<u32> queued;
  };
  const std::vector<u32> all = {SLOTS, SLOTS + 48};
  // Variants 0, 1, 5 and 6 obey a camera answer of 1 only when they have an owner; 9, 10 and 11
  // ignore it. The flag drops element 1 for variant 10 but not for 11.
  const Case CASES[] = {
      {1, OWNER, 0, 0, all},        {1, OWNER, 1, 0, {}},          {0, OWNER, 1, 0, {}},
      {5, OWNER, 1, 0, {}},         {6, OWNER, 1, 0, {}},          {6, 0, 1, 0, all},
      {9, OWNER, 1, 0, all},        {10, OWNER, 1, 1, {SLOTS}},    {10, OWNER, 1, 0, all},
      {11, OWNER, 1, 1, all},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.variant << " " << c.owner << " " << c.camera << " " << c.flags);
    queued.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u16(CLASS12_ELEMENT_COUNTS + 2 * c.variant, 4);
    psp_store_u32(OBJECT + 12, c.owner);
    psp_store_u32(GAME_STATE + 0x6AF14, c.flags);
    camera_answer = c.camera;
    reg(R_A0) = OBJECT;
    run(gs::class12_draw::address);
    EXPECT_EQ(queued, c.queued);
  }
  // Another player's effect is not looked at; the camera answer 2 is not 1.
  const u32 checks = calls(eb::camera_actor_flags_check::address);
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u32(OBJECT + 12, OWNER);
  // Task slot 3 no longer matches player index 2, so the camera must not be asked.
  psp_store_u16(OWNER + 486, 3);
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class12_draw::address);
  EXPECT_EQ(calls(eb::camera_actor_flags_check::address), checks);
  EXPECT_EQ(queued, all);
  psp_store_u16(OWNER + 486, 2);
  camera_answer = 2;
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class12_draw::address);
  EXPECT_EQ(queued, all);
  // An object without an owner is never checked, even where the empty owner's id would match.
  psp_store_u8(GAME_STATE + 40, 0);
  psp_store_u32(OBJECT + 12, 0);
  camera_answer = 1;
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class12_draw::address);
  // The one extra call belongs to the run answered with 2; the ownerless run adds none.
  EXPECT_EQ(calls(eb::camera_actor_flags_check::address), checks + 1);
  EXPECT_EQ(queued, all);
  // No elements.
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 2, 0);
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class12_draw::address);
  // The loop tests its count after each pass, so a count of zero has to leave before the first
  // element.
  EXPECT_TRUE(queued.empty());
}

}  // namespace
