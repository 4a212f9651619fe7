// The em40 fade-out actions of groups 5 and 6: their opening motions (one with a drop to the
// ground), the hold while the progress record answers true for up to 1,800 calls (groups 5 with a
// linked world object), the fade of the opacity over 150 calls and the request for (5, 3); the
// group-5 handlers also hand back from step 99. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

// The frames: 16 bytes with s0 at +8 and ra at +12 (the drop: s1 +8, s0 +4), 32 bytes for
// em40_fade_out_97 with its spawn vector at +16.
constexpr u32 FRAME = 16, WIDE_FRAME = 32, S0_SLOT = 8, RA_SLOT = 12, DROP_S0 = 4, DROP_S1 = 8, SPAWN_VECTOR = 16;
constexpr u32 HOLD_CALLS = 1800, FADE_CALLS = 150;
constexpr f32 FADE_STEPS = 150.0f;
constexpr u32 HAND_BACK_STEP = 99;
constexpr u32 GROUP5_MOTION_MODE = 3;
constexpr u32 SPECIAL_MARK = 5;
constexpr u32 SOUND_PERIOD = 135, SOUND = 87, SOUND_JOINT = 35;
constexpr f32 FALL_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;

void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
void set_collision_bit0(u32 a, bool on) {
  const u32 f = psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS);
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, on ? (f | 1) : (f & ~1u));
}

}  // namespace

// The hold: while the progress record answers true the 1,800 calls count down, then the fade's
// 150. LINKED (group 5) keeps the linked object and releases it at the end; MARK keeps +1520.
// Calls N0 to N3.
#define EM40_HOLD_STEP(N0, N1, N2, N3, ACTOR, LINKED, MARK)                                     \
  if (LINKED) {                                                                                 \
    KIT_CALL_NOADDR_WITH(N0, game_task::actor_update_linked_object, ACTOR);                     \
    if (MARK) psp_store_u8((ACTOR) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK);                    \
  }                                                                                             \
  KIT_CALL_NOADDR_WITH(N1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), ACTOR); \
  if (reg(R_V0) != 0 && forms::count_down(ACTOR)) {                                             \
    set_step((ACTOR), kit::add(step_of(ACTOR), 1) & 0xFF);                                      \
    psp_store_u32((ACTOR) + GAME_ACTOR_STEP_TIMER, FADE_CALLS);                                 \
    if (LINKED) {                                                                               \
      if (MARK) psp_store_u8((ACTOR) + GAME_ACTOR_SPECIAL_DOWN, 0);                             \
      KIT_CALL_NOADDR_WITH(N2, game_task::actor_release_linked_object, ACTOR);                  \
    }                                                                                           \
  }

// The fade: the opacity from 253 down to 1 over the count, then (5, 3) in mode 4 while +1755 is
// set.
#define EM40_FADE_STEP(N, ACTOR)                                                                     \
  {                                                                                                  \
    u32 c = psp_load_u32((ACTOR) + GAME_ACTOR_STEP_TIMER);                                           \
    if (kit::as_signed(c) > 0) {                                                                     \
      c = kit::sub(c, 1);                                                                            \
      psp_store_u32((ACTOR) + GAME_ACTOR_STEP_TIMER, c);                                             \
    }                                                                                                \
    if (kit::as_signed(c) > 0) {                                                                     \
      psp_store_u8((ACTOR) + GAME_ACTOR_FADE_LEVEL,                                                  \
                   kit::trunc_w(static_cast<f32>(kit::as_signed(c)) / FADE_STEPS * 255.0f) & 0xFF);  \
    } else if (forms::controlled(ACTOR)) {                                                           \
      MONSTER_CHANGE_ACTION_NOADDR(N, ACTOR, 5, 3, 4);                                               \
    }                                                                                                \
  }

// Step 99 of the group-5 handlers: at the end of the current motion the default action, and the
// pair noted as the previous one.
#define EM40_HAND_BACK_STEP(N, ACTOR)                                                            \
  if (forms::layer_ended((ACTOR), 0)) {                                                          \
    psp_store_u8((ACTOR) + GAME_ACTOR_GROUND, 0);                                                \
    KIT_CALL_NOADDR_WITH(N, em40_action_finish_a, ACTOR);                                        \
    psp_store_u8((ACTOR) + GAME_ACTOR_LAST_GROUP, forms::action_group(ACTOR));                   \
    psp_store_u8((ACTOR) + GAME_ACTOR_LAST_SUBACTION, forms::action_number(ACTOR));              \
  }

// The fade actions' frame of `size` bytes: ra and s0 (the actor).
consteval kit::frame_layout fade_frame(u32 size) { return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}}; }

// 0x09d273d0 em40_fade_out_97: a0 the actor. Motion 97 with kind row 1, the hold reported to the
// progress record, the fade; in steps 0 to 2 the class-0x06 spawn request and, every 135 calls,
// sound 87 at joint 35.
KIT_BODY(em40_fade_out_97) {
  KIT_BEGIN(em40_fade_out_97);
  KIT_FRAME_OPEN(fade_frame(WIDE_FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    clear_collision_bit(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 97, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           reg(R_S0));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_CALLS);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM40_HOLD_STEP(7, 8, 9, 10, reg(R_S0), false, false)
  } else if (step_of(reg(R_S0)) == 3) {
    EM40_FADE_STEP(11, reg(R_S0))
  }
  if (step_of(reg(R_S0)) < 3) {
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR), 0.0f);
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR + 4), 10.0f);
    psp_store_float(kit::add(reg(R_SP), SPAWN_VECTOR + 8), 140.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 34;
    reg(R_A2) = kit::add(reg(R_SP), SPAWN_VECTOR);
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(12, game_task::behaviour_call_by_state_phase);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) % SOUND_PERIOD == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SOUND;
      reg(R_A2) = SOUND_JOINT;
      KIT_CALL_NOADDR(13, em40_joint_sound);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27608 em40_fade_out_38: a0 the actor. Motion 38 with kind row 1, then motion 34 for the
// hold reported to the progress record, then the fade.
KIT_BODY(em40_fade_out_38) {
  KIT_BEGIN(em40_fade_out_38);
  KIT_FRAME_OPEN(fade_frame(FRAME));
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    forms::begin_action(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 38, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (forms::layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S0), 34, 0, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           reg(R_S0));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_CALLS);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM40_HOLD_STEP(8, 9, 10, 11, reg(R_S0), false, false)
  } else if (step_of(reg(R_S0)) == 3) {
    EM40_FADE_STEP(12, reg(R_S0))
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A linked fade of group 5: MOTION (step 1 ends with it), the linked object for the hold, the
// fade, and step 99. AT_START and IN_STEP1 are the member's own work.
#define EM40_LINKED_FADE(F, MOTION, MARK, AT_START, IN_STEP1)                             \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(fade_frame(FRAME));                                                   \
    reg(R_S0) = reg(R_A0);                                                               \
    reg(R_A1) = 0;                                                                       \
    reg(R_A2) = 0;                                                                       \
    KIT_CALL_NOADDR(1, game_task::actor_set_status);                                     \
    if (step_of(reg(R_S0)) == 0) {                                                       \
      set_step(reg(R_S0), 1);                                                            \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), MOTION, 0, 0);     \
      clear_collision_bit(reg(R_S0));                                                    \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GROUP5_MOTION_MODE);                   \
      KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), \
                           reg(R_S0));                                                   \
      AT_START;                                                                          \
    } else if (step_of(reg(R_S0)) == 1) {                                                \
      IN_STEP1;                                                                          \
      if (forms::layer_ended(reg(R_S0), 0)) {                                            \
        if (MARK) {                                                                      \
          set_step(reg(R_S0), 2);                                                        \
          KIT_CALL_NOADDR_WITH(5, game_task::actor_create_linked_object, reg(R_S0));     \
          set_collision_bit0(reg(R_S0), false);                                          \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_CALLS);                  \
        } else {                                                                         \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_CALLS);                  \
          set_step(reg(R_S0), 2);                                                        \
          KIT_CALL_NOADDR_WITH(6, game_task::actor_create_linked_object, reg(R_S0));     \
          set_collision_bit0(reg(R_S0), false);                                          \
        }                                                                                \
      }                                                                                  \
    } else if (step_of(reg(R_S0)) == 2) {                                                \
      EM40_HOLD_STEP(7, 8, 9, 10, reg(R_S0), true, MARK)                                 \
    } else if (step_of(reg(R_S0)) == 3) {                                                \
      EM40_FADE_STEP(11, reg(R_S0))                                                      \
    } else if (step_of(reg(R_S0)) == HAND_BACK_STEP) {                                   \
      EM40_HAND_BACK_STEP(12, reg(R_S0))                                                 \
    }                                                                                    \
    KIT_FRAME_CLOSE();                                                                   \
    KIT_RETURN();                                                                        \
    KIT_END();                                                                           \
  }

// The camera request of motion 68 at its frame 212.
#define EM40_FRAME212_CAMERA                                        \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);             \
  reg(R_A1) = 0;                                                    \
  guest_regs.f[12] = 212.0f;                                        \
  KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);           \
  if (reg(R_V0) == 1) {                                             \
    reg(R_A0) = psp_load_u32(CAMERA_PTR);                           \
    reg(R_A1) = 2;                                                  \
    reg(R_A2) = reg(R_S0);                                          \
    KIT_CALL_NOADDR(13, eboot::camera_shake_from_actor);            \
  }
#define EM40_MARK_SPECIAL psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_MARK)

// 0x09d277e0 em40_linked_fade_68: a0 the actor; motion 68 with its camera request at frame 212.
EM40_LINKED_FADE(em40_linked_fade_68, 68, false, (void)0, EM40_FRAME212_CAMERA)
// 0x09d27a38 em40_linked_fade_97: a0 the actor; motion 97 with +1520 kept at 5 until the fade.
EM40_LINKED_FADE(em40_linked_fade_97, 97, true, EM40_MARK_SPECIAL, EM40_MARK_SPECIAL)

// 0x09d27c70 em40_drop_linked_fade_77: a0 the actor (s1; s0 = its em40 block). The drop to the
// ground (motion 77, landing motion 78), motion 82 from frame 60 of the landing, the linked object
// for the hold, the fade, and step 99.
constexpr kit::frame_layout EM40_DROP_LINKED_FADE_77_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, DROP_S1}, {R_S0, DROP_S0}}};
KIT_BODY(em40_drop_linked_fade_77) {
  KIT_BEGIN(em40_drop_linked_fade_77);
  KIT_FRAME_OPEN(EM40_DROP_LINKED_FADE_77_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM40_MONSTER_OWN_BLOCK);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    clear_collision_bit(reg(R_S1));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S1), 77, 0, 0);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) > FALL_SPEED) psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, FALL_SPEED);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    psp_store_u32(reg(R_S1) + EM40_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM40_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM40_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM40_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S1), 78, 0, 0);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    }
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 60.0f;
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, reg(R_S1), 82, 6, 0);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, GROUP5_MOTION_MODE);
      KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S1));
    }
  } else if (step_of(reg(R_S1)) == 3) {
    if (forms::layer_ended(reg(R_S1), 0)) {
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, HOLD_CALLS);
      set_step(reg(R_S1), 4);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_create_linked_object, reg(R_S1));
      set_collision_bit0(reg(R_S1), true);
    }
  } else if (step_of(reg(R_S1)) == 4) {
    EM40_HOLD_STEP(10, 11, 12, 13, reg(R_S1), true, false)
  } else if (step_of(reg(R_S1)) == 5) {
    EM40_FADE_STEP(14, reg(R_S1))
  } else if (step_of(reg(R_S1)) == HAND_BACK_STEP) {
    EM40_HAND_BACK_STEP(15, reg(R_S1))
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
