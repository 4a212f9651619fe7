// The common end of the em82 effect-timeline cases: each entry calls the hooks it should with the
// a0 it should, then releases the handler's frame. 0x09d2c7c4 is reached only by the handler's
// table jump, so it is entered through the handler, which opens the frame. The other entries are
// entered by call() inside that frame, each leaving s0, s1 and sp as the frame gives them back:
// those three reports are expected.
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
using Log = std::vector<std::string>;

class Em82CaseEndTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    fake_fn(em::em82_end_hook_1::address, [this] { log.push_back("hook1 " + std::to_string(reg(R_A0))); });
    fake_fn(em::em82_end_hook_2::address, [this] { log.push_back("hook2 " + std::to_string(reg(R_A0))); });
  }
  Log enter(u32 entry, u32 a0) {
    log.clear();
    const u32 caller_sp = reg(R_SP);
    reg(R_SP) = caller_sp - 64;
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP) + 8, 0x2222);
    psp_store_u32(reg(R_SP) + 4, 0x1111);
    reg(R_S0) = 0x3333;
    reg(R_S1) = ACTOR;
    reg(R_A0) = a0;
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
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(moved, "s0s1sp");
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), 0x1111u);
    EXPECT_EQ(reg(R_S1), 0x2222u);
    return log;
  }
  // The handler, armed, jumps to the table word of motion 1050 with a0 = the actor's block.
  Log through_handler(u32 entry) {
    log.clear();
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1050);
    psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * 49, entry);
    reg(R_S0) = 0x1111;
    reg(R_S1) = 0x2222;
    reg(R_A0) = ACTOR;
    call(em::em82_motion_event_handler::address);
    return log;
  }
  Log log;
};

TEST_F(Em82CaseEndTest, EachEntryRunsItsHooks) {
  const std::string actor = std::to_string(ACTOR);
  EXPECT_EQ(through_handler(em::psp_func_09D2C7C4::address), (Log{"hook1 " + actor, "hook2 " + actor}));
  EXPECT_EQ(enter(em::psp_func_09D2C7C8::address, 5), (Log{"hook1 5", "hook2 " + actor}));
  EXPECT_EQ(enter(em::em82_case_end::address, 5), (Log{"hook2 " + actor}));
  EXPECT_EQ(enter(em::em82_case_end_restore::address, 7), (Log{"hook2 7"}));
}

}  // namespace
