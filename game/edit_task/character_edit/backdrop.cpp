// The character-creation task's backdrop: the front-end pack's images under every phase's screen.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/edit_task.h"

#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The frame: s0 (the language image) +8, ra +12.
constexpr u32 FRAME = 16, SAVE_S0 = 8, SAVE_RA = 12;
constexpr u32 BACKGROUND_IMAGE = 2;

}  // namespace

// 0x09a61dd8 edit_draw_backdrop
constexpr kit::frame_layout EDIT_DRAW_BACKDROP_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}}};
KIT_BODY(edit_draw_backdrop) {
  KIT_BEGIN(edit_draw_backdrop);
  KIT_FRAME_OPEN(EDIT_DRAW_BACKDROP_FRAME);
  reg(R_S0) = reg(R_A1);  // a0 is not read
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = BACKGROUND_IMAGE;
  KIT_CALL_NOADDR(1, demo_sub::fe_draw_image_a);
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_NOADDR(2, demo_sub::fe_draw_image_b);
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, demo_sub::fe_draw_lang_image);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
