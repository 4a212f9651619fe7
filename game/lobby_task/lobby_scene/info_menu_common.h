// What the info menu's choice screens share: the record in s0, the pad bits in s1, the menu and
// effect sounds and the START toggle that hides a list's window. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/info_menu_state.h"

namespace game::lobby_task::info_menu {

constexpr u32 PAD_SELECT = 0x0001;
constexpr u32 PAD_START = 0x0008;
constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_CONFIRM = 0;
constexpr u32 SOUND_BACK = 3;
constexpr u32 RUNNING = 2;
constexpr u32 FINISHED = 3;
constexpr u32 DRAW_TITLE = 1;
constexpr u32 DRAW_PROMPT = 2;
constexpr u32 DRAW_CHOICE = 4;
constexpr u32 TITLE_WAITING = 6;
constexpr u32 TITLE_DONE = 7;
constexpr u32 BANK_MENU = 0;  // the window's START toggle sounds
constexpr u32 SOUND_SHOWN = 17;
constexpr u32 SOUND_HIDDEN = 19;

inline u32 rec(u32 field) { return kit::add(kit::reg(R_S0), field); }
inline u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
inline u32 camera() { return psp_load_u32(CAMERA_PTR); }
inline u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
inline void set_title(u32 title) { psp_store_u8(rec(INFO_MENU_STATE_TITLE), title & 0xFF); }
inline void set_draw(u32 flags) { psp_store_u16(rec(INFO_MENU_STATE_DRAW_FLAGS), flags); }
inline u32 draw_flags() { return psp_load_u16(rec(INFO_MENU_STATE_DRAW_FLAGS)); }
inline bool hidden() { return psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) == 1; }

}  // namespace game::lobby_task::info_menu

// START (pad bits in s1) hides or shows the list's window: hidden, the view camera takes the pad
// and the list sees no buttons. N numbers two calls.
#define INFO_MENU_HIDE_TOGGLE(N)                                                                \
  if ((kit::reg(R_S1) & info_menu::PAD_START) != 0) {                                           \
    psp_store_u8(info_menu::rec(INFO_MENU_STATE_HIDDEN),                                        \
                 psp_load_u8(info_menu::rec(INFO_MENU_STATE_HIDDEN)) == 0 ? 1 : 0);             \
    if (info_menu::hidden()) {                                                                  \
      psp_store_u8(kit::add(info_menu::camera(), CAMERA_PAD_ADJUST), 1);                        \
      KIT_CALL_NOADDR_WITH(N##1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), info_menu::BANK_MENU, info_menu::SOUND_HIDDEN, 0, 0, 0, 0, 0, ::kit::stacked(0));                    \
    } else {                                                                                    \
      info_menu::set_draw(info_menu::draw_flags() | info_menu::DRAW_TITLE);                     \
      psp_store_u8(kit::add(info_menu::camera(), CAMERA_PAD_ADJUST), 0);                        \
      KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), info_menu::BANK_MENU, info_menu::SOUND_SHOWN, 0, 0, 0, 0, 0, ::kit::stacked(0));                     \
    }                                                                                           \
  }                                                                                             \
  if (info_menu::hidden()) kit::reg(R_S1) = 0
