// Which pouch items a character with kind-6 equipment may use: its category set (the
// equipment's base set and the bits its skills grant) and the cyclic search of the pouch for
// the next slot that holds an allowed item.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 KIND_WIDE_POUCH = 10;
constexpr u32 ITEM_ANY_CATEGORY = 128;  // allowed for kind 10 whatever its category
constexpr u32 FLAG_SELECTABLE = 0x2;
constexpr u32 FLAG_SELECTABLE_KIND10 = 0x4;
constexpr u32 NOTHING_SELECTED = 255;

u32 step(u32 s, u32 mode, u32 n, bool forward_modes_only_next) {
  const bool forward = forward_modes_only_next ? mode == 0 : mode == 0 || mode == 2;
  const bool backward = forward_modes_only_next ? mode == 1 : mode == 1 || mode == 3;
  if (forward) return s + 1 == n ? 0 : s + 1;
  if (backward) return s == 0 ? n - 1 : s - 1;
  return s;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088d7de8 skill_category_mask
// s0 the character, s1 the mask across the calls.
KIT_BODY(skill_category_mask) {
  KIT_BEGIN(skill_category_mask);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  // Pairs: the second skill of a pair is tested only when the first is absent.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x0007;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 59;
  KIT_CALL_NOADDR(2, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_S1) |= 0x0008;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 60;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x0038;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 61;
  KIT_CALL_NOADDR(4, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_S1) |= 0x0040;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 62;
    KIT_CALL_NOADDR(5, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x01C0;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 63;
  KIT_CALL_NOADDR(6, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_S1) |= 0x0200;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 64;
    KIT_CALL_NOADDR(7, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x0E00;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 65;
  KIT_CALL_NOADDR(8, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_S1) |= 0x1000;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 66;
    KIT_CALL_NOADDR(9, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x7000;
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d7f34 skill_category_mask_kind10
// s0 the character, s1 the mask across the calls.
KIT_BODY(skill_category_mask_kind10) {
  KIT_BEGIN(skill_category_mask_kind10);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 195;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x04;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 196;
  KIT_CALL_NOADDR(2, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x08;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 197;
  KIT_CALL_NOADDR(3, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x10;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 198;
  KIT_CALL_NOADDR(4, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x02;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 199;
  KIT_CALL_NOADDR(5, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) |= 0x20;
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d7d6c player_category_mask_get
// s0 the base set across the call.
constexpr kit::frame_layout PLAYER_CATEGORY_MASK_GET_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(player_category_mask_get) {
  KIT_BEGIN(player_category_mask_get);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_CATEGORY_MASK_GET_FRAME);
  // The record of id +1258 is read whatever the kind of the equipment entry.
  reg(R_S0) = psp_load_u32(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_EQUIP_ID) +
                           EQUIP_KIND6_RECORD_CATEGORY_SET);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_KIND) == KIND_WIDE_POUCH) {
    KIT_CALL_NOADDR(1, skill_category_mask_kind10);
  } else {
    KIT_CALL_NOADDR(2, skill_category_mask);
  }
  reg(R_V0) |= reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d7ad8 pouch_category_slot_select
// Across the calls: s0 the character, s1 the slot, s2 the slot count N, s3 the mode, s4 the
// category set, s5 the flag bit, s6 the tests left; 0x088d7c14 is the search, 0x088d7d40 the
// return with v0 set.
constexpr kit::frame_layout POUCH_CATEGORY_SLOT_SELECT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(pouch_category_slot_select, inner(0x088d7c14), inner(0x088d7d40));
KIT_BODY(pouch_category_slot_select) {
  KIT_BEGIN(pouch_category_slot_select);
  KIT_FRAME_OPEN(POUCH_CATEGORY_SLOT_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = NOTHING_SELECTED;
  if (!player_character_is_local(reg(R_S0))) goto done;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1) goto done;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND) != 6) goto done;
  reg(R_S2) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_WIDE_POUCH ? POUCH_SLOTS : POUCH_USED_SLOTS;
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (reg(R_S1) >= reg(R_S2)) reg(R_S1) = 0;
  reg(R_S3) = reg(R_A2) & 0xFF;
  reg(R_S1) = step(reg(R_S1), reg(R_S3), reg(R_S2), true);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, player_category_mask_get);
  reg(R_S4) = reg(R_V0);
  reg(R_S5) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_WIDE_POUCH ? FLAG_SELECTABLE_KIND10 : FLAG_SELECTABLE;
  reg(R_S6) = reg(R_S2);
  KIT_LABEL(0x088d7c14);  // one test
  for (; reg(R_S6) != 0; reg(R_S6) -= 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    {
      const u32 id = psp_load_u16(reg(R_V0));
      const u32 count = kit::sext16(psp_load_u16(reg(R_V0) + 2));
      const u32 record = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id;
      if (id != 0 && kit::as_signed(count) >= 1 && (psp_load_u8(record + ITEM_DATA_TABLE_USE_BITS) & reg(R_S5)) != 0) {
        const bool any_category =
            psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_WIDE_POUCH && id == ITEM_ANY_CATEGORY;
        if (any_category || (kit::srl(reg(R_S4), psp_load_u16(record + ITEM_DATA_TABLE_CATEGORY) & 31) & 1) != 0) {
          reg(R_V0) = reg(R_S1);
          goto done;
        }
      }
    }
    reg(R_S1) = step(reg(R_S1), reg(R_S3), reg(R_S2), false);
  }
  reg(R_V0) = NOTHING_SELECTED;
done:
  KIT_LABEL(0x088d7d40);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
