// The game's numbered progress conditions: small fixed formulas over GameState's progress
// flags, record ids, item sums, id lists and two counters. Reads only. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

// The two counters compare unsigned.
#define COND_ACCUMULATED_AT_LEAST(n) \
  reg(R_V0) = kit::sltu(psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_ACCUMULATED)), (n)) ^ 1
// The compare gives 1 for "below n" and the xor turns it round: with n = 50, a counter of 49 gives
// 0 and 50 gives 1. It makes no call, but it overwrites v0, so an earlier term must be tested
// before it.
#define COND_POINTS_AT_LEAST(n) \
  reg(R_V0) = kit::sltu(psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_LOTTERY_POINTS)), (n)) ^ 1
// "not F(n)": 1 when the flag reads 0.
#define COND_NOT() reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0
// "A and B": a term that is not 1 ends the formula with 0; all terms 1 give 1.
#define COND_AND_NEXT()               \
  if ((reg(R_V0) & 0xFF) != 1) {      \
    reg(R_V0) = 0;                    \
    goto tail;                        \
  }
// Closes a chain of "and" terms. It turns the last answer into exactly 0 or 1, looking at the low
// byte alone, so an answer of 2 counts as false. It also jumps to the tail, so nothing placed
// after it in the same formula would run.
#define COND_AND_LAST()                                  \
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;           \
  goto tail
// "A or B": a term that is 1 ends the formula with 1; otherwise the last term's answer stands.
#define COND_OR_NEXT()                \
  if ((reg(R_V0) & 0xFF) == 1) {      \
    reg(R_V0) = 1;                    \
    goto tail;                        \
  }

// 0x09c19580 id_condition_checks: a0 a word handed to the list routines, a1 the condition
// number (low 16 bits). v0 = 1 when the condition holds, 0 when not or when the number names
// none. 16-byte frame: s0 (a0) +8, ra +12. 0x09c1a4c4 is the shared tail that restores and
// returns v0. The number lives in t0 for the chain of tests, which makes no call.
constexpr kit::frame_layout ID_CONDITION_CHECKS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The inner address is the one KIT_LABEL carries at the tail, so the two must stay the same.
KIT_ENTRIES(id_condition_checks, inner(0x09c1a4c4));
// Control goes from the chain of tests to one label, through that label's terms and on to the
// tail, with v0 holding the running answer throughout. Formulas of one term return the called
// routine's v0 as it is; those closed by COND_AND_LAST return exactly 0 or 1. Some formulas end by
// jumping into another condition's label, so a change to one label can alter several conditions.
KIT_BODY(id_condition_checks) {
  KIT_BEGIN(id_condition_checks);
  KIT_FRAME_OPEN(ID_CONDITION_CHECKS_FRAME);
  // The argument registers are loaded afresh for the calls below, so a0 has to be kept where a
  // call preserves it. The list routines get it back from s0.
  reg(R_S0) = reg(R_A0);
  // The upper half of a1 is dropped: 0x10005 asks condition 5, and 0x10000 asks condition 0. Calls
  // may overwrite t0, so a formula that continues in another one jumps to its label and does not
  // go through the number again.
  reg(R_T0) = reg(R_A1) & 0xFFFF;
  if (reg(R_T0) == 0) goto cond_0;
  if (reg(R_T0) == 1) goto cond_1;
  if (reg(R_T0) == 2) goto cond_2;
  // Numbers 3 and 4 are second names for conditions 1 and 2, so an edit to either formula changes
  // two numbers.
  if (reg(R_T0) == 3) goto cond_1;
  if (reg(R_T0) == 4) goto cond_2;
  if (reg(R_T0) == 5) goto cond_5;
  if (reg(R_T0) == 6) goto cond_6;
  if (reg(R_T0) == 7) goto cond_7;
  if (reg(R_T0) == 8) goto cond_8;
  if (reg(R_T0) == 9) goto cond_9;
  if (reg(R_T0) == 10) goto cond_10;
  if (reg(R_T0) == 11) goto cond_11;
  if (reg(R_T0) == 12) goto cond_12;
  if (reg(R_T0) == 13) goto cond_13;
  if (reg(R_T0) == 14) goto cond_14;
  if (reg(R_T0) == 15) goto cond_15;
  if (reg(R_T0) == 16) goto cond_16;
  if (reg(R_T0) == 17) goto cond_17;
  if (reg(R_T0) == 18) goto cond_18;
  if (reg(R_T0) == 19) goto cond_19;
  if (reg(R_T0) == 20) goto cond_20;
  if (reg(R_T0) == 21) goto cond_21;
  if (reg(R_T0) == 22) goto cond_22;
  // Numbers 23 to 29 have no test and fall through to the answer 0, as do 44 to 49, 66 to 69, 84
  // to 89 and 94. A new condition needs a test in this chain as well as a label below.
  if (reg(R_T0) == 30) goto cond_30;
  if (reg(R_T0) == 31) goto cond_31;
  if (reg(R_T0) == 32) goto cond_32;
  if (reg(R_T0) == 33) goto cond_33;
  if (reg(R_T0) == 34) goto cond_34;
  if (reg(R_T0) == 35) goto cond_35;
  if (reg(R_T0) == 36) goto cond_36;
  if (reg(R_T0) == 37) goto cond_37;
  if (reg(R_T0) == 38) goto cond_38;
  if (reg(R_T0) == 39) goto cond_39;
  if (reg(R_T0) == 40) goto cond_40;
  if (reg(R_T0) == 41) goto cond_41;
  if (reg(R_T0) == 42) goto cond_42;
  if (reg(R_T0) == 43) goto cond_43;
  if (reg(R_T0) == 50) goto cond_50;
  if (reg(R_T0) == 51) goto cond_51;
  if (reg(R_T0) == 52) goto cond_52;
  if (reg(R_T0) == 53) goto cond_53;
  if (reg(R_T0) == 54) goto cond_54;
  if (reg(R_T0) == 55) goto cond_55;
  if (reg(R_T0) == 56) goto cond_56;
  if (reg(R_T0) == 57) goto cond_57;
  if (reg(R_T0) == 58) goto cond_58;
  if (reg(R_T0) == 59) goto cond_59;
  if (reg(R_T0) == 60) goto cond_60;
  if (reg(R_T0) == 61) goto cond_61;
  if (reg(R_T0) == 62) goto cond_62;
  if (reg(R_T0) == 63) goto cond_63;
  if (reg(R_T0) == 64) goto cond_64;
  if (reg(R_T0) == 65) goto cond_65;
  if (reg(R_T0) == 70) goto cond_70;
  if (reg(R_T0) == 71) goto cond_71;
  if (reg(R_T0) == 72) goto cond_72;
  if (reg(R_T0) == 73) goto cond_73;
  if (reg(R_T0) == 74) goto cond_74;
  if (reg(R_T0) == 75) goto cond_75;
  if (reg(R_T0) == 76) goto cond_76;
  if (reg(R_T0) == 77) goto cond_77;
  if (reg(R_T0) == 78) goto cond_78;
  if (reg(R_T0) == 79) goto cond_79;
  if (reg(R_T0) == 80) goto cond_80;
  if (reg(R_T0) == 81) goto cond_81;
  if (reg(R_T0) == 82) goto cond_82;
  if (reg(R_T0) == 83) goto cond_83;
  if (reg(R_T0) == 90) goto cond_90;
  if (reg(R_T0) == 91) goto cond_91;
  if (reg(R_T0) == 92) goto cond_92;
  if (reg(R_T0) == 93) goto cond_93;
  if (reg(R_T0) == 95) goto cond_95;
  if (reg(R_T0) == 100) goto cond_100;
  if (reg(R_T0) == 101) goto cond_101;
  if (reg(R_T0) == 102) goto cond_102;
  if (reg(R_T0) == 103) goto cond_103;
  if (reg(R_T0) == 104) goto cond_104;
  if (reg(R_T0) == 105) goto cond_105;
  if (reg(R_T0) == 106) goto cond_106;
  if (reg(R_T0) == 107) goto cond_107;
  if (reg(R_T0) == 108) goto cond_108;
  if (reg(R_T0) == 109) goto cond_109;
  if (reg(R_T0) == 120) goto cond_120;
  if (reg(R_T0) == 121) goto cond_121;
  if (reg(R_T0) == 122) goto cond_122;
  if (reg(R_T0) == 123) goto cond_123;
  if (reg(R_T0) == 124) goto cond_124;
  if (reg(R_T0) == 125) goto cond_125;
  if (reg(R_T0) == 126) goto cond_126;
  // The numbers are sparse from here on: 127 to 140, 142, 143, 147 to 156, 162, 163 and 167 to 179
  // also end in 0.
  if (reg(R_T0) == 141) goto cond_141;
  if (reg(R_T0) == 144) goto cond_144;
  if (reg(R_T0) == 145) goto cond_145;
  if (reg(R_T0) == 146) goto cond_146;
  if (reg(R_T0) == 157) goto cond_157;
  if (reg(R_T0) == 158) goto cond_158;
  if (reg(R_T0) == 159) goto cond_159;
  if (reg(R_T0) == 160) goto cond_160;
  if (reg(R_T0) == 161) goto cond_161;
  if (reg(R_T0) == 164) goto cond_164;
  if (reg(R_T0) == 165) goto cond_165;
  if (reg(R_T0) == 166) goto cond_166;
  if (reg(R_T0) == 180) goto cond_180;
  if (reg(R_T0) == 181) goto cond_181;
  // Reached when no test matched. v0 must be written here, because nothing before this point has
  // given it an answer.
  reg(R_V0) = 0;
  goto tail;
// Holds whatever the game state is, so 0 can serve as "no condition".
cond_0:
  reg(R_V0) = 1;
  goto tail;
// Flag 44 must be clear and flag 383 set. COND_NOT turns the first answer round before
// COND_AND_NEXT looks at it: flag 44 clear gives 0, then 1, and the chain goes on.
cond_1:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 44); COND_NOT();
  COND_AND_NEXT();
  // __COUNTER__ gives a new number at each use, so calls can be added or moved without renumbering
  // the rest. The GameState pointer is loaded again for each call, not kept in a register.
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 383);
  COND_AND_LAST();
// The other side of condition 1: flag 44 must be set. Both need flag 383, so for one state at most
// one of the two holds, and neither does while 383 is clear.
cond_2:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 44);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 383);
  COND_AND_LAST();
cond_5:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 28);
  goto tail;
cond_6:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 4);
  goto tail;
cond_7:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 0);
  goto tail;
cond_8:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 10);
  goto tail;
// Conditions 9, 11, 13, 15 and 17 make this call with 1 as the second argument and 0 to 4 as the
// third. Condition 19 goes on with 5, and 102, 104 and 106 with 6 to 8.
cond_9:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 0);
  goto tail;
// The record ids are plain constants, not worked out from the condition number, so each has to be
// kept right by hand.
cond_10:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10104);
  goto tail;
cond_11:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 1);
  goto tail;
cond_12:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10203);
  goto tail;
cond_13:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 2);
  goto tail;
cond_14:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10302);
  goto tail;
cond_15:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 3);
  goto tail;
cond_16:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10401);
  goto tail;
cond_17:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 4);
  goto tail;
cond_18:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10501);
  goto tail;
// Flag 207 alone is enough, and the list is then not looked at. With the flag clear, the list
// routine's answer is returned as it stands.
cond_19:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 207);
  COND_OR_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 5);
  goto tail;
cond_20:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10509);
  goto tail;
// Built like condition 19, with flag 208 as the short way. Otherwise the answer comes from a
// routine for which no arguments are loaded here.
cond_21:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 208);
  COND_OR_NEXT();
  KIT_CALL_NOADDR(__COUNTER__, id_lists_first6_all_set);
  goto tail;
cond_22:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10510);
  goto tail;
// A bare counter test with no record beside it: 7499 gives 0 and 7500 gives 1.
cond_30:
  COND_ACCUMULATED_AT_LEAST(7500);
  goto tail;
// The same list call with 0 as the second argument: conditions 31, 33, 35, 37, 39 and 41 pass 2 to
// 7 as the third, 121 and 123 pass 8 and 9, and 125 passes 10 as one of its terms.
cond_31:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 2);
  goto tail;
cond_32:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1104);
  goto tail;
cond_33:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 3);
  goto tail;
cond_34:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1201);
  goto tail;
cond_35:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 4);
  goto tail;
cond_36:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1218);
  goto tail;
cond_37:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 5);
  goto tail;
cond_38:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2120);
  goto tail;
cond_39:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 6);
  goto tail;
cond_40:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2201);
  goto tail;
cond_41:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 7);
  goto tail;
cond_42:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2225);
  goto tail;
cond_43:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2226);
  goto tail;
cond_50:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10210);
  goto tail;
cond_51:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10211);
  goto tail;
cond_52:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10213);
  goto tail;
cond_53:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10307);
  goto tail;
cond_54:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10313);
  goto tail;
// Record 10302 is what condition 14 tests, so this one cannot hold before that does. The sum is
// not asked for until the record's answer is 1.
cond_55:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10302);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_sum_at_least, psp_load_u32(GAME_STATE_PTR), 6, 10);
  COND_AND_LAST();
// Again needs record 10302, now with the accumulated counter at 5000 or more. The record's answer
// is used up by COND_AND_NEXT before the counter test writes its own into v0.
cond_56:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10302);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(5000);
  COND_AND_LAST();
cond_57:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10317);
  goto tail;
cond_58:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10406);
  goto tail;
cond_59:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10411);
  goto tail;
// Conditions 60 and 62 share record 10401 and differ in the counter, 10000 against 15000, so
// whenever 62 holds 60 does too. At 12000 with the record set, 60 gives 1 and 62 gives 0.
cond_60:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10401);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(10000);
  COND_AND_LAST();
cond_61:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10413);
  goto tail;
cond_62:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10401);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(15000);
  COND_AND_LAST();
cond_63:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10415);
  goto tail;
// Follows the pattern of 60 and 62 with a later record, the one condition 18 tests, and a bound of
// 20000.
cond_64:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10501);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(20000);
  COND_AND_LAST();
cond_65:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 10506);
  goto tail;
cond_70:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1020);
  goto tail;
cond_71:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1105);
  goto tail;
cond_72:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1109);
  goto tail;
cond_73:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1116);
  goto tail;
// The numbers given to counted_id_list_all_set do not follow the order of the conditions: 141, 144
// and 146 use 0 to 2, this one 3, 81 and 82 use 4 and 5, and 160 to 166 use 6 to 9.
cond_74:
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 3);
  goto tail;
cond_75:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1203);
  goto tail;
cond_76:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1205);
  goto tail;
cond_77:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1207);
  goto tail;
cond_78:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1209);
  goto tail;
cond_79:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 1124);
  goto tail;
cond_80:
  KIT_CALL_NOADDR(__COUNTER__, id_sum_reaches_100);
  goto tail;
cond_81:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 210);
  COND_OR_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 4);
  goto tail;
// Record 2201, which condition 40 tests alone, together with counted list 5. Condition 83 also
// ends here, and through it condition 158.
cond_82:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 2201);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 5);
  COND_AND_LAST();
// Flag 218 settles it with 1 at once. Without it, flag 211 and the whole of condition 82 are
// needed: 218 clear, 211 set, record 2201 set and list 5 complete give 1, while 211 clear gives 0
// with no further calls.
cond_83:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 218);
  COND_OR_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 211);
  COND_AND_NEXT();
  // The jump hands over the last terms, and condition 82's own ending sets the final 0 or 1.
  goto cond_82;
cond_90:
  KIT_CALL_NOADDR(__COUNTER__, storage_kind3_count_is_18);
  goto tail;
// The same routine as in condition 55, here as the only term and with its answer passed on
// unchanged.
cond_91:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_sum_at_least, psp_load_u32(GAME_STATE_PTR), 64, 1);
  goto tail;
cond_92:
  COND_POINTS_AT_LEAST(50);
  goto tail;
// Asks for all of 2 to 7, the numbers conditions 31 to 41 ask one at a time, but through
// id_list_all_set_eboot. The first answer other than 1 ends the run, so the later lists are then
// not read.
cond_93:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 2);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 3);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 4);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 5);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 6);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 7);
  COND_AND_LAST();
cond_95:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 392);
  goto tail;
cond_100:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 99);
  goto tail;
cond_101:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11005);
  goto tail;
cond_102:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 6);
  goto tail;
cond_103:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11107);
  goto tail;
cond_104:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 7);
  goto tail;
cond_105:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11201);
  goto tail;
cond_106:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 1, 8);
  goto tail;
cond_107:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11225);
  goto tail;
cond_108:
  KIT_CALL_NOADDR(__COUNTER__, id_lists_last3_all_set);
  goto tail;
cond_109:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11226);
  goto tail;
cond_120:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3009);
  goto tail;
cond_121:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 8);
  goto tail;
cond_122:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3103);
  goto tail;
cond_123:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 9);
  goto tail;
cond_124:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3228);
  goto tail;
// Adds list 10 to the record that condition 124 tests alone, so 125 cannot hold while that record
// is unset.
cond_125:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3228);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set, reg(R_S0), 0, 10);
  COND_AND_LAST();
cond_126:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3233);
  goto tail;
cond_141:
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 0);
  goto tail;
cond_144:
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 1);
  goto tail;
cond_145:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11211);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 11212);
  COND_AND_LAST();
cond_146:
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 2);
  goto tail;
cond_157:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 357);
  goto tail;
// Flag 212 and the sums come before condition 83 and cannot be skipped. Flag 218 shortens only the
// part after the jump: 212 set, sums met and 218 set give 1 without looking at flag 211 or
// condition 82.
cond_158:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 212);
  COND_AND_NEXT();
  KIT_CALL_NOADDR(__COUNTER__, id_sums_min3_min5);
  COND_AND_NEXT();
  goto cond_83;
cond_159:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 358);
  goto tail;
cond_160:
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 6);
  goto tail;
cond_161:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3127);
  goto tail;
// Record 3009, condition 120's term, plus counted list 7. It is also the last part of condition
// 165, and so of 166.
cond_164:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3009);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 7);
  COND_AND_LAST();
// Seven terms in all: flags 213 to 216, counted list 8, and the two of condition 164. One term
// that is not 1 gives 0, and the terms after it are not asked.
cond_165:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 213);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 214);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 215);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 216);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 8);
  COND_AND_NEXT();
  goto cond_164;
// Puts three more terms in front of condition 165's seven, making ten. A state that meets 166
// therefore meets 165 and 164 as well. Its first list, number 6, is also condition 160 by itself.
cond_166:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 217);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 6);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, counted_id_list_all_set, reg(R_S0), 9);
  COND_AND_NEXT();
  goto cond_165;
cond_180:
  KIT_CALL_NOADDR_WITH(__COUNTER__, eboot::record_id_flag_test, psp_load_u32(GAME_STATE_PTR), 3229);
  goto tail;
// The counterpart of condition 93 for 8 to 10, with the same early end at the first list that is
// not complete.
cond_181:
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 8);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 9);
  COND_AND_NEXT();
  KIT_CALL_NOADDR_WITH(__COUNTER__, id_list_all_set_eboot, reg(R_S0), 0, 10);
  COND_AND_LAST();
// Every formula arrives here by a jump with its answer already in v0. The tail must leave v0 alone
// while it restores s0 and ra.
tail:
  KIT_LABEL(0x09c1a4c4);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef COND_ACCUMULATED_AT_LEAST
#undef COND_POINTS_AT_LEAST
#undef COND_NOT
#undef COND_AND_NEXT
#undef COND_AND_LAST
#undef COND_OR_NEXT

}  // namespace game::game_sub
