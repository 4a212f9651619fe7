// The item box's combination questions: may a box item take part in any combination, is a pair
// a combination, and which pair record the combine screen chose (with the product shown once the
// pair is learned). They ask the main executable's combination table and keep no state. Main
// thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/combination_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/eboot/item_stack.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 PASS_VALUE = 1;

}  // namespace

// 0x09adf4f8 item_present: a0 the box slot (0xFFFF skips the slot test), a1 the item id, a2 the
// mode; v0 1 when the slot holds the item and the item is in an accepted pair. 16-byte frame: ra
// +12.
constexpr kit::frame_layout ITEM_PRESENT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(item_present) {
  KIT_ENTER(item_present);
  KIT_FRAME_OPEN(ITEM_PRESENT_FRAME);
  if ((reg(R_A0) & 0xFFFF) != NO_SLOT) {
    const u32 slot = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX + ITEM_STACK_SIZE * (reg(R_A0) & 0xFFFF);
    if (psp_load_u16(slot + ITEM_STACK_COUNT) == 0 || psp_load_u16(slot) != (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_A3) = reg(R_A2);
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A2) = PASS_VALUE;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::item_combination_exists);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
}

// 0x09adf580 item_pair_combinable: a0 ignored, a1 and a2 the two item ids, a3 the mode; v0 1
// when the pair has an accepted record. 16-byte frame: ra +12.
constexpr kit::frame_layout ITEM_PAIR_COMBINABLE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(item_pair_combinable) {
  KIT_ENTER(item_pair_combinable);
  KIT_FRAME_OPEN(ITEM_PAIR_COMBINABLE_FRAME);
  reg(R_T1) = reg(R_A3);
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A2) = kit::sext16(reg(R_A2) & 0xFFFF);
  reg(R_A3) = 0;
  reg(R_T0) = PASS_VALUE;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::item_combination_find);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
}

// 0x09adf5b8 combine_pair_select: a0 the menu, a1 and a2 the two item ids; the pair record into
// +144 and, when there is one, the product to show (0xFFFF and the unlearned mark until the
// pair is learned). v0 0 without a record, else 1. 32-byte frame: s0 (the menu) +24, ra +28.
constexpr kit::frame_layout COMBINE_PAIR_SELECT_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_BODY(combine_pair_select) {
  KIT_ENTER(combine_pair_select);
  KIT_FRAME_OPEN(COMBINE_PAIR_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A2) = kit::sext16(reg(R_A2) & 0xFFFF);
  reg(R_A3) = 0;
  reg(R_T0) = PASS_VALUE;
  reg(R_T1) = 0;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(1, eboot::item_combination_find);
  psp_store_u32(reg(R_S0) + BOX_SCREEN_RECORD_PAIR_RECORD, reg(R_V0));
  if (reg(R_V0) == 0) goto done;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = 0;
  reg(R_A3) = PASS_VALUE;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  KIT_CALL_NOADDR(2, eboot::item_combination_known);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u16(reg(R_S0) + BOX_SCREEN_RECORD_SHOWN_PRODUCT,
                  psp_load_u16(psp_load_u32(reg(R_S0) + BOX_SCREEN_RECORD_PAIR_RECORD) + COMBINATION_RECORD_RESULT_ITEM));
    psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
  } else {
    psp_store_u16(reg(R_S0) + BOX_SCREEN_RECORD_SHOWN_PRODUCT, 0xFFFF);
    psp_store_u8(reg(R_S0) + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  }
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
