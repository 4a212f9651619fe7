// Command 65 of the action script: four actor kinds heal a fixed fraction of their maximum hit
// points. Runs on the game task's guest thread only, with the CPU token.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr f32 SHARE_15 = std::bit_cast<f32>(0x3E19999Au);  // 0.15
constexpr f32 SHARE_10 = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1

struct KindShare {
  u32 kind;
  f32 share;
};
constexpr KindShare HEALING_KINDS[] = {{27, SHARE_15}, {28, SHARE_10}, {31, SHARE_10}, {77, SHARE_15}};

}  // namespace

// a0 = actor, a1 = the mode (0 heals); v0 = a1 + 1. The operand address in s0.
// 0x09ac0930 action_heal_by_kind
constexpr kit::frame_layout ACTION_HEAL_BY_KIND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(action_heal_by_kind) {
  KIT_BEGIN(action_heal_by_kind);
  KIT_FRAME_OPEN(ACTION_HEAL_BY_KIND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0)) == 0) {
    const u32 kind = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE);
    for (const KindShare& k : HEALING_KINDS) {
      if (k.kind != kind) continue;
      const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_HIT_POINTS_MAX))));
      kit::reg(R_A1) = kit::trunc_w(max * k.share);
      KIT_CALL_NOADDR(1, actor_add_hp_clamped);
      break;
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0) + 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
