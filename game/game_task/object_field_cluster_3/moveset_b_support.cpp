// Move set B's support routines: the load level of a shot kind, the layer-1 tilt blend of shot
// motion 1408, the burst test over the equipment mask and variant tables, and the variant
// record that the character's equipment allows for its shot kind. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/character_state/player_character.h"
#include "game/game_task/object_field_cluster_3/moveset_b_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/shot_kind_bases.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/equip_mask_record.h"
#include "game_records/game_task/skill_bonus_record.h"

namespace game::game_task {
namespace {

constexpr u32 BURST_KIND = 5;
constexpr u32 TILT_MOTION = 1408;
constexpr u32 TILT_UP = 1509;                 // the layer-1 blends of a positive and a negative tilt
constexpr u32 TILT_DOWN = 1510;
constexpr u32 TILT_WEIGHT_MAX = 100;

// Bit (the shot kind, shift amount modulo 32) of the variant record at RECORD is set.
inline bool variant_accepts(u32 record, u32 pc) {
  return ((psp_load_u32(record + EQUIP_VARIANT_MASK) >> (psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CATEGORY) & 31)) & 1) != 0;
}

}  // namespace

// 0x09ba4158 moveset_b_load_level: a0 the character, a1 a shot kind. The kind's load base less the
// equipment's penalty, plus the bonus of each listed skill the character has (a skill listed twice
// counts twice), each sum a signed halfword; v0 = 0 below 5, 1 below 8, else 2. s0 the character,
// s1 the skill record, s2 the value; the loop head at 0x09ba41c8 and the level tail at 0x09ba41fc
// take them there.
constexpr kit::frame_layout MOVESET_B_LOAD_LEVEL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_b_load_level, inner(0x09ba41c8), inner(0x09ba41fc));
KIT_BODY(moveset_b_load_level) {
  KIT_BEGIN(moveset_b_load_level);
  KIT_FRAME_OPEN(MOVESET_B_LOAD_LEVEL_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::sext16(kit::sub(psp_load_u8(RATING_BASE_TABLE + SHOT_KIND_BASES_SIZE * (kit::reg(R_A1) & 0xFF) + SHOT_KIND_BASES_LOAD_BASE),
                                        psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_LOAD_PENALTY +
                                                    EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID))));
  kit::reg(R_S1) = SKILL_BONUSES;
  KIT_LABEL(0x09ba41c8);  // the skill records: s1 the record, s2 the value
  while (psp_load_u16(kit::reg(R_S1)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1));
    KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) {
      kit::reg(R_S2) = kit::sext16(kit::add(kit::reg(R_S2), kit::sext16(psp_load_u16(kit::reg(R_S1) + SKILL_BONUS_RECORD_BONUS))));
    }
    kit::reg(R_S1) = kit::reg(R_S1) + SKILL_BONUS_RECORD_SIZE;
  }
  KIT_LABEL(0x09ba41fc);  // the level of the value in s2
  if (kit::as_signed(kit::reg(R_S2)) < 5) {
    kit::reg(R_V0) = 0;
  } else if (kit::as_signed(kit::reg(R_S2)) < 8) {
    kit::reg(R_V0) = 1;
  } else {
    kit::reg(R_V0) = 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba4240 moveset_b_tilt_blend_1408: a0 the character. Motion 1408's tilt blend runs on
// layer 1 alone: off with no tilt, else blend 1509 (tilt up) or 1510 (down) with the tilt's
// size, capped at 100, as both weights.
KIT_BODY(moveset_b_tilt_blend_1408) {
  KIT_ENTER(moveset_b_tilt_blend_1408);
  const u32 pc = kit::reg(R_A0);
  const s32 t = kit::as_signed(kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_BLEND_SELECTOR)));
  if (t == 0) {
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED, 0);
    psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED + 1, 0);
    KIT_RETURN();
  }
  psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_BLEND_ENABLED + 1, 1);
  psp_store_u16(pc + PLAYER_CHARACTER_BLEND_MOTION, TILT_MOTION);
  const u32 weight = t > 0 ? static_cast<u32>(t) : kit::neg(static_cast<u32>(t));
  psp_store_u16(pc + PLAYER_CHARACTER_BLEND_MOTION + 2, t > 0 ? TILT_UP : TILT_DOWN);
  psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT, weight);
  psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2, weight);
  for (u32 layer = 0; layer < 2; ++layer) {
    if (kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * layer))) > static_cast<s32>(TILT_WEIGHT_MAX)) {
      psp_store_u16(pc + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * layer, TILT_WEIGHT_MAX);
    }
  }
  KIT_RETURN();
}

// 0x09ba42e8 moveset_b_burst_available: a0 the character. v0 = 1 when the equipment's mask allows a
// variant record that accepts the shot kind (kind 5 only), else 0. s0 the character (its frame
// layout is assumed, not known from the guest).
constexpr kit::frame_layout MOVESET_B_BURST_AVAILABLE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_b_burst_available);
KIT_BODY(moveset_b_burst_available) {
  KIT_BEGIN(moveset_b_burst_available);
  KIT_FRAME_OPEN(MOVESET_B_BURST_AVAILABLE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, moveset_b_burst_mask_get);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, moveset_b_burst_record_test);
    kit::reg(R_V0) = kit::reg(R_V0) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba4330 moveset_b_burst_mask_get: a0 the character. v0 = the mask word of the first
// equipment mask record with the character's equipment id, or 0 (also for every kind but 5).
// The scan loop at 0x09ba4360 takes v1 = the record, a1 = the id.
KIT_ENTRIES(moveset_b_burst_mask_get, inner(0x09ba4360), inner(0x09ba437c), inner(0x09ba4380));
KIT_BODY(moveset_b_burst_mask_get) {
  KIT_BEGIN(moveset_b_burst_mask_get);
  if (psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_KIND) != BURST_KIND) goto not_found;
  kit::reg(R_V1) = EQUIP_MASKS;
  if (psp_load_u16(kit::reg(R_V1)) == EQUIP_MASK_RECORD_END) goto not_found;
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_A0) + PLAYER_CHARACTER_EQUIP_ID);
  KIT_LABEL(0x09ba4360);
  for (;;) {
    if (psp_load_u16(kit::reg(R_V1)) == kit::reg(R_A1)) {
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_V1) + EQUIP_MASK_RECORD_MASK);
      goto done;
    }
    kit::reg(R_V1) = kit::reg(R_V1) + EQUIP_MASK_RECORD_SIZE;
    if (psp_load_u16(kit::reg(R_V1)) == EQUIP_MASK_RECORD_END) break;
  }
not_found:
  KIT_LABEL(0x09ba437c);
  kit::reg(R_V0) = 0;
done:
  KIT_LABEL(0x09ba4380);
  KIT_RETURN();
  KIT_END();
}

// 0x09ba4388 moveset_b_burst_record_test: a0 the character, a1 a mask over the variant records.
// v0 = 1 when a record of a set mask bit below 22 accepts the shot kind before any set bit of
// 22 or more, else 0. The scan loop at 0x09ba4398 takes a3 = the record of bit t0, t0 = the bit
// and v0 = 1.
KIT_ENTRIES(moveset_b_burst_record_test, inner(0x09ba4398));
KIT_BODY(moveset_b_burst_record_test) {
  KIT_BEGIN(moveset_b_burst_record_test);
  kit::reg(R_A3) = EQUIP_VARIANTS;
  kit::reg(R_T0) = 0;
  kit::reg(R_V0) = 1;
  KIT_LABEL(0x09ba4398);
  for (; kit::reg(R_T0) < 32; kit::reg(R_T0) = kit::reg(R_T0) + 1, kit::reg(R_A3) = kit::reg(R_A3) + EQUIP_VARIANT_SIZE) {
    if ((kit::reg(R_A1) & kit::sll(kit::reg(R_V0), kit::reg(R_T0))) == 0) continue;
    if (kit::reg(R_T0) >= EQUIP_VARIANT_COUNT) break;
    if (variant_accepts(kit::reg(R_A3), kit::reg(R_A0))) {
      KIT_RETURN();
    }
  }
  kit::reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09ba43f8 moveset_b_equip_variant_find: a0 the character. v0 = the first variant record
// (0..21) that a mask record with the character's equipment id allows and that accepts its
// shot kind, trying every record of that id in turn; a set mask bit of 22 or more ends the
// search with 0, as does no match. Reads only.
KIT_BODY(moveset_b_equip_variant_find) {
  KIT_ENTER(moveset_b_equip_variant_find);
  const u32 pc = kit::reg(R_A0);
  kit::reg(R_V0) = 0;
  const u32 key = psp_load_u16(pc + PLAYER_CHARACTER_EQUIP_ID);
  for (u32 rec = EQUIP_MASKS; psp_load_u16(rec) != EQUIP_MASK_RECORD_END; rec += EQUIP_MASK_RECORD_SIZE) {
    if (psp_load_u16(rec) != key) continue;
    const u32 mask = psp_load_u32(rec + EQUIP_MASK_RECORD_MASK);
    for (u32 b = 0; b < 32; ++b) {
      if (((mask >> b) & 1) == 0) continue;
      if (b >= EQUIP_VARIANT_COUNT) {
        KIT_RETURN();
      }
      if (variant_accepts(EQUIP_VARIANTS + EQUIP_VARIANT_SIZE * b, pc)) {
        kit::reg(R_V0) = b;
        KIT_RETURN();
      }
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
