// Carried vitals: the set-up from the stored record or the defaults with the minimum, the
// category by quest number and level, the network-play record, and the store at the quest's end.
#include "game/eboot/model_world/quest_state_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/vitals_record.h"
#include "game_records/eboot/work_area.h"

namespace {

namespace eb = game::eboot;

// Runs the vitals routines on simulated memory and checks what they leave in the records, the
// actor and the quest state. SetUp fills the default tables so that each category and index pair
// has its own number, which makes a wrong table cell show up as a wrong value. A test picks the
// category through quest(), then runs the set-up or the store routine, both of which read the
// quest number and level from memory. The last test replaces the roster lookup with a fake and
// blocks the carry condition by condition.
class CarriedVitalsTest : public QuestStateTest {
 protected:
  static constexpr u32 DESCRIPTOR = 0x08A30000;
  static constexpr u32 TARGET = 0x08D10000;

  void SetUp() override {
    QuestStateTest::SetUp();
    psp_store_u32(QS + QUEST_CONTEXT_RECORD, DESCRIPTOR);
    psp_store_u32(QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_CARRIED_KINDS);
    psp_store_u8(CARRIED_KIND_TABLE + 3, KIND);  // kind index 3
    for (u32 c = 0; c < 5; ++c) {
      for (u32 i = 0; i < 8; ++i) {
        // Base and minimum differ by 500 in every cell: category 3, index 3 gives 1303 and 803.
        psp_store_u16(VITALS_BASE_TABLE + 16 * c + 2 * i, 1000 + 100 * c + i);
        psp_store_u16(VITALS_MIN_TABLE + 16 * c + 2 * i, 500 + 100 * c + i);
      }
    }
  }
  void quest(u32 number, u32 level) {
    psp_store_u16(GS + GAME_STATE_PLAY_DATA, number);
    psp_store_u8(DESCRIPTOR + QUEST_DEFINITION_LEVEL, level);
  }
  // Offsets are written out by hand, 8 records of 4 bytes to a category, so record(3) lies 32 * 3
  // + 4 * 3 = 108 bytes into the table.
  static u32 record(u32 category, u32 index = 3) { return GS + GAME_STATE_SLOT_VALUES + 32 * category + 4 * index; }
  // Call quest() first: the category is worked out from the number and level during this run.
  void setup_actor() {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    run(eb::actor_kind_setup_a::address, QS, ACTOR);
  }
  static constexpr u32 KIND = 33;
};

TEST_F(CarriedVitalsTest, CategoryFollowsQuestNumberAndLevel) {
  struct Case {
    // The pairs sit on the edges of each range. Number 9999 minus 10000 wraps to a huge unsigned
    // value, so it falls outside the 10000 range just as 20000 does.
    u32 number, level, category;
  } const CASES[] = {
      {10000, 6, 0}, {10000, 7, 1}, {19999, 200, 1}, {9999, 0, 2},  {20000, 5, 2},
      {20000, 6, 3}, {0, 8, 3},     {65535, 9, 4},   {9999, 255, 4},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.number << " level " << c.level);
    quest(c.number, c.level);
    // An earlier case may have filled the same record with its base value; without clearing, the
    // write would go untested.
    for (u32 k = 0; k < 5; ++k) psp_store_u32(record(k), 0);
    setup_actor();
    const u32 base = 1000 + 100 * c.category + 3;
    EXPECT_EQ(psp_load_u16(record(c.category)), base);  // an empty record takes the base value
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), base);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), base);
  }
}

TEST_F(CarriedVitalsTest, SetUpKeepsTheStoredValueAboveTheMinimumAndCopiesTheBytes) {
  quest(20000, 6);  // category 3: base 1303, minimum 803
  struct Case {
    // Values compare as signed 16-bit: 0xFFFF is -1 and is raised to 803 like 802. Nothing caps
    // the top, so 5000 stays above the maximum of 1303.
    u32 stored, vitals;
  } const CASES[] = {{900, 900}, {803, 803}, {802, 803}, {0xFFFF, 803}, {5000, 5000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stored);
    psp_store_u16(record(3), c.stored);
    psp_store_u8(record(3) + 2, 0xA5);
    psp_store_u8(record(3) + 3, 0x5A);
    setup_actor();
    // Raising to the minimum affects the actor only; the record keeps 802 when the actor gets 803.
    EXPECT_EQ(psp_load_u16(record(3)), c.stored);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), 1303u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), c.vitals);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE), 0xA5u);
    EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + KIND), 0xA5u);
    EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + KIND), 0x5Au);
    EXPECT_EQ(psp_load_u16(QS + QUEST_CONTEXT_RECORDED_HP), c.vitals);
    EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_TARGET_KIND), KIND);
  }
}

TEST_F(CarriedVitalsTest, NetworkPlayUsesTheSingleRecordAndNoCarryLeavesTheBytes) {
  quest(20000, 9);
  psp_store_u32(WA + WORK_AREA_FLAGS, 1);
  psp_store_u16(GS + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE, 0);
  // A non-zero marker: reading this record instead would give the actor 4444, not the base 1000 +
  // 400 + 3 = 1403.
  psp_store_u16(record(4), 4444);
  // A non-zero visit byte skips the copying of both bytes and the quest state fields, while hit
  // points are still set.
  psp_store_u8(GS + GAME_STATE_GALLERY_VISIT, 1);
  psp_store_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE, 0x1234);
  setup_actor();
  EXPECT_EQ(psp_load_u16(GS + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE), 1403u);
  EXPECT_EQ(psp_load_u16(record(4)), 4444u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 1403u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CARRIED_BYTE), 0x1234u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + KIND), 0u);
  EXPECT_EQ(psp_load_u16(QS + QUEST_CONTEXT_RECORDED_HP), 0u);
  EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_TARGET_KIND), 0u);
}

TEST_F(CarriedVitalsTest, StoreWritesTheTargetBackOrEmptiesTheRecord) {
  quest(12000, 7);  // category 1
  psp_store_u32(WA + WORK_AREA_FLAGS, 1);  // the store never uses the single record
  psp_store_u32(QS + QUEST_CONTEXT_SECOND_MONSTER, TARGET);
  psp_store_u8(QS + QUEST_CONTEXT_TARGET_KIND, KIND);
  psp_store_u8(QS + QUEST_CONTEXT_KIND_VITALS_B + KIND, 0x3C);
  // Only the low byte fits the record, so 0x01C3 is stored as 0xC3.
  psp_store_u16(TARGET + GAME_ACTOR_CARRIED_BYTE, 0x01C3);
  struct Case {
    // 0xFFF6 is -10 when signed, below 1, so the record is emptied just as for 0.
    u32 vitals, value, a, b;
  } const CASES[] = {{777, 777, 0xC3, 0x3C}, {1, 1, 0xC3, 0x3C}, {0, 0, 0, 0}, {0xFFF6, 0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.vitals);
    // All bits set, so a byte the store failed to write would read 0xFF.
    psp_store_u32(record(1), 0xFFFFFFFF);
    psp_store_u16(TARGET + GAME_ACTOR_HIT_POINTS, c.vitals);
    run(eb::actor_vitals_store::address, QS);
    EXPECT_EQ(psp_load_u16(record(1)), c.value);
    EXPECT_EQ(psp_load_u8(record(1) + 2), c.a);
    EXPECT_EQ(psp_load_u8(record(1) + 3), c.b);
    // Emptying touches the record only; the quest state keeps the condition byte and the raw hit
    // points.
    EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_KIND_CONDITIONS + KIND), 0xC3u);
    EXPECT_EQ(psp_load_u16(QS + QUEST_CONTEXT_RECORDED_HP), c.vitals);
    EXPECT_EQ(psp_load_u32(GS + GAME_STATE_HOST_VITALS), 0u);
  }
  psp_store_u8(QS + QUEST_CONTEXT_TARGET_KIND, KIND + 1);  // no kind index: nothing happens
  psp_store_u32(record(1), 0x11111111);
  psp_store_u16(TARGET + GAME_ACTOR_HIT_POINTS, 5);
  run(eb::actor_vitals_store::address, QS);
  EXPECT_EQ(psp_load_u32(record(1)), 0x11111111u);
  // Still the value of the last loop case, not the 5 just given to the target.
  EXPECT_EQ(psp_load_u16(QS + QUEST_CONTEXT_RECORDED_HP), 0xFFF6u);
}

TEST_F(CarriedVitalsTest, CarryNeedsTheLookupAndEveryCondition) {
  // Captured by reference, so setting it to 0 later changes what the fake returns.
  u32 lookup = 1;
  fake_fn(eb::roster_first_flagged::address, [&] {
    EXPECT_EQ(reg(R_A0), GS);
    reg(R_V0) = lookup;
  });
  // Every other flag bit is set, showing that only these two block the carry.
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, ~(QUEST_CONTEXT_EXTRA_OBJECTS | QUEST_CONTEXT_NO_KIND_10));
  psp_store_u32(WA + WORK_AREA_FLAGS, ~1u);
  psp_store_u8(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS, 8);
  EXPECT_EQ(run(eb::quest_vitals_carry_enabled::address, QS), 1u);
  struct Case {
    u32 address, value;
  } const BLOCKS[] = {
      {WA + WORK_AREA_FLAGS, 1},  {GS + GAME_STATE_GALLERY_VISIT, 1},
      {QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_EXTRA_OBJECTS}, {QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_NO_KIND_10},
  };
  for (const Case& c : BLOCKS) {
    const u32 old = psp_load_u32(c.address);
    // The visit flag is a single byte, so only the low byte of its word is replaced; the flag
    // words get the blocking bit added.
    psp_store_u32(c.address, c.address == GS + GAME_STATE_GALLERY_VISIT ? (old & ~0xFFu) | c.value : old | c.value);
    EXPECT_EQ(run(eb::quest_vitals_carry_enabled::address, QS), 0u) << std::hex << c.address << " " << c.value;
    // Restored so that the next case is blocked by its own condition alone.
    psp_store_u32(c.address, old);
  }
  for (u32 id : {7u, 50u, 55u, 58u}) {
    psp_store_u8(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS, id);
    EXPECT_EQ(run(eb::quest_vitals_carry_enabled::address, QS), 0u) << id;
  }
  psp_store_u8(QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS, 57);
  EXPECT_EQ(run(eb::quest_vitals_carry_enabled::address, QS), 1u);
  lookup = 0;
  EXPECT_EQ(run(eb::quest_vitals_carry_enabled::address, QS), 0u);
  // 1 + 4 + 4 + 1 + 1 runs: the lookup comes first, even when another condition then blocks.
  EXPECT_EQ(calls(eb::roster_first_flagged::address), 11u);
}

}  // namespace
