// Action 15 of the companion: it goes to one body sphere of its target monster (+4632, the
// sphere +4636) until the sphere's edge is within 70, then keeps its back to it within 250,
// coming back whenever it is pushed; a companion stuck on the way gives the monster up and
// chooses another. The action ends after 300 frames, when the target is gone or rejected, or
// when the companion strays beyond 250. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_steps.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/target_part_entry.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 176;
constexpr u32 POINT = 16;       // frame slot of the sphere's world position (16 bytes)
constexpr u32 COUNT_BYTE = 32;  // frame slot of the zero count byte handed to the slot append
constexpr u32 PHASE_SET_OUT = 0, PHASE_APPROACH = 1, PHASE_STAY = 2;
constexpr u32 BUDGET = 300;
constexpr f32 ARRIVED = 70.0f, STAY_WITHIN = 250.0f;
constexpr f32 APPROACH_TURN = 1536.0f, RETURN_TURN = 2048.0f, STAY_TURN = 1536.0f;
constexpr u32 BLOCKED = 90;
constexpr u32 MOTION_APPROACH = 1015;
constexpr u32 SLOT_ID = 16, SLOT_VALUE = 8;
constexpr u32 SEARCH_RANGE = 1000, SEARCH_REACH = 200000, SEARCH_RANGE_LYING = 300;
constexpr u32 GIVEN_UP_SLOTS = 20;

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
u32 sphere_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_TARGET_INFO); }

// The sphere's reach from the companion: the ground distance to its world position less its
// radius scaled by the monster's size.
f32 reach(u32 companion, u32 target, u32 point) {
  const f32 d = vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                              {psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z)});
  return d - psp_load_float(target + GAME_ACTOR_SIZE) * psp_load_float(sphere_of(companion) + TARGET_PART_ENTRY_RADIUS);
}

// Lowers the frame budget (16-bit wrap) from `budget` and answers it signed.
s32 budget_down(u32 companion, u32 budget) {
  const u32 left = kit::sub(budget, 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

}  // namespace

// The target gone (or its sphere: the game read through it, this does not), in the listed
// actions of its kind, or rejected by either test: GONE.
#define ACT15_TARGET_TESTS(N, GONE)                                  \
  if (reg(R_S0) == 0 || sphere_of(reg(R_S1)) == 0) goto GONE;        \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(N##1, target_listed_action_test);                  \
  if (reg(R_V0) == 1) goto GONE;                                     \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(N##2, companion_reject_plain_target);              \
  if (reg(R_V0) == 1) goto GONE;                                     \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(N##3, companion_reject_marked_target);             \
  if (reg(R_V0) == 1) goto GONE

// a0 = companion; s1 holds the companion and s0 the target across the phases.
// 0x09a7be28 companion_act15_update
constexpr kit::frame_layout COMPANION_ACT15_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(companion_act15_update, inner(0x09a7be50), inner(0x09a7c02c), inner(0x09a7c090), inner(0x09a7c14c),
            inner(0x09a7c2cc), inner(0x09a7c2d4), inner(0x09a7c2d8));
KIT_BODY(companion_act15_update) {
  KIT_BEGIN(companion_act15_update);
  KIT_FRAME_OPEN(COMPANION_ACT15_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_V1) = 0;  // the roster slot
  KIT_LABEL(0x09a7be50);
  do {
    reg(R_S0) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_V1));
    if (reg(R_S0) != 0 && psp_load_u16(reg(R_S0) + GAME_ACTOR_IDENTITY) == psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_TARGET_ID)) break;
    reg(R_S0) = 0;
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < TASK_ACTOR_SLOTS_COUNT);
  if (phase_of(reg(R_S1)) == PHASE_APPROACH) goto approach_checks;
  if (phase_of(reg(R_S1)) == PHASE_STAY) {
    reg(R_V0) = psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_FRAME_COUNTER);
    goto stay;
  }
  if (phase_of(reg(R_S1)) != PHASE_SET_OUT) goto leave;

  // phase 0: set out, or stay at once when the sphere is within reach already
  if (reg(R_S0) == 0 || sphere_of(reg(R_S1)) == 0) {
    set_phase(reg(R_S1), PHASE_APPROACH);  // the next call ends the action
  } else {
    KIT_CALL_NOADDR_WITH(1, actor_part_position, reg(R_S1), reg(R_S0), sphere_of(reg(R_S1)), kit::reg(R_SP) + POINT);
    set_phase(reg(R_S1), reach(reg(R_S1), reg(R_S0), kit::reg(R_SP) + POINT) <= ARRIVED ? PHASE_STAY : PHASE_APPROACH);
  }
  psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_FRAME_COUNTER, BUDGET);
  KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S1), MOTION_APPROACH, 4, 0);
  psp_store_u8(kit::reg(R_SP) + COUNT_BYTE, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SLOT_ID;
  reg(R_A2) = kit::reg(R_SP) + COUNT_BYTE;
  reg(R_A3) = SLOT_VALUE;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::player_skill_slot_add);
  goto done;

approach_checks:  // phase 1
  if (budget_down(reg(R_S1), psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_FRAME_COUNTER)) < 1) goto give_up;
  ACT15_TARGET_TESTS(4, give_up);
  if (psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == BLOCKED) {
    // stuck: the monster goes on the given-up list and another one is chosen
    reg(R_V1) = 0;
    KIT_LABEL(0x09a7c02c);
    do {
      if (psp_load_u32(reg(R_S1) + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * reg(R_V1)) == 0) {
        psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * reg(R_V1), reg(R_S0));
        break;
      }
      reg(R_V1) = kit::add(reg(R_V1), 1);
    } while (reg(R_V1) < GIVEN_UP_SLOTS);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SEARCH_RANGE;
    reg(R_A2) = SEARCH_REACH;
    reg(R_A3) = SEARCH_RANGE_LYING;
    KIT_CALL_NOADDR(5, companion_choose_target);
    if (reg(R_V0) != 0) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(6, target_nearest_sphere);
      psp_store_u32(reg(R_S1) + COMPANION_CHARACTER_TARGET_INFO, reg(R_V0));
      psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);
      set_phase(reg(R_S1), PHASE_SET_OUT);
    }
    goto done;
  }
  reg(R_A2) = sphere_of(reg(R_S1));

  KIT_LABEL(0x09a7c090);  // companion_act15_approach: a2 = the sphere record
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A3) = kit::reg(R_SP) + POINT;
  KIT_CALL_NOADDR(7, actor_part_position);
  KIT_CALL_NOADDR_WITH(8, companion_turn_toward_point, reg(R_S1), kit::reg(R_SP) + POINT, kit::trunc_w(psp_load_float(reg(R_S1) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * (APPROACH_TURN)), 0);
  if (reach(reg(R_S1), reg(R_S0), kit::reg(R_SP) + POINT) <= ARRIVED) set_phase(reg(R_S1), PHASE_STAY);
  goto done;

give_up:  // the end of the approach: the push count starts afresh
  psp_store_u16(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);
  goto leave;

stay:
  KIT_LABEL(0x09a7c14c);  // phase 2, companion_act15_stay: v0 = the frame budget
  if (budget_down(reg(R_S1), reg(R_V0)) < 1) goto leave;
  ACT15_TARGET_TESTS(9, leave);
  KIT_CALL_NOADDR_WITH(10, actor_part_position, reg(R_S1), reg(R_S0), sphere_of(reg(R_S1)), kit::reg(R_SP) + POINT);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + COMPANION_CHARACTER_AREA_WAIT_COUNTER))) >= 1) {
    KIT_CALL_NOADDR_WITH(11, companion_turn_toward_point, reg(R_S1), kit::reg(R_SP) + POINT, kit::trunc_w(psp_load_float(reg(R_S1) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * (RETURN_TURN)), 0);
    set_phase(reg(R_S1), PHASE_APPROACH);
    goto done;
  }
  if (reach(reg(R_S1), reg(R_S0), kit::reg(R_SP) + POINT) <= STAY_WITHIN) {
    KIT_CALL_NOADDR_WITH(12, companion_turn_toward_point, reg(R_S1), kit::reg(R_SP) + POINT, kit::trunc_w(psp_load_float(reg(R_S1) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * (STAY_TURN)), 1);  // the back to the sphere
    goto done;
  }

leave:
  KIT_LABEL(0x09a7c2cc);
  KIT_CALL_NOADDR_WITH(13, companion_change_action, reg(R_S1), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a7c2d4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7c2d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
