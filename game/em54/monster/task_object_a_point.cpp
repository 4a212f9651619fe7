// Em54TaskObjectA's point spawn: at a point its step routine computed, sound 60 for the monster,
// a class-0x1c effect whose type and scale follow the object's kind and variant, and a game_task
// object of the matching task record. Game thread only, while em54 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 KIND_RUN = 0, KIND_FLY = 1, KIND_DIVE = 2;
constexpr u32 CASE_VARIANTS = 6;
constexpr f32 SMALL = std::bit_cast<f32>(0x3F333333u), LARGE = 1.0f;  // 0.7 and 1.0
constexpr u32 EFFECT_PLAIN = 15, EFFECT_FLIGHT = 17;
constexpr u32 SOUND_IMPACT = 60, SOUND_RANGE = 3;
// 48-byte frame: s0 (object) +0, s1 (the point) +4, s2 (effect type) +8, s3 (task record) +12,
// s4 (owner) +16, ra +20, f20 (scale) +24.
constexpr u32 FRAME = 48, S0_AT = 0, S1_AT = 4, S2_AT = 8, S3_AT = 12, S4_AT = 16, RA_AT = 20, F20_AT = 24;

}  // namespace

// 0x09d1ce78 em54_task_object_a_spawn_at_point: a0 the object, a1 a 16-byte-aligned point. The
// case table's entries 0x09d1cf30 .. 0x09d1cf78 set scale, effect type and record (0x09d1cf34:
// the first case after its scale, where variants of 6 or more join); 0x09d1cf98 is the area test
// and sound, 0x09d1cfd0 the effect after the sound, 0x09d1d028 the f20 restore after the task
// object, 0x09d1d02c the return.
KIT_ENTRIES(em54_task_object_a_spawn_at_point, inner(0x09d1cf30), inner(0x09d1cf34), inner(0x09d1cf44),
            inner(0x09d1cf54), inner(0x09d1cf68), inner(0x09d1cf78), inner(0x09d1cf98), resume(0x09d1cfd0),
            resume(0x09d1d028), inner(0x09d1d02c));
constexpr kit::frame_layout FRAME_OF_EM54_TASK_OBJECT_A_SPAWN_AT_POINT{FRAME, {{R_RA, RA_AT}, {R_S4, S4_AT},
                                                                              {R_S3, S3_AT}, {R_S2, S2_AT},
                                                                              {R_S1, S1_AT}, {R_S0, S0_AT}}};
KIT_BODY(em54_task_object_a_spawn_at_point) {
  KIT_BEGIN(em54_task_object_a_spawn_at_point);
  KIT_FRAME_OPEN(FRAME_OF_EM54_TASK_OBJECT_A_SPAWN_AT_POINT);
  psp_store_u32(reg(R_SP) + F20_AT, std::bit_cast<u32>(guest_regs.f[20]));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    const u32 variant = psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_A_VARIANT);
    if (kind == KIND_FLY) {
      guest_regs.f[20] = SMALL;
      reg(R_S2) = EFFECT_FLIGHT;
      reg(R_S3) = variant == 1 ? 31 : 28;
      goto area_test;
    }
    if (kind != KIND_RUN && kind != KIND_DIVE) goto done;
    if (variant >= CASE_VARIANTS) {
      guest_regs.f[20] = SMALL;
      goto first_case_rest;
    }
    KIT_JUMP(psp_load_u32(EM54_TASK_A_POINT_CASES + 4 * variant));
  }
  KIT_LABEL(0x09d1cf30);
  guest_regs.f[20] = SMALL;
first_case_rest:
  KIT_LABEL(0x09d1cf34);
  reg(R_S2) = EFFECT_PLAIN;
  reg(R_S3) = 28;
  goto area_test;
  KIT_LABEL(0x09d1cf44);
  guest_regs.f[20] = LARGE;
  reg(R_S2) = EFFECT_PLAIN;
  reg(R_S3) = 29;
  goto area_test;
  KIT_LABEL(0x09d1cf54);
  guest_regs.f[20] = SMALL;
  reg(R_S2) = EFFECT_PLAIN;
  reg(R_S3) = 31;
  goto area_test;
  KIT_LABEL(0x09d1cf68);
  guest_regs.f[20] = LARGE;
  reg(R_S2) = EFFECT_PLAIN;
  reg(R_S3) = 32;
  goto area_test;
  KIT_LABEL(0x09d1cf78);
  guest_regs.f[20] = SMALL;
  reg(R_S2) = EFFECT_FLIGHT;
  reg(R_S3) = 28;
area_test:
  KIT_LABEL(0x09d1cf98);
  if (!task_object_in_current_area(reg(R_S0))) goto restore_f20;
  reg(R_S4) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(1, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = SOUND_IMPACT;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S4) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_S0) + TASK_OBJECT_POSITION;
  reg(R_T2) = SOUND_RANGE;
  KIT_CALL(0x09d1cfc8, game_task::actor_request_sound);  // resumes at 0x09d1cfd0: the effect
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = psp_load_u8(reg(R_S4) + GAME_ACTOR_KIND_BYTE);
  guest_regs.f[12] = guest_regs.f[20];
  KIT_CALL_NOADDR(3, game_sub::managed_object_spawn_class_c);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09d1d020, game_task::spawn_task_object_12);  // resumes at 0x09d1d028
restore_f20:
  guest_regs.f[20] = std::bit_cast<f32>(psp_load_u32(reg(R_SP) + F20_AT));
done:
  KIT_LABEL(0x09d1d02c);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
