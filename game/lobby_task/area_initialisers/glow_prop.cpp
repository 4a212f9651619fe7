// The glow area prop (kind 39): a mesh group of the stage model drawn additively where its owner
// stood, its scale and transparency following key-frame curves that change as the owner passes
// its phases 1, 2 and 3; it lives only in the lobby's scene mode 6. Its initialiser, start and
// run handlers, queueing, draw and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/area_prop_glow.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr u32 PASS = 7;
constexpr u32 LIVING_SCENE_MODE = 6;
constexpr u32 MESH_GROUP = 14;
constexpr u32 OPEN_FRAMES = 8;
constexpr u32 FADE_FRAMES = 60;
constexpr u32 FULL_FRAMES = 30;

u32 byte(u32 self, u32 offset) { return psp_load_u8(self + offset); }
u32 half(u32 self, u32 offset) { return psp_load_u16(self + offset); }
void set_scale(u32 self, f32 x, f32 y, f32 z, f32 w) {
  const f32 v[4] = {x, y, z, w};
  for (u32 i = 0; i < 4; ++i) psp_store_float(self + AREA_PROP_GLOW_SCALE + 4 * i, v[i]);
}
void set_curves(u32 self, u32 scale, u32 alpha) {
  psp_store_u32(self + AREA_PROP_GLOW_SCALE_CURVE, scale);
  psp_store_u32(self + AREA_PROP_GLOW_ALPHA_CURVE, alpha);
  psp_store_u16(self + AREA_PROP_GLOW_COUNTER, 0);
}
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }
bool over(u32 self) { return half(self, AREA_PROP_GLOW_COUNTER) > half(self, AREA_PROP_GLOW_LIMIT); }

// The state table, after the curves of this update.
void step_state(u32 self) {
  const u32 state = byte(self, AREA_PROP_GLOW_STATE);
  const u32 phase = psp_load_u8(psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT) + GAME_ACTOR_LAYER_NUMBER);
  if (state == 0) {
    if (!over(self)) return;
    set_curves(self, 0, 0);
    psp_store_u8(self + AREA_PROP_GLOW_STATE, 1);
  } else if (state == 1) {
    if (phase != 1) return;
    set_curves(self, GLOW_WAIT_SCALE_CURVE, GLOW_WAIT_ALPHA_CURVE);
    psp_store_u8(self + AREA_PROP_GLOW_STATE, 2);
  } else if (state == 2) {
    if (phase == 2) {
      psp_store_u16(self + AREA_PROP_GLOW_LIMIT, FADE_FRAMES);
      set_curves(self, GLOW_FADE_SCALE_CURVE, GLOW_FADE_ALPHA_CURVE);
      psp_store_u8(self + AREA_PROP_GLOW_STATE, 3);
    } else if (phase == 3) {
      psp_store_u16(self + AREA_PROP_GLOW_LIMIT, FULL_FRAMES);
      set_curves(self, 0, 0);
      set_scale(self, 1.0f, 1.0f, 1.0f, 1.0f);
      psp_store_u8(self + AREA_PROP_GLOW_ALPHA, 255);
      psp_store_u8(self + AREA_PROP_GLOW_STATE, 4);
    }
  } else if (state == 3 || state == 4) {
    if (over(self)) end(self);
  }
}

}  // namespace

// 0x09afc448 area_rec_init_f: a0 record, a1 the owner actor.
KIT_ENTRIES(area_rec_init_f);
KIT_BODY(area_rec_init_f) {
  KIT_BEGIN(area_rec_init_f);
  AREA_LEAF_INIT_OPEN(GLOW_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  AREA_LEAF_INIT_CLOSE();
  KIT_END();
}

// 0x09afc4d8 area_prop_glow_draw: a0 record; the mesh group at its scale and position, added
// to the frame at its alpha with depth writes off. 80-byte frame: the matrix at +0, s0 (record)
// +64, ra +68.
constexpr kit::frame_layout FRAME_OF_AREA_PROP_GLOW_DRAW{80, {{R_S0, 64}, {R_RA, 68}}};
KIT_ENTRIES(area_prop_glow_draw);
KIT_BODY(area_prop_glow_draw) {
  KIT_BEGIN(area_prop_glow_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_GLOW_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  ge_emit(0xDBFF0006);
  ge_emit(0xE7000001);
  {
    const u32 self = kit::reg(R_S0);
    mm::mat4 m = mm::identity();
    for (u32 i = 0; i < 3; ++i) {
      m.at(i, i) = psp_load_float(self + AREA_PROP_GLOW_SCALE + 4 * i);
      m.at(3, i) = psp_load_float(self + AREA_PROP_GLOW_POSITION + 4 * i);
    }
    mm::store(kit::reg(R_SP), m);
  }
  kit::reg(R_A0) = kit::reg(R_SP);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = half(kit::reg(R_S0), AREA_PROP_GLOW_MESH_GROUP);
  kit::reg(R_A2) = 2;
  KIT_CALL_NOADDR(2, eboot::model_set_word4);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = half(kit::reg(R_S0), AREA_PROP_GLOW_MESH_GROUP);
  kit::reg(R_A2) = byte(kit::reg(R_S0), AREA_PROP_GLOW_ALPHA);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = half(kit::reg(R_S0), AREA_PROP_GLOW_MESH_GROUP);
  kit::reg(R_A2) = 255;
  kit::reg(R_A3) = 255;
  kit::reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_MODEL);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_SET_RECORD);
  kit::reg(R_A3) = byte(kit::reg(R_S0), AREA_PROP_GLOW_MESH_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_emit(0xE7000000);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc628 area_prop_glow_queue: a0 record; into pass 7 at its position while the draw-state
// record is installed and it is not wholly transparent (a point behind the camera is dropped).
KIT_ENTRIES(area_prop_glow_queue);
KIT_BODY(area_prop_glow_queue) {
  KIT_BEGIN(area_prop_glow_queue);
  AREA_LEAF_QUEUE_WHILE_RUNNING_WHEN(GLOW_DRAW_STATE, byte(kit::reg(R_S0), AREA_PROP_GLOW_ALPHA) != 0, PASS,
                                     kit::reg(R_S0) + AREA_PROP_GLOW_POSITION, 0);
  KIT_END();
}

// 0x09afc6b8 area_prop_glow_start: a0 record; state 0 at the owner's position, flat and opaque,
// the opening scale curve; the class's own set-up (slot +24), then the run record. The record
// lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_GLOW_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_glow_start);
KIT_BODY(area_prop_glow_start) {
  KIT_BEGIN(area_prop_glow_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_GLOW_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 self = kit::reg(R_S0), owner = psp_load_u32(self + AREA_SUB_RECORD_PLACEMENT);
    psp_store_u8(self + AREA_PROP_GLOW_STATE, 0);
    psp_store_u16(self + AREA_PROP_GLOW_COUNTER, 0);
    psp_store_u8(self + AREA_PROP_GLOW_ALPHA, 255);
    psp_store_u16(self + AREA_PROP_GLOW_MESH_GROUP, MESH_GROUP);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + AREA_PROP_GLOW_POSITION + i, psp_load_u32(owner + GAME_ACTOR_POSITION + i));
    psp_store_u16(self + AREA_PROP_GLOW_LIMIT, OPEN_FRAMES);
    psp_store_u32(self + AREA_PROP_GLOW_SCALE_CURVE, GLOW_OPEN_SCALE_CURVE);
    psp_store_u32(self + AREA_PROP_GLOW_ALPHA_CURVE, 0);
    set_scale(self, 0.0f, 1.0f, 0.0f, 1.0f);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_VTABLE) + AREA_SUB_RECORD_VT_START));
  AREA_PROP_COPY_HANDLER(2, kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER, GLOW_RUN_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afc7c8 area_prop_glow_run: a0 record; ends outside scene mode 6; else the counter and the
// curves step on and the state answers the owner's phase. The record lives in s0 (16-byte frame:
// the alpha curve's value at +0, s0 +4, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_GLOW_RUN{16, {{R_S0, 4}, {R_RA, 12}}};
KIT_ENTRIES(area_prop_glow_run);
KIT_BODY(area_prop_glow_run) {
  KIT_BEGIN(area_prop_glow_run);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_GLOW_RUN);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::object_get_word108);
  if (kit::reg(R_V0) != LIVING_SCENE_MODE) {
    end(kit::reg(R_S0));
  } else {
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_GLOW_COUNTER, kit::add(half(kit::reg(R_S0), AREA_PROP_GLOW_COUNTER), 1) & 0xFFFF);
    if (psp_load_u32(kit::reg(R_S0) + AREA_PROP_GLOW_SCALE_CURVE) != 0) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_PROP_GLOW_SCALE_CURVE);
      kit::reg(R_A2) = kit::reg(R_S0) + AREA_PROP_GLOW_SCALE;
      guest_regs.f[12] = static_cast<f32>(half(kit::reg(R_S0), AREA_PROP_GLOW_COUNTER));
      KIT_CALL_NOADDR(2, eboot::key_lerp_vec3);
    }
    if (psp_load_u32(kit::reg(R_S0) + AREA_PROP_GLOW_ALPHA_CURVE) != 0) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + AREA_PROP_GLOW_ALPHA_CURVE);
      kit::reg(R_A2) = kit::reg(R_SP);
      guest_regs.f[12] = static_cast<f32>(half(kit::reg(R_S0), AREA_PROP_GLOW_COUNTER));
      KIT_CALL_NOADDR(3, eboot::key_lerp_scalar);
      psp_store_u8(kit::reg(R_S0) + AREA_PROP_GLOW_ALPHA, kit::trunc_w(psp_load_float(kit::reg(R_SP)) * 255.0f) & 0xFF);
    }
    step_state(kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afca60 area_prop_glow_destruct: a0 record or 0 (a1 ignored); v0 = a0.
KIT_BODY(area_prop_glow_destruct) {
  KIT_ENTER(area_prop_glow_destruct);
  area_prop::destruct(GLOW_PROP_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
