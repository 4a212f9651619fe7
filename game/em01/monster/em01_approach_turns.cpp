// The em01 approach and turn actions: the three approaches that run until the actor core has
// used up the distance to cover (one of them also on a frame budget), the two motion-driven
// turns to the target point and the stepped turn on motion 54, and the take-off into the air.
// Each handler keeps a 16-byte frame: s0 (the actor) +8, ra +12. Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 APPROACH_YAW_STEP = 64;
constexpr u32 SMALL_TURN_FLAG = 0x20000;
constexpr u32 TURN_STEP = 512;
constexpr f32 TURN_PHASE_END = 60.0f;
constexpr f32 LIFT_FRAME = 38.0f;
constexpr u32 AIRBORNE = 2;

inline bool own_rise_kind(u32 m) {
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  return kind == 11 || kind == 41 || kind == 49;
}

}  // namespace
}  // namespace game::em01

// An approach on RECORD: the actor core turns and counts the distance (options 0); the common
// hand-over once it reports the distance used up.
#define EM01_APPROACH(F, RECORD)                                                                    \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(actor()) == 0) {                                                                    \
      begin(actor());                                                                               \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
    } else if (step_of(actor()) == 1) {                                                             \
      reg(R_A0) = actor();                                                                          \
      reg(R_A1) = APPROACH_YAW_STEP;                                                                \
      reg(R_A2) = 0;                                                                                \
      KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);                             \
      if ((reg(R_V0) & 0xFF) == 1) {                                                                \
        set_step(actor(), 2);                                                                       \
        KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);                              \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// A motion-driven turn to the target point with the descriptor DESCRIPTOR; the small-turn flag
// cleared and the common hand-over once the actor core reports the turn complete.
#define EM01_DESCRIPTOR_TURN(F, DESCRIPTOR)                                                       \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                           \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
    if (step_of(actor()) == 0) {                                                                  \
      begin(actor());                                                                             \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_with_motion_b, ::kit::reg(R_S0), DESCRIPTOR); \
    } else if (step_of(actor()) == 1) {                                                           \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion, ::kit::reg(R_S0), DESCRIPTOR);   \
      if ((reg(R_V0) & 0xFF) == 1) {                                                              \
        set_step(actor(), 2);                                                                     \
        KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_clear, ::kit::reg(R_S0), SMALL_TURN_FLAG);     \
        KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 0);                            \
      }                                                                                           \
    }                                                                                             \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

namespace game::em01 {

// 0x09d1c8f8 em01_act_approach_target_a: the approach on motion 3.
EM01_APPROACH(em01_act_approach_target_a, 3)

// 0x09d1c9c0 em01_act_turn_to_target_a: the turn with the first descriptor.
EM01_DESCRIPTOR_TURN(em01_act_turn_to_target_a, EM01_TURN_DESCRIPTOR_A)

// 0x09d1ca70 em01_act_approach_target_b: the approach on motion 17.
EM01_APPROACH(em01_act_approach_target_b, 17)

// 0x09d1cb18 em01_act_turn_to_target_b: the turn with the second descriptor.
EM01_DESCRIPTOR_TURN(em01_act_turn_to_target_b, EM01_TURN_DESCRIPTOR_B)

// 0x09d1cbc8 em01_act_approach_target_timed: the approach on motion 10 that counts the distance
// only while it may turn, and ends too when the frame budget +1044 runs out.
KIT_BODY(em01_act_approach_target_timed) {
  KIT_BEGIN(em01_act_approach_target_timed);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 10, 0, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = APPROACH_YAW_STEP;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    if (count_ran_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, em01_end_action, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cc80 em01_act_step_turn_to_target: motion 54 with the yaw toward the target point fixed
// at the start; 512 units a frame (snapping within the window) until frame 60, then action
// (0, 17) through the common hand-over at the motion's end.
KIT_BODY(em01_act_step_turn_to_target) {
  KIT_BEGIN(em01_act_step_turn_to_target);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 0, 0);
    EM01_FACE_TARGET_POINT(2);
  } else if (step_of(actor()) == 1) {
    const u32 goal = psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET);
    const u32 yaw = psp_load_u32(actor() + GAME_ACTOR_YAW);
    const u32 d = kit::sub(goal, yaw) & 0xFFFF;
    if ((kit::add(d, TURN_STEP) & 0xFFFF) < 2 * TURN_STEP) {
      psp_store_u32(actor() + GAME_ACTOR_YAW, goal);
    } else if (d < 0x8000) {
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(yaw, TURN_STEP) & 0xFFFF);
    } else {
      psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(yaw, TURN_STEP) & 0xFFFF);
    }
    EM01_FRAME_REACHED(3, 0, TURN_PHASE_END);
    if (reg(R_V0) != 0) set_step(actor(), 2);
  } else if (step_of(actor()) == 2 && !layer_running(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(4, em01_end_action, ::kit::reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1cdb0 em01_act_take_off: motion 18 with the rise sub-state of the kind (15 for kinds 11,
// 41, 49, else 2); airborne from frame 38 of layer 0, and action (2, 14) once the sub-state ends.
KIT_BODY(em01_act_take_off) {
  KIT_BEGIN(em01_act_take_off);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    begin(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 18, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), own_rise_kind(actor()) ? 15 : 2);
    psp_store_u8(actor() + EM01_MONSTER_MOVE_FLAG, 0);
  } else if (step_of(actor()) == 1) {
    EM01_FRAME_WINDOW(3, 0, LIFT_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
      KIT_CALL_NOADDR_WITH(4, em01_substate_update, ::kit::reg(R_S0));
    }
  } else if (step_of(actor()) == 2) {
    KIT_CALL_NOADDR_WITH(5, em01_substate_update, ::kit::reg(R_S0));
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(6, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
