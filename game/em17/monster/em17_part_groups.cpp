// The em17 model's part-group visibility: every part of a group takes the monster's alpha, then
// the kind's rules hide the parts that body part 6's break count and status bit 0 exclude.
// Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// em17_update_part_group's frame: s0 the monster, s1 the group (sign-extended halfword), s2 the
// index in the group, s3 the part count, s4 the part list.
constexpr kit::frame_layout PART_GROUP_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
constexpr u32 KIND_A = 17, KIND_B = 47, KIND_C = 22;
constexpr u32 STATUS_SHOWN = 1;  // in GAME_ACTOR_FINAL_MARKS

struct Rule {
  u32 group, index;
};

// The break count of body part 6 and status bit 0, as the rules read them.
u32 breaks(u32 m) { return psp_load_u8(m + GAME_ACTOR_BYTE_1458); }
bool shown(u32 m) { return (psp_load_u8(m + GAME_ACTOR_FINAL_MARKS) & STATUS_SHOWN) != 0; }
bool is(const Rule& r, u32 group, u32 index) { return r.group == group && r.index == index; }

}  // namespace

// 0x09d1abc0 em17_update_part_group: a0 the monster, a1 the group. 0x09d1ac14 is the loop's head
// (s2 = the index, below s3), 0x09d1ac90 the return sequence.
KIT_ENTRIES(em17_update_part_group, inner(0x09d1ac14), inner(0x09d1ac90));
KIT_BODY(em17_update_part_group) {
  KIT_BEGIN(em17_update_part_group);
  KIT_FRAME_OPEN(PART_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S3) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  reg(R_S4) = reg(R_V0);
  reg(R_S2) = 0;
  if (reg(R_S3) == 0) goto done;
  KIT_LABEL(0x09d1ac14);
  for (;;) {
    {
      const u32 part = psp_load_u8(kit::add(reg(R_S4), reg(R_S2)));
      reg(R_A3) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * part);
      psp_store_u8(reg(R_A3) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
    }
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_C) {
      KIT_CALL_NOADDR(3, em17_part_rules_kind22);
    } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_A ||
               psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_B) {
      KIT_CALL_NOADDR(4, em17_part_rules_kind17_47);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (kit::as_signed(reg(R_S2)) >= kit::as_signed(reg(R_S3))) break;
  }
done:
  KIT_LABEL(0x09d1ac90);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1acb0 em17_part_rules_kind17_47: a0 the monster, a1 the group, a2 the index in the group,
// a3 the part's record; clears the record's alpha for a hidden part.
KIT_BODY(em17_part_rules_kind17_47) {
  KIT_ENTER(em17_part_rules_kind17_47);
  {
    const u32 m = reg(R_A0);
    const Rule r{reg(R_A1) & 0xFFFF, reg(R_A2) & 0xFFFF};
    const bool hide = is(r, 0, 3) || (is(r, 1, 2) && !shown(m)) || (is(r, 2, 4) && breaks(m) >= 2) ||
                      (is(r, 2, 5) && breaks(m) != 0) || is(r, 2, 6) || (is(r, 2, 7) && !shown(m)) ||
                      (is(r, 3, 0) && breaks(m) < 2) || (is(r, 3, 1) && breaks(m) == 0);
    if (hide) psp_store_u8(reg(R_A3) + MODEL_MATERIAL_ALPHA, 0);
  }
  KIT_RETURN();
}

// 0x09d1add0 em17_part_rules_kind22: the same arguments; kind 22's rules.
KIT_BODY(em17_part_rules_kind22) {
  KIT_ENTER(em17_part_rules_kind22);
  {
    const u32 m = reg(R_A0);
    const Rule r{reg(R_A1) & 0xFFFF, reg(R_A2) & 0xFFFF};
    const bool hide = is(r, 0, 2) || (is(r, 1, 1) && !shown(m)) || (is(r, 2, 4) && breaks(m) != 0) ||
                      is(r, 2, 5) || (is(r, 2, 6) && !shown(m)) || (is(r, 3, 0) && breaks(m) < 2) ||
                      (is(r, 3, 1) && breaks(m) == 0);
    if (hide) psp_store_u8(reg(R_A3) + MODEL_MATERIAL_ALPHA, 0);
  }
  KIT_RETURN();
}

}  // namespace game::em17
