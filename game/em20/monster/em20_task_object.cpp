// Em20TaskObject, the em20 overlay's task-object class: a record of its kind carried for the
// owner monster while the owner's layer-0 motion goes on (kind 22 also publishes a 2000-unit zone
// around the owner), with its construct, start, motion follow, stop, the forwarders and the
// destruct. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em20/em20_task_object.h"
#include "game_records/em20/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 CLASS_CODE = 17;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_RECORD_OBJECT = 32;
constexpr u32 KIND_ZONE = 22, KIND_REVERSED = 40;
constexpr u32 HELD_DURATION = 99;
constexpr u32 HALF_TURN = 0x8000;
constexpr f32 ZONE_RADIUS = 2000.0f;
constexpr u32 ZONE_HOLD = 5;
// The routines that install a handler record: 32-byte frame, s0 (object) +16, s1 (slot actor)
// +20, ra +28, the scratch record +0.
constexpr u32 FRAME = 32, SCRATCH = 0, S0_SLOT = 16, S1_SLOT = 20, RA_SLOT = 28;

bool holds_duration(u32 kind) { return kind == 28 || kind == 23 || kind == 19; }
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}
u32 slot_u16(u32 a, u32 field) { return a == 0 ? 0u : psp_load_u16(a + field); }
// The methods' frame: ra, s1 (the slot's actor) and s0 (the object).
constexpr kit::frame_layout FRAME_LAYOUT{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void take_object() {
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = slot_actor(kit::reg(R_A0));
}

}  // namespace
}  // namespace game::em20

// Installs the handler record at FROM (copied to the frame's scratch record first) into
// +120 .. +128 when any of its words is not zero; the object in s0, N numbers the call.
#define EM20_INSTALL(N, FROM)                                                                         \
  do {                                                                                                \
    task_object_copy_words(kit::add(kit::reg(R_SP), SCRATCH), (FROM), 3);                             \
    kit::reg(R_A0) = kit::add(kit::reg(R_SP), SCRATCH);                                               \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                 \
    if (kit::reg(R_V0) != 0) {                                                                        \
      task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, kit::add(kit::reg(R_SP), SCRATCH), 3); \
    }                                                                                                 \
  } while (0)

namespace game::em20 {

// 0x09d2fe88 em20_task_object_construct: a0 the object, a1 the owner, a2 the kind; v0 untouched.
// The owner's slot, rotation and layer-0 motion copied, and the object first in the manager's list.
KIT_BODY(em20_task_object_construct) {
  KIT_ENTER(em20_task_object_construct);
  {
    const u32 o = reg(R_A0), w = reg(R_A1), kind = reg(R_A2) & 0xFF;
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, kind);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    task_object_copy_words(o + TASK_OBJECT_ANGLE_X, w + GAME_ACTOR_PITCH, 4);
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    if (kind == KIND_REVERSED) {
      psp_store_u16(o + TASK_OBJECT_OWNER_YAW, kit::add(psp_load_u32(w + GAME_ACTOR_YAW), HALF_TURN) & 0xFFFF);
    } else if (kind == KIND_ZONE) {
      task_object_copy_words(o + TASK_OBJECT_POSITION, w + GAME_ACTOR_POSITION, 4);
    }
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d2ff70 em20_task_object_start: a0 the object. Its kind's record (the delay shifted by the
// slot actor's motion), the serial, kind 22's zone, and the start handler.
KIT_BODY(em20_task_object_start) {
  KIT_BEGIN(em20_task_object_start);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_object();
  reg(R_A1) = FLAG_RECORD_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM20_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM20_TASK_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, slot_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const s32 rem = kit::as_signed(kit::sext16(slot_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND))) % 100;
    const u32 a = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 v = kit::sub(kit::sub(kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), a),
                                    slot_u16(reg(R_S1), GAME_ACTOR_MOTION_START)), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, v >= 128 ? 0u : v);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_ZONE) {
    task_object_copy_words(reg(R_S0) + EM20_TASK_OBJECT_ZONE_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_float(reg(R_S0) + EM20_TASK_OBJECT_ZONE_RADIUS, ZONE_RADIUS);
    psp_store_u8(reg(R_S0) + EM20_TASK_OBJECT_ZONE_BYTE, 0);
    psp_store_u16(reg(R_S0) + EM20_TASK_OBJECT_ZONE_HOLD, ZONE_HOLD);
    psp_store_u16(reg(R_S0) + EM20_TASK_OBJECT_ZONE_ID, psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID));
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(reg(R_S0), EM20_TASK_OBJECT_ZONE_POSITION);
    KIT_CALL_NOADDR(4, game_task::task_set3_add);
  }
  EM20_INSTALL(5, EM20_TASK_AFTER_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d30170 em20_task_object_follow_motion: a0 the object. While the slot actor keeps the motion
// of the creation and the record timer runs, nothing; else the timer ended, the motion handler
// and kind 22's zone withdrawn. Kinds 19, 23 and 28 hold the second countdown at 99.
KIT_BODY(em20_task_object_follow_motion) {
  KIT_BEGIN(em20_task_object_follow_motion);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_object();
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (holds_duration(kind)) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_DURATION);
    if (kind == KIND_ZONE) psp_store_u16(reg(R_S0) + EM20_TASK_OBJECT_ZONE_HOLD, ZONE_HOLD);
    if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) == slot_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) &&
        psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
      goto done;
    }
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM20_INSTALL(1, EM20_TASK_AFTER_MOTION);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == KIND_ZONE) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(reg(R_S0), EM20_TASK_OBJECT_ZONE_POSITION);
    KIT_CALL_NOADDR(2, game_task::task_set3_remove);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d30298 em20_task_object_stop: a0 the object. The record timer ended and the stop handler.
KIT_BODY(em20_task_object_stop) {
  KIT_BEGIN(em20_task_object_stop);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_object();
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM20_INSTALL(1, EM20_TASK_AFTER_STOP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d30308 em20_task_object_reset_state: a0 the object; straight on into the base's reset.
KIT_BODY(em20_task_object_reset_state) {
  KIT_BEGIN(em20_task_object_reset_state);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

// 0x09d30310 em20_task_object_call_slot36: a0 the object; its virtual word +36, registers and ra
// unchanged.
KIT_BODY(em20_task_object_call_slot36) {
  KIT_BEGIN(em20_task_object_call_slot36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d30320, 0x09d30330 and 0x09d30340 em20_task_object_call_slot40_a/_b/_c: a0 the object; its
// virtual word +40, registers and ra unchanged.
#define EM20_CALL_SLOT40(F)                                                                            \
  KIT_BODY(F) {                                                                                        \
    KIT_BEGIN(F);                                                                                      \
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40)); \
    KIT_END();                                                                                         \
  }
EM20_CALL_SLOT40(em20_task_object_call_slot40_a)
EM20_CALL_SLOT40(em20_task_object_call_slot40_b)
EM20_CALL_SLOT40(em20_task_object_call_slot40_c)

// 0x09d30350 em20_task_object_noop: returns at once.
KIT_BODY(em20_task_object_noop) {
  KIT_ENTER(em20_task_object_noop);
  KIT_RETURN();
}

// 0x09d30358 em20_task_object_destruct: a0 the object or 0, a1 the delete flag (s16); v0 = a0.
// 16-byte frame: s0 (object) +4, s1 (flag) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em20_task_object_destruct) {
  KIT_BEGIN(em20_task_object_destruct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM20_TASK_VTABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
