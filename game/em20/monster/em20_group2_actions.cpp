// The em20 action group 2: its per-frame switch into 25 wrappers (the switch's 16-byte frame,
// ra +12, with one shared exit) and three of the airborne handlers they call: the take-off along
// path mode 2, the descent with its fall-speed preset, glide and landing, and the hover on
// vertical path 1. The handlers run in the handler frame (16 bytes, s0 the actor). Main thread
// only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 AIRBORNE = 2;
constexpr f32 START_FALL = -10.0f, FALL_GAIN = 0.75f, FALL_LIMIT = -200.0f;
constexpr f32 PRESET_ABOVE = 1000.0f, MARKS_BELOW = 630.0f, GLIDE_FRAMES = 30.0f;
constexpr u32 GLIDE_COUNT = 30;
constexpr u32 LANDING_REQUEST = 1;
constexpr u32 HOVER_TURN_STEP = 256, HOVER_PATH = 1, HOVER_HANDOVER_AT = 300;

inline u32 actor() { return kit::reg(R_S0); }
void set_angles(u32 x, u32 y, u32 z) {
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, x);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, y);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, z);
}
f32 height() { return psp_load_float(actor() + GAME_ACTOR_POSITION_Y); }
f32 ground() { return psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT); }
f32 fall() { return psp_load_float(actor() + GAME_ACTOR_LIFT_A); }
void set_fall(f32 v) { psp_store_float(actor() + GAME_ACTOR_LIFT_A, v); }
void ground_clamp() {
  if (height() < ground()) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
}

}  // namespace

// 0x09d1f480 em20_action_path_m18: a0 the actor. Motion 18 with path mode 2; at layer-0 frame 38
// it is airborne on the path, and at the path's end it hands over to (2, 14).
KIT_BODY(em20_action_path_m18) {
  KIT_BEGIN(em20_action_path_m18);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em20_pattern_start, ::kit::reg(R_S0), 2);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(3, animation_frame_window_test, 0, 38.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em20_pattern_update, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(5, em20_pattern_update, ::kit::reg(R_S0));
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f578 em20_action_descend_and_land: a0 the actor. Step 0 presets the fall speed a fall to
// 1,000 above the ground would reach (the loop 0x09d1f648 keeps the speed in f0 and the height
// left in f1); step 1 (0x09d1f690) falls braking toward -10 until a frame mark below 630 x the
// size's height; step 2 (0x09d1f7ac) glides 30 frames and lands; step 3 (0x09d1f820) finishes at
// the landing motion's end. Every call ends in the ground clamp (0x09d1f840; 0x09d1f844 compares
// the height in f0 with the ground).
KIT_ENTRIES(em20_action_descend_and_land, inner(0x09d1f648), inner(0x09d1f690), inner(0x09d1f7ac),
            inner(0x09d1f820), inner(0x09d1f840), inner(0x09d1f844));
KIT_BODY(em20_action_descend_and_land) {
  KIT_BEGIN(em20_action_descend_and_land);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 1) goto step1;
  if (step_of(actor()) == 2) goto step2;
  if (step_of(actor()) == 3) goto step3;
  if (step_of(actor()) != 0) goto clamp;
  set_step(actor(), 1);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  forms::clear_flag_bit_1(actor());
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  set_fall(START_FALL);
  guest_regs.f[1] = height() - (ground() + PRESET_ABOVE);
  if (guest_regs.f[1] > 0.0f) {
    guest_regs.f[0] = fall();
    KIT_LABEL(0x09d1f648);
    for (;;) {
      guest_regs.f[0] = guest_regs.f[0] - FALL_GAIN;
      guest_regs.f[1] = guest_regs.f[1] + guest_regs.f[0];
      set_fall(guest_regs.f[0]);
      if (guest_regs.f[1] <= 0.0f || guest_regs.f[0] < FALL_LIMIT) break;
    }
  }
  psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);
  goto clamp;

step1:
  KIT_LABEL(0x09d1f690);
  psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW));
  KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
  if (fall() < START_FALL) set_fall(fall() + FALL_GAIN);
  if (!(height() < ground() + MARKS_BELOW * psp_load_float(actor() + GAME_ACTOR_SIZE + 4))) goto clamp;
  EM20_FRAME_TEST(4, animation_frame_window_test, 0, 10.0f);
  if (reg(R_V0) == 0) {
    EM20_FRAME_TEST(5, animation_frame_window_test, 0, 86.0f);
    if (reg(R_V0) == 0) {
      EM20_FRAME_TEST(6, animation_frame_window_test, 0, 160.0f);
      if (reg(R_V0) == 0) goto clamp;
    }
  }
  set_step(actor(), 2);
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
  {
    const f32 v = (ground() - height()) / GLIDE_FRAMES;
    set_fall(v < 0.0f ? v : START_FALL);
  }
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, GLIDE_COUNT);
  goto clamp;

step2:
  KIT_LABEL(0x09d1f7ac);
  set_angles(0, psp_load_u32(actor() + GAME_ACTOR_YAW), 0);
  KIT_CALL_NOADDR_WITH(8, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S0), EM20_MONSTER_MOVE_ANGLES));
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
  if (!kit::slt(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 0)) goto clamp;
  set_step(actor(), 3);
  KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = LANDING_REQUEST;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(10, eboot::camera_shake_from_actor);
  goto clamp;

step3:
  KIT_LABEL(0x09d1f820);
  if (forms::layer_ended(actor(), 0)) {
    set_step(actor(), 4);
    KIT_CALL_NOADDR_WITH(11, em20_finish_action, ::kit::reg(R_S0));
  }

clamp:
  KIT_LABEL(0x09d1f840);
  guest_regs.f[0] = height();
  KIT_LABEL(0x09d1f844);
  if (guest_regs.f[0] < ground()) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, ground());
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f870 em20_action_airborne_m15: a0 the actor. Motion 15 hovering on vertical path 1 while
// turning toward the target; the counter reaching 300 hands over to (2, 14), running out starts
// (2, 1) in mode 1.
KIT_BODY(em20_action_airborne_m15) {
  KIT_BEGIN(em20_action_airborne_m15);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    forms::clear_flag_bit_1(actor());
    psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
    psp_store_u32(actor() + EM20_MONSTER_TURN_STEP, HOVER_TURN_STEP);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    psp_store_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, em20_curve_step, ::kit::reg(R_S0), HOVER_PATH);
    if (forms::count_down(actor())) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 2, 1, 1);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(actor() + EM20_MONSTER_TURN_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target);
    if (psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER) == HOVER_HANDOVER_AT) {
      KIT_CALL_NOADDR_WITH(5, em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(6, em20_curve_step, ::kit::reg(R_S0), HOVER_PATH);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(actor() + EM20_MONSTER_TURN_STEP);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(7, game_task::actor_turn_toward_target);
  }
  ground_clamp();
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
