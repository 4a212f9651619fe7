// The em20 actions of group 3 that turn, leap, play one motion or hold on the timer: the leap at
// the target on pattern 5, the turn-first motions (one of them takes an item from a player its
// attack hit), the single motions, the spin, the two timed holds that keep requesting their
// successor, and the approach that ends in a spawned attack. Each runs in the handler frame (16
// bytes, s0 the actor). Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 TURN_TOLERANCE = 3640, TURN_FINAL = 3, TURN_LEFT = 6, TURN_RIGHT = 5;
constexpr f32 FALL_ACCELERATION = -10.0f, TRAIL_BELOW = 500.0f, CLOSE_ENOUGH = 500.0f;
constexpr u32 SPIN_STEP = 512;
constexpr u32 SCAN_HOLD = 5;
constexpr u32 REPEAT = 300;
constexpr u32 PLAYER_SLOTS = 4;
constexpr u32 ATTACK_CLASS = 17;
constexpr u32 ATTACK_PARAM = 36;

inline u32 actor() { return kit::reg(R_S0); }
void scan_hold() { psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, SCAN_HOLD); }

}  // namespace

// 0x09d22b00 em20_leap_at_target: a0 the actor. Facing the target, take-off 40 on pattern 5; from
// frame 60 the pattern carries it over the remaining distance +1900, then the fall at -10 and the
// landing on motion 41; a trail of effect objects within 500 of the end. Floor clamp on every call.
KIT_BODY(em20_leap_at_target) {
  KIT_BEGIN(em20_leap_at_target);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 1);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    }
    if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 1) {
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, reg(R_S0), TURN_TOLERANCE, TURN_FINAL, TURN_LEFT, TURN_RIGHT);
      if (reg(R_V0) != 0) {
        forms::clear_flag_bit_1(actor());
        forms::next_step(actor());
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 40, 0, 0);
        KIT_CALL_NOADDR_WITH(3, em20_pattern_start, ::kit::reg(R_S0), 5);
      }
    }
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(4, animation_frame_reached_test, 0, 60.0f);
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(5, em20_pattern_update, ::kit::reg(R_S0));
      forms::next_step(actor());
    }
  } else if (step_of(actor()) == 2) {
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) -
                                                           psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED));
    KIT_CALL_NOADDR_WITH(6, em20_pattern_update, ::kit::reg(R_S0));
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      forms::next_step(actor());
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    }
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= TRAIL_BELOW) {
      KIT_CALL_NOADDR_WITH(7, em20_periodic_spawn_class14_point10, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 3) {
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
    psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_move_and_accelerate, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
    if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= TRAIL_BELOW) {
      KIT_CALL_NOADDR_WITH(9, em20_periodic_spawn_class14_point10, ::kit::reg(R_S0));
    }
    if (forms::height(actor()) <= forms::floor_height(actor())) {
      forms::next_step(actor());
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 0);
    }
  } else if (step_of(actor()) == 4 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(11, em20_finish_forward, ::kit::reg(R_S0));
  }
  forms::floor_clamp(actor());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A turn first, then MOTION to its end and the finish.
#define EM20_TURN_THEN_MOTION(F, MOTION)                                                                                           \
  KIT_BODY(F) {                                                                                                                    \
    KIT_BEGIN(F);                                                                                                                  \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                                                           \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                           \
    if (step_of(actor()) == 0) {                                                                                                   \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, reg(R_S0), TURN_TOLERANCE, TURN_FINAL, TURN_LEFT, TURN_RIGHT); \
      if (reg(R_V0) != 0) {                                                                                                        \
        forms::next_step(actor());                                                                                                 \
        psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                                              \
        forms::clear_flag_bit_1(actor());                                                                                          \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0);                              \
      }                                                                                                                            \
    } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {                                                          \
      set_step(actor(), 2);                                                                                                        \
      KIT_CALL_NOADDR_WITH(3, em20_finish_action, ::kit::reg(R_S0));                                                               \
    }                                                                                                                              \
    KIT_FRAME_CLOSE();                                                                                                             \
    KIT_RETURN();                                                                                                                  \
    KIT_END();                                                                                                                     \
  }

// 0x09d229d0 em20_turn_then_motion36: a0 the actor; motion 36.
EM20_TURN_THEN_MOTION(em20_turn_then_motion36, 36)
// 0x09d23bf8 em20_turn_then_motion102: a0 the actor; motion 102.
EM20_TURN_THEN_MOTION(em20_turn_then_motion102, 102)

// 0x09d23ca8 em20_turn_then_take_item: a0 the actor. A turn, then motion 102 to its end; a player
// character hit meanwhile by the monster's own attack object (class 17) loses one pouch item,
// once per action.
KIT_BODY(em20_turn_then_take_item) {
  KIT_BEGIN(em20_turn_then_take_item);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, reg(R_S0), TURN_TOLERANCE, TURN_FINAL, TURN_LEFT, TURN_RIGHT);
    if (reg(R_V0) != 0) {
      forms::next_step(actor());
      psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
      forms::clear_flag_bit_1(actor());
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 102, 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_LANDING_SELECTOR, 0);
    }
    goto done;
  }
  if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_LANDING_SELECTOR) == 0) goto end_test;
    if (psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT) == 0) goto end_test;
    if (psp_load_u16(psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT) + PLAYER_CHARACTER_PLAYER_INDEX) >= PLAYER_SLOTS) {
      goto end_test;
    }
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    if (reg(R_V0) != psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT)) goto end_test;
    if (psp_load_u8(psp_load_u32(actor() + GAME_ACTOR_PEER_RECORD) + TASK_OBJECT_CLASS_CODE) != ATTACK_CLASS) goto end_test;
    if ((psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) {
      goto end_test;
    }
    forms::next_step(actor());
    KIT_CALL_NOADDR_WITH(4, em20_take_pouch_item, ::kit::reg(R_S0), psp_load_u32(actor() + GAME_ACTOR_PEER_OBJECT));
  } else if (step_of(actor()) != 2) {
    goto done;
  }
end_test:
  if (forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(5, em20_finish_action, ::kit::reg(R_S0));
  }
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22a80 em20_motion111_once: a0 the actor. Motion 111 to its end.
KIT_BODY(em20_motion111_once) {
  KIT_BEGIN(em20_motion111_once);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 111, 0, 0);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(2, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22d50 em20_motion36_flagged: a0 the actor. Motion 36 with bit 1 of the flag word set from
// its first frame to its end.
KIT_BODY(em20_motion36_flagged) {
  KIT_BEGIN(em20_motion36_flagged);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | forms::FLAG_BIT_1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 36, 0, 0);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    forms::clear_flag_bit_1(actor());
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(2, em20_finish_forward, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23018 em20_motion109_begin: a0 the actor. Motion 109 as a new action of the actor core,
// ended by layer 1.
KIT_BODY(em20_motion109_begin) {
  KIT_BEGIN(em20_motion109_begin);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 109, 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 1)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22f20 em20_spin_motion42: a0 the actor. Motion 42 twice, the yaw 512 on at every call
// while they play.
KIT_BODY(em20_spin_motion42) {
  KIT_BEGIN(em20_spin_motion42);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, ::kit::reg(R_S0), 0);
  } else if (step_of(actor()) == 1 || step_of(actor()) == 2) {
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), SPIN_STEP));
    if (forms::layer_ended(actor(), 1)) {
      if (step_of(actor()) == 1) {
        set_step(actor(), 2);
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
      } else {
        set_step(actor(), 3);
        KIT_CALL_NOADDR_WITH(4, em20_finish_forward, ::kit::reg(R_S0));
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22de0 em20_motion68_hold_request: a0 the actor. Motion 68 to its frame 350, then the
// timer; (3, 9) in mode 1 when it runs out, again every 300 frames while the actor-core switch
// is set. The scan hold is kept on throughout.
KIT_BODY(em20_motion68_hold_request) {
  KIT_BEGIN(em20_motion68_hold_request);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 68, 0, 0);
    scan_hold();
  } else if (step_of(actor()) == 1) {
    scan_hold();
    EM20_FRAME_TEST(2, animation_frame_window_test, 0, 350.0f);
    if (reg(R_V0) != 0) forms::next_step(actor());
  } else if (step_of(actor()) == 2) {
    scan_hold();
    if (forms::count_down(actor())) {
      forms::next_step(actor());
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 3, 9, 1);
    }
  } else if (step_of(actor()) == 3) {
    scan_hold();
    if (forms::count_down(actor())) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT);
      if (forms::controlled(actor())) {
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 3, 9, 1);
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23ac8 em20_motion110_hold_request: a0 the actor. The status cleared, motion 110 (with the
// effect object and sound in the lowest rank band), then the timer; (3, 7) in mode 1 when it runs
// out, again every 300 frames while the actor-core switch is set.
KIT_BODY(em20_motion110_hold_request) {
  KIT_BEGIN(em20_motion110_hold_request);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 110, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_status);
    scan_hold();
    KIT_CALL_NOADDR_WITH(3, game_task::actor_rank_class, ::kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_emit_object_and_sound);
    }
  } else if (step_of(actor()) == 1) {
    if (forms::count_down(actor())) {
      forms::next_step(actor());
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 3, 7, 1);
    }
  } else if (step_of(actor()) == 2) {
    if (forms::count_down(actor())) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, REPEAT);
      if (forms::controlled(actor())) {
        MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 3, 7, 1);
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23de8 em20_approach_then_spawn: a0 the actor. Motion 17 turning toward the target until
// within 500 or the timer runs out; then motion 91 with the attack object, motion 99, the finish.
KIT_BODY(em20_approach_then_spawn) {
  KIT_BEGIN(em20_approach_then_spawn);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 64;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(2, game_task::actor_approach_step);
      if (psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) <= CLOSE_ENOUGH) {
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
      }
    }
    if (forms::count_down(actor())) {
      forms::next_step(actor());
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 91, 0, 0);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = ATTACK_PARAM;
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_em20);
    }
  } else if (step_of(actor()) == 2) {
    if (forms::layer_ended(actor(), 0)) {
      forms::next_step(actor());
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 99;
      reg(R_A2) = 0;
      reg(R_A3) = 2;
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(actor()) == 3 && forms::layer_ended(actor(), 0)) {
    forms::next_step(actor());
    KIT_CALL_NOADDR_WITH(6, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
