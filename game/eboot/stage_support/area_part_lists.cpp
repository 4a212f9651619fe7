// The drawing of the area object's two part lists: for every entry the alpha-test and depth
// state words around the part, and the part drawn plainly or through one of the object's part
// handler slots. The lists come from the object's virtual +72, asked again after every entry.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_part_entry.h"
#include "game_records/eboot/area_part_lists.h"

namespace game::eboot {

using kit::reg;

namespace {

// The second list's kind table: the case entry of kinds 0..19.
constexpr u32 SECOND_PART_KINDS = 20;

constexpr u32 GE_ALPHA_TEST_GE = 0xDBFF0007;  // + reference << 8
constexpr u32 GE_DEPTH_ALWAYS = 0xDE000001;
constexpr u32 GE_DEPTH_LESS_EQUAL = 0xDE000005;
constexpr u32 GE_DEPTH_WRITE_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITE_ON = 0xE7000000;

u32 vslot(u32 n) { return psp_load_u32(reg(R_S3)) + 4 * n; }
u32 vslot_target(u32 n) { return psp_load_u32(vslot(n)); }

bool entry_skipped() {
  return (psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS) & AREA_PART_ENTRY_SKIPPABLE) != 0 &&
         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 0;
}

// The state words before the part (alpha test from v1).
void emit_entry_state() {
  if ((psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS) & AREA_PART_ENTRY_DEPTH_ALWAYS) != 0)
    ge_emit(GE_DEPTH_ALWAYS);
  if ((psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS) & AREA_PART_ENTRY_NO_DEPTH_WRITE) != 0)
    ge_emit(GE_DEPTH_WRITE_OFF);
}

// The words that undo it: v0 the flags read after the draw, then the flags read again.
void emit_entry_restore() {
  if ((reg(R_V0) & AREA_PART_ENTRY_DEPTH_ALWAYS) != 0) ge_emit(GE_DEPTH_LESS_EQUAL);
  if ((psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS) & AREA_PART_ENTRY_NO_DEPTH_WRITE) != 0)
    ge_emit(GE_DEPTH_WRITE_ON);
}

// a0 the object, a1 the model instance, a2 the entry's parameter (and a3 its part when `part`).
void handler_args(bool part) {
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u32(reg(R_S1) + AREA_PART_ENTRY_PARAM);
  if (part) reg(R_A3) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_PART);
}

void model_draw_args() {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S3) + AREA_OBJECT_DRAW_RECORD;
  reg(R_A3) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_PART);
}

}  // namespace

constexpr kit::frame_layout PARTS_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// The lists record (virtual +72) in v0.
#define PART_LISTS(n)                                            \
  reg(R_A0) = reg(R_S3);                                         \
  KIT_CALL_TO_NOADDR(n, vslot_target(18))

// 0x088c7914 area_parts_draw: a0 the area object; the main list, parts of the model instance
// +80 drawn with the object matrix. Kind 1 plainly; 2, 3, 4, 6, 7, 8, 9 and 11 through slot
// 19 + kind; 15 slot 34 and 19 slot 38 (a3 left); 18 slot 37, then slot 38; others nothing.
// s3 the object, s2 the instance, s1 the entry, s0 its index.
KIT_ENTRIES(area_parts_draw, inner(0x088c7974));
KIT_BODY(area_parts_draw) {
  KIT_BEGIN(area_parts_draw);
  KIT_FRAME_OPEN(PARTS_FRAME);
  reg(R_S3) = reg(R_A0);
  PART_LISTS(1);
  reg(R_S1) = psp_load_u32(reg(R_V0) + AREA_PART_LISTS_FIRST);
  reg(R_S2) = reg(R_S3) + AREA_OBJECT_MODEL;
  reg(R_A0) = reg(R_S3) + AREA_OBJECT_WORLD_MATRIX;
  reg(R_A1) = reg(R_S2) + 16;
  KIT_CALL_NOADDR(2, world_matrix_scaled_load);
  PART_LISTS(3);
  if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_V0) + AREA_PART_LISTS_COUNT)))) goto out;
  reg(R_S0) = 0;
  reg(R_V1) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_ALPHA_REF);
  for (;;) {
    KIT_LABEL(0x088c7974);  // an entry, v1 its alpha reference
    ge_emit(GE_ALPHA_TEST_GE + (reg(R_V1) << 8));
    if (!entry_skipped()) {
      emit_entry_state();
      reg(R_V0) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_KIND);
      if (reg(R_V0) == 1) {
        model_draw_args();
        KIT_CALL_NOADDR(4, model_draw);
      } else if (reg(R_V0) == 2 || reg(R_V0) == 3 || reg(R_V0) == 4 || reg(R_V0) == 6 ||
                 reg(R_V0) == 7 || reg(R_V0) == 8 || reg(R_V0) == 9 || reg(R_V0) == 11) {
        reg(R_T9) = vslot_target(19 + reg(R_V0));
        handler_args(true);
        KIT_CALL_TO_NOADDR(5, reg(R_T9));
      } else if (reg(R_V0) == 15) {
        handler_args(false);
        KIT_CALL_TO_NOADDR(6, vslot_target(34));
      } else if (reg(R_V0) == 18) {
        handler_args(true);
        KIT_CALL_TO_NOADDR(7, vslot_target(37));
        handler_args(false);
        KIT_CALL_TO_NOADDR(8, vslot_target(38));
      } else if (reg(R_V0) == 19) {
        handler_args(false);
        KIT_CALL_TO_NOADDR(9, vslot_target(38));
      }
      reg(R_V0) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS);
      emit_entry_restore();
    }
    reg(R_S0) = reg(R_S0) + 1;
    reg(R_S1) = reg(R_S1) + AREA_PART_ENTRY_SIZE;
    PART_LISTS(10);
    if (!kit::slt(reg(R_S0), kit::sext16(psp_load_u16(reg(R_V0) + AREA_PART_LISTS_COUNT)))) break;
    reg(R_V1) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_ALPHA_REF);
  }
out:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// One case of the second list: a handler slot with the entry's part in a3 (or a3 left).
#define SECOND_CASE(entry, n, slot, part)      \
  KIT_LABEL(entry);                            \
  handler_args(part);                          \
  KIT_CALL_TO_NOADDR(n, vslot_target(slot));   \
  goto case_end

// 0x088c7cdc area_second_parts_draw: a0 the area object; the second list, parts of the model
// instance +464, drawn as area_parts_draw draws the main list but for the draw step: kinds below
// 20 go to the case entry the kind table names, kinds from 20 on draw nothing.
KIT_ENTRIES(area_second_parts_draw, inner(0x088c7d3c), inner(0x088c7e18), inner(0x088c7e34),
            inner(0x088c7e58), inner(0x088c7e7c), inner(0x088c7ea0), inner(0x088c7ec4),
            inner(0x088c7ee8), inner(0x088c7f0c), inner(0x088c7f30), inner(0x088c7f54),
            inner(0x088c7f78), inner(0x088c7f9c), inner(0x088c7fc0), inner(0x088c7fe4),
            inner(0x088c8004), inner(0x088c8028), inner(0x088c804c), inner(0x088c8064),
            inner(0x088c8068), inner(0x088c80d4));
KIT_BODY(area_second_parts_draw) {
  KIT_BEGIN(area_second_parts_draw);
  KIT_FRAME_OPEN(PARTS_FRAME);
  reg(R_S3) = reg(R_A0);
  PART_LISTS(1);
  reg(R_S1) = psp_load_u32(reg(R_V0) + AREA_PART_LISTS_SECOND);
  reg(R_S2) = reg(R_S3) + AREA_OBJECT_SECOND_MODEL;
  reg(R_A0) = reg(R_S3) + AREA_OBJECT_WORLD_MATRIX;
  reg(R_A1) = reg(R_S2) + 16;
  KIT_CALL_NOADDR(2, world_matrix_scaled_load);
  PART_LISTS(3);
  if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_V0) + AREA_PART_LISTS_SECOND_COUNT)))) goto out;
  reg(R_S0) = 0;
  reg(R_V1) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_ALPHA_REF);
head:
  KIT_LABEL(0x088c7d3c);  // an entry, v1 its alpha reference
  ge_emit(GE_ALPHA_TEST_GE + (reg(R_V1) << 8));
  if (entry_skipped()) {
    reg(R_T9) = psp_load_u32(reg(R_S3));
    goto tail;
  }
  emit_entry_state();
  reg(R_V0) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_KIND);
  if (reg(R_V0) < SECOND_PART_KINDS) KIT_JUMP(psp_load_u32(SECOND_PART_KIND_TABLE + 4 * reg(R_V0)));
  reg(R_V0) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS);
  goto restore;

  KIT_LABEL(0x088c7e18);  // a plain part
  model_draw_args();
  KIT_CALL_NOADDR(4, model_draw);
  goto case_end;
  SECOND_CASE(0x088c7e34, 5, 21, true);
  SECOND_CASE(0x088c7e58, 6, 22, true);
  SECOND_CASE(0x088c7e7c, 7, 23, true);
  SECOND_CASE(0x088c7ea0, 8, 24, true);
  SECOND_CASE(0x088c7ec4, 9, 25, true);
  SECOND_CASE(0x088c7ee8, 10, 26, true);
  SECOND_CASE(0x088c7f0c, 11, 27, true);
  SECOND_CASE(0x088c7f30, 12, 28, true);
  SECOND_CASE(0x088c7f54, 13, 29, true);
  SECOND_CASE(0x088c7f78, 14, 31, true);
  SECOND_CASE(0x088c7f9c, 15, 32, true);
  SECOND_CASE(0x088c7fc0, 16, 33, true);
  SECOND_CASE(0x088c7fe4, 17, 34, false);
  SECOND_CASE(0x088c8004, 18, 35, true);
  SECOND_CASE(0x088c8028, 19, 36, true);
  SECOND_CASE(0x088c804c, 20, 38, false);

case_end:
  KIT_LABEL(0x088c8064);  // the cases' end: nothing drawn here
  reg(R_V0) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_FLAGS);
restore:
  KIT_LABEL(0x088c8068);  // the state undone, v0 the entry's flags
  emit_entry_restore();
  reg(R_T9) = psp_load_u32(reg(R_S3));
tail:
  KIT_LABEL(0x088c80d4);  // the next entry, t9 the object's virtual table
  reg(R_S0) = reg(R_S0) + 1;
  reg(R_S1) = reg(R_S1) + AREA_PART_ENTRY_SIZE;
  reg(R_A0) = reg(R_S3);
  KIT_CALL_TO_NOADDR(21, psp_load_u32(reg(R_T9) + AREA_OBJECT_VT_PART_LISTS));
  if (kit::slt(reg(R_S0), kit::sext16(psp_load_u16(reg(R_V0) + AREA_PART_LISTS_SECOND_COUNT)))) {
    reg(R_V1) = psp_load_u8(reg(R_S1) + AREA_PART_ENTRY_ALPHA_REF);
    goto head;
  }
out:
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

#undef SECOND_CASE
#undef PART_LISTS

}  // namespace game::eboot
