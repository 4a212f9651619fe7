// The calls the set-0 action handlers share, with the character in a named s-register: the frame
// crossing test, the mode rule, the interface hold, the area sound, interface requests and the
// item taken from the local player. n numbers the call among the body's calls without a site.
// Main thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::set0 {

constexpr u32 AREA_SOUND_KIND = 4;            // what the handlers ask sound_request_by_area_id for

inline u32 sound_object() { return psp_load_u32(SOUND_OBJECT_PTR); }
inline u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
inline bool network_play() {
  return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0;
}

}  // namespace game::game_task::set0

// animation_frame_window_test (CH + 128, layer 0, FRAME); v0 1 when this frame's step crosses it.
#define SET0_CROSSES(n, CH, FRAME)                                          \
  do {                                                                      \
    kit::reg(R_A0) = kit::reg(CH) + ::PLAYER_CHARACTER_ANIMATOR;         \
    kit::reg(R_A1) = 0;                                                     \
    guest_regs.f[12] = (FRAME);                                             \
    KIT_CALL_NOADDR(n, ::game::eboot::animation_frame_window_test);         \
  } while (0)

// byte46_kind_switch (GameState, 1): the mode rule; item, sound and interface effects on the
// local player's stock run only when it answers 0.
#define SET0_MODE_RULE(n)                                  \
  do {                                                     \
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
    kit::reg(R_A1) = 1;                                    \
    KIT_CALL_NOADDR(n, ::game::eboot::byte46_kind_switch); \
  } while (0)

// The local player's interface hold with the ticket +1610 (its answer is not used).
#define SET0_CLAIM(n, CH)                                                      \
  do {                                                                         \
    if (::game::game_task::pc_is_local(kit::reg(CH))) {                        \
      kit::reg(R_A0) = ::game::game_task::set0::menu_context();                \
      kit::reg(R_A1) = kit::reg(CH) + ::PLAYER_CHARACTER_UI_TICKET;         \
      KIT_CALL_NOADDR(n, ::game::eboot::menu_action_claim);                    \
    }                                                                          \
  } while (0)

// sound_request_by_area_id (the area sound object, 4).
#define SET0_AREA_SOUND(n)                                                        \
  do {                                                                            \
    kit::reg(R_A0) = ::game::game_task::set0::sound_object();                     \
    kit::reg(R_A1) = ::game::game_task::set0::AREA_SOUND_KIND;                    \
    KIT_CALL_NOADDR(n, ::game::eboot::area_music_duck);                           \
  } while (0)

// sound_obj_start (the area sound object, ID).
#define SET0_SOUND(n, ID)                                            \
  do {                                                               \
    kit::reg(R_A0) = ::game::game_task::set0::sound_object();        \
    kit::reg(R_A1) = (ID);                                           \
    KIT_CALL_NOADDR(n, ::game::eboot::sound_obj_start);              \
  } while (0)

// ui_request_push (MenuContext, K, C, P).
#define SET0_PUSH(n, K, C, P)                                        \
  do {                                                               \
    kit::reg(R_A0) = ::game::game_task::set0::menu_context();        \
    kit::reg(R_A1) = (K);                                            \
    kit::reg(R_A2) = (C);                                            \
    kit::reg(R_A3) = (P);                                            \
    KIT_CALL_NOADDR(n, ::game::eboot::ui_request_push);              \
  } while (0)

// item_give_local (CH, ITEM, -1, 0): one unit taken from the local player.
#define SET0_TAKE_ITEM(n, CH, ITEM)                          \
  do {                                                       \
    kit::reg(R_A0) = kit::reg(CH);                           \
    kit::reg(R_A1) = (ITEM);                                 \
    kit::reg(R_A2) = 0xFFFFFFFF;                             \
    kit::reg(R_A3) = 0;                                      \
    KIT_CALL_NOADDR(n, ::game::eboot::item_give_local);      \
  } while (0)

// ui_player_status_requests (MenuContext, CH, ITEM, the signed ticket +1610, 0, 1): one item
// handed over with its notices; v0 the result.
#define SET0_HAND_OVER(n, CH, ITEM)                                                          \
  do {                                                                                       \
    kit::reg(R_A0) = ::game::game_task::set0::menu_context();                                \
    kit::reg(R_A1) = kit::reg(CH);                                                           \
    kit::reg(R_A2) = (ITEM);                                                                 \
    kit::reg(R_A3) = kit::sext16(psp_load_u16(kit::reg(CH) + ::PLAYER_CHARACTER_UI_TICKET)); \
    kit::reg(R_T0) = 0;                                                                      \
    kit::reg(R_T1) = 1;                                                                      \
    KIT_CALL_NOADDR(n, ::game::eboot::ui_item_give_notify);                                  \
  } while (0)

// random16 (WorkArea, 1); v0 the draw.
#define SET0_DRAW(n)                                                     \
  do {                                                                   \
    kit::reg(R_A0) = psp_load_u32(::WORK_AREA_PTR); \
    kit::reg(R_A1) = 1;                                                  \
    KIT_CALL_NOADDR(n, ::game::eboot::random16);                         \
  } while (0)
