// Play state routines: the reset at the start of a play, offset lookups into the play's data
// block, flag tests, the per-kind counter and the snap to the nearest listed point of the
// current area.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/area_snap_spot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_definition.h"

namespace game::eboot {
namespace {

constexpr u32 KINDS = 32;
constexpr u32 FLAG_1000 = 0x1000;
constexpr u32 RECORD_FLAG = 0x800000;
constexpr u32 NOT_FOUND16 = 0xFFFF;
// The point snap's VFPU registers: columns 0, 1 and 2 of matrix 0 and the single S030; element
// k of a column is the single register column + 0x20 * k.
constexpr u32 C000 = 0x00, C010 = 0x01, C020 = 0x02, S030 = 0x03;

u32 play_data_in_place() { return psp_load_u16(game_state() + GAME_STATE_PLAY_DATA); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088698b8 play_state_reset: a0 = PlayState (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(play_state_reset) {
  KIT_BEGIN(play_state_reset);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = QUEST_CONTEXT_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, object_halfword1812_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08869424 play_kind_count: a0 = PlayState. The area selector of the quest's definition, read
// unsigned, selects a counter through the game's case table; each case leaves its counter index
// in v1 for 0x088694cc.
KIT_ENTRIES(play_kind_count, inner(0x08869454), inner(0x0886945c), inner(0x08869464), inner(0x0886946c),
            inner(0x08869474), inner(0x0886947c), inner(0x08869484), inner(0x0886948c), inner(0x08869494),
            inner(0x0886949c), inner(0x088694a4), inner(0x088694ac), inner(0x088694b4), inner(0x088694bc),
            inner(0x088694c4), inner(0x088694cc), inner(0x088694fc));
KIT_BODY(play_kind_count) {
  KIT_BEGIN(play_kind_count);
  reg(R_V1) = psp_load_u8(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_AREA_SELECTOR);
  if (reg(R_V1) < KINDS) KIT_JUMP(psp_load_u32(PLAY_STATE_KIND_TABLE + 4 * reg(R_V1)));
  goto done;
  KIT_LABEL(0x08869454);
  reg(R_V1) = 0;
  goto count;
  KIT_LABEL(0x0886945c);
  reg(R_V1) = 1;
  goto count;
  KIT_LABEL(0x08869464);
  reg(R_V1) = 2;
  goto count;
  KIT_LABEL(0x0886946c);
  reg(R_V1) = 3;
  goto count;
  KIT_LABEL(0x08869474);
  reg(R_V1) = 4;
  goto count;
  KIT_LABEL(0x0886947c);
  reg(R_V1) = 5;
  goto count;
  KIT_LABEL(0x08869484);
  reg(R_V1) = 6;
  goto count;
  KIT_LABEL(0x0886948c);
  reg(R_V1) = 7;
  goto count;
  KIT_LABEL(0x08869494);
  reg(R_V1) = 8;
  goto count;
  KIT_LABEL(0x0886949c);
  reg(R_V1) = 9;
  goto count;
  KIT_LABEL(0x088694a4);
  reg(R_V1) = 10;
  goto count;
  KIT_LABEL(0x088694ac);
  reg(R_V1) = 11;
  goto count;
  KIT_LABEL(0x088694b4);
  reg(R_V1) = 13;
  goto count;
  KIT_LABEL(0x088694bc);
  reg(R_V1) = 12;
  goto count;
  KIT_LABEL(0x088694c4);  // no counter for this kind
  goto done;
  KIT_LABEL(0x088694cc);
count: {
  const u32 counter = game_state() + GAME_STATE_KIND_COUNTERS + reg(R_V1);
  const u32 value = psp_load_u8(counter);
  if (value != 255) psp_store_u8(counter, static_cast<u8>(value + 1));
}
  KIT_LABEL(0x088694fc);
done:
  KIT_RETURN();
  KIT_END();
}

// 0x08869504 play_area_flag_check: a0 = PlayState (s0); v0 = 0 or 1. 16-byte frame, ra +12,
// s0 +8.
KIT_BODY(play_area_flag_check) {
  KIT_BEGIN(play_area_flag_check);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, stage_param_by_area);
  if ((reg(R_V0) & 0xFFFF) == psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = (psp_load_u32(reg(R_S0) + QUEST_CONTEXT_FLAGS) & FLAG_1000) == 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08869564 play_flag284_set: a0 = PlayState. Leaf.
KIT_BODY(play_flag284_set) {
  KIT_ENTER(play_flag284_set);
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_FLAG_284, 1);
  KIT_RETURN();
}

// 0x08869570 play_area_record: a0 = PlayState (s0), a1 = id; v0 = the area record's address or
// 0. 16-byte frame, ra +12, s0 +8.
KIT_BODY(play_area_record) {
  KIT_BEGIN(play_area_record);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, area_list_position);
  reg(R_V1) = reg(R_V0) & 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_V1) != NOT_FOUND16) {
    const u32 offset = psp_load_u32(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_AREA_OFFSETS) + 4 * reg(R_V1));
    if (offset != 0) reg(R_V0) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + offset;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088695f4 area_point_snap: a1 = output (3 floats), a2 = input (x, y, z, radius). 96-byte
// frame: s0 +12 (the record), the point (x, y, z, 1.0) at +16. The loop 0x0886967c keeps the
// record in s0, the records left in t0 and the matches in v1. The squared distance is the
// VFPU's (our registers; the game's are not known): lv.s the point into C000 and the record's
// position into C010, vsub.t C020, C000, C010; vdot.t S030, C020, C020; then compared on the
// FPU with the radius squared there.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_SNAP{96, {{R_S0, 12}}};
KIT_ENTRIES(area_point_snap, inner(0x0886967c));
KIT_BODY(area_point_snap) {
  KIT_BEGIN(area_point_snap);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_SNAP);
  psp_store_float(reg(R_SP) + 16, psp_load_float(reg(R_A2) + 0));
  psp_store_float(reg(R_SP) + 20, psp_load_float(reg(R_A2) + 4));
  psp_store_float(reg(R_SP) + 24, psp_load_float(reg(R_A2) + 8));
  psp_store_float(reg(R_SP) + 28, 1.0f);
  reg(R_S0) = PLAY_STATE_AREA_POINTS;
  reg(R_T0) = AREA_SNAP_SPOT_COUNT;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886967c);
    if (reg(R_T0) == 0) break;
    if (psp_load_u16(reg(R_S0) + AREA_SNAP_SPOT_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
      for (u32 k = 0; k < 3; ++k) {
        psp_vfpu_lv_s(C000 + 0x20 * k, reg(R_SP) + 16 + 4 * k);
        psp_vfpu_lv_s(C010 + 0x20 * k, reg(R_S0) + AREA_SNAP_SPOT_POSITION + 4 * k);
      }
      psp_vfpu_vsub(C020, C000, C010, 3);
      psp_vfpu_vdot(S030, C020, C020, 3);
      const f32 dd = std::bit_cast<f32>(psp_vfpu_read_reg(S030));
      const f32 r = psp_load_float(reg(R_A2) + 12);
      kit::fpu_compare(6, dd, r * r);  // c.ole.s
      if (kit::fpu_condition()) {
        for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_A1) + k, psp_load_u32(reg(R_S0) + AREA_SNAP_SPOT_POSITION + k));
        reg(R_V1) += 1;
      }
    }
    reg(R_S0) += AREA_SNAP_SPOT_SIZE;
    reg(R_T0) -= 1;
  }
  if (reg(R_V1) == 0) {
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_A1) + k, psp_load_u32(reg(R_SP) + 16 + k));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08869750 play_block_entry: a0 = PlayState, a1 = index; v0 = an address in the data block.
KIT_BODY(play_block_entry) {
  KIT_ENTER(play_block_entry);
  const u32 base = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
  reg(R_V0) = base + psp_load_u32(base + psp_load_u32(BLOCK_ENTRY_OFFSET) + 4 * reg(R_A1));
  KIT_RETURN();
}

// 0x08869774 play_block_pick: a0 = PlayState, a1 = 0 or 1 (another value leaves v0 as it was
// as the offset). Without the play's data in place the offset itself is returned.
KIT_BODY(play_block_pick) {
  KIT_ENTER(play_block_pick);
  const u32 block = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_PICK_BLOCK);
  if (reg(R_A1) == 0) reg(R_V0) = psp_load_u32(block + 8);  // raw: the pick block's word +8 (a1 = 0), which no row names yet
  if (reg(R_A1) == 1) reg(R_V0) = psp_load_u32(block + 12);  // raw: the pick block's word +12 (a1 = 1), which no row names yet
  if (play_data_in_place() != 0 && reg(R_V0) != 0) reg(R_V0) += psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
  KIT_RETURN();
}

// 0x088697d4 play_list_find: a0 = PlayState, a1 = id, a2 = 0 or 1, a3 = kind (signed byte);
// v0 = an address, 0 or 0xFFFFFFFF. The walk 0x08869820 keeps the record in v1; 0x08869878 is
// the common return.
KIT_ENTRIES(play_list_find, inner(0x08869820), inner(0x08869878));
KIT_BODY(play_list_find) {
  KIT_BEGIN(play_list_find);
  if (play_data_in_place() == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V1) = psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_LIST_OFFSETS) + 4 * kit::sext8(reg(R_A3)));
  if (reg(R_V1) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V1) += psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
  for (;;) {
    KIT_LABEL(0x08869820);
    if (psp_load_u32(reg(R_V1)) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
    if (psp_load_u32(reg(R_V1)) == (reg(R_A1) & 0xFFFF)) break;
    reg(R_V1) += 16;
  }
  if (reg(R_A2) == 0) reg(R_V0) = psp_load_u32(reg(R_V1) + 8);  // raw: the 16-byte entry's word +8 (a2 = 0)
  if (reg(R_A2) == 1) reg(R_V0) = psp_load_u32(reg(R_V1) + 12);  // raw: the 16-byte entry's word +12 (a2 = 1)
  if (reg(R_V0) != 0 && reg(R_V0) != 0xFFFFFFFF) reg(R_V0) += psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
  KIT_LABEL(0x08869878);
done:
  KIT_RETURN();
  KIT_END();
}

// 0x08869880 play_block76_entry: a0 = PlayState; v0 = the header block's entry or 0.
KIT_BODY(play_block76_entry) {
  KIT_ENTER(play_block76_entry);
  reg(R_V0) = play_data_in_place() == 0
                  ? 0
                  : psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA) + psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_ENTRY);
  KIT_RETURN();
}

// 0x088698ec play_record_flag_test: a0 = PlayState; v0 = bit 0x800000 of the current record.
KIT_BODY(play_record_flag_test) {
  KIT_ENTER(play_record_flag_test);
  reg(R_V0) = (psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_RECORD)) & RECORD_FLAG) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
