// The family-3 actor's (ResidentActorC's) action group 1: turning in place toward a heading from
// the point +1488, walking and sidestepping over the way +1900 with the heading followed a limited
// amount per frame, and the sidestep in four legs. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family3;

// Variants below 6 pick their start block from the table at LEG_ENTRIES. Larger ones must not
// index it, so they go straight to the shared setup, where no bonus byte is written.
constexpr u32 LEG_ENTRY_COUNT = 6;
// Serves the four-leg sidestep three times: as the first leg, as the second leg, and as the least
// total that the third and fourth legs take their shares of.
constexpr f32 LEG = 700.0f;
// The bit pattern fixes the exact single-precision value. A total of 2000 gives a third leg of 600
// and, with LEG_SHARE_LONG, a fourth of 1400.
constexpr f32 LEG_SHARE_SHORT = std::bit_cast<f32>(0x3E99999Au);  // 0.3
constexpr f32 LEG_SHARE_LONG = std::bit_cast<f32>(0x3F333333u);   // 0.7
// Compared with >, so a total of exactly 1500 still turns at the quicker leg rates.
constexpr f32 LONG_TOTAL = 1500.0f;

// The turn in place of one routine: its two motions, the turning window and the step per frame.
struct TurnForm {
  // The up motion goes with a turn that raises the yaw, the down motion with one that lowers it.
  u32 motion_up, motion_down;
  // The bounds are animation frames, and the yaw changes only between them. The rate counts 65536
  // to the full turn; it is multiplied by the actor's motion speed and then truncated.
  f32 window_start, window_end, rate;
  // Frame at which the motion is set again when a pass ends short of the target. In both forms it
  // lies two frames before window_start, so a repeat skips most of the lead-in.
  u32 restart_start;
};
// 409.6 is 0x8000 / 80, and the window from 8 to 88 is 80 frames long, so one pass at one frame
// per call nearly makes half a turn: truncated to 409 it covers 32720, and the last 48 units are
// left to the snap onto the target.
constexpr TurnForm TURN = {6, 5, 8.0f, 88.0f, std::bit_cast<f32>(0x43CCCCCDu), 6};
// The same relation with a window of 58 frames: 0x8000 / 58 is about 564.97, which becomes 564 a
// frame at speed 1.
constexpr TurnForm TURN_FAST = {8, 7, 6.0f, 64.0f, std::bit_cast<f32>(0x440D3DCBu), 4};

// The heading offset of a turn's direction mode, or 1 for a mode that keeps +1898.
constexpr u32 KEEP = 1;
// Mode 0 has a real offset of 0, so 0 cannot mean "no change"; KEEP equals none of the offsets.
// The caller has to test for it before adding, or the target would move by one unit.
u32 mode_offset(u32 mode) {
  if (mode == 0) return 0;
  if (mode == 1) return 0x8000;
  if (mode == 2) return 0x4000;
  if (mode == 3) return 0xC000;
  // With 65536 to the turn this is 210 degrees, rounded down: 65536 * 210 / 360 = 38229.3. A
  // heading of 0x1000 becomes 0xA555.
  if (mode == 4) return 38229;
  return KEEP;
}
// Distance from the yaw to the target in the direction of rising yaw, 0 to 0xFFFF. The yaw word
// may hold more than 16 bits, hence the mask: target 0x0100 and yaw 0x1FF00 give 0x0200. Below
// HALF_TURN the shorter way is up; otherwise the turn goes down, also when the two are exactly
// opposite.
u32 turn_difference(u32 actor) {
  return kit::sub(psp_load_u16(actor + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
}
// Loads the registers for one animation_frame_reached_test call, the float in f12. As with the
// other helpers of this kind, the call has to follow directly, since argument registers are not
// kept across calls.
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
// start is the frame the motion begins at: 0 on a routine's first frame, restart_start when a turn
// repeats.
void motion_args(u32 actor, u32 record, u32 start) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = start;
  reg(R_A3) = 0;
}
void heading_args(u32 actor) {
  reg(R_A0) = actor;
  reg(R_A1) = kit::add(actor, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor, GAME_ACTOR_TARGET_POINT);
}
// The flag is cleared at the end of each pass of a turn, both when the turn is finished and before
// its motion is set again.
void flag_args(u32 actor) {
  reg(R_A0) = actor;
  reg(R_A1) = TURN_MOTION_FLAG;
}

// The travel routines' own constants by variant.
u32 walk_motion(u32 v) { return v == 0 ? 2 : 3; }
// Variant 0 faces the point; every other value, not just 1, faces away from it.
u32 walk_offset(u32 v) { return v == 0 ? 0 : HALF_TURN; }
// Backward walking yields a negative z, so the sign is flipped to make the covered way positive.
// Movement against the expected direction lengthens what is left: variant 1 with z = 30 turns 100
// into 130.
f32 walk_progress(u32 v, f32 /*x*/, f32 z) { return v != 0 ? -z : z; }
u32 fast_offset(u32 v) { return v == 0 ? 0 : HALF_TURN; }
// Variant 2 shares the half-turn offset of variant 1, but its way is counted by positive z, so
// this condition cannot be merged with the one in fast_offset.
f32 fast_progress(u32 v, f32 /*x*/, f32 z) { return v == 1 ? -z : z; }
u32 side_motion(u32 v) { return v == 0 || v == 2 || v == 4 ? 20 : 22; }
// A quarter turn off the point's heading puts the point at the actor's side. Variant 4 takes
// 0xC000 although it plays motion 20, so the choice is not the one made in side_motion.
u32 side_offset(u32 v) { return v == 0 || v == 2 ? 0x4000 : 0xC000; }
// The magnitude serves both sides with one rule: an x of -30 and one of 30 each use up 30. Drift
// along z is not counted.
f32 side_progress(u32 /*v*/, f32 x, f32 /*z*/) { return vec::fabs(x); }
u32 bonus(u32 actor, u32 slow, u32 other) { return slow_kind(actor) ? slow : other; }

// The leg's turn rate for the kinds other than 66 and 73.
u32 leg_rate(u32 actor, u32 variant) {
  // The step byte doubles as the leg number, 1 to 4. Only the two middle legs turn faster; the
  // first and the last keep the 64 of the ordinary travels.
  const u32 step = step_of(actor);
  if (step != 2 && step != 3) return 64;
  if (psp_load_float(actor + RESIDENT_ACTOR_C_TOTAL_WAY) > LONG_TOTAL) return 768;
  return variant <= 1 ? 1536 : 2048;
}

}  // namespace

// A turn in place (FORM): a0 = actor (s0), a1 = direction mode (s1); s2 = the step per frame.
constexpr kit::frame_layout F3_TURN_IN_PLACE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Step 0 fixes the target and starts the motion without turning; step 1 turns on later frames,
// once the gate is clear and window_start is reached. Inside the window the yaw moves by s2 or,
// when (d + s2) & 0xFFFF < 2 * s2, straight to the target. With s2 = 409 that accepts d from -409
// to 408; at 409 the plain step lands there anyway. Past the window or the motion's end the same
// test chooses between finishing with step 2 and another pass. With s2 = 0 it never holds, so the
// motion repeats.
#define F3_TURN_IN_PLACE(F, FORM)                                                              \
  KIT_BODY(F) {                                                                                \
    KIT_ENTER(F);                                                                              \
    KIT_FRAME_OPEN(F3_TURN_IN_PLACE_FRAME);                                                    \
    reg(R_S0) = reg(R_A0);                                                                     \
    reg(R_S1) = reg(R_A1);                                                                     \
    if (step_of(reg(R_S0)) == 0) {                                                             \
      set_step(reg(R_S0), 1);                                                                  \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                          \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                    \
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFDu);       \
      if (mode_offset(reg(R_S1)) != KEEP) {                                                    \
        heading_args(reg(R_S0));                                                               \
        KIT_CALL_NOADDR(1, yaw_between_points);                                                \
        psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, kit::add(reg(R_V0), mode_offset(reg(R_S1)))); \
      }                                                                                        \
      motion_args(reg(R_S0), turn_difference(reg(R_S0)) < HALF_TURN ? FORM.motion_up : FORM.motion_down, 0); \
      KIT_CALL_NOADDR(2, actor_set_motion);                                                    \
      goto done;                                                                               \
    }                                                                                          \
    if (step_of(reg(R_S0)) != 1) goto done;                                                    \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;                    \
    frame_test_args(reg(R_S0), FORM.window_start);                                             \
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                                   \
    if (reg(R_V0) == 0) goto done;                                                             \
    reg(R_S2) = trunc_unsigned(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * FORM.rate); \
    if (!layer0_ended(reg(R_S0))) {                                                            \
      frame_test_args(reg(R_S0), FORM.window_end);                                             \
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);                                 \
      if (reg(R_V0) == 0) {                                                                    \
        const u32 d = turn_difference(reg(R_S0));                                              \
        const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);                              \
        u32 next;                                                                              \
        if ((kit::add(d, reg(R_S2)) & 0xFFFF) < kit::mul(2, reg(R_S2))) {                      \
          next = psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET);                             \
        } else if (d < HALF_TURN) {                                                            \
          next = kit::add(yaw, reg(R_S2)) & 0xFFFF;                                            \
        } else {                                                                               \
          next = kit::sub(yaw, reg(R_S2)) & 0xFFFF;                                            \
        }                                                                                      \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, next);                                       \
        goto done;                                                                             \
      }                                                                                        \
    }                                                                                          \
    if ((kit::add(turn_difference(reg(R_S0)), reg(R_S2)) & 0xFFFF) < kit::mul(2, reg(R_S2))) { \
      set_step(reg(R_S0), 2);                                                                  \
      flag_args(reg(R_S0));                                                                    \
      KIT_CALL_NOADDR(5, eboot::actor_flags_clear);                                            \
      reg(R_A0) = reg(R_S0);                                                                   \
      KIT_CALL_NOADDR(6, family3_enter_action_0_1);                                            \
      goto done;                                                                               \
    }                                                                                          \
    flag_args(reg(R_S0));                                                                      \
    KIT_CALL_NOADDR(7, eboot::actor_flags_clear);                                              \
    motion_args(reg(R_S0), turn_difference(reg(R_S0)) < HALF_TURN ? FORM.motion_up : FORM.motion_down, \
                FORM.restart_start);                                                           \
    KIT_CALL_NOADDR(8, actor_set_motion);                                                      \
  done:                                                                                        \
    KIT_FRAME_RETURN();                                                                        \
  }

// 0x09b1fea8 family3_turn_in_place
F3_TURN_IN_PLACE(family3_turn_in_place, TURN)
// 0x09b209f8 family3_turn_in_place_fast
F3_TURN_IN_PLACE(family3_turn_in_place_fast, TURN_FAST)

// A travel over the way +1900: a0 = actor (s0), a1 = variant (s1), a2 = bonus choice (s2).
// START (statements) is the first frame after the step byte; OFFSET(v) the heading offset from the
// point's heading, PROGRESS(v, x, z) the way this frame's displacement covers.
constexpr kit::frame_layout F3_TRAVEL_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
// Each frame of step 1 first corrects the heading, if the approach byte is set, then looks for the
// end. Kinds 66 and 73 with an arrival target finish inside ARRIVAL_RADIUS or when the step timer,
// read as signed, is no longer positive; the step stays 1 and the way is untouched. Otherwise
// PROGRESS is taken off the way, and 0 or less finishes with step 2. START may hold several
// statements but no comma outside parentheses, which would split the macro argument.
#define F3_TRAVEL(F, START, OFFSET, PROGRESS)                                                    \
  KIT_BODY(F) {                                                                                  \
    KIT_ENTER(F);                                                                                \
    KIT_FRAME_OPEN(F3_TRAVEL_FRAME);                                                             \
    reg(R_S0) = reg(R_A0);                                                                       \
    reg(R_S1) = reg(R_A1);                                                                       \
    reg(R_S2) = reg(R_A2);                                                                       \
    if (step_of(reg(R_S0)) == 0) {                                                               \
      set_step(reg(R_S0), 1);                                                                    \
      START;                                                                                     \
      goto done;                                                                                 \
    }                                                                                            \
    if (step_of(reg(R_S0)) != 1) goto done;                                                      \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                                     \
      heading_args(reg(R_S0));                                                                   \
      KIT_CALL_NOADDR(1, yaw_between_points);                                                    \
      turn_yaw_toward(reg(R_S0), kit::add(reg(R_V0), OFFSET(reg(R_S1))) & 0xFFFF,                \
                      slow_kind(reg(R_S0)) ? 1024 : 64);                                         \
    }                                                                                            \
    if (slow_kind(reg(R_S0)) && arrival_target(reg(R_S0))) {                                     \
      if (!(point_distance(reg(R_S0)) < ARRIVAL_RADIUS)) {                                       \
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);           \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                                  \
        if (kit::as_signed(left) > 0) goto done;                                                 \
      }                                                                                          \
      reg(R_A0) = reg(R_S0);                                                                     \
      KIT_CALL_NOADDR(2, family3_enter_action_0_1);                                              \
      goto done;                                                                                 \
    }                                                                                            \
    reg(R_A0) = reg(R_S0);                                                                       \
    reg(R_A1) = kit::add(reg(R_SP), 16);                                                         \
    KIT_CALL_NOADDR(3, actor_root_motion_scaled);                                                \
    {                                                                                            \
      const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) -                    \
                       PROGRESS(reg(R_S1), psp_load_float(reg(R_SP) + 16), psp_load_float(reg(R_SP) + 24)); \
      psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);                               \
      if (left > 0.0f) goto done;                                                                \
    }                                                                                            \
    set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));                                        \
    reg(R_A0) = reg(R_S0);                                                                       \
    KIT_CALL_NOADDR(4, family3_enter_action_0_1);                                                \
  done:                                                                                          \
    KIT_FRAME_RETURN();                                                                          \
  }

// The travel body uses call numbers 1 to 4, so START statements pass 5 onward as N. This expands
// to two statements and needs braces under an if.
#define F3_START_MOTION(N, RECORD)   \
  motion_args(reg(R_S0), RECORD, 0); \
  KIT_CALL_NOADDR(N, actor_set_motion)

// 0x09b201a0 family3_walk_to_point: forward (a1 = 0) or backward.
F3_TRAVEL(family3_walk_to_point, F3_START_MOTION(5, walk_motion(reg(R_S1))), walk_offset, walk_progress)

// 0x09b203f0 family3_fast_walk_to_point: motions 45, 46 (with task object 9) and 37 (with 27).
F3_TRAVEL(family3_fast_walk_to_point,
          if (reg(R_S1) <= 2) {
            // Variants 3 and up skip the motion and the task object, yet the bonus byte after the
            // block is still written: for kinds 66 and 73 it is 200 when a2 is 1 and 100
            // otherwise, for other kinds 10 in both cases.
            F3_START_MOTION(5, reg(R_S1) == 0 ? 45 : reg(R_S1) == 1 ? 46 : 37);
            // Variant 0 spawns nothing. The arguments are loaded only after the motion call, which
            // may overwrite a0 to a2.
            if (reg(R_S1) != 0) {
              reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
              reg(R_A1) = reg(R_S0);
              reg(R_A2) = reg(R_S1) == 1 ? 9 : 27;
              KIT_CALL_NOADDR(6, spawn_task_object_25);
            }
          } psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE,
                         reg(R_S2) == 1 ? bonus(reg(R_S0), 200, 10) : bonus(reg(R_S0), 100, 10)),
          fast_offset, fast_progress)

// 0x09b206f8 family3_sidestep_to_point: motion 20 or 22, a bonus from variant 2 on.
F3_TRAVEL(family3_sidestep_to_point,
          F3_START_MOTION(5, side_motion(reg(R_S1)));
          if (reg(R_S1) >= 2 && reg(R_S1) <= 5) psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, bonus(reg(R_S0), 200, 10)),
          side_offset, side_progress)

// 0x09b20cf0 family3_sidestep_in_legs: a0 = actor (s3), a1 = variant (s2). One sideways motion
// over four legs: 700, 700, then 0.3 and 0.7 of the total fixed on the first frame.
constexpr kit::frame_layout FAMILY3_SIDESTEP_IN_LEGS_FRAME{
    64, {{R_RA, 60}, {R_S3, 56}, {R_S2, 52}, {R_S1, 48}, {R_S0, 44}}};
// The three addresses are those of the KIT_LABELs below. The first frame's jump reads its
// destination from guest memory, so these blocks are found by address and not by a goto.
KIT_ENTRIES(family3_sidestep_in_legs, inner(0x09b20dbc), inner(0x09b20dc8), inner(0x09b20df4));
KIT_BODY(family3_sidestep_in_legs) {
  KIT_BEGIN(family3_sidestep_in_legs);
  KIT_FRAME_OPEN(FAMILY3_SIDESTEP_IN_LEGS_FRAME);
  // Actor and variant stay in saved registers because they are needed after calls; the blocks
  // reached by the table jump also find the actor in s3.
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  if (step_of(reg(R_S3)) == 0) {
    set_step(reg(R_S3), 1);
    motion_args(reg(R_S3), side_motion(reg(R_S2)), 0);
    KIT_CALL_NOADDR(1, actor_set_motion);
    // One four-byte code address per variant. The comparison is unsigned, so a negative variant
    // counts as too large as well and goes on to setup.
    if (reg(R_S2) < LEG_ENTRY_COUNT) KIT_JUMP(psp_load_u32(LEG_ENTRIES + 4 * reg(R_S2)));
    goto setup;
  }
  // Steps 1 to 4 are the running legs. From 5 on the sidestep is over and further calls change
  // nothing.
  if (step_of(reg(R_S3)) >= 5) goto done;
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_APPROACH) != 0) {
    heading_args(reg(R_S3));
    KIT_CALL_NOADDR(2, yaw_between_points);
    // The mask wraps the sum: heading 0x8000 with offset 0xC000 gives 0x4000. Kinds 66 and 73 turn
    // at 1024 on every leg; only the others ask leg_rate.
    turn_yaw_toward(reg(R_S3), kit::add(reg(R_V0), side_offset(reg(R_S2))) & 0xFFFF,
                    slow_kind(reg(R_S3)) ? 1024 : leg_rate(reg(R_S3), reg(R_S2)));
  }
  if (slow_kind(reg(R_S3)) && arrival_target(reg(R_S3))) {
    // The point is not moved between legs here, so an actor that stays inside the radius passes
    // one leg per frame and is through in four.
    if (point_distance(reg(R_S3)) < ARRIVAL_RADIUS) goto next_leg;
    {
      // The timer is not reloaded for the next leg, so once it has run out each later frame ends
      // another leg. A timer of 0 becomes -1 and counts as run out because the comparison is
      // signed.
      const u32 left = kit::sub(psp_load_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S3) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto done;
    }
    goto next_leg;
  }
  // The displacement goes to the stack frame at sp + 32, x first, below the saved registers that
  // start at 44.
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(3, actor_root_motion_scaled);
  {
    const f32 left =
        psp_load_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT) - vec::fabs(psp_load_float(reg(R_SP) + 32));
    psp_store_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT, left);
    // What a frame covers beyond the leg is dropped, as next_leg stores a full new length over the
    // rest: with 5 left and 5000 moved, the second leg still begins at 700.
    if (left > 0.0f) goto done;
  }
next_leg:
  // The step has to go up before the length is chosen, because the choice goes by the leg about to
  // start.
  set_step(reg(R_S3), kit::add(step_of(reg(R_S3)), 1));
  {
    const u32 step = step_of(reg(R_S3));
    const f32 total = psp_load_float(reg(R_S3) + RESIDENT_ACTOR_C_TOTAL_WAY);
    // Step 2 gets 700, step 3 gets 0.3 and step 4 gets 0.7 of the total. Step 5 has no leg, but
    // the 0.3 share is stored then too, so a total of 700 leaves 210 in the field.
    psp_store_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT,
                    step == 2 ? LEG : step == 4 ? total * LEG_SHARE_LONG : total * LEG_SHARE_SHORT);
    if (step < 5) goto done;
  }
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(4, family3_enter_action_0_1);
  goto done;

  // Nothing falls into this block; the goto above ends the frame, and only the table jump gets
  // here. The bonus is 50 for every kind.
  KIT_LABEL(0x09b20dbc);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_TURN_STATE, 50);
  goto setup;
  // Entered only by the jump as well, since the block above leaves with a goto. It runs on into
  // setup.
  KIT_LABEL(0x09b20dc8);
  psp_store_u8(reg(R_S3) + GAME_ACTOR_TURN_STATE, bonus(reg(R_S3), 200, 100));
// Reached from both bonus blocks, straight from the table, and by the goto for variants of 6 and
// up. The last two ways leave the turn-state byte alone.
setup:
  KIT_LABEL(0x09b20df4);
  {
    // The requested way must be read before the store below replaces it with the first leg. A
    // request of 300 is raised to 700, which makes the last legs 210 and 490; 2000 is kept.
    const f32 asked = psp_load_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT);
    psp_store_float(reg(R_S3) + RESIDENT_ACTOR_C_TOTAL_WAY, asked < LEG ? LEG : asked);
  }
  // From here on +1900 counts down one leg at a time, while the total stays in its own field for
  // the later shares.
  psp_store_float(reg(R_S3) + GAME_ACTOR_APPROACH_LEFT, LEG);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
