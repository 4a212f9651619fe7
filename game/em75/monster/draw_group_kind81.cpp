// The em75 monster's kind-81 mesh-group routine: every material of a group at the base alpha,
// then the group's case hides pieces by mode, damage, broken-part bit 3 and the effect bit, and
// two pieces fade in and out over 30 steps with the fade level in the monster's block. Main thread
// only, while a display list is open and em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The 32-byte frame: s0 .. s6 at +0 .. +24, ra +28.
constexpr u32 FRAME = 32, AT_RA = 28;
constexpr u32 KIND81_GROUPS = 9, FADE_STEPS = 30, EFFECT_BIT = 0x20;

u32 actor() { return reg(R_S4); }
u32 counter(u32 region) { return psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * region); }
bool mode_bit() { return (psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
bool effect_bit() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & EFFECT_BIT) != 0; }
bool kept_shown() { return psp_load_u8(reg(R_S5) + EM75_MONSTER_KEEP_PIECES - EM75_MONSTER_ACTION_WORK) != 0; }
void hide() { psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0); }

// One fade step of the level, then its alpha into the material.
void fade() {
  s32 c = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S5) + EM75_MONSTER_FADE_LEVEL - EM75_MONSTER_ACTION_WORK)));
  if (effect_bit() && c < static_cast<s32>(FADE_STEPS)) {
    c = kit::as_signed(kit::add(static_cast<u32>(c), 1));
    psp_store_u8(reg(R_S5) + EM75_MONSTER_FADE_LEVEL - EM75_MONSTER_ACTION_WORK, static_cast<u32>(c) & 0xFF);
  } else if (!effect_bit() && c > 0) {
    c = kit::as_signed(kit::sub(static_cast<u32>(c), 1));
    psp_store_u8(reg(R_S5) + EM75_MONSTER_FADE_LEVEL - EM75_MONSTER_ACTION_WORK, static_cast<u32>(c) & 0xFF);
  }
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, kit::trunc_w(static_cast<f32>(c) / 30.0f * 255.0f) & 0xFF);
}

}  // namespace

// 0x09d3ec08 em75_draw_group_kind81: a0 the monster, a1 the group. The loop keeps s4 the actor, s3
// the group, s6 the count, s5 actor + 1936, s2 the index byte, s1 the position, s0 the material
// and v1 the case taken; 0x09d3ec60 is its head, 0x09d3ec9c .. 0x09d3eed4 the cases, 0x09d3efa8
// the next position, 0x09d3efac the loop test and 0x09d3efb8 the return.
constexpr kit::frame_layout EM75_DRAW_GROUP_KIND81_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em75_draw_group_kind81, inner(0x09d3ec60), inner(0x09d3ec9c), inner(0x09d3ecb4), inner(0x09d3eccc),
            inner(0x09d3ed50), inner(0x09d3ed74), inner(0x09d3ee0c), inner(0x09d3ee88), inner(0x09d3eed4),
            inner(0x09d3efa8), inner(0x09d3efac), inner(0x09d3efb8));
KIT_BODY(em75_draw_group_kind81) {
  KIT_BEGIN(em75_draw_group_kind81);
  KIT_FRAME_OPEN(EM75_DRAW_GROUP_KIND81_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MODEL_DATA);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = psp_load_u32(actor() + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S2) = reg(R_V0);
  reg(R_S5) = actor() + EM75_MONSTER_ACTION_WORK;
  reg(R_S1) = 0;
  if (reg(R_S6) == 0) goto k81_return;
k81_item:
  KIT_LABEL(0x09d3ec60);
  reg(R_S0) = kit::add(psp_load_u32(actor() + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, psp_load_u8(reg(R_S2))));
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(actor() + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S3) < KIND81_GROUPS) {
    reg(R_V1) = psp_load_u32(kit::add(EM75_KIND81_GROUP_CASES, kit::mul(4, reg(R_S3))));
    KIT_JUMP(reg(R_V1));
  }
  goto k81_next;

  KIT_LABEL(0x09d3ec9c);  // hidden without the mode bit
  if (!mode_bit()) {
    hide();
    goto k81_next;
  }
  reg(R_S1) = reg(R_S1) + 1;
  goto k81_test;
  KIT_LABEL(0x09d3ecb4);  // hidden with the mode bit
  if (mode_bit()) hide();
  goto k81_next;
  KIT_LABEL(0x09d3eccc);  // the pieces the effect bit or the kept byte show
  if (reg(R_S1) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_halfword_1908_get, actor(), 3);
    if (reg(R_V0) == 1 || (!effect_bit() && !kept_shown())) hide();
  } else if (reg(R_S1) == 0) {
    if (!effect_bit() && !kept_shown()) hide();
  }
  goto k81_next;
  KIT_LABEL(0x09d3ed50);
  if (reg(R_S1) == 0 && counter(0) < 2) hide();
  goto k81_next;
  KIT_LABEL(0x09d3ed74);
  if (reg(R_S1) == 2 && counter(2) != 0) hide();
  if (reg(R_S1) == 3 && counter(2) == 0) hide();
  if (reg(R_S1) == 4 && counter(6) != 0) hide();
  if (reg(R_S1) == 5 && counter(6) == 0) hide();
  if (reg(R_S1) == 6 && counter(0) >= 2) hide();
  goto k81_next;
  KIT_LABEL(0x09d3ee0c);
  if (reg(R_S1) == 2) {
    if (!mode_bit()) hide();
  } else if (reg(R_S1) == 3 || reg(R_S1) == 4) {
    KIT_CALL_NOADDR_WITH(4, game_task::actor_halfword_1908_get, actor(), 3);
    if ((reg(R_V0) == 1) == (reg(R_S1) == 3)) hide();
  }
  goto k81_next;
  KIT_LABEL(0x09d3ee88);
  if (reg(R_S1) == 0 && effect_bit()) hide();
  if (reg(R_S1) == 1 && !effect_bit()) hide();
  goto k81_next;
  KIT_LABEL(0x09d3eed4);  // the fading pair
  if (reg(R_S1) == 1) {
    if (counter(0) >= 2) {
      hide();
    } else {
      fade();
    }
  } else if (reg(R_S1) == 0) {
    fade();
  }

k81_next:
  KIT_LABEL(0x09d3efa8);
  reg(R_S1) = reg(R_S1) + 1;
k81_test:
  KIT_LABEL(0x09d3efac);
  reg(R_S2) = reg(R_S2) + 1;
  if (kit::slt(reg(R_S1), reg(R_S6))) goto k81_item;
k81_return:
  KIT_LABEL(0x09d3efb8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
