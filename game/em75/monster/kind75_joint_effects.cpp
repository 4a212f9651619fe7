// The em75 monster's kind-75 joint effects: in mode 1 one class-0x21 effect 60 ahead of joint 38,
// in mode 0 two at joint 37 with a random offset, size and turn. Main thread only, while em75
// holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The 272-byte frame: the stack words at +0, P at +16, R at +32, S at +48, D at +64; s0 the actor
// +260, s1 the mode +264, ra +268.
constexpr u32 FRAME = 272, AT_P = 16, AT_R = 32, AT_S = 48, AT_D = 64, AT_S0 = 260, AT_S1 = 264, AT_RA = 268;
constexpr u32 JOINT_37 = 37, JOINT_38 = 38;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 CENT = std::bit_cast<f32>(0x3C23D70Au), SCALE_BASE = std::bit_cast<f32>(0x3F4CCCCDu);
constexpr u32 RECORDS_A[2] = {0x09d58a78, 0x09d58ab0};
constexpr u32 RECORDS_B[3] = {0x09d58ad0, 0x09d58b08, 0x09d58b30};

// The half-turn rotation of the draw in v0: a half turn for an even draw.
void half_turn() { store_quad(at_sp(AT_R), 0.0f, (reg(R_V0) & 1) == 0 ? PI : 0.0f, 0.0f, 0.0f); }
// P raised by (x, y, z) turned by the yaw's low halfword.
void push(f32 x, f32 z) {
  add_turned(at_sp(AT_P), x, 0.0f, z, radians_of(static_cast<f32>(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF)));
}
u32 draw_u16() { return reg(R_V0) & 0xFFFF; }

}  // namespace

#define EM75_K75_EFFECT_A(N, ID)                                                                                   \
  do {                                                                                                             \
    stack_words({RECORDS_B[0], RECORDS_B[1], RECORDS_B[2]});                                                       \
    effect_args((ID), kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS), \
                85, 13, at_sp(AT_P), at_sp(AT_R), at_sp(AT_S));                                                    \
    KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_effect_a);                                                   \
  } while (0)

// 0x09d3b9f0 em75_spawn_kind75_joint_effects: a0 the monster, a1 the mode (1 the joint-38 effect,
// 0 the pair at joint 37); only a kind-75 monster in the area.
constexpr kit::frame_layout EM75_SPAWN_KIND75_JOINT_EFFECTS_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S1, AT_S1}, {R_S0, AT_S0}}};
KIT_BODY(em75_spawn_kind75_joint_effects) {
  KIT_BEGIN(em75_spawn_kind75_joint_effects);
  KIT_FRAME_OPEN(EM75_SPAWN_KIND75_JOINT_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 75) {
    if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, kit::reg(R_S0), at_sp(AT_P),
                           JOINT_38);
      push(0.0f, 60.0f);
      MANAGED_RANDOM(3);
      half_turn();
      unit_scale(at_sp(AT_S));
      EM75_K75_EFFECT_A(4, 8461);
    } else if (reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(5, eboot::model_joint_position_get, kit::reg(R_S0), at_sp(AT_P),
                           JOINT_37);
      MANAGED_RANDOM(6);
      half_turn();
      MANAGED_RANDOM(7);
      store_quad(at_sp(AT_S), static_cast<f32>(draw_u16() % 40) * CENT + SCALE_BASE, 1.0f, 1.0f, 0.0f);
      store_quad(at_sp(AT_D), 0.0f, -15.0f, 0.0f, 0.0f);
      MANAGED_RANDOM(8);
      psp_store_u32(at_sp(0), draw_u16());  // r3 across the next draw
      MANAGED_RANDOM(9);
      push(static_cast<f32>(kit::as_signed(kit::sub(draw_u16() % 80, 40))),
           50.0f + static_cast<f32>(psp_load_u32(at_sp(0)) % 60) - 30.0f);
      MANAGED_RANDOM(10);
      stack_words({at_sp(AT_D), RECORDS_A[0], RECORDS_A[1]});
      effect_args(8206, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                  (reg(R_V0) & 1) == 0 ? 36 : 94, 30, at_sp(AT_P), at_sp(AT_R), at_sp(AT_S));
      KIT_CALL_NOADDR(11, game_sub::model_effect_spawn_10d);
      MANAGED_RANDOM(12);
      half_turn();
      store_quad(at_sp(AT_S), 0.5f, 0.5f, 0.5f, 0.0f);
      EM75_K75_EFFECT_A(13, 8205);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
