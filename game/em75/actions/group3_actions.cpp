// The em75 monster's actions of group 3 built here: the spin lunge with its task object and
// class-0x3c objects, the turn around and the turn toward the target. Each runs once a frame as
// its action's handler, by the step byte +469. Main thread only, while em75 holds the monster
// slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_76 = 76, KIND_88 = 88;
constexpr u32 SPIN_TASK_OBJECT = 23;
constexpr u32 FAST_TURN = 0x20;  // in the motion flags +1592

// reached(F) and not reached(124) of layer 0, from the two frame tests' answers.
bool in_window(u32 from_reached, u32 end_reached) { return from_reached == 1 && end_reached == 0; }

}  // namespace

// Whether layer 0 has reached FROM but not 124: v0 is 1 exactly then (calls N0 and N1).
#define EM75_LUNGE_WINDOW(N, FROM)                                         \
  EM75_FRAME_REACHED(N##0, FROM);                                          \
  if (reg(R_V0) == 1) {                                                    \
    EM75_FRAME_REACHED(N##1, 124.0f);                                      \
    reg(R_V0) = in_window(1, reg(R_V0));                                   \
  } else {                                                                 \
    reg(R_V0) = 0;                                                         \
  }

// 0x09d2c688 em75_spin_lunge_action: a0 the monster. Motion 104 driven forward along the
// starting yaw in frames 86 to 124 and spinning in frames 100 to 124; motion 121 twice with a
// task object once and a class-0x3c object at each frame 11; motion 122; then the finish.
KIT_BODY(em75_spin_lunge_action) {
  KIT_BEGIN(em75_spin_lunge_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
    {
      const u32 m = monster();
      const f32 bonus = static_cast<f32>(kit::as_signed(kit::add(psp_load_u8(m + GAME_ACTOR_TURN_STATE), 100)));
      psp_store_u32(m + EM75_MONSTER_SCENE_TURN,
                    kit::trunc_w(bonus * psp_load_float(m + GAME_ACTOR_MOTION_SPEED) / 100.0f * 2730.0f));
      psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES, 0);
      psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
      psp_store_u32(m + EM75_MONSTER_MOVE_ANGLES + 8, 0);
    }
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(monster() + GAME_ACTOR_VELOCITY, 16.0f / 19.0f);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, -780.0f / 19.0f);
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, 0.0f);
    psp_store_u8(monster() + EM75_MONSTER_KEEP_PIECES, 1);
  } else if (step_of(monster()) == 1) {
    EM75_LUNGE_WINDOW(3, 86.0f)
    if (reg(R_V0) != 0) {
      reg(R_A0) = monster();
      reg(R_A1) = monster() + EM75_MONSTER_MOVE_ANGLES;
      KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    }
    EM75_LUNGE_WINDOW(5, 100.0f)
    if (reg(R_V0) != 0) {
      psp_store_u32(monster() + GAME_ACTOR_YAW,
                    kit::add(psp_load_u32(monster() + GAME_ACTOR_YAW), psp_load_u32(monster() + EM75_MONSTER_SCENE_TURN)));
    }
    if (played_out(monster())) {
      set_step(monster(), 2);
      set_timer(monster(), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 121, 0, 0);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = monster();
      reg(R_A2) = SPIN_TASK_OBJECT;
      KIT_CALL_NOADDR(7, game_task::spawn_task_object_em75_a);
    }
  } else if (step_of(monster()) == 2) {
    EM75_FRAME_WINDOW(8, 11.0f);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(9, em75_spawn_class3c_on_entity);
    }
    if (played_out(monster()) && count_down(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 122, 0, 0);
    }
  } else if (step_of(monster()) == 3) {
    if (played_out(monster())) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(11, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2c470 em75_turn_around_action: a0 the monster. Motion 43; kinds 76 and 88 turn about
// half a turn over its length (the yaw word unwrapped); the finish when it ends.
KIT_BODY(em75_turn_around_action) {
  KIT_BEGIN(em75_turn_around_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 43, 0, 0);
  } else if (step_of(monster()) == 1) {
    {
      const u32 m = monster();
      if (kind_of(m) == KIND_76 || kind_of(m) == KIND_88) {
        const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(m + GAME_ACTOR_YAW)));
        psp_store_u32(m + GAME_ACTOR_YAW, kit::trunc_w(yaw - 16384.0f / (0.5f * psp_load_float(m + GAME_ACTOR_LAYER0_END))));
      }
    }
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2c550 em75_turn_to_target_action: a0 the monster. The yaw toward the target point and
// the side it lies on, the side's turning motion (103 or 102) at 0.8 speed (0.88 with motion
// flag 0x20); the finish when it ends.
KIT_BODY(em75_turn_to_target_action) {
  KIT_BEGIN(em75_turn_to_target_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    reg(R_A0) = monster();
    reg(R_A1) = monster() + GAME_ACTOR_POSITION;
    reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    {
      const u32 m = monster();
      psp_store_u16(m + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
      const u32 d = kit::sub(psp_load_u16(m + GAME_ACTOR_TURN_TARGET), psp_load_u32(m + GAME_ACTOR_YAW)) & 0xFFFF;
      psp_store_u8(m + EM75_MONSTER_TURN_SIDE, d >= 0x8000 ? 1 : 0);
    }
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                         psp_load_u8(monster() + EM75_MONSTER_TURN_SIDE) == 0 ? 103 : 102, 0, 0);
  } else if (step_of(monster()) == 1) {
    psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED,
                    (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & FAST_TURN) != 0 ? std::bit_cast<f32>(0x3F6147AFu)
                                                                                      : std::bit_cast<f32>(0x3F4CCCCDu));
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
