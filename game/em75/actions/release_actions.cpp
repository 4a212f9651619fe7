// The em75 monster's chained ground actions of group 1 (the class-0x24 release, the turn toward
// the target point and the straight walk, each ending into action (0, 25) or, flagged, asking
// for the next action of the chain) and the two actions that release a class-0x25 object. Each
// runs once a frame as its action's handler, by the step byte +469. Main thread only, while em75
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_76 = 76;
constexpr u32 CHAIN_MODE = 4;  // an action change the actor core may hold back
constexpr u32 FOOTSTEP_SOUND = 60, FOOTSTEP_JOINT = 33, FOOTSTEP_SHAKE = 5;
constexpr u32 TURN_RATE = 384, TURN_SPAN = 150;
constexpr f32 WALK_SPEED = 40.0f;

// The variant's flag, kept in s1: the low byte of a1 (the walk: its bit 0).
bool flagged_by_byte() { return (reg(R_S1) & 0xFF) != 0; }
bool flagged_by_bit() { return (reg(R_S1) & 1) != 0; }
bool backward() { return (reg(R_S1) & 2) != 0; }

// The fields a flagged chain holds on every call, in the guest's order.
void variant_stores(u32 m) {
  psp_store_u8(m + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(m + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(m + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(m + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(m + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(m + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~1u);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, 5);
}
bool footstep_frame() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 7) == 0; }
u32 kind_variant(u32 m) { return kind_of(m) == KIND_76 ? 0 : 1; }

}  // namespace

// On every eighth game frame: the camera shake of kind 5 from the monster and sound 60 at joint
// 33 (calls N0 and N1).
#define EM75_FOOTSTEP(N)                                                               \
  if (footstep_frame()) {                                                              \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);                                              \
    reg(R_A1) = FOOTSTEP_SHAKE;                                                        \
    reg(R_A2) = monster();                                                             \
    KIT_CALL_NOADDR(N##0, eboot::record_2752_set_from_actor);                          \
    reg(R_A2) = FOOTSTEP_JOINT;                                                        \
    KIT_CALL_NOADDR_WITH(N##1, em75_sound_at_joint, ::kit::reg(R_S0), FOOTSTEP_SOUND); \
  }

// The chain's end: the step on to 2, then (FLAGGED) the held-back request of (1, NEXT) or the
// change into (0, 25) (calls N0 and N1).
#define EM75_CHAIN_END(N, FLAGGED, NEXT)                            \
  set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);      \
  if (FLAGGED) {                                                    \
    MONSTER_CHANGE_ACTION_NOADDR(N##0, ::kit::reg(R_S0), 1, NEXT, CHAIN_MODE); \
  } else {                                                          \
    reg(R_A0) = monster();                                          \
    KIT_CALL_NOADDR(N##1, em75_action_finish_0_25);                 \
  }

// 0x09d29778 em75_action_release_class24: a0 the monster, a1 the flag (low byte). Motion 91,
// the class-0x24 object at frame 3 (variant 0 for kind 76, else 1), the mode byte 1 from frame
// 190, then the chain's end (1, 25).
KIT_BODY(em75_action_release_class24) {
  KIT_BEGIN(em75_action_release_class24);
  open_handler();
  if (flagged_by_byte()) variant_stores(monster());
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 91, 0, 0);
  } else if (step_of(monster()) == 1) {
    EM75_FRAME_WINDOW(2, 3.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, em75_spawn_class24_on_entity, ::kit::reg(R_S0),
                           kind_variant(monster()));
    }
    EM75_FRAME_WINDOW(4, 190.0f);
    if (reg(R_V0) != 0) psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
    if (played_out(monster())) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
      if (flagged_by_byte()) {
        MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 1, 25, CHAIN_MODE);
      } else {
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(6, em75_action_finish_0_25);
      }
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 1, 25, CHAIN_MODE);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d29940 em75_action_ground_turn_to_point: a0 the monster, a1 the flag (low byte). Motion 92
// while turning toward the target point by 384 a frame for at most 150 frames, then the chain's
// end (1, 26).
KIT_BODY(em75_action_ground_turn_to_point) {
  KIT_BEGIN(em75_action_ground_turn_to_point);
  open_handler();
  if (flagged_by_byte()) variant_stores(monster());
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 0, 0);
    psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, TURN_RATE);
    reg(R_A0) = monster();
    reg(R_A1) = monster() + GAME_ACTOR_POSITION;
    reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET,
                  kit::sub(psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET), psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF);
    set_timer(monster(), TURN_SPAN);
  } else if (step_of(monster()) == 1) {
    reg(R_A0) = monster();
    reg(R_A1) = psp_load_u16(monster() + EM75_MONSTER_SCENE_TURN);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target);
    if (count_down(monster()) || reg(R_V0) != 0) {
      EM75_CHAIN_END(4, flagged_by_byte(), 26)
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 1, 26, CHAIN_MODE);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d29ad8 em75_action_walk_straight: a0 the monster, a1 bit 0 the flag, bit 1 backward.
// Motion 92 at 40 a frame along the yaw until the requester's distance +1900 is used up (turning
// toward the target point when +1591 is set), with the footstep cue, then the chain's end (1, 23).
KIT_BODY(em75_action_walk_straight) {
  KIT_BEGIN(em75_action_walk_straight);
  open_handler();
  if (flagged_by_bit()) variant_stores(monster());
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 0, 0);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY + 4, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, backward() ? -WALK_SPEED : WALK_SPEED);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, eboot::actor_clear_acceleration);
  } else if (step_of(monster()) == 1) {
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                         monster() + EM75_MONSTER_MOVE_ANGLES);
    {
      const u32 left = monster() + GAME_ACTOR_APPROACH_LEFT;
      const f32 v = psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED);
      psp_store_float(left, backward() ? psp_load_float(left) + v : psp_load_float(left) - v);
    }
    if (psp_load_u8(monster() + GAME_ACTOR_APPROACH) != 0) {
      reg(R_A0) = monster();
      reg(R_A1) = 64;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    }
    EM75_FOOTSTEP(5)
    if (psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
      if (flagged_by_bit()) {
        MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 1, 23, CHAIN_MODE);
      } else {
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(7, em75_action_finish_0_25);
      }
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 1, 23, CHAIN_MODE);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d29d10 em75_action_walk_release_class25: a0 the monster. Motion 92 for 30 frames with the
// footstep cue, then motion 93 with the class-0x25 object (variant 0 for kind 76, else 1); the
// mode byte back to 0 from frame 100, and the finish when the motion ends.
KIT_BODY(em75_action_walk_release_class25) {
  KIT_BEGIN(em75_action_walk_release_class25);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 0, 0);
    set_timer(monster(), 30);
    goto done;
  }
  if (step_of(monster()) == 1) {
    EM75_FOOTSTEP(2)
    if (count_down(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 93, 0, 0);
      KIT_CALL_NOADDR_WITH(4, em75_spawn_class25_on_entity, ::kit::reg(R_S0),
                           kind_variant(monster()));
    }
    goto done;
  }
  if (step_of(monster()) == 2) {
    EM75_FRAME_WINDOW(5, 100.0f);
    if (reg(R_V0) == 1) {
      set_step(monster(), 3);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
    }
  } else if (step_of(monster()) != 3) {
    goto done;
  }
  if (played_out(monster())) {
    set_step(monster(), kit::add(step_of(monster()), 1) & 0xFF);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(6, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }
done:
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2a080 em75_action_release_class25: a0 the monster. Motion 90, the class-0x25 object of
// variant 2 on the second call, the finish when the motion ends, then the sound manager's level
// byte cleared.
KIT_BODY(em75_action_release_class25) {
  KIT_BEGIN(em75_action_release_class25);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 90, 0, 0);
    goto done;
  }
  if (step_of(monster()) == 1) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(2, em75_spawn_class25_on_entity, ::kit::reg(R_S0), 2);
  } else if (step_of(monster()) != 2) {
    goto done;
  }
  if (played_out(monster())) {
    set_step(monster(), 3);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(4, eboot::sound_level_byte_set_b);
  }
done:
  close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
