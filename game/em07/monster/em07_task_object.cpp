// Em07TaskObject, the em07 overlay's task-object class: one row of the em07 record table carried
// for an owner actor. Constructor, deleting destructor, the four initialisers the resident
// factories run, its begin and record steps, and the small forwarding methods. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em07/monster/em07_steps.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em07/em07_task_object.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

constexpr u32 CLASS_CODE = 5;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 HALVED_RECORD = 71;
constexpr u32 MANAGED_POSITION = 16;  // its position floats

// The owner's part of every initialiser: record index, slot, life state, motion code, owner, yaw;
// the owner's bytes +829 and +1016 cleared.
void init_common(u32 o, u32 w, u32 record) {
  psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
  psp_store_u8(o + TASK_OBJECT_KIND, record & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
  psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
  psp_store_u32(o + TASK_OBJECT_OWNER, w);
  psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
}

void rotation_from(u32 o, u32 w) {
  psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
  psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
  psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
}

void init_finish(u32 o, u32 w, u32 explicit_position, u32 value) {
  psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
  psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, explicit_position);
  psp_store_u8(o + EM07_TASK_OBJECT_VALUE, value & 0xFF);
  task_object_link_last(o);
}

// The slot actor of the object, or 0 when its slot byte is 20 or more.
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

u32 slot_u16(u32 s, u32 field) { return s == 0 ? 0u : psp_load_u16(s + field); }

}  // namespace

// The default vector at `from` into +120 .. +128 when any of its words is not zero.
#define EM07_DEFAULT_VECTOR(N, from)                                                      \
  do {                                                                                    \
    reg(R_A0) = (from);                                                                   \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                     \
    if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, (from), 3); \
  } while (0)

// 0x09d24218 em07_task_object_construct: a0 the object; v0 = the object. 16-byte frame: s0
// (object) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em07_task_object_construct);
KIT_BODY(em07_task_object_construct) {
  KIT_BEGIN(em07_task_object_construct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM07_TASK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24250 em07_task_object_destruct: a0 the object or 0, a1 flags; v0 = a0.
MONSTER_DELETING_DESTRUCTOR(em07_task_object_destruct, TASK_OBJECT_VTABLE, EM07_TASK_VTABLE,
                            game_task::task_object_destruct, game_task::task_object_delete)

// 0x09d242b0 em07_task_object_init_owner: a0 the object, a1 the owner, a2 the record index.
KIT_BODY(em07_task_object_init_owner) {
  KIT_ENTER(em07_task_object_init_owner);
  init_common(reg(R_A0), reg(R_A1), reg(R_A2));
  rotation_from(reg(R_A0), reg(R_A1));
  init_finish(reg(R_A0), reg(R_A1), 0, 0);
  KIT_RETURN();
}

// 0x09d24348 em07_task_object_init_owner_value: a0 the object, a1 the owner, a2 the record index,
// a3 the value byte.
KIT_BODY(em07_task_object_init_owner_value) {
  KIT_ENTER(em07_task_object_init_owner_value);
  init_common(reg(R_A0), reg(R_A1), reg(R_A2));
  rotation_from(reg(R_A0), reg(R_A1));
  init_finish(reg(R_A0), reg(R_A1), 0, reg(R_A3));
  KIT_RETURN();
}

// 0x09d243e0 em07_task_object_init_at_point: a0 the object, a1 the owner, a2 the position (four
// floats), a3 the record index.
KIT_BODY(em07_task_object_init_at_point) {
  KIT_ENTER(em07_task_object_init_at_point);
  init_common(reg(R_A0), reg(R_A1), reg(R_A3));
  task_object_copy_words(reg(R_A0) + TASK_OBJECT_POSITION, reg(R_A2), 4);
  psp_store_u32(reg(R_A0) + TASK_OBJECT_ANGLE_X, 0);
  psp_store_u32(reg(R_A0) + TASK_OBJECT_ANGLE_Y, 0);
  psp_store_u32(reg(R_A0) + TASK_OBJECT_ANGLE_Z, 0);
  init_finish(reg(R_A0), reg(R_A1), 1, 0);
  KIT_RETURN();
}

// 0x09d24480 em07_task_object_init_on_effect: a0 the object, a1 a class-0x0d ManagedObject (its
// word +12 the owner), a2 the record index.
KIT_BODY(em07_task_object_init_on_effect) {
  KIT_ENTER(em07_task_object_init_on_effect);
  {
    const u32 o = reg(R_A0), w = psp_load_u32(reg(R_A1) + MANAGED_OBJECT_OWNER);
    init_common(o, w, reg(R_A2));
    rotation_from(o, w);
    task_object_copy_words(o + TASK_OBJECT_POSITION, reg(R_A1) + MANAGED_POSITION, 3);
    init_finish(o, w, 1, 0);
  }
  KIT_RETURN();
}

// 0x09d24538 em07_task_object_empty_a
KIT_BODY(em07_task_object_empty_a) {
  KIT_ENTER(em07_task_object_empty_a);
  KIT_RETURN();
}

// 0x09d24898 em07_task_object_empty_b
KIT_BODY(em07_task_object_empty_b) {
  KIT_ENTER(em07_task_object_empty_b);
  KIT_RETURN();
}

// 0x09d24540 em07_task_object_begin: a0 the object; loads its row for the slot actor, the row's
// word and delay, and the default vector. 32-byte frame: s0 (object) +16, s1 (slot actor) +20,
// ra +28.
constexpr kit::frame_layout FRAME_32_RA_S0_S1{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em07_task_object_begin);
KIT_BODY(em07_task_object_begin) {
  KIT_BEGIN(em07_task_object_begin);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM07_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM07_TASK_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, slot_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == HALVED_RECORD) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, psp_load_u8(reg(R_S0) + EM07_TASK_OBJECT_VALUE) >> 1);
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const u32 blend = kit::sext16(slot_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND));
    const s32 rem = kit::as_signed(blend) % 100;
    const u32 a = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 sum = kit::sub(kit::sub(kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), a),
                                      slot_u16(reg(R_S1), GAME_ACTOR_MOTION_START)), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::as_signed(kit::sext8(sum)) < 0 ? 0u : sum);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM07_DEFAULT_VECTOR(5, EM07_TASK_BEGIN_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24728 em07_task_object_track_owner_motion: a0 the object; its record is dropped once the
// slot actor's layer-0 motion is no longer the one it was made in. 16-byte frame: s0 (object) +8,
// ra +12.
KIT_ENTRIES(em07_task_object_track_owner_motion);
KIT_BODY(em07_task_object_track_owner_motion) {
  KIT_BEGIN(em07_task_object_track_owner_motion);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (slot_u16(slot_actor(reg(R_S0)), GAME_ACTOR_MOTION_ID) == kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) &&
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
    goto done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM07_DEFAULT_VECTOR(1, EM07_TASK_TRACK_VECTOR);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d247e0 em07_task_object_clear_record: a0 the object. 16-byte frame: s0 (object) +8, ra +12.
KIT_ENTRIES(em07_task_object_clear_record);
KIT_BODY(em07_task_object_clear_record) {
  KIT_BEGIN(em07_task_object_clear_record);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM07_DEFAULT_VECTOR(1, EM07_TASK_CLEAR_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24850 em07_task_object_forward40_a, with _b .. _d at 0x09d24860, 0x09d24870, 0x09d24880:
// each jumps to the object's virtual slot +40 with a0 .. a3 and ra unchanged.
KIT_ENTRIES(em07_task_object_forward40_a, inner(0x09d24860), inner(0x09d24870), inner(0x09d24880));
KIT_BODY(em07_task_object_forward40_a) {
  KIT_BEGIN(em07_task_object_forward40_a);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d24860);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d24870);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d24880);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d24890 em07_task_object_reset_vector: a0 the object; the base default vector.
KIT_BODY(em07_task_object_reset_vector) {
  KIT_BEGIN(em07_task_object_reset_vector);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

}  // namespace game::em07
