// The set-0 airborne actions: the leap or drop along the character's own axes, and the vertical
// jump, fall or ledge drop in world axes. Both probe for a ledge ahead while descending, land on
// the floor height +716 (or leave the mode, or take the long-fall action) and end with a landing
// motion. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// The 64-byte frame of both handlers: a local vector at +0, its turned copy at +16, the ledge
// probe's height output at +32, s0 (the variant) at +52, s1 (the character) at +56, ra at +60.
constexpr u32 AIR_FRAME = 64;
constexpr u32 AIR_VECTOR = 0;
constexpr u32 AIR_TURNED = 16;
constexpr u32 AIR_PROBE_OUT = 32;

// The three probe distances are passed in float registers f12 to f14, so both handlers load them
// directly before calling player_floor_band_probe.
constexpr f32 PROBE_AHEAD = 55.0f;
constexpr f32 PROBE_RISE = 180.0f;
constexpr f32 PROBE_RANGE = 30.0f;
constexpr u32 LEDGE_COUNT_LIMIT = 21;  // the leap's ledge hang needs fewer hangs than this
// Compared with >= against the frame counter, which has already counted the current frame: a
// touch-down on frame 29 is a normal landing, one on frame 30 a long fall.
constexpr u32 LONG_FALL_FRAMES = 30;
constexpr u32 SAVE_NO_LONG_FALL = 42;  // this save-list entry lands long falls normally

constexpr u32 PAD_FOLLOW_LANDING = 0x200;  // in PLAYER_CHARACTER_PAD_HELD

constexpr f32 LEAP_RISE = 18.0f;
constexpr f32 LEAP_FORWARD = 20.0f;
// Gives a braking of 20 / 80 = 0.25 a frame, so the forward speed is 17.5 after ten frames and 0
// from the 80th on.
constexpr f32 LEAP_FORWARD_FRAMES = 80.0f;  // the forward speed runs out over these
constexpr u32 LEAP_RISE_FRAMES = 19;        // twice the frames of the rise, for actor_arc_gravity_set
constexpr f32 DROP_FALL = -10.0f;
constexpr f32 DROP_FORWARD = 8.0f;

// Doubled at take-off: the jump leaves the ground at 15 * 2 = 30 a frame, or at 0.8 * 15 * 2 = 24
// when the ACT_FLAGGED bit is set.
constexpr f32 JUMP_SPEED = 15.0f;
constexpr f32 JUMP_SPEED_LEAN = 0.8f;
constexpr u32 JUMP_RISE_FRAMES = 20;
constexpr f32 FALL_SPEED = -9.0f;
constexpr f32 LEDGE_DROP_DOWN = 195.0f;
constexpr f32 LEDGE_DROP_BACK = -30.0f;

f32 fl(u32 pc, u32 offset) { return psp_load_float(pc + offset); }
void set_fl(u32 pc, u32 offset, f32 v) { psp_store_float(pc + offset, v); }
// The halfword is sign-extended, so 0x8000 reads as -32768 and fails the tests for a value above 0
// just as 0 does.
s32 mode_counter(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_HEALTH))); }
// The comparison is strict: the frame at the top of the arc, where the vertical speed is exactly
// 0, still counts as rising and neither probes nor lands.
bool descending(u32 pc) { return fl(pc, PLAYER_CHARACTER_VELOCITY + 4) < 0.0f; }
void set_velocity(u32 pc, f32 x, f32 y, f32 z) {
  set_fl(pc, PLAYER_CHARACTER_VELOCITY, x);
  set_fl(pc, PLAYER_CHARACTER_VELOCITY + 4, y);
  set_fl(pc, PLAYER_CHARACTER_VELOCITY + 8, z);
}
// A mode byte +668 that is set becomes 2 at take-off.
void mark_mode_airborne(u32 pc) {
  if (psp_load_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 2);
}
// Both handlers call this before they look at the step. The starting steps then store 0 again, so
// the first airborne frame counts as 1.
void count_frame(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER), 1)); }
// The local vector `v` kept in the frame, turned by the orientation rows into the frame's copy.
void turn_local(u32 pc, u32 sp, const f32 v[4], f32 out[3]) {
  // The guest-frame copies at sp + 0 and sp + 16 are only written here. The handlers move the
  // character with the host array out.
  for (u32 i = 0; i < 4; ++i) psp_store_float(sp + AIR_VECTOR + 4 * i, v[i]);
  pa::orientation_transform(pc, v, out);
  for (u32 i = 0; i < 3; ++i) psp_store_float(sp + AIR_TURNED + 4 * i, out[i]);
}
// The floor has been reached when its height is not below the character's.
bool floor_reached(u32 pc) { return !(fl(pc, PLAYER_CHARACTER_FLOOR_HEIGHT) < fl(pc, PLAYER_CHARACTER_Y)); }
// The height is set to the floor exactly, which removes the overshoot of the last move: y = -5
// over a floor at 0 becomes 0. This happens before the landing is chosen, so the health-out and
// long-fall exits also start from the floor.
void touch_down(u32 pc) {
  set_fl(pc, PLAYER_CHARACTER_Y, fl(pc, PLAYER_CHARACTER_FLOOR_HEIGHT));
  psp_store_u8(pc + PLAYER_CHARACTER_FALL_STATE, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
}
bool long_fall(u32 pc) { return kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER)) >= static_cast<s32>(LONG_FALL_FRAMES); }
// Only the low 16 bits of the yaw word are kept: 0x12345678 gives a target of 0x5678.
void aim_at_yaw(u32 pc) { psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(pc + PLAYER_CHARACTER_YAW)); }

}  // namespace

// Saved registers and their offsets in the frame. Both handlers share this layout, so a change to
// it or to the AIR_ offsets affects both.
constexpr kit::frame_layout AIR_LAYOUT{AIR_FRAME, {{R_RA, 60}, {R_S1, 56}, {R_S0, 52}}};

// 0x09a9c430 action_leap_and_land: a0 = character, a1 = variant (1: the drop, else the leap).
KIT_BODY(action_leap_and_land) {
  KIT_BEGIN(action_leap_and_land);
  KIT_FRAME_OPEN(AIR_LAYOUT);
  // The character and the variant move to s1 and s0 because the calls below may overwrite a0 and
  // a1, while callees have to preserve the s registers.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  count_frame(reg(R_S1));
  // Step 0 sets up the flight, step 1 is the flight itself, and each higher step waits for the
  // landing motion to end.
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK, 0);
    KIT_CALL_NOADDR_WITH(1, object_reset_1556, kit::reg(R_S1));
    if (reg(R_S0) == 1) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 15, 8, 32);
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
      // These speeds are in the character's own axes: x to the side, y up, z forward. They are
      // turned into world axes only when the position is moved.
      set_velocity(reg(R_S1), 0.0f, DROP_FALL, DROP_FORWARD);
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION, 0.0f);
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION + 4, pa::JUMP_GRAVITY);
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION + 8, 0.0f);
    } else {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 15, 0, 0);
      set_velocity(reg(R_S1), 0.0f, LEAP_RISE, LEAP_FORWARD);
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION, 0.0f);
      // Reads back the forward speed stored by set_velocity above, so it has to stay after that
      // call.
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION + 8, -(fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 8) / LEAP_FORWARD_FRAMES));
      // The vertical acceleration of the leap comes from this call and from nothing else in the
      // branch. It depends on the rise speed, so the velocity must be stored first; the test's
      // model gives -18 / 9 = -2 for 19 frames.
      KIT_CALL_NOADDR_WITH(4, eboot::actor_arc_gravity_set, kit::reg(R_S1), LEAP_RISE_FRAMES);
      mark_mode_airborne(reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 2, 0, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    // Byte +471 remembers which landing was taken: 1 for the pad-held one, 0 for the plain one.
    // The last step reads it to pick the next action.
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  } else if (pa::step_of(reg(R_S1)) == 1) {
    // Speeds in the character's own axes: the side and forward ones never turn backwards.
    for (u32 i = 0; i < 3; ++i) {
      // The speed changes before the position does, so the first airborne frame of a leap that
      // slows by 2 a frame rises by 16, not 18.
      set_fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 4 * i, fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 4 * i) + fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION + 4 * i));
    }
    // The vertical speed has no such limit and goes on growing downwards until the floor is
    // reached.
    if (fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY) < 0.0f) set_fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY, 0.0f);
    if (fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 8) < 0.0f) set_fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 8, 0.0f);
    {
      const f32 v[4] = {fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY), fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 4), fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 8),
                        fl(reg(R_S1), GAME_ACTOR_VELOCITY_W)};
      f32 d[3];
      turn_local(reg(R_S1), reg(R_SP), v, d);
      // Only the position receives the turned vector. The stored velocity stays in local axes, so
      // a change of orientation in flight bends the path.
      for (u32 i = 0; i < 3; ++i) set_fl(reg(R_S1), PLAYER_CHARACTER_POSITION_QUAD + 4 * i, fl(reg(R_S1), PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + d[i]);
    }
    // A rising character skips everything below, so it can neither catch a ledge nor land, even
    // with the floor already above it.
    if (!descending(reg(R_S1))) goto leave;
    guest_regs.f[12] = PROBE_AHEAD; guest_regs.f[13] = PROBE_RISE; guest_regs.f[14] = PROBE_RANGE; KIT_CALL_NOADDR_WITH(7, player_floor_band_probe, reg(R_S1), reg(R_SP) + AIR_PROBE_OUT);
    // The probe must answer exactly 1 here. The hang count is a signed byte: 20 passes, 21 is
    // refused, and 0x80 passes because it reads as -128.
    if (reg(R_V0) == 1 && mode_counter(reg(R_S1)) > 0 &&
        kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_LEDGE_COUNT))) < static_cast<s32>(LEDGE_COUNT_LIMIT)) {
      // The ledge test comes before the floor test, so when both hold in one frame the hang wins
      // and the height is not set to the floor.
      aim_at_yaw(reg(R_S1));
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 27, 4);
      goto leave;
    }
    if (!floor_reached(reg(R_S1))) goto leave;
    touch_down(reg(R_S1));
    // Only the local character leaves through pc_state_health_out. A remote one whose value is 0
    // or less goes on to an ordinary landing.
    if (mode_counter(reg(R_S1)) <= 0 && pc_is_local(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(9, pc_state_health_out, kit::reg(R_S1));
      goto leave;
    }
    if (long_fall(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(10, eboot::player_save_list_contains, kit::reg(R_S1), SAVE_NO_LONG_FALL);
      // A zero answer means the entry is not in the list, and action 38 takes over with the step
      // still at 1. Any other answer falls through to the normal landing.
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 38, 0);
        goto leave;
      }
    }
    // Advancing first covers both landing motions below, including the early exit of the pad-held
    // one.
    pa::advance_step(reg(R_S1));
    if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
        (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_FOLLOW_LANDING) != 0) {
      KIT_CALL_NOADDR_WITH(12, object_kind_dispatch, kit::reg(R_S1));
      // Only the low byte of the answer counts, so 0x100 is a no and the plain landing with motion
      // 62 follows.
      if ((reg(R_V0) & 0xFF) != 0) {
        psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
        KIT_CALL_NOADDR_WITH(13, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 16, 0, 0);
        goto leave;
      }
    }
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 62, 0, 0);
  } else {
    if (!pa::motion_ended(reg(R_S1))) goto leave;
    // The plain landing changes to action 8. The pad-held one requests action 32 or 70, depending
    // on a quest bit read now and not at touch-down.
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
      KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 8, 0);
    } else if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_BIT_100) != 0) {
      KIT_CALL_NOADDR_WITH(16, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 32, 0);
    } else {
      KIT_CALL_NOADDR_WITH(17, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 70, 0);
    }
  }
// Early exits jump here instead of returning, so each path reaches KIT_FRAME_RETURN for the frame
// opened at the top.
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9d378 action_jump_fall_land: a0 = character, a1 = variant (1: the fall, 2: the ledge
// drop, else the crouch and jump).
KIT_BODY(action_jump_fall_land) {
  KIT_BEGIN(action_jump_fall_land);
  KIT_FRAME_OPEN(AIR_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  count_frame(reg(R_S1));
  // This handler has one step more than the leap: 0 sets up, 1 is the crouch, 2 the flight, and
  // the rest wait for the landing motion.
  if (pa::step_of(reg(R_S1)) == 0) {
    if (reg(R_S0) == 1 || reg(R_S0) == 2) {
      if (reg(R_S0) == 2) {
        // Down 195 and 30 back along the facing; the turned vector's height is not used.
        set_fl(reg(R_S1), PLAYER_CHARACTER_Y, fl(reg(R_S1), PLAYER_CHARACTER_Y) - LEDGE_DROP_DOWN);
        const f32 v[4] = {0.0f, 0.0f, LEDGE_DROP_BACK, 0.0f};
        f32 d[3];
        turn_local(reg(R_S1), reg(R_SP), v, d);
        set_fl(reg(R_S1), PLAYER_CHARACTER_POSITION_QUAD, fl(reg(R_S1), PLAYER_CHARACTER_POSITION_QUAD) + d[0]);
        set_fl(reg(R_S1), PLAYER_CHARACTER_Z, fl(reg(R_S1), PLAYER_CHARACTER_Z) + d[2]);
      }
      // The fall and the ledge drop go straight to the flight step, so the take-off code of step 1
      // does not run for them.
      pa::set_step(reg(R_S1), 2);
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 2, 0, 0);
      // This zeroes the velocity and the acceleration, so the fall speed and gravity have to be
      // stored after it.
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));
      set_fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 4, FALL_SPEED);
      set_fl(reg(R_S1), PLAYER_CHARACTER_ACCELERATION + 4, pa::JUMP_GRAVITY);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 12, reg(R_S0) == 1 ? 4 : 0, 22);
    } else {
      pa::set_step(reg(R_S1), 1);
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 11, 2, 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(6, object_reset_1556, kit::reg(R_S1));
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  } else if (pa::step_of(reg(R_S1)) == 1) {
    if (!pa::motion_ended(reg(R_S1))) goto leave;
    pa::set_step(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));
    {
      const f32 factor = (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 ? JUMP_SPEED_LEAN : 1.0f;
      set_fl(reg(R_S1), PLAYER_CHARACTER_VELOCITY + 4, factor * JUMP_SPEED * 2.0f);
    }
    // Must follow the store of the vertical speed, from which the deceleration is derived: in the
    // test's model 30 gives -30 / 10 = -3 a frame.
    KIT_CALL_NOADDR_WITH(9, eboot::actor_arc_gravity_set, kit::reg(R_S1), JUMP_RISE_FRAMES);
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 12, 2, 0);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
    mark_mode_airborne(reg(R_S1));
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    // Restarting the counter at take-off keeps the crouch frames out of the long-fall count.
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  } else if (pa::step_of(reg(R_S1)) == 2) {
    // Here the speeds are in world axes, so no turn by the orientation is needed before the move.
    KIT_CALL_NOADDR_WITH(12, eboot::actor_motion_integrate, kit::reg(R_S1));
    if (!descending(reg(R_S1))) goto leave;
    // The ledge drop skips the probe for its whole flight, so it cannot request action 27 again
    // from here.
    if (reg(R_S0) != 2) {
      guest_regs.f[12] = PROBE_AHEAD; guest_regs.f[13] = PROBE_RISE; guest_regs.f[14] = PROBE_RANGE; KIT_CALL_NOADDR_WITH(13, player_floor_band_probe, reg(R_S1), reg(R_SP) + AIR_PROBE_OUT);
      // Unlike the leap, any non-zero answer is accepted, and the hang count is not looked at.
      if (reg(R_V0) != 0 && mode_counter(reg(R_S1)) > 0) {
        aim_at_yaw(reg(R_S1));
        KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 27, 12);
        goto leave;
      }
    }
    if (!floor_reached(reg(R_S1))) goto leave;
    touch_down(reg(R_S1));
    if (mode_counter(reg(R_S1)) <= 0 && pc_is_local(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(15, pc_state_health_out, kit::reg(R_S1));
      goto leave;
    }
    if (long_fall(reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(16, eboot::player_save_list_contains, kit::reg(R_S1), SAVE_NO_LONG_FALL);
      if (reg(R_V0) == 0) {
        // The action-change method itself: the lock applies, bit 2 of +1040 is not set.
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = 0;
        reg(R_A2) = 38;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(17, pc_set_action);
        goto leave;
      }
    }
    // The pad has no say in this landing: motion 13 is the only one, and its end leads to action
    // 3.
    pa::advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(18, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 13, 0, 0);
  } else {
    if (pa::motion_ended(reg(R_S1))) KIT_CALL_NOADDR_WITH(19, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 3, 0);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
