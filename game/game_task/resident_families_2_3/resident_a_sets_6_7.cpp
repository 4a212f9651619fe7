// ResidentActorA's scripted actions: the re-entry placement of set 5, set 6's walk-and-leap,
// defeat fade-out and two scenes, and set 7's leaps and returns to idle. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include <cmath>

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/resident_actor_a.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// One placement holds two points of three words: bytes 0 to 11 are where the actor stands, bytes
// 12 to 23 the point it faces. Entry 5, for example, starts at byte 120 of the table.
constexpr u32 PLACEMENT_SIZE = 24;
// The 16-byte quad lies at sp + 16, just above the saved registers at 4, 8 and 12, so writing it
// cannot overwrite the return address.
constexpr u32 REENTER_FRAME = 176, REENTER_QUAD = 16;
constexpr f32 REENTER_LIFT = 1300.0f;

// The two step counts bound the index into the jump tables: steps 0 to 8 for the walk-and-leap, 0
// to 6 for each scene. Adding a step means changing the count, the table and the labels together.
constexpr u32 WALK_LEAP_STEP_COUNT = 9;
constexpr u32 SCENE_STEP_COUNT = 7;
// The scripted actions store this value again on each call, so a step that ends the script must
// overwrite it after the entry code has run.
constexpr u32 SCRIPT_HOLD = 5;
// The walks go on only while the distance is greater than this, so exactly 100 counts as arrived.
constexpr f32 NEAR = 100.0f;
constexpr u32 LAYER0_PLAYING = 1;
constexpr u32 SHOWN = 0x8000;
constexpr u32 FADE_FRAMES = 150;
constexpr u32 RECORD_TIME = 1800;

// The 80-byte frames of the walk-and-leap (s1 = actor, s0 = its own block, f20 kept at +12) and
// of scene 321 (s0 = actor, f20 at +16).
constexpr u32 BIG_FRAME = 80;

// Reads only bit 0 of the halfword; other layer flags may be set without affecting the answer.
bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }

void clear_flags(u32 actor, u32 bits) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~bits);
}
void set_flags(u32 actor, u32 bits) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) | bits);
}
void store_point(u32 at, f32 x, f32 y, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
}
// Puts the actor at height 0 with no pitch or roll, so only x, z and the heading differ between
// the placements of the scene that waits for flag 322.
void place(u32 actor, f32 x, f32 z, u32 yaw) {
  store_point(actor + GAME_ACTOR_POSITION, x, 0.0f, z);
  psp_store_u32(actor + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
  psp_store_u32(actor + GAME_ACTOR_ROLL, 0);
}
// Reloads the step from memory instead of using a2, so it also works after calls and after
// motion_args or face_target_args, which overwrite a2.
void step_up(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(actor + GAME_ACTOR_STATE_BYTES), 1));
}
// The countdown of the scripted steps: true once the decremented count is 0 or less.
bool count_down(u32 actor) {
  // The count drops before it is tested: a timer of 90 gives true on the 90th call. There is no
  // stop at 0, so a timer already at 0 becomes -1 and also gives true.
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  // The comparison must be signed: 0 minus 1 is 0xFFFFFFFF, which as an unsigned number would look
  // like a very long wait.
  return kit::as_signed(left) <= 0;
}
// The distance to the target point over the ground (both heights taken as 0).
f32 ground_distance(u32 actor) {
  // Height is left out, so a slope cannot keep the actor from arriving. From (7370, 5800) to
  // (7550, 7200) the differences are -180 and -1400, which gives about 1411.5.
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  return std::sqrt(dx * dx + dz * dz);
}
// Fills all four argument registers for actor_set_motion. It zeroes a2, so a step number still
// kept there must be used before this runs.
void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// Passes the addresses of the two points, not their values, so position and target must be stored
// before yaw_between_points is called. The callers keep the low 16 bits of its answer as the
// heading.
void face_target_args(u32 actor) {
  reg(R_A0) = actor;
  reg(R_A1) = kit::add(actor, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor, GAME_ACTOR_TARGET_POINT);
}
// Writes the same value to a byte and to a halfword field. The set 6 scripts call it with 5 on
// entry and with 0 just before they leave for the next action.
void scripted_hold(u32 actor, u32 value) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, value);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, value);
}

}  // namespace

// 0x09b1b0a8 resident_a_set5_reenter: a0 = actor (s0). Once the world state lets the actor back,
// it is placed by its area's base id and sent on into set 7 (or set 0's action 11).
constexpr kit::frame_layout RESIDENT_A_SET5_REENTER_FRAME{REENTER_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_a_set5_reenter) {
  KIT_ENTER(resident_a_set5_reenter);
  // This return comes before the frame is opened, so there is nothing to restore. Only step 0 does
  // any work.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(RESIDENT_A_SET5_REENTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  // On a zero answer only the mode is written. The step byte stays 0, so the next call asks again.
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    goto done;
  }
  {
    // The locals sit in their own braces because a C++ goto may not jump past an initialisation
    // into its scope; the jumps to change and done rely on this.
    const u32 base = resident::area_base_id(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    const u32 seed = psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED);
    // Base 117 uses no table entry: x and z stay as they are, the actor is raised by 1300 and gets
    // ground value 2, the one the leaps use in flight. The jump skips the heading call, so yaw
    // stays 0.
    if (base == 117) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + REENTER_LIFT);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0);
      goto change;
    }
    // Any other area leaves position and heading untouched and ends in set 0's action 11 below.
    if (base != 39 && base != 38 && base != 34) goto change;
    // The seed's low bits spread actors over the entries: base 39 uses 4 to 7, base 38 uses 2 or
    // 3, base 34 only 0. With base 39 and seed 6, 6 & 3 is 2, so entry 6 is taken, at byte 144.
    const u32 entry = base == 39 ? 4 + (seed & 3) : base == 38 ? 2 + (seed & 1) : 0;
    const u32 e = RESIDENT_A_CORE_PLACEMENTS + PLACEMENT_SIZE * entry;
    const u32 quad = kit::add(reg(R_SP), REENTER_QUAD);
    // Copies raw words, so the float bits arrive unchanged. The first point goes to both the
    // position and the frame start, which therefore agree after the jump; the second goes to the
    // quad on the guest stack.
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + i, psp_load_u32(e + i));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_FRAME_START + i, psp_load_u32(e + i));
      psp_store_u32(quad + i, psp_load_u32(e + 12 + i));
    }
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_W, 0.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FRAME_START_W, 0.0f);
    psp_store_float(quad + VEC4_W, 0.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = quad;
  }
  KIT_CALL_NOADDR(2, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
change:
  {
    // The base id is worked out again because this label is reached both from the table placement
    // and from the two jumps that skip it. The choice here must match the one above: 117 gives (7,
    // 1), the three table areas (7, 0), the rest (0, 11).
    const u32 base = resident::area_base_id(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA));
    reg(R_A0) = reg(R_S0);
    reg(R_A3) = 0;
    if (base == 117) {
      reg(R_A1) = 7;
      reg(R_A2) = 1;
    } else if (base == 39 || base == 38 || base == 34) {
      reg(R_A1) = 7;
      reg(R_A2) = 0;
    } else {
      reg(R_A1) = 0;
      reg(R_A2) = 11;
    }
  }
  KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b1b730 resident_a_set7_high_leap: a0 = actor (s0). Motion 3, a leap of 200 up and 80
// forward from its frame 10 under 20 of gravity a call, the landing snapped to the ground, motion
// 5, then the decision.
constexpr kit::frame_layout RESIDENT_A_SET7_HIGH_LEAP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_a_set7_high_leap) {
  KIT_ENTER(resident_a_set7_high_leap);
  KIT_FRAME_OPEN(RESIDENT_A_SET7_HIGH_LEAP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  {
    // The step is read once, so a call runs one step and a newly stored step first takes effect on
    // the next call.
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
      clear_flags(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      motion_args(reg(R_S0), 3);
      KIT_CALL_NOADDR(1, actor_set_motion);
    } else if (step == 1) {
      // Step 1 polls the animator on each call and does not move the actor until frame 10 is
      // reached; the flight itself starts one call later, in step 2.
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = 10.0f;
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
        // The order is sideways, up, forward. The values go in only at take-off, after the wind-up
        // part of motion 3.
        store_point(reg(R_S0) + GAME_ACTOR_VELOCITY, 0.0f, 200.0f, 80.0f);
      }
    } else if (step == 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
      KIT_CALL_NOADDR(3, actor_move_by_velocity);
      // Gravity is taken off after the move, so the first flight call still uses the full lift of
      // 200, the second 180, and the lift is down to 0 after ten calls.
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) - 20.0f);
      // The flight ends at or below ground height, whatever the sign of the lift. This works
      // because the upward move has been made before the test is reached.
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
        // The last move may have carried the actor below the ground, so its height is set to
        // exactly the ground height.
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
        reg(R_A0) = reg(R_S0);
        // Without this the remaining fall and forward speed would still be stored when the landing
        // motion starts.
        KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
        motion_args(reg(R_S0), 5);
        KIT_CALL_NOADDR(5, actor_set_motion);
      }
    } else if (step == 3 && layer0_ended(reg(R_S0))) {
      // Unlike scripted_hold, this release treats the two fields differently: the area point block
      // is dropped while the scan hold is set to 5 once, on the way out.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, resident_a_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b1b948 resident_a_set6_walk_and_leap: a0 = actor. Placed, a walk toward a point, two
// motions, a leap toward a far point, three motions, then the wait for progress flag 321. The
// step blocks run in this frame with s1 = actor, s0 = its own block and a2 = the step.
constexpr kit::frame_layout RESIDENT_A_SET6_WALK_AND_LEAP_FRAME{
    BIG_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
// The first nine addresses are the step blocks labelled in the body, where the jump through the
// step table lands; the last two belong to the shared exit.
KIT_ENTRIES(resident_a_set6_walk_and_leap, inner(0x09b1b998), inner(0x09b1ba30), inner(0x09b1bad8),
            inner(0x09b1bb0c), inner(0x09b1bb5c), inner(0x09b1bbe0), inner(0x09b1bc44), inner(0x09b1bc78),
            inner(0x09b1bcac), inner(0x09b1bcf0), inner(0x09b1bcf4));
KIT_BODY(resident_a_set6_walk_and_leap) {
  KIT_BEGIN(resident_a_set6_walk_and_leap);
  KIT_FRAME_OPEN(RESIDENT_A_SET6_WALK_AND_LEAP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_A_WORK);
  // The hold is renewed before the step is chosen, which is why the last step clears it itself
  // before leaving.
  scripted_hold(reg(R_S1), SCRIPT_HOLD);
  reg(R_A2) = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
  // Keeps the table read within its nine words, and any larger step goes straight to the exit.
  // Step 4, for example, reads the word at offset 16 and lands on block E.
  if (reg(R_A2) >= WALK_LEAP_STEP_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(WALK_LEAP_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b1b998);  // A: placement and the start of the walk
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  clear_flags(reg(R_S1), 2);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  // Within this action bit 1 stays clear from the placement until the landing in block F sets it
  // again.
  clear_flags(reg(R_S1), 1);
  store_point(reg(R_S1) + GAME_ACTOR_POSITION, 7370.0f, 680.0f, 5800.0f);
  store_point(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 7550.0f, 680.0f, 7200.0f);
  face_target_args(reg(R_S1));
  KIT_CALL_NOADDR(1, yaw_between_points);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  motion_args(reg(R_S1), 2);
  KIT_CALL_NOADDR(2, actor_set_motion);
  // Caps the walk: block B gives up on its 300th call even if the actor never gets near the point.
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 300);
  goto exit;

  KIT_LABEL(0x09b1ba30);  // B: the walk, until near the point or out of time
  // The distance is kept in f20, a register that calls preserve, because yaw_between_points runs
  // before it is compared. The frame saves and restores f20 for the caller.
  guest_regs.f[20] = ground_distance(reg(R_S1));
  face_target_args(reg(R_S1));
  KIT_CALL_NOADDR(3, yaw_between_points);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  // count_down stands first so the timer drops on each call, whatever the distance. The walk ends
  // when either the time is up or the distance is 100 or less.
  if (!count_down(reg(R_S1)) && guest_regs.f[20] > NEAR) goto exit;
  step_up(reg(R_S1));
  motion_args(reg(R_S1), 1);
  KIT_CALL_NOADDR(4, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1bad8);  // C
  if (!layer0_ended(reg(R_S1))) goto exit;
  // a2 still holds the step here because nothing has been called since the dispatch. The store has
  // to come before motion_args, which sets a2 to 0.
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  motion_args(reg(R_S1), 50);
  KIT_CALL_NOADDR(5, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1bb0c);  // D: the far point
  if (!layer0_ended(reg(R_S1))) goto exit;
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  // This point only gives the heading at take-off. The flight is not steered to it and ends by
  // ground height, not by arrival.
  store_point(reg(R_S1) + GAME_ACTOR_TARGET_POINT, 9150.0f, 0.0f, 9850.0f);
  motion_args(reg(R_S1), 3);
  KIT_CALL_NOADDR(6, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1bb5c);  // E: the take-off at frame 10
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 10.0f;
  KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);
  // Until frame 10 the block leaves without changing the step, so the same test runs again on the
  // next call.
  if (reg(R_V0) == 0) goto exit;
  step_up(reg(R_S1));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
  reg(R_A0) = reg(R_S1);
  // Must come before the three stores below, which it would otherwise wipe out.
  KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);
  // A lift of 75 against an acceleration of -5 is used up after 15 applications, and from then on
  // the actor falls.
  psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 75.0f);
  psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -5.0f);
  psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 69.0f);
  face_target_args(reg(R_S1));
  KIT_CALL_NOADDR(9, yaw_between_points);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  // The angles used for the move are kept apart from the actor's own. Two of them are zeroed once
  // here, and the flight step fills in the yaw, so the leap follows the heading without tilt.
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_ROLL, 0);
  clear_flags(reg(R_S1), 1);
  goto exit;

  KIT_LABEL(0x09b1bbe0);  // F: the flight
  // Copied before each move, so the direction of flight follows the actor's current heading.
  psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_A_MOVE_ANGLES);
  KIT_CALL_NOADDR(10, actor_move_and_accelerate);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) > psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    goto exit;
  }
  step_up(reg(R_S1));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  motion_args(reg(R_S1), 5);
  KIT_CALL_NOADDR(11, actor_set_motion);
  reg(R_A0) = reg(R_S1);
  // Clears what is left of the leap's speeds and acceleration so they do not last into the motions
  // that follow.
  KIT_CALL_NOADDR(12, eboot::actor_clear_velocity_acceleration);
  set_flags(reg(R_S1), 1);
  goto exit;

  KIT_LABEL(0x09b1bc44);  // G
  if (!layer0_ended(reg(R_S1))) goto exit;
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  motion_args(reg(R_S1), 51);
  KIT_CALL_NOADDR(13, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1bc78);  // H
  if (!layer0_ended(reg(R_S1))) goto exit;
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  motion_args(reg(R_S1), 1);
  KIT_CALL_NOADDR(14, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1bcac);  // I: the wait for progress flag 321
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 321;
  KIT_CALL_NOADDR(15, eboot::progress_flag_test);
  // Only an answer of exactly 1 ends the wait; otherwise the step stays and the flag is asked for
  // again on the next call.
  if (reg(R_V0) != 1) goto exit;
  step_up(reg(R_S1));
  scripted_hold(reg(R_S1), 0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09b1bce8, resident_a_enter_action_0_1);  // resumes at the exit, 0x09b1bcf0
exit:
  // Each step leaves through here, including those that return early, because the frame was opened
  // before the dispatch.
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b1bcf4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1bd08 resident_a_set6_defeat_fade: a0 = actor (s1; s0 = its own block). The collapse,
// the record's entry, the record's time, a fade over 150 frames, then set 5's re-entry.
constexpr kit::frame_layout RESIDENT_A_SET6_DEFEAT_FADE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_a_set6_defeat_fade) {
  KIT_ENTER(resident_a_set6_defeat_fade);
  KIT_FRAME_OPEN(RESIDENT_A_SET6_DEFEAT_FADE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_A_WORK);
  reg(R_A1) = 1;
  // Runs on each call before the step is looked at, so it applies throughout the collapse, the
  // wait and the fade.
  KIT_CALL_NOADDR(1, actor_init_bytes_1206_1522);
  {
    const u32 step = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 1);
      motion_args(reg(R_S1), 43);
      KIT_CALL_NOADDR(2, actor_set_motion);
      // Set here but first counted in step 2, so the length of the collapse motion does not
      // shorten the 1800 counts.
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, RECORD_TIME);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, actor_gauge1_end);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, actor_clear_halfwords_1108_1220);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_A_BLINK_HOLD, 1);
      goto done;
    }
    if (step == 1) {
      if (!layer0_ended(reg(R_S1))) goto done;
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);
      motion_args(reg(R_S1), 44);
      KIT_CALL_NOADDR(5, actor_set_motion);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      // Made once, on the call that sees the collapse end, because the step has already moved on
      // to 2.
      KIT_CALL_NOADDR(6, eboot::record_sequence_step_b);
      goto done;
    }
    if (step == 2) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(7, eboot::record_kind_mode_check);
      // The order matters: while the check answers 0, count_down is not reached and the time
      // stands still. Only calls with a nonzero answer use up the 1800.
      if (reg(R_V0) == 0 || !count_down(reg(R_S1))) goto done;
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 3);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      goto done;
    }
    if (step != 3) goto done;
  }
  {
    const u32 left = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
    // Stops at 0, unlike count_down, because an actor that is not controlled can stay in this step
    // for any number of calls.
    if (kit::as_signed(left) > 0) psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(left, 1));
    const u32 n = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
    if (kit::as_signed(n) >= 1) {
      // The level follows the remaining count, cut to a whole number. The first call lowers 150 to
      // 149 and stores 253 (from 253.3), a count of 75 gives 127 and a count of 1 gives 1. At 0
      // nothing is written.
      psp_store_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL,
                   kit::trunc_w(kit::div_s(static_cast<f32>(kit::as_signed(n)), 150.0f) * 255.0f));
      goto done;
    }
    // After the fade, only a controlled actor asks for the next action. Others remain in step 3
    // with the timer at 0.
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 5;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(8, resident::action_change_of(reg(R_S1)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b1bed8 resident_a_set6_walk_then_wait_321: a0 = actor (s0). Placed, motion 1, a walk toward
// a point, motions 1, 11 and 50, then motion 11 until progress flag 321. The blocks run in this
// frame with a2 = the step.
constexpr kit::frame_layout RESIDENT_A_SET6_WALK_THEN_WAIT_321_FRAME{
    BIG_FRAME, {{R_RA, 28}, {R_S0, 24}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(resident_a_set6_walk_then_wait_321, inner(0x09b1bf20), inner(0x09b1bfa0), inner(0x09b1bfd8),
            inner(0x09b1c084), inner(0x09b1c0bc), inner(0x09b1c0f0), inner(0x09b1c124), inner(0x09b1c15c),
            inner(0x09b1c160));
KIT_BODY(resident_a_set6_walk_then_wait_321) {
  KIT_BEGIN(resident_a_set6_walk_then_wait_321);
  KIT_FRAME_OPEN(RESIDENT_A_SET6_WALK_THEN_WAIT_321_FRAME);
  reg(R_S0) = reg(R_A0);
  scripted_hold(reg(R_S0), SCRIPT_HOLD);
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
  // Seven table words exist, so a step of 7 or more does nothing beyond renewing the hold.
  if (reg(R_A2) >= SCENE_STEP_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(SCENE_321_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b1bf20);  // A2: placement
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_reset_size_percent);
  clear_flags(reg(R_S0), 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  store_point(reg(R_S0) + GAME_ACTOR_POSITION, 13007.0f, 0.0f, 3167.0f);
  store_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 13360.0f, 0.0f, 5724.0f);
  // A fixed starting heading, kept while the actor stands. The walk in C2 replaces it with the
  // computed one on its first call.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 3072);
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(2, actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  goto exit;

  KIT_LABEL(0x09b1bfa0);  // B2
  // Motion 1 is held by time, not by its own length: the 90 set at placement run out on the 90th
  // call of this block.
  if (!count_down(reg(R_S0))) goto exit;
  step_up(reg(R_S0));
  motion_args(reg(R_S0), 2);
  KIT_CALL_NOADDR(3, actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
  goto exit;

  KIT_LABEL(0x09b1bfd8);  // C2: the walk
  guest_regs.f[20] = ground_distance(reg(R_S0));
  face_target_args(reg(R_S0));
  KIT_CALL_NOADDR(4, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  // Same double ending as in the walk-and-leap: 300 calls at most, or sooner once the target is
  // within 100.
  if (!count_down(reg(R_S0)) && guest_regs.f[20] > NEAR) goto exit;
  step_up(reg(R_S0));
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(5, actor_set_motion);
  // The walk may end early with much of its 300 left, so the timer must be set afresh for the 90
  // calls of the next block.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 90);
  goto exit;

  KIT_LABEL(0x09b1c084);  // D2
  if (!count_down(reg(R_S0))) goto exit;
  step_up(reg(R_S0));
  motion_args(reg(R_S0), 11);
  KIT_CALL_NOADDR(6, actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 60);
  goto exit;

  KIT_LABEL(0x09b1c0bc);  // E2
  if (!count_down(reg(R_S0))) goto exit;
  step_up(reg(R_S0));
  motion_args(reg(R_S0), 50);
  KIT_CALL_NOADDR(7, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1c0f0);  // F2
  // Motion 50 is the one motion here that is waited out by its own end, so no timer is set for
  // this step.
  if (!layer0_ended(reg(R_S0))) goto exit;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  motion_args(reg(R_S0), 11);
  KIT_CALL_NOADDR(8, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1c124);  // G2: the wait for progress flag 321
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 321;
  KIT_CALL_NOADDR(9, eboot::progress_flag_test);
  // Motion 11, started by F2, is left alone while this waits. The step byte is not changed on
  // leaving either.
  if (reg(R_V0) != 1) goto exit;
  scripted_hold(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09b1c154, resident_a_enter_action_0_1);  // resumes at the exit, 0x09b1c15c
exit:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b1c160);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1c170 resident_a_set6_warp_then_wait_322: a0 = actor (s0). Three placements with timed
// motions, motion 22 while turning toward the target, then motion 1 until progress flag 322. The
// blocks run in this frame with a2 = the step.
constexpr kit::frame_layout RESIDENT_A_SET6_WARP_THEN_WAIT_322_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(resident_a_set6_warp_then_wait_322, inner(0x09b1c1b4), inner(0x09b1c224), inner(0x09b1c268),
            inner(0x09b1c2cc), inner(0x09b1c328), inner(0x09b1c360), inner(0x09b1c3a4), inner(0x09b1c3dc),
            inner(0x09b1c3e0));
KIT_BODY(resident_a_set6_warp_then_wait_322) {
  KIT_BEGIN(resident_a_set6_warp_then_wait_322);
  KIT_FRAME_OPEN(RESIDENT_A_SET6_WARP_THEN_WAIT_322_FRAME);
  reg(R_S0) = reg(R_A0);
  scripted_hold(reg(R_S0), SCRIPT_HOLD);
  reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
  if (reg(R_A2) >= SCENE_STEP_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(SCENE_322_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b1c1b4);  // A3: the first placement, hidden
  // Clears bit 15 so the actor is hidden at its first placement. B3 sets the bit again when the
  // 168 counts are over; the other motion flags are kept.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~SHOWN);
  step_up(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, actor_reset_size_percent);
  clear_flags(reg(R_S0), 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  place(reg(R_S0), 5570.0f, 7380.0f, 15474);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 168);
  goto exit;

  KIT_LABEL(0x09b1c224);  // B3: shown again with motion 2
  if (!count_down(reg(R_S0))) goto exit;
  // Shown on the same call that starts motion 2, so the hidden time ends exactly where the motion
  // begins.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | SHOWN);
  motion_args(reg(R_S0), 2);
  KIT_CALL_NOADDR(2, actor_set_motion);
  step_up(reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 68);
  goto exit;

  KIT_LABEL(0x09b1c268);  // C3: the second placement
  if (!count_down(reg(R_S0))) goto exit;
  step_up(reg(R_S0));
  // The jump to the second place and the change to motion 1 happen in one call, on the 68th count
  // of motion 2.
  place(reg(R_S0), 8210.0f, 7620.0f, 16384);
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(3, actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 178);
  goto exit;

  KIT_LABEL(0x09b1c2cc);  // D3: the third placement
  if (!count_down(reg(R_S0))) goto exit;
  step_up(reg(R_S0));
  // No timer is set from here on: E3 waits for motion 11 to end by itself, and F3 does the same
  // for motion 22.
  motion_args(reg(R_S0), 11);
  KIT_CALL_NOADDR(4, actor_set_motion);
  place(reg(R_S0), 8930.0f, 8707.0f, 12743);
  goto exit;

  KIT_LABEL(0x09b1c328);  // E3
  if (!layer0_ended(reg(R_S0))) goto exit;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A2), 1));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  motion_args(reg(R_S0), 22);
  KIT_CALL_NOADDR(5, actor_set_motion);
  goto exit;

  KIT_LABEL(0x09b1c360);  // F3: motion 22 while turning toward the target
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 128;
  reg(R_A2) = 0;
  // Turns before the end of the motion is tested, so the last call of motion 22 turns too. The
  // arguments overwrite a2, so the step is later raised from memory.
  KIT_CALL_NOADDR(6, actor_turn_toward_target);
  if (!layer0_ended(reg(R_S0))) goto exit;
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(7, actor_set_motion);
  step_up(reg(R_S0));
  goto exit;

  KIT_LABEL(0x09b1c3a4);  // G3: the wait for progress flag 322
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 322;
  KIT_CALL_NOADDR(8, eboot::progress_flag_test);
  if (reg(R_V0) != 1) goto exit;
  scripted_hold(reg(R_S0), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09b1c3d4, resident_a_enter_action_0_1);  // resumes at the exit, 0x09b1c3dc
exit:
  KIT_FRAME_RELOAD_RA();

  KIT_LABEL(0x09b1c3e0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b1c478 resident_a_set7_curve_leap: a0 = actor (s1); s0 keeps the leap step's answer.
constexpr kit::frame_layout RESIDENT_A_SET7_CURVE_LEAP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_a_set7_curve_leap) {
  KIT_ENTER(resident_a_set7_curve_leap);
  KIT_FRAME_OPEN(RESIDENT_A_SET7_CURVE_LEAP_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  {
    const u32 step = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 1);
      clear_flags(reg(R_S1), 2);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
      motion_args(reg(R_S1), 3);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 2;
      // The path of the leap is handled by resident_a_leap_setup and resident_a_leap_step; this
      // body only decides when the leap starts and when it counts as landed.
      KIT_CALL_NOADDR(2, resident_a_leap_setup);
      goto done;
    }
    if (step == 2) {
      if (layer0_ended(reg(R_S1))) {
        psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
        psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, SCRIPT_HOLD);
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);
      }
      goto done;
    }
    if (step != 1) goto done;
  }
  // Starts as 0 so that calls before frame 10, which make no leap step, fall through to the exit
  // below.
  reg(R_S0) = 0;
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 10.0f;
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  // The step does not change at take-off, so this test is made again on each call of the flight
  // and must hold for the leap to move on.
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, resident_a_leap_step);
    reg(R_S0) = reg(R_V0) & 0xFF;
  }
  // Landing needs both a nonzero answer from the leap step and a height at or below the ground.
  // Touching the ground before that does not end the leap.
  if (reg(R_S0) == 0 ||
      psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) > psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    goto done;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  motion_args(reg(R_S1), 5);
  KIT_CALL_NOADDR(6, actor_set_motion);
done:
  KIT_FRAME_RETURN();
}

// 0x09b1c5b0 resident_a_set7_hop_forward: a0 = actor (s1; s0 = its own block). A hop of 70 up
// and 50 forward from frame 10 with floors on the falling and forward speeds, landing on the
// ground when falling, motion 5, then the decision.
constexpr kit::frame_layout RESIDENT_A_SET7_HOP_FORWARD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_a_set7_hop_forward) {
  KIT_ENTER(resident_a_set7_hop_forward);
  KIT_FRAME_OPEN(RESIDENT_A_SET7_HOP_FORWARD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_A_WORK);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, SCRIPT_HOLD);
  {
    const u32 step = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 1);
      clear_flags(reg(R_S1), 2);
      motion_args(reg(R_S1), 3);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S1);
      // Clears first, then stores the hop's values. They are set in step 0 but not used for a move
      // until frame 10 is reached.
      KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 70.0f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 50.0f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -4.0f);
      psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Z, -1.0f);
      psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);
      psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_ROLL, 0);
      goto done;
    }
    if (step == 2) {
      if (layer0_ended(reg(R_S1))) {
        // Only the area point block is released; unlike the two other leaps of this set, this exit
        // does not write the scan hold.
        psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);
      }
      goto done;
    }
    if (step != 1) goto done;
  }
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 10.0f;
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
    psp_store_u32(reg(R_S1) + RESIDENT_ACTOR_A_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_A_MOVE_ANGLES);
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);
  }
  // Caps the fall at 50 and stops its acceleration. From 70, thirty steps of -4 give exactly -50,
  // which passes; the next gives -54 and is set back.
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < -50.0f) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -50.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, 0.0f);
  }
  // Keeps the hop moving forward: from 50, thirty steps of -1 reach 20, and the next, 19, is
  // raised to 20 with the braking switched off.
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) < 20.0f) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 20.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Z, 0.0f);
  }
  // The test for a falling lift is needed because this also runs before take-off, when the actor
  // still stands on the ground. The lift is then 70, and without the test the hop would end at
  // once.
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) < 0.0f &&
      psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    motion_args(reg(R_S1), 5);
    KIT_CALL_NOADDR(6, actor_set_motion);
  }
done:
  KIT_FRAME_RETURN();
}

// Actions 2 and 3 of set 7 leave the set at once, for action (0, 0).
constexpr kit::frame_layout RESA_SET7_TO_IDLE_FRAME{16, {{R_RA, 12}}};
// The step byte is set to 1 before the change is asked for, so further calls in the same action do
// not ask again. a0 still holds the actor, as nothing is called before the change.
#define RESA_SET7_TO_IDLE(F)                                        \
  KIT_BODY(F) {                                                     \
    KIT_ENTER(F);                                                   \
    KIT_FRAME_OPEN(RESA_SET7_TO_IDLE_FRAME);                        \
    if (psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 0) {     \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);          \
      reg(R_A1) = 0;                                                \
      reg(R_A2) = 0;                                                \
      reg(R_A3) = 0;                                                \
      KIT_CALL_TO_NOADDR(1, resident::action_change_of(reg(R_A0))); \
    }                                                               \
    KIT_FRAME_RETURN();                                             \
  }

// 0x09b1c768 resident_a_set7_to_idle_a
RESA_SET7_TO_IDLE(resident_a_set7_to_idle_a)
// 0x09b1c7b0 resident_a_set7_to_idle_b
RESA_SET7_TO_IDLE(resident_a_set7_to_idle_b)

}  // namespace game::game_task
