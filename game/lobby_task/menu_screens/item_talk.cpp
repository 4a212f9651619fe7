// The mode-44 item hand-in conversation: a character asks for one item and, when the player holds
// it and agrees, takes one and hands the lobby over to mode 52. The entry picks its state by a
// chain of comparisons. Beside it: the band of the record's value and the lobby progress tier.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/lobby_task/item_talk_record.h"

namespace game::lobby_task {

using kit::reg;
using namespace talk_screen;

namespace {

constexpr u32 OFFER = 1, HAND_IN = 2, FAREWELL = 3, HANDOVER = 4;
constexpr u32 PAGE_OFFER = 5, PAGE_FAREWELL = 8, PAGE_NOT_HELD = 9, PAGE_HAND_IN = 10, PAGE_DONE = 12;
constexpr u32 DONE_FLAG = 65;
constexpr u32 BANDS = 4;
constexpr u32 LAST_BAND = 3;
constexpr u32 C_OLT = 4;  // c.olt.s: false when either side is a NaN

u32 item_state() { return kit::sext8(psp_load_u8(record() + ITEM_TALK_RECORD_STATE)); }
void item_state_to(u32 s) { psp_store_u8(record() + ITEM_TALK_RECORD_STATE, s); }

}  // namespace

// 0x09a937b8 item_record_reset: a0 = the record; the state and byte +5 cleared.
KIT_BODY(item_record_reset) {
  KIT_ENTER(item_record_reset);
  psp_store_u8(reg(R_A0) + ITEM_TALK_RECORD_STATE, 0);
  psp_store_u8(reg(R_A0) + ITEM_TALK_RECORD_BYTE_5, 0);
  KIT_RETURN();
}

// 0x09a937c8 item_screen_update: a0 = the ItemTalkRecord; one frame of its state +4 (4, 3, 2, 1,
// 0 compared in turn; any other does nothing). The frame of every conversation screen.
KIT_ENTRIES(item_screen_update);
KIT_BODY(item_screen_update) {
  KIT_BEGIN(item_screen_update);
  TALK_SCREEN_ENTER(1);
  if (item_state() == HANDOVER) {
    reg(R_A0) = context();
    KIT_CALL_NOADDR(2, ctl_request_mode52);
  } else if (item_state() == FAREWELL) {
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
    if (reg(R_V0) == CONFIRMED) {
      reg(R_A0) = record();
      KIT_CALL_NOADDR(4, item_close);
    }
  } else if (item_state() == HAND_IN) {
    KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
    if (reg(R_V0) == SECOND) {
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
      item_state_to(FAREWELL);
    } else if (reg(R_V0) == CONFIRMED) {
      reg(R_A0) = record();
      KIT_CALL_NOADDR(7, item_take_one);
      item_state_to(HANDOVER);
    }
    reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = COLOUR_SHOWN;
    reg(R_A3) = 0;
    reg(R_T0) = kit::add(record(), ITEM_TALK_RECORD_ENTRY);
    reg(R_T1) = psp_load_u32(record() + ITEM_TALK_RECORD_ENTRY_COUNT);
    KIT_CALL_NOADDR(8, game_sub::item_detail_panel_draw);
  } else if (item_state() == OFFER) {
    KIT_CALL_NOADDR_WITH(9, ::game::lobby_task::talk_update, kit::reg(R_S0), 0);
    if (reg(R_V0) == SECOND) {
      KIT_CALL_NOADDR_WITH(10, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_FAREWELL, 0);
      item_state_to(FAREWELL);
    } else if (reg(R_V0) == CONFIRMED) {
      if (kit::as_signed(psp_load_u32(record() + ITEM_TALK_RECORD_ENTRY_COUNT)) > 0) {
        item_state_to(HAND_IN);
        KIT_CALL_NOADDR_WITH(11, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_HAND_IN, 0);
        psp_store_u32(context() + LOBBY_CONTEXT_TALK_TYPING, 0xFFFFFFFF);
      } else {
        KIT_CALL_NOADDR_WITH(12, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_NOT_HELD, 0);
        item_state_to(FAREWELL);
      }
    }
  } else if (item_state() == 0) {
    reg(R_A0) = context();
    KIT_CALL_NOADDR(13, talk_start);
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = ITEM_TALK_ASKED_ITEM;
    reg(R_A2) = 1;
    reg(R_A3) = kit::add(record(), ITEM_TALK_RECORD_ENTRY);
    KIT_CALL_NOADDR(14, eboot::item_stock_list_build);
    psp_store_u32(record() + ITEM_TALK_RECORD_ENTRY_COUNT, reg(R_V0));
    reg(R_A0) = game_state();
    reg(R_A1) = DONE_FLAG;
    KIT_CALL_NOADDR(15, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(16, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_DONE, 0);
      item_state_to(FAREWELL);
    } else {
      KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::talk_set_page, kit::reg(R_S0), PAGE_OFFER, 0);
      item_state_to(OFFER);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a939f0 item_close: a0 = the record; the conversation ends with the state +4 cleared.
// 16-byte frame (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout ITEM_CLOSE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(item_close);
KIT_BODY(item_close) {
  KIT_BEGIN(item_close);
  KIT_FRAME_OPEN(ITEM_CLOSE_FRAME);
  reg(R_S0) = kit::add(reg(R_A0), ITEM_TALK_RECORD_STATE);
  TALK_SCREEN_END_STEP(1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93a50 item_take_one: a0 = the record; one of its entry's item taken from the stored pouch
// list when the entry counted some there, else from the item box; then the live pouch refreshed
// (pouch_load_copy does not read a0). 16-byte frame (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout ITEM_TAKE_ONE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(item_take_one);
KIT_BODY(item_take_one) {
  KIT_BEGIN(item_take_one);
  KIT_FRAME_OPEN(ITEM_TAKE_ONE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ITEM_TALK_RECORD_ENTRY + HELD_ITEM_ROW_ITEM);
  if (psp_load_u16(reg(R_S0) + ITEM_TALK_RECORD_ENTRY + HELD_ITEM_ROW_POUCH_COUNT) != 0) {
    reg(R_A2) = 0xFFFFFFFF;
    KIT_CALL_NOADDR(1, eboot::saved_pouch_add);
  } else {
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, eboot::item_store_remove);
  }
  KIT_CALL_NOADDR(3, eboot::pouch_load_copy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a93af8 value_band_index: a0 = the address of an f32; v0 = the first band whose threshold
// lies above it, 3 when none of the first three does. The compare loop 0x09a93b0c runs with
// v0 = the band, a1 = its threshold's address and f12 = the value.
KIT_ENTRIES(value_band_index, inner(0x09a93b0c));
KIT_BODY(value_band_index) {
  KIT_BEGIN(value_band_index);
  guest_regs.f[12] = psp_load_float(reg(R_A0));
  reg(R_V0) = 0;
  reg(R_A1) = VALUE_BAND_THRESHOLDS;
  KIT_LABEL(0x09a93b0c);  // the compare loop
  while (reg(R_V0) < BANDS) {
    kit::fpu_compare(C_OLT, guest_regs.f[12], psp_load_float(reg(R_A1)));
    if (kit::fpu_condition()) KIT_RETURN();
    reg(R_V0) = kit::add(reg(R_V0), 1);
    reg(R_A1) = kit::add(reg(R_A1), 4);
  }
  reg(R_V0) = LAST_BAND;
  KIT_RETURN();
  KIT_END();
}

// 0x09a936d0 lobby_progress_tier: v0 = the tier 0..4 of the first of game_sub's conditions 122,
// 120, 103, 38, 20, 36 that holds (a0 is not read). 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_PROGRESS_TIER_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_progress_tier);
KIT_BODY(lobby_progress_tier) {
  KIT_BEGIN(lobby_progress_tier);
  KIT_FRAME_OPEN(LOBBY_PROGRESS_TIER_FRAME);
#define PROGRESS_TIER_ASK(N, CONDITION, TIER)                  \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);           \
  reg(R_A1) = (CONDITION);                                     \
  KIT_CALL_NOADDR(N, game_sub::id_condition_checks);           \
  if ((reg(R_V0) & 0xFF) == 1) {                               \
    reg(R_V0) = (TIER);                                        \
    goto done;                                                 \
  }
  PROGRESS_TIER_ASK(1, 122, 4)
  PROGRESS_TIER_ASK(2, 120, 3)
  PROGRESS_TIER_ASK(3, 103, 2)
  PROGRESS_TIER_ASK(4, 38, 2)
  PROGRESS_TIER_ASK(5, 20, 1)
  PROGRESS_TIER_ASK(6, 36, 1)
#undef PROGRESS_TIER_ASK
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
