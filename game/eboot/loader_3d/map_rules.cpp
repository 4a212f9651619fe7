// Which monsters the area map shows and how: the map reveal state of the frame, the per-monster
// visibility code, the two-part maps' sections, the map's availability, and the big map ping
// the monster overlays start for a monster that can be followed.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 COMPANION_KIND = 12;
constexpr u32 REVEAL_HALF_TABLE_INDEX = 6;
constexpr u32 FOLLOW_SKILL_VALUE = 150;
constexpr u32 REVEAL_SKILL = 57;
constexpr u32 MAP_SKILL = 51, MAP_SKILL_VALUE = 133, MAP_ITEM = 863;
constexpr u32 MAP_PING_START = 26;

constexpr u32 TWO_PART_MAP_A = 15, TWO_PART_MAP_B = 14;
constexpr u32 FIRST_SECTION_AREAS[3] = {123, 122, 121};

u32 follow_halfwords(u32 c) {
  return psp_load_u16(c + PLAYER_CHARACTER_FOLLOW_A) | psp_load_u16(c + PLAYER_CHARACTER_FOLLOW_B) |
         psp_load_u16(c + PLAYER_CHARACTER_EFFECT_TIMER_M);
}

// Slot 1 counts when it holds a kind-12 character with a non-zero +4344.
bool companion_follows(u32 p) {
  return p != 0 && psp_load_u8(p + PLAYER_CHARACTER_KIND) == COMPANION_KIND &&
         psp_load_u16(p + PLAYER_CHARACTER_FOLLOW_B) != 0;
}

}  // namespace

// The player in slot 1 into v0 (a0 the PlayerManager, a1 1).
#define MAP_SLOT_ONE(N)                                \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);     \
  reg(R_A1) = 1;                                       \
  KIT_CALL_NOADDR(N, player_table_get)

// 0x088443ec monster_tracked_test: a0 MenuContext, a1 monster; v0 1 when the monster is
// followed: its own mark, the local character's reveal halfwords, a kind-12 companion in slot 1,
// the character's half-table entry 6, else whether skill value 150 is among its skills. s0 holds
// the character across the calls.
KIT_BODY(monster_tracked_test) {
  KIT_ENTER(monster_tracked_test);
  if (psp_load_u8(reg(R_A1) + GAME_ACTOR_MARKER) != 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MENU_CONTEXT_PLAYER);
  MAP_SLOT_ONE(1);
  if (follow_halfwords(reg(R_S0)) != 0 || companion_follows(reg(R_V0))) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = REVEAL_HALF_TABLE_INDEX;
    KIT_CALL_NOADDR(2, object_half_table_test);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 1;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FOLLOW_SKILL_VALUE;
      KIT_CALL_NOADDR(3, player_skill_list_contains);
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08844390 monster_map_ping_start: a0 MenuContext, a1 monster; v0 monster_tracked_test's
// answer, and the big map ping started (+1399 = 26) for a followed monster while no menu is open
// and the HUD and map are shown. s0 holds the context across the call.
KIT_BODY(monster_map_ping_start) {
  KIT_ENTER(monster_map_ping_start);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, monster_tracked_test);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE) == 0 &&
      psp_load_u8(reg(R_S0) + MENU_CONTEXT_NO_MAP) == 0 &&
      psp_load_u8(reg(R_S0) + MENU_CONTEXT_REDUCED_HUD) == 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_PING_COUNTDOWN, MAP_PING_START);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x088444a4 map_reveal_flags_update: a0 MenuContext, a1 the character; +1511 = 2 or 4 from
// skill 57 (4 at value 150), with bit 0 when the character follows monsters. s0 the context, s1
// the character.
KIT_BODY(map_reveal_flags_update) {
  KIT_ENTER(map_reveal_flags_update);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_REVEAL_FLAGS, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = REVEAL_SKILL;
  KIT_CALL_NOADDR(1, player_skill_value_get);
  if ((reg(R_V0) & 0xFF) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_REVEAL_FLAGS, (reg(R_V0) & 0xFF) == FOLLOW_SKILL_VALUE ? 4 : 2);
  }
  MAP_SLOT_ONE(2);
  if (follow_halfwords(reg(R_S1)) == 0 && !companion_follows(reg(R_V0))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = REVEAL_HALF_TABLE_INDEX;
    KIT_CALL_NOADDR(3, object_half_table_test);
    if (reg(R_V0) == 0) goto done;
  }
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_MAP_REVEAL_FLAGS,
               psp_load_u8(reg(R_S0) + MENU_CONTEXT_MAP_REVEAL_FLAGS) | 1);
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08844578 monster_map_visibility: a0 MenuContext, a1 monster or 0; v0 0 (not shown) or the
// reveal code (1, 3, 4 or 5). s0 the context, s1 the monster.
KIT_BODY(monster_map_visibility) {
  KIT_ENTER(monster_map_visibility);
  if (reg(R_A1) == 0 || (psp_load_u32(reg(R_A1) + GAME_ACTOR_FLAGS) & 1) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(1, area_map_section_get);
  if ((reg(R_V0) & 0xFF) != psp_load_u8(reg(R_S0) + MENU_CONTEXT_VIEWER_MAP_SECTION)) {
    reg(R_V0) = 0;
  } else {
    const u32 e = psp_load_u8(MAP_ICON_KIND_TABLE + psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
    const bool marked = psp_load_u8(reg(R_S1) + GAME_ACTOR_MARKER) != 0;
    if (e == 0xFF || (e & 0xC0) == 0x80) {
      reg(R_V0) = marked ? 1 : 0;
    } else {
      const u32 r = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MAP_REVEAL_FLAGS) | (marked ? 1 : 0);
      reg(R_V0) = r == 2 ? 0 : r;
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08844654 map_available_test: a1 the character; v0 1 with skill 51 at value 133, or, without
// skill 51, with item 863 in the pouch.
KIT_BODY(map_available_test) {
  KIT_ENTER(map_available_test);
  kit::frame_open(16);
  kit::save(R_RA, 0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = MAP_SKILL;
  KIT_CALL_NOADDR(1, player_skill_value_get);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_V0) = (reg(R_V0) & 0xFF) == MAP_SKILL_VALUE ? 1 : 0;
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = MAP_ITEM;
    KIT_CALL_NOADDR(2, pouch_count_item);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  }
  kit::restore(R_RA, 0);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x0884469c viewer_map_section_update: a0 MenuContext; +1400 = the section of the local
// character's area. s0 the context.
KIT_BODY(viewer_map_section_update) {
  KIT_ENTER(viewer_map_section_update);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u16(psp_load_u32(reg(R_A0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_AREA);
  KIT_CALL_NOADDR(1, area_map_section_get);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_VIEWER_MAP_SECTION, reg(R_V0) & 0xFF);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x088446cc area_map_section_get: a1 area id; v0 0 on a one-part map, else 1 for areas 123,
// 122 and 121 and 2 for the rest.
KIT_BODY(area_map_section_get) {
  KIT_ENTER(area_map_section_get);
  const u32 map = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  if (map != TWO_PART_MAP_A && map != TWO_PART_MAP_B) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 2;
  for (const u32 area : FIRST_SECTION_AREAS) {
    if (id == area) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

#undef MAP_SLOT_ONE

}  // namespace game::eboot
