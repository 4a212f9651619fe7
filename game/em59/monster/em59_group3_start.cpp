// The em59 monster's group-3 action start: the one preparing handler chooses code 1 or 5 by how
// high the targeted player stands above the monster; every path commits the pair (3, code). Main
// thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 FRAME = 32;
constexpr u32 POINT_SLOT = 16;  // the player's position x, y, z at +16, +20, +24
constexpr u32 CODE_SLOT = 28;   // the code asked for, kept across the position scan
constexpr u32 TABLE_CODES = 9;
constexpr u32 TARGET_PLAYER_KIND = 1;
constexpr u32 NO_SLOT = 255;
constexpr f32 LOW_ENOUGH = 50.0f;
constexpr u32 CODE_LOW = 1, CODE_HIGH = 5;

bool network_active() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace

// 0x09d1d1d0 em59_group3_action_start: a0 the monster, a1 the code, a2 the mode; no result. The
// code travels in v0. The handler 0x09d1d21c em59_group3_height_choice is entered by the table's
// word (a0 = the monster, v0 = the code) and ends at 0x09d1d2bc em59_group3_commit_saved_actor
// (a0 = s1) or 0x09d1d2c0 em59_group3_commit (a0 the monster). 32-byte frame: s0 (mode) +4, s1
// (the monster) +8, ra +12, the player's position from +16.
constexpr kit::frame_layout EM59_GROUP3_ACTION_START_FRAME{
    FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em59_group3_action_start, inner(0x09d1d21c), inner(0x09d1d2bc), inner(0x09d1d2c0));
KIT_BODY(em59_group3_action_start) {
  KIT_BEGIN(em59_group3_action_start);
  KIT_FRAME_OPEN(EM59_GROUP3_ACTION_START_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A2);
  reg(R_V0) = reg(R_A1);
  psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_V0) & 0xFFFF) < TABLE_CODES) {
    reg(R_A0) = reg(R_S1);
    KIT_JUMP(psp_load_u32(EM59_GROUP3_CODE_TABLE + 4 * (reg(R_V0) & 0xFFFF)));
  }
  goto commit_saved;

  KIT_LABEL(0x09d1d21c);  // the height choice, with local control and a player target only
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0) goto commit;
  if (network_active() && (reg(R_S0) & 0xFF) == 0) goto commit;
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_CURRENT_MODE) != TARGET_PLAYER_KIND) goto commit;
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_CURRENT_PARAM) != 0) goto commit;
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER) == NO_SLOT) goto commit;
  psp_store_u32(kit::add(reg(R_SP), CODE_SLOT), reg(R_V0));
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = kit::add(reg(R_SP), POINT_SLOT);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::player_slots_position_scan);
  if (reg(R_V0) == 0) {
    // No player in the slot any more: no position was written, so the code asked for stands.
    reg(R_V0) = psp_load_u32(kit::add(reg(R_SP), CODE_SLOT));
  } else {
    const f32 limit = psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) + LOW_ENOUGH;
    reg(R_V0) = psp_load_float(kit::add(reg(R_SP), POINT_SLOT + 4)) <= limit ? CODE_LOW : CODE_HIGH;
  }
commit_saved:
  KIT_LABEL(0x09d1d2bc);
  reg(R_A0) = reg(R_S1);
commit:
  KIT_LABEL(0x09d1d2c0);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
