// The fixture of the conversation screens' tests: the lobby, the GameState, the own player and
// its partner published, the talk window and the screens' neighbours faked with an event log.
// Game thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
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

class TalkScreenTest : public GuestTest {
 protected:
  Log log;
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
    fake_fn(lt::talk_start::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), PARTNER);
      respond("talk");
    });
    fake_fn(lt::talk_update::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A1), 0u);
      respond("update");
    });
    fake_fn(lt::talk_set_page::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 0u);
      psp_store_u32(LOBBY + 52, 0);  // the page starts typing
      respond("page " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::talk_page_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("text " + std::to_string(reg(R_A1)));
      reg(R_V0) = TEXT + reg(R_A1);
    });
    fake_fn(eb::ui_text_reveal_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(psp_load_u32(LOBBY + 48), reg(R_A1));
      log.push_back("show " + hex(reg(R_A1)));
    });
    fake_fn(eb::camera_focus_release::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("camera");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond("flag? " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond("flag! " + std::to_string(reg(R_A1)));
    });
  }
  // Logs NAME and answers the next value given for it (0x5A when none is left).
  void respond(const std::string& name) {
    log.push_back(name);
    auto it = answers.find(name);
    if (it == answers.end() || it->second.empty()) {
      reg(R_V0) = 0x5A;
      return;
    }
    reg(R_V0) = it->second.front();
    it->second.erase(it->second.begin());
  }
  // A fake of ADDRESS that checks a0 == A0, logs NAME and answers like respond.
  void on(u32 address, u32 a0, const std::string& name) {
    fake_fn(address, [this, a0, name] {
      EXPECT_EQ(reg(R_A0), a0) << name;
      respond(name);
    });
  }
  // One frame of the screen at ENTRY with its record at RECORD in state S.
  Log frame(u32 entry, u32 record, u32 s) {
    psp_store_u8(record, s);
    log.clear();
    reg(R_A0) = record;
    call(entry);
    for (const auto& [name, left] : answers) EXPECT_TRUE(left.empty()) << name;
    return std::move(log);
  }
};

}  // namespace talk_screen_test
