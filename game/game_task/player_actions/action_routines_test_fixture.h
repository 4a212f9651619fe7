// The fixture of the set-5 action routines' tests: the player character's fixture with the
// listed-item routines and the action selection faked (they live in another part), the calls
// the routines make logged by name and arguments, and the sound objects in place.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

class ActionRoutinesTest : public PcTest {
 protected:
  static constexpr u32 SOUND_MANAGER = 0x08C4F000;
  static constexpr u32 SOUND_REQUEST = 0x08C4F800;
  static constexpr u32 MENU = 0x08C7A000;
  using Log = std::vector<std::string>;

  void SetUp() override {
    PcTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x08A62D90, SOUND_REQUEST);
    psp_store_u32(0x089CBBEC, MENU);
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    fake_fn(gt::player_listed_item_refresh::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("refresh");
    });
    logged(gt::player_local_action_select::address, "select", 2);
    logged(gt::cx_object_handler_call::address, "req", 4);
    logged(gt::cx_object_update::address, "update", 4);
    logged(eb::actor_layer_motion_code_set::address, "motion", 4);
    logged(eb::actor_layer_motion_timer_update::address, "timer", 2);
    logged(gt::cx_object_anim_step::address, "anim", 4);
    logged(eb::actor_flags_set::address, "flags", 2);
    logged(eb::kind_table_select::address, "kinds", 2);
    logged(eb::sound_request_by_area_id::address, "area_sound", 2);
    logged(eb::sound_obj_start::address, "obj_sound", 2);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(kit::reg(R_T0) | kit::reg(R_T1) | kit::reg(R_T2) | kit::reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);
      log.push_back("sound(" + std::to_string(kit::reg(R_A2)) + ")");
    });
    fake_fn(gt::player_pouch_find_listed_item::address, [this] {
      log.push_back("find");
      kit::reg(R_V0) = listed;
    });
    fake_fn(gt::player_has_skill95_or_listed_item::address, [this] { kit::reg(R_V0) = has95; });
  }
  // A neighbour that logs its name with its first `args` arguments (decimal, signed).
  void logged(u32 address, const std::string& name, int args) {
    fake_fn(address, [this, name, args] {
      std::string text = name;
      if (args > 0) {
        text += "(";
        for (int i = 0; i < args; ++i) {
          const u32 v = kit::reg(R_A0 + i);
          text += (i ? "," : "") + (v == PC ? std::string("pc") : std::to_string(kit::as_signed(v)));
        }
        text += ")";
      }
      log.push_back(text);
    });
  }
  Log run_action(u32 address, u32 a1) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(address);
    return log;
  }

  Log log;
  u32 listed = 0xFFFF, has95 = 0;
};
