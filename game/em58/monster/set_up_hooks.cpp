// The em58 monster's set-up hooks, reached through its class data: start values, the per-kind
// set-up with the linked world object's refresh, and the managed objects riding on it.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

// The kind byte that gets a fixed start point, no linked world object and one more attached
// object.
constexpr u32 KIND_VARIANT = 72;
// game_sub data: a start position per area number, 16 bytes each (not in a record table yet).
constexpr u32 AREA_START_STRIDE = 16;
// Has to be above zero when read as a signed byte, because em58_world_object_create makes no
// object otherwise; it is also the use count given to that object.
constexpr u32 LINKED_START_COUNT = 99;

}  // namespace

// 0x09d1b5e0 em58_init: a0 = monster.
// 32-byte frame: s0 = monster +0, ra +4.
constexpr kit::frame_layout EM58_INIT_FRAME{32, {{R_RA, 4}, {R_S0, 0}}};
// Places the monster, sets up its kind, then fills in the values common to both kinds. The monster
// pointer lives in s0 because the calls in between may overwrite the argument registers.
KIT_BODY(em58_init) {
  KIT_BEGIN(em58_init);
  KIT_FRAME_OPEN(EM58_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  // With a nonzero play-data halfword the position already in the record is kept. Otherwise the
  // area number picks the entry: area 3 reads 48 bytes into the table.
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 0) {
    const u32 area = psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
    const u32 start = START_PLACEMENTS + AREA_START_STRIDE * area;
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + 4 * i, psp_load_u32(start + 4 * i));
  }
  // Runs after the area start, so kind 72 ends up at its fixed point whatever the play data says.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_VARIANT) {
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION + 4 * i, psp_load_u32(EM58_KIND72_POSITION + 4 * i));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATUS, 1);
    // As a signed byte 0xFF is -1, a count for which no object is made. In the slot it means that
    // no object is linked, and em58_kind_setup then skips its refresh.
    psp_store_u8(reg(R_S0) + EM58_MONSTER_LINKED_COUNT, 0xFF);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT, 0xFF);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 1);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_STATUS, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_HELD_PLAYERS, 15);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FLAG_BYTE, 0);
    // Must come before the create call below, which reads this count and writes the linked slot
    // itself.
    psp_store_u8(reg(R_S0) + EM58_MONSTER_LINKED_COUNT, LINKED_START_COUNT);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em58_world_object_create);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::kind_value_scaled);
  // Only the low halfword of the result is kept, so 0x10123 becomes 0x123. Both stores use the
  // same v0, with no call between them that could change it.
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  // Set before the motion call, so that the call already finds the flag raised.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, game_task::actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_change_action_seeded);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_REACTION_STATE, 0);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_STATE, 0);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_COUNTDOWN, 15);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_INDEX, 2);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_FORM_HOLD, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S0) + EM58_MONSTER_FORM_SCALE + 4 * i, 1.0f);
  psp_store_u16(reg(R_S0) + EM58_MONSTER_SYNC_COUNTDOWN, 150);
  // Stored after the motion and action calls, so 2 stands whatever those calls leave in the ground
  // byte.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ace0 em58_kind_setup: a0 = monster.
// 32-byte frame: the joint-2 point at +0, s0 = monster +16, ra +20.
constexpr kit::frame_layout EM58_KIND_SETUP_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
// The shared set-up runs first, with a0 still holding the monster. The state is cleared
// afterwards, with or without a linked object.
KIT_BODY(em58_kind_setup) {
  KIT_BEGIN(em58_kind_setup);
  KIT_FRAME_OPEN(EM58_KIND_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_setup_virtual_calls);
  psp_store_u8(reg(R_S0) + EM58_MONSTER_STATE, 0);
  // The byte is compared unextended here; the sign-extended form passed on below would be
  // 0xFFFFFFFF for this value and never equal 0xFF.
  if (psp_load_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT) != 0xFF) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT));
    reg(R_A2) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(2, eboot::world_object_set_id);
    reg(R_A0) = reg(R_S0);
    // The point is built in the first 12 bytes of this frame, below the saved s0 at +16. The
    // position call further down gets the same address, so nothing may reuse that space in
    // between.
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(3, em58_joint2_offset_point);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_LINKED_SLOT));
    reg(R_A2) = reg(R_SP);
    KIT_CALL_NOADDR(4, eboot::world_object_set_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ad58 em58_spawn_attached_objects: a0 = monster.
// 16-byte frame: s0 = monster +0, ra +4.
constexpr kit::frame_layout EM58_SPAWN_ATTACHED_OBJECTS_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
// The first spawn gets the monster in the untouched a0. The second has to load it again from s0,
// since the call may have changed a0.
KIT_BODY(em58_spawn_attached_objects) {
  KIT_BEGIN(em58_spawn_attached_objects);
  KIT_FRAME_OPEN(EM58_SPAWN_ATTACHED_OBJECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_sub::spawn_class01_on_entity);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_VARIANT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 5;
    KIT_CALL_NOADDR(2, game_sub::spawn_class07_on_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
