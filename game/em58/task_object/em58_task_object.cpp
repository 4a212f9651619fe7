// Em58TaskObject, the em58 overlay's task-object class: one 24-byte record of the overlay's table
// carried for the monster at given frames of its motions. Constructor, destructor, the init the
// resident factory runs, the set-up, the owner check and the clear method that install the next
// handler records, and the forwarding methods. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 CLASS_CODE = 32;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 HELD_PHASE_FRAMES = 99;
constexpr u32 SCRATCH = 20;
constexpr u32 SMALL_SCRATCH = 16;

// The owner found again by its entity index, or 0 for an index of 20 or more.
u32 owner_of(u32 o) {
  const u32 i = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (i >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
}

// A halfword of the owner; 0 when there is none (the guest would read guest address 0 onward).
u32 owner_u16(u32 owner, u32 field) { return owner == 0 ? 0u : psp_load_u16(owner + field); }

bool phase_held_record(u32 record) { return record == 21 || record == 17 || record == 16 || record == 1; }

}  // namespace

// The handler record at `from`, through a frame scratch at `scratch`, into +120 .. +128 when any
// of its words is not zero (call N).
#define EM58_INSTALL_HANDLER(N, from, scratch)                                                 \
  task_object_copy_words((scratch), (from), 3);                                                \
  reg(R_A0) = (scratch);                                                                       \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                            \
  if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, (scratch), 3);

// 0x09d258f0 em58_task_object_construct: a0 = storage; v0 = a0. 16-byte frame: s0 at +8, ra at +12.
constexpr kit::frame_layout EM58_TASK_OBJECT_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_task_object_construct) {
  KIT_BEGIN(em58_task_object_construct);
  KIT_FRAME_OPEN(EM58_TASK_OBJECT_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM58_TASK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25928 em58_task_object_destruct: a0 = object or 0, a1 = flags; v0 = a0. The storage is
// deleted only for flags above 0. 16-byte frame: s0 = object at +4, s1 = flags at +8, ra at +12.
MONSTER_CHECKED_DELETING_DESTRUCTOR(em58_task_object_destruct, TASK_OBJECT_VTABLE, EM58_TASK_VTABLE,
                                    game_task::task_object_destruct, game_task::task_object_delete)

// 0x09d25988 em58_task_object_init: a0 = object, a1 = owner, a2 = record number; the owner's
// index, state, motion and angles, the owner's bytes +829 and +1016 cleared, and the object
// linked in as the list's head.
KIT_BODY(em58_task_object_init) {
  KIT_ENTER(em58_task_object_init);
  {
    const u32 o = reg(R_A0), w = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d25a18 em58_task_object_noop
KIT_BODY(em58_task_object_noop) {
  KIT_ENTER(em58_task_object_noop);
  KIT_RETURN();
}

// 0x09d25a20 em58_task_object_setup: a0 = object; the record for the owner, its row word, the
// owner's area, the first phase shifted by the owner's motion timing, a serial, virtual +36, and
// the set-up's handler record. 48-byte frame: s0 = object at +4, s1 = owner at +8, ra at +12,
// the handler scratch at +20.
constexpr kit::frame_layout EM58_TASK_OBJECT_SETUP_FRAME{
    48, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em58_task_object_setup) {
  KIT_BEGIN(em58_task_object_setup);
  KIT_FRAME_OPEN(EM58_TASK_OBJECT_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = owner_of(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM58_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM58_TASK_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const s32 rem = kit::as_signed(kit::sext16(owner_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND))) % 100;
    const u32 a = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 shift = kit::sub(kit::sub(a, owner_u16(reg(R_S1), GAME_ACTOR_MOTION_START)), 1) & 0xFF;
    const u32 sum = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), shift) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, (sum & 0x80) != 0 ? 0u : sum);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM58_INSTALL_HANDLER(5, EM58_TASK_SETUP_VECTOR, kit::add(reg(R_SP), SCRATCH))
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_INSTALL_HANDLER

// The handler record at `from` through the frame scratch at +16 (call N).
#define EM58_INSTALL_HANDLER_16(N, from)                                                       \
  task_object_copy_words(kit::add(reg(R_SP), SMALL_SCRATCH), (from), 3);                        \
  reg(R_A0) = kit::add(reg(R_SP), SMALL_SCRATCH);                                              \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                            \
  if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, kit::add(reg(R_SP), SMALL_SCRATCH), 3);

// 0x09d25be8 em58_task_object_check_owner_action: a0 = object; keeps its record while the owner
// plays the motion it was made in and the phase byte is set, else clears the phase and installs
// the check's handler record; records 1, 16, 17 and 21 hold their next phase at 99 frames.
// 32-byte frame: s0 = object at +8, ra at +12, the handler scratch at +16.
constexpr kit::frame_layout EM58_TASK_OBJECT_CHECK_OWNER_ACTION_FRAME{
    32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_task_object_check_owner_action) {
  KIT_BEGIN(em58_task_object_check_owner_action);
  KIT_FRAME_OPEN(EM58_TASK_OBJECT_CHECK_OWNER_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_held_record(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_PHASE_FRAMES);
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) ==
          owner_u16(owner_of(reg(R_S0)), GAME_ACTOR_MOTION_ID) &&
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
    goto done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM58_INSTALL_HANDLER_16(1, EM58_TASK_CHECK_VECTOR)
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25ce8 em58_task_object_clear: a0 = object; clears the phase and installs the clear
// method's handler record. 32-byte frame: s0 = object at +8, ra at +12, the scratch at +16.
constexpr kit::frame_layout EM58_TASK_OBJECT_CLEAR_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_task_object_clear) {
  KIT_BEGIN(em58_task_object_clear);
  KIT_FRAME_OPEN(EM58_TASK_OBJECT_CLEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM58_INSTALL_HANDLER_16(1, EM58_TASK_CLEAR_VECTOR)
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_INSTALL_HANDLER_16

// 0x09d25d58 em58_task_object_forward36: a0 = object; continues in its virtual slot +36.
KIT_BODY(em58_task_object_forward36) {
  KIT_BEGIN(em58_task_object_forward36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d25d68 em58_task_object_forward40, and its two copies at 0x09d25d78 and 0x09d25d88: a0 =
// object; each continues in its virtual slot +40.
#define EM58_FORWARD40(F)                                                                             \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40)); \
    KIT_END();                                                                                        \
  }
EM58_FORWARD40(em58_task_object_forward40)
EM58_FORWARD40(psp_func_09D25D78)
EM58_FORWARD40(psp_func_09D25D88)
#undef EM58_FORWARD40

// 0x09d25d98 em58_task_object_kill: a0 = object; the base class's empty handler record, which
// ends the object at the manager's next walk.
KIT_BODY(em58_task_object_kill) {
  KIT_BEGIN(em58_task_object_kill);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

// 0x09d25da0 em58_task_object_noop2
KIT_BODY(em58_task_object_noop2) {
  KIT_ENTER(em58_task_object_noop2);
  KIT_RETURN();
}

}  // namespace game::em58
