// The em14 group-0 idle, gated and spawning actions: the idle layers with the timer, motion 1
// ended once the monster is controlled, and motion 114 with its task object off joint 34. Each
// handler keeps a 32-byte frame: s0 (the monster) +8, ra +12, the spawn point +16. Main thread
// only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"

namespace game::em14 {
namespace {

using namespace steps;
inline u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 32, RA_SLOT = 12, S0_SLOT = 8, SPAWN_POINT = 16;
constexpr u32 SPAWN_JOINT = 34;
constexpr f32 SPAWN_OFFSET = 270.0f;
constexpr u32 SPAWN_CLASS = 8;
constexpr u32 SPAWN_WAIT = 240;

}  // namespace
}  // namespace game::em14

namespace game::em14 {

constexpr kit::frame_layout IDLE_FRAME{
    ::game::em14::FRAME, {{R_RA, ::game::em14::RA_SLOT}, {R_S0, ::game::em14::S0_SLOT}}};

// 0x09d1fc18 em14_act_idle_layers_timed: the three layers on their idle motions (layers 1 and 2
// compared with 1101 and 1201), then the timer counted; at 0 or below the step byte is set on
// every call.
KIT_BODY(em14_act_idle_layers_timed) {
  KIT_BEGIN(em14_act_idle_layers_timed);
  KIT_FRAME_OPEN(IDLE_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1001) KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_layer_motion, monster(), 1001, 10, 0, 0);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 2) != 1101) KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_layer_motion, monster(), 1201, 10, 0, 1);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 4) != 1201) KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_layer_motion, monster(), 1401, 10, 0, 2);
  } else if (step_of(monster()) == 1) {
    const u32 t = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) <= 0) psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fcf8 em14_act_motion1_gated: motion 1; ended once layer 0 ran out while controlled.
KIT_BODY(em14_act_motion1_gated) {
  KIT_BEGIN(em14_act_motion1_gated);
  KIT_FRAME_OPEN(IDLE_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    begin(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), 1, 0, 0);
  } else if (step_of(monster()) == 1 && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 &&
             !layer_running(monster(), 0)) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(2, em14_enter_action_0_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fd80 em14_act_motion114_spawn: motion 114 and a 240-count wait; on the call after the
// start a task object at (0, 270, 270) in joint 34's axes with a world object and sound at the
// monster; then motion 115, and action 0/1 once layer 0 ran out.
KIT_BODY(em14_act_motion114_spawn) {
  KIT_BEGIN(em14_act_motion114_spawn);
  KIT_FRAME_OPEN(IDLE_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 3) {
    if (!layer_running(monster(), 0)) {
      set_step(monster(), 4);
      KIT_CALL_NOADDR_WITH(1, em14_enter_action_0_1, monster());
    }
  } else if (step_of(monster()) == 2) {
    goto count;
  } else if (step_of(monster()) == 1) {
    reg(R_A0) = monster();
    reg(R_A1) = SPAWN_JOINT;
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(kit::add(reg(R_SP), SPAWN_POINT + k),
                      psp_load_float(reg(R_V0) + MATRIX4_ROW_3 + k) + SPAWN_OFFSET * psp_load_float(reg(R_V0) + MATRIX4_ROW_2 + k) +
                          SPAWN_OFFSET * psp_load_float(reg(R_V0) + MATRIX4_ROW_1 + k));
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = monster();
    reg(R_A2) = kit::add(reg(R_SP), SPAWN_POINT);
    reg(R_A3) = SPAWN_CLASS;
    KIT_CALL_NOADDR(3, game_task::spawn_task_object_07);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, game_task::actor_emit_object_and_sound);
    set_step(monster(), kit::add(step_of(monster()), 1));
    goto count;
  } else if (step_of(monster()) == 0) {
    begin(monster());
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, monster(), 114, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, SPAWN_WAIT);
  }
  goto done;
count:
  {
    const u32 t = psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
    if (t == 1) {
      set_step(monster(), kit::add(step_of(monster()), 1));
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, monster(), 115, 0, 0);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
