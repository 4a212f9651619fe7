// Trying equipment on a character for the length of one drawing: the backup of the six worn
// slots into the MenuContext and its restore, the weapon and armour applies, the slot record
// comparison, the weapon set that derives the weapon's fields, and the removal of armour that no
// longer fits. Beside them the item panel's services that use it: the derived bytes of a kind-6
// weapon, the choice of the panel's layout table and the slot icon.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 DIMMED_GREY = 0xFF808080;

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }

// An EquipSlot copied field by field: byte +0, byte +1, halfwords +2 .. +10.
void slot_copy(u32 to, u32 from) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 h = 2; h < EQUIP_ENTRY_SIZE; h += 2) psp_store_u16(to + h, psp_load_u16(from + h));
}

}  // namespace

// The derived values of the character s0 (s1 the context): the skills, the weapon stat and the
// byte +1522 from it.
#define DERIVE_AFTER_CHANGE(N)                                                   \
  reg(R_A0) = reg(R_S0);                                                         \
  KIT_CALL_NOADDR(N##0, player_skill_slots_reset);                               \
  reg(R_A0) = reg(R_S0);                                                         \
  KIT_CALL_NOADDR(N##1, player_stat_from_equip);                                 \
  reg(R_A0) = reg(R_S0);                                                         \
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX)); \
  KIT_CALL_NOADDR(N##2, equip_threshold_level);                                  \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0))

// 0x08821890 equip_backup_save: a0 the MenuContext, a1 a character. The weapon and the five
// armour slots into the backup, the preview flag 0. At the armour loop 0x088218d0 a1 and t1 walk
// the source and the copy, t2 counts. A leaf.
KIT_ENTRIES(equip_backup_save, inner(0x088218d0));
KIT_BODY(equip_backup_save) {
  KIT_BEGIN(equip_backup_save);
  slot_copy(reg(R_A0) + MENU_CONTEXT_EQUIP_BACKUP, reg(R_A1) + PLAYER_CHARACTER_EQUIPMENT);
  reg(R_A1) = reg(R_A1) + PLAYER_CHARACTER_ARMOUR;
  reg(R_T1) = reg(R_A0) + MENU_CONTEXT_EQUIP_BACKUP + EQUIP_ENTRY_SIZE;
  reg(R_T2) = 0;
  KIT_LABEL(0x088218d0);  // the armour copies
  for (; reg(R_T2) < 5; reg(R_T2) = reg(R_T2) + 1) {
    slot_copy(reg(R_T1), reg(R_A1));
    reg(R_A1) = reg(R_A1) + EQUIP_ENTRY_SIZE;
    reg(R_T1) = reg(R_T1) + EQUIP_ENTRY_SIZE;
  }
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_PREVIEW_CHANGED, 0);
  KIT_RETURN();
  KIT_END();
}

// 0x08821924 equip_backup_restore: a0 the MenuContext, a1 a character. Only after a preview
// changed the character (flag 1): the backup back, the derived values again, the flag 0. 16-byte
// frame: s0 +4 (the character), s1 +8 (the context), ra +12; at the copy-back 0x08821954 a3 and a2
// walk the backup and the character, t0 counts.
constexpr kit::frame_layout EQUIP_BACKUP_RESTORE_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_backup_restore, inner(0x08821954));
KIT_BODY(equip_backup_restore) {
  KIT_BEGIN(equip_backup_restore);
  if (psp_load_u8(reg(R_A0) + MENU_CONTEXT_PREVIEW_CHANGED) != 1) KIT_RETURN();
  KIT_FRAME_OPEN(EQUIP_BACKUP_RESTORE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_A3) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  reg(R_T0) = 0;
  KIT_LABEL(0x08821954);  // the copy-back
  for (; reg(R_T0) < 5; reg(R_T0) = reg(R_T0) + 1) {
    slot_copy(reg(R_A2) + PLAYER_CHARACTER_ARMOUR, reg(R_A3) + MENU_CONTEXT_EQUIP_BACKUP + EQUIP_ENTRY_SIZE);
    reg(R_A3) = reg(R_A3) + EQUIP_ENTRY_SIZE;
    reg(R_A2) = reg(R_A2) + EQUIP_ENTRY_SIZE;
  }
  slot_copy(reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT, reg(R_S1) + MENU_CONTEXT_EQUIP_BACKUP);
  DERIVE_AFTER_CHANGE(1);
  psp_store_u8(reg(R_S1) + MENU_CONTEXT_PREVIEW_CHANGED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08821a10 equip_preview_weapon_apply: a0 the MenuContext, a1 a character, a2 a weapon slot.
// Puts the weapon on (unless it is the worn one), drops the armour a change of weapon kind no
// longer fits, derives the values again and marks the preview. s0 +4 (the character), s1 +8 (the
// context), s2 +12 (the slot), ra +16 of a 32-byte frame.
constexpr kit::frame_layout EQUIP_PREVIEW_WEAPON_APPLY_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_RA, 16}}};
KIT_ENTRIES(equip_preview_weapon_apply);
KIT_BODY(equip_preview_weapon_apply) {
  KIT_BEGIN(equip_preview_weapon_apply);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_WEAPON_APPLY_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(1, equip_slot_equal);
  if ((reg(R_V0) & 0xFF) == 0) {
    slot_copy(reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT, reg(R_S2));
    if (psp_load_u8(reg(R_S2) + 1) != psp_load_u8(reg(R_S1) + MENU_CONTEXT_EQUIP_BACKUP + 1)) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(2, equip_armour_drop_unfit);
    }
    DERIVE_AFTER_CHANGE(3);
    psp_store_u8(reg(R_S1) + MENU_CONTEXT_PREVIEW_CHANGED, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DERIVE_AFTER_CHANGE

// 0x08821adc equip_preview_armour_apply: a0 the MenuContext, a1 a character, a2 an armour slot.
// Puts it on in the slot of its kind, resets the skills and marks the preview. s0 +4 (the
// context), ra +12 of a 16-byte frame.
constexpr kit::frame_layout EQUIP_PREVIEW_ARMOUR_APPLY_FRAME{16, {{R_S0, 4}, {R_RA, 12}}};
KIT_ENTRIES(equip_preview_armour_apply);
KIT_BODY(equip_preview_armour_apply) {
  KIT_BEGIN(equip_preview_armour_apply);
  KIT_FRAME_OPEN(EQUIP_PREVIEW_ARMOUR_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  slot_copy(reg(R_A1) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * psp_load_u8(reg(R_A2) + 1), reg(R_A2));
  reg(R_A0) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_skill_slots_reset);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_PREVIEW_CHANGED, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08821b58 equip_slot_equal: a1, a2 two EquipSlots; v0 = 1 when their kind, id, level bits
// and further ids agree (the present byte is not compared).
KIT_BODY(equip_slot_equal) {
  KIT_ENTER(equip_slot_equal);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A1) + 1) != psp_load_u8(reg(R_A2) + 1)) KIT_RETURN();
  for (u32 h = 2; h < EQUIP_ENTRY_SIZE; h += 2)
    if (psp_load_u16(reg(R_A1) + h) != psp_load_u16(reg(R_A2) + h)) KIT_RETURN();
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x08821bd4 equip_weapon_set: a0 a character, a1 a weapon slot. Puts it on and derives the
// weapon's fields (its data's first halfword, the model kind, three bytes of the weapon and the
// byte +1522); the skills stay as they are. s0 +8 (the character), ra +12 of a 16-byte frame.
constexpr kit::frame_layout EQUIP_WEAPON_SET_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_weapon_set);
KIT_BODY(equip_weapon_set) {
  KIT_BEGIN(equip_weapon_set);
  KIT_FRAME_OPEN(EQUIP_WEAPON_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  slot_copy(reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT, reg(R_A1));
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(1, equip_class_index_get);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL, reg(R_V0));
  reg(R_A0) = equipment();
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_MODEL);
  KIT_CALL_NOADDR(2, equip_byte_table_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND, reg(R_V0));
  reg(R_A0) = equipment();
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(3, equip_class_info_byte0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN, reg(R_V0));
  reg(R_A0) = equipment();
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  KIT_CALL_NOADDR(4, equip_class_info_byte1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_KIND_BYTE_A, reg(R_V0));
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(5, equip_class5_byte19_get);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, player_stat_from_equip);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(7, equip_threshold_level);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32{32, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};

// 0x08821ca8 equip_armour_drop_unfit: a0 the MenuContext, a1 a character. In the table's slot
// order, empties the id of each worn armour piece the fit test refuses. 32-byte frame: s1 +4 ..
// s4 +16, ra +20; at the loop 0x08821cd8 s1 is the next slot-order word, s2 the slots done, s3 the
// character, s4 the context.
constexpr kit::frame_layout EQUIP_ARMOUR_DROP_UNFIT_FRAME{
    32, {{R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(equip_armour_drop_unfit, inner(0x08821cd8));
KIT_BODY(equip_armour_drop_unfit) {
  KIT_BEGIN(equip_armour_drop_unfit);
  KIT_FRAME_OPEN(EQUIP_ARMOUR_DROP_UNFIT_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S1) = ARMOUR_KIND_ORDER;
  reg(R_S2) = 0;
  KIT_LABEL(0x08821cd8);  // the slots
  for (; reg(R_S2) < 5; reg(R_S2) = reg(R_S2) + 1, reg(R_S1) = reg(R_S1) + 4) {
    reg(R_A2) = reg(R_S3) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * psp_load_u32(reg(R_S1));
    if (psp_load_u16(reg(R_A2) + EQUIP_ENTRY_ID) == 0) continue;
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, equip_armour_fit_test);
    if ((reg(R_V0) & 0xFF) == 0)
      psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * psp_load_u32(reg(R_S1)) + EQUIP_ENTRY_ID, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08820b74 item_panel_derived_bytes: a0 the MenuContext, a1 a weapon slot, a2 and a3 the two
// bytes B1 and B2. With the weapon on the character: B1 from the data's byte +19 and the skill of
// group 20 (through the step table, clamped to 9), B2 from its byte +11 and skills 217, 54 and
// 53; v0 = the flags 0x1 (group 20), 0x2 (54 or 53) and 0x4 (217). 32-byte frame: s0 +0 (the
// flags), s1 +4 (the character), s2 +8 (B2), s3 +12 (B1), s4 +16 (the context), s5 +20 (the
// slot), s6 +24 (the data record), ra +28. The step table's entries 0x08820c2c .. 0x08820c7c add
// to B1 and join the reload 0x08820c88, the clamp 0x08820c8c and the second half 0x08820cac.
constexpr kit::frame_layout ITEM_PANEL_DERIVED_BYTES_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(item_panel_derived_bytes, inner(0x08820c2c), inner(0x08820c3c), inner(0x08820c4c), inner(0x08820c5c),
            inner(0x08820c6c), inner(0x08820c7c), inner(0x08820c88), inner(0x08820c8c), inner(0x08820cac));
KIT_BODY(item_panel_derived_bytes) {
  KIT_BEGIN(item_panel_derived_bytes);
  KIT_FRAME_OPEN(ITEM_PANEL_DERIVED_BYTES_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S1) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER);
  reg(R_S0) = 0;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(1, equip_entry_record);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, equip_backup_save);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S5);
  KIT_CALL_NOADDR(3, equip_preview_weapon_apply);
  psp_store_u8(reg(R_S3), psp_load_u8(reg(R_S6) + 19) + 3);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 20;
  KIT_CALL_NOADDR(4, player_skill_value_get);
  reg(R_V0) = reg(R_V0) & 0xFF;
  if (reg(R_V0) == 0) goto second;
  if (reg(R_V0) - 47 < 6) KIT_JUMP(psp_load_u32(DERIVED_STEPS + 4 * (reg(R_V0) - 47)));
  goto clamp;

  KIT_LABEL(0x08820c2c);  // B1 + 1
  reg(R_V1) = 1;
  goto step;
  KIT_LABEL(0x08820c3c);
  reg(R_V1) = 2;
  goto step;
  KIT_LABEL(0x08820c4c);
  reg(R_V1) = 3;
  goto step;
  KIT_LABEL(0x08820c5c);
  reg(R_V1) = 0xFFFFFFFF;
  goto step;
  KIT_LABEL(0x08820c6c);
  reg(R_V1) = 0xFFFFFFFE;
  goto step;
  KIT_LABEL(0x08820c7c);  // B1 - 3
  reg(R_V1) = 0xFFFFFFFD;
step:
  psp_store_u8(reg(R_S3), psp_load_u8(reg(R_S3)) + reg(R_V1));
  KIT_LABEL(0x08820c88);  // the reload
  reg(R_V0) = psp_load_u8(reg(R_S3));
clamp:
  KIT_LABEL(0x08820c8c);  // the clamp to 9
  if (psp_load_u8(reg(R_S3)) >= 10) psp_store_u8(reg(R_S3), 9);
  reg(R_S0) = (reg(R_S0) | 0x1) & 0xFFFF;
second:
  KIT_LABEL(0x08820cac);  // B2, then the character as it was
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 217;
  KIT_CALL_NOADDR(5, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(reg(R_S2), 1);
    reg(R_S0) = (reg(R_S0) | 0x4) & 0xFFFF;
  } else {
    psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S6) + 11));
    if ((psp_load_u16(reg(R_S5) + 4) & 0x10) != 0) psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S2)) + 1);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 54;
    KIT_CALL_NOADDR(6, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S2)) + 4);
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 53;
      KIT_CALL_NOADDR(7, player_skill_list_contains);
      if ((reg(R_V0) & 0xFF) != 1) goto restore;
      psp_store_u8(reg(R_S2), psp_load_u8(reg(R_S2)) + 2);
    }
    if (psp_load_u8(reg(R_S2)) >= 7) psp_store_u8(reg(R_S2), 6);
    reg(R_S0) = (reg(R_S0) | 0x2) & 0xFFFF;
  }
restore:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(8, equip_backup_restore);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08820dbc item_panel_kind_table: a1 the slot shown (0 = none), a2 the panel flags, a3 the slot
// compared with (0 = none). v0 = the layout table of the panel: by the shown slot's kind (and for
// kind 6 its class 10), whether slot words are filled and the flags 0x10 and 0x100. 32-byte
// frame: s0 +8 (filled), s1 +12 (the shown slot), s2 +16 (the flags), s3 +20 (the compared slot),
// s4 +24 (marked), ra +28.
KIT_ENTRIES(item_panel_kind_table);
KIT_BODY(item_panel_kind_table) {
  KIT_BEGIN(item_panel_kind_table);
  KIT_FRAME_OPEN(FRAME32);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0x0893AC84;
    if (reg(R_S3) == 0) goto out;
    reg(R_V0) = 0x0893AC7C;
    if ((psp_load_u8(reg(R_S3) + 1) != 5 && psp_load_u8(reg(R_S3) + 1) != 6) || (reg(R_S2) & 0x100) != 0) goto out;
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, equip_used_slot_count);
    reg(R_V0) = reg(R_V0) == 0 ? 0x0893AC84 : 0x0893AC7C;
    goto out;
  }
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, equip_used_slot_count);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S3) == 0) {
    reg(R_S4) = (reg(R_S2) & 0x100) | (reg(R_S2) & 0x10);
  } else {
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(3, equip_used_slot_count);
    reg(R_S0) = reg(R_S0) | reg(R_V0);
    reg(R_S4) = (reg(R_S2) & 0x100) | reg(R_S0);
  }
  if (psp_load_u8(reg(R_S1) + 1) == 6) {
    reg(R_A0) = equipment();
    reg(R_A1) = 6;
    reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
    KIT_CALL_NOADDR(4, equip_attr_byte);
    if ((reg(R_V0) & 0xFF) == 10) {
      reg(R_V0) = reg(R_S4) != 0 ? 0x0893AC58 : reg(R_S0) == 0 ? 0x0893AC60 : 0x0893AC64;
    } else {
      reg(R_V0) = reg(R_S4) != 0 ? 0x0893AC44 : reg(R_S0) == 0 ? 0x0893AC4C : 0x0893AC50;
    }
  } else if (psp_load_u8(reg(R_S1) + 1) == 5) {
    reg(R_V0) = reg(R_S4) != 0 ? 0x0893AC30 : reg(R_S0) == 0 ? 0x0893AC38 : 0x0893AC3C;
  } else {
    reg(R_V0) = reg(R_S3) == 0 && reg(R_S4) == 0 ? 0x0893AC74 : 0x0893AC6C;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08820fb4 equip_slot_icon_draw: a0 the MenuContext, a1 a slot, a2 x, a3 y, t0 the flags. The
// slot's icon at (x, y) in the colour of its class, or grey when dimmed (bit 0x8). 48-byte frame:
// s0 +8 (the context), s1 +12 (the slot), s2 +16 (x), s3 +20 (y), s4 +24 (the flags), ra +28, the
// colour word +44.
constexpr kit::frame_layout EQUIP_SLOT_ICON_DRAW_FRAME{
    48, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(equip_slot_icon_draw);
KIT_BODY(equip_slot_icon_draw) {
  KIT_BEGIN(equip_slot_icon_draw);
  KIT_FRAME_OPEN(EQUIP_SLOT_ICON_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_A0) = equipment();
  reg(R_A1) = psp_load_u8(reg(R_S1) + 1);
  reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
  KIT_CALL_NOADDR(1, equip_class_byte_get);
  if ((reg(R_S4) & 0x8) != 0) {
    reg(R_V0) = DIMMED_GREY;
  } else {
    reg(R_A1) = reg(R_V0) & 0xFF;
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 255;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, ui_equip_icon_colour_get);
  }
  psp_store_u32(reg(R_SP) + 44, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, ui_equip_icon_sprite_get);
  reg(R_T2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2) & 0xFFFF;
  reg(R_A2) = reg(R_S3) & 0xFFFF;
  reg(R_A3) = psp_load_u8(reg(R_SP) + 46);
  reg(R_T0) = psp_load_u8(reg(R_SP) + 45);
  reg(R_T1) = psp_load_u8(reg(R_SP) + 44);
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(4, ui_sprite_draw_rgb_flip);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
