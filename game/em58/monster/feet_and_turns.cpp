// The em58 monster's feet and its turns during a motion: the foot states of its four legs set
// from their joints' heights over the floor, the landing effect of a leg whose foot comes down,
// and the fixed yaw steps in frame windows of the layer-0 motion.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 LEGS = 4;
constexpr u32 FEET = 2;
constexpr u32 ON_GROUND = 0;
constexpr u32 IN_AIR = 1;
constexpr u32 LANDED = 2;
constexpr f32 REQUERY_HEIGHT = 1000.0f;
constexpr u32 LANDING_KIND = 3;
constexpr f32 LANDING_SCALE = 10.0f;
constexpr u32 F20_SLOT = 16;

bool in_current_area(u32 m) {
  return psp_load_u16(m + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
}

// The foot (s1 = leg, s2 = foot) as an index of the joint table and the state bytes.
u32 foot_index() { return kit::add(kit::sll(reg(R_S1), 1), reg(R_S2)); }

// The registers of model_joint_position_get for the foot's joint into the point at `point`.
void joint_args(u32 point) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = point;
  reg(R_A2) = kit::sext8(psp_load_u8(EM58_FOOT_JOINTS + foot_index()));
}

void floor_args(u32 point) {
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = point;
}

}  // namespace

// 0x09d211d0 em58_foot_contact_reset: a0 = monster; each foot's state from its joint over the
// floor (0 at or below, else 1), all 0 outside the current area. 48-byte frame: s0 = monster at
// +8, s1 = leg at +12, s2 = foot at +16, s3 at +20, s4 = in the current area at +24, ra at +28,
// the point at +32; 0x09d21200 starts a leg, 0x09d21204 a foot.
constexpr kit::frame_layout EM58_FOOT_CONTACT_RESET_FRAME{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(em58_foot_contact_reset, inner(0x09d21200), inner(0x09d21204));
KIT_BODY(em58_foot_contact_reset) {
  KIT_BEGIN(em58_foot_contact_reset);
  KIT_FRAME_OPEN(EM58_FOOT_CONTACT_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = in_current_area(reg(R_S0)) ? 1 : 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09d21200);  // a leg
leg:
  reg(R_S2) = 0;
  KIT_LABEL(0x09d21204);  // a foot
foot:
  if (reg(R_S4) != 0) {
    joint_args(kit::add(reg(R_SP), 32));
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    floor_args(kit::add(reg(R_SP), 32));
    KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + foot_index(),
                 psp_load_float(kit::add(reg(R_SP), 36)) <= guest_regs.f[0] ? ON_GROUND : IN_AIR);
  } else {
    psp_store_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + foot_index(), ON_GROUND);
  }
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < FEET) goto foot;
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < LEGS) goto leg;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d212c0 em58_foot_contact_update: a0 = monster; in the current area, a foot on the ground
// that rises goes into the air, and one in the air that comes down (on the floor under it, or
// under a point 1000.0 higher) makes a class-0x0d landing effect and marks both feet of its leg
// landed. 64-byte frame: f20 = the floor at +16, s0 = monster at +24, s1 = leg at +28, s2 = foot
// at +32, s3 = the point's height at +36, s4 at +40, ra at +44, the point at +48; 0x09d21310
// starts a leg, 0x09d21318 a foot, 0x09d21420 returns.
constexpr kit::frame_layout EM58_FOOT_CONTACT_UPDATE_FRAME{64, {{R_RA, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32},
                                                                {R_S1, 28}, {R_S0, 24},
                                                                {kit::float_reg(20), F20_SLOT}}};
KIT_ENTRIES(em58_foot_contact_update, inner(0x09d21310), inner(0x09d21318), inner(0x09d21420));
KIT_BODY(em58_foot_contact_update) {
  KIT_BEGIN(em58_foot_contact_update);
  KIT_FRAME_OPEN(EM58_FOOT_CONTACT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!in_current_area(reg(R_S0))) goto done;
  reg(R_S1) = 0;
  KIT_LABEL(0x09d21310);  // a leg
leg:
  reg(R_S2) = 0;
  KIT_LABEL(0x09d21318);  // a foot
foot:
  joint_args(kit::add(reg(R_SP), 48));
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  floor_args(kit::add(reg(R_SP), 48));
  KIT_CALL_NOADDR(2, game_sub::collision_floor_height_below);
  guest_regs.f[20] = guest_regs.f[0];
  reg(R_S3) = psp_load_u32(kit::add(reg(R_SP), 52));
  reg(R_S4) = kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + foot_index()));
  if (reg(R_S4) == ON_GROUND) {
    if (std::bit_cast<f32>(reg(R_S3)) > guest_regs.f[20]) {
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + foot_index(), IN_AIR);
    }
  } else if (reg(R_S4) == IN_AIR) {
    if (std::bit_cast<f32>(reg(R_S3)) > guest_regs.f[20]) {
      psp_store_float(kit::add(reg(R_SP), 52), std::bit_cast<f32>(reg(R_S3)) + REQUERY_HEIGHT);
      floor_args(kit::add(reg(R_SP), 48));
      KIT_CALL_NOADDR(3, game_sub::collision_floor_height_below);
      guest_regs.f[20] = guest_regs.f[0];
      psp_store_u32(kit::add(reg(R_SP), 52), reg(R_S3));
    }
    if (std::bit_cast<f32>(reg(R_S3)) <= guest_regs.f[20]) {
      psp_store_float(kit::add(reg(R_SP), 52), guest_regs.f[20]);
      reg(R_A0) = kit::add(reg(R_SP), 48);
      reg(R_A1) = LANDING_KIND;
      guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * LANDING_SCALE;
      KIT_CALL_NOADDR(4, game_sub::spawn_class0d_at_position);
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + kit::sll(reg(R_S1), 1), LANDED);
      psp_store_u8(reg(R_S0) + EM58_MONSTER_FOOT_CONTACT + kit::sll(reg(R_S1), 1) + 1, LANDED);
    }
  }
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (reg(R_S2) < FEET) goto foot;
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < LEGS) goto leg;
  KIT_LABEL(0x09d21420);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame window [A, B) of layer 0 adds STEP to the yaw (calls N1 and N2).
#define EM58_TURN_WINDOW(N, A, B, STEP)                                                          \
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);                                          \
  reg(R_A1) = 0;                                                                                 \
  guest_regs.f[12] = (A);                                                                        \
  KIT_CALL_NOADDR(N##1, eboot::animation_frame_reached_test);                                    \
  if (reg(R_V0) == 1) {                                                                          \
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);                                        \
    reg(R_A1) = 0;                                                                               \
    guest_regs.f[12] = (B);                                                                      \
    KIT_CALL_NOADDR(N##2, eboot::animation_frame_reached_test);                                  \
    if (reg(R_V0) == 0) {                                                                        \
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW), (STEP))); \
    }                                                                                            \
  }

// 0x09d21470 em58_turn_pattern_step: a0 = monster, a1 = pattern (signed byte, 0 to 3). Frames 2 to
// 21 turn by 546 (up for 1 and 3, down for 0 and 2); then 44 to 73 by 606 (up for 0, down for 1)
// or 70 to 109 by 546 (up for 2, down for 3). 16-byte frame: s0 = pattern at +4, s1 = monster at
// +8, ra at +12.
constexpr kit::frame_layout EM58_TURN_PATTERN_STEP_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em58_turn_pattern_step) {
  KIT_BEGIN(em58_turn_pattern_step);
  KIT_FRAME_OPEN(EM58_TURN_PATTERN_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (reg(R_S0) < 4) {
    EM58_TURN_WINDOW(1, 2.0f, 22.0f, (reg(R_S0) == 1 || reg(R_S0) == 3) ? 546u : kit::neg(546))
    if (reg(R_S0) == 3) {
      EM58_TURN_WINDOW(2, 70.0f, 110.0f, kit::neg(546))
    } else if (reg(R_S0) == 2) {
      EM58_TURN_WINDOW(3, 70.0f, 110.0f, 546u)
    } else if (reg(R_S0) == 1) {
      EM58_TURN_WINDOW(4, 44.0f, 74.0f, kit::neg(606))
    } else {
      EM58_TURN_WINDOW(5, 44.0f, 74.0f, 606u)
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_TURN_WINDOW

}  // namespace game::em58
