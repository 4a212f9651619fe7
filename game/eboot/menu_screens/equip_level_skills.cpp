// Two item panel sections of a piece of equipment: the level bar of a kind-5 weapon (its seven
// segments, the black-out beyond the level, the frame tinted by what the character's skills make
// of the level) and the skill points panel (up to nine skills in two columns, coloured against a
// compared piece), with the skill list they build and compare.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 TINT_SAME = 0xFF968A63, TINT_RAISED = 0xFF57FFFF, TINT_LOWERED = 0xFFFF435D;

u32 equipment() { return psp_load_u32(EQUIPMENT_DATA_PTR); }
u32 s16(u32 x) { return kit::sext16(x); }

}  // namespace

// The frame's tint from the colour word at sp+76 into t1..t3 (red, green, blue) or a3, t0, t1.
#define BAR_TINT_RGB()                          \
  reg(R_T1) = psp_load_u8(reg(R_SP) + 78);      \
  reg(R_T2) = psp_load_u8(reg(R_SP) + 77);      \
  reg(R_T3) = psp_load_u8(reg(R_SP) + 76)

// 0x08821080 equip_level_bar_draw: a0 the MenuContext, a1 the character, a2 an EquipSlot, a3 x,
// t0 y. Only kind 5: the level L as the character would have it with the weapon, the frame's
// tint and the +1/-1 marker, then the bar in equip_level_bar_segments. 80-byte frame: s0 +24 ..
// s7 +52, fp +56, ra +60; x as s32 at +68, y as u16 at +74, the tint at +76. Across the calls
// s5 is the context, s0 the character, s2 the slot, s1 the base level, fp x and s7 L.
constexpr kit::frame_layout EQUIP_LEVEL_BAR_DRAW_FRAME{
    80, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48}, {R_S7, 52}, {R_FP, 56},
         {R_RA, 60}}};
KIT_ENTRIES(equip_level_bar_draw, inner(0x08821208), inner(0x088213b4));
KIT_BODY(equip_level_bar_draw) {
  KIT_BEGIN(equip_level_bar_draw);
  KIT_FRAME_OPEN(EQUIP_LEVEL_BAR_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_FP) = reg(R_A3);
  psp_store_u16(reg(R_SP) + 74, reg(R_T0));
  if (psp_load_u8(reg(R_S2) + 1) != 5) goto equip_level_bar_return;
  reg(R_A0) = equipment();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, equip_kind_dispatch_c);
  reg(R_S3) = reg(R_V0);  // the data record
  reg(R_S1) = psp_load_u8(reg(R_S3) + 9);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, equip_backup_save);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, equip_preview_weapon_apply);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, equip_level_skill_adjust);
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(5, equip_backup_restore);
  if (reg(R_S7) == reg(R_S1)) {
    psp_store_u32(reg(R_SP) + 76, TINT_SAME);
  } else {
    const bool raised = kit::slt(reg(R_S1), reg(R_S7));
    psp_store_u32(reg(R_SP) + 76, raised ? TINT_RAISED : TINT_LOWERED);
    reg(R_T1) = raised ? 1u : 0xFFFFFFFFu;
    reg(R_T0) = FORMAT_INTEGER;
    reg(R_A3) = raised ? 4 : 2;
    reg(R_A1) = s16(reg(R_FP) + 100);
    reg(R_A2) = s16(psp_load_u16(reg(R_SP) + 74) + 1);
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(6, text_printf_attr);
  }
  {
    const u32 d = reg(R_S3);
    const u32 index = psp_load_u8(EQUIP_CLASS_BYTES + psp_load_u16(d));
    reg(R_S3) = psp_load_u32(THRESHOLD_TABLES + 4 * index) + 14 * psp_load_u8(d + 8);
  }
  reg(R_S4) = EQUIP_LEVEL_SKILLS_BAR_COLOURS;
  psp_store_u32(reg(R_SP) + 68, reg(R_FP));
  reg(R_S6) = s16(reg(R_FP) + 4);
  reg(R_S2) = (psp_load_u16(reg(R_SP) + 74) + 5) & 0xFFFF;
  reg(R_A0) = 0;
  reg(R_S1) = 7;
  goto equip_level_bar_segments;

  // 0x08821208 equip_level_bar_segments: the bar on equip_level_bar_draw's frame (s1 segments
  // left, s3 the next bar value, s4 the next colour, s6 and s2 the bar's x and y, a0 the end of
  // the last drawn segment, s7 L, fp x, s5 the context): each segment from the last end to its
  // own (a fifth of the value, truncated), the black-out beyond L, the tinted frame, and the
  // return 0x088213b4. Across the fills s0 holds the last end.
equip_level_bar_segments:
  KIT_LABEL(0x08821208);
  reg(R_S0) = reg(R_A0);
  for (; reg(R_S1) != 0; reg(R_S1) = reg(R_S1) - 1) {
    {
      const f32 v = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S3)))));
      reg(R_V1) = s16(kit::trunc_w(v * 0.2f));
    }
    if (kit::slt(reg(R_S0), reg(R_V1))) {
      reg(R_A1) = (reg(R_S6) + reg(R_S0)) & 0xFFFF;
      reg(R_A3) = (reg(R_V1) - reg(R_S0)) & 0xFFFF;
      reg(R_S0) = reg(R_V1);
      reg(R_A0) = reg(R_S5);
      reg(R_A2) = reg(R_S2);
      reg(R_T0) = 6;
      reg(R_T1) = psp_load_u8(reg(R_S4) + 2);
      reg(R_T2) = psp_load_u8(reg(R_S4) + 1);
      reg(R_T3) = psp_load_u8(reg(R_S4));
      KIT_CALL_NOADDR(101, ui_fill_rect);
    }
    reg(R_S3) = reg(R_S3) + 2;
    reg(R_S4) = reg(R_S4) + 4;
  }
  if (kit::slt(reg(R_S7), 6)) {
    const u32 g = kit::trunc_w(static_cast<f32>(kit::as_signed(kit::add(kit::mul(50, reg(R_S7)), 150))) * 0.2f);
    KIT_CALL_NOADDR_WITH(102, ui_fill_rect, reg(R_S5), (g + reg(R_S6)) & 0xFFFF, reg(R_S2), (90 - g) & 0xFFFF, 6, 0, 0, 0);
  }
  KIT_CALL_NOADDR_WITH(103, ui_sprite_draw_scaled, reg(R_S5), reg(R_FP) & 0xFFFF, psp_load_u16(reg(R_SP) + 74), psp_load_u8(reg(R_SP) + 78), psp_load_u8(reg(R_SP) + 77), psp_load_u8(reg(R_SP) + 76), 183, 0);
  psp_store_u32(reg(R_SP), 184);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = (reg(R_FP) + s16(psp_load_u16(SPRITE_183_WIDTH))) & 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_SP) + 74);
  reg(R_A3) = (98 - s16(psp_load_u16(SPRITE_185_WIDTH)) - s16(psp_load_u16(SPRITE_183_WIDTH))) & 0xFFFF;
  reg(R_T0) = 16;
  BAR_TINT_RGB();
  KIT_CALL_NOADDR(104, ui_sprite_draw_rgb);
  KIT_CALL_NOADDR_WITH(105, ui_sprite_draw_scaled, reg(R_S5), (reg(R_FP) + 98 - s16(psp_load_u16(SPRITE_185_WIDTH))) & 0xFFFF, psp_load_u16(reg(R_SP) + 74), psp_load_u8(reg(R_SP) + 78), psp_load_u8(reg(R_SP) + 77), psp_load_u8(reg(R_SP) + 76), 185, 0);
equip_level_bar_return:
  KIT_LABEL(0x088213b4);  // equip_level_bar_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088213e4 equip_level_skill_adjust: a1 the character, a2 the base level. Skill 29 (or else
// 209) raises it by one to at most 6, else skill 30 lowers it by one to at least 0. 16-byte
// frame: s0 +4 (the character), s1 +8 (the base), ra +12.
constexpr kit::frame_layout EQUIP_LEVEL_SKILL_ADJUST_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_level_skill_adjust);
KIT_BODY(equip_level_skill_adjust) {
  KIT_BEGIN(equip_level_skill_adjust);
  KIT_FRAME_OPEN(EQUIP_LEVEL_SKILL_ADJUST_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 29;
  KIT_CALL_NOADDR(1, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 209;
    KIT_CALL_NOADDR(2, player_skill_list_contains);
  }
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = reg(R_S1) + 1;
    if (!kit::slt(reg(R_V0), 7)) reg(R_V0) = 6;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 30;
    KIT_CALL_NOADDR(3, player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_V0) = reg(R_S1) - 1;
      if (kit::slt(reg(R_V0), 0)) reg(R_V0) = 0;
    } else {
      reg(R_V0) = reg(R_S1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882148c equip_skill_points_panel_draw: a0 the context, a1 an EquipSlot, a2 x, a3 y, t0 a
// slot to compare with or 0, t1 flags (bit 3 grey). The title, then up to nine lines of skill
// name and points (five in the first column, four in the second at x + 120), the points coloured
// 4 above and 2 below the compared slot's. 112-byte frame: s0 +12 .. s7 +40, ra +44; the compared
// list at +60, the markers at +80, the own list at +92. Before the lines s4 holds x, s6 y, s2
// the compared slot, s7 the base attribute; 0x08821588 is the comparison's loop head (s0 the
// marker, s1 the compared list, s3 the line, s5 the own entry), 0x088215d8 its end (v0 = y),
// 0x088215dc the lines' set-up and 0x088215f4 their loop head (s1 the line, s2 the marker, s3
// the y, s4 the x, s5 the entry, s6 the first row's y, s7 the base attribute).
constexpr kit::frame_layout EQUIP_SKILL_POINTS_PANEL_DRAW_FRAME{
    112, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}, {R_RA, 44}}};
KIT_ENTRIES(equip_skill_points_panel_draw, inner(0x08821588), inner(0x088215d8), inner(0x088215dc),
            inner(0x088215f4));
KIT_BODY(equip_skill_points_panel_draw) {
  KIT_BEGIN(equip_skill_points_panel_draw);
  KIT_FRAME_OPEN(EQUIP_SKILL_POINTS_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_S6) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  if ((reg(R_T1) & 0x8) == 0) {
    reg(R_S7) = 0;
    reg(R_S3) = 5;
  } else {
    reg(R_S7) = 10;
    reg(R_S3) = 10;
    reg(R_S2) = 0;
  }
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(FIXED_LINE_INDEX));
  KIT_CALL_NOADDR_WITH(2, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S4)), s16(reg(R_S6)), reg(R_S3), UI_FORMAT_ONE_STRING, reg(R_V0));
  for (u32 i = 0; i < 9; ++i) psp_store_u8(reg(R_SP) + 80 + i, reg(R_S7));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + 92;
  KIT_CALL_NOADDR(3, equip_skill_list_build);
  if (reg(R_S2) == 0 || reg(R_S2) == reg(R_S1)) goto compared;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_SP) + 60;
  KIT_CALL_NOADDR(4, equip_skill_list_build);
  reg(R_S0) = reg(R_SP) + 80;
  reg(R_S1) = reg(R_SP) + 60;
  reg(R_S3) = 0;
  reg(R_S5) = reg(R_SP) + 92;
  KIT_LABEL(0x08821588);  // the comparison, line by line
  for (; reg(R_S3) < 9; reg(R_S3) = reg(R_S3) + 1) {
    reg(R_A1) = reg(R_S5);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(5, skill_entry_compare9);
    if (kit::as_signed(reg(R_V0)) > 0) psp_store_u8(reg(R_S0), 4);
    if (kit::as_signed(reg(R_V0)) < 0) psp_store_u8(reg(R_S0), 2);
    reg(R_S0) = reg(R_S0) + 1;
    reg(R_S5) = reg(R_S5) + 2;
  }
compared:
  KIT_LABEL(0x088215d8);
  reg(R_V0) = reg(R_S6);
  KIT_LABEL(0x088215dc);  // the lines
  reg(R_S4) = s16(reg(R_S4));
  reg(R_S6) = s16(s16(reg(R_V0)) + 16);
  reg(R_S3) = reg(R_S6);
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_SP) + 80;
  reg(R_S5) = reg(R_SP) + 92;
  KIT_LABEL(0x088215f4);
  for (; reg(R_S1) < 9; reg(R_S1) = reg(R_S1) + 1) {
    KIT_CALL_NOADDR_WITH(6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S7));
    KIT_CALL_NOADDR_WITH(7, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S4), reg(R_S3));
    if (psp_load_u8(reg(R_S5)) == 0) {
      if (reg(R_S1) == 0) {
        KIT_CALL_NOADDR_WITH(8, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NO_REQUIREMENT_INDEX));
        reg(R_A2) = reg(R_V0);
        reg(R_A1) = UI_FORMAT_ONE_STRING;
        reg(R_A0) = text_system();
        KIT_CALL_NOADDR(9, text_printf_here);
      }
      break;
    }
    KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((NAME_TEXT_IDS + 2 * psp_load_u8(reg(R_S5)))));
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = UI_FORMAT_ONE_STRING;
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(11, text_printf_here);
    if (psp_load_u8(reg(R_S5)) != 1) {
      KIT_CALL_NOADDR_WITH(12, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(POINTS_LABEL));
      KIT_CALL_NOADDR_WITH(13, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S4) + 70), reg(R_S3), UI_FORMAT_ONE_STRING, reg(R_V0));
      KIT_CALL_NOADDR_WITH(14, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(psp_load_u8(reg(R_S2))));
      KIT_CALL_NOADDR_WITH(15, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S4) + 84), reg(R_S3), FORMAT_SIGNED, kit::sext8(psp_load_u8(reg(R_S5) + 1)));
    }
    reg(R_S3) = s16(reg(R_S3) + 16);
    if (reg(R_S1) == 4) {
      reg(R_S4) = s16(reg(R_S4) + 120);
      reg(R_S3) = reg(R_S6);
    }
    reg(R_S2) = reg(R_S2) + 1;
    reg(R_S5) = reg(R_S5) + 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08821774 equip_skill_list_build: a1 an EquipSlot or 0, a2 the 9-entry list. {id, points}
// for each skill 1..99 the slot gives points, in id order, then {0, 0}; a ninth entry ends the
// walk at once. 32-byte frame: s0 +0 (the id), s1 +4 (entries filled), s2 +8 (the next entry),
// s3 +12 (the slot), ra +16. 0x088217a0 is the id loop's head, 0x088217e8 and 0x088217f4 the
// zero fill (set-up and loop head), 0x0882180c and 0x08821810 the return.
constexpr kit::frame_layout EQUIP_SKILL_LIST_BUILD_FRAME{32, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(equip_skill_list_build, inner(0x088217a0), inner(0x088217e8), inner(0x088217f4),
            inner(0x0882180c), inner(0x08821810));
KIT_BODY(equip_skill_list_build) {
  KIT_BEGIN(equip_skill_list_build);
  KIT_FRAME_OPEN(EQUIP_SKILL_LIST_BUILD_FRAME);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = 0;
  if (reg(R_S3) == 0) goto zero_fill;
  reg(R_S0) = 1;
  KIT_LABEL(0x088217a0);  // the ids
  for (; reg(R_S0) < 100; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = equipment();
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(1, equip_kind_dispatch_d);
    if ((reg(R_V0) & 0xFF) == 0) continue;
    psp_store_u8(reg(R_S2), reg(R_S0));
    psp_store_u8(reg(R_S2) + 1, reg(R_V0));
    if (reg(R_S1) == 8) goto out;  // the ninth: the list is full
    reg(R_S1) = reg(R_S1) + 1;
    reg(R_S2) = reg(R_S2) + 2;
  }
zero_fill:
  KIT_LABEL(0x088217e8);
  reg(R_V1) = 9;  // the list's length
  KIT_LABEL(0x088217f4);
  for (; reg(R_S1) < reg(R_V1); reg(R_S1) = reg(R_S1) + 1, reg(R_S2) = reg(R_S2) + 2) {
    psp_store_u8(reg(R_S2), 0);
    psp_store_u8(reg(R_S2) + 1, 0);
  }
out:
  KIT_LABEL(0x0882180c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08821810);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x08821828 skill_entry_compare9: skill_entry_compare over nine entries.
KIT_BODY(skill_entry_compare9) {
  KIT_ENTER(skill_entry_compare9);
  reg(R_A0) = 9;
  KIT_TAIL(skill_entry_compare);
}

// 0x0882182c skill_entry_compare: a0 entries to search, a1 an entry {id, s8 points}, a2 a list.
// v0 = +1, 0 or -1: the entry's points against the listed ones of its id, or against 0 when the
// walk ends (id 0 or a0 entries) without it. A leaf.
KIT_BODY(skill_entry_compare) {
  KIT_ENTER(skill_entry_compare);
  {
    const s32 mine = kit::as_signed(kit::sext8(psp_load_u8(reg(R_A1) + 1)));
    s32 theirs = 0;
    for (;;) {
      const u32 id = psp_load_u8(reg(R_A2));
      if (id == 0) break;
      if (id == psp_load_u8(reg(R_A1))) {
        theirs = kit::as_signed(kit::sext8(psp_load_u8(reg(R_A2) + 1)));
        break;
      }
      reg(R_A2) = reg(R_A2) + 2;
      reg(R_A0) = reg(R_A0) - 1;
      if (reg(R_A0) == 0) break;
    }
    reg(R_V0) = mine > theirs ? 1u : (mine < theirs ? 0xFFFFFFFFu : 0u);
  }
  KIT_RETURN();
}

}  // namespace game::eboot
