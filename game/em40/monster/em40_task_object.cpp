// The em40 task object: a task-object base of class 25 that the per-motion effects spawn. It
// keeps its owner's rotation and the motion it played at the spawn, loads one 24-byte row of the
// overlay's parameter table, waits while the owner stays in that motion and then installs the
// next state handler of the overlay's data. Main thread only, while em40 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em40/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em40 {

using kit::reg;

namespace {

constexpr u32 CLASS_CODE = 25;
constexpr u32 SETUP_FLAG = 0x20;
constexpr u32 DURATION_HELD = 99;
constexpr u32 NO_GROUP_A = 4, NO_GROUP_B = 5;  // the action groups that end a watched motion

// The frames: ra in the top word, the object (s0) below it.
constexpr u32 SMALL_FRAME = 16, SMALL_RA = 12, SMALL_S0 = 8, SMALL_S1 = 4;
constexpr u32 SETUP_FRAME = 48, SETUP_RA = 44, SETUP_S0 = 40, SETUP_S1 = 36;
constexpr u32 WAIT_FRAME = 64, WAIT_RA = 60, WAIT_S0 = 56, WAIT_S1 = 52;
constexpr u32 REARM_FRAME = 32, REARM_RA = 28, REARM_S0 = 24;

// The entity of the object's owner number in the task's actor table, or 0 past the table.
u32 entity_of(u32 object) {
  const u32 n = psp_load_u8(object + TASK_OBJECT_OWNER_INDEX);
  if (n >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * n);
}
// A field of the entity; no entity (a number past the table) reads 0 rather than the null page.
u32 entity_u16(u32 e, u32 offset) { return e == 0 ? 0 : psp_load_u16(e + offset); }
u32 entity_u8(u32 e, u32 offset) { return e == 0 ? 0 : psp_load_u8(e + offset); }

void copy_handler(u32 object, u32 from) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_STATE + i, psp_load_u32(from + i));
}

// +28 moved on by the entity's layer-0 blend and start: (+28 + |blend % 100| - start - 1), 0 when
// that byte is negative.
u32 adjusted_delay(u32 delay, u32 e) {
  const s32 r = kit::as_signed(kit::sext16(entity_u16(e, GAME_ACTOR_MOTION_HALF_BLEND))) % 100;
  const u32 a = r < 0 ? kit::neg(static_cast<u32>(r)) : static_cast<u32>(r);
  const u32 byte = kit::sub(kit::sub(kit::add(delay, a), entity_u16(e, GAME_ACTOR_MOTION_START)), 1) & 0xFF;
  return byte >= 128 ? 0 : byte;
}

}  // namespace

// The handler reference at REF installed in s0 when it is set.
#define EM40_INSTALL(N, REF)                          \
  reg(R_A0) = (REF);                                  \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);   \
  if (reg(R_V0) != 0) copy_handler(reg(R_S0), (REF))

// 0x09d2ef20 em40_task_object_construct: a0 the zero-filled storage; v0 the object.
constexpr kit::frame_layout EM40_TASK_OBJECT_CONSTRUCT_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_BODY(em40_task_object_construct) {
  KIT_BEGIN(em40_task_object_construct);
  KIT_FRAME_OPEN(EM40_TASK_OBJECT_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM40_TASK_OBJECT_CLASS_TABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2ef58 em40_task_object_destruct: a0 the object or 0, a1 the delete flag (signed 16 bits);
// v0 a0.
constexpr kit::frame_layout EM40_TASK_OBJECT_DESTRUCT_FRAME{
    SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}, {R_S1, SMALL_S1}}};
KIT_BODY(em40_task_object_destruct) {
  KIT_BEGIN(em40_task_object_destruct);
  KIT_FRAME_OPEN(EM40_TASK_OBJECT_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM40_TASK_OBJECT_CLASS_TABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(reg(R_S1)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2efb8 em40_task_object_init: a0 the object, a1 the owner, a2 the spawn code. The owner's
// fields, then the object linked first in the manager's list.
KIT_BODY(em40_task_object_init) {
  KIT_ENTER(em40_task_object_init);
  {
    const u32 object = reg(R_A0), owner = reg(R_A1);
    psp_store_u8(object + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(object + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
    psp_store_u32(object + TASK_OBJECT_OWNER, owner);
    psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(object + TASK_OBJECT_ANGLE_X, psp_load_u32(owner + GAME_ACTOR_PITCH));
    psp_store_u32(object + TASK_OBJECT_ANGLE_Y, psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_u32(object + TASK_OBJECT_ANGLE_Z, psp_load_u32(owner + GAME_ACTOR_ROLL));
    psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
    const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
    if (head != 0) {
      psp_store_u32(object + TASK_OBJECT_NEXT, head);
      psp_store_u32(object + TASK_OBJECT_PREV, 0);
      psp_store_u32(head + TASK_OBJECT_PREV, object);
    }
    psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
    psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
    psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
  }
  KIT_RETURN();
}

// 0x09d2f048 psp_func_09D2F048: an empty method.
KIT_BODY(psp_func_09D2F048) {
  KIT_ENTER(psp_func_09D2F048);
  KIT_RETURN();
}

// 0x09d2f050 em40_task_object_setup: a0 the object. The parameter row, its word, the entity's id,
// the delay moved on by the entity's motion, the serial, the class's hook +36 and the start
// handler.
constexpr kit::frame_layout EM40_TASK_OBJECT_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}, {R_S1, SETUP_S1}}};
KIT_BODY(em40_task_object_setup) {
  KIT_BEGIN(em40_task_object_setup);
  KIT_FRAME_OPEN(EM40_TASK_OBJECT_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = entity_of(reg(R_S0));
  reg(R_A1) = SETUP_FLAG;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM40_TASK_OBJECT_RECORDS_PTR;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  {
    const u32 object = reg(R_S0), e = reg(R_S1);
    psp_store_u32(object + TASK_OBJECT_ROW_TABLE_WORD,
                  psp_load_u32(EM40_TASK_OBJECT_ROW_WORDS + 4 * psp_load_u8(object + TASK_OBJECT_ROW_WORD_INDEX)));
    psp_store_u32(object + TASK_OBJECT_WORD_56, 0);
    psp_store_u16(object + TASK_OBJECT_AREA_ID, entity_u16(e, GAME_ACTOR_AREA));
    const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
    if (delay != 0) psp_store_u8(object + TASK_OBJECT_ROW_DELAY, adjusted_delay(delay, e));
    reg(R_A0) = object;
  }
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM40_INSTALL(5, EM40_TASK_OBJECT_START_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f218 em40_task_object_wait: a0 the object. Kept while the entity stays in the motion of
// the spawn (codes 19 and 23: in their two watched motions outside action groups 4 and 5) and the
// row is fresh; then the code's next handler.
constexpr kit::frame_layout EM40_TASK_OBJECT_WAIT_FRAME{
    WAIT_FRAME, {{R_RA, WAIT_RA}, {R_S0, WAIT_S0}, {R_S1, WAIT_S1}}};
KIT_BODY(em40_task_object_wait) {
  KIT_BEGIN(em40_task_object_wait);
  KIT_FRAME_OPEN(EM40_TASK_OBJECT_WAIT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 object = reg(R_S0);
    const u32 e = entity_of(object);
    const u32 m = entity_u16(e, GAME_ACTOR_MOTION_ID);
    const u32 code = psp_load_u8(object + TASK_OBJECT_KIND);
    const bool fresh = psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0;
    bool wait;
    if (code == 23 || code == 19) {
      const u32 held = code == 23 ? 1104 : 1017, other = code == 23 ? 1101 : 1001;
      if (m == held) psp_store_u8(object + TASK_OBJECT_ROW_DURATION, DURATION_HELD);
      const u32 group = entity_u8(e, GAME_ACTOR_ACTION_SET);
      wait = (m == held || m == other) && fresh && group != NO_GROUP_A && group != NO_GROUP_B;
      reg(R_S1) = code == 23 ? EM40_TASK_OBJECT_STATE_23 : EM40_TASK_OBJECT_STATE_19;
    } else {
      if (code == 28) psp_store_u8(object + TASK_OBJECT_ROW_DURATION, DURATION_HELD);
      wait = m == kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) && fresh;
      reg(R_S1) = code == 28 ? EM40_TASK_OBJECT_STATE_28 : EM40_TASK_OBJECT_NEXT_STATE;
    }
    if (wait) reg(R_S1) = 0;
  }
  if (reg(R_S1) != 0) {  // s1 = the next handler reference
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    EM40_INSTALL(1, reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f4d8 em40_task_object_rearm: a0 the object; the row left and the re-arm handler.
constexpr kit::frame_layout EM40_TASK_OBJECT_REARM_FRAME{
    REARM_FRAME, {{R_RA, REARM_RA}, {R_S0, REARM_S0}}};
KIT_BODY(em40_task_object_rearm) {
  KIT_BEGIN(em40_task_object_rearm);
  KIT_FRAME_OPEN(EM40_TASK_OBJECT_REARM_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM40_INSTALL(1, EM40_TASK_OBJECT_REARM_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f548 psp_func_09D2F548: a0 the object; its class's entry +36, registers unchanged.
KIT_BODY(psp_func_09D2F548) {
  KIT_BEGIN(psp_func_09D2F548);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d2f558 psp_func_09D2F558, and its twins 0x09d2f568 and 0x09d2f578: a0 the object; its
// class's entry +40, registers unchanged.
KIT_ENTRIES(psp_func_09D2F558, inner(0x09d2f568), inner(0x09d2f578));
KIT_BODY(psp_func_09D2F558) {
  KIT_BEGIN(psp_func_09D2F558);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d2f568);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09d2f578);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d2f588 psp_func_09D2F588: a0 the object; the reset of its state handler.
KIT_BODY(psp_func_09D2F588) {
  KIT_BEGIN(psp_func_09D2F588);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

// 0x09d2f590 psp_func_09D2F590: an empty method.
KIT_BODY(psp_func_09D2F590) {
  KIT_ENTER(psp_func_09D2F590);
  KIT_RETURN();
}

}  // namespace game::em40
