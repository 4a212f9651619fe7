// The fixture of the entry screen's tests: the lobby context, the GameState, the local player and
// its talk target published, the state and cursor tables filled as the game data holds them, and
// every neighbour of the state machine a logging fake whose calls read as events. Game thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace entry_screen_test {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 STATE = 0x08C20000;    // GameState
constexpr u32 PLAYERS = 0x08C30000;  // PlayerManager
constexpr u32 PLAYER = 0x08C31000;
constexpr u32 TARGET = 0x08C32000;   // the character spoken to
constexpr u32 WORK = 0x08C40000;     // WorkArea
constexpr u32 SESSION = 0x08C50000;
constexpr u32 DOWNLOADS = 0x08C60000;  // the DownloadData record
constexpr u32 FILES = 0x08C70000;      // FileSystem
constexpr u32 FILES_VT = 0x08C71000;
constexpr u32 READ_STATUS = 0x08C72000;
constexpr u32 REGISTRY = 0x08C80000;
constexpr u32 CONDITIONS = 0x08C90000;
constexpr u32 SOUNDS = 0x08CA0000;
constexpr u32 PANEL = 0x08CB0000;
constexpr u32 BUFFER = 0x08D00000;

// The state table as the overlay's data holds it: state 15 has no handler of its own.
inline const u32 STATE_ENTRIES[25] = {
    0x09a86344, 0x09a8646c, 0x09a86594, 0x09a867dc, 0x09a86864, 0x09a868cc, 0x09a86918,
    0x09a869b8, 0x09a86b34, 0x09a86b98, 0x09a86bc4, 0x09a86c80, 0x09a86ca8, 0x09a86cdc,
    0x09a86d48, 0x09a8722c, 0x09a86d70, 0x09a86f7c, 0x09a87008, 0x09a87080, 0x09a870a8,
    0x09a870c8, 0x09a8710c, 0x09a87150, 0x09a871ec};
inline const u32 ADJUST_ENTRIES[6] = {0x09a86600, 0x09a8661c, 0x09a86650, 0x09a8666c, 0x09a866a0, 0x09a86790};
inline const u32 EXTRA_ENTRIES[6] = {0x09a866e8, 0x09a86714, 0x09a86720, 0x09a86750, 0x09a86780, 0x09a8678c};

struct Named {
  u32 address;
  const char* name;
};

inline std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EntryScreenTest : public CallLinesTest {
 protected:
  u32 answer = 0;      // what the faked sub-steps answer in v0
  u32 pad = 0;         // buttons_unless_blocked
  u32 read_busy = 0;   // the FileSystem's pending-read status
  u32 condition = 0;   // the id conditions
  u32 player = PLAYER;

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, DOWNLOADS);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + 56, READ_STATUS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(TEXT_PANEL_PTR, PANEL);
    psp_store_u8(STATE + 40, 2);  // the local player's slot
    psp_store_u32(PLAYER + 756, TARGET);
    for (u32 i = 0; i < 25; ++i) psp_store_u32(ENTRY_STATE_TABLE + 4 * i, STATE_ENTRIES[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ENTRY_CURSOR_ADJUST_CASES + 4 * i, ADJUST_ENTRIES[i]);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ENTRY_EXTRA_CURSOR_CASES + 4 * i, EXTRA_ENTRIES[i]);

    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = player;
    });
    logged_screen(lt::entry_talk_text_step::address, "text");
    logged_screen(lt::entry_screen_lists_draw::address, "lists");
    logged_line(lt::talk_set_page::address, "page", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(lt::talk_update_choice::address, "talk", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = answer;
    });
    logged_line(lt::lobby_menu_sound::address, "sound", with_a1, [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
    logged_line(eb::sound_effect_request::address, "effect", with_a1_a2, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0u);
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = pad | 0xFFFF0000;  // only the low half is the pad
    });
    logged_line(READ_STATUS, "read status", {}, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      reg(R_V0) = read_busy;
    });
    logged_line(gs::text_panel_clear::address, "panel clear", {}, [this] { EXPECT_EQ(reg(R_A0), PANEL); });
    logged_line(lt::lobby_obj_set_motion::address, "motion", with_a1_a2, [this] { EXPECT_EQ(reg(R_A0), TARGET); });
    logged_line(eb::session_request_post::address, "session post", {}, [this] { EXPECT_EQ(reg(R_A0), SESSION); });
    for (auto [address, name] : std::initializer_list<Named>{Named{lt::lobby_entry_flag_set::address, "flag set"},
                                 Named{lt::lobby_entry_flag_clear::address, "flag clear"},
                                 Named{lt::lobby_flag_or_mode_3to5::address, "held?"}}) {
      const std::string n = name;
      logged_line(address, name, {}, [this, n] {
        EXPECT_EQ(reg(R_A0), LOBBY);
        reg(R_V0) = n == "held?" ? held : 0;
      });
    }
    // The screen's own routines: each answers `answer` unless said otherwise.
    for (auto [address, name] : std::initializer_list<Named>{Named{lt::entry_group_input::address, "group input"},
                                 Named{lt::entry_group_file_request::address, "group file"},
                                 Named{lt::entry_select::address, "select"},
                                 Named{lt::entry_list_select_step::address, "list step"},
                                 Named{lt::download_entry_copy_out::address, "copy out"},
                                 Named{lt::options_form_step::address, "form step"},
                                 Named{lt::entry_session_post_step::address, "post step"},
                                 Named{lt::entry_fee_refund::address, "refund"},
                                 Named{lt::entry_screen_close::address, "close"},
                                 Named{lt::entry_groups_fill_a::address, "fill a"},
                                 Named{lt::entry_groups_fill_b::address, "fill b"},
                                 Named{lt::entry_groups_fill_c::address, "fill c"},
                                 Named{lt::entry_groups_complete_update::address, "complete"},
                                 Named{lt::entry_talk_choice_step::address, "choice step"},
                                 Named{lt::entry_level_reached::address, "level"}}) {
      const std::string n = name;
      logged_screen(address, name, [this, n] {
        reg(R_V0) = n == "level" ? level : n == "choice step" ? choice_step : answer;
      });
    }
    fake_fn(lt::rec_b105_below_2::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = mode() < 2 ? 1 : 0;
    });
  }

  u32 held = 0, level = 0, choice_step = 1;

  // Lines written from the entry registers: "name N" of a1, "name N M" of a1 and a2.
  static std::string with_a1(const guest_call& c) { return c.name + " " + num(c.arg(1)); }
  static std::string with_a1_a2(const guest_call& c) { return with_a1(c) + " " + num(c.arg(2)); }
  // A routine of the screen itself: its line says when it was handed another record than the screen.
  static std::string on_screen(const guest_call& c) { return c.arg(0) == SCREEN ? c.name : c.name + " elsewhere"; }
  void logged_screen(u32 address, const char* name, std::function<void()> body = {}) {
    logged_line(address, name, on_screen, std::move(body));
  }
  u32 mode() const { return psp_load_u8(SCREEN + 105); }
  void open(u32 state, u32 mode) {
    psp_store_u8(SCREEN + 102, state);
    psp_store_u8(SCREEN + 105, mode);
  }
  u32 state() const { return psp_load_u8(SCREEN + 102); }
  void network(bool on) { psp_store_u32(WORK + 0xF7A57C, on ? 1 : 0); }
  void talk_choice(u32 c) { psp_store_u8(LOBBY + 56, c); }
  // One frame of the screen; its events, without the common end's two that every frame has.
  Events frame() {
    clear_log();
    reg(R_A0) = SCREEN;
    call(lt::entry_screen_frame::address);
    Events events = lines();
    EXPECT_GE(events.size(), 2u);
    if (events.size() >= 2) {
      EXPECT_EQ(events[events.size() - 2], "text");
      EXPECT_EQ(events.back(), "lists");
      events.resize(events.size() - 2);
    }
    return events;
  }
};

}  // namespace entry_screen_test
