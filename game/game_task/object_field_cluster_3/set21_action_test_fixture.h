// The fixture of the 21-action set's tests: the player-action fixture with the set's neighbours
// logged: "record R A", "managed a1 a2 a3", "contact 8", "stick mask", "followup w v",
// "cancel f"; the frame-crossing test answers for the frames in `crossing`.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

class Set21ActionTest : public PlayerActionTest {
 protected:
  static constexpr u32 MANAGER = 0x08C3C000;  // the TaskObjectManager

  void SetUp() override {
    PlayerActionTest::SetUp();
    namespace gt = game::game_task;
    psp_store_u32(0x09C18FD0, MANAGER);
    fake_fn(gt::spawn_task_object_01::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("record " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
      kit::reg(R_V0) = 0x08C3D000;
    });
    pc_logged(game::game_sub::managed_object_spawn_for_actor::address, "managed", {R_A1, R_A2, R_A3});
    fake_fn(gt::player_contact_reaction::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("contact " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = contact;
    });
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("stick " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = stick;
    });
    pc_logged(gt::player_followup_request::address, "followup", {R_A1, R_A2});
    pc_logged(gt::player_cancel_window_step::address, "cancel", {R_A1});
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("window " + fnum(guest_regs.f[12]));
      kit::reg(R_V0) = crossing.count(guest_regs.f[12]) != 0 ? 1 : 0;
    });
  }

  // A later frame of the routine at `address` at `frame`, with the command and the choice so far.
  void later_of(u32 address, u32 variant, f32 frame, u32 command, u32 choice_so_far = 0) {
    set_step(later_step);
    psp_store_u8(PC + 470, choice_so_far);
    psp_store_u32(PC + 4384, command);
    at_frame(frame);
    tick(address, variant);
  }
  u32 choice() const { return psp_load_u8(PC + 470); }
  // The log without the frame tests and the contact check.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("reached", 0) != 0 && l.rfind("window", 0) != 0 && l.rfind("contact", 0) != 0) out.push_back(l);
    }
    return out;
  }

  u32 contact = 0, stick = 0;
  u32 later_step = 1;  // the action_step of later_of's frames
  std::set<f32> crossing;
};
