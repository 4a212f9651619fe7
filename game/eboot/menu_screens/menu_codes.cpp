// Small decisions of the menu screens: an equipment record's code row against a condition code,
// the adjustment from the character's skill 9, map marker positions, the step to the next set
// flag of the 62-flag set, and the menu mode byte from the WorldState flags.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SKILL_TWO_HANDED = 170;

u32 area_kind() { return psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER); }
u32 world_flags() { return psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS); }

}  // namespace

// 0x08828524 equip_row_code_match: a1 character, a2 the examined record (byte +11 kind, +16 code
// row), a3 the condition code; v0 = 1 when one of the row's first n codes (n by the kind and the
// character's skill 170) leads to a compare block of that code. Frame 16: s0 +0, s1 +4, s2 +8,
// ra +12. The loop runs with s0 = n, t0 = the code byte, t1 = codes tried, a2 = the handler
// table, a3 = the code sought and the constants a1 = 22, a0 = 24, v1 = 23.
KIT_ENTRIES(equip_row_code_match, inner(0x088285d8), inner(0x088285fc), inner(0x0882860c), inner(0x0882861c),
            inner(0x0882862c), inner(0x08828630), inner(0x08828640));
KIT_BODY(equip_row_code_match) {
  KIT_BEGIN(equip_row_code_match);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFF;
  reg(R_S0) = 3;
  {
    const u32 kind = psp_load_u8(reg(R_S1) + 11);
    if (kind == 4) {
      reg(R_S0) = 4;
      goto codes;
    }
    reg(R_A0) = reg(R_A1);
    reg(R_A1) = SKILL_TWO_HANDED;
    if (kind == 2) {
      KIT_CALL_NOADDR(1, player_skill_list_contains);
      if (reg(R_V0) == 0) reg(R_S0) = 2;
    } else {
      KIT_CALL_NOADDR(2, player_skill_list_contains);
      if (reg(R_V0) == 1) reg(R_S0) = 4;
    }
  }
codes:
  reg(R_V0) = 0;
  if (kit::slt(reg(R_S0), 1) != 0) goto done;
  reg(R_T0) = WEAPON_LEVEL_KINDS + 4 * psp_load_u8(reg(R_S1) + 16);
  reg(R_T1) = 0;
  reg(R_A2) = CODE_HANDLERS;
  reg(R_A3) = reg(R_S2);
  reg(R_A1) = 22;
  reg(R_A0) = 24;
  reg(R_V1) = 23;
  for (;;) {
    KIT_LABEL(0x088285d8);
    {
      const u32 code = kit::sext8(psp_load_u8(reg(R_T0)));
      if (code < 15) KIT_JUMP(psp_load_u32(reg(R_A2) + 4 * code));
    }
    reg(R_T1) += 1;
    goto next;
    KIT_LABEL(0x088285fc);
    if (reg(R_A3) == reg(R_A1)) goto matched;
    goto skip;
    KIT_LABEL(0x0882860c);
    if (reg(R_A3) == reg(R_A0)) goto matched;
    goto skip;
    KIT_LABEL(0x0882861c);
    if (reg(R_A3) == reg(R_V1)) goto matched;
  skip:
    KIT_LABEL(0x0882862c);
    reg(R_T1) += 1;
  next:
    KIT_LABEL(0x08828630);
    reg(R_T0) += 1;
    if (kit::slt(reg(R_T1), reg(R_S0)) == 0) break;
  }
  reg(R_V0) = 0;
  goto done;
matched:
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x08828640);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08828658 player_skill9_adjust_get: a1 character; v0 = 20, 30, 50, -10, -20 or -30 for the
// values 17 to 22 of its skill 9 (through the table at 0x08930af8), else 0. Frame 16: ra +12.
KIT_ENTRIES(player_skill9_adjust_get, inner(0x088286a4), inner(0x088286ac), inner(0x088286b4), inner(0x088286bc),
            inner(0x088286c4), inner(0x088286cc), inner(0x088286d8));
KIT_BODY(player_skill9_adjust_get) {
  KIT_BEGIN(player_skill9_adjust_get);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = 9;
  KIT_CALL_NOADDR(1, player_skill_value_get);
  {
    const u32 v = reg(R_V0) & 0xFF;
    if (v != 0 && v - 17 < 6) KIT_JUMP(psp_load_u32(SKILL9_RESULTS + 4 * (v - 17)));
  }
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x088286a4);
  reg(R_V0) = 20;
  goto done;
  KIT_LABEL(0x088286ac);
  reg(R_V0) = 30;
  goto done;
  KIT_LABEL(0x088286b4);
  reg(R_V0) = 50;
  goto done;
  KIT_LABEL(0x088286bc);
  reg(R_V0) = kit::neg(10);
  goto done;
  KIT_LABEL(0x088286c4);
  reg(R_V0) = kit::neg(20);
  goto done;
  KIT_LABEL(0x088286cc);
  reg(R_V0) = kit::neg(30);
done:
  KIT_LABEL(0x088286d8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0882900c marker_point_get: t0 point id, a1/a2/a3 the addresses of x, y and z; the point's
// signed coordinates as floats (points 128 and 129 from the second table in area kind 15).
KIT_BODY(marker_point_get) {
  KIT_ENTER(marker_point_get);
  {
    const u32 id = reg(R_T0) & 0xFFFF;
    u32 row = MARKER_POINTS + 6 * id;
    if (area_kind() == 15 && (id == 128 || id == 129)) row = MARKER_POINTS_AREA15 + 6 * (id - 128);
    psp_store_float(reg(R_A1), static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(row)))));
    psp_store_float(reg(R_A2), static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(row + 2)))));
    psp_store_float(reg(R_A3), static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(row + 4)))));
  }
  KIT_RETURN();
}

// 0x088290a4 marker_screen_position: a1/a2 the addresses of x and y, a3 point id; v0 = 0 with
// the centre of the point's rectangle when its z is 0, else 1 with x and y scaled by 1/152 and
// the area kind's scales. Frame 32: z at +0, s0 +16, s1 +20, s2 +24, ra +28; s0 = x's address,
// s1 = y's, s2 = the id.
KIT_BODY(marker_screen_position) {
  KIT_ENTER(marker_screen_position);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3) & 0xFFFF;
  reg(R_T0) = reg(R_S2);
  reg(R_A3) = reg(R_SP);
  KIT_CALL_NOADDR(1, marker_point_get);
  if (psp_load_float(reg(R_SP)) == 0.0f) {
    const u32 r = AREA_RECTS + 32 * reg(R_S2);
    psp_store_float(reg(R_S0), psp_load_float(r) + 0.5f * psp_load_float(r + 16));
    psp_store_float(reg(R_S1), psp_load_float(r + 4) + 0.5f * psp_load_float(r + 20));
    reg(R_V0) = 0;
  } else {
    constexpr f32 K = 1.0f / 152.0f;
    const u32 scale = MARKER_AREA_SCALES + 8 * area_kind();
    psp_store_float(reg(R_S0), psp_load_float(scale) * (psp_load_float(reg(R_S0)) * K));
    psp_store_float(reg(R_S1), (psp_load_float(reg(R_S1)) * K) * psp_load_float(scale + 4));
    reg(R_V0) = 1;
  }
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x088291b4 flag62_step: a1 current index (bit 0x80: start at 0), a2 step (signed byte); v0 =
// the next set flag of the 62 from index + step in the step's direction, wrapping, or -1.
// Frame 16: s0 +0, s1 +4, s2 +8, ra +12; s0 = the candidate, s1 = the step, s2 = the tries.
KIT_ENTRIES(flag62_step, inner(0x08829224), inner(0x08829294));
KIT_BODY(flag62_step) {
  KIT_BEGIN(flag62_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S1) = kit::sext8(reg(R_A2) & 0xFF);
  if ((reg(R_A1) & 0x80) != 0) {
    reg(R_S0) = 0;
  } else {
    reg(R_S0) = kit::sext8((reg(R_A1) + reg(R_S1)) & 0xFF);
    if (kit::slt(reg(R_S0), 62) == 0) {
      reg(R_S0) = 0;
    } else if (kit::slt(reg(R_S0), 0) != 0) {
      reg(R_S0) = 61;
    }
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, flag62_count);
  reg(R_V0) = reg(R_V0) == 0 ? 0xFFFFFFFF : 0;
  if (reg(R_V0) != 0) goto done;
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x08829224);
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, flag62_test);
    if (reg(R_V0) != 0) {
      reg(R_V0) = reg(R_S0);
      goto done;
    }
    if (kit::slt(reg(R_S1), 0) == 0) {
      reg(R_S0) += 1;
      if (reg(R_S0) == 62) reg(R_S0) = 0;
    } else if (kit::slt(reg(R_S0), 1) != 0) {
      reg(R_S0) = 61;
    } else {
      reg(R_S0) -= 1;
    }
    reg(R_S2) += 1;
  } while (reg(R_S2) < 62);
  reg(R_V0) = 0xFFFFFFFF;
done:
  KIT_LABEL(0x08829294);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08829674 menu_mode_byte_update: a0 MenuContext; rebuilds the mode byte +1412 and the mode
// flags +1510 from the WorldState flags; v0 = the mode. Frame 16: s0 +4, s1 +8, ra +12;
// s0 = the context, s1 = the entry index at the loop head 0x08829768.
KIT_ENTRIES(menu_mode_byte_update, inner(0x08829768), inner(0x08829804));
KIT_BODY(menu_mode_byte_update) {
  KIT_BEGIN(menu_mode_byte_update);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS, 0);
  {
    const u32 f = world_flags();
    u32 mode = 6;
    if ((f & 0x40000) != 0) {
      const u32 kind = area_kind();
      mode = kind == 12 ? 4 : (kind == 1 ? 3 : 6);
    } else if ((f & 0x4) != 0) {
      mode = 0;
      u32 flags = 0;
      if ((world_flags() & 0x200000) != 0) flags |= 1;
      if ((world_flags() & 0x400000) != 0) flags |= 4;
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS, static_cast<u8>(flags));
    } else if ((f & 0x1) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE_BYTE, 1);
      goto entries;
    } else if ((f & 0x2) != 0) {
      mode = 2;
    } else if ((f & 0x10) != 0) {
      mode = 5;
    } else {
      goto kind_find;
    }
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE_BYTE, static_cast<u8>(mode));
    goto done;
  }
entries:
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x08829768);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, slot8_entry_state);
    if (reg(R_V0) == 3) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS) | 2);
      break;
    }
    reg(R_S1) += 1;
  } while (reg(R_S1) < 2);
  goto done;
kind_find:
  KIT_CALL_NOADDR(2, world_entry_kind_find);
  if (kit::slt(reg(R_V0), 0) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE_BYTE, 6);
  } else {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE_BYTE, 1);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS, psp_load_u8(reg(R_S0) + MENU_CONTEXT_MODE_FLAGS) | 2);
    }
  }
done:
  KIT_LABEL(0x08829804);
  reg(R_V0) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE_BYTE);
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0882981c world_entry_kind_find: v0 = 1 or 0 for the first WorldState entry (0, then 1) in
// state 3 or 2 whose id is 2, 36 or 71, else -1. Frame 16: s0 +4, s1 +8, ra +12; s0 = the
// entry index at the loop head 0x08829830, s1 = its state.
KIT_ENTRIES(world_entry_kind_find, inner(0x08829830));
KIT_BODY(world_entry_kind_find) {
  KIT_BEGIN(world_entry_kind_find);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x08829830);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, slot8_entry_state);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) == 2 || reg(R_S1) == 3) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(2, slot8_entry_id);
      if (reg(R_V0) == 2 || reg(R_V0) == 36 || reg(R_V0) == 71) {
        reg(R_V0) = reg(R_S1) == 3 ? 1 : 0;
        goto done;
      }
    }
    reg(R_S0) += 1;
  } while (reg(R_S0) < 2);
  reg(R_V0) = 0xFFFFFFFF;
done:
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
