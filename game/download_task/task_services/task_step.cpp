// The download task's step: the dispatcher over the state word, the start-up states 0 to 5
// (sound and files, the utility modules, the two-choice prompt with the savedata sequence, the
// result screen and the network session, the screens' set-up), the frame loop that state 5 runs
// until the screens end, and the closing states 6 to 9 (the fade, the session slot, the loader
// of the unload job, the finish). Everything runs in the step's 48-byte frame (s0 +20, s1 +24,
// ra +28, the controller record at +32) on the game thread; every case leaves through the
// common return.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/net_request.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/work_area.h"

namespace game::download_task {

using kit::reg;

namespace {

// The controller record is 16 bytes, so at +32 it exactly fills the frame up to 48. Anything added
// to the frame has to go below it or enlarge the frame.
constexpr u32 STEP_FRAME = 48, STEP_S0 = 20, STEP_S1 = 24, STEP_RA = 28, STEP_PAD = 32;
constexpr u32 PAD_BUTTONS = 4;  // of the controller record
// Valid states are 0 to 9. STATE_CLOSE is where the prompt's cancel and a closed session go,
// passing over the screens of state 5.
constexpr u32 STATES = 10, STATE_CLOSE = 6;
constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 SOUND_OPEN = 17, SOUND_MOVE = 23, SOUND_CONFIRM = 19, SOUND_CANCEL = 20;
constexpr u32 REGISTRY_ID = 12;
constexpr u32 SAVE_WORK_ICON_BUFFER = 16, SAVE_WORK_PICTURE_BUFFER = 20;
constexpr u32 SESSION_CLOSED = 3;
// What dl_screens_step returns, as a signed byte: -100 arrives as 0x9C and matches only after sign
// extension. Other values keep the loop running.
constexpr s32 EXIT_DONE = 1, EXIT_BACK = 2, EXIT_ABORT = -100;
// The screen fade's state word: 0 and 3 when no fade runs.
constexpr u32 FADE_IDLE = 0, FADE_DONE = 3, FADE_FRAMES = 16;
constexpr u32 END_CODE_DONE = 3;

// As in the display-list code, these need the record's address in s0, which the step loads first
// and leaves there until its return.
u32 task_field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_task_field(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }
// Read from the work area at each call. States 7 and 8 use it to decide whether the session calls
// are made.
bool network_active() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace

// The state word + 1.
#define NEXT_STATE() set_task_field(DL_TASK_STATE_STATE, kit::add(task_field(DL_TASK_STATE_STATE), 1))

// The front-end images, then the common return.
#define CASE_END(N)                                  \
  reg(R_A0) = reg(R_S0);                             \
  KIT_CALL_NOADDR(N, dl_draw_fe_images);             \
  goto state_return

// The FileSystem reads file ID into the buffer whose address is the word BUFFER_WORD.
#define READ_FILE(N, ID, BUFFER_WORD)                                              \
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);                                       \
  reg(R_A1) = (ID);                                                                \
  reg(R_A2) = psp_load_u32(BUFFER_WORD);                                           \
  reg(R_A3) = 0xFFFFFFFF;                                                          \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_FILE))

// The screens' teardown; FIRST and SECOND are the two releases whose order the exits differ in.
#define SCREENS_EXIT(N, FIRST, SECOND)                               \
  KIT_CALL_NOADDR(N##0, dl_screens_end);                             \
  KIT_CALL_NOADDR(N##1, eboot::gelib_term);                          \
  KIT_CALL_NOADDR(N##2, dl_font_shutdown);                           \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);                   \
  reg(R_A1) = REGISTRY_ID;                                           \
  KIT_CALL_NOADDR(N##3, eboot::res_registry_free_id);                \
  FIRST(N##4);                                                       \
  SECOND(N##5);                                                      \
  goto screens_ended

// Passed by name into SCREENS_EXIT together with RESET_SOUND, so both must keep the same single
// parameter, the call number.
#define FREE_SAVE_BLOCKS(N)                          \
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);     \
  KIT_CALL_NOADDR(N, eboot::resource_free_by_block)

#define RESET_SOUND(N)                               \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);       \
  reg(R_A1) = 0;                                     \
  KIT_CALL_NOADDR(N, eboot::sound_record_reset)

// 0x09a96768 dl_task_step: a0 the DlTaskState. The state word picks the case through the table
// in the overlay's data; a state of 10 or more does nothing. The closing states' cases are at
// 0x09a96e58, 0x09a96e9c, 0x09a96f18 and 0x09a96f80, the common return at 0x09a96fa8 (ra) and
// 0x09a96fac (s0, s1 and the frame).
constexpr kit::frame_layout DL_TASK_STEP_FRAME{STEP_FRAME, {{R_RA, STEP_RA}, {R_S1, STEP_S1}, {R_S0, STEP_S0}}};
// The addresses of the KIT_LABEL marks in the body: the ten state cases, the frame loop and the
// two return points. A label added or moved below has to match this list.
KIT_ENTRIES(dl_task_step, inner(0x09a967a4), inner(0x09a967f0), inner(0x09a96834), inner(0x09a96868),
            inner(0x09a968b8), inner(0x09a96b7c), inner(0x09a96cb4), inner(0x09a96e58), inner(0x09a96e9c),
            inner(0x09a96f18), inner(0x09a96f80), inner(0x09a96fa8), inner(0x09a96fac));
KIT_BODY(dl_task_step) {
  KIT_BEGIN(dl_task_step);
  KIT_FRAME_OPEN(DL_TASK_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // The state stays in a1 through the jump, and state 2 relies on finding it there.
  reg(R_A1) = task_field(DL_TASK_STATE_STATE);
  // The compare is unsigned, so a negative state word is turned away as well. It has to come
  // before the table is indexed.
  if (reg(R_A1) >= STATES) goto state_return;
  // Table entries are four bytes each, so state 5 reads the word at +20.
  KIT_JUMP(psp_load_u32(kit::add(DL_TASK_STATE_CASES, kit::mul(reg(R_A1), 4))));

  KIT_LABEL(0x09a967a4);  // dl_state_begin
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 7;
  reg(R_A2) = 6651;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, eboot::sound_record_update);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::state_word_168712_set);
  // Goes through memory and not a1, because the calls above have used a1 for their own arguments.
  NEXT_STATE();
  CASE_END(3);

  KIT_LABEL(0x09a967f0);  // dl_state_load_modules
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::sound_file_voice_call);
  // Just the low byte of the result counts. While it is non-zero the state stays 1, and the next
  // step asks again.
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    // Mode 0, the load job. State 8 starts the same loader with mode 1.
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, dl_module_loader_start);
    NEXT_STATE();
  }
  CASE_END(6);

  KIT_LABEL(0x09a96834);  // dl_state_wait_modules
  // Polled once a step, so the front-end images keep being drawn while the loader thread works.
  if (psp_load_u8(reg(R_S0) + DL_TASK_STATE_LOADER_DONE) != 0) {
    // No call has been made since the dispatch, so a1 still holds the state.
    set_task_field(DL_TASK_STATE_STATE, kit::add(reg(R_A1), 1));
    psp_store_u32(DL_MODULES_LOADED_WORD, 10);
  }
  CASE_END(7);

  KIT_LABEL(0x09a96868);  // dl_state_prompt_open
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(8, eboot::state_word_168712_clear);
  set_task_field(DL_TASK_STATE_SUB_STATE, 0);
  // The prompt opens on choice 1, the one that cross accepts.
  psp_store_u8(reg(R_S0) + DL_TASK_STATE_CURSOR, 1);
  KIT_CALL_NOADDR_WITH(9, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // There is no return here. Control runs on into state 4, so the prompt reads the pad and is
  // drawn in the same step that opens it.
  NEXT_STATE();

  KIT_LABEL(0x09a968b8);  // dl_state_prompt
  // The sub-state orders the work inside state 4: 0 the prompt, 1 the savedata sequence, 2 the
  // result screen, 3 the session's start and 4 its polling.
  if (task_field(DL_TASK_STATE_SUB_STATE) == 0) {
    {
      const u32 pad = psp_load_u32(PAD_PRESSED_WORD);
      // Taken before the stores below, so the old position can be compared with the new one. If
      // several buttons are down, left wins, then right, then cross and circle.
      const u32 cursor = psp_load_u8(reg(R_S0) + DL_TASK_STATE_CURSOR);
      if ((pad & BUTTON_LEFT) != 0) {
        psp_store_u8(reg(R_S0) + DL_TASK_STATE_CURSOR, 1);
        // The cursor was already on 1, so the move sound is skipped. From 0 control falls out of
        // the chain and plays it.
        if (cursor != 0) goto draw_prompt;
      } else if ((pad & BUTTON_RIGHT) != 0) {
        psp_store_u8(reg(R_S0) + DL_TASK_STATE_CURSOR, 0);
        if (cursor != 1) goto draw_prompt;
      } else if ((pad & BUTTON_CROSS) != 0 && cursor != 0) {
        goto start_savedata;
      } else if ((pad & (BUTTON_CIRCLE | BUTTON_CROSS)) != 0) {
        goto cancel;
      } else {
        goto draw_prompt;
      }
    }
    KIT_CALL_NOADDR_WITH(10, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto draw_prompt;
  start_savedata:
    // The new sub-state takes effect on the next step; this one still draws the prompt.
    set_task_field(DL_TASK_STATE_SUB_STATE, 1);
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(11, eboot::resource_block_setup);
    KIT_CALL_NOADDR_WITH(12, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto draw_prompt;
  cancel:
    // Sets state 6 outright, so 5 is never entered. The prompt is drawn a last time below.
    set_task_field(DL_TASK_STATE_STATE, STATE_CLOSE);
    KIT_CALL_NOADDR_WITH(13, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  draw_prompt:
    reg(R_A0) = 16;
    reg(R_A1) = 84;
    reg(R_A2) = 448;
    reg(R_A3) = 120;
    KIT_CALL_NOADDR(14, eboot::menu_text_block_draw);
    reg(R_A0) = 240;
    reg(R_A1) = 96;
    reg(R_A2) = 30;
    KIT_CALL_NOADDR(15, eboot::menu_table18_text_draw);
    reg(R_A0) = 184;
    reg(R_A1) = 176;
    reg(R_A2) = psp_load_u8(reg(R_S0) + DL_TASK_STATE_CURSOR);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(16, eboot::menu_item_text_draw);
  } else if (task_field(DL_TASK_STATE_SUB_STATE) == 1) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(17, eboot::save_load_task_step);
    // Results other than 1 and 2 leave the sub-state at 1, and the sequence is stepped again next
    // time.
    if (reg(R_V0) == 1 || reg(R_V0) == 2) {
      // Saved in s1 because the release call may overwrite v0, and the result is needed after it.
      reg(R_S1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
      KIT_CALL_NOADDR(18, eboot::resource_free_by_block);
      if (reg(R_S1) == 1) {
        set_task_field(DL_TASK_STATE_SUB_STATE, 2);
        set_task_field(DL_TASK_STATE_RESULT_VIEW, 0);
      } else {
        set_task_field(DL_TASK_STATE_SUB_STATE, 3);  // no result screen
      }
    }
  } else if (task_field(DL_TASK_STATE_SUB_STATE) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(19, dl_result_screen);
    // Zero means the result screen is still up, so the sub-state stays 2 and the screen runs again
    // on the next step.
    if (reg(R_V0) != 0) set_task_field(DL_TASK_STATE_SUB_STATE, 3);
  } else if (task_field(DL_TASK_STATE_SUB_STATE) == 3 || task_field(DL_TASK_STATE_SUB_STATE) == 4) {
    // The session is begun once: the sub-state becomes 4 at once and the first poll follows in the
    // same step. Later steps only poll.
    if (task_field(DL_TASK_STATE_SUB_STATE) == 3) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      KIT_CALL_NOADDR(20, eboot::work_area_bit0_set);
      reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
      KIT_CALL_NOADDR(21, eboot::net_session_begin);
      set_task_field(DL_TASK_STATE_SUB_STATE, 4);
    }
    reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(22, eboot::net_request_poll_mode2);
    // Zero means the request is still running. Once it ends, status 3 leads to closing and other
    // statuses lead on to state 5.
    if (reg(R_V0) != 0) {
      if (psp_load_u32(psp_load_u32(ADHOC_LAYER_PTR) + NET_REQUEST_STATUS) == SESSION_CLOSED) {
        set_task_field(DL_TASK_STATE_STATE, STATE_CLOSE);
      } else {
        NEXT_STATE();
      }
    }
  }
  CASE_END(23);

  KIT_LABEL(0x09a96b7c);  // dl_state_screens
  // The four blocks come from the registry under one id, 12, so the single res_registry_free_id in
  // the teardown gives them back together. They add up to 0x8B000 bytes.
  KIT_CALL_NOADDR_WITH(24, eboot::res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), REGISTRY_ID,
                       0x6800);
  psp_store_u32(DL_REGISTRY_BLOCK, reg(R_V0));
  // This is the display list. Its size must stay equal to LIST_BYTES in the display-list code,
  // which passes that length to the GE library.
  KIT_CALL_NOADDR_WITH(25, eboot::res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), REGISTRY_ID,
                       0x50000);
  set_task_field(DL_TASK_STATE_DISPLAY_LIST, reg(R_V0));
  KIT_CALL_NOADDR_WITH(26, eboot::res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), REGISTRY_ID,
                       0x10800);
  psp_store_u32(DL_WORK_BLOCKS, reg(R_V0));
  KIT_CALL_NOADDR_WITH(27, eboot::res_registry_alloc, psp_load_u32(RESOURCE_REGISTRY_PTR), REGISTRY_ID,
                       0x24000);
  psp_store_u32(DL_WORK_BLOCKS + 4, reg(R_V0));
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(28, eboot::resource_block_setup);
  // The last argument is the address of a word, not of the buffer: READ_FILE loads the buffer's
  // address from offset 16 of the savedata object, and from 20 for the next file.
  READ_FILE(29, 12, psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_WORK_ICON_BUFFER);
  READ_FILE(30, 13, psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_WORK_PICTURE_BUFFER);
  reg(R_A0) = DL_SCREENS_START_TEXT;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(31, dl_screens_start);
  // Held at 1 while the loop below makes its own gelib_swap_buffers call, and put back to 0 once
  // the screens have ended.
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  reg(R_A0) = 1;
  KIT_CALL_NOADDR(32, dl_font_start);
  reg(R_A0) = reg(R_S0);
  // Has to follow the list's allocation, since the set-up builds its commands in that block.
  KIT_CALL_NOADDR(33, dl_gfx_setup);
  reg(R_A0) = dl_mem_alloc_hook::address;
  reg(R_A1) = dl_mem_free_hook::address;
  KIT_CALL_NOADDR(34, eboot::gfx_mem_hooks_set);
  reg(R_A0) = dl_mem_alloc_hook::address;
  reg(R_A1) = dl_mem_free_hook::address;
  KIT_CALL_NOADDR(35, eboot::gfx_mem_hooks_set_second);
  // dl_frame_draw reads both values, so clearing them here makes the first frame start undimmed.
  psp_store_u8(DL_SAVE_PENDING, 0);
  psp_store_u16(reg(R_S0) + DL_TASK_STATE_DIM_LEVEL, 0);

frame:
  // State 5 does not return between frames. The step stays in this loop until the screens report
  // an exit code, so its caller is held for that whole time.
  KIT_LABEL(0x09a96cb4);  // dl_main_state_loop: one pass a frame
  KIT_CALL_NOADDR(36, dl_loop_frame_begin);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(37, eboot::sound_mgr_frame);
  // The previous buttons go into s1 before the import call, and the stored word is then replaced
  // by the new reading.
  reg(R_S1) = psp_load_u32(DL_PAD_PREV_BUTTONS);
  reg(R_A0) = reg(R_SP) + STEP_PAD;
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(38, sceCtrlReadBufferPositive);
  psp_store_u32(DL_PAD_PREV_BUTTONS, psp_load_u32(reg(R_SP) + STEP_PAD + PAD_BUTTONS));
  reg(R_A0) = 0;
  reg(R_A1) = psp_load_u32(reg(R_SP) + STEP_PAD + PAD_BUTTONS);
  // Buttons down now but not on the last pass. With 0x4000 before and 0x4080 now, the result is
  // 0x0080, so a held button counts once.
  reg(R_A2) = reg(R_A1) & ~reg(R_S1);
  reg(R_A3) = reg(R_SP) + STEP_PAD;
  KIT_CALL_NOADDR(39, dl_pad_store);
  KIT_CALL_NOADDR(40, dl_screens_step);
  {
    const s32 code = kit::as_signed(kit::sext8(reg(R_V0) & 0xFF));
    // Both exits leave before dl_frame_draw, so the pass that ends the screens draws and swaps
    // nothing.
    if (code == EXIT_ABORT || code == EXIT_BACK) goto exit_back;
    if (code == EXIT_DONE) goto exit_done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(41, dl_frame_draw);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(42, eboot::gfx_wait_frame);
  KIT_CALL_NOADDR(43, eboot::gelib_swap_buffers);
  goto frame;

exit_done:
  // The first argument is pasted onto the digits 0 to 5, giving call numbers 50 to 55 here and 60
  // to 65 for the other exit. That is why the numbering after 44 resumes at 71.
  SCREENS_EXIT(5, FREE_SAVE_BLOCKS, RESET_SOUND);
exit_back:
  SCREENS_EXIT(6, RESET_SOUND, FREE_SAVE_BLOCKS);
screens_ended:
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 0);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(44, eboot::screen_fade_start_black);
  // From 5 this gives 7. State 6 is passed over because its job, starting a fade, has just been
  // done here with a length of 1.
  set_task_field(DL_TASK_STATE_STATE, kit::add(task_field(DL_TASK_STATE_STATE), 2));
  goto state_return;

  KIT_LABEL(0x09a96e58);  // dl_state_fade_in
  // State 6 is entered from state 4, by a cancel or a closed session, with none of state 5's
  // set-up or teardown having run.
  psp_store_u8(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 0);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(71, eboot::screen_fade_start_black);
  NEXT_STATE();
  CASE_END(72);

  KIT_LABEL(0x09a96e9c);  // dl_state_wait_fade
  {
    const u32 fade = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
    // Any other fade value means it is still running: the state stays 7 and just the images are
    // drawn.
    if (fade != FADE_IDLE && fade != FADE_DONE) goto fade_draw;
  }
  if (network_active()) {
    reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(73, eboot::net_session_slot_set);
  }
  NEXT_STATE();
fade_draw:
  CASE_END(74);

  KIT_LABEL(0x09a96f18);  // dl_state_start_loader
  if (network_active()) {
    reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
    KIT_CALL_NOADDR(75, eboot::net_session_flag_set);
    // Zero keeps the state at 8, so the call is made again on the next step. This path and the one
    // below return without drawing the front-end images.
    if (reg(R_V0) == 0) goto state_return;
  }
  reg(R_A0) = reg(R_S0);
  // Mode 1, the unload job, which takes down what the load job of state 1 brought in.
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(76, dl_module_loader_start);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(77, eboot::work_area_word_set);
  NEXT_STATE();
  goto state_return;

  KIT_LABEL(0x09a96f80);  // dl_state_finish
  // The state word is not advanced past 9. The end shows in the FINISHED byte and the end code,
  // written once the unload job reports done.
  if (psp_load_u8(reg(R_S0) + DL_TASK_STATE_LOADER_DONE) != 0) {
    psp_store_u8(reg(R_S0) + DL_TASK_STATE_FINISHED, 1);
    set_task_field(DL_TASK_STATE_END_CODE, END_CODE_DONE);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(78, eboot::state_word_168712_clear);
  }
state_return:
  KIT_LABEL(0x09a96fa8);  // dl_state_return
  // The frame closes in two parts because there are two labels: ra is restored first, then s0, s1
  // and the stack pointer. Code that enters at the second label must already have ra in place.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a96fac);  // dl_epilogue_s0s1
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
