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
constexpr kit::frame_layout TALKSTART_ID18_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The eight inner addresses are the starts of tiers 2 to 9, in order. Each has a KIT_LABEL with
// the same address in the body, so the two lists have to change together; tier 1 needs none
// because it begins at the function's own entry.
KIT_ENTRIES(talkstart_id18, inner(0x09a9d6a8), inner(0x09a9d780), inner(0x09a9d848), inner(0x09a9d900), inner(0x09a9d9b8), inner(0x09a9da50), inner(0x09a9dad8), inner(0x09a9db50));
// The tiers are tried from the top, and each one asks two questions: does its condition hold, and
// is its marker still clear? A no to either moves on to the next tier. For example, with
// conditions 13 and 11 holding and flag 469 set, tier 1 fails on its marker and tier 2 opens page
// 34.
KIT_BODY(talkstart_id18) {
  KIT_BEGIN(talkstart_id18);
  KIT_FRAME_OPEN(TALKSTART_ID18_FRAME);
  // The arguments move to saved registers because the calls below reuse a0 to a2, and a callee
  // must preserve s0 to s2.
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  // tier 1 at the entry
  KIT_CALL_NOADDR_WITH(1, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 13);
  // Only the low byte of a result counts, so the upper bits are masked off before the comparison
  // here and in each later test.
  if ((reg(R_V0) & 0xFF) != 1) goto tier2;
  // A set marker means this tier has had its turn, so its page is not opened a second time even
  // though the condition still holds.
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 469);
  if ((reg(R_V0) & 0xFF) != 0) goto tier2;
  // Marking the lower tiers too keeps a later talk from stepping back to an older page. These nine
  // flags are the markers of all nine tiers, so once they are recorded the next start ends at page
  // 0 whatever the conditions say. The probe argument goes along with each call, which leaves it
  // to the callee whether to record.
  KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 469, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 468, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 18, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 467, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 17, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(9, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(10, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(11, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(12, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  // The page is put into v1 only after the last call, since v1 is not preserved across calls.
  reg(R_V1) = 39;
  goto store;
tier2:
  KIT_LABEL(0x09a9d6a8);  // tier 2
  KIT_CALL_NOADDR_WITH(13, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 11);
  if ((reg(R_V0) & 0xFF) != 1) goto tier3;
  KIT_CALL_NOADDR_WITH(14, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 468);
  if ((reg(R_V0) & 0xFF) != 0) goto tier3;
  // Flag 469 is left alone, so page 39 can still open once condition 13 holds. The same pattern
  // repeats below: the markers of higher tiers stay clear, with tier 5 as the exception.
  KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 468, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(16, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 18, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 467, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(18, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 17, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(19, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(20, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(21, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(22, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(23, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 34;
  goto store;
tier3:
  KIT_LABEL(0x09a9d780);  // tier 3
  KIT_CALL_NOADDR_WITH(24, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 8);
  if ((reg(R_V0) & 0xFF) != 1) goto tier4;
  // The marker numbers do not follow the tier order: 18 belongs to tier 3, between 468 for tier 2
  // and 467 for tier 4. Go by the order of the tests, not by the size of the numbers.
  KIT_CALL_NOADDR_WITH(25, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 18);
  if ((reg(R_V0) & 0xFF) != 0) goto tier4;
  KIT_CALL_NOADDR_WITH(26, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 18, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(27, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 467, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(28, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 17, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(29, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(30, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(31, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(32, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(33, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 25;
  goto store;
tier4:
  KIT_LABEL(0x09a9d848);  // tier 4
  // This is the one tier whose condition is itself a progress flag, 239, and not a
  // record_op_dispatch15 condition. It needs a low byte of 1 like the others, while 467 is the
  // marker that closes it.
  KIT_CALL_NOADDR_WITH(34, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 239);
  if ((reg(R_V0) & 0xFF) != 1) goto tier5;
  KIT_CALL_NOADDR_WITH(35, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 467);
  if ((reg(R_V0) & 0xFF) != 0) goto tier5;
  KIT_CALL_NOADDR_WITH(36, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 467, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(37, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 17, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(38, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(39, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(40, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(41, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(42, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 29;
  goto store;
tier5:
  KIT_LABEL(0x09a9d900);  // tier 5
  KIT_CALL_NOADDR_WITH(43, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 7);
  if ((reg(R_V0) & 0xFF) != 1) goto tier6;
  KIT_CALL_NOADDR_WITH(44, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 17);
  if ((reg(R_V0) & 0xFF) != 0) goto tier6;
  // Tier 5 also records 467, the marker of tier 4 above it, although its own marker is 17. After
  // page 21 has been shown, flag 239 can therefore no longer open page 29. Dropping this call
  // would let that page appear after this one.
  KIT_CALL_NOADDR_WITH(45, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 467, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(46, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 17, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(47, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(48, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(49, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(50, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(51, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 21;
  goto store;
tier6:
  KIT_LABEL(0x09a9d9b8);  // tier 6
  KIT_CALL_NOADDR_WITH(52, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 6);
  if ((reg(R_V0) & 0xFF) != 1) goto tier7;
  KIT_CALL_NOADDR_WITH(53, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 16);
  if ((reg(R_V0) & 0xFF) != 0) goto tier7;
  // From here down a tier records its own marker and the lower ones, nothing above. With condition
  // 6 alone, flags 16, 15, 14 and 13 are recorded, and 17 and 467 stay clear for tiers 5 and 4.
  KIT_CALL_NOADDR_WITH(54, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 16, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(55, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(56, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(57, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(58, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 17;
  goto store;
tier7:
  KIT_LABEL(0x09a9da50);  // tier 7
  KIT_CALL_NOADDR_WITH(59, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 5);
  if ((reg(R_V0) & 0xFF) != 1) goto tier8;
  KIT_CALL_NOADDR_WITH(60, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 15);
  if ((reg(R_V0) & 0xFF) != 0) goto tier8;
  KIT_CALL_NOADDR_WITH(61, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 15, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(62, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(63, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(64, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 13;
  goto store;
tier8:
  KIT_LABEL(0x09a9dad8);  // tier 8
  KIT_CALL_NOADDR_WITH(65, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 4);
  if ((reg(R_V0) & 0xFF) != 1) goto tier9;
  // A clear marker is enough here, whatever its neighbours say: with condition 4 holding and flags
  // 15 and 13 set, page 9 still opens and 13 is simply passed on again.
  KIT_CALL_NOADDR_WITH(66, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 14);
  if ((reg(R_V0) & 0xFF) != 0) goto tier9;
  KIT_CALL_NOADDR_WITH(67, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 14, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(68, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(69, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 9;
  goto store;
tier9:
  KIT_LABEL(0x09a9db50);  // tier 9
  KIT_CALL_NOADDR_WITH(70, ::game::game_sub::record_op_dispatch15, psp_load_u32(ID_CONDITION_OBJECT_PTR), 2);
  // There is no lower tier to try, so a failed condition or a set marker leads to the page 0 exit.
  if ((reg(R_V0) & 0xFF) != 1) goto none;
  KIT_CALL_NOADDR_WITH(71, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 13);
  if ((reg(R_V0) & 0xFF) != 0) goto none;
  KIT_CALL_NOADDR_WITH(72, ::game::lobby_task::talk_progress_flag_unless, kit::reg(R_S2), 13, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(73, ::game::lobby_task::talk_new_mark_set, kit::reg(R_S2), kit::reg(R_S1), kit::reg(R_S0));
  reg(R_V1) = 4;
  goto store;
none:
  // No tier was open: page 0 is stored, no flag is recorded and talk_new_mark_set is not called.
  reg(R_V1) = 0;
store:
  // Each path ends here, so the page field is written on every run and keeps no value from an
  // earlier conversation. The store takes the low 16 bits of v1.
  psp_store_u16(reg(R_S2) + LOBBY_CONTEXT_TALK_PAGE, reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
