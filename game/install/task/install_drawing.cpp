// The install screen's drawing: the fixed front-end frame of every phase, and the progress meter
// of the copy (track, fill, one walking icon per eighth reached, and the banner while the file
// system's busy byte is set). Queued into the frame's display lists and text queues.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"

namespace game::install {

using kit::reg;

namespace {

// Queues the install screen: one function draws the fixed pictures, the other the meter, whose
// numbers come from the task's copied and total bytes and whose icons step with the beat. Progress
// is scaled to 0..799, eight laps of 100: the bar shows the position within a lap and the icons
// show how many laps have been reached. Both functions set the draw layer before emitting the 2D
// state, and the banner switches to another layer after the meter.
constexpr u32 DRAW_FRAME = 16, DRAW_S0 = 8, DRAW_RA = 12;
constexpr u32 METER_FRAME = 32, METER_S0 = 12, METER_S1 = 16, METER_S2 = 20, METER_S3 = 24, METER_RA = 28;
constexpr u32 PICTURE = 2, TITLE = 9;
// The top is 799 and not 800 so that the lap number stays within 0..7, giving at most eight icons.
constexpr u32 TRACK_WIDTH = 400, LAP = 100, LAPS_TOP = 799;

u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }
// Takes the task from s3, so install_progress_draw must load s3 before its first rectangle.
void rect_args(u32 x, u32 y, u32 w, u32 h, u32 red, u32 green, u32 blue) {
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = w;
  reg(R_T0) = h;
  reg(R_T1) = red;
  reg(R_T2) = green;
  reg(R_T3) = blue;
}

}  // namespace

// 0x09a611f0 install_task_draw
constexpr kit::frame_layout INSTALL_TASK_DRAW_FRAME{DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S0, DRAW_S0}}};
KIT_ENTRIES(install_task_draw);
KIT_BODY(install_task_draw) {
  KIT_BEGIN(install_task_draw);
  KIT_FRAME_OPEN(INSTALL_TASK_DRAW_FRAME);
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, 9);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = fe_state();
  reg(R_A1) = PICTURE;
  KIT_CALL_NOADDR(3, demo_sub::fe_draw_image_a);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(4, demo_sub::fe_draw_image_b);
  reg(R_A0) = fe_state();
  reg(R_A1) = TITLE;
  KIT_CALL_NOADDR(5, demo_sub::fe_draw_lang_image);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61260 install_progress_draw
// The icon loop's head at 0x09a6137c: s3 the record, s2 the icon, s1 its x, s0 the count;
// 0x09a613d4 the banner and the return.
constexpr kit::frame_layout INSTALL_PROGRESS_DRAW_FRAME{
    METER_FRAME, {{R_RA, METER_RA}, {R_S3, METER_S3}, {R_S2, METER_S2}, {R_S1, METER_S1}, {R_S0, METER_S0}}};
KIT_ENTRIES(install_progress_draw, inner(0x09a6137c), inner(0x09a613d4));
KIT_BODY(install_progress_draw) {
  KIT_BEGIN(install_progress_draw);
  KIT_FRAME_OPEN(INSTALL_PROGRESS_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  // Both counts are shifted down by 11 before multiplying; unshifted, the product would pass 32
  // bits at about 5.4 million bytes copied. With 500 of 1000 such units, p is 500 * 799 / 1000 =
  // 399.
  kit::divu(kit::mul(kit::srl(psp_load_u32(reg(R_S3) + INSTALL_TASK_WORK_COPIED_BYTES), 11), LAPS_TOP),
            kit::srl(psp_load_u32(reg(R_S3) + INSTALL_TASK_WORK_TOTAL_BYTES), 11));
  reg(R_S0) = guest_regs.lo;  // p, 0..799 over the copy, until the icons' count replaces it
  reg(R_S1) = reg(R_S0);
  // A black rectangle one pixel larger on each side leaves a border around the 400 by 8 track
  // drawn next.
  rect_args(39, 139, 402, 10, 0, 0, 0);
  KIT_CALL_NOADDR(1, install_rect_draw);
  rect_args(40, 140, 400, 8, 4, 4, 4);
  KIT_CALL_NOADDR(2, install_rect_draw);
  // The lap formula reaches only 396 of 400 at p = 799, so a finished copy needs its own
  // full-width case.
  if (psp_load_u8(reg(R_S3) + INSTALL_TASK_WORK_COPY_DONE) != 0) {
    rect_args(40, 140, TRACK_WIDTH, 8, 28, 0, 0);
  } else {
    // The remainder sets the width, so the bar starts over at each lap: p = 399 leaves 99, and 99
    // * 400 / 100 = 396.
    kit::div(reg(R_S1), LAP);
    kit::div(kit::mul(guest_regs.hi, TRACK_WIDTH), LAP);
    rect_args(40, 140, guest_regs.lo, 8, 28, 0, 0);
  }
  KIT_CALL_NOADDR(3, install_rect_draw);
  // The quotient plus one is the icon count: 1 at p = 0, 4 at p = 399, 8 at p = 799. The bar's
  // divisions overwrote lo, so p is divided again from s1.
  kit::div(reg(R_S1), LAP);
  reg(R_S0) = kit::add(guest_regs.lo, 1);
  reg(R_S2) = 0;
  reg(R_S1) = 8;
  for (;;) {
    KIT_LABEL(0x09a6137c);
    if (kit::slt(reg(R_S2), reg(R_S0)) == 0) break;
    {
      const u32 phase = psp_load_u32(reg(R_S3) + INSTALL_TASK_WORK_BEAT_SHOWN);
      // Even and odd icons use different 4-byte rows of the table, indexed by the beat phase, so
      // neighbours can show different steps. The eighth icon uses cells 4 higher.
      const u32 cell = psp_load_u8(kit::add(INSTALL_WALK_TABLE + (reg(R_S2) & 1) * 4, phase));
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 156;
      reg(R_A3) = kit::add(cell, reg(R_S2) == 7 ? 4 : 0);
    }
    KIT_CALL_NOADDR(4, install_icon_draw);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    // Icons stand 58 apart from x = 8, which puts the eighth at 414.
    reg(R_S1) = kit::add(reg(R_S1), 58);
  }
  KIT_LABEL(0x09a613d4);
  if (psp_load_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_LOADING_SCREEN_ENABLE) != 0) {
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, 11);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(5, eboot::text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(6, eboot::ui_emit_2d_state);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 14;
    reg(R_A2) = 14;
    KIT_CALL_NOADDR(7, eboot::text_set_attr_pair);
    reg(R_A0) = 240;
    reg(R_A1) = 64;
    reg(R_A2) = 20;
    KIT_CALL_NOADDR(8, eboot::menu_number_draw);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 85;
    KIT_CALL_NOADDR(9, eboot::game_data_table18_record);
    // The record returned in v0 becomes the fourth argument of the text call, so it is moved
    // before any further call can overwrite v0.
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 16;
    reg(R_A2) = 230;
    KIT_CALL_NOADDR(10, eboot::text_printf_layout);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::install
