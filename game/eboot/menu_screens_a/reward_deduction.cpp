// The reward deduction page of the quest-result sequence: its set-up (the reward less the
// deduction, the points shared with the other players of a network game, the chance band
// record's points) and its per-frame update, which reveals the lines and pays the reward out.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_list.h"

namespace game::eboot {

using kit::reg;

namespace {

// Works out what a quest pays and then steps the page that pays it out. The set-up stores the full
// and the reduced reward in the panel state, credits matching players of a network game and ends
// by updating a roster record. The per-frame update moves a step number from 0 to 7: four timed
// reveals, a pause, the payout and a wait for Cross or the countdown. The set-up must run first,
// because the update relies on the values it stored. Both reach the panel through their argument
// and through record(), so the two must name the same panel.
constexpr u32 NETWORK_MEMBERS = 3016;           // 200-byte member records: name +0, id +137
constexpr u32 NETWORK_MEMBER_SIZE = 200;
constexpr u32 NETWORK_MEMBER_ID = 137;

// KnownPlayerRecord: the stored records of other players.
constexpr u32 GS_KNOWN_PLAYERS = 0x4A58;
constexpr u32 KNOWN_PLAYER_SIZE = 4216;
constexpr u32 KNOWN_PLAYER_ID = 584;            // 8 bytes
constexpr u32 KNOWN_PLAYER_COUNT = 96;
constexpr u32 NAME_BYTES = 16;
constexpr u32 ID_BYTES = 8;

constexpr u32 GS_SHARE_BASE = 0x67758;          // s1 through the loops
constexpr u32 GS_SHARED_TOTAL = 0x67788;        // u32
constexpr u32 GS_RECORD_POINTS_BASE = 0x4A0;    // s3 through the loops: + 4 x record
constexpr u32 GS_RECORD_POINTS = 0x6A384;       // u32 per KnownPlayerRecord
constexpr u32 GS_LOW_THOUSANDS = 0x6AC3B;       // u8
constexpr u32 GS_OTHER_THOUSANDS = 0x6AC3C;     // u8
constexpr u32 GS_BAND_CYCLES = 0x687CF;         // u8
constexpr u32 POINTS_CAP = 999999;
constexpr u32 THOUSANDS_CAP = 99;
constexpr u32 BAND_CYCLES_CAP = 250;

constexpr u32 QS_FLAG_PAIR = 0x10;
constexpr u32 QS_FLAG_TALLY = 0x1000000;

constexpr u32 RD_SUBSTATE_COUNT = 7;
constexpr u32 RD_COUNTDOWN_FRAMES = 3600;
constexpr u32 RD_STEP_FRAMES = 10;
constexpr u32 RD_SOUND_LINE = 16;
constexpr u32 RD_SOUND_LOOP = 8;               // the payout's looping tick
constexpr u32 RD_SOUND_PAID = 25;

// 190 raises the counter points alone, 191 the counter and the band points. 191 is looked up when
// 190 is absent, so the two do not add up.
constexpr u32 SKILL_COUNTER_BONUS = 190;
constexpr u32 SKILL_BOTH_BONUS = 191;

// The quests whose reward neither shares points nor feeds the chance band.
constexpr u32 EXEMPT_QUESTS[] = {1001, 1002, 1003, 1101, 1102, 1103, 2001, 2002, 2003,
                                 2101, 2102, 2103, 3001, 3002, 3003, 3004, 3005, 3101,
                                 3102, 10101, 10102, 10103, 10201, 10202, 10301};

u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }
u32 record() { return psp_load_u32(NOTICE_PANEL_STATE_PTR); }

bool quest_exempt() {
  const u32 id = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
  for (u32 e : EXEMPT_QUESTS) {
    if (id == e) return true;
  }
  return false;
}

// Takes the points as a signed halfword and returns a band from 0 to 5: 999 gives 0, 1000 gives 1
// and 7000 gives 5. A stored value of 0x8000 or more counts as negative and falls in band 0.
u32 chance_band(u32 points) {
  const s32 v = kit::as_signed(kit::sext16(points));
  if (v < 1000) return 0;
  if (v < 2500) return 1;
  if (v < 4500) return 2;
  if (v < 6000) return 3;
  if (v < 7000) return 4;
  return 5;
}

// The limit itself is kept and the comparison is unsigned: with a cap of 999999, 999990 + 20 =
// 1000010 becomes 999999.
u32 capped(u32 v, u32 cap) { return v >= cap + 1 ? cap : v; }

// A thousand of a record's points reached: 1,000 to 5,999 count twice in one counter, the others
// once in the other; both stop at 99.
void thousand_counted(u32 at, u32 step) {
  // The cap is applied after the addition: 98 + 2 = 100 is stored as 99, and 99 stays 99.
  const u32 v = (psp_load_u8(at) + step) & 0xFF;
  psp_store_u8(at, v >= THOUSANDS_CAP + 1 ? THOUSANDS_CAP : v);
}

// Moves the panel that s1 points to, so it belongs to the update alone; in the set-up s1 holds a
// GameState address or the player object.
void rd_next_substate() {
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_STEP, kit::add(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_STEP), 1));
}

}  // namespace

// 0x088795f4 reward_deduction_page_init: a0 = the NoticePanelState. Every path ends in the
// chance band update (0x08879b5c), which frees this frame and returns. Through the sharing
// loops s0 holds the member count, s1 GameState + 0x67758, s2 200 x the member, s3 GameState +
// 0x4A0 + 4 x the record, s4 the member, s5 the KnownPlayerRecord, s6 the record and s7 the
// points; in the chance band update s0 holds the ChanceBandRecord, s1 the local player object,
// s2 the band points, s3 the total points and s4 the counter points.
constexpr kit::frame_layout REWARD_DEDUCTION_PAGE_INIT_FRAME{
    48, {{R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(reward_deduction_page_init, inner(0x08879948), inner(0x08879960), inner(0x08879b48),
            inner(0x08879b4c), inner(0x08879b5c));
KIT_BODY(reward_deduction_page_init) {
  KIT_BEGIN(reward_deduction_page_init);
  KIT_FRAME_OPEN(REWARD_DEDUCTION_PAGE_INIT_FRAME);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_COUNTDOWN, RD_COUNTDOWN_FRAMES);
  psp_store_u16(reg(R_A0) + NOTICE_PANEL_STATE_DELAY, RD_STEP_FRAMES);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = quest_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  {
    const u32 quest = psp_load_u32(quest_state() + QUEST_CONTEXT_HEADER);
    // An answer of 1 picks the reward word at 60 in the quest header, another answer the one at
    // 64.
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, psp_load_u32(quest + (reg(R_V0) == 1 ? 60 : 64)));
  }
  // Saved before the deduction: the chance band points are worked out from the full reward, while
  // the page pays the reduced one.
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_BASE_REWARD, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, player_table_get);
  {
    // The deduction is 10 for each unit of the player's byte: a reward of 300 with a byte of 12
    // leaves 180, while a byte of 40 gives -100, stored as 0.
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN), kit::mul(10, psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_BYTE_4414)));
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, kit::as_signed(left) < 0 ? 0 : left);
  }
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto chance_band_update;
  // v0 now holds the player from the lookup above, so the mode is asked for again. An answer other
  // than 1 skips the sharing but not the chance band update.
  reg(R_A0) = quest_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, record_mode46_check);
  if (reg(R_V0) != 1) goto chance_band_update;
  {
    // Picks the points a matched player receives; the first case that applies decides. Counters of
    // 1000 and 600 give 1600 / 400 = 4, a tally of 1000 gives 5, and a reward of 180 after the
    // deduction gives 9. The exempt list is looked at after the two flags, so a flagged quest
    // shares points even when its id is listed.
    const u32 flags = psp_load_u32(quest_state() + QUEST_CONTEXT_FLAGS);
    if ((flags & QS_FLAG_PAIR) != 0) {
      const u32 sum = kit::add(psp_load_u32(quest_state() + QUEST_CONTEXT_PLAYER_COUNTERS), psp_load_u32(quest_state() + QUEST_CONTEXT_PLAYER_COUNTERS + 4));
      kit::div(sum, 400);
      reg(R_S7) = guest_regs.lo;
    } else if ((flags & QS_FLAG_TALLY) != 0) {
      reg(R_S7) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL) / 200;
    } else if (quest_exempt()) {
      reg(R_S7) = 0;
    } else {
      reg(R_S7) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN) / 20;
    }
  }
  // This overwrites the panel address in s0, so the shown reward has to be read before it. The
  // count is a signed byte, and below 2 the sharing is skipped.
  reg(R_S0) = kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT));
  if (kit::as_signed(reg(R_S0)) < 2) goto chance_band_update;
  reg(R_S1) = game_state() + GS_SHARE_BASE;
  reg(R_S3) = game_state() + GS_RECORD_POINTS_BASE;
  reg(R_S5) = game_state() + GS_KNOWN_PLAYERS;
  reg(R_S6) = 0;
  KIT_LABEL(0x08879948);  // the record loop
record_loop:
  // A stored record whose first halfword, the start of its name, is 0 counts as empty and is
  // passed over.
  if (psp_load_u16(reg(R_S5)) == 0) goto next_record;
  reg(R_S4) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x08879960);  // the member loop
member_loop:
  if (psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + kit::mul(PLAYER_RECORD_SIZE, reg(R_S4))) == 0) goto next_member;
  // Both the 8-byte id and the 16-byte name must match. The id goes first, and a difference there
  // skips the name.
  reg(R_A0) = reg(R_S5) + KNOWN_PLAYER_ID;
  reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR) + NETWORK_MEMBERS + reg(R_S2) + NETWORK_MEMBER_ID;
  reg(R_A2) = ID_BYTES;
  KIT_CALL_NOADDR(4, memcmp);
  if (reg(R_V0) != 0) goto next_member;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR) + NETWORK_MEMBERS + reg(R_S2);
  reg(R_A2) = NAME_BYTES;
  KIT_CALL_NOADDR(5, memcmp);
  if (reg(R_V0) != 0) goto next_member;
  {
    const u32 total = reg(R_S1) + (GS_SHARED_TOTAL - GS_SHARE_BASE);
    // The shared total grows once per matched record: two matches at 9 points add 18 here, while
    // each of the two records gains 9.
    psp_store_u32(total, capped(kit::add(psp_load_u32(total), reg(R_S7)), POINTS_CAP));
    const u32 points = reg(R_S3) + (GS_RECORD_POINTS - GS_RECORD_POINTS_BASE);
    const u32 old = psp_load_u32(points);
    psp_store_u32(points, capped(kit::add(old, reg(R_S7)), POINTS_CAP));
    // Counts a change of thousand, not how many were passed: 1995 + 9 = 2004 goes from 1 to 2 and
    // adds 2 to the low counter, and 5995 + 9 = 6004 adds 1 to the other. At the cap the quotient
    // stays 999, so nothing more is counted.
    const u32 t = psp_load_u32(points) / 1000;
    if (t != old / 1000) {
      if (t >= 1 && t <= 5) {
        thousand_counted(reg(R_S1) + (GS_LOW_THOUSANDS - GS_SHARE_BASE), 2);
      } else {
        thousand_counted(reg(R_S1) + (GS_OTHER_THOUSANDS - GS_SHARE_BASE), 1);
      }
    }
  }
  // One member is enough: leaving the member loop here keeps a record from being credited twice in
  // one run.
  goto next_record;
next_member:
  reg(R_S4) = reg(R_S4) + 1;
  reg(R_S2) = reg(R_S2) + NETWORK_MEMBER_SIZE;
  if (kit::as_signed(reg(R_S4)) < kit::as_signed(reg(R_S0))) goto member_loop;
next_record:
  KIT_LABEL(0x08879b48);  // the next record
  reg(R_S6) = reg(R_S6) + 1;
  KIT_LABEL(0x08879b4c);  // the record loop's test
  // Skipped records must advance s3 and s5 too, or later points would be written to another
  // record's slot.
  reg(R_S3) = reg(R_S3) + 4;
  reg(R_S5) = reg(R_S5) + KNOWN_PLAYER_SIZE;
  if (kit::as_signed(reg(R_S6)) < kit::as_signed(KNOWN_PLAYER_COUNT)) goto record_loop;

chance_band_update:
  KIT_LABEL(0x08879b5c);  // chance_band_record_update
  reg(R_A0) = quest_state();
  KIT_CALL_NOADDR(6, result_extra_screen_condition);
  // An answer of 0 leaves the roster record untouched, including the count at the end.
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(7, data_lookup_ac_id0);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(8, player_table_get);
  reg(R_S1) = reg(R_V0);
  // No active record: nothing to count into (the guest would write through address 0).
  if (reg(R_S0) == 0) goto done;
  // An exempt quest earns no points here but still raises the count at the end.
  if (quest_exempt()) goto quest_counted;
  {
    // s0 no longer holds the panel, so the base reward comes through the global pointer. A base of
    // 300 gives 3 total points and 30 each for the counter and the band; a base of 150 gives 1, 15
    // and 15, raised to the minimums 2, 20 and 20.
    const u32 base = psp_load_u32(record() + NOTICE_PANEL_STATE_BASE_REWARD);
    reg(R_S3) = base / 100;
    reg(R_S4) = base / 10;
    reg(R_S2) = base / 10;
    if (reg(R_S4) < 20) reg(R_S4) = 20;
    if (reg(R_S2) < 20) reg(R_S2) = 20;
    if (reg(R_S3) < 2) reg(R_S3) = 2;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SKILL_COUNTER_BONUS;
  KIT_CALL_NOADDR(9, player_skill_list_contains);
  if (reg(R_V0) != 0) {
    // Multiplying before dividing keeps the half as far as whole numbers allow: 30 becomes 45, and
    // 25 becomes 375 / 10 = 37.
    reg(R_S4) = kit::mul(reg(R_S4), 15) / 10;
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SKILL_BOTH_BONUS;
    KIT_CALL_NOADDR(10, player_skill_list_contains);
    if (reg(R_V0) != 0) {
      reg(R_S4) = kit::mul(reg(R_S4), 15) / 10;
      reg(R_S2) = kit::mul(reg(R_S2), 15) / 10;
    }
  }
  {
    const u32 c = reg(R_S0);
    const u32 counter = (psp_load_u16(c + ROSTER_RECORD_GROWTH) + (reg(R_S4) & 0xFFFF)) & 0xFFFF;
    psp_store_u16(c + ROSTER_RECORD_GROWTH, counter > ROSTER_RECORD_GROWTH_CAP ? ROSTER_RECORD_GROWTH_CAP : counter);
    const u32 total = kit::add(psp_load_u32(c + ROSTER_RECORD_VISITOR_POINTS), reg(R_S3) & 0xFFFF);
    psp_store_u32(c + ROSTER_RECORD_VISITOR_POINTS, total >= ROSTER_RECORD_VISITOR_POINTS_CAP + 1 ? ROSTER_RECORD_VISITOR_POINTS_CAP : total);
    // Has to be taken before the growth value changes. v1 carries it to the comparison after this
    // block, so a guest call placed in between could lose it.
    reg(R_V1) = chance_band(psp_load_u16(c + ROSTER_RECORD_GROWTH_VALUE));  // the band before
    // A value already at the end or past it is left alone. Otherwise reaching the end sets the
    // value back to 0 and adds a cycle, up to 250.
    if (kit::as_signed(kit::sext16(psp_load_u16(c + ROSTER_RECORD_GROWTH_VALUE))) < kit::as_signed(ROSTER_RECORD_GROWTH_VALUE_END)) {
      psp_store_u16(c + ROSTER_RECORD_GROWTH_VALUE, kit::add(psp_load_u16(c + ROSTER_RECORD_GROWTH_VALUE), reg(R_S2)));
      if (kit::as_signed(kit::sext16(psp_load_u16(c + ROSTER_RECORD_GROWTH_VALUE))) >= kit::as_signed(ROSTER_RECORD_GROWTH_VALUE_END)) {
        psp_store_u16(c + ROSTER_RECORD_GROWTH_VALUE, 0);
        const u32 cycles = game_state() + GS_BAND_CYCLES;
        if (psp_load_u8(cycles) < BAND_CYCLES_CAP) psp_store_u8(cycles, psp_load_u8(cycles) + 1);
      }
    }
  }
  // A rise such as 990 + 30 = 1020, from band 0 to 1, sets the flag and hands the record on. After
  // a reset to 0 the new band is 0, so finishing a cycle does not count as a rise.
  if (reg(R_V1) < chance_band(psp_load_u16(reg(R_S0) + ROSTER_RECORD_GROWTH_VALUE))) {
    psp_store_u8(reg(R_S0) + ROSTER_RECORD_STATE, psp_load_u8(reg(R_S0) + ROSTER_RECORD_STATE) | ROSTER_RECORD_STATE_BAND_ROSE);
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(11, game_sub::game_state_record_op);
  }
quest_counted:
  // The count stops at 255 instead of wrapping to 0.
  if (psp_load_u8(reg(R_S0) + ROSTER_RECORD_VALUES_74) < 255) {
    psp_store_u8(reg(R_S0) + ROSTER_RECORD_VALUES_74, psp_load_u8(reg(R_S0) + ROSTER_RECORD_VALUES_74) + 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A reveal step of the update: the step timer runs down to -1, then the next sub-state with
// its sound.
#define RD_REVEAL(N, SOUND)                                                                                                          \
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY, kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY)), 1)); \
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY))) >= 0) goto page_exit;                          \
  rd_next_substate();                                                                                                                \
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY, RD_STEP_FRAMES);                                                               \
  KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                                                              \
  goto page_exit

// 0x08879fa4 reward_deduction_page_update: a0 = the NoticePanelState; v0 = 1 on the call that
// finishes the page. s1 holds the record.
constexpr kit::frame_layout REWARD_DEDUCTION_PAGE_UPDATE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(reward_deduction_page_update, inner(0x0887a010), inner(0x0887a070), inner(0x0887a0d0),
            inner(0x0887a130), inner(0x0887a190), inner(0x0887a1c4), inner(0x0887a2cc),
            inner(0x0887a334), inner(0x0887a338));
KIT_BODY(reward_deduction_page_update) {
  KIT_BEGIN(reward_deduction_page_update);
  KIT_FRAME_OPEN(REWARD_DEDUCTION_PAGE_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  // Runs before the step is chosen, so the reveals and the payout use up countdown time too. It
  // stops at 0.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_COUNTDOWN))) > 0) {
    psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_COUNTDOWN, kit::sub(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_COUNTDOWN), 1));
  }
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_STEP));
  // The step is sign-extended but compared unsigned, so a negative one becomes a huge number and
  // is refused like 7 and above. That keeps the table index within 0 to 6.
  if (reg(R_V0) >= RD_SUBSTATE_COUNT) goto page_exit;
  KIT_JUMP(psp_load_u32(RD_SUBSTATES + 4 * reg(R_V0)));

  KIT_LABEL(0x0887a010);  // the first line
  // With a delay of 10, ten calls lower it to 0 and the eleventh to -1, which advances the step
  // and plays the sound. The macro ends in a jump, so control does not run on into the next label.
  RD_REVEAL(1, RD_SOUND_LINE);
  KIT_LABEL(0x0887a070);  // the second line
  RD_REVEAL(2, MENU_SOUND_PAGE);
  KIT_LABEL(0x0887a0d0);  // the third line
  RD_REVEAL(3, MENU_SOUND_PAGE);
  KIT_LABEL(0x0887a130);  // the fourth line
  RD_REVEAL(4, MENU_SOUND_DONE);

  KIT_LABEL(0x0887a190);  // the pause before the payout
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY, kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY)), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY))) >= 0) goto page_exit;
  rd_next_substate();
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY, RD_STEP_FRAMES);
  // Must be 0 when the payout begins, or the looping sound would not be requested and the handle
  // stopped afterwards would not be this payout's.
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_ON, 0);
  goto page_exit;

  KIT_LABEL(0x0887a1c4);  // the payout, one unit a frame or the rest on Cross
  if (kit::as_signed(psp_load_u32(record() + NOTICE_PANEL_STATE_SHOWN)) > 0) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(5, buttons_unless_blocked);
    // a1 is both the amount taken off the panel and the amount passed to the counter. Without
    // Cross a reward of 180 takes 180 calls.
    reg(R_A1) = (reg(R_V0) & 0xFFFF & PAD_CROSS) != 0 ? psp_load_u32(record() + NOTICE_PANEL_STATE_SHOWN) : 1;
    psp_store_u32(record() + NOTICE_PANEL_STATE_SHOWN, kit::sub(psp_load_u32(record() + NOTICE_PANEL_STATE_SHOWN), reg(R_A1)));
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(6, counter_696ec_add_capped);
    // The flag lets the loop start once. The handle is kept because the end of the payout needs it
    // to stop the sound.
    if (psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_ON) == 0) {
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, RD_SOUND_LOOP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      psp_store_u32(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_HANDLE, reg(R_V0));
      psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_ON, kit::add(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_ON), 1));
    }
    goto page_exit;
  }
  // Reached on the call after the amount hits 0, or on the first payout call when the reward was 0
  // from the start.
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S1) + NOTICE_PANEL_STATE_SOUND_HANDLE);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(8, voice_call_if_nonzero);
  rd_next_substate();
  psp_store_u16(reg(R_S1) + NOTICE_PANEL_STATE_DELAY, RD_STEP_FRAMES);
  KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, RD_SOUND_PAID, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto page_exit;

  KIT_LABEL(0x0887a2cc);  // the wait for Cross or the countdown
  // Once the countdown is at 0 the buttons are not asked for and the page closes by itself.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + NOTICE_PANEL_STATE_COUNTDOWN))) > 0) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(10, buttons_unless_blocked);
    if ((reg(R_V0) & 0xFFFF & PAD_CROSS) == 0) goto page_exit;
  }
  // The step becomes 7, which the range test at the top refuses, so a further call returns 0 and
  // the answer 1 is given once.
  rd_next_substate();
  KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_V0) = 1;
  // Jumps past page_exit, which would replace the 1 in v0 with 0.
  goto page_return;

page_exit:
  KIT_LABEL(0x0887a334);  // reward_deduction_page_exit
  reg(R_V0) = 0;
page_return:
  KIT_LABEL(0x0887a338);  // reward_deduction_page_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
