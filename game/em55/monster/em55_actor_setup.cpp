// The em55 monster's set-up (its first state, motion and action, its own block and area entry A)
// and its finish routine, which ends any action in one of the two resting actions. Main thread
// only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/em55_monster.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 REST_AREA = 176;  // the area whose monster starts in the motion-30 rest
constexpr u32 START_COUNTDOWN = 150;
constexpr f32 START_DISTANCE = 1500.0f;
constexpr u32 ENTRY_A_START_COUNT = 3;
constexpr u32 HELD_PLAYERS_ALL = 15;

}  // namespace

// 0x09d1af68 em55_actor_setup: a0 the monster. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM55_ACTOR_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_actor_setup) {
  KIT_BEGIN(em55_actor_setup);
  KIT_FRAME_OPEN(EM55_ACTOR_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATUS, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HELD_PLAYERS, HELD_PLAYERS_ALL);
  reg(R_A0) = reg(R_S0);
  if (game_task::area_id_canonical(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) == REST_AREA) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    reg(R_A1) = 30;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(3, game_task::actor_change_action_seeded);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(5, game_task::actor_change_action_seeded);
  }
  psp_store_float(reg(R_S0) + EM55_MONSTER_DISTANCE, START_DISTANCE);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_BYTE_1970, 0);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_LEVEL, 0);
  psp_store_u16(reg(R_S0) + EM55_MONSTER_COUNTDOWN, START_COUNTDOWN);
  for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_S0) + EM55_MONSTER_JOINT_VALUES + 4 * i, 1.0f);
  psp_store_u8(reg(R_S0) + EM55_MONSTER_ENTRY_A_COUNT, ENTRY_A_START_COUNT);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, em55_area_entry_a_create);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b0f0 em55_return_to_rest: a0 the monster. Normal speed, bit 1 of +1040 cleared, and the
// resting action the follow-up selector names through the monster's action-change method:
// (0, 2) for selector 0, (0, 1) otherwise (the selector then reads 1). 16-byte frame: ra +12.
constexpr kit::frame_layout EM55_RETURN_TO_REST_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em55_return_to_rest) {
  KIT_BEGIN(em55_return_to_rest);
  KIT_FRAME_OPEN(EM55_RETURN_TO_REST_FRAME);
  {
    const u32 monster = reg(R_A0);
    psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    psp_store_u8(monster + GAME_ACTOR_ACTION_END_FLAG, 1);
    const u32 selector = psp_load_u8(monster + GAME_ACTOR_GROUND) == 0 ? 0u : 1u;
    psp_store_u8(monster + GAME_ACTOR_GROUND, selector);
    reg(R_A1) = 0;
    reg(R_A2) = selector == 0 ? 2u : 1u;
    reg(R_A3) = 0;
  }
  KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), GAME_ACTOR_VT_ACTION_CHANGE)));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
