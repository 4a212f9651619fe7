// The em20 model part groups and action tests: a group's members take the actor's fade level,
// then some are hidden (or, in one case, shown fully) by rules of the kind and the actor's state;
// and the two tests of the kinds 20 and 39 for action pairs. Main thread only, while em20 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;

namespace {

constexpr u32 KIND_A = 20, KIND_B = 39, KIND_C = 6, KIND_D = 38;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 MOTION_SHOWN = 0x20;  // in GAME_ACTOR_MOTION_FLAGS

bool kind_is(u32 actor, u32 a, u32 b) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return kind == a || kind == b;
}
u32 entry_of(u32 actor, u32 part) { return kit::add(psp_load_u32(actor + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(MODEL_MATERIAL_SIZE, part)); }
bool pair_is(u32 actor, u32 group, u32 sub) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == group && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == sub;
}

}  // namespace

// 0x09d2c108 em20_apply_part_group: a0 the actor, a1 the group (low 16 bits, signed). The rules
// of kinds 20 and 39, or of 6 and 38; other kinds change nothing.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em20_apply_part_group) {
  KIT_BEGIN(em20_apply_part_group);
  KIT_FRAME_OPEN(FRAME_16_RA);
  reg(R_A1) = kit::sext16(reg(R_A1));
  if (kind_is(reg(R_A0), KIND_B, KIND_A)) {
    KIT_CALL_NOADDR(1, em20_apply_part_group_b);
  } else if (kind_is(reg(R_A0), KIND_D, KIND_C)) {
    KIT_CALL_NOADDR(2, em20_apply_part_group_a);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c178 em20_apply_part_group_a: a0 the actor, a1 the group (kinds 6 and 38). The loop
// 0x09d2c1d4 walks the list in a0 with the member in v1 (s0 the count, s1 the group, s2 the
// actor); 0x09d2c2d8 restores the 16-byte frame and returns.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em20_apply_part_group_a, inner(0x09d2c1d4), inner(0x09d2c2d8));
KIT_BODY(em20_apply_part_group_a) {
  KIT_BEGIN(em20_apply_part_group_a);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (!kit::slt(0, reg(R_S0))) goto epilogue;
  reg(R_A0) = reg(R_V0);
  reg(R_V1) = 0;
  KIT_LABEL(0x09d2c1d4);
  do {
    const u32 actor = reg(R_S2), group = reg(R_S1), i = reg(R_V1);
    const u32 p = entry_of(actor, psp_load_u8(reg(R_A0)));
    psp_store_u8(p + MODEL_MATERIAL_ALPHA, psp_load_u8(actor + GAME_ACTOR_FADE_LEVEL));
    const bool final_mark = (psp_load_u8(actor + GAME_ACTOR_FINAL_MARKS) & 1) != 0;
    const u32 level = psp_load_u8(actor + GAME_ACTOR_BYTE_1458);
    bool hide = false;
    if (group == 0) hide = i == 6 || (i == 5 && !final_mark);
    else if (group == 1) hide = i == 1 || ((i == 2 || i == 3) && !final_mark);
    else if (group == 2) hide = i == 0 || (i == 3 && level >= 2);
    else if (group == 4) hide = i == 0 && level < 2;
    if (hide) psp_store_u8(p + MODEL_MATERIAL_ALPHA, 0);
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_A0) = kit::add(reg(R_A0), 1);
  } while (kit::slt(reg(R_V1), reg(R_S0)));
epilogue:
  KIT_LABEL(0x09d2c2d8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c2f0 em20_apply_part_group_b: a0 the actor, a1 the group (kinds 20 and 39). The loop
// 0x09d2c354 walks the list in t2 with the member in t1 (s0 the count, s1 the work block, s2 the
// group, s3 the actor); 0x09d2c460 restores the 32-byte frame and returns.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2_S3{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(em20_apply_part_group_b, inner(0x09d2c354), inner(0x09d2c460));
KIT_BODY(em20_apply_part_group_b) {
  KIT_BEGIN(em20_apply_part_group_b);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2_S3);
  reg(R_S3) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), WORK_BLOCK);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S3) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S3) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = 0;
  if (!kit::slt(0, reg(R_S0))) goto epilogue;
  KIT_LABEL(0x09d2c354);
  do {
    const u32 actor = reg(R_S3), group = reg(R_S2), i = reg(R_T1);
    const u32 p = entry_of(actor, psp_load_u8(reg(R_T2)));
    const u32 base = psp_load_u8(actor + GAME_ACTOR_FADE_LEVEL);
    psp_store_u8(p + MODEL_MATERIAL_ALPHA, base);
    const bool react = psp_load_u8(actor + EM20_MONSTER_REACT_SWITCH) != 0;
    const bool alternate = psp_load_u8(actor + EM20_MONSTER_ALTERNATE_FRAME) != 0;
    if (group == 0 && (i == 1 || (i == 3 && !react))) {
      psp_store_u8(p + MODEL_MATERIAL_ALPHA, 0);
    } else if (group == 2 && (i == 6 || (i == 5 && react))) {
      psp_store_u8(p + MODEL_MATERIAL_ALPHA, 0);
    } else if (group == 3 && i == 5) {
      const bool shown = (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & MOTION_SHOWN) != 0 &&
                         psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != 5;
      psp_store_u8(p + MODEL_MATERIAL_ALPHA, shown ? 255 : 0);
    } else if (group == 3 && i == 0 && (!react || !alternate)) {
      psp_store_u8(p + MODEL_MATERIAL_ALPHA, 0);
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_T2) = kit::add(reg(R_T2), 1);
  } while (kit::slt(reg(R_T1), reg(R_S0)));
epilogue:
  KIT_LABEL(0x09d2c460);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2cd08 em20_is_action_3_4_or_3_9: a0 the actor; v0 = 1 for kinds 20 and 39 in (3, 4) or
// (3, 9), else 0.
KIT_BODY(em20_is_action_3_4_or_3_9) {
  KIT_ENTER(em20_is_action_3_4_or_3_9);
  reg(R_V0) = kind_is(reg(R_A0), KIND_A, KIND_B) && (pair_is(reg(R_A0), 3, 4) || pair_is(reg(R_A0), 3, 9)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09d2cd78 em20_is_action_4_25_to_27: a0 the actor; v0 = 1 for kinds 20 and 39 in (4, 25),
// (4, 26) or (4, 27), else 0.
KIT_BODY(em20_is_action_4_25_to_27) {
  KIT_ENTER(em20_is_action_4_25_to_27);
  reg(R_V0) = kind_is(reg(R_A0), KIND_A, KIND_B) &&
                      (pair_is(reg(R_A0), 4, 25) || pair_is(reg(R_A0), 4, 26) || pair_is(reg(R_A0), 4, 27))
                  ? 1
                  : 0;
  KIT_RETURN();
}

}  // namespace game::em20
