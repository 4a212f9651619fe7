// The lobby's pass over its screen overlays: name tags, the spot prompt or status banner and
// the party panel by the lobby's mode (with the L trigger folding the party panel in network
// play), then the notice lines.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 LOBBY_MODE_0 = 0;
constexpr u32 LOBBY_MODE_8 = 8;
constexpr u32 LOBBY_MODE_12 = 12;
constexpr u32 LOBBY_MODE_20 = 20;
constexpr u32 LOBBY_MODE_22 = 22;

// 0x088351f0 lobby_overlay_draw: a0 MenuContext; no result. The context lives in s0 and the
// lobby's mode in s1.
constexpr kit::frame_layout LOBBY_OVERLAY_DRAW_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(lobby_overlay_draw) {
  KIT_ENTER(lobby_overlay_draw);
  KIT_FRAME_OPEN(LOBBY_OVERLAY_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE);
  if (kit::reg(R_S1) == LOBBY_MODE_20) goto spot_panels;
  if (kit::reg(R_S1) == LOBBY_MODE_8 || kit::reg(R_S1) == LOBBY_MODE_22 || kit::reg(R_S1) == LOBBY_MODE_0) {
    if (kit::reg(R_S1) == LOBBY_MODE_0) psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
    if (lobby_network_play() && (psp_load_u32(PAD_PRESSED_WORD) & PAD_L_TRIGGER) != 0) {
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_UI_FLAGS) ^ MENU_CONTEXT_PARTY_FOLDED;
      psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_UI_FLAGS, kit::reg(R_V0));
      KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, (kit::reg(R_V0) & MENU_CONTEXT_PARTY_FOLDED) != 0 ? SOUND_MENU_BACK : SOUND_MENU_UNFOLD, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    if (kit::reg(R_S1) != LOBBY_MODE_8) goto spot_panels;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, player_name_tags_draw);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, lobby_status_banner_draw);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 2;
    KIT_CALL_NOADDR(4, party_member_panel_draw);
    goto notices;
  }
  if (kit::reg(R_S1) == LOBBY_MODE_12 && psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) != 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, player_name_tags_draw);
  }
  goto notices;
spot_panels:
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, player_name_tags_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, lobby_spot_prompt_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 2;
  KIT_CALL_NOADDR(8, party_member_panel_draw);
notices:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(9, notice_lines_update);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
