// Lookups on a player character that the game asks constantly: a skill among the active ones,
// the skill of a skill group, an id in the player's five-byte list, and a carried item's count.
// All are leaves; each keeps its search state in registers because the loop heads are
// registered entries: a0 the character (or the list), a1 the key, v1 the index.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/item_stack.h"

namespace game::eboot {

using kit::reg;

// 0x088d6a1c player_skill_list_contains
KIT_ENTRIES(player_skill_list_contains, inner(0x088d6a28));
KIT_BODY(player_skill_list_contains) {
  KIT_BEGIN(player_skill_list_contains);
  reg(R_A1) &= 0xFF;
  reg(R_V1) = 0;
  KIT_LABEL(0x088d6a28);  // the search: v1 the index
  for (; reg(R_V1) < PLAYER_CHARACTER_SKILL_COUNT; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_SKILL_IDS + reg(R_V1)) == reg(R_A1)) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088d6a54 player_save_list_contains
KIT_ENTRIES(player_save_list_contains, inner(0x088d6a9c));
KIT_BODY(player_save_list_contains) {
  KIT_BEGIN(player_save_list_contains);
  {
    const u32 player = psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX);
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    // The local player's list lives apart from its record, whatever the record holds.
    reg(R_A0) = player == psp_load_u8(state + GAME_STATE_PLAYER_INDEX)
                    ? state + GAME_STATE_LOCAL_ID_LIST
                    : state + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * player +
                          PLAYER_RECORD_ID_LIST;
  }
  reg(R_A1) &= 0xFF;
  reg(R_V1) = 0;
  KIT_LABEL(0x088d6a9c);  // the search: a0 the list, v1 the index
  for (; reg(R_V1) < PLAYER_ID_LIST_LENGTH; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + reg(R_V1)) == reg(R_A1)) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088d6ac8 player_skill_value_get
KIT_ENTRIES(player_skill_value_get, inner(0x088d6ad4));
KIT_BODY(player_skill_value_get) {
  KIT_BEGIN(player_skill_value_get);
  reg(R_A1) &= 0xFF;
  reg(R_V1) = 0;
  KIT_LABEL(0x088d6ad4);  // the search: v1 the index
  for (; reg(R_V1) < PLAYER_CHARACTER_SKILL_COUNT; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_SKILL_GROUPS + reg(R_V1)) == reg(R_A1)) {
      reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_SKILL_IDS + reg(R_V1));
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088d773c carried_item_count
KIT_ENTRIES(carried_item_count, inner(0x088d7748));
KIT_BODY(carried_item_count) {
  KIT_BEGIN(carried_item_count);
  reg(R_A1) &= 0xFFFF;
  reg(R_V1) = 0;
  KIT_LABEL(0x088d7748);  // the search: v1 the index
  for (; reg(R_V1) < PLAYER_CHARACTER_CARRIED_COUNT; reg(R_V1) += 1) {
    const u32 pair = reg(R_A0) + PLAYER_CHARACTER_CARRIED_ITEMS + ITEM_STACK_SIZE * reg(R_V1);
    if (psp_load_u16(pair) == reg(R_A1)) {
      reg(R_V0) = kit::sext16(psp_load_u16(pair + ITEM_STACK_COUNT));
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
