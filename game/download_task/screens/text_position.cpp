// The download screens' one-line text drawing: the position, colour and parameter word are
// stored in the text globals first, then a draw routine hands them to the system-font text
// routine. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

// 0x09a79188 dl_text_begin_nop
KIT_BODY(dl_text_begin_nop) {
  KIT_ENTER(dl_text_begin_nop);
  KIT_RETURN();
}

// 0x09a79190 dl_text_end_nop
KIT_BODY(dl_text_end_nop) {
  KIT_ENTER(dl_text_end_nop);
  KIT_RETURN();
}

// 0x09a791a0 dl_text_set_param
KIT_BODY(dl_text_set_param) {
  KIT_ENTER(dl_text_set_param);
  psp_store_u32(DL_TEXT_PARAM, kit::reg(R_A0));
  KIT_RETURN();
}

// 0x09a791b0 dl_text_set_pos
KIT_BODY(dl_text_set_pos) {
  KIT_ENTER(dl_text_set_pos);
  psp_store_u16(DL_TEXT_X, static_cast<u16>(kit::reg(R_A0)));
  psp_store_u16(DL_TEXT_Y, static_cast<u16>(kit::reg(R_A1)));
  KIT_RETURN();
}

// The two draw routines take a variable argument list: their frame holds a1-a3 and t0-t3 at
// sp+36 upward (stored after the open), which nothing reads again.
constexpr kit::frame_layout TEXT_AT_POS_FRAME{64, {{R_RA, 16}}};
#define DL_TEXT_DRAW_AT_POS(F, DRAW)                                                   \
  KIT_BODY(F) {                                                                      \
    KIT_BEGIN(F);                                                                    \
    KIT_FRAME_OPEN(TEXT_AT_POS_FRAME);                                               \
    psp_store_u32(kit::reg(R_SP) + 36, kit::reg(R_A1));                              \
    psp_store_u32(kit::reg(R_SP) + 40, kit::reg(R_A2));                              \
    psp_store_u32(kit::reg(R_SP) + 44, kit::reg(R_A3));                              \
    psp_store_u32(kit::reg(R_SP) + 48, kit::reg(R_T0));                              \
    psp_store_u32(kit::reg(R_SP) + 52, kit::reg(R_T1));                              \
    psp_store_u32(kit::reg(R_SP) + 56, kit::reg(R_T2));                              \
    psp_store_u32(kit::reg(R_SP) + 60, kit::reg(R_T3));                              \
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(DL_TEXT_X))));        \
    guest_regs.f[13] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(DL_TEXT_Y))));        \
    kit::reg(R_A1) = psp_load_u32(DL_TEXT_COLOUR);                                   \
    kit::reg(R_A2) = psp_load_u32(DL_TEXT_PARAM);                                    \
    KIT_CALL_NOADDR(1, DRAW);                                                        \
    KIT_FRAME_RETURN();                                                              \
    KIT_END();                                                                       \
  }

// 0x09a791c8 dl_text_draw_at_pos
DL_TEXT_DRAW_AT_POS(dl_text_draw_at_pos, dl_font_text_draw)

// 0x09a79230 dl_text_draw_at_pos_utf8
DL_TEXT_DRAW_AT_POS(dl_text_draw_at_pos_utf8, dl_font_text_draw_utf8)

}  // namespace game::download_task
