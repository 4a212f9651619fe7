// What the lobby menu's mode handlers share: the pad bits they test, the menu sounds they play
// and the results they hand back to the mode step. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"

namespace game::game_sub {

constexpr u32 MENU_BUTTON_CROSS = 0x4000;
constexpr u32 MENU_BUTTON_CIRCLE = 0x2000;
constexpr u32 MENU_BUTTON_LEFT = 0x0080;
constexpr u32 MENU_BUTTON_RIGHT = 0x0020;

// Menu sounds: accept, cursor or page move, back, the wireless panel's close, refused.
constexpr u32 MENU_SOUND_ACCEPT = 0;
constexpr u32 MENU_SOUND_MOVE = 1;
constexpr u32 MENU_SOUND_BACK = 3;
constexpr u32 MENU_SOUND_PANEL_CLOSED = 6;
constexpr u32 MENU_SOUND_REFUSED = 7;

// A mode handler's results: the action was taken, stay in the mode, the mode was left.
constexpr u32 MENU_RESULT_DONE = 0;
constexpr u32 MENU_RESULT_STAY = 2;
constexpr u32 MENU_RESULT_BACK = 3;

// "No entry" in the menu's index and help-line bytes.
constexpr u32 MENU_NONE = 0xFF;

}  // namespace game::game_sub

namespace game::game_sub {

// One pass of the menu's two-byte copy loops: two bytes from a1 to a0, both moved on, a2 (the
// pairs left) counted down.
inline void menu_copy_pair() {
  psp_store_u8(kit::reg(R_A0), psp_load_u8(kit::reg(R_A1)));
  psp_store_u8(kit::add(kit::reg(R_A0), 1), psp_load_u8(kit::add(kit::reg(R_A1), 1)));
  kit::reg(R_A0) = kit::add(kit::reg(R_A0), 2);
  kit::reg(R_A1) = kit::add(kit::reg(R_A1), 2);
  kit::reg(R_A2) = kit::sub(kit::reg(R_A2), 1);
}

// Sets up a copy loop of PAIRS passes from SRC to DST.
inline void menu_copy_start(u32 dst, u32 src, u32 pairs) {
  kit::reg(R_A0) = dst;
  kit::reg(R_A1) = src;
  kit::reg(R_A2) = pairs;
}

}  // namespace game::game_sub
