// Group 6's switch: every sub-action reaches its routine with its variant, through the game's table.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

using Events = std::vector<std::string>;

// The switch jumps through a table in guest memory, so the fixture fills it with the eleven case
// entries, which lie 16 bytes apart: entry 10 is 0x09b3f69c + 160 = 0x09b3f73c.
class Group6SwitchTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 k = 0; k < 11; ++k) psp_store_u32(GROUP6_CASES + 4 * k, 0x09b3f69c + 16 * k);
  }
};

TEST_F(Group6SwitchTest, SwitchRunsEachSubActionsRoutine) {
  const u32 routines[11] = {0x09b3e118, 0x09b3e440, 0x09b3e608, 0x09b3e918, 0x09b3ea78, 0x09b3edf8,
                            0x09b3edf8, 0x09b3edf8, 0x09b3f090, 0x09b3f160, 0x09b3f578};
  // The 9 placed in a1 before each call must pass through unchanged except in cases 5 to 7, which
  // share one routine and differ only in this argument.
  const u32 a1[11] = {9, 9, 9, 9, 9, 0, 1, 2, 9, 9, 9};
  for (u32 r : routines) {
    fake_fn(r, [this, r] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log(hex(r) + " " + hex(reg(R_A1)));
    });
  }
  for (u32 k = 0; k < 11; ++k) {
    put8(665, k);
    reg(R_A1) = 9;
    step(gt::actor_sub_action_dispatch_11::address);
    EXPECT_EQ(take(), Events{hex(routines[k]) + " " + hex(a1[k])}) << k;
  }
  // Numbers from 11 up must return before the table is read, since it has no entry for them.
  for (u32 k : {11u, 12u, 255u}) {
    put8(665, k);
    step(gt::actor_sub_action_dispatch_11::address);
    EXPECT_TRUE(take().empty());
  }
}

}  // namespace
