// Three em54 monster routines outside any one action: the set-up placement at the fixed starting
// point of three game situations, the threshold flags of the hit points and of part record 5, and
// the creation of a class-A task object with its variant raised in two situations. Game thread
// only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 SIXTY_BIT = 0, RECORD_5_BIT = 1;
constexpr u32 LARGE_KIND_BIT = 0x20;
constexpr u32 RAISED_SITUATION_A = 11, RAISED_SITUATION_B = 21;

struct StartPoint {
  u32 situation, flag, area;
  f32 x, y, z;
  u32 yaw;
};
constexpr StartPoint SMALL_KIND_POINT = {10318, 328, 113, 7146.0f, 200.0f, 11034.0f, 0x5800};
constexpr StartPoint LARGE_KIND_POINTS[2] = {{10506, 336, 65, 9329.0f, 3000.0f, 9973.0f, 0xFC00},
                                             {10414, 338, 124, 11600.0f, -20.0f, 13000.0f, 0x6800}};

bool small_kind(u32 kind) { return kind == 54 || kind == 60; }
// The area id a resolves to: its counterpart when the zone set's variant use differs from the
// area's side and it has one.
u32 resolved_area(u32 a) {
  const u32 w = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 in_use = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, w))) != NO_ENTRY ? 1u : 0u;
  if (in_use == psp_load_u16(AREA_SIDE_TABLE + 2 * a)) return a;
  const u32 other = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * a);
  return other == NO_ENTRY ? a : other;
}
// The starting point of the situation, or null.
const StartPoint* point_for(u32 kind) {
  const u32 q = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  if (small_kind(kind)) return q == SMALL_KIND_POINT.situation ? &SMALL_KIND_POINT : nullptr;
  for (const StartPoint& p : LARGE_KIND_POINTS)
    if (q == p.situation) return &p;
  return nullptr;
}

}  // namespace

// 0x09d20e40 em54_place_at_appearance: a0 the monster. Its action state reset, then, in the
// situations with a starting point whose progress flag is clear, its area, position and yaw
// there; then action (0, 1). 16-byte frame: s0 (monster) +0, ra +12.
constexpr kit::frame_layout EM54_PLACE_AT_APPEARANCE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(em54_place_at_appearance) {
  KIT_BEGIN(em54_place_at_appearance);
  KIT_FRAME_OPEN(EM54_PLACE_AT_APPEARANCE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em54_reset_action_state);
  if (point_for(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)) == nullptr) goto act;
  reg(R_A0) = game_state();
  reg(R_A1) = point_for(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))->flag;
  KIT_CALL_NOADDR(2, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto act;
  {
    const u32 m = reg(R_S0);
    const StartPoint& p = *point_for(psp_load_u8(m + GAME_ACTOR_KIND_BYTE));
    psp_store_u16(m + GAME_ACTOR_AREA, resolved_area(p.area));
    psp_store_float(m + GAME_ACTOR_POSITION, p.x);
    psp_store_float(m + GAME_ACTOR_POSITION_Y, p.y);
    psp_store_float(m + GAME_ACTOR_POSITION_Z, p.z);
    psp_store_u32(m + GAME_ACTOR_YAW, p.yaw);
  }
act:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21260 em54_threshold_flags_update: a0 the monster, a1 the selector (low byte, signed).
// Selector 5: bit 1 of +1910 once part record 5 reaches state 2; selector 0: bit 0 once the hit
// points fall below 60 % while record 0 is below state 2 (kinds 64 and 65 also need bit 0x20 of
// +944). 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_THRESHOLD_FLAGS_UPDATE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em54_threshold_flags_update) {
  KIT_BEGIN(em54_threshold_flags_update);
  KIT_FRAME_OPEN(EM54_THRESHOLD_FLAGS_UPDATE_FRAME);
  {
    const u32 m = reg(R_A0), selector = kit::sext8(reg(R_A1) & 0xFF);
    if (selector == EM54_MONSTER_WATCHED_GAUGE) {
      if (psp_load_u8(m + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * EM54_MONSTER_WATCHED_GAUGE +
                    ACTOR_DAMAGE_GAUGE_BREAKS) < 2) goto done;
      reg(R_A1) = RECORD_5_BIT;
      goto update;
    }
    if (selector != 0) goto done;
    const u32 limit = kit::sext16(
        kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX)))) * 0.6f) &
        0xFFFF);
    if (!kit::slt(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS)), limit)) goto done;
    if (psp_load_u8(m + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) >= 2) goto done;
    const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
    if ((kind == 64 || kind == 65) && (psp_load_u8(m + GAME_ACTOR_PART_STATES) & LARGE_KIND_BIT) == 0) goto done;
    reg(R_A1) = SIXTY_BIT;
  }
update:
  KIT_CALL_NOADDR(1, game_task::actor_halfword_1910_update);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d213d0 em54_spawn_object_a: a0 the owner, a1 the joint (s16), a2 the kind, a3 the variant,
// t0 the X angle, t1 the yaw offset. In situations 11 and 21 the variant rises by 1 (kind 1) or 3
// (kinds 0 and 2); then the class-A factory.
KIT_BODY(em54_spawn_object_a) {
  KIT_ENTER(em54_spawn_object_a);
  {
    const u32 kind = reg(R_A2) & 0xFF, situation = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
    u32 variant = reg(R_A3) & 0xFF;
    if (situation == RAISED_SITUATION_A || situation == RAISED_SITUATION_B) {
      if (kind == 1) variant = kit::add(variant, 1) & 0xFF;
      if (kind == 0 || kind == 2) variant = kit::add(variant, 3) & 0xFF;
    }
    reg(R_T2) = reg(R_T1);
    reg(R_T1) = reg(R_T0);
    reg(R_T0) = variant;
    reg(R_A3) = kind;
    reg(R_A2) = kit::sext16(reg(R_A1) & 0xFFFF);
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  }
  KIT_TAIL(game_task::spawn_task_object_em54_a);
}

}  // namespace game::em54
