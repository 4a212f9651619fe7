// The exits of the em01 timeline dispatcher's cases: the case without cues (a0 = the actor, the
// empty routine, the frame released), the default exit, and the two epilogue entries, each
// giving back the caller's s0, s1 and ra from the dispatcher's frame and releasing it. Entered
// by call() inside such a frame, each leaves s0, s1 and sp as the frame gives them back, not as
// call() saw them: those three reports are expected.
#include <gtest/gtest-spi.h>

#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;

class Em01TimelinesTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_fn(em::em01_empty_routine::address, [this] {
      note("empty a0=" + std::to_string(reg(R_A0)) + (reg(R_RA) == 0x09d32aa8u ? " ra ok" : " ra bad"));
      reg(R_V0) = 0x4242;  // whatever the routine leaves stays
    });
  }
  // The dispatcher's frame (s0 +4, s1 +8, ra +12: the caller's) below the caller's sp, s1 = the
  // actor, s0 = its own block, a0 = A0.
  void frame(u32 a0) {
    log.clear();
    caller_sp = reg(R_SP);
    reg(R_SP) = caller_sp - 16;
    psp_store_u32(reg(R_SP) + 4, 0x1111);
    psp_store_u32(reg(R_SP) + 8, 0x2222);
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP), 0x5A5A);
    reg(R_S1) = ACTOR;
    reg(R_S0) = ACTOR + 1936;
    reg(R_A0) = a0;
    reg(R_A1) = 0x51;
    reg(R_V1) = 0x53;
  }
  // The frame released; without a call (the fake poisons what a call may change) a1 and v1 as
  // they were.
  void released(bool called) {
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), 0x1111u);
    EXPECT_EQ(reg(R_S1), 0x2222u);
    if (called) return;
    EXPECT_EQ(reg(R_A1), 0x51u);
    EXPECT_EQ(reg(R_V1), 0x53u);
  }
  // call(ENTRY); the reports of call() must be exactly that s0, s1 and sp moved.
  void enter(u32 entry) {
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(entry);
    }
    std::string moved;
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      for (const char* r : {"s0", "s1", "sp"}) {
        if (m.find(std::string("callee-saved register ") + r + " not restored") != std::string::npos) moved += r;
      }
    }
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(moved, "s0s1sp");
  }
  u32 caller_sp = 0;
};

TEST_F(Em01TimelinesTest, TheCaseWithoutCuesCallsTheEmptyRoutineWithTheActor) {
  frame(0x09d45140);  // a0 = the case table, as the dispatcher jumps
  enter(0x09d32a9c);
  released(true);
  EXPECT_EQ(log, Log{"empty a0=" + std::to_string(ACTOR) + " ra ok @0"});
  EXPECT_EQ(reg(R_V0), 0x4242u);
}

TEST_F(Em01TimelinesTest, TheDefaultExitKeepsA0) {
  frame(0x777);
  enter(0x09d32aa0);
  released(true);
  EXPECT_EQ(log, Log{"empty a0=1911 ra ok @0"});
}

TEST_F(Em01TimelinesTest, TheEpiloguesReleaseTheFrame) {
  frame(0);
  reg(R_V0) = 0x99;
  enter(0x09d32aa8);
  released(false);
  frame(0);
  enter(0x09d32aac);  // ra as it comes: the caller's return point
  released(false);
  EXPECT_EQ(reg(R_V0), 0x99u);
  EXPECT_EQ(log, Log{});
}

}  // namespace
