// The family-3 actor's (ResidentActorC's) return to action (0, 1), its group-7 motion sequence,
// the single-motion actions of group 0 and the identity matrix its rotations start from. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"

namespace game::game_task {
namespace {

constexpr u32 LAYER0_PLAYING = 1;
constexpr u32 TIMED_FRAMES = 30;
constexpr u32 HALF_TURN = 0x8000;

bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }
void clear_collision_bit_2(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFDu);
}
void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

// The exit sub-action of a timed hold's variant.
u32 hold_exit(u32 variant) { return variant == 0 ? 9 : variant == 1 ? 16 : 15; }

}  // namespace

// 0x09b27728 family3_enter_action_0_1: a0 = actor; speed 1.0, on the ground, a decision request,
// then the class's action change to (0, 1) as a jump.
KIT_BODY(family3_enter_action_0_1) {
  KIT_ENTER(family3_enter_action_0_1);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  clear_collision_bit_2(reg(R_A0));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) | 1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(resident::action_change_of(reg(R_A0)));
}

// 0x09b217d8 psp_func_09B217D8 (the identity matrix): a0 = a 64-byte matrix.
KIT_BODY(psp_func_09B217D8) {
  KIT_ENTER(psp_func_09B217D8);
  psp_vfpu_vmidt(0x00, 4);
  for (u32 column = 0; column < 4; ++column) psp_vfpu_sv_q(0x00 + column, kit::add(reg(R_A0), 16 * column));
  KIT_RETURN();
}

// 0x09b26438 family3_group7_motion_sequence: a0 = actor; motions 35 and 34, then action (0, 1).
constexpr kit::frame_layout FAMILY3_GROUP7_MOTION_SEQUENCE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_group7_motion_sequence) {
  KIT_ENTER(family3_group7_motion_sequence);
  KIT_FRAME_OPEN(FAMILY3_GROUP7_MOTION_SEQUENCE_FRAME);
  {
    const u32 step = psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);
      motion_args(reg(R_A0), 35);
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (step == 1 && layer0_ended(reg(R_A0))) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 2);
      motion_args(reg(R_A0), 34);
      KIT_CALL_NOADDR(2, actor_set_motion);
    } else if (step == 2 && layer0_ended(reg(R_A0))) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 3);
      KIT_CALL_NOADDR(3, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// A single-motion action of group 0: SETUP (statements, after the step byte) and the motion
// record RECORD at step 0; at step 1, once layer 0 has played it, AT_END and action (0, 1).
// s0 = the actor.
constexpr kit::frame_layout F3_MOTION_ONCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F3_MOTION_ONCE(F, SETUP, RECORD, AT_END)                                          \
  KIT_BODY(F) {                                                                          \
    KIT_ENTER(F);                                                                        \
    KIT_FRAME_OPEN(F3_MOTION_ONCE_FRAME);                                                \
    reg(R_S0) = reg(R_A0);                                                               \
    {                                                                                    \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                  \
      if (step == 0) {                                                                   \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                             \
        SETUP;                                                                           \
        motion_args(reg(R_S0), (RECORD));                                                \
        KIT_CALL_NOADDR(1, actor_set_motion);                                            \
      } else if (step == 1 && layer0_ended(reg(R_S0))) {                                 \
        AT_END;                                                                          \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);                             \
        reg(R_A0) = reg(R_S0);                                                           \
        KIT_CALL_NOADDR(2, family3_enter_action_0_1);                                    \
      }                                                                                  \
    }                                                                                    \
    KIT_FRAME_RETURN();                                                                  \
  }

#define F3_NOTHING ((void)0)
#define F3_GROUNDED                                           \
  do {                                                        \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);           \
    clear_collision_bit_2(reg(R_S0));                         \
  } while (0)

// 0x09b1f510 family3_motion_once_53_54: motion 53 when bit 0 of the action's random value is set,
// else 54.
F3_MOTION_ONCE(family3_motion_once_53_54, F3_GROUNDED,
               (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 53 : 54, F3_NOTHING)
// 0x09b1f5b8 family3_motion_once_6
F3_MOTION_ONCE(family3_motion_once_6, F3_NOTHING, 6, F3_NOTHING)
// 0x09b1f9b0 family3_motion_once_52: a1 (0 to 2) is not read.
F3_MOTION_ONCE(family3_motion_once_52, F3_NOTHING, 52, psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0))

// 0x09b1f628 family3_turn_motion_7_8: a0 = actor (s0). The target yaw toward the point +1488,
// and the turning motion of its side: 7 up to half a turn, 8 beyond.
constexpr kit::frame_layout FAMILY3_TURN_MOTION_7_8_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_turn_motion_7_8) {
  KIT_ENTER(family3_turn_motion_7_8);
  KIT_FRAME_OPEN(FAMILY3_TURN_MOTION_7_8_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(1, yaw_between_points);
      {
        const u32 target = reg(R_V0) & 0xFFFF;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, target);
        const u32 d = kit::sub(target, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
        motion_args(reg(R_S0), d <= HALF_TURN ? 7 : 8);
      }
      KIT_CALL_NOADDR(2, actor_set_motion);
    } else if (step == 1 && layer0_ended(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// A timed motion of group 0: RECORD for 30 frames, then action (0, 1). s0 = the actor.
constexpr kit::frame_layout F3_TIMED_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F3_TIMED_MOTION(F, RECORD)                                                      \
  KIT_BODY(F) {                                                                        \
    KIT_ENTER(F);                                                                      \
    KIT_FRAME_OPEN(F3_TIMED_MOTION_FRAME);                                             \
    reg(R_S0) = reg(R_A0);                                                             \
    {                                                                                  \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                \
      if (step == 0) {                                                                 \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                           \
        F3_GROUNDED;                                                                   \
        motion_args(reg(R_S0), (RECORD));                                              \
        KIT_CALL_NOADDR(1, actor_set_motion);                                          \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMED_FRAMES);                \
      } else if (step == 1) {                                                          \
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1); \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                        \
        if (kit::as_signed(left) <= 0) {                                               \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);                         \
          reg(R_A0) = reg(R_S0);                                                       \
          KIT_CALL_NOADDR(2, family3_enter_action_0_1);                                \
        }                                                                              \
      }                                                                                \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
  }

// 0x09b1fa28 family3_timed_motion_1
F3_TIMED_MOTION(family3_timed_motion_1, 1)
// 0x09b1fab8 family3_timed_motion_51
F3_TIMED_MOTION(family3_timed_motion_51, 51)

// 0x09b1f6f0 family3_timed_hold_33_31: a0 = actor (s1), a1 = variant (s0). Motion 33, then
// motion 31 held for the count (5400 frames for variant 1, which regains hit points up to half
// its maximum meanwhile), then the exit sub-action in mode 4, asked again while the flag is set.
constexpr kit::frame_layout FAMILY3_TIMED_HOLD_33_31_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_timed_hold_33_31) {
  KIT_ENTER(family3_timed_hold_33_31);
  KIT_FRAME_OPEN(FAMILY3_TIMED_HOLD_33_31_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 2);
  {
    const u32 step = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 1);
      motion_args(reg(R_S1), 33);
      KIT_CALL_NOADDR(2, actor_set_motion);
      if (reg(R_S0) == 1) psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 5400);
      goto done;
    }
    if (step == 1) {
      if (!layer0_ended(reg(R_S1))) goto done;
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);
      motion_args(reg(R_S1), 31);
      KIT_CALL_NOADDR(3, actor_set_motion);
      goto done;
    }
    if (step == 3) {
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) goto done;
      goto ask;
    }
    if (step != 2) goto done;
  }
  if (reg(R_S0) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    reg(R_A2) = kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX)))) * 0.5f);
    reg(R_A3) = 10;
    KIT_CALL_NOADDR(4, actor_add_hp_periodic);
  }
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto done;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 3);
  if (reg(R_S0) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, actor_clear_byte_1350);
  }
ask:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = hold_exit(reg(R_S0));
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(6, resident::action_change_of(reg(R_S1)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b1f938 family3_motion_once_32: a0 = actor; the hold's exit, motion 32 then (0, 1).
constexpr kit::frame_layout FAMILY3_MOTION_ONCE_32_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_motion_once_32) {
  KIT_ENTER(family3_motion_once_32);
  KIT_FRAME_OPEN(FAMILY3_MOTION_ONCE_32_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, 2);
  {
    const u32 step = psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);
      motion_args(reg(R_A0), 32);
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (step == 1 && layer0_ended(reg(R_A0))) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 2);
      psp_store_u8(reg(R_A0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR(2, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// The kind's parameter set SET made current (the entry's address, then its values); s0 = actor.
#define F3_KIND_PARAMS(n, SET)                              \
  do {                                                      \
    reg(R_A0) = reg(R_S0);                                  \
    reg(R_A1) = (SET);                                      \
    KIT_CALL_NOADDR(n##1, actor_set_1604_from_kind);        \
    reg(R_A0) = reg(R_S0);                                  \
    reg(R_A1) = (SET);                                      \
    KIT_CALL_NOADDR(n##2, actor_load_kind_params);          \
  } while (0)

// 0x09b1fb48 family3_kind_param_motion_55: a0 = actor (s0). The kind's second parameters and
// motion 55 until its frame 476, then (0, 22) in mode 4, asked again while the flag is set.
constexpr kit::frame_layout FAMILY3_KIND_PARAM_MOTION_55_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_kind_param_motion_55) {
  KIT_ENTER(family3_kind_param_motion_55);
  KIT_FRAME_OPEN(FAMILY3_KIND_PARAM_MOTION_55_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      F3_GROUNDED;
      motion_args(reg(R_S0), 55);
      KIT_CALL_NOADDR(2, actor_set_motion);
      F3_KIND_PARAMS(3, 1);
      goto done;
    }
    if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = 476.0f;
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) goto done;
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    } else if (step != 2 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) {
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 22;
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(5, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b1fc60 family3_kind_param_restore: a0 = actor (s0). The kind's first parameters again; the
// running motion plays out, then (0, 1).
constexpr kit::frame_layout FAMILY3_KIND_PARAM_RESTORE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_kind_param_restore) {
  KIT_ENTER(family3_kind_param_restore);
  KIT_FRAME_OPEN(FAMILY3_KIND_PARAM_RESTORE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      F3_KIND_PARAMS(1, 0);
    } else if (step == 1 && layer0_ended(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
