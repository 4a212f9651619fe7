// The family-4 residents' first action routines: the single-motion actions, the rests and waits
// that ask for their next action themselves, the turning and recovery actions and the two
// frame-event actions. Each runs one step of its action per call (a0 = the actor). Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_forms.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 REST_TIME = 5400;
constexpr u32 TURN_RECOVER_TIME = 240;
constexpr u32 RECOVER_TIME = 300;
constexpr u32 PAUSE_TIME = 10;
constexpr u32 GAUGE_B_STEP = 222;
constexpr f32 POINT_RADIUS = 3000.0f;
constexpr u32 POINT_KIND = 3;
constexpr f32 OWNER_SIZE_SHARE = 0.4f;  // 0x3ECCCCCD
constexpr f32 TURN_BACK = -327.68f;     // 0xC3A3D70A
constexpr f32 TURN_ON = 655.36f;        // 0x4423D70A
constexpr f32 TURN_QUICK = 1638.4f;     // 0x44CCCCCD
constexpr f32 TURN_RETURN = -712.34784f;  // 0xC4321643

}  // namespace

// 0x09b33ad8 family4_action_nothing: a0 = actor.
KIT_BODY(family4_action_nothing) {
  KIT_ENTER(family4_action_nothing);
  KIT_RETURN();
}

// One motion, then the action-over byte (again on every later call); no request of its own.
// 0x09b33ae0 family4_action_motion1_mark_done: a0 = actor.
KIT_BODY(family4_action_motion1_mark_done) {
  KIT_BEGIN(family4_action_motion1_mark_done);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  } else if (step() == 1 && ended()) {
    put8(GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The single-motion actions: MOTION from step 0 (clearing the mode byte when CLEARS), the
// finish once it has run out.
#define F4_SINGLE_MOTION(F, MOTION, CLEARS)                                    \
  KIT_BODY(F) {                                                                \
    KIT_BEGIN(F);                                                              \
    KIT_FRAME_OPEN(family4::ACTION_FRAME);                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                           \
    kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;                                    \
    if (step() == 0) {                                                         \
      step_to(1);                                                              \
      if (CLEARS) put8(GAME_ACTOR_GROUND, 0);                                  \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0); \
    } else if (step() == 1 && ended()) {                                       \
      step_to(2);                                                              \
      KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));          \
    }                                                                          \
    KIT_FRAME_RETURN();                                                        \
    KIT_END();                                                                 \
  }

// 0x09b34058 family4_action_motion51: a0 = actor.
F4_SINGLE_MOTION(family4_action_motion51, 51, true)
// 0x09b344b0 family4_action_motion62: a0 = actor; the mode byte stays as it is.
F4_SINGLE_MOTION(family4_action_motion62, 62, false)
// 0x09b34b90 family4_action_motion85: a0 = actor.
F4_SINGLE_MOTION(family4_action_motion85, 85, true)

// 0x09b33e00 family4_action_motion32: a0 = actor; byte +1206 cleared at the end.
KIT_BODY(family4_action_motion32) {
  KIT_BEGIN(family4_action_motion32);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 32, 0, 0);
  } else if (step() == 1 && ended()) {
    step_to(2);
    put8(GAME_ACTOR_GAUGE_EVENT, 0);
    KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b348c8 family4_action_motion87: a0 = actor; the marker cleared and the action finished with
// the step left at 1.
KIT_BODY(family4_action_motion87) {
  KIT_BEGIN(family4_action_motion87);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 87, 0, 0);
  } else if (step() == 1 && ended()) {
    put8(GAME_ACTOR_MARKER, 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_MARKER_COUNTDOWN, 0);
    KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34940 family4_action_motion_by_kind: a0 = actor. Motion 83 for kinds 52/62/85, else
// motion 22 blended over 6 from frame 14; the frame mark set.
KIT_BODY(family4_action_motion_by_kind) {
  KIT_BEGIN(family4_action_motion_by_kind);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, family4_kind_is_52_62_85);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 83, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 22, 6, 14);
    }
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_FRAME_MARK, 1);
  } else if (step() == 1 && ended()) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(4, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34d28 family4_action_pause10: a0 = actor. Motion 51 for ten calls, whatever the motion does.
KIT_BODY(family4_action_pause10) {
  KIT_BEGIN(family4_action_pause10);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 51, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, PAUSE_TIME);
  } else if (step() == 1 && !count_down(GAME_ACTOR_STEP_TIMER)) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(2, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b33b48 family4_action_motion1_countdown: a0 = actor. Motion 1 while the timer runs, then
// (2, 19, 1), repeated from the last step while the actor is controlled.
KIT_BODY(family4_action_motion1_countdown) {
  KIT_BEGIN(family4_action_motion1_countdown);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  put8(GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  } else if (step() == 1) {
    if (count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(2);
    F4_REQUEST(2, 2, 19, 1);
  } else if (step() == 2 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    F4_REQUEST(3, 2, 19, 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b33c00 family4_action_rest_with_recovery: a0 = actor. Motion 34, then the held motion 31
// for 5400 calls regaining hit points up to the kind group's share, then (0, 26, 4).
KIT_BODY(family4_action_rest_with_recovery) {
  KIT_BEGIN(family4_action_rest_with_recovery);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 2);
  put8(GAME_ACTOR_GAUGE_EVENT, 2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, REST_TIME);
  } else if (step() == 1) {
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, family4_kind_is_51_61_84, kit::reg(R_S0));
    if (reg(R_V0) == 1) {
      reg(R_A2) = restored(0.4f);
      reg(R_A3) = 6;
    } else {
      KIT_CALL_NOADDR_WITH(5, family4_kind_is_52_62_85, kit::reg(R_S0));
      reg(R_A2) = restored(0.5f);
      reg(R_A3) = reg(R_V0) == 1 ? 8 : 6;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(6, actor_hp_regen_step);
    KIT_CALL_NOADDR_WITH(7, family4_emit_periodic_effect, kit::reg(R_S0), 0);
    if (count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(3);
    KIT_CALL_NOADDR_WITH(8, actor_clear_byte_1350, kit::reg(R_S0));
    F4_REQUEST(9, 0, 26, 4);
  } else if (step() == 3 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    F4_REQUEST(10, 0, 26, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b33e98 family4_action_rest_countdown: a0 = actor, a1 = variant. Motion 33, then the held
// motion 31 while the timer runs, then (0, 4, 4) for variant 0, (0, 38, 4) otherwise.
KIT_BODY(family4_action_rest_countdown) {
  KIT_BEGIN(family4_action_rest_countdown);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 2);
  put8(GAME_ACTOR_GAUGE_EVENT, 2);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    if (kind_52_85(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 33, 0, 0);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 33;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, actor_set_motion_from_kind_table);
    }
  } else if (step() == 1) {
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 31, 0, 0);
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, family4_emit_periodic_effect, kit::reg(R_S0), 0);
    if (count_down(GAME_ACTOR_STEP_TIMER)) goto done;
    step_to(3);
    F4_REQUEST(6, 0, reg(R_S1) == 0 ? 4 : 38, 4);
  } else if (step() == 3 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    F4_REQUEST(7, 0, reg(R_S1) == 0 ? 4 : 38, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34a30 family4_action_loop_to_frame: a0 = actor, a1 = variant. Motion 57 (variant 0,
// reaction class 3 on every call) or 84 until frame 300 or 200, then (0, 34, 4).
KIT_BODY(family4_action_loop_to_frame) {
  KIT_BEGIN(family4_action_loop_to_frame);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 3);
  }
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), reg(R_S1) == 0 ? 57 : 84, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (reg(R_S1) == 0 ? 300.0f : 200.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      step_to(2);
      F4_REQUEST(4, 0, 34, 4);
    }
  } else if (step() == 2 && get8(GAME_ACTOR_CONTROLLED) != 0) {
    F4_REQUEST(5, 0, 34, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34278 family4_action_turn_round: a0 = actor, a1 = variant. Motion 53 (54 for variant 1),
// turning at the motion speed in the frame windows [102, 202) and [402, 452), mirrored for
// variant 1.
KIT_BODY(family4_action_turn_round) {
  KIT_BEGIN(family4_action_turn_round);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), reg(R_S1) == 1 ? 54 : 53, 0, 0);
    goto done;
  }
  if (step() != 1) goto done;
  psp_store_u32(kit::add(reg(R_SP), 0), 0);  // the turn waits in the frame's spare word
  guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    guest_regs.f[12] = (202.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) {
      psp_store_u32(kit::add(reg(R_SP), 0), turn_value(motion_speed() * TURN_BACK));
      goto turn;
    }
  }
  guest_regs.f[12] = (402.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    guest_regs.f[12] = (452.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) psp_store_u32(kit::add(reg(R_SP), 0), turn_value(motion_speed() * TURN_ON));
  }
turn:
  {
    u32 t = psp_load_u32(kit::add(reg(R_SP), 0));
    if (reg(R_S1) == 1) t = kit::neg(t) & 0xFFFF;
    add_yaw(t);
  }
  if (ended()) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34648 family4_action_turn_and_recover: a0 = actor, a1 = variant. Motion 57 turning in
// [4, 26) and [370, 418); at its end 5 % of the hit points back (1 % for variant 1), gauge A
// filled and the bytes cleared.
KIT_BODY(family4_action_turn_and_recover) {
  KIT_BEGIN(family4_action_turn_and_recover);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 3);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 57, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, TURN_RECOVER_TIME);
    goto done;
  }
  if (step() != 1) goto done;
  psp_store_u32(kit::add(reg(R_SP), 0), 0);
  guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) {
      psp_store_u32(kit::add(reg(R_SP), 0), turn_value(motion_speed() * TURN_QUICK));
      goto turn;
    }
  }
  guest_regs.f[12] = (370.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
  if (reg(R_V0) != 0) {
    guest_regs.f[12] = (418.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_reached_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) == 0) psp_store_u32(kit::add(reg(R_SP), 0), turn_value(motion_speed() * TURN_RETURN));
  }
turn:
  add_yaw(psp_load_u32(kit::add(reg(R_SP), 0)));
  if (ended()) {
    step_to(2);
    KIT_CALL_NOADDR_WITH(7, actor_add_hp_clamped, kit::reg(R_S0), restored(reg(R_S1) == 0 ? 0.05f : 0.01f));
    KIT_CALL_NOADDR_WITH(8, actor_add_clamped_1172, kit::reg(R_S0), psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT));
    KIT_CALL_NOADDR_WITH(9, actor_clear_bytes_1324_1352, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34528 family4_action_recover_hp: a0 = actor. Motion 55 for 300 calls, motion 56 with 5 %
// of the hit points back, then the finish; gauge B grows by 222 on every call.
KIT_BODY(family4_action_recover_hp) {
  KIT_BEGIN(family4_action_recover_hp);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), 3);
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 55, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, RECOVER_TIME);
  } else if (step() == 1) {
    if (!count_down(GAME_ACTOR_STEP_TIMER)) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 56, 0, 0);
      KIT_CALL_NOADDR_WITH(4, actor_add_hp_clamped, kit::reg(R_S0), restored(0.05f));
    }
  } else if (step() == 2 && ended()) {
    step_to(3);
    KIT_CALL_NOADDR_WITH(5, actor_clear_bytes_1323_1353, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
  KIT_CALL_NOADDR_WITH(7, actor_add_clamped_1176, kit::reg(R_S0), GAUGE_B_STEP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b340d0 family4_action_motion52_events: a0 = actor, a1 = variant. Motion 52 with, for variant
// 2, the damage gauge raised at frame 50, for variants 0 and 1 the point entry offered to the
// task's table at frame 120 (while byte +1401 is 0).
KIT_BODY(family4_action_motion52_events) {
  KIT_BEGIN(family4_action_motion52_events);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    put8(GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 52, 0, 0);
    goto done;
  }
  if (step() != 1) goto done;
  if (reg(R_S1) == 2) {
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      put8(GAME_ACTOR_FRAME_MARK, 1);
      KIT_CALL_NOADDR_WITH(3, actor_add_damage_points, kit::reg(R_S0), kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HP_BRACKET)));
      if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME))) > 0) {
        psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, 1);
      }
    }
  } else if (reg(R_S1) < 2 && get8(GAME_ACTOR_PART_STATE) == 0) {
    guest_regs.f[12] = (120.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      const u32 entry = kit::add(reg(R_S0), FAMILY4_ACTOR_POINTER_ENTRY);
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(entry + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      psp_store_float(entry + 12, 1.0f);
      psp_store_float(reg(R_S0) + FAMILY4_ACTOR_POINT_RADIUS, POINT_RADIUS);
      psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_POINT_AREA, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
      psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_POINT_KIND, POINT_KIND);
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = entry;
      KIT_CALL_NOADDR(5, task_set0_add);
      put8(FAMILY4_ACTOR_POINTER_ENTERED, 1);
    }
  }
  if (ended()) {
    put8(GAME_ACTOR_FRAME_MARK, 0);
    step_to(2);
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b34c08 family4_action_motion86_spawn: a0 = actor. Motion 86 with the class-0x0f object and
// task object 26 at frame 128, then motion 87, then the finish.
KIT_BODY(family4_action_motion86_spawn) {
  KIT_BEGIN(family4_action_motion86_spawn);
  KIT_FRAME_OPEN(family4::ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (step() == 0) {
    step_to(1);
    put8(GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 86, 0, 0);
  } else if (step() == 1) {
    guest_regs.f[12] = (128.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 5;
      reg(R_A2) = 1;
      freg(12) = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * OWNER_SIZE_SHARE;
      KIT_CALL_NOADDR(3, game_sub::spawn_class0f_on_entity);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 34;
      KIT_CALL_NOADDR(4, spawn_task_object_26);
    }
    if (ended()) {
      step_to(2);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 87, 0, 0);
    }
  } else if (step() == 2 && ended()) {
    step_to(3);
    KIT_CALL_NOADDR_WITH(6, family4_finish_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
