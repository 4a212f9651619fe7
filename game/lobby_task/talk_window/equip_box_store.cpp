// The store of a made or upgraded piece into the equipment box, with the variant steps that
// change a kept status halfword and the common finish (the equipped set refreshed when the
// position is equipped). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// equip_box_store's 32-byte frame (ours): s0 +0, s1 +4, s2 +8, s3 +12, s4 +16, ra +20.
constexpr u32 FRAME = 32;
constexpr u32 UPGRADE = 1;
constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 VARIANTS = 11;

u32 box_record(u32 position) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(position, EQUIP_ENTRY_SIZE));
}
void write_piece(u32 record, u32 kind, u32 id) {
  psp_store_u8(record + EQUIP_ENTRY_IN_USE, 1);
  psp_store_u8(record + EQUIP_ENTRY_KIND, kind);
  psp_store_u16(record + EQUIP_ENTRY_ID, id);
}

}  // namespace

// A variant block: ROUTINE(equipment data, the position as s16, a2), then the finish. The blocks
// that clear a flag pass on the 1 equip_box_store left in a2.
#define STORE_VARIANT(N, ADDRESS, ROUTINE, A2)               \
  KIT_LABEL(ADDRESS);                                        \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);              \
  reg(R_A1) = kit::sext16(reg(R_S1) & 0xFFFF);               \
  A2;                                                        \
  KIT_CALL_NOADDR(N, eboot::ROUTINE);                        \
  goto finish

// 0x09aa5d20 equip_box_store: a0 the screen, a1 the kind, a2 the id; v0 = the position used.
// Making takes the first free position (0xFFFF: none). Upgrading replaces the piece at the
// remembered position +28: a part piece keeps its slot items and gains a level; a main piece
// whose class takes slots keeps status and slot items and takes the variant step of the entry's
// option code (through STORE_VARIANTS); any other piece starts afresh. s4 the screen, s3 the
// kind, s2 the id, s1 the position, s0 GameState + 0x4A0. Every path ends in the finish
// (0x09aa5f74: the equipped set refreshed when the position s1 is equipped), the result block
// (0x09aa5fb4: v0 = s1) and the epilogue (0x09aa5fb8).
constexpr kit::frame_layout EQUIP_BOX_STORE_FRAME{
    FRAME, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(equip_box_store, inner(0x09aa5e94), inner(0x09aa5eac), inner(0x09aa5ec8), inner(0x09aa5ee0),
            inner(0x09aa5efc), inner(0x09aa5f14), inner(0x09aa5f30), inner(0x09aa5f48), inner(0x09aa5f64),
            inner(0x09aa5f74), inner(0x09aa5fb4), inner(0x09aa5fb8));
KIT_BODY(equip_box_store) {
  KIT_BEGIN(equip_box_store);
  KIT_FRAME_OPEN(EQUIP_BOX_STORE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  if (kit::sext8(psp_load_u8(reg(R_S4) + ITEM_SCREEN_CURSOR_B)) != UPGRADE) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, eboot::equip_box_add_record);
    reg(R_S1) = reg(R_V0) & 0xFFFF;
    goto result;
  }
  reg(R_S1) = psp_load_u32(reg(R_S4) + ITEM_SCREEN_BOX_INDEX);
  if (reg(R_S3) < FIRST_MAIN_KIND) {
    write_piece(box_record(reg(R_S1)), reg(R_S3), reg(R_S2));
    psp_store_u16(box_record(reg(R_S1)) + EQUIP_ENTRY_VALUE,
                  kit::add(psp_load_u16(box_record(reg(R_S1)) + EQUIP_ENTRY_VALUE), 1) & 0xFFFF);
    goto finish;
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, equip_class_takes_slots);
  if (reg(R_V0) == 0) {
    write_piece(box_record(reg(R_S1)), reg(R_S3), reg(R_S2));
    for (u32 h = EQUIP_ENTRY_VALUE; h < EQUIP_ENTRY_SIZE; h += 2) psp_store_u16(box_record(reg(R_S1)) + h, 0);
    goto finish;
  }
  write_piece(box_record(reg(R_S1)), reg(R_S3), reg(R_S2));
  reg(R_A2) = 1;
  reg(R_V1) = psp_load_u16(kit::add(psp_load_u32(reg(R_S4) + ITEM_SCREEN_ENTRIES),
                                    kit::mul(psp_load_u32(reg(R_S4) + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE)) +
                           ITEM_LIST_ENTRY_HALF_14);
  if (reg(R_V1) >= VARIANTS) goto finish;
  KIT_JUMP(psp_load_u32(STORE_VARIANTS + 4 * reg(R_V1)));

  STORE_VARIANT(3, 0x09aa5e94, box_status_level_up, (void)0);
  STORE_VARIANT(4, 0x09aa5eac, box_status_flag10, reg(R_A2) = 0);
  STORE_VARIANT(5, 0x09aa5ec8, box_status_flag10, (void)0);
  STORE_VARIANT(6, 0x09aa5ee0, box_status_flag20, reg(R_A2) = 0);
  STORE_VARIANT(7, 0x09aa5efc, box_status_flag20, (void)0);
  STORE_VARIANT(8, 0x09aa5f14, box_status_flag40, reg(R_A2) = 0);
  STORE_VARIANT(9, 0x09aa5f30, box_status_flag40, (void)0);
  STORE_VARIANT(10, 0x09aa5f48, box_status_flag80, reg(R_A2) = 0);
  STORE_VARIANT(11, 0x09aa5f64, box_status_flag80, (void)0);

finish:
  KIT_LABEL(0x09aa5f74);  // equip_box_store_finish
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(12, eboot::equip_box_index_equipped);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(13, equipped_set_refresh);
  }
result:
  KIT_LABEL(0x09aa5fb4);  // the result block
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09aa5fb8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
