// Actions 25 and 26 of the companion: pursuit of a monster's chosen body sphere until the
// companion faces it within reach, then a finishing move (motion 1114 for action 25, the hop for
// 26). On the way it backs off and comes again when it arrives without facing the sphere, gives
// up a monster it cannot reach and picks another, and with no monster left goes back to its
// owner (hidden, as in action 18, when it is stuck). The machine's state is byte +4622. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_target_chase.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/target_part_entry.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 48;
constexpr u32 POINT = 16;  // frame slot of the sphere's world position (16 bytes)
constexpr u32 STATE_LAST = 11;  // the state table in the game's data
constexpr u32 STATE_CHECK = 0, STATE_APPROACH = 1, STATE_BACK_OFF = 2, STATE_RETURN = 3, STATE_FINISH = 11;
constexpr f32 REACH[2] = {100.0f, 70.0f};       // by variant: actions 25 and 26
constexpr f32 BACK_OFF[2] = {280.0f, 250.0f};

u32 state_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_PHASE_25_26); }
void set_state(u32 companion, u32 state) { psp_store_u8(companion + COMPANION_CHARACTER_PHASE_25_26, state); }
u32 variant_of(u32 a1) { return (a1 & 0xFF) != 0 ? 1 : 0; }
u32 sphere_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_TARGET_INFO); }

// The ground distance to the sphere's world position less its radius scaled by the monster's
// size.
f32 reach(u32 companion, u32 target, u32 point) {
  const f32 d = vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                              {psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z)});
  return d - psp_load_float(sphere_of(companion) + TARGET_PART_ENTRY_RADIUS) * psp_load_float(target + GAME_ACTOR_SIZE);
}

}  // namespace

// Within reach: facing the sphere, the finishing move follows unless the companion stands in one
// of the task's zones; not facing, NOT_FACING (the back-off, state 2).
#define PURSUE_ARRIVED(N, NOT_FACING)                                                                                     \
  KIT_CALL_NOADDR_WITH(N##1, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, 0, 0); /* the facing test */ \
  if (reg(R_V0) != 1) {                                                                                                   \
    NOT_FACING;                                                                                                           \
    goto done;                                                                                                            \
  }                                                                                                                       \
  reg(R_A0) = reg(R_S0);                                                                                                  \
  KIT_CALL_NOADDR(N##2, task_global_query);                                                                               \
  if (reg(R_V0) == 1) goto end_pursuit;                                                                                   \
  set_state(reg(R_S0), STATE_FINISH);                                                                                     \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 0);                                                          \
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, 0);                                                        \
  goto done

// a0 = companion, a1 = variant (0 for action 25, 1 for 26; its low byte counts). s0 holds the
// companion, s1 the variant and s2 the target across the states.
// 0x09a7ea60 companion_action_pursue_target
constexpr kit::frame_layout COMPANION_ACTION_PURSUE_TARGET_FRAME{
    FRAME, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}}};
KIT_ENTRIES(companion_action_pursue_target, inner(0x09a7ea90), inner(0x09a7eaf8), inner(0x09a7ec34), inner(0x09a7ecdc),
            inner(0x09a7ed4c), inner(0x09a7eeac), inner(0x09a7ef54), inner(0x09a7efc4), inner(0x09a7f0d8),
            inner(0x09a7f1d8), inner(0x09a7f21c), inner(0x09a7f618), inner(0x09a7f678), inner(0x09a7f6e8),
            inner(0x09a7f71c), inner(0x09a7f750), inner(0x09a7f77c), inner(0x09a7f7d8), inner(0x09a7f7e0),
            inner(0x09a7f7e4));
KIT_BODY(companion_action_pursue_target) {
  KIT_BEGIN(companion_action_pursue_target);
  KIT_FRAME_OPEN(COMPANION_ACTION_PURSUE_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  CHASE_SEARCH(0x09a7ea90);
  if (state_of(reg(R_S0)) > STATE_LAST) goto end;
  KIT_JUMP(psp_load_u32(COMPANION_PURSUIT_STATES + 4 * state_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7eaf8);  // state 0, companion_pursue_check
  // the game would read a missing sphere record; a sphere-less target is given up like a gone one
  if (reg(R_S2) == 0 || sphere_of(reg(R_S0)) == 0) goto end_pursuit;
  KIT_CALL_NOADDR_WITH(1, actor_part_position, reg(R_S0), reg(R_S2), sphere_of(reg(R_S0)), kit::reg(R_SP) + POINT);
  if (reach(reg(R_S0), reg(R_S2), kit::reg(R_SP) + POINT) > REACH[variant_of(reg(R_S1))]) {
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, chase::CHASE_FRAMES);
    set_state(reg(R_S0), STATE_APPROACH);
    goto done;
  }
  PURSUE_ARRIVED(200, psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, chase::CHASE_FRAMES); set_state(reg(R_S0), STATE_BACK_OFF));

  KIT_LABEL(0x09a7ec34);  // state 1, companion_pursue_approach
  CHASE_TESTS(3, end_pursuit, give_up_a);
  goto approach_step;

  KIT_LABEL(0x09a7ecdc);  // companion_pursue_give_up_a
give_up_a:
  CHASE_GIVE_UP(4, COMPANION_CHARACTER_PHASE_25_26, STATE_CHECK, STATE_RETURN);

approach_step:
  KIT_LABEL(0x09a7ed4c);  // companion_pursue_approach_step
  if (sphere_of(reg(R_S0)) == 0) goto end_pursuit;
  KIT_CALL_NOADDR_WITH(5, actor_part_position, reg(R_S0), reg(R_S2), sphere_of(reg(R_S0)), kit::reg(R_SP) + POINT);
  KIT_CALL_NOADDR_WITH(6, companion_head_to_point_1015, reg(R_S0), kit::reg(R_SP) + POINT, 0);
  if (chase::pushed(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, chase::pushed_step(reg(R_S0)), 0);  // an extra turn while pushed
  }
  if (reach(reg(R_S0), reg(R_S2), kit::reg(R_SP) + POINT) > REACH[variant_of(reg(R_S1))]) goto done;
  PURSUE_ARRIVED(8, set_state(reg(R_S0), STATE_BACK_OFF));  // the timer runs on

  KIT_LABEL(0x09a7eeac);  // state 2, companion_pursue_back_off
  CHASE_TESTS(9, end_pursuit, give_up_b);
  goto back_off_step;

  KIT_LABEL(0x09a7ef54);  // companion_pursue_give_up_b
give_up_b:
  CHASE_GIVE_UP(10, COMPANION_CHARACTER_PHASE_25_26, STATE_CHECK, STATE_RETURN);

back_off_step:
  KIT_LABEL(0x09a7efc4);  // companion_pursue_back_off_step: away from the sphere, its back to it
  if (sphere_of(reg(R_S0)) == 0) goto end_pursuit;
  KIT_CALL_NOADDR_WITH(11, actor_part_position, reg(R_S0), reg(R_S2), sphere_of(reg(R_S0)), kit::reg(R_SP) + POINT);
  if (chase::pushed(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(12, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + POINT, chase::pushed_step(reg(R_S0)), 0);
    set_state(reg(R_S0), STATE_APPROACH);
    goto done;
  }
  if (reach(reg(R_S0), reg(R_S2), kit::reg(R_SP) + POINT) > BACK_OFF[variant_of(reg(R_S1))]) {
    set_state(reg(R_S0), STATE_APPROACH);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(13, companion_head_to_point_1015, reg(R_S0), kit::reg(R_SP) + POINT, 1);
  goto done;

  // states 3 to 10: back to the owner, then the approach again
  CHASE_RETURN(14, COMPANION_CHARACTER_PHASE_25_26, STATE_RETURN, STATE_APPROACH, end_pursuit, 0x09a7f0d8, 0x09a7f1d8, 0x09a7f21c,
               0x09a7f618, 0x09a7f678, 0x09a7f6e8, 0x09a7f71c, 0x09a7f750);

  KIT_LABEL(0x09a7f77c);  // state 11, companion_pursue_finish: the variant's finishing move
  reg(R_A0) = reg(R_S0);
  if (variant_of(reg(R_S1)) == 0) {
    KIT_CALL_NOADDR(23, companion_motion_1114_update);
  } else {
    KIT_CALL_NOADDR(24, companion_hop_update);
  }
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(25, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

end_pursuit:  // every end of the pursuit but the finishing move's and state 12's
  KIT_CALL_NOADDR_WITH(26, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  set_state(reg(R_S0), STATE_CHECK);
  goto done;

end:
  KIT_LABEL(0x09a7f7d8);  // state 12 and above, companion_pursue_end
  KIT_CALL_NOADDR_WITH(27, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);

done:
  KIT_LABEL(0x09a7f7e0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7f7e4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
