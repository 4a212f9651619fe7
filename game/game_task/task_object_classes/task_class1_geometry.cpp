// TaskEffect (TaskClass1)'s geometry and colour-drawing routines: where the last step crossed a
// height plane, a matrix turned about its third axis to face the camera, a colour read from a
// table of colour keys, and one mesh group drawn with a colour, an alpha and a matrix. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/game_task/colour_key.h"
#include "game_records/game_task/task_effect.h"

namespace game::game_task {
namespace {

constexpr f32 FLAT_STEP = 0.0001f;  // 0x38d1b717: below it the step did not move vertically
constexpr u32 KEYS_END = 0xFFFFFFFF;

struct V3 {
  f32 x, y, z;
};
V3 load3(u32 at) { return {psp_load_float(at), psp_load_float(at + VEC4_Y), psp_load_float(at + VEC4_Z)}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
f32 dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
void store_row(u32 at, V3 v) {
  psp_store_float(at, v.x);
  psp_store_float(at + VEC4_Y, v.y);
  psp_store_float(at + VEC4_Z, v.z);
  psp_store_float(at + VEC4_W, 0.0f);
}

}  // namespace

// 0x09b80928 task_class_1_plane_crossing_point: a0 object, a1 output (3 floats). Where the step
// from the previous position crossed the plane height +284: the current position for a step
// without vertical motion, the previous one when the plane lies above it. 16-byte frame.
constexpr kit::frame_layout TASK_CLASS_1_PLANE_CROSSING_POINT_FRAME{16, {}};
KIT_BODY(task_class_1_plane_crossing_point) {
  KIT_ENTER(task_class_1_plane_crossing_point);
  KIT_FRAME_OPEN(TASK_CLASS_1_PLANE_CROSSING_POINT_FRAME);
  {
    const u32 object = kit::reg(R_A0), out = kit::reg(R_A1);
    const V3 now = load3(object + TASK_OBJECT_POSITION);
    const V3 before = load3(object + TASK_OBJECT_SECOND_POSITION);
    const f32 dy = now.y - before.y;
    const f32 h = psp_load_float(object + TASK_EFFECT_GROUND_HEIGHT);
    V3 r = now;
    if (!(actor_angle::magnitude(dy) < FLAT_STEP)) {
      if (h <= before.y || h != h || before.y != before.y) {
        const f32 t = (h - before.y) / dy;
        r = {(now.x - before.x) * t + before.x, h, before.z + (now.z - before.z) * t};
      } else {
        r = before;
      }
    }
    psp_store_float(out, r.x);
    psp_store_float(out + VEC4_Y, r.y);
    psp_store_float(out + VEC4_Z, r.z);
  }
  KIT_FRAME_RETURN();
}

// 0x09b80a00 task_class_1_face_camera_matrix: a1 a 4x4 matrix (rows of 16 bytes), a2 the point
// it is placed at. Rows 0 and 1 turned about row 2 to face the camera's position; left as they
// are when the turn has no length. 80-byte frame.
constexpr kit::frame_layout TASK_CLASS_1_FACE_CAMERA_MATRIX_FRAME{80, {}};
KIT_BODY(task_class_1_face_camera_matrix) {
  KIT_ENTER(task_class_1_face_camera_matrix);
  KIT_FRAME_OPEN(TASK_CLASS_1_FACE_CAMERA_MATRIX_FRAME);
  {
    const u32 m = kit::reg(R_A1);
    const V3 eye = load3(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_ORIGIN);
    const V3 p = load3(kit::reg(R_A2));
    const V3 d = {eye.x - p.x, eye.y - p.y, eye.z - p.z};
    const V3 z = load3(m + MATRIX4_ROW_2);
    V3 x = cross(d, z);
    const f32 xx = dot(x, x);
    if (xx == 0.0f) {
      x = {0.0f, 0.0f, 0.0f};
    } else {
      const f32 k = vec::vfpu1(6, xx);  // the reciprocal square root
      x = {x.x * k, x.y * k, x.z * k};
    }
    const V3 y = cross(z, x);
    if (dot(y, y) > FLAT_STEP) {
      store_row(m, cross(y, z));
      store_row(m + MATRIX4_ROW_1, y);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b80af8 color_keys_interpolate: a1 key table, a2 time, a3 output word; the table ends at a
// key of time -1.
KIT_BODY(color_keys_interpolate) {
  KIT_ENTER(color_keys_interpolate);
  kit::reg(R_V1) = KEYS_END;
  KIT_TAIL(color_keys_interpolate_until);
}

// 0x09b80afc color_keys_interpolate_until: a1 key table of {s32 time, u32 colour}, a2 time, a3
// output word, v1 the time that ends the table. The key's colour at its time, the four bytes
// blended between two keys; outside the keys the output is left.
KIT_BODY(color_keys_interpolate_until) {
  KIT_ENTER(color_keys_interpolate_until);
  for (;;) {
    const u32 key = kit::reg(R_A1);
    const u32 time = psp_load_u32(key + COLOUR_KEY_TIME), at = kit::reg(R_A2);
    if (time == kit::reg(R_V1)) break;
    if (time == at) {
      psp_store_u32(kit::reg(R_A3), psp_load_u32(key + COLOUR_KEY_COLOUR));
      break;
    }
    const u32 next = psp_load_u32(key + COLOUR_KEY_SIZE + COLOUR_KEY_TIME);
    if (kit::slt(time, at) != 0 && kit::slt(at, next) != 0) {
      const f32 f = static_cast<f32>(kit::as_signed(kit::sub(at, time))) /
                    static_cast<f32>(kit::as_signed(kit::sub(next, time)));
      u32 out = 0;
      for (u32 i = 0; i < 4; ++i) {
        const u32 from = psp_load_u8(key + COLOUR_KEY_COLOUR + i), to = psp_load_u8(key + COLOUR_KEY_SIZE + COLOUR_KEY_COLOUR + i);
        const u32 d = kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(to, from))) * f);
        out |= (kit::add(from, d) & 0xFF) << (8 * i);
      }
      psp_store_u32(kit::reg(R_A3), out);
      break;
    }
    kit::reg(R_A1) = kit::add(key, COLOUR_KEY_SIZE);
  }
  KIT_RETURN();
}

// 0x09b80e20 task_class_1_draw_colored_part: a1 model, a2 draw argument, a3 matrix, t0 colour
// word, t1 the byte for word +4, t2 mesh group. The matrix as the world matrix, the group's two
// colours and alpha from the colour word's bytes, its word +4, then the draw. Frame 48: the
// colour word +0, s0 +8 .. s6 +32, ra +36; s0 the model, s1 the draw argument, s2 the group, s3
// the byte.
constexpr kit::frame_layout TASK_CLASS_1_DRAW_COLORED_PART_FRAME{
    48, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_RA, 36}}};
KIT_ENTRIES(task_class_1_draw_colored_part);
KIT_BODY(task_class_1_draw_colored_part) {
  KIT_BEGIN(task_class_1_draw_colored_part);
  KIT_FRAME_OPEN(TASK_CLASS_1_DRAW_COLORED_PART_FRAME);
  psp_store_u32(kit::reg(R_SP), kit::reg(R_T0));
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S2) = kit::reg(R_T2) & 0xFFFF;
  kit::reg(R_S3) = kit::reg(R_T1);
  kit::reg(R_A0) = kit::reg(R_A3);
  kit::reg(R_A1) = kit::reg(R_S0) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_translate_load);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP));
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_SP) + 1);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_SP) + 2);
  KIT_CALL_NOADDR(2, eboot::model_part_color2_set);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP));
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_SP) + 1);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_SP) + 2);
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_SP) + 3);
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = kit::reg(R_S3) & 0xFF;
  KIT_CALL_NOADDR(5, eboot::model_set_word4);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = kit::reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
