// A hit applied to a player character: the attack's hit budget, the hit recorded in the
// attack, its attacker and the character, the local player's status changes by class, the
// damage after defence and element resistance with the two skill protections of the gauge
// amount, the hit reaction and its sound. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/attack_records.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"

namespace game::game_sub {
namespace {

using namespace attack;

// Both protections share the flag. For the first it counts only together with a state byte of at
// least 2, for the second it is enough alone.
constexpr u32 SKILL_STRONG_GUARD = 91, SKILL_GUARD = 90, GUARD_FLAG = 512;
constexpr u32 CLASS_DRAIN = 11, CLASS_STUN_A = 14, CLASS_STUN_B = 15, CLASS_AILMENT = 16, CLASS_CLEAR_4346 = 21;
constexpr u32 EFFECT_DAMAGE_BIT = 0x2000;
constexpr u32 SOUND_SELECT_NONE = 255, SOUND_SELECT_FIRST = 1, SOUND_FIRST = 32, SOUND_OTHER = 33;
// Defence f takes the share f / (f + 80) off the damage: 80 halves it, 240 leaves a quarter.
constexpr f32 DEFENCE_BASE = 80.0f;

// The element resistance offsets, by the first element bit of the attack that is set.
constexpr u32 ELEMENT_BITS[5] = {0x04, 0x10, 0x40, 0x20, 0x80};
// Byte offsets in the player character, paired by index with ELEMENT_BITS. The order there
// decides, not the bit value: with 0x20 and 0x40 both set, 0x40 is found first and 932 is used.
constexpr u32 ELEMENT_RESISTANCE[5] = {924, 928, 932, 936, 940};

// The frame: the stack argument at +0, the multiplier at +16; s0 attack, s1 attacker, s2 the
// character, s3 the contact, s4 the entry serial, s5 the class, saved from +20, ra +44.
constexpr u32 PH_FRAME = 48;
constexpr u32 PH_MULTIPLIER = 16;

// Reads through s0, so it works only once the attack has been moved there; t_addr needs s2 in the
// same way.
u32 a_byte(u32 offset) { return psp_load_u8(kit::reg(R_S0) + offset); }
u32 t_addr(u32 offset) { return kit::reg(R_S2) + offset; }
// The sum keeps its low 16 bits, so a negated amount subtracts.
void add16(u32 at, u32 amount) { psp_store_u16(at, kit::add(psp_load_u16(at), amount)); }

}  // namespace

// 0x09c42f00 player_hit_apply: a0 attack, a1 attacker, a2 the player character, a3 the contact
// point.
constexpr kit::frame_layout PLAYER_HIT_APPLY_FRAME{
    PH_FRAME, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_S5, 40}, {R_RA, 44}}};
KIT_ENTRIES(player_hit_apply);
// The hit is entered in the attack, the attacker and the character first; status changes, damage
// and gauge amount follow. The paths that skip damage or gauge jump to the reaction label, not to
// the end, so the character still gets its hit record and its reaction call.
KIT_BODY(player_hit_apply) {
  KIT_BEGIN(player_hit_apply);
  KIT_FRAME_OPEN(PLAYER_HIT_APPLY_FRAME);
  // The arguments move to saved registers because the calls below reuse a0 to a3. The serial and
  // the class are read before the first call, so later steps use the values the attack had on
  // entry.
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  kit::reg(R_S4) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_OBJECT_ID);
  kit::reg(R_S5) = a_byte(TASK_OBJECT_ATTACK_CLASS);
  kit::reg(R_A0) = kit::reg(R_S0);
  // Only the low four bits are the budget here: 0x31 takes the count step, 0x30 goes to the state
  // change. Both calls take the attack already placed in a0.
  if ((a_byte(TASK_OBJECT_HIT_BUDGET) & 0x0F) != 0) {
    KIT_CALL_NOADDR(1, attack_hit_count_step);
  } else {
    kit::reg(R_A1) = 3;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    KIT_CALL_NOADDR(2, game_task::task_object_set_state_code);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_BYTE22, 1);
  }
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND, psp_load_u8(t_addr(PLAYER_CHARACTER_CATEGORY)));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX, psp_load_u8(t_addr(PLAYER_CHARACTER_SLOT_NUMBER)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_HIT_JOINT, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_BYTE_116, 0);
  // An attack without an owner row keeps this factor of 1; otherwise the attacker's power factor
  // replaces it below.
  psp_store_float(kit::reg(R_SP) + PH_MULTIPLIER, 1.0f);
  if (a_byte(TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER) {
    // This stores an address inside the attack, not a copy, so it is good only while the attack
    // object exists.
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ATTACK_ROW, kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_ASKED, 1);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = FLAG_OWNER_VALUE;
    KIT_CALL_NOADDR(3, game_task::task_object_test_flags192);
    if (kit::reg(R_V0) != 0) psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_918, a_byte(TASK_OBJECT_OWNER_VALUE));
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = FLAG_OWNER_MARK;
    KIT_CALL_NOADDR(4, game_task::task_object_test_flags192);
    if (kit::reg(R_V0) != 0) psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BYTE_1016, 1);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_FOLLOWUP_KIND, 0);
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_OBJECT, kit::reg(R_S2));
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_PEER_RECORD, kit::reg(R_S0));
    psp_store_float(kit::reg(R_SP) + PH_MULTIPLIER, psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_POWER_FACTOR));
  }
  {
    // The index moves on after the store and returns to 0 at the ring's size, so a new serial
    // replaces the oldest one once the ring is full.
    const u32 next = psp_load_u8(t_addr(PLAYER_CHARACTER_SERIAL_RING_NEXT));
    psp_store_u16(t_addr(PLAYER_CHARACTER_HALF_830) + 2 * next, kit::reg(R_S4));
    psp_store_u8(t_addr(PLAYER_CHARACTER_SERIAL_RING_NEXT), next + 1 >= TARGET_SERIAL_COUNT ? 0 : next + 1);
  }
  // The element bits are added to those already there, so marks from earlier hits stay.
  psp_store_u8(t_addr(GAME_ACTOR_PART_STATES), psp_load_u8(t_addr(GAME_ACTOR_PART_STATES)) | a_byte(TASK_OBJECT_ELEMENT));
  // The status changes of the player this console controls.
  if (psp_load_u16(t_addr(PLAYER_CHARACTER_PLAYER_INDEX)) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    kit::reg(R_A0) = kit::reg(R_S2);
    if (kit::reg(R_S5) == CLASS_CLEAR_4346) {
      psp_store_u16(t_addr(PLAYER_CHARACTER_STATUS_D_TIMER), 0);
    } else if (kit::reg(R_S5) == CLASS_AILMENT) {
      KIT_CALL_NOADDR(5, game_task::ailment_clear);
    } else if (kit::reg(R_S5) == CLASS_STUN_B) {
      // A running stun is ended by this class. Otherwise the modifier is raised to at least 10,
      // compared as a signed byte: 0xFF is -1 and becomes 10, while 12 stays.
      if (psp_load_u16(t_addr(PLAYER_CHARACTER_STUN_TIMER)) != 0) {
        KIT_CALL_NOADDR(6, game_task::player_condition_timer_11_clear);
      } else if (kit::as_signed(kit::sext8(psp_load_u8(t_addr(PLAYER_CHARACTER_MODIFIER_B)))) < 10) {
        psp_store_u8(t_addr(PLAYER_CHARACTER_MODIFIER_B), 10);
      }
    } else if (kit::reg(R_S5) == CLASS_STUN_A) {
      if (kit::as_signed(kit::sext8(psp_load_u8(t_addr(PLAYER_CHARACTER_MODIFIER_A)))) < 3) psp_store_u8(t_addr(PLAYER_CHARACTER_MODIFIER_A), 3);
    }
  }
  // A player's attack hurts another player only with class 11.
  if (a_byte(TASK_OBJECT_OWNER_STATE) == 0 && a_byte(TASK_OBJECT_ROW_OWNER_INDEX) != NO_OWNER && kit::reg(R_S5) != CLASS_DRAIN) {
    // The bit is cleared in the attack itself, so it stays off after this hit. The jump leaves out
    // effects, damage and gauge amount.
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) & ~EFFECT_DAMAGE_BIT);
    goto reaction;
  }
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, attack_effects_apply);
  if (kit::reg(R_S5) == CLASS_DRAIN) {
    // The raw power is taken off the pending damage, without multiplier, defence or resistance.
    // Pending 20 and power 30 leave 0xFFF6, which is -10 as a signed halfword.
    add16(t_addr(PLAYER_CHARACTER_PENDING_DAMAGE), kit::neg(a_byte(TASK_OBJECT_POWER)));
    goto reaction;
  }
  {
    // Example: power 80, multiplier 1 and percent 50 give 40; defence 80 leaves 20; resistance 25
    // leaves 15.
    f32 d = static_cast<f32>(a_byte(TASK_OBJECT_POWER)) * psp_load_float(kit::reg(R_SP) + PH_MULTIPLIER);
    // A percent of 0 means no scaling, not zero damage.
    if (a_byte(TASK_OBJECT_PERCENT) != 0) d = d * (static_cast<f32>(a_byte(TASK_OBJECT_PERCENT)) / 100.0f);
    const f32 f = psp_load_float(t_addr(PLAYER_CHARACTER_RATING_FACTOR));
    d = d - (f * d) / (f + DEFENCE_BASE);
    f32 r = 0.0f;
    // The search stops at the first match, so resistances never add up. A resistance of 100
    // removes the damage, and a negative one raises it.
    for (u32 i = 0; i < 5; ++i) {
      if ((a_byte(TASK_OBJECT_ELEMENT) & ELEMENT_BITS[i]) != 0) {
        r = psp_load_float(t_addr(ELEMENT_RESISTANCE[i]));
        break;
      }
    }
    // The fraction is dropped, so 15.9 adds 15 and anything below 1 adds nothing.
    add16(t_addr(PLAYER_CHARACTER_PENDING_DAMAGE), kit::trunc_w(((100.0f - r) / 100.0f) * d));
  }
  // The gauge amount, unless a protection holds for the class.
  KIT_CALL_NOADDR_WITH(8, eboot::player_skill_list_contains, kit::reg(R_S2), SKILL_STRONG_GUARD);
  if (kit::reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(9, eboot::object_flag_word_test, kit::reg(R_S2), GUARD_FLAG);
    // v0 carries the answer of either route to the test below, so it is set again here: the flag
    // alone must not pass as protection.
    if (kit::reg(R_V0) == 1 && psp_load_u8(t_addr(PLAYER_CHARACTER_STATE_SPECIAL_BYTE)) >= 2) kit::reg(R_V0) = 1;
    else kit::reg(R_V0) = 0;
  }
  // Protection also depends on the class. If the class test fails, control goes on to the second
  // protection instead of leaving.
  if (kit::reg(R_V0) == 1) {
    kit::reg(R_A0) = kit::reg(R_S5);
    KIT_CALL_NOADDR(10, attack_class_in_22_30);
    if (kit::reg(R_V0) == 1) goto reaction;
  }
  KIT_CALL_NOADDR_WITH(11, eboot::player_skill_list_contains, kit::reg(R_S2), SKILL_GUARD);
  if (kit::reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(12, eboot::object_flag_word_test, kit::reg(R_S2), GUARD_FLAG);
  }
  if (kit::reg(R_V0) == 1) {
    kit::reg(R_A0) = kit::reg(R_S5);
    KIT_CALL_NOADDR(13, attack_class_in_22_25);
    if (kit::reg(R_V0) == 1) goto reaction;
  }
  // Reached only when neither protection jumped away. The damage was added before those tests, so
  // protection spares the character the gauge amount alone.
  add16(t_addr(PLAYER_CHARACTER_ACCUM1_PENDING), a_byte(TASK_OBJECT_GAUGE));
reaction:
  psp_store_u32(t_addr(PLAYER_CHARACTER_PRESENCE_ACTOR), kit::reg(R_S1));
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(t_addr(PLAYER_CHARACTER_HIT_CONTACT) + k, psp_load_u32(kit::reg(R_S3) + k));
  psp_store_u8(t_addr(PLAYER_CHARACTER_HIT_PENDING), 2);
  psp_store_u8(t_addr(PLAYER_CHARACTER_RECORDED_PART), 0);
  psp_store_u32(t_addr(PLAYER_CHARACTER_LAST_ATTACK), kit::reg(R_S0));
  // The class becomes the state number and the reaction its level. They are stored before the
  // virtual call, so that it can find this hit in the character.
  psp_store_u16(t_addr(PLAYER_CHARACTER_STATE_NUMBER), kit::reg(R_S5));
  psp_store_u16(t_addr(PLAYER_CHARACTER_STATE_LEVEL), a_byte(TASK_OBJECT_REACTION));
  psp_store_u8(t_addr(PLAYER_CHARACTER_IMPACT_BITS), psp_load_u8(t_addr(PLAYER_CHARACTER_IMPACT_BITS)) | a_byte(TASK_OBJECT_REACTION_BITS));
  kit::reg(R_A0) = kit::reg(R_S2);
  // The function comes from the table whose address is the character's first word. A nonzero low
  // byte in its result skips the sound.
  KIT_CALL_TO_NOADDR(14, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + GAME_ACTOR_VT_REACTS));
  if ((kit::reg(R_V0) & 0xFF) != 0) goto done;
  if (a_byte(TASK_OBJECT_HIT_SOUND) == SOUND_SELECT_NONE) goto done;
  kit::reg(R_A0) = kit::reg(R_S2);
  KIT_CALL_NOADDR(15, eboot::object_sound_flags);
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S2);
  // 1 selects sound 32, and the other values that reach this line select 33; 255 has already left.
  kit::reg(R_A1) = a_byte(TASK_OBJECT_HIT_SOUND) == SOUND_SELECT_FIRST ? SOUND_FIRST : SOUND_OTHER;
  kit::reg(R_A2) = 0;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = kit::reg(R_S3);
  kit::reg(R_T2) = 1;
  kit::reg(R_T3) = 0;
  // The eight argument registers a0 to t3 are in use, so the ninth argument goes on the stack at
  // +0, clear of the multiplier at +16.
  psp_store_u32(kit::reg(R_SP), 0);
  KIT_CALL_NOADDR(16, eboot::object_sound_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
