// Em54TaskObjectD's drawing: the draw-list queue of its slot and the draw of a piece, a
// camera-facing model part whose size and colour follow em54's tracks at the piece's counter
// (phase 1 with a 4 x 4 cell animation, phase 2 from a resident file), depth writes off around it;
// and the search for the first resident file of em54's list. Game thread only, while em54 holds
// the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_d.h"
#include "game_records/em54/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 DRAW_LAYER = 7;
constexpr u32 SLOT_QUEUED = 4;
constexpr u32 LIST_END = 0xFF, NO_FILE = 0xFF;
constexpr u32 ORDER_CODE = 3;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 MODEL_RECORD_SIZE = 32, MODEL_DRAW_SIZE = 16;

// The draw's 144-byte frame: the matrix +16..+79, the size +80, the rotation +96, the colour word
// +112, s0 (piece) +128, s1 (slot) +132, s2 (the resident file's entry) +136, ra +140.
constexpr u32 FRAME = 144, MATRIX_AT = 16, SIZE_AT = 80, ROTATION_AT = 96, COLOUR_AT = 112, S0_AT = 128,
              S1_AT = 132, S2_AT = 136, RA_AT = 140;

void append(u32 word) {
  const u32 p = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(p, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, p + 4);
}
u32 ge_float(f32 f) { return std::bit_cast<u32>(f) >> 8; }
u32 phase_of(u32 o) { return psp_load_u8(o + EM54_TASK_OBJECT_D_PHASE); }
u32 size_track(u32 phase) {
  return phase == 0 ? EM54_TASK_D_SIZE_TRACK_0 : phase == 1 ? EM54_TASK_D_SIZE_TRACK_1 : EM54_TASK_D_SIZE_TRACK_2;
}
u32 colour_track(u32 phase) {
  return phase == 0 ? EM54_TASK_D_COLOUR_TRACK_0 : phase == 1 ? EM54_TASK_D_COLOUR_TRACK_1 : EM54_TASK_D_COLOUR_TRACK_2;
}
f32 counter_time(u32 o) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER)))); }

// The matrix's upper 3 x 3 block times the camera's: the block's rows in the VFPU columns C100,
// C110, C120, the camera's in C200, C210, C220, vmmul.t into E000 from M100 and E200, and the
// product's columns C000, C010, C020 stored back as the block's rows.
void face_camera(u32 m) {
  const u32 cam = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(4 + r, m + 16 * r);
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(8 + r, cam + 16 * r);
  psp_vfpu_vmmul(32, 4, 40, 3);
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) psp_vfpu_sv_s(r + 32 * c, m + 16 * r + 4 * c);
}

}  // namespace

// 0x09d1ecb0 em54_first_resident_file: v0 = the cache entry (0-3) of the first file of em54's
// list that is resident, or -1. 16-byte frame: s0 (the list) +0, ra +12.
constexpr kit::frame_layout EM54_FIRST_RESIDENT_FILE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_first_resident_file) {
  KIT_BEGIN(em54_first_resident_file);
  KIT_FRAME_OPEN(EM54_FIRST_RESIDENT_FILE_FRAME);
  for (reg(R_S0) = EM54_TASK_D_FILE_CODES; psp_load_u8(reg(R_S0)) != LIST_END; reg(R_S0) = kit::add(reg(R_S0), 1)) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0));
    KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
    if ((reg(R_V0) & 0xFF) != NO_FILE) goto found;
  }
  reg(R_V0) = 0xFFFFFFFF;
found:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ed20 em54_task_object_d_draw: a0 the piece, a1 its slot.
constexpr kit::frame_layout DRAW_FRAME{
    FRAME, {{R_RA, RA_AT}, {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
KIT_BODY(em54_task_object_d_draw) {
  KIT_BEGIN(em54_task_object_d_draw);
  KIT_FRAME_OPEN(DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  if (!task_object_in_current_area(reg(R_S0))) goto done;
  if (phase_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR(1, em54_first_resident_file);
    if ((reg(R_V0) & 0xFF) == NO_FILE) goto done;
    reg(R_S2) = reg(R_V0) & 0xFF;
  }
  if (phase_of(reg(R_S0)) == 1) {
    const u32 b = kit::sext8(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) & 0xFF);
    const f32 u = static_cast<f32>(kit::as_signed(b & 3)) * 0.25f;
    const f32 v = static_cast<f32>(kit::as_signed(b) / 4) * 0.25f;
    append(GE_TEXTURE_OFFSET_U | ge_float(u));
    append(GE_TEXTURE_OFFSET_V | ge_float(v));
  }
  psp_store_float(reg(R_SP) + ROTATION_AT, 0.0f);
  psp_store_float(reg(R_SP) + ROTATION_AT + 4, 0.0f);
  psp_store_float(reg(R_SP) + ROTATION_AT + 8,
                  static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + EM54_TASK_OBJECT_D_SPIN)))) *
                      360.0f / 65536.0f / 360.0f * 6.2831855f);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = size_track(phase_of(reg(R_S0)));
  reg(R_A2) = reg(R_SP) + SIZE_AT;
  guest_regs.f[12] = counter_time(reg(R_S0));
  KIT_CALL_NOADDR(2, eboot::game_data_lookup_entry_a);
  for (u32 k = 0; k < 2; ++k) {
    const u32 at = reg(R_SP) + SIZE_AT + 4 * k;
    psp_store_float(at, psp_load_float(at) * psp_load_float(reg(R_S0) + EM54_TASK_OBJECT_D_SIZE_FACTOR));
  }
  reg(R_A0) = reg(R_SP) + SIZE_AT;
  reg(R_A1) = reg(R_SP) + ROTATION_AT;
  reg(R_A2) = reg(R_S1) + TASK_SLOT_POSITION;
  reg(R_A3) = ORDER_CODE;
  reg(R_T0) = reg(R_SP) + MATRIX_AT;
  KIT_CALL_NOADDR(3, eboot::vec3_transform_pair);
  face_camera(reg(R_SP) + MATRIX_AT);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = colour_track(phase_of(reg(R_S0)));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
  reg(R_A3) = reg(R_SP) + COLOUR_AT;
  KIT_CALL_NOADDR(4, eboot::game_data_lookup_entry_b);
  append(GE_DEPTH_WRITES_OFF);
  {
    const u32 om = psp_load_u32(OBJECT_MANAGER_PTR), phase = phase_of(reg(R_S0));
    if (phase == 2) {
      reg(R_A0) = kit::add(om + OBJECT_MANAGER_SET2_MODELS, kit::mul(MODEL_RECORD_SIZE, reg(R_S2)));
      reg(R_A1) = kit::add(om + OBJECT_MANAGER_SET2_DRAWS, kit::mul(MODEL_DRAW_SIZE, reg(R_S2)));
      reg(R_A3) = 1;
      reg(R_T0) = 1;
    } else {
      reg(R_A0) = om + OBJECT_MANAGER_SET1_MODELS;
      reg(R_A1) = om + OBJECT_MANAGER_SET1_DRAWS;
      reg(R_A3) = phase == 0 ? 81u : 78u;
      reg(R_T0) = 2;
    }
    reg(R_A2) = reg(R_SP) + MATRIX_AT;
    reg(R_T1) = psp_load_u32(reg(R_SP) + COLOUR_AT);
  }
  KIT_CALL_NOADDR(5, eboot::model_draw_with_offset);
  append(GE_TEXTURE_OFFSET_V);
  append(GE_TEXTURE_OFFSET_U);
  append(GE_DEPTH_WRITES_ON);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f0c0 em54_task_object_d_queue_draw: a0 the piece, a1 a byte (0: mark the slot queued).
// Its slot into the layer-7 draw list once per update, then the base's version. 16-byte frame:
// s0 (piece) +0, s1 (a1) +4, ra +12.
constexpr kit::frame_layout QUEUE_DRAW_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_task_object_d_queue_draw) {
  KIT_BEGIN(em54_task_object_d_queue_draw);
  KIT_FRAME_OPEN(QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    if (slot == 0 || (psp_load_u32(slot + TASK_SLOT_FLAGS) & SLOT_QUEUED) != 0) goto base;
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = DRAW_LAYER;
    reg(R_A2) = slot;
    reg(R_A3) = slot + TASK_SLOT_POSITION;
    reg(R_T0) = 0;
  }
  KIT_CALL_NOADDR(1, eboot::camera_project_point);
  if (reg(R_S1) == 0) {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | SLOT_QUEUED);
  }
base:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_task::task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
