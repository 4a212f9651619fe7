/*
 * Runs the two airborne handlers a frame at a time against fake memory and checks fields, steps
 * and the order of calls. The fakes append a line to a shared log, and the tests compare that log
 * with the expected sequence. Fields are addressed by raw offsets from PC, such as 512 for the
 * position, 576 for the velocity, 592 for the acceleration and 716 for the floor height. Most
 * tests set the step by hand to enter a handler in mid-flight or at its landing, while others play
 * a flight from step 0.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

// Adds to the player-action fixture the fakes that matter in flight: arc gravity, velocity
// clearing, motion integration, the ledge probe and the save list. A test steers the last two
// through the fields probe and save_42.
class AirborneTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_1556::address, "reset_1556", {});
    pc_logged(gt::pc_state_health_out::address, "mode_exit", {});
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    // The rise's deceleration as the main executable computes it: -vy / (n / 2) while n / 2 >= 2.
    fake_fn(eb::actor_arc_gravity_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("arc " + num(kit::reg(R_A1)));
      // Integer division: 19 halves to 9 and 20 to 10, so a speed of 18 gives -2 and one of 30
      // gives -3.
      const s32 h = static_cast<s32>(kit::reg(R_A1)) / 2;
      const f32 vy = f(580);
      set_f(596, h >= 2 && vy >= 0.0f ? -vy / static_cast<f32>(h) : -vy);
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      log.push_back("clear_va");
      // Clears eight words, the four of the velocity at 576 and the four of the acceleration at
      // 592. A handler that stored its speeds before this call would lose them.
      for (u32 o = 576; o < 608; o += 4) psp_store_u32(PC + o, 0);
    });
    fake_fn(eb::actor_motion_integrate::address, [this] {
      log.push_back("integrate");
      for (u32 i = 0; i < 3; ++i) {
        // Velocity first, then position, the same order as the leap's own integration.
        set_f(576 + 4 * i, f(576 + 4 * i) + f(592 + 4 * i));
        set_f(512 + 4 * i, f(512 + 4 * i) + f(576 + 4 * i));
      }
    });
    fake_fn(gt::player_floor_band_probe::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      EXPECT_EQ(kit::reg(R_A1), kit::reg(R_SP) + 32);  // the height output in the caller's frame
      log.push_back("probe " + fnum(guest_regs.f[12]) + " " + fnum(guest_regs.f[13]) + " " + fnum(guest_regs.f[14]));
      kit::reg(R_V0) = probe;
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      log.push_back("save_list " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = save_42;
    });
    // Orientation rows: the identity unless a test turns them.
    set_f(16, 1.0f);
    set_f(36, 1.0f);
    set_f(56, 1.0f);
    set_f(716, -1000.0f);  // the floor far below
    // Above 0, so ledge hangs and ordinary landings are possible unless a test lowers it.
    psp_store_u16(PC + 740, 10);
  }
  void set_velocity(f32 x, f32 y, f32 z) {
    set_f(576, x);
    set_f(580, y);
    set_f(584, z);
  }
  void leap(u32 variant) { tick(gt::action_leap_and_land::address, variant); }
  void jump(u32 variant) { tick(gt::action_jump_fall_land::address, variant); }
  // Airborne frames until the first that probes; every frame's log before is checked empty.
  int frames_until_probe(u32 address, u32 variant) {
    // Returns the number of the first frame that logs something, or -1 after 200 silent ones. The
    // jump handler logs integrate on each flight frame, so for it the caller must compare the log
    // as well to see the probe.
    for (int n = 1; n <= 200; ++n) {
      tick(address, variant);
      if (!log.empty()) return n;
    }
    return -1;
  }

  // Answers of the faked ledge probe and save list. With both at 0 there is no ledge, and a long
  // fall is not excused.
  u32 probe = 0, save_42 = 0;
};

TEST_F(AirborneTest, LeapAndDropStartTheirFlight) {
  // The fields start with non-zero values so that each reset done by the take-off shows.
  psp_store_u8(PC + 668, 1);
  psp_store_u8(PC + 1380, 7);
  psp_store_u8(PC + 471, 5);
  psp_store_u32(PC + 1044, 99);
  leap(0);
  EXPECT_EQ(log, (Log{"reset_1556", "motion 15 0 0", "arc 19", "timer_update 0", "anim 2 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 640), 2u);
  EXPECT_EQ(psp_load_u8(PC + 668), 2u);
  EXPECT_EQ(psp_load_u8(PC + 1380), 0u);
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_EQ(f(580), 18.0f);
  EXPECT_EQ(f(584), 20.0f);
  EXPECT_EQ(f(592), 0.0f);
  EXPECT_EQ(f(596), -2.0f);  // -18 / (19 / 2)
  EXPECT_EQ(f(600), -0.25f);  // -(20 / 80)

  // The second take-off reuses the same memory, so what the leap left behind has to be overwritten
  // by the drop.
  set_step(0);
  psp_store_u8(PC + 668, 1);
  set_f(592, 5.1f);  // no zero low byte: a store one byte off shows
  set_f(596, 5.1f);
  set_f(600, 5.1f);
  leap(1);
  EXPECT_EQ(log, (Log{"reset_1556", "motion 15 8 32", "timer_update 0", "anim 2 0 0"}));
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);
  EXPECT_EQ(f(580), -10.0f);
  EXPECT_EQ(f(584), 8.0f);
  EXPECT_EQ(f(592), 0.0f);
  // Gravity is compared as raw bits, which leaves no room for a rounding difference.
  EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
  EXPECT_EQ(f(600), 0.0f);

  set_step(0);
  psp_store_u8(PC + 668, 0);
  leap(0);
  EXPECT_EQ(psp_load_u8(PC + 668), 0u);  // a clear mode byte stays clear
}

// The rise speed after n frames is 18 - 2n. Frame 9 gives 0, which does not count as descending,
// and frame 10 gives -2, so the tenth frame is the first to probe. The floor lies far enough down
// that no landing interrupts the count.
TEST_F(AirborneTest, LeapRisesNineFramesAndItsForwardSpeedStopsAtZero) {
  set_f(716, -1.0e9f);
  leap(0);
  EXPECT_EQ(frames_until_probe(gt::action_leap_and_land::address, 0), 10);
  // Forward speed 20 - 0.25 a frame: 17.5 after ten frames, then 0 from the 80th on, never below.
  EXPECT_EQ(f(584), 17.5f);
  // Together with the ten frames above this makes 85, five more than the 80 that the forward speed
  // lasts.
  for (int n = 0; n < 75; ++n) leap(0);
  EXPECT_EQ(f(584), 0.0f);
  EXPECT_EQ(psp_load_u32(PC + 1044), 85u);
  // The side speed is held at 0 too; the vertical one is not clamped.
  set_f(592, -3.0f);
  // The acceleration of -3 would take the side speed to -3 without the limit. The vertical speed
  // is by now 18 - 2 * 86 = -154.
  leap(0);
  EXPECT_EQ(f(576), 0.0f);
  EXPECT_LT(f(580), -100.0f);
}

// The world move is vx * R0 + vy * R1 + vz * R2, here 2 * (0, 0, -1) + 3 * (0, 1, 0) + 4 * (1, 0,
// 0) = (4, 3, -2). The vertical speed is positive, so the frame ends after the move.
TEST_F(AirborneTest, LeapMovesAlongTheCharactersOwnAxes) {
  // R0 = (0, 0, -1), R1 = (0, 1, 0), R2 = (1, 0, 0): the forward axis is world x.
  for (u32 o : {16u, 20u, 24u, 32u, 36u, 40u, 48u, 52u, 56u}) set_f(o, 0.0f);
  set_f(24, -1.0f);
  set_f(36, 1.0f);
  set_f(48, 1.0f);
  set_step(1);
  set_velocity(2.0f, 3.0f, 4.0f);
  set_f(512, 100.0f);
  set_f(516, 50.0f);
  set_f(520, 10.0f);
  leap(0);
  EXPECT_EQ(f(512), 104.0f);  // + vz along world x
  EXPECT_EQ(f(516), 53.0f);
  EXPECT_EQ(f(520), 8.0f);    // - vx along world z
}

// Both falls start with a downward speed, -10 and -9, so there is no rise to wait for and the
// frame after the set-up already probes.
TEST_F(AirborneTest, DropProbesFromItsFirstAirborneFrame) {
  leap(1);
  EXPECT_EQ(frames_until_probe(gt::action_leap_and_land::address, 1), 1);
  EXPECT_EQ(log, (Log{"probe 55 180 30"}));
  set_step(0);  // the fall of the jump handler is airborne from its second frame too
  jump(1);
  EXPECT_EQ(frames_until_probe(gt::action_jump_fall_land::address, 1), 1);
  EXPECT_EQ(log, (Log{"integrate", "probe 55 180 30"}));
}

// Each row changes one condition around the limits. The jump rows show the looser rule: a probe
// answer of 2 and a hang count of 100 are both accepted there, while the leap refuses them.
TEST_F(AirborneTest, LedgeHangNeedsTheProbeTheCounterAndForLeapsTheHangCount) {
  const struct {
    bool leap;
    u32 probe;
    u16 counter;
    u8 hangs;
    bool hangs_on;
  } CASES[] = {
      {true, 1, 1, 20, true},      {true, 0, 1, 20, false},     {true, 2, 1, 20, false},
      {true, 1, 0, 20, false},     {true, 1, 0x8000, 0, false}, {true, 1, 1, 21, false},
      {true, 1, 1, 0x80, true},  // -128 hangs
      {false, 1, 1, 100, true},    {false, 2, 1, 100, true},    {false, 0, 1, 0, false},
      {false, 1, 0, 0, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.leap) + " " + std::to_string(c.probe) + " " + std::to_string(c.counter) +
                 " " + std::to_string(c.hangs));
    set_step(c.leap ? 1 : 2);
    set_velocity(0.0f, -1.0f, 0.0f);
    set_f(516, 0.0f);
    // The upper half differs from the lower one, so the check on +800 shows that just the low 16
    // bits are copied.
    psp_store_u32(PC + 500, 0x12345678);
    // Cleared on each round, so that a refused hang is seen to leave the yaw target alone.
    psp_store_u16(PC + 800, 0);
    probe = c.probe;
    psp_store_u16(PC + 740, c.counter);
    psp_store_u8(PC + 1653, c.hangs);
    if (c.leap) {
      leap(0);
    } else {
      jump(0);
    }
    const std::string hang = c.leap ? "request 0 27 4" : "request 0 27 12";
    EXPECT_EQ(has(hang), c.hangs_on);
    EXPECT_EQ(psp_load_u16(PC + 800), c.hangs_on ? 0x5678u : 0u);
    EXPECT_FALSE(has("mode_exit"));  // the floor is far below: no touch-down
  }
}

TEST_F(AirborneTest, LedgeHangWinsOverATouchDownInTheSameFrame) {
  for (bool is_leap : {true, false}) {
    SCOPED_TRACE(is_leap);
    set_step(is_leap ? 1 : 2);
    set_velocity(0.0f, -1.0f, 0.0f);
    set_f(516, 5.0f);
    set_f(716, 100.0f);  // the floor is above: a touch-down if the hang did not leave first
    probe = 1;
    // With 40 frames on the counter a touch-down would also ask the save list and start the long
    // fall, so a wrong order would show in the log too.
    psp_store_u32(PC + 1044, 40);
    if (is_leap) {
      leap(0);
    } else {
      jump(0);
    }
    EXPECT_EQ(log.back(), is_leap ? "request 0 27 4" : "request 0 27 12");
    // 5 - 1 = 4 is the moved height. A touch-down would have set it to 100.
    EXPECT_EQ(f(516), 4.0f);
    EXPECT_EQ(step(), is_leap ? 1u : 2u);
  }
}

// The probe would answer 1 and the character is descending with a positive counter, so only the
// variant keeps the call out of the log.
TEST_F(AirborneTest, LedgeDropNeverProbes) {
  set_step(2);
  set_velocity(0.0f, -1.0f, 0.0f);
  probe = 1;
  jump(2);
  EXPECT_EQ(log, (Log{"integrate"}));
}

// One table drives both handlers through the same touch-down with separate expected calls and
// steps. A step still at 1 or 2 means that another action took over before the landing motion. The
// pad and kind columns change the leap's result only.
TEST_F(AirborneTest, TouchDownChoosesTheLanding) {
  const struct {
    bool remote;
    u16 counter;
    u32 frames, has_42, flags1040, pad, kind;
    Log leap_calls, jump_calls;
    u32 leap_step, jump_step, landing_kind;
  } CASES[] = {
      {false, 1, 29, 0, 0, 0, 0, {"motion 62 0 0"}, {"motion 13 0 0"}, 2, 3, 0},
      {false, 1, 30, 0, 0, 0, 0, {"save_list 42", "request 0 38 0"}, {"save_list 42", "pca 0 38 0"}, 1, 2, 0},
      {false, 1, 30, 1, 0, 0, 0, {"save_list 42", "motion 62 0 0"}, {"save_list 42", "motion 13 0 0"}, 2, 3, 0},
      {false, 0, 40, 0, 0, 0, 0, {"mode_exit"}, {"mode_exit"}, 1, 2, 0},
      {true, 0, 5, 0, 0, 0, 0, {"motion 62 0 0"}, {"motion 13 0 0"}, 2, 3, 0},
      {false, 1, 5, 0, 0, 0x200, 1, {"kind_dispatch", "motion 16 0 0"}, {"motion 13 0 0"}, 2, 3, 1},
      {false, 1, 5, 0, 0, 0x200, 0x100, {"kind_dispatch", "motion 62 0 0"}, {"motion 13 0 0"}, 2, 3, 0},
      {false, 1, 5, 0, 8, 0x200, 1, {"motion 62 0 0"}, {"motion 13 0 0"}, 2, 3, 0},
      {false, 1, 5, 0, 0, 0x100, 1, {"motion 62 0 0"}, {"motion 13 0 0"}, 2, 3, 0},
  };
  for (const auto& c : CASES) {
    for (bool is_leap : {true, false}) {
      SCOPED_TRACE(std::to_string(is_leap) + " counter " + std::to_string(c.counter) + " frames " +
                   std::to_string(c.frames) + " pad " + std::to_string(c.pad));
      // Any index other than LOCAL_INDEX makes the character remote, which is what lets a counter
      // of 0 land normally.
      psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(is_leap ? 1 : 2);
      psp_store_u16(PC + 740, c.counter);
      psp_store_u32(PC + 1044, c.frames - 1);  // the frame counts itself first
      save_42 = c.has_42;
      psp_store_u32(PC + 1040, c.flags1040);
      psp_store_u32(PC + 1152, c.pad);
      kind_answer = c.kind;
      // 9 is neither of the two landing kinds, so a missing store would be noticed.
      psp_store_u8(PC + 471, 9);
      psp_store_u8(PC + 640, 2);
      psp_store_u8(PC + 668, 2);
      set_velocity(0.0f, -20.0f, 0.0f);
      set_f(592, 0.0f);
      set_f(596, 0.0f);
      set_f(600, 0.0f);
      // With a speed of -20 and no acceleration the frame ends at 15 - 20 = -5, below the floor at
      // 0.
      set_f(516, 15.0f);
      set_f(716, 0.0f);  // after the move y = -5: the floor is above
      if (is_leap) {
        leap(0);
      } else {
        jump(0);
      }
      Log want = is_leap ? c.leap_calls : c.jump_calls;
      // The probe runs in each case before the floor test, and in the jump handler the integration
      // comes before the probe, hence the two inserts at the front.
      want.insert(want.begin(), "probe 55 180 30");
      if (!is_leap) want.insert(want.begin(), "integrate");
      EXPECT_EQ(log, want);
      EXPECT_EQ(step(), is_leap ? c.leap_step : c.jump_step);
      // The height and the two state bytes are checked for all rows, since touch_down runs before
      // any of the exits.
      EXPECT_EQ(f(516), 0.0f);
      EXPECT_EQ(psp_load_u8(PC + 640), 0u);
      EXPECT_EQ(psp_load_u8(PC + 668), 0u);
      // Byte +471 is written only when the leap goes on to its landing step. The other exits leave
      // the 9 in place.
      if (is_leap && step() == 2) {
        EXPECT_EQ(psp_load_u8(PC + 471), c.landing_kind);
      }
    }
  }
}

TEST_F(AirborneTest, AboveTheFloorStaysAirborne) {
  // 3.5 is just below the moved height of 4, and -100 is far below it. Neither may end the flight.
  for (f32 floor : {3.5f, -100.0f}) {
    SCOPED_TRACE(floor);
    set_step(1);
    set_velocity(0.0f, -1.0f, 0.0f);
    set_f(592, 0.0f);
    set_f(596, 0.0f);
    set_f(516, 5.0f);  // y 4 after the move
    set_f(716, floor);
    leap(0);
    EXPECT_EQ(log, (Log{"probe 55 180 30"}));
    EXPECT_EQ(f(516), 4.0f);
  }
  // Exactly at the floor lands.
  set_step(1);
  // The speed is still -1 from the loop, so y becomes 4, equal to the floor. Equality counts as
  // reached.
  set_f(516, 5.0f);
  set_f(716, 4.0f);
  leap(0);
  EXPECT_EQ(step(), 2u);
}

TEST_F(AirborneTest, LandingMotionsEndTheAction) {
  // 0x100 is the quest bit that picks action 32, and 0xFEFF has the other low 16 bits set without
  // it. The first row sets the bit with kind 0 to show that the plain landing ignores it.
  const struct {
    u8 kind;
    u32 quest;
    const char* leap_end;
  } CASES[] = {{0, 0x100, "change 8"}, {1, 0x100, "request 0 32 0"}, {1, 0xFEFF, "request 0 70 0"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.leap_end);
    // The landing branch is the final else, so steps beyond the usual one behave the same. The
    // leap lands from step 2 on, the jump from step 3 on.
    for (u32 s : {2u, 3u, 200u}) {
      set_step(s);
      psp_store_u8(PC + 471, c.kind);
      psp_store_u32(PC + 4380, c.quest);
      motion_running(true);
      leap(0);
      EXPECT_EQ(log, Log{});
      motion_running(false);
      leap(0);
      EXPECT_EQ(log, (Log{c.leap_end}));
    }
  }
  for (u32 s : {3u, 4u, 255u}) {
    set_step(s);
    motion_running(true);
    jump(0);
    EXPECT_EQ(log, Log{});
    motion_running(false);
    jump(0);
    EXPECT_EQ(log, (Log{"change 3"}));
  }
}

TEST_F(AirborneTest, JumpCrouchesThenRisesTenFrames) {
  // Variant 3 has no branch of its own and must behave like 0.
  for (u32 variant : {0u, 3u}) {
    // 8 is the bit in +1040 that lowers the take-off speed from 30 to 24. The deceleration follows
    // it, from -30 / 10 = -3 to -24 / 10 = -2.4.
    for (u32 lean : {0u, 8u}) {
      SCOPED_TRACE(std::to_string(variant) + " lean " + std::to_string(lean));
      set_step(0);
      psp_store_u8(PC + 470, 4);
      psp_store_u8(PC + 668, 1);
      psp_store_u32(PC + 1040, lean);
      jump(variant);
      EXPECT_EQ(log, (Log{"motion 11 2 0", "anim 0 0 0", "reset_1556", "timer_update 0"}));
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(psp_load_u8(PC + 470), 0u);
      motion_running(true);
      jump(variant);
      EXPECT_EQ(log, Log{});
      // The crouch frame is counted, but the take-off sets the counter back to 0, as checked
      // below.
      EXPECT_EQ(psp_load_u32(PC + 1044), 1u);
      motion_running(false);
      jump(variant);
      EXPECT_EQ(log, (Log{"clear_va", "arc 20", "motion 12 2 0", "timer_update 0"}));
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(f(580), lean ? 24.0f : 30.0f);
      EXPECT_EQ(f(596), lean ? -2.4f : -3.0f);
      EXPECT_EQ(psp_load_u8(PC + 640), 2u);
      EXPECT_EQ(psp_load_u8(PC + 668), 2u);
      EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
      // 30 less ten times 3 is exactly 0 in floating point. 2.4 has no exact binary form, so the
      // frame-by-frame check of the top is made for the full jump only.
      if (lean != 0) continue;
      for (int n = 0; n < 10; ++n) jump(variant);
      EXPECT_EQ(log, (Log{"integrate"}));  // the tenth airborne frame still rises (vy = 0 is not below)
      EXPECT_EQ(f(580), 0.0f);
      jump(variant);
      EXPECT_EQ(log, (Log{"integrate", "probe 55 180 30"}));
    }
  }
}

// The ledge drop adds -30 * R2 = (-18, -15, -24) to x and z but leaves out the -15. The height
// changes by the fixed 195 alone, from 300 to 105. The plain fall must leave the position
// untouched.
TEST_F(AirborneTest, FallAndLedgeDropSkipTheCrouch) {
  for (u32 variant : {1u, 2u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    // The position is set again for each variant, because the ledge drop moves it during step 0.
    set_f(512, 100.0f);
    set_f(516, 300.0f);
    set_f(520, 50.0f);
    // The forward axis R2 = (0.6, 0.5, 0.8): the drop moves back along x and z only.
    set_f(48, 0.6f);
    set_f(52, 0.5f);
    set_f(56, 0.8f);
    psp_store_u8(PC + 470, 4);
    jump(variant);
    EXPECT_EQ(log, (Log{"anim 2 0 0", "clear_va", variant == 1 ? "motion 12 4 22" : "motion 12 0 22", "reset_1556",
                        "timer_update 0"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(f(580), -9.0f);
    EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    if (variant == 2) {
      // The expected value is built with the same float operations as the handler, since 0.6 is
      // not exact in binary and an exact comparison with 82 could fail.
      EXPECT_EQ(f(512), 100.0f + 0.6f * -30.0f);
      EXPECT_EQ(f(516), 105.0f);
      EXPECT_EQ(f(520), 50.0f + 0.8f * -30.0f);
    } else {
      EXPECT_EQ(f(512), 100.0f);
      EXPECT_EQ(f(516), 300.0f);
      EXPECT_EQ(f(520), 50.0f);
    }
  }
}

}  // namespace
