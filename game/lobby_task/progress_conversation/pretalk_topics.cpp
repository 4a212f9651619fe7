// The pre-talk handlers that choose a conversation topic by priority rules of progress flags and
// game_sub conditions (topics 1 to 21, 22 to 24, 30 to 48, 0), or open a lobby screen in its
// place. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/pretalk_steps.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// Whether the last call's answer is 1 (or 0) in its low byte, as every result here is judged.
bool yes() { return (reg(R_V0) & 0xFF) == 1; }
bool no() { return (reg(R_V0) & 0xFF) == 0; }

// Byte +0 of the mode-9 screen at this value opens that screen.
constexpr u32 MODE9_REQUESTED = 0xFF;

}  // namespace

// A rule: condition ID holds and flag FLAG is clear, then topic TOPIC; else on (calls N1 to N3).
#define PRETALK_RULE(N, ID, FLAG, TOPIC)                                                                        \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), ID); \
  if (yes()) {                                                                                                  \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG);          \
    if (no()) {                                                                                                 \
      PRETALK_TOPIC(N##3, TOPIC);                                                                               \
    }                                                                                                           \
  }

// The same with the level operation OP.
#define PRETALK_OP_RULE(N, OP, FLAG, TOPIC)                                                              \
  KIT_CALL_NOADDR_WITH(N##1, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), OP); \
  if (yes()) {                                                                                           \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG);   \
    if (no()) {                                                                                          \
      PRETALK_TOPIC(N##3, TOPIC);                                                                        \
    }                                                                                                    \
  }

// The item screen's bytes cleared, then mode MODE (call N).
#define PRETALK_ITEM_SCREEN(N, MODE) PRETALK_SCREEN(N, ITEM_SCREEN_PTR, b32_b33_clear, MODE)

// 0x09a98568 pretalk_topics1_21: a0 LobbyContext. The opening topics 1 to 4 by flags alone; past
// the gate of condition 7 the first rule due among topics 5 to 21 writes over them, or the lobby
// menu opens (the opening's topic code kept).
KIT_ENTRIES(pretalk_topics1_21);
KIT_BODY(pretalk_topics1_21) {
  PRETALK_OPEN(pretalk_topics1_21);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 44);
  if (yes()) {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 383);
    if (no()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      KIT_CALL_NOADDR(3, topic_request);
    }
  } else {
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 383);
    if (no()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, topic_request);
    } else {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 4);
      if (no()) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 2;
        KIT_CALL_NOADDR(7, topic_request);
      } else {
        KIT_CALL_NOADDR_WITH(8, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 384);
        if (no()) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 3;
          KIT_CALL_NOADDR(9, topic_request);
        }
      }
    }
  }
  KIT_CALL_NOADDR_WITH(10, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 7);
  if (!yes()) goto done;
  PRETALK_RULE(11, 100, 400, 20);
  PRETALK_RULE(12, 9, 385, 5);
  PRETALK_RULE(13, 10, 386, 6);
  PRETALK_RULE(14, 11, 387, 7);
  PRETALK_RULE(15, 12, 388, 8);
  PRETALK_RULE(16, 13, 389, 9);
  PRETALK_RULE(17, 14, 390, 10);
  PRETALK_RULE(18, 15, 391, 11);
  PRETALK_RULE(19, 16, 392, 12);
  PRETALK_RULE(20, 17, 393, 13);
  PRETALK_RULE(21, 18, 394, 14);
  PRETALK_RULE(22, 19, 395, 15);
  // Condition 20 with record id 10501, through its own wrapper (a1 not read).
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  KIT_CALL_NOADDR(23, game_sub::id_condition_wrapper);
  if (yes()) {
    KIT_CALL_NOADDR_WITH(24, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 396);
    if (no()) {
      PRETALK_TOPIC(25, 16);
    }
  }
  PRETALK_RULE(26, 21, 397, 17);
  PRETALK_RULE(27, 22, 398, 18);
  PRETALK_RULE(28, 43, 399, 19);
  PRETALK_RULE(29, 126, 401, 21);
  PRETALK_MENU(30, 0);
  PRETALK_CLOSE();
}

// 0x09a98de8 pretalk_mode3_k1: a0 LobbyContext: the item screen, mode 3.
KIT_ENTRIES(pretalk_mode3_k1);
KIT_BODY(pretalk_mode3_k1) {
  PRETALK_OPEN(pretalk_mode3_k1);
  PRETALK_ITEM_SCREEN(1, 3);
  PRETALK_CLOSE();
}

// 0x09a99380 pretalk_mode10: a0 LobbyContext: the item screen, mode 10.
KIT_ENTRIES(pretalk_mode10);
KIT_BODY(pretalk_mode10) {
  PRETALK_OPEN(pretalk_mode10);
  PRETALK_ITEM_SCREEN(1, 10);
  PRETALK_CLOSE();
}

// One of the paired rows of the topic chooser: FIRST holds and the choice flag CHOICE is set, or
// else SECOND holds and CHOICE is clear; then FINAL clear requests TOPIC (calls N1 to N6, labels
// L_final and L_next).
#define PRETALK_PAIRED_ROW(N, L, FIRST, SECOND, CHOICE, FINAL, TOPIC)                                    \
  FIRST;                                                                                                 \
  if (yes()) {                                                                                           \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), CHOICE); \
    if (yes()) goto L##_final;                                                                           \
  }                                                                                                      \
  SECOND;                                                                                                \
  if (!yes()) goto L##_next;                                                                             \
  KIT_CALL_NOADDR_WITH(N##4, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), CHOICE);   \
  if (!no()) goto L##_next;                                                                              \
  L##_final:                                                                                             \
  KIT_CALL_NOADDR_WITH(N##5, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FINAL);    \
  if (no()) {                                                                                            \
    PRETALK_TOPIC(N##6, TOPIC);                                                                          \
  }                                                                                                      \
  L##_next:

// One of the either-or rows: FIRST holds, or only when it fails SECOND; then FLAG clear requests
// TOPIC (calls N1 to N4).
#define PRETALK_EITHER_ROW(N, FIRST, SECOND, FLAG, TOPIC)                                              \
  FIRST;                                                                                               \
  if (!yes()) {                                                                                        \
    SECOND;                                                                                            \
  }                                                                                                    \
  if (yes()) {                                                                                         \
    KIT_CALL_NOADDR_WITH(N##3, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG); \
    if (no()) {                                                                                        \
      PRETALK_TOPIC(N##4, TOPIC);                                                                      \
    }                                                                                                  \
  }

// 0x09a995a0 pretalk_topics34_48: a0 LobbyContext. Past flag 81, the first topic due among 34 to
// 48; otherwise the item screen in mode 11.
KIT_ENTRIES(pretalk_topics34_48);
KIT_BODY(pretalk_topics34_48) {
  PRETALK_OPEN(pretalk_topics34_48);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 81);
  if (no()) goto item_screen;
  PRETALK_OP_RULE(2, 14, 453, 48);
  PRETALK_OP_RULE(3, 12, 452, 47);
  PRETALK_OP_RULE(4, 11, 451, 46);
  PRETALK_OP_RULE(5, 10, 450, 45);
  PRETALK_EITHER_ROW(6, KIT_CALL_NOADDR_WITH(61, ::game::game_sub::id_condition_checks,
                                             psp_load_u32(ID_CONDITION_OBJECT_PTR), 40), KIT_CALL_NOADDR_WITH(62, ::game::game_sub::id_condition_checks,
                                                                        psp_load_u32(ID_CONDITION_OBJECT_PTR), 105), 89, 43);
  PRETALK_PAIRED_ROW(7, row7, KIT_CALL_NOADDR_WITH(71, ::game::game_sub::id_condition_checks,
                                                   psp_load_u32(ID_CONDITION_OBJECT_PTR), 40), KIT_CALL_NOADDR_WITH(73,
                                                                              ::game::game_sub::id_condition_checks,
                                                                              psp_load_u32(ID_CONDITION_OBJECT_PTR),
                                                                              105), 456, 449, 44);
  PRETALK_EITHER_ROW(8, KIT_CALL_NOADDR_WITH(81, ::game::game_sub::id_condition_checks,
                                             psp_load_u32(ID_CONDITION_OBJECT_PTR), 38), KIT_CALL_NOADDR_WITH(82, ::game::game_sub::id_condition_checks,
                                                                        psp_load_u32(ID_CONDITION_OBJECT_PTR), 103), 88, 41);
  PRETALK_PAIRED_ROW(9, row9, KIT_CALL_NOADDR_WITH(91, ::game::game_sub::id_condition_checks,
                                                   psp_load_u32(ID_CONDITION_OBJECT_PTR), 38), KIT_CALL_NOADDR_WITH(93,
                                                                              ::game::game_sub::id_condition_checks,
                                                                              psp_load_u32(ID_CONDITION_OBJECT_PTR),
                                                                              103), 455, 448, 42);
  PRETALK_EITHER_ROW(10, KIT_CALL_NOADDR_WITH(101, game_sub::record_op_dispatch15,
                                              psp_load_u32(ID_CONDITION_OBJECT_PTR), 7), KIT_CALL_NOADDR_WITH(102, ::game::game_sub::id_condition_checks,
                                                                  psp_load_u32(ID_CONDITION_OBJECT_PTR), 101), 87, 39);
  PRETALK_PAIRED_ROW(11, row11, KIT_CALL_NOADDR_WITH(111, game_sub::record_op_dispatch15,
                                                     psp_load_u32(ID_CONDITION_OBJECT_PTR), 7), KIT_CALL_NOADDR_WITH(113, ::game::game_sub::id_condition_checks,
                                                                         psp_load_u32(ID_CONDITION_OBJECT_PTR), 101), 454, 447, 40);
  PRETALK_OP_RULE(12, 6, 86, 38);
  PRETALK_OP_RULE(13, 5, 85, 37);
  PRETALK_OP_RULE(14, 4, 84, 36);
  PRETALK_OP_RULE(15, 3, 83, 35);
  PRETALK_OP_RULE(16, 2, 82, 34);
item_screen:
  PRETALK_ITEM_SCREEN(17, 11);
  PRETALK_CLOSE();
}

// 0x09a9aca0 pretalk_mode3_or_topic31_33: a0 LobbyContext. Past flag 43, topics 31 to 33 by
// their conditions and flags; otherwise the item screen in mode 3. Each step starts at its own
// entry.
KIT_ENTRIES(pretalk_mode3_or_topic31_33, inner(0x09a9ace4), inner(0x09a9ad30), inner(0x09a9ad80), inner(0x09a9add0));
KIT_BODY(pretalk_mode3_or_topic31_33) {
  PRETALK_OPEN(pretalk_mode3_or_topic31_33);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 43);
  if (no()) {
    // The guest's second copy of the item screen's two writes.
    PRETALK_ITEM_SCREEN(2, 3);
    goto done;
  }
  KIT_LABEL(0x09a9ace4);
  PRETALK_RULE(3, 90, 35, 31);
  KIT_LABEL(0x09a9ad30);
  PRETALK_RULE(4, 18, 36, 32);
  KIT_LABEL(0x09a9ad80);
  PRETALK_RULE(5, 91, 45, 33);
  KIT_LABEL(0x09a9add0);
  PRETALK_ITEM_SCREEN(6, 3);
  PRETALK_CLOSE();
}

// 0x09a9af68 pretalk_mode9: a0 LobbyContext: the mode-9 screen, always.
KIT_ENTRIES(pretalk_mode9);
KIT_BODY(pretalk_mode9) {
  PRETALK_OPEN(pretalk_mode9);
  PRETALK_SCREEN(1, MODE9_SCREEN_PTR, rec_clear_1_3_14, 9);
  PRETALK_CLOSE();
}

// 0x09a9b318 pretalk_mode35_or_topic30: a0 LobbyContext. Topic 30 while level op 1 holds and
// flag 28 is clear; once flag 28 is set, the mode-35 screen; else nothing.
KIT_ENTRIES(pretalk_mode35_or_topic30);
KIT_BODY(pretalk_mode35_or_topic30) {
  PRETALK_OPEN(pretalk_mode35_or_topic30);
  KIT_CALL_NOADDR_WITH(1, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 1);
  if (yes()) {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 28);
    if (no()) {
      PRETALK_TOPIC(3, 30);
    }
  }
  KIT_CALL_NOADDR_WITH(4, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 28);
  if (no()) goto done;
  PRETALK_SCREEN(5, MODE35_SCREEN_PTR, rec_clear_0_1_22, 35);
  PRETALK_CLOSE();
}

// 0x09a9b870 pretalk_mode9_or_topic0: a0 LobbyContext. The mode-9 screen while its byte +0 asks
// for it (the byte stays), else topic 0.
KIT_ENTRIES(pretalk_mode9_or_topic0);
KIT_BODY(pretalk_mode9_or_topic0) {
  PRETALK_OPEN(pretalk_mode9_or_topic0);
  if (psp_load_u8(psp_load_u32(MODE9_SCREEN_PTR)) == MODE9_REQUESTED) {
    PRETALK_SCREEN(1, MODE9_SCREEN_PTR, rec_clear_1_3_14, 9);
    goto done;
  }
  PRETALK_TOPIC(2, 0);
  PRETALK_CLOSE();
}

// 0x09a9b980 pretalk_topic22_23: a0 LobbyContext. Topic 23 when condition 36 or 101 holds or flag
// 239 is set, while flag 219 is clear; else topic 22 while flag 1 is clear; else nothing.
KIT_ENTRIES(pretalk_topic22_23);
KIT_BODY(pretalk_topic22_23) {
  PRETALK_OPEN(pretalk_topic22_23);
  KIT_CALL_NOADDR_WITH(1, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 36);
  if (yes()) goto topic23;
  KIT_CALL_NOADDR_WITH(2, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 101);
  if (yes()) goto topic23;
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 239);
  if (!yes()) goto topic22;
topic23:
  KIT_CALL_NOADDR_WITH(4, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 219);
  if (no()) {
    PRETALK_TOPIC(5, 23);
  }
topic22:
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 1);
  if (no()) {
    PRETALK_TOPIC(7, 22);
  }
  PRETALK_CLOSE();
}

// 0x09a9bb08 pretalk_topic24: a0 LobbyContext: topic 24 while flag 3 is clear.
KIT_ENTRIES(pretalk_topic24);
KIT_BODY(pretalk_topic24) {
  PRETALK_OPEN(pretalk_topic24);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 3);
  if (no()) {
    PRETALK_TOPIC(2, 24);
  }
  PRETALK_CLOSE();
}

// The rule tests of the topic chooser for topics 49 to 77, each a call N (or a read) that must
// pass, else on to the rule at NEXT.
#define RULE_CONDITION(N, ID, NEXT)                                                                          \
  KIT_CALL_NOADDR_WITH(N, ::game::game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), ID); \
  if (!yes()) goto NEXT
#define RULE_OP(N, OP, NEXT)                                                                          \
  KIT_CALL_NOADDR_WITH(N, game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), OP); \
  if (!yes()) goto NEXT
#define RULE_FLAG_CLEAR(N, FLAG, NEXT)                                                            \
  KIT_CALL_NOADDR_WITH(N, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FLAG); \
  if (!no()) goto NEXT
#define RULE_STORED_GIFT(INDEX, NEXT) \
  if (psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_STORED_GIFT_COUNTS + (INDEX))) == 0) goto NEXT

// 0x09a9bba8 pretalk_topics49_77: a0 LobbyContext. The first of 29 rules whose tests all pass
// requests its topic; each rule's tests start at its own entry; no rule, no write.
KIT_ENTRIES(pretalk_topics49_77, inner(0x09a9bc08), inner(0x09a9bc38), inner(0x09a9bc64), inner(0x09a9bc90), inner(0x09a9bcb4), inner(0x09a9bd00), inner(0x09a9bd50), inner(0x09a9bda0), inner(0x09a9be0c), inner(0x09a9be5c), inner(0x09a9becc), inner(0x09a9bf1c), inner(0x09a9bf8c), inner(0x09a9bfdc), inner(0x09a9c04c), inner(0x09a9c09c), inner(0x09a9c0ec), inner(0x09a9c13c), inner(0x09a9c1ac), inner(0x09a9c1fc), inner(0x09a9c26c), inner(0x09a9c2bc), inner(0x09a9c32c), inner(0x09a9c37c), inner(0x09a9c3ec), inner(0x09a9c43c), inner(0x09a9c4ac), inner(0x09a9c4fc));
KIT_BODY(pretalk_topics49_77) {
  PRETALK_OPEN(pretalk_topics49_77);
  RULE_CONDITION(11, 100, rule2);
  RULE_FLAG_CLEAR(12, 457, rule2);
  PRETALK_TOPIC(19, 68);
rule2:
  KIT_LABEL(0x09a9bc08);
  RULE_FLAG_CLEAR(21, 367, rule3);
  PRETALK_TOPIC(29, 49);
rule3:
  KIT_LABEL(0x09a9bc38);
  KIT_CALL_NOADDR(31, gs_counter_tier_lower);
  if (!yes()) goto rule4;
  PRETALK_TOPIC(39, 52);
rule4:
  KIT_LABEL(0x09a9bc64);
  RULE_STORED_GIFT(0, rule5);
  PRETALK_TOPIC(49, 50);
rule5:
  KIT_LABEL(0x09a9bc90);
  RULE_STORED_GIFT(1, rule6);
  PRETALK_TOPIC(59, 51);
rule6:
  KIT_LABEL(0x09a9bcb4);
  RULE_CONDITION(61, 30, rule7);
  RULE_FLAG_CLEAR(62, 368, rule7);
  PRETALK_TOPIC(69, 53);
rule7:
  KIT_LABEL(0x09a9bd00);
  RULE_CONDITION(71, 181, rule8);
  RULE_FLAG_CLEAR(72, 465, rule8);
  PRETALK_TOPIC(79, 76);
rule8:
  KIT_LABEL(0x09a9bd50);
  RULE_CONDITION(81, 93, rule9);
  RULE_FLAG_CLEAR(82, 382, rule9);
  PRETALK_TOPIC(89, 67);
rule9:
  KIT_LABEL(0x09a9bda0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 58;
  KIT_CALL_NOADDR(91, eboot::state_bits_6ade8_test);
  if (!no()) goto rule10;
  RULE_CONDITION(92, 180, rule10);
  RULE_FLAG_CLEAR(93, 466, rule10);
  PRETALK_TOPIC(99, 77);
rule10:
  KIT_LABEL(0x09a9be0c);
  RULE_OP(101, 14, rule11);
  RULE_FLAG_CLEAR(102, 464, rule11);
  PRETALK_TOPIC(109, 75);
rule11:
  KIT_LABEL(0x09a9be5c);
  RULE_CONDITION(111, 124, rule12);
  RULE_CONDITION(112, 125, rule12);
  RULE_FLAG_CLEAR(113, 463, rule12);
  PRETALK_TOPIC(119, 74);
rule12:
  KIT_LABEL(0x09a9becc);
  RULE_OP(121, 12, rule13);
  RULE_FLAG_CLEAR(122, 462, rule13);
  PRETALK_TOPIC(129, 73);
rule13:
  KIT_LABEL(0x09a9bf1c);
  RULE_CONDITION(131, 122, rule14);
  RULE_CONDITION(132, 123, rule14);
  RULE_FLAG_CLEAR(133, 461, rule14);
  PRETALK_TOPIC(139, 72);
rule14:
  KIT_LABEL(0x09a9bf8c);
  RULE_OP(141, 11, rule15);
  RULE_FLAG_CLEAR(142, 460, rule15);
  PRETALK_TOPIC(149, 71);
rule15:
  KIT_LABEL(0x09a9bfdc);
  RULE_CONDITION(151, 120, rule16);
  RULE_CONDITION(152, 121, rule16);
  RULE_FLAG_CLEAR(153, 459, rule16);
  PRETALK_TOPIC(159, 70);
rule16:
  KIT_LABEL(0x09a9c04c);
  RULE_OP(161, 10, rule17);
  RULE_FLAG_CLEAR(162, 458, rule17);
  PRETALK_TOPIC(169, 69);
rule17:
  KIT_LABEL(0x09a9c09c);
  RULE_OP(171, 9, rule18);
  RULE_FLAG_CLEAR(172, 381, rule18);
  PRETALK_TOPIC(179, 66);
rule18:
  KIT_LABEL(0x09a9c0ec);
  RULE_OP(181, 8, rule19);
  RULE_FLAG_CLEAR(182, 380, rule19);
  PRETALK_TOPIC(189, 65);
rule19:
  KIT_LABEL(0x09a9c13c);
  RULE_CONDITION(191, 41, rule20);
  RULE_CONDITION(192, 40, rule20);
  RULE_FLAG_CLEAR(193, 379, rule20);
  PRETALK_TOPIC(199, 64);
rule20:
  KIT_LABEL(0x09a9c1ac);
  RULE_CONDITION(201, 40, rule21);
  RULE_FLAG_CLEAR(202, 378, rule21);
  PRETALK_TOPIC(209, 63);
rule21:
  KIT_LABEL(0x09a9c1fc);
  RULE_CONDITION(211, 39, rule22);
  RULE_CONDITION(212, 38, rule22);
  RULE_FLAG_CLEAR(213, 377, rule22);
  PRETALK_TOPIC(219, 62);
rule22:
  KIT_LABEL(0x09a9c26c);
  RULE_CONDITION(221, 38, rule23);
  RULE_FLAG_CLEAR(222, 376, rule23);
  PRETALK_TOPIC(229, 61);
rule23:
  KIT_LABEL(0x09a9c2bc);
  RULE_CONDITION(231, 37, rule24);
  RULE_CONDITION(232, 36, rule24);
  RULE_FLAG_CLEAR(233, 375, rule24);
  PRETALK_TOPIC(239, 60);
rule24:
  KIT_LABEL(0x09a9c32c);
  RULE_OP(241, 7, rule25);
  RULE_FLAG_CLEAR(242, 374, rule25);
  PRETALK_TOPIC(249, 59);
rule25:
  KIT_LABEL(0x09a9c37c);
  RULE_CONDITION(251, 35, rule26);
  RULE_CONDITION(252, 34, rule26);
  RULE_FLAG_CLEAR(253, 373, rule26);
  PRETALK_TOPIC(259, 58);
rule26:
  KIT_LABEL(0x09a9c3ec);
  RULE_CONDITION(261, 34, rule27);
  RULE_FLAG_CLEAR(262, 372, rule27);
  PRETALK_TOPIC(269, 57);
rule27:
  KIT_LABEL(0x09a9c43c);
  RULE_CONDITION(271, 33, rule28);
  RULE_CONDITION(272, 32, rule28);
  RULE_FLAG_CLEAR(273, 371, rule28);
  PRETALK_TOPIC(279, 56);
rule28:
  KIT_LABEL(0x09a9c4ac);
  RULE_CONDITION(281, 32, rule29);
  RULE_FLAG_CLEAR(282, 370, rule29);
  PRETALK_TOPIC(289, 55);
rule29:
  KIT_LABEL(0x09a9c4fc);
  RULE_CONDITION(291, 31, done);
  RULE_FLAG_CLEAR(292, 369, done);
  PRETALK_TOPIC(299, 54);
  PRETALK_CLOSE();
}

}  // namespace game::lobby_task
