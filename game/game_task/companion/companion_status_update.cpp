// The companion's per-frame status update: its timed conditions, the periodic loss of the
// damage-over-time condition with its effect, and a pending hit's amounts (reduced by a chance
// or halved, scaled by the quest's factor), its condition amounts, the immunity start and the
// turn to face the hit. Game thread only.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Works on the companion's own fields in guest memory, which hold the timers, gauges and pending
// amounts between frames. One call first steps the decaying gauge and the poison timers, then
// looks at a pending hit, so a poison loss that empties the health also ends the update before the
// hit is applied. The hit's first amount passes through the helpers' rules in a fixed order, and
// nine amounts then go out through the companion's virtual health call. Conditions and gauges
// follow, and the immunity start and the turn come last; a request byte can lead straight to
// those.
constexpr u32 FRAME = 160;
// The first word of the frame stays outside both vectors because the sound request's ninth
// argument is stored there.
constexpr u32 EFFECT_VECTOR = 16, JOINT_POSITION = 32;  // frame slots of two vectors
// In frames: the poison count falls by 1 every 30, while the loss comes every 20 when strong and
// every 30 when plain. Over 60 frames that is 3 x 2 = 6 points strong against 2 x 1 = 2 plain.
constexpr u32 PERIOD = 30, TICK_STRONG = 20, TICK_PLAIN = 30;
constexpr u32 GAUGE_HOLD = 150, IMMUNITY_FRAMES = 5400;
constexpr u32 MOTION_HIDE = 1017;
constexpr f32 REDUCTION = 0.7f;
constexpr u32 FACTORS_A_COUNT = 11;  // floats in the overlay's data
constexpr u32 FACTORS_B_COUNT = 9;
constexpr u32 RECORD_TYPE_HALVED = 9;

s16 s16_at(u32 address) { return static_cast<s16>(psp_load_u16(address)); }
bool strong(u32 companion) { return (psp_load_u32(companion + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_STRONG_AILMENT) != 0; }
// Wraps at 16 bits, so adding kit::neg(1) lowers the field: 5 becomes 4, but 0 becomes 65535. A
// caller that must stop at 0 has to test first.
void add16(u32 address, u32 by) { psp_store_u16(address, kit::add(psp_load_u16(address), by)); }

bool one_of(u32 value, std::initializer_list<u32> set) {
  for (u32 v : set) {
    if (v == value) return true;
  }
  return false;
}

// Hits the companion shrugs off: a lying companion's kinds 5 and 6, and kinds 5 to 7 in its
// reaction actions.
bool hit_dropped(u32 companion) {
  const u32 kind = psp_load_u16(companion + PLAYER_CHARACTER_STATE_NUMBER);
  // Kind 7 is not dropped by the lying state; only the action list below drops it.
  if (psp_load_u8(companion + PLAYER_CHARACTER_FALL_STATE) == 1 && (kind == 5 || kind == 6)) return true;
  return one_of(kind, {5, 6, 7}) && one_of(psp_load_u8(companion + PLAYER_CHARACTER_ACTION_NUMBER), {30, 31, 33, 37, 38});
}

// The halving rule of a hit record of type 9 from no attacker or one of kinds 9 and 23.
bool hit_halved(u32 companion) {
  if ((psp_load_u32(companion + COMPANION_CHARACTER_ABILITY_FLAGS) & COMPANION_CHARACTER_ABILITY_HALVED_ATTACK_TYPES) == 0) return false;
  const u32 record = psp_load_u32(companion + PLAYER_CHARACTER_LAST_ATTACK);
  if (record == 0 || psp_load_u8(record + 12) != RECORD_TYPE_HALVED) return false;
  // 0 needs no attacker check, 1 needs a present attacker of a listed kind, and any other value
  // refuses the halving.
  const u32 from = psp_load_u8(record + 15);
  if (from == 1) {
    const u32 attacker = psp_load_u32(record + 16);
    if (attacker == 0 || !one_of(psp_load_u8(attacker + 488), {9, 23})) return false;
  } else if (from != 0) {
    return false;
  }
  return one_of(psp_load_u8(record + 13), {0, 2, 20, 22, 33, 35, 38, 41, 55, 56});
}

// The quest's damage factor. The tables hold entries for k = 1..11 and (k = 0 the special
// factor) 1..9; a k beyond them is bounded to the nearest entry.
f32 damage_factor() {
  const u32 record = psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_RECORD);
  const u32 n = psp_load_u16(record + QUEST_DEFINITION_ID);
  // Read as a signed byte, so 0xFF is -1: the first table then gives its entry 1, the other range
  // the special factor.
  const s32 k = kit::as_signed(kit::sext8(psp_load_u8(record + QUEST_DEFINITION_LEVEL)));
  if (n < 10000 || n >= 12000) {
    // The table starts at k = 1, hence the minus 1 below: k = 15 is held to 11 and reads offset
    // 40, the last float, while k = 0 reads offset 0.
    const s32 entry = k < 1 ? 1 : (k > static_cast<s32>(FACTORS_A_COUNT) ? static_cast<s32>(FACTORS_A_COUNT) : k);
    return psp_load_float(FACTORS_A + 4 * kit::sub(static_cast<u32>(entry), 1));
  }
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 11226 || k <= 0) {
    return psp_load_float(FACTOR_SPECIAL);
  }
  const s32 entry = k > static_cast<s32>(FACTORS_B_COUNT) ? static_cast<s32>(FACTORS_B_COUNT) : k;
  return psp_load_float(FACTORS_B + 4 * kit::sub(static_cast<u32>(entry), 1));
}

}  // namespace

// Several statements without braces, so it must not be the body of an unbraced if. a0 is
// overwritten before AMOUNT is evaluated, so AMOUNT may build on s0 but not on a0. The target
// comes from the table the companion's first word points to, and a negative amount is a loss.
#define STATUS_ADD_HIT_POINTS(N, AMOUNT)                                               \
  reg(R_A0) = reg(R_S0);                                                               \
  reg(R_A1) = AMOUNT;                                                                  \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE))

// a0 = companion; it lives in s0, the amount index in s1.
// 0x09a829e0 partner_update_damage_and_status
constexpr kit::frame_layout PARTNER_UPDATE_DAMAGE_AND_STATUS_FRAME{
    FRAME, {{R_RA, 156}, {R_S0, 152}, {R_S1, 148}}};
KIT_ENTRIES(partner_update_damage_and_status, inner(0x09a82fd0), inner(0x09a831f4), inner(0x09a832fc),
            inner(0x09a83300));
// Each early exit goes to done, and this body itself clears the pending flag only for a dropped
// hit.
KIT_BODY(partner_update_damage_and_status) {
  KIT_BEGIN(partner_update_damage_and_status);
  KIT_FRAME_OPEN(PARTNER_UPDATE_DAMAGE_AND_STATUS_FRAME);
  reg(R_S0) = reg(R_A0);

  // the gauge +1088 falls once its hold time has run out
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 2) {
    // An accepted gauge amount sets this to 150, so 150 updates run the hold down to 0 and the
    // next one takes the first point off.
    if (s16_at(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN) > 0) {
      add16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, kit::neg(1));
    } else {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
      // The zero test keeps an empty gauge from wrapping to 65535.
      if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1) != 0) add16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1, kit::neg(1));
    }
  }
  // the damage-over-time condition
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT) < 1) {
    // Runs on each update without a positive count, and ahead of the hit, so poison from this
    // update's hit is added after the clear.
    KIT_CALL_NOADDR_WITH(1, ailment_clear, reg(R_S0));
    goto pending;
  }
  // Tested for exactly 0 after the step, so a start from 0 would wrap and take 65536 updates.
  // Whatever raises the count has to set this timer and the tick timer too, as the intake below
  // does.
  add16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, kit::neg(1));
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER) == 0) {
    add16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, kit::neg(1));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, PERIOD);
  }
  add16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, kit::neg(1));
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER) != 0) goto pending;
  psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR, 0.0f);
  psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR + 4, 20.0f);
  psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR + 8, 0.0f);
  psp_store_float(kit::reg(R_SP) + EFFECT_VECTOR + 12, 0.0f);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = strong(reg(R_S0)) ? 13 : 3;
  reg(R_A2) = 10;
  reg(R_A3) = kit::reg(R_SP) + EFFECT_VECTOR;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(2, game_sub::spawn_class06_at_position);
  // Restarted ahead of the exits below: they skip only the loss, and a timer left at 0 would wrap
  // on the next update.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, strong(reg(R_S0)) ? TICK_STRONG : TICK_PLAIN);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_HEALTH_ZERO) != 0 && s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH) <= 0) goto pending;
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_HIDE) goto pending;
  STATUS_ADD_HIT_POINTS(3, strong(reg(R_S0)) ? kit::neg(2) : kit::neg(1));
  // The exit above has ruled out that this state already held, so the request goes up on the
  // update whose loss brought it about.
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_HEALTH_ZERO) == 1 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH) == 0) {
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION45_REQUEST, 1);
  }

pending:  // a pending hit
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_HIT_PENDING) == 0) goto done;
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_HEALTH) < 1) goto done;
  if (hit_dropped(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_HIT_PENDING, 0);
    goto done;
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862) != 0) goto done;  // it stays pending
  // Skips the amounts, conditions and gauges, yet the hit can still start the immunity and turn
  // the companion.
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_REQUEST_33) != 0) goto immunity;

  // the chance reduction of the first amount, with its effect and sound
  KIT_CALL_NOADDR_WITH(4, eboot::object_flag_word_test, reg(R_S0), 0x40);
  if (reg(R_V0) == 1 && s16_at(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE) >= 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(5, eboot::random16);
    // An even number takes the reduction; an odd one leaves the amount as it is.
    if ((reg(R_V0) & 1) == 0) {
      reg(R_V1) = kit::trunc_w(static_cast<f32>(s16_at(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE)) * REDUCTION);
      // 25 x 0.7 is cut to 17; 1 is cut to 0 and put back to 1, so this step alone cannot cancel a
      // hit.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE, reg(R_V1) == 0 ? 1 : reg(R_V1));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      reg(R_A2) = 25;
      reg(R_A3) = 10;
      reg(R_T0) = 0;
      guest_regs.f[12] = 4.0f;
      KIT_CALL_NOADDR(6, game_sub::spawn_class06_at_joint);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::reg(R_SP) + JOINT_POSITION;
      reg(R_A2) = 10;
      KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
      // The answer in v0 becomes a3 of the sound request, so this call is made before the argument
      // registers are filled.
      KIT_CALL_NOADDR_WITH(8, eboot::object_sound_flags, reg(R_S0));
      psp_store_u32(kit::reg(R_SP), 0);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 114;
      reg(R_A2) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = kit::reg(R_SP) + JOINT_POSITION;
      reg(R_T2) = 1;
      reg(R_T3) = 0;
      KIT_CALL_NOADDR(9, eboot::object_sound_request_at);
    }
  }
  if (hit_halved(reg(R_S0))) {
    // Halving drops the fraction, so its place after the reduction matters: 9 goes to 6 and then
    // 3, while the other order would give 4 and then 2. An amount of 1 becomes 0 here.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE, static_cast<u32>(s16_at(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE) / 2));
  }
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE) > 0) {
    // Stored in place, where the loop below picks it up as amount 0. The other eight amounts are
    // not reduced, halved or scaled.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE, kit::trunc_w(static_cast<f32>(s16_at(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE)) * damage_factor()));
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x09a82fd0);  // the nine amounts, each a loss
  do {
    // The amounts are 16-bit values in a row: 5 is negated to 0xFFFB and handed over as -5. An
    // amount of 0 still makes the call. The index sits in s1 because a callee preserves that
    // register.
    KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE), reg(R_S0), kit::sext16(kit::neg(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE + 2 * reg(R_S1))) & 0xFFFF));
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (reg(R_S1) < 9);
  // the hit's condition
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER);
  if (reg(R_V1) == 16) {
    KIT_CALL_NOADDR_WITH(11, ailment_clear, reg(R_S0));
  } else if (reg(R_V1) == 15) {
    // The same timer the immunity start sets to 5400; while it is nonzero the hit leads to the
    // clear and the modifier is not raised.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
      KIT_CALL_NOADDR_WITH(12, player_condition_timer_11_clear, reg(R_S0));
    } else if (static_cast<s8>(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_B)) < 10) {
      // The compare is signed and the store only raises: -1 or 4 becomes 10, while 12 stays.
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_B, 10);
    }
  } else if (reg(R_V1) == 14 && static_cast<s8>(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_A)) < 3) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_A, 3);
  }
  // the damage-over-time intake
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_A) > 0 || s16_at(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_B) > 0) {
    if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & COMPANION_CHARACTER_ABILITY_POISON_IMMUNE) != 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_A, 0);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_B, 0);
    } else {
      add16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_A), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_B)));
      // Only amount B sets the strong flag and A leaves it as it is, so plain poison on top of
      // strong keeps the strong rate. The flag must be settled before the tick timer is chosen
      // below.
      if (!strong(reg(R_S0)) && s16_at(reg(R_S0) + PLAYER_CHARACTER_PAIR_ARG_B) >= 1) {
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | PLAYER_CHARACTER_QUEST_STRONG_AILMENT);
      }
      // Both timers restart on each intake, so a tick that was 1 frame away moves back to 20 or
      // 30.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, PERIOD);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, strong(reg(R_S0)) ? TICK_STRONG : TICK_PLAIN);
    }
  }
  // the gauges
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_ACCUM3_PENDING) >= 1) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) != 34) {
      KIT_CALL_NOADDR_WITH(13, eboot::object_flag_word_test, reg(R_S0), 0x800);
    }
    // The action number is tested first because in action 34 the flag call was skipped and v0
    // holds something unrelated.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) == 34 || reg(R_V0) == 1) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM3_PENDING, 0);
    } else {
      add16(reg(R_S0) + PLAYER_CHARACTER_SECOND_COUNTER, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM3_PENDING));
    }
  }
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_ACCUM2_PENDING) >= 1) add16(reg(R_S0) + PLAYER_CHARACTER_FIRST_COUNTER, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM2_PENDING));
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_PENDING) > 0) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) != 34) {
      KIT_CALL_NOADDR_WITH(14, eboot::object_flag_word_test, reg(R_S0), 0x400);
    }
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) == 34 || reg(R_V0) == 1) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_PENDING, 0);
    } else {
      add16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_PENDING));
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, GAUGE_HOLD);
    }
  }

immunity:
  KIT_LABEL(0x09a831f4);  // the immunity start and the turn to face the hit
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_ARM_4366) >= 1) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER, IMMUNITY_FRAMES);
    // Also undoes a raise to 10 that the same hit made above. The mask rebuild follows once all
    // these fields have their new values.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MODIFIER_B, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RATING_LEVEL, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_B_TIMER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATUS_TIMER_2, 0);
    KIT_CALL_NOADDR_WITH(15, partner_status_mask_rebuild, reg(R_S0));
  }
  // Loaded again because the request byte's jump arrives without it, and the calls above need not
  // preserve v1.
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER);
  // A running action timer keeps the present facing and state number, except for kind 7.
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER) != 0 && reg(R_V1) != 7) goto done;
  if (!one_of(reg(R_V1), {11, 14, 15, 16, 21})) {
    // Adding 0x8000 is half a turn of a 16-bit angle: 0x2000 gives 0xA000, and 0xC000 wraps to
    // 0x4000. Yaw and its target get the same value, so no difference is left between them.
    reg(R_V0) = kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_DIRECTION), 0x8000) & 0xFFFF;
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, reg(R_V0));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, reg(R_V0));
  }
  // In fall state 2 a kind outside this list is rewritten, so 5 becomes 2, while 4 keeps its
  // number.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 2 && !one_of(reg(R_V1), {2, 4, 11, 14, 15, 16, 21})) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER, 2);
  }

done:
  KIT_LABEL(0x09a832fc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a83300);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
