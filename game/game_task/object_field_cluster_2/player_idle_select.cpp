// The per-frame action selection of the player character while it stands: the game phase's
// actions, the walk from the movement level, cross, the pose request, square (the gathering and
// item decisions), the interaction mode's checks, and the right-trigger kind action last. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The frame (the guest gives only ra and s0): the refusal sound's zero word at +0, s0 (the
// character) at 24, ra at 28.
constexpr u32 IDLE_FRAME = 32;
constexpr u32 IDLE_S0 = 24;
constexpr u32 IDLE_RA = 28;

constexpr u32 PAD_L = 0x100;
constexpr u32 PAD_SQUARE = 0x8000;
constexpr u32 MAIN_PHASE_4_PASSES = 0x2000;  // in PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 MAIN_SQUARE_BLOCKED = 0x1;
constexpr u32 MAIN_OFFERING = 0x40;
constexpr u32 MAIN_OFFER_SENT = 0x8;
constexpr u32 ITEM_NOTICE_SQUARE = 0x1;      // in PLAYER_CHARACTER_ITEM_NOTICE
constexpr u32 MODE_INTERACT = 1;
constexpr u32 MODE_RELEASE = 2;
// Levels answered by object_kind_dispatch. A value with no name here, such as 2 or 5, is handled
// like 0 and takes the stopping branch.
constexpr u32 LEVEL_FULL = 3;
constexpr u32 LEVEL_MODERATE = 1;
constexpr u32 WALK = 59, RUN = 61, STOP = 60;

// Read from memory at each call, so a change made by a handler earlier in the frame is seen by the
// later tests.
bool restricted(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_GROUND_LOCK) != 0; }
// The gated request (group, number, flags) of the character in s0.
void idle_request(u32 group, u32 number, u32 flags) { request_args(reg(R_S0), group, number, flags); }
void pair_args(u32 number) { request_args(reg(R_S0), 0, number, 0); }

}  // namespace

// 0x09aa9148 player_idle_action_select: a0 = character. Several requests can be made in one
// frame; the last one made wins.
constexpr kit::frame_layout PLAYER_IDLE_ACTION_SELECT_FRAME{IDLE_FRAME, {{R_RA, IDLE_RA}, {R_S0, IDLE_S0}}};
KIT_ENTRIES(player_idle_action_select);
KIT_BODY(player_idle_action_select) {
  KIT_BEGIN(player_idle_action_select);
  KIT_FRAME_OPEN(PLAYER_IDLE_ACTION_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  // A character that is not local is left alone only during network play, and the exit comes
  // before any flag is written. Outside network play it goes through the whole selection.
  if (!pc_is_local(reg(R_S0)) && network_play()) goto leave;
  if (!restricted(reg(R_S0))) {
    reg(R_V1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MODE_BYTE);
    if (reg(R_V1) == 8 || reg(R_V1) == 7 || reg(R_V1) == 5 || reg(R_V1) == 6 ||
        (reg(R_V1) == 4 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_PHASE_4_PASSES) == 0)) {
      // Mode 8 asks for number 5, 7 for 6, 4 for 2, and 5 or 6 for 3, all in group 4. V1 must
      // still hold the mode byte here.
      idle_request(4, reg(R_V1) == 8 ? 5 : reg(R_V1) == 7 ? 6 : reg(R_V1) == 4 ? 2 : 3, 0);
      KIT_CALL_NOADDR(1, cx_object_handler_call);
      goto leave;
    }
  }
  // Set only once the mode check has let the frame through; a frame that ended with a group 4
  // request keeps its old flags. The offer further down clears the bit again.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, object_kind_dispatch);
  if (reg(R_V0) == LEVEL_FULL) {
    reg(R_A0) = reg(R_S0);
    // Made before the pair query, so it runs in each frame at this level, even when the character
    // already runs and no request follows.
    KIT_CALL_NOADDR(3, cx_object_set_800);
    pair_args(RUN);
    KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
    // Only the low byte of the answer counts. A match means (0, 61) is already current, and asking
    // for it again is skipped.
    if ((reg(R_V0) & 0xFF) == 0) {
      idle_request(0, RUN, 0);
      KIT_CALL_NOADDR(5, cx_object_handler_call);
    }
  } else if (reg(R_V0) == LEVEL_MODERATE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, cx_object_set_800);
    pair_args(WALK);
    KIT_CALL_NOADDR(7, eboot::actor_byte_pair_equals);
    if ((reg(R_V0) & 0xFF) == 0) {
      pair_args(RUN);
      KIT_CALL_NOADDR(8, eboot::actor_byte_pair_equals);
      // Walking already asks for nothing. From the run the character goes through 60 first: with
      // (0, 61) current the first query fails, the second matches and STOP is requested; from
      // another action it is WALK.
      idle_request(0, (reg(R_V0) & 0xFF) != 0 ? STOP : WALK, 0);
      KIT_CALL_NOADDR(9, cx_object_handler_call);
    }
  } else {
    pair_args(WALK);
    KIT_CALL_NOADDR(10, eboot::actor_byte_pair_equals);
    // The second query runs only when the first fails, so V0 ends up meaning "59 or 61 is
    // current".
    if ((reg(R_V0) & 0xFF) == 0) {
      pair_args(RUN);
      KIT_CALL_NOADDR(11, eboot::actor_byte_pair_equals);
    }
    // A step timer that has not run out holds the stop back; the test is repeated on the next
    // frame.
    if ((reg(R_V0) & 0xFF) != 0 && psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
      idle_request(0, STOP, 0);
      KIT_CALL_NOADDR(12, cx_object_handler_call);
    }
  }
  // Comes after the movement requests, so with both in one frame 57 is the later one and wins over
  // a walk or run.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 && !restricted(reg(R_S0))) {
    idle_request(0, 57, 0);
    KIT_CALL_NOADDR(13, cx_object_handler_call);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, eboot::byte46_kind_switch);
  // Ends the frame only on a low byte of exactly 1. Requests already made for movement or cross
  // stand.
  if ((reg(R_V0) & 0xFF) == 1) goto leave;
  if (!restricted(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PENDING_POSE) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(15, eboot::object_byte1381_vcall);
  }
  // With the flagged stance on or L held, the press is ignored altogether: no action, no refusal
  // sound and no notice bit.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PAD_SQUARE) != 0 &&
      (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & PAD_L) == 0) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_COOLDOWN) != 0 ||
        (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_SQUARE_BLOCKED) != 0 || restricted(reg(R_S0))) {
      refusal_sound_args();
      KIT_CALL_NOADDR(16, eboot::sound_effect_request);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      // Both calls are made for an accepted press; the gathering's result is not looked at before
      // the item use.
      KIT_CALL_NOADDR(17, player_gather_action);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(18, player_item_use);
    }
    // Marks an accepted and a refused press alike, and keeps the other bits of the byte.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE) | ITEM_NOTICE_SQUARE);
  }
  // Restriction ends the frame here, after square had its chance to play the refusal, so the
  // interaction, the offer, the release and the trigger action are all skipped.
  if (restricted(reg(R_S0))) goto leave;
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == MODE_INTERACT) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(19, player_item_receive_check);
    // A non-zero low byte means the receive check has taken the frame, and the point and gathering
    // checks are left out.
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(20, player_area_point_action);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(21, player_gather_action);
    }
  } else if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_OFFERING) != 0) {
    // Undoes the bit set earlier in this pass. Flags of 0x40 become 0x44, then 0x40 here, then
    // 0x48 with the next store; the offering bit itself is not cleared.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_OFFER_SENT);
    idle_request(0, 103, 16);
    KIT_CALL_NOADDR(22, cx_object_handler_call);
  }
  // Tested on its own and not as an else: after an offer in the same frame, (0, 4) is the later
  // request.
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == MODE_RELEASE) {
    request_args(reg(R_S0), 0, 4, 0);
    KIT_CALL_TO_NOADDR(23, plain_request_target(reg(R_S0)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(24, player_trigger_kind_action);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
