// The class-0x12 flung pieces (variant 4): set-up, update, queueing and piece draw.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace mm = game::eboot::model_math;

// The tests run the guest routines for variant 4 against guest memory laid out by hand, with fakes
// standing in for the engine calls. Set-up gives each piece a slot and a velocity and runs the
// first update itself; later updates move the pieces until they land or the frame limit passes.
// One draw step queues the slots and another draws a single piece. Offsets are written as plain
// numbers, so a change of layout shows up as a failure. The constants here are arbitrary guest
// addresses that the checks recognise.
constexpr u32 COLLISION = 0x08D50000, RENDER = 0x08D90000, MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;

// Fixture with a two-piece object of variant 4 at (100, 200, 300, 400), launch speed 4 and a limit
// of 50 frames. Tests override single fields before calling run_with, which passes the object in
// a0.
class Class12FlingTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x09D1A060, COLLISION);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u8(OBJECT + 36, 4);
    // The per-variant tables hold halfwords, so variant 4 sits at byte offset 8, here and in
    // FRAME_LIMITS.
    psp_store_u16(CLASS12_ELEMENT_COUNTS + 8, 2);
    psp_store_u16(FRAME_LIMITS + 8, 50);
    psp_store_float(OBJECT + 60, 4.0f);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 100.0f * (k + 1));
    // Every record word gets its own value: the hundreds digit tells the record and the last digit
    // the word, so one load from the object shows which record was copied last.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(FLING_RUN + 4 * i, 0x6100 + i);
      psp_store_u32(FLING_HANDLER_A + 4 * i, 0x6200 + i);
      psp_store_u32(FLING_HANDLER_B + 4 * i, 0x6300 + i);
      psp_store_u32(FLING_EXPIRED + 4 * i, 0x6400 + i);
      psp_store_u32(FLING_LANDED + 4 * i, 0x6500 + i);
    }
    slot_result = SLOTS;
    slot_stride = 48;
    // The floor query receives the address of a position rather than coordinates. Logging that
    // address lets a test check which piece asked, and the height goes back in f0.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      floors_at.push_back(reg(R_A1));
      guest_regs.f[0] = floor;
    });
  }
  static u32 piece(u32 i) { return OBJECT + 208 + 64 * i; }
  static f32 f(u32 a) { return psp_load_float(a); }
  void run_with(u32 address, u32 a1 = 0) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    run(address);
  }
  // Far below the pieces, so nothing lands unless a test raises it.
  f32 floor = -1.0e6f;
  std::vector<u32> floors_at;
};

// Expected values include one update, because set-up ends by running it. That is why the counter
// reads 1 rather than 0, and why the positions have already moved.
TEST_F(Class12FlingTest, SetUpLaunchesEveryPieceAndTakesItsFirstStep) {
  psp_store_u16(OBJECT + 56, 0x1234);  // the spawn's angle: the counter starts over
  run_with(gs::class12_fling_setup::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  ASSERT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(slot_requests()[1].tag, 0x12u);
  EXPECT_EQ(slot_requests()[1].table, 0u);
  const f32 vx[] = {9.0f, -9.0f};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(piece(i) + 4), SLOTS + 48 * i);
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u8(piece(i)), 1u);
    // (±10, 3, 4) after the set-up, then one update: gravity, then drag.
    EXPECT_NEAR(f(piece(i) + 16), vx[i], 1e-4f);
    // The y speed is (3 - 2.5) * 0.9 = 0.45, while x and z just take the drag: 10 * 0.9 = 9 and 4
    // * 0.9 = 3.6.
    EXPECT_NEAR(f(piece(i) + 20), 0.45f, 1e-5f);
    EXPECT_NEAR(f(piece(i) + 24), 3.6f, 1e-4f);
    // The move uses the velocity from before gravity and drag: x goes from 100 to 110 or 90, and y
    // from 200 to 203. Dividing by 0.9 undoes the drag.
    EXPECT_NEAR(f(piece(i) + 32), 100.0f + vx[i] / 0.9f, 1e-3f);
    EXPECT_EQ(f(piece(i) + 36), 203.0f);
    EXPECT_NEAR(f(piece(i) + 40), 304.0f, 1e-3f);
    EXPECT_EQ(f(piece(i) + 44), 400.0f);
    // Angles are 16-bit and wrap: 0 - 384 gives 0xFE80. The two pieces turn in opposite directions
    // about y, and the second starts half a turn round in z.
    EXPECT_EQ(psp_load_u16(piece(i) + 48), 0xFE80u);
    EXPECT_EQ(psp_load_u16(piece(i) + 50), i == 0 ? 512u : 0xFE00u);
    EXPECT_EQ(psp_load_u16(piece(i) + 52), i == 0 ? 0u : 0x8000u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(f(SLOTS + 48 * i + 16 + 4 * k), f(piece(i) + 32 + 4 * k));
    EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 4) & 4, 0u);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6100u);
  EXPECT_EQ(psp_load_u32(OBJECT + 176), 0x6200u);
  EXPECT_EQ(psp_load_u32(OBJECT + 188), 0x6300u);
  EXPECT_EQ(floors_at, (std::vector<u32>{piece(0) + 32, piece(1) + 32}));
}

// The angle bytes are the high halves of 16-bit angles, so 0x40 becomes 0x4000, or 90 degrees. A
// single piece is enough to check the direction.
TEST_F(Class12FlingTest, LaunchAlongTheTwoAngles) {
  psp_store_u8(OBJECT + 41, 0x40);  // a quarter turn about x: straight down
  psp_store_u8(OBJECT + 42, 0x20);  // an eighth about y
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 8, 1);
  run_with(gs::class12_fling_setup::address);
  const auto rad = [](u32 a) {
    return ((static_cast<f32>(a) * 360.0f * (1.0f / 65536.0f)) / 360.0f) * std::bit_cast<f32>(0x40C90FDBu);
  };
  // The sideways push of 10 points a quarter turn past the y angle: 45 + 90 = 135 degrees.
  const f32 ax = rad(0x4000), ay = rad(0x2000), k = rad(0x2000 + 0x4000);
  const f32 s = 4.0f, cx = mm::cos(ax), sx = mm::sin(ax), cy = mm::cos(ay), sy = mm::sin(ay);
  const f32 d[3] = {s * cx * sy, -s * sx, s * cx * cy};
  // Traced through, the launch is about (0, -4, 0) and the push about (7.07, 3, -7.07). After
  // gravity and drag that leaves roughly (6.36, -3.15, -6.36).
  const f32 v[3] = {(d[0] + 10.0f * mm::sin(k)) * 0.9f, ((d[1] + 3.0f) - 2.5f) * 0.9f, (d[2] + 10.0f * mm::cos(k)) * 0.9f};
  for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(f(piece(0) + 16 + 4 * c), v[c], 1e-4f) << c;
  EXPECT_EQ(psp_load_u16(piece(0) + 48), (0x4000u - 384u));
  EXPECT_EQ(psp_load_u16(piece(0) + 50), 0x2000u + 512u);
}

// Landing takes two updates to show fully: the first stops the piece but still draws it, and the
// next hides its slot. The object likewise ends one update after its last piece lands.
TEST_F(Class12FlingTest, PiecesStopOnTheFloorAndTheObjectEnds) {
  run_with(gs::class12_fling_setup::address);
  // Piece 0 lands this frame (its y reaches the floor exactly); piece 1 flies on.
  const f32 y0 = (f(piece(0) + 36) + f(piece(0) + 20));
  floor = y0;
  // Lifted well above the floor so that the same height stops piece 0 alone.
  psp_store_float(piece(1) + 36, 1.0e6f);
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(psp_load_u8(piece(0)), 0u);
  EXPECT_EQ(psp_load_u8(piece(1)), 1u);
  EXPECT_EQ(psp_load_u32(SLOTS + 4) & 4, 0u);  // drawn on the frame it stops
  const f32 x0 = f(piece(0) + 32);
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(f(piece(0) + 32), x0);              // no longer moves
  EXPECT_NE(psp_load_u32(SLOTS + 4) & 4, 0u);   // nor shown
  EXPECT_NE(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  // A NaN floor never stops a piece.
  floor = std::numeric_limits<f32>::quiet_NaN();
  // Far below any ordinary floor, so only the failed comparison with NaN can keep the piece
  // moving.
  psp_store_float(piece(1) + 36, -1.0e6f);
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(psp_load_u8(piece(1)), 1u);
  // Once piece 1 lands too, the next update finds nothing moving.
  floor = 1.0e7f;
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(psp_load_u8(piece(1)), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6100u);
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6500u);
}

// The limit is inclusive: with 5, the object is still drawn on frame 5 and expires on frame 6.
// Counting starts at 2 because set-up has already used frame 1.
TEST_F(Class12FlingTest, FrameLimitAndNoPieces) {
  psp_store_u16(FRAME_LIMITS + 8, 5);
  run_with(gs::class12_fling_setup::address);
  for (u32 frame = 2; frame <= 6; ++frame) {
    run_with(gs::class12_fling_update::address);
    EXPECT_EQ((psp_load_u32(OBJECT + 72) & 0x10) != 0, frame <= 5) << frame;
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6400u);
  EXPECT_EQ(psp_load_u8(piece(0)), 1u);  // the pieces still fly
  // Both at once: the landed record comes last.
  psp_store_u8(piece(0), 0);
  psp_store_u8(piece(1), 0);
  run_with(gs::class12_fling_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6500u);
  // No pieces at all.
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 8, 0);
  // The limit is raised again so that the lack of pieces is the one reason left for the object to
  // be undrawn.
  psp_store_u16(FRAME_LIMITS + 8, 50);
  call_log.clear();
  run_with(gs::class12_fling_setup::address);
  EXPECT_TRUE(slot_requests().empty());
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x6100u);  // the set-up's record after the update's
}

// Unlike the variant 3 draw, which queues its slot even when hidden, this one skips slots with bit
// 4 set as well as pieces without a slot.
TEST_F(Class12FlingTest, DrawQueuesShownPiecesInLayer5) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  psp_store_u16(CLASS12_ELEMENT_COUNTS + 8, 3);
  psp_store_u32(piece(0) + 4, SLOTS);
  psp_store_u32(piece(1) + 4, SLOTS + 48);
  psp_store_u32(piece(2) + 4, 0);
  psp_store_u32(SLOTS + 48 + 4, 4);
  run_with(gs::class12_fling_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOTS}));
}

// The slot's index byte selects the piece whose angles are used, so the angles go into piece 1 and
// the slot is marked 1.
TEST_F(Class12FlingTest, PieceDrawTurnsByItsThreeAngles) {
  struct Case {
    u16 x, y, z;
  };
  // No turn, the half turn in z that the second piece starts with, and a mix of 22.5, 315 and 45
  // degrees that would expose a wrong multiplication order.
  const Case CASES[] = {{0, 0, 0}, {0, 0, 0x8000}, {0x1000, 0xE000, 0x2000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
    psp_store_u16(piece(1) + 48, c.x);
    psp_store_u16(piece(1) + 50, c.y);
    psp_store_u16(piece(1) + 52, c.z);
    psp_store_u8(SLOTS + 32, 1);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOTS + 16 + 4 * k, 7.0f + k);
    u32 draws = 0;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      const auto rad = [](u32 a) {
        return ((static_cast<f32>(a) * 360.0f * (1.0f / 65536.0f)) / 360.0f) * std::bit_cast<f32>(0x40C90FDBu);
      };
      // The comparison is exact, so the products must be formed in the same order as in the draw,
      // including the one with the identity: x, then y, with z multiplied in from the left.
      mm::mat4 m = mm::mul(mm::mul(mm::identity(), mm::rot_x(rad(c.x))), mm::rot_y(rad(c.y)));
      m = mm::mul(mm::rot_z(rad(c.z)), m);
      // The translation row takes x, y and z from the slot, but its last element must be 1 and not
      // the slot's fourth value, 10.
      const f32 t[4] = {7.0f, 8.0f, 9.0f, 1.0f};
      for (u32 k = 0; k < 4; ++k) m.at(3, k) = t[k];
      for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_float(reg(R_A0) + 4 * k), m.m[k]) << k;
      EXPECT_EQ(psp_load_float(reg(R_A0) + 12), 0.0f);
    });
    fake_fn(eb::model_draw::address, [&] {
      ++draws;
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 89u);
    });
    run_with(gs::class12_fling_slot_draw::address, SLOTS);
    EXPECT_EQ(draws, 1u);
  }
}

}  // namespace
