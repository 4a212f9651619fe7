// The call forms the player character's selection and item routines share: the argument set-up
// of an action request, the refusal sound, and the local and network-play tests. Main thread
// only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/facing_yaw.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {

constexpr u32 SOUND_REFUSAL = 21;

// a0..a3 of a request (group, number, flags) of the character `pc`: for the gated form through
// cx_object_handler_call, or the plain form through the virtual PLAYER_CHARACTER_VT_SET_ACTION.
inline void request_args(u32 pc, u32 group, u32 number, u32 flags) {
  kit::reg(R_A0) = pc;
  kit::reg(R_A1) = group;
  kit::reg(R_A2) = number;
  kit::reg(R_A3) = flags;
}
inline u32 plain_request_target(u32 pc) { return psp_load_u32(psp_load_u32(pc) + PLAYER_CHARACTER_VT_SET_ACTION); }

// The refusal sound's arguments: sound 21 on the sound manager with every other parameter 0,
// the ninth the zero word stored at sp+0 of the caller's frame.
inline void refusal_sound_args() {
  psp_store_u32(kit::reg(R_SP), 0);
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = SOUND_REFUSAL;
  kit::reg(R_A3) = 0;
  for (int r = R_T0; r <= R_T3; ++r) kit::reg(r) = 0;
}

// The item effects' effect object: class 0x06 at joint 10 of the character `pc`, the variant
// byte in a2, no offset vector, scale 4.0.
constexpr u32 EFFECT_OBJECT_JOINT = 10;
constexpr f32 EFFECT_OBJECT_SCALE = 4.0f;
inline void effect_object_args(u32 pc, u32 variant) {
  request_args(pc, 0, variant & 0xFF, EFFECT_OBJECT_JOINT);
  kit::reg(R_T0) = 0;
  guest_regs.f[12] = EFFECT_OBJECT_SCALE;
}

// The target direction that turns the character `pc` to the point whose x and z are at `point`
// and `point` + 8: the direction from the point to the character, a quarter turn back.
inline u32 direction_to_point(u32 pc, u32 point) {
  const f32 dx = psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(point);
  const f32 dz = psp_load_float(pc + PLAYER_CHARACTER_Z) - psp_load_float(point + VEC4_Z);
  return (direction_units(dx, dz) - 0x4000) & 0xFFFF;
}

// Bit 0 of the work area's flags: a network game is running.
inline bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace game::game_task

// The end of an item use that created its object, with the user in s0: the use counted, then one
// item out of the pouch unless the game mode uses no items up. N numbers the three calls.
#define ITEM_USE_COUNT_AND_CONSUME(N)                                                 \
  kit::reg(R_A0) = kit::reg(R_S0);                                                    \
  KIT_CALL_NOADDR(N##1, item_use_count);                                              \
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                      \
  kit::reg(R_A1) = 1;                                                                 \
  KIT_CALL_NOADDR(N##2, eboot::byte46_kind_switch);                                   \
  if ((kit::reg(R_V0) & 0xFF) == 0) {                                                 \
    request_args(kit::reg(R_S0), psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0); \
    KIT_CALL_NOADDR(N##3, eboot::item_give_local);                                    \
  }
