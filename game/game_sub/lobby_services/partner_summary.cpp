// The two tables GameState derives from its partner (visitor) records: the packed summary of the
// non-empty records and the ranking list of the highest points levels. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/partner_summary.h"
#include "game_records/eboot/ranking_entry.h"
#include "game_records/eboot/rtc_date_time.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 SUMMARY_BYTES = 13 * PARTNER_SUMMARY_SIZE;
constexpr u32 RANKS = GAME_STATE_RANKING_ENTRIES;
constexpr u32 NAME_BYTES = 18;
constexpr u32 IDENTITY_BYTES = 16;
constexpr u32 OWN_RECORDS = 3;
constexpr u32 STAMP_OWN = 0x08;
constexpr u32 STAMP_STORED = 0x04;
// The clock's RtcDateTime, built at sp + 16.
constexpr u32 DATE_AT = 16;

u32 rank(u32 i) { return kit::add(roster_game_state() + GAME_STATE_RANKING_LIST, kit::mul(i, RANKING_ENTRY_SIZE)); }
// Entry FROM's kind, level, date word and name into entry TO.
void rank_copy(u32 to, u32 from) {
  psp_store_u8(rank(to) + RANKING_ENTRY_KIND, psp_load_u8(rank(from) + RANKING_ENTRY_KIND));
  psp_store_u8(rank(to) + RANKING_ENTRY_LEVEL, psp_load_u8(rank(from) + RANKING_ENTRY_LEVEL));
  psp_store_u32(rank(to) + RANKING_ENTRY_DAY, psp_load_u32(rank(from) + RANKING_ENTRY_DAY));
  for (u32 b = 0; b < NAME_BYTES; ++b)
    psp_store_u8(rank(to) + RANKING_ENTRY_NAME + b, psp_load_u8(rank(from) + RANKING_ENTRY_NAME + b));
}

}  // namespace

// 0x09c26678 partner_summary_rebuild: the summary cleared, then one entry per non-empty record
// in record order, each record's flags re-stamped (0x08 for records 0..2, else 0x04). s0 the
// record's index, s1 the entry, s2 the record; the loop's head is 0x09c266c0. 32-byte frame:
// s0..s2 +16..+24, ra +28.
constexpr kit::frame_layout FRAME_OF_PARTNER_SUMMARY_REBUILD{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(partner_summary_rebuild, inner(0x09c266c0));
KIT_BODY(partner_summary_rebuild) {
  KIT_BEGIN(partner_summary_rebuild);
  KIT_FRAME_OPEN(FRAME_OF_PARTNER_SUMMARY_REBUILD);
  reg(R_A0) = roster_game_state() + GAME_STATE_PARTNER_SUMMARIES;
  reg(R_A1) = 0;
  reg(R_A2) = SUMMARY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_S1) = roster_game_state() + GAME_STATE_PARTNER_SUMMARIES;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09c266c0);
    reg(R_S2) = roster_visitor(reg(R_S0));
    if (psp_load_u8(reg(R_S2) + ROSTER_RECORD_STATE) != 0) {
      psp_store_u8(reg(R_S2) + ROSTER_RECORD_STATE, (psp_load_u8(reg(R_S2) + ROSTER_RECORD_STATE) & 0xF3) |
                                                        (reg(R_S0) < OWN_RECORDS ? STAMP_OWN : STAMP_STORED));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_FLAGS, psp_load_u8(reg(R_S2) + ROSTER_RECORD_STATE));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_KIND, psp_load_u8(reg(R_S2) + ROSTER_RECORD_NAME_NUMBER));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_TYPE, psp_load_u8(reg(R_S2) + ROSTER_RECORD_TYPE));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_LEVEL, psp_load_u8(reg(R_S2) + ROSTER_RECORD_VISITOR_LEVEL));
      KIT_CALL_NOADDR_WITH(2, eboot::unit_stat_a, roster_game_state(), reg(R_S2), 1);
      psp_store_u16(reg(R_S1) + PARTNER_SUMMARY_VALUE_A, reg(R_V0));
      KIT_CALL_NOADDR_WITH(3, eboot::unit_stat_b, roster_game_state(), reg(R_S2), 1);
      psp_store_u16(reg(R_S1) + PARTNER_SUMMARY_VALUE_B, reg(R_V0));
      psp_store_u16(reg(R_S1) + PARTNER_SUMMARY_POINTS, psp_load_u16(reg(R_S2) + ROSTER_RECORD_GROWTH_VALUE));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_BYTE_75, psp_load_u8(reg(R_S2) + ROSTER_RECORD_VALUES_74 + 1));
      psp_store_u8(reg(R_S1) + PARTNER_SUMMARY_BYTE_74, psp_load_u8(reg(R_S2) + ROSTER_RECORD_VALUES_74));
      psp_store_u32(reg(R_S1) + PARTNER_SUMMARY_ABILITIES, psp_load_u32(reg(R_S2) + ROSTER_RECORD_OWNED_ITEMS));
      psp_store_u32(reg(R_S1) + PARTNER_SUMMARY_ABILITIES + 4, psp_load_u32(reg(R_S2) + ROSTER_RECORD_OWNED_ITEMS + 4));
      reg(R_A0) = reg(R_S1) + PARTNER_SUMMARY_NAME;
      reg(R_A1) = reg(R_S2) + ROSTER_RECORD_NAME;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(4, eboot::memcpy);
      reg(R_A0) = reg(R_S1) + PARTNER_SUMMARY_IDENTITY;
      reg(R_A1) = reg(R_S2) + ROSTER_RECORD_IDENTITY;
      reg(R_A2) = IDENTITY_BYTES;
      KIT_CALL_NOADDR(5, eboot::memcpy);
      reg(R_S1) = kit::add(reg(R_S1), PARTNER_SUMMARY_SIZE);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == ROSTER_VISITORS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c267d0 partner_ranking_enter: a1 the partner record. A listed partner (same name and kind)
// with a higher level than the record's is left alone; otherwise its entry goes and the
// partner is entered, with today's date, in front of the first entry whose level is not above
// its own (room made from the end, empty entries left as they are). s0 the record, s1 the
// entry's index, s2 a flag; the date record at +16. 48-byte frame: s0..s2 +32..+40, ra +44.
// The search is 0x09c26810 / 0x09c268e4, the match 0x09c26930, its removal 0x09c26960 /
// 0x09c26990; the place is found at 0x09c269c8 / 0x09c26a28 / 0x09c26a4c, room is made at
// 0x09c26a58 / 0x09c26ab0, the entry written at 0x09c26abc; 0x09c26ac0 returns.
constexpr kit::frame_layout PARTNER_RANKING_ENTER_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(partner_ranking_enter, inner(0x09c26810), inner(0x09c268e4), inner(0x09c26930), inner(0x09c26960),
            inner(0x09c26990), inner(0x09c269c8), inner(0x09c26a28), inner(0x09c26a4c), inner(0x09c26a58),
            inner(0x09c26ab0), inner(0x09c26abc), inner(0x09c26ac0));
KIT_BODY(partner_ranking_enter) {
  KIT_BEGIN(partner_ranking_enter);
  KIT_FRAME_OPEN(PARTNER_RANKING_ENTER_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c26810);
    reg(R_A0) = rank(reg(R_S1)) + RANKING_ENTRY_NAME;
    reg(R_A1) = reg(R_S0) + ROSTER_RECORD_NAME;
    reg(R_A2) = NAME_BYTES;
    KIT_CALL_NOADDR(1, eboot::memcmp);
    if (reg(R_V0) == 0 &&
        psp_load_u8(rank(reg(R_S1)) + RANKING_ENTRY_KIND) == psp_load_u8(reg(R_S0) + ROSTER_RECORD_NAME_NUMBER))
      break;
    KIT_LABEL(0x09c268e4);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == RANKS) break;
  }
  if (reg(R_S1) < RANKS) {
    KIT_LABEL(0x09c26930);
    KIT_CALL_NOADDR_WITH(2, eboot::unit_code_class, roster_game_state(),
                         psp_load_u16(reg(R_S0) + ROSTER_RECORD_GROWTH_VALUE));
    if ((reg(R_V0) & 0xFF) < psp_load_u8(rank(reg(R_S1)) + RANKING_ENTRY_LEVEL)) goto leave;
    psp_store_u32(rank(reg(R_S1)) + RANKING_ENTRY_DAY, 0);
    if (reg(R_S1) < RANKS - 1) {
      for (;;) {
        KIT_LABEL(0x09c26960);
        rank_copy(reg(R_S1), kit::add(reg(R_S1), 1));
        reg(R_S1) = kit::add(reg(R_S1), 1);
        if (reg(R_S1) == RANKS - 1) break;
      }
      KIT_LABEL(0x09c26990);
      psp_store_u32(rank(RANKS - 1) + RANKING_ENTRY_DAY, 0);
    }
  }
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c269c8);
    KIT_CALL_NOADDR_WITH(3, eboot::unit_code_class, roster_game_state(),
                         psp_load_u16(reg(R_S0) + ROSTER_RECORD_GROWTH_VALUE));
    if (psp_load_u8(rank(reg(R_S1)) + RANKING_ENTRY_LEVEL) <= (reg(R_V0) & 0xFF)) break;
    KIT_LABEL(0x09c26a28);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == RANKS) goto leave;
  }
  KIT_LABEL(0x09c26a4c);
  reg(R_S2) = RANKS - 1;
  while (reg(R_S2) > reg(R_S1)) {
    KIT_LABEL(0x09c26a58);
    if (psp_load_u32(rank(kit::sub(reg(R_S2), 1)) + RANKING_ENTRY_DAY) != 0) rank_copy(reg(R_S2), kit::sub(reg(R_S2), 1));
    KIT_LABEL(0x09c26ab0);
    reg(R_S2) = kit::sub(reg(R_S2), 1);
  }
  KIT_LABEL(0x09c26abc);
  psp_store_u8(rank(reg(R_S1)) + RANKING_ENTRY_KIND, psp_load_u8(reg(R_S0) + ROSTER_RECORD_NAME_NUMBER));
  KIT_CALL_NOADDR_WITH(4, eboot::unit_code_class, roster_game_state(),
                       psp_load_u16(reg(R_S0) + ROSTER_RECORD_GROWTH_VALUE));
  psp_store_u8(rank(reg(R_S1)) + RANKING_ENTRY_LEVEL, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_SP) + DATE_AT;
  KIT_IMPORT_NOADDR(5, sceRtcGetCurrentClockLocalTime);
  psp_store_u8(rank(reg(R_S1)) + RANKING_ENTRY_DAY, psp_load_u16(reg(R_SP) + DATE_AT + RTC_DATE_TIME_DAY) & 0xFF);
  psp_store_u8(rank(reg(R_S1)) + RANKING_ENTRY_MONTH, psp_load_u16(reg(R_SP) + DATE_AT + RTC_DATE_TIME_MONTH) & 0xFF);
  psp_store_u16(rank(reg(R_S1)) + RANKING_ENTRY_YEAR, psp_load_u16(reg(R_SP) + DATE_AT));
  reg(R_A0) = rank(reg(R_S1)) + RANKING_ENTRY_NAME;
  reg(R_A1) = reg(R_S0) + ROSTER_RECORD_NAME;
  reg(R_A2) = NAME_BYTES;
  KIT_CALL_NOADDR(6, eboot::memcpy);
leave:
  KIT_LABEL(0x09c26ac0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
