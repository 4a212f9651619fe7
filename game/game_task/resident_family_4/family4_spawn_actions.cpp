// The family-4 residents' set-3 motion actions that create effect and task objects at fixed
// frames: single motions with timed spawns, two-motion actions (with turns and camera requests
// on the way) and the repeated-motion actions of kinds 53 and 89. Each ends its action when its
// last motion ends; a kind it does not serve finishes at once. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 MOTION47_VARIANTS = 6;
constexpr u32 SPIN_TURN = 3276;
constexpr u32 FIRE_SHAKE = 5;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }

}  // namespace

// The kind gate: a kind the action does not serve finishes at once.
#define F4_GATE(N, SERVED)                                          \
  if (!(SERVED)) {                                                  \
    KIT_CALL_NOADDR_WITH(N, family4_finish_action, kit::reg(R_S0)); \
    goto done;                                                      \
  }
#define F4_GATE_BY(N, PREDICATE, SERVED_ANSWER)          \
  KIT_CALL_NOADDR_WITH(N##0, PREDICATE, kit::reg(R_S0)); \
  F4_GATE(N##1, reg(R_V0) == (SERVED_ANSWER))
// Step 0: the motion from the start.
#define F4_START(N, MOTION)                                                  \
  if (step() == 0) {                                                         \
    step_to(1);                                                              \
    put8(GAME_ACTOR_GROUND, 0);                                              \
    KIT_CALL_NOADDR_WITH(N, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0); \
    goto done;                                                               \
  }
// The end of the last motion: the finish with the step STEP.
#define F4_END(N, STEP)                                             \
  if (ended()) {                                                    \
    step_to(STEP);                                                  \
    KIT_CALL_NOADDR_WITH(N, family4_finish_action, kit::reg(R_S0)); \
  }

// 0x09b388d0 family4_action_motion45: a0 = actor. Kinds 52/62/85: motion 45 with task object 28
// of sub-kind 6 at frame 110.
KIT_BODY(family4_action_motion45) {
  KIT_BEGIN(family4_action_motion45);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85, 1);
  F4_START(2, 45);
  if (step() != 1) goto done;
  guest_regs.f[12] = (110.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, spawn_task_object_28, manager(), kit::reg(R_S0), 6, kind_of(reg(R_S0)) == 62 ? 1 : 0, 0, 0);
  }
  F4_END(5, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b389f8 family4_action_motion46_kind61: a0 = actor. Kind 61: motion 46 with task object 8 of
// sub-kind 17 at joint 14 at frame 74.
KIT_BODY(family4_action_motion46_kind61) {
  KIT_BEGIN(family4_action_motion46_kind61);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE(1, kind_of(reg(R_S0)) == 61);
  F4_START(2, 46);
  if (step() != 1) goto done;
  guest_regs.f[12] = (74.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, spawn_task_object_08, manager(), reg(R_S0), 14, 17, 0, 0xFC00, 0);
  }
  F4_END(5, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b393b8 family4_action_motion46: a0 = actor, a1 = variant. Kinds 52/62/85: motion 46 with
// task object 8 of sub-kind 19 at joint 33 at frame 66, aimed up by 2367 (variant 0) or 8192.
KIT_BODY(family4_action_motion46) {
  KIT_BEGIN(family4_action_motion46);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85, 1);
  F4_START(2, 46);
  if (step() != 1) goto done;
  guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(4, spawn_task_object_08, manager(), reg(R_S0), 33, 19, 0, reg(R_S1) == 0 ? 2367 : 8192, 0);
  }
  F4_END(5, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39508 family4_action_motion85_any_kind: a0 = actor. Motion 85 to its end.
KIT_BODY(family4_action_motion85_any_kind) {
  KIT_BEGIN(family4_action_motion85_any_kind);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_START(1, 85);
  if (step() == 1) {
    F4_END(2, 2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b38d20 family4_action_motion47: a0 = actor, a1 = variant. Kinds 51/84: motion 47 with task
// object 26 of sub-kind 19 at frame 98 and, at frame 102, task object 8 of sub-kind 15 at joint
// 13 aimed by the variant's value entry (t0 = 1 from variant 3). Here s1 = the actor and s0 =
// the variant; the value entries leave the x angle in t1.
constexpr kit::frame_layout FAMILY4_ACTION_MOTION47_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(family4_action_motion47, inner(0x09b38e1c), inner(0x09b38e20), inner(0x09b38e28), inner(0x09b38e34),
            inner(0x09b38e3c));
KIT_BODY(family4_action_motion47) {
  KIT_BEGIN(family4_action_motion47);
  KIT_FRAME_OPEN(FAMILY4_ACTION_MOTION47_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFF;
  if (kind_of(reg(R_S1)) != 51 && kind_of(reg(R_S1)) != 84) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, family4_finish_action);
    goto done;
  }
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 47;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S1)) != 1) goto done;
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 98.0f;
  KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = manager();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 19;
    KIT_CALL_NOADDR(4, spawn_task_object_26);
  }
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  freg(12) = 102.0f;
  KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
  if (reg(R_V0) == 0) goto end_test;
  reg(R_A0) = reg(R_S0);
  if ((reg(R_A0) & 0xFF) < MOTION47_VARIANTS) KIT_JUMP(psp_load_u32(MOTION47_VALUES + 4 * (reg(R_A0) & 0xFF)));
  reg(R_T1) = 0xC300;
  goto spawn;
  KIT_LABEL(0x09b38e1c);  // value entry: 0xC300
  reg(R_T1) = 0xC300;
  KIT_LABEL(0x09b38e20);
spawn:
  goto spawn_at_joint;
  KIT_LABEL(0x09b38e28);  // value entry: 0xC500
  reg(R_T1) = 0xC500;
  goto spawn_at_joint;
  KIT_LABEL(0x09b38e34);  // value entry: 0xC900
  reg(R_T1) = 0xC900;
  KIT_LABEL(0x09b38e3c);  // family4_action_motion47_spawn
spawn_at_joint:
  reg(R_T0) = (reg(R_A0) & 0xFF) < 3 ? 0 : 1;
  reg(R_A0) = manager();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 13;
  reg(R_A3) = 15;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(6, spawn_task_object_08);
end_test:
  if (motion_ended(reg(R_S1))) {
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, family4_finish_action);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b38ed0 family4_action_motion40: a0 = actor, a1 = variant. Kinds 52/85: motion 40 with, at
// frame 100 (while byte +2026 is set or for variant 1), a class-0x1c effect and task object 28
// of the variant's sub-kind, both given byte +2026.
KIT_BODY(family4_action_motion40) {
  KIT_BEGIN(family4_action_motion40);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE(1, kind_52_85(reg(R_S0)));
  F4_START(2, 40);
  if (step() != 1) goto done;
  if (get8(FAMILY4_ACTOR_NUMBER_MARK) == 0 && reg(R_S1) != 1) goto end_test;
  guest_regs.f[12] = (100.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) == 0) goto end_test;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 23;
  reg(R_A2) = get8(FAMILY4_ACTOR_NUMBER_MARK);
  freg(12) = 1.0f;
  KIT_CALL_NOADDR(4, game_sub::spawn_class1c_on_entity_b);
  KIT_CALL_NOADDR_WITH(5, spawn_task_object_28, manager(), kit::reg(R_S0), psp_load_u16(MOTION40_KINDS + 2 * reg(R_S1)), get8(FAMILY4_ACTOR_NUMBER_MARK), 0, 0);
end_test:
  F4_END(6, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b38ae8 family4_action_motion19_turn_48: a0 = actor. Kinds other than 52/62/85: motion 19
// (task object 15 at frame 6) turning until the smoothed turn's distance is used up, then motion
// 48 with the kind group's task objects, then the finish.
KIT_BODY(family4_action_motion19_turn_48) {
  KIT_BEGIN(family4_action_motion19_turn_48);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85, 0);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_ACTION_SUBSTEP, 0);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 19, 0, 0);
    goto done;
  }
  if (step() == 1) {
    guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), 15);
    }
    if (get8(GAME_ACTOR_ACTION_SUBSTEP) != 0) goto done;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 128;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(5, actor_approach_step);
    if (reg(R_V0) == 1) {
      step_to(2);
      put8(GAME_ACTOR_ACTION_SUBSTEP, kit::add(get8(GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 48, 0, 0);
    }
    goto done;
  }
  if (step() != 2) goto done;
  KIT_CALL_NOADDR_WITH(7, family4_kind_is_51_61_84, kit::reg(R_S0));
  if (reg(R_V0) == 1) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(9, spawn_task_object_26, manager(), kit::reg(R_S0), 17);
    }
    guest_regs.f[12] = (20.0f); KIT_CALL_NOADDR_WITH(20, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(21, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
      KIT_CALL_NOADDR_WITH(22, spawn_task_object_26, manager(), kit::reg(R_S0), (reg(R_V0) & 0xFF) == 1 ? 26 : 5);
    }
  } else {
    guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(23, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(24, spawn_task_object_26, manager(), kit::reg(R_S0), 37);
    }
  }
  F4_END(25, 3);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39030 family4_action_motion41_80: a0 = actor, a1 = variant. Kinds 52/62/85: motion 41 with
// task object 31 at frame 26, a spin of 3276 a frame over frames 170-180 and, unless the control
// query answers, task object 7 and a camera request at frame 200; then motion 80 (with task
// object 28 of sub-kind 6 for a non-zero variant) and the finish.
KIT_BODY(family4_action_motion41_80) {
  KIT_BEGIN(family4_action_motion41_80);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_52_62_85, 1);
  F4_START(2, 41);
  if (step() == 1) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), 31);
    }
    guest_regs.f[12] = (170.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (180.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) == 0) add_yaw(SPIN_TURN);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(7, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
    if ((reg(R_V0) & 0xFF) == 0) {
      guest_regs.f[12] = (200.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = manager();
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
        reg(R_A3) = 16;
        KIT_CALL_NOADDR(9, spawn_task_object_07);
        KIT_CALL_NOADDR_WITH(20, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), FIRE_SHAKE, kit::reg(R_S0));
      }
    }
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(21, actor_set_motion, kit::reg(R_S0), 80, 0, 0);
      if (reg(R_S1) != 0) {
        KIT_CALL_NOADDR_WITH(22, spawn_task_object_28, manager(), kit::reg(R_S0), 6, 0, 0, 0);
      }
    }
    goto done;
  }
  if (step() == 2) {
    F4_END(23, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39250 family4_action_motion81_82: a0 = actor. Kinds 52/85: motion 81 with task object 32
// at frame 40 (byte +1153 set until motion 82 starts), motion 82 with task object 41 at frame 88,
// then the finish.
KIT_BODY(family4_action_motion81_82) {
  KIT_BEGIN(family4_action_motion81_82);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE(1, kind_52_85(reg(R_S0)));
  F4_START(2, 81);
  if (step() == 1) {
    guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_26, manager(), kit::reg(R_S0), 32);
      put8(GAME_ACTOR_PART_LEVEL_FLAG, 1);
    }
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 82, 0, 0);
      put8(GAME_ACTOR_PART_LEVEL_FLAG, 0);
    }
  } else if (step() == 2) {
    guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_26, manager(), kit::reg(R_S0), 41);
    }
    F4_END(8, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39580 family4_action_motion80_81: a0 = actor, a1 = variant. Kinds 51/61/84: motion 80 with
// one class-0x1c effect (sub-kind 8 or 42, three quarters of the size) and task object 10 or 45
// at frame 98, then motion 81 and the finish.
KIT_BODY(family4_action_motion80_81) {
  KIT_BEGIN(family4_action_motion80_81);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_51_61_84, 1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_LAYER_NUMBER, 0);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 80, 0, 0);
    goto done;
  }
  if (step() == 1) {
    if (get8(GAME_ACTOR_LAYER_NUMBER) == 0) {
      guest_regs.f[12] = (98.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1) == 0 ? 8 : 42;
        freg(12) = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * 0.75f;
        KIT_CALL_NOADDR(4, game_sub::psp_func_09C9BAF0);
        KIT_CALL_NOADDR_WITH(5, spawn_task_object_26, manager(), kit::reg(R_S0), reg(R_S1) == 0 ? 10 : 45);
        put8(GAME_ACTOR_LAYER_NUMBER, kit::add(get8(GAME_ACTOR_LAYER_NUMBER), 1) & 0xFF);
      }
    }
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 81, 0, 0);
    }
  } else if (step() == 2) {
    F4_END(7, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39a78 family4_action_motion80_81_b: a0 = actor, a1 = variant. Kinds 53/89: motion 80 to
// frame 84, then task object 28 of sub-kind 2 and a class-0x1c effect aimed 1820 (0xF8E5 for
// variant 1) with motion 81, then the finish.
KIT_BODY(family4_action_motion80_81_b) {
  KIT_BEGIN(family4_action_motion80_81_b);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89, 1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 80, 2, 0);
    goto done;
  }
  if (step() == 1) {
    guest_regs.f[12] = (84.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) goto done;
    step_to(2);
    KIT_CALL_NOADDR_WITH(4, spawn_task_object_28, manager(), kit::reg(R_S0), 2, 0, reg(R_S1) == 1 ? 0xF8E5 : 1820, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 37;
    reg(R_A2) = reg(R_S1) == 1 ? 0xF8E5 : 1820;
    reg(R_A3) = 0;
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(5, game_sub::spawn_class1c_on_entity_angles);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 81, 2, 0);
  } else if (step() == 2) {
    F4_END(7, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b397d0 family4_action_motion43_repeat_44: a0 = actor, a1 = variant. Kinds 53/89: motion 43
// three times (once for a non-zero variant) with one task object at frame 16, then motion 44 with,
// at frame 26, the objects on the ground below joint 13, a camera request and the task objects.
constexpr kit::frame_layout FAMILY4_ACTION_MOTION43_REPEAT_44_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_BODY(family4_action_motion43_repeat_44) {
  KIT_BEGIN(family4_action_motion43_repeat_44);
  KIT_FRAME_OPEN(FAMILY4_ACTION_MOTION43_REPEAT_44_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89, 1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_ACTION_SUBSTEP, 0);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 43, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? 3 : 1);
    goto done;
  }
  if (step() == 1) {
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0 && get8(GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      put8(GAME_ACTOR_ACTION_SUBSTEP, 1);
      KIT_CALL_NOADDR_WITH(4, f4a_kind89_flag_test, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_26, manager(), kit::reg(R_S0), reg(R_V0) == 1 ? 49 : 36);
    }
    if (ended() && !count_down(GAME_ACTOR_STEP_TIMER)) {
      step_to(2);
      put8(GAME_ACTOR_ACTION_SUBSTEP, 0);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 44, 0, 0);
    }
    goto done;
  }
  if (step() != 2) goto done;
  guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0 && get8(GAME_ACTOR_ACTION_SUBSTEP) == 0) {
    put8(GAME_ACTOR_ACTION_SUBSTEP, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_SP), 0);  // P: x, z of joint 13 on the ground height
    reg(R_A2) = 13;
    KIT_CALL_NOADDR(8, eboot::model_joint_position_get);
    psp_store_float(kit::add(reg(R_SP), 4), psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    KIT_CALL_NOADDR_WITH(9, f4a_kind89_flag_test, kit::reg(R_S0));
    reg(R_A3) = reg(R_V0) == 1 ? 20 : 15;
    reg(R_A0) = manager();
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = kit::add(reg(R_SP), 0);
    KIT_CALL_NOADDR(20, spawn_task_object_07);
    KIT_CALL_NOADDR_WITH(21, eboot::camera_shake_from_actor, psp_load_u32(CAMERA_PTR), FIRE_SHAKE, kit::reg(R_S0));
    reg(R_A0) = manager();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(22, spawn_task_object_23);
    KIT_CALL_NOADDR_WITH(23, eboot::actor_id666_matches_record, kit::reg(R_S0));
    if (reg(R_V0) != 0) {
      reg(R_A0) = kit::add(reg(R_SP), 0);
      reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;
      reg(R_A2) = 10;
      reg(R_A3) = 0;
      freg(12) = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * 0.4f;
      KIT_CALL_NOADDR(24, game_sub::spawn_class11_at_position);
    }
  }
  F4_END(25, 3);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b39c08 family4_action_motion80_twice_81: a0 = actor, a1 = variant. Kinds 53/89: motion 80
// twice with task object 9 of sub-kind 21 at joint 1 at frame 80 of each pass (raised by 910 for
// variant 1), then motion 81 and the finish.
KIT_BODY(family4_action_motion80_twice_81) {
  KIT_BEGIN(family4_action_motion80_twice_81);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  F4_GATE_BY(1, family4_kind_is_53_89, 1);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 80, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 2);
    goto done;
  }
  if (step() == 1) {
    guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      reg(R_A0) = manager();
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 1;
      reg(R_A3) = 21;
      reg(R_T0) = reg(R_S1) == 1 ? 1 : 0;
      reg(R_T1) = reg(R_S1) == 1 ? 910 : 0;
      reg(R_T2) = 0;
      reg(R_T3) = 40;
      KIT_CALL_NOADDR(4, spawn_task_object_09);
    }
    if (ended()) count_down(GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 81, 0, 0);
    }
  } else if (step() == 2) {
    F4_END(6, 3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
