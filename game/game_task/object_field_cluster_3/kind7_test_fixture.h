// The fixture of the kind-7 action set's tests: the 21-action set's fixture with the kind-7
// neighbours logged: "contact" (answering `contact`), "evade", "move_code" (answering `move`),
// "follow_up row move mode" (answering `resolved` in check mode, 255 otherwise), "gauge n",
// "floor a1 f12", "attach kind"; the effect spawns log as "managed a b 0".
#pragma once

#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

class Kind7ActionTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    namespace gt = game::game_task;
    namespace gs = game::game_sub;
    fake_fn(gt::player_attack_contact_react::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("contact");
      kit::reg(R_V0) = contact;
    });
    pc_logged(gt::player_evade_input_check::address, "evade", {});
    fake_fn(gt::player_input_move_code::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("move_code");
      kit::reg(R_V0) = move;
    });
    fake_fn(gt::player_kind7_combo_follow_up::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("follow_up " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
      kit::reg(R_V0) = kit::reg(R_A3) != 0 ? resolved : 255;
    });
    pc_logged(gt::player_kind7_gauge_add::address, "gauge", {R_A1});
    fake_fn(gs::spawn_class08_pair_on_floor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("floor " + num(kit::reg(R_A1)) + " " + fnum(guest_regs.f[12]));
    });
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
  }
  u32 aux() const { return psp_load_u8(PC + 471); }
  u32 substep() const { return psp_load_u8(PC + 470); }
  u32 busy() const { return psp_load_u16(PC + 1128); }
  // The log without the frame tests.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("reached", 0) != 0 && l.rfind("window", 0) != 0) out.push_back(l);
    }
    return out;
  }
  // An active-phase frame of the routine at `address` at `frame` with +471 = `buffered`.
  void active(u32 address, u32 a1, f32 frame, u32 buffered = 255, u32 step_value = 1) {
    set_step(step_value);
    psp_store_u8(PC + 471, buffered);
    at_frame(frame);
    tick(address, a1);
  }

  u32 move = 0, resolved = 255;
};
