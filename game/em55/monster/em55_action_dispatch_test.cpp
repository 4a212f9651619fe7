// The em55 action dispatchers: the set's case entry through the overlay's table (sets 6 and 7
// alike, 8 and more nothing) and the set-5 dispatcher by the action number.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;

constexpr u32 MONSTER = 0x08C00000;

class Em55ActionDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM55_CATEGORY_CASES + 4 * i, CASES[i]);
    for (u32 i = 0; i < 7; ++i) {
      if (i == 5) continue;  // the set-5 dispatcher is this part's own
      fake_fn(ROUTINES[i], [this, i] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        last = i;
      });
    }
    fake_fn(em::em55_hold_motion_25_59::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      last = 50;
    });
    fake_fn(em::em55_hold_motion_59::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      last = 51;
    });
  }
  void run(u32 entry, u32 set, u32 number) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
    last = 99;
    reg(R_A0) = MONSTER;
    call(entry);
  }
  static constexpr u32 CASES[8] = {
      em::psp_func_09D1E4DC::address, em::psp_func_09D1E4EC::address, em::psp_func_09D1E4FC::address,
      em::psp_func_09D1E50C::address, em::psp_func_09D1E51C::address, em::psp_func_09D1E52C::address,
      em::psp_func_09D1E53C::address, em::psp_func_09D1E54C::address};
  static constexpr u32 ROUTINES[7] = {
      em::em55_action_set0_dispatch::address, em::em55_action_set1_dispatch::address,
      em::em55_action_set2_empty::address,    em::em55_action_set3_dispatch::address,
      em::em55_action_set4_dispatch::address, em::em55_category_handler_09d1d5b0::address,
      em::em55_category_handler_09d1dcf0::address};
  u32 last = 99;
};

TEST_F(Em55ActionDispatchTest, SetPicksItsCaseThroughTheTable) {
  const u32 expect[8] = {0, 1, 2, 3, 4, 50, 6, 6};  // sets 6 and 7 run one routine
  for (u32 set = 0; set < 8; ++set) {
    run(em::em55_action_category_dispatch::address, set, 0);
    EXPECT_EQ(last, expect[set]) << set;
  }
  // The table decides: set 2's word naming set 4's entry runs set 4's routine.
  psp_store_u32(EM55_CATEGORY_CASES + 8, CASES[4]);
  run(em::em55_action_category_dispatch::address, 2, 0);
  EXPECT_EQ(last, 4u);
  for (u32 set : {8u, 9u, 255u}) {
    run(em::em55_action_category_dispatch::address, set, 0);
    EXPECT_EQ(last, 99u) << set;
  }
}

TEST_F(Em55ActionDispatchTest, SetFiveByNumber) {
  const struct {
    u32 number, ran;
  } cases[] = {{0, 50}, {1, 51}, {2, 99}, {255, 99}};
  for (const auto& c : cases) {
    run(em::em55_category_handler_09d1d5b0::address, 5, c.number);
    EXPECT_EQ(last, c.ran) << c.number;
  }
}

}  // namespace
