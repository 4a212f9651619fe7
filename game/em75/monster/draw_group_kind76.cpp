// The em75 monster's kind-76 mesh-group routine: texture scrolls for groups 2, 8 and 9, then each
// material at the base alpha and its group's case: pieces hidden by damage, broken-part bits, mode
// and motion, textures switched by the effect bit, and grey pulses into the material colours or
// the GE's fixed blend colour. Main thread only, while a display list is open and em75 holds the
// monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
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

// The 48-byte frame: the pulse's result float at +0, s0 .. s5 at +16 .. +36, ra +44.
constexpr u32 FRAME = 48, AT_RESULT = 0, AT_S0 = 16, AT_RA = 44;
constexpr u32 KIND76_GROUPS = 10;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_FIX_A = 0xE0000000;
constexpr f32 SCROLL_FACTOR = std::bit_cast<f32>(0x3d3c6a7fu);  // 0.046
constexpr u32 MOTION_1065 = 1065, MOTION_1083 = 1083, EFFECT_BIT = 0x20;

u32 actor() { return reg(R_S4); }
u32 clock() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
u32 counter(u32 region) { return psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * region); }
bool mode_bit() { return (psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
bool effect_bit() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }
bool special_motion() {
  const u32 m = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
  return m == MOTION_1065 || m == MOTION_1083;
}
void hide() { psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0); }
// Texture pair a/b: b with the effect bit, a without.
void texture_pair(u32 a, u32 b) { psp_store_u8(reg(R_S0) + MODEL_MATERIAL_TEXTURE, effect_bit() ? b : a); }
void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
void texture_u(f32 value) { ge_word(GE_TEXTURE_OFFSET_U | std::bit_cast<u32>(value) >> 8); }
void fix_grey(u32 g) { ge_word(GE_FIX_A | kit::mul(g & 0xFF, 0x010101)); }
// The grey level of the pulse from the looked-up value in the frame's result slot.
u32 pulse_grey() { return kit::trunc_w(psp_load_float(kit::add(reg(R_SP), AT_RESULT)) * 255.0f) & 0xFF; }

}  // namespace

// The pulse curve at (clock mod 96) + PHASE into the frame's result slot; N numbers the call.
#define EM75_K76_PULSE(N, PHASE)                                                   \
  do {                                                                             \
    guest_regs.f[12] = static_cast<f32>(clock() % 96 + (PHASE));                   \
    kit::reg(R_A1) = EM75_PULSE_CURVE;                                             \
    kit::reg(R_A2) = kit::add(kit::reg(R_SP), AT_RESULT);                          \
    KIT_CALL_NOADDR(N, eboot::key_lerp_scalar);                                    \
  } while (0)
// A jump through a position table for positions FIRST .. FIRST + SLOTS - 1.
#define EM75_K76_POSITIONS(TABLE, FIRST, SLOTS)                                                     \
  if (kit::sub(reg(R_S1), (FIRST)) < (SLOTS)) {                                                     \
    reg(R_V1) = psp_load_u32(kit::add((TABLE), kit::mul(4, kit::sub(reg(R_S1), (FIRST)))));         \
    KIT_JUMP(reg(R_V1));                                                                            \
  }                                                                                                 \
  goto k76_next

// 0x09d3e0e0 em75_draw_group_kind76: a0 the monster, a1 the group. The loop keeps s4 the actor, s3
// the group, s5 the count, s2 the index byte, s1 the position, s0 the material and v1 the case
// taken; 0x09d3e228 is its head, 0x09d3e264 .. 0x09d3eae8 the cases, 0x09d3ebd4 the next
// position, 0x09d3ebd8 the loop test and 0x09d3ebe8 the return.
KIT_ENTRIES(em75_draw_group_kind76, inner(0x09d3e228), inner(0x09d3e264), inner(0x09d3e2bc), inner(0x09d3e2e4),
            inner(0x09d3e30c), inner(0x09d3e324), inner(0x09d3e348), inner(0x09d3e360), inner(0x09d3e380),
            inner(0x09d3e398), inner(0x09d3e3b0), inner(0x09d3e3dc), inner(0x09d3e3f4), inner(0x09d3e40c),
            inner(0x09d3e424), inner(0x09d3e43c), inner(0x09d3e464), inner(0x09d3e48c), inner(0x09d3e4b4),
            inner(0x09d3e4d8), inner(0x09d3e5c8), inner(0x09d3e5f0), inner(0x09d3e618), inner(0x09d3e660),
            inner(0x09d3e6a4), inner(0x09d3e700), inner(0x09d3e74c), inner(0x09d3e798), inner(0x09d3e988),
            inner(0x09d3eae8), inner(0x09d3ebd4), inner(0x09d3ebd8), inner(0x09d3ebe8));
constexpr kit::frame_layout EM75_DRAW_GROUP_KIND76_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S5, AT_S0 + 20}, {R_S4, AT_S0 + 16}, {R_S3, AT_S0 + 12}, {R_S2, AT_S0 + 8},
            {R_S1, AT_S0 + 4}, {R_S0, AT_S0}}};
KIT_BODY(em75_draw_group_kind76) {
  KIT_BEGIN(em75_draw_group_kind76);
  KIT_FRAME_OPEN(EM75_DRAW_GROUP_KIND76_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MODEL_DATA);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S3) == 9 || reg(R_S3) == 8) {
    texture_u(psp_load_float(EM75_SCROLL_STEPS + 4 * (clock() % 6)) * SCROLL_FACTOR);
  } else if (reg(R_S3) == 2) {
    texture_u(static_cast<f32>(clock() & 63) / 64.0f);
  }
  reg(R_S1) = 0;
  if (reg(R_S5) == 0) goto k76_return;
k76_item:
  KIT_LABEL(0x09d3e228);
  reg(R_S0) = kit::add(psp_load_u32(actor() + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, psp_load_u8(reg(R_S2))));
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(actor() + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S3) < KIND76_GROUPS) {
    reg(R_V1) = psp_load_u32(kit::add(EM75_KIND76_GROUP_CASES, kit::mul(4, reg(R_S3))));
    KIT_JUMP(reg(R_V1));
  }
  goto k76_next;

  KIT_LABEL(0x09d3e264);
  if (reg(R_S1) == 3 && !mode_bit()) hide();
  if (reg(R_S1) == 1) texture_pair(4, 6);
  goto k76_next;
  KIT_LABEL(0x09d3e2bc);
  if (reg(R_S1) == 0 && !effect_bit()) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e2e4);
  EM75_K76_POSITIONS(EM75_KIND76_POSITION_CASES_A, 0, 9);
  KIT_LABEL(0x09d3e30c);
  if (counter(0) >= 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e324);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_halfword_1908_get, actor(), 1);
  if (reg(R_V0) == 1) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e348);
  if (counter(0) < 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e360);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_halfword_1908_get, actor(), 1);
  if (reg(R_V0) != 1) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e380);
  if (counter(2) >= 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e398);
  if (counter(2) < 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e3b0);
  EM75_K76_POSITIONS(EM75_KIND76_POSITION_CASES_B, 3, 8);
  KIT_LABEL(0x09d3e3dc);
  if (counter(6) >= 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e3f4);
  if (counter(4) >= 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e40c);
  if (counter(6) < 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e424);
  if (counter(4) < 2) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e43c);
  texture_pair(3, 5);
  goto k76_next;
  KIT_LABEL(0x09d3e464);
  texture_pair(2, 5);
  goto k76_next;
  KIT_LABEL(0x09d3e48c);
  if (special_motion()) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e4b4);
  if (!special_motion()) hide();
  goto k76_next;
  KIT_LABEL(0x09d3e4d8);  // position 1 pulses grey into the material colours with the effect bit
  if (reg(R_S1) == 0) {
    texture_pair(4, 6);
  } else if (reg(R_S1) == 1) {
    texture_pair(4, 6);
    if (effect_bit()) {
      EM75_K76_PULSE(5, 0);
      {
        const u32 g = pulse_grey();
        for (u32 k = 0; k < 3; ++k) {
          psp_store_u8(reg(R_S0) + MODEL_MATERIAL_DIFFUSE + k, g);
          psp_store_u8(reg(R_S0) + MODEL_MATERIAL_AMBIENT + k, g);
        }
      }
    }
  }
  goto k76_next;
  KIT_LABEL(0x09d3e5c8);
  EM75_K76_POSITIONS(EM75_KIND76_POSITION_CASES_C, 0, 7);
  KIT_LABEL(0x09d3e5f0);
  texture_pair(4, 6);
  goto k76_next;
  KIT_LABEL(0x09d3e618);
  KIT_CALL_NOADDR_WITH(6, game_task::actor_halfword_1908_get, actor(), 2);
  if (reg(R_V0) == 1) {
    hide();
  } else {
    texture_pair(4, 6);
  }
  goto k76_next;
  KIT_LABEL(0x09d3e660);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_halfword_1908_get, actor(), 2);
  if (reg(R_V0) != 1) {
    hide();
  } else {
    texture_pair(4, 6);
  }
  goto k76_next;
  KIT_LABEL(0x09d3e6a4);
  if (!mode_bit() || special_motion()) {
    hide();
  } else {
    texture_pair(4, 6);
  }
  goto k76_next;
  KIT_LABEL(0x09d3e700);
  if (special_motion()) {
    hide();
  } else {
    texture_pair(4, 6);
  }
  goto k76_next;
  KIT_LABEL(0x09d3e74c);
  if (!special_motion()) {
    hide();
  } else {
    texture_pair(4, 6);
  }
  goto k76_next;
  KIT_LABEL(0x09d3e798);  // the blend colour: pulses at positions 0 and 1, the base alpha after
  if (reg(R_S1) == 0 || reg(R_S1) == 1) {
    if (!effect_bit()) {
      hide();
    } else {
      EM75_K76_PULSE(8, reg(R_S1) == 0 ? 4 : 8);
      fix_grey(pulse_grey());
    }
  } else {
    fix_grey(psp_load_u8(actor() + GAME_ACTOR_FADE_LEVEL));
  }
  goto k76_next;
  KIT_LABEL(0x09d3e988);
  if (reg(R_S1) == 0) {
    if (!effect_bit()) {
      hide();
    } else {
      EM75_K76_PULSE(9, 0);
      fix_grey(pulse_grey());
    }
  } else if (reg(R_S1) == 1) {
    if (!effect_bit() || special_motion()) hide();
  } else if (reg(R_S1) == 2) {
    if (!effect_bit() || !special_motion()) hide();
  }
  goto k76_next;
  KIT_LABEL(0x09d3eae8);
  if (reg(R_S1) == 0) {
    if (!effect_bit() || mode_bit()) {
      hide();
    } else {
      EM75_K76_PULSE(10, 4);
      fix_grey(pulse_grey());
    }
  }

k76_next:
  KIT_LABEL(0x09d3ebd4);
  reg(R_S1) = reg(R_S1) + 1;
  KIT_LABEL(0x09d3ebd8);
  reg(R_S2) = reg(R_S2) + 1;
  if (kit::slt(reg(R_S1), reg(R_S5))) goto k76_item;
k76_return:
  KIT_LABEL(0x09d3ebe8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
