// The best-result tables of the activities in the GameState: a time table (shorter first) and a
// total table (larger first) per activity, each entry a 17-bit value above 15 bits of member
// digits. One entry per activity in single play, five in network play.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/player_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 NO_MEMBER_DIGIT = 11;

constexpr u32 SINGLE_TIME_TABLE = 0x679A8;       // u32 by activity
constexpr u32 SINGLE_TOTAL_TABLE = 0x67B94;
constexpr u32 SINGLE_FIRST_ID = 21001;
constexpr u32 SINGLE_LAST_ID = 21023;            // the 23 slots end where the network tables start
constexpr u32 NETWORK_TIME_TABLE = 0x67A04;      // 5 u32 by activity
constexpr u32 NETWORK_TOTAL_TABLE = 0x67BF0;
constexpr u32 NETWORK_FIRST_ID = 22001;
constexpr u32 NETWORK_OTHER_BASE = 60995;        // ids 60995.. share the seven tables
constexpr u32 NETWORK_TABLES = 7;
constexpr u32 NETWORK_ENTRIES = 5;

constexpr u32 VALUE_SHIFT = 15;
constexpr u32 DIGITS_MASK = 0x7FFF;

}  // namespace

// One table's pass: walks the n (s2) entries of the table at s1 for the key in t0; the key goes
// in front of the first empty entry or the first entry that `better` says it beats, the worse
// entries shifted down one place (the last drops out), and sets `bit` in v0. v1 is the place and
// t1 the shift's index. The labels are the pass's steps: the place loop, the shift, the shift
// loop's test and body, the store, the flag, the next place and the loop's test.
#define BEST_PASS(LOOP, SHIFT, SHIFT_TEST, SHIFT_BODY, PLACE, FLAG, NEXT, TEST, better, bit, tag) \
  reg(R_V1) = 0;                                                                                  \
  tag##_loop:                                                                                     \
  KIT_LABEL(LOOP);                                                                                \
  if ((psp_load_u32(reg(R_S1) + 4 * reg(R_V1)) >> VALUE_SHIFT) == 0) goto tag##_place;            \
  if (!(better)) goto tag##_next;                                                                 \
  KIT_LABEL(SHIFT);                                                                               \
  reg(R_T1) = reg(R_S2) - 1;                                                                      \
  tag##_shift:                                                                                    \
  KIT_LABEL(SHIFT_TEST);                                                                          \
  if (kit::as_signed(reg(R_T1)) <= kit::as_signed(reg(R_V1))) goto tag##_place;                   \
  KIT_LABEL(SHIFT_BODY);                                                                          \
  psp_store_u32(reg(R_S1) + 4 * reg(R_T1), psp_load_u32(reg(R_S1) + 4 * (reg(R_T1) - 1)));        \
  reg(R_T1) = reg(R_T1) - 1;                                                                      \
  goto tag##_shift;                                                                               \
  tag##_place:                                                                                    \
  KIT_LABEL(PLACE);                                                                               \
  psp_store_u32(reg(R_S1) + 4 * reg(R_V1), reg(R_T0));                                            \
  KIT_LABEL(FLAG);                                                                                \
  reg(R_V0) |= (bit);                                                                             \
  goto tag##_done;                                                                                \
  tag##_next:                                                                                     \
  KIT_LABEL(NEXT);                                                                                \
  reg(R_V1) = reg(R_V1) + 1;                                                                      \
  KIT_LABEL(TEST);                                                                                \
  if (kit::as_signed(reg(R_V1)) < kit::as_signed(reg(R_S2))) goto tag##_loop;                     \
  tag##_done:

// 0x0887e320 best_tables_update: a0 the NoticePanelState with its total +288 set. Enters the
// time taken (timer_difference_seconds) and the total, each above the members' equipment digits,
// into the current activity's tables; v0 bit 0 when the time entered its table, bit 1 the total.
// Ids without tables enter nothing and answer 0: in single play 21001 to 21023, in network play
// 22001 to 22007 and 60995 to 61001 (the seven five-entry tables). 48-byte frame: s0 +0 (a0),
// s1 +4 (the member, then the table), s2 +8 (the entries a table), ra +12, the four digits at
// +16, the entry built at +44 (its low halfword the digits, started at 0). 0x0887e348 is the
// member loop head; the time pass runs from 0x0887e5bc to 0x0887e794, the total pass from
// 0x0887e7a0 (t0 its key from t2, s1 its table from t3) to 0x0887e988; 0x0887e994 is the return.
KIT_ENTRIES(best_tables_update, inner(0x0887e348), inner(0x0887e5bc), inner(0x0887e708), inner(0x0887e758),
            inner(0x0887e75c), inner(0x0887e770), inner(0x0887e788), inner(0x0887e78c), inner(0x0887e794),
            inner(0x0887e7a0), inner(0x0887e7b0), inner(0x0887e8fc), inner(0x0887e94c), inner(0x0887e950),
            inner(0x0887e964), inner(0x0887e97c), inner(0x0887e980), inner(0x0887e988), inner(0x0887e994));
KIT_BODY(best_tables_update) {
  KIT_BEGIN(best_tables_update);
  kit::frame_open(48);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + 44, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x0887e348);  // the member digits, one a pass
  for (; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    const u32 member = game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S1);
    if (psp_load_u8(member + PLAYER_RECORD_IN_USE) == 0) {
      reg(R_V0) = NO_MEMBER_DIGIT;
    } else {
      // The weapon: the first of the record's equipment entries.
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = psp_load_u8(member + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND);
      reg(R_A2) = psp_load_u16(member + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID);
      KIT_CALL_NOADDR(1, equip_attr_byte);
    }
    {
      const u32 code = psp_load_u16(reg(R_SP) + 44);
      const u32 e = code & DIGITS_MASK;
      psp_store_u32(reg(R_SP) + 16, e % 12);
      psp_store_u32(reg(R_SP) + 20, e / 12 % 12);
      psp_store_u32(reg(R_SP) + 24, e / 144 % 12);
      psp_store_u32(reg(R_SP) + 28, e / 1728 % 12);
      psp_store_u32(reg(R_SP) + 16 + 4 * reg(R_S1), reg(R_V0) & 0xFF);
      const u32 joined = psp_load_u32(reg(R_SP) + 16) + 12 * psp_load_u32(reg(R_SP) + 20) +
                         144 * psp_load_u32(reg(R_SP) + 24) + 1728 * psp_load_u32(reg(R_SP) + 28);
      psp_store_u16(reg(R_SP) + 44, (joined & DIGITS_MASK) | (code & 0x8000));
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, timer_difference_seconds);
  reg(R_T0) = kit::sll(reg(R_V0), VALUE_SHIFT) | (psp_load_u32(reg(R_SP) + 44) & DIGITS_MASK);
  psp_store_u32(reg(R_SP) + 44, reg(R_T0));
  reg(R_T2) = kit::sll(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL), VALUE_SHIFT) | (reg(R_T0) & DIGITS_MASK);
  reg(R_V0) = 0;
  {
    const u32 id = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
    if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
      if (id < SINGLE_FIRST_ID || id > SINGLE_LAST_ID) goto out;
      reg(R_S1) = game_state() + SINGLE_TIME_TABLE + 4 * (id - SINGLE_FIRST_ID);
      reg(R_T3) = game_state() + SINGLE_TOTAL_TABLE + 4 * (id - SINGLE_FIRST_ID);
      reg(R_S2) = 1;
    } else {
      const u32 k = id - NETWORK_FIRST_ID < NETWORK_TABLES ? id - NETWORK_FIRST_ID : id - NETWORK_OTHER_BASE;
      if (k >= NETWORK_TABLES) goto out;
      reg(R_S1) = game_state() + NETWORK_TIME_TABLE + 4 * NETWORK_ENTRIES * k;
      reg(R_T3) = game_state() + NETWORK_TOTAL_TABLE + 4 * NETWORK_ENTRIES * k;
      reg(R_S2) = NETWORK_ENTRIES;
    }
  }
  BEST_PASS(0x0887e5bc, 0x0887e708, 0x0887e758, 0x0887e75c, 0x0887e770, 0x0887e788, 0x0887e78c, 0x0887e794,
            (reg(R_T0) >> VALUE_SHIFT) < (psp_load_u32(reg(R_S1) + 4 * reg(R_V1)) >> VALUE_SHIFT), 1, time);
  KIT_LABEL(0x0887e7a0);  // the total pass
  reg(R_T0) = reg(R_T2);
  reg(R_S1) = reg(R_T3);
  BEST_PASS(0x0887e7b0, 0x0887e8fc, 0x0887e94c, 0x0887e950, 0x0887e964, 0x0887e97c, 0x0887e980, 0x0887e988,
            (reg(R_T0) >> VALUE_SHIFT) > (psp_load_u32(reg(R_S1) + 4 * reg(R_V1)) >> VALUE_SHIFT), 2, total);
out:
  KIT_LABEL(0x0887e994);  // the return
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

#undef BEST_PASS

}  // namespace game::eboot
