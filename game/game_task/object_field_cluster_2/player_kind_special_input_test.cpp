// The kind special input: the local and game-phase gates, the cross action and its gauge edge,
// and each kind's routine, move-on request and mode call.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// The base pointer SetUp plants at 0x08A631A0. The word at WORK + 0xF7A57C decides network play:
// the Gates test stores 1 to switch it on and 0xFFFFFFFE to switch it off.
constexpr u32 WORK = 0x08D00000;

// Runs the routine with its callees replaced by logging stubs, so a test compares the calls and
// their arguments in order. The "action" lines are not registered here; they come from the base
// fixture.
class PlayerKindSpecialInputTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    // The lambda reads the member at call time, so a test can change the answer between two inputs
    // without registering the stub again.
    logged(game::eboot::byte46_kind_switch::address, "phase", {R_A0, R_A1}, [this] { return phase; });
    logged(gt::object_kind_dispatch::address, "level", {R_A0}, [this] { return level; });
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    logged(gt::kind4_special_routine::address, "kind4", {R_A0});
    logged(gt::kind9_special_routine::address, "kind9", {R_A0}, [this] { return kind9; });
    logged(gt::kind3_special_routine::address, "kind3", {R_A0, R_A1});
    // Exactly the lowest gauge that passes, so tests that leave it alone can still take the cross
    // action.
    psp_store_u16(PC + 1370, 75);
  }
  // Clears the log but not guest memory: gauge, motion, mode and player index carry over from one
  // call to the next.
  void input(u32 kind, u32 pressed) {
    log.clear();
    psp_store_u8(PC + 488, kind);
    psp_store_u32(PC + 1156, pressed);
    reg(R_A0) = PC;
    run(gt::player_kind_special_input::address);
  }
  // The log without the game-phase test, which every admitted call makes first.
  std::vector<std::string> after_phase() const {
    // A call stopped at the local gate logs nothing, and stepping past the start of an empty log
    // would be undefined, hence the check.
    std::vector<std::string> out(log.begin() + (log.empty() ? 0 : 1), log.end());
    return out;
  }

  u32 phase = 0;
  u32 level = 0;
  u32 kind9 = 0;
};

TEST_F(PlayerKindSpecialInputTest, Gates) {
  psp_store_u32(WORK + 0xF7A57C, 1);
  make_remote();
  input(0, 0x4000);
  EXPECT_TRUE(log.empty());  // another player's character in a network game
  psp_store_u32(WORK + 0xF7A57C, 0xFFFFFFFE);
  input(0, 0x4000);  // outside network play it acts as the local one
  EXPECT_EQ(log, (std::vector<std::string>{"phase " + num(GAME_STATE) + " 1", "action 0 28 4"}));
  // Makes the character local again after make_remote, so that the phase alone decides the next
  // two inputs.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u32(WORK + 0xF7A57C, 1);
  phase = 0x201;  // the low byte decides
  input(0, 0x4000);
  EXPECT_EQ(log, (std::vector<std::string>{"phase " + num(GAME_STATE) + " 1"}));
  // 0x100 is nonzero but its low byte is 0, not 1, so the action may start.
  phase = 0x100;
  input(0, 0x4000);
  EXPECT_EQ(after_phase(), (std::vector<std::string>{"action 0 28 4"}));
}

// Kind 4 runs its routine whether or not the cross action was taken; the kinds outside 0, 4 and 7
// ignore cross even with a gauge of 200.
TEST_F(PlayerKindSpecialInputTest, CrossActionOfKinds0To7And4) {
  struct Case {
    u32 kind, pressed, gauge;
    std::vector<std::string> calls;
  };
  const std::string k4 = "kind4 " + num(PC);
  const std::vector<Case> CASES = {
      {0, 0x4000, 75, {"action 0 28 4"}},     {0, 0x4000, 74, {}},       {7, 0x4000, 200, {"action 0 28 4"}},
      {7, 0xBFFF, 200, {}},                   {0, 0x4000, 0x8000, {}},   // -32768
      {4, 0x4000, 80, {"action 0 28 4", k4}}, {4, 0x0, 80, {k4}},        {4, 0x4000, 74, {k4}},
      {1, 0x4000, 200, {}},                   {2, 0x4000, 200, {}},      {5, 0x4000, 200, {}},
      {6, 0x4000, 200, {}},                   {8, 0x4000, 200, {}},      {10, 0x4000, 200, {}},
      {255, 0x4000, 200, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << std::hex << c.pressed << " " << c.gauge);
    // The gauge is stored as 16 bits and read back signed, so 0x8000 fails the minimum of 75
    // although it is large as an unsigned value.
    psp_store_u16(PC + 1370, c.gauge);
    input(c.kind, c.pressed);
    EXPECT_EQ(after_phase(), c.calls);
  }
}

TEST_F(PlayerKindSpecialInputTest, Kind9RoutineThenTheMoveOn) {
  struct Case {
    u32 result, level, motion;
    bool moves_on;
  };
  const Case CASES[] = {{1, 3, 0, false},     {0x100, 3, 0, true},  // only the low byte of the routine's answer
                        {0, 3, 0, true},      {0, 0, 0, false},     {0, 1, 1011, false},
                        {0, 1, 1010, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.result << " " << c.level << " " << c.motion);
    kind9 = c.result;
    level = c.level;
    psp_store_u16(PC + 804, c.motion);
    input(9, 0x4000);  // no cross action for kind 9
    std::vector<std::string> expected = {"kind9 " + num(PC)};
    // A nonzero low byte from the routine ends the input before the level is asked for, so even
    // that call must be missing from the log.
    if ((c.result & 0xFF) == 0) expected.push_back("level " + num(PC));
    if (c.moves_on) expected.push_back("gated 0 7 4");
    EXPECT_EQ(after_phase(), expected);
  }
}

// The move-on and the mode call are independent: with motion 1011 the request is held back, yet
// mode 3 still calls the routine. Mode 3 passes 0, modes 1 and 2 pass 1, and the other values
// tried make no call.
TEST_F(PlayerKindSpecialInputTest, Kind3MoveOnAndMode) {
  struct Case {
    u32 level, motion, mode;
    bool moves_on;
    int mode_call;  // -1: none
  };
  const Case CASES[] = {{0, 0, 3, false, 0},   {1, 1011, 3, false, 0}, {2, 0, 3, true, 0},   {2, 0, 1, true, 1},
                        {2, 0, 2, true, 1},    {2, 0, 0, true, -1},    {0, 0, 4, false, -1}, {0, 0, 0xFFFFFFFF, false, -1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.motion << " " << c.mode);
    level = c.level;
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 4384, c.mode);
    input(3, 0x4000);
    std::vector<std::string> expected = {"level " + num(PC)};
    if (c.moves_on) expected.push_back("gated 0 7 4");
    if (c.mode_call >= 0) expected.push_back("kind3 " + num(PC) + " " + std::to_string(c.mode_call));
    EXPECT_EQ(after_phase(), expected);
  }
}

}  // namespace
