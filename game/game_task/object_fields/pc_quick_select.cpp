// The local player's quick-select mode (hold L): opening, keeping and closing it, and the steps
// of the selected pouch slot with circle and square while it is on. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/pc_select_common.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 MAIN_RESTRICTED = 0x8000;   // in PLAYER_CHARACTER_MAIN_FLAGS: opening needs the relaxed mode
constexpr u32 MAIN_NO_QUICK_SELECT = 0x40000;
// The comparison in pc_quick_select_step is signed and strict, so a hold count of 9 keeps the mode
// closed and 10 or more may open it.
constexpr u32 OPEN_AFTER_FRAMES = 10;

constexpr u32 SOUND_OPEN = 17, SOUND_CLOSE = 20;

}  // namespace

// 0x09a6a768 pc_quick_select_step: a0 = the character. The character in s0; the frame holds the
// sound request's stack argument at +0.
constexpr kit::frame_layout PC_QUICK_SELECT_STEP_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(pc_quick_select_step) {
  KIT_BEGIN(pc_quick_select_step);
  // A character that is not local leaves before the frame is opened, so no register has to be
  // restored and its mode bit stays as it was.
  if (!pc_is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(PC_QUICK_SELECT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // This runs before the L button is looked at, so a forced close wins over a held L. The answer
  // comes back in v0, and s0 must already hold the character because the macro reads it.
  PC_SELECT_FORCED_CLOSE_TEST(1);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_QUICK_SELECT);
    // Leaving through done skips the closing sound and the slot steps, so a circle pressed in this
    // frame has no effect.
    goto done;
  }
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_QUICK_SELECT) == 0) {
    // With the mode still off, the test at steps finds the bit clear and the routine just returns.
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD_COPY) & PLAYER_CHARACTER_BUTTON_L) == 0) goto steps;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, pc_quick_select_allowed);
    // The permission call is made on every frame L is held, even while the hold count is still too
    // low.
    if (reg(R_V0) != 1 ||
        kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LSHOULDER_HOLD_FRAMES)) < static_cast<s32>(OPEN_AFTER_FRAMES)) {
      goto steps;
    }
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_QUICK_SELECT);
    // Going on to steps instead of done lets a circle or square pressed in the opening frame move
    // the slot at once.
    goto steps;
  }
  // Staying open has looser rules than opening: the blocked pairs and MAIN_NO_QUICK_SELECT are not
  // asked again. With L held, the mode closes only if the trigger mode is not 1, MAIN_RESTRICTED
  // is set and the group b test answers 0. A released L goes straight to the close below.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD_COPY) & PLAYER_CHARACTER_BUTTON_L) != 0) {
    if (kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_TRIGGER_MODE)) == 1 ||
        (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_RESTRICTED) == 0) {
      goto steps;
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::action_pair_group_b_test);
    if (reg(R_V0) != 0) goto steps;
  }
  KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CLOSE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // Control falls into steps after this, so the bit must be cleared first or a button pressed in
  // the closing frame would still step the slot.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_QUICK_SELECT);
steps:
  if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_QUICK_SELECT) {
    reg(R_V1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PRESSED_RAW);
    // Circle is tested first, so when both buttons arrive together only the circle step is made.
    if (reg(R_V1) & PLAYER_CHARACTER_BUTTON_CIRCLE) {
          KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, PLAYER_CHARACTER_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(7, eboot::player_count_value_update);
      // The slot is a halfword, so just the low 16 bits of the answer are kept: 0x10005 is stored
      // as 5.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, reg(R_V0));
      // The bit is added to those already there, so a circle notice (0x2) and a square notice
      // (0x4) can be pending together as 0x6.
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE) | 0x2);
    } else if (reg(R_V1) & PLAYER_CHARACTER_BUTTON_SQUARE) {
      KIT_CALL_NOADDR_WITH(8, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, PLAYER_CHARACTER_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(9, eboot::player_count_value_update);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, reg(R_V0));
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE) | 0x4);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A blocked pair of group 1: s1 (the answer) becomes 0 at the first that actor_byte_pair_equals
// finds; the tests after it are not made.
#define PC_BLOCKED_PAIR(N, NUM)                        \
  if (reg(R_S1) != 0) {                                \
    reg(R_A0) = reg(R_S0);                             \
    reg(R_A1) = 1;                                     \
    reg(R_A2) = (NUM);                                 \
    KIT_CALL_NOADDR(N, eboot::actor_byte_pair_equals); \
    if (reg(R_V0) != 0) reg(R_S1) = 0;                 \
  }

// 0x09a6aa48 pc_quick_select_allowed: a0 = the character; v0 = 1 when the mode may open. The
// character in s0, the answer in s1.
constexpr kit::frame_layout PC_QUICK_SELECT_ALLOWED_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
// The answer is built in layers, and the order matters: a general rule first, then a replacement
// for kinds 0 and 10, and last a flag that overrules both.
KIT_BODY(pc_quick_select_allowed) {
  KIT_BEGIN(pc_quick_select_allowed);
  KIT_FRAME_OPEN(PC_QUICK_SELECT_ALLOWED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = (kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_TRIGGER_MODE)) == 1 ||
               (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_RESTRICTED) == 0)
                  ? 1
                  : 0;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::action_pair_group_b_test);
  // This can only raise the answer; a result other than 1 leaves what the general rule gave.
  if (reg(R_V0) == 1) reg(R_S1) = 1;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 0) {
    // Kind 0 drops the answer so far and starts again from 1, so MAIN_RESTRICTED does not hold it
    // back; only the listed pairs do.
    reg(R_S1) = 1;
    // Number 23 is not in the list: the pair (1, 23) is allowed while (1, 22) and (1, 24) are
    // blocked.
    PC_BLOCKED_PAIR(20, 19) PC_BLOCKED_PAIR(21, 20) PC_BLOCKED_PAIR(22, 21)
    PC_BLOCKED_PAIR(23, 22) PC_BLOCKED_PAIR(24, 24) PC_BLOCKED_PAIR(25, 25)
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 10) {
    reg(R_S1) = 1;
    PC_BLOCKED_PAIR(30, 0) PC_BLOCKED_PAIR(31, 1) PC_BLOCKED_PAIR(32, 6)
    PC_BLOCKED_PAIR(33, 9) PC_BLOCKED_PAIR(34, 11) PC_BLOCKED_PAIR(35, 14)
    PC_BLOCKED_PAIR(36, 15) PC_BLOCKED_PAIR(37, 19) PC_BLOCKED_PAIR(38, 20)
  }
  // The flag is applied after the kind rules, so it refuses even where they or the group b test
  // answered 1.
  reg(R_V0) = (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_NO_QUICK_SELECT) ? 0 : reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
