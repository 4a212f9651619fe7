// The em54 actor's material groups: every material a group lists takes the actor's alpha, and the
// positions that the actor's state rules out (the counter +1401, bits 0 and 1 of +1908) are hidden,
// by a form for kinds 54 and 60 and one for kinds 64 and 65. Game thread only, while em54 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_material_rules.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

// The forms' 32-byte frame: s0 (the material) +4, s1 (position) +8, s2 (list cursor) +12, s3
// (group) +16, s4 (actor) +20, s5 (length) +24, ra +28.
constexpr u32 FRAME = 32;

u32 counter_of(u32 a) { return kit::sext8(psp_load_u8(a + GAME_ACTOR_PART_STATE)); }
void hide() { psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, 0); }
u32 kind_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_KIND_BYTE); }

}  // namespace

// 0x09d2e4f0 em54_material_group_alpha_set: a0 the actor, a1 the group (s16). The form of kinds
// 64 and 65 or of kinds 54 and 60 (a2 the kind); nothing for other kinds. 16-byte frame: ra +12.
constexpr kit::frame_layout EM54_MATERIAL_GROUP_ALPHA_SET_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em54_material_group_alpha_set) {
  KIT_BEGIN(em54_material_group_alpha_set);
  KIT_FRAME_OPEN(EM54_MATERIAL_GROUP_ALPHA_SET_FRAME);
  reg(R_A2) = kind_of(reg(R_A0));
  reg(R_A1) = kit::sext16(reg(R_A1) & 0xFFFF);
  if (reg(R_A2) == 64 || reg(R_A2) == 65) {
    KIT_CALL_NOADDR(1, em54_material_group_alpha_set_b);
  } else if (reg(R_A2) == 60 || reg(R_A2) == 54) {
    KIT_CALL_NOADDR(2, em54_material_group_alpha_set_a);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The material routines' frame: ra and s0-s5.
constexpr kit::frame_layout MATERIAL_FRAME{
    FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};

// The forms' start: the frame, the group's length (s5) and list (s2); none: the tail.
#define EM54_MATERIAL_OPEN()                                 \
  KIT_FRAME_OPEN(MATERIAL_FRAME);                            \
  reg(R_S4) = reg(R_A0);                                     \
  reg(R_S3) = reg(R_A1);                                     \
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA); \
  reg(R_A1) = reg(R_S3);                                     \
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);            \
  reg(R_S5) = reg(R_V0);                                     \
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA); \
  reg(R_A1) = reg(R_S3);                                     \
  reg(R_A2) = 0;                                             \
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);        \
  reg(R_S2) = reg(R_V0);                                     \
  reg(R_S1) = 0
// The material at the cursor into s0, given the actor's alpha.
#define EM54_MATERIAL_SHOW()                                                                       \
  reg(R_S0) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES),                          \
                       kit::mul(MODEL_MATERIAL_SIZE, psp_load_u8(reg(R_S2))));                           \
  psp_store_u8(reg(R_S0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL))
// Hidden when bit BIT of +1908 is (SET) or is not set; N numbers the call.
#define EM54_BIT_RULE(N, BIT, SET)                              \
  reg(R_A0) = reg(R_S4);                                        \
  reg(R_A1) = (BIT);                                            \
  KIT_CALL_NOADDR(N, game_task::actor_bit_1908_test);           \
  if (((reg(R_V0) & 0xFF) == 1) == (SET)) hide()

// 0x09d2e560 em54_material_group_alpha_set_a: a0 the actor, a1 the group (kinds 54 and 60).
// 0x09d2e748 is the tail.
KIT_ENTRIES(em54_material_group_alpha_set_a, inner(0x09d2e748));
KIT_BODY(em54_material_group_alpha_set_a) {
  KIT_BEGIN(em54_material_group_alpha_set_a);
  EM54_MATERIAL_OPEN();
  for (; kit::slt(reg(R_S1), reg(R_S5)); reg(R_S1) = kit::add(reg(R_S1), 1), reg(R_S2) = kit::add(reg(R_S2), 1)) {
    EM54_MATERIAL_SHOW();
    {
      const u32 g = reg(R_S3), p = reg(R_S1);
      if (g == 1 && p == 1) {
        if (kit::as_signed(counter_of(reg(R_S4))) <= 0) hide();
      } else if (g == 3 && p == 8) {
        if (kit::as_signed(counter_of(reg(R_S4))) <= 0) hide();
      } else if (g == 2 && (p == 2 || p == 3)) {
        goto bit0;
      } else if (g == 3 && p >= 4 && p <= 7) {
        goto bit1;
      }
    }
    continue;
  bit0:
    EM54_BIT_RULE(3, 0, reg(R_S1) == 2);
    continue;
  bit1:
    EM54_BIT_RULE(4, 1, reg(R_S1) == 4 || reg(R_S1) == 6);
  }
  KIT_LABEL(0x09d2e748);  // the tail
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2e770 em54_material_group_alpha_set_b: a0 the actor, a1 the group (kinds 64 and 65). Group
// 3's positions 4 to 10 jump through the rule table to the pieces 0x09d2e8a4 .. 0x09d2e924 with
// s0 = the material, s1 = the position, s2 = the cursor, s4 = the actor, s5 = the length; each
// ends at 0x09d2e944, the advance to the next position; 0x09d2e954 is the tail.
KIT_ENTRIES(em54_material_group_alpha_set_b, inner(0x09d2e8a4), inner(0x09d2e8b8), inner(0x09d2e8dc),
            inner(0x09d2e900), inner(0x09d2e924), inner(0x09d2e944), inner(0x09d2e954));
KIT_BODY(em54_material_group_alpha_set_b) {
  KIT_BEGIN(em54_material_group_alpha_set_b);
  EM54_MATERIAL_OPEN();
  if (reg(R_S5) == 0) goto tail;
next_position:
  EM54_MATERIAL_SHOW();
  {
    const u32 g = reg(R_S3), p = reg(R_S1);
    if (g == 1 && p == 1) {
      if (kit::as_signed(counter_of(reg(R_S4))) <= 0) hide();
    } else if (g == 2 && (p == 3 || p == 4)) {
      goto bit0;
    } else if (g == 3 && kit::sub(p, EM54_MATERIAL_RULES_FIRST) < EM54_MATERIAL_RULES_COUNT) {
      reg(R_A0) = EM54_MATERIAL_RULES;
      KIT_JUMP(psp_load_u32(EM54_MATERIAL_RULES + 4 * kit::sub(p, EM54_MATERIAL_RULES_FIRST)));
    }
  }
  goto advance;
bit0:
  EM54_BIT_RULE(3, 0, reg(R_S1) == 3);
  goto advance;
  KIT_LABEL(0x09d2e8a4);  // hidden below a counter of 1
  if (kit::slt(counter_of(reg(R_S4)), 1)) hide();
  goto advance;
  KIT_LABEL(0x09d2e8b8);  // hidden with bit 1 set
  EM54_BIT_RULE(4, 1, true);
  goto advance;
  KIT_LABEL(0x09d2e8dc);  // hidden with bit 1 clear
  EM54_BIT_RULE(5, 1, false);
  goto advance;
  KIT_LABEL(0x09d2e900);  // hidden with bit 1 set
  EM54_BIT_RULE(6, 1, true);
  goto advance;
  KIT_LABEL(0x09d2e924);  // hidden with bit 1 clear
  EM54_BIT_RULE(7, 1, false);
advance:
  KIT_LABEL(0x09d2e944);  // the next position, or the tail after the last
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::slt(reg(R_S1), reg(R_S5))) goto next_position;
tail:
  KIT_LABEL(0x09d2e954);  // the tail
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
