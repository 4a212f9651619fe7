// The continue screen: pick a saved game through the main executable's save-slot screen, then
// end with next task 10 (after the closing movie unless progress flag 2 or 99 is set), or with
// next task 3 when the player backs out. Main thread only, one phase step per frame.
#include "game/kit/prelude.h"

#include "kit_gen/cont.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo_sub/movie_player/task_movie.h"
#include "game/kit/split_frame_close.h"
#include "game_records/cont/cont_task_work.h"
#include "game_records/cont/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/screen_fade.h"

namespace game::cont {

using kit::reg;

namespace {

// cont_task_update's 32-byte frame, which the phase handlers share.
constexpr u32 FRAME = 32, S0 = 4, S1 = 8, RA = 12, RECORD_COPY = 20;
constexpr u32 PHASES = 7;
constexpr u32 DRAW_CHAIN = 9;
constexpr u32 FADE_FRAMES = 16, FADE_TO_CLEAR = 0, FADE_TO_BLACK = 1;
constexpr u32 SCENE_FLAG = 0x20;
constexpr u32 BONUS_FLAG = 202, BONUS = 3000, BONUS_CONDITION = 0x1000000;
constexpr u32 NO_MOVIE_FLAG_A = 2, NO_MOVIE_FLAG_B = 99;
constexpr u32 NEXT_AFTER_LOAD = 10, NEXT_AFTER_BACK = 3;
constexpr u32 PICTURE = 2, TITLE = 2;
constexpr u32 MOVIE_PLAIN = 48, MOVIE_OTHER = 49;

u32 task() { return reg(R_S0); }
u32 phase() { return psp_load_u32(task() + CONT_TASK_WORK_PHASE); }
void set_phase(u32 p) { psp_store_u32(task() + CONT_TASK_WORK_PHASE, p); }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }
bool fade_finished() {
  const u32 s = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
  return s == 0 || s == 3;
}
void fade_args(u32 towards) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = towards;
}
void sound_args(u32 id) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
}
void clear_scene_flag() {
  const u32 g = game_state();
  psp_store_u32(g + GAME_STATE_FLAGS, psp_load_u32(g + GAME_STATE_FLAGS) & ~SCENE_FLAG);
}
void end_task(u32 next) {
  psp_store_u8(task() + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(task() + GAME_PROCESS_NEXT_KIND, next);
}

}  // namespace

// The model memory's release when the screen is left: its slot, its query, its reset.
#define CONT_MODEL_RELEASE(N)                              \
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);             \
  KIT_CALL_NOADDR(N##0, eboot::resource_release_slot);     \
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);             \
  KIT_CALL_NOADDR(N##1, eboot::model_resource_query);      \
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);             \
  KIT_CALL_NOADDR(N##2, eboot::model_forward_15197);

// 0x09a5f240 cont_task_entry
KIT_ENTRIES(cont_task_entry);
KIT_BODY(cont_task_entry) {
  KIT_BEGIN(cont_task_entry);
  KIT_TAIL(cont_task_update);
  KIT_END();
}

// 0x09a5f280 cont_task_update: a0 the task. One frame of the screen in a 32-byte frame (s0 +4,
// s1 +8, ra +12; the record copy at +20): the common set-up, then the phase's case through the
// phase table (0x09a5f2fc fade-in, 0x09a5f388 prepare, 0x09a5f430 select, 0x09a5f4d4 close,
// 0x09a5f548 resume, 0x09a5f7ac wait for the way back, 0x09a5f7f4 back). The cases end in the
// drawing (0x09a5f860 cont_task_draw) or straight in the return (0x09a5f898 cont_task_return),
// which frees the frame. The calls are numbered by case: 1cnn.
constexpr kit::frame_layout CONT_TASK_UPDATE_FRAME{FRAME, {{R_RA, RA}, {R_S1, S1}, {R_S0, S0}}};
KIT_ENTRIES(cont_task_update, inner(0x09a5f2fc), inner(0x09a5f388), inner(0x09a5f430), inner(0x09a5f4d4),
            inner(0x09a5f548), inner(0x09a5f7ac), inner(0x09a5f7f4), inner(0x09a5f860), resume(0x09a5f898),
            inner(0x09a5f89c));
KIT_BODY(cont_task_update) {
  KIT_BEGIN(cont_task_update);
  KIT_FRAME_OPEN(CONT_TASK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 g = game_state();
    psp_store_u16(g + GAME_STATE_FRAME_COUNTER, kit::add(psp_load_u16(g + GAME_STATE_FRAME_COUNTER), 1) & 0xFFFF);
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, DRAW_CHAIN);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1101, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1102, eboot::ui_emit_2d_state);
  if (phase() >= PHASES) goto draw;
  KIT_JUMP(psp_load_u32(CONT_PHASE_TABLE + 4 * phase()));

  KIT_LABEL(0x09a5f2fc);  // cont_phase_fade_in: phase 0
  psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) | SCENE_FLAG);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(1201, eboot::loader_batch_setup);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1202, eboot::model_halfword348_set);
  fade_args(FADE_TO_CLEAR);
  KIT_CALL_NOADDR(1203, eboot::screen_fade_start_black);
  sound_args(0);
  KIT_CALL_NOADDR(1204, eboot::sound_request_by_id);
  set_phase(1);
  goto draw;

  KIT_LABEL(0x09a5f388);  // cont_phase_prepare: phase 1
  if (!fade_finished()) goto draw;
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(1301, eboot::model_area_clear);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = 0x86000;
  reg(R_A2) = 0x57000;
  KIT_CALL_NOADDR(1302, eboot::model_area_reserve);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = CONT_MODEL_DATA;
  KIT_CALL_NOADDR(1303, eboot::model_forward_15206);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1304, eboot::player_manager_clear);
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1305, eboot::resource_block_setup);
  set_phase(2);
  psp_store_u32(task() + CONT_TASK_WORK_WORD_32, 0);
  goto draw;

  KIT_LABEL(0x09a5f430);  // cont_phase_select: phase 2
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(1401, eboot::save_select_step);
  if (reg(R_V0) == 1) {
    set_phase(3);
    fade_args(FADE_TO_BLACK);
    KIT_CALL_NOADDR(1402, eboot::screen_fade_start_black);
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(1403, eboot::resource_free_by_block);
    set_phase(kit::add(phase(), 3));
    fade_args(FADE_TO_BLACK);
    KIT_CALL_NOADDR(1404, eboot::screen_fade_start_black);
    sound_args(2);
    KIT_CALL_NOADDR(1405, eboot::sound_request_by_id);
  }
  goto draw;

  // Phase 3, and at 0x09a5f548 phase 4, which draws nothing.
  KIT_LABEL(0x09a5f4d4);  // cont_phase_close
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  if (!fade_finished()) {
    KIT_CALL_NOADDR(1501, eboot::save_select_step);
    goto draw;
  }
  KIT_CALL_NOADDR(1502, eboot::save_select_release);
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(1503, eboot::resource_free_by_block);
  set_phase(4);
  goto draw;
  KIT_LABEL(0x09a5f548);  // cont_phase_resume
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(1504, demo_sub::fe_res_free);
  psp_store_u8(game_state() + GAME_STATE_PENDING_EVENT, 0xFF);
  CONT_MODEL_RELEASE(156)
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_LOBBY_RANK));
  KIT_CALL_NOADDR(1508, eboot::sound_mode_set);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1509, eboot::progress_flags_fixup_a);
  reg(R_A0) = game_state();
  reg(R_A1) = BONUS_FLAG;
  KIT_CALL_NOADDR(1510, eboot::progress_flag_test);
  if (reg(R_V0) == 0 && (psp_load_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST) & BONUS_CONDITION) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = BONUS;
    KIT_CALL_NOADDR(1511, eboot::counter_696e8_add_capped);
    reg(R_A0) = game_state();
    reg(R_A1) = BONUS_FLAG;
    KIT_CALL_NOADDR(1512, eboot::progress_flag_set);
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1513, eboot::progress_flags_fixup_b);
  clear_scene_flag();
  reg(R_A0) = game_state();
  reg(R_A1) = NO_MOVIE_FLAG_A;
  KIT_CALL_NOADDR(1514, eboot::progress_flag_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = NO_MOVIE_FLAG_B;
    KIT_CALL_NOADDR(1515, eboot::progress_flag_test);
  }
  if (reg(R_V0) != 0) {
    end_task(NEXT_AFTER_LOAD);
    goto task_return;
  }
  // The records the closing movie's game begins with: (record, value) pairs.
#define CONT_RECORD_UPDATE(N, K, VALUE)                          \
  reg(R_A0) = game_state();                                      \
  reg(R_A1) = (K);                                               \
  reg(R_A2) = (VALUE);                                           \
  reg(R_A3) = 0;                                                 \
  KIT_CALL_NOADDR(N##0, eboot::record_value_percent);            \
  reg(R_A1) = reg(R_V0) & 0xFFFF;                                \
  reg(R_A0) = game_state();                                      \
  KIT_CALL_NOADDR(N##1, eboot::record_byte168_pair_call);
  CONT_RECORD_UPDATE(152, 2, 242)
  CONT_RECORD_UPDATE(153, 3, 237)
  CONT_RECORD_UPDATE(154, 4, 236)
  CONT_RECORD_UPDATE(155, 0, 235)
#undef CONT_RECORD_UPDATE
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1516, eboot::record_slots_refresh);
  set_phase(0);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + RECORD_COPY + 4 * i, psp_load_u32(CONT_MOVIE_HANDLER + 4 * i));
  reg(R_A0) = reg(R_SP) + RECORD_COPY;
  KIT_CALL_NOADDR(1517, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(task() + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + RECORD_COPY + 4 * i));
  }
  goto task_return;

  KIT_LABEL(0x09a5f7ac);  // cont_phase_wait_back: phase 5
  if (fade_finished()) set_phase(6);
  goto draw;

  KIT_LABEL(0x09a5f7f4);  // cont_phase_back: phase 6
  CONT_MODEL_RELEASE(171)
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(1704, eboot::save_select_release);
  clear_scene_flag();
  end_task(NEXT_AFTER_BACK);
  goto task_return;

  // The drawing of phases 0 to 3 and 5 and of phase values of 7 and above.
  KIT_LABEL(0x09a5f860);  // cont_task_draw
draw:
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(1801, eboot::model_forward_14362);
  reg(R_A0) = fe_state();
  reg(R_A1) = PICTURE;
  KIT_CALL_NOADDR(1802, demo_sub::fe_draw_image_a);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(1803, demo_sub::fe_draw_image_b);
  reg(R_A0) = fe_state();
  reg(R_A1) = TITLE;
  KIT_CALL(0x09a5f890, demo_sub::fe_draw_lang_image);
task_return:
  KIT_FRAME_RELOAD_RA();  // 0x09a5f898 cont_task_return
  KIT_LABEL(0x09a5f89c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a5f8b0 cont_movie_update
// The closing movie: 48, or 49 once GameState byte +0x4B3 is set; when it is over the task ends
// with next task 10.
#define CONT_MOVIE_END(seen)                                 \
  kit::reg(R_A0) = game::task_movie::player();               \
  KIT_CALL_NOADDR(1##seen, demo_sub::movie_unload_modules);  \
  end_task(NEXT_AFTER_LOAD);                                 \
  KIT_FRAME_RETURN();
TASK_MOVIE_HANDLER(cont_movie_update, 16, CONT_TASK_WORK_PHASE,
                   psp_load_u8(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) == 0 ? MOVIE_PLAIN : MOVIE_OTHER,
                   CONT_MOVIE_COUNTDOWN, CONT_MOVIE_END)
#undef CONT_MOVIE_END

}  // namespace game::cont
