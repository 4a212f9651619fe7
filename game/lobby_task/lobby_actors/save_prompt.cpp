// The lobby actor's save prompt: the savedata operation, then a two-choice prompt about its
// outcome and, after a failed one, a prompt that offers to run it again. It steps at most once a
// frame; the answer tells its caller that the player went on (2) or backed out (1).
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

constexpr u32 STATE_START = 0;
constexpr u32 STATE_RUN_NEW = 1;       // the operation without a save found
constexpr u32 STATE_RUN_EXISTING = 2;  // with one
constexpr u32 STATE_RESULT = 3;
constexpr u32 STATE_RETRY = 4;
constexpr u32 SAVE_BUFFERS_ID = 25;
constexpr u32 NO_SAVE = 0xFFFFFFFF;
// Any other poll result leaves the stage unchanged. These two share the numbers 1 and 2 with
// ANSWER_BACK and ANSWER_ON, so a status must not be left in s0 when save_prompt_run returns.
constexpr u32 STATUS_DONE = 1;  // the poll's final answers
constexpr u32 STATUS_FAILED = 2;
constexpr u32 ANSWER_NONE = 0;
constexpr u32 ANSWER_BACK = 1;
constexpr u32 ANSWER_ON = 2;
constexpr u32 BUTTON_RIGHT = 0x20;
constexpr u32 BUTTON_LEFT = 0x80;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 SOUND_CURSOR = 23;
constexpr u32 SOUND_ACCEPT = 19;
constexpr u32 SOUND_BACK = 20;

u32 save_op() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
// Both uses come right after resource_block_setup, and that order must stay so that the index
// belongs to the operation about to run. Only 0xFFFFFFFF selects STATE_RUN_NEW; index 0 is a found
// save and gives STATE_RUN_EXISTING.
u32 first_state() {
  return psp_load_u32(save_op() + SAVE_OP_STATE_FOUND_INDEX) == NO_SAVE ? STATE_RUN_NEW : STATE_RUN_EXISTING;
}
// 1 is the choice the left key selects and 0 the one the right key selects.
u32 cursor() { return psp_load_u8(SAVE_PROMPT_CURSOR); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }

}  // namespace

// sound_effect_request (SoundManager, bank 0, ID, every further parameter 0).
#define SAVE_SOUND(N, ID)                         \
  psp_store_u32(reg(R_SP), 0);                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);    \
  reg(R_A1) = 0;                                  \
  reg(R_A2) = (ID);                               \
  reg(R_A3) = 0;                                  \
  reg(R_T0) = 0;                                  \
  reg(R_T1) = 0;                                  \
  reg(R_T2) = 0;                                  \
  reg(R_T3) = 0;                                  \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)
// Left and right move the cursor (the cursor sound only when it moves); s0 = no answer.
#define SAVE_CURSOR_KEYS(N)                              \
  if ((pressed() & BUTTON_LEFT) != 0) {                  \
    if (cursor() == 0) {                                 \
      KIT_CALL_NOADDR_WITH(N##0, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));                    \
    }                                                    \
    psp_store_u8(SAVE_PROMPT_CURSOR, 1);                 \
    goto answer;                                         \
  }                                                      \
  if ((pressed() & BUTTON_RIGHT) != 0) {                 \
    if (cursor() == 1) {                                 \
      KIT_CALL_NOADDR_WITH(N##1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));                    \
    }                                                    \
    psp_store_u8(SAVE_PROMPT_CURSOR, 0);                 \
    goto answer;                                         \
  }

// 0x09ab13a8 save_prompt_begin: a0 the actor; the prompt from its start, quiet, not stepped yet.
KIT_BODY(save_prompt_begin) {
  KIT_ENTER(save_prompt_begin);
  psp_store_u32(reg(R_A0) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, STATE_START);
  // save_prompt_run only reads this byte. While it is nonzero the result stage neither draws nor
  // takes keys, but the operation before it still runs.
  psp_store_u8(reg(R_A0) + LOBBY_PLAYER_CHARACTER_PANEL_SKIP, 1);
  // A value the frame counter is not expected to hold, so the first run is not mistaken for a
  // second call in the same frame.
  psp_store_u32(reg(R_A0) + LOBBY_PLAYER_CHARACTER_PANEL_FRAME, 0xFFFFFFFF);
  KIT_RETURN();
}

// 0x09ab13c0 save_prompt_run: a0 the actor; v0 0 while it runs (or already stepped this
// frame), 1 backed out, 2 went on. 32-byte frame: the sound's stack word at +0, s0 (the
// answer or the poll's status) at +20, s1 (the actor) at +24, ra at +28.
constexpr kit::frame_layout SAVE_PROMPT_RUN_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// A call handles one stage, and a stage change takes effect on the next frame. Stage 0 goes to 1
// or 2, which holds until the poll returns 1 or 2 and then gives 3. Stage 3 goes to 4 only after a
// failed operation, and 4 goes back to 1 or 2 for another run, or to 3 on circle.
KIT_BODY(save_prompt_run) {
  KIT_BEGIN(save_prompt_run);
  KIT_FRAME_OPEN(SAVE_PROMPT_RUN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = ANSWER_NONE;
  {
    const u32 frame = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER);
    // The frame is stored before the stage is handled, so a second call in the same frame draws
    // nothing, polls nothing and returns 0, even if the first call returned an answer.
    if (frame == psp_load_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_FRAME)) goto answer;
    psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_FRAME, frame);
  }
  reg(R_V0) = psp_load_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE);
  if (reg(R_V0) == STATE_START) {
    // Cleared before the operation, since only STATUS_DONE sets it; a failure is known later by
    // the flag still being 0.
    psp_store_u8(SAVE_PROMPT_RESULT_FLAG, 0);
    reg(R_A0) = save_op();
    reg(R_A1) = SAVE_BUFFERS_ID;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, eboot::resource_block_setup);
    psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, first_state());
    goto answer;
  }
  if (reg(R_V0) == STATE_RUN_NEW || reg(R_V0) == STATE_RUN_EXISTING) {
    // The layer byte has to be in place before the two calls below, which prepare text and 2D
    // drawing for this frame.
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, 9);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::text_set_layer);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(3, eboot::ui_emit_2d_state);
    reg(R_A0) = save_op();
    // The stage is read from the actor again because the calls above may have overwritten v0.
    if (psp_load_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE) == STATE_RUN_NEW) {
      KIT_CALL_NOADDR(4, eboot::savedata_poll_new);
    } else {
      KIT_CALL_NOADDR(5, eboot::savedata_poll_existing);
    }
    if (reg(R_V0) == STATUS_DONE || reg(R_V0) == STATUS_FAILED) {
      // The status moves to s0 because v0 does not survive the call that frees the block.
      reg(R_S0) = reg(R_V0);
      reg(R_A0) = save_op();
      // Frees what resource_block_setup prepared, on success and failure alike; a retry therefore
      // has to set the block up again.
      KIT_CALL_NOADDR(6, eboot::resource_free_by_block);
      psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, STATE_RESULT);
      psp_store_u8(SAVE_PROMPT_CURSOR, 0);
      if (reg(R_S0) == STATUS_DONE) psp_store_u8(SAVE_PROMPT_RESULT_FLAG, 1);
      // Without this reset a finished operation (status 1) would be returned as ANSWER_BACK, and a
      // failed one (2) as ANSWER_ON.
      reg(R_S0) = ANSWER_NONE;
    }
    goto answer;
  }
  if (reg(R_V0) == STATE_RESULT) {
    if (psp_load_u8(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_SKIP) != 0) goto answer;
    KIT_CALL_NOADDR_WITH(7, eboot::menu_text_block_draw, 16, 84, 448, 104);
    KIT_CALL_NOADDR_WITH(8, eboot::menu_number_draw, 240, 112, 33);
    reg(R_A0) = 184;
    reg(R_A1) = 160;
    // Drawing comes before the keys, so a cursor move made in this frame shows in the next one.
    reg(R_A2) = cursor();
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(9, eboot::menu_item_text_draw);
    // A left or right press jumps to the answer, so it beats cross and circle in the same frame:
    // left with cross at cursor 0 moves to 1 and accepts nothing.
    SAVE_CURSOR_KEYS(10)
    if ((pressed() & BUTTON_CROSS) != 0 && cursor() == 1) {
      KIT_CALL_NOADDR_WITH(11, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // The same choice means going on after a success, but leads to the retry prompt after a
      // failure, with the cursor starting on the choice that runs the operation again.
      if (psp_load_u8(SAVE_PROMPT_RESULT_FLAG) != 0) {
        reg(R_S0) = ANSWER_ON;
      } else {
        psp_store_u8(SAVE_PROMPT_CURSOR, 1);
        psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, STATE_RETRY);
      }
      goto answer;
    }
    // Cross gets here only with the cursor at 0, as the case above has jumped away; circle backs
    // out from either choice. The stage stays STATE_RESULT, so another call on a later frame would
    // show the prompt again.
    if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
      reg(R_S0) = ANSWER_BACK;
      KIT_CALL_NOADDR_WITH(12, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto answer;
  }
  if (reg(R_V0) == STATE_RETRY) {
    KIT_CALL_NOADDR_WITH(13, eboot::menu_text_block_draw, 16, 84, 448, 104);
    KIT_CALL_NOADDR_WITH(14, eboot::menu_number_draw, 240, 96, 34);
    KIT_CALL_NOADDR_WITH(15, eboot::menu_number_draw, 240, 160, 37);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    // Position and size change together with the cursor: 212 and 168 at cursor 0, 114 and 98 at
    // cursor 1.
    reg(R_A1) = cursor() == 0 ? 212 : 114;
    reg(R_A2) = 158;
    reg(R_A3) = cursor() == 0 ? 168 : 98;
    reg(R_T0) = 16;
    reg(R_T1) = 0;
    reg(R_T2) = 128;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(16, eboot::ui_rotated_sprite_draw_b);
    SAVE_CURSOR_KEYS(17)
    if ((pressed() & BUTTON_CROSS) != 0) {
      if (cursor() == 1) {
        reg(R_A0) = save_op();
        reg(R_A1) = SAVE_BUFFERS_ID;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(18, eboot::resource_block_setup);
        // STATE_START is bypassed, so the result flag is not cleared here. It is already 0,
        // because the retry stage is entered only while it is 0.
        psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, first_state());
      } else {
        // The player goes on without a save: ANSWER_ON alone does not prove the operation
        // succeeded.
        reg(R_S0) = ANSWER_ON;
      }
      KIT_CALL_NOADDR_WITH(19, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto answer;
    }
    // Tested after cross, so cross wins when both are pressed. Circle does not answer the caller;
    // it returns to the result prompt with the cursor where it was.
    if ((pressed() & BUTTON_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(20, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, STATE_RESULT);
    }
  }
answer:
  // A stage outside 0 to 4 matches no branch and arrives here with s0 still 0.
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SAVE_SOUND
#undef SAVE_CURSOR_KEYS

}  // namespace game::lobby_task
