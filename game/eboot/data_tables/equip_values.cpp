// Equipment values of a character: the per-variant halfword of the record worn in a kind's slot,
// its byte +19, weapon values and the per-variant byte tables, for a PlayerRecord, the
// CharacterRecord or a bare (kind, id).
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

// The equipment table of each kind (kind 1 has none: its value is a byte of the record).
constexpr u32 KIND_TABLES[6] = {0x08973834, 0, 0x08963254, 0x08967674, 0x0896B814, 0x0896F84C};
constexpr u32 KINDS = 6;
constexpr u32 NO_SLOT = 5;

// The halfword for the variant of the record of id in table.
u32 table_value(u32 table, u32 id, u32 variant) {
  return psp_load_u16(table + EQUIP_PIECE_RECORD_SIZE * id + (variant != 0 ? EQUIP_PIECE_RECORD_VALUE_VARIANT : EQUIP_PIECE_RECORD_VALUE));
}

u32 player_record(u32 game_state, u32 player) {
  return game_state + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * player;
}
u32 character_record(u32 game_state) { return game_state + GAME_STATE_CHARACTER; }

// The id worn in slot (of a record whose entries start at equip).
u32 worn_id(u32 equip, u32 slot) {
  return psp_load_u16(equip + EQUIP_ENTRY_SIZE * slot + EQUIP_ENTRY_ID);
}

// A record dispatcher's case of a kind with a table: the value of the id in the kind's slot.
void record_case(u32 record, u32 equip, u32 variant_field, u32 kind) {
  reg(R_V0) = table_value(KIND_TABLES[kind], worn_id(record + equip, kind - (kind != 0 ? 1 : 0)),
                          psp_load_u8(record + variant_field));
}

u32 weapon_value(u32 weapon_class, u32 id) {
  if (weapon_class == 5) return psp_load_u16(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id);
  return psp_load_u16(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id);
}

}  // namespace

// 0x088516a4 equip_variant_value_get: a1 variant, a2 kind, a3 id, t0 flag; v0 the kind's value
// of id, -1 for a kind above 5. Each case is entered with the arguments as they came.
KIT_ENTRIES(equip_variant_value_get, inner(0x088516d0), inner(0x08851720), inner(0x08851728),
            inner(0x08851788), inner(0x088517d8), inner(0x08851828), inner(0x08851874));
KIT_BODY(equip_variant_value_get) {
  KIT_BEGIN(equip_variant_value_get);
  reg(R_V0) = 0xFFFFFFFF;
  if ((reg(R_A2) & 0xFF) < KINDS) KIT_JUMP(psp_load_u32(VALUE_JUMPS + 4 * (reg(R_A2) & 0xFF)));
  goto done;
  KIT_LABEL(0x088516d0);
  reg(R_V0) = table_value(KIND_TABLES[0], reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFF);
  goto done;
  KIT_LABEL(0x08851720);
  reg(R_V0) = reg(R_A3) & 0xFFFF;
  goto done;
  KIT_LABEL(0x08851728);
  reg(R_V0) = (reg(R_T0) & 0xFF) == 1 ? table_value(KIND_TABLES[2], reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFF)
                                      : reg(R_A3) & 0xFFFF;
  goto done;
  KIT_LABEL(0x08851788);
  reg(R_V0) = table_value(KIND_TABLES[3], reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFF);
  goto done;
  KIT_LABEL(0x088517d8);
  reg(R_V0) = table_value(KIND_TABLES[4], reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFF);
  goto done;
  KIT_LABEL(0x08851828);
  reg(R_V0) = table_value(KIND_TABLES[5], reg(R_A3) & 0xFFFF, reg(R_A1) & 0xFF);
done:
  KIT_LABEL(0x08851874);
  KIT_RETURN();
  KIT_END();
}

// 0x0885187c player_record140_dispatch: a0 GameState, a1 player, a2 kind; v0 the value of the
// kind for PlayerRecord a1, -1 for a kind above 5.
KIT_ENTRIES(player_record140_dispatch, inner(0x088518c0), inner(0x08851910), inner(0x08851918),
            inner(0x08851974), inner(0x088519c4), inner(0x08851a14), inner(0x08851a60));
KIT_BODY(player_record140_dispatch) {
  KIT_BEGIN(player_record140_dispatch);
  reg(R_V0) = 0xFFFFFFFF;
  if (reg(R_A2) < KINDS) KIT_JUMP(psp_load_u32(PLAYER_JUMPS + 4 * reg(R_A2)));
  goto done;
  KIT_LABEL(0x088518c0);
  record_case(player_record(reg(R_A0), reg(R_A1)), (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_LOOKS, 0);
  goto done;
  KIT_LABEL(0x08851910);
  reg(R_V0) = psp_load_u8(player_record(reg(R_A0), reg(R_A1)) + (PLAYER_RECORD_PROFILE + 1));
  goto done;
  KIT_LABEL(0x08851918);
  record_case(player_record(reg(R_A0), reg(R_A1)), (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_LOOKS, 2);
  if (reg(R_V0) == 0) reg(R_V0) = psp_load_u8(player_record(reg(R_A0), reg(R_A1)) + (PLAYER_RECORD_PROFILE + 2));
  goto done;
  KIT_LABEL(0x08851974);
  record_case(player_record(reg(R_A0), reg(R_A1)), (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_LOOKS, 3);
  goto done;
  KIT_LABEL(0x088519c4);
  record_case(player_record(reg(R_A0), reg(R_A1)), (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_LOOKS, 4);
  goto done;
  KIT_LABEL(0x08851a14);
  record_case(player_record(reg(R_A0), reg(R_A1)), (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), PLAYER_RECORD_LOOKS, 5);
done:
  KIT_LABEL(0x08851a60);
  KIT_RETURN();
  KIT_END();
}

// 0x08851a68 character_record_value_get: a0 GameState, a1 kind; v0 the value of the kind for
// the CharacterRecord, -1 for a kind above 5.
KIT_ENTRIES(character_record_value_get, inner(0x08851a94), inner(0x08851ae4), inner(0x08851aec),
            inner(0x08851b48), inner(0x08851b98), inner(0x08851be8), inner(0x08851c34));
KIT_BODY(character_record_value_get) {
  KIT_BEGIN(character_record_value_get);
  reg(R_V0) = 0xFFFFFFFF;
  if (reg(R_A1) < KINDS) KIT_JUMP(psp_load_u32(CHARACTER_JUMPS + 4 * reg(R_A1)));
  goto done;
  KIT_LABEL(0x08851a94);
  record_case(character_record(reg(R_A0)), (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), CHARACTER_RECORD_LOOKS, 0);
  goto done;
  KIT_LABEL(0x08851ae4);
  reg(R_V0) = psp_load_u8(character_record(reg(R_A0)) + CHARACTER_RECORD_PROFILE_VALUE_MID);
  goto done;
  KIT_LABEL(0x08851aec);
  record_case(character_record(reg(R_A0)), (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), CHARACTER_RECORD_LOOKS, 2);
  if (reg(R_V0) == 0) reg(R_V0) = psp_load_u8(character_record(reg(R_A0)) + CHARACTER_RECORD_PROFILE_VALUE_A);
  goto done;
  KIT_LABEL(0x08851b48);
  record_case(character_record(reg(R_A0)), (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), CHARACTER_RECORD_LOOKS, 3);
  goto done;
  KIT_LABEL(0x08851b98);
  record_case(character_record(reg(R_A0)), (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), CHARACTER_RECORD_LOOKS, 4);
  goto done;
  KIT_LABEL(0x08851be8);
  record_case(character_record(reg(R_A0)), (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), CHARACTER_RECORD_LOOKS, 5);
done:
  KIT_LABEL(0x08851c34);
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08851c3c player_equip_variant_defined: a0 GameState, a1 player, a2 kind; v0 whether the
// record worn in the kind's slot has a value for the player's variant (0 without a slot).
// 16-byte frame: s0 the record +0, s1 the kind +4, ra +8.
KIT_BODY(player_equip_variant_defined) {
  KIT_BEGIN(player_equip_variant_defined);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = player_record(reg(R_A0), reg(R_A1));
  reg(R_S1) = reg(R_A2);
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, equip_kind_to_slot);
  if ((reg(R_V0) & 0xFF) >= NO_SLOT) {
    reg(R_V0) = 0;
  } else {
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = psp_load_u8(reg(R_S0) + PLAYER_RECORD_LOOKS);
    reg(R_A3) = worn_id(reg(R_S0) + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), reg(R_V0) & 0xFF);
    KIT_CALL_NOADDR(2, equip_variant_defined);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851cc8 character_equip_variant_defined: a0 GameState, a1 kind; the same for the
// CharacterRecord. Frame as player_equip_variant_defined's.
KIT_BODY(character_equip_variant_defined) {
  KIT_BEGIN(character_equip_variant_defined);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = character_record(reg(R_A0));
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, equip_kind_to_slot);
  if ((reg(R_V0) & 0xFF) >= NO_SLOT) {
    reg(R_V0) = 0;
  } else {
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = psp_load_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS);
    reg(R_A3) = worn_id(reg(R_S0) + (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), reg(R_V0) & 0xFF);
    KIT_CALL_NOADDR(2, equip_variant_defined);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851d3c equip_variant_defined: a1 kind, a2 variant, a3 id; v0 = 1 when the record of id
// in the kind's slot has a value for the variant. 16-byte frame: s0 variant +0, s1 id +4, ra +8.
KIT_BODY(equip_variant_defined) {
  KIT_BEGIN(equip_variant_defined);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  KIT_CALL_NOADDR(1, equip_kind_to_slot);
  if ((reg(R_V0) & 0xFF) >= NO_SLOT) {
    reg(R_V0) = 0;
  } else {
    reg(R_A1) = reg(R_V0) & 0xFF;
    reg(R_A2) = kit::sext16(reg(R_S1));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    KIT_CALL_NOADDR(2, equip_record_by_slot);
    const u32 value = psp_load_u16(reg(R_V0) + (reg(R_S0) != 0 ? EQUIP_PIECE_RECORD_VALUE_VARIANT : EQUIP_PIECE_RECORD_VALUE));
    reg(R_V0) = value != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851dbc player_equip_byte19_get: a0 GameState, a1 player, a2 kind; v0 byte +19 of the
// record worn in the kind's slot when it has a value for the variant, else 0. 16-byte frame:
// s0 the record +0, s1 the kind +4, ra +8.
KIT_BODY(player_equip_byte19_get) {
  KIT_BEGIN(player_equip_byte19_get);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = player_record(reg(R_A0), reg(R_A1));
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, player_equip_variant_defined);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, equip_kind_to_slot);
    reg(R_A1) = reg(R_V0) & 0xFF;
    reg(R_A2) = kit::sext16(worn_id(reg(R_S0) + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE), reg(R_A1)));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    KIT_CALL_NOADDR(3, equip_record_by_slot);
    reg(R_V0) = psp_load_u8(reg(R_V0) + EQUIP_PIECE_RECORD_BYTE19);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851e54 character_slot_equip_byte19_get: a0 GameState, a1 slot, a2 id; v0 byte +19 of the
// record (slot, id) when what the CharacterRecord wears there has a value for its variant.
// 16-byte frame: s0 the slot +0, s1 the id +4, ra +8.
KIT_BODY(character_slot_equip_byte19_get) {
  KIT_BEGIN(character_slot_equip_byte19_get);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  kit::save(R_A0, 12);
  KIT_CALL_NOADDR(1, equip_slot_to_kind);
  kit::restore(R_A0, 12);
  reg(R_A1) = reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR(2, character_equip_variant_defined);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
  } else {
    reg(R_A1) = reg(R_S0) & 0xFF;
    reg(R_A2) = kit::sext16(reg(R_S1));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    KIT_CALL_NOADDR(3, equip_record_by_slot);
    reg(R_V0) = psp_load_u8(reg(R_V0) + EQUIP_PIECE_RECORD_BYTE19);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851ec8 weapon_value_get: a1 class, a2 id; v0 u16 +0 of the weapon record.
KIT_BODY(weapon_value_get) {
  KIT_ENTER(weapon_value_get);
  reg(R_V0) = weapon_value(reg(R_A1) & 0xFF, reg(R_A2) & 0xFFFF);
  KIT_RETURN();
}

// 0x08851f20 player_weapon_value_get: a0 GameState, a1 player; the weapon value of the record.
KIT_BODY(player_weapon_value_get) {
  KIT_ENTER(player_weapon_value_get);
  const u32 record = player_record(reg(R_A0), reg(R_A1));
  reg(R_V0) = weapon_value(psp_load_u8(record + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND)), psp_load_u16(record + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID)));
  KIT_RETURN();
}

// 0x08851f94 weapon_triple_value_get: a1 an EquipItemEntry; its weapon value.
KIT_BODY(weapon_triple_value_get) {
  KIT_ENTER(weapon_triple_value_get);
  reg(R_V0) = weapon_value(psp_load_u8(reg(R_A1) + EQUIP_ITEM_ENTRY_CLASS), psp_load_u16(reg(R_A1) + EQUIP_ITEM_ENTRY_ID));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x08851fec player_variant_byte_get: a0 GameState, a1 player; the variant's byte of the
// kind-1 value. 16-byte frame: s0 the record +0, ra +4.
KIT_BODY(player_variant_byte_get) {
  KIT_BEGIN(player_variant_byte_get);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = player_record(reg(R_A0), reg(R_A1));
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, player_record140_dispatch);
  reg(R_V0) = psp_load_u8(psp_load_u32(VARIANT_BYTE_TABLES + 4 * psp_load_u8(reg(R_S0) + PLAYER_RECORD_LOOKS)) + reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885205c character_variant_byte_get: a0 GameState; the same for the CharacterRecord.
KIT_BODY(character_variant_byte_get) {
  KIT_BEGIN(character_variant_byte_get);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = character_record(reg(R_A0));
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, character_record_value_get);
  reg(R_V0) = psp_load_u8(psp_load_u32(VARIANT_BYTE_TABLES + 4 * psp_load_u8(reg(R_S0) + CHARACTER_RECORD_LOOKS)) + reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088520a8 player_record_byte18_get: a0 GameState, a1 player; v0 byte +18 of the record.
KIT_BODY(player_record_byte18_get) {
  KIT_ENTER(player_record_byte18_get);
  reg(R_V0) = psp_load_u8(player_record(reg(R_A0), reg(R_A1)) + PLAYER_RECORD_PROFILE);
  KIT_RETURN();
}

}  // namespace game::eboot
