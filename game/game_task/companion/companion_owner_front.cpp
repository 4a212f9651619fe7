// Actions 13 and 14 of the companion, its answers to two of the owner's actions: in 13 (owner
// pairs (0, 76) and (0, 85)) it makes room before the point 150 ahead of the owner, faces it and
// repeats motion 1041 while the owner stays; in 14 (pairs (0, 79) and (0, 80)) it stands, then
// turns to the point 300 ahead and watches the owner from frame 46 on. Both end in action 17.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Advances two state machines, one phase step per call: the phase byte in the companion's record
// picks a handler through a jump table in guest memory, and values above 6 go to the handler that
// waits for the motion to end. The earlier handlers compare the owner's action group and number
// with fixed pairs and break off when those no longer match or the companion's hit points are low;
// the closing ones just play out. The target point is computed anew in the update that uses it, so
// it moves with the owner. Handlers leave through done, where the frame is closed.
constexpr u32 FRONT_POINT = 16;  // frame slot of the front point (x, y, z, w)
// The front point fills bytes 16 to 31 of the frame, clear of the saved s0 at 8 and ra at 12.
constexpr u32 ACT13_FRAME = 512, ACT13_LAST = 6;
constexpr u32 ACT14_FRAME = 160, ACT14_LAST = 6;
constexpr f32 ACT13_FRONT = 150.0f, ACT14_FRONT = 300.0f;
constexpr u32 OWNER_ROTATION_Z = 504;  // u16 each
constexpr u32 BLOCKED = 90;
// Turn steps at a motion speed factor of 1; TURN_STEP scales them.
constexpr f32 TURN_SLOW = 1024.0f, TURN_FAST = 1536.0f;
constexpr u32 TURN_AT_ONCE = 0xFFFF;
constexpr u32 MOTION_STANCE = 1001, MOTION_MAKE_ROOM = 1012, MOTION_FACE = 1040, MOTION_LOOP = 1041;
constexpr u32 MOTION_CLOSE = 1042, MOTION_REPLY = 1094;
constexpr u32 MOTION_TURN_IN = 1014, MOTION_POSTURE = 1033, MOTION_POSTURE_END = 1034;
constexpr u32 POSTURE_TURNED_FRAME = 64;
constexpr f32 WATCH_FROM_FRAME = 46.0f;
// Start values of a countdown by 1 that ends at 0, so 59 and 90 counted updates.
constexpr u32 STANCE_WAIT = 59, REST_WAIT = 90;
// Value of the companion's PLAYER_CHARACTER_FALL_STATE byte from the start of motion 1033 until
// motion 1034 is set.
constexpr u32 MODE_POSTURE = 1;

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
u32 owner_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_LEADER); }

// The group must be 0 and the number either of the two; the same number in another group does not
// count.
bool owner_in(u32 companion, u32 first, u32 second) {
  const u32 owner = owner_of(companion);
  const u32 action = psp_load_u8(owner + PLAYER_CHARACTER_ACTION_NUMBER);
  return psp_load_u8(owner + PLAYER_CHARACTER_ACTION_GROUP) == 0 && (action == first || action == second);
}
// The single-number form, used for the actions the owner may go on to: 77 in action 13 and 83 in
// action 14.
bool owner_pair(u32 companion, u32 action) {
  const u32 owner = owner_of(companion);
  return psp_load_u8(owner + PLAYER_CHARACTER_ACTION_GROUP) == 0 && psp_load_u8(owner + PLAYER_CHARACTER_ACTION_NUMBER) == action;
}

// The halfword is zero-extended, so the angle runs from 0 to 65535 units before the scaling and is
// not negative.
f32 owner_angle(u32 owner, u32 offset) { return static_cast<f32>(static_cast<s32>(psp_load_u16(owner + offset))) * vec::ANGLE_UNIT; }

// The point `distance` ahead of the owner by its three rotation angles (R = Rz Ry Rx, the offset
// D times R's third column), at the owner's own height; stored at `to`.
void front_point(u32 companion, f32 distance, u32 to) {
  const u32 owner = owner_of(companion);
  const f32 a = owner_angle(owner, PLAYER_CHARACTER_ANGLES), b = owner_angle(owner, PLAYER_CHARACTER_YAW);
  const f32 c = owner_angle(owner, OWNER_ROTATION_Z);
  const f32 sx = vec::vsin(a), cx = vec::vcos(a), sy = vec::vsin(b), cy = vec::vcos(b);
  const f32 sz = vec::vsin(c), cz = vec::vcos(c);
  // With the angles at zero r02 = 0 and r22 = 1, so the point lies at z + distance; a quarter turn
  // of b alone gives r02 = 1 and r22 = 0, hence x + distance. A tilt by a shortens the reach on
  // the ground: at 60 degrees, with b and c zero, r22 = 0.5 and 150 becomes 75.
  const f32 r02 = sx * sz + sy * cz * cx, r22 = cy * cx;
  psp_store_float(to, psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD) + r02 * distance);
  // The column's y part is left out, so the point does not rise or sink with the owner's tilt.
  psp_store_float(to + VEC4_Y, psp_load_float(owner + PLAYER_CHARACTER_Y));
  psp_store_float(to + VEC4_Z, psp_load_float(owner + PLAYER_CHARACTER_Z) + r22 * distance);
  psp_store_float(to + VEC4_W, psp_load_float(owner + GAME_ACTOR_POSITION_W));
}

// y is 0 on both sides, so a difference in height between companion and point does not count as
// distance.
f32 ground_distance(u32 companion, u32 point) {
  return vec::distance({psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD), 0.0f, psp_load_float(companion + PLAYER_CHARACTER_Z)},
                       {psp_load_float(point), 0.0f, psp_load_float(point + VEC4_Z)});
}

}  // namespace

// The scaled step is cut toward zero: a factor of 0.7 with 1024 gives 716.8 and so 716. The macro
// reads s0, so it works just in bodies that keep the companion there.
#define TURN_STEP(FACTOR) kit::trunc_w(psp_load_float(reg(R_S0) + COMPANION_CHARACTER_MOTION_SPEED_FACTOR) * (FACTOR))

// The gates of action 13's first phases: low hit points or the owner gone on end the action.
#define ACT13_GATES(N)                                                                    \
  if (!companion_hit_points_above_limit(reg(R_S0)) || !owner_in(reg(R_S0), 76, 85)) {     \
    KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW); \
    goto done;                                                                            \
  }

// Phases 3 and 4 of action 13: the owner's next pair decides. RESTART: what a continuing pair
// does once the motion has ended.
#define ACT13_WATCH(N, RESTART)                                                        \
  if (!companion_hit_points_above_limit(reg(R_S0)) || !owner_in(reg(R_S0), 76, 85)) {  \
    if (companion_hit_points_above_limit(reg(R_S0)) && owner_pair(reg(R_S0), 77)) {    \
      KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION_CLOSE, 4, 0);    \
      set_phase(reg(R_S0), 5);                                                         \
    } else {                                                                           \
      KIT_CALL_NOADDR_WITH(N##1, companion_set_motion, reg(R_S0), MOTION_CLOSE, 4, 0); \
      set_phase(reg(R_S0), 6);                                                         \
    }                                                                                  \
    goto done;                                                                         \
  }                                                                                    \
  if (companion_motion_ended(reg(R_S0))) {                                             \
    RESTART;                                                                           \
  }                                                                                    \
  goto done

// a0 = companion; the companion lives in s0 across the phases, whose handlers share this frame.
// 0x09a7ad08 companion_act13_update
constexpr kit::frame_layout COMPANION_ACT13_UPDATE_FRAME{ACT13_FRAME, {{R_RA, 12}, {R_S0, 8}}};
// Addresses at which the body can be entered: the phase handlers, the two exit points, and
// 0x09a7b790, which is 8 past the call in phase 4, where a MIPS call returns after its delay slot.
// The list and the labels below have to agree.
KIT_ENTRIES(companion_act13_update, inner(0x09a7ad40), inner(0x09a7aff0), inner(0x09a7b2d8), inner(0x09a7b52c),
            inner(0x09a7b674), inner(0x09a7b790), inner(0x09a7b7b8), inner(0x09a7b7e8), inner(0x09a7b808),
            inner(0x09a7b80c));
// Phases 0 to 2 bring the companion into place, 3 and 4 keep it there while the owner stays, 5 and
// 6 close. Phase 1 is skipped when there is room already, phase 5 when the owner does not go on to
// action 77.
KIT_BODY(companion_act13_update) {
  KIT_BEGIN(companion_act13_update);
  KIT_FRAME_OPEN(COMPANION_ACT13_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Keeps the table index within 0 to 6; a larger value would read a word past the last phase's
  // entry and jump to it.
  if (phase_of(reg(R_S0)) > ACT13_LAST) goto act13_finish;
  // Entries are 4 byte guest addresses, so phase 3 reads the word at +12.
  KIT_JUMP(psp_load_u32(ACT13_PHASES + 4 * phase_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7ad40);  // phase 0, companion_act13_begin
  // The gates come first, so no motion is started for an owner who has already gone on.
  ACT13_GATES(1);
  front_point(reg(R_S0), ACT13_FRONT, kit::reg(R_SP) + FRONT_POINT);
  // Nearer than 150 to the point counts as in the way. Exactly 150 is room enough, which agrees
  // with the >= that ends phase 1.
  if (ground_distance(reg(R_S0), kit::reg(R_SP) + FRONT_POINT) < ACT13_FRONT) {
    KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_MAKE_ROOM, 4, 0);
    set_phase(reg(R_S0), 1);
  } else {
    KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    set_phase(reg(R_S0), 2);
  }
  goto done;

  KIT_LABEL(0x09a7aff0);  // phase 1, companion_act13_clear_front: back away from the front point
  ACT13_GATES(4);
  front_point(reg(R_S0), ACT13_FRONT, kit::reg(R_SP) + FRONT_POINT);
  // Two ways out: the distance is reached, or the wait counter stands at 90, which is tested for
  // equality. Without the second, a companion that cannot get far enough would stay in this phase
  // until the gates end it.
  if (ground_distance(reg(R_S0), kit::reg(R_SP) + FRONT_POINT) >= ACT13_FRONT ||
      psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER) == BLOCKED) {
    KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    set_phase(reg(R_S0), 2);
  } else {
    // The last argument is 1 here and 0 in the calls that turn the companion to face the point.
    KIT_CALL_NOADDR_WITH(6, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + FRONT_POINT, TURN_STEP(TURN_SLOW), 1);
  }
  goto done;

  KIT_LABEL(0x09a7b2d8);  // phase 2, companion_act13_face_front: at once, unless the gate holds
  // Tested before the layer gate, so the action can still end while that gate holds back the turn.
  ACT13_GATES(7);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LAYER0_GATE) != 0) goto done;
  front_point(reg(R_S0), ACT13_FRONT, kit::reg(R_SP) + FRONT_POINT);
  // Not scaled by the speed factor, unlike the turn in phase 1, and done before motion 1040
  // starts.
  KIT_CALL_NOADDR_WITH(8, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + FRONT_POINT, TURN_AT_ONCE, 0);
  KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), MOTION_FACE, 4, 0);
  set_phase(reg(R_S0), 3);
  goto done;

  KIT_LABEL(0x09a7b52c);  // phase 3, companion_act13_intro_wait
  // The owner is checked before the motion's end, so motion 1042 can cut into 1040. With hit
  // points above the limit and the owner at action 77 phase 5 follows and adds motion 1094;
  // otherwise phase 6 ends the action after 1042.
  ACT13_WATCH(10, KIT_CALL_NOADDR_WITH(11, companion_set_motion, reg(R_S0), MOTION_LOOP, 4, 0); set_phase(reg(R_S0), 4));

  KIT_LABEL(0x09a7b674);  // phase 4, companion_act13_loop: the current motion again
  // The motion id is read back from the companion, and blend 0 with frame 0 starts it over. The
  // phase stays 4, so this goes on until the owner or the hit points end it.
  ACT13_WATCH(12, reg(R_A0) = reg(R_S0); reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID); reg(R_A2) = 0;
              reg(R_A3) = 0; KIT_CALL(0x09a7b788, companion_set_motion));

  KIT_LABEL(0x09a7b7b8);  // phase 5, companion_act13_reply
  // No gates from here on: once motion 1042 has been set, the closing is played out whatever the
  // owner does.
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(13, companion_set_motion, reg(R_S0), MOTION_REPLY, 4, 0);
    set_phase(reg(R_S0), 6);
  }
  goto done;

// Phase 6 arrives here through the table, larger values through the goto at the top.
act13_finish:
  KIT_LABEL(0x09a7b7e8);  // phase 6 and above, companion_act13_finish
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(14, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }

// ra is read back while the frame still stands, then the frame is given up, so the two halves must
// keep this order. The split leaves 0x09a7b80c between them as an entry of its own.
done:
  KIT_LABEL(0x09a7b808);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7b80c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The gates of action 14's first phases.
#define ACT14_GATES(N)                                                                    \
  if (!companion_hit_points_above_limit(reg(R_S0)) || !owner_in(reg(R_S0), 79, 80)) {     \
    KIT_CALL_NOADDR_WITH(N, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW); \
    goto done;                                                                            \
  }

// The state byte goes back to 0 together with motion 1034. Left at 1, it would send the next start
// of action 14 down the path for a companion already in the posture. The macro ends in a goto, so
// statements behind it in the same block are not reached.
#define ACT14_CLOSE(N, PHASE)                                                         \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION_POSTURE_END, 4, 0); \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);                           \
  set_phase(reg(R_S0), PHASE);                                                        \
  goto done

// a0 = companion; the companion lives in s0 across the phases, whose handlers share this frame.
// 0x09a7b818 companion_act14_update
constexpr kit::frame_layout COMPANION_ACT14_UPDATE_FRAME{ACT14_FRAME, {{R_RA, 12}, {R_S0, 8}}};
// Here the listed addresses have their labels in the body: seven phase handlers and the two exit
// points.
KIT_ENTRIES(companion_act14_update, inner(0x09a7b850), inner(0x09a7b934), inner(0x09a7ba10), inner(0x09a7bd68),
            inner(0x09a7bd98), inner(0x09a7bdc0), inner(0x09a7bdf8), inner(0x09a7be18), inner(0x09a7be1c));
// Phases 0 and 1 lead into the posture and phase 2 holds it. From there phase 3 adds motion 1094
// before the end, phase 4 goes straight to the end, and phases 5 and 6 rest in the stance first.
KIT_BODY(companion_act14_update) {
  KIT_BEGIN(companion_act14_update);
  KIT_FRAME_OPEN(COMPANION_ACT14_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) > ACT14_LAST) goto act14_finish;
  KIT_JUMP(psp_load_u32(ACT14_PHASES + 4 * phase_of(reg(R_S0))));
  goto done;

  KIT_LABEL(0x09a7b850);  // phase 0, companion_act14_begin
  ACT14_GATES(1);
  // A companion already in the posture skips the stance and its wait and turns in with motion
  // 1014.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == MODE_POSTURE) {
    KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_TURN_IN, 4, 0);
    set_phase(reg(R_S0), 2);
  } else {
    KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, STANCE_WAIT);
    set_phase(reg(R_S0), 1);
  }
  goto done;

  KIT_LABEL(0x09a7b934);  // phase 1, companion_act14_wait: the gated frames do not count
  ACT14_GATES(4);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LAYER0_GATE) != 0) goto done;
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, kit::sub(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER), 1));
  // From 59 the 59th counted update reaches 0 and ends the wait. The test is signed, so a counter
  // that was already 0 becomes 0xFFFF, reads as -1 and ends it too.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER))) <= 0) {
    KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_POSTURE, 4, 0);
    // Set together with motion 1033. Before this the gates can end phase 1 with no posture to
    // undo; afterwards the way out is ACT14_CLOSE.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_POSTURE);
    set_phase(reg(R_S0), 2);
  }
  goto done;

  KIT_LABEL(0x09a7ba10);  // phase 2, companion_act14_face_front: turning, then watching the owner
  // No gates here: until frame 46 the owner's action and the hit points are not looked at. The
  // turn comes before that test, so the companion goes on following the point during the watch as
  // well.
  front_point(reg(R_S0), ACT14_FRONT, kit::reg(R_SP) + FRONT_POINT);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_TURN_IN) {
    KIT_CALL_NOADDR_WITH(6, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + FRONT_POINT, TURN_STEP(TURN_SLOW), 0);
    // An answer of 1 in the low byte ends the turning motion. Motion 1033 then starts at frame 64,
    // already past the watch frame 46.
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), MOTION_POSTURE, 4, POSTURE_TURNED_FRAME);
    }
  } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_POSTURE) {
    // Half as large a step again as with motion 1014, 1536 against 1024, and the answer is not
    // used.
    KIT_CALL_NOADDR_WITH(8, companion_turn_toward_point, reg(R_S0), kit::reg(R_SP) + FRONT_POINT, TURN_STEP(TURN_FAST), 0);
  }
  if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) < WATCH_FROM_FRAME) goto done;
  // Comes before the look at the owner, so low hit points close the action even when the owner has
  // gone on to 83.
  if (!companion_hit_points_above_limit(reg(R_S0))) {
    ACT14_CLOSE(9, 4);
  }
  if (owner_pair(reg(R_S0), 83)) {
    // Step 2 of the owner's action leads to the reply motion, step 3 to the stance and a rest.
    // With another step the companion stays as it is and looks again on the next update.
    reg(R_V1) = psp_load_u8(owner_of(reg(R_S0)) + PLAYER_CHARACTER_ACTION_STEP);
    if (reg(R_V1) == 2) {
      ACT14_CLOSE(10, 3);
    }
    if (reg(R_V1) == 3) {
      ACT14_CLOSE(11, 5);
    }
    goto done;
  }
  // The owner still in 79 or 80 keeps the watch going; an action outside these and 83 closes
  // without a reply.
  if (owner_in(reg(R_S0), 79, 80)) goto done;
  ACT14_CLOSE(12, 4);

  KIT_LABEL(0x09a7bd68);  // phase 3, companion_act14_follow_up
  // Motion 1094 has to wait for 1034 to end, and phase 4 then waits for 1094 in turn.
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(13, companion_set_motion, reg(R_S0), MOTION_REPLY, 4, 0);
    set_phase(reg(R_S0), 4);
  }
  goto done;

// Reached with motion 1034 from phase 2 or with 1094 from phase 3; either way the follow action
// waits for the motion to end.
act14_finish:
  KIT_LABEL(0x09a7bd98);  // phase 4 and 7 or more, companion_act14_finish
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(14, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

  KIT_LABEL(0x09a7bdc0);  // phase 5, companion_act14_settle
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(15, companion_set_motion, reg(R_S0), MOTION_STANCE, 4, 0);
    // Loaded as the stance starts, so the rest is measured from here and not from the end of the
    // watch.
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, REST_WAIT);
    set_phase(reg(R_S0), 6);
  }
  goto done;

  KIT_LABEL(0x09a7bdf8);  // phase 6, companion_act14_rest
  // No layer gate, unlike phase 1, so every update in this phase counts. From 90 the 90th gives 0,
  // which is below 1, and the action ends without asking whether the stance motion is over.
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, kit::sub(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER))) < 1) {
    KIT_CALL_NOADDR_WITH(16, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }

// The same split close as in action 13. Handlers have to leave through here, or the caller's s0
// and the return address are not restored.
done:
  KIT_LABEL(0x09a7be18);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7be1c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
