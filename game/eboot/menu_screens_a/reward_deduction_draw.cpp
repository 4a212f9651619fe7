// The reward deduction page's drawing: the sub-state chooses where in the chain of drawing
// steps the page starts (an earlier start draws more), then the name box and the counter.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/page_draw.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

// Sub-states 0 to 5 jump through the step table. A value of 6 or more takes no jump and runs the
// chain from its first step.
constexpr u32 STEP_COUNT = 6;
// One halfword per language index, so a copy takes 14 bytes and fits the 16 that each copy has in
// the frame.
constexpr u32 OFFSET_COUNT = 7;



// The saved registers end at byte 32. The two offset copies follow at 32 and 48, and the text
// buffer takes the remaining 256 bytes from 64 to 320.
constexpr u32 FRAME = 320;
constexpr u32 NAME_OFFSETS_COPY = 32;
constexpr u32 PROMPT_OFFSETS_COPY = 48;
constexpr u32 FRAME_BUFFER = 64;

// The sign extension lets a table hold offsets to the left: a stored 0xFFFF is added as -1, not as
// 65535.
u32 at16(u32 a) { return kit::sext16(psp_load_u16(a)); }
u32 buffer() { return reg(R_SP) + FRAME_BUFFER; }

}  // namespace

// 0x0887a34c reward_deduction_page_draw: a0 = the NoticePanelState. s2 holds the record, s1 the
// local player object, s0 the language, s3 the name box's x.
constexpr kit::frame_layout REWARD_DEDUCTION_PAGE_DRAW_FRAME{
    FRAME, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// The inner addresses are the labels in the body: the heads of the two copy loops and the five
// places where the chain can be entered. A label that moves has to move here and in the step table
// too.
KIT_ENTRIES(reward_deduction_page_draw, inner(0x0887a3e8), inner(0x0887a4a0), inner(0x0887a4f0),
            inner(0x0887a58c), inner(0x0887a654), inner(0x0887a6e8), inner(0x0887a754));
KIT_BODY(reward_deduction_page_draw) {
  KIT_BEGIN(reward_deduction_page_draw);
  KIT_FRAME_OPEN(REWARD_DEDUCTION_PAGE_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  // The layer is not put back on return, so what is drawn after this page finds the notices' layer
  // still set.
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(4, result_panels_draw);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(6, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  // The copy runs on every path although only the prompt step reads it, because it stands before
  // the jump.
  reg(R_A0) = reg(R_SP) + PROMPT_OFFSETS_COPY;
  reg(R_A1) = REWARD_DEDUCTION_DRAW_PROMPT_OFFSETS;
  reg(R_V1) = OFFSET_COUNT;
  KIT_LABEL(0x0887a3e8);  // the prompt offsets copied to the frame
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  // Set before the jump because the name box at the end needs it on every path. It indexes the
  // seven copied halfwords without a range check, so it must be 0 to 6.
  reg(R_S0) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  reg(R_V0) = psp_load_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP);
  // There is no way out between the steps: entering at one runs all those below it. Sub-state 1
  // reads the word at table + 4 and starts at the deduction, leaving out the prompt and the reward
  // still to pay.
  if (reg(R_V0) < STEP_COUNT) KIT_JUMP(psp_load_u32(REWARD_DEDUCTION_DRAW_STEP_TABLE + 4 * reg(R_V0)));
  // The prompt, only from sub-state 6 on.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // An offset of 100 puts the sprite at x 128 and the text at 148, always 20 further right.
  reg(R_A1) = kit::add(at16(reg(R_SP) + PROMPT_OFFSETS_COPY + 2 * reg(R_S0)), 28);
  reg(R_A2) = 240;
  reg(R_A3) = NOTICE_PROMPT_SPRITE;
  KIT_CALL_NOADDR(7, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(8, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(at16(reg(R_SP) + PROMPT_OFFSETS_COPY + 2 * reg(R_S0)), 48), 242);
  // The message call takes no coordinates, so the position must be set just before. No value is
  // prepared for it: a2 goes on as it stands.
  PAGE_NOXY_MESSAGE(9, MSG_PROMPT, reg(R_A2));

  KIT_LABEL(0x0887a4a0);  // the reward still to pay
  PAGE_RIGHT_MESSAGE(10, 244, at16(FINAL_Y), NOTICE_MSG_FINAL_REWARD);
  // The page's update lowers this amount as it pays, so the line counts down while the counter at
  // the foot of the page goes up.
  KIT_CALL_NOADDR_WITH(11, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, at16(FINAL_Y), PAGE_NUMBER_FORMAT, psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN));

  KIT_LABEL(0x0887a4f0);  // the deduction and its note
  KIT_CALL_NOADDR_WITH(12, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_DEDUCTION));
  reg(R_A1) = reg(R_V0);
  // Each unit of the byte costs 10, so 3 gives -30. The product is a wrapped u32 that reads as
  // negative when taken as signed.
  reg(R_A2) = kit::mul(kit::neg(10), psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414));
  // The looked-up message is itself the format. The steps share this one buffer, so each text must
  // be drawn before the next is formatted.
  reg(R_A0) = buffer();
  KIT_CALL_NOADDR(13, sprintf);
  reg(R_A0) = 244;
  reg(R_A1) = at16(DEDUCTION_Y);
  reg(R_A2) = buffer();
  reg(R_A3) = PAGE_LABEL_SIZE;
  KIT_CALL_NOADDR(14, ui_text_draw_right_aligned);
  // With no deduction the line above still shows 0, and just the note is left out.
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414) != 0) {
    KIT_CALL_NOADDR_WITH(15, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), at16(REWARD_DEDUCTION_DRAW_NOTE_X), at16(DEDUCTION_Y));
    PAGE_NOXY_MESSAGE(16, MSG_DEDUCTION_NOTE, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BYTE_4414));
  }

  KIT_LABEL(0x0887a58c);  // the base reward and its note
  KIT_CALL_NOADDR_WITH(17, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(REWARD_DEDUCTION_DRAW_MSG_BASE));
  reg(R_A1) = reg(R_V0);
  // The record is reached through the global pointer here and not through s2, so both must name
  // the same record.
  reg(R_A2) = psp_load_u32(psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_BASE_REWARD);
  reg(R_A0) = buffer();
  KIT_CALL_NOADDR(18, sprintf);
  reg(R_A0) = 244;
  reg(R_A1) = at16(REWARD_DEDUCTION_DRAW_BASE_Y);
  reg(R_A2) = buffer();
  reg(R_A3) = PAGE_LABEL_SIZE;
  KIT_CALL_NOADDR(19, ui_text_draw_right_aligned);
  KIT_CALL_NOADDR_WITH(20, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), at16(REWARD_DEDUCTION_DRAW_NOTE_X), at16(REWARD_DEDUCTION_DRAW_BASE_Y));
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(21, record_mode46_check);
  // Exactly 1 picks the ranked note; every other result picks the other one.
  PAGE_NOXY_MESSAGE(22, reg(R_V0) == 1 ? MSG_BASE_NOTE_RANKED : MSG_BASE_NOTE_OTHER, reg(R_A2));

  KIT_LABEL(0x0887a654);  // the title and the quest's name
  PAGE_TITLE_AND_QUEST(23, reg(R_S2), buffer(), at16(QUEST_NAME_Y));

  KIT_LABEL(0x0887a6e8);  // the countdown
  PAGE_COUNTDOWN(24, reg(R_S2));

  // This stands below the last entry point, so the copy is made whatever the sub-state.
  reg(R_A0) = reg(R_SP) + NAME_OFFSETS_COPY;
  reg(R_A1) = REWARD_DEDUCTION_DRAW_NAME_OFFSETS;
  reg(R_V1) = OFFSET_COUNT;
  KIT_LABEL(0x0887a754);  // the name box's offsets copied to the frame
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  // Kept in a saved register because it is needed again after the label's call. An offset of 10
  // gives x 254, where the right-aligned label ends and the name begins.
  reg(R_S3) = kit::add(at16(reg(R_SP) + NAME_OFFSETS_COPY + 2 * reg(R_S0)), 244);
  PAGE_RIGHT_MESSAGE(25, reg(R_S3), 15, NOTICE_MSG_NAME_LABEL);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 15;
  reg(R_A3) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(26, text_put_wide_at);
  PAGE_RIGHT_MESSAGE(27, 244, 178, MSG_COUNTER);
  KIT_CALL_NOADDR_WITH(28, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, 178, PAGE_NUMBER_FORMAT, psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ACCUMULATED));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
