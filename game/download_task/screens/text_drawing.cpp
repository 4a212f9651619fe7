// The text drivers: one string at a position in a colour and size (decoded by the page's
// encoding or always as UTF-8), and a list of lines each centred on the screen. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The string drivers' 32-byte frame: the string in s0, the size in s1, the colour in s2, x and
// y at +16 and +20.
constexpr u32 TEXT_FRAME = 32, TEXT_S0 = 0, TEXT_S1 = 4, TEXT_S2 = 8, TEXT_RA = 12, TEXT_X = 16, TEXT_Y = 20;

// The line list's 48-byte frame: the kept a0..a3 in s0..s3, the list pointer in s4, y in s5, the
// line step in s6, the line's width in columns in s7.
constexpr u32 LINES_FRAME = 48, LINES_S0 = 0, LINES_S1 = 4, LINES_S2 = 8, LINES_S3 = 12, LINES_S4 = 16,
              LINES_S5 = 20, LINES_S6 = 24, LINES_S7 = 28, LINES_RA = 32;
constexpr u32 SCREEN_W = 480;

}  // namespace

constexpr kit::frame_layout TEXT_DRIVER_FRAME{
    TEXT_FRAME, {{R_RA, TEXT_RA}, {R_S2, TEXT_S2}, {R_S1, TEXT_S1}, {R_S0, TEXT_S0}}};
#define TEXT_DRIVER(F, PUT)                                              \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    if (psp_load_u8(reg(R_T0)) == 0 || reg(R_T0) == DL_TEXT_NEVER_DRAWN) \
      KIT_RETURN();                                                      \
    KIT_FRAME_OPEN(TEXT_DRIVER_FRAME);                                   \
    reg(R_S0) = reg(R_T0);                                               \
    reg(R_S1) = reg(R_A3);                                               \
    reg(R_S2) = reg(R_A1);                                               \
    psp_store_float(reg(R_SP) + TEXT_X, freg(12));                       \
    psp_store_float(reg(R_SP) + TEXT_Y, freg(13));                       \
    KIT_CALL_NOADDR(1, dl_text_state_reset_thunk);                       \
    reg(R_A0) = 1;                                                       \
    KIT_CALL_NOADDR(2, dl_text_begin);                                   \
    reg(R_A0) = reg(R_S1);                                               \
    reg(R_A1) = reg(R_S1);                                               \
    KIT_CALL_NOADDR(3, dl_font_set_scale_thunk);                         \
    reg(R_A0) = 0;                                                       \
    KIT_CALL_NOADDR(4, dl_text_set_mode);                                \
    reg(R_A0) = reg(R_S2);                                               \
    KIT_CALL_NOADDR(5, dl_text_set_colour);                              \
    reg(R_A0) = kit::trunc_w(psp_load_float(reg(R_SP) + TEXT_X));        \
    reg(R_A1) = kit::trunc_w(psp_load_float(reg(R_SP) + TEXT_Y));        \
    KIT_CALL_NOADDR(6, dl_text_set_pos);                                 \
    reg(R_A0) = reg(R_S0);                                               \
    KIT_CALL_NOADDR(7, PUT);                                             \
    KIT_CALL_NOADDR(8, dl_text_end);                                     \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// 0x09a7b4a8 dl_draw_text
TEXT_DRIVER(dl_draw_text, dl_text_put)

// 0x09a7b568 dl_draw_text_utf8
TEXT_DRIVER(dl_draw_text_utf8, dl_text_put_utf8)

// 0x09a7b628 dl_draw_text_lines_centered
constexpr kit::frame_layout DL_DRAW_TEXT_LINES_CENTERED_FRAME{
    LINES_FRAME, {{R_RA, LINES_RA}, {R_S7, LINES_S7}, {R_S6, LINES_S6}, {R_S5, LINES_S5}, {R_S4, LINES_S4},
         {R_S3, LINES_S3}, {R_S2, LINES_S2}, {R_S1, LINES_S1}, {R_S0, LINES_S0}}};
KIT_ENTRIES(dl_draw_text_lines_centered, inner(0x09a7b674));
KIT_BODY(dl_draw_text_lines_centered) {
  KIT_BEGIN(dl_draw_text_lines_centered);
  KIT_FRAME_OPEN(DL_DRAW_TEXT_LINES_CENTERED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S5) = kit::trunc_w(freg(13));
  reg(R_S6) = reg(R_A3) & 0xFF;
  reg(R_S4) = reg(R_T0);
  if (psp_load_u32(reg(R_S4)) != 0) {
    KIT_LABEL(0x09a7b674);  // dl_draw_text_lines_centred_loop: one line
    do {
      reg(R_A0) = psp_load_u32(reg(R_S4));
      KIT_CALL_NOADDR(1, utf8_display_width);
      reg(R_S7) = reg(R_V0);
      if (reg(R_S7) != 0) {
        {
          const s32 width = kit::as_signed(kit::mul(reg(R_S6), reg(R_S7))) / 2;
          const s32 x = kit::as_signed(kit::sub(SCREEN_W, static_cast<u32>(width))) / 2;
          freg(12) = static_cast<f32>(x);
        }
        freg(13) = static_cast<f32>(kit::as_signed(reg(R_S5)));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_S2);
        reg(R_A3) = reg(R_S3);
        reg(R_T0) = psp_load_u32(reg(R_S4));
        KIT_CALL_NOADDR(2, dl_draw_text_utf8);
      }
      reg(R_S4) = kit::add(reg(R_S4), 4);
      reg(R_S5) = kit::add(reg(R_S5), reg(R_S6));  // a line of width 0 still takes its step
    } while (psp_load_u32(reg(R_S4)) != 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
