// The fixture of the village characters' behaviour tests: the lobby task module registered, a
// GameState, a WorkArea and a TalkContext in place, one character, and the motion hubs and the
// talk test faked by address, each call logged and read as a line.
#pragma once

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_route_record.h"

class CharTest : public CallLinesTest {
 protected:
  static constexpr u32 CHAR = 0x08C00000;
  static constexpr u32 GAME_STATE = 0x08D00000;
  static constexpr u32 WORK_AREA = 0x08E00000;
  static constexpr u32 TALK = 0x08A00000;
  static constexpr u32 ROUTE = 0x08B40000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(LOBBY_OBJECT_PTR, TALK);
    namespace lt = game::lobby_task;
    logged_line(lt::psp_func_09ABD108::address, "motion", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] { EXPECT_EQ(reg(R_A0), CHAR); });
    logged_line(lt::lobby_set_layer_motion_pair::address, "pair", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] { EXPECT_EQ(reg(R_A0), CHAR); });
    logged_line(lt::lobby_obj_set_motion::address, "action", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP, 0);  // as the hub does
    });
    logged_line(lt::rec_type_flag::address, "talk?", {}, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      EXPECT_EQ(reg(R_A1), CHAR);
      reg(R_V0) = talk_over;
    });
  }
  static std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }
  // Fills a step table in the lobby data with the handlers' addresses.
  static void table(u32 at, std::vector<u32> entries) {
    for (u32 i = 0; i < entries.size(); ++i) psp_store_u32(at + 4 * i, entries[i]);
  }
  // One frame of routine `entry`: the calls it made.
  Lines frame(u32 entry) {
    clear_log();
    reg(R_A0) = CHAR;
    call(entry);
    return lines();
  }
  u32 step() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP); }
  void set_step(u32 s) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP, s); }
  void layer0_running(bool on) { psp_store_u16(CHAR + LOBBY_CHARACTER_LAYER0_FLAGS, on ? 1 : 0); }
  s32 countdown() const { return kit::as_signed(psp_load_u32(CHAR + LOBBY_CHARACTER_ACTION_COUNTDOWN)); }
  void set_countdown(u32 v) { psp_store_u32(CHAR + LOBBY_CHARACTER_ACTION_COUNTDOWN, v); }
  u32 mark() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_NO_TALK); }
  void clear_mark() { psp_store_u8(CHAR + LOBBY_CHARACTER_NO_TALK, 0); }
  u32 yaw() const { return psp_load_u32(CHAR + LOBBY_CHARACTER_HEADING); }
  s32 half(u32 field) const { return kit::as_signed(kit::sext16(psp_load_u16(CHAR + field))); }
  // A route table at ROUTE with these actions, the character on record `index`.
  void route(std::vector<u32> actions, u32 index) {
    for (u32 i = 0; i < actions.size(); ++i) psp_store_u32(ROUTE + LOBBY_ROUTE_RECORD_SIZE * i + LOBBY_ROUTE_RECORD_ACTION, actions[i]);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE);
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, index);
  }

  u32 talk_over = 0;
};
