// The sub-selection of the quick-select mode: cross and triangle step the entry +1670 for
// characters whose +1523 is 1, and a snapshot of the item fields is held for the selection
// period. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/pc_select_common.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 NO_ENTRY = 255;
constexpr u32 SUB_SELECT_ENABLED = 1;    // in PLAYER_CHARACTER_GAUGE_FROZEN (+1523)

bool item_unchanged(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_CLASS) == psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CATEGORY); }

void restore_three(u32 pc) {
  psp_store_u16(pc + PLAYER_CHARACTER_BOUND_STOCK, psp_load_u16(pc + PLAYER_CHARACTER_BOUND_STOCK_COPY));
  psp_store_u8(pc + PLAYER_CHARACTER_BOUND_CAPACITY, psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CAP_COPY));
  psp_store_u8(pc + PLAYER_CHARACTER_BOUND_FILL, psp_load_u8(pc + PLAYER_CHARACTER_BOUND_FILL_MIRROR));
}

// Action rules of group 1: the numbers and steps during which the sub-selection waits.
bool action_waits(u32 pc) {
  if (psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) != 1) return false;
  const u32 n = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER);
  const u32 step = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP);
  if (psp_load_u8(pc + PLAYER_CHARACTER_KIND) == 10) {
    if (n == 13 || n == 4 || n == 3) return true;
    return (n == 14 || n == 0) && step < 2;
  }
  if (n == 8) return step < 3;
  return (n == 5 || n == 4 || n == 0) && step < 2;
}

}  // namespace

// One step of the entry: v0 = player_state_value_get(character, 0, FIRST) without an entry, else
// (character, entry, NEXT); stored, the items rechecked, the notice bit set, sound 18.
#define PC_SUB_STEP(N, FIRST, NEXT, NOTICE)                                                     \
  reg(R_A0) = reg(R_S0);                                                                        \
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT) == NO_ENTRY) {                                         \
    reg(R_A1) = 0;                                                                              \
    reg(R_A2) = (FIRST);                                                                        \
  } else {                                                                                      \
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);                                             \
    reg(R_A2) = (NEXT);                                                                         \
  }                                                                                             \
  KIT_CALL_NOADDR(N##0, eboot::player_state_value_get);                                         \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));                                               \
  reg(R_A0) = reg(R_S0);                                                                        \
  KIT_CALL_NOADDR(N##1, eboot::player_bound_slot_refresh);                                      \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE) | (NOTICE)); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, PLAYER_CHARACTER_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0))

// 0x09a6acc8 pc_sub_select_step: a0 = the character. The character in s0; the frame holds the sound
// request's stack argument at +0. The items are rechecked through the main executable's
// player_bound_slot_refresh (0x088d8000).
constexpr kit::frame_layout PC_SUB_SELECT_STEP_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(pc_sub_select_step) {
  KIT_BEGIN(pc_sub_select_step);
  if (!pc_is_local(reg(R_A0)) || psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_GAUGE_FROZEN) != SUB_SELECT_ENABLED) KIT_RETURN();
  KIT_FRAME_OPEN(PC_SUB_SELECT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  PC_SELECT_FORCED_CLOSE_TEST(1);
  if (reg(R_V0) != 0 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SELECT_BLOCKED) != 0 || action_waits(reg(R_S0))) goto done;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PERIOD) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PERIOD, 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_CLASS, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK_COPY, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAP_COPY, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL_MIRROR, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SHOT_SLOT, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY));
  }
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_QUICK_SELECT) {
    if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PRESSED_RAW) & PLAYER_CHARACTER_BUTTON_CROSS) {
      PC_SUB_STEP(2, 3, 1, 0x8);
    } else if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PRESSED_RAW) & PLAYER_CHARACTER_BUTTON_TRIANGLE) {
      PC_SUB_STEP(3, 2, 0, 0x10);
    }
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PERIOD) != 0) {
    // The selection period ends.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PERIOD, 0);
    if (item_unchanged(reg(R_S0))) {
      restore_three(reg(R_S0));
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, eboot::player_bound_slot_refresh);
    }
  }
  if (item_unchanged(reg(R_S0))) {
    restore_three(reg(R_S0));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SHOT_SLOT));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
