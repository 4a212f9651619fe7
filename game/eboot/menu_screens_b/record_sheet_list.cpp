// The record sheet list's compaction (the entries in use moved to the front, in order) and the
// move of one entry before another. Entries are copied member by member, so the records' gap
// bytes stay with their slot; each member's copy is a loop the table registers.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 sheet(u32 n) { return game_state() + GAME_STATE_SHEETS + kit::mul(RECORD_SHEET_SIZE, n); }
u32 tag(u32 n) { return game_state() + GAME_STATE_SHEET_TAGS + kit::mul(RECORD_SHEET_TAG_SIZE, n); }
u32 sort_word(u32 n) { return game_state() + GAME_STATE_SHEET_SORT + 4 * n; }
bool in_use(u32 n) { return psp_load_u16(sheet(n)) != 0; }

// A member that the loops copy a byte a pass; t0 holds the position within the member, so a
// copy entered at its loop head goes on from there.
void member_copy(u32 src, u32 dst, u32 offset, u32 size) {
  for (; reg(R_T0) < size; reg(R_T0) = reg(R_T0) + 1) psp_store_u8(dst + offset + reg(R_T0), psp_load_u8(src + offset + reg(R_T0)));
}
void bytes_copy(u32 src, u32 dst, u32 offset, u32 size) {
  for (u32 i = 0; i < size; ++i) psp_store_u8(dst + offset + i, psp_load_u8(src + offset + i));
}

// The RecordSheet's members between its copied arrays (gaps at +46, +153, +322 and +1598 left out).
void scalars_18(u32 s, u32 d) { bytes_copy(s, d, 18, 4); }
void scalars_48(u32 s, u32 d) { bytes_copy(s, d, 48, 4); }
void scalars_150(u32 s, u32 d) {
  bytes_copy(s, d, 150, 3);
  bytes_copy(s, d, 154, 42);  // +154..+158, +160 (u64), +168 (u32 x 7)
}
void scalars_328(u32 s, u32 d) { bytes_copy(s, d, 328, 8); }
void scalars_4212(u32 s, u32 d) { bytes_copy(s, d, 4212, 4); }

}  // namespace

// One RecordSheet copied from S to D (expressions re-read at each use), its 17 array members in
// loops headed at the given entries.
#define SHEET_COPY(S, D, L0, L22, L32, L52, L196, L336, L584, L592, L684, L1084, L1176, L1576, L1600, L2960, L3792, L3932, L4072) \
  reg(R_T0) = 0; KIT_LABEL(L0); member_copy(S, D, 0, 18); scalars_18(S, D);                 \
  reg(R_T0) = 0; KIT_LABEL(L22); member_copy(S, D, 22, 10);                                  \
  reg(R_T0) = 0; KIT_LABEL(L32); member_copy(S, D, 32, 14); scalars_48(S, D);                \
  reg(R_T0) = 0; KIT_LABEL(L52); member_copy(S, D, 52, 98); scalars_150(S, D);               \
  reg(R_T0) = 0; KIT_LABEL(L196); member_copy(S, D, 196, 126); scalars_328(S, D);            \
  reg(R_T0) = 0; KIT_LABEL(L336); member_copy(S, D, 336, 248);                               \
  reg(R_T0) = 0; KIT_LABEL(L584); member_copy(S, D, 584, 8);                                 \
  reg(R_T0) = 0; KIT_LABEL(L592); member_copy(S, D, 592, 92);                                \
  reg(R_T0) = 0; KIT_LABEL(L684); member_copy(S, D, 684, 400);                               \
  reg(R_T0) = 0; KIT_LABEL(L1084); member_copy(S, D, 1084, 92);                              \
  reg(R_T0) = 0; KIT_LABEL(L1176); member_copy(S, D, 1176, 400);                             \
  reg(R_T0) = 0; KIT_LABEL(L1576); member_copy(S, D, 1576, 22);                              \
  reg(R_T0) = 0; KIT_LABEL(L1600); member_copy(S, D, 1600, 1360);                            \
  reg(R_T0) = 0; KIT_LABEL(L2960); member_copy(S, D, 2960, 832);                             \
  reg(R_T0) = 0; KIT_LABEL(L3792); member_copy(S, D, 3792, 140);                             \
  reg(R_T0) = 0; KIT_LABEL(L3932); member_copy(S, D, 3932, 140);                             \
  reg(R_T0) = 0; KIT_LABEL(L4072); member_copy(S, D, 4072, 140); scalars_4212(S, D)

// 0x08901a60 record_sheet_list_compact: the entries in use moved to the front, in order. s0 holds
// the index under test, s1 the source index of a shift step; within a step s6 and v1 the source
// and destination RecordSheets, s2 and s3 the tags, s4 and s5 the sort words. The count of the
// entries in use lies at sp + 60.
constexpr kit::frame_layout FRAME_OF_RECORD_SHEET_LIST_COMPACT{64, {
    {R_RA, 44}, {R_FP, 40}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32},
    {R_S7, 36}}};
KIT_ENTRIES(record_sheet_list_compact, inner(0x08901aa0), inner(0x08901ad4), inner(0x08901b74),
            inner(0x08901b80), inner(0x08901bbc), inner(0x08901be0), inner(0x08901c0c),
            inner(0x08901cb0), inner(0x08901cec), inner(0x08901d18), inner(0x08901d44),
            inner(0x08901d68), inner(0x08901d94), inner(0x08901db8), inner(0x08901de4),
            inner(0x08901e08), inner(0x08901e34), inner(0x08901e60), inner(0x08901e84),
            inner(0x08901ea8), inner(0x08901ef4), inner(0x08901f40), inner(0x08901f98),
            inner(0x08901fac));
KIT_BODY(record_sheet_list_compact) {
  KIT_BEGIN(record_sheet_list_compact);
  KIT_FRAME_OPEN(FRAME_OF_RECORD_SHEET_LIST_COMPACT);
  psp_store_u32(reg(R_SP) + 60, 0);
  reg(R_V0) = 0;
  KIT_LABEL(0x08901aa0);  // the entries in use counted
  for (; reg(R_V0) < RECORD_SHEET_ENTRIES; reg(R_V0) = reg(R_V0) + 1) {
    if (in_use(reg(R_V0))) psp_store_u32(reg(R_SP) + 60, psp_load_u32(reg(R_SP) + 60) + 1);
  }
  reg(R_S0) = 0;
  if (kit::as_signed(reg(R_S0)) >= kit::as_signed(psp_load_u32(reg(R_SP) + 60))) goto compact_done;
  KIT_LABEL(0x08901ad4);  // entry s0 tested
entry_test:
  if (in_use(reg(R_S0))) goto advance;
  reg(R_S1) = reg(R_S0) + 1;
  KIT_LABEL(0x08901b74);  // one step of the shift: entry s1 - 1 = entry s1
shift_step:
  if (reg(R_S1) >= RECORD_SHEET_ENTRIES) goto clear_last;
  reg(R_S6) = sheet(reg(R_S1));
  reg(R_V1) = sheet(reg(R_S1) - 1);
  reg(R_S2) = tag(reg(R_S1));
  reg(R_S3) = tag(reg(R_S1) - 1);
  reg(R_S4) = sort_word(reg(R_S1));
  reg(R_S5) = sort_word(reg(R_S1) - 1);
  SHEET_COPY(reg(R_S6), reg(R_V1), 0x08901b80, 0x08901bbc, 0x08901be0, 0x08901c0c, 0x08901cb0, 0x08901cec,
             0x08901d18, 0x08901d44, 0x08901d68, 0x08901d94, 0x08901db8, 0x08901de4, 0x08901e08, 0x08901e34,
             0x08901e60, 0x08901e84, 0x08901ea8);
  psp_store_u32(reg(R_S3) + RECORD_SHEET_TAG_DATE, psp_load_u32(reg(R_S2) + RECORD_SHEET_TAG_DATE));
  reg(R_T0) = 0;
  KIT_LABEL(0x08901ef4);  // the tag's text
  member_copy(reg(R_S2), reg(R_S3), RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT_BYTES);
  psp_store_u8(reg(R_S3) + RECORD_SHEET_TAG_CATEGORY, psp_load_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY));
  psp_store_u32(reg(R_S5), psp_load_u32(reg(R_S4)));
  reg(R_S1) = reg(R_S1) + 1;
  goto shift_step;
clear_last:
  KIT_LABEL(0x08901f40);  // the last entry cleared, gaps and all
  reg(R_A0) = sheet(RECORD_SHEET_ENTRIES - 1);
  reg(R_A1) = 0;
  reg(R_A2) = RECORD_SHEET_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = tag(RECORD_SHEET_ENTRIES - 1);
  reg(R_A1) = 0;
  reg(R_A2) = RECORD_SHEET_TAG_SIZE;
  KIT_CALL_NOADDR(2, memset);
  psp_store_u32(sort_word(RECORD_SHEET_ENTRIES - 1), 0);
  goto entry_test;
advance:
  KIT_LABEL(0x08901f98);  // the next index, while entries in use remain
  reg(R_S0) = reg(R_S0) + 1;
  if (kit::as_signed(reg(R_S0)) < kit::as_signed(psp_load_u32(reg(R_SP) + 60))) goto entry_test;
compact_done:
  KIT_LABEL(0x08901fac);  // the end
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The saved entry of a move in its frame: the RecordSheet at +64, the tag's date word at +4280,
// its text at +4284, its key byte as a word at +60, the sort word at +56.
constexpr u32 MOVE_FRAME = 4320;
constexpr u32 SAVED_SHEET = 64;
constexpr u32 SAVED_TAG_DATE = 4280;
constexpr u32 SAVED_TAG_TEXT = 4284;
constexpr u32 SAVED_TAG_KEY = 60;
constexpr u32 SAVED_SORT = 56;

u32 saved() { return reg(R_SP) + SAVED_SHEET; }

// One whole entry src = entry dst's neighbour in a shift step: the tag and the sort word.
void tag_and_sort_copy(u32 from, u32 to) {
  psp_store_u8(tag(to) + RECORD_SHEET_TAG_CATEGORY, psp_load_u8(tag(from) + RECORD_SHEET_TAG_CATEGORY));
  psp_store_u32(sort_word(to), psp_load_u32(sort_word(from)));
}

}  // namespace

// 0x08901fdc record_sheet_list_move: a1 = from (0..95), a2 = to (0..96); entry from ends up just
// before the entry that stood at to. a1 holds the index of each step, a2 the target; the shift
// towards higher indices keeps its source and destination RecordSheets in s3 and s2, the one
// towards lower indices in t8 and s7. Indices outside the list are refused.
constexpr kit::frame_layout FRAME_OF_RECORD_SHEET_LIST_MOVE{MOVE_FRAME, {
    {R_FP, 44}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_S0, 12}}};
KIT_ENTRIES(record_sheet_list_move, inner(0x08902038), inner(0x08902074), inner(0x08902098),
            inner(0x089020c4), inner(0x08902168), inner(0x089021a4), inner(0x089021d0),
            inner(0x089021fc), inner(0x08902220), inner(0x0890224c), inner(0x08902270),
            inner(0x0890229c), inner(0x089022c0), inner(0x089022ec), inner(0x08902318),
            inner(0x0890233c), inner(0x08902360), inner(0x089023c0), inner(0x0890243c),
            inner(0x08902460), inner(0x0890249c), inner(0x089024c0), inner(0x089024ec),
            inner(0x08902590), inner(0x089025cc), inner(0x089025f8), inner(0x08902624),
            inner(0x08902648), inner(0x08902674), inner(0x08902698), inner(0x089026c4),
            inner(0x089026e8), inner(0x08902714), inner(0x08902740), inner(0x08902764),
            inner(0x08902788), inner(0x089027f4), inner(0x08902858), inner(0x08902890),
            inner(0x089028b4), inner(0x089028f0), inner(0x08902914), inner(0x08902940),
            inner(0x089029e4), inner(0x08902a20), inner(0x08902a4c), inner(0x08902a78),
            inner(0x08902a9c), inner(0x08902ac8), inner(0x08902aec), inner(0x08902b18),
            inner(0x08902b3c), inner(0x08902b68), inner(0x08902b94), inner(0x08902bb8),
            inner(0x08902bdc), inner(0x08902c48), inner(0x08902ca4), inner(0x08902ca8),
            inner(0x08902cd4), inner(0x08902d10), inner(0x08902d34), inner(0x08902d60),
            inner(0x08902e04), inner(0x08902e40), inner(0x08902e6c), inner(0x08902e98),
            inner(0x08902ebc), inner(0x08902ee8), inner(0x08902f0c), inner(0x08902f38),
            inner(0x08902f5c), inner(0x08902f88), inner(0x08902fb4), inner(0x08902fd8),
            inner(0x08902ffc), inner(0x08903064), inner(0x089030ac));
KIT_BODY(record_sheet_list_move) {
  KIT_BEGIN(record_sheet_list_move);
  KIT_FRAME_OPEN(FRAME_OF_RECORD_SHEET_LIST_MOVE);
  if (reg(R_A1) == reg(R_A2) || reg(R_A1) >= RECORD_SHEET_ENTRIES || reg(R_A2) > RECORD_SHEET_ENTRIES) goto move_done;
  // Entry from saved in the frame.
  reg(R_V1) = sheet(reg(R_A1));
  SHEET_COPY(reg(R_V1), saved(), 0x08902038, 0x08902074, 0x08902098, 0x089020c4, 0x08902168, 0x089021a4,
             0x089021d0, 0x089021fc, 0x08902220, 0x0890224c, 0x08902270, 0x0890229c, 0x089022c0, 0x089022ec,
             0x08902318, 0x0890233c, 0x08902360);
  psp_store_u32(reg(R_SP) + SAVED_TAG_DATE, psp_load_u32(tag(reg(R_A1)) + RECORD_SHEET_TAG_DATE));
  reg(R_T0) = 0;
  KIT_LABEL(0x089023c0);  // the tag's text saved; then the direction
  member_copy(tag(reg(R_A1)), reg(R_SP) + SAVED_TAG_TEXT - RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT_BYTES);
  psp_store_u32(reg(R_SP) + SAVED_TAG_KEY, psp_load_u8(tag(reg(R_A1)) + RECORD_SHEET_TAG_CATEGORY));
  psp_store_u32(reg(R_SP) + SAVED_SORT, psp_load_u32(sort_word(reg(R_A1))));
  if (reg(R_A2) > reg(R_A1)) goto towards_lower;
  KIT_LABEL(0x0890243c);  // a step towards higher indices: entry a1 = entry a1 - 1
step_up:
  reg(R_S3) = sheet(reg(R_A1) - 1);
  reg(R_S2) = sheet(reg(R_A1));
  SHEET_COPY(reg(R_S3), reg(R_S2), 0x08902460, 0x0890249c, 0x089024c0, 0x089024ec, 0x08902590, 0x089025cc,
             0x089025f8, 0x08902624, 0x08902648, 0x08902674, 0x08902698, 0x089026c4, 0x089026e8, 0x08902714,
             0x08902740, 0x08902764, 0x08902788);
  KIT_LABEL(0x089027f4);  // the tag, the sort word and the next step
  psp_store_u32(tag(reg(R_A1)) + RECORD_SHEET_TAG_DATE, psp_load_u32(tag(reg(R_A1) - 1) + RECORD_SHEET_TAG_DATE));
  bytes_copy(tag(reg(R_A1) - 1), tag(reg(R_A1)), RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT_BYTES);
  tag_and_sort_copy(reg(R_A1) - 1, reg(R_A1));
  reg(R_A1) = reg(R_A1) - 1;
  if (reg(R_A1) > reg(R_A2)) goto step_up;
  goto store;
towards_lower:
  KIT_LABEL(0x08902858);  // the target is to - 1
  reg(R_A2) = reg(R_A2) - 1;
  if (reg(R_A2) == reg(R_A1)) goto store;
  KIT_LABEL(0x08902890);  // a step towards lower indices: entry a1 = entry a1 + 1
step_down:
  reg(R_T8) = sheet(reg(R_A1) + 1);
  reg(R_S7) = sheet(reg(R_A1));
  SHEET_COPY(reg(R_T8), reg(R_S7), 0x089028b4, 0x089028f0, 0x08902914, 0x08902940, 0x089029e4, 0x08902a20,
             0x08902a4c, 0x08902a78, 0x08902a9c, 0x08902ac8, 0x08902aec, 0x08902b18, 0x08902b3c, 0x08902b68,
             0x08902b94, 0x08902bb8, 0x08902bdc);
  KIT_LABEL(0x08902c48);  // the tag, the sort word and the next step
  psp_store_u32(tag(reg(R_A1)) + RECORD_SHEET_TAG_DATE, psp_load_u32(tag(reg(R_A1) + 1) + RECORD_SHEET_TAG_DATE));
  bytes_copy(tag(reg(R_A1) + 1), tag(reg(R_A1)), RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT_BYTES);
  tag_and_sort_copy(reg(R_A1) + 1, reg(R_A1));
  reg(R_A1) = reg(R_A1) + 1;
  if (reg(R_A1) < reg(R_A2)) goto step_down;
store:
  KIT_LABEL(0x08902ca4);  // the saved entry stored at the target
  reg(R_V1) = 32 * reg(R_A2);
  KIT_LABEL(0x08902ca8);
  reg(R_A2) = reg(R_V1) / 32;
  SHEET_COPY(saved(), sheet(reg(R_A2)), 0x08902cd4, 0x08902d10, 0x08902d34, 0x08902d60, 0x08902e04, 0x08902e40,
             0x08902e6c, 0x08902e98, 0x08902ebc, 0x08902ee8, 0x08902f0c, 0x08902f38, 0x08902f5c, 0x08902f88,
             0x08902fb4, 0x08902fd8, 0x08902ffc);
  KIT_LABEL(0x08903064);  // the tag and the sort word stored
  psp_store_u32(tag(reg(R_A2)) + RECORD_SHEET_TAG_DATE, psp_load_u32(reg(R_SP) + SAVED_TAG_DATE));
  bytes_copy(reg(R_SP) + SAVED_TAG_TEXT - RECORD_SHEET_TAG_TEXT, tag(reg(R_A2)), RECORD_SHEET_TAG_TEXT, RECORD_SHEET_TAG_TEXT_BYTES);
  psp_store_u8(tag(reg(R_A2)) + RECORD_SHEET_TAG_CATEGORY, psp_load_u32(reg(R_SP) + SAVED_TAG_KEY));
  psp_store_u32(sort_word(reg(R_A2)), psp_load_u32(reg(R_SP) + SAVED_SORT));
move_done:
  KIT_LABEL(0x089030ac);  // the end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
