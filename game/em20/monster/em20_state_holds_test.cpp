// The em20 state-holding actions of group 4: the bytes they keep on every call, the waits for the
// timer, the slot-source count-down or the motion's end, the requests with modes 3 and 4 and
// their repeats.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;

constexpr u32 MOTION = gt::actor_set_motion::address, BEGIN = gt::actor_begin_action::address,
              B975 = gt::actor_set_byte_975::address, SCALED = gt::kind_scaled_behaviour_call::address,
              TRIPLE = gt::actor_set_slot_triple::address, C18 = gs::spawn_class18::address;

Call motion(u32 m) { return {MOTION, m}; }

class Em20StateHoldsTest : public HandlerTest {
 protected:
  // The count given to logs must match the words a test lists after the address: BEGIN and TRIPLE
  // stand alone, MOTION, B975 and SCALED carry one, C18 carries three and then a float.
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 1);
    logs(BEGIN, 0);
    logs(B975, 1);
    logs(SCALED, 1);
    logs(TRIPLE, 0);
    logs(C18, 3, nullptr, true);
  }
  u32 byte(u32 f) const { return psp_load_u8(MONSTER + f); }
};

TEST_F(Em20StateHoldsTest, Timed76) {
  const u32 h = em::em20_state_timed_76::address;
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 9);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{B975, 4}, {BEGIN}, motion(76), {SCALED, 2}}));
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 9u);
  // With the timer at 2 the first call just makes its holding calls, and the second ends the wait:
  // it requests (0, 34, 4), clears the frame mark and moves on to step 2.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B975, 4}, {SCALED, 2}}));
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B975, 4}, start(0, 34, 4), {SCALED, 2}}));
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 0u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{B975, 4}, {SCALED, 2}}));
  controlled(true);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{B975, 4}, start(0, 34, 4), {SCALED, 2}}));
  // Step 5 has no work of its own, yet B975 and SCALED still run, so they do not depend on the
  // step.
  EXPECT_EQ(run_at(h, 5), (std::vector<Call>{{B975, 4}, {SCALED, 2}}));
}

TEST_F(Em20StateHoldsTest, Enter95RaisesTheSpecialByteToFive) {
  const u32 h = em::em20_state_enter_95::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 3);
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{B975, 3}, {BEGIN}, motion(95)}));
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  // The 5 is a floor, not a fixed value: 3 is raised to 5, while 7 stays 7.
  for (auto [before, after] : {std::pair<u32, u32>{3, 5}, std::pair<u32, u32>{7, 7}}) {
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, before);
    running(true, 0);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B975, 3}}));
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), after);
  }
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B975, 3}, start(4, 13, 3)}));
  // Back to 0, so the 5 read after the step 2 call can come from that call alone.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  controlled(true);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{B975, 3}, start(4, 13, 3)}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
}

TEST_F(Em20StateHoldsTest, Loops96CountTheSlotSourceDown) {
  // The flag marks the first two variants, which start motion 96 once more than the third when
  // they leave step 1 after the motion has ended.
  for (auto [h, restart] : {std::pair<u32, bool>{em::em20_state_loop_96_a::address, true},
                            std::pair<u32, bool>{em::em20_state_loop_96_b::address, true},
                            std::pair<u32, bool>{em::em20_state_loop_96_c::address, false}}) {
    SCOPED_TRACE(restart);
    controlled(false);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(96)}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
    // The count goes from 2 to 1 while the motion runs, with no call made; the next call finds the
    // motion ended, takes the count to 0 and leaves the step.
    psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 2);
    running(true, 0);
    EXPECT_TRUE(run_at(h, 1).empty());
    running(false, 0);
    std::vector<Call> want = {motion(96)};
    if (restart) want.push_back(motion(96));
    want.push_back(start(2, 23, 4));
    EXPECT_EQ(run_at(h, 1), want);
    EXPECT_EQ(step(), 2u);
    // A count already at 0 wraps to 0xFFFF and still ends the wait, so the end test cannot be a
    // plain comparison with zero after the decrement.
    psp_store_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE, 0);
    running(true, 0);
    run_at(h, 1);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SLOT_SOURCE), 0xFFFFu);
    EXPECT_EQ(step(), 2u);
    controlled(true);
    running(true, 0);
    // While the motion runs the restarting variants hold the repeat back, and the third sends it
    // at once.
    EXPECT_EQ(run_at(h, 2), restart ? std::vector<Call>{} : std::vector<Call>{start(2, 23, 4)});
    running(false, 0);
    const std::vector<Call> repeat = restart ? std::vector<Call>{motion(96), start(2, 23, 4)} : std::vector<Call>{start(2, 23, 4)};
    EXPECT_EQ(run_at(h, 2), repeat);
    controlled(false);
    EXPECT_TRUE(run_at(h, 2).empty());
  }
}

TEST_F(Em20StateHoldsTest, Timed97) {
  const u32 h = em::em20_state_timed_97::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{B975, 4}, motion(97), {BEGIN}, {SCALED, 2}}));
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  // A timer of 1 runs out in this very call. TRIPLE belongs to that one transition: the repeat in
  // step 2 sends the same request without it.
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{B975, 4}, {TRIPLE}, start(4, 17, 3), {SCALED, 2}}));
  EXPECT_EQ(step(), 2u);
  controlled(true);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{B975, 4}, start(4, 17, 3), {SCALED, 2}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
}

TEST_F(Em20StateHoldsTest, Timed97EffectLastsHalfTheMotionPlusTheTimer) {
  const u32 h = em::em20_state_timed_97_effect::address;
  set_fl(GAME_ACTOR_LAYER0_END, 30.0f);
  // Half of the motion's end frame 30 is 15, so a timer of 100 gives 115 and one of -20 gives -5;
  // the casts keep the negative values as the 32-bit words the log compares.
  for (auto [t, d] : {std::pair<u32, u32>{100, 115}, std::pair<u32, u32>{static_cast<u32>(-20), static_cast<u32>(-5)}}) {
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(97), {BEGIN}, {C18, 1, 34, d, 150.0f}}));
  }
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{TRIPLE}, start(4, 23, 3)}));
  controlled(true);
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(4, 23, 3)}));
}

TEST_F(Em20StateHoldsTest, Enter98KeepsTheGaugeEventWhileItWaits) {
  for (u32 h : std::initializer_list<u32>{em::em20_state_enter_98_a::address, em::em20_state_enter_98_b::address}) {
    SCOPED_TRACE(h);
    controlled(false);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{motion(98)}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    // Cleared by hand so that the 2 read after the waiting call proves it is written again on that
    // call, not left over from entry.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    running(true, 0);
    EXPECT_TRUE(run_at(h, 1).empty());
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    running(false, 0);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{TRIPLE}, start(4, 13, 3)}));
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(step(), 2u);
    controlled(true);
    EXPECT_EQ(run_at(h, 2), (std::vector<Call>{start(4, 13, 3)}));
  }
}

}  // namespace
