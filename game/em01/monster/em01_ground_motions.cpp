// The em01 ground actions that only play motions: the rest on a countdown, the two-motion
// action, the single-layer actions (one layer carries the record while the two others go on
// with motion 1, some with sound cues), the plain one-motion and two-motion sequences, the aimed
// and cued motions, motion 37 toward action (0, 25), and the two that hand over at once. Each
// handler keeps a 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 SNAP_HALF_WINDOW = 512;
constexpr f32 FACE_ADVANCE_FRAME = 60.0f;
constexpr f32 SPAWN_FRAMES[2] = {26.0f, 90.0f};
constexpr u32 SPAWNED_VALUE = 41;

constexpr u32 GAUGE_EVENT_RUNNING = 2;

inline void finish(u32 m) { psp_store_u8(m + GAME_ACTOR_ACTION_END_FLAG, 1); }

// Step 1 and action group 0, the flag word left alone.
inline void begin_keeping_flags(u32 m) {
  set_step(m, 1);
  psp_store_u8(m + GAME_ACTOR_GROUND, 0);
}

}  // namespace
}  // namespace game::em01

// Steps 0 and 1 of a single-layer action: RECORD on every layer with layers A and B put back
// from motions 29 and 51, then the hand-over once layer K's motion has ended. Numbers N0-N3.
#define EM01_LAYER_ACTION_STEPS(N, RECORD, K, A, B)                                                  \
  if (step_of(actor()) == 0) {                                                                       \
    begin(actor());                                                                                  \
    KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
    KIT_CALL_NOADDR_WITH(N##1, em01_layer_leave_motion_29_51, ::kit::reg(R_S0), A);                  \
    KIT_CALL_NOADDR_WITH(N##2, em01_layer_leave_motion_29_51, ::kit::reg(R_S0), B);                  \
  } else if (step_of(actor()) == 1 && !layer_running(actor(), K)) {                                  \
    set_step(actor(), 2);                                                                            \
    KIT_CALL_NOADDR_WITH(N##3, em01_end_action, ::kit::reg(R_S0), 0);                                \
  }

// Layers A and B kept on motion 1. Numbers N0, N1.
#define EM01_KEEP_LAYERS(N, A, B)                                            \
  KIT_CALL_NOADDR_WITH(N##0, em01_layer_keep_motion_1, ::kit::reg(R_S0), A); \
  KIT_CALL_NOADDR_WITH(N##1, em01_layer_keep_motion_1, ::kit::reg(R_S0), B)

// A single-layer action whose start puts layers A and B back: the steps, the kept layers, and
// the cues CUES (each an EM01_CUE statement) on every call.
#define EM01_LAYER_ACTION(F, RECORD, K, A, B, ...) \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME); \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);           \
    EM01_LAYER_ACTION_STEPS(1, RECORD, K, A, B)    \
    EM01_KEEP_LAYERS(2, A, B);                     \
    __VA_ARGS__                                    \
    KIT_FRAME_RETURN();                            \
    KIT_END();                                     \
  }

// Steps 0 to 3 of a two-motion sequence: A, motion 1 once A has ended, B once the gate is open,
// motion 1 once B has ended. Numbers N0-N3.
#define EM01_SEQUENCE_STEPS(N, A, B)                                                              \
  if (step_of(actor()) == 0) {                                                                    \
    begin(actor());                                                                               \
    KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), A, 0, 0);   \
  } else if (step_of(actor()) == 1) {                                                             \
    if (!layer_running(actor(), 0)) {                                                             \
      set_step(actor(), 2);                                                                       \
      KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0); \
    }                                                                                             \
  } else if (step_of(actor()) == 2) {                                                             \
    if (gate_open(actor())) {                                                                     \
      set_step(actor(), 3);                                                                       \
      KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), B, 0, 0); \
    }                                                                                             \
  } else if (step_of(actor()) == 3) {                                                             \
    if (!layer_running(actor(), 0)) {                                                             \
      set_step(actor(), 4);                                                                       \
      KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0); \
    }                                                                                             \
  }

// The cued-motion family: RECORD carried by layer 1, layers 0 and 2 on motion 1, two cues at
// joint 35 of layer 1.
#define EM01_CUED_MOTION(F, RECORD, F1, S1, F2, S2)                        \
  KIT_BODY(F) {                                                            \
    KIT_BEGIN(F);                                                          \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                    \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                   \
    EM01_LAYER_ACTION_STEPS(1, RECORD, 1, 0, 2)                            \
    EM01_KEEP_LAYERS(2, 0, 2);                                             \
    KIT_CALL_NOADDR_WITH(3, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), F1, S1, 35, 1);                                            \
    KIT_CALL_NOADDR_WITH(4, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), F2, S2, 35, 1);                                            \
    KIT_FRAME_RETURN();                                                    \
    KIT_END();                                                             \
  }

// Motion 37 on kind row 0 with +1206 held at 2, then action (0, 25, 4), repeated while +1755 is
// set. END_TEST places what the step-1 motion-end test needs (an inner entry or nothing), RETURN
// what the return path needs.
#define EM01_MOTION37_TOWARD_25(F, END_TEST, RETURN)                                                                      \
  KIT_BODY(F) {                                                                                                           \
    KIT_BEGIN(F);                                                                                                         \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                                                   \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                  \
    if (step_of(actor()) == 0) {                                                                                          \
      begin_keeping_flags(actor());                                                                                       \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 37, 0, 0);                           \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_load_kind_params, ::kit::reg(R_S0), 0);                                    \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_RUNNING);                                                \
    } else if (step_of(actor()) == 1) {                                                                                   \
      psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, GAUGE_EVENT_RUNNING);                                                \
      END_TEST                                                                                                            \
      if (!layer_running(actor(), 0)) {                                                                                   \
        set_step(actor(), 2);                                                                                             \
        psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);                                                                \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 25, 4);                                                      \
      }                                                                                                                   \
    } else if (step_of(actor()) == 2) {                                                                                   \
      if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 25, 4); \
    }                                                                                                                     \
    RETURN                                                                                                                \
    KIT_FRAME_RETURN();                                                                                                   \
    KIT_END();                                                                                                            \
  }

namespace game::em01 {

// 0x09d1a5f8 em01_act_rest_on_timer: every layer on motion 1 (where it shows another), then
// the countdown the action was entered with; finished, with no next action named, at 0 or below.
KIT_BODY(em01_act_rest_on_timer) {
  KIT_BEGIN(em01_act_rest_on_timer);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    clear_start_bit(actor());
    if (layer_code(actor(), 0) != IDLE_CODE_LAYER0) EM01_SET_LAYER_MOTION(1, IDLE_CODE_LAYER0, 0);
    if (layer_code(actor(), 1) != IDLE_CODE_LAYER0 + LAYER_CODE_STRIDE) {
      EM01_SET_LAYER_MOTION(2, IDLE_CODE_LAYER0 + LAYER_CODE_STRIDE, 1);
    }
    if (layer_code(actor(), 2) != IDLE_CODE_LAYER0 + 2 * LAYER_CODE_STRIDE) {
      EM01_SET_LAYER_MOTION(3, IDLE_CODE_LAYER0 + 2 * LAYER_CODE_STRIDE, 2);
    }
  } else if (step_of(actor()) == 1 && count_ran_out(actor())) {
    finish(actor());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a6d0 em01_act_record29_then_record1: record 29, record 1 at its end, and the hand-over at
// an end of record 1 while the control byte +1755 is set.
KIT_BODY(em01_act_record29_then_record1) {
  KIT_BEGIN(em01_act_record29_then_record1);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 29, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (!layer_running(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
    }
  } else if (step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0 && !layer_running(actor(), 0)) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a7a0 em01_act_record23_on_layer2: record 23 carried by layer 2.
EM01_LAYER_ACTION(em01_act_record23_on_layer2, 23, 2, 0, 1)

// 0x09d1a868 em01_act_record23_on_layer2_cued: record 23 on layer 2, cue (78, 23, 42, 2).
EM01_LAYER_ACTION(em01_act_record23_on_layer2_cued, 23, 2, 0, 1, KIT_CALL_NOADDR_WITH(3, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 78, 23, 42, 2);)

// 0x09d1a948 em01_act_record1_on_layer0: record 1 carried by layer 0.
EM01_LAYER_ACTION(em01_act_record1_on_layer0, 1, 0, 1, 2)

// 0x09d1aa08 em01_act_record24_on_layer1: record 24 on layer 1; layers 0 and 2 are put on
// motion 1 at the start whatever the record gave them; cue (32, 47, 35, 1).
KIT_BODY(em01_act_record24_on_layer1) {
  KIT_BEGIN(em01_act_record24_on_layer1);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 24, 0, 0);
    EM01_SET_LAYER_MOTION(2, IDLE_CODE_LAYER0, 0);
    EM01_SET_LAYER_MOTION(3, IDLE_CODE_LAYER0 + 2 * LAYER_CODE_STRIDE, 2);
  } else if (step_of(actor()) == 1 && !layer_running(actor(), 1)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 0);
  }
  EM01_KEEP_LAYERS(5, 0, 2);
  KIT_CALL_NOADDR_WITH(6, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 32, 47, 35, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ab00 em01_act_record25_on_layer1: record 25 on layer 1, cues (32, 32, 35, 1), (160, 23, 35, 1).
EM01_LAYER_ACTION(em01_act_record25_on_layer1, 25, 1, 0, 2, KIT_CALL_NOADDR_WITH(3, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 32, 32, 35, 1); KIT_CALL_NOADDR_WITH(4, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 160, 23, 35, 1);)

// 0x09d1abf8 em01_act_record26_on_layer1: record 26 on layer 1, cue (4, 45, 35, 1).
EM01_LAYER_ACTION(em01_act_record26_on_layer1, 26, 1, 0, 2, KIT_CALL_NOADDR_WITH(3, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 4, 45, 35, 1);)

// 0x09d1acd8 em01_act_record27_on_layer2_spawning: record 27 on layer 2, cue (16, 22, 42, 2); while
// it plays, a class-2 task object (value 41) at frames 26 and 90 of layer 2.
KIT_BODY(em01_act_record27_on_layer2_spawning) {
  KIT_BEGIN(em01_act_record27_on_layer2_spawning);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 27, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_layer_leave_motion_29_51, ::kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, em01_layer_leave_motion_29_51, ::kit::reg(R_S0), 1);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_WINDOW(4, 2, SPAWN_FRAMES[0]);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = SPAWNED_VALUE;
      KIT_CALL_NOADDR(5, game_task::spawn_task_object_02);
    }
    EM01_FRAME_WINDOW(6, 2, SPAWN_FRAMES[1]);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = SPAWNED_VALUE;
      KIT_CALL_NOADDR(7, game_task::spawn_task_object_02);
    }
    if (!layer_running(actor(), 2)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(8, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  EM01_KEEP_LAYERS(9, 0, 1);
  KIT_CALL_NOADDR_WITH(10, ::game::em01::em01_fire_frame_event_at_joint, ::kit::reg(R_S0), 16, 22, 42, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ae20 em01_act_motion_80_or_81: motion 80 when bit 0 of the action seed is set, else 81;
// at its end the common hand-over, with the step left at 1.
KIT_BODY(em01_act_motion_80_or_81) {
  KIT_BEGIN(em01_act_motion_80_or_81);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), (psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 80 : 81, 0, 0);
  } else if (step_of(actor()) == 1 && !layer_running(actor(), 0)) {
    KIT_CALL_NOADDR_WITH(2, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1aec8 em01_act_face_target_point: motion 54 with the yaw toward the target point fixed at
// the start; the yaw snaps to it once within 512 units; on at frame 60 of layer 0, and the
// hand-over at the end of layer 1's motion.
KIT_BODY(em01_act_face_target_point) {
  KIT_BEGIN(em01_act_face_target_point);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 0, 0);
    EM01_FACE_TARGET_POINT(2);
  } else if (step_of(actor()) == 1) {
    const u32 goal = psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET);
    const u32 d = kit::sub(goal, psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF;
    if ((kit::add(d, SNAP_HALF_WINDOW) & 0xFFFF) < 2 * SNAP_HALF_WINDOW) {
      psp_store_u32(actor() + GAME_ACTOR_YAW, goal);
    }
    EM01_FRAME_REACHED(3, 0, FACE_ADVANCE_FRAME);
    if (reg(R_V0) == 1) set_step(actor(), 2);
  } else if (step_of(actor()) == 2 && !layer_running(actor(), 1)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1afc8 em01_act_cued_motion_28: motion 28 on layer 1, cues (16, 33) and (114, 31).
EM01_CUED_MOTION(em01_act_cued_motion_28, 28, 16, 33, 114, 31)

// 0x09d1b0c0 em01_act_single_motion_29: motion 29 to its end.
EM01_SINGLE_MOTION(em01_act_single_motion_29, 29, begin)

// 0x09d1b148 em01_act_cued_motion_20: motion 20 on layer 1, cues (2, 32) and (50, 31).
EM01_CUED_MOTION(em01_act_cued_motion_20, 20, 2, 32, 50, 31)

// 0x09d1b5c0 em01_act_motion_80_1_81_1: motion 80, 1, 81, 1, then the hand-over once the gate is
// open.
KIT_BODY(em01_act_motion_80_1_81_1) {
  KIT_BEGIN(em01_act_motion_80_1_81_1);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM01_SEQUENCE_STEPS(1, 80, 81)
  else if (step_of(actor()) == 4 && gate_open(actor())) {
    set_step(actor(), 5);
    KIT_CALL_NOADDR_WITH(2, em01_end_action, ::kit::reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b6e8 em01_act_motion_81_1_80_1: motion 81, 1, 80, 1, then the hand-over once the gate is
// open. 0x09d1b7e8 is step 4's branch, entered with the gate byte in v0 and the step in v1;
// 0x09d1b804 the common return.
KIT_ENTRIES(em01_act_motion_81_1_80_1, inner(0x09d1b7e8), inner(0x09d1b804));
KIT_BODY(em01_act_motion_81_1_80_1) {
  KIT_BEGIN(em01_act_motion_81_1_80_1);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM01_SEQUENCE_STEPS(1, 81, 80)
  else if (step_of(actor()) == 4) {
    reg(R_V1) = step_of(actor());
    reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_ANIMATION_GATE);
    KIT_LABEL(0x09d1b7e8);
    if ((reg(R_V0) & 0xFF) == 0) {
      set_step(actor(), kit::add(reg(R_V1), 1));
      KIT_CALL_NOADDR_WITH(2, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_LABEL(0x09d1b804);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b810 em01_act_single_motion_51: motion 51 to its end.
EM01_SINGLE_MOTION(em01_act_single_motion_51, 51, begin)

// 0x09d1bfa0 em01_act_single_motion_80: motion 80 to its end.
EM01_SINGLE_MOTION(em01_act_single_motion_80, 80, begin)

// 0x09d1c028 em01_act_motion_then_action_25_c: motion 37 toward action (0, 25).
EM01_MOTION37_TOWARD_25(em01_act_motion_then_action_25_c, , )

// 0x09d1c108 em01_act_motion_then_action_25_a: motion 37 toward action (0, 25). 0x09d1c178 is
// step 1's motion-end test and what follows, 0x09d1c1d8 the return path.
KIT_ENTRIES(em01_act_motion_then_action_25_a, inner(0x09d1c178), inner(0x09d1c1d8));
EM01_MOTION37_TOWARD_25(em01_act_motion_then_action_25_a, KIT_LABEL(0x09d1c178);, KIT_LABEL(0x09d1c1d8);)

// 0x09d1c1e8 em01_act_single_motion_62_a: motion 62 to its end, the flag word left alone.
EM01_SINGLE_MOTION(em01_act_single_motion_62_a, 62, begin_keeping_flags)

// 0x09d1c4f0 em01_act_motion_then_action_25_b: motion 37 toward action (0, 25).
EM01_MOTION37_TOWARD_25(em01_act_motion_then_action_25_b, , )

// 0x09d1c880 em01_act_single_motion_62_b: motion 62 to its end, the flag word left alone.
EM01_SINGLE_MOTION(em01_act_single_motion_62_b, 62, begin_keeping_flags)

// 0x09d1c9a0 em01_act_next_action_a: the common hand-over on every call.
EM01_HAND_OVER_AT_ONCE(em01_act_next_action_a)

// 0x09d1c9b0 em01_act_next_action_b: the common hand-over on every call.
EM01_HAND_OVER_AT_ONCE(em01_act_next_action_b)

}  // namespace game::em01
