// One item's line of the item box's combine drawer: its name, a label and the number of it the
// item box keeps, the number capped at 999 and shown in the full attribute when the box takes no
// more of the item. They only queue texts. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_ITEM = 0xFFFF, NO_SLOT = 0xFFFF;
constexpr u32 ATTR_NORMAL = 0, ATTR_MODE1 = 5, ATTR_GREYED = 10, ATTR_FULL = 2, ATTR_FULL_MARKED = 13;
constexpr u32 LABEL_X = 112, COUNT_X = 7;
constexpr u32 COUNT_CAP = 999;

}  // namespace

// 0x09ae4800 item_line_draw: a0 passed on to the count, a1 x, a2 y, a3 the box slot (0xFFFF: not
// choosable), t0 the item id (0xFFFF nothing), t1 the mode (1: the name highlighted). s0 x, s1 y,
// s2 the id, s3 the attribute, s4 the mode, s5 the passed word, s6 the count.
constexpr kit::frame_layout ITEM_LINE_DRAW_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_RA, 44}}};
KIT_BODY(item_line_draw) {
  KIT_ENTER(item_line_draw);
  KIT_FRAME_OPEN(ITEM_LINE_DRAW_FRAME);
  if ((reg(R_T0) & 0xFFFF) == NO_ITEM) goto done;
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_T0);
  reg(R_S4) = reg(R_T1) & 0xFF;
  reg(R_S5) = reg(R_A0);
  reg(R_S3) = reg(R_S4) == 1 ? ATTR_MODE1 : (reg(R_A3) & 0xFFFF) == NO_SLOT ? ATTR_GREYED : ATTR_NORMAL;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::game_data_table1_record);
  KIT_CALL_NOADDR_WITH(2, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), reg(R_S1), reg(R_S3),
                       TEXT_FORMAT, reg(R_V0));
  if ((reg(R_S2) & 0xFFFF) == 0) goto done;
  if (reg(R_S4) == 1) reg(R_S3) = ATTR_NORMAL;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::item_store_total);
  reg(R_S6) = reg(R_V0);
  reg(R_S0) = kit::sext16(kit::add(reg(R_S0), LABEL_X) & 0xFFFF);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  if (psp_load_u8(ITEM_DATA_TABLE + kit::mul(reg(R_S2) & 0xFFFF, ITEM_DATA_TABLE_SIZE) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
    // The box counts this item as unlimited: a label and no count.
    reg(R_A1) = psp_load_u16(UNIQUE_HELD_MSG_ID);
    KIT_CALL_NOADDR(4, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(5, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), reg(R_S1), reg(R_S3),
                         TEXT_FORMAT, reg(R_V0));
    goto done;
  }
  reg(R_A1) = psp_load_u16(BOX_CAPTION_MSG_ID);
  KIT_CALL_NOADDR(6, lobby_msg_text);
  KIT_CALL_NOADDR_WITH(7, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), reg(R_S1), reg(R_S3),
                       TEXT_FORMAT, reg(R_V0));
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = kit::sext16(kit::add(reg(R_S0), COUNT_X) & 0xFFFF);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_S6);
  KIT_CALL_NOADDR(8, item_count_draw);
done:
  KIT_FRAME_RETURN();
}

// 0x09ae49d0 item_count_draw: a0 not read, a1 x, a2 y, a3 the attribute (signed byte), t0 the
// item id, t1 the count. s0 x, s1 y, s2 the attribute, s3 the count.
constexpr kit::frame_layout ITEM_COUNT_DRAW_FRAME{
    32, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_RA, 24}}};
KIT_BODY(item_count_draw) {
  KIT_ENTER(item_count_draw);
  KIT_FRAME_OPEN(ITEM_COUNT_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = kit::sext8(reg(R_A3) & 0xFF);
  reg(R_S3) = reg(R_T1);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_T0);
  KIT_CALL_NOADDR(1, eboot::item_store_room_capped);
  if (kit::as_signed(reg(R_V0)) <= 0) reg(R_S2) = reg(R_S2) == ATTR_NORMAL ? ATTR_FULL : ATTR_FULL_MARKED;
  if (kit::as_signed(reg(R_S3)) >= static_cast<s32>(COUNT_CAP)) reg(R_S3) = COUNT_CAP;
  KIT_CALL_NOADDR_WITH(2, eboot::text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), reg(R_S1), reg(R_S2),
                       ITEM_COUNT_FORMAT, reg(R_S3));
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
