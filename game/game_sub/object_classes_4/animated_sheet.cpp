// The animated sheet (area record kind 24): its destructor (ahead of its initialiser in the
// code), initialiser, draw with its offsets, opacity and turn, queueing, start and animation.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/animated_sheet.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/area_yaw.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr u32 FLICKER_BASE = 64;

u32 sheet_params(u32 self) { return psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT); }
u32 sheet_options(u32 self) { return psp_load_u16(sheet_params(self) + AREA_ANIMATED_SHEET_PLACEMENT_OPTIONS); }

void emit_offsets(u32 self) {
  const u32 frame = psp_load_u16(self + AREA_ANIMATED_SHEET_FRAME);
  if ((sheet_options(self) & AREA_ANIMATED_SHEET_PLACEMENT_GRID) != 0) {
    kit::div(kit::sext16(frame), 4);
    ge_emit(0x4A000000 | (std::bit_cast<u32>(static_cast<f32>(kit::as_signed(guest_regs.hi)) / 4.0f) >> 8));
    ge_emit(0x4B000000 | (std::bit_cast<u32>(static_cast<f32>(kit::as_signed(guest_regs.lo)) / 4.0f) >> 8));
  } else if ((sheet_options(self) & AREA_ANIMATED_SHEET_PLACEMENT_FLIP) != 0) {
    ge_emit(0x4B000000 | (std::bit_cast<u32>(static_cast<f32>(kit::srl(frame, 1) & 1) * 0.5f) >> 8));
  }
}

// The sheet's matrix: its scale on the diagonal, turned toward the camera when asked, at its
// position.
void sheet_matrix(u32 self, u32 at) {
  const u32 params = sheet_params(self);
  const f32 sx = psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_SCALE), sy = psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_SCALE + 4),
            sz = psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_SCALE + 8);
  mm::mat4 m = mm::scale(sx, sy, sz);
  if ((sheet_options(self) & AREA_ANIMATED_SHEET_PLACEMENT_FACE_CAMERA) != 0) {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    const u32 yaw = area_yaw::toward(psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_POSITION) - psp_load_float(camera + CAMERA_TO_WORLD + 48),
                                     psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_POSITION + 8) -
                                         psp_load_float(camera + CAMERA_TO_WORLD + 56));
    const mm::mat4 r = mm::rot_y(turn::radians(static_cast<f32>(yaw)));
    const f32 scales[3] = {sx, sy, sz};
    for (u32 k = 0; k < 3; ++k) {
      for (u32 j = 0; j < 3; ++j) m.at(k, j) = r.at(k, j) * scales[j];
    }
  }
  for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(params + AREA_ANIMATED_SHEET_PLACEMENT_POSITION + 4 * i);
  mm::store(at, m);
}

}  // namespace

// 0x09cc7338 area_animated_sheet_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_animated_sheet_destruct) {
  KIT_ENTER(area_animated_sheet_destruct);
  area_leaf_destruct(ANIMATED_SHEET_VTABLE);
  KIT_RETURN();
}

// 0x09cc7378 area_animated_sheet_init: a0 record, a1 its creation record.
KIT_ENTRIES(area_animated_sheet_init);
KIT_BODY(area_animated_sheet_init) {
  KIT_BEGIN(area_animated_sheet_init);
  AREA_LEAF_INIT_OPEN(ANIMATED_SHEET_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc7408 area_animated_sheet_draw: a0 record; depth writes off, its texture offsets and
// flickering opacity by its options, its matrix, its group; then the offsets, alpha test and
// depth writes back whatever the options. 80-byte frame: the matrix at +0, s0 (record) +64,
// ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_ANIMATED_SHEET_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_animated_sheet_draw);
KIT_BODY(area_animated_sheet_draw) {
  KIT_BEGIN(area_animated_sheet_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ANIMATED_SHEET_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xE7000001);
  emit_offsets(kit::reg(R_S0));
  if ((sheet_options(kit::reg(R_S0)) & AREA_ANIMATED_SHEET_PLACEMENT_FLICKER) != 0) {
    ge_emit(0xDBFF0006);
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(sheet_params(kit::reg(R_S0)) + AREA_ANIMATED_SHEET_PLACEMENT_GROUP);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + AREA_ANIMATED_SHEET_OPACITY);
    KIT_CALL_NOADDR(1, eboot::model_part_alpha_set);
  }
  sheet_matrix(kit::reg(R_S0), kit::reg(R_SP));
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(sheet_params(kit::reg(R_S0)) + AREA_ANIMATED_SHEET_PLACEMENT_GROUP);
  KIT_CALL_NOADDR(3, eboot::model_draw);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xDBFF8007);
  ge_emit(0xE7000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc79b0 area_animated_sheet_submit: a0 record; into layer 7 at the creation record's
// position while the running state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_animated_sheet_submit);
KIT_BODY(area_animated_sheet_submit) {
  KIT_BEGIN(area_animated_sheet_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(ANIMATED_SHEET_RUNNING_STATE, AREA_ANIMATED_SHEET_LAYER,
                                     sheet_params(kit::reg(R_S0)) + AREA_ANIMATED_SHEET_PLACEMENT_POSITION, 0);
  KIT_END();
}

// 0x09cc7a38 area_animated_sheet_start: a0 record; a random first cell, full opacity; the leaf's
// own slot +24, then the animating state.
KIT_ENTRIES(area_animated_sheet_start);
KIT_BODY(area_animated_sheet_start) {
  KIT_BEGIN(area_animated_sheet_start);
  AREA_LEAF_START(do {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_SHEET_FRAME, kit::reg(R_V0) & 0xF);
    psp_store_u8(kit::reg(R_S0) + AREA_ANIMATED_SHEET_OPACITY, 255);
  } while (0), ANIMATED_SHEET_ANIMATE_STATE);
  KIT_END();
}

// 0x09cc7ad8 area_animated_sheet_animate: a0 record; the grid cell steps on modulo 16 (a signed
// remainder), the flip counter counts on, the flicker rolls an opacity of 64 to 127. The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_ANIMATED_SHEET_ANIMATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_animated_sheet_animate);
KIT_BODY(area_animated_sheet_animate) {
  KIT_BEGIN(area_animated_sheet_animate);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ANIMATED_SHEET_ANIMATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((sheet_options(kit::reg(R_S0)) & AREA_ANIMATED_SHEET_PLACEMENT_GRID) != 0) {
    kit::div(kit::add(kit::sext16(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_SHEET_FRAME)), 1), 16);
    psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_SHEET_FRAME, guest_regs.hi & 0xFFFF);
  }
  if ((sheet_options(kit::reg(R_S0)) & AREA_ANIMATED_SHEET_PLACEMENT_FLIP) != 0) {
    psp_store_u16(kit::reg(R_S0) + AREA_ANIMATED_SHEET_FRAME, kit::add(psp_load_u16(kit::reg(R_S0) + AREA_ANIMATED_SHEET_FRAME), 1) & 0xFFFF);
  }
  if ((sheet_options(kit::reg(R_S0)) & AREA_ANIMATED_SHEET_PLACEMENT_FLICKER) != 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(kit::reg(R_S0) + AREA_ANIMATED_SHEET_OPACITY, kit::add(kit::reg(R_V0) & 0x3F, FLICKER_BASE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
