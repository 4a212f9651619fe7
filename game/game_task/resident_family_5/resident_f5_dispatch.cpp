// The turners' sub-action dispatch of action sets 0 and 1: each picks the entry of the sub-action
// +665 through its table in the game's data; the 16-byte entries run in the dispatcher's frame,
// call their routine (a1 = its variant, or the table's address where they set none) and leave
// through the dispatcher's return. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


constexpr u32 SET0_COUNT = 22;
constexpr u32 SET1_COUNT = 11;

u32 sub_action(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// One entry of a run: its routine with a1 = VARIANT, then the run's return.
#define RF5_ENTRY(ADDRESS, N, F, VARIANT) \
  KIT_LABEL(ADDRESS);                     \
  reg(R_A1) = (VARIANT);                  \
  KIT_CALL_NOADDR(N, F);                  \
  goto leave
// An entry that leaves a1 as the dispatcher set it (the table's address).
#define RF5_ENTRY_SAME(ADDRESS, N, F) \
  KIT_LABEL(ADDRESS);                 \
  KIT_CALL_NOADDR(N, F);              \
  goto leave

// 0x09b5dd30 resident_f5_set0_dispatch: a0 = actor. The pair +664/+665 copied to +1120/+1121,
// then the sub-action's entry; 0x09b5decc (resident_f5_set0_return) releases the frame.
constexpr kit::frame_layout RESIDENT_F5_SET0_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_f5_set0_dispatch, inner(0x09b5dd74), inner(0x09b5dd84), inner(0x09b5dd94), inner(0x09b5dda4),
            inner(0x09b5ddb4), inner(0x09b5ddc4), inner(0x09b5ddd4), inner(0x09b5dde4), inner(0x09b5ddf4),
            inner(0x09b5de04), inner(0x09b5de14), inner(0x09b5de24), inner(0x09b5de34), inner(0x09b5de44),
            inner(0x09b5de54), inner(0x09b5de64), inner(0x09b5de74), inner(0x09b5de84), inner(0x09b5de94),
            inner(0x09b5dea4), inner(0x09b5deb4), inner(0x09b5dec4), inner(0x09b5decc));
KIT_BODY(resident_f5_set0_dispatch) {
  KIT_BEGIN(resident_f5_set0_dispatch);
  KIT_FRAME_OPEN(RESIDENT_F5_SET0_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, sub_action(reg(R_A0)));
  if (sub_action(reg(R_A0)) < SET0_COUNT) {
    reg(R_A1) = SET0_ENTRIES;
    KIT_JUMP(psp_load_u32(SET0_ENTRIES + 4 * sub_action(reg(R_A0))));
  }
  goto leave;
  RF5_ENTRY_SAME(0x09b5dd74, 1, resident_f5_empty_sub_action);
  RF5_ENTRY_SAME(0x09b5dd84, 2, resident_f5_idle_sub_action);
  RF5_ENTRY_SAME(0x09b5dd94, 3, psp_func_09B5D768);
  RF5_ENTRY_SAME(0x09b5dda4, 4, resident_f5_timed_motion7_sub_action);
  RF5_ENTRY(0x09b5ddb4, 5, resident_f5_repeat_motion14_sub_action, 1);
  RF5_ENTRY_SAME(0x09b5ddc4, 6, psp_func_09B5D888);
  RF5_ENTRY(0x09b5ddd4, 7, resident_f5_motion17_sub_action, 1);
  RF5_ENTRY(0x09b5dde4, 8, resident_f5_repeat_motion14_sub_action, 2);
  RF5_ENTRY(0x09b5ddf4, 9, resident_f5_repeat_motion14_sub_action, 4);
  RF5_ENTRY_SAME(0x09b5de04, 10, resident_f5_motion11_sub_action);
  RF5_ENTRY(0x09b5de14, 11, resident_f5_motion17_sub_action, 0);
  RF5_ENTRY(0x09b5de24, 12, resident_f5_motion70_hold_sub_action, 0);
  RF5_ENTRY(0x09b5de34, 13, resident_f5_motion73_sub_action, 0);
  RF5_ENTRY_SAME(0x09b5de44, 14, resident_f5_motion72_turnabout_sub_action);
  RF5_ENTRY(0x09b5de54, 15, resident_f5_motion70_hold_sub_action, 1);
  RF5_ENTRY(0x09b5de64, 16, resident_f5_motion73_sub_action, 1);
  RF5_ENTRY_SAME(0x09b5de74, 17, resident_f5_motion72_turnabout_sub_action);
  RF5_ENTRY_SAME(0x09b5de84, 18, resident_f5_motion72_turnabout_sub_action);
  RF5_ENTRY(0x09b5de94, 19, resident_f5_motion70_hold_sub_action, 2);
  RF5_ENTRY(0x09b5dea4, 20, resident_f5_motion73_sub_action, 2);
  RF5_ENTRY(0x09b5deb4, 21, resident_f5_motion17_sub_action, 0);
  KIT_LABEL(0x09b5dec4);
  reg(R_A1) = 0;
  KIT_CALL(0x09b5dec4, resident_f5_motion17_sub_action);  // returns into resident_f5_set0_return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5e450 resident_f5_set1_dispatch: a0 = actor. The sub-action's entry of set 1 (the turning
// actions); 0x09b5e52c (resident_f5_set1_return) releases the frame.
constexpr kit::frame_layout RESIDENT_F5_SET1_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_f5_set1_dispatch, inner(0x09b5e484), inner(0x09b5e494), inner(0x09b5e4a4), inner(0x09b5e4b4),
            inner(0x09b5e4c4), inner(0x09b5e4d4), inner(0x09b5e4e4), inner(0x09b5e4f4), inner(0x09b5e504),
            inner(0x09b5e514), inner(0x09b5e524), inner(0x09b5e52c));
KIT_BODY(resident_f5_set1_dispatch) {
  KIT_BEGIN(resident_f5_set1_dispatch);
  KIT_FRAME_OPEN(RESIDENT_F5_SET1_DISPATCH_FRAME);
  if (sub_action(reg(R_A0)) < SET1_COUNT) {
    reg(R_A1) = SET1_ENTRIES;
    KIT_JUMP(psp_load_u32(SET1_ENTRIES + 4 * sub_action(reg(R_A0))));
  }
  goto leave;
  RF5_ENTRY(0x09b5e484, 1, resident_f5_turn_action, 0);
  RF5_ENTRY(0x09b5e494, 2, resident_f5_smooth_turn_action, 0);
  RF5_ENTRY(0x09b5e4a4, 3, resident_f5_smooth_turn_action, 1);
  RF5_ENTRY_SAME(0x09b5e4b4, 4, psp_func_09B5E0A0);
  RF5_ENTRY_SAME(0x09b5e4c4, 5, psp_func_09B5E0A8);
  RF5_ENTRY_SAME(0x09b5e4d4, 6, resident_f5_face_home_action);
  RF5_ENTRY(0x09b5e4e4, 7, resident_f5_turn_action, 1);
  RF5_ENTRY(0x09b5e4f4, 8, resident_f5_motion_turn_action, 0);
  RF5_ENTRY(0x09b5e504, 9, resident_f5_spin_turn_action, 0);
  RF5_ENTRY(0x09b5e514, 10, resident_f5_motion_turn_action, 1);
  KIT_LABEL(0x09b5e524);
  reg(R_A1) = 1;
  KIT_CALL(0x09b5e524, resident_f5_spin_turn_action);  // returns into resident_f5_set1_return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
