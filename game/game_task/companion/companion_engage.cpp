// Actions 27 and 28 of the companion: it runs to its target's chosen sphere until within 700,
// then plays a finishing sequence there (the keep-range sequence for 27, the closing sequence for
// 28). It gives up a monster it cannot reach and picks another, and with none left goes back to
// its owner as the pursuit of actions 25 and 26 does. The machine's state is byte +4623. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_target_chase.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 48;
constexpr u32 POINT = 16;  // frame slot of the sphere's world position (16 bytes)
constexpr u32 STATE_LAST = 10;  // the state table in the game's data
constexpr u32 STATE_CHECK = 0, STATE_APPROACH = 1, STATE_RETURN = 2, STATE_FINISH = 10;
constexpr f32 REACHED = 700.0f;
constexpr u32 KEEP_RANGE_MODE = 1;

u32 state_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_PHASE_27_28); }
void set_state(u32 companion, u32 state) { psp_store_u8(companion + COMPANION_CHARACTER_PHASE_27_28, state); }
u32 sphere_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_TARGET_INFO); }

// The ground distance to the sphere's point, its radius not subtracted.
f32 point_distance(u32 companion, u32 point) {
  return vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                       {psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z)});
}

}  // namespace

// Within 700 of the sphere's point: the finishing sequence from its first step.
#define ENGAGE_REACHED                                                \
  if (point_distance(reg(R_S0), kit::reg(R_SP) + POINT) <= REACHED) { \
    set_state(reg(R_S0), STATE_FINISH);                               \
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 0);    \
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, 0);  \
    goto done;                                                        \
  }

// a0 = companion, a1 = variant (0 for action 27, 1 for 28; its low byte counts). s0 holds the
// companion, s1 the variant and s2 the target across the states.
// 0x09a7f7f8 companion_engage_target_update
constexpr kit::frame_layout COMPANION_ENGAGE_TARGET_UPDATE_FRAME{
    FRAME, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}}};
KIT_ENTRIES(companion_engage_target_update, inner(0x09a7f820), inner(0x09a7f888), inner(0x09a7f924), inner(0x09a7f9cc),
            inner(0x09a7fa3c), inner(0x09a7fad4), inner(0x09a7fbd4), inner(0x09a7fc18), inner(0x09a80014),
            inner(0x09a80074), inner(0x09a800e4), inner(0x09a80118), inner(0x09a8014c), inner(0x09a80178),
            inner(0x09a801d8), inner(0x09a801e0), inner(0x09a801e4));
KIT_BODY(companion_engage_target_update) {
  KIT_BEGIN(companion_engage_target_update);
  KIT_FRAME_OPEN(COMPANION_ENGAGE_TARGET_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  CHASE_SEARCH(0x09a7f820);
  if (state_of(reg(R_S0)) > STATE_LAST) goto end;
  KIT_JUMP(psp_load_u32(COMPANION_ENGAGE_STATES + 4 * state_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7f888);  // state 0: the reach check
  // the game would read a missing target or sphere record; without one the action ends
  if (reg(R_S2) == 0 || sphere_of(reg(R_S0)) == 0) goto leave;
  KIT_CALL_NOADDR_WITH(1, actor_part_position, reg(R_S0), reg(R_S2), sphere_of(reg(R_S0)), kit::reg(R_SP) + POINT);
  ENGAGE_REACHED;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, chase::CHASE_FRAMES);
  set_state(reg(R_S0), STATE_APPROACH);
  goto done;

  KIT_LABEL(0x09a7f924);  // state 1: the approach
  CHASE_TESTS(2, leave, give_up);
  goto approach_step;

give_up:
  reg(R_V1) = 0;  // the given-up slot
  KIT_LABEL(0x09a7f9cc);  // the monster given up: its slot scan, then another chosen
  do {
    if (psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * reg(R_V1)) == 0) {
      psp_store_u32(reg(R_S0) + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * reg(R_V1), reg(R_S2));
      break;
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (reg(R_V1) < chase::GIVEN_UP_SLOTS);
  CHASE_CHOOSE_NEXT(3, COMPANION_CHARACTER_PHASE_27_28, STATE_CHECK, STATE_RETURN);

approach_step:
  KIT_LABEL(0x09a7fa3c);  // the run toward the sphere, measured after it
  if (sphere_of(reg(R_S0)) == 0) goto leave;
  KIT_CALL_NOADDR_WITH(4, actor_part_position, reg(R_S0), reg(R_S2), sphere_of(reg(R_S0)), kit::reg(R_SP) + POINT);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::reg(R_SP) + POINT;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, companion_head_to_point_1015);
  ENGAGE_REACHED;
  goto done;

  // states 2 to 9: back to the owner, then the approach again
  CHASE_RETURN(6, COMPANION_CHARACTER_PHASE_27_28, STATE_RETURN, STATE_APPROACH, leave, 0x09a7fad4, 0x09a7fbd4, 0x09a7fc18,
               0x09a80014, 0x09a80074, 0x09a800e4, 0x09a80118, 0x09a8014c);

  KIT_LABEL(0x09a80178);  // state 10: the variant's finishing sequence
  reg(R_V0) = 0;
  if ((reg(R_S1) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = KEEP_RANGE_MODE;
    KIT_CALL_NOADDR(7, companion_keep_range_update);
  } else if ((reg(R_S1) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, target_sequence_step);
  }
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(9, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

leave:  // every end of the engagement but the finishing sequence's and state 11's
  KIT_CALL_NOADDR_WITH(10, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  set_state(reg(R_S0), STATE_CHECK);
  goto done;

end:
  KIT_LABEL(0x09a801d8);  // state 11 and above
  KIT_CALL_NOADDR_WITH(11, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a801e0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a801e4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
