// The action-80 step (the local gate, the base action outside group 0 and in the forbidding
// game phase, the cross choice of 83, 100 and 84) and the 9000-frame timer start.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// The two request functions log under different names, "base" for the return to action 4 and
// "gated" for the cross choice, so a line shows which path sent it.
class PlayerAction80Test : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // The lambda reads the member when it is called, so a test can change the phase between steps
    // without installing the fake again.
    logged(game::eboot::byte46_kind_switch::address, "phase", {R_A0, R_A1}, [this] { return phase; });
    logged(gt::cx_object_update::address, "base", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::cx_object_handler_call::address, "gated", {R_A0, R_A1, R_A2, R_A3});
    psp_store_u8(PC + 665, 80);
    psp_store_u32(PC + 1156, 0x4000);
  }
  void step() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_action_80_step::address);
  }
  // Drops the phase query, which is logged whenever a step gets past the group test, and leaves
  // just the requests.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("phase", 0) != 0) out.push_back(l);
    }
    return out;
  }
  u32 phase = 0;
};

TEST_F(PlayerAction80Test, CrossChoosesTheAction) {
  struct Case {
    u32 counter, value, action;
  };
  // The counter is signed: 0xFF is -1, so the halfword decides. A counter above 0 wins even when
  // the halfword is 1, and 0x101 gives 84 because all sixteen bits are compared.
  const Case CASES[] = {{0, 1, 100}, {1, 1, 83}, {1, 2, 83}, {0x7F, 0, 83}, {0xFF, 2, 84}, {0xFF, 1, 100}, {0, 0, 84}, {0, 0x101, 84}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.value);
    psp_store_u8(PC + 1520, c.counter);
    psp_store_u16(PC + 1680, c.value);
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"gated " + num(PC) + " 0 " + num(c.action) + " 0"}));
  }
}

TEST_F(PlayerAction80Test, Gates) {
  const std::vector<std::string> base = {"base " + num(PC) + " 0 4 0"};
  psp_store_u8(PC + 664, 1);
  step();
  EXPECT_EQ(log, base);  // outside group 0: no game-phase test
  psp_store_u8(PC + 664, 0);
  // Only the low byte of the answer counts: 0x301 & 0xFF is 1, which sends the character back to
  // action 4.
  phase = 0x301;
  step();
  EXPECT_EQ(calls(), base);
  phase = 2;
  step();
  EXPECT_EQ(log.size(), 2u);  // only 1 forbids
  psp_store_u8(PC + 665, 81);
  step();
  EXPECT_TRUE(calls().empty());
  psp_store_u8(PC + 665, 80);
  // Each of the low sixteen bits except cross (0x4000), so no other button triggers a request.
  psp_store_u32(PC + 1156, 0xBFFF);
  step();
  EXPECT_TRUE(calls().empty());
  psp_store_u32(PC + 1156, 0x4000);
  make_remote();
  // Group 1 would send the base request for a local player, so the empty log shows that the local
  // test comes first.
  psp_store_u8(PC + 664, 1);
  step();
  EXPECT_TRUE(log.empty());
}

TEST_F(PlayerAction80Test, TimerStartsUnlessRunning) {
  struct Case {
    u32 before, after;
  };
  // The timer is read as signed: 0xFFFB is -5 and 0x8000 is -32768, so both restart at 9000, while
  // 0x7FFF is the largest value that still counts as running.
  const Case CASES[] = {{1, 1}, {0, 9000}, {0xFFFB, 9000}, {0x8000, 9000}, {0x7FFF, 0x7FFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    psp_store_u16(PC + 4340, c.before);
    // A marker in the next halfword, which a store wider than 16 bits would overwrite.
    psp_store_u16(PC + 4342, 0x5555);
    reg(R_A0) = PC;
    run(gt::player_timer_4340_start::address);
    EXPECT_EQ(psp_load_u16(PC + 4340), c.after);
    EXPECT_EQ(psp_load_u16(PC + 4342), 0x5555u);
  }
}

}  // namespace
