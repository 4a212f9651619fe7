// The HUD's overhead names: every other player in the local player's area gets its name centred
// over the point 200 units above its character, projected through the camera.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/loader_3d/item_box.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 COMPANION_KIND = 12;
constexpr u32 PLAYER_NAMES = 3016, PLAYER_NAME_SIZE = 200;

// The 144-byte frame: f20..f26 +4..+28, s0 +36, s1 +40, ra +44, the projected point +48 and the
// world point +64.
constexpr u32 FRAME = 144, PROJECTED = 48, WORLD = 64;


}  // namespace

// 0x08842628 hud_overhead_names_draw: a0 not used. The slot loop (0x088426b4) runs with s1 = the
// slot and f20..f26 = -20, 272, -50, 562, 0, 1 and 200 (the window, the depth limit, the world
// point's w and the height over the character); s0 holds the character within a pass.
constexpr kit::frame_layout HUD_OVERHEAD_NAMES_DRAW_FRAME{FRAME, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(hud_overhead_names_draw, inner(0x088426b4));
KIT_BODY(hud_overhead_names_draw) {
  KIT_BEGIN(hud_overhead_names_draw);
  KIT_FRAME_OPEN(HUD_OVERHEAD_NAMES_DRAW_FRAME);
  for (int f = 20; f <= 26; ++f) psp_store_float(reg(R_SP) + 4 + 4 * static_cast<u32>(f - 20), freg(f));
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(1, text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, text_set_attr_302);
  freg(20) = -20.0f;
  freg(21) = 272.0f;
  freg(22) = -50.0f;
  freg(23) = 562.0f;
  freg(24) = 0.0f;
  freg(25) = 1.0f;
  freg(26) = 200.0f;
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x088426b4);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, player_table_get);
    reg(R_S0) = reg(R_V0);
    if (reg(R_S0) == 0) continue;
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) ==
        psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
      continue;
    }
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 0x3) != 0x3) continue;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, actor_id666_matches_record);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == COMPANION_KIND) continue;
    {
      const u32 world = reg(R_SP) + WORLD;
      psp_store_float(world, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD));
      psp_store_float(world + 4, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) + freg(26));
      psp_store_float(world + 8, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Z));
      psp_store_float(world + 12, freg(25));
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = reg(R_SP) + PROJECTED;
      reg(R_A2) = world;
    }
    KIT_CALL_NOADDR(5, camera_world_to_screen);
    {
      // Each test skips only when its compare holds, so a NaN passes them all.
      const f32 x = psp_load_float(reg(R_SP) + PROJECTED), y = psp_load_float(reg(R_SP) + PROJECTED + 4);
      const f32 w = psp_load_float(reg(R_SP) + PROJECTED + 12);
      if (w <= freg(24) || x >= freg(23) || x <= freg(22) || y >= freg(21) || y <= freg(20)) continue;
      reg(R_A0) = 0;
      reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR) + PLAYER_NAMES +
                  PLAYER_NAME_SIZE * (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF);
    }
    KIT_CALL_NOADDR(6, wide_string_length);
    {
      const u32 sx = kit::trunc_w(psp_load_float(reg(R_SP) + PROJECTED));
      const u32 sy = kit::trunc_w(psp_load_float(reg(R_SP) + PROJECTED + 4));
      reg(R_A3) = psp_load_u32(LOBBY_SESSION_PTR) + PLAYER_NAMES +
                  PLAYER_NAME_SIZE * (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF);
      reg(R_A1) = kit::sext16((sx - 4 * (reg(R_V0) & 0x3FFF)) & 0xFFFF);
      reg(R_A2) = kit::sext16(sy & 0xFFFF);
      reg(R_A0) = text_system();
    }
    KIT_CALL_NOADDR(7, text_put_wide_at);
  } while (++reg(R_S1), kit::slt(reg(R_S1), 4));
  for (int f = 20; f <= 26; ++f) freg(f) = psp_load_float(reg(R_SP) + 4 + 4 * static_cast<u32>(f - 20));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
