// Family4ActorA's material group update: the alpha (and for a few materials the colours) of every
// material of one model group, from the actor's fade level, part levels, part-state bytes, area and
// fade step. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_core/area_ids.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_material.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP_ARM_COUNT = 9;
constexpr u32 HELD_SET = 5;              // the action set that keeps the area pieces hidden
constexpr u32 MOTION_FLAG_20 = 0x20;
constexpr u32 CARRIED_BIT_2 = 2;
constexpr u32 CARRIED_PART_QUERY = 6;    // the part-state query answered from the carried bits
constexpr f32 LOW_FACTOR = 0.1f;

// A material record of the drawn entries: first colour +0..+2, alpha +3, second colour +4..+6.
constexpr u32 MATERIAL_SECOND = 4;

u32 kind(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
s32 part_state(u32 actor) { return kit::as_signed(kit::sext8(psp_load_u8(actor + GAME_ACTOR_PART_STATE))); }

// The area pieces show while the actor stands in an area the first area table marks and its action
// set is not the held one.
bool area_shown(u32 actor) {
  const u32 id = psp_load_u16(actor + GAME_ACTOR_AREA);
  const bool marked = id != AREA_NONE && psp_load_u16(AREA_SIDE_TABLE + 2 * id) != 0;
  return marked && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != HELD_SET;
}

f32 fade_step(u32 actor) {
  return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + FAMILY4_ACTOR_RAMP_COUNTER)))) / 15.0f;
}

void hide(u32 material) { psp_store_u8(material + MODEL_MATERIAL_ALPHA, 0); }

// The alpha times x, truncated toward zero; its low 8 bits are stored.
void fade(u32 material, f32 x) {
  const f32 alpha = static_cast<f32>(psp_load_u8(material + MODEL_MATERIAL_ALPHA));
  psp_store_u8(material + MODEL_MATERIAL_ALPHA, kit::trunc_w(alpha * x) & 0xFF);
}

void colour(u32 material, u32 at, u32 r, u32 g, u32 b) {
  psp_store_u8(material + at, r);
  psp_store_u8(material + at + 1, g);
  psp_store_u8(material + at + 2, b);
}
void body_colour(u32 material, u32 actor) {
  for (u32 i = 0; i < 3; ++i) psp_store_u8(material + i, psp_load_u8(actor + FAMILY4_ACTOR_TINT + i));
}

}  // namespace

// 0x09b438d0 f4a_material_group_update: a0 = actor, a1 = group (signed halfword). The loop and the
// kind arms run on this frame with s4 the actor, s2 the group, s7 the count, s6 the current list
// byte, s3 the position, s5 the display variant, s1 the family block (actor + 1936) and s0 the
// current material record. Kind 53 enters its arm at 0x09b43f5c with f0 = 1 - h / 15 (the factor of
// group 0, position 1); kind 89 enters at 0x09b43f60 with f0 = 0.
constexpr kit::frame_layout F4A_MATERIAL_GROUP_UPDATE_FRAME{
    48, {{R_RA, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(f4a_material_group_update, inner(0x09b43940), inner(0x09b43b60), inner(0x09b43bc4),
            inner(0x09b43bf8), inner(0x09b43c00), inner(0x09b43c08), inner(0x09b43c64), inner(0x09b43cc8),
            inner(0x09b43d68), inner(0x09b43de4), inner(0x09b43de8), inner(0x09b43f5c), inner(0x09b43f60),
            inner(0x09b4435c), inner(0x09b44360), inner(0x09b4436c));
KIT_BODY(f4a_material_group_update) {
  KIT_BEGIN(f4a_material_group_update);
  KIT_FRAME_OPEN(F4A_MATERIAL_GROUP_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S1) = kit::add(reg(R_S4), FAMILY4_ACTOR_FAMILY_BLOCK);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S7) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(3, family4_motion_1057_window);
  reg(R_S5) = reg(R_V0);
  reg(R_S3) = 0;
  if (reg(R_S7) == 0) goto leave;

material_loop:
  KIT_LABEL(0x09b43940);
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES),
                       MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S6)));
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL));
  {
    const u32 k = kind(reg(R_S4));
    if (k == 51 || k == 84) goto kinds_51_84;
    if (k == 61) goto kind_61;
    if (k == 62) goto kind_62;
    if (k == 53) goto kind_53;
    if (k == 89) {
      guest_regs.f[0] = 0.0f;
      goto kinds_53_89;
    }
    if (k != 52 && k != 85) goto next_position;
    if (reg(R_S2) < GROUP_ARM_COUNT) KIT_JUMP(psp_load_u32(GROUP_ARMS + 4 * reg(R_S2)));
    goto common_tail;
  }

kinds_51_84:
  if (reg(R_S2) == 0 && reg(R_S3) == 5) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = CARRIED_BIT_2;
    KIT_CALL_NOADDR(4, actor_halfword_1908_get);
    if (reg(R_V0) == 1) hide(reg(R_S0));
  }
  if (reg(R_S2) == 0 && reg(R_S3) == 4 && part_state(reg(R_S4)) > 0) hide(reg(R_S0));
kind_61:
  if (reg(R_S2) == 1 && reg(R_S3) == 0 && !area_shown(reg(R_S4))) hide(reg(R_S0));
  if (reg(R_S2) == 0 && reg(R_S3) == 1 && area_shown(reg(R_S4))) hide(reg(R_S0));
  if (reg(R_S2) == 0 && reg(R_S3) == 0) body_colour(reg(R_S0), reg(R_S4));
  goto next_position;

  // Kinds 52 and 85: the arms of the group table.
  KIT_LABEL(0x09b43b60);
  if (reg(R_S3) == 4 && psp_load_u8(reg(R_S4) + GAME_ACTOR_BYTE_1434) >= 2) hide(reg(R_S0));
  if (reg(R_S3) == 3 && psp_load_u8(reg(R_S4) + GAME_ACTOR_BYTE_1426) >= 2) hide(reg(R_S0));
  if (reg(R_S3) == 0 && psp_load_u8(reg(R_S4) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) >= 2) hide(reg(R_S0));
  goto common_tail;

  KIT_LABEL(0x09b43bc4);
  if ((reg(R_S3) == 0 || reg(R_S3) == 1) && psp_load_u8(reg(R_S4) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) < 2) hide(reg(R_S0));
  goto common_tail;

  KIT_LABEL(0x09b43bf8);
  hide(reg(R_S0));
  goto common_tail;

  KIT_LABEL(0x09b43c00);
  hide(reg(R_S0));
  goto common_tail;

  // Hidden unless variant 1 while all three part-state bytes are set.
  KIT_LABEL(0x09b43c08);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, family4_flag_byte_is_clear);
  if (reg(R_V0) != 0) goto common_tail;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, family4_flag_byte_is_clear);
  if (reg(R_V0) != 0) goto common_tail;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(7, family4_flag_byte_is_clear);
  if (reg(R_V0) != 0) goto common_tail;
  if (reg(R_S5) != 1) hide(reg(R_S0));
  goto common_tail;

  // Hidden while any part-state byte is clear, or in variant 1.
  KIT_LABEL(0x09b43c64);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1) goto hide_then_tail;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1) goto hide_then_tail;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(10, family4_flag_byte_is_clear);
  if (reg(R_V0) == 1 || reg(R_S5) == 1) goto hide_then_tail;
  goto common_tail;
hide_then_tail:
  hide(reg(R_S0));
  goto common_tail;

  // One material per part-state byte: positions 0 and 2 show in variant 0 while their byte is
  // set, position 1 shows while its byte is set or in variant 1.
  KIT_LABEL(0x09b43cc8);
  if (reg(R_S3) == 0) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(11, family4_flag_byte_is_clear);
    if (reg(R_V0) == 0 || reg(R_S5) != 0) hide(reg(R_S0));
  }
  if (reg(R_S3) == 1) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(12, family4_flag_byte_is_clear);
    if (reg(R_V0) == 0 && reg(R_S5) != 1) hide(reg(R_S0));
  }
  if (reg(R_S3) == 2) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(13, family4_flag_byte_is_clear);
    if (reg(R_V0) == 0 || reg(R_S5) != 0) hide(reg(R_S0));
  }
  goto common_tail;

kind_62:
  KIT_LABEL(0x09b43d68);
  if (reg(R_S2) >= 5 && reg(R_S2) <= 8) hide(reg(R_S0));
  if (reg(R_S2) == 0 && (reg(R_S3) == 0 || reg(R_S3) == 2 || reg(R_S3) == 3 || reg(R_S3) == 4)) hide(reg(R_S0));

  // The empty arm is one point with the common tail of kinds 52, 85 and 62.
common_tail:
  KIT_LABEL(0x09b43de4, 0x09b43de8);
  if (reg(R_S2) == 3 && !area_shown(reg(R_S4))) hide(reg(R_S0));
  if (reg(R_S2) == 0 && reg(R_S3) == 7 && area_shown(reg(R_S4))) hide(reg(R_S0));
  if (reg(R_S2) == 0 && reg(R_S3) == 1) {
    const bool k85 = kind(reg(R_S4)) == 85;
    if (k85 && (psp_load_u32(reg(R_S4) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_20) == 0) {
      colour(reg(R_S0), 0, 122, 148, 148);
      colour(reg(R_S0), MATERIAL_SECOND, 45, 70, 70);
    } else {
      body_colour(reg(R_S0), reg(R_S4));
      if (k85) colour(reg(R_S0), MATERIAL_SECOND, 128, 128, 128);
    }
    psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 255);
  }
  goto next_position;

kind_53:
  KIT_LABEL(0x09b43f5c);
  guest_regs.f[0] = 1.0f - fade_step(reg(R_S4));
kinds_53_89:
  KIT_LABEL(0x09b43f60);
  if (reg(R_S2) == 0) {
    if (reg(R_S3) == 6 && psp_load_u8(reg(R_S4) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) >= 2) hide(reg(R_S0));
    if (reg(R_S3) == 5 && psp_load_u8(reg(R_S4) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) != 0) hide(reg(R_S0));
    if (reg(R_S3) == 1 && guest_regs.f[0] < LOW_FACTOR) fade(reg(R_S0), guest_regs.f[0]);
  }
  if (reg(R_S2) == 2 && part_state(reg(R_S4)) > 0) hide(reg(R_S0));
  if (reg(R_S2) == 3 && reg(R_S3) == 0 && part_state(reg(R_S4)) <= 0) hide(reg(R_S0));
  if (reg(R_S2) == 3 && reg(R_S3) == 1) {
    if (part_state(reg(R_S4)) <= 0) {
      hide(reg(R_S0));
    } else if (kind(reg(R_S4)) == 53) {
      fade(reg(R_S0), fade_step(reg(R_S4)));
    }
  }
  if (reg(R_S2) == 4 && kind(reg(R_S4)) == 53) fade(reg(R_S0), fade_step(reg(R_S4)));
  if (reg(R_S2) == 5 && reg(R_S3) == 0 && kind(reg(R_S4)) == 53) fade(reg(R_S0), fade_step(reg(R_S4)));
  if (reg(R_S2) == 5 && reg(R_S3) == 1) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = CARRIED_PART_QUERY;
    KIT_CALL_NOADDR(14, family4_flag_byte_is_clear);
    if (reg(R_V0) != 1) {
      hide(reg(R_S0));
    } else if (kind(reg(R_S4)) == 53) {
      fade(reg(R_S0), fade_step(reg(R_S4)));
    }
  }

next_position:
  KIT_LABEL(0x09b4435c);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  KIT_LABEL(0x09b44360);
  reg(R_S6) = kit::add(reg(R_S6), 1);
  if (kit::slt(reg(R_S3), reg(R_S7))) goto material_loop;

leave:
  KIT_LABEL(0x09b4436c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
