// Tests and small setters on a character or another model object: the action-pair tests, the
// effect flag word, the virtual call chosen through a byte table, placement from a record, the
// colour quads, the descriptor selection; the pouch and saved-pouch checks and the six part
// values.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 VCALL_STATE_GROUP = 6;
constexpr u32 DESCRIPTOR_DATA_SIZE = 48;
constexpr u32 ALL_QUADS = 255;
constexpr u32 POUCH_ITEM_43 = 43;
constexpr u32 EQUIP_KIND6 = 6;
constexpr u32 EQUIP_CLASS_EXCLUDED = 10;
constexpr u32 ITEM_FLAGS_MASKED = 2;

bool action_group0(u32 o) { return psp_load_u8(o + PLAYER_CHARACTER_ACTION_GROUP) == 0; }

}  // namespace

// 0x088dac58 object_action0_in_17_27_58
KIT_BODY(object_action0_in_17_27_58) {
  KIT_ENTER(object_action0_in_17_27_58);
  const u32 b = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  reg(R_V0) = action_group0(reg(R_A0)) && (b == 17 || b == 27 || b == 58) ? 1 : 0;
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088dacf8 object_action0_in_54_122
// s0 the object across the calls.
KIT_ENTRIES(object_action0_in_54_122);
KIT_BODY(object_action0_in_54_122) {
  KIT_BEGIN(object_action0_in_54_122);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = 54;
  KIT_CALL_NOADDR(1, actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 122;
    KIT_CALL_NOADDR(2, actor_byte_pair_equals);
  }
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088daca4 object_action0_in_54_122_72
// s0 the object across the calls.
KIT_ENTRIES(object_action0_in_54_122_72);
KIT_BODY(object_action0_in_54_122_72) {
  KIT_BEGIN(object_action0_in_54_122_72);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, object_action0_in_54_122);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 72;
    KIT_CALL_NOADDR(2, actor_byte_pair_equals);
  }
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dae98 object_flag_word_test
KIT_BODY(object_flag_word_test) {
  KIT_ENTER(object_flag_word_test);
  reg(R_V0) = (psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_STATUS_MASK) & reg(R_A1)) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088daea8 object_flag_word_get
KIT_BODY(object_flag_word_get) {
  KIT_ENTER(object_flag_word_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_STATUS_MASK);
  KIT_RETURN();
}

// 0x088daa54 object_byte1381_vcall
// The virtual call is the function's tail: it returns straight to our caller.
KIT_BODY(object_byte1381_vcall) {
  KIT_ENTER(object_byte1381_vcall);
  const u32 b = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_PENDING_POSE);
  if (b == 0) KIT_RETURN();
  reg(R_A1) = VCALL_STATE_GROUP;
  reg(R_A2) = psp_load_u8(POSE_ACTION_NUMBERS + b);
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION));
}

// 0x088daa98 empty_method
KIT_BODY(empty_method) {
  KIT_ENTER(empty_method);
  KIT_RETURN();
}

// 0x088da940 object_place_from_record
KIT_BODY(object_place_from_record) {
  KIT_ENTER(object_place_from_record);
  const u32 o = reg(R_A0), r = reg(R_A1);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(o + PLAYER_CHARACTER_POSITION_QUAD + 4 * i, psp_load_u32(r + 4 * i));
  const u32 heading = psp_load_u16(r + 12);
  psp_store_u32(o + PLAYER_CHARACTER_ANGLES, 0);
  psp_store_u32(o + PLAYER_CHARACTER_YAW, heading);
  psp_store_u32(o + PLAYER_CHARACTER_ANGLES + 8, 0);
  psp_store_u16(o + PLAYER_CHARACTER_YAW_TARGET, heading);
  KIT_RETURN();
}

// 0x088da974 character_byte_quads_set
KIT_BODY(character_byte_quads_set) {
  KIT_ENTER(character_byte_quads_set);
  const u32 k = reg(R_A2) & 0xFF;
  const u32 count = k == ALL_QUADS ? 20 : 4;
  const u32 to = reg(R_A0) + PLAYER_CHARACTER_COLOUR_ENTRIES + (k == ALL_QUADS ? 0 : 4 * k);
  for (u32 i = 0; i < count; ++i) psp_store_u8(to + i, psp_load_u8(reg(R_A1) + i));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088dad58 object_record2036_select
// s0 the character, s1 the id across the clear; v1 walks the records (0x088dada8).
KIT_ENTRIES(object_record2036_select, inner(0x088dada8));
KIT_BODY(object_record2036_select) {
  KIT_BEGIN(object_record2036_select);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR, CHARACTER_PARAM_DEFAULT);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR_DATA;
  reg(R_A1) = 0;
  reg(R_A2) = DESCRIPTOR_DATA_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_V1) = CHARACTER_PARAM_RECORDS;
  if (psp_load_u16(reg(R_V1)) == CHARACTER_PARAM_RECORD_END_ID) goto done;
  KIT_LABEL(0x088dada8);  // one record; the last match wins
  for (; psp_load_u16(reg(R_V1)) != CHARACTER_PARAM_RECORD_END_ID; reg(R_V1) += CHARACTER_PARAM_RECORD_SIZE) {
    if (psp_load_u16(reg(R_V1)) == reg(R_S1)) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_DESCRIPTOR, reg(R_V1));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088da168 player_local_pouch_item43_test
constexpr kit::frame_layout PLAYER_LOCAL_POUCH_ITEM43_TEST_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(player_local_pouch_item43_test);
KIT_BODY(player_local_pouch_item43_test) {
  KIT_BEGIN(player_local_pouch_item43_test);
  KIT_FRAME_OPEN(PLAYER_LOCAL_POUCH_ITEM43_TEST_FRAME);
  reg(R_V0) = 0;
  if (player_character_is_local(reg(R_A0))) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = POUCH_ITEM_43;
    KIT_CALL_NOADDR(1, pouch_count_item);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088da1b0 saved_pouch_mask_test
// s0 the character, s1 the saved pouch slot, s2 the category set; 0x088da24c tests one saved
// slot, 0x088da2b0 returns with v0 set.
constexpr kit::frame_layout SAVED_POUCH_MASK_TEST_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(saved_pouch_mask_test, inner(0x088da24c), inner(0x088da2b0));
KIT_BODY(saved_pouch_mask_test) {
  KIT_BEGIN(saved_pouch_mask_test);
  KIT_FRAME_OPEN(SAVED_POUCH_MASK_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  {
    const u32 g = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u8(g + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND) != EQUIP_KIND6) goto done;
    const u32 type = psp_load_u16(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(g + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID));
    if (psp_load_u8(EQUIP_CLASS_BYTES + type) == EQUIP_CLASS_EXCLUDED) goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, player_skill_slots_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_category_mask_get);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088da24c);  // one saved slot
  for (; reg(R_S1) < POUCH_USED_SLOTS; reg(R_S1) += 1) {
    const u32 p = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_POUCH + 4 * reg(R_S1);
    const u32 item = psp_load_u16(p);
    if (item == 0 || kit::as_signed(kit::sext16(psp_load_u16(p + 2))) <= 0) continue;
    const u32 data = ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item;
    if (psp_load_u8(data + ITEM_DATA_TABLE_USE_BITS) == ITEM_FLAGS_MASKED &&
        ((reg(R_S2) >> (psp_load_u16(data + ITEM_DATA_TABLE_CATEGORY) & 31)) & 1) != 0) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088da2b0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088da2c4 player_part_values_fill
// s0 the character, s1 the part across the calls.
KIT_ENTRIES(player_part_values_fill, inner(0x088da2e4));
KIT_BODY(player_part_values_fill) {
  KIT_BEGIN(player_part_values_fill);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088da2e4);  // one part
  for (; reg(R_S1) < PLAYER_PART_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_record140_dispatch);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PART_VALUES + 2 * reg(R_S1), reg(R_V0) & 0xFFFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088da324 object_action0_in_39_43_119_120
KIT_BODY(object_action0_in_39_43_119_120) {
  KIT_ENTER(object_action0_in_39_43_119_120);
  const u32 b = psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_ACTION_NUMBER);
  reg(R_V0) = action_group0(reg(R_A1)) && ((b >= 39 && b <= 43) || b == 119 || b == 120) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
