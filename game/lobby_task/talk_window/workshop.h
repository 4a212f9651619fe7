// What the workshop conversation's routines share: the screen's flag word, its state byte and the
// frames the two sides' state entries run in (each side's state entries are routines of their own
// that run inside the frame of the side's step and end at its shared exit).
#pragma once

#include "game/kit/prelude.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task::workshop {

// The forge side's step keeps s0 (the screen), s1, s2 and ra in a 16-byte frame.
constexpr u32 FORGE_FRAME = 16;
constexpr u32 FORGE_FRAME_S0 = 0;
constexpr u32 FORGE_FRAME_S1 = 4;
constexpr u32 FORGE_FRAME_S2 = 8;
constexpr u32 FORGE_FRAME_RA = 12;

// The slot-item side's step keeps s0 and ra in a 16-byte frame.
constexpr u32 SLOT_FRAME = 16;
constexpr u32 SLOT_FRAME_S0 = 8;
constexpr u32 SLOT_FRAME_RA = 12;

// Layer steps of the panels every frame of the menus draws.
constexpr u32 PANELS_LAYER = 1;
constexpr u32 MENU_LAYER = 2;

// lobby_menu_sound kinds and lobby_post_msg indices of the workshop.
constexpr u32 KIND_PUT_ON = 15;
constexpr u32 NOTICE_NO_ROOM = 9;
constexpr u32 NOTICE_STORED = 15;

inline u32 state(u32 screen) { return psp_load_u8(screen + ITEM_SCREEN_STEP); }
inline void set_state(u32 screen, u32 value) { psp_store_u8(screen + ITEM_SCREEN_STEP, value & 0xFF); }
inline u32 flags(u32 screen) { return psp_load_u32(screen + ITEM_SCREEN_FLAGS); }
inline void set_flags(u32 screen, u32 bits) { psp_store_u32(screen + ITEM_SCREEN_FLAGS, flags(screen) | bits); }
inline void clear_flags(u32 screen, u32 bits) { psp_store_u32(screen + ITEM_SCREEN_FLAGS, flags(screen) & ~bits); }
// A menu's option table (+12) and option count (+39).
inline void set_menu(u32 screen, u32 table, u32 count) {
  psp_store_u32(screen + ITEM_SCREEN_MENU_DATA, table);
  psp_store_u8(screen + ITEM_SCREEN_MENU_COUNT, count);
}
// A yes/no question: the cursor and the question flag.
inline void ask(u32 screen, u32 cursor) {
  psp_store_u8(screen + ITEM_SCREEN_CHOICE, cursor);
  set_flags(screen, ITEM_SCREEN_FLAG_ASKING);
}

}  // namespace game::lobby_task::workshop
