// The em75 monster's mesh-group draw hook and its kind-75 group routine: before a group of the
// model is drawn every material takes the actor's base alpha, then the kind's routine hides,
// shows or scrolls its pieces by the actor's damage counters and flags. Main thread only, while a
// display list is open and em75 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The kind-75 routine's 32-byte frame: s0 the count +16, s1 the group +20, s2 the actor +24, ra
// +28.
constexpr u32 FRAME = 32, AT_S0 = 16, AT_S1 = 20, AT_S2 = 24, AT_RA = 28;
constexpr u32 KIND75_GROUPS = 7, KIND75_POSITIONS = 10, SCROLLING_GROUP = 2;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000;
constexpr u32 REGION_0 = 0, REGION_4 = 4, REGION_6 = 6;
constexpr u32 EFFECT_BIT = 0x20;

u32 region_counter(u32 actor, u32 region) { return psp_load_u8(actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * region); }
void hide(u32 material) { psp_store_u8(material + MODEL_MATERIAL_ALPHA, 0); }
bool state_bit0(u32 actor) { return (psp_load_u8(actor + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
bool effect_bit(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

}  // namespace

// 0x09d3dd60 em75_draw_group_hook: a0 the monster, a1 the group (its low halfword, signed). The
// routine of the monster's kind; another kind draws the group as it is. 16-byte frame, ra +12.
constexpr kit::frame_layout EM75_DRAW_GROUP_HOOK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em75_draw_group_hook) {
  KIT_BEGIN(em75_draw_group_hook);
  KIT_FRAME_OPEN(EM75_DRAW_GROUP_HOOK_FRAME);
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  {
    const u32 kind = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
    if (kind == 88) {
      KIT_CALL_NOADDR(1, em75_part_alpha_update);
    } else if (kind == 81) {
      KIT_CALL_NOADDR(2, em75_draw_group_kind81);
    } else if (kind == 76) {
      KIT_CALL_NOADDR(3, em75_draw_group_kind76);
    } else if (kind == 75) {
      KIT_CALL_NOADDR(4, em75_draw_group_kind75);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3dde8 em75_draw_group_kind75: a0 the monster, a1 the group. Group 2's texture scroll, then
// each material of the group: the base alpha, then the group's case through its table. The loop
// keeps s2 the actor, s1 the group, s0 the count, t2 the index byte, t1 the position, t0 the
// material, a0/a1/a2 the constants 2/3/1, v1 the position table and a3 the group's slot;
// 0x09d3dec4 is its head, 0x09d3e0b4 the next position, 0x09d3e0b8 the loop test, 0x09d3e0c8
// the return. The cases 0x09d3def0 .. 0x09d3e070 hide pieces by position, flags and damage.
constexpr kit::frame_layout EM75_DRAW_GROUP_KIND75_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S2, AT_S2}, {R_S1, AT_S1}, {R_S0, AT_S0}}};
KIT_ENTRIES(em75_draw_group_kind75, inner(0x09d3dec4), inner(0x09d3def0), inner(0x09d3df14), inner(0x09d3df3c),
            inner(0x09d3df7c), inner(0x09d3df9c), inner(0x09d3dfb0), inner(0x09d3dfc4), inner(0x09d3dfdc),
            inner(0x09d3dff4), inner(0x09d3e008), inner(0x09d3e01c), inner(0x09d3e034), inner(0x09d3e04c),
            inner(0x09d3e070), inner(0x09d3e0b4), inner(0x09d3e0b8), inner(0x09d3e0c8));
KIT_BODY(em75_draw_group_kind75) {
  KIT_BEGIN(em75_draw_group_kind75);
  KIT_FRAME_OPEN(EM75_DRAW_GROUP_KIND75_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_T2) = reg(R_V0);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE) == 75 && reg(R_S1) == SCROLLING_GROUP) {
    const f32 u = static_cast<f32>(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 63) / 64.0f;
    ge_word(GE_TEXTURE_OFFSET_U | std::bit_cast<u32>(u) >> 8);
  }
  reg(R_T1) = 0;
  if (reg(R_S0) == 0) goto kind75_return;
  reg(R_A0) = 2;
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  reg(R_V1) = EM75_KIND75_POSITION_CASES;
  reg(R_A3) = kit::add(EM75_KIND75_GROUP_CASES, kit::mul(4, reg(R_S1)));
kind75_item:
  KIT_LABEL(0x09d3dec4);
  reg(R_T0) = kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, psp_load_u8(reg(R_T2))));
  psp_store_u8(reg(R_T0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S1) < KIND75_GROUPS) KIT_JUMP(psp_load_u32(reg(R_A3)));
  goto kind75_next;

  KIT_LABEL(0x09d3def0);
  if (reg(R_T1) == reg(R_A2) && !state_bit0(reg(R_S2))) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3df14);
  if (reg(R_T1) == 0 && !effect_bit(reg(R_S2))) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3df3c);
  if (reg(R_T1) == reg(R_A0) && region_counter(reg(R_S2), REGION_0) >= 2) hide(reg(R_T0));
  if (reg(R_T1) == reg(R_A1) && region_counter(reg(R_S2), REGION_0) < 2) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3df7c);
  if (reg(R_T1) < KIND75_POSITIONS) KIT_JUMP(psp_load_u32(kit::add(reg(R_V1), kit::mul(4, reg(R_T1)))));
  goto kind75_next;
  KIT_LABEL(0x09d3df9c);
  if (region_counter(reg(R_S2), REGION_6) != 0) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3dfb0);
  if (region_counter(reg(R_S2), REGION_4) != 0) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3dfc4);
  if (region_counter(reg(R_S2), REGION_6) >= 2) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3dfdc);
  if (region_counter(reg(R_S2), REGION_4) >= 2) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3dff4);
  if (region_counter(reg(R_S2), REGION_6) == 0) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3e008);
  if (region_counter(reg(R_S2), REGION_4) == 0) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3e01c);
  if (region_counter(reg(R_S2), REGION_6) < 2) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3e034);
  if (region_counter(reg(R_S2), REGION_4) < 2) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3e04c);
  if (reg(R_T1) == reg(R_A0) && !state_bit0(reg(R_S2))) hide(reg(R_T0));
  goto kind75_next;
  KIT_LABEL(0x09d3e070);
  if (reg(R_T1) == 0 && effect_bit(reg(R_S2))) hide(reg(R_T0));
  if (reg(R_T1) == reg(R_A2) && !effect_bit(reg(R_S2))) hide(reg(R_T0));

kind75_next:
  KIT_LABEL(0x09d3e0b4);
  reg(R_T1) = reg(R_T1) + 1;
  KIT_LABEL(0x09d3e0b8);
  reg(R_T2) = reg(R_T2) + 1;
  if (kit::slt(reg(R_T1), reg(R_S0))) goto kind75_item;
kind75_return:
  KIT_LABEL(0x09d3e0c8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
