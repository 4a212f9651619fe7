// Notice banners: arming, the per-frame state step, the layout (text builders through a kind
// table, line measuring, geometry), the drawing (text routines through a second kind table)
// with its motion step, and the clear.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {
namespace {

constexpr u32 BANNER_SOUND = 16;
constexpr u32 HOLD_FRAMES = 60;
constexpr u32 SCREEN_MIDDLE = 136;
constexpr u32 OWNER_NONE = 255;

// Game data of the texts.
constexpr u32 SESSION_NAMES = 3016;
constexpr u32 SESSION_NAME_STRIDE = 200;

// The layout's frame: s0-s4 and ra, the text buffer at +64.
constexpr u32 LAYOUT_FRAME = 576;
constexpr u32 TEXT_BUFFER = 64;
// The drawing's frame: s0 +0, s1 +4, s2 +8, ra +12, the box request at +16.
constexpr u32 DRAW_FRAME = 48;
constexpr u32 BOX = 16;
constexpr u32 BOX_Y = BOX + 2;
constexpr u32 BOX_W = BOX + 4;
constexpr u32 BOX_H = BOX + 6;
constexpr u32 BOX_TEXT_X = BOX + 12;
constexpr u32 BOX_TEXT_Y = BOX + 14;

constexpr u32 FPU_UNORDERED_LESS = 5;  // c.ult.s
constexpr u32 FPU_ORDERED_LESS_EQUAL = 6;  // c.ole.s

u32 banner_u8(u32 field) { return psp_load_u8(reg(R_S0) + field); }
u32 selector_id(u32 table) { return psp_load_u16(table + 2 * kit::sext16(psp_load_u16(reg(R_S0) + NOTICE_BANNER_SELECTOR))); }
u32 draw_selector_id(u32 table) {
  return psp_load_u16(table + 2 * kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_BANNER_SELECTOR)));
}

// y as the guest converts it for the box: truncated, with values from 2^31 up folded as an
// unsigned conversion would.
u32 box_y(f32 y) {
  if (y >= 2147483648.0f) return kit::trunc_w(y - 2147483648.0f) | 0xFFFF8000u;
  return kit::trunc_w(y);
}

}  // namespace

// 0x0885a934 notice_banner_start: a0 = banner, a1 kind, a2 selector, a3 argument, t0 owner.
KIT_BODY(notice_banner_start) {
  KIT_ENTER(notice_banner_start);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_KIND, static_cast<u8>(reg(R_A1)));
  psp_store_u16(reg(R_A0) + NOTICE_BANNER_SELECTOR, static_cast<u16>(reg(R_A2)));
  psp_store_u16(reg(R_A0) + NOTICE_BANNER_ARGUMENT, static_cast<u16>(reg(R_A3)));
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_ACTIVE, 1);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_STATE, 0);
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWNER_BYTE, static_cast<u8>(reg(R_T0)));
  KIT_RETURN();
}

// 0x0885a95c notice_banner_start_text: a0 = banner, a1 text, a2 owner, a3 1 when the text is
// on the menu context's heap (kind 6, freed by the clear), else 0 (kind 4).
KIT_BODY(notice_banner_start_text) {
  KIT_ENTER(notice_banner_start_text);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_KIND, reg(R_A3) == 0 ? NOTICE_BANNER_KIND_TEXT : NOTICE_BANNER_KIND_HEAP_TEXT);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_ACTIVE, 1);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_STATE, 0);
  psp_store_u32(reg(R_A0) + NOTICE_BANNER_TEXT, reg(R_A1));
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWNER_BYTE, static_cast<u8>(reg(R_A2)));
  KIT_RETURN();
}

// 0x0885a8e0 notice_banner_advance: a0 = banner; state + 1.
KIT_BODY(notice_banner_advance) {
  KIT_ENTER(notice_banner_advance);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_STATE, static_cast<u8>(psp_load_u8(reg(R_A0) + NOTICE_BANNER_STATE) + 1));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0885a8f0 notice_banner_clear: a0 = banner. 16-byte frame, ra +12.
KIT_BODY(notice_banner_clear) {
  KIT_BEGIN(notice_banner_clear);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_ACTIVE, 0);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_MOTION, 0);
  psp_store_u8(reg(R_A0) + NOTICE_BANNER_STATE, 0);
  if (psp_load_u8(reg(R_A0) + NOTICE_BANNER_KIND) == NOTICE_BANNER_KIND_HEAP_TEXT) {
    reg(R_A1) = psp_load_u32(reg(R_A0) + NOTICE_BANNER_TEXT);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_HEAP;
    KIT_CALL_NOADDR(1, heap_free);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885a1b8 notice_banner_step: a0 = banner (passed on as it is). 16-byte frame, ra +12.
KIT_BODY(notice_banner_step) {
  KIT_BEGIN(notice_banner_step);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_V1) = psp_load_u8(reg(R_A0) + NOTICE_BANNER_STATE);
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, notice_banner_layout);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, notice_banner_draw);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, notice_banner_advance);
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR(4, notice_banner_clear);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08859d14 notice_banner_layout: a0 = banner (s0). 576-byte frame: s0..s4 at +40..+56, ra +60,
// the text buffer at +64. The builders (reached through the kind table) format into the buffer
// and meet at 0x0885a010; the line loop 0x0885a020 keeps the current line in s1, the line feeds
// in s2 and the widest line in s3 (s4 the line feed found).
constexpr kit::frame_layout FRAME_OF_NOTICE_BANNER_LAYOUT{
    LAYOUT_FRAME, {{R_RA, 60}, {R_S4, 56}, {R_S3, 52}, {R_S2, 48}, {R_S1, 44}, {R_S0, 40}}};
KIT_ENTRIES(notice_banner_layout, inner(0x08859d9c), inner(0x08859ddc), inner(0x08859e2c), inner(0x08859e84),
            inner(0x08859ecc), inner(0x08859ee8), inner(0x08859f50), inner(0x08859fc8), resume(0x0885a010),
            inner(0x0885a020));
KIT_BODY(notice_banner_layout) {
  KIT_BEGIN(notice_banner_layout);
  KIT_FRAME_OPEN(FRAME_OF_NOTICE_BANNER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + NOTICE_BANNER_STATE, static_cast<u8>(banner_u8(NOTICE_BANNER_STATE) + 1));
  psp_store_u8(reg(R_S0) + NOTICE_BANNER_MOTION, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = BANNER_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(1, sound_effect_request);
  reg(R_V1) = banner_u8(NOTICE_BANNER_KIND);
  if (reg(R_V1) < NOTICE_BANNER_KINDS) KIT_JUMP(psp_load_u32(LAYOUT_KIND_TABLE + 4 * reg(R_V1)));
  // No builder for this kind: measure an empty text rather than whatever the stack holds.
  psp_store_u8(reg(R_SP) + TEXT_BUFFER, 0);
  goto text_ready;

  KIT_LABEL(0x08859d9c);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(EMPTY_LOOK_RECORD_INDEX);
  KIT_CALL_NOADDR(2, game_data_table0_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = FORMAT_ONE;
  KIT_CALL_NOADDR(3, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859ddc);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(BANNERS_IDS_B);
  KIT_CALL_NOADDR(4, game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(5, game_data_table1_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859e2c);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(BANNERS_IDS_C);
  KIT_CALL_NOADDR(7, game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(8, game_data_table1_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A2) = reg(R_S1);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = BANNERS_FORMAT_TWO;
  KIT_CALL_NOADDR(9, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859e84);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(BANNERS_IDS_D);
  KIT_CALL_NOADDR(10, game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A2) = TEXT_PREFIX;
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = BANNERS_FORMAT_TWO;
  KIT_CALL_NOADDR(11, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859ecc);  // kinds 4 and 6: the caller's text
  reg(R_A2) = psp_load_u32(reg(R_S0) + NOTICE_BANNER_TEXT);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = FORMAT_ONE;
  KIT_CALL_NOADDR(12, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859ee8);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + NOTICE_BANNER_SELECTOR);
  KIT_CALL_NOADDR(13, game_data_table1_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ID_COUNT_BEFORE);
  KIT_CALL_NOADDR(14, game_data_table0_record);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ID_COUNT_AFTER);
  KIT_CALL_NOADDR(15, game_data_table0_record);
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S0) + NOTICE_BANNER_ARGUMENT));
  reg(R_A3) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = FORMAT_LAYOUT_COUNT;
  KIT_CALL_NOADDR(16, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859f50);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ID_THREE_FIRST);
  KIT_CALL_NOADDR(17, game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(SHEET_FLAG_NAMES);
  KIT_CALL_NOADDR(18, game_data_table0_record);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ID_THREE_LAST);
  KIT_CALL_NOADDR(19, game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A3) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = FORMAT_THREE;
  KIT_CALL_NOADDR(20, sprintf);
  goto text_ready;

  KIT_LABEL(0x08859fc8);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = selector_id(BANNERS_IDS_B);
  KIT_CALL_NOADDR(21, game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(22, game_data_table7_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + TEXT_BUFFER;
  reg(R_A1) = reg(R_S1);
  KIT_CALL(0x0885a008, sprintf);  // resumes at 0x0885a010
text_ready:
  reg(R_S1) = reg(R_SP) + TEXT_BUFFER;
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x0885a020);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    KIT_CALL_NOADDR(24, strchr);
    if (reg(R_V0) == 0) break;
    reg(R_S4) = reg(R_V0);
    reg(R_S2) += 1;
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(25, text_escaped_line_width);  // the first line's width, up to its line feed
    if (static_cast<s16>(reg(R_V0)) > static_cast<s16>(reg(R_S3))) reg(R_S3) = reg(R_V0);
    reg(R_S1) = reg(R_S4) + 1;
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(26, text_measure_lines);
  if (static_cast<s16>(reg(R_V0)) > static_cast<s16>(reg(R_S3))) reg(R_S3) = reg(R_V0);
  {
    const u32 widest = kit::sext16(reg(R_S3));
    const u32 box_h = 16 * reg(R_S2) + 32;
    const u32 w = kit::sext16(widest - 1) * 7 + 32;
    // The width rounded up to a multiple of 16, by a signed quotient truncating toward zero.
    const u32 box_w = static_cast<u32>(kit::as_signed(w) / 16) * 16 + (kit::as_signed(w) % 16 != 0 ? 16 : 0);
    const u32 base_x = kit::sext16(psp_load_u16(BASE_X));
    const u32 base_y = kit::sext16(psp_load_u16(BANNERS_BASE_Y));
    psp_store_u16(reg(R_S0) + NOTICE_BANNER_BOX_H, box_h);
    psp_store_u16(reg(R_S0) + NOTICE_BANNER_BOX_W, box_w);
    psp_store_u16(reg(R_S0) + NOTICE_BANNER_BOX_X, base_x - kit::sra(box_w, 1));
    psp_store_u16(reg(R_S0) + NOTICE_BANNER_TIMER, HOLD_FRAMES);
    psp_store_float(reg(R_S0) + NOTICE_BANNER_SPEED, static_cast<f32>(kit::as_signed(base_y - kit::sra(box_h, 1))) / 3.0f);
    psp_store_float(reg(R_S0) + NOTICE_BANNER_Y, 0.0f);
    psp_store_u16(reg(R_S0) + NOTICE_BANNER_TEXT_X, base_x - kit::sra(widest * 7, 1));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(27, notice_banner_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885a23c notice_banner_draw: a0 = banner (s1). 48-byte frame: s0 +0, s1 +4, s2 +8, ra +12,
// the box request at +16. The text routines (reached through the kind table) end at 0x0885a7ac,
// which loads the motion byte into v1 for the motion step 0x0885a7b0.
KIT_ENTRIES(notice_banner_draw, inner(0x0885a384), inner(0x0885a3e0), inner(0x0885a44c), inner(0x0885a530),
            inner(0x0885a608), inner(0x0885a640), inner(0x0885a6b4), inner(0x0885a748), inner(0x0885a7ac),
            inner(0x0885a7b0));
constexpr kit::frame_layout BANNER_DRAW_FRAME{DRAW_FRAME, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(notice_banner_draw) {
  KIT_BEGIN(notice_banner_draw);
  KIT_FRAME_OPEN(BANNER_DRAW_FRAME);
  reg(R_S1) = reg(R_A0);
  {
    const u32 box = reg(R_SP) + BOX;
    for (u32 k = 0; k < 20; k += 4) psp_store_u32(box + k, psp_load_u32(BOX_TEMPLATE + k));
    const u32 y = box_y(psp_load_float(reg(R_S1) + NOTICE_BANNER_Y));
    psp_store_u16(box, psp_load_u16(reg(R_S1) + NOTICE_BANNER_BOX_X));
    psp_store_u16(reg(R_SP) + BOX_W, psp_load_u16(reg(R_S1) + NOTICE_BANNER_BOX_W));
    psp_store_u16(reg(R_SP) + BOX_H, psp_load_u16(reg(R_S1) + NOTICE_BANNER_BOX_H));
    psp_store_u16(reg(R_SP) + BOX_TEXT_X, psp_load_u16(reg(R_S1) + NOTICE_BANNER_TEXT_X));
    psp_store_u16(reg(R_SP) + BOX_Y, static_cast<u16>(y));
    psp_store_u16(reg(R_SP) + BOX_TEXT_Y, static_cast<u16>(y + 9));
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + BOX;
  reg(R_A2) = 0;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(1, ui_text_line_draw);
  reg(R_V1) = psp_load_u8(reg(R_S1) + NOTICE_BANNER_KIND);
  if (reg(R_V1) < NOTICE_BANNER_KINDS) KIT_JUMP(psp_load_u32(DRAW_KIND_TABLE + 4 * reg(R_V1)));
  goto text_drawn;

#define BANNER_TEXT_AT()                                                  \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                              \
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_SP) + BOX_TEXT_X));          \
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_SP) + BOX_TEXT_Y))

  KIT_LABEL(0x0885a384);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(EMPTY_LOOK_RECORD_INDEX));
  reg(R_T0) = reg(R_V0);
  BANNER_TEXT_AT();
  reg(R_A3) = FORMAT_ONE;
  KIT_CALL_NOADDR(4, text_printf);
  goto text_drawn;

  KIT_LABEL(0x0885a3e0);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(6, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(BANNERS_IDS_B));
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(7, game_data_table1_record);
  reg(R_T0) = reg(R_V0);
  BANNER_TEXT_AT();
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(8, text_printf_layout);
  goto text_drawn;

  KIT_LABEL(0x0885a44c);
  KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(BANNERS_IDS_C));
  reg(R_S2) = reg(R_V0);
  reg(R_T0) = reg(R_S2);
  BANNER_TEXT_AT();
  reg(R_A3) = FORMAT_ONE;
  KIT_CALL_NOADDR(11, text_printf);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(12, text_string_width);
  // s2 from here: the second text's x, in 16 bits.
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_SP) + BOX_TEXT_X) + 7 * reg(R_V0));
  KIT_CALL_NOADDR_WITH(13, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(14, game_data_table1_record);
  reg(R_T0) = reg(R_V0);
  BANNER_TEXT_AT();
  reg(R_A1) = reg(R_S2);
  reg(R_A3) = FORMAT_ONE;
  KIT_CALL_NOADDR(15, text_printf);
  goto text_drawn;

  KIT_LABEL(0x0885a530);
  KIT_CALL_NOADDR_WITH(16, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 16;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(17, text_set_attr_pair);
  BANNER_TEXT_AT();
  reg(R_A3) = psp_load_u32(LOBBY_SESSION_PTR) + SESSION_NAMES +
              SESSION_NAME_STRIDE * (psp_load_u16(reg(R_S1) + NOTICE_BANNER_ARGUMENT) & 0xFF);
  KIT_CALL_NOADDR(18, text_put_wide_at);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(19, text_set_attr_pair);
  KIT_CALL_NOADDR_WITH(20, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(21, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(BANNERS_IDS_D));
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = TEXT_PREFIX;
  BANNER_TEXT_AT();
  reg(R_A3) = BANNERS_FORMAT_TWO;
  KIT_CALL_NOADDR(22, text_printf_layout);
  goto text_drawn;

  KIT_LABEL(0x0885a608);  // kinds 4 and 6: the caller's text
  KIT_CALL_NOADDR_WITH(23, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_T0) = psp_load_u32(reg(R_S1) + NOTICE_BANNER_TEXT);
  BANNER_TEXT_AT();
  reg(R_A3) = FORMAT_ONE;
  KIT_CALL_NOADDR(24, text_printf_layout);
  goto text_drawn;

  KIT_LABEL(0x0885a640);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + NOTICE_BANNER_SELECTOR);
  KIT_CALL_NOADDR(25, game_data_table1_record);
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(26, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ID_COUNT_BEFORE));
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(27, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ID_COUNT_AFTER));
  reg(R_T3) = reg(R_V0);
  reg(R_T2) = kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_BANNER_ARGUMENT));
  reg(R_T1) = reg(R_S0);
  reg(R_T0) = reg(R_S2);
  BANNER_TEXT_AT();
  reg(R_A3) = FORMAT_DRAW_COUNT;
  KIT_CALL_NOADDR(28, text_printf_layout);
  goto text_drawn;

  KIT_LABEL(0x0885a6b4);
  KIT_CALL_NOADDR_WITH(29, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(30, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ID_THREE_FIRST));
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(31, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(SHEET_FLAG_NAMES));
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(32, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(ID_THREE_LAST));
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = reg(R_S0);
  reg(R_T0) = reg(R_S2);
  BANNER_TEXT_AT();
  reg(R_A3) = FORMAT_THREE;
  KIT_CALL_NOADDR(33, text_printf);
  goto text_drawn;

  KIT_LABEL(0x0885a748);
  KIT_CALL_NOADDR_WITH(34, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(35, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), draw_selector_id(BANNERS_IDS_B));
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + NOTICE_BANNER_ARGUMENT);
  KIT_CALL_NOADDR(36, game_data_table7_record);
  reg(R_T0) = reg(R_V0);
  BANNER_TEXT_AT();
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(37, text_printf_layout);

#undef BANNER_TEXT_AT

  KIT_LABEL(0x0885a7ac);
text_drawn:
  reg(R_V1) = psp_load_u8(reg(R_S1) + NOTICE_BANNER_MOTION);
  KIT_LABEL(0x0885a7b0);
  if (reg(R_V1) == 0) {  // sliding in
    const f32 y = psp_load_float(reg(R_S1) + NOTICE_BANNER_Y) + psp_load_float(reg(R_S1) + NOTICE_BANNER_SPEED);
    psp_store_float(reg(R_S1) + NOTICE_BANNER_Y, y);
    const f32 target = static_cast<f32>(
        kit::as_signed(SCREEN_MIDDLE - kit::sra(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_BANNER_BOX_H)), 1)));
    kit::fpu_compare(FPU_UNORDERED_LESS, y, target);
    if (!kit::fpu_condition()) {
      psp_store_u8(reg(R_S1) + NOTICE_BANNER_MOTION, 1);
      psp_store_float(reg(R_S1) + NOTICE_BANNER_Y, target);
    }
  } else if (reg(R_V1) == 1) {  // holding
    const s32 timer = static_cast<s16>(psp_load_u16(reg(R_S1) + NOTICE_BANNER_TIMER) - 1);
    psp_store_u16(reg(R_S1) + NOTICE_BANNER_TIMER, static_cast<u16>(timer));
    const s32 waiting = static_cast<s8>(psp_load_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_WAITING_NOTICES));
    if (timer <= 0 || (timer < 31 && waiting > 0)) {
      psp_store_float(reg(R_S1) + NOTICE_BANNER_SPEED, psp_load_float(reg(R_S1) + NOTICE_BANNER_SPEED) * -1.0f);
      psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWNER_BYTE, OWNER_NONE);
      psp_store_u8(reg(R_S1) + NOTICE_BANNER_MOTION, 2);
    }
  } else if (reg(R_V1) == 2) {  // sliding out
    const f32 y = psp_load_float(reg(R_S1) + NOTICE_BANNER_Y) + psp_load_float(reg(R_S1) + NOTICE_BANNER_SPEED);
    psp_store_float(reg(R_S1) + NOTICE_BANNER_Y, y);
    kit::fpu_compare(FPU_ORDERED_LESS_EQUAL, y, 0.0f);
    if (kit::fpu_condition()) {
      psp_store_u8(reg(R_S1) + NOTICE_BANNER_STATE, static_cast<u8>(psp_load_u8(reg(R_S1) + NOTICE_BANNER_STATE) + 1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
