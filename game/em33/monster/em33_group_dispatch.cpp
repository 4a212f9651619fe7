// The em33 index dispatchers of action groups 1, 3 and 4: each jumps through its index table in
// the overlay's data to a call block, which calls one action handler (some with a variant in a1)
// and returns through the dispatcher's 16-byte frame. Main thread only, while the em33 overlay
// is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

constexpr u32 GROUP1_COUNT = 21;
constexpr u32 GROUP3_COUNT = 19;
constexpr u32 GROUP4_COUNT = 6;

void keep_pair() {
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
}
u32 index() { return psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// The index test and the jump: a block without a variant sees a1 = the table's address.
#define EM33_INDEX_JUMP(TABLE, COUNT)                  \
  if (index() < (COUNT)) {                             \
    reg(R_A1) = (TABLE);                               \
    KIT_JUMP(psp_load_u32((TABLE) + 4 * index()));     \
  }                                                    \
  goto block_return

// 0x09d1bfe8 em33_group1_dispatch: a0 = the actor; keeps the pair in +1120/+1121 and runs the
// block of index +665 (21 blocks).
KIT_ENTRIES(em33_group1_dispatch, inner(0x09d1c02c), inner(0x09d1c03c), inner(0x09d1c04c), inner(0x09d1c05c),
            inner(0x09d1c06c), inner(0x09d1c07c), inner(0x09d1c08c), inner(0x09d1c09c), inner(0x09d1c0ac),
            inner(0x09d1c0bc), inner(0x09d1c0cc), inner(0x09d1c0dc), inner(0x09d1c0ec), inner(0x09d1c0fc),
            inner(0x09d1c10c), inner(0x09d1c11c), inner(0x09d1c12c), inner(0x09d1c13c), inner(0x09d1c14c),
            inner(0x09d1c15c), inner(0x09d1c16c), inner(0x09d1c174), inner(0x09d1c178));
// The dispatchers' frame: ra at +12.
constexpr kit::frame_layout DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em33_group1_dispatch) {
  KIT_BEGIN(em33_group1_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  keep_pair();
  EM33_INDEX_JUMP(EM33_GROUP1_BLOCKS, GROUP1_COUNT);
  EM33_CALL_BLOCK(0x09d1c02c, 1, em33_action_face_point);
  EM33_CALL_BLOCK(0x09d1c03c, 2, em33_action_approach_target);
  EM33_CALL_BLOCK(0x09d1c04c, 3, em33_action_spawn_approach_14);
  EM33_CALL_BLOCK(0x09d1c05c, 4, em33_action_spawn_approach_layers);
  EM33_CALL_BLOCK(0x09d1c06c, 5, em33_action_play_12_14);
  EM33_CALL_BLOCK(0x09d1c07c, 6, em33_action_play_13_14);
  EM33_CALL_BLOCK(0x09d1c08c, 7, em33_action_spin_15);
  EM33_CALL_BLOCK(0x09d1c09c, 8, em33_action_spin_22);
  EM33_CALL_BLOCK(0x09d1c0ac, 9, em33_action_play_18);
  EM33_CALL_BLOCK(0x09d1c0bc, 10, em33_action_spawn_approach_14);
  EM33_CALL_BLOCK(0x09d1c0cc, 11, em33_action_spawn_approach_layers);
  EM33_CALL_BLOCK(0x09d1c0dc, 12, em33_action_alternate_spawn);
  EM33_CALL_BLOCK(0x09d1c0ec, 13, em33_action_pivot_to_point);
  EM33_CALL_BLOCK(0x09d1c0fc, 14, em33_action_leap_to_point);
  EM33_CALL_BLOCK(0x09d1c10c, 15, em33_action_spawn_approach_hold);
  EM33_CALL_BLOCK(0x09d1c11c, 16, em33_action_approach_wait_a);
  EM33_CALL_BLOCK(0x09d1c12c, 17, em33_action_approach_wait_b);
  EM33_CALL_BLOCK(0x09d1c13c, 18, em33_action_approach_wait_b);
  EM33_CALL_BLOCK(0x09d1c14c, 19, em33_action_approach_wait_a);
  EM33_CALL_BLOCK(0x09d1c15c, 20, em33_action_approach_wait_b);
  KIT_LABEL(0x09d1c16c);  // the last block runs on into the shared return
  KIT_CALL(0x09d1c16c, em33_action_approach_wait_b);
block_return:  // 0x09d1c174 em33_group1_block_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1c178);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1cce0 em33_group3_dispatch: a0 = the actor; keeps the pair in +1120/+1121 and runs the
// block of index +665 (19 blocks; the emit actions with variant 0 or 1).
KIT_ENTRIES(em33_group3_dispatch, inner(0x09d1cd24), inner(0x09d1cd34), inner(0x09d1cd44), inner(0x09d1cd54),
            inner(0x09d1cd64), inner(0x09d1cd74), inner(0x09d1cd84), inner(0x09d1cd94), inner(0x09d1cda4),
            inner(0x09d1cdb4), inner(0x09d1cdc4), inner(0x09d1cdd4), inner(0x09d1cde4), inner(0x09d1cdf4),
            inner(0x09d1ce04), inner(0x09d1ce14), inner(0x09d1ce24), inner(0x09d1ce34), inner(0x09d1ce44),
            inner(0x09d1ce4c), inner(0x09d1ce50));
KIT_BODY(em33_group3_dispatch) {
  KIT_BEGIN(em33_group3_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  keep_pair();
  EM33_INDEX_JUMP(EM33_GROUP3_BLOCKS, GROUP3_COUNT);
  EM33_CALL_BLOCK(0x09d1cd24, 1, em33_action_play_38);
  EM33_CALL_BLOCK(0x09d1cd34, 2, em33_action_play_17_14);
  EM33_CALL_BLOCK(0x09d1cd44, 3, em33_action_play_20_24);
  EM33_VARIANT_BLOCK(0x09d1cd54, 4, 0, em33_action_emit_0);
  EM33_VARIANT_BLOCK(0x09d1cd64, 5, 0, em33_action_emit_1);
  EM33_VARIANT_BLOCK(0x09d1cd74, 6, 0, em33_action_emit_2);
  EM33_VARIANT_BLOCK(0x09d1cd84, 7, 0, em33_action_emit_3);
  EM33_VARIANT_BLOCK(0x09d1cd94, 8, 0, em33_action_emit_4);
  EM33_VARIANT_BLOCK(0x09d1cda4, 9, 0, em33_action_emit_5);
  EM33_VARIANT_BLOCK(0x09d1cdb4, 10, 1, em33_action_emit_0);
  EM33_VARIANT_BLOCK(0x09d1cdc4, 11, 1, em33_action_emit_1);
  EM33_VARIANT_BLOCK(0x09d1cdd4, 12, 1, em33_action_emit_2);
  EM33_VARIANT_BLOCK(0x09d1cde4, 13, 1, em33_action_emit_3);
  EM33_VARIANT_BLOCK(0x09d1cdf4, 14, 1, em33_action_emit_4);
  EM33_VARIANT_BLOCK(0x09d1ce04, 15, 1, em33_action_emit_5);
  EM33_VARIANT_BLOCK(0x09d1ce14, 16, 0, em33_action_emit_12);
  EM33_VARIANT_BLOCK(0x09d1ce24, 17, 1, em33_action_emit_12);
  EM33_VARIANT_BLOCK(0x09d1ce34, 18, 0, em33_action_emit_14);
  KIT_LABEL(0x09d1ce44);  // the last block runs on into the shared return
  reg(R_A1) = 1;
  KIT_CALL(0x09d1ce44, em33_action_emit_14);
block_return:  // 0x09d1ce4c em33_group3_block_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1ce50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d2b8 em33_group4_dispatch: a0 = the actor; runs the block of index +665 (6 blocks) and
// leaves the pair copies alone.
KIT_ENTRIES(em33_group4_dispatch, inner(0x09d1d2ec), inner(0x09d1d2fc), inner(0x09d1d30c), inner(0x09d1d31c),
            inner(0x09d1d32c), inner(0x09d1d33c), inner(0x09d1d344), inner(0x09d1d348));
KIT_BODY(em33_group4_dispatch) {
  KIT_BEGIN(em33_group4_dispatch);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  EM33_INDEX_JUMP(EM33_GROUP4_BLOCKS, GROUP4_COUNT);
  EM33_CALL_BLOCK(0x09d1d2ec, 1, em33_action_play_60);
  EM33_CALL_BLOCK(0x09d1d2fc, 2, em33_action_play_61);
  EM33_VARIANT_BLOCK(0x09d1d30c, 3, 0, em33_action_hop);
  EM33_CALL_BLOCK(0x09d1d31c, 4, em33_action_timed_hold);
  EM33_CALL_BLOCK(0x09d1d32c, 5, em33_action_play_65_64);
  KIT_LABEL(0x09d1d33c);  // em33_group4_block_05 runs on into the shared return
  reg(R_A1) = 1;
  KIT_CALL(0x09d1d33c, em33_action_hop);
block_return:  // 0x09d1d344 em33_group4_block_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d348);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em33
