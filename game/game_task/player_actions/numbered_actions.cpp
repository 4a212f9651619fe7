// The seven actions of the player's action-number dispatcher: its jump table's case entries on
// its 16-byte frame, the ride on a created actor, the motion sequences (sinking to the ground,
// motion 407, motion 207 or 216) and the grounded actions with their countdown and put-back.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

// Bounds the index into the table at NUMBER_CASES. It must match the number of entries there,
// because the dispatcher jumps to whatever word the index picks.
constexpr u32 NUMBER_CASE_COUNT = 7;
constexpr u32 RIDE_RECORD_ID = 18;
constexpr u32 RIDE_JOINT = 29;
constexpr u32 RIDE_END_MOTION = 1003;
// Lies above the saved registers at +4, +8 and +12, so filling the record leaves them intact. The
// 80-byte frame has 60 bytes from here to its end.
constexpr u32 RECORD = 20;                 // the creation record in the ride's frame
// The holding actions store this again frame after frame, so a field that loses one a frame stays
// near 10 until the action stops writing it.
constexpr u32 HOLD_TIMERS = 10;            // +698, +862 and +630 while held
constexpr u32 MAIN_MOTION_407 = 0x2000;    // in PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 FLAG_80000 = 0x80000;        // actor_flags_clear of every grounded frame
constexpr u32 WAIT_FRAMES = 300;
constexpr f32 SINK_FRAME = 28.0f;
// Subtracted once per call, so the sinking speed follows the frame count and not elapsed time.
constexpr f32 SINK_STEP = 4.0f;

}  // namespace

// 0x09a90f68 player_action_number_dispatch: clears bits 0x2 and 0x200 of +1556 and +1362, then
// jumps by the action number +665 (below 7) to a case entry that calls its action routine on
// this 16-byte frame (ra at +12). a1 = the table and a2 = the old +1556 at the cases.
constexpr kit::frame_layout PLAYER_ACTION_NUMBER_DISPATCH_FRAME{16, {{R_RA, 12}}};
// Addresses inside the routine at which it can be entered. An inner address is a case entry or
// part of the epilogue, and a resume address is where a called action returns, 8 bytes after its
// call: 0x09a90fbc calls and 0x09a90fc4 continues. The last call returns to 0x09a91024, which is
// already listed as an inner entry.
KIT_ENTRIES(player_action_number_dispatch, inner(0x09a90fbc), resume(0x09a90fc4), inner(0x09a90fcc),
            resume(0x09a90fd4), inner(0x09a90fdc), resume(0x09a90fe4), inner(0x09a90fec), resume(0x09a90ff4),
            inner(0x09a90ffc), resume(0x09a91004), inner(0x09a9100c), resume(0x09a91014), inner(0x09a9101c),
            inner(0x09a91024), inner(0x09a91028));
KIT_BODY(player_action_number_dispatch) {
  KIT_BEGIN(player_action_number_dispatch);
  KIT_FRAME_OPEN(PLAYER_ACTION_NUMBER_DISPATCH_FRAME);
  // a2 keeps the flags as they were before clearing, because that old value is part of the
  // register state at the case entries.
  reg(R_A2) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS);
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_A2) & ~0x2u);
  // Computed from the old value again, so the mask has to repeat ~0x2; without it this store would
  // bring bit 0x2 back. Flags of 0x2203 become 0x2201 and then 0x2001. Bit 0x2000, which
  // player_action_motion_407 sets, is untouched.
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_A2) & ~0x2u & ~0x200u);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_NO_START_MENU, 0);
  // The number is an unsigned byte, so one comparison covers the whole range: 7 to 255 run no
  // action. This path reloads ra itself because it joins at `leave`, past the shared reload.
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) >= NUMBER_CASE_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }
  reg(R_A1) = NUMBER_CASES;
  // Entries are 4-byte addresses, so number 3 loads the word at NUMBER_CASES + 12. Which action a
  // number means is decided by that table and not by the order of the labels below. a0 still holds
  // the character and becomes the argument of the action called.
  KIT_JUMP(psp_load_u32(reg(R_A1) + 4 * psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER)));

  KIT_LABEL(0x09a90fbc);
  KIT_CALL(0x09a90fbc, player_action_ride_created_actor);
  goto epilogue;
  KIT_LABEL(0x09a90fcc);
  KIT_CALL(0x09a90fcc, player_action_sink_to_ground);
  goto epilogue;
  KIT_LABEL(0x09a90fdc);
  KIT_CALL(0x09a90fdc, player_action_motion_407);
  goto epilogue;
  KIT_LABEL(0x09a90fec);
  KIT_CALL(0x09a90fec, player_action_grounded_623);
  goto epilogue;
  KIT_LABEL(0x09a90ffc);
  KIT_CALL(0x09a90ffc, player_action_motion_207_or_216);
  goto epilogue;
  KIT_LABEL(0x09a9100c);
  KIT_CALL(0x09a9100c, player_action_grounded_wait_210);
  goto epilogue;
  KIT_LABEL(0x09a9101c);
  KIT_CALL(0x09a9101c, player_action_grounded_wait_21);  // returns to the epilogue, 0x09a91024
epilogue:
  // The called action has overwritten ra, so it is reloaded from the frame before returning. An
  // entry at 0x09a91028 comes in below this line and must already have ra restored.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a91028);
leave:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a91030 player_action_ride_created_actor: creates the ride actor (record 18) at the character
// and follows its joint 29 and yaw until it plays motion 1003, which requests (4, 1). The character
// in s1, s0 (-1, the actor's kind, then the actor); the creation record at +20.
constexpr kit::frame_layout PLAYER_ACTION_RIDE_CREATED_ACTOR_FRAME{80, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(player_action_ride_created_actor) {
  KIT_BEGIN(player_action_ride_created_actor);
  KIT_FRAME_OPEN(PLAYER_ACTION_RIDE_CREATED_ACTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  // These three stores stand before the step test, so they are repeated on the creating frame and
  // on each riding frame.
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_TIMER_698, HOLD_TIMERS);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, HOLD_TIMERS);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN, HOLD_TIMERS);
  if (pa::step_of(reg(R_S1)) == 0) {
    // The step moves on before anything can fail, so creation is tried once. A failure is handled
    // further down in this same call.
    pa::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    // -1 means no ride actor. It survives if the record lookup or the creation returns 0, and the
    // kind test below then takes the fallback.
    reg(R_S0) = kit::neg(1);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = RIDE_RECORD_ID;
    KIT_CALL_NOADDR(1, eboot::record_halfword2_word4_match);
    if (reg(R_V0) != 0) {
      // The record places the new actor at the character's position and yaw, with 100 for both hit
      // points and size percent. It lives in this stack frame, so it is gone once the routine
      // returns.
      const u32 record = reg(R_SP) + RECORD, pc = reg(R_S1);
      psp_store_u16(record + PLACEMENT_RECORD_KIND, RIDE_RECORD_ID);
      psp_store_u16(record + PLACEMENT_RECORD_HALF_2, 0);
      psp_store_float(record + PLACEMENT_RECORD_POSITION, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD));
      psp_store_float(record + PLACEMENT_RECORD_POSITION + 4, psp_load_float(pc + PLAYER_CHARACTER_Y));
      psp_store_float(record + PLACEMENT_RECORD_POSITION + 8, psp_load_float(pc + PLAYER_CHARACTER_Z));
      psp_store_u32(record + PLACEMENT_RECORD_YAW, psp_load_u32(pc + PLAYER_CHARACTER_YAW));
      psp_store_u16(record + PLACEMENT_RECORD_SERIAL, 0xFFFF);
      psp_store_u16(record + PLACEMENT_RECORD_HP, 100);
      psp_store_u16(record + PLACEMENT_RECORD_SIZE_PERCENT, 100);
      reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
      reg(R_A1) = reg(R_SP) + RECORD;
      reg(R_A2) = 100;
      KIT_CALL_NOADDR(2, task_create_actor_from_record);
      if (reg(R_V0) != 0) {
        // The halfword player index is widened to a word here, linking the new actor to its
        // player.
        psp_store_u32(reg(R_V0) + GAME_ACTOR_OWNER_INDEX, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX));
        psp_store_u16(reg(R_V0) + GAME_ACTOR_SIZE_VARIANT, 255);
        // Later frames find the actor through this pointer, as s0 does not outlive the call.
        psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_RIDDEN_ACTOR, reg(R_V0));
        // The created actor is read with the character's field offsets, here for its kind and
        // later for its motion and yaw, so the two layouts must agree in those fields.
        reg(R_S0) = psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_KIND);
      }
    }
    // Only the low halfword counts, taken as signed: -1 stays -1 and fails, while a created actor
    // of kind 18 passes. Any failure asks for action 4 at once, so the character does not wait for
    // a ride that is not there.
    if (kit::sext16(reg(R_S0)) != RIDE_RECORD_ID) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    } else {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 221, 0, 0);
      // A remote player's ride must not move this machine's camera, hence the test for the local
      // player.
      if (pc_is_local(reg(R_S1))) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        KIT_CALL_NOADDR(5, eboot::camera_request_1_unless_12);
      }
    }
  } else {
    reg(R_S0) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_RIDDEN_ACTOR);
    // The pointer is checked again on each riding frame. Once it is 0 there is nothing to follow,
    // and the character goes to action 4.
    if (reg(R_S0) == 0) {
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    } else {
      reg(R_A0) = reg(R_S0);
      // The joint's position is written straight into the character's position quad, which is what
      // carries the character along.
      reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
      reg(R_A2) = RIDE_JOINT;
      KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
      // The end request does not leave the routine: the yaw is still copied on this last frame, so
      // the character keeps the actor's final heading.
      if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == RIDE_END_MOTION) KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 4, 1, 2);
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_YAW, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
      // The target takes only the low 16 bits, so a yaw of 0x14000 gives 0x4000. Writing it with
      // the yaw keeps an older target from turning the character away.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The attachment +4408 released: cleared, then managed_object_attach_joint (character, 4).
#define RELEASE_ATTACHMENT(n)                                                            \
  do {                                                                                   \
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {                       \
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);                            \
      KIT_CALL_NOADDR_WITH(n, game_sub::managed_object_attach_joint, kit::reg(R_S0), 4); \
    }                                                                                    \
  } while (0)

// 0x09a911f8 player_action_sink_to_ground: motion 222 lowers the character by 4.0 a frame from
// frame 28 (never below the ground), then motions 209 and 216 and action 6.
KIT_BODY(player_action_sink_to_ground) {
  KIT_BEGIN(player_action_sink_to_ground);
  KIT_FRAME_OPEN(player_action::FRAME16);
  // s0 holds the character for the rest of the routine, since a0 is reused for call arguments. The
  // step helpers and the shared macros rely on it being there.
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_TIMERS);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, HOLD_TIMERS);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 222, 0, 0);
    // The falling state lasts as long as motion 222: it is set here and cleared when step 1 ends,
    // together with the countdown.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, HOLD_TIMERS);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, HOLD_TIMERS);
    // The frame to test goes in f12, the first float argument register, apart from the integer
    // arguments. Only the low byte of the answer is meaningful, hence the mask below.
    guest_regs.f[12] = (SINK_FRAME); KIT_CALL_NOADDR_WITH(2, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) - SINK_STEP);
    }
    // Runs on each frame of step 1, even before frame 28, so the height is corrected whenever it
    // is below the floor. With the floor at 100 and the character at 103, one step gives 99 and
    // this brings it back to 100.
    if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) < psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT)) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    }
    // The end of motion 222 closes this step, not contact with the floor.
    if (pa::motion_ended(reg(R_S0))) {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 209, 0, 70);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN, 0);
    }
  } else if (pa::step_of(reg(R_S0)) == 2) {
    if (pa::motion_ended(reg(R_S0))) {
      // Motion 209 is over and 216 starts; its end is awaited by the last branch, which handles
      // step 3.
      pa::set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 216, 0, 0);
    }
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91358 player_action_motion_407: motion 407 with bit 0x2000 of +1556 set and the
// attachment released, then action 4.
KIT_BODY(player_action_motion_407) {
  KIT_BEGIN(player_action_motion_407);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    // The bit is added with an OR, so the other flags in the word are kept.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_MOTION_407);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 407, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    // Does nothing when +4408 is already 0. Otherwise the field is cleared before the call, so the
    // callee already sees it empty.
    RELEASE_ATTACHMENT(3);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91550 player_action_motion_207_or_216: motion 216 after motion 209, else 207; then +862
// = 150 and action 4 (+862 is 4 on every frame before).
KIT_BODY(player_action_motion_207_or_216) {
  KIT_BEGIN(player_action_motion_207_or_216);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Written before the step test, so on the final frame the 150 stored below comes later and is
  // the value that remains.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 4);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    // The motion is read while the arguments are built, before the new one replaces it. A
    // character still in 209, the motion player_action_sink_to_ground uses, gets 216; any other
    // motion leads to 207.
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 209 ? 216 : 207, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 150);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The grounded actions' prologue of every frame: the hold values, the +1556 resets and the
// height on the ground.
#define GROUNDED_PROLOGUE(n)                                                                                                    \
  do {                                                                                                                          \
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, HOLD_TIMERS);                                                          \
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_TIMERS);                                                         \
    KIT_CALL_NOADDR_WITH(n##0, object_reset_1556, kit::reg(R_S0));                                                              \
    pa::clear_1556_bits(reg(R_S0));                                                                                             \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, 0);                                                                \
    KIT_CALL_NOADDR_WITH(n##1, eboot::actor_flags_clear, kit::reg(R_S0), FLAG_80000);                                           \
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT)); \
  } while (0)

// The first frame's flag drops after the motion start.
#define GROUNDED_DROP_FLAGS(n)                                                    \
  do {                                                                            \
    KIT_CALL_NOADDR_WITH(n##0, eboot::actor_flags_clear, kit::reg(R_S0), 2);      \
    KIT_CALL_NOADDR_WITH(n##1, eboot::actor_flags_clear, kit::reg(R_S0), 0x8000); \
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);              \
  } while (0)

// The countdown step: +1044 less one; at 0 or below the step moves on.
#define GROUNDED_COUNTDOWN()                                                                                                    \
  do {                                                                                                                          \
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1)); \
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) <= 0) pa::advance_step(reg(R_S0));                \
  } while (0)

// The put-back step: another player's character is released through the PlayerManager and its
// position hooks cleared; the local player's waits.
#define GROUNDED_PUT_BACK(n)                                                               \
  do {                                                                                     \
    if (!pc_is_local(reg(R_S0))) {                                                         \
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                        \
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF;          \
      KIT_CALL_NOADDR(n##0, eboot::forward_34740);                                         \
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                        \
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);                 \
      KIT_CALL_NOADDR(n##1, eboot::object_d0_get);                                         \
      KIT_CALL_NOADDR_WITH(n##2, eboot::actor_reset_position_from_global, kit::reg(R_S0)); \
    }                                                                                      \
  } while (0)

// 0x09a91428 player_action_grounded_623: motion 623 on the ground, with the camera request 2
// for the local player; nothing more on later frames.
KIT_BODY(player_action_grounded_623) {
  KIT_BEGIN(player_action_grounded_623);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // Runs on each frame before the step test, so the character is set to the floor height whatever
  // the motion does. The digit is pasted in front of 0 and 1, making these calls 10 and 11, apart
  // from the numbers used below.
  GROUNDED_PROLOGUE(1);
  // All further work belongs to step 0. After it this routine asks for no other action, so the
  // state lasts until something else changes the action or the step.
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 623, 6, 0);
    GROUNDED_DROP_FLAGS(4);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    RELEASE_ATTACHMENT(5);
    if (pc_is_local(reg(R_S0))) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      KIT_CALL_NOADDR(6, eboot::camera_request_2_once);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91630 player_action_grounded_wait_210: motion 210 with sound 34 and a 300-frame
// countdown, then the put-back every frame.
KIT_BODY(player_action_grounded_wait_210) {
  KIT_BEGIN(player_action_grounded_wait_210);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  GROUNDED_PROLOGUE(1);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 210, 0, 0);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 34;
    reg(R_A2) = 0;
    // The address of the position quad is passed, not its values. The fifth and sixth arguments
    // travel in t0 and t1.
    reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(5, game_sub::entity_sound_request);
    GROUNDED_DROP_FLAGS(6);
    // The starting frame does not count down. Frames 1 to 300 after it take the timer from 300 to
    // 0, the last of them moves the step on, and the put-back begins on frame 301.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, WAIT_FRAMES);
    RELEASE_ATTACHMENT(7);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    // The test is signed, so a timer that is already 0 becomes -1 and moves the step on at once
    // instead of wrapping to a huge count.
    GROUNDED_COUNTDOWN();
  } else {
    // The step is not changed here, so the release repeats on each frame for another player's
    // character. For the local player only the prologue still acts.
    GROUNDED_PUT_BACK(8);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a917c8 player_action_grounded_wait_21: motion 21, then motion 5 once it has ended, with a
// 300-frame countdown over both; then the put-back every frame.
KIT_BODY(player_action_grounded_wait_21) {
  KIT_BEGIN(player_action_grounded_wait_21);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  GROUNDED_PROLOGUE(1);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 21, 0, 0);
    GROUNDED_DROP_FLAGS(4);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, WAIT_FRAMES);
    RELEASE_ATTACHMENT(5);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    // If motion 21 ends on the 80th counted frame, motion 5 starts and that frame is still counted
    // below, leaving 220. If the timer runs out first, the step goes to 2 without starting motion
    // 5, and the next frame's countdown, now at -1, moves on to the put-back.
    if (pa::motion_ended(reg(R_S0))) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 5, 4, 144);
    }
    GROUNDED_COUNTDOWN();
  } else if (pa::step_of(reg(R_S0)) == 2) {
    // Continues the same timer and does not reload it, so the 300 frames cover both motions
    // together.
    GROUNDED_COUNTDOWN();
  } else {
    // Reached from step 3 on, one step later than in player_action_grounded_wait_210, because
    // motion 5 has a step of its own.
    GROUNDED_PUT_BACK(7);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
