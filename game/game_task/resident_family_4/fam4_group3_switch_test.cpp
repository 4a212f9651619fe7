// Group 3's switch: every sub-action reaches its routine with its variant, through the game's table.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// Checks the switch that reads a sub-action number from the actor and jumps through a 60-word
// table of case entries. SetUp writes the table and puts a logging fake at each routine address,
// so the real case entries run but the routines behind them do not. A test then stores a
// sub-action, steps the switch and compares the one logged line, which holds the routine, a1 and
// a2. The stack pointer is compared around the call in the tests that walk the sub-actions.
constexpr u32 NONE = 0xFFFFFFFF;  // the entry passes nothing: a1 keeps the table's address

// One row per sub-action, with the row's index as its number: the case entry the table points to,
// the routine that entry must reach, and the a1 and a2 the routine must see.
struct Case {
  u32 entry, routine, a1, a2;
};
constexpr u32 R_TURN = 0x09b37ff8, R_M42 = 0x09b381a8, R_M43 = 0x09b38498, R_M45 = 0x09b388d0, R_M46K = 0x09b389f8,
              R_SMOOTH = 0x09b38ae8, R_M47 = 0x09b38d20, R_M40 = 0x09b38ed0, R_M41 = 0x09b39030, R_M81 = 0x09b39250,
              R_M46B = 0x09b393b8, R_M85 = 0x09b39508, R_M80 = 0x09b39580, R_M43S = 0x09b397d0, R_M80B = 0x09b39a78,
              R_M80S = 0x09b39c08, R_M82 = 0x09b39da0, R_M86 = 0x09b3a048, R_M87 = 0x09b3a160, R_M19 = 0x09b3a2a8,
              R_M41M5 = 0x09b3a3c8, R_M81S = 0x09b3a638, R_M46C = 0x09b3a808, R_M50 = 0x09b3a9e8, R_LEAP = 0x09b3ab18,
              R_M47B = 0x09b3aed8, R_M49 = 0x09b3b068, R_M4749 = 0x09b3b228, R_FAN = 0x09b3b458;
// Row order is the contract, since the index doubles as the table slot. Several rows share a
// routine and differ only in arguments: sub-actions 40 to 47 all reach R_M47B with a1 = (n - 40) &
// 3 and a2 = (n - 40) >> 2, so 45 passes 1 and 1.
const Case CASES[60] = {
    {0x09b3b654, R_TURN, NONE, NONE},  {0x09b3b664, R_M42, 0, NONE},     {0x09b3b674, R_M43, 0, 0},
    {0x09b3b688, R_M43, 1, 0},         {0x09b3b69c, R_M45, NONE, NONE},  {0x09b3b6ac, R_M46K, NONE, NONE},
    {0x09b3b6bc, R_SMOOTH, NONE, NONE}, {0x09b3b6cc, R_M47, 0, NONE},    {0x09b3b6dc, R_M40, 0, NONE},
    {0x09b3b6ec, R_M41, 0, NONE},      {0x09b3b6fc, R_M81, NONE, NONE},  {0x09b3b70c, R_M46B, 0, NONE},
    {0x09b3b71c, R_M85, NONE, NONE},   {0x09b3b72c, R_M42, 1, NONE},     {0x09b3b73c, R_M80, 0, NONE},
    {0x09b3b74c, R_M47, 1, NONE},      {0x09b3b75c, R_M47, 2, NONE},     {0x09b3b76c, R_M43S, 0, NONE},
    {0x09b3b77c, R_M80B, 0, NONE},     {0x09b3b78c, R_M80S, 0, NONE},    {0x09b3b79c, R_M82, 0, NONE},
    {0x09b3b7ac, R_M86, NONE, NONE},   {0x09b3b7bc, R_M87, NONE, NONE},  {0x09b3b7cc, R_M19, NONE, NONE},
    {0x09b3b7dc, R_M80S, 1, NONE},     {0x09b3b7ec, R_M46B, 1, NONE},    {0x09b3b7fc, R_M43S, 1, NONE},
    {0x09b3b80c, R_M80B, 1, NONE},     {0x09b3b81c, R_M41M5, 0, NONE},   {0x09b3b82c, R_M41M5, 1, NONE},
    {0x09b3b83c, R_M81S, 0, NONE},     {0x09b3b84c, R_M81S, 1, NONE},    {0x09b3b85c, R_M41, 1, NONE},
    {0x09b3b86c, R_M46C, 0, NONE},     {0x09b3b87c, R_M46C, 1, NONE},    {0x09b3b88c, R_M50, NONE, NONE},
    {0x09b3b89c, R_LEAP, NONE, NONE},  {0x09b3b8ac, R_M40, 1, NONE},     {0x09b3b8bc, R_M43, 0, 1},
    {0x09b3b8d0, R_M43, 1, 1},         {0x09b3b8e4, R_M47B, 0, 0},       {0x09b3b8f8, R_M47B, 1, 0},
    {0x09b3b90c, R_M47B, 2, 0},        {0x09b3b920, R_M47B, 3, 0},       {0x09b3b934, R_M47B, 0, 1},
    {0x09b3b948, R_M47B, 1, 1},        {0x09b3b95c, R_M47B, 2, 1},       {0x09b3b970, R_M47B, 3, 1},
    {0x09b3b984, R_M49, 0, NONE},      {0x09b3b994, R_M49, 1, NONE},     {0x09b3b9a4, R_M49, 2, NONE},
    {0x09b3b9b4, R_M80, 1, NONE},      {0x09b3b9c4, R_M47, 3, NONE},     {0x09b3b9d4, R_M47, 4, NONE},
    {0x09b3b9e4, R_M47, 5, NONE},      {0x09b3b9f4, R_M4749, 0, NONE},   {0x09b3ba04, R_M4749, 1, NONE},
    {0x09b3ba14, R_M4749, 2, NONE},    {0x09b3ba24, R_FAN, 0, 1},        {0x09b3ba38, R_FAN, 1, 1},
};

class Group3SwitchTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // The table has to be in guest memory before any step, because the switch loads its jump
    // target from there.
    for (u32 n = 0; n < 60; ++n) psp_store_u32(FAM4_GROUP3_SWITCH_GROUP3_CASES + 4 * n, CASES[n].entry);
    // A routine that serves several rows is registered once per row with the same body, so the
    // repeats change nothing.
    for (const Case& c : CASES) {
      const u32 routine = c.routine;
      fake_fn(routine, [this, routine] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The routine runs inside the switch's frame: the caller's ra is at +12.
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
        log(hex(routine) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      });
    }
  }
};

TEST_F(Group3SwitchTest, EverySubActionRunsItsRoutineOnceWithItsVariant) {
  for (u32 n = 0; n < 60; ++n) {
    put8(665, n);
    // A marker no case passes: finding it in a2 afterwards proves that the entry left the register
    // alone.
    reg(R_A2) = 0xA2A2A2A2;
    const u32 sp = reg(R_SP);
    step(gt::actor_sub_action_dispatch_60::address);
    EXPECT_EQ(reg(R_SP), sp) << n;
    const Case& c = CASES[n];
    // Sub-action 1 gives a1 = 0 and leaves a2 unset, so its line reads 9b381a8 0 a2a2a2a2.
    const std::string expected = hex(c.routine) + " " + hex(c.a1 == NONE ? FAM4_GROUP3_SWITCH_GROUP3_CASES : c.a1) + " " +
                                 hex(c.a2 == NONE ? 0xA2A2A2A2 : c.a2);
    // Comparing with a one-element list also fails when a routine runs twice or a second one
    // follows.
    EXPECT_EQ(take(), std::vector<std::string>{expected}) << "sub-action " << n;
  }
}

TEST_F(Group3SwitchTest, SubActionsPastTheTableRunNothing) {
  // 60 is the first number past the table and 255 the largest the byte can hold.
  for (u32 n : {60u, 61u, 255u}) {
    put8(665, n);
    const u32 sp = reg(R_SP);
    step(gt::actor_sub_action_dispatch_60::address);
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_TRUE(take().empty()) << n;
  }
}

TEST_F(Group3SwitchTest, TheSwitchJumpsThroughTheTableAsLoaded) {
  // A table word pointing at another case entry runs that entry's routine.
  psp_store_u32(FAM4_GROUP3_SWITCH_GROUP3_CASES + 4 * 2, CASES[59].entry);
  // Slot 2 normally reaches R_M43 with 0 and 0, so the R_FAN line can only come from the rewritten
  // word.
  put8(665, 2);
  step(gt::actor_sub_action_dispatch_60::address);
  EXPECT_EQ(take(), std::vector<std::string>{hex(R_FAN) + " 1 1"});
}

}  // namespace
