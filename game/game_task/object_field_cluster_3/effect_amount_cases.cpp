// The effect-code case bodies whose effects carry a size: the slot-3 effect that raises a value
// by 20, 30 or 50 through two virtual methods (a larger amount replaces a smaller one), the
// slot-4 effect with its stack level 1 to 3, and the instant restore with its normal or bonus
// amount by a random roll. Each continues the dispatcher's invocation and ends in its common
// tail. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/effect_slots.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace fx = effect;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 RANDOM_STREAM = 1;

// The durations of slots 3 and 4 into s4 (init), s5 (ext) and s6 (cap).
void pick_sized(u32 slot) {
  const bool boosted = reg(fx::BOOSTED) != 0;
  reg(R_S4) = boosted ? 7200 : 5400;
  reg(R_S5) = boosted ? 5400 : 3600;
  reg(R_S6) = boosted || fx::boost_marked(reg(fx::CHARACTER), slot) ? 7200 : 5400;
}
u32 slot3_amount(u32 kind) { return kind == 7 ? 50 : (kind == 6 ? 30 : 20); }
u32 slot3_message(u32 kind) { return kind == 5 ? 8 : (kind == 6 ? 9 : 10); }
// Slot 4's level and next level by kind.
u32 stack_level(u32 kind) { return kind == 10 ? 3 : (kind == 9 ? 2 : 1); }
u32 stack_next(u32 kind) { return kind == 8 ? 2 : 3; }
u32 stack_message(u32 level) { return level == 3 ? 13 : (level == 2 ? 12 : 11); }

struct Restore {
  u32 normal, bonus, base;  // the amounts and the normal amount's message
};
Restore restore_of(u32 kind) {
  if (kind == 14 || kind == 18) return {10, 20, 18};
  if (kind == 16) return {30, 40, 20};
  return {20, 30, 19};
}

}  // namespace

// The virtual method at VT of the character's table with (character, AMOUNT).
#define FX_VIRTUAL_AMOUNT(n, VT, AMOUNT)                                              \
  do {                                                                                \
    kit::reg(R_A0) = kit::reg(fx::CHARACTER);                                         \
    kit::reg(R_A1) = (AMOUNT);                                                        \
    KIT_CALL_TO_NOADDR(n, psp_load_u32(psp_load_u32(kit::reg(fx::CHARACTER)) + (VT)));  \
  } while (0)

// 0x09bb1704 player_effect_slot3_amount_apply: kinds 5, 6 and 7 (amounts 20, 30, 50). s2 = the
// amount.
KIT_BODY(player_effect_slot3_amount_apply) {
  KIT_BEGIN(player_effect_slot3_amount_apply);
  constexpr u32 SLOT = 3;
  pick_sized(SLOT);
  reg(R_S2) = slot3_amount(reg(fx::KIND));
  FX_FLAG_ACTIVE(1, 0x8);
  if (reg(R_V0) == 0) {
    FX_VIRTUAL_AMOUNT(2, PLAYER_CHARACTER_VT_RESTORE, reg(R_S2));
    FX_VIRTUAL_AMOUNT(3, PLAYER_CHARACTER_VT_HEALTH_CHANGE, reg(R_S2));
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
    FX_MESSAGE(4, slot3_message(reg(fx::KIND)));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT) == reg(R_S2)) {
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));
    FX_MESSAGE(5, slot3_message(reg(fx::KIND)));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT) < reg(R_S2)) {
    // Only the difference to the running amount is added.
    FX_VIRTUAL_AMOUNT(6, PLAYER_CHARACTER_VT_RESTORE, kit::sext16(kit::sub(reg(R_S2), fx::level_of(reg(fx::CHARACTER), SLOT))));
    FX_VIRTUAL_AMOUNT(7, PLAYER_CHARACTER_VT_HEALTH_CHANGE, kit::sext16(kit::sub(reg(R_S2), fx::level_of(reg(fx::CHARACTER), SLOT))));
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
    FX_MESSAGE(9, reg(fx::KIND) == 6 ? 9 : 10);
  } else {
    KIT_TAIL(cx3_tail);  // a larger amount runs
  }
  FX_BOOST_MARK(10, SLOT);
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// 0x09bb1948 player_effect_slot4_stack_apply: kinds 8, 9 and 10 (levels 1, 2, 3); repeating a
// level stacks it to the next. s2 = the level.
KIT_BODY(player_effect_slot4_stack_apply) {
  KIT_BEGIN(player_effect_slot4_stack_apply);
  constexpr u32 SLOT = 4;
  pick_sized(SLOT);
  reg(R_S2) = stack_level(reg(fx::KIND));
  FX_FLAG_ACTIVE(1, 0x10);
  if (reg(R_V0) == 0) {
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT) == reg(R_S2) ||
             fx::level_of(reg(fx::CHARACTER), SLOT) == stack_next(reg(fx::KIND))) {
    fx::set_level(reg(fx::CHARACTER), SLOT, stack_next(reg(fx::KIND)));
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));
  } else if (fx::level_of(reg(fx::CHARACTER), SLOT) < reg(R_S2)) {
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2));
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
  } else {
    KIT_TAIL(cx3_tail);  // a higher level runs
  }
  FX_BOOST_MARK(2, SLOT);
  FX_MESSAGE(3, stack_message(fx::level_of(reg(fx::CHARACTER), SLOT)));
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// 0x09bb1cdc player_effect_restore_apply: kinds 14 to 19 (any other as 15). An own application
// rolls the bonus amount one time in 2 (boosted) or 3 and leaves the roll state in s7 for the
// common tail. s4 = the message.
KIT_BODY(player_effect_restore_apply) {
  KIT_BEGIN(player_effect_restore_apply);
  reg(R_S4) = restore_of(reg(fx::KIND)).base;
  if (kit::sext8(reg(fx::ROLL)) == fx::ROLL_NONE) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(1, eboot::random16);
    kit::divu(reg(R_V0) & 0xFFFF, reg(fx::BOOSTED) != 0 ? 2 : 3);
    if (guest_regs.hi == 0) {
      FX_VIRTUAL_AMOUNT(2, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).bonus);
      reg(R_S4) = reg(R_S4) + 1;
      reg(fx::ROLL) = fx::ROLL_BONUS;
    } else {
      FX_VIRTUAL_AMOUNT(3, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).normal);
      reg(fx::ROLL) = fx::ROLL_NORMAL;
    }
  } else if (kit::sext8(reg(fx::ROLL)) == fx::ROLL_NORMAL) {
    FX_VIRTUAL_AMOUNT(4, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).normal);
  } else {
    FX_VIRTUAL_AMOUNT(5, PLAYER_CHARACTER_VT_HEALTH_CHANGE, restore_of(reg(fx::KIND)).bonus);
    reg(R_S4) = reg(R_S4) + 1;
  }
  if (reg(fx::KIND) == 18 || reg(fx::KIND) == 19) {
    PA_CALL_CH(6, object_clear_904_and_flag, fx::CHARACTER);
    reg(R_S4) = reg(R_S4) == 18 ? 24 : (reg(R_S4) == 19 ? 25 : 26);
  }
  if (reg(fx::KIND) == 17) {
    psp_store_u16(reg(fx::CHARACTER) + PLAYER_CHARACTER_STATUS_D_TIMER, 0);
    reg(R_S4) = reg(R_S4) == 19 ? 22 : 23;
  }
  FX_MESSAGE(7, reg(R_S4));
  KIT_TAIL(cx3_tail);
  KIT_END();
}

}  // namespace game::game_task
