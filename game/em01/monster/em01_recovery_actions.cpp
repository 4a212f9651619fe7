// The em01 recovery and timed hold actions: the hit-point recovery on motion 79 with its sound
// and effect cues, motion 79 cut off at frame 200, motion 59 after the running motion, the
// countdown holds on motion 34, some regenerating hit points, the holds on motion 97 with their
// periodic effect and sound, and the plain hit-point recovery.
// Each handler keeps a 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 GAUGE_REFILL = 222;
constexpr f32 HP_GAIN_FRACTION = 0.05f;
constexpr f32 CUT_OFF_FRAME = 200.0f;
constexpr f32 GROUP_B_FIRST = 210.0f;
constexpr u32 REACTION_HOLD = 3, REACTION_TIMED = 2, GAUGE_EVENT_RUNNING = 2;
constexpr u32 HOLD_MOTION = 34;
constexpr f32 STRONG_CEILING = 0.6f, WEAK_CEILING = 0.3f;
constexpr u32 REGEN_PERIOD = 3;
constexpr u32 HOLD_MARK = 5;
constexpr u32 EFFECT_BYTE = 34;
constexpr f32 EFFECT_SIZE = 1.6f, EFFECT_Y = 10.0f, EFFECT_Z = 140.0f;
constexpr u32 SOUND_PERIOD = 135, HOLD_SOUND = 87, SOUND_JOINT = 35;
// The effect twins' 32-byte frame: the position block at +0, s0 (the actor) +24, ra +28.
constexpr u32 EFFECT_FRAME = 32, BLOCK = 0, EFFECT_S0 = 24, EFFECT_RA = 28;

// A share of the maximum hit points, truncated.
inline u32 share_of_max(u32 m, f32 fraction) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX)))) *
                      fraction);
}

}  // namespace
}  // namespace game::em01

// spawn_class14_at_entity_point(actor, POINT, FLAGS, SIZE).
#define EM01_SPAWN14(N, POINT, FLAGS, SIZE)                           \
  do {                                                                \
    reg(R_A0) = actor();                                              \
    reg(R_A1) = (POINT);                                              \
    reg(R_A2) = (FLAGS);                                              \
    guest_regs.f[12] = (SIZE);                                        \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point);      \
  } while (0)

// The first of two frames F1, F2 that layer 0 passes this call leaves v0 = 1. Numbers N0, N1.
#define EM01_EITHER_FRAME(N, F1, F2)                          \
  do {                                                        \
    EM01_FRAME_WINDOW(N##0, 0, F1);                           \
    if (reg(R_V0) == 0) EM01_FRAME_WINDOW(N##1, 0, F2);       \
  } while (0)

// Kind row ROW in +1604 and the kind parameters. Numbers N0, N1.
#define EM01_KIND_ROW(N, ROW)                                                             \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), ROW); \
  KIT_CALL_NOADDR_WITH(N##1, game_task::actor_load_kind_params, ::kit::reg(R_S0), ROW)

// Motion 79 with kind row 1: the start of the two motion-79 actions. Numbers N0-N2.
#define EM01_MOTION79_START(N)                                                                 \
  begin(actor());                                                                              \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0); \
  EM01_KIND_ROW(N##1, 1)

// A hold on motion 97 with kind row 1: +1520 = 5, +975 = 2 and +1206 = 2 on every call; action
// (4, NEXT, 3) once the countdown runs out, repeated while +1755 is set; then on every call the
// class-0x06 effect at (0, 10, 140) on three of every 90 frame counts and sound 87 at joint 35
// when the countdown is a multiple of 135. STEP_TEST places what the step test needs (an inner
// entry or nothing), Y_TAKEN and TAIL the entries of the effect tail.
namespace game::em01 {
constexpr kit::frame_layout EM01_EFFECT_HOLD_FRAME{EFFECT_FRAME, {{R_RA, EFFECT_RA}, {R_S0, EFFECT_S0}}};
}  // namespace game::em01
#define EM01_EFFECT_HOLD(F, NEXT, STEP_TEST, Y_TAKEN, TAIL)                                                                 \
  KIT_BODY(F) {                                                                                                             \
    KIT_BEGIN(F);                                                                                                           \
    KIT_FRAME_OPEN(EM01_EFFECT_HOLD_FRAME);                                                                                 \
    reg(R_S0) = reg(R_A0);                                                                                                  \
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);                                                             \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), REACTION_TIMED);                               \
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_RUNNING);                                                    \
    STEP_TEST                                                                                                               \
    if (step_of(actor()) == 0) {                                                                                            \
      begin(actor());                                                                                                       \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);                             \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);                                      \
    } else if (step_of(actor()) == 1) {                                                                                     \
      if (count_ran_out(actor())) {                                                                                         \
        set_step(actor(), 2);                                                                                               \
        MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 4, NEXT, 3);                                                      \
      }                                                                                                                     \
    } else if (step_of(actor()) == 2) {                                                                                     \
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 4, NEXT, 3); \
    }                                                                                                                       \
    Y_TAKEN                                                                                                                 \
    reg(R_AT) = std::bit_cast<u32>(EFFECT_Y);                                                                               \
    TAIL                                                                                                                    \
    psp_store_u32(reg(R_SP) + BLOCK, 0);                                                                                    \
    psp_store_u32(reg(R_SP) + BLOCK + 4, reg(R_AT));                                                                        \
    psp_store_float(reg(R_SP) + BLOCK + 8, EFFECT_Z);                                                                       \
    reg(R_A0) = actor();                                                                                                    \
    reg(R_A1) = EFFECT_BYTE;                                                                                                \
    reg(R_A2) = kit::add(reg(R_SP), BLOCK);                                                                                 \
    guest_regs.f[12] = EFFECT_SIZE;                                                                                         \
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);                                                           \
    kit::div(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);                                                  \
    if (guest_regs.hi == 0) {                                                                                               \
      reg(R_A2) = SOUND_JOINT;                                                                                              \
      KIT_CALL_NOADDR_WITH(7, em01_joint_sound, ::kit::reg(R_S0), HOLD_SOUND);                                              \
    }                                                                                                                       \
    KIT_FRAME_RETURN();                                                                                                     \
    KIT_END();                                                                                                              \
  }

// The countdown family: FIRST, then motion 34 while the countdown runs (with the hit points
// raised toward the kind's ceiling when REGEN), then action (0, NEXT, 4), repeated while +1755
// is set. LONG and SHORT are the counts set at the start (none when LONG is 0).
#define EM01_COUNTDOWN_ACTION(F, FIRST, LONG, SHORT, REGEN, NEXT)                                                           \
  KIT_BODY(F) {                                                                                                             \
    KIT_BEGIN(F);                                                                                                           \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                                                     \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                    \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), REACTION_TIMED);                               \
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_RUNNING);                                                    \
    if (step_of(actor()) == 0) {                                                                                            \
      begin(actor());                                                                                                       \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), FIRST, 0, 0);                          \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);                                      \
      if ((LONG) != 0) psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, strong_kind(actor()) ? (LONG) : (SHORT));             \
    } else if (step_of(actor()) == 1) {                                                                                     \
      if (!layer_running(actor(), 0)) {                                                                                     \
        set_step(actor(), 2);                                                                                               \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HOLD_MOTION, 0, 0);                  \
      }                                                                                                                     \
    } else if (step_of(actor()) == 2) {                                                                                     \
      if (REGEN) {                                                                                                          \
        reg(R_A0) = actor();                                                                                                \
        reg(R_A1) = 1;                                                                                                      \
        reg(R_A2) = share_of_max(actor(), strong_kind(actor()) ? STRONG_CEILING : WEAK_CEILING);                            \
        reg(R_A3) = REGEN_PERIOD;                                                                                           \
        KIT_CALL_NOADDR(5, game_task::actor_adjust_hp_by_mode);                                                             \
      }                                                                                                                     \
      if (count_ran_out(actor())) {                                                                                         \
        set_step(actor(), 3);                                                                                               \
        if (REGEN) KIT_CALL_NOADDR_WITH(6, game_task::actor_clear_byte_1350, ::kit::reg(R_S0));                             \
        MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, NEXT, 4);                                                      \
      }                                                                                                                     \
    } else if (step_of(actor()) == 3) {                                                                                     \
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 0, NEXT, 4); \
    }                                                                                                                       \
    KIT_FRAME_RETURN();                                                                                                     \
    KIT_END();                                                                                                              \
  }

namespace game::em01 {

// 0x09d1b240 em01_act_recover_hit_points_with_effects: motion 79 on kind row 1 with its cues,
// 5 % of the maximum hit points at its end, motion 59, then kind row 0 and the hand-over; the
// gauge +1176 gains 222 on every call. 0x09d1b350 resumes after the frame-170 test of group a
// (its result in v0), 0x09d1b384 runs group b on with its first frame's bits in v0, 0x09d1b5a0 is
// every call's end.
KIT_ENTRIES(em01_act_recover_hit_points_with_effects, resume(0x09d1b350), inner(0x09d1b384),
            inner(0x09d1b5a0));
KIT_BODY(em01_act_recover_hit_points_with_effects) {
  KIT_BEGIN(em01_act_recover_hit_points_with_effects);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), REACTION_HOLD);
  if (step_of(actor()) == 0) {
    EM01_MOTION79_START(2);
  } else if (step_of(actor()) == 1) {
    // Group a: the first of frames 56, 108, 126, 138 and 170 that is passed.
    EM01_EITHER_FRAME(3, 56.0f, 108.0f);
    if (reg(R_V0) == 0) EM01_EITHER_FRAME(4, 126.0f, 138.0f);
    if (reg(R_V0) == 0) {
      reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = 170.0f;
      KIT_CALL(0x09d1b348, eboot::animation_frame_window_test);
    }
    if (reg(R_V0) != 0) {
      reg(R_A2) = 35;
      KIT_CALL_NOADDR_WITH(5, em01_joint_sound, ::kit::reg(R_S0), 38);
      EM01_SPAWN14(6, 7, 0, 5.0f);
    }
    reg(R_V0) = std::bit_cast<u32>(GROUP_B_FIRST);
    KIT_LABEL(0x09d1b384);
    EM01_EITHER_FRAME(7, std::bit_cast<f32>(reg(R_V0)), 218.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(8, 7, 0, 2.5f);
    EM01_FRAME_WINDOW(9, 0, 52.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(10, 8, 0, 1.0f);
    EM01_EITHER_FRAME(11, 106.0f, 130.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(12, 6, 0, 1.0f);
    EM01_FRAME_WINDOW(13, 0, 124.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(14, 6, 1, 1.0f);
    EM01_FRAME_WINDOW(15, 0, 170.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(16, 15, 0, 1.0f);
    EM01_FRAME_WINDOW(17, 0, 192.0f);
    if (reg(R_V0) != 0) EM01_SPAWN14(18, 16, 0, 1.0f);
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(19, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      KIT_CALL_NOADDR_WITH(50, game_task::actor_add_hp_clamped, ::kit::reg(R_S0), share_of_max(actor(), HP_GAIN_FRACTION));
    }
  } else if (step_of(actor()) == 2) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 3);
      EM01_KIND_ROW(51, 0);
      KIT_CALL_NOADDR_WITH(52, game_task::actor_set_bytes_1323_1353, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(53, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_LABEL(0x09d1b5a0);
  KIT_CALL_NOADDR_WITH(54, game_task::actor_add_clamped_1176, ::kit::reg(R_S0), GAUGE_REFILL);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b898 em01_act_timed_regen_23: motion 39, then motion 34 for 9000 or 7200 calls with the
// hit points raised toward 60 % or 30 % of the maximum, then action (0, 23, 4).
EM01_COUNTDOWN_ACTION(em01_act_timed_regen_23, 39, 9000, 7200, true, 23)

// 0x09d1ba98 em01_act_motion79_then_action_40: motion 79 on kind row 1, then action (0, 40, 4)
// once layer 0 passes frame 200, repeated while +1755 is set.
KIT_BODY(em01_act_motion79_then_action_40) {
  KIT_BEGIN(em01_act_motion79_then_action_40);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), REACTION_HOLD);
  if (step_of(actor()) == 0) {
    EM01_MOTION79_START(2);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_WINDOW(3, 0, CUT_OFF_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 40, 4);
    }
  } else if (step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 0, 40, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1bba8 em01_act_motion59_then_next_action: kind row 0 at once, motion 59 after the running
// motion, then the common hand-over.
KIT_BODY(em01_act_motion59_then_next_action) {
  KIT_BEGIN(em01_act_motion59_then_next_action);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    EM01_KIND_ROW(1, 0);
  } else if (step_of(actor()) == 1) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1bc68 em01_act_timed_hold_24: motion 38, then motion 34 for the countdown the action was
// entered with, then action (0, 24, 4).
EM01_COUNTDOWN_ACTION(em01_act_timed_hold_24, 38, 0, 0, false, 24)

// 0x09d1bda0 em01_act_timed_regen_24: motion 39, then motion 34 for 12600 or 9000 calls with the
// hit points raised toward 60 % or 30 % of the maximum, then action (0, 24, 4).
EM01_COUNTDOWN_ACTION(em01_act_timed_regen_24, 39, 12600, 9000, true, 24)

// 0x09d1c260 em01_act_recover_hit_points: motion 79 on kind row 1; at its end motion 59 with 5 %
// of the maximum hit points, the gauge +1172 raised by its limit and the bytes +1324, +1352 and
// +975 cleared; at the end of motion 59 kind row 0 and the common hand-over.
KIT_BODY(em01_act_recover_hit_points) {
  KIT_BEGIN(em01_act_recover_hit_points);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), REACTION_HOLD);
  if (step_of(actor()) == 0) {
    EM01_MOTION79_START(2);
  } else if (step_of(actor()) == 1) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_add_hp_clamped, ::kit::reg(R_S0), share_of_max(actor(), HP_GAIN_FRACTION));
      KIT_CALL_NOADDR_WITH(5, game_task::actor_add_clamped_1172, ::kit::reg(R_S0), psp_load_u32(actor() + GAME_ACTOR_COUNTER_A_LIMIT));
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_bytes_1324_1352, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 2) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 3);
      EM01_KIND_ROW(7, 0);
      KIT_CALL_NOADDR_WITH(8, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c3b8 em01_act_timed_hold_28: motion 38, then motion 34 for the countdown the action was
// entered with, then action (0, 28, 4).
EM01_COUNTDOWN_ACTION(em01_act_timed_hold_28, 38, 0, 0, false, 28)

// 0x09d1c5d0 em01_act_timed_hold_effect_18: the hold on motion 97 toward action (4, 18). Inside
// it, 0x09d1c610 is the step test, 0x09d1c6c0 takes y = 10.0 (in at) for the position block and
// 0x09d1c6c4 runs the effect tail with it.
KIT_ENTRIES(em01_act_timed_hold_effect_18, inner(0x09d1c610), inner(0x09d1c6c0), inner(0x09d1c6c4));
EM01_EFFECT_HOLD(em01_act_timed_hold_effect_18, 18, KIT_LABEL(0x09d1c610);, KIT_LABEL(0x09d1c6c0);,
                 KIT_LABEL(0x09d1c6c4);)

// 0x09d1c728 em01_act_timed_hold_effect_19: the hold on motion 97 toward action (4, 19).
EM01_EFFECT_HOLD(em01_act_timed_hold_effect_19, 19, , , )

}  // namespace game::em01
