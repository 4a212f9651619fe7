// The two hand-out steps of the table column width solver: one growth step that gives the
// columns still below their preferred widths a share of the extra width in proportion to their
// preferred widths, and the spread of what is left over to the columns whose width was not given.
// Leaves over the solver's work arrays in the layout state; download task's thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/document_layout/layout_access.h"
#include "game_records/download_task/dl_column_end.h"

namespace game::download_task {

using kit::reg;
using layout::doc;

namespace {

u32 width_at(u32 i) { return doc() + DL_DOC_STATE_COL_WIDTHS + 2 * i; }
u32 pref_at(u32 i) { return doc() + DL_DOC_STATE_COL_PREFS + 2 * i; }
// weight - ((weight - part) * amount) / weight as 16 bits: amount less the others' shares, so it
// errs upward.
u32 share_of(u32 amount, u32 weight, u32 part) {
  kit::div(kit::mul(weight - part, amount), weight);
  return (amount - guest_regs.lo) & 0xFFFF;
}

}  // namespace

// 0x09a92718 dl_table_grow_step
KIT_ENTRIES(dl_table_grow_step, inner(0x09a92754));
KIT_BODY(dl_table_grow_step) {
  KIT_BEGIN(dl_table_grow_step);
  // a0 n, a1 the count byte, a2 E, a3 W, t0 the next-weight half, t1 the left-over half; v1 the
  // column, t2 its width, t3 its preferred width, t4 its share.
  reg(R_A2) = reg(R_A2) & 0xFFFF;
  reg(R_A3) = reg(R_A3) & 0xFFFF;
  psp_store_u8(reg(R_A1), 0);
  psp_store_u16(reg(R_T0), 0);
  psp_store_u16(reg(R_T1), reg(R_A2));
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09a92754);
    if (!kit::slt(reg(R_V1), reg(R_A0))) break;
    reg(R_T2) = psp_load_u16(width_at(reg(R_V1)));
    reg(R_T3) = psp_load_u16(pref_at(reg(R_V1)));
    if (reg(R_T2) < reg(R_T3)) {
      reg(R_T4) = share_of(reg(R_A2), reg(R_A3), reg(R_T3));
      const u32 left = psp_load_u16(reg(R_T1));
      psp_store_u16(reg(R_T1), left < reg(R_T4) ? 0 : left - reg(R_T4));
      const u32 grown = reg(R_T2) + reg(R_T4);
      if (grown >= reg(R_T3)) {
        psp_store_u16(width_at(reg(R_V1)), reg(R_T3));
        psp_store_u16(reg(R_T1), psp_load_u16(reg(R_T1)) + (grown - reg(R_T3)));
      } else if (reg(R_T4) != 0) {
        psp_store_u16(width_at(reg(R_V1)), grown);
        psp_store_u16(reg(R_T0), psp_load_u16(reg(R_T0)) + reg(R_T3));
        psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + 1);
      }
    }
    reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a92620 dl_table_spread_rest
KIT_ENTRIES(dl_table_spread_rest, inner(0x09a92638), inner(0x09a9269c));
KIT_BODY(dl_table_spread_rest) {
  KIT_BEGIN(dl_table_spread_rest);
  // a0 n, a1 R, a3 the flag array; v1 the column, t0 the weight S.
  reg(R_A1) = reg(R_A1) & 0xFFFF;
  reg(R_T0) = 0;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09a92638);  // the weight of the columns whose width was not given
    if (!kit::slt(reg(R_V1), reg(R_A0))) break;
    if ((psp_load_u8(reg(R_A3) + DL_COLUMN_END_SIZE * reg(R_V1) + DL_COLUMN_END_FLAGS) & DL_COLUMN_END_FIXED_WIDTH) == 0) {
      reg(R_T0) = reg(R_T0) + psp_load_u16(pref_at(reg(R_V1)));
    }
    reg(R_V1) = reg(R_V1) + 1;
  }
  if (reg(R_T0) == 0) reg(R_T0) = reg(R_A0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09a9269c);  // their shares
    if (!kit::slt(reg(R_V1), reg(R_A0))) break;
    if ((psp_load_u8(reg(R_A3) + DL_COLUMN_END_SIZE * reg(R_V1) + DL_COLUMN_END_FLAGS) & DL_COLUMN_END_FIXED_WIDTH) == 0) {
      psp_store_u16(width_at(reg(R_V1)), psp_load_u16(width_at(reg(R_V1))) +
                                            share_of(reg(R_A1), reg(R_T0), psp_load_u16(pref_at(reg(R_V1)))));
    }
    reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
