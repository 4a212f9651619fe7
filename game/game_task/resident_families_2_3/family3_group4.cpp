// The family-3 actor's (ResidentActorC's) action group 4: motion sequences, timed and counted
// holds, the countdown actions that end in a group-0 request and the fall with its landing. Each
// routine marks the start of its action through actor_begin_action on its first frame. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"

namespace game::game_task {
namespace {

using namespace family3;

constexpr u32 TURN_STEP = 886;
constexpr f32 TURN_FROM = std::bit_cast<f32>(0x42A40000u);   // 82.0
constexpr f32 TURN_UNTIL = std::bit_cast<f32>(0x431C0000u);  // 156.0
constexpr f32 FALL_SPEED = std::bit_cast<f32>(0xC2480000u);  // -50.0
constexpr f32 GRAVITY = std::bit_cast<f32>(0xC1200000u);     // -10.0

void motion_args(u32 actor, u32 record, u32 start = 0) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = start;
  reg(R_A3) = 0;
}
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void clear_flag_bit_1(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFDu);
}
void change_args(u32 actor, u32 sub_action) {
  reg(R_A0) = actor;
  reg(R_A1) = 0;
  reg(R_A2) = sub_action;
  reg(R_A3) = 4;
}
// The count of the timed holds: up by one, true once it reaches `limit` (signed).
bool count_up_to(u32 actor, u32 limit) {
  const u32 n = kit::add(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) >= kit::as_signed(limit);
}
// The countdown: down by one, true once it is 0 or less (signed).
bool count_down(u32 actor) {
  const u32 n = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) <= 0;
}
// The motion sets of the hold sequences by variant: opening, middle, closing.
u32 opening(u32 variant) { return variant == 0 ? 63 : 71; }
u32 middle(u32 variant) { return variant == 0 ? 64 : 72; }
u32 closing(u32 variant) { return variant == 0 ? 70 : 73; }

}  // namespace

// A one-motion routine of group 4: motion RECORD (with +640 cleared after the begin when GROUNDS),
// turning the yaw by 886 a frame from its frame 82 to before 156 when TURNS; at its end (0, 1).
// s0 = the actor.
constexpr kit::frame_layout F3_G4_ONCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F3_G4_ONCE(F, RECORD, GROUNDS, TURNS)                               \
  KIT_BODY(F) {                                                             \
    KIT_ENTER(F);                                                           \
    KIT_FRAME_OPEN(F3_G4_ONCE_FRAME);                                       \
    reg(R_S0) = reg(R_A0);                                                  \
    if (step_of(reg(R_S0)) == 0) {                                          \
      set_step(reg(R_S0), 1);                                               \
      motion_args(reg(R_S0), RECORD);                                       \
      KIT_CALL_NOADDR(1, actor_set_motion);                                 \
      reg(R_A0) = reg(R_S0);                                                \
      KIT_CALL_NOADDR(2, actor_begin_action);                               \
      if (GROUNDS) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);          \
    } else if (step_of(reg(R_S0)) == 1) {                                   \
      if (layer0_ended(reg(R_S0))) {                                        \
        set_step(reg(R_S0), 2);                                             \
        reg(R_A0) = reg(R_S0);                                              \
        KIT_CALL_NOADDR(3, family3_enter_action_0_1);                       \
      } else if (TURNS) {                                                   \
        frame_test_args(reg(R_S0), TURN_FROM);                              \
        KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);            \
        if (reg(R_V0) != 0) {                                               \
          frame_test_args(reg(R_S0), TURN_UNTIL);                           \
          KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);          \
          if (reg(R_V0) == 0) {                                             \
            psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW,                       \
                          kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_STEP)); \
          }                                                                 \
        }                                                                   \
      }                                                                     \
    }                                                                       \
    KIT_FRAME_RETURN();                                                     \
  }

// 0x09b244f8 family3_motion_once_61
F3_G4_ONCE(family3_motion_once_61, 61, false, false)
// 0x09b24e08 family3_motion_once_74
F3_G4_ONCE(family3_motion_once_74, 74, true, false)
// 0x09b24838 family3_turning_motion_69
F3_G4_ONCE(family3_turning_motion_69, 69, true, true)
// 0x09b25030 family3_turning_motion_69_b
F3_G4_ONCE(family3_turning_motion_69_b, 69, false, true)

// 0x09b24438 family3_motion_pair_60_76: a0 = actor (s0). Motions 60 and 76 to their ends, then
// action (0, 1).
constexpr kit::frame_layout FAMILY3_MOTION_PAIR_60_76_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_motion_pair_60_76) {
  KIT_ENTER(family3_motion_pair_60_76);
  KIT_FRAME_OPEN(FAMILY3_MOTION_PAIR_60_76_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      motion_args(reg(R_S0), 60);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_begin_action);
    } else if (step == 1 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 76);
      KIT_CALL_NOADDR(3, actor_set_motion);
    } else if (step == 2 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// A timed hold: motion M1, after LIMIT counted frames motion M2, at its end (0, 1). s0 = actor.
constexpr kit::frame_layout F3_TIMED_HOLD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F3_TIMED_HOLD(F, M1, LIMIT, M2)                         \
  KIT_BODY(F) {                                                 \
    KIT_ENTER(F);                                               \
    KIT_FRAME_OPEN(F3_TIMED_HOLD_FRAME);                        \
    reg(R_S0) = reg(R_A0);                                      \
    {                                                           \
      const u32 step = step_of(reg(R_S0));                      \
      if (step == 0) {                                          \
        set_step(reg(R_S0), 1);                                 \
        motion_args(reg(R_S0), M1);                             \
        KIT_CALL_NOADDR(1, actor_set_motion);                   \
        reg(R_A0) = reg(R_S0);                                  \
        KIT_CALL_NOADDR(2, actor_begin_action);                 \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);    \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);         \
      } else if (step == 1) {                                   \
        if (count_up_to(reg(R_S0), LIMIT)) {                    \
          set_step(reg(R_S0), 2);                               \
          motion_args(reg(R_S0), M2);                           \
          KIT_CALL_NOADDR(3, actor_set_motion);                 \
        }                                                       \
      } else if (step == 2 && layer0_ended(reg(R_S0))) {        \
        set_step(reg(R_S0), 3);                                 \
        reg(R_A0) = reg(R_S0);                                  \
        KIT_CALL_NOADDR(4, family3_enter_action_0_1);           \
      }                                                         \
    }                                                           \
    KIT_FRAME_RETURN();                                         \
  }

// 0x09b24920 family3_timed_hold_74_75
F3_TIMED_HOLD(family3_timed_hold_74_75, 74, 270, 75)
// 0x09b249e8 family3_timed_hold_60_76
F3_TIMED_HOLD(family3_timed_hold_60_76, 60, 330, 76)

// 0x09b24578 family3_hold_sequence: a0 = actor (s1), a1 = variant (s0, its low half signed). The
// opening motion to its end, the middle one for 180 frames (kinds 67 and 87) or 120, the closing
// one to its end; then (0, 1), and the pair it leaves copied into +1120/+1121.
constexpr kit::frame_layout FAMILY3_HOLD_SEQUENCE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_hold_sequence) {
  KIT_ENTER(family3_hold_sequence);
  KIT_FRAME_OPEN(FAMILY3_HOLD_SEQUENCE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext16(reg(R_A1)) != 0 ? 1 : 0;
  {
    const u32 step = step_of(reg(R_S1));
    if (step == 0) {
      set_step(reg(R_S1), 1);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      clear_flag_bit_1(reg(R_S1));
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(1, actor_begin_action);
      motion_args(reg(R_S1), opening(reg(R_S0)));
      KIT_CALL_NOADDR(2, actor_set_motion);
    } else if (step == 1) {
      if (layer0_ended(reg(R_S1))) {
        set_step(reg(R_S1), 2);
        psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
        motion_args(reg(R_S1), middle(reg(R_S0)));
        KIT_CALL_NOADDR(3, actor_set_motion);
      }
    } else if (step == 2) {
      const u32 k = kind(reg(R_S1));
      if (count_up_to(reg(R_S1), k == 67 || k == 87 ? 180 : 120)) {
        set_step(reg(R_S1), 3);
        motion_args(reg(R_S1), closing(reg(R_S0)));
        KIT_CALL_NOADDR(4, actor_set_motion);
      }
    } else if (step == 3 && layer0_ended(reg(R_S1))) {
      set_step(reg(R_S1), 4);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(5, family3_enter_action_0_1);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b24c08 family3_hold_sequence_countdown: a0 = actor (s1), a1 = variant (s0, the whole word).
// The opening motion with a class-0x18 object lasting half its length plus the countdown, the
// middle one until the countdown +1044 runs out, the closing one to its end; then (0, 11) in mode
// 4, asked again while decided.
constexpr kit::frame_layout FAMILY3_HOLD_SEQUENCE_COUNTDOWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_hold_sequence_countdown) {
  KIT_ENTER(family3_hold_sequence_countdown);
  KIT_FRAME_OPEN(FAMILY3_HOLD_SEQUENCE_COUNTDOWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1) != 0 ? 1 : 0;
  {
    const u32 step = step_of(reg(R_S1));
    if (step == 0) {
      set_step(reg(R_S1), 1);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      clear_flag_bit_1(reg(R_S1));
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(1, actor_begin_action);
      motion_args(reg(R_S1), opening(reg(R_S0)));
      KIT_CALL_NOADDR(2, actor_set_motion);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 1;
      reg(R_A2) = 37;
      reg(R_A3) = kit::trunc_w(psp_load_float(reg(R_S1) + GAME_ACTOR_LAYER0_END) / 2.0f +
                               static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER))));
      guest_regs.f[12] = 150.0f;
      guest_regs.f[13] = 3.0f;
      KIT_CALL_NOADDR(3, game_sub::spawn_class18);
    } else if (step == 1) {
      if (layer0_ended(reg(R_S1))) {
        set_step(reg(R_S1), 2);
        motion_args(reg(R_S1), middle(reg(R_S0)));
        KIT_CALL_NOADDR(4, actor_set_motion);
      }
    } else if (step == 2) {
      if (count_down(reg(R_S1))) {
        set_step(reg(R_S1), 3);
        motion_args(reg(R_S1), closing(reg(R_S0)));
        KIT_CALL_NOADDR(5, actor_set_motion);
      }
    } else if ((step == 3 && layer0_ended(reg(R_S1))) ||
               (step == 4 && psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0)) {
      set_step(reg(R_S1), 4);
      change_args(reg(R_S1), 11);
      KIT_CALL_TO_NOADDR(6, resident::action_change_of(reg(R_S1)));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b24740 family3_countdown_action_10: a0 = actor (s0). Motion 65 while the countdown +1044
// runs, the kind's periodic behaviour every frame; then (0, 10) in mode 4, asked again while
// decided. Byte +975 is 4 on every frame.
constexpr kit::frame_layout FAMILY3_COUNTDOWN_ACTION_10_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_countdown_action_10) {
  KIT_ENTER(family3_countdown_action_10);
  KIT_FRAME_OPEN(FAMILY3_COUNTDOWN_ACTION_10_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      motion_args(reg(R_S0), 65);
      KIT_CALL_NOADDR(2, actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, actor_begin_action);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(4, kind_scaled_behaviour_call);
      if (count_down(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        change_args(reg(R_S0), 10);
        KIT_CALL_TO_NOADDR(5, resident::action_change_of(reg(R_S0)));
      }
    } else if (step == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      change_args(reg(R_S0), 10);
      KIT_CALL_TO_NOADDR(6, resident::action_change_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b24ab0 family3_flagged_countdown_action_12: a0 = actor (s0). Motion 60 with flag 0x20000
// until its frame 40, then motion 65 (start 12) while the countdown +1044 runs; then (0, 12) in
// mode 4, asked again while decided. Byte +1522 is 5 on every frame.
constexpr kit::frame_layout FAMILY3_FLAGGED_COUNTDOWN_ACTION_12_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_flagged_countdown_action_12) {
  KIT_ENTER(family3_flagged_countdown_action_12);
  KIT_FRAME_OPEN(FAMILY3_FLAGGED_COUNTDOWN_ACTION_12_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_set_byte_1522_to_5);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      clear_flag_bit_1(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_begin_action);
      motion_args(reg(R_S0), 60);
      KIT_CALL_NOADDR(3, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURN_MOTION_FLAG;
      KIT_CALL_NOADDR(4, eboot::actor_flags_set);
    } else if (step == 1) {
      frame_test_args(reg(R_S0), 40.0f);
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) {
        set_step(reg(R_S0), 2);
        motion_args(reg(R_S0), 65, 12);
        KIT_CALL_NOADDR(6, actor_set_motion);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = TURN_MOTION_FLAG;
        KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
      }
    } else if (step == 2) {
      if (count_down(reg(R_S0))) {
        set_step(reg(R_S0), 3);
        change_args(reg(R_S0), 12);
        KIT_CALL_TO_NOADDR(8, resident::action_change_of(reg(R_S0)));
      }
    } else if (step == 3 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      change_args(reg(R_S0), 12);
      KIT_CALL_TO_NOADDR(9, resident::action_change_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b24e88 family3_fall_and_land: a0 = actor (s0). Motion 66 falling at least 50 a frame under
// a gravity of 10 down to the ground height, then motions 67, 72 and 73 to their ends and (0, 1).
constexpr kit::frame_layout FAMILY3_FALL_AND_LAND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_fall_and_land) {
  KIT_ENTER(family3_fall_and_land);
  KIT_FRAME_OPEN(FAMILY3_FALL_AND_LAND_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
      clear_flag_bit_1(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, actor_begin_action);
      motion_args(reg(R_S0), 66);
      KIT_CALL_NOADDR(2, actor_set_motion);
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > FALL_SPEED) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);
      }
      psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, GRAVITY);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, 0);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
      KIT_CALL_NOADDR(3, actor_move_and_accelerate);
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
        set_step(reg(R_S0), 2);
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        motion_args(reg(R_S0), 67);
        KIT_CALL_NOADDR(4, actor_set_motion);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
      }
    } else if (step == 2 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 72);
      KIT_CALL_NOADDR(6, actor_set_motion);
    } else if (step == 3 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      motion_args(reg(R_S0), 73);
      KIT_CALL_NOADDR(7, actor_set_motion);
    } else if (step == 4 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 5);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, family3_enter_action_0_1);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(9, eboot::actor_clear_velocity_acceleration);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
