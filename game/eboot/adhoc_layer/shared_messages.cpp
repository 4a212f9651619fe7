// The host-arbitrated shared resources of a session (pick-ups and the PlayState's six shared
// slots): the receive side of the shared messages, where odd types are requests only the host
// answers and even types carry the host's whole state to every member; and the task overlay's
// per-frame link watch (the wireless switch notice, departed members) and host re-election.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/conn_state.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/net_link.h"

namespace game::eboot {

namespace {

constexpr u32 SHARED_HANDLER_COUNT = 9;

constexpr u32 REFUSED = 0xFF;
constexpr u32 NOBODY = 127;
constexpr u32 SHARED_SLOTS = 6;
constexpr u32 MEMBERS = 4;

// net_shared_msg_receive's frame: the answer at sp+16, the type and kind bytes at sp+28/29.
constexpr u32 ANSWER = 16;

u32 own_member() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }
bool is_host() { return psp_load_u8(game_state() + GAME_STATE_HOST_INDEX) == own_member(); }
u32 answer(u32 offset) { return kit::reg(R_SP) + ANSWER + offset; }

}  // namespace

// 0x088ab980 net_shared_msg_receive: a0 the NetLink, a1 sender member, a2 a kind-7 message.
// Runs the game's handler for the message's type (below 9). s0 link, s1 sender, s2 message,
// s3 the slot or pick-up, s4 the requester or the slot loop's index, s5 the requester's
// character or the item.
constexpr kit::frame_layout NET_SHARED_MSG_RECEIVE_FRAME{64, {
    {R_RA, 56}, {R_S5, 52}, {R_S4, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(net_shared_msg_receive, inner(0x088ab9dc), inner(0x088aba80), inner(0x088abb4c), inner(0x088abbb4),
            inner(0x088abbf0), inner(0x088abca0), inner(0x088abcd0), inner(0x088abd0c), inner(0x088abd24),
            inner(0x088abda0), inner(0x088abddc), inner(0x088abe3c), inner(0x088abe40));
KIT_BODY(net_shared_msg_receive) {
  KIT_BEGIN(net_shared_msg_receive);
  KIT_FRAME_OPEN(NET_SHARED_MSG_RECEIVE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_SP) + 29;
  kit::reg(R_A1) = kit::reg(R_SP) + 28;
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(1, net_message_header_get);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + 28);
  if (kit::reg(R_V1) >= SHARED_HANDLER_COUNT) goto done;
  KIT_JUMP(psp_load_u32(SHARED_HANDLERS + 4 * kit::reg(R_V1)));

  KIT_LABEL(0x088ab9dc);  // type 1, a pick-up request (host)
  if (!is_host()) goto done;
  psp_store_u8(answer(0), kit::reg(R_S1));
  {
    const u32 k = psp_load_u8(kit::reg(R_S2) + 5);
    const u32 word = game_state() + GAME_STATE_ITEM_BOX_TAKEN + 4 * (k >> 5);
    const u32 bit = kit::sll(1, k & 31);
    if ((psp_load_u32(word) & bit) == 0) {
      psp_store_u32(word, psp_load_u32(word) | bit);
      psp_store_u8(answer(1), k);
    } else {
      psp_store_u8(answer(1), REFUSED);
    }
    psp_store_u32(answer(4), psp_load_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN));
    psp_store_u32(answer(8), psp_load_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN + 4));
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 2;
  kit::reg(R_A2) = answer(0);
  KIT_CALL_NOADDR(2, net_shared_msg_send);
  goto done;

  KIT_LABEL(0x088aba80);  // type 2, a pick-up answer (everyone)
  kit::reg(R_S3) = psp_load_u8(kit::reg(R_S2) + 5);
  kit::reg(R_S4) = psp_load_u8(kit::reg(R_S2) + 4);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(3, player_table_get);
  kit::reg(R_S5) = kit::reg(R_V0);
  if (kit::reg(R_S3) != REFUSED && kit::reg(R_S4) == own_member()) {
    if (kit::reg(R_S5) != 0) {
      psp_store_u32(kit::reg(R_S5) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S5) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_PICKUP_PENDING);
    }
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_ITEM_LIST + ITEM_STACK_SIZE * kit::reg(R_S3) + ITEM_STACK_ITEM);
    kit::reg(R_A2) = kit::sext16(psp_load_u16(game_state() + GAME_STATE_ITEM_LIST + ITEM_STACK_SIZE * kit::reg(R_S3) + ITEM_STACK_COUNT));
    kit::reg(R_A3) = 0;
    kit::reg(R_S5) = kit::reg(R_A1);  // the item, kept for the notice
    KIT_CALL_NOADDR(4, item_give_local);
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    kit::reg(R_A1) = kit::reg(R_S5);
    kit::reg(R_A2) = kit::reg(R_S3);
    KIT_CALL_NOADDR(5, item_box_transfer_effect_start);
  } else if (kit::reg(R_S5) != 0) {
    psp_store_u16(kit::reg(R_S5) + PLAYER_CHARACTER_NET_WAIT, 1);
  }
  psp_store_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN, psp_load_u32(kit::reg(R_S2) + 8));
  psp_store_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN + 4, psp_load_u32(kit::reg(R_S2) + 12));
  goto done;

  KIT_LABEL(0x088abb4c);  // type 3, a slot request (host)
  if (!is_host()) goto done;
  psp_store_u8(answer(0), kit::reg(R_S1));
  kit::reg(R_S3) = psp_load_u8(kit::reg(R_S2) + 5);
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(6, member_byte_flag);
  if (kit::reg(R_V0) == 1) {
    psp_store_u8(answer(1), REFUSED);
  } else {
    psp_store_u8(answer(1), kit::reg(R_S3));
    kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    kit::reg(R_A2) = kit::reg(R_S1);
    KIT_CALL_NOADDR(7, member_byte_set);
  }
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x088abbb4);  // the six slot bytes: s4 the slot
  do {
    kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    kit::reg(R_A1) = kit::reg(R_S4);
    KIT_CALL_NOADDR(8, member_byte_get);
    psp_store_u8(answer(2) + kit::reg(R_S4), kit::reg(R_V0));
    kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1);
  } while (kit::slt(kit::reg(R_S4), SHARED_SLOTS));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 4;
  kit::reg(R_A2) = answer(0);
  KIT_CALL_NOADDR(9, net_shared_msg_send);
  goto done;

  KIT_LABEL(0x088abbf0);  // type 4, a slot answer (everyone)
  kit::reg(R_S3) = psp_load_u8(kit::reg(R_S2) + 5);
  kit::reg(R_S4) = psp_load_u8(kit::reg(R_S2) + 4);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(10, player_table_get);
  kit::reg(R_S5) = kit::reg(R_V0);
  if (kit::reg(R_S3) != REFUSED && kit::reg(R_S4) == own_member()) {
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = NOBODY;
    KIT_CALL_NOADDR(11, actor_byte_pair_equals);
    if (kit::reg(R_V0) == 1) {
      kit::reg(R_A0) = kit::reg(R_S5);
      kit::reg(R_A1) = kit::reg(R_S3);
      KIT_CALL_NOADDR(12, game_task::player_zone_claim_granted);
    } else {
      // It cannot take the slot now: give it back.
      psp_store_u8(answer(1), kit::reg(R_S3));
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = 5;
      kit::reg(R_A2) = answer(0);
      KIT_CALL_NOADDR(13, net_shared_msg_send);
      if (kit::reg(R_S5) != 0) psp_store_u16(kit::reg(R_S5) + PLAYER_CHARACTER_NET_WAIT, 0);
    }
  } else if (kit::reg(R_S5) != 0) {
    psp_store_u16(kit::reg(R_S5) + PLAYER_CHARACTER_NET_WAIT, 0);
  }
  goto slot_table;

  KIT_LABEL(0x088abca0);  // type 5, a slot release (host)
  if (!is_host()) goto done;
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + 5);
  KIT_CALL_NOADDR(14, member_byte_reset);
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x088abcd0);  // the six slot bytes: s4 the slot
  do {
    kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    kit::reg(R_A1) = kit::reg(R_S4);
    KIT_CALL_NOADDR(15, member_byte_get);
    psp_store_u8(answer(2) + kit::reg(R_S4), kit::reg(R_V0));
    kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1);
  } while (kit::slt(kit::reg(R_S4), SHARED_SLOTS));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 6;
  kit::reg(R_A2) = answer(0);
  KIT_CALL_NOADDR(16, net_shared_msg_send);
  goto done;

slot_table:
  KIT_LABEL(0x088abd0c);  // type 6, the slot table (everyone, the host included)
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = kit::reg(R_S2) + 6;
  KIT_CALL_NOADDR(17, copy_six_bytes_1884);
  goto done;

  KIT_LABEL(0x088abd24);  // type 7, a slot-0 request (host)
  if (!is_host()) goto done;
  psp_store_u8(answer(0), kit::reg(R_S1));
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(18, member_byte_flag);
  if (kit::reg(R_V0) == 1) {
    psp_store_u8(answer(1), REFUSED);
  } else {
    kit::reg(R_A0) = game_state();
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(19, byte46_kind_switch);
    if (kit::reg(R_V0) == 0) {
      psp_store_u8(answer(1), 0);
      kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = NOBODY;
      KIT_CALL_NOADDR(20, member_byte_set);
    }
  }
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x088abda0);  // the six slot bytes: s4 the slot
  do {
    kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    kit::reg(R_A1) = kit::reg(R_S4);
    KIT_CALL_NOADDR(21, member_byte_get);
    psp_store_u8(answer(2) + kit::reg(R_S4), kit::reg(R_V0));
    kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1);
  } while (kit::slt(kit::reg(R_S4), SHARED_SLOTS));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 8;
  kit::reg(R_A2) = answer(0);
  KIT_CALL_NOADDR(22, net_shared_msg_send);
  goto done;

  KIT_LABEL(0x088abddc);  // type 8, the slot-0 answer (everyone)
  kit::reg(R_S3) = psp_load_u8(kit::reg(R_S2) + 5);
  kit::reg(R_S4) = psp_load_u8(kit::reg(R_S2) + 4);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(23, player_table_get);
  kit::reg(R_S5) = kit::reg(R_V0);
  if (kit::reg(R_S3) != REFUSED && kit::reg(R_S4) == own_member()) {
    kit::reg(R_A0) = kit::reg(R_S5);
    KIT_CALL_NOADDR(24, game_task::player_zone_36_item_use);
  }
  if (kit::reg(R_S5) != 0) psp_store_u16(kit::reg(R_S5) + PLAYER_CHARACTER_NET_WAIT, 0);
  goto slot_table;

done:
  KIT_LABEL(0x088abe3c);  // the common exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088abe40);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088abe58 net_link_watch: a0 the NetLink. Posts the switch-off notice once, keeps the
// wireless latch, and settles each member whose departure bit is set: presence cleared, a UI
// request, its character handed back, and a release request for a slot it held. s0 link,
// s1 member, s2 its character, s3 the bit; the release request's payload at sp+20.
constexpr kit::frame_layout FRAME_OF_NET_LINK_WATCH{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_link_watch, inner(0x088abee0));
KIT_BODY(net_link_watch) {
  KIT_BEGIN(net_link_watch);
  KIT_FRAME_OPEN(FRAME_OF_NET_LINK_WATCH);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceWlanGetSwitchState);
  if ((kit::reg(R_V0) == 1 ? 1u : 0u) != psp_load_u8(kit::reg(R_S0) + NET_LINK_SWITCH_LATCH)) {
    KIT_IMPORT_NOADDR(2, sceWlanGetSwitchState);
    if (kit::reg(R_V0) != 1) {
      kit::reg(R_A0) = game_state();
      kit::reg(R_A1) = psp_load_u16(SWITCH_OFF_TEXT);
      KIT_CALL_NOADDR(3, game_data_table0_record);
      kit::reg(R_A1) = kit::reg(R_V0);
      kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      KIT_CALL_NOADDR(4, ui_request_push_word);
    }
  }
  if (psp_load_u8(kit::reg(R_S0) + NET_LINK_SWITCH_LATCH) != 0) {
    KIT_IMPORT_NOADDR(5, sceWlanGetSwitchState);
    psp_store_u8(kit::reg(R_S0) + NET_LINK_SWITCH_LATCH, kit::reg(R_V0) == 1 ? 1 : 0);
  }
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088abee0);  // the departed members: s1 the member
  do {
    kit::reg(R_S3) = kit::sll(1, kit::reg(R_S1));
    {
      const u32 link = psp_load_u32(NET_OBJECT_PTR);
      const u32 m = psp_load_u8(link + NET_LINK_DEPARTED_POLLED);
      psp_store_u8(link + NET_LINK_DEPARTED_POLLED, m & ~kit::reg(R_S3) & 0xFF);
      if ((m & kit::reg(R_S3)) == 0) goto next_member;
    }
    psp_store_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * kit::reg(R_S1), 0);
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    kit::reg(R_A1) = 3;
    kit::reg(R_A2) = 3;
    kit::reg(R_A3) = kit::reg(R_S1);
    KIT_CALL_NOADDR(6, ui_request_push);
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(7, player_table_get);
    kit::reg(R_S2) = kit::reg(R_V0);
    if (kit::reg(R_S2) != 0) {
      if (psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
        kit::reg(R_A0) = kit::reg(R_S2);
        kit::reg(R_A1) = 4;
        kit::reg(R_A2) = 5;
        KIT_CALL_NOADDR(8, actor_byte_pair_equals);
        if (kit::reg(R_V0) != 1) {
          kit::reg(R_A0) = kit::reg(R_S2);
          kit::reg(R_A1) = 4;
          kit::reg(R_A2) = 5;
          kit::reg(R_A3) = 2;
          KIT_CALL_TO_NOADDR(9, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_ACTION_SLOT));
        }
      } else {
        kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
        kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
        KIT_CALL_NOADDR(10, player_manager_remove);
        kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
        kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
        KIT_CALL_NOADDR(11, player_slot_file_release);
        kit::reg(R_A0) = kit::reg(R_S2);
        KIT_CALL_NOADDR(12, model_object_hooks_clear);
      }
    }
    kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(13, member_byte_find);
    if (kit::reg(R_V0) != 0xFFFFFFFF) {
      psp_store_u8(kit::reg(R_SP) + 21, kit::reg(R_V0));
      kit::reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
      kit::reg(R_A1) = 5;
      kit::reg(R_A2) = kit::reg(R_SP) + 20;
      KIT_CALL_NOADDR(14, net_shared_msg_send);
    }
  next_member:
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
  } while (kit::slt(kit::reg(R_S1), MEMBERS));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ac04c net_host_reelect: a0 unused. When the host member is gone, the lowest-numbered
// present member becomes the host; with none present the host stays. a1 GameState, v1 member.
KIT_ENTRIES(net_host_reelect, inner(0x088ac088), inner(0x088ac0c8));
KIT_BODY(net_host_reelect) {
  KIT_BEGIN(net_host_reelect);
  kit::reg(R_A1) = game_state();
  if (psp_load_u8(kit::reg(R_A1) + GAME_STATE_PLAYER_RECORDS +
                  PLAYER_RECORD_SIZE * psp_load_u8(kit::reg(R_A1) + GAME_STATE_HOST_INDEX)) != 0) {
    goto done;
  }
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x088ac088);  // the first present member
  do {
    if (psp_load_u8(kit::reg(R_A1) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * kit::reg(R_V1)) != 0) {
      psp_store_u8(kit::reg(R_A1) + GAME_STATE_HOST_INDEX, kit::reg(R_V1));
      break;
    }
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  } while (kit::slt(kit::reg(R_V1), MEMBERS));
done:
  KIT_LABEL(0x088ac0c8);  // the return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
