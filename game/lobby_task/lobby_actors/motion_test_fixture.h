// A fixture for the lobby actor's motion handlers: every routine they call is a logging fake whose
// call reads as one line written from its entry registers ("code 1849 -14 0"), an actor with a
// virtual table, and frames run with layer 0 running or stopped and a frame cue hit or not.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

class LobbyMotionFixture : public CallLinesTest {
 protected:
  static constexpr u32 ACTOR = 0x08A10000;
  static constexpr u32 VTABLE = 0x08A20000;
  static constexpr u32 METHOD = 0x08A30000;  // the slot-27 motion-pair change
  static constexpr u32 GAME_STATE = 0x08A50000;
  static constexpr u32 MENU = 0x08A60000;
  static constexpr u32 SOUND_OBJECT = 0x08A70000;
  static constexpr u32 LOBBY = 0x08A80000;       // LobbyContext
  static constexpr u32 CONTROLLER = 0x08A90000;  // the scene controller
  static constexpr u32 PROGRESS = 0x08AA0000;    // game_sub's object of the current spot
  static constexpr u32 SUBSTATE = 0x08AB0000;    // LobbySubState
  static constexpr u32 RECORD = 0x08AC0000;      // what game_data_table0_record answers

  u32 cue = 0;          // what animation_frame_window_test answers
  u32 give_result = 0;  // what item_give_with_notices answers
  u32 method_set = 0, method_number = 0;  // the last motion-pair change through slot 27

  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + n(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // A logging fake that answers v0, its line its name and the first `args` of a1, a2, a3, t0, t1.
  void logged(u32 address, const char* name, int args, u32 v0 = 0) {
    logged_line(
        address, name,
        [args](const guest_call& c) {
          std::string line = c.name;
          for (int i = 1; i <= args; ++i) line += " " + n(c.arg(i));
          return line;
        },
        [this, v0] { reg(R_V0) = v0; });
  }

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_OBJECT_PTR, SOUND_OBJECT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUBSTATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + PLAYER_CHARACTER_VT_SET_ACTION, METHOD);
    logged_args(0x088d5c74, "code", {1, 2, 3}, [this] {  // actor_layer_motion_code_set: the codes it writes
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u16(ACTOR + PLAYER_CHARACTER_MOTION_ID, reg(R_A1));
    });
    logged_args(METHOD, "method", {}, [this] {  // the slot-27 motion-pair change
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      method_set = reg(R_A1);
      method_number = reg(R_A2);
    });
    logged(0x08865adc, "flags", 3);    // actor_byte640_flags_update
    logged(0x08865a64, "set", 1);      // actor_flags_set
    logged(0x09aaf0b0, "restart", 3);  // lobby_actor_restart
    logged(0x09aaee70, "mark", 3);     // obj_vcall27_mark
    logged(0x088d8900, "pouch", 0);    // pouch_save_copy
    logged(0x08830728, "push", 3);     // ui_request_push
    logged(0x088307bc, "word", 1);     // ui_request_push_word
    logged(0x09c92370, "throw", 1);    // managed_object_spawn_class_e
    logged(0x09a78ad8, "request200", 0);
    logged(0x09a78ae8, "request400", 0);
    logged(0x09a78af8, "request800", 0);
    logged_line(
        0x08864348, "cue",  // animation_frame_window_test: the frame it is asked about, in f12
        [](const guest_call& c) { return c.name + " " + std::to_string(static_cast<int>(c.f[0])); },
        [this] {
          EXPECT_EQ(reg(R_A0), ACTOR + PLAYER_CHARACTER_ANIMATOR);
          EXPECT_EQ(reg(R_A1), 0u);
          reg(R_V0) = cue;
        });
    logged_args(0x08885e3c, "sound", {1}, [this] { EXPECT_EQ(reg(R_A0), SOUND_OBJECT); });  // sound_obj_start
    logged_args(0x0885151c, "record", {1}, [this] { reg(R_V0) = RECORD; });  // game_data_table0_record
    logged_args(0x08831ff8, "give", {2, 3, 4, 5}, [this] {  // item_give_with_notices
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = give_result;
    });
  }

  // One frame of the handler: layer 0 running or stopped, the frame cue hit or not.
  std::vector<std::string> frame(u32 handler, bool running, bool hit = false) {
    clear_log();
    cue = hit ? 1 : 0;
    psp_store_u16(ACTOR + PLAYER_CHARACTER_LAYER0_FLAGS, running ? 3 : 2);
    reg(R_A0) = ACTOR;
    call(handler);
    return lines();
  }
  u32 step() const { return psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP); }
  void set_step(u32 s) { psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, s); }
};

using Lines = std::vector<std::string>;
