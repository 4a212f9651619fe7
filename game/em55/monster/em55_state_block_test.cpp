// The em55 state block: level get/set/differs, the save and load entries, the merge with its
// identity check, the event counter's limit and mirror, the empty entries and the destructor.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/em55_state_record.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the state block's entries on a monster and a record laid out in guest memory, and reads the
// results back from memory and v0. The fixture points the game's three global pointers at separate
// scratch blocks, so the counter's mirror and the arguments passed on to other modules can be told
// apart. Calls that leave em55 are replaced by fakes, which check their arguments and, where the
// caller needs an answer, supply v0. State carries over between the steps of a test, so the order
// of the steps matters.
constexpr u32 MONSTER = 0x08C00000, RECORD = 0x08C10000, STATE = 0x08D00000, PLAY = 0x08D10000, AREAS = 0x08D20000;

class Em55StateBlockTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
  }
  // Puts MONSTER in a0 on every call, so a test that needs another object has to set the registers
  // and use call itself.
  void run(u32 entry, u32 a1 = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(entry);
  }
  u32 level() { return psp_load_u8(MONSTER + EM55_MONSTER_LEVEL); }
  u32 counter() { return psp_load_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER); }
  u32 mirror() { return psp_load_u8(STATE + GAME_STATE_BYTE_911); }
};

// Both entries use just the low byte of a1: 0x105 equals level 5, and 0x209 stores 9.
TEST_F(Em55StateBlockTest, LevelGetSetAndDiffers) {
  psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 5);
  run(em::em55_state_level_get::address);
  EXPECT_EQ(reg(R_V0), 5u);
  run(em::em55_state_level_differs::address, 0x105);
  EXPECT_EQ(reg(R_V0), 0u);
  run(em::em55_state_level_differs::address, 6);
  EXPECT_EQ(reg(R_V0), 1u);
  run(em::em55_state_level_set::address, 0x209);  // not controlled: nothing
  EXPECT_EQ(level(), 5u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em55_state_level_set::address, 0x209);
  EXPECT_EQ(level(), 9u);
}

TEST_F(Em55StateBlockTest, SaveAndLoadEntriesAreOneCodeEach) {
  const u32 saves[4] = {em::em55_state_save_to_record::address, em::psp_func_09D20BE0::address,
                        em::psp_func_09D20C00::address, em::psp_func_09D20C20::address};
  const u32 loads[3] = {em::em55_state_load_from_record::address, em::psp_func_09D20C60::address,
                        em::psp_func_09D20C80::address};
  for (u32 entry : saves) {
    psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 7);
    // 0xFE is -2 when signed; the save must copy the byte unchanged, with no clamp to the
    // counter's limit.
    psp_store_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER, 0xFE);
    psp_store_u16(MONSTER + EM55_MONSTER_COUNTDOWN, 3);
    psp_store_u32(RECORD + 28, 0);
    run(entry, RECORD);
    EXPECT_EQ(psp_load_u8(RECORD + EM55_STATE_RECORD_LEVEL), 7u);
    EXPECT_EQ(psp_load_u8(RECORD + EM55_STATE_RECORD_EVENT_COUNTER), 0xFEu);
    EXPECT_EQ(psp_load_u16(MONSTER + EM55_MONSTER_COUNTDOWN), 150u);
  }
  for (u32 entry : loads) {
    psp_store_u8(RECORD + EM55_STATE_RECORD_LEVEL, 3);
    psp_store_u8(RECORD + EM55_STATE_RECORD_EVENT_COUNTER, 4);
    // The mirror is cleared here and the level at the end of the loop, so an entry cannot pass on
    // what the one before it left.
    psp_store_u8(STATE + GAME_STATE_BYTE_911, 0);
    run(entry, RECORD);
    EXPECT_EQ(level(), 3u);
    EXPECT_EQ(counter(), 4u);
    EXPECT_EQ(mirror(), 4u);
    psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 0);
  }
}

// The fake answers with the area of the record's spawn slot, and the test changes that answer
// through the captured variable. The slot byte 0xAC is masked with 0x0F, hence the 0x0C expected
// in a1.
TEST_F(Em55StateBlockTest, MergeRaisesAndChecksTheSpawnSlotsArea) {
  u32 area = 0x33;
  fake_fn(eb::game_state_byte_438032_get::address, [&] {
    EXPECT_EQ(reg(R_A0), AREAS);
    EXPECT_EQ(reg(R_A1), 0x0Cu);
    reg(R_V0) = area;
  });
  fake_fn(gt::actor_begin_action::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x33);
  psp_store_u8(RECORD + EM55_STATE_RECORD_SPAWN_SLOT, 0xAC);
  // Levels compare unsigned and counters signed. In the third case level 0x80 (128) beats 0x7F and
  // counter 0xFF (-1) beats 0xFE (-2), so both stay; in the fourth, -2 is raised to -1; in the
  // last, 127 stays over 0x80 (-128).
  const struct {
    u32 level, counter, record_level, record_counter, level_after, counter_after;
  } cases[] = {{2, 1, 5, 3, 5, 3}, {6, 4, 5, 3, 6, 4}, {0x80, 0xFF, 0x7F, 0xFE, 0x80, 0xFF}, {1, 0xFE, 0, 0xFF, 1, 0xFF},
               {1, 0x7F, 0, 0x80, 1, 0x7F}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, c.level);
    psp_store_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER, c.counter);
    psp_store_u8(RECORD + EM55_STATE_RECORD_LEVEL, c.record_level);
    psp_store_u8(RECORD + EM55_STATE_RECORD_EVENT_COUNTER, c.record_counter);
    run(em::em55_state_merge_from_record::address, RECORD);
    EXPECT_EQ(level(), c.level_after) << c.level;
    EXPECT_EQ(counter(), c.counter_after) << c.level;
    EXPECT_EQ(mirror(), c.counter_after);
  }
  // The area matched in all five cases, so the action was not restarted.
  EXPECT_EQ(calls(gt::actor_begin_action::address), 0u);
  area = 0x10033;  // only the low 16 bits count
  run(em::em55_state_merge_from_record::address, RECORD);
  EXPECT_EQ(calls(gt::actor_begin_action::address), 0u);
  area = 0x34;  // another area: the level drops, even when the record raised it
  psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 1);
  psp_store_u8(RECORD + EM55_STATE_RECORD_LEVEL, 9);
  // The level is first raised from 1 to 9 and then cleared, because the area test comes after the
  // merge.
  run(em::em55_state_merge_from_record::address, RECORD);
  EXPECT_EQ(level(), 0u);
  EXPECT_EQ(calls(gt::actor_begin_action::address), 1u);
}

// Steps one counter through its guards in order: controlled, mode, limit. The mode check is a fake
// whose answer is the captured variable, where nonzero stops the advance.
TEST_F(Em55StateBlockTest, EventCounterStopsAtTen) {
  u32 mode = 0;
  fake_fn(eb::record_mode46_check::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = mode;
  });
  fake_fn(eb::game_flag_byte284_set::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAY);
    // The new count must already be stored when the flag routine is called; the mirror is written
    // after it.
    EXPECT_EQ(counter(), 10u);
  });
  psp_store_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER, 8);
  run(em::em55_event_counter_advance::address);  // not controlled
  EXPECT_EQ(counter(), 8u);
  // The controlled byte is tested first, so the mode check is not even called.
  EXPECT_EQ(calls(eb::record_mode46_check::address), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  mode = 1;
  run(em::em55_event_counter_advance::address);  // modes 3 to 7
  EXPECT_EQ(counter(), 8u);
  mode = 0;
  run(em::em55_event_counter_advance::address);
  EXPECT_EQ(counter(), 9u);
  EXPECT_EQ(mirror(), 9u);
  EXPECT_EQ(calls(eb::game_flag_byte284_set::address), 0u);
  run(em::em55_event_counter_advance::address);
  EXPECT_EQ(counter(), 10u);
  EXPECT_EQ(mirror(), 10u);
  EXPECT_EQ(calls(eb::game_flag_byte284_set::address), 1u);
  // Clearing the mirror shows that a counter already at the limit returns before the mirror is
  // written, rather than writing 10 again.
  psp_store_u8(STATE + GAME_STATE_BYTE_911, 0);
  run(em::em55_event_counter_advance::address);  // the eleventh: untouched
  EXPECT_EQ(counter(), 10u);
  EXPECT_EQ(mirror(), 0u);
  EXPECT_EQ(calls(eb::game_flag_byte284_set::address), 1u);
  // The limit test is signed: 0xFB is -5, below 10, and one step gives 0xFC (-4). Read as
  // unsigned, 251 would have been stopped.
  psp_store_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER, 0xFB);  // -5 still advances
  run(em::em55_event_counter_advance::address);
  EXPECT_EQ(counter(), 0xFCu);
  EXPECT_EQ(mirror(), 0xFCu);
  psp_store_u8(MONSTER + EM55_MONSTER_EVENT_COUNTER, 0x7F);  // 127 is past the limit
  run(em::em55_event_counter_advance::address);
  EXPECT_EQ(counter(), 0x7Fu);
}

TEST_F(Em55StateBlockTest, EmptyAndConstantEntries) {
  // A marker value: the two empty entries must leave v0 as it was, and the constant entry must
  // overwrite it.
  reg(R_V0) = 0x1234;
  call(em::em55_empty_entry::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  call(em::em55_empty_routine_2::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  call(em::em55_return_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em55StateBlockTest, DestructorDeletesOnlyForAPositiveFlag) {
  fake_fn(gt::actor_base_destructor::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's vtable has to be in the object before the base destructor is entered.
    EXPECT_EQ(psp_load_u32(MONSTER), EM55_ACTOR_VTABLE);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  // The flag is read as a signed 16-bit value that must be at least 1: 0x10000 is cut to 0, 0x8000
  // is -32768, and 0x7FFF is the largest that deletes.
  const struct {
    u32 flag, deletes;
  } cases[] = {{1, 1}, {0x10000, 0}, {0, 0}, {0x8000, 0}, {0x7FFF, 1}};
  u32 deleted = 0;
  for (const auto& c : cases) {
    run(em::em55_actor_destructor::address, c.flag);
    EXPECT_EQ(reg(R_V0), MONSTER);
    // calls counts from the start of the test, so it is compared with a running total: 1, 1, 1, 1,
    // 2.
    deleted += c.deletes;
    EXPECT_EQ(calls(eb::empty_leaf_0886454c::address), deleted) << c.flag;
  }
  // With no object the delete flag does not matter. The base destructor's count stays at 5, one
  // for each flag above, including those that delete nothing.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(em::em55_actor_destructor::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gt::actor_base_destructor::address), 5u);
}

}  // namespace
