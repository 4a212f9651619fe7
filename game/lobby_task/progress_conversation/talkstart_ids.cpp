// The conversation-start handlers of talk ids 4 to 8, 13 and 14: the page of a requested topic,
// stage ladders whose flags a real conversation records once, and the generic start-page table
// otherwise. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/talkstart_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// The mode word under which a handler reads context word 4 as the requested topic. Each handler
// that uses topic_of checks this mode first; in other modes the word is not looked at.
constexpr u32 TOPIC_MODE = 36;
// The mode word under which talk id 6 walks its tier ladder.
constexpr u32 TIER_MODE = 35;

// Stores a halfword, so only the low 16 bits of page are kept.
void set_page(u32 ctx, u32 page) { psp_store_u16(kit::add(ctx, LOBBY_CONTEXT_TALK_PAGE), page); }
u32 mode_of(u32 ctx) { return psp_load_u32(kit::add(ctx, LOBBY_CONTEXT_MODE)); }
u32 topic_of(u32 ctx) { return psp_load_u32(kit::add(ctx, LOBBY_CONTEXT_WORD_4)); }

}  // namespace

// A rung of a ladder: TEST (a condition call) holds and FLAG is clear, else on to NEXT (call N2
// for the flag).
#define LADDER_RUNG(N, TEST, FLAG, NEXT)                                                             \
  TEST;                                                                                              \
  if (!TALKSTART_YES()) goto NEXT;                                                                   \
  KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG); \
  if (!TALKSTART_NO()) goto NEXT

// 0x09a9adf8 talkstart_id4: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. The first
// meeting records flag 43 (page 0); then the pages of topics 31 to 33, or a page by the game's
// progress grade. v1 holds the page.
KIT_ENTRIES(talkstart_id4);
// The first meeting comes before everything else: while flag 43 is clear, even a request for topic
// 33 gets page 0. Only after that do the topic and then the progress grade decide.
KIT_BODY(talkstart_id4) {
  TALKSTART_OPEN(talkstart_id4);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 43);
  // TALKSTART_YES and TALKSTART_NO judge the result of the call just before them, so no other call
  // may be put between the two.
  if (TALKSTART_NO()) {
    KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 43, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    reg(R_V1) = 0;
  } else if (mode_of(reg(R_S2)) == TOPIC_MODE) {
    if (topic_of(reg(R_S2)) == 33) {
      KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      reg(R_V1) = 17;
    } else if (topic_of(reg(R_S2)) == 32) {
      KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      reg(R_V1) = 14;
    } else if (topic_of(reg(R_S2)) == 31) {
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      reg(R_V1) = 10;
    } else {
      // An unlisted topic shares page 0 with the first meeting, but records no flag and does not
      // call talk_new_mark_set.
      reg(R_V1) = 0;
    }
  } else {
    // The grade is a single byte: 0 gives page 9, 3 and 4 give page 7, and the rest, such as 1, 2
    // or 5, give page 6. These pages can repeat on each talk, as nothing is recorded for them.
    reg(R_V0) = psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PROGRESS_GRADE));
    if (reg(R_V0) == 0) {
      reg(R_V1) = 9;
    } else if (reg(R_V0) == 3 || reg(R_V0) == 4) {
      reg(R_V1) = 7;
    } else {
      reg(R_V1) = 6;
    }
  }
  set_page(reg(R_S2), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9afa0 talkstart_id5: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Ranked rules
// of flags, then the ladder 42, 41, 40, 39 of level ops; each rule's evaluation starts at its own
// entry. v1 holds the page.
KIT_ENTRIES(talkstart_id5, inner(0x09a9b028), inner(0x09a9b090), inner(0x09a9b09c), inner(0x09a9b144),
            inner(0x09a9b1cc), inner(0x09a9b244), inner(0x09a9b2b8));
// The rules are ranked, and the first that applies decides. Flag 99 opens a page once, flag 7 then
// splits the path, and the ladder is reached only with 7, 38 and 37 all set. Rules that show a
// page once record their own flag, which makes the next talk fall through to a lower rule.
KIT_BODY(talkstart_id5) {
  TALKSTART_OPEN(talkstart_id5);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 99);
  // Page 34 needs 99 set and 95 still clear. Once 95 is recorded, or while 99 is not set, control
  // drops to the flag 7 rule as if this block were not there.
  if (TALKSTART_YES()) {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 95);
    if (TALKSTART_NO()) {
      KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 95, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      reg(R_V1) = 34;
      goto store;
    }
  }
  KIT_LABEL(0x09a9b028);  // rules 2 to 4: flag 7
  KIT_CALL_NOADDR_WITH(5, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 7);
  // Without flag 7 the ladder is skipped entirely and flag 94 at the bottom picks between two
  // pages.
  if (!TALKSTART_YES()) goto flag94;
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 38);
  // The first talk after flag 7 is set opens page 5 and records 38; later talks pass this test and
  // go on to flag 37.
  if (TALKSTART_NO()) {
    KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 38, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    reg(R_V1) = 5;
    goto store;
  }
  KIT_LABEL(0x09a9b090);  // rule 5: flag 37
  KIT_CALL_NOADDR_WITH(9, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 37);
  // Flag 37 is the gate to the ladder. While it is clear the page is 0, with no flag recorded,
  // even if a condition of the ladder holds.
  if (!TALKSTART_YES()) {
    reg(R_V1) = 0;
    goto store;
  }
  KIT_LABEL(0x09a9b09c);
  // The rung number is pasted together with 2 to number the flag call: rung 10 gives 102, which
  // fits between the condition call 101 and the first recording call 103. A new rung needs a
  // number whose pasted result is still free in this function.
  LADDER_RUNG(10, KIT_CALL_NOADDR_WITH(101, ::game::game_sub::record_op_dispatch15,
                                       psp_load_u32(ID_CONDITION_OBJECT_PTR), 6), 42, rung41);
  // The rung records its own flag and those below it, so a lower page does not turn up later.
  // After page 22 all four are recorded and the ladder yields page 0 from then on.
  KIT_CALL_NOADDR_WITH(103, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 42, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(104, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 41, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(105, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 40, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(106, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 39, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(107, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 22;
  goto store;
rung41:
  KIT_LABEL(0x09a9b144);
  LADDER_RUNG(11, KIT_CALL_NOADDR_WITH(111, ::game::game_sub::record_op_dispatch15,
                                       psp_load_u32(ID_CONDITION_OBJECT_PTR), 5), 41, rung40);
  // Flag 42 is not recorded here, so page 22 can still open once condition 6 holds.
  KIT_CALL_NOADDR_WITH(113, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 41, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(114, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 40, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(115, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 39, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(116, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 20;
  goto store;
rung40:
  KIT_LABEL(0x09a9b1cc);
  // The condition numbers skip 4: the rungs test 6, 5, 3 and 2, so they cannot be derived from the
  // flag numbers.
  LADDER_RUNG(12, KIT_CALL_NOADDR_WITH(121, ::game::game_sub::record_op_dispatch15,
                                       psp_load_u32(ID_CONDITION_OBJECT_PTR), 3), 40, rung39);
  KIT_CALL_NOADDR_WITH(123, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 40, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(124, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 39, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(125, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 18;
  goto store;
rung39:
  KIT_LABEL(0x09a9b244);
  LADDER_RUNG(13, KIT_CALL_NOADDR_WITH(131, ::game::game_sub::record_op_dispatch15,
                                       psp_load_u32(ID_CONDITION_OBJECT_PTR), 2), 39, none);
  KIT_CALL_NOADDR_WITH(133, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 39, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(134, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 16;
  goto store;
none:
  // Reached when no rung has both its condition and a clear flag. The exit records nothing.
  reg(R_V1) = 0;
  goto store;
flag94:
  KIT_LABEL(0x09a9b2b8);  // rules 2 and 3: flag 94, while flag 7 is not set
  KIT_CALL_NOADDR_WITH(14, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 94);
  // While flag 7 is not set, the first talk opens page 27 and records 94, and later ones repeat
  // page 24 without calling talk_new_mark_set.
  if (TALKSTART_NO()) {
    KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 94, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(16, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    reg(R_V1) = 27;
  } else {
    reg(R_V1) = 24;
  }
store:
  set_page(reg(R_S2), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9b3c0 talkstart_id6: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Topic 30's
// page; in mode 35 the tier ladder 409, 408, 407, 33, 32, 31, 30, each tier at its own entry;
// otherwise the generic table. v1 holds the page.
KIT_ENTRIES(talkstart_id6, inner(0x09a9b410), inner(0x09a9b4e4), inner(0x09a9b59c), inner(0x09a9b644),
            inner(0x09a9b6dc), inner(0x09a9b764), inner(0x09a9b7dc), inner(0x09a9b844));
// The mode word picks one of three ways: a requested topic in mode 36, the tier ladder in mode 35,
// and the generic table in the remaining modes. The first two leave their page in v1 for the
// shared store; the generic selector stores its own.
KIT_BODY(talkstart_id6) {
  TALKSTART_OPEN(talkstart_id6);
  if (mode_of(reg(R_S2)) == TOPIC_MODE) {
    if (topic_of(reg(R_S2)) == 30) {
      KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      reg(R_V1) = 6;
    } else {
      reg(R_V1) = 0;
    }
    goto store;
  }
  if (mode_of(reg(R_S2)) != TIER_MODE) {
    // No call has been made yet, so a0 to a2 still hold the received arguments and can be handed
    // on as they are.
    KIT_CALL_NOADDR(2, talk_select_generic);
    // Returns here and does not go to store, because the selector has already written the page and
    // the shared store would overwrite it with whatever v1 holds.
    KIT_FRAME_RETURN();
  }
  KIT_LABEL(0x09a9b410);  // tier 1
  // Tier 1 wants condition 14 and a clear flag 409. If 14 holds but 409 is set, the search goes on
  // with tier 2, whose flag 408 was recorded along with 409 and so closes it too.
  LADDER_RUNG(3, KIT_CALL_NOADDR_WITH(31, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 14), 409, tier2);
  // All seven tier flags are recorded at once, so after page 60 the ladder ends at page 15 on the
  // next talk.
  KIT_CALL_NOADDR_WITH(33, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 409, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(34, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 408, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(35, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 407, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(36, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 33, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(37, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 32, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(38, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(39, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(40, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 60;
  goto store;
tier2:
  KIT_LABEL(0x09a9b4e4);
  // Flag 409 stays clear when this tier opens, which keeps page 60 available for the time
  // condition 14 holds.
  LADDER_RUNG(4, KIT_CALL_NOADDR_WITH(41, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 11), 408, tier3);
  KIT_CALL_NOADDR_WITH(43, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 408, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(44, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 407, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(45, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 33, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(46, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 32, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(47, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(48, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(49, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 55;
  goto store;
tier3:
  KIT_LABEL(0x09a9b59c);
  // Flags 407 to 409 mark the three highest tiers and 30 to 33 the four below. The recording calls
  // therefore step from 407 straight to 33.
  LADDER_RUNG(5, KIT_CALL_NOADDR_WITH(51, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 10), 407, tier4);
  KIT_CALL_NOADDR_WITH(53, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 407, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(54, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 33, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(55, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 32, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(56, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(57, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(58, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 49;
  goto store;
tier4:
  KIT_LABEL(0x09a9b644);
  // With condition 7 holding and 33 clear this opens page 28 and records 33, 32, 31 and 30. The
  // next talk then finds these four tiers closed.
  LADDER_RUNG(6, KIT_CALL_NOADDR_WITH(61, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 7), 33, tier5);
  KIT_CALL_NOADDR_WITH(63, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 33, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(64, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 32, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(65, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(66, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(67, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 28;
  goto store;
tier5:
  KIT_LABEL(0x09a9b6dc);  // the only tier whose condition is a condition id
  // The test goes to id_condition_checks with id 20, not to record_op_dispatch15 with a condition
  // number. Both take the same object and their results are judged alike, so the two numbers are
  // easy to confuse when a tier is edited.
  LADDER_RUNG(7, KIT_CALL_NOADDR_WITH(71, ::game::game_sub::id_condition_checks,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 20), 32, tier6);
  KIT_CALL_NOADDR_WITH(73, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 32, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(74, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(75, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(76, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 26;
  goto store;
tier6:
  KIT_LABEL(0x09a9b764);
  // Opening this tier records 31 and 30 but not 32, so tier 5 can still open later, when id 20
  // holds.
  LADDER_RUNG(8, KIT_CALL_NOADDR_WITH(81, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 5), 31, tier7);
  KIT_CALL_NOADDR_WITH(83, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 31, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(84, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(85, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 23;
  goto store;
tier7:
  KIT_LABEL(0x09a9b7dc);
  // The lowest tier records just its own flag; a failed test here leads to the fallback page,
  // since no tier is left.
  LADDER_RUNG(9, KIT_CALL_NOADDR_WITH(91, ::game::game_sub::record_op_dispatch15,
                                      psp_load_u32(ID_CONDITION_OBJECT_PTR), 2), 30, no_tier);
  KIT_CALL_NOADDR_WITH(93, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 30, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(94, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 19;
  goto store;
no_tier:
  KIT_LABEL(0x09a9b844);
  // The fallback of this ladder is page 15, whereas the ladder of talk id 5 ends at page 0. It
  // records nothing and can repeat on each talk.
  reg(R_V1) = 15;
store:
  set_page(reg(R_S2), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9b8c8 talkstart_id7: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Topic 0's page
// 3; outside mode 36 page 4 until flag 90 is recorded, then the generic table.
KIT_ENTRIES(talkstart_id7);
// Each branch writes the page itself, or lets the generic selector do it, so there is no shared
// store at the end.
KIT_BODY(talkstart_id7) {
  TALKSTART_OPEN(talkstart_id7);
  if (mode_of(reg(R_S2)) == TOPIC_MODE) {
    // Topic 0 is a real topic here, so a zero topic word counts as a request and opens page 3.
    // Neither result records a flag or calls talk_new_mark_set.
    set_page(reg(R_S2), topic_of(reg(R_S2)) == 0 ? 3 : 0);
  } else {
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 90);
    // Page 4 is shown until flag 90 is recorded. A probe hands its argument to the recording call,
    // as in the other handlers.
    if (TALKSTART_NO()) {
      KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 90, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
      set_page(reg(R_S2), 4);
    } else {
      // The arguments are loaded again from the saved registers because the flag test before this
      // has used a0 and a1. Talk id 6 can skip this, having made no call by that point.
      KIT_CALL_NOADDR_WITH(4, talk_select_generic, reg(R_S2), reg(R_S1), reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9ba58 talkstart_id8: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Topic 23
// records flag 1 (page 93), topic 22 page 73; outside mode 36 the generic table.
KIT_ENTRIES(talkstart_id8);
// The three outcomes in mode 36 depend on the topic alone. Flag 1 is recorded but not tested here,
// so topic 23 opens page 93 each time it is requested.
KIT_BODY(talkstart_id8) {
  TALKSTART_OPEN(talkstart_id8);
  if (mode_of(reg(R_S2)) != TOPIC_MODE) {
    // Still ahead of any other call, so the selector receives a0 to a2 unchanged. It also stores
    // the page.
    KIT_CALL_NOADDR(1, talk_select_generic);
  } else if (topic_of(reg(R_S2)) == 23) {
    KIT_CALL_NOADDR_WITH(2, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 1, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    set_page(reg(R_S2), 93);
  } else if (topic_of(reg(R_S2)) == 22) {
    // Topic 22 calls talk_new_mark_set but, unlike topic 23, records no progress flag.
    KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
    set_page(reg(R_S2), 73);
  } else {
    set_page(reg(R_S2), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9bb50 talkstart_id13: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. Topic 24's page
// 103; outside mode 36 the generic table. 16-byte frame, ra +12 only.
constexpr kit::frame_layout TALKSTART_ID13_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(talkstart_id13);
// No saved register is needed: a0 is read only before a call is made, and on the topic path no
// call follows. The frame keeps ra alone, for the sake of the call to the generic selector. If a
// call is added ahead of the page store, the context has to be saved first.
KIT_BODY(talkstart_id13) {
  KIT_BEGIN(talkstart_id13);
  KIT_FRAME_OPEN(TALKSTART_ID13_FRAME);
  if (mode_of(reg(R_A0)) != TOPIC_MODE) {
    KIT_CALL_NOADDR(1, talk_select_generic);
  } else {
    // Topic 24 opens page 103 without calling talk_new_mark_set, in contrast to the topic pages of
    // talk ids 4, 6 and 8.
    set_page(reg(R_A0), topic_of(reg(R_A0)) == 24 ? 103 : 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A page case of talk id 14 that lights the new-talk mark (a0-a2 as received) and opens PAGE
// (call N).
#define ID14_PAGE(A, N, PAGE)              \
  KIT_LABEL(A);                            \
  KIT_CALL_NOADDR(N, talk_new_mark_set);   \
  set_page(reg(R_S0), PAGE);               \
  goto tail

// The same for a reward topic: page 193 while the story chain has moved past it (calls N1, N2).
#define ID14_REWARD_PAGE(A, N, PAGE)                        \
  KIT_LABEL(A);                                             \
  KIT_CALL_NOADDR(N##1, talk_new_mark_set);                 \
  reg(R_A0) = reg(R_S0);                                    \
  KIT_CALL_NOADDR(N##2, topic_reward_superseded);           \
  set_page(reg(R_S0), TALKSTART_YES() ? 193 : (PAGE));      \
  goto tail

// 0x09a9c558 talkstart_id14: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. The pages of
// topics 49 to 77 through the case table; outside mode 36 the generic table. 16-byte frame: s0
// the context +8, ra +12.
constexpr kit::frame_layout TALKSTART_ID14_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The first 29 addresses are the page cases, one for each slot of the jump table, and the last is
// the shared tail. Each must match a KIT_LABEL in the body, because the jump target is an address
// read from guest memory.
KIT_ENTRIES(talkstart_id14, inner(0x09a9c5a4), inner(0x09a9c5b4), inner(0x09a9c5c8), inner(0x09a9c5dc),
            inner(0x09a9c5f0), inner(0x09a9c604), inner(0x09a9c618), inner(0x09a9c62c), inner(0x09a9c640),
            inner(0x09a9c674), inner(0x09a9c688), inner(0x09a9c6bc), inner(0x09a9c6d0), inner(0x09a9c704),
            inner(0x09a9c718), inner(0x09a9c74c), inner(0x09a9c760), inner(0x09a9c794), inner(0x09a9c7c8),
            inner(0x09a9c7dc), inner(0x09a9c7f0), inner(0x09a9c824), inner(0x09a9c838), inner(0x09a9c86c),
            inner(0x09a9c880), inner(0x09a9c8b4), inner(0x09a9c8c8), inner(0x09a9c8dc), inner(0x09a9c8f0),
            inner(0x09a9c918));
KIT_BODY(talkstart_id14) {
  KIT_BEGIN(talkstart_id14);
  KIT_FRAME_OPEN(TALKSTART_ID14_FRAME);
  // Only the context is saved. The character and the probe argument stay in a1 and a2, where the
  // first call of each case needs them, so no call may be placed between here and the jump.
  reg(R_S0) = reg(R_A0);
  if (mode_of(reg(R_S0)) != TOPIC_MODE) {
    KIT_CALL_NOADDR(1, talk_select_generic);
    goto tail;
  }
  // Subtracting 49 and comparing unsigned checks both ends at once. Topic 49 gives 0 and topic 77
  // gives 28, which pass; 78 gives 29 and is rejected, and 48 wraps to 0xFFFFFFFF and is rejected
  // as well.
  reg(R_V0) = kit::sub(topic_of(reg(R_S0)), 49);
  if (reg(R_V0) >= 29) {
    // An unlisted topic gets page 0 and skips talk_new_mark_set.
    set_page(reg(R_S0), 0);
    goto tail;
  }
  // Each slot is 4 bytes, so topic 52 has index 3 and reads the word at offset 12. Which topic
  // reaches which page is decided by that table, not by the order of the cases below. The range
  // check above is what keeps the read inside the 29 slots.
  KIT_JUMP(psp_load_u32(kit::add(TALK14_PAGE_CASES, kit::mul(4, reg(R_V0)))));
  // This case stores page 0 too, but calls talk_new_mark_set first, which the out-of-range path
  // does not do.
  ID14_PAGE(0x09a9c5a4, 2, 0);
  ID14_PAGE(0x09a9c5b4, 3, 189);
  // Two labels lead to the same page 189. Both are kept because the table jumps to addresses, and
  // each address needs its own label.
  ID14_PAGE(0x09a9c5c8, 4, 189);
  ID14_PAGE(0x09a9c5dc, 5, 185);
  ID14_PAGE(0x09a9c5f0, 6, 110);
  ID14_PAGE(0x09a9c604, 7, 115);
  ID14_PAGE(0x09a9c618, 8, 120);
  ID14_PAGE(0x09a9c62c, 9, 125);
  // Number 10 is pasted into calls 101 and 102. The mark comes first, while a0 to a2 are still as
  // received, and a0 is then reloaded for topic_reward_superseded. A yes replaces page 128 with
  // 193, so the mark call happens in either outcome.
  ID14_REWARD_PAGE(0x09a9c640, 10, 128);
  ID14_PAGE(0x09a9c674, 11, 132);
  ID14_REWARD_PAGE(0x09a9c688, 12, 138);
  ID14_PAGE(0x09a9c6bc, 13, 149);
  ID14_REWARD_PAGE(0x09a9c6d0, 14, 153);
  ID14_PAGE(0x09a9c704, 15, 157);
  ID14_REWARD_PAGE(0x09a9c718, 16, 161);
  ID14_PAGE(0x09a9c74c, 17, 165);
  ID14_REWARD_PAGE(0x09a9c760, 18, 169);
  ID14_REWARD_PAGE(0x09a9c794, 19, 177);
  ID14_PAGE(0x09a9c7c8, 20, 183);
  // The page numbers do not rise steadily from here on: 244 comes between 183 and 199, and 259
  // before 254. A page cannot be worked out from its place in the list.
  ID14_PAGE(0x09a9c7dc, 21, 244);
  ID14_REWARD_PAGE(0x09a9c7f0, 22, 199);
  ID14_PAGE(0x09a9c824, 23, 208);
  ID14_REWARD_PAGE(0x09a9c838, 24, 213);
  ID14_PAGE(0x09a9c86c, 25, 218);
  ID14_REWARD_PAGE(0x09a9c880, 26, 224);
  ID14_PAGE(0x09a9c8b4, 27, 229);
  ID14_PAGE(0x09a9c8c8, 28, 237);
  ID14_PAGE(0x09a9c8dc, 29, 259);
  ID14_PAGE(0x09a9c8f0, 30, 254);
tail:
  // The tail stores no page, since each path that arrives here has already set one or left that to
  // the generic selector. A new path has to do the same before it jumps here.
  KIT_LABEL(0x09a9c918);  // talkstart_id14_tail
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
