// The family's set-4 sequences with a path of their own or a held stage: the four-motion sequence
// (its second stage held by the step timer in the timed variants), the falls to the home height
// and the vertical leap from below the level. Their steps run through jump tables of the task
// overlay's data. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;

// Bound of the jump table, steps 0 to 5; a larger step does nothing but leave.
constexpr u32 SEQUENCE_STEP_COUNT = 6;
// Table bound for steps 0 to 7. Steps 0 to 6 have code below, and 7 is the value left once the
// ending is requested.
constexpr u32 LEAP_STEP_COUNT = 8;

// Indexed by stage, 0 to 3: this row serves variants 0 and 2, the next one variants 1 and 3.
constexpr u32 EVEN_MOTIONS[4] = {74, 75, 129, 124};
constexpr u32 ODD_MOTIONS[4] = {69, 70, 128, 71};
// The variants whose second stage lasts as long as the step timer instead of the motion.
constexpr u32 TIMED_A = 2, TIMED_B = 3;
constexpr u32 SPAWN_BYTE = 1, SPAWN_HALF = 34;
constexpr f32 SPAWN_SIZE = 150.0f, SPAWN_SCALE = 3.0f;
constexpr u32 CLOSING_NUMBER = 23;  // of set 0, asked for in mode 4

constexpr u32 FALL_MOTION = 126;
constexpr f32 FALL_GRAVITY = -3.0f;
constexpr u32 LEAP_MODE = 2;
constexpr u32 LANDING_SET = 4, LANDING_NUMBER = 16, LANDING_MODE = 2;
constexpr u32 FALL_B_GAUGE_EVENT = 2;
// Rise is the upward speed below the exit height and Out replaces it on leaving; gravity is
// negative, so it pulls the speed down through zero.
constexpr f32 LEAP_RISE = 100.0f, LEAP_OUT = 80.0f, LEAP_GRAVITY = -2.75f;
constexpr u32 KIND_8 = 8;
constexpr f32 EFFECT_SIZE = 8.0f;
// The saved registers take bytes 0 to 15 of the 32-byte frame, so the three floats fit at 16 to
// 27.
constexpr u32 EMIT_POSITION = 16;     // the leap's frame: the effect position

// Looks at the low 16 bits alone, so 0x10002 counts as variant 2.
bool timed(u32 variant) {
  const u32 v = kit::sext16(variant & 0xFFFF);
  return v == TIMED_A || v == TIMED_B;
}
// The low bit picks the row: variant 3 at stage 1 gives 70. The stage is not checked and must stay
// below 4.
u32 motion(u32 variant, u32 stage) { return (variant & 1) != 0 ? ODD_MOTIONS[stage] : EVEN_MOTIONS[stage]; }
f32 y_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }

}  // namespace

// Requests (0,23) through the method looked up from the actor, which must be in s1. The number n
// marks the call site and differs at each use; the do-while keeps the macro a single statement
// after an unbraced if.
#define FAM2_SEQUENCE_CLOSE(n)                                                                   \
  do {                                                                                           \
    kit::reg(R_A0) = kit::reg(R_S1);                                                             \
    kit::reg(R_A1) = 0;                                                                          \
    kit::reg(R_A2) = CLOSING_NUMBER;                                                             \
    kit::reg(R_A3) = fam2::HANDOVER_MODE;                                                        \
    KIT_CALL_TO_NOADDR(n, ::game::game_task::action_step::change_action_method(kit::reg(R_S1))); \
  } while (0)

// 0x09aee2e8 fam2_action_four_motion_sequence: a0 = actor (kept in s1), a1 = variant 0 to 3 (in
// s0): four motions, the second held by the step timer in variants 2 and 3, which spawn a
// class-0x18 object at the start and end by asking for (0,23); 0 and 1 end in (0,1). The steps run
// through their table with the step in a2.
constexpr kit::frame_layout FAM2_ACTION_FOUR_MOTION_SEQUENCE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Each address here has a matching label in the body, because the steps are entered by address
// from the table. The last two belong to the shared exit.
KIT_ENTRIES(fam2_action_four_motion_sequence, inner(0x09aee328), inner(0x09aee3d8), inner(0x09aee424),
            inner(0x09aee4c4), inner(0x09aee518), inner(0x09aee59c), inner(0x09aee5c0), inner(0x09aee5c4));
// One step runs per call. Steps 1 to 4 each wait for an end and then start the next motion or the
// closing request, so a motion set in one call is tested from the next call on.
KIT_BODY(fam2_action_four_motion_sequence) {
  KIT_BEGIN(fam2_action_four_motion_sequence);
  KIT_FRAME_OPEN(FAM2_ACTION_FOUR_MOTION_SEQUENCE_FRAME);
  // Both arguments move to saved registers, since the calls below reuse a0 and a1.
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) < SEQUENCE_STEP_COUNT) KIT_JUMP(psp_load_u32(SEQUENCE_STEPS + 4 * reg(R_A2)));
  goto exit;
  KIT_LABEL(0x09aee328);  // step 0
  // The step is stored before any call, so the routines called from here already see step 1.
  set_step(reg(R_S1), 1);
  clear_flags_bit_1(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, actor_begin_action);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S1), motion(kit::reg(R_S0), 0), 0, 0);
  if (timed(reg(R_S0))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SPAWN_BYTE;
    reg(R_A2) = SPAWN_HALF;
    // Half the layer's end plus the timer read as signed, truncated: an end of 45 and a timer of
    // 60 give 82.5, so 82. It is read after the motion call, so it uses the values that call
    // leaves.
    reg(R_A3) = kit::trunc_w(psp_load_float(reg(R_S1) + GAME_ACTOR_LAYER0_END) / 2.0f +
                             static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER))));
    guest_regs.f[12] = SPAWN_SIZE;
    guest_regs.f[13] = SPAWN_SCALE;
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  }
  goto exit;
  KIT_LABEL(0x09aee3d8);  // step 1
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S1), motion(kit::reg(R_S0), 1), 0, 0);
    // Clears the latch that step 2 tests; a nonzero value left over would end the second stage on
    // its first call.
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
  }
  goto exit;
  KIT_LABEL(0x09aee424);  // step 2: the second stage's end latched in +471
  if (timed(reg(R_S0))) {
    // The count-down gives zero when the timer runs out: a timer of 3 latches on the third call.
    // The end of the motion plays no part in these variants.
    if (!action_step::count_down(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
  } else if (motion_over(reg(R_S1))) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 1);
  }
  // Tested in the same call that sets it, so the third motion starts without a lost frame.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) != 0) {
    advance_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S1), motion(kit::reg(R_S0), 2), 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aee4c4);  // step 3
  if (motion_over(reg(R_S1))) {
    advance_step(reg(R_S1));
    // Zeroed in all four variants, whether or not the timer held the second stage.
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S1), motion(kit::reg(R_S0), 3), 0, 0);
  }
  goto exit;
  KIT_LABEL(0x09aee518);  // step 4
  if (motion_over(reg(R_S1))) {
    // Copied before the handover, so the last-action fields get the pair of the action that is
    // ending and not one set by its successor.
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER));
    if (timed(reg(R_S0))) {
      // Step 5 is reached only from here, by the timed variants, so that the request can be
      // repeated; variants 0 and 1 make their call with the step still at 4.
      advance_step(reg(R_S1));
      FAM2_SEQUENCE_CLOSE(7);
    } else {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(8, fam2_enter_action_0_1);
    }
  }
  goto exit;
  KIT_LABEL(0x09aee59c);  // step 5
  // Asks again on each call while this machine controls the actor; otherwise the step idles.
  if (fam2::controlled(reg(R_S1))) FAM2_SEQUENCE_CLOSE(9);
exit:;
  KIT_LABEL(0x09aee5c0);
  KIT_FRAME_RELOAD_RA();
  // A second way into the exit, for when the return address is already reloaded; the reload has to
  // stay above this label.
  KIT_LABEL(0x09aee5c4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The falls: motion 126 in mode 2 with a gravity of 3, the mode following the level height, and
// on the home height the request for (4,16) in mode 2. Actor in s0.
#define FAM2_FALL_STEPS(N)                                                                                    \
  if (step_of(kit::reg(R_S0)) == 0) {                                                                         \
    set_step(kit::reg(R_S0), 1);                                                                              \
    clear_flags_bit_1(kit::reg(R_S0));                                                                        \
    KIT_CALL_NOADDR_WITH(N##0, actor_begin_action, kit::reg(R_S0));                                           \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, kit::reg(R_S0), FALL_MOTION, 0, 0);                          \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, LEAP_MODE);                                              \
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION, 0.0f);                                          \
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, FALL_GRAVITY);                                \
    psp_store_float(kit::reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, 0.0f);                                      \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);                                           \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);                                            \
  } else if (step_of(kit::reg(R_S0)) == 1) {                                                                  \
    psp_store_u32(kit::reg(R_S0) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW)); \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                          \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH);                                   \
    KIT_CALL_NOADDR(N##2, actor_move_and_accelerate);                                                         \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND,                                                          \
                 y_of(kit::reg(R_S0)) >= psp_load_float(kit::reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT)         \
                     ? LEAP_MODE                                                                              \
                     : fam2::UNDERWATER_MODE);                                                                \
    if (y_of(kit::reg(R_S0)) < psp_load_float(kit::reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {                   \
      advance_step(kit::reg(R_S0));                                                                           \
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);                                   \
      psp_store_float(kit::reg(R_S0) + GAME_ACTOR_POSITION_Y,                                                 \
                      psp_load_float(kit::reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));                             \
      MONSTER_CHANGE_ACTION_NOADDR(N##3, kit::reg(R_S0), LANDING_SET, LANDING_NUMBER, LANDING_MODE);          \
    }                                                                                                         \
  }

// 0x09aee5d8 fam2_action_fall_to_home_height: a0 = actor.
KIT_BODY(fam2_action_fall_to_home_height) {
  // The first call sets motion, mode and acceleration without moving; the following calls fall
  // until the actor is below its ground height.
  KIT_BEGIN(fam2_action_fall_to_home_height);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  // The fall macro takes the actor from s0, so this must come first.
  kit::reg(R_S0) = kit::reg(R_A0);
  // After each move, the mode is 2 at or above the reference height and the underwater mode below
  // it. With a reference of 100 and a ground of 20, y 150 gives mode 2, 60 the underwater mode,
  // and 15 lands. Landing puts y back to 20 and advances to step 2 before the request; no branch
  // handles step 2, so the request goes out once.
  FAM2_FALL_STEPS(1)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aee878 fam2_action_fall_to_home_height_b: a0 = actor. The fall, with +1206 := 2 on every call.
KIT_BODY(fam2_action_fall_to_home_height_b) {
  KIT_BEGIN(fam2_action_fall_to_home_height_b);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Stored ahead of the step test, so it is also rewritten on calls after the landing.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, FALL_B_GAUGE_EVENT);
  FAM2_FALL_STEPS(1)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeec20 fam2_action_leap_from_level: a0 = actor (in s2), a1 = variant (in s1; 1 with kind 8
// makes the effect object at the start), s0 = actor + 1936. A rise at 100 a frame from below the
// level floor, out of it at 80 under a gravity of 2.75, the landing on the home height once below
// the level height and falling, motions 121, 75 (two ends) and 71, then (0,1). The frame holds the
// effect position at +16; the steps run through their table.
constexpr kit::frame_layout FAM2_ACTION_LEAP_FROM_LEVEL_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(fam2_action_leap_from_level, inner(0x09aeec68), inner(0x09aeed08), inner(0x09aeed80), inner(0x09aeedf4),
            inner(0x09aeee28), inner(0x09aeee48), inner(0x09aeee7c), inner(0x09aeee9c), inner(0x09aeeea0));
// Steps 0 to 2 are the flight, steps 3 to 6 the motions after landing. The flight steps are ended
// by height and speed, the later ones by the end of a motion.
KIT_BODY(fam2_action_leap_from_level) {
  KIT_BEGIN(fam2_action_leap_from_level);
  KIT_FRAME_OPEN(FAM2_ACTION_LEAP_FROM_LEVEL_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Used only to form the address of the move angles in steps 1 and 2.
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_Y_CLASS_BLOCK);
  reg(R_V0) = step_of(reg(R_S2));
  if (reg(R_V0) < LEAP_STEP_COUNT) KIT_JUMP(psp_load_u32(FAM2_SET4_SEQUENCES_LEAP_STEPS + 4 * reg(R_V0)));
  goto exit;
  KIT_LABEL(0x09aeec68);  // step 0
  set_step(reg(R_S2), 1);
  clear_flags_bit_1(reg(R_S2));
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, actor_begin_action);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = FALL_MOTION;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, actor_set_motion);
  reg(R_A0) = reg(R_S2);
  // Must come before the two stores below, which set the rise and the gravity that this call would
  // otherwise wipe.
  KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S2) + GAME_ACTOR_LIFT_A, LEAP_RISE);
  psp_store_float(reg(R_S2) + GAME_ACTOR_ACCELERATION_Y, LEAP_GRAVITY);
  psp_store_u32(reg(R_S2) + RESIDENT_ACTOR_Y_MOVE_PITCH, 0);
  psp_store_u32(reg(R_S2) + RESIDENT_ACTOR_Y_MOVE_ROLL, 0);
  // Only the low byte of the variant counts, so 0x101 passes as 1. Other kinds and variants skip
  // the effect and leap just the same.
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE) == KIND_8 && (reg(R_S1) & 0xFF) == 1) {
    const u32 at = kit::add(reg(R_SP), EMIT_POSITION);
    psp_store_float(at + 0, psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION));
    // The height comes from the reference level, not from the actor, so the effect appears at the
    // level straight above an actor that starts below it.
    psp_store_float(at + 4, psp_load_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT));
    psp_store_float(at + 8, psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Z));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = at;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, actor_emit_object_and_sound);
  }
  goto exit;
  KIT_LABEL(0x09aeed08);  // step 1
  // Copied on every call, so a change of the actor's yaw carries into the direction of the move.
  psp_store_u32(reg(R_S2) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW));
  reg(R_A0) = reg(R_S2);
  // The block offset cancels out, leaving the address of the actor's move pitch. Both move calls
  // below use these two arguments, so nothing in between may change a0 or a1.
  reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH - RESIDENT_ACTOR_Y_CLASS_BLOCK);
  // The exit height is the reference less the depth: with 500 and 120 it is 380, so y 379 keeps
  // rising and 380 leaves. The test comes before the move, so a crossing is noticed on the next
  // call.
  if (!(y_of(reg(R_S2)) >= psp_load_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT) -
                              psp_load_float(reg(R_S2) + GAME_ACTOR_DEPTH))) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    KIT_CALL_NOADDR(5, actor_move_by_velocity);
  } else {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, LEAP_MODE);
    // Set before the move, so the first move outside already uses 80 instead of 100.
    psp_store_float(reg(R_S2) + GAME_ACTOR_LIFT_A, LEAP_OUT);
    KIT_CALL_NOADDR(6, actor_move_and_accelerate);
    advance_step(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    guest_regs.f[12] = EFFECT_SIZE;
    KIT_CALL_NOADDR(7, resident_a_level_effect_with_sound);
  }
  goto exit;
  KIT_LABEL(0x09aeed80);  // step 2
  psp_store_u32(reg(R_S2) + RESIDENT_ACTOR_Y_MOVE_YAW, psp_load_u32(reg(R_S2) + GAME_ACTOR_YAW));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_Y_MOVE_PITCH - RESIDENT_ACTOR_Y_CLASS_BLOCK);
  KIT_CALL_NOADDR(8, actor_move_and_accelerate);
  // Both tests are needed: the leap begins below the reference height, so height alone would land
  // it while still rising. With a reference of 500, y 400 at speed 70 goes on, and y 490 at speed
  // -60 lands.
  if (y_of(reg(R_S2)) < psp_load_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT) &&
      psp_load_float(reg(R_S2) + GAME_ACTOR_LIFT_A) < 0.0f) {
    advance_step(reg(R_S2));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    // The landing is judged by the reference height but placed at the ground height, so y jumps
    // there in one frame.
    psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 121;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(9, actor_set_motion);
  }
  goto exit;
  KIT_LABEL(0x09aeedf4);  // step 3
  if (motion_over(reg(R_S2))) {
    advance_step(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 75;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(10, actor_set_motion);
  }
  goto exit;
  KIT_LABEL(0x09aeee28);  // step 4: one end of motion 75 more
  // Takes the first end of motion 75 without starting another; step 5 waits for the second.
  // Without this step, motion 71 would start one end sooner.
  if (motion_over(reg(R_S2))) advance_step(reg(R_S2));
  goto exit;
  KIT_LABEL(0x09aeee48);  // step 5
  if (motion_over(reg(R_S2))) {
    advance_step(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 71;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(11, actor_set_motion);
  }
  goto exit;
  KIT_LABEL(0x09aeee7c);  // step 6
  if (motion_over(reg(R_S2))) {
    // Moves to step 7 before the request, still inside the table bound of 8.
    advance_step(reg(R_S2));
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(12, fam2_enter_action_0_1);
  }
exit:;
  KIT_LABEL(0x09aeee9c);
  KIT_FRAME_RELOAD_RA();
  // As in the sequence above, the exit can be entered before or after the return address is
  // reloaded.
  KIT_LABEL(0x09aeeea0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
