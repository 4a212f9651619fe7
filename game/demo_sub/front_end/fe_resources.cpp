// The front end's resource state: loading and freeing the front-end image pack (registry block
// 6), its full-screen pictures and header strip drawn into draw chain 2, the two sound
// sequences and the language reload, all stepping one call per frame on the shared step word.
// Main thread only, while the current frame's display lists are being built.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo_sub/front_end/ge_packet.h"
#include "game/demo_sub/front_end/static_destroy.h"
#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"

namespace game::demo_sub {

using kit::reg;

namespace {

constexpr u32 PACK_BLOCK = 6, LANGUAGE_BLOCK = 0;
constexpr u32 PACK_BLOCK_SIZE = 0x91000;
constexpr u32 PICTURE_CHAIN = 2;
constexpr u32 PICTURE_ENTRIES = 5;  // the pack's full-screen pictures 0 to 4
constexpr u32 ATLAS_ENTRY = 3;
constexpr u32 SEQ_END = 0xFFFF;
constexpr u32 SEQ2_TABLE_SET = 5;

// The small routines' 16-byte frame: s0 at +0, ra at +12.
constexpr u32 SMALL_FRAME = 16, SMALL_S0 = 0, SMALL_RA = 12;

// fe_draw_image_a's 176-byte frame: the packets are built in it before they are copied out.
constexpr u32 IMAGE_FRAME = 176, IMAGE_S0 = 8, IMAGE_RA = 12;
constexpr u32 DRAW_DATA_COUNT = 20, DRAW_COMMAND_COUNT = 24, DRAW_WORDS = 28, DRAW_COMMANDS = 52;
constexpr u32 STATE_DATA_COUNT = 88, STATE_COMMAND_COUNT = 92, STATE_COMMANDS = 96;
constexpr u32 IMAGE_TEXTURE = 152;
constexpr u32 DRAW_DATA = 6, DRAW_COMMANDS_N = 9, STATE_COMMANDS_N = 12;

// fe_draw_lang_image's frame (the same 176 bytes and packets): s0 +0, s1 +4, s2 +8, ra +12. The
// title line: cells of 24 centred about x 240, rows 10 (26 for the small cell) to 34.
constexpr u32 TITLE_S0 = 0, TITLE_S1 = 4, TITLE_S2 = 8, TITLE_RA = 12;
constexpr u32 TITLE_LIST_END = 0xFF, TITLE_CENTRE = 240, TITLE_CELL = 24, SMALL_CELL = 8;
constexpr u32 CELL_TOP = 10, SMALL_CELL_TOP = 26, CELL_BOTTOM = 34;

// fe_draw_image_b's 48-byte frame.
constexpr u32 STRIP_FRAME = 48, STRIP_TEXTURE = 8, STRIP_S1 = 36, STRIP_S0 = 40, STRIP_RA = 44;
constexpr u32 STRIP_STATE_WORDS = 22, STRIP_DRAW_WORDS = 8, STRIP_VERTEX_WORDS = 6;


constexpr u32 GE_PLACEHOLDER_BASE = 0x10000000, GE_PLACEHOLDER_JUMP = 0x08000000;

u32 fs() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }

// The arguments of an asynchronous read of a whole game file into a block (FileSystem +52).
void read_args(u32 file, u32 block) {
  reg(R_A0) = fs();
  reg(R_A1) = file;
  reg(R_A2) = block;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
}

// The texture state words 1 to 10 that both picture routines send before their sprites.
void texture_words(u32 at, u32 texture, u32 texels, u32 width, u32 size_word) {
  const u32 palette = psp_load_u32(texture + PACK_IMAGE_INFO_PALETTE);
  psp_store_u32(at + 0, 0xC2000001);
  psp_store_u32(at + 4, 0xC3000000 | psp_load_u32(texture + PACK_IMAGE_INFO_FORMAT));
  psp_store_u32(at + 8, 0xA0000000 | (texels & 0xFFFFFF));
  psp_store_u32(at + 12, 0xA8000000 | ((texels >> 8) & 0xFF0000) | width);
  psp_store_u32(at + 16, size_word);
  psp_store_u32(at + 20, 0xC500FF00 | psp_load_u32(texture + PACK_IMAGE_INFO_PALETTE_FORMAT));
  psp_store_u32(at + 24, 0xB0000000 | (palette & 0xFFFFFF));
  psp_store_u32(at + 28, 0xB1000000 | ((palette >> 8) & 0xFF0000));
  psp_store_u32(at + 32, 0xC4000020);
  psp_store_u32(at + 36, 0xCB000000);
}

// The state packet in the 176-byte frame from its TaggedPackTexture: ew parked in the size
// word's place, eh in v0.
void state_packet_words() {
  const u32 frame = reg(R_SP), texture = frame + IMAGE_TEXTURE;
  const u32 size_word = 0xB8000000 | (reg(R_V0) << 8) | psp_load_u32(frame + STATE_COMMANDS + 16);
  psp_store_u32(frame + STATE_DATA_COUNT, 0);
  psp_store_u32(frame + STATE_COMMAND_COUNT, STATE_COMMANDS_N);
  texture_words(frame + STATE_COMMANDS, texture, psp_load_u32(texture + PACK_IMAGE_INFO_PIXELS),
                psp_load_u16(texture + PACK_IMAGE_INFO_WIDTH),
                size_word);
  psp_store_u32(frame + STATE_COMMANDS + 40, GE_PLACEHOLDER_BASE);
  psp_store_u32(frame + STATE_COMMANDS + 44, GE_PLACEHOLDER_JUMP);
}

// The title glyph line's packet set-up: ge_packet's room test and BASE/VADDR, with the registers
// of this routine's copy loops (v0 the packet's place in the list, t0 D + K, a3 the address of
// the free pointer; t1 D, a2 K, t2 the source, t3 the counter as ge_packet gives them).
bool title_packet_begin(u32 words, u32 data, u32 commands) {
  if (!ge_packet::begin(words, data, commands, 4)) return false;
  reg(R_V0) = reg(R_T0);
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = kit::add(reg(R_A0), GRAPHICS_SYSTEM_LIST_FREE);
  return true;
}

// One word of the title line's copy loops: the word at t2 to the free pointer whose address is
// in a3, both advanced.
void title_copy_word() {
  const u32 free = psp_load_u32(reg(R_A3));
  psp_store_u32(free, psp_load_u32(reg(R_T2)));
  psp_store_u32(reg(R_A3), kit::add(free, 4));
  reg(R_T2) = kit::add(reg(R_T2), 4);
  reg(R_T3) = kit::add(reg(R_T3), 1);
}

// The draw packet in the 176-byte frame: the two vertices' words and the sprite commands.
void draw_packet_words(u32 frame, u32 w0, u32 w1, u32 w2, u32 w3, u32 w4, u32 w5) {
  psp_store_u32(frame + DRAW_DATA_COUNT, DRAW_DATA);
  psp_store_u32(frame + DRAW_COMMAND_COUNT, DRAW_COMMANDS_N);
  psp_store_u32(frame + DRAW_WORDS + 0, w0);
  psp_store_u32(frame + DRAW_WORDS + 4, w1);
  psp_store_u32(frame + DRAW_WORDS + 8, w2);
  psp_store_u32(frame + DRAW_WORDS + 12, w3);
  psp_store_u32(frame + DRAW_WORDS + 16, w4);
  psp_store_u32(frame + DRAW_WORDS + 20, w5);
  psp_store_u32(frame + DRAW_COMMANDS + 0, 0x1E000001);
  psp_store_u32(frame + DRAW_COMMANDS + 4, 0xC9000100);
  psp_store_u32(frame + DRAW_COMMANDS + 8, 0x50000001);
  psp_store_u32(frame + DRAW_COMMANDS + 12, 0x12800116);
  psp_store_u32(frame + DRAW_COMMANDS + 24, 0x04060002);
  psp_store_u32(frame + DRAW_COMMANDS + 28, GE_PLACEHOLDER_BASE);
  psp_store_u32(frame + DRAW_COMMANDS + 32, GE_PLACEHOLDER_JUMP);
}


}  // namespace

// 0x09c190a0 fe_res_state_destroy
DEMO_SUB_STATIC_DESTROY(fe_res_state_destroy, FE_RESOURCE_STATE_PTR)

// 0x09c190f0 fe_res_load
constexpr kit::frame_layout FE_RES_LOAD_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_ENTRIES(fe_res_load);
KIT_BODY(fe_res_load) {
  KIT_BEGIN(fe_res_load);
  KIT_FRAME_OPEN(FE_RES_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) & FE_RESOURCE_STATE_PACK_LOADED) != 0) {
    reg(R_V0) = 1;
  } else if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 2) {
    reg(R_A0) = fs();
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS,
                   psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) | FE_RESOURCE_STATE_PACK_LOADED);
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 0);
    }
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) > 1) {
    reg(R_V0) = 0;  // a step the load never sets
  } else {
    if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 0) {
      reg(R_A0) = fs();
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
      if (reg(R_V0) != 0) goto not_yet;
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 1);
    }
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = PACK_BLOCK;
    reg(R_A2) = PACK_BLOCK_SIZE;
    KIT_CALL_NOADDR(3, eboot::res_registry_alloc);
    if (reg(R_V0) != 0) {
      read_args(psp_load_u16(FE_PACK_FILE_NUMBERS + 2 * language()), reg(R_V0));
      KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 2);
    }
  not_yet:
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c19228 fe_res_free
constexpr kit::frame_layout FE_RES_FREE_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_ENTRIES(fe_res_free);
KIT_BODY(fe_res_free) {
  KIT_BEGIN(fe_res_free);
  KIT_FRAME_OPEN(FE_RES_FREE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) & FE_RESOURCE_STATE_PACK_LOADED) != 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = PACK_BLOCK;
    KIT_CALL_NOADDR(1, eboot::res_registry_free_id);
  }
  psp_store_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS, 0);
  psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c19270 fe_sound_seq_step
constexpr kit::frame_layout FE_SOUND_SEQ_STEP_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_ENTRIES(fe_sound_seq_step);
KIT_BODY(fe_sound_seq_step) {
  KIT_BEGIN(fe_sound_seq_step);
  KIT_FRAME_OPEN(FE_SOUND_SEQ_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 1;
  if ((psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) & FE_RESOURCE_STATE_SEQ_DONE) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(1, eboot::sound_file_voice_call);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_V0) = 0;
    } else {
      const u32 entry = FE_SOUND_SEQ + 8 * psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP);
      if (psp_load_u16(entry) == SEQ_END) {
        psp_store_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS,
                     psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) | FE_RESOURCE_STATE_SEQ_DONE);
        psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 0);
        reg(R_V0) = 1;
      } else {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = psp_load_u16(entry);
        reg(R_A2) = psp_load_u16(entry + 2);
        reg(R_A3) = psp_load_u16(entry + 4);
        reg(R_T0) = psp_load_u16(entry + 6);
        KIT_CALL_NOADDR(2, eboot::voice_layer_update);
        psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) + 1);
        reg(R_V0) = 0;
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c19348 fe_sound_seq2_step
constexpr kit::frame_layout FE_SOUND_SEQ2_STEP_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_ENTRIES(fe_sound_seq2_step);
KIT_BODY(fe_sound_seq2_step) {
  KIT_BEGIN(fe_sound_seq2_step);
  KIT_FRAME_OPEN(FE_SOUND_SEQ2_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 1;
  if ((psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) & FE_RESOURCE_STATE_SEQ2_DONE) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(1, eboot::sound_file_voice_call);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_V0) = 0;
    } else if (psp_load_u16(FE_SOUND_SEQ2 + 4 * psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP)) == SEQ_END) {
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 0);
      psp_store_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS,
                   psp_load_u8(reg(R_S0) + FE_RESOURCE_STATE_FLAGS) | FE_RESOURCE_STATE_SEQ2_DONE);
      reg(R_V0) = 1;
    } else {
      if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 0) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = SEQ2_TABLE_SET;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(2, eboot::sound_bank_table_set);
      }
      {
        const u32 entry = FE_SOUND_SEQ2 + 4 * psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP);
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = psp_load_u16(entry);
        reg(R_A2) = psp_load_u16(entry + 2);
        reg(R_A3) = 0;
        reg(R_T0) = 0;
      }
      KIT_CALL_NOADDR(3, eboot::sound_record_update);
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) + 1);
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c19440 fe_draw_image_a
constexpr kit::frame_layout FE_DRAW_IMAGE_A_FRAME{IMAGE_FRAME, {{R_RA, IMAGE_RA}, {R_S0, IMAGE_S0}}};
KIT_ENTRIES(fe_draw_image_a, inner(0x09c19694), inner(0x09c196d4), resume(0x09c196e8), inner(0x09c197d8),
            inner(0x09c19818), resume(0x09c19828), inner(0x09c1982c));
KIT_BODY(fe_draw_image_a) {
  KIT_BEGIN(fe_draw_image_a);
  if (kit::as_signed(reg(R_A1)) >= static_cast<s32>(PICTURE_ENTRIES)) KIT_RETURN();
  KIT_FRAME_OPEN(FE_DRAW_IMAGE_A_FRAME);
  reg(R_S0) = reg(R_A1);  // the entry number, until the lookup
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PACK_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + IMAGE_TEXTURE;
  KIT_CALL_NOADDR(2, eboot::tagged_pack_entry_lookup);
  // A picture the pack does not have leaves the texture record stale: draw nothing then.
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);  // the graphics object from here on
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_SP) + IMAGE_TEXTURE + PACK_IMAGE_INFO_WIDTH);
  KIT_CALL_NOADDR(3, eboot::pow2_exponent_ceil);
  psp_store_u32(reg(R_SP) + STATE_COMMANDS + 16, reg(R_V0));  // ew, until the size word is made
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_SP) + IMAGE_TEXTURE + PACK_IMAGE_INFO_HEIGHT);
  KIT_CALL_NOADDR(4, eboot::pow2_exponent_ceil);
  state_packet_words();
  reg(R_A0) = reg(R_S0);
  if (!ge_packet::begin(reg(R_SP) + STATE_COMMANDS, 0, STATE_COMMANDS_N, 4)) goto draw_packet;
  for (;;) {
    KIT_LABEL(0x09c19694);  // the state packet's word copy: t2 source, t3 counter, a3 total
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09c196d4);
  ge_packet::append_args(PICTURE_CHAIN);
  reg(R_V1) = 0xFFFF;
  KIT_CALL(0x09c196e0, eboot::gfx_chain_append);
draw_packet:
  {
    const u32 frame = reg(R_SP);
    const u32 w = psp_load_u16(frame + IMAGE_TEXTURE + PACK_IMAGE_INFO_WIDTH),
              h = psp_load_u16(frame + IMAGE_TEXTURE + PACK_IMAGE_INFO_HEIGHT);
    draw_packet_words(frame, 0, 0x0000FFFF, 0xF0000000, (h << 16) | w, 0x01E0FFFF, 0xF0000110);
    reg(R_A0) = reg(R_S0);
    if (!ge_packet::begin(frame + DRAW_WORDS, DRAW_DATA, DRAW_COMMANDS_N, 4)) goto done;
  }
  for (;;) {
    KIT_LABEL(0x09c197d8);  // the draw packet's word copy
    if (reg(R_T3) >= reg(R_A3)) break;
    ge_packet::copy_word();
  }
  KIT_LABEL(0x09c19818);
  ge_packet::append_args(PICTURE_CHAIN);
  KIT_CALL(0x09c19820, eboot::gfx_chain_append);
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c1982c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c19838 fe_draw_image_b
constexpr kit::frame_layout FE_DRAW_IMAGE_B_FRAME{STRIP_FRAME, {{R_RA, STRIP_RA}, {R_S0, STRIP_S0}, {R_S1, STRIP_S1}}};
KIT_ENTRIES(fe_draw_image_b);
KIT_BODY(fe_draw_image_b) {
  KIT_BEGIN(fe_draw_image_b);
  KIT_FRAME_OPEN(FE_DRAW_IMAGE_B_FRAME);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PACK_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A2) = ATLAS_ENTRY;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + STRIP_TEXTURE;
  KIT_CALL_NOADDR(2, eboot::tagged_pack_entry_lookup);
  // Without the atlas the texture record is stale: draw nothing then.
  if (reg(R_V0) == 0) goto done;
  reg(R_S1) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(3, eboot::pow2_exponent_ceil);
  reg(R_S0) = reg(R_V0) << 8;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(4, eboot::pow2_exponent_ceil);
  reg(R_S0) = 0xB8000000 | reg(R_S0) | reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, eboot::gfx_list_ptr_get);
  {
    const u32 p = reg(R_V0), texture = reg(R_SP) + STRIP_TEXTURE;
    const u32 w = psp_load_u16(texture + PACK_IMAGE_INFO_WIDTH);
    const u32 tile = kit::add(kit::add(psp_load_u32(texture + PACK_IMAGE_INFO_PIXELS), kit::mul(w, 144)), 640);
    psp_store_u32(p + 0, 0x23000000);
    psp_store_u32(p + 4, 0xDE000000);
    psp_store_u32(p + 8, 0x21000001);
    psp_store_u32(p + 12, 0xDF000032);
    psp_store_u32(p + 16, 0x22000000);
    psp_store_u32(p + 20, 0xDBFF0003);
    psp_store_u32(p + 24, 0xC9000100);
    psp_store_u32(p + 28, 0xC0000000);
    psp_store_u32(p + 32, 0xC7000000);
    psp_store_u32(p + 36, 0xC6000000);
    texture_words(p + 40, texture, tile, w, reg(R_S0));
    psp_store_u32(p + 80, GE_PLACEHOLDER_BASE);
    psp_store_u32(p + 84, GE_PLACEHOLDER_JUMP);
    reg(R_S0) = p;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = p;
    reg(R_A2) = STRIP_STATE_WORDS;
    reg(R_A3) = PICTURE_CHAIN;
  }
  KIT_CALL_NOADDR(6, eboot::gfx_chain_append);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + 4 * STRIP_STATE_WORDS;
  KIT_CALL_NOADDR(7, eboot::gfx_list_ptr_set);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, eboot::gfx_list_ptr_get);
  {
    const u32 q = reg(R_V0);
    psp_store_u32(q + 0, 0);
    psp_store_u32(q + 4, 0x0000FFFF);
    psp_store_u32(q + 8, 40);
    psp_store_u32(q + 12, 0x000801E0);
    psp_store_u32(q + 16, 0x01E0FFFF);
    psp_store_u32(q + 20, 48);
    psp_store_u32(q + 24, gfx_link_base(q));
    psp_store_u32(q + 28, 0x01000000 | (q & 0xFFFFFF));
    psp_store_u32(q + 32, 0x1E000001);
    psp_store_u32(q + 36, 0x50000001);
    psp_store_u32(q + 40, 0x12800116);
    psp_store_u32(q + 44, 0x04060002);
    psp_store_u32(q + 48, GE_PLACEHOLDER_BASE);
    psp_store_u32(q + 52, GE_PLACEHOLDER_JUMP);
    reg(R_S0) = q;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = q + 4 * STRIP_VERTEX_WORDS;
    reg(R_A2) = STRIP_DRAW_WORDS;
    reg(R_A3) = PICTURE_CHAIN;
  }
  KIT_CALL_NOADDR(9, eboot::gfx_chain_append);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + 4 * (STRIP_VERTEX_WORDS + STRIP_DRAW_WORDS);
  KIT_CALL_NOADDR(10, eboot::gfx_list_ptr_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c19b10 fe_draw_lang_image: a1 the title number. The glyph pair list of the language, the
// 176-byte frame (s0 +0, s1 +4, s2 +8, ra +12), then fe_draw_image_c (0x09c19b6c): the pairs
// counted in a1 (0x09c19b68 steps a0 to the next pair), the line centred at x = 240 - 12 n (s0,
// s2 = x << 16, s1 the pair), the atlas's state packet (its copy loop 0x09c19de0, appended at
// 0x09c19e20), and per pair (0x09c19e3c, b0 in a1, b1 in v1) nothing for (0, 0), the 8 x 8 cell
// for (0, 1) (copied at 0x09c19f54, appended at 0x09c19f7c), else the 24 x 24 cell (0x09c19f94,
// copied at 0x09c1a0b0, appended at 0x09c1a0d8); 0x09c1a0e8 sets the step, 0x09c1a0ec advances,
// 0x09c1a0f8 tests the next pair and at the end frees the frame.
constexpr kit::frame_layout FE_DRAW_LANG_IMAGE_FRAME{
    IMAGE_FRAME, {{R_RA, TITLE_RA}, {R_S2, TITLE_S2}, {R_S1, TITLE_S1}, {R_S0, TITLE_S0}}};
KIT_ENTRIES(fe_draw_lang_image, inner(0x09c19b68), inner(0x09c19b6c), inner(0x09c19de0), inner(0x09c19e20),
            inner(0x09c19e3c), inner(0x09c19f54), inner(0x09c19f7c), inner(0x09c19f94), inner(0x09c1a0b0),
            inner(0x09c1a0d8), resume(0x09c1a0e8), inner(0x09c1a0ec), inner(0x09c1a0f8));
KIT_BODY(fe_draw_lang_image) {
  KIT_BEGIN(fe_draw_lang_image);
  reg(R_V0) = psp_load_u32(kit::add(FE_TITLE_LINES, kit::sll(reg(R_A1), 2)));
  reg(R_V0) = psp_load_u32(kit::add(reg(R_V0), kit::sll(language(), 2)));
  KIT_FRAME_OPEN(FE_DRAW_LANG_IMAGE_FRAME);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  reg(R_V1) = TITLE_LIST_END;
  goto count;
  for (;;) {
    KIT_LABEL(0x09c19b68);  // the next pair
    reg(R_A0) = kit::add(reg(R_A0), 2);
    KIT_LABEL(0x09c19b6c);  // fe_draw_image_c: a0 the pair, a1 the pairs so far, v1 the end byte
  count:
    if (psp_load_u8(reg(R_A0)) == reg(R_V1) || psp_load_u8(kit::add(reg(R_A0), 1)) == reg(R_V1)) break;
    reg(R_A1) = kit::add(reg(R_A1), 1);
  }
  reg(R_S0) = kit::sub(TITLE_CENTRE, kit::mul(reg(R_A1), TITLE_CELL / 2));
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PACK_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A2) = ATLAS_ENTRY;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = kit::add(reg(R_SP), IMAGE_TEXTURE);
  KIT_CALL_NOADDR(2, eboot::tagged_pack_entry_lookup);
  // Without the atlas the texture record is stale: draw nothing then.
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_SP), IMAGE_TEXTURE + PACK_IMAGE_INFO_WIDTH));
  KIT_CALL_NOADDR(3, eboot::pow2_exponent_ceil);
  psp_store_u32(kit::add(reg(R_SP), STATE_COMMANDS + 16), reg(R_V0));  // ew, until the size word is made
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(kit::add(reg(R_SP), IMAGE_TEXTURE + PACK_IMAGE_INFO_HEIGHT));
  KIT_CALL_NOADDR(4, eboot::pow2_exponent_ceil);
  state_packet_words();
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  if (!title_packet_begin(kit::add(reg(R_SP), STATE_COMMANDS), 0, STATE_COMMANDS_N)) goto line;
  for (;;) {
    KIT_LABEL(0x09c19de0);  // the state packet's word copy
    if (reg(R_T3) >= reg(R_T0)) break;
    title_copy_word();
  }
  KIT_LABEL(0x09c19e20);
  reg(R_A1) = kit::add(reg(R_V0), kit::mul(4, reg(R_T1)));
  reg(R_A3) = PICTURE_CHAIN;
  KIT_CALL_NOADDR(5, eboot::gfx_chain_append);
line:
  reg(R_S2) = kit::sll(reg(R_S0), 16);
  goto next_pair;
  for (;;) {
    KIT_LABEL(0x09c19e3c);  // one pair: b0 in a1, b1 in v1
    if (reg(R_A1) != 0 || reg(R_V1) > 1) goto general;
    if (reg(R_V1) == 0) goto step;  // (0, 0): a blank
    draw_packet_words(reg(R_SP), 0x00C000F0, reg(R_S2) | 0xFFFF, SMALL_CELL_TOP,
                     0x00C800F8, kit::add(reg(R_S2), SMALL_CELL << 16) | 0xFFFF, CELL_BOTTOM);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    if (!title_packet_begin(kit::add(reg(R_SP), DRAW_WORDS), DRAW_DATA, DRAW_COMMANDS_N)) goto step;
    for (;;) {
      KIT_LABEL(0x09c19f54);  // the small cell's word copy
      if (reg(R_T3) >= reg(R_T0)) break;
      title_copy_word();
    }
    KIT_LABEL(0x09c19f7c);  // a0 the graphics object and a2 the count as the set-up left them
    reg(R_A1) = kit::add(reg(R_V0), kit::mul(4, reg(R_T1)));
    reg(R_A3) = PICTURE_CHAIN;
    KIT_CALL_NOADDR(6, eboot::gfx_chain_append);
    goto step;
    KIT_LABEL(0x09c19f94);  // the general pair: the 24 x 24 cell at texels (b0, b1)
  general:
    draw_packet_words(reg(R_SP), (reg(R_V1) << 16) | reg(R_A1), reg(R_S2) | 0xFFFF, CELL_TOP,
                     (kit::add(reg(R_V1), TITLE_CELL) << 16) | kit::add(reg(R_A1), TITLE_CELL),
                     kit::add(reg(R_S2), TITLE_CELL << 16) | 0xFFFF, CELL_BOTTOM);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    if (!title_packet_begin(kit::add(reg(R_SP), DRAW_WORDS), DRAW_DATA, DRAW_COMMANDS_N)) goto step;
    for (;;) {
      KIT_LABEL(0x09c1a0b0);  // the cell's word copy
      if (reg(R_T3) >= reg(R_T0)) break;
      title_copy_word();
    }
    KIT_LABEL(0x09c1a0d8);  // a0 the graphics object and a2 the count as the set-up left them
    reg(R_A1) = kit::add(reg(R_V0), kit::mul(4, reg(R_T1)));
    reg(R_A3) = PICTURE_CHAIN;
    KIT_CALL(0x09c1a0e0, eboot::gfx_chain_append);  // resumes at 0x09c1a0e8
  step:
    reg(R_V1) = TITLE_CELL << 16;
    KIT_LABEL(0x09c1a0ec);  // the next cell, 24 pixels on
    reg(R_S2) = kit::add(reg(R_S2), reg(R_V1));
    reg(R_S0) = kit::add(reg(R_S0), TITLE_CELL);
    reg(R_S1) = kit::add(reg(R_S1), 2);
    KIT_LABEL(0x09c1a0f8);  // the loop's test
  next_pair:
    reg(R_A1) = psp_load_u8(reg(R_S1));
    reg(R_V1) = psp_load_u8(kit::add(reg(R_S1), 1));
    if (reg(R_A1) == TITLE_LIST_END || reg(R_V1) == TITLE_LIST_END) break;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1a130 fe_lang_reload_step
constexpr kit::frame_layout FE_LANG_RELOAD_STEP_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}, {R_S0, SMALL_S0}}};
KIT_ENTRIES(fe_lang_reload_step);
KIT_BODY(fe_lang_reload_step) {
  KIT_BEGIN(fe_lang_reload_step);
  KIT_FRAME_OPEN(FE_LANG_RELOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = LANGUAGE_BLOCK;
    KIT_CALL_NOADDR(1, eboot::res_registry_find);
    // Without a block 0 there is nowhere to read to: start nothing and try again next call.
    if (reg(R_V0) != 0) {
      read_args(psp_load_u16(FE_LANG_FILE_NUMBERS + 2 * language()), reg(R_V0));
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 1);
    }
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 1) {
    reg(R_A0) = fs();
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 2);
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP) == 2) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(4, eboot::menu_block_reload_step);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u32(reg(R_S0) + FE_RESOURCE_STATE_STEP, 0);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  } else {
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::demo_sub
