// The story-chain topic cases, each run as the topic step runs it (the conversation closed, the
// topic table's slot naming the case): the flags each sets in order, the reward given first and
// the flags withheld when it is refused, and the conversation end reached on every path.
#include <vector>

#include "game/lobby_task/progress_conversation/topic_step_test_fixture.h"

namespace {

using namespace topic_step_test;

constexpr u32 CODE = 60;  // any topic code the table has a slot for

using List = std::vector<u32>;

// The chain's stage flags up to stage k.
List stages(u32 k) {
  const List all = {369, 370, 371, 373, 375, 377, 379, 459, 461, 463};
  return List(all.begin(), all.begin() + k);
}
List with(u32 first, const List& rest) {
  List out = {first};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

struct Case {
  u32 address;
  u32 item, count;  // 0: a plain case
  List flags;
};

const Case CASES[] = {
    {lt::topic_flag_368::address, 0, 0, {368}},
    {lt::topic_chain_stage_1::address, 0, 0, stages(1)},
    {lt::topic_chain_stage_2::address, 0, 0, stages(2)},
    {lt::topic_chain_stage_3::address, 0, 0, stages(3)},
    {lt::topic_chain_reward_372::address, 907, 10, with(372, stages(3))},
    {lt::topic_chain_stage_4::address, 0, 0, stages(4)},
    {lt::topic_chain_reward_374::address, 914, 1, with(374, stages(4))},
    {lt::topic_chain_stage_5::address, 0, 0, stages(5)},
    {lt::topic_chain_reward_376::address, 908, 1, with(376, stages(5))},
    {lt::topic_chain_stage_6::address, 0, 0, stages(6)},
    {lt::topic_chain_reward_378::address, 908, 2, with(378, stages(6))},
    {lt::topic_chain_stage_7::address, 0, 0, stages(7)},
    {lt::topic_chain_reward_380::address, 915, 1, with(380, stages(7))},
    {lt::topic_chain_reward_381::address, 908, 5, with(381, stages(7))},
    {lt::topic_chain_reward_458::address, 904, 3, with(458, stages(7))},
    {lt::topic_chain_stage_8::address, 0, 0, stages(8)},
    {lt::topic_chain_reward_460::address, 904, 5, with(460, stages(8))},
    {lt::topic_chain_stage_9::address, 0, 0, stages(9)},
    {lt::topic_chain_reward_462::address, 905, 1, with(462, stages(9))},
    {lt::topic_chain_stage_10::address, 0, 0, stages(10)},
    {lt::topic_chain_reward_464::address, 905, 5, with(464, stages(10))},
    {lt::topic_chain_reward_382::address, 226, 10, with(382, stages(7))},
    {lt::topic_chain_reward_465::address, 228, 20, with(465, stages(10))},
};

class TopicChainCasesTest : public TopicStepTest {
 protected:
  void SetUp() override {
    TopicStepTest::SetUp();
    logged_args(eb::progress_flag_set::address, "flag", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      psp_store_u32(GAME_STATE_PTR, STATE);  // the pointer is loaded again before each call
    });
  }
  // The case at ADDRESS run once; it ends in the conversation end, with the partner's talk mark
  // cleared and the item-request panel drawn for the partner (s0) and the context (s2).
  void run(u32 address) {
    close_topic(CODE, address);
    expect_ended();
    EXPECT_EQ(psp_load_u8(CHAR + LOBBY_CHARACTER_TALK_MARK), 0u);
  }
  // The events of a case that gives the item of C (when it has one) and sets FLAGS after it.
  static Events events_of(const Case& c, const List& flags) {
    Events e = {"update"};
    if (c.item != 0) e.push_back("give " + num(c.item) + " x" + num(c.count));
    for (u32 f : flags) e.push_back("flag " + num(f));
    return ending(e);
  }
  // progress_flag_set's a1 of each call, in order.
  List flags() const {
    List out;
    for (const guest_call& call : call_log)
      if (call.fn == eb::progress_flag_set::address) out.push_back(call.arg(1));
    return out;
  }
};

TEST_F(TopicChainCasesTest, EachCaseSetsItsFlagsInOrder) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    give_answer = 0x7701;  // judged by its low byte: given
    run(c.address);
    EXPECT_EQ(lines(), events_of(c, c.flags));
  }
}

TEST_F(TopicChainCasesTest, RefusedRewardSetsNoFlag) {
  for (const u32 answer : {0u, 2u, 0x100u, 0xFFu}) {
    for (const Case& c : CASES) {
      if (c.item == 0) continue;
      SCOPED_TRACE(c.address);
      give_answer = answer;
      run(c.address);
      EXPECT_EQ(lines(), events_of(c, {}));
    }
  }
}

// Running a case again gives the reward again and sets the same flags; nothing is cleared.
TEST_F(TopicChainCasesTest, SecondRunRepeatsTheSameCalls) {
  give_answer = 1;
  run(lt::topic_chain_reward_382::address);
  const Events first = lines();
  const List first_flags = flags();
  EXPECT_FALSE(first_flags.empty());
  run(lt::topic_chain_reward_382::address);
  EXPECT_EQ(lines(), first);
  EXPECT_EQ(flags(), first_flags);
  EXPECT_EQ(lines(), events_of({lt::topic_chain_reward_382::address, 226, 10, first_flags}, first_flags));
}

}  // namespace
