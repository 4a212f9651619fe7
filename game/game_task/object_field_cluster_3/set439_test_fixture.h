// The fixture of the tests of the action set of numbers 4 to 39: the 21-action set's fixture
// with the set's neighbours logged: "contact_step" (answering `contact`), "interrupt class",
// "combo class", "stance_command variant", "turn step distance", "push code", "floor kind
// size", "camera effect", "sound", "attach kind".
#pragma once

#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

class Set439Test : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    namespace gt = game::game_task;
    namespace gs = game::game_sub;
    namespace eb = game::eboot;
    fake_fn(gt::player_attack_contact_step::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("contact_step");
      kit::reg(R_V0) = contact;
    });
    pc_logged(gt::player_action_interrupt_check::address, "interrupt", {R_A1});
    pc_logged(gt::player_combo_dispatch::address, "combo", {R_A1});
    pc_logged(gt::player_stance_command::address, "stance_command", {R_A1});
    fake_fn(gt::player_turn_and_advance::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("turn " + num(kit::reg(R_A1)) + " " + fnum(guest_regs.f[12]));
    });
    pc_logged(gt::player_sequence_input_push::address, "push", {R_A1});
    fake_fn(gs::spawn_class08_pair_on_floor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("floor " + num(kit::reg(R_A1)) + " " + fnum(guest_regs.f[12]));
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    pc_logged(gs::entity_sound_request_alt::address, "sound", {});
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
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
  // One frame at action step `s` and `frame`.
  void frame_at(u32 address, u32 a1, u32 s, f32 frame) {
    set_step(s);
    at_frame(frame);
    tick(address, a1);
  }
  void start_fresh() {
    set_step(0);
    psp_store_u8(PC + 470, 9);
    psp_store_u8(PC + 471, 9);
    psp_store_u16(PC + 1128, 7);
    psp_store_u32(PC + 1040, 0);
    psp_store_u32(PC + 4380, 0x800);
    motion_running(true);
  }
};
