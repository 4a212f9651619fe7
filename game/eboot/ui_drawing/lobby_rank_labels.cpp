// The rank labels above the lobby's characters: a label text with a one-pixel shadow, coloured by
// the rank of the character's record in four steps.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

// Walks the 20 lobby character slots and prints one label above each active character of kind 28
// or 32. For each slot the code finds the character's record, projects a point above the character
// through the camera, drops it if the depth is out of range, then picks colour and text from the
// record. The MenuContext supplies one byte that chooses between two record tables for kind 32.
// Both the early exit and the end of the loop leave through one shared return, which puts the
// saved registers back.
constexpr u32 LOBBY_CHAR_SLOTS = 20;
constexpr u32 LABEL_KIND_ROSTER = 28;
constexpr u32 LABEL_KIND_SAVED = 32;
constexpr f32 RANK_HEAD_LIFT = 110.0f;
constexpr u32 RANK_DEPTH_MAX = 65535;
constexpr u32 RANK_GLYPH_ADVANCE = 3;

// The frame: the projected point +16, the world point +32, the saved registers from +112.
constexpr u32 RANK_FRAME = 160;
// The projected point has the 16 bytes from +16 to +31, just below the world point at +32. Both
// buffers are live during the camera call, so they must not overlap.
constexpr u32 RANK_SCREEN = 16;
constexpr u32 RANK_WORLD = 32;

// The label's colour by rank: four steps per kind.
inline u32 rank_attribute(u32 kind, u32 record) {
  // Kind 28 reads its level as a signed byte: 9 and up gives 2, 7 and 8 give 7, 4 to 6 give 6, the
  // rest 5. A stored 0xFF is -1 here and so gets 5.
  if (kind == LABEL_KIND_ROSTER) {
    const u32 rank = kit::sext8(psp_load_u8(record + ROSTER_RECORD_LEVEL));
    return !kit::slt(rank, 9) ? 2 : (!kit::slt(rank, 7) ? 7 : (!kit::slt(rank, 4) ? 6 : 5));
  }
  // Other kinds read a different byte, unsigned and with wider steps: 15 and up gives 2, 10 to 14
  // give 7, 5 to 9 give 6, below that 5. A stored 0xFF is 255 here and gets 2.
  const u32 rank = psp_load_u8(record + ROSTER_RECORD_VISITOR_LEVEL);
  return rank >= 15 ? 2 : (rank >= 10 ? 7 : (rank >= 5 ? 6 : 5));
}

// 0x088392f4 lobby_rank_labels_draw: a0 MenuContext; labels the lobby characters of kinds 28
// and 32. The context lives in s0, the slot in s1, the character in s2, its record in s3, the
// colour in s4 and the label text in s5; f20 holds the head lift and f21 0.0.
constexpr kit::frame_layout LOBBY_RANK_LABELS_DRAW_FRAME{RANK_FRAME, {{R_RA, 144}}};
KIT_ENTRIES(lobby_rank_labels_draw, inner(0x0883936c), inner(0x0883965c));
KIT_BODY(lobby_rank_labels_draw) {
  KIT_BEGIN(lobby_rank_labels_draw);
  KIT_FRAME_OPEN(LOBBY_RANK_LABELS_DRAW_FRAME);
  // f20 and f21 carry constants across the calls in the loop, so the caller's values are stored
  // first. They and s0 to s6 are not in the frame layout, which lists only ra, so each save here
  // needs its matching restore at the shared return.
  psp_store_float(kit::reg(R_SP) + 140, guest_regs.f[21]);
  psp_store_float(kit::reg(R_SP) + 136, guest_regs.f[20]);
  kit::save(R_S6, 132);
  kit::save(R_S5, 128);
  kit::save(R_S4, 124);
  kit::save(R_S3, 120);
  kit::save(R_S2, 116);
  kit::save(R_S1, 112);
  kit::save(R_S0, 108);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::object_get_word108);
  // A nonzero word hides all labels. The jump comes after the saves, so the shared return has
  // valid values to reload.
  if (kit::reg(R_V0) != 0) goto out;
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 12;
  kit::reg(R_A2) = 12;
  KIT_CALL_NOADDR(2, text_set_attr_pair);
  guest_regs.f[20] = RANK_HEAD_LIFT;
  guest_regs.f[21] = 0.0f;
  kit::reg(R_S1) = 0;

  KIT_LABEL(0x0883936c);  // the slot loop
slots:
  if (kit::reg(R_S1) >= LOBBY_CHAR_SLOTS) goto out;
  kit::reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, lobby_task::lobby_char_at);
  kit::reg(R_S2) = kit::reg(R_V0);
  // An empty slot gives 0 and must be caught before the flags are read. Bit 0 of the flags marks a
  // character that may be labelled.
  if (kit::reg(R_S2) == 0 || (psp_load_u32(kit::reg(R_S2) + LOBBY_CHARACTER_FLAGS) & 1) == 0) goto next;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S2) + LOBBY_CHARACTER_LABEL_KIND);
  if (kit::reg(R_V1) != LABEL_KIND_ROSTER && kit::reg(R_V1) != LABEL_KIND_SAVED) goto next;
  // The record index becomes a byte offset that is valid in all three tables below, as they share
  // one record size.
  kit::reg(R_A0) = kit::mul(ROSTER_RECORD_SIZE, psp_load_u16(kit::reg(R_S2) + LOBBY_CHARACTER_RECORD));
  if (kit::reg(R_V1) == LABEL_KIND_ROSTER)
    kit::reg(R_S3) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_RECORDS + kit::reg(R_A0);
  else if (psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_RANK_SOURCE) == 0)
    kit::reg(R_S3) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS + kit::reg(R_A0);
  else
    kit::reg(R_S3) = psp_load_u32(GAME_SUB_RECORDS_PTR) + kit::reg(R_A0);
  psp_store_float(kit::reg(R_SP) + RANK_WORLD + 0, psp_load_float(kit::reg(R_S2) + LOBBY_CHARACTER_POSITION + 0));
  psp_store_float(kit::reg(R_SP) + RANK_WORLD + 4,
                  psp_load_float(kit::reg(R_S2) + LOBBY_CHARACTER_POSITION + 4) + guest_regs.f[20]);
  psp_store_float(kit::reg(R_SP) + RANK_WORLD + 8, psp_load_float(kit::reg(R_S2) + LOBBY_CHARACTER_POSITION + 8));
  kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + RANK_SCREEN;
  kit::reg(R_A2) = kit::reg(R_SP) + RANK_WORLD;
  KIT_CALL_NOADDR(4, camera_world_to_screen);
  // This test must come before the unsigned conversion below, which is meant for depths of zero or
  // more. Exactly 0.0 passes.
  if (psp_load_float(kit::reg(R_SP) + RANK_SCREEN + 8) < guest_regs.f[21]) goto next;
  // The fraction is cut off before the comparison, so 65535.9 still passes and 65536.0 does not.
  if (pulse::float_to_unsigned(psp_load_float(kit::reg(R_SP) + RANK_SCREEN + 8)) > RANK_DEPTH_MAX) goto next;
  kit::reg(R_S4) = rank_attribute(psp_load_u8(kit::reg(R_S2) + LOBBY_CHARACTER_LABEL_KIND), kit::reg(R_S3));
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(LOBBY_NAME_IDS + 2 * psp_load_u8(kit::reg(R_S3) + ROSTER_RECORD_NAME_NUMBER));
  KIT_CALL_NOADDR(5, lobby_task::lobby_msg_text);
  // The text is kept in s5 because it is needed twice, for the width and again for the print after
  // that call.
  kit::reg(R_S5) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_S5);
  KIT_CALL_NOADDR(6, text_string_width);
  // The label starts 3 to the left of the projected x for each unit of text width: x 100 and width
  // 5 give 100 - 15 = 85. The result is cut to 16 bits and sign-extended, so a label may begin
  // left of the screen with a negative x.
  kit::reg(R_A1) = kit::sext16(kit::sub(kit::trunc_w(psp_load_float(kit::reg(R_SP) + RANK_SCREEN + 0)),
                                        kit::sext16(kit::mul(RANK_GLYPH_ADVANCE, kit::reg(R_V0)) & 0xFFFF)) &
                               0xFFFF);
  kit::reg(R_A2) = kit::sext16(kit::trunc_w(psp_load_float(kit::reg(R_SP) + RANK_SCREEN + 4)) & 0xFFFF);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A3) = 1;
  kit::reg(R_T0) = kit::reg(R_S4);
  kit::reg(R_T1) = kit::reg(R_S5);
  kit::reg(R_T2) = 1;
  kit::reg(R_T3) = 1;
  KIT_CALL_NOADDR(7, text_print_offset);
next:
  kit::reg(R_S1) += 1;
  goto slots;

  KIT_LABEL(0x0883965c);  // the shared return
out:
  kit::restore(R_S0, 108);
  kit::restore(R_S1, 112);
  kit::restore(R_S2, 116);
  kit::restore(R_S3, 120);
  kit::restore(R_S4, 124);
  kit::restore(R_S5, 128);
  kit::restore(R_S6, 132);
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 136);
  guest_regs.f[21] = psp_load_float(kit::reg(R_SP) + 140);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
