// Items the character holds, drawn as mesh groups of game_sub's shared model: the tinted item
// of an action (its colour row by the character's bytes or by the item id, or the colour of the
// item's visual record) and the listed pouch item on joint 14 with its pulsing alpha. Main
// thread only; the material bytes written stay in the shared model for its next users.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/item_attachment.h"
#include "game_records/game_sub/item_visual_record.h"
#include "game_records/game_sub/listed_item_visual.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 ITEM_DRAW_FRAME = 48;
constexpr u32 ITEM_TINT_MODE_ROW = 1;    // the row is the character's byte +1690
constexpr u32 ITEM_TINT_MODE_ID = 2;     // the row comes from the item id through the row table
constexpr u32 ITEM_TINT_MODE_VISUAL = 6; // the colour of the item's visual record
constexpr u32 TINT_ROW_FIRST_ID = 47;
constexpr u32 TINT_ROW_IDS = 10;

constexpr u32 LISTED_DRAW_FRAME = 112;
constexpr u32 HAND_JOINT = 14;
constexpr u32 MOTION_BARE_HANDS = 51;

// The pulsing alpha: sin of the frame counter's turn every 128 counts, 204 to 242.
u32 pulse_alpha(u32 sp) {
  const u32 h = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
  f32 x = static_cast<f32>(kit::as_signed(kit::sll(h, 9)));
  x = x * 360.0f;
  x = x / 65536.0f;
  x = x / 360.0f;
  const f32 a = x * std::bit_cast<f32>(0x40C90FDBu);
  psp_store_float(sp + 100, a);
  const f32 s = vfpu_sin(a);
  psp_store_float(sp + 96, s);
  return kit::trunc_w((s * std::bit_cast<f32>(0x3D99999Au) + 0.875f) * 255.0f);
}

}  // namespace

// 0x09a97f70 player_item_model_draw: a0 = character, a1 = a 4x4 matrix, a2 = tint mode, a3 =
// mesh group (mode 6: the item id). The row entries 0x09a9802c..0x09a9804c set the row (s5)
// and go on at 0x09a980d4, which tints the first two listed materials through the row; the
// loop head is 0x09a9813c and 0x09a981b8 restores s0-s5 and releases the frame (ra reloaded).
// Outside mode 1 and the table's ids the row is the s5 the caller left.
constexpr kit::frame_layout PLAYER_ITEM_MODEL_DRAW_FRAME{
    ITEM_DRAW_FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(player_item_model_draw, inner(0x09a9802c), inner(0x09a98034), inner(0x09a9803c), inner(0x09a98044),
            inner(0x09a9804c), inner(0x09a980d4), inner(0x09a9813c), inner(0x09a981b8));
KIT_BODY(player_item_model_draw) {
  KIT_BEGIN(player_item_model_draw);
  KIT_FRAME_OPEN(PLAYER_ITEM_MODEL_DRAW_FRAME);
  reg(R_V0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  reg(R_S3) = reg(R_V0) + SHARED_DRAW_RECORD;
  reg(R_S4) = reg(R_V0) + SHARED_MODEL_RECORD;
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_S4) + SHARED_MODEL_ORIGIN;
  KIT_CALL_NOADDR(1, eboot::world_matrix_translate_load);
  if ((reg(R_S1) & 0xFF) == ITEM_TINT_MODE_VISUAL) goto visual;
  if ((reg(R_S1) & 0xFF) == ITEM_TINT_MODE_ID) {
    reg(R_A0) = ITEM_TINT_MODE_ID;
    reg(R_V0) = psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_ITEM_IN_USE) - TINT_ROW_FIRST_ID;
    if (reg(R_V0) < TINT_ROW_IDS) KIT_JUMP(psp_load_u32(TINT_ROW_TABLE + 4 * reg(R_V0)));
  } else if ((reg(R_S1) & 0xFF) == ITEM_TINT_MODE_ROW) {
    reg(R_S5) = kit::sext16(psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_TINT_ROW));
  }
  goto apply;
  KIT_LABEL(0x09a9802c);
  reg(R_S5) = 1;
  goto apply;
  KIT_LABEL(0x09a98034);
  reg(R_S5) = kit::sext16(reg(R_A0));
  goto apply;
  KIT_LABEL(0x09a9803c);
  reg(R_S5) = 3;
  goto apply;
  KIT_LABEL(0x09a98044);
  reg(R_S5) = 4;
  goto apply;
  KIT_LABEL(0x09a9804c);
  reg(R_S5) = 5;
  goto apply;

visual:
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S0) & 0xFFFF;
  KIT_CALL_NOADDR(2, game_sub::held_item_visual_find);
  reg(R_V1) = psp_load_u16(reg(R_V0) + ITEM_VISUAL_RECORD_COLOUR);
  reg(R_A1) = psp_load_u16(reg(R_V0) + ITEM_VISUAL_RECORD_GROUP);
  reg(R_S0) = reg(R_V0);
  psp_store_u32(reg(R_SP) + 44, psp_load_u32(ITEM_VISUAL_COLOURS + 4 * reg(R_V1)));
  reg(R_S2) = psp_load_u8(reg(R_SP) + 46);
  reg(R_S1) = psp_load_u8(reg(R_SP) + 45);
  reg(R_A2) = psp_load_u8(reg(R_SP) + 44);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = reg(R_S2);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ITEM_VISUAL_RECORD_GROUP);
  reg(R_A2) = psp_load_u8(reg(R_SP) + 44);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = reg(R_S2);
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = psp_load_u8(reg(R_S0) + ITEM_VISUAL_RECORD_GROUP);
  KIT_CALL_NOADDR(5, eboot::model_draw);
  goto leave;

  KIT_LABEL(0x09a980d4);
apply:
  reg(R_A0) = psp_load_u32(reg(R_S4));
  reg(R_S1) = kit::sext16(reg(R_S0));
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, eboot::model_record_byte16);
  reg(R_A0) = psp_load_u32(reg(R_S4));
  reg(R_A1) = reg(R_S1);
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(7, eboot::model_part_entry_list_address);
  reg(R_T1) = 0;
  if (kit::slt(0, reg(R_S1))) {
    reg(R_T0) = TINT_ROWS_A + kit::mul(3, reg(R_S5));
    reg(R_A3) = reg(R_T0) + 1;
    reg(R_A2) = reg(R_T0) + 2;
    reg(R_A1) = TINT_ROWS_B + kit::mul(3, reg(R_S5));
    reg(R_A0) = reg(R_A1) + 1;
    reg(R_V1) = reg(R_A1) + 2;
    reg(R_T5) = 1;
    reg(R_T3) = psp_load_u8(reg(R_V0));
    for (;;) {
      KIT_LABEL(0x09a9813c);
      reg(R_T2) = psp_load_u32(reg(R_S4) + MODEL_INSTANCE_MATERIALS);
      reg(R_V0) += 1;
      reg(R_T6) = reg(R_T2) + MATERIAL_RECORD_SIZE * reg(R_T3);
      if (reg(R_T1) == 0) {
        psp_store_u8(reg(R_T6) + 0, psp_load_u8(reg(R_T0)));
        psp_store_u8(reg(R_T6) + 1, psp_load_u8(reg(R_A3)));
        psp_store_u8(reg(R_T6) + 2, psp_load_u8(reg(R_A2)));
      } else if (reg(R_T1) == reg(R_T5)) {
        psp_store_u8(reg(R_T6) + 0, psp_load_u8(reg(R_A1)));
        psp_store_u8(reg(R_T6) + 1, psp_load_u8(reg(R_A0)));
        psp_store_u8(reg(R_T6) + 2, psp_load_u8(reg(R_V1)));
      }
      reg(R_T1) += 1;
      if (!kit::slt(reg(R_T1), reg(R_S1))) break;
      reg(R_T3) = psp_load_u8(reg(R_V0));
    }
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S0) & 0xFF;
  KIT_CALL_NOADDR(8, eboot::model_draw);

leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a981b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a98a10 player_listed_item_draw: a0 = character, a1 = a listed item id; its attachment's
// mesh group on joint 14, the first listed material in the item's colour, the group's alpha
// (pulsing for some items) and second colour, the draw between its texture V offset and 0.
// Nothing is drawn in action 5/9 while motion 51 waits behind layer 0's gate. 0x09a98b54 is the
// colour loop's head, 0x09a98b84 the common end and 0x09a98ccc the way out (ra reloaded).
constexpr kit::frame_layout PLAYER_LISTED_ITEM_DRAW_FRAME{
    LISTED_DRAW_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(player_listed_item_draw, inner(0x09a98b54), inner(0x09a98b84), inner(0x09a98ccc));
KIT_BODY(player_listed_item_draw) {
  KIT_BEGIN(player_listed_item_draw);
  KIT_FRAME_OPEN(PLAYER_LISTED_ITEM_DRAW_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 5;
  reg(R_A2) = 9;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_BARE_HANDS &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LAYER0_GATE) != 0) {
    goto leave;
  }
  reg(R_S4) = reg(R_S0);  // the character, until the material count takes s4
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_sub::listed_item_visual_find);
  reg(R_S1) = reg(R_V0);
  reg(R_A1) = psp_load_u8(reg(R_V0) + LISTED_ITEM_VISUAL_ATTACHMENT);
  reg(R_S3) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_MODEL_RECORD;
  reg(R_S2) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_DRAW_RECORD;
  reg(R_S0) = LISTED_ATTACHMENTS + ITEM_ATTACHMENT_SIZE * reg(R_A1);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + 32;
  reg(R_A2) = HAND_JOINT;
  reg(R_A3) = reg(R_S0) + ITEM_ATTACHMENT_OFFSET;
  reg(R_T0) = reg(R_S0) + ITEM_ATTACHMENT_ANGLES;
  reg(R_T1) = reg(R_S0) + ITEM_ATTACHMENT_SCALE;
  KIT_CALL_NOADDR(3, eboot::actor_joint_offset_apply);
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = reg(R_S3) + SHARED_MODEL_ORIGIN;
  KIT_CALL_NOADDR(4, eboot::world_matrix_translate_load);
  ge_emit(kit::srl(psp_load_u32(reg(R_S0) + ITEM_ATTACHMENT_TEXTURE_V), 8) | 0x4B000000u);
  psp_store_u32(reg(R_SP) + 108,
                psp_load_u32(LISTED_COLOURS + 4 * psp_load_u8(reg(R_S1) + LISTED_ITEM_VISUAL_COLOUR)));
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0)));
  KIT_CALL_NOADDR(5, eboot::model_record_byte16);
  reg(R_S4) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0)));
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, eboot::model_part_entry_list_address);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 0;
  if (reg(R_A2) != 0) {
    reg(R_A1) = psp_load_u32(reg(R_SP) + 108);
    for (;;) {
      KIT_LABEL(0x09a98b54);
      if (reg(R_A3) == 0) {
        reg(R_A0) = psp_load_u8(reg(R_V0));
        reg(R_V1) = psp_load_u32(reg(R_S3) + MODEL_INSTANCE_MATERIALS) + MATERIAL_RECORD_SIZE * reg(R_A0);
        psp_store_u32(reg(R_V1), reg(R_A1));
      }
      reg(R_A3) += 1;
      if (!kit::slt(reg(R_A3), reg(R_A2))) break;
    }
  }
  KIT_LABEL(0x09a98b84);
  reg(R_A2) = (psp_load_u16(reg(R_S1) + LISTED_ITEM_VISUAL_FLAGS) & LISTED_ITEM_VISUAL_PULSING) != 0 ? pulse_alpha(reg(R_SP)) : 255;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = psp_load_u16(reg(R_S0));
  KIT_CALL_NOADDR(7, eboot::model_part_alpha_set);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_A2) = 128;
  reg(R_A3) = 128;
  reg(R_T0) = 128;
  KIT_CALL_NOADDR(8, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = psp_load_u8(reg(R_S0));
  KIT_CALL_NOADDR(9, eboot::model_draw);
  ge_emit(0x4B000000);

leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a98ccc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
