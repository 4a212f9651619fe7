// The em02 monster's part appearance: the per-group method over the group's part records, the
// part rules of kinds 2, 36 and 71 by the part-variant levels of the set-up, and the colour
// effects of kinds 36 and 71 that follow the flag-phase step. Main thread only, while the
// model's display list is being built.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {


constexpr u32 PART_RECORD_COUNT = 32;
constexpr u32 KIND_2 = 2, KIND_36 = 36, KIND_71 = 71;
constexpr u32 RULES_FIRST_GROUP = 4;  // the constant the kind-36 rules' second entry expects in v1

constexpr u32 LEVEL_1410 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS;
constexpr u32 LEVEL_1450 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE;
constexpr u32 LEVEL_1466 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 7 * ACTOR_DAMAGE_GAUGE_SIZE;

constexpr u32 PHASE_LIMIT = 30;
constexpr f32 FULL = 255.0f, SHADE = 0.7f;
constexpr f32 RISE_BASE = 1.1f, FACTOR = 0.9f, FLOOR = 0.1f;
constexpr f32 PHASE_SPAN = 30.0f, RISE_SPAN_SET = 10.0f, RISE_SPAN_CLEAR = 20.0f, FADE_SPAN = 60.0f;
constexpr f32 DEGREES = 360.0f, TURN_UNITS = 65536.0f, TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 SWAY = 0.15f;
constexpr u32 TICK_MASK = 0x7F, TICK_SCALE = 512;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_FIXED_COLOUR_A = 0xE0000000;
constexpr u32 VCST_2_OVER_PI = 5, VSIN = 8, V_ANGLE = 0x00, V_SCALE = 0x01;

u32 level(u32 m, u32 field) { return psp_load_u8(m + field); }
void off(u32 record) { psp_store_u8(record + MODEL_MATERIAL_ALPHA, 0); }
void off_if(u32 record, bool c) {
  if (c) off(record);
}
u32 colour_byte(f32 v) { return kit::trunc_w(v) & 0xFF; }

// The variant rule: 1 below level 5 of +1466, else 2; 8 more where the kind-36 phase flag is set.
void variant(u32 m, u32 record, bool raised) {
  const u32 v = level(m, LEVEL_1466) < 5 ? 1 : 2;
  psp_store_u8(record + MODEL_MATERIAL_TEXTURE, raised ? v + 8 : v);
}

// The rules of groups 4 and 1, which the three kinds share.
void group4_rules(u32 m, u32 i, u32 record) {
  const u32 l1410 = level(m, LEVEL_1410), l1450 = level(m, LEVEL_1450);
  if (i == 0) off_if(record, !(l1410 > 0));
  if (i == 1) off_if(record, !(l1450 >= 3));
  if (i == 2) off_if(record, !(l1450 == 1));
  if (i == 3) off_if(record, !(l1450 >= 2));
}
bool shared_rules(u32 m, u32 group, u32 i, u32 record) {
  const u32 l1450 = level(m, LEVEL_1450);
  if (group == 4) {
    group4_rules(m, i, record);
    return true;
  }
  if (group == 1) {
    if (i == 0 || i == 1) off_if(record, l1450 >= 3);
    if (i == 2) off_if(record, l1450 > 0);
    if (i == 3) off_if(record, l1450 >= 2);
    return true;
  }
  return false;
}

// The rules of a kind-36 or kind-71 member of groups 3 and 6 (kind 36 with its phase flag).
void rules_36_71(u32 m, u32 group, u32 i, u32 record, bool kind71, bool phase) {
  const u32 l1410 = level(m, LEVEL_1410), l1450 = level(m, LEVEL_1450);
  if (group == 3) {
    if (i == 8 || i == 3) off_if(record, l1410 > 0);
    if (i == 1 || i == 5) variant(m, record, !kind71 && phase);
  } else if (group == 6 && kind71) {
    if (i == 1) off_if(record, l1450 >= 3);
    if (i == 2) off_if(record, !(l1450 >= 3));
    if (i == 3) off_if(record, l1450 >= 2);
  }
}

s32 phase_counter(u32 m) { return kit::as_signed(kit::sext8(psp_load_u8(m + EM02_MONSTER_PHASE_COUNTER))); }
u32 phase(u32 m) { return psp_load_u8(m + EM02_MONSTER_PHASE); }

}  // namespace

// 0x09d1b060 em02_part_rules_kind2: a0 the monster, a1 the group, a2 the member position (both
// s16), a3 the member's part record.
KIT_BODY(em02_part_rules_kind2) {
  KIT_ENTER(em02_part_rules_kind2);
  {
    const u32 m = reg(R_A0), group = kit::sext16(reg(R_A1)), i = kit::sext16(reg(R_A2)), record = reg(R_A3);
    if (!shared_rules(m, group, i, record) && group == 3) {
      if (i == 7 || i == 8) off_if(record, level(m, LEVEL_1410) > 0);
      if (i == 3 || i == 1) variant(m, record, false);
    }
  }
  KIT_RETURN();
}

// 0x09d1b1f8 em02_part_colour_kind36: a0 the monster, a1 the group, a2 the member position, a3
// the part record. On the first member of group 0 it rewrites the grey and the variant of all 32
// part records; the loop head 0x09d1b3c0 takes t0 the phase flag, t1 the record number, t2 the
// record's address and f0 the factor. Ends in the kind-36 rules' second entry with v1 = 4 and
// t0 the phase flag.
KIT_ENTRIES(em02_part_colour_kind36, inner(0x09d1b3c0));
KIT_BODY(em02_part_colour_kind36) {
  KIT_BEGIN(em02_part_colour_kind36);
  {
    const u32 m = reg(R_A0);
    const s32 c = phase_counter(m);
    if (steps::phase_flag(m)) {
      reg(R_T0) = phase(m) != 0 ? 1 : (c >= kit::as_signed(PHASE_LIMIT) ? 1 : 0);
    } else {
      reg(R_T0) = c == -1 ? 0 : (c < kit::as_signed(PHASE_LIMIT) ? 1 : 0);
    }
    if (kit::sext16(reg(R_A1)) != 0 || kit::sext16(reg(R_A2)) != 0) goto to_rules;
    f32 k;
    if (c <= 0) {
      k = 1.0f;
    } else if (c < kit::as_signed(PHASE_LIMIT)) {
      k = RISE_BASE - static_cast<f32>(c) / PHASE_SPAN * FACTOR;
    } else {
      const f32 rise = static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(c), PHASE_LIMIT)));
      k = rise / (steps::phase_flag(m) ? RISE_SPAN_SET : RISE_SPAN_CLEAR) * FACTOR + FLOOR;
    }
    guest_regs.f[0] = k;
    reg(R_T1) = 0;
    reg(R_T2) = psp_load_u32(m + GAME_ACTOR_DRAWN_ENTRIES);
  }
colour_loop:
  KIT_LABEL(0x09d1b3c0);
  {
    u32 v = kit::sext16(psp_load_u16(EM02_PART_BASE_VARIANTS + 2 * reg(R_T1)));
    if (reg(R_T0) == 1 && kit::as_signed(v) < 8) v = kit::add(v, 8);
    if (guest_regs.f[0] > 1.0f) guest_regs.f[0] = 1.0f;
    const f32 g = (reg(R_T1) == 1 || reg(R_T1) == 14) ? FULL * (SHADE * guest_regs.f[0]) : FULL * guest_regs.f[0];
    const u32 b = colour_byte(g);
    psp_store_u8(reg(R_T2) + MODEL_MATERIAL_DIFFUSE, b);
    psp_store_u8(reg(R_T2) + MODEL_MATERIAL_DIFFUSE + 1, b);
    psp_store_u8(reg(R_T2) + MODEL_MATERIAL_DIFFUSE + 2, b);
    psp_store_u8(reg(R_T2) + MODEL_MATERIAL_TEXTURE, v & 0xFF);
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  reg(R_T2) = kit::add(reg(R_T2), MODEL_MATERIAL_SIZE);
  if (reg(R_T1) < PART_RECORD_COUNT) goto colour_loop;
to_rules:
  reg(R_V1) = RULES_FIRST_GROUP;
  KIT_TAIL(psp_func_09D1B540);
  KIT_END();
}

// 0x09d1b53c em02_part_rules_kind36: a0 the monster, a1 the group, a2 the member position, a3
// the part record, t0 the phase flag. The second entry 0x09d1b540 takes v1 = 4, the group its
// first comparison looks for.
KIT_ENTRIES(em02_part_rules_kind36, inner(0x09d1b540));
KIT_BODY(em02_part_rules_kind36) {
  KIT_BEGIN(em02_part_rules_kind36);
  reg(R_V1) = RULES_FIRST_GROUP;
  KIT_LABEL(0x09d1b540);
  {
    const u32 m = reg(R_A0), group = kit::sext16(reg(R_A1)), i = kit::sext16(reg(R_A2)), record = reg(R_A3);
    if (group == reg(R_V1)) {
      group4_rules(m, i, record);
    } else if (group != 4 && !shared_rules(m, group, i, record)) {
      rules_36_71(m, group, i, record, false, reg(R_T0) == 1);
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09d1b6d8 em02_part_method_kind71: a0 the monster, a1 the group, a2 the member position, a3
// the part record. Group 0 sways the texture with the tick, group 6 fades, both writing a GE
// command at the list cursor; then the kind-71 rules. 16-byte frame of scratch: the sine's
// angle at +0 and its result at +4.
constexpr kit::frame_layout FRAME_OF_EM02_PART_METHOD_KIND71{16, {}};
KIT_BODY(em02_part_method_kind71) {
  KIT_ENTER(em02_part_method_kind71);
  KIT_FRAME_OPEN(FRAME_OF_EM02_PART_METHOD_KIND71);
  {
    const u32 m = reg(R_A0), group = kit::sext16(reg(R_A1)), i = kit::sext16(reg(R_A2)), record = reg(R_A3);
    if (group == 0) {
      const u32 tick = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
      const f32 t = static_cast<f32>(kit::as_signed(kit::mul(tick & TICK_MASK, TICK_SCALE)));
      const f32 x = t * DEGREES / TURN_UNITS / DEGREES * TWO_PI;
      psp_store_float(reg(R_SP) + 0, x);
      psp_vfpu_lv_s(V_ANGLE, reg(R_SP) + 0);
      psp_vfpu_vcst(V_SCALE, VCST_2_OVER_PI, 1);
      psp_vfpu_vmul(V_ANGLE, V_ANGLE, V_SCALE, 1);
      psp_vfpu_vunary(VSIN, V_ANGLE, V_ANGLE, 1);
      psp_vfpu_sv_s(V_ANGLE, reg(R_SP) + 4);
      const f32 u = (1.0f + psp_load_float(reg(R_SP) + 4)) * SWAY;
      const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
      psp_store_u32(cursor, GE_TEXTURE_OFFSET_U | (std::bit_cast<u32>(u) >> 8));
      psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
    } else if (group == 6) {
      const s32 c = phase_counter(m);
      f32 f;
      if (phase(m) != 0) {
        f = 1.0f;
      } else if (c < 0) {
        f = 0.0f;
      } else if (steps::phase_flag(m)) {
        f = static_cast<f32>(c) / FADE_SPAN;
      } else {
        f = 1.0f - static_cast<f32>(c) / FADE_SPAN;
      }
      const u32 grey = colour_byte(FULL * f);
      psp_store_u8(record + MODEL_MATERIAL_DIFFUSE, grey);
      psp_store_u8(record + MODEL_MATERIAL_DIFFUSE + 1, grey);
      psp_store_u8(record + MODEL_MATERIAL_DIFFUSE + 2, grey);
      const u32 b = colour_byte(static_cast<f32>(psp_load_u8(record + MODEL_MATERIAL_ALPHA)) * f);
      psp_store_u8(record + MODEL_MATERIAL_ALPHA, b);
      const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
      psp_store_u32(cursor, GE_FIXED_COLOUR_A | b << 16 | b << 8 | b);
      psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
      rules_36_71(m, group, i, record, true, false);
    } else if (!shared_rules(m, group, i, record)) {
      rules_36_71(m, group, i, record, true, false);
    }
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::em02
