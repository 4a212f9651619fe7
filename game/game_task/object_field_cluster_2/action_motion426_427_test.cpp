/*
 * Drives the motion 426 and 427 actions one tick at a time on a character in guest memory, then
 * compares the log of calls, in order, with the fields left behind. Callees are replaced by fakes
 * that log their arguments, so a test sets the step, motion and timers by hand instead of playing
 * a motion. The log holds the calls of the latest tick alone, which is why an idle frame is
 * compared with an empty one.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Log = std::vector<std::string>;

class Motion426427Test : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::ailment_clear::address, "ailment_clear", {});
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("at_joint " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + fnum(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // The position is a vector in the action's own stack frame, so it has to be read here, while
      // the call is running.
      const u32 v = kit::reg(R_A3);
      log.push_back("at_position " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + fnum(psp_load_float(v)) +
                    " " + fnum(psp_load_float(v + 4)) + " " + fnum(psp_load_float(v + 8)) + " " +
                    fnum(guest_regs.f[12]));
    });
    psp_store_u16(GAME_STATE + 28, 7);  // no effect object unless a test picks the counter
  }
  // 0xDEAD goes in as a1, which neither action reads.
  void loop() { tick(gt::action_motion427_loop_53::address, 0xDEAD); }
  void once() { tick(gt::action_motion426_then_52::address, 0xDEAD); }
};

TEST_F(Motion426427Test, Motion426LeadsTheLocalPlayerToAction52) {
  // The nonzero seeds show that the start itself clears these six halfwords.
  for (u32 o : {1088u, 4346u, 4366u, 4370u, 4420u, 4422u}) psp_store_u16(PC + o, 9);
  psp_store_u32(PC + 1040, 0x11);
  psp_store_u32(PC + 1012, 5);
  once();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 426 -6 0", "ailment_clear"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  for (u32 o : {1088u, 4346u, 4366u, 4370u, 4420u, 4422u}) EXPECT_EQ(psp_load_u16(PC + o), 0u) << o;
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  once();
  EXPECT_EQ(log, Log{});
  motion_running(false);
  // Step 3 behaves like step 1, since the code singles out just 0 and 2. Zeroing +698 first proves
  // that the countdown is written again on the frame of the request.
  for (u32 s : {1u, 3u}) {
    set_step(s);
    psp_store_u16(PC + 698, 0);
    once();
    EXPECT_EQ(log, (Log{"request 0 52 0"}));
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  }
}

TEST_F(Motion426427Test, Motion426OfAnotherPlayerHolds) {
  make_remote();
  once();
  EXPECT_EQ(step(), 2u);
  // Step 2 never looks at the end of the motion, so no request goes out.
  motion_running(false);
  once();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(step(), 2u);
}

TEST_F(Motion426427Test, Motion427FirstFrame) {
  psp_store_u8(PC + 470, 5);
  psp_store_u32(PC + 1012, 5);
  loop();
  // The start leaves before the operation +104, so no "op104" is logged, and the timer keeps its
  // full 120.
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 427 0 0", "at_joint 0 0 10 0 4"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 120u);
}

TEST_F(Motion426427Test, Motion427LoopsWithInterludesAndEffects) {
  // A draw of 0x100 has its low seven bits clear and starts 428, while 0x101 leaves 1 and does
  // not. Counters 60, 70 and 140 give 0, 10 and 20 modulo 60 and make an effect; 90 gives 30 and
  // 21 stays 21, so neither does.
  const struct {
    u32 motion;
    bool running;
    u32 drawn;
    u16 counter;
    Log calls;
  } CASES[] = {
      {427, true, 0x100, 7, {"random 1", "motion 428 4 0", "op104 2"}},
      {427, false, 0x101, 7, {"random 1", "op104 2"}},
      {428, true, 0, 7, {"op104 2"}},
      {428, false, 0, 7, {"motion 427 4 0", "op104 2"}},
      {5, false, 0, 7, {"op104 2"}},
      {5, false, 0, 60, {"at_position 4 20 0 20 0 0.8", "op104 2"}},
      {5, false, 0, 70, {"at_position 4 20 0 20 0 0.8", "op104 2"}},
      {5, false, 0, 140, {"at_position 4 20 0 20 0 0.8", "op104 2"}},
      {5, false, 0, 90, {"op104 2"}},
      {5, false, 0, 21, {"op104 2"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.motion) + " drawn " + std::to_string(c.drawn) + " counter " + std::to_string(c.counter));
    set_step(1);
    psp_store_u32(PC + 1044, 50);
    psp_store_u16(PC + 804, c.motion);
    motion_running(c.running);
    drawn = c.drawn;
    psp_store_u16(GAME_STATE + 28, c.counter);
    loop();
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(psp_load_u32(PC + 1044), 49u);
  }
}

TEST_F(Motion426427Test, Motion427EndsAfter120FramesForTheLocalPlayer) {
  psp_store_u16(PC + 804, 5);
  set_step(1);
  // Starting from 2, the first tick leaves 1 and loops on; the second reaches 0 and requests
  // action 53, skipping the operation +104.
  psp_store_u32(PC + 1044, 2);
  loop();
  EXPECT_EQ(log, (Log{"op104 2"}));
  loop();
  EXPECT_EQ(log, (Log{"request 0 53 0"}));
  // For another player's character the timer runs on from 0 to -1 and the loop continues, because
  // the request needs the local player.
  make_remote();
  loop();
  EXPECT_EQ(log, (Log{"op104 2"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 0xFFFFFFFFu);
}

}  // namespace
