// The family-4 residents' remaining set-3 actions: the rise-and-fire along the curve motion and the
// two spawn actions of kinds 53/89, the spawn, turn and shot actions of kinds 52/62/85 and the spin
// sequence. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr f32 RISE = 170.0f;
constexpr f32 HOVER = 345.0f;
constexpr u32 FIRE_ANGLE = 13653;
constexpr u32 SPIN_TURN = 3276;
constexpr u32 FIRE_SHAKE = 5;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }

}  // namespace

#define F4_GATE_BY(N, PREDICATE)                                       \
  KIT_CALL_NOADDR_WITH(N##0, PREDICATE, kit::reg(R_S0));               \
  if (reg(R_V0) == 0) {                                                \
    KIT_CALL_NOADDR_WITH(N##1, family4_finish_action, kit::reg(R_S0)); \
    goto done;                                                         \
  }
#define F4_END(N, STEP)                                             \
  if (ended()) {                                                    \
    step_to(STEP);                                                  \
    KIT_CALL_NOADDR_WITH(N, family4_finish_action, kit::reg(R_S0)); \
  }

// 0x09b39da0 family4_action_rise_and_fire: a0 = actor, a1 = mode. Kinds 53/89: motion 82, a lift
// of 170 at frame 24 onto curve mode 1, motion 83 on curve mode 2 at frame 30 with a shot at its
// frame 22, held 345 above the ground until a curve ends, then motion 84 on the ground.
KIT_BODY(family4_action_rise_and_fire) {
  KIT_BEGIN(family4_action_rise_and_fire);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89);
  if (reg(R_S1) == 1) put8(GAME_ACTOR_HIT_LOCKOUT, 2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 82, 0, 0);
    if (reg(R_S1) == 1) put8(GAME_ACTOR_SPECIAL_DOWN, 50);
  } else if (step() == 1) {
    guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(2);
      put8(GAME_ACTOR_GROUND, 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + RISE);
      KIT_CALL_NOADDR_WITH(4, family4_curve_motion_start, kit::reg(R_S0), 1);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, family4_curve_motion_update, kit::reg(R_S0));
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(3);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 83, 6, 0);
      KIT_CALL_NOADDR_WITH(8, family4_curve_motion_start, kit::reg(R_S0), 2);
    }
  } else if (step() == 3) {
    guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(20, spawn_task_object_28, manager(), kit::reg(R_S0), 2, 1, FIRE_ANGLE, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 37;
      reg(R_A2) = FIRE_ANGLE;
      reg(R_A3) = 0;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(21, game_sub::spawn_class1c_on_entity_angles);
    }
    KIT_CALL_NOADDR_WITH(22, family4_curve_motion_update, kit::reg(R_S0));
    {
      const f32 limit = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + HOVER;
      const bool low = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= limit;
      if (reg(R_V0) == 0) {
        if (low) psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, limit);
        goto done;
      }
      if (!low) goto done;
    }
    step_to(4);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(23, actor_set_motion, kit::reg(R_S0), 84, 0, 0);
    KIT_CALL_NOADDR_WITH(24, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  } else if (step() == 4) {
    F4_END(25, 5);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a048 family4_action_spawn_at_frame_56: a0 = actor. Kinds 53/89: motion 86 (blend 2) with
// task object 50 (kind 89 in its condition) or 38 at frame 56, then the finish.
KIT_BODY(family4_action_spawn_at_frame_56) {
  KIT_BEGIN(family4_action_spawn_at_frame_56);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 86, 2, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (56.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, f4a_kind89_flag_test, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_26, manager(), kit::reg(R_S0), reg(R_V0) == 1 ? 50 : 38);
    }
    F4_END(6, 2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a160 family4_action_spawn_and_turn_87: a0 = actor. Kinds 53/89: motion 87 (blend 2) with
// task object 39 once at frame 6, turning until the smoothed turn's distance is used up, then
// motion 90 and the finish.
KIT_BODY(family4_action_spawn_and_turn_87) {
  KIT_BEGIN(family4_action_spawn_and_turn_87);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_ACTION_SUBSTEP, 0);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 87, 2, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0 && get8(GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      put8(GAME_ACTOR_ACTION_SUBSTEP, 1);
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), 39);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 128;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(5, actor_approach_step);
    if (reg(R_V0) == 1) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 90, 0, 0);
    }
  } else if (step() == 2) {
    F4_END(7, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a2a8 family4_action_spawn_and_turn_19: a0 = actor. Kinds 52/62/85: motion 19, task object
// 35 (control query 1) or 29, then turning until the smoothed turn's distance is used up.
KIT_BODY(family4_action_spawn_and_turn_19) {
  KIT_BEGIN(family4_action_spawn_and_turn_19);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 19, 0, 0);
    goto done;
  }
  if (step() == 1) {
    step_to(2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(3, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
    KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), (reg(R_V0) & 0xFF) == 1 ? 35 : 29);
  } else if (step() != 2) {
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 64;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(5, actor_approach_step);
  if (reg(R_V0) == 1) {
    step_to(kit::add(step(), 1));
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a638 family4_action_two_stage_81: a0 = actor, a1 = mode. Kinds 52/85: motion 81 with task
// object 32 at frame 40 (bytes +1153 and +1589 marking the rest of it), motion 82 (with task
// object 28 of sub-kind 6 for mode 1) with task object 41 at frame 88, then the finish.
KIT_BODY(family4_action_two_stage_81) {
  KIT_BEGIN(family4_action_two_stage_81);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (!kind_52_85(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, family4_finish_action, kit::reg(R_S0));
    goto done;
  }
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 81, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), 32);
      put8(GAME_ACTOR_PART_LEVEL_FLAG, 1);
    }
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) put8(GAME_ACTOR_BYTE_1589, 2);
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 82, 0, 0);
      put8(GAME_ACTOR_BYTE_1589, 0);
      put8(GAME_ACTOR_PART_LEVEL_FLAG, 0);
      if (reg(R_S1) == 1) {
        KIT_CALL_NOADDR_WITH(7, spawn_task_object_28, manager(), kit::reg(R_S0), 6, 0, 0, 0);
      }
    }
  } else if (step() == 2) {
    guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(9, spawn_task_object_26, manager(), kit::reg(R_S0), 41);
    }
    F4_END(20, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a808 family4_action_three_shot_fan: a0 = actor, a1 = mode. Kinds 52/62/85: motion 46 with a
// fan of three shots from joint 33 at frame 66 (ahead, an eighth of a turn to either side; raised
// 2367 for mode 1, else 8192), then the finish.
KIT_BODY(family4_action_three_shot_fan) {
  KIT_BEGIN(family4_action_three_shot_fan);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 46, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_08, manager(), kit::reg(R_S0), 33, 19, 0, kit::reg(R_S1) == 1 ? 2367 : 8192, 0);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, manager(), kit::reg(R_S0), 33, 19, 0, kit::reg(R_S1) == 1 ? 2367 : 8192, 0xE001);
      KIT_CALL_NOADDR_WITH(6, spawn_task_object_08, manager(), kit::reg(R_S0), 33, 19, 0, kit::reg(R_S1) == 1 ? 2367 : 8192, 0x2000);
    }
    F4_END(7, 2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a9e8 family4_action_motion_50_then_45: a0 = actor. Kinds 52/62/85: motion 50, then motion
// 45 from frame 86 with task object 28 of sub-kind 6 at frame 110, then the finish.
KIT_BODY(family4_action_motion_50_then_45) {
  KIT_BEGIN(family4_action_motion_50_then_45);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 50, 0, 0);
  } else if (step() == 1) {
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 45, 0, 86);
    }
  } else if (step() == 2) {
    guest_regs.f[12] = (110.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_28, manager(), kit::reg(R_S0), 6, 2, 0, 0);
    }
    F4_END(6, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b3a3c8 family4_action_spin_sequence_41: a0 = actor, a1 = mode. Motion 41 twice (the second
// from frame 22) with task object 31 at frame 26 of each, the spin over frames 170-180 and, unless
// the control query answers, task object 7 and a camera request at frame 200; then motion 80 (with
// task object 28 of sub-kind 6 for a non-zero mode) and the finish. Every kind.
KIT_BODY(family4_action_spin_sequence_41) {
  KIT_BEGIN(family4_action_spin_sequence_41);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 41, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_26, manager(), kit::reg(R_S0), 31);
    }
    guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 41, 8, 22);
    }
  } else if (step() == 2) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_26, manager(), kit::reg(R_S0), 31);
    }
    guest_regs.f[12] = (170.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (180.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) == 0) add_yaw(SPIN_TURN);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(20, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
    if ((reg(R_V0) & 0xFF) == 0) {
      guest_regs.f[12] = (200.0f); KIT_CALL_NOADDR_WITH(21, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = manager();
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
        reg(R_A3) = 16;
        KIT_CALL_NOADDR(22, spawn_task_object_07);
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = FIRE_SHAKE;
        reg(R_A2) = reg(R_S0);
        KIT_CALL_NOADDR(23, eboot::camera_shake_from_actor);
      }
    }
    if (ended()) {
      step_to(3);
      KIT_CALL_NOADDR_WITH(24, actor_set_motion, kit::reg(R_S0), 80, 0, 0);
      if (reg(R_S1) != 0) {
        KIT_CALL_NOADDR_WITH(25, spawn_task_object_28, manager(), kit::reg(R_S0), 6, 0, 0, 0);
      }
    }
  } else if (step() == 3) {
    F4_END(26, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
