// The four small task objects that live for one motion of their owner: TaskMotionRecordObject
// (class code 11), TaskMotionWatchObject (13), TaskMotionLinkObject (15) and
// TaskMotionBoundObject (21). Each loads its kind's parameter row, corrects the row's first byte
// by the owner's motion, and leaves its active state once the owner's layer-0 motion code is no
// longer the one it was made in. They draw nothing. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RECORD_CODE = 11;

constexpr u32 WATCH_CODE = 13;

constexpr u32 LINK_CODE = 15;

constexpr u32 BOUND_CODE = 21;

constexpr u32 ROW_HELD = 99;
constexpr u32 SECOND_LAYER_KIND = 3;  // reads motion layer 1 for its row correction
constexpr u32 KIND21 = 21;
constexpr u32 KIND21_MOTION_A = 1030, KIND21_MOTION_B = 1031;

// Motion layer whose blend and parameter correct the row of a watch or link object.
u32 correction_layer(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND) == SECOND_LAYER_KIND ? 1 : 0; }

// The table actor's layer-0 motion code still the one recorded at creation (read signed) and the
// record flag still set.
bool same_motion(u32 object, u32 actor) {
  return task_forms::owner_u16(actor, GAME_ACTOR_MOTION_ID) ==
             kit::sext16(psp_load_u16(object + TASK_OBJECT_FRAME_COUNTER)) &&
         psp_load_u8(object + TASK_OBJECT_ROW_PHASE) != 0;
}

// The owner's fourth angle word +508 after the three that every motion object copies.
void copy_fourth_angle(u32 object, u32 owner) {
  psp_store_u32(object + TASK_OBJECT_ANGLE_W, psp_load_u32(owner + GAME_ACTOR_ANGLE_W));
}

}  // namespace

// The start of a motion object in s0 with its table actor in s1: flag 0x20, the kind's row from
// ROWS with the actor as owner, the row's word from WORDS, the actor's area, the row's first byte
// corrected by motion layer LAYER, a serial, virtual +36 when CALL36, and the state START.
// Calls N1..N5.
#define MOTION_OBJECT_START(N, ROWS, WORDS, LAYER, CALL36, START)                                          \
  do {                                                                                                     \
    kit::reg(R_S1) = task_forms::slot_owner(kit::reg(R_S0));                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
    kit::reg(R_A1) = 0x20;                                                                                 \
    KIT_CALL_NOADDR(N##1, task_object_set_flags192);                                                       \
    MOTION_OBJECT_LOAD(N, ROWS, WORDS, LAYER, CALL36, START);                                              \
  } while (0)
#define MOTION_OBJECT_LOAD(N, ROWS, WORDS, LAYER, CALL36, START)                                           \
  do {                                                                                                     \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
    kit::reg(R_A1) = kit::reg(R_S1);                                                                       \
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);                                       \
    kit::reg(R_A3) = (ROWS);                                                                               \
    KIT_CALL_NOADDR(N##2, task_object_load_record);                                                        \
    task_forms::take_row_word(kit::reg(R_S0), (WORDS));                                                    \
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, task_forms::owner_u16(kit::reg(R_S1), GAME_ACTOR_AREA)); \
    task_forms::adjust_row_delay(kit::reg(R_S0), kit::reg(R_S1), (LAYER));                                 \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                       \
    KIT_CALL_NOADDR(N##3, task_object_take_serial);                                                        \
    if (CALL36) {                                                                                          \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                     \
      KIT_CALL_TO_NOADDR(N##4, task_forms::virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));      \
    }                                                                                                      \
    TASK_OBJECT_STATE_IF_SET(N##5, (START));                                                               \
  } while (0)

// The check of a watch or link object: once the table actor's motion code is not the creation
// one, or the record flag was cleared, the flag is cleared and the state NEXT installed.
#define MOTION_OBJECT_CHECK(F, NEXT)                                                       \
  KIT_ENTRIES(F);                                                                          \
  KIT_BODY(F) {                                                                            \
    KIT_BEGIN(F);                                                                          \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                                              \
    kit::reg(R_S0) = kit::reg(R_A0);                                                       \
    if (!same_motion(kit::reg(R_S0), task_forms::slot_owner(kit::reg(R_S0)))) {           \
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);                             \
      TASK_OBJECT_STATE_IF_SET(1, (NEXT));                                                 \
    }                                                                                      \
    KIT_FRAME_RETURN();                                                                    \
    KIT_END();                                                                             \
  }

// The end step: record flag cleared, the state NEXT installed.
#define MOTION_OBJECT_END(F, NEXT)                                 \
  KIT_ENTRIES(F);                                                  \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);                      \
    kit::reg(R_S0) = kit::reg(R_A0);                               \
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);       \
    TASK_OBJECT_STATE_IF_SET(1, (NEXT));                           \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

// ---- TaskMotionRecordObject (class code 11; its factory runs the base constructor) ----

// 0x09b84f68 task_motion_record_object_init: a0 object, a1 owner, a2 kind; the owner's fields
// with all four angle words, its byte +829 cleared (not +1016), linked.
KIT_BODY(task_motion_record_object_init) {
  KIT_ENTER(task_motion_record_object_init);
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  task_forms::init_owner_fields(object, owner, kit::reg(R_A2) & 0xFF, RECORD_CODE);
  copy_fourth_angle(object, owner);
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  task_object_link_last(object);
  KIT_RETURN();
}

// 0x09b85000 task_motion_record_object_start: a0 object; flag 0x20, +60 cleared, then the row,
// its correction, a serial and the start state.
KIT_ENTRIES(task_motion_record_object_start);
KIT_BODY(task_motion_record_object_start) {
  KIT_BEGIN(task_motion_record_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = task_forms::slot_owner(kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0x20;
  KIT_CALL_NOADDR(11, task_object_set_flags192);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  MOTION_OBJECT_LOAD(1, RECORD_ROWS, TASK_MOTION_OBJECTS_RECORD_WORDS, 0, false, TASK_MOTION_OBJECTS_RECORD_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b851c0 task_motion_record_object_check_motion: a0 object. Kinds 4 and 10 (and kind 21 in
// motion 1030/1031) hold row byte 1 at 99; an owner whose word +4 lost bit 0 ends the state; kind
// 21 stays while its owner is in motion 1030 or 1031, the others while in their creation motion.
KIT_ENTRIES(task_motion_record_object_check_motion);
KIT_BODY(task_motion_record_object_check_motion) {
  KIT_BEGIN(task_motion_record_object_check_motion);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = task_forms::slot_owner(kit::reg(R_S0));
  {
    const u32 kind = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
    const u32 motion = task_forms::owner_u16(kit::reg(R_S1), GAME_ACTOR_MOTION_ID);
    const bool special = motion == KIND21_MOTION_A || motion == KIND21_MOTION_B;
    if ((kind == KIND21 && special) || kind == 10 || kind == 4) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, ROW_HELD);
    }
  }
  if (kit::reg(R_S1) == 0 || (psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_FLAGS) & 1) == 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    TASK_OBJECT_STATE_IF_SET(1, RECORD_INACTIVE);
  } else if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == KIND21) {
    const u32 motion = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_MOTION_ID);
    if (!((motion == KIND21_MOTION_A || motion == KIND21_MOTION_B) &&
          psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0)) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      TASK_OBJECT_STATE_IF_SET(2, RECORD_KIND21_DONE);
    }
  } else if (!same_motion(kit::reg(R_S0), kit::reg(R_S1))) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    TASK_OBJECT_STATE_IF_SET(3, RECORD_MOTION_DONE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b853d0 task_motion_record_object_end: a0 object.
MOTION_OBJECT_END(task_motion_record_object_end, RECORD_END)

// 0x09b85440 task_motion_record_object_call36: on to virtual +36.
TASK_OBJECT_FORWARD(task_motion_record_object_call36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b85450 task_motion_record_object_call40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_record_object_call40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b85460 task_motion_record_object_call40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_record_object_call40_b, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b85470 task_motion_record_object_reset_vector: on to the base's default state.
KIT_BODY(task_motion_record_object_reset_vector) {
  KIT_ENTER(task_motion_record_object_reset_vector);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b85478 task_motion_record_object_call40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_record_object_call40_c, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b85488 task_motion_record_object_noop
TASK_OBJECT_EMPTY(task_motion_record_object_noop)

// 0x09b85490 task_motion_record_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_motion_record_object_destruct, TASK_OBJECT_14_TABLE)

// ---- TaskMotionWatchObject (class code 13) ----

// 0x09b86838 task_motion_watch_object_construct: a0 object. v0 = a0.
TASK_OBJECT_CONSTRUCT(task_motion_watch_object_construct, WATCH_TABLE)
// 0x09b86870 task_motion_watch_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_motion_watch_object_destruct, WATCH_TABLE)

// 0x09b868d0 task_motion_watch_object_init: a0 object, a1 owner, a2 kind; the owner's fields
// with all four angle words, its bytes +829 and +1016 cleared, linked.
KIT_BODY(task_motion_watch_object_init) {
  KIT_ENTER(task_motion_watch_object_init);
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  task_forms::init_owner_fields(object, owner, kit::reg(R_A2) & 0xFF, WATCH_CODE);
  copy_fourth_angle(object, owner);
  task_forms::init_owner_done(object, owner);
  KIT_RETURN();
}

// 0x09b86968 task_motion_watch_object_start: a0 object; kind 3 corrects its row by motion layer 1.
// No virtual call.
KIT_ENTRIES(task_motion_watch_object_start);
KIT_BODY(task_motion_watch_object_start) {
  KIT_BEGIN(task_motion_watch_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_OBJECT_START(1, WATCH_ROWS, WATCH_WORDS, correction_layer(kit::reg(R_S0)), false, WATCH_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b86bc0 task_motion_watch_object_check_motion: a0 object.
MOTION_OBJECT_CHECK(task_motion_watch_object_check_motion, WATCH_CHECK)
// 0x09b86c78 task_motion_watch_object_end: a0 object.
MOTION_OBJECT_END(task_motion_watch_object_end, WATCH_END)

// 0x09b86ce8 task_motion_watch_object_call36: on to virtual +36.
TASK_OBJECT_FORWARD(task_motion_watch_object_call36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b86cf8 task_motion_watch_object_call40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_watch_object_call40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b86d08 task_motion_watch_object_call40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_watch_object_call40_b, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b86d18 task_motion_watch_object_reset_vector: on to the base's default state.
KIT_BODY(task_motion_watch_object_reset_vector) {
  KIT_ENTER(task_motion_watch_object_reset_vector);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b86d20 task_motion_watch_object_call40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_watch_object_call40_c, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b86d30 task_motion_watch_object_noop
TASK_OBJECT_EMPTY(task_motion_watch_object_noop)

// ---- TaskMotionLinkObject (class code 15) ----

// 0x09b88898 task_motion_link_object_construct: a0 object. v0 = a0.
TASK_OBJECT_CONSTRUCT(task_motion_link_object_construct, LINK_TABLE)
// 0x09b888d0 task_motion_link_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_motion_link_object_destruct, LINK_TABLE)

// 0x09b88930 task_motion_link_object_init: a0 object, a1 owner, a2 kind; the owner's fields, its
// bytes +829 and +1016 cleared, linked.
KIT_BODY(task_motion_link_object_init) {
  KIT_ENTER(task_motion_link_object_init);
  task_forms::init_owner_fields(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2) & 0xFF, LINK_CODE);
  task_forms::init_owner_done(kit::reg(R_A0), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09b889c0 task_motion_link_object_noop
TASK_OBJECT_EMPTY(task_motion_link_object_noop)

// 0x09b889c8 task_motion_link_object_start: a0 object; kind 3 corrects its row by motion layer 1;
// virtual +36 before the start state.
KIT_ENTRIES(task_motion_link_object_start);
KIT_BODY(task_motion_link_object_start) {
  KIT_BEGIN(task_motion_link_object_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_OBJECT_START(1, LINK_ROWS, LINK_WORDS, correction_layer(kit::reg(R_S0)), true, LINK_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b88c30 task_motion_link_object_check_motion: a0 object.
MOTION_OBJECT_CHECK(task_motion_link_object_check_motion, LINK_CHECK)
// 0x09b88ce8 task_motion_link_object_end: a0 object.
MOTION_OBJECT_END(task_motion_link_object_end, LINK_END)

// 0x09b88d58 task_motion_link_object_call36: on to virtual +36.
TASK_OBJECT_FORWARD(task_motion_link_object_call36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b88d68 task_motion_link_object_call40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_link_object_call40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b88d78 task_motion_link_object_call40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_link_object_call40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b88d88 task_motion_link_object_call40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_motion_link_object_call40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b88d98 task_motion_link_object_reset_vector: on to the base's default state.
KIT_BODY(task_motion_link_object_reset_vector) {
  KIT_ENTER(task_motion_link_object_reset_vector);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b88da0 task_motion_link_object_noop_b
TASK_OBJECT_EMPTY(task_motion_link_object_noop_b)

// ---- TaskMotionBoundObject (class code 21) ----

// 0x09b88da8 task_motion_bound_object_construct: a0 object. v0 = a0.
TASK_OBJECT_CONSTRUCT(task_motion_bound_object_construct, TASK_MOTION_OBJECTS_BOUND_TABLE)
// 0x09b88de0 task_motion_bound_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_motion_bound_object_destruct, TASK_MOTION_OBJECTS_BOUND_TABLE)

// 0x09b88e40 task_motion_bound_object_init: a0 object, a1 owner, a2 sub-kind; the owner's fields,
// its bytes +829 and +1016 cleared, linked.
KIT_BODY(task_motion_bound_object_init) {
  KIT_ENTER(task_motion_bound_object_init);
  task_forms::init_owner_fields(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2) & 0xFF, BOUND_CODE);
  task_forms::init_owner_done(kit::reg(R_A0), kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09b88ed0 task_motion_bound_object_noop
TASK_OBJECT_EMPTY(task_motion_bound_object_noop)

// 0x09b88ed8 task_motion_bound_object_start: a0 object; 48-byte frame (s0 +4, s1 +8, ra +12);
// virtual +36 before the start state.
constexpr kit::frame_layout TASK_MOTION_BOUND_OBJECT_START_FRAME{48, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_motion_bound_object_start);
KIT_BODY(task_motion_bound_object_start) {
  KIT_BEGIN(task_motion_bound_object_start);
  KIT_FRAME_OPEN(TASK_MOTION_BOUND_OBJECT_START_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MOTION_OBJECT_START(1, TASK_MOTION_OBJECTS_BOUND_ROWS, TASK_MOTION_OBJECTS_BOUND_WORDS, 0, true, TASK_MOTION_OBJECTS_BOUND_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The 32-byte frame of the bound object's check and end (s0 +8, ra +12).
constexpr kit::frame_layout BOUND_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};

// 0x09b890a0 task_motion_bound_object_check_motion: a0 object. Sub-kinds 26, 24, 23, 19 and 14
// hold row byte 1 at 99 on every check; the state ends once the table actor's motion code is not
// the creation one or the record flag was cleared.
KIT_ENTRIES(task_motion_bound_object_check_motion);
KIT_BODY(task_motion_bound_object_check_motion) {
  KIT_BEGIN(task_motion_bound_object_check_motion);
  KIT_FRAME_OPEN(BOUND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 kind = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
    if (kind == 26 || kind == 24 || kind == 23 || kind == 19 || kind == 14) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, ROW_HELD);
    }
    const u32 actor = task_forms::slot_owner(kit::reg(R_S0));
    const bool same = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) ==
                          task_forms::owner_u16(actor, GAME_ACTOR_MOTION_ID) &&
                      psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0;
    if (!same) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    if (same) {
      KIT_FRAME_RETURN();
    }
  }
  TASK_OBJECT_STATE_IF_SET(1, BOUND_CHECK);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b891a8 task_motion_bound_object_end: a0 object; record flag cleared, the end state. The
// class's forwarding methods follow it as inner entries.
KIT_ENTRIES(task_motion_bound_object_end, inner(0x09b89218), inner(0x09b89228), inner(0x09b89238),
            inner(0x09b89248), inner(0x09b89258));
KIT_BODY(task_motion_bound_object_end) {
  KIT_BEGIN(task_motion_bound_object_end);
  KIT_FRAME_OPEN(BOUND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(1, TASK_MOTION_OBJECTS_BOUND_END);
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09b89218);  // task_motion_bound_object_call36: on to virtual +36
  KIT_JUMP(task_forms::virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_LABEL(0x09b89228);  // task_motion_bound_object_call40_a: on to virtual +40
  KIT_JUMP(task_forms::virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b89238);  // task_motion_bound_object_call40_b
  KIT_JUMP(task_forms::virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b89248);  // task_motion_bound_object_call40_c
  KIT_JUMP(task_forms::virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_LABEL(0x09b89258);  // task_motion_bound_object_reset_vector: on to the base's default state
  KIT_TAIL(task_object_reset_vector120);
  KIT_END();
}

// 0x09b89260 task_motion_bound_object_noop_b
TASK_OBJECT_EMPTY(task_motion_bound_object_noop_b)

}  // namespace game::game_task
