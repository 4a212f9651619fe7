// The fixture of the conversation screens' tests: the lobby, the GameState, the own player and
// its partner published, the talk window and the screens' neighbours faked, their calls logged
// and read as lines. Game thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace talk_screen_test {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;    // GameState
constexpr u32 PLAYERS = 0x08C50000;  // PlayerManager
constexpr u32 PLAYER = 0x08C60000;
constexpr u32 PARTNER = 0x08C70000;
constexpr u32 MENU = 0x08C80000;
constexpr u32 CAMERA = 0x08C90000;
constexpr u32 STORAGE = 0x08CA0000;
constexpr u32 SOUNDS = 0x08CB0000;
constexpr u32 TEXT = 0x08CC0000;  // talk_page_text answers TEXT + page

inline std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

class TalkScreenTest : public CallLinesTest {
 protected:
  std::map<std::string, std::vector<u32>> answers;  // v0 of a faked routine by name, in order

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u8(STATE + 40, 2);
    psp_store_u32(PLAYER + 756, PARTNER);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::talk_start::address, "talk", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), PARTNER);
      respond();
    });
    logged_line(lt::talk_update::address, "update", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      respond();
    });
    logged_line(lt::talk_set_page::address, "page", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 0u);
      psp_store_u32(LOBBY + 52, 0);  // the page starts typing
      respond();
    });
    logged_line(lt::talk_page_text::address, "text", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXT + reg(R_A1);
    });
    logged_line(eb::ui_text_reveal_update::address, "show", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(psp_load_u32(LOBBY + 48), reg(R_A1));
    });
    logged_line(eb::camera_focus_release::address, "camera", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    logged_line(eb::progress_flag_test::address, "flag?", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond();
    });
    logged_line(eb::progress_flag_set::address, "flag!", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond();
    });
  }
  // From a logging fake's body: answers the next value given for the line of the call it is
  // answering (0x5A when none is left).
  void respond() {
    const std::string name = line(call_log.size() - 1);
    auto it = answers.find(name);
    if (it == answers.end() || it->second.empty()) {
      reg(R_V0) = 0x5A;
      return;
    }
    reg(R_V0) = it->second.front();
    it->second.erase(it->second.begin());
  }
  // A fake of ADDRESS that checks a0 == A0, is logged as NAME and answers like respond.
  void on(u32 address, u32 a0, const char* name) {
    logged_line(address, name, {}, [this, a0, name] {
      EXPECT_EQ(reg(R_A0), a0) << name;
      respond();
    });
  }
  // One frame of the screen at ENTRY with its record at RECORD in state S.
  Log frame(u32 entry, u32 record, u32 s) {
    psp_store_u8(record, s);
    clear_log();
    reg(R_A0) = record;
    call(entry);
    for (const auto& [name, left] : answers) EXPECT_TRUE(left.empty()) << name;
    return lines();
  }
};

}  // namespace talk_screen_test
