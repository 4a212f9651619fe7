// The forge's payment: the panels closed, the purchase sound, the bookkeeping (one-time notices
// and made-marks when making, the class counter when upgrading a main piece), the price taken
// and the materials consumed. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// forge_pay's 0x240-byte frame: s0 the screen, s1 the entry, s2 the price, s3 the mark array
// (ours, below the lists), the kind-6 id list +0x20, the kind-5 list +0x90, the record +0x234.
constexpr u32 FRAME = 0x240;
constexpr u32 SAVE_S0 = 0x0C, SAVE_S1 = 0x10, SAVE_S2 = 0x14, SAVE_S3 = 0x18, SAVE_RA = 0x1C;
constexpr u32 LIST_B = 0x20;
constexpr u32 LIST_A = 0x90;
constexpr u32 RECORD = 0x234;
constexpr u32 LIST_A_IDS = 209;
constexpr u32 LIST_B_IDS = 56;
constexpr u32 LIST_END = 0xFFFF;
constexpr u32 MARK_WORDS = 9;
constexpr u32 MILESTONE_BIT = 45;
constexpr u32 MILESTONE_MARKS = 50;
constexpr u32 MILESTONE_REQUEST = 7;
constexpr u32 MADE_MARK_RULE = 2;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 KIND_MAIN_B = 6;
constexpr u32 UPGRADE = 1;
constexpr u32 KIND_PAYMENT = 8;

u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
u32 variant(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_MODE)); }
u32 state_word(u32 offset) { return kit::add(psp_load_u32(GAME_STATE_PTR), offset); }
void record_kind_and_id(u32 record, u32 entry) {
  psp_store_u8(record + EQUIP_ENTRY_KIND, psp_load_u16(entry + ITEM_LIST_ENTRY_KIND) & 0xFF);
  psp_store_u16(record + EQUIP_ENTRY_ID, psp_load_u16(entry + ITEM_LIST_ENTRY_ITEM));
}
void copy_ids(u32 from, u32 to, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u16(to + 2 * i, psp_load_u16(from + 2 * i));
}

}  // namespace

// 0x09aa5670 forge_pay: a0 the screen. 0x09aa57f0 copies the id lists to the frame and chooses
// the list (a2, with its length in a3) and the mark array (s3) by the entry's kind; the mark is
// set (0x09aa5884, made_mark_set), the marks counted (0x09aa5910, made_marks_count_check), and
// every path ends in the finish (0x09aa5a4c, forge_pay_finish), which releases the frame.
constexpr kit::frame_layout FORGE_PAY_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S3, SAVE_S3}, {R_S2, SAVE_S2}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(forge_pay, inner(0x09aa57f0), inner(0x09aa5884), inner(0x09aa5910), inner(0x09aa5a4c));
KIT_BODY(forge_pay) {
  KIT_BEGIN(forge_pay);
  KIT_FRAME_OPEN(FORGE_PAY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                       kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
  clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, list_panel_request);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 0);
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(2, slots6_clear);
  KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_PAYMENT);
  reg(R_S2) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_PRICE);
  if (mode(reg(R_S0)) == UPGRADE) {
    // The class counter of upgraded main pieces; kind 6 only when its class takes no slots.
    if (variant(reg(R_S0)) != 0) goto finish;
    if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND) != KIND_MAIN_A) {
      if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND) != KIND_MAIN_B) goto finish;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = KIND_MAIN_B;
      reg(R_A2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
      KIT_CALL_NOADDR(4, equip_class_takes_slots);
      if (reg(R_V0) != 0) goto finish;
    }
    record_kind_and_id(reg(R_SP) + RECORD, reg(R_S1));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_SP) + RECORD;
    KIT_CALL_NOADDR(5, eboot::equip_class_count_up);
    goto finish;
  }
  reg(R_A0) = reg(R_SP) + RECORD;
  reg(R_A1) = 0;
  reg(R_A2) = EQUIP_ENTRY_SIZE;
  KIT_CALL_NOADDR(6, eboot::memset);
  record_kind_and_id(reg(R_SP) + RECORD, reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + RECORD;
  KIT_CALL_NOADDR(7, equip_first_make_notices);
  if (variant(reg(R_S0)) != 0) goto finish;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = MILESTONE_BIT;
  KIT_CALL_NOADDR(8, eboot::save_mask64_test_bit);
  if (reg(R_V0) != 0) goto finish;
  if (psp_load_u8(kit::add(MAIN_RECIPES + EQUIP_RECIPE_RULE,
                           kit::mul(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_HALF_14), EQUIP_RECIPE_SIZE))) !=
      MADE_MARK_RULE) {
    goto finish;
  }
  KIT_LABEL(0x09aa57f0);
  copy_ids(MADE_IDS_A, reg(R_SP) + LIST_A, LIST_A_IDS);
  copy_ids(MADE_IDS_B, reg(R_SP) + LIST_B, LIST_B_IDS);
  if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_KIND) == KIND_MAIN_A) {
    reg(R_A2) = reg(R_SP) + LIST_A;
    reg(R_A3) = LIST_A_IDS;
    reg(R_S3) = state_word(GAME_STATE_MADE_MARKS_A);
  } else {
    reg(R_A2) = reg(R_SP) + LIST_B;
    reg(R_A3) = LIST_B_IDS;
    reg(R_S3) = state_word(GAME_STATE_MADE_MARKS_B);
  }

  // The entry's id at list position n of a2 (a3 ids) sets bit n of the mark array s3. The search
  // ends at the list's 0xFFFF or, should the game's list lack one, at its end.
  KIT_LABEL(0x09aa5884);  // made_mark_set
  for (u32 n = 0; n < reg(R_A3); ++n) {
    const u32 id = psp_load_u16(reg(R_A2) + 2 * n);
    if (id == LIST_END) break;
    if (id != psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM)) continue;
    const u32 word = reg(R_S3) + 4 * ((n & 0xFF) / 32);
    psp_store_u32(word, psp_load_u32(word) | kit::sll(1, n & 31));
    break;
  }

  // 50 or more made-marks over both arrays set the milestone bit and push its UI request.
  KIT_LABEL(0x09aa5910);  // made_marks_count_check
  {
    u32 marks = 0;
    for (u32 w = 0; w < MARK_WORDS; ++w) {
      marks += static_cast<u32>(__builtin_popcount(psp_load_u32(state_word(GAME_STATE_MADE_MARKS_A) + 4 * w)));
    }
    reg(R_V1) = marks;
  }
  if (reg(R_V1) >= MILESTONE_MARKS) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = MILESTONE_BIT;
    KIT_CALL_NOADDR(9, eboot::save_mask64_set_bit);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = MILESTONE_REQUEST;
    reg(R_A2) = MILESTONE_BIT;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(10, eboot::ui_request_push);
  }

  // The price s2 taken from the money (never below 0), the materials consumed, the frame released.
finish:
  KIT_LABEL(0x09aa5a4c);  // forge_pay_finish
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = kit::neg(reg(R_S2));
  KIT_CALL_NOADDR(11, eboot::counter_696f0_add_capped);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, forge_materials_consume);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
