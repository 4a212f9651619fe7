// The outcome of the two picked items' categories: its message and effect texts posted to the
// menu's UI request ring, and its two effects added to the roster block's pending values
// through the effect cases the overlay's jump tables name. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/pair_outcome.h"
#include "game_records/game_task/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The lobby's message ids: the effect texts from entry 0, the outcome messages from entry 108.
constexpr u32 NEGATIVE_EFFECT_MESSAGE = 6;
// Formats of one and of two effect texts.
// The effect cases, ten words each, indexed by the kind.
constexpr u32 EFFECT_KINDS = 10;

// Where the outcome's effect cases find their values: from GameState's roster mode word (a0).
constexpr u32 EFFECT_BASE = GAME_STATE_ROSTER_MODE;

u32 outcome(u32 roster) {
  return kit::add(kit::add(PAIR_OUTCOMES, kit::mul(psp_load_u32(roster + LOBBY_ROSTER_GROUP_ROW), PAIR_OUTCOME_ROW_SIZE)),
                  kit::mul(psp_load_u32(roster + LOBBY_ROSTER_PAIR_INDEX), PAIR_OUTCOME_SIZE));
}

// The effect text entry for KIND with AMOUNT (signed byte); a negative amount takes entry
// KIND + 10 when FIRST_KIND is 3 or 4, else entry 6.
u32 effect_message(u32 kind, u32 amount, u32 first_kind) {
  if (!kit::slt(kit::sext8(amount), 0)) return kit::add(kind, 3);
  return first_kind == 3 || first_kind == 4 ? kit::add(kind, 10) : NEGATIVE_EFFECT_MESSAGE;
}

}  // namespace

// 0x09c1d7c0 pair_outcome_announce: a0 the roster. Posts the outcome's message, then one line
// of its effects' texts (one or two) when it has any. 320-byte frame: the line at +0 (256
// bytes), the effect texts at +256 and +260, s0 (the roster) +272, s1 (the outcome) +276, s2
// (the texts listed) +280, ra +288.
constexpr kit::frame_layout FRAME_OF_PAIR_OUTCOME_ANNOUNCE{320, {{R_RA, 288}, {R_S2, 280}, {R_S1, 276}, {R_S0, 272}}};
KIT_BODY(pair_outcome_announce) {
  KIT_BEGIN(pair_outcome_announce);
  KIT_FRAME_OPEN(FRAME_OF_PAIR_OUTCOME_ANNOUNCE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = outcome(reg(R_S0));
  reg(R_S2) = 0;
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(kit::add(OUTCOME_MESSAGES, kit::sll(psp_load_u16(reg(R_S1) + PAIR_OUTCOME_MESSAGE), 1)));
  KIT_CALL_NOADDR(1, lobby_task::lobby_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_request_push_word);
  if (psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_A) != 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(MESSAGE_PAYMENT, kit::sll(effect_message(psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_A),
                                                                               psp_load_u8(reg(R_S1) + PAIR_OUTCOME_AMOUNT_A),
                                                                               psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_A)), 1)));
    KIT_CALL_NOADDR(3, lobby_task::lobby_msg_text);
    psp_store_u32(kit::add(reg(R_SP) + 256, kit::sll(reg(R_S2), 2)), reg(R_V0));
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  if (psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_B) != 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(MESSAGE_PAYMENT, kit::sll(effect_message(psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_B),
                                                                               psp_load_u8(reg(R_S1) + PAIR_OUTCOME_AMOUNT_B),
                                                                               psp_load_u8(reg(R_S1) + PAIR_OUTCOME_KIND_A)), 1)));
    KIT_CALL_NOADDR(4, lobby_task::lobby_msg_text);
    psp_store_u32(kit::add(reg(R_SP) + 256, kit::sll(reg(R_S2), 2)), reg(R_V0));
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  if (reg(R_S2) == 0) goto done;
  reg(R_A0) = reg(R_SP);
  reg(R_A2) = psp_load_u32(reg(R_SP) + 256);
  if (reg(R_S2) == 1) {
    reg(R_A1) = OPTION_FORMAT;
  } else {
    reg(R_A1) = PAIR_OUTCOME_FORMAT_TWO;
    reg(R_A3) = psp_load_u32(reg(R_SP) + 260);
  }
  KIT_CALL_NOADDR(5, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(6, eboot::ui_request_push_alloc);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1d978 pair_outcome_apply: a0 the roster. With v1 = the outcome and a0 = GameState's
// roster mode word, continues at the first effect's case (kinds 0..9) or straight at the second
// effect's step; leaves a0 there.
KIT_BODY(pair_outcome_apply) {
  KIT_ENTER(pair_outcome_apply);
  reg(R_V1) = outcome(reg(R_A0));
  reg(R_A0) = roster_game_state() + EFFECT_BASE;
  reg(R_V0) = psp_load_u8(reg(R_V1) + PAIR_OUTCOME_KIND_A);
  if (reg(R_V0) < EFFECT_KINDS) KIT_JUMP(psp_load_u32(kit::add(FIRST_EFFECT_CASES, kit::sll(reg(R_V0), 2))));
  KIT_TAIL(psp_func_09C1DAAC);
}

// The pending value at OFFSET of GameState gains the outcome's amount at AMOUNT.
#define EFFECT_ADD_BYTE(OFFSET, AMOUNT)                                                        \
  psp_store_u8(reg(R_A0) + ((OFFSET) - EFFECT_BASE),                                           \
               kit::add(psp_load_u8(reg(R_A0) + ((OFFSET) - EFFECT_BASE)),                      \
                        kit::sext8(psp_load_u8(reg(R_V1) + (AMOUNT)))) & 0xFF)
// The s16 pending value gains three times the amount.
#define EFFECT_ADD_HALF(AMOUNT)                                                                \
  psp_store_u16(reg(R_A0) + (GAME_STATE_PENDING_EFFECT_4 - EFFECT_BASE),                        \
                kit::add(psp_load_u16(reg(R_A0) + (GAME_STATE_PENDING_EFFECT_4 - EFFECT_BASE)), \
                         kit::mul(3, kit::sext8(psp_load_u8(reg(R_V1) + (AMOUNT))))) & 0xFFFF)

// A first effect's case: its change, then the second effect's step.
#define FIRST_EFFECT_CASE(F, CHANGE) \
  KIT_BODY(F) {                      \
    KIT_ENTER(F);                    \
    CHANGE;                          \
    KIT_TAIL(psp_func_09C1DAAC);     \
  }
// A second effect's case: its change, then the common return.
#define SECOND_EFFECT_CASE(F, CHANGE) \
  KIT_BODY(F) {                       \
    KIT_ENTER(F);                     \
    CHANGE;                           \
    KIT_TAIL(psp_func_09C1DB94);      \
  }

// 0x09c1d9f0 .. 0x09c1da88 pair_effect1_case1 .. 8: the first amount into pending values 1..8.
FIRST_EFFECT_CASE(pair_effect1_case1, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case2, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS + 1, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case3, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS + 2, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case4, EFFECT_ADD_HALF(PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case5, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case6, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 1, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case7, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 2, PAIR_OUTCOME_AMOUNT_A))
FIRST_EFFECT_CASE(pair_effect1_case8, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 3, PAIR_OUTCOME_AMOUNT_A))

// 0x09c1da9c pair_effect1_case9: the first amount into pending value 9; then, at 0x09c1daac,
// the second effect's step: its case for kinds 0..9, else the return.
KIT_ENTRIES(pair_effect1_case9, inner(0x09c1daac));
KIT_BODY(pair_effect1_case9) {
  KIT_BEGIN(pair_effect1_case9);
  EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 4, PAIR_OUTCOME_AMOUNT_A);
  KIT_LABEL(0x09c1daac);
  reg(R_V0) = psp_load_u8(reg(R_V1) + PAIR_OUTCOME_KIND_B);
  if (reg(R_V0) < EFFECT_KINDS) KIT_JUMP(psp_load_u32(kit::add(SECOND_EFFECT_CASES, kit::sll(reg(R_V0), 2))));
  KIT_RETURN();
  KIT_END();
}

// 0x09c1dad8 .. 0x09c1db70 pair_effect2_case1 .. 8: the second amount into pending values 1..8.
SECOND_EFFECT_CASE(pair_effect2_case1, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case2, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS + 1, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case3, EFFECT_ADD_BYTE(GAME_STATE_PENDING_EFFECTS + 2, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case4, EFFECT_ADD_HALF(PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case5, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case6, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 1, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case7, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 2, PAIR_OUTCOME_AMOUNT_B))
SECOND_EFFECT_CASE(pair_effect2_case8, EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 3, PAIR_OUTCOME_AMOUNT_B))

// 0x09c1db84 pair_effect2_case9: the second amount into pending value 9; 0x09c1db94 is the
// common return of the second effect.
KIT_ENTRIES(pair_effect2_case9, inner(0x09c1db94));
KIT_BODY(pair_effect2_case9) {
  KIT_BEGIN(pair_effect2_case9);
  EFFECT_ADD_BYTE(GAME_STATE_SHARED_RATING_ADDENDS + 4, PAIR_OUTCOME_AMOUNT_B);
  KIT_LABEL(0x09c1db94);
  KIT_RETURN();
  KIT_END();
}

#undef EFFECT_ADD_BYTE
#undef EFFECT_ADD_HALF
#undef FIRST_EFFECT_CASE
#undef SECOND_EFFECT_CASE

}  // namespace game::game_sub
