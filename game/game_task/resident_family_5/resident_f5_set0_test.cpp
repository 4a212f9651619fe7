/*
 * Runs each set-0 routine one call at a time on a test actor and compares the calls it makes,
 * logged as text, with an expected list. State lives in guest memory between calls: a test writes
 * the step byte, timers and flags by raw offset, calls the routine, then reads the same offsets
 * back. Within a test the order of calls therefore matters, since a later call continues from the
 * step the earlier one left. The idle request is tracked as an event, so the end of a motion shows
 * up as text in the list.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class ResidentF5Set0Test : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::entity_enter_action_0_1::address, "idle");
  }
  // Makes one call and returns just the events of that call. The default a1 is a marker value, so
  // a test can tell whether a routine left the register alone.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(ResidentF5Set0Test, EmptyRoutinesChangeNothing) {
  for (u32 address : {u32{gt::resident_f5_empty_sub_action::address}, u32{gt::psp_func_09B5D768::address},
                      u32{gt::psp_func_09B5D888::address}}) {
    SCOPED_TRACE(hex(address));
    reg(R_V0) = 0x1234;
    // Step 0 is where the other routines start their motion, so an empty log here shows that these
    // have no such branch.
    set_step(0);
    EXPECT_TRUE(go(address).empty());
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A1), 0xA1A1u);
    EXPECT_EQ(step_byte(), 0u);
  }
}

TEST_F(ResidentF5Set0Test, MotionsPlayedOnce) {
  struct Case {
    u32 routine;
    const char* start;
  } const cases[] = {
      {gt::resident_f5_idle_sub_action::address, "motion 1 10 0"},
      {gt::resident_f5_motion17_sub_action::address, "motion 17 6 0"},
      {gt::resident_f5_motion11_sub_action::address, "motion 11 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    set_step(0);
    // Starts nonzero so that the clearing to 0 at step 0 can be seen.
    put8(640, 2);
    EXPECT_EQ(go(c.routine), (Events{c.start}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    playing(true);
    EXPECT_TRUE(go(c.routine).empty());
    playing(false);
    EXPECT_EQ(go(c.routine), (Events{"idle"}));
    // These routines request idle without moving the step on, so the byte stays at 1.
    EXPECT_EQ(step_byte(), 1u);
    set_step(2);
    EXPECT_TRUE(go(c.routine).empty());
  }
}

TEST_F(ResidentF5Set0Test, TimedMotion7) {
  logged(eb::actor_layer_motion_timer_update::address, "timer", {R_A1});
  const u32 routine = gt::resident_f5_timed_motion7_sub_action::address;
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(routine), (Events{"motion 7 6 0", "timer 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  // The timer is compared as a signed word: 0xFFFFFFFF is -1 and 0x80000000 the lowest value, so
  // neither reaches 240.
  for (auto [timer, ends] : {std::pair{239u, false}, {240u, true}, {241u, true}, {0xFFFFFFFFu, false},
                             {0x80000000u, false}}) {
    SCOPED_TRACE(timer);
    set_step(1);
    put32(1012, timer);
    playing(false);  // the motion's end does not count
    EXPECT_EQ(go(routine), ends ? Events{"idle"} : Events{});
  }
}

TEST_F(ResidentF5Set0Test, RepeatMotion14) {
  logged(gt::actor_turn_toward_target::address, "turn", {R_A1, R_A2});
  const u32 routine = gt::resident_f5_repeat_motion14_sub_action::address;
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(routine, 2), (Events{"motion 14 6 0"}));
  EXPECT_EQ(u32_at(1044), 2u);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  // Arguments are logged in hex: 200 is the turn step of 512.
  EXPECT_EQ(go(routine, 2), (Events{"turn 200 0"}));
  // The countdown is tested after the motion's end, so a motion still playing leaves the count at
  // 2.
  EXPECT_EQ(u32_at(1044), 2u);
  playing(false);
  EXPECT_EQ(go(routine, 2), (Events{"turn 200 0"}));
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(go(routine, 2), (Events{"turn 200 0", "idle"}));  // still turns in its last call
  // A count of 0 or below also ends at the first end of the motion.
  for (u32 count : {0u, 0xFFFFFFFBu}) {
    set_step(0);
    go(routine, count);
    // The motion still counts as ended from above, so the first call at step 1 finishes.
    // 0xFFFFFFFB is -5 as a signed count.
    EXPECT_EQ(go(routine, count), (Events{"turn 200 0", "idle"}));
  }
  set_step(2);
  EXPECT_TRUE(go(routine).empty());
}

class ResidentF5HoldTest : public ResidentF5Set0Test {
 protected:
  void SetUp() override {
    ResidentF5Set0Test::SetUp();
    const f32 effect[4] = {1.5f, 2.5f, 3.5f, 4.5f};
    // Four different values, so a wrong order in the routine's copy to its stack would show in the
    // log.
    for (u32 i = 0; i < 4; ++i) psp_store_float(0x09bfb660 + 4 * i, effect[i]);
    logged(gt::actor_set_byte_975::address, "975", {R_A1});
    // Reads the vector and f12 during the call, while the routine's frame is still open and sp +
    // 16 still points at the copy.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
      std::string e = "phase " + hex(reg(R_A1));
      for (u32 i = 0; i < 4; ++i) e += " " + fstr(psp_load_float(reg(R_A2) + 4 * i));
      log(e + " f12=" + fstr(guest_regs.f[12]));
    });
    logged(gt::actor_adjust_hp_by_mode::address, "hp", {R_A0, R_A1, R_A2, R_A3});
    track(gt::actor_clear_byte_1350::address, "1350");
  }
};

TEST_F(ResidentF5HoldTest, VariantsAndHandOver) {
  const u32 routine = gt::resident_f5_motion70_hold_sub_action::address;
  const Events every = {"975 2"};
  const std::string phase = "phase b 1.5 2.5 3.5 4.5 f12=1";
  for (u32 variant : {0u, 1u, 2u}) {
    SCOPED_TRACE(variant);
    const u32 next = variant == 0 ? 12 : variant == 1 ? 15 : 19;
    put16(1054, 1005);
    // Variants 0 and 1 must keep this 3 through step 0, while variant 2 replaces it with 5400.
    put32(1044, 3);
    put8(640, 2);
    put8(1206, 0);
    set_step(0);
    EXPECT_EQ(go(routine, variant), (Events{"975 2", "motion 70 0 0"}));
    EXPECT_EQ(u8_at(1206), 2u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1044), variant == 2 ? 5400u : 3u);
    // Shortens the hold to two calls: the first leaves 1 and stays at step 1, the second runs out
    // and hands over.
    put32(1044, 2);
    Events step1 = {"975 2", phase};
    if (variant == 2) step1.push_back("hp 8c00000 1 25b a");  // 1005 x 0.6 = 603
    EXPECT_EQ(go(routine, variant), step1);
    EXPECT_EQ(u32_at(1044), 1u);
    // At step 1 the request goes out even with this byte at 0; the repeat at step 2 waits for it
    // to be nonzero.
    put8(1755, 0);
    Events last = step1;
    if (variant == 2) last.push_back("1350");
    last.push_back("change 0 " + str(next) + " 4");
    EXPECT_EQ(go(routine, variant), last);
    EXPECT_EQ(steps_at_change.back(), 2u);  // the step is set before the request
    set_step(2);
    EXPECT_EQ(go(routine, variant), every);  // dropped: no effect and no hit points at step 2
    put8(1755, 1);
    EXPECT_EQ(go(routine, variant), (Events{"975 2", "change 0 " + str(next) + " 4"}));
    set_step(3);
    EXPECT_EQ(go(routine, variant), every);
  }
  // Variants 0 and 1 count whatever timer they were given: 1 or less hands over at once.
  for (u32 timer : {1u, 0u, 0xFFFFFFFFu}) {
    set_step(1);
    put32(1044, timer);
    EXPECT_EQ(go(routine, 0), (Events{"975 2", phase, "change 0 12 4"}));
  }
  // The limit of the regain is the maximum x 0.6 truncated, from the signed maximum.
  for (auto [maximum, limit] : {std::pair{1005u, "25b"}, {0xFFF6u, "fffffffa"}, {1u, "0"}}) {
    set_step(1);
    put16(1054, maximum);
    put32(1044, 10);
    EXPECT_EQ(go(routine, 2), (Events{"975 2", phase, std::string("hp 8c00000 1 ") + limit + " a"}));
  }
}

TEST_F(ResidentF5Set0Test, Motion73) {
  const u32 routine = gt::resident_f5_motion73_sub_action::address;
  set_step(0);
  put8(640, 2);
  put8(1206, 0);
  EXPECT_EQ(go(routine), (Events{"motion 73 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1206), 2u);
  // Cleared by hand to show that step 1 writes the 2 again and does not rely on the value from
  // step 0.
  put8(1206, 0);
  playing(true);
  EXPECT_TRUE(go(routine).empty());
  EXPECT_EQ(u8_at(1206), 2u);
  EXPECT_EQ(reg(R_A1), 2u);  // the scratch register
  playing(false);
  put8(1755, 0);
  EXPECT_EQ(go(routine), (Events{"change 0 9 4"}));
  EXPECT_EQ(steps_at_change.back(), 2u);  // the step is set before the request
  EXPECT_EQ(u8_at(1206), 0u);
  set_step(2);
  EXPECT_TRUE(go(routine).empty());
  put8(1755, 1);
  EXPECT_EQ(go(routine), (Events{"change 0 9 4"}));
  set_step(3);
  EXPECT_TRUE(go(routine).empty());
}

TEST_F(ResidentF5Set0Test, HalfTurn) {
  const u32 routine = gt::resident_f5_motion72_turnabout_sub_action::address;
  set_step(0);
  put8(640, 2);
  put32(500, 0xC000);
  put8(1216, 0);
  EXPECT_EQ(go(routine), (Events{"motion 72 0 0"}));
  EXPECT_EQ(u32_at(500), 0x14000u);  // the whole word: angle 0x4000
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1216), 2u);
  put8(1216, 0);
  playing(true);
  EXPECT_TRUE(go(routine).empty());
  EXPECT_EQ(u8_at(1216), 2u);
  playing(false);
  EXPECT_EQ(go(routine), (Events{"idle"}));
  // Unlike the motions played once, this routine moves to step 2 before asking for idle, so a
  // further call logs nothing but still renews the byte at 1216.
  EXPECT_EQ(step_byte(), 2u);
  put8(1216, 0);
  EXPECT_TRUE(go(routine).empty());
  EXPECT_EQ(u8_at(1216), 2u);
  // The half turn is added at step 0 alone; later calls leave the yaw as it was.
  EXPECT_EQ(u32_at(500), 0x14000u);
}

}  // namespace
