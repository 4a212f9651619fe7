// CarriedTaskObject, the 240-byte task object of class code 49 that spawn_task_object_36 makes
// for an acting owner: it sits midway between the owner's joints 6 and 9, turned like the owner,
// and holds one TaskSlot for its whole life (the slot carries its drawing callback and position).
// This source holds its record, creation, start, draw-pass entry and small methods. No Part
// gives these routines' guest frames: the ones that call open the class routines' shared 16-byte
// frame (s0 the object, s1 the owner or flag). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game/game_task/task_object_classes/carried_placed_forms.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/carried_task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_GROWN_HIGHER = 1;  // the kind that rises with its scale
constexpr u32 JOINT_A = 6, JOINT_B = 9;
constexpr u32 HAND_ON_ABILITY = 0x2000000;  // in the owner's COMPANION_CHARACTER_ABILITY_FLAGS: hand 1 on
constexpr u32 PULSE_START = 340, PHASE_START = 30;
constexpr u32 DRAW_BUCKET = 5;

// The frame of carried_object_place: the two joint positions, then the saves.
constexpr u32 PLACE_FRAME = 48;
constexpr u32 PLACE_JOINT_A = 0, PLACE_JOINT_B = 16;
constexpr u32 PLACE_S0 = 32, PLACE_S1 = 36, PLACE_RA = 44;

}  // namespace

// 0x09b9d600 carried_object_construct: a0 object; the base, then table 0x089BDA18. v0 = a0.
TASK_OBJECT_CONSTRUCT(carried_object_construct, CARRIED_OBJECT_TABLE)

// 0x09b9d638 carried_object_destruct: a0 object or 0, a1 flags. The class's table back, its
// TaskSlot returned, the base destructor with flags 0, the delete for positive flags. v0 = a0.
KIT_ENTRIES(carried_object_destruct);
KIT_BODY(carried_object_destruct) {
  KIT_BEGIN(carried_object_destruct);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, CARRIED_OBJECT_TABLE);
    if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9d6b0 carried_object_init: a0 object, a1 owner, a2 kind. Class code 49, the kind, the
// owner's slot, life state, yaw and area, placed at the owner's hands, the owner's bytes +829 and
// +1016 cleared; linked.
KIT_ENTRIES(carried_object_init);
KIT_BODY(carried_object_init) {
  KIT_BEGIN(carried_object_init);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, CARRIED_TASK_OBJECT_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, carried_object_place);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_PERSISTENT, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_SPAWN_HOLD, 0);
  record_object_link(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9da48 carried_object_place: a0 object, a1 owner. The object midway between the owner's
// joints 6 and 9, 20 above it (kind 1: 20 x its scale), and the owner's angle words copied.
constexpr kit::frame_layout CARRIED_OBJECT_PLACE_FRAME{
    PLACE_FRAME, {{R_S0, PLACE_S0}, {R_S1, PLACE_S1}, {R_RA, PLACE_RA}}};
KIT_ENTRIES(carried_object_place);
KIT_BODY(carried_object_place) {
  KIT_BEGIN(carried_object_place);
  KIT_FRAME_OPEN(CARRIED_OBJECT_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), PLACE_JOINT_A);
  reg(R_A2) = JOINT_A;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), PLACE_JOINT_B);
  reg(R_A2) = JOINT_B;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  {
    const u32 a = kit::add(reg(R_SP), PLACE_JOINT_A), b = kit::add(reg(R_SP), PLACE_JOINT_B);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION, (psp_load_float(b) + psp_load_float(a)) * 0.5f);
    f32 y = (psp_load_float(b + VEC4_Y) + psp_load_float(a + VEC4_Y)) / 2.0f;
    if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_GROWN_HIGHER) {
      y = y + 20.0f * psp_load_float(reg(R_S0) + CARRIED_TASK_OBJECT_SCALE);
    } else {
      y = y + 20.0f;
    }
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, y);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 8, (psp_load_float(b + VEC4_Z) + psp_load_float(a + VEC4_Z)) * 0.5f);
  }
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, psp_load_u32(reg(R_S1) + GAME_ACTOR_PITCH));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Z, psp_load_u32(reg(R_S1) + GAME_ACTOR_ROLL));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9db40 carried_object_reset_timers: a0 object. Record state 0, pulse reference 340, phase
// counter 30, scale 0.0.
KIT_BODY(carried_object_reset_timers) {
  KIT_ENTER(carried_object_reset_timers);
  const u32 object = reg(R_A0);
  psp_store_u8(object + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u16(object + CARRIED_TASK_OBJECT_PULSE_REFERENCE, PULSE_START);
  psp_store_u16(object + CARRIED_TASK_OBJECT_PHASE_COUNTER, PHASE_START);
  psp_store_float(object + CARRIED_TASK_OBJECT_SCALE, 0.0f);
  KIT_RETURN();
}

// 0x09b9e338 psp_func_09B9E338 (the class's matrix_set_identity): a0 = 16 floats, rows of 16
// bytes; 1.0 on the diagonal, 0.0 elsewhere.
KIT_BODY(psp_func_09B9E338) {
  KIT_ENTER(psp_func_09B9E338);
  const u32 m = reg(R_A0);
  for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09b9e350 carried_object_start: a0 object. Timers reset, a TaskSlot (none free: the default
// state, and nothing more), the slot's object and callback record, byte +224 from the owner's
// flag, a serial, the start state, then virtual +36.
KIT_ENTRIES(carried_object_start);
KIT_BODY(carried_object_start) {
  KIT_BEGIN(carried_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, carried_object_reset_timers);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, task_slot_alloc);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_S1));
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, task_object_clear_state);
  } else {
    reg(R_A0) = CARRIED_SLOT_RECORD;
    KIT_CALL_NOADDR(4, eboot::vec3_bits_nonzero);
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_S1) + TASK_SLOT_TARGET, reg(R_S0));
      task_forms::copy_record(reg(R_S1) + TASK_SLOT_DRAW_RECORD, CARRIED_SLOT_RECORD);
    }
    const u32 owner = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    if ((psp_load_u32(owner + COMPANION_CHARACTER_ABILITY_FLAGS) & HAND_ON_ABILITY) != 0) {
      psp_store_u8(reg(R_S0) + CARRIED_TASK_OBJECT_HAND_ON, 1);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, task_object_take_serial);
    TASK_OBJECT_STATE_IF_SET(6, CARRIED_START_STATE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(7, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9d9c0 carried_object_queue_draw: a0 object, a1 pass flag. A slot not queued since the
// last step goes into render bucket 5 by the depth of its position; a pass with flag 0 marks it
// queued (TASK_SLOT_QUEUED, which the allocator sets too). Then task_object_noop. Frame: s0
// the object, s1 the flag, s2 the slot, ra +12.
constexpr kit::frame_layout CARRIED_OBJECT_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(carried_object_queue_draw);
KIT_BODY(carried_object_queue_draw) {
  KIT_BEGIN(carried_object_queue_draw);
  KIT_FRAME_OPEN(CARRIED_OBJECT_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  if (reg(R_S2) != 0 && (psp_load_u32(reg(R_S2) + TASK_SLOT_FLAGS) & TASK_SLOT_QUEUED) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = DRAW_BUCKET;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = kit::add(reg(R_S2), TASK_SLOT_POSITION);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(1, eboot::render_bucket_insert_by_depth);
    if ((reg(R_S1) & 0xFF) == 0) {
      psp_store_u32(reg(R_S2) + TASK_SLOT_FLAGS, psp_load_u32(reg(R_S2) + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9e538 carried_object_end: a0 object. Record state 0 and the end state.
KIT_ENTRIES(carried_object_end);
KIT_BODY(carried_object_end) {
  KIT_BEGIN(carried_object_end);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(1, CARRIED_END_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b9e5a8 carried_object_relay_b: on to virtual +40.
TASK_OBJECT_FORWARD(carried_object_relay_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9e5b8 carried_object_relay_c: on to virtual +40.
TASK_OBJECT_FORWARD(carried_object_relay_c, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9e5c8 carried_object_relay_d: on to virtual +40.
TASK_OBJECT_FORWARD(carried_object_relay_d, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b9e5e0 carried_object_relay_e: on to virtual +40.
TASK_OBJECT_FORWARD(carried_object_relay_e, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b9e5d8 carried_object_finish: on to the base's default state (which finishes the object).
KIT_BODY(carried_object_finish) {
  KIT_ENTER(carried_object_finish);
  KIT_TAIL(task_object_clear_state);
}

// 0x09b9e5f0 carried_object_noop: a0 object.
TASK_OBJECT_EMPTY(carried_object_noop)

}  // namespace game::game_task
