// The admission of a member (the first free slot below the capacity, the copy, the mode
// steps) and the order of the refresh at a game task's start and of the evaluation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Replaces the two calls that roster_member_add makes, the capacity and the presence test, so the
// slot scan depends just on these fakes and the member states in memory. The record copy and the
// mode step run unfaked.
class MemberAddTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    fake_fn(gs::roster_member_capacity::address, [this] { reg(R_V0) = capacity; });
    // The answer's low byte is the flag and bit 8 is set in both cases, so a free slot reads
    // 0x100. The scan finds it only because it masks with 0xFF; a test of the full register would
    // take each slot as occupied.
    fake_fn(gs::roster_member_present::address, [this] {
      reg(R_V0) = psp_load_u8(member(reg(R_A1)) + ROSTER_RECORD_STATE) != 0 ? 0x101 : 0x100;
    });
    // Each source byte encodes its own offset with bit 7 set, so it can be neither 0 nor the 0x11
    // fill. A copied, a cleared and an untouched byte thus stay distinguishable.
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(SOURCE + o, 0x80 | (o & 0x7F));
  }
  static constexpr u32 SOURCE = 0x08B90000;
  // The fake reads this through the captured this pointer, so a case can change it without
  // registering the fake again.
  u32 capacity = 5;
};

// A join value of 0x8F is source byte 15, left as copied when neither mode branch writes the flag.
// Flag 0x101 counts as 1 since the low byte decides, and it moves mode 4 to 3. With capacity 3,
// free slots 3 and 4 are out of reach.
TEST_F(MemberAddTest, AddTakesTheFirstFreeSlotBelowTheCapacity) {
  const struct {
    std::vector<u32> states;
    u32 capacity, mode, flag;
    u32 result, slot, state, join, mode_after;
  } cases[] = {
      {{0, 0, 0, 0, 0}, 5, 0, 1, 1, 0, 1, 0, 2},
      {{1, 0, 0, 0, 0}, 5, 2, 1, 1, 1, 1, 1, 2},
      {{1, 0, 0, 0, 0}, 5, 1, 1, 1, 1, 1, 1, 3},
      {{1, 0, 0, 0, 0}, 5, 1, 0, 1, 1, 3, 0x8F, 1},
      {{1, 0, 0, 0, 0}, 5, 4, 0x101, 1, 1, 1, 1, 3},
      {{1, 1, 1, 0, 0}, 3, 1, 1, 0, 0, 0, 0, 1},
      {{1, 1, 0, 1, 0}, 5, 1, 0, 1, 2, 3, 0x8F, 1},
      {{0, 0, 0, 0, 0}, 0, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " mode " << c.mode << " flag " << c.flag);
    // The fill covers the state bytes too, so it has to come before member_states.
    for (u32 i = 0; i < 5; ++i)
      for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(member(i) + o, 0x11);
    member_states(c.states);
    capacity = c.capacity;
    mode(c.mode);
    run(gs::roster_member_add::address, SOURCE, c.flag);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_ROSTER_MODE), c.mode_after);
    if (c.result == 0) {
      for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(member(i) + 1), 0x11u) << i;
      continue;
    }
    const u32 m = member(c.slot);
    EXPECT_EQ(psp_load_u8(m + ROSTER_RECORD_STATE), c.state);
    EXPECT_EQ(psp_load_u8(m + ROSTER_RECORD_JOIN_FLAG), c.join);
    EXPECT_EQ(psp_load_u8(m + ROSTER_RECORD_MARK_BITS), 0u);
    for (const u32 o : {16u, 18u, 20u}) EXPECT_EQ(psp_load_u16(m + o), 0u) << o;
    for (const u32 o : {1u, 2u, 6u, 13u, 22u, 44u, 48u, 78u, 95u, 96u, 111u}) EXPECT_EQ(psp_load_u8(m + o), 0x80 | o) << o;
    // These offsets keep the fill because the record copy skips them.
    for (const u32 o : {23u, 45u, 46u, 47u}) EXPECT_EQ(psp_load_u8(m + o), 0x11u) << o;
  }
}

TEST_F(MemberAddTest, TaskStartRefreshRunsItsStepsInOrder) {
  std::vector<std::string> order;
  const auto step = [&](const char* name, u32 a0) {
    // The name and a0 are captured by value, as they are parameters that end when step returns,
    // before the fake runs.
    return [&order, name, a0, this] {
      EXPECT_EQ(reg(R_A0), a0) << name;
      order.push_back(name);
    };
  };
  fake_fn(gs::roster_members_flag_state2::address, step("flags", ROSTER));
  fake_fn(gs::roster_members_marks_reset::address, step("marks", ROSTER));
  // This step alone receives the game state instead of the roster.
  fake_fn(eb::event_flags_advance::address, step("unlocks", GAME_STATE));
  fake_fn(gs::offers_regenerate::address, step("offers", ROSTER));
  fake_fn(gs::special_offer_generate::address, step("special", ROSTER));
  fake_fn(gs::roster_roll_tallies::address, step("rolls", ROSTER));
  run(gs::roster_task_start_refresh::address);
  EXPECT_EQ(order, (std::vector<std::string>{"flags", "marks", "unlocks", "offers", "special", "rolls"}));
}

TEST_F(MemberAddTest, EvaluateRunsItsStepsInOrder) {
  std::vector<std::string> order;
  const auto step = [&](const char* name) {
    return [&order, name, this] {
      EXPECT_EQ(reg(R_A0), ROSTER) << name;
      order.push_back(name);
    };
  };
  fake_fn(gs::pair_outcome_announce::address, step("announce"));
  fake_fn(gs::pair_outcome_apply::address, step("apply"));
  fake_fn(gs::member_reward_draw::address, step("draw"));
  fake_fn(gs::member_reward_announce::address, step("rewards"));
  fake_fn(gs::member_progress_update::address, step("progress"));
  run(gs::roster_results_evaluate::address);
  // Comparing the whole list also catches a skipped or repeated step.
  EXPECT_EQ(order, (std::vector<std::string>{"announce", "apply", "draw", "rewards", "progress"}));
}

}  // namespace
