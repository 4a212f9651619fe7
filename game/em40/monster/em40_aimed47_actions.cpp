// The em40 aimed motion-47 actions of group 3 (7 to 9, 14 to 16, 35, 36 and 40): the turn to the
// target, motion 47 with its effect objects (two class-0x11 objects and a task object from joint
// 34 as frame 78 is crossed, a class-0x14 object every fourth game frame from frame 154 to 276),
// and the repeat against a new target while the action counter lasts, else the default action.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 TURN_TOLERANCE = 3640;
constexpr u32 VOLLEY_JOINT = 36, TASK_JOINT = 34, SPARK_POINT = 26;
constexpr u32 SPARK_STREAM = 1;
constexpr u32 DISTANCE_SLOT = 4;  // the handler frame's free word: the distance of action 36
constexpr u32 FAR_KIND = 40;

void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// A whole number of degrees as a 16-bit angle: trunc(D x 65536 / 360 + 0.5) in single precision.
u32 degrees(u32 d) { return kit::trunc_w(static_cast<f32>(kit::as_signed(d)) * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }

// The elevation words: a fixed one, that of action 16 by the action number (0x10000: none), and
// that of action 36 by the kind and the distance to the target point.
u32 elevation_16(u32 a) {
  const u32 n = forms::action_number(a);
  if (n == 31) return degrees(7);
  if (n == 30) return degrees(6);
  if (n == 16) return degrees(5);
  return 0x10000;
}
u32 elevation_36(u32 a, f32 d) {
  if (psp_load_u8(a + GAME_ACTOR_KIND_BYTE) == FAR_KIND) {
    if (d <= 1800.0f) return degrees(kit::neg(8));
    if (d <= 2800.0f) return degrees(kit::neg(7));
    return degrees(kit::neg(5));
  }
  return degrees((psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? kit::neg(4) : kit::neg(6));
}
f32 target_distance(u32 a) {
  return game_task::vec::distance(game_task::vec::load3(a + GAME_ACTOR_POSITION), game_task::vec::load3(a + GAME_ACTOR_TARGET_POINT));
}

}  // namespace

// An aimed motion-47 action: TURN_AT_ONCE goes on from the set-up into the turn; at frame 78 the
// task object gets the elevation ELEVATION (0x10000: no task object) and the yaw offset YAW;
// NEXT is the action number asked for again while the counter lasts. BEFORE runs at frame 78
// before the spawns.
#define EM40_AIMED47_ACTION(F, TURN_AT_ONCE, BEFORE, ELEVATION, YAW, NEXT)                            \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em40::forms::HANDLER_LAYOUT);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      set_step(reg(R_S0), 1);                                                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                               \
      if (!(TURN_AT_ONCE)) goto done;                                                               \
    }                                                                                               \
    if (step_of(reg(R_S0)) == 1) {                                                                  \
      reg(R_A0) = reg(R_S0);                                                                        \
      reg(R_A1) = TURN_TOLERANCE;                                                                   \
      reg(R_A2) = 3;                                                                                \
      reg(R_A3) = 6;                                                                                \
      reg(R_T0) = 5;                                                                                \
      KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);                                     \
      if (reg(R_V0) != 0) {                                                                         \
        set_step(reg(R_S0), 2);                                                                     \
        clear_collision_bit(reg(R_S0));                                                             \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 47, 0, 0);   \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2) {                                                           \
      EM40_FRAME_REACHED(3, 154.0f);                                                                \
      if (reg(R_V0) == 1) {                                                                         \
        EM40_FRAME_REACHED(4, 276.0f);                                                              \
        if (reg(R_V0) == 0) {                                                                       \
          if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) {  \
            reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                \
            reg(R_A1) = SPARK_STREAM;                                                               \
            KIT_CALL_NOADDR(5, eboot::random16);                                                    \
            reg(R_A2) = reg(R_V0) & 1;                                                              \
            reg(R_A0) = reg(R_S0);                                                                  \
            reg(R_A1) = SPARK_POINT;                                                                \
            guest_regs.f[12] = 1.0f;                                                                \
            KIT_CALL_NOADDR(6, game_sub::spawn_class14_at_entity_point);                            \
          }                                                                                         \
          goto motion_end;                                                                          \
        }                                                                                           \
      }                                                                                             \
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                         \
      reg(R_A1) = 0;                                                                                \
      guest_regs.f[12] = 78.0f;                                                                     \
      KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);                                       \
      if (reg(R_V0) == 1) {                                                                         \
        BEFORE;                                                                                     \
        for (u32 variant = 1; variant <= 2; ++variant) {                                            \
          reg(R_A0) = reg(R_S0);                                                                    \
          reg(R_A1) = VOLLEY_JOINT;                                                                 \
          reg(R_A2) = variant;                                                                      \
          reg(R_A3) = 0;                                                                            \
          KIT_CALL_NOADDR(8, game_sub::spawn_class11_at_joint);                                     \
        }                                                                                           \
        reg(R_T1) = (ELEVATION);                                                                    \
        if (reg(R_T1) != 0x10000) {                                                                 \
          reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                        \
          reg(R_A1) = reg(R_S0);                                                                    \
          reg(R_A2) = TASK_JOINT;                                                                   \
          reg(R_A3) = 0;                                                                            \
          reg(R_T0) = 0;                                                                            \
          reg(R_T2) = (YAW);                                                                        \
          KIT_CALL_NOADDR(9, game_task::spawn_task_object_08);                                      \
        }                                                                                           \
      }                                                                                             \
    motion_end:                                                                                     \
      if (!forms::layer_ended(reg(R_S0), 0)) goto done;                                             \
      clear_collision_bit(reg(R_S0));                                                               \
      set_step(reg(R_S0), 3);                                                                       \
      psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT,                                           \
                   kit::sub(psp_load_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT), 1) & 0xFF);          \
      if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT))) > 0) {      \
        KIT_CALL_NOADDR_WITH(10, game_task::actor_target_yaw_update, ::kit::reg(R_S0));             \
        reg(R_A0) = reg(R_S0);                                                                      \
        reg(R_A1) = 3;                                                                              \
        reg(R_A2) = (NEXT);                                                                         \
        KIT_CALL_NOADDR(11, game_task::actor_change_action_seeded);                                 \
      } else {                                                                                      \
        KIT_CALL_NOADDR_WITH(12, em40_action_finish_a, ::kit::reg(R_S0));                           \
      }                                                                                             \
    }                                                                                               \
  done:                                                                                             \
    KIT_FRAME_CLOSE();                                                                              \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

#define EM40_NOTHING (void)0
#define EM40_NOTE_DISTANCE psp_store_float(kit::add(reg(R_SP), DISTANCE_SLOT), target_distance(reg(R_S0)))

// 0x09d21730 em40_turn_then_spawn_sequence: a0 the actor; no elevation, action (3, 7) again.
EM40_AIMED47_ACTION(em40_turn_then_spawn_sequence, true, EM40_NOTHING, 0, 0, 7)
// 0x09d21940 em40_aimed_motion47_8: a0 the actor; +20 degrees, action (3, 8) again.
EM40_AIMED47_ACTION(em40_aimed_motion47_8, false, EM40_NOTHING, degrees(20), 0, 8)
// 0x09d21b50 em40_aimed_motion47_9: a0 the actor; -20 degrees, action (3, 9) again.
EM40_AIMED47_ACTION(em40_aimed_motion47_9, false, EM40_NOTHING, degrees(kit::neg(20)), 0, 9)
// 0x09d22618 em40_aimed_motion47_14: a0 the actor; -5 degrees, action (3, 14) again.
EM40_AIMED47_ACTION(em40_aimed_motion47_14, true, EM40_NOTHING, degrees(kit::neg(5)), 0, 14)
// 0x09d22828 em40_aimed_motion47_15: a0 the actor; -11 degrees, action (3, 15) again.
EM40_AIMED47_ACTION(em40_aimed_motion47_15, false, EM40_NOTHING, degrees(kit::neg(11)), 0, 15)
// 0x09d22a38 em40_aimed_motion47_16: a0 the actor; the elevation by the action number (16, 30 or
// 31), action (3, 16) again.
EM40_AIMED47_ACTION(em40_aimed_motion47_16, true, EM40_NOTHING, elevation_16(reg(R_S0)), 0, 16)
// 0x09d24590 em40_aimed_motion47_35: a0 the actor; +7 degrees turned 1 degree, action (3, 35).
EM40_AIMED47_ACTION(em40_aimed_motion47_35, true, EM40_NOTHING, degrees(7), degrees(1), 35)
// 0x09d247a0 em40_aimed_motion47_36: a0 the actor; the elevation by the kind and the distance to
// the target point (noted at frame 78 in the frame's word +4), turned 1 degree, action (3, 36).
EM40_AIMED47_ACTION(em40_aimed_motion47_36, true, EM40_NOTE_DISTANCE,
                    elevation_36(reg(R_S0), psp_load_float(kit::add(reg(R_SP), DISTANCE_SLOT))), degrees(1), 36)
// 0x09d24ae8 em40_aimed_motion47_40: a0 the actor; +5 degrees turned 1 degree, action (3, 40).
EM40_AIMED47_ACTION(em40_aimed_motion47_40, true, EM40_NOTHING, degrees(5), degrees(1), 40)

}  // namespace game::em40
