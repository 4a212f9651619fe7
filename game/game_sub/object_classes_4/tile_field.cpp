// The tile field (area record kind 8): its initialiser, start and running states that follow the
// local player, draw queueing and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_queue.h"
#include "game/game_sub/object_classes_4/area_leaf_start.h"
#include "game/game_sub/object_classes_4/tile_field.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

namespace {

void tile_field_clear(u32 self) {
  psp_store_u16(self + AREA_TILE_FIELD_FRAMES, 0);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(self + AREA_TILE_FIELD_FOLLOW + i, 0);
}

}  // namespace

// 0x09cbe7f0 tile_field_init: a0 record, a1 its placement.
KIT_ENTRIES(tile_field_init);
KIT_BODY(tile_field_init) {
  KIT_BEGIN(tile_field_init);
  AREA_LEAF_INIT_OPEN(TILE_FIELD_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbedb8 tile_field_queue_draw: a0 record; into layer 4 (a flat field) or 5 at its follow
// point while it runs.
KIT_ENTRIES(tile_field_queue_draw);
KIT_BODY(tile_field_queue_draw) {
  KIT_BEGIN(tile_field_queue_draw);
  AREA_LEAF_QUEUE_WHILE_RUNNING(
      TILE_FIELD_RUNNING_STATE,
      (psp_load_u16(psp_load_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT) + AREA_TILE_FIELD_PLACEMENT_FLAGS) & AREA_TILE_FIELD_PLACEMENT_FLAT) != 0
          ? AREA_TILE_FIELD_LAYER_FLAT
          : AREA_TILE_FIELD_LAYER,
      kit::reg(R_S0) + AREA_TILE_FIELD_FOLLOW);
  KIT_END();
}

// 0x09cbee90 tile_field_start: a0 record; the counter and follow point cleared, then the running
// state.
KIT_ENTRIES(tile_field_start);
KIT_BODY(tile_field_start) {
  KIT_BEGIN(tile_field_start);
  AREA_LEAF_START(tile_field_clear(kit::reg(R_S0)), TILE_FIELD_RUN_STATE);
  KIT_END();
}

// 0x09cbef48 tile_field_run: a0 record; the follow point takes the local player's x and z and
// the frame counter steps on. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout TILE_FIELD_RUN_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(tile_field_run);
KIT_BODY(tile_field_run) {
  KIT_BEGIN(tile_field_run);
  KIT_FRAME_OPEN(TILE_FIELD_RUN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  psp_store_u32(kit::reg(R_S0) + AREA_TILE_FIELD_FOLLOW, psp_load_u32(kit::reg(R_V0) + GAME_ACTOR_POSITION));
  psp_store_u32(kit::reg(R_S0) + AREA_TILE_FIELD_FOLLOW + 4, 0);
  psp_store_u32(kit::reg(R_S0) + AREA_TILE_FIELD_FOLLOW + 8, psp_load_u32(kit::reg(R_V0) + GAME_ACTOR_POSITION_Z));
  psp_store_u16(kit::reg(R_S0) + AREA_TILE_FIELD_FRAMES, psp_load_u16(kit::reg(R_S0) + AREA_TILE_FIELD_FRAMES) + 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbefa0 tile_field_destruct: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(tile_field_destruct) {
  KIT_ENTER(tile_field_destruct);
  area_leaf_destruct(TILE_FIELD_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
