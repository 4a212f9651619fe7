// Small routines of the em54 actor: its own task objects of classes 30 and 35, the effect pair
// at joint 39, the low-hit-points and hold-byte queries, the class destructor and two empty
// routines. Game thread only, while em54 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 EFFECT_JOINT = 39;
constexpr f32 OFFSET_Y = -25.0f, OFFSET_Z = 60.0f;
constexpr u32 CLASS10_BYTE = 6, CLASS10_VARIANT = 1;
constexpr f32 SMALL_SHARE = std::bit_cast<f32>(0x3E99999Au), LARGE_SHARE = std::bit_cast<f32>(0x3ECCCCCDu);

bool small_kind(u32 a) {
  const u32 k = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return k == 54 || k == 60;
}

}  // namespace

// 0x09d2e2e0 em54_spawn_own_objects: a0 the actor, a1 the selector; v0 = the factory's object or
// 0. Class 30 for kinds 54 and 60, class 35 for the others. 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_SPAWN_OWN_OBJECTS_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em54_spawn_own_objects) {
  KIT_BEGIN(em54_spawn_own_objects);
  KIT_FRAME_OPEN(EM54_SPAWN_OWN_OBJECTS_FRAME);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  if (small_kind(reg(R_A1))) {
    KIT_CALL_NOADDR(1, game_task::spawn_task_object_em54_b);
  } else {
    KIT_CALL_NOADDR(2, game_task::spawn_task_object_em54_c);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2e338 em54_spawn_effects_near_joint39: a0 the actor. In the player's area, a class-02 and a
// class-10 effect at joint 39 + (-25) its Y axis + 60 its Z axis. 48-byte frame: s0 (actor) +8,
// ra +12, the offset +16..+24, the point +32..+40.
constexpr kit::frame_layout EM54_SPAWN_EFFECTS_NEAR_JOINT39_FRAME{
    48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em54_spawn_effects_near_joint39) {
  KIT_BEGIN(em54_spawn_effects_near_joint39);
  KIT_FRAME_OPEN(EM54_SPAWN_EFFECTS_NEAR_JOINT39_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = EFFECT_JOINT;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  {
    const u32 m = reg(R_V0), sp = reg(R_SP);
    psp_store_float(sp + 16, 0.0f);
    psp_store_float(sp + 20, OFFSET_Y);
    psp_store_float(sp + 24, OFFSET_Z);
    for (u32 k = 0; k < 3; ++k) {
      const f32 turned = psp_load_float(sp + 16) * psp_load_float(m + 4 * k) +
                         psp_load_float(sp + 20) * psp_load_float(m + 16 + 4 * k) +
                         psp_load_float(sp + 24) * psp_load_float(m + 32 + 4 * k);
      psp_store_float(sp + 32 + 4 * k, psp_load_float(m + 48 + 4 * k) + turned);
    }
  }
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF;
  KIT_CALL_NOADDR(3, game_sub::spawn_class02_at_position_unit);
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = CLASS10_BYTE;
  reg(R_A2) = CLASS10_VARIANT;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(4, game_sub::spawn_class10_at_position_random);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2e410 em54_hp_low_test: a0 the actor; v0 = 1 when its hit points are at most 30 % (kinds 54
// and 60, counter +1401 at 0) or 40 % (others, counter below 2) of the maximum, outside states 1
// and 2.
KIT_BODY(em54_hp_low_test) {
  KIT_ENTER(em54_hp_low_test);
  {
    const u32 a = reg(R_A0), state = psp_load_u8(a + GAME_ACTOR_GROUND);
    reg(R_V0) = 0;
    if (state != 1 && state != 2) {
      const bool small = small_kind(a);
      const f32 share = small ? SMALL_SHARE : LARGE_SHARE;
      const u32 limit = kit::sext16(
          kit::trunc_w(share * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(a + GAME_ACTOR_HIT_POINTS_MAX))))) &
          0xFFFF);
      const u32 counter = kit::sext8(psp_load_u8(a + GAME_ACTOR_PART_STATE));
      if (!kit::slt(limit, kit::sext16(psp_load_u16(a + GAME_ACTOR_HIT_POINTS)))) {
        reg(R_V0) = small ? (counter == 0 ? 1u : 0u) : kit::slt(counter, 2);
      }
    }
  }
  KIT_RETURN();
}

// 0x09d2e978: returns at once.
KIT_BODY(psp_func_09D2E978) {
  KIT_ENTER(psp_func_09D2E978);
  KIT_RETURN();
}

// 0x09d2e980 em54_state_byte74_test: a0 the actor, a1 the selector (low byte); v0 = 1 for
// selector 1 with the hold byte set, else 0; a0 is left at the work block.
KIT_BODY(em54_state_byte74_test) {
  KIT_ENTER(em54_state_byte74_test);
  reg(R_A0) = kit::add(reg(R_A0), EM54_MONSTER_WORK_BLOCK);
  reg(R_V0) = (reg(R_A1) & 0xFF) == 1 && psp_load_u8(reg(R_A0) + (EM54_MONSTER_HOLD - EM54_MONSTER_WORK_BLOCK)) != 0 ? 1u : 0u;
  KIT_RETURN();
}

// 0x09d2eb30 em54_actor_destructor: a0 the object or 0, a1 the delete flag (s16); v0 = a0.
// 16-byte frame: s0 (flag) +4, s1 (object) +8, ra +12.
constexpr kit::frame_layout EM54_ACTOR_DESTRUCTOR_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em54_actor_destructor) {
  KIT_BEGIN(em54_actor_destructor);
  KIT_FRAME_OPEN(EM54_ACTOR_DESTRUCTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_S1) != 0) {
    psp_store_u32(reg(R_S1), ACTOR_QUERIES_CLASS_TABLE);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_base_destructor);
    if (kit::as_signed(kit::sext16(reg(R_S0) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);
    }
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2eb90: returns at once.
KIT_BODY(psp_func_09D2EB90) {
  KIT_ENTER(psp_func_09D2EB90);
  KIT_RETURN();
}

}  // namespace game::em54
