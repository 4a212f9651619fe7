// Equipment services the main executable's skill display and the set-equip code call while the
// lobby task is loaded: the skill snapshot, the paired-byte lookup, a skill tree's points over the
// equipped records, and the in-use index of one armour kind emptied. Guest thread of the lobby
// task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/skill_snapshot.h"

namespace game::lobby_task {
namespace {

constexpr u32 SLOTS = 6;
constexpr u32 MULTIPLIER_TREE = 1;
constexpr u32 KINDS = 7;
constexpr u32 NONE = 0xFFFF;

}  // namespace

// 0x09ae9780 skill_snapshot_store: a0 = the snapshot, a1 = the PlayerCharacter.
KIT_BODY(skill_snapshot_store) {
  KIT_ENTER(skill_snapshot_store);
  const u32 snap = reg(R_A0), pc = reg(R_A1);
  psp_store_u8(snap + SKILL_SNAPSHOT_VALUES, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_IDS));
  for (u32 i = 0; i < SLOTS - 1; ++i) {
    psp_store_u8(snap + SKILL_SNAPSHOT_KEYS + i, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_GROUPS + i));
    psp_store_u8(snap + SKILL_SNAPSHOT_RANKS + i, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_RANKS + i));
    psp_store_u8(snap + SKILL_SNAPSHOT_VALUES + 1 + i, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_IDS + 1 + i));
  }
  psp_store_u8(snap + SKILL_SNAPSHOT_KEYS + 5, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_GROUPS + 5));
  psp_store_u8(snap + SKILL_SNAPSHOT_RANKS + 5, psp_load_u8(pc + PLAYER_CHARACTER_SKILL_RANKS + 5));
  KIT_RETURN();
}

// 0x09ae99e8 byte_map6_lookup: a0 = a snapshot, a1 = the key; v0 = the value paired with its
// first key byte equal to it, 0 when none. In the loop v1 = a0 + i, a2 = i, a1 = the key byte.
KIT_ENTRIES(byte_map6_lookup, inner(0x09ae99f4));
KIT_BODY(byte_map6_lookup) {
  KIT_BEGIN(byte_map6_lookup);
  reg(R_A1) &= 0xFF;
  reg(R_A2) = 0;
  reg(R_V1) = reg(R_A0);
  KIT_LABEL(0x09ae99f4);  // key byte a2
  while (reg(R_A2) < SLOTS) {
    if (psp_load_u8(reg(R_V1) + SKILL_SNAPSHOT_KEYS) == reg(R_A1)) {
      reg(R_V0) = psp_load_u8(reg(R_V1) + SKILL_SNAPSHOT_VALUES);
      KIT_RETURN();
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), 1);
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

#define ADD_POINTS(N, RECORD)                                                                                 \
  KIT_CALL_NOADDR_WITH(N, eboot::equip_kind_dispatch_d, psp_load_u32(EQUIPMENT_DATA_PTR), RECORD, reg(R_S0)); \
  reg(R_S3) = kit::add(reg(R_S3), reg(R_V0)) & 0xFF

#define COUNT_MULTIPLIER(N, RECORD)                                                                                 \
  KIT_CALL_NOADDR_WITH(N, eboot::equip_kind_dispatch_d, psp_load_u32(EQUIPMENT_DATA_PTR), RECORD, MULTIPLIER_TREE); \
  if ((reg(R_V0) & 0xFF) != 0) reg(R_S5) = kit::add(reg(R_S5), 1) & 0xFF

// 0x09ae9818 equip_tree_points_sum: a1 = the skill tree, a2 = five armour records, a3 = the
// weapon record; v0 = the tree's points (a signed byte), the piece at a2 + 24 counted once more
// for each piece with tree-1 points. s0 = the tree, s1 = a2, s2 = a3, s3 = the total, s4 = the
// points of a2 + 24, s5 = its multiplier.
constexpr kit::frame_layout EQUIP_TREE_POINTS_SUM_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(equip_tree_points_sum) {
  KIT_BEGIN(equip_tree_points_sum);
  KIT_FRAME_OPEN(EQUIP_TREE_POINTS_SUM_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = 0;
  reg(R_S5) = 1;
  ADD_POINTS(1, reg(R_S1) + 12);
  ADD_POINTS(2, reg(R_S1) + 36);
  ADD_POINTS(3, reg(R_S1) + 48);
  ADD_POINTS(4, reg(R_S1) + 0);
  ADD_POINTS(5, reg(R_S2));
  KIT_CALL_NOADDR_WITH(6, eboot::equip_kind_dispatch_d, psp_load_u32(EQUIPMENT_DATA_PTR), reg(R_S1) + 24, reg(R_S0));
  reg(R_S4) = reg(R_V0) & 0xFF;
  if (reg(R_S4) != 0) {
    COUNT_MULTIPLIER(7, reg(R_S1) + 12);
    COUNT_MULTIPLIER(8, reg(R_S1) + 24);
    COUNT_MULTIPLIER(9, reg(R_S1) + 36);
    COUNT_MULTIPLIER(10, reg(R_S1) + 48);
    COUNT_MULTIPLIER(11, reg(R_S1) + 0);
    reg(R_S3) = kit::add(reg(R_S3), kit::mul(kit::sext8(reg(R_S5)), kit::sext8(reg(R_S4)))) & 0xFF;
  }
  reg(R_V0) = kit::sext8(reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae9b50 armour_in_use_clear: a1 = an equipment kind; the armour kinds' in-use index
// emptied (v0 = 1), the weapon kinds' case table decides the rest. a0 = the equipment block.
KIT_ENTRIES(armour_in_use_clear, inner(0x09ae9b80), inner(0x09ae9b8c), inner(0x09ae9b98), inner(0x09ae9ba4),
            inner(0x09ae9bb0), inner(0x09ae9bbc), inner(0x09ae9bcc), inner(0x09ae9bd0));
KIT_BODY(armour_in_use_clear) {
  KIT_BEGIN(armour_in_use_clear);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  if (reg(R_A1) >= KINDS) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_JUMP(psp_load_u32(EQUIP_SERVICES_KIND_CASES + 4 * reg(R_A1)));
  KIT_LABEL(0x09ae9b80);  // armour kind 0
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 2, NONE);
  goto cleared;
  KIT_LABEL(0x09ae9b8c);  // armour kind 1
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 4, NONE);
  goto cleared;
  KIT_LABEL(0x09ae9b98);  // armour kind 2
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 6, NONE);
  goto cleared;
  KIT_LABEL(0x09ae9ba4);  // armour kind 3
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 8, NONE);
  goto cleared;
  KIT_LABEL(0x09ae9bb0);  // armour kind 4
  psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 10, NONE);
  goto cleared;
  KIT_LABEL(0x09ae9bbc);  // nothing to clear
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x09ae9bcc);
cleared:
  reg(R_V0) = 1;
  KIT_LABEL(0x09ae9bd0);
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
