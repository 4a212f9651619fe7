// The render system's construction, its per-frame bucket clear and the drawing of its 20 passes,
// each pass into a GE list of its own, drawables back to front by bucket.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/render_system.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

// Byte offsets of each pass's bucket heads from the object's start; 0xFFFFFFFF: no array.
constexpr u32 NO_BUCKETS = 0xFFFFFFFF;
constexpr u32 PASS_BUCKET_OFFSETS[RENDER_PASS_COUNT] = {
    NO_BUCKETS, NO_BUCKETS, 0,          4,          8,          12,         140,
    172,        428,        432,        NO_BUCKETS, NO_BUCKETS, NO_BUCKETS, NO_BUCKETS,
    NO_BUCKETS, NO_BUCKETS, 436,        NO_BUCKETS, 440,        NO_BUCKETS};

constexpr u32 AREA_HOOK_PASS = 8;

constexpr u32 GE_VIEW_MATRIX_START = 0x3C000000;
constexpr u32 GE_VIEW_MATRIX_DATA = 0x3D000000;
constexpr u32 GE_PROJECTION_START = 0x3E000000;
constexpr u32 GE_PROJECTION_DATA = 0x3F000000;
constexpr u32 FLOAT_ONE = 0x3F800000;

}  // namespace

// 0x0884b19c render_system_construct
KIT_BODY(render_system_construct) {
  KIT_ENTER(render_system_construct);
  const u32 self = reg(R_A0);
  psp_store_u32(RENDER_SYSTEM_PTR, self);
  for (u32 p = 0; p < RENDER_PASS_COUNT; ++p) {
    const u32 offset = PASS_BUCKET_OFFSETS[p];
    psp_store_u32(self + RENDER_SYSTEM_PASS_BUCKETS + 4 * p, offset == NO_BUCKETS ? 0 : self + offset);
  }
  psp_store_u8(self + RENDER_SYSTEM_LIST_OPEN, 0);
  psp_store_u32(self + RENDER_SYSTEM_LIST_START, 0);
  psp_store_u8(self + RENDER_SYSTEM_COPY_PENDING, 0);
  psp_store_u32(GE_LIST_CURSOR_PTR, 0);
  reg(R_V0) = self;
  KIT_RETURN();
}

// 0x0884b234 render_system_destruct
// The frame (16 bytes, ra at 12, s0 at 8 holding the object) is this translation's choice.
constexpr kit::frame_layout FRAME_OF_RENDER_SYSTEM_DESTRUCT{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(render_system_destruct) {
  KIT_ENTER(render_system_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_RENDER_SYSTEM_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(RENDER_SYSTEM_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x0884bb00 render_buckets_clear
// a0 walks the pass words (object + 4 × pass), a2 the count bytes, t0 the pass; a1 = 4 × head,
// a3 = head in the inner loop.
KIT_ENTRIES(render_buckets_clear, inner(0x0884bb0c), inner(0x0884bb1c), inner(0x0884bb3c));
KIT_BODY(render_buckets_clear) {
  KIT_BEGIN(render_buckets_clear);
  reg(R_A2) = RENDER_PASS_BUCKET_COUNTS;
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x0884bb0c);
    if (psp_load_u8(reg(R_A2)) != 0) {
      reg(R_A1) = 0;
      reg(R_A3) = 0;
      do {
        KIT_LABEL(0x0884bb1c);
        psp_store_u32(psp_load_u32(reg(R_A0) + RENDER_SYSTEM_PASS_BUCKETS) + reg(R_A1), 0);
        reg(R_A3) += 1;
        reg(R_A1) += 4;
      } while (reg(R_A3) < psp_load_u8(reg(R_A2)));
    }
    KIT_LABEL(0x0884bb3c);
    reg(R_T0) += 1;
    reg(R_A0) += 4;
    reg(R_A2) += 1;
    if (reg(R_T0) >= RENDER_PASS_COUNT) KIT_RETURN();
  }
  KIT_END();
}

// 0x0884bb58 render_passes_draw
// s6 = the object, s5 = the pass, s0 = the pass's bucket word, s1 = its count byte, s2 = 4 ×
// bucket, s4 = bucket, s3 = the drawable. The frame (48 bytes: s0-s6 at 0-24, ra at 28) is this
// translation's choice.
constexpr kit::frame_layout RENDER_PASSES_DRAW_FRAME{
    48, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(render_passes_draw, inner(0x0884bb94), inner(0x0884c030), inner(0x0884c048), inner(0x0884c064),
            inner(0x0884c074), inner(0x0884c0d4));
KIT_BODY(render_passes_draw) {
  KIT_BEGIN(render_passes_draw);
  KIT_FRAME_OPEN(RENDER_PASSES_DRAW_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x0884bb94);
    reg(R_A1) = reg(R_S5) & 0xFF;
    reg(R_A0) = reg(R_S6);
    KIT_CALL_NOADDR(1, render_list_begin);
    if (reg(R_V0) != 0) {
      if (reg(R_S5) == 1) {
        // The identity as the view matrix, then the camera's projection.
        ge_emit(GE_VIEW_MATRIX_START);
        for (u32 i = 0; i < 12; ++i) ge_emit(GE_VIEW_MATRIX_DATA | (i % 4 == i / 4 ? FLOAT_ONE >> 8 : 0));
        ge_emit(GE_PROJECTION_START);
        const u32 camera = psp_load_u32(CAMERA_PTR);
        for (u32 i = 0; i < 16; ++i) ge_emit(GE_PROJECTION_DATA | psp_load_u32(camera + CAMERA_PROJECTION + 4 * i) >> 8);
      }
      reg(R_S0) = reg(R_S6) + RENDER_SYSTEM_PASS_BUCKETS + 4 * reg(R_S5);
      reg(R_S1) = RENDER_PASS_BUCKET_COUNTS + reg(R_S5);
      reg(R_S2) = 0;
      reg(R_S4) = 0;
      if (psp_load_u8(reg(R_S1)) != 0) {
        do {
          KIT_LABEL(0x0884c030);
          reg(R_S3) = psp_load_u32(psp_load_u32(reg(R_S0)) + reg(R_S2));
          if (reg(R_S3) != 0) {
            reg(R_T9) = psp_load_u32(reg(R_S3) + SCENE_OBJECT_VIRTUAL_TABLE);
            do {
              KIT_LABEL(0x0884c048);
              reg(R_A0) = reg(R_S3);
              KIT_CALL_TO_NOADDR(2, psp_load_u32(reg(R_T9) + SCENE_OBJECT_VT_DRAW));
              // The link is read after the draw: a draw operation may relink its drawable.
              reg(R_S3) = psp_load_u32(reg(R_S3) + SCENE_OBJECT_DRAW_NEXT);
              if (reg(R_S3) == 0) break;
              reg(R_T9) = psp_load_u32(reg(R_S3) + SCENE_OBJECT_VIRTUAL_TABLE);
            } while (true);
          }
          KIT_LABEL(0x0884c064);
          reg(R_S4) += 1;
          reg(R_S2) += 4;
        } while (reg(R_S4) < psp_load_u8(reg(R_S1)));
      }
      KIT_LABEL(0x0884c074);
      if (reg(R_S5) == AREA_HOOK_PASS &&
          psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != 0) {
        reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
        if (reg(R_A0) != 0 && psp_load_u8(reg(R_A0) + AREA_OBJECT_OVERLAY_REQUEST) == 1) {
          KIT_CALL_NOADDR(3, area_pending_draw);
        }
      }
      reg(R_A0) = reg(R_S6);
      KIT_CALL_NOADDR(4, render_list_end);
    }
    KIT_LABEL(0x0884c0d4);
    reg(R_S5) += 1;
    if (reg(R_S5) >= RENDER_PASS_COUNT) break;
  }
  if (psp_load_u8(reg(R_S6) + RENDER_SYSTEM_COPY_PENDING) == 1) {
    reg(R_A0) = reg(R_S6);
    KIT_CALL_NOADDR(5, render_frame_copy);
    psp_store_u8(reg(R_S6) + RENDER_SYSTEM_COPY_PENDING, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
