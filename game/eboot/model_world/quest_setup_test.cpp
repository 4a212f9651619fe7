// The quest context's set-up from start to end: the system core's first half hands over to the
// second, which draws the quest's random bytes, copies the quest data's sections and values and
// sets the other quest modules up in their order, and closes the shared frame.
#include <algorithm>
#include <string>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"

namespace {

using namespace quest_test;

// Guest address chosen by the test for the notice panel's state. SetUp stores it in the pointer
// through which the set-up saves the balances.
constexpr u32 BALANCES = 0x08DFA000;

// Replaces the routines called by the set-up with fakes, so the tests see its own stores and the
// order of its calls. Logged fakes add their name to the call log, and plain ones only return or
// store a value. The draws counter numbers the results of the quest's generator, and condition is
// the answer of quest_condition_test.
class QuestSetupTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    const std::pair<u32, const char*> STEPS[] = {
        {eb::area_points_reset::address, "points"},      {eb::objectives_clear::address, "objectives clear"},
        {eb::quest_subgoals_clear::address, "subgoals clear"}, {eb::quest_rng_seed::address, "seed"},
        {eb::objectives_load_from_definition::address, "objectives"}, {eb::quest_subgoals_load::address, "subgoals"},
        {eb::monster_queues_clear::address, "queues"},   {eb::placements_init::address, "placements"},
        {eb::quest_tables_clear::address, "tables"}};
    for (const auto& [address, name] : STEPS) {
      // These steps share one check, that a0 holds the context. It would catch a call made without
      // loading a0 again from s1.
      fake_logged(address, name, [this, name] { EXPECT_EQ(reg(R_A0), CONTEXT) << name; });
    }
    // Results start at 0x100 so that the cut to one byte shows: the first draw is dropped, and the
    // next four, 0x101 to 0x104, are stored as 1 to 4.
    fake_fn(eb::quest_rng_next::address, [this] { reg(R_V0) = 0x100 + draws++; });
    fake_fn(eb::random16::address, [this] { reg(R_V0) = 0x40; });
    fake_fn(eb::record_highest_of_eight_ids::address, [this] { reg(R_V0) = 6; });
    fake_logged(eb::quest_start_area_choose::address, "area", [this] {
      EXPECT_EQ(reg(R_A1), 255u);
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_AREA_NUMBER), 0x2Cu);  // the selector first
    });
    // Checks that the default mood, 0x75 from the quest data, was stored before the call, then
    // replaces it with 0x99. Finding 0x99 at the end shows that nothing stored the default again
    // afterwards.
    fake_fn(eb::quest_random_byte_pick::address, [this] {
      EXPECT_EQ(reg(R_A1), CONTEXT + 1984);
      EXPECT_EQ(psp_load_u8(CONTEXT + 1984), 0x75u);
      psp_store_u8(CONTEXT + 1984, 0x99);
    });
    fake_logged(eb::menu_context_quest_reset::address, "menu", [this] { EXPECT_EQ(reg(R_A0), MENU); });
    // Answers from the flags word in the context, so it depends on the set-up having copied the
    // flags first. The filler 0xEE has bit 0x10 clear, so stale bytes would give 0 and skip the
    // pouch copy.
    fake_fn(eb::status_word_bit4_test::address, [this] { reg(R_V0) = (psp_load_u32(CONTEXT + 40) & 0x10) ? 1 : 0; });
    // Really copies the bytes, since the test looks at the saved pouch afterwards.
    fake_logged(eb::memcpy::address, "memcpy", [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(psp_load_u8(reg(R_A1) + k)));
    });
    // Marks the byte chosen by a1, so the test can see which indexes were passed.
    fake_fn(eb::quest_slot_byte_reset::address, [this] { psp_store_u8(CONTEXT + 1884 + reg(R_A1), 0x7F); });
    fake_logged(eb::quest_end_step::address, "end step", [this] { EXPECT_EQ(reg(R_A1), CONTEXT + 1028); });
    fake_fn(eb::quest_condition_test::address, [this] { reg(R_V0) = condition; });
    // Reads the limit through the context's definition pointer, so it gives the right value only
    // if that pointer was stored before the call.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_TIME_LIMIT);
    });
    psp_store_u32(0x08A62CB4, BALANCES);
    // QuestData: the definition at +0x100, the sections' offsets, the parameter bytes.
    psp_store_u32(QUEST_DATA_AREA, 0x100);
    // Each section has its own offset, so two pointers swapped by the set-up would fail the
    // checks.
    const u32 OFFSETS[][2] = {{12, 0x500}, {16, 0x600}, {20, 0x700}, {24, 0x800}, {28, 0x900}};
    for (const auto& o : OFFSETS) psp_store_u32(QUEST_DATA_AREA + o[0], o[1]);
    const u8 BYTES[][2] = {{70, 2}, {71, 12}, {72, 3}, {73, 0x73}, {75, 0x75}};
    for (const auto& b : BYTES) psp_store_u8(QUEST_DATA_AREA + b[0], b[1]);
    // Sets both bits that the tests look at: 0x00800000 for the second banks byte and 0x10 for the
    // pouch copy.
    psp_store_u32(DEFINITION + 0, 0x00800010);
    psp_store_u32(DEFINITION + 8, 5000);
    psp_store_u32(DEFINITION + 12, 50);
    psp_store_u32(DEFINITION + 20, 0xA00);
    psp_store_u8(DEFINITION + 28, 0x2C);
    psp_store_u32(GAME_STATE + 0x696E8, 0x1111);
    psp_store_u32(GAME_STATE + 0x696F0, 0x2222);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Fills the context with a non-zero byte, so a missed clear shows up and so does a write to a
    // byte that should be left alone.
    for (u32 k = 0; k < 2216; ++k) psp_store_u8(CONTEXT + k, 0xEE);
    // The values run from 1 to 96, so no pouch byte is zero before the run and byte 5 holds 6.
    for (u32 k = 0; k < 96; ++k) psp_store_u8(GAME_STATE + 0x43C8 + k, static_cast<u8>(k + 1));
    psp_store_u8(TASK + 4728, 9);
  }
  u32 draws = 0, condition = 0;
};

TEST_F(QuestSetupTest, SetsTheQuestUp) {
  // The smallest limit that reaches the cap: (27001 - 1) / 9000 = 3, which is stored as 2.
  psp_store_u32(DEFINITION + 16, 27001);  // the time limit
  // A non-zero answer makes the set-up clear the tables, so "tables" must come last in the log.
  condition = 1;
  // Enters through quest_context_init, while the first-half test below runs play_state_setup
  // directly.
  run(eb::quest_context_init::address);
  // Compares the complete log, so an extra, missing or moved logged call fails. Plain fakes such
  // as random16 do not appear in it.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"points", "objectives clear", "subgoals clear", "seed", "area",
                                           "objectives", "subgoals", "queues", "placements", "menu", "memcpy",
                                           "end step", "tables"}));
  // Four bytes of the quest's own stream after the first draw (dropped).
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u8(CONTEXT + 285 + k), 0x01u + k) << k;
  EXPECT_EQ(psp_load_u8(CONTEXT + 289), 0x40u);  // the local bytes stay
  // The player index is 2 and a grade entry takes two bytes, hence +4. Entry 0 must still be zero.
  EXPECT_EQ(psp_load_u8(CONTEXT + 133 + 4), 6u);  // the local player's grade after the clear
  EXPECT_EQ(psp_load_u8(CONTEXT + 133), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT), 27001u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 131), 2u);  // 27000 / 9000 = 3, at most 2
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_TIME_CLASS), 3u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_SCRIPT), QUEST_DATA_AREA + 0x600);
  EXPECT_EQ(psp_load_u32(CONTEXT + 88), QUEST_DATA_AREA + 0xA00);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_LIST_OFFSETS), QUEST_DATA_AREA + 0x800);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_PICK_BLOCK), QUEST_DATA_AREA + 0x700);
  EXPECT_EQ(psp_load_u32(CONTEXT + 96), QUEST_DATA_AREA + 0x900);
  EXPECT_EQ(psp_load_u32(CONTEXT + 92), QUEST_DATA_AREA + 0x500);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_BASE_AMOUNT), 5000u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_DEDUCTION), 50u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_FLAGS), 0x00800010u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_RECORD), DEFINITION);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1984), 0x99u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 278), 0x73u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 1050), 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_MODE), 2u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_KIND), 12u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_COUNTDOWN), 3u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_ALERT_STEP), 0u);
  // The 180 bytes of the kind conditions: 1474 + 180 = 1654.
  for (u32 k = 1474; k < 1654; ++k) ASSERT_EQ(psp_load_u8(CONTEXT + k), 0u) << k;
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u8(CONTEXT + 1884 + k), 0x7Fu);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1890), 0xEEu);  // six slot bytes, no more
  // Byte 5 of the copy holds 6, which is only possible if the copy was made before the pouch was
  // emptied.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6ADFC + 5), 6u);  // the saved pouch copied, then cleared
  for (u32 k = 0; k < 96; ++k) ASSERT_EQ(psp_load_u8(GAME_STATE + 0x43C8 + k), 0u) << k;
  // The order is crossed: the balance at the higher game state address goes to the lower offset in
  // the panel's state.
  EXPECT_EQ(psp_load_u32(BALANCES + 260), 0x2222u);
  EXPECT_EQ(psp_load_u32(BALANCES + 264), 0x1111u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1895), 1u);
  // Single bytes from all over the context that were 0xEE before the run and must be cleared by
  // it.
  for (const u32 k : {1661u, 1662u, 1665u, 1666u, 1667u, 2212u, 128u, 129u, 130u, 0u, 1u, 3u, 4u, 32u, 9u, 279u, 284u}) {
    EXPECT_EQ(psp_load_u8(CONTEXT + k), 0u) << k;
  }
  for (const u32 k : {268u, 272u, 1456u, 1460u, 1464u, 1468u, 36u}) EXPECT_EQ(psp_load_u32(CONTEXT + k), 0u) << k;
  EXPECT_EQ(psp_load_u16(CONTEXT + 28), 0u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1472), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 111), 0xEEu);  // byte +3 of a box stack is untouched
  EXPECT_EQ(psp_load_u8(TASK + 4728), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_MODE_BYTE), 2u);
}

TEST_F(QuestSetupTest, TimeLimitsAndQuestFlags) {
  struct Case {
    u32 limit, warnings, time_class;
  };
  // Limits on both sides of a step: 9000 gives 8999 / 9000 = 0 warnings, 9001 gives 1, and 27000
  // gives 2 without needing the cap. 0xFFFFD8F0 is -10000 as a signed word, so -10001 / 9000 = -1,
  // stored as 0xFF.
  const Case CASES[] = {{0, 0, 0}, {9000, 0, 1}, {9001, 1, 1}, {27000, 2, 3}, {0xFFFFD8F0, 0xFF, 0}};
  // With no flag set, the second banks byte must be 0 and the pouch must not be copied.
  psp_store_u32(DEFINITION + 0, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.limit);
    // The log keeps growing across runs, so it is emptied before each case.
    call_log.clear();
    psp_store_u32(DEFINITION + 16, c.limit);
    run(eb::quest_context_init::address);
    EXPECT_EQ(psp_load_u8(CONTEXT + 131), c.warnings);  // a negative limit gives -1
    // The last row expects 0xFF here in place of its table value, because -10000 / 9000 is -1 as
    // well.
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_TIME_CLASS), c.limit == 0xFFFFD8F0 ? 0xFFu : c.time_class);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 1050), 0u);
    const std::vector<std::string> names = logged_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "memcpy"), 0);  // without flag 0x10
    EXPECT_EQ(std::count(names.begin(), names.end(), "tables"), 0);
  }
  // After all the runs the pouch still holds the value from SetUp, so skipping the copy also
  // skipped the clear.
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x43C8 + 5), 6u);
}

// The first half: the seeds shared online or drawn locally (the second half then draws the
// first four again), the setting table copied, the slot records' halfword and first byte and
// the halfword arrays cleared, all before the second half runs on in the same frame.
TEST_F(QuestSetupTest, FirstHalfSeedsAndClears) {
  u32 local_draws = 0;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 0u);
    // The high byte 0x12 must be lost in the store, so seed k is expected as 0x30 + k.
    reg(R_V0) = 0x1230 + local_draws++;
  });
  // The time left is cleared before the start area is chosen (and set from the quest after).
  u32 time_left_at_area = 0xFFFFFFFF;
  // Takes the place of the fixture's fake for this address and notes the time left at the moment
  // of the call. The starting value 0xFFFFFFFF cannot be mistaken for a cleared field.
  fake_fn(eb::quest_start_area_choose::address, [&] { time_left_at_area = psp_load_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT); });
  for (u32 k = 0; k < 15; ++k) psp_store_u8(0x08A62C8C + k, static_cast<u8>(0xA0 + k));
  for (u32 k = 0; k < 10; ++k) psp_store_u8(0x089A7EA4 + k, static_cast<u8>(0x50 + k));
  // The online pass comes first. The bytes are refilled inside the loop, because otherwise the
  // second pass would find the zeros left by the first.
  for (u32 online : {1u, 0u}) {
    SCOPED_TRACE(online);
    local_draws = 0;
    for (u32 k = 140; k < 1028; ++k) psp_store_u8(CONTEXT + k, 0xEE);
    for (u32 k = 0; k < 10; ++k) psp_store_u8(0x08A62C80 + k, 0xEE);
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, online);
    psp_store_u8(GAME_STATE + GAME_STATE_MODE_BYTE, 0x77);
    for (u32 k = 0; k < 40; ++k) psp_store_u8(CONTEXT + k, 0xEE);
    for (u32 k = 100; k < 140; ++k) psp_store_u8(CONTEXT + k, 0xEE);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_COUNTER_CHANGED, 0xEE);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_HEADER, 0x12345678);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_TIME_LEFT, 0xEEEEEEEE);
    run(eb::play_state_setup::address);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_MODE_BYTE), 2u);
    // The second half's clears of the previous quest, in the same run.
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_COUNTER_CHANGED), 0u);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(psp_load_u16(CONTEXT + 108 + 4 * i), 0u) << i;
      EXPECT_EQ(psp_load_u8(CONTEXT + 110 + 4 * i), 0u) << i;
      EXPECT_EQ(psp_load_u8(CONTEXT + 111 + 4 * i), 0xEEu) << i;
    }
    EXPECT_EQ(psp_load_u16(CONTEXT + 30), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_HEADER), QUEST_DATA_AREA);
    EXPECT_EQ(time_left_at_area, 0u);
    // Starts at 4 because the second half has already replaced bytes 0 to 3 with its own draws.
    for (u32 k = 4; k < 15; ++k) {
      EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_SEEDS + k), online ? 0xA0 + k : 0x30 + k) << k;
    }
    // Online, the local generator must not be called at all; offline it is called once for each of
    // the 15 seeds.
    EXPECT_EQ(local_draws, online ? 0u : 15u);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(psp_load_u8(0x08A62C80 + k), 0x50 + k);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 slot = 0; slot < 8; ++slot) {
        const u32 a = CONTEXT + 140 + 32 * r + 4 * slot;
        EXPECT_EQ(psp_load_u16(a), 0u);
        EXPECT_EQ(psp_load_u8(a + 2), 0u);
        EXPECT_EQ(psp_load_u8(a + 3), 0xEEu);  // the last byte of a slot stays
      }
    }
    // Four arrays of 180 bytes: 308 + 720 = 1028, where the refill above also ends.
    for (u32 k = 308; k < 308 + 720; ++k) ASSERT_EQ(psp_load_u8(CONTEXT + k), 0u) << k;
  }
}

}  // namespace
