/*
 * Checks the entry and the two holds of motions 34 and 35 by setting character fields at raw
 * offsets, running one frame and comparing the ordered call log. The fixture's faked animation
 * tests answer from `crossing` and at_frame, while `button` and `probe` supply the answers of the
 * button check and the ledge probe. The log covers one frame, so order matters: window tests,
 * button handling, gauge or exit test, then the step forward. Fields persist between the cases of
 * a loop, which is why each loop stores again what the previous case may have changed.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class Motion3435Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_crossing();
    // The window test answers 1 for the frames in `crossing`.
    pc_logged(gt::player_step_along_facing::address, "step", {R_A1});
    // The answer is read through `this` at call time, so a case can change `button` after SetUp.
    logged(gt::player_direction_action_request::address, "button", {R_A1}, [this] { return button; });
    pc_logged(gt::player_gauge_drain_by_skills::address, "spend", {});
    // Besides logging its three distances, the probe checks that its output pointer is sp + 16,
    // inside the hold's own 32-byte frame and below the saved registers at +20 to +28.
    fake_fn(gt::player_floor_band_probe::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), kit::reg(R_SP) + 16);
      log.push_back("probe " + fnum(guest_regs.f[12]) + " " + fnum(guest_regs.f[13]) + " " + fnum(guest_regs.f[14]));
      kit::reg(R_V0) = probe;
    });
    // A positive gauge keeps the holds from leaving through request (0, 48) in tests that are not
    // about the gauge.
    psp_store_u16(PC + 1370, 100);
    // Height 10 above reference height 0 keeps motion 35's exit quiet, since it fires at 10 <= 0
    // or lower.
    set_f(516, 10.0f);
    set_f(716, 0.0f);
  }
  // The entry does not read a1, so a junk value must make no difference.
  void enter() { tick(gt::action_motion34_35_enter::address, 0xDEAD); }
  void hold34(u32 variant) { tick(gt::action_motion34_hold::address, variant); }
  void hold35(u32 variant) { tick(gt::action_motion35_hold::address, variant); }

  u32 button = 1, probe = 0;
};

TEST_F(Motion3435Test, EnterStartsByTheRunningMotionAndSteps) {
  const struct {
    // Running motion 34 selects the window at 46; any other motion, 35 or 1 here, takes the window
    // at 0 and starts 35. With motion 1 and a crossing of 46, the test at 0 fails and the
    // parameter is 44.
    u32 running;
    f32 crossing;
    Log first;
  } CASES[] = {
      {34, 46.0f, {"flags_set 0x20000", "window 46", "motion 34 0 46"}},
      {34, 0.0f, {"flags_set 0x20000", "window 46", "motion 34 0 90"}},
      {35, 0.0f, {"flags_set 0x20000", "window 0", "motion 35 0 0"}},
      {1, 46.0f, {"flags_set 0x20000", "window 0", "motion 35 0 44"}},
  };
  // These calls close both the first and the later frames; 32770 is the 0x8002 mode word.
  const Log tail = {"anim 32770 0 0", "step 1", "button 0"};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.running);
    set_step(0);
    psp_store_u16(PC + 804, c.running);
    // 9 is neither of the values the entry writes, so the 0 and then the 1 below prove a store on
    // each frame.
    psp_store_u8(PC + 470, 9);
    psp_store_u16(PC + 698, 0);
    crossing = {c.crossing};
    enter();
    Log want = c.first;
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    // With the step now 1, the flag, window and motion calls must not come again.
    enter();
    EXPECT_EQ(log, tail);
    EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  }
}

TEST_F(Motion3435Test, HoldsSetTheirLayerSteps) {
  const struct {
    bool is34;
    u32 variant;
    bool fps60;
    // Only motion 34's hold halves its step at 60 fps (1.6 to 0.8, 2.5 to 1.25); motion 35's stays
    // at 1.6 or 2.6.
    f32 step;
  } CASES[] = {
      {true, 0, false, 1.6f},  {true, 0, true, 0.8f},  {true, 1, false, 2.5f}, {true, 1, true, 1.25f},
      {false, 0, false, 1.6f}, {false, 0, true, 1.6f}, {false, 1, false, 2.6f}, {false, 1, true, 2.6f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.is34) + " variant " + std::to_string(c.variant) + " fps60 " + std::to_string(c.fps60));
    psp_set_fps60_enabled(c.fps60);
    // The layer steps and the countdown are stored before the step is looked at, so the first
    // frame and the later ones must agree.
    for (u32 s : {0u, 1u}) {
      set_step(s);
      set_f(148, 0.0f);
      set_f(212, 0.0f);
      psp_store_u16(PC + 698, 0);
      if (c.is34) {
        hold34(c.variant);
      } else {
        hold35(c.variant);
      }
      EXPECT_EQ(f(148), c.step);
      EXPECT_EQ(f(212), c.step);
      EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    }
  }
}

TEST_F(Motion3435Test, HoldsStartTheirOwnMotion) {
  const struct {
    bool is34;
    u32 running;
    // The frame tells reached from not reached: motion 35 at 40 starts 34 with 90, at 39 with 46.
    // The hold's own motion is left running with no call, and an unrelated one such as 7 is
    // replaced with arguments 4 and 0.
    f32 at;
    const char* reached;
    const char* motion;
  } CASES[] = {
      {true, 34, 0.0f, nullptr, nullptr},           {true, 35, 40.0f, "reached 40", "motion 34 0 90"},
      {true, 35, 39.0f, "reached 40", "motion 34 0 46"}, {true, 7, 0.0f, nullptr, "motion 34 4 0"},
      {false, 35, 0.0f, nullptr, nullptr},          {false, 34, 86.0f, "reached 86", "motion 35 0 44"},
      {false, 34, 85.0f, "reached 86", "motion 35 0 0"}, {false, 36, 0.0f, nullptr, "motion 35 4 0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.is34) + " from " + std::to_string(c.running));
    set_step(0);
    psp_store_u16(PC + 804, c.running);
    // Nonzero beforehand, so that the clearing on the first frame shows.
    psp_store_u8(PC + 668, 3);
    at_frame(c.at);
    if (c.is34) {
      hold34(0);
    } else {
      hold35(0);
    }
    Log want = {"anim 2 0 0"};
    if (c.reached) want.push_back(c.reached);
    if (c.motion) want.push_back(c.motion);
    // Motion 35's exit only compares two heights and leaves no trace in the log; motion 34's logs
    // its probe.
    if (c.is34) want.push_back("probe 55 180 30");
    want.push_back("step 1");
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  }
}

TEST_F(Motion3435Test, ButtonWindowsAskForAnActionOrSpendTheGauge) {
  const struct {
    bool is34;
    f32 crossing;
    bool remote;
    // A button answer of 0 asks for action (0, 39). Otherwise the gauge is spent, but for variant
    // 1 alone.
    u32 button, variant;
    Log middle;
  } CASES[] = {
      {true, 46.0f, false, 0, 0, {"window 46", "button 1", "request 0 39 0"}},
      {true, 90.0f, false, 0, 1, {"window 46", "window 90", "button 1", "request 0 39 0"}},
      {true, 90.0f, false, 1, 1, {"window 46", "window 90", "button 1", "spend"}},
      {true, 46.0f, false, 1, 0, {"window 46", "button 1"}},
      {true, 10.0f, false, 0, 1, {"window 46", "window 90"}},
      {true, 46.0f, true, 0, 1, {"window 46"}},
      {false, 0.0f, false, 0, 0, {"window 0", "button 1", "request 0 39 0"}},
      {false, 44.0f, false, 1, 1, {"window 0", "window 44", "button 1", "spend"}},
      {false, 44.0f, true, 1, 1, {"window 0", "window 44"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.is34) + " crossing " + std::to_string(c.crossing) + " remote " +
                 std::to_string(c.remote) + " button " + std::to_string(c.button));
    // Locality is checked after a window has matched, so a remote character still logs the window
    // tests but neither the button check nor the spending.
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(1);
    // The second window is tested only when the first fails: 46 logs one test, 90 logs two, and 10
    // logs two and matches neither.
    crossing = {c.crossing};
    button = c.button;
    if (c.is34) {
      hold34(c.variant);
    } else {
      hold35(c.variant);
    }
    Log want = c.middle;
    if (c.is34) want.push_back("probe 55 180 30");
    want.push_back("step 1");
    EXPECT_EQ(log, want);
  }
}

TEST_F(Motion3435Test, GaugeAndExitTests) {
  const struct {
    bool is34;
    // The gauge is read as signed 16 bits: 0x8000 is -32768 and counts as empty. An empty gauge
    // skips the exit test and the step forward, even with the probe set to answer 1.
    u16 gauge;
    u32 probe;
    f32 height;
    Log tail;
  } CASES[] = {
      {true, 0, 1, 10.0f, {"request 0 48 0"}},
      {true, 0x8000, 1, 10.0f, {"request 0 48 0"}},
      {true, 1, 1, 10.0f, {"probe 55 180 30", "request 0 27 12", "step 1"}},
      {true, 1, 0, 10.0f, {"probe 55 180 30", "step 1"}},
      {false, 0, 0, -1.0f, {"request 0 48 0"}},
      {false, 1, 0, 0.0f, {"request 0 42 0", "step 1"}},
      {false, 1, 0, -0.5f, {"request 0 42 0", "step 1"}},
      {false, 1, 0, 0.5f, {"step 1"}},
  };
  // The gauge and exit requests do not depend on locality, unlike the button handling.
  for (bool remote : {false, true}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(c.is34) + " gauge " + std::to_string(c.gauge) + " remote " + std::to_string(remote));
      psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(1);
      psp_store_u16(PC + 1370, c.gauge);
      probe = c.probe;
      set_f(516, c.height);
      // The yaw is loaded as 32 bits and its low half stored as the target, so 0x5A5A5 must arrive
      // as 0xA5A5, and only when the ledge exit is taken.
      psp_store_u32(PC + 500, 0x5A5A5);
      psp_store_u16(PC + 800, 0);
      if (c.is34) {
        hold34(0);
      } else {
        hold35(0);
      }
      const int at = 2;  // after the two window tests
      EXPECT_EQ(Log(log.begin() + at, log.end()), c.tail);
      EXPECT_EQ(psp_load_u16(PC + 800), has("request 0 27 12") ? 0xA5A5u : 0u);
    }
  }
}

TEST_F(Motion3435Test, Hold34WithAnEmptyGaugeStartsItsMotionAndLeaves) {
  set_step(0);
  psp_store_u16(PC + 1370, 0);
  psp_store_u16(PC + 804, 1);
  // The gauge is checked on the first frame too: the motion starts, then the request goes out,
  // with no probe and no step forward.
  hold34(0);
  EXPECT_EQ(log, (Log{"anim 2 0 0", "motion 34 4 0", "request 0 48 0"}));
}

// The first call of a fresh test: the stack holds no earlier save, so a register the frame fails
// to keep shows.
TEST_F(Motion3435Test, Hold35OnAFreshStackKeepsItsRegisters) {
  set_step(1);
  psp_store_u16(PC + 1370, 0);
  // Variant 1 puts a nonzero value in s1, and the empty gauge ends the frame right after the two
  // window tests.
  hold35(1);
  EXPECT_EQ(log, (Log{"window 0", "window 44", "request 0 48 0"}));
}

}  // namespace
