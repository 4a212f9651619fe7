// ResidentActorA's action sets 4 and 5: the single-motion reactions, the four directional hops,
// the three timed holds, and the four vanishing hops that end in a fade-out and the re-entry.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_a.h"

namespace game::game_task {
namespace {

// Bit 0 of the actor's layer-flags halfword. The reactions, hops and vanishing steps here wait for
// it to drop before they move on, so it marks the end of the motion they started on an earlier
// call.
constexpr u32 LAYER0_PLAYING = 1;
// Speeds in units per call. With speed added before gravity, the height after n moves is 23.35n -
// n(n-1), so on flat ground 24 moves leave the actor 8.4 up and the 25th puts it 16.25 below, with
// -675 travelled along the hop direction. The forward speed is negative, so the hop that uses the
// plain yaw as its direction is the backward one.
constexpr f32 HOP_UP = 23.35f, HOP_FORWARD = -27.0f, HOP_GRAVITY = -2.0f;
// The take-off frame from which the set 4 hops start to move, and the landing frame at which their
// turn stops. The set 5 hops use neither: they move from the call after take-off and do not turn.
constexpr f32 HOP_TAKE_OFF_FRAME = 10.0f, HOP_TURN_END_FRAME = 26.0f;
// Handed to actor_flags_set along with motion 30 and to actor_flags_clear at the switch to motion
// 47. Both calls must name the same bit, or the flag would outlive the motion it goes with.
constexpr u32 HELD_FLAG = 0x20000;
constexpr f32 FLAGGED_SWITCH_FRAME = 40.0f;
// Loaded into the step timer when the linked object is made. The countdown runs out on finding 1,
// so the object is held for 1800 counted calls; calls on which the record check says no are not
// counted.
constexpr u32 LINK_TIME = 1800;
// The level is a byte and the result is truncated, so a level of 5 or more loses 5 a call: 255 -
// 4.25 = 250.75 becomes 250. From 255 the level lands exactly on 0 at the 51st call, and a stored
// 0 is what ends the fade step.
constexpr f32 FADE_STEP = 4.25f;
// Bit of the motion flags that the fade-out clears once the level is 0. Its neighbours are kept,
// so 0x18000 becomes 0x10000.
constexpr u32 SHOWN = 0x8000;
// Number of entries in a vanishing hop's jump table. A step byte of 7, which the last step leaves
// behind, or above goes straight to the exit, so the table is not read past its end.
constexpr u32 VANISH_STEPS = 7;

// A clear bit counts as ended, whether a motion has finished or none was started. The callers
// therefore test it from the call after the one that set the motion, and the step byte keeps the
// two calls apart.
bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }

// The timed holds' countdown: run out for a value of 1, 0 or below before the decrement (the
// guest's unsigned test of the value less 2, under which 0x80000000 still counts down).
bool countdown_ran_out(u32 actor) {
  const u32 before = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  // The decrement is stored whatever the outcome, so after running out the timer holds 0 if it was
  // 1, and has wrapped to 0xFFFFFFFF if it was 0.
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sub(before, 1));
  // Worked values: 2 gives 0 and goes on; 1 gives 0xFFFFFFFF and 0 gives 0xFFFFFFFE, and both run
  // out. At the far end 0x80000000 gives 0x7FFFFFFE, one under the bound, while 0x80000001 gives
  // 0x7FFFFFFF and runs out. A plain signed test for 1 or less would answer differently for
  // 0x80000000.
  return kit::sub(before, 2) >= 0x7FFFFFFFu;
}

// The take-off of a hop: the direction from the yaw (with an offset, modulo a turn), the velocity
// and acceleration cleared by the caller first, then the launch values.
void hop_direction(u32 actor, bool offset, u32 o) {
  // The three angle words lie next to each other, and the address of the first is what the
  // airborne step hands to actor_move_and_accelerate. All three are written so that nothing from
  // an earlier move is left in the direction.
  psp_store_u32(actor + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  // With an offset the sum is cut to 16 bits, a full turn being 0x10000: yaw 0x9000 plus 0x8000
  // gives 0x1000. Without one the yaw is copied whole, so 0x12345 stays 0x12345. The actor's own
  // yaw is read here but not changed.
  psp_store_u32(actor + RESIDENT_ACTOR_A_MOVE_YAW, offset ? kit::add(yaw, o) & 0xFFFF : yaw);
  psp_store_u32(actor + RESIDENT_ACTOR_A_MOVE_ROLL, 0);
}
// Must run after actor_clear_velocity_acceleration, which would otherwise wipe these three fields.
// The other velocity and acceleration components are not written, so they keep the zeros of that
// clear.
void hop_launch(u32 actor) {
  psp_store_float(actor + GAME_ACTOR_LIFT_A, HOP_UP);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, HOP_FORWARD);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, HOP_GRAVITY);
}

// Equal heights count as landed. The hops ask this after the move, and their landing code does not
// put the actor back at ground height, so the landing starts with the actor at or below the
// ground, by 16.25 units on flat ground.
bool on_ground(u32 actor) {
  return psp_load_float(actor + GAME_ACTOR_POSITION_Y) <= psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
}

// Loads the guest argument registers, from which actor_set_motion takes its arguments. Use it
// directly before the call, since other guest calls may overwrite a0 to a3. A caller that needs
// another a2 writes it after this helper, as the switch from motion 30 to 47 does.
void set_motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

// Arguments for the action-change routine, which the callers look up from the actor through
// resident::action_change_of and do not name directly. The lookup takes the actor from the saved
// register, s0 or s1, so a0 to a3 can be filled beforehand.
void change_args(u32 actor, u32 set, u32 action, u32 mode) {
  reg(R_A0) = actor;
  reg(R_A1) = set;
  reg(R_A2) = action;
  reg(R_A3) = mode;
}

}  // namespace

// A single-motion reaction of set 4: the motion, then the decision once it has ended.
constexpr kit::frame_layout RESA_SET4_PLAY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 stores step 1 and ground byte 0, starts the motion and begins the action. Step 1 polls
// layer 0 and then calls resident_a_enter_action_0_1. The step byte is not advanced here after
// that, so if the callee leaves it at 1 the next call asks again. Step values of 2 and up do
// nothing. The actor is kept in s0, which the frame saves and restores, because the calls in
// between may overwrite a0.
#define RESA_SET4_PLAY(F, RECORD)                                    \
  KIT_BODY(F) {                                                      \
    KIT_ENTER(F);                                                    \
    KIT_FRAME_OPEN(RESA_SET4_PLAY_FRAME);                            \
    reg(R_S0) = reg(R_A0);                                           \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 0) {      \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);           \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                \
      set_motion_args(reg(R_S0), (RECORD));                          \
      KIT_CALL_NOADDR(1, actor_set_motion);                          \
      reg(R_A0) = reg(R_S0);                                         \
      KIT_CALL_NOADDR(2, actor_begin_action);                        \
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) == 1 && layer0_ended(reg(R_S0))) { \
      reg(R_A0) = reg(R_S0);                                         \
      KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);               \
    }                                                                \
    KIT_FRAME_RETURN();                                              \
  }

// 0x09b19980 resident_a_set4_play_30
RESA_SET4_PLAY(resident_a_set4_play_30, 30)
// 0x09b19ff8 resident_a_set4_play_42
RESA_SET4_PLAY(resident_a_set4_play_42, 42)

// A hop of set 4: take-off motion T in the direction of the yaw (plus O when OFFSET), airborne
// from frame 10, landing motion L at or below the ground, a turn of S a call (when TURNS) until
// frame 26 of the landing, then action (0, 6). s0 = the actor.
constexpr kit::frame_layout RESA_SET4_HOP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The step byte goes from 0 to 3. Step 1 holds still until the frame test passes, then moves first
// and tests the ground afterwards; the ground byte is 2 from the first move and 0 again on
// landing. Step 2 adds S to the yaw while frame 26 is not reached, without wrapping it: 24 such
// calls of 1365 would make 32760, just under the half turn 0x8000. With TURNS false the frame is
// not asked for. Step 3 is stored before the action change is requested and does nothing if the
// routine runs again.
#define RESA_SET4_HOP(F, T, OFFSET, O, L, TURNS, S)                                   \
  KIT_BODY(F) {                                                                        \
    KIT_ENTER(F);                                                                      \
    KIT_FRAME_OPEN(RESA_SET4_HOP_FRAME);                                               \
    reg(R_S0) = reg(R_A0);                                                             \
    {                                                                                  \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                \
      if (step == 0) {                                                                 \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                           \
        set_motion_args(reg(R_S0), (T));                                               \
        KIT_CALL_NOADDR(1, actor_set_motion);                                          \
        hop_direction(reg(R_S0), (OFFSET), (O));                                       \
        reg(R_A0) = reg(R_S0);                                                         \
        KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                  \
        hop_launch(reg(R_S0));                                                         \
        reg(R_A0) = reg(R_S0);                                                         \
        KIT_CALL_NOADDR(3, actor_begin_action);                                        \
        goto done;                                                                     \
      }                                                                                \
      if (step == 2) goto landed;                                                      \
      if (step != 1) goto done;                                                        \
    }                                                                                  \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                              \
    reg(R_A1) = 0;                                                                     \
    guest_regs.f[12] = HOP_TAKE_OFF_FRAME;                                             \
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);                           \
    if (reg(R_V0) == 0) goto done;                                                     \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);                                    \
    reg(R_A0) = reg(R_S0);                                                             \
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_A_MOVE_ANGLES);                     \
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);                                     \
    if (on_ground(reg(R_S0))) {                                                        \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);                             \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                  \
      set_motion_args(reg(R_S0), (L));                                                 \
      KIT_CALL_NOADDR(6, actor_set_motion);                                            \
    }                                                                                  \
    goto done;                                                                         \
  landed:                                                                              \
    if (TURNS) {                                                                       \
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                            \
      reg(R_A1) = 0;                                                                   \
      guest_regs.f[12] = HOP_TURN_END_FRAME;                                           \
      KIT_CALL_NOADDR(7, eboot::animation_frame_reached_test);                         \
      if (reg(R_V0) == 0) {                                                            \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), (S))); \
      }                                                                                \
    }                                                                                  \
    if (layer0_ended(reg(R_S0))) {                                                     \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);                             \
      change_args(reg(R_S0), 0, 6, 0);                                                 \
      KIT_CALL_TO_NOADDR(8, resident::action_change_of(reg(R_S0)));                    \
    }                                                                                  \
  done:                                                                                \
    KIT_FRAME_RETURN();                                                                \
  }

// 0x09b19a08 resident_a_set4_hop_back
RESA_SET4_HOP(resident_a_set4_hop_back, 31, false, 0u, 32, false, 0u)
// 0x09b19b58 resident_a_set4_hop_turn_180
RESA_SET4_HOP(resident_a_set4_hop_turn_180, 33, true, 0x8000u, 34, true, kit::neg(1365))
// 0x09b19ce8 resident_a_set4_hop_turn_minus_90
RESA_SET4_HOP(resident_a_set4_hop_turn_minus_90, 37, true, kit::neg(0x4000), 38, true, kit::neg(682))
// 0x09b19e70 resident_a_set4_hop_turn_plus_90
RESA_SET4_HOP(resident_a_set4_hop_turn_plus_90, 35, true, 0x4000u, 36, true, 682u)

// 0x09b1a080 resident_a_set4_rest_47: a0 = actor (s0). Motion 47 for the countdown, then action
// (0, 10) in mode 4, asked again while the actor core's flag is set; the kind's behaviour on
// every call.
constexpr kit::frame_layout RESIDENT_A_SET4_REST_47_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 starts the motion, step 1 counts and step 2 repeats the request. Every path ends at the
// behaviour label, including the starting call, the call that asks for the change and step values
// above 2. The timer is counted down in this body but not loaded by it.
KIT_BODY(resident_a_set4_rest_47) {
  KIT_ENTER(resident_a_set4_rest_47);
  KIT_FRAME_OPEN(RESIDENT_A_SET4_REST_47_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      set_motion_args(reg(R_S0), 47);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_begin_action);
      // Skips the countdown, so the timer is not decremented here on the call that starts the
      // motion.
      goto behaviour;
    }
    if (step == 1) {
      // On the call where the timer runs out, control falls through to the request below without a
      // look at the controlled byte. That byte matters from the next call on, in step 2.
      if (!countdown_ran_out(reg(R_S0))) goto behaviour;
      // Stored before the action change is asked for, so that a step byte written by the change
      // routine is not overwritten afterwards.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    } else if (step != 2 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) {
      goto behaviour;
    }
  }
  // Reached once from the finished countdown and then from step 2, so the same change can be
  // requested on successive calls for as long as the controlled byte is nonzero and the step stays
  // 2.
  change_args(reg(R_S0), 0, 10, 4);
  KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S0)));
behaviour:
  // a0 is loaded again because the calls above may have overwritten it. On the call that requests
  // the change, the behaviour runs after the request.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(4, kind_scaled_behaviour_call);
  KIT_FRAME_RETURN();
}

// 0x09b1a158 resident_a_set4_flagged_30_then_47: a0 = actor (s0). Motion 30 under flag 0x20000
// until its frame 40, then motion 47 for the countdown, then action (0, 15) in mode 4.
constexpr kit::frame_layout RESIDENT_A_SET4_FLAGGED_30_THEN_47_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Step 0 starts motion 30 with the flag raised, step 1 waits for the frame, step 2 counts on
// motion 47 and step 3 repeats the request. The wait does not use up the timer: this body first
// decrements it in step 2, on the call after the switch.
KIT_BODY(resident_a_set4_flagged_30_then_47) {
  KIT_ENTER(resident_a_set4_flagged_30_then_47);
  KIT_FRAME_OPEN(RESIDENT_A_SET4_FLAGGED_30_THEN_47_FRAME);
  reg(R_S0) = reg(R_A0);
  // Made on every call, even for step values that the tests below ignore. a0 still holds the actor
  // from entry, so it needs no reload; moved below another call, this one would.
  KIT_CALL_NOADDR(1, actor_set_byte_1522_to_5);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      set_motion_args(reg(R_S0), 30);
      KIT_CALL_NOADDR(2, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      // The flag goes up before actor_begin_action is called and comes down in step 1, where
      // motion 47 replaces motion 30.
      reg(R_A1) = HELD_FLAG;
      KIT_CALL_NOADDR(3, eboot::actor_flags_set);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, actor_begin_action);
      goto done;
    }
    if (step == 1) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = FLAGGED_SWITCH_FRAME;
      KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
      // Until the test passes, the step stays 1 and the same frame is asked for again on the next
      // call.
      if (reg(R_V0) != 0) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
        set_motion_args(reg(R_S0), 47);
        // Must come after set_motion_args, which writes 0 to a2. The other motion starts in these
        // routines leave that 0 in place.
        reg(R_A2) = 4;
        KIT_CALL_NOADDR(6, actor_set_motion);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = HELD_FLAG;
        KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
      }
      goto done;
    }
    if (step == 2) {
      // The helper decrements the timer as it tests it, so it has to run once per call and not be
      // repeated for a second look at the result.
      if (!countdown_ran_out(reg(R_S0))) goto done;
      // The request follows in this same call; step 3 then repeats it while the controlled byte is
      // nonzero. Step values above 3 leave through done.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);
    } else if (step != 3 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) {
      goto done;
    }
  }
  change_args(reg(R_S0), 0, 15, 4);
  KIT_CALL_TO_NOADDR(8, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b1a298 resident_a_set4_play_42_spawn: a0 = actor (s0). Motion 42 with a class-0x18 effect
// for the countdown, then action (0, 16) in mode 4.
constexpr kit::frame_layout RESIDENT_A_SET4_PLAY_42_SPAWN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Shaped like the rest on motion 47 but without the behaviour call: step 0 starts the motion and
// spawns the effect, step 1 counts, step 2 repeats the request. The spawn sits in step 0, which
// stores step 1 first, so later calls of the same action do not spawn again.
KIT_BODY(resident_a_set4_play_42_spawn) {
  KIT_ENTER(resident_a_set4_play_42_spawn);
  KIT_FRAME_OPEN(RESIDENT_A_SET4_PLAY_42_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      set_motion_args(reg(R_S0), 42);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, actor_begin_action);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 14;
      // Passes the low half of the timer, sign-extended: 0x00010005 passes 5 and 0x0000FFFF passes
      // 0xFFFFFFFF. The countdown uses the full word, so effect and hold get the same number for
      // timers from 0 to 0x7FFF. The read comes after actor_begin_action, so a timer written by
      // that call is the one passed on.
      reg(R_A3) = kit::sext16(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER));
      // Float arguments travel in f12 and f13, apart from the integer ones in a0 to a3.
      guest_regs.f[12] = 50.0f;
      guest_regs.f[13] = 1.0f;
      KIT_CALL_NOADDR(3, game_sub::spawn_class18);
      goto done;
    }
    if (step == 1) {
      // With a timer of 2, the first call here leaves 1 and goes to done; the second finds 1 and
      // runs out.
      if (!countdown_ran_out(reg(R_S0))) goto done;
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
    } else if (step != 2 || psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) {
      goto done;
    }
  }
  // Reached from the finished countdown, or from step 2 with the controlled byte nonzero. Steps
  // above 2 have already left for done.
  change_args(reg(R_S0), 0, 16, 4);
  KIT_CALL_TO_NOADDR(4, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// A vanishing hop of set 5: s1 = the actor, s0 = its own block, a1 = the step; the step blocks
// B0..B6 come through TABLE and leave through EXIT. The status is forced to 0 on every call.
constexpr kit::frame_layout RESA_VANISH_HOP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// B0 stores a1 + 1 as the next step, so a1 must still hold the step when the jump lands. Unlike
// set 4, the hop moves from the call after take-off with no frame test, and the yaw is left alone.
// B4 updates the linked object on each call but counts down only if the low byte of the record
// check is nonzero; the && leaves the timer untouched otherwise, so a result of 0x100 pauses it.
// B5 goes on only when the stored level is 0.
#define RESA_VANISH_HOP(F, TABLE, T, OFFSET, O, L, B0, B1, B2, B3, B4, B5, B6, EXIT)               \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(RESA_VANISH_HOP_FRAME);                                                        \
    reg(R_S1) = reg(R_A0);                                                                        \
    reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_A_WORK);                                       \
    reg(R_A1) = 0;                                                                                \
    reg(R_A2) = 0;                                                                                \
    KIT_CALL_NOADDR(1, actor_set_status);                                                         \
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);                                  \
    if (reg(R_A1) >= VANISH_STEPS) goto exit;                                                     \
    KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A1)));                                              \
                                                                                                  \
    KIT_LABEL(B0); /* take-off */                                                                 \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, kit::add(reg(R_A1), 1));                     \
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_A_BLINK_HOLD, 1);                                     \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                     \
    reg(R_A1) = reg(R_S1);                                                                        \
    KIT_CALL_NOADDR(2, eboot::record_sequence_step);                                              \
    set_motion_args(reg(R_S1), (T));                                                              \
    KIT_CALL_NOADDR(3, actor_set_motion);                                                         \
    hop_direction(reg(R_S1), (OFFSET), (O));                                                      \
    reg(R_A0) = reg(R_S1);                                                                        \
    KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);                                 \
    hop_launch(reg(R_S1));                                                                        \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);                                               \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B1); /* in the air */                                                               \
    reg(R_A0) = reg(R_S1);                                                                        \
    reg(R_A1) = kit::add(reg(R_S1), RESIDENT_ACTOR_A_MOVE_ANGLES);                                \
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);                                                \
    if (on_ground(reg(R_S1))) {                                                                   \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);                                        \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);                                             \
      set_motion_args(reg(R_S1), (L));                                                            \
      KIT_CALL_NOADDR(6, actor_set_motion);                                                       \
    }                                                                                             \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B2); /* landed: motion 46 once the landing has played */                            \
    if (layer0_ended(reg(R_S1))) {                                                                \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 3);                                        \
      set_motion_args(reg(R_S1), 46);                                                             \
      KIT_CALL_NOADDR(7, actor_set_motion);                                                       \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS,                                       \
                    psp_load_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS) & ~1u);                  \
    }                                                                                             \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B3); /* motion 41 and the linked object once motion 46 has played */                \
    if (layer0_ended(reg(R_S1))) {                                                                \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 4);                                        \
      set_motion_args(reg(R_S1), 41);                                                             \
      KIT_CALL_NOADDR(8, actor_set_motion);                                                       \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LINK_TIME);                                \
      reg(R_A0) = reg(R_S1);                                                                      \
      KIT_CALL_NOADDR(9, actor_create_linked_object);                                             \
    }                                                                                             \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B4); /* the linked object held, counted while the record allows */                 \
    reg(R_A0) = reg(R_S1);                                                                        \
    KIT_CALL_NOADDR(10, actor_update_linked_object);                                              \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                     \
    reg(R_A1) = reg(R_S1);                                                                        \
    KIT_CALL_NOADDR(11, eboot::record_kind_mode_check);                                           \
    if ((reg(R_V0) & 0xFF) != 0 && countdown_ran_out(reg(R_S1))) {                                \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 5);                                        \
      reg(R_A0) = reg(R_S1);                                                                      \
      KIT_CALL_NOADDR(12, actor_release_linked_object);                                           \
    }                                                                                             \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B5); /* the fade-out */                                                             \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL,                                               \
                 kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL)) - FADE_STEP)); \
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL) == 0) {                                    \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~SHOWN); \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL, 0);                                         \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 6);                                        \
    }                                                                                             \
    goto exit;                                                                                    \
                                                                                                  \
    KIT_LABEL(B6); /* faded: the re-entry once the actor core's flag is set */                    \
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0) {                                    \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 7);                                        \
      change_args(reg(R_S1), 5, 4, 4);                                                            \
      KIT_CALL_TO_NOADDR(13, resident::action_change_of(reg(R_S1)));                              \
    }                                                                                             \
                                                                                                  \
  exit:                                                                                           \
    KIT_LABEL(EXIT);                                                                              \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

// 0x09b1a450 resident_a_set5_vanish_hop_back
KIT_ENTRIES(resident_a_set5_vanish_hop_back, inner(0x09b1a4a0), inner(0x09b1a514), inner(0x09b1a564),
            inner(0x09b1a5a8), inner(0x09b1a5f0), inner(0x09b1a640), inner(0x09b1a718), inner(0x09b1a748));
// The table is read from guest memory at run time. Its words must be the addresses given here as
// B0 to B6, in that order, because the jump goes wherever the word points. The last address is the
// exit, which has a label but no step of its own. KIT_ENTRIES above lists the same eight
// addresses, so a change to one list has to be made in the other.
RESA_VANISH_HOP(resident_a_set5_vanish_hop_back, 0x09C0E380u, 31, false, 0u, 32, 0x09b1a4a0, 0x09b1a514,
                0x09b1a564, 0x09b1a5a8, 0x09b1a5f0, 0x09b1a640, 0x09b1a718, 0x09b1a748)
// 0x09b1a760 resident_a_set5_vanish_hop_180
KIT_ENTRIES(resident_a_set5_vanish_hop_180, inner(0x09b1a7b0), inner(0x09b1a830), inner(0x09b1a880),
            inner(0x09b1a8c4), inner(0x09b1a90c), inner(0x09b1a95c), inner(0x09b1aa34), inner(0x09b1aa64));
// Motions 33 and 34 and the half-turn offset match set 4's 180 hop, but there is no turn rate to
// give: from yaw 0x9000 the hop direction becomes 0x1000 while this routine leaves the yaw at
// 0x9000.
RESA_VANISH_HOP(resident_a_set5_vanish_hop_180, 0x09C0E3A0u, 33, true, 0x8000u, 34, 0x09b1a7b0, 0x09b1a830,
                0x09b1a880, 0x09b1a8c4, 0x09b1a90c, 0x09b1a95c, 0x09b1aa34, 0x09b1aa64)
// 0x09b1aa78 resident_a_set5_vanish_hop_minus_90
KIT_ENTRIES(resident_a_set5_vanish_hop_minus_90, inner(0x09b1aac8), inner(0x09b1ab44), inner(0x09b1ab94),
            inner(0x09b1abd8), inner(0x09b1ac20), inner(0x09b1ac70), inner(0x09b1ad48), inner(0x09b1ad78));
// The negative offset wraps in 32 bits and is then cut to 16: 0x1000 + 0xFFFFC000 = 0xFFFFD000,
// stored as 0xD000. Motions 37 and 38 go with the minus offset and 35 and 36 with the plus one, as
// in set 4.
RESA_VANISH_HOP(resident_a_set5_vanish_hop_minus_90, 0x09C0E3C0u, 37, true, kit::neg(0x4000), 38, 0x09b1aac8,
                0x09b1ab44, 0x09b1ab94, 0x09b1abd8, 0x09b1ac20, 0x09b1ac70, 0x09b1ad48, 0x09b1ad78)
// 0x09b1ad90 resident_a_set5_vanish_hop_plus_90
KIT_ENTRIES(resident_a_set5_vanish_hop_plus_90, inner(0x09b1ade0), inner(0x09b1ae5c), inner(0x09b1aeac),
            inner(0x09b1aef0), inner(0x09b1af38), inner(0x09b1af88), inner(0x09b1b060), inner(0x09b1b090));
// Yaw 0xF000 plus 0x4000 is 0x13000, cut to 0x3000. The four tables start 0x20 bytes apart and
// seven entries take 0x1C, so without the bound on the step an index of 8 in one of the first
// three would read the next hop's table.
RESA_VANISH_HOP(resident_a_set5_vanish_hop_plus_90, 0x09C0E3E0u, 35, true, 0x4000u, 36, 0x09b1ade0, 0x09b1ae5c,
                0x09b1aeac, 0x09b1aef0, 0x09b1af38, 0x09b1af88, 0x09b1b060, 0x09b1b090)

}  // namespace game::game_task
