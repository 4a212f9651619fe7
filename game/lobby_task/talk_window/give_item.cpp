// The hand-out of items in the lobby's conversations, all or nothing: when the stored pouch list
// and the item box together have room for the whole count, the pouch is filled first and the rest
// goes to the item box; otherwise a refusal text is posted and nothing is given. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NOTICE_KIND = 1, NOTICE_VALUE = 13;
constexpr u32 MSG_TO_BOX = 20;
constexpr u32 ANY_BOX_SLOT = 0xFFFF;
constexpr u32 BOX_SLOT_PIECES = 99;
// give_item_no_room_notice's frame: the text buffer +0, s0 +256, s1 +260, s2 +264, ra +268.
constexpr u32 REFUSAL_FRAME = 272, REFUSAL_BUFFER = 256;

u32 length_of(u32 text) {
  u32 n = 0;
  while (psp_load_u8(text + n) != 0) ++n;
  return n;
}

// The refusal text composed into BUFFER without passing its end: each "%s" of the format takes
// the next of the texts, anything else is copied as it stands; the text is cut at the buffer's
// last byte. Used only where the game's formatting could overflow the buffer.
void compose_bounded(u32 buffer, u32 format, const u32 (&texts)[4]) {
  u32 out = 0, next = 0;
  auto put = [&](u8 c) {
    if (out < REFUSAL_BUFFER - 1) psp_store_u8(buffer + out++, c);
  };
  for (u32 i = 0; psp_load_u8(format + i) != 0; ++i) {
    if (psp_load_u8(format + i) == '%' && psp_load_u8(format + i + 1) == 's' && next < 4) {
      for (u32 j = 0; psp_load_u8(texts[next] + j) != 0; ++j) put(psp_load_u8(texts[next] + j));
      ++next;
      ++i;
    } else {
      put(psp_load_u8(format + i));
    }
  }
  psp_store_u8(buffer + out, 0);
}

}  // namespace

// 0x09a9f888 give_item_if_room: a0 = the LobbyContext, a1 = the item, a2 = the count (signed);
// v0 = 1 when the pieces were handed out, 0 when the pouch and the box together lack room (the
// refusal text posted). 32-byte frame (ours): s0 the LobbyContext +12, s1 the item +16, s2 the
// count +20, s3 the pouch room +24, ra +28.
constexpr kit::frame_layout GIVE_ITEM_IF_ROOM_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(give_item_if_room);
KIT_BODY(give_item_if_room) {
  KIT_BEGIN(give_item_if_room);
  KIT_FRAME_OPEN(GIVE_ITEM_IF_ROOM_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::saved_pouch_room);
  reg(R_S3) = kit::sext16(reg(R_V0) & 0xFFFF);
  if (kit::as_signed(reg(R_S3)) <= 0) reg(R_S3) = 0;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::item_store_free_room);
  if (kit::as_signed(kit::add(reg(R_V0), reg(R_S3))) < kit::as_signed(reg(R_S2))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, give_item_no_room_notice);
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(4, give_item_place);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9f930 give_item_place: a0 = the LobbyContext, a1 = the item, a2 = the count, a3 = the pouch
// room; the item notice, the pouch filled first (then the live pouch refreshed), the rest to the
// item box with message 20. The box takes at most one slot's worth a call, so the rest is handed
// to it a slot's worth at a time until it is stored or the box takes no more. 32-byte frame
// (ours): s0 the LobbyContext +12, s1 the item +16, s2 the rest +20, s3 the pouch room, then the
// chunk +24, ra +28.
constexpr kit::frame_layout GIVE_ITEM_PLACE_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(give_item_place);
KIT_BODY(give_item_place) {
  KIT_BEGIN(give_item_place);
  KIT_FRAME_OPEN(GIVE_ITEM_PLACE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = NOTICE_KIND;
  reg(R_A2) = NOTICE_VALUE;
  reg(R_A3) = kit::sext16(reg(R_S1) & 0xFFFF);
  KIT_CALL_NOADDR(1, eboot::ui_request_push);
  if (kit::as_signed(reg(R_S3)) >= 1) {
    {
      const bool all = kit::as_signed(reg(R_S2)) <= kit::as_signed(reg(R_S3));
      reg(R_A2) = kit::sext16((all ? reg(R_S2) : reg(R_S3)) & 0xFFFF);
      reg(R_S2) = all ? 0 : kit::sub(reg(R_S2), reg(R_S3));
    }
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::saved_pouch_add);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(4, eboot::pouch_load_copy);
  }
  if (kit::as_signed(reg(R_S2)) >= 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MSG_TO_BOX;
    KIT_CALL_NOADDR(5, lobby_post_msg);
    while (kit::as_signed(reg(R_S2)) >= 1) {
      reg(R_S3) = kit::as_signed(reg(R_S2)) > kit::as_signed(BOX_SLOT_PIECES) ? BOX_SLOT_PIECES : reg(R_S2);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S3) & 0xFFFF;
      reg(R_A3) = ANY_BOX_SLOT;
      KIT_CALL_NOADDR(6, eboot::item_store_put);
      // v0 = the pieces of the chunk that found no slot: a box that took none is full.
      const u32 stored = kit::sub(reg(R_S3), reg(R_V0) & 0xFFFF);
      if (kit::as_signed(stored) <= 0) break;
      reg(R_S2) = kit::sub(reg(R_S2), stored);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9fa10 give_item_no_room_notice: a1 = the item (a0 is not read); the refusal text (three
// message texts around the item's name) composed in the frame's buffer and posted. A text that
// would not fit the buffer is cut at its end. 272-byte frame (ours): the buffer +0, s0 +256
// (the item, then the second text), s1 the first text +260, s2 the name +264, ra +268.
constexpr kit::frame_layout GIVE_ITEM_NO_ROOM_NOTICE_FRAME{
    REFUSAL_FRAME, {{R_S0, 256}, {R_S1, 260}, {R_S2, 264}, {R_RA, 268}}};
KIT_ENTRIES(give_item_no_room_notice);
KIT_BODY(give_item_no_room_notice) {
  KIT_BEGIN(give_item_no_room_notice);
  KIT_FRAME_OPEN(GIVE_ITEM_NO_ROOM_NOTICE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(NO_ROOM_NOTICE_TEXT_IDS);
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::game_data_table1_record);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(NO_ROOM_NOTICE_TEXT_IDS + 2);
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(NO_ROOM_NOTICE_TAIL_ID);
  KIT_CALL_NOADDR(4, lobby_msg_text);
  {
    const u32 texts[4] = {reg(R_S1), reg(R_S2), reg(R_S0), reg(R_V0)};
    u32 bound = length_of(GIVE_ITEM_REFUSAL_FORMAT);
    for (const u32 t : texts) bound += length_of(t);
    if (bound >= REFUSAL_BUFFER) {
      compose_bounded(reg(R_SP), GIVE_ITEM_REFUSAL_FORMAT, texts);
      goto post;
    }
  }
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_S0);
  reg(R_A3) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A1) = GIVE_ITEM_REFUSAL_FORMAT;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(5, eboot::sprintf);
post:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(6, eboot::ui_request_push_alloc);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
