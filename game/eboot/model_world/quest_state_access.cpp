// The QuestState accessors: the entry table, the six member bytes, the carried-kind lookup and a
// few one-line reads. All leaves without a stack frame.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"

namespace game::eboot {

namespace {

// The objectives as added (a1 = 0 or 1), entries 2 and 3 of the four.
u32 late_entry(u32 field) { return kit::reg(R_A0) + QUEST_CONTEXT_ADDED_OBJECTIVES + QUEST_OBJECTIVE_SIZE * kit::reg(R_A1) + field; }

u32 member_byte_address() { return kit::reg(R_A0) + QUEST_CONTEXT_MEMBERS + kit::reg(R_A1); }

}  // namespace

// 0x08872d74 slot8_entry_state: 2 when bit 0x1, else 1 when bit 0x2, else 3 when all of 0x18004.
KIT_BODY(slot8_entry_state) {
  KIT_ENTER(slot8_entry_state);
  const u32 flags = psp_load_u32(late_entry(QUEST_OBJECTIVE_FLAGS));
  if (flags & 0x1) {
    kit::reg(R_V0) = 2;
  } else if (flags & 0x2) {
    kit::reg(R_V0) = 1;
  } else {
    kit::reg(R_V0) = (flags & 0x18004) == 0x18004 ? 3 : 0;
  }
  KIT_RETURN();
}

// 0x08872dc4 slot8_entry_id
KIT_BODY(slot8_entry_id) {
  KIT_ENTER(slot8_entry_id);
  kit::reg(R_V0) = psp_load_u16(late_entry(QUEST_OBJECTIVE_ID));
  KIT_RETURN();
}

// 0x08872dd4 slot8_entry_value
KIT_BODY(slot8_entry_value) {
  KIT_ENTER(slot8_entry_value);
  kit::reg(R_V0) = kit::sext16(psp_load_u16(late_entry(QUEST_OBJECTIVE_COUNT)));
  KIT_RETURN();
}

// 0x08872de4 slot8_value_1838: the value of entry a1 itself (entries 0 and 1).
KIT_BODY(slot8_value_1838) {
  KIT_ENTER(slot8_value_1838);
  const u32 p = kit::reg(R_A0) + QUEST_CONTEXT_OBJECTIVES + QUEST_OBJECTIVE_COUNT + 8 * kit::reg(R_A1);
  kit::reg(R_V0) = kit::sext16(psp_load_u16(p));
  KIT_RETURN();
}

// 0x08872df4 member_byte_set: bit 7 set first, then bits 0-6 replaced by a2.
KIT_BODY(member_byte_set) {
  KIT_ENTER(member_byte_set);
  const u32 p = member_byte_address();
  psp_store_u8(p, psp_load_u8(p) | 0x80);
  psp_store_u8(p, (psp_load_u8(p) & 0x80) | (kit::reg(R_A2) & 0x7F));
  KIT_RETURN();
}

// 0x08872e2c member_byte_flag: the taking-part bit.
KIT_BODY(member_byte_flag) {
  KIT_ENTER(member_byte_flag);
  kit::reg(R_V0) = psp_load_u8(member_byte_address()) >> 7;
  KIT_RETURN();
}

// 0x08872e48 member_byte_reset: bit 7 = a2 & 1 first, then bits 0-6 = 127.
KIT_BODY(member_byte_reset) {
  KIT_ENTER(member_byte_reset);
  const u32 p = member_byte_address();
  psp_store_u8(p, (psp_load_u8(p) & 0x7F) | ((kit::reg(R_A2) & 1) << 7));
  psp_store_u8(p, psp_load_u8(p) | 0x7F);
  KIT_RETURN();
}

// 0x08872e84 member_byte_get
KIT_BODY(member_byte_get) {
  KIT_ENTER(member_byte_get);
  kit::reg(R_V0) = psp_load_u8(member_byte_address());
  KIT_RETURN();
}

// 0x08872e90 member_byte_value: the member number.
KIT_BODY(member_byte_value) {
  KIT_ENTER(member_byte_value);
  kit::reg(R_V0) = psp_load_u8(member_byte_address()) & 0x7F;
  KIT_RETURN();
}

// 0x08872ea0 copy_six_bytes_1884: six bytes from a1, ascending.
KIT_BODY(copy_six_bytes_1884) {
  KIT_ENTER(copy_six_bytes_1884);
  for (u32 i = 0; i < QUEST_CONTEXT_MEMBER_COUNT; ++i) {
    psp_store_u8(kit::reg(R_A0) + QUEST_CONTEXT_MEMBERS + i, psp_load_u8(kit::reg(R_A1) + i));
  }
  KIT_RETURN();
}

// 0x08872ed4 member_byte_find: the first slot carrying member number a1, else -1.
KIT_BODY(member_byte_find) {
  KIT_ENTER(member_byte_find);
  kit::reg(R_V0) = 0xFFFFFFFF;
  for (u32 i = 0; i < QUEST_CONTEXT_MEMBER_COUNT; ++i) {
    if ((psp_load_u8(kit::reg(R_A0) + QUEST_CONTEXT_MEMBERS + i) & 0x7F) == kit::reg(R_A1)) {
      kit::reg(R_V0) = i;
      break;
    }
  }
  KIT_RETURN();
}

// 0x0887276c carried_kind_index: the kind's column 0..7 in the carried-kind table, else 0xFF
// (always 0xFF while the table is not in force).
KIT_BODY(carried_kind_index) {
  KIT_ENTER(carried_kind_index);
  kit::reg(R_V0) = CARRIED_KIND_NONE;
  if (psp_load_u32(kit::reg(R_A0) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_CARRIED_KINDS) {
    for (u32 i = 0; i < CARRIED_KIND_COUNT; ++i) {
      if (psp_load_u8(CARRIED_KIND_TABLE + i) == (kit::reg(R_A1) & 0xFF)) {
        kit::reg(R_V0) = i;
        break;
      }
    }
  }
  KIT_RETURN();
}

// 0x08872b2c halfword668_get
KIT_BODY(halfword668_get) {
  KIT_ENTER(halfword668_get);
  kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 668 + 2 * (kit::reg(R_A1) & 0xFF));
  KIT_RETURN();
}

// 0x08872b40 target_records_total: byte +4 of each in-use target record's first record, as s16.
KIT_BODY(target_records_total) {
  KIT_ENTER(target_records_total);
  u32 sum = 0;
  for (u32 n = 0; n < 2; ++n) {
    const u32 record = kit::reg(R_A0) + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE * n;
    if (kit::slt(0, kit::sext8(psp_load_u8(record + MONSTER_QUEUE_COUNT)))) {
      sum += psp_load_u8(psp_load_u32(record + MONSTER_QUEUE_DEFINITIONS) + 4);  // raw: byte +4 of the placement record, which no row names yet
    }
  }
  kit::reg(R_V0) = kit::sext16(sum);
  KIT_RETURN();
}

}  // namespace game::eboot
