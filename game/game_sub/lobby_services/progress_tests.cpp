// Small tests that serve the numbered progress conditions, and the end of the ProgressLevel
// record's life. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/static_record.h"

#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Ids whose capped item sums must reach 3 (three ids) and 5 (four ids), in this overlay's data.
constexpr u32 SUM_IDS_MIN3 = 0x09CCF110;
constexpr u32 SUM_IDS_MIN3_COUNT = 3;
constexpr u32 SUM_IDS_MIN5 = 0x09CCF118;
constexpr u32 SUM_IDS_MIN5_COUNT = 4;

constexpr u32 STORAGE_KIND = 3;
constexpr u32 STORAGE_KIND_FULL = 18;
constexpr u32 WRAPPED_CONDITION = 20;
constexpr u32 WRAPPED_RECORD_ID = 10501;

}  // namespace

// 0x09c1ab38 id_sums_min3_min5: v0 = 1 when each of the three ids has a capped sum of at least 3
// and each of the four a capped sum of at least 5; the first short id answers 0. 16-byte frame:
// s0 (the id's address) +8, ra +12. 0x09c1ab54 and 0x09c1ab94 are the two loops' heads,
// 0x09c1abcc restores and returns v0.
constexpr kit::frame_layout ID_SUMS_MIN3_MIN5_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(id_sums_min3_min5, inner(0x09c1ab54), inner(0x09c1ab94), inner(0x09c1abcc));
KIT_BODY(id_sums_min3_min5) {
  KIT_BEGIN(id_sums_min3_min5);
  KIT_FRAME_OPEN(ID_SUMS_MIN3_MIN5_FRAME);
  reg(R_S0) = SUM_IDS_MIN3;
  for (;;) {
    KIT_LABEL(0x09c1ab54);
    reg(R_A1) = psp_load_u8(reg(R_S0));
    reg(R_A2) = 3;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::record_sum_at_least);
    if ((reg(R_V0) & 0xFF) == 0) goto fail;
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == SUM_IDS_MIN3 + SUM_IDS_MIN3_COUNT) break;
  }
  reg(R_S0) = SUM_IDS_MIN5;
  for (;;) {
    KIT_LABEL(0x09c1ab94);
    reg(R_A1) = psp_load_u8(reg(R_S0));
    reg(R_A2) = 5;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(2, eboot::record_sum_at_least);
    if ((reg(R_V0) & 0xFF) == 0) goto fail;
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == SUM_IDS_MIN5 + SUM_IDS_MIN5_COUNT) break;
  }
  reg(R_V0) = 1;
  goto done;
fail:
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09c1abcc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1abe0 storage_kind3_count_is_18: v0 = 1 when the item storage holds exactly 18 of kind 3
// (compared as a 16-bit value). 16-byte frame: ra +12.
constexpr kit::frame_layout STORAGE_KIND3_COUNT_IS_18_FRAME{16, {{R_RA, 12}}};
KIT_BODY(storage_kind3_count_is_18) {
  KIT_BEGIN(storage_kind3_count_is_18);
  KIT_FRAME_OPEN(STORAGE_KIND3_COUNT_IS_18_FRAME);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = STORAGE_KIND;
  KIT_CALL_NOADDR(1, eboot::storage_kind_count);
  reg(R_V0) = (reg(R_V0) & 0xFFFF) == STORAGE_KIND_FULL ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ac10 id_condition_wrapper: a0 handed on; v0 = 1 when condition 20 answers 1 and then
// record id 10501 answers 1, else 0. 16-byte frame: ra +12.
constexpr kit::frame_layout ID_CONDITION_WRAPPER_FRAME{16, {{R_RA, 12}}};
KIT_BODY(id_condition_wrapper) {
  KIT_BEGIN(id_condition_wrapper);
  KIT_FRAME_OPEN(ID_CONDITION_WRAPPER_FRAME);
  reg(R_A1) = WRAPPED_CONDITION;
  KIT_CALL_NOADDR(1, id_condition_checks);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = WRAPPED_RECORD_ID;
    KIT_CALL_NOADDR(2, eboot::record_id_flag_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ac68 progress_level_destruct
STATIC_RECORD_DESTRUCT(progress_level_destruct, ID_CONDITION_OBJECT_PTR)

}  // namespace game::game_sub
