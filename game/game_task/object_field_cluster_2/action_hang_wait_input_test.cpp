/*
 * Runs action_hang_wait_input frame by frame against faked guest memory and checks the calls it
 * logs, the step byte and the character fields it changes. The first frame, at step 0, starts the
 * motion, loads a guard of 30 and moves on to step 1. Later frames lower the guard and look for an
 * exit. The fakes set up here for the floor query and the action pair check write to the same log
 * as the fixture's, so one comparison covers both the calls and their order.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

constexpr u32 COLLISION_MAP = 0x08C3C000;

// Starts every test with the character in action (0, 27), the pair the action compares against on
// its first frame.
class HangTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      log.push_back("pair " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
      // Answers from the live bytes at +664 and +665, so a test steers the result just by storing
      // another action pair.
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                       psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2);
    });
    fake_fn(gs::floor_height_query::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
      EXPECT_EQ(kit::reg(R_A1), PC);
      const u32 point = kit::reg(R_A2);
      log.push_back("floor " + fnum(psp_load_float(point)) + " " + fnum(psp_load_float(point + 4)) + " " +
                    fnum(psp_load_float(point + 8)));
      // The height is written whatever the answer is, which lets a test tell whether the action
      // ignores it when the query does not return 1.
      psp_store_float(kit::reg(R_A3), 77.0f);
      kit::reg(R_V0) = floor_answer;
    });
    psp_store_u8(PC + 664, 0);
    psp_store_u8(PC + 665, 27);
  }
  void frame(u32 variant = 0) { tick(gt::action_hang_wait_input::address, variant); }
  u32 floor_answer = 1;
};

TEST_F(HangTest, FirstFrameHoldsMotion17AndCountsHangsFromAction9) {
  // The count goes from 5 to 6 only in the first row, where the current pair is (0, 27) and the
  // previous one (0, 9). Each other row changes a single byte and must leave 5.
  const struct {
    u8 set, number, prev_set, prev_number;
    u8 count_after;
  } CASES[] = {
      {0, 27, 0, 9, 6}, {0, 27, 0, 8, 5}, {0, 27, 1, 9, 5}, {0, 26, 0, 9, 5}, {1, 27, 0, 9, 5},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.number) + " from " + std::to_string(c.prev_number));
    set_step(0);
    psp_store_u8(PC + 664, c.set);
    psp_store_u8(PC + 665, c.number);
    psp_store_u8(PC + 1120, c.prev_set);
    psp_store_u8(PC + 1121, c.prev_number);
    psp_store_u8(PC + 1653, 5);
    // Only the low half, 0x1234, may reach the saved direction at +800.
    psp_store_u32(PC + 500, 0xABCD1234);
    psp_store_u32(PC + 1012, 44);
    psp_store_u16(PC + 698, 0);
    frame(0);
    EXPECT_EQ(log, (Log{"motion 17 0 0", "anim 0 0 0", "pair 0 27"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 1653), c.count_after);
    EXPECT_EQ(psp_load_u16(PC + 800), 0x1234u);
    EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 30u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  }
  // The count is a byte: 255 wraps to 0.
  set_step(0);
  psp_store_u8(PC + 664, 0);
  psp_store_u8(PC + 665, 27);
  psp_store_u8(PC + 1120, 0);
  psp_store_u8(PC + 1121, 9);
  psp_store_u8(PC + 1653, 0xFF);
  frame(0);
  EXPECT_EQ(psp_load_u8(PC + 1653), 0u);
}

TEST_F(HangTest, VariantOneStepsOntoTheFloorAhead) {
  // Only an answer of exactly 1 takes the floor's height; 0xFFFFFFFF is nonzero but must count as
  // no floor.
  for (u32 answer : {1u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(answer);
    floor_answer = answer;
    set_step(0);
    psp_store_u32(PC + 500, 0x4000);  // a quarter turn: ahead is +x
    set_f(512, 10.0f);
    set_f(516, 20.0f);
    set_f(520, 30.0f);
    // The forward axis R2 = (0.2, 0.5, 1): the step forward raises the height by 27.5.
    set_f(48, 0.2f);
    set_f(52, 0.5f);
    set_f(56, 1.0f);
    guest_regs.f[20] = 3.5f;
    frame(1);
    ASSERT_EQ(log.size(), 4u);
    // The floor is probed along the yaw, but the character moves along the stored axis: x is
    // probed at 10 + 55 = 65 yet ends at 10 + 0.2 * 55 = 21. The height ends at 77 + 27.5 = 104.5
    // with a floor and at 20 + 27.5 = 47.5 without.
    EXPECT_EQ(log[2].substr(0, 9), "floor 65 ");  // 10 + 55 along the yaw
    EXPECT_EQ(log[3], "pair 0 27");
    EXPECT_EQ(f(512), 10.0f + 0.2f * 55.0f);
    EXPECT_EQ(f(516), (answer == 1 ? 77.0f : 20.0f) + 27.5f);
    EXPECT_EQ(f(520), 85.0f);
  }
}

TEST_F(HangTest, ExitsForTheLocalPlayerOnly) {
  // Exit 58 needs no guard and wins when both exits apply, as 0x402000 shows. Exit 56 needs the
  // guard at 0 after this frame's decrement: 1 becomes 0 and passes, 2 becomes 1 and blocks. The
  // row with 0x1BFFF sets many other bits with the guard running out, so it is the buttons and not
  // the guard that keep it from leaving.
  const struct {
    bool running;
    u32 pressed, held, guard;
    const char* exit;
  } CASES[] = {
      {false, 0, 0, 20, "request 0 58 12"},        {true, 0x2000, 0, 20, "request 0 58 12"},
      {true, 0, 0x100000, 20, "request 0 58 12"},  {true, 0x402000, 0, 1, "request 0 58 12"},
      {true, 0x400000, 0, 1, "request 0 56 4"},    {true, 0x4000, 0, 0, "request 0 56 4"},
      {true, 0x4000, 0, 2, nullptr},               {true, 0x1BFFF & ~0x6000u, 0xEFFFF, 1, nullptr},
      {true, 0x4000, 0x400000, 5, nullptr},
  };
  for (bool remote : {false, true}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(remote) + " pressed " + std::to_string(c.pressed) + " guard " + std::to_string(c.guard));
      psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(1);
      motion_running(c.running);
      psp_store_u32(PC + 1156, c.pressed);
      psp_store_u32(PC + 1152, c.held);
      psp_store_u32(PC + 1044, c.guard);
      frame(0);
      EXPECT_EQ(log, (!remote && c.exit) ? Log{c.exit} : Log{});
      // The guard falls for a remote character too, and also on the frame that exits; 0 stays 0.
      EXPECT_EQ(psp_load_u32(PC + 1044), c.guard == 0 ? 0u : c.guard - 1);
    }
  }
}

TEST_F(HangTest, LetGoWorksFromTheThirtiethHoldingFrame) {
  frame(0);
  psp_store_u32(PC + 1156, 0x4000);
  // The first frame loaded 30, so frame n leaves 30 - n: the 29th still leaves 1, and the next one
  // reaches 0 and accepts the button.
  for (int n = 1; n < 30; ++n) {
    frame(0);
    EXPECT_EQ(log, Log{}) << n;
  }
  frame(0);
  EXPECT_EQ(log, (Log{"request 0 56 4"}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(PC + 1044, 0xFFFFFFFFu);  // a negative guard is lowered, then held at 0
  frame(0);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
}

}  // namespace
