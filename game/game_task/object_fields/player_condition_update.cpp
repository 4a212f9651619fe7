// The player character's per-frame condition update: the timed ailment with its ticks, sound and
// effect, the carried-item and area drains, and the statuses that the area or a nearby roster
// actor imposes. Every hit-point loss goes through player_apply_damage; a knock-down ends the pass.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_descriptor.h"

namespace game::game_task {
namespace {

s32 s16_at(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }
// Decrements the s16 at `address` and returns the new value, signed.
s32 count_down(u32 address) {
  // The timer is kept as 16 bits, so counting down from 0 stores 0xFFFF, which reads back as -1.
  // Callers therefore test for below 1, and a timer already at 0 counts as run out.
  psp_store_u16(address, kit::sub(psp_load_u16(address), 1));
  return s16_at(address);
}
u32 frame_counter() { return psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

constexpr u32 CONDITION_AILMENT = 0x1, CONDITION_STRONG = 0x4000;  // in PLAYER_CHARACTER_MIRROR_BITS (the condition mask)
constexpr u32 EFFECT_AREA_GUARD = 0x100;        // effect mask bit of effect id 10

constexpr u32 ACTION_SET_NO_CONDITIONS = 3;
// The pairs during which nothing is processed, (set << 8) | number, in the order asked.
constexpr u32 EXCLUDED_PAIRS[] = {0x05B, 0x073, 0x04E, 0x057, 0x07B, 0x50A, 0x50B, 0x50C, 0x50D};
// Must equal the number of entries in EXCLUDED_PAIRS, since it bounds the loop that indexes them.
constexpr u32 EXCLUDED_PAIR_COUNT = 9;

constexpr u32 AILMENT_FRAMES_PER_SECOND = 30;
constexpr u32 EFFECT_VARIANT = 3, EFFECT_VARIANT_STRONG = 13, EFFECT_BYTE = 20;
constexpr f32 EFFECT_HEIGHT = 20.0f, EFFECT_SCALE = 1.0f;
constexpr u32 SOUND_A = 39, SOUND_B = 40, SOUND_WEIGHT = 2, SOUND_INTERVAL = 20;
constexpr u32 CARRIED_DRAIN_PERIOD = 30;

constexpr u32 SKILL_SLOW_EFFECT = 10;
constexpr u32 SKILL_DRAIN_122 = 122, SKILL_NO_DRAIN = 123, SKILL_DRAIN_124 = 124, SKILL_DRAIN_125 = 125;
constexpr u32 SKILL_CANCEL_1A = 11, SKILL_CANCEL_1B = 208, SKILL_CANCEL_1C = 214;
constexpr u32 SKILL_CANCEL_2A = 178, SKILL_CANCEL_2B = 212;
constexpr u32 SKILL_STATUS_16 = 177, SKILL_STATUS_6 = 179, SKILL_STATUS_4 = 180;
constexpr u32 STATUS_AILMENT_FLOOR = 10;

// Action numbers of set 2 during which statuses still act.
bool status_number_allowed(u32 number) {
  // Consulted only when the action set is 2; the other sets are judged in the status gate itself.
  return number == 1 || number == 3 || number == 8 || number == 10 || number == 11 || number == 12 || number == 38;
}

}  // namespace

// The ailment effect at the player (s0), variant VARIANT: the vector (0, 20, 0, 0) at sp + 32.
#define SPAWN_AILMENT_EFFECT(N, VARIANT)                           \
  psp_store_float(reg(R_SP) + 32, 0.0f);                           \
  psp_store_float(reg(R_SP) + 36, EFFECT_HEIGHT);                  \
  psp_store_float(reg(R_SP) + 40, 0.0f);                           \
  psp_store_float(reg(R_SP) + 44, 0.0f);                           \
  reg(R_A1) = (VARIANT);                                           \
  reg(R_A0) = reg(R_S0);                                           \
  reg(R_A2) = EFFECT_BYTE;                                         \
  reg(R_A3) = reg(R_SP) + 32;                                      \
  guest_regs.f[12] = EFFECT_SCALE;                                 \
  KIT_CALL_NOADDR(N, game_sub::spawn_class06_at_position)

// 0x09a6d318 player_condition_update: a0 = player. The player in s0, s1 (the pair index, the drain
// count, the drain kind, then the status kind), s2 (the strong bit, then the area flag); the frame
// holds the effect vector at +32.
constexpr kit::frame_layout PLAYER_CONDITION_UPDATE_FRAME{80, {{R_RA, 76}, {R_S2, 72}, {R_S1, 68}, {R_S0, 64}}};
// Runs in a fixed order: excluded actions, ailment countdown, ailment effect, carried drain, area
// drain, then imposed statuses. Remote players go through the countdown and the statuses but skip
// the effect and both drains. Values that must outlive a call sit in s0 to s2, and s1 and s2 are
// reused from stage to stage, so a new use must not overlap an old one.
KIT_BODY(player_condition_update) {
  KIT_BEGIN(player_condition_update);
  KIT_FRAME_OPEN(PLAYER_CONDITION_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == ACTION_SET_NO_CONDITIONS) goto out;
  // The index lives in s1 because the comparison call may overwrite the argument and result
  // registers.
  for (reg(R_S1) = 0; reg(R_S1) < EXCLUDED_PAIR_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = reg(R_S0);
    // Unpacks the pair: 0x50A becomes set 5, number 10.
    reg(R_A1) = EXCLUDED_PAIRS[reg(R_S1)] >> 8;
    reg(R_A2) = EXCLUDED_PAIRS[reg(R_S1)] & 0xFF;
    KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
    if (reg(R_V0) != 0) goto out;
  }
  // Cleared on each pass that gets this far and set again only by the status stage at the end. The
  // exits above leave the old value in place.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_ACTIVE, 0);

  // The timed ailment: one second per 30 frames, a tick whenever the tick timer runs out.
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT) < 1) {
    // An expired ailment skips the tick and the sound but not the rest of the pass: the drains and
    // statuses still have to run.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, ailment_clear);
    goto ailment_effect;
  }
  // The count drops by one each time the frame counter runs out, so a count of 10 lasts about 300
  // processed frames.
  if (count_down(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER) < 1) {
    count_down(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_FRAME_COUNTER, AILMENT_FRAMES_PER_SECOND);
  }
  if (count_down(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER) <= 0) {
    // Held in s2 because it is needed on both sides of the effect call: it picks the effect
    // variant first and then the damage, 2 when set and 1 otherwise.
    reg(R_S2) = word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_STRONG_AILMENT;
    if (pc_is_local(reg(R_S0))) {
      SPAWN_AILMENT_EFFECT(3, reg(R_S2) != 0 ? EFFECT_VARIANT_STRONG : EFFECT_VARIANT);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2) != 0 ? 2 : 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, player_apply_damage);
    // A result of 1 is the knock-down. The pass ends before the tick reset, so the tick timer is
    // not reloaded here.
    if (reg(R_V0) == 1) goto out;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, ailment_tick_reset);
  }
  // The strong ailment's sound, every 20 frames of the local player.
  if (pc_is_local(reg(R_S0)) && (word(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_STRONG_AILMENT) != 0 &&
      count_down(reg(R_S0) + PLAYER_CHARACTER_AILMENT_SOUND_TIMER) < 1) {
    // The two sounds are passed with the same weight, 2.
    reg(R_A1) = SOUND_A;
    reg(R_A2) = SOUND_WEIGHT;
    reg(R_A3) = SOUND_B;
    reg(R_T0) = SOUND_WEIGHT;
    KIT_CALL_NOADDR(6, eboot::random_pick_two_weighted);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(7, game_sub::entity_sound_request);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_SOUND_TIMER, SOUND_INTERVAL);
  }

ailment_effect:
  if (!pc_is_local(reg(R_S0))) goto status_gate;
  if ((psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & (CONDITION_AILMENT | CONDITION_STRONG)) != 0) {
    KIT_CALL_NOADDR_WITH(8, eboot::player_skill_list_contains, reg(R_S0), SKILL_SLOW_EFFECT);
    // Paced by the game's frame counter instead of a timer of the player's own. Skill 10 halves
    // the rate, from every 30 frames to every 60.
    if (frame_counter() % (reg(R_V0) != 0 ? 60u : 30u) == 0) {
      SPAWN_AILMENT_EFFECT(9, (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & CONDITION_STRONG) != 0 ? EFFECT_VARIANT_STRONG
                                                                                                  : EFFECT_VARIANT);
    }
  }
  // The carried drain items, every 30 frames.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, player_carried_drain_count);
  reg(R_S1) = reg(R_V0);
  // The count is also the damage: three drain items cost 3 points in one call every 30 frames. It
  // is tested as signed, so a negative count does nothing.
  if (kit::as_signed(reg(R_S1)) > 0 && frame_counter() % CARRIED_DRAIN_PERIOD == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(11, player_apply_damage);
    if (reg(R_V0) == 1) goto out;
  }
  // The area drain of drain kinds 1 and 2, with its exempting and period skills.
  reg(R_A0) = word(word(AREA_MANAGER_PTR));
  // A virtual call: the target is read from the object's own table, with the object left in a0 as
  // the argument.
  KIT_CALL_TO_NOADDR(12, word(word(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  // No current record: no drain (the record's fields are not read at address 0).
  reg(R_S1) = reg(R_V0) != 0 ? psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND) : 0;
  if ((reg(R_S1) != 1 && reg(R_S1) != 2) || psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA_TIMER_A) != 0) goto status_gate;
  // Skill 122 exempts the player from kind 1 entirely. Under kind 2 it only lengthens the period,
  // further down.
  if (reg(R_S1) == 1) {
    KIT_CALL_NOADDR_WITH(13, eboot::player_skill_list_contains, reg(R_S0), SKILL_DRAIN_122);
    if (reg(R_V0) != 0) goto status_gate;
  }
  KIT_CALL_NOADDR_WITH(14, eboot::player_skill_list_contains, reg(R_S0), SKILL_NO_DRAIN);
  if (reg(R_V0) != 0) goto status_gate;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = EFFECT_AREA_GUARD;
  KIT_CALL_NOADDR(15, eboot::object_flag_word_test);
  if (reg(R_V0) != 0) goto status_gate;
  // Reached only when no exemption applies, so the drain timer stands still while the player is
  // exempt and resumes from where it stopped.
  if (count_down(reg(R_S0) + PLAYER_CHARACTER_AREA_DRAIN_TIMER) > 0) goto status_gate;
  // Skill 124 is asked before 125, and both before 122. Periods in frames for kind 1 are 60 with
  // 124, 45 with 125 and 90 with neither; for kind 2 they are 40, 30 and 60, or 180 with 122
  // alone.
  KIT_CALL_NOADDR_WITH(16, eboot::player_skill_list_contains, reg(R_S0), SKILL_DRAIN_124);
  if (reg(R_V0) != 0) {
    reg(R_V0) = reg(R_S1) == 1 ? 60 : 40;
    goto reload;
  }
  KIT_CALL_NOADDR_WITH(17, eboot::player_skill_list_contains, reg(R_S0), SKILL_DRAIN_125);
  if (reg(R_V0) != 0) {
    reg(R_V0) = reg(R_S1) == 1 ? 45 : 30;
    goto reload;
  }
  if (reg(R_S1) == 1) {
    reg(R_V0) = 90;
    goto reload;
  }
  KIT_CALL_NOADDR_WITH(18, eboot::player_skill_list_contains, reg(R_S0), SKILL_DRAIN_122);
  reg(R_V0) = reg(R_V0) != 0 ? 180 : 60;
reload:
  // v0 carries the chosen period to this point, so it must be stored before the damage call
  // replaces it with a result. The timer is thus reloaded even when the hit knocks the player
  // down.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AREA_DRAIN_TIMER, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(19, player_apply_damage);
  if (reg(R_V0) == 1) goto out;

status_gate:
  {
    const u32 pc = reg(R_S0);
    const u32 set = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP);
    // The action is read afresh here because the damage and effect calls above may have changed
    // it.
    if ((set == 2 && !status_number_allowed(psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER))) || set == 3 || set == 4 ||
        psp_load_u8(pc + PLAYER_CHARACTER_FALL_STATE) == 2 || psp_load_u16(pc + PLAYER_CHARACTER_HALF_862) != 0) {
      goto out;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(20, eboot::player_status_exempt);
  if (reg(R_V0) == 1) goto out;
  // The status kind (s1) and whether it came from the area (s2).
  reg(R_S1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_AREA_STATUS_KIND);
  // Assumes the area as the source; only the roster path below clears this.
  reg(R_S2) = 1;
  if (reg(R_S1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, player_near_roster_actor);
    if (reg(R_V0) == 1) {
      // Either skill blocks the roster status. The kind then stays 0 while s2 stays 1, unlike the
      // cancel path, which clears both.
      KIT_CALL_NOADDR_WITH(22, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_2A);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(23, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_2B);
        if (reg(R_V0) == 0) {
          reg(R_S1) = 2;
          reg(R_S2) = 0;
        }
      }
    }
  }
  // Any one of the skills listed for a kind cancels it.
  if (reg(R_S1) == 1) {
    KIT_CALL_NOADDR_WITH(24, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_1A);
    if (reg(R_V0) != 0) goto cancel;
    KIT_CALL_NOADDR_WITH(25, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_1B);
    if (reg(R_V0) != 0) goto cancel;
    KIT_CALL_NOADDR_WITH(26, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_1C);
    if (reg(R_V0) != 0) goto cancel;
  } else if (reg(R_S1) == 2) {
    KIT_CALL_NOADDR_WITH(27, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_2A);
    if (reg(R_V0) != 0) goto cancel;
    KIT_CALL_NOADDR_WITH(28, eboot::player_skill_list_contains, reg(R_S0), SKILL_CANCEL_2B);
    if (reg(R_V0) != 0) goto cancel;
  }
  goto pulse;
cancel:
  // A cancelled status still goes on to the pulse call, which is made with kind 0 instead of being
  // skipped.
  reg(R_S1) = 0;
  reg(R_S2) = 0;
pulse:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(29, game_sub::status_effect_pulse);
  // The pulse above runs for remote players too; the active flag, the damage and the ailment floor
  // below are for the local player.
  if (!pc_is_local(reg(R_S0))) goto out;
  if (reg(R_S1) == 2) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_ACTIVE, 1);
    // The first skill found decides the period: 16 frames with 177, 6 with 179, 4 with 180,
    // otherwise 8. Over 240 frames that makes 15, 40, 60 or 30 hits of one point.
    KIT_CALL_NOADDR_WITH(30, eboot::player_skill_list_contains, reg(R_S0), SKILL_STATUS_16);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 16;
    } else {
      KIT_CALL_NOADDR_WITH(31, eboot::player_skill_list_contains, reg(R_S0), SKILL_STATUS_6);
      if (reg(R_V0) != 0) {
        reg(R_V0) = 6;
      } else {
        KIT_CALL_NOADDR_WITH(32, eboot::player_skill_list_contains, reg(R_S0), SKILL_STATUS_4);
        reg(R_V0) = reg(R_V0) != 0 ? 4 : 8;
      }
    }
    if (frame_counter() % reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 0;
      // The result needs no test, as nothing else runs after this hit.
      KIT_CALL_NOADDR(33, player_apply_damage);
    }
  } else if (reg(R_S1) == 1) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_ACTIVE, 1);
    // Raises the count to 10 but never lowers it: 3 becomes 10, while 25 stays. The ailment stage
    // has already run, so the new count first matters on the next pass.
    if (s16_at(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT) < static_cast<s32>(STATUS_AILMENT_FLOOR)) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT, STATUS_AILMENT_FLOOR);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SPAWN_AILMENT_EFFECT

}  // namespace game::game_task
