// TaskEffect's kind steps of the per-frame update for effects that stay on their owner's joint
// through an opening, a main and a closing phase, or through four timed phases that also choose
// the elements' tracks and drop game_sub objects; each phase change starts the elements' tracks
// again. Each runs
// in task_effect_update's frame with the update context (task_effect_update_context.h). Game
// thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game/game_task/task_object_classes/task_effect_update_context.h"

namespace game::game_task {
namespace {

using namespace effect_update;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 OPENING_FRAMES = 10, CLOSING_FRAMES = 20, MAIN_MARGIN = 30, SHORT_MAIN_LIMIT = 2;
constexpr u32 ACTOR_ACTIVE = 1, ACTOR_ENDING_MODE = 3;
constexpr u32 CLEAR_BLOCK = 8;

bool owner_lost() {
  const u32 owner = psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER);
  return (psp_load_u32(owner + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 ||
         psp_load_u8(owner + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE ||
         psp_load_u16(owner + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION));
}
void clear_counter(u32 i) {
  psp_store_u16(kit::add(reg(R_S7), kit::mul(i, TASK_OBJECT_ELEMENT_SIZE)) + TASK_OBJECT_ELEMENT_COUNTER, 0);
}
u32 next_in_phase() {
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, kit::add(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER), 1));
  return psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER);
}
void next_phase() {
  psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
}

constexpr u32 LET_GO = 255;
constexpr u32 JOINT_SPAWN_CODE = 7, PHASE2_SPAWN_CODE = 6, COMMON_SPAWN_CODE = 0, STRICT_SPAWN_CODE = 36;
constexpr u32 PHASE0_FRAMES = 11, PHASE1_FRAMES = 7, PHASE3_FRAMES = 13;
constexpr u32 SPIN_STEP = 4096;
constexpr u32 OWNER_BUSY_CLASS = 4;

u32 owner() { return psp_load_u32(reg(R_S4) + TASK_OBJECT_OWNER); }
// The owner is gone or ending, or in an action other than the one at set-up and SECOND.
bool joint_owner_lost(u32 second) {
  const u32 o = owner();
  const u32 motion = psp_load_u16(o + GAME_ACTOR_MOTION_ID);
  return (psp_load_u32(o + GAME_ACTOR_FLAGS) & ACTOR_ACTIVE) == 0 || psp_load_u8(o + GAME_ACTOR_MODE) == ACTOR_ENDING_MODE ||
         (motion != kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_MOTION)) && motion != second);
}
bool let_go() { return psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL) == LET_GO; }
bool in_area() { return task_object_in_current_area(reg(R_S4)); }
// Phase 0's end for each element: counter 0, and modes 1 and 2 spin from angle 0, mode 0 stops.
void reinit_elements() {
  for (u32 i = 0; kit::as_signed(i) < kit::as_signed(kit::sext16(reg(R_S6))); ++i) {
    const u32 e = kit::add(reg(R_S7), kit::mul(i, TASK_OBJECT_ELEMENT_SIZE));
    psp_store_u16(e + TASK_OBJECT_ELEMENT_COUNTER, 0);
    const u32 mode = kit::sext8(psp_load_u8(e + TASK_OBJECT_ELEMENT_MODE));
    if (mode == 1 || mode == 2 || mode == 0) {
      psp_store_u16(e + TASK_OBJECT_ELEMENT_ANGLE, 0);
      psp_store_u16(e + TASK_OBJECT_ELEMENT_STEP_3, mode == 0 ? 0 : SPIN_STEP);
    }
  }
}
// The track start and step of the phase (other phases keep the kind's).
void phase_tracks() {
  const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
  if (p == 0) { reg(R_S5) = 2; reg(R_S1) = 5; }
  if (p == 1) { reg(R_S5) = 1; reg(R_S1) = 6; }
  if (p == 2) { reg(R_S5) = 0; reg(R_S1) = 0xFFFFFFFF; }
  if (p == 3) { reg(R_S5) = 1; reg(R_S1) = 8; }
}
s32 phase_frame() { return kit::as_signed(kit::sext16(next_in_phase())); }

}  // namespace

// spawn_class11_with_params (call N) at the second position: CODE, the owner's kind, the yaw, 0,
// size 1.
#define JOINT_SPARK(N, CODE)                                                       \
  do {                                                                             \
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);                  \
    reg(R_A1) = (CODE);                                                            \
    reg(R_A2) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);                       \
    reg(R_A3) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;                    \
    reg(R_T0) = 0;                                                                 \
    guest_regs.f[12] = 1.0f;                                                       \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position_c);                     \
  } while (0)

// The end: state and record bytes cleared, the handler record installed (call N), out of the
// update.
#define PHASES_END(N, RECORD)                                  \
  do {                                                         \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);                 \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);           \
    EFFECT_UPDATE_INSTALL(N, RECORD);                          \
    EFFECT_UPDATE_RETURN();                                    \
  } while (0)

// Every element's counter back to 0 (t0 the index): eight a pass from BLOCK, then the rest one by
// one (TEST, BODY, STEP); at DONE s3 is back at the first element.
#define PHASES_CLEAR(BLOCK, TEST, BODY, STEP, DONE)                                                    \
  reg(R_T0) = 0;                                                                                       \
  for (;;) {                                                                                           \
    KIT_LABEL(BLOCK);                                                                                  \
    if (kit::as_signed(kit::add(reg(R_T0), CLEAR_BLOCK)) > kit::as_signed(kit::sext16(reg(R_S6)))) break; \
    for (u32 kit_i = 0; kit_i < CLEAR_BLOCK; ++kit_i) clear_counter(kit::add(reg(R_T0), kit_i));       \
    reg(R_T0) = kit::add(reg(R_T0), CLEAR_BLOCK);                                                      \
  }                                                                                                    \
  for (;;) {                                                                                           \
    KIT_LABEL(TEST);                                                                                   \
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(kit::sext16(reg(R_S6)))) break;                    \
    KIT_LABEL(BODY);                                                                                   \
    clear_counter(reg(R_T0));                                                                          \
    KIT_LABEL(STEP);                                                                                   \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                                \
  }                                                                                                    \
  KIT_LABEL(DONE);                                                                                     \
  reg(R_S3) = reg(R_S7)

// One owner-bound three-phase step F: LOST and DONE the end records, MAIN_LIMIT the element limit
// of the main phase; the other arguments its registered labels in the guest's order.
#define OWNER_PHASES(F, LOST, DONE, MAIN_LIMIT, A1, A2, A3, A4, A5, M, B1, B2, B3, B4, B5, C0, C1, S6) \
  KIT_ENTRIES(F, inner(A1), inner(A2), inner(A3), inner(A4), inner(A5), inner(M), inner(B1), inner(B2), \
              inner(B3), inner(B4), inner(B5), inner(C0), inner(C1), inner(S6));                        \
  KIT_BODY(F) {                                                                                         \
    KIT_BEGIN(F);                                                                                       \
    if (owner_lost()) PHASES_END(1, LOST);                                                              \
    reg(R_A0) = reg(R_S4);                                                                              \
    KIT_CALL_NOADDR(2, task_effect_attach_to_owner_joint);                                              \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto main_label;                                    \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto closing_label;                                 \
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto closing_load_label;                            \
    reg(R_S2) = OPENING_FRAMES;                                                                         \
    if (kit::as_signed(kit::sext16(next_in_phase())) < static_cast<s32>(OPENING_FRAMES + 1)) goto step6_label; \
    reg(R_S2) = (MAIN_LIMIT);                                                                           \
    next_phase();                                                                                       \
    PHASES_CLEAR(A1, A2, A3, A4, A5);                                                                   \
    goto step6_label;                                                                                   \
  main_label:                                                                                           \
    KIT_LABEL(M);                                                                                       \
    reg(R_S2) = (MAIN_LIMIT);                                                                           \
    if (!(kit::as_signed(kit::sext16(next_in_phase())) >                                                \
          kit::as_signed(kit::sext16(kit::sub(reg(R_FP), MAIN_MARGIN))))) goto step6_label;             \
    next_phase();                                                                                       \
    reg(R_S2) = CLOSING_FRAMES;                                                                         \
    PHASES_CLEAR(B1, B2, B3, B4, B5);                                                                   \
    goto step6_label;                                                                                   \
  closing_load_label:                                                                                   \
    KIT_LABEL(C0);                                                                                      \
    reg(R_V0) = psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER);                                             \
  closing_label:                                                                                        \
    KIT_LABEL(C1);                                                                                      \
    reg(R_S2) = CLOSING_FRAMES;                                                                         \
    if (kit::as_signed(kit::sext16(next_in_phase())) >= static_cast<s32>(CLOSING_FRAMES + 1)) PHASES_END(3, DONE); \
  step6_label:                                                                                          \
    KIT_LABEL(S6);                                                                                      \
    psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);    \
    KIT_TAIL(effect_update_tail);                                                                       \
    KIT_END();                                                                                          \
  }

// 0x09b79874 effect_case_owner_phases: the main phase's element limit the lifetime limit - 30.
OWNER_PHASES(effect_case_owner_phases, 0x09c016a0, 0x09c016b0, kit::sext16(kit::sub(reg(R_FP), MAIN_MARGIN)), 0x09b799b0,
             0x09b799e4, 0x09b799e8, 0x09b799f4, 0x09b79a0c, 0x09b79a1c, 0x09b79a8c, 0x09b79ac0, 0x09b79ac4, 0x09b79ad0,
             0x09b79ae8, 0x09b79af4, 0x09b79af8, 0x09b79b6c)

// 0x09b7a95c effect_case_owner_phases_short: the main phase's element limit 2.
OWNER_PHASES(effect_case_owner_phases_short, 0x09c01710, 0x09c01720, SHORT_MAIN_LIMIT, 0x09b7aa94, 0x09b7aac8, 0x09b7aacc,
             0x09b7aad8, 0x09b7aaf0, 0x09b7ab00, 0x09b7ab70, 0x09b7aba4, 0x09b7aba8, 0x09b7abb4, 0x09b7abcc, 0x09b7abd8,
             0x09b7abdc, 0x09b7ac50)

// A phase's end with the record (call N): the record byte (and the state byte when STATE) cleared.
#define JOINT_END(N, RECORD, STATE)                                  \
  do {                                                               \
    if (STATE) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);            \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);                 \
    EFFECT_UPDATE_INSTALL(N, RECORD);                                \
    EFFECT_UPDATE_RETURN();                                          \
  } while (0)

// Every element's counter back to 0 (t0 the index): eight a pass from BLOCK, then the rest one by
// one (TEST, BODY, STEP).
#define JOINT_CLEAR(BLOCK, TEST, BODY, STEP)                                                           \
  reg(R_T0) = 0;                                                                                       \
  for (;;) {                                                                                           \
    KIT_LABEL(BLOCK);                                                                                  \
    if (kit::as_signed(kit::add(reg(R_T0), CLEAR_BLOCK)) > kit::as_signed(kit::sext16(reg(R_S6)))) break; \
    for (u32 kit_i = 0; kit_i < CLEAR_BLOCK; ++kit_i) clear_counter(kit::add(reg(R_T0), kit_i));       \
    reg(R_T0) = kit::add(reg(R_T0), CLEAR_BLOCK);                                                      \
  }                                                                                                    \
  for (;;) {                                                                                           \
    KIT_LABEL(TEST);                                                                                   \
    if (kit::as_signed(reg(R_T0)) >= kit::as_signed(kit::sext16(reg(R_S6)))) break;                    \
    KIT_LABEL(BODY);                                                                                   \
    clear_counter(reg(R_T0));                                                                          \
    KIT_LABEL(STEP);                                                                                   \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                                \
  }

// A phase's end with the record (call N): the record byte (and the state byte when STATE) cleared.
#define JOINT_END(N, RECORD, STATE)                                  \
  do {                                                               \
    if (STATE) psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);            \
    psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_DURATION, 0);                 \
    EFFECT_UPDATE_INSTALL(N, RECORD);                                \
    EFFECT_UPDATE_RETURN();                                          \
  } while (0)

// Phase 2's length in frames.
#define JOINT_PHASE2_FRAMES() psp_load_u8(reg(R_S4) + TASK_EFFECT_LEVEL_COPY)

// 0x09b7a1cc effect_case_joint_phases: an owner busy in action class 4 ends it; a lost owner is
// let go (level byte 255) and the phases run on. 0x09b7a388 re-initialises the elements at phase
// 0's end, 0x09b7a3f4 is phase 1 (its change clears at 0x09b7a464, 0x09b7a49c, 0x09b7a4a0,
// 0x09b7a4b8; t0 the index), 0x09b7a4e0 phase 2 (clears at 0x09b7a554, 0x09b7a58c, 0x09b7a590,
// 0x09b7a5a8, 0x09b7a5c4 the closing limit, 0x09b7a5c8 the change's end), 0x09b7a62c phase 3,
// 0x09b7a6a0 a phase byte of 4 or more, 0x09b7a6f4 loads the phase byte and 0x09b7a6f8 is the
// common part (the phase's tracks and a spark every fourth age in phases 1 and 2).
KIT_ENTRIES(effect_case_joint_phases, inner(0x09b7a388), inner(0x09b7a3f4), inner(0x09b7a464), inner(0x09b7a49c),
            inner(0x09b7a4a0), inner(0x09b7a4b8), inner(0x09b7a4e0), inner(0x09b7a554), inner(0x09b7a58c),
            inner(0x09b7a590), inner(0x09b7a5a8), inner(0x09b7a5c4), inner(0x09b7a5c8), inner(0x09b7a62c),
            inner(0x09b7a6a0), inner(0x09b7a6f4), inner(0x09b7a6f8));
KIT_BODY(effect_case_joint_phases) {
  KIT_BEGIN(effect_case_joint_phases);
  if (psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) == OWNER_BUSY_CLASS) JOINT_END(1, 0x09c016c0, false);
  if (!let_go() && joint_owner_lost(1114)) psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) != 1 && !let_go()) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(2, task_effect_attach_to_owner_joint);
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto phase1;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto phase2;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3) goto phase3;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto late;
  reg(R_S2) = PHASE0_FRAMES;
  if (phase_frame() < static_cast<s32>(PHASE0_FRAMES + 1)) goto common;
  psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
  if (!let_go() && in_area()) {
    reg(R_A0) = owner();
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_OWNER_JOINT_INDEX));
    reg(R_A2) = JOINT_SPAWN_CODE;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, game_sub::spawn_class11_at_joint);
  }
  KIT_LABEL(0x09b7a388);  // phase 0's end: the elements again
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
  reg(R_S2) = PHASE1_FRAMES;
  reinit_elements();
  goto common;
phase1:
  KIT_LABEL(0x09b7a3f4);  // phase 1
  reg(R_S2) = PHASE1_FRAMES;
  if (phase_frame() < static_cast<s32>(PHASE1_FRAMES + 1)) goto common;
  next_phase();
  reg(R_S2) = JOINT_PHASE2_FRAMES();
  JOINT_CLEAR(0x09b7a464, 0x09b7a49c, 0x09b7a4a0, 0x09b7a4b8);
  goto common;
phase2:
  KIT_LABEL(0x09b7a4e0);  // phase 2
  reg(R_S2) = JOINT_PHASE2_FRAMES();
  if (!(phase_frame() > kit::as_signed(JOINT_PHASE2_FRAMES()))) goto common;
  next_phase();
  JOINT_CLEAR(0x09b7a554, 0x09b7a58c, 0x09b7a590, 0x09b7a5a8);
  KIT_LABEL(0x09b7a5c4);  // the closing phase's limit
  reg(R_S2) = PHASE3_FRAMES;
  KIT_LABEL(0x09b7a5c8);  // the change's end: let go, and a spark
  psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
  psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
  if (in_area()) JOINT_SPARK(4, PHASE2_SPAWN_CODE);
  goto common;
phase3:
  KIT_LABEL(0x09b7a62c);  // phase 3
  reg(R_S2) = PHASE3_FRAMES;
  if (phase_frame() >= static_cast<s32>(PHASE3_FRAMES + 1)) JOINT_END(5, 0x09c016d0, false);
  goto common;
late:
  KIT_LABEL(0x09b7a6a0);  // a phase byte of 4 or more
  JOINT_END(6, 0x09c016e0, false);
  KIT_LABEL(0x09b7a6f4);  // the phase byte again
  reg(R_V0) = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
common:
  KIT_LABEL(0x09b7a6f8);  // the common part
  phase_tracks();
  if ((psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1 || psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) && in_area() &&
      (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 3) == 0) {
    JOINT_SPARK(7, COMMON_SPAWN_CODE);
  }
  psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

// 0x09b7acc4 effect_case_joint_phases_strict: a lost owner ends it (second accepted action 1081);
// no joint spawns; phases 1 to 3 drop a shrinking class-c object on even ages. Its entries as the
// twin's: 0x09b7adf8, 0x09b7ae64 (clears 0x09b7aed4, 0x09b7af0c, 0x09b7af10, 0x09b7af28),
// 0x09b7af50 (clears 0x09b7afc4, 0x09b7affc, 0x09b7b018, 0x09b7b034; 0x09b7b038 the change's end),
// 0x09b7b048, 0x09b7b0bc, 0x09b7b114, 0x09b7b118.
KIT_ENTRIES(effect_case_joint_phases_strict, inner(0x09b7adf8), inner(0x09b7ae64), inner(0x09b7aed4), inner(0x09b7af0c),
            inner(0x09b7af10), inner(0x09b7af28), inner(0x09b7af50), inner(0x09b7afc4), inner(0x09b7affc),
            inner(0x09b7b018), inner(0x09b7b034), inner(0x09b7b038), inner(0x09b7b048), inner(0x09b7b0bc),
            inner(0x09b7b114), inner(0x09b7b118));
KIT_BODY(effect_case_joint_phases_strict) {
  KIT_BEGIN(effect_case_joint_phases_strict);
  if (joint_owner_lost(1081)) JOINT_END(1, 0x09c01730, true);
  if (!let_go()) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(2, task_effect_attach_to_owner_joint);
  }
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 1) goto phase1;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 2) goto phase2;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) == 3) goto phase3;
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE) != 0) goto late;
  reg(R_S2) = PHASE0_FRAMES;
  if (phase_frame() < static_cast<s32>(PHASE0_FRAMES + 1)) goto common;
  psp_store_u8(reg(R_S4) + TASK_EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE), 1));
  KIT_LABEL(0x09b7adf8);  // phase 0's end: the elements again
  psp_store_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER, 0);
  reg(R_S2) = PHASE1_FRAMES;
  reinit_elements();
  goto common;
phase1:
  KIT_LABEL(0x09b7ae64);  // phase 1
  reg(R_S2) = PHASE1_FRAMES;
  if (phase_frame() < static_cast<s32>(PHASE1_FRAMES + 1)) goto common;
  next_phase();
  reg(R_S2) = JOINT_PHASE2_FRAMES();
  JOINT_CLEAR(0x09b7aed4, 0x09b7af0c, 0x09b7af10, 0x09b7af28);
  goto common;
phase2:
  KIT_LABEL(0x09b7af50);  // phase 2
  reg(R_S2) = JOINT_PHASE2_FRAMES();
  if (!(phase_frame() > kit::as_signed(JOINT_PHASE2_FRAMES()))) goto common;
  next_phase();
  reg(R_S2) = PHASE3_FRAMES;
  JOINT_CLEAR(0x09b7afc4, 0x09b7affc, 0x09b7b018, 0x09b7b034);
  KIT_LABEL(0x09b7b038);  // the change's end: let go
  psp_store_u8(reg(R_S4) + TASK_EFFECT_LEVEL, LET_GO);
  psp_store_u8(reg(R_S4) + TASK_OBJECT_ROW_PHASE, 0);
  goto common;
phase3:
  KIT_LABEL(0x09b7b048);  // phase 3
  reg(R_S2) = PHASE3_FRAMES;
  if (phase_frame() >= static_cast<s32>(PHASE3_FRAMES + 1)) JOINT_END(3, 0x09c01740, false);
  goto common;
late:
  KIT_LABEL(0x09b7b0bc);  // a phase byte of 4 or more
  JOINT_END(4, 0x09c01750, true);
  KIT_LABEL(0x09b7b114);  // the phase byte again
  reg(R_V0) = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
common:
  KIT_LABEL(0x09b7b118);  // the common part
  phase_tracks();
  {
    const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
    if (p >= 1 && p <= 3 && in_area() && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0) {
      f32 size = psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT) == 1 ? std::bit_cast<f32>(0x3F333333u) : 1.0f;
      if (p == 3) {
        size = size * (1.0f - static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + TASK_EFFECT_PHASE_COUNTER)))) /
                                  static_cast<f32>(kit::as_signed(reg(R_S2))));
      }
      guest_regs.f[12] = size;
    }
  }
  {
    const u32 p = psp_load_u8(reg(R_S4) + TASK_EFFECT_PHASE);
    if (p >= 1 && p <= 3 && in_area() && (psp_load_u16(reg(R_S4) + TASK_OBJECT_FRAME_COUNTER) & 1) == 0 && guest_regs.f[12] > 0.0f) {
      reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_SECOND_POSITION);
      reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_X) & 0xFFFF;
      reg(R_A2) = psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
      reg(R_A3) = STRICT_SPAWN_CODE;
      reg(R_T0) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(5, game_sub::spawn_class1c_at_position_angles);
    }
  }
  psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
  KIT_TAIL(effect_update_tail);
  KIT_END();
}

}  // namespace game::game_task
