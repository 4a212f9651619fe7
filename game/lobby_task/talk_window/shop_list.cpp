// The equipment shop's list of goods: the shop's source list filtered by shop kind, category and
// the character's class, each piece with its price and whether it can be bought now; and the
// source list of shop kind 0 by how far the game has progressed. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 END_OF_SOURCE = 0xFFFF;
constexpr u32 SOURCE_ITEM = 4;  // {u16 kind, u16 id}
constexpr u32 KIND_WEAPON_A = 5, KIND_WEAPON_B = 6;
constexpr u32 WEAPON_CATEGORIES = 4;
constexpr u32 ENTRY_AVAILABLE = 0, ENTRY_UNAVAILABLE = 1;
constexpr u32 NO_FREE_SLOT = 0xFFFF;
constexpr u32 MSG_BOX_FULL = 9;
// shop_list_build's frame: the test record +36.
constexpr u32 TEST_RECORD = 36;

u32 equipment_data() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 test_record() { return kit::add(reg(R_SP), TEST_RECORD); }

}  // namespace

// 0x09aa03e0 shop_list_build: a0 = the EquipShopScreen; the list of goods with its title, source
// list, entry count, page count and list kind; with the equipment box full every piece is marked
// not available (and message 9 posted once). At most MAX_ENTRIES source items are read even
// without the list's end mark. The loop head 0x09aa04b8 runs with s0 = the record, s1 = the source
// item, s2 = the source counter, s3 = the entries written, s4 = the entry, s5 = the box-full flag.
// 48-byte frame: s0 +4, s1 +8, s2 +12, s3 +16, s4 +20, s5 +24, ra +28, the test record +36.
constexpr kit::frame_layout SHOP_LIST_BUILD_FRAME{
    48, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(shop_list_build, inner(0x09aa04b8));
KIT_BODY(shop_list_build) {
  KIT_BEGIN(shop_list_build);
  KIT_FRAME_OPEN(SHOP_LIST_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = test_record();
  reg(R_A1) = 0;
  reg(R_A2) = EQUIP_ENTRY_SIZE;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_SCREEN_MAX_ENTRIES * ITEM_LIST_ENTRY_SIZE;
  KIT_CALL_NOADDR(2, eboot::memset);
  LOBBY_SET_PROMPT(3, R_S0, SHOP_TITLE_IDS + 2 * kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)));
  reg(R_A0) = reg(R_S0);
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == 0) {
    KIT_CALL_NOADDR(4, condition_level_word);
  } else {
    KIT_CALL_NOADDR(5, condition_level_word_by_character);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_LINEUP, reg(R_V0));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(6, eboot::equip_box_first_free);
  reg(R_S5) = 0;
  if ((reg(R_V0) & 0xFFFF) == NO_FREE_SLOT) {
    reg(R_S5) = 1;
    reg(R_A0) = lobby_context();
    reg(R_A1) = MSG_BOX_FULL;
    KIT_CALL_NOADDR(7, lobby_post_msg);
  }
  reg(R_S1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_LINEUP);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY);
  KIT_LABEL(0x09aa04b8);  // the source loop
  while (reg(R_S2) < ITEM_SCREEN_MAX_ENTRIES && psp_load_u16(reg(R_S1)) != END_OF_SOURCE) {
    psp_store_u8(test_record() + EQUIP_ENTRY_KIND, psp_load_u16(reg(R_S1)) & 0xFF);
    psp_store_u16(test_record() + EQUIP_ENTRY_ID, psp_load_u16(reg(R_S1) + 2));
    {
      // The filter by shop kind and category; a weapon of kind 5 is asked its type.
      const u32 kind = psp_load_u8(test_record() + EQUIP_ENTRY_KIND);
      const u32 category = kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C));
      if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) != 0) {
        if (kit::sext8(psp_load_u8(kit::add(SHOP_CATEGORY_KINDS, category))) != kind) goto next;
        goto class_test;
      }
      if (kit::as_signed(category) >= kit::as_signed(WEAPON_CATEGORIES)) {
        if (kind != KIND_WEAPON_B) goto next;
        goto class_test;
      }
      if (kind != KIND_WEAPON_A) goto next;
    }
    reg(R_A0) = equipment_data();
    reg(R_A1) = psp_load_u16(
        kit::add(EQUIP_KIND5_TABLE, kit::mul(psp_load_u16(test_record() + EQUIP_ENTRY_ID), EQUIP_KIND5_RECORD_SIZE)));
    KIT_CALL_NOADDR(8, eboot::equip_byte_table_get);
    {
      const u32 type = kit::sext8(reg(R_V0) & 0xFF);
      const u32 pair = kit::add(SHOP_CATEGORY_TYPES, 2 * kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C)));
      if (type != kit::sext8(psp_load_u8(pair)) && type != kit::sext8(psp_load_u8(pair + 1))) goto next;
    }
  class_test:
    reg(R_A0) = equipment_data();
    reg(R_A1) = test_record();
    KIT_CALL_NOADDR(9, eboot::equip_fit_mask_get);
    if ((kit::srl(reg(R_V0) & 0xFF, psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) +
                                                 PLAYER_CHARACTER_MOTION_SELECT)) & 1) == 0) {
      goto next;
    }
    reg(R_A0) = equipment_data();
    reg(R_A1) = psp_load_u8(test_record() + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(test_record() + EQUIP_ENTRY_ID);
    KIT_CALL_NOADDR(10, eboot::equip_text_record);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
    reg(R_A0) = equipment_data();
    reg(R_A1) = psp_load_u8(test_record() + EQUIP_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(test_record() + EQUIP_ENTRY_ID);
    KIT_CALL_NOADDR(11, eboot::equip_word_get);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ENTRY_AVAILABLE);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, psp_load_u8(test_record() + EQUIP_ENTRY_KIND));
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(test_record() + EQUIP_ENTRY_ID));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE);
    KIT_CALL_NOADDR(12, player_value_at_least);
    if (reg(R_V0) == 0 || reg(R_S5) != 0) psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ENTRY_UNAVAILABLE);
    reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);
  next:
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S1) = kit::add(reg(R_S1), SOURCE_ITEM);
  }
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, reg(R_S3));
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGES,
                kit::add(reg(R_S3) / ITEM_SCREEN_PAGE_ROWS, reg(R_S3) % ITEM_SCREEN_PAGE_ROWS != 0 ? 1 : 0));
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_GOODS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa17f0 condition_level_word: a0 is not read; the source list of shop kind 0 for the progress
// level (3 when game_sub's operation 6 holds, else 2 for operation 4, 1 for operation 2, else 0).
// 16-byte frame (ours): ra +12.
constexpr kit::frame_layout CONDITION_LEVEL_WORD_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(condition_level_word);
KIT_BODY(condition_level_word) {
  KIT_BEGIN(condition_level_word);
  KIT_FRAME_OPEN(CONDITION_LEVEL_WORD_FRAME);
#define SHOP_LEVEL_ASK(N, OP, LEVEL)                              \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);              \
  reg(R_A1) = (OP);                                               \
  KIT_CALL_NOADDR(N, game_sub::record_op_dispatch15);             \
  if ((reg(R_V0) & 0xFF) == 1) {                                  \
    reg(R_V1) = (LEVEL);                                          \
    goto done;                                                    \
  }
  SHOP_LEVEL_ASK(1, 6, 3)
  SHOP_LEVEL_ASK(2, 4, 2)
  SHOP_LEVEL_ASK(3, 2, 1)
#undef SHOP_LEVEL_ASK
  reg(R_V1) = 0;
done:
  reg(R_V0) = psp_load_u32(CONDITION_WORDS + 4 * reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
