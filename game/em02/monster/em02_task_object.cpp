// Em02TaskObject, the em02 overlay's task-object class: one row of the em02 record table carried
// for an owner actor, watching the owner's motion (for record 30 its action) and changing state
// when it differs. Constructor, deleting destructor, the two initialisers the resident factories
// run, set-up, watch and finish states, and the small forwarders. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {


constexpr u32 CLASS_CODE = 4;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 RECORD_LAYER1 = 3;              // the record whose correction reads layer 1
constexpr u32 RECORD_HOLD = 2, RECORD_MOTION_WATCH = 30;
constexpr u32 HOLD_DURATION = 99, WATCH_DURATION = 60;
constexpr u32 WATCHED_MOTION = 1036;
constexpr u32 WATCHED_GROUP = 3;
constexpr u32 SOURCE_POSITION = 16;  // its position floats

// The owner's part of both initialisers: record number, slot, life state, motion, owner, yaw and
// rotation.
void init_owner(u32 o, u32 w, u32 record) {
  psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
  psp_store_u8(o + TASK_OBJECT_KIND, record & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
  psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
  psp_store_u32(o + TASK_OBJECT_OWNER, w);
  psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
  psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
  psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
}
void clear_owner_bytes(u32 w) {
  psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
}

// The slot actor of the object, or 0 when its slot byte is 20 or more; the owner's fields read as
// 0 without one.
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}
u32 owner_u16(u32 w, u32 field) { return w == 0 ? 0u : psp_load_u16(w + field); }
u32 owner_u8(u32 w, u32 field) { return w == 0 ? 0u : psp_load_u8(w + field); }

}  // namespace

// Installs the state record at FROM into +120 .. +128 when any of its words is not zero; the
// object in s0, N numbers the call.
#define EM02_INSTALL(N, FROM)                                                                 \
  do {                                                                                        \
    kit::reg(R_A0) = (FROM);                                                                  \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                             \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (FROM), 3); \
  } while (0)

// 0x09d28560 em02_task_object_construct: a0 the object; v0 = the object. 16-byte frame: s0
// (object) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em02_task_object_construct) {
  KIT_BEGIN(em02_task_object_construct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM02_TASK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28598 em02_task_object_destruct: a0 the object or 0, a1 the delete flag (s16); v0 = a0.
// 16-byte frame: s0 (object) +4, s1 (flag) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em02_task_object_destruct) {
  KIT_BEGIN(em02_task_object_destruct);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM02_TASK_VTABLE);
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

// 0x09d285f8 em02_task_object_init_from_actor: a0 the object, a1 the owner, a2 the record number.
KIT_BODY(em02_task_object_init_from_actor) {
  KIT_ENTER(em02_task_object_init_from_actor);
  init_owner(reg(R_A0), reg(R_A1), reg(R_A2));
  clear_owner_bytes(reg(R_A1));
  task_object_link_last(reg(R_A0));
  KIT_RETURN();
}

// 0x09d28688 em02_task_object_init_from_object: a0 the object, a1 a source ManagedObject (its
// owner at +12, its position at +16), a2 the record number.
KIT_BODY(em02_task_object_init_from_object) {
  KIT_ENTER(em02_task_object_init_from_object);
  {
    const u32 o = reg(R_A0), w = psp_load_u32(reg(R_A1) + MANAGED_OBJECT_OWNER);
    init_owner(o, w, reg(R_A2));
    task_object_copy_words(o + TASK_OBJECT_POSITION, reg(R_A1) + SOURCE_POSITION, 3);
    clear_owner_bytes(w);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, 1);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d28740 em02_task_object_noop_a
KIT_BODY(em02_task_object_noop_a) {
  KIT_ENTER(em02_task_object_noop_a);
  KIT_RETURN();
}

// 0x09d28748 em02_task_object_setup: a0 the object. Loads its row for the slot actor, the row's
// value and the corrected delay, takes a serial, runs virtual slot +36 and installs the set-up
// state. 32-byte frame: s0 (object) +16, s1 (slot actor) +20, ra +28.
constexpr kit::frame_layout FRAME_32_RA_S0_S1{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em02_task_object_setup) {
  KIT_BEGIN(em02_task_object_setup);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM02_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM02_TASK_VALUES + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const u32 layer = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == RECORD_LAYER1 ? 2 : 0;
    const u32 x = kit::sext16(owner_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND + layer));
    const u32 y = owner_u16(reg(R_S1), GAME_ACTOR_MOTION_START + layer);
    const s32 rem = kit::as_signed(x) % 100;
    const u32 r = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 d = kit::sub(kit::sub(r, y), 1);
    const u32 sum = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), d & 0xFF) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, (sum & 0x80) != 0 ? 0u : sum);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM02_INSTALL(5, EM02_TASK_SETUP_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d289b0 em02_task_object_watch_owner: a0 the object. Stays while the owner plays the motion
// it was made in (record 30: while the owner is in action (3, 12), (3, 13) or (3, 20)); otherwise
// leaves the row and installs the next state. 16-byte frame: s0 (object) +4, s1 (slot actor) +8,
// ra +12.
KIT_BODY(em02_task_object_watch_owner) {
  KIT_BEGIN(em02_task_object_watch_owner);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == RECORD_HOLD) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HOLD_DURATION);
  }
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == RECORD_MOTION_WATCH) {
    const u32 watch = psp_load_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2);
    const bool in_motion = owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) == WATCHED_MOTION;
    if (watch == 0) {
      if (in_motion) {
        psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 1);
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, WATCH_DURATION);
      } else {
        psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HOLD_DURATION);
      }
    } else if (watch == 1 && !(in_motion && psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0)) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      EM02_INSTALL(1, EM02_TASK_LEFT_MOTION_STATE);
    }
    {
      const u32 group = owner_u8(reg(R_S1), GAME_ACTOR_ACTION_SET), number = owner_u8(reg(R_S1), GAME_ACTOR_ACTION_NUMBER);
      if (group == WATCHED_GROUP && (number == 12 || number == 13 || number == 20)) goto watch_done;
    }
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    EM02_INSTALL(2, EM02_TASK_ACTION_END_STATE);
    goto watch_done;
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) == owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) &&
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
    goto watch_done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM02_INSTALL(3, EM02_TASK_MOTION_CHANGE_STATE);
watch_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28be8 em02_task_object_finish: a0 the object; leaves the row and installs the finishing
// state. 16-byte frame: s0 (object) +8, ra +12.
KIT_BODY(em02_task_object_finish) {
  KIT_BEGIN(em02_task_object_finish);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM02_INSTALL(1, EM02_TASK_FINISH_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28c58 em02_task_object_call_v36: a0 the object; its virtual slot +36, a0 unchanged.
KIT_BODY(em02_task_object_call_v36) {
  KIT_BEGIN(em02_task_object_call_v36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d28c68 em02_task_object_call_v40_a, and its twins 0x09d28c78 and 0x09d28c88: a0 the object;
// its virtual slot +40, a0 unchanged.
KIT_ENTRIES(em02_task_object_call_v40_a, inner(0x09d28c78), inner(0x09d28c88));
KIT_BODY(em02_task_object_call_v40_a) {
  KIT_BEGIN(em02_task_object_call_v40_a);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d28c78);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d28c88);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d28c98 em02_task_object_reset_state: a0 the object; the reset of its state record.
KIT_BODY(em02_task_object_reset_state) {
  KIT_BEGIN(em02_task_object_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

}  // namespace game::em02
