// The em33 index dispatcher of action groups 0 and 2, its call blocks, and the play-one-motion
// actions. A handler keeps its progress in the action step +469 only: step 0 starts the motion,
// step 1 waits for it to end and finishes the action. Main thread only, while the em33 overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

constexpr u32 INDEX_COUNT = 13;

}  // namespace

// 0x09d1ade8 em33_action_group_dispatch: a0 = the actor; keeps the pair in +1120/+1121 and runs
// the call block of index +665 (overlay data) in this 16-byte frame.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em33_action_group_dispatch, inner(0x09d1ae2c), inner(0x09d1ae3c), inner(0x09d1ae4c),
            inner(0x09d1ae5c), inner(0x09d1ae6c), inner(0x09d1ae7c), inner(0x09d1ae8c), inner(0x09d1ae9c),
            inner(0x09d1aeac), inner(0x09d1aebc), inner(0x09d1aecc), inner(0x09d1aedc), inner(0x09d1aeec),
            inner(0x09d1aef4));
KIT_BODY(em33_action_group_dispatch) {
  KIT_BEGIN(em33_action_group_dispatch);
  KIT_FRAME_OPEN(FRAME_16_RA);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < INDEX_COUNT) {
    KIT_JUMP(psp_load_u32(EM33_ACTION_INDEX_BLOCKS + 4 * psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto block_return;
  EM33_CALL_BLOCK(0x09d1ae2c, 1, em33_action_none);
  EM33_CALL_BLOCK(0x09d1ae3c, 2, em33_action_motion_1);
  EM33_CALL_BLOCK(0x09d1ae4c, 3, em33_action_motion_2);
  EM33_CALL_BLOCK(0x09d1ae5c, 4, em33_action_motion_3);
  EM33_CALL_BLOCK(0x09d1ae6c, 5, em33_action_motion_4);
  EM33_CALL_BLOCK(0x09d1ae7c, 6, em33_action_motion_5);
  EM33_CALL_BLOCK(0x09d1ae8c, 7, em33_action_motion_6);
  EM33_CALL_BLOCK(0x09d1ae9c, 8, em33_action_turn_to_point);
  EM33_CALL_BLOCK(0x09d1aeac, 9, em33_action_timed_wait);
  EM33_CALL_BLOCK(0x09d1aebc, 10, em33_action_motion_64);
  EM33_CALL_BLOCK(0x09d1aecc, 11, em33_action_motion_69);
  EM33_CALL_BLOCK(0x09d1aedc, 12, em33_action_motion_38);
  KIT_LABEL(0x09d1aeec);  // the last block runs on into the shared return
  KIT_CALL(0x09d1aeec, em33_action_motion_38_then_1);
block_return:  // 0x09d1aef4 em33_action_block_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a720 em33_action_none: the action that does nothing and never ends by itself.
KIT_BODY(em33_action_none) {
  KIT_ENTER(em33_action_none);
  KIT_RETURN();
}

// 0x09d1a728 em33_action_motion_1 .. 0x09d1aca8 em33_action_motion_38: play motion record R once
// and finish.
EM33_PLAY_ONE_MOTION(em33_action_motion_1, 1)
EM33_PLAY_ONE_MOTION(em33_action_motion_2, 2)
EM33_PLAY_ONE_MOTION(em33_action_motion_3, 3)
EM33_PLAY_ONE_MOTION(em33_action_motion_4, 4)
EM33_PLAY_ONE_MOTION(em33_action_motion_5, 5)
EM33_PLAY_ONE_MOTION(em33_action_motion_6, 6)
EM33_PLAY_ONE_MOTION(em33_action_motion_38, 38)

}  // namespace game::em33
