// The process state machine: each state's step (with and without the hold flag), the delayed
// start's countdown, and the update calling the callback only when the step fires and the
// callback record is set.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Puts one process record at PROCESS, sets its state byte and countdown by hand and runs a step or
// an update on it. The step tests need only that record and the answer in v0. The update test
// keeps the real step and fakes the two member-pointer routines, so their call counts show how far
// the update got.
constexpr u32 PROCESS = 0x08C00000;

class ProcessStateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
  }
  u32 step() {
    reg(R_A0) = PROCESS;
    reg(R_V0) = 0xDEAD;  // the answer is always written
    call(eb::scheduled_process_step::address);
    return reg(R_V0);
  }
  u32 state() const { return psp_load_u8(PROCESS + 17); }
  u32 countdown() const { return psp_load_u8(PROCESS + 18); }
};

TEST_F(ProcessStateTest, OneStepPerState) {
  struct Case {
    u32 state, countdown;  // before
    u32 fires, state_after, countdown_after;
  } const CASES[] = {
      {0x00, 5, 0, 0x00, 5},    {0x80, 5, 0, 0x80, 5},       // idle
      {0x01, 5, 0, 0x01, 5},    {0x81, 5, 0, 0x01, 5},       // finished: the hold flag goes
      {0x02, 5, 1, 0x03, 5},    {0x82, 5, 0, 0x83, 5},       // start
      {0x03, 5, 1, 0x03, 5},    {0x83, 5, 0, 0x83, 5},       // running
      {0x04, 0, 1, 0x03, 0},    {0x04, 2, 0, 0x04, 1},       // delayed start
      {0x04, 0x80, 1, 0x03, 0}, {0x04, 0xFF, 1, 0x03, 0},    // negative countdowns fire
      {0x04, 0x7F, 0, 0x04, 0x7E}, {0x84, 2, 0, 0x84, 2},    // held: the countdown stays
      {0x05, 1, 0, 0x05, 1},    {0x7F, 1, 0, 0x7F, 1},    {0xFF, 1, 0, 0xFF, 1},
  };
  // A countdown is tested as a signed byte before it is lowered: 2 is stored back as 1 without
  // firing, while 0x80 counts as -128 and fires at once. States 5 and 0x7F belong to no branch and
  // are left as they are, hold flag included.
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.state << " " << c.countdown);
    psp_store_u8(PROCESS + 17, c.state);
    psp_store_u8(PROCESS + 18, c.countdown);
    // Guard bytes on both sides of the state and countdown, which a step must not touch.
    psp_store_u8(PROCESS + 16, 0x5A);
    psp_store_u8(PROCESS + 19, 0x5B);
    EXPECT_EQ(step(), c.fires);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(countdown(), c.countdown_after);
    EXPECT_EQ(psp_load_u8(PROCESS + 16), 0x5Au);
    EXPECT_EQ(psp_load_u8(PROCESS + 19), 0x5Bu);
  }
}

// A countdown of n fires on step n + 1: 2 goes to 1, 1 goes to 0, and the step that finds 0 fires
// and switches to running.
TEST_F(ProcessStateTest, DelayedStartFiresOnTheThirdStepForCountdownTwo) {
  psp_store_u8(PROCESS + 17, 4);
  psp_store_u8(PROCESS + 18, 2);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(countdown(), 0u);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(step(), 1u);  // running from now on
}

// A held start still moves on to running, but without firing. Clearing bit 7 afterwards therefore
// resumes in state 3, which fires on every step.
TEST_F(ProcessStateTest, HeldStartThenReleased) {
  psp_store_u8(PROCESS + 17, 0x82);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(state(), 0x83u);
  psp_store_u8(PROCESS + 17, 0x03);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), 1u);
}

TEST_F(ProcessStateTest, UpdateCallsTheSetCallbackWhenTheStepFires) {
  u32 set = 1;
  fake_fn(eb::member_pointer_is_set::address, [&] {
    EXPECT_EQ(reg(R_A0), PROCESS + 4);
    reg(R_V0) = set;
  });
  fake_fn(eb::member_function_pointer_call::address, [&] {
    // The callback receives the process in a0, while t9 points to the callback record at +4 inside
    // it.
    EXPECT_EQ(reg(R_A0), PROCESS);
    EXPECT_EQ(reg(R_T9), PROCESS + 4);
  });
  struct Case {
    // The last two rows show that only the low byte of the set test's answer counts: 0x101 leads
    // to the call, 0x100 does not.
    u32 state, set, tests, calls;
  } const CASES[] = {{0x03, 1, 1, 1}, {0x03, 0, 1, 0}, {0x83, 1, 0, 0}, {0x02, 1, 1, 1},
                     {0x00, 1, 0, 0}, {0x01, 1, 0, 0}, {0x03, 0x101, 1, 1}, {0x03, 0x100, 1, 0}};
  // Running totals, because the call counts add up over all the cases.
  u32 tests = 0, invoked = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.state << " " << c.set);
    psp_store_u8(PROCESS + 17, c.state);
    set = c.set;
    reg(R_A0) = PROCESS;
    call(eb::scheduled_process_update::address);
    tests += c.tests;
    invoked += c.calls;
    EXPECT_EQ(calls(eb::member_pointer_is_set::address), tests);
    EXPECT_EQ(calls(eb::member_function_pointer_call::address), invoked);
  }
}

}  // namespace
