// The burst emitters' running states: which pieces each frame makes, with their spawner, ids,
// points, rotations, spins and data records, the counts, and the final records.
#include <gtest/gtest.h>

#include "game/game_task/task_core/effect_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;

using Quad = std::array<f32, 4>;

// Each spawner that the running states call is swapped for a recorder, so one run of a state
// leaves its calls in `pieces`, in call order, with register arguments, the quads they point at
// and the stack words. A later run starts that list afresh, which is why a frame that makes
// nothing shows up as an empty list.
class EffectBurstsTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    record_spawner(gs::managed_object_spawn_effect_a::address, "effect_a");
    record_spawner(gs::spawn_class21::address, "class21");
    record_spawner(gs::spawn_class21_b::address, "class21_b");
    record_spawner(gs::spawn_class21_at_point::address, "at_point");
    record_spawner(gs::spawn_class21_at_point_b::address, "at_point_b");
    // This spawner takes plain register values and one float in f12, with no point, rotation or
    // scale quads, so it goes to `trace` as text. std::to_string prints six decimals, so 6.0f
    // reads as 6.000000 in the expectation.
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      trace.push_back("class0d " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " +
                      std::to_string(guest_regs.f[12]));
    });
    // The words at +44 and +48 are what table_a() and table_b() read. Distinct values here show
    // that they reach the spawners as the second and third arguments, unswapped.
    psp_store_u32(OBJECT + 44, 0x4444);
    psp_store_u32(OBJECT + 48, 0x4848);
    store(OBJECT + 16, {10.0f, 20.0f, 30.0f, 1.0f});
  }
  static void store(u32 a, Quad q) {
    for (u32 i = 0; i < 4; ++i) psp_store_float(a + 4 * i, q[i]);
  }
  // Sets the counter that the states compare with their frame numbers and raise by one at the end
  // of a run, so a test can jump to any frame.
  void frame(u32 n) { psp_store_u16(OBJECT + 56, n); }
};

// The first run makes four pieces, the second none and the third two. The code for the third
// frame's pieces sits between that for the first frame's, so `pieces` follows source order among
// the blocks whose frame matches.
TEST_F(EffectBurstsTest, ClassThirtyThreeMakesSixPiecesOverThreeFrames) {
  psp_store_float(OBJECT + 100, 2.0f);
  // Variant 1 raises the y of the stacked copy of the point by 80, hence 20 + 80 = 100 in `p`. The
  // object's own position stays as it was, and the fourth piece starts from that.
  psp_store_u8(OBJECT + 36, 1);
  psp_store_u16(OBJECT + 96, 0x4000);  // angle A: a quarter turn
  psp_store_u16(OBJECT + 98, 0x8000);  // angle B: half a turn
  // This quad is added to the object's position in all four components, w included: 10 + 1, 20 +
  // 2, 30 + 3 and 1 + 4.
  store(0x09BB7A80, {1.0f, 2.0f, 3.0f, 4.0f});
  handler_record(0x09BB7B70, 0x33);
  const Quad p{10.0f, 100.0f, 30.0f, 1.0f}, s{2.0f, 2.0f, 2.0f, 0.0f};
  // The first piece draws nothing. The draws then go, in order, to the second piece's roll, the
  // third piece's roll and the third piece's spin, so an added or moved draw would shift every
  // later value.
  randoms = {0x100, 0x200, 0x300};
  run_object(gt::effect33_run::address);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].spawner, "effect_a");
  EXPECT_EQ((std::array<u32, 5>{pieces[0].args[0], pieces[0].args[1], pieces[0].args[2], pieces[0].args[3], pieces[0].args[4]}),
            (std::array<u32, 5>{0x110E, 0x4444, 0x4848, 0x4A, 12}));
  EXPECT_EQ(pieces[0].quads[0], p);
  EXPECT_EQ(pieces[0].quads[1], (Quad{0, 0, 0, 0}));
  EXPECT_EQ(pieces[0].quads[2], s);
  EXPECT_EQ((std::array<u32, 3>{pieces[0].stack[0], pieces[0].stack[1], pieces[0].stack[2]}),
            (std::array<u32, 3>{0x09BB7830, 0x09BB7878, 0x09BB78C0}));
  EXPECT_EQ(pieces[1].spawner, "effect_a");
  EXPECT_EQ(pieces[1].args[0], 0x210Du);
  EXPECT_EQ(pieces[1].args[3], 0x4Eu);
  EXPECT_EQ(pieces[1].args[4], 2u);
  EXPECT_EQ(pieces[1].quads[1], (Quad{0, 0, turns_to_radians(0x100), 0}));
  EXPECT_EQ(pieces[1].stack[0], 0x09BB7A18u);
  EXPECT_EQ(pieces[2].spawner, "class21");
  EXPECT_EQ(pieces[2].args[3], 0x55u);
  EXPECT_EQ(pieces[2].args[4], 8u);
  EXPECT_EQ(pieces[2].quads[1], (Quad{0, turns_to_radians(0x8000), turns_to_radians(0x200), 0}));
  // Stack word 1 is the address of the spin quad in the state's frame. It can still be read after
  // the run because nothing later in the first frame writes that slot.
  EXPECT_EQ(pieces[2].stack[0], 0x09BB7AE8u);
  EXPECT_EQ(pieces[2].stack[2], 0x09BB7B20u);
  EXPECT_EQ(pieces[2].stack[3], 0x09BB7B48u);
  // w = ((0x300 mod 50) x 0.1 + 5) / 360 x 2 pi x 0.125, 0x300 = 768 = 15 x 50 + 18.
  EXPECT_EQ(psp_load_float(pieces[2].stack[1] + 8), (18.0f * 0.1f + 5.0f) / 360.0f * 6.2831855f * 0.125f);
  EXPECT_EQ(pieces[3].spawner, "class21_b");
  EXPECT_EQ(pieces[3].args[0], 0x200Cu);
  EXPECT_EQ(pieces[3].args[3], 0x3Bu);
  EXPECT_EQ(pieces[3].args[4], 10u);
  EXPECT_EQ(pieces[3].quads[0], (Quad{11.0f, 22.0f, 33.0f, 5.0f}));  // the point without the lift
  EXPECT_EQ(pieces[3].quads[1], (Quad{1.5707964f, 0, 0, 0}));
  EXPECT_EQ(pieces[3].stack[0], 0x09BB7A90u);
  EXPECT_EQ(pieces[3].stack[1], 0x09BB7AC8u);
  EXPECT_EQ(s16_at(OBJECT + 58), 4u);
  EXPECT_EQ(s16_at(OBJECT + 56), 1u);
  // Four pieces are fewer than the six needed, so the final record has not been installed.
  EXPECT_EQ(handler(), 0u);
  run_object(gt::effect33_run::address);
  EXPECT_TRUE(pieces.empty());
  // Each of the two pieces takes a roll draw and then a spin draw, so 0x10 and 0x20 are the rolls
  // and both 777s go to the spins.
  randoms = {0x10, 777, 0x20, 777};
  run_object(gt::effect33_run::address);
  ASSERT_EQ(pieces.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(pieces[i].spawner, "class21");
    EXPECT_EQ(pieces[i].args[0], 0x110Du);
    EXPECT_EQ(pieces[i].args[4], 34u);
    EXPECT_EQ(pieces[i].quads[1][1], turns_to_radians(0x4000));
  }
  EXPECT_EQ(pieces[0].quads[1][2], turns_to_radians(0x10));
  EXPECT_EQ(pieces[1].quads[1][2], turns_to_radians(0x20));
  EXPECT_EQ(pieces[0].stack[0], 0x09BB78E8u);
  EXPECT_EQ(pieces[1].stack[0], 0x09BB7980u);
  EXPECT_EQ(pieces[1].stack[3], 0x09BB79F0u);
  // The count carries over from the first frame: 4 + 2 = 6 meets the limit, and the final record
  // goes in during this same run.
  EXPECT_EQ(s16_at(OBJECT + 58), 6u);
  EXPECT_EQ(s16_at(OBJECT + 56), 3u);
  EXPECT_EQ(handler(), 0x33u);
}

TEST_F(EffectBurstsTest, ClassThirtyThreeSpinsAndTheUnliftedVariant) {
  frame(2);
  randoms = {0, 777, 0, 777};
  psp_store_float(OBJECT + 100, 1.0f);
  std::vector<f32> spins;
  // Both pieces use the same stack slot for their spin, and the second overwrites the first. The
  // values must therefore be read while each call is running, not through the saved pointer
  // afterwards.
  fake_fn(gs::spawn_class21::address, [this, &spins] { spins.push_back(psp_load_float(psp_load_u32(reg(R_SP) + 4) + 8)); });
  run_object(gt::effect33_run::address);
  // 777 mod 50 is 27, so 2.7 degrees in radians. The two pieces get half of it with opposite
  // signs, and the expectation repeats the order of the float operations so that exact equality
  // holds.
  const f32 v = 27.0f * 0.1f / 360.0f * 6.2831855f;
  EXPECT_EQ(spins, (std::vector<f32>{v / 2.0f, v * -1.0f / 2.0f}));
  // Variant 0: no lift; a count past 6 installs the final record on any frame.
  frame(0);
  // Starting from 2, the four pieces of the first frame bring the count to 6, so the record is
  // installed on a frame other than the third.
  psp_store_u16(OBJECT + 58, 2);
  // Puts the recorder back over the fake above, so the first frame's class21 piece is recorded
  // again instead of being added to `spins`.
  record_spawner(gs::spawn_class21::address, "class21");
  handler_record(0x09BB7B70, 0x34);
  run_object(gt::effect33_run::address);
  EXPECT_EQ(pieces[0].quads[0], (Quad{10.0f, 20.0f, 30.0f, 1.0f}));
  EXPECT_EQ(s16_at(OBJECT + 58), 6u);
  EXPECT_EQ(handler(), 0x34u);
}

TEST_F(EffectBurstsTest, ClassThreeBFivePiecesThenTheOwnersObject) {
  // A height of 5 separates fixed heights from relative ones: the third and fourth pieces must sit
  // at exactly -30 and -50, where an offset from the point would give -25 and -45.
  store(OBJECT + 16, {10.0f, 5.0f, 30.0f, 1.0f});
  // The first draw is the second piece's yaw. The second only chooses between 17 and 18 by its low
  // bit: 0x11 is odd, so 18.
  randoms = {0x2000, 0x11};
  handler_record(0x09BB8698, 0x3B);
  run_object(gt::effect3b_run::address);
  ASSERT_EQ(pieces.size(), 5u);
  const char* spawners[] = {"class21_b", "at_point_b", "class21_b", "class21_b", "class21_b"};
  const u32 a3[] = {16, 18, 6, 2, 19}, t0[] = {8, 34, 6, 8, 15};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].spawner, spawners[i]);
    EXPECT_EQ(pieces[i].args[0], 0x200Cu);
    EXPECT_EQ(pieces[i].args[1], 0x4444u);
    EXPECT_EQ(pieces[i].args[2], 0x4848u);
    EXPECT_EQ(pieces[i].args[3], a3[i]);
    EXPECT_EQ(pieces[i].args[4], t0[i]);
    EXPECT_EQ(pieces[i].quads[2], (Quad{1.0f, 1.0f, 1.0f, 0.0f}));
  }
  // These three pieces get the address of the object's position itself, while the other two get a
  // point built on the stack with w set to 0.
  EXPECT_EQ(pieces[0].args[5], OBJECT + 16);
  EXPECT_EQ(pieces[1].args[5], OBJECT + 16);
  EXPECT_EQ(pieces[4].args[5], OBJECT + 16);
  EXPECT_EQ(pieces[1].quads[1], (Quad{0, turns_to_radians(0x2000), 0, 0}));
  EXPECT_EQ(pieces[2].quads[0], (Quad{10.0f, -30.0f, 30.0f, 0.0f}));
  EXPECT_EQ(pieces[3].quads[0], (Quad{10.0f, -50.0f, 30.0f, 0.0f}));
  EXPECT_EQ(pieces[3].quads[1], (Quad{-1.5707964f, 0, 0, 0}));
  // Rows with two records are padded with zeros, and the loop below stops at the first zero, so
  // unused stack words are not compared.
  const u32 stacks[5][4] = {{0x09BB82E0, 0x09BB8318}, {0x09BB8338, 0x09BB8400, 0x09BB84F8, 0x09BB8468},
                            {0x09BB8510, 0x09BB8568}, {0x09BB8588, 0x09BB85F0}, {0x09BB8610, 0x09BB8668}};
  for (u32 i = 0; i < 5; ++i)
    for (u32 k = 0; k < 4 && stacks[i][k] != 0; ++k) EXPECT_EQ(pieces[i].stack[k], stacks[i][k]) << i << " " << k;
  EXPECT_EQ(s16_at(OBJECT + 56), 1u);
  // Five idle runs take the counter from 1 to 6. The seventh run then makes the owner's object and
  // installs the final record, with no piece count involved.
  for (u32 f = 1; f < 6; ++f) {
    run_object(gt::effect3b_run::address);
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(trace.empty());
  }
  EXPECT_EQ(handler(), 0u);
  run_object(gt::effect3b_run::address);
  EXPECT_EQ(trace, Trace{"class0d " + n(OWNER) + " 3 7 6.000000"});
  EXPECT_EQ(handler(), 0x3Bu);
  EXPECT_EQ(s16_at(OBJECT + 56), 7u);
  randoms = {0, 0x10};  // an even draw picks 17
  frame(0);
  run_object(gt::effect3b_run::address);
  EXPECT_EQ(pieces[1].args[3], 17u);
}

TEST_F(EffectBurstsTest, ClassFortyFourCountsThreePieces) {
  handler_record(0x09BB87D0, 0x44);
  run_object(gt::effect44_run::address);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].spawner, "class21_b");
  EXPECT_EQ(pieces[0].args[3], 3u);
  EXPECT_EQ(pieces[0].args[4], 8u);
  // The offsets are relative here: 20 - 40 = -20, and 20 - 25 = -5 for the next piece. The whole
  // quad is copied first, so w stays 1.
  EXPECT_EQ(pieces[0].quads[0], (Quad{10.0f, -20.0f, 30.0f, 1.0f}));
  EXPECT_EQ(pieces[0].quads[1], (Quad{1.5707964f, 0, 0, 0}));
  EXPECT_EQ(pieces[0].stack[0], 0x09BB86A8u);
  EXPECT_EQ(pieces[0].stack[1], 0x09BB86E0u);
  EXPECT_EQ(pieces[1].args[3], 2u);
  EXPECT_EQ(pieces[1].args[4], 6u);
  EXPECT_EQ(pieces[1].quads[0], (Quad{10.0f, -5.0f, 30.0f, 1.0f}));
  EXPECT_EQ(pieces[1].quads[1], (Quad{-1.5707964f, -0.87266469f, 0, 0}));
  EXPECT_EQ(pieces[1].stack[0], 0x09BB8700u);
  EXPECT_EQ(s16_at(OBJECT + 58), 2u);
  for (u32 f = 1; f < 5; ++f) {
    run_object(gt::effect44_run::address);
    EXPECT_TRUE(pieces.empty());
  }
  EXPECT_EQ(handler(), 0u);
  // The yaw draw comes first; then 0x3 is odd and selects 17 + 1 = 18.
  randoms = {0xC000, 0x3};
  run_object(gt::effect44_run::address);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].spawner, "at_point");
  EXPECT_EQ(pieces[0].args[3], 18u);
  EXPECT_EQ(pieces[0].args[4], 6u);
  EXPECT_EQ(pieces[0].args[5], OBJECT + 16);
  EXPECT_EQ(pieces[0].quads[1], (Quad{0, turns_to_radians(0xC000), 0, 0}));
  EXPECT_EQ((std::array<u32, 3>{pieces[0].stack[0], pieces[0].stack[1], pieces[0].stack[2]}),
            (std::array<u32, 3>{0x09BB8780, 0x09BB87A8, 0x09BB8758}));
  EXPECT_EQ(s16_at(OBJECT + 58), 3u);
  EXPECT_EQ(handler(), 0x44u);
  // The zero record case: installed again every frame, with nothing changing.
  psp_store_u32(0x09BB87D0 + 8, 0);
  // +84 holds the word that handler() reads. The count is still 3, so the install runs again on
  // this frame, and the marker 0x55 must survive it.
  psp_store_u32(OBJECT + 84, 0x55);
  run_object(gt::effect44_run::address);
  EXPECT_EQ(handler(), 0x55u);
  EXPECT_EQ(s16_at(OBJECT + 56), 7u);
}

}  // namespace
