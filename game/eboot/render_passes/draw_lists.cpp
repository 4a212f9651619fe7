// The render system's depth-sorted draw lists: an object is listed in one of 20 layers, in the
// bucket its depth in front of the camera selects (index 0 farthest); layer 7 also stays sorted
// by depth inside each bucket so its objects draw strictly back to front. The two add routines
// cull by the object's bounding sphere first and move translucent models to the sorted layer.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/render_system.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 LAYERS = 20;
constexpr u32 SORTED_LAYER = 7;
constexpr u32 TRANSLUCENT_SOURCE_LAYER = 5;
constexpr f32 FARTHEST_BEHIND = -1600.0f;

constexpr u32 OPAQUE = 0xFF;

}  // namespace

// 0x0884cbd8 draw_list_insert: a0 RenderSystem, a1 layer, a2 node, a3 the point, t0 force flag;
// v0 1 when listed. At the layer-7 walk (0x0884cd1c) a2 is the node, f0 its depth, t2 the bucket
// word's address, v1 the current node and t1 the previous one (0 for none); 0x0884cdb0 is the
// successful exit.
KIT_ENTRIES(draw_list_insert, inner(0x0884cd1c), inner(0x0884cdb0));
KIT_BODY(draw_list_insert) {
  KIT_BEGIN(draw_list_insert);
  {
    const u32 layer = reg(R_A1) & 0xFF;
    if (layer >= LAYERS) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    psp_store_u32(reg(R_A2) + SCENE_OBJECT_DRAW_NEXT, 0);
    const u32 m = psp_load_u32(CAMERA_PTR) + (CAMERA_LOOK_AT + 8);
    const f32 x = psp_load_float(reg(R_A3));
    const f32 y = psp_load_float(reg(R_A3) + 4);
    const f32 z = psp_load_float(reg(R_A3) + 8);
    f32 d = y * psp_load_float(m + 16) + x * psp_load_float(m);
    d = d + z * psp_load_float(m + 32);
    d = d + psp_load_float(m + 48);
    d = d * -1.0f;
    if (d < 0.0f) {
      if ((reg(R_T0) & 0xFF) != 1 && d < FARTHEST_BEHIND) {
        reg(R_V0) = 0;
        KIT_RETURN();
      }
      d = 0.0f;
    }
    psp_store_float(reg(R_A2) + SCENE_OBJECT_DRAW_DEPTH, d);
    const u32 camera = psp_load_u32(CAMERA_PTR);
    const s32 n = static_cast<s32>(kit::sext8(psp_load_u8(RENDER_PASS_BUCKET_COUNTS + layer)));
    const f32 near = psp_load_float(camera + CAMERA_NEAR);
    const f32 f = (d - near) / (psp_load_float(camera + CAMERA_FAR) - near);
    s32 b = static_cast<s32>(kit::trunc_w(static_cast<f32>(n) * f));
    if (b >= n) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    // A depth nearer than the nearest bucket would index past the array's end: it goes to the
    // nearest bucket instead.
    if (b < 0) b = 0;
    reg(R_T2) = psp_load_u32(reg(R_A0) + RENDER_SYSTEM_PASS_BUCKETS + 4 * layer) + 4 * (static_cast<u32>(n) - 1 - static_cast<u32>(b));
    guest_regs.f[0] = d;
    if (layer != SORTED_LAYER) {
      psp_store_u32(reg(R_A2) + SCENE_OBJECT_DRAW_NEXT, psp_load_u32(reg(R_T2)));
      psp_store_u32(reg(R_T2), reg(R_A2));
      goto listed;
    }
  }
  reg(R_V1) = psp_load_u32(reg(R_T2));
  if (reg(R_V1) == 0) {
    psp_store_u32(reg(R_T2), reg(R_A2));
    goto listed;
  }
  reg(R_T1) = 0;
  KIT_LABEL(0x0884cd1c);  // the layer-7 walk: nodes of greater depth (or NaN) stay ahead
  for (;;) {
    if (guest_regs.f[0] >= psp_load_float(reg(R_V1) + SCENE_OBJECT_DRAW_DEPTH)) {
      psp_store_u32(reg(R_A2) + SCENE_OBJECT_DRAW_NEXT, reg(R_V1));
      if (reg(R_T1) != 0) {
        psp_store_u32(reg(R_T1) + SCENE_OBJECT_DRAW_NEXT, reg(R_A2));
      } else {
        psp_store_u32(reg(R_T2), reg(R_A2));
      }
      break;
    }
    if (psp_load_u32(reg(R_V1) + SCENE_OBJECT_DRAW_NEXT) == 0) {
      psp_store_u32(reg(R_V1) + SCENE_OBJECT_DRAW_NEXT, reg(R_A2));
      break;
    }
    reg(R_T1) = reg(R_V1);
    reg(R_V1) = psp_load_u32(reg(R_V1) + SCENE_OBJECT_DRAW_NEXT);
  }
listed:
  KIT_LABEL(0x0884cdb0);  // the successful exit
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

// 0x0884c9b8 draw_list_add_object: a0 RenderSystem, a1 layer, a2 model object, a3 no-cull flag;
// v0 1 when listed. Culls by the bounding sphere scaled by the largest scale factor, moves a
// translucent model from layer 5 to layer 7. Frame of 48: the sphere's centre +0 (16 bytes),
// s0 (object) +16, s1 (RenderSystem) +20, s2 (layer) +24, s3 (flag) +28, ra +32.
constexpr kit::frame_layout DRAW_LIST_ADD_OBJECT_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_BODY(draw_list_add_object) {
  KIT_BEGIN(draw_list_add_object);
  KIT_FRAME_OPEN(DRAW_LIST_ADD_OBJECT_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A3);
  psp_store_u32(reg(R_S0) + SCENE_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS) & ~SCENE_OBJECT_LISTED);
  if ((reg(R_S3) & 0xFF) == 0) {
    {
      f32 s = psp_load_float(reg(R_S0) + MODEL_OBJECT_SCALE);
      if (s < psp_load_float(reg(R_S0) + MODEL_OBJECT_SCALE + 4)) s = psp_load_float(reg(R_S0) + MODEL_OBJECT_SCALE + 4);
      if (s < psp_load_float(reg(R_S0) + MODEL_OBJECT_AXIS_FACTOR)) s = psp_load_float(reg(R_S0) + MODEL_OBJECT_AXIS_FACTOR);
      const u32 model = psp_load_u32(reg(R_S0) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_BLOCK);
      const u32 position = reg(R_S0) + MODEL_OBJECT_POSITION;
      psp_store_float(reg(R_SP) + 0, psp_load_float(position));
      // The height the depth test takes from the model is its default y scale.
      psp_store_float(reg(R_SP) + 4, psp_load_float(position + 4) + psp_load_float(model + MODEL_DATA_BLOCK_SCALE + 4) * s * 0.5f);
      psp_store_float(reg(R_SP) + 8, psp_load_float(position + 8));
      psp_store_float(reg(R_SP) + 12, 0.0f);
      guest_regs.f[12] = psp_load_float(model + MODEL_DATA_BLOCK_RADIUS) * s;
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = reg(R_SP);
    }
    KIT_CALL_NOADDR(1, camera_sphere_visible);
    if (reg(R_V0) == 0) goto done;
  }
  if (psp_load_u8(reg(R_S0) + MODEL_OBJECT_BYTE560) != OPAQUE && (reg(R_S2) & 0xFF) == TRANSLUCENT_SOURCE_LAYER) {
    reg(R_S2) = SORTED_LAYER;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = reg(R_S0) + MODEL_OBJECT_POSITION;
  reg(R_T0) = reg(R_S3);
  KIT_CALL_NOADDR(2, draw_list_insert);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + SCENE_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS) | SCENE_OBJECT_LISTED);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884cb24 draw_list_add_simple: as draw_list_add_object for an object with its position at
// +64, culled by the unscaled radius around that point and never moved to another layer. Frame
// of 32: s0 (object) +0, s1 (RenderSystem) +4, s2 (layer) +8, s3 (flag) +12, ra +16.
constexpr kit::frame_layout DRAW_LIST_ADD_SIMPLE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_BODY(draw_list_add_simple) {
  KIT_BEGIN(draw_list_add_simple);
  KIT_FRAME_OPEN(DRAW_LIST_ADD_SIMPLE_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A3);
  psp_store_u32(reg(R_S0) + SCENE_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS) & ~SCENE_OBJECT_LISTED);
  if ((reg(R_S3) & 0xFF) == 0) {
    guest_regs.f[12] = psp_load_float(psp_load_u32(reg(R_S0) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_BLOCK) + MODEL_DATA_BLOCK_RADIUS);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S0) + SCENE_OBJECT_WORLD_TRANSLATION;
    KIT_CALL_NOADDR(1, camera_sphere_visible);
    if (reg(R_V0) == 0) goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = reg(R_S0) + SCENE_OBJECT_WORLD_TRANSLATION;
  reg(R_T0) = reg(R_S3);
  KIT_CALL_NOADDR(2, draw_list_insert);
  if (reg(R_V0) == 1) psp_store_u32(reg(R_S0) + SCENE_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + SCENE_OBJECT_FLAGS) | SCENE_OBJECT_LISTED);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
