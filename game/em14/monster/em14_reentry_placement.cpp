// The em14 re-entry placement after a fade-out (action 5/3): it waits while the status object's
// record says no, then either moves the monster into a new area at one of four fixed entry
// points (areas 22 and 9) and hands over to action 2/2, or keeps its area at the area's height
// and hands over to action 2/12. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em14 {
namespace {

constexpr u32 NO_ENTRY = 0xFFFF;
constexpr u32 WAITING = 2;  // GAME_ACTOR_MODE while the record says no
constexpr f32 ENTRY_HEIGHT = -1000.0f;

struct EntryPoint {
  f32 x, z;
  u32 yaw;
};
// The entry points of the two areas, by the low two bits of the action seed.
constexpr EntryPoint AREA_22_POINTS[4] = {
    {10887.1f, 11446.7f, 0x91D3}, {9829.4f, 8721.6f, 0x1B78}, {8540.6f, 10211.4f, 0x73BF}, {9405.6f, 10075.2f, 0x7556}};
constexpr EntryPoint AREA_9_POINTS[4] = {
    {8906.7f, 10742.6f, 0x5BB5}, {9543.8f, 8015.6f, 0x24FB}, {12451.3f, 8123.4f, 0xCB61}, {12719.6f, 9693.3f, 0xCFA3}};

// The map variant of CODE, or CODE itself where the table has none.
inline u32 variant_of(u32 code) {
  const u32 h = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, code)));
  return h != NO_ENTRY ? h : code & 0xFFFF;
}

// The new area number of the placement: FALLBACK when the area manager's zone set has a map
// variant exactly as FLAG says, else the alternative area (FALLBACK for none).
inline u32 new_area(u32 flag, u32 alternative, u32 fallback) {
  const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 has_variant = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, zone))) != NO_ENTRY ? 1 : 0;
  if (has_variant == psp_load_u16(flag)) return fallback;
  const u32 alt = psp_load_u16(alternative);
  return alt == NO_ENTRY ? fallback : alt;
}

}  // namespace

// 0x09d25e90 em14_reentry_placement: a0 the monster; only in step 0. 16-byte frame: s0 (the
// monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em14_reentry_placement) {
  KIT_BEGIN(em14_reentry_placement);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (steps::step_of(reg(R_S0)) != 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, WAITING);
    goto done;
  }
  {
    const u32 a = variant_of(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER));
    if (a == 22 || a == 9) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA,
                    a == 22 ? new_area(PLACEMENT_AREA_FLAG_22, PLACEMENT_ALT_AREA_22, 82)
                            : new_area(PLACEMENT_AREA_FLAG_9, PLACEMENT_ALT_AREA_9, 90));
      const EntryPoint& p =
          (a == 22 ? AREA_22_POINTS : AREA_9_POINTS)[psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3];
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, p.x);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ENTRY_HEIGHT);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, p.z);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, p.yaw);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 4);
      reg(R_A2) = 2;
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      psp_load_float(kit::add(AREA_HEIGHTS, kit::mul(4, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)))));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
      reg(R_A2) = 12;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
