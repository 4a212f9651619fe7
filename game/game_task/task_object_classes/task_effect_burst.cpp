// TaskEffect's burst strikes: each call counts a strike down, draws the next strike's look,
// reloads the kind's row and moves the effect to the next strike point (a random point in a
// sector around the owner, or the next row of the variant's pattern around the saved centre),
// puts it on the floor and, in the current area, marks it with two class-0x04 objects.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 PATTERN_ROW = 8;
constexpr u32 ROUTED_FIRST = 12, ROUTED_LAST = 19;
constexpr u32 STRIKE_SOUND = 24;
constexpr u32 RANDOM_STREAM = 1;
constexpr f32 MARK_LIFT = 1000.0f;
constexpr u32 MARK_HIGH = 6, MARK_LOW = 7;
constexpr f32 MARK_SIZE = 1.0f;

// The sector of variants 16..19: (base angle, angle spread, base distance, distance spread, the
// first element's counter).
struct Sector {
  f32 angle;
  u32 spread;
  f32 distance;
  u32 distance_spread;
  u32 counter;
};
Sector sector(u32 variant) {
  if (variant == 18 || variant == 19) return {220.0f, 120, 160.0f, 240, 0xFFF7};
  return {210.0f, 40, 100.0f, 80, 0xFFF5};
}

u32 owner_of(u32 effect) { return psp_load_u32(effect + TASK_OBJECT_OWNER); }

// The draw of a strike: the level's random bit and the two values 0..2.
void strike_randoms(u32 effect, u32 r) {
  const u32 b = r & 0xFF;
  psp_store_u8(effect + TASK_EFFECT_LEVEL, b & 1);
  psp_store_u8(effect + TASK_EFFECT_STRIKE_RANDOM_A, (b >> 1) % 3);
  psp_store_u8(effect + TASK_EFFECT_STRIKE_RANDOM_B, (b >> 3) % 3);
}

void store4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

}  // namespace

// 0x09b7eef8 task_effect_next_burst_point: a0 effect. Its entries 0x09b7f02c (the sector, a0 =
// variant), 0x09b7f1dc (a0 = variant) and 0x09b7f1e0 (v0 = variant: the pattern row),
// 0x09b7f298 (ground and mark) and 0x09b7f33c (the return) share its frame. 112 bytes: the offset
// vector at +48, ra +44, s4..s0 +40..+24, f21 +20, f20 +16; s4 the effect, s3 its owner, s0 the
// variant in the sector step, f20 the angle and f21 the distance there.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_NEXT_BURST_POINT{
    112, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}, {kit::float_reg(21), 20},
          {kit::float_reg(20), 16}}};
KIT_ENTRIES(task_effect_next_burst_point, inner(0x09b7f02c), inner(0x09b7f1dc), inner(0x09b7f1e0), inner(0x09b7f298),
            inner(0x09b7f33c));
KIT_BODY(task_effect_next_burst_point) {
  KIT_BEGIN(task_effect_next_burst_point);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_NEXT_BURST_POINT);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = owner_of(reg(R_S4));
  psp_store_u8(reg(R_S4) + TASK_EFFECT_STRIKES_LEFT, kit::sub(psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKES_LEFT), 1));
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
  strike_randoms(reg(R_S4), reg(R_V0) & 0xFFFF);
  if (psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKE_INDEX) != 0) {
    task_object_copy_words(reg(R_S4) + TASK_EFFECT_PREVIOUS_STRIKE, reg(R_S4) + TASK_OBJECT_POSITION, 4);
    if (task_object_in_current_area(reg(R_S4))) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(2, eboot::model_draw_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = STRIKE_SOUND;
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE)));
      reg(R_T0) = 0;
      reg(R_T1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
      reg(R_T2) = 1;
      KIT_CALL_NOADDR(3, actor_request_sound);
    }
    if (psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKES_LEFT) == 0) goto done;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(4, task_effect_load_kind_record);
  reg(R_V0) = psp_load_u8(reg(R_S4) + TASK_EFFECT_VARIANT);
  if (reg(R_V0) >= ROUTED_FIRST && reg(R_V0) <= ROUTED_LAST) {
    reg(R_A0) = reg(R_V0);
    KIT_JUMP(psp_load_u32(VARIANT_ROUTES + 4 * reg(R_V0)));
  }
  goto from_table;

  KIT_LABEL(0x09b7f02c);  // burst_point_around_owner: variants 16..19
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
  guest_regs.f[20] = sector(reg(R_S0)).angle + static_cast<f32>((reg(R_V0) & 0xFFFF) % sector(reg(R_S0)).spread);
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), RANDOM_STREAM);
  guest_regs.f[21] = static_cast<f32>((reg(R_V0) & 0xFFFF) % sector(reg(R_S0)).distance_spread) + sector(reg(R_S0)).distance;
  if ((psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKE_INDEX) & 1) != 0) guest_regs.f[20] = 360.0f - guest_regs.f[20];
  {
    const f32 w = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S3) + GAME_ACTOR_YAW))) * 360.0f * (1.0f / 65536.0f) /
                  360.0f * 6.2831855f;
    const f32 theta = guest_regs.f[20] / 360.0f * 6.2831855f + w;
    store4(kit::add(reg(R_SP), 48), guest_regs.f[21] * vec::vsin(theta), 0.0f, guest_regs.f[21] * vec::vcos(theta), 0.0f);
  }
  KIT_CALL_NOADDR_WITH(7, eboot::vec4_add, kit::add(reg(R_S4), TASK_OBJECT_POSITION), kit::add(reg(R_S3), GAME_ACTOR_POSITION), kit::add(reg(R_SP), 48));
  psp_store_u16(reg(R_S4) + TASK_EFFECT_ELEMENTS + TASK_OBJECT_ELEMENT_COUNTER, sector(reg(R_S0)).counter);
  goto ground;

  KIT_LABEL(0x09b7f1dc);  // burst_point_from_table_entry
  reg(R_V0) = reg(R_A0) & 0xFF;
from_table:
  KIT_LABEL(0x09b7f1e0);  // task_effect_burst_point_from_table: v0 = variant
  {
    const u32 row = kit::add(psp_load_u32(PATTERNS + 4 * reg(R_V0)),
                             PATTERN_ROW * psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKE_INDEX));
    const f32 ox = psp_load_float(row), oz = psp_load_float(row + 4);
    const f32 theta =
        6.2831855f * ((static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S4) + TASK_OBJECT_ANGLE_Y))) * 360.0f / 65536.0f) / 360.0f);
    const f32 c = vec::vcos(theta), s = vec::vsin(theta);
    store4(kit::add(reg(R_SP), 48), c * ox + s * oz, 0.0f, c * oz - s * ox, 0.0f);
  }
  KIT_CALL_NOADDR_WITH(8, eboot::vec4_add, kit::add(reg(R_S4), TASK_OBJECT_POSITION), kit::add(reg(R_S4), TASK_EFFECT_PATTERN_CENTRE), kit::add(reg(R_SP), 48));

ground:
  KIT_LABEL(0x09b7f298);  // burst_point_ground_and_mark
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(9, game_sub::collision_probe_a);
  psp_store_float(reg(R_S4) + TASK_OBJECT_POSITION + 4, guest_regs.f[0]);
  store4(kit::add(reg(R_SP), 48), psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION),
         psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 4) + MARK_LIFT, psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 8),
         psp_load_float(reg(R_S4) + TASK_OBJECT_POSITION + 12));
  if (task_object_in_current_area(reg(R_S4))) {
    reg(R_A0) = kit::add(reg(R_SP), 48);
    reg(R_A1) = MARK_HIGH;
    reg(R_A2) = psp_load_u8(owner_of(reg(R_S4)) + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = MARK_SIZE;
    KIT_CALL_NOADDR(10, game_sub::spawn_class04_at_position);
    reg(R_A0) = kit::add(reg(R_S4), TASK_OBJECT_POSITION);
    reg(R_A1) = MARK_LOW;
    reg(R_A2) = psp_load_u8(owner_of(reg(R_S4)) + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = MARK_SIZE;
    KIT_CALL_NOADDR(11, game_sub::spawn_class04_at_position);
  }
  psp_store_u8(reg(R_S4) + TASK_EFFECT_STRIKE_INDEX, kit::add(psp_load_u8(reg(R_S4) + TASK_EFFECT_STRIKE_INDEX), 1));

done:
  KIT_LABEL(0x09b7f33c);  // burst_point_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
