// Forms that the set-down, hand-held and launched task-object classes share around their draw
// node (the TaskSlot at +132): the deleting destructor that gives the node back, the render-list
// method that queues it, the node's per-frame point, and the positioned sound these classes ask
// for. Include after the kit headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"

namespace game::game_task::node_forms {

// An actor of the task's actor table by number; 0 for a number of 20 or more.
inline u32 table_actor(u32 n) {
  if (n >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * n);
}

// The node takes the object's position quad and may be queued again this frame.
inline void sync_node(u32 object, u32 node) {
  task_object_copy_words(node + TASK_SLOT_POSITION, object + TASK_OBJECT_POSITION, 4);
  psp_store_u32(node + TASK_SLOT_FLAGS, psp_load_u32(node + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
}

// A turn word (65536 units a turn, read signed) in radians, in the game's order of steps.
inline f32 turn_radians(u32 word) {
  return static_cast<f32>(kit::as_signed(word)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
}

// The three stack words of a positioned sound request (sp +0, +4, +8).
inline void clear_sound_stack_words() {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(kit::reg(R_SP) + i, 0);
}

// A set-down object of the local player (its owner's table index is GameState byte +40) counts
// in the GameState byte COUNTER and takes MARK in MARK_FIELD; another player's changes nothing.
inline void count_local_player(u32 object, u32 owner, u32 counter, u32 mark_field, u32 mark) {
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  if (psp_load_u8(state + GAME_STATE_PLAYER_INDEX) != psp_load_u16(owner + GAME_ACTOR_TASK_SLOT)) return;
  psp_store_u8(state + counter, kit::add(psp_load_u8(state + counter), 1) & 0xFF);
  psp_store_u8(object + mark_field, mark);
}

// The count of GameState byte COUNTER one lower (8-bit), with no test.
inline void uncount_local_player(u32 counter) {
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(state + counter, kit::sub(psp_load_u8(state + counter), 1) & 0xFF);
}

}  // namespace game::game_task::node_forms

// The deleting destructor of a class with a draw node: a null object returns 0; otherwise the
// class's table back, the node (when set) given back to the manager without clearing +132, the
// base destructor with flag 0 and the empty deleting step for a positive s16 flag; v0 = object.
// 16 bytes: s0 the object +0, s1 the flag +4, ra +12.
#define TASK_NODE_OBJECT_DESTRUCT(F, TABLE)                                     \
  KIT_ENTRIES(F);                                                               \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                                   \
    kit::reg(R_S0) = kit::reg(R_A0);                                            \
    kit::reg(R_S1) = kit::reg(R_A1);                                            \
    if (kit::reg(R_S0) != 0) {                                                  \
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));              \
      if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {         \
        kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                 \
        kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY); \
        KIT_CALL_NOADDR(1, task_slot_free);                                     \
      }                                                                         \
      kit::reg(R_A0) = kit::reg(R_S0);                                          \
      kit::reg(R_A1) = 0;                                                       \
      KIT_CALL_NOADDR(2, task_object_destruct);                                 \
      if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {                    \
        kit::reg(R_A0) = kit::reg(R_S0);                                        \
        KIT_CALL_NOADDR(3, task_object_delete);                                 \
      }                                                                         \
    }                                                                           \
    kit::reg(R_V0) = kit::reg(R_S0);                                            \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// The render-list method (virtual +20, a1 the walk's flag byte): a node whose bit 0x4 is clear
// goes into render layer LAYER (an expression of the object in s0) at its point, and with a flag
// byte of 0 it is marked so that it goes in once a frame; then the base method.
// 16 bytes: s0 the object +0, s1 the flag +4, ra +12.
#define TASK_NODE_OBJECT_QUEUE(F, LAYER)                                                          \
  KIT_ENTRIES(F);                                                                                 \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                              \
    kit::reg(R_S1) = kit::reg(R_A1);                                                              \
    {                                                                                             \
      const u32 node = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);                     \
      if (node == 0 || (psp_load_u32(node + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) != 0) {      \
        kit::reg(R_A0) = 0;                                                                       \
      } else {                                                                                    \
        kit::reg(R_A0) = 1;                                                                       \
      }                                                                                           \
    }                                                                                             \
    if (kit::reg(R_A0) != 0) {                                                                    \
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);                     \
      kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                           \
      kit::reg(R_A1) = (LAYER);                                                                   \
      kit::reg(R_A3) = kit::add(kit::reg(R_A2), TASK_SLOT_POSITION);                              \
      kit::reg(R_T0) = 0;                                                                         \
      KIT_CALL_NOADDR(1, eboot::camera_project_point);                                            \
      if ((kit::reg(R_S1) & 0xFF) == 0) {                                                         \
        const u32 node = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);                   \
        psp_store_u32(node + TASK_SLOT_FLAGS, psp_load_u32(node + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED); \
      }                                                                                           \
    }                                                                                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                                              \
    kit::reg(R_A1) = kit::reg(R_S1);                                                              \
    KIT_CALL_NOADDR(2, task_object_noop);                                                         \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

// The state record RECORD copied to the frame at sp + SLOT and, when the copy is not null, into
// the object in s0 (calls N).
#define TASK_NODE_STATE_COPY_IF_SET(N, RECORD, SLOT)                                                 \
  do {                                                                                               \
    task_object_copy_words(kit::add(kit::reg(R_SP), (SLOT)), (RECORD), 3);                           \
    kit::reg(R_A0) = kit::add(kit::reg(R_SP), (SLOT));                                               \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                    \
    if (kit::reg(R_V0) != 0) {                                                                       \
      task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, kit::add(kit::reg(R_SP), (SLOT)), 3); \
    }                                                                                                \
  } while (0)

// Message K to the local player's character (the player table's entry of GameState byte +40)
// through its virtual +84 with (player, K, 0, the object OBJ, 0) (calls N1, N2; OBJ a
// callee-saved register).
#define TASK_NODE_PLAYER_MESSAGE(N, K, OBJ)                                                                 \
  do {                                                                                                 \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                 \
    kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);              \
    KIT_CALL_NOADDR(N##1, eboot::player_table_get);                                                    \
    kit::reg(R_A0) = kit::reg(R_V0);                                                                   \
    kit::reg(R_A1) = (K);                                                                              \
    kit::reg(R_A2) = 0;                                                                                \
    kit::reg(R_A3) = (OBJ);                                                                            \
    kit::reg(R_T0) = 0;                                                                                \
    KIT_CALL_TO_NOADDR(N##2, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + PLAYER_CHARACTER_VT_STATE_REPORT)); \
  } while (0)

// A positioned sound at the object OBJ's position (+64): bank 1, sound ID, tag TAG, level LEVEL,
// the other words 0 (call N). The caller's frame keeps sp +0..+11 for the stack words.
#define TASK_NODE_SOUND_AT(N, OBJ, ID, TAG, LEVEL)                            \
  do {                                                                        \
    kit::reg(R_T0) = (TAG);                                                   \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                         \
    kit::reg(R_A1) = 1;                                                       \
    kit::reg(R_A2) = (ID);                                                    \
    kit::reg(R_A3) = 0;                                                       \
    kit::reg(R_T1) = 0;                                                       \
    kit::reg(R_T2) = kit::add((OBJ), TASK_OBJECT_POSITION);                   \
    kit::reg(R_T3) = (LEVEL);                                                 \
    ::game::game_task::node_forms::clear_sound_stack_words();                 \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at);                       \
  } while (0)

// The same with the object's own sound tag (task_object_sound_tag, calls N1 and N2).
#define TASK_NODE_TAGGED_SOUND_AT(N, OBJ, ID, LEVEL)   \
  do {                                                 \
    kit::reg(R_A0) = (OBJ);                            \
    KIT_CALL_NOADDR(N##1, task_object_sound_tag);      \
    TASK_NODE_SOUND_AT(N##2, (OBJ), (ID), kit::reg(R_V0), (LEVEL)); \
  } while (0)

// The overlay's two maths routines, each at two addresses: f0 = the VFPU square root of f12
// (f12 kept at sp +0 of a 16-byte frame), and f0 = atan2(f12, f13) in radians on the VFPU.
inline constexpr kit::frame_layout TASK_NODE_VFPU_SQRT_FRAME{16, {}};
#define TASK_NODE_VFPU_SQRT(F)                                                       \
  KIT_BODY(F) {                                                                      \
    KIT_ENTER(F);                                                                    \
    KIT_FRAME_OPEN(TASK_NODE_VFPU_SQRT_FRAME);                                       \
    psp_store_float(kit::reg(R_SP), guest_regs.f[12]);                               \
    guest_regs.f[0] = ::game::game_task::vec::vsqrt(psp_load_float(kit::reg(R_SP))); \
    KIT_FRAME_RETURN();                                                              \
  }
inline constexpr kit::frame_layout TASK_NODE_VFPU_ATAN2_FRAME{16, {}};
#define TASK_NODE_VFPU_ATAN2(F)                                                                    \
  KIT_BODY(F) {                                                                                    \
    KIT_ENTER(F);                                                                                  \
    KIT_FRAME_OPEN(TASK_NODE_VFPU_ATAN2_FRAME);                                                    \
    guest_regs.f[0] = ::game::game_task::actor_angle::atan2(guest_regs.f[12], guest_regs.f[13]);   \
    KIT_FRAME_RETURN();                                                                            \
  }
