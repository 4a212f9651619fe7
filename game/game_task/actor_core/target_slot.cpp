// The choice of a target player slot by the actor's enabled slots, its area, a mask of player
// flags and its per-slot values; and the script command that stores the choice.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SLOT_COUNT = 4;
constexpr u32 NO_SLOT = 255;

}  // namespace

// 0x09ac4560 actor_cmd_pick_target_slot: a0 = actor, a1 = operand (a big-endian mask); the chosen
// slot to byte +1297; v0 = a1 + 2. The operand in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_CMD_PICK_TARGET_SLOT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_cmd_pick_target_slot) {
  KIT_BEGIN(actor_cmd_pick_target_slot);
  KIT_FRAME_OPEN(ACTOR_CMD_PICK_TARGET_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u8(reg(R_S1)) * 256 + psp_load_u8(reg(R_S1) + 1);
  KIT_CALL_NOADDR(1, actor_pick_slot_by_mask);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER, reg(R_V0));
  reg(R_V0) = reg(R_S1) + 2;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac45b0 actor_pick_slot_by_mask: a0 = actor, a1 = mask (low 16 bits); v0 = the qualifying slot
// of the largest value (the lower on a tie), or 255. The best value in s4, the best slot in s3, the
// slot in s2, the mask in s1, the actor in s0. Loop head 0x09ac45e4.
constexpr kit::frame_layout ACTOR_PICK_SLOT_BY_MASK_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_pick_slot_by_mask, inner(0x09ac45e4));
KIT_BODY(actor_pick_slot_by_mask) {
  KIT_BEGIN(actor_pick_slot_by_mask);
  KIT_FRAME_OPEN(ACTOR_PICK_SLOT_BY_MASK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S3) = NO_SLOT;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ac45e4);
  for (; reg(R_S2) < SLOT_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) & kit::sll(1, reg(R_S2))) == 0) continue;
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
    if ((psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_MIRROR_BITS) & reg(R_S1)) == 0) continue;
    const u32 value = psp_load_u32(reg(R_S0) + GAME_ACTOR_NOTICE_SCORES + 4 * reg(R_S2));
    if (reg(R_S3) == NO_SLOT || kit::slt(reg(R_S4), value)) {
      reg(R_S3) = reg(R_S2);
      reg(R_S4) = value;
    }
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
