// The em75 action-group dispatch: the action pair noted, the area-dependent marks of action
// (2, 13), and the group routine of the current group through the overlay's table of group
// entries, which run in the dispatch's 16-byte frame (ra +12) and return for it.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em75.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;

namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 MARKED_GROUP = 2, MARKED_INDEX = 13;
constexpr u32 NO_VALUE = 0xFFFF;
constexpr u32 HOLD = 5;

// The marks of action (2, 13) in the areas whose value (or selector, where the table has none) is
// 14 or 15.
void mark_action_2_13(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != MARKED_GROUP ||
      psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) != MARKED_INDEX) {
    return;
  }
  const u32 s = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  u32 v = psp_load_u16(MAP_VARIANT_TABLE + 2 * s);
  if (v == NO_VALUE) v = s;
  if (v == 15 || v == 14) {
    psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
    psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, HOLD);
  }
}

}  // namespace

// 0x09d36a08 em75_action_group_dispatch: a0 the actor. The pair into +1120/+1121, the marks of
// (2, 13), then the group's entry through the table (a group of 8 or more returns). The group
// entries (0x09d36ad0 to 0x09d36b40, 16 bytes apart) call the group routine with a0 = the actor
// and leave through the return (0x09d36b48 the reload of ra, into which entry 8's call returns,
// and 0x09d36b4c the pop); they are entries of this body, the table's words their addresses.
KIT_ENTRIES(em75_action_group_dispatch, inner(0x09d36ad0), inner(0x09d36ae0), inner(0x09d36af0), inner(0x09d36b00),
            inner(0x09d36b10), inner(0x09d36b20), inner(0x09d36b30), inner(0x09d36b40), resume(0x09d36b48),
            inner(0x09d36b4c));
constexpr kit::frame_layout EM75_ACTION_GROUP_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em75_action_group_dispatch) {
  KIT_BEGIN(em75_action_group_dispatch);
  KIT_FRAME_OPEN(EM75_ACTION_GROUP_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  mark_action_2_13(reg(R_A0));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) {
    KIT_FRAME_RETURN();
  }
  KIT_JUMP(psp_load_u32(EM75_GROUP_ENTRIES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));

  KIT_LABEL(0x09d36ad0);  // em75_group_entry_1: group routine 0x09D33EA0
  KIT_CALL_NOADDR(101, em75_action_dispatch_by_index);
  goto dispatch_return;
  KIT_LABEL(0x09d36ae0);  // em75_group_entry_2: group routine 0x09D340F8
  KIT_CALL_NOADDR(201, em75_action_group1_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36af0);  // em75_group_entry_3: group routine 0x09D34390
  KIT_CALL_NOADDR(301, em75_action_group2_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36b00);  // em75_group_entry_4: group routine 0x09D34528
  KIT_CALL_NOADDR(401, em75_action_group3_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36b10);  // em75_group_entry_5: group routine 0x09D34F08
  KIT_CALL_NOADDR(501, em75_action_group4_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36b20);  // em75_group_entry_6
  KIT_CALL_NOADDR(601, em75_action_group5_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36b30);  // em75_group_entry_7
  KIT_CALL_NOADDR(701, em75_action_group6_dispatch);
  goto dispatch_return;
  KIT_LABEL(0x09d36b40);  // em75_group_entry_8
  KIT_CALL(0x09d36b40, em75_action_group7_dispatch);
dispatch_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d36b4c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
