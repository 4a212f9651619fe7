// The point shop's conversation event and its progress-level flags.
#include "game/lobby_task/progress_conversation/point_shop_menu_test_fixture.h"

namespace {

using namespace point_shop_test;

// Runs the event one step at a time with the menu update stubbed, so `answer` plays the result of
// the menu or the talk. The flag update and the event end run for real, which is why their page
// and camera lines show up in the logs.
class PointShopEventTest : public PointShopMenuTest {
 protected:
  void SetUp() override {
    PointShopMenuTest::SetUp();
    answering(lt::list_menu_update::address, "menu");
  }
};

TEST_F(PointShopEventTest, EventStepsAdvanceOnTheirAnswers) {
  // Step 0 moves on whatever the answer, steps 1 and 3 wait for 0, and step 2 leaves on 0 or 3
  // only. Step 4 ends at 0 because the event end rewinds the step; values outside 0 to 4 stay
  // unchanged.
  const struct {
    u8 step;
    u32 answer;
    Log log;
    u8 next;
  } cases[] = {
      {0, 7, {"talk_start"}, 1},
      {1, 0, {"talk_update"}, 2},
      {1, 2, {"talk_update"}, 1},
      {2, 3, {"menu", "page:17,0"}, 3},
      {2, 0, {"menu", "page:17,0"}, 3},
      {2, 2, {"menu"}, 2},
      {2, 1, {"menu"}, 2},
      {3, 0, {"talk_update"}, 4},
      {3, 1, {"talk_update"}, 3},
      {4, 0, {"pouch", "camera:1,0"}, 0},
      {5, 0, {}, 5},
      {0x80, 0, {}, 0x80},
      {0xFF, 0, {}, 0xFF},
  };
  u32 players = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step * 100 + c.answer);
    set_byte(LIST_MENU_STATE_EVENT_STEP, c.step);
    // 9 is a marker: only step 1 with answer 0 resets the menu state, so the other cases must
    // leave it.
    set_byte(LIST_MENU_STATE_STATE, 9);
    answer = c.answer;
    run(lt::point_shop_event_step::address);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(byte(LIST_MENU_STATE_EVENT_STEP), c.next);
    EXPECT_EQ(byte(LIST_MENU_STATE_STATE), c.step == 1 && c.answer == 0 ? 0u : 9u);
    // The count runs on across cases, since the player lookup comes before the step is examined,
    // even for step 5.
    EXPECT_EQ(calls(eb::player_table_get::address), ++players);  // on every step
  }
}

TEST_F(PointShopMenuTest, EventEndFreesTheLobby) {
  psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 35);
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 1);
  // The neighbouring byte must survive, which shows BUSY is cleared with a one-byte store.
  psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY + 1, 0x55);
  set_byte(LIST_MENU_STATE_EVENT_STEP, 4);
  run(lt::point_shop_event_end::address);
  EXPECT_EQ(lines(), (Log{"camera:1,0"}));
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY + 1), 0x55u);
  EXPECT_EQ(psp_load_u16(LOBBY + LOBBY_CONTEXT_END_DELAY), 20u);
  EXPECT_EQ(byte(LIST_MENU_STATE_EVENT_STEP), 0u);
}

TEST_F(PointShopMenuTest, ProgressLevelsRecordTheFirstNewLevelAndThoseBelow) {
  // Rows are in the order they are tested, highest level first; the flag numbers do not follow it,
  // as 359 ranks above 366.
  const std::vector<u32> all = {406, 405, 359, 366, 365, 364, 363, 362, 361, 360};
  Log every;
  for (u32 f : all) every.push_back("set:" + std::to_string(f));
  // With conditions 8 and 3 and flag 366 already set, the row for 8 passes and the row for 3
  // matches, so `first` is 8 and flags 361 and 360 are set.
  const struct {
    std::set<u32> conditions, flags;
    size_t first;  // index in `all` of the first flag set; all.size() none
  } cases[] = {
      {{2, 3, 4, 5, 6, 7, 8, 10, 11, 13}, {}, 0},
      {{13, 11}, {406}, 1},
      {{2}, {}, 9},
      {{12, 9}, {}, 10},  // conditions 12 and 9 record nothing
      {{13, 11, 10, 2}, {406, 405, 359, 360}, 10},
      {{}, {}, 10},
      {{8, 3}, {366}, 8},
      {{10}, {}, 2},
      {{5}, {}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    conditions = c.conditions;
    flags = c.flags;
    run(lt::progress_level_flags_update::address);
    // An index of 10 gives an empty tail, leaving just the page line.
    Log expected(every.begin() + c.first, every.end());
    expected.push_back(c.first < all.size() ? "page:25,0" : "page:17,0");
    EXPECT_EQ(lines(), expected);
  }
}

TEST_F(PointShopEventTest, EachProgressLevelRowTestsItsOwnConditionAndFlag) {
  const u32 conds[] = {13, 11, 10, 8, 7, 6, 5, 4, 3, 2};
  const u32 order[] = {406, 405, 359, 366, 365, 364, 363, 362, 361, 360};
  for (u32 row = 0; row < 10; ++row) {
    SCOPED_TRACE(row);
    // One condition at a time ties each row to its own number: 10 alone is row 2 and sets the
    // eight flags from 359 to 360.
    conditions = {conds[row]};
    flags.clear();
    run(lt::progress_level_flags_update::address);
    Log expected;
    for (u32 i = row; i < 10; ++i) expected.push_back("set:" + std::to_string(order[i]));
    expected.push_back("page:25,0");
    EXPECT_EQ(lines(), expected);
    // Its own flag set: the row passes, whatever the other flags.
    flags = {order[row]};
    run(lt::progress_level_flags_update::address);
    EXPECT_EQ(lines(), (Log{"page:17,0"}));
  }
}

}  // namespace
