// The initialiser of the temporary spawner object that a ranged weapon's volley goes through: the
// floor burst of a level-3 shot, then the shot value of the owner's weapon group and shot level,
// with which the spawner makes the volley's parts. Game thread only.
#include "game/kit/prelude.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

#include "kit_gen/game_task.h"

#include "kit_gen/game_sub.h"

namespace game::game_task {
namespace {

constexpr u32 FLOOR_BURST_LEVEL = 3;

}  // namespace

// 0x09b8c3d0 shot_projectile_init: a0 spawner, a1 owner. The spawner in s0, the owner in s1.
constexpr kit::frame_layout FRAME_OF_SHOT_PROJECTILE_INIT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(shot_projectile_init);
KIT_BODY(shot_projectile_init) {
  KIT_BEGIN(shot_projectile_init);
  KIT_FRAME_OPEN(FRAME_OF_SHOT_PROJECTILE_INIT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550) == FLOOR_BURST_LEVEL) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = FLOOR_BURST_LEVEL;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class08_pair_on_floor);
  }
  {
    const u32 group = psp_load_u8(WEAPON_GROUPS + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID));
    kit::reg(R_A2) = kit::sext8(psp_load_u8(WEAPON_LEVEL_KINDS + 4 * group + (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550) & 3)));
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, shot_projectile_spawn_shot);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
