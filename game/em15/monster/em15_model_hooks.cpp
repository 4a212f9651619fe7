// The em15 model hooks: a part group's alpha with the parts the actor's state hides, the texture
// scroll of part group 2, and joint 37's rotation as the transpose of joint 35's.
// Main thread only, while em15 is switched in.
#include <cstring>

#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace game::em15 {
namespace {

constexpr u32 SCROLL_GROUP = 2;
constexpr u32 TEXTURE_OFFSET_U = 0x4A000000;
constexpr u32 LIST_SCRATCH = 28;

u32 bits_of(f32 f) {
  u32 u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Whether the part at position `i` of `group` is hidden by the actor's state.
bool hidden(u32 actor, u32 group, u32 i) {
  const bool shown_bit = (psp_load_u8(actor + GAME_ACTOR_FINAL_MARKS) & 1) != 0;
  if (group == 1) return i == 1 && !shown_bit;
  if (group == 3) return i == 1;
  if (group == 4) {
    if (i == 3) return true;
    if (i == 4) return !shown_bit;
    if (i == 5) return psp_load_u8(actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) == 0;
    if (i == 6) return psp_load_u8(actor + GAME_ACTOR_BYTE_1458) < 2;
  }
  return false;
}

}  // namespace

// 0x09d1b060 em15_part_group_refresh
// The loop keeps the list in t0 (and at +28 of the frame) and the position in t1.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em15_part_group_refresh, inner(0x09d1b150), inner(0x09d1b224));
KIT_BODY(em15_part_group_refresh) {
  KIT_BEGIN(em15_part_group_refresh);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  if (reg(R_S1) == SCROLL_GROUP) {
    f32 u = static_cast<f32>(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 63) / 64.0f;
    if (psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS) == 0) {
      if (psp_load_u8(reg(R_S2) + EM15_MONSTER_SCROLL_LATCH) != 0) {
        u = 0.0f;
      } else if (u == 0.0f) {
        psp_store_u8(reg(R_S2) + EM15_MONSTER_SCROLL_LATCH, 1);
      }
    }
    const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(cursor, (bits_of(u) >> 8) | TEXTURE_OFFSET_U);
    psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
  }
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  psp_store_u32(kit::add(reg(R_SP), LIST_SCRATCH), reg(R_V0));
  if (kit::as_signed(reg(R_S0)) < 1) KIT_JUMP(0x09d1b224);
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = 0;
  for (;;) {
    KIT_LABEL(0x09d1b150);
    {
      const u32 record = kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_DRAWN_ENTRIES),
                                  MODEL_MATERIAL_SIZE * psp_load_u8(kit::add(reg(R_T0), reg(R_T1))));
      psp_store_u8(record + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
      if (hidden(reg(R_S2), reg(R_S1), reg(R_T1))) psp_store_u8(record + MODEL_MATERIAL_ALPHA, 0);
    }
    reg(R_T1) = reg(R_T1) + 1;
    if (kit::as_signed(reg(R_T1)) >= kit::as_signed(reg(R_S0))) break;
  }
  KIT_LABEL(0x09d1b224);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b240 em15_joint37_from_joint35
// Joint 35 is kept at +0 of the frame while joint 37 is looked up.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em15_joint37_from_joint35) {
  KIT_BEGIN(em15_joint37_from_joint35);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 35;
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  psp_store_u32(reg(R_SP), reg(R_V0));
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 37;
  KIT_CALL_NOADDR(2, eboot::model_joint_at);
  {
    const u32 j35 = psp_load_u32(reg(R_SP)) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL, j37 = reg(R_V0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
    for (u32 r = 0; r < 3; ++r)
      for (u32 c = 0; c < 3; ++c) psp_store_u32(j37 + 16 * r + 4 * c, psp_load_u32(j35 + 16 * c + 4 * r));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
