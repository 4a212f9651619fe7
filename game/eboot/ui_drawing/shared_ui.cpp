// Pieces that many menu screens share: the gradient title bar with its end cap, the sprite drawn
// once a value reaches a threshold, and the action-pair test through the game's jump table.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 TITLE_BAR_STYLE_PULSE = 0x80;
constexpr u32 TITLE_BAR_ALPHA = 229;
constexpr u32 TITLE_BAR_PULSE_HIGH = 224;
constexpr u32 TITLE_BAR_PULSE_LOW = 96;
constexpr f32 TITLE_BAR_PULSE_AMPLITUDE = 16.0f;
constexpr u32 TITLE_BAR_CAP_SPRITE = 259;
constexpr u32 TITLE_BAR_CAP_WIDTH = 32;
constexpr u32 TITLE_BAR_BLOCK_WORDS = 20;     // four 12-byte vertices, then eight commands
constexpr u32 TITLE_BAR_COMMANDS = 48;        // offset of the command words in the block
constexpr u32 TITLE_BAR_COMMAND_WORDS = 8;

// The bar's GE commands after its vertices.
constexpr u32 GE_BASE = 0x10000000;
constexpr u32 GE_VADDR = 0x01000000;
constexpr u32 GE_TEXTURE_OFF = 0x1E000000;
constexpr u32 GE_GOURAUD = 0x50000001;
constexpr u32 GE_VERTEX_TYPE_THROUGH_8888 = 0x1280011C;
constexpr u32 GE_STRIP_OF_FOUR = 0x04040004;
constexpr u32 GE_JUMP = 0x08000000;

// A vertex position word: y in the high half, x in the low.
inline u32 title_bar_position(u32 x, u32 y) { return kit::sll(y, 16) | (x & 0xFFFF); }

// The frame of ui_panel_draw_chain: the end cap's stack words +16 to +24, the saved registers from
// +28.
constexpr u32 TITLE_BAR_FRAME = 64;

// 0x08838b08 ui_panel_draw_chain: a0 draw context, a1 x, a2 y, a3 width, t0 height (signed 16
// bits each), t1 colour 0x00RRGGBB, t2 style; draws the end cap (styles 0 to 127), then writes the
// bar's vertices and commands into the GE list area and links them into the context's draw chain.
// The context lives in s0, x in s1, y in s2, the width in s3 (then the block's address), the
// height in s4, the style in s5 and the two vertex colours in s6 and s7.
constexpr kit::frame_layout UI_PANEL_DRAW_CHAIN_FRAME{
    TITLE_BAR_FRAME, {{R_RA, 60}, {R_S7, 56}, {R_S6, 52}, {R_S5, 48}, {R_S4, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32},
         {R_S0, 28}}};
KIT_BODY(ui_panel_draw_chain) {
  KIT_ENTER(ui_panel_draw_chain);
  KIT_FRAME_OPEN(UI_PANEL_DRAW_CHAIN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1) & 0xFFFF);
  kit::reg(R_S2) = kit::sext16(kit::reg(R_A2) & 0xFFFF);
  kit::reg(R_S3) = kit::sext16(kit::reg(R_A3) & 0xFFFF);
  kit::reg(R_S4) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
  kit::reg(R_S5) = kit::reg(R_T2) & 0xFF;
  {
    const u32 colour = kit::reg(R_T1);
    const u32 phase = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 63) << 10;
    const f32 s = pulse::vfpu_sine_radians(static_cast<f32>(phase) * pulse::ANGLE16_TO_RADIANS);
    u32 left = TITLE_BAR_ALPHA, right = TITLE_BAR_ALPHA;
    if ((kit::reg(R_S5) & TITLE_BAR_STYLE_PULSE) != 0) {
      const bool swapped = (kit::reg(R_S5) & 0x7F) != 0;
      const u32 k = kit::trunc_w(s * TITLE_BAR_PULSE_AMPLITUDE);
      left = kit::add(swapped ? TITLE_BAR_PULSE_LOW : TITLE_BAR_PULSE_HIGH, k) & 0xFF;
      right = kit::add(swapped ? TITLE_BAR_PULSE_HIGH : TITLE_BAR_PULSE_LOW, k) & 0xFF;
    }
    const u32 bgr = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    kit::reg(R_S6) = (left << 24) | bgr;
    kit::reg(R_S7) = (right << 24) | bgr;
  }
  if ((kit::reg(R_S5) & TITLE_BAR_STYLE_PULSE) == 0) {
    // The cap's stack words: the callee reads its ninth argument (the alpha) at our sp, the
    // sprite after it and the tinted draw's orientation mode after that.
    psp_store_u32(kit::reg(R_SP) + 0, TITLE_BAR_ALPHA);
    psp_store_u32(kit::reg(R_SP) + 4, TITLE_BAR_CAP_SPRITE);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A2) = kit::reg(R_S2) & 0xFFFF;
    kit::reg(R_A3) = TITLE_BAR_CAP_WIDTH;
    kit::reg(R_T0) = kit::reg(R_S4);
    kit::reg(R_T1) = 255;
    kit::reg(R_T2) = 255;
    kit::reg(R_T3) = 255;
    if (kit::reg(R_S5) == 0) {
      kit::reg(R_A1) = kit::add(kit::reg(R_S1), kit::reg(R_S3)) & 0xFFFF;
      KIT_CALL_NOADDR(1, ui_sprite_draw_rgb_stackidx);
    } else {
      psp_store_u32(kit::reg(R_SP) + 8, 1);
      kit::reg(R_A1) = kit::sub(kit::reg(R_S1), TITLE_BAR_CAP_WIDTH) & 0xFFFF;
      KIT_CALL_NOADDR(2, ui_sprite_draw_tinted);
    }
  }
  kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(3, gfx_list_ptr_get);
  {
    const u32 p = kit::reg(R_V0);
    const u32 x = kit::reg(R_S1), y = kit::reg(R_S2);
    const u32 right = kit::add(x, kit::reg(R_S3)), bottom = kit::add(y, kit::reg(R_S4));
    const u32 block[TITLE_BAR_BLOCK_WORDS] = {
        kit::reg(R_S6), title_bar_position(x, y),          0,
        kit::reg(R_S6), title_bar_position(x, bottom),     0,
        kit::reg(R_S7), title_bar_position(right, y),      0,
        kit::reg(R_S7), title_bar_position(right, bottom), 0,
        GE_BASE | ((p >> 8) & 0x00FF0000), GE_VADDR | (p & 0x00FFFFFF), GE_TEXTURE_OFF, GE_GOURAUD,
        GE_VERTEX_TYPE_THROUGH_8888, GE_STRIP_OF_FOUR, GE_BASE, GE_JUMP,
    };
    for (u32 i = 0; i < TITLE_BAR_BLOCK_WORDS; ++i) psp_store_u32(p + 4 * i, block[i]);
    kit::reg(R_S3) = p;
  }
  kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S3) + TITLE_BAR_COMMANDS;
  kit::reg(R_A2) = TITLE_BAR_COMMAND_WORDS;
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);
  KIT_CALL_NOADDR(4, gfx_chain_append);
  kit::reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S3) + 4 * TITLE_BAR_BLOCK_WORDS;
  KIT_CALL_NOADDR(5, gfx_list_ptr_set);
  KIT_FRAME_RETURN();
}

// 0x08838e0c ui_sprite_draw_if_at_least: a0 context, a1 x, a2 y, a3 sprite, t0 value, t1
// threshold; draws the sprite when the value has reached the threshold (signed).
KIT_BODY(ui_sprite_draw_if_at_least) {
  KIT_ENTER(ui_sprite_draw_if_at_least);
  if (kit::slt(kit::reg(R_T0), kit::reg(R_T1))) KIT_RETURN();
  kit::reg(R_A3) &= 0xFFFF;
  KIT_TAIL(ui_sprite_draw);
}

constexpr u32 ACTION_PAIR_FIRST = 15;
constexpr u32 ACTION_PAIR_CASES = 13;

// 0x08838ab4 action_pair_table_test: a1 first byte, a2 second byte; returns 1 when the pair is in
// the set the game's jump table defines (first byte 0, second 15 to 27), else 0.
KIT_ENTRIES(action_pair_table_test, inner(0x08838af4), inner(0x08838afc), inner(0x08838b00));
KIT_BODY(action_pair_table_test) {
  KIT_BEGIN(action_pair_table_test);
  kit::reg(R_V0) = 0;
  if ((kit::reg(R_A1) & 0xFF) != 0) goto done;
  kit::reg(R_V1) = (kit::reg(R_A2) & 0xFF) - ACTION_PAIR_FIRST;
  if (kit::reg(R_V1) >= ACTION_PAIR_CASES) goto done;
  KIT_JUMP(psp_load_u32(ACTION_PAIR_TABLE + 4 * kit::reg(R_V1)));

  KIT_LABEL(0x08838af4);  // a member of the set
  kit::reg(R_V0) = 1;
  goto done;

  KIT_LABEL(0x08838afc);  // not a member
  kit::reg(R_V0) = 0;

  KIT_LABEL(0x08838b00);  // the shared return
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
