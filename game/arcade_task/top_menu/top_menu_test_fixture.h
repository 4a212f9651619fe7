// A fixture for the arcade top menu: every test runs whole frames of the menu through
// arcade_top_menu_update, with the overlay's state and draw tables filled with the menu's own
// entries, and fakes that answer every routine the menu calls (silently; a test's fixture
// replaces those it watches). A load the test does not drive stays waiting for its read.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace arcade_top_menu_test {

namespace eb = game::eboot;
namespace at = game::arcade_task;

constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, SOUNDS = 0x08E30000, WORK = 0x08E40000;
constexpr u32 FADE = 0x08E50000, FILES = 0x08E60000, FILES_VTABLE = 0x08E61000, READ_STATUS = 0x08E62000;
constexpr u32 MANAGER = 0x08E80000, MENU = 0x08E90000;
constexpr u32 FRAME = 80;

using Log = std::vector<std::vector<u32>>;

// The message file's text of message k (the ids are 0x1000 + k).
inline u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }

// The handler of each state and the draw case of each, as the overlay's tables hold them.
constexpr u32 STATE_HANDLERS[10] = {
    at::arcade_top_menu_state0::address, at::arcade_top_menu_state1::address, at::arcade_top_menu_state2::address,
    at::arcade_top_menu_state3::address, at::arcade_top_menu_state4::address, at::arcade_top_menu_state5::address,
    at::arcade_top_menu_state6::address, at::arcade_top_menu_state7::address, at::arcade_top_menu_state8::address,
    at::arcade_top_menu_state9::address};
constexpr u32 NOTHING = at::arcade_top_menu_return::address;
constexpr u32 DRAW_LIST = at::arcade_top_menu_draw_list::address;
constexpr u32 DRAW_CASES[10] = {NOTHING, at::arcade_top_menu_draw_main::address, DRAW_LIST, DRAW_LIST, DRAW_LIST, DRAW_LIST,
                                NOTHING, NOTHING, at::arcade_top_menu_draw_pages::address,
                                at::arcade_top_menu_draw_pouch::address};

class TopMenuTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + FILE_SYSTEM_VT_IS_BUSY, READ_STATUS);
    for (u32 k = 0; k < 400; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    for (u32 e = 0; e < 5; ++e) psp_store_u16(ARCADE_TOP_MENU_HELP_MSGS + 2 * e, 200 + e);
    for (u32 s = 0; s < 10; ++s) {
      psp_store_u32(ARCADE_TOP_MENU_STATES + 4 * s, STATE_HANDLERS[s]);
      psp_store_u32(ARCADE_TOP_MENU_DRAWS + 4 * s, DRAW_CASES[s]);
    }
    psp_store_u32(TASK + ARCADE_TASK_LOAD_PHASE, 0);
    const auto quiet = [] {};
    for (u32 f : std::initializer_list<u32>{eb::play_clock_tick::address, eb::progress_flag_set::address, eb::sound_effect_request::address,
                  eb::screen_fade_start_black::address, eb::screen_fade_start::address,
                  eb::music_fade_out_both::address, eb::strcpy::address, eb::state_word_168712_set::address,
                  eb::game_data_table0_record::address, eb::request_queue_cancel_all::address,
                  eb::menu_paged_cursor_input::address, eb::item_store_put::address,
                  eb::menu_button_latch::address, eb::pouch_compact_keep_selection::address,
                  at::arcade_player_slots_clear::address, at::arcade_own_char_motion_play::address,
                  at::arcade_menu_context_reset::address, at::arcade_scene_update::address,
                  at::arcade_backdrop_draw::address, at::arcade_msg_window_draw::address,
                  at::arcade_screen_title_draw::address, at::arcade_menu_list_draw::address,
                  at::arcade_msg_window_text::address, at::arcade_entry_text_draw::address,
                  at::arcade_choice_prompt_draw::address, at::arcade_choice_info_draw::address,
                  at::arcade_pouch_panel_draw::address, at::arcade_loadout_apply::address,
                  at::arcade_loadout_restore::address, at::arcade_loadout_backup::address,
                  at::arcade_entry_string::address})
      fake_fn(f, quiet);
    fake_fn(eb::progress_flag_test::address, [this] { reg(R_V0) = guide_seen; });
    fake_fn(eb::random16::address, [this] { reg(R_V0) = voice_bit; });
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = 0; });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    fake_fn(READ_STATUS, [this] { reg(R_V0) = read_pending; });
    fake_fn(at::arcade_player_spawn_step::address, [this] { reg(R_V0) = spawned; });
    fake_fn(at::arcade_msg_text::address, [this] { reg(R_V0) = 0x09000000 + reg(R_A1); });
  }
  // One frame of the menu in `state` (the next state the frame starts from), with `buttons`
  // newly pressed.
  void frame(u32 state, u32 buttons = 0) {
    psp_store_u8(TASK + ARCADE_TASK_NEXT_STATE, state);
    psp_store_u32(PAD_PRESSED_WORD, buttons);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_top_menu_update::address);
  }
  // The address of the menu's frame of the last frame() (+0 .. +79).
  u32 menu_frame() { return reg(R_SP) - FRAME; }
  static u32 byte(u32 field) { return psp_load_u8(TASK + field); }
  u32 guide_seen = 1, voice_bit = 1, read_pending = 1, spawned = 0;
  Log log;
};

}  // namespace arcade_top_menu_test
