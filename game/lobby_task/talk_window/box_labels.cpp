// The storage-box screens' labels: the help line or item description under the cursor, the panel
// title, the header line placed per language and the transfer quantity's spinner. They only queue
// sprites and text on the menu context and the text system. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 HELP_KINDS = 8;
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 ITEM_HELP_KIND = 1, FIRST_ITEM_INDEX = 25, ITEM_INDEX_BASE = 24;
constexpr u32 LOBBY_TEXT_KIND_A = 4, LOBBY_TEXT_KIND_B = 5;

constexpr u32 PANEL_SPRITE = 53;
constexpr u32 HEADER_Y = 56;
constexpr u32 NO_QUANTITY = 9999;
constexpr u32 LANGUAGES = 7;

// The frame of box_header_draw: the three x rows copied to sp+16, +32 and +48.
constexpr u32 ROW_A = 16, ROW_B = 32, ROW_C = 48;

u32 layout_flags(u32 record) { return psp_load_u32(record + BOX_SCREEN_RECORD_LAYOUT_FLAGS); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
u32 message_id(u32 entry) { return psp_load_u16(BOX_MESSAGE_IDS + 2 * entry); }

}  // namespace

// 0x09ae6c08 box_help_line_draw: a0 = the BoxScreenRecord, a1 = the help kind, a2 = the help
// index, a3 = the description mode. An item's description block for kind 1 from index 25, else
// the help line of the kind's text. s0 = the record, s1 = the kind, s2 = the index, s3 = the mode,
// s4 = the item-help layout; the calls' stack words at sp+0.
constexpr kit::frame_layout BOX_HELP_LINE_DRAW_FRAME{
    48, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_BODY(box_help_line_draw) {
  KIT_BEGIN(box_help_line_draw);
  KIT_FRAME_OPEN(BOX_HELP_LINE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
  if (reg(R_S1) >= HELP_KINDS || reg(R_S2) == NO_INDEX) goto done;
  if (reg(R_S1) == ITEM_HELP_KIND && reg(R_S2) >= FIRST_ITEM_INDEX) {
    reg(R_S2) = kit::sub(reg(R_S2), ITEM_INDEX_BASE);  // the item
    reg(R_S4) = ITEM_HELP_LAYOUTS + 16 * (layout_flags(reg(R_S0)) & 1);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S4) + 12);
    reg(R_A2) = psp_load_u16(reg(R_S4) + 14);
    reg(R_A3) = 256;
    reg(R_T0) = 64;
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(1, eboot::ui_text_box_draw_set64);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = kit::add(psp_load_u16(reg(R_S4) + 12), 48);
    reg(R_A3) = kit::add(psp_load_u16(reg(R_S4) + 14), 9);
    reg(R_T0) = reg(R_S3);
    KIT_CALL_NOADDR(2, eboot::item_detail_text_draw);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = psp_load_u16(reg(R_S4) + 0);
    reg(R_A3) = psp_load_u16(reg(R_S4) + 2);
    reg(R_T0) = psp_load_u16(reg(R_S4) + 4);
    reg(R_T1) = psp_load_u16(reg(R_S4) + 6);
    reg(R_T2) = 1;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(3, eboot::ui_equip_record_draw);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + 2);
    KIT_CALL_NOADDR(4, eboot::ui_byte_table_get);
    KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_V0), 0);
    KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
    KIT_CALL_NOADDR_WITH(7, eboot::game_data_table0_record, game_state(), psp_load_u16(ITEM_GRADE_FORMAT));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S4) + 8));
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S4) + 10));
    reg(R_T0) = kit::add(psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + 2), 1);
    KIT_CALL_NOADDR(8, eboot::text_printf_layout);
    goto done;
  }
  reg(R_V1) = psp_load_u16(kit::add(psp_load_u32(KIND_TEXT_ID_TABLES + 4 * reg(R_S1)), kit::mul(reg(R_S2), 2)));
  if (reg(R_S1) == LOBBY_TEXT_KIND_A || reg(R_S1) == LOBBY_TEXT_KIND_B) {
    KIT_CALL_NOADDR_WITH(9, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), reg(R_V1));
  } else {
    KIT_CALL_NOADDR_WITH(10, eboot::game_data_table0_record, game_state(), reg(R_V1));
  }
  {
    const u32 flags = layout_flags(reg(R_S0));
    const u32 layout = (flags & 4) != 0 ? 3 : (flags & 2) != 0 ? 2 : (flags & 1) != 0 ? 1 : 0;
    reg(R_A1) = HELP_LINE_LAYOUTS + 20 * layout;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(11, eboot::ui_text_line_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7760 box_panel_title_draw: a0 = the BoxScreenRecord. The panel sprite and the box title
// at the panel layout bit 0 of the flags picks. s0 = the layout.
constexpr kit::frame_layout BOX_PANEL_TITLE_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(box_panel_title_draw) {
  KIT_BEGIN(box_panel_title_draw);
  KIT_FRAME_OPEN(BOX_PANEL_TITLE_DRAW_FRAME);
  reg(R_S0) = PANEL_LAYOUTS + 8 * (layout_flags(reg(R_A0)) & 1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_A2) = psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_SNAPSHOT + 2);
  reg(R_A3) = PANEL_SPRITE;
  KIT_CALL_NOADDR(1, eboot::ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(2, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(3, eboot::game_data_table0_record, game_state(), psp_load_u16(BOX_TITLE_ID));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_SNAPSHOT + 4));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + BOX_SCREEN_RECORD_SNAPSHOT + 6));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, eboot::text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7828 box_header_draw: a0 = the BoxScreenRecord, a1 = the header mode (0 the plain
// message). The header message at the language's x; with a set in use on a two-list view, the
// set's label too. s0 = the record, s1 = the mode, s2 = the x, s3 = the message entry; t0 walks
// the copies of the x rows.
constexpr kit::frame_layout BOX_HEADER_DRAW_FRAME{
    80, {{R_RA, 76}, {R_S3, 72}, {R_S2, 68}, {R_S1, 64}, {R_S0, 8}}};
KIT_ENTRIES(box_header_draw, inner(0x09ae7858), inner(0x09ae7948), inner(0x09ae7970), inner(0x09ae79c4),
            inner(0x09ae79c8), inner(0x09ae79e4));
KIT_BODY(box_header_draw) {
  KIT_BEGIN(box_header_draw);
  KIT_FRAME_OPEN(BOX_HEADER_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ae7858);  // the first row's copy: t0 = the offset
  while (reg(R_T0) < 2 * LANGUAGES) {
    psp_store_u16(kit::add(reg(R_SP) + ROW_A, reg(R_T0)), psp_load_u16(kit::add(HEADER_X_A, reg(R_T0))));
    reg(R_T0) = kit::add(reg(R_T0), 2);
  }
  reg(R_S2) = kit::sext16(psp_load_u16(kit::add(reg(R_SP) + ROW_A, kit::mul(language(), 2))));
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  if (reg(R_S1) == 0) {
    reg(R_S3) = (layout_flags(reg(R_S0)) & 8) != 0 ? 3 : 7;
    goto print;
  }
  KIT_CALL_NOADDR(2, state_6ac3d_bits);
  if (psp_load_u8(kit::add(BOX_VIEW_TABLE + psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ACTIVE_LIST), kit::mul(reg(R_V0), 6))) ==
          2 &&
      psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SCREEN_STEP) == 0 &&
      psp_load_u16(kit::add(game_state() + GAME_STATE_EQUIP_SETS,
                            kit::mul(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SET_CURSOR), EQUIP_SET_SIZE))) != NO_INDEX) {
    reg(R_T0) = 0;
    KIT_LABEL(0x09ae7948);  // the second row's copy
    while (reg(R_T0) < 2 * LANGUAGES) {
      psp_store_u16(kit::add(reg(R_SP) + ROW_B, reg(R_T0)), psp_load_u16(kit::add(HEADER_X_B, reg(R_T0))));
      reg(R_T0) = kit::add(reg(R_T0), 2);
    }
    reg(R_T0) = 0;
    KIT_LABEL(0x09ae7970);  // the third row's copy
    while (reg(R_T0) < 2 * LANGUAGES) {
      psp_store_u16(kit::add(reg(R_SP) + ROW_C, reg(R_T0)), psp_load_u16(kit::add(HEADER_X_C, reg(R_T0))));
      reg(R_T0) = kit::add(reg(R_T0), 2);
    }
    reg(R_S2) = kit::sext16(psp_load_u16(kit::add(reg(R_SP) + ROW_B, kit::mul(language(), 2))));
    KIT_CALL_NOADDR_WITH(3, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), message_id(10));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(kit::add(reg(R_SP) + ROW_C, kit::mul(language(), 2))));
    reg(R_A2) = HEADER_Y;
    KIT_CALL_NOADDR(4, eboot::text_printf_layout);
  }
  KIT_LABEL(0x09ae79c4);  // the view's message entry
  reg(R_S3) = psp_load_u8(kit::add(HEADER_VIEW_ENTRIES + 3, psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_VIEW)));
  KIT_LABEL(0x09ae79c8);  // s3 = the message entry
print:
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = message_id(reg(R_S3));
  KIT_CALL(0x09ae79dc, lobby_msg_text);  // resumes at the common print: v0 = the text, s2 = the x
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = HEADER_Y;
  KIT_CALL_NOADDR(6, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae7a40 box_quantity_spinner_draw: a0 = the BoxScreenRecord, a1 = the spinner position. The
// quantity with its arrows: up while below the maximum, down while not 1.
constexpr kit::frame_layout BOX_QUANTITY_SPINNER_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(box_quantity_spinner_draw) {
  KIT_BEGIN(box_quantity_spinner_draw);
  KIT_FRAME_OPEN(BOX_QUANTITY_SPINNER_DRAW_FRAME);
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_A0) + BOX_SCREEN_RECORD_QUANTITY));
  if (reg(R_V1) != NO_QUANTITY) {
    reg(R_T0) = kit::sub(kit::add(reg(R_V1), 1), psp_load_u8(reg(R_A0) + BOX_SCREEN_RECORD_AT_MAXIMUM));
    reg(R_A3) = reg(R_V1);
    const u32 at = SPINNER_POSITIONS + 4 * (reg(R_A1) & 0xFF);
    reg(R_A1) = kit::sext16(psp_load_u16(at));
    reg(R_A2) = kit::sext16(psp_load_u16(at + 2));
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(1, eboot::ui_number_spinner_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
