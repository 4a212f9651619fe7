// The em17 actions that go by the player's area: the placement at the fixed spots of areas 22 and
// 9 (or at the area's height) with the hand-over, and the entry that hops in within area 22,
// places the monster in area 9 or hands over at once elsewhere. Each runs once per update from
// the action run with the monster in a0. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include <bit>

#include "game/em17/monster/em17_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/game_task/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 SCENE_AREA = 22, PLACED_AREA = 9, PLACED_AREA_ID = 90;
constexpr u32 AIR_STANCE = 2, HOP_CURVES = 3, LAND_EVENT = 2, LANDING_COUNTDOWN = 150;
constexpr f32 HOP_SPEED = 20.0f, HOP_FROM = 90.0f;

struct Spot {
  f32 x, y, z;
  u32 yaw;
};
constexpr Spot SCENE_SPOT = {6270.0f, 300.0f, 5398.0f, 8192};
constexpr Spot PLACED_SPOT_A = {std::bit_cast<f32>(0x463AB39Au), 1010.0f, std::bit_cast<f32>(0x4678CF33u), 35446};
constexpr Spot PLACED_SPOT_B = {std::bit_cast<f32>(0x467936CDu), 1010.0f, std::bit_cast<f32>(0x45E1CE66u), 55869};

// The player's area as an area id: its number through the area id table (0xFFFF: itself).
u32 player_area_id() {
  const u32 n = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 id = psp_load_u16(MAP_VARIANT_TABLE + 2 * n);
  return id == 0xFFFF ? n : id;
}
void place(u32 m, const Spot& s) {
  psp_store_float(m + GAME_ACTOR_POSITION, s.x);
  psp_store_float(m + GAME_ACTOR_POSITION_Y, s.y);
  psp_store_float(m + GAME_ACTOR_POSITION_Z, s.z);
  psp_store_u32(m + GAME_ACTOR_YAW, s.yaw);
}
// Area 9's spot: the second one when the entry side +1198 is 1.
void place_in_area_9(u32 m) {
  place(m, kit::sext16(psp_load_u16(m + GAME_ACTOR_SIZE_VARIANT)) == 1 ? PLACED_SPOT_A : PLACED_SPOT_B);
}
void monster_arg(u32 m) { reg(R_A0) = m; }

}  // namespace

// 0x09d26978 em17_action_place_by_area: a0 the monster. At step 0 only, once the records allow
// it: area 22's spot with motion 18, an effect and action (7, 0); area 9's spot with its area id
// and action (0, 1); elsewhere the area's height, the air stance and action (2, 1).
KIT_BODY(em17_action_place_by_area) {
  KIT_BEGIN(em17_action_place_by_area);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) != 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    goto done;
  }
  if (player_area_id() == SCENE_AREA) {
    place(reg(R_S0), SCENE_SPOT);
    motion_args(reg(R_S0), 18);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
    monster_arg(reg(R_S0));
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(3, game_sub::spawn_class14_at_entity_point);
    KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 7, 0, 0));
  } else if (player_area_id() == PLACED_AREA) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, game_task::area_id_remap(PLACED_AREA_ID));
    place_in_area_9(reg(R_S0));
    KIT_CALL_TO_NOADDR(5, change_args(reg(R_S0), 0, 1, 0));
  } else {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
    set_stance(reg(R_S0), AIR_STANCE);
    KIT_CALL_TO_NOADDR(6, change_args(reg(R_S0), 2, 1, 0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26bb8 em17_action_enter_by_area: a0 the monster. The area id anew on every update: area 22
// hops in (motion 18, flight curve set 3 at speed 20, the landing in motion 19, then the ground
// action) with the floor tail; area 9 is placed and goes to (0, 1); elsewhere (2, 1) at once.
KIT_BODY(em17_action_enter_by_area) {
  KIT_BEGIN(em17_action_enter_by_area);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  if (player_area_id() != SCENE_AREA && player_area_id() != PLACED_AREA) {
    KIT_CALL_TO_NOADDR(1, change_args(reg(R_S0), 2, 1, 0));
    goto done;
  }
  if (player_area_id() == PLACED_AREA) {
    place_in_area_9(reg(R_S0));
    KIT_CALL_TO_NOADDR(2, change_args(reg(R_S0), 0, 1, 0));
    goto done;
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    motion_args(reg(R_S0), 18);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    monster_arg(reg(R_S0));
    reg(R_A1) = HOP_CURVES;
    KIT_CALL_NOADDR(4, em17_move_curves_start);
    psp_store_u8(reg(R_S0) + EM17_MONSTER_SURVIVAL_HOLD, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, HOP_SPEED);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), HOP_FROM);
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_stance(reg(R_S0), AIR_STANCE);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(6, em17_move_curves_step);
      if ((reg(R_V0) & 0xFF) != 0 && psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=
                                         psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
        motion_args(reg(R_S0), 19);
        KIT_CALL_NOADDR(7, game_task::actor_set_motion);
        set_step(reg(R_S0), 2);
        set_stance(reg(R_S0), 0);
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
        camera_args(reg(R_S0), LAND_EVENT);
        KIT_CALL_NOADDR(8, eboot::camera_shake_from_actor);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      psp_store_u16(reg(R_S0) + EM17_MONSTER_COUNTDOWN, LANDING_COUNTDOWN);
      set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 0);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(9, em17_end_action);
    }
  }
  floor_clamp(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
