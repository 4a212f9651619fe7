// The call forms the kind-9 action set's actions share, as statement macros over the character
// in a callee-saved register: the contact recoil check, the heading evade, the capture of a
// buffered command and its follow-up, the shot, the frame windows and the push along the
// facing. Each takes the body's NOADDR number n (and appends a digit where it makes several
// calls). Main thread only, while the task overlay is loaded.
#pragma once

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::kind9 {

constexpr u32 NO_COMMAND = 255;
constexpr u32 RECOIL_ACTION = 7;

// The push along the facing: x and z of (0, 0, D) through the orientation read transposed.
inline void push_along_facing(u32 pc, f32 d) {
  const f32 local[3] = {0.0f, 0.0f, d};
  f32 moved[3];
  player_action::orientation_transform(pc, local, moved);
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + moved[0]);
  psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(pc + PLAYER_CHARACTER_Z) + moved[2]);
}

}  // namespace game::game_task::kind9

// player_contact_recoil_check (character, 7): v0 1 when it requested the recoil.
#define K9_RECOIL(n, CH) \
  KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_contact_recoil_check, kit::reg(CH), ::game::game_task::kind9::RECOIL_ACTION)

// player_evade_heading_check (character).
#define K9_EVADE(n, CH) KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_evade_heading_check, kit::reg(CH))

// +471 = player_kind9_buffered_command (character), then +471 = player_kind9_followup_resolve
// (character, +471, 1).
#define K9_CAPTURE(n, CH)                                                                       \
  do {                                                                                          \
    KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::player_kind9_buffered_command, kit::reg(CH)); \
    ::game::game_task::kind7::set_aux(kit::reg(CH), kit::reg(R_V0));                            \
    kit::reg(R_A0) = kit::reg(CH);                                                              \
    kit::reg(R_A1) = ::game::game_task::kind7::aux_of(kit::reg(CH));                            \
    kit::reg(R_A2) = 1;                                                                         \
    KIT_CALL_NOADDR(n##1, ::game::game_task::player_kind9_followup_resolve);                    \
    ::game::game_task::kind7::set_aux(kit::reg(CH), kit::reg(R_V0));                            \
  } while (0)

// player_kind9_followup_resolve (character, +471, 0): the follow-up requested; v0 not kept.
#define K9_PERFORM(n, CH)                                                       \
  do {                                                                          \
    kit::reg(R_A0) = kit::reg(CH);                                              \
    kit::reg(R_A1) = ::game::game_task::kind7::aux_of(kit::reg(CH));            \
    kit::reg(R_A2) = 0;                                                         \
    KIT_CALL_NOADDR(n, ::game::game_task::player_kind9_followup_resolve);       \
  } while (0)

// The strong command-1 follow-up: with shots and a positive gauge level the request STRONG
// (action, blend), else (1, 14, 12). NOADDR numbers n0 to n2.
#define K9_COMMAND1(n, CH, STRONG_ACTION, STRONG_BLEND)                                         \
  do {                                                                                          \
    if (psp_load_u8(kit::reg(CH) + PLAYER_CHARACTER_BOUND_FILL) != 0) {                         \
      KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::player_gauge_level_positive, kit::reg(CH)); \
      if (kit::reg(R_V0) != 0) {                                                                \
        KIT_CALL_TO_NOADDR_WITH(n##1, psp_load_u32(psp_load_u32(kit::reg(CH)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(CH), 1, STRONG_ACTION, STRONG_BLEND);                            \
      } else {                                                                                  \
        KIT_CALL_TO_NOADDR_WITH(n##2, psp_load_u32(psp_load_u32(kit::reg(CH)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(CH), 1, 14, 12);                                                 \
      }                                                                                         \
    } else {                                                                                    \
      KIT_CALL_TO_NOADDR_WITH(n##3, psp_load_u32(psp_load_u32(kit::reg(CH)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(CH), 1, 14, 12);                                                   \
    }                                                                                           \
  } while (0)
