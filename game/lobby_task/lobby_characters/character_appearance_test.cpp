// The village characters' appearance: the part colour table walk, the kind-3 colouring by colour
// index, and the member avatars' colours, appearance set, state and variant part.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_route_record.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The fixture lays one character and the blocks it points to at fixed guest addresses. Each test
// fills them, replaces the engine calls by fakes and runs the real guest routine through apply(),
// then reads the flags and materials back from guest memory.
constexpr u32 CHARACTER = 0x08C00000;
constexpr u32 DATA = 0x08C40000;
constexpr u32 MATERIALS = 0x08C50000;
constexpr u32 LISTS = 0x08C60000;  // part p's index list at LISTS + 0x100 p: position i -> material 10 p + i
constexpr u32 TABLE = 0x08C70000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 ROUTE = 0x08C90000;  // the character's route table
constexpr u32 LOBBY_OBJECT = 0x08CA0000;

// Shared guest setup: the fakes read the members below when they are called, so a test can change
// the answers between two apply() calls.
class AppearanceTest : public GuestTest {
 protected:
  // Indexed by part; a part a test doesn't set reports zero materials.
  u32 counts[32] = {};
  u32 member_state = 0, grade = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09CFB898, LOBBY_OBJECT);
    psp_store_u32(CHARACTER + 80, DATA);
    psp_store_u32(CHARACTER + 88, MATERIALS);
    psp_store_u32(CHARACTER + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE);
    for (u32 p = 0; p < 32; ++p) {
      // Neighbouring lists overlap: position 10 of part 1 and position 0 of part 2 are both
      // material 20. The entry is one byte, so 10 p + i holds only up to 255; the parts used here
      // stay below that.
      for (u32 i = 0; i < 20; ++i) psp_store_u8(LISTS + 0x100 * p + i, 10 * p + i);
    }
    // The fill marks untouched records: a word that still reads 0x77777777 was not recoloured.
    for (u32 m = 0; m < 330; ++m) psp_store_u32(MATERIALS + 16 * m, 0x77777777);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], DATA);
      guest_regs.r[R_V0] = counts[guest_regs.r[R_A1]];
    });
    fake_fn(eb::model_part_slot_ptr::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], DATA);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      guest_regs.r[R_V0] = LISTS + 0x100 * guest_regs.r[R_A1];
    });
    fake_fn(gs::roster_visitor_slot_spot_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY_OBJECT);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);  // the member slot
      guest_regs.r[R_V0] = member_state;
    });
    fake_fn(eb::unit_stat_a_rank::address, [this] { guest_regs.r[R_V0] = grade; });
    // This fake and the next form a chain: material 71 gives 0x40 + 71 = 0x87, which comes back as
    // the word 0xC0000087. The number in the result thus shows which material was asked for.
    fake_fn(eb::unit_flag_class::address, [] { guest_regs.r[R_V0] = 0x40 + guest_regs.r[R_A2]; });
    fake_fn(eb::unit_float_table_get::address, [] { psp_store_u32(guest_regs.r[R_A0], 0xC0000000 | guest_regs.r[R_A2]); });
    // Byte b of colour entry k holds 4 k + b, so each byte read back names its own source; the
    // largest, 159, still fits.
    for (u32 k = 0; k < 40; ++k) {
      for (u32 b = 0; b < 4; ++b) psp_store_u8(0x0899c9b8 + 4 * k + b, 4 * k + b);
    }
  }
  static u32 word(u32 m) { return psp_load_u32(MATERIALS + 16 * m); }
  static u32 flag(u32 p) { return psp_load_u8(CHARACTER + 767 + p); }
  void apply(u32 table) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = table;
    call(lt::lobby_char_apply_appearance::address);
  }
  // A table of entries {part, replacements...}, each replacement {position, colour word}.
  static void table(std::vector<std::vector<u32>> entries) {
    psp_store_u16(TABLE, entries.size());
    psp_store_u32(TABLE + 4, TABLE + 0x100);
    u32 reps = TABLE + 0x800;
    for (u32 e = 0; e < entries.size(); ++e) {
      const u32 at = TABLE + 0x100 + 8 * e;
      psp_store_u16(at, entries[e][0]);
      // {1, 0, 0xAA, 2, 0xBB, 9, 0xCC} has seven words, hence three replacements; {4} has none and
      // shares its pointer with whatever entry follows.
      psp_store_u16(at + 2, (entries[e].size() - 1) / 2);
      psp_store_u32(at + 4, reps);
      for (u32 r = 1; r + 1 < entries[e].size(); r += 2) {
        psp_store_u16(reps, entries[e][r]);
        psp_store_u32(reps + 4, entries[e][r + 1]);
        reps += 8;
      }
    }
  }
};

TEST_F(AppearanceTest, TableWalk) {
  psp_store_u16(DATA + 28, 6);
  counts[1] = 4;
  counts[3] = 3;
  table({{1, 0, 0xAA, 2, 0xBB, 9, 0xCC}, {3, 1, 0xDD}, {4}, {40}});
  // The start value 9 is neither 0 nor 1, so the check proves that all 32 flags are written,
  // though the part count is 6.
  for (u32 p = 0; p < 32; ++p) psp_store_u8(CHARACTER + 767 + p, 9);
  apply(TABLE);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1252), TABLE);
  for (u32 p = 0; p < 32; ++p) EXPECT_EQ(flag(p), p == 1 || p == 3 || p == 4 ? 1u : 0u) << p;
  EXPECT_EQ(word(10), 0xAAu);
  EXPECT_EQ(word(11), 0x77777777u);
  EXPECT_EQ(word(12), 0xBBu);
  EXPECT_EQ(word(13), 0x77777777u);
  EXPECT_EQ(word(19), 0x77777777u);  // position 9 is beyond the count
  EXPECT_EQ(word(31), 0xDDu);
}

TEST_F(AppearanceTest, EntryWithoutReplacementsStaysCurrent) {
  psp_store_u16(DATA + 28, 6);
  counts[2] = 2;
  // Part 2 has materials and a valid replacement, so material 20 would change if the walk got past
  // part 1.
  table({{1}, {2, 0, 0xEE}});
  apply(TABLE);
  EXPECT_EQ(flag(1), 1u);
  EXPECT_EQ(flag(2), 0u);  // never reached
  EXPECT_EQ(word(20), 0x77777777u);
  // Flag 1 is left over from the first call and flag 5 is set by hand; a null table must leave
  // both alone.
  psp_store_u8(CHARACTER + 767 + 5, 1);
  table({{5}});
  apply(0);  // the flags are the caller's to clear
  EXPECT_EQ(flag(1), 1u);
  EXPECT_EQ(flag(5), 1u);
}

TEST_F(AppearanceTest, Kind3ColourIndex) {
  psp_store_u16(DATA + 28, 0);  // no parts: the walk is skipped
  table({{0}});
  psp_store_u8(CHARACTER + 488, 3);
  psp_store_u8(CHARACTER + 1152, 5);
  psp_store_u8(CHARACTER + 1274, 7);
  // The numbers are unsorted and skip 2, so material 2 must keep its fill.
  const u8 positions[4] = {0, 3, 1, 0xFF};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(0x09b08650 + i, positions[i]);
  apply(TABLE);
  for (u32 m : {0u, 1u, 3u}) {
    EXPECT_EQ(word(m), 0xFF1F1E1Du) << m;  // entry 7: bytes 28..31, +8 = 28 + 5
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 8), 33u);
  }
  EXPECT_EQ(word(2), 0x77777777u);
  psp_store_u8(CHARACTER + 488, 2);
  // Clearing the word tells a fresh write from the colour left by the first call.
  psp_store_u32(MATERIALS, 0);
  apply(TABLE);
  EXPECT_EQ(word(0), 0u);  // other kinds: nothing
}

TEST_F(AppearanceTest, MemberAvatar) {
  psp_store_u16(DATA + 28, 0);
  // The entry for part 0 would raise flag 0 if the walk ran; the flag check in the loop expects it
  // to stay 0.
  table({{0}});
  psp_store_u8(CHARACTER + 488, 3);
  psp_store_u8(CHARACTER + 1152, 32);
  // Must agree with the slot the roster fake expects and with the factor 2 in the member record's
  // address.
  psp_store_u16(CHARACTER + 486, 2);
  const u32 member = GAME_STATE + 433132 + 112 * 2;
  // The member record holds colour index 9 and the character 4, so the colour shows which was
  // used: 4 for motions 171 and 172, 9 for motion 100.
  psp_store_u8(member + 2, 9);
  psp_store_u8(member + 44, 1);
  psp_store_u8(CHARACTER + 1274, 4);
  counts[1] = 11;
  // The alphas belong to positions 5 to 8 of part 1; a part number of 99 means that no part is
  // expected.
  const struct {
    u32 motion, set, state, grade;
    u32 colour_index, shown_part;
    u8 alphas[4];
    u32 variant_part;
  } cases[] = {
      {171, 0, 2, 0, 4, 2, {0, 0, 0, 255}, 14}, {100, 1, 4, 1, 9, 4, {0, 0, 255, 0}, 7},
      {172, 2, 6, 0, 4, 5, {0, 255, 255, 255}, 12}, {100, 3, 1, 0, 9, 99, {0xFF, 0xFF, 0xFF, 0xFF}, 99},
  };
  // Materials are not refilled between cases. The colour index alternates between 4 and 9, so a
  // colour left by the previous case fails the check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion * 100 + c.set);
    for (u32 p = 0; p < 32; ++p) psp_store_u8(CHARACTER + 767 + p, 0);
    // The own colour follows the action of the route's first record, not of the record the
    // character is on.
    psp_store_u32(ROUTE + LOBBY_ROUTE_RECORD_ACTION, c.motion);
    psp_store_u16(CHARACTER + LOBBY_CHARACTER_ROUTE_INDEX, 1);
    // The current record gets an action of the opposite colour choice, so reading it instead of
    // the first record gives the wrong index.
    psp_store_u32(ROUTE + LOBBY_ROUTE_RECORD_SIZE + LOBBY_ROUTE_RECORD_ACTION, c.motion == 100 ? 171 : 100);
    psp_store_u8(GAME_STATE + 0x6A19C, c.set);
    member_state = c.state;
    grade = c.grade;
    apply(TABLE);
    // Index 4 gives k = 16: the word is 0xFF131211 and the byte at +8 is 16, with nothing added.
    const u32 k = 4 * c.colour_index;
    for (u32 i = 0; i < 11; ++i) {
      if (i >= 5 && i <= 8) continue;
      EXPECT_EQ(word(10 + i), 0xFF000000u | (k + 3) << 16 | (k + 2) << 8 | (k + 1)) << i;
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * (10 + i) + 8), k);
    }
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(MATERIALS + 16 * (15 + i) + 3), c.alphas[i]) << i;
    for (u32 p = 0; p < 32; ++p) {
      EXPECT_EQ(flag(p), p == c.shown_part || p == c.variant_part ? 1u : 0u) << p;
    }
    // Part 14 is checked by its flag alone. Parts 7 and 12 must be coloured even though their
    // faked material count is zero.
    if (c.variant_part != 99 && c.variant_part != 14) {
      const u32 m = 10 * c.variant_part + 1;  // position 1 of the variant part
      EXPECT_EQ(word(m), 0xC0000040u + m);
      EXPECT_EQ(psp_load_u32(MATERIALS + 16 * m + 4), 0xC0000040u + m);
    }
  }
}

}  // namespace
