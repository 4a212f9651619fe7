// em21 action handlers that play one motion or a short chain and end when it has run out: the
// stance-4 motion-131 actions, the hand-over to (2, 0), the motion chain 75-128-124, the group-3
// motions (36, the turning 43) and the attack motions that spawn a task object at joint 34 on a
// given frame (47, 112, 117, 139), the stance-4 ones with an area effect at frame 30. Handler
// frames as in em21_steps.h. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em21 {
namespace {

using steps::actor;
using steps::motion_ended;
using steps::set_step;
using steps::step_of;

constexpr u32 SPAWN_JOINT = 34;
constexpr u32 HOLD_MARK = 2;
constexpr u32 TURN_STEP = 512;
constexpr f32 AREA_EFFECT_FRAME = 30.0f, AREA_EFFECT_SIZE = 8.0f;

// The size-dependent angle of the motion-139 spawn.
inline u32 sized_angle() {
  const u32 size = psp_load_u16(actor() + GAME_ACTOR_SIZE_PERCENT);
  if (size < 110) return 5279;
  if (size < 120) return 5643;
  if (size < 130) return 6007;
  return 6190;
}

inline void turn_back() { psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(actor() + GAME_ACTOR_YAW), TURN_STEP)); }

}  // namespace
}  // namespace game::em21

// animation_frame_window_test (animator, layer 0, FRAME) into v0.
#define EM21_AT_FRAME(N, FRAME)                                     \
  ::kit::reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);        \
  ::kit::reg(R_A1) = 0;                                             \
  ::guest_regs.f[12] = (FRAME);                                     \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_window_test)

// The area effect b at frame 30.
#define EM21_AREA_EFFECT_AT_30(N)                                                                         \
  EM21_AT_FRAME(N##1, ::game::em21::AREA_EFFECT_FRAME);                                                   \
  if (::kit::reg(R_V0) != 0) {                                                                            \
    ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;                                                  \
    KIT_CALL_NOADDR_WITH(N##2, ::game::em21::em21_effect_kind5_with_sound, ::game::em21::steps::actor()); \
  }

// The end once layer 0's motion has run out: the step on, then END.
#define EM21_END_WHEN_DONE(N, STEP, END)                        \
  if (motion_ended(actor())) {                                  \
    set_step(actor(), (STEP));                                  \
    KIT_CALL_NOADDR_WITH(N, END, ::game::em21::steps::actor()); \
  }

// A plain motion in STANCE with the bit cleared and the set-up first, ended by END.
#define EM21_PLAIN_MOTION(F, STANCE, MOTION, END)                                                               \
  KIT_BODY(F) {                                                                                                 \
    KIT_BEGIN(F);                                                                                               \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                            \
    if (step_of(actor()) == 0) {                                                                                \
      set_step(actor(), 1);                                                                                     \
      ::game::em21::steps::clear_open_bit(actor());                                                             \
      KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 0);        \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), MOTION, 0, 0); \
    } else if (step_of(actor()) == 1) {                                                                         \
      EM21_END_WHEN_DONE(3, 2, END)                                                                             \
    }                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                          \
    KIT_RETURN();                                                                                               \
    KIT_END();                                                                                                  \
  }

// An attack: motion M in STANCE (SETUP_FIRST: the set-up before the motion), the task object at
// frame F, the area effect at frame 30 when AREA, the end through END.
#define EM21_ATTACK(F, M, STANCE, SETUP_FIRST, FRAME, B1, B2, A, YAW, S, AREA, END)                                                                                                                                                         \
  KIT_BODY(F) {                                                                                                                                                                                                                             \
    KIT_BEGIN(F);                                                                                                                                                                                                                           \
    KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);                                                                                                                                                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                                                                                                                                                        \
    if (step_of(actor()) == 0) {                                                                                                                                                                                                            \
      set_step(actor(), 1);                                                                                                                                                                                                                 \
      ::game::em21::steps::clear_open_bit(actor());                                                                                                                                                                                         \
      if (SETUP_FIRST) {                                                                                                                                                                                                                    \
        KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 0);                                                                                                                                  \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M, 0, 0);                                                                                                                                \
      } else {                                                                                                                                                                                                                              \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), M, 0, 0);                                                                                                                                \
        KIT_CALL_NOADDR_WITH(4, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), STANCE, 0);                                                                                                                                  \
      }                                                                                                                                                                                                                                     \
    } else if (step_of(actor()) == 1) {                                                                                                                                                                                                     \
      EM21_AT_FRAME(5, FRAME);                                                                                                                                                                                                              \
      if (::kit::reg(R_V0) != 0) {                                                                                                                                                                                                          \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_09, psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), ::game::em21::SPAWN_JOINT, B1, B2, A, YAW, kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED) * (S))); \
      }                                                                                                                                                                                                                                     \
      if (AREA) {                                                                                                                                                                                                                           \
        EM21_AREA_EFFECT_AT_30(7)                                                                                                                                                                                                           \
      }                                                                                                                                                                                                                                     \
      EM21_END_WHEN_DONE(8, 2, END)                                                                                                                                                                                                         \
    }                                                                                                                                                                                                                                       \
    KIT_FRAME_CLOSE();                                                                                                                                                                                                                      \
    KIT_RETURN();                                                                                                                                                                                                                           \
    KIT_END();                                                                                                                                                                                                                              \
  }

namespace game::em21 {

// 0x09d22188 em21_action_motion131_end4: action (2, 21): motion 131 in stance 4.
EM21_PLAIN_MOTION(em21_action_motion131_end4, steps::STANCE_4, 131, em21_end_action_stance4)

// 0x09d22220 em21_action_enter_2_0: action (2, 22) hands over to (2, 0) at once.
KIT_BODY(em21_action_enter_2_0) {
  KIT_BEGIN(em21_action_enter_2_0);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  MONSTER_CHANGE_ACTION_NOADDR(1, ::game::em21::steps::actor(), 2, 0, 4);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22240 em21_action_motion_chain: action (2, 23): motions 75, 128 and 124 in stance 0.
KIT_BODY(em21_action_motion_chain) {
  KIT_BEGIN(em21_action_motion_chain);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 75, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_1521, 0);
  } else if (step_of(actor()) == 1) {
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 128, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (motion_ended(actor())) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 124, 0, 0);
    }
  } else if (step_of(actor()) == 3) {
    EM21_END_WHEN_DONE(5, 4, em21_end_action_stance0)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22350 em21_action_motion131_end4_b: actions (2, 24) and (2, 25): motion 131 in stance 4,
// marked (+1206 = 2) while it plays.
KIT_BODY(em21_action_motion131_end4_b) {
  KIT_BEGIN(em21_action_motion131_end4_b);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), steps::STANCE_4, 0);
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, HOLD_MARK);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 131, 0, 0);
  } else if (step_of(actor()) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, HOLD_MARK);
    if (motion_ended(actor())) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(3, em21_end_action_stance4, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22400 em21_action_motion36_end0: a group-3 action: motion 36 in stance 0.
EM21_PLAIN_MOTION(em21_action_motion36_end0, 0, 36, em21_end_action_stance0)

// 0x09d22498 em21_action_motion47_spawn: a group-3 attack: motion 47, the task object at frame 78.
EM21_ATTACK(em21_action_motion47_spawn, 47, 0, true, 78.0f, 1, 0, 1092, 0xF1C8, 11.0f, false,
            em21_end_action_stance0)

// 0x09d22590 em21_action_turn_motion43: a group-3 action: motion 43 twice while the yaw turns back
// by 512 a frame, each play timed on layer 1.
KIT_BODY(em21_action_turn_motion43) {
  KIT_BEGIN(em21_action_turn_motion43);
  KIT_FRAME_OPEN(::game::em21::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_action_setup, ::game::em21::steps::actor(), 0, 0);
    steps::clear_open_bit(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 43, 0, 0);
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, eboot::actor_layer_motion_timer_update);
  } else if (step_of(actor()) == 1) {
    turn_back();
    if (!steps::layer_running(actor(), 1)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::steps::actor(), 43, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    turn_back();
    if (!steps::layer_running(actor(), 1)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(5, em21_end_action_stance0, ::game::em21::steps::actor());
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22690 em21_action_motion117_spawn: a group-3 attack in stance 4: motion 117, the task
// object at frame 114, the area effect at frame 30.
EM21_ATTACK(em21_action_motion117_spawn, 117, steps::STANCE_4, false, 114.0f, 1, 0, 1274, 0, 46.0f, true,
            em21_end_action_stance4)

// 0x09d227b8 em21_action_motion112_spawn: a group-3 attack in stance 4: motion 112, the task
// object at frame 118, the area effect at frame 30.
EM21_ATTACK(em21_action_motion112_spawn, 112, steps::STANCE_4, false, 118.0f, 1, 1, 1820, 0, 30.0f, true,
            em21_end_action_stance4)

// 0x09d22c78 em21_action_motion117_spawn_b: a group-3 attack in stance 4: motion 117, the task
// object (angle 3641) at frame 114, the area effect at frame 30.
EM21_ATTACK(em21_action_motion117_spawn_b, 117, steps::STANCE_4, false, 114.0f, 1, 0, 3641, 0, 46.0f, true,
            em21_end_action_stance4)

// 0x09d22da0 em21_action_motion117_spawn_c: the same attack at a second entry.
EM21_ATTACK(em21_action_motion117_spawn_c, 117, steps::STANCE_4, false, 114.0f, 1, 0, 3641, 0, 46.0f, true,
            em21_end_action_stance4)

// 0x09d22ec8 em21_action_motion139_spawn_sized: a group-3 attack in stance 0: motion 139, the task
// object at frame 114 with an angle by the actor's size.
EM21_ATTACK(em21_action_motion139_spawn_sized, 139, 0, true, 114.0f, 1, 2, sized_angle(), 0, 38.0f, false,
            em21_end_action_stance0)

}  // namespace game::em21
