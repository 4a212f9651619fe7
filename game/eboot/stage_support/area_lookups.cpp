// Small lookups of the area code: the position of an id in one of the resident sub-overlay's id
// lists, and the file id of area 46's data, which depends on the game's state.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AREA_VARIANT_CONDITION = 95;
constexpr u32 AREA_VARIANT_FILE_BASE = 6075;

// The id-list table's entry of the current list.
u32 current_id_list() {
  return AREA_ID_LIST_TABLE + 8 * psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
}

}  // namespace

// 0x088c722c area_id_list_find: a1 the list number, a2 the id (low 16 bits compared). v0 the
// index of the first equal id, 0xFFFF when the list does not hold it. v1 the list's entry, a3 the
// address of the id at v0 during the walk.
KIT_ENTRIES(area_id_list_find, inner(0x088c7250), inner(0x088c7278));
KIT_BODY(area_id_list_find) {
  KIT_BEGIN(area_id_list_find);
  reg(R_V1) = AREA_ID_LIST_TABLE + 8 * reg(R_A1);
  reg(R_V0) = 0xFFFF;
  if (kit::slt(0, psp_load_u32(reg(R_V1) + AREA_ID_LIST_COUNT))) {
    reg(R_V0) = 0;
    reg(R_A3) = psp_load_u32(reg(R_V1) + AREA_ID_LIST_IDS);
    for (;;) {
      KIT_LABEL(0x088c7250);  // the walk's head
      if (psp_load_u16(reg(R_A3)) == (reg(R_A2) & 0xFFFF)) break;
      reg(R_V0) = (reg(R_V0) + 1) & 0xFFFF;
      reg(R_A3) = reg(R_A3) + 2;
      if (!kit::slt(reg(R_V0), psp_load_u32(reg(R_V1) + AREA_ID_LIST_COUNT))) {
        reg(R_V0) = 0xFFFF;
        break;
      }
    }
  }
  KIT_LABEL(0x088c7278);  // the return
  KIT_RETURN();
  KIT_END();
}

// 0x088c6af8 area_variant_file_id: v0 the file id of area 46's data (6075 + the variant, raised
// by 4 below variant level 2 and by 8 while condition 95 does not hold). s0 the variant across
// the call.
KIT_ENTRIES(area_variant_file_id);
KIT_BODY(area_variant_file_id) {
  KIT_BEGIN(area_variant_file_id);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S0) = psp_load_u8(reg(R_V1) + GAME_STATE_AREA_VARIANT);
  if ((psp_load_u8(reg(R_V1) + GAME_STATE_AREA_VARIANT_FLAGS) & 1) != 0) reg(R_S0) = 3;
  if (psp_load_u8(reg(R_V1) + GAME_STATE_AREA_VARIANT_LEVEL) < 2) reg(R_S0) = reg(R_S0) + 4;
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = AREA_VARIANT_CONDITION;
  KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S0) = reg(R_S0) + 8;
  reg(R_V0) = (reg(R_S0) + AREA_VARIANT_FILE_BASE) & 0xFFFF;
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c7764 area_manager_setup_flag_get: a0 the manager; v0 its set-up flag.
KIT_BODY(area_manager_setup_flag_get) {
  KIT_ENTER(area_manager_setup_flag_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + AREA_MANAGER_SETUP_FLAG);
  KIT_RETURN();
}

// 0x088c7774 area_id_index_current: a1 the id (low 16 bits). v0 its position in the current id
// list (low 8 bits), 0 when absent. a0 the list's count, a2 the element, a3 the position and
// v1 the id during the walk.
KIT_ENTRIES(area_id_index_current, inner(0x088c77ac), inner(0x088c77cc), inner(0x088c77d0));
KIT_BODY(area_id_index_current) {
  KIT_BEGIN(area_id_index_current);
  reg(R_V0) = current_id_list();
  reg(R_A0) = psp_load_u32(reg(R_V0) + AREA_ID_LIST_COUNT);
  if (kit::slt(0, reg(R_A0))) {
    reg(R_A2) = psp_load_u32(reg(R_V0) + AREA_ID_LIST_IDS);
    reg(R_V1) = reg(R_A1) & 0xFFFF;
    reg(R_A3) = 0;
    do {
      KIT_LABEL(0x088c77ac);  // the walk's head
      if (psp_load_u16(reg(R_A2)) == reg(R_V1)) {
        reg(R_V0) = reg(R_A3) & 0xFF;
        goto found;
      }
      reg(R_A3) = reg(R_A3) + 1;
      reg(R_A2) = reg(R_A2) + 2;
    } while (kit::slt(reg(R_A3), reg(R_A0)));
  }
  KIT_LABEL(0x088c77cc);  // not found
  reg(R_V0) = 0;
found:
  KIT_LABEL(0x088c77d0);  // the return
  KIT_RETURN();
  KIT_END();
}

// 0x088c77d8 area_id_at_current: a1 the position (low 8 bits, not checked against the count);
// v0 the id there in the current id list.
KIT_BODY(area_id_at_current) {
  KIT_ENTER(area_id_at_current);
  reg(R_V0) = psp_load_u16(psp_load_u32(current_id_list() + AREA_ID_LIST_IDS) + 2 * (reg(R_A1) & 0xFF));
  KIT_RETURN();
}

}  // namespace game::eboot
