// The animated mesh (area record kind 19): its initialiser with the creator's six settings, the
// draw with its facing or spin and its flip-book or scroll offsets, the queueing, the start, the
// update of the two counters and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/animated_mesh.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/area_yaw.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;

constexpr f32 FULL_TURN_RADIANS = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 PAUSE_BIT = 1;  // of the GameState's frame counter: odd frames

// The draw's 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr u32 DRAW_FRAME = 80;

u32 options(u32 self) { return psp_load_u32(self + AREA_ANIMATED_MESH_OPTIONS); }
f32 as_float(u32 x) { return static_cast<f32>(x); }

// The heading from the camera to the record, turned a quarter turn: the record faces the camera.
u32 facing_yaw(u32 self) {
  const u32 camera = psp_load_u32(CAMERA_PTR);
  return area_yaw::toward(psp_load_float(self + AREA_ANIMATED_MESH_POSITION) - psp_load_float(camera + CAMERA_TO_WORLD + 48),
                          psp_load_float(self + AREA_ANIMATED_MESH_POSITION + 8) - psp_load_float(camera + CAMERA_TO_WORLD + 56));
}

void turn_about_y(mm::mat4& m, f32 phi) {
  const f32 c = mm::cos(phi), s = mm::sin(phi);
  m.at(0, 0) = c;
  m.at(0, 2) = -s;
  m.at(2, 0) = s;
  m.at(2, 2) = c;
}

void emit_offsets(u32 self) {
  const u32 opts = options(self);
  const u32 u = psp_load_u32(self + AREA_ANIMATED_MESH_U_COUNTER), v = psp_load_u32(self + AREA_ANIMATED_MESH_V_COUNTER);
  f32 su = 0.0f, sv = 0.0f;
  if ((opts & AREA_ANIMATED_MESH_FLIP_4X4) != 0) {
    su = as_float(u & 3) * 0.25f;
    sv = as_float(kit::srl(v, 2) & 3) * 0.25f;
  } else if ((opts & AREA_ANIMATED_MESH_FLIP_8X4) != 0) {
    su = as_float(u & 7) * 0.125f;
    sv = as_float(kit::srl(v, 3) & 3) * 0.125f;
  } else if ((opts & AREA_ANIMATED_MESH_FLIP_8X8) != 0) {
    su = as_float(u & 7) * 0.125f;
    sv = as_float(kit::srl(v, 3) & 7) * 0.125f;
  } else {
    const u32 u_period = psp_load_u32(self + AREA_ANIMATED_MESH_U_PERIOD), v_period = psp_load_u32(self + AREA_ANIMATED_MESH_V_PERIOD);
    if (u_period != 0) {
      su = kit::div_s(as_float(u), as_float(u_period));
      if ((opts & AREA_ANIMATED_MESH_REVERSE_U) != 0) su = 1.0f - su;
      ge_emit(0x4A000000 | (std::bit_cast<u32>(su) >> 8));
    }
    if (v_period != 0 && (opts & AREA_ANIMATED_MESH_SPIN) == 0) {
      sv = kit::div_s(as_float(v), as_float(v_period));
      if ((opts & AREA_ANIMATED_MESH_REVERSE_V) != 0) sv = 1.0f - sv;
      ge_emit(0x4B000000 | (std::bit_cast<u32>(sv) >> 8));
    }
    return;
  }
  ge_emit(0x4A000000 | (std::bit_cast<u32>(su) >> 8));
  ge_emit(0x4B000000 | (std::bit_cast<u32>(sv) >> 8));
}

}  // namespace

// 0x09cc4190 area_animated_mesh_init: a0 record, a1 options, a2 the position (16 bytes copied),
// a3 U period, t0 V period, t1 alpha-test reference, t2 mesh group. The settings wait in s1-s6
// across the handler test (32-byte frame: s0-s6 +0..+24, ra +28).
constexpr kit::frame_layout FRAME_OF_AREA_ANIMATED_MESH_INIT{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_animated_mesh_init);
KIT_BODY(area_animated_mesh_init) {
  KIT_BEGIN(area_animated_mesh_init);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ANIMATED_MESH_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  kit::reg(R_S5) = kit::reg(R_T1);
  kit::reg(R_S6) = kit::reg(R_T2);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), ANIMATED_MESH_START_STATE);
  {
    const u32 self = kit::reg(R_S0);
    psp_store_u32(self + AREA_ANIMATED_MESH_OPTIONS, kit::reg(R_S1));
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + AREA_ANIMATED_MESH_POSITION + i, psp_load_u32(kit::reg(R_S2) + i));
    psp_store_u32(self + AREA_ANIMATED_MESH_U_PERIOD, kit::reg(R_S3));
    psp_store_u32(self + AREA_ANIMATED_MESH_V_PERIOD, kit::reg(R_S4));
    psp_store_u8(self + AREA_ANIMATED_MESH_ALPHA_REF, kit::reg(R_S5) & 0xFF);
    psp_store_u16(self + AREA_ANIMATED_MESH_GROUP, kit::reg(R_S6) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc4278 area_animated_mesh_draw: a0 record; its alpha reference (and no depth writes when
// asked), at its position facing the camera or spinning once per V period, its texture offsets
// by the first matching animation, then the standard alpha test, depth writes and offsets back.
constexpr kit::frame_layout FRAME_OF_AREA_ANIMATED_MESH_DRAW{DRAW_FRAME, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_animated_mesh_draw);
KIT_BODY(area_animated_mesh_draw) {
  KIT_BEGIN(area_animated_mesh_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ANIMATED_MESH_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0);
    ge_emit(0xDBFF0007 | kit::sll(psp_load_u8(self + AREA_ANIMATED_MESH_ALPHA_REF), 8));
    if ((options(self) & AREA_ANIMATED_MESH_NO_DEPTH_WRITE) != 0) ge_emit(0xE7000001);
    mm::mat4 m = mm::identity();
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(self + AREA_ANIMATED_MESH_POSITION + 4 * i);
    if ((options(self) & AREA_ANIMATED_MESH_FACE_CAMERA) != 0) {
      turn_about_y(m, 360.0f * as_float(facing_yaw(self)) / 65536.0f / 360.0f * FULL_TURN_RADIANS);
    } else if ((options(self) & AREA_ANIMATED_MESH_SPIN) != 0) {
      turn_about_y(m, kit::div_s(as_float(psp_load_u32(self + AREA_ANIMATED_MESH_V_COUNTER)), as_float(psp_load_u32(self + AREA_ANIMATED_MESH_V_PERIOD))) *
                          360.0f / 360.0f * FULL_TURN_RADIANS);
    }
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  emit_offsets(kit::reg(R_S0));
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + AREA_ANIMATED_MESH_GROUP);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  ge_emit(0xDBFF8007);
  if ((options(kit::reg(R_S0)) & AREA_ANIMATED_MESH_NO_DEPTH_WRITE) != 0) ge_emit(0xE7000000);
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cc4bd8 area_animated_mesh_submit: a0 record; into layer 7 (when asked) or 6 at its position
// while the running state is installed (kept at depth 0 behind the camera).
KIT_ENTRIES(area_animated_mesh_submit);
KIT_BODY(area_animated_mesh_submit) {
  KIT_BEGIN(area_animated_mesh_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING(ANIMATED_MESH_RUNNING_STATE,
                                (options(kit::reg(R_S0)) & AREA_ANIMATED_MESH_LAYER_7) != 0 ? 7 : 6,
                                kit::reg(R_S0) + AREA_ANIMATED_MESH_POSITION);
  KIT_END();
}

// 0x09cc4c88 area_animated_mesh_start: a0 record; both counters from 0, the leaf's own slot +24,
// then the running state.
KIT_ENTRIES(area_animated_mesh_start);
KIT_BODY(area_animated_mesh_start) {
  KIT_BEGIN(area_animated_mesh_start);
  AREA_LEAF_START(do {
    psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_MESH_U_COUNTER, 0);
    psp_store_u32(kit::reg(R_S0) + AREA_ANIMATED_MESH_V_COUNTER, 0);
  } while (0), ANIMATED_MESH_RUN_STATE);
  KIT_END();
}

// 0x09cc4d08 area_animated_mesh_update: a0 record; the counters wrap at the scroll periods (a
// period of 0 leaves the count), or run free for a flip-book, a pausable one only on the game's
// even frames (bit 0 of its frame counter clear).
KIT_BODY(area_animated_mesh_update) {
  KIT_ENTER(area_animated_mesh_update);
  const u32 self = kit::reg(R_A0);
  const u32 opts = options(self);
  if ((opts & AREA_ANIMATED_MESH_FLIP_BOOKS) == 0) {
    kit::divu(kit::add(psp_load_u32(self + AREA_ANIMATED_MESH_U_COUNTER), 1), psp_load_u32(self + AREA_ANIMATED_MESH_U_PERIOD));
    psp_store_u32(self + AREA_ANIMATED_MESH_U_COUNTER, guest_regs.hi);
    kit::divu(kit::add(psp_load_u32(self + AREA_ANIMATED_MESH_V_COUNTER), 1), psp_load_u32(self + AREA_ANIMATED_MESH_V_PERIOD));
    psp_store_u32(self + AREA_ANIMATED_MESH_V_COUNTER, guest_regs.hi);
  } else if ((opts & AREA_ANIMATED_MESH_PAUSABLE) == 0 ||
             (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & PAUSE_BIT) == 0) {
    psp_store_u32(self + AREA_ANIMATED_MESH_U_COUNTER, kit::add(psp_load_u32(self + AREA_ANIMATED_MESH_U_COUNTER), 1));
    psp_store_u32(self + AREA_ANIMATED_MESH_V_COUNTER, kit::add(psp_load_u32(self + AREA_ANIMATED_MESH_V_COUNTER), 1));
  }
  KIT_RETURN();
}

// 0x09cc4db8 area_animated_mesh_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_animated_mesh_destruct) {
  KIT_ENTER(area_animated_mesh_destruct);
  area_leaf_destruct(ANIMATED_MESH_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
