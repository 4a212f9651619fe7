// The page images: drawing a loaded image slot whole or one cell of it, and the wrappers that
// turn a PNG, GIF or JPEG file in memory into a texture, and release it again. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "kit_gen/eboot.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;
using screen_draw::tr;

namespace {


// The image drawers' 32-byte frame: the sprite's stack arguments at +0 and +4, ra +28.
constexpr u32 IMAGE_FRAME = 32, IMAGE_RA = 28;
// Given to the sprite as its colour: white with full alpha.
constexpr u32 UNTINTED = 0xFFFFFFFF;

// The state pointer is read again on each call, so the drawers follow a screen state that has been
// moved or replaced.
u32 slot_texture(u32 slot) { return psp_load_u32(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_PICTURES + 4 * slot); }
u32 slot_width(u32 slot) {
  return psp_load_u16(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_PICTURE_WIDTHS + 2 * slot);
}
u32 slot_height(u32 slot) {
  return psp_load_u16(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * slot);
}


// The wrappers' 32-byte frame.
constexpr u32 WRAP_FRAME = 32, WRAP_S0 = 8, WRAP_S1 = 12, WRAP_S2 = 16, WRAP_S3 = 20, WRAP_S4 = 24, WRAP_RA = 28;
// Returned when no texture object could be created. A decoder can give back -2 as well, so the
// value alone does not tell the caller which step failed.
constexpr u32 NO_TEXTURE = 0xFFFFFFFE;  // -2

constexpr u32 RELEASE_FRAME = 16, RELEASE_RA = 12;

}  // namespace

// 0x09a7a5b8 dl_draw_screen_image
constexpr kit::frame_layout DL_DRAW_SCREEN_IMAGE_FRAME{IMAGE_FRAME, {{R_RA, IMAGE_RA}}};
// Takes the slot in a0 and x, y, width and height in f12 to f15. The texel rectangle covers the
// whole image, so an image of another size is stretched or shrunk to the given rectangle.
KIT_BODY(dl_draw_screen_image) {
  KIT_BEGIN(dl_draw_screen_image);
  KIT_FRAME_OPEN(DL_DRAW_SCREEN_IMAGE_FRAME);
  {
    // Only the low 16 bits name the slot: 0x10003 draws slot 3.
    const u32 slot = reg(R_A0) & 0xFFFF;
    // The floats are cut toward zero, so 10.9 becomes 10 and -2.5 becomes -2. The image sizes are
    // sign-extended from 16 bits here: a width of 0xFFFF goes out as -1.
    screen_draw::sprite_args(UNTINTED, slot_texture(slot), tr(freg(12)), tr(freg(13)), tr(freg(14)), tr(freg(15)), 0, 0,
                    kit::sext16(slot_width(slot)), kit::sext16(slot_height(slot)));
  }
  KIT_CALL_NOADDR(1, dl_draw_sprite);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7a630 dl_draw_screen_image_cell
KIT_BODY(dl_draw_screen_image_cell) {
  KIT_BEGIN(dl_draw_screen_image_cell);
  KIT_FRAME_OPEN(DL_DRAW_SCREEN_IMAGE_FRAME);
  {
    // The slot is cut to 16 bits and the cell number to 8, so cell 0x100 is cell 0.
    const u32 slot = reg(R_A0) & 0xFFFF, n = reg(R_A3) & 0xFF;
    const f32 cw = freg(14), ch = freg(15);
    f32 u0 = 0.0f, v0 = 0.0f;
    // Cell 0 always starts at the image's corner, so the divisions are skipped.
    if (n != 0) {
      const u32 c = tr(cw);
      // A width of 100 with 32 wide cells gives (100 + 32 - 1) / 32 = 4 cells a row. The width is
      // unsigned here, so 65535 gives 2048.
      kit::divu(kit::sub(kit::add(slot_width(slot), c), 1), c);  // cells per row, a partial one counted
      const u32 per_row = guest_regs.lo;
      // The remainder in hi is the column and the quotient in lo is the row: cell 5 with 4 a row
      // is column 1, row 1. A cell width below 1 makes the first divisor 0 and per_row 0xFFFFFFFF,
      // which puts every cell in row 0.
      kit::divu(n, per_row);
      // The offset is multiplied with the uncut cell width, though the cells per row were counted
      // with the cut one. At 30.5 wide, column 1 starts at 30.5.
      u0 = cw * static_cast<f32>(guest_regs.hi);
      v0 = ch * static_cast<f32>(guest_regs.lo);
    }
    // The far corner is added up before it is cut: 30.5 + 30.5 gives 61, where cutting first would
    // give 60.
    screen_draw::sprite_args(UNTINTED, slot_texture(slot), tr(freg(12)), tr(freg(13)), tr(cw), tr(ch), tr(u0), tr(v0), tr(cw + u0),
                    tr(ch + v0));
  }
  KIT_CALL_NOADDR(1, dl_draw_sprite);
  KIT_FRAME_RETURN();
  KIT_END();
}

// One wrapper: an empty texture, the decoder into it, and the texture or the decoder's code back.
constexpr kit::frame_layout IMAGE_WRAPPER_FRAME{
    WRAP_FRAME, {{R_RA, WRAP_RA}, {R_S4, WRAP_S4}, {R_S3, WRAP_S3}, {R_S2, WRAP_S2}, {R_S1, WRAP_S1}, {R_S0, WRAP_S0}}};
// The file address, its size and the two pointers for width and height arrive in a0, a1, a3 and
// t0; a2 is not read. They move to saved registers because the create call may overwrite the
// argument registers. Without a texture the decoder is not called. A code of 0 or more hands the
// texture to the caller; a negative one releases it first and is then returned unchanged. The code
// must be kept in s2, since release and printf both overwrite v0. LINE_A and LINE_B are the
// numbers printed for the two failures.
#define IMAGE_WRAPPER(F, DECODE, LINE_A, LINE_B, DONE)      \
  KIT_BODY(F) {                                             \
    KIT_BEGIN(F);                                           \
    KIT_FRAME_OPEN(IMAGE_WRAPPER_FRAME);                    \
    reg(R_S4) = reg(R_A0);                                  \
    reg(R_S3) = reg(R_A1);                                  \
    reg(R_S2) = reg(R_A3);                                  \
    reg(R_S0) = reg(R_T0);                                  \
    reg(R_A0) = 0;                                          \
    KIT_CALL_NOADDR(1, eboot::gfx_texture_create);          \
    reg(R_S1) = reg(R_V0);                                  \
    if (reg(R_S1) == 0) {                                   \
      reg(R_A0) = DL_FMT_NO_TEXTURE;                        \
      reg(R_A1) = DL_IMAGE_WRAPPER_NAME;                    \
      reg(R_A2) = (LINE_A);                                 \
      KIT_CALL_NOADDR(2, eboot::printf);                    \
      reg(R_V0) = NO_TEXTURE;                               \
    } else {                                                \
      reg(R_A0) = reg(R_S1);                                \
      reg(R_A1) = reg(R_S4);                                \
      reg(R_A2) = reg(R_S3);                                \
      reg(R_A3) = reg(R_S2);                                \
      reg(R_T0) = reg(R_S0);                                \
      KIT_CALL_NOADDR(3, DECODE);                           \
      if (kit::as_signed(reg(R_V0)) >= 0) {                 \
        reg(R_A0) = (DONE);                                 \
        reg(R_A1) = reg(R_S1);                              \
        KIT_CALL_NOADDR(4, eboot::printf);                  \
        reg(R_V0) = reg(R_S1);                              \
      } else {                                              \
        reg(R_S2) = reg(R_V0); /* the code, past the width pointer's last use */ \
        reg(R_A0) = reg(R_S1);                              \
        KIT_CALL_NOADDR(5, eboot::gfx_texture_release);     \
        reg(R_A0) = DL_FMT_IMAGE_DECODE_FAILED;             \
        reg(R_A1) = DL_IMAGE_WRAPPER_NAME;                  \
        reg(R_A2) = (LINE_B);                               \
        reg(R_A3) = reg(R_S2);                              \
        KIT_CALL_NOADDR(6, eboot::printf);                  \
        reg(R_V0) = reg(R_S2);                              \
      }                                                     \
    }                                                       \
    KIT_FRAME_RETURN();                                     \
    KIT_END();                                              \
  }

// 0x09a792f0 dl_op_with_workbuf_a
IMAGE_WRAPPER(dl_op_with_workbuf_a, dl_png_decode, 367, 373, DL_FMT_PNG_TEXTURE_DONE)

// 0x09a793d0 dl_op_with_workbuf_b
IMAGE_WRAPPER(dl_op_with_workbuf_b, dl_gif_decode, 401, 407, DL_FMT_GIF_TEXTURE_DONE)

// 0x09a794b0 dl_op_with_workbuf_c
IMAGE_WRAPPER(dl_op_with_workbuf_c, eboot::jpeg_decode_to_texture, 428, 434, DL_FMT_JPEG_TEXTURE_DONE)

// 0x09a792d0 dl_image_release
constexpr kit::frame_layout DL_IMAGE_RELEASE_FRAME{RELEASE_FRAME, {{R_RA, RELEASE_RA}}};
KIT_BODY(dl_image_release) {
  KIT_BEGIN(dl_image_release);
  KIT_FRAME_OPEN(DL_IMAGE_RELEASE_FRAME);
  KIT_CALL_NOADDR(1, eboot::gfx_texture_release);  // a0 as given; 0 does nothing
  // Set after the call, so the answer is 0 whatever the release leaves in v0.
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
