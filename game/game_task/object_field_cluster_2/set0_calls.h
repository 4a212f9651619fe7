// The calls the set-0 action handlers share, with the character in a named s-register: the frame
// crossing test, the mode rule, the interface hold, the area sound, interface requests and the
// item taken from the local player. n numbers the call among the body's calls without a site.
// Main thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::set0 {

constexpr u32 AREA_SOUND_KIND = 4;            // what the handlers ask sound_request_by_area_id for

inline u32 sound_object() { return psp_load_u32(SOUND_OBJECT_PTR); }
inline u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
inline bool network_play() {
  return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0;
}

}  // namespace game::game_task::set0

// The local player's interface hold with the ticket +1610 (its answer is not used).
#define SET0_CLAIM(n, CH)                                           \
  do {                                                              \
    if (::game::game_task::pc_is_local(kit::reg(CH))) {             \
      kit::reg(R_A0) = ::game::game_task::set0::menu_context();     \
      kit::reg(R_A1) = kit::reg(CH) + ::PLAYER_CHARACTER_UI_TICKET; \
      KIT_CALL_NOADDR(n, ::game::eboot::menu_action_claim);         \
    }                                                               \
  } while (0)

