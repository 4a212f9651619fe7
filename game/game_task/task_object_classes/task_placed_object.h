// TaskPlacedObject (class code 10), the object a player character sets down: its message
// numbers, its marker records, the draw-node update that every step
// ends with, and the message to the local player about the object's end or trigger. Include
// after the kit headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_marker_record.h"
#include "game_records/game_task/task_placed_object.h"

namespace game::game_task::placed_object {

constexpr u32 SKILL_69 = 69;
constexpr u32 MESSAGE_TRIGGERED = 9, MESSAGE_ENDED = 15;
constexpr u32 NODE_HIDDEN = 0x4;  // in TASK_SLOT_FLAGS: kept out of the render lists

// The marker record I (0..2) of the object.
inline u32 marker(u32 object, u32 i) { return object + TASK_PLACED_OBJECT_MARKERS + TASK_MARKER_RECORD_SIZE * i; }

// The base draw node at the object's position and shown again; nothing without a node.
inline void node_update(u32 object) {
  const u32 node = psp_load_u32(object + TASK_OBJECT_DRAW_ENTRY);
  if (node == 0) return;
  task_object_copy_words(node + TASK_SLOT_POSITION, object + TASK_OBJECT_POSITION, 4);
  psp_store_u32(node + TASK_SLOT_FLAGS, psp_load_u32(node + TASK_SLOT_FLAGS) & ~NODE_HIDDEN);
}

// x 1.5 of a byte, truncated, kept to 255 (the skill-69 boost of the strength byte).
inline u32 boosted(u32 value) {
  const u32 v = kit::trunc_w(static_cast<f32>(value) * 1.5f) & 0xFFFF;
  return v < 256 ? v : 255;
}

}  // namespace game::game_task::placed_object

// Tells the local player (its virtual +84) message MESSAGE about the object in s0: (player,
// MESSAGE, 0, object, 0). Calls N1, N2.
#define PLACED_OBJECT_TELL_PLAYER(N, MESSAGE)                                                                \
  do {                                                                                                       \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                       \
    kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);                    \
    KIT_CALL_NOADDR(N##1, eboot::player_table_get);                                                          \
    kit::reg(R_A0) = kit::reg(R_V0);                                                                         \
    kit::reg(R_A1) = (MESSAGE);                                                                              \
    kit::reg(R_A2) = 0;                                                                                      \
    kit::reg(R_A3) = kit::reg(R_S0);                                                                         \
    kit::reg(R_T0) = 0;                                                                                      \
    KIT_CALL_TO_NOADDR(N##2, psp_load_u32(psp_load_u32(kit::reg(R_A0)) +                                     \
                                          PLAYER_CHARACTER_VT_STATE_REPORT));           \
  } while (0)
