// The em75 monster's kind-88 part appearance (each material of a group at the actor's alpha, then
// hidden by the group's rule on part damage, broken-part bits, mode and motion) and its part break
// check (break-request bits by kind, part damage and hit points). Main thread only, while em75
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em75.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/globals.h"

namespace game::em75 {
namespace {

using kit::reg;

// The appearance's 32-byte frame: s0 the material +4, s1 the position +8, s2 the list byte +12,
// s3 the group +16, s4 the actor +20, s5 the count +24, ra +28.
constexpr u32 FRAME = 32, AT_S0 = 4, AT_S1 = 8, AT_S2 = 12, AT_S3 = 16, AT_S4 = 20, AT_S5 = 24, AT_RA = 28;
constexpr u32 RULE_GROUP = 4, RULE_POSITIONS = 8;
constexpr u32 MOTION_1065 = 1065, MOTION_1083 = 1083;

u32 part_state(u32 actor, u32 part) { return psp_load_u8(actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * part); }
void hide() { psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0); }
// The special motion: bit 0 of the mode byte, or motion 1065 or 1083.
bool special_motion(u32 actor) {
  const u32 motion = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  return (psp_load_u8(actor + GAME_ACTOR_FINAL_MARKS) & 1) != 0 || motion == MOTION_1065 || motion == MOTION_1083;
}

}  // namespace

// 0x09d3efe0 em75_part_alpha_update: a0 the monster (kind 88), a1 the group. The loop keeps s0 the
// material, s1 the position, s2 the list byte, s3 the group, s4 the actor, s5 the count;
// 0x09d3f030 is its step, 0x09d3f1f0 .. 0x09d3f2d0 the group-4 rules the table leads to,
// 0x09d3f300 / 0x09d3f304 the loop tail and 0x09d3f310 the return.
constexpr kit::frame_layout EM75_PART_ALPHA_UPDATE_FRAME{
    FRAME, {{R_RA, AT_RA}, {R_S5, AT_S5}, {R_S3, AT_S3}, {R_S4, AT_S4}, {R_S2, AT_S2}, {R_S1, AT_S1}, {R_S0, AT_S0}}};
KIT_ENTRIES(em75_part_alpha_update, inner(0x09d3f030), inner(0x09d3f1f0), inner(0x09d3f208), inner(0x09d3f220),
            resume(0x09d3f22c), inner(0x09d3f244), inner(0x09d3f264), inner(0x09d3f298), inner(0x09d3f2d0), inner(0x09d3f300),
            inner(0x09d3f304), inner(0x09d3f310));
KIT_BODY(em75_part_alpha_update) {
  KIT_BEGIN(em75_part_alpha_update);
  KIT_FRAME_OPEN(EM75_PART_ALPHA_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  if (reg(R_S5) == 0) goto alpha_return;
alpha_step:
  KIT_LABEL(0x09d3f030);
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, psp_load_u8(reg(R_S2))));
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_S3) == 0) {
    if (reg(R_S1) == 1 && part_state(reg(R_S4), 0) >= 2) hide();
    if (reg(R_S1) == 2 && part_state(reg(R_S4), 0) < 2) hide();
    if (reg(R_S1) == 3 || reg(R_S1) == 4) {
      KIT_CALL_NOADDR_WITH(3, game_task::actor_halfword_1908_get, kit::reg(R_S4), 1);
      if ((reg(R_S1) == 3) == (reg(R_V0) == 1)) hide();
    }
  } else if (reg(R_S3) == 1) {
    if (reg(R_S1) == 0 && !special_motion(reg(R_S4))) hide();
  } else if (reg(R_S3) == 2) {
    if (reg(R_S1) == 1 && part_state(reg(R_S4), 4) >= 2) hide();
    if (reg(R_S1) == 2 && part_state(reg(R_S4), 4) < 2) hide();
    if (reg(R_S1) == 3 && part_state(reg(R_S4), 6) >= 2) hide();
    if (reg(R_S1) == 4 && part_state(reg(R_S4), 6) < 2) hide();
  } else if (reg(R_S3) == RULE_GROUP && reg(R_S1) < RULE_POSITIONS) {
    KIT_JUMP(psp_load_u32(kit::add(EM75_KIND88_GROUP4_RULES, kit::mul(4, reg(R_S1)))));
  }
  goto alpha_tail;

  KIT_LABEL(0x09d3f1f0);  // part 1 damaged twice or more
  if (part_state(reg(R_S4), 1) >= 2) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f208);  // part 1 damaged less
  if (part_state(reg(R_S4), 1) < 2) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f220);  // broken-part bit 2 set: the low byte of the answer is 1
  kit::reg(R_A0) = kit::reg(R_S4);
  kit::reg(R_A1) = 2;
  KIT_CALL(0x09d3f224, game_task::actor_halfword_1908_get);
  if ((reg(R_V0) & 0xFF) == 1) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f244);  // broken-part bit 2 clear
  KIT_CALL_NOADDR_WITH(5, game_task::actor_halfword_1908_get, kit::reg(R_S4), 2);
  if (reg(R_V0) != 1) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f264);  // the normal motion
  if (!special_motion(reg(R_S4))) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f298);  // the special motion
  if (special_motion(reg(R_S4))) hide();
  goto alpha_tail;
  KIT_LABEL(0x09d3f2d0);  // the normal motion again
  if (!special_motion(reg(R_S4))) hide();

alpha_tail:
  KIT_LABEL(0x09d3f300);
  reg(R_S1) = reg(R_S1) + 1;
  KIT_LABEL(0x09d3f304);
  reg(R_S2) = reg(R_S2) + 1;
  if (kit::slt(reg(R_S1), reg(R_S5))) goto alpha_step;
alpha_return:
  KIT_LABEL(0x09d3f310);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d3f3b8 em75_part_break_check: a0 the monster, a1 the part (a signed byte). The break
// request bit of the kind's part when its damage (and, for part 0, the hit points below half)
// says so. 16-byte frame, ra +12.
constexpr kit::frame_layout EM75_PART_BREAK_CHECK_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em75_part_break_check) {
  KIT_BEGIN(em75_part_break_check);
  KIT_FRAME_OPEN(EM75_PART_BREAK_CHECK_FRAME);
  {
    const u32 actor = reg(R_A0), kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    const s32 part = kit::as_signed(kit::sext8(reg(R_A1) & 0xFF));
    const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))));
    const s32 limit = kit::as_signed(kit::sext16(kit::trunc_w(max * 0.5f) & 0xFFFF));
    const bool low = kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS))) < limit;
    reg(R_A1) = 0;
    if ((kind == 76 || kind == 88) && part == 0) {
      if (low && part_state(actor, 0) >= 4) reg(R_A1) = 1;
    } else if (kind == 76 && part == 1) {
      if (part_state(actor, 1) >= 2 && (psp_load_u8(actor + GAME_ACTOR_PART_STATES + 1) & 1) != 0) reg(R_A1) = 2;  // raw: part 1's byte: PART_STATES holds one per part
    } else if (kind == 88 && part == 2) {
      if (part_state(actor, 2) >= 2 && (psp_load_u8(actor + GAME_ACTOR_PART_STATES + 2) & 4) != 0) reg(R_A1) = 2;  // raw: part 2's byte: PART_STATES holds one per part
    } else if (kind == 81 && part == 3) {
      if (part_state(actor, 3) >= 2) reg(R_A1) = 3;
    }
  }
  if (reg(R_A1) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_halfword_1910_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
