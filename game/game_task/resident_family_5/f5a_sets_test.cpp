#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class F5aSetsTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::f5a_empty_action_a::address, "empty_a");
    track(gt::f5a_ground_wait_action::address, "wait");
    track(gt::f5a_empty_action_b::address, "empty_b");
  }
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    run(address);
    return take();
  }
};

TEST_F(F5aSetsTest, GroundAndQuietSets) {
  for (auto [number, want] : {std::pair{0u, std::string("empty_a")}, {1u, std::string("wait")}, {2u, std::string()}}) {
    pair(0, number);
    put8(1120, 9);
    put8(1121, 9);
    EXPECT_EQ(go(gt::f5a_ground_set_routine::address), want.empty() ? Events{} : Events{want});
    EXPECT_EQ(u8_at(1120), 0u);
    EXPECT_EQ(u8_at(1121), number);
  }
  for (auto [number, want] : {std::pair{0u, std::string("empty_b")}, {1u, std::string()}}) {
    pair(6, number);
    put8(1120, 9);
    EXPECT_EQ(go(gt::f5a_quiet_set_routine::address), want.empty() ? Events{} : Events{want});
    EXPECT_EQ(u8_at(1120), 9u);
  }
}

}  // namespace
