// The workshop screen's record copies: the equipped record of a kind into the screen's copy, and
// the preview record. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 KINDS = 7;

}  // namespace

// 0x09aa16f8 equipped_record_copy: a0 the screen, a1 the kind (its low byte); the kind into the
// copy, then the copier of the kind from EQUIPPED_COPIERS with a2 = the kind (kinds of 7 or more
// only mark the copy in use).
KIT_BODY(equipped_record_copy) {
  KIT_ENTER(equipped_record_copy);
  const u32 kind = reg(R_A1) & 0xFF;
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_KIND, kind);
  if (kind >= KINDS) KIT_TAIL(equip_record_copy_mark);
  reg(R_A2) = kind;
  KIT_JUMP(psp_load_u32(EQUIPPED_COPIERS + 4 * kind));
}

// 0x09aa1724 equipped_main_copy: a0 the screen; the equipped main piece's record into the copy.
KIT_BODY(equipped_main_copy) {
  KIT_ENTER(equipped_main_copy);
  equip_entry_copy(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, reg(R_A0) + ITEM_SCREEN_CHOSEN_RECORD);
  KIT_TAIL(equip_record_copy_mark);
}

// 0x09aa1768 equipped_part_copy: a0 the screen, a2 the part kind 0..4; the equipped record of
// that kind into the copy.
KIT_BODY(equipped_part_copy) {
  KIT_ENTER(equipped_part_copy);
  equip_entry_copy(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE,
                       kit::mul(reg(R_A2), EQUIP_ENTRY_SIZE)),
              reg(R_A0) + ITEM_SCREEN_CHOSEN_RECORD);
  KIT_TAIL(equip_record_copy_mark);
}

// 0x09aa17b8 equip_record_copy_mark: a0 the screen; the copy is in use.
KIT_BODY(equip_record_copy_mark) {
  KIT_ENTER(equip_record_copy_mark);
  psp_store_u8(reg(R_A0) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_IN_USE, 1);
  KIT_RETURN();
}

// 0x09aa17c8 equip_preview_set: a0 the screen, a1 the kind, a2 the id, a3 the status halfword;
// the preview record in use with no slot items.
KIT_BODY(equip_preview_set) {
  KIT_ENTER(equip_preview_set);
  const u32 preview = reg(R_A0) + ITEM_SCREEN_PREVIEW_RECORD;
  psp_store_u8(preview + EQUIP_ENTRY_IN_USE, 1);
  psp_store_u8(preview + EQUIP_ENTRY_KIND, reg(R_A1) & 0xFF);
  psp_store_u16(preview + EQUIP_ENTRY_ID, reg(R_A2) & 0xFFFF);
  psp_store_u16(preview + EQUIP_ENTRY_VALUE, reg(R_A3) & 0xFFFF);
  for (u32 k = 0; k < EQUIP_ENTRY_SLOT_COUNT; ++k) psp_store_u16(preview + EQUIP_ENTRY_SLOTS + 2 * k, 0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
