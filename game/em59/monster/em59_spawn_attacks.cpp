// The em59 monster's spawning attacks and backward leap of action group 3: the twins play an
// opening motion, a held motion during which a game_task object is spawned at a set frame, and
// a closing motion; the leap plays motion 47 and rises upward and backward into the flight
// actions. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 OPENING = 42;
constexpr u32 SHORT_HOLD = 10, LONG_HOLD = 60;
constexpr u32 SHORT_KIND = 9, LONG_KIND = 11;
constexpr u32 LONG_LIFE_LESS = 20;
constexpr u32 RECORD_LEAP = 47;
constexpr f32 LEAP_FRAME = 88.0f;
constexpr f32 LEAP_RISE = 12.0f, LEAP_BACK = -7.0f;
constexpr u32 LEAP_SPAWN_KIND = 9, LEAP_SPAWN_A3 = 1, LEAP_SPAWN_T0 = 16384;

void window_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// The registers of spawn_task_object_28/30 (the manager, the monster as owner, a2 .. t1).
void spawn_args(u32 m, u32 a2, u32 a3, u32 t0) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = m;
  reg(R_A2) = a2;
  reg(R_A3) = a3;
  reg(R_T0) = t0;
  reg(R_T1) = 0;
}

}  // namespace

// A spawning attack: opening motion 42, HELD with the spawn at frame FRAME (variant 0: object
// 28 with t0 = T0_SHORT after a hold of 10; else object 30 with t0 = T0_LONG and t2 = the hold
// left less 20 after a hold of 60), CLOSING to the end. a1 the variant (low byte). 16-byte
// frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_SPAWN_ATTACK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM59_SPAWN_ATTACK(F, HELD, CLOSING, FRAME, T0_SHORT, T0_LONG)                            \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(EM59_SPAWN_ATTACK_FRAME);                                                     \
    reg(R_S0) = reg(R_A0);                                                                       \
    if (step_of(reg(R_S0)) == 0) {                                                               \
      begin_motion(reg(R_S0), OPENING);                                                          \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                           \
    } else if (step_of(reg(R_S0)) == 1) {                                                        \
      if (layer_ran_out(reg(R_S0), 0)) {                                                         \
        set_step(reg(R_S0), 2);                                                                  \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (reg(R_A1) & 0xFF) == 0 ? SHORT_HOLD : LONG_HOLD); \
        motion_args(reg(R_S0), HELD);                                                            \
        KIT_CALL_NOADDR(2, game_task::actor_set_motion);                                         \
      }                                                                                          \
    } else if (step_of(reg(R_S0)) == 2) {                                                        \
      if ((reg(R_A1) & 0xFF) == 0) {                                                             \
        window_args(reg(R_S0), FRAME);                                                           \
        KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);                                  \
        if (reg(R_V0) != 0) {                                                                    \
          spawn_args(reg(R_S0), SHORT_KIND, 0, T0_SHORT);                                        \
          KIT_CALL_NOADDR(4, game_task::spawn_task_object_28);                                   \
        }                                                                                        \
      } else {                                                                                   \
        window_args(reg(R_S0), FRAME);                                                           \
        KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);                                  \
        if (reg(R_V0) != 0) {                                                                    \
          spawn_args(reg(R_S0), LONG_KIND, 0, T0_LONG);                                          \
          reg(R_T2) = kit::sext16(kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), LONG_LIFE_LESS) & 0xFFFF); \
          KIT_CALL_NOADDR(6, game_task::spawn_task_object_30);                                   \
        }                                                                                        \
      }                                                                                          \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1)); \
      if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {                \
        set_step(reg(R_S0), 3);                                                                  \
        motion_args(reg(R_S0), CLOSING);                                                         \
        KIT_CALL_NOADDR(7, game_task::actor_set_motion);                                         \
      }                                                                                          \
    } else if (step_of(reg(R_S0)) == 3 && layer_ran_out(reg(R_S0), 0)) {                         \
      set_step(reg(R_S0), 4);                                                                    \
      reg(R_A0) = reg(R_S0);                                                                     \
      KIT_CALL_NOADDR(8, em59_action_finish);                                                    \
    }                                                                                            \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// 0x09d22418 em59_action_spawn_42_43_44: actions (3, 6) with a1 = 0 and (3, 9) with a1 = 1.
EM59_SPAWN_ATTACK(em59_action_spawn_42_43_44, 43, 44, 10.0f, 1820, 4551)
// 0x09d225d8 em59_action_spawn_42_52_53: actions (3, 7) with a1 = 0 and (3, 10) with a1 = 1.
EM59_SPAWN_ATTACK(em59_action_spawn_42_52_53, 52, 53, 6.0f, 0, 0)

// 0x09d22798 em59_action_leap_back_47: a0 the monster (action (3, 8)). 16-byte frame: s0 (the own
// block) +4, s1 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_LEAP_BACK_47_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em59_action_leap_back_47) {
  KIT_BEGIN(em59_action_leap_back_47);
  KIT_FRAME_OPEN(EM59_ACTION_LEAP_BACK_47_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    begin_motion(reg(R_S1), RECORD_LEAP);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S1)) == 1) {
    window_args(reg(R_S1), LEAP_FRAME);
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S1), 2);
      set_ground(reg(R_S1), MOVING);
      psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
      psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES, 0);
      psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
      psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, LEAP_RISE);
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, LEAP_BACK);
      spawn_args(reg(R_S1), LEAP_SPAWN_KIND, LEAP_SPAWN_A3, LEAP_SPAWN_T0);
      KIT_CALL_NOADDR(4, game_task::spawn_task_object_28);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(5, game_task::actor_move_by_velocity);
    if (layer_ran_out(reg(R_S1), 1)) {
      set_step(reg(R_S1), 3);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(6, em59_action_finish_airborne);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
