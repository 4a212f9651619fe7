/*
 * Runs the action-group dispatcher with its jump table written into guest memory and its routines
 * replaced by fakes. Each fake checks the frame on entry and logs its name and arguments, and
 * dispatch() then checks that the flag bit, stack pointer and return address are right after the
 * return. The tests cover the fifteen entries, the numbers beyond them and a replaced table word.
 */
#include "game/game_task/object_fields/pc_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {


class ActionGroupTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    const struct {
      u32 address;
      const char* name;
    } ROUTINES[] = {
        {gt::player_motion51_action::address, "m51"},      {gt::player_motion52_action::address, "m52"},
        {gt::player_gauge_advance_action::address, "adv"}, {gt::player_motion54_action::address, "m54"},
        {gt::player_launch_arc_action::address, "arc"},    {gt::player_motion57_action::address, "m57"},
        {gt::player_step6_dispatch::address, "six"},       {gt::cx_object_update::address, "update"},
    };
    for (const auto& r : ROUTINES) {
      const std::string name = r.name;
      // The name is captured by value because the fake runs long after this loop and its table are
      // gone.
      fake_fn(r.address, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), PC);
        EXPECT_EQ(kit::reg(R_SP), STACK_TOP - 16);
        EXPECT_EQ(psp_load_u32(STACK_TOP - 4), GuestTest::RETURN_POINT);  // the caller's ra, saved at sp+12
        std::string text = name + "(" + std::to_string(kit::reg(R_A1));
        if (name == "update") text += "," + std::to_string(kit::reg(R_A2)) + "," + std::to_string(kit::reg(R_A3));
        log.push_back(text + ")");
        ra_seen = kit::reg(R_RA);
      });
    }
    // The overlay's table in entry order, so that action number n runs entry n.
    for (u32 n = 0; n < 15; ++n) psp_store_u32(ACTION_GROUP_ACTION_TABLE + 4 * n, 0x09a98d2c + 16 * n);
  }
  std::string dispatch(u32 number, u32 a1) {
    log.clear();
    psp_store_u8(PC + 665, static_cast<u8>(number));
    // All bits set, so the result 0xFFFFFFF7 proves that 0x8 alone is cleared.
    psp_store_u32(PC + 1040, 0xFFFFFFFF);
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    call(gt::player_action_group_dispatch::address);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0xFFFFFFF7u);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    // Anything but exactly one logged call returns a count, which matches no expected text.
    return log.size() == 1 ? log[0] : "calls: " + std::to_string(log.size());
  }
  std::vector<std::string> log;
  u32 ra_seen = 0;
};

TEST_F(ActionGroupTest, EachActionNumberRunsItsEntrysRoutineWithItsVariant) {
  // 77 is the caller's a1, so it appears just where an entry passes a1 on unchanged.
  const char* EXPECTED[15] = {"m51(0)", "m52(77)", "adv(77)", "m54(0)", "m54(1)", "arc(0)", "arc(1)", "m57(0)",
                              "m57(1)", "m51(1)", "m54(2)", "six(77)", "m54(3)", "m54(4)", "m51(2)"};
  for (u32 n = 0; n < 15; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(dispatch(n, 77), EXPECTED[n]);
    // Entry 1 at 0x09a98d3c must return to 0x09a98d44, the address after the call and its delay
    // slot.
    EXPECT_EQ(ra_seen, 0x09a98d2c + 16 * n + 8);  // each entry's own address + 8
  }
}

TEST_F(ActionGroupTest, NumbersFromFifteenChangeToActionFour) {
  EXPECT_EQ(dispatch(15, 77), "update(0,4,0)");
  EXPECT_EQ(ra_seen, 0x09a98e2cu);
  // The number is an unsigned byte: 255 is above the range, not -1.
  EXPECT_EQ(dispatch(255, 77), "update(0,4,0)");
}

TEST_F(ActionGroupTest, TheTableIsReadAtRunTimeWithItsRegistersOnArrival) {
  // Stands in for a table target outside the dispatcher, which sees the registers as the jump
  // leaves them: v0 the target, v1 the table, at 1 from the range test, a1 untouched.
  fake_fn(0x08E00000, [this] {
    log.push_back("custom");
    EXPECT_EQ(kit::reg(R_V0), 0x08E00000u);
    EXPECT_EQ(kit::reg(R_V1), ACTION_GROUP_ACTION_TABLE);
    EXPECT_EQ(kit::reg(R_AT), 1u);
    EXPECT_EQ(kit::reg(R_A1), 77u);
    // An entry that leaves by the dispatcher's return releases its frame.
    kit::reg(R_RA) = psp_load_u32(kit::reg(R_SP) + 12);
    kit::reg(R_SP) += 16;
  });
  psp_store_u32(ACTION_GROUP_ACTION_TABLE + 4 * 3, 0x08E00000);
  EXPECT_EQ(dispatch(3, 77), "custom");
}

}  // namespace
