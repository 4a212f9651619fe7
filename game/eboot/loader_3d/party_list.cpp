// The HUD's party list: one plate per member (the local player first, then the others present),
// each with its frame bar, class icon in the player's colour, hit-point bar, name, target and
// companion marks, and the status and effect icons that cycle through the member's conditions;
// and the members' chime rings.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/loader_3d/item_box.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/companion_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 HIDE_PARTY_LIST = 0x20;

constexpr u32 COMPANION_KIND = 12;

constexpr u32 SPRITE_TARGET = 25, SPRITE_COMPANION_MARK_1 = 492, SPRITE_COMPANION_MARK_2 = 493;
constexpr u32 SPRITE_COMPANION_CLASS = 499, SPRITE_TINTED_EFFECT = 485;
constexpr u32 NAME_HOOK_SITE = 0x08841DB4, NAME_HOOK_JUMP = 0x0A78C1D8, NAME_HOOK = 0x09E30760;
constexpr u32 STATUS_BITS = 13, EFFECT_BITS = 19, ICON_FRAMES = 20;

u32 half(u32 address) { return psp_load_u16(address); }
u32 shalf(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 frame_counter() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER); }
bool bit_set(u32 word, u32 n) { return (kit::srl(word, n) & 1) != 0; }

// Whether a monster in the member's area is after player p (the scan's test of one slot).
bool monster_after(u32 m, u32 member, u32 p) {
  if (m == 0 || (psp_load_u32(m + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) return false;
  if (half(m + PLAYER_CHARACTER_AREA) != half(member + PLAYER_CHARACTER_AREA)) return false;
  const u32 kind = psp_load_u8(m + GAME_ACTOR_KIND_BYTE);
  if (kind == 15 || kind == 45) return false;
  if ((psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) & 0x4) != 0 && half(m + GAME_ACTOR_CURRENT_MODE) == 1 &&
      half(m + GAME_ACTOR_CURRENT_PARAM) == 0 && half(m + GAME_ACTOR_CURRENT_INDEX) == p && psp_load_u8(m + GAME_ACTOR_STATUS) == 1) {
    return true;
  }
  return bit_set(psp_load_u8(m + GAME_ACTOR_HELD_PLAYERS), p);
}

}  // namespace

// 0x08841908 hud_party_list_draw: a0 MenuContext. Frame 48: s0 +8, s1 +12, s2 +16, s3 +20,
// s4 +24, ra +28, the member array +32..+44. At every entry s3 = the context, s2 = the member
// count, s1 = the cursor in the member array; the slot loop (0x08841948) runs with s0 = the slot,
// the plate and chime loops (0x088419f8, 0x08841a34) with s0 = the member index.
constexpr kit::frame_layout HUD_PARTY_LIST_DRAW_FRAME{
    48, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(hud_party_list_draw, inner(0x08841948), inner(0x088419f8), inner(0x08841a1c), inner(0x08841a34),
            inner(0x08841a88), inner(0x08841a94));
KIT_BODY(hud_party_list_draw) {
  KIT_BEGIN(hud_party_list_draw);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_HUD_HIDE) & HIDE_PARTY_LIST) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(HUD_PARTY_LIST_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  psp_store_u32(reg(R_SP) + 32, psp_load_u32(reg(R_S3) + MENU_CONTEXT_PLAYER));
  reg(R_S2) = 1;
  reg(R_S1) = reg(R_SP) + 36;
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x08841948);
    if (reg(R_S0) != psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(1, player_table_get);
      const u32 ch = reg(R_V0);
      // The list holds four: a local slot number of 4 or more would let a fifth through.
      if (ch != 0 && (psp_load_u32(ch + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0 &&
          (psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S0)) != 0 ||
           psp_load_u8(ch + PLAYER_CHARACTER_KIND) == COMPANION_KIND) &&
          kit::slt(reg(R_S2), 4)) {
        psp_store_u32(reg(R_S1), ch);
        reg(R_S1) += 4;
        reg(R_S2) += 1;
      }
    }
    reg(R_S0) += 1;
  } while (kit::slt(reg(R_S0), 4));
  reg(R_S0) = 0;
  reg(R_S1) = reg(R_SP) + 32;
  do {
    KIT_LABEL(0x088419f8);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = psp_load_u32(reg(R_S1));
    reg(R_A2) = 8;
    reg(R_A3) = (56 + 20 * reg(R_S0)) & 0xFFFF;
    KIT_CALL_NOADDR(2, hud_party_plate_draw);
    reg(R_S0) += 1;
    reg(R_S1) += 4;
  } while (kit::slt(reg(R_S0), reg(R_S2)));
  KIT_LABEL(0x08841a1c);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, ge_texfilter_emit);
  if (kit::slt(0, reg(R_S2))) {
    reg(R_S0) = 0;
    reg(R_S1) = reg(R_SP) + 32;
    do {
      KIT_LABEL(0x08841a34);
      {
        const u32 p = half(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_PLAYER_INDEX);
        const u32 t = shalf(reg(R_S3) + MENU_CONTEXT_CHIME_TIMERS + 2 * p);
        if (!kit::slt(t, 0)) {
          reg(R_A0) = reg(R_S3);
          reg(R_A1) = 14;
          reg(R_A2) = kit::sext16((64 + 20 * reg(R_S0)) & 0xFFFF);
          reg(R_A3) = t;
          reg(R_T0) = psp_load_u32(PLAYER_COLOURS + 4 * (p & 3));
          KIT_CALL_NOADDR(4, chime_ping_rings_draw);
        }
      }
      reg(R_S0) += 1;
      reg(R_S1) += 4;
    } while (kit::slt(reg(R_S0), reg(R_S2)));
  }
  KIT_LABEL(0x08841a88);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL(0x08841a8c, ge_texfilter_emit);  // resumes at the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08841ab4 hud_party_plate_draw: a0 MenuContext, a1 member, a2 x, a3 y. Frame 32: s0 +4,
// s1 +8, s2 +12, s3 +16, s4 +20, s5 +24, ra +28. At every entry s5 = the context, s4 = the
// member, s3 = x, s2 = y, s1 = x as a halfword and s0 = y as a halfword. The monster scan
// (0x08841e60) runs with t1 = the slot and t0 = the target flag, which the marks (0x08841f44) take;
// the status cycle's entries with v0 = the status mask, v1 = the player number, a2 = the bit or
// the tries left and a3 = the timer's address.
constexpr kit::frame_layout HUD_PARTY_PLATE_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(hud_party_plate_draw, inner(0x08841dbc), inner(0x08841dc4), inner(0x08841e00), inner(0x08841e60),
            inner(0x08841f44), inner(0x08842040), inner(0x08842088), inner(0x088420c4), inner(0x0884212c),
            inner(0x0884217c), inner(0x08842190));
KIT_BODY(hud_party_plate_draw) {
  KIT_BEGIN(hud_party_plate_draw);
  KIT_FRAME_OPEN(HUD_PARTY_PLATE_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S1) = reg(R_S3) & 0xFFFF;
  reg(R_S0) = PLAYER_COLOURS + 4 * (half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX) & 3);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = half(PLATE_BAR_W);
  reg(R_T3) = 255;
  if (psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND) == COMPANION_KIND &&
      (psp_load_u32(reg(R_S4) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & 1) != 0 &&
      kit::slt(shalf(reg(R_S4) + PLAYER_CHARACTER_HEALTH), 51) && psp_load_u8(reg(R_S4) + COMPANION_CHARACTER_UPDATE_SUSPENDED) == 0 &&
      (frame_counter() & 0x4) != 0) {
    reg(R_T0) = 96;
    reg(R_T1) = 96;
    reg(R_T2) = 96;
    KIT_CALL_NOADDR(1, hud_plate_bar_alt_draw);
  } else {
    reg(R_T0) = 255;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    KIT_CALL_NOADDR(2, hud_plate_bar_draw);
  }
  {
    const u32 kind = psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND);
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = (reg(R_S3) + half(PARTY_LIST_ICON_DX)) & 0xFFFF;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u8(reg(R_S0));
    reg(R_T0) = psp_load_u8(reg(R_S0) + 1);
    reg(R_T1) = psp_load_u8(reg(R_S0) + 2);
    reg(R_T2) = kind == COMPANION_KIND ? SPRITE_COMPANION_CLASS : half(SHEET_ICON_SPRITES + 2 * kind);
    reg(R_T3) = 0;
  }
  KIT_CALL_NOADDR(3, ui_sprite_draw_scaled);
  if (half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX) != psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX) &&
      psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND) != COMPANION_KIND) {
    const u32 hp = shalf(reg(R_S4) + PLAYER_CHARACTER_HEALTH);
    const u32 full = half(PARTY_LIST_HP_W);
    u32 w = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(hp)) /
                                     static_cast<f32>(kit::as_signed(shalf(reg(R_S4) + PLAYER_CHARACTER_HEALTH_MAX))) *
                                     static_cast<f32>(full)) &
                        0xFFFF);
    if (kit::slt(0, hp) && w == 0) w = 1;
    // Unguarded maxima and negative hit points stay within the bar.
    if (kit::slt(w, 0)) w = 0;
    if (kit::slt(full, w)) w = full;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = (reg(R_S3) + half(PARTY_LIST_HP_DX)) & 0xFFFF;
    reg(R_A2) = (reg(R_S2) + half(PARTY_LIST_HP_DY)) & 0xFFFF;
    reg(R_A3) = w;
    reg(R_T0) = 2;
    reg(R_T1) = 48;
    reg(R_T2) = 255;
    reg(R_T3) = 48;
    KIT_CALL_NOADDR(4, ui_fill_rect);
  }
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16((reg(R_S3) + half(NAME_DX)) & 0xFFFF);
  reg(R_A2) = kit::sext16((reg(R_S2) + half(NAME_DY)) & 0xFFFF);
  KIT_CALL_NOADDR(6, text_set_position);
  reg(R_S0) = reg(R_S2) & 0xFFFF;
  if (psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND) == COMPANION_KIND) goto companion;
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(7, text_set_attr_pair);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4);
  // The damage-numbers mod's patch site: its jump takes the name call, and it comes back at
  // 0x08841dbc itself.
  if (psp_load_u32(NAME_HOOK_SITE) == NAME_HOOK_JUMP) KIT_JUMP(NAME_HOOK);
  KIT_CALL(0x08841db4, player_name_text_put);
  goto attributes;

companion:
  KIT_LABEL(0x08841dc4);
  if (psp_load_u8(reg(R_S4) + COMPANION_CHARACTER_UPDATE_SUSPENDED) == 1) {
    reg(R_A0) = text_system();
    reg(R_A1) = 10;
    KIT_CALL_NOADDR(8, text_set_attr_302);
  }
  // The name as literal text: through the one-string format, never as a format itself.
  reg(R_A0) = text_system();
  reg(R_A1) = ONE_STRING_FORMAT;
  reg(R_A2) = game_state() + GAME_STATE_COMPANION_NAME;
  KIT_CALL_NOADDR(9, text_printf_here);
attributes:
  KIT_LABEL(0x08841e00);
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(10, text_set_attr_pair);
  reg(R_T0) = 0;
  if (psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_LATCH_VALUE) != 0) {
    reg(R_T0) = 1;
    goto marks;
  }
  if (psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND) == COMPANION_KIND &&
      psp_load_u8(reg(R_S4) + COMPANION_CHARACTER_HIDING_MARK) != 0) {
    goto marks;
  }
  reg(R_T1) = 0;
  do {
    KIT_LABEL(0x08841e60);
    if (monster_after(psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_T1)),
                      reg(R_S4), half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX))) {
      reg(R_T0) = 1;
      break;
    }
    reg(R_T1) += 1;
  } while (kit::slt(reg(R_T1), TASK_ACTOR_SLOTS_COUNT));
marks:
  KIT_LABEL(0x08841f44);
  if (reg(R_T0) == 1) {
    KIT_CALL_NOADDR_WITH(11, ui_sprite_draw, reg(R_S5), (reg(R_S3) + half(MARK_DX)) & 0xFFFF, (reg(R_S2) + half(MARK_DY)) & 0xFFFF, SPRITE_TARGET);
  }
  if (psp_load_u8(reg(R_S4) + PLAYER_CHARACTER_KIND) == COMPANION_KIND) {
    if (psp_load_u8(reg(R_S4) + COMPANION_CHARACTER_HIDING_MARK) == 1) {
      KIT_CALL_NOADDR_WITH(12, ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), (reg(R_S3) + half(MARK_DX)) & 0xFFFF, (reg(R_S2) + half(MARK_DY)) & 0xFFFF, SPRITE_COMPANION_MARK_1);
    } else if (psp_load_u8(reg(R_S4) + COMPANION_CHARACTER_HIDING_MARK) == 2) {
      KIT_CALL_NOADDR_WITH(13, ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), (reg(R_S3) + half(MARK_DX)) & 0xFFFF, (reg(R_S2) + half(MARK_DY)) & 0xFFFF, SPRITE_COMPANION_MARK_2);
    }
  }

  // The status icon's cycle.
  reg(R_V0) = half(reg(R_S4) + PLAYER_CHARACTER_MIRROR_BITS) & 0x1FFF;
  reg(R_V1) = half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX);
  reg(R_A3) = reg(R_S5) + MENU_CONTEXT_STATUS_TIMERS + 2 * reg(R_V1);
  if (reg(R_V0) == 0) goto status_clear;
  if (kit::slt(shalf(reg(R_A3)), 0)) {
    reg(R_A2) = 0;
    do {
      KIT_LABEL(0x08842040);
      if (bit_set(reg(R_V0), reg(R_A2))) {
        psp_store_u8(reg(R_S5) + MENU_CONTEXT_STATUS_INDEX + reg(R_V1), reg(R_A2));
        psp_store_u16(reg(R_A3), ICON_FRAMES);
        break;
      }
      reg(R_A2) += 1;
    } while (kit::slt(reg(R_A2), STATUS_BITS));
    goto status_icon;
  }
  if (bit_set(reg(R_V0), psp_load_u8(reg(R_S5) + MENU_CONTEXT_STATUS_INDEX + reg(R_V1))) && shalf(reg(R_A3)) != 0) {
    KIT_LABEL(0x08842088);
    psp_store_u16(reg(R_A3), psp_load_u16(reg(R_A3)) - 1);
    goto status_icon;
  }
  reg(R_A2) = STATUS_BITS;
  do {
    KIT_LABEL(0x088420c4);
    {
      const u32 index = reg(R_S5) + MENU_CONTEXT_STATUS_INDEX + reg(R_V1);
      u32 i = psp_load_u8(index) + 1;
      if (i == STATUS_BITS) i = 0;
      psp_store_u8(index, i);
      if (bit_set(reg(R_V0), i)) {
        psp_store_u16(reg(R_A3), ICON_FRAMES);
        break;
      }
    }
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);
status_icon:
  KIT_LABEL(0x0884212c);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = (reg(R_S3) + half(STATUS_DX)) & 0xFFFF;
  reg(R_A2) = (reg(R_S2) + half(MARK_DY)) & 0xFFFF;
  reg(R_A3) = half(STATUS_ICONS +
                   2 * psp_load_u8(reg(R_S5) + MENU_CONTEXT_STATUS_INDEX +
                                   half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX)));
  KIT_CALL_NOADDR(14, ui_sprite_draw);
  goto finish;
status_clear:
  KIT_LABEL(0x0884217c);
  psp_store_u16(reg(R_A3), 0xFFFF);
finish:
  KIT_LABEL(0x08842190);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(15, hud_party_effect_icon_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088421c4 hud_party_effect_icon_draw: a0 MenuContext, a1 member, a2 x, a3 y. Frame 48: s0 +12,
// s1 +16, s2 +20, s3 +24, ra +28. At every entry s3 = the context, s2 = the member, s1 = x,
// s0 = y; the cycle's entries with v0 = the effect word, v1 = the player number, a1 = 1, a2 =
// the bit or the tries left, a3 = the timer's address; the draw (0x08842310) with a0 = the
// player number.
constexpr kit::frame_layout HUD_PARTY_EFFECT_ICON_DRAW_FRAME{48, {
    {R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(hud_party_effect_icon_draw, inner(0x08842220), inner(0x08842268), inner(0x088422a4),
            inner(0x0884230c), inner(0x08842310), inner(0x088423b4), inner(0x088423c4), inner(0x088423c8));
KIT_BODY(hud_party_effect_icon_draw) {
  KIT_BEGIN(hud_party_effect_icon_draw);
  KIT_FRAME_OPEN(HUD_PARTY_EFFECT_ICON_DRAW_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, actor_effect_bits_get);
  reg(R_V1) = half(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
  reg(R_A3) = reg(R_S3) + MENU_CONTEXT_EFFECT_TIMERS + 2 * reg(R_V1);
  reg(R_A1) = 1;
  if (reg(R_V0) == 0) goto effect_clear;
  if (kit::slt(shalf(reg(R_A3)), 0)) {
    reg(R_A2) = 0;
    do {
      KIT_LABEL(0x08842220);
      if ((kit::srl(reg(R_V0), reg(R_A2)) & reg(R_A1)) != 0) {
        psp_store_u8(reg(R_S3) + MENU_CONTEXT_EFFECT_INDEX + reg(R_V1), reg(R_A2));
        psp_store_u16(reg(R_A3), ICON_FRAMES);
        break;
      }
      reg(R_A2) += 1;
    } while (kit::slt(reg(R_A2), EFFECT_BITS));
    goto effect_select;
  }
  if (bit_set(reg(R_V0), psp_load_u8(reg(R_S3) + MENU_CONTEXT_EFFECT_INDEX + reg(R_V1))) && shalf(reg(R_A3)) != 0) {
    KIT_LABEL(0x08842268);
    psp_store_u16(reg(R_A3), psp_load_u16(reg(R_A3)) - 1);
    goto effect_select;
  }
  reg(R_A2) = EFFECT_BITS;
  do {
    KIT_LABEL(0x088422a4);
    {
      const u32 index = reg(R_S3) + MENU_CONTEXT_EFFECT_INDEX + reg(R_V1);
      u32 i = psp_load_u8(index) + 1;
      if (i == EFFECT_BITS) i = 0;
      psp_store_u8(index, i);
      if ((kit::srl(reg(R_V0), i) & reg(R_A1)) != 0) {
        psp_store_u16(reg(R_A3), ICON_FRAMES);
        break;
      }
    }
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);
effect_select:
  KIT_LABEL(0x0884230c);
  reg(R_A0) = reg(R_V1);
  KIT_LABEL(0x08842310);
  {
    const u32 i = psp_load_u8(reg(R_S3) + MENU_CONTEXT_EFFECT_INDEX + reg(R_A0));
    const u32 sprite = half(EFFECT_ICONS + 2 * i);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = (reg(R_S1) + 120) & 0xFFFF;
    reg(R_A2) = reg(R_S0);
    if (sprite != SPRITE_TINTED_EFFECT) {
      reg(R_A3) = sprite;
      KIT_CALL_NOADDR(2, ui_sprite_draw);
      goto effect_exit;
    }
    const u32 colour = UI_ICON_COLOURS + 4 * psp_load_u8(EFFECT_COLOURS + i - 14);
    reg(R_A3) = psp_load_u8(colour);
    reg(R_T0) = psp_load_u8(colour + 1);
    reg(R_T1) = psp_load_u8(colour + 2);
    reg(R_T2) = SPRITE_TINTED_EFFECT;
    reg(R_T3) = 0;
  }
  KIT_CALL_NOADDR(3, ui_sprite_draw_scaled);
  goto effect_exit;
effect_clear:
  KIT_LABEL(0x088423b4);
  psp_store_u16(reg(R_A3), 0xFFFF);
effect_exit:
  KIT_LABEL(0x088423c4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088423c8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

constexpr kit::frame_layout PLATE_BAR_BODY_FRAME{
    80, {{R_RA, 60}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28},
         {R_S0, 24}}};
// The three-piece bar: left cap, the middle stretched with the given alpha, right cap; the caps'
// sizes come from sprites 13 and 15 whatever the pieces. Frame 80: the middle's stack words +0
// and +4, s0..s7 +24..+52, fp +56, ra +60, the alpha byte +79; s0 = the context, s1 = x, s2 = y,
// s3 = the width, s4..s6 = red, green, blue.
#define PLATE_BAR_BODY(F, LEFT, MIDDLE, RIGHT)                                                   \
  KIT_BODY(F) {                                                                                  \
    KIT_ENTER(F);                                                                                \
    KIT_FRAME_OPEN(PLATE_BAR_BODY_FRAME);                                                        \
    psp_store_u8(reg(R_SP) + 79, reg(R_T3));                                                     \
    reg(R_S0) = reg(R_A0);                                                                       \
    reg(R_S1) = reg(R_A1);                                                                       \
    reg(R_S2) = reg(R_A2);                                                                       \
    reg(R_S3) = reg(R_A3);                                                                       \
    reg(R_S4) = reg(R_T0);                                                                       \
    reg(R_S5) = reg(R_T1);                                                                       \
    reg(R_S6) = reg(R_T2);                                                                       \
    reg(R_A3) = reg(R_S4);                                                                       \
    reg(R_T0) = reg(R_S5);                                                                       \
    reg(R_T1) = reg(R_S6);                                                                       \
    reg(R_T2) = 255;                                                                             \
    reg(R_T3) = (LEFT);                                                                          \
    KIT_CALL_NOADDR(1, ui_sprite_draw_scaled_rgb);                                               \
    {                                                                                            \
      const u32 wl = sprite_half(13, UI_SPRITE_WIDTH), wr = sprite_half(15, UI_SPRITE_WIDTH);    \
      psp_store_u32(reg(R_SP), psp_load_u8(reg(R_SP) + 79));                                     \
      psp_store_u32(reg(R_SP) + 4, (MIDDLE));                                                    \
      reg(R_A0) = reg(R_S0);                                                                     \
      reg(R_A1) = (reg(R_S1) + wl) & 0xFFFF;                                                     \
      reg(R_A2) = reg(R_S2);                                                                     \
      reg(R_A3) = kit::sext16((reg(R_S3) - wr - wl) & 0xFFFF);                                   \
      reg(R_T0) = sprite_half(13, UI_SPRITE_HEIGHT);                                             \
      reg(R_T1) = reg(R_S4);                                                                     \
      reg(R_T2) = reg(R_S5);                                                                     \
      reg(R_T3) = reg(R_S6);                                                                     \
    }                                                                                            \
    KIT_CALL_NOADDR(2, ui_sprite_draw_rgb_stackidx);                                             \
    reg(R_A0) = reg(R_S0);                                                                       \
    reg(R_A1) = (reg(R_S1) + reg(R_S3) - sprite_half(15, UI_SPRITE_WIDTH)) & 0xFFFF;             \
    reg(R_A2) = reg(R_S2);                                                                       \
    reg(R_A3) = reg(R_S4);                                                                       \
    reg(R_T0) = reg(R_S5);                                                                       \
    reg(R_T1) = reg(R_S6);                                                                       \
    reg(R_T2) = 255;                                                                             \
    reg(R_T3) = (RIGHT);                                                                         \
    KIT_CALL_NOADDR(3, ui_sprite_draw_scaled_rgb);                                               \
    KIT_FRAME_RETURN();                                                                          \
  }

namespace {
u32 sprite_half(u32 sprite, u32 field) { return shalf(UI_SPRITE_TABLE + UI_SPRITE_SIZE * sprite + field); }
}  // namespace

// 0x088423e0 hud_plate_bar_draw: a0 MenuContext, a1 x, a2 y, a3 width, t0..t2 red, green, blue,
// t3 the middle's alpha; sprites 13, 14 and 15.
PLATE_BAR_BODY(hud_plate_bar_draw, 13, 14, 15)

// 0x08842504 hud_plate_bar_alt_draw: as hud_plate_bar_draw with sprites 524, 525 and 526.
PLATE_BAR_BODY(hud_plate_bar_alt_draw, 524, 525, 526)

#undef PLATE_BAR_BODY

}  // namespace game::eboot
