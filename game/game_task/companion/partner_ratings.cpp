// Values the partner derives from its base values, bonuses, abilities, statuses and its linked
// character's skills: its two ratings with their factors, the five level-bonus floats of its
// statuses, and its size scaled by the game's factor. Reached through routine addresses in the
// game's data (the partner's virtual table among them). Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32 sbyte(u32 record, u32 offset) { return kit::sext8(psp_load_u8(record + offset)); }

constexpr u32 TOP_LEVEL = 5, TOP_LEVEL_BONUS = 20;
constexpr u32 MASK_STATUS_1 = 2, MASK_STATUS_2 = 4;        // object_flag_word_test masks
constexpr u32 SKILL_A = 192, SKILL_B = 193, SKILL_BONUS_A = 40, SKILL_BONUS_B = 60;
constexpr u32 LOW_HEALTH_BONUS = 60;
constexpr f32 LOW_HEALTH_SHARE = 0.4f;

constexpr u32 LEVEL_FLOAT_COUNT = 5;

constexpr PartnerFrame RATING_FRAME{16, 0, 2, 12, 0, 0};  // s0 the partner, s1 the sum
constexpr PartnerFrame LEVEL_FRAME{32, 0, 4, 20, 0, 0};   // s0 the ids, s1 the id, s2 the index, s3 the partner

// v times the multiplier the selector byte picks (1, 2 or 3, 4), truncated; other selectors keep v.
u32 multiplied(u32 v, u32 selector, f32 one, f32 two_three, f32 four) {
  f32 factor;
  if (selector == 1) {
    factor = one;
  } else if (selector == 2 || selector == 3) {
    factor = two_three;
  } else if (selector == 4) {
    factor = four;
  } else {
    return v;
  }
  return kit::trunc_w(static_cast<f32>(kit::as_signed(v)) * factor);
}

}  // namespace

// 0x09a869c8 rating_a_update: a0 = the partner. 16-byte frame: s0 the partner +0, s1 the sum +4,
// ra +12.
KIT_BODY(rating_a_update) {
  KIT_BEGIN(rating_a_update);
  partner_frame_open(RATING_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 p = reg(R_S0);
    if (psp_load_u16(p + PLAYER_CHARACTER_BONUS_A_TIMER) == 0) psp_store_u8(p + PLAYER_CHARACTER_BONUS_A, 0);
    u32 v = kit::add(kit::add(kit::trunc_w(psp_load_float(p + COMPANION_CHARACTER_RATING_A_BASE)), sbyte(p, PLAYER_CHARACTER_MODIFIER_A)),
                     sbyte(p, PLAYER_CHARACTER_BONUS_A));
    if (psp_load_u32(p + COMPANION_CHARACTER_LEVEL) == TOP_LEVEL) v = kit::add(v, TOP_LEVEL_BONUS);
    const u32 abilities = psp_load_u32(p + COMPANION_CHARACTER_ABILITY_FLAGS);
    if ((abilities & COMPANION_CHARACTER_ABILITY_RATING_A_PLUS_20) != 0) v = kit::add(v, 20);
    if ((abilities & COMPANION_CHARACTER_ABILITY_RATING_A_PLUS_30) != 0) v = kit::add(v, 30);
    if ((abilities & COMPANION_CHARACTER_ABILITY_STACK_BONUS) != 0) v = kit::add(v, kit::mul(10, sbyte(p, COMPANION_CHARACTER_SPAWN_COUNT_1100)));
    reg(R_S1) = v;
  }
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER), SKILL_A);
  if (reg(R_V0) == 1) reg(R_S1) = kit::add(reg(R_S1), SKILL_BONUS_A);
  if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & COMPANION_CHARACTER_ABILITY_RATINGS_PLUS_50) != 0) reg(R_S1) = kit::add(reg(R_S1), 50);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MASK_STATUS_1;
  KIT_CALL_NOADDR(2, eboot::object_flag_word_test);
  if (reg(R_V0) == 1) reg(R_S1) = multiplied(reg(R_S1), psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_POWER_LEVEL), 1.1f, 1.15f, 1.2f);
  if (kit::as_signed(reg(R_S1)) < 1) reg(R_S1) = 1;
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POWER, reg(R_S1));
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POWER_FACTOR,
                  static_cast<f32>(kit::as_signed(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POWER))) / 100.0f);
  partner_frame_close(RATING_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a86c10 rating_b_update: a0 = the partner. 16-byte frame as rating_a_update's.
KIT_BODY(rating_b_update) {
  KIT_BEGIN(rating_b_update);
  partner_frame_open(RATING_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 p = reg(R_S0);
    if (psp_load_u16(p + PLAYER_CHARACTER_BONUS_B_TIMER) == 0) psp_store_u8(p + PLAYER_CHARACTER_BONUS_B, 0);
    u32 v = kit::trunc_w(psp_load_float(p + COMPANION_CHARACTER_RATING_B_BASE));
    if (psp_load_u32(p + COMPANION_CHARACTER_LEVEL) == TOP_LEVEL) v = kit::add(v, TOP_LEVEL_BONUS);
    v = kit::add(v, kit::add(sbyte(p, PLAYER_CHARACTER_MODIFIER_B), sbyte(p, PLAYER_CHARACTER_BONUS_B)));
    if ((psp_load_u32(p + COMPANION_CHARACTER_ABILITY_FLAGS) & COMPANION_CHARACTER_ABILITY_RATING_B_PLUS_30) != 0) v = kit::add(v, 30);
    const u32 health = kit::sext16(psp_load_u16(p + PLAYER_CHARACTER_HEALTH));
    const f32 share = static_cast<f32>(kit::as_signed(health)) /
                      static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(p + PLAYER_CHARACTER_HEALTH_MAX))));
    if (share <= LOW_HEALTH_SHARE && kit::as_signed(health) >= 1) v = kit::add(v, LOW_HEALTH_BONUS);
    reg(R_S1) = v;
  }
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER), SKILL_B);
  if (reg(R_V0) == 1) reg(R_S1) = kit::add(reg(R_S1), SKILL_BONUS_B);
  if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & COMPANION_CHARACTER_ABILITY_RATINGS_PLUS_50) != 0) reg(R_S1) = kit::add(reg(R_S1), 50);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MASK_STATUS_2;
  KIT_CALL_NOADDR(2, eboot::object_flag_word_test);
  if (reg(R_V0) == 1) reg(R_S1) = multiplied(reg(R_S1), psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RATING_LEVEL), 1.15f, 1.2f, 1.3f);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RATING, reg(R_S1));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::state_flags_035_clear);
  if (reg(R_V0) == 1 && kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER))) >= 1) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RATING, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RATING) >> 1);
  }
  {
    const f32 factor = static_cast<f32>(kit::as_signed(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RATING))) * 0.5f;
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_RATING_FACTOR, factor < 1.0f ? 1.0f : factor);
  }
  partner_frame_close(RATING_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a86e78 level_bonus_floats_rebuild: a0 = the partner. 32-byte frame: s0 the id table +0,
// s1 +4, s2 the index +8, s3 the partner +12, ra +20. Its loop 0x09a86eb4 takes s0, s2 and s3.
KIT_ENTRIES(level_bonus_floats_rebuild, inner(0x09a86eb4));
KIT_BODY(level_bonus_floats_rebuild) {
  KIT_BEGIN(level_bonus_floats_rebuild);
  partner_frame_open(LEVEL_FRAME);
  reg(R_S3) = reg(R_A0);
  for (u32 i = 0; i < LEVEL_FLOAT_COUNT; ++i) psp_store_float(reg(R_S3) + PLAYER_CHARACTER_KIND_RATINGS + 4 * i, 0.0f);
  reg(R_S0) = LEVEL_STATUS_IDS;
  reg(R_S2) = 0;
  KIT_LABEL(0x09a86eb4);
  for (; reg(R_S2) < LEVEL_FLOAT_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + 2 * reg(R_S2)));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::object_half_table_test);
    if (reg(R_V0) == 0) continue;
    {
      const u32 level = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_S1));
      if (level < 1 || level > 4) continue;
      guest_regs.f[12] = level == 1 ? 10.0f : level == 4 ? 20.0f : 15.0f;
    }
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::player_kind_rating_add);
  }
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(3, eboot::player_kind_ratings_clamp);
  partner_frame_close(LEVEL_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a86f90 scaled_extent_pair_get: a0 = the partner, a1 and a2 = the two floats written: its
// size x and z times the game's factor.
KIT_BODY(scaled_extent_pair_get) {
  KIT_ENTER(scaled_extent_pair_get);
  const f32 k = psp_load_float(EXTENT_FACTOR);
  psp_store_float(reg(R_A1), psp_load_float(reg(R_A0) + PLAYER_CHARACTER_SIZE_X) * k);
  psp_store_float(reg(R_A2), psp_load_float(reg(R_A0) + PLAYER_CHARACTER_SIZE_X + 8) * k);
  KIT_RETURN();
}

}  // namespace game::game_task
