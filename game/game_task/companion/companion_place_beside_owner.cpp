// Action 21 of the companion: in one frame it is set down 160 units beside its owner (112.5
// degrees on from the owner's facing, at the owner's height and in the owner's area), the
// owner's trail is dropped and the companion goes on with action 17. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 160;
constexpr u32 FLOOR_COUNT = 16;  // frame slot of the number of floors found at the spot
constexpr u32 BESIDE_TURN = 20480;  // 112.5 degrees on from the owner's facing
constexpr f32 BESIDE_DISTANCE = 160.0f;
constexpr u32 STACKED_FLOORS = 2;   // from two floors up the spot is ambiguous: take the owner's
constexpr u32 MOTION_NEUTRAL = 1001;

u32 owner_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_LEADER); }

void copy4(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// Items 1 to 6: the spot, the previous position at the owner and the velocity between them.
void jump_beside(u32 companion) {
  const u32 owner = owner_of(companion);
  psp_store_u16(companion + PLAYER_CHARACTER_AREA, psp_load_u16(owner + PLAYER_CHARACTER_AREA));
  const u32 a = kit::add(psp_load_u32(owner + PLAYER_CHARACTER_YAW), BESIDE_TURN) & 0xFFFF;
  const f32 theta = static_cast<f32>(static_cast<s32>(a)) * vec::ANGLE_UNIT;
  const f32 off_x = BESIDE_DISTANCE * vec::vsin(theta), off_z = BESIDE_DISTANCE * vec::vcos(theta);
  psp_store_float(companion + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(owner + PLAYER_CHARACTER_POSITION_QUAD) + off_x);
  psp_store_float(companion + PLAYER_CHARACTER_Z, psp_load_float(owner + PLAYER_CHARACTER_Z) + off_z);
  psp_store_float(companion + PLAYER_CHARACTER_Y, psp_load_float(owner + PLAYER_CHARACTER_Y));
  copy4(companion + PLAYER_CHARACTER_CORE_PREVIOUS, owner + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY, psp_load_float(companion + PLAYER_CHARACTER_POSITION_QUAD) -
                                                      psp_load_float(companion + PLAYER_CHARACTER_CORE_PREVIOUS));
  psp_store_float(companion + PLAYER_CHARACTER_VELOCITY + 8, psp_load_float(companion + PLAYER_CHARACTER_Z) -
                                                        psp_load_float(companion + GAME_ACTOR_HELD_Z));
}

}  // namespace

// a0 = companion.
// 0x09a7d608 companion_place_beside_owner
constexpr kit::frame_layout COMPANION_PLACE_BESIDE_OWNER_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_place_beside_owner) {
  KIT_BEGIN(companion_place_beside_owner);
  KIT_FRAME_OPEN(COMPANION_PLACE_BESIDE_OWNER_FRAME);
  reg(R_S0) = reg(R_A0);
  jump_beside(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, partner_collision_push_step);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
  reg(R_T0) = reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT;
  reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
  reg(R_T2) = kit::reg(R_SP) + FLOOR_COUNT;
  KIT_CALL_NOADDR(2, game_sub::actor_ground_contact_update);
  if (kit::as_signed(psp_load_u32(kit::reg(R_SP) + FLOOR_COUNT)) >= kit::as_signed(STACKED_FLOORS)) {
    reg(R_V1) = owner_of(reg(R_S0));
    for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i, psp_load_u32(reg(R_V1) + PLAYER_CHARACTER_POSITION_QUAD + i));
    copy4(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS, reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SLOT_16));
  psp_store_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT, 0);
  KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_NEUTRAL, 0, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP, 0);
  KIT_CALL_NOADDR_WITH(5, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
