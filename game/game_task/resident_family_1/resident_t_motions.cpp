// Motion actions of the resident class with the alert network (ResidentActorT): motions played to
// their end or for a seeded time, the gauge-0 down and recovery, the fade-out, and the short
// actions of sets 1 and 2. Each handler takes a0 = actor and runs one update of its action; it
// keeps the actor in s0 across its calls in a 16-byte frame (ra at +12, s0 at +8). Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::motion_playing;
using resident_t::set_step;
using resident_t::step_of;

constexpr u32 TURN_BONUS_PERCENT = 50;
constexpr u32 GAUGE_HOLD = 2;             // GAME_ACTOR_GAUGE_EVENT while the gauge-0 actions run
constexpr u32 DOWN_REACTION_CLASS = 2;
constexpr f32 SLIDE_END_FRAME = 30.0f;
constexpr u32 FADE_HOLD = 10;             // the fade-out's hold of +698, +862 and +1204
constexpr u32 FADE_TIME = 100;
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;
constexpr u32 TURN_37_STEP = 455;
constexpr f32 TURN_37_END_FRAME = 128.0f;
constexpr f32 MOTION_6_HANDOVER_FRAME = 102.0f;

}  // namespace

// A motion played until layer 0 stops. SKIP: not restarted when it plays already; END_STEP: the
// step stored just before the action ends (0: none).
#define RT_UNTIL_STOP(F, RECORD, SKIP, END_STEP)                              \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    {                                                                         \
      const u32 step = step_of(reg(R_S0));                                    \
      if (step == 0) {                                                        \
        set_step(reg(R_S0), 1);                                               \
        if (!((SKIP) && motion_playing(reg(R_S0), (RECORD)))) {               \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
        }                                                                     \
      } else if (step == 1 && !layer0_running(reg(R_S0))) {                   \
        if ((END_STEP) != 0) set_step(reg(R_S0), (END_STEP));                 \
        KIT_CALL_NOADDR_WITH(2, actor_enter_action_0_1_or_0_13, reg(R_S0));   \
      }                                                                       \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// 0x09aff6c0 resident_d_play1_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play1_until_stop, 1, true, 0)
// 0x09affc18 resident_d_play5_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play5_until_stop, 5, false, 0)
// 0x09affc80 resident_d_play6_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play6_until_stop, 6, false, 0)
// 0x09afff50 resident_d_play30_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play30_until_stop, 30, false, 2)
// 0x09afffc0 resident_d_play35_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play35_until_stop, 35, false, 2)
// 0x09b00198 resident_d_play32_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play32_until_stop, 32, false, 0)
// 0x09b01378 resident_d_play31_until_stop: a0 = actor.
RT_UNTIL_STOP(resident_d_play31_until_stop, 31, false, 0)

// A motion started with a seeded timer; the action ends in the update the timer runs out, whatever
// the motion does meanwhile.
#define RT_TIMED(F, RECORD, SKIP, BASE, MASK)                                 \
  KIT_BODY(F) {                                                               \
    KIT_BEGIN(F);                                                             \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                          \
    {                                                                         \
      const u32 step = step_of(reg(R_S0));                                    \
      if (step == 0) {                                                        \
        set_step(reg(R_S0), 1);                                               \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,                      \
                      resident_t::seeded_time(reg(R_S0), (BASE), (MASK)));    \
        if (!((SKIP) && motion_playing(reg(R_S0), (RECORD)))) {               \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0); \
        }                                                                     \
      } else if (step == 1 && resident_t::count_down(reg(R_S0))) {            \
        KIT_CALL_NOADDR_WITH(2, actor_enter_action_0_1_or_0_13, reg(R_S0));   \
      }                                                                       \
    }                                                                         \
    KIT_FRAME_RETURN();                                                       \
    KIT_END();                                                                \
  }

// 0x09affa40 resident_d_play3_timed: a0 = actor; 360 to 570 updates.
RT_TIMED(resident_d_play3_timed, 3, true, 360, 7)
// 0x09affb98 resident_d_play4_timed: a0 = actor; 180 to 270 updates.
RT_TIMED(resident_d_play4_timed, 4, false, 180, 3)

// 0x09affad0 resident_d_play2_then_7_kept: a0 = actor. Motion 2 (kept when it plays already), then
// motion 7, each to its end.
KIT_BODY(resident_d_play2_then_7_kept) {
  KIT_BEGIN(resident_d_play2_then_7_kept);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      if (!motion_playing(reg(R_S0), 2)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 0, 0);
      }
    } else if (step == 1) {
      if (!layer0_running(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 7, 0, 0);
        set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      }
    } else if (step == 2 && !layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1_or_0_13, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09affce8 resident_d_play63_slide_then_68: a0 = actor. Ends gauge 0, slides forward on motion
// 63 until its frame 30, holds motion 68 for whatever action_timer holds, then enters (0, 9) in
// mode 4.
KIT_BODY(resident_d_play63_slide_then_68) {
  KIT_BEGIN(resident_d_play63_slide_then_68);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A1) = DOWN_REACTION_CLASS;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 63, 0, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, actor_gauge0_end);
    } else if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = SLIDE_END_FRAME;
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0 && !resident_t::animator_gated(reg(R_S0))) {
        resident_t::heading_move(reg(R_S0), resident_t::LONG_STEP);
      }
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
        KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 68, 0, 0);
      }
    } else if (step == 2 && resident_t::count_down(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 9;
      reg(R_A3) = 4;
      KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09affeb8 resident_d_play66_raise_gauge0: a0 = actor. Motion 66 with gauge 0's threshold
// raised; the gauge hold byte returns to 0 when the motion ends.
KIT_BODY(resident_d_play66_raise_gauge0) {
  KIT_BEGIN(resident_d_play66_raise_gauge0);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 66, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_gauge0_raise_threshold);
    } else if (step == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE_HOLD);
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
        KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1_or_0_13, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b00030 resident_d_play13_fade_out: a0 = actor. Motion 13 while the opacity falls with the
// timer over 100 updates; then the actor leaves the task's list, its record sequence is reset and
// its mode byte advances. The action itself is left for other code to change.
KIT_BODY(resident_d_play13_fade_out) {
  KIT_BEGIN(resident_d_play13_fade_out);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, FADE_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, FADE_HOLD);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, FADE_HOLD);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_TIME);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      if (!motion_playing(reg(R_S0), 13)) {
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 13, 0, 0);
      }
    } else if (step == 1) {
      const u32 timer = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
      if (kit::as_signed(timer) > 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(timer, 1));
      const u32 t = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
      if (kit::as_signed(t) > 0) {
        const f32 alpha = static_cast<f32>(kit::as_signed(t)) / 100.0f * 255.0f;
        psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(alpha) & 0xFF);
      } else {
        set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);
        if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_T_ALERT_POINT_STATE) == 1) {
          reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
          reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_T_ALERT_POINT);
          KIT_CALL_NOADDR(2, task_set0_remove);
          psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, 0);
        }
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(3, eboot::record_sequence_reset);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE), 1) & 0xFF);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_SHOWN);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01228 resident_d_end_action_at_once: a0 = actor. Ends its action in its first update.
KIT_BODY(resident_d_end_action_at_once) {
  KIT_BEGIN(resident_d_end_action_at_once);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_enter_action_0_1_or_0_13, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01258 resident_d_turn_with_turn_motions: a0 = actor. Turns toward the target point with
// the actor core's turning motions, 50 % faster, until the core reports the turn complete.
KIT_BODY(resident_d_turn_with_turn_motions) {
  KIT_BEGIN(resident_d_turn_with_turn_motions);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, TURN_BONUS_PERCENT);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_MOTIONS;
      KIT_CALL_NOADDR(1, actor_turn_motion_start_toward);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_MOTIONS;
      KIT_CALL_NOADDR(2, actor_turn_with_motion);
      if ((reg(R_V0) & 0xFF) == 1) {
        KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1_or_0_13, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b013e0 resident_d_play6_then_36: a0 = actor. Motion 6 hands over to motion 36 in the update
// that crosses its frame 102; the action ends when motion 36 stops.
KIT_BODY(resident_d_play6_then_36) {
  KIT_BEGIN(resident_d_play6_then_36);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 6, 0, 0);
    } else if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = MOTION_6_HANDOVER_FRAME;
      KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 36, 0, 0);
      }
    } else if (step == 2 && !layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, actor_enter_action_0_1_or_0_13, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b014a8 resident_d_turn_in_place_37: a0 = actor. Motion 37, turning 455 units an update up to
// its frame 128 (the yaw word is not wrapped).
KIT_BODY(resident_d_turn_in_place_37) {
  KIT_BEGIN(resident_d_turn_in_place_37);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 37, 0, 0);
    } else if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      freg(12) = TURN_37_END_FRAME;
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0 && !resident_t::animator_gated(reg(R_S0))) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_37_STEP));
      }
      if (!layer0_running(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1_or_0_13, reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01550 resident_d_play36: a0 = actor.
KIT_BODY(resident_d_play36) {
  KIT_BEGIN(resident_d_play36);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 36, 0, 0);
    } else if (step == 1 && !layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, actor_enter_action_0_1_or_0_13, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b015c0 resident_d_play2_then_7: a0 = actor. Motion 2, then motion 7, each to its end.
KIT_BODY(resident_d_play2_then_7) {
  KIT_BEGIN(resident_d_play2_then_7);
  KIT_FRAME_OPEN(resident_t::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 0, 0);
    } else if (step == 1) {
      if (!layer0_running(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 7, 0, 0);
      }
    } else if (step == 2 && !layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1_or_0_13, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
