// Count notices (thresholds by id class, one shot each, largest first), the band clamp, the
// random mood step, moods from the target records and the entry check.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_state_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Message numbers encode slot and class, so one list of numbers checks which thresholds fired, in
// what order and from which class column. Both callees of milestone_notice are faked, which keeps
// the record lookup and the menu out of the result.
class QuestNoticesTest : public QuestStateTest {
 protected:
  static constexpr u32 MENU = 0x08A80000;
  void SetUp() override {
    QuestStateTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // Message number of threshold slot t (2, 3, 6, 11, 21) and class c: 10 * t + c; its id
    // 0x700 + number; its record 0x08A90000 + id.
    for (u32 t = 0; t < 5; ++t) {
      for (u32 c = 0; c < 2; ++c) {
        const u32 w = 10 * t + c;
        psp_store_u32(NOTICE_TABLE_2 + 4 * t + NOTICE_TABLE2_CLASS_STRIDE * c, w);
        psp_store_u16(QUEST_MESSAGE_IDS + 2 * w, 0x700 + w);
      }
    }
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x08A90000 + reg(R_A1);
    });
    // Undoes the fake lookup: slot 3 with class 1 is number 31, id 0x71F, record 0x08A9071F, and
    // comes back here as 31.
    fake_fn(eb::ui_request_push_word::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      shown_.push_back(reg(R_A1) - 0x08A90000 - 0x700);
    });
  }
  // Clears only the list of messages. The notice flags in the quest state survive between calls,
  // so the order of calls within a test matters.
  std::vector<u32> notice(u32 id, u32 before, u32 after) {
    shown_.clear();
    run(eb::milestone_notice::address, QS, id, before, after);
    return shown_;
  }
  std::vector<u32> shown_;  // message numbers, in order
};

TEST_F(QuestNoticesTest, ThresholdsFireOnceLargestFirstByIdClass) {
  using V = std::vector<u32>;
  EXPECT_EQ(notice(9, 0, 25), (V{40, 30, 20}));   // large, class 0
  EXPECT_EQ(notice(9, 0, 25), V{});               // each shown once
  EXPECT_EQ(notice(0x109, 0, 25), V{});           // only the low byte of the id
  // The flags belong to the threshold slot, not to the id or class, so those set by id 9 would
  // also silence id 13.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(QS + QUEST_CONTEXT_NOTICE_FLAGS + i, 0);
  EXPECT_EQ(notice(13, 5, 11), (V{31, 21}));      // large, class 1: 11 and 6 crossed
  EXPECT_EQ(notice(13, 20, 21), V{41});
  EXPECT_EQ(notice(48, 0, 3), (V{10, 0}));        // small, class 0
  for (u32 i = 0; i < 5; ++i) psp_store_u8(QS + QUEST_CONTEXT_NOTICE_FLAGS + i, 0);
  EXPECT_EQ(notice(1, 2, 3), V{11});              // small, class 1; 2 not crossed
  // Slot 1 was flagged by the call before, while slot 0 still fires because 1 is below 2 and 30 is
  // not.
  EXPECT_EQ(notice(1, 1, 30), V{1});              // 3 already shown, 21 not in the small set
  EXPECT_EQ(notice(1, 5, 0), V{});
  const u8 FLAGS[] = {1, 1, 0, 0, 0};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(QS + QUEST_CONTEXT_NOTICE_FLAGS + i), FLAGS[i]) << i;
  for (u32 i = 0; i < 5; ++i) psp_store_u8(QS + QUEST_CONTEXT_NOTICE_FLAGS + i, 0);
  // As a signed previous count 0xFFFFFFFF is -1, below 2, so slot 0 fires; as a new count in the
  // next call it reaches no threshold.
  EXPECT_EQ(notice(80, 0xFFFFFFFF, 2), V{0});     // counts compare signed
  EXPECT_EQ(notice(66, 6, 0xFFFFFFFF), V{});
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_VARIANT_6);
  EXPECT_EQ(notice(66, 0, 30), V{});
}

TEST_F(QuestNoticesTest, BandStepStaysInsideTheBand) {
  // The sum wraps to a signed byte before the clamp: 24 + 0x7F is 151, which becomes -105 and
  // clamps up to 24. Value 40 is above every band, so it counts as 24-31 and comes down to 31.
  // Only the low byte of each argument matters: 0x105 acts as 5 and 0x1FE as -2.
  struct Case {
    u32 value, step, result;
  } const CASES[] = {
      {5, 9, 7},     {9, 0xFB, 8},   {0xFD, 0, 24}, {0, 0xFF, 0},  {7, 1, 7},    {8, 7, 15},
      {16, 3, 19},   {23, 1, 23},    {24, 0x7F, 24}, {24, 7, 31}, {31, 0x80, 24}, {0x80, 0x90, 24}, {40, 0, 31},
      {0x105, 1, 6}, {12, 0x1FE, 10},
  };
  for (const Case& c : CASES) {
    reg(R_A1) = c.value;
    reg(R_A2) = c.step;
    call(eb::band_step_clamped::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.value << " " << c.step;
  }
}

TEST_F(QuestNoticesTest, MoodStepTakesTheTableOfTheDataFlag) {
  constexpr u32 MOOD = ACTOR + GAME_ACTOR_RANK_ROW;
  u32 flag = 0, random = 0;
  fake_fn(eb::player_list5_contains_any::address, [&] {
    EXPECT_EQ(reg(R_A0), GS);
    EXPECT_EQ(reg(R_A1), 29u);
    reg(R_V0) = flag;
  });
  fake_fn(eb::quest_rng_next::address, [&] {
    EXPECT_EQ(reg(R_A0), QS);
    reg(R_V0) = random;
  });
  // Entry 3 has the opposite sign to the others, and the two tables are mirrored, so a result
  // shows both the table and the entry used: +2 or -1 without the flag, -2 or +1 with it.
  for (u32 i = 0; i < 20; ++i) {
    psp_store_u8(MOOD_STEPS + i, i == 3 ? 2 : 0xFF);
    psp_store_u8(MOOD_STEPS_FLAG_29 + i, i == 3 ? 0xFE : 1);
  }
  // Random values 23 and 43 must reduce to entry 3. With 23, 14 + 2 is 16, held at 15 by the band
  // 8-15; a different entry would give 13.
  struct Case {
    u32 flag, random, before, after;
  } const CASES[] = {{0, 3, 10, 12}, {0, 23, 14, 15}, {0, 4, 10, 9}, {5, 43, 10, 8}, {1, 2, 17, 18}, {0, 3, 0xF0, 24}, {0, 3, 0x1C, 30}};
  for (const Case& c : CASES) {
    flag = c.flag, random = c.random;
    psp_store_u8(MOOD, c.before);
    run(eb::mood_byte_step::address, QS, MOOD);
    EXPECT_EQ(psp_load_u8(MOOD), c.after) << c.flag << " " << c.random << " " << c.before;
  }
  // The byte keeps the 30 of the last case, and the draw count stays at the seven cases, so the
  // early return comes before the random draw.
  psp_store_u32(QS + QUEST_CONTEXT_FLAGS, QUEST_CONTEXT_MOODS_OFF);
  run(eb::mood_byte_step::address, QS, MOOD);
  EXPECT_EQ(psp_load_u8(MOOD), 30u);
  EXPECT_EQ(calls(eb::quest_rng_next::address), 7u);
}

TEST_F(QuestNoticesTest, MoodFromTheMatchingTargetRecordOrTheDefault) {
  u32 steps = 0;
  fake_fn(eb::player_list5_contains_any::address, [this] { reg(R_V0) = 0; });
  fake_fn(eb::quest_rng_next::address, [&] {
    ++steps;
    reg(R_V0) = 0;
  });
  for (u32 i = 0; i < 20; ++i) psp_store_u8(MOOD_STEPS + i, 1);
  // 0x11 would become 0x12 if it were stepped, so reading it back unchanged shows that the default
  // skips the random step.
  psp_store_u8(QS + QUEST_CONTEXT_DEFAULT_MOOD, 0x11);
  const u32 target1 = QS + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE;
  // The last two records share serial 9 to check that the first match wins: 12 + 1 gives 13, where
  // the later record would give 21.
  const u32 Q[] = {0x08AA0000, 0x08AA0100, 0x08AA0200};
  psp_store_u32(target1 + 4, Q[0]);   // pointer 0 empty
  psp_store_u32(target1 + 12, Q[1]);
  psp_store_u32(target1 + 16, Q[2]);
  psp_store_u16(Q[0] + PLACEMENT_RECORD_SERIAL, 7), psp_store_u8(Q[0] + PLACEMENT_RECORD_RANK_ROW, 2);
  psp_store_u16(Q[1] + PLACEMENT_RECORD_SERIAL, 9), psp_store_u8(Q[1] + PLACEMENT_RECORD_RANK_ROW, 12);
  psp_store_u16(Q[2] + PLACEMENT_RECORD_SERIAL, 9), psp_store_u8(Q[2] + PLACEMENT_RECORD_RANK_ROW, 20);
  // Side 0 has an empty queue and side 2 is out of range. Side 0x101 shows that the whole halfword
  // is compared, since its low byte alone would select queue 1 and match.
  struct Case {
    u32 side, slot, mood, steps;
  } const CASES[] = {{1, 9, 13, 1}, {1, 7, 3, 1}, {1, 8, 0x11, 0}, {0, 9, 0x11, 0}, {2, 9, 0x11, 0}, {0x101, 9, 0x11, 0}};
  for (const Case& c : CASES) {
    steps = 0;
    psp_store_u16(ACTOR + GAME_ACTOR_TASK_SLOT, c.side);
    psp_store_u16(ACTOR + GAME_ACTOR_IDENTITY, c.slot);
    run(eb::actor_mood_from_targets::address, QS, ACTOR);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_RANK_ROW), c.mood) << c.side << " " << c.slot;
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(QuestNoticesTest, EntriesDoneWhenNoEntryFallsShort) {
  struct Entry {
    u32 id;
    u32 value;  // of slot8_entry_value_if_id
    u32 count;
  };
  // An entry with a negative value is skipped, so two of them count as done. A surplus does not
  // offset a shortfall: each entry gives value minus count, and one result above zero is enough to
  // answer 0.
  struct Case {
    Entry e0, e1;
    u32 done;
  } const CASES[] = {
      {{4, 0xFFFFFFFF, 0}, {5, 0xFFFFFFFF, 0}, 1}, {{4, 3, 3}, {5, 2, 7}, 1},   {{4, 3, 2}, {5, 0xFFFFFFFF, 9}, 0},
      {{4, 0, 0}, {5, 1, 0}, 0},                   {{4, 0xFFFFFFFF, 0}, {5, 5, 4}, 0},
  };
  for (const Case& c : CASES) {
    const Entry* entries[] = {&c.e0, &c.e1};
    callee_arg_list asked;
    // The fakes are set again for each case because they capture that case's locals by reference.
    fake_fn(eb::slot8_entry_value_if_id::address, [&] {
      EXPECT_EQ(reg(R_A0), QS);
      EXPECT_EQ(reg(R_A1), entries[reg(R_A2)]->id);
      reg(R_V0) = entries[reg(R_A2)]->value;
    });
    fake_logged(eb::objective_item_count::address, "", [&] {
      EXPECT_EQ(reg(R_A0), QS);
      reg(R_V0) = reg(R_A1) == c.e0.id ? c.e0.count : c.e1.count;
    });
    asked.bind(call_log, eb::objective_item_count::address, 1);
    psp_store_u16(QS + QUEST_CONTEXT_OBJECTIVES + 16 + QUEST_OBJECTIVE_ID, c.e0.id);
    psp_store_u16(QS + QUEST_CONTEXT_OBJECTIVES + 24 + QUEST_OBJECTIVE_ID, c.e1.id);
    EXPECT_EQ(run(eb::quest_entries_done::address, QS), c.done) << c.e0.value << " " << c.e1.value;
    std::vector<u32> expected;
    // Bit 31 is the sign, so the item count may be asked only for entries whose value is zero or
    // more, in entry order.
    if (!(c.e0.value & 0x80000000)) expected.push_back(c.e0.id);
    if (!(c.e1.value & 0x80000000)) expected.push_back(c.e1.id);
    EXPECT_EQ(asked, expected);
  }
}

}  // namespace
