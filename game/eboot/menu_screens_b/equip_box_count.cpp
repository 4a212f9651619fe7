// One question of the unlock rules: does the equipment box hold at least N entries of a
// category? A category is an equipment kind with a list of ids, or a kind whose equipment must
// reach a class of 8 or more.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BOX_ENTRY_SIZE = 12;                // EquipEntry: u8 kind +1, u16 id +2
constexpr u32 CLASS_THAT_QUALIFIES = 8;

u32 category_list() { return psp_load_u32(CATEGORY_LIST + 4 * reg(R_S4)); }

}  // namespace

// 0x08901664 equip_box_count_reaches: a1 the category (low byte, signed), a2 N (low byte,
// signed); v0 = 1 once N qualifying entries are found in the box, else 0. 48-byte frame: s0-s7
// +12..+40, ra +44. s0 the GameState, s1 the entry index, s2 the capacity, s3 the 8-bit count,
// s4 the category, s5 N, s6 the category's kind, s7 the entry; t2 says whether the entry
// qualifies, t0 counts the id list.
constexpr kit::frame_layout EQUIP_BOX_COUNT_REACHES_FRAME{
    48, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_RA, 44}}};
KIT_ENTRIES(equip_box_count_reaches, inner(0x08901710), inner(0x08901728), inner(0x08901758), inner(0x08901788),
            inner(0x089017d4), inner(0x089017e4), inner(0x089017e8));
KIT_BODY(equip_box_count_reaches) {
  KIT_BEGIN(equip_box_count_reaches);
  KIT_FRAME_OPEN(EQUIP_BOX_COUNT_REACHES_FRAME);
  reg(R_S4) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S5) = kit::sext8(reg(R_A2) & 0xFF);
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, equip_box_capacity_hundreds);
  reg(R_S2) = kit::mul(100, kit::sext16(reg(R_V0) & 0xFFFF));
  if (kit::as_signed(reg(R_S2)) > 0) {
    reg(R_S6) = psp_load_u8(CATEGORY_KIND + reg(R_S4));
    reg(R_S3) = 0;
    reg(R_S1) = 0;
    reg(R_S7) = reg(R_S0) + GAME_STATE_EQUIP_BOX;
    for (;;) {
      KIT_LABEL(0x08901710);  // an entry
      if (category_list() != 0) {
        reg(R_T2) = 0;
        if (psp_load_u8(reg(R_S7) + 1) == reg(R_S6)) {
          reg(R_T0) = 0;
          KIT_LABEL(0x08901728);  // the id list
          for (; reg(R_T0) < psp_load_u16(CATEGORY_LIST_LENGTH + 2 * reg(R_S4)); reg(R_T0) = reg(R_T0) + 1) {
            if (psp_load_u16(category_list() + 2 * reg(R_T0)) == psp_load_u16(reg(R_S7) + 2)) {
              reg(R_T2) = 1;
              break;
            }
          }
        }
      } else {
        KIT_LABEL(0x08901788);  // no list: the kind and its class
        reg(R_T2) = 0;
        if (psp_load_u8(reg(R_S7) + 1) == reg(R_S6)) {
          reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
          reg(R_A1) = psp_load_u8(reg(R_S7) + 1);
          reg(R_A2) = psp_load_u16(reg(R_S7) + 2);
          KIT_CALL_NOADDR(2, equip_kind_dispatch_b);
          reg(R_T2) = (reg(R_V0) & 0xFF) >= CLASS_THAT_QUALIFIES ? 1 : 0;
        }
      }
      if (reg(R_T2) != 0) {
        KIT_LABEL(0x08901758);  // count it
        reg(R_S3) = (reg(R_S3) + 1) & 0xFF;
        if (!kit::slt(reg(R_S3), reg(R_S5))) {
          reg(R_V0) = 1;
          goto done;
        }
      }
      KIT_LABEL(0x089017d4);  // the next entry
      reg(R_S1) = reg(R_S1) + 1;
      reg(R_S7) = reg(R_S7) + BOX_ENTRY_SIZE;
      if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    }
  }
  KIT_LABEL(0x089017e4);
  reg(R_V0) = 0;
done:;
  KIT_LABEL(0x089017e8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
