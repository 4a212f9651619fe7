// The em15 entrances: the scripted ten-step scene of group 6, the area entry choice of group 5,
// the two timed descents of group 7 and the flagged two-motion action of group 4. The object
// lives in s0 across the calls. Main thread only, while em15 is switched in.
#include <cmath>

#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em15 {
namespace {

using namespace action;

// Drives em15's arrivals and one posed action as step machines: a call reads the object's step,
// does that step's work, and stores the next step once a timer, an animation frame or a height
// test allows it. The scripted scene jumps through an address table, while the others compare the
// step directly. The area choice picks a start height and hands over by a request, in one branch
// to the descent group. Steps persist in the object between calls, and the small helpers load
// guest argument registers just before each guest call, because a call may overwrite them.
constexpr u32 IN_THE_AIR = 2;
// Steps 0 to 9 have a case. The last case stores 10, which fails the range check, so the finished
// scene no longer dispatches.
constexpr u32 ENTRANCE_STEPS = 10;
// Written to two fields on each call of the scene, before the dispatch, so both are renewed for as
// long as the scene is running, whatever the step.
constexpr u32 ENTRANCE_HOLD = 5;
constexpr u32 ENTRANCE_WAIT_FRAMES = 180;
// Upper bound on the walk, so the scene goes on even if the object never gets near its point.
constexpr u32 ENTRANCE_WALK_FRAMES = 300;
// Inclusive and measured on the ground plane: offsets of 120 and 160 give exactly 200 and end the
// walk.
constexpr f32 ENTRANCE_NEAR = 200.0f;
constexpr u32 ENTRANCE_TURNED_YAW = 6144;
constexpr u32 ENTRANCE_FLAG = 329;
constexpr u32 HIGH_ENTRY_AREA = 22;
constexpr u32 HIGH_ENTRY_YAW = 8192;
// Table entry meaning that the area has no substitute and its own number is used.
constexpr u32 AREA_ITSELF = 0xFFFF;
// Stored while the play record still answers 0. The step stays 0 then, so the next call asks
// again.
constexpr u32 NOT_ENTERED_MODE = 2;
// The gentle fall speed, negative being downward. It is the starting value of the descent, the
// speed at which braking stops, and the fallback when the approach speed comes out zero or upward.
constexpr f32 SLOW_FALL = -10.0f;
// Used twice with opposite signs: the preset loop subtracts it once per round to build up speed,
// and the first falling step adds it back once per frame. A preset of -16 therefore takes 8 frames
// to return to -10, and since these values are exact in binary it lands on -10 without overshoot.
constexpr f32 FALL_GAIN = 0.75f;
// Tested after the new speed is stored, so the preset can pass it by one round: starting from -10,
// round 254 stores -200.5 and stops there.
constexpr f32 FAST_FALL_LIMIT = -200.0f;
// Height above the ground that the preset leaves for the slow part. From 1100 above the ground,
// 100 remain to be used up: the rounds subtract 10.75, 11.5 and so on up to 16, the eighth takes
// the rest to -7, and the fall starts at -16. At 1000 or lower the loop is skipped and the speed
// stays -10.
constexpr f32 PRESET_MARGIN = 1000.0f;
// Multiplied by the object's size factor and added to the ground height. With size 1 and ground 0
// a height of 630 still falls on and 629 may begin the approach, but only when one of the three
// animation frames is hit, so the object can sink further first.
constexpr f32 APPROACH_HEIGHT = 630.0f;
// Divides the remaining height into a speed per frame: 600 above the ground gives -20. An object
// already at or below the ground would get zero or a positive speed, and gets the slow fall
// instead.
constexpr f32 APPROACH_FRAMES = 30.0f;
// Counted down after each move and finished only when it drops below zero, which makes 31 moves.
// At -20 that adds up to 620 for a height of 600, so touch-down sets the height to the ground
// exactly, and the clamp at the end of each call catches an object that is already under it.
constexpr u32 APPROACH_TIMER = 30;
constexpr u32 LANDING_KIND = 1;  // the camera record's landing kind
// Set when the pose starts and cleared when it ends, so the two calls must name the same bit.
constexpr u32 POSE_FLAG = 0x20000;
constexpr f32 POSE_FRAME = 52.0f;

f32 height(u32 object) { return psp_load_float(object + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 object) { return psp_load_float(object + GAME_ACTOR_GROUND_HEIGHT); }

// Writes the position only; yaw, the ground byte and the step are left for the caller to set.
void place(u32 object, f32 x, f32 y, f32 z) {
  psp_store_float(object + GAME_ACTOR_POSITION, x);
  psp_store_float(object + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(object + GAME_ACTOR_POSITION_Z, z);
}

// Arguments of the animation frame tests: the address of the animator inside the object, 0, and
// the frame in f12. They must be loaded again before each test, even for the same object, because
// the previous call may have changed them. The answer comes back in v0.
void window_args(u32 object, f32 frame) {
  reg(R_A0) = kit::add(object, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

// The second argument is the address of the pitch field, not its value.
void move_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = kit::add(object, GAME_ACTOR_PITCH);
}

// Yaw is left out on purpose of keeping the heading: only the lean is removed. The zeros are
// stored as integer words.
void clear_tilt(u32 object) {
  psp_store_u32(object + GAME_ACTOR_PITCH, 0);
  psp_store_u32(object + GAME_ACTOR_ROLL, 0);
}

// The step the scene goes to: the one the switch read (kept in a2) plus one.
void scene_next(u32 object) { set_step(object, (reg(R_A2) + 1) & 0xFF); }

}  // namespace

// 0x09d25938 em15_action_scripted_entrance
// The case blocks run with the object in s0 and a0 and the step in a2; the walk keeps the
// position and the target with their heights cleared at +16 and +32 of the 64-byte frame (ra at +60, s0 at +56).
KIT_ENTRIES(em15_action_scripted_entrance, inner(0x09d2597c), inner(0x09d25a0c), inner(0x09d25a48),
            inner(0x09d25aec), inner(0x09d25b3c), inner(0x09d25b7c), inner(0x09d25bf0), inner(0x09d25c34),
            inner(0x09d25c68), inner(0x09d25c9c), inner(0x09d25cd0), inner(0x09d25cd4));
// The two 16-byte work vectors at +16 and +32 end at +48, below the saved registers, so filling
// them cannot damage s0 or ra.
constexpr kit::frame_layout FRAME_OF_EM15_ACTION_SCRIPTED_ENTRANCE{64, {{R_RA, 60}, {R_S0, 56}}};
KIT_BODY(em15_action_scripted_entrance) {
  KIT_BEGIN(em15_action_scripted_entrance);
  KIT_FRAME_OPEN(FRAME_OF_EM15_ACTION_SCRIPTED_ENTRANCE);
  reg(R_S0) = reg(R_A0);
  // Done before the step is looked at, so it also happens on calls where the step is past the last
  // case.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, ENTRANCE_HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, ENTRANCE_HOLD);
  // The step must stay in a2 through the jump, since some cases compute the next step from it.
  reg(R_A2) = step_of(reg(R_S0));
  // Checked before the table read, because a larger step would index past the ten addresses.
  if (reg(R_A2) >= ENTRANCE_STEPS) KIT_JUMP(0x09d25cd0);
  KIT_JUMP(psp_load_u32(EM15_ENTRANCE_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09d2597c);  // placed at the spot, facing the point, motion 1 for 180 frames
  // Needs no argument setup: a0 still holds the object from the caller, as the dispatch used only
  // a2.
  KIT_CALL_NOADDR(1, game_task::actor_reset_size_percent);
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  place(reg(R_S0), 12220.0f, 0.0f, 10119.0f);
  // The target is stored before the yaw call because that call receives its address. From the
  // start spot the point is about 2932 away, so the walk has some 2732 to cover before it counts
  // as near.
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 9290.0f);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, 0.0f);
  psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, 10238.0f);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  // Only the low 16 bits of the returned angle are kept.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ENTRANCE_WAIT_FRAMES);
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25a0c);
  if (!timer_running(reg(R_S0))) {
    // Runs before the motion arguments are loaded, while a2 still holds the step that was read.
    // Cases that make a guest call before advancing store a literal step instead, because a2 need
    // not survive a call.
    scene_next(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ENTRANCE_WALK_FRAMES);
    motion_args(reg(R_S0), 3);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25a48);  // the walk: to within 200 of the point, or 300 frames
  {
    const u32 a = kit::add(reg(R_SP), 16), b = kit::add(reg(R_SP), 32);
    // Copies four words each, including the one after z, as raw bits.
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(a + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      psp_store_u32(b + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_TARGET_POINT + i));
    }
    psp_store_float(a + 4, 0.0f);
    psp_store_float(b + 4, 0.0f);
    const f32 dx = psp_load_float(a) - psp_load_float(b);
    const f32 dz = psp_load_float(a + 8) - psp_load_float(b + 8);
    const f32 d = std::sqrt(dx * dx + dz * dz);
    // The timer is asked first, so it is consulted on each pass of the walk and not only when the
    // object is still far away.
    if (!timer_running(reg(R_S0)) || d <= ENTRANCE_NEAR) {
      scene_next(reg(R_S0));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, ENTRANCE_TURNED_YAW);
      motion_args(reg(R_S0), 105);
    } else {
      KIT_JUMP(0x09d25cd0);
    }
  }
  KIT_CALL_NOADDR(5, game_task::actor_set_motion);
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25aec);
  // From here to the take-off the scene is paced by frames of the playing motion and no longer by
  // the step timer.
  window_args(reg(R_S0), 246.0f);
  KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 4);
    motion_args(reg(R_S0), 106);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    // Sub-state 14 is selected while the object is still on the ground; it is first updated when
    // the next step lifts the object off.
    args2(reg(R_S0), 14);
    KIT_CALL_NOADDR(8, em15_substate_set);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25b3c);
  window_args(reg(R_S0), 78.0f);
  KIT_CALL_NOADDR(9, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 5);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    reg(R_A0) = reg(R_S0);
    // The first update runs in the same call that marks the object airborne, so no frame is lost.
    // Its result is not read; the next step tests the landing.
    KIT_CALL_NOADDR(10, em15_substate_update);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25b7c);  // in the air under sub-state 14 until a curve ends on the ground
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, em15_substate_update);
  // Both conditions are needed: a curve that ends above the ground keeps the step, and so does
  // touching the ground in the middle of a curve. Only the low byte of the result counts.
  if ((reg(R_V0) & 0xFF) != 0 && height(reg(R_S0)) <= ground(reg(R_S0))) {
    set_step(reg(R_S0), 6);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    // Puts the object on a fixed spot, so the landing motion plays at the same place wherever the
    // curve ended.
    place(reg(R_S0), 9700.0f, 0.0f, 10855.0f);
    motion_args(reg(R_S0), 107);
    KIT_CALL_NOADDR(12, game_task::actor_set_motion);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25bf0);
  // The landing motion is left at frame 150; the two motions after it are each played until layer
  // 0 ends.
  window_args(reg(R_S0), 150.0f);
  KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S0), 7);
    motion_args(reg(R_S0), 114);
    KIT_CALL_NOADDR(14, game_task::actor_set_motion);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25c34);
  if (layer0_ended(reg(R_S0))) {
    scene_next(reg(R_S0));
    motion_args(reg(R_S0), 115);
    KIT_CALL_NOADDR(15, game_task::actor_set_motion);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25c68);
  if (layer0_ended(reg(R_S0))) {
    // Moves on to the flag wait with motion 1, the one the scene began with, so the object has a
    // motion to play however long the wait lasts.
    scene_next(reg(R_S0));
    motion_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(16, game_task::actor_set_motion);
  }
  KIT_JUMP(0x09d25cd0);

  KIT_LABEL(0x09d25c9c);  // the wait for progress flag 329
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ENTRANCE_FLAG;
  KIT_CALL_NOADDR(17, eboot::progress_flag_test);
  // The low byte must be exactly 1; with another answer the step is kept and the flag is asked for
  // again on the next call.
  if ((reg(R_V0) & 0xFF) == 1) {
    set_step(reg(R_S0), 10);
    reg(R_A0) = reg(R_S0);
    KIT_CALL(0x09d25cc8, em15_action_end_idle);  // returns to the shared exit
  }

  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d25cd4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26888 em15_action_area_entry_choice
// High above the fixed spot with the descent (7, 0) in the area whose entry is 22, else at the
// area's flight height with (2, 1); nothing until the record allows it.
KIT_BODY(em15_action_area_entry_choice) {
  KIT_BEGIN(em15_action_area_entry_choice);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  // This method reads the step but never advances it, so it relies on the request to take the
  // object out of step 0.
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, NOT_ENTERED_MODE);
    } else {
      {
        const u32 b = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
        // Entries are halfwords indexed by area number. Area 22 takes the high entry if its own
        // entry is 0xFFFF or 22, and another area takes it too if its entry is 22.
        u32 h = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
        if (h == AREA_ITSELF) h = b;
        reg(R_V1) = h;
      }
      if (reg(R_V1) == HIGH_ENTRY_AREA) {
        place(reg(R_S0), 5722.0f, 2300.0f, 4846.0f);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, HIGH_ENTRY_YAW);
        // Set before the motion is chosen and stored again after the call, so the object is
        // airborne for the request whatever the call leaves in this byte.
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
        motion_args(reg(R_S0), 15);
        KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
        KIT_CALL_TO_NOADDR(3, request(reg(R_S0), 7, 0, 0));
      } else {
        // Indexed by the object's own area field, not by the area number or the substitute read
        // above. Only the height changes; x and z stay as they were.
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                        psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
        KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 2, 1, 0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A timed descent: the fall-speed preset (its loop keeps the height left in f4, the speed in f1,
// 0.75 in f2, 0.0 in f3, -200.0 in f0 and 1 in a0), braking, the approach at frame 10, 86 or 160
// below 630 x size, 31 frames of approach, touch-down, then the successor. TO_3_13 marks byte
// +1315 at the start and asks for (3, 13, 1), asked again while controlled; otherwise idle.
#define EM15_TIMED_DESCENT(F, LOOP, CLAMP, TO_3_13)                                                      \
  KIT_ENTRIES(F, inner(LOOP), inner(CLAMP));                                                             \
  KIT_BODY(F) {                                                                                          \
    KIT_BEGIN(F);                                                                                        \
    KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);                                                  \
    ::game::reg(R_S0) = ::game::reg(R_A0);                                                               \
    if (step_of(reg(R_S0)) == 0) {                                                                       \
      set_step(reg(R_S0), 1);                                                                            \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);                                           \
      clear_collision_bit_2(reg(R_S0));                                                                  \
      clear_tilt(reg(R_S0));                                                                             \
      motion_args(reg(R_S0), 15);                                                                        \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                                   \
      reg(R_A0) = reg(R_S0);                                                                             \
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                                      \
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, SLOW_FALL);                                         \
      reg(R_A0) = reg(R_S0);                                                                             \
      KIT_CALL_NOADDR(3, em15_clear_tilt);                                                               \
      if (TO_3_13) psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);                                   \
      guest_regs.f[4] = height(reg(R_S0)) - (ground(reg(R_S0)) + PRESET_MARGIN);                         \
      if (guest_regs.f[4] > 0.0f) {                                                                      \
        guest_regs.f[1] = psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A);                                 \
        guest_regs.f[2] = FALL_GAIN;                                                                     \
        guest_regs.f[3] = 0.0f;                                                                          \
        guest_regs.f[0] = FAST_FALL_LIMIT;                                                               \
        reg(R_A0) = 1;                                                                                   \
        for (;;) {                                                                                       \
          KIT_LABEL(LOOP);                                                                               \
          guest_regs.f[1] = guest_regs.f[1] - guest_regs.f[2];                                           \
          guest_regs.f[4] = guest_regs.f[4] + guest_regs.f[1];                                           \
          psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, guest_regs.f[1]);                               \
          if (guest_regs.f[4] <= guest_regs.f[3] || guest_regs.f[1] < guest_regs.f[0]) break;            \
        }                                                                                                \
      }                                                                                                  \
    } else if (step_of(reg(R_S0)) == 1) {                                                                \
      move_args(reg(R_S0));                                                                              \
      KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);                                             \
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < SLOW_FALL) {                                   \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) + FALL_GAIN); \
      }                                                                                                  \
      if (!(ground(reg(R_S0)) + APPROACH_HEIGHT * psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE + 4) <=     \
            height(reg(R_S0)))) {                                                                        \
        window_args(reg(R_S0), 10.0f);                                                                   \
        KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);                                          \
        if (reg(R_V0) == 0) {                                                                            \
          window_args(reg(R_S0), 86.0f);                                                                 \
          KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);                                        \
        }                                                                                                \
        if (reg(R_V0) == 0) {                                                                            \
          window_args(reg(R_S0), 160.0f);                                                                \
          KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);                                        \
        }                                                                                                \
        if (reg(R_V0) != 0) {                                                                            \
          set_step(reg(R_S0), 2);                                                                        \
          motion_args(reg(R_S0), 11);                                                                    \
          KIT_CALL_NOADDR(8, game_task::actor_set_motion);                                               \
          {                                                                                              \
            const f32 v = (ground(reg(R_S0)) - height(reg(R_S0))) / APPROACH_FRAMES;                     \
            psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, v);                                           \
            if (!(v < 0.0f)) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, SLOW_FALL);                  \
          }                                                                                              \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, APPROACH_TIMER);                              \
        }                                                                                                \
      }                                                                                                  \
    } else if (step_of(reg(R_S0)) == 2) {                                                                \
      move_args(reg(R_S0));                                                                              \
      KIT_CALL_NOADDR(9, game_task::actor_move_by_velocity);                                             \
      {                                                                                                  \
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);                   \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                                          \
        reg(R_V1) = kit::as_signed(left) < 0 ? 1 : 0;                                                    \
      }                                                                                                  \
      if (reg(R_V1) != 0) {                                                                              \
        set_step(reg(R_S0), 3);                                                                          \
        motion_args(reg(R_S0), 19);                                                                      \
        KIT_CALL_NOADDR(10, game_task::actor_set_motion);                                                \
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));                           \
        clear_tilt(reg(R_S0));                                                                           \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                  \
        reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                            \
        reg(R_A1) = LANDING_KIND;                                                                        \
        reg(R_A2) = reg(R_S0);                                                                           \
        KIT_CALL_NOADDR(11, eboot::camera_shake_from_actor);                                             \
      }                                                                                                  \
    } else if (step_of(reg(R_S0)) == 3) {                                                                \
      if (layer0_ended(reg(R_S0))) {                                                                     \
        set_step(reg(R_S0), 4);                                                                          \
        if (TO_3_13) {                                                                                   \
          KIT_CALL_TO_NOADDR(12, request(reg(R_S0), 3, 13, 1));                                          \
        } else {                                                                                         \
          reg(R_A0) = reg(R_S0);                                                                         \
          KIT_CALL_NOADDR(13, em15_action_end_idle);                                                     \
        }                                                                                                \
      }                                                                                                  \
    } else if (step_of(reg(R_S0)) == 4 && TO_3_13 && controlled(reg(R_S0))) {                            \
      KIT_CALL_TO_NOADDR(14, request(reg(R_S0), 3, 13, 1));                                              \
    }                                                                                                    \
    /* The ground clamp. */                                                                              \
    KIT_LABEL(CLAMP);                                                                                    \
    guest_regs.f[1] = ground(reg(R_S0));                                                                 \
    if (height(reg(R_S0)) < guest_regs.f[1]) psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, guest_regs.f[1]); \
    KIT_FRAME_RETURN();                                                                                  \
    KIT_END();                                                                                           \
  }

// 0x09d269d0 em15_action_descend_timed_to_3_13
EM15_TIMED_DESCENT(em15_action_descend_timed_to_3_13, 0x09d26ab0, 0x09d26cc8, true)

// 0x09d26cf8 em15_action_descend_timed_to_idle
EM15_TIMED_DESCENT(em15_action_descend_timed_to_idle, 0x09d26dc8, 0x09d26fa8, false)

// 0x09d257e8 em15_action_flag_pose_to_0_33
// Motion 60 posed with flag 0x20000 until layer-0 frame 52, motion 76 for the prepared count,
// then (0, 33, 4), asked again while controlled.
KIT_BODY(em15_action_flag_pose_to_0_33) {
  KIT_BEGIN(em15_action_flag_pose_to_0_33);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  reg(R_A0) = reg(R_S0);
  // Repeated on each call, before the step is examined, so it also holds while the object waits in
  // the last step.
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_1522_to_5);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    clear_collision_bit_2(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    // Runs once, ahead of the motion and the flag, so both are applied to an action that has
    // already begun.
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 60);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    // The flag goes on after the motion is set and comes off after the next one is set, so it
    // covers the whole time motion 60 plays.
    args2(reg(R_S0), POSE_FLAG);
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    window_args(reg(R_S0), POSE_FRAME);
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 76);
      // Must follow the loading of the motion arguments, so that 12 is what a2 holds when the call
      // is made.
      reg(R_A2) = 12;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      args2(reg(R_S0), POSE_FLAG);
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // No step here loads this timer; its count has to be in place before the action starts. If it
    // is already used up, motion 76 gives way on the first call of this step.
    if (!timer_running(reg(R_S0))) {
      // The step is stored before the request, so if the request does not take hold the next call
      // lands in the retry branch and not in the timer test.
      set_step(reg(R_S0), 3);
      KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 0, 33, 4));
    }
  } else if (step_of(reg(R_S0)) == 3 && controlled(reg(R_S0))) {
    KIT_CALL_TO_NOADDR(9, request(reg(R_S0), 0, 33, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
