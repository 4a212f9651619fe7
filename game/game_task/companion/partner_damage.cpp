// The later pieces of the partner's per-frame damage and status intake: the nine damage
// components of a hit that passed the gate, the status amounts it carries, the long timer and the
// turn against the push. They run in the intake's frame (PARTNER_DAMAGE_FRAME) and return to its
// caller. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
s32 half(u32 record, u32 offset) { return kit::as_signed(kit::sext16(psp_load_u16(record + offset))); }
s32 byte(u32 record, u32 offset) { return kit::as_signed(kit::sext8(psp_load_u8(record + offset))); }

// Fields of the shared part the intake reads.
constexpr u32 YAW = 500;               // u32, the low 16 bits an angle
constexpr u32 TARGET_YAW = 800;        // u16
constexpr u32 PUSH_ANGLE = 864;        // u16, the push of the last hit
constexpr u32 POISON_AMOUNT = 912;     // s16, of the pending hit
constexpr u32 DAMAGE = 952;            // s16 x DAMAGE_COMPONENTS
constexpr u32 DAMAGE_COMPONENTS = 9;
constexpr u32 HIT_KIND = 970;          // u16
constexpr u32 GAUGE_HOLD = 1090;       // s16, frames the buildup gauge holds
constexpr u32 ACCUMULATOR_1094 = 1094; // s16, takes PC_PENDING_908
constexpr u32 POISON_TICK = 1106;      // s16, frames to the next poison tick
constexpr u32 POISON_EFFECT = 1108;    // s16, frames to the next poison effect
constexpr u32 ACCUMULATOR_1112 = 1112; // s16, takes PC_PENDING_914
constexpr u32 STATUS_BYTE_2 = 1529;    // u8, the status bytes' entry 2
constexpr u32 STATUS_TIMER_2 = 1700;   // s16, the status timers' entry 2
constexpr u32 LONG_TIMER_REQUEST = 4364;  // s16, positive: start PC_STUN_TIMER
constexpr u32 STRONG_POISON_AMOUNT = 4376;  // s16, of the pending hit
constexpr u32 STRONG_POISON = 0x8000;  // in PC_QUEST_FLAGS

constexpr u32 POISON_TICK_FRAMES = 30;
constexpr u32 POISON_EFFECT_FRAMES = 30, STRONG_POISON_EFFECT_FRAMES = 20;
constexpr u32 GAUGE_HOLD_FRAMES = 150;
constexpr u32 LONG_TIMER_FRAMES = 5400;
constexpr u32 ACTION_34 = 34;          // the status amounts +914 and +916 do not take hold in it
constexpr u32 MASK_STATUS_914 = 2048, MASK_STATUS_916 = 1024;  // object_flag_word_test masks
constexpr u32 KIND_POISON_END = 16, KIND_STATUS_B = 15, KIND_STATUS_A = 14, KIND_ALWAYS_FACES = 7;
constexpr u32 STATUS_A_FLOOR = 3, STATUS_B_FLOOR = 10;
constexpr u32 LAUNCHED = 2;            // PC_FALL_STATE of a launched or sliding character
constexpr u32 LAUNCHED_KIND = 2;       // the hit kind every other kind becomes then

bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

void add_half(u32 record, u32 offset, u32 amount) {
  psp_store_u16(record + offset, kit::add(psp_load_u16(record + offset), amount));
}

}  // namespace

// 0x09a82fd0 partner_apply_damage_components: s0 = s1 = the record, s2 = 0, in the intake's
// frame. The loop keeps the component's address in s1 and its count in s2; the status counters
// follow, then the long timer with v1 = +4364.
KIT_BODY(partner_apply_damage_components) {
  KIT_BEGIN(partner_apply_damage_components);
  while (reg(R_S2) < DAMAGE_COMPONENTS) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(kit::neg(psp_load_u16(reg(R_S1) + DAMAGE)));
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + PARTNER_VT_HEALTH_CHANGE));
    reg(R_S1) = kit::add(reg(R_S1), 2);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_A0) = reg(R_S0);
  {
    const u32 kind = psp_load_u16(reg(R_S0) + HIT_KIND);
    if (kind == KIND_POISON_END) {
      KIT_CALL_NOADDR(2, ailment_clear);
    } else if (kind == KIND_STATUS_B) {
      if (psp_load_u16(reg(R_S0) + PC_STUN_TIMER) == 0) {
        if (byte(reg(R_S0), PC_MODIFIER_B) < static_cast<s32>(STATUS_B_FLOOR)) {
          psp_store_u8(reg(R_S0) + PC_MODIFIER_B, STATUS_B_FLOOR);
        }
      } else {
        KIT_CALL_NOADDR(3, player_condition_timer_11_clear);
      }
    } else if (kind == KIND_STATUS_A) {
      if (byte(reg(R_S0), PC_MODIFIER_A) < static_cast<s32>(STATUS_A_FLOOR)) {
        psp_store_u8(reg(R_S0) + PC_MODIFIER_A, STATUS_A_FLOOR);
      }
    }
  }
  // The poison the hit carries; an immune partner drops it.
  if (half(reg(R_S0), POISON_AMOUNT) > 0 || half(reg(R_S0), STRONG_POISON_AMOUNT) >= 1) {
    const u32 record = reg(R_S0);
    if ((psp_load_u32(record + PARTNER_ABILITIES_HI) & PARTNER_ABILITY_POISON_IMMUNE) != 0) {
      psp_store_u16(record + POISON_AMOUNT, 0);
      psp_store_u16(record + STRONG_POISON_AMOUNT, 0);
    } else {
      add_half(record, PC_POISON_COUNT,
               kit::add(psp_load_u16(record + POISON_AMOUNT), psp_load_u16(record + STRONG_POISON_AMOUNT)));
      u32 flags = psp_load_u32(record + PC_QUEST_FLAGS);
      if ((flags & STRONG_POISON) == 0 && half(record, STRONG_POISON_AMOUNT) >= 1) {
        flags |= STRONG_POISON;
        psp_store_u32(record + PC_QUEST_FLAGS, flags);
      }
      psp_store_u16(record + POISON_TICK, POISON_TICK_FRAMES);
      psp_store_u16(record + POISON_EFFECT,
                    (flags & STRONG_POISON) != 0 ? STRONG_POISON_EFFECT_FRAMES : POISON_EFFECT_FRAMES);
    }
  }
  if (half(reg(R_S0), PC_PENDING_914) >= 1) {
    reg(R_V0) = 0;
    if (psp_load_u8(reg(R_S0) + PC_ACTION_NUMBER) != ACTION_34) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MASK_STATUS_914;
      KIT_CALL_NOADDR(4, eboot::object_flag_word_test);
    }
    if (psp_load_u8(reg(R_S0) + PC_ACTION_NUMBER) == ACTION_34 || reg(R_V0) == 1) {
      psp_store_u16(reg(R_S0) + PC_PENDING_914, 0);
    } else {
      add_half(reg(R_S0), ACCUMULATOR_1112, psp_load_u16(reg(R_S0) + PC_PENDING_914));
    }
  }
  if (half(reg(R_S0), PC_PENDING_908) >= 1) {
    add_half(reg(R_S0), ACCUMULATOR_1094, psp_load_u16(reg(R_S0) + PC_PENDING_908));
  }
  if (half(reg(R_S0), PC_PENDING_916) > 0) {
    reg(R_V0) = 0;
    if (psp_load_u8(reg(R_S0) + PC_ACTION_NUMBER) != ACTION_34) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MASK_STATUS_916;
      KIT_CALL_NOADDR(5, eboot::object_flag_word_test);
    }
    if (psp_load_u8(reg(R_S0) + PC_ACTION_NUMBER) == ACTION_34 || reg(R_V0) == 1) {
      psp_store_u16(reg(R_S0) + PC_PENDING_916, 0);
    } else {
      add_half(reg(R_S0), PC_COUNTDOWN_1088, psp_load_u16(reg(R_S0) + PC_PENDING_916));
      psp_store_u16(reg(R_S0) + GAUGE_HOLD, GAUGE_HOLD_FRAMES);
    }
  }
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + LONG_TIMER_REQUEST));
  KIT_TAIL(partner_apply_stun_and_facing);
  KIT_END();
}

// 0x09a831f4 partner_apply_stun_and_facing: s0 = the record, v1 = the signed +4364, in the
// intake's frame; 0x09a832fc reloads ra and 0x09a83300 restores s0 to s2 and returns to the
// intake's caller.
KIT_ENTRIES(partner_apply_stun_and_facing, inner(0x09a832fc), inner(0x09a83300));
KIT_BODY(partner_apply_stun_and_facing) {
  KIT_BEGIN(partner_apply_stun_and_facing);
  if (kit::as_signed(reg(R_V1)) >= 1) {
    psp_store_u16(reg(R_S0) + PC_STUN_TIMER, LONG_TIMER_FRAMES);
    psp_store_u8(reg(R_S0) + PC_MODIFIER_B, 0);
    psp_store_u8(reg(R_S0) + PC_BONUS_B, 0);
    psp_store_u16(reg(R_S0) + PC_BONUS_B_TIMER, 0);
    psp_store_u8(reg(R_S0) + STATUS_BYTE_2, 0);
    psp_store_u16(reg(R_S0) + STATUS_TIMER_2, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, partner_status_mask_rebuild);
  }
  {
    const u32 record = reg(R_S0), kind = psp_load_u16(record + HIT_KIND);
    if (psp_load_u16(record + PC_ACTION_TIMER) == 0 || kind == KIND_ALWAYS_FACES) {
      if (!kind_in(kind, {21, 16, 15, 14, 11})) {
        const u32 away = kit::add(psp_load_u16(record + PUSH_ANGLE), 0x8000) & 0xFFFF;
        psp_store_u32(record + YAW, away);
        psp_store_u16(record + TARGET_YAW, away);
      }
      if (psp_load_u8(record + PC_FALL_STATE) == LAUNCHED && !kind_in(kind, {4, 2, 21, 16, 15, 14, 11})) {
        psp_store_u16(record + HIT_KIND, LAUNCHED_KIND);
      }
    }
  }
  KIT_LABEL(0x09a832fc);
  kit::restore(R_RA, PARTNER_DAMAGE_FRAME.ra_slot);
  KIT_LABEL(0x09a83300);
  partner_frame_release(PARTNER_DAMAGE_FRAME);
  // The frame released is the intake's: its balance was that routine's to keep, so the return
  // skips the check of this body's own entry sp.
  (void)kit_sp_entry;
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::game_task
