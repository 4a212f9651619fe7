// Multi-way selections of the action script by the actor's byte +975 (51, one-byte values) and
// by its avoided area +1342 (62, area ids compared in canonical form), values in any order. Runs
// on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/action_dispatch/selection_block.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SELECT_975 = 51, OP_SELECT_AVOIDED_AREA = 62;

bool area_accepts(u32 actor, u32 value) {
  const u32 key = psp_load_u16(actor + GAME_ACTOR_PREVIOUS_AREA);
  return area_id_canonical(key) == area_id_canonical(value) && key != AREA_ID_NONE;
}

}  // namespace

// Both: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09ac00b0 action_select_by_byte_975
KIT_ENTRIES(action_select_by_byte_975, inner(0x09ac0114), inner(0x09ac0164), inner(0x09ac0168), inner(0x09ac01b4),
            inner(0x09ac01b8));
KIT_BODY(action_select_by_byte_975) {
  KIT_BEGIN(action_select_by_byte_975);
  SELECT_PLAIN_HANDLER(OP_SELECT_975, 1,
                       kit::reg(R_V1) == psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_REACTION_CLASS), 0x09ac0114, 0x09ac0164,
                       0x09ac0168, 0x09ac01b4, 0x09ac01b8);
}

// 0x09ac06c8 action_select_by_area_1342
KIT_ENTRIES(action_select_by_area_1342, inner(0x09ac072c), inner(0x09ac08c4), inner(0x09ac08c8), inner(0x09ac0914),
            inner(0x09ac0918));
KIT_BODY(action_select_by_area_1342) {
  KIT_BEGIN(action_select_by_area_1342);
  SELECT_PLAIN_HANDLER(OP_SELECT_AVOIDED_AREA, 2, area_accepts(kit::reg(R_S2), kit::reg(R_V1)), 0x09ac072c, 0x09ac08c4,
                       0x09ac08c8, 0x09ac0914, 0x09ac0918);
}

}  // namespace game::game_task
