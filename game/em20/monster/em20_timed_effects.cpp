// The em20 group-4 timed actions with effects: the loop with a class-0x18 object, the motion
// flagged up to its frame 52 before a timed hold, motion 68 to its end, and the hold with a
// ground effect that follows joint 2 along the floor and a sound near its end. Each requests its
// successor in mode 4 and repeats the request while the actor-core switch is set. The handlers
// run in the handler frame (16 bytes, s0 the actor); the ground-effect hold in a 32-byte frame
// (s0 the actor +0, s1 the selector +4, s2 the work block +8, ra +12, its point +16). Main thread
// only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_sub.h"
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

constexpr u32 EFFECT_JOINT = 34;
constexpr u32 FLAG_17 = 0x20000;  // in the flag set's low word
constexpr u32 SCAN_HOLD = 5;
constexpr u32 EFFECT_FRAME = 32, E_S0 = 0, E_S1 = 4, E_S2 = 8, E_RA = 12, E_POINT = 16;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 EFFECT_FOLLOW_JOINT = 2;
constexpr u32 SOUND_BELOW = 31;
constexpr u32 NO_HANDLE = 0xFF;
constexpr u32 LANDING_REQUEST = 2;

inline u32 actor() { return kit::reg(R_S0); }
void scan_hold() { psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, SCAN_HOLD); }
// Half the motion's end frame plus the action timer, truncated: the effect's duration.
u32 effect_duration() {
  return kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_LAYER0_END) / 2.0f +
                      static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER))));
}

}  // namespace

#define EM20_REPEAT(N, GROUP, SUB, MODE)                                 \
  if (forms::controlled(actor())) {                                      \
    MONSTER_CHANGE_ACTION_NOADDR(N, ::kit::reg(R_S0), GROUP, SUB, MODE); \
  }

// 0x09d26cf0 em20_timed_loop_with_effect: a0 the actor. Motion 69 with a class-0x18 object,
// motion 70 for the timer, motion 71, then (0, 36) in mode 4.
KIT_BODY(em20_timed_loop_with_effect) {
  KIT_BEGIN(em20_timed_loop_with_effect);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 69, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = EFFECT_JOINT;
    reg(R_A3) = effect_duration();
    guest_regs.f[12] = 150.0f;
    guest_regs.f[13] = 3.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  } else if (step_of(actor()) == 1) {
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 70, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (forms::count_down(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 4);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 36, 4);
    }
  } else if (step_of(actor()) == 4) {
    EM20_REPEAT(7, 0, 36, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d270a8 em20_flagged_motion_then_timed: a0 the actor. Motion 60 with flag 17 set up to its
// frame 52, then motion 76 (blend 12) for the timer, then (0, 8) in mode 4; the reaction switch
// byte 5 on every call.
KIT_BODY(em20_flagged_motion_then_timed) {
  KIT_BEGIN(em20_flagged_motion_then_timed);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_1522_to_5, ::kit::reg(R_S0));
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 60, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, ::kit::reg(R_S0), FLAG_17);
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(5, animation_frame_reached_test, 0, 52.0f);
    if (reg(R_V0) == 1) {
      set_step(actor(), 2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 76;
      reg(R_A2) = 12;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_flags_clear, ::kit::reg(R_S0), FLAG_17);
    }
  } else if (step_of(actor()) == 2) {
    if (forms::count_down(actor())) {
      set_step(actor(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, 8, 4);
    }
  } else if (step_of(actor()) == 3) {
    EM20_REPEAT(9, 0, 8, 4);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26790 em20_motion_68_then_request: a0 the actor. Motion 68 past its frame 350 and to its
// end, then (3, 9) in mode 4 on every call; the scan hold kept on.
KIT_BODY(em20_motion_68_then_request) {
  KIT_BEGIN(em20_motion_68_then_request);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 68, 0, 0);
    scan_hold();
  } else if (step_of(actor()) == 1) {
    scan_hold();
    EM20_FRAME_TEST(3, animation_frame_window_test, 0, 350.0f);
    if (reg(R_V0) == 1) set_step(actor(), 2);
  } else if (step_of(actor()) == 2) {
    scan_hold();
    if (forms::layer_ended(actor(), 0)) {
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 3, 9, 4);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d271f8 em20_ground_effect_timed: a0 the actor, a1 the length selector (2: 30 frames, 1:
// 150, else 300). The status cleared on every call; motion 68 with the camera request at its
// frame 212; at its end the ground effect for a high rank; then the hold, the effect following
// joint 2 along the floor, sound 60 once within 30 of the end, and (3, 32) in mode 4.
constexpr kit::frame_layout FRAME_EFFECT_FRAME_RA_S0_S1_S2{
    EFFECT_FRAME, {{R_RA, E_RA}, {R_S2, E_S2}, {R_S1, E_S1}, {R_S0, E_S0}}};
KIT_BODY(em20_ground_effect_timed) {
  KIT_BEGIN(em20_ground_effect_timed);
  KIT_FRAME_OPEN(FRAME_EFFECT_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::add(reg(R_A0), WORK_BLOCK);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 68, 0, 0);
    scan_hold();
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 2 ? 30 : reg(R_S1) == 1 ? 150 : 300);
  } else if (step_of(actor()) == 1) {
    scan_hold();
    EM20_FRAME_TEST(4, animation_frame_window_test, 0, 212.0f);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), LANDING_REQUEST, ::kit::reg(R_S0));
    }
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_rank_class, ::kit::reg(R_S0));
      if ((reg(R_V0) & 0xFF) != 0) {
        KIT_CALL_NOADDR_WITH(7, em20_take_area_slot_at_joint2, ::kit::reg(R_S0));
      }
    }
  } else if (step_of(actor()) == 2) {
    forms::timer_down(actor());
    if (psp_load_u8(actor() + EM20_MONSTER_HELD_AREA_SLOT) != NO_HANDLE) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_SP), E_POINT);
      reg(R_A2) = EFFECT_FOLLOW_JOINT;
      KIT_CALL_NOADDR(8, eboot::model_joint_position_get);
      psp_store_float(kit::add(reg(R_SP), E_POINT + 4), forms::floor_height(actor()));
      reg(R_A1) = kit::sext8(psp_load_u8(actor() + EM20_MONSTER_HELD_AREA_SLOT));
      reg(R_A2) = kit::add(reg(R_SP), E_POINT);
      KIT_CALL_NOADDR(9, eboot::area_point_set_position);
    }
    if (kit::slt(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), SOUND_BELOW) &&
        psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP) == 0 && psp_load_u8(actor() + EM20_MONSTER_REACT_SWITCH) == 1) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 1);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_joint_sound, ::kit::reg(R_S0), 60, 34, 0);
    }
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(actor(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(11, ::kit::reg(R_S0), 3, 32, 4);
    }
  } else if (step_of(actor()) == 3) {
    EM20_REPEAT(12, 3, 32, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
