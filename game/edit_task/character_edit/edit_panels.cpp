// The centred text of the edit screen's panels and of other routines of the overlay: a string
// printed with the layout's format, centred on a given x at a given character width. Main thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game_records/edit_task/edit_screen_layout.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// edit_text_centred's frame.
constexpr kit::frame_layout TEXT_FRAME{
    48, {{R_RA, 0x20}, {R_S0, 0x10}, {R_S1, 0x14}, {R_S2, 0x18}, {R_S3, 0x1C}}};

}  // namespace

// 0x09a62d60 edit_text_centred
KIT_BODY(edit_text_centred) {
  KIT_BEGIN(edit_text_centred);
  KIT_FRAME_OPEN(TEXT_FRAME);
  reg(R_S0) = reg(R_A1);  // centre x
  reg(R_S1) = reg(R_A2);  // y
  reg(R_S2) = reg(R_A3);  // the string
  reg(R_S3) = reg(R_T0);  // the character width
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::text_escaped_width);
  // Half-width cells of w / 2 pixels: x - (w / 2 x cells) / 2, both shifts arithmetic.
  reg(R_A1) = kit::sub(reg(R_S0), kit::sra(kit::mul(kit::sra(kit::sext16(reg(R_S3)), 1), reg(R_V0)), 1)) & 0xFFFF;
  reg(R_A0) = text_system();
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT;
  reg(R_T0) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
