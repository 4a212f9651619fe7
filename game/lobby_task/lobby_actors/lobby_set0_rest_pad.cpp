// Motion set 0, the rest pose and what starts from it: the rest pose (15, 16) reading the pad,
// the pad actions (17 to 27), the stick wait (13), the chained motion (14) and the timed 427
// pose (28, 29). Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;
using lobby_actor::layer0_running;

// Number 15 plays 608 and then 609, while number 16 goes straight to 609. The actions 18, 19, 21,
// 25 and 27 start 609 themselves before they hand over to number 16.
constexpr u32 MOTION_REST = 609;
constexpr u32 MOTION_REST_ENTRY = 608;
constexpr u32 REST_NUMBER = 16;
// In lobby_pad_action_hold_26 this count is spent one per update: 60 updates ignore the buttons,
// and the 61st is the first that can leave.
constexpr u32 REST_DELAY = 60;
constexpr u32 ACT_FLAGGED = 0x8;
constexpr u32 BUTTON_SQUARE = 0x8000;
// These are the same six bits that REST_BUTTONS tests, 0x4000 + 0x2000 + 0x80 + 0x40 + 0x20 +
// 0x10. Square is not among them, so it does not end a held pose.
constexpr u32 HOLD_BUTTONS = 0x60F0;  // cross, circle, left, down, right, up
// The bound is inclusive: a magnitude of 39 keeps the character waiting and 40 starts motion 14.
constexpr u32 STICK_MOVED = 40;
constexpr u32 POSE_COUNT = 360;
constexpr u32 POSE_CALM = 61;         // the keeper's mode 3 down to this count

// The rest pose's buttons after square, in the order they are tested, with their numbers.
struct PadAction {
  // The button is a one-bit mask for the pressed word, and the number is the second half of the
  // motion pair (0, number).
  u32 button, number;
};
// The order is the priority when several buttons arrive in one update, since the first match ends
// the search. Pressed 0x6000 gives 19 and not 18, and 0xF0 gives 20.
constexpr PadAction REST_BUTTONS[] = {{0x4000, 19}, {0x2000, 18}, {0x10, 20}, {0x40, 24}, {0x80, 26}, {0x20, 22}};

// The step is what a behaviour remembers between updates. Step 0 means the entry work is still to
// be done, so an action that is to start afresh must begin with the step at 0.
u32 step_of(u32 c) { return psp_load_u8(c + PLAYER_CHARACTER_ACTION_STEP); }
void set_step(u32 c, u32 step) { psp_store_u8(c + PLAYER_CHARACTER_ACTION_STEP, static_cast<u8>(step)); }
u32 code(u32 c) { return psp_load_u16(c + PLAYER_CHARACTER_MOTION_ID); }
// The lobby object is looked up again on each call, so a change of mode counts from the next test
// on. The callers here take 0 as free and ignore the local input for other values.
u32 lobby_mode() { return psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE); }

}  // namespace

// This layout serves the behaviours that keep just the character across their calls. One that also
// needs s1 must use a layout with a slot for it, as the rest pose and the timed pose do, or its
// caller's s1 is lost.
constexpr kit::frame_layout BEHAVIOUR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09aabfa8 lobby_rest_pose_update: a0 = character, a1 = 15 or 16. s0 = character, s1 = the
// number (steps 0 and 1) or the SessionObject (the square's member search); v0 = the own address,
// t0 = record index, t1 = byte index.
constexpr kit::frame_layout LOBBY_REST_POSE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Of these inner addresses, 0x09aac2a8 is the only one without a label in the body: it is the
// return point of the call at 0x09aac2a0, eight bytes on as usual for a MIPS call. The list and
// the labels have to stay in step.
KIT_ENTRIES(lobby_rest_pose_update, inner(0x09aac154), inner(0x09aac160), inner(0x09aac1d4), inner(0x09aac1d8),
            inner(0x09aac1f0), inner(0x09aac2a8), inner(0x09aac2ac));
// Step 0 is the entry, step 1 waits for motion 608 to end, and later steps read the pad. Number 16
// passes from step 0 to step 2 in one call, but the buttons are first looked at in the next
// update, because the entry leaves through the exit.
KIT_BODY(lobby_rest_pose_update) {
  KIT_BEGIN(lobby_rest_pose_update);
  KIT_FRAME_OPEN(LOBBY_REST_POSE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    // The second argument is 1 here and in the actions 18 to 27, but 0 in 13, 14, 17, 28 and 29,
    // so a new behaviour has to choose its side.
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);
    // Only bit 3 is dropped and the other flags survive: 0xFF becomes 0xF7.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS,
                  psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~ACT_FLAGGED);
    if (reg(R_S1) == REST_NUMBER) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, REST_DELAY);
      // The return actions often arrive with 609 already set, and the test keeps it from being
      // started a second time.
      if (code(reg(R_S0)) != MOTION_REST) {
        KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_REST, 6, 0);
      }
    } else {
      // The blend argument is negative here and travels as the unsigned word 0xFFFFFFFC.
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_REST_ENTRY, static_cast<u32>(-4),
                           0);
    }
    goto exit;
  }
  if (step_of(reg(R_S0)) == 1) {
    // While 608 runs nothing is written, so the step stays 1 and the same test is made in the next
    // update.
    if (layer0_running(reg(R_S0))) goto exit;
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, REST_DELAY);
    set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_REST, 4, 0);
    // The number is stored directly and not through lobby_actor_set_motion_pair. The step just
    // raised to 2 therefore stands, and the next update reads the pad without going through the
    // entry again.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, REST_NUMBER);
    goto exit;
  }
  // Other characters stop here and hold the pose; their pad word is not read.
  if (!is_local_player(reg(R_S0))) goto exit;
  if (lobby_mode() != 0) goto exit;
  // Square is tested before the table and has its own path, so pressed 0xC000 requests 17 alone
  // and the 0x4000 bit is dropped.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_SQUARE) == 0) goto button_chain;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 17;
  reg(R_A3) = 0;
  // The target comes from the table that the character's first word points to, so the call depends
  // on the character's type. It receives the pair (0, 17) with a last argument of 0.
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  // With bit 0 clear there is no session work, and the request for 17 is all that square does.
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto exit;
  // From here s1 holds the session. The number it held is not needed any more, since the pad step
  // treats 15 and 16 alike.
  reg(R_S1) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A0) = reg(R_S1);
  // The result stays in v0 and is read by the byte comparison below, so no call that changes v0
  // may come between this one and the end of the scan.
  KIT_CALL_NOADDR(6, eboot::net_lobby_state_get);
  reg(R_T0) = 0;
  KIT_LABEL(0x09aac154);  // scan start: record t0
scan_start:
  // The count is a signed byte: 0 or a value from 0x80 up ends the scan at once, as not found.
  if (!kit::slt(reg(R_T0), kit::sext8(psp_load_u8(reg(R_S1) + NET_SESSION_MEMBER_COUNT)))) goto not_found;
  reg(R_T1) = 0;
  KIT_LABEL(0x09aac160);  // scan loop: byte t1 of record t0
scan_loop:
  // Reaching the full size means that each byte was equal, and t0 is then the index of the own
  // record.
  if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_S1), reg(R_T0)) + reg(R_T1)) != psp_load_u8(reg(R_V0) + reg(R_T1))) {
      // One differing byte rejects the record. The jump goes back to the outer start, which sets
      // t1 to 0, so the next record is compared from its first byte.
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto scan_start;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto scan_loop;
  }
  goto republish;
  KIT_LABEL(0x09aac1d4);  // not found: nothing to clear
not_found:
  // Without an own record no marker is written, but the republish call is still made.
  goto publish_call;
  KIT_LABEL(0x09aac1d8);  // republish: the own record (t0) holds no point now
republish:
  // This must come before the republish call, so that the cleared marker is already in the record
  // when that call runs.
  psp_store_u8(netlink_member(reg(R_S1), reg(R_T0)) + SESSION_MEMBER_MARKER, 0);
publish_call:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(7, eboot::netlink_local_member_republish);
  goto exit;
  KIT_LABEL(0x09aac1f0);  // the button chain
button_chain:
  for (const PadAction& action : REST_BUTTONS) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & action.button) != 0) {
      reg(R_A2) = action.number;
      goto chosen;
    }
  }
  goto exit;
chosen:
  // a2 already holds the chosen number from the loop, so only the character and set 0 are left to
  // fill in.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL(0x09aac2a0, lobby_actor_set_motion_pair);  // resumes at the exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aac2ac);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The return family: one motion, then the rest motion and the rest pose (0, 16).
#define LOBBY_PAD_RETURN(F, CODE, BLEND)                                                         \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(BEHAVIOUR_FRAME);                                                             \
    reg(R_S0) = reg(R_A0);                                                                       \
    if (step_of(reg(R_S0)) == 0) {                                                               \
      set_step(reg(R_S0), 1);                                                                    \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);            \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), CODE, BLEND, 0);    \
    } else if (!layer0_running(reg(R_S0))) {                                                     \
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_REST, 6, 0); \
      KIT_CALL_NOADDR_WITH(4, lobby_actor_set_motion_pair, reg(R_S0), 0, REST_NUMBER);           \
    }                                                                                            \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// The hold family: one motion, then the pose held until the local player presses a button.
#define LOBBY_PAD_HOLD(F, CODE, NEXT)                                                          \
  KIT_BODY(F) {                                                                                \
    KIT_BEGIN(F);                                                                              \
    KIT_FRAME_OPEN(BEHAVIOUR_FRAME);                                                           \
    reg(R_S0) = reg(R_A0);                                                                     \
    if (step_of(reg(R_S0)) == 0) {                                                             \
      set_step(reg(R_S0), 1);                                                                  \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);          \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), CODE, 6, 0);      \
    } else if (step_of(reg(R_S0)) == 1) {                                                      \
      if (!layer0_running(reg(R_S0))) set_step(reg(R_S0), 2);                                  \
    } else if (is_local_player(reg(R_S0)) &&                                                   \
               (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & HOLD_BUTTONS) != 0) { \
      KIT_CALL_NOADDR_WITH(3, lobby_actor_set_motion_pair, reg(R_S0), 0, NEXT);                \
    }                                                                                          \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }

// 0x09aac400 lobby_pad_action_return_19
LOBBY_PAD_RETURN(lobby_pad_action_return_19, 612, 4)
// 0x09aac570 lobby_pad_action_return_21
LOBBY_PAD_RETURN(lobby_pad_action_return_21, 643, 8)
// 0x09aac838 lobby_pad_action_return_25
LOBBY_PAD_RETURN(lobby_pad_action_return_25, 614, 8)
// 0x09aac9d0 lobby_pad_action_return_27
LOBBY_PAD_RETURN(lobby_pad_action_return_27, 617, 4)
// 0x09aac4a0 lobby_pad_action_hold_20
LOBBY_PAD_HOLD(lobby_pad_action_hold_20, 615, 21)
// 0x09aac610 lobby_pad_action_hold_22
LOBBY_PAD_HOLD(lobby_pad_action_hold_22, 618, 23)
// 0x09aac768 lobby_pad_action_hold_24
LOBBY_PAD_HOLD(lobby_pad_action_hold_24, 613, 25)

// 0x09aac2c0 lobby_pad_action_restart_17: a0 = character; motion 610, then the default motion.
KIT_BODY(lobby_pad_action_restart_17) {
  KIT_BEGIN(lobby_pad_action_restart_17);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    // Only the entry clears the layer timer; the later updates leave it alone.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 610, 4, 0);
  } else if (!layer0_running(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    // The step is still 1 here, so leaving the action rests on lobby_actor_restart. It gets 4 as
    // its third argument.
    KIT_CALL_NOADDR(3, lobby_actor_restart);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac358 lobby_pad_action_tally_18: a0 = character; the tally once per entry, motion 611,
// then the rest pose.
KIT_BODY(lobby_pad_action_tally_18) {
  KIT_BEGIN(lobby_pad_action_tally_18);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    // The step is raised before the tally, so updates that come while 611 runs take the other
    // branch and do not count again.
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_actor_tally_to_ten);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 611, 6, 0);
  } else if (!layer0_running(reg(R_S0))) {
    // 609 is set before the pair, so that the entry of number 16 can find it in place and skip its
    // own start.
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_REST, 6, 0);
    KIT_CALL_NOADDR_WITH(5, lobby_actor_set_motion_pair, reg(R_S0), 0, REST_NUMBER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac6e0 lobby_pad_action_return_23: a0 = character; motion 642, then the rest pose, which
// starts the rest motion itself.
KIT_BODY(lobby_pad_action_return_23) {
  KIT_BEGIN(lobby_pad_action_return_23);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 642, 8, 0);
  } else if (!layer0_running(reg(R_S0))) {
    // The motion is still other than 609 at this point, so the entry of number 16 starts it with
    // blend 6.
    KIT_CALL_NOADDR_WITH(3, lobby_actor_set_motion_pair, reg(R_S0), 0, REST_NUMBER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aac8d8 lobby_pad_action_hold_26: a0 = character; motion 616, then at least 60 frames of the
// held pose before the local player's button moves on to (0, 27).
KIT_BODY(lobby_pad_action_hold_26) {
  KIT_BEGIN(lobby_pad_action_hold_26);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 616, 8, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!layer0_running(reg(R_S0))) {
      // The count starts when motion 616 has ended, not when the action is entered, so the length
      // of the motion comes on top of the 60 updates.
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, REST_DELAY);
      set_step(reg(R_S0), 2);
    }
  } else if (is_local_player(reg(R_S0))) {
    // The comparison is signed, so zero or a negative count is over. A press that arrives during
    // the count is not stored; a new one is needed afterwards. For other characters the count
    // stands still.
    if (kit::slt(0, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER))) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    } else if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & HOLD_BUTTONS) != 0) {
      KIT_CALL_NOADDR_WITH(3, lobby_actor_set_motion_pair, reg(R_S0), 0, 27);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aabdd0 lobby_motion13_wait_stick: a0 = character; motion 257 held until the local player
// pushes the stick while the lobby is free.
KIT_BODY(lobby_motion13_wait_stick) {
  KIT_BEGIN(lobby_motion13_wait_stick);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    // With 257 already set it is left to run on, but the step, the layer timer and the flags are
    // set up all the same.
    if (code(reg(R_S0)) != 257) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 257, 16, 30);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    // The stick is first read in the update after this one, even if it is already pushed.
    if (!layer0_running(reg(R_S0))) set_step(reg(R_S0), 2);
  } else if (is_local_player(reg(R_S0)) && lobby_mode() == 0 &&
             psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_MOVED) {
    // The step stays 2, so the pair is set again on later updates if the character is still in
    // this action.
    KIT_CALL_NOADDR_WITH(3, lobby_actor_set_motion_pair, reg(R_S0), 0, 14);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aabec8 lobby_motion14_chain: a0 = character; motions 258 and 216, the hold mark while 216
// runs, then the pair (0, 12) requested.
KIT_BODY(lobby_motion14_chain) {
  KIT_BEGIN(lobby_motion14_chain);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 258, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!layer0_running(reg(R_S0))) {
      // Motion 216 starts in the same update that finds 258 ended. The hold mark can follow from
      // the next update on.
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 216, 4, 54);
    }
  } else if (layer0_running(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    // This is repeated on each update while 216 runs. There is no test for the local player, so
    // the chain runs the same for other characters.
    KIT_CALL_NOADDR(4, lobby_actor_action_hold_mark);
  } else {
    // The step does not change, so the request for (0, 12) is made again on each update until the
    // action is left.
    KIT_CALL_NOADDR_WITH(5, obj_vcall27_mark, reg(R_S0), 0, 12, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaca70 lobby_motion28_29_timer: a0 = character, a1 = 28 or 29; the local player's 427 pose
// (28: 360 frames, then (0, 11)); any other character goes to the default pair.
constexpr kit::frame_layout LOBBY_MOTION28_29_TIMER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_motion28_29_timer) {
  KIT_BEGIN(lobby_motion28_29_timer);
  KIT_FRAME_OPEN(LOBBY_MOTION28_29_TIMER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!is_local_player(reg(R_S0))) {
    // This comes before the step is looked at, so another character does no entry work and leaves
    // in its first update.
    KIT_CALL_NOADDR_WITH(1, lobby_actor_set_motion_pair, reg(R_S0), 0, 0);
  } else if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    if (code(reg(R_S0)) != 427) {
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 427, 0, 0);
    }
    // The count is set whether or not 427 was already running, and for 29 as well, which does not
    // count it down.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, POSE_COUNT);
  } else if (reg(R_S1) != 28) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    // Number 29 passes mode 0 and has no exit of its own here, so it lasts until something else
    // changes the action.
    KIT_CALL_NOADDR(4, lobby_actor_motion427_keep);
  } else {
    reg(R_A0) = reg(R_S0);
    // The count is read before it is lowered. The first 300 updates after the entry see 360 down
    // to 61 and pass 3; the next 60 see 60 down to 1 and pass 0.
    reg(R_A1) = kit::slt(POSE_CALM - 1, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) ? 3 : 0;
    KIT_CALL_NOADDR(5, lobby_actor_motion427_keep);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    // The 360th update lowers the count from 1 to 0 and makes the first request. The test is
    // signed, so a count of -1 requests again if the action has not changed yet.
    if (!kit::slt(0, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER))) {
      KIT_CALL_NOADDR_WITH(6, obj_vcall27_mark, reg(R_S0), 0, 11, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
