// Group 4's switch: every sub-action reaches its routine with its variant, through the game's
// table; and the two smallest routines of the group.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

// Checks the group's switch by running every sub-action through a table laid out in guest memory
// and comparing the logged routine and a1 with an expected row. The target routines are faked,
// except for the empty one and the entry that passes 1, which run for real. The value below marks
// rows whose case must leave a1 alone.
constexpr u32 NONE = 0xFFFFFFFF;

constexpr u32 M61 = 0x09b3ba50, M60 = 0x09b3bae0, M69 = 0x09b3bb70, M65A = 0x09b3be08, M73 = 0x09b3bef8,
              H74 = 0x09b3c078, M747576 = 0x09b3c380, H74B = 0x09b3c5b8, M66 = 0x09b3c6f8, NOTHING = 0x09b3c898,
              M75 = 0x09b3c8a0, C74 = 0x09b3cbd8, M65B = 0x09b3cd90, M79 = 0x09b3ce80, M60S = 0x09b3cf38,
              M82 = 0x09b39da0;
struct Case {
  u32 routine, a1;
};
// Indexed by sub-action. The row for M82 expects 1 because the real entry in between sets it.
const Case CASES[34] = {{M61, NONE},   {M60, NONE}, {M69, 0},     {M69, 1},     {M65A, NONE},    {M73, 0},
                        {H74, NONE},   {M66, NONE}, {NOTHING, NONE}, {M75, 0},  {H74, NONE},     {C74, 0},
                        {M69, 2},      {M69, 3},    {M75, 1},     {H74, NONE},  {M65B, NONE},    {M79, 0},
                        {M60S, NONE},  {C74, 0},    {M60, NONE},  {M79, 1},     {M79, 2},        {M79, 3},
                        {M82, 1},      {M73, 1},    {M747576, NONE}, {M75, 2},  {M747576, NONE}, {H74B, NONE},
                        {M75, 3},      {H74B, NONE}, {C74, 1},    {C74, 2}};

class Group4SwitchTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // Fills the table with the case entries, 16 bytes apart, so sub-action 33 gets 0x09b3d314.
    for (u32 n = 0; n < 34; ++n) psp_store_u32(FAM4_GROUP4_SWITCH_GROUP4_CASES + 4 * n, 0x09b3d104 + 16 * n);
    // The empty routine and the second-variant entry of motions 82 to 84 run for real.
    for (u32 routine : {M61, M60, M69, M65A, M73, H74, M747576, H74B, M66, M75, C74, M65B, M79, M60S, M82}) {
      fake_fn(routine, [this, routine] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The return address must be saved at sp + 12, which shows the routine runs inside the
        // dispatcher's open 16-byte frame.
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
        log(hex(routine) + " " + hex(reg(R_A1)));
      });
    }
  }
};

TEST_F(Group4SwitchTest, EverySubActionRunsItsRoutineOnceWithItsVariant) {
  for (u32 n = 0; n < 34; ++n) {
    put8(665, n);
    // A recognisable value that must reach the routine unchanged in rows marked NONE.
    reg(R_A1) = 0xA1A1A1A1;
    const u32 sp = reg(R_SP);
    step(gt::actor_sub_action_dispatch_34::address);
    // An unchanged stack pointer shows that the exit closed the frame on each path.
    EXPECT_EQ(reg(R_SP), sp);
    const Case& c = CASES[n];
    const std::vector<std::string> expected =
        c.routine == NOTHING ? std::vector<std::string>{}
                             : std::vector<std::string>{hex(c.routine) + " " + hex(c.a1 == NONE ? 0xA1A1A1A1 : c.a1)};
    EXPECT_EQ(take(), expected) << "sub-action " << n;
  }
}

TEST_F(Group4SwitchTest, SubActionsPastTheTableRunNothing) {
  // 34 is the first value past the table and 255 the largest the byte can hold.
  for (u32 n : {34u, 35u, 255u}) {
    put8(665, n);
    step(gt::actor_sub_action_dispatch_34::address);
    EXPECT_TRUE(take().empty()) << n;
  }
}

class Group4SmallTest : public ResidentTest {};

TEST_F(Group4SmallTest, TheEmptySubActionChangesNothingAndTheA1EntryPassesOne) {
  // The word covers bytes 469 to 472, so a write to any one of them would show.
  put32(469, 0x01020304);
  step(gt::fam4_action_none::address);
  EXPECT_EQ(u32_at(469), 0x01020304u);
  fake_fn(M82, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);  // a tail call: it returns to our caller
    log("m82_m84 " + hex(reg(R_A1)));
  });
  // Starting from 0 means the logged 1 can only come from the entry itself.
  reg(R_A1) = 0;
  step(gt::fam4_action_m82_m84_a1::address);
  EXPECT_EQ(take(), std::vector<std::string>{"m82_m84 1"});
}

}  // namespace
