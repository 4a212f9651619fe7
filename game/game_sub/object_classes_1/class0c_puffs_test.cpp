// The puff variants of class 0x0c: sounds, head, the piece life cycle, slot draw and queue.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Arbitrary, non-overlapping guest addresses. SetUp stores them in the globals, and the fakes
// compare the pointers they receive against them.
constexpr u32 GAME_STATE = 0x08D40000, SOUND_MANAGER = 0x08D50000, CAMERA = 0x08D60000, GE_LIST = 0x08D70000,
              MODEL = 0x08D80000, AUX = 0x08D81000, RENDER_SYSTEM = 0x08D90000;
// Four curves sit 0x100 bytes apart from here, so a fake can turn a curve pointer back into its
// index.
constexpr u32 CURVE_BASE = 0x08DA0000;

// A piece's record is 64 bytes and the first starts 96 bytes into the object, so sub(1) is
// 0x08D000A0. Five records end at +416, clear of the slot-draw record at +516.
u32 sub(u32 i) { return 0x08D00000 + 96 + 64 * i; }  // EffectTest::OBJECT
u32 slot(u32 i) { return 0x08D30000 + 48 * i; }      // EffectTest::SLOTS
// The high word must be widened before the shift, because shifting a 32-bit value by 32 is
// undefined.
u64 double_bits(u32 low, u32 high) { return static_cast<u64>(high) << 32 | low; }

// Runs the puff functions against guest memory with their callees replaced by fakes. The sound and
// curve fakes log what was requested, while the double helpers do real arithmetic so that results
// can be compared bit for bit. A test either runs a head, which fills the pieces itself, or calls
// give_slots and pokes ages before step.
class PuffTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(OBJECT + 32, 0x0C000009);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    psp_store_u32(OBJECT + 72, 1);
    // The position becomes 10, 20, 30, 40. The y of 20 is the base of the expected rises, and the
    // fourth value, 40, is expected again at +28 of each cloud piece.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // The four curve pointers end at 0x09CE9E48, exactly where the colour table used by the draw
    // tests begins.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(0x09CE9E38 + 4 * k, CURVE_BASE + 0x100 * k);
    // Each record gets its own tag, so reading a tag back from the object shows which record was
    // installed there.
    put_handler(CLASS0C_PUFFS_STEP, 0x100);
    put_handler(CLASS0C_PUFFS_SLOT_DRAW, 0x200);
    put_handler(CLASS0C_PUFFS_QUEUE, 0x300);
    put_handler(CLASS0C_PUFFS_STEP_ENDED, 0x400);
    // Only the sound id in A2 varies between requests. The other arguments are checked here once
    // for all tests, including the three stack words, which must be zero.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 12u);
      EXPECT_EQ(reg(R_T2), OBJECT + 16);
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      sounds.push_back(reg(R_A2));
    });
    // The curves: scale (t, 2t, 3t) and alpha 0.5, each noting the curve it was asked.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // A pointer of CURVE_BASE + 0x200 logs as 2, so the log gives both the curves used and their
      // order.
      curves.push_back((reg(R_A1) - CURVE_BASE) / 0x100);
      const f32 t = guest_regs.f[12];
      psp_store_float(reg(R_A2), t);
      psp_store_float(reg(R_A2) + 4, 2 * t);
      psp_store_float(reg(R_A2) + 8, 3 * t);
    });
    // A constant 0.5 makes a piece's expected alpha at +40 simply half its fade at +44.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      curves.push_back((reg(R_A1) - CURVE_BASE) / 0x100);
      psp_store_float(reg(R_A2), 0.5f);
    });
    // A double does not fit one 32-bit register, so its low word goes back in V0 and its high word
    // in V1. The other double helpers use the same order.
    fake_fn(eb::__extendsfdf2::address, [] {
      const double d = guest_regs.f[12];
      u64 b;
      std::memcpy(&b, &d, 8);
      guest_regs.r[R_V0] = static_cast<u32>(b);
      guest_regs.r[R_V1] = static_cast<u32>(b >> 32);
    }, {regs(R_V0, R_V1)});
    // The first operand comes in A0/A1 and the second in A2/A3. Adding in real double precision
    // matters, since the head's size is compared by its exact bits.
    fake_fn(eb::__adddf3::address, [] {
      const double a = std::bit_cast<double>(double_bits(guest_regs.r[R_A0], guest_regs.r[R_A1]));
      const double b = std::bit_cast<double>(double_bits(guest_regs.r[R_A2], guest_regs.r[R_A3]));
      const u64 s = std::bit_cast<u64>(a + b);
      guest_regs.r[R_V0] = static_cast<u32>(s);
      guest_regs.r[R_V1] = static_cast<u32>(s >> 32);
    }, {regs(R_V0, R_V1)});
    fake_fn(eb::__truncdfsf2::address, [] {
      guest_regs.f[0] = static_cast<f32>(std::bit_cast<double>(double_bits(guest_regs.r[R_A0], guest_regs.r[R_A1])));
    });
  }
  // Stands in for the head's slot allocation when a test starts directly at the step or queue.
  // Flags of 3 leave the hidden bit, 4, clear.
  void give_slots(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      psp_store_u32(sub(i) + 32, slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
  }
  void step() {
    reg(R_A0) = OBJECT;
    run(gs::class0c_puff_step::address);
  }
  bool hidden(u32 i) const { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  // Both logs grow across runs, so a test that loops over cases must clear the ones it compares.
  std::vector<u32> sounds, curves;
};

TEST_F(PuffTest, SoundsOnlyForVariantFive) {
  struct Case {
    u32 variant, which;
    std::vector<u32> sounds;
  };
  // The case 0x100 expects the same sound as 0, so only the low byte of the argument counts. Sound
  // ids above 1, and variants other than 5, give silence.
  const Case cases[] = {{5, 0, {38}}, {5, 1, {39}}, {5, 2, {}}, {5, 0x100, {38}}, {6, 0, {}}, {1, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 100 + c.which);
    sounds.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.which;
    run(gs::class0c_puff_sound::address);
    EXPECT_EQ(sounds, c.sounds);
  }
}

TEST_F(PuffTest, SinglePieceHead) {
  struct Case {
    // The spin is the low nine bits less 256: 0 gives -256 (0xFF00) and 0x1FF gives 255. The third
    // case sets only bits above the masks, 0xFE00 and 0xFC00, and must match the first.
    u32 spin_random, size_random;
    u32 spin, size_bits;
  };
  // 1.6 + r x 0.001 x 0.6 through doubles: r = 0 gives 1.6, 1023 about 2.2138.
  const Case cases[] = {{0, 0, 0xFF00, 0x3FCCCCCD}, {0x1FF, 0x3FF, 0x00FF, 0x400DAEE6}, {0xFE00, 0xFC00, 0xFF00, 0x3FCCCCCD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spin_random);
    sounds.clear();
    curves.clear();
    // One slot request is expected per pass, so calls from the previous case must not be counted.
    call_log.clear();
    slot_result = SLOTS;
    psp_store_u8(OBJECT + 36, 6);
    // Nonzero leftovers prove that the head resets both counters. Without them, a missing reset
    // could go unnoticed.
    psp_store_u16(OBJECT + 56, 9);
    psp_store_u16(OBJECT + 58, 9);
    // The values are consumed in this order, so adding or moving a random draw in the head shifts
    // every later result.
    randoms = {0x1234, c.spin_random, c.size_random, 0x0100};  // angle, spin, size; the rise
    reg(R_A0) = OBJECT;
    run(gs::class0c_puff_head::address);
    EXPECT_TRUE(sounds.empty());
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(psp_load_u32(sub(0) + 32), SLOTS);
    EXPECT_EQ(psp_load_u32(SLOTS + 36), OBJECT);
    EXPECT_EQ(psp_load_u8(SLOTS + 32), 0u);
    EXPECT_EQ(psp_load_u32(sub(0) + 36), c.size_bits);
    EXPECT_EQ(psp_load_float(sub(0) + 44), std::bit_cast<f32>(0x3E99999Au));
    EXPECT_EQ(psp_load_u16(sub(0) + 56), c.spin);
    // The head's own step: object age 1, piece age 1, shown, curves 2 and 3.
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
    EXPECT_EQ(psp_load_u16(sub(0) + 52), 1u);
    EXPECT_EQ(curves, (std::vector<u32>{2, 3}));
    // The first step already adds the spin, and the sum wraps at 16 bits: 0x1234 + 0xFF00 gives
    // 0x1134.
    EXPECT_EQ(psp_load_u16(sub(0) + 54), (0x1234 + c.spin) & 0xFFFF);
    EXPECT_FALSE(hidden(0));
    // The rise: (r x 0.00025 + 0.5) x size, r = 0x100 the fourth random.
    EXPECT_TRUE(randoms.empty());
    // For the 1.6 size this is 20 + (0.064 + 0.5) x 1.6, about 20.9024. The comparison allows a
    // few units of rounding.
    EXPECT_FLOAT_EQ(psp_load_float(SLOTS + 20),
                    20.0f + (std::bit_cast<f32>(0x3983126Fu) * 256.0f + 0.5f) * std::bit_cast<f32>(c.size_bits));
    // The scale curve at piece age 1 lands in the piece's own key scale.
    EXPECT_EQ(psp_load_float(sub(0)), 1.0f);
    EXPECT_EQ(psp_load_float(sub(0) + 4), 2.0f);
    EXPECT_EQ(psp_load_float(sub(0) + 8), 3.0f);
    EXPECT_EQ(psp_load_float(sub(0) + 40), std::bit_cast<f32>(0x3E99999Au) * 0.5f);
    // The tags show that the step, slot-draw and queue records all reached their places in the
    // object.
    EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
    EXPECT_EQ(psp_load_u32(OBJECT + 516), 0x200u);
    EXPECT_EQ(psp_load_u32(OBJECT + 528), 0x300u);
  }
}

TEST_F(PuffTest, CloudHeadStaggersItsPieces) {
  slot_result = SLOTS;
  // Successive slot requests move on by one slot size, so the five pieces get distinct slots that
  // match slot(i).
  slot_stride = 48;
  psp_store_u8(OBJECT + 36, 5);
  // The last value, 0x0200, is the middle of the spin range and therefore gives no spin.
  randoms = {0x11, 0x22, 0x33, 0x44, 0x55, 0x0AAA, 0x0200};  // five angles; the first birth
  reg(R_A0) = OBJECT;
  run(gs::class0c_puff_head::address);
  EXPECT_EQ(sounds, (std::vector<u32>{38, 39}));  // the start, then the head's step at age 0
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u32(sub(i) + 32), slot(i));
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(psp_load_float(sub(i) + 28), 40.0f);
  }
  // Piece 0 born at object age 1: size 1/50 x 4 + 4, fade 1, a fresh angle and no spin.
  EXPECT_EQ(psp_load_u16(sub(0) + 52), 1u);
  EXPECT_EQ(psp_load_float(sub(0) + 36), 1.0f / 50.0f * 4.0f + 4.0f);
  EXPECT_EQ(psp_load_float(sub(0) + 44), 1.0f);
  EXPECT_EQ(psp_load_u16(sub(0) + 54), 0x0AAAu);
  EXPECT_EQ(psp_load_u16(sub(0) + 56), 0u);
  // With a size of 4.08 the rise is 40 x 4.08 / 21, about 7.77, which puts y near 27.77.
  EXPECT_EQ(psp_load_float(slot(0) + 20), 20.0f + 40.0f * (1.0f / 50.0f * 4.0f + 4.0f) / 21.0f);
  EXPECT_FALSE(hidden(0));
  for (u32 i = 1; i < 5; ++i) {
    // The head starts piece i at -5i and its step adds one, leaving -4, -9, -14 and -19. Births
    // are thus five steps apart. The load is unsigned, so the cast is needed to read 0xFFFC as -4.
    EXPECT_EQ(static_cast<s16>(psp_load_u16(sub(i) + 52)), static_cast<s16>(1 - 5 * static_cast<s32>(i)));
    EXPECT_EQ(psp_load_u16(sub(i) + 54), 0x11u * (i + 1));
    EXPECT_TRUE(hidden(i));
  }
  // One scale and one alpha lookup in total: waiting pieces do not evaluate curves. Variant 5 uses
  // curves 0 and 1, where variant 6 uses 2 and 3.
  EXPECT_EQ(curves, (std::vector<u32>{0, 1}));
}

TEST_F(PuffTest, BirthSpinAndFadeFollowTheRandomAndAge) {
  give_slots(5);
  psp_store_u8(OBJECT + 36, 5);
  struct Case {
    u32 age_before, spin_random;
    u32 spin;
    f32 size, fade;
  };
  // The step raises the age first, so 48 is judged as 49. Size grows as age / 50 x 4 + 4 and stops
  // at 8 from age 50. Fade stays 1 through age 90, loses 1/15 per step after that, reaches 0 at
  // 105 and is held there, as the last row shows.
  const Case cases[] = {
      {0x0, 0x200, 0x0000, 1.0f / 50.0f * 4.0f + 4.0f, 1.0f},
      {48, 0x000, 0xFF47, 49.0f / 50.0f * 4.0f + 4.0f, 1.0f},
      {49, 0x3FF, 0x00BA, 8.0f, 1.0f},
      {89, 0x200, 0x0000, 8.0f, 1.0f},
      {90, 0x200, 0x0000, 8.0f, 1.0f - 1.0f / 15.0f},
      {104, 0x200, 0x0000, 8.0f, 1.0f - 15.0f / 15.0f},
      {110, 0x200, 0x0000, 8.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age_before);
    psp_store_u16(OBJECT + 56, c.age_before);
    // As a signed age this is -256, so the other pieces stay unborn and take none of the queued
    // randoms.
    for (u32 i = 0; i < 5; ++i) psp_store_u16(sub(i) + 52, 0xFF00);  // waiting
    // Age 0 becomes 1 in the next step, and that transition is the birth under test.
    psp_store_u16(sub(2) + 52, 0);
    randoms = {0x7777, c.spin_random};
    step();
    EXPECT_EQ(psp_load_u16(sub(2) + 54), (0x7777 + c.spin) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(sub(2) + 56), c.spin);
    EXPECT_EQ(psp_load_float(sub(2) + 36), c.size);
    EXPECT_EQ(psp_load_float(sub(2) + 44), c.fade);
    EXPECT_EQ(psp_load_float(sub(2) + 40), c.fade * 0.5f);
    EXPECT_FALSE(hidden(2));
    EXPECT_TRUE(hidden(1));
  }
}

TEST_F(PuffTest, RunOutPiecesRestartWhileTheCloudIsYoung) {
  give_slots(5);
  psp_store_u8(OBJECT + 36, 5);
  struct Case {
    u32 variant, age_before, piece_age;
    u32 piece_after;
    bool shown;
  };
  // Variant 5 pieces show through age 21 and variant 6 pieces through age 60. A restart sets the
  // age to 0xFFFC, which is -4, so the piece is hidden and is born again five steps later.
  const Case cases[] = {
      {5, 102, 21, 0xFFFC, false},  // age 22 at object age 103: restarts
      {5, 103, 21, 0xFFFC, false},  // object age 104
      {5, 104, 21, 22, false},      // object age 105: stays out
      {5, 50, 20, 21, true},        // the last shown frame
      {6, 50, 59, 60, true},
      {6, 50, 60, 61, false},       // variant 6 never restarts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.age_before);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u16(OBJECT + 56, c.age_before);
    psp_store_u16(sub(0) + 52, c.piece_age);
    for (u32 i = 1; i < 5; ++i) psp_store_u16(sub(i) + 52, 0xFF00);
    step();
    EXPECT_EQ(psp_load_u16(sub(0) + 52), c.piece_after);
    EXPECT_EQ(hidden(0), !c.shown);
  }
}

TEST_F(PuffTest, ObjectEndsAfterItsLife) {
  give_slots(5);
  struct Case {
    u32 variant, age_before;
    bool ends;
    std::vector<u32> sounds;
  };
  // The age after the step decides the end: variant 5 ends on reaching 127 and variant 6 on
  // reaching 61. The row at 80 is the one expected to request sound 39; its neighbours at 85 and
  // 90 stay silent.
  const Case cases[] = {{5, 125, false, {}}, {5, 126, true, {}}, {6, 59, false, {}}, {6, 60, true, {}},
                        {5, 80, false, {39}}, {5, 90, false, {}}, {5, 85, false, {}}, {6, 40, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.age_before);
    sounds.clear();
    // The marker 0x999 must survive a step that goes on, and be replaced by the ended record's
    // 0x400 when the object ends.
    put_handler(OBJECT + 76, 0x999);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u16(OBJECT + 56, c.age_before);
    psp_store_u32(OBJECT + 72, 1);
    for (u32 i = 0; i < 5; ++i) psp_store_u16(sub(i) + 52, 0xFF00);
    // A living pass hides this slot, so its flags must be restored before the next case can tell
    // whether the step touched them.
    psp_store_u32(slot(0) + 4, 3);
    step();
    EXPECT_EQ(psp_load_u16(OBJECT + 56), c.age_before + 1);
    // A step that goes on adds 0x10 to this word; an ending step leaves it at 1.
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.ends ? 0x01u : 0x11u);
    EXPECT_EQ(state_word(OBJECT, 0), c.ends ? 0x400u : 0x999u);
    EXPECT_EQ(hidden(0), !c.ends);  // an ended object leaves its pieces as they are
    EXPECT_EQ(sounds, c.sounds);
  }
}

// Draws piece 1 through faked matrix and model calls, capturing their inputs for comparison. Using
// piece 1 rather than 0 shows that the record is found through the index stored in the slot.
class PuffDrawTest : public PuffTest {
 protected:
  void SetUp() override {
    PuffTest::SetUp();
    // A stride of 20 bytes hits the diagonal of rows 16 bytes long, making the camera's basis the
    // identity.
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), slot(1) + 16);
      EXPECT_EQ(reg(R_A3), 3u);
      scale = {psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8)};
      angle = psp_load_float(reg(R_A1) + 8);
      // diag(scale) with the translation 1, 2, 3: enough to see the facing.
      for (u32 k = 0; k < 64; k += 4) psp_store_float(reg(R_T0) + k, 0.0f);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_T0) + 20 * i, scale[i]);
      psp_store_float(reg(R_T0) + 48, 1.0f);
      psp_store_float(reg(R_T0) + 52, 2.0f);
      psp_store_float(reg(R_T0) + 56, 3.0f);
      psp_store_float(reg(R_T0) + 60, 1.0f);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), AUX);
      EXPECT_EQ(reg(R_T0), 1u);
      part = reg(R_A3);
      colour = reg(R_T1);
      // Counts the bytes written to the list before the model is drawn, which separates the
      // command before the draw from the one after it.
      ge_at_draw = psp_load_u32(0x089CC000) - GE_LIST;
      matrix.clear();
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A2) + k));
    });
    psp_store_u8(slot(1) + 32, 1);
    psp_store_float(sub(1), 1.0f);
    psp_store_float(sub(1) + 4, 2.0f);
    psp_store_float(sub(1) + 8, 3.0f);
    psp_store_float(sub(1) + 36, 1.5f);
    // Entry 3 of the colour table, selected by the byte at OBJECT + 42. Its top byte is zero,
    // leaving that byte to the alpha.
    psp_store_u32(0x09CE9E48 + 4 * 3, 0x00654321);
    psp_store_u8(OBJECT + 42, 3);
  }
  void draw() {
    // Rewinding the list lets each draw be checked at the same two words.
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(1);
    run(gs::class0c_puff_slot_draw::address);
  }
  std::vector<f32> scale, matrix;
  f32 angle = 0;
  u32 part = 0, colour = 0, ge_at_draw = 0;
};

TEST_F(PuffDrawTest, DrawsThePieceByVariant) {
  struct Case {
    u32 variant;
    f32 alpha;
    u32 angle16;
    u32 part, colour;
  };
  // Variant 6 draws part 74 in white, variant 5 draws part 72 in the table colour. Alpha fills the
  // top byte and is truncated: 0.5 x 255 = 127.5 becomes 0x7F.
  const Case cases[] = {
      {6, 1.0f, 0, 74, 0xFFFFFFFF}, {6, 0.5f, 0x4000, 74, 0x7FFFFFFF}, {5, 0.0f, 0x8000, 72, 0x00654321},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + static_cast<u32>(c.alpha * 2));
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_float(sub(1) + 40, c.alpha);
    psp_store_u16(sub(1) + 54, c.angle16);
    draw();
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(scale, (std::vector<f32>{1.5f, 3.0f, 4.5f}));
    // A full turn is 65536, so 0x4000 is 90 degrees, or about 1.5708 radians. The divisions are
    // left unsimplified because the comparison is exact and another order could round differently.
    EXPECT_EQ(angle, static_cast<f32>(c.angle16) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu));
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
    EXPECT_EQ(ge_at_draw, 4u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xE7000000u);
    EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
  }
  EXPECT_NEAR(angle, 3.14159265f, 1e-6f);
  // The camera's rows swap x and y: the basis turns, the translation stays.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3200 + k, 0.0f);
  psp_store_float(CAMERA + 3204, 1.0f);
  psp_store_float(CAMERA + 3216, 1.0f);
  psp_store_float(CAMERA + 3240, 1.0f);
  draw();
  // Each basis row has its x and y exchanged, so (1.5, 0, 0) becomes (0, 1.5, 0), while the last
  // row keeps 1, 2, 3.
  const std::vector<f32> expected = {0, 1.5f, 0, 0, 3.0f, 0, 0, 0, 0, 0, 4.5f, 0, 1, 2, 3, 1};
  EXPECT_EQ(matrix, expected);
}

TEST_F(PuffDrawTest, QueueSkipsHiddenAndMissingSlots) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    queued.push_back(reg(R_A2));
  });
  give_slots(5);
  // 7 is the usual 3 with the hidden bit added; the next line covers a piece with no slot at all.
  psp_store_u32(slot(1) + 4, 7);
  psp_store_u32(sub(3) + 32, 0);
  psp_store_u8(OBJECT + 36, 5);
  reg(R_A0) = OBJECT;
  run(gs::class0c_puff_queue::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(2), slot(4)}));
  queued.clear();
  psp_store_u8(OBJECT + 36, 6);
  reg(R_A0) = OBJECT;
  run(gs::class0c_puff_queue::address);
  // All five pieces are still set up, yet variant 6 queues just the first.
  EXPECT_EQ(queued, std::vector<u32>{slot(0)});
}

}  // namespace
