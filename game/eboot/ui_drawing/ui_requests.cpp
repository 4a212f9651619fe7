// The UI request ring of the MenuContext: notices queued by any code and shown one at a time,
// each with a 7-bit serial the caller polls with; the item give that queues its notices and
// opens the pouch exchange dialog; and the small context queries beside them.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_banner.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RING_LIMIT = 19;
constexpr u32 RING_TEXT_HEAP = 1280;
constexpr u32 RING_TEXT_HEAP_SIZE = 1280;
constexpr u32 RING_FULL = 255;

bool ring_full(u32 m) { return kit::slt(kit::sext8(psp_load_u8(m + MENU_CONTEXT_REQUEST_COUNT)), RING_LIMIT) == 0; }

// The next serial, stored back, and the slot after the queued ones.
u32 take_serial() {
  const u32 serial = (psp_load_u8(game_state() + GAME_STATE_LAST_SERIAL) + 1) & 0x7F;
  psp_store_u8(game_state() + GAME_STATE_LAST_SERIAL, static_cast<u8>(serial));
  return serial;
}
u32 tail_slot(u32 m) {
  const u32 i = (kit::sext8(psp_load_u8(m + MENU_CONTEXT_REQUEST_HEAD)) + kit::sext8(psp_load_u8(m + MENU_CONTEXT_REQUEST_COUNT))) % MENU_CONTEXT_UI_REQUEST_COUNT;
  return m + MENU_CONTEXT_UI_REQUESTS + MENU_CONTEXT_UI_REQUEST_SIZE * i;
}
void count_up(u32 m) { psp_store_u8(m + MENU_CONTEXT_REQUEST_COUNT, static_cast<u8>(psp_load_u8(m + MENU_CONTEXT_REQUEST_COUNT) + 1)); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x088306dc ui_request_ring_init: a0 MenuContext; empties the ring and re-initialises its text
// heap. Frame 16: s0 +0, ra +4.
KIT_BODY(ui_request_ring_init) {
  KIT_ENTER(ui_request_ring_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_COUNT, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_HEAD, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_REQUEST_SHOWN, 0);
  reg(R_A0) = reg(R_S0) + MENU_CONTEXT_UI_REQUESTS;
  reg(R_A1) = 0;
  reg(R_A2) = MENU_CONTEXT_UI_REQUEST_SIZE * MENU_CONTEXT_UI_REQUEST_COUNT;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + RING_TEXT_HEAP;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = RING_TEXT_HEAP_SIZE;
  KIT_CALL_NOADDR(2, heap_init);
  KIT_FRAME_RETURN();
}

// 0x08830728 ui_request_push: a0 MenuContext, a1 kind, a2 first and a3 second parameter; v0 =
// the request's serial, or 255 when 19 are queued (nothing written then).
KIT_BODY(ui_request_push) {
  KIT_ENTER(ui_request_push);
  {
    const u32 m = reg(R_A0);
    if (ring_full(m)) {
      reg(R_V0) = RING_FULL;
      KIT_RETURN();
    }
    const u32 serial = take_serial();
    const u32 slot = tail_slot(m);
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_KIND, static_cast<u8>(reg(R_A1)));
    psp_store_u16(slot + NOTICE_BANNER_QUEUED_VALUE_A, static_cast<u16>(reg(R_A2)));
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_SERIAL, static_cast<u8>(serial));
    psp_store_u16(slot + NOTICE_BANNER_QUEUED_VALUE_B, static_cast<u16>(reg(R_A3)));
    count_up(m);
    reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_LAST_SERIAL);
  }
  KIT_RETURN();
}

// 0x088307bc ui_request_push_word: a0 MenuContext, a1 a 32-bit value; a word request (kind 255).
KIT_BODY(ui_request_push_word) {
  KIT_ENTER(ui_request_push_word);
  {
    const u32 m = reg(R_A0);
    if (ring_full(m)) {
      reg(R_V0) = RING_FULL;
      KIT_RETURN();
    }
    const u32 serial = take_serial();
    const u32 slot = tail_slot(m);
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_SERIAL, static_cast<u8>(serial));
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_KIND, NOTICE_BANNER_QUEUED_WORD);
    psp_store_u32(slot + NOTICE_BANNER_TEXT, reg(R_A1));
    count_up(m);
    reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_LAST_SERIAL);
  }
  KIT_RETURN();
}

// 0x08830850 ui_request_push_alloc: a0 MenuContext, a1 a NUL-terminated UTF-8 text; copies it
// into the ring's text heap and queues a text request (kind 254); v0 = the serial, or 255 when
// the ring is full or the heap has no room. Frame 32: s0 +0 .. s3 +12, ra +16; s0 = the
// context, s1 = the text, s2 = its length with the NUL, s3 = the copy.
constexpr kit::frame_layout UI_REQUEST_PUSH_ALLOC_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(ui_request_push_alloc) {
  KIT_ENTER(ui_request_push_alloc);
  if (ring_full(reg(R_A0))) {
    reg(R_V0) = RING_FULL;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(UI_REQUEST_PUSH_ALLOC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, utf8_byte_length);
  reg(R_S2) = reg(R_V0) + 1;
  reg(R_A0) = reg(R_S0) + RING_TEXT_HEAP;
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(2, heap_alloc);
  if (reg(R_V0) == 0) {
    reg(R_V0) = RING_FULL;
    goto done;
  }
  reg(R_S3) = reg(R_V0);
  {
    const u32 serial = take_serial();
    const u32 slot = tail_slot(reg(R_S0));
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_SERIAL, static_cast<u8>(serial));
    psp_store_u8(slot + NOTICE_BANNER_QUEUED_KIND, NOTICE_BANNER_QUEUED_ALLOCATED);
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, memcpy);
  psp_store_u32(tail_slot(reg(R_S0)) + NOTICE_BANNER_TEXT, reg(R_S3));
  count_up(reg(R_S0));
  reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_LAST_SERIAL);
done:
  KIT_FRAME_RETURN();
}

namespace {
constexpr u32 GIVE_NOTICE = 0x1, GIVE_SOUND = 0x2;
constexpr u32 GIVE_NO_ROOM = 5;
bool local_character(u32 character) {
  return psp_load_u16(character + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
}
}  // namespace

// The item's sound for the local player when the flags ask for it.
#define GIVE_SOUND_FOR_LOCAL(N)                                           \
  if ((reg(R_S3) & GIVE_SOUND) != 0 && local_character(reg(R_S1))) {      \
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);                           \
    reg(R_A1) = reg(R_S2);                                                \
    KIT_CALL_NOADDR(N, sound_play_table_entry);                           \
  }

// 0x08831ff8 ui_item_give_notify: a0 MenuContext, a1 character, a2 item, a3 match value, t0
// flags (bit 0 queue a notice, bit 1 play the item's sound), t1 count; v0 = -1 when refused
// (a give is being handled, or the hold is on for another match value), else item_give_local's
// result as a signed halfword. An item that finds no room and is not of the listed kind opens
// the pouch exchange dialog. Frame 32: s0 +0 .. s5 +20, ra +24; s0 = the context, s1 = the
// character, s2 = the item, s3 = the flags, s4 = the count, s5 = the result.
constexpr kit::frame_layout UI_ITEM_GIVE_NOTIFY_FRAME{
    32, {{R_RA, 24}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}}};
KIT_BODY(ui_item_give_notify) {
  KIT_ENTER(ui_item_give_notify);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_KIND) != 0 ||
      (kit::slt(0, kit::sext16(psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_HOLD))) != 0 &&
       psp_load_u16(reg(R_A0) + MENU_CONTEXT_LOCK_TICKET) != kit::sext16(reg(R_A3) & 0xFFFF))) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(UI_ITEM_GIVE_NOTIFY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, item_give_local);
  reg(R_S5) = reg(R_V0) & 0xFFFF;
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM, 0);
  if (reg(R_S5) <= 1) {
    GIVE_SOUND_FOR_LOCAL(2);
    if ((reg(R_S3) & GIVE_NOTICE) != 0) {
      KIT_CALL_NOADDR_WITH(3, ui_request_push, reg(R_S0), 1, 0, reg(R_S2));
    }
  } else if (reg(R_S5) <= 3) {
    if ((reg(R_S3) & GIVE_NOTICE) != 0) {
      KIT_CALL_NOADDR_WITH(4, ui_request_push, reg(R_S0), 1, 3, reg(R_S2));
    }
  } else if (reg(R_S5) == GIVE_NO_ROOM) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(5, item_id_listed);
    if (reg(R_V0) != 0xFFFFFFFF) {
      if ((reg(R_S3) & GIVE_NOTICE) != 0) {
        KIT_CALL_NOADDR_WITH(6, ui_request_push, reg(R_S0), 0, 12, 0);
      }
    } else {
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM, static_cast<u16>(reg(R_S2)));
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND, 1);
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_DIALOG_TEXT, static_cast<u16>(reg(R_S2)));
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_GIVE_COUNT, static_cast<u8>(reg(R_S4)));
      GIVE_SOUND_FOR_LOCAL(7);
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL, 255);
    }
  }
  reg(R_V0) = kit::sext16(reg(R_S5));
  KIT_FRAME_RETURN();
}
#undef GIVE_SOUND_FOR_LOCAL

// 0x08830f74 menu_context_active_test: v0 = 1 when the START menu is open (GameState +16), the
// context is busy (+1540) or a give is being handled (+1327), else 0.
KIT_BODY(menu_context_active_test) {
  KIT_ENTER(menu_context_active_test);
  reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_MENU_OPEN) != 0 || psp_load_u8(reg(R_A0) + MENU_CONTEXT_BUSY) != 0 ||
                      psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_KIND) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08832204 pouch_exchange_item_get: v0 = the dialog's item while it is open (state not 0 and
// not 6), else 0; v1 = the state.
KIT_BODY(pouch_exchange_item_get) {
  KIT_ENTER(pouch_exchange_item_get);
  reg(R_V1) = psp_load_u8(reg(R_A0) + MENU_CONTEXT_PROMPT_KIND);
  reg(R_V0) = reg(R_V1) == 0 || reg(R_V1) == 6 ? 0 : psp_load_u16(reg(R_A0) + MENU_CONTEXT_GIVE_ITEM);
  KIT_RETURN();
}

// 0x08832838 menu_lang_resource_release: a0 MenuContext; frees registry block 11 and clears bit
// 0x1000 of +1320 while that bit is set. Frame 16: s0 +0, ra +4.
KIT_BODY(menu_lang_resource_release) {
  KIT_ENTER(menu_lang_resource_release);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_UI_FLAGS) & 0x1000) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = 11;
  KIT_CALL_NOADDR(1, res_registry_free_id);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & ~0x1000u);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
