// The start pages of talk ids 0 to 3: the page of a requested topic through a case table, the
// stage pages that progress flags record once, the first-meeting page of character 3 and its
// later-topic flag test. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/talkstart_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// While the mode word is 36, the context's word 4 is used as a requested topic. The selectors of
// ids 0 and 3 test the mode before they read the topic.
constexpr u32 TOPIC_MODE = 36;

// The page is a halfword, so only the low 16 bits are kept.
void set_page(u32 ctx, u32 page) { psp_store_u16(kit::add(ctx, LOBBY_CONTEXT_TALK_PAGE), page); }
u32 mode_of(u32 ctx) { return psp_load_u32(kit::add(ctx, LOBBY_CONTEXT_MODE)); }
// Unsigned on purpose of the range tests: a negative topic reads as a huge number and fails a
// single upper-bound check.
u32 topic_of(u32 ctx) { return psp_load_u32(kit::add(ctx, LOBBY_CONTEXT_WORD_4)); }

}  // namespace

// A case of talk id 0 that lights the new-talk mark (a0-a2 as received) and opens PAGE (call N).
#define ID0_MARKED_PAGE(A, N, PAGE)           \
  KIT_LABEL(A);                               \
  KIT_CALL_NOADDR(N, talk_new_mark_set);      \
  set_page(reg(R_S0), PAGE);                  \
  goto tail

// 0x09a98be0 talk_page_select_id0: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. 16-byte
// frame: s0 the context +8, ra +12; t0 holds 36 for the case at 0x09a98c3c.
constexpr kit::frame_layout TALK_PAGE_SELECT_ID0_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The inner addresses match the labels in the body one for one, the shared tail included. The case
// table holds guest addresses, so a case that moves must change here and at its label together.
KIT_ENTRIES(talk_page_select_id0, inner(0x09a98c28), inner(0x09a98c3c), inner(0x09a98c44), inner(0x09a98c58),
            inner(0x09a98c6c), inner(0x09a98c80), inner(0x09a98c94), inner(0x09a98ca8), inner(0x09a98cbc),
            inner(0x09a98cd0), inner(0x09a98ce4), inner(0x09a98cf8), inner(0x09a98d0c), inner(0x09a98d20),
            inner(0x09a98d34), inner(0x09a98d48), inner(0x09a98d5c), inner(0x09a98d70), inner(0x09a98d84),
            inner(0x09a98d98), inner(0x09a98dac), inner(0x09a98dc0), inner(0x09a98dd4));
// Any mode but 36 goes to the generic selector, a topic of 22 or more opens page 0, and the rest
// jump through the case table. All routes meet at the tail, which restores s0 and ra.
KIT_BODY(talk_page_select_id0) {
  KIT_BEGIN(talk_page_select_id0);
  KIT_FRAME_OPEN(TALK_PAGE_SELECT_ID0_FRAME);
  // The context moves to s0 because the calls below may change a0, and the page is stored after
  // them. a0 itself stays as it is, since the called routines take it as received.
  reg(R_S0) = reg(R_A0);
  // Set before the jump because one case below stores its page straight from t0. No call may come
  // between this line and that case, as t0 is not kept across calls.
  reg(R_T0) = TOPIC_MODE;
  if (mode_of(reg(R_S0)) != TOPIC_MODE) {
    // No page is stored here after the call; the route goes straight to the tail.
    KIT_CALL_NOADDR(1, talk_select_generic);
    goto tail;
  }
  // Topics 0 to 21 pass. Without this bound the jump below would read past the table's 22 words
  // and go to whatever address it found.
  if (topic_of(reg(R_S0)) >= 22) {
    set_page(reg(R_S0), 0);
    goto tail;
  }
  // Four bytes per topic: topic 21 reads the word at +84. The table, not the order of the cases
  // below, decides which topic opens which page.
  KIT_JUMP(psp_load_u32(kit::add(TALK_PAGE_CASES_ID0, kit::mul(4, topic_of(reg(R_S0))))));
  // The mark call relies on a0 to a2 still holding the caller's values, so nothing before the jump
  // may write them.
  ID0_MARKED_PAGE(0x09a98c28, 2, 14);
  KIT_LABEL(0x09a98c3c);
  // Page 36, taken from t0, and no new-talk mark, unlike the cases around it.
  set_page(reg(R_S0), reg(R_T0));
  goto tail;
  ID0_MARKED_PAGE(0x09a98c44, 3, 39);
  ID0_MARKED_PAGE(0x09a98c58, 4, 23);
  ID0_MARKED_PAGE(0x09a98c6c, 5, 49);
  ID0_MARKED_PAGE(0x09a98c80, 6, 56);
  ID0_MARKED_PAGE(0x09a98c94, 7, 62);
  ID0_MARKED_PAGE(0x09a98ca8, 8, 69);
  ID0_MARKED_PAGE(0x09a98cbc, 9, 76);
  ID0_MARKED_PAGE(0x09a98cd0, 10, 83);
  ID0_MARKED_PAGE(0x09a98ce4, 11, 90);
  ID0_MARKED_PAGE(0x09a98cf8, 12, 97);
  ID0_MARKED_PAGE(0x09a98d0c, 13, 107);
  ID0_MARKED_PAGE(0x09a98d20, 14, 113);
  ID0_MARKED_PAGE(0x09a98d34, 15, 118);
  ID0_MARKED_PAGE(0x09a98d48, 16, 123);
  ID0_MARKED_PAGE(0x09a98d5c, 17, 129);
  ID0_MARKED_PAGE(0x09a98d70, 18, 134);
  ID0_MARKED_PAGE(0x09a98d84, 19, 140);
  ID0_MARKED_PAGE(0x09a98d98, 20, 149);
  ID0_MARKED_PAGE(0x09a98dac, 21, 159);
  KIT_LABEL(0x09a98dc0);
  // The table can send a topic here as well: page 0 and no mark, the same result as for a topic
  // out of range.
  set_page(reg(R_S0), 0);
tail:
  KIT_LABEL(0x09a98dd4);  // talk_page_select_id0_tail
  KIT_FRAME_RETURN();
  KIT_END();
}

// A stage row of the start pages: level op OP holds and FLAG is clear, else on to NEXT (calls
// N1, N2).
#define STAGE_ROW(N, OP, FLAG, NEXT)                                                                             \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), OP); \
  if (!TALKSTART_YES()) goto NEXT;                                                                               \
  KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG);             \
  if (!TALKSTART_NO()) goto NEXT

// 0x09a98e20 talk_page_select_id1: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Each
// new stage records its flag and every lower one and opens its page once; v1 holds the page.
KIT_ENTRIES(talk_page_select_id1);
// Tests the rows from the highest stage down and takes the first whose level op holds and whose
// flag is clear. s2, s1 and s0 carry the context, the character and the probe argument across the
// calls. Recording the lower flags too keeps a passed stage from opening its page on a later
// visit.
KIT_BODY(talk_page_select_id1) {
  TALKSTART_OPEN(talk_page_select_id1);
  // The first meeting comes before any stage. With flag 19 clear and the id-100 condition not
  // holding, page 4 opens whatever the level is.
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 19);
  if (!TALKSTART_NO()) goto row2;
  // Skipped while the id-100 condition holds.
  KIT_CALL_NOADDR_WITH(2, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 100);
  // When the condition holds, flag 19 is still clear on the way down. That is why every later row
  // records 19 as well; otherwise page 4 could open after a stage page.
  if (!TALKSTART_NO()) goto row2;
  KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  // v1 is loaded after the last call in each row, since a call may change it.
  reg(R_V1) = 4;
  goto store;
row2:
  // Either failed test moves on to the next row. Once 404 has been recorded with 403, 402, 23, 22,
  // 21 and 20, a visit with op 10 still holding fails every row on its flag and ends at page 0.
  STAGE_ROW(5, 10, 404, row3);
  KIT_CALL_NOADDR_WITH(60, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 404, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(61, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 403, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(62, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 402, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(63, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 23, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(64, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 22, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(65, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(66, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(67, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(68, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 40;
  goto store;
row3:
  // Flag 404 is left out of this row's records, so the stage above can still open its page later.
  STAGE_ROW(7, 8, 403, row4);
  KIT_CALL_NOADDR_WITH(80, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 403, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(81, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 402, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(82, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 23, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(83, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 22, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(84, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(85, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(86, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(87, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  // This flag only chooses between two pages of the same stage: 36 when it is set, else 32. It is
  // read after the records and the mark, so v0 holds its answer when the page is chosen.
  KIT_CALL_NOADDR_WITH(88, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 238);
  reg(R_V1) = TALKSTART_YES() ? 36 : 32;
  goto store;
row4:
  // Records 402 and the five flags from 23 down to 19. The numbers jump from 23 to 402 along the
  // ladder, so the stages' order is the order of the rows.
  STAGE_ROW(9, 7, 402, row5);
  KIT_CALL_NOADDR_WITH(100, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 402, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(101, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 23, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(102, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 22, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(103, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(104, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(105, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(106, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 27;
  goto store;
row5:
  // From here down the flags run in sequence. Op 6 with flag 23 clear opens page 22, and with 23
  // set the search goes on to op 5 and flag 22.
  STAGE_ROW(11, 6, 23, row6);
  KIT_CALL_NOADDR_WITH(120, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 23, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(121, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 22, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(122, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(123, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(124, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(125, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 22;
  goto store;
row6:
  // A character first seen at this stage gets page 17 at once; pages 12 and 8 are skipped for good
  // because 21 and 20 are recorded with 22.
  STAGE_ROW(13, 5, 22, row7);
  KIT_CALL_NOADDR_WITH(140, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 22, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(141, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(142, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(143, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(144, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 17;
  goto store;
row7:
  // Records 21, 20 and 19 and opens page 12, leaving 22 and the flags above it untouched.
  STAGE_ROW(15, 4, 21, row8);
  KIT_CALL_NOADDR_WITH(160, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 21, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(161, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(162, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(163, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 12;
  goto store;
row8:
  // The lowest stage. When it fails too there is nothing new to tell.
  STAGE_ROW(17, 2, 20, none);
  KIT_CALL_NOADDR_WITH(180, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 20, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(181, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 19, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(182, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 8;
  goto store;
none:
  // Nothing is recorded and no mark is set on this route; page 0 is stored like the others.
  reg(R_V1) = 0;
// Every route arrives with its page in v1, and s2 still holds the context after the calls.
store:
  set_page(reg(R_S2), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a993b8 talk_page_select_id2: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. The
// first meeting's page whatever the level; then the stages; v1 holds the page.
KIT_ENTRIES(talk_page_select_id2);
// Same ladder as for talk id 1, but the first meeting depends on flag 24 alone. With ops 6, 4 and
// 2 all holding, the first visit opens page 6, the second page 20, and the third page 0.
KIT_BODY(talk_page_select_id2) {
  TALKSTART_OPEN(talk_page_select_id2);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 24);
  // The stage rows are reached only with flag 24 already set, so they need not record it again.
  if (!TALKSTART_NO()) goto row2;
  KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 24, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 6;
  goto store;
row2:
  // Records 27, 26 and 25, which closes this row and both below it.
  STAGE_ROW(4, 6, 27, row3);
  KIT_CALL_NOADDR_WITH(50, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 27, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(51, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 26, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(52, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 25, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(53, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 20;
  goto store;
row3:
  // Page 15 for op 4. Flag 27 stays clear, so page 20 can still follow once op 6 holds.
  STAGE_ROW(6, 4, 26, row4);
  KIT_CALL_NOADDR_WITH(70, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 26, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(71, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 25, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(72, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 15;
  goto store;
row4:
  // The last stage row records only its own flag, as there is no lower stage flag to close.
  STAGE_ROW(8, 2, 25, none);
  KIT_CALL_NOADDR_WITH(90, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 25, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(91, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 11;
  goto store;
none:
  // Reached when each stage either does not hold or has been told.
  reg(R_V1) = 0;
store:
  set_page(reg(R_S2), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A topic case of talk id 3: the new-talk mark, then page 83 when a later topic was already
// told, else PAGE (calls N1, N2).
#define ID3_TOPIC_PAGE(A, N, PAGE)                                                                                   \
  KIT_LABEL(A);                                                                                                      \
  KIT_CALL_NOADDR_WITH(N##1, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0)); \
  reg(R_A0) = reg(R_S2);                                                                                             \
  KIT_CALL_NOADDR(N##2, topic_later_flag_test);                                                                      \
  set_page(reg(R_S2), TALKSTART_YES() ? 83 : (PAGE));                                                                \
  goto tail

// 0x09a99c28 talk_page_select_id3: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. The
// first meeting opens page 14 and records flag 81; then the page of the requested topic 34 to 48
// through the case table, or the generic table's page, whose call returns into the shared tail.
KIT_ENTRIES(talk_page_select_id3, inner(0x09a99c90), inner(0x09a99ccc), inner(0x09a99d08), inner(0x09a99d44),
            inner(0x09a99d80), inner(0x09a99dbc), inner(0x09a99df8), inner(0x09a99e34), inner(0x09a99e70),
            inner(0x09a99eac), inner(0x09a99ee8), inner(0x09a99f24), inner(0x09a99f60), inner(0x09a99f9c),
            inner(0x09a99fd8), inner(0x09a9a014), inner(0x09a9a03c), resume(0x09a9a044));
// The first meeting wins over everything, then a requested topic, then the generic selector. The
// topic cases light the new-talk mark before they choose the page.
KIT_BODY(talk_page_select_id3) {
  TALKSTART_OPEN(talk_page_select_id3);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 81);
  // A topic requested at the first meeting is not looked at: page 14 opens even when the mode is
  // 36. With flag 81 recorded, the next visit goes on to the topic.
  if (TALKSTART_NO()) {
    KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 81, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    set_page(reg(R_S2), 14);
    goto tail;
  }
  KIT_LABEL(0x09a99c90);  // met before: by the mode word
  if (mode_of(reg(R_S2)) != TOPIC_MODE) goto generic;
  // Topic 34 becomes 0 and topic 48 becomes 14. A topic below 34 wraps around, 33 to 0xFFFFFFFF,
  // so the one unsigned test below refuses both sides.
  reg(R_V0) = kit::sub(topic_of(reg(R_S2)), 34);
  if (reg(R_V0) < 15) KIT_JUMP(psp_load_u32(kit::add(TALK_PAGE_CASES_ID3, kit::mul(4, reg(R_V0)))));
  // A topic outside 34 to 48 gets page 0 without the mark.
  set_page(reg(R_S2), 0);
  goto tail;
  // Page 23 unless the later-flag test answers yes, which gives 83. The page is chosen right after
  // that call because the answer lies in v0.
  ID3_TOPIC_PAGE(0x09a99ccc, 4, 23);
  ID3_TOPIC_PAGE(0x09a99d08, 5, 30);
  ID3_TOPIC_PAGE(0x09a99d44, 6, 38);
  ID3_TOPIC_PAGE(0x09a99d80, 7, 45);
  ID3_TOPIC_PAGE(0x09a99dbc, 8, 53);
  ID3_TOPIC_PAGE(0x09a99df8, 9, 60);
  // The pages are not in ascending order: 115, 120 and 125 sit between lower ones. The numbers
  // belong to their case addresses and must not be sorted.
  ID3_TOPIC_PAGE(0x09a99e34, 10, 115);
  ID3_TOPIC_PAGE(0x09a99e70, 11, 69);
  ID3_TOPIC_PAGE(0x09a99eac, 12, 120);
  ID3_TOPIC_PAGE(0x09a99ee8, 13, 76);
  ID3_TOPIC_PAGE(0x09a99f24, 14, 125);
  ID3_TOPIC_PAGE(0x09a99f60, 15, 88);
  ID3_TOPIC_PAGE(0x09a99f9c, 16, 97);
  // The later-flag test covers topics 34 to 46 only, so a topic of 47 gets the answer 0 there and
  // would keep its case's own page.
  ID3_TOPIC_PAGE(0x09a99fd8, 17, 105);
  // The one topic case without a later-flag test: page 130 is fixed.
  KIT_LABEL(0x09a9a014);
  KIT_CALL_NOADDR_WITH(18, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  set_page(reg(R_S2), 130);
  goto tail;
generic:
  // a0 and a1 are loaded again from the saved registers, because the flag test at the top used
  // them for its own arguments. The generic selector stands in for the page store, so none
  // follows.
  KIT_LABEL(0x09a9a03c);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL(0x09a9a03c, talk_select_generic);  // returns into tail_restore_s012_sp16
// Shared by the first meeting, the topic cases and the generic route; it restores the saved
// registers.
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// progress_flag_test(GameState, FLAG) at site P: set, the answer is 1.
#define LATER_FLAG_TEST(P, FLAG)                   \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);        \
  reg(R_A1) = (FLAG);                              \
  KIT_CALL(P, eboot::progress_flag_test);          \
  if (TALKSTART_YES()) {                           \
    reg(R_V0) = 1;                                 \
    goto done;                                     \
  }

// 0x09a9a060 topic_later_flag_test: a0 LobbyContext -> v0 1 when a progress flag of a later topic
// than the requested one (34 to 46) is set. 16-byte frame, ra +12. Each case tests a suffix of
// the topic flag ladder; the two shared tails return.
constexpr kit::frame_layout TOPIC_LATER_FLAG_TEST_FRAME{16, {{R_RA, 12}}};
// The inner addresses are the case starts and the two tails. Each resume address is a call site
// plus 8, the MIPS call and its delay slot: the call at 0x09a9a0a0 returns to 0x09a9a0a8. A
// changed site needs its resume entry changed with it.
KIT_ENTRIES(topic_later_flag_test, inner(0x09a9a098), resume(0x09a9a0a8), resume(0x09a9a0c8),
            resume(0x09a9a0e8), resume(0x09a9a108), resume(0x09a9a128), resume(0x09a9a148), resume(0x09a9a168),
            resume(0x09a9a188), resume(0x09a9a1a8), resume(0x09a9a1c8), resume(0x09a9a1e8), resume(0x09a9a208),
            resume(0x09a9a228), inner(0x09a9a244), resume(0x09a9a254), resume(0x09a9a274), resume(0x09a9a294),
            resume(0x09a9a2b4), resume(0x09a9a2d4), resume(0x09a9a2f4), resume(0x09a9a314), resume(0x09a9a334),
            resume(0x09a9a354), resume(0x09a9a374), resume(0x09a9a394), resume(0x09a9a3b4), inner(0x09a9a3d0),
            resume(0x09a9a3e0), resume(0x09a9a400), resume(0x09a9a420), resume(0x09a9a440), resume(0x09a9a460),
            resume(0x09a9a480), resume(0x09a9a4a0), resume(0x09a9a4c0), resume(0x09a9a4e0), resume(0x09a9a500),
            resume(0x09a9a520), inner(0x09a9a53c), resume(0x09a9a54c), resume(0x09a9a56c), resume(0x09a9a58c),
            resume(0x09a9a5ac), resume(0x09a9a5cc), resume(0x09a9a5ec), resume(0x09a9a60c), resume(0x09a9a62c),
            resume(0x09a9a64c), resume(0x09a9a66c), inner(0x09a9a688), resume(0x09a9a698), resume(0x09a9a6b8),
            resume(0x09a9a6d8), resume(0x09a9a6f8), resume(0x09a9a718), resume(0x09a9a738), resume(0x09a9a758),
            resume(0x09a9a778), resume(0x09a9a798), inner(0x09a9a7b4), resume(0x09a9a7c4), resume(0x09a9a7e4),
            resume(0x09a9a804), resume(0x09a9a824), resume(0x09a9a844), resume(0x09a9a864), resume(0x09a9a884),
            resume(0x09a9a8a4), inner(0x09a9a8c0), resume(0x09a9a8d0), resume(0x09a9a8f0), resume(0x09a9a910),
            resume(0x09a9a930), resume(0x09a9a950), resume(0x09a9a970), resume(0x09a9a990), inner(0x09a9a9ac),
            resume(0x09a9a9bc), resume(0x09a9a9dc), resume(0x09a9a9fc), resume(0x09a9aa1c), resume(0x09a9aa3c),
            resume(0x09a9aa5c), inner(0x09a9aa78), resume(0x09a9aa88), resume(0x09a9aaa8), resume(0x09a9aac8),
            resume(0x09a9aae8), resume(0x09a9ab08), inner(0x09a9ab24), resume(0x09a9ab34), resume(0x09a9ab54),
            resume(0x09a9ab74), resume(0x09a9ab94), inner(0x09a9abb0), resume(0x09a9abc0), resume(0x09a9abe0),
            resume(0x09a9ac00), inner(0x09a9ac1c), resume(0x09a9ac2c), resume(0x09a9ac4c), inner(0x09a9ac68),
            resume(0x09a9ac78), inner(0x09a9ac90), inner(0x09a9ac94));
// Jumps to the case for the requested topic, which asks for its flags one by one and stops at the
// first that is set. The ladder is not in numeric order, 447 stands between 87 and 88, so a
// comparison of flag numbers cannot replace the lists.
KIT_BODY(topic_later_flag_test) {
  KIT_BEGIN(topic_later_flag_test);
  KIT_FRAME_OPEN(TOPIC_LATER_FLAG_TEST_FRAME);
  // Unsigned again: topic 34 gives index 0, 46 gives 12, and anything below 34 wraps to a huge
  // value.
  reg(R_V0) = kit::sub(topic_of(reg(R_A0)), 34);
  if (reg(R_V0) < 13) KIT_JUMP(psp_load_u32(kit::add(LATER_FLAG_CASES, kit::mul(4, reg(R_V0)))));
  // Topics outside the range answer 0 without asking for a flag, so the caller keeps the topic's
  // own page.
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x09a9a098);  // flags 83, 84, 85, 86, 87, 447, 88, 448, 89, 449, 450, 451, 452
  // Each test loads a0 and a1 afresh, since the previous call may have changed them. With only 447
  // set, this case makes six calls, 83 to 87 and then 447, and answers 1.
  LATER_FLAG_TEST(0x09a9a0a0, 83);
  LATER_FLAG_TEST(0x09a9a0c0, 84);
  LATER_FLAG_TEST(0x09a9a0e0, 85);
  LATER_FLAG_TEST(0x09a9a100, 86);
  LATER_FLAG_TEST(0x09a9a120, 87);
  LATER_FLAG_TEST(0x09a9a140, 447);
  LATER_FLAG_TEST(0x09a9a160, 88);
  LATER_FLAG_TEST(0x09a9a180, 448);
  LATER_FLAG_TEST(0x09a9a1a0, 89);
  LATER_FLAG_TEST(0x09a9a1c0, 449);
  LATER_FLAG_TEST(0x09a9a1e0, 450);
  LATER_FLAG_TEST(0x09a9a200, 451);
  LATER_FLAG_TEST(0x09a9a220, 452);
  goto none_set;
  // One flag fewer than the case above. If 83 is the only flag set, this case answers 0 where the
  // one above answers 1.
  KIT_LABEL(0x09a9a244);  // flags 84, 85, 86, 87, 447, 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a24c, 84);
  LATER_FLAG_TEST(0x09a9a26c, 85);
  LATER_FLAG_TEST(0x09a9a28c, 86);
  LATER_FLAG_TEST(0x09a9a2ac, 87);
  LATER_FLAG_TEST(0x09a9a2cc, 447);
  LATER_FLAG_TEST(0x09a9a2ec, 88);
  LATER_FLAG_TEST(0x09a9a30c, 448);
  LATER_FLAG_TEST(0x09a9a32c, 89);
  LATER_FLAG_TEST(0x09a9a34c, 449);
  LATER_FLAG_TEST(0x09a9a36c, 450);
  LATER_FLAG_TEST(0x09a9a38c, 451);
  LATER_FLAG_TEST(0x09a9a3ac, 452);
  goto none_set;
  // The lists are written out in full instead of falling into one another, because every call has
  // its own site address. A flag added to the ladder has to go into each list that should see it.
  KIT_LABEL(0x09a9a3d0);  // flags 85, 86, 87, 447, 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a3d8, 85);
  LATER_FLAG_TEST(0x09a9a3f8, 86);
  LATER_FLAG_TEST(0x09a9a418, 87);
  LATER_FLAG_TEST(0x09a9a438, 447);
  LATER_FLAG_TEST(0x09a9a458, 88);
  LATER_FLAG_TEST(0x09a9a478, 448);
  LATER_FLAG_TEST(0x09a9a498, 89);
  LATER_FLAG_TEST(0x09a9a4b8, 449);
  LATER_FLAG_TEST(0x09a9a4d8, 450);
  LATER_FLAG_TEST(0x09a9a4f8, 451);
  LATER_FLAG_TEST(0x09a9a518, 452);
  goto none_set;
  // Ten flags, from 86 on; a set 83, 84 or 85 no longer counts.
  KIT_LABEL(0x09a9a53c);  // flags 86, 87, 447, 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a544, 86);
  LATER_FLAG_TEST(0x09a9a564, 87);
  LATER_FLAG_TEST(0x09a9a584, 447);
  LATER_FLAG_TEST(0x09a9a5a4, 88);
  LATER_FLAG_TEST(0x09a9a5c4, 448);
  LATER_FLAG_TEST(0x09a9a5e4, 89);
  LATER_FLAG_TEST(0x09a9a604, 449);
  LATER_FLAG_TEST(0x09a9a624, 450);
  LATER_FLAG_TEST(0x09a9a644, 451);
  LATER_FLAG_TEST(0x09a9a664, 452);
  goto none_set;
  // The last list that holds 87. After it only 88 and 89 remain of the low numbers, mixed with the
  // 447 to 452 group.
  KIT_LABEL(0x09a9a688);  // flags 87, 447, 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a690, 87);
  LATER_FLAG_TEST(0x09a9a6b0, 447);
  LATER_FLAG_TEST(0x09a9a6d0, 88);
  LATER_FLAG_TEST(0x09a9a6f0, 448);
  LATER_FLAG_TEST(0x09a9a710, 89);
  LATER_FLAG_TEST(0x09a9a730, 449);
  LATER_FLAG_TEST(0x09a9a750, 450);
  LATER_FLAG_TEST(0x09a9a770, 451);
  LATER_FLAG_TEST(0x09a9a790, 452);
  goto none_set;
  // Starts at 447, which comes before 88 in the ladder, so 88 and 89 still count as later here.
  KIT_LABEL(0x09a9a7b4);  // flags 447, 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a7bc, 447);
  LATER_FLAG_TEST(0x09a9a7dc, 88);
  LATER_FLAG_TEST(0x09a9a7fc, 448);
  LATER_FLAG_TEST(0x09a9a81c, 89);
  LATER_FLAG_TEST(0x09a9a83c, 449);
  LATER_FLAG_TEST(0x09a9a85c, 450);
  LATER_FLAG_TEST(0x09a9a87c, 451);
  LATER_FLAG_TEST(0x09a9a89c, 452);
  goto none_set;
  // 447 is gone from this list although its number is higher than 88: being later depends on the
  // place in the ladder.
  KIT_LABEL(0x09a9a8c0);  // flags 88, 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a8c8, 88);
  LATER_FLAG_TEST(0x09a9a8e8, 448);
  LATER_FLAG_TEST(0x09a9a908, 89);
  LATER_FLAG_TEST(0x09a9a928, 449);
  LATER_FLAG_TEST(0x09a9a948, 450);
  LATER_FLAG_TEST(0x09a9a968, 451);
  LATER_FLAG_TEST(0x09a9a988, 452);
  goto none_set;
  // 448 comes before 89 for the same reason.
  KIT_LABEL(0x09a9a9ac);  // flags 448, 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9a9b4, 448);
  LATER_FLAG_TEST(0x09a9a9d4, 89);
  LATER_FLAG_TEST(0x09a9a9f4, 449);
  LATER_FLAG_TEST(0x09a9aa14, 450);
  LATER_FLAG_TEST(0x09a9aa34, 451);
  LATER_FLAG_TEST(0x09a9aa54, 452);
  goto none_set;
  // With only 452 set, all five tests run and the last one gives the 1.
  KIT_LABEL(0x09a9aa78);  // flags 89, 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9aa80, 89);
  LATER_FLAG_TEST(0x09a9aaa0, 449);
  LATER_FLAG_TEST(0x09a9aac0, 450);
  LATER_FLAG_TEST(0x09a9aae0, 451);
  LATER_FLAG_TEST(0x09a9ab00, 452);
  goto none_set;
  // From here on the ladder runs in numeric order, 449 to 452.
  KIT_LABEL(0x09a9ab24);  // flags 449, 450, 451, 452
  LATER_FLAG_TEST(0x09a9ab2c, 449);
  LATER_FLAG_TEST(0x09a9ab4c, 450);
  LATER_FLAG_TEST(0x09a9ab6c, 451);
  LATER_FLAG_TEST(0x09a9ab8c, 452);
  goto none_set;
  // A set 449 no longer counts; three tests remain.
  KIT_LABEL(0x09a9abb0);  // flags 450, 451, 452
  LATER_FLAG_TEST(0x09a9abb8, 450);
  LATER_FLAG_TEST(0x09a9abd8, 451);
  LATER_FLAG_TEST(0x09a9abf8, 452);
  goto none_set;
  // The two last flags of the ladder.
  KIT_LABEL(0x09a9ac1c);  // flags 451, 452
  LATER_FLAG_TEST(0x09a9ac24, 451);
  LATER_FLAG_TEST(0x09a9ac44, 452);
  goto none_set;
  // A single test, and no goto after it: when 452 is clear, control falls into the shared tail
  // below, so this case has to stay directly above it.
  KIT_LABEL(0x09a9ac68);  // flags 452
  LATER_FLAG_TEST(0x09a9ac70, 452);
// Reached when a case has asked for all its flags and found none set.
none_set:
  KIT_LABEL(0x09a9ac90);  // return_false_ra_sp16
  reg(R_V0) = 0;
// v0 already holds the answer on every route to this point, 1 from a test that found its flag or 0
// from the lines above, and nothing after it may write v0.
done:
  KIT_LABEL(0x09a9ac94);  // return_ra_sp16
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
