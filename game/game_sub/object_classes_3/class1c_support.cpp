// Small routines of the class-0x1c effect: its level's size factor, the placement behind its
// owner's joint 14, one of three owner joints read into a vector, the follow test, the deleting
// destructor, and the draw of several distinct small random numbers. Game thread only.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game/eboot/system_services/camera.h"
#include "game/game_task/actor_core/game_actor.h"

namespace game::game_sub {
namespace {

f32 as_float(u32 bits) { return std::bit_cast<f32>(bits); }

// The owner's action step byte at which the object stops following it.
constexpr u32 CLASS1C_OWNER_LEAVES_STEP = 3;

}  // namespace

// 0x09ca5d20 class1c_level_factor: a0 object; f0 = 1.0, or for kind 0 a factor growing from
// 0.2 to 1.0 over the levels 0 to 15.
KIT_ENTRIES(class1c_level_factor);
KIT_BODY(class1c_level_factor) {
  KIT_ENTER(class1c_level_factor);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT) != 0) {
    guest_regs.f[0] = 1.0f;
  } else {
    const u32 level = kit::sext16(psp_load_u16(reg(R_A0) + MANAGED_OBJECT_HALF_56));
    if (kit::as_signed(level) < 0) {
      guest_regs.f[0] = as_float(0x3E4CCCCD);
    } else if (kit::as_signed(level) >= 15) {
      guest_regs.f[0] = 1.0f;
    } else {
      const f32 v = static_cast<f32>(kit::as_signed(level));
      guest_regs.f[0] = v * as_float(0x3F4CCCCD) / as_float(0x41700000) + as_float(0x3E4CCCCD);
    }
  }
  KIT_RETURN();
}

// 0x09ca6018 class1c_place_at_owner_joint14: a0 object; the position goes 50 below and 200
// behind the owner's joint 14 in the joint's frame, the yaw to the owner's turned half a turn.
// 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS1C_PLACE_AT_OWNER_JOINT14_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1c_place_at_owner_joint14);
KIT_BODY(class1c_place_at_owner_joint14) {
  KIT_BEGIN(class1c_place_at_owner_joint14);
  KIT_FRAME_OPEN(CLASS1C_PLACE_AT_OWNER_JOINT14_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = 14;
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  for (u32 k = 0; k < 12; k += 4) {
    const f32 t = psp_load_float(reg(R_V0) + 48 + k);
    const f32 x = 0.0f * psp_load_float(reg(R_V0) + k);
    const f32 y = -50.0f * psp_load_float(reg(R_V0) + 16 + k);
    const f32 z = -200.0f * psp_load_float(reg(R_V0) + 32 + k);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + k, t + x + y + z);
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION_W, psp_load_u32(reg(R_V0) + 60));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58,
                kit::add(psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_YAW), 0x8000));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca67c8 class1c_owner_joint_position: a0 object, a1 vector (three floats, written); the
// step byte picks the owner joint: 1 joint 30, 2 joint 25, anything else joint 21.
// 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS1C_OWNER_JOINT_POSITION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class1c_owner_joint_position);
KIT_BODY(class1c_owner_joint_position) {
  KIT_BEGIN(class1c_owner_joint_position);
  KIT_FRAME_OPEN(CLASS1C_OWNER_JOINT_POSITION_FRAME);
  {
    const u32 step = psp_load_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_43);
    reg(R_A2) = step == 2 ? 25 : step == 1 ? 30 : 21;
  }
  reg(R_A0) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca6828 class1c_follow_owner_test: a0 object; v0 = 1 while no stop is requested and the
// owner's third action step byte is not 3.
KIT_ENTRIES(class1c_follow_owner_test);
KIT_BODY(class1c_follow_owner_test) {
  KIT_ENTER(class1c_follow_owner_test);
  reg(R_V0) = 0;
  if ((psp_load_u32(reg(R_A0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0 &&
      psp_load_u8(psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_LAYER_NUMBER) !=
          CLASS1C_OWNER_LEAVES_STEP) {
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09ca68e8 random_distinct_draw: a1 range n (i16, cut to 4), a2 count (i16), a3 out (i16
// array); writes count distinct values 0 .. n - 1, one draw of the effects' stream each.
// 32-byte frame: s0 (n) +0, s1 (count) +4, s2 (out) +8, s3 (index i) +12, ra +16, the used
// flags (4 x i16) +20. The scan keeps k in t0 and the bump in t1 (no call inside it).
constexpr kit::frame_layout RANDOM_DISTINCT_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(random_distinct_draw, inner(0x09ca6934), inner(0x09ca699c), inner(0x09ca69d8), inner(0x09ca69dc),
            inner(0x09ca69ec), inner(0x09ca6a08), inner(0x09ca6a0c), inner(0x09ca6a1c), inner(0x09ca6a68),
            inner(0x09ca6a94));
KIT_BODY(random_distinct_draw) {
  KIT_BEGIN(random_distinct_draw);
  KIT_FRAME_OPEN(RANDOM_DISTINCT_DRAW_FRAME);
  reg(R_S0) = kit::sext16(reg(R_A1));
  if (kit::as_signed(reg(R_S0)) >= 5) reg(R_S0) = 4;
  reg(R_S1) = kit::sext16(reg(R_A2));
  // More distinct values than the range holds cannot be drawn: the guest divided by zero and
  // ran its flags past their four frame slots. The count is cut to the range.
  if (kit::as_signed(reg(R_S1)) > kit::as_signed(reg(R_S0))) reg(R_S1) = reg(R_S0);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = 0;
  if (kit::as_signed(reg(R_S1)) < 1) goto done;

  KIT_LABEL(0x09ca6934);  // draw for index s3
  draw:
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0) & 0xFFFF, kit::sub(reg(R_S0), reg(R_S3)));
  psp_store_u16(reg(R_S2) + 2 * reg(R_S3), guest_regs.hi);
  if (reg(R_S3) == 0) goto next;

  KIT_LABEL(0x09ca699c);  // clear used[0 .. i - 1]: eight at a time, then one at a time
  reg(R_T0) = 0;
  reg(R_T3) = reg(R_S3) & ~7u;
  while (reg(R_T0) < reg(R_T3)) {
    for (u32 k = 0; k < 8; ++k) psp_store_u16(reg(R_SP) + 20 + 2 * (reg(R_T0) + k), 0);
    reg(R_T0) += 8;
    KIT_LABEL(0x09ca69d8);  // the test of the eight-at-a-time loop
  }
  KIT_LABEL(0x09ca69dc);  // the rest, one at a time
  reg(R_T3) = reg(R_S3);
  KIT_LABEL(0x09ca69ec);
  while (reg(R_T0) < reg(R_T3)) {
    psp_store_u16(reg(R_SP) + 20 + 2 * reg(R_T0), 0);
    reg(R_T0) += 1;
  }

  KIT_LABEL(0x09ca6a08);  // a scan: no bump yet
  scan:
  reg(R_T1) = 0;
  KIT_LABEL(0x09ca6a0c);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ca6a1c);  // scan loop over k = t0
  while (reg(R_T0) < reg(R_S3)) {
    if (psp_load_u16(reg(R_SP) + 20 + 2 * reg(R_T0)) == 0 &&
        kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + 2 * reg(R_S3)))) >=
            kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + 2 * reg(R_T0))))) {
      psp_store_u16(reg(R_SP) + 20 + 2 * reg(R_T0), 1);
      reg(R_T1) += 1;
    }
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x09ca6a68);  // after a scan
  if (reg(R_T1) != 0) {
    psp_store_u16(reg(R_S2) + 2 * reg(R_S3), kit::add(psp_load_u16(reg(R_S2) + 2 * reg(R_S3)), reg(R_T1)));
    goto scan;
  }
  next:
  reg(R_S3) += 1;
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(reg(R_S1))) goto draw;

  KIT_LABEL(0x09ca6a94);  // the return
  done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca6ac0 class1c_destroy: a0 object or 0, a1 delete flag (i16); v0 = a0.
KIT_ENTRIES(class1c_destroy);
KIT_BODY(class1c_destroy) {
  KIT_BEGIN(class1c_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS1C_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
