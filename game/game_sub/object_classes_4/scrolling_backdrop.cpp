// The scrolling backdrop (area record kind 47): its initialiser, the draw in place with its
// texture scroll, the draw queueing while it runs, the start state, the running state that
// steps the counter and moves the sort point, and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/scrolling_backdrop.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {

namespace {

constexpr f32 U_STEP = 0.00390625f;                         // 1/256
constexpr f32 V_STEP = std::bit_cast<f32>(0x3D088889u);     // the float nearest 1/30
constexpr f32 FAR_AHEAD = 18000.0f;
constexpr f32 FAR_SHIFT = 10000.0f;  // added to x and z of the far point
// The camera's matrix: rows 0 to 2 its axes.

u32 scrolling_backdrop_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }

}  // namespace

// 0x09ccd738 area_scrolling_backdrop_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_scrolling_backdrop_init);
KIT_BODY(area_scrolling_backdrop_init) {
  KIT_BEGIN(area_scrolling_backdrop_init);
  AREA_LEAF_INIT_OPEN(SCROLLING_BACKDROP_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd7c8 area_scrolling_backdrop_draw: a0 record; the group in place with alpha 0 and up
// passing, the u offset by the counter's low byte or the v offset running down over 30
// updates; the offsets and the alpha test go back after. A record its creator gave no model
// draws nothing. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_BACKDROP_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_scrolling_backdrop_draw);
KIT_BODY(area_scrolling_backdrop_draw) {
  KIT_BEGIN(area_scrolling_backdrop_draw);
  if (psp_load_u32(kit::reg(R_A0) + AREA_SUB_RECORD_MODEL) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_BACKDROP_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0007);
  if ((psp_load_u16(scrolling_backdrop_params(kit::reg(R_S0)) + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS) & AREA_SCROLLING_BACKDROP_PLACEMENT_SCROLL_U) != 0) {
    const f32 u = static_cast<f32>(kit::as_signed(psp_load_u8(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER))) * U_STEP;
    ge_emit(0x4A000000 | kit::srl(std::bit_cast<u32>(u), 8));
    ge_emit(0x4B000000);
  } else if ((psp_load_u16(scrolling_backdrop_params(kit::reg(R_S0)) + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS) &
              AREA_SCROLLING_BACKDROP_PLACEMENT_SCROLL_V) != 0) {
    guest_regs.f[12] =
        1.0f - static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER))) * V_STEP;
    KIT_CALL_NOADDR(1, eboot::floorf_vfpu);
    {
      const f32 v =
          (1.0f - static_cast<f32>(kit::as_signed(psp_load_u16(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER))) * V_STEP) -
          guest_regs.f[0];
      ge_emit(0x4A000000);
      ge_emit(0x4B000000 | kit::srl(std::bit_cast<u32>(v), 8));
    }
  } else {
    ge_emit(0x4A000000);
    ge_emit(0x4B000000);
  }
  for (u32 i = 0; i < 16; ++i) psp_store_float(kit::reg(R_SP) + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + 16;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(scrolling_backdrop_params(kit::reg(R_S0)) + AREA_SCROLLING_BACKDROP_PLACEMENT_PART);
  KIT_CALL_NOADDR(3, eboot::model_draw);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccd9b0 area_scrolling_backdrop_submit: a0 record; into layer 6 at its sort point while it
// runs (kept at depth 0 when behind the camera).
KIT_ENTRIES(area_scrolling_backdrop_submit);
KIT_BODY(area_scrolling_backdrop_submit) {
  KIT_BEGIN(area_scrolling_backdrop_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(SCROLLING_BACKDROP_RUNNING_STATE, AREA_SCROLLING_BACKDROP_LAYER,
                                kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_SORT_POINT);
  KIT_END();
}

// 0x09ccda30 area_scrolling_backdrop_start: a0 record; the sort point's four lanes and the
// counter at 0, the leaf's own slot +24, then the running state.
KIT_ENTRIES(area_scrolling_backdrop_start);
KIT_BODY(area_scrolling_backdrop_start) {
  KIT_BEGIN(area_scrolling_backdrop_start);
  AREA_LEAF_START(do {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_SORT_POINT + i, 0);
    psp_store_u16(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER, 0);
  } while (0), SCROLLING_BACKDROP_RUN_STATE);
  KIT_END();
}

// 0x09ccdac0 area_scrolling_backdrop_update: a0 record; the counter steps, and the sort point
// goes under the local player (height 0) or 18,000 along the camera's view axis (shifted by
// 10,000 in x and z), by the creation flags. With no local player the point stays. The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SCROLLING_BACKDROP_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_scrolling_backdrop_update);
KIT_BODY(area_scrolling_backdrop_update) {
  KIT_BEGIN(area_scrolling_backdrop_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SCROLLING_BACKDROP_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER,
                kit::add(psp_load_u16(kit::reg(R_S0) + AREA_SCROLLING_BACKDROP_COUNTER), 1));
  if ((psp_load_u16(scrolling_backdrop_params(kit::reg(R_S0)) + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS) &
       AREA_SCROLLING_BACKDROP_PLACEMENT_FOLLOW_PLAYER) != 0) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (kit::reg(R_V0) != 0) {
      const u32 self = kit::reg(R_S0);
      psp_store_u32(self + AREA_SCROLLING_BACKDROP_SORT_POINT, psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD));
      psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 4, 0.0f);
      psp_store_u32(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 8,
                    psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_Z));
      psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 12, 0.0f);
    }
  } else if ((psp_load_u16(scrolling_backdrop_params(kit::reg(R_S0)) + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS) &
              AREA_SCROLLING_BACKDROP_PLACEMENT_FAR_AHEAD) != 0) {
    const u32 self = kit::reg(R_S0);
    const u32 m = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    const f32 ahead[3] = {0.0f, 0.0f, FAR_AHEAD};
    f32 at[3];
    for (u32 i = 0; i < 3; ++i) {
      at[i] = ahead[0] * psp_load_float(m + 4 * i) + ahead[1] * psp_load_float(m + 16 + 4 * i) +
              ahead[2] * psp_load_float(m + 32 + 4 * i);
    }
    psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT, at[0] + FAR_SHIFT);
    psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 4, at[1]);
    psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 8, at[2] + FAR_SHIFT);
    psp_store_float(self + AREA_SCROLLING_BACKDROP_SORT_POINT + 12, 0.0f);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccdc28 area_scrolling_backdrop_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_scrolling_backdrop_destruct) {
  KIT_ENTER(area_scrolling_backdrop_destruct);
  area_leaf_destruct(SCROLLING_BACKDROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
