// Text the menus draw through the text system: a player's name, and multi-line UTF-8 text
// centred on an x, as one block or line by line.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 NEWLINE = 10;
constexpr u32 BLOCK_BUFFER = 48, EACH_BUFFER = 32;  // 128-byte line buffers in the frames

// The pixel offset that centres w half-width cells of glyphs `size` pixels wide: a signed
// product divided by 4 toward zero.
u32 centre_offset(u32 w, u32 size) { return static_cast<u32>(kit::as_signed(kit::mul(w, size)) / 4); }

}  // namespace

// 0x088266cc player_name_text_put: a1 a player character. Queues the name of its player at the
// text position: in network play that of its slot's network record, else the local name.
KIT_ENTRIES(player_name_text_put);
KIT_BODY(player_name_text_put) {
  KIT_BEGIN(player_name_text_put);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES +
                SESSION_MEMBER_SIZE * psp_load_u8(reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) + SESSION_MEMBER_NAME;
  } else {
    reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  }
  reg(R_A0) = text_system();
  KIT_TAIL(text_put_wide);
  KIT_END();
}

// The line scan of the drawing passes: p (s6) runs over the line's UTF-8 sequences to its
// newline or the end, n (s5) counts their bytes. A byte that opens no sequence is stepped over
// as one byte, so the scan always advances.
#define LINE_SCAN(N, BUFFER)                                                             \
  while (psp_load_u8(reg(R_S6)) != 0 && psp_load_u8(reg(R_S6)) != NEWLINE) {       \
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);                                           \
    reg(R_A1) = psp_load_u8(reg(R_S6));                                            \
    KIT_CALL_NOADDR(N##0, utf8_sequence_length);                                   \
    reg(R_S5) = reg(R_S5) + (reg(R_V0) != 0 ? reg(R_V0) : 1);                      \
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);                                           \
    reg(R_A1) = psp_load_u8(reg(R_S6));                                            \
    KIT_CALL_NOADDR(N##1, utf8_sequence_length);                                   \
    reg(R_S6) = reg(R_S6) + (reg(R_V0) != 0 ? reg(R_V0) : 1);                      \
  }                                                                                \
  reg(R_A0) = reg(R_SP) + BUFFER;                                                  \
  reg(R_A1) = reg(R_S2);                                                           \
  reg(R_A2) = reg(R_S5);                                                           \
  KIT_CALL_NOADDR(N##2, strncpy);                                                  \
  psp_store_u8(reg(R_SP) + BUFFER + reg(R_S5), 0)

// 0x08827918 ui_text_block_centred_draw: a1 the centre x, a2 the first line's y, a3 the text, t0
// the full-width glyph size, t1 the line step. Every line from the left edge that centres the
// widest. 176-byte frame, the line buffer +48; s0 x (then the left edge), s1 y, s2 the text (then
// the line's start), s3 the glyph size, s4 the step, s5 the widest (then the line's bytes), s6
// the position, +16 .. +40, ra +44; the measuring pass keeps a line's length at sp+0.
// 0x0882796c is the measuring loop, 0x088279f4 the product (widest x size into v0), 0x088279f8
// the division and the drawing set-up, 0x08827a18 the drawing loop.
KIT_ENTRIES(ui_text_block_centred_draw, inner(0x0882796c), inner(0x088279f4), inner(0x088279f8),
            inner(0x08827a18));
KIT_BODY(ui_text_block_centred_draw) {
  KIT_BEGIN(ui_text_block_centred_draw);
  {
    kit::frame_open(176);
    for (u32 k = 0; k < 7; ++k) kit::save(R_S0 + static_cast<int>(k), 16 + 4 * k);
    kit::save(R_RA, 44);
    reg(R_S0) = reg(R_A1);
    reg(R_S1) = reg(R_A2);
    reg(R_S2) = reg(R_A3);
    reg(R_S3) = reg(R_T0);
    reg(R_S4) = reg(R_T1);
    reg(R_S5) = 0;
    reg(R_S6) = reg(R_S2);
    if (psp_load_u8(reg(R_S6)) != 0) {
      KIT_LABEL(0x0882796c);  // the measuring loop
      for (;;) {
        reg(R_A0) = reg(R_S6);
        reg(R_A1) = NEWLINE;
        KIT_CALL_NOADDR(1, strchr);
        if (reg(R_V0) == 0) {
          reg(R_A0) = text_system();
          reg(R_A1) = reg(R_S6);
          KIT_CALL_NOADDR(2, text_measure_lines);
          if (kit::slt(reg(R_S5), reg(R_V0)) != 0) reg(R_S5) = reg(R_V0);
          break;
        }
        psp_store_u32(reg(R_SP), reg(R_V0) - reg(R_S6));
        reg(R_A0) = reg(R_SP) + BLOCK_BUFFER;
        reg(R_A1) = reg(R_S6);
        reg(R_A2) = psp_load_u32(reg(R_SP));
        KIT_CALL_NOADDR(3, strncpy);
        psp_store_u8(reg(R_SP) + BLOCK_BUFFER + psp_load_u32(reg(R_SP)), 0);
        reg(R_S6) = reg(R_S6) + psp_load_u32(reg(R_SP)) + 1;
        reg(R_A0) = text_system();
        reg(R_A1) = reg(R_SP) + BLOCK_BUFFER;
        KIT_CALL_NOADDR(4, text_measure_lines);
        if (kit::slt(reg(R_S5), reg(R_V0)) != 0) reg(R_S5) = reg(R_V0);
        if (psp_load_u8(reg(R_S6)) == 0) break;
      }
    }
    KIT_LABEL(0x088279f4);  // the product
    reg(R_V0) = kit::mul(reg(R_S5), reg(R_S3));
    KIT_LABEL(0x088279f8);  // the division, then the drawing pass from the text's start
    reg(R_S0) = reg(R_S0) - static_cast<u32>(kit::as_signed(reg(R_V0)) / 4);
    reg(R_S6) = reg(R_S2);
    reg(R_S5) = 0;
    KIT_LABEL(0x08827a18);  // the drawing loop: one line
    for (;;) {
      LINE_SCAN(5, BLOCK_BUFFER);
      reg(R_A0) = text_system();
      reg(R_A1) = kit::sext16(reg(R_S0));
      reg(R_A2) = kit::sext16(reg(R_S1));
      reg(R_A3) = reg(R_SP) + BLOCK_BUFFER;
      KIT_CALL_NOADDR(6, text_printf_layout);
      reg(R_S1) = reg(R_S1) + reg(R_S4);
      if (psp_load_u8(reg(R_S6)) == 0) break;
      reg(R_S6) = reg(R_S6) + 1;
      reg(R_S2) = reg(R_S6);
      reg(R_S5) = 0;
    }
    kit::restore(R_RA, 44);
    for (u32 k = 0; k < 7; ++k) kit::restore(R_S0 + static_cast<int>(k), 16 + 4 * k);
    kit::frame_close(176);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08827ad4 ui_text_lines_centre_each_draw: the arguments of ui_text_block_centred_draw; every
// line centred on x by its own width. 160-byte frame, the line buffer +32; s0 x, s1 y, s2 the
// line's start, s3 the glyph size, s4 the step, s5 the line's bytes, s6 the position, +0 .. +24,
// ra +28; 0x08827b14 is the drawing loop.
KIT_ENTRIES(ui_text_lines_centre_each_draw, inner(0x08827b14));
KIT_BODY(ui_text_lines_centre_each_draw) {
  KIT_BEGIN(ui_text_lines_centre_each_draw);
  {
    kit::frame_open(160);
    for (u32 k = 0; k < 7; ++k) kit::save(R_S0 + static_cast<int>(k), 4 * k);
    kit::save(R_RA, 28);
    reg(R_S0) = reg(R_A1);
    reg(R_S1) = reg(R_A2);
    reg(R_S2) = reg(R_A3);
    reg(R_S3) = reg(R_T0);
    reg(R_S4) = reg(R_T1);
    reg(R_S6) = reg(R_S2);
    reg(R_S5) = 0;
    KIT_LABEL(0x08827b14);  // the drawing loop: one line
    for (;;) {
      LINE_SCAN(1, EACH_BUFFER);
      reg(R_A0) = text_system();
      reg(R_A1) = reg(R_SP) + EACH_BUFFER;
      KIT_CALL_NOADDR(2, text_measure_lines);
      reg(R_A1) = kit::sext16(reg(R_S0) - centre_offset(reg(R_V0), reg(R_S3)));
      reg(R_A0) = text_system();
      reg(R_A2) = kit::sext16(reg(R_S1));
      reg(R_A3) = reg(R_SP) + EACH_BUFFER;
      KIT_CALL_NOADDR(3, text_printf_layout);
      reg(R_S1) = reg(R_S1) + reg(R_S4);
      if (psp_load_u8(reg(R_S6)) == 0) break;
      reg(R_S6) = reg(R_S6) + 1;
      reg(R_S2) = reg(R_S6);
      reg(R_S5) = 0;
    }
    kit::restore(R_RA, 28);
    for (u32 k = 0; k < 7; ++k) kit::restore(R_S0 + static_cast<int>(k), 4 * k);
    kit::frame_close(160);
  }
  KIT_RETURN();
  KIT_END();
}

#undef LINE_SCAN

}  // namespace game::eboot
