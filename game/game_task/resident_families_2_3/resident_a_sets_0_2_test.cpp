/*
 * Runs each action of sets 0, 1 and 2 against a guest-memory actor, with the functions it calls
 * replaced by fakes that log their arguments. A test seeds actor bytes by offset, sets the step
 * byte, makes one call and compares the ordered log and the bytes left behind. Since the step is
 * set by hand before each call, a step can be tested without playing through the ones before it.
 * Fields are often seeded with odd values first, so that an untouched field can be told from one
 * the action wrote.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Holds the answers the fakes give back, so a test steers an action by changing a member between
// calls without installing the fake again.
class ResidentASetsTest : public ResidentTest {
 protected:
  // Returned in v0 by the frame test; nonzero means the frame has been reached.
  u32 reached = 0;
  u32 leap_answer = 0;
  u32 turn_answer = 0;

  // The base set-up comes first, since the fakes are added on top of it. The frame-test fake also
  // checks that it receives the animator at actor + 128 and 0 in a1, and logs the frame asked for.
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::resident_a_enter_action_0_1::address, "enter");
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached;
    });
  }
  // Old events are dropped first, so the result holds just what this one call logged.
  Events at_step(u32 address, u32 step_value) {
    events.clear();
    set_step(step_value);
    step(address);
    return take();
  }
};

// Checks the shared shape of the single-motion actions. Motion 42 is absent from the table because
// it ends on the hold time and not on layer 0; SingleMotionExtras covers it.
TEST_F(ResidentASetsTest, SingleMotionActions) {
  struct Member {
    u32 address, record;
    bool clears_air;
    u32 guard;
    bool leaves;
  };
  const Member members[] = {
      {gt::resident_a_set0_hold_motion1::address, 1, true, 1001, false},
      {gt::resident_a_set0_motion50::address, 50, true, 0, true},
      {gt::resident_a_set0_motion52_a::address, 52, true, 0, true},
      {gt::resident_a_set0_motion11_a::address, 11, true, 0, true},
      {gt::resident_a_set0_motion39_a::address, 39, true, 0, true},
      {gt::resident_a_set0_motion39_b::address, 39, true, 0, true},
      {gt::resident_a_set0_motion11_b::address, 11, false, 0, true},
      {gt::resident_a_set0_motion12::address, 12, false, 0, true},
      {gt::resident_a_set0_motion52_b::address, 52, true, 0, true},
      {gt::resident_a_set0_motion52_c::address, 52, true, 0, true},
      {gt::resident_a_set1_motion8::address, 8, true, 0, true},
      {gt::resident_a_set1_motion9::address, 9, false, 0, true},
      {gt::resident_a_set1_motion10::address, 10, true, 0, true},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.record);
    // Seeded with 2 so that a cleared byte (0) differs from one left alone (2).
    put8(640, 2);
    put16(804, 1000 + m.record);  // the guard skips the start only when it is the member's code
    playing(false);
    const Events start = at_step(m.address, 0);
    // The motion code is 1000 plus the record. Motion 1 has the guard 1001 and skips its start,
    // while motion 50 has no guard and starts again even at 1050.
    if (m.guard != 0) {
      EXPECT_TRUE(start.empty());
    } else {
      EXPECT_EQ(start, (Events{"motion " + str(m.record) + " 0 0"}));
    }
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), m.clears_air ? 0u : 2u);
    for (u32 other : {0u, 1u, 0xFFFFu}) {  // any other motion code starts the record
      put16(804, other);
      EXPECT_EQ(at_step(m.address, 0), (Events{"motion " + str(m.record) + " 0 0"})) << other;
    }
    playing(true);
    EXPECT_TRUE(at_step(m.address, 1).empty());
    playing(false);
    // Zeroed so that a 1 found below must come from this call, which happens just for the action
    // that does not leave.
    put8(1205, 0);
    EXPECT_EQ(at_step(m.address, 1), m.leaves ? Events{"enter"} : Events{});
    // The end of the motion does not advance the step.
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(1205), m.leaves ? 0u : 1u);
    EXPECT_TRUE(at_step(m.address, 2).empty());
  }
}

TEST_F(ResidentASetsTest, SingleMotionExtras) {
  // motion39_a marks +1315 after the start.
  put8(1315, 0);
  at_step(gt::resident_a_set0_motion39_a::address, 0);
  EXPECT_EQ(u8_at(1315), 1u);
  // motion39_b holds +1206 at 2 on every call, also past its steps, and clears it at the end.
  for (u32 s : {0u, 1u, 2u, 7u}) {
    // Reset before each call, so the 2 must have been written by that call.
    put8(1206, 0);
    playing(true);
    at_step(gt::resident_a_set0_motion39_b::address, s);
    EXPECT_EQ(u8_at(1206), 2u) << s;
  }
  playing(false);
  at_step(gt::resident_a_set0_motion39_b::address, 1);
  EXPECT_EQ(u8_at(1206), 0u);
  // motion42 ends on the hold time, whatever layer 0 does; its guard is 1042.
  put16(804, 1042);
  EXPECT_TRUE(at_step(gt::resident_a_set0_motion42::address, 0).empty());
  put16(804, 1041);
  EXPECT_EQ(at_step(gt::resident_a_set0_motion42::address, 0), (Events{"motion 42 0 0"}));
  playing(false);
  // Layer 0 has stopped but the hold time is 1, so the action goes on.
  put16(1220, 1);
  EXPECT_TRUE(at_step(gt::resident_a_set0_motion42::address, 1).empty());
  // A signed reading would make this -1; the action ends at exactly 0, so it still waits.
  put16(1220, 0xFFFF);
  EXPECT_TRUE(at_step(gt::resident_a_set0_motion42::address, 1).empty());
  playing(true);
  put16(1220, 0);
  EXPECT_EQ(at_step(gt::resident_a_set0_motion42::address, 1), (Events{"enter"}));
  // The empty action.
  EXPECT_TRUE(at_step(gt::resident_a_set0_no_action::address, 0).empty());
  EXPECT_EQ(step_byte(), 0u);
}

TEST_F(ResidentASetsTest, SignalActionEntersTheRecordFromFrame40) {
  static constexpr u32 TABLE = 0x08D20000;
  // Puts a table address where the action reads the global table pointer.
  psp_store_u32(0x09C121B0, TABLE);
  fake_fn(gt::slot_table_add::address, [this] {
    EXPECT_EQ(reg(R_A0), TABLE);
    EXPECT_EQ(reg(R_A1), ACTOR + 1984);
    // Logs the record as it stands at the moment of the add, which shows that it was filled before
    // the call and not after it.
    log("add " + fstr(f_at(1984)) + " " + fstr(f_at(1988)) + " " + fstr(f_at(1992)) + " " + hex(u32_at(1996)) + " " +
        fstr(f_at(2000)) + " " + hex(u16_at(2008)) + " " + hex(u8_at(2006)));
    reg(R_V0) = 1;
  });
  fake_fn(gt::slot_table_remove::address, [this] {
    EXPECT_EQ(reg(R_A0), TABLE);
    EXPECT_EQ(reg(R_A1), ACTOR + 1984);
    log("remove");
  });
  const u32 a = gt::resident_a_set0_signal_motion51::address;
  put8(640, 2);
  EXPECT_EQ(at_step(a, 0), (Events{"motion 51 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  putf(512, 1.0f);
  putf(516, 2.0f);
  putf(520, 3.0f);
  // Stale values in the fourth position word and the category; both must appear as 0 in the log.
  put32(1996, 0x55);
  put8(2006, 9);
  put16(666, 0x77);
  playing(true);
  reached = 0;
  EXPECT_EQ(at_step(a, 1), (Events{"reached 40"}));
  EXPECT_EQ(u8_at(2039), 0u);
  reached = 1;
  EXPECT_EQ(at_step(a, 1), (Events{"reached 40", "add 1 2 3 0 1000 77 0"}));
  EXPECT_EQ(u8_at(2039), 1u);
  // Moves the actor between two calls; the second add must carry the new x, 5.
  putf(512, 5.0f);
  EXPECT_EQ(at_step(a, 1), (Events{"reached 40", "add 5 2 3 0 1000 77 0"}));
  playing(false);
  // The order matters: the last add, then the removal, then the decision.
  EXPECT_EQ(at_step(a, 1), (Events{"reached 40", "add 5 2 3 0 1000 77 0", "remove", "enter"}));
  EXPECT_EQ(u8_at(2039), 0u);
  // A motion that ends before frame 40: no record, no removal.
  reached = 0;
  EXPECT_EQ(at_step(a, 1), (Events{"reached 40", "enter"}));
  EXPECT_TRUE(at_step(a, 2).empty());
}

TEST_F(ResidentASetsTest, TwoMotionWaitAsksForTheNextAction) {
  logged(gt::actor_set_byte_975::address, "975", {R_A0, R_A1});
  const u32 a = gt::resident_a_set0_motion43_44_wait::address;
  // 0x100 has a zero low byte, so it shows that the whole register is tested for the variant.
  for (u32 variant : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(variant);
    const std::string change = std::string("change 0 ") + (variant == 0 ? "8" : "14") + " 4";
    // Sets a1 as well as a0, because this action takes the variant as a second argument. It also
    // checks on each call that the byte at 1206 is written again.
    auto call_with = [&](u32 s) {
      events.clear();
      set_step(s);
      reg(R_A0) = ACTOR;
      reg(R_A1) = variant;
      put8(1206, 0);
      run(a);
      EXPECT_EQ(u8_at(1206), 2u);
      return take();
    };
    put8(640, 2);
    put8(2038, 0);
    EXPECT_EQ(call_with(0), (Events{"975 8c00000 2", "motion 43 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(2038), 1u);
    playing(true);
    EXPECT_EQ(call_with(1), (Events{"975 8c00000 2"}));
    playing(false);
    // Set back to 2 to show that starting motion 44 leaves the ground byte alone.
    put8(640, 2);
    EXPECT_EQ(call_with(1), (Events{"975 8c00000 2", "motion 44 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(640), 2u);
    // Two calls are needed from here: 2 becomes 1 and waits, then 1 becomes 0 and asks.
    put32(1044, 2);
    EXPECT_EQ(call_with(2), (Events{"975 8c00000 2"}));
    EXPECT_EQ(u32_at(1044), 1u);
    // The change-action fake clears the step; the countdown's last call asks for the change.
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
    EXPECT_EQ(call_with(2), (Events{"975 8c00000 2", change}));
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(u32_at(1044), 0u);
    put32(1044, 0xFFFFFFFB);  // already run out: asks at once, one lower
    EXPECT_EQ(call_with(2), (Events{"975 8c00000 2", change}));
    EXPECT_EQ(u32_at(1044), 0xFFFFFFFAu);
    // In step 3 the request depends on this byte: silent at 0, repeated at 1.
    put8(1755, 0);
    EXPECT_EQ(call_with(3), (Events{"975 8c00000 2"}));
    put8(1755, 1);
    EXPECT_EQ(call_with(3), (Events{"975 8c00000 2", change}));
    EXPECT_EQ(call_with(4), (Events{"975 8c00000 2"}));
  }
}

TEST_F(ResidentASetsTest, TurnActions) {
  struct Member {
    u32 address, record;
  };
  for (const Member m : {Member{gt::resident_a_set1_turn_a::address, 0x09BE0300},
                         Member{gt::resident_a_set1_turn_b::address, 0x09BE031C}}) {
    SCOPED_TRACE(m.record);
    logged(gt::actor_turn_with_motion_b::address, "start", {R_A0, R_A1});
    // The member is captured by value because the fake is stored and called later.
    fake_fn(gt::actor_turn_with_motion::address, [this, m] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), m.record);
      log("turn");
      reg(R_V0) = turn_answer;
    });
    put8(640, 2);
    put32(1040, 0xF);
    EXPECT_EQ(at_step(m.address, 0), (Events{"start 8c00000 " + hex(m.record)}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0xDu);
    turn_answer = 0x100;  // only the low byte counts
    EXPECT_EQ(at_step(m.address, 1), (Events{"turn"}));
    // Nonzero is not enough; the low byte must be exactly 1.
    turn_answer = 2;
    EXPECT_EQ(at_step(m.address, 1), (Events{"turn"}));
    turn_answer = 0x101;
    EXPECT_EQ(at_step(m.address, 1), (Events{"turn", "enter"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_TRUE(at_step(m.address, 2).empty());
  }
}

TEST_F(ResidentASetsTest, FacingActionDecidesByTimeAndDistance) {
  const u32 a = gt::resident_a_set1_face_target::address;
  fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = turn_answer;
  });
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  // One turn: the flag, the number of calls until it rests, the offset from the start point and
  // the expected exit.
  struct Case {
    u32 controlled, calls;
    f32 dx, dy, dz;
    const char* end;
  };
  // The pairs sit on both sides of each limit: 61 calls against 60, and 99.9 units against 100.
  // The row with a height offset of 5000 still leaps, since y is not part of the distance.
  const Case cases[] = {
      {1, 61, 99.9f, 0.0f, 0.0f, "change 2 0 4"}, {1, 60, 99.9f, 0.0f, 0.0f, "enter"},
      {1, 61, 100.0f, 0.0f, 0.0f, "enter"},       {1, 61, 60.0f, 0.0f, 80.0f, "enter"},   // 100 by x and z
      {1, 61, 60.0f, 0.0f, 79.0f, "change 2 0 4"}, {1, 61, 0.0f, 5000.0f, 0.0f, "change 2 0 4"},
      {0, 61, 0.0f, 0.0f, 0.0f, "enter"},         {1, 200, 0.0f, 0.0f, -99.0f, "change 2 0 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.calls << " " << c.dx << " " << c.dz);
    put8(640, 2);
    put32(1040, 0x6);
    putf(512, 10.0f);
    putf(516, 20.0f);
    putf(520, 30.0f);
    // A leftover count from an earlier turn, which the start must zero.
    put16(2036, 77);
    EXPECT_EQ(at_step(a, 0), (Events{"motion 2 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0x4u);
    EXPECT_EQ(f_at(2028), 10.0f);
    EXPECT_EQ(f_at(2032), 30.0f);
    EXPECT_EQ(u16_at(2036), 0u);
    putf(512, 10.0f + c.dx);
    putf(516, 20.0f + c.dy);
    putf(520, 30.0f + c.dz);
    put8(1755, c.controlled);
    turn_answer = 0x100;
    // All calls but the last answer 0x100, so the turn goes on without a logged event; the last
    // call answers 1.
    for (u32 i = 1; i < c.calls; ++i) EXPECT_TRUE(at_step(a, 1).empty());
    turn_answer = 1;
    EXPECT_EQ(at_step(a, 1), (Events{c.end}));
    EXPECT_EQ(u16_at(2036), c.calls);
  }
  // The frame count is read signed: a wrapped count is below 61.
  put16(2036, 0x7FFF);
  putf(512, 10.0f);
  putf(520, 30.0f);
  put8(1755, 1);
  EXPECT_EQ(at_step(a, 1), (Events{"enter"}));
  EXPECT_EQ(u16_at(2036), 0x8000u);
  EXPECT_TRUE(at_step(a, 2).empty());
}

TEST_F(ResidentASetsTest, CurveLeaps) {
  struct Member {
    u32 address, take_off, curve;
    f32 frame;
    bool marks;
  };
  for (const Member m : {Member{gt::resident_a_set2_leap_a::address, 3, 2, 10.0f, true},
                         Member{gt::resident_a_set2_leap_b::address, 4, 3, 22.0f, false}}) {
    SCOPED_TRACE(m.take_off);
    logged(gt::resident_a_leap_setup::address, "setup", {R_A0, R_A1});
    // Checks that the ground byte is already 2 when the leap step runs.
    fake_fn(gt::resident_a_leap_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(u8_at(640), 2u);
      log("leap");
      reg(R_V0) = leap_answer;
    });
    put8(640, 2);
    put32(1040, 0x3);
    // Seeded with 7, so the leap without marks must leave 7 both at the start and on landing.
    put8(1315, 7);
    EXPECT_EQ(at_step(m.address, 0), (Events{"motion " + str(m.take_off) + " 0 0", "setup 8c00000 " + str(m.curve)}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0x1u);
    EXPECT_EQ(u8_at(1315), m.marks ? 1u : 7u);
    const std::string r = "reached " + fstr(m.frame);
    reached = 0;
    EXPECT_EQ(at_step(m.address, 1), (Events{r}));
    EXPECT_EQ(u8_at(640), 0u);
    reached = 1;
    leap_answer = 0x100;  // the low byte only
    // Below the ground height of 0, so the unfinished curve alone keeps the actor in the air.
    putf(516, -5.0f);
    putf(716, 0.0f);
    EXPECT_EQ(at_step(m.address, 1), (Events{r, "leap"}));
    EXPECT_EQ(u8_at(640), 2u);
    // The curve has now run out, with any nonzero low byte accepted, but at 0.5 above the ground
    // the actor keeps flying.
    leap_answer = 2;
    putf(516, 0.5f);
    EXPECT_EQ(at_step(m.address, 1), (Events{r, "leap"}));
    // A NaN height fails the comparison and must not count as landed.
    putf(516, NAN);
    EXPECT_EQ(at_step(m.address, 1), (Events{r, "leap"}));
    EXPECT_EQ(step_byte(), 1u);
    putf(516, 0.0f);  // at the ground height: lands
    EXPECT_EQ(at_step(m.address, 1), (Events{r, "leap", "motion 5 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1315), m.marks ? 0u : 7u);
    // Landing does not change the height itself.
    EXPECT_EQ(f_at(516), 0.0f);
    playing(true);
    EXPECT_TRUE(at_step(m.address, 2).empty());
    playing(false);
    EXPECT_EQ(at_step(m.address, 2), (Events{"enter"}));
    EXPECT_TRUE(at_step(m.address, 3).empty());
  }
}

}  // namespace
