// The fixture of the kind-9 actions' tests: the 21-action set's fixture with the kind-9 set's
// neighbours logged: "recoil 7" (answering `contact`), "evade", "buffered" (answering
// `command`), "resolve code mode" (answering `resolved` in check mode, 255 otherwise),
// "gauge_pos" (answering `level`), "shot", "cost", "class12 i", "pair size", "sector s"
// (answering `sector`), "class1f4", "class1f kind", "aim delta", "blend a b", "blend_clear",
// "object33 id", "gauge delta flag", "camera effect", "in_area" (answering `in_area`).
#pragma once

#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

class Kind9ActionTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    namespace gt = game::game_task;
    namespace gs = game::game_sub;
    namespace eb = game::eboot;
    answering(gt::player_contact_recoil_check::address, "recoil", {R_A1}, &contact);
    pc_logged(gt::player_evade_heading_check::address, "evade", {});
    answering(gt::player_kind9_buffered_command::address, "buffered", {}, &command);
    fake_fn(gt::player_kind9_followup_resolve::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("resolve " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
      kit::reg(R_V0) = kit::reg(R_A2) != 0 ? resolved : 255;
    });
    answering(gt::player_gauge_level_positive::address, "gauge_pos", {}, &level);
    pc_logged(gt::player_kind9_shot_spawn::address, "shot", {});
    pc_logged(gt::player_kind9_shot_gauge_cost::address, "cost", {});
    answering(eb::actor_id666_matches_record::address, "in_area", {}, &in_area);
    pc_logged(gs::spawn_class12_by_table::address, "class12", {R_A1});
    pc_logged(gs::spawn_class1f_pair_sized::address, "pair", {R_A1});
    answering(gt::player_stick_sector_test::address, "sector", {R_A1}, &sector);
    pc_logged(gs::spawn_class1f_kind4::address, "class1f4", {});
    pc_logged(gs::spawn_class1f_for_actor::address, "class1f", {R_A1});
    pc_logged(eb::aim_offset_add::address, "aim", {R_A1});
    pc_logged(gt::player_aim_blend_set::address, "blend", {R_A1, R_A2});
    pc_logged(gt::player_aim_blend_clear::address, "blend_clear", {});
    fake_fn(gt::spawn_task_object_33::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MANAGER);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("object33 " + num(kit::reg(R_A2)));
    });
    pc_logged(gt::player_gauge_adjust::address, "gauge", {R_A1, R_A2});
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A2), PC);
      log.push_back("camera " + num(kit::reg(R_A1)));
    });
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("stick " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = kit::reg(R_A1) == steer ? 1 : 0;
    });
  }
  // A logged fake of a routine on the character that answers *answer.
  void answering(u32 address, std::string name, std::initializer_list<int> args, const u32* answer) {
    std::vector<int> regs_(args);
    fake_fn(address, [this, name, regs_, answer] {
      EXPECT_EQ(kit::reg(R_A0), PC) << name;
      std::string line = name;
      for (int r : regs_) line += " " + num(kit::reg(r));
      log.push_back(line);
      kit::reg(R_V0) = *answer;
    });
  }
  u32 aux() const { return psp_load_u8(PC + 471); }
  u32 busy() const { return psp_load_u16(PC + 1128); }
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("reached", 0) != 0 && l.rfind("window", 0) != 0) out.push_back(l);
    }
    return out;
  }
  void fresh() {
    set_step(0);
    psp_store_u8(PC + 470, 9);
    psp_store_u8(PC + 471, 9);
    psp_store_u16(PC + 1128, 7);
    psp_store_u32(PC + 1040, 0);
    psp_store_u32(PC + 4380, 0x800);
    psp_store_u32(PC + 1044, 5);
    motion_running(true);
  }
  void frame_at(u32 address, u32 a1, u32 s, f32 frame, u32 buffered = 255) {
    set_step(s);
    psp_store_u8(PC + 471, buffered);
    at_frame(frame);
    tick(address, a1);
  }

  u32 command = 255, resolved = 255, level = 0, in_area = 1, sector = 0, steer = 0;
};
