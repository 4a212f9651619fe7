// The storage-box screen: the transfer quantity, the pad handling of the two lists and the
// equipment popup, the marked cell's pulsing frame, the information line and caption, the
// equipment entry's state and the two items handed to the box. Guest thread of the lobby task
// only (the box screen's frame).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80;
constexpr u32 PAD_CIRCLE = 0x2000, PAD_CROSS = 0x4000, PAD_SQUARE = 0x8000;
constexpr u32 SOUND_SQUARE = 9, SOUND_OPEN = 17, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_CHANGE = 23;

constexpr u32 ITEM_SLOT = 4;
constexpr u32 CELL_SPRITE = 73;
constexpr u32 NO_HINT = 0xFFFF;

u32 box_slot(u32 i) { return kit::add(game_state() + GAME_STATE_ITEM_BOX, kit::mul(i, ITEM_SLOT)); }
u32 pouch_slot(u32 j) { return kit::add(game_state() + GAME_STATE_SAVED_POUCH, kit::mul(j, ITEM_SLOT)); }
s32 count_at(u32 slot) { return kit::as_signed(kit::sext16(psp_load_u16(slot + 2))); }
s32 cap_of(u32 item) { return static_cast<s32>(psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + 3)); }
s32 smaller(s32 a, s32 b) { return a < b ? a : b; }

}  // namespace

// 0x09ae7f70 box_quantity_input: a0 = the BoxScreenRecord, a1 = the pad bits, a2 = the transfer
// kind (0 box to pouch, 1 within the box, 2 pouch to box, 3 the box count). Left 1, right the
// maximum, up and down by one. s0 = the record, s1 = the pad, s2 = the maximum (s3 1 once
// computed), s4 = the sound; the sound's stack word at sp+0.
constexpr kit::frame_layout BOX_QUANTITY_INPUT_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(box_quantity_input) {
  KIT_BEGIN(box_quantity_input);
  KIT_FRAME_OPEN(BOX_QUANTITY_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_V1) = reg(R_A2) & 0xFF;
  reg(R_S3) = 1;
  {
    const u32 box = box_slot(psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_ITEM_CURSOR));
    const u32 pouch = pouch_slot(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_POUCH_SLOT));
    if (reg(R_V1) == 0) {
      const u32 pouch_room = kit::sub(static_cast<u32>(cap_of(psp_load_u16(pouch))), static_cast<u32>(count_at(pouch)));
      reg(R_S2) = static_cast<u32>(smaller(count_at(box), kit::as_signed(pouch_room)));
    } else if (reg(R_V1) == 1) {
      reg(R_S2) = static_cast<u32>(smaller(cap_of(psp_load_u16(box)), count_at(box)));
    } else if (reg(R_V1) == 3) {
      reg(R_S2) = static_cast<u32>(count_at(box));
    } else if (reg(R_V1) != 2) {
      // No maximum is defined past kind 3: the quantity is left alone.
      reg(R_S3) = 0;
    }
  }
  if (reg(R_V1) == 2) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(pouch_slot(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_POUCH_SLOT)));
    KIT_CALL_NOADDR(1, eboot::item_store_free_room);
    reg(R_S2) = static_cast<u32>(
        smaller(count_at(pouch_slot(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_POUCH_SLOT))), kit::as_signed(reg(R_V0))));
  }
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_AT_MAXIMUM, 0);
  if (reg(R_S3) == 0) goto done;
  reg(R_S4) = 0;
  {
    const u32 at = reg(R_S0) + BOX_SCREEN_RECORD_QUANTITY;
    const s32 q = kit::as_signed(kit::sext16(psp_load_u16(at)));
    const s32 m = kit::as_signed(reg(R_S2));
    bool refused = false;
    if ((reg(R_S1) & PAD_LEFT) != 0) {
      psp_store_u16(at, 1);
      refused = q < 2;
    } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
      psp_store_u16(at, reg(R_S2));
      refused = q >= m;
    } else if ((reg(R_S1) & PAD_UP) != 0) {
      if (q < m) {
        psp_store_u16(at, kit::add(static_cast<u32>(q), 1));
      } else {
        psp_store_u16(at, reg(R_S2));
        refused = true;
      }
    } else if ((reg(R_S1) & PAD_DOWN) != 0) {
      if (q >= 2) {
        psp_store_u16(at, kit::sub(static_cast<u32>(q), 1));
      } else {
        refused = true;
      }
    }
    const s32 now = kit::as_signed(kit::sext16(psp_load_u16(at)));
    if (refused) {
      reg(R_S4) = SOUND_REFUSED;
    } else if (now != q) {
      reg(R_S4) = SOUND_CHANGE;
    }
    if (now >= m) psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_AT_MAXIMUM, 1);
  }
  if (reg(R_S4) != 0) KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, reg(R_S4), 0, 0, 0, 0, 0, ::kit::stacked(0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae81e0 box_cell_highlight_draw: a0 = the BoxScreenRecord. The marked cell framed in red,
// its alpha pulsing over 32 frames; the sprite's alpha and index at sp+0 and sp+4.
constexpr kit::frame_layout BOX_CELL_HIGHLIGHT_DRAW_FRAME{32, {{R_RA, 28}}};
KIT_BODY(box_cell_highlight_draw) {
  KIT_BEGIN(box_cell_highlight_draw);
  KIT_FRAME_OPEN(BOX_CELL_HIGHLIGHT_DRAW_FRAME);
  // A grid without columns places no cell: nothing is drawn.
  if (psp_load_u16(BOX_SCREEN_GRID + 8) == 0) goto done;
  {
    const s32 n = static_cast<s32>(psp_load_u16(reg(R_A0) + BOX_SCREEN_RECORD_MARKED_CELL) % 100);
    const s32 columns = kit::as_signed(kit::sext16(psp_load_u16(BOX_SCREEN_GRID + 8)));
    const u32 col = static_cast<u32>(n % columns), row = static_cast<u32>(n / columns);
    reg(R_A1) = kit::sext16(kit::add(psp_load_u16(BOX_SCREEN_GRID), kit::mul(psp_load_u16(BOX_SCREEN_GRID + 4), col)) & 0xFFFF);
    reg(R_A2) = kit::sext16(kit::add(psp_load_u16(BOX_SCREEN_GRID + 2), kit::mul(psp_load_u16(BOX_SCREEN_GRID + 6), row)) & 0xFFFF);
    const u32 phase = kit::sll(psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 31, 11);
    const f32 s = eboot::model_math::sin(static_cast<f32>(phase) * std::bit_cast<f32>(0x38C90FDBu));
    psp_store_u32(reg(R_SP), kit::sub(kit::trunc_w(96.0f * s), 97) & 0xFF);
  }
  psp_store_u32(reg(R_SP) + 4, CELL_SPRITE);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A3) = kit::sext16(psp_load_u16(BOX_SCREEN_GRID + 10));
  reg(R_T0) = reg(R_A3);
  reg(R_T1) = 255;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw_rgb_stackidx);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8338 box_info_line_draw: a0 = the BoxScreenRecord, a1 = the message selector. The plain
// message, or the value +72 in message 0 or 8; then the caption. s0 = the record, s1 = a1.
constexpr kit::frame_layout BOX_INFO_LINE_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(box_info_line_draw) {
  KIT_BEGIN(box_info_line_draw);
  KIT_FRAME_OPEN(BOX_INFO_LINE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(2, eboot::text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 16, 42);
  if (psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_INFO_VALUE) == 0) {
    KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0, reg(R_A2));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(BOX_MESSAGE_IDS + 2 * 1);
    KIT_CALL_NOADDR(4, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(5, eboot::text_printf_here, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_V0), reg(R_A2));
  } else {
    KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5, reg(R_A2));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(BOX_MESSAGE_IDS + 2 * (reg(R_S1) != 0 ? 8 : 0));
    KIT_CALL_NOADDR(7, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(8, eboot::text_printf_layout_noxy, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_V0),
                         psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_INFO_VALUE));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, box_caption_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae6ac0 box_caption_draw: a0 = the BoxScreenRecord. The caption of the two-way choice at
// the place the layout flags pick. s0 = the record.
constexpr kit::frame_layout BOX_CAPTION_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(box_caption_draw) {
  KIT_BEGIN(box_caption_draw);
  KIT_FRAME_OPEN(BOX_CAPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(CHOICE_RECORD_IDS + 2 * psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_CHOICE));
  KIT_CALL_NOADDR(2, eboot::game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  {
    const u32 flags = psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_LAYOUT_FLAGS);
    const u32 pair = (flags & 4) != 0 ? 3 : (flags & 2) != 0 ? 2 : (flags & 1) != 0 ? 1 : 0;
    reg(R_A1) = kit::sext16(psp_load_u16(CAPTION_POSITIONS + 4 * pair));
    reg(R_A2) = kit::sext16(psp_load_u16(CAPTION_POSITIONS + 4 * pair + 2));
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A3) = TEXT_FORMAT;
  KIT_CALL_NOADDR(3, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8438 box_screen_input: a0 = the BoxScreenRecord, a1 = the pad bits; v0 = the bits left
// to the caller (0x2000 leave, 0x4000 a popup choice, 0 used up). s0 = the record, s1 = the pad,
// s2 = the result; the sound's stack word at sp+0.
constexpr kit::frame_layout BOX_SCREEN_INPUT_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(box_screen_input) {
  KIT_BEGIN(box_screen_input);
  KIT_FRAME_OPEN(BOX_SCREEN_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ACTIVE_LIST) == 0) {
    if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
      if ((reg(R_S1) & (PAD_CIRCLE | PAD_SQUARE)) != 0) {
        psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE, 0);
        KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      reg(R_S2) = reg(R_S1) & ~PAD_CIRCLE;
      KIT_CALL_NOADDR_WITH(2, box_slot_picker_step, reg(R_S0), reg(R_S0) + (BOX_SCREEN_RECORD_ITEM_CURSOR), reg(R_S2),
                           0);
      goto done;
    }
    if ((reg(R_S1) & PAD_SQUARE) != 0) {
      psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE, 1);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SQUARE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    if ((reg(R_S1) & PAD_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_S2) = PAD_CIRCLE;
      goto done;
    }
    KIT_CALL_NOADDR_WITH(5, box_slot_picker_step, reg(R_S0), reg(R_S0) + (BOX_SCREEN_RECORD_ITEM_CURSOR), reg(R_S1), 0);
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
    if ((reg(R_S1) & PAD_CROSS) != 0) {
      psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE, 0);
      reg(R_S2) = PAD_CROSS;
      goto done;
    }
    reg(R_S2) = 0;
    if ((reg(R_S1) & (PAD_CIRCLE | PAD_SQUARE)) != 0) {
      psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE, 0);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S0) + BOX_SCREEN_RECORD_VIEW;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_POPUP_COUNT);
    KIT_CALL_NOADDR(7, eboot::menu_context_input_b);
    goto done;
  }
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S2) = PAD_CIRCLE;
    goto done;
  }
  KIT_CALL_NOADDR_WITH(9, box_slot_picker_step, reg(R_S0), reg(R_S0) + (BOX_SCREEN_RECORD_EQUIP_CURSOR), reg(R_S1), 0);
  if ((reg(R_S1) & PAD_CROSS) != 0 || (reg(R_S1) & PAD_SQUARE) == 0) goto done;
  reg(R_S2) = 0;
  reg(R_V1) = kit::add(game_state() + GAME_STATE_EQUIP_BOX,
                       kit::mul(psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_EQUIP_CURSOR), EQUIP_ENTRY_SIZE));
  psp_store_u32(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED, reg(R_V1));
  if (psp_load_u8(reg(R_V1) + EQUIP_ENTRY_IN_USE) == 0) {
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto done;
  }
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_INPUT_MODE, 2);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(11, eboot::ui_equip_card_page_count);
  psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_POPUP_COUNT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
done:
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8718 equip_box_entry_state: a1 = an equipment-box index; v0 = -1 for an empty entry,
// 0 for an equipped one, 1 for a free one.
KIT_BODY(equip_box_entry_state) {
  KIT_ENTER(equip_box_entry_state);
  const u32 index = reg(R_A1) & 0xFFFF;
  if (psp_load_u8(kit::add(game_state() + GAME_STATE_EQUIP_BOX, kit::mul(index, EQUIP_ENTRY_SIZE))) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  reg(R_V0) = 1;
  for (u32 k : {1u, 2u, 3u, 4u, 5u, 0u}) {
    if (psp_load_u16(game_state() + GAME_STATE_EQUIPPED_SLOTS + 2 * k) == index) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09ae8c40 give_record_items: a0 = the BoxScreenRecord. In state 2, sub-state 4, its two items
// go into the item box, at their slot hints unless +148 is 1. s0 = the record.
constexpr kit::frame_layout GIVE_RECORD_ITEMS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(give_record_items) {
  KIT_BEGIN(give_record_items);
  KIT_FRAME_OPEN(GIVE_RECORD_ITEMS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_STATE) != 2 || psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SUB_STATE) != 4) {
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_GIFT_NO_HINTS) == 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::item_store_put, game_state(),
                         psp_load_u16(reg(R_S0) + (BOX_SCREEN_RECORD_GIFT_ITEM_A)), 1, NO_HINT);
    KIT_CALL_NOADDR_WITH(2, eboot::item_store_put, game_state(),
                         psp_load_u16(reg(R_S0) + (BOX_SCREEN_RECORD_GIFT_ITEM_B)), 1, NO_HINT);
  } else {
    KIT_CALL_NOADDR_WITH(3, eboot::item_store_put, game_state(),
                         psp_load_u16(reg(R_S0) + (BOX_SCREEN_RECORD_GIFT_ITEM_A)), 1,
                         psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_GIFT_SLOT_A));
    KIT_CALL_NOADDR_WITH(4, eboot::item_store_put, game_state(),
                         psp_load_u16(reg(R_S0) + (BOX_SCREEN_RECORD_GIFT_ITEM_B)), 1,
                         psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_GIFT_SLOT_B));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
