// The equipment box in GameState (1000 twelve-byte entries, 800 to 1000 usable by two
// box-enlarging items), its slot operations and cursor clamp, and the six equipped positions:
// assignment by kind through the executable's table, the equipped test, the copies and the
// class check that drops entries the current class cannot use.
#include "game/kit/prelude.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BOX_ENLARGER_A = 829;
constexpr u32 BOX_ENLARGER_B = 830;
constexpr u32 BASE_PAGES = 8;
constexpr u32 SLOTS_PER_PAGE = 100;
constexpr u32 NO_SLOT = 0xFFFF;
constexpr u32 KIND_LIMIT = 7;

inline u32 entry(u32 record, u32 slot) { return record + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * slot; }
inline u32 equipped_slot(u32 record, u32 position) { return record + GAME_STATE_EQUIPPED_SLOTS + 2 * position; }
inline u32 equipped_copy(u32 record, u32 position) {
  return record + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * position;
}

void copy_entry(u32 to, u32 from) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 i = 2; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(to + i, psp_load_u16(from + i));
}

// The first free slot below count, or NO_SLOT.
u32 first_free(u32 record, u32 count) {
  for (u32 s = 0; static_cast<s32>(s) < static_cast<s32>(count); ++s) {
    if (psp_load_u8(entry(record, s) + EQUIP_ENTRY_IN_USE) == 0) return s & 0xFFFF;
  }
  return NO_SLOT;
}

bool kind_matches(u32 record, u32 slot, u32 kind_a, u32 kind_b) {
  slot &= 0xFFFF;
  if (slot == NO_SLOT) return false;
  const u32 e = entry(record, slot);
  if (psp_load_u8(e + EQUIP_ENTRY_IN_USE) == 0) return false;
  const u32 kind = psp_load_u8(e + EQUIP_ENTRY_KIND);
  return kind == (kind_a & 0xFF) || kind == (kind_b & 0xFF);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x08850e58 equip_box_page_count: v0 8, plus one for each box-enlarging item held. Frame of
// 16: s0 the count +0, s1 the item id +4, ra +8; at the loop entry they hold them.
KIT_ENTRIES(equip_box_page_count, inner(0x08850e70));
KIT_BODY(equip_box_page_count) {
  KIT_BEGIN(equip_box_page_count);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = BASE_PAGES;
  reg(R_S1) = BOX_ENLARGER_A;
  KIT_LABEL(0x08850e70);  // one item
  while (reg(R_S1) <= BOX_ENLARGER_B) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, item_bit_test);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S0) += 1;
    reg(R_S1) += 1;
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08850ec4 equip_box_capacity: v0 the usable slots, pages x 100 as a signed halfword. Frame of
// 16: ra +12.
constexpr kit::frame_layout EQUIP_BOX_CAPACITY_FRAME{16, {{R_RA, 12}}};
KIT_BODY(equip_box_capacity) {
  KIT_BEGIN(equip_box_capacity);
  KIT_FRAME_OPEN(EQUIP_BOX_CAPACITY_FRAME);
  KIT_CALL_NOADDR(1, equip_box_page_count);
  reg(R_V0) = kit::sext16(reg(R_V0) * SLOTS_PER_PAGE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x08850efc equip_box_position_clamp: a1 a box position (signed halfword); v0 the position
// within the usable pages (past the last page: the same index on the last page; negative: 100
// added until it is not). The positive case opens a 16-byte frame: s0 the position +0, ra +4.
KIT_ENTRIES(equip_box_position_clamp, inner(0x08850f20), inner(0x08850f38), inner(0x08850fa8));
KIT_BODY(equip_box_position_clamp) {
  KIT_BEGIN(equip_box_position_clamp);
  reg(R_V0) = reg(R_A1);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) goto positive;
  if (static_cast<s32>(kit::sext16(reg(R_A1))) == 0) goto done;
  reg(R_V0) = kit::sext16(reg(R_A1));
  KIT_LABEL(0x08850f20);  // negative: whole pages added
  while (static_cast<s32>(kit::sext16(reg(R_V0))) < 0) reg(R_V0) = kit::sext16(reg(R_V0) + SLOTS_PER_PAGE);
  goto done;
positive:
  KIT_LABEL(0x08850f38);  // a1 a positive position
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = kit::sext16(reg(R_A1));
  KIT_CALL_NOADDR(1, equip_box_page_count);
  {
    const s32 p = static_cast<s32>(reg(R_S0));
    const s32 last = kit::as_signed(reg(R_V0) - 1);
    const s32 page = p / 100 < last ? p / 100 : last;
    reg(R_V0) = kit::sext16(kit::add(kit::mul(page, 100), p % 100));
  }
  KIT_FRAME_CLOSE();
done:
  KIT_LABEL(0x08850fa8);  // return v0
  KIT_RETURN();
  KIT_END();
}

// 0x088506a4 equip_box_first_free: v0 the lowest free slot below the capacity, 0xFFFF when
// none. Frame of 16: s0 (the record) +0, ra +4; in the loop t0 is the slot, t1 the count.
KIT_ENTRIES(equip_box_first_free, inner(0x088506c8), inner(0x088506f0), inner(0x088506f4));
KIT_BODY(equip_box_first_free) {
  KIT_BEGIN(equip_box_first_free);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, equip_box_capacity);
  reg(R_T1) = kit::sext16(reg(R_V0));
  reg(R_T0) = 0;
  KIT_LABEL(0x088506c8);  // one slot
  reg(R_V0) = first_free(reg(R_S0), reg(R_T1));
  if (reg(R_V0) != NO_SLOT) goto done;
  KIT_LABEL(0x088506f0);  // none free
  reg(R_V0) = NO_SLOT;
done:
  KIT_LABEL(0x088506f4);  // return v0
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08850704 equip_box_slot_empty: a1 slot (all 32 bits); v0 1 when free.
KIT_BODY(equip_box_slot_empty) {
  KIT_ENTER(equip_box_slot_empty);
  reg(R_V0) = psp_load_u8(entry(reg(R_A0), reg(R_A1)) + EQUIP_ENTRY_IN_USE) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x08850724 equip_box_add: a1 kind (byte), a2 id, a3 value; v0 the slot written, 0xFFFF for a
// kind of 7 or more or a full box. Frame of 32: s0 (record) +0, s1 (kind) +4, s2 (id) +8, s3
// (value) +12, ra +16; in the loop t1 is the count.
constexpr kit::frame_layout EQUIP_BOX_ADD_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(equip_box_add, inner(0x08850778), inner(0x088507d4), inner(0x088507d8));
KIT_BODY(equip_box_add) {
  KIT_BEGIN(equip_box_add);
  if ((reg(R_A1) & 0xFF) >= KIND_LIMIT) {
    reg(R_V0) = NO_SLOT;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(EQUIP_BOX_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  KIT_CALL_NOADDR(1, equip_box_capacity);
  reg(R_T1) = kit::sext16(reg(R_V0));
  KIT_LABEL(0x08850778);  // the search
  reg(R_V0) = first_free(reg(R_S0), reg(R_T1));
  if (reg(R_V0) == NO_SLOT) goto full;
  {
    const u32 e = entry(reg(R_S0), reg(R_V0));
    psp_store_u8(e + EQUIP_ENTRY_IN_USE, 1);
    psp_store_u8(e + EQUIP_ENTRY_KIND, reg(R_S1));
    psp_store_u16(e + EQUIP_ENTRY_ID, reg(R_S2));
    psp_store_u16(e + EQUIP_ENTRY_VALUE, reg(R_S3));
    for (u32 i = EQUIP_ENTRY_SLOTS; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(e + i, 0);
  }
  goto done;
full:
  KIT_LABEL(0x088507d4);  // no free slot
  reg(R_V0) = NO_SLOT;
done:
  KIT_LABEL(0x088507d8);  // return v0
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088507f4 equip_box_remove: a1 slot (halfword); v0 0 for an equipped slot (kept), else 1
// with all 12 bytes cleared.
KIT_BODY(equip_box_remove) {
  KIT_ENTER(equip_box_remove);
  const u32 s = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  for (u32 r = 0; r < GAME_STATE_EQUIPPED_POSITIONS; ++r) {
    if (psp_load_u16(equipped_slot(reg(R_A0), r)) == s) KIT_RETURN();
  }
  const u32 e = entry(reg(R_A0), s);
  psp_store_u8(e + EQUIP_ENTRY_IN_USE, 0);
  psp_store_u8(e + EQUIP_ENTRY_KIND, 0);
  for (u32 i = 2; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(e + i, 0);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x08850c9c equip_slot_is_referenced: a1 slot (halfword); v0 1 when a position names it.
KIT_BODY(equip_slot_is_referenced) {
  KIT_ENTER(equip_slot_is_referenced);
  reg(R_V0) = 0;
  for (u32 r = 0; r < GAME_STATE_EQUIPPED_POSITIONS; ++r) {
    if (psp_load_u16(equipped_slot(reg(R_A0), r)) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x08850c34 equip_slot_kind_matches: a1 slot, a2 and a3 kinds; v0 1 when the slot is in use
// with one of the kinds.
KIT_BODY(equip_slot_kind_matches) {
  KIT_ENTER(equip_slot_kind_matches);
  reg(R_V0) = kind_matches(reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)) ? 1 : 0;
  KIT_RETURN();
}

// 0x08850868 equip_slot_assign: a1 slot (halfword); the entry's kind picks the position through
// the executable's table; v0 1 when stored, 0 for a free slot, a kind of 7 or more, or slot
// 0xFFFF for position 0. At the store entries a1 is the slot (masked) and a0 the record.
KIT_ENTRIES(equip_slot_assign, inner(0x088508bc), inner(0x088508c4), inner(0x088508cc), inner(0x088508d4),
            inner(0x088508dc), inner(0x088508e4), inner(0x08850904), inner(0x08850908));
KIT_BODY(equip_slot_assign) {
  KIT_BEGIN(equip_slot_assign);
  reg(R_A1) &= 0xFFFF;
  reg(R_V0) = 0;
  {
    const u32 e = entry(reg(R_A0), reg(R_A1));
    if (psp_load_u8(e + EQUIP_ENTRY_IN_USE) == 0) goto done;
    const u32 kind = psp_load_u8(e + EQUIP_ENTRY_KIND);
    if (kind >= KIND_LIMIT) goto done;
    KIT_JUMP(psp_load_u32(ASSIGN_TABLE + 4 * kind));
  }
  KIT_LABEL(0x088508bc);  // position 1
  psp_store_u16(equipped_slot(reg(R_A0), 1), reg(R_A1));
  goto stored;
  KIT_LABEL(0x088508c4);  // position 2
  psp_store_u16(equipped_slot(reg(R_A0), 2), reg(R_A1));
  goto stored;
  KIT_LABEL(0x088508cc);  // position 3
  psp_store_u16(equipped_slot(reg(R_A0), 3), reg(R_A1));
  goto stored;
  KIT_LABEL(0x088508d4);  // position 4
  psp_store_u16(equipped_slot(reg(R_A0), 4), reg(R_A1));
  goto stored;
  KIT_LABEL(0x088508dc);  // position 5
  psp_store_u16(equipped_slot(reg(R_A0), 5), reg(R_A1));
  goto stored;
  KIT_LABEL(0x088508e4);  // position 0, refused for slot 0xFFFF
  if ((reg(R_A1) & 0xFFFF) == NO_SLOT) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u16(equipped_slot(reg(R_A0), 0), reg(R_A1));
stored:
  KIT_LABEL(0x08850904);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x08850908);
  KIT_RETURN();
  KIT_END();
}

// 0x08850d04 equipped_class_check: positions 1..5 whose copy's record does not carry the class
// bits are set to 0xFFFF (position 0 never).
KIT_BODY(equipped_class_check) {
  KIT_ENTER(equipped_class_check);
  const u32 record = reg(R_A0);
  u32 mask = psp_load_u8(record + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) == 0 ? 1 : 2;
  mask |= psp_load_u8(equipped_copy(record, 0) + EQUIP_ENTRY_KIND) == 6 ? 8 : 4;
  struct Check {
    u32 position, table;
  };
  const Check CHECKS[] = {{2, 0x08963258}, {3, 0x08967678}, {5, 0x0896F850}, {4, 0x0896B818}, {1, 0x08973838}};
  for (const Check& c : CHECKS) {
    const u32 id = psp_load_u16(equipped_copy(record, c.position) + EQUIP_ENTRY_ID);
    if ((psp_load_u8(c.table + 40 * id) & mask) != mask) psp_store_u16(equipped_slot(record, c.position), NO_SLOT);
  }
  KIT_RETURN();
}

// 0x08850910 equipped_copies_rebuild: copy 0 refreshed when its slot holds kind 5 or 6, the
// class check, then copies 1..5 refreshed or zeroed. Frame of 16: s0 (the position) +0, s1
// (the record) +4, ra +8.
KIT_BODY(equipped_copies_rebuild) {
  KIT_BEGIN(equipped_copies_rebuild);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = psp_load_u16(equipped_slot(reg(R_S1), 0));
  reg(R_A2) = 5;
  reg(R_A3) = 6;
  KIT_CALL_NOADDR(1, equip_slot_kind_matches);
  if (reg(R_V0) != 0) {
    copy_entry(equipped_copy(reg(R_S1), 0), entry(reg(R_S1), psp_load_u16(equipped_slot(reg(R_S1), 0))));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, equipped_class_check);
  for (reg(R_S0) = 1; reg(R_S0) < GAME_STATE_EQUIPPED_POSITIONS; reg(R_S0) += 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(equipped_slot(reg(R_S1), reg(R_S0)));
    reg(R_A2) = reg(R_S0) - 1;
    reg(R_A3) = reg(R_S0) - 1;
    KIT_CALL_NOADDR(3, equip_slot_kind_matches);
    if (reg(R_V0) != 0) {
      copy_entry(equipped_copy(reg(R_S1), reg(R_S0)), entry(reg(R_S1), psp_load_u16(equipped_slot(reg(R_S1), reg(R_S0)))));
    } else {
      reg(R_A0) = equipped_copy(reg(R_S1), reg(R_S0));
      reg(R_A1) = 0;
      reg(R_A2) = EQUIP_ENTRY_SIZE;
      KIT_CALL_NOADDR(4, memset);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
