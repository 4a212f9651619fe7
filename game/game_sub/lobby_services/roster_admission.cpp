// The roster's sequences: the admission of a member, the refresh when a game task starts and the
// evaluation of the members' results. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Members enter joined (state 3) and are present (state 1) once accepted.
constexpr u32 STATE_PRESENT = 1;
constexpr u32 STATE_JOINED = 3;
constexpr u32 MODE_NONE = 0;
constexpr u32 MODE_FIRST = 2;
constexpr u32 MODE_JOINED = 3;

}  // namespace

// 0x09c1b8c0 roster_member_add: a0 the roster, a1 the source record, a2 the join flag. The
// record goes to the first free member slot below the capacity (v0 = 1; 0 when none is free),
// joined with its marks and entries cleared; the first member of an empty roster and one that
// joins with the flag are present at once, moving the mode on. 32-byte frame: s0 (the source)
// +0, s1 (the flag) +4, s2 (i) +8, s3 (the capacity) +12, ra +20. 0x09c1b914 is the slot scan's head, 0x09c1bac0 the copy into the slot,
// 0x09c1baf0 the mode step, 0x09c1bb90 the answer 0 and 0x09c1bba0 the common return.
constexpr kit::frame_layout ROSTER_MEMBER_ADD_FRAME{32, {{R_RA, 20}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_member_add, inner(0x09c1b914), inner(0x09c1bac0), inner(0x09c1baf0),
            inner(0x09c1bb90), inner(0x09c1bba0));
KIT_BODY(roster_member_add) {
  KIT_BEGIN(roster_member_add);
  KIT_FRAME_OPEN(ROSTER_MEMBER_ADD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, roster_member_capacity);
  reg(R_S3) = reg(R_V0);
  reg(R_S2) = 0;
  if (kit::slt(reg(R_S3), 1)) goto full;
  for (;;) {
    KIT_LABEL(0x09c1b914);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 0) break;
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!kit::slt(reg(R_S2), reg(R_S3))) goto full;
  }
  KIT_LABEL(0x09c1bac0);
  roster_record_copy(roster_member(reg(R_S2)), reg(R_S0));
  psp_store_u8(roster_member(reg(R_S2)) + ROSTER_RECORD_STATE, STATE_JOINED);
  psp_store_u8(roster_member(reg(R_S2)) + ROSTER_RECORD_MARK_BITS, 0);
  psp_store_u16(roster_member(reg(R_S2)) + ROSTER_RECORD_DRAWN_ID, 0);
  psp_store_u16(roster_member(reg(R_S2)) + ROSTER_RECORD_ENTRY_FIRST, 0);
  psp_store_u16(roster_member(reg(R_S2)) + ROSTER_RECORD_ENTRY_SECOND, 0);
  KIT_LABEL(0x09c1baf0);
  {
    const u32 m = roster_member(reg(R_S2));
    const u32 mode = roster_game_state() + GAME_STATE_ROSTER_MODE;
    if (psp_load_u32(mode) == MODE_NONE) {
      psp_store_u8(m + ROSTER_RECORD_STATE, STATE_PRESENT);
      psp_store_u8(m + ROSTER_RECORD_JOIN_FLAG, 0);
      psp_store_u32(mode, MODE_FIRST);
    } else if ((reg(R_S1) & 0xFF) == 1) {
      psp_store_u8(m + ROSTER_RECORD_STATE, STATE_PRESENT);
      psp_store_u8(m + ROSTER_RECORD_JOIN_FLAG, 1);
      if (psp_load_u32(mode) != MODE_FIRST) psp_store_u32(mode, MODE_JOINED);
    }
  }
  reg(R_V0) = 1;
  goto out;
full:
  KIT_LABEL(0x09c1bb90);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09c1bba0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ade0 roster_task_start_refresh: a0 the roster; at a game task's start the members'
// state-2 flags and marks, the progress unlocks, both kinds of offer and the pending rolls are
// brought up to date, in that order. 16-byte frame: s0 (the roster) +8, ra +12.
constexpr kit::frame_layout ROSTER_TASK_START_REFRESH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_task_start_refresh) {
  KIT_BEGIN(roster_task_start_refresh);
  KIT_FRAME_OPEN(ROSTER_TASK_START_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, roster_members_flag_state2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, roster_members_marks_reset);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(3, eboot::event_flags_advance);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, offers_regenerate);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, special_offer_generate);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, roster_roll_tallies);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e758 roster_results_evaluate: a0 the roster; the pair outcome's lines and effects, the
// rewards and their lines, then the members' progress, in that order. 16-byte frame: s0 (the
// roster) +8, ra +12.
constexpr kit::frame_layout ROSTER_RESULTS_EVALUATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_results_evaluate) {
  KIT_BEGIN(roster_results_evaluate);
  KIT_FRAME_OPEN(ROSTER_RESULTS_EVALUATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, pair_outcome_announce);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, pair_outcome_apply);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, member_reward_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, member_reward_announce);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, member_progress_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
