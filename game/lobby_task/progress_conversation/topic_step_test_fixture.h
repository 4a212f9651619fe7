// The fixture of the topic step's tests: the local player and its partner published, the topic
// table pointed at the case under test, and every neighbour of the step, its cases and the
// conversation end logging fakes whose calls read as events. Lobby task thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace topic_step_test {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, STATE = 0x08C60000, PLAYERS = 0x08C50000;
constexpr u32 PLAYER = 0x08C58044, CAMERA = 0x08CA0000, CONDITIONS = 0x08C70000, MENU = 0x08CB0000;
constexpr u32 SUB_OBJECT = 0x08CC0000, STORAGE = 0x08CD0000, LOBBY_OBJ = 0x08CE0000;
constexpr u32 LOCAL_INDEX = 2;

inline std::string num(u32 v) { return std::to_string(v); }
inline Events operator+(Events a, const Events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TopicStepTest : public CallLinesTest {
 protected:
  u32 update_answer = 0;   // talk_update
  u32 give_answer = 1;     // give_item_if_room
  u32 camera_mode = 0;     // camera_mode_is_1_or_2's answer
  u32 condition_answer = 1;

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(STATE + 40, LOCAL_INDEX);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(PLAYER + 756, CHAR);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SUB_OBJECT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJ);
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYERS);
      EXPECT_EQ(guest_regs.r[R_A1], LOCAL_INDEX);
      guest_regs.r[R_V0] = PLAYER;
    });
    fake_fn(eb::camera_mode_is_1_or_2::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      reg(R_V0) = camera_mode;
    });
    logged_line(eb::camera_shake_request::address, "shake",
                [](const guest_call& c) { return c.name + " " + num(c.arg(0) == CAMERA) + num(c.arg(1)); });
    logged_args(lt::lobby_menu_sound::address, "sound", {1}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
    });
    logged_args(lt::talk_update::address, "update", {}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = update_answer;
    });
    logged_line(lt::item_request_panel_draw::address, "panel code", {}, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      note(" " + num(psp_load_u32(CTX + LOBBY_CONTEXT_WORD_4)));  // the topic code the panel is drawn with
    });
    logged_args(eb::progress_flag_set::address, "flag", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(
        lt::give_item_if_room::address, "give",
        [](const guest_call& c) { return c.name + " " + num(c.arg(1)) + " x" + num(c.arg(2)); },
        [this] {
          EXPECT_EQ(reg(R_A0), CTX);
          reg(R_V0) = give_answer;
        });
    logged_args(gs::id_condition_checks::address, "condition", {1}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = condition_answer;
    });
  }
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + num(c.arg(i));
          return line;
        },
        std::move(body));
  }

  // One frame of the topic step with the conversation on screen (step 1).
  void step(u32 step_byte = 1) {
    clear_log();
    psp_store_u32(CTX, 36);
    psp_store_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP, step_byte);
    reg(R_A0) = CTX;
    call(lt::talk_topic_step::address);
  }
  // The conversation closed with topic CODE, whose table slot names CASE_ADDRESS.
  void close_topic(u32 code, u32 case_address) {
    psp_store_u32(TOPIC_TABLE + 4 * code, case_address);
    psp_store_u32(CTX + LOBBY_CONTEXT_WORD_4, code);
    psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_MARK, 1);
    update_answer = 0;
    step();
  }
  // What the conversation end leaves: no mode, no topic, the delays and the step reset.
  void expect_ended() {
    EXPECT_EQ(psp_load_u32(CTX), 0u);
    EXPECT_EQ(psp_load_u32(CTX + LOBBY_CONTEXT_WORD_4), 0u);
    EXPECT_EQ(psp_load_u8(CTX + 8), 0u);
    EXPECT_EQ(psp_load_u16(CTX + 26), 20u);
    EXPECT_EQ(psp_load_u8(CTX + LOBBY_CONTEXT_TOPIC_TALK_STEP), 0u);
  }
  // The events of the conversation end after a case.
  static Events ending(Events before) {
    before.push_back("sound 3");
    before.push_back("panel code 0");
    return before;
  }
};

}  // namespace topic_step_test
