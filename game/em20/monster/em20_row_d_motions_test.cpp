// The em20 first handlers of group 4: the four motions begun as new actions and ended with the
// random follow-up, and the handler that does nothing.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/game_task.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;

// These addresses identify the callees in the log, so an expected call reads as an address
// followed by its recorded arguments.
constexpr u32 MOTION = gt::actor_set_motion::address, BEGIN = gt::actor_begin_action::address,
              FOLLOWUP = em::em20_action_finish_random_followup::address;

// The three callees are replaced, so a test sees just the handler's own calls and field writes, in
// order.
class Em20RowDMotionsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Three arguments are recorded for the motion call and none for the begin call, hence {MOTION,
    // m, 0, 0} and {BEGIN} below.
    logs(MOTION, 3);
    logs(BEGIN, 0);
    // A full replacement instead of a plain log, because the step has to be checked at the moment
    // of the call: the handler must store 2 first.
    fake_fn(FOLLOWUP, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(step(), 2u) << "the step before the finish";
      log.push_back({FOLLOWUP});
    });
  }
};

TEST_F(Em20RowDMotionsTest, MotionsBeginAsNewActionsAndEndWithTheFollowUp) {
  for (auto [h, m] : {std::pair<u32, u32>{em::em20_motion60_then_end::address, 60},
                      std::pair<u32, u32>{em::em20_motion66_then_end::address, 66},
                      std::pair<u32, u32>{em::em20_motion63_then_end::address, 63},
                      std::pair<u32, u32>{em::em20_motion64_then_end::address, 64}}) {
    SCOPED_TRACE(m);
    // Values a fresh action must change: the begin has to turn ground 2 into 0 and the flag word 3
    // into 1.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, {MOTION, m, 0, 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    running(true, 0);
    EXPECT_TRUE(run_at(h, 1).empty());
    EXPECT_EQ(step(), 1u);
    running(false, 0);
    // The value 2 differs from what a begin leaves, so a second begin at step 1 would show.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{FOLLOWUP}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u) << "the end leaves the flag word";
    // Step 2 matches neither branch of the handler, so the follow-up is not requested twice.
    EXPECT_TRUE(run_at(h, 2).empty());
  }
}

TEST_F(Em20RowDMotionsTest, NoopChangesNothing) {
  // Step 7 is one the motion handlers never store, so the step is shown to be kept whatever it
  // holds.
  for (u32 s : {0u, 1u, 7u}) {
    EXPECT_TRUE(run_at(em::em20_action_noop_d::address, s).empty());
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
