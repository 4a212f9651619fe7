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

namespace game::game_task {

using kit::reg;

namespace {

// The frame every case runs in, released by the epilogue 0x09aac780: ra at 12, s1 (the user) at
// 8, s0 (the local character) at 4.
constexpr u32 APPLY_FRAME = 16;
constexpr u32 APPLY_RA = 12;
constexpr u32 APPLY_S1 = 8;
constexpr u32 APPLY_S0 = 4;

constexpr u32 MOTION_LOSS = 408;
constexpr u32 MOTION_BLEND = 4;

constexpr u32 SKILL_SHARE = 40;
constexpr u32 SKILL_SHARE_HIGH = 94;
constexpr u32 SKILL_SHARE_LOW = 93;
constexpr u32 SKILL_KEEPS_STATUS_E_OFF = 187;
constexpr u32 SKILL_KEEPS_STATUS_E_OFF_2 = 214;
constexpr u32 SKILL_NO_STATUS_D = 13;

constexpr u32 ITEM_DRAW_A = 237;
constexpr u32 ITEM_DRAW_B = 238;
constexpr u32 DRAW_END = 0xFFFF;
constexpr u32 DRAW_DEFAULT_ITEM = 306;
constexpr u32 DRAW_HEALS = 0x8000;  // in +802

constexpr u32 STATUS_TIMER = 1800;

bool user_local() { return pc_is_local(reg(R_S1)); }
// The user is another player's copy in the local character's area.
bool remote_in_local_area() {
  return !user_local() && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
}
u32 random_value() { return psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_802); }

}  // namespace

// Calls on the user (s1) with one argument; N is the call's number in the body.
#define USER_CALL(N, F) \
  reg(R_A0) = reg(R_S1);  \
  KIT_CALL_NOADDR(N, F)
#define USER_CALL1(N, F, A1) \
  reg(R_A0) = reg(R_S1);       \
  reg(R_A1) = (A1);            \
  KIT_CALL_NOADDR(N, F)
#define EFFECT(N, WHO, VARIANT)   \
  effect_object_args(reg(WHO), VARIANT); \
  KIT_CALL_NOADDR(N, game_sub::spawn_class06_at_joint)
// The UI request REQ, for the local user only.
#define NOTICE(N, REQ)                                                   \
  if (user_local()) {                                                    \
    request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, REQ, 0);      \
    KIT_CALL_NOADDR(N, eboot::ui_request_push);                          \
  }
// The field FIELD of the character WHO = effect_duration_scale(WHO, FRAMES).
#define DURATION(N, WHO, FRAMES, FIELD)     \
  reg(R_A0) = reg(WHO);                     \
  reg(R_A1) = (FRAMES);                     \
  KIT_CALL_NOADDR(N, effect_duration_scale); \
  psp_store_u16(reg(WHO) + (FIELD), reg(R_V0))
#define ROLL(N) USER_CALL(N, player_gauge_bonus_roll)
#define GAUGE_MAX(N, STEP) USER_CALL1(N, cx_counter_max_step, STEP)
#define HEAL(N, AMOUNT) USER_CALL1(N, player_heal_modified, AMOUNT)
#define SAVED_BONUS(N) USER_CALL(N, player_gauge_save_list_bonus)
#define GAIN_MOTION(N) USER_CALL(N, player_set_motion_407)
#define SHOW(N) USER_CALL(N, item_effect_show)
// A skill of the user's list: v0's low byte 1.
#define USER_HAS_SKILL(N, SKILL)                    \
  USER_CALL1(N, eboot::player_skill_list_contains, SKILL)
// The shared heal of items 7 and 163 on the local character: HIGH with skill 94, else LOW with
// skill 93, none without either; the effect object first.
#define SHARED_HEAL(N, HIGH, LOW)                                  \
  if (remote_in_local_area()) {                                    \
    USER_CALL1(N##0, eboot::player_skill_value_get, SKILL_SHARE);  \
    if (reg(R_V0) != 0) {                                          \
      EFFECT(N##1, R_S0, 0);                                       \
      USER_HAS_SKILL(N##2, SKILL_SHARE_HIGH);                      \
      reg(R_A1) = (HIGH);                                          \
      if ((reg(R_V0) & 0xFF) != 1) {                               \
        USER_HAS_SKILL(N##3, SKILL_SHARE_LOW);                     \
        reg(R_A1) = (reg(R_V0) & 0xFF) == 1 ? (LOW) : 0;           \
      }                                                            \
      if (reg(R_A1) != 0) {                                        \
        reg(R_A0) = reg(R_S0);                                     \
        KIT_CALL_NOADDR(N##4, player_heal_modified);               \
      }                                                            \
    }                                                              \
  }

// 0x09aab210 item_use_apply: a0 = the user. Takes the item +1684 out of the pouch (not items
// 237 and 238, nor in a game mode that uses no items up) and runs its case; every case ends in
// item_use_finish, which counts the use, and an id without a case in item_use_return. The cases
// of items 11, 30, 50 and 181, the draw's last steps and the exits are entries of their own:
// 0x09aac414 item_use_draw_walk, 0x09aac43c item_use_draw_give, 0x09aac45c item_use_fail_motion,
// 0x09aac474 item_use_case_50, 0x09aac4c4 item_use_case_30, 0x09aac4d0 item_use_case_11,
// 0x09aac5b0 item_use_case_181, 0x09aac768 item_use_return, 0x09aac770 item_use_finish,
// 0x09aac774 item_use_count_and_return and 0x09aac780 item_use_epilogue.
KIT_ENTRIES(item_use_apply, inner(0x09aac414), inner(0x09aac43c), inner(0x09aac45c), inner(0x09aac474),
            inner(0x09aac4c4), inner(0x09aac4d0), inner(0x09aac5b0), inner(0x09aac768), inner(0x09aac770),
            inner(0x09aac774), inner(0x09aac780));
KIT_BODY(item_use_apply) {
  KIT_BEGIN(item_use_apply);
  kit::frame_open(APPLY_FRAME);
  kit::save(R_RA, APPLY_RA);
  kit::save(R_S1, APPLY_S1);
  kit::save(R_S0, APPLY_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  USER_CALL(2, player_same_area_mask_update);
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) != ITEM_DRAW_A && reg(R_V1) != ITEM_DRAW_B) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 0) {
      request_args(reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR(4, eboot::item_give_local);
    }
  }
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) == 7) {
    HEAL(10, 30);
    ROLL(11);
    SHARED_HEAL(900, 30, 15);
    SHOW(13);
  } else if (reg(R_V1) == 8 || reg(R_V1) == 864) {
    HEAL(14, reg(R_V1) == 8 ? 50 : 30);
    ROLL(15);
    SHOW(16);
  } else if (reg(R_V1) == 9 || reg(R_V1) == 10) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V1) == 9 ? 10 : 20;
    reg(R_A2) = 0;
    KIT_CALL_TO_NOADDR(17, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_RESTORE));
    ROLL(18);
    SHOW(19);
  } else if (reg(R_V1) == 11) {
    reg(R_A0) = reg(R_S1);
    goto case_11;
  } else if (reg(R_V1) == 12) {
    DURATION(20, R_S1, 18000, PLAYER_CHARACTER_EFFECT_TIMER_L);
    EFFECT(21, R_S1, 7);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 23, 0);
      KIT_CALL_NOADDR(22, eboot::ui_request_push);
      ROLL(23);
    }
    GAIN_MOTION(24);
  } else if (reg(R_V1) == 13) {
    USER_CALL(25, player_gauge_max_up_guarded);
  } else if (reg(R_V1) == 14) {
    GAUGE_MAX(26, 150);
    DURATION(27, R_S1, 10800, PLAYER_CHARACTER_GUARD_TIMER);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 24, 0);
      KIT_CALL_NOADDR(28, eboot::ui_request_push);
      ROLL(29);
    }
    SHOW(30);
  } else if (reg(R_V1) == 15 || reg(R_V1) == 16) {
    if (user_local()) {
      const u32 level = reg(R_V1) == 15 ? 3 : 5;
      if (kit::slt(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_A)), level)) {
        psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_A, level);
      }
    }
    ROLL(31);
    EFFECT(32, R_S1, 2);
    GAIN_MOTION(33);
  } else if (reg(R_V1) == 17) {
    if (user_local()) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BONUS_A, 25);
      DURATION(34, R_S1, 600, PLAYER_CHARACTER_BONUS_A_TIMER);
    }
    ROLL(35);
    EFFECT(36, R_S1, 2);
  } else if (reg(R_V1) == 18 || reg(R_V1) == 19) {
    if (user_local()) {
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
        USER_CALL(37, player_condition_timer_11_clear);
      } else {
        const u32 level = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 18 ? 10 : 20;
        if (kit::slt(kit::sext8(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_B)), level)) {
          psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_MODIFIER_B, level);
        }
      }
      ROLL(38);
    }
    EFFECT(39, R_S1, 3);
    GAIN_MOTION(40);
  } else if (reg(R_V1) == 20) {
    if (user_local()) {
      if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
        USER_CALL(41, player_condition_timer_11_clear);
      } else {
        psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BONUS_B, 50);
        DURATION(42, R_S1, 600, PLAYER_CHARACTER_BONUS_B_TIMER);
        psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_1568, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_BONUS_B_TIMER));
      }
    }
    ROLL(43);
    EFFECT(44, R_S1, 3);
  } else if (reg(R_V1) == 21 || reg(R_V1) == 22) {
    // J with effect object 5 and notice 16, K with 6 and 17.
    if (reg(R_V1) == 21) {
      DURATION(45, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    } else {
      DURATION(46, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_B);
    }
    EFFECT(47, R_S1, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 21 ? 5 : 6);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 21 ? 16 : 17, 0);
      KIT_CALL_NOADDR(48, eboot::ui_request_push);
      ROLL(49);
    }
    GAIN_MOTION(50);
  } else if (reg(R_V1) == 24) {
    DURATION(51, R_S1, 300, PLAYER_CHARACTER_EFFECT_TIMER_M);
    EFFECT(52, R_S1, 9);
    ROLL(53);
    GAIN_MOTION(54);
  } else if (reg(R_V1) == 30) {
    reg(R_A0) = reg(R_S1);
    goto case_30;
  } else if (reg(R_V1) == 31 || reg(R_V1) == 870) {
    USER_CALL(55, player_restore_150);
  } else if (reg(R_V1) == 32) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    USER_CALL(56, player_gauge_max_fill);
  } else if (reg(R_V1) == 34 || reg(R_V1) == 865) {
    if (reg(R_V1) == 34) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    GAUGE_MAX(57, 75);
    ROLL(58);
    EFFECT(59, R_S1, 4);
    GAIN_MOTION(60);
  } else if (reg(R_V1) == 37) {
    HEAL(61, 50);
    ROLL(62);
    if (remote_in_local_area()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 50;
      KIT_CALL_NOADDR(63, player_heal_modified);
      EFFECT(64, R_S0, 0);
    }
    SHOW(65);
  } else if (reg(R_V1) >= 47 && reg(R_V1) <= 49) {
    GAUGE_MAX(66, reg(R_V1) == 47 ? 75 : reg(R_V1) == 48 ? 150 : 450);
    USER_CALL1(67, player_gauge_effect_show, 4);
  } else if (reg(R_V1) == 50) {
    reg(R_V0) = random_value();
    goto case_50;
  } else if (reg(R_V1) == 51 || reg(R_V1) == 52) {
    // K with notice 17 and variant 6, J with 16 and 5.
    GAUGE_MAX(68, 75);
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51) {
      DURATION(69, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_B);
    } else {
      DURATION(70, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    }
    NOTICE(71, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51 ? 17 : 16);
    USER_CALL1(72, player_gauge_effect_show, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 51 ? 6 : 5);
  } else if (reg(R_V1) == 53 || reg(R_V1) == 54 || reg(R_V1) == 55 || (reg(R_V1) == 56 && (random_value() & 1) != 0)) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH));
    if (reg(R_V1) == 54 || reg(R_V1) == 55) {
      DURATION(73, R_S1, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 54 ? 5400 : 9000, PLAYER_CHARACTER_EFFECT_TIMER_L);
      NOTICE(74, 23);
    }
    SAVED_BONUS(75);
    USER_CALL1(76, item_effect_variant_show, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 53 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == 56 ? 0 : 7);
  } else if (reg(R_V1) == 56) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  } else if (reg(R_V1) == 163) {
    SHARED_HEAL(901, 20, 10);
    USER_CALL(78, player_heal_20);
  } else if (reg(R_V1) == 164) {
    USER_CALL(79, player_cure_904_chance);
  } else if (reg(R_V1) == 180) {
    ROLL(80);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(81, pc_status_pair_apply);
    reg(R_A0) = reg(R_S1);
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
      ROLL(87);
    }
    GAUGE_MAX(88, 75);
    GAIN_MOTION(89);
  } else if (reg(R_V1) == 186) {
    if (remote_in_local_area()) {
      USER_CALL1(90, eboot::player_skill_value_get, SKILL_SHARE);
      if (reg(R_V0) != 0) {
        EFFECT(91, R_S0, 2);
        DURATION(92, R_S0, 5400, PLAYER_CHARACTER_BONUS_A_TIMER);
        USER_HAS_SKILL(93, SKILL_SHARE_HIGH);
        if ((reg(R_V0) & 0xFF) == 1) {
          psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, 10);
        } else {
          USER_HAS_SKILL(94, SKILL_SHARE_LOW);
          if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, 5);
        }
      }
    }
    USER_CALL(95, player_buff_980_grant);
  } else if (reg(R_V1) == 187) {
    if (remote_in_local_area()) {
      USER_CALL1(96, eboot::player_skill_value_get, SKILL_SHARE);
      if (reg(R_V0) != 0) {
        EFFECT(97, R_S0, 3);
        if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER) != 0) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(98, player_condition_timer_11_clear);
        } else {
          DURATION(99, R_S0, 5400, PLAYER_CHARACTER_BONUS_B_TIMER);
          USER_HAS_SKILL(100, SKILL_SHARE_HIGH);
          if ((reg(R_V0) & 0xFF) == 1) {
            psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 40);
          } else {
            USER_HAS_SKILL(101, SKILL_SHARE_LOW);
            if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_B, 20);
          }
        }
      }
    }
    USER_CALL(102, player_buff_984_or_clear_4366);
  } else if (reg(R_V1) == 230) {
    SAVED_BONUS(103);
    USER_CALL(104, player_heal_20_motion_402);
  } else if (reg(R_V1) == ITEM_DRAW_A || reg(R_V1) == ITEM_DRAW_B) {
    if (user_local()) {
      request_args(reg(R_S1), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR(105, eboot::item_give_local);
    }
    SAVED_BONUS(106);
    if ((random_value() & DRAW_HEALS) != 0) {
      USER_CALL(107, player_heal_20_motion_402);
      goto finish;
    }
    reg(R_A0) = reg(R_S1);
    if (!user_local()) goto fail_motion;  // another machine draws nothing
    reg(R_A3) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE) == ITEM_DRAW_A ? DRAW_TABLE_A : DRAW_TABLE_B;
    kit::divu(random_value(), 100);
    reg(R_A1) = guest_regs.hi;
    reg(R_A2) = DRAW_DEFAULT_ITEM;
    reg(R_A0) = psp_load_u16(reg(R_A3));
    reg(R_V1) = DRAW_END;
    if (reg(R_A0) == DRAW_END) goto draw_give;
    goto draw_walk;
  } else if (reg(R_V1) == 251) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::neg(10);
    KIT_CALL_TO_NOADDR(108, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
    if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH)))) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH, 1);
    USER_CALL(109, player_cure_904_chance);
  } else if (reg(R_V1) == 1227) {
    DURATION(110, R_S1, 18000, PLAYER_CHARACTER_AREA_TIMER_A);
    EFFECT(111, R_S1, 5);
    if (user_local()) {
      request_args(psp_load_u32(MENU_CONTEXT_PTR), 0, 16, 0);
      KIT_CALL_NOADDR(112, eboot::ui_request_push);
      ROLL(113);
    }
    SAVED_BONUS(114);
    USER_CALL1(115, item_effect_variant_show, 4);
  } else {
    goto plain_return;
  }
  goto finish;

  // The draw of items 237 and 238: a0 = the entry's weight, a1 = the roll left, a2 = the item
  // (306 until an entry takes the roll), a3 = the entry, v1 = the end mark.
draw_walk:
  KIT_LABEL(0x09aac414);
  for (;;) {
    if (reg(R_A1) < reg(R_A0)) {
      reg(R_A2) = psp_load_u16(reg(R_A3) + 2);
      break;
    }
    reg(R_A1) = reg(R_A1) - reg(R_A0);
    reg(R_A3) = reg(R_A3) + 4;
    reg(R_A0) = psp_load_u16(reg(R_A3));
    if (reg(R_A0) == reg(R_V1)) break;
  }
draw_give:
  KIT_LABEL(0x09aac43c);
  reg(R_T0) = 3;
  reg(R_T1) = 1;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_UI_TICKET));
  reg(R_A1) = reg(R_S1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(116, eboot::ui_item_give_notify);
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
  if ((reg(R_V0) & 1) != 0) {
    GAUGE_MAX(118, 75);
    USER_CALL1(119, player_gauge_effect_show, 4);
    goto finish;
  }
  GAUGE_MAX(120, kit::neg(75));
  reg(R_A0) = reg(R_S1);
  goto fail_motion;

case_30:
  KIT_LABEL(0x09aac4c4);
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(121, player_heal_modified);
  reg(R_A0) = reg(R_S1);
case_11:
  KIT_LABEL(0x09aac4d0);
  KIT_CALL_NOADDR(122, player_gauge_bonus_roll);
  USER_CALL(123, ailment_clear);
  GAIN_MOTION(124);
  EFFECT(125, R_S1, 1);
  if (remote_in_local_area()) {
    USER_HAS_SKILL(126, SKILL_SHARE_LOW);
    if ((reg(R_V0) & 0xFF) != 1) {
      USER_HAS_SKILL(127, SKILL_SHARE_HIGH);
    }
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
  kit::divu(reg(R_V1) & 0xFFFF, 100);
  reg(R_V1) = guest_regs.hi;
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 10;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(130, pc_status_pair_apply);
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE, STATUS_TIMER);
    USER_HAS_SKILL(131, SKILL_KEEPS_STATUS_E_OFF);
    if ((reg(R_V0) & 0xFF) != 1) {
      USER_HAS_SKILL(132, SKILL_KEEPS_STATUS_E_OFF_2);
    }
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_GUARD_OVERRIDE, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, 0);
    } else {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_F_TIMER, STATUS_TIMER);
      GAUGE_MAX(133, kit::neg(375));
    }
    USER_HAS_SKILL(134, SKILL_NO_STATUS_D);
    if ((reg(R_V0) & 0xFF) != 1) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_D_TIMER, STATUS_TIMER);
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  if (reg(R_V1) < 6) {
    kit::div(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH)), 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sext16(kit::neg(guest_regs.lo));
    KIT_CALL_TO_NOADDR(135, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE));
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  if (reg(R_V1) < 20) {
    GAUGE_MAX(136, kit::neg(75));
    reg(R_A0) = reg(R_S1);
    goto fail_motion;
  }
  if (reg(R_V1) < 47) {
    USER_CALL(137, player_heal_20);
  } else if (reg(R_V1) < 67) {
    USER_CALL(138, player_buff_980_grant);
  } else if (reg(R_V1) < 87) {
    USER_CALL(139, player_buff_984_or_clear_4366);
  } else if (reg(R_V1) < 97) {
    USER_CALL(140, player_gauge_max_up_guarded);
  } else {
    USER_CALL(141, player_gauge_max_fill);
  }
  goto finish;

plain_return:
  KIT_LABEL(0x09aac768);
  kit::restore(R_RA, APPLY_RA);
  goto epilogue;
finish:
  KIT_LABEL(0x09aac770);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09aac774);
  KIT_CALL_NOADDR(142, item_use_count);
  kit::restore(R_RA, APPLY_RA);
epilogue:
  KIT_LABEL(0x09aac780);
  kit::restore(R_S1, APPLY_S1);
  kit::restore(R_S0, APPLY_S0);
  kit::frame_close(APPLY_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
