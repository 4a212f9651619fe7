// The local player's action selection: what an action routine of set 5 offers when it has
// nothing of its own to do. The game mode, the listed pouch item and the gauges, the command
// bits and the trigger zone the character stands in each may request one action; the other
// players' characters take theirs from their own machines. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The 48-byte frame holds the saved s0, s1 and ra at 4, 8 and 12. The zone query's output slots
// start at 16 and end with the byte at 47, so they don't overlap the saved registers.
constexpr u32 SELECT_FRAME = 48;
constexpr u32 NO_LISTED_ITEM = 0xFFFF;
// Both limits apply to the unsigned halfword at +1182. 39 takes the low branch and 40 the other.
// With the special command, 84 requests (0, 8), while 85 and above goes on to the counter test.
constexpr u32 GAUGE_LOW = 40, GAUGE_SPECIAL = 85;
constexpr u32 SPECIAL_COUNTER = 75;
constexpr u32 COMMAND_SPECIAL = 0x4000, COMMAND_ITEM = 0x8000, COMMAND_ZONE = 0x2000;  // in +1156
constexpr u32 PAD_ITEM_BLOCK = 0x100, PAD_ALTERNATE = 0x200;                          // in +1152
constexpr u32 MAIN_ITEM_BLOCK = 0x1, MAIN_STAY_IN_MODE_4 = 0x2000;                     // in +1556
constexpr u32 ZONE_HAND_IN = 34, ZONE_DELIVERY = 33;
constexpr u32 HAND_IN_ITEM = 874;
constexpr u32 ZONE_POSITION = 16, ZONE_VALUE = 44, ZONE_KEY = 47;  // frame slots

// Reads the flag word afresh on each call, so a change made by an earlier request in the same run
// is seen. It holds off item use and the zone stage, but in the gauge stage it only turns a (5, 2)
// request into (5, 1).
bool blocked(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }

}  // namespace

// 0x09a9a208 player_local_action_select: a0 = character, a1 = mode (1: a running count +1044
// holds off the (5, 0) request). s0 holds the mode, then whether the zone stage requested.
constexpr kit::frame_layout PLAYER_LOCAL_ACTION_SELECT_FRAME{SELECT_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The stages run in a fixed order and one run can make several requests, for example (5, 1) from
// the gauge stage, (5, 3) for item use and then one from the zone. A jump to leave skips the
// stages after it and the fallback as well, while a jump to fallback still lets
// player_select_fallback run when s0 is not 1.
KIT_BODY(player_local_action_select) {
  KIT_BEGIN(player_local_action_select);
  KIT_FRAME_OPEN(PLAYER_LOCAL_ACTION_SELECT_FRAME);
  // Character and mode move to callee-saved registers because the calls below reuse a0 to a3 and
  // v0.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!pc_is_local(reg(R_S1))) goto leave;
  {
    // Modes 5 to 8 end the selection here with one request. Mode 4 does so unless bit 0x2000 of
    // +1556 is set, in which case it goes through the ordinary stages like the other modes.
    const u32 mode = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MODE_BYTE);
    if (mode == 8) {
      KIT_CALL_NOADDR_WITH(1, cx_object_handler_call, reg(R_S1), 4, 5, 0);
      goto leave;
    }
    if (mode == 7) {
      KIT_CALL_NOADDR_WITH(2, cx_object_handler_call, reg(R_S1), 4, 6, 0);
      goto leave;
    }
    if (mode == 5 || mode == 6) {
      KIT_CALL_NOADDR_WITH(3, cx_object_handler_call, reg(R_S1), 4, 3, 0);
      goto leave;
    }
    if (mode == 4 && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_STAY_IN_MODE_4) == 0) {
      KIT_CALL_NOADDR_WITH(4, cx_object_handler_call, reg(R_S1), 4, 2, 0);
      goto leave;
    }
  }

  // The listed item and the gauges.
  KIT_CALL_NOADDR_WITH(5, player_pouch_find_listed_item, reg(R_S1));
  // Only the low half of the answer counts. Without a listed item the run ends with (5, 3), before
  // the mode gate and the fallback, so the later stages start out with an item found.
  if ((reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM) {
    KIT_CALL_NOADDR_WITH(6, cx_object_handler_call, reg(R_S1), 5, 3, 0);
    goto leave;
  }
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_MAGNITUDE) < GAUGE_LOW) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0x02000000 | 0x1200;
    KIT_CALL_NOADDR(7, eboot::actor_flag_mask_test);
    // With mode 1 and a count of 3 at +1044 nothing is requested. With a count of 0, or another
    // mode, a nonzero mask answer is enough for (5, 0).
    if (reg(R_V0) != 0 && !(kit::sext16(reg(R_S0)) == 1 && psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) != 0)) {
      KIT_CALL_NOADDR_WITH(8, cx_object_handler_call, reg(R_S1), 5, 0, 0);
    }
  } else {
    // Runs whenever +1182 is 40 or more, even if the countdown or the current action then holds
    // off both requests.
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(9, cx_object_set_800);
    // The byte-pair tests keep an action from being requested again while it is current. A
    // character already in (5, 2) with the alternate bit held gets no request here, not (5, 1).
    if (!blocked(reg(R_S1)) && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_ALTERNATE) != 0 &&
        psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 5;
      reg(R_A2) = 2;
      KIT_CALL_NOADDR(10, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(11, cx_object_handler_call, reg(R_S1), 5, 2, 0);
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 5;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(12, eboot::actor_byte_pair_equals);
      // The countdown is tested again because a running countdown is one of the ways into this
      // branch.
      if (reg(R_V0) == 0 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) KIT_CALL_NOADDR_WITH(13, cx_object_handler_call, reg(R_S1), 5, 1, 0);
    }
  }

  // The gate of the mode, then the special action, the state word and the item use.
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, eboot::byte46_kind_switch);
  // Only the low byte is compared: 0x101 ends the run and 0x100 passes. Requests of the gauge
  // stage have already gone out by now.
  if ((reg(R_V0) & 0xFF) == 1) goto leave;
  // The special command ends the run whether or not it requests anything. At +1182 = 85 with a
  // counter of 74 nothing is requested, and neither the zone nor the fallback is tried.
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & COMMAND_SPECIAL) != 0) {
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_MAGNITUDE) < GAUGE_SPECIAL) {
      KIT_CALL_NOADDR_WITH(15, cx_object_handler_call, reg(R_S1), 0, 8, 0);
    } else if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTER)), SPECIAL_COUNTER)) {
      KIT_CALL_NOADDR_WITH(16, cx_object_handler_call, reg(R_S1), 0, 28, 4);
    }
    goto leave;
  }
  if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 2) {
    KIT_CALL_NOADDR_WITH(17, cx_object_handler_call, reg(R_S1), 0, 4, 0);
    goto leave;
  }
  // Item use does not leave: with the zone bit pressed too, the zone stage runs in the same pass.
  if (!blocked(reg(R_S1)) && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & COMMAND_ITEM) != 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & PAD_ITEM_BLOCK) == 0 &&
      (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_ITEM_BLOCK) == 0) {
    KIT_CALL_NOADDR_WITH(18, cx_object_handler_call, reg(R_S1), 5, 3, 0);
  }

  // The zone the character stands in.
  reg(R_S0) = 0;
  // s0 is already 0 here, so skipping the zone query leads to the fallback.
  if (blocked(reg(R_S1)) || (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & COMMAND_ZONE) == 0) goto fallback;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + ZONE_POSITION;
  reg(R_A2) = reg(R_SP) + ZONE_VALUE;
  reg(R_A3) = reg(R_SP) + ZONE_KEY;
  KIT_CALL_NOADDR(19, object_height_test);
  if ((reg(R_V0) & 0xFFFF) == ZONE_HAND_IN) {
    KIT_CALL_NOADDR_WITH(20, player_pouch_find_listed_item, reg(R_S1));
    if ((reg(R_V0) & 0xFFFF) == HAND_IN_ITEM) {
      // Cleared before item_give_local, so that call already finds the halfword at zero.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = HAND_IN_ITEM;
      // The count is -10, passed as a two's complement word.
      reg(R_A2) = kit::neg(10);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(21, eboot::item_give_local);
      // The zone's value and key byte exist only in this frame, so they are copied to the
      // character before the request is made and the frame is closed.
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + ZONE_VALUE));
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_802, psp_load_u8(reg(R_SP) + ZONE_KEY));
      KIT_CALL_NOADDR_WITH(22, cx_object_handler_call, reg(R_S1), 0, 55, 32);
      reg(R_S0) = 1;
    }
  } else if ((reg(R_V0) & 0xFFFF) == ZONE_DELIVERY) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(23, eboot::world_list_entry_check);
    if ((reg(R_V0) & 0xFF) == 1) {
      // The cue bit is set as soon as the first check passes, before the second one is called, and
      // it stays set if a later check fails. The branch for (5, 14) further down relies on that.
      psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) | PLAYER_CHARACTER_QUEST_CUE_PENDING);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(24, eboot::world_manager_state_check);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = 15;
        KIT_CALL_NOADDR(25, eboot::kind_table_select);
        if ((reg(R_V0) & 0xFF) == 1) {
          KIT_CALL_NOADDR_WITH(26, player_pouch_find_listed_item, reg(R_S1));
          // The pouch is searched again because its contents may have changed since the first
          // search. An empty answer selects action 10, a listed item 14.
          KIT_CALL_NOADDR_WITH(27, cx_object_handler_call, reg(R_S1), 5, (reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM ? 10 : 14, 0);
          reg(R_S0) = 1;
          goto fallback;
        }
      }
    }
    reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
    KIT_CALL_NOADDR(28, eboot::local_player_entry_check);
    reg(R_S0) = reg(R_V0);  // r, until the request flag takes s0
    KIT_CALL_NOADDR_WITH(29, player_pouch_find_listed_item, reg(R_S1));
    if (reg(R_S0) != 0) {
      // Without this reset an answer of 1 would pass for a request made, and a character still
      // holding a listed item would miss the fallback.
      reg(R_S0) = 0;
      if ((reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM) {
        KIT_CALL_NOADDR_WITH(30, cx_object_handler_call, reg(R_S1), 5, 13, 0);
        reg(R_S0) = 1;
      }
    } else if ((reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM) {
      KIT_CALL_NOADDR_WITH(31, cx_object_handler_call, reg(R_S1), 5, 10, 0);
      reg(R_S0) = 1;
    } else if ((psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS) & 0x10) != 0 &&
               (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_CUE_PENDING) != 0) {
      KIT_CALL_NOADDR_WITH(32, cx_object_handler_call, reg(R_S1), 5, 14, 0);
      reg(R_S0) = 1;
    }
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(33, near_object_kind10_test);
    // Any nonzero low byte counts here, while the kind 74 test below accepts exactly 1, so an
    // answer of 2 passes the first and fails the second.
    if ((reg(R_V0) & 0xFF) != 0) {
      KIT_CALL_NOADDR_WITH(34, cx_object_handler_call, reg(R_S1), 5, 11, 0);
      reg(R_S0) = 1;
    } else {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(35, near_object_kind74_test);
      if ((reg(R_V0) & 0xFF) == 1) {
        KIT_CALL_NOADDR_WITH(36, cx_object_handler_call, reg(R_S1), 5, 12, 0);
        reg(R_S0) = 1;
      }
    }
  }

fallback:
  // s0 is 1 only when the zone stage made a request. An item-use request does not set it, so the
  // fallback can follow one.
  if (reg(R_S0) != 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(37, player_select_fallback);
  }

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
