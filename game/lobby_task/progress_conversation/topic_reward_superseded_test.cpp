// The reward-topic superseded test: which flags each reward topic walks, in order, and when it
// stops.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Checks which progress flags the superseded test asks for, and its answer, for each pending
// topic. The fake flag test records every flag asked for and answers from the set a test chooses,
// so run returns the result while tested holds the walk.
constexpr u32 CTX = 0x09B10000, STATE = 0x08C60000;

class TopicRewardSupersededTest : public GuestTest {
 protected:
  std::vector<u32> tested;
  std::vector<u32> set;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      tested.push_back(reg(R_A1));
      bool on = false;
      for (u32 f : set) on = on || f == reg(R_A1);
      reg(R_V0) = on ? 0x301 : 0x300;  // only the low byte answers
    });
  }
  u32 run(u32 topic) {
    tested.clear();
    psp_store_u32(CTX, 36);
    psp_store_u32(CTX + 4, topic);
    reg(R_A0) = CTX;
    call(lt::topic_reward_superseded::address);
    EXPECT_EQ(psp_load_u32(CTX + 4), topic);
    return reg(R_V0);
  }
};

const std::vector<u32> CHAIN = {373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 458, 460, 462, 464, 465};

TEST_F(TopicRewardSupersededTest, EachRewardWalksTheRestOfTheChain) {
  const struct {
    // first is an index into CHAIN: topic 59 starts at index 2, flag 375.
    u32 topic, first;
  } cases[] = {{57, 0}, {59, 2}, {61, 4}, {63, 6}, {65, 8}, {66, 9}, {69, 11}, {71, 12}, {73, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    set = {};
    EXPECT_EQ(run(c.topic), 0u);
    EXPECT_EQ(tested, std::vector<u32>(CHAIN.begin() + c.first, CHAIN.end()));
    // 465 closes every run, so finding it takes the full walk; the run's first flag, below, stops
    // it after one call.
    set = {465};
    EXPECT_EQ(run(c.topic), 1u);
    EXPECT_EQ(tested.size(), CHAIN.size() - c.first);
    set = {CHAIN[c.first]};
    EXPECT_EQ(run(c.topic), 1u);
    EXPECT_EQ(tested, std::vector<u32>{CHAIN[c.first]});
  }
}

TEST_F(TopicRewardSupersededTest, FlagsOutsideTheRunAndOtherTopics) {
  // Topic 69 starts at 460, just past 458, and the other four flags are not in the chain.
  set = {458, 459, 461, 463, 372};
  EXPECT_EQ(run(69), 0u);
  EXPECT_EQ(run(73), 0u);
  EXPECT_EQ(run(66), 1u);  // 458 lies in 66's run
  set = {373};
  // 0x10000039 has 57 in its low byte; it selects no run because the whole word is compared.
  for (u32 topic : {0u, 56u, 58u, 60u, 62u, 64u, 67u, 68u, 70u, 72u, 74u, 75u, 76u, 102u, 0x10000039u}) {
    SCOPED_TRACE(topic);
    EXPECT_EQ(run(topic), 0u);
    EXPECT_TRUE(tested.empty());
  }
}

}  // namespace
