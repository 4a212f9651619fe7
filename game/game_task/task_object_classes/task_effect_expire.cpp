// TaskEffect's end of life, switched on the kind through the game's table: an impact, a quiet
// end, a crater of managed effects on the floor, or the class's virtual +36 for the kinds the
// table sends to the default. Each specific end clears the record byte +29 and installs the
// state its record gives. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_COUNT = 42;
constexpr u32 IMPACT_MODE = 1;
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 CRATER_RIM = 24, CRATER_RING = 25, CRATER_CORE = 27, CRATER_DUST = 9;
constexpr u32 RING_STEPS[] = {0, 3, 6, 9};
constexpr f32 DUST_SPREAD = 100.0f;

// 128 bytes: the impact's position copy at +32, the crater's point P at +48 and Q at +64, ra +28,
// s0 (the effect) +24, f20 (the crater's scale) +16.
constexpr u32 FRAME = 128, RA_SLOT = 28, S0_SLOT = 24, F20_SLOT = 16;
constexpr u32 COPY = 32, POINT_P = 48, POINT_Q = 64;

f32 crater_scale(u32 kind) {
  if (kind == 38) return 1.2f;
  return kind == 36 ? 1.3f : 1.0f;
}

}  // namespace

// 0x09b7e638 task_effect_expire: a0 effect. A kind below 42 goes to its case with a0 = the kind;
// the cases 0x09b7e678 (impact), 0x09b7e6f8 (quiet), 0x09b7e74c (crater) and 0x09b7e9f0 (the
// default: virtual +36, whose call at 0x09b7e9f4 returns to 0x09b7ea00) run in this frame and
// leave through 0x09b7ea00 (reload ra) and 0x09b7ea04.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_EXPIRE{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {kit::float_reg(20), F20_SLOT}}};
KIT_ENTRIES(task_effect_expire, inner(0x09b7e678), inner(0x09b7e6f8), inner(0x09b7e74c), inner(0x09b7e9f0),
            inner(0x09b7e9f4), inner(0x09b7ea00), inner(0x09b7ea04));
KIT_BODY(task_effect_expire) {
  KIT_BEGIN(task_effect_expire);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_EXPIRE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  if (reg(R_A0) < KIND_COUNT) KIT_JUMP(psp_load_u32(EXPIRY_CASES + 4 * reg(R_A0)));
  goto base;

  KIT_LABEL(0x09b7e678);  // effect_expire_impact
  task_object_copy_words(kit::add(reg(R_SP), COPY), reg(R_S0) + TASK_OBJECT_POSITION, 3);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  TASK_OBJECT_STATE_IF_SET(1, IMPACT_STATE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = IMPACT_MODE;
  reg(R_A2) = kit::add(reg(R_SP), COPY);
  KIT_CALL_NOADDR(2, task_effect_impact);
  goto return_ra;

  KIT_LABEL(0x09b7e6f8);  // effect_expire_quiet
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  TASK_OBJECT_STATE_IF_SET(3, QUIET_STATE);
  goto return_ra;

  KIT_LABEL(0x09b7e74c);  // effect_expire_crater
  guest_regs.f[20] = crater_scale(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND));
  if (task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, game_sub::collision_probe_a);
    task_object_copy_words(kit::add(reg(R_SP), POINT_P), reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_float(reg(R_SP) + POINT_P + 4, guest_regs.f[0]);
    // 0x09c7f4f0 (a3 the yaw halfword, t0 a byte) and 0x09c7f568 (a3 a byte)
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class11_at_position_c, kit::add(reg(R_SP), POINT_P), CRATER_RIM, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), psp_load_u16(reg(R_S0) + TASK_OBJECT_ANGLE_Y), 0);
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class11_at_position_d, kit::add(reg(R_SP), POINT_P), CRATER_RING, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), RING_STEPS[0], 0);
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class11_at_position_d, kit::add(reg(R_SP), POINT_P), CRATER_RING, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), RING_STEPS[1], 0);
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(8, game_sub::spawn_class11_at_position_d, kit::add(reg(R_SP), POINT_P), CRATER_RING, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), RING_STEPS[2], 0);
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(9, game_sub::spawn_class11_at_position_d, kit::add(reg(R_SP), POINT_P), CRATER_RING, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), RING_STEPS[3], 0);
    guest_regs.f[12] = guest_regs.f[20]; KIT_CALL_NOADDR_WITH(10, game_sub::spawn_class11_at_position_c, kit::add(reg(R_SP), POINT_P), CRATER_CORE, psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE), psp_load_u16(reg(R_S0) + TASK_OBJECT_ANGLE_Y), 0);
    task_object_copy_words(kit::add(reg(R_SP), POINT_Q), kit::add(reg(R_SP), POINT_P), 4);
    KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_float(reg(R_SP) + POINT_Q,
                    (static_cast<f32>((reg(R_V0) & 0xFFFF) % 200) - DUST_SPREAD) + psp_load_float(reg(R_SP) + POINT_Q));
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    psp_store_float(reg(R_SP) + POINT_Q + 8,
                    (static_cast<f32>((reg(R_V0) & 0xFFFF) % 200) - DUST_SPREAD) + psp_load_float(reg(R_SP) + POINT_Q + 8));
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
    reg(R_A0) = kit::add(reg(R_SP), POINT_Q);
    reg(R_A1) = CRATER_DUST;
    reg(R_A2) = 1;
    reg(R_A3) = 0;
    guest_regs.f[12] =
        (static_cast<f32>((reg(R_V0) & 0xFFFF) % 100) / 100.0f * 0.4f + 0.8f) * (guest_regs.f[20] * 10.0f);
    KIT_CALL_NOADDR(14, game_sub::spawn_class08_at_position);
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
  TASK_OBJECT_STATE_IF_SET(15, CRATER_STATE);
  goto return_ra;

base:
  KIT_LABEL(0x09b7e9f0);  // task_effect_expire_default
  reg(R_V0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE);
  KIT_LABEL(0x09b7e9f4);  // task_effect_expire_call_base
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO(0x09b7e9f8, psp_load_u32(reg(R_V0) + TASK_OBJECT_VIRTUAL_SLOT36));  // resumes at 0x09b7ea00
return_ra:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b7ea04);  // task_effect_expire_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
