// The em59 monster's part-group display: the opacity of each part of a group (the model's, or the
// fade level's, with single parts switched off by the monster's state), the texture scroll of the
// groups 5 to 7, and the fade target the per-frame update moves toward. Main thread only, while
// em59 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_geometry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;

// The set-up's 32-byte frame, its slots chosen here: s0 (the monster) +0, s1 (the group) +4, s2
// (the parts in the group) +8, s3 (the group's part list) +12, s4 (the list index) +16, ra +28.
constexpr u32 FRAME = 32;
constexpr u32 NO_SCROLL = 0xFFFF;
constexpr f32 SCROLL_STEP = 0.03125f;
constexpr u32 TEXTURE_U_OFFSET = 0x4A000000;
constexpr u32 OPAQUE = 255;

bool scrolled_group(u32 g) { return g == 5 || g == 6 || g == 7; }

// The opacity byte of the part at list index i of the group.
u32 part_opacity_address(u32 m, u32 list, u32 i) {
  const u32 p = psp_load_u8(kit::add(list, i));
  return kit::add(psp_load_u32(m + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, p)) + MODEL_MATERIAL_ALPHA;
}

bool part_condition_off(u32 m) { return kit::as_signed(kit::sext8(psp_load_u8(m + GAME_ACTOR_PART_STATE))) <= 0; }

}  // namespace

// 0x09d26528 em59_part_group_set_display: a0 the monster, a1 the group (signed 16 bits); no result.
// The loop head 0x09d26584 runs with s0 to s4 as set; the exit 0x09d2675c restores and returns.
constexpr kit::frame_layout EM59_PART_GROUP_SET_DISPLAY_FRAME{
    FRAME, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em59_part_group_set_display, inner(0x09d26584), inner(0x09d2675c));
KIT_BODY(em59_part_group_set_display) {
  KIT_BEGIN(em59_part_group_set_display);
  KIT_FRAME_OPEN(EM59_PART_GROUP_SET_DISPLAY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  reg(R_S3) = reg(R_V0);
  reg(R_S4) = 0;
  if (reg(R_S2) == 0) goto leave;
  KIT_LABEL(0x09d26584);  // part i of the group
  while (reg(R_S4) < reg(R_S2)) {
    {
      const u32 opacity = part_opacity_address(reg(R_S0), reg(R_S3), reg(R_S4));
      psp_store_u8(opacity, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
      if (!scrolled_group(reg(R_S1))) psp_store_u8(opacity, psp_load_u8(reg(R_S0) + EM59_MONSTER_FADE_LEVEL));
    }
    if ((reg(R_S1) == 1 && reg(R_S4) == 1) || (reg(R_S1) == 4 && reg(R_S4) == 0)) {
      if (part_condition_off(reg(R_S0))) psp_store_u8(part_opacity_address(reg(R_S0), reg(R_S3), reg(R_S4)), 0);
    } else if ((reg(R_S1) == 2 || reg(R_S1) == 5) && (reg(R_S4) == 1 || reg(R_S4) == 2)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, game_task::actor_halfword_1908_get);
      if (((reg(R_V0) & 0xFF) == 1) == (reg(R_S4) == 1)) psp_store_u8(part_opacity_address(reg(R_S0), reg(R_S3), reg(R_S4)), 0);
    } else if (reg(R_S1) == 8 && reg(R_S4) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_halfword_1908_get);
      if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(part_opacity_address(reg(R_S0), reg(R_S3), reg(R_S4)), 0);
    } else if (reg(R_S1) == 8 && reg(R_S4) == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em59_part_state_code);
      if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(part_opacity_address(reg(R_S0), reg(R_S3), reg(R_S4)), 0);
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
leave:
  KIT_LABEL(0x09d2675c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26788 em59_part_group_draw_setup: a0 the monster, a1 the group (signed 16 bits); v0 = 1 to
// draw it. The groups 5 to 7 write their texture U offset into the open GE list.
KIT_BODY(em59_part_group_draw_setup) {
  KIT_ENTER(em59_part_group_draw_setup);
  const u32 m = reg(R_A0), g = kit::sext16(reg(R_A1) & 0xFFFF);
  if (!scrolled_group(g)) {
    reg(R_V0) = psp_load_u8(m + EM59_MONSTER_FADE_LEVEL) != 0 ? 1 : 0;
    KIT_RETURN();
  }
  if (g == 7 && (psp_load_u8(m + GAME_ACTOR_FINAL_MARKS) & 1) != 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 s = psp_load_u16(m + EM59_MONSTER_MODE_HOLD);
  const f32 u = s != NO_SCROLL ? 1.0f - static_cast<f32>(s) * SCROLL_STEP : (g == 7 ? 0.75f : 0.0f);
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, TEXTURE_U_OFFSET | (std::bit_cast<u32>(u) >> 8));
  psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09d26a30 em59_fade_target: a0 the monster; v0 = 0 when the class's query answers 1, else 255.
// 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_FADE_TARGET_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em59_fade_target) {
  KIT_BEGIN(em59_fade_target);
  KIT_FRAME_OPEN(EM59_FADE_TARGET_FRAME);
  KIT_CALL_TO_NOADDR(1, geometry::virtual_of(reg(R_A0), EM59_MONSTER_VT_MODE_QUERY));
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 0 : OPAQUE;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
