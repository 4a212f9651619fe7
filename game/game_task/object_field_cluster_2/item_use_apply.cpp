// The effect of one use of a consumable item by a player character: the item taken out of the
// local player's pouch, then the item's case on the user and, for the items shared with the
// players of the user's area, on the local character. Runs on every machine for every player's
// use; the random value +802 is the same everywhere. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {

using kit::reg;

namespace {

// The frame every case runs in, released by the epilogue 0x09aac780: ra at 12, s1 (the user) at
// 8, s0 (the local character) at 4.
constexpr u32 APPLY_FRAME = 16;
constexpr u32 APPLY_RA = 12;
constexpr u32 APPLY_S1 = 8;
constexpr u32 APPLY_S0 = 4;

// The code and blend that fail_motion passes on. The local draw also falls into fail_motion after
// giving its item, so motion 408 does not by itself mean a bad outcome.
constexpr u32 MOTION_LOSS = 408;
constexpr u32 MOTION_BLEND = 4;

// Skill 40 is read as a value and needs only to be non-zero. The others are membership tests where
// the low byte of the answer must be 1. In the shared cases 40 opens the share, and 94 or 93 sets
// its size.
constexpr u32 SKILL_SHARE = 40;
constexpr u32 SKILL_SHARE_HIGH = 94;
constexpr u32 SKILL_SHARE_LOW = 93;
constexpr u32 SKILL_KEEPS_STATUS_E_OFF = 187;
constexpr u32 SKILL_KEEPS_STATUS_E_OFF_2 = 214;
constexpr u32 SKILL_NO_STATUS_D = 13;

constexpr u32 ITEM_DRAW_A = 237;
constexpr u32 ITEM_DRAW_B = 238;
// Read in the place of a weight, so no table entry can have a weight of 0xFFFF.
constexpr u32 DRAW_END = 0xFFFF;
constexpr u32 DRAW_DEFAULT_ITEM = 306;
// Bit 15 decides between healing and drawing, so a draw sees only values from 0 to 32767 before
// the modulo by 100.
constexpr u32 DRAW_HEALS = 0x8000;  // in +802

constexpr u32 STATUS_TIMER = 1800;

// Reads s1, so it holds only once the body has put the user there. The helpers below depend on s1
// in the same way, and on s0 for the local character.
bool user_local() { return pc_is_local(reg(R_S1)); }
// The user is another player's copy in the local character's area.
bool remote_in_local_area() {
  // False for the local user, so a player never receives the shared part on top of the effect of
  // their own use.
  return !user_local() && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
}
// Reads the stored halfword and rolls nothing new. Tests on it within one use are therefore tied
// together, and each machine comes to the same outcome without exchanging messages.
u32 random_value() { return psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_802); }

}  // namespace

// Calls on the user (s1) with one argument; N is the call's number in the body.
#define EFFECT(N, WHO, VARIANT)          \
  effect_object_args(reg(WHO), VARIANT); \
  KIT_CALL_NOADDR(N, game_sub::spawn_class06_at_joint)
// The UI request REQ, for the local user only.
#define NOTICE(N, REQ)                                       \
  if (user_local()) {                                        \
    request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, REQ, 0); \
    KIT_CALL_NOADDR(N, eboot::ui_request_push);              \
  }
// The field FIELD of the character WHO = effect_duration_scale(WHO, FRAMES).
#define DURATION(N, WHO, FRAMES, FIELD)      \
  reg(R_A0) = reg(WHO);                      \
  reg(R_A1) = (FRAMES);                      \
  KIT_CALL_NOADDR(N, effect_duration_scale); \
  psp_store_u16(reg(WHO) + (FIELD), reg(R_V0))
// The shared heal of items 7 and 163 on the local character: HIGH with skill 94, else LOW with
// skill 93, none without either; the effect object first.
#define SHARED_HEAL(N, HIGH, LOW)                                                                  \
  if (remote_in_local_area()) {                                                                    \
    KIT_CALL_NOADDR_WITH(N##0, eboot::player_skill_value_get, reg(R_S1), SKILL_SHARE);             \
    if (reg(R_V0) != 0) {                                                                          \
      EFFECT(N##1, R_S0, 0);                                                                       \
      KIT_CALL_NOADDR_WITH(N##2, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_HIGH);  \
      reg(R_A1) = (HIGH);                                                                          \
      if ((reg(R_V0) & 0xFF) != 1) {                                                               \
        KIT_CALL_NOADDR_WITH(N##3, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_LOW); \
        reg(R_A1) = (reg(R_V0) & 0xFF) == 1 ? (LOW) : 0;                                           \
      }                                                                                            \
      if (reg(R_A1) != 0) {                                                                        \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(N##4, player_heal_modified);                                               \
      }                                                                                            \
    }                                                                                              \
  }

// 0x09aab210 item_use_apply: a0 = the user. Takes the item +1684 out of the pouch (not items
// 237 and 238, nor in a game mode that uses no items up) and runs its case; every case ends in
// item_use_finish, which counts the use, and an id without a case in item_use_return. The cases
// of items 11, 30, 50 and 181, the draw's last steps and the exits are entries of their own:
// 0x09aac414 item_use_draw_walk, 0x09aac43c item_use_draw_give, 0x09aac45c item_use_fail_motion,
// 0x09aac474 item_use_case_50, 0x09aac4c4 item_use_case_30, 0x09aac4d0 item_use_case_11,
// 0x09aac5b0 item_use_case_181, 0x09aac768 item_use_return, 0x09aac770 item_use_finish,
// 0x09aac774 item_use_count_and_return and 0x09aac780 item_use_epilogue.
constexpr kit::frame_layout ITEM_USE_APPLY_FRAME{
    APPLY_FRAME, {{R_RA, APPLY_RA}, {R_S1, APPLY_S1}, {R_S0, APPLY_S0}}};
// Each inner address is entered with the frame already open and s0 and s1 set, and has register
// needs of its own: a0 = the user for 0x09aac45c, 0x09aac4c4, 0x09aac4d0 and 0x09aac774, v0 = the
// random value for 0x09aac474, v1 = the same for 0x09aac5b0, and a2 = the item for 0x09aac43c. The
// gotos in the body load the same registers first, so a change at a label must keep both ways in
// working.
KIT_ENTRIES(item_use_apply, inner(0x09aac414), inner(0x09aac43c), inner(0x09aac45c), inner(0x09aac474),
            inner(0x09aac4c4), inner(0x09aac4d0), inner(0x09aac5b0), inner(0x09aac768), inner(0x09aac770),
            inner(0x09aac774), inner(0x09aac780));
// The user stays in s1 and the local character in s0 throughout, since both registers survive
// calls. The chain below picks one branch by item id; a branch either runs on to the goto finish
// after the chain or jumps to a label that it shares with an inner entry.
KIT_BODY(item_use_apply) {
  KIT_BEGIN(item_use_apply);
  // Has to come before s1 and s0 are overwritten, because it is what saves the caller's values of
  // them.
  KIT_FRAME_OPEN(ITEM_USE_APPLY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  // Copied out of v0 at once, as the next call may overwrite it.
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(2, player_same_area_mask_update, reg(R_S1));
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
  // The two draw items are taken out in their own case instead, and there only for the local user.
  if (reg(R_V1) != ITEM_DRAW_A && reg(R_V1) != ITEM_DRAW_B) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 0) {
      // The count 0xFFFFFFFF is -1, so the give call takes one item away.
      request_args(reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR(4, eboot::item_give_local);
    }
  }
  // v1 does not survive a call. Branches may test it only up to their first call; after that they
  // read the id from the character again, as items 18, 21 and 51 do.
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) == 7) {
    KIT_CALL_NOADDR_WITH(10, player_heal_modified, reg(R_S1), 30);
    KIT_CALL_NOADDR_WITH(11, player_gauge_bonus_roll, reg(R_S1));
    // The macro pastes the digits 0 to 4 onto 900, giving call numbers 9000 to 9004, well clear of
    // the 1 to 142 used in the rest of the body. Item 163 gets 9010 to 9014 in the same way.
    SHARED_HEAL(900, 30, 15);
    KIT_CALL_NOADDR_WITH(13, item_effect_show, reg(R_S1));
  } else if (reg(R_V1) == 8 || reg(R_V1) == 864) {
    // The amount is worked out before the call, while v1 still holds the id: 50 for item 8 and 30
    // for item 864.
    KIT_CALL_NOADDR_WITH(14, player_heal_modified, reg(R_S1), reg(R_V1) == 8 ? 50 : 30);
    KIT_CALL_NOADDR_WITH(15, player_gauge_bonus_roll, reg(R_S1));
    KIT_CALL_NOADDR_WITH(16, item_effect_show, reg(R_S1));
  } else if (reg(R_V1) == 9 || reg(R_V1) == 10) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V1) == 9 ? 10 : 20;
    reg(R_A2) = 0;
    // A virtual call: the first word of the character points to its function table, and the slot
    // is read from there. Item 9 passes 10 and item 10 passes 20.
    KIT_CALL_TO_NOADDR(17, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_RESTORE));
    KIT_CALL_NOADDR_WITH(18, player_gauge_bonus_roll, reg(R_S1));
    KIT_CALL_NOADDR_WITH(19, item_effect_show, reg(R_S1));
  } else if (reg(R_V1) == 11) {
    // case_11 begins with a call that takes a0 as it stands, so the user has to be in a0 before
    // the jump.
    reg(R_A0) = reg(R_S1);
    goto case_11;
  } else if (reg(R_V1) == 12) {
    DURATION(20, R_S1, 18000, PLAYER_CHARACTER_EFFECT_TIMER_L);
    EFFECT(21, R_S1, 7);
    // The timer and the effect object are set for every user, while the notice and here also the
    // gauge roll are for the local user only. Items 7 to 10 roll the gauge for everyone, so the
    // place of that call differs from case to case.
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 23, 0);
      KIT_CALL_NOADDR(22, eboot::ui_request_push);
      KIT_CALL_NOADDR_WITH(23, player_gauge_bonus_roll, reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(24, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 13) {
    KIT_CALL_NOADDR_WITH(25, player_gauge_max_up_guarded, reg(R_S1));
  } else if (reg(R_V1) == 14) {
    KIT_CALL_NOADDR_WITH(26, cx_counter_max_step, reg(R_S1), 150);
    DURATION(27, R_S1, 10800, PLAYER_CHARACTER_GUARD_TIMER);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 24, 0);
      KIT_CALL_NOADDR(28, eboot::ui_request_push);
      KIT_CALL_NOADDR_WITH(29, player_gauge_bonus_roll, reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(30, item_effect_show, reg(R_S1));
  } else if (reg(R_V1) == 15 || reg(R_V1) == 16) {
    if (user_local()) {
      const u32 level = reg(R_V1) == 15 ? 3 : 5;
      // A signed compare that only ever raises the modifier. Item 15 used at level 5 leaves 5, and
      // item 16 used at level 3 makes it 5.
      if (kit::slt(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_A)), level)) {
        psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_A, level);
      }
    }
    KIT_CALL_NOADDR_WITH(31, player_gauge_bonus_roll, reg(R_S1));
    EFFECT(32, R_S1, 2);
    KIT_CALL_NOADDR_WITH(33, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 17) {
    if (user_local()) {
      // Written without a compare, unlike items 15 and 16: a second use sets 25 again and restarts
      // the timer.
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BONUS_A, 25);
      DURATION(34, R_S1, 600, PLAYER_CHARACTER_BONUS_A_TIMER);
    }
    KIT_CALL_NOADDR_WITH(35, player_gauge_bonus_roll, reg(R_S1));
    EFFECT(36, R_S1, 2);
  } else if (reg(R_V1) == 18 || reg(R_V1) == 19) {
    if (user_local()) {
      // While the stun timer runs, the item is spent on clearing it and modifier B is not touched;
      // one use never does both.
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
        KIT_CALL_NOADDR_WITH(37, player_condition_timer_11_clear, reg(R_S1));
      } else {
        const u32 level = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 18 ? 10 : 20;
        if (kit::slt(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_B)), level)) {
          psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_B, level);
        }
      }
      KIT_CALL_NOADDR_WITH(38, player_gauge_bonus_roll, reg(R_S1));
    }
    // Outside the local test, so the effect object and the motion also appear for other players'
    // characters, whose modifiers this branch leaves alone.
    EFFECT(39, R_S1, 3);
    KIT_CALL_NOADDR_WITH(40, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 20) {
    if (user_local()) {
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
        KIT_CALL_NOADDR_WITH(41, player_condition_timer_11_clear, reg(R_S1));
      } else {
        psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BONUS_B, 50);
        DURATION(42, R_S1, 600, PLAYER_CHARACTER_BONUS_B_TIMER);
        // Copies the timer after scaling, so it must follow DURATION, which stores the scaled
        // result and not the 600 passed in.
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_1568, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_BONUS_B_TIMER));
      }
    }
    KIT_CALL_NOADDR_WITH(43, player_gauge_bonus_roll, reg(R_S1));
    EFFECT(44, R_S1, 3);
  } else if (reg(R_V1) == 21 || reg(R_V1) == 22) {
    // J with effect object 5 and notice 16, K with 6 and 17.
    if (reg(R_V1) == 21) {
      // DURATION expands to several statements, so these braces are needed to keep all of them
      // under the condition.
      DURATION(45, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    } else {
      DURATION(46, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_B);
    }
    // The duration call has used up v1, hence the fresh read of the id.
    EFFECT(47, R_S1, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 21 ? 5 : 6);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 21 ? 16 : 17, 0);
      KIT_CALL_NOADDR(48, eboot::ui_request_push);
      KIT_CALL_NOADDR_WITH(49, player_gauge_bonus_roll, reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(50, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 24) {
    DURATION(51, R_S1, 300, PLAYER_CHARACTER_EFFECT_TIMER_M);
    EFFECT(52, R_S1, 9);
    KIT_CALL_NOADDR_WITH(53, player_gauge_bonus_roll, reg(R_S1));
    KIT_CALL_NOADDR_WITH(54, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 30) {
    // case_30 heals first and then runs on into case_11, so item 30 does everything item 11 does
    // for the user.
    reg(R_A0) = reg(R_S1);
    goto case_30;
  } else if (reg(R_V1) == 31 || reg(R_V1) == 870) {
    KIT_CALL_NOADDR_WITH(55, player_restore_150, reg(R_S1));
  } else if (reg(R_V1) == 32) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    KIT_CALL_NOADDR_WITH(56, player_gauge_max_fill, reg(R_S1));
  } else if (reg(R_V1) == 34 || reg(R_V1) == 865) {
    // The one difference between the two items: 865 leaves the F timer running. The test has to
    // stay ahead of the first call, while v1 is still the id.
    if (reg(R_V1) == 34) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    KIT_CALL_NOADDR_WITH(57, cx_counter_max_step, reg(R_S1), 75);
    KIT_CALL_NOADDR_WITH(58, player_gauge_bonus_roll, reg(R_S1));
    EFFECT(59, R_S1, 4);
    KIT_CALL_NOADDR_WITH(60, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 37) {
    KIT_CALL_NOADDR_WITH(61, player_heal_modified, reg(R_S1), 50);
    KIT_CALL_NOADDR_WITH(62, player_gauge_bonus_roll, reg(R_S1));
    // Unlike items 7 and 163, this share asks for no skill, and the local character gets the same
    // 50 as the user.
    if (remote_in_local_area()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 50;
      KIT_CALL_NOADDR(63, player_heal_modified);
      EFFECT(64, R_S0, 0);
    }
    KIT_CALL_NOADDR_WITH(65, item_effect_show, reg(R_S1));
  } else if (reg(R_V1) >= 47 && reg(R_V1) <= 49) {
    // The range test above leaves only three ids, so the last value stands for 49: 75, 150 and 450
    // for 47, 48 and 49.
    KIT_CALL_NOADDR_WITH(66, cx_counter_max_step, reg(R_S1), reg(R_V1) == 47 ? 75 : reg(R_V1) == 48 ? 150 : 450);
    KIT_CALL_NOADDR_WITH(67, player_gauge_effect_show, reg(R_S1), 4);
  } else if (reg(R_V1) == 50) {
    // case_50 tests v0, so the value is loaded here just as a direct entry would supply it.
    reg(R_V0) = random_value();
    goto case_50;
  } else if (reg(R_V1) == 51 || reg(R_V1) == 52) {
    // K with notice 17 and variant 6, J with 16 and 5.
    KIT_CALL_NOADDR_WITH(68, cx_counter_max_step, reg(R_S1), 75);
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51) {
      DURATION(69, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_B);
    } else {
      DURATION(70, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    }
    NOTICE(71, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51 ? 17 : 16);
    KIT_CALL_NOADDR_WITH(72, player_gauge_effect_show, reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51 ? 6 : 5);
  } else if (reg(R_V1) == 53 || reg(R_V1) == 54 || reg(R_V1) == 55 || (reg(R_V1) == 56 && (random_value() & 1) != 0)) {
    // Current health goes up to the high mark. The losing side of item 56 copies the other way and
    // brings the high mark down to current health.
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH));
    // No call has been made yet in this branch, so v1 can still be tested here; the duration
    // inside has to read the id again.
    if (reg(R_V1) == 54 || reg(R_V1) == 55) {
      DURATION(73, R_S1, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 54 ? 5400 : 9000, PLAYER_CHARACTER_EFFECT_TIMER_L);
      NOTICE(74, 23);
    }
    KIT_CALL_NOADDR_WITH(75, player_gauge_save_list_bonus, reg(R_S1));
    KIT_CALL_NOADDR_WITH(76, item_effect_variant_show, reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 53 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 56 ? 0 : 7);
  } else if (reg(R_V1) == 56) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  } else if (reg(R_V1) == 163) {
    // The share runs before the user's own heal, with 20 for skill 94 and 10 for skill 93.
    SHARED_HEAL(901, 20, 10);
    KIT_CALL_NOADDR_WITH(78, player_heal_20, reg(R_S1));
  } else if (reg(R_V1) == 164) {
    KIT_CALL_NOADDR_WITH(79, player_cure_904_chance, reg(R_S1));
  } else if (reg(R_V1) == 180) {
    KIT_CALL_NOADDR_WITH(80, player_gauge_bonus_roll, reg(R_S1));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(81, pc_status_pair_apply);
    reg(R_A0) = reg(R_S1);
    // Bit 0 picks the sign: an odd value passes 10 and an even one -10. Both ways then end in
    // fail_motion.
    reg(R_A1) = (random_value() & 1) != 0 ? 10 : kit::neg(10);
    reg(R_A2) = 0;
    KIT_CALL_TO_NOADDR(82, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_RESTORE));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  } else if (reg(R_V1) == 181) {
    reg(R_V1) = random_value();
    goto case_181;
  } else if (reg(R_V1) == 183 || reg(R_V1) == 193) {
    // K with effect object 6 and notice 17, J with 5 and 16.
    if (reg(R_V1) == 183) {
      DURATION(83, R_S1, 9000, PLAYER_CHARACTER_AREA_TIMER_B);
    } else {
      DURATION(84, R_S1, 9000, PLAYER_CHARACTER_AREA_TIMER_A);
    }
    EFFECT(85, R_S1, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 183 ? 6 : 5);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 183 ? 17 : 16, 0);
      KIT_CALL_NOADDR(86, eboot::ui_request_push);
      KIT_CALL_NOADDR_WITH(87, player_gauge_bonus_roll, reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(88, cx_counter_max_step, reg(R_S1), 75);
    KIT_CALL_NOADDR_WITH(89, player_set_motion_407, reg(R_S1));
  } else if (reg(R_V1) == 186) {
    if (remote_in_local_area()) {
      KIT_CALL_NOADDR_WITH(90, eboot::player_skill_value_get, reg(R_S1), SKILL_SHARE);
      if (reg(R_V0) != 0) {
        EFFECT(91, R_S0, 2);
        // The effect object and the timer come before the skill tests, which set only the size of
        // the bonus: 10 with skill 94, otherwise 5 with 93. With neither, the timer is set and the
        // bonus byte keeps its value.
        DURATION(92, R_S0, 5400, PLAYER_CHARACTER_BONUS_A_TIMER);
        KIT_CALL_NOADDR_WITH(93, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_HIGH);
        if ((reg(R_V0) & 0xFF) == 1) {
          psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, 10);
        } else {
          KIT_CALL_NOADDR_WITH(94, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_LOW);
          if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, 5);
        }
      }
    }
    KIT_CALL_NOADDR_WITH(95, player_buff_980_grant, reg(R_S1));
  } else if (reg(R_V1) == 187) {
    if (remote_in_local_area()) {
      KIT_CALL_NOADDR_WITH(96, eboot::player_skill_value_get, reg(R_S1), SKILL_SHARE);
      if (reg(R_V0) != 0) {
        EFFECT(97, R_S0, 3);
        // The local character's own stun timer decides here: a running one is cleared in place of
        // the bonus, as with the user's own items 18 to 20.
        if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(98, player_condition_timer_11_clear);
        } else {
          DURATION(99, R_S0, 5400, PLAYER_CHARACTER_BONUS_B_TIMER);
          // Skill 94 is asked first, so a user with both skills shares 40 and not 20.
          KIT_CALL_NOADDR_WITH(100, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_HIGH);
          if ((reg(R_V0) & 0xFF) == 1) {
            psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 40);
          } else {
            KIT_CALL_NOADDR_WITH(101, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_LOW);
            if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 20);
          }
        }
      }
    }
    KIT_CALL_NOADDR_WITH(102, player_buff_984_or_clear_4366, reg(R_S1));
  } else if (reg(R_V1) == 230) {
    KIT_CALL_NOADDR_WITH(103, player_gauge_save_list_bonus, reg(R_S1));
    KIT_CALL_NOADDR_WITH(104, player_heal_20_motion_402, reg(R_S1));
  } else if (reg(R_V1) == ITEM_DRAW_A || reg(R_V1) == ITEM_DRAW_B) {
    // Other machines skip the removal but still go on to the gauge bonus and the test of bit 15.
    if (user_local()) {
      request_args(reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR(105, eboot::item_give_local);
    }
    KIT_CALL_NOADDR_WITH(106, player_gauge_save_list_bonus, reg(R_S1));
    if ((random_value() & DRAW_HEALS) != 0) {
      KIT_CALL_NOADDR_WITH(107, player_heal_20_motion_402, reg(R_S1));
      goto finish;
    }
    reg(R_A0) = reg(R_S1);
    // a0 was loaded just above because fail_motion expects the user in it.
    if (!user_local()) goto fail_motion;  // another machine draws nothing
    // The table is a run of 4-byte entries, a halfword weight followed by a halfword item id.
    reg(R_A3) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == ITEM_DRAW_A ? DRAW_TABLE_A : DRAW_TABLE_B;
    // divu leaves the remainder in hi, giving a roll from 0 to 99; 1234 becomes 34.
    kit::divu(random_value(), 100);
    reg(R_A1) = guest_regs.hi;
    reg(R_A2) = DRAW_DEFAULT_ITEM;
    reg(R_A0) = psp_load_u16(reg(R_A3));
    reg(R_V1) = DRAW_END;
    // The walk tests for the end mark only after it steps on, so an empty table has to be caught
    // here; it then gives item 306.
    if (reg(R_A0) == DRAW_END) goto draw_give;
    goto draw_walk;
  } else if (reg(R_V1) == 251) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::neg(10);
    KIT_CALL_TO_NOADDR(108, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
    // Health is read as signed, so a result of zero or below becomes 1 and this item cannot leave
    // the user without health.
    if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH)))) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH, 1);
    KIT_CALL_NOADDR_WITH(109, player_cure_904_chance, reg(R_S1));
  } else if (reg(R_V1) == 1227) {
    DURATION(110, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    EFFECT(111, R_S1, 5);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 16, 0);
      KIT_CALL_NOADDR(112, eboot::ui_request_push);
      KIT_CALL_NOADDR_WITH(113, player_gauge_bonus_roll, reg(R_S1));
    }
    KIT_CALL_NOADDR_WITH(114, player_gauge_save_list_bonus, reg(R_S1));
    KIT_CALL_NOADDR_WITH(115, item_effect_variant_show, reg(R_S1), 4);
  } else {
    // An id without a case leaves without item_use_count, though the removal at the top has
    // already been made for it.
    goto plain_return;
  }
  goto finish;

  // The draw of items 237 and 238: a0 = the entry's weight, a1 = the roll left, a2 = the item
  // (306 until an entry takes the roll), a3 = the entry, v1 = the end mark.
draw_walk:
  KIT_LABEL(0x09aac414);
  for (;;) {
    // With weights 30 and 50 and a roll of 34, the first entry does not take it and leaves 4, and
    // 4 is below 50, so the second entry's item is given. A weight of 0 can never take the roll.
    if (reg(R_A1) < reg(R_A0)) {
      reg(R_A2) = psp_load_u16(reg(R_A3) + 2);
      break;
    }
    reg(R_A1) = reg(R_A1) - reg(R_A0);
    reg(R_A3) = reg(R_A3) + 4;
    reg(R_A0) = psp_load_u16(reg(R_A3));
    // Reached when the weights add up to no more than the roll; a2 then still holds the default
    // item.
    if (reg(R_A0) == reg(R_V1)) break;
  }
draw_give:
  KIT_LABEL(0x09aac43c);
  // t0 and t1 carry the fifth and sixth arguments in the PSP calling convention. a2 already holds
  // the item from the walk and must not be disturbed before the call.
  reg(R_T0) = 3;
  reg(R_T1) = 1;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_UI_TICKET));
  reg(R_A1) = reg(R_S1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(116, eboot::ui_item_give_notify);
  // The call may have changed a0, and control runs straight on into fail_motion, which needs the
  // user there.
  reg(R_A0) = reg(R_S1);
fail_motion:
  KIT_LABEL(0x09aac45c);
  reg(R_A1) = MOTION_LOSS;
  reg(R_A2) = MOTION_BLEND;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(117, eboot::actor_layer_motion_code_set);
  goto finish;

case_50:
  KIT_LABEL(0x09aac474);
  // An odd value steps the counter by 75 with effect variant 4; an even one steps it by -75 and
  // plays the loss motion.
  if ((reg(R_V0) & 1) != 0) {
    KIT_CALL_NOADDR_WITH(118, cx_counter_max_step, reg(R_S1), 75);
    KIT_CALL_NOADDR_WITH(119, player_gauge_effect_show, reg(R_S1), 4);
    goto finish;
  }
  KIT_CALL_NOADDR_WITH(120, cx_counter_max_step, reg(R_S1), kit::neg(75));
  reg(R_A0) = reg(R_S1);
  goto fail_motion;

case_30:
  KIT_LABEL(0x09aac4c4);
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(121, player_heal_modified);
  // Needed for the fall into case_11, whose first call takes a0 unchanged.
  reg(R_A0) = reg(R_S1);
case_11:
  KIT_LABEL(0x09aac4d0);
  KIT_CALL_NOADDR(122, player_gauge_bonus_roll);
  KIT_CALL_NOADDR_WITH(123, ailment_clear, reg(R_S1));
  KIT_CALL_NOADDR_WITH(124, player_set_motion_407, reg(R_S1));
  EFFECT(125, R_S1, 1);
  if (remote_in_local_area()) {
    KIT_CALL_NOADDR_WITH(126, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_LOW);
    // Either skill is enough. The second is asked only when the first is missing, so v0 ends up
    // holding the answer that matters to the test below.
    if ((reg(R_V0) & 0xFF) != 1) {
      KIT_CALL_NOADDR_WITH(127, eboot::player_skill_list_contains, reg(R_S1), SKILL_SHARE_HIGH);
    }
    // Item 30 also comes through here, and the id test keeps its cure from being shared; only item
    // 11 reaches the local character.
    if ((reg(R_V0) & 0xFF) == 1 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 11) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(128, ailment_clear);
      EFFECT(129, R_S0, 1);
    }
  }
  goto finish;

  // Item 181 by the band of +802 modulo 100 (v1 = +802).
case_181:
  KIT_LABEL(0x09aac5b0);
  // The remainder picks one of eight bands: 0, 1 to 5, 6 to 19, 20 to 46, 47 to 66, 67 to 86, 87
  // to 96 and 97 to 99. That is 1, 5, 14, 27, 20, 20, 10 and 3 rolls out of 100. A value of 1234
  // gives 34, which lands in the fourth band and calls player_heal_20.
  kit::divu(reg(R_V1) & 0xFFFF, 100);
  reg(R_V1) = guest_regs.hi;
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(130, pc_status_pair_apply);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE, STATUS_TIMER);
    KIT_CALL_NOADDR_WITH(131, eboot::player_skill_list_contains, reg(R_S1), SKILL_KEEPS_STATUS_E_OFF);
    if ((reg(R_V0) & 0xFF) != 1) {
      KIT_CALL_NOADDR_WITH(132, eboot::player_skill_list_contains, reg(R_S1), SKILL_KEEPS_STATUS_E_OFF_2);
    }
    // Either skill resets the guard override just written, clears the F timer and spares the user
    // the counter step of -375.
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, STATUS_TIMER);
      KIT_CALL_NOADDR_WITH(133, cx_counter_max_step, reg(R_S1), kit::neg(375));
    }
    // Asked separately from the two skills above, so the D timer can start even when they have
    // kept the others at 0.
    KIT_CALL_NOADDR_WITH(134, eboot::player_skill_list_contains, reg(R_S1), SKILL_NO_STATUS_D);
    if ((reg(R_V0) & 0xFF) != 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_D_TIMER, STATUS_TIMER);
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  // Roll 0 has already left through fail_motion, so this band is 1 to 5. The tests below rely on
  // the same rising order.
  if (reg(R_V1) < 6) {
    kit::div(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH)), 2);
    reg(R_A0) = reg(R_S1);
    // The division drops the fraction, so 101 health gives a change of -50.
    reg(R_A1) = kit::sext16(kit::neg(guest_regs.lo));
    KIT_CALL_TO_NOADDR(135, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
    // Read after the call, so the high mark comes down to the health that is left and not to the
    // health before the loss.
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  if (reg(R_V1) < 20) {
    KIT_CALL_NOADDR_WITH(136, cx_counter_max_step, reg(R_S1), kit::neg(75));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  if (reg(R_V1) < 47) {
    KIT_CALL_NOADDR_WITH(137, player_heal_20, reg(R_S1));
  } else if (reg(R_V1) < 67) {
    KIT_CALL_NOADDR_WITH(138, player_buff_980_grant, reg(R_S1));
  } else if (reg(R_V1) < 87) {
    KIT_CALL_NOADDR_WITH(139, player_buff_984_or_clear_4366, reg(R_S1));
  } else if (reg(R_V1) < 97) {
    KIT_CALL_NOADDR_WITH(140, player_gauge_max_up_guarded, reg(R_S1));
  } else {
    KIT_CALL_NOADDR_WITH(141, player_gauge_max_fill, reg(R_S1));
  }
  goto finish;

plain_return:
  KIT_LABEL(0x09aac768);
  // This way out skips the count, but the epilogue does not load ra, so it has to be done here.
  KIT_FRAME_RELOAD_RA();
  goto epilogue;
finish:
  KIT_LABEL(0x09aac770);
  reg(R_A0) = reg(R_S1);
  // A direct entry here brings its own a0, the character whose use is counted.
  KIT_LABEL(0x09aac774);
  KIT_CALL_NOADDR(142, item_use_count);
  // Must follow the call, which overwrites ra with its own return address.
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09aac780);
  // Gives back s1, s0 and the stack space only. Whoever arrives at this address must already have
  // the return address in ra.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
