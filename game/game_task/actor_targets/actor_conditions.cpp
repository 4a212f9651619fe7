// The actor's sixteen condition bits: requested (+1910) and applied (+1908), the apply steps
// with their per-kind record and their effect object; and the empty hooks of this stretch.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/mark_effect_record.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 CONDITION_COUNT = 16;
// MarkEffectRecord: 32-byte records up to one whose kind is MARK_EFFECT_RECORD_END.

u32 conditions(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_CARRIED_BYTE); }
u32 kind_conditions(u32 actor) {
  return psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_KIND_CONDITIONS + psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}

}  // namespace

// 0x09ad76e8 actor_halfword_1910_update: a0 = actor, a1 = bit; the bit requested.
KIT_BODY(actor_halfword_1910_update) {
  KIT_ENTER(actor_halfword_1910_update);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_CONDITIONS_REQUESTED,
                psp_load_u16(reg(R_A0) + GAME_ACTOR_CONDITIONS_REQUESTED) | kit::sll(1, reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x09ad7708 actor_halfword_1908_get: a0 = actor, a1 = bit; v0 = 1 when it is applied.
KIT_BODY(actor_halfword_1908_get) {
  KIT_ENTER(actor_halfword_1908_get);
  reg(R_V0) = (conditions(reg(R_A0)) & kit::sll(1, reg(R_A1) & 0xFFFF)) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ad7728 actor_condition_bit_preset: a0 = actor, a1 = bit; requested, and every request
// counted as applied.
KIT_BODY(actor_condition_bit_preset) {
  KIT_ENTER(actor_condition_bit_preset);
  const u32 requested = (psp_load_u16(reg(R_A0) + GAME_ACTOR_CONDITIONS_REQUESTED) | kit::sll(1, reg(R_A1) & 0xFFFF)) & 0xFFFF;
  psp_store_u16(reg(R_A0) + GAME_ACTOR_CONDITIONS_REQUESTED, requested);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_CARRIED_BYTE, requested);
  KIT_RETURN();
}

// 0x09ad7cc0 actor_condition_bit_clear: a0 = actor, a1 = bit; no longer applied (its request
// stays).
KIT_BODY(actor_condition_bit_clear) {
  KIT_ENTER(actor_condition_bit_clear);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_CARRIED_BYTE, conditions(reg(R_A0)) & ~kit::sll(1, reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x09ad7668 actor_apply_1910_requests: a0 = actor. Each requested bit not yet applied through
// actor_update_1908, then every request counted as applied. The bit in s1, the actor in s0; the bit
// loop 0x09ad7684.
constexpr kit::frame_layout ACTOR_APPLY_1910_REQUESTS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_apply_1910_requests, inner(0x09ad7684));
KIT_BODY(actor_apply_1910_requests) {
  KIT_BEGIN(actor_apply_1910_requests);
  KIT_FRAME_OPEN(ACTOR_APPLY_1910_REQUESTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad7684);
  for (; reg(R_S1) < CONDITION_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    if ((psp_load_u16(reg(R_S0) + GAME_ACTOR_CONDITIONS_REQUESTED) & kit::sll(1, reg(R_S1))) == 0) continue;
    if ((conditions(reg(R_S0)) & kit::sll(1, reg(R_S1))) != 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, actor_update_1908);
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_CARRIED_BYTE,
                conditions(reg(R_S0)) | psp_load_u16(reg(R_S0) + GAME_ACTOR_CONDITIONS_REQUESTED));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7f48 actor_update_1908: a0 = actor, a1 = bit. Applied (its effect object the first time)
// and recorded in the kind's byte of the PlayState. The bit in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_UPDATE_1908_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_update_1908) {
  KIT_BEGIN(actor_update_1908);
  KIT_FRAME_OPEN(ACTOR_UPDATE_1908_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if ((conditions(reg(R_S0)) & kit::sll(1, reg(R_S1))) == 0) {
    KIT_CALL_NOADDR(1, actor_mark_effect_spawn);
  }
  {
    const u32 m = kit::sll(1, reg(R_S1));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_CARRIED_BYTE, conditions(reg(R_S0)) | (m & 0xFFFF));
    const u32 k = kind_conditions(reg(R_S0));
    psp_store_u8(k, psp_load_u8(k) | (m & 0xFF));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad7fc0 actor_update_1908_mask: a0 = actor, a1 = mask. Each new bit's effect object, the mask
// applied, the applied set recorded in the kind's byte. The bit in s2, the mask in s1, the actor in
// s0; the bit loop 0x09ad7fec.
constexpr kit::frame_layout ACTOR_UPDATE_1908_MASK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_update_1908_mask, inner(0x09ad7fec));
KIT_BODY(actor_update_1908_mask) {
  KIT_BEGIN(actor_update_1908_mask);
  KIT_FRAME_OPEN(ACTOR_UPDATE_1908_MASK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ad7fec);
  for (; reg(R_S2) < CONDITION_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    if ((reg(R_S1) & kit::sll(1, reg(R_S2))) == 0 || (conditions(reg(R_S0)) & kit::sll(1, reg(R_S2))) != 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, actor_mark_effect_spawn);
  }
  psp_store_u16(reg(R_S0) + GAME_ACTOR_CARRIED_BYTE, conditions(reg(R_S0)) | reg(R_S1));
  {
    const u32 k = kind_conditions(reg(R_S0));
    psp_store_u8(k, psp_load_u8(k) | (conditions(reg(R_S0)) & 0xFF));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad8070 actor_mark_effect_spawn: a0 = actor, a1 = bit. The first mark record of the actor's
// kind group for the bit, while the bit is not applied: a class-0x02 object at its point on its
// joint. The actor in s0, the bit in s1, the record in s2; the frame holds the joint matrix at +0,
// the point at +64; the record loop 0x09ad80a8, the exit 0x09ad819c.
constexpr kit::frame_layout ACTOR_MARK_EFFECT_SPAWN_FRAME{112, {{R_RA, 108}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_ENTRIES(actor_mark_effect_spawn, inner(0x09ad80a8), inner(0x09ad819c));
KIT_BODY(actor_mark_effect_spawn) {
  KIT_BEGIN(actor_mark_effect_spawn);
  KIT_FRAME_OPEN(ACTOR_MARK_EFFECT_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = MARK_EFFECTS;
  KIT_LABEL(0x09ad80a8);
  for (; psp_load_u8(reg(R_S2) + MARK_EFFECT_RECORD_KIND) != MARK_EFFECT_RECORD_END; reg(R_S2) = reg(R_S2) + MARK_EFFECT_RECORD_SIZE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    reg(R_A2) = psp_load_u8(reg(R_S2) + MARK_EFFECT_RECORD_KIND);
    KIT_CALL_NOADDR(1, actor_kinds_same_group);
    if (reg(R_V0) == 0 || psp_load_u16(reg(R_S2) + MARK_EFFECT_RECORD_CONDITION) != reg(R_S1)) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, actor_halfword_1908_get);
    if (reg(R_V0) != 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + MARK_EFFECT_RECORD_JOINT));
    KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(reg(R_V0) + i));
    {
      const Vec3 p = vec::load3(reg(R_S2) + MARK_EFFECT_RECORD_POINT);
      const u32 m = reg(R_SP);
      for (u32 j = 0; j < 3; ++j) {
        psp_store_float(reg(R_SP) + 64 + 4 * j, p.x * psp_load_float(m + 4 * j) + p.y * psp_load_float(m + 16 + 4 * j) +
                                                    p.z * psp_load_float(m + 32 + 4 * j) + psp_load_float(m + 48 + 4 * j));
      }
      psp_store_u32(reg(R_SP) + 76, psp_load_u32(reg(R_S2) + MARK_EFFECT_RECORD_POINT + 12));
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = reg(R_SP) + 64;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class02_on_entity);
    break;
  }
  KIT_LABEL(0x09ad819c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Empty hooks reached through the game's tables: each returns at once.
// 0x09ad6148 psp_func_09AD6148
KIT_BODY(psp_func_09AD6148) {
  KIT_ENTER(psp_func_09AD6148);
  KIT_RETURN();
}
// 0x09ad7628 psp_func_09AD7628
KIT_BODY(psp_func_09AD7628) {
  KIT_ENTER(psp_func_09AD7628);
  KIT_RETURN();
}
// 0x09ad7630 psp_func_09AD7630
KIT_BODY(psp_func_09AD7630) {
  KIT_ENTER(psp_func_09AD7630);
  KIT_RETURN();
}
// 0x09ad7638 psp_func_09AD7638
KIT_BODY(psp_func_09AD7638) {
  KIT_ENTER(psp_func_09AD7638);
  KIT_RETURN();
}
// 0x09ad7640 psp_func_09AD7640
KIT_BODY(psp_func_09AD7640) {
  KIT_ENTER(psp_func_09AD7640);
  KIT_RETURN();
}
// 0x09ad7648 psp_func_09AD7648
KIT_BODY(psp_func_09AD7648) {
  KIT_ENTER(psp_func_09AD7648);
  KIT_RETURN();
}
// 0x09ad7650 psp_func_09AD7650
KIT_BODY(psp_func_09AD7650) {
  KIT_ENTER(psp_func_09AD7650);
  KIT_RETURN();
}
// 0x09ad7658 psp_func_09AD7658
KIT_BODY(psp_func_09AD7658) {
  KIT_ENTER(psp_func_09AD7658);
  KIT_RETURN();
}
// 0x09ad7660 psp_func_09AD7660
KIT_BODY(psp_func_09AD7660) {
  KIT_ENTER(psp_func_09AD7660);
  KIT_RETURN();
}

}  // namespace game::game_task
