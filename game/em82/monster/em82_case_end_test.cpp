// The common end of the em82 motion-event handler: each of its entries calls the hooks it should
// with the a0 it should, then gives the handler's caller back s0, s1, ra and sp. Every entry is
// reached as a table word may name it, through the handler, which leaves a0 = the actor's block:
// an entry that keeps a0 shows the block, one that reloads it shows the actor.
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
    fake_logged(em::em82_end_hook_1::address, "hook1");
    fake_logged(em::em82_end_hook_2::address, "hook2");
  }
  // The handler, armed, jumps to the table word of motion 1050 with a0 = the actor's block.
  Log through_handler(u32 entry) {
    call_log.clear();
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1050);
    psp_store_u32(EM82_MOTION_CASE_TABLE + 4 * 49, entry);
    reg(R_A0) = ACTOR;
    call(em::em82_motion_event_handler::address);
    Log hooks;
    for (const guest_call& c : call_log) hooks.push_back(c.name + " " + std::to_string(c.arg(0)));
    return hooks;
  }
};

TEST_F(Em82CaseEndTest, EachEntryRunsItsHooks) {
  const std::string actor = std::to_string(ACTOR);
  const std::string block = std::to_string(ACTOR + EM82_MONSTER_BLOCK);
  const struct {
    u32 entry;
    Log hooks;
  } ROWS[] = {
      {em::psp_func_09D2C7C4::address, {"hook1 " + actor, "hook2 " + actor}},
      {em::psp_func_09D2C7C8::address, {"hook1 " + block, "hook2 " + actor}},
      {em::em82_case_end::address, {"hook2 " + actor}},
      {em::em82_case_end_restore::address, {"hook2 " + block}},
      {em::psp_func_09D2C7DC::address, {}},  // past the second hook: only the restore
  };
  for (const auto& row : ROWS) {
    SCOPED_TRACE(row.entry);
    EXPECT_EQ(through_handler(row.entry), row.hooks);
  }
}

}  // namespace
