// The TaskContext's registries (add, remove, clear, tick, reset), its turn counter, and the
// actors' notice of a set-3 record's player.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 PLAYER_MANAGER = 0x08D00000;
constexpr u32 PLAYER = 0x08D10000;
constexpr u32 RECORDS = 0x08D20000;
constexpr u32 ACTOR = 0x08C00000;
// Pointers to add: records with their number in byte +20.
u32 record(u32 i) {
  psp_store_u8(RECORDS + 0x40 * i + 20, i);
  return RECORDS + 0x40 * i;
}

struct SetCase {
  const char* name;
  u32 add, remove, slots, count;
};
const SetCase SETS[] = {
    {"set 0", gt::task_set0_add::address, gt::task_set0_remove::address, TASK_ACTOR_SLOTS_AREA_POINTS, TASK_ACTOR_SLOTS_AREA_POINT_COUNT},
    {"set 1", gt::task_set1_add::address, gt::task_set1_remove::address, TASK_ACTOR_SLOTS_EFFECTS, TASK_ACTOR_SLOTS_EFFECT_COUNT},
    {"set 2", gt::task_set2_add::address, gt::task_set2_remove::address, TASK_ACTOR_SLOTS_OBJECTS_A, TASK_ACTOR_SLOTS_OBJECTS_A_COUNT},
    {"set 3", gt::task_set3_add::address, gt::task_set3_remove::address, TASK_ACTOR_SLOTS_OBJECTS_B, TASK_ACTOR_SLOTS_OBJECTS_B_COUNT},
};

class TaskSetsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // One live actor in the task's first slot: the notice of a set-3 add asks for the record's
    // player, which marks each notice (byte +20 of a record: its number).
    psp_store_u32(PLAYER_MANAGER_PTR, 0);
    psp_store_u32(TASK_CONTEXT + TASK_ACTOR_SLOTS_ACTORS, ACTOR);
    psp_store_u32(ACTOR + 4, 1);
    fake_logged(eb::player_table_get::address, "player", [] { kit::reg(R_V0) = 0; });
  }
  u32 add(const SetCase& s, u32 pointer) {
    reg(R_A0) = TASK_CONTEXT;
    reg(R_A1) = pointer;
    run(s.add);
    return reg(R_V0);
  }
  void remove(const SetCase& s, u32 pointer) {
    reg(R_A0) = TASK_CONTEXT;
    reg(R_A1) = pointer;
    run(s.remove);
  }
  static u32 slot(const SetCase& s, u32 i) { return psp_load_u32(TASK_CONTEXT + s.slots + 4 * i); }
  static u32 count(const SetCase& s) { return psp_load_u8(TASK_CONTEXT + s.count); }
  // The records noticed (a1 of each player lookup), in order.
  std::vector<u32> noticed() const { return args_of(eb::player_table_get::address, 1); }
};

TEST_F(TaskSetsTest, AddFillsTheFirstHoleUntilFull) {
  for (const SetCase& s : SETS) {
    SCOPED_TRACE(s.name);
    call_log.clear();
    for (u32 i = 0; i < 31; ++i) EXPECT_EQ(add(s, record(i)), 1u);
    remove(s, record(5));
    EXPECT_EQ(slot(s, 5), 0u);
    EXPECT_EQ(count(s), 30u);
    EXPECT_EQ(add(s, record(40)), 1u);  // the hole, not the slot after the last
    EXPECT_EQ(slot(s, 5), record(40));
    EXPECT_EQ(add(s, record(41)), 1u);  // the 32nd
    EXPECT_EQ(slot(s, 31), record(41));
    EXPECT_EQ(count(s), 32u);
    const u32 before = static_cast<u32>(noticed().size());
    EXPECT_EQ(add(s, record(42)), 0u);
    EXPECT_EQ(count(s), 32u);
    EXPECT_EQ(noticed().size(), before);
    if (s.add == gt::task_set3_add::address) {
      EXPECT_EQ(noticed().size(), 33u);
      EXPECT_EQ(noticed().back(), 41u);
    } else {
      EXPECT_TRUE(noticed().empty());
    }
  }
}

TEST_F(TaskSetsTest, FullByCountOrBySlots) {
  for (const SetCase& s : SETS) {
    SCOPED_TRACE(s.name);
    psp_store_u8(TASK_CONTEXT + s.count, 40);  // a count of 32 or more: the slots are not looked at
    EXPECT_EQ(add(s, record(1)), 0u);
    EXPECT_EQ(slot(s, 0), 0u);
    psp_store_u8(TASK_CONTEXT + s.count, 3);  // every slot taken: nothing stored
    for (u32 i = 0; i < 32; ++i) psp_store_u32(TASK_CONTEXT + s.slots + 4 * i, 0x100 + i);
    EXPECT_EQ(add(s, record(1)), 0u);
    EXPECT_EQ(count(s), 3u);
    for (u32 i = 0; i < 32; ++i) psp_store_u32(TASK_CONTEXT + s.slots + 4 * i, 0);
  }
  // Set 0's count is signed: a negative count is not full.
  psp_store_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_AREA_POINT_COUNT, 0xF0);
  EXPECT_EQ(add(SETS[0], record(1)), 1u);
  EXPECT_EQ(count(SETS[0]), 0xF1u);
  // The others count unsigned: 0xF0 is full.
  psp_store_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_EFFECT_COUNT, 0xF0);
  EXPECT_EQ(add(SETS[1], record(1)), 0u);
}

TEST_F(TaskSetsTest, RemoveEmptiesEverySlotOfThePointer) {
  for (const SetCase& s : SETS) {
    SCOPED_TRACE(s.name);
    add(s, record(50));
    add(s, record(51));
    add(s, record(50));
    remove(s, record(52));
    EXPECT_EQ(count(s), 3u);
    remove(s, record(50));
    EXPECT_EQ(count(s), 1u);
    EXPECT_EQ(slot(s, 0), 0u);
    EXPECT_EQ(slot(s, 1), record(51));
    EXPECT_EQ(slot(s, 2), 0u);
  }
}

TEST_F(TaskSetsTest, TickDropsRecordsAtZeroOrLess) {
  for (u32 set : {TASK_ACTOR_SLOTS_OBJECTS_A, TASK_ACTOR_SLOTS_OBJECTS_B}) {
    const u32 count_field = set == TASK_ACTOR_SLOTS_OBJECTS_A ? TASK_ACTOR_SLOTS_OBJECTS_A_COUNT : TASK_ACTOR_SLOTS_OBJECTS_B_COUNT;
    const u32 tick = set == TASK_ACTOR_SLOTS_OBJECTS_A ? u32{gt::task_set2_tick::address} : u32{gt::task_set3_tick::address};
    SCOPED_TRACE(set);
    const u32 frames[] = {1, 2, 0, 0xFFFF, 0x8000, 100};
    const u32 slots[] = {0, 3, 7, 8, 20, 31};
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u16(RECORDS + 0x40 * i + 26, frames[i]);
      psp_store_u32(TASK_CONTEXT + set + 4 * slots[i], RECORDS + 0x40 * i);
    }
    psp_store_u8(TASK_CONTEXT + count_field, 6);
    reg(R_A0) = TASK_CONTEXT;
    run(tick);
    const u32 left[] = {0, 1, 0xFFFF, 0xFFFE, 0x7FFF, 99};
    const bool kept[] = {false, true, false, false, true, true};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(psp_load_u16(RECORDS + 0x40 * i + 26), left[i]) << i;
      EXPECT_EQ(psp_load_u32(TASK_CONTEXT + set + 4 * slots[i]), kept[i] ? RECORDS + 0x40 * i : 0u) << i;
    }
    EXPECT_EQ(psp_load_u8(TASK_CONTEXT + count_field), 3u);
  }
}

TEST_F(TaskSetsTest, ClearAndResetEmptyTheSetsAndCounter) {
  for (u32 a = TASK_CONTEXT; a < TASK_CONTEXT + 528; a += 4) psp_store_u32(a, 0x01010101);
  psp_store_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_TURN_COUNTER, 9);
  psp_store_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_TURN_COUNTER + 1, 9);
  reg(R_A0) = TASK_CONTEXT;
  run(gt::task_set0_clear::address);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 4 * i), 0u);
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_AREA_POINT_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 136), 0x01010101u);
  for (u32 i = 0; i < 32; ++i) psp_store_u32(TASK_CONTEXT + 4 * i, 5 + i);
  psp_store_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_AREA_POINT_COUNT, 7);
  reg(R_A0) = TASK_CONTEXT;
  run(gt::task_sets_reset::address);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 4 * i), 0u);
  for (u32 a = TASK_CONTEXT + 136; a < TASK_CONTEXT + 520; a += 4) EXPECT_EQ(psp_load_u32(a), 0u);
  EXPECT_EQ(psp_load_u32(TASK_CONTEXT + 520), 0x01000000u);  // the three counts, not the byte after
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_AREA_POINT_COUNT), 0u);
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + 132), 1u);
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_TURN_COUNTER), 0u);
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_TURN_COUNTER + 1), 9u);
}

TEST_F(TaskSetsTest, TurnCounterWraps) {
  std::vector<u32> seen;
  for (u32 i = 0; i < 256; ++i) {
    reg(R_A0) = TASK_CONTEXT;
    run(gt::task_turn_counter_next::address);
    seen.push_back(reg(R_V0));
  }
  EXPECT_EQ(seen[0], 1u);
  EXPECT_EQ(seen[254], 255u);
  EXPECT_EQ(seen[255], 0u);
  EXPECT_EQ(psp_load_u8(TASK_CONTEXT + TASK_ACTOR_SLOTS_TURN_COUNTER), 0u);
}

class NoticeTest : public TaskCoreTest {
 protected:
  static constexpr u32 RECORD = 0x08D30000;
  static constexpr u32 ENTRY = 0x08D40000;
  static constexpr u32 KIND = 12;
  static u32 actor(u32 i) { return 0x08C00000 + 0x1000 * i; }
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u8(RECORD + 20, player_index);
    psp_store_u16(PLAYER + 666, 0x21);
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + 326, 0xFFF6);
    psp_store_u32(ENTRY, 300);
    psp_store_u32(ENTRY + 4, 9000);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(kit::reg(R_A1), player_index);
      kit::reg(R_V0) = has_player ? PLAYER : 0;
    });
    fake_fn(gt::actor_notice_entry::address, [] {
      EXPECT_EQ(kit::reg(R_A1), 7u);
      EXPECT_EQ(kit::reg(R_A2), 2u);
      kit::reg(R_V0) = ENTRY;
    });
    fake_logged(gt::actor_notice_accumulate::address, "accumulate", [] {
      EXPECT_EQ(kit::reg(R_A1), 300u);
      EXPECT_EQ(kit::reg(R_A2), 9000u);
      EXPECT_EQ(kit::reg(R_A3), 2u);
    });
  }
  void place(u32 slot, u32 flags, u32 area) {
    const u32 a = actor(slot);
    psp_store_u32(TASK_CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, a);
    psp_store_u32(a + 4, flags);
    psp_store_u16(a + 666, area);
    psp_store_u8(a + 488, KIND);
    psp_store_u8(a + 1283, 0x01);
    psp_store_u16(a + 1300 + 4, 3);
  }
  void notice() {
    reg(R_A0) = TASK_CONTEXT;
    reg(R_A1) = RECORD;
    run(gt::task_notice_players::address);
  }
  const u32 player_index = 2;
  bool has_player = true;
  // The actors that noticed (a0 of each accumulation), in order.
  std::vector<u32> accumulated() const { return args_of(gt::actor_notice_accumulate::address, 0); }
};

TEST_F(NoticeTest, ActorsInThePlayersAreaNotice) {
  place(0, 1, 0x21);
  place(4, 0, 0x21);   // not live: skipped before the player is looked up
  place(7, 5, 0x22);   // another area
  place(19, 1, 0x21);  // the last slot
  notice();
  EXPECT_EQ(accumulated(), (std::vector<u32>{actor(0), actor(19)}));
  EXPECT_EQ(calls(eb::player_table_get::address), 3u);
  for (u32 s : {0u, 19u}) {
    EXPECT_EQ(psp_load_u8(actor(s) + 1283), 0x05u);
    EXPECT_EQ(psp_load_u16(actor(s) + 1304), 0xFFF6u);
  }
  for (u32 s : {4u, 7u}) {
    EXPECT_EQ(psp_load_u8(actor(s) + 1283), 0x01u);
    EXPECT_EQ(psp_load_u16(actor(s) + 1304), 3u);
  }
}

TEST_F(NoticeTest, NoPlayerOrPlayerAwayChangesNothing) {
  place(2, 1, 0x21);
  for (int c = 0; c < 2; ++c) {
    has_player = c != 0;
    psp_store_u8(PLAYER + 664, 3);
    notice();
    EXPECT_TRUE(accumulated().empty());
    EXPECT_EQ(psp_load_u8(actor(2) + 1283), 0x01u);
    EXPECT_EQ(psp_load_u16(actor(2) + 1304), 3u);
  }
}

}  // namespace
