// The em15 group-0 action handlers of the first block and the default layer motion: each handler
// is one frame of a state machine over the action step, started by a motion of the actor's table
// and ended through the idle end or a repeated request. The object lives in s0 across the calls.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

constexpr u32 ACTION_FRAMES = 30;
constexpr u32 SNAP_WINDOW = 1024;  // a yaw within -512..+511 of the target is snapped to it
constexpr u32 SNAP_HALF = 512;
constexpr f32 TURN_DONE_FRAME = 60.0f;

}  // namespace

// 0x09d1ecb0 em15_layer_default_motion_if_idle
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em15_layer_default_motion_if_idle) {
  KIT_BEGIN(em15_layer_default_motion_if_idle);
  KIT_FRAME_OPEN(FRAME_16_RA);
  {
    const u32 object = reg(R_A0);
    const u32 layer = reg(R_A1);
    const u32 flags = psp_load_u16(kit::add(object + GAME_ACTOR_LAYER_FLAGS, kit::mul(layer, GAME_ACTOR_LAYER_STRIDE)));
    if ((flags & PLAYING) == 0 && layer < 3) {
      layer_motion_args(object, layer == 0 ? 1001 : layer == 1 ? 1201 : 1401, layer);
      KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ed40 psp_func_09D1ED40
// Motion 1 for at most 30 frames of layer 0, counted only while the control flag is set.
KIT_BODY(psp_func_09D1ED40) {
  KIT_BEGIN(psp_func_09D1ED40);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ACTION_FRAMES);
  } else if (step_of(reg(R_S0)) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
             !(layer_plays(reg(R_S0), GAME_ACTOR_LAYER_FLAGS) && timer_running(reg(R_S0)))) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1edf0 psp_func_09D1EDF0
// Motion 1 until layer 0 ends, waiting also while the control flag is clear.
KIT_BODY(psp_func_09D1EDF0) {
  KIT_BEGIN(psp_func_09D1EDF0);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
             !layer_plays(reg(R_S0), GAME_ACTOR_LAYER_FLAGS)) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two handlers that end by asking for action (0, 3) with argument 4, again in every frame of
// step 2 while the control flag is set (the request drops it while the flag is clear).
#define EM15_MOTION_THEN_REQUEST_0_3(F, RECORD)                                        \
  KIT_BODY(F) {                                                                        \
    KIT_BEGIN(F);                                                                      \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                                \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                             \
    if (step_of(reg(R_S0)) == 0) {                                                     \
      begin_action(reg(R_S0), RECORD);                                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                 \
    } else if (step_of(reg(R_S0)) == 1) {                                              \
      if (!layer_plays(reg(R_S0), LAYER1_FLAGS)) {                                     \
        next_step(reg(R_S0));                                                          \
        KIT_CALL_TO_NOADDR(2, request(reg(R_S0), 0, 3, 4));                            \
      }                                                                                \
    } else if (step_of(reg(R_S0)) == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) { \
      KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 0, 3, 4));                              \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }

// 0x09d1ee78 psp_func_09D1EE78
EM15_MOTION_THEN_REQUEST_0_3(psp_func_09D1EE78, 101)

// 0x09d1ef40 psp_func_09D1EF40
EM15_MOTION_THEN_REQUEST_0_3(psp_func_09D1EF40, 100)

// 0x09d1f008 psp_func_09D1F008
// Motion 102 until layer 1 ends, then idle.
KIT_BODY(psp_func_09D1F008) {
  KIT_BEGIN(psp_func_09D1F008);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 102);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f088 psp_func_09D1F088
// Motion 24 with layers 0 and 2 on their idle motions, restarted there whenever they end.
KIT_BODY(psp_func_09D1F088) {
  KIT_BEGIN(psp_func_09D1F088);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 24);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    layer_motion_args(reg(R_S0), 1001, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    layer_motion_args(reg(R_S0), 1401, 2);
    KIT_CALL_NOADDR(3, game_task::actor_set_layer_motion);
  } else if (step_of(reg(R_S0)) == 1 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_action_end_idle);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, em15_layer_default_motion_if_idle);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, em15_layer_default_motion_if_idle);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f160 psp_func_09D1F160
// Motion 105 until layer 1 ends, then idle.
KIT_ENTRIES(psp_func_09D1F160, resume(0x09d1f1b4));
KIT_BODY(psp_func_09D1F160) {
  KIT_BEGIN(psp_func_09D1F160);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 105);
    KIT_CALL(0x09d1f1ac, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A motion held for exactly 30 frames of step 1, then idle.
#define EM15_TIMED_MOTION_TO_IDLE(F, RECORD)                        \
  KIT_BODY(F) {                                                     \
    KIT_BEGIN(F);                                                   \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);             \
    ::game::reg(R_S0) = ::game::reg(R_A0);                          \
    if (step_of(reg(R_S0)) == 0) {                                  \
      begin_action(reg(R_S0), RECORD);                              \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);              \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ACTION_FRAMES); \
    } else if (step_of(reg(R_S0)) == 1 && !timer_running(reg(R_S0))) { \
      next_step(reg(R_S0));                                         \
      reg(R_A0) = reg(R_S0);                                        \
      KIT_CALL_NOADDR(2, em15_action_end_idle);                     \
    }                                                               \
    KIT_FRAME_RETURN();                                             \
    KIT_END();                                                      \
  }

// 0x09d1f1e0 psp_func_09D1F1E0
EM15_TIMED_MOTION_TO_IDLE(psp_func_09D1F1E0, 1)

// 0x09d1f270 psp_func_09D1F270
EM15_TIMED_MOTION_TO_IDLE(psp_func_09D1F270, 51)

// 0x09d1f300 em15_action_turn_toward_point
// Motion 54 facing the target point: the yaw snaps to the target once within half a step.
KIT_BODY(em15_action_turn_toward_point) {
  KIT_BEGIN(em15_action_turn_toward_point);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 54);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + EM15_MONSTER_ANGLE_1956, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 target = psp_load_u16(reg(R_S0) + EM15_MONSTER_ANGLE_1956);
      const u32 yaw = psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW);
      if ((kit::add(kit::sub(target, yaw), SNAP_HALF) & 0xFFFF) < SNAP_WINDOW) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, target);
      }
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TURN_DONE_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
  } else if (step_of(reg(R_S0)) == 2 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_action_end_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f408 em15_action_motion_with_sound_cues
// Motion 20 with the idle layers kept going and two sounds keyed to layer 1's frames.
KIT_BODY(em15_action_motion_with_sound_cues) {
  KIT_BEGIN(em15_action_motion_with_sound_cues);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_action(reg(R_S0), 20);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != 1001) {
      layer_motion_args(reg(R_S0), 1001, 0);
      KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    }
    // The test is against 1201 while 1401 is what is started: layer 2 restarts every time.
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID + 2 * 2) != 1201) {
      layer_motion_args(reg(R_S0), 1401, 2);
      KIT_CALL_NOADDR(3, game_task::actor_set_layer_motion);
    }
  } else if (step_of(reg(R_S0)) == 1 && !layer_plays(reg(R_S0), LAYER1_FLAGS)) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em15_action_end_idle);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, em15_layer_default_motion_if_idle);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, em15_layer_default_motion_if_idle);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 32;
  reg(R_A3) = 35;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(7, game_task::actor_layer_frame_sound);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 74;
  reg(R_A2) = 31;
  reg(R_A3) = 35;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(8, game_task::actor_layer_frame_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
