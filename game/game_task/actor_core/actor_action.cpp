// The actor's action change (locally or through the network request), its action entry and entry
// reset, and its movement by a body-frame velocity.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_action.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

u32 method(u32 object, u32 offset) { return word(word(object) + offset); }

bool network_play() { return (word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

// Per-layer fields that a change clears unless the new pair keeps them.
constexpr u32 KEPT_FLAGS = 0x00100100;

}  // namespace

// 0x09ac8818 actor_set_action_pair: a0 = actor, a1 = action set, a2 = action number; stores the
// pair, clears the step bytes, the per-layer fields (except for pairs (1, 8), (1, 2), (1, 10)) and
// the flag set but bits 8 and 20. The actor in s0.
constexpr kit::frame_layout ACTOR_SET_ACTION_PAIR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_set_action_pair) {
  KIT_BEGIN(actor_set_action_pair);
  KIT_FRAME_OPEN(ACTOR_SET_ACTION_PAIR_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET, static_cast<u8>(reg(R_A1)));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER, static_cast<u8>(reg(R_A2)));
  for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES + i, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 10;
      KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
      if ((reg(R_V0) & 0xFF) == 0) {
        for (u32 i = 0; i < 4; ++i) {
          psp_store_u8(reg(R_S0) + GAME_ACTOR_BLEND_ENABLED + i, 0);
          psp_store_u16(reg(R_S0) + GAME_ACTOR_BLEND_MOTION + 2 * i, 0);
          psp_store_u16(reg(R_S0) + GAME_ACTOR_BLEND_WEIGHT + 2 * i, 0);
        }
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::actor_layer_motion_timer_update);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAG_SET_LOW, word(reg(R_S0) + GAME_ACTOR_FLAG_SET_LOW) & KEPT_FLAGS);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAG_SET_HIGH, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac87e8 actor_set_action: a0 = actor, a1 = set, a2 = number; the pair change with the turning
// state cleared first and the changed marker set last. The actor in s0.
constexpr kit::frame_layout ACTOR_SET_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_set_action) {
  KIT_BEGIN(actor_set_action);
  KIT_FRAME_OPEN(ACTOR_SET_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, 0);
  KIT_CALL_NOADDR(1, actor_set_action_pair);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8630 actor_change_action_seeded: a0 = actor, a1 = set, a2 = number; a fresh action seed
// from random stream 0, then actor_set_action. The actor in s0, the set in s1, the number in s2.
constexpr kit::frame_layout ACTOR_CHANGE_ACTION_SEEDED_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(actor_change_action_seeded) {
  KIT_BEGIN(actor_change_action_seeded);
  KIT_FRAME_OPEN(ACTOR_CHANGE_ACTION_SEEDED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED, static_cast<u16>(reg(R_V0)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, actor_set_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8690 actor_change_action: a0 = actor, a1 = set, a2 = number, a3 = mode; without network
// play the seeded change; in network play the mode decides how the change goes through the network
// request. The actor in s0, the set in s1, the number in s2, the mode in s3.
constexpr kit::frame_layout ACTOR_CHANGE_ACTION_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(actor_change_action) {
  KIT_BEGIN(actor_change_action);
  KIT_FRAME_OPEN(ACTOR_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  if (!network_play()) {
    KIT_CALL_NOADDR(1, actor_change_action_seeded);
  } else if (reg(R_S3) == 0) {
    KIT_CALL_NOADDR(2, actor_set_action);
  } else if (reg(R_S3) <= 4) {
    reg(R_A3) = reg(R_S3) == 4 ? 1 : 0;
    KIT_CALL_NOADDR(3, actor_action_network_request);
    if (reg(R_S3) == 2 || (reg(R_S3) >= 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      KIT_CALL_NOADDR(4, actor_set_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac89e0 actor_call_vslot_116: a0 = actor; continues in its virtual method +116 with every
// register unchanged.
KIT_BODY(actor_call_vslot_116) {
  KIT_ENTER(actor_call_vslot_116);
  KIT_JUMP(method(reg(R_A0), GAME_ACTOR_VT_METHOD_116));
}

// 0x09ac89f0 actor_enter_action_with_slots: a0 = actor, a1 = set, a2 = number, a3 passed on; lines
// the slot triples up (A into B while controlled here, B into A otherwise), then enters the pair
// through the virtual method +136; v0 = its result. The actor in s0, the set in s1, the number in
// s2, a3 in s3. Its second entry 0x09ac8a70 is actor_change_action_seeded's, reached through the
// game's data.
constexpr kit::frame_layout ACTOR_ENTER_ACTION_WITH_SLOTS_FRAME{
    32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(actor_enter_action_with_slots, inner(0x09ac8a70));
KIT_BODY(actor_enter_action_with_slots) {
  KIT_BEGIN(actor_enter_action_with_slots);
  KIT_FRAME_OPEN(ACTOR_ENTER_ACTION_WITH_SLOTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, actor_copy_slots_1284_to_1290);
  } else {
    KIT_CALL_NOADDR(2, actor_copy_slots_1290_to_1284);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_TO_NOADDR(3, method(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09ac8a70);  // the second entry of actor_change_action_seeded
  KIT_TAIL(actor_change_action_seeded);
  KIT_END();
}

// 0x09ac8a78 actor_action_entry_reset: a0 = actor; once per action start (motion flag 0x10), clears
// the step state, takes the first step entry and clears the per-action bytes and areas. The actor
// in s0.
constexpr kit::frame_layout ACTOR_ACTION_ENTRY_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_action_entry_reset) {
  KIT_BEGIN(actor_action_entry_reset);
  KIT_FRAME_OPEN(ACTOR_ACTION_ENTRY_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_ENTRY_RESET_DUE) != 0) {
    {
      const u32 actor = reg(R_S0);
      psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 0);
      psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, word(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_ENTRY_RESET_DUE);
      psp_store_u8(actor + GAME_ACTOR_EVENTS_ACTIVE, 0);
      psp_store_u16(actor + GAME_ACTOR_DECISION_COUNTER, 0);
      psp_store_u16(actor + GAME_ACTOR_MAIN_SCRIPT, 0);
    }
    KIT_CALL_NOADDR(1, actor_action_step_entry_first);
    {
      const u32 actor = reg(R_S0);
      psp_store_u32(actor + GAME_ACTOR_CURSOR_MAIN, reg(R_V0));
      psp_store_u8(actor + GAME_ACTOR_SUB_VARIANT, 0xFF);
      psp_store_u8(actor + GAME_ACTOR_SUB_LIMIT, 0xFF);
      psp_store_u8(actor + GAME_ACTOR_ROUTE_STEP, 0xFF);
      psp_store_u8(actor + GAME_ACTOR_ROUTE_STEPS, 0xFF);
      psp_store_u16(actor + GAME_ACTOR_ROUTE_TARGET_AREA, 0xFFFF);
      psp_store_u16(actor + GAME_ACTOR_PREVIOUS_AREA, 0xFFFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac8dc8 matrix_identity: a0 = 4x4 float matrix; the identity (the name matrix_set_identity is
// taken by the task's other copy at 0x09b5e9c0).
KIT_BODY(matrix_identity) {
  KIT_ENTER(matrix_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A0) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// The movement of both routines: position += the velocity turned by the angle triple at a1. The
// actor in s0, the angle triple in s1; the velocity at +0, the radians at +16, the matrix at +32.
constexpr kit::frame_layout ACTOR_MOVE_BODY_FRAME{128, {{R_RA, 124}, {R_S0, 120}, {R_S1, 116}}};
#define ACTOR_MOVE_BODY(F, ACCELERATE)                                                        \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(ACTOR_MOVE_BODY_FRAME);                                                  \
    reg(R_S0) = reg(R_A0);                                                                  \
    reg(R_S1) = reg(R_A1);                                                                  \
    for (u32 i = 0; i < 3; ++i) {                                                           \
      psp_store_float(reg(R_SP) + 4 * i, psp_load_float(reg(R_S0) + GAME_ACTOR_VELOCITY + 4 * i)); \
    }                                                                                       \
    reg(R_A0) = reg(R_SP) + 16;                                                             \
    reg(R_A1) = reg(R_S1);                                                                  \
    KIT_CALL_NOADDR(1, angles16_to_radians);                                                \
    reg(R_A0) = reg(R_SP) + 32;                                                             \
    KIT_CALL_NOADDR(2, matrix_identity);                                                \
    reg(R_A0) = reg(R_SP) + 32;                                                             \
    reg(R_A1) = reg(R_SP) + 32;                                                             \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 20);                                      \
    KIT_CALL_NOADDR(3, matrix_rotate_y);                                                    \
    reg(R_A0) = reg(R_SP) + 32;                                                             \
    reg(R_A1) = reg(R_SP) + 32;                                                             \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);                                      \
    KIT_CALL_NOADDR(4, matrix_rotate_x);                                                    \
    reg(R_A0) = reg(R_SP) + 32;                                                             \
    reg(R_A1) = reg(R_SP) + 32;                                                             \
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 24);                                      \
    KIT_CALL_NOADDR(5, matrix_rotate_z);                                                    \
    for (u32 i = 0; i < 3; ++i) {                                                           \
      const u32 m = reg(R_SP) + 32;                                                         \
      const f32 d = psp_load_float(reg(R_SP) + 0) * psp_load_float(m + 4 * i) +             \
                    psp_load_float(reg(R_SP) + 4) * psp_load_float(m + MATRIX4_ROW_1 + 4 * i) +        \
                    psp_load_float(reg(R_SP) + 8) * psp_load_float(m + MATRIX4_ROW_2 + 4 * i);         \
      const u32 p = reg(R_S0) + GAME_ACTOR_POSITION + 4 * i;                                \
      psp_store_float(p, psp_load_float(p) + d);                                            \
    }                                                                                       \
    if (ACCELERATE) {                                                                       \
      for (u32 i = 0; i < 3; ++i) {                                                         \
        const u32 v = reg(R_S0) + GAME_ACTOR_VELOCITY + 4 * i;                              \
        psp_store_float(v, psp_load_float(v) + psp_load_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4 * i)); \
      }                                                                                     \
    }                                                                                       \
    KIT_FRAME_RETURN();                                                                     \
    KIT_END();                                                                              \
  }

// 0x09ac8cf8 actor_move_by_velocity: a0 = actor, a1 = angle triple; the velocity is unchanged.
ACTOR_MOVE_BODY(actor_move_by_velocity, false)
// 0x09ac8de0 actor_move_and_accelerate: a0 = actor, a1 = angle triple; then velocity +=
// acceleration.
ACTOR_MOVE_BODY(actor_move_and_accelerate, true)

}  // namespace game::game_task
