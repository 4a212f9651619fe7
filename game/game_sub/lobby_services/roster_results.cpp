// The results of the roster's evaluation: the rewards the marked members bring and their lines,
// the members' points, level lines, values and evaluation counters, and the one-time award
// for five members at the top level. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/roster_slot.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/reward_weight_row.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Three s8 weights per weight row (rows 0..14) for the reward ids 0, 1, 2.
constexpr u32 WEIGHT_ROWS = 15;
constexpr u32 REWARD_CHOICES = REWARD_WEIGHT_ROW_CHOICES;
// The lobby's message ids: member names by name number, level texts by level, and entries 19
// (a reward line's format) and 20 (a level line's format) of the message table.
// The item text record of each reward id: an index into game-data table 0.
// The formats that join 1..5 lines.
constexpr u32 JOIN_FORMATS[5] = {0x09CCFFD8, 0x09CCFFE0, 0x09CD0010, 0x09CD0020, 0x09CD0030};
constexpr u32 LINE_BYTES = 128;
constexpr u32 LINES = 5;
constexpr u32 STATE_JOINED = 3;
constexpr u32 PROGRESS_POINTS = 10;
constexpr u32 VALUE_STEP = 5;
constexpr u32 VALUE_CAP = 5000;
constexpr u32 COUNTER_CAP = 125;
constexpr u32 TOP_LEVEL = 9;
constexpr u32 MASTERY_BIT = 20;
constexpr u32 MASTERY_REQUEST = 7;

// The frame of the two line builders: five 128-byte lines at +0, the joined text at +640,
// s0 +1280 .. s5 +1300, ra +1304.
constexpr u32 LINES_FRAME = 1312;
constexpr u32 JOINED_AT = LINE_BYTES * LINES;

u32 member_field(u32 i, u32 field) { return roster_member(i) + field; }
u32 reward_byte(u32 n) { return kit::add(roster_game_state() + GAME_STATE_LOCAL_ID_LIST, n); }

// Loads the join format for COUNT lines and the lines into a1..t2, with the joined buffer in
// a0 (the caller's frame).
void join_arguments(u32 count) {
  reg(R_A0) = kit::add(reg(R_SP), JOINED_AT);
  reg(R_A1) = JOIN_FORMATS[count - 1];
  const int args[LINES] = {R_A2, R_A3, R_T0, R_T1, R_T2};
  for (u32 k = 0; k < count; ++k) reg(args[k]) = kit::add(reg(R_SP), kit::mul(k, LINE_BYTES));
}

}  // namespace

// 0x09c1de50 member_reward_draw: a0 the roster. Every member whose slot is marked draws a reward
// id of its three by the weights of the row its level picks (below 4, below 7, above); a row of
// 15 or more gives none. The rewards fill the reward bytes (and their copies) from 0 with the
// member of each in the roster. 32-byte frame: s0 (the roster) +0, s1 (i) +4, s2 (n) +8, s3
// (the weight row) +12, ra +20; the member loop's head 0x09c1de88, the weight walk 0x09c1df18 (k
// in v1, d in a1), the skip 0x09c1df94 (i + 1) and the loop test 0x09c1df98.
constexpr kit::frame_layout MEMBER_REWARD_DRAW_FRAME{32, {{R_RA, 20}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(member_reward_draw, inner(0x09c1de88), inner(0x09c1df18), inner(0x09c1df94),
            inner(0x09c1df98));
KIT_BODY(member_reward_draw) {
  KIT_BEGIN(member_reward_draw);
  KIT_FRAME_OPEN(MEMBER_REWARD_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1de88);
    if (psp_load_u8(kit::add(reg(R_S0) + LOBBY_ROSTER_SLOTS + ROSTER_SLOT_MARK, kit::mul(reg(R_S1), ROSTER_SLOT_SIZE))) != 1) {
      goto skip;
    }
    {
      const u32 level = kit::sext8(psp_load_u8(member_field(reg(R_S1), ROSTER_RECORD_LEVEL)));
      const u32 band = kit::slt(level, 4) ? 0 : kit::slt(level, 7) ? 1 : 2;
      reg(R_S3) = kit::sext8(psp_load_u8(member_field(reg(R_S1), ROSTER_RECORD_WEIGHT_ROWS + band)));
    }
    if (!kit::slt(reg(R_S3), WEIGHT_ROWS)) goto skip;
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_A1) = (reg(R_V0) & 0xFFFF) % 100;
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x09c1df18);
      {
        const u32 w = kit::sext8(psp_load_u8(kit::add(kit::add(REWARD_WEIGHTS, kit::mul(reg(R_S3), REWARD_WEIGHT_ROW_SIZE)), reg(R_V1))));
        if (kit::slt(reg(R_A1), w)) break;
        reg(R_A1) = kit::sext8(kit::sub(reg(R_A1), w) & 0xFF);
      }
      reg(R_V1) = kit::add(reg(R_V1), 1);
      if (reg(R_V1) == REWARD_CHOICES) {
        reg(R_V1) = REWARD_CHOICES - 1;
        break;
      }
    }
    {
      const u32 reward = psp_load_u8(kit::add(member_field(reg(R_S1), ROSTER_RECORD_REWARD_IDS), reg(R_V1)));
      psp_store_u8(reward_byte(reg(R_S2)), reward);
      psp_store_u8(kit::add(roster_game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST, reg(R_S2)), reward);
      psp_store_u8(kit::add(reg(R_S0) + LOBBY_ROSTER_REWARD_LINES, reg(R_S2)), reg(R_S1));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  skip:
    KIT_LABEL(0x09c1df94);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    KIT_LABEL(0x09c1df98);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1dfd0 member_reward_announce: a0 the roster. Each non-zero reward byte j makes a line of
// the reward line format with the name of roster member +221 + j and the item's text; the lines
// are joined and posted as one request. Frame of the line builders: s0 (the roster), s1 (j), s2
// (the lines), s3 (the format), s4 (the name); 0x09c1e018 is the loop's head.
constexpr kit::frame_layout MEMBER_REWARD_ANNOUNCE_FRAME{
    LINES_FRAME, {{R_RA, 1304}, {R_S4, 1296}, {R_S3, 1292}, {R_S2, 1288}, {R_S1, 1284}, {R_S0, 1280}}};
KIT_ENTRIES(member_reward_announce, inner(0x09c1e018));
KIT_BODY(member_reward_announce) {
  KIT_BEGIN(member_reward_announce);
  KIT_FRAME_OPEN(MEMBER_REWARD_ANNOUNCE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1e018);
    if (psp_load_u8(reward_byte(reg(R_S1))) != 0) {
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(REWARD_LINE_FORMAT);
      KIT_CALL_NOADDR(1, lobby_task::lobby_msg_text);
      reg(R_S3) = reg(R_V0);
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(member_field(
          psp_load_u8(kit::add(reg(R_S0) + LOBBY_ROSTER_REWARD_LINES, reg(R_S1))), ROSTER_RECORD_NAME_NUMBER)), 1)));
      KIT_CALL_NOADDR(2, lobby_task::lobby_msg_text);
      reg(R_S4) = reg(R_V0);
      reg(R_A0) = roster_game_state();
      reg(R_A1) = psp_load_u16(kit::add(NO_ID_TEXT_IDS, kit::sll(psp_load_u8(reward_byte(reg(R_S1))), 1)));
      KIT_CALL_NOADDR(3, eboot::game_data_table0_record);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = kit::add(reg(R_SP), kit::mul(reg(R_S2), LINE_BYTES));
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = reg(R_S4);
      KIT_CALL_NOADDR(4, eboot::sprintf);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), LINES)) break;
  }
  if (reg(R_S2) != 0) {
    join_arguments(reg(R_S2));
    KIT_CALL_NOADDR(5, eboot::sprintf);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_SP), JOINED_AT);
    KIT_CALL_NOADDR(6, eboot::ui_request_push_alloc);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The level line of member s1 into the buffer at DEST: the level line format with the member's
// name and its level's text, looked up in that order. The format is kept in s3, the name in s4.
#define LEVEL_LINE(N, DEST)                                                                         \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                       \
  reg(R_A1) = psp_load_u16(LEVEL_LINE_FORMAT);                                                      \
  KIT_CALL_NOADDR(N##1, lobby_task::lobby_msg_text);                                                \
  reg(R_S3) = reg(R_V0);                                                                            \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                       \
  reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(member_field(reg(R_S1), ROSTER_RECORD_NAME_NUMBER)), 1))); \
  KIT_CALL_NOADDR(N##2, lobby_task::lobby_msg_text);                                                \
  reg(R_S4) = reg(R_V0);                                                                            \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                       \
  reg(R_A1) = psp_load_u16(kit::add(NUMBER_TEXT_IDS, kit::sll(kit::sext8(psp_load_u8(member_field(reg(R_S1), ROSTER_RECORD_LEVEL))), 1))); \
  KIT_CALL_NOADDR(N##3, lobby_task::lobby_msg_text);                                                \
  reg(R_A3) = reg(R_V0);                                                                            \
  reg(R_A0) = (DEST);                                                                               \
  reg(R_A1) = reg(R_S3);                                                                            \
  reg(R_A2) = reg(R_S4);                                                                            \
  KIT_CALL_NOADDR(N##4, eboot::sprintf)

// 0x09c1e448 member_progress_update: a0 the roster. Every joined member gains 10 points (a
// level line for each whose level rose, all joined into one request) and 5 of its value up to
// 5000; the evaluation is counted by the number of joined members (2, 3, 4, 5 or more), each
// counter at most 125. Frame of the line builders: s0 (the roster), s1 (i), s2 (the lines), s3
// and s4 (the line's texts), s5 (the joined members); 0x09c1e4a0 is the loop's head.
constexpr kit::frame_layout MEMBER_PROGRESS_UPDATE_FRAME{
    LINES_FRAME, {{R_RA, 1304}, {R_S5, 1300}, {R_S4, 1296}, {R_S3, 1292}, {R_S2, 1288}, {R_S1, 1284}, {R_S0, 1280}}};
KIT_ENTRIES(member_progress_update, inner(0x09c1e4a0));
KIT_BODY(member_progress_update) {
  KIT_BEGIN(member_progress_update);
  KIT_FRAME_OPEN(MEMBER_PROGRESS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  reg(R_S5) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1e4a0);
    if (kit::sext8(psp_load_u8(member_field(reg(R_S1), ROSTER_RECORD_STATE))) == STATE_JOINED) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = PROGRESS_POINTS;
      KIT_CALL_NOADDR(1, member_points_add);
      if ((reg(R_V0) & 0xFF) == 1) {
        LEVEL_LINE(2, kit::add(reg(R_SP), kit::mul(reg(R_S2), LINE_BYTES)));
        reg(R_S2) = kit::add(reg(R_S2), 1);
      }
      {
        const u32 value = member_field(reg(R_S1), ROSTER_RECORD_GROWTH_VALUE);
        const u32 x = kit::sext16(psp_load_u16(value));
        if (kit::slt(x, VALUE_CAP)) {
          psp_store_u16(value, kit::add(x, VALUE_STEP) & 0xFFFF);
          if (!kit::slt(kit::sext16(psp_load_u16(value)), VALUE_CAP + 1)) psp_store_u16(value, VALUE_CAP);
        }
      }
      reg(R_S5) = kit::add(reg(R_S5), 1);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  if (!kit::slt(reg(R_S2), 1)) {
    join_arguments(reg(R_S2));
    KIT_CALL_NOADDR(3, eboot::sprintf);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_SP), JOINED_AT);
    KIT_CALL_NOADDR(4, eboot::ui_request_push_alloc);
  }
  if (!kit::slt(reg(R_S5), 2)) {
    const u32 counter = kit::add(roster_game_state() + GAME_STATE_EVALUATION_COUNTERS,
                                 kit::slt(reg(R_S5), 5) ? kit::sub(reg(R_S5), 2) : 3);
    if (kit::slt(kit::sext8(psp_load_u8(counter)), COUNTER_CAP)) psp_store_u8(counter, kit::add(psp_load_u8(counter), 1) & 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e368 member_level_announce: a1 the member (low byte, unchecked); posts its level line.
// 160-byte frame: the line at +0, s1 (the member) +132, s3 +140, s4 +144, ra +148.
constexpr kit::frame_layout MEMBER_LEVEL_ANNOUNCE_FRAME{160, {{R_RA, 148}, {R_S4, 144}, {R_S3, 140}, {R_S1, 132}}};
KIT_BODY(member_level_announce) {
  KIT_BEGIN(member_level_announce);
  KIT_FRAME_OPEN(MEMBER_LEVEL_ANNOUNCE_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFF;
  LEVEL_LINE(1, reg(R_SP));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, eboot::ui_request_push_alloc);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LEVEL_LINE

// 0x09c1e210 roster_mastery_award: with five members, all at level 9 or more, award bit 20 is set
// once and request 7 announces it. 16-byte frame: s0 (the members) +4, s1 (the count) +8, ra
// +12; the level count at 0x09c1e240 keeps i in a1 and the tally in v1; 0x09c1e2b4 is the
// common return.
constexpr kit::frame_layout ROSTER_MASTERY_AWARD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_mastery_award, inner(0x09c1e240), inner(0x09c1e2b4));
KIT_BODY(roster_mastery_award) {
  KIT_BEGIN(roster_mastery_award);
  KIT_FRAME_OPEN(ROSTER_MASTERY_AWARD_FRAME);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  reg(R_S0) = reg(R_V0);
  if (kit::slt(reg(R_S0), ROSTER_MEMBERS)) goto out;
  reg(R_V1) = 0;
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1e240);
    if (!kit::slt(kit::sext8(psp_load_u8(member_field(reg(R_A1), ROSTER_RECORD_LEVEL))), TOP_LEVEL)) {
      reg(R_V1) = kit::add(reg(R_V1), 1);
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
    if (!kit::slt(reg(R_A1), ROSTER_MEMBERS)) break;
  }
  if (reg(R_V1) != reg(R_S0)) goto out;
  reg(R_A0) = roster_game_state();
  reg(R_A1) = MASTERY_BIT;
  KIT_CALL_NOADDR(2, eboot::save_mask64_test_bit);
  if ((reg(R_V0) & 0xFF) != 0) goto out;
  reg(R_A0) = roster_game_state();
  reg(R_A1) = MASTERY_BIT;
  KIT_CALL_NOADDR(3, eboot::save_mask64_set_bit);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = MASTERY_REQUEST;
  reg(R_A2) = MASTERY_BIT;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, eboot::ui_request_push);
out:
  KIT_LABEL(0x09c1e2b4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
