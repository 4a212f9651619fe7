// The free-colour editor's changes to the part colours: the preset under the cursor, or a step
// of one colour byte by up and down. Both work on the selected part, or on every part that takes
// free colours when the editor was opened on the first row. Presets 0 to 10 give the three colour
// bytes of the preset palette and clear the cycling flag; preset 11 only sets the cycling flag.
// The palette index in the low nibble of an entry's first byte is kept. Each entry covered goes
// to the game state and to the own player object at once. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 CYCLING_PRESET = 11;
constexpr u32 PARTS = 5, ENTRY_SIZE = 4;
constexpr u32 CHECK_FREE_COLOUR = 3;
constexpr u32 PALETTE_NIBBLE = 0x0F, CYCLING_FLAG = 0x10;
constexpr u32 Q = 16, E = 20;  // frame offsets of the two entry copies
constexpr u32 UP = 0x0010, DOWN = 0x0040;
constexpr u32 SOUND_BANK = 0, SOUND_STEPPED = 23;

u32 entry_of(u32 part) {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS + ENTRY_SIZE * part;
}

void copy_entry(u32 to, u32 from) {
  for (u32 i = 0; i < ENTRY_SIZE; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}

}  // namespace

// 0x09ae24a8 colour_rgb_preset_apply: a0 the box screen record; applies its preset cursor. 48-byte
// frame: the selected part's entry +16, a part's new entry +20, s0 (the record) +24, s1 (the own
// player) +28, s2 (the part) +32, s3 (the preset word) +36, ra +40.
constexpr kit::frame_layout COLOUR_RGB_PRESET_APPLY_FRAME{
    48, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_RA, 40}}};
KIT_BODY(colour_rgb_preset_apply) {
  KIT_ENTER(colour_rgb_preset_apply);
  KIT_FRAME_OPEN(COLOUR_RGB_PRESET_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  copy_entry(reg(R_SP) + Q, entry_of(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART)));
  {
    const u32 preset = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_PRESET_CURSOR);
    const bool every_part = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ROW_CURSOR) == 0;
    if (preset != CYCLING_PRESET) {
      reg(R_S3) = PRESET_PALETTE + ENTRY_SIZE * preset;
      if (!every_part) {
        psp_store_u8(reg(R_SP) + Q, psp_load_u8(reg(R_SP) + Q) & PALETTE_NIBBLE);
        for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_SP) + Q + 1 + i, psp_load_u8(reg(R_S3) + i));
        copy_entry(entry_of(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART)), reg(R_SP) + Q);
        KIT_CALL_NOADDR_WITH(2, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (Q),
                             psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART));
        goto done;
      }
      for (reg(R_S2) = 0; reg(R_S2) < PARTS; ++reg(R_S2)) {
        KIT_CALL_NOADDR_WITH(3, own_piece_attr_equals, reg(R_S0), CHECK_FREE_COLOUR, reg(R_S2));
        if ((reg(R_V0) & 0xFF) != 1) continue;
        psp_store_u8(reg(R_SP) + E, psp_load_u8(entry_of(reg(R_S2))) & PALETTE_NIBBLE);
        for (u32 i = 0; i < 3; ++i) psp_store_u8(reg(R_SP) + E + 1 + i, psp_load_u8(reg(R_S3) + i));
        copy_entry(entry_of(reg(R_S2)), reg(R_SP) + E);
        KIT_CALL_NOADDR_WITH(4, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (E), reg(R_S2));
      }
      goto done;
    }
    psp_store_u8(reg(R_SP) + Q, (psp_load_u8(reg(R_SP) + Q) & PALETTE_NIBBLE) | CYCLING_FLAG);
    if (!every_part) {
      copy_entry(entry_of(psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART)), reg(R_SP) + Q);
      KIT_CALL_NOADDR_WITH(5, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (Q),
                           psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART));
      goto done;
    }
    for (reg(R_S2) = 0; reg(R_S2) < PARTS; ++reg(R_S2)) {
      KIT_CALL_NOADDR_WITH(6, own_piece_attr_equals, reg(R_S0), CHECK_FREE_COLOUR, reg(R_S2));
      if ((reg(R_V0) & 0xFF) != 1) continue;
      copy_entry(reg(R_SP) + E, entry_of(reg(R_S2)));
      psp_store_u8(reg(R_SP) + E, (psp_load_u8(reg(R_SP) + E) & PALETTE_NIBBLE) | CYCLING_FLAG);
      copy_entry(entry_of(reg(R_S2)), reg(R_SP) + E);
      KIT_CALL_NOADDR_WITH(7, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (E), reg(R_S2));
    }
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09ae2878 colour_rgb_value_adjust: a0 the box screen record; one frame of up and down on the
// colour byte of editor column 1, 2 or 3. 64-byte frame: the entry copy +16, s0 (the record) +20,
// s1 (the own player) +24, s2 (the part) +28, s3 (changed) +32, s4..s6 (the red, green and blue
// deltas) +36..+44, ra +48. The two steps of the entry copy are entries: 0x09ae29bc in the walk
// over every part, 0x09ae2ad8 for the selected part.

// The entry copy at Q stepped by the three deltas; s3 becomes 1 when a byte moved.
#define STEP_ENTRY(N)                                  \
  do {                                                 \
    reg(R_A0) = reg(R_S0);                             \
    reg(R_A1) = reg(R_SP) + Q;                         \
    reg(R_A2) = reg(R_S4);                             \
    reg(R_A3) = reg(R_S5);                             \
    reg(R_T0) = reg(R_S6);                             \
    KIT_CALL_NOADDR(N, byte_triple_add_clamped);       \
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S3) = 1;        \
  } while (0)

constexpr kit::frame_layout COLOUR_RGB_VALUE_ADJUST_FRAME{
    64, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_S5, 40}, {R_S6, 44}, {R_RA, 48}}};
KIT_ENTRIES(colour_rgb_value_adjust, inner(0x09ae29bc), inner(0x09ae2ad8));
KIT_BODY(colour_rgb_value_adjust) {
  KIT_BEGIN(colour_rgb_value_adjust);
  KIT_FRAME_OPEN(COLOUR_RGB_VALUE_ADJUST_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    s32 delta = 0;
    const u32 latch = reg(R_S0) + BOX_SCREEN_RECORD_FAST_STEP;
    if (psp_load_u8(latch) == 0) {
      const u32 repeated = psp_load_u16(PAD_LATCHED_PTR), pressed = psp_load_u16(PAD_PRESSED_WORD);
      if ((repeated & DOWN) != 0) {
        delta = -1;
        if ((pressed & DOWN) == 0) psp_store_u8(latch, 1);
      } else if ((repeated & UP) != 0) {
        delta = 1;
        if ((pressed & UP) == 0) psp_store_u8(latch, 1);
      }
    } else {
      const u32 held = psp_load_u16(PAD_HELD_PTR);
      if ((held & DOWN) != 0) {
        delta = -1;
      } else if ((held & UP) != 0) {
        delta = 1;
      }
      if ((psp_load_u16(PAD_RELEASED) & (UP | DOWN)) != 0) psp_store_u8(latch, 0);
    }
    const u32 column = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_EDITOR_COLUMN);
    reg(R_S4) = column == 1 ? static_cast<u32>(delta) : 0;
    reg(R_S5) = column == 2 ? static_cast<u32>(delta) : 0;
    reg(R_S6) = column == 3 ? static_cast<u32>(delta) : 0;
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_S3) = 0;
  if (psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
    for (reg(R_S2) = 0; reg(R_S2) < PARTS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      KIT_CALL_NOADDR_WITH(2, own_piece_attr_equals, reg(R_S0), CHECK_FREE_COLOUR, reg(R_S2));
      if ((reg(R_V0) & 0xFF) != 1) continue;
      copy_entry(reg(R_SP) + Q, entry_of(reg(R_S2)));
      KIT_LABEL(0x09ae29bc);  // every part's step
      STEP_ENTRY(3);
      copy_entry(entry_of(reg(R_S2)), reg(R_SP) + Q);
      KIT_CALL_NOADDR_WITH(4, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (Q), reg(R_S2));
    }
  } else {
    reg(R_S2) = psp_load_u8(reg(R_S0) + BOX_SCREEN_RECORD_SELECTED_PART);
    copy_entry(reg(R_SP) + Q, entry_of(reg(R_S2)));
    KIT_LABEL(0x09ae2ad8);  // the selected part's step
    STEP_ENTRY(6);
    copy_entry(entry_of(reg(R_S2)), reg(R_SP) + Q);
    KIT_CALL_NOADDR_WITH(7, eboot::character_byte_quads_set, reg(R_S1), reg(R_SP) + (Q), reg(R_S2));
  }
  if (reg(R_S3) == 1) KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), SOUND_BANK, SOUND_STEPPED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
