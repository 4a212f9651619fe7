// The GameActor's draw: its model part by part into the open GE list, each part opaque (alpha
// test only) or blended (the whole actor translucent, or the part named in its kind's list), then
// the GE state put back to the opaque default.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_BLENDED_PARTS = 86;        // s8 list of ActorKindParams, ended by -1
constexpr u32 LIST_END = 0xFFFFFFFF;
constexpr u32 OPAQUE = 255;
constexpr u32 KIND_BLENDED_THROUGHOUT = 59;
constexpr u32 KIND_LOW_ALPHA_REF_A = 53, KIND_LOW_ALPHA_REF_B = 89;

constexpr u32 GE_BLEND_OFF = 0x21000000, GE_BLEND_ON = 0x21000001;
constexpr u32 GE_BLEND_SOURCE_ALPHA = 0xDF000032;
constexpr u32 GE_ALPHA_TEST_OPAQUE = 0xDBFFC007;  // alpha >= 0xC0
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006;     // alpha > 0
constexpr u32 GE_ALPHA_TEST_LOW = 0xDBFF0A07;     // alpha >= 10
constexpr u32 GE_AMBIENT_ALPHA = 0x5D000000;
constexpr u32 GE_TEXTURE_OFFSET_U = 0x4A000000, GE_TEXTURE_OFFSET_V = 0x4B000000;
constexpr u32 GE_FIX_COLOUR_A = 0xE0FFFFFF;

u32 actor() { return reg(R_S0); }
u32 part_count() { return psp_load_u16(word(actor() + GAME_ACTOR_MODEL_DATA) + MODEL_DATA_BLOCK_PARTS); }
u32 alpha() { return psp_load_u8(actor() + GAME_ACTOR_FADE_LEVEL); }
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
void next_listed() {
  reg(R_S2) += 1;
  reg(R_S3) = kit::sext8(psp_load_u8(reg(R_S2)));
}

}  // namespace

// 0x09ac4d30 actor_draw: a0 = the actor. The actor in s0, the part in s1, the blended-part list's
// cursor in s2, s3 (its byte, signed). The part loop's steps are entries: 0x09ac4dc4 (the draw
// byte), 0x09ac4de0 (the list advanced to the part), 0x09ac4dfc (the state and the drawing),
// 0x09ac5070 (the next part) and 0x09ac5084 (the closing words).
constexpr kit::frame_layout ACTOR_DRAW_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_draw, inner(0x09ac4dc4), inner(0x09ac4de0), inner(0x09ac4dfc), inner(0x09ac5070),
            inner(0x09ac5084));
KIT_BODY(actor_draw) {
  KIT_BEGIN(actor_draw);
  KIT_FRAME_OPEN(ACTOR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = actor();
  KIT_CALL_NOADDR(1, eboot::color_entries_prepare);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = actor();
  KIT_CALL_NOADDR(2, eboot::model_set_float12);
  reg(R_A0) = word(RENDER_SYSTEM_PTR);
  reg(R_A1) = actor() + GAME_ACTOR_MATRIX;
  KIT_CALL_NOADDR(3, eboot::ge_load_world_matrix);
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
  KIT_CALL_NOADDR(4, eboot::animator_joint_matrices_update);
  reg(R_S2) = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind() + KIND_BLENDED_PARTS;
  reg(R_S3) = kit::sext8(psp_load_u8(reg(R_S2)));
  reg(R_S1) = 0;
  if (part_count() == 0) goto closing;

  for (;;) {
    KIT_LABEL(0x09ac4dc4);  // a part not drawn writes nothing
    if (psp_load_u8(actor() + GAME_ACTOR_PART_DRAWN + reg(R_S1)) == 0) goto next_part;
    KIT_LABEL(0x09ac4de0);  // the list moved up to this part
    if (reg(R_S3) != LIST_END)
      while (kit::slt(reg(R_S3), reg(R_S1))) {
        next_listed();
        if (reg(R_S3) == LIST_END) break;
      }
    KIT_LABEL(0x09ac4dfc);  // the part's state, then the part
    if (reg(R_S1) != reg(R_S3) && alpha() == OPAQUE) {
      if (kind() == KIND_BLENDED_THROUGHOUT) {
        ge_emit(GE_BLEND_ON);
        ge_emit(GE_BLEND_SOURCE_ALPHA);
        ge_emit(GE_ALPHA_TEST_ANY);
        ge_emit(GE_AMBIENT_ALPHA + alpha());
      } else {
        ge_emit(GE_BLEND_OFF);
        ge_emit(GE_ALPHA_TEST_OPAQUE);
      }
    } else {
      ge_emit(GE_BLEND_ON);
      ge_emit(GE_BLEND_SOURCE_ALPHA);
      ge_emit(kind() == KIND_LOW_ALPHA_REF_A || kind() == KIND_LOW_ALPHA_REF_B ? GE_ALPHA_TEST_LOW : GE_ALPHA_TEST_ANY);
      ge_emit(GE_AMBIENT_ALPHA + alpha());
      next_listed();
    }
    reg(R_A0) = actor();
    reg(R_A1) = kit::sext16(reg(R_S1) & 0xFFFF);
    KIT_CALL_TO_NOADDR(5, word(word(actor()) + GAME_ACTOR_VT_PART_SHOWN));
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_A0) = actor();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_TO_NOADDR(6, word(word(actor()) + GAME_ACTOR_VT_PART_PREPARE));
      reg(R_A0) = actor() + GAME_ACTOR_MODEL_DATA;
      reg(R_A1) = actor() + GAME_ACTOR_ANIMATOR;
      reg(R_A2) = actor() + GAME_ACTOR_DRAW_RECORD;
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(7, eboot::model_draw_posed);
      ge_emit(GE_TEXTURE_OFFSET_U);
      ge_emit(GE_TEXTURE_OFFSET_V);
      ge_emit(GE_FIX_COLOUR_A);
    }
  next_part:
    KIT_LABEL(0x09ac5070);
    reg(R_S1) += 1;
    if (!kit::slt(reg(R_S1), part_count())) break;
  }

closing:
  KIT_LABEL(0x09ac5084);  // back to the opaque default
  ge_emit(GE_AMBIENT_ALPHA + OPAQUE);
  if (alpha() == OPAQUE) ge_emit(GE_BLEND_OFF);
  ge_emit(GE_ALPHA_TEST_OPAQUE);
  reg(R_A0) = word(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(8, eboot::iterate_entries_176);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, eboot::color_entry_pack);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
