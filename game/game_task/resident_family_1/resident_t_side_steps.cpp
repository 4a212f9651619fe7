// Set-3 actions of the resident class with the alert network (ResidentActorT): the motion that
// resets the hit points, the side steps, the step-and-hold sequence and the gauge-2 step
// sequence. Each takes a0 = actor (the step-and-hold sequence a1 = variant) and runs one update
// of its action. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/resident_actor_t.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::LONG_STEP;
using resident_t::motion_playing;
using resident_t::set_step;
using resident_t::SIDE_STEP;
using resident_t::step_of;

// Handlers' frame: ra at +12, s0 = actor at +8. The two sequences' 48-byte frames keep ra at +12,
// s1 (the variant) at +4 and s0 (the actor) at +0.
constexpr u32 SEQUENCE_FRAME = 48, SEQUENCE_RA = 12, SEQUENCE_S1 = 4, SEQUENCE_S0 = 0;

constexpr u32 RESET_HIT_POINTS = 64;
constexpr u32 SIDE_STEP_ALERT = 4;       // the request the random side step posts
constexpr f32 SIDE_STEP_END_FRAME = 22.0f;
constexpr u32 HOLD_TIME = 200;
constexpr u32 GAUGE2_REACTION_CLASS = 4;
constexpr u32 GAUGE2_EFFECT = 2;

// The move of one side step unless layer 0 has reached END or the animator is held.
bool side_move_allowed(u32 actor) { return reg(R_V0) == 0 && !resident_t::animator_gated(actor); }

}  // namespace

#define RT_FRAME_TEST(N, TEST, FRAME_NUMBER)                  \
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);       \
  reg(R_A1) = 0;                                              \
  freg(12) = (FRAME_NUMBER);                                  \
  KIT_CALL_NOADDR(N, TEST)

// 0x09b01720 resident_d_play60_reset_hp: a0 = actor. Motion 60 (kept when it plays already); when
// it stops, action (0, 1) with the hit points back at 64.
KIT_BODY(resident_d_play60_reset_hp) {
  KIT_BEGIN(resident_d_play60_reset_hp);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      if (!motion_playing(reg(R_S0), 60)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 60, 0, 0);
      }
      KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 1;
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, RESET_HIT_POINTS);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A side step on RECORD: DISTANCE x size an update up to frame 22, ended when the motion stops.
// CLEAR_BYTE: the class's action byte is cleared after the motion starts.
#define RT_SIDE_STEP(F, RECORD, DISTANCE, CLEAR_BYTE)                                      \
  KIT_BODY(F) {                                                                            \
    KIT_BEGIN(F);                                                                          \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                                   \
    kit::reg(R_S0) = kit::reg(R_A0);                                                       \
    {                                                                                      \
      const u32 step = step_of(reg(R_S0));                                                 \
      if (step == 0) {                                                                     \
        set_step(reg(R_S0), 1);                                                            \
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0);                \
        if (CLEAR_BYTE) psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);         \
        KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));                            \
      } else if (step == 1) {                                                              \
        RT_FRAME_TEST(3, eboot::animation_frame_reached_test, SIDE_STEP_END_FRAME);        \
        if (side_move_allowed(reg(R_S0))) resident_t::heading_move(reg(R_S0), (DISTANCE)); \
        if (!layer0_running(reg(R_S0))) {                                                  \
          KIT_CALL_NOADDR_WITH(4, actor_enter_action_0_1_or_0_13, reg(R_S0));              \
        }                                                                                  \
      }                                                                                    \
    }                                                                                      \
    KIT_FRAME_RETURN();                                                                    \
    KIT_END();                                                                             \
  }

// 0x09b017c8 resident_d_side_step_minus: a0 = actor.
RT_SIDE_STEP(resident_d_side_step_minus, 62, -SIDE_STEP, false)
// 0x09b01928 resident_d_side_step_plus: a0 = actor.
RT_SIDE_STEP(resident_d_side_step_plus, 61, SIDE_STEP, true)

// 0x09b01ed8 resident_d_random_side_step: a0 = actor. Bit 0 of the motion seed picks the side
// (set: plus, motion 61); the step posts alert 4 unless a request is pending, and hands the
// actor's hold time to action_timer when it ends.
KIT_BODY(resident_d_random_side_step) {
  KIT_BEGIN(resident_d_random_side_step);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 61, 0, 0);
        psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
      } else {
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 62, 0, 0);
        psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 1);
      }
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) != 1) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = SIDE_STEP_ALERT;
        KIT_CALL_NOADDR(3, resident_t_raise_alert);
      }
      KIT_CALL_NOADDR_WITH(4, actor_begin_action, reg(R_S0));
    } else if (step == 1) {
      RT_FRAME_TEST(5, eboot::animation_frame_reached_test, SIDE_STEP_END_FRAME);
      if (side_move_allowed(reg(R_S0))) {
        const bool plus = psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE) == 0;
        resident_t::heading_move(reg(R_S0), plus ? SIDE_STEP : -SIDE_STEP);
      }
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME)));
        KIT_CALL_NOADDR_WITH(6, actor_enter_action_0_1_or_0_13, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01a98 resident_d_step_hold_sequence: a0 = actor, a1 = variant (0: motions 62 and 67 to the
// minus side; else motion 63 with the long step to the plus side), then motion 64 held for 200
// updates up to a crossing of its frame 98, then motion 66 to its end.
constexpr kit::frame_layout RESIDENT_D_STEP_HOLD_SEQUENCE_FRAME{
    SEQUENCE_FRAME, {{R_RA, SEQUENCE_RA}, {R_S1, SEQUENCE_S1}, {R_S0, SEQUENCE_S0}}};
KIT_BODY(resident_d_step_hold_sequence) {
  KIT_BEGIN(resident_d_step_hold_sequence);
  KIT_FRAME_OPEN(RESIDENT_D_STEP_HOLD_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      if (reg(R_S1) == 0) {
        set_step(reg(R_S0), 1);
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 62, 0, 0);
      } else {
        set_step(reg(R_S0), 2);
        if (!motion_playing(reg(R_S0), 63)) {
          KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 63, 0, 0);
        }
      }
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      KIT_CALL_NOADDR_WITH(3, actor_begin_action, reg(R_S0));
    } else if (step == 1) {
      resident_t::heading_move(reg(R_S0), -SIDE_STEP);
      RT_FRAME_TEST(4, eboot::animation_frame_window_test, 12.0f);
      if (reg(R_V0) == 0) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 67, 0, 0);
      }
    } else if (step == 2) {
      if (reg(R_S1) == 0) {
        RT_FRAME_TEST(6, eboot::animation_frame_reached_test, 8.0f);
        if (side_move_allowed(reg(R_S0))) resident_t::heading_move(reg(R_S0), -SIDE_STEP);
      } else {
        RT_FRAME_TEST(7, eboot::animation_frame_reached_test, 30.0f);
        if (side_move_allowed(reg(R_S0))) resident_t::heading_move(reg(R_S0), LONG_STEP);
      }
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_TIME);
        KIT_CALL_NOADDR_WITH(8, actor_set_motion, reg(R_S0), 64, 0, 0);
      }
    } else if (step == 3) {
      if (resident_t::count_down(reg(R_S0))) {
        RT_FRAME_TEST(9, eboot::animation_frame_window_test, 98.0f);
        if (reg(R_V0) != 0) {
          set_step(reg(R_S0), 4);
          KIT_CALL_NOADDR_WITH(10, actor_set_motion, reg(R_S0), 66, 0, 0);
        }
      }
    } else if (step == 4 && !layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(11, actor_enter_action_0_1_or_0_13, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b020c8 resident_d_gauge2_step_sequence: a0 = actor. Ends gauge 2, side-steps on motion 61,
// holds motion 69 (spawning the kind's effect) for whatever action_timer holds, then raises the
// gauge-2 threshold and side-steps again on motion 61 with its own blend.
constexpr kit::frame_layout RESIDENT_D_GAUGE2_STEP_SEQUENCE_FRAME{
    SEQUENCE_FRAME, {{R_RA, SEQUENCE_RA}, {R_S0, SEQUENCE_S0}}};
KIT_BODY(resident_d_gauge2_step_sequence) {
  KIT_BEGIN(resident_d_gauge2_step_sequence);
  KIT_FRAME_OPEN(RESIDENT_D_GAUGE2_STEP_SEQUENCE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_begin_action, reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 61, 0, 0);
      KIT_CALL_NOADDR_WITH(3, actor_gauge2_end, reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAUGE2_REACTION_CLASS;
      KIT_CALL_NOADDR(4, actor_set_byte_975);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAUGE2_REACTION_CLASS;
      KIT_CALL_NOADDR(5, actor_set_byte_975);
      RT_FRAME_TEST(6, eboot::animation_frame_reached_test, SIDE_STEP_END_FRAME);
      if (side_move_allowed(reg(R_S0))) resident_t::heading_move(reg(R_S0), SIDE_STEP);
      RT_FRAME_TEST(7, eboot::animation_frame_window_test, 30.0f);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(8, actor_set_motion, reg(R_S0), 69, 0, 0);
      }
    } else if (step == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAUGE2_REACTION_CLASS;
      KIT_CALL_NOADDR(9, actor_set_byte_975);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAUGE2_EFFECT;
      KIT_CALL_NOADDR(10, kind_scaled_behaviour_call);
      if (resident_t::count_down(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 61;
        reg(R_A2) = 6;
        reg(R_A3) = 30;
        KIT_CALL_NOADDR(11, actor_set_motion);
        KIT_CALL_NOADDR_WITH(12, actor_gauge2_raise_threshold, reg(R_S0));
      }
    } else if (step == 3) {
      RT_FRAME_TEST(13, eboot::animation_frame_reached_test, SIDE_STEP_END_FRAME);
      if (side_move_allowed(reg(R_S0))) resident_t::heading_move(reg(R_S0), SIDE_STEP);
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 4);
        KIT_CALL_NOADDR_WITH(14, actor_enter_action_0_1_or_0_13, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
