// The table layout's column-end arrays: the merge of a measured row's column ends into the
// table's, column by column by the firm bits and the ends, and the shift of a run of ends that
// keeps the widths of the columns it moves. Download task's thread, in the measuring pass.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_column_end.h"

namespace game::download_task {

using kit::reg;

namespace {

u32 entry(u32 array, u32 i) { return array + DL_COLUMN_END_SIZE * i; }
u32 end_of(u32 array, u32 i) { return psp_load_u16(entry(array, i) + DL_COLUMN_END_END); }
void set_end(u32 array, u32 i, u32 end) { psp_store_u16(entry(array, i) + DL_COLUMN_END_END, end); }
u32 flags_of(u32 array, u32 i) { return psp_load_u8(entry(array, i) + DL_COLUMN_END_FLAGS); }
bool firm(u32 array, u32 i) { return (flags_of(array, i) & DL_COLUMN_END_FIRM) != 0; }
bool spanned(u32 array, u32 i) { return (flags_of(array, i) & DL_COLUMN_END_SPANNED) != 0; }

// dl_col_ends_merge's 32-byte frame (chosen here): the word holding the table array's address
// +0 and the row array's +4 (handed to the shift), s0 (the table array A) +8, s1 (the row array
// B) +12, s2 (n) +16, s3 (the column i) +20, ra +28.
constexpr u32 MERGE_FRAME = 32, MERGE_A_WORD = 0, MERGE_B_WORD = 4, MERGE_S0 = 8, MERGE_S1 = 12, MERGE_S2 = 16,
              MERGE_S3 = 20, MERGE_RA = 28;

}  // namespace

// 0x09a92cb8 dl_col_ends_shift
KIT_ENTRIES(dl_col_ends_shift, inner(0x09a92d9c), inner(0x09a92e5c));
KIT_BODY(dl_col_ends_shift) {
  KIT_BEGIN(dl_col_ends_shift);
  // t0 the distance, v1 the column j.
  reg(R_T0) = end_of(reg(R_A1), reg(R_A2)) - end_of(psp_load_u32(reg(R_A0)), reg(R_A2));
  reg(R_V1) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x09a92d9c);  // the array is read again through its word for every entry
    if (!kit::slt(reg(R_V1), reg(R_A3))) break;
    set_end(psp_load_u32(reg(R_A0)), reg(R_V1), end_of(psp_load_u32(reg(R_A0)), reg(R_V1)) + reg(R_T0));
    reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_LABEL(0x09a92e5c);
  KIT_RETURN();
  KIT_END();
}

// 0x09a92e88 dl_col_ends_merge
constexpr kit::frame_layout DL_COL_ENDS_MERGE_FRAME{
    MERGE_FRAME, {{R_RA, MERGE_RA}, {R_S0, MERGE_S0}, {R_S1, MERGE_S1}, {R_S2, MERGE_S2}, {R_S3, MERGE_S3}}};
KIT_ENTRIES(dl_col_ends_merge, inner(0x09a92eb4), inner(0x09a92f5c), inner(0x09a92f98), inner(0x09a92fc0),
            inner(0x09a92ffc), inner(0x09a93048), inner(0x09a93084), inner(0x09a930d8), inner(0x09a93124),
            inner(0x09a93150), inner(0x09a93160), inner(0x09a93164), inner(0x09a9317c), inner(0x09a9319c),
            inner(0x09a931d0), inner(0x09a931d4), inner(0x09a931ec), inner(0x09a931f0), inner(0x09a93264),
            inner(0x09a93298), inner(0x09a9329c));
KIT_BODY(dl_col_ends_merge) {
  KIT_BEGIN(dl_col_ends_merge);
  KIT_FRAME_OPEN(DL_COL_ENDS_MERGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u32(reg(R_SP) + MERGE_A_WORD, reg(R_S0));
  psp_store_u32(reg(R_SP) + MERGE_B_WORD, reg(R_S1));
  reg(R_S3) = 0;
  for (;;) {
    // Temporaries of a column's step: t0 wa, t1 wb, t2 the column j of a run, t3 a distance.
    KIT_LABEL(0x09a92eb4);  // the column's step
    if (!kit::slt(reg(R_S3), reg(R_S2))) break;

    KIT_LABEL(0x09a92f5c);
    reg(R_T0) = end_of(reg(R_S0), reg(R_S3));
    reg(R_T1) = end_of(reg(R_S1), reg(R_S3));
    if (reg(R_T0) == reg(R_T1)) goto next;  // equal ends change nothing, not even the flags

    KIT_LABEL(0x09a92f98);  // by the firm bits
    if (!firm(reg(R_S0), reg(R_S3))) goto table_loose;

    KIT_LABEL(0x09a92fc0);  // a firm table end
    if (!firm(reg(R_S1), reg(R_S3))) goto firm_loose;
    if (reg(R_T0) < reg(R_T1)) goto shift_table;
    goto raise_row;

  firm_loose:
    KIT_LABEL(0x09a92ffc);  // a firm table end, a loose row end
    if (reg(R_T0) > reg(R_T1)) goto raise_row;
    reg(R_T3) = reg(R_T1) - reg(R_T0);
    goto lower_row;

  table_loose:
    KIT_LABEL(0x09a93048);  // a loose table end over a firm row end that is no span's inside
    if (!firm(reg(R_S1), reg(R_S3)) || spanned(reg(R_S1), reg(R_S3))) goto both_loose;
    if (reg(R_T0) < reg(R_T1)) goto carry_table;
    reg(R_T3) = reg(R_T0) - reg(R_T1);
    goto lower_table;

  both_loose:
    KIT_LABEL(0x09a93084);
    if (reg(R_T0) > reg(R_T1)) goto raise_row;

  shift_table:
    KIT_LABEL(0x09a930d8);  // every table end from i on moves right by wb - wa
    reg(R_A0) = reg(R_SP) + MERGE_A_WORD;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    KIT_CALL_NOADDR(1, dl_col_ends_shift);
    goto next;

  raise_row:
    KIT_LABEL(0x09a93124);  // the row's ends move right, or only pulled up inside a span
    if (spanned(reg(R_S1), reg(R_S3))) goto raise_at;
    reg(R_A0) = reg(R_SP) + MERGE_B_WORD;
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    KIT_CALL_NOADDR(2, dl_col_ends_shift);
    goto next;

  raise_at:
    KIT_LABEL(0x09a93150);
    set_end(reg(R_S1), reg(R_S3), reg(R_T0));
    reg(R_T2) = reg(R_S3) + 1;
    KIT_LABEL(0x09a93160);
    for (; kit::slt(reg(R_T2), reg(R_S2)); reg(R_T2) = reg(R_T2) + 1) {
      KIT_LABEL(0x09a93164);
      if (end_of(reg(R_S1), reg(R_T2)) < end_of(reg(R_S1), reg(R_S3))) {
        set_end(reg(R_S1), reg(R_T2), end_of(reg(R_S1), reg(R_S3)));
      }
    }
    goto next;

  lower_row:
    KIT_LABEL(0x09a9317c);  // the loose run of the row from i, lowered by t3
    reg(R_T2) = reg(R_S3);
    for (;;) {
      KIT_LABEL(0x09a9319c);
      if (!kit::slt(reg(R_T2), reg(R_S2)) || firm(reg(R_S1), reg(R_T2))) break;
      set_end(reg(R_S1), reg(R_T2), end_of(reg(R_S1), reg(R_T2)) - reg(R_T3));
      reg(R_T2) = reg(R_T2) + 1;
    }
    goto next;

  carry_table:
    KIT_LABEL(0x09a931d0);  // the table end takes the row's; the loose ends behind follow
    set_end(reg(R_S0), reg(R_S3), reg(R_T1));
    reg(R_T2) = reg(R_S3) + 1;
    for (;;) {
      KIT_LABEL(0x09a931d4);
      if (!kit::slt(reg(R_T2), reg(R_S2))) break;
      if (end_of(reg(R_S0), reg(R_T2)) >= end_of(reg(R_S0), reg(R_T2) - 1)) break;
      if (!firm(reg(R_S0), reg(R_T2))) {
        set_end(reg(R_S0), reg(R_T2), end_of(reg(R_S0), reg(R_T2) - 1));
        reg(R_T2) = reg(R_T2) + 1;
        continue;
      }
      KIT_LABEL(0x09a931ec);  // a firm end: it and all behind it move by the gap
      reg(R_T3) = end_of(reg(R_S0), reg(R_T2) - 1) - end_of(reg(R_S0), reg(R_T2));
      for (;;) {
        KIT_LABEL(0x09a931f0);
        if (!kit::slt(reg(R_T2), reg(R_S2))) break;
        set_end(reg(R_S0), reg(R_T2), end_of(reg(R_S0), reg(R_T2)) + reg(R_T3));
        reg(R_T2) = reg(R_T2) + 1;
      }
      break;
    }
    goto take_flags;

  lower_table:
    KIT_LABEL(0x09a93264);  // the loose run of the table from i, lowered by t3
    reg(R_T2) = reg(R_S3);
    while (kit::slt(reg(R_T2), reg(R_S2)) && !firm(reg(R_S0), reg(R_T2))) {
      set_end(reg(R_S0), reg(R_T2), end_of(reg(R_S0), reg(R_T2)) - reg(R_T3));
      reg(R_T2) = reg(R_T2) + 1;
    }

  take_flags:
    KIT_LABEL(0x09a93298);  // the table entry takes the row entry's flags
    psp_store_u8(entry(reg(R_S0), reg(R_S3)) + DL_COLUMN_END_FLAGS, flags_of(reg(R_S1), reg(R_S3)));

  next:
    reg(R_S3) = reg(R_S3) + 1;
  }
  KIT_LABEL(0x09a9329c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
