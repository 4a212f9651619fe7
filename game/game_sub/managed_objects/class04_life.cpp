// Class 0x04, the multi-part effect: the end of its life (the elements' slots returned, the base
// kill, the destructor), the owner-joint point every part of the class places things at and the
// turn of a drawing matrix about its third axis toward the camera.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class04.h"
#include "game_records/game_sub/managed_class04_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

constexpr f32 SMALLEST_BASIS = 0.0001f;

f32 ld(u32 address) { return psp_load_float(address); }

void cross(const f32 a[3], const f32 b[3], f32 out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

// 0x09c5f088 class04_kill: a0 object; returns each element's slot, then the base kill.
// 32-byte frame: s0 (object) +12, s1 (index) +16, s2 (count) +20, s3 (element) +24, ra +28.
constexpr kit::frame_layout CLASS04_KILL_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(class04_kill, inner(0x09c5f0c8), inner(0x09c5f0f8));
KIT_BODY(class04_kill) {
  KIT_BEGIN(class04_kill);
  KIT_FRAME_OPEN(CLASS04_KILL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::sext16(psp_load_u16(CLASS04_ELEMENT_COUNTS + 2 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));
  reg(R_S1) = 0;
  reg(R_S3) = reg(R_S0) + MANAGED_CLASS04_ELEMENTS;
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    KIT_LABEL(0x09c5f0c8);  // one element
    if (psp_load_u32(reg(R_S3) + MANAGED_CLASS04_ELEMENT_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S3) + MANAGED_CLASS04_ELEMENT_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S3) = kit::add(reg(R_S3), MANAGED_CLASS04_ELEMENT_SIZE);
  }
  KIT_LABEL(0x09c5f0f8);  // the end of the loop: the base kill
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5f120 class04_joint_point_world: a0 object (its owner), a1 out (x, y, z), a2 a point
// quad in the owner joint's frame, a3 the joint; out = p.x R0 + p.y R1 + p.z R2 + T. 32-byte
// frame: s0 (out) +4, s1 (point) +8, ra +12, the work quad +16.
constexpr kit::frame_layout CLASS04_JOINT_POINT_WORLD_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(class04_joint_point_world) {
  KIT_BEGIN(class04_joint_point_world);
  KIT_FRAME_OPEN(CLASS04_JOINT_POINT_WORLD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & ~15u;
  reg(R_A0) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = reg(R_A3);
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  for (u32 c = 0; c < 3; ++c) {
    const f32 v = ld(reg(R_S1)) * ld(reg(R_V0) + 4 * c) + ld(reg(R_S1) + 4) * ld(reg(R_V0) + 16 + 4 * c) +
                  ld(reg(R_S1) + 8) * ld(reg(R_V0) + 32 + 4 * c) + ld(reg(R_V0) + 48 + 4 * c);
    psp_store_float(reg(R_SP) + 16 + 4 * c, v);
  }
  for (u32 c = 0; c < 12; c += 4) psp_store_u32(reg(R_S0) + c, psp_load_u32(reg(R_SP) + 16 + c));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5f588 class04_camera_facing_basis: a1 a 4 x 4 matrix, a2 a position quad; rows 0 and 1
// turned about row 2 so that the matrix faces the camera's point (Camera +3232), unless the
// basis would degenerate. Row 2 and the translation are never changed.
KIT_BODY(class04_camera_facing_basis) {
  KIT_ENTER(class04_camera_facing_basis);
  {
    const u32 camera = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD_Z_AXIS;
    const u32 m = reg(R_A1), p = reg(R_A2) & ~15u;
    const f32 d[3] = {ld(camera) - ld(p), ld(camera + 4) - ld(p + 4), ld(camera + 8) - ld(p + 8)};
    const f32 z[3] = {ld(m + 32), ld(m + 36), ld(m + 40)};
    f32 x[3], y[3], x_axis[3];
    cross(d, z, x);
    const f32 length2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    const f32 inv = length2 == 0.0f ? 0.0f : eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, length2);
    for (f32& e : x) e = e * inv;
    cross(z, x, y);
    if (y[0] * y[0] + y[1] * y[1] + y[2] * y[2] > SMALLEST_BASIS) {
      cross(y, z, x_axis);
      for (u32 c = 0; c < 3; ++c) {
        psp_store_float(m + 4 * c, x_axis[c]);
        psp_store_float(m + 16 + 4 * c, y[c]);
      }
      psp_store_float(m + 12, 0.0f);
      psp_store_float(m + 28, 0.0f);
    }
  }
  KIT_RETURN();
}

// 0x09c5f680 class04_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class04_destruct) {
  KIT_BEGIN(class04_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS04_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
