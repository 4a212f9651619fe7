// What opens the result pages of the notice sequence: the shared opener that lowers the music
// and arms the page's jingle, the four timer set-ups that end in it, and the two item steps of
// the sequence's bookkeeping (the hand-in of the marked pouch items, the item list's save copy).
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ITEM_LIST_BYTES = 96;
constexpr u32 POUCH_SLOTS = 24;

constexpr u32 HAND_IN_LIST_BYTES = 120;

constexpr u32 PAGE_TIMER = 90;
constexpr u32 PAGE_TIMER_STEP = 1;
constexpr u32 PAGE_COUNTDOWN = 900;

void result_page_timers_arm(u32 page) {
  psp_store_u16(page + NOTICE_PANEL_STATE_DELAY, PAGE_TIMER);
  psp_store_u16(page + NOTICE_PANEL_STATE_COUNTDOWN, PAGE_TIMER_STEP);
  psp_store_u16(page + NOTICE_PANEL_STATE_PAGE_TIMER, PAGE_COUNTDOWN);
}

}  // namespace

// 0x08876574 result_page_open: lowers the music to 70 over 4 frames and arms the page's jingle:
// busy +193 = 1, started +194 = 0, delay +195 = 4. 16-byte frame: s0 +8 (a0), ra +12.
constexpr kit::frame_layout RESULT_PAGE_OPEN_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(result_page_open) {
  KIT_BEGIN(result_page_open);
  KIT_FRAME_OPEN(RESULT_PAGE_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 70;
  KIT_CALL_NOADDR(1, music_fade_to);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY, 1);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_STARTED, 0);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_DELAY, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08874a94 result_page_timers_init_4: a timed page's timers (+168 = 90, +170 = 1, +172 = 900),
// then result_page_open with a0 unchanged. A leaf; the copies below are the same code.
KIT_BODY(result_page_timers_init_4) {
  KIT_ENTER(result_page_timers_init_4);
  result_page_timers_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x08877be8 result_page_timers_init_3: as result_page_timers_init_4.
KIT_BODY(result_page_timers_init_3) {
  KIT_ENTER(result_page_timers_init_3);
  result_page_timers_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x08878bc0 result_page_timers_init: as result_page_timers_init_4.
KIT_BODY(result_page_timers_init) {
  KIT_ENTER(result_page_timers_init);
  result_page_timers_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x08878eec result_page_timers_init_2: as result_page_timers_init_4.
KIT_BODY(result_page_timers_init_2) {
  KIT_ENTER(result_page_timers_init_2);
  result_page_timers_arm(reg(R_A0));
  KIT_TAIL(result_page_open);
}

// 0x08874ab0 quest_items_hand_in: takes every pouch item whose data flags mark it as handed in
// (slots 0-23) out of the local player's pouch, lists the pairs at +40 with their count at +36
// and +30 = 1 when any, and returns the listed worth (value x count, wrapping). 32-byte frame: s0
// +0 (a0), s1 +4 (the player), s2 +8 (the slot), s3 +12 (the slot number), s4 +16, ra +20. The
// clearing loop 0x08874af8 keeps the pairs left in v1 and the pair in a0; the pouch loop
// 0x08874b58 lives in s2 and s3; the worth loop 0x08874bf8 (a leaf part, ra reloaded) keeps the
// sum in v0, the pair in a0 and the pairs left in a1. 0x08874c38 reloads ra and falls into the
// return 0x08874c3c, where the worth loop also leaves at an empty pair.
constexpr kit::frame_layout QUEST_ITEMS_HAND_IN_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(quest_items_hand_in, inner(0x08874af8), inner(0x08874b58), inner(0x08874bf8), inner(0x08874c38),
            inner(0x08874c3c));
KIT_BODY(quest_items_hand_in) {
  KIT_BEGIN(quest_items_hand_in);
  KIT_FRAME_OPEN(QUEST_ITEMS_HAND_IN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S1) = reg(R_V0);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_HANDED_IN, 0);
  reg(R_A0) = reg(R_S0) + NOTICE_PANEL_STATE_ITEMS;
  reg(R_V1) = HAND_IN_LIST_BYTES / 4;
  KIT_LABEL(0x08874af8);  // the list cleared, a pair a pass
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 4) psp_store_u32(reg(R_A0), 0);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, pouch_slot_ptr);
  reg(R_S2) = reg(R_V0);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT, 0);
  reg(R_S3) = 0;
  KIT_LABEL(0x08874b58);  // the pouch walk
  for (; reg(R_S3) < POUCH_SLOTS; reg(R_S3) = reg(R_S3) + 1, reg(R_S2) = reg(R_S2) + 4) {
    reg(R_A1) = psp_load_u16(reg(R_S2));
    if (reg(R_A1) == 0 || (psp_load_u8(ITEM_DATA_TABLE + 24 * reg(R_A1) + ITEM_DATA_TABLE_FLAGS) & ITEM_DATA_TABLE_HAND_IN) == 0) continue;
    reg(R_S4) = reg(R_S0) + NOTICE_PANEL_STATE_ITEMS + 4 * psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT);
    psp_store_u16(reg(R_S4), reg(R_A1));
    psp_store_u16(reg(R_S4) + 2, psp_load_u16(reg(R_S2) + 2));
    reg(R_A0) = reg(R_S1);
    reg(R_A2) = kit::neg(kit::sext16(psp_load_u16(reg(R_S2) + 2)));
    KIT_CALL_NOADDR(3, item_give_local);
    psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_HANDED_IN, 1);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT) + 1);
  }
  KIT_FRAME_RELOAD_RA();
  reg(R_V0) = 0;
  reg(R_A0) = reg(R_S0) + NOTICE_PANEL_STATE_ITEMS;
  reg(R_A1) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT);
  KIT_LABEL(0x08874bf8);  // the worth of the listed pairs
  for (; reg(R_A1) != 0; reg(R_A1) = reg(R_A1) - 1, reg(R_A0) = reg(R_A0) + 4) {
    const u32 id = psp_load_u16(reg(R_A0));
    if (id == 0) goto done;
    reg(R_V0) = kit::add(reg(R_V0), kit::mul(psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_SELL_PRICE),
                                             kit::sext16(psp_load_u16(reg(R_A0) + 2))));
  }
  KIT_LABEL(0x08874c38);
  KIT_FRAME_RELOAD_RA();
done:
  KIT_LABEL(0x08874c3c);  // the return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088741d4 player_item_list_save_copy: copies the local player's 24 item pairs to the
// GameState's saved list (+0x43C8). a0 is not read. 16-byte frame: ra +12.
constexpr kit::frame_layout PLAYER_ITEM_LIST_SAVE_COPY_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_item_list_save_copy) {
  KIT_BEGIN(player_item_list_save_copy);
  KIT_FRAME_OPEN(PLAYER_ITEM_LIST_SAVE_COPY_FRAME);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_A1) = reg(R_V0) + PLAYER_CHARACTER_CARRIED_ITEMS;
  reg(R_A0) = game_state() + GAME_STATE_SAVED_POUCH;
  reg(R_A2) = ITEM_LIST_BYTES;
  KIT_CALL_NOADDR(2, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
