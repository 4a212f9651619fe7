// The area part-drawing operations: the part matrix each loads (placed, scaled, turned), the GE
// texture offset words around the draw, the player box gate, the instances' depth test and detail
// choice and the flicker's state machine, with the model, camera and player code faked.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Guest addresses spaced well apart so that one block's writes do not reach another. Within the
// area object, the checks below rely on its own matrix at +16, the model at +80 and the block
// handed to the model draw at +112.
constexpr u32 AREA = 0x08B20000;
constexpr u32 MODEL = AREA + 80;
constexpr u32 RECORD = 0x08B30000;
constexpr u32 LIST = 0x08B50000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 PLAYER = 0x08B61000;
constexpr u32 CAMERA = 0x08B62000;
constexpr u32 POSITIONS = 0x08B63000;
constexpr u32 WORK = 0x08B64000;
// The high byte is set on purpose: a draw that passes the number whole leaves 0x1234 in its mark,
// one that masks it leaves 0x34, so the expected words tell the two apart.
constexpr u32 PART = 0x1234;  // only the low byte is a part number; handed on whole
// The fakes write these marks into the GE list itself, between the real offset words, so one list
// shows the order of loads, draws and offsets. Their top bytes, 0xD0 and 0xC0, cannot be taken for
// the 0x4A and 0x4B commands.
constexpr u32 DRAW_MARK = 0xD0000000;
constexpr u32 LOAD_MARK = 0xC0000000;  // + 1 for the area's own matrix
constexpr f32 HALF_PI = 1.5707964f;

// Four floats per column in memory: column j starts at float 4 * j, so the translation is in m[12]
// to m[14].
struct Matrix {
  f32 m[16];
  f32 col(u32 j, u32 i) const { return m[4 * j + i]; }
};

// Runs one draw operation at a time on guest memory. SetUp plants the global pointers and fakes
// the matrix load and the model draw; a test fills RECORD, calls draw(), then checks `loaded` (the
// part matrices) and words() (the list). Operations that need the player, camera, random or model
// setters get further fakes in their own tests.
class AreaPartDrawingTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(WORK_AREA_PTR, WORK);
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // The source address tells the two uses apart: AREA + 16 is the area's own matrix being
      // given back, and any other address is taken as a part matrix. The part matrix is copied out
      // here, at the time of the call, since its guest memory need not outlive the operation.
      const bool own = reg(R_A0) == AREA + 16;
      if (!own) {
        Matrix m;
        for (u32 i = 0; i < 16; ++i) m.m[i] = psp_load_float(reg(R_A0) + 4 * i);
        loaded.push_back(m);
      }
      ge_emit(LOAD_MARK | (own ? 1 : 0));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), AREA + 112);
      ge_emit(DRAW_MARK | reg(R_A3));
    });
  }

  // Reads from the start of the list up to the cursor and then rewinds it, so a second call
  // without a draw in between gives an empty list.
  std::vector<u32> words() {
    std::vector<u32> out;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    return out;
  }
  // Starts each draw from a clean state: `loaded` and the cursor are reset, so words left unread
  // by an earlier draw do not leak into the next check. The counter is cut to 16 bits by the
  // store, and the record must be filled before the call.
  void draw(u32 address, u32 counter = 0) {
    psp_store_u16(AREA + AREA_OBJECT_FRAME_COUNTER, counter);
    loaded.clear();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = AREA;
    reg(R_A1) = MODEL;
    reg(R_A2) = RECORD;
    reg(R_A3) = PART;
    call(address);
  }
  static void position(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
  }
  // The command is in the top byte and the upper 24 bits of the float below it: 0.5 is 0x3F000000,
  // giving 0x4A3F0000. The float's lowest 8 bits are lost, so an exact comparison covers just the
  // bits that reach the list.
  static u32 uo(f32 v) { return 0x4A000000 | std::bit_cast<u32>(v) >> 8; }
  static u32 vo(f32 v) { return 0x4B000000 | std::bit_cast<u32>(v) >> 8; }
  // The 3x3 block of the one loaded part matrix, its translation and its fourth row checked.
  void expect_matrix(const f32 block[3][3], f32 x, f32 y, f32 z, f32 tolerance = 1e-6f) {
    ASSERT_EQ(loaded.size(), 1u);
    const Matrix& m = loaded[0];
    for (u32 j = 0; j < 3; ++j) {
      // The block is written as on paper, block[row][column], while memory goes by columns, hence
      // the swapped indices. The turn is compared within the tolerance; the translation and the
      // fourth row must match exactly.
      for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(m.col(j, i), block[i][j], tolerance) << i << j;
      EXPECT_EQ(m.col(j, 3), 0.0f);
    }
    EXPECT_EQ(m.col(3, 0), x);
    EXPECT_EQ(m.col(3, 1), y);
    EXPECT_EQ(m.col(3, 2), z);
    EXPECT_EQ(m.col(3, 3), 1.0f);
  }

  std::vector<Matrix> loaded;
};

constexpr f32 IDENTITY[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// Load the part matrix, draw, load the area's matrix again. Without the last load, whatever is
// drawn next would inherit the part's placement.
const std::vector<u32> PLAIN = {LOAD_MARK, DRAW_MARK | PART, LOAD_MARK | 1};

TEST_F(AreaPartDrawingTest, TurnedPicksTheFirstAxisFlag) {
  position(RECORD + 16, 10.0f, 20.0f, 30.0f);
  psp_store_float(RECORD + 4, HALF_PI);
  const f32 about_x[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
  const f32 about_y[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  const f32 about_z[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  struct Case {
    u32 flags;
    const f32 (*block)[3];
  };
  // Bits 0, 1 and 2 select X, Y and Z, and the lowest one set wins: 7 turns about X, 6 about Y.
  // Bit 3 and above name no axis, so 0xFFF8 leaves the part unturned although the angle is set.
  const Case cases[] = {{0x0001, about_x}, {0x0007, about_x}, {0x0006, about_y}, {0x0002, about_y},
                        {0x0004, about_z}, {0x0000, IDENTITY}, {0x0008, IDENTITY}, {0xFFF8, IDENTITY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u16(RECORD, c.flags);
    draw(eb::area_part_draw_turned::address);
    expect_matrix(c.block, 10.0f, 20.0f, 30.0f);
    EXPECT_EQ(words(), PLAIN);
  }
}

TEST_F(AreaPartDrawingTest, TurnedScaledScalesAlongItsOwnAxesFirst) {
  position(RECORD + 16, 1.0f, 2.0f, 3.0f);
  position(RECORD + 32, 2.0f, 1.0f, 1.0f);
  psp_store_float(RECORD + 4, HALF_PI);
  psp_store_u16(RECORD, 4);  // about Z
  draw(eb::area_part_draw_turned_scaled::address);
  // Scaling first stretches the part's x axis, which the turn then carries to world y: column (0,
  // 2, 0). Scaling after the turn would give columns (0, 1, 0) and (-2, 0, 0) instead.
  const f32 block[3][3] = {{0, -1, 0}, {2, 0, 0}, {0, 0, 1}};  // the x axis (length 2) along world y
  expect_matrix(block, 1.0f, 2.0f, 3.0f);
  // The angle is still a quarter turn here; with no axis flag it has no effect, but the scale
  // still applies.
  psp_store_u16(RECORD, 0);
  position(RECORD + 32, 2.0f, 3.0f, 4.0f);
  draw(eb::area_part_draw_turned_scaled::address);
  const f32 scaled[3][3] = {{2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
  expect_matrix(scaled, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(words(), PLAIN);
}

TEST_F(AreaPartDrawingTest, PlayerBoxGate) {
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 3);
  // Captured by reference, so that the end of the test can switch the lookup to a null player.
  u32 player = PLAYER;
  fake_fn(eb::player_table_get::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = player;
  });
  // This record has its own layout: position at +0, lowest corner at +16, highest corner at +32.
  // The player's position is read at +512 of the player.
  position(RECORD, 5.0f, 6.0f, 7.0f);
  position(RECORD + 16, -10.0f, -20.0f, -30.0f);
  position(RECORD + 32, 10.0f, 20.0f, 30.0f);
  struct Case {
    f32 x, y, z;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, 0, true},          {-10, -20, -30, true},  {10, 20, 30, true},  // the faces are inside
      {-10.001f, 0, 0, false},  {10.001f, 0, 0, false}, {0, -20.01f, 0, false},
      {0, 20.01f, 0, false},    {0, 0, -30.01f, false}, {0, 0, 30.01f, false},
      {NAN, NAN, NAN, true},  // no comparison holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y * 100 + c.z);
    position(PLAYER + 512, c.x, c.y, c.z);
    draw(eb::area_part_draw_if_player_inside::address);
    if (c.drawn) {
      expect_matrix(IDENTITY, 5.0f, 6.0f, 7.0f);
      EXPECT_EQ(words(), PLAIN);
    } else {
      // Outside the box nothing at all is emitted, not even the reload of the area's matrix, as it
      // was never replaced.
      EXPECT_TRUE(loaded.empty());
      EXPECT_TRUE(words().empty());
    }
  }
  // With no player the gate is open. The coordinates left at the old player address are outside
  // the box, so drawing here cannot come from a position test that passed.
  player = 0;
  position(PLAYER + 512, 99.0f, 99.0f, 99.0f);
  draw(eb::area_part_draw_if_player_inside::address);
  EXPECT_EQ(words(), PLAIN);
}

TEST_F(AreaPartDrawingTest, ScrollValues) {
  struct Case {
    u32 flags, u, v, counter;
    std::vector<u32> offsets;
  };
  // The offset is (counter mod period) / period: 45 mod 30 = 15 gives 0.5. Flag 8 turns it into 1
  // minus that, so 40 gives 1 - 10/30. U has its period at +2 and V at +4; a period of 0 emits no
  // command for that axis, which also avoids the division.
  const Case cases[] = {
      {0, 0, 30, 45, {vo(0.5f)}},
      {8, 0, 30, 45, {vo(0.5f)}},
      {0, 0, 30, 40, {vo(10.0f / 30.0f)}},
      {8, 0, 30, 40, {vo(1.0f - 10.0f / 30.0f)}},
      {8, 7, 0, 0, {uo(1.0f)}},  // counter 0 reversed: 1.0, not 0
      {0, 3, 5, 65535, {uo(0.0f), vo(0.0f)}},  // 65535 mod 3 = 0, mod 5 = 0
      {0, 0, 0, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter * 100 + c.flags);
    psp_store_u16(RECORD, c.flags);
    psp_store_u16(RECORD + 2, c.u);
    psp_store_u16(RECORD + 4, c.v);
    draw(eb::area_part_draw_uv_scroll::address, c.counter);
    std::vector<u32> want = c.offsets;
    want.push_back(DRAW_MARK | PART);  // drawn with the current matrix, a3 handed on
    // Both offsets go back to zero even if one or neither was set, so a scroll does not carry over
    // to later draws.
    want.push_back(0x4A000000);
    want.push_back(0x4B000000);
    EXPECT_EQ(words(), want);
    EXPECT_TRUE(loaded.empty());
  }
}

TEST_F(AreaPartDrawingTest, PlacedTurnedAndSpinningScrolls) {
  // U period 4 and V period 0: counter 5 gives 5 mod 4 = 1, so U is 0.25 and there is no V word.
  psp_store_u16(RECORD + 2, 4);
  psp_store_u16(RECORD + 4, 0);
  position(RECORD + 16, 1.0f, 2.0f, 3.0f);
  const std::vector<u32> placed = {uo(0.25f), LOAD_MARK, DRAW_MARK | PART, LOAD_MARK | 1, 0x4A000000, 0x4B000000};
  psp_store_u16(RECORD, 2);
  draw(eb::area_part_draw_uv_scroll_placed::address, 5);
  expect_matrix(IDENTITY, 1.0f, 2.0f, 3.0f);  // placed only: the axis flags are not read
  EXPECT_EQ(words(), placed);
  // The scrolling form takes its angle from +8, since +4 holds the V period here; the plain turned
  // form reads it at +4.
  psp_store_float(RECORD + 8, HALF_PI);
  draw(eb::area_part_draw_uv_scroll_turned::address, 5);
  const f32 about_y[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  expect_matrix(about_y, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(words(), placed);
  // Spinning: the reset comes before the area's matrix is given back.
  struct Case {
    u32 flags, shift, counter;
    f32 turns;
  };
  // The angle is the low 16 bits of counter << shift, in 1/65536 turns: 1 << 8 = 256, 1 << 14 =
  // 16384 (a quarter turn), while 1 << 16 and 1 << 31 leave nothing in the low half. With flag 8
  // the counter is inverted first, so 0xFFFE becomes 1 and also gives a quarter turn.
  const Case cases[] = {
      {4, 8, 1, 256.0f / 65536.0f},
      {4, 16, 1, 0.0f},
      {4, 0xFFFF, 1, 0.0f},  // -1 is taken as 31
      {4, 14, 1, 0.25f},
      {4 | 8, 14, 0xFFFE, 0.25f},  // reversed: NOT 0xFFFE = 1
      {0, 8, 5, 0.0f},  // no axis: no turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift * 100 + c.counter);
    psp_store_u16(RECORD, c.flags);
    psp_store_u16(RECORD + 6, c.shift);
    draw(eb::area_part_draw_uv_scroll_spinning::address, c.counter);
    const f32 a = c.turns * 6.2831855f;
    const f32 block[3][3] = {{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}};
    expect_matrix(block, 1.0f, 2.0f, 3.0f, 1e-5f);
    // Flag 8 reverses the scroll along with the spin: 0xFFFE mod 4 = 2, so U is 1 - 0.5 = 0.5. The
    // case without an axis still scrolls, 5 mod 4 giving 0.25.
    const f32 scroll = (c.flags & 8) ? 1.0f - static_cast<f32>(c.counter % 4) / 4.0f
                                     : static_cast<f32>(c.counter % 4) / 4.0f;
    EXPECT_EQ(words(), (std::vector<u32>{uo(scroll), LOAD_MARK, DRAW_MARK | PART, 0x4A000000,
                                         0x4B000000, LOAD_MARK | 1}));
  }
}

TEST_F(AreaPartDrawingTest, WaveOffsets) {
  struct Case {
    u32 u_period, u_speed, v_period, v_speed, counter;
    std::vector<f32> u, v;  // empty: no command
  };
  psp_store_float(RECORD + 4, 0.5f);    // U base
  psp_store_float(RECORD + 8, 0.25f);   // U amplitude
  psp_store_float(RECORD + 16, -1.0f);  // V base
  psp_store_float(RECORD + 20, 2.0f);   // V amplitude
  // Offset = base + amplitude x sin((counter mod period) x speed / 65536 turn). Counter 1 at speed
  // 16384 is a quarter turn: 0.5 + 0.25 = 0.75. Counter 43 with period 40 is 3 x 16384, three
  // quarters: -1 - 2 = -3. A period of 0 drops that axis's command even if a speed is set.
  const Case cases[] = {
      {10, 0, 0, 0, 3, {0.5f}, {}},             // speed 0: the base
      {100, 16384, 0, 0, 1, {0.75f}, {}},       // a quarter turn: base + amplitude
      {100, 16384, 7, 32768, 2, {0.5f}, {-1.0f}},  // half turns: sine 0
      {0, 5, 40, 16384, 43, {}, {-3.0f}},       // 43 mod 40 = 3: three quarters: base - amplitude
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    psp_store_u16(RECORD + 0, c.u_period);
    psp_store_u16(RECORD + 2, c.u_speed);
    psp_store_u16(RECORD + 12, c.v_period);
    psp_store_u16(RECORD + 14, c.v_speed);
    draw(eb::area_part_draw_uv_wave::address, c.counter);
    const std::vector<u32> got = words();
    // Steps past the offset words that are expected; whatever follows must be exactly the draw and
    // the two resets, so an unwanted offset word fails the last comparison.
    u32 at = 0;
    if (!c.u.empty()) {
      ASSERT_EQ(got[at] >> 24, 0x4Au);
      // Shifting left by 8 pushes the command byte out and puts the float's bits back in place
      // with the low 8 cleared; the sine is not exact either, hence the tolerance.
      EXPECT_NEAR(std::bit_cast<f32>(got[at] << 8), c.u[0], 1e-4f);
      at += 1;
    }
    if (!c.v.empty()) {
      ASSERT_EQ(got[at] >> 24, 0x4Bu);
      EXPECT_NEAR(std::bit_cast<f32>(got[at] << 8), c.v[0], 1e-4f);
      at += 1;
    }
    EXPECT_EQ(std::vector<u32>(got.begin() + at, got.end()),
              (std::vector<u32>{DRAW_MARK | PART, 0x4A000000, 0x4B000000}));
  }
}

TEST_F(AreaPartDrawingTest, AtlasFrames) {
  struct Case {
    u32 flags, counter;
    std::vector<u32> offsets;
  };
  // The counter is the frame number. 0x0100 is a 4 x 4 sheet: 13 is column 13 & 3 = 1 and row 13
  // >> 2 = 3, so 0.25 and 0.75. The 8-column sheets use 13 & 7 = 5, so 0.625, and step rows by
  // 1/8: 13 >> 3 = 1 gives 0.125. The lowest sheet flag wins, and with none of the three no offset
  // is set.
  const Case cases[] = {
      {0x0100, 13, {uo(0.25f), vo(0.75f)}},
      {0x0300, 13, {uo(0.25f), vo(0.75f)}},   // 0x0100 first
      {0x0600, 13, {uo(0.625f), vo(0.125f)}},  // 8 x 4
      {0x0200, 63, {uo(0.875f), vo(0.375f)}},  // row (63 >> 3) & 3 = 3
      {0x0400, 63, {uo(0.875f), vo(0.875f)}},  // 8 x 8
      {0x0800, 13, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u16(RECORD, c.flags);
    draw(eb::area_part_draw_uv_frames::address, c.counter);
    std::vector<u32> want = c.offsets;
    want.insert(want.end(), {DRAW_MARK | PART, 0x4A000000, 0x4B000000});
    EXPECT_EQ(words(), want);
  }
}

TEST_F(AreaPartDrawingTest, BobbingAndPulsing) {
  psp_store_u16(RECORD, 60);
  position(RECORD + 16, 10.0f, 20.0f, 30.0f);
  position(RECORD + 32, 1.0f, 2.0f, -4.0f);
  // The shift is the amplitude at +32 times sin(counter / period turn), added to the position at
  // +16. With period 60, counter 15 is a quarter turn (w = 1), and 75 is one whole period later,
  // so it gives the same place.
  const struct {
    u32 counter;
    f32 w;
  } cases[] = {{15, 1.0f}, {30, 0.0f}, {45, -1.0f}, {75, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    draw(eb::area_part_draw_bobbing::address, c.counter);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NEAR(loaded[0].col(3, 0), 10.0f + c.w, 1e-4f);
    EXPECT_NEAR(loaded[0].col(3, 1), 20.0f + 2.0f * c.w, 1e-4f);
    EXPECT_NEAR(loaded[0].col(3, 2), 30.0f - 4.0f * c.w, 5e-4f);  // the turn constant is short of 2 pi
    EXPECT_EQ(loaded[0].col(0, 0), 1.0f);
    EXPECT_EQ(words(), PLAIN);
  }
  // A period of 0 in the stage data does not stop the game: the part is still drawn.
  psp_store_u16(RECORD, 0);
  draw(eb::area_part_draw_bobbing::address, 15);
  EXPECT_EQ(words(), PLAIN);
  // Pulsing: base scale (1, 1, 1), amplitude (0.5, 0, 0), period 40 at counter 10.
  psp_store_u16(RECORD, 40);
  position(RECORD + 32, 1.0f, 1.0f, 1.0f);
  position(RECORD + 48, 0.5f, 0.0f, 0.0f);
  // 10 / 40 is a quarter turn, so the x scale is 1 + 0.5 x 1 = 1.5. Axes with amplitude 0 must
  // keep their base scale exactly, and the position is not moved.
  draw(eb::area_part_draw_pulsing::address, 10);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_NEAR(loaded[0].col(0, 0), 1.5f, 1e-4f);
  EXPECT_EQ(loaded[0].col(1, 1), 1.0f);
  EXPECT_EQ(loaded[0].col(2, 2), 1.0f);
  EXPECT_EQ(loaded[0].col(0, 1), 0.0f);
  EXPECT_EQ(loaded[0].col(3, 0), 10.0f);
  EXPECT_EQ(loaded[0].col(3, 2), 30.0f);
  EXPECT_EQ(words(), PLAIN);
}

TEST_F(AreaPartDrawingTest, SwayingRepeatsAndAlwaysYaws) {
  position(RECORD + 16, 1.0f, 2.0f, 3.0f);
  psp_store_float(RECORD + 4, 0.8f);
  psp_store_float(RECORD + 8, HALF_PI);
  psp_store_u16(RECORD, 1);
  // Returns a copy, because the next draw clears `loaded`. For the same reason the checks below
  // put the matrix back into `loaded` before calling expect_matrix, which reads the member.
  auto sway = [&](u32 phase, u32 counter) {
    psp_store_u16(RECORD + 2, phase);
    draw(eb::area_part_draw_swaying::address, counter);
    EXPECT_EQ(words(), PLAIN);
    return loaded.at(0);
  };
  for (u32 counter : {0u, 7u, 100u, 3000u}) {
    // The phase repeats after 4096: both records must give bit-identical matrices, at small and
    // large counters alike.
    const Matrix a = sway(0, counter), b = sway(4096, counter);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << counter << " " << i;
  }
  // Counter 16: t = 16, the 64-step sine at a quarter turn and k = trunc(16 x sin(64/65536 turn))
  // = 0: theta = 0.4 about X, then the yaw.
  const Matrix m = sway(0, 16);
  const f32 c = std::cos(0.4f), s = std::sin(0.4f);
  // Ry x Rx: columns (0, 0, -1), (s c... ) as products.
  const f32 block[3][3] = {{0, s, c}, {0, c, -s}, {-1, 0, 0}};
  loaded = {m};
  expect_matrix(block, 1.0f, 2.0f, 3.0f, 1e-5f);
  // Amplitude 0 or no axis flag: only the yaw.
  const f32 yaw[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
  psp_store_float(RECORD + 4, 0.0f);
  loaded = {sway(0, 16)};
  expect_matrix(yaw, 1.0f, 2.0f, 3.0f, 1e-6f);
  psp_store_float(RECORD + 4, 0.8f);
  psp_store_u16(RECORD, 8);
  loaded = {sway(0, 16)};
  expect_matrix(yaw, 1.0f, 2.0f, 3.0f, 1e-6f);
}

TEST_F(AreaPartDrawingTest, RevolvingRunsTheTextureWithTheTurn) {
  fake_fn(eb::floorf_vfpu::address, [this] { guest_regs.f[0] = std::floor(guest_regs.f[12]); });
  position(RECORD + 16, 1.0f, 2.0f, 3.0f);
  struct Case {
    u32 angle, period, counter;
    f32 u;
    bool v;
    f32 v_value;
  };
  // U is the fraction of 12 x angle / 65536, one texture cycle per 30 degrees: 2731 gives about
  // 0.5 and 16384 gives exactly 3, fraction 0. V scrolls by the counter, 6 mod 4 = 2 giving 0.5,
  // and a period of 0 leaves its word out. The U word is present even when it is 0.
  const Case cases[] = {
      {0, 0, 0, 0.0f, false, 0},
      {2731, 0, 0, 0.5f, false, 0},  // about 15 degrees
      {16384, 4, 6, 0.0f, true, 0.5f},  // 90 degrees: three whole cycles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    psp_store_u16(AREA + AREA_OBJECT_ANGLE, c.angle);
    psp_store_u16(RECORD, c.period);
    draw(eb::area_part_draw_revolving::address, c.counter);
    const std::vector<u32> got = words();
    ASSERT_EQ(got[0] >> 24, 0x4Au);
    EXPECT_NEAR(std::bit_cast<f32>(got[0] << 8), c.u, 2e-3f);
    u32 at = 1;
    if (c.v) { EXPECT_EQ(got[at++], vo(c.v_value)); }
    EXPECT_EQ(std::vector<u32>(got.begin() + at, got.end()),
              (std::vector<u32>{LOAD_MARK, DRAW_MARK | PART, 0x4A000000, 0x4B000000, LOAD_MARK | 1}));
    const f32 a = static_cast<f32>(c.angle) / 65536.0f * 6.2831855f;
    // The turn is about Y by the area object's angle, not by a record field, so texture and part
    // move from the same value.
    const f32 block[3][3] = {{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}};
    expect_matrix(block, 1.0f, 2.0f, 3.0f, 1e-5f);
  }
}

TEST_F(AreaPartDrawingTest, InstancesTestDepthAndPickDetail) {
  callee_arg_list tested;
  std::vector<u32> visible;
  fake_logged(eb::camera_sphere_depth_test::address, "", [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(guest_regs.f[12], 100.0f);
    // The instance number is recovered from the pointer, as positions are 16 bytes apart; this
    // lets `visible` give each instance its own answer. Instances beyond the list count as
    // visible.
    const u32 i = (reg(R_A1) - POSITIONS) / 16;
    reg(R_V0) = i < visible.size() ? visible[i] : 1;
  });
  tested.bind(call_log, eb::camera_sphere_depth_test::address, 1);
  fake_fn(eb::camera_get_position::address, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    position(reg(R_A1), 0.0f, 0.0f, 0.0f);
  });
  psp_store_u8(RECORD + 2, 7);  // far
  psp_store_u8(RECORD + 3, 9);  // near
  psp_store_float(RECORD + 4, 100.0f);
  psp_store_u32(RECORD + 8, POSITIONS);
  // Squared distances against 100^2 + 1500^2 = 2260000: exactly at it is near.
  position(POSITIONS + 0, 1500.0f, 100.0f, 0.0f);   // 2260000: near
  position(POSITIONS + 16, 1500.0f, 101.0f, 0.0f);  // further: far
  position(POSITIONS + 32, 5.0f, 5.0f, 5.0f);       // near, but hidden
  position(POSITIONS + 48, NAN, 0.0f, 0.0f);        // unordered: far
  // The count is at +0. The part numbers come from the record's +2 and +3 bytes, so the PART
  // argument does not show up in the draw marks.
  psp_store_u16(RECORD, 4);
  visible = {1, 1, 0, 1};
  draw(eb::area_part_draw_instances::address);
  // The hidden instance is tested too: four tests, but three loads and draws. The area's matrix is
  // given back once, after the last instance.
  EXPECT_EQ(tested.size(), 4u);
  EXPECT_EQ(words(), (std::vector<u32>{LOAD_MARK, DRAW_MARK | 9, LOAD_MARK, DRAW_MARK | 7, LOAD_MARK,
                                       DRAW_MARK | 7, LOAD_MARK | 1}));
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(loaded[1].col(3, 1), 101.0f);
  EXPECT_EQ(loaded[1].col(0, 0), 1.0f);
  EXPECT_EQ(loaded[1].col(3, 3), 1.0f);
  // A result other than 1 also hides; a count of 0 or below draws nothing but restores.
  visible = {2, 1, 0, 1};
  draw(eb::area_part_draw_instances::address);
  EXPECT_EQ(words(), (std::vector<u32>{LOAD_MARK, DRAW_MARK | 7, LOAD_MARK, DRAW_MARK | 7, LOAD_MARK | 1}));
  // 0xFFFF must be read as -1. Taken as unsigned it would run through 65535 positions, far past
  // the array.
  for (u32 count : {0u, 0xFFFFu}) {
    tested.clear();
    psp_store_u16(RECORD, count);
    draw(eb::area_part_draw_instances::address);
    EXPECT_TRUE(tested.empty());
    EXPECT_EQ(words(), (std::vector<u32>{LOAD_MARK | 1}));
  }
}

TEST_F(AreaPartDrawingTest, FlickerStateMachine) {
  u32 paused = 0;
  std::vector<u32> randoms;
  fake_fn(eb::save_flag_6af1a_test::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    reg(R_V0) = paused;
  });
  // Hands out the listed values in order, then 0. The call count is compared with the list's
  // length below, so a state that draws a random number too many or too few is caught.
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = randoms.empty() ? 0 : randoms.front();
    if (!randoms.empty()) randoms.erase(randoms.begin());
  });
  std::vector<std::string> model;
  // `args` is how many argument registers to record, in the order a0 to a3 and then t0, where the
  // fifth argument is passed.
  auto log = [&](const char* what, u32 args) {
    std::string l = what;
    for (int r : {R_A0, R_A1, R_A2, R_A3, R_T0}) {
      if (args-- == 0) break;
      l += " " + std::to_string(reg(r));
    }
    model.push_back(l);
  };
  fake_fn(eb::model_set_word4::address, [&] { log("blend", 3); });
  fake_fn(eb::model_part_color_set::address, [&] { log("colour", 5); });
  fake_fn(eb::model_part_color2_set::address, [&] { log("colour2", 5); });
  fake_fn(eb::model_part_alpha_set::address, [&] { log("alpha", 3); });
  struct Case {
    u32 low, high, mode, alpha, timer;
    std::vector<u32> rnd;
    u32 next_mode, next_alpha, next_timer;
  };
  // Mode 0 waits, mode 1 flickers, mode 2 fades back up by 4 a draw until 255, then waits 180 to
  // 359 draws; other modes change nothing. Just the low 16 bits of a random value count: 0x10077
  // becomes 119, 119 mod 60 + 30 = 89. The flicker alpha is low + random mod the distance between
  // low and high, which also holds when low is the larger. A timer of 0 steps to -1, stored as
  // 0xFFFF when mode 2 starts.
  const Case cases[] = {
      {10, 20, 0, 255, 5, {}, 0, 255, 4},
      {10, 20, 0, 255, 0, {0x10077}, 1, 255, 0x77 % 60 + 30},  // -1 then at once 30..89
      {100, 200, 1, 255, 3, {0x8123}, 1, (100 + 0x8123 % 100) & 0xFF, 2},
      {100, 200, 1, 255, 0, {7}, 2, 107, 0xFFFF},
      {200, 100, 1, 255, 3, {0xFFFF}, 1, (200 + 0xFFFF % 100) & 0xFF, 2},  // 200 + 35 = 235
      {200, 100, 1, 255, 3, {99}, 1, (200 + 99) & 0xFF, 2},  // 299 cut to 8 bits: 43
      {0, 0, 2, 248, 9, {}, 2, 252, 9},
      {0, 0, 2, 252, 9, {1000}, 0, 255, 1000 % 180 + 180},
      {0, 0, 2, 253, 9, {5}, 0, 255, 185},
      {0, 0, 5, 77, 9, {}, 5, 77, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.timer);
    psp_store_u8(RECORD + 0, c.low);
    psp_store_u8(RECORD + 1, c.high);
    psp_store_u8(RECORD + 2, c.mode);
    psp_store_u8(RECORD + 3, c.alpha);
    psp_store_u16(RECORD + 4, c.timer);
    randoms = c.rnd;
    // The call counter runs on over the cases, so the difference is compared.
    const u32 before = calls(eb::random16::address);
    model.clear();
    draw(eb::area_part_draw_flickering::address);
    EXPECT_EQ(calls(eb::random16::address) - before, c.rnd.size());
    EXPECT_EQ(psp_load_u8(RECORD + 2), c.next_mode);
    EXPECT_EQ(psp_load_u8(RECORD + 3), c.next_alpha);
    EXPECT_EQ(psp_load_u16(RECORD + 4), c.next_timer);
    const std::string part = " " + std::to_string(MODEL) + " " + std::to_string(PART & 0xFF);
    // The alpha set on the model is the one just computed, not the one the record held before the
    // draw. Blend and both colours are set anew each time.
    EXPECT_EQ(model, (std::vector<std::string>{"blend" + part + " 2", "colour" + part + " 255 255 255",
                                               "colour2" + part + " 255 255 255",
                                               "alpha" + part + " " + std::to_string(c.next_alpha)}));
    // No matrix is loaded here: the part is drawn with the current one, and its number is masked
    // to the low byte.
    EXPECT_EQ(words(), (std::vector<u32>{DRAW_MARK | (PART & 0xFF)}));
  }
  // Paused: the record keeps its state, the part is still drawn with its alpha.
  paused = 1;
  // Mode 1 with timer 0 would move to mode 2 on an unpaused draw, so an unchanged record shows
  // that the step was skipped.
  psp_store_u8(RECORD + 2, 1);
  psp_store_u8(RECORD + 3, 33);
  psp_store_u16(RECORD + 4, 0);
  draw(eb::area_part_draw_flickering::address);
  EXPECT_EQ(psp_load_u8(RECORD + 2), 1u);
  EXPECT_EQ(psp_load_u16(RECORD + 4), 0u);
  EXPECT_EQ(words(), (std::vector<u32>{DRAW_MARK | (PART & 0xFF)}));
}

}  // namespace

namespace {

// Rows 0..2 of the one loaded part matrix (row i at +16 i) and its translation row.
void expect_rows(const std::vector<Matrix>& loaded, const f32 rows[3][3], f32 x, f32 y, f32 z) {
  ASSERT_EQ(loaded.size(), 1u);
  const Matrix& m = loaded[0];
  for (u32 i = 0; i < 3; ++i) {
    // Rows here follow memory order, so they are the transpose of the blocks given to
    // expect_matrix: a turn about Z has its first row as (cos, sin, 0).
    for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(m.m[4 * i + j], rows[i][j], 2e-6f) << i << j;
    EXPECT_EQ(m.m[4 * i + 3], 0.0f);
  }
  EXPECT_EQ(m.m[12], x);
  EXPECT_EQ(m.m[13], y);
  EXPECT_EQ(m.m[14], z);
  EXPECT_EQ(m.m[15], 1.0f);
}

TEST_F(AreaPartDrawingTest, RotatingTurnsByThePartClock) {
  position(RECORD + 16, 4.0f, 5.0f, 6.0f);
  // Guards the width of the clock: read as 32 bits, 90 would become 0x7005A = 458842, which is 202
  // and not 90 modulo 360.
  psp_store_u16(AREA + AREA_OBJECT_FRAME_COUNTER + 2, 7);  // the halfword after the clock
  const std::vector<u32> masked = {LOAD_MARK, DRAW_MARK | (PART & 0xFF), LOAD_MARK | 1};
  struct Case {
    u32 flags, period, clock;
    f32 degrees;  // the expected angle
    u32 axis;     // 0 X, 1 Y, 2 Z, 3 none
  };
  // Angle = (clock mod period) x 360 / period: 405 mod 180 = 45 gives 90 degrees. The flag 8 cases
  // fit 15 degrees minus that angle: 15 - 300 = -285, the same as 75. The period is a full
  // unsigned word: cut to 16 bits, 0x10168 would be 360 and give 90 degrees, and 0x80000000 taken
  // as signed would turn the part the other way.
  const Case cases[] = {
      {4, 360, 90, 90.0f, 2},      {3, 360, 90, 90.0f, 0},     {2, 360, 90, 90.0f, 1},
      {6, 360, 45, 45.0f, 1},      {0, 360, 90, 0.0f, 3},      {0xFFF0, 360, 90, 0.0f, 3},
      {0xC, 360, 0, 15.0f, 2},     {0xC, 360, 300, 75.0f, 2},  {4, 1, 1234, 0.0f, 2},
      {1, 180, 405, 90.0f, 0},     {4, 0x10168, 90, 90.0f * 360.0f / 65896.0f, 2},
      {4, 0x80000000u, 0xFFFF, 65535.0f * 360.0f / 2147483648.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.period << " " << c.clock);
    psp_store_u16(RECORD, c.flags);
    psp_store_u32(RECORD + 4, c.period);
    draw(eb::area_part_draw_rotating::address, c.clock);
    const f32 t = static_cast<f32>(c.degrees * M_PI / 180.0), k = std::cos(t), s = std::sin(t);
    const f32 none[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const f32 x[3][3] = {{1, 0, 0}, {0, k, s}, {0, -s, k}};
    const f32 y[3][3] = {{k, 0, -s}, {0, 1, 0}, {s, 0, k}};
    const f32 z[3][3] = {{k, s, 0}, {-s, k, 0}, {0, 0, 1}};
    const f32 (*rows)[3] = c.axis == 0 ? x : c.axis == 1 ? y : c.axis == 2 ? z : none;
    expect_rows(loaded, rows, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(words(), masked);
  }
}

TEST_F(AreaPartDrawingTest, OffsetPlacesThePartUnturned) {
  // The offset is at the very start of this record, where the other placed parts keep flags or a
  // period. The clock of 90 passed below must have no effect on the matrix.
  position(RECORD, -1.5f, 2.0f, 300.0f);
  psp_store_u16(RECORD + 12, 0xFFFF);  // nothing past the offset is read
  draw(eb::area_part_draw_offset::address, 90);
  const f32 none[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  expect_rows(loaded, none, -1.5f, 2.0f, 300.0f);
  EXPECT_EQ(words(), (std::vector<u32>{LOAD_MARK, DRAW_MARK | (PART & 0xFF), LOAD_MARK | 1}));
}

}  // namespace
