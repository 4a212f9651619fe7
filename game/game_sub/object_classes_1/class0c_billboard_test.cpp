// The billboard variant of class 0x0c: head, fade phases, near and far placement, queue and draw.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// The blocks are 64 KB apart or less, but the area id sits at GAME_STATE + 0x6AF0E = 0x08DAAF0E,
// beyond all the others. A new block must stay clear of that address too.
constexpr u32 GAME_STATE = 0x08D40000, POINT_TABLES = 0x08D50000, CAMERA = 0x08D60000, RENDER_SYSTEM = 0x08D70000,
              GE_LIST = 0x08D80000, MODEL = 0x08D90000, AUX = 0x08D91000;
constexpr u32 AREA = 0x0202;

// Sub-records are 64 bytes each from offset 96, so sub(1) is 0x08D000A0. The tests use the slot
// pointer at +32, alpha at +40, counter at +48, mode at +50 and roll at +54.
u32 sub(u32 i) { return 0x08D00000 + 96 + 64 * i; }  // EffectTest::OBJECT
// Within a slot the flags are at +4, the position at +16, the piece index at +32 and the owner at
// +36.
u32 slot(u32 i) { return 0x08D30000 + 48 * i; }  // EffectTest::SLOTS

// Builds the globals, camera and tables that the billboard code reads from guest memory, and
// records point registrations and queue insertions instead of running them. With the camera at z =
// -5000 and an object near the origin, a step takes the far branch unless a test moves one of
// them.
class BillboardTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C121B0, POINT_TABLES);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    // The object's area equals the game state's, because the draw returns at once when they
    // differ.
    psp_store_u16(OBJECT + 512, AREA);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    psp_store_u32(OBJECT + 72, 1);
    // The camera: identity rotation at (0, 0, -5000), near 10.
    psp_store_float(CAMERA, 10.0f);
    psp_store_float(CAMERA + 4, 9000.0f);
    psp_store_float(CAMERA + 8, 1.7f);
    // Rows are 16 bytes, so a stride of 20 walks the diagonal. The third row becomes (0, 0, 1),
    // which makes the piece offsets run along world z.
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
    psp_store_float(CAMERA + 3256, -5000.0f);
    // The GE words keep only the top 24 bits of each float. Here k stays below 0x100, so each of
    // the sixteen words is sent as 0x3F400001.
    for (u32 k = 0; k < 64; k += 4) psp_store_u32(CAMERA + 3072 + k, 0x40000100 + k);
    // Every handler record gets its own number, so a test can tell from the object's words which
    // record was installed.
    put_handler(CLASS0C_BILLBOARD_STEP, 0x100);
    put_handler(CLASS0C_BILLBOARD_SLOT_DRAW, 0x200);
    put_handler(CLASS0C_BILLBOARD_QUEUE, 0x300);
    put_handler(STEP_END_REQUESTED, 0x400);
    put_handler(STEP_FADED, 0x500);
    // Roll speeds of the two far pieces: +0x100 and 0xFF00, which is -0x100 in wrapping 16-bit
    // arithmetic.
    psp_store_u16(0x09CE9D38, 0x100);
    psp_store_u16(0x09CE9D38 + 2, 0xFF00);
    fake_fn(gt::task_set2_add::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT_TABLES);
      registered.push_back(reg(R_A1));
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 7u);
      // The insertion takes the slot's position, 16 bytes into the slot, as its fourth argument.
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      queued.push_back(reg(R_A2));
    });
  }
  // Flags of 3 leave the hidden bit (4) clear, so the pieces start out shown and a test can see
  // the step hide them.
  void give_slots() {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(sub(i) + 32, slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
  }
  void step() {
    reg(R_A0) = OBJECT;
    run(gs::class0c_billboard_step::address);
  }
  void place_camera(f32 z) { psp_store_float(CAMERA + 3256, z); }
  bool hidden(u32 i) const { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  std::vector<u32> registered, queued;
};

TEST_F(BillboardTest, HeadPublishesThePointAndTakesThreeSlots) {
  struct Case {
    u32 type;
    f32 range;
    u32 size;
  };
  // Type 2 matches neither branch of the head, so the range and size seeded below, -7 and 9, must
  // survive.
  const Case cases[] = {{0, 1500.0f, 1}, {1, 3000.0f, 2}, {2, -7.0f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    registered.clear();
    call_log.clear();
    psp_store_float(OBJECT + 496, -7.0f);
    psp_store_u8(OBJECT + 502, 9);
    psp_store_u8(OBJECT + 42, c.type);
    // The head clears this counter and its own step adds one, so 33 must end as 1.
    psp_store_u16(OBJECT + 58, 33);
    psp_store_u8(OBJECT + 41, 0);
    psp_store_u16(OBJECT + 56, 0);
    psp_store_float(OBJECT + 16, 1.1f);  // values whose every byte counts
    psp_store_float(OBJECT + 20, 2.2f);
    psp_store_float(OBJECT + 24, 3.3f);
    psp_store_float(OBJECT + 28, 4.0f);
    psp_store_float(OBJECT + 492, 9.0f);  // the point's fourth word from before
    for (u32 i = 0; i < 3; ++i) psp_store_u16(sub(i) + 52, 0x5555);
    slot_result = SLOTS;
    slot_stride = 48;
    randoms = {0x1111, 0x2222, 0x3333};
    reg(R_A0) = OBJECT;
    run(gs::class0c_billboard_start::address);
    EXPECT_EQ(psp_load_float(OBJECT + 496), c.range);
    EXPECT_EQ(psp_load_u8(OBJECT + 502), c.size);
    EXPECT_EQ(psp_load_u16(OBJECT + 506), 690u);
    EXPECT_EQ(psp_load_u16(OBJECT + 504), AREA);
    EXPECT_EQ(psp_load_float(OBJECT + 480), 1.1f);
    EXPECT_EQ(psp_load_float(OBJECT + 484), 2.2f);
    EXPECT_EQ(psp_load_float(OBJECT + 488), 3.3f);
    EXPECT_EQ(psp_load_float(OBJECT + 492), 0.0f);
    EXPECT_EQ(registered, std::vector<u32>{OBJECT + 480});
    ASSERT_EQ(slot_requests().size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(slot_requests()[i].tag, 12u);
      EXPECT_EQ(psp_load_u32(sub(i) + 32), slot(i));
      EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
      EXPECT_EQ(psp_load_u32(slot(i) + 36), OBJECT);
      EXPECT_EQ(psp_load_u8(sub(i) + 48), 1u);  // counted once by the head's step
      EXPECT_EQ(psp_load_u16(sub(i) + 52), 0u);
    }
    EXPECT_EQ(psp_load_u16(sub(0) + 54), 0x1111u + 0x100u);  // rolled once as a far piece
    EXPECT_EQ(psp_load_u16(sub(2) + 54), 0x3333u);
    // The far branch rewrites the modes of pieces 0 and 1 only, so the 3 here is the index plus
    // one that the head stored.
    EXPECT_EQ(psp_load_u16(sub(2) + 50), 3u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 1u);
    EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
    EXPECT_EQ(psp_load_u32(OBJECT + 516), 0x200u);
    EXPECT_EQ(psp_load_u32(OBJECT + 528), 0x300u);
  }
  // Without slots the words stay 0 and the modes unset; the rolls are still drawn.
  slot_result = 0;
  // The head writes a mode only for a piece that got a slot, and the step does the same, so this
  // marker stays. The random draw is outside that condition and happens for all three pieces.
  for (u32 i = 0; i < 3; ++i) psp_store_u16(sub(i) + 50, 0x77);
  randoms = {0x4444, 0x5555, 0x6666};
  reg(R_A0) = OBJECT;
  run(gs::class0c_billboard_start::address);
  EXPECT_EQ(psp_load_u32(sub(1) + 32), 0u);
  EXPECT_EQ(psp_load_u16(sub(1) + 50), 0x77u);
  EXPECT_EQ(psp_load_u16(sub(2) + 54), 0x6666u);
}

TEST_F(BillboardTest, FadesInHoldsAndFadesOut) {
  give_slots();
  struct Case {
    u32 phase, timer;
    u32 phase_after, timer_after;
    f32 alpha;
    bool ended;
  };
  // The timer moves before it is compared: 119 becomes 120, which starts the hold at 0, and 449
  // becomes 450, which starts the fade-out at 120 with alpha 120/120 = 1. In the last row 1 drops
  // to 0 and the effect ends.
  const Case cases[] = {
      {0, 0, 0, 1, 1.0f / 120.0f, false},  {0, 119, 1, 0, 1.0f, false},  {1, 10, 1, 11, 1.0f, false},
      {1, 449, 2, 120, 1.0f, false},       {2, 60, 2, 59, 59.0f / 120.0f, false},
      {2, 1, 2, 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase * 1000 + c.timer);
    put_handler(OBJECT + 76, 0x999);
    psp_store_u8(OBJECT + 41, c.phase);
    psp_store_u16(OBJECT + 56, c.timer);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_float(sub(0) + 40, -1.0f);
    step();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), c.phase_after);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.timer_after);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.ended ? 0x01u : 0x11u);
    EXPECT_EQ(state_word(OBJECT, 0), c.ended ? 0x500u : 0x999u);
    // An ending step returns before the placement, so the seeded -1 stays in the alpha.
    EXPECT_EQ(psp_load_float(sub(0) + 40), c.ended ? -1.0f : c.alpha);
    // Each step hides all pieces first and the placement shows its own again, so an effect that
    // ends leaves them hidden.
    EXPECT_EQ(hidden(0), c.ended);
  }
}

TEST_F(BillboardTest, EndRequestStopsTheStep) {
  give_slots();
  // 0x19 is the end request (8), the drawn bit (0x10) and bit 0. The step clears only the drawn
  // bit, leaving 0x09.
  psp_store_u32(OBJECT + 72, 0x19);
  psp_store_u16(OBJECT + 58, 5);
  step();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x09u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x400u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 6u);
  // The return comes after the object's counter but before the piece loop, so no piece is counted
  // or hidden.
  EXPECT_EQ(psp_load_u8(sub(0) + 48), 0u);
  EXPECT_FALSE(hidden(0));
}

TEST_F(BillboardTest, FarPiecesStandAlongTheViewAxis) {
  give_slots();
  // Rotation rows: the third is (0, 0.6, 0.8).
  psp_store_float(CAMERA + 3240, 0.0f);
  psp_store_float(CAMERA + 3236, 0.6f);
  psp_store_float(CAMERA + 3240, 0.8f);
  psp_store_float(OBJECT + 16, 10.0f);
  psp_store_float(OBJECT + 20, 20.0f);
  psp_store_float(OBJECT + 24, 30.0f);
  psp_store_float(slot(1) + 28, 7.0f);
  psp_store_u16(sub(1) + 54, 0x0080);
  // The z difference alone is 1,900.5, whose square, 3,611,900.25, is over the 3,610,000 limit.
  place_camera(-1900.0f + 30.0f - 0.5f);  // just beyond 1,900
  psp_store_u8(OBJECT + 41, 1);
  step();
  EXPECT_FALSE(hidden(0));
  EXPECT_FALSE(hidden(1));
  EXPECT_TRUE(hidden(2));
  EXPECT_EQ(psp_load_float(slot(0) + 16), 10.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 20), 20.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 24), 30.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 16), 10.0f);
  // Piece 1 stands 400 units along the camera's third row, (0, 240, 320) from the object, which
  // puts it at (10, 260, 350).
  EXPECT_EQ(psp_load_float(slot(1) + 20), 20.0f + 400.0f * 0.6f);
  EXPECT_EQ(psp_load_float(slot(1) + 24), 30.0f + 400.0f * 0.8f);
  // Only three floats of the position are written; the fourth word keeps its seed.
  EXPECT_EQ(psp_load_float(slot(1) + 28), 7.0f);
  EXPECT_EQ(psp_load_u16(sub(0) + 50), 1u);
  EXPECT_EQ(psp_load_u16(sub(1) + 50), 2u);
  EXPECT_EQ(psp_load_u16(sub(1) + 54), 0x0080u + 0xFF00u);
  EXPECT_EQ(psp_load_float(sub(1) + 40), 1.0f);
}

TEST_F(BillboardTest, NearEffectsShareTheOverlay) {
  give_slots();
  psp_store_float(OBJECT + 24, -3100.0f);
  place_camera(-5000.0f);  // exactly 1,900 away: near
  psp_store_u8(OBJECT + 41, 0);
  psp_store_u16(OBJECT + 56, 46);  // timer 47: 47 x 2.125 = 99.875 -> 99
  psp_store_u16(sub(0) + 50, 2);   // a mode from before
  step();
  EXPECT_EQ(psp_load_u8(MANAGER + 1), 99u);
  EXPECT_EQ(psp_load_u8(MANAGER + 0), 1u);
  EXPECT_FALSE(hidden(0));
  EXPECT_TRUE(hidden(1));
  EXPECT_EQ(psp_load_u16(sub(0) + 50), 0u);
  EXPECT_EQ(psp_load_float(slot(0) + 24), -5000.0f + -1.1f * 10.0f);
  // A second near effect in the same frame only raises the alpha.
  psp_store_u8(OBJECT + 41, 1);
  psp_store_u16(sub(0) + 50, 1);
  psp_store_float(slot(0) + 24, 0.0f);
  // The same object plays the second effect. The manager's first byte is still 1 because no draw
  // has cleared it, so this step raises 99 to 255 and leaves its mode and position alone, with the
  // piece hidden by the opening loop.
  step();
  EXPECT_EQ(psp_load_u8(MANAGER + 1), 255u);
  EXPECT_EQ(psp_load_u16(sub(0) + 50), 1u);
  EXPECT_EQ(psp_load_float(slot(0) + 24), 0.0f);
  EXPECT_TRUE(hidden(0));
  psp_store_u8(OBJECT + 41, 0);
  psp_store_u16(OBJECT + 56, 0);
  step();
  EXPECT_EQ(psp_load_u8(MANAGER + 1), 255u);  // a weaker one does not lower it
}

TEST_F(BillboardTest, QueueTakesTheShownPieces) {
  give_slots();
  // Flags of 7 include the hidden bit, and piece 2 loses its slot below, so piece 0 alone is
  // queued.
  psp_store_u32(slot(1) + 4, 7);
  psp_store_u32(sub(2) + 32, 0);
  reg(R_A0) = OBJECT;
  run(gs::class0c_billboard_queue::address);
  EXPECT_EQ(queued, std::vector<u32>{slot(0)});
  // Every piece shown: all three, in piece order.
  queued.clear();
  give_slots();
  reg(R_A0) = OBJECT;
  run(gs::class0c_billboard_queue::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(1), slot(2)}));
}

class BillboardDrawTest : public BillboardTest {
 protected:
  // All draws use slot(1) with index 1, which selects sub(1) and the scale 2.0. The colour word's
  // bytes 0x10, 0x20, 0x30 keep their order in the tint, and the alpha goes on top.
  void SetUp() override {
    BillboardTest::SetUp();
    psp_store_u32(0x09CE9E48 + 4 * 2, 0x00302010);
    psp_store_u8(OBJECT + 42, 2);
    psp_store_float(0x09CE9D20 + 4, 2.0f);
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), AUX);
      EXPECT_EQ(reg(R_T0), 1u);
      mesh = reg(R_A3);
      colour = reg(R_T1);
      matrix.clear();
      // The matrix lies in the draw's stack frame, so it has to be copied while the call is
      // running.
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A2) + k));
      ge_at_draw = psp_load_u32(0x089CC000);
    });
    fake_fn(eb::matrix_perspective::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 0.872665f);
      EXPECT_EQ(guest_regs.f[13], 1.7f);
      EXPECT_EQ(guest_regs.f[14], 10.0f);
      EXPECT_EQ(guest_regs.f[15], 9000.0f);
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(reg(R_A1) + k, 0x41000000 + k * 0x100);
    });
    psp_store_u8(slot(1) + 32, 1);
    psp_store_float(slot(1) + 16, 5.0f);
    psp_store_float(slot(1) + 20, 6.0f);
    psp_store_float(slot(1) + 24, 7.0f);
  }
  void draw() {
    // Rewinds the list, so that ge() returns the words of this draw alone.
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(1);
    run(gs::class0c_billboard_draw::address);
  }
  std::vector<u32> ge() const {
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    return words;
  }
  u32 mesh = 0, colour = 0, ge_at_draw = 0;
  std::vector<f32> matrix;
};

TEST_F(BillboardDrawTest, FarPieceKeepsItsAlphaAndRoll) {
  struct Case {
    f32 alpha;
    u32 byte;
  };
  // Alpha converts by truncation: 0.5 x 255 = 127.5 gives 127.
  const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    psp_store_u16(sub(1) + 50, 2);
    psp_store_float(sub(1) + 40, c.alpha);
    // Set beforehand to show that a far piece's draw also releases the overlay claim.
    psp_store_u8(MANAGER, 1);
    draw();
    EXPECT_EQ(mesh, 77u);
    EXPECT_EQ(colour, 0x00302010u | c.byte << 24);
    EXPECT_EQ(ge(), std::vector<u32>{0x4A000000});
    EXPECT_EQ(psp_load_u8(MANAGER), 0u);
  }
  // Roll 0 and scale 2 under the identity camera: diag(2); row 3 the slot's position.
  ASSERT_EQ(matrix.size(), 16u);
  EXPECT_EQ(matrix[0], 2.0f);
  EXPECT_EQ(matrix[1], 0.0f);
  EXPECT_EQ(matrix[5], 2.0f);
  EXPECT_EQ(matrix[10], 2.0f);
  EXPECT_EQ(matrix[12], 5.0f);
  EXPECT_EQ(matrix[14], 7.0f);
  EXPECT_EQ(matrix[15], 1.0f);
  // A quarter roll.
  psp_store_u16(sub(1) + 54, 0x4000);
  draw();
  EXPECT_NEAR(matrix[0], 0.0f, 1e-5f);
  EXPECT_NEAR(matrix[1], 2.0f, 1e-5f);
  EXPECT_NEAR(matrix[4], -2.0f, 1e-5f);
}

TEST_F(BillboardDrawTest, OverlayDrawsWithItsOwnProjection) {
  psp_store_u16(sub(1) + 50, 0);
  psp_store_u8(sub(1) + 48, 16);
  psp_store_u8(MANAGER + 1, 0x80);
  psp_store_u8(MANAGER, 1);
  draw();
  EXPECT_EQ(mesh, 67u);
  EXPECT_EQ(colour, 0x80302010u);
  EXPECT_EQ(matrix[0], 12.0f);  // 1.2 x the near distance
  EXPECT_EQ(matrix[13], 6.0f);
  const std::vector<u32> words = ge();
  // One texture word, 17 for the overlay's projection, 17 to put the camera's back and one texture
  // reset make 36. The mesh is drawn after the first 18.
  ASSERT_EQ(words.size(), 36u);
  // Counter 16 gives 16/2048 = 2^-7, whose bits are 0x3C000000, so the word is 0x4A3C0000.
  EXPECT_EQ(words[0], 0x4A000000u | (std::bit_cast<u32>(16.0f / 2048.0f) >> 8));
  EXPECT_EQ(words[1], 0x3E000000u);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(words[2 + k], 0x3F000000u | ((0x41000000u + k * 0x400) >> 8));
  EXPECT_EQ(ge_at_draw, GE_LIST + 4 * 18);
  EXPECT_EQ(words[18], 0x3E000000u);
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(words[19 + k], 0x3F000000u | ((0x40000100u + 4 * k) >> 8));
  EXPECT_EQ(words[35], 0x4A000000u);
  EXPECT_EQ(psp_load_u8(MANAGER), 0u);
}

TEST_F(BillboardDrawTest, OtherAreaWritesNothing) {
  psp_store_u16(OBJECT + 512, AREA + 1);
  psp_store_u8(MANAGER, 1);
  draw();
  EXPECT_TRUE(ge().empty());
  EXPECT_EQ(calls(eb::model_part_draw_tinted::address), 0u);
  // The area check returns before the claim is cleared, so the byte stays 1.
  EXPECT_EQ(psp_load_u8(MANAGER), 1u);
}

}  // namespace
