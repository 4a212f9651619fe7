// The upgrade list of a main piece: the targets of upgrade table A (kind 5) or B (class 10) with
// their price and materials, or the level and option rows of any other main piece with the
// status each row would leave. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/slot_lists.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/upgrade_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// upgrade_list_build's 48-byte frame (ours): s0 +0 .. s7 +28, fp +32, ra +36. s5 the screen, s4
// the next entry, s3 the kind, s2 the id, s6 the box position, s1 12 x the position (the target
// loops: the material line), s7 the target slot, s0 the entries made, fp the upgrade table.
constexpr u32 FRAME = 48;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 TOP_LEVEL = 4;
constexpr u32 TAKE_OFF_COST = 10;

u32 record_of(u32 table, u32 id) { return kit::add(table, kit::mul(id, UPGRADE_RECORD_SIZE)); }
void list_end(u32 screen, u32 entries) {
  psp_store_u32(screen + ITEM_SCREEN_COUNT, entries);
  psp_store_u16(screen + ITEM_SCREEN_PAGES, 1);
  psp_store_u16(screen + ITEM_SCREEN_PAGE, 0);
}
u32 status_copy(u32 screen, u32 row) { return kit::add(screen + ITEM_SCREEN_STATUS_COPIES, kit::mul(2, row)); }

}  // namespace

// One target slot of the table in fp: the entry of target t (its name, price and kind), greyed
// when a material line of t's own record or the funds fall short; then NEXT.
#define TARGET_SLOT(N, LOOP_AT, LOOP, MATERIALS, NEXT)                                               \
  LOOP_AT:                                                                                           \
  KIT_LABEL(LOOP);                                                                                   \
  psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, 0);                                                \
  if (psp_load_u16(record_of(reg(R_FP), reg(R_S2)) + UPGRADE_RECORD_TARGETS + 2 * reg(R_S7)) == 0) goto NEXT; \
  psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM,                                                    \
                psp_load_u16(record_of(reg(R_FP), reg(R_S2)) + UPGRADE_RECORD_TARGETS + 2 * reg(R_S7))); \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                      \
  reg(R_A1) = reg(R_S3);                                                                             \
  reg(R_A2) = psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM);                                        \
  KIT_CALL_NOADDR(N##1, eboot::equip_kind_dispatch_a);                                               \
  psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));                                      \
  reg(R_A0) = reg(R_S5);                                                                             \
  reg(R_A1) = reg(R_S3);                                                                             \
  reg(R_A2) = psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM);                                        \
  KIT_CALL_NOADDR(N##2, equip_half_value_b);                                                         \
  psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));                                       \
  psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, reg(R_S3) & 0xFFFF);                               \
  psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14, psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM)); \
  reg(R_S1) = 0;                                                                                     \
  KIT_LABEL(MATERIALS);                                                                              \
  for (; reg(R_S1) < UPGRADE_RECORD_LINES; reg(R_S1) = kit::add(reg(R_S1), 1)) {                     \
    reg(R_V1) = kit::add(record_of(reg(R_FP), psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM)),       \
                         kit::mul(reg(R_S1), UPGRADE_RECORD_LINE_SIZE));                             \
    if (psp_load_u16(reg(R_V1) + UPGRADE_RECORD_MATERIAL_ITEM) == 0) continue;                       \
    reg(R_A0) = reg(R_S5);                                                                           \
    reg(R_A1) = psp_load_u16(reg(R_V1) + UPGRADE_RECORD_MATERIAL_ITEM);                              \
    reg(R_A2) = kit::sext16(psp_load_u16(reg(R_V1) + UPGRADE_RECORD_MATERIAL_COUNT));                \
    KIT_CALL_NOADDR(N##3, item_owned_at_least);                                                      \
    if (reg(R_V0) == 0 && psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK) == 0) {                     \
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);                  \
    }                                                                                                \
  }                                                                                                  \
  reg(R_A0) = reg(R_S5);                                                                             \
  reg(R_A1) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE);                                       \
  KIT_CALL_NOADDR(N##4, player_value_at_least);                                                      \
  if (reg(R_V0) == 0) psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);  \
  reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);                                             \
  reg(R_S0) = kit::add(reg(R_S0), 1);                                                                \
  goto NEXT

// The next target slot: LOOP_AT again, or the list's end.
#define TARGET_NEXT(LOOP_AT)                                         \
  reg(R_S7) = kit::add(reg(R_S7), 1);                                \
  if (reg(R_S7) < UPGRADE_RECORD_TARGET_COUNT) goto LOOP_AT;         \
  list_end(reg(R_S5), reg(R_S0));                                    \
  goto build_end

// One option row at s4 + OFFSET with status copy COPY_ROW: take the mark off (code OFF, cost 10,
// the copy without MASK) when custom_option_test says it is set, else put it on (code ON, cost
// ADD_COST, the copy changed by ADD). Greyed when the funds are below the cost.
#define OPTION_ROW(N, OFFSET, COPY_ROW, MASK, ON, OFF, ADD_COST, ADD)                                                    \
  do {                                                                                                                   \
    psp_store_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_MARK, 0);                                                       \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                                        \
    reg(R_A1) = kit::sext16(reg(R_S6) & 0xFFFF);                                                                         \
    reg(R_A2) = (MASK);                                                                                                  \
    KIT_CALL_NOADDR(N##1, eboot::custom_option_test);                                                                    \
    {                                                                                                                    \
      const u32 copy = status_copy(reg(R_S5), (COPY_ROW));                                                               \
      const u32 old = psp_load_u16(copy);                                                                                \
      const bool set = reg(R_V0) == 1;                                                                                   \
      psp_store_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_HALF_14, set ? (OFF) : (ON));                                 \
      psp_store_u32(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_PRICE, set ? TAKE_OFF_COST : (ADD_COST));                     \
      psp_store_u16(copy, (set ? old & ~(MASK) : (ADD)) & 0xFFFF);                                                       \
    }                                                                                                                    \
    psp_store_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_KIND, reg(R_S3) & 0xFFFF);                                      \
    psp_store_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_ITEM, reg(R_S2) & 0xFFFF);                                      \
    reg(R_A0) = lobby_context();                                                                                         \
    reg(R_A1) = psp_load_u16(ENTRY_LIST_NAME_MSG_ID + 2 * psp_load_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_HALF_14)); \
    KIT_CALL_NOADDR(N##2, lobby_msg_text);                                                                               \
    psp_store_u32(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));                                             \
    reg(R_A0) = reg(R_S5);                                                                                               \
    reg(R_A1) = psp_load_u32(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_PRICE);                                              \
    KIT_CALL_NOADDR(N##3, player_value_at_least);                                                                        \
    if (reg(R_V0) == 0) psp_store_u16(reg(R_S4) + (OFFSET) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);         \
  } while (0)

// 0x09aa3c00 upgrade_list_build: a0 the screen; the inner list cleared and active, then by the
// chosen box record's piece: table A for kind 5 (the target loop 0x09aa3ca0 with its material
// loop 0x09aa3d0c, its next slot 0x09aa3d80), else the other kinds (0x09aa3da0); all end at
// 0x09aa453c, which releases the frame.
constexpr kit::frame_layout UPGRADE_LIST_BUILD_FRAME{
    FRAME, {{R_RA, 36}, {R_FP, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4},
            {R_S0, 0}}};
KIT_ENTRIES(upgrade_list_build, inner(0x09aa3ca0), inner(0x09aa3d0c), inner(0x09aa3d80), inner(0x09aa3da0),
            inner(0x09aa3de8), inner(0x09aa3e54), inner(0x09aa3ec8), inner(0x09aa3ee8), inner(0x09aa453c));
KIT_BODY(upgrade_list_build) {
  KIT_BEGIN(upgrade_list_build);
  KIT_FRAME_OPEN(UPGRADE_LIST_BUILD_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S6) = psp_load_u32(reg(R_S5) + ITEM_SCREEN_BOX_INDEX);
  reg(R_S1) = kit::mul(reg(R_S6), EQUIP_ENTRY_SIZE);
  reg(R_A0) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = slot_lists::LIST_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_ENTRIES, reg(R_S5) + ITEM_SCREEN_INNER_LIST);
  reg(R_S4) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  reg(R_S3) = psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_KIND, reg(R_S1)));
  reg(R_S2) = psp_load_u16(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_ID, reg(R_S1)));
  if (reg(R_S3) != KIND_MAIN_A) goto other_kind;
  reg(R_FP) = MAIN_UPGRADES;
  reg(R_S7) = 0;
  reg(R_S0) = 0;
  TARGET_SLOT(2, target_loop, 0x09aa3ca0, 0x09aa3d0c, target_next);

  // upgrade_list_target_next: table A's next target slot, or the list's end.
target_next:
  KIT_LABEL(0x09aa3d80);  // upgrade_list_target_next
  TARGET_NEXT(target_loop);

  // upgrade_list_other_kind: table B for a class-10 main piece (the target loop
  // 0x09aa3de8 with its material loop 0x09aa3e54), else the level and option rows.
other_kind:
  KIT_LABEL(0x09aa3da0);  // upgrade_list_other_kind
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(201, equip_class_is_10);
  if (reg(R_V0) != 1) goto custom_options;
  reg(R_FP) = CLASS10_UPGRADES;
  reg(R_S7) = 0;
  reg(R_S0) = 0;
  TARGET_SLOT(202, target_loop_b, 0x09aa3de8, 0x09aa3e54, target_next_b);

  // upgrade_list_target_next_b: table B's next target slot, or the list's end.
target_next_b:
  KIT_LABEL(0x09aa3ec8);  // upgrade_list_target_next_b
  TARGET_NEXT(target_loop_b);

  // upgrade_list_custom_options: in upgrade_list_build's frame; the level row (while the
  // level is below 4) and the three option rows, each with the status its row would leave in
  // ITEM_SCREEN_STATUS_COPIES (rows without one keep the record's). The base value waits in s7, the
  // rows before the options (0 or 1) in s0, the first option's form in s1.
custom_options:
  KIT_LABEL(0x09aa3ee8);  // upgrade_list_custom_options
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(401, eboot::equip_base_value);
  reg(R_S7) = reg(R_V0);
  for (u32 r = 0; r < 4; ++r) {
    psp_store_u16(status_copy(reg(R_S5), r),
                  psp_load_u16(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_VALUE, reg(R_S1))));
  }
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = kit::sext16(reg(R_S6) & 0xFFFF);
  KIT_CALL_NOADDR(402, eboot::custom_level_get);
  reg(R_S0) = 0;
  if (kit::slt(reg(R_V0), TOP_LEVEL) != 0) {
    psp_store_u32(reg(R_SP) + 40, reg(R_V0));  // the level waits in the frame
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, 0);
    reg(R_A0) = lobby_context();
    reg(R_A1) = psp_load_u16(ENTRY_LIST_NAME_MSG_ID);
    KIT_CALL_NOADDR(403, lobby_msg_text);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u32(reg(R_SP) + 40);
    KIT_CALL_NOADDR(404, eboot::custom_level_price);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, reg(R_S3) & 0xFFFF);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM, reg(R_S2) & 0xFFFF);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14, 0);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE);
    KIT_CALL_NOADDR(405, player_value_at_least);
    if (reg(R_V0) == 0) psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
    reg(R_S0) = 1;
    reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(406, equip_class_is_1);
  reg(R_S1) = reg(R_V0) == 1 ? 0x80 : 0x10;
  if (reg(R_S1) == 0x80) {
    OPTION_ROW(407, 0, reg(R_S0), 0x80, 7, 8, kit::mul(reg(R_S7) / 10, 3), (old | 0x80) & ~0x20u);
  } else {
    OPTION_ROW(408, 0, reg(R_S0), 0x10, 1, 2, kit::mul(reg(R_S7) / 10, 3), (old | 0x10) & ~0x20u);
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(409, equip_class_is_1);
  if (reg(R_V0) == 1) {
    OPTION_ROW(410, ITEM_LIST_ENTRY_SIZE, kit::add(reg(R_S0), 1), 0x20, 9, 10, kit::mul(reg(R_S7) / 10, 3),
               (old | 0x20) & ~0x10u & ~0x80u);
  } else {
    OPTION_ROW(411, ITEM_LIST_ENTRY_SIZE, kit::add(reg(R_S0), 1), 0x20, 3, 4, kit::mul(reg(R_S7) / 10, 3),
               (old | 0x20) & ~0x10u & ~0x80u);
  }
  OPTION_ROW(412, 2 * ITEM_LIST_ENTRY_SIZE, kit::add(reg(R_S0), 2), 0x40, 5, 6, reg(R_S7) / 10, old | 0x40);
  list_end(reg(R_S5), kit::add(reg(R_S0), 3));

  // upgrade_list_build_end: releases upgrade_list_build's frame and returns from it.
build_end:
  KIT_LABEL(0x09aa453c);  // upgrade_list_build_end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
