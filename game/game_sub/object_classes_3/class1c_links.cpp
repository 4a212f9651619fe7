// Class 0x1c's chain links: a link's placement (link 0 at the anchor, pointing along its
// heading tilted by the object's elevation; every further link a segment from its
// predecessor's older history entry, so a moving anchor makes the chain trail) and a link's
// random spin. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"

namespace game::game_sub {
namespace {

// The frame (64 bytes): s0 (object) +12, s1 (link) +16, s2 (predecessor) +20, s3 (direction
// vector) +24, ra +28; the anchor's Z axis +32..+47, the history mode +48, the heading in
// angle units +56 and the angle of the turn in radians +60, the turned components +0..+11. The
// segment length is in f2 from its computation to the position step (no call between).
constexpr u32 F_TURNED = 0, F_Z_AXIS = 32, F_MODE = 48, F_HEADING = 56, F_ELEVATION = 60;
constexpr f32 TIP_LENGTH = 150.0f;

u32 link(u32 offset) { return reg(R_S1) + offset; }
f32 radians_of(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
f32 dir(u32 k) { return psp_load_float(reg(R_S3) + 4 * k); }
void set_dir(u32 k, f32 x) { psp_store_float(reg(R_S3) + 4 * k, x); }

}  // namespace

// 0x09ca4ec0 class1c_link_place: a0 object, a1 link, a2 predecessor, a3 anchor matrix (link 0),
// t0 direction vector (written for link 0, read for the others), t1 history mode (low 16 bits).
constexpr kit::frame_layout FRAME_OF_CLASS1C_LINK_PLACE{
    64, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(class1c_link_place, resume(0x09ca4f08), inner(0x09ca4f4c), inner(0x09ca4f98), inner(0x09ca4fa4),
            inner(0x09ca4fd0), inner(0x09ca4fe8), inner(0x09ca5064), inner(0x09ca507c), inner(0x09ca5114),
            inner(0x09ca511c), inner(0x09ca512c), inner(0x09ca513c), resume(0x09ca5168), inner(0x09ca516c),
            inner(0x09ca5184), inner(0x09ca51c0), inner(0x09ca51cc), inner(0x09ca51fc), inner(0x09ca5230),
            inner(0x09ca5260), inner(0x09ca5298));
KIT_BODY(class1c_link_place) {
  KIT_BEGIN(class1c_link_place);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_LINK_PLACE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  psp_store_u32(reg(R_SP) + F_MODE, reg(R_T1) & 0xFFFF);
  if (psp_load_u16(link(CLASS1C_LINK_INDEX)) != 0) goto segment;

  // Link 0: at the anchor, along its heading.
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(link(CLASS1C_LINK_POSITION + k), psp_load_u32(reg(R_A3) + 48 + k));
  class1c_copy_quad(reg(R_SP) + F_Z_AXIS, reg(R_A3) + 32);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + F_Z_AXIS);
  guest_regs.f[13] = psp_load_float(reg(R_SP) + F_Z_AXIS + 8);
  KIT_CALL(0x09ca4f00, atan2f_vfpu);
  psp_store_u32(reg(R_SP) + F_HEADING, kit::trunc_w(guest_regs.f[0] * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF);
  KIT_LABEL(0x09ca4f4c);  // straight ahead
  set_dir(0, 0.0f);
  set_dir(1, 0.0f);
  set_dir(2, 1.0f);
  KIT_LABEL(0x09ca4f98);  // the elevation
  psp_store_float(reg(R_SP) + F_ELEVATION, radians_of(static_cast<f32>(psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_ELEVATION))));
  KIT_LABEL(0x09ca4fa4);  // tilted about X, into the scratch words
  {
    const f32 e = psp_load_float(reg(R_SP) + F_ELEVATION);
    const f32 c = eboot::model_math::cos(e), s = eboot::model_math::sin(e);
    psp_store_float(reg(R_SP) + F_TURNED + 4, dir(1) * c - dir(2) * s);
    psp_store_float(reg(R_SP) + F_TURNED + 8, dir(1) * s + dir(2) * c);
  }
  KIT_LABEL(0x09ca4fd0);  // stored back
  set_dir(1, psp_load_float(reg(R_SP) + F_TURNED + 4));
  set_dir(2, psp_load_float(reg(R_SP) + F_TURNED + 8));
  KIT_LABEL(0x09ca4fe8);  // the heading in radians
  psp_store_float(reg(R_SP) + F_ELEVATION, radians_of(static_cast<f32>(psp_load_u32(reg(R_SP) + F_HEADING))));
  KIT_LABEL(0x09ca5064);  // turned about Y by it
  {
    const f32 h = psp_load_float(reg(R_SP) + F_ELEVATION);
    const f32 c = eboot::model_math::cos(h), s = eboot::model_math::sin(h);
    psp_store_float(reg(R_SP) + F_TURNED, dir(0) * c + dir(2) * s);
    psp_store_float(reg(R_SP) + F_TURNED + 8, dir(2) * c - dir(0) * s);
  }
  KIT_LABEL(0x09ca507c);  // stored back
  set_dir(0, psp_load_float(reg(R_SP) + F_TURNED));
  set_dir(2, psp_load_float(reg(R_SP) + F_TURNED + 8));
  KIT_LABEL(0x09ca5114);
  psp_store_float(link(CLASS1C_LINK_ANCHOR_OLD), psp_load_float(link(CLASS1C_LINK_POSITION)) + TIP_LENGTH * dir(0));
  KIT_LABEL(0x09ca511c);
  psp_store_float(link(CLASS1C_LINK_ANCHOR_OLD + 4), psp_load_float(link(CLASS1C_LINK_POSITION + 4)) + TIP_LENGTH * dir(1));
  KIT_LABEL(0x09ca512c);
  psp_store_float(link(CLASS1C_LINK_ANCHOR_OLD + 8), psp_load_float(link(CLASS1C_LINK_POSITION + 8)) + TIP_LENGTH * dir(2));
  KIT_LABEL(0x09ca513c);
  goto place_exit;

  // Further links: the segment length, by the index and the level.
  segment:
  if (psp_load_u16(link(CLASS1C_LINK_INDEX)) != 1) goto by_level;
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09ca5160, class1c_level_factor);
  guest_regs.f[2] = 300.0f * guest_regs.f[0];
  goto history;
  KIT_LABEL(0x09ca516c);  // by the level
  by_level:
  {
    const u32 level = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56));
    guest_regs.f[2] = kit::as_signed(level) < 0    ? 0.0f
                      : kit::as_signed(level) < 15 ? static_cast<f32>(kit::as_signed(level)) / 15.0f * 100.0f
                                                   : 100.0f;
  }
  history:
  if (psp_load_u32(reg(R_SP) + F_MODE) != 0) goto shift;
  KIT_LABEL(0x09ca5184);  // mode 0: both entries take the current values
  class1c_copy_quad(link(CLASS1C_LINK_DIRECTION_OLD), reg(R_S3));
  class1c_copy_quad(link(CLASS1C_LINK_DIRECTION_NEW), reg(R_S3));
  class1c_copy_quad(link(CLASS1C_LINK_ANCHOR_OLD), reg(R_S2) + CLASS1C_LINK_POSITION);
  class1c_copy_quad(link(CLASS1C_LINK_ANCHOR_NEW), reg(R_S2) + CLASS1C_LINK_POSITION);
  goto position;
  KIT_LABEL(0x09ca51c0);  // a shift by one entry
  shift:
  if (psp_load_u16(link(CLASS1C_LINK_INDEX)) == 1) goto current_old;
  KIT_LABEL(0x09ca51cc);
  class1c_copy_quad(link(CLASS1C_LINK_DIRECTION_OLD), link(CLASS1C_LINK_DIRECTION_NEW));
  class1c_copy_quad(link(CLASS1C_LINK_ANCHOR_OLD), link(CLASS1C_LINK_ANCHOR_NEW));
  goto current_new;
  KIT_LABEL(0x09ca51fc);  // link 1's older entry is the current one
  current_old:
  class1c_copy_quad(link(CLASS1C_LINK_DIRECTION_OLD), reg(R_S3));
  class1c_copy_quad(link(CLASS1C_LINK_ANCHOR_OLD), reg(R_S2) + CLASS1C_LINK_POSITION);
  KIT_LABEL(0x09ca5230);  // the newer entry takes the current values
  current_new:
  class1c_copy_quad(link(CLASS1C_LINK_DIRECTION_NEW), reg(R_S3));
  class1c_copy_quad(link(CLASS1C_LINK_ANCHOR_NEW), reg(R_S2) + CLASS1C_LINK_POSITION);
  KIT_LABEL(0x09ca5260);  // the position from the older entry
  position:
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(link(CLASS1C_LINK_POSITION + k), psp_load_float(link(CLASS1C_LINK_ANCHOR_OLD + k)) +
                                                         psp_load_float(link(CLASS1C_LINK_DIRECTION_OLD + k)) * guest_regs.f[2]);
  }
  KIT_LABEL(0x09ca5298);  // the exit
  place_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca52b8 class1c_link_random_spin: a1 link; a random spin angle and a step of -256 to 255.
// 16-byte frame: s0 (link) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_CLASS1C_LINK_RANDOM_SPIN{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1c_link_random_spin, resume(0x09ca52d8), resume(0x09ca52ec));
KIT_BODY(class1c_link_random_spin) {
  KIT_BEGIN(class1c_link_random_spin);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_LINK_RANDOM_SPIN);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca52d0, eboot::random16);
  psp_store_u16(reg(R_S0) + CLASS1C_LINK_SPIN, reg(R_V0));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca52e4, eboot::random16);
  psp_store_u16(reg(R_S0) + CLASS1C_LINK_SPIN_STEP, kit::sub(reg(R_V0) & 0x1FF, 256));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
