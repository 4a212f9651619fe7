// The class-0x0d start (its kind openings and piece initialisers) and end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

// Kind 12 has no opening of its own: it takes no random yaw, no offset start and no start sound.
// The random numbers a test queues therefore all go to the piece initialiser.
constexpr u32 KIND = 12;

// The address must stay equal to the fixture's OBJECT. Pieces begin 96 bytes in and lie 80 apart,
// so piece(1) is at OBJECT + 176. Offsets used below: state +0, timer +2, position offset +16,
// scale +48, spin +58, spin step +60, render slot +64.
u32 piece(u32 i) { return 0x08D00000 + 96 + 80 * i; }  // EffectTest::OBJECT
s16 s16_of(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

// Runs the start with a chosen initialiser and piece count, then reads the results straight from
// the object's memory.
class Class0dLifeTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(OBJECT + 72, 1);
    // The object's size. At 2.0 it differs from the default piece scale of 1.0, so a test can tell
    // whether an initialiser applied the size.
    psp_store_float(OBJECT + 60, 2.0f);
    // The handler of the running step; after a start, 0x100 is expected as the object's first
    // state word.
    put_handler(0x09CEB150, 0x100);
    psp_store_u32(OBJECT + 12, 0);  // no owner: the kinds' start sounds stay quiet
    fake_fn(game::eboot::sound_effect_request_at::address, [this] { ++sounds; });
    slot_result = SLOTS;
    slot_stride = 48;
  }
  // Kind KIND with N pieces through the initialiser at ENTRY.
  void start(u32 entry, u32 n, u32 kind = KIND) {
    psp_store_u8(OBJECT + 36, kind);
    // The count outlives the call: class0d_end reads the same entry, so a later end handles as
    // many pieces as the last start made.
    psp_store_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * kind, n);
    // The bound keeps kinds past the table from overwriting the word behind its last entry, which
    // one test plants on purpose. Since the start jumps through this entry, any inner label can
    // serve as the initialiser for any kind below 41.
    if (kind < 41) psp_store_u32(PIECE_INITS + 4 * kind, entry);
    reg(R_A0) = OBJECT;
    run(gs::class0d_start::address);
  }
  u32 sounds = 0;
};

// spread(R, k) as the start computes it.
u32 spread(u32 r, f32 k) {
  const f32 x = static_cast<f32>(static_cast<s32>(r & 0x3FF) - 512);
  // The cast truncates towards zero after the 0.5 is added. For r = 0 and k = 0.001, -93.2 + 0.5 =
  // -92.7 gives -92, stored as 65444; for r = 1023, 93.02 + 0.5 gives 93.
  return static_cast<u32>(static_cast<s32>(x * k * 65536.0f / 360.0f + 0.5f)) & 0xFFFF;
}

TEST_F(Class0dLifeTest, SpreadAndTheSpinInitialisers) {
  struct Case {
    u32 r2;
    u32 step;
  };
  const Case cases[] = {{0, 65444}, {512, 0}, {513, 0}, {1023, 93}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r2);
    // The draw order matters: the first number becomes the angle unchanged, the second is spread
    // into the spin step.
    randoms = {0x4321, c.r2};
    start(0x09c70c68, 1);
    EXPECT_EQ(psp_load_u16(piece(0) + 58), 0x4321u);
    EXPECT_EQ(psp_load_u16(piece(0) + 60), c.step);
    EXPECT_EQ(psp_load_float(piece(0) + 48), 2.0f);
    EXPECT_EQ(psp_load_u16(piece(0) + 2), 0u);
  }
  // The tilt: a spread of 0.09.
  randoms = {0};
  start(0x09c70ccc, 1);
  // -512 x 0.09 degrees is about -8388.6 in 65536ths of a turn; adding 0.5 and truncating gives
  // -8388, which is 57148 as a u16.
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 57148u);
  randoms = {1023};
  start(0x09c70ccc, 1);
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 8372u);
}

TEST_F(Class0dLifeTest, InitialisersByTheirTable) {
  struct Case {
    u32 entry;
    std::vector<u32> randoms;
    std::vector<s16> timers;
    std::vector<f32> scales;
    std::vector<u32> spins, steps, states;
  };
  // Entries for the delay tables the initialisers read, by piece index. 0xFFFC is a timer of -4.
  // The pair 10 and 2 serves two initialisers: one takes it as it is, the other subtracts 6 and
  // gets 4 and -4.
  psp_store_u16(0x09CEA7A8, 0xFFFC);
  psp_store_u16(0x09CEA7A8 + 2, 3);
  psp_store_u16(0x09CEA7A8 + 4, 7);
  psp_store_u16(0x09CEA900, 10);
  psp_store_u16(0x09CEA900 + 2, 2);
  psp_store_u16(0x09CEAE68, 5);
  psp_store_u16(0x09CEAE68 + 2, 0xFFFF);
  // Each row lists its random numbers in draw order, piece by piece. The last three rows enter the
  // column's tails directly; these set no scale, so the default 1.0 stays instead of the size.
  const Case cases[] = {
      // grow and spin: (R & 0x3FF) x 0.0005 + 1 times the size.
      {0x09c70d1c, {1023, 0x10, 512, 0, 0x20, 1023}, {0, 0}, {(1023 * 0.0005f + 1.0f) * 2.0f, 2.0f},
       {0x10, 0x20}, {0, 93}, {0, 0}},
      {0x09c70dac, {0x30, 0, 0x40, 1023}, {0, 0}, {2.0f, 2.0f}, {0x30, 0x40}, {65444, 93}, {0, 0}},
      {0x09c70e10, {1023, 1, 512, 0, 2, 512}, {0, -2}, {(0.2f * (1023 * 0.001f) + 1.0f) * 2.0f, 2.0f}, {1, 2},
       {0, 0}, {0, 0}},
      {0x09c70eb4, {}, {-4, 3, 7}, {2.0f, 2.0f, 2.0f}, {0, 0, 0}, {0, 0, 0}, {0, 1, 1}},
      {0x09c70f10, {}, {-1, -1}, {2.0f, 2.0f}, {0, 0}, {0, 0}, {0, 0}},
      {0x09c70f2c, {0x50, 0, 0x60, 1023}, {4, -4}, {2.0f, 2.0f}, {0x50, 0x60}, {spread(0, 0.002f), spread(1023, 0.002f)},
       {0, 0}},
      {0x09c70fb0, {0x70, 0x71}, {0, 0}, {2.0f, 2.0f}, {0x70, 0x71}, {0, 0}, {0, 0}},
      {0x09c71018, {0x80, 0x00, 0x81, 0xFF}, {0, 0}, {2.0f, 2.0f}, {0x80, 0x81}, {0xFF80, 0x7F}, {0, 0}},
      {0x09c71158, {0x90, 0x91}, {5, -1}, {2.0f, 2.0f}, {0x90, 0x91}, {1638, 0xF99B}, {0, 1}},
      {0x09c711c8, {0xA0, 512, 0xA1, 512}, {10, 2}, {2.0f, 2.0f}, {0xA0, 0xA1}, {0, 0}, {0, 0}},
      {0x09c7110c, {}, {0, 0}, {1.0f, 1.0f}, {0, 0}, {0, 0}, {0, 0}},
      {0x09c71118, {0xB0, 0xB1}, {0, 0}, {1.0f, 1.0f}, {0xB0, 0xB1}, {4369, 4369}, {0, 0}},
      {0x09c71138, {0xC0, 0xC1}, {0, 0}, {1.0f, 1.0f}, {0xC0, 0xC1}, {3277, 3277}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    for (u32 i = 0; i < 3; ++i) {
      // Marker values show which fields an initialiser leaves alone. The timer and scale need
      // none, because the start resets both for each piece.
      psp_store_u16(piece(i), 9);
      psp_store_u16(piece(i) + 58, 0x5555);
      psp_store_u16(piece(i) + 60, 0x5555);
    }
    randoms.assign(c.randoms.begin(), c.randoms.end());
    slot_result = SLOTS;
    start(c.entry, c.timers.size());
    for (u32 i = 0; i < c.timers.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(s16_of(piece(i) + 2), c.timers[i]);
      EXPECT_EQ(psp_load_float(piece(i) + 48), c.scales[i]);
      EXPECT_EQ(psp_load_u16(piece(i) + 58), c.spins[i]);
      if (c.entry != 0x09c70fb0) {  // the angle initialiser leaves the step
        EXPECT_EQ(psp_load_u16(piece(i) + 60), c.steps[i]);
      }
      // Only these two initialisers write the state; for the others the row's states are ignored
      // and the marker 9 must survive.
      const u32 states_written = c.entry == 0x09c70eb4 || c.entry == 0x09c71158;
      EXPECT_EQ(psp_load_u16(piece(i)), states_written ? c.states[i] : 9u);
    }
    // A leftover number would mean that an initialiser drew fewer than its row lists.
    EXPECT_TRUE(randoms.empty());
  }
}

TEST_F(Class0dLifeTest, KindsPastTheTableKeepTheDefaults) {
  // The word after the table's last entry must not be taken for an initialiser.
  psp_store_u32(PIECE_INITS + 4 * 41, 0x09c70eb4);
  // If kind 41 did reach the planted initialiser, piece 0 would get timer -4 and state 0 instead
  // of 0 and 9.
  psp_store_u16(0x09CEA7A8, 0xFFFC);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(piece(i), 9);
  start(0, 2, 41);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(psp_load_u16(piece(i)), 9u) << i;
    EXPECT_EQ(s16_of(piece(i) + 2), 0) << i;
  }
}

TEST_F(Class0dLifeTest, BigFirstTrailAndColumn) {
  // Six pieces are the fewest that reach index 5, the one that starts two frames late.
  start(0x09c70fd4, 6);
  const s16 timers[] = {0, 0, 0, 0, 0, -2};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(s16_of(piece(i) + 2), timers[i]) << i;
    EXPECT_EQ(psp_load_float(piece(i) + 48), i == 0 ? 4.0f : 2.0f) << i;
  }
  // Whole words with low bytes that are not 0: the copy moves the four words as they are.
  const f32 at[4] = {1.1f, 2.1f, 3.1f, 4.1f};
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, at[k]);
  randoms = {0x11, 0x22};
  // The previous start left 2.0 in piece 1, which would pass the size check below unaided.
  for (u32 i = 0; i < 2; ++i) psp_store_float(piece(i) + 48, 0.0f);
  start(0x09c71058, 2);
  for (u32 i = 0; i < 2; ++i) EXPECT_EQ(psp_load_float(piece(i) + 48), 2.0f) << i;  // the size
  EXPECT_EQ(psp_load_float(piece(1) + 16), at[0]);
  EXPECT_EQ(psp_load_float(piece(1) + 24), at[2]);
  EXPECT_EQ(s16_of(piece(1) + 2), -3);
  EXPECT_EQ(psp_load_u16(piece(1) + 58), 0x22u);
  EXPECT_EQ(psp_load_float(piece(1) + 20), at[1]);
  EXPECT_EQ(psp_load_float(piece(1) + 28), at[3]);
  // The column: 30 up, state = index, the tail by state (still for 0, fast for 1, the medium
  // spin past the table).
  psp_store_u16(0x09CEADB8 + 2, 0xFFF0);
  psp_store_u32(COLUMN_TAILS, 0x09c7110c);
  psp_store_u32(COLUMN_TAILS + 4, 0x09c71118);
  for (u32 i = 0; i < 7; ++i) psp_store_u16(piece(i) + 58, 0x5555);
  // Six numbers for seven pieces: piece 0 takes the still tail and draws none, so piece 1 gets the
  // first and piece 6 the last.
  randoms = {0xAB, 0xCD, 0xEF, 0x12, 0x34, 0x56};
  // The table holds six tails. Piece 6 has state 6, past its end, and falls through to the medium
  // spin without a lookup.
  for (u32 s = 2; s < 6; ++s) psp_store_u32(COLUMN_TAILS + 4 * s, 0x09c71138);
  for (u32 i = 0; i < 7; ++i) psp_store_float(piece(i) + 48, 0.0f);
  start(0x09c7109c, 7);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_float(piece(i) + 48), 2.0f) << i;  // the size
  EXPECT_EQ(psp_load_float(piece(0) + 20), at[1] + 30.0f);
  EXPECT_EQ(psp_load_float(piece(0) + 16), at[0]);
  EXPECT_EQ(s16_of(piece(1) + 2), -16);
  EXPECT_EQ(psp_load_u16(piece(6)), 6u);
  EXPECT_EQ(psp_load_u16(piece(0) + 58), 0u);
  EXPECT_EQ(psp_load_u16(piece(0) + 60), 0u);
  EXPECT_EQ(psp_load_u16(piece(1) + 58), 0xABu);
  EXPECT_EQ(psp_load_u16(piece(1) + 60), 4369u);
  EXPECT_EQ(psp_load_u16(piece(6) + 58), 0x56u);
  EXPECT_EQ(psp_load_u16(piece(6) + 60), 3277u);
}

TEST_F(Class0dLifeTest, KindOpeningsSoundAndRecord) {
  // A random yaw for the kinds that take one.
  const u32 yaw_kinds[] = {40, 29, 26, 21, 20, 19};
  for (u32 k : yaw_kinds) {
    SCOPED_TRACE(k);
    randoms = {0x1357};
    psp_store_u16(OBJECT + 58, 0);
    // With no pieces the loop is skipped, so the single random number can only go to the yaw.
    start(0x09c7110c, 0, k);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x1357u);
  }
  // Kind 9: an offset start by its side byte and yaw.
  struct Case {
    u32 side, yaw;
    f32 dx, dz;
  };
  // At yaw 0 the cosine is 1 and the sine 0, giving (side, -100), where side is 10 or -10. The
  // quarter turn 0x4000 swaps them: x = -100 x 1 and z = -10 x 1.
  const Case cases[] = {{1, 0, 10.0f, -100.0f}, {0, 0, -10.0f, -100.0f}, {1, 0x4000, -100.0f, -10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw + c.side);
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + 16 + 4 * k, 0.0f);
    psp_store_u8(OBJECT + 41, c.side);
    psp_store_u16(OBJECT + 58, c.yaw);
    // A nonzero age, so that the 0 checked below must come from the start.
    psp_store_u16(OBJECT + 56, 77);
    start(0x09c7110c, 0, 9);
    EXPECT_NEAR(psp_load_float(OBJECT + 16), c.dx, 1e-4f);
    EXPECT_EQ(psp_load_float(OBJECT + 20), 0.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 24), c.dz, 1e-4f);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), c.yaw);
  }
  // Kinds 19 and 26 can have start sounds, but without an owner class0d_kind_sound leaves before
  // choosing one.
  EXPECT_EQ(sounds, 0u);
  // Kind 15 with an owner plays its start sound.
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u32(0x089CC438, 0x08D40000);
  // The sound is requested before the piece loop, so it plays even with a count of 0.
  start(0x09c7110c, 0, 15);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  // Kinds beyond the table take no initialiser; an unset record is left out.
  put_handler(0x09CEB150, 0);
  // With the record's handler at 0, the one already in the object must stay: 0x999 is expected
  // again after the start.
  put_handler(OBJECT + 76, 0x999);
  psp_store_u16(piece(0) + 2, 0x33);
  psp_store_float(piece(0) + 48, 5.0f);
  start(0, 1, 50);
  EXPECT_EQ(psp_load_u16(piece(0) + 2), 0u);
  EXPECT_EQ(psp_load_float(piece(0) + 48), 1.0f);
  EXPECT_EQ(state_word(OBJECT, 0), 0x999u);
}

TEST_F(Class0dLifeTest, SlotsForEveryPieceAndTheEnd) {
  // The third allocation fails. The start must store the 0, skip the slot's index and owner, and
  // go on to the fourth piece.
  std::vector<u32> handed = {SLOTS, SLOTS + 48, 0, SLOTS + 96};
  fake_fn(gs::managed_slots_alloc::address, [&] {
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 13u);
    EXPECT_EQ(reg(R_A3), 0u);
    reg(R_V0) = handed.front();
    handed.erase(handed.begin());
  });
  start(0x09c7110c, 4);
  const u32 slots[] = {SLOTS, SLOTS + 48, 0, SLOTS + 96};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(piece(i) + 64), slots[i]);
  EXPECT_EQ(psp_load_u8(SLOTS + 32), 0u);
  EXPECT_EQ(psp_load_u8(SLOTS + 48 + 32), 1u);
  // The slot holds the piece's index, 3, although it is only the third slot handed out.
  EXPECT_EQ(psp_load_u8(SLOTS + 96 + 32), 3u);
  EXPECT_EQ(psp_load_u32(SLOTS + 96 + 36), OBJECT);
  std::vector<u32> freed, killed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed.push_back(reg(R_A0)); });
  reg(R_A0) = OBJECT;
  run(gs::class0d_end::address);
  // Piece 2 has no slot, so the end makes no free call for it.
  EXPECT_EQ(freed, (std::vector<u32>{SLOTS, SLOTS + 48, SLOTS + 96}));
  EXPECT_EQ(killed, std::vector<u32>{OBJECT});
  // The end leaves the slot words in the pieces. The second run below frees nothing only because
  // its count is 0, yet it still kills the object.
  EXPECT_EQ(psp_load_u32(piece(3) + 64), SLOTS + 96u);
  psp_store_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * KIND, 0);
  freed.clear();
  reg(R_A0) = OBJECT;
  run(gs::class0d_end::address);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(killed.size(), 2u);
}

}  // namespace
