// The em75 collapse actions: a collapse motion booked in the record object, the lying countdown
// with the linked world object while the record object allows it, the fade over 150 updates and
// the request for the wait for reappearance, which lifts the actor back to its area's height.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 SCENE_COUNTDOWN = 1800, COUNTDOWN = 2700, FADE = 150;
constexpr u32 LYING = 3, AIRBORNE = 2;
constexpr u32 END_STEP = 99;
constexpr u32 KIND_75 = 75, KIND_81 = 81;
constexpr u32 MARK_698 = 5;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 OPENING_FLAG = 0x20000;
constexpr u32 WAITING_MODE = 2;  // +468 while the actor waits to reappear
constexpr u32 SOUND_PERIOD = 135;
constexpr f32 LEAST_FALL_SPEED = -50.0f, GRAVITY = -10.0f;

void clear_flag_bit_0(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
}
void set_timer(u32 actor, u32 t) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t); }
s32 timer(u32 actor) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER)); }
// Kind 81 with bit 0x20 of the motion flags keeps two pieces shown.
void mark_kind_81(u32 actor) {
  if (steps::kind_of(actor) == KIND_81 && (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_EMITTING) != 0) {
    psp_store_u8(actor + EM75_MONSTER_KEEP_PIECES, 1);
  }
}
// The opacity of a fading update: timer / 150 x 255, truncated.
void fade_opacity(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL,
               kit::trunc_w(static_cast<f32>(timer(actor)) / static_cast<f32>(FADE) * 255.0f) & 0xFF);
}
// The sound counter +470 ticked once: the new value modulo 135.
u32 sound_tick(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(actor + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SUBSTEP) % SOUND_PERIOD;
}

}  // namespace

// The fade: the timer down to 0, the opacity meanwhile; at 0 the request (5, 4) in mode 4 while
// +1755 is set.
#define EM75_FADE(N)                                                      \
  if (timer(reg(R_S0)) > 0) steps::count_down(reg(R_S0));                 \
  if (timer(reg(R_S0)) <= 0) {                                            \
    if (steps::handing_over(reg(R_S0))) {                                 \
      EM75_REQUEST(N, 5, 4, 4);                                           \
    }                                                                     \
  } else {                                                                \
    fade_opacity(reg(R_S0));                                              \
  }

// The lying countdown with the linked object, released at its end with the fade's 150 armed;
// BEFORE_RELEASE runs just before the release, AFTER_UPDATE after the update call.
#define EM75_LYING_COUNTDOWN(N, AFTER_UPDATE, BEFORE_RELEASE)                             \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_update_linked_object, ::kit::reg(R_S0));    \
  AFTER_UPDATE;                                                                           \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), \
                       reg(R_S0));                                                        \
  if (reg(R_V0) != 0 && steps::count_down(reg(R_S0))) {                                   \
    steps::next_step(reg(R_S0));                                                          \
    set_timer(reg(R_S0), FADE);                                                           \
    BEFORE_RELEASE;                                                                       \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_release_linked_object, ::kit::reg(R_S0)); \
  }

// Step 99, set from outside: at the end of the motion on the ground, the finish and the pair noted.
#define EM75_END_STEP(N)                                                                           \
  if (steps::played_out(reg(R_S0))) {                                                              \
    steps::ground(reg(R_S0));                                                                      \
    KIT_CALL_NOADDR_WITH(N, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                                 \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));     \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER)); \
  }

// The every-update head of the four collapses: +698 := 5 and the status cleared.
#define EM75_COLLAPSE_HEAD(N)                                      \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, MARK_698);  \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A1) = 0;                                                   \
  reg(R_A2) = 0;                                                   \
  KIT_CALL_NOADDR(N, game_task::actor_set_status)

// The collapse's start: step 1, MOTION, bit 1 of +1040 cleared, lying, booked in the record.
#define EM75_COLLAPSE_START(N, MOTION)                                                             \
  set_step(reg(R_S0), 1);                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
  steps::clear_flag_bit_1(reg(R_S0));                                                              \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LYING);                                              \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0))

// 0x09d33038 em75_action_collapse_a: a0 the actor. Motion 68 with the camera effect and sound cue
// 60 at frame 212 (not kind 81), the countdown and the fade.
KIT_ENTRIES(em75_action_collapse_a, resume(0x09d331b0), resume(0x09d331c0));
KIT_BODY(em75_action_collapse_a) {
  KIT_BEGIN(em75_action_collapse_a);
  steps::open_handler();
  EM75_COLLAPSE_HEAD(1);
  if (step_of(reg(R_S0)) == 0) {
    EM75_COLLAPSE_START(2, 68);
    mark_kind_81(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_WINDOW(3, 212.0f);
    if (reg(R_V0) != 0 && steps::kind_of(reg(R_S0)) != KIND_81) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::camera_shake_from_actor);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 60;
      reg(R_A2) = 33;
      KIT_CALL_NOADDR(5, em75_fire_frame_event_at_joint);
    }
    if (steps::played_out(reg(R_S0))) {
      set_timer(reg(R_S0), COUNTDOWN);
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_create_linked_object, ::kit::reg(R_S0));
      clear_flag_bit_0(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_set, reg(R_S0), OPENING_FLAG);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // The countdown's two calls resume at the registered entries.
    reg(R_A0) = reg(R_S0);
    KIT_CALL(0x09d331a8, game_task::actor_update_linked_object);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL(0x09d331b8, eboot::record_kind_mode_check);
    if (reg(R_V0) != 0 && steps::count_down(reg(R_S0))) {
      steps::next_step(reg(R_S0));
      set_timer(reg(R_S0), FADE);
      KIT_CALL_NOADDR_WITH(8, game_task::actor_release_linked_object, ::kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    EM75_FADE(9);
  } else if (step_of(reg(R_S0)) == END_STEP) {
    EM75_END_STEP(10);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d332f8 em75_action_collapse_b: a0 the actor. Motion 97 with +1520 := 5 until the countdown
// ends, the countdown and the fade.
KIT_BODY(em75_action_collapse_b) {
  KIT_BEGIN(em75_action_collapse_b);
  steps::open_handler();
  EM75_COLLAPSE_HEAD(1);
  if (step_of(reg(R_S0)) == 0) {
    EM75_COLLAPSE_START(2, 97);
    steps::mark_special(reg(R_S0));
    mark_kind_81(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    steps::mark_special(reg(R_S0));
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_create_linked_object, ::kit::reg(R_S0));
      clear_flag_bit_0(reg(R_S0));
      set_timer(reg(R_S0), COUNTDOWN);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM75_LYING_COUNTDOWN(4, steps::mark_special(reg(R_S0)), psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0));
  } else if (step_of(reg(R_S0)) == 3) {
    EM75_FADE(5);
  } else if (step_of(reg(R_S0)) == END_STEP) {
    EM75_END_STEP(6);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d338b8 em75_action_collapse_c: a0 the actor. Motion 88 held at frame 370 with speed 0, the
// countdown and the fade.
KIT_BODY(em75_action_collapse_c) {
  KIT_BEGIN(em75_action_collapse_c);
  steps::open_handler();
  EM75_COLLAPSE_HEAD(1);
  if (step_of(reg(R_S0)) == 0) {
    EM75_COLLAPSE_START(2, 88);
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_WINDOW(3, 370.0f);
    if (reg(R_V0) != 0) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
      set_timer(reg(R_S0), COUNTDOWN);
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_create_linked_object, ::kit::reg(R_S0));
      clear_flag_bit_0(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_set, reg(R_S0), OPENING_FLAG);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    EM75_LYING_COUNTDOWN(6, (void)0, (void)0);
  } else if (step_of(reg(R_S0)) == 3) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    EM75_FADE(7);
  } else if (step_of(reg(R_S0)) == END_STEP) {
    EM75_END_STEP(8);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d33570 em75_action_collapse_airborne: a0 the actor. The fall to the ground with motions 77
// and 78, then motion 68, the countdown and the fade.
KIT_ENTRIES(em75_action_collapse_airborne, resume(0x09d335e0));
KIT_BODY(em75_action_collapse_airborne) {
  KIT_BEGIN(em75_action_collapse_airborne);
  steps::open_handler();
  EM75_COLLAPSE_HEAD(1);
  if (step_of(reg(R_S0)) == 0) {
    steps::start_fields(reg(R_S0), AIRBORNE);
    // The fall's motion resumes at the registered entry.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 77;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL(0x09d335d8, game_task::actor_set_motion);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > LEAST_FALL_SPEED) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, LEAST_FALL_SPEED);
    }
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    mark_kind_81(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(2, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      steps::ground(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      set_timer(reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 68, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LYING);
      KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (steps::played_out(reg(R_S0))) {
      set_timer(reg(R_S0), COUNTDOWN);
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_create_linked_object, ::kit::reg(R_S0));
      clear_flag_bit_0(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 4) {
    EM75_LYING_COUNTDOWN(8, (void)0, (void)0);
  } else if (step_of(reg(R_S0)) == 5) {
    EM75_FADE(9);
  } else if (step_of(reg(R_S0)) == END_STEP) {
    EM75_END_STEP(10);
  }
  steps::close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d33b08 em75_action_reappear_wait: a0 the actor. In step 0, out of play until the record
// object lets it back, then lifted to its area's height and (2, 1) requested.
KIT_ENTRIES(em75_action_reappear_wait, inner(0x09d33ba0));
KIT_BODY(em75_action_reappear_wait) {
  KIT_BEGIN(em75_action_reappear_wait);
  steps::open_handler();
  if (step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::record_mode46_value, psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, WAITING_MODE);
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
      EM75_REQUEST(2, 2, 1, 0);
    }
  }
  kit::frame_restore_after_ra<steps::HANDLER_FRAME>();
  kit::frame_reload_ra<steps::HANDLER_FRAME>();
  KIT_LABEL(0x09d33ba0);  // the return with the frame's registers already restored: the pop
  kit::frame_release<steps::HANDLER_FRAME>();
  KIT_RETURN();
  KIT_END();
}

// The scene collapses' step-0 calls after MOTION: the kind's parameter row, gauge 1 ended, the
// halfwords +1108 and +1220 cleared.
#define EM75_SCENE_COLLAPSE_START(N, MOTION)                                                       \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
  reg(R_A0) = reg(R_S0);                                                                           \
  reg(R_A1) = 1;                                                                                   \
  KIT_CALL_NOADDR(N##1, game_task::actor_load_kind_params);                                        \
  KIT_CALL_NOADDR_WITH(N##2, game_task::actor_gauge1_end, ::kit::reg(R_S0));                       \
  KIT_CALL_NOADDR_WITH(N##3, game_task::actor_clear_halfwords_1108_1220, ::kit::reg(R_S0))

// The scene collapses' countdown of 1800 while the record object allows it, then the fade's 150.
#define EM75_SCENE_COUNTDOWN(N)                                                                    \
  KIT_CALL_NOADDR_WITH(N, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), reg(R_S0)); \
  if (reg(R_V0) != 0 && steps::count_down(reg(R_S0))) {                                            \
    set_step(reg(R_S0), 3);                                                                        \
    set_timer(reg(R_S0), FADE);                                                                    \
  }

// The scene collapse frame with the effect point: s0 +8, ra +12, the point at sp+16..sp+31.
constexpr u32 EFFECTS_FRAME = 32, EFFECTS_S0 = 8, EFFECTS_RA = 12, EFFECT_POINT = 16;

// 0x09d31b88 em75_action_collapse_effects: a0 the actor. Motion 97, the countdown of 1800 and the
// fade, with class-0x06 effects at the effect point and kind sounds at joint 37 until the fade.
constexpr kit::frame_layout EM75_ACTION_COLLAPSE_EFFECTS_FRAME{
    EFFECTS_FRAME, {{R_RA, EFFECTS_RA}, {R_S0, EFFECTS_S0}}};
KIT_BODY(em75_action_collapse_effects) {
  KIT_BEGIN(em75_action_collapse_effects);
  KIT_FRAME_OPEN(EM75_ACTION_COLLAPSE_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, reg(R_S0), 0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    steps::clear_flag_bit_1(reg(R_S0));
    EM75_SCENE_COLLAPSE_START(2, 97);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           reg(R_S0));
      set_timer(reg(R_S0), SCENE_COUNTDOWN);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM75_SCENE_COUNTDOWN(4);
  } else if (step_of(reg(R_S0)) == 3) {
    EM75_FADE(5);
  }
  if (step_of(reg(R_S0)) < 3) {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(kit::add(reg(R_SP), EFFECT_POINT + i), psp_load_u32(EM75_COLLAPSE_EFFECT_POINT + i));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 37;
    reg(R_A2) = kit::add(reg(R_SP), EFFECT_POINT);
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);
    if (steps::kind_of(reg(R_S0)) == KIND_75) {
      if (sound_tick(reg(R_S0)) == 0) {
        KIT_CALL_NOADDR_WITH(7, em75_fire_frame_event_at_joint, reg(R_S0), 85, 37);
      }
    } else if (steps::kind_of(reg(R_S0)) == KIND_81) {
      if (sound_tick(reg(R_S0)) == 0) {
        KIT_CALL_NOADDR_WITH(8, em75_fire_frame_event_at_joint, reg(R_S0), 87, 37);
      }
      if (sound_tick(reg(R_S0)) == 68) {
        KIT_CALL_NOADDR_WITH(9, em75_fire_frame_event_at_joint, reg(R_S0), 79, 37);
      }
    } else if (sound_tick(reg(R_S0)) == 0) {
      KIT_CALL_NOADDR_WITH(10, em75_fire_frame_event_at_joint, reg(R_S0), 87, 37);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d31ea0 em75_action_collapse_quiet: a0 the actor. Motion 38, then motion 34 with the
// countdown of 1800, and the fade.
constexpr kit::frame_layout EM75_ACTION_COLLAPSE_QUIET_FRAME{
    steps::FRAME, {{R_RA, EFFECTS_RA}, {R_S0, EFFECTS_S0}}};
KIT_BODY(em75_action_collapse_quiet) {
  KIT_BEGIN(em75_action_collapse_quiet);
  KIT_FRAME_OPEN(EM75_ACTION_COLLAPSE_QUIET_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, reg(R_S0), 1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    steps::ground(reg(R_S0));
    steps::clear_flag_bit_1(reg(R_S0));
    EM75_SCENE_COLLAPSE_START(2, 38);
  } else if (step_of(reg(R_S0)) == 1) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);
      KIT_CALL_NOADDR_WITH(4, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           reg(R_S0));
      set_timer(reg(R_S0), SCENE_COUNTDOWN);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM75_SCENE_COUNTDOWN(5);
  } else if (step_of(reg(R_S0)) == 3) {
    EM75_FADE(6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
