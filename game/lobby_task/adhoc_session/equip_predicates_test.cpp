// The lobby equipment screens' queries: the option menu's count and bits, the own pieces'
// attribute tests, the colour extras' agreement, the filter selection's slot and the clamped
// colour byte adjustment.
#include <gtest/gtest.h>

#include <array>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Game state, manager and player record have separate addresses, so the fakes can tell which one
// was passed.
constexpr u32 GAME_STATE = 0x08A00000, MANAGER = 0x09A60000, PLAYER = 0x09A61000;
// The two numbers differ so that mixing them up is caught: 3 looks up the player record, and the 2
// stored in that record is what the attribute call must receive.
constexpr u32 OWN_INDEX = 3, OWN_SLOT = 2;

// Fakes the chain behind an attribute query: player record, then slot to equipment code, then code
// to attribute. The tests fill the attribute table and the colour entries and check what the
// queries make of them.
class EquipPredicateTest : public GuestTest {
 protected:
  // The attribute by equipment code (0, 2, 3, 4, 5 for slots 0..4).
  std::array<u32, 8> attribute{};

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, OWN_INDEX);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, OWN_SLOT);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), OWN_INDEX);
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::slot_to_equip_code::address, [this] {
      // Code 1 is skipped, so slot and code differ from slot 1 on: slot 2 gives code 3. Passing a
      // slot where a code belongs would read the wrong attribute.
      const u32 codes[5] = {0, 2, 3, 4, 5};
      const u32 s = reg(R_A1) & 0xFF;
      reg(R_V0) = 0x300 | (s < 5 ? codes[s] : 0);  // a high byte the callers must drop
    });
    fake_fn(eb::char_equip_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), OWN_SLOT);
      EXPECT_LT(reg(R_A2), 8u);
      // The 0x500 must be masked off by the caller before it compares. The & 7 keeps the index
      // inside the array even after the expectation above has failed, since that doesn't stop the
      // test.
      reg(R_V0) = 0x500 | attribute[reg(R_A2) & 7];
    });
  }

  void set_slot_attribute(u32 slot, u32 value) {
    const u32 codes[5] = {0, 2, 3, 4, 5};
    attribute[codes[slot]] = value;
  }
  u32 attr_equals(u32 value, u32 slot) {
    // An arbitrary value, as the routine overwrites a0 without reading it.
    reg(R_A0) = 0x1234;
    reg(R_A1) = value;
    reg(R_A2) = slot;
    call(lt::own_piece_attr_equals::address);
    return reg(R_V0);
  }
  void set_colours(u32 slot, u32 b0, u32 b1, u32 b2, u32 b3) {
    // Each slot has a four-byte entry: the high nibble of byte 0 is the mode, and bytes 1 to 3 are
    // compared between pieces.
    const u32 at = GAME_STATE + GAME_STATE_LOCAL_COLOURS + 4 * slot;
    psp_store_u8(at, b0);
    psp_store_u8(at + 1, b1);
    psp_store_u8(at + 2, b2);
    psp_store_u8(at + 3, b3);
  }
  u32 extras_agree() {
    reg(R_A0) = 0x4321;
    call(lt::own_slot_extras_agree::address);
    return reg(R_V0);
  }
};

TEST_F(EquipPredicateTest, OptionCountAndBitsFollowBitsZeroAndTwo) {
  struct Case {
    u32 byte, count, bits;
  };
  // The count is 4 plus one for each of bits 0 and 2. 0xFE has only bit 2 of the pair, giving 5
  // and 2; 0xFA has neither, giving 4 and 0 despite its other bits.
  const Case cases[] = {{0x00, 4, 0}, {0x01, 5, 1}, {0x04, 5, 2}, {0x05, 6, 3}, {0xFF, 6, 3}, {0xFE, 5, 2}, {0xFA, 4, 0}, {0x02, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    psp_store_u8(GAME_STATE + GAME_STATE_MAKE_NOTICES, c.byte);
    call(lt::state_6ac3d_count::address);
    EXPECT_EQ(reg(R_V0), c.count);
    call(lt::state_6ac3d_bits::address);
    EXPECT_EQ(reg(R_V0), c.bits);
  }
}

TEST_F(EquipPredicateTest, OneSlotComparesItsPieceOnly) {
  set_slot_attribute(2, 3);
  set_slot_attribute(4, 7);
  EXPECT_EQ(attr_equals(3, 2), 1u);
  EXPECT_EQ(attr_equals(0x103, 2), 1u);  // low bytes only
  EXPECT_EQ(attr_equals(7, 2), 0u);
  EXPECT_EQ(attr_equals(7, 4), 1u);
  EXPECT_EQ(attr_equals(0, 0), 1u);
  EXPECT_EQ(attr_equals(0, 6), 1u);      // a slot of 6 or more is slot 0's code
  EXPECT_EQ(attr_equals(7, 0x104), 1u);  // the slot's low byte
  // Seven queries, one attribute read each: a single-slot query does not go on to other slots.
  EXPECT_EQ(calls(eb::char_equip_attr::address), 7u);
}

TEST_F(EquipPredicateTest, AnySlotFindsTheFirstCarrier) {
  EXPECT_EQ(attr_equals(9, 5), 0u);
  // Without a match the loop reads all five slots before it answers 0.
  EXPECT_EQ(calls(eb::char_equip_attr::address), 5u);
  set_slot_attribute(4, 9);
  EXPECT_EQ(attr_equals(9, 5), 1u);
  EXPECT_EQ(attr_equals(0x209, 0x105), 1u);
  // Slot 4 is the last one looked at, so each of the two hits also costs five reads: 5 + 5 + 5 =
  // 15.
  EXPECT_EQ(calls(eb::char_equip_attr::address), 15u);
  set_slot_attribute(1, 9);
  EXPECT_EQ(attr_equals(9, 5), 1u);
  EXPECT_EQ(calls(eb::char_equip_attr::address), 17u);  // stops at slot 1
}

TEST_F(EquipPredicateTest, ItemAttributeComparesLowBytes) {
  fake_fn(eb::own_equip_attr::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 4u);
    // The fourth argument is passed on whole, whereas the third is cut to its low byte, 0x304 to
    // 4.
    EXPECT_EQ(reg(R_A2), 0x00012345u);
    reg(R_V0) = 0x703;
  });
  for (u32 value : {3u, 0x103u, 4u, 0x300u}) {
    reg(R_A1) = value;
    reg(R_A2) = 0x304;
    reg(R_A3) = 0x00012345;
    call(lt::item_attr_equals::address);
    EXPECT_EQ(reg(R_V0), (value & 0xFF) == 3 ? 1u : 0u) << value;
  }
}

// With no piece of attribute 3 there is nothing to compare, and the answer is 1 even though slot
// 0's entry has mode 1.
TEST_F(EquipPredicateTest, ExtrasAgreeWithoutColourPieces) {
  set_colours(0, 0x10, 1, 2, 3);  // never looked at: no piece of attribute 3
  set_colours(1, 0, 9, 9, 9);
  EXPECT_EQ(extras_agree(), 1u);
}

TEST_F(EquipPredicateTest, ExtrasOfColourPiecesMustMatch) {
  struct Case {
    const char* what;
    std::array<u32, 4> other;
    u32 agree;
  };
  // Slot 1 comes first and sets the reference 5, 6, 7; slot 3 is then held against it. Mode 1
  // fails even with equal bytes (0x1F >> 4 = 1), while modes 0 and 2 pass, and the low nibble has
  // no effect.
  const Case cases[] = {
      {"same", {0x20, 5, 6, 7}, 1}, {"byte 1", {0, 4, 6, 7}, 0}, {"byte 2", {0, 5, 7, 7}, 0},
      {"byte 3", {0, 5, 6, 8}, 0},  {"mode 1", {0x1F, 5, 6, 7}, 0}, {"mode 2", {0x2F, 5, 6, 7}, 1},
  };
  set_slot_attribute(1, 3);
  set_slot_attribute(3, 3);
  set_slot_attribute(4, 2);
  set_colours(4, 0, 1, 1, 1);  // not a colour piece
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_colours(1, 0x00, 5, 6, 7);
    set_colours(3, c.other[0], c.other[1], c.other[2], c.other[3]);
    EXPECT_EQ(extras_agree(), c.agree);
  }
}

// A lone piece sets the reference and so matches itself, which leaves the mode as the only thing
// that can make it disagree.
TEST_F(EquipPredicateTest, ASeparateModeDisagreesEvenAlone) {
  set_slot_attribute(2, 3);
  set_colours(2, 0x15, 1, 2, 3);
  EXPECT_EQ(extras_agree(), 0u);
  set_colours(2, 0x05, 1, 2, 3);
  EXPECT_EQ(extras_agree(), 1u);
}

TEST_F(EquipPredicateTest, FilterSelectionGoesThroughTheCaseTable) {
  // These are entry points inside the routine, which jumps to whichever address the table holds.
  // The table's order therefore decides the mapping: the first leads to the answer 0, the last to
  // 5.
  const u32 cases[6] = {0x09aee5fc, 0x09aee5dc, 0x09aee5e4, 0x09aee5ec, 0x09aee5f4, 0x09aee5d4};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(SLOT_FILTER_CASES + 4 * k, cases[k]);
  const u32 want[6] = {0, 1, 2, 3, 4, 5};
  for (u32 k = 0; k < 6; ++k) {
    // Only the low byte selects the case, so 0x302 acts as 2.
    reg(R_A1) = 0x300 + k;
    reg(R_V0) = 0xABCD;
    call(lt::map6_by_table::address);
    EXPECT_EQ(reg(R_V0), want[k]) << k;
  }
  // From 6 up the table is not read and the answer is 5; 0x106 counts as 6.
  for (u32 k : {6u, 7u, 0xFFu, 0x106u}) {
    reg(R_A1) = k;
    reg(R_V0) = 0xABCD;
    call(lt::map6_by_table::address);
    EXPECT_EQ(reg(R_V0), 5u) << k;
  }
}

TEST_F(EquipPredicateTest, ClampedAdditionKeepsBytesInRange) {
  constexpr u32 ENTRY = 0x08B00000;
  struct Case {
    std::array<u32, 4> before;
    u32 a2, a3, t0;
    std::array<u32, 4> after;
    u32 landed;
  };
  // The answer is 1 if at least one non-zero amount landed without clamping. In the first case 250
  // + 10 = 260 becomes 255 and 5 - 10 becomes 0, but 0 + 255 fits, so it is 1. Exactly 255 still
  // fits; 256 is clamped. Adding 0x7FFFFFFF to 2 wraps to a negative sum, so that byte becomes 0,
  // not 255.
  const Case cases[] = {
      {{9, 250, 5, 0}, 10, 0xFFFFFFF6u, 255, {9, 255, 0, 255}, 1},
      {{9, 250, 5, 7}, 10, 0, 0, {9, 255, 5, 7}, 0},
      {{9, 250, 5, 7}, 0, 0xFFFFFFF6u, 0, {9, 250, 0, 7}, 0},
      {{9, 250, 5, 7}, 0, 0, 0, {9, 250, 5, 7}, 0},
      {{9, 255, 0, 1}, 0xFFFFFF01u, 0, 0xFFFFFFFFu, {9, 0, 0, 0}, 1},
      {{9, 1, 2, 3}, 0x80000000u, 0x7FFFFFFFu, 1, {9, 0, 0, 4}, 1},
      {{9, 1, 2, 200}, 0, 0, 55, {9, 1, 2, 255}, 1},
      {{9, 1, 2, 200}, 0, 0, 56, {9, 1, 2, 255}, 0},
  };
  for (const Case& c : cases) {
    for (u32 k = 0; k < 4; ++k) psp_store_u8(ENTRY + k, c.before[k]);
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = ENTRY;
    reg(R_A2) = c.a2;
    reg(R_A3) = c.a3;
    reg(R_T0) = c.t0;
    call(lt::byte_triple_add_clamped::address);
    EXPECT_EQ(reg(R_V0), c.landed);
    // Byte 0 is checked too: it must keep its 9, since the amounts apply to bytes 1 to 3.
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u8(ENTRY + k), c.after[k]) << k;
  }
}

}  // namespace
