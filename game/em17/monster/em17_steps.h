// What the em17 step routines and action handlers share: the step byte, the played-out test of a
// motion layer, the local-control byte, the action pair, the arguments of the motion starts and of
// the virtual action change, and the frame most handlers open (s0 = the monster at +8, ra at +12).
// Guest code: runs only with the CPU token, like every game body.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17::steps {

constexpr u32 MOTION_STARTING = 2;  // in GAME_ACTOR_COLLISION_FLAGS: cleared before a motion

inline u32 step_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 m, u32 step) { psp_store_u8(m + GAME_ACTOR_STATE_BYTES, step); }
inline void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1)); }
inline bool layer_ended(u32 m, u32 layer = 0) {
  return (psp_load_u16(m + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
inline bool controlled(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }
inline u32 group_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_SET); }
inline u32 index_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER); }
inline bool in_action(u32 m, u32 group, u32 index) { return group_of(m) == group && index_of(m) == index; }
inline void set_stance(u32 m, u32 stance) { psp_store_u8(m + GAME_ACTOR_GROUND, stance); }
inline void clear_motion_starting(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
}

// The registers of actor_set_motion (monster, record, blend 0, start frame 0).
inline void motion_args(u32 m, u32 record) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = record;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
}

// The registers of the virtual action change (monster, group, index, mode); returns its target,
// the word at byte 136 of the monster's virtual table.
inline u32 change_args(u32 m, u32 group, u32 index, u32 mode) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = group;
  kit::reg(R_A2) = index;
  kit::reg(R_A3) = mode;
  return psp_load_u32(psp_load_u32(m + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

// The step timer after one count; true when it has run out (0 or less).
inline bool count_down(u32 m) {
  const u32 left = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

// The marks some requests and handlers make: +1315 = 1, +1204 = 5, +862 = 5, +698 = 5, in order.
inline void marks(u32 m) {
  psp_store_u8(m + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u16(m + GAME_ACTOR_COUNTDOWN_698_, 5);
}

// The move angles (0, yaw, 0) and the registers of a move service (monster, the angles).
inline void move_args(u32 m) {
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM17_MONSTER_MOVE_ANGLES + 8, 0);
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = kit::add(m, EM17_MONSTER_MOVE_ANGLES);
}

// The air actions' floor tail: the height raised to the floor height when below it.
inline void floor_clamp(u32 m) {
  const f32 floor = psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT);
  if (psp_load_float(m + GAME_ACTOR_POSITION_Y) < floor) psp_store_float(m + GAME_ACTOR_POSITION_Y, floor);
}

// The touch-down speed of the landings: the floor reached in 30 updates, -10.0 when that would
// not go down.
inline void touch_down_speed(u32 m) {
  const f32 v = (psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) - psp_load_float(m + GAME_ACTOR_POSITION_Y)) / 30.0f;
  psp_store_float(m + GAME_ACTOR_LIFT_A, v);
  if (!(v < 0.0f)) psp_store_float(m + GAME_ACTOR_LIFT_A, -10.0f);
}

// The registers of a camera-event request (the camera, the event, the monster).
inline void camera_args(u32 m, u32 event) {
  kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
  kit::reg(R_A1) = event;
  kit::reg(R_A2) = m;
}

// The registers of the stepwise turn to the target: actor_turn_to_target_step (monster, 3640,
// motion 2 within the tolerance, 6 and 5 for the two sides).
inline void target_turn_args(u32 m) {
  kit::reg(R_A0) = m;
  kit::reg(R_A1) = 3640;
  kit::reg(R_A2) = 2;
  kit::reg(R_A3) = 6;
  kit::reg(R_T0) = 5;
}

// The spin of kind 22 (motion 42, the yaw word up by 512 per update) and of every other kind
// (motion 43, down by 512); a plain word addition.
inline u32 spin_motion(u32 m) { return psp_load_u8(m + GAME_ACTOR_KIND_BYTE) == 22 ? 42 : 43; }
inline void spin_yaw(u32 m) {
  const u32 d = psp_load_u8(m + GAME_ACTOR_KIND_BYTE) == 22 ? 512 : kit::neg(512);
  psp_store_u32(m + GAME_ACTOR_YAW, kit::add(psp_load_u32(m + GAME_ACTOR_YAW), d));
}

// One update of the fade-outs' last step: one count of the step timer while it is above 0, then
// the fade level timer / 150 x 255 while the timer is at least 1; true when the timer is spent and
// this machine controls the monster (the final change is due).
inline bool fade_step(u32 m) {
  const u32 t = psp_load_u32(m + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
  const u32 left = psp_load_u32(m + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(left) >= 1) {
    psp_store_u8(m + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(kit::as_signed(left)) / 150.0f * 255.0f) & 0xFF);
    return false;
  }
  return controlled(m);
}

// The registers of the animator's frame tests on layer 0 (animator, layer 0, frame in f12).
inline void frame_args(u32 m, f32 frame) {
  kit::reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  kit::reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// The frame of a handler: s0 = the monster at +8, ra at +12, 16 bytes.
inline constexpr kit::frame_layout STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

}  // namespace game::em17::steps

// One update of the approach wait: the approach step (monster, LIMIT, 1) while the approach flag
// +1591 is set, done when its low byte answers 1; else one count of the step timer, done when it
// has run out. DONE names the bool that receives the answer.
#define EM17_APPROACH_WAIT(N, LIMIT, DONE)                              \
  bool DONE;                                                            \
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {         \
    kit::reg(R_A0) = kit::reg(R_S0);                                    \
    kit::reg(R_A1) = (LIMIT);                                           \
    kit::reg(R_A2) = 1;                                                 \
    KIT_CALL_NOADDR(N, game_task::actor_approach_step);                 \
    DONE = (kit::reg(R_V0) & 0xFF) == 1;                                \
  } else {                                                              \
    DONE = ::game::em17::steps::count_down(kit::reg(R_S0));             \
  }

// The fade-outs' last step: the fade, then action (5, 4) with mode 4 while this machine controls
// the monster.
#define EM17_FADE_OUT(N) \
  if (::game::em17::steps::fade_step(kit::reg(R_S0))) KIT_CALL_TO_NOADDR(N, change_args(kit::reg(R_S0), 5, 4, 4))
