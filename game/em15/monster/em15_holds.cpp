// The em15 terminal holds of groups 5 and 6: a final motion, one tally of the play record, a
// hold of up to 1800 frames counted while the record allows it (with a linked world object for
// the group-5 members), a fade over 150 frames and the request for (5, 3, 4). The object lives in
// s0 across the calls. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_action_kit.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

using namespace action;

// Value of the ground byte while the body falls. The byte goes back to 0 on landing and becomes
// HELD once the final motion starts.
constexpr u32 IN_THE_AIR = 2;
constexpr u32 HELD = 3;  // byte +640 in a terminal hold
constexpr u32 HOLD_FRAMES = 1800;
constexpr u32 FADE_FRAMES = 150;
constexpr f32 FADE_FRAMES_F = 150.0f;
constexpr f32 FADE_FULL = 255.0f;
// No set_step in these bodies uses this step. The three linked members answer to it with the
// return to idle, while the emit and plain holds have no branch for it.
constexpr u32 RETURN_STEP = 99;
// Stored again on each call of a linked member, whatever its step, so the countdown is topped up
// to 5 for as long as the action runs.
constexpr u32 HOLD_MARK = 5;
// Masks off bit 0 alone and keeps the other 31 flags.
constexpr u32 LINK_BIT_KEPT = 0xFFFFFFFE;
constexpr u32 LANDING_KIND = 2;  // the camera record's landing kind
constexpr f32 SETTLE_CAMERA_FRAME = 212.0f;
constexpr f32 FALL_SPEED = -50.0f;
constexpr f32 FALL_GRAVITY = -10.0f;
constexpr u32 EMIT_KIND = 34;
constexpr f32 EMIT_SIZE = 1.6f;
constexpr u32 EMIT_SOUND = 89;
constexpr u32 EMIT_SOUND_PERIOD = 135;
constexpr u32 SOUND_JOINT = 35;

void clear_link_bit(u32 object) {
  psp_store_u32(object + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(object + GAME_ACTOR_COLLISION_FLAGS) & LINK_BIT_KEPT);
}

// Both registers are loaded afresh before each record call, since a0 and a1 are argument registers
// that an earlier call may have overwritten.
void play_record_args(u32 object) {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = object;
}

// The fade: one frame of the count, the fade level from what is left, and the request at 0.
// Answers whether the request is due.
bool fade_step(u32 object) {
  // The timer is compared as signed, so a zero or negative count is neither lowered nor shown, and
  // goes straight to the request test. At 0 it stays there, and controlled() is asked again on
  // each later call until it answers true.
  u32 t = psp_load_u32(object + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) {
    psp_store_u32(object + GAME_ACTOR_STEP_TIMER, kit::sub(t, 1));
    t = psp_load_u32(object + GAME_ACTOR_STEP_TIMER);
  }
  if (kit::as_signed(t) <= 0) return controlled(object);
  // The level is the remaining share of 150 frames scaled to 255 and truncated. The first call
  // lowers 150 to 149 and stores 253, a count of 75 stores 127 and a count of 1 stores 1. At 0
  // nothing is stored, so 1 is the last level written here.
  psp_store_u8(object + GAME_ACTOR_FADE_LEVEL,
               kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / FADE_FRAMES_F * FADE_FULL) & 0xFF);
  return false;
}

void status_args(u32 object) {
  reg(R_A0) = object;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}

}  // namespace

// The settle's end for the linked members: the hold count, the next step, the linked object.
#define EM15_SETTLED_LINKED(N, NEXT)                                       \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_FRAMES);           \
  set_step(reg(R_S0), NEXT);                                               \
  reg(R_A0) = reg(R_S0);                                                   \
  KIT_CALL_NOADDR(N, game_task::actor_create_linked_object);               \
  clear_link_bit(reg(R_S0))

// The hold count while the record allows it; DONE runs when it is out.
#define EM15_HOLD_COUNT(N, DONE)                                           \
  play_record_args(reg(R_S0));                                             \
  KIT_CALL_NOADDR(N, eboot::record_kind_mode_check);                       \
  if (reg(R_V0) != 0 && !timer_running(reg(R_S0))) {                       \
    DONE                                                                   \
  }

// The return to idle once layer 0's motion has ended, with the pair noted as the one last run.
#define EM15_RETURN_TO_IDLE(N)                                                                         \
  if (layer0_ended(reg(R_S0))) {                                                                       \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                                    \
    reg(R_A0) = reg(R_S0);                                                                             \
    KIT_CALL_NOADDR(N, em15_action_end_idle);                                                          \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET));   \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER)); \
  }

// 0x09d260f0 em15_action_hold_linked_a
KIT_BODY(em15_action_hold_linked_a) {
  // Step 0 starts motion 68, step 1 waits for it to end, step 2 holds, step 3 fades. One branch
  // runs per call: a step set inside a branch takes effect on the next call. The call numbers 1 to
  // 11 are each used once in this body, and the macros take theirs as N.
  KIT_BEGIN(em15_action_hold_linked_a);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_MARK);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 68);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    clear_collision_bit_2(reg(R_S0));
    // Set together with the final motion, so the object counts as held from the first frame of the
    // settle and not only from step 2.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, HELD);
    // Belongs in step 0 because that branch runs once; in a waiting step the record would be
    // advanced on each frame.
    play_record_args(reg(R_S0));
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    // Asks whether the animator is passing frame 212 of the motion; the frame goes in f12, the
    // first float argument register. Only then is the camera shaken, with this object as the
    // source.
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SETTLE_CAMERA_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = LANDING_KIND;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor);
    }
    if (layer0_ended(reg(R_S0))) {
      // Loads the timer with 1800, moves to step 2 and creates the linked object. Bit 0 of the
      // collision flags is cleared after the creating call, so it ends up 0 whatever that call
      // does to it.
      EM15_SETTLED_LINKED(6, 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    // Runs before the count and outside its condition, so the linked object keeps being updated on
    // frames where the record stops the timer.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, game_task::actor_update_linked_object);
    // When the record check answers 0 the && stops there and timer_running is not called, so the
    // hold waits without losing frames. Once the count is out, the linked object is released in
    // the same call that leaves step 2, and the update above can no longer reach it.
    EM15_HOLD_COUNT(8, {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(9, game_task::actor_release_linked_object);
    })
  } else if (step_of(reg(R_S0)) == 3) {
    // The step stays 3 after the request. If the action has not changed by the next call, the
    // timer is still 0 and the request is considered again.
    if (fade_step(reg(R_S0))) KIT_CALL_TO_NOADDR(10, request(reg(R_S0), 5, 3, 4));
  } else if (step_of(reg(R_S0)) == RETURN_STEP) {
    // The last-run pair is copied after em15_action_end_idle returns, so it holds whatever that
    // call leaves in the action fields; copying earlier could note a different pair. The macro
    // expands to a whole if statement, hence no semicolon.
    EM15_RETURN_TO_IDLE(11)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26348 em15_action_hold_linked_b
KIT_BODY(em15_action_hold_linked_b) {
  // Same path as em15_action_hold_linked_a, but with motion 97 and no camera shake in the settle.
  KIT_BEGIN(em15_action_hold_linked_b);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_MARK);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    clear_collision_bit_2(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, HELD);
    play_record_args(reg(R_S0));
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      EM15_SETTLED_LINKED(4, 2);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, game_task::actor_update_linked_object);
    // Written again after the linked object's update, so the mark is 5 at this point even if that
    // call changed it.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);
    EM15_HOLD_COUNT(6, {
      set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, game_task::actor_release_linked_object);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
    })
  } else if (step_of(reg(R_S0)) == 3) {
    if (fade_step(reg(R_S0))) KIT_CALL_TO_NOADDR(8, request(reg(R_S0), 5, 3, 4));
  } else if (step_of(reg(R_S0)) == RETURN_STEP) {
    EM15_RETURN_TO_IDLE(9)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26578 em15_action_fall_hold_linked
// Falls and lands first (steps 0 to 2), then the linked hold from step 3.
KIT_BODY(em15_action_fall_hold_linked) {
  // Step 0 starts the fall, 1 moves until the ground is reached, 2 plays the landing, 3 settles, 4
  // holds, 5 fades. The hold and fade sit two steps later than in the other linked members, so the
  // NEXT argument and the set_step values must be shifted with them.
  KIT_BEGIN(em15_action_fall_hold_linked);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_MARK);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    clear_collision_bit_2(reg(R_S0));
    motion_args(reg(R_S0), 77);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    // Guarantees a downward speed of at least 50: a lift of 20 or -20 becomes -50, while -80 is
    // already faster and is kept.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > FALL_SPEED) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_SPEED);
    }
    // The second float of the acceleration, the vertical one, so the fall speeds up with each move
    // in step 1.
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, FALL_GRAVITY);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em15_clear_tilt);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    // Tested after the move, so the object may already be below the ground. The height is
    // therefore set to the ground's exactly, and the velocity and acceleration are cleared below
    // to keep the fall from going on.
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      motion_args(reg(R_S0), 78);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, eboot::actor_clear_velocity_acceleration);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    // Motion 78 is cut at frame 60 instead of being played to its end; motion 82 takes over from
    // there.
    guest_regs.f[12] = 60.0f;
    KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
      motion_args(reg(R_S0), 82);
      KIT_CALL_NOADDR(8, game_task::actor_set_motion);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, HELD);
      // The tally waits for the final motion here, where the other linked members make it in step
      // 0, so the fall and landing pass without one.
      play_record_args(reg(R_S0));
      KIT_CALL_NOADDR(9, eboot::record_sequence_step);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer0_ended(reg(R_S0))) {
      EM15_SETTLED_LINKED(10, 4);
    }
  } else if (step_of(reg(R_S0)) == 4) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, game_task::actor_update_linked_object);
    EM15_HOLD_COUNT(12, {
      set_step(reg(R_S0), 5);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(13, game_task::actor_release_linked_object);
    })
  } else if (step_of(reg(R_S0)) == 5) {
    if (fade_step(reg(R_S0))) KIT_CALL_TO_NOADDR(14, request(reg(R_S0), 5, 3, 4));
  } else if (step_of(reg(R_S0)) == RETURN_STEP) {
    EM15_RETURN_TO_IDLE(15)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25ce0 em15_action_hold_emit
// Motion 97 under kind row 1, then the hold and the fade; while it settles and holds, the
// state-phase emission and a joint sound every 135 frames. The emission vector lives in the
// 48-byte frame at +16 (ra at +44, s0 at +40).
constexpr kit::frame_layout FRAME_48_RA_S0{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(em15_action_hold_emit) {
  // Two parts per call: the step chain, then the emission, which reads the step again. No C++
  // local lives across a KIT_CALL: the braces end their scope first, and what is needed later sits
  // in a register or in guest memory.
  KIT_BEGIN(em15_action_hold_emit);
  KIT_FRAME_OPEN(FRAME_48_RA_S0);
  reg(R_S0) = reg(R_A0);
  args2(reg(R_S0), 0);
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit_2(reg(R_S0));
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, game_task::actor_clear_halfwords_1108_1220);
    // Cleared in step 0, yet the emission part of this same call already raises it to 1. The first
    // sound therefore falls on the 135th call, provided the fade has not begun.
    psp_store_u16(reg(R_S0) + EM15_MONSTER_HOLD_COUNTER, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      // The tally comes with the end of the motion here, not with its start, and no linked object
      // is made.
      set_step(reg(R_S0), 2);
      play_record_args(reg(R_S0));
      KIT_CALL_NOADDR(5, eboot::record_sequence_step_b);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_FRAMES);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM15_HOLD_COUNT(6, {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
    })
  } else if (step_of(reg(R_S0)) == 3) {
    if (fade_step(reg(R_S0))) KIT_CALL_TO_NOADDR(7, request(reg(R_S0), 5, 3, 4));
  }
  // Read after the chain, so the call that moves from step 2 to 3 emits nothing, while the very
  // first call, now at step 1, already does.
  if (step_of(reg(R_S0)) < 3) {
    {
      // The callee takes the vector by guest address, so it has to be in guest memory. It fills
      // +16 to +27 of the frame, clear of the saved s0 at +40.
      const u32 vector = kit::add(reg(R_SP), 16);
      psp_store_float(vector, 0.0f);
      psp_store_float(vector + 4, 10.0f);
      psp_store_float(vector + 8, 140.0f);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = EMIT_KIND;
      reg(R_A2) = vector;
      guest_regs.f[12] = EMIT_SIZE;
    }
    KIT_CALL_NOADDR(8, game_task::behaviour_call_by_state_phase);
    {
      const u32 count = kit::add(psp_load_u16(reg(R_S0) + EM15_MONSTER_HOLD_COUNTER), 1) & 0xFFFF;
      psp_store_u16(reg(R_S0) + EM15_MONSTER_HOLD_COUNTER, count);
      // The answer is kept in v1 because count goes out of scope before the call. Counts 135, 270
      // and 405 give 1. The counter is 16 bits wide: after 65535 it returns to 0, which also
      // counts as a multiple, so that one interval is 61 calls instead of 135.
      reg(R_V1) = count % EMIT_SOUND_PERIOD == 0 ? 1 : 0;
    }
    if (reg(R_V1) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = EMIT_SOUND;
      reg(R_A2) = SOUND_JOINT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(9, game_task::actor_joint_sound);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25f18 em15_action_hold_plain
// Motion 38 under kind row 1 with the gauges ended, motion 34, then the hold and the fade.
KIT_BODY(em15_action_hold_plain) {
  // The shortest path of the holds: no linked object, no emission and no return step, so a step
  // outside 0 to 3 does nothing beyond the opening call.
  KIT_BEGIN(em15_action_hold_plain);
  KIT_FRAME_OPEN(::game::em15::action::ACTION_FRAME);
  ::game::reg(R_S0) = ::game::reg(R_A0);
  args2(reg(R_S0), 1);
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step_of(reg(R_S0)) == 0) {
    // Takes the place of the set_step and motion_args pair with which the other bodies open step
    // 0.
    begin_action(reg(R_S0), 38);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    args2(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, game_task::actor_gauge1_end);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, game_task::actor_clear_halfwords_1108_1220);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      // Motion 34 starts together with the 1800-frame count. Its end is never waited for; only the
      // count and the record decide when the fade begins.
      motion_args(reg(R_S0), 34);
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      play_record_args(reg(R_S0));
      KIT_CALL_NOADDR(7, eboot::record_sequence_step_b);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_FRAMES);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    EM15_HOLD_COUNT(8, {
      set_step(reg(R_S0), 3);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
    })
  } else if (step_of(reg(R_S0)) == 3) {
    if (fade_step(reg(R_S0))) KIT_CALL_TO_NOADDR(9, request(reg(R_S0), 5, 3, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
