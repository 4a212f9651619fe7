// The timed view sweep (area record kind 15): its initialiser, the draw over everything with its
// own projection and one or two texture passes, the queueing while active, the start of the
// first wait, the update's waits and active frames in front of the camera, and the destructor.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/view_sweep.h"

namespace game::game_sub {

namespace {

namespace pulse = eboot::pulse;

constexpr u32 FIRST_WAIT = 1200;
constexpr u32 ACTIVE_FRAMES = 256;
constexpr u32 SECOND_PASS_BELOW = 129;
constexpr f32 AHEAD = -40.0f;
constexpr f32 SWEEP_FOV = std::bit_cast<f32>(0x3F5F66F4u);  // 50 degrees
constexpr f32 FIRST_PASS_RATE = 0.00390625f;                // a 256th a frame
constexpr f32 SECOND_PASS_RATE = 0.0078125f;                // a 128th

// The draw's 144-byte frame: the world matrix at +0, the projection at +64, s0 (record) +128,
// ra +140.
constexpr u32 DRAW_FRAME = 144;
constexpr u32 DRAW_PROJECTION = 64;

u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 sweep_group(u32 self) { return psp_load_u16(psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT) + AREA_VIEW_SWEEP_PLACEMENT_GROUP); }

void emit_projection(u32 matrix) {
  ge_emit(0x3E000000);
  for (u32 i = 0; i < 16; ++i) ge_emit(0x3F000000 | (psp_load_u32(matrix + 4 * i) >> 8));
}

}  // namespace

// 0x09cc2958 area_view_sweep_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_view_sweep_init);
KIT_BODY(area_view_sweep_init) {
  KIT_BEGIN(area_view_sweep_init);
  AREA_LEAF_INIT_OPEN(VIEW_SWEEP_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc29e8 area_view_sweep_draw: a0 record. Alpha above 0 passes, depth writes are off and the
// depth test always passes; the camera's axes at its position, a 50-degree projection, the
// texture's v offset sweeping from 1 down over the 256 frames (and twice as fast in a second pass
// over the first 129); then the standard state and the camera's projection back.
constexpr kit::frame_layout FRAME_OF_AREA_VIEW_SWEEP_DRAW{DRAW_FRAME, {{R_S0, 128}, {R_RA, 140}}};
KIT_ENTRIES(area_view_sweep_draw);
KIT_BODY(area_view_sweep_draw) {
  KIT_BEGIN(area_view_sweep_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_VIEW_SWEEP_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  ge_emit(0xDE000001);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(kit::reg(R_SP) + 4 * i, psp_load_u32(camera() + CAMERA_TO_WORLD + 4 * i));
  for (u32 i = 0; i < 3; ++i) psp_store_u32(kit::reg(R_SP) + 48 + 4 * i, psp_load_u32(kit::reg(R_S0) + AREA_VIEW_SWEEP_POSITION + 4 * i));
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = camera();
  kit::reg(R_A1) = kit::reg(R_SP) + DRAW_PROJECTION;
  guest_regs.f[12] = SWEEP_FOV;
  guest_regs.f[13] = psp_load_float(camera() + CAMERA_ASPECT);
  guest_regs.f[14] = psp_load_float(camera() + CAMERA_NEAR);
  guest_regs.f[15] = psp_load_float(camera() + CAMERA_FAR);
  KIT_CALL_NOADDR(2, eboot::matrix_perspective);
  emit_projection(kit::reg(R_SP) + DRAW_PROJECTION);
  ge_emit(0x4B000000 | (std::bit_cast<u32>(1.0f - static_cast<f32>(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER)) *
                                                      FIRST_PASS_RATE) >> 8));
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = sweep_group(kit::reg(R_S0));
  kit::reg(R_A2) = pulse::float_to_unsigned(psp_load_float(kit::reg(R_S0) + AREA_VIEW_SWEEP_OPACITY) * 255.0f);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  for (u32 call = 0; call < 2; ++call) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = sweep_group(kit::reg(R_S0));
    kit::reg(R_A2) = 255;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    if (call == 0) {
      KIT_CALL_NOADDR(4, eboot::model_part_color_set);
    } else {
      KIT_CALL_NOADDR(5, eboot::model_part_color2_set);
    }
  }
  KIT_CALL_NOADDR_WITH(6, eboot::model_draw, psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL), 0,
                       psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD),
                       sweep_group(kit::reg(R_S0)) & 0xFF);
  if (psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER) < SECOND_PASS_BELOW) {
    ge_emit(0x4B000000 | (std::bit_cast<u32>(1.0f - static_cast<f32>(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER)) *
                                                        SECOND_PASS_RATE) >> 8));
    KIT_CALL_NOADDR_WITH(7, eboot::model_draw, psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL), 0,
                         psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD),
                         sweep_group(kit::reg(R_S0)) & 0xFF);
  }
  ge_emit(0x4B000000);
  ge_emit(0xE7000000);
  ge_emit(0xDE000005);
  ge_emit(0xDBFF8007);
  emit_projection(camera() + CAMERA_PROJECTION);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3218 area_view_sweep_submit: a0 record; into layer 8 at its position while the running
// state is installed and it is active (kept at depth 0 behind the camera). The record lives in
// s0 (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(area_view_sweep_submit);
KIT_BODY(area_view_sweep_submit) {
  KIT_BEGIN(area_view_sweep_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(VIEW_SWEEP_RUNNING_STATE, psp_load_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE) == AREA_VIEW_SWEEP_ACTIVE,
                                     AREA_VIEW_SWEEP_LAYER, kit::reg(R_S0) + AREA_VIEW_SWEEP_POSITION, 1);
  KIT_END();
}

// 0x09cc32a8 area_view_sweep_start: a0 record; waiting from 0 for 1,200 frames, transparent;
// the leaf's own slot +24, then the running state.
KIT_ENTRIES(area_view_sweep_start);
KIT_BODY(area_view_sweep_start) {
  KIT_BEGIN(area_view_sweep_start);
  AREA_LEAF_START(do {
    psp_store_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE, AREA_VIEW_SWEEP_WAITING);
    psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER, 0);
    psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_WAIT, FIRST_WAIT);
    psp_store_u32(kit::reg(R_S0) + AREA_VIEW_SWEEP_OPACITY, 0);
  } while (0), VIEW_SWEEP_RUN_STATE);
  KIT_END();
}

// 0x09cc3338 area_view_sweep_update: a0 record. A wait counts to its length and turns active in
// the same frame; an active frame below 256 is opaque 40 units ahead of the camera; the 256th
// draws the next wait of 1,200 to 2,223 frames. The record lives in s0 (16-byte frame: s0 +0,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_VIEW_SWEEP_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_view_sweep_update);
KIT_BODY(area_view_sweep_update) {
  KIT_BEGIN(area_view_sweep_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_VIEW_SWEEP_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE) == AREA_VIEW_SWEEP_WAITING) {
    psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER), 1) & 0xFFFF);
    if (psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER) < psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_WAIT)) goto done;
    psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER, 0);
    psp_store_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE, AREA_VIEW_SWEEP_ACTIVE);
  }
  if (psp_load_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE) == AREA_VIEW_SWEEP_ACTIVE) {
    psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER), 1) & 0xFFFF);
    if (psp_load_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER) < ACTIVE_FRAMES) {
      const u32 self = kit::reg(R_S0);
      const u32 axis = camera() + CAMERA_TO_WORLD + 32, at = camera() + CAMERA_TO_WORLD + 48;
      psp_store_float(self + AREA_VIEW_SWEEP_OPACITY, 1.0f);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(self + AREA_VIEW_SWEEP_POSITION + i, psp_load_float(axis + i) * AHEAD + psp_load_float(at + i));
      }
      psp_store_u32(self + AREA_VIEW_SWEEP_POSITION + 12, psp_load_u32(axis + 12));
    } else {
      psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_COUNTER, 0);
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(kit::reg(R_S0) + AREA_VIEW_SWEEP_WAIT, kit::add(kit::reg(R_V0) & 0x3FF, FIRST_WAIT));
      psp_store_u8(kit::reg(R_S0) + AREA_VIEW_SWEEP_PHASE, AREA_VIEW_SWEEP_WAITING);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc3440 area_view_sweep_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_view_sweep_destruct) {
  KIT_ENTER(area_view_sweep_destruct);
  area_leaf_destruct(VIEW_SWEEP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
