// The game's numbered progress conditions: small fixed formulas over GameState's progress
// flags, record ids, item sums, id lists and two counters. Reads only. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

// One term of a formula; each leaves its answer in v0 (only its low byte counts). Record and
// flag queries take GameState in a0, the list routines the word the caller handed over (s0).
#define COND_FLAG(n)                                \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
  reg(R_A1) = (n);                                  \
  KIT_CALL_NOADDR(__COUNTER__, eboot::progress_flag_test)
#define COND_RECORD(id)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
  reg(R_A1) = (id);                                 \
  KIT_CALL_NOADDR(__COUNTER__, eboot::record_id_flag_test)
#define COND_SUM(id, n)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
  reg(R_A1) = (id);                                 \
  reg(R_A2) = (n);                                  \
  KIT_CALL_NOADDR(__COUNTER__, eboot::record_sum_at_least)
#define COND_LIST(selector, k)                      \
  reg(R_A0) = reg(R_S0);                            \
  reg(R_A1) = (selector);                           \
  reg(R_A2) = (k);                                  \
  KIT_CALL_NOADDR(__COUNTER__, id_list_all_set)
#define COND_LIST_EBOOT(k)                          \
  reg(R_A0) = reg(R_S0);                            \
  reg(R_A1) = 0;                                    \
  reg(R_A2) = (k);                                  \
  KIT_CALL_NOADDR(__COUNTER__, id_list_all_set_eboot)
#define COND_COUNTED(k)                             \
  reg(R_A0) = reg(R_S0);                            \
  reg(R_A1) = (k);                                  \
  KIT_CALL_NOADDR(__COUNTER__, counted_id_list_all_set)
// The two counters compare unsigned.
#define COND_ACCUMULATED_AT_LEAST(n) \
  reg(R_V0) = kit::sltu(psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_ACCUMULATED)), (n)) ^ 1
#define COND_POINTS_AT_LEAST(n) \
  reg(R_V0) = kit::sltu(psp_load_u32(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PAYMENT_POINTS)), (n)) ^ 1
// "not F(n)": 1 when the flag reads 0.
#define COND_NOT() reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0
// "A and B": a term that is not 1 ends the formula with 0; all terms 1 give 1.
#define COND_AND_NEXT()               \
  if ((reg(R_V0) & 0xFF) != 1) {      \
    reg(R_V0) = 0;                    \
    goto tail;                        \
  }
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
KIT_ENTRIES(id_condition_checks, inner(0x09c1a4c4));
KIT_BODY(id_condition_checks) {
  KIT_BEGIN(id_condition_checks);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_T0) = reg(R_A1) & 0xFFFF;
  if (reg(R_T0) == 0) goto cond_0;
  if (reg(R_T0) == 1) goto cond_1;
  if (reg(R_T0) == 2) goto cond_2;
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
  reg(R_V0) = 0;
  goto tail;
cond_0:
  reg(R_V0) = 1;
  goto tail;
cond_1:
  COND_FLAG(44); COND_NOT();
  COND_AND_NEXT();
  COND_FLAG(383);
  COND_AND_LAST();
cond_2:
  COND_FLAG(44);
  COND_AND_NEXT();
  COND_FLAG(383);
  COND_AND_LAST();
cond_5:
  COND_FLAG(28);
  goto tail;
cond_6:
  COND_FLAG(4);
  goto tail;
cond_7:
  COND_FLAG(0);
  goto tail;
cond_8:
  COND_FLAG(10);
  goto tail;
cond_9:
  COND_LIST(1, 0);
  goto tail;
cond_10:
  COND_RECORD(10104);
  goto tail;
cond_11:
  COND_LIST(1, 1);
  goto tail;
cond_12:
  COND_RECORD(10203);
  goto tail;
cond_13:
  COND_LIST(1, 2);
  goto tail;
cond_14:
  COND_RECORD(10302);
  goto tail;
cond_15:
  COND_LIST(1, 3);
  goto tail;
cond_16:
  COND_RECORD(10401);
  goto tail;
cond_17:
  COND_LIST(1, 4);
  goto tail;
cond_18:
  COND_RECORD(10501);
  goto tail;
cond_19:
  COND_FLAG(207);
  COND_OR_NEXT();
  COND_LIST(1, 5);
  goto tail;
cond_20:
  COND_RECORD(10509);
  goto tail;
cond_21:
  COND_FLAG(208);
  COND_OR_NEXT();
  KIT_CALL_NOADDR(__COUNTER__, id_lists_first6_all_set);
  goto tail;
cond_22:
  COND_RECORD(10510);
  goto tail;
cond_30:
  COND_ACCUMULATED_AT_LEAST(7500);
  goto tail;
cond_31:
  COND_LIST(0, 2);
  goto tail;
cond_32:
  COND_RECORD(1104);
  goto tail;
cond_33:
  COND_LIST(0, 3);
  goto tail;
cond_34:
  COND_RECORD(1201);
  goto tail;
cond_35:
  COND_LIST(0, 4);
  goto tail;
cond_36:
  COND_RECORD(1218);
  goto tail;
cond_37:
  COND_LIST(0, 5);
  goto tail;
cond_38:
  COND_RECORD(2120);
  goto tail;
cond_39:
  COND_LIST(0, 6);
  goto tail;
cond_40:
  COND_RECORD(2201);
  goto tail;
cond_41:
  COND_LIST(0, 7);
  goto tail;
cond_42:
  COND_RECORD(2225);
  goto tail;
cond_43:
  COND_RECORD(2226);
  goto tail;
cond_50:
  COND_RECORD(10210);
  goto tail;
cond_51:
  COND_RECORD(10211);
  goto tail;
cond_52:
  COND_RECORD(10213);
  goto tail;
cond_53:
  COND_RECORD(10307);
  goto tail;
cond_54:
  COND_RECORD(10313);
  goto tail;
cond_55:
  COND_RECORD(10302);
  COND_AND_NEXT();
  COND_SUM(6, 10);
  COND_AND_LAST();
cond_56:
  COND_RECORD(10302);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(5000);
  COND_AND_LAST();
cond_57:
  COND_RECORD(10317);
  goto tail;
cond_58:
  COND_RECORD(10406);
  goto tail;
cond_59:
  COND_RECORD(10411);
  goto tail;
cond_60:
  COND_RECORD(10401);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(10000);
  COND_AND_LAST();
cond_61:
  COND_RECORD(10413);
  goto tail;
cond_62:
  COND_RECORD(10401);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(15000);
  COND_AND_LAST();
cond_63:
  COND_RECORD(10415);
  goto tail;
cond_64:
  COND_RECORD(10501);
  COND_AND_NEXT();
  COND_ACCUMULATED_AT_LEAST(20000);
  COND_AND_LAST();
cond_65:
  COND_RECORD(10506);
  goto tail;
cond_70:
  COND_RECORD(1020);
  goto tail;
cond_71:
  COND_RECORD(1105);
  goto tail;
cond_72:
  COND_RECORD(1109);
  goto tail;
cond_73:
  COND_RECORD(1116);
  goto tail;
cond_74:
  COND_COUNTED(3);
  goto tail;
cond_75:
  COND_RECORD(1203);
  goto tail;
cond_76:
  COND_RECORD(1205);
  goto tail;
cond_77:
  COND_RECORD(1207);
  goto tail;
cond_78:
  COND_RECORD(1209);
  goto tail;
cond_79:
  COND_RECORD(1124);
  goto tail;
cond_80:
  KIT_CALL_NOADDR(__COUNTER__, id_sum_reaches_100);
  goto tail;
cond_81:
  COND_FLAG(210);
  COND_OR_NEXT();
  COND_COUNTED(4);
  goto tail;
cond_82:
  COND_RECORD(2201);
  COND_AND_NEXT();
  COND_COUNTED(5);
  COND_AND_LAST();
cond_83:
  COND_FLAG(218);
  COND_OR_NEXT();
  COND_FLAG(211);
  COND_AND_NEXT();
  goto cond_82;
cond_90:
  KIT_CALL_NOADDR(__COUNTER__, storage_kind3_count_is_18);
  goto tail;
cond_91:
  COND_SUM(64, 1);
  goto tail;
cond_92:
  COND_POINTS_AT_LEAST(50);
  goto tail;
cond_93:
  COND_LIST_EBOOT(2);
  COND_AND_NEXT();
  COND_LIST_EBOOT(3);
  COND_AND_NEXT();
  COND_LIST_EBOOT(4);
  COND_AND_NEXT();
  COND_LIST_EBOOT(5);
  COND_AND_NEXT();
  COND_LIST_EBOOT(6);
  COND_AND_NEXT();
  COND_LIST_EBOOT(7);
  COND_AND_LAST();
cond_95:
  COND_FLAG(392);
  goto tail;
cond_100:
  COND_FLAG(99);
  goto tail;
cond_101:
  COND_RECORD(11005);
  goto tail;
cond_102:
  COND_LIST(1, 6);
  goto tail;
cond_103:
  COND_RECORD(11107);
  goto tail;
cond_104:
  COND_LIST(1, 7);
  goto tail;
cond_105:
  COND_RECORD(11201);
  goto tail;
cond_106:
  COND_LIST(1, 8);
  goto tail;
cond_107:
  COND_RECORD(11225);
  goto tail;
cond_108:
  KIT_CALL_NOADDR(__COUNTER__, id_lists_last3_all_set);
  goto tail;
cond_109:
  COND_RECORD(11226);
  goto tail;
cond_120:
  COND_RECORD(3009);
  goto tail;
cond_121:
  COND_LIST(0, 8);
  goto tail;
cond_122:
  COND_RECORD(3103);
  goto tail;
cond_123:
  COND_LIST(0, 9);
  goto tail;
cond_124:
  COND_RECORD(3228);
  goto tail;
cond_125:
  COND_RECORD(3228);
  COND_AND_NEXT();
  COND_LIST(0, 10);
  COND_AND_LAST();
cond_126:
  COND_RECORD(3233);
  goto tail;
cond_141:
  COND_COUNTED(0);
  goto tail;
cond_144:
  COND_COUNTED(1);
  goto tail;
cond_145:
  COND_RECORD(11211);
  COND_AND_NEXT();
  COND_RECORD(11212);
  COND_AND_LAST();
cond_146:
  COND_COUNTED(2);
  goto tail;
cond_157:
  COND_FLAG(357);
  goto tail;
cond_158:
  COND_FLAG(212);
  COND_AND_NEXT();
  KIT_CALL_NOADDR(__COUNTER__, id_sums_min3_min5);
  COND_AND_NEXT();
  goto cond_83;
cond_159:
  COND_FLAG(358);
  goto tail;
cond_160:
  COND_COUNTED(6);
  goto tail;
cond_161:
  COND_RECORD(3127);
  goto tail;
cond_164:
  COND_RECORD(3009);
  COND_AND_NEXT();
  COND_COUNTED(7);
  COND_AND_LAST();
cond_165:
  COND_FLAG(213);
  COND_AND_NEXT();
  COND_FLAG(214);
  COND_AND_NEXT();
  COND_FLAG(215);
  COND_AND_NEXT();
  COND_FLAG(216);
  COND_AND_NEXT();
  COND_COUNTED(8);
  COND_AND_NEXT();
  goto cond_164;
cond_166:
  COND_FLAG(217);
  COND_AND_NEXT();
  COND_COUNTED(6);
  COND_AND_NEXT();
  COND_COUNTED(9);
  COND_AND_NEXT();
  goto cond_165;
cond_180:
  COND_RECORD(3229);
  goto tail;
cond_181:
  COND_LIST_EBOOT(8);
  COND_AND_NEXT();
  COND_LIST_EBOOT(9);
  COND_AND_NEXT();
  COND_LIST_EBOOT(10);
  COND_AND_LAST();
tail:
  KIT_LABEL(0x09c1a4c4);
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

#undef COND_FLAG
#undef COND_RECORD
#undef COND_SUM
#undef COND_LIST
#undef COND_LIST_EBOOT
#undef COND_COUNTED
#undef COND_ACCUMULATED_AT_LEAST
#undef COND_POINTS_AT_LEAST
#undef COND_NOT
#undef COND_AND_NEXT
#undef COND_AND_LAST
#undef COND_OR_NEXT

}  // namespace game::game_sub
