// Two scans on the player character: whether the actor it was placed on has raised its flag,
// and the mask of the players standing in its area. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 LINK_ACTOR_SLOTS = 20;

bool link_kind(u32 kind) { return kind == 7 || kind == 50 || kind == 55 || kind == 58 || kind == 72; }

// The guest gives no slots: ra at 12, s1 (the slot) at 4, s0 (the character) at 0.
constexpr u32 MASK_FRAME = 16;
constexpr u32 MASK_RA = 12;
constexpr u32 MASK_S1 = 4;
constexpr u32 MASK_S0 = 0;
constexpr u32 MASK_SLOTS = 4;  // the player table's slots 0..3

}  // namespace

// 0x09aad138 player_linked_actor_flag_test: the first actor of the task's table with the
// character's link byte and an accepted kind decides. The loop head 0x09aad168 walks a1 (the
// table slot) up to a2 (its end); 0x09aad1f8 returns.
KIT_ENTRIES(player_linked_actor_flag_test, inner(0x09aad168), inner(0x09aad1f8));
KIT_BODY(player_linked_actor_flag_test) {
  KIT_BEGIN(player_linked_actor_flag_test);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) {
    reg(R_A1) = psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS;
    reg(R_A2) = reg(R_A1) + 4 * LINK_ACTOR_SLOTS;
    for (;;) {
      KIT_LABEL(0x09aad168);
      {
        const u32 actor = psp_load_u32(reg(R_A1));
        if (actor != 0 && psp_load_u8(actor + GAME_ACTOR_SLOT_INDEX) == psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_PLACED_ON) &&
            link_kind(psp_load_u8(actor + GAME_ACTOR_KIND_BYTE))) {
          reg(R_V0) = psp_load_u8(actor + GAME_ACTOR_LINK_FLAG) != 0 ? 1 : 0;
          break;
        }
      }
      reg(R_A1) = reg(R_A1) + 4;
      if (reg(R_A1) == reg(R_A2)) break;
    }
  }
  KIT_LABEL(0x09aad1f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09aad200 player_same_area_mask_update: sets the bit of every player of slots 0..3 whose area
// equals the character's; the loop head 0x09aad218 runs with s1 = the slot.
constexpr kit::frame_layout PLAYER_SAME_AREA_MASK_UPDATE_FRAME{
    MASK_FRAME, {{R_RA, MASK_RA}, {R_S1, MASK_S1}, {R_S0, MASK_S0}}};
KIT_ENTRIES(player_same_area_mask_update, inner(0x09aad218));
KIT_BODY(player_same_area_mask_update) {
  KIT_BEGIN(player_same_area_mask_update);
  KIT_FRAME_OPEN(PLAYER_SAME_AREA_MASK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09aad218);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA)) {
      const u32 bit = kit::sll(1, psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_PLAYER_INDEX)) & 0xFF;
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SAME_AREA_MASK, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SAME_AREA_MASK) | bit);
    }
    reg(R_S1) = reg(R_S1) + 1;
    if (reg(R_S1) == MASK_SLOTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
