// Play state routines: reset, the kind counters through the case table, the point snap, and the
// data-block lookups.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_definition.h"

namespace {

namespace eb = game::eboot;

// The tests drive guest routines from outside: run() fills the argument registers, records are
// laid out by hand in guest memory, and results come back in v0 or in the bytes written. PLAY is
// handed over in a0 and its data word points at DATA, so offsets stored in the play's tables
// resolve to DATA plus the offset. The game state is found through the pointer word that SetUp
// stores, which must be in place before a routine runs. Fakes stand in for some callees and check
// the arguments they get.
constexpr u32 GAME_STATE = 0x08A80000;
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 PLAY = 0x09000000;
constexpr u32 DATA = 0x09100000;

class PlayStateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(PLAY + QUEST_CONTEXT_DATA, DATA);
  }
  // Sets all four argument registers on each call, so an argument left out is 0 and not a leftover
  // from the call before. The v0 it returns matters only for routines with a result; the others
  // are checked through memory.
  u32 run(u32 function, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = PLAY;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(function);
    return reg(R_V0);
  }
};

// Both callees are faked, so no byte is really cleared here; only their arguments and order are
// checked. An initialiser run before the memset would have its writes to the object wiped.
TEST_F(PlayStateTest, ResetClearsThenInitialises) {
  fake_logged(eb::memset::address, "memset", [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 2216u);
  });
  fake_logged(eb::object_halfword1812_set::address, "init", [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
  });
  run(eb::play_state_reset::address);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"memset", "init"}));
}

TEST_F(PlayStateTest, KindCountersThroughTheCaseTable) {
  const u32 CASES[] = {0x08869454, 0x0886945c, 0x08869464, 0x0886946c, 0x08869474, 0x0886947c, 0x08869484,
                       0x0886948c, 0x08869494, 0x0886949c, 0x088694a4, 0x088694ac, 0x088694b4, 0x088694bc,
                       0x088694c4};
  // The routine jumps through this 32-word table, so it must be filled first. Kinds 0 to 14 get
  // their own case; entries 15 to 31 wrap round to the first cases and are not exercised below.
  for (u32 k = 0; k < 32; ++k) psp_store_u32(0x0893165C + 4 * k, CASES[k % 15]);
  constexpr u32 RECORD = 0x09200000;
  psp_store_u32(PLAY + QUEST_CONTEXT_RECORD, RECORD);
  // Case k bumps counter k, except that the last two cross over: kind 12 bumps counter 13 and kind
  // 13 bumps counter 12. Kind 14 has a case that counts nothing, so the array ends at 13 and the
  // kind < 14 test must come before the lookup.
  const u32 COUNTER_OF_CASE[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12};
  for (u32 kind = 0; kind < 15; ++kind) {
    SCOPED_TRACE(kind);
    for (u32 c = 0; c < 14; ++c) psp_store_u8(GAME_STATE + GAME_STATE_KIND_COUNTERS + c, 0);
    psp_store_u8(RECORD + QUEST_DEFINITION_AREA_SELECTOR, static_cast<u8>(kind));
    run(eb::play_kind_count::address);
    for (u32 c = 0; c < 14; ++c) {
      const bool counted = kind < 14 && COUNTER_OF_CASE[kind] == c;
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_KIND_COUNTERS + c), counted ? 1u : 0u) << c;
    }
  }
  // A full counter stays at 255 instead of wrapping to 0. Kind 13 is the one that reaches counter
  // 12, and the 255 left here is what the loop below expects to find untouched.
  psp_store_u8(GAME_STATE + GAME_STATE_KIND_COUNTERS + 12, 255);
  psp_store_u8(RECORD + QUEST_DEFINITION_AREA_SELECTOR, 13);
  run(eb::play_kind_count::address);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_KIND_COUNTERS + 12), 255u);
  // No case at all past the table, also for a selector the quest world reads as negative.
  for (const u32 selector : {32u, 0xFFu}) {
    // 32 is the first index past the table. 0xFF would be -1 as a signed byte and pass a signed
    // "less than 32" check, so the bound has to hold for the unsigned value.
    psp_store_u8(RECORD + QUEST_DEFINITION_AREA_SELECTOR, static_cast<u8>(selector));
    run(eb::play_kind_count::address);
    for (u32 c = 0; c < 14; ++c) {
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_KIND_COUNTERS + c), c == 12 ? 255u : 0u) << selector << " " << c;
    }
  }
}

TEST_F(PlayStateTest, PointSnapTakesTheLastPointInReach) {
  constexpr u32 OUT = 0x09300000, IN = 0x09300100;
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 7);
  // Writes record n of the point table: 16 bytes with the area as a halfword at +0 and x, y, z as
  // floats at +4, +8 and +12. The table has its own fixed address and is not part of PLAY.
  auto point = [](u32 n, u32 area, f32 x, f32 y, f32 z) {
    psp_store_u16(PLAY_STATE_AREA_POINTS + 16 * n, static_cast<u16>(area));
    psp_store_float(PLAY_STATE_AREA_POINTS + 16 * n + 4, x);
    psp_store_float(PLAY_STATE_AREA_POINTS + 16 * n + 8, y);
    psp_store_float(PLAY_STATE_AREA_POINTS + 16 * n + 12, z);
  };
  point(3, 7, 10, 0, 0);
  point(100, 8, 1, 2, 3);    // another area
  point(369, 7, 13, 4, 0);   // the last record, 5 away
  // The input block is four floats, the position and then the radius; the output is three floats.
  auto snap = [&](f32 x, f32 y, f32 z, f32 r) {
    psp_store_float(IN, x);
    psp_store_float(IN + 4, y);
    psp_store_float(IN + 8, z);
    psp_store_float(IN + 12, r);
    reg(R_A1) = OUT;
    reg(R_A2) = IN;
    call(eb::area_point_snap::address);
    return std::vector<f32>{psp_load_float(OUT), psp_load_float(OUT + 4), psp_load_float(OUT + 8)};
  };
  EXPECT_EQ(snap(10, 0, 0, 0), (std::vector<f32>{10, 0, 0}));      // radius 0: the exact point
  EXPECT_EQ(snap(10, 0, 0.5f, 0), (std::vector<f32>{10, 0, 0.5f}));  // nothing: the input
  // Point 369 lies exactly on the edge: 3*3 + 4*4 = 25 = 5*5, so the comparison includes equality.
  // Point 3 is at distance 0, yet the later record wins, so the search doesn't pick the nearest.
  EXPECT_EQ(snap(10, 0, 0, 5), (std::vector<f32>{13, 4, 0}));      // both reach: the last one
  // Point 100 matches the position exactly but belongs to area 8, so the area filter drops it.
  EXPECT_EQ(snap(1, 2, 3, 100), (std::vector<f32>{13, 4, 0}));
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 9);
  // No point was written for area 9, so even a radius of 1000 gives back the input.
  EXPECT_EQ(snap(1, 2, 3, 1000), (std::vector<f32>{1, 2, 3}));

  // At the edge the squared distance is the VFPU's: lane differences, then the dot product
  // summed from 0 in lane order. This radius squared equals it; the exact distance (and the
  // sum taken in another order) lies beyond it, and one unit less of radius misses.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 11);
  point(200, 11, -48.375f, -24.75f, -20.125f);
  const f32 p[3] = {16.265625f, 1.765625f, -22.984375f};
  const f32 edge = std::bit_cast<f32>(0x428BDA2Eu);
  // Lanes of one vector sit 0x20 register numbers apart: 0x10 takes the position, 0x11 the point,
  // 0x12 the difference and 0x13 the dot product.
  for (u32 k = 0; k < 3; ++k) {
    psp_vfpu_write_reg(0x10 + 0x20 * k, std::bit_cast<u32>(p[k]));
    psp_vfpu_write_reg(0x11 + 0x20 * k, psp_load_u32(PLAY_STATE_AREA_POINTS + 16 * 200 + 4 + 4 * k));
  }
  psp_vfpu_vsub(0x12, 0x10, 0x11, 3);
  psp_vfpu_vdot(0x13, 0x12, 0x12, 3);
  // Checks the premise, not the routine: unless the squared radius equals the dot product bit for
  // bit, the two snaps below would not sit on either side of the edge.
  EXPECT_EQ(psp_vfpu_read_reg(0x13), std::bit_cast<u32>(edge * edge));
  EXPECT_EQ(snap(p[0], p[1], p[2], edge), (std::vector<f32>{-48.375f, -24.75f, -20.125f}));
  EXPECT_EQ(snap(p[0], p[1], p[2], std::bit_cast<f32>(0x428BDA2Du)), (std::vector<f32>(p, p + 3)));
}

TEST_F(PlayStateTest, DataBlockLookups) {
  // play_list_find: kind -1's list at offset 0x100 with ids 5 and 9.
  constexpr u32 LISTS = 0x09200000;
  // The pointer is set one word into the block so that index -1 lands on LISTS itself.
  psp_store_u32(PLAY + QUEST_CONTEXT_LIST_OFFSETS, LISTS + 4);
  psp_store_u32(LISTS, 0x100);  // kind -1
  // Entries are 16 bytes: the id at +0, the offset for which = 0 at +8 and the one for which = 1
  // at +12.
  psp_store_u32(DATA + 0x100, 5);
  psp_store_u32(DATA + 0x108, 0x40);
  psp_store_u32(DATA + 0x10C, 0xFFFFFFFF);
  psp_store_u32(DATA + 0x110, 9);
  psp_store_u32(DATA + 0x118, 0);
  psp_store_u32(DATA + 0x11C, 0x80);
  EXPECT_EQ(run(eb::play_list_find::address, 9, 1, 0xFF), 0u);  // no play data in place
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 1);
  struct Case {
    u32 id, which, want;
  };
  // In turn: an offset gets DATA added; 0xFFFFFFFF passes through without the base; only the low
  // 16 bits of the id count, so 0x10009 finds 9; a zero offset gives 0, not DATA; and an unknown
  // id gives 0.
  const Case CASES[] = {{5, 0, DATA + 0x40}, {5, 1, 0xFFFFFFFF}, {0x10009, 1, DATA + 0x80}, {9, 0, 0}, {7, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    // The kind is the low byte of a3, sign-extended: 0x1FF is read as 0xFF, that is -1.
    EXPECT_EQ(run(eb::play_list_find::address, c.id, c.which, 0x1FF), c.want);
  }
  EXPECT_EQ(run(eb::play_list_find::address, 5, 0, 0), 0u);  // kind 0 has no list

  // play_block_pick: an address with the data in place, the raw offset without.
  constexpr u32 PICK = 0x09210000;
  psp_store_u32(PLAY + QUEST_CONTEXT_PICK_BLOCK, PICK);
  psp_store_u32(PICK + 8, 0x20);
  psp_store_u32(PICK + 12, 0);
  EXPECT_EQ(run(eb::play_block_pick::address, 0), DATA + 0x20);
  EXPECT_EQ(run(eb::play_block_pick::address, 1), 0u);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0);
  EXPECT_EQ(run(eb::play_block_pick::address, 0), 0x20u);
  EXPECT_EQ(run(eb::play_block76_entry::address), 0u);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 1);
  psp_store_u32(PLAY + QUEST_CONTEXT_HEADER, 0x09220000);
  psp_store_u32(0x09220008, 0x30);
  EXPECT_EQ(run(eb::play_block76_entry::address), DATA + 0x30);

  // Two steps, both relative to DATA: this word gives the offset of a table, and entry 3 of that
  // table, at 0x200 + 12, gives 0x44. The result is DATA + 0x44, not the table's address plus
  // 0x44.
  psp_store_u32(0x08A5C464, 0x200);
  psp_store_u32(DATA + 0x200 + 4 * 3, 0x44);
  EXPECT_EQ(run(eb::play_block_entry::address, 3), DATA + 0x44);

  psp_store_u32(PLAY + QUEST_CONTEXT_RECORD, 0x09230000);
  // Only bit 23 decides: 0x800000 answers 1, while 0x7FFFFF, with every lower bit set, answers 0.
  psp_store_u32(0x09230000, 0x800000);
  EXPECT_EQ(run(eb::play_record_flag_test::address), 1u);
  psp_store_u32(0x09230000, 0x7FFFFF);
  EXPECT_EQ(run(eb::play_record_flag_test::address), 0u);
  run(eb::play_flag284_set::address);
  EXPECT_EQ(psp_load_u8(PLAY + 284), 1u);
}

TEST_F(PlayStateTest, AreaRecordAndFlagCheck) {
  psp_store_u32(0x09A4F060, 0x09240000);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 6);
  // The fake captures this by reference, so each later assignment changes the position it reports.
  // The caller's a1 (0x77) must arrive as its a2, behind the list address and the area number.
  u32 position = 2;
  fake_fn(eb::area_list_position::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x09240000u);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), 0x77u);
    reg(R_V0) = position;
  });
  psp_store_u32(PLAY + QUEST_CONTEXT_AREA_OFFSETS, 0x09250000);
  // Position 2 selects the word at 2 * 4 = 8. Entry 1 is left unwritten and serves as the zero
  // offset below.
  psp_store_u32(0x09250000 + 8, 0x60);
  EXPECT_EQ(run(eb::play_area_record::address, 0x77), DATA + 0x60);
  position = 1;  // a zero offset
  EXPECT_EQ(run(eb::play_area_record::address, 0x77), 0u);
  position = 0x7FFFF;  // 0xFFFF in 16 bits
  EXPECT_EQ(run(eb::play_area_record::address, 0x77), 0u);

  u32 mapped = 0;
  fake_fn(eb::stage_param_by_area::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    reg(R_V0) = mapped;
  });
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 84);
  // Equals area id 84 only once cut to 16 bits, so the check must ignore the upper half. With 85
  // the ids differ and the answer is 1.
  mapped = 0x10000 + 84;
  EXPECT_EQ(run(eb::play_area_flag_check::address), 0u);
  mapped = 85;
  EXPECT_EQ(run(eb::play_area_flag_check::address), 1u);
  // The mapped area still differs here, so the 0 comes from the flag alone, which overrides the
  // comparison.
  psp_store_u32(PLAY + QUEST_CONTEXT_FLAGS, 0x1000);
  EXPECT_EQ(run(eb::play_area_flag_check::address), 0u);
}

}  // namespace
