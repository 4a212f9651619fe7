// The em40 part flags: the flags of the parts one model group lists, rewritten from the default
// value and the actor's part states. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"

namespace game::em40 {

using kit::reg;

namespace {

// 16-byte frame: s0 (the object) +0, s1 (the group) +4, s2 (the count) +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;

u32 part_state(u32 object, u32 part) { return psp_load_u8(object + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + ACTOR_DAMAGE_GAUGE_SIZE * part); }

// Whether the rule of group g clears the flag of list position p.
bool cleared(u32 object, u32 g, u32 p) {
  const u32 part0 = part_state(object, 0), part1 = part_state(object, 1), part2 = part_state(object, 2),
            part6 = part_state(object, 6);
  if (g == 0) {
    if (p == 5) return (psp_load_u8(object + GAME_ACTOR_FINAL_MARKS) & 1) == 0;
    if (p == 6) return true;
    if (p == 7) return part1 >= 2;
    if (p == 8) return part2 >= 2;
    if (p == 9) return part0 >= 2;
    return false;
  }
  if (g == 1) return p == 1;
  if (g == 2) return p == 0 || (p == 3 && part6 >= 2) || (p == 4 && part6 >= 3);
  if (g == 3) {
    if (p == 0) return part6 < 2;
    if (p == 1) return part1 < 2;
    if (p == 2) return part6 < 3;
    if (p == 3) return part2 < 2;
    if (p == 4) return part0 < 2;
  }
  return false;
}

}  // namespace

// 0x09d1ada0 em40_part_flags_update: a0 the object, a1 the model group (low 16 bits, signed). The
// loop head 0x09d1ae0c runs with s0 = the object, s1 = the group, s2 = the count, v0 = the list
// address and t0 = the position; 0x09d1afc0 is the common exit.
constexpr kit::frame_layout EM40_PART_FLAGS_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
KIT_ENTRIES(em40_part_flags_update, inner(0x09d1ae0c), inner(0x09d1afc0));
KIT_BODY(em40_part_flags_update) {
  KIT_BEGIN(em40_part_flags_update);
  KIT_FRAME_OPEN(EM40_PART_FLAGS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (reg(R_S2) == 0) goto done;
  reg(R_T0) = 0;
loop:
  KIT_LABEL(0x09d1ae0c);
  {
    const u32 index = psp_load_u8(kit::add(reg(R_V0), reg(R_T0)));
    const u32 entry = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * index);
    psp_store_u8(entry + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
    if (cleared(reg(R_S0), reg(R_S1), reg(R_T0))) psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0);
  }
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (reg(R_T0) < reg(R_S2)) goto loop;
done:
  KIT_LABEL(0x09d1afc0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
