// The em82 motion-event handler: arming, the motion cache, the table jump with the registers a
// case relies on, the out-of-range and disarmed ends, and the resume entries entered with the
// registers a branch leaves. The common end runs for real (its hooks are fakes), so every path is
// checked to give the caller back s0, s1, ra and sp. The cases are entries of the handler itself;
// where a test looks at the registers a case is entered with, the table word names a stand-in at an
// address no code of the game holds, which goes on into the common end as a case does.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 CASE = 0x09FF0000;  // the stand-in case
constexpr u32 OLD_CACHE = 0x1234;
using Log = std::vector<std::string>;

// What a case saw on entry.
struct CaseEntry {
  u32 s1, a0, v0, v1, at, frame_ra;
};

class Em82MotionEventTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    fake_logged(em::em82_end_hook_1::address, "hook1");
    fake_logged(em::em82_end_hook_2::address, "hook2");
    // The stand-in case: notes its registers, then jumps to em82_case_end as every case does.
    fake_logged(CASE, "case", [this] {
      seen = {reg(R_S1), reg(R_A0), reg(R_V0), reg(R_V1), reg(R_AT), psp_load_u32(reg(R_SP) + 12)};
      reg(R_RA) = em::em82_case_end::address;
    });
    for (u32 i = 0; i < 113; ++i) psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * i, 0xDEAD0000 + i);
    psp_store_u16(ACTOR + EM82_MONSTER_MOTION_CACHE, OLD_CACHE);
  }
  static std::string hex(u32 v) { return std::to_string(v); }
  void actor_state(u32 state, u32 motion) {
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, state);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion);
  }
  Log run() {
    call_log.clear();
    reg(R_A0) = ACTOR;
    call(em::em82_motion_event_handler::address);
    return described();
  }
  // The calls in order: the case by name, each hook with the a0 it was given.
  Log described() const {
    Log out;
    for (const guest_call& c : call_log) out.push_back(c.name == "case" ? c.name : c.name + " " + hex(c.arg(0)));
    return out;
  }
  u32 cache() const { return psp_load_u16(ACTOR + EM82_MONSTER_MOTION_CACHE); }
  CaseEntry seen{};
};

const std::string A = std::to_string(ACTOR);

TEST_F(Em82MotionEventTest, FirstRunArmsOnlyThenTheNextDispatches) {
  actor_state(0, 1001);
  psp_store_u32(EM82_MOTION_CASE_TABLE, CASE);
  EXPECT_EQ(run(), (Log{"hook2 " + A}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), 1u);
  EXPECT_EQ(cache(), OLD_CACHE);  // arming leaves the cache alone
  EXPECT_EQ(run(), (Log{"case", "hook2 " + A}));
  EXPECT_EQ(cache(), 1001u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), 1u);
}

TEST_F(Em82MotionEventTest, CaseRunsInTheHandlerFrameWithItsRegisters) {
  actor_state(1, 1113);
  psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * 112, CASE);  // 1113 - 1001
  EXPECT_EQ(run(), (Log{"case", "hook2 " + A}));
  EXPECT_EQ(seen.s1, ACTOR);
  EXPECT_EQ(seen.a0, ACTOR + EM82_MONSTER_BLOCK);
  EXPECT_EQ(seen.v0, CASE);
  EXPECT_EQ(seen.v1, EM82_MOTION_CASE_TABLE);
  EXPECT_EQ(seen.at, 1u);
  EXPECT_EQ(seen.frame_ra, GuestTest::RETURN_POINT);
}

// Codes outside 1001..1113 (0xFFFF counts as -1) end through both hooks; the cache follows the code.
TEST_F(Em82MotionEventTest, CodeOutsideTheTableEndsThroughBothHooks) {
  for (const u32 code : {1000u, 1114u, 0xFFFFu, 0x8000u + 1001u, 0u}) {
    SCOPED_TRACE(code);
    actor_state(1, code);
    EXPECT_EQ(run(), (Log{"hook1 " + A, "hook2 " + A}));
    EXPECT_EQ(cache(), code);
  }
}

TEST_F(Em82MotionEventTest, OtherStatesEndAtOnceAndKeepTheCache) {
  for (const u32 state : {2u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(state);
    actor_state(state, 1001);
    psp_store_u32(EM82_MOTION_CASE_TABLE, CASE);
    EXPECT_EQ(run(), (Log{"hook2 " + A}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), state);
    EXPECT_EQ(cache(), OLD_CACHE);
  }
}

TEST_F(Em82MotionEventTest, TableWordNamingTheCommonEndActsAsOutOfRange) {
  actor_state(1, 1050);
  psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * 49, em::psp_func_09D2C7C4::address);
  EXPECT_EQ(run(), (Log{"hook1 " + A, "hook2 " + A}));
}

// The resume entries, entered inside the handler's frame with the registers a branch leaves
// there. The body releases a frame call() did not see it make, so call() reports s1 (the actor
// given back as the caller's) and sp (64 higher): those two reports are expected.
class Em82MotionEventResumeTest : public Em82MotionEventTest {
 protected:
  Log enter(u32 entry) {
    call_log.clear();
    const u32 caller_sp = reg(R_SP), caller_s0 = reg(R_S0), caller_s1 = reg(R_S1);
    reg(R_SP) = caller_sp - 64;
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP) + 8, caller_s1);
    psp_store_u32(reg(R_SP) + 4, caller_s0);
    reg(R_S1) = ACTOR;
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(entry);
    }
    std::string moved;
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      for (const char* r : {"s0", "s1", "sp"})
        if (m.find(std::string("callee-saved register ") + r + " not restored") != std::string::npos) moved += r;
    }
    EXPECT_EQ(results.size(), 2);
    EXPECT_EQ(moved, "s1sp");
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), caller_s0);
    EXPECT_EQ(reg(R_S1), caller_s1);
    return described();
  }
};

TEST_F(Em82MotionEventResumeTest, ArmingEntryStoresV0AtA0Plus48) {
  reg(R_A0) = ACTOR + EM82_MONSTER_BLOCK;
  reg(R_V0) = 7;
  EXPECT_EQ(enter(0x09d29c0c), (Log{"hook2 " + A}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), 7u);
}

TEST_F(Em82MotionEventResumeTest, CacheEntryReadsTheCacheThroughA0) {
  actor_state(1, 1002);
  psp_store_u32(EM82_MOTION_CASE_TABLE + 4, CASE);
  reg(R_A0) = ACTOR + EM82_MONSTER_BLOCK;
  EXPECT_EQ(enter(0x09d29c14), (Log{"case", "hook2 " + A}));
  EXPECT_EQ(cache(), 1002u);
}

// Entered with the cached code in v0: the code in v0 alone picks the case, whatever the cache holds.
TEST_F(Em82MotionEventResumeTest, RangeEntryTakesTheCodeFromV0) {
  const struct {
    u32 v0;
    Log expect;
  } CASES[] = {
      {1050, {"case", "hook2 " + A}},
      {1000, {"hook1 " + A, "hook2 " + A}},
      {1114, {"hook1 " + A, "hook2 " + A}},
      {0xFFFFFFFF, {"hook1 " + A, "hook2 " + A}},
  };
  psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * 49, CASE);  // 1050 - 1001
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.v0);
    reg(R_V0) = c.v0;
    EXPECT_EQ(enter(0x09d29c2c), c.expect);
    EXPECT_EQ(cache(), OLD_CACHE);
  }
}

}  // namespace
