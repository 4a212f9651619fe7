// The category set and the cyclic pouch search: skill grants and their pairs, the base set, the
// moves of each mode, the slot tests and kind 10's wider pouch.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace {

namespace eb = game::eboot;

// Runs the category-mask routines and the pouch search on records written straight into guest
// memory. SetUp leaves a character that gets past the search's opening checks, and each test then
// changes the fields it is about. The search reaches the pouch through a fake pouch_slot_ptr that
// returns real slot addresses and logs its calls, so the log shows which slots were tested and in
// what order. Cases within a test share memory, so each case has to overwrite whatever the one
// before it stored.
constexpr u32 CHARACTER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 EQUIP_ID = 21;

// A pouch slot is 4 bytes, the item id in the low half and the count in the high half, as the
// search reads them.
u32 slot(u32 s) { return GAME_STATE + GAME_STATE_POUCH + 4 * s; }
u32 item_data(u32 id) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id; }

class CategorySelectTest : public GuestTest {
 protected:
  // The search needs three things before it looks at the pouch: a player index equal to the game
  // state's (1 here), a state byte of exactly 1, and equipment kind 6.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, 1);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_GAUGE_FROZEN, 1);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, 6);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_EQUIP_ID, EQUIP_ID);
    // The search passes the pointer stored at GAME_STATE_PTR as a0, so this gives the same address
    // as slot(a1).
    fake_logged(eb::pouch_slot_ptr::address, "pouch_slot_ptr", [] {
      guest_regs.r[R_V0] = guest_regs.r[R_A0] + GAME_STATE_POUCH + 4 * guest_regs.r[R_A1];
    });
  }
  // Takes at most six ids. The rest of the six bytes become 1, an id neither mask routine asks
  // for, so skills of an earlier call cannot grant bits.
  static void skills(std::initializer_list<u32> ids) {
    u32 i = 0;
    for (u32 id : ids) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i++, id);
    for (; i < 6; ++i) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i, 1);
  }
  // Writes the record that player_category_mask_get finds through the character's equipment id, so
  // it must use the EQUIP_ID that SetUp stored.
  static void base_set(u32 set) {
    psp_store_u32(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * EQUIP_ID + EQUIP_KIND6_RECORD_CATEGORY_SET, set);
  }
  u32 run(u32 function) {
    reg(R_A0) = CHARACTER;
    reg(R_A1) = 0xDEAD;  // ignored
    reg(R_A2) = 0xBEEF;
    call(function);
    return reg(R_V0);
  }
  u32 select(u32 start, u32 mode) {
    // Without this, tested() would also return the slots of earlier searches.
    call_log.clear();
    reg(R_A0) = CHARACTER;
    reg(R_A1) = start;
    reg(R_A2) = mode;
    call(eb::pouch_category_slot_select::address);
    return reg(R_V0);
  }
  static void put(u32 s, u32 id, u32 count) {
    psp_store_u16(slot(s), id);
    psp_store_u16(slot(s) + 2, count);
  }
  // The pouch slots tested, in order: a1 of each pouch_slot_ptr.
  std::vector<u32> tested() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) out.push_back(c.arg(1));
    return out;
  }
};

// Once the first skill of a pair is found the second is not asked for: 59 with 60 gives 0x8, not
// 0x38. Skill 58 belongs to no pair, so 58 with 60 gives 0x7 | 0x38 = 0x3F. The last case holds
// ids that only the kind 10 routine knows.
TEST_F(CategorySelectTest, SkillGrantsTakeTheFirstOfEachPair) {
  struct Case { std::vector<u32> ids; u32 mask; } const cases[] = {
      {{}, 0},
      {{58}, 0x7},
      {{59, 60}, 0x8},
      {{58, 60}, 0x3F},
      {{60}, 0x38},
      {{61, 62}, 0x40},
      {{62}, 0x1C0},
      {{63, 64}, 0x200},
      {{64}, 0xE00},
      {{65, 66}, 0x1000},
      {{66}, 0x7000},
      {{58, 59, 61, 63, 65}, 0x7 | 0x8 | 0x40 | 0x200 | 0x1000},
      {{58, 60, 62, 64, 66}, 0x7FFF},
      {{195, 196}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    u32 i = 0;
    for (u32 id : c.ids) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i++, id);
    for (; i < 6; ++i) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i, 1);
    EXPECT_EQ(run(eb::skill_category_mask::address), c.mask);
  }
}

// There are no pairs here, so all five skills add up: 0x04 | 0x08 | 0x10 | 0x02 | 0x20 = 0x3E. Bit
// 0 can only come from the base set.
TEST_F(CategorySelectTest, KindTenSkillsGrantIndependently) {
  struct Case { std::vector<u32> ids; u32 mask; } const cases[] = {
      {{}, 0}, {{195}, 0x04}, {{196}, 0x08}, {{197}, 0x10}, {{198}, 0x02}, {{199}, 0x20},
      {{195, 196, 197, 198, 199}, 0x3E}, {{58, 60}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    u32 i = 0;
    for (u32 id : c.ids) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i++, id);
    for (; i < 6; ++i) psp_store_u8(CHARACTER + PLAYER_CHARACTER_SKILL_IDS + i, 1);
    EXPECT_EQ(run(eb::skill_category_mask_kind10::address), c.mask);
  }
}

TEST_F(CategorySelectTest, CategorySetIsTheBaseSetAndTheSkillsOfTheKind) {
  base_set(0x80000001);
  // One skill from each routine's list, so the result tells which routine ran: 58 adds 0x7 for
  // kind 0, and 195 adds 0x4 for kind 10.
  skills({58, 195});
  struct Case { u32 state, kind, equip_kind, mask; } const cases[] = {
      {1, 0, 6, 0x80000007}, {1, 10, 6, 0x80000005}, {1, 0, 5, 0x80000007},  // the kind is not looked at
      {0, 0, 6, 0}, {2, 10, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.kind);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_GAUGE_FROZEN, c.state);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, c.equip_kind);
    EXPECT_EQ(run(eb::player_category_mask_get::address), c.mask);
  }
}

TEST_F(CategorySelectTest, SearchMovesByModeAndTestsAtMostTheWholePouch) {
  // Item 50's category is not stored in this test; it has to read as 0 to match this set.
  base_set(0x1);  // category 0 allowed
  skills({});
  psp_store_u8(item_data(50) + ITEM_DATA_TABLE_USE_BITS, 0x6);  // selectable for every kind
  // Modes 0 and 1 move once before the first test, while 2 and 3 test the start slot first. From
  // slot 5 in mode 0 with item 50 in slots 5 and 9, the search tests 6, 7, 8 and 9: first_tested
  // 6, tests 4, result 9. A search that finds nothing makes one test per slot, 24 or, for kind 10,
  // 25.
  struct Case {
    u32 kind, start, mode; std::vector<u32> passing;
    u32 result; u32 first_tested; u32 tests;
  } const cases[] = {
      {0, 24, 0, {}, 255, 1, 24},         // start out of range becomes 0, then moves
      {0, 24, 2, {}, 255, 0, 24},
      {0, 0, 1, {}, 255, 23, 24},
      {10, 0, 1, {}, 255, 24, 25},
      {0, 5, 2, {5, 9}, 5, 5, 1},         // current or next
      {0, 5, 0, {5, 9}, 9, 6, 4},
      {0, 5, 0, {5}, 5, 6, 24},           // the start slot is tested last
      {0, 5, 1, {5, 2}, 2, 4, 3},
      {0, 5, 3, {5, 2}, 5, 5, 1},
      {0, 1, 3, {20}, 20, 1, 6},          // backward wraps to 23
      {0, 22, 0, {1}, 1, 23, 3},          // forward wraps to 0
      {10, 23, 0, {24}, 24, 24, 1},       // kind 10 reaches slot 24
      {0, 5, 4, {5}, 5, 5, 1},            // other modes test the start again and again
      {0, 5, 7, {6}, 255, 5, 24},
      {0, 0x10005, 2, {5}, 0xFFFF, 0, 0}, // start as u16: 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.start << " " << c.mode);
    // Clears all 25 slots, including the one only kind 10 reaches, so no item is left from the
    // previous case.
    for (u32 s = 0; s < 25; ++s) put(s, 0, 0);
    for (u32 s : c.passing) put(s, 50, 1);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    // 0xFFFF is a marker, not a result: such a case checks only that slot 5 comes back, since
    // 0x10005 & 0xFFFF is 5, and skips the log checks.
    if (c.result == 0xFFFF) {
      EXPECT_EQ(select(c.start, c.mode), 5u);
      continue;
    }
    EXPECT_EQ(select(c.start, c.mode), c.result);
    // Has to be an ASSERT: it leaves the test on a mismatch, so the next line cannot index an
    // empty list.
    ASSERT_EQ(tested().size(), c.tests);
    EXPECT_EQ(tested()[0], c.first_tested);
  }
}

TEST_F(CategorySelectTest, SlotPassesOnlyWithUnitsTheFlagAndAnAllowedCategory) {
  // Bits 3 and 31 only. The category is masked with 31 before the shift, so 35 selects bit 3 and
  // 31 reaches the top bit.
  base_set(1u << 3 | 1u << 31);
  skills({});
  // Counts are signed 16-bit values: 0x7FFF is the largest that passes, and 0xFFFF reads as -1 and
  // fails. In the last row the count, flag and category would all pass, so the id of 0 alone
  // rejects the slot.
  struct Case {
    u32 kind, id, count, flags, category, passes;
  } const cases[] = {
      {0, 60, 1, 0x2, 3, 1},
      {0, 60, 0x7FFF, 0x2, 31, 1},
      {0, 60, 1, 0x2, 35, 1},    // category 35 tests bit 3
      {0, 60, 1, 0x2, 4, 0},
      {0, 60, 0, 0x2, 3, 0},     // no units
      {0, 60, 0xFFFF, 0x2, 3, 0},
      {0, 60, 1, 0x4, 3, 0},     // kind 10's flag
      {0, 60, 1, 0x1, 3, 0},
      {10, 60, 1, 0x4, 3, 1},
      {10, 60, 1, 0x2, 3, 0},
      {10, 128, 1, 0x4, 4, 1},   // item 128 passes any category for kind 10
      {10, 128, 1, 0x2, 4, 0},
      {0, 128, 1, 0x2, 4, 0},
      {0, 0, 5, 0x2, 3, 0},      // an empty slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.id << " " << c.count << " " << c.flags);
    for (u32 s = 0; s < 25; ++s) put(s, 0, 0);
    put(7, c.id, c.count);
    psp_store_u8(item_data(c.id) + ITEM_DATA_TABLE_USE_BITS, c.flags);
    psp_store_u16(item_data(c.id) + ITEM_DATA_TABLE_CATEGORY, c.category);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_KIND, c.kind);
    // Mode 2 tests slot 7 first. As the other slots are empty, a rejected item means a full lap
    // and 255.
    EXPECT_EQ(select(7, 2), c.passes ? 7u : 255u);
  }
}

TEST_F(CategorySelectTest, SearchRefusesOtherPlayersAndOtherEquipment) {
  base_set(0x1);
  put(0, 50, 1);
  psp_store_u8(item_data(50) + ITEM_DATA_TABLE_USE_BITS, 0x2);
  // Shows that the search succeeds with the state SetUp left, so each 255 below comes from the one
  // field its row changes.
  EXPECT_EQ(select(0, 2), 0u);
  struct Case { u32 player, state, equip_kind; } const cases[] = {{2, 1, 6}, {1, 0, 6}, {1, 2, 6}, {1, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " " << c.state << " " << c.equip_kind);
    psp_store_u16(CHARACTER + PLAYER_CHARACTER_PLAYER_INDEX, c.player);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_GAUGE_FROZEN, c.state);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_EQUIP_KIND, c.equip_kind);
    EXPECT_EQ(select(0, 2), 255u);
    // An empty log shows that the refusal came before any slot was looked up.
    EXPECT_TRUE(tested().empty());
  }
}

}  // namespace
