// The fixture of the family-4 update's tests: the resident actors' fixture with the neighbours of
// the update's tail as logging fakes ("count", "clear1555", "tint"; +1555's test answers
// `flag1555`), and the action-group switch run for real through the game's group table into the
// groups' sub-action switches, each a fake that logs "run" and leaves +1207 at `changed_on_run`
// (once).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

class Fam4UpdateTest : public ResidentTest {
 protected:
  using Events = std::vector<std::string>;
  // What the tail logs when no entrance into group 6 is due.
  inline static const Events TAIL_EVENTS{"count", "clear1555", "run", "tint"};

  u32 flag1555 = 0;
  u32 changed_on_run = 0;  // +1207 the first run leaves

  void SetUp() override {
    ResidentTest::SetUp();
    namespace gt = game::game_task;
    fake_fn(gt::family4_flag_1555_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = flag1555;
    });
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::actor_countdown_1912_tick::address, "count"},
             {gt::actor_clear_bytes_975_1555::address, "clear1555"},
             {gt::family4_tint_update::address, "tint"}}) {
      track(address, name);
    }
    // The groups' entries in the group table, and the switches they call.
    const u32 switches[8] = {gt::family4_dispatch_actions_a::address, gt::family4_dispatch_actions_b::address,
                             gt::family4_dispatch_actions_c::address, gt::actor_sub_action_dispatch_60::address,
                             gt::actor_sub_action_dispatch_34::address, gt::actor_sub_action_dispatch_5::address,
                             gt::actor_sub_action_dispatch_11::address, gt::fam4_group7_dispatch::address};
    for (u32 g = 0; g < 8; ++g) {
      psp_store_u32(FAM4_FRAME_UPDATE_GROUPS + 4 * g, 0x09b41724 + 16 * g);
      fake_fn(switches[g], [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log("run");
        if (changed_on_run != 0) put8(1207, changed_on_run);
        changed_on_run = 0;
      });
    }
  }
};
