// What the partner takes over from its linked character (the local player's): the effect of an
// item the linked character starts to use, and the one-shot code event it raises. Both run once
// per frame in the partner's frame update. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Set on top of the code's low six bits, so the marked code still finds the same kind in the
// table: 0x44 becomes 0xC4, and both give index 4.
constexpr u32 CODE_SKILL_MARK = 0x80;
constexpr u32 PARTNER_REACTIONS_OFF = 0x400;  // in PLAYER_CHARACTER_QUEST_FLAGS of the partner
constexpr u32 LINKED_CODE_EVENT = 0x4000;     // in PLAYER_CHARACTER_QUEST_FLAGS of the linked character

constexpr u32 ACTION_USE = 117, ACTION_QUICK_USE = 99;
constexpr u32 SKILL_ID_40 = 40, SKILL_94 = 94, SKILL_93 = 93, SKILL_186 = 186;
constexpr u32 BONUS_FRAMES = 5400;
constexpr u32 EFFECT_JOINT = 10;
constexpr f32 EFFECT_SCALE = 4.0f;

// 16-byte frame: s0 the partner +0, s1 the linked character +4, s2 the item or the code +8, ra +12.
constexpr PartnerFrame FRAME{16, 0, 3, 12, 0, 0};

bool one_of(u32 v, std::initializer_list<u32> values) {
  for (u32 x : values) {
    if (x == v) return true;
  }
  return false;
}

}  // namespace

// The partner's (s0) health changed by AMOUNT.
#define PARTNER_HEALTH(N, AMOUNT)                 \
  reg(R_A0) = reg(R_S0);                          \
  reg(R_A1) = (AMOUNT);                           \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE))

// An amount that skill 94 (tested first) or else skill 93 of the linked character decides: v0 =
// 94's, 93's, or 0 without either.
#define LINKED_SKILL_AMOUNT(N, WITH_94, WITH_93)                                        \
  KIT_CALL_NOADDR_WITH(N##0, eboot::player_skill_list_contains, reg(R_S1), SKILL_94);   \
  if (reg(R_V0) == 1) {                                                                 \
    reg(R_V0) = (WITH_94);                                                              \
  } else {                                                                              \
    KIT_CALL_NOADDR_WITH(N##1, eboot::player_skill_list_contains, reg(R_S1), SKILL_93); \
    reg(R_V0) = reg(R_V0) == 1 ? (WITH_93) : 0;                                         \
  }

// 0x09a86300 linked_item_effect_share: a0 = the partner.
KIT_BODY(linked_item_effect_share) {
  // The tests that end most frames early run before the frame is opened, so those returns have
  // nothing to restore. Past them the routine plays the effect for one item and ends at done.
  KIT_BEGIN(linked_item_effect_share);
  {
    const u32 partner = reg(R_A0), linked = psp_load_u32(partner + COMPANION_CHARACTER_LEADER);
    if (psp_load_u16(partner + PLAYER_CHARACTER_AREA) != psp_load_u16(linked + PLAYER_CHARACTER_AREA) ||
        (psp_load_u32(partner + PLAYER_CHARACTER_QUEST_FLAGS) & PARTNER_REACTIONS_OFF) != 0) {
      KIT_RETURN();
    }
    // Copied ahead of the action tests, so the partner's item follows the linked character's even
    // in frames that start no effect. The branches below read this copy, not the linked
    // character's field.
    psp_store_u16(partner + PLAYER_CHARACTER_ITEM_IN_USE, psp_load_u16(linked + PLAYER_CHARACTER_ITEM_IN_USE));
    const u32 action = psp_load_u8(linked + PLAYER_CHARACTER_ACTION_NUMBER);
    // An effect needs a change of action: with 99 stored as the last action and 99 still running,
    // nothing happens, while 0 followed by 99 goes on. The stored action is only read here, so it
    // has to be brought up to date between frames or the effect would repeat.
    if (psp_load_u8(linked + PLAYER_CHARACTER_ACTION_GROUP) != 0 || action == psp_load_u8(partner + COMPANION_CHARACTER_LEADER_LAST_ACTION) ||
        (action != ACTION_USE && action != ACTION_QUICK_USE)) {
      KIT_RETURN();
    }
  }
  partner_frame_open(FRAME);
  // The partner and the linked character move to s registers because the calls below reuse a0 and
  // the other argument registers.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);
  reg(R_S2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER) == ACTION_USE) {
    // These four items reach the partner only if the linked character has a nonzero value for
    // skill id 40. Items 37 and 11 skip this test.
    if (one_of(reg(R_S2), {186, 187, 163, 7})) {
      KIT_CALL_NOADDR_WITH(1, eboot::player_skill_value_get, reg(R_S1), SKILL_ID_40);
      if (reg(R_V0) == 0) goto done;
    }
    if (reg(R_S2) == 186) {
      // The third argument picks the effect: 2 goes with bonus A, 3 with bonus B or the end of a
      // stun, 1 with a cleared ailment and 0 with health. The scale travels in f12, outside the
      // argument list, so it is set again before each spawn.
      guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 2, EFFECT_JOINT, 0);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_A_TIMER, BONUS_FRAMES);
      // Leaves the amount in v0: 10 with skill 94, 5 with 93 alone, 0 with neither. The pasted
      // call numbers become 30 and 31, clear of the plain 1 to 23.
      LINKED_SKILL_AMOUNT(3, 10, 5);
      // With an amount of 0 the earlier bonus stays in place, although its timer has already been
      // restarted above.
      if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, reg(R_V0));
    } else if (reg(R_S2) == 187) {
      guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(4, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 3, EFFECT_JOINT, 0);
      // A running stun uses up the item: it is ended, and neither bonus B nor its timer changes.
      if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, player_condition_timer_11_clear);
      } else {
        psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_B_TIMER, BONUS_FRAMES);
        LINKED_SKILL_AMOUNT(6, 40, 20);
        if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, reg(R_V0));
      }
    } else if (reg(R_S2) == 163 || reg(R_S2) == 7) {
      guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 0, EFFECT_JOINT, 0);
      if (reg(R_S2) == 163) {
        LINKED_SKILL_AMOUNT(8, 20, 10);
      } else {
        LINKED_SKILL_AMOUNT(9, 30, 15);
      }
      // Without skill 94 or 93 the effect has been shown but the health routine is not called.
      if (reg(R_V0) != 0) {
        // The partner's first word points to its function table, and the health routine is fetched
        // from there. The amount still sits in v0 from the skill test, so no call may come between
        // the two.
        KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE), reg(R_S0), reg(R_V0));
      }
    } else if (reg(R_S2) == 37) {
      guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 0, EFFECT_JOINT, 0);
      KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE), reg(R_S0), 50);
    } else if (reg(R_S2) == 11) {
      KIT_CALL_NOADDR_WITH(13, eboot::player_skill_list_contains, reg(R_S1), SKILL_93);
      // v0 carries the result across both tests: skill 94 is asked for only when 93 is absent, and
      // either one lets the ailment be cleared.
      if (reg(R_V0) != 1) {
        KIT_CALL_NOADDR_WITH(14, eboot::player_skill_list_contains, reg(R_S1), SKILL_94);
      }
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(15, ailment_clear);
        guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(16, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 1, EFFECT_JOINT, 0);
      }
    }
  } else if (reg(R_S2) == 157) {
    // Health comes before the effect here, the reverse of the action 117 items; the order is
    // visible to whatever observes the calls.
    KIT_CALL_TO_NOADDR_WITH(17, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE), reg(R_S0), 20);
    guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(18, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 0, EFFECT_JOINT, 0);
  } else if (reg(R_S2) == 158) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(19, ailment_clear);
    guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(20, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 1, EFFECT_JOINT, 0);
  } else if (reg(R_S2) == 159) {
    // The same 10 that item 186 gives with skill 94, written whatever bonus was there before.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, 10);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_A_TIMER, BONUS_FRAMES);
    guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(21, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 2, EFFECT_JOINT, 0);
  } else if (reg(R_S2) == 160) {
    // Follows the rule of item 187, a stun ended in place of a bonus, but with the full 40 and
    // with the effect spawned after either outcome.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(22, player_condition_timer_11_clear);
    } else {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 40);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_B_TIMER, BONUS_FRAMES);
    }
    guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(23, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 3, EFFECT_JOINT, 0);
  }
// Reached only with the frame open; a jump here from before partner_frame_open would restore
// registers that were never saved.
done:
  partner_frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a867f8 linked_code_event_take: a0 = the partner. The event bit is taken whether or not the
// code is handed over.
KIT_BODY(linked_code_event_take) {
  KIT_BEGIN(linked_code_event_take);
  {
    const u32 partner = reg(R_A0), linked = psp_load_u32(partner + COMPANION_CHARACTER_LEADER);
    // This copy is taken before the bit is cleared in memory, and the test below relies on it.
    // Reading the field again there would never find the event.
    const u32 flags = psp_load_u32(linked + PLAYER_CHARACTER_QUEST_FLAGS);
    // Clears just the event bit: 0x4010 becomes 0x10. It comes before the partner's own switch is
    // tested, so an event raised while reactions are off is lost, not kept for later.
    if ((flags & LINKED_CODE_EVENT) != 0) psp_store_u32(linked + PLAYER_CHARACTER_QUEST_FLAGS, flags & ~LINKED_CODE_EVENT);
    if ((psp_load_u32(partner + PLAYER_CHARACTER_QUEST_FLAGS) & PARTNER_REACTIONS_OFF) != 0 || (flags & LINKED_CODE_EVENT) == 0) {
      KIT_RETURN();
    }
  }
  partner_frame_open(FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);
  // The code is stored ahead of the area, group and kind tests, so the partner holds it even when
  // nothing is dispatched.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_EFFECT_CODE));
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, reg(R_S1), SKILL_186);
  if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE) | CODE_SKILL_MARK);
  // The mask drops bits 0x40 and 0x80 and keeps the index within 0 to 63. From here s2 holds the
  // kind, while the full code stays in the partner's field.
  reg(R_S2) = psp_load_u8(EFFECT_CODE_KINDS + (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE) & 0x3F));
  {
    const u32 group = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP);
    // Any one of these stops the hand-over: different areas, the linked character in group 3 or 4,
    // a nonzero start mode, or a kind in the list. Kind 22 is absent from it and passes, between
    // 21 and 23.
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) || group == 3 || group == 4 ||
        psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE) != 0 || one_of(reg(R_S2), {0, 11, 12, 13, 20, 21, 23, 24, 41})) {
      goto done;
    }
  }
  // Tested before the dispatch, so it sees the stun as it stood when the event arrived. The effect
  // is an addition; the dispatch follows either way.
  if ((reg(R_S2) == 3 || reg(R_S2) == 4) && (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & COMPANION_CHARACTER_STATUS_STUNNED) != 0) {
    guest_regs.f[12] = EFFECT_SCALE; KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class06_at_joint, reg(R_S0), 0, 3, EFFECT_JOINT, 0);
  }
  reg(R_A0) = reg(R_S0);
  // The whole code is passed, mark included, so 0xC4 arrives as 196 and not as its table index 4.
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EFFECT_CODE);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, cx3_object_dispatch);
done:
  partner_frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef LINKED_SKILL_AMOUNT
#undef PARTNER_HEALTH

}  // namespace game::game_task
