// TaskEffect's kind steps of the per-frame update for effects that stay on their owner's joint
// through an opening, a main and a closing phase; each phase change starts the elements' tracks
// again. The effect ends at once when its owner is gone, ending or in another action. Each runs
// in task_effect_update's frame with the update context (task_effect_update_context.h). Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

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
  psp_store_u16(reg(R_S4) + EFFECT_COUNTDOWN, kit::add(psp_load_u16(reg(R_S4) + EFFECT_COUNTDOWN), 1));
  return psp_load_u16(reg(R_S4) + EFFECT_COUNTDOWN);
}
void next_phase() {
  psp_store_u8(reg(R_S4) + EFFECT_PHASE, kit::add(psp_load_u8(reg(R_S4) + EFFECT_PHASE), 1));
  psp_store_u16(reg(R_S4) + EFFECT_COUNTDOWN, 0);
}

}  // namespace

// The end: state and record bytes cleared, the handler record installed (call N), out of the
// update.
#define PHASES_END(N, RECORD)                                  \
  do {                                                         \
    psp_store_u8(reg(R_S4) + EFFECT_STATE, 0);                 \
    psp_store_u8(reg(R_S4) + EFFECT_RECORD_BYTE, 0);           \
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
    if (psp_load_u8(reg(R_S4) + EFFECT_PHASE) == 1) goto main_label;                                    \
    if (psp_load_u8(reg(R_S4) + EFFECT_PHASE) == 2) goto closing_label;                                 \
    if (psp_load_u8(reg(R_S4) + EFFECT_PHASE) != 0) goto closing_load_label;                            \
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
    reg(R_V0) = psp_load_u16(reg(R_S4) + EFFECT_COUNTDOWN);                                             \
  closing_label:                                                                                        \
    KIT_LABEL(C1);                                                                                      \
    reg(R_S2) = CLOSING_FRAMES;                                                                         \
    if (kit::as_signed(kit::sext16(next_in_phase())) >= static_cast<s32>(CLOSING_FRAMES + 1)) PHASES_END(3, DONE); \
  step6_label:                                                                                          \
    KIT_LABEL(S6);                                                                                      \
    psp_store_u16(reg(R_S4) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S4) + EFFECT_YAW) & 0xFFFF);    \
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

}  // namespace game::game_task
