// The yes/no questions the equipment and item screens ask about a character: whether an item
// can be used now, whether armour fits, whether the worn armour carries skill id 1, a weapon test
// of the compared-value preview and the selection gate; and the recomputation of a character's
// derived values after its equipment changed.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_piece_record.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

// The game task's test at F on the player s0 (a1 = the item id s1 where it takes one).
#define FLAG_SET() ((reg(R_V0) & 0xFF) == 1)

// 0x088269c0 player_item_usable: a1 an item id. v0 = 1 when the local player can use it now, 0
// when not, or the answer of the item's own test. 48-byte frame: a scratch area +16, s0 +28 (the
// player), s1 +32 (the id), s2 +36 (the id-23 answer), ra +40, the point kind's halfword +46.
constexpr kit::frame_layout PLAYER_ITEM_USABLE_FRAME{48, {{R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_RA, 40}}};
KIT_ENTRIES(player_item_usable);
KIT_BODY(player_item_usable) {
  KIT_BEGIN(player_item_usable);
  KIT_FRAME_OPEN(PLAYER_ITEM_USABLE_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(2, game_task::item_id_is_23, reg(R_S0), reg(R_S1));
  reg(R_S2) = reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR_WITH(3, game_task::player_action_locked, reg(R_S0), reg(R_S1));
  if (FLAG_SET()) {
    reg(R_V0) = reg(R_S2);
    goto out;
  }
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_LOCK) != 0 || reg(R_S2) == 1) goto out;
  KIT_CALL_NOADDR_WITH(4, game_task::player_condition_timer_9_test, reg(R_S0), reg(R_S1));
  if (FLAG_SET()) {
    KIT_CALL_NOADDR_WITH(5, game_task::item_id_in_timer_9_list, reg(R_S0), reg(R_S1));
    if (FLAG_SET()) goto refuse;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE) == 1) {
    if ((reg(R_S1) & 0xFFFF) != 90) goto refuse;
    KIT_CALL_NOADDR_WITH(6, game_task::item_cond_always, reg(R_S0), reg(R_S1));
    reg(R_V0) = FLAG_SET() ? 1 : 0;
    goto out;
  }
  KIT_CALL_NOADDR_WITH(7, game_task::player_condition_timer_12_test, reg(R_S0), reg(R_S1));
  if (FLAG_SET()) {
    KIT_CALL_NOADDR_WITH(8, game_task::item_id_in_blocked_list, reg(R_S0), reg(R_S1));
    if (FLAG_SET()) goto refuse;
  }
  {
    const u32 id = reg(R_S1) & 0xFFFF;
    if (id == 1260) {
      KIT_CALL_NOADDR_WITH(9, game_task::player_zone_36_usable, reg(R_S0), reg(R_S1));
    } else if (id == 154) {
      reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_A0)) + 160));
    } else if (id == 72) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      KIT_CALL_NOADDR(11, play_area_flag_check);
    } else if (id == 873) {
      KIT_CALL_NOADDR_WITH(12, game_task::player_zone_31_32_usable, reg(R_S0), reg(R_S1));
    } else if (id == 1226 || id == 150 || id == 149 || id == 148 || id == 1225 || id == 146 || id == 145 ||
               id == 144) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + 46;
      reg(R_A2) = reg(R_SP) + 16;
      KIT_CALL_NOADDR(13, game_task::player_area_point_find);
      if ((reg(R_V0) & 0xFFFF) == 0xFFFF) goto refuse;
      {
        const u32 kind = (reg(R_S1) & 0xFFFF) == 1226 || ((reg(R_S1) & 0xFFFF) <= 150 && (reg(R_S1) & 0xFFFF) >= 148)
                             ? 4
                             : 3;
        reg(R_V0) = kit::sext16(psp_load_u16(reg(R_SP) + 46)) == kind ? 1 : 0;
      }
    } else if (id == 45 || id == 46 || id == 44 || id == 43) {
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(14, game_state_byte909_below_2);
    } else if (id == 90) {
      goto refuse;
    } else if (id == 91) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(15, game_task::item_cond_away_count);
    } else if (id == 92 || id == 872 || id == 87 || id == 86) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(16, game_task::item_cond_away_unflagged_count);
    } else if (id == 89 || id == 88 || id == 85 || id == 84) {
      KIT_CALL_NOADDR_WITH(17, game_task::item_cond_area_flag_clear, reg(R_S0), reg(R_S1));
    } else if (id == 229 || id == 867 || id == 153) {
      reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1 ? 0 : 1;
    } else if (id == 152 || id == 866 || id == 151) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(18, player_local_pouch_item43_test);
    } else if (id == 80) {
      KIT_CALL_NOADDR_WITH(19, game_task::item_cond_area_flag_set, reg(R_S0), reg(R_S1));
    } else if (id == 868 || id == 79) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(20, game_task::item_cond_away_area);
    } else if (id == 871 || id == 78) {
      KIT_CALL_NOADDR_WITH(21, game_task::item_cond_area_code, reg(R_S0), reg(R_S1));
      reg(R_V0) = (reg(R_V0) & 0x8000) != 0 ? 0 : 1;
    } else if (psp_load_u8(ITEM_DATA_TABLE + 24 * id + ITEM_DATA_TABLE_ICON_SHAPE) != 4) {
      reg(R_V0) = 1;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x80000;
      KIT_CALL_NOADDR(22, actor_flag_mask_test);
      if (reg(R_V0) != 0) {
        reg(R_V0) = 1;
      } else if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT) == 0) {
        reg(R_V0) = 0;
      } else {
        reg(R_V0) = psp_load_u16(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT) + 2) == 23 ? 1 : 0;
      }
    }
  }
  goto out;
refuse:
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef FLAG_SET

// 0x08822990 char_weapon_kind6_or_1522_test: a1 a character record; v0 = 1 for a weapon of kind
// 6 or a non-zero derived byte +1522.
KIT_BODY(char_weapon_kind6_or_1522_test) {
  KIT_ENTER(char_weapon_kind6_or_1522_test);
  reg(R_V0) = psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_EQUIP_KIND) == 6 || psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_GAUGE_LEVEL) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x088239fc menu_selection_allowed: a0 the MenuContext; v0 = 1 in lobby mode or while the
// character allows pouch actions (bit 0x4 of its flag word).
KIT_BODY(menu_selection_allowed) {
  KIT_ENTER(menu_selection_allowed);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = (psp_load_u32(psp_load_u32(reg(R_A0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) >> 2) & 1;
  }
  KIT_RETURN();
}

// 0x08826eec menu_true: v0 = 1.
KIT_BODY(menu_true) {
  KIT_ENTER(menu_true);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 8}, {R_RA, 12}}};

// 0x08826ef4 equip_armour_fit_test: a1 a character record, a2 an armour EquipSlot; v0 = 1 when
// its data record's fit byte +4 has every bit the character needs (2 or 1 by the game state,
// then 4 for a kind-5 weapon, else 8). s0 +8 (the character), ra +12 of a 16-byte frame.
KIT_ENTRIES(equip_armour_fit_test);
KIT_BODY(equip_armour_fit_test) {
  KIT_BEGIN(equip_armour_fit_test);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, equip_entry_record);
  reg(R_V1) = psp_load_u8(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) != 0 ? 2 : 1;
  reg(R_V1) = reg(R_V1) | (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND) == 5 ? 4 : 8);
  reg(R_V0) = (psp_load_u8(reg(R_V0) + 4) & reg(R_V1)) == reg(R_V1) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882774c armour_has_skill_id1: a1 a character record; v0 = 1 when a skill id of a worn armour
// record is 1. a2 the kind's position at the kind loop 0x08827768 (t0 the record), a3 the pair
// at the pair loop 0x088277a4.
KIT_ENTRIES(armour_has_skill_id1, inner(0x08827768), inner(0x088277a4));
KIT_BODY(armour_has_skill_id1) {
  KIT_BEGIN(armour_has_skill_id1);
  reg(R_A2) = 0;
  KIT_LABEL(0x08827768);  // the armour kinds
  for (; reg(R_A2) < 5; reg(R_A2) = reg(R_A2) + 1) {
    reg(R_V1) = psp_load_u32(ARMOUR_KIND_ORDER + 4 * reg(R_A2));
    reg(R_T0) = psp_load_u32(EQUIP_TABLE_BY_SLOT + 4 * reg(R_V1)) +
                EQUIP_PIECE_RECORD_SIZE * psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_ARMOUR + 12 * reg(R_V1) + 2);
    reg(R_A3) = 0;
    KIT_LABEL(0x088277a4);  // its five pairs
    for (; reg(R_A3) < 5; reg(R_A3) = reg(R_A3) + 1) {
      if (psp_load_u8(reg(R_T0) + EQUIP_PIECE_RECORD_POINTS + 2 * reg(R_A3)) == 1) {
        reg(R_V0) = 1;
        KIT_RETURN();
      }
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088277dc character_derived_values_set: a0 handed to the skill bonus, a1 a character record.
// Re-derives the weapon and the activated skills, then the values the game state's handicaps
// and the skill bonus give, and lets the character's own three virtual updates run. s0 +8 (the
// character), ra +12 of a 16-byte frame.
KIT_ENTRIES(character_derived_values_set);
KIT_BODY(character_derived_values_set) {
  KIT_BEGIN(character_derived_values_set);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  psp_store_u32(reg(R_SP), reg(R_A0));  // the caller's context, for the skill bonus
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(1, equip_weapon_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_skill_slots_reset);
  reg(R_A0) = psp_load_u32(reg(R_SP));
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, player_skill9_adjust_get);
  {
    u32 h = kit::sext16(reg(R_V0) + kit::sext8(psp_load_u8(game_state() + 0x6993C)) + 100);
    if (kit::slt(h, 151) == 0) h = 150;
    psp_store_u16(reg(R_S0) + 740, h);
    psp_store_u16(reg(R_S0) + 1054, h);
    psp_store_u16(reg(R_S0) + 1582, psp_load_u16(game_state() + 0x69938) + 300);
    u32 r = kit::sext16(psp_load_u16(reg(R_S0) + 1582));
    if (kit::slt(r, 75) != 0) r = 75;
    if (kit::slt(r, 451) == 0) r = 450;
    psp_store_u16(reg(R_S0) + 1582, r);
  }
  psp_store_u8(reg(R_S0) + 906, psp_load_u8(game_state() + 0x6993A));
  psp_store_u8(reg(R_S0) + 980, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_A));
  psp_store_u8(reg(R_S0) + 907, psp_load_u8(game_state() + 0x6993B));
  psp_store_u8(reg(R_S0) + 984, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_B));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_C));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The equipment-data object's answers for an EquipSlot at `slot`: its class (v0 -> s4) and the
// class's flags (v0 -> s5).
#define SLOT_CLASS(N, slot)                                  \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);              \
  reg(R_A1) = psp_load_u8((slot) + 1);                       \
  reg(R_A2) = psp_load_u16((slot) + 2);                      \
  KIT_CALL_NOADDR(N##0, equip_attr_byte);                    \
  reg(R_S4) = reg(R_V0) & 0xFF;                              \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);              \
  reg(R_A1) = reg(R_S4);                                     \
  KIT_CALL_NOADDR(N##1, equip_class_info_byte1);             \
  reg(R_S5) = reg(R_V0) & 0xFF
// The scan of the zero-terminated skill list s6 for t (s2): to `found` at a match.
#define LIST_SCAN(found)                                                       \
  for (; psp_load_u8(reg(R_S6)) != 0; reg(R_S6) = reg(R_S6) + 1)               \
    if (psp_load_u8(reg(R_S6)) == reg(R_S2)) goto found

// 0x08827bf4 active_skill_applies: a0 the MenuContext, a1 a character record, a2 an active skill
// slot 0..5. v0 = 1 when the slot's skill takes effect with the character's weapon. 48-byte
// frame: s0 +8 .. s7 +36, fp +40, ra +44; s0 the context, s1 the character, s2 the skill id t,
// s3 the weapon's data record W, s4 its class, s5 the class's flags, s6 a list position, s7 the
// mask (then the weapon's record again). 0x08827c98, 0x08827cdc, 0x08827db8 and 0x08827e60 are the
// heads of the four exclusion list scans, 0x08827cb4, 0x08827cf8, 0x08827dd0 and 0x08827e78 what
// follows each, 0x08827dec the mask tests, 0x08827e94 the attribute record's stores, 0x08827f3c
// the flag-4 rule, 0x08827f40 skill 66, 0x0882803c the refusal, 0x08828044 and 0x08828048 the
// range test of skills 2-5 that follows skill 98, 0x088281fc the shared return.
constexpr kit::frame_layout ACTIVE_SKILL_APPLIES_FRAME{48, {}};
KIT_ENTRIES(active_skill_applies, inner(0x08827c98), inner(0x08827cb4), inner(0x08827cdc), inner(0x08827cf8),
            inner(0x08827db8), inner(0x08827dd0), inner(0x08827dec), inner(0x08827e60), inner(0x08827e78),
            inner(0x08827e94), inner(0x08827f3c), inner(0x08827f40), inner(0x0882803c), inner(0x08828044),
            inner(0x08828048), inner(0x088281fc));
KIT_BODY(active_skill_applies) {
  KIT_BEGIN(active_skill_applies);
  KIT_FRAME_OPEN(ACTIVE_SKILL_APPLIES_FRAME);
  for (u32 k = 0; k < 8; ++k) kit::save(R_S0 + static_cast<int>(k), 8 + 4 * k);
  kit::save(R_FP, 40);
  kit::save(R_RA, 44);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u8(reg(R_S1) + 1588 + (reg(R_A2) & 0xFF));
  SLOT_CLASS(9, reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(2, equip_entry_record);
  reg(R_S3) = reg(R_V0);
  if ((reg(R_S5) & 2) != 0) {
    reg(R_S6) = 0x08938694;
    KIT_LABEL(0x08827c98);  // the list of every flag-2 class
    LIST_SCAN(refuse);
    KIT_LABEL(0x08827cb4);
    if (reg(R_S4) == 10) {
      reg(R_S6) = 0x0893869C;
      KIT_LABEL(0x08827cdc);  // the class-10 list
      LIST_SCAN(refuse);
      KIT_LABEL(0x08827cf8);
      if (reg(R_S2) == 31 && psp_load_u8(reg(R_S3) + 17) == 0) goto refuse;
      if (reg(R_S2) >= 22 && reg(R_S2) <= 24) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_S3);
        reg(R_A3) = reg(R_S2);
        KIT_CALL_NOADDR(3, equip_row_code_match);
        if ((reg(R_V0) & 0xFF) == 0) goto refuse;
      }
    } else {
      reg(R_S6) = 0x089386A4;
      KIT_LABEL(0x08827db8);  // the list of the other flag-2 classes
      LIST_SCAN(refuse);
      KIT_LABEL(0x08827dd0);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, skill_category_mask);
      reg(R_S7) = reg(R_V0) | psp_load_u32(reg(R_S3) + 24);
      KIT_LABEL(0x08827dec);  // the mask tests
      if ((reg(R_S2) == 31 && (reg(R_S7) & 0xF8000) == 0) || (reg(R_S2) == 24 && (reg(R_S7) & 0x1C0) == 0) ||
          (reg(R_S2) == 23 && (reg(R_S7) & 0x38) == 0) || (reg(R_S2) == 22 && (reg(R_S7) & 7) == 0))
        goto refuse;
      if (reg(R_S2) == 21) {
        KIT_CALL_NOADDR_WITH(5, player_skill_list_contains, reg(R_S1), 217);
        if (reg(R_V0) == 1) goto refuse;
      }
    }
  } else {
    reg(R_S6) = 0x089386AC;
    KIT_LABEL(0x08827e60);  // the list of the classes without flag 2
    LIST_SCAN(refuse);
    KIT_LABEL(0x08827e78);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
    KIT_CALL_NOADDR(6, equip_entry_record);
    reg(R_S7) = reg(R_V0);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT;
    KIT_CALL_NOADDR(7, data_record10_find);
    if (reg(R_V0) != 0xFFFFFFFF) {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = reg(R_V0);
      KIT_CALL(0x08827e8c, data_record10_get);  // resumes at 0x08827e94: the attribute record (v0)
      // rewrites the weapon record's bytes
      for (u32 k = 0; k < 2; ++k) {
        psp_store_u8(reg(R_S7) + ((psp_load_u16(reg(R_V0) + 2 + 4 * k) & 7) != 0 ? 16 : 14),
                     psp_load_u16(reg(R_V0) + 4 + 4 * k));
      }
    }
    if (reg(R_S2) == 31 && psp_load_u8(reg(R_S7) + 14) == 0) goto refuse;
  }
  KIT_LABEL(0x08827f3c);  // skills 16 to 18 without flag 4
  if ((reg(R_S5) & 4) == 0) {
    if (reg(R_S2) == 16) goto refuse;
    if ((reg(R_S2) == 17 || reg(R_S2) == 18) &&
        (reg(R_S4) != 1 || (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT + 4) & 0x80) == 0))
      goto refuse;
  }
  KIT_LABEL(0x08827f40);  // skill 66 and skill 98
  if (reg(R_S2) == 66) {
    if (reg(R_S4) == 10) {
      if (psp_load_u8(reg(R_S3) + 11) == 4) goto refuse;
    } else if (reg(R_S4) != 9 && reg(R_S4) != 5 && reg(R_S4) != 1) {
      goto refuse;
    }
  }
  if (reg(R_S2) == 98 && reg(R_S4) < 10) KIT_JUMP(psp_load_u32(0x08930A94 + 4 * reg(R_S4)));
  goto range;
refuse:
  KIT_LABEL(0x0882803c);  // the refusal
  reg(R_V0) = 0;
  goto done;
range:
  KIT_LABEL(0x08828044);  // skills 2 to 5
  reg(R_V1) = reg(R_S2) - 2;
  KIT_LABEL(0x08828048);
  if (reg(R_V1) < 4) {
    KIT_CALL_NOADDR_WITH(9, player_skill_list_contains, reg(R_S1), 208);
    if (reg(R_V0) == 1) goto refuse;
  }
  if ((reg(R_S5) & 1) != 0 && (reg(R_S2) == 12 || reg(R_S2) == 35)) {
    KIT_CALL_NOADDR_WITH(10, player_skill_list_contains, reg(R_S1), 209);
    if (reg(R_V0) == 1) goto refuse;
  }
  if ((reg(R_S5) & 2) != 0 && reg(R_S2) >= 22 && reg(R_S2) <= 24) {
    KIT_CALL_NOADDR_WITH(11, player_skill_list_contains, reg(R_S1), 210);
    if (reg(R_V0) == 1) goto refuse;
  }
  if (reg(R_S2) == 63 || reg(R_S2) == 87) {
    KIT_CALL_NOADDR_WITH(12, player_skill_list_contains, reg(R_S1), 211);
    if (reg(R_V0) == 1) goto refuse;
  }
  if (reg(R_S2) == 70 || reg(R_S2) == 43) {
    KIT_CALL_NOADDR_WITH(13, player_skill_list_contains, reg(R_S1), 212);
    if (reg(R_V0) == 1) goto refuse;
  }
  if (reg(R_S2) == 50 || reg(R_S2) == 7) {
    KIT_CALL_NOADDR_WITH(14, player_skill_list_contains, reg(R_S1), 213);
    if (reg(R_V0) == 1) goto refuse;
  }
  if (reg(R_S2) == 39 || reg(R_S2) == 75 || reg(R_S2) == 5) {
    KIT_CALL_NOADDR_WITH(15, player_skill_list_contains, reg(R_S1), 214);
    if (reg(R_V0) == 1) goto refuse;
  }
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088281fc);  // the shared return
  for (u32 k = 0; k < 8; ++k) kit::restore(R_S0 + static_cast<int>(k), 8 + 4 * k);
  kit::restore(R_FP, 40);
  kit::restore(R_RA, 44);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LIST_SCAN

// 0x0882822c equip_category_test: a0 the MenuContext, a1 an EquipSlot, a2 a category, a3 five
// bytes. v0 = 1 when the piece belongs to the category. 32-byte frame: s0 +4 (the slot), s1 +8
// (the category), s2 +12 (the bytes), s3 +16 (the context), s4 +20 (the class), s5 +24 (its
// flags), ra +28. The five byte scans (v1 counting): the first's loop 0x088283fc, the others
// each from their start (0x0882842c, 0x08828464, 0x0882849c, 0x088284d4) with their loop 8 bytes
// on; 0x08828500 answers 1 and 0x08828504 is the return.
constexpr kit::frame_layout EQUIP_CATEGORY_TEST_FRAME{32, {
    {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(equip_category_test, inner(0x088283fc), inner(0x0882842c), inner(0x08828434), inner(0x08828464),
            inner(0x0882846c), inner(0x0882849c), inner(0x088284a4), inner(0x088284d4), inner(0x088284dc),
            inner(0x08828500), inner(0x08828504));
KIT_BODY(equip_category_test) {
  KIT_BEGIN(equip_category_test);
  KIT_FRAME_OPEN(EQUIP_CATEGORY_TEST_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFF;
  reg(R_S2) = reg(R_A3);
  SLOT_CLASS(1, reg(R_S0));
// A scan of the five bytes (v1 counting) for `value`: 0 at a match, else 1.
#define BYTE_SCAN(value)                                          \
  for (; reg(R_V1) < 5; reg(R_V1) = reg(R_V1) + 1)                \
    if (psp_load_u8(reg(R_S2) + reg(R_V1)) == (value)) goto none; \
  goto one
  if (reg(R_S1) == 7) {
    reg(R_V1) = 0;
    KIT_LABEL(0x088283fc);
    BYTE_SCAN(6);
  }
  if (reg(R_S1) == 11) {
    KIT_LABEL(0x0882842c);
    reg(R_V1) = 0;
    KIT_LABEL(0x08828434);
    BYTE_SCAN(10);
  }
  if (reg(R_S1) == 20) {
    KIT_LABEL(0x08828464);
    reg(R_V1) = 0;
    KIT_LABEL(0x0882846c);
    BYTE_SCAN(19);
  }
  if (reg(R_S1) == 28) {
    KIT_LABEL(0x0882849c);
    reg(R_V1) = 0;
    KIT_LABEL(0x088284a4);
    BYTE_SCAN(27);
  }
  if (reg(R_S1) == 40) {
    KIT_LABEL(0x088284d4);
    reg(R_V1) = 0;
    KIT_LABEL(0x088284dc);
    BYTE_SCAN(39);
  }
#undef BYTE_SCAN
  if (reg(R_S1) == 48) {
    if (reg(R_S4) == 2 || reg(R_S4) == 8) goto one;
    if (reg(R_S4) != 1 && reg(R_S4) != 5) goto none;
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, equip_entry_record);
    reg(R_S0) = psp_load_u32(reg(R_V0) + 24);
    reg(R_A0) = psp_load_u32(reg(R_S3) + MENU_CONTEXT_PLAYER);
    KIT_CALL_NOADDR(3, skill_category_mask);
    if (((reg(R_V0) | reg(R_S0)) & 0xE00) != 0) goto one;
    goto none;
  }
  if (reg(R_S1) == 22) {
    if (reg(R_S4) == 1 || reg(R_S4) == 5) goto one;
    goto none;
  }
  if (reg(R_S1) == 23 || reg(R_S1) == 45) {
    if ((reg(R_S5) & 1) != 0) goto one;
    goto none;
  }
  if (reg(R_S1) == 18 || reg(R_S1) == 36) {
    if ((reg(R_S5) & 2) != 0) goto one;
    goto none;
  }
  if (reg(R_S1) != 0) goto one;
none:
  reg(R_V0) = 0;
  goto out;
one:
  KIT_LABEL(0x08828500);
  reg(R_V0) = 1;
out:
  KIT_LABEL(0x08828504);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SLOT_CLASS

}  // namespace game::eboot
