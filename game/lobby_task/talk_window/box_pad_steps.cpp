// The storage-box screens' pad steps and item checks: the slot picker by pages and digits, the
// two-way choice, the view cycle, and the tests that refuse a selection or ask for a quantity.
// Guest thread of the lobby task only (the box screens' frame).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr u32 PAD_L = 0x100, PAD_R = 0x200, PAD_TRIANGLE = 0x1000, PAD_CIRCLE = 0x2000, PAD_SQUARE = 0x8000;
constexpr u32 SOUND_SQUARE = 9, SOUND_PAGE = 17, SOUND_BACK = 20, SOUND_CHANGE = 23;
constexpr u32 LEAVE = 0x2000;

constexpr u32 THREE_VIEWS = 2;

u32 item_slot(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX, kit::mul(index & 0xFFFF, ITEM_STACK_SIZE));
}
u32 item_byte(u32 item, u32 offset) { return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + offset); }

// A page step forward or back, wrapping over the P pages.
u32 page_forward(u32 page, u32 pages) { return kit::add(page, 1) == pages ? 0 : kit::add(page, 1); }
u32 page_back(u32 page, u32 pages) { return page == 0 ? kit::sub(pages, 1) : kit::sub(page, 1); }

}  // namespace

// 0x09ae7aa8 box_slot_picker_step: a0 = the BoxScreenRecord, a1 = the i16 slot number, a2 = the
// pad bits pressed, a3 = the mode (0 pages by L/R, 1 by triangle with L/R). s0 = the record,
// s1 = the slot number's address, s2 = the pad, s3 = the mode, s4 = the normalized number; the
// sound's stack word at sp+0.
constexpr kit::frame_layout BOX_SLOT_PICKER_STEP_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(box_slot_picker_step) {
  KIT_BEGIN(box_slot_picker_step);
  KIT_FRAME_OPEN(BOX_SLOT_PICKER_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1)));
  KIT_CALL_NOADDR(1, eboot::equip_box_position_clamp);
  reg(R_S4) = kit::sext16(reg(R_V0));
  KIT_CALL_NOADDR(2, eboot::equip_box_page_count);
  {
    const u32 pages = reg(R_V0);
    const s32 v = kit::as_signed(reg(R_S4));
    u32 page = static_cast<u32>(v / 100);
    const u32 s = static_cast<u32>(v % 100);
    const u32 pad = reg(R_S2);
    const u32 held = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAD_ENABLE) != 0 ? psp_load_u16(PAD_HELD_PTR) : 0;
    bool page_changed = false;
    if (reg(R_S3) == 0) {
      if ((pad & PAD_R) != 0) {
        page = page_forward(page, pages);
        page_changed = true;
      } else if ((pad & PAD_L) != 0) {
        page = page_back(page, pages);
        page_changed = true;
      }
    } else if (reg(R_S3) == 1 && !((held & PAD_L) != 0 && (held & PAD_R) != 0)) {
      if (((pad & PAD_TRIANGLE) != 0 && (held & PAD_R) != 0) || ((pad & PAD_R) != 0 && (held & PAD_TRIANGLE) != 0)) {
        page = page_forward(page, pages);
        page_changed = true;
      }
      if (((pad & PAD_TRIANGLE) != 0 && (held & PAD_L) != 0) || ((pad & PAD_L) != 0 && (held & PAD_TRIANGLE) != 0)) {
        page = page_back(page, pages);
        page_changed = true;
      }
    }
    u32 ones = s % 10, tens = s / 10;
    if ((pad & PAD_LEFT) != 0) ones = ones == 0 ? 9 : ones - 1;
    if ((pad & PAD_RIGHT) != 0) ones = ones == 9 ? 0 : ones + 1;
    if ((pad & PAD_UP) != 0) tens = tens == 0 ? 9 : tens - 1;
    if ((pad & PAD_DOWN) != 0) tens = tens == 9 ? 0 : tens + 1;
    const u32 slot = kit::add(kit::add(kit::mul(page, 100), kit::mul(tens, 10)), ones);
    reg(R_V1) = page_changed ? SOUND_PAGE : SOUND_CHANGE;
    reg(R_V0) = (slot & 0xFFFF) == psp_load_u16(reg(R_S1)) ? 0 : 1;
    if (reg(R_V0) != 0) psp_store_u16(reg(R_S1), slot);
  }
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, reg(R_V1), 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae6f28 box_toggle_step: a0 = the BoxScreenRecord, a1 = the pad bits, a2 = the orientation
// (0 left/right, 1 up/down). The sound's stack word at sp+0, ra at sp+28.
constexpr kit::frame_layout BOX_TOGGLE_STEP_FRAME{32, {{R_RA, 28}}};
KIT_BODY(box_toggle_step) {
  KIT_BEGIN(box_toggle_step);
  KIT_FRAME_OPEN(BOX_TOGGLE_STEP_FRAME);
  {
    const u32 pad = reg(R_A1) & 0xFFFF, orientation = reg(R_A2) & 0xFF;
    const u32 choice_at = reg(R_A0) + BOX_SCREEN_RECORD_CHOICE;
    reg(R_V0) = 0;
    if (psp_load_u8(choice_at) == 0) {
      if ((orientation == 0 && (pad & PAD_RIGHT) != 0) || (orientation == 1 && (pad & PAD_DOWN) != 0)) {
        psp_store_u8(choice_at, 1);
        reg(R_V0) = 1;
      }
    } else if ((orientation == 0 && (pad & PAD_LEFT) != 0) || (orientation == 1 && (pad & PAD_UP) != 0)) {
      psp_store_u8(choice_at, 0);
      reg(R_V0) = 1;
    }
  }
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CHANGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7020 box_view_cycle_step: a0 = the BoxScreenRecord, a1 = the pad bits; v0 = the bits
// left to the caller (0x2000 leave, 0 used up). Circle steps the view back, square forward; view
// 2 pages its list with L and R. s0 = the record, s1 = the pad, s2 = the result, s3 = the step.
constexpr kit::frame_layout BOX_VIEW_CYCLE_STEP_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(box_view_cycle_step) {
  KIT_BEGIN(box_view_cycle_step);
  KIT_FRAME_OPEN(BOX_VIEW_CYCLE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A1);
  KIT_CALL_NOADDR(1, state_6ac3d_bits);
  reg(R_S3) = psp_load_u8(kit::add(BOX_VIEW_TABLE + psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ACTIVE_LIST),
                                   kit::mul(reg(R_V0), 6))) == THREE_VIEWS &&
                      psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SCREEN_STEP) != 0
                  ? 1
                  : 2;
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    reg(R_V1) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW);
    if (reg(R_V1) == 0) {
      reg(R_S2) = LEAVE;
    } else {
      // A view below the step (left from three-view mode) goes back to the first view.
      psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW, reg(R_V1) < reg(R_S3) ? 0 : kit::sub(reg(R_V1), reg(R_S3)));
      reg(R_S2) = 0;
    }
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto done;
  }
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    reg(R_V1) = kit::add(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW), reg(R_S3));
    psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW, reg(R_V1) >= 3 ? 0 : reg(R_V1));
    reg(R_S2) = 0;
    reg(R_S1) = 0;
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SQUARE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGE;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_LIST_PAGES);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(4, list_page_step_lr);
  }
done:
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7e30 box_slot_item_selectable: a1 = an item-box slot; v0 = 1 when it holds an item
// that may be moved.
KIT_BODY(box_slot_item_selectable) {
  KIT_ENTER(box_slot_item_selectable);
  const u32 item = psp_load_u16(item_slot(reg(R_A1)));
  reg(R_V0) = item != 0 && item_byte(item, 5) != 255 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ae7f08 box_entry_splittable: a0 = the BoxScreenRecord, a1 = an item slot or 0 for the
// item-box slot of the cursor; v0 = 1 for a stack of a stackable item that is not one piece.
KIT_BODY(box_entry_splittable) {
  KIT_ENTER(box_entry_splittable);
  const u32 slot = reg(R_A1) != 0 ? reg(R_A1) : item_slot(psp_load_u16(reg(R_A0) + BOX_SCREEN_RECORD_ITEM_CURSOR));
  reg(R_V0) = item_byte(psp_load_u16(slot), 3) != 255 && kit::sext16(psp_load_u16(slot + 2)) != 1 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ae7e80 box_move_quantity_needed: a0 = the BoxScreenRecord; v0 = 1 when the cursor's
// stack is splittable and the pouch slot's item has room for two or more. s0 = the record.
constexpr kit::frame_layout BOX_MOVE_QUANTITY_NEEDED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(box_move_quantity_needed) {
  KIT_BEGIN(box_move_quantity_needed);
  KIT_FRAME_OPEN(BOX_MOVE_QUANTITY_NEEDED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, box_entry_splittable);
  if (reg(R_V0) != 0) {
    const u32 slot = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_POUCH,
                              kit::mul(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_POUCH_SLOT), ITEM_STACK_SIZE));
    const u32 room = kit::sub(item_byte(psp_load_u16(slot), 3), kit::sext16(psp_load_u16(slot + 2)));
    reg(R_V0) = kit::as_signed(room) >= 2 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
