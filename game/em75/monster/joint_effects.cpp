// The em75 frame handlers' effect routines: the joint-34 effect pair (two class-0x21 effects with
// the monster's yaw, a random roll and a small random tilt, by kind) and the class-0x14 object at
// point 11. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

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

// The pair's 256-byte frame: the stack words at +0, the position at +16, the rotation at +32,
// the tilt at +48, the scale at +64; s0 the object +224, s1 the actor +228, s2 +232, f20 .. f23
// +236 .. +248, ra +252.
constexpr u32 FRAME = 256, AT_POSITION = 16, AT_ROTATION = 32, AT_TILT = 48, AT_SCALE = 64, AT_S0 = 224, AT_S1 = 228,
              AT_S2 = 232, AT_F20 = 236, AT_RA = 252;
constexpr u32 JOINT_34 = 34;
constexpr f32 PAIR_SCALE = 1.5f;

struct PairSet {
  u32 effect, records[2][3];
};
constexpr PairSet KIND76_SET = {0x114D, {{0x09d58b50, 0x09d58b88, 0x09d58bd0}, {0x09d58c10, 0x09d58c48, 0x09d58c90}}};
constexpr PairSet OTHER_SET = {0x214D, {{0x09d58b50, 0x09d58b88, 0x09d58bf0}, {0x09d58c10, 0x09d58c48, 0x09d58cb0}}};

}  // namespace

// 0x09d3c058 em75_spawn_joint34_effect_pair: a0 the monster. For a monster in the area two
// class-0x21 effects at joint 34, each with its own roll and tilt draws.
constexpr kit::frame_layout EM75_SPAWN_JOINT34_EFFECT_PAIR_FRAME{FRAME, {{R_RA, AT_RA}, {R_S2, AT_S2}, {R_S1, AT_S1},
                                                                         {R_S0, AT_S0}, {kit::float_reg(20), AT_F20},
                                                                         {kit::float_reg(21), AT_F20 + 4},
                                                                         {kit::float_reg(22), AT_F20 + 8},
                                                                         {kit::float_reg(23), AT_F20 + 12}}};
KIT_BODY(em75_spawn_joint34_effect_pair) {
  KIT_BEGIN(em75_spawn_joint34_effect_pair);
  KIT_FRAME_OPEN(EM75_SPAWN_JOINT34_EFFECT_PAIR_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = at_sp(AT_POSITION);
    reg(R_A2) = JOINT_34;
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    store_quad(at_sp(AT_SCALE), PAIR_SCALE, PAIR_SCALE, PAIR_SCALE, 0.0f);
    reg(R_S2) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == 76 ? 1 : 0;
    for (reg(R_S0) = 0; reg(R_S0) < 2; reg(R_S0) = reg(R_S0) + 1) {
      MANAGED_RANDOM(3);
      store_quad(at_sp(AT_ROTATION), 0.0f, owner_yaw(reg(R_S1)), static_cast<f32>(kit::as_signed(reg(R_V0))), 0.0f);
      MANAGED_RANDOM(4);
      store_quad(at_sp(AT_TILT), 0.0f, 0.0f, radians_of(static_cast<f32>((reg(R_V0) & 0xFFFF) % 10) * 0.1f), 0.0f);
      {
        const PairSet& set = reg(R_S2) != 0 ? KIND76_SET : OTHER_SET;
        const u32* r = set.records[reg(R_S0)];
        stack_words({r[0], at_sp(AT_TILT), r[1], r[2]});
        effect_args(set.effect, kit::add(manager(), OBJECT_MANAGER_SET1_MODELS), kit::add(manager(), OBJECT_MANAGER_SET1_DRAWS),
                    74, 20, at_sp(AT_POSITION), at_sp(AT_ROTATION), at_sp(AT_SCALE));
      }
      KIT_CALL_NOADDR(5, game_sub::spawn_class21);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3c700 em75_spawn_effect11_on_entity: a0 the monster; a class-0x14 object at point 11
// unless its id is 0. 16-byte frame, ra +12.
constexpr kit::frame_layout EM75_SPAWN_EFFECT11_ON_ENTITY_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em75_spawn_effect11_on_entity) {
  KIT_BEGIN(em75_spawn_effect11_on_entity);
  KIT_FRAME_OPEN(EM75_SPAWN_EFFECT11_ON_ENTITY_FRAME);
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA) != 0) {
    reg(R_A1) = 11;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class14_at_entity_point);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
