// The set-0 handlers' test fixture: the player-action fixture with the neighbours most handlers
// share faked and logged, each on request ("ui 1 9 47", "mode", "give 43 -1 0", "sound 6390",
// "area 4", "hand 48 -2 0 1", "window 104"), and the interface hold counted.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

class Set0ActionTest : public PlayerActionTest {
 protected:
  using Log = std::vector<std::string>;

  // menu_action_claim (MenuContext, the ticket +1610): counted in `claims`.
  void fake_claim() {
    fake_fn(game::eboot::menu_action_claim::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      EXPECT_EQ(kit::reg(R_A1), PC + 1610);
      ++claims;
    });
  }
  // byte46_kind_switch (GameState, 1), answering `mode_answer`.
  void fake_mode() {
    fake_fn(game::eboot::byte46_kind_switch::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      log.push_back("mode");
      kit::reg(R_V0) = mode_answer;
    });
  }
  void fake_ui_push() {
    fake_fn(game::eboot::ui_request_push::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("ui " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
  }
  void fake_give() {
    fake_fn(game::eboot::item_give_local::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("give " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
  }
  // sound_obj_start and sound_request_by_area_id on the area sound object.
  void fake_sounds() {
    fake_fn(game::eboot::sound_obj_start::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_OBJECT);
      log.push_back("sound " + num(kit::reg(R_A1)));
    });
    fake_fn(game::eboot::area_music_duck::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_OBJECT);
      log.push_back("area " + num(kit::reg(R_A1)));
    });
  }
  // ui_player_status_requests (MenuContext, PC, item, ticket, t0, t1), answering `hand_answer`.
  void fake_hand_over() {
    fake_fn(game::eboot::ui_item_give_notify::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("hand " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " +
                    num(kit::reg(R_T1)));
      kit::reg(R_V0) = hand_answer;
    });
  }
  // The frame-crossing test answering 1 for the frames in `crossing`.
  void fake_crossing() {
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("window " + fnum(guest_regs.f[12]));
      kit::reg(R_V0) = crossing.count(guest_regs.f[12]) ? 1 : 0;
    });
  }

  // random16 (WorkArea, 1) answering the queued `draws` in order; one draw too many fails.
  void fake_draws() {
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      log.push_back("random");
      EXPECT_FALSE(draws.empty());
      kit::reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
  }

  std::set<f32> crossing;
  std::deque<u32> draws;
  int claims = 0;
  u32 mode_answer = 0, hand_answer = 0;
};
