// The em20 group cases that pick their handler by the action number with fixed comparisons (the
// remain-and-fade handlers, the scripted routes and the placement), and the placement that puts
// the monster back into play: at its area's resume height with (2, 1), or in area 9 at one of two
// fixed spots of a new area with (0, 1), once the record object allows it. Main thread only,
// while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em20 {

using kit::reg;

namespace {

constexpr u32 CASE_FRAME = 16, CASE_RA = 12;
constexpr u32 FADE_HOLD = 5;
constexpr u32 PLACEMENT_WAITS = 2, RESUMED_AIRBORNE = 2;
constexpr u32 NO_ENTRY = 0xFFFF, AREA_9 = 9, AREA_90 = 90;

// The two spots of area 9, as the exact float patterns: by the size variant 0, or any other.
struct Spot {
  u32 yaw, x, y, z;
};
constexpr Spot SPOT_FIRST{0x8A76, 0x463AB39A, 0x447C8000, 0x4678CF33};    // (11948.9, 1010.0, 15923.8)
constexpr Spot SPOT_SECOND{0x4861, 0x4569F333, 0x447C8000, 0x46325C00};   // (3743.2, 1010.0, 11415.0)

inline u32 area_code(u32 code) {
  const u32 c = psp_load_u16(MAP_VARIANT_TABLE + 2 * code);
  return c == NO_ENTRY ? code : c;
}

}  // namespace

// Calls HANDLER(a0 unchanged) when the action number is NUMBER; numbered N.
#define EM20_CASE_CALL(N, NUMBER, HANDLER)                               \
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == (NUMBER)) {   \
    KIT_CALL_NOADDR(N, HANDLER);                                         \
    goto done;                                                           \
  }

// 0x09d27528 em20_group_case_a: a0 the monster. The fade hold +698 = 5, then by the action
// number: the remain-and-fade handlers 0 to 2 and the placement 3.
constexpr kit::frame_layout FRAME_CASE_FRAME_RA{CASE_FRAME, {{R_RA, CASE_RA}}};
KIT_BODY(em20_group_case_a) {
  KIT_BEGIN(em20_group_case_a);
  KIT_FRAME_OPEN(FRAME_CASE_FRAME_RA);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, FADE_HOLD);
  EM20_CASE_CALL(1, 0, em20_remain_fade_a);
  EM20_CASE_CALL(2, 1, em20_remain_fade_b);
  EM20_CASE_CALL(3, 2, em20_fall_remain_fade);
  EM20_CASE_CALL(4, 3, em20_place_and_resume);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27f28 em20_group_case_b: a0 the monster. By the action number: the routes 0 and 1, the
// remain-and-fade handlers 4 and 5.
KIT_BODY(em20_group_case_b) {
  KIT_BEGIN(em20_group_case_b);
  KIT_FRAME_OPEN(FRAME_CASE_FRAME_RA);
  EM20_CASE_CALL(1, 0, em20_route_a);
  EM20_CASE_CALL(2, 1, em20_route_b);
  EM20_CASE_CALL(3, 4, em20_remain_fade_c);
  EM20_CASE_CALL(4, 5, em20_remain_fade_d);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27d68 em20_place_and_resume: a0 the monster (s0 in the handler frame). Only at step 0 and
// without advancing it: waits (+468 = 2) while the record object gives 0; then resumes at the
// area's height with (2, 1), or, where the current area code leads to area 9, moves to the new
// area at its spot with (0, 1).
KIT_BODY(em20_place_and_resume) {
  KIT_BEGIN(em20_place_and_resume);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (forms::step_of(reg(R_S0)) != 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, PLACEMENT_WAITS);
    goto done;
  }
  if (area_code(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER)) != AREA_9) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(kit::add(AREA_HEIGHTS, kit::mul(4, psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)))));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, RESUMED_AIRBORNE);
    MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 2, 1, 0);
    goto done;
  }
  {
    const u32 w = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
    const u32 has_entry = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, w))) != NO_ENTRY ? 1 : 0;
    const u32 alternative = psp_load_u16(PLACEMENT_ALT_AREA_9);
    const u32 n = has_entry == psp_load_u16(PLACEMENT_AREA_FLAG_9) ? AREA_90
                  : alternative == NO_ENTRY                       ? AREA_90
                                                                  : alternative;
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, n);
    const Spot& s = psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT) == 0 ? SPOT_FIRST : SPOT_SECOND;
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, s.yaw);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, s.x);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, s.y);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, s.z);
  }
  MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 1, 0);
done:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
