// The em83 stand-and-track and turn-in-place actions, the stance-1 actions (enter, hold and leave
// motion 122, face the target, turn to the target point from frame 48) and the stance-4 holds and
// advance. Each runs once per frame while its action is current, a0 the monster (kept in s0) and,
// where a handler takes one, a1 the variant (kept in s1). The frames are this file's own choice:
// 16 bytes, s1 +4, s0 +8, ra +12. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 monster() { return kit::reg(R_S0); }
u32 variant() { return kit::reg(R_S1); }

constexpr u32 FRAME = 16;
// The handlers' frame with s1 (their argument) kept at +4 as well.
constexpr kit::frame_layout STANCE_FRAME{FRAME, {{R_RA, FRAME - 4}, {R_S0, FRAME - 8}, {R_S1, 4}}};
constexpr u32 TURN_FLAG = 0x20000;
constexpr u32 STANCE_1 = 1, STANCE_4 = 4;
constexpr u32 HELD_MOTION = 122, HELD_MOTION_CODE = 1122;
constexpr f32 TURN_FROM_FRAME = 48.0f;
constexpr u32 TURN_STEP_FRAMES = 19;
constexpr f32 START_SPEED = 5.0f, SPEED_LIMIT = 50.0f, START_ACCELERATION = 1.0f;

bool done(u32 v0) { return (v0 & 0xFF) == 1; }
void set_stance_byte(u32 m, u32 s) { psp_store_u8(m + GAME_ACTOR_GROUND, s); }

// The turn-to-point angle d limited by the variant: the positive side d <= 0x8000, the other above.
u32 limited_turn(u32 d, u32 v) {
  const bool positive = d <= 0x8000;
  if (v == 0) return positive ? (d >= 0x2000 ? 0x2000 : d) : (d <= 0xE000 ? 0xE000 : d);
  if (v == 1) return positive ? 0x4000 : 0xC000;
  if (v == 2) return positive ? 4733 : 60804;
  if (v == 3) return positive ? 6736 : 58801;
  return d;
}

}  // namespace

// Motion M in stance 0; then while a target is tracked the turn by at most 64 until done, else the
// countdown; then the end. Numbers N0 .. N4.
#define EM83_STAND_TRACK(N0, N1, N2, N3, N4, M)                                                    \
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));                                       \
  ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                             \
  if (step_of(monster()) == 0) {                                                                   \
    set_step(monster(), 1);                                                                        \
    clear_flag2(monster());                                                                        \
    KIT_CALL_NOADDR_WITH(N0, em83_set_stance, ::kit::reg(R_S0), 0, 0);                             \
    KIT_CALL_NOADDR_WITH(N1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), M, 0, 0);      \
  } else if (step_of(monster()) == 1) {                                                            \
    if (psp_load_u8(monster() + GAME_ACTOR_APPROACH) != 0) {                                       \
      KIT_CALL_NOADDR_WITH(N2, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), 64, \
                           1);                                                                     \
      if (done(kit::reg(R_V0))) {                                                                  \
        set_step(monster(), 2);                                                                    \
        KIT_CALL_NOADDR_WITH(N3, em83_end_action, ::kit::reg(R_S0), 0);                            \
      }                                                                                            \
    } else if (count_ran_out(monster())) {                                                         \
      set_step(monster(), 2);                                                                      \
      KIT_CALL_NOADDR_WITH(N4, em83_end_action, ::kit::reg(R_S0), 0);                              \
    }                                                                                              \
  }                                                                                                \
  KIT_FRAME_RETURN()

// 0x09d1fb40 em83_action_stand_track_m3: motion 3 while tracking the target or counting down.
KIT_BODY(em83_action_stand_track_m3) {
  KIT_BEGIN(em83_action_stand_track_m3);
  EM83_STAND_TRACK(1, 2, 3, 4, 5, 3);
  KIT_END();
}

// 0x09d1fcd8 em83_action_stand_track_m10: motion 10 while tracking the target or counting down.
KIT_BODY(em83_action_stand_track_m10) {
  KIT_BEGIN(em83_action_stand_track_m10);
  EM83_STAND_TRACK(1, 2, 3, 4, 5, 10);
  KIT_END();
}

// 0x09d1fc20 em83_action_turn_in_place: the turn with the overlay's turn record in stance 0, then
// flag 0x20000 cleared and the end.
KIT_BODY(em83_action_turn_in_place) {
  KIT_BEGIN(em83_action_turn_in_place);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion_b, ::kit::reg(R_S0), EM83_TURN_RECORD);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_with_motion, ::kit::reg(R_S0), EM83_TURN_RECORD);
    if (done(kit::reg(R_V0))) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_clear, ::kit::reg(R_S0), TURN_FLAG);
      KIT_CALL_NOADDR_WITH(5, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20590 em83_action_stance4_turn_in_place: a1 the variant (1 writes 2 to +1216 on every
// call); the turn with the stance-4 turn record, then the stance-4 end with the variant.
KIT_BODY(em83_action_stance4_turn_in_place) {
  KIT_BEGIN(em83_action_stance4_turn_in_place);
  KIT_FRAME_OPEN(STANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (variant() == 1) psp_store_u8(monster() + GAME_ACTOR_HIT_LOCKOUT, 2);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion_b, ::kit::reg(R_S0),
                         EM83_STANCE4_TURN_RECORD);
  } else if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_with_motion, ::kit::reg(R_S0),
                         EM83_STANCE4_TURN_RECORD);
    if (done(kit::reg(R_V0))) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, em83_end_action_stance4, ::kit::reg(R_S0), variant());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fdb8 em83_action_stance1_cycle: a1's low byte the variant. Motion 121 (123 for variants 1
// and 2) into stance 1, motion 122 held (variant 2 turns to the target), motion 124 out, the end.
KIT_BODY(em83_action_stance1_cycle) {
  KIT_BEGIN(em83_action_stance1_cycle);
  KIT_FRAME_OPEN(STANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S1) &= 0xFF;
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                         (variant() == 1 || variant() == 2) ? 123 : 121, 0, 0);
  } else if (step_of(monster()) == 1) {
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      set_stance_byte(monster(), STANCE_1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD_MOTION, 0,
                           0);
    }
  } else if (step_of(monster()) == 2) {
    if (variant() == 2) {
      KIT_CALL_NOADDR_WITH(4, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), 128,
                           0);
      kit::reg(R_V1) = done(kit::reg(R_V0));
    } else {
      kit::reg(R_V1) = motion_ended(monster());
    }
    if (kit::reg(R_V1) != 0) {
      set_step(monster(), 3);
      set_stance_byte(monster(), 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(monster()) == 3) {
    if (motion_ended(monster())) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(6, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ff68 em83_action_stance1_face_target: a1 the variant (the whole word). Motion 140 into
// stance 1 (variants 2 and 4 go straight to motion 122), the turn until the budget +1900 is used
// up, then the end in stance 1 (variants 1, 3) or motion 124 out and the end (0, 2, 4).
KIT_BODY(em83_action_stance1_face_target) {
  KIT_BEGIN(em83_action_stance1_face_target);
  KIT_FRAME_OPEN(STANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(monster()) == 0) {
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    clear_flag2(monster());
    if (variant() == 4 || variant() == 2) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD_MOTION, 0,
                           0);
    } else {
      set_step(monster(), 1);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 140, 0, 0);
    }
  } else if (step_of(monster()) == 1) {
    if (motion_ended(monster())) {
      set_step(monster(), 2);
      set_stance_byte(monster(), STANCE_1);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD_MOTION, 0,
                           0);
    }
  } else if (step_of(monster()) == 2) {
    KIT_CALL_NOADDR_WITH(5, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), 128, 0);
    if (psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      if (variant() == 3 || variant() == 1) {
        set_step(monster(), 4);
        KIT_CALL_NOADDR_WITH(6, em83_end_action, ::kit::reg(R_S0), 1);
      } else if (variant() == 4 || variant() == 2 || variant() == 0) {
        set_step(monster(), 3);
        set_stance_byte(monster(), 0);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 124, 0, 0);
      }
    }
  } else if (step_of(monster()) == 3) {
    if (motion_ended(monster())) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(8, em83_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20158 em83_action_stance1_turn_to_point: a1 the variant (the whole word). Motion 122 (unless
// layer 0 plays it), then from frame 48 a yaw step of the variant's angle to the target point / 19
// per frame, and the end in stance 1 at the motion's end (variants other than 0 at its second).
KIT_BODY(em83_action_stance1_turn_to_point) {
  KIT_BEGIN(em83_action_stance1_turn_to_point);
  KIT_FRAME_OPEN(STANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), 0, 0);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != HELD_MOTION_CODE) {
      set_stance_byte(monster(), STANCE_1);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), HELD_MOTION, 0,
                           0);
    }
    KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, ::kit::reg(R_S0), TURN_FLAG);
    KIT_CALL_NOADDR_WITH(4, game_task::yaw_between_points, ::kit::reg(R_S0),
                         monster() + GAME_ACTOR_POSITION, monster() + GAME_ACTOR_TARGET_POINT);
    {
      const u32 m = monster();
      psp_store_u16(m + GAME_ACTOR_TURN_TARGET, kit::reg(R_V0) & 0xFFFF);
      u32 d = kit::sub(psp_load_u16(m + GAME_ACTOR_TURN_TARGET), psp_load_u32(m + GAME_ACTOR_YAW)) & 0xFFFF;
      psp_store_u32(m + EM83_MONSTER_TURN_STEP, d);
      d = limited_turn(d, variant());
      if (d >= 0x8001) d = kit::neg(kit::sub(0x10000, d) & 0xFFFF);
      kit::div(d, TURN_STEP_FRAMES);
      psp_store_u32(m + EM83_MONSTER_TURN_STEP, guest_regs.lo);
    }
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  } else if (step_of(monster()) == 1 || step_of(monster()) == 2) {
    if (kit::sext8(psp_load_u8(monster() + GAME_ACTOR_ANIMATION_GATE)) != 0) goto out;
    kit::reg(R_A0) = monster() + GAME_ACTOR_ANIMATOR;
    kit::reg(R_A1) = 0;
    guest_regs.f[12] = TURN_FROM_FRAME;
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
    if (kit::reg(R_V0) != 0) {
      const u32 m = monster();
      psp_store_u32(m + GAME_ACTOR_YAW, kit::add(psp_load_u32(m + GAME_ACTOR_YAW), psp_load_u32(m + EM83_MONSTER_TURN_STEP)) & 0xFFFF);
    }
    if (variant() == 0 || step_of(monster()) == 2) {
      if (motion_ended(monster())) {
        set_step(monster(), 3);
        KIT_CALL_NOADDR_WITH(7, em83_end_action, ::kit::reg(R_S0), 1);
      }
    } else if (motion_ended(monster())) {
      set_step(monster(), 2);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// Motion 100 in stance 4 until permitted and ended, then the stance-4 end; AREA_RESET also sets
// the per-area halfwords again at the start. Numbers N0 .. N5.
#define EM83_STANCE4_HOLD(N0, N1, N2, N3, N4, AREA_RESET)                                       \
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));                                    \
  ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
  if (step_of(monster()) == 0) {                                                                \
    set_step(monster(), 1);                                                                     \
    clear_flag2(monster());                                                                     \
    KIT_CALL_NOADDR_WITH(N0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 100, 0, 0); \
    KIT_CALL_NOADDR_WITH(N1, em83_set_stance, ::kit::reg(R_S0), STANCE_4, 0);                   \
    if (AREA_RESET) {                                                                           \
      KIT_CALL_NOADDR_WITH(N2, game_task::actor_area_halfword1358_set, ::kit::reg(R_S0));       \
      KIT_CALL_NOADDR_WITH(N3, game_task::actor_area_halfword1360_set, ::kit::reg(R_S0));       \
    }                                                                                           \
  } else if (step_of(monster()) == 1) {                                                         \
    if (may_change(monster()) && motion_ended(monster())) {                                     \
      set_step(monster(), 2);                                                                   \
      KIT_CALL_NOADDR_WITH(N4, em83_end_action_stance4, ::kit::reg(R_S0), 0);                   \
    }                                                                                           \
  }                                                                                             \
  KIT_FRAME_RETURN()

// 0x09d20428 em83_action_stance4_hold: motion 100 in stance 4.
KIT_BODY(em83_action_stance4_hold) {
  KIT_BEGIN(em83_action_stance4_hold);
  EM83_STANCE4_HOLD(1, 2, 3, 4, 5, false);
  KIT_END();
}

// 0x09d204d0 em83_action_stance4_hold_area_reset: motion 100 in stance 4, +1358/+1360 set again.
KIT_BODY(em83_action_stance4_hold_area_reset) {
  KIT_BEGIN(em83_action_stance4_hold_area_reset);
  EM83_STANCE4_HOLD(1, 2, 3, 4, 5, true);
  KIT_END();
}

// 0x09d20660 em83_action_stance4_advance: motion 101 from speed 5.0 while turning to the target,
// motion 102 while the budget +1900 lasts (the speed taken off it each frame), the effect and
// sound every frame of that phase; the speed held at 50.0 or less after each move.
KIT_BODY(em83_action_stance4_advance) {
  KIT_BEGIN(em83_action_stance4_advance);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(FRAME));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_flag2(monster());
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, ::kit::reg(R_S0), STANCE_4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, START_SPEED);
    psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 8, START_ACCELERATION);
    goto out;
  }
  if (step_of(monster()) != 1 && step_of(monster()) != 2) goto out;
  kit::reg(R_A0) = monster();
  kit::reg(R_A1) = monster() + EM83_MONSTER_MOVE_ANGLES;
  guest_regs.f[12] = 0.0f;
  guest_regs.f[13] = 0.0f;
  KIT_CALL_NOADDR(4, game_task::actor_angle_to_point);
  psp_store_u32(monster() + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
  psp_store_u32(monster() + EM83_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, ::kit::reg(R_S0),
                       monster() + EM83_MONSTER_MOVE_ANGLES);
  if (!(psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) < SPEED_LIMIT)) {
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, SPEED_LIMIT);
  }
  if (step_of(monster()) == 1) {
    KIT_CALL_NOADDR_WITH(6, game_task::actor_turn_toward_target_smoothed, ::kit::reg(R_S0), 64, 2);
    if (done(kit::reg(R_V0))) KIT_CALL_NOADDR_WITH(7, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    if (motion_ended(monster())) {
      next_step(monster());
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 102, 0, 0);
    }
  } else {
    {
      const u32 m = monster();
      psp_store_float(m + GAME_ACTOR_APPROACH_LEFT,
                      psp_load_float(m + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(m + GAME_ACTOR_FORWARD_SPEED));
    }
    if (psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
      next_step(monster());
      KIT_CALL_NOADDR_WITH(9, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
    KIT_CALL_NOADDR_WITH(10, em83_offset_effect_spawn, ::kit::reg(R_S0), 1);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
