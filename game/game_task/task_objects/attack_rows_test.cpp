/*
 * Runs the attack-row loaders, the per-frame row timer and the attack attribute code against guest
 * memory, with the game's own calls replaced by fakes. A test writes rows into a table, puts
 * arguments in the a-registers as the guest would, runs an entry by address and reads the object's
 * fields back. The two fixtures divide the work: one fakes object ids and loads and steps rows,
 * the other fakes the owner's skills, saved list and weapon attributes. Expected values are
 * written out as numbers, so a change in halving, masking or rounding shows up here.
 */
#include <array>

#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
// The loaders take the address of this word, not of the table, and read the table's address
// through it; the object keeps the word's address too.
constexpr u32 TABLE_WORD = 0x08A50000;
constexpr u32 TABLE = 0x08A50100;
constexpr u32 PLAYERS = 0x08A60000;

// The row fields the tests vary; the remaining bytes of the 24 come from the fill pattern in
// put_row.
struct Row {
  u8 delay, duration, power;
  u16 flags;
  u8 value, next, count_a, count_b;
};

void put_row(u32 index, const Row& r) {
  const u32 at = TABLE + 24 * index;
  // Each byte first gets a value that depends on its position, so a skipped or shifted copy can be
  // seen. The fill has to come before the fields, which overwrite parts of it.
  for (u32 i = 0; i < 24; ++i) psp_store_u8(at + i, 0x40 + i);
  psp_store_u8(at + 0, r.delay);
  psp_store_u8(at + 1, r.duration);
  psp_store_u8(at + 2, r.power);
  psp_store_u16(at + 12, r.flags);
  psp_store_u8(at + 14, r.value);
  psp_store_u8(at + 19, r.next);
  psp_store_u8(at + 21, r.count_a);
  psp_store_u8(at + 22, r.count_b);
}

// Order of the result: phase, delay, duration, count a, count b. The expected arrays below follow
// it.
std::array<u32, 5> timer(u32 o) {
  return {psp_load_u8(o + TASK_OBJECT_ROW_PHASE), psp_load_u8(o + TASK_OBJECT_ROW_DELAY),
          psp_load_u8(o + TASK_OBJECT_ROW_DURATION), psp_load_u8(o + TASK_OBJECT_ROW_COUNT_A),
          psp_load_u8(o + TASK_OBJECT_ROW_COUNT_B)};
}

}  // namespace

class AttackRowsTest : public TaskObjectsTest {
 protected:
  // Object ids count up from 100, one for each draw, so the id found in the object also tells how
  // many loads have run.
  u32 next_id = 100;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(TABLE_WORD, TABLE);
    // The player index is wider than a byte here; the loader keeps 0x03 of 0x0203.
    psp_store_u16(OWNER + 486, 0x0203);
    fake_fn(eb::game_state_next_object_id::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = next_id++;
    });
  }
  // Goes through the loader that clears the element value and flags first, so nothing carries over
  // from an earlier load in the same test.
  void load(u32 index) {
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    reg(R_A2) = index;
    reg(R_A3) = TABLE_WORD;
    run(gt::task_object_load_record::address);
  }
  void step() {
    reg(R_A0) = OBJ;
    run(gt::task_object_row_step::address);
  }
};

TEST_F(AttackRowsTest, LoadCopiesTheRowAndHalvesItsCounts) {
  put_row(2, {5, 7, 90, 0x0012, 9, 0, 255, 11});
  psp_store_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS, 0x0010);  // cleared by this loader
  psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE, 30);
  psp_store_u8(OBJ + TASK_OBJECT_ROW_BYTE22, 1);
  psp_store_u32(OBJ + TASK_OBJECT_HIT_TARGET, 0x1234);
  psp_store_u32(OBJ + TASK_OBJECT_HIT_JOINT, 0x5678);
  load(2);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_ROW_TABLE), TABLE_WORD);
  EXPECT_EQ(timer(OBJ), (std::array<u32, 5>{1, 2, 3, 255, 5}));  // 5 >> 1, 7 >> 1, 11 >> 1
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), 90u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0012u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 9u);
  // Byte 23 is not set by put_row and still holds the pattern, which proves that the copy reaches
  // the end of the row.
  EXPECT_EQ(psp_load_u8(OBJ + 28 + 23), 0x40u + 23);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_OWNER_INDEX), 3u);  // low byte of +486
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_BYTE22), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_HIT_TARGET), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_HIT_JOINT), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OBJECT_ID), 100u);
  // Count a is left alone only at 255; 9 is halved like the other counts, giving 4.
  put_row(3, {0, 0, 0, 0, 0, 0, 9, 0});
  load(3);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_COUNT_A), 4u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OBJECT_ID), 101u);
}

TEST_F(AttackRowsTest, CopyKeepsEarlierStatusUnlessItsValueIsZero) {
  struct Case {
    u16 old_flags;
    u8 old_value;
    u16 flags;
    u8 value;
  };
  // Earlier flags are masked with 0x01F7 before they are merged. 0x0018 leaves 0x0010, which joins
  // the row's 0x0002 as 0x0012 and brings its value 20 along. 0x0008 and 0x0200 mask to 0, so the
  // old value is dropped as well and the row's 7 stands.
  const Case CASES[] = {{0x0018, 20, 0x0012, 20}, {0x0018, 0, 0x0002, 7}, {0x0008, 20, 0x0002, 7},
                        {0x0200, 20, 0x0002, 7}, {0x0101, 5, 0x0103, 5}};
  put_row(1, {0, 0, 0, 0x0002, 7, 0, 255, 0});
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.old_flags);
    // This entry is run directly because task_object_load_record would clear the flags under test;
    // the table word must therefore be set by hand.
    psp_store_u32(OBJ + TASK_OBJECT_ROW_TABLE, TABLE_WORD);
    psp_store_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS, c.old_flags);
    psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE, c.old_value);
    reg(R_A0) = OBJ;
    reg(R_A1) = OWNER;
    reg(R_A2) = 1;
    run(gt::task_object_copy_row::address);
    EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), c.value);
  }
}

TEST_F(AttackRowsTest, UnownedLoadsMarkNoOwner) {
  put_row(4, {9, 3, 1, 0x0010, 4, 0, 6, 2});
  psp_store_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS, 0x0001);
  psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE, 50);
  reg(R_A0) = OBJ;
  // Without an owner argument the registers move up: a1 is the row index and a2 the table word.
  reg(R_A1) = 4;
  reg(R_A2) = TABLE_WORD;
  run(gt::task_object_load_record_unowned::address);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_ROW_TABLE), TABLE_WORD);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_OWNER_INDEX), 255u);
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS), 0x0010u);  // nothing kept
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE), 4u);
  EXPECT_EQ(timer(OBJ), (std::array<u32, 5>{1, 4, 1, 3, 1}));
  EXPECT_EQ(psp_load_u16(OBJ + TASK_OBJECT_OBJECT_ID), 100u);
}

TEST_F(AttackRowsTest, TimerRunsDelayActiveAndOff) {
  put_row(0, {4, 6, 0, 0, 0, 0, 255, 10});
  load(0);
  // Halved, the row starts with delay 2, duration 3 and count b 5. Two steps take the delay to 0,
  // and the third finds it 0, turns active and already uses up one frame of duration and count b.
  // The sixth step finds the duration spent and returns before the counts, so count b stays at 2.
  const std::array<u32, 5> STEPS[] = {
      {1, 1, 3, 255, 5}, {1, 0, 3, 255, 5}, {2, 0, 2, 255, 4}, {2, 0, 1, 255, 3},
      {2, 0, 0, 255, 2}, {0, 0, 0, 255, 2}, {0, 0, 0, 255, 2},
  };
  for (const auto& expected : STEPS) {
    step();
    EXPECT_EQ(timer(OBJ), expected);
  }
}

// A spent row with no next row switches the timer off and clears a delay left standing.
TEST_F(AttackRowsTest, SpentRowWithoutANextRowClearsItsDelay) {
  put_row(0, {0, 0, 0, 0, 0, 0, 255, 0});
  load(0);
  // Phase 2 skips the delay countdown, so the 5 is still there when the step finds the duration
  // spent.
  psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 2);
  psp_store_u8(OBJ + TASK_OBJECT_ROW_DELAY, 5);
  step();
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DELAY), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_DURATION), 0u);
}

TEST_F(AttackRowsTest, CountARunsDownBeforeCountB) {
  put_row(0, {0, 6, 0, 0, 0, 0, 4, 4});
  load(0);  // duration 3, counts 2 and 2
  // Count b waits until count a has reached 0: the first two steps take a from 2 to 0, the third
  // takes b to 1. The step that switches off touches neither.
  const std::array<u32, 5> STEPS[] = {{2, 0, 2, 1, 2}, {2, 0, 1, 0, 2}, {2, 0, 0, 0, 1}, {0, 0, 0, 0, 1}};
  for (const auto& expected : STEPS) {
    step();
    EXPECT_EQ(timer(OBJ), expected);
  }
}

TEST_F(AttackRowsTest, HoldAndOddPhasesFreezeTheTimer) {
  put_row(0, {4, 6, 0, 0, 0, 0, 255, 10});
  load(0);
  psp_store_u8(OBJ + TASK_OBJECT_ROW_HOLD, 1);
  step();
  EXPECT_EQ(timer(OBJ), (std::array<u32, 5>{1, 2, 3, 255, 5}));
  psp_store_u8(OBJ + TASK_OBJECT_ROW_HOLD, 0);
  // With the hold released, a phase above 2 must stop the step by itself.
  psp_store_u8(OBJ + TASK_OBJECT_ROW_PHASE, 3);
  step();
  EXPECT_EQ(timer(OBJ), (std::array<u32, 5>{3, 2, 3, 255, 5}));
}

TEST_F(AttackRowsTest, SpentRowChainsToTheNextForTheOwnersPlayer) {
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
  // Starts at a slot that is never expected, so a missing lookup cannot pass for a correct one in
  // the first case.
  u32 asked_slot = 99;
  fake_fn(eb::player_table_get::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    asked_slot = reg(R_A1);
    reg(R_V0) = OWNER;
  });
  struct Case {
    Row next_row;
    std::array<u32, 5> after;
  };
  // A chained row with a delay ends the step at once, so its count b stays at 3. Without a delay
  // the same step also spends the new row's first frame: duration 3 becomes 2 and count b 3
  // becomes 2. In the last case count a, halved to 2, goes to 1.
  const Case CASES[] = {
      {{4, 6, 0, 0, 0, 0, 255, 6}, {1, 2, 3, 255, 3}},  // a delay: back to phase 1
      {{0, 6, 0, 0, 0, 0, 255, 6}, {2, 0, 2, 255, 2}},  // none: active at once, counted
      {{0, 0, 0, 0, 0, 0, 5, 0}, {2, 0, 255, 1, 0}},    // duration 0 wraps as a byte
  };
  for (const Case& c : CASES) {
    // No delay, no duration and next row 5: the row is spent on its first step and chains there.
    put_row(0, {0, 0, 0, 0, 0, 5, 255, 0});
    put_row(5, c.next_row);
    load(0);
    // Two owner indices are in play: this one picks the slot to look up, while the 3 checked below
    // is read from the player that the lookup returns.
    psp_store_u8(OBJ + TASK_OBJECT_OWNER_INDEX, 2);
    step();
    EXPECT_EQ(asked_slot, 2u);
    EXPECT_EQ(timer(OBJ), c.after);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_OWNER_INDEX), 3u);
  }
}

TEST_F(AttackRowsTest, ChainWithoutAPlayerLoadsAsOwnerless) {
  // An empty player slot gives owner 0, which the copy must turn into index 255 instead of reading
  // from it.
  fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = 0; });
  put_row(0, {0, 0, 0, 0, 0, 5, 255, 0});
  put_row(5, {4, 4, 0, 0, 0, 0, 255, 0});
  load(0);
  step();
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_OWNER_INDEX), 255u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ROW_PHASE), 1u);
}

class AttackAttributesTest : public TaskObjectsTest {
 protected:
  // Equipment index of the owner; it selects the 28-byte record whose flags word the status test
  // writes.
  static constexpr u32 WEAPON = 7;
  bool skill = false, saved = false;
  // Indexed by attribute number. Signed, because zero and negative attributes must give no
  // element.
  s16 attributes[9] = {};
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(OBJ + TASK_OBJECT_OWNER, OWNER);
    psp_store_u16(OWNER + 1258, WEAPON);
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 67u);
      reg(R_V0) = skill ? 1 : 0;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 9u);
      reg(R_V0) = saved ? 1 : 0;
    });
    fake_fn(eb::weapon_attribute_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = static_cast<u32>(static_cast<s32>(attributes[reg(R_A1)])) | 0x12340000;  // only the low half counts
    });
  }
  void set_attack(u32 kind, u32 element) {
    reg(R_A0) = OBJ;
    reg(R_A1) = kind;
    reg(R_A2) = element;
    run(gt::task_object_set_attack::address);
  }
  u32 flags() { return psp_load_u16(OBJ + TASK_OBJECT_ELEMENT_FLAGS); }
  u32 value() { return psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE); }
};

TEST_F(AttackAttributesTest, StatusKindsAndTheirBoosts) {
  struct Case {
    u32 kind, equipment;
    bool skill, saved;
    u32 flags, value;
  };
  // With the switch on, a status or fixed element starts at value 2. The three statuses are
  // multiplied and truncated, so 3.796875 ends as 3 and 2.25 as 2, while 0x4000 is no status and
  // is halved. Each status answers to its own equipment bit.
  const Case CASES[] = {
      {6, 0, false, false, 0x4000, 1},       // 2 halved
      {3, 0, false, false, 0x0004, 2},       // 2 x 1.0
      {3, 0x100, true, true, 0x0004, 3},     // 2 x 1.5 x 1.125 x 1.125 = 3.796875
      {3, 0x200, false, false, 0x0004, 2},   // the wrong bit
      {4, 0x200, false, false, 0x0001, 3},   // 2 x 1.5
      {2, 0x80, false, false, 0x0002, 3},
      {2, 0, true, false, 0x0002, 2},        // 2.25
      {0x102, 0, false, false, 0x0002, 2},   // the low byte of the kind
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.equipment);
    psp_store_u32(0x08960BB4 + 28 * WEAPON, c.equipment);
    skill = c.skill;
    saved = c.saved;
    psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_CODE, 9);
    // The switch counts by its low byte, so 0x101 is on. Element code 9 survives because 35 is
    // written only with the switch off.
    set_attack(c.kind, 0x101);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(value(), c.value);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_CODE), 9u);
  }
}

TEST_F(AttackAttributesTest, SwitchOffLeavesTheValueZeroAndMarksNoElement) {
  for (u32 kind : {6u, 4u, 3u, 2u}) {
    psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_CODE, 9);
    psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_VALUE, 44);
    // 0x100 has a low byte of 0 and so is off: the flags are set, but the call returns before a
    // value is given, leaving the cleared 0 rather than the minimum of 1.
    set_attack(kind, 0x100);
    EXPECT_NE(flags(), 0u);
    EXPECT_EQ(value(), 0u);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_CODE), 35u);
  }
  // Kind 1 sets no flags, so with the switch off neither the power nor the element code changes.
  psp_store_u8(OBJ + TASK_OBJECT_ELEMENT_CODE, 9);
  psp_store_u8(OBJ + TASK_OBJECT_POWER, 200);
  set_attack(1, 0);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), 200u);
  EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_ELEMENT_CODE), 9u);
  EXPECT_EQ(flags(), 0u);
}

TEST_F(AttackAttributesTest, KindOneRaisesThePowerByHalfUpTo255) {
  // 171 x 1.5 = 256.5 is capped at 255, and 1 x 1.5 truncates back to 1. With no weapon attribute
  // the value stays 0, since the raise to 1 is reached only by a non-zero value.
  const u32 CASES[][2] = {{100, 150}, {171, 255}, {200, 255}, {1, 1}, {0, 0}};
  for (const auto& c : CASES) {
    psp_store_u8(OBJ + TASK_OBJECT_POWER, c[0]);
    set_attack(1, 1);
    EXPECT_EQ(psp_load_u8(OBJ + TASK_OBJECT_POWER), c[1]);
    EXPECT_EQ(flags(), 0u);  // attributes all 0
    EXPECT_EQ(value(), 0u);
  }
}

TEST_F(AttackAttributesTest, OtherKindsTakeTheOwnersWeaponElements) {
  // Attributes 0 and 7 set 0x0010 and 0x0080. Attribute 7 is read last, so its 12 replaces the 30
  // before the halving.
  attributes[0] = 30;
  attributes[7] = 12;
  attributes[4] = 50;  // a status attribute: not read here
  set_attack(0, 1);
  EXPECT_EQ(flags(), 0x0090u);
  EXPECT_EQ(value(), 6u);  // 12 halved
  std::fill(std::begin(attributes), std::end(attributes), 0);
  attributes[3] = 1;
  set_attack(5, 1);
  EXPECT_EQ(flags(), 0x0100u);
  EXPECT_EQ(value(), 1u);  // 1 halved to 0, raised to 1
  std::fill(std::begin(attributes), std::end(attributes), 0);
  attributes[1] = -5;
  attributes[2] = 0x1C8;  // positive: its low byte 0xC8 is the value
  set_attack(0, 1);
  EXPECT_EQ(flags(), 0x0040u);
  EXPECT_EQ(value(), 100u);  // 200 / 2
}

TEST_F(AttackAttributesTest, OwnerElementsClearsThenSetsEveryPositiveAttribute) {
  constexpr u32 FLAGS = 0x08A70000, VALUE = 0x08A70010;
  // Both outputs start filled, so leftover bits would show if the call did not clear them first.
  psp_store_u16(FLAGS, 0xFFFF);
  psp_store_u8(VALUE, 0xFF);
  attributes[0] = 3;
  attributes[1] = 4;
  attributes[2] = 5;
  attributes[3] = 6;
  // Zero is not positive: bit 0x0080 stays clear and the value remains the 6 of attribute 3, the
  // last positive one read.
  attributes[7] = 0;
  reg(R_A0) = 0;
  reg(R_A1) = OWNER;
  reg(R_A2) = FLAGS;
  reg(R_A3) = VALUE;
  run(gt::task_object_owner_elements::address);
  EXPECT_EQ(psp_load_u16(FLAGS), 0x0170u);
  EXPECT_EQ(psp_load_u8(VALUE), 6u);
  std::fill(std::begin(attributes), std::end(attributes), 0);
  reg(R_A0) = 0;
  reg(R_A1) = OWNER;
  reg(R_A2) = FLAGS;
  reg(R_A3) = VALUE;
  run(gt::task_object_owner_elements::address);
  EXPECT_EQ(psp_load_u16(FLAGS), 0u);
  EXPECT_EQ(psp_load_u8(VALUE), 0u);
}
