// The entry list builders' tests: an open id of a category's main or prerequisite list from a
// random start, the ids a pick never gives, whether a category may offer its extra entry, and
// which table family a list set uses. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 EXTRA_CATEGORIES = 11;
constexpr u32 NINE_CATEGORY_SETS = 2;  // list sets below this use the nine-category tables
constexpr u32 NO_CATEGORY = 0xFFFFFFFF;
constexpr u32 CONDITION_UNMET = 1;
constexpr u32 RANDOM_STREAM = 1;

// Every extra entry id of both catalogues, and 4001 to 4007.
constexpr u32 RESERVED_IDS[] = {1104, 1201, 1218, 2120, 2201, 2225, 2226, 3009, 3103, 3228,
                                3233, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 10104, 10203,
                                10302, 10401, 10501, 10509, 11005, 11107, 11201, 11225};

u32 list_id(u32 list, u32 i) { return psp_load_u16(kit::add(list, kit::mul(2, i))); }

}  // namespace

// A pick: a0 = EntryListMenu, a1 = category (its low byte, signed; -1 none), a2 = mode (0: the id
// must also meet its entry condition). The category's list from the table family of the list set,
// its ids counted, a random start (drawn before the empty test where DRAW_FIRST), then every index
// once from there, wrapping: the first id that is not flagged, not reserved (where RESERVED) and,
// in mode 0, whose condition is not unmet. v0 = that id, or 0. The entries: the counting loop's
// head, the draw, the scan loop's head, the answer 0 and the common return. s0 the menu, s1 the
// category, s2 the mode, s3 the list, s4 the count, s5 the index, s6 the tries; 32-byte frame: s0
// +0, s1..s6 +4..+24, ra +28.
constexpr kit::frame_layout ENTRY_PICK_FRAME{
    32, {{R_RA, 28}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
#define ENTRY_PICK(F, COUNT_HEAD, DRAW, SCAN_HEAD, ANSWER_ZERO, RETURN, LISTS_ELEVEN, LISTS_NINE, DRAW_FIRST, \
                   RESERVED)                                                                                \
  KIT_ENTRIES(F, inner(COUNT_HEAD), inner(DRAW), inner(SCAN_HEAD), inner(ANSWER_ZERO), inner(RETURN));      \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(ENTRY_PICK_FRAME);                                                                       \
    reg(R_S0) = reg(R_A0);                                                                                  \
    reg(R_S1) = kit::sext8(reg(R_A1));                                                                      \
    reg(R_S2) = reg(R_A2);                                                                                  \
    if (reg(R_S1) == NO_CATEGORY) goto answer_zero;                                                         \
    reg(R_A0) = reg(R_S0);                                                                                  \
    KIT_CALL_NOADDR(1, list_set_below_two);                                                                 \
    reg(R_S3) = psp_load_u32(kit::add((reg(R_V0) & 0xFF) == 0 ? (LISTS_ELEVEN) : (LISTS_NINE),             \
                                      kit::mul(4, reg(R_S1))));                                             \
    reg(R_S4) = 0;                                                                                          \
    KIT_LABEL(COUNT_HEAD); /* counting the ids before the 0 */                                              \
  count:                                                                                                    \
    if (list_id(reg(R_S3), reg(R_S4)) != 0) {                                                               \
      reg(R_S4) = kit::add(reg(R_S4), 1);                                                                   \
      goto count;                                                                                           \
    }                                                                                                       \
    KIT_LABEL(DRAW); /* the random start */                                                                 \
    if (!(DRAW_FIRST) && reg(R_S4) == 0) goto answer_zero;                                                  \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                                \
    reg(R_A1) = RANDOM_STREAM;                                                                              \
    KIT_CALL_NOADDR(2, eboot::random16);                                                                    \
    if (reg(R_S4) == 0) goto answer_zero;                                                                   \
    reg(R_S5) = ((reg(R_V0) & 0xFFFF) % reg(R_S4)) & 0xFFFF;                                                \
    reg(R_S6) = 0;                                                                                          \
    KIT_LABEL(SCAN_HEAD); /* one index */                                                                   \
  scan:                                                                                                     \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                               \
    reg(R_A1) = list_id(reg(R_S3), reg(R_S5));                                                              \
    KIT_CALL_NOADDR(3, eboot::record_id_flag_test);                                                         \
    if ((reg(R_V0) & 0xFF) == 0) {                                                                          \
      if (RESERVED) {                                                                                       \
        reg(R_A0) = reg(R_S0);                                                                              \
        reg(R_A1) = list_id(reg(R_S3), reg(R_S5));                                                          \
        KIT_CALL_NOADDR(4, entry_id_is_reserved);                                                           \
      } else {                                                                                              \
        reg(R_V0) = 0;                                                                                      \
      }                                                                                                     \
      if (reg(R_V0) == 0) {                                                                                 \
        if (reg(R_S2) != 0) {                                                                               \
          reg(R_V0) = list_id(reg(R_S3), reg(R_S5));                                                        \
          goto done;                                                                                        \
        }                                                                                                   \
        reg(R_A0) = reg(R_S0);                                                                              \
        reg(R_A1) = list_id(reg(R_S3), reg(R_S5));                                                          \
        KIT_CALL_NOADDR(5, entry_conditions_unmet);                                                         \
        if (reg(R_V0) != CONDITION_UNMET) {                                                                 \
          reg(R_V0) = list_id(reg(R_S3), reg(R_S5));                                                        \
          goto done;                                                                                        \
        }                                                                                                   \
      }                                                                                                     \
    }                                                                                                       \
    reg(R_S5) = kit::add(reg(R_S5), 1) & 0xFFFF;                                                            \
    if (reg(R_S5) >= reg(R_S4)) reg(R_S5) = 0;                                                              \
    reg(R_S6) = kit::add(reg(R_S6), 1);                                                                     \
    if (kit::as_signed(reg(R_S6)) < kit::as_signed(reg(R_S4))) goto scan;                                   \
  answer_zero:                                                                                              \
    KIT_LABEL(ANSWER_ZERO);                                                                                 \
    reg(R_V0) = 0;                                                                                          \
  done:                                                                                                     \
    KIT_LABEL(RETURN); /* the common return */                                                              \
    KIT_FRAME_RETURN();                                                                                     \
    KIT_END();                                                                                              \
  }

// 0x09a89dc0 entry_pick_random_main: the main list; the draw is made for an empty list too.
ENTRY_PICK(entry_pick_random_main, 0x09a89e58, 0x09a89e68, 0x09a89e94, 0x09a89f24, 0x09a89f28, ENTRY_MAIN_LISTS_ELEVEN,
           ENTRY_MAIN_LISTS_NINE, true, true)
// 0x09a89f50 entry_pick_random_prereq: the prerequisite list; an empty one draws nothing, and it
// has no reserved ids.
ENTRY_PICK(entry_pick_random_prereq, 0x09a89fe8, 0x09a89ff8, 0x09a8a02c, 0x09a8a0a4, 0x09a8a0a8, ENTRY_PREREQ_LISTS_ELEVEN,
           ENTRY_PREREQ_LISTS_NINE, false, false)

// 0x09a8a0d0 entry_id_is_reserved: a0 not used, a1 = id (its low 16 bits). v0 = 1 for an id no
// random pick gives, else 0.
KIT_BODY(entry_id_is_reserved) {
  KIT_ENTER(entry_id_is_reserved);
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  for (u32 r : RESERVED_IDS) {
    if (id == r) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// Categories 4 to 10: the last rank announced at least RANK.
#define EXTRA_AT_LEAST(RANK)                                                                     \
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_NAME_COLOUR) < (RANK)) KIT_TAIL(tail_return_zero); \
  reg(R_V0) = 1;                                                                                 \
  KIT_TAIL(tail_return)

// 0x09a8a238 category_extra_allowed: a0 not used, a1 = category (its low byte, signed). Through
// the case table: categories 0 to 2 always, 3 with the counter byte (the last rank announced) not
// 0, 4 to 10 with it at category - 2 or more; the answers return through the shared tails.
KIT_ENTRIES(category_extra_allowed, inner(0x09a8a264), inner(0x09a8a26c), inner(0x09a8a274), inner(0x09a8a27c),
            inner(0x09a8a298), inner(0x09a8a2b8), inner(0x09a8a2d8), inner(0x09a8a2f8), inner(0x09a8a318),
            inner(0x09a8a338), inner(0x09a8a358));
KIT_BODY(category_extra_allowed) {
  KIT_BEGIN(category_extra_allowed);
  if (kit::sext8(reg(R_A1)) >= EXTRA_CATEGORIES) KIT_TAIL(tail_return_zero);
  KIT_JUMP(psp_load_u32(EXTRA_CASES + 4 * kit::sext8(reg(R_A1))));
  KIT_LABEL(0x09a8a264);  // category 0
  reg(R_V0) = 1;
  KIT_TAIL(tail_return);
  KIT_LABEL(0x09a8a26c);  // category 1
  reg(R_V0) = 1;
  KIT_TAIL(tail_return);
  KIT_LABEL(0x09a8a274);  // category 2
  reg(R_V0) = 1;
  KIT_TAIL(tail_return);
  KIT_LABEL(0x09a8a27c);  // category 3: any rank
  reg(R_V0) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_NAME_COLOUR) != 0 ? 1 : 0;
  KIT_TAIL(tail_return);

  KIT_LABEL(0x09a8a298);
  EXTRA_AT_LEAST(2);
  KIT_LABEL(0x09a8a2b8);
  EXTRA_AT_LEAST(3);
  KIT_LABEL(0x09a8a2d8);
  EXTRA_AT_LEAST(4);
  KIT_LABEL(0x09a8a2f8);
  EXTRA_AT_LEAST(5);
  KIT_LABEL(0x09a8a318);
  EXTRA_AT_LEAST(6);
  KIT_LABEL(0x09a8a338);
  EXTRA_AT_LEAST(7);
  KIT_LABEL(0x09a8a358);
  EXTRA_AT_LEAST(8);
  KIT_END();
}

// 0x09a8e150 list_set_below_two: a0 = EntryListMenu. v0 = 1 for list sets 0 and 1 (the byte read
// unsigned), else 0.
KIT_BODY(list_set_below_two) {
  KIT_ENTER(list_set_below_two);
  reg(R_V0) = psp_load_u8(reg(R_A0) + ENTRY_LIST_MENU_LIST_SET) < NINE_CATEGORY_SETS ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::lobby_task
