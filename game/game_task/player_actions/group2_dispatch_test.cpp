// The group-2 runner: the per-run clears, the jump through the table to each case entry with
// its handler and variant, and the default for numbers of 40 and above.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr s32 UNSET = -1;  // the case leaves a1 as it was

// Ties a case entry to the log line that proves it was reached. Where expected starts with "h_" it
// names a stubbed handler, and a1 is compared too. Otherwise the real handler runs and a1 is not
// compared: entries 0x09a8cd70 and 0x09a8ce10 both play motion 1415 and are told apart by the last
// number, 48 or 0.
struct Case {
  u32 entry;
  const char* expected;  // a line the handler logs on its first call (kind 9, step 0)
  s32 a1;
};
// In address order; the handlers outside this part log "h_<address> a1".
const Case CASES[] = {
    {0x09a8cd60, "motion 202 0 0", UNSET},   {0x09a8cd70, "motion 1415 0 48", 0}, {0x09a8cd84, "motion 205 0 16", UNSET},
    {0x09a8cd94, "motion 1005 2 0", 0},      {0x09a8cda8, "motion 227 0 0", UNSET}, {0x09a8cdb8, "motion 208 0 0", UNSET},
    {0x09a8cdc8, "motion 204 0 0", UNSET},   {0x09a8cdd8, "h_09a8e580", 0},      {0x09a8cdec, "h_09a8edb0", UNSET},
    {0x09a8cdfc, "h_09a8eed0", 0},           {0x09a8ce10, "motion 1415 0 0", 1},   {0x09a8ce24, "h_09a8f138", UNSET},
    {0x09a8ce34, "motion 1006 2 0", 1},      {0x09a8ce48, "h_09a8eed0", 1},      {0x09a8ce5c, "h_09a8e580", 1},
    {0x09a8ce70, "h_09a8f258", 0},           {0x09a8ce84, "h_09a8f500", 4},      {0x09a8ce98, "h_09a8f500", 3},
    {0x09a8ceac, "h_09a8f500", 2},           {0x09a8cec0, "h_09a8f620", UNSET},  {0x09a8ced0, "h_09a8f7f0", UNSET},
    {0x09a8cee0, "h_09a8f890", UNSET},       {0x09a8cef0, "h_09a8faf0", 0},      {0x09a8cf04, "h_09a8fe98", UNSET},
    {0x09a8cf14, "h_09a8faf0", 1},           {0x09a8cf28, "h_09a8f500", 1},      {0x09a8cf3c, "h_09a8f258", 1},
    {0x09a8cf50, "h_09a8ff88", 0},           {0x09a8cf64, "h_09a90090", UNSET},  {0x09a8cf74, "h_09a90138", 0},
    {0x09a8cf88, "h_09a8ff88", 1},           {0x09a8cf9c, "h_09a90208", UNSET},  {0x09a8cfac, "h_09a90348", UNSET},
    {0x09a8cfbc, "h_09a904f0", 0},           {0x09a8cfd0, "h_09a907f0", 0},      {0x09a8cfe4, "h_09a907f0", 1},
    {0x09a8cff8, "h_09a904f0", 1},           {0x09a8d00c, "h_09a90138", 1},      {0x09a8d020, "motion 1005 4 4", 2},
    {0x09a8d034, "h_09a8e580", 2},
};

// Replaces the handlers named "h_" in CASES and several engine calls with loggers, so a dispatch
// leaves its path as text in the log.
class Group2Test : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    // One stub for each distinct "h_" address in CASES; a new row with another such handler needs
    // its address added here as well.
    for (u32 a : {0x09a8e580u, 0x09a8edb0u, 0x09a8eed0u, 0x09a8f138u, 0x09a8f258u, 0x09a8f500u, 0x09a8f620u, 0x09a8f7f0u,
                  0x09a8f890u, 0x09a8faf0u, 0x09a8fe98u, 0x09a8ff88u, 0x09a90090u, 0x09a90138u, 0x09a90208u,
                  0x09a90348u, 0x09a904f0u, 0x09a907f0u}) {
      // "h_", eight hex digits and the terminator take 11 bytes, so 16 is enough.
      char name[16];
      std::snprintf(name, sizeof name, "h_%08x", a);
      logged(a, name, {R_A0, R_A1});
    }
    logged(eb::model_draw_flags::address, "draw_flags", {});
    logged(eb::actor_sound_request::address, "sound", {R_A1});
    logged(eb::model_joint_position_get::address, "joint", {R_A2});
    logged(eb::actor_clear_acceleration::address, "clear_acceleration", {});
    logged(gs::managed_object_attach_joint::address, "attach", {R_A0, R_A1});
    logged(gt::object_reset_1556::address, "reset", {R_A0});
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, 9);
  }
  // Runs the runner once. The log is emptied first so that it holds this run alone, and the number
  // is stored as a byte, so it must not exceed 0xFF.
  void dispatch(u32 number) {
    log.clear();
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_NUMBER, number);
    // Handlers log their opening motion at step 0 only, and an earlier run may have moved the step
    // on.
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, 0);
    run_pc(gt::action_group2_dispatch::address);
  }
};

TEST_F(Group2Test, EveryNumberReachesItsCaseThroughTheTable) {
  // Fills the table backwards, so number 0 gets CASES[39] (0x09a8d034) and number 39 gets CASES[0]
  // (0x09a8cd60). A number thus cannot pass by following address order.
  for (u32 n = 0; n < 40; ++n) psp_store_u32(GROUP2_TABLE + 4 * n, CASES[39 - n].entry);  // the table's order
  for (u32 n = 0; n < 40; ++n) {
    const Case& c = CASES[39 - n];
    SCOPED_TRACE(testing::Message() << "number " << n << " entry 0x" << std::hex << c.entry);
    dispatch(n);
    const std::string expected = c.expected;
    if (expected.rfind("h_", 0) == 0) {
      // The character must follow the handler's name, and what remains after the last space is a1.
      // The whole log is searched because the reset and flag lines come before the handler.
      std::string prefix = expected + " " + num(PC) + " ";
      bool found = false;
      for (const std::string& l : log) {
        if (l.rfind(prefix, 0) == 0) {
          found = true;
          // An UNSET row accepts whatever the register happened to hold.
          if (c.a1 != UNSET) {
            EXPECT_EQ(l, prefix + std::to_string(c.a1));
          }
        }
      }
      EXPECT_TRUE(found) << prefix;
    } else {
      EXPECT_TRUE(has(expected)) << expected;
    }
  }
}

TEST_F(Group2Test, PerRunClearsBeforeTheHandler) {
  psp_store_u32(GROUP2_TABLE + 4 * 39, 0x09a8cdec);  // a handler outside this part
  // Kind 9 keeps its kind timer and kind 8 has it zeroed, so the pair covers both outcomes of the
  // last check in the loop.
  for (u32 kind : {9u, 8u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(PC + PLAYER_CHARACTER_KIND, kind);
    // Starting from all ones makes each cleared bit visible: the expected 0xFFFFFDFD lacks just
    // 0x200 and 0x2.
    psp_store_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS, 0xFFFFFFFF);
    psp_store_u8(PC + PLAYER_CHARACTER_NO_START_MENU, 0xFF);
    psp_store_u16(PC + PLAYER_CHARACTER_ACTION_TIMER, 0xFFFF);
    psp_store_u16(PC + PLAYER_CHARACTER_KIND_TIMER, 0x1234);
    // With no request pending, the exact log below must have no attach line.
    psp_store_u16(PC + PLAYER_CHARACTER_REQUEST, 0);
    dispatch(39);
    EXPECT_EQ(log, (std::vector<std::string>{"reset " + num(PC), "flags_clear 0x80000",
                                             "h_09a8edb0 " + num(PC) + " " + num(0xDEAD0005)}));
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_MAIN_FLAGS), 0xFFFFFDFDu);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_NO_START_MENU), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_ACTION_TIMER), 0u);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_KIND_TIMER), kind == 9 ? 0x1234u : 0u);
  }
  // The lowest and highest bits of the halfword show that a request anywhere in it counts. The
  // attach must come after the flag clear and before the handler, and the request must read 0
  // afterwards.
  for (u32 request : {1u, 0x8000u}) {
    psp_store_u16(PC + PLAYER_CHARACTER_REQUEST, request);
    dispatch(39);
    EXPECT_EQ(log, (std::vector<std::string>{"reset " + num(PC), "flags_clear 0x80000", "attach " + num(PC) + " 4",
                                             "h_09a8edb0 " + num(PC) + " " + num(0xDEAD0005)}));
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_REQUEST), 0u);
  }
}

// 40 is the first number past the table and 0xFF the largest a byte can hold. The clears still
// run, then the stance update with blend 4 replaces the handler.
TEST_F(Group2Test, NumbersFromFortyEndToTheStance) {
  for (u32 n : {40u, 41u, 0xFFu}) {
    SCOPED_TRACE(n);
    dispatch(n);
    EXPECT_EQ(log, (std::vector<std::string>{"reset " + num(PC), "flags_clear 0x80000", "update 0 4 0"}));
  }
}

}  // namespace
