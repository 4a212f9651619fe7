// The em75 monster's first ground actions of group 0: the resting waits, the single-motion
// actions, the turn on the spot, the timed and layer-1 motion actions and the switch to the
// kind's second parameter row and back. Each runs once a frame as its action's handler, by the
// step byte +469. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_75 = 75, KIND_76 = 76, KIND_81 = 81, KIND_88 = 88;
constexpr u32 HOLD_FLAG = 0x20000;  // in the low word of the 64-bit flag set
constexpr u32 TURN_STEP = 512;
constexpr u32 HELD_MODE = 4;  // an action change the actor core may hold back

bool kind_75_or_81(u32 m) { return kind_of(m) == KIND_75 || kind_of(m) == KIND_81; }

}  // namespace

// 0x09d26398 em75_idle_wait: a0 the monster. Layers 0 to 2 back on motion 1 where they are not,
// then the action timer counts down and asks for the next action once it has run out.
KIT_BODY(em75_idle_wait) {
  KIT_BEGIN(em75_idle_wait);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != 1001) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1001, 10,
                           0, 0);
    }
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 2) != 1201) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1201, 10,
                           0, 1);
    }
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 4) != 1401) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1401, 10,
                           0, 2);
    }
  } else if (step_of(monster()) == 1) {
    if (count_down(monster())) psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26470 em75_rest_stand: a0 the monster. Motion 1 on the ground; once it has played out,
// the finish as soon as the change gate +1755 opens.
KIT_BODY(em75_rest_stand) {
  KIT_BEGIN(em75_rest_stand);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  } else {
    if (step_of(monster()) == 1 && played_out(monster())) set_step(monster(), 2);
    if (step_of(monster()) == 2 && change_gate(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(2, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d265a8 em75_rest_flagged: a0 the monster. Holds flag 0x20000 for 60 frames, then finishes
// as soon as the change gate opens; the timer stops at 0.
KIT_BODY(em75_rest_flagged) {
  KIT_BEGIN(em75_rest_flagged);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    clear_start_bit(monster());
    set_timer(monster(), 60);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_flags_set, ::kit::reg(R_S0), HOLD_FLAG);
  } else if (step_of(monster()) == 1) {
    if (timer_of(monster()) > 0) count_down(monster());
    if (timer_of(monster()) <= 0 && change_gate(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// One motion from start to end, then the finish; EXTRA runs first in step 1.
#define EM75_ONE_MOTION(F, MOTION, EXTRA)                                                           \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    open_handler();                                                                                 \
    if (step_of(monster()) == 0) {                                                                  \
      start_fields(monster());                                                                      \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step_of(monster()) == 1) {                                                           \
      EXTRA;                                                                                        \
      if (played_out(monster())) {                                                                  \
        set_step(monster(), 2);                                                                     \
        KIT_CALL_NOADDR_WITH(2, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);                             \
      }                                                                                             \
    }                                                                                               \
    close_handler();                                                                                \
    KIT_RETURN();                                                                                   \
    KIT_END();                                                                                      \
  }

// 0x09d26520 em75_motion51_once: a0 the monster; motion record 51.
EM75_ONE_MOTION(em75_motion51_once, 51, (void)0)
// 0x09d26a88 em75_motion80_once: a0 the monster; motion record 80.
EM75_ONE_MOTION(em75_motion80_once, 80, (void)0)

// The class-0x23 effect of the kind's frame (116 for 75, 128 for 81, 222 at size 1.8 for 76 and
// 88), made on the call that crosses it.
#define EM75_KIND_FRAME_EFFECT()                                                          \
  if (kind_of(monster()) == KIND_75 || kind_of(monster()) == KIND_81 ||                   \
      kind_of(monster()) == KIND_76 || kind_of(monster()) == KIND_88) {                   \
    EM75_FRAME_WINDOW(3, kind_of(monster()) == KIND_75   ? 116.0f                         \
                         : kind_of(monster()) == KIND_81 ? 128.0f                         \
                                                         : 222.0f);                       \
    if (reg(R_V0) == 1) {                                                                 \
      reg(R_A0) = monster();                                                              \
      reg(R_A1) = 0;                                                                      \
      reg(R_A2) = 0;                                                                      \
      guest_regs.f[12] = (kind_of(monster()) == KIND_76 || kind_of(monster()) == KIND_88) \
                             ? std::bit_cast<f32>(0x3FE66666u)                            \
                             : 1.0f;                                                      \
      KIT_CALL_NOADDR(4, em75_spawn_class23_on_entity);                                   \
    }                                                                                     \
  }

// 0x09d26780 em75_motion_with_class23: a0 the monster; motion record 54 for kind 81, 46 for the
// others, with the class-0x23 effect on the kind's frame.
EM75_ONE_MOTION(em75_motion_with_class23, kind_of(monster()) == KIND_81 ? 54 : 46, EM75_KIND_FRAME_EFFECT())

// 0x09d26648 em75_ground_turn_action: a0 the monster. Motion 54 while the yaw turns by 512 a
// frame toward the target point, the shorter way; from frame 60 on the motion's end, the finish
// into resting action 2.
KIT_BODY(em75_ground_turn_action) {
  KIT_BEGIN(em75_ground_turn_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 0, 0);
    reg(R_A0) = monster();
    reg(R_A1) = monster() + GAME_ACTOR_POSITION;
    reg(R_A2) = monster() + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(monster()) == 1) {
    {
      const u32 t = psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET), y = psp_load_u32(monster() + GAME_ACTOR_YAW);
      const u32 d = kit::sub(t, y) & 0xFFFF;
      u32 next = t;
      if ((kit::add(d, TURN_STEP) & 0xFFFF) >= 2 * TURN_STEP)
        next = (d < 0x8000 ? kit::add(y, TURN_STEP) : kit::sub(y, TURN_STEP)) & 0xFFFF;
      psp_store_u32(monster() + GAME_ACTOR_YAW, next);
    }
    EM75_FRAME_REACHED(3, 60.0f);
    if (reg(R_V0) != 0) set_step(monster(), 2);
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      set_step(monster(), 3);
      psp_store_u8(monster() + GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 2, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26940 em75_timed_motion20_action: a0 the monster. Motion 20 for 180 frames (kinds 75 and
// 81 ask for an area object and sound at their position; every kind restarts the action
// bookkeeping), then motion 21 to its end and the finish.
KIT_BODY(em75_timed_motion20_action) {
  KIT_BEGIN(em75_timed_motion20_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 20, 0, 0);
    set_timer(monster(), 180);
    if (kind_75_or_81(monster())) {
      reg(R_A0) = monster();
      reg(R_A1) = monster() + GAME_ACTOR_POSITION;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_emit_object_and_sound);
    }
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(3, game_task::actor_begin_action);
  } else if (step_of(monster()) == 1) {
    if (count_down(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 21, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26b10 em75_layer1_motion_action: a0 the monster, a1 the variant (low byte: 0 motion 24,
// 1 motion 25). The motion on layer 1 with layers 0 and 2 on motion 1, the finish when layer 1
// has played out; every call ends by putting layers 0 and 2 back on motion 1 where they ended.
KIT_BODY(em75_layer1_motion_action) {
  KIT_BEGIN(em75_layer1_motion_action);
  open_handler();
  if (step_of(monster()) == 0) {
    start_fields(monster());
    if ((reg(R_S1) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 24, 0, 0);
    } else if ((reg(R_S1) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 25, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1001, 10, 0,
                         0);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1401, 10, 0,
                         2);
  } else if (step_of(monster()) == 1) {
    if (!layer_running(monster(), 1)) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  KIT_CALL_NOADDR_WITH(6, em75_layer_base_motion_start, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(7, em75_layer_base_motion_start, ::kit::reg(R_S0), 2);
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26c18 em75_enter_row1_action: a0 the monster. Byte +975 = 3 on every call; motion 58 on
// parameter row 1, then at frame 200 the (held-back) change to action 11, repeated while held.
KIT_BODY(em75_enter_row1_action) {
  KIT_BEGIN(em75_enter_row1_action);
  open_handler();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 58, 0, 0);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);
  } else if (step_of(monster()) == 1) {
    EM75_FRAME_WINDOW(5, 200.0f);
    if (reg(R_V0) != 0) {
      set_step(monster(), 2);
      MONSTER_CHANGE_ACTION_NOADDR(6, ::kit::reg(R_S0), 0, 11, HELD_MODE);
    }
  } else if (step_of(monster()) == 2) {
    if (change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 0, 11, HELD_MODE);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26d28 em75_leave_row1_action: a0 the monster. Back on parameter row 0; when the playing
// motion ends, motion 59; then motion 31 for kinds 75 and 81 of status 1; then the finish.
KIT_BODY(em75_leave_row1_action) {
  KIT_BEGIN(em75_leave_row1_action);
  open_handler();
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, ::kit::reg(R_S0), 0);
  } else if (step_of(monster()) == 1) {
    if (played_out(monster())) {
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      if (kind_75_or_81(monster()) && psp_load_u8(monster() + GAME_ACTOR_STATUS) == 1) {
        set_step(monster(), 3);
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 31, 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(5, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      }
    }
  } else if (step_of(monster()) == 3) {
    if (played_out(monster())) {
      KIT_CALL_NOADDR_WITH(6, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
