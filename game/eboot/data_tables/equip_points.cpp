// Equipment points and stats: the points a slot record and its slot items give for one key,
// the multiplied slot-3 points, the used and free slot counts, and the fourteen equipment stats
// of a character with the kind-6 value and the kind-5 pair values they read.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/eboot/data_tables/guest_frames.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/points_pair.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

constexpr u32 STATS = 14;

// Points sums wrap as a signed byte, stat sums as a signed halfword.
u32 add8(u32 total, u32 x) { return kit::sext8(kit::add(total, x)); }
u32 add16(u32 total, u32 x) { return kit::sext16(kit::add(total, x)); }

u32 piece_table(u32 kind) { return psp_load_u32(EQUIP_TABLE_BY_SLOT + 4 * kind); }
u32 kind5_record(u32 id) { return EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id; }
u32 kind6_record(u32 id) { return EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id; }

// The frame of equip_kind_dispatch_d and game_data_byte1_query: 32 bytes, s0-s4 from +0, ra
// +20; s0 the context, s1 the record.
constexpr u32 FRAME32 = 32;

constexpr kit::frame_layout FRAME32_LAYOUT{FRAME32, {{R_RA, 20}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12},
                                                     {R_S4, 16}}};

}  // namespace

// 0x0885cf9c equip_kind_dispatch_d: a1 EquipSlotRecord, a2 key; v0 the record's points for the
// key (its piece's pairs where the kind's case takes them, then its slot items'). s1 the
// record, s2 the key, s3 the total, s4 the slot loop's index.
KIT_ENTRIES(equip_kind_dispatch_d, inner(0x0885cffc), inner(0x0885d0a0), inner(0x0885d0d8),
            inner(0x0885d0e0), inner(0x0885d114));
KIT_BODY(equip_kind_dispatch_d) {
  KIT_BEGIN(equip_kind_dispatch_d);
  KIT_FRAME_OPEN(FRAME32_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = 0;
  if (psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID) == 0) goto done;
  if (psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND) >= EQUIP_KINDS) goto done;
  KIT_JUMP(psp_load_u32(POINTS_JUMPS + 4 * psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND)));

  KIT_LABEL(0x0885cffc);  // the piece's pairs, then the slots
  {
    const u32 piece = piece_table(psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND)) +
                      EQUIP_PIECE_RECORD_SIZE * psp_load_u16(reg(R_S1) + EQUIP_ENTRY_ID);
    for (u32 p = 0; p < EQUIP_PIECE_RECORD_POINT_PAIRS; ++p) {
      if (psp_load_u8(piece + EQUIP_PIECE_RECORD_POINTS + POINTS_PAIR_SIZE * p + POINTS_PAIR_KEY) == reg(R_S2))
        reg(R_S3) = add8(reg(R_S3), psp_load_u8(piece + EQUIP_PIECE_RECORD_POINTS + POINTS_PAIR_SIZE * p + POINTS_PAIR_POINTS));
    }
  }
// The slot loop, one copy per path: each slot item's points added to the total.
#define SLOT_LOOP(n)                                                              \
  while (reg(R_S4) < EQUIP_ENTRY_SLOT_COUNT) {                                     \
    reg(R_A1) = psp_load_u16(reg(R_S1) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S4));       \
    if (reg(R_A1) != 0) {                                                         \
      reg(R_A0) = reg(R_S0);                                                      \
      reg(R_A2) = reg(R_S2);                                                      \
      KIT_CALL_NOADDR(n, equip_slot_item_points);                                 \
      reg(R_S3) = add8(reg(R_S3), reg(R_V0));                                     \
    }                                                                             \
    reg(R_S4) += 1;                                                               \
  }
  reg(R_S4) = 0;
  KIT_LABEL(0x0885d0a0);
  SLOT_LOOP(1)
  goto done;

  KIT_LABEL(0x0885d0d8);  // the slots only
  reg(R_S4) = 0;
  KIT_LABEL(0x0885d0e0);
  SLOT_LOOP(2)
#undef SLOT_LOOP
done:
  KIT_LABEL(0x0885d114);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16{16, {}};

// 0x0885d134 equip_slot_item_points: a1 item id, a2 key; v0 the points of the item's
// SlotItemRecord for the key, 0 when it has none. 16-byte frame: s0 +8 the key, ra +12.
KIT_BODY(equip_slot_item_points) {
  KIT_BEGIN(equip_slot_item_points);
  KIT_FRAME_OPEN(FRAME16);
  save_registers(12, 8, 1);
  reg(R_S0) = reg(R_A2) & 0xFF;
  reg(R_A1) &= 0xFFFF;
  KIT_CALL_NOADDR(1, slot_item_record_get);
  {
    const u32 r = reg(R_V0);
    u32 total = 0;
    if (r != 0) {
      for (u32 p = 0; p < SLOT_ITEM_RECORD_POINT_PAIRS; ++p) {
        if (psp_load_u8(r + SLOT_ITEM_RECORD_POINTS + POINTS_PAIR_SIZE * p + POINTS_PAIR_KEY) == reg(R_S0))
          total = add8(total, psp_load_u8(r + SLOT_ITEM_RECORD_POINTS + POINTS_PAIR_SIZE * p + POINTS_PAIR_POINTS));
      }
    }
    reg(R_V0) = total;
  }
  restore_registers(12, 8, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885d1d4 equip_slot3_points_scaled: a1 character, a2 key; v0 the slot-3 record's points
// times one plus the number of the six records with key-1 points. 32-byte frame, s0-s4 from
// +0, ra +20: s0 the context, s1 the character, s2 the points, s3 n, s4 the offset index.
KIT_BODY(equip_slot3_points_scaled) {
  static constexpr u32 OFFSETS[6] = {1280, 1292, 1304, 1316, 1268, 1256};
  KIT_BEGIN(equip_slot3_points_scaled);
  KIT_FRAME_OPEN(FRAME32_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) + 1292;
  KIT_CALL_NOADDR(1, equip_kind_dispatch_d);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_S3) = 1;
    for (reg(R_S4) = 0; reg(R_S4) < 6; reg(R_S4) += 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1) + OFFSETS[reg(R_S4)];
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(2, equip_kind_dispatch_d);
      if (reg(R_V0) != 0) reg(R_S3) += 1;
    }
    reg(R_V0) = kit::sext8(kit::mul(reg(R_S2), reg(R_S3)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885e718 equip_used_slot_count: a1 EquipSlotRecord; v0 the number of non-zero slot item
// ids. The loop head takes t0 = the slot index and v0 = the count so far.
KIT_ENTRIES(equip_used_slot_count, inner(0x0885e720));
KIT_BODY(equip_used_slot_count) {
  KIT_BEGIN(equip_used_slot_count);
  reg(R_V0) = 0;
  reg(R_T0) = 0;
  KIT_LABEL(0x0885e720);
  for (; reg(R_T0) < EQUIP_ENTRY_SLOT_COUNT; reg(R_T0) += 1) {
    if (psp_load_u16(reg(R_A1) + EQUIP_ENTRY_SLOTS + 2 * reg(R_T0)) != 0) reg(R_V0) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0885e748 game_data_byte1_query: a1 EquipSlotRecord; v0 its free slots, 0 to 3. s2 the
// usable slots, s3 the slots used, s4 the loop's index.
KIT_ENTRIES(game_data_byte1_query, inner(0x0885e7b8), inner(0x0885e800), inner(0x0885e814));
KIT_BODY(game_data_byte1_query) {
  KIT_BEGIN(game_data_byte1_query);
  KIT_FRAME_OPEN(FRAME32_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S1) + EQUIP_ENTRY_KIND) >= EQUIP_KINDS) goto done;
  KIT_CALL_NOADDR(1, equip_slot_count);
  reg(R_S2) = kit::sext8(reg(R_V0));
  if (kit::slt(reg(R_S2), 1)) {
    reg(R_V0) = 0;
    goto done;
  }
  if (kit::slt(3, reg(R_S2))) reg(R_S2) = 3;
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  KIT_LABEL(0x0885e7b8);
  while (kit::slt(reg(R_S4), reg(R_S2))) {
    reg(R_A1) = psp_load_u16(reg(R_S1) + EQUIP_ENTRY_SLOTS + 2 * reg(R_S4));
    if (reg(R_A1) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, slot_item_record_get);
      u32 size = 1;
      if (reg(R_V0) != 0) {
        size = kit::sext8(psp_load_u8(reg(R_V0) + SLOT_ITEM_RECORD_SLOTS_TAKEN));
        if (size == 0 || kit::slt(3, size)) size = 1;  // 4 and above count one slot
      }
      reg(R_S3) = kit::add(reg(R_S3), size);
    }
    reg(R_S4) += 1;
  }
  KIT_LABEL(0x0885e800);
  reg(R_V0) = kit::slt(reg(R_S2), reg(R_S3)) ? 0 : kit::sub(reg(R_S2), reg(R_S3));
done:
  KIT_LABEL(0x0885e814);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885d300 character_equip_stat: a1 character, a2 stat number, a3 source flag (1: the
// character's own records); v0 the stat, a signed halfword. The six slot records are copied to
// the frame at +24 + 12k; 96-byte frame, s0-s4 from +0, ra +20: s0 the context, s1 the
// character, s2 the stat number, s3 the total, s4 the loop index. The copy loop's head takes t0
// = the record index and t1 = the source's first record.
KIT_ENTRIES(character_equip_stat, inner(0x0885d3b0), inner(0x0885d554), inner(0x0885d57c),
            inner(0x0885d5c0), inner(0x0885d69c), inner(0x0885d768), inner(0x0885d834),
            inner(0x0885d900), inner(0x0885d9cc), inner(0x0885d9e8), inner(0x0885da04),
            inner(0x0885da20), inner(0x0885da3c), inner(0x0885da58), inner(0x0885da74),
            inner(0x0885da90), inner(0x0885db58));
KIT_BODY(character_equip_stat) {
  // The piece table each slot's id is read in, whatever the record's kind; and the slot order
  // of the sums.
  static constexpr u32 SLOT_TABLES[6] = {0, 0x08973834, 0x08963254, 0x08967674, 0x0896B814,
                                         0x0896F84C};
  static constexpr u32 SUM_ORDER[5] = {2, 3, 4, 5, 1};
  static constexpr u32 FRAME_COPY = 24;
  KIT_BEGIN(character_equip_stat);
  kit::frame_open(96);
  save_registers(20, 0, 5);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  {
    const u32 gs = psp_load_u32(GAME_STATE_PTR);
    const u32 mode = psp_load_u32(gs + GAME_STATE_FLAGS);
    const bool own = (mode & 0x4) != 0 || (mode & 0x8) != 0 ||
                     psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX) !=
                         psp_load_u8(gs + GAME_STATE_PLAYER_INDEX) ||
                     (reg(R_A3) & 0xFF) == 1;
    reg(R_T1) = own ? reg(R_S1) + PLAYER_CHARACTER_EQUIPMENT : gs + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT;
  }
  reg(R_T0) = 0;
  KIT_LABEL(0x0885d3b0);
  for (; reg(R_T0) < 6; reg(R_T0) += 1) {
    for (u32 b = 0; b < EQUIP_ENTRY_SIZE; b += 2) {
      psp_store_u16(reg(R_SP) + FRAME_COPY + EQUIP_ENTRY_SIZE * reg(R_T0) + b,
                    psp_load_u16(reg(R_T1) + EQUIP_ENTRY_SIZE * reg(R_T0) + b));
    }
  }
  reg(R_S3) = 0;
  if (reg(R_S2) >= STATS) goto done;
  KIT_LABEL(0x0885d554);
  KIT_JUMP(psp_load_u32(STAT_JUMPS + 4 * reg(R_S2)));

#define STAT_RECORD(k) (reg(R_SP) + FRAME_COPY + EQUIP_ENTRY_SIZE * (k))
#define STAT_KIND0 psp_load_u8(STAT_RECORD(0) + EQUIP_ENTRY_KIND)
#define STAT_ID(k) psp_load_u16(STAT_RECORD(k) + EQUIP_ENTRY_ID)

  KIT_LABEL(0x0885d57c);  // 0: the base value
  if (STAT_KIND0 == 6) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = STAT_RECORD(0);
    KIT_CALL_NOADDR(1, equip_kind6_value);
    reg(R_S3) = kit::sext16(reg(R_V0));
  } else {
    reg(R_S3) = kit::sext16(psp_load_u16(kind5_record(STAT_ID(0)) + EQUIP_KIND5_RECORD_BASE));
  }
  goto done;

  KIT_LABEL(0x0885d5c0);  // 1: the pieces' ratings and the slot-0 bonus
  for (reg(R_S4) = 0; reg(R_S4) < 5; reg(R_S4) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = STAT_RECORD(SUM_ORDER[reg(R_S4)]);
    KIT_CALL_NOADDR(2, equip_piece_rating);
    reg(R_S3) = add16(reg(R_S3), reg(R_V0));
  }
  reg(R_S3) = add16(reg(R_S3), STAT_KIND0 == 6
                                   ? psp_load_u8(kind6_record(STAT_ID(0)) + EQUIP_KIND6_RECORD_BONUS)
                                   : psp_load_u8(kind5_record(STAT_ID(0)) + EQUIP_KIND5_RECORD_BONUS));
  goto done;

#define STAT_BYTE_SUM(field)                                                                            \
  for (const u32 k : SUM_ORDER) {                                                                       \
    const u32 id = psp_load_u16(STAT_RECORD(k) + EQUIP_ENTRY_ID);                                       \
    reg(R_S3) = add16(reg(R_S3), kit::sext8(psp_load_u8(SLOT_TABLES[k] + EQUIP_PIECE_RECORD_SIZE * id + \
                                                        (field))));                                     \
  }                                                                                                     \
  goto done

  KIT_LABEL(0x0885d69c);  // 2
  STAT_BYTE_SUM(13);
  KIT_LABEL(0x0885d768);  // 3
  STAT_BYTE_SUM(14);
  KIT_LABEL(0x0885d834);  // 4
  STAT_BYTE_SUM(15);
  KIT_LABEL(0x0885d900);  // 5
  STAT_BYTE_SUM(16);

#define STAT_PAIR(n, routine, key)   \
  reg(R_A0) = reg(R_S0);                 \
  reg(R_A1) = STAT_KIND0;            \
  reg(R_A2) = STAT_ID(0);              \
  reg(R_A3) = (key);                     \
  KIT_CALL_NOADDR(n, routine);           \
  reg(R_S3) = kit::sext16(reg(R_V0));    \
  goto done

  KIT_LABEL(0x0885d9cc);  // 6
  STAT_PAIR(3, equip_kind5_pair_a_value, 1);
  KIT_LABEL(0x0885d9e8);  // 7
  STAT_PAIR(4, equip_kind5_pair_a_value, 2);
  KIT_LABEL(0x0885da04);  // 8
  STAT_PAIR(5, equip_kind5_pair_a_value, 3);
  KIT_LABEL(0x0885da20);  // 9
  STAT_PAIR(6, equip_kind5_pair_a_value, 4);
  KIT_LABEL(0x0885da3c);  // 10
  STAT_PAIR(7, equip_kind5_pair_b_value, 1);
  KIT_LABEL(0x0885da58);  // 11
  STAT_PAIR(8, equip_kind5_pair_b_value, 2);
  KIT_LABEL(0x0885da74);  // 12
  STAT_PAIR(9, equip_kind5_pair_b_value, 3);
  KIT_LABEL(0x0885da90);  // 13
  STAT_BYTE_SUM(17);

#undef STAT_PAIR
#undef STAT_BYTE_SUM
#undef STAT_ID
#undef STAT_KIND0
#undef STAT_RECORD

done:
  KIT_LABEL(0x0885db58);
  reg(R_V0) = kit::sext16(reg(R_S3));
  restore_registers(20, 0, 5);
  kit::frame_close(96);
  KIT_RETURN();
  KIT_END();
}

// 0x0885ce38 equip_kind6_value: a1 EquipSlotRecord; v0 the kind-6 value with its level and
// flag bonuses, -1 for another kind. 16-byte frame, s0 +0 the record, s1 +4 the base, s2 +8 the
// class byte, ra +12.
KIT_BODY(equip_kind6_value) {
  KIT_BEGIN(equip_kind6_value);
  KIT_FRAME_OPEN(FRAME16);
  save_registers(12, 0, 3);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + EQUIP_ENTRY_KIND) != 6) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A2) = psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID);
    reg(R_S1) = kit::sext16(psp_load_u16(kind6_record(reg(R_A2)) + EQUIP_KIND6_RECORD_BASE));
    reg(R_A1) = 6;
    KIT_CALL_NOADDR(1, equip_attr_byte);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 10) {
      reg(R_V0) = reg(R_S1);
    } else {
      const u32 flags = psp_load_u16(reg(R_S0) + EQUIP_ENTRY_VALUE);
      const u32 record = kind6_record(psp_load_u16(reg(R_S0) + EQUIP_ENTRY_ID));
      const u32 rows = psp_load_u32(KIND6_BONUS_ROWS + 4 * psp_load_u8(record + EQUIP_KIND6_RECORD_AMMO_INDEX));
      u32 value = add16(reg(R_S1), psp_load_u16(rows + KIND6_BONUS_ROW_SIZE * (flags & 15) + KIND6_BONUS_ROW_BONUS));
      if (flags & 0x10) value = add16(value, psp_load_u16(KIND6_FLAG10_BONUS));
      if (flags & 0x20) {
        kit::div(reg(R_S1), reg(R_S2) == 1 ? 10 : 15);
        value = add16(value, guest_regs.lo);
      }
      reg(R_V0) = value;
    }
  }
  restore_registers(12, 0, 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// equip_kind5_pair_a_value / _b_value: the pair's value when a1 is kind 5 and its key a3.
void kind5_pair_value(u32 pair) {
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFFFF) != 5) return;
  const u32 record = kind5_record(reg(R_A2) & 0xFFFF);
  if (psp_load_u8(record + pair) == (reg(R_A3) & 0xFFFF)) reg(R_V0) = psp_load_u8(record + pair + 1);
}

}  // namespace

// 0x0885db70 equip_kind5_pair_a_value: a1 kind, a2 id, a3 key; v0 byte +15 of the kind-5
// record when its byte +14 is the key, else 0.
KIT_BODY(equip_kind5_pair_a_value) {
  KIT_ENTER(equip_kind5_pair_a_value);
  kind5_pair_value(EQUIP_KIND5_RECORD_PAIR_A);
  KIT_RETURN();
}

// 0x0885dbd0 equip_kind5_pair_b_value: the same with bytes +16 and +17.
KIT_BODY(equip_kind5_pair_b_value) {
  KIT_ENTER(equip_kind5_pair_b_value);
  kind5_pair_value(EQUIP_KIND5_RECORD_PAIR_B);
  KIT_RETURN();
}

}  // namespace game::eboot
