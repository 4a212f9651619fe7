// The village characters' draw: the joints refreshed, the lighting, blend and alpha-test state by
// the character's transparency, every part drawn posed after its material rules, the attachments,
// and the GE and lighting state the rest of the scene expects. One guest routine with a 32-byte
// frame (s5 = the character, s4 = the part, s0 = the material count, s3 = the current material
// index byte, s2 = the material position, s1 = its record) whose loop heads are entries of their own.
// Guest thread of the lobby task only (the scene's draw, through the class's virtual table).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {
namespace {

constexpr u32 FRAME = 32;
constexpr u32 OPAQUE = 255;
constexpr u32 SHOWN_FLAGS = 3;    // bits 0 and 1 of the flag word
constexpr u32 KIND_2 = 2, KIND_3 = 3;
constexpr u32 SUB_KIND_LEVEL_AND_RULES = 8, SUB_KIND_LEVEL_PART_1 = 5;
constexpr u32 MOTION_FIRST_HIDDEN = 1050;

constexpr u32 GE_BLEND_ON = 0x21000001, GE_BLEND_OFF = 0x21000000;
constexpr u32 GE_BLEND_SOURCE_ALPHA = 0xDF000032;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_ALPHA_TEST_C0 = 0xDBFFC007;
constexpr u32 GE_AMBIENT_ALPHA = 0x5D000000;

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

u32 model_data(u32 character) { return psp_load_u32(character + LOBBY_CHARACTER_MODEL); }
u32 kind_of(u32 character) { return psp_load_u8(character + LOBBY_CHARACTER_KIND); }

}  // namespace

// 0x09ab83b0 lobby_character_draw: a0 = the character.
constexpr kit::frame_layout CHARACTER_DRAW_FRAME{
    FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(lobby_character_draw, inner(0x09ab852c), inner(0x09ab859c), inner(0x09ab86a4), inner(0x09ab86bc),
            inner(0x09ab86d0), inner(0x09ab8758), inner(0x09ab875c));
KIT_BODY(lobby_character_draw) {
  KIT_BEGIN(lobby_character_draw);
  KIT_FRAME_OPEN(CHARACTER_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = reg(R_S5) + LOBBY_CHARACTER_ANIMATOR;
  KIT_CALL_NOADDR(1, eboot::model_halfword288_call);
  if ((psp_load_u32(reg(R_S5) + LOBBY_CHARACTER_FLAGS) & SHOWN_FLAGS) == 0 ||
      psp_load_u8(reg(R_S5) + LOBBY_CHARACTER_ALPHA) == 0) {
    goto at_return;
  }
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(2, eboot::scene_lights_set_directions);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(3, eboot::scene_lights_emit_ge);
  reg(R_V1) = psp_load_u8(reg(R_S5) + LOBBY_CHARACTER_ALPHA);
  if (reg(R_V1) != OPAQUE) {
    ge_word(GE_BLEND_ON);
    ge_word(GE_BLEND_SOURCE_ALPHA);
    ge_word(GE_ALPHA_TEST_ANY);
    ge_word(GE_AMBIENT_ALPHA | reg(R_V1));
  } else {
    ge_word(GE_BLEND_OFF);
    ge_word(GE_ALPHA_TEST_C0);
  }
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_S5) + LOBBY_CHARACTER_WORLD_MATRIX;
  KIT_CALL_NOADDR(4, eboot::ge_load_world_matrix);
  reg(R_S4) = 0;
  reg(R_A0) = model_data(reg(R_S5));
  if (psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS) == 0) goto at_finish;
  reg(R_V1) = kind_of(reg(R_S5));

  // lobby_character_draw_part: s4 = the part, v1 = the kind, a0 = the ModelData. Kinds
  // 0, 2, 3 and 4 skip a part whose flag byte is 0.
part:
  KIT_LABEL(0x09ab852c);  // lobby_character_draw_part
  if ((reg(R_V1) == 0 || reg(R_V1) == KIND_2 || reg(R_V1) == KIND_3 || reg(R_V1) == 4) &&
      psp_load_u8(kit::add(reg(R_S5) + LOBBY_CHARACTER_PART_FLAGS, reg(R_S4))) == 0) {
    goto next_part;
  }
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(101, eboot::model_part_material_count);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = model_data(reg(R_S5));
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(102, eboot::model_part_material_list);
  reg(R_S3) = reg(R_V0);
  reg(R_S2) = 0;
  if (reg(R_S0) == 0) goto posed_part;

  // lobby_character_draw_material_step: the material rules of position s2 (index byte
  // at s3) by kind and sub-kind, until s2 reaches the count s0.
  KIT_LABEL(0x09ab859c);  // lobby_character_draw_material_step
  for (;;) {
    reg(R_S1) = kit::add(psp_load_u32(reg(R_S5) + LOBBY_CHARACTER_MODEL + 8), kit::mul(psp_load_u8(reg(R_S3)), 16));
    if (kind_of(reg(R_S5)) == KIND_2) {
      KIT_CALL_NOADDR_WITH(201, material_alpha_by_level, reg(R_S5), reg(R_S1), kit::sext16(reg(R_S2)));
      if (reg(R_S2) == 0) {
        psp_store_u8(reg(R_S1) + 3,
                     psp_load_u16(reg(R_S5) + LOBBY_CHARACTER_MOTION_CODE) == MOTION_FIRST_HIDDEN ? 0 : 255);
      }
    } else if (kind_of(reg(R_S5)) == KIND_3) {
      reg(R_V1) = psp_load_u8(reg(R_S5) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT);
      if (reg(R_V1) == SUB_KIND_LEVEL_AND_RULES) {
        KIT_CALL_NOADDR_WITH(202, material_alpha_by_level, reg(R_S5), reg(R_S1), kit::sext16(reg(R_S2)));
        KIT_CALL_NOADDR_WITH(203, material_alpha_by_rules, reg(R_S5), reg(R_S1), kit::sext16(reg(R_S2)));
      } else if (reg(R_V1) == SUB_KIND_LEVEL_PART_1 && reg(R_S4) == 1) {
        KIT_CALL_NOADDR_WITH(204, material_alpha_by_level, reg(R_S5), reg(R_S1), kit::sext16(reg(R_S2)));
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S3) = kit::add(reg(R_S3), 1);
    if (!kit::slt(reg(R_S2), reg(R_S0))) break;
  }

  // lobby_character_draw_posed_part: part s4 drawn with the current pose.
posed_part:
  KIT_LABEL(0x09ab86a4);  // lobby_character_draw_posed_part
  reg(R_A0) = reg(R_S5) + LOBBY_CHARACTER_MODEL;
  reg(R_A1) = reg(R_S5) + LOBBY_CHARACTER_ANIMATOR;
  reg(R_A2) = reg(R_S5) + LOBBY_CHARACTER_DRAW_RECORD;
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(301, eboot::model_draw_posed);
  reg(R_A0) = model_data(reg(R_S5));

  // lobby_character_draw_next_part: a0 = the ModelData.
next_part:
  KIT_LABEL(0x09ab86bc);  // lobby_character_draw_next_part
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (kit::slt(reg(R_S4), psp_load_u16(reg(R_A0) + MODEL_DATA_BLOCK_PARTS))) {
    reg(R_V1) = kind_of(reg(R_S5));
    goto part;
  }

  // lobby_character_draw_finish: the attachments, the GE state and the lights put back,
  // then the routine's return.
at_finish:
  KIT_LABEL(0x09ab86d0);  // lobby_character_draw_finish
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(501, lobby_character_draw_attachments);
  ge_word(GE_AMBIENT_ALPHA | OPAQUE);
  ge_word(GE_BLEND_OFF);
  ge_word(GE_ALPHA_TEST_C0);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(502, eboot::iterate_entries_176);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL(0x09ab8750, eboot::color_entry_pack);  // resumes at lobby_character_draw_return
at_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab875c);  // lobby_character_draw_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
