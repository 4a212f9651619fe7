// The gathering node indicators mod: the hook in the HUD's item window (site 0x08845ce4) that
// fades a frame in while the player stands at a gathering point, shows the point's icon and the
// tool found for it, and starts the gathering action on CIRCLE; and the two tool searches.
#include "game/kit/prelude.h"

#include "kit_gen/mod_gathering.h"

#include "game/mods/gathering_data.h"
#include "game_records/eboot/globals.h"

namespace game::mod_gathering {

using kit::reg;

namespace {

constexpr u32 WINDOW_RESUME = 0x08845CEC;
constexpr u32 FRAME = 12, FRAME_V0 = 0, FRAME_V1 = 4, FRAME_RA = 8;

// The tools a point kind needs, in the order the searches accept them.
constexpr u32 TOOLS_A[] = {0x94, 0x95, 0x96, 0x4C9};  // kind 4
constexpr u32 TOOLS_B[] = {0x90, 0x91, 0x92, 0x4CA};  // kind 3

// The first item id of the list that is one of the four tools, else 0, into the tool halfword
// (t0 the slot, t1 the id, t2 the tool tried, at the count).
void find_tool(const u32 (&tools)[4]) {
  for (reg(R_AT) = 0; reg(R_AT) < ITEM_LIST_COUNT; ++reg(R_AT)) {
    reg(R_T0) = ITEM_LIST_IDS + 4 * reg(R_AT);
    reg(R_T1) = kit::sext16(psp_load_u16(reg(R_T0)));
    for (const u32 tool : tools) {
      reg(R_T2) = tool;
      if (reg(R_T1) == reg(R_T2)) {
        psp_store_u16(GATHERING_TOOL, static_cast<u16>(reg(R_T1)));
        return;
      }
    }
  }
  psp_store_u16(GATHERING_TOOL, 0);
}

// A sprite vertex: u, v, colour, x, y, z at +0 to +10.
void sprite_vertex(u32 at, u32 u, u32 v, u32 colour, u32 x, u32 y) {
  psp_store_u16(at, static_cast<u16>(u));
  psp_store_u16(at + 2, static_cast<u16>(v));
  psp_store_u16(at + 4, static_cast<u16>(colour));
  psp_store_u16(at + 6, static_cast<u16>(x));
  psp_store_u16(at + 8, static_cast<u16>(y));
  psp_store_u16(at + 10, 0);
}

void icon_cell(u32 u, u32 v) {
  psp_store_u16(GATHERING_ICON_VERTICES, static_cast<u16>(u));
  psp_store_u16(GATHERING_ICON_VERTICES + 2, static_cast<u16>(v));
  psp_store_u16(GATHERING_ICON_VERTICES + 12, static_cast<u16>(u + 24));
  psp_store_u16(GATHERING_ICON_VERTICES + 14, static_cast<u16>(v + 24));
}

// The next fade byte: four steps of 0x40 between 0x0F and 0xFF.
u32 next_fade(u32 fade, bool present) {
  if (!present) {
    if (fade == 0 || fade == 0x0F) return fade;
    if (fade == 0x3F) return 0x0F;
    return (fade - 0x40) & 0xFF;
  }
  if (fade < 0x0F) return 0x0F;
  if (fade == 0xFF) return 0xFF;
  if (fade == 0xCF) return 0xFF;
  return (fade + 0x40) & 0xFF;
}

// CIRCLE takes the point's action with the tool found, once per press.
void action_step(u32 action) {
  const u32 character = psp_load_u32(PLAYER_CHARACTER_PTR);
  if ((psp_load_u32(PAD_HELD_PTR) & BUTTON_CIRCLE) == 0) {
    psp_store_u8(GATHERING_LATCH, 0);
    return;
  }
  if (psp_load_u8(GATHERING_LATCH) == GATHERING_LATCHED) return;
  psp_store_u8(GATHERING_LATCH, GATHERING_LATCHED);
  const u32 tool = psp_load_u16(GATHERING_TOOL);
  psp_store_u16(character + PLAYER_CHARACTER_ITEM_IN_USE, static_cast<u16>(tool));
  if (tool != 0 && kit::sext8(psp_load_u8(character + PLAYER_CHARACTER_ACTION_NUMBER)) != action &&
      !(kit::as_signed(kit::sext8(psp_load_u8(character + PLAYER_CHARACTER_ACT_STATE))) > 1)) {
    psp_store_u8(character + PLAYER_CHARACTER_ACTION_NUMBER, static_cast<u8>(action));
    psp_store_u8(character + PLAYER_CHARACTER_ACTION_STEP, 0);
    psp_store_u8(character + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  }
}

}  // namespace

// 0x09e41110 mod_gathering_hook
KIT_BODY(mod_gathering_hook) {
  KIT_BEGIN(mod_gathering_hook);
  kit::frame_open(FRAME);
  kit::save(R_V0, FRAME_V0);
  kit::save(R_V1, FRAME_V1);
  kit::save(R_RA, FRAME_RA);
  reg(R_A0) = psp_load_u32(PLAYER_CHARACTER_PTR);
  reg(R_A1) = GATHERING_POINT_KIND_AREA;
  reg(R_A2) = GATHERING_POINT_PLACE_AREA;
  KIT_CALL_NOADDR(1, game_task::gather_point_find);  // v0 the point (0xFFFF none), v1 its kind
  {
    const u32 character = psp_load_u32(PLAYER_CHARACTER_PTR);
    const bool present = psp_load_u8(character + PLAYER_CHARACTER_ACT_STATE) <= 1 && reg(R_V0) != 0xFFFF &&
                         (reg(R_V1) >> 16) == 0;
    reg(R_T0) = next_fade(psp_load_u8(GATHERING_FADE), present);
    psp_store_u8(GATHERING_FADE, static_cast<u8>(reg(R_T0)));
    psp_store_u8(GATHERING_FADE_2, static_cast<u8>(reg(R_T0)));
    psp_store_u8(GATHERING_FADE - 1, 0xFF);
    psp_store_u8(GATHERING_FADE_2 - 1, 0xFF);
  }
  // v1, the point's kind, survives the searches (they use t0 to t2 and at only).
  if (reg(R_V1) == 4) {
    KIT_CALL_NOADDR(2, mod_gathering_find_item_a);
    icon_cell(144, 24);
    action_step(0x52);
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR(3, mod_gathering_find_item_b);
    icon_cell(24, 48);
    action_step(0x51);
  } else {
    icon_cell(48, 96);
    psp_store_u16(GATHERING_TOOL, GATHERING_NO_TOOL_NEEDED);
  }
  {
    const u32 fade = psp_load_u8(GATHERING_FADE);
    const u32 colour = fade << 8 | 0xFF;
    sprite_vertex(GATHERING_FRAME_VERTICES, 220, 224, colour, 225, 80);
    sprite_vertex(GATHERING_FRAME_VERTICES + 12, 252, 256, colour, 257, 112);
    for (u32 n = 0; n < 2; ++n) {
      const u32 at = GATHERING_ICON_VERTICES + 12 * n;
      psp_store_u16(at + 4, 0xFFFF);
      psp_store_u16(at + 6, static_cast<u16>(229 + 24 * n));
      psp_store_u16(at + 8, static_cast<u16>(84 + 24 * n));
      psp_store_u16(at + 10, 0);
    }
    sprite_vertex(GATHERING_BADGE_VERTICES, 0, 0, 0xFFFF, 219, 100);
    sprite_vertex(GATHERING_BADGE_VERTICES + 12, 16, 16, 0xFFFF, 234, 115);
  }
  reg(R_A0) = GATHERING_FRAME_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(4, sceGeListEnQueue);
  if (psp_load_u8(GATHERING_FADE) == 0xFF) {
    reg(R_A0) = GATHERING_ICON_LIST;
    KIT_IMPORT_NOADDR(5, sceGeListEnQueue);
    if (psp_load_u16(GATHERING_TOOL) != 0) {
      reg(R_A0) = GATHERING_BADGE_LIST;
      KIT_IMPORT_NOADDR(6, sceGeListEnQueue);
    }
  }
  kit::restore(R_V0, FRAME_V0);
  kit::restore(R_V1, FRAME_V1);
  kit::restore(R_RA, FRAME_RA);
  kit::frame_close(FRAME);
  // The two instructions the patch replaced.
  reg(R_V0) = 0x08940000;
  reg(R_A1) = psp_load_u16(kit::sub(reg(R_V0), 0x4998));
  reg(R_A0) = psp_load_u32(PLAYER_CHARACTER_PTR);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_JUMP(WINDOW_RESUME);
  KIT_END();
}

// 0x09e415ec mod_gathering_find_item_a
KIT_BODY(mod_gathering_find_item_a) {
  KIT_ENTER(mod_gathering_find_item_a);
  find_tool(TOOLS_A);
  KIT_RETURN();
}

// 0x09e41654 mod_gathering_find_item_b
KIT_BODY(mod_gathering_find_item_b) {
  KIT_ENTER(mod_gathering_find_item_b);
  find_tool(TOOLS_B);
  KIT_RETURN();
}

}  // namespace game::mod_gathering
