// The partner talk pages: the choice of a partner's talk page from the comparison of its profile
// with the own one, and its small queries (the stored profile a partner belongs to, whether a
// front partner already holds a page). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/partner_summary.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 KEY_BYTES = 8;
constexpr u32 FRONT = 3;

u32 sheet(u32 i) { return kit::add(roster_game_state() + GAME_STATE_SHEETS, kit::mul(i, RECORD_SHEET_SIZE)); }

// The condition tables (u16 page, 0 ends; u8 kind; u8 level mask) by how the partner's profile
// was found, and the case blocks' jump table by kind.
constexpr u32 CONDITION_SIZE = 4;

// The u16 value tables of the case blocks; a block with two tables reads the second, 8 bytes on,
// for a profile found among the stored ones.
constexpr u32 VARIANT_TABLE_STEP = 8;

constexpr u32 DRAWS = 32;
constexpr u32 CANDIDATE_ROOM = 45;
constexpr u32 MARKED = 0x8000;
constexpr u32 RANK_ENTRIES = 6;
constexpr u32 SHEET_BITS = 48;

// partner_talk_page_choose's frame (its layout is this body's own): the candidate list and the
// comparison's values that the case blocks read, then the saved registers.
constexpr u32 FRAME = 288;
constexpr u32 F_CANDIDATES = 16;   // 45 x 4 bytes
constexpr u32 F_VARIANT = 196;     // 0 own or not found, 1 found
constexpr u32 F_LEVEL_BIT = 200;
constexpr u32 F_PMAX = 204;
constexpr u32 F_PMAX_I = 208;
constexpr u32 F_PMIN = 212;
constexpr u32 F_PMIN_I = 216;
constexpr u32 F_OMAX = 220;
constexpr u32 F_OMAX_I = 224;
constexpr u32 F_FLAGGED6 = 228;
constexpr u32 F_P38 = 232;
constexpr u32 F_P40 = 236;
constexpr u32 F_PSUM = 240;
constexpr u32 F_PSCORE = 244;
constexpr u32 F_OSCORE = 248;
constexpr u32 F_DIFF = 252;
constexpr u32 F_S0 = 256;          // s0 .. s5, 4 bytes apart
constexpr u32 F_RA = 284;

u32 frame_word(u32 offset) { return psp_load_u32(kit::add(reg(R_SP), offset)); }
void frame_set(u32 offset, u32 value) { psp_store_u32(kit::add(reg(R_SP), offset), value); }

u32 chart(u32 profile, u32 i) { return psp_load_u16(profile + RECORD_SHEET_CHART + 2 * i); }

// The first index of the largest chart value above 0 (*INDEX untouched while every value is 0).
u32 chart_max(u32 profile, u32* index) {
  u32 best = 0;
  for (u32 i = 0; i < RECORD_SHEET_CHART_VALUES; ++i) {
    if (chart(profile, i) > best) {
      best = chart(profile, i);
      *index = i;
    }
  }
  return best;
}

u32 counter_sum(u32 profile) {
  u32 sum = 0;
  for (u32 i = 0; i < RECORD_SHEET_COUNTER_COUNT; ++i)
    sum = kit::add(sum, psp_load_u16(profile + RECORD_SHEET_COUNTERS + 2 * i));
  return sum;
}

// Present summary entries plus the sum of their levels.
u32 summary_score(u32 profile) {
  u32 score = 0;
  for (u32 i = 0; i < ROSTER_VISITORS; ++i) {
    const u32 e = profile + RECORD_SHEET_NAMED_ENTRIES + PARTNER_SUMMARY_SIZE * i;
    if (psp_load_u8(e + PARTNER_SUMMARY_FLAGS) != 0) score = kit::add(score, 1 + psp_load_u8(e + PARTNER_SUMMARY_LEVEL));
  }
  return score;
}

u32 summary_count(u32 profile) {
  u32 count = 0;
  for (u32 i = 0; i < ROSTER_VISITORS; ++i)
    if (psp_load_u8(profile + RECORD_SHEET_NAMED_ENTRIES + PARTNER_SUMMARY_SIZE * i + PARTNER_SUMMARY_FLAGS) != 0) ++count;
  return count;
}

// Set bits among bits 0 to 47 of the profile's flag set.
u32 flag_bits(u32 profile) {
  u32 n = 0;
  for (u32 b = 0; b < SHEET_BITS; ++b) {
    const u32 word = psp_load_u32(profile + RECORD_SHEET_FLAGS + (b < 32 ? 0 : 4));
    n += (word >> (b & 31)) & 1;
  }
  return n;
}

u32 rank_marks(u32 profile) {
  u32 n = 0;
  for (u32 i = 0; i < RANK_ENTRIES; ++i)
    if (psp_load_u32(profile + RECORD_SHEET_RANK_TIMES + RECORD_SHEET_RANK_ROW_SIZE * i) >= MARKED) ++n;
  return n;
}

u32 time_marks(u32 profile) {
  u32 n = 0;
  for (u32 i = 0; i < RECORD_SHEET_TIME_ENTRIES; ++i)
    if (psp_load_u32(profile + RECORD_SHEET_TIMES + 4 * i) >= MARKED) ++n;
  return n;
}

// Whether a condition entry's kind holds for the comparison in the frame.
bool kind_passes(u32 kind, u32 p_count, u32 o_count) {
  const u32 p38 = frame_word(F_P38), p40 = frame_word(F_P40), flagged = frame_word(F_FLAGGED6);
  const s32 diff = kit::as_signed(frame_word(F_DIFF));
  if (kind <= 5) return true;
  if (kind == 7) return o_count >= 2 && p_count >= 2;
  if (kind == 8) return p_count >= 2;
  if (kind == 9) return frame_word(F_PMAX) != 0 && frame_word(F_OMAX) != 0;
  if (kind == 10) return frame_word(F_PMAX) != 0;
  if (kind == 11) return frame_word(F_PMIN) < 11;
  if (kind == 12) return p38 == 0 || p38 >= 30;
  if (kind == 13) return p40 == 0 || p40 >= 30;
  if (kind == 14) return flagged == 0 || flagged == RANK_ENTRIES;
  if (kind == 15) return diff >= 51 || diff <= -51;
  if (kind == 16) return frame_word(F_OMAX) >= 30;
  return false;  // 6 and 17 and above
}

// Page STEP of the value table TABLE, the variant's copy where the block has two.
u32 step_page(u32 table, u32 step) {
  return psp_load_u16(table + VARIANT_TABLE_STEP * frame_word(F_VARIANT) + 2 * step);
}

}  // namespace

// 0x09c28958 profile_find_by_key: a1 a partner record; v0 = the first stored profile (0..95)
// whose key is the partner's (its identity's first 8 bytes), else 0. s0 the partner, s1 the
// profile's index; 16-byte frame: s0 +0, s1 +4, ra +12.
constexpr kit::frame_layout PROFILE_FIND_BY_KEY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(profile_find_by_key) {
  KIT_BEGIN(profile_find_by_key);
  KIT_FRAME_OPEN(PROFILE_FIND_BY_KEY_FRAME);
  reg(R_S0) = reg(R_A1);
  for (reg(R_S1) = 0; reg(R_S1) < RECORD_SHEET_ENTRIES; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = sheet(reg(R_S1)) + RECORD_SHEET_KEY;
    reg(R_A1) = reg(R_S0) + ROSTER_RECORD_IDENTITY;
    reg(R_A2) = KEY_BYTES;
    KIT_CALL_NOADDR(1, eboot::memcmp);
    if (reg(R_V0) == 0) break;
  }
  reg(R_V0) = reg(R_S1) < RECORD_SHEET_ENTRIES ? sheet(reg(R_S1)) : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c27e38 partner_talk_page_choose: a0 the PartnerMenuState (passed on), a1 a partner index;
// v0 = the page drawn for it (u16), 0 when no draw gave one. The profile the partner belongs to
// is compared with the own one; the condition entries whose kind holds are the candidates; up to
// 32 draws pick one and its kind's case block (by the jump table) works the page out, until a
// page no front partner holds. s0 a0, s1 the profile P, s2 the own profile O, s3 the partner and
// later the candidate count, s4 the draws made, s5 the drawn candidate and then its page.
constexpr kit::frame_layout PARTNER_TALK_PAGE_CHOOSE_FRAME{
    FRAME, {{R_RA, F_RA}, {R_S5, F_S0 + 20}, {R_S4, F_S0 + 16}, {R_S3, F_S0 + 12}, {R_S2, F_S0 + 8}, {R_S1, F_S0 + 4},
         {R_S0, F_S0}}};
KIT_ENTRIES(partner_talk_page_choose, inner(0x09c28404), inner(0x09c2840c), inner(0x09c28428),
            inner(0x09c28434), inner(0x09c2848c), inner(0x09c28530), inner(0x09c2858c),
            inner(0x09c28604), inner(0x09c286c0), inner(0x09c28720), inner(0x09c2875c),
            inner(0x09c28774), inner(0x09c28780), inner(0x09c28794), inner(0x09c28850),
            inner(0x09c2888c));
KIT_BODY(partner_talk_page_choose) {
  KIT_BEGIN(partner_talk_page_choose);
  KIT_FRAME_OPEN(PARTNER_TALK_PAGE_CHOOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = roster_visitor(reg(R_A1));
  reg(R_S2) = kit::add(roster_game_state(), GAME_STATE_OWN_PROFILE);
  reg(R_A0) = reg(R_S2) + RECORD_SHEET_KEY;
  reg(R_A1) = reg(R_S3) + ROSTER_RECORD_IDENTITY;
  reg(R_A2) = KEY_BYTES;
  KIT_CALL_NOADDR(1, eboot::memcmp);
  if (reg(R_V0) == 0) {
    reg(R_S1) = reg(R_S2);
    reg(R_S5) = OWN_CONDITIONS;
    frame_set(F_VARIANT, 0);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(2, profile_find_by_key);
    if (reg(R_V0) != 0) {
      reg(R_S1) = reg(R_V0);
      reg(R_S5) = FOUND_CONDITIONS;
      frame_set(F_VARIANT, 1);
    } else {
      reg(R_S1) = reg(R_S2);
      reg(R_S5) = NOT_FOUND_CONDITIONS;
      frame_set(F_VARIANT, 0);
    }
  }
  reg(R_A0) = roster_game_state();
  reg(R_A1) = psp_load_u16(reg(R_S3) + ROSTER_RECORD_GROWTH_VALUE);
  KIT_CALL_NOADDR(3, eboot::unit_code_class);
  frame_set(F_LEVEL_BIT, kit::sll(1, reg(R_V0)));

  // The profile's chart: its largest value and smallest, the smallest's indexes counted in s4. An
  // index no value sets stays 0.
  {
    u32 pmax_i = 0, pmin = 0xFF;
    frame_set(F_PMAX, chart_max(reg(R_S1), &pmax_i));
    frame_set(F_PMAX_I, pmax_i);
    for (u32 i = 0; i < RECORD_SHEET_CHART_VALUES; ++i)
      if (chart(reg(R_S1), i) < pmin) pmin = chart(reg(R_S1), i);
    frame_set(F_PMIN, pmin);
    frame_set(F_PMIN_I, 0);
    reg(R_S4) = 0;
    for (u32 i = 0; i < RECORD_SHEET_CHART_VALUES; ++i)
      if (chart(reg(R_S1), i) == pmin) reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  if (reg(R_S4) != 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, eboot::random16);
    kit::divu(reg(R_V0), reg(R_S4));
    {
      u32 k = guest_regs.hi;
      for (u32 i = 0; i < RECORD_SHEET_CHART_VALUES; ++i) {
        if (chart(reg(R_S1), i) != frame_word(F_PMIN)) continue;
        if (k == 0) {
          frame_set(F_PMIN_I, i);
          break;
        }
        --k;
      }
    }
  }
  {
    const u32 p = reg(R_S1), o = reg(R_S2);
    frame_set(F_FLAGGED6, rank_marks(p));
    frame_set(F_P38, psp_load_u16(p + RECORD_SHEET_COUNTERS + 6));
    frame_set(F_P40, psp_load_u16(p + RECORD_SHEET_COUNTERS + 8));
    frame_set(F_PSUM, counter_sum(p));
    u32 omax_i = 0;
    frame_set(F_OMAX, chart_max(o, &omax_i));
    frame_set(F_OMAX_I, omax_i);
    const u32 p_count = summary_count(p), o_count = summary_count(o);
    frame_set(F_PSCORE, summary_score(p));
    frame_set(F_OSCORE, summary_score(o));
    frame_set(F_DIFF, kit::sub(counter_sum(o), frame_word(F_PSUM)));

    // The candidates: entries for the partner's level whose kind holds, as many as the list holds.
    u32 count = 0;
    for (u32 e = reg(R_S5); psp_load_u16(e) != 0 && count < CANDIDATE_ROOM; e += CONDITION_SIZE) {
      if ((psp_load_u8(e + PARTNER_SUMMARY_LEVEL) & frame_word(F_LEVEL_BIT)) == 0) continue;
      if (!kind_passes(psp_load_u8(e + PARTNER_SUMMARY_TYPE), p_count, o_count)) continue;
      psp_store_u32(kit::add(reg(R_SP), F_CANDIDATES + CONDITION_SIZE * count), psp_load_u32(e));
      ++count;
    }
    reg(R_S3) = count;
  }
  reg(R_S5) = 0;
  // Without a candidate there is nothing to draw: no page.
  for (reg(R_S4) = 0; reg(R_S3) != 0;) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(5, eboot::random16);
    kit::divu(reg(R_V0), reg(R_S3));
    reg(R_S5) = kit::add(reg(R_SP), F_CANDIDATES + CONDITION_SIZE * guest_regs.hi);
    KIT_JUMP(psp_load_u32(PARTNER_TALK_PAGES_CASE_TABLE + 4 * psp_load_u8(reg(R_S5) + 2)));

    KIT_LABEL(0x09c28404);  // the candidate's own page
    reg(R_V0) = psp_load_u16(reg(R_S5));
    goto drawn;
    KIT_LABEL(0x09c2840c);
    reg(R_V0) = psp_load_u16(OMAX_PAGES + 2 * frame_word(F_OMAX_I));
    goto drawn;
    KIT_LABEL(0x09c28428);
    reg(R_V0) = psp_load_u16(PMIN_PAGES + 2 * frame_word(F_PMIN_I));
    goto drawn;
    KIT_LABEL(0x09c28434);
    reg(R_V0) = step_page(P38_PAGES, frame_word(F_P38) >= 30 ? 1 : 0);
    goto drawn;
    KIT_LABEL(0x09c2848c);
    if (time_marks(reg(R_S1)) == RECORD_SHEET_TIME_ENTRIES) reg(R_V0) = step_page(P40_PAGES, 2);
    else reg(R_V0) = step_page(P40_PAGES, frame_word(F_P40) >= 30 ? 1 : 0);
    goto drawn;
    KIT_LABEL(0x09c28530);
    reg(R_V0) = step_page(FLAGGED_PAGES, frame_word(F_FLAGGED6) == RANK_ENTRIES ? 1 : 0);
    goto drawn;
    KIT_LABEL(0x09c2858c);
    {
      const u32 sum = frame_word(F_PSUM);
      reg(R_V0) = step_page(PSUM_PAGES, (sum >= 50 ? 1u : 0u) + (sum >= 200 ? 1u : 0u) + (sum >= 500 ? 1u : 0u));
    }
    goto drawn;
    KIT_LABEL(0x09c28604);
    {
      const u32 bits = flag_bits(reg(R_S1));
      reg(R_V0) = step_page(PBITS_PAGES, (bits >= 7 ? 1u : 0u) + (bits >= 24 ? 1u : 0u) + (bits >= SHEET_BITS ? 1u : 0u));
    }
    goto drawn;
    KIT_LABEL(0x09c286c0);
    {
      const u32 n = psp_load_u8(reg(R_S1) + RECORD_SHEET_NUMBER);
      reg(R_V0) = step_page(P151_PAGES, (n >= 3 ? 1u : 0u) + (n >= 6 ? 1u : 0u));
    }
    goto drawn;
    KIT_LABEL(0x09c28720);
    {
      const u32 score = frame_word(F_PSCORE);
      reg(R_V0) = psp_load_u16(PSCORE_PAGES + 2 * ((score >= 53 ? 1u : 0u) + (score >= 222 ? 1u : 0u)));
    }
    goto drawn;
    KIT_LABEL(0x09c2875c);
    reg(R_V0) = psp_load_u16(PMAX_PAGES_B + 2 * frame_word(F_PMAX_I));
    goto drawn;
    KIT_LABEL(0x09c28774);
    reg(R_V0) = psp_load_u16(PMIN_PAGES_B + 2 * frame_word(F_PMIN_I));
    goto drawn;
    KIT_LABEL(0x09c28780);
    reg(R_V0) = kit::as_signed(frame_word(F_DIFF)) > 0 ? 346 : 343;
    goto drawn;
    KIT_LABEL(0x09c28794);
    {
      const u32 o_bits = flag_bits(reg(R_S2)), p_bits = flag_bits(reg(R_S1));
      reg(R_V0) = o_bits < p_bits ? 349 : o_bits == p_bits ? 351 : 353;
    }
    goto drawn;
    KIT_LABEL(0x09c28850);
    {
      const u32 o_score = frame_word(F_OSCORE), p_score = frame_word(F_PSCORE);
      reg(R_V0) = o_score < p_score ? 356 : o_score == p_score ? 359 : 362;
    }
    goto drawn;
    KIT_LABEL(0x09c2888c);
    {
      const u32 a = frame_word(F_PMAX_I) == 5 ? 1 : frame_word(F_PMAX_I);
      const u32 b = frame_word(F_OMAX_I) == 5 ? 1 : frame_word(F_OMAX_I);
      reg(R_V0) = a == b ? 367 : 365;
      const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);
      psp_store_u16(lobby + LOBBY_CONTEXT_INSERT_INDEX_FIRST, a);
      psp_store_u16(lobby + LOBBY_CONTEXT_INSERT_INDEX_SECOND, b);
    }
  drawn:
    reg(R_S4) = kit::add(reg(R_S4), 1);
    reg(R_S5) = reg(R_V0) & 0xFFFF;
    if (reg(R_S5) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(6, partner_talk_page_in_use);
      if (reg(R_V0) == 0) break;
    }
    if (reg(R_S4) >= DRAWS) break;
  }
  reg(R_V0) = reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c289f0 partner_talk_page_in_use: a1 a page; v0 = 1 when a non-empty front partner (0..2)
// holds it, else 0.
KIT_BODY(partner_talk_page_in_use) {
  KIT_ENTER(partner_talk_page_in_use);
  reg(R_V0) = 0;
  for (u32 i = 0; i < FRONT; ++i) {
    const u32 r = roster_visitor(i);
    if (psp_load_u8(r + ROSTER_RECORD_STATE) != 0 && psp_load_u16(r + ROSTER_RECORD_DRAWN_ID) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
