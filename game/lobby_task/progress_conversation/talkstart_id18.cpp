// The conversation start of talk id 18: the highest of nine progress tiers whose condition holds
// and whose marker flag is clear opens its page and marks itself and every lower tier. Lobby task
// thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/talkstart_steps.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
// 0x09a9d5a0 talkstart_id18: a0 LobbyContext, a1 LobbyCharacter, a2 probe argument. 16-byte
// frame: s0 the probe argument +0, s1 the character +4, s2 the context +8, ra +12; each tier's
// code starts at its own entry; the chosen page goes to the store in v1.
KIT_ENTRIES(talkstart_id18, inner(0x09a9d6a8), inner(0x09a9d780), inner(0x09a9d848), inner(0x09a9d900), inner(0x09a9d9b8), inner(0x09a9da50), inner(0x09a9dad8), inner(0x09a9db50));
KIT_BODY(talkstart_id18) {
  KIT_BEGIN(talkstart_id18);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  // tier 1 at the entry
  TALKSTART_OP(1, 13);
  if ((reg(R_V0) & 0xFF) != 1) goto tier2;
  TALKSTART_FLAG(2, 469);
  if ((reg(R_V0) & 0xFF) != 0) goto tier2;
  TALKSTART_SET(3, 469);
  TALKSTART_SET(4, 468);
  TALKSTART_SET(5, 18);
  TALKSTART_SET(6, 467);
  TALKSTART_SET(7, 17);
  TALKSTART_SET(8, 16);
  TALKSTART_SET(9, 15);
  TALKSTART_SET(10, 14);
  TALKSTART_SET(11, 13);
  TALKSTART_MARK(12);
  reg(R_V1) = 39;
  goto store;
tier2:
  KIT_LABEL(0x09a9d6a8);  // tier 2
  TALKSTART_OP(13, 11);
  if ((reg(R_V0) & 0xFF) != 1) goto tier3;
  TALKSTART_FLAG(14, 468);
  if ((reg(R_V0) & 0xFF) != 0) goto tier3;
  TALKSTART_SET(15, 468);
  TALKSTART_SET(16, 18);
  TALKSTART_SET(17, 467);
  TALKSTART_SET(18, 17);
  TALKSTART_SET(19, 16);
  TALKSTART_SET(20, 15);
  TALKSTART_SET(21, 14);
  TALKSTART_SET(22, 13);
  TALKSTART_MARK(23);
  reg(R_V1) = 34;
  goto store;
tier3:
  KIT_LABEL(0x09a9d780);  // tier 3
  TALKSTART_OP(24, 8);
  if ((reg(R_V0) & 0xFF) != 1) goto tier4;
  TALKSTART_FLAG(25, 18);
  if ((reg(R_V0) & 0xFF) != 0) goto tier4;
  TALKSTART_SET(26, 18);
  TALKSTART_SET(27, 467);
  TALKSTART_SET(28, 17);
  TALKSTART_SET(29, 16);
  TALKSTART_SET(30, 15);
  TALKSTART_SET(31, 14);
  TALKSTART_SET(32, 13);
  TALKSTART_MARK(33);
  reg(R_V1) = 25;
  goto store;
tier4:
  KIT_LABEL(0x09a9d848);  // tier 4
  TALKSTART_FLAG(34, 239);
  if ((reg(R_V0) & 0xFF) != 1) goto tier5;
  TALKSTART_FLAG(35, 467);
  if ((reg(R_V0) & 0xFF) != 0) goto tier5;
  TALKSTART_SET(36, 467);
  TALKSTART_SET(37, 17);
  TALKSTART_SET(38, 16);
  TALKSTART_SET(39, 15);
  TALKSTART_SET(40, 14);
  TALKSTART_SET(41, 13);
  TALKSTART_MARK(42);
  reg(R_V1) = 29;
  goto store;
tier5:
  KIT_LABEL(0x09a9d900);  // tier 5
  TALKSTART_OP(43, 7);
  if ((reg(R_V0) & 0xFF) != 1) goto tier6;
  TALKSTART_FLAG(44, 17);
  if ((reg(R_V0) & 0xFF) != 0) goto tier6;
  TALKSTART_SET(45, 467);
  TALKSTART_SET(46, 17);
  TALKSTART_SET(47, 16);
  TALKSTART_SET(48, 15);
  TALKSTART_SET(49, 14);
  TALKSTART_SET(50, 13);
  TALKSTART_MARK(51);
  reg(R_V1) = 21;
  goto store;
tier6:
  KIT_LABEL(0x09a9d9b8);  // tier 6
  TALKSTART_OP(52, 6);
  if ((reg(R_V0) & 0xFF) != 1) goto tier7;
  TALKSTART_FLAG(53, 16);
  if ((reg(R_V0) & 0xFF) != 0) goto tier7;
  TALKSTART_SET(54, 16);
  TALKSTART_SET(55, 15);
  TALKSTART_SET(56, 14);
  TALKSTART_SET(57, 13);
  TALKSTART_MARK(58);
  reg(R_V1) = 17;
  goto store;
tier7:
  KIT_LABEL(0x09a9da50);  // tier 7
  TALKSTART_OP(59, 5);
  if ((reg(R_V0) & 0xFF) != 1) goto tier8;
  TALKSTART_FLAG(60, 15);
  if ((reg(R_V0) & 0xFF) != 0) goto tier8;
  TALKSTART_SET(61, 15);
  TALKSTART_SET(62, 14);
  TALKSTART_SET(63, 13);
  TALKSTART_MARK(64);
  reg(R_V1) = 13;
  goto store;
tier8:
  KIT_LABEL(0x09a9dad8);  // tier 8
  TALKSTART_OP(65, 4);
  if ((reg(R_V0) & 0xFF) != 1) goto tier9;
  TALKSTART_FLAG(66, 14);
  if ((reg(R_V0) & 0xFF) != 0) goto tier9;
  TALKSTART_SET(67, 14);
  TALKSTART_SET(68, 13);
  TALKSTART_MARK(69);
  reg(R_V1) = 9;
  goto store;
tier9:
  KIT_LABEL(0x09a9db50);  // tier 9
  TALKSTART_OP(70, 2);
  if ((reg(R_V0) & 0xFF) != 1) goto none;
  TALKSTART_FLAG(71, 13);
  if ((reg(R_V0) & 0xFF) != 0) goto none;
  TALKSTART_SET(72, 13);
  TALKSTART_MARK(73);
  reg(R_V1) = 4;
  goto store;
none:
  reg(R_V1) = 0;
store:
  psp_store_u16(reg(R_S2) + LOBBY_CONTEXT_TALK_PAGE, reg(R_V1));
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
