// Family 1's ways off the stage and back: the four leap-and-vanish sequences (a leap, a landing,
// a 300-frame hold with a linked world object and a 60-frame fade), the 100-frame vanish that
// sends the actor home, the return at one of its area's entry points, and the four hops that fade
// the actor out over 40 frames. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/area_ids.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/entry_facing_point.h"
#include "game_records/game_task/entry_point_record.h"
#include "game_records/game_task/entry_point_set.h"
#include "game_records/game_task/entry_yaw_point.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Runs the actor's departures and its return as small step machines, called once a frame, whose
// position is the actor's own step byte. A step does its work, tests a floor height, a motion
// layer or the shared step timer, and on success writes the next step for a later call to pick up.
// The leaps and hops also share the work record: step 0 stores the move angles there and the
// moving step passes them to the mover. Control leaves through the actor's own action setter,
// through a respawn, or, for a refused return, through a mode byte.
constexpr f32 HOP_SPEED_Y = 23.35f;  // 0x41BACCCD
// The sign belongs together with the heading functions below: a negative speed carries the actor
// against the stored move yaw. Making it positive would reverse all the leaps and hops at once,
// because both macros read this constant.
constexpr f32 HOP_SPEED_Z = -27.0f;
constexpr f32 HOP_PULL_Y = -2.0f;
constexpr u32 LAYER_RUNNING = 1;
// Cleared with an inverted mask once the landing motion has ended, so the other collision flags in
// the word survive. It stays set through take-off, flight and the landing motion.
constexpr u32 COLLISION_BIT_1 = 1;
// The hold step subtracts before it tests, so a timer loaded with 300 gives exactly 300 hold
// calls: 299 that only update the linked object, and a 300th that updates it once more, releases
// it and arms the fade.
constexpr u32 LINKED_HOLD_FRAMES = 300;
// Must agree with the 60.0f that the fade step of LEAP_VANISH passes to fade_alpha. If only this
// were raised to 120, the first fade frame would compute 119 / 60 * 255 = 505, which the byte mask
// turns into 249, and the opacity would run down twice.
constexpr u32 FADE_FRAMES = 60;
// Started when the landing motion's layer ends. The step after it waits for this motion to end too
// before it starts HOLD_MOTION, so the two play one after the other and never overlap.
constexpr u32 SECOND_MOTION = 46;
constexpr u32 HOLD_MOTION = 41;
// Passed to the action setter in this order as a1, a2 and a3. Both the leaps and the hops end with
// these values, so code that looks for a departed actor sees one parked state whichever way it
// left.
constexpr u32 OFF_GROUP = 5, OFF_ACTION = 4, OFF_MODE = 4;  // where a faded actor is parked

// The opacity of a fade with `left` of `frames` frames to go.
u32 fade_alpha(u32 left, f32 frames) {
  // The count is converted as a signed number and the product is cut off, not rounded: 30 of 60
  // frames gives 127.5 and so 127, and 0 gives 0. The mask keeps one byte, so left must lie
  // between 0 and frames; a count above frames wraps to a wrong opacity instead of stopping at
  // 255.
  return kit::trunc_w(kit::div_s(static_cast<f32>(kit::as_signed(left)), frames) * 255.0f) & 0xFF;
}
// Used by the hops when their fade is over, taking the step from 1 to 2. No branch of the hop
// handles 2, so a further call on that step neither moves the actor nor counts its timer.
void bump_step(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, kit::add(psp_load_u8(actor + GAME_ACTOR_STATE_BYTES), 1) & 0xFF);
}
// True when the running bit is clear. The leap steps use it to wait for the motion started by the
// step before, so each must start its motion before it hands over; otherwise the wait would test
// whatever motion came earlier.
bool layer_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
// The fade steps call this in place of fade_alpha on the frame the timer runs out. It sets the
// opacity to zero and also drops the shown flag, so a later change of the fade level alone does
// not set that flag again.
void vanish(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, 0);
  // Only the shown bit is removed; the word holds other motion flags, which have to keep their
  // values.
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
}
// Two loads: the actor's first word is the address of its function table, and the setter's address
// is read from that table. It only returns the address; the caller must still load a0 to a3 and
// make the call. Reading it from the actor each time lets different actors supply different
// setters.
u32 action_setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

// The headings of the hops and leaps, from the yaw word.
u32 heading_same(u32 yaw) { return yaw; }
// The mask keeps the angle in 16 bits, where 0x10000 is a full turn: a yaw of 0xC000 gives 0x14000
// and is stored as 0x4000.
u32 heading_half(u32 yaw) { return kit::add(yaw, 0x8000) & 0xFFFF; }
// Small yaws go below zero here and the mask brings them round: 0x1000 - 0x4000 is 0xFFFFD000,
// stored as 0xD000.
u32 heading_minus_quarter(u32 yaw) { return kit::sub(yaw, 0x4000) & 0xFFFF; }
// Wraps at the top of the range: 0xE000 + 0x4000 is 0x12000, stored as 0x2000.
u32 heading_plus_quarter(u32 yaw) { return kit::add(yaw, 0x4000) & 0xFFFF; }

// The leap-and-vanish frames: ra at +12, s1 = actor at +8, s0 = work record at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
// Bounds the index into the jump table, which is read for steps 0 to 5. A larger step byte must
// leave before the table load, or the jump would go to whatever word follows the table. Adding a
// step means extending the table as well as this count.
constexpr u32 STEP_COUNT = 6;

// The other routines' frames: ra at +12, s0 = actor at +8, s1 = work record at +4.
constexpr u32 HOP_S0_SLOT = 8, HOP_S1_SLOT = 4;

}  // namespace

// A leap-and-vanish sequence: a0 = actor, a1 = work record. Every frame clears the status, then
// the step byte picks the step block through the game's table (a1 = the step); the blocks run in
// this frame with s1 = actor and s0 = work record and leave through the case tail.
constexpr kit::frame_layout LEAP_VANISH_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// The label addresses must be the ones the table holds, since the jump goes by table value. Actor
// and work record stay in s1 and s0 because the calls reuse the argument registers. At take-off
// the velocity is cleared before the three speeds are stored; the other order would wipe them.
// HEADING is read only then, so later turns of the actor do not bend the flight. Flight ends when
// the height is at or below the ground height. An out-of-range step reloads ra itself and joins at
// the exit, past the tail's reload.
#define LEAP_VANISH(F, TABLE, TAKE_OFF, FLIGHT, LANDING, LINKED_START, LINKED_HOLD, FADE, TAIL, EXIT,   \
                    TAKE_OFF_MOTION, HEADING, LANDING_MOTION)                                           \
  KIT_ENTRIES(F, inner(TAKE_OFF), inner(FLIGHT), inner(LANDING), inner(LINKED_START), inner(LINKED_HOLD), \
              inner(FADE), inner(TAIL), inner(EXIT));                                                   \
  KIT_BODY(F) {                                                                                         \
    KIT_BEGIN(F);                                                                                       \
    KIT_FRAME_OPEN(LEAP_VANISH_FRAME);                                                                  \
    reg(R_S1) = reg(R_A0);                                                                              \
    reg(R_S0) = reg(R_A1);                                                                              \
    reg(R_A1) = 0;                                                                                      \
    reg(R_A2) = 0;                                                                                      \
    KIT_CALL_NOADDR(1, actor_set_status);                                                               \
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES);                                        \
    if (reg(R_A1) >= STEP_COUNT) {                                                                      \
      KIT_FRAME_RELOAD_RA();                                          \
      goto exit;                                                                                        \
    }                                                                                                   \
    KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A1)));                                                    \
                                                                                                        \
    KIT_LABEL(TAKE_OFF); /* step 0: one frame */                                                        \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 1);                                                \
    psp_store_u8(reg(R_S0) + FAMILY1_WORK_DEPARTED, 1);                                                 \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                           \
    reg(R_A1) = reg(R_S1);                                                                              \
    KIT_CALL_NOADDR(2, eboot::record_sequence_step);                                                    \
    reg(R_A0) = reg(R_S1);                                                                              \
    reg(R_A1) = (TAKE_OFF_MOTION);                                                                      \
    reg(R_A2) = 0;                                                                                      \
    reg(R_A3) = 0;                                                                                      \
    KIT_CALL_NOADDR(3, actor_set_motion);                                                               \
    psp_store_u32(reg(R_S0) + FAMILY1_WORK_MOVE_ANGLES, 0);                                             \
    psp_store_u32(reg(R_S0) + FAMILY1_WORK_MOVE_YAW, HEADING(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW))); \
    psp_store_u32(reg(R_S0) + FAMILY1_WORK_MOVE_ROLL, 0);                                               \
    reg(R_A0) = reg(R_S1);                                                                              \
    KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);                                       \
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, HOP_SPEED_Y);                                        \
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, HOP_SPEED_Z);                                 \
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, HOP_PULL_Y);                                 \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);                                 \
    goto tail;                                                                                          \
                                                                                                        \
    KIT_LABEL(FLIGHT); /* step 1: until the floor */                                                    \
    reg(R_A0) = reg(R_S1);                                                                              \
    reg(R_A1) = kit::add(reg(R_S0), FAMILY1_WORK_MOVE_ANGLES);                                          \
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);                                                      \
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <=                                            \
        psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {                                         \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 2);                                              \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);                                                   \
      reg(R_A0) = reg(R_S1);                                                                            \
      reg(R_A1) = (LANDING_MOTION);                                                                     \
      reg(R_A2) = 0;                                                                                    \
      reg(R_A3) = 0;                                                                                    \
      KIT_CALL_NOADDR(6, actor_set_motion);                                                             \
    }                                                                                                   \
    goto tail;                                                                                          \
                                                                                                        \
    KIT_LABEL(LANDING); /* step 2: the landing motion, then motion 46 */                                \
    if (layer_ended(reg(R_S1))) {                                                                       \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 3);                                              \
      reg(R_A0) = reg(R_S1);                                                                            \
      reg(R_A1) = SECOND_MOTION;                                                                        \
      reg(R_A2) = 0;                                                                                    \
      reg(R_A3) = 0;                                                                                    \
      KIT_CALL_NOADDR(7, actor_set_motion);                                                             \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS,                                             \
                    psp_load_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_1);           \
    }                                                                                                   \
    goto tail;                                                                                          \
                                                                                                        \
    KIT_LABEL(LINKED_START); /* step 3: motion 41 with the linked world object */                       \
    if (layer_ended(reg(R_S1))) {                                                                       \
      psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 4);                                              \
      reg(R_A0) = reg(R_S1);                                                                            \
      reg(R_A1) = HOLD_MOTION;                                                                          \
      reg(R_A2) = 0;                                                                                    \
      reg(R_A3) = 0;                                                                                    \
      KIT_CALL_NOADDR(8, actor_set_motion);                                                             \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, LINKED_HOLD_FRAMES);                             \
      reg(R_A0) = reg(R_S1);                                                                            \
      KIT_CALL_NOADDR(9, actor_create_linked_object);                                                   \
    }                                                                                                   \
    goto tail;                                                                                          \
                                                                                                        \
    KIT_LABEL(LINKED_HOLD); /* step 4: 300 frames with the object */                                    \
    reg(R_A0) = reg(R_S1);                                                                              \
    KIT_CALL_NOADDR(10, actor_update_linked_object);                                                    \
    {                                                                                                   \
      const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);                    \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);                                           \
      if (kit::as_signed(left) > 0) goto tail;                                                          \
    }                                                                                                   \
    psp_store_u8(reg(R_S1) + GAME_ACTOR_STATE_BYTES, 5);                                                \
    reg(R_A0) = reg(R_S1);                                                                              \
    KIT_CALL_NOADDR(11, actor_release_linked_object);                                                   \
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);                                      \
    goto tail;                                                                                          \
                                                                                                        \
    KIT_LABEL(FADE); /* step 5: 60 frames of fade, then parked */                                       \
    {                                                                                                   \
      const u32 left = kit::sub(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1);                    \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, left);                                           \
      if (kit::as_signed(left) > 0) {                                                                   \
        psp_store_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL, fade_alpha(left, 60.0f));                       \
        goto tail;                                                                                      \
      }                                                                                                 \
    }                                                                                                   \
    vanish(reg(R_S1));                                                                                  \
    reg(R_A0) = reg(R_S1);                                                                              \
    reg(R_A1) = OFF_GROUP;                                                                              \
    reg(R_A2) = OFF_ACTION;                                                                             \
    reg(R_A3) = OFF_MODE;                                                                               \
    KIT_CALL_TO_NOADDR(12, action_setter(reg(R_S1)));                                                   \
  tail:                                                                                                 \
    KIT_LABEL(TAIL);                                                                                    \
    KIT_FRAME_RELOAD_RA();                                            \
  exit:                                                                                                 \
    KIT_LABEL(EXIT);                                                                                    \
    KIT_FRAME_CLOSE_AFTER_RA();                                       \
    KIT_RETURN();                                                                                       \
    KIT_END();                                                                                          \
  }

// 0x09b0a788 leap_vanish_0_dispatch: take-off 31, landing 32, heading the yaw word itself.
LEAP_VANISH(leap_vanish_0_dispatch, 0x09C0DE78, 0x09b0a7d8, 0x09b0a84c, 0x09b0a89c, 0x09b0a8e0, 0x09b0a928,
            0x09b0a960, 0x09b0aa04, 0x09b0aa08, 31, heading_same, 32)
// 0x09b0aa18 leap_vanish_half_dispatch: take-off 33, landing 34, heading half a turn round.
LEAP_VANISH(leap_vanish_half_dispatch, 0x09C0DE90, 0x09b0aa68, 0x09b0aae8, 0x09b0ab38, 0x09b0ab7c, 0x09b0abc4,
            0x09b0abfc, 0x09b0aca0, 0x09b0aca4, 33, heading_half, 34)
// 0x09b0acb8 leap_vanish_minus_quarter_dispatch: take-off 37, landing 38, heading a quarter turn
// back.
LEAP_VANISH(leap_vanish_minus_quarter_dispatch, 0x09C0DEA8, 0x09b0ad08, 0x09b0ad84, 0x09b0add4, 0x09b0ae18,
            0x09b0ae60, 0x09b0ae98, 0x09b0af3c, 0x09b0af40, 37, heading_minus_quarter, 38)
// 0x09b0af50 leap_vanish_plus_quarter_dispatch: take-off 35, landing 36, heading a quarter turn on.
// Its fade step is fam1_fade_out_step and its tail and exit fam1_step_tail_return/_pop.
LEAP_VANISH(leap_vanish_plus_quarter_dispatch, 0x09C0DEC0, 0x09b0afa0, 0x09b0b01c, 0x09b0b06c, 0x09b0b0b0,
            0x09b0b0f8, 0x09b0b130, 0x09b0b1d4, 0x09b0b1d8, 35, heading_plus_quarter, 36)

// 0x09b0b518 fam1_vanish_and_reset: a0 = actor. Fades the actor out over 100 frames (one frame of
// set-up first), then sends it home with full hit points.
constexpr kit::frame_layout FAM1_VANISH_AND_RESET_FRAME{FRAME, {{R_RA, RA_SLOT}}};
// Needs no work record and saves no s register: the actor stays in a0 up to the only call, which
// takes it there. Step 0 arms the timer, step 1 counts it down, and any other step value only
// renews the scan hold. The step byte stays at 1 through the fade, so it is the timer alone that
// ends it.
KIT_BODY(fam1_vanish_and_reset) {
  KIT_BEGIN(fam1_vanish_and_reset);
  KIT_FRAME_OPEN(FAM1_VANISH_AND_RESET_FRAME);
  // Written before the step is looked at, so the value is put back to 5 on every call, whichever
  // step is current, and cannot run out while this action is being called.
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 5);
  {
    const u32 step = psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);
      // Has to match the 100.0f given to fade_alpha below. This call does not fade yet, so the
      // first lowered opacity appears on the next one: 99 / 100 * 255 = 252.45, stored as 252.
      psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, 100);
    } else if (step == 1) {
      const u32 left = kit::sub(psp_load_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, left);
      // Stored before the end test, so the last frame writes opacity 0 itself (left is 0) before
      // the respawn runs. Unlike the leaps and hops, this path does not call vanish and leaves the
      // shown flag alone.
      psp_store_u8(reg(R_A0) + GAME_ACTOR_FADE_LEVEL, fade_alpha(left, 100.0f));
      // The signed test also ends the fade if the timer was already 0: left becomes 0xFFFFFFFF,
      // which reads as -1. An unsigned test would take it for a huge count and go on.
      if (kit::as_signed(left) < 1) {
        // Relies on a0 still holding the actor. Any call added earlier in this routine would have
        // to save and restore it first.
        KIT_CALL_NOADDR(1, resident_actor_respawn);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The table's 16-bit key 0xFFFF after sign extension. The search extends each key before
// comparing, so the constant has to be the full 32-bit form.
constexpr u32 END_KEY = 0xFFFFFFFF;
// Compared with the area stored in the actor, not with the canonical id used for the search, so an
// area that is merely an alias of this one does not get the single-point treatment.
constexpr u32 SINGLE_POINT_AREA = 50;
constexpr u32 ENTRY_GROUP = 7;
constexpr u32 REFUSED = 2;  // GAME_ACTOR_MODE when the return is refused

// The re-entry's 80-byte frame: ra at +12, s1 = the entry-point set at +8, s0 = actor at +4, the
// facing point at +16.
constexpr u32 REENTER_FRAME = 80, REENTER_RA = 12, REENTER_S1 = 8, REENTER_S0 = 4, FACING = 16;

// Position and previous position from a point's first three floats, w = 1.0.
void place_at(u32 actor, u32 point) {
  // Both vectors get the same point, so the distance between the frame's start and the current
  // position is zero. Writing the position alone would make the jump to the entry point look like
  // one frame of movement.
  for (u32 base : {u32{GAME_ACTOR_POSITION}, u32{GAME_ACTOR_FRAME_START}}) {
    psp_store_float(actor + base, psp_load_float(point));
    psp_store_float(actor + base + 4, psp_load_float(point + VEC4_Y));
    psp_store_float(actor + base + 8, psp_load_float(point + VEC4_Z));
    // Set as a constant, because only three floats of the point are coordinates; what follows them
    // in the record is not read here.
    psp_store_float(actor + base + 12, 1.0f);
  }
}

}  // namespace

// 0x09b0b1e8 fam1_reenter_at_entry_point: a0 = actor. Once per action, at step 0: when the record
// manager lets the actor return, it is placed at one of the entry points its area (or the area's
// alias) has, picked by the action's random value, and starts the set's entry action in group 7;
// an area without a set sends it back to group 0. A refused return marks the actor closing.
// The search loop finds v0 = the record index and a1 = the key; the placement finds v0 = the
// record index; the refusal finds v1 = the state to store.
constexpr kit::frame_layout FAM1_REENTER_AT_ENTRY_POINT_FRAME{
    REENTER_FRAME, {{R_RA, REENTER_RA}, {R_S1, REENTER_S1}, {R_S0, REENTER_S0}}};
// These labels can be entered directly, without the lines above them having run. For that reason
// the blocks take their inputs from registers: the record index in v0, the key in a1, the actor in
// s0. Moving one of these into a C++ local would leave it unset on such an entry.
KIT_ENTRIES(fam1_reenter_at_entry_point, inner(0x09b0b268), inner(0x09b0b2e8), inner(0x09b0b500),
            inner(0x09b0b504), inner(0x09b0b508));
// Three tests come before anything is placed: a step other than 0 leaves at once, a zero answer
// from the record manager goes to the refusal, and an area without a set gets a group 0 action.
// Position and yaw are written only after all three, and before the entry action starts, so that
// action begins with the actor already in place. The routine itself never writes the step byte.
KIT_BODY(fam1_reenter_at_entry_point) {
  KIT_BEGIN(fam1_reenter_at_entry_point);
  KIT_FRAME_OPEN(FAM1_REENTER_AT_ENTRY_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES) != 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  // Zero means the return is not allowed. The state goes through v1 because the refusal block
  // reads it from there, and nothing about the actor's place or action has been changed by this
  // routine at this point.
  if (reg(R_V0) == 0) {
    reg(R_V1) = REFUSED;
    goto refused;
  }
  {
    const u32 area = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    // AREA_NONE is used as the key unchanged, without asking for an alias; other ids are first
    // turned into their canonical id, so areas that share one also share a set of entry points.
    reg(R_A1) = area == AREA_NONE ? area : area_canonical_id(area);
  }
  reg(R_V0) = 0;
  KIT_LABEL(0x09b0b268);  // the search
  // There is no bound on the index: the end key is what stops the loop, so the table must keep it
  // last. The loop does not report whether it found a match. It leaves v0 on the matching record
  // or on the end record, and the placement reads the set word of either one.
  for (;;) {
    // Records are ENTRY_POINT_RECORD_SIZE bytes apart. The key is sign-extended, which leaves
    // ordinary ids as they are (0x0032 stays 50) and turns 0xFFFF into END_KEY.
    const u32 key = kit::sext16(psp_load_u16(ENTRY_POINTS + ENTRY_POINT_RECORD_SIZE * reg(R_V0) + ENTRY_POINT_RECORD_KEY));
    if (key == END_KEY || key == reg(R_A1)) break;
    reg(R_V0) = kit::add(reg(R_V0), 1);
  }
  KIT_LABEL(0x09b0b2e8);  // the placement
  // Kept in s1 because it is needed again after the yaw call, when the set's action is read.
  reg(R_S1) = psp_load_u32(ENTRY_POINTS + ENTRY_POINT_RECORD_SIZE * reg(R_V0) + ENTRY_POINT_RECORD_SET);
  // With no set, the actor keeps its position and yaw and goes to group 0, mode 0. The action is
  // 12 without a partner and 10 with one.
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    if (psp_load_u32(reg(R_S0) + GAME_ACTOR_PARTNER) == 0) {
      reg(R_A2) = 12;
    } else {
      // Only the partnered case writes this byte, and it does so before the setter call, so the
      // new action already finds it.
      psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
      reg(R_A2) = 10;
    }
    KIT_CALL_TO_NOADDR(2, action_setter(reg(R_S0)));
    goto done;
  }
  // With a count of 1 the remainder below is 0 for any seed, which selects the first point. The
  // store goes into the set record itself, not a copy, so the count stays 1 for later readers of
  // that set.
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == SINGLE_POINT_AREA) psp_store_u8(reg(R_S1) + ENTRY_POINT_SET_COUNT, 1);
  // The return value is dropped because the remainder, left in hi, is what picks the point: seed 7
  // with 3 points leaves 1, the second point. No other division may come between this line and the
  // reads of guest_regs.hi. The count is a signed byte and must not be zero for the index to mean
  // anything.
  kit::div(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED), kit::sext8(psp_load_u8(reg(R_S1) + ENTRY_POINT_SET_COUNT)));
  {
    // The form decides how the points are laid out and so which record size scales the index. With
    // any value other than 0 or 1 the actor is not moved or turned, yet the set's entry action
    // still starts below.
    const u32 form = kit::sext16(psp_load_u16(reg(R_S1) + ENTRY_POINT_SET_FORM));
    const u32 points = psp_load_u32(reg(R_S1) + ENTRY_POINT_SET_POINTS);
    if (form == 0) {
      const u32 p = kit::add(points, kit::mul(guest_regs.hi, ENTRY_FACING_POINT_SIZE));
      // A zero address skips the placement only; control still reaches the entry action.
      if (p != 0) {
        place_at(reg(R_S0), p);
        // The vector is built in the guest stack frame because the yaw routine takes addresses. It
        // fills bytes 16 to 31 of the 80-byte frame, just above the saved registers at 4 to 12.
        const u32 facing = kit::add(reg(R_SP), FACING);
        psp_store_float(facing, psp_load_float(p + ENTRY_FACING_POINT_FACE_AT));
        psp_store_float(facing + VEC4_Y, psp_load_float(p + ENTRY_FACING_POINT_FACE_AT + 4 * 1));
        psp_store_float(facing + VEC4_Z, psp_load_float(p + ENTRY_FACING_POINT_FACE_AT + 4 * 2));
        psp_store_float(facing + VEC4_W, 1.0f);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
        reg(R_A2) = facing;
        // Must follow place_at: a1 points at the actor's own position, so an earlier call would
        // measure the heading from where the actor stood before the return.
        KIT_CALL_NOADDR(3, yaw_between_points);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
      }
    } else if (form == 1) {
      // Same choice of index as the other form but with a different stride. Here the heading is
      // stored in the point, so no facing vector or call is needed.
      const u32 p = kit::add(points, kit::mul(guest_regs.hi, ENTRY_YAW_POINT_SIZE));
      if (p != 0) {
        place_at(reg(R_S0), p);
        // The 16-bit load fills the upper half with zeros, so the yaw word ends up in the range 0
        // to 0xFFFF, as the mask ensures for the facing form.
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(p + ENTRY_YAW_POINT_YAW));
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = ENTRY_GROUP;
  // Read as a signed byte, so 0x05 is passed as 5 and 0xFF as -1. It is taken from the set, which
  // means all the points of one set start the same action.
  reg(R_A2) = kit::sext8(psp_load_u8(reg(R_S1) + ENTRY_POINT_SET_ACTION));
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(4, action_setter(reg(R_S0)));
  goto done;
refused:
  // Stores the low byte of whatever v1 holds, so a jump to this label must load v1 first, as the
  // refusal above does. No action is set on this path.
  KIT_LABEL(0x09b0b500);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, reg(R_V1) & 0xFF);
done:
  // Control joins here while ra is still in the frame. The next label is for entries that have
  // already reloaded it, so the reload has to stay between the two.
  KIT_LABEL(0x09b0b504);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0b508);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A hop off the stage: a0 = actor, a1 = work record. Every frame clears the status; step 0 records
// the departure and starts motion 45 with the hop's speeds along HEADING; step 1 moves the actor for
// 40 frames while it fades out, then parks it in action (5, 4).
constexpr kit::frame_layout FAM1_LEAP_OFF_FADE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, HOP_S0_SLOT}, {R_S1, HOP_S1_SLOT}}};
// No floor test ends this one: the timer of 40 does. Each step 1 call moves first and counts
// afterwards, so the actor also moves on the frame it disappears. Opacity starts at 39 / 40 * 255
// = 248, and the 40 in the timer store and the 40.0f must change together. The velocity clear has
// to stay ahead of the speed stores. At the end the step is raised before the setter runs, so the
// setter's own writes come last. The slope hold is renewed on every call, whatever the step.
#define FAM1_LEAP_OFF_FADE(F, HEADING)                                                             \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(FAM1_LEAP_OFF_FADE_FRAME);                                                      \
    reg(R_S0) = reg(R_A0);                                                                         \
    reg(R_S1) = reg(R_A1);                                                                         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);                                            \
    reg(R_A1) = 0;                                                                                 \
    reg(R_A2) = 0;                                                                                 \
    KIT_CALL_NOADDR(1, actor_set_status);                                                          \
    {                                                                                              \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                            \
      if (step == 0) {                                                                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                       \
        psp_store_u8(reg(R_S1) + FAMILY1_WORK_DEPARTED, 1);                                        \
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                  \
        reg(R_A1) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(2, eboot::record_sequence_step);                                           \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);                        \
        reg(R_A0) = reg(R_S0);                                                                     \
        reg(R_A1) = 45;                                                                            \
        reg(R_A2) = 0;                                                                             \
        reg(R_A3) = 0;                                                                             \
        KIT_CALL_NOADDR(3, actor_set_motion);                                                      \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 1);                                     \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ANGLES, 0);                                    \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_YAW, HEADING(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)));    \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ROLL, 0);                                                   \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);                              \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, HOP_SPEED_Y);                                    \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, HOP_SPEED_Z);                                      \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, HOP_PULL_Y);                                   \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 40);                                      \
      } else if (step == 1) {                                                                      \
        reg(R_A0) = reg(R_S0);                                                                     \
        reg(R_A1) = kit::add(reg(R_S1), FAMILY1_WORK_MOVE_ANGLES);                                 \
        KIT_CALL_NOADDR(5, actor_move_and_accelerate);                                             \
        const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);             \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);                                    \
        if (kit::as_signed(left) > 0) {                                                            \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, fade_alpha(left, 40.0f));                \
        } else {                                                                                   \
          vanish(reg(R_S0));                                                                       \
          bump_step(reg(R_S0));                                                                    \
          reg(R_A0) = reg(R_S0);                                                                   \
          reg(R_A1) = OFF_GROUP;                                                                   \
          reg(R_A2) = OFF_ACTION;                                                                  \
          reg(R_A3) = OFF_MODE;                                                                    \
          KIT_CALL_TO_NOADDR(6, action_setter(reg(R_S0)));                                         \
        }                                                                                          \
      }                                                                                            \
    }                                                                                              \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09b0b5d8 fam1_leap_off_fade_0000: along the yaw word itself (backward, the speed being negative).
FAM1_LEAP_OFF_FADE(fam1_leap_off_fade_0000, heading_same)
// 0x09b0b770 fam1_leap_off_fade_8000: half a turn round (forward).
FAM1_LEAP_OFF_FADE(fam1_leap_off_fade_8000, heading_half)
// 0x09b0b910 fam1_leap_off_fade_c000: a quarter turn back.
FAM1_LEAP_OFF_FADE(fam1_leap_off_fade_c000, heading_minus_quarter)
// 0x09b0bab0 fam1_leap_off_fade_4000: a quarter turn on.
FAM1_LEAP_OFF_FADE(fam1_leap_off_fade_4000, heading_plus_quarter)

}  // namespace game::game_task
