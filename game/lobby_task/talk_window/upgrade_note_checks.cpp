// The upgrade note of the forge's box list: whether the highlighted box piece has nothing to be
// upgraded to (0), for main pieces and for part pieces. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/upgrade_record.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NO_NOTE = 255;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 KIND_MAIN_B = 6;

u32 box_record(u32 position) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(position, EQUIP_ENTRY_SIZE));
}

}  // namespace

// 0x09aa4728 main_upgrade_note_check: a0 the screen; 255 for an empty position or a part piece,
// 0 when the kind-5 or class-10 piece has no upgrade target, else 1. 16-byte frame (ours): s0 the
// screen +0, s1 the box record +4, ra +8.
constexpr kit::frame_layout MAIN_UPGRADE_NOTE_CHECK_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(main_upgrade_note_check) {
  KIT_BEGIN(main_upgrade_note_check);
  KIT_FRAME_OPEN(MAIN_UPGRADE_NOTE_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = box_record(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX);
  KIT_CALL_NOADDR(1, eboot::equip_box_slot_empty);
  if (reg(R_V0) == 1 || psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND) < KIND_MAIN_A) {
    reg(R_V0) = NO_NOTE;
    goto out;
  }
  if (psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND) == KIND_MAIN_A) {
    reg(R_V1) = MAIN_UPGRADES;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID);
    KIT_CALL_NOADDR(2, equip_class_is_10);
    if (reg(R_V0) != 1) {
      reg(R_V0) = 1;
      goto out;
    }
    reg(R_V1) = CLASS10_UPGRADES;
  }
  reg(R_V0) = psp_load_u16(kit::add(reg(R_V1) + UPGRADE_RECORD_TARGETS,
                                    kit::mul(psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID), UPGRADE_RECORD_SIZE))) != 0
                  ? 1
                  : 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa4830 part_upgrade_note_check: a0 the screen; 255 for an empty position, a main piece or a
// level below the piece's limit, else 0. 32-byte frame (ours): the record's copy +0, s0 the screen
// +16, ra +20.
constexpr kit::frame_layout PART_UPGRADE_NOTE_CHECK_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(part_upgrade_note_check) {
  KIT_BEGIN(part_upgrade_note_check);
  KIT_FRAME_OPEN(PART_UPGRADE_NOTE_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  equip_entry_copy(box_record(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)), reg(R_SP));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX);
  KIT_CALL_NOADDR(1, eboot::equip_box_slot_empty);
  if (reg(R_V0) == 1 || psp_load_u8(reg(R_SP) + EQUIP_ENTRY_KIND) == KIND_MAIN_A ||
      psp_load_u8(reg(R_SP) + EQUIP_ENTRY_KIND) == KIND_MAIN_B) {
    reg(R_V0) = NO_NOTE;
    goto out;
  }
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, eboot::part_level_limit);
  reg(R_V0) = psp_load_u16(reg(R_SP) + EQUIP_ENTRY_VALUE) < (reg(R_V0) & 0xFF) ? NO_NOTE : 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
