// The options screen's list: each row's label, its value as a centred text or, for the two
// sound levels, a gauge between two end labels, the cursor row's highlight, and the guide box
// whose place follows the system language. Queued once per frame.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"

namespace game::option {

using kit::reg;

namespace {

// option_list_draw's 144-byte frame: the saves below +60, the seven guide layouts from +60.
constexpr u32 FRAME = 144, S0 = 20, S1 = 24, S2 = 28, S3 = 32, S4 = 36, S5 = 40, S6 = 44, S7 = 48, FP = 52,
              RA = 56, LAYOUTS = 60;
constexpr u32 LAYOUT_SIZE = 12, LAYOUT_WORDS = 21;
constexpr u32 ROWS = 8, FIRST_Y = 56, ROW_HEIGHT = 16;
constexpr u32 HIGHLIGHT = 3, DEFAULTS_ROW_ATTR = 9;
constexpr u32 GUIDE = 8, GUIDE_DEFAULTS_ROW = 9;
constexpr u32 PANEL_COLOUR = 0x801D3905, PANEL_STYLE = 129;

void attr_pair_args() {
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
}
void record_args(u32 id) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = id;
}
// text_printf_attr at (x, the row's y) in the row's attribute (s2), the text in v0.
void print_args(u32 x) {
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(x);
  reg(R_A2) = kit::sext16(reg(R_S4));
  reg(R_A3) = reg(R_S2);
}
u32 value() { return kit::sext8(psp_load_u8(reg(R_S0) + reg(R_S3))); }
u32 layout(u32 at) {
  const u32 l = kit::add(reg(R_SP) + LAYOUTS,
                         kit::mul(LAYOUT_SIZE, psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE)));
  return kit::sext16(psp_load_u16(l + at));
}

}  // namespace

// 0x09a5fe00 option_list_draw
// The row loop's head at 0x09a5fe70: s3 and s7 the row, s4 its y, fp its label id's address, s1
// its value-table word's address, s5 the work record, s0 option byte 0's address; s2 holds the
// row's attribute. The guide box at 0x09a600f4: s1 the guide text, a0..a2 the layout copy.
constexpr kit::frame_layout OPTION_LIST_DRAW_FRAME{
    FRAME, {{R_RA, RA}, {R_FP, FP}, {R_S7, S7}, {R_S6, S6}, {R_S5, S5}, {R_S4, S4}, {R_S3, S3}, {R_S2, S2}, {R_S1, S1},
         {R_S0, S0}}};
KIT_ENTRIES(option_list_draw, inner(0x09a5fe70), inner(0x09a600f4));
KIT_BODY(option_list_draw) {
  KIT_BEGIN(option_list_draw);
  KIT_FRAME_OPEN(OPTION_LIST_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_S3) = 0;
  reg(R_S7) = 0;
  reg(R_S4) = FIRST_Y;
  reg(R_FP) = OPTION_LABEL_IDS;
  reg(R_S1) = OPTION_VALUE_TABLES;
  reg(R_S0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SETTINGS);
  for (;;) {
    KIT_LABEL(0x09a5fe70);
    if (reg(R_S3) >= ROWS) break;
    attr_pair_args();
    KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
    if (reg(R_S7) == psp_load_u32(reg(R_S5) + OPTION_TASK_WORK_CURSOR) &&
        kit::as_signed(psp_load_u32(reg(R_S5) + OPTION_TASK_WORK_STATE)) < 5) {
      reg(R_S2) = HIGHLIGHT;
    } else if (reg(R_S7) == 7) {
      KIT_CALL_NOADDR(3, option_values_are_default);
      reg(R_S2) = (reg(R_V0) & 0xFF) == 1 ? DEFAULTS_ROW_ATTR : 0;
    } else {
      reg(R_S2) = 0;
    }
    record_args(psp_load_u16(reg(R_FP)));
    KIT_CALL_NOADDR(4, eboot::game_data_table0_record);
    print_args(58);
    KIT_CALL_NOADDR(5, eboot::text_printf_attr);
    reg(R_S6) = psp_load_u32(reg(R_S1));  // the row's value table
    if (reg(R_S6) != 0) {
      if (reg(R_S3) == 2 || reg(R_S3) == 3) {
        record_args(psp_load_u16(reg(R_S6)));
        KIT_CALL_NOADDR(6, eboot::game_data_table0_record);
        print_args(268);
        KIT_CALL_NOADDR(7, eboot::text_printf_attr);
        record_args(psp_load_u16(reg(R_S6) + 2));
        KIT_CALL_NOADDR(8, eboot::game_data_table0_record);
        print_args(401);
        KIT_CALL_NOADDR(9, eboot::text_printf_attr);
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = 296;
        reg(R_A2) = reg(R_S4);
        reg(R_A3) = kit::sext8(reg(R_S2));
        reg(R_T0) = value();
        KIT_CALL_NOADDR(10, option_gauge_draw);
      } else {
        {
          const u32 at = reg(R_S3) < 2 ? kit::add(reg(R_S6), kit::mul(2, kit::sub(value(), 1)))
                                       : kit::add(reg(R_S6), kit::mul(2, value()));
          record_args(psp_load_u16(at));
        }
        KIT_CALL_NOADDR(11, eboot::game_data_table0_record);
        reg(R_S6) = reg(R_V0);  // the value's text
        reg(R_A0) = text_system();
        reg(R_A1) = reg(R_S6);
        KIT_CALL_NOADDR(12, eboot::text_string_width);
        {
          const s32 half = kit::as_signed(kit::mul(reg(R_V0), 14)) / 2;
          reg(R_V0) = reg(R_S6);
          print_args(kit::sub(345, static_cast<u32>(half / 2)));
        }
        KIT_CALL_NOADDR(13, eboot::text_printf_attr);
      }
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S7) = reg(R_S3);
    reg(R_S4) = kit::add(reg(R_S4), ROW_HEIGHT);
    reg(R_FP) = kit::add(reg(R_FP), 2);
    reg(R_S1) = kit::add(reg(R_S1), 4);
  }
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, eboot::text_set_attr_302);
  reg(R_S1) = psp_load_u32(reg(R_S5) + OPTION_TASK_WORK_CURSOR) == 7 ? GUIDE_DEFAULTS_ROW : GUIDE;
  reg(R_A0) = LAYOUT_WORDS;
  reg(R_A1) = reg(R_SP) + LAYOUTS;
  reg(R_A2) = OPTION_GUIDE_LAYOUTS;
  KIT_LABEL(0x09a600f4);
  for (; reg(R_A0) != 0; reg(R_A0) -= 1) {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
    reg(R_A1) += 4;
    reg(R_A2) += 4;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = layout(4);
  reg(R_A2) = layout(6);
  reg(R_A3) = layout(8);
  reg(R_T0) = layout(10);
  reg(R_T1) = PANEL_COLOUR;
  reg(R_T2) = PANEL_STYLE;
  KIT_CALL_NOADDR(15, eboot::ui_panel_draw_chain);
  record_args(psp_load_u16(OPTION_LABEL_IDS + 2 * reg(R_S1)));
  KIT_CALL_NOADDR(16, eboot::game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = layout(0);
  reg(R_A2) = layout(2);
  reg(R_A3) = OPTION_TEXT_FORMAT;
  KIT_CALL_NOADDR(17, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::option
