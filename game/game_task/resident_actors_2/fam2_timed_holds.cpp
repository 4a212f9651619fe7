// The set-0 timed holds of object family 2 and their closing actions: a hold plays its motions,
// keeps the actor in the second set of its kind parameters while the step timer runs, and hands
// over to its closing action, which plays one motion and hands over to (0,7). Hands-over are
// mode-4 changes, repeated in the last step while this machine controls the actor. Main thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::controlled;

constexpr u32 HOLD_MARK = 2;  // +975 and +1206 on every frame of a hold
constexpr u32 HOLD_PARAMS = 1;
constexpr u32 CLOSE_PARAMS = 0;
constexpr u32 AFTER_CLOSE = 7;
constexpr u32 EFFECT_CODE = 34;
constexpr f32 EFFECT_Y = std::bit_cast<f32>(0x41200000u);     // 10.0
constexpr f32 EFFECT_Z = std::bit_cast<f32>(0x43480000u);     // 200.0
constexpr f32 EFFECT_SIZE = std::bit_cast<f32>(0x3FCCCCCDu);  // 1.6
constexpr u32 SOUND_PERIOD = 135;
constexpr u32 HOLD_SOUND = 87;
constexpr u32 HOLD_SOUND_JOINT = 35;
constexpr u32 REGEN_FRAMES = 9000;
constexpr u32 REGEN_AMOUNT = 1;
constexpr u32 REGEN_PERIOD = 6;
constexpr f32 REGEN_SHARE = std::bit_cast<f32>(0x3E99999Au);  // 0.3 of the maximum
constexpr u32 AFTER_REGEN = 19;

void mark_hold(u32 actor) { psp_store_u8(actor + GAME_ACTOR_GAUGE_EVENT, HOLD_MARK); }

}  // namespace

// Every frame of a hold starts with +975 := 2 (through its setter), then +1206 := 2.
#define FAM2_HOLD_MARKS(n)                  \
  do {                                      \
    kit::reg(R_A0) = kit::reg(R_S0);        \
    kit::reg(R_A1) = HOLD_MARK;             \
    KIT_CALL_NOADDR(n, actor_set_byte_975); \
    mark_hold(kit::reg(R_S0));              \
  } while (0)

// 0x09ae9b90 fam2_action_timed_hold_38_34: a0 = actor, a1 = variant (0: closes with (0,6), else
// (0,42)), kept in s1. Motion 38, then 34 until the step timer runs out.
KIT_BODY(fam2_action_timed_hold_38_34) {
  KIT_BEGIN(fam2_action_timed_hold_38_34);
  KIT_FRAME_OPEN(FAM2_S1_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  FAM2_HOLD_MARKS(1);
  reg(R_S1) = (reg(R_S1) & 0xFF) == 0 ? 6u : 42u;  // the closing action
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 38, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_load_kind_params, kit::reg(R_S0), HOLD_PARAMS);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!count_down(reg(R_S0))) {
      advance_step(reg(R_S0));
      FAM2_HAND_OVER(5, reg(R_S1));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (controlled(reg(R_S0))) FAM2_HAND_OVER(6, reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame of the holds 14 and 16, with the effect's point at +0: 32 bytes, s0 at +16, ra at +20.
constexpr kit::frame_layout FAM2_POINT_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};

// The effect of the holds 14 and 16 at (0, 10, 200) of the actor, then its sound whenever the
// step timer is a multiple of 135 (calls N0 and N1).
#define FAM2_HOLD_EFFECT_AND_SOUND(N)                                           \
  psp_store_float(kit::reg(R_SP) + 0, 0.0f);                                    \
  psp_store_float(kit::reg(R_SP) + 4, EFFECT_Y);                                \
  psp_store_float(kit::reg(R_SP) + 8, EFFECT_Z);                                \
  psp_store_u32(kit::reg(R_SP) + 12, 0);                                        \
  kit::reg(R_A0) = kit::reg(R_S0);                                              \
  kit::reg(R_A1) = EFFECT_CODE;                                                 \
  kit::reg(R_A2) = kit::reg(R_SP);                                              \
  guest_regs.f[12] = EFFECT_SIZE;                                               \
  KIT_CALL_NOADDR(N##0, behaviour_call_by_state_phase);                         \
  kit::div(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD); \
  if (guest_regs.hi == 0) {                                                     \
    kit::reg(R_A0) = kit::reg(R_S0);                                            \
    kit::reg(R_A1) = HOLD_SOUND;                                                \
    kit::reg(R_A2) = HOLD_SOUND_JOINT;                                          \
    kit::reg(R_A3) = 0;                                                         \
    KIT_CALL_NOADDR(N##1, actor_joint_sound);                                   \
  }

// Motions 75, 128 and 137, then the timed hold with its effect and sound; MODE is the mode byte
// while it runs, CLOSE the closing action.
#define FAM2_HOLD_75_128_137_BODY(F, MODE, CLOSE)                                   \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(FAM2_POINT_FRAME); kit::reg(R_S0) = kit::reg(R_A0);              \
    FAM2_HOLD_MARKS(1);                                                             \
    if (step_of(kit::reg(R_S0)) == 0) {                                             \
      set_step(kit::reg(R_S0), 1);                                                  \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, MODE);                       \
      clear_flags_bit_1(kit::reg(R_S0));                                            \
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 75, 0, 0);          \
      KIT_CALL_NOADDR_WITH(3, actor_load_kind_params, kit::reg(R_S0), HOLD_PARAMS); \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                      \
      if (motion_over(kit::reg(R_S0))) {                                            \
        advance_step(kit::reg(R_S0));                                               \
        KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 128, 0, 0);       \
      }                                                                             \
    } else if (step_of(kit::reg(R_S0)) == 2) {                                      \
      if (motion_over(kit::reg(R_S0))) {                                            \
        advance_step(kit::reg(R_S0));                                               \
        KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 137, 0, 0);       \
      }                                                                             \
    } else if (step_of(kit::reg(R_S0)) == 3) {                                      \
      if (!count_down(kit::reg(R_S0))) {                                            \
        advance_step(kit::reg(R_S0));                                               \
        FAM2_HAND_OVER(6, CLOSE);                                                   \
      }                                                                             \
      FAM2_HOLD_EFFECT_AND_SOUND(7)                                                 \
    } else if (step_of(kit::reg(R_S0)) == 4) {                                      \
      if (controlled(kit::reg(R_S0))) FAM2_HAND_OVER(8, CLOSE);                     \
      FAM2_HOLD_EFFECT_AND_SOUND(9)                                                 \
    }                                                                               \
    KIT_FRAME_CLOSE();                                                              \
    KIT_RETURN();                                                                   \
    KIT_END();                                                                      \
  }

// 0x09ae9e78 fam2_action_timed_hold_75_128_137: a0 = actor. Action (0,14), in mode 1.
FAM2_HOLD_75_128_137_BODY(fam2_action_timed_hold_75_128_137, 1, 15)
// 0x09aea180 fam2_action_timed_hold_75_128_137_b: a0 = actor. Action (0,16), in mode 0.
FAM2_HOLD_75_128_137_BODY(fam2_action_timed_hold_75_128_137_b, 0, 17)

// 0x09aea3a8 fam2_action_regen_hold_32_31: a0 = actor. Action (0,18): motions 32 and 31, then
// 9000 frames that raise the hit points toward 30 % of the maximum.
KIT_BODY(fam2_action_regen_hold_32_31) {
  KIT_BEGIN(fam2_action_regen_hold_32_31);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  FAM2_HOLD_MARKS(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 32, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_load_kind_params, kit::reg(R_S0), HOLD_PARAMS);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REGEN_FRAMES);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = REGEN_AMOUNT;
    reg(R_A2) = kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) *
        REGEN_SHARE);
    reg(R_A3) = REGEN_PERIOD;
    KIT_CALL_NOADDR(5, actor_hp_regen_step);
    if (!count_down(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, actor_clear_byte_1350, kit::reg(R_S0));
      FAM2_HAND_OVER(7, AFTER_REGEN);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (controlled(reg(R_S0))) FAM2_HAND_OVER(8, AFTER_REGEN);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One motion M in the first set of kind parameters, +1206 held at 2 while it plays, then (0,7).
#define FAM2_CLOSE_BODY(F, M)                                                        \
  KIT_BODY(F) {                                                                      \
    KIT_BEGIN(F);                                                                    \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);              \
    if (step_of(kit::reg(R_S0)) == 0) {                                              \
      set_step(kit::reg(R_S0), 1);                                                   \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);          \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), M, 0, 0);            \
      KIT_CALL_NOADDR_WITH(2, actor_load_kind_params, kit::reg(R_S0), CLOSE_PARAMS); \
      mark_hold(kit::reg(R_S0));                                                     \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                       \
      mark_hold(kit::reg(R_S0));                                                     \
      if (motion_over(kit::reg(R_S0))) {                                             \
        advance_step(kit::reg(R_S0));                                                \
        psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);                    \
        FAM2_HAND_OVER(3, AFTER_CLOSE);                                              \
      }                                                                              \
    } else if (step_of(kit::reg(R_S0)) == 2) {                                       \
      if (controlled(kit::reg(R_S0))) FAM2_HAND_OVER(4, AFTER_CLOSE);                \
    }                                                                                \
    KIT_FRAME_CLOSE();                                                               \
    KIT_RETURN();                                                                    \
    KIT_END();                                                                       \
  }

// 0x09ae9d28 fam2_action_close_37: a0 = actor. Actions (0,6) and (0,42).
FAM2_CLOSE_BODY(fam2_action_close_37, 37)
// 0x09aea0a0 fam2_action_close_124: a0 = actor. Actions (0,15) and (0,17).
FAM2_CLOSE_BODY(fam2_action_close_124, 124)
// 0x09aea520 fam2_action_close_33: a0 = actor. Action (0,19).
FAM2_CLOSE_BODY(fam2_action_close_33, 33)

}  // namespace game::game_task
