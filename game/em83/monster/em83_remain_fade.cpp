// The em83 closing actions: the remain-and-fade handlers of groups 6 and 5 (a closing motion, the
// actor's end recorded in the state object, 1,800 counted frames in place, with a linked object in
// group 5, a fade over 150 frames, then the change to 5/4), the float-and-fade action that bobs at
// the surface while it remains, and action 5/4 that follows the fade. Main thread only, while em83
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;

constexpr u32 REMAIN_FRAMES = 1800, FADE_FRAMES = 150;
constexpr u32 MARK_VALUE = 5;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 PUFF = 34, SOUND = 87, SOUND_JOINT = 35, SOUND_PERIOD = 135;
constexpr f32 PUFF_SCALE = 1.6f;
constexpr u32 CLOSING_POSTURE = 3, SURFACE_POSTURE = 4, AIRBORNE_POSTURE = 2;
constexpr f32 CLOSING_CUE_FRAME = 212.0f;
constexpr u32 CLOSING_CUE = 2;

u32 state_object() { return psp_load_u32(PLAY_STATE_PTR); }
f32 get(u32 m, u32 off) { return psp_load_float(m + off); }
void set(u32 m, u32 off, f32 v) { psp_store_float(m + off, v); }
void clear_flag_bit0(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
}
// The fade's own work before its end test: the count lowered while above 0; true once it is over.
bool fade_count_over(u32 m) {
  const u32 t = psp_load_u32(m + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
  return kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)) < 1;
}
void write_fade_level(u32 m) {
  const f32 c = static_cast<f32>(kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)));
  psp_store_u8(m + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(c / 150.0f * 255.0f) & 0xFF);
}

}  // namespace

// The remain step without a linked object: the count only while the state object permits it;
// at its end step 3 and the fade's 150.
#define EM83_REMAIN(N, REG)                                                                \
  do {                                                                                     \
    KIT_CALL_NOADDR_WITH(N, eboot::record_kind_mode_check, state_object(), kit::reg(REG)); \
    if (kit::reg(R_V0) != 0 && count_ran_out(kit::reg(REG))) {                             \
      set_step(kit::reg(REG), 3);                                                          \
      psp_store_u32(kit::reg(REG) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);                   \
    }                                                                                      \
  } while (0)
// The remain step with the linked object kept at the actor; at its end the next step, the fade's
// 150 and the object released. Numbers N##0 .. N##2.
#define EM83_REMAIN_LINKED(N, REG)                                                            \
  do {                                                                                        \
    KIT_CALL_NOADDR_WITH(N##0, game_task::actor_update_linked_object, kit::reg(REG));         \
    KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, state_object(), kit::reg(REG)); \
    if (kit::reg(R_V0) != 0 && count_ran_out(kit::reg(REG))) {                                \
      next_step(kit::reg(REG));                                                               \
      psp_store_u32(kit::reg(REG) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);                      \
      KIT_CALL_NOADDR_WITH(N##2, game_task::actor_release_linked_object, kit::reg(REG));      \
    }                                                                                         \
  } while (0)
// The fade step: the level from the count, and at its end (5, 4, 4) while permitted.
#define EM83_FADE(N, REG)                                                        \
  do {                                                                           \
    if (fade_count_over(kit::reg(REG))) {                                        \
      if (may_change(kit::reg(REG))) MONSTER_CHANGE_ACTION_NOADDR(N, kit::reg(REG), 5, 4, 4); \
    } else {                                                                     \
      write_fade_level(kit::reg(REG));                                           \
    }                                                                            \
  } while (0)
// The linked object's start once the closing motions have ended: 1,800 frames, the next step.
#define EM83_LINKED_START(N, REG)                                                  \
  do {                                                                             \
    psp_store_u32(kit::reg(REG) + GAME_ACTOR_STEP_TIMER, REMAIN_FRAMES);           \
    next_step(kit::reg(REG));                                                      \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_create_linked_object, kit::reg(REG)); \
    clear_flag_bit0(kit::reg(REG));                                                \
  } while (0)

// 0x09d255c0 em83_remain_fade_action_a: a0 the actor. Motion 97, the end recorded at its end, the
// remain and the fade, with the puff and a sound every 135 calls on every call. 32-byte frame: s0
// the em83 block +4, s1 the actor +8, ra +12; the puff vector at +16.
constexpr kit::frame_layout EM83_REMAIN_FADE_ACTION_A_FRAME{
    32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_remain_fade_action_a) {
  KIT_BEGIN(em83_remain_fade_action_a);
  KIT_FRAME_OPEN(EM83_REMAIN_FADE_ACTION_A_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, kit::reg(R_S1), 0);
  reg(R_V1) = step_of(reg(R_S1));
  if (reg(R_V1) == 0) {
    set_step(reg(R_S1), 1);
    clear_flag2(reg(R_S1));
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S1), 97, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, kit::reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_clear_halfwords_1108_1220, kit::reg(R_S1));
    psp_store_u16(reg(R_S1) + EM83_MONSTER_HALF_1952, 0);
  } else if (reg(R_V1) == 1) {
    if (motion_ended(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::record_sequence_step_b, state_object(), kit::reg(R_S1));
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, REMAIN_FRAMES);
    }
  } else if (reg(R_V1) == 2) {
    EM83_REMAIN(6, R_S1);
  } else if (reg(R_V1) == 3) {
    EM83_FADE(7, R_S1);
  }
  psp_store_float(kit::add(reg(R_SP), 16), 0.0f);
  psp_store_float(kit::add(reg(R_SP), 20), 10.0f);
  psp_store_float(kit::add(reg(R_SP), 24), 200.0f);
  guest_regs.f[12] = PUFF_SCALE;
  KIT_CALL_NOADDR_WITH(8, game_task::behaviour_call_by_state_phase, kit::reg(R_S1), PUFF,
                       kit::add(reg(R_SP), 16));
  {
    const u32 at = reg(R_S1) + EM83_MONSTER_HALF_1952;
    psp_store_u16(at, kit::add(psp_load_u16(at), 1) & 0xFFFF);
    kit::div(kit::sext16(psp_load_u16(at)), SOUND_PERIOD);
  }
  if (guest_regs.hi == 0) KIT_CALL_NOADDR_WITH(9, em83_sound_at_joint, kit::reg(R_S1), SOUND,
                                               SOUND_JOINT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d262b0 em83_remain_fade_action_b: a0 the actor. The end recorded at once, the status ended,
// motions 38 and 34 in stance 0 (row 1), the remain and the fade. 16-byte frame: s0 the actor +8,
// ra +12.
KIT_BODY(em83_remain_fade_action_b) {
  KIT_BEGIN(em83_remain_fade_action_b);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, kit::reg(R_S0), 1);
  reg(R_V1) = step_of(reg(R_S0));
  if (reg(R_V1) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::record_sequence_step_b, state_object(), kit::reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REMAIN_FRAMES);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge1_end, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_clear_halfwords_1108_1220, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(5, em83_set_stance, kit::reg(R_S0), 0, 1);
    clear_flag2(reg(R_S0));
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, kit::reg(R_S0), 38, 0, 0);
  } else if (reg(R_V1) == 1) {
    if (motion_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    }
  } else if (reg(R_V1) == 2) {
    EM83_REMAIN(8, R_S0);
  } else if (reg(R_V1) == 3) {
    EM83_FADE(9, R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The group-5 prologue: +698 = 5 and the status cleared (actor in s0).
#define EM83_GROUP5_PROLOGUE(N)                                                  \
  do {                                                                           \
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, MARK_VALUE);       \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_set_status, kit::reg(R_S0), 0, 0);  \
  } while (0)
// The closing motion's start: the motion, flag 2, posture 3, the end recorded.
#define EM83_CLOSING_START(N0, N1, MOTION)                                                 \
  do {                                                                                     \
    KIT_CALL_NOADDR_WITH(N0, game_task::actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);   \
    clear_flag2(kit::reg(R_S0));                                                           \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, CLOSING_POSTURE);                     \
    KIT_CALL_NOADDR_WITH(N1, eboot::record_sequence_step, state_object(), kit::reg(R_S0)); \
  } while (0)

// 0x09d26d70 em83_remain_fade_action_c: a0 the actor. Motion 68 with the camera cue at its frame
// 212, the linked object at its end, the remain and the fade. 16-byte frame: s0 the actor +8,
// ra +12.
KIT_BODY(em83_remain_fade_action_c) {
  KIT_BEGIN(em83_remain_fade_action_c);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_GROUP5_PROLOGUE(1);
  reg(R_V1) = step_of(reg(R_S0));
  if (reg(R_V1) == 0) {
    set_step(reg(R_S0), 1);
    EM83_CLOSING_START(2, 3, 68);
  } else if (reg(R_V1) == 1) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = CLOSING_CUE_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = CLOSING_CUE;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::record_2752_set_from_actor);
    }
    if (motion_ended(reg(R_S0))) EM83_LINKED_START(6, R_S0);
  } else if (reg(R_V1) == 2) {
    EM83_REMAIN_LINKED(7, R_S0);
  } else if (reg(R_V1) == 3) {
    EM83_FADE(8, R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26f88 em83_remain_fade_action_d: a0 the actor. +1520 = 5; motion 97, the linked object at
// its end, the remain and the fade. 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_remain_fade_action_d) {
  KIT_BEGIN(em83_remain_fade_action_d);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, MARK_VALUE);
  EM83_GROUP5_PROLOGUE(1);
  reg(R_V1) = step_of(reg(R_S0));
  if (reg(R_V1) == 0) {
    set_step(reg(R_S0), 1);
    EM83_CLOSING_START(2, 3, 97);
  } else if (reg(R_V1) == 1) {
    if (motion_ended(reg(R_S0))) EM83_LINKED_START(4, R_S0);
  } else if (reg(R_V1) == 2) {
    EM83_REMAIN_LINKED(5, R_S0);
  } else if (reg(R_V1) == 3) {
    EM83_FADE(6, R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d275e8 em83_remain_fade_action_e: a0 the actor. The prologue, then the step entry of the
// table in this 16-byte frame (s0 the actor +8, ra +12), a1 the step; every step leaves through
// 0x09d27828 em83_remain_fade_e_return, which releases the frame.
KIT_ENTRIES(em83_remain_fade_action_e, inner(0x09d27638), inner(0x09d27684), inner(0x09d276bc), inner(0x09d276ec),
            inner(0x09d276f0), inner(0x09d27730), inner(0x09d27784), inner(0x09d27828));
KIT_BODY(em83_remain_fade_action_e) {
  KIT_BEGIN(em83_remain_fade_action_e);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM83_GROUP5_PROLOGUE(1);
  reg(R_V1) = step_of(reg(R_S0));
  if (reg(R_V1) >= 6) {
    KIT_FRAME_RETURN();
  }
  reg(R_A1) = reg(R_V1);
  KIT_JUMP(psp_load_u32(EM83_REMAIN_FADE_E_STEPS + 4 * reg(R_A1)));

  // 0x09d27638 em83_remain_fade_e_step_0: motion 75, posture 3, the end recorded.
  KIT_LABEL(0x09d27638);
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  EM83_CLOSING_START(101, 102, 75);
  goto remain_fade_e_return;

  // 0x09d27684 em83_remain_fade_e_step_1: at the motion's end motion 128.
  KIT_LABEL(0x09d27684);
  if (motion_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    KIT_CALL_NOADDR_WITH(201, game_task::actor_set_motion, kit::reg(R_S0), 128, 0, 0);
  }
  goto remain_fade_e_return;

  // 0x09d276bc em83_remain_fade_e_step_2: at the motion's end motion 127; then (0x09d276ec) step
  // 3's test on the flags as they now stand.
  KIT_LABEL(0x09d276bc);
  if (motion_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    KIT_CALL_NOADDR_WITH(301, game_task::actor_set_motion, kit::reg(R_S0), 127, 0, 0);
  }
  KIT_LABEL(0x09d276ec);  // step 3's test
  if (motion_ended(reg(R_S0))) EM83_LINKED_START(302, R_S0);
  goto remain_fade_e_return;

  // 0x09d276f0 em83_remain_fade_e_step_3: at the motion's end the linked object and the count.
  KIT_LABEL(0x09d276f0);
  if (motion_ended(reg(R_S0))) EM83_LINKED_START(401, R_S0);
  goto remain_fade_e_return;

  // 0x09d27730 em83_remain_fade_e_step_4: the remain step.
  KIT_LABEL(0x09d27730);
  EM83_REMAIN_LINKED(50, R_S0);
  goto remain_fade_e_return;

  // 0x09d27784 em83_remain_fade_e_step_5: the fade step.
  KIT_LABEL(0x09d27784);
  EM83_FADE(601, R_S0);
remain_fade_e_return:
  KIT_LABEL(0x09d27828);  // em83_remain_fade_e_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27838 em83_after_fade_action: a0 the actor. At step 0 on every call: the mode byte 2 when
// the state object has no value for the actor, else posture 4 and the change (2, 0, 0).
// 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_after_fade_action) {
  KIT_BEGIN(em83_after_fade_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::record_mode46_value, state_object(), kit::reg(R_S0));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, SURFACE_POSTURE);
      MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 2, 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {
constexpr f32 LAUNCH_UP = 60.0f, LAUNCH_ACCELERATION = -2.75f;
constexpr f32 RISE_ACCELERATION = 1.0f, RISE_CAP = 5.0f;
constexpr u32 EFFECT_OFFSET_BITS = 0x43DE2666;  // 444.3
constexpr f32 SINK_SPEED = -0.5f, BOB_RISE_SPEED = 1.0f;
f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
f32 surface(u32 m) { return psp_load_float(m + GAME_ACTOR_REFERENCE_HEIGHT); }
}  // namespace

// A move of the actor (s1) along its yaw with MOVER.
#define EM83_FLOAT_MOVE(N, MOVER)                                                               \
  do {                                                                                          \
    psp_store_u32(kit::reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW)); \
    KIT_CALL_NOADDR_WITH(N, MOVER, kit::reg(R_S1), kit::reg(R_S1) + EM83_MONSTER_MOVE_ANGLES);  \
  } while (0)

// 0x09d27178 em83_float_fade_action: a0 the actor. The 16-byte frame (ra +12, s1 the actor +8,
// s0 the em83 block +4), +698 = 5, the status cleared, then the step routine of the table, a1 the
// step.
constexpr kit::frame_layout EM83_FLOAT_FADE_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em83_float_fade_action, inner(0x09d271d0), inner(0x09d27220), inner(0x09d27274), inner(0x09d272d8),
            inner(0x09d27374), inner(0x09d27400), inner(0x09d27530), inner(0x09d275d4));
KIT_BODY(em83_float_fade_action) {
  KIT_BEGIN(em83_float_fade_action);
  KIT_FRAME_OPEN(EM83_FLOAT_FADE_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_COUNTDOWN_698_, MARK_VALUE);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_status, kit::reg(R_S1), 0, 0);
  reg(R_V1) = step_of(reg(R_S1));
  if (reg(R_V1) >= 7) {
    KIT_FRAME_RETURN();
  }
  reg(R_A1) = reg(R_V1);
  KIT_JUMP(psp_load_u32(EM83_FLOAT_FADE_STEPS + 4 * reg(R_A1)));

  // 0x09d271d0 em83_float_fade_step_0: the launch: motion 126, up at 60.0, -2.75 once accelerated.
  KIT_LABEL(0x09d271d0);  // em83_float_fade_step_0
  set_step(reg(R_S1), kit::add(reg(R_A1), 1));
  clear_flag2(reg(R_S1));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S1), 126, 0, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));
  set(reg(R_S1), GAME_ACTOR_LIFT_A, LAUNCH_UP);
  set(reg(R_S1), GAME_ACTOR_ACCELERATION + 4, LAUNCH_ACCELERATION);
  psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 8, 0);
  goto em83_float_fade_return;

  // 0x09d27220 em83_float_fade_step_1: rising unaccelerated until above the surface; then posture 2
  // and a burst.
  KIT_LABEL(0x09d27220);  // em83_float_fade_step_1
  EM83_FLOAT_MOVE(4, game_task::actor_move_by_velocity);
  if (height(reg(R_S1)) > surface(reg(R_S1))) {
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, AIRBORNE_POSTURE);
    KIT_CALL_NOADDR_WITH(5, em83_effect_burst_spawn, kit::reg(R_S1), 0);
  }
  goto em83_float_fade_return;

  // 0x09d27274 em83_float_fade_step_2: the arc back through the surface; there posture 4, a burst
  // and the end recorded.
  KIT_LABEL(0x09d27274);  // em83_float_fade_step_2
  EM83_FLOAT_MOVE(6, game_task::actor_move_and_accelerate);
  if (height(reg(R_S1)) <= surface(reg(R_S1))) {
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, SURFACE_POSTURE);
    KIT_CALL_NOADDR_WITH(7, em83_effect_burst_spawn, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, state_object(), kit::reg(R_S1));
  }
  goto em83_float_fade_return;

  // 0x09d272d8 em83_float_fade_step_3: once below the surface motion 111 rising at 1.0 faster a
  // frame and the effect height 444.3; until then the accelerated move.
  KIT_LABEL(0x09d272d8);  // em83_float_fade_step_3
  if (height(reg(R_S1)) < surface(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A1), 1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, SURFACE_POSTURE);
    set(reg(R_S1), GAME_ACTOR_ACCELERATION + 4, RISE_ACCELERATION);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, kit::reg(R_S1), 111, 0, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_DEPTH, EFFECT_OFFSET_BITS);
  } else {
    EM83_FLOAT_MOVE(10, game_task::actor_move_and_accelerate);
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND) == AIRBORNE_POSTURE && !(height(reg(R_S1)) >= surface(reg(R_S1)))) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, SURFACE_POSTURE);
    }
  }
  goto em83_float_fade_return;

  // 0x09d27374 em83_float_fade_step_4: rising at most 5.0 a frame back to the surface; there the
  // pose stopped, the linked object and the count.
  KIT_LABEL(0x09d27374);  // em83_float_fade_step_4
  EM83_FLOAT_MOVE(11, game_task::actor_move_and_accelerate);
  if (get(reg(R_S1), GAME_ACTOR_LIFT_A) >= RISE_CAP) {
    set(reg(R_S1), GAME_ACTOR_LIFT_A, RISE_CAP);
    set(reg(R_S1), GAME_ACTOR_ACCELERATION + 4, 0.0f);
  }
  if (height(reg(R_S1)) >= surface(reg(R_S1))) {
    set(reg(R_S1), GAME_ACTOR_POSITION_Y, surface(reg(R_S1)));
    set(reg(R_S1), GAME_ACTOR_MOTION_SPEED, 0.0f);
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_create_linked_object, kit::reg(R_S1));
    clear_flag_bit0(reg(R_S1));
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, REMAIN_FRAMES);
  }
  goto em83_float_fade_return;

  // 0x09d27400 em83_float_fade_step_5: the bob at the surface (a sink of 1 to 31 frames at 0.5, the
  // rise back at 1.0) and the remain step.
  KIT_LABEL(0x09d27400);  // em83_float_fade_step_5
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP);
  if (reg(R_V1) == 0) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 1);
    set(reg(R_S1), GAME_ACTOR_LIFT_A, SINK_SPEED);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(13, eboot::random16);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, kit::mul(reg(R_V0) & 3, 10) & 0xFF);
  } else if (reg(R_V1) == 1) {
    EM83_FLOAT_MOVE(14, game_task::actor_move_by_velocity);
    {
      const u32 left = kit::sub(psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER), 1) & 0xFF;
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, left);
      if (kit::as_signed(kit::sext8(left)) <= 0) {
        psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 2);
        set(reg(R_S1), GAME_ACTOR_LIFT_A, BOB_RISE_SPEED);
      }
    }
  } else if (reg(R_V1) == 2) {
    EM83_FLOAT_MOVE(15, game_task::actor_move_by_velocity);
    if (height(reg(R_S1)) >= surface(reg(R_S1))) {
      set(reg(R_S1), GAME_ACTOR_POSITION_Y, surface(reg(R_S1)));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    }
  }
  EM83_REMAIN_LINKED(16, R_S1);
  goto em83_float_fade_return;

  // 0x09d27530 em83_float_fade_step_6: the fade step; 0x09d275d4 (em83_float_fade_return) is the
  // shared return of the handler's frame.
  KIT_LABEL(0x09d27530);  // em83_float_fade_step_6
  EM83_FADE(17, R_S1);
em83_float_fade_return:
  KIT_LABEL(0x09d275d4);  // em83_float_fade_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
