// The entry list builders: the entry list screen's rows filled from the catalogues with the ids
// whose unlock rule holds, the exhausted categories marked, and the extra entry of the highest
// open category. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

u32 at(u32 offset) { return kit::add(reg(R_S0), offset); }
// Id i of row r of the menu in s0.
u32 row_id(u32 r, u32 i) {
  return at(kit::add(ENTRY_LIST_MENU_ID_ROWS, kit::add(kit::mul(ENTRY_LIST_MENU_ROW_STRIDE, r), kit::mul(2, i))));
}
bool yes() { return (reg(R_V0) & 0xFF) == 1; }

// entry_conditions_unmet's answer for an id left out.
constexpr u32 RULE_UNMET = 1;

}  // namespace

// Clearing: the extra entry words, the three bytes of every row, then every row's 80 ids. s1 the
// row, s2 the id index.
#define ENTRY_CLEAR(BYTE_HEAD, ROW_HEAD, ID_HEAD)                                   \
  psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_ID), 0);                                   \
  psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_HELD), 0);                                 \
  reg(R_S1) = 0;                                                                    \
  do {                                                                              \
    KIT_LABEL(BYTE_HEAD);                                                           \
    psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_COUNTS, reg(R_S1))), 0);         \
    psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_BYTES, reg(R_S1))), 0);          \
    psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_COMPLETE, reg(R_S1))), 0);       \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                             \
  } while (reg(R_S1) < ENTRY_LIST_MENU_GROUP_COUNT);                                \
  reg(R_S1) = 0;                                                                    \
  do {                                                                              \
    KIT_LABEL(ROW_HEAD);                                                            \
    reg(R_S2) = 0;                                                                  \
    do {                                                                            \
      KIT_LABEL(ID_HEAD);                                                           \
      psp_store_u16(row_id(reg(R_S1), reg(R_S2)), 0);                               \
      reg(R_S2) = kit::add(reg(R_S2), 1);                                           \
    } while (reg(R_S2) < ENTRY_LIST_MENU_ROW_IDS);                                  \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                             \
  } while (reg(R_S1) < ENTRY_LIST_MENU_GROUP_COUNT)

// Filling row s1 from the id list in s4: the first 80 ids up to the ending 0, each kept unless
// its unlock rule is unmet (the answer exactly 1), then the row's count (call N). s2 the list
// index, s3 the ids kept.
#define ENTRY_FILL_ROW(N, ID_HEAD)                                                   \
  reg(R_S2) = 0;                                                                     \
  reg(R_S3) = 0;                                                                     \
  for (;;) {                                                                         \
    KIT_LABEL(ID_HEAD);                                                              \
    if (reg(R_S2) >= ENTRY_LIST_MENU_ROW_IDS) break;                                 \
    reg(R_A1) = psp_load_u16(kit::add(reg(R_S4), kit::mul(2, reg(R_S2))));           \
    if (reg(R_A1) == 0) break;                                                       \
    reg(R_A0) = reg(R_S0);                                                           \
    KIT_CALL_NOADDR(N, entry_conditions_unmet);                                      \
    if (reg(R_V0) != RULE_UNMET) {                                                   \
      psp_store_u16(row_id(reg(R_S1), reg(R_S3)), psp_load_u16(kit::add(reg(R_S4), kit::mul(2, reg(R_S2))))); \
      reg(R_S3) = kit::add(reg(R_S3), 1);                                            \
    }                                                                                \
    reg(R_S2) = kit::add(reg(R_S2), 1);                                              \
  }                                                                                  \
  psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_COUNTS, reg(R_S1))), reg(R_S3))

// Rows 0 to ROWS - 1 filled from the catalogue LISTS (call N).
#define ENTRY_FILL(N, ROW_HEAD, ID_HEAD, ROWS, LISTS)                                \
  reg(R_S1) = 0;                                                                     \
  do {                                                                               \
    KIT_LABEL(ROW_HEAD);                                                             \
    reg(R_S4) = psp_load_u32(kit::add(LISTS, kit::mul(4, reg(R_S1))));               \
    ENTRY_FILL_ROW(N, ID_HEAD);                                                      \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                              \
  } while (reg(R_S1) < (ROWS))

// Category s1 is exhausted when neither pick (with and then without the conditions) finds an
// open id (calls N1, N2).
#define ENTRY_MARK_EXHAUSTED(N)                                                      \
  reg(R_A0) = reg(R_S0);                                                             \
  reg(R_A1) = reg(R_S1);                                                             \
  reg(R_A2) = 0;                                                                     \
  KIT_CALL_NOADDR(N##1, entry_pick_random_main);                                     \
  if ((reg(R_V0) & 0xFFFF) == 0) {                                                   \
    reg(R_A0) = reg(R_S0);                                                           \
    reg(R_A1) = reg(R_S1);                                                           \
    reg(R_A2) = 1;                                                                   \
    KIT_CALL_NOADDR(N##2, entry_pick_random_main);                                   \
    if (reg(R_V0) == 0) psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_BYTES, reg(R_S1))), 1); \
  }

// The highest open category, sign-extended, into s4 (call N).
#define ENTRY_TOP_CATEGORY(N)                  \
  reg(R_A0) = reg(R_S0);                       \
  KIT_CALL_NOADDR(N, entry_category_limit);    \
  reg(R_S4) = kit::sext8(reg(R_V0) & 0xFF)

// The builders' frame.
constexpr kit::frame_layout ENTRY_BUILD_FRAME{
    48, {{R_RA, 44}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}}};

// An extra entry case: ID into the extra entry word.
#define EXTRA_CASE(A, ID)                                \
  KIT_LABEL(A);                                          \
  psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_ID), (ID));     \
  goto next_category

// An extra entry case that offers ID only while its record id flag is clear (call N).
#define EXTRA_CASE_IF_OPEN(A, N, ID)                     \
  KIT_LABEL(A);                                          \
  EXTRA_IF_OPEN(N, ID);                                  \
  goto next_category
#define EXTRA_IF_OPEN(N, ID)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);              \
  reg(R_A1) = (ID);                                      \
  KIT_CALL_NOADDR(N, eboot::record_id_flag_test);        \
  if ((reg(R_V0) & 0xFF) == 0) psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_ID), (ID))

// The extra entry, when one was found, as the only id of row ROW.
#define EXTRA_INTO_ROW(ROW)                                                              \
  if (psp_load_u16(at(ENTRY_LIST_MENU_EXTRA_ID)) != 0) {                                 \
    psp_store_u16(row_id(ROW, 0), psp_load_u16(at(ENTRY_LIST_MENU_EXTRA_ID)));           \
    psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_HELD), 1);                                    \
  }

// 0x09a89498 entry_lists_build_nine: a0 EntryListMenu. The nine-category catalogue; the extra
// entry in row 9. s0 the menu, s1 the category in the category loop, s4 the highest open one.
KIT_ENTRIES(entry_lists_build_nine, inner(0x09a894d4), inner(0x09a89544), inner(0x09a8954c), inner(0x09a8959c),
            inner(0x09a895ac), inner(0x09a8961c), inner(0x09a896bc), inner(0x09a896c8), inner(0x09a896d4),
            inner(0x09a896e0), inner(0x09a896ec), inner(0x09a896f8), inner(0x09a89718), inner(0x09a89724),
            inner(0x09a89730), inner(0x09a89738), inner(0x09a8973c));
KIT_BODY(entry_lists_build_nine) {
  KIT_BEGIN(entry_lists_build_nine);
  KIT_FRAME_OPEN(ENTRY_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  ENTRY_CLEAR(0x09a894d4, 0x09a89544, 0x09a8954c);
  ENTRY_FILL(1, 0x09a8959c, 0x09a895ac, ENTRY_LIST_MENU_NINE_CATEGORIES, ENTRY_MAIN_LISTS_NINE);
  ENTRY_TOP_CATEGORY(2);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a8961c);  // the category loop
    ENTRY_MARK_EXHAUSTED(3);
    // Only the highest open category, once every id of its prerequisite list is flagged.
    if (reg(R_S1) == reg(R_S4)) {
      KIT_CALL_NOADDR_WITH(41, entry_pick_random_prereq, reg(R_S0), reg(R_S4), 0);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(42, entry_pick_random_prereq, reg(R_S0), reg(R_S4), 1);
        if (reg(R_V0) == 0 && reg(R_S4) < ENTRY_LIST_MENU_NINE_CATEGORIES) {
          KIT_JUMP(psp_load_u32(kit::add(ENTRY_EXTRA_CASES_NINE, kit::mul(4, reg(R_S4)))));
        }
      }
    }
    goto next_category;
    EXTRA_CASE(0x09a896bc, 10104);
    EXTRA_CASE(0x09a896c8, 10203);
    EXTRA_CASE(0x09a896d4, 10302);
    EXTRA_CASE(0x09a896e0, 10401);
    EXTRA_CASE(0x09a896ec, 10501);
    EXTRA_CASE(0x09a896f8, kit::sext8(psp_load_u8(at(ENTRY_LIST_MENU_LIST_SET))) == 0 ? 10509 : 11005);
    EXTRA_CASE(0x09a89718, 11107);
    EXTRA_CASE(0x09a89724, 11201);
    EXTRA_CASE(0x09a89730, 11225);
  next_category:
    KIT_LABEL(0x09a89738);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    KIT_LABEL(0x09a8973c);  // the category loop test
    if (!kit::slt(reg(R_S1), ENTRY_LIST_MENU_NINE_CATEGORIES)) break;
  }
  EXTRA_INTO_ROW(ENTRY_LIST_MENU_NINE_CATEGORIES)
  else if (kit::sext8(psp_load_u8(at(ENTRY_LIST_MENU_LIST_SET))) == 1) {
    // List set 1 offers 11005 once 10509 is flagged and while 11005 is open.
    KIT_CALL_NOADDR_WITH(5, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10509);
    if (yes()) {
      KIT_CALL_NOADDR_WITH(6, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11005);
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u16(row_id(ENTRY_LIST_MENU_NINE_CATEGORIES, 0), 11005);
        psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_HELD), 1);
      }
    }
  } else if (psp_load_u8(at(ENTRY_LIST_MENU_LIST_SET)) == 0 && reg(R_S4) == 5) {
    // List set 0 at category 5 offers 10509 once progress flag 207 is set.
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 207;
    KIT_CALL_NOADDR(7, eboot::progress_flag_test);
    if (yes()) {
      psp_store_u16(row_id(ENTRY_LIST_MENU_NINE_CATEGORIES, 0), 10509);
      psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_HELD), 1);
    }
  }
  psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_COUNTS, ENTRY_LIST_MENU_NINE_CATEGORIES)),
               psp_load_u16(at(ENTRY_LIST_MENU_EXTRA_HELD)) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a89830 entry_lists_build_eleven: a0 EntryListMenu. The eleven-category catalogue; the
// extra entry, where category_extra_allowed lets it, in row 11. Registers as the nine-category
// builder.
KIT_ENTRIES(entry_lists_build_eleven, inner(0x09a8986c), inner(0x09a898dc), inner(0x09a898e4), inner(0x09a89934),
            inner(0x09a89944), inner(0x09a899b4), inner(0x09a89a70), inner(0x09a89a98), inner(0x09a89ac0),
            inner(0x09a89ae8), inner(0x09a89b10), inner(0x09a89b38), inner(0x09a89ba8), inner(0x09a89bd0),
            inner(0x09a89bf8), inner(0x09a89c00), inner(0x09a89c04));
KIT_BODY(entry_lists_build_eleven) {
  KIT_BEGIN(entry_lists_build_eleven);
  KIT_FRAME_OPEN(ENTRY_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  ENTRY_CLEAR(0x09a8986c, 0x09a898dc, 0x09a898e4);
  ENTRY_FILL(1, 0x09a89934, 0x09a89944, ENTRY_LIST_MENU_ELEVEN_CATEGORIES, ENTRY_MAIN_LISTS_ELEVEN);
  ENTRY_TOP_CATEGORY(2);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a899b4);  // the category loop
    ENTRY_MARK_EXHAUSTED(3);
    // Only the highest open category, once every id of its prerequisite list is flagged and
    // the category allows its extra entry.
    if (reg(R_S1) == reg(R_S4)) {
      KIT_CALL_NOADDR_WITH(41, entry_pick_random_prereq, reg(R_S0), reg(R_S4), 0);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(42, entry_pick_random_prereq, reg(R_S0), reg(R_S4), 1);
        if (reg(R_V0) == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S4);
          KIT_CALL_NOADDR(5, category_extra_allowed);
          if (yes() && reg(R_S4) < ENTRY_LIST_MENU_ELEVEN_CATEGORIES) {
            KIT_JUMP(psp_load_u32(kit::add(ENTRY_EXTRA_CASES_ELEVEN, kit::mul(4, reg(R_S4)))));
          }
        }
      }
    }
    goto next_category;
    EXTRA_CASE_IF_OPEN(0x09a89a70, 6, 1104);
    EXTRA_CASE_IF_OPEN(0x09a89a98, 7, 1201);
    EXTRA_CASE_IF_OPEN(0x09a89ac0, 8, 1218);
    EXTRA_CASE_IF_OPEN(0x09a89ae8, 9, 2120);
    EXTRA_CASE_IF_OPEN(0x09a89b10, 10, 2201);
    KIT_LABEL(0x09a89b38);  // the first open one of 2225, 2226, 3009
    KIT_CALL_NOADDR_WITH(11, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2225);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_ID), 2225);
    } else {
      KIT_CALL_NOADDR_WITH(12, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2226);
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u16(at(ENTRY_LIST_MENU_EXTRA_ID), 2226);
      } else {
        EXTRA_IF_OPEN(13, 3009);
      }
    }
    goto next_category;
    EXTRA_CASE_IF_OPEN(0x09a89ba8, 14, 3103);
    EXTRA_CASE_IF_OPEN(0x09a89bd0, 15, 3228);
    EXTRA_CASE(0x09a89bf8, 3233);
  next_category:
    KIT_LABEL(0x09a89c00);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    KIT_LABEL(0x09a89c04);  // the category loop test
    if (!kit::slt(reg(R_S1), ENTRY_LIST_MENU_ELEVEN_CATEGORIES)) break;
  }
  EXTRA_INTO_ROW(ENTRY_LIST_MENU_ELEVEN_CATEGORIES)
  psp_store_u8(at(kit::add(ENTRY_LIST_MENU_GROUP_COUNTS, ENTRY_LIST_MENU_ELEVEN_CATEGORIES)),
               psp_load_u16(at(ENTRY_LIST_MENU_EXTRA_HELD)) & 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a89c60 entry_list_build_single: a0 EntryListMenu. The single list into row 0, nothing else.
// Registers as the other builders.
constexpr kit::frame_layout ENTRY_BUILD_SINGLE_FRAME{
    32, {{R_RA, 28}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}}};
KIT_ENTRIES(entry_list_build_single, inner(0x09a89c90), inner(0x09a89d00), inner(0x09a89d08), inner(0x09a89d5c));
KIT_BODY(entry_list_build_single) {
  KIT_BEGIN(entry_list_build_single);
  KIT_FRAME_OPEN(ENTRY_BUILD_SINGLE_FRAME);
  reg(R_S0) = reg(R_A0);
  ENTRY_CLEAR(0x09a89c90, 0x09a89d00, 0x09a89d08);
  reg(R_S1) = 0;
  reg(R_S4) = psp_load_u32(ENTRY_SINGLE_LIST);
  ENTRY_FILL_ROW(1, 0x09a89d5c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
