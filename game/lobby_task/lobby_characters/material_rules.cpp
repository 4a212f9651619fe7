// The village characters' material visibility: models carry alternative materials side by side
// in one part, and each frame these rules show (alpha 255) or hide (alpha 0) them by the
// character's level, stage, variant and member bytes, its motion and game_sub's lobby mode.
// Guest thread of the lobby task only (inside the character's draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/material_rule_cases.h"

namespace game::lobby_task {
namespace {

constexpr u32 SHOWN = 255, HIDDEN = 0;
constexpr u32 NO_LEVELS_ID = 7;
constexpr u32 MEMBER_AVATAR_ID = 32;
constexpr u32 LOBBY_MODE_FIXED = 6, LOBBY_MODE_MEMBERS = 7;

constexpr u32 FINAL_POSITION = 14;

constexpr u32 MODE_RED = 0xFF0000FF, MODE_GREEN = 0xFF00C800;

void set_alpha(u32 record, bool shown) { psp_store_u8(record + MODEL_MATERIAL_ALPHA, shown ? SHOWN : HIDDEN); }

// The rule cases' registers: s2 = the character, s1 = the record, s0 = the position.
u32 stage() { return psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_STAGE); }
bool switched_on() { return psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_VARIANT_SWITCH) != 0; }

// The level 0..2 of a character, -1 when its level byte names none.
s32 level_of(u32 character) {
  const s32 explicit_level = kit::as_signed(kit::sext8(psp_load_u8(character + LOBBY_CHARACTER_DISPLAY_OVERRIDE)));
  if (explicit_level >= 1 && explicit_level <= 3) return kit::as_signed(kit::sub(static_cast<u32>(explicit_level), 1));
  if (explicit_level != 0) return -1;
  const u32 number = kit::sext16(psp_load_u16(character + LOBBY_CHARACTER_CYCLE_COUNTER));
  for (u32 n : {71u, 61u, 5u, 4u}) {
    if (number == n) return 2;
  }
  for (u32 n : {72u, 70u, 62u, 60u, 7u, 6u, 3u, 2u, 1u, 0u}) {
    if (number == n) return 1;
  }
  return 0;
}

}  // namespace

// 0x09abacf8 material_alpha_by_level: a0 = the character, a1 = the record, a2 = the position.
// Positions 1..3 show the variant of the character's level, position 4 is hidden.
KIT_BODY(material_alpha_by_level) {
  KIT_ENTER(material_alpha_by_level);
  if (psp_load_u8(reg(R_A0) + LOBBY_CHARACTER_LABEL_KIND) != NO_LEVELS_ID) {
    const s32 level = level_of(reg(R_A0));
    const u32 position = kit::sext16(reg(R_A2));
    // A level byte outside 0..3 names no level: the variants are left as they are.
    if (level >= 0 && position >= 1 && position <= 4) {
      set_alpha(reg(R_A1), position == static_cast<u32>(level) + 1);
    }
  }
  KIT_RETURN();
}

#define CASE_TO_FINAL_CHECK()                 \
  reg(R_V1) = FINAL_POSITION;                 \
  goto final_check

// 0x09abaf08 material_alpha_by_rules: a0 = the character, a1 = the record, a2 = the position.
// In lobby mode 6 only the positions 8..24 follow their fixed case.
constexpr kit::frame_layout MATERIAL_ALPHA_BY_RULES_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(material_alpha_by_rules, inner(0x09abaf70), inner(0x09abaf78), inner(0x09abaf80),
            inner(0x09abaf88), inner(0x09abb000), inner(0x09abb038), inner(0x09abb06c), inner(0x09abb090),
            inner(0x09abb0d0), inner(0x09abb110), inner(0x09abb144), inner(0x09abb14c), inner(0x09abb15c),
            inner(0x09abb188), inner(0x09abb1dc), inner(0x09abb230), inner(0x09abb270), inner(0x09abb29c),
            inner(0x09abb2dc), inner(0x09abb318), inner(0x09abb344), inner(0x09abb3a4), inner(0x09abb404),
            inner(0x09abb460), inner(0x09abb464), inner(0x09abb468), inner(0x09abb540), inner(0x09abb544));
KIT_BODY(material_alpha_by_rules) {
  KIT_BEGIN(material_alpha_by_rules);
  KIT_FRAME_OPEN(MATERIAL_ALPHA_BY_RULES_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::object_get_word108);
  if (reg(R_V0) != LOBBY_MODE_FIXED) goto rule_tables;
  reg(R_V1) = kit::sub(kit::sext16(reg(R_S0)), MATERIAL_RULE_CASES_FIRST_POSITION);
  if (reg(R_V1) < MATERIAL_RULE_CASES_COUNT) KIT_JUMP(psp_load_u32(FIXED_MODE_CASES + 4 * reg(R_V1)));
  goto at_return;
  KIT_LABEL(0x09abaf70);  // mat_case_hide_now
  set_alpha(reg(R_S1), false);
  goto at_return;
  KIT_LABEL(0x09abaf78);  // mat_case_show_now
  set_alpha(reg(R_S1), true);
  goto at_return;
  KIT_LABEL(0x09abaf80);  // mat_case_keep_now
  goto at_return;

  // material_alpha_rule_tables: lobby modes other than 6; the rule cases of the first
  // table's half.
rule_tables:
  KIT_LABEL(0x09abaf88);  // material_alpha_rule_tables
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(101, game_sub::object_get_word108);
  if (reg(R_V0) == LOBBY_MODE_MEMBERS && psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_LABEL_KIND) == MEMBER_AVATAR_ID) {
    goto at_return;
  }
  reg(R_V1) = kit::sub(kit::sext16(reg(R_S0)), MATERIAL_RULE_CASES_FIRST_POSITION);
  if (reg(R_V1) >= MATERIAL_RULE_CASES_COUNT) {
    CASE_TO_FINAL_CHECK();
  }
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_SETTING) != 1) {
    goto rule_table_b;
  }
  KIT_JUMP(psp_load_u32(RULE_CASES_A + 4 * reg(R_V1)));
  KIT_LABEL(0x09abb000);  // mat_case_mode_colour
  KIT_CALL_NOADDR_WITH(102, lobby_char_available, reg(R_S2));
  psp_store_u32(reg(R_S1), reg(R_V0) == 1 ? MODE_RED : MODE_GREEN);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb038);  // mat_case_stage_from_3
  set_alpha(reg(R_S1), switched_on() && stage() >= 3);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb06c);  // mat_case_switch_on
  set_alpha(reg(R_S1), switched_on());
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb090);  // mat_case_stage_5_to_6
  set_alpha(reg(R_S1), switched_on() && stage() >= 5 && stage() < 7);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb0d0);  // mat_case_stage_7_to_8
  set_alpha(reg(R_S1), switched_on() && stage() >= 7 && stage() < 9);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb110);  // mat_case_stage_from_9
  set_alpha(reg(R_S1), switched_on() && stage() >= 9);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb144);  // mat_case_hide
  set_alpha(reg(R_S1), false);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb14c);  // mat_case_show
  set_alpha(reg(R_S1), true);
  CASE_TO_FINAL_CHECK();

  // material_alpha_rule_table_b: the second table, and the rule cases of its half.
rule_table_b:
  KIT_LABEL(0x09abb15c);  // material_alpha_rule_table_b
  KIT_JUMP(psp_load_u32(RULE_CASES_B + 4 * kit::sub(kit::sext16(reg(R_S0)), MATERIAL_RULE_CASES_FIRST_POSITION)));
  KIT_LABEL(0x09abb188);  // mat_case_stage_5_or_6
  set_alpha(reg(R_S1), switched_on() && (stage() == 5 || stage() == 6));
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb1dc);  // mat_case_stage_7_or_8
  set_alpha(reg(R_S1), switched_on() && (stage() == 7 || stage() == 8));
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb230);  // mat_case_stage_9
  set_alpha(reg(R_S1), switched_on() && stage() == 9);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb270);  // mat_case_mode_zero
  KIT_CALL_NOADDR_WITH(201, lobby_char_available, reg(R_S2));
  set_alpha(reg(R_S1), reg(R_V0) == 1);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb29c);  // mat_case_stage_from_3_b
  set_alpha(reg(R_S1), switched_on() && stage() >= 3);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb2dc);  // mat_case_stage_any
  set_alpha(reg(R_S1), switched_on() && stage() != 0);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb318);  // mat_case_mode_nonzero
  KIT_CALL_NOADDR_WITH(202, lobby_char_available, reg(R_S2));
  set_alpha(reg(R_S1), reg(R_V0) != 1);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb344);  // mat_case_off_or_below_3
  KIT_CALL_NOADDR_WITH(203, lobby_char_available, reg(R_S2));
  set_alpha(reg(R_S1), reg(R_V0) != 1 && (!switched_on() || stage() < 3));
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb3a4);  // mat_case_on_from_3
  KIT_CALL_NOADDR_WITH(204, lobby_char_available, reg(R_S2));
  set_alpha(reg(R_S1), reg(R_V0) != 1 && switched_on() && stage() >= 3);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb404);  // mat_case_on_any
  KIT_CALL_NOADDR_WITH(205, lobby_char_available, reg(R_S2));
  set_alpha(reg(R_S1), reg(R_V0) != 1 && switched_on() && stage() != 0);
  CASE_TO_FINAL_CHECK();
  KIT_LABEL(0x09abb460);  // mat_case_hide_c
  set_alpha(reg(R_S1), false);
  KIT_LABEL(0x09abb464);  // mat_case_keep
  CASE_TO_FINAL_CHECK();

  // material_alpha_final_check: v1 = 14; position v1 by the motion, 6 and 5 by the
  // variant switch 2 and the member byte (the member index the first-frame set-up stored); then
  // the routine's return.
final_check:
  KIT_LABEL(0x09abb468);  // material_alpha_final_check
  {
    const u32 position = kit::sext16(reg(R_S0));
    const u32 motion = psp_load_u16(reg(R_S2) + LOBBY_CHARACTER_MOTION_CODE);
    const bool variant2 = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_VARIANT_SWITCH) == 2;
    const u32 member = psp_load_u8(reg(R_S2) + LOBBY_CHARACTER_MEMBER_INDEX);
    if (position == reg(R_V1)) {
      set_alpha(reg(R_S1), motion == 1078 || motion == 1077);
    } else if (position == 6) {
      set_alpha(reg(R_S1), variant2 && member == 1 && motion == 1087);
    } else if (position == 5) {
      set_alpha(reg(R_S1), variant2 && member == 2);
    }
  }
at_return:
  KIT_LABEL(0x09abb540);  // material_alpha_return
  KIT_FRAME_RELOAD_RA();

  // material_alpha_restore: the end of material_alpha_by_rules.
  KIT_LABEL(0x09abb544);  // material_alpha_restore
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
