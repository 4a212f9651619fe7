// Questions about one piece of equipment by its kind (fit mask, whether the local player can
// wear it, trade value, class index, scaled kind-6 price), the requirement record check of the
// item screens, and the level and flags of the stored kind-6 records.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/eboot/data_tables/guest_frames.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

u32 kind_of(u32 record) { return psp_load_u8(record + EQUIP_ENTRY_KIND); }
u32 fit_byte(u32 table, u32 record) {
  return psp_load_u8(table + EQUIP_PIECE_RECORD_FIT + EQUIP_PIECE_RECORD_SIZE * psp_load_u16(record + EQUIP_ENTRY_ID));
}

}  // namespace

// 0x0885dc30 equip_fit_mask_get: a1 EquipSlotRecord; v0 its piece's fit mask through the kind's
// case, 15 from the all-fit case, 0 for kinds 7 and above.
KIT_ENTRIES(equip_fit_mask_get, inner(0x0885dc5c), inner(0x0885dc84), inner(0x0885dcac),
            inner(0x0885dcd4), inner(0x0885dcfc), inner(0x0885dd24), inner(0x0885dd30));
KIT_BODY(equip_fit_mask_get) {
  KIT_BEGIN(equip_fit_mask_get);
  reg(R_V0) = 0;
  if (kind_of(reg(R_A1)) < EQUIP_KINDS) KIT_JUMP(psp_load_u32(FIT_JUMPS + 4 * kind_of(reg(R_A1))));
  goto done;
  KIT_LABEL(0x0885dc5c);
  reg(R_V0) = fit_byte(0x08963254, reg(R_A1)) & 15;
  goto done;
  KIT_LABEL(0x0885dc84);
  reg(R_V0) = fit_byte(0x08967674, reg(R_A1)) & 15;
  goto done;
  KIT_LABEL(0x0885dcac);
  reg(R_V0) = fit_byte(0x0896F84C, reg(R_A1)) & 15;
  goto done;
  KIT_LABEL(0x0885dcd4);
  reg(R_V0) = fit_byte(0x0896B814, reg(R_A1)) & 15;
  goto done;
  KIT_LABEL(0x0885dcfc);
  reg(R_V0) = fit_byte(0x08973834, reg(R_A1)) & 15;
  goto done;
  KIT_LABEL(0x0885dd24);
  reg(R_V0) = 15;
done:
  KIT_LABEL(0x0885dd30);
  KIT_RETURN();
  KIT_END();
}

// 0x0885dd9c equip_fits_player: a1 EquipSlotRecord; v0 1 when the fit bits the local player
// needs (a1 the need in the cases: t0) are all set in the piece's fit byte; 1 for kinds 7 and
// above.
KIT_ENTRIES(equip_fits_player, inner(0x0885de14), inner(0x0885de4c), inner(0x0885de84),
            inner(0x0885debc), inner(0x0885def4), inner(0x0885df2c), inner(0x0885df30));
KIT_BODY(equip_fits_player) {
  KIT_BEGIN(equip_fits_player);
  {
    const u32 gs = psp_load_u32(GAME_STATE_PTR);
    reg(R_T0) = psp_load_u8(gs + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) == 0 ? 1 : 2;
    reg(R_T0) |= psp_load_u8(gs + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND) == 6 ? 8 : 4;
  }
  reg(R_V0) = 1;
  if (kind_of(reg(R_A1)) < EQUIP_KINDS) KIT_JUMP(psp_load_u32(FITS_JUMPS + 4 * kind_of(reg(R_A1))));
  goto done;
#define FITS_CASE(table) \
  reg(R_V0) = (fit_byte(table, reg(R_A1)) & reg(R_T0)) == reg(R_T0) ? 1 : 0; \
  goto done
  KIT_LABEL(0x0885de14);
  FITS_CASE(0x08963254);
  KIT_LABEL(0x0885de4c);
  FITS_CASE(0x08967674);
  KIT_LABEL(0x0885de84);
  FITS_CASE(0x0896F84C);
  KIT_LABEL(0x0885debc);
  FITS_CASE(0x0896B814);
  KIT_LABEL(0x0885def4);
  FITS_CASE(0x08973834);
#undef FITS_CASE
  KIT_LABEL(0x0885df2c);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x0885df30);
  KIT_RETURN();
  KIT_END();
}

// 0x0885dd38 equip_trade_value: a1 EquipSlotRecord; v0 its trade value through the kind's case
// (a0 and a1 passed on), 0 for kinds 7 and above. 16-byte frame, ra +12.
constexpr kit::frame_layout EQUIP_TRADE_VALUE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(equip_trade_value, inner(0x0885dd6c), inner(0x0885dd7c), inner(0x0885dd90));
KIT_BODY(equip_trade_value) {
  KIT_BEGIN(equip_trade_value);
  KIT_FRAME_OPEN(EQUIP_TRADE_VALUE_FRAME);
  reg(R_V0) = 0;
  if (kind_of(reg(R_A1)) < EQUIP_KINDS) KIT_JUMP(psp_load_u32(TRADE_JUMPS + 4 * kind_of(reg(R_A1))));
  goto done;
  KIT_LABEL(0x0885dd6c);
  KIT_CALL_NOADDR(1, equip_piece_trade_value);
  goto done;
  KIT_LABEL(0x0885dd7c);
  KIT_CALL_NOADDR(2, equip_kind56_trade_value);
done:
  KIT_LABEL(0x0885dd90);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885df38 equip_class_index_get: a1 EquipSlotRecord; v0 u16 +0 of its kind-5 or kind-6
// record, 0 for the other kinds.
KIT_BODY(equip_class_index_get) {
  KIT_ENTER(equip_class_index_get);
  const u32 kind = kind_of(reg(R_A1));
  const u32 id = psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID);
  if (kind == 5) {
    reg(R_V0) = psp_load_u16(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id + EQUIP_KIND5_RECORD_BASE_INDEX);
  } else if (kind == 6) {
    reg(R_V0) = psp_load_u16(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id + EQUIP_KIND6_RECORD_BASE_INDEX);
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x0885e664 equip_kind6_scaled_value: a1 kind, a2 id, a3 multiplier index; v0 a tenth of the
// kind-6 price times the multiplier, 0 unless kind 6 and index 0-3. 32-byte frame: the four
// multipliers at +16, s0 +8 the index, ra +12.
constexpr kit::frame_layout EQUIP_KIND6_SCALED_VALUE_FRAME{32, {}};
KIT_BODY(equip_kind6_scaled_value) {
  KIT_BEGIN(equip_kind6_scaled_value);
  KIT_FRAME_OPEN(EQUIP_KIND6_SCALED_VALUE_FRAME);
  save_registers(12, 8, 1);
  for (u32 i = 0; i < 4; ++i) psp_store_u32(reg(R_SP) + 16 + 4 * i, psp_load_u32(KIND6_MULTIPLIERS + 4 * i));
  reg(R_S0) = reg(R_A3);
  if ((reg(R_A1) & 0xFF) != 6 || kit::slt(reg(R_S0), 0) || kit::slt(3, reg(R_S0))) {
    reg(R_V0) = 0;
  } else {
    KIT_CALL_NOADDR(1, equip_price_get);
    kit::divu(reg(R_V0), 10);
    reg(R_V0) = kit::mul(guest_regs.lo, psp_load_u32(reg(R_SP) + 16 + 4 * reg(R_S0)));
  }
  restore_registers(12, 8, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885dfa0 requirement_record_check: a1 table 0-2, a2 record index, a3 counting mode (0 pouch
// and store, 1 pouch, 2 store); v0 2 when every requirement is held, 1 when the record is
// offered incomplete, 0 when it is not offered. 48-byte frame, s0-s7 from +0, ra +32: s0 the
// record, s1 the mode, s2 the requirement index, s3 the met bits, s4 the marked count, s5 the
// marked and known count, s6 the known flag, s7 the count held. 0x0885e078 is the loop's head.
constexpr kit::frame_layout REQUIREMENT_RECORD_CHECK_FRAME{48, {}};
KIT_ENTRIES(requirement_record_check, inner(0x0885e078));
KIT_BODY(requirement_record_check) {
  static constexpr u32 TABLES[3] = {0x0893B818, 0x0894932C, 0x0894E628};
  static constexpr u32 RECORD_SIZE = 26;
  KIT_BEGIN(requirement_record_check);
  KIT_FRAME_OPEN(REQUIREMENT_RECORD_CHECK_FRAME);
  save_registers(32, 0, 8);
  // Tables and modes past 2 are never passed: table 0 and the store count stand in for them.
  reg(R_S0) = kit::add(TABLES[(reg(R_A1) & 0xFFFF) < 3 ? reg(R_A1) & 0xFFFF : 0],
                       kit::mul(RECORD_SIZE, kit::sext16(reg(R_A2))));
  reg(R_S1) = reg(R_A3);
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x0885e078);
  for (; reg(R_S2) < 4; reg(R_S2) += 1) {
    if (psp_load_u16(reg(R_S0) + 4 + 4 * reg(R_S2)) == 0 ||
        psp_load_u16(reg(R_S0) + 6 + 4 * reg(R_S2)) == 0) {
      reg(R_S3) |= 1u << reg(R_S2);
      continue;
    }
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + 4 + 4 * reg(R_S2));
    KIT_CALL_NOADDR(1, item_flag_test);
    reg(R_S6) = reg(R_V0) == 1 ? 1 : 0;
    reg(R_S7) = 0;
    if (reg(R_S1) != 2) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + 4 + 4 * reg(R_S2));
      KIT_CALL_NOADDR(2, record_pair_table_lookup);
      reg(R_S7) = reg(R_V0);
    }
    if (reg(R_S1) != 1) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + 4 + 4 * reg(R_S2));
      KIT_CALL_NOADDR(3, item_store_count);
      reg(R_S7) = kit::add(reg(R_S7), reg(R_V0));
    }
    if (psp_load_u8(reg(R_S0) + 20 + reg(R_S2)) != 0) {
      reg(R_S4) = (reg(R_S4) + 1) & 0xFF;
      if (reg(R_S6) != 0) reg(R_S5) = (reg(R_S5) + 1) & 0xFF;
    }
    if (!kit::slt(reg(R_S7), kit::sext16(psp_load_u16(reg(R_S0) + 6 + 4 * reg(R_S2)))))
      reg(R_S3) |= 1u << reg(R_S2);
  }
  if (psp_load_u8(reg(R_S0) + 1) == 2) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 14;
    KIT_CALL_NOADDR(4, game_state_level_at_least);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  if (reg(R_S3) == 15) {
    reg(R_V0) = 2;
  } else if (reg(R_S4) != 0 && reg(R_S4) == reg(R_S5)) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_S0) + 1) != 0 ? 1 : 0;
  }
done:
  restore_registers(32, 0, 8);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

u32 stored_record(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                  kit::mul(EQUIP_ENTRY_SIZE, kit::sext16(index)));
}
u32 stored_flags(u32 index) { return psp_load_u16(stored_record(index) + EQUIP_ENTRY_VALUE); }
void stored_flags_set(u32 index, u32 value) { psp_store_u16(stored_record(index) + EQUIP_ENTRY_VALUE, value); }

// The stored record setters: a 16-byte frame with s0 +0 the index, s1 +4 a2, ra +12; the kind
// test first, then `change` on the halfword when it is kind 6.
template <typename Change>
void stored_setter(Change change) {
  if (reg(R_V0) != 0) change(reg(R_S0), reg(R_S1));
}

}  // namespace

// 0x0885e244 stored_equip_is_kind6: a1 stored record index; v0 1 when the record is kind 6.
KIT_BODY(stored_equip_is_kind6) {
  KIT_ENTER(stored_equip_is_kind6);
  reg(R_V0) = psp_load_u8(stored_record(reg(R_A1)) + EQUIP_ENTRY_KIND) == 6 ? 1 : 0;
  KIT_RETURN();
}

constexpr kit::frame_layout STORED_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};
#define STORED_BEGIN(F)              \
  KIT_BEGIN(F);                      \
  KIT_FRAME_OPEN(STORED_FRAME);      \
  reg(R_S0) = reg(R_A1);             \
  reg(R_S1) = reg(R_A2);             \
  KIT_CALL_NOADDR(1, stored_equip_is_kind6)
#define STORED_END()                 \
  KIT_FRAME_RETURN();                \
  KIT_END()

// 0x0885e270 stored_equip_flag_test: a1 index, a2 mask; v0 1 when a bit of the mask is set in
// a kind-6 record's flags, 0 when none is, 255 for another kind.
KIT_BODY(stored_equip_flag_test) {
  STORED_BEGIN(stored_equip_flag_test);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 255;
  } else {
    reg(R_V0) = (stored_flags(reg(R_S0)) & reg(R_S1)) != 0 ? 1 : 0;
  }
  STORED_END();
}

// 0x0885e2e4 stored_equip_level_get: a1 index; v0 a kind-6 record's level, 0 for another kind.
KIT_BODY(stored_equip_level_get) {
  STORED_BEGIN(stored_equip_level_get);
  if (reg(R_V0) != 0) reg(R_V0) = stored_flags(reg(R_S0)) & 15;
  STORED_END();
}

// 0x0885e348 stored_equip_level_raise: a1 index; a kind-6 record's level goes up by one up to
// 4; only the flag bits 4-7 are kept beside it.
KIT_BODY(stored_equip_level_raise) {
  STORED_BEGIN(stored_equip_level_raise);
  stored_setter([](u32 index, u32) {
    const u32 old = stored_flags(index);
    const u32 level = (old & 15) < 4 ? (old & 15) + 1 : 4;
    stored_flags_set(index, (old & 0xF0) + level);
  });
  STORED_END();
}

namespace {

void flag_set(u32 index, u32 flag) { stored_flags_set(index, stored_flags(index) | flag); }
void flag_clear(u32 index, u32 flag) { stored_flags_set(index, stored_flags(index) & ~flag & 0xFFFF); }

}  // namespace

// 0x0885e3d4 stored_equip_flag10_set: a1 index, a2 0 sets flag 0x10 (clearing 0x20), else
// clears it.
KIT_BODY(stored_equip_flag10_set) {
  STORED_BEGIN(stored_equip_flag10_set);
  stored_setter([](u32 index, u32 clear) {
    if (clear == 0) {
      flag_set(index, 0x10);
      flag_clear(index, 0x20);
    } else {
      flag_clear(index, 0x10);
    }
  });
  STORED_END();
}

// 0x0885e478 stored_equip_flag20_set: a1 index, a2 0 sets flag 0x20 (clearing 0x10 and 0x80),
// else clears it.
KIT_BODY(stored_equip_flag20_set) {
  STORED_BEGIN(stored_equip_flag20_set);
  stored_setter([](u32 index, u32 clear) {
    if (clear == 0) {
      flag_set(index, 0x20);
      flag_clear(index, 0x10);
      flag_clear(index, 0x80);
    } else {
      flag_clear(index, 0x20);
    }
  });
  STORED_END();
}

// 0x0885e528 stored_equip_flag40_set: a1 index, a2 0 sets flag 0x40, else clears it.
KIT_BODY(stored_equip_flag40_set) {
  STORED_BEGIN(stored_equip_flag40_set);
  stored_setter([](u32 index, u32 clear) {
    if (clear == 0) {
      flag_set(index, 0x40);
    } else {
      flag_clear(index, 0x40);
    }
  });
  STORED_END();
}

// 0x0885e5c0 stored_equip_flag80_set: a1 index, a2 0 sets flag 0x80 (clearing 0x20), else
// clears it.
KIT_BODY(stored_equip_flag80_set) {
  STORED_BEGIN(stored_equip_flag80_set);
  stored_setter([](u32 index, u32 clear) {
    if (clear == 0) {
      flag_set(index, 0x80);
      flag_clear(index, 0x20);
    } else {
      flag_clear(index, 0x80);
    }
  });
  STORED_END();
}

#undef STORED_END
#undef STORED_BEGIN

}  // namespace game::eboot
