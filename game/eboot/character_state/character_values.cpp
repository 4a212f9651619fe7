// Values derived from a player character's equipment, skills and state: the power value and
// the rating of the local player's character, the five kind ratings with their effect bonuses,
// the bonus scaling of attribute values, the equipment stat, the threshold level, the power with
// its bonus, the gauge level and the nine equipment attributes.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

// float(v) x c in single precision, truncated toward zero.
u32 scaled(u32 v, f32 c) { return kit::trunc_w(static_cast<f32>(kit::as_signed(v)) * c); }
// Builds a float from its exact bits, so a scale factor does not depend on how a decimal literal
// is rounded.
f32 f32_of(u32 bits) { return std::bit_cast<f32>(bits); }
f32 ld(u32 a) { return psp_load_float(a); }
// Looks at the low byte of v0 alone and accepts nothing but 1, so an answer of 2 counts as no. It
// reads the most recent call's result and must be used before another call replaces it.
bool answered_one() { return (reg(R_V0) & 0xFF) == 1; }
// The result is a sign-extended word in an unsigned type, so comparisons need kit::as_signed
// around it.
u32 s16_at(u32 a) { return kit::sext16(psp_load_u16(a)); }
u32 s8_at(u32 a) { return kit::sext8(psp_load_u8(a)); }

// A row of skills of which the first present one counts: {skill id, amount}.
struct SkillAmount {
  u32 skill;
  u32 amount;  // two's complement
};
// Order is precedence: with skills 76 and 79 the result is +10 and the later -5 is not applied.
// The large constants are -5, -10 and -15, which work because unsigned addition wraps.
constexpr SkillAmount POWER_SKILLS[] = {{78, 20}, {209, 20}, {76, 10}, {77, 15},
                                         {79, 0xFFFFFFFB}, {80, 0xFFFFFFF6}, {81, 0xFFFFFFF1}};
// The negative entries are -20, -30 and -40. Skill 82 comes first, so its +20 wins over the +30 of
// 83 when both are present.
constexpr SkillAmount RATING_SKILLS[] = {{82, 20}, {83, 30}, {84, 40}, {85, 0xFFFFFFEC},
                                          {86, 0xFFFFFFE2}, {87, 0xFFFFFFD8}};
constexpr SkillAmount ATTRIBUTE_SKILLS[] = {{32, 10}, {33, 20}, {34, 30}, {35, 0xFFFFFFFB},
                                             {36, 0xFFFFFFF6}, {37, 0xFFFFFFF1}};
// The skill rows have no end marker, so these counts bound the loops and must match the row
// lengths.
constexpr u32 POWER_SKILL_COUNT = 7;
constexpr u32 ROW_SKILL_COUNT = 6;

// While this bit is set in the game state flags, carried items 38 to 41 add nothing to power or
// rating.
constexpr u32 FLAGS_NO_POUCH_BONUS = 0x8;
// The limit is inclusive: 40 of 100 hit points qualifies and 41 does not.
constexpr f32 RATIO_LIMIT = 0.4f;
constexpr f32 POWER_DIVISOR = 100.0f;

// The kind ratings' skill groups: {skill, amount, rating index (5 = all five)}, the first
// present skill of each group counting.
struct RatingSkill {
  // Entries of one group must stand together with group_start on the first, because that flag is
  // what allows a new match.
  u32 skill;
  f32 amount;
  u32 rating;
  bool group_start;
};
// One past the last rating index, so it has to be handled before an address is formed from it.
constexpr u32 ALL_RATINGS = 5;
// Groups add up while entries within a group exclude each other: skills 103 and 105 together give
// rating 0 just +10, but 103 and 96 give it +13. The very first entry must start a group, since
// that is what first clears the found mark in s2.
constexpr RatingSkill RATING_GROUPS[] = {
    {103, 10, 0, true}, {212, 10, 0, false}, {102, 5, 0, false}, {105, -10, 0, false}, {104, -5, 0, false},
    {107, 10, 1, true}, {106, 5, 1, false}, {109, -10, 1, false}, {108, -5, 1, false},
    {115, 10, 2, true}, {114, 5, 2, false}, {117, -10, 2, false}, {116, -5, 2, false},
    {119, 10, 3, true}, {118, 5, 3, false}, {121, -10, 3, false}, {120, -5, 3, false},
    {111, 10, 4, true}, {110, 5, 4, false}, {113, -10, 4, false}, {112, -5, 4, false},
    {96, 3, ALL_RATINGS, true}, {97, 5, ALL_RATINGS, false}, {98, 10, ALL_RATINGS, false},
    {99, -3, ALL_RATINGS, false}, {100, -5, ALL_RATINGS, false}, {101, -10, ALL_RATINGS, false},
};
constexpr u32 RATING_GROUP_ENTRIES = sizeof(RATING_GROUPS) / sizeof(RATING_GROUPS[0]);
constexpr u32 KIND_RATING_COUNT = 5;
// Position i holds the equipment stat that fills rating i. Stats 0 and 1 are used by the power and
// rating updates.
constexpr u32 KIND_RATING_STAT_KINDS[] = {2, 3, 4, 5, 13};

u32 kind_rating(u32 character, u32 i) { return character + PLAYER_CHARACTER_KIND_RATINGS + 4 * i; }
// Adds without a limit; the range is enforced later by player_kind_ratings_clamp.
void rating_add(u32 character, u32 i, f32 amount) {
  psp_store_float(kind_rating(character, i), ld(kind_rating(character, i)) + amount);
}

// These two counts guard indexes into jump tables in guest memory, so they must not exceed the
// number of entries there.
constexpr u32 ATTRIBUTE_CASE_COUNT = 9;
constexpr u32 ATTRIBUTE_BONUS_CASE_COUNT = 7;

// One threshold row is seven halfwords, which is the 14-byte stride used in equip_threshold_level.
constexpr u32 THRESHOLD_COUNT = 7;

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x088d8ed4 player_power_update
// Across the calls: s0 the character, s1 the working value v, s2 the skill row's index.
KIT_ENTRIES(player_power_update);
// Sums the equipment total, items, modifiers and one skill amount, then applies the multipliers,
// each truncating, and stores at least 1. Additions therefore get multiplied too, and moving a
// step changes the result. For another player's character the stored power is kept and just the
// factor is derived from it.
KIT_BODY(player_power_update) {
  KIT_BEGIN(player_power_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  if (!player_character_is_local(reg(R_S0))) goto factor;
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, equip_stat_total);
  reg(R_S1) = kit::sext16(reg(R_V0));
  // The two items stack, for up to +15, and a larger count of the same item gives no more.
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & FLAGS_NO_POUCH_BONUS) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 38;
    KIT_CALL_NOADDR(2, pouch_count_item);
    if (kit::as_signed(reg(R_V0)) > 0) reg(R_S1) += 6;
    reg(R_A0) = game_state();
    reg(R_A1) = 39;
    KIT_CALL_NOADDR(3, pouch_count_item);
    if (kit::as_signed(reg(R_V0)) > 0) reg(R_S1) += 9;
  }
  // Both bytes are signed and can lower the value; 0xFF counts as -1.
  reg(R_S1) += s8_at(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_A) + s8_at(reg(R_S0) + PLAYER_CHARACTER_BONUS_A);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 7 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_KIND7_SWITCH) != 0)
    reg(R_S1) += 10;
  for (reg(R_S2) = 0; reg(R_S2) < POWER_SKILL_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = POWER_SKILLS[reg(R_S2)].skill;
    KIT_CALL_NOADDR(4, player_skill_list_contains);
    if (answered_one()) {
      reg(R_S1) += POWER_SKILLS[reg(R_S2)].amount;
      break;
    }
  }
  // Flag word 2 gates the multiplier, and the level byte picks it; a level outside 1 to 4 leaves
  // the value alone. With level 1, 101 becomes 111.1 and is cut to 111.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(5, object_flag_word_test);
  if (answered_one()) {
    const u32 level = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_POWER_LEVEL);
    if (level == 4) reg(R_S1) = scaled(reg(R_S1), 1.2f);
    else if (level == 3 || level == 2) reg(R_S1) = scaled(reg(R_S1), 1.15f);
    else if (level == 1) reg(R_S1) = scaled(reg(R_S1), 1.1f);
  }
  // With 10 hit points or fewer, save list entry 21 multiplies by 1.35 and jumps past the health
  // ratio rules, so the two kinds of boost do not combine.
  if (kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH)) < 11) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 21;
    KIT_CALL_NOADDR(6, player_save_list_contains);
    if (answered_one()) {
      reg(R_S1) = scaled(reg(R_S1), 1.35f);
      goto floor;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 164;
  KIT_CALL_NOADDR(7, player_skill_list_contains);
  // Skill 211 is asked when 164 is not found. Either way v0 holds the deciding answer for the
  // check after the ratio, and nothing between may call another routine.
  if (!answered_one()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 211;
    KIT_CALL_NOADDR(8, player_skill_list_contains);
  }
  {
    const f32 ratio = static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) /
                      static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX)));
    // Having 164 or 211 ends the ratio rules even above the limit, so the reduction of skill 165
    // cannot apply to such a character.
    if (answered_one()) {
      if (ratio <= RATIO_LIMIT) reg(R_S1) = scaled(reg(R_S1), 1.3f);
      goto floor;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 165;
  KIT_CALL_NOADDR(9, player_skill_list_contains);
  if (answered_one()) {
    const f32 ratio = static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) /
                      static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX)));
    // Skill 165 lowers the power at low health, for example from 101 to 70.
    if (ratio <= RATIO_LIMIT) reg(R_S1) = scaled(reg(R_S1), 0.7f);
  }
floor:
  // Penalties can bring the sum to zero or below, and the field is read back as unsigned, so the
  // floor has to come before the store.
  if (kit::as_signed(reg(R_S1)) < 1) reg(R_S1) = 1;
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POWER, reg(R_S1) & 0xFFFF);
factor:
  // Reads the stored halfword back and not s1, since s1 has no value yet when a character that is
  // not local jumps here. A power of 150 gives 1.5.
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POWER_FACTOR,
                  static_cast<f32>(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POWER)) / POWER_DIVISOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d92f8 player_rating_update
// Across the calls: s0 the character, s1 the rating r, s2 the skill row's index.
KIT_ENTRIES(player_rating_update);
// Unlike the power update, this one leaves another player's character entirely untouched, the
// factor included. The low health bonus is added before the level multiplier, and the last
// adjustments work on the stored field.
KIT_BODY(player_rating_update) {
  KIT_BEGIN(player_rating_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  if (!player_character_is_local(reg(R_S0))) goto done;
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, equip_stat_total);
  // The rating starts one above the equipment total.
  reg(R_S1) = kit::sext16(reg(R_V0)) + 1;
  // Both items together give +40.
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & FLAGS_NO_POUCH_BONUS) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 40;
    KIT_CALL_NOADDR(2, pouch_count_item);
    if (kit::as_signed(reg(R_V0)) > 0) reg(R_S1) += 16;
    reg(R_A0) = game_state();
    reg(R_A1) = 41;
    KIT_CALL_NOADDR(3, pouch_count_item);
    if (kit::as_signed(reg(R_V0)) > 0) reg(R_S1) += 24;
  }
  // The first byte is unsigned here, in contrast to the power update: 0xFF adds 255, while the
  // second byte is signed and can subtract.
  reg(R_S1) += psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_B) + s8_at(reg(R_S0) + PLAYER_CHARACTER_BONUS_B);
  for (reg(R_S2) = 0; reg(R_S2) < ROW_SKILL_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RATING_SKILLS[reg(R_S2)].skill;
    KIT_CALL_NOADDR(4, player_skill_list_contains);
    if (answered_one()) {
      reg(R_S1) += RATING_SKILLS[reg(R_S2)].amount;
      break;
    }
  }
  // The floor comes before the low health bonus, so a sum of -20 becomes 1 and then 61 with the
  // plain bonus of 60, not 40.
  if (kit::as_signed(reg(R_S1)) < 1) reg(R_S1) = 1;
  // At or below the limit something is added in each case: 90 with skill 163, 164 or 211,
  // otherwise 42 with skill 165 and 60 without it. The three skills are asked in turn until one
  // answers, and v0 carries that answer through the remaining checks.
  if (static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) /
          static_cast<f32>(kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX))) <=
      RATIO_LIMIT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 163;
    KIT_CALL_NOADDR(5, player_skill_list_contains);
    if (!answered_one()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 164;
      KIT_CALL_NOADDR(6, player_skill_list_contains);
    }
    if (!answered_one()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 211;
      KIT_CALL_NOADDR(7, player_skill_list_contains);
    }
    if (answered_one()) {
      reg(R_S1) += 90;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 165;
      KIT_CALL_NOADDR(8, player_skill_list_contains);
      reg(R_S1) += answered_one() ? 42 : 60;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(9, object_flag_word_test);
  // Level 4 multiplies by 1.3, levels 2 and 3 by 1.2 and level 1 by 1.15. A rating of 61 at level
  // 4 gives 79.3, stored as 79.
  if (answered_one()) {
    const u32 level = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RATING_LEVEL);
    if (level == 4) reg(R_S1) = scaled(reg(R_S1), 1.3f);
    else if (level == 3 || level == 2) reg(R_S1) = scaled(reg(R_S1), 1.2f);
    else if (level == 1) reg(R_S1) = scaled(reg(R_S1), 1.15f);
  }
  // From here on the field holds the current rating and s1 is out of date; the steps below read
  // and rewrite the field.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RATING, reg(R_S1) & 0xFFFF);
  if (kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH)) < 11) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 21;
    KIT_CALL_NOADDR(10, player_save_list_contains);
    // Accepts a nonzero answer, where the power update wants exactly 1 for the same entry. Adding
    // the halved value truncates: 79 becomes 79 + 39 = 118.
    if (reg(R_V0) != 0) {
      const u32 v = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RATING);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RATING, (v + (v >> 1)) & 0xFFFF);
    }
  }
  // A running stun timer halves the rating when the game flags test answers 1, so 118 becomes 59.
  // This comes after the boost above and before the factor.
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(11, game_flags_plain_test);
  if (answered_one() && kit::as_signed(s16_at(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER)) >= 1)
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RATING, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RATING) >> 1);
  {
    // The factor is half the final rating but at least 1.0: 59 gives 29.5, while 1 gives 0.5 and
    // is raised.
    const f32 f = static_cast<f32>(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RATING)) * 0.5f;
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_RATING_FACTOR, f);
    if (f < 1.0f) psp_store_float(reg(R_S0) + PLAYER_CHARACTER_RATING_FACTOR, 1.0f);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088d96bc player_kind_ratings_update
// s0 the character, s1 the effect index across the calls; 0x088d97a0 is one effect.
KIT_ENTRIES(player_kind_ratings_update, inner(0x088d97a0));
// The first loop overwrites the five ratings with equipment totals, which keeps repeated updates
// from piling up. Skills, active effects and shared addends are then added on top, and the clamp
// runs last because the steps before it may pass the limits.
KIT_BODY(player_kind_ratings_update) {
  KIT_BEGIN(player_kind_ratings_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < KIND_RATING_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = KIND_RATING_STAT_KINDS[reg(R_S1)];
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, equip_stat_total);
    psp_store_float(kind_rating(reg(R_S0), reg(R_S1)), static_cast<f32>(kit::as_signed(reg(R_V0))));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_kind_ratings_skill_adjust);
  // The index is set before the label, so control that enters at the label goes on with the value
  // already in s1.
  reg(R_S1) = 0;
  KIT_LABEL(0x088d97a0);  // one effect
  for (; reg(R_S1) < KIND_RATING_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = s16_at(KIND_RATING_EFFECT_IDS + 2 * reg(R_S1));
    KIT_CALL_NOADDR(3, object_half_table_test);
    if (reg(R_V0) != 1) continue;
    // The id is loaded again because a1 need not survive the call. It serves both as the index of
    // the level byte and as the argument that tells player_kind_rating_add which rating to change.
    reg(R_A1) = s16_at(KIND_RATING_EFFECT_IDS + 2 * reg(R_S1));
    {
      // Level 1 adds 10, levels 2 and 3 add 15 and level 4 adds 20. Another level skips the effect
      // even though its timer runs. The amount travels in f12.
      const u32 level = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_A1));
      if (level < 1 || level > 4) continue;
      guest_regs.f[12] = level == 1 ? 10.0f : (level == 4 ? 20.0f : 15.0f);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, player_kind_rating_add);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, player_kind_ratings_add_shared);
  reg(R_A0) = reg(R_S0);
  // For example 90 from equipment plus 20 from an effect is 110 and ends as 100.
  KIT_CALL_NOADDR(6, player_kind_ratings_clamp);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d9880 player_kind_ratings_skill_adjust
// Across the calls: s0 the character, s1 the group table's index, s2 1 once the current group
// has found its skill.
KIT_ENTRIES(player_kind_ratings_skill_adjust);
// Walks the flat group table once. After a match s2 blocks the rest of that group, and the next
// group_start entry opens it again, so a character gets at most one amount per group.
KIT_BODY(player_kind_ratings_skill_adjust) {
  KIT_BEGIN(player_kind_ratings_skill_adjust);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < RATING_GROUP_ENTRIES; reg(R_S1) += 1) {
    if (RATING_GROUPS[reg(R_S1)].group_start) reg(R_S2) = 0;
    if (reg(R_S2) != 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RATING_GROUPS[reg(R_S1)].skill;
    KIT_CALL_NOADDR(1, player_skill_list_contains);
    if (!answered_one()) continue;
    reg(R_S2) = 1;
    {
      const RatingSkill& s = RATING_GROUPS[reg(R_S1)];
      // The last group changes all five ratings; its index value of 5 must not reach rating_add.
      if (s.rating == ALL_RATINGS) {
        for (u32 i = 0; i < KIND_RATING_COUNT; ++i) rating_add(reg(R_S0), i, s.amount);
      } else {
        rating_add(reg(R_S0), s.rating, s.amount);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d9eb8 player_kind_rating_add
KIT_BODY(player_kind_rating_add) {
  KIT_ENTER(player_kind_rating_add);
  // Effects 16 to 20 name the ratings in the order 0, 1, 2, 4, 3.
  constexpr u32 rating_of_effect[] = {0, 1, 2, 4, 3};
  const u32 id = kit::sext16(reg(R_A1));
  // Other ids change nothing. Id 19 takes table index 3 and so rating 4, while id 20 goes to
  // rating 3.
  if (kit::as_signed(id) >= 16 && kit::as_signed(id) <= 20)
    rating_add(reg(R_A0), rating_of_effect[id - 16], guest_regs.f[12]);
  KIT_RETURN();
}

// 0x088d9f3c player_kind_ratings_add_shared
KIT_BODY(player_kind_ratings_add_shared) {
  KIT_ENTER(player_kind_ratings_add_shared);
  const u32 g = game_state();
  // The addends are signed bytes in the game state, one per rating, so they can also lower a
  // rating: 0xF6 adds -10.
  for (u32 i = 0; i < KIND_RATING_COUNT; ++i)
    rating_add(reg(R_A0), i, static_cast<f32>(kit::as_signed(s8_at(g + GAME_STATE_SHARED_RATING_ADDENDS + i))));
  KIT_RETURN();
}

// 0x088da008 player_kind_ratings_clamp
KIT_BODY(player_kind_ratings_clamp) {
  KIT_ENTER(player_kind_ratings_clamp);
  // Brings each rating into -100..100, with both ends allowed.
  for (u32 i = 0; i < KIND_RATING_COUNT; ++i)
    if (ld(kind_rating(reg(R_A0), i)) < -100.0f) psp_store_float(kind_rating(reg(R_A0), i), -100.0f);
  for (u32 i = 0; i < KIND_RATING_COUNT; ++i)
    if (ld(kind_rating(reg(R_A0), i)) > 100.0f) psp_store_float(kind_rating(reg(R_A0), i), 100.0f);
  KIT_RETURN();
}

// 0x088da150 object_half_table_test
KIT_BODY(object_half_table_test) {
  KIT_ENTER(object_half_table_test);
  // The timer is signed, so 0x8000 counts as not running, the same as 0. The index is used as
  // given and the caller must keep it inside the table.
  const u32 timer = s16_at(reg(R_A0) + PLAYER_CHARACTER_STATUS_TIMERS + 2 * kit::sext16(reg(R_A1)));
  reg(R_V0) = kit::as_signed(timer) > 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088da740 player_value_scale_by_bonuses
// Across the calls: s0 the character, s1 the flags, s2 the value.
KIT_ENTRIES(player_value_scale_by_bonuses);
// Flags 0x1 to 0x4 and flags 0x10 to 0x100 choose between two bonus groups, matching the flags
// player_equip_attribute_get passes for its second and first kinds. Bonuses compound, and each one
// truncates before the next.
KIT_BODY(player_value_scale_by_bonuses) {
  KIT_BEGIN(player_value_scale_by_bonuses);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  // Zero and negative values are returned unchanged, so a bonus cannot enlarge a penalty.
  if (kit::as_signed(kit::sext16(reg(R_S2))) <= 0) goto done;
  if ((reg(R_S1) & 0x7) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 67;
    KIT_CALL_NOADDR(1, player_skill_list_contains);
    // With both bonuses a value of 20 becomes 22.5, cut to 22, then 24.75, cut to 24. A single
    // combined multiplication would give 25.
    if (answered_one()) reg(R_S2) = kit::sext16(scaled(reg(R_S2), 1.125f));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 9;
    KIT_CALL_NOADDR(2, player_save_list_contains);
    if (answered_one()) reg(R_S2) = kit::sext16(scaled(reg(R_S2), 1.125f));
  }
  if ((reg(R_S1) & 0x1F0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 68;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    // The bits are 1.2, so 21 becomes 25.2 and is cut to 25.
    if (answered_one()) reg(R_S2) = kit::sext16(scaled(reg(R_S2), f32_of(0x3F99999A)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0x2000;
    KIT_CALL_NOADDR(4, object_flag_word_test);
    if (answered_one()) {
      // Chooses 1.2 or 1.15. The local character uses its own bonus byte, where 1 means the
      // smaller factor; another player's character takes the choice from bit 0x80000 of its main
      // flags.
      bool larger;
      if (player_character_is_local(reg(R_S0))) {
        larger = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_BYTE) != 1;
      } else {
        larger = (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & 0x80000) != 0;
      }
      reg(R_S2) = kit::sext16(scaled(reg(R_S2), f32_of(larger ? 0x3F99999A : 0x3F933333)));
    }
  }
done:
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088daaa0 player_stat_from_equip
// s0 the character across the calls.
constexpr kit::frame_layout PLAYER_STAT_FROM_EQUIP_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(player_stat_from_equip);
// The gauge maximum is 150 plus 50 per grade, so grade 3 gives 300. Skills then shift it by 50
// within 150..450.
KIT_BODY(player_stat_from_equip) {
  KIT_BEGIN(player_stat_from_equip);
  KIT_FRAME_OPEN(PLAYER_STAT_FROM_EQUIP_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 grade = psp_load_u8(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID) + EQUIP_KIND5_RECORD_GAUGE_GRADE);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX, (150 + 50 * grade) & 0xFFFF);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 29;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  // Skills 29 and 209 have the same effect and do not stack, since the second is asked when the
  // first is absent.
  if (!answered_one()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 209;
    KIT_CALL_NOADDR(2, player_skill_list_contains);
  }
  if (answered_one()) {
    const u32 s = s16_at(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX) + 50;
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX, s & 0xFFFF);
    // Grade 6 already gives 450, and the skill would make it 500, so it stays at the cap. A higher
    // grade is also cut to 450 here, though not without the skill.
    if (kit::as_signed(s) >= 451) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX, 450);
  } else {
    // The lowering skill is considered when neither raising skill is present. At grade 0 the
    // result would be 100 and is put back to 150.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 30;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if (answered_one()) {
      const u32 s = s16_at(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX) - 50;
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX, s & 0xFFFF);
      if (kit::as_signed(s) < 150) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX, 150);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dab94 equip_threshold_level
// s0 the character, s1 the value across the call; v1 the threshold row and v0 the level in the
// loop (0x088dac20), 0x088dac44 the return.
KIT_ENTRIES(equip_threshold_level, inner(0x088dac20), inner(0x088dac44));
// Finds the first threshold in the equipment's row that is not below the value and returns its
// index, or 7 when all are below. Equipment of another kind returns 0 without a lookup.
KIT_BODY(equip_threshold_level) {
  KIT_BEGIN(equip_threshold_level);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND) != EQUIP_KIND_5) goto done;
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(1, equip_class_byte);
  // The class byte in v0 picks a table through a pointer and the equipment record picks the row in
  // it. This has to be computed before v0 is reused as the level counter.
  reg(R_V1) = psp_load_u32(THRESHOLD_TABLES + 4 * reg(R_V0)) +
              14 * psp_load_u8(EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID) + EQUIP_KIND5_RECORD_THRESHOLD_ROW);
  reg(R_V0) = 0;
  // The comparison is strict: with thresholds 5 and 10 first in the row, a value of 10 passes the
  // 5, stops at the 10 and gives level 1.
  KIT_LABEL(0x088dac20);  // one threshold
  while (reg(R_V0) < THRESHOLD_COUNT && kit::slt(s16_at(reg(R_V1) + 2 * reg(R_V0)), reg(R_S1))) reg(R_V0) += 1;
done:
  KIT_LABEL(0x088dac44);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dadd8 player_power_get
// s0 the character, s1 the value across the call.
KIT_ENTRIES(player_power_get);
// Returns the stored power with a temporary bonus and does not write the bonus back, so repeated
// calls do not accumulate it.
KIT_BODY(player_power_get) {
  KIT_BEGIN(player_power_get);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POWER);
  reg(R_A1) = 36;
  KIT_CALL_NOADDR(1, player_save_list_contains);
  // The bonus needs both save list entry 36 and a frozen gauge byte of exactly 1. The factor's
  // bits lie just under 1.05, so 100 gives slightly less than 105 and truncates to 104.
  if (reg(R_V0) != 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1)
    reg(R_S1) = scaled(reg(R_S1), f32_of(0x3F866666)) & 0xFFFF;
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088daeb0 player_level1650_get
KIT_BODY(player_level1650_get) {
  KIT_ENTER(player_level1650_get);
  // Each full 30 units of the timer is one level, up to 3: 75 gives 2, and 150 gives 5, which is
  // cut to 3. The byte mask turns a quotient of -1 into 255, which also ends as 3.
  u32 level = static_cast<u32>(kit::as_signed(s16_at(reg(R_A0) + PLAYER_CHARACTER_KIND_TIMER)) / 30) & 0xFF;
  if (level >= 4) level = 3;
  // For the local character the level is stored in the byte as well as returned. For another
  // player's character that byte is the answer and the level from the timer is dropped.
  if (player_character_is_local(reg(R_A0))) {
    psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_NET_1550, level);
    reg(R_V0) = level;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_NET_1550);
  }
  KIT_RETURN();
}

// 0x088da398 player_equip_attribute_get
// The record's fields stay in registers for the cases: t0 the first kind, t1 the first value,
// t2 the second kind, t3 the second value, t4 the signed attribute, t5 the equipment kind; s0
// the character, s1 the value, s2 the flag (the skill row's index in the ninth case).
KIT_ENTRIES(player_equip_attribute_get, inner(0x088da498), inner(0x088da4b8), inner(0x088da4d8),
            inner(0x088da4f8), inner(0x088da518), inner(0x088da544), inner(0x088da570), inner(0x088da59c),
            inner(0x088da5bc), inner(0x088da6e0), inner(0x088da6ec), inner(0x088da6f4), inner(0x088da700),
            inner(0x088da704), inner(0x088da72c));
constexpr kit::frame_layout PLAYER_EQUIP_ATTRIBUTE_GET_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
// Loads the equipment record once and jumps through a guest table to one of nine cases by the low
// byte of a1. The first eight pick a value when the record's kind matches and finish at the shared
// tail, which scales it. The ninth handles the signed attribute with its own bonuses and bypasses
// the tail.
KIT_BODY(player_equip_attribute_get) {
  KIT_BEGIN(player_equip_attribute_get);
  KIT_FRAME_OPEN(PLAYER_EQUIP_ATTRIBUTE_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_T5) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND);
  {
    const u32 id = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID);
    // A kind 5 record holds two kind and value pairs. The other table has one, at different
    // offsets, so the second pair is zeroed to keep its registers defined.
    if (reg(R_T5) == EQUIP_KIND_5) {
      const u32 e = EQUIP_KIND5_TABLE + EQUIP_KIND5_RECORD_SIZE * id;
      reg(R_T0) = psp_load_u8(e + 14);
      reg(R_T1) = psp_load_u8(e + 15);
      reg(R_T2) = psp_load_u8(e + 16);
      reg(R_T3) = psp_load_u8(e + 17);
      reg(R_T4) = s8_at(e + 13);
    } else {
      const u32 e = EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id;
      reg(R_T0) = psp_load_u8(e + 17);
      reg(R_T1) = psp_load_u8(e + 18);
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      reg(R_T4) = s8_at(e + 13);
    }
  }
  // These zeros are the result when a kind does not match or the case number is 9 or more: the
  // tail sees no value and returns 0.
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  if ((reg(R_A1) & 0xFF) >= ATTRIBUTE_CASE_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(ATTRIBUTE_CASES + 4 * (reg(R_A1) & 0xFF)));

// Takes the record's first value if its kind matches. The flag goes along to the tail and selects
// the scaling group; all the flags used here lie in the mask 0x1F0.
#define FIRST_KIND_CASE(entry, kind, flag) \
  KIT_LABEL(entry);                        \
  if (reg(R_T0) == (kind)) {               \
    reg(R_S1) = reg(R_T1);                 \
    reg(R_S2) = (flag);                    \
  }                                        \
  goto tail
// The same for the second pair, which also requires kind 5 equipment. Its flags lie in the mask
// 0x7.
#define SECOND_KIND_CASE(entry, kind, flag)                       \
  KIT_LABEL(entry);                                               \
  if (reg(R_T5) == EQUIP_KIND_5 && reg(R_T2) == (kind)) {         \
    reg(R_S1) = reg(R_T3);                                        \
    reg(R_S2) = (flag);                                           \
  }                                                               \
  goto tail
  // With first kind 1 and value 20 this case sets the value 20 and flag 0x10, and the tail then
  // applies the bonuses of the 0x1F0 group.
  FIRST_KIND_CASE(0x088da498, 1, 0x10);
  FIRST_KIND_CASE(0x088da4b8, 2, 0x20);
  FIRST_KIND_CASE(0x088da4d8, 3, 0x40);
  FIRST_KIND_CASE(0x088da4f8, 4, 0x100);
  SECOND_KIND_CASE(0x088da518, 1, 0x2);
  SECOND_KIND_CASE(0x088da544, 2, 0x4);
  SECOND_KIND_CASE(0x088da570, 3, 0x1);
  FIRST_KIND_CASE(0x088da59c, 5, 0x80);
#undef FIRST_KIND_CASE
#undef SECOND_KIND_CASE

  KIT_LABEL(0x088da5bc);  // the signed attribute with the first skill bonus that applies
  // The attribute can be negative. Here s2 serves as the loop index and not as a flag, so this
  // case must leave through done and not reach the tail.
  reg(R_S1) = reg(R_T4);
  for (reg(R_S2) = 0; reg(R_S2) < ROW_SKILL_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ATTRIBUTE_SKILLS[reg(R_S2)].skill;
    KIT_CALL_NOADDR(1, player_skill_list_contains);
    if (answered_one()) {
      reg(R_S1) += ATTRIBUTE_SKILLS[reg(R_S2)].amount;
      break;
    }
  }
  reg(R_S1) = kit::sext16(reg(R_S1));
  // A value that is zero or negative after the skill amount, or equipment of another kind, gets no
  // gauge bonus.
  if (kit::as_signed(reg(R_S1)) <= 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND) != EQUIP_KIND_5) goto done;
  {
    // The gauge level selects through a second guest table whether 5, 10 or nothing is added;
    // levels of 7 and above add nothing.
    const u32 k = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL);
    if (k >= ATTRIBUTE_BONUS_CASE_COUNT) goto done;
    KIT_JUMP(psp_load_u32(ATTRIBUTE_BONUS_CASES + 4 * k));
  }
  KIT_LABEL(0x088da6e0);  // plus 5
  reg(R_S1) = kit::sext16(reg(R_S1) + 5);
  goto done;
  KIT_LABEL(0x088da6ec);  // plus 10
  reg(R_S1) = kit::sext16(reg(R_S1) + 10);
  goto done;
  KIT_LABEL(0x088da6f4);  // as it is
  reg(R_S1) = kit::sext16(reg(R_S1));
  goto done;

tail:
  // Values without a flag or not above zero are returned as they are.
  KIT_LABEL(0x088da700);
  if (kit::as_signed(kit::sext16(reg(R_S1))) <= 0 || (reg(R_S2) & 0xFFFF) == 0) goto done;
  KIT_LABEL(0x088da704);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, player_value_scale_by_bonuses);
  // The scaled result is brought back to a signed halfword, the same form the ninth case returns.
  reg(R_S1) = kit::sext16(reg(R_V0));
done:
  KIT_LABEL(0x088da72c);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
