// The em14 monster's mesh-group material states: every listed material takes the monster's
// alpha, the state bytes +1458 and +696 hide some of them, and for kinds 26 and 44 the first
// material of group 0 is tinted by the ramp. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

constexpr u32 RAMP_TOP = 60;
constexpr u32 RED_FACTOR_BITS = 0x3E30B0B0u, GREEN_FACTOR_BITS = 0x3F4DCDCEu;

enum class Variant { k14, k26 };

// Whether the rule of the variant hides position i of group g.
bool hidden(Variant v, u32 monster, u32 g, u32 i) {
  const u32 state = psp_load_u8(monster + GAME_ACTOR_BYTE_1458);
  const bool kept_by_696 = (psp_load_u8(monster + GAME_ACTOR_FINAL_MARKS) & 1) != 0;
  if (g == 0) {
    if (v == Variant::k14) return (i == 3 && state >= 2) || (i == 4 && state > 0) || i == 6;
    return (i == 4 && state >= 2) || i == 7;
  }
  if (g == 1) return i == 2 && !kept_by_696;
  if (g == 2) {
    if (i == 4) return true;
    if (i == 5) return !kept_by_696;
    if (i == 6) return state < 2;
    if (i == 7) return v == Variant::k14 && state == 0;
  }
  return false;
}

// The material loop shared by the two variants: s0 the monster, s1 the group, s2 the list, t0
// the count, t1 the position; t2/t3 the tint (kinds 26/44). Returns through the caller's tail.
void material_pass(Variant v) {
  for (; reg(R_T1) < reg(R_T0); reg(R_T1) = kit::add(reg(R_T1), 1)) {
    const u32 n = psp_load_u8(kit::add(reg(R_S2), reg(R_T1)));
    const u32 material = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, n));
    psp_store_u8(material + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
    const u32 g = kit::sext16(reg(R_S1) & 0xFFFF);
    if (hidden(v, reg(R_S0), g, reg(R_T1))) psp_store_u8(material + MODEL_MATERIAL_ALPHA, 0);
    if (v == Variant::k26 && g == 0 && reg(R_T1) == 0) {
      psp_store_u8(material + MODEL_MATERIAL_DIFFUSE, reg(R_T2) & 0xFF);
      psp_store_u8(material + MODEL_MATERIAL_DIFFUSE + 1, reg(R_T3) & 0xFF);
      psp_store_u8(material + MODEL_MATERIAL_DIFFUSE + 2, reg(R_T3) & 0xFF);
    }
  }
}

}  // namespace

// 0x09d1b200 em14_mesh_group_refresh: a0 the monster, a1 the group; the variant of the kind
// (44, 26, 43, 14), any other kind nothing.
KIT_BODY(em14_mesh_group_refresh) {
  KIT_BEGIN(em14_mesh_group_refresh);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 44 || kind == 26) KIT_TAIL(em14_mesh_group_refresh_k26);
    if (kind == 43 || kind == 14) KIT_TAIL(em14_mesh_group_refresh_k14);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09d1b268 em14_mesh_group_refresh_k14: a0 the monster, a1 the group (signed low halfword).
// 16-byte frame: s0 (monster) +0, s1 (group) +4, s2 (list) +8, ra +12; the loop 0x09d1b2cc keeps
// the count in t0 and the position in t1; 0x09d1b3d4 is the exit.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em14_mesh_group_refresh_k14, inner(0x09d1b2cc), inner(0x09d1b3d4));
KIT_BODY(em14_mesh_group_refresh_k14) {
  KIT_BEGIN(em14_mesh_group_refresh_k14);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0);  // the count, until the list is known
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_T0) = reg(R_S2) & 0xFF;
  reg(R_S2) = reg(R_V0);
  reg(R_T1) = 0;
  if (reg(R_T0) != 0) {
    KIT_LABEL(0x09d1b2cc);
    material_pass(Variant::k14);
  }
  KIT_LABEL(0x09d1b3d4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b3f0 em14_mesh_group_refresh_k26: a0 the monster, a1 the group. The tint of the ramp is
// computed first (red in t2, green and blue in t3). 32-byte frame: s0 +0, s1 +4, s2 +8, ra +12,
// f20 +16, f21 +20; the loop 0x09d1b4dc keeps the count in t0 and the position in t1; 0x09d1b610
// is the exit.
KIT_ENTRIES(em14_mesh_group_refresh_k26, inner(0x09d1b4dc), inner(0x09d1b610));
constexpr kit::frame_layout FRAME_OF_EM14_MESH_GROUP_REFRESH_K26{
    32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}, {kit::float_reg(20), 16}, {kit::float_reg(21), 20}}};
KIT_BODY(em14_mesh_group_refresh_k26) {
  KIT_BEGIN(em14_mesh_group_refresh_k26);
  KIT_FRAME_OPEN(FRAME_OF_EM14_MESH_GROUP_REFRESH_K26);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  {
    const f32 t = static_cast<f32>(kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM14_MONSTER_RAMP)))) /
                  static_cast<f32>(RAMP_TOP);
    guest_regs.f[20] = (1.0f - std::bit_cast<f32>(RED_FACTOR_BITS) * t) * 255.0f;
    guest_regs.f[21] = (1.0f - std::bit_cast<f32>(GREEN_FACTOR_BITS) * t) * 255.0f;
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0);  // the count, until the list is known
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_T0) = reg(R_S2) & 0xFF;
  reg(R_S2) = reg(R_V0);
  reg(R_T1) = 0;
  reg(R_T2) = kit::trunc_w(guest_regs.f[20]);
  reg(R_T3) = kit::trunc_w(guest_regs.f[21]);
  if (reg(R_T0) != 0) {
    KIT_LABEL(0x09d1b4dc);
    material_pass(Variant::k26);
  }
  KIT_LABEL(0x09d1b610);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
