// Family 4's group 4: the holds of motion 74 that end in group 0 sub-action 14 or pass the actor to
// sub-action 29, the landing of motions 66 and 67, the timed motion 65, the emitting motion 79 and
// the motions 60, 81 and 82 with their two task objects. Each routine runs one frame of its
// action per call, with the actor in s0 (16-byte frame: ra +12, s0 +8, s1 +4). Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 DOWN_STATE = 5;
constexpr u32 RAGE_BIT = 0x20;  // in the motion flags +1592
constexpr f32 PULSE_SIZE = 0.3f;
constexpr u32 PULSE_EFFECT = 19;
constexpr f32 LANDING_HEIGHT = 180.0f;
constexpr u32 LANDED_HOLD = 60;
constexpr u32 HELD_FLAG = 0x20000;

bool enraged(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & RAGE_BIT) != 0; }
// The halfword countdown +1914 after one more frame, read signed.
s32 count_down_1914(u32 actor) {
  const u32 t = kit::sub(psp_load_u16(actor + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
  psp_store_u16(actor + GAME_ACTOR_SLOT_SOURCE, t);
  return kit::as_signed(kit::sext16(t));
}
// The effect pulse fires on the frame of every 32 whose low bits equal twice the task slot.
bool pulse_due(u32 actor) {
  const u32 counter = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
  return (counter & 31) == kit::mul(psp_load_u16(actor + GAME_ACTOR_TASK_SLOT), 2);
}
void pulse_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PULSE_EFFECT;
  guest_regs.f[12] = PULSE_SIZE;
}
void spawn28_args(u32 type, u32 a3) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = type;
  reg(R_A3) = a3;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
}
void spawn26_args(u32 type) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = type;
}
void window_args(f32 frame) {
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void finish_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
void start_hold(u32 actor) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
}

}  // namespace

// Restarts motion 74 when layer 0 has stopped (the holds' resting steps).
#define FAM4_LOOP_74(n)                                                                                \
  do {                                                                                                 \
    if (layer_stopped(reg(R_S0))) KIT_CALL_NOADDR_WITH(n, actor_set_motion, kit::reg(R_S0), 74, 0, 0); \
  } while (0)

// 0x09b3c078 fam4_action_m74_hold_timed: motion 74 twice, then sub-action 29 of group 4; group 0
// sub-action 14 when the countdown +1914 runs out first. Enraged kinds 52 and 85 pulse their
// effect and start a task object of type 7 with the second pass.
KIT_BODY(fam4_action_m74_hold_timed) {
  KIT_BEGIN(fam4_action_m74_hold_timed);
  open_step_frame_with_variant();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
  if (step_of(reg(R_S0)) == 0) {
    start_hold(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (kind_52_85(reg(R_S0)) && enraged(reg(R_S0)) && pulse_due(reg(R_S0))) {
      pulse_args();
      KIT_CALL_NOADDR(2, game_sub::spawn_class1c_on_entity_wrapper);
    }
    if (layer_stopped(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      set_step(reg(R_S0), 2);
      if (enraged(reg(R_S0)) && kind_52_85(reg(R_S0))) {
        spawn28_args(7, 0);
        KIT_CALL_NOADDR(4, spawn_task_object_28);
      }
    }
    if (count_down_1914(reg(R_S0)) <= 0) {
      set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      FAM4_CHANGE(6, 0, 14, 4);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_stopped(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      set_step(reg(R_S0), 3);
      FAM4_CHANGE(8, 4, 29, 4);
    }
    if (count_down_1914(reg(R_S0)) <= 0) {
      set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(9, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      FAM4_CHANGE(10, 0, 14, 4);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(11, 4, 29, 4);
    FAM4_LOOP_74(12);
  } else if (step_of(reg(R_S0)) == 5) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(13, 0, 14, 4);
    FAM4_LOOP_74(14);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3c380 fam4_action_m74_m75_m76: motions 74, 75 and 76 once each while the countdown +1914
// runs on, then sub-action 29 of group 4. Kinds 52 and 85 pulse their effect during motion 74 and
// start a task object of type 6 with motion 76.
KIT_BODY(fam4_action_m74_m75_m76) {
  KIT_BEGIN(fam4_action_m74_m75_m76);
  open_step_frame_with_variant();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
  if (step_of(reg(R_S0)) == 0) {
    start_hold(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    count_down_1914(reg(R_S0));
    if (kind_52_85(reg(R_S0)) && pulse_due(reg(R_S0))) {
      pulse_args();
      KIT_CALL_NOADDR(2, game_sub::spawn_class1c_on_entity_wrapper);
    }
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    count_down_1914(reg(R_S0));
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 76, 0, 0);
      if (kind_52_85(reg(R_S0))) {
        spawn28_args(6, 2);
        KIT_CALL_NOADDR(5, spawn_task_object_28);
      }
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      FAM4_CHANGE(7, 4, 29, 4);
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(8, 4, 29, 4);
    FAM4_LOOP_74(9);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3c5b8 fam4_action_m74_hold_to_0_14: motion 74 looped until the countdown +1914 runs out,
// then group 0 sub-action 14.
KIT_BODY(fam4_action_m74_hold_to_0_14) {
  KIT_BEGIN(fam4_action_m74_hold_to_0_14);
  open_step_frame_with_variant();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
  if (step_of(reg(R_S0)) == 0) {
    start_hold(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM4_LOOP_74(2);
    if (count_down_1914(reg(R_S0)) <= 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
      FAM4_CHANGE(4, 0, 14, 4);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(5, 0, 14, 4);
    FAM4_LOOP_74(6);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_LOOP_74

// 0x09b3c6f8 fam4_action_m66_m67_land: motion 66 along the family's movement curve until the actor
// is less than 180 size units above the ground, the landing motion 67, motion 63 for 60 frames,
// motion 64, then (0, 1).
KIT_BODY(fam4_action_m66_m67_land) {
  KIT_BEGIN(fam4_action_m66_m67_land);
  open_step_frame_with_variant();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 66, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, family4_curve_motion_start);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(4, family4_curve_motion_update, kit::reg(R_S0));
    const f32 ground = psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT);
    const f32 limit = ground + LANDING_HEIGHT * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= limit) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 67, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LANDED_HOLD);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 63, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), 64, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 5);
      finish_args();
      KIT_CALL_NOADDR(9, family4_finish_action);
      KIT_CALL_NOADDR_WITH(10, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    }
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3cd90 fam4_action_m65_timed_to_0_27: motion 65 held for the countdown +1044, then group 0
// sub-action 27.
KIT_BODY(fam4_action_m65_timed_to_0_27) {
  KIT_BEGIN(fam4_action_m65_timed_to_0_27);
  open_step_frame_with_variant();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_1522_to_5, kit::reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 65, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = HELD_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 2);
      FAM4_CHANGE(5, 0, 27, 4);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(6, 0, 27, 4);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3ce80 fam4_action_m79_emit: a1 = variant 0..3. Motion 79 once; variants 1 to 3 emit a world
// object of type variant - 1 with its sound at the actor's position.
KIT_BODY(fam4_action_m79_emit) {
  KIT_BEGIN(fam4_action_m79_emit);
  open_step_frame_with_variant();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 79, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    if (kit::sub(reg(R_S1), 1) < 3) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::sub(reg(R_S1), 1);
      KIT_CALL_NOADDR(3, actor_emit_object_and_sound);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      finish_args();
      KIT_CALL_NOADDR(4, family4_finish_action);
    }
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3cf38 fam4_action_m60_m81_m82_spawn26: motion 60 to frame 94, motion 81 with a task object
// of type 32 at frame 40 (+1153 marks it until motion 82 starts), motion 82 with one of type 41 at
// frame 88, then (0, 1).
KIT_BODY(fam4_action_m60_m81_m82_spawn26) {
  KIT_BEGIN(fam4_action_m60_m81_m82_spawn26);
  open_step_frame_with_variant();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 60, 0, 50);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    window_args(94.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 81, 12, 20);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    window_args(40.0f);
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      spawn26_args(32);
      KIT_CALL_NOADDR(6, spawn_task_object_26);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_LEVEL_FLAG, 1);
    }
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 82, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_LEVEL_FLAG, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    window_args(88.0f);
    KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      spawn26_args(41);
      KIT_CALL_NOADDR(9, spawn_task_object_26);
    }
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      finish_args();
      KIT_CALL_NOADDR(10, family4_finish_action);
    }
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
