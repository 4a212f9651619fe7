// The floating mote (area record kind 33): its initialiser with the creator's four settings, the
// billboard draw, the queueing, the start of a run and the update's shining, drift and fade out,
// and the destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/camera_record.h"
#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/floating_mote.h"

namespace game::game_sub {

namespace {

namespace mm = eboot::model_math;
namespace pulse = eboot::pulse;

constexpr u32 FADE_FRAMES = 10;
constexpr f32 DRIFT_BASE = 0.2f, DRIFT_STEP = 0.02f;

u32 options(u32 self) { return psp_load_u32(self + AREA_FLOATING_MOTE_OPTIONS); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void set(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
f32 drift_step(u32 roll, bool back) {
  const f32 d = DRIFT_BASE + static_cast<f32>(kit::as_signed(roll & 63)) * DRIFT_STEP;
  return back ? -d : d;
}

}  // namespace

// 0x09ccb958 area_floating_mote_init: a0 record, a1 options, a2 mesh group, a3 the base point,
// t0 the box sizes (16 bytes each copied). The settings wait in s1-s4 across the handler test
// (32-byte frame: s0-s4 +0..+16, ra +28).
constexpr kit::frame_layout FRAME_OF_AREA_FLOATING_MOTE_INIT{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(area_floating_mote_init);
KIT_BODY(area_floating_mote_init) {
  KIT_BEGIN(area_floating_mote_init);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLOATING_MOTE_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = kit::reg(R_T0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), FLOATING_MOTE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_OPTIONS, kit::reg(R_S1));
  psp_store_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_GROUP, kit::reg(R_S2) & 0xFFFF);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_BASE + i, psp_load_u32(kit::reg(R_S3) + i));
    psp_store_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_BOX + i, psp_load_u32(kit::reg(R_S4) + i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccba28 area_floating_mote_draw: a0 record; alpha above 0 passes, depth writes off; the
// camera's axes (scaled by its opacity when asked) at its position, white, at its opacity; then
// the standard state. 80-byte frame: the matrix at +0, s0 (record) +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_FLOATING_MOTE_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_floating_mote_draw);
KIT_BODY(area_floating_mote_draw) {
  KIT_BEGIN(area_floating_mote_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLOATING_MOTE_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::identity();
    if ((options(self) & AREA_FLOATING_MOTE_SCALED) != 0) {
      const f32 s = fl(self, AREA_FLOATING_MOTE_OPACITY);
      m = mm::scale(s, s, s);
    }
    for (u32 i = 0; i < 3; ++i) m.at(3, i) = fl(self, AREA_FLOATING_MOTE_POSITION + 4 * i);
    m = mm::rotate3(m, mm::load(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  for (u32 call = 0; call < 2; ++call) {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_GROUP);
    kit::reg(R_A2) = 255;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    if (call == 0) {
      KIT_CALL_NOADDR(2, eboot::model_part_color_set);
    } else {
      KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
    }
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_GROUP);
  kit::reg(R_A2) = pulse::float_to_unsigned(fl(kit::reg(R_S0), AREA_FLOATING_MOTE_OPACITY) * 255.0f);
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_emit(0xDBFF8007);
  ge_emit(0xE7000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccbc40 area_floating_mote_submit: a0 record; into layer 7 at its position while the running
// state is installed (a position behind the camera is dropped).
KIT_ENTRIES(area_floating_mote_submit);
KIT_BODY(area_floating_mote_submit) {
  KIT_BEGIN(area_floating_mote_submit);
  AREA_LEAF_QUEUE_WHILE_RUNNING_KEEP(FLOATING_MOTE_RUNNING_STATE, AREA_FLOATING_MOTE_LAYER, kit::reg(R_S0) + AREA_FLOATING_MOTE_POSITION, 0);
  KIT_END();
}

// 0x09ccbcc8 area_floating_mote_start: a0 record; at the base point or a random point of the box
// around it, shining for 300 to 480 frames at full opacity with a random drift direction; then
// the running state. The lane waits in s1 across its roll (16-byte frame: s0 (record) +0, s1 +4,
// ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_FLOATING_MOTE_START{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_floating_mote_start);
KIT_BODY(area_floating_mote_start) {
  KIT_BEGIN(area_floating_mote_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLOATING_MOTE_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((options(kit::reg(R_S0)) & AREA_FLOATING_MOTE_SCATTERED) != 0) {
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < 12; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4)) {
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      const u32 self = kit::reg(R_S0), lane = kit::reg(R_S1);
      const f32 size = fl(self, AREA_FLOATING_MOTE_BOX + lane);
      kit::div(kit::reg(R_V0), kit::trunc_w(size));
      set(self, AREA_FLOATING_MOTE_POSITION + lane,
          fl(self, AREA_FLOATING_MOTE_BASE + lane) + (static_cast<f32>(kit::as_signed(guest_regs.hi)) - 0.5f * size));
    }
    psp_store_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_POSITION + 12, psp_load_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_BASE + 12));
  } else {
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_POSITION + i, psp_load_u32(kit::reg(R_S0) + AREA_FLOATING_MOTE_BASE + i));
  }
  psp_store_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_PHASE, AREA_FLOATING_MOTE_SHINING);
  psp_store_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_COUNTER, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_LIFETIME, kit::mul(kit::add(kit::reg(R_V0) & 3, 5), 60));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_X_BACK, kit::reg(R_V0) & 1);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_Z_BACK, kit::reg(R_V0) & 1);
  set(kit::reg(R_S0), AREA_FLOATING_MOTE_OPACITY, 1.0f);
  AREA_LEAF_STATE_SET(5, kit::reg(R_S0), FLOATING_MOTE_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccbec0 area_floating_mote_update: a0 record. Shining: it pulses |sin(n pi / 32)| to its
// lifetime, then fades; each frame it drifts 0.2 to 1.46 along x and z and half their sum along
// y. Fading: ten frames of a tenth less, then the restart state or the end of its record.
constexpr kit::frame_layout FRAME_OF_AREA_FLOATING_MOTE_UPDATE{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_floating_mote_update);
KIT_BODY(area_floating_mote_update) {
  KIT_BEGIN(area_floating_mote_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_FLOATING_MOTE_UPDATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_PHASE) == AREA_FLOATING_MOTE_SHINING) {
    const u32 self = kit::reg(R_S0);
    psp_store_u16(self + AREA_FLOATING_MOTE_COUNTER, kit::add(psp_load_u16(self + AREA_FLOATING_MOTE_COUNTER), 1) & 0xFFFF);
    if (psp_load_u16(self + AREA_FLOATING_MOTE_COUNTER) < psp_load_u16(self + AREA_FLOATING_MOTE_LIFETIME)) {
      const f32 angle = turn::radians(static_cast<f32>(kit::as_signed(kit::sll(psp_load_u16(self + AREA_FLOATING_MOTE_COUNTER), 10))));
      set(self, AREA_FLOATING_MOTE_OPACITY, std::fabs(mm::sin(angle)));
    } else {
      psp_store_u8(self + AREA_FLOATING_MOTE_PHASE, AREA_FLOATING_MOTE_FADING);
      psp_store_u16(self + AREA_FLOATING_MOTE_COUNTER, FADE_FRAMES);
    }
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::reg(R_S1) = kit::reg(R_V0);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const u32 me = kit::reg(R_S0);
      const f32 ddx = drift_step(kit::reg(R_S1), psp_load_u8(me + AREA_FLOATING_MOTE_X_BACK) != 0);
      const f32 ddz = drift_step(kit::reg(R_V0), psp_load_u8(me + AREA_FLOATING_MOTE_Z_BACK) != 0);
      set(me, AREA_FLOATING_MOTE_POSITION, fl(me, AREA_FLOATING_MOTE_POSITION) + ddx);
      set(me, AREA_FLOATING_MOTE_POSITION + 8, fl(me, AREA_FLOATING_MOTE_POSITION + 8) + ddz);
      set(me, AREA_FLOATING_MOTE_POSITION + 4, fl(me, AREA_FLOATING_MOTE_POSITION + 4) + (ddx + ddz) / 2.0f);
    }
  } else if (psp_load_u8(kit::reg(R_S0) + AREA_FLOATING_MOTE_PHASE) == AREA_FLOATING_MOTE_FADING) {
    psp_store_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_COUNTER, kit::sub(psp_load_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_COUNTER), 1) & 0xFFFF);
    if (psp_load_u16(kit::reg(R_S0) + AREA_FLOATING_MOTE_COUNTER) != 0) {
      set(kit::reg(R_S0), AREA_FLOATING_MOTE_OPACITY,
          fl(kit::reg(R_S0), AREA_FLOATING_MOTE_OPACITY) - fl(kit::reg(R_S0), AREA_FLOATING_MOTE_OPACITY) / 10.0f);
    } else if ((options(kit::reg(R_S0)) & AREA_FLOATING_MOTE_RESTARTS) != 0) {
      AREA_LEAF_STATE_SET(3, kit::reg(R_S0), FLOATING_MOTE_AGAIN_STATE);
    } else {
      psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ccc148 area_floating_mote_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_floating_mote_destruct) {
  KIT_ENTER(area_floating_mote_destruct);
  area_leaf_destruct(FLOATING_MOTE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
