// Checks the player character's input selection makes: whether the actor it stands on carried
// it fast enough for action (0, 22), whether another player in its area offers it an item that
// fits into the pouch, and the waiting action that holds the menu's display ticket. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The carry check's frame (the guest gives only ra's place): ra at 28.
constexpr u32 CARRY_FRAME = 32;
constexpr u32 CARRY_RA = 28;
constexpr u32 CARRY_SLOTS = 20;
constexpr u32 CARRIER_NO_CARRY_KIND = 55;
constexpr f32 CARRY_ENTER = 7.0f;
constexpr f32 CARRY_STAY = 4.0f;
constexpr u32 CARRY_ACTION = 22;

// The offer check's frame: the already-in-pouch flag at 16, s0 (the offerer) at 20, s1 (the
// index) at 24, s2 (the receiver) at 28, f20 (the distance limit) at 32, ra at 44.
constexpr u32 OFFER_FRAME = 48;
constexpr u32 OFFER_IN_POUCH = 16;
constexpr u32 OFFER_S0 = 20;
constexpr u32 OFFER_S1 = 24;
constexpr u32 OFFER_S2 = 28;
constexpr u32 OFFER_F20 = 32;
constexpr u32 OFFER_RA = 44;
constexpr u32 OFFER_PLAYERS = 4;
constexpr f32 OFFER_REACH = 300.0f;
constexpr u32 OFFER_ACTION = 103;
constexpr u32 RECEIVE_ACTION = 104;
constexpr u32 TRADE_CLASS_KEPT = 3;
constexpr u32 MESSAGE_WAIT = 90;
constexpr u32 OFFER_REPORT_KIND = 7;

// The waiting action's frame: ra at 12, s0 (the character) at 8.
constexpr u32 WAIT_FRAME = 16;
constexpr u32 WAIT_RA = 12;
constexpr u32 WAIT_S0 = 8;
constexpr u32 WAIT_MOTION = 60;
constexpr u32 WAIT_END_ACTION = 105;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 MAIN_WAITING = 0x8;  // in PLAYER_CHARACTER_MAIN_FLAGS

bool in_pair(u32 pc, u32 group, u32 number) {
  return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == group && psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER) == number;
}

}  // namespace

// 0x09aa6000 player_speed_action_check: v0 = 1 when the character is in action (0, 22) or asks
// for it now: the carry vector at least 7.0 long (4.0 to stay), unless the actor it stands on is
// of kind 55. The slot loop 0x09aa601c runs with a2 = the TaskWorld, t1 = the slot, a3 = 4 t1
// and v1 = 55.
constexpr kit::frame_layout PLAYER_SPEED_ACTION_CHECK_FRAME{CARRY_FRAME, {{R_RA, CARRY_RA}}};
KIT_ENTRIES(player_speed_action_check, inner(0x09aa601c));
KIT_BODY(player_speed_action_check) {
  KIT_BEGIN(player_speed_action_check);
  KIT_FRAME_OPEN(PLAYER_SPEED_ACTION_CHECK_FRAME);
  reg(R_A2) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_T1) = 0;
  reg(R_A3) = 0;
  reg(R_V1) = CARRIER_NO_CARRY_KIND;
  for (;;) {
    KIT_LABEL(0x09aa601c);
    {
      const u32 actor = psp_load_u32(reg(R_A2) + TASK_ACTOR_SLOTS_ACTORS + reg(R_A3));
      if (actor != 0 && psp_load_u8(actor + GAME_ACTOR_SLOT_INDEX) == psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_PLACED_ON) &&
          psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == reg(R_V1)) {
        reg(R_V0) = 0;
        goto leave;
      }
    }
    reg(R_T1) = reg(R_T1) + 1;
    reg(R_A3) = reg(R_A3) + 4;
    if (reg(R_T1) == CARRY_SLOTS) break;
  }
  {
    const vec::Vec3 carry = vec::load3(reg(R_A0) + PLAYER_CHARACTER_CARRY_VECTOR);
    const f32 length = vec::fsqrt(vec::dot(carry, carry));
    const f32 threshold = in_pair(reg(R_A0), 0, CARRY_ACTION) ? CARRY_STAY : CARRY_ENTER;
    reg(R_V0) = 0;
    if (!(length >= threshold)) goto leave;
    reg(R_V0) = 1;
    if (in_pair(reg(R_A0), 0, CARRY_ACTION)) goto leave;
  }
  request_args(reg(R_A0), 0, CARRY_ACTION, 0);
  KIT_CALL_TO_NOADDR(1, plain_request_target(reg(R_A0)));
  reg(R_V0) = 1;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa6120 player_item_receive_check: in network play, takes the first offer (0, 103) to this
// character of players 0..3 in its area within 300 whose item fits into the pouch, and starts
// the receiving action (0, 104): v0 = 1. An item that does not fit shows its message and waits
// 90 frames. The player loop 0x09aa6184 runs with s2 = the receiver, s1 = the index and f20 =
// 300; 0x09aa6394 is the epilogue.
constexpr kit::frame_layout PLAYER_ITEM_RECEIVE_CHECK_FRAME{
    OFFER_FRAME, {{R_RA, OFFER_RA}, {R_S2, OFFER_S2}, {R_S1, OFFER_S1}, {R_S0, OFFER_S0},
                  {kit::float_reg(20), OFFER_F20}}};
KIT_ENTRIES(player_item_receive_check, inner(0x09aa6184), inner(0x09aa6394));
KIT_BODY(player_item_receive_check) {
  KIT_BEGIN(player_item_receive_check);
  KIT_FRAME_OPEN(PLAYER_ITEM_RECEIVE_CHECK_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_V0) = 0;
  if (!network_play() || psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT) != 0) goto leave;
  guest_regs.f[20] = OFFER_REACH;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09aa6184);
    if (reg(R_S1) != psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX)) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, eboot::player_table_get);
      reg(R_S0) = reg(R_V0);
      if (reg(R_S0) == 0 || psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_AREA)) goto next;
      request_args(reg(R_S0), 0, OFFER_ACTION, 0);
      KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_PARTNER) != psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX)) {
        goto next;
      }
      {
        const vec::Vec3 d = vec::sub(vec::load3(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD), vec::load3(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD));
        if (vec::fsqrt(vec::dot(d, d)) > guest_regs.f[20]) goto next;
      }
      if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM) +
                      ITEM_DATA_TABLE_RARITY) >= TRADE_CLASS_KEPT) {
        goto next;
      }
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM);
      KIT_CALL_NOADDR(3, eboot::pouch_count_item);
      psp_store_u32(reg(R_SP) + OFFER_IN_POUCH, reg(R_V0) != 0 ? 1 : 0);
      if (reg(R_V0) == 0) {
        reg(R_A0) = reg(R_S2);
        KIT_CALL_NOADDR(4, eboot::pouch_has_free_slot);
        if ((reg(R_V0) & 0xFF) != 0) goto take;
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(NO_ROOM_RECORD_INDEX);
        KIT_CALL_NOADDR(5, eboot::game_data_table0_record);
        // The guest leaves a2 and a3 as the calls before left them; the message takes them as 0.
        request_args(psp_load_u32(MENU_CONTEXT_PTR), reg(R_V0), 0, 0);
        KIT_CALL_NOADDR(6, eboot::ui_request_push_word);
        psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT, MESSAGE_WAIT);
        goto next;
      }
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM);
      KIT_CALL_NOADDR(7, eboot::pouch_stack_room);
      if (kit::slt(reg(R_V0), kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_COUNT)))) {
        request_args(psp_load_u32(MENU_CONTEXT_PTR), 1, 15, kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM)));
        KIT_CALL_NOADDR(8, eboot::ui_request_push);
        psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_MESSAGE_WAIT, MESSAGE_WAIT);
        goto next;
      }
    take:
      psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM));
      psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_COUNT, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_COUNT));
      request_args(reg(R_S2), OFFER_REPORT_KIND, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX), 0);
      reg(R_T0) = 0;
      KIT_CALL_TO_NOADDR(9, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
      if (psp_load_u32(reg(R_SP) + OFFER_IN_POUCH) != 0) {
        psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_NET_WAIT_RECORD, psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_HOST_INDEX));
      }
      request_args(reg(R_S2), 0, RECEIVE_ACTION, 0);
      KIT_CALL_NOADDR(10, cx_object_handler_call);
      reg(R_V0) = 1;
      goto leave;
    }
  next:
    reg(R_S1) = reg(R_S1) + 1;
    if (reg(R_S1) == OFFER_PLAYERS) break;
  }
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09aa6394);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa3d00 player_ui_wait_action: the waiting action (motion 60): the local player holds the
// menu's display ticket; from the second frame circle or the leave byte +1480 ask for (0, 105).
constexpr kit::frame_layout PLAYER_UI_WAIT_ACTION_FRAME{WAIT_FRAME, {{R_RA, WAIT_RA}, {R_S0, WAIT_S0}}};
KIT_ENTRIES(player_ui_wait_action);
KIT_BODY(player_ui_wait_action) {
  KIT_BEGIN(player_ui_wait_action);
  KIT_FRAME_OPEN(PLAYER_UI_WAIT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_WAITING);
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_UI_TICKET;
    KIT_CALL_NOADDR(1, eboot::menu_action_claim);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, object_reset_1556);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    request_args(reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR(3, player_activity_and_flags_set);
    request_args(reg(R_S0), WAIT_MOTION, 4, 0);
    KIT_CALL_NOADDR(4, eboot::actor_layer_motion_code_set);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 0);
  } else if (pc_is_local(reg(R_S0)) && ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PAD_CIRCLE) != 0 ||
                                         psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) != 0)) {
    request_args(reg(R_S0), 0, WAIT_END_ACTION, 0);
    KIT_CALL_NOADDR(5, cx_object_handler_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
