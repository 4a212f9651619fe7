// The register and Camera accessors and the vector steps the camera controllers share: quads in
// guest memory, per-frame lerps, the 16-bit angle conversions and the camera rotation built from
// one VFPU sine and cosine of the angle vector. Single precision throughout, each product and sum rounded as the guest's.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/camera_session/camera_controller.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"

namespace game::eboot::camera_maths {

constexpr f32 ANGLE_TO_RADIANS = std::bit_cast<f32>(0x38C90FDBu);  // 2 pi / 65536
constexpr f32 RADIANS_TO_ANGLE = std::bit_cast<f32>(0x4622F983u);  // 65536 / 2 pi
constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);

inline u32 camera() { return psp_load_u32(CAMERA_PTR); }
inline u32 focus_actor() { return psp_load_u32(camera() + CAMERA_FOCUS_ACTOR); }
inline u32 controller(u32 k) { return camera() + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE * k; }

struct Vec3 {
  f32 x, y, z;
};

inline f32 ld(u32 a) { return psp_load_float(a); }
inline void st(u32 a, f32 v) { psp_store_float(a, v); }
inline Vec3 load3(u32 a) { return {ld(a), ld(a + 4), ld(a + 8)}; }
inline void store3(u32 a, Vec3 v) {
  st(a, v.x);
  st(a + 4, v.y);
  st(a + 8, v.z);
}
inline void copy_words(u32 dst, u32 src, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u32(dst + 4 * i, psp_load_u32(src + 4 * i));
}
inline void copy_quad(u32 dst, u32 src) { copy_words(dst, src, 4); }
inline f32 lerp(f32 a, f32 b, f32 k) { return a + (b - a) * k; }
// a k + b (1 - k), the blend of a start value a into b by the weight k.
inline f32 blend(f32 a, f32 b, f32 k) { return a * k + b * (1.0f - k); }

// A radian value as a 16-bit angle (truncated toward zero) and a signed 16-bit angle as radians.
inline u32 to_angle(f32 radians) { return kit::trunc_w(radians * RADIANS_TO_ANGLE); }
inline f32 to_radians(u32 angle) {
  return static_cast<f32>(static_cast<s32>(kit::sext16(angle))) * ANGLE_TO_RADIANS;
}

inline f32 vsin(f32 radians) { return vfpu_inline::unary(vfpu_inline::VSIN, radians * TWO_OVER_PI); }
inline f32 vcos(f32 radians) { return vfpu_inline::unary(vfpu_inline::VCOS, radians * TWO_OVER_PI); }

// R v with R = Rz(g) Ry(b) Rx(a), the camera rotation of the angle vector (a, b, g).
inline Vec3 rotate(f32 a, f32 b, f32 g, Vec3 v) {
  const f32 sa = vsin(a), ca = vcos(a), sb = vsin(b), cb = vcos(b), sg = vsin(g), cg = vcos(g);
  const Vec3 r0{cb * cg, sa * sb * cg - ca * sg, ca * sb * cg + sa * sg};
  const Vec3 r1{cb * sg, sa * sb * sg + ca * cg, ca * sb * sg - sa * cg};
  const Vec3 r2{-sb, sa * cb, ca * cb};
  return {r0.x * v.x + r0.y * v.y + r0.z * v.z, r1.x * v.x + r1.y * v.y + r1.z * v.z,
          r2.x * v.x + r2.y * v.y + r2.z * v.z};
}

// The heading of a view: atan2(eye.x - target.x, eye.z - target.z) as a 16-bit angle.
inline u32 view_heading(u32 eye, u32 target) {
  return to_angle(vfpu_inline::atan2(ld(eye) - ld(target), ld(eye + 8) - ld(target + 8)));
}

}  // namespace game::eboot::camera_maths
