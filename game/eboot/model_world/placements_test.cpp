// Monster placements: the searches by actor and by serial over the levels and the common list,
// re-arming and advancing an area's group, the key offsets, and the start state of every record
// with serials, queues and rolled sizes.
#include <algorithm>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

constexpr u32 LEVELS = QUEST_DATA_AREA + 0x800;        // the level table
constexpr u32 LEVEL_KEYS = 0x4000;          // offset of level l's key list: + 0x100 * l
constexpr u32 LEVEL_RECORDS = 0x6000;       // offset of the groups of level l: + 0x400 * l
constexpr u32 AREA = 0x21;

class PlacementsTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 101);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_LIST_OFFSETS, LEVELS);
    // The key look-up as the system core answers it, over the level table in guest memory.
    fake_fn(eb::slot_table_call_if_enabled::address, [this] {
      lookups += 1;
      reg(R_V0) = 0;
      if (psp_load_u16(GAME_STATE + GAME_STATE_PLAY_DATA) == 0) return;
      const u32 base = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
      const u32 w = psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_LIST_OFFSETS) + 4 * reg(R_A3));
      if (w == 0) return;
      for (u32 k = base + w; psp_load_u32(k) != 0; k += 16) {
        if (psp_load_u32(k) == (reg(R_A1) & 0xFFFF)) {
          const u32 v = psp_load_u32(k + 8 + 4 * reg(R_A2));
          reg(R_V0) = v == 0 || v == 0xFFFFFFFF ? v : v + base;
          return;
        }
      }
    });
  }
  // Level l: one key for `area` whose groups hold records of `kinds` (0xFFFE closes a group
  // with more to follow, 0xFFFF the last); its record i is at level_record(l, i).
  void set_level(u32 l, u32 area, std::vector<u32> kinds) {
    psp_store_u32(LEVELS + 4 * l, LEVEL_KEYS + 0x100 * l);
    const u32 key = QUEST_DATA_AREA + LEVEL_KEYS + 0x100 * l;
    psp_store_u32(key + PLACEMENT_KEY_AREA, area);
    psp_store_u32(key + PLACEMENT_KEY_KINDS, 0x5000 + 0x100 * l);
    psp_store_u32(key + PLACEMENT_KEY_RECORDS, LEVEL_RECORDS + 0x400 * l);
    psp_store_u32(key + PLACEMENT_KEY_SIZE + PLACEMENT_KEY_AREA, 0);
    for (u32 i = 0; i < kinds.size(); ++i) psp_store_u16(level_record(l, i) + PLACEMENT_RECORD_KIND, kinds[i]);
  }
  static u32 level_record(u32 l, u32 i) { return QUEST_DATA_AREA + LEVEL_RECORDS + 0x400 * l + PLACEMENT_RECORD_SIZE * i; }
  static u32 level_key(u32 l) { return QUEST_DATA_AREA + LEVEL_KEYS + 0x100 * l; }
  u32 lookups = 0;
};

TEST_F(PlacementsTest, FindsByActorAndBySerial) {
  set_level(0, AREA, {5, 6, 0xFFFF});
  set_level(1, AREA, {7, 0xFFFF});
  set_level(2, AREA, {8, 0xFFFF});
  set_common_records({9, 0xFFFE, 10});  // the walk passes a -2 mark
  const u32 SERIALS[][2] = {{0, 1}, {2, 0}, {3, 0}};
  for (u32 l = 0; l < 3; ++l) {
    for (u32 i = 0; i < 2; ++i) {
      psp_store_u16(level_record(l, i) + PLACEMENT_RECORD_SERIAL, 10 * l + i);
      psp_store_u8(level_record(l, i) + PLACEMENT_RECORD_SLOT, SERIALS[l][i]);
    }
  }
  psp_store_u16(common_record(0) + PLACEMENT_RECORD_SERIAL, 40);
  psp_store_u16(common_record(1) + PLACEMENT_RECORD_SERIAL, 41);
  psp_store_u16(common_record(2) + PLACEMENT_RECORD_SERIAL, 42);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 1);
  struct Case {
    u32 serial, slot, area, found;
  };
  const Case CASES[] = {
      {1, 1, AREA, level_record(0, 1)}, {1, 0, AREA, 0},        // the slot must match at a level
      {10, 2, AREA, level_record(1, 0)}, {20, 3, AREA, 0},      // level 2 is not reached
      {10, 2, AREA + 1, 0},                                     // another area's key
      {42, 0xFF, 0x99, common_record(2)}, {41, 0, 0x99, common_record(1)},  // common: serial only
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.serial * 100 + c.slot);
    set_actor(0, 1, c.slot, c.serial, c.area);
    EXPECT_EQ(run(eb::placement_find_for_actor::address, CONTEXT, actor(0)), c.found);
    const u32 by_serial = c.found == 0 && c.serial == 1 ? level_record(0, 1) : c.found;  // no slot test
    EXPECT_EQ(run(eb::placement_find_by_serial::address, CONTEXT, 0x10000 + c.serial, c.area), by_serial);
  }
  // A negative reached level searches only the common list.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 0xFF);
  lookups = 0;
  set_actor(0, 1, 1, 1, AREA);
  EXPECT_EQ(run(eb::placement_find_for_actor::address, CONTEXT, actor(0)), 0u);
  EXPECT_EQ(lookups, 0u);
  // Without a quest being played only the common list counts.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 1);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0);
  EXPECT_EQ(run(eb::placement_find_by_serial::address, CONTEXT, 1, AREA), 0u);
  EXPECT_EQ(run(eb::placement_find_by_serial::address, CONTEXT, 40, AREA), common_record(0));
  // A serial read as a signed halfword.
  psp_store_u16(common_record(1) + PLACEMENT_RECORD_SERIAL, 0xFFF0);
  EXPECT_EQ(run(eb::placement_find_by_serial::address, CONTEXT, 0xFFF0, AREA), common_record(1));
}

TEST_F(PlacementsTest, AKeyWithoutGroupHasNoRecordsToWalk) {
  set_level(0, AREA, {5, 0xFFFF});
  set_common_records({9});
  psp_store_u16(common_record(0) + PLACEMENT_RECORD_SERIAL, 7);
  for (const u32 b : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(level_key(0) + PLACEMENT_KEY_RECORDS, b);
    set_actor(0, 9, 0, 7, AREA);
    EXPECT_EQ(run(eb::placement_find_for_actor::address, CONTEXT, actor(0)), common_record(0));
    EXPECT_EQ(run(eb::placement_find_by_serial::address, CONTEXT, 7, AREA), common_record(0));
    run(eb::placement_group_rearm::address, CONTEXT, AREA);
    run(eb::placement_group_advance_if_cleared::address, CONTEXT, AREA);
    EXPECT_EQ(psp_load_u32(level_key(0) + PLACEMENT_KEY_RECORDS), b);
  }
}

TEST_F(PlacementsTest, RearmTurnsDefeatedRecordsActive) {
  set_level(0, AREA, {5, 6, 7, 8, 0xFFFF});
  const u32 STATES[] = {12, 1, 9, 4};
  const u32 AFTER[] = {2, 1, 9, 2};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_STATE, STATES[i]);
    psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_HP, 50);
  }
  run(eb::placement_group_rearm::address, CONTEXT, 0x10000 + AREA);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_STATE), AFTER[i]) << i;
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_HP), AFTER[i] == 2 ? 0xFFFFu : 50u) << i;
  }
  // Without offset A nothing changes.
  psp_store_u16(level_record(0, 0) + PLACEMENT_RECORD_STATE, 4);
  psp_store_u32(level_key(0) + PLACEMENT_KEY_KINDS, 0);
  run(eb::placement_group_rearm::address, CONTEXT, AREA);
  EXPECT_EQ(psp_load_u16(level_record(0, 0) + PLACEMENT_RECORD_STATE), 4u);
}

TEST_F(PlacementsTest, AdvanceMovesTheKeyOnceTheGroupIsCleared) {
  set_level(0, AREA, {5, 6, 7, 0xFFFE, 8, 0xFFFF});
  struct Case {
    std::vector<u32> states;
    bool advances;
  };
  const Case CASES[] = {{{1, 4, 9}, true}, {{1, 2, 9}, false}, {{1, 10, 1}, false}, {{5, 12, 13}, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.states[1]);
    psp_store_u32(level_key(0) + PLACEMENT_KEY_KINDS, 0x5000);
    psp_store_u32(level_key(0) + PLACEMENT_KEY_RECORDS, LEVEL_RECORDS);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_STATE, c.states[i]);
    run(eb::placement_group_advance_if_cleared::address, CONTEXT, AREA);
    EXPECT_EQ(psp_load_u32(level_key(0) + PLACEMENT_KEY_RECORDS), c.advances ? LEVEL_RECORDS + 4 * 60 : LEVEL_RECORDS);
    EXPECT_EQ(psp_load_u32(level_key(0) + PLACEMENT_KEY_KINDS), c.advances ? 0x5010u : 0x5000u);
  }
  // The last group (closed by -1) is never left.
  for (u32 i = 4; i < 5; ++i) psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_STATE, 1);
  run(eb::placement_group_advance_if_cleared::address, CONTEXT, AREA);
  EXPECT_EQ(psp_load_u32(level_key(0) + PLACEMENT_KEY_RECORDS), LEVEL_RECORDS + 4 * 60);
}

TEST_F(PlacementsTest, KeyOffsets) {
  set_level(0, AREA, {5, 0xFFFF});
  set_level(1, AREA + 1, {5, 0xFFFF});
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 1);
  run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, 0x10000 + AREA + 1, QUEST_DATA_AREA + 0x7777);  // t0 = 0
  EXPECT_EQ(psp_load_u32(level_key(1) + PLACEMENT_KEY_KINDS), 0x7777u);
  reg(R_T0) = 1;
  run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, AREA + 1, QUEST_DATA_AREA + 0x8888);
  EXPECT_EQ(psp_load_u32(level_key(1) + PLACEMENT_KEY_RECORDS), 0x8888u);
  EXPECT_EQ(psp_load_u32(level_key(0) + PLACEMENT_KEY_RECORDS), LEVEL_RECORDS);  // another level's key
  // Offsets of 0 and -1 stay; a missing key or no quest being played changes nothing.
  for (const u32 old : {0u, 0xFFFFFFFFu}) {
    psp_store_u32(level_key(1) + PLACEMENT_KEY_RECORDS, old);
    reg(R_T0) = 1;
    run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, AREA + 1, QUEST_DATA_AREA + 0x9999);
    EXPECT_EQ(psp_load_u32(level_key(1) + PLACEMENT_KEY_RECORDS), old);
  }
  reg(R_T0) = 0;
  run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, AREA, QUEST_DATA_AREA + 0x9999);
  EXPECT_EQ(psp_load_u32(level_key(1) + PLACEMENT_KEY_KINDS), 0x7777u);
  // The key list ends at its 0 key: a key of the area after the end is not reached.
  psp_store_u32(level_key(1) + 2 * PLACEMENT_KEY_SIZE + PLACEMENT_KEY_AREA, AREA + 7);
  psp_store_u32(level_key(1) + 2 * PLACEMENT_KEY_SIZE + PLACEMENT_KEY_KINDS, 0x5555);
  reg(R_T0) = 0;
  run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, AREA + 7, QUEST_DATA_AREA + 0x9999);
  EXPECT_EQ(psp_load_u32(level_key(1) + 2 * PLACEMENT_KEY_SIZE + PLACEMENT_KEY_KINDS), 0x5555u);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0);
  reg(R_T0) = 0;
  run(eb::placement_key_offset_set::address, CONTEXT, LEVELS, AREA + 1, QUEST_DATA_AREA + 0x9999);
  EXPECT_EQ(psp_load_u32(level_key(1) + PLACEMENT_KEY_KINDS), 0x7777u);
}

TEST_F(PlacementsTest, InitGivesSerialsQueuesAndSizes) {
  Calls bit4, gates;
  record_into(eb::game_state_bit4_test::address, bit4, 0);
  record_into(eb::quest_progress_gate_test::address, gates, 1);
  // Common list: two keys of two records each, the second key's after a key without records.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_PICK_BLOCK, COMMON_KEYS);
  const u32 KEYS[][4] = {{1, 8, 0x3000, 0}, {2, 8, 0, 0}, {3, 8, 0x3100, 0}, {4, 0, 0x3200, 0}};
  for (u32 k = 0; k < 4; ++k) {
    for (u32 w = 0; w < 3; ++w) psp_store_u32(COMMON_KEYS + 16 * k + 4 * w + (w ? 4 : 0), KEYS[k][w]);
  }
  const u32 KINDS[][3] = {{1, 0xFFFE, 0xFFFF}, {2, 6, 0xFFFF}};  // kinds 1 and 6 are sized
  for (u32 k = 0; k < 2; ++k) {
    for (u32 i = 0; i < 3; ++i) psp_store_u16(QUEST_DATA_AREA + 0x3000 + 0x100 * k + 60 * i, KINDS[k][i]);
  }
  psp_store_u32(QUEST_DATA_AREA + 0x3200, 50);  // the key after the end is never read
  set_level(0, AREA, {3, 0xFFFF});
  psp_store_u32(LEVELS + 4, 0);
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 2 + ACTOR_KIND_PARAMS_FLAGS, 0x04);  // kind 2's parameter bit
  // Sizes: the quest's stream draws the table and its entry; class 1 bounds {90, 110}.
  psp_store_u16(QUEST_DATA_AREA + QUEST_DATA_BASE_SIZE, 120);
  psp_store_u8(QUEST_DATA_AREA + QUEST_DATA_SIZE_CLASS, 1);
  psp_store_u8(0x08A62C82, 90);
  psp_store_u8(0x08A62C83, 110);
  for (u32 k = 0; k < 32; ++k) psp_store_u8(0x089A8164 + k, 0);
  psp_store_u32(0x089A8148, 0x09150000);
  for (u32 k = 0; k < 32; ++k) psp_store_u8(0x09150000 + k, 95);
  psp_store_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE, 1);
  run(eb::placements_init::address);

  const u32 r[] = {QUEST_DATA_AREA + 0x3000, QUEST_DATA_AREA + 0x3000 + 60, QUEST_DATA_AREA + 0x3100, QUEST_DATA_AREA + 0x3100 + 60, level_record(0, 0)};
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_u16(r[i] + PLACEMENT_RECORD_SERIAL), i);
    EXPECT_EQ(psp_load_u16(r[i] + PLACEMENT_RECORD_STATE), 2u);
    EXPECT_EQ(psp_load_u16(r[i] + PLACEMENT_RECORD_HP), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(r[i] + PLACEMENT_RECORD_SLOT), 0xFFu);
  }
  EXPECT_EQ(psp_load_u8(r[2] + PLACEMENT_RECORD_KIND_BIT), 1u);
  EXPECT_EQ(psp_load_u8(r[0] + PLACEMENT_RECORD_KIND_BIT), 0u);
  // 120 * 95 / 100 = 114 for the sized kinds; the -2 record and kind 2 get 100.
  EXPECT_EQ(psp_load_u16(r[0] + PLACEMENT_RECORD_SIZE_PERCENT), 114u);
  EXPECT_EQ(psp_load_u16(r[1] + PLACEMENT_RECORD_SIZE_PERCENT), 100u);
  EXPECT_EQ(psp_load_u16(r[2] + PLACEMENT_RECORD_SIZE_PERCENT), 100u);
  EXPECT_EQ(psp_load_u16(r[3] + PLACEMENT_RECORD_SIZE_PERCENT), 114u);
  EXPECT_EQ(psp_load_u16(r[4] + PLACEMENT_RECORD_SIZE_PERCENT), 100u);
  EXPECT_EQ(bit4.size(), 2u);
  EXPECT_EQ(gates[0].a1, 101u);
  // Each key's first record in queue 0, its second in queue 1.
  const u32 q0 = CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES, q1 = q0 + MONSTER_QUEUE_SIZE;
  EXPECT_EQ(psp_load_u32(q0), r[0]);
  EXPECT_EQ(psp_load_u32(q0 + 4), r[2]);
  EXPECT_EQ(psp_load_u32(q1), r[1]);
  EXPECT_EQ(psp_load_u32(q1 + 4), r[3]);
  EXPECT_EQ(psp_load_u8(q0 + MONSTER_QUEUE_COUNT), 2u);
  EXPECT_EQ(psp_load_u8(q1 + MONSTER_QUEUE_COUNT), 2u);
  u32 state = 1;
  for (u32 k = 0; k < 4; ++k) state = state * 176 % 65363;  // two draws per roll, two rolls
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE), state);
}

// No common list: the levels' walk runs on a frame no other walk has written, so what it keeps
// of the caller's registers shows.
TEST_F(PlacementsTest, InitWithoutACommonListStartsTheLevelsAlone) {
  Calls bit4, gates;
  record_into(eb::game_state_bit4_test::address, bit4, 0);
  record_into(eb::quest_progress_gate_test::address, gates, 1);
  set_level(0, AREA, {3, 3, 0xFFFF});
  psp_store_u32(LEVELS + 4, 0);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_SIZE_PERCENT, 7);
  run(eb::placements_init::address);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_SERIAL), i);
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_STATE), 2u);
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_SIZE_PERCENT), 100u);
  }
  // The levels' walk entered on its own, its serials counted on from the caller's counter.
  constexpr u32 COUNTER = 0x08DF0000;
  psp_store_u32(COUNTER, 5);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(level_record(0, i) + PLACEMENT_RECORD_SIZE_PERCENT, 7);
  run(eb::placement_slots_init::address, CONTEXT, LEVELS, COUNTER);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_SERIAL), 5 + i);
    EXPECT_EQ(psp_load_u16(level_record(0, i) + PLACEMENT_RECORD_SIZE_PERCENT), 100u);
  }
  EXPECT_EQ(psp_load_u32(COUNTER), 7u);
}

TEST_F(PlacementsTest, SizeRollBoundsAndSizedKinds) {
  for (u32 k = 0; k < 32; ++k) psp_store_u8(0x089A8164 + k, k & 1);
  psp_store_u32(0x089A8148, 0x09150000);
  psp_store_u32(0x089A8148 + 4, 0x09150100);
  for (u32 k = 0; k < 32; ++k) {
    psp_store_u8(0x09150000 + k, 50 + k);
    psp_store_u8(0x09150100 + k, 200 + k);
  }
  struct Case {
    u32 state, size_class, min, max, expected;
  };
  // State 1: draws 176 (table 176 & 31 = 16, even: table 0) then 30976 (entry 0): 50.
  const Case CASES[] = {{1, 0, 40, 60, 50}, {1, 2, 55, 60, 55}, {1, 3, 10, 45, 45}, {1, 4, 70, 60, 60}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.size_class);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_RANDOM_STATE, c.state);
    psp_store_u8(QUEST_DATA_AREA + QUEST_DATA_SIZE_CLASS, c.size_class);
    psp_store_u8(0x08A62C80 + 2 * c.size_class, c.min);
    psp_store_u8(0x08A62C81 + 2 * c.size_class, c.max);
    EXPECT_EQ(run(eb::placement_size_roll::address), c.expected);
  }
  // The set of sized kinds, read as a signed halfword.
  const u32 SIZED[] = {1, 6, 8, 11, 14, 15, 17, 20, 21, 22, 26, 27, 28, 31, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                       47, 48, 49, 51, 52, 53, 54, 59, 60, 64, 65, 67, 68, 75, 77, 78, 81, 82, 83, 84, 85, 86, 87, 89};
  for (u32 kind = 0; kind < 100; ++kind) {
    const bool sized = std::find(std::begin(SIZED), std::end(SIZED), kind) != std::end(SIZED);
    EXPECT_EQ(run(eb::id_in_listed_set::address, 0, kind), sized ? 1u : 0u) << kind;
    EXPECT_EQ(run(eb::id_in_listed_set_b::address, 0, 0x30000 + kind), sized ? 1u : 0u) << kind;
  }
  EXPECT_EQ(run(eb::id_in_listed_set::address, 0, 0x10001), 1u);
  EXPECT_EQ(run(eb::id_in_listed_set::address, 0, 0xFFFF), 0u);
}

}  // namespace
