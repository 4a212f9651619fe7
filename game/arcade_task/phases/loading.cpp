// The arcade task's loading phase: twelve steps, one per frame at most, each waiting for what the
// one before started (a data file, the own character and its motion, the picture file, the
// sound set-up and four voice layers, the message file of the system language, the entry list),
// then the finish that picks the first screen. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/model_object.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

constexpr u32 FRAME = 32;
constexpr u32 PHASE_COPY = 0;  // the phase pointer's copy in the frame
constexpr u32 STEPS = 12;
constexpr u32 DATA_ENTRY = 7, DATA_FILE = 5400;
constexpr u32 OWN_SLOT = 5;
constexpr u32 OWN_MOTION = 697, OWN_YAW = 2048, MAIN_BIT_400 = 0x400;
constexpr u32 PICTURE_BLOCK = 15, PICTURE_BYTES = 0x51500, PICTURE_FILE = 35;
constexpr u32 MSG_BLOCK = 4, ENTRY_LIST_BLOCK = 16, ENTRY_LIST_FILE = 5354;
constexpr u32 SOUND_SET = 6, MENU_SOUND = 6650, FIRST_CLEARED_SOUND = 7, LAST_CLEARED_SOUND = 20;
constexpr u32 MODE_ARCADE_MENU = 0x4, MODE_NETWORK_START = 0x80, MODE_RETURN = 0x100;  // in GAME_STATE_FLAGS
constexpr u32 NETWORK_FIRST_STATE = 7;
constexpr u32 PANEL_NOTICE = 1, PANEL_ATTRIBUTE = 18;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 step() { return psp_load_u8(task(ARCADE_TASK_STATE)); }
void next_step() { psp_store_u8(task(ARCADE_TASK_STATE), kit::add(step(), 1)); }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 fs_slot(u32 slot) { return psp_load_u32(kit::add(psp_load_u32(file_system()), slot)); }
u32 fade_state() { return kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE); }
u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
u32 loader_entry(u32 field) {
  return kit::add(psp_load_u32(FILE_CACHE_PTR), kit::add(FILE_CACHE_ENTRIES, kit::add(FILE_CACHE_ENTRY_SIZE * DATA_ENTRY, field)));
}

}  // namespace

// v0 = whether the sound manager still loads (its low byte 1).
#define LOADING_SOUND_BUSY(N)                         \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);        \
  KIT_CALL_NOADDR(N, eboot::sound_load_busy);         \
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1

// The voice layer LAYER with its three files, once the sound manager is free.
#define LOADING_VOICE_LAYER(N, LAYER, A, B, C)        \
  LOADING_SOUND_BUSY(N##1);                           \
  if (reg(R_V0) != 0) goto done;                      \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);        \
  reg(R_A1) = (LAYER);                                \
  reg(R_A2) = (A);                                    \
  reg(R_A3) = (B);                                    \
  reg(R_T0) = (C);                                    \
  KIT_CALL_NOADDR(N##2, eboot::voice_channel_load_request); \
  next_step();                                        \
  goto done

// The FileSystem's read of file FILE into the buffer in v0.
#define LOADING_READ(N, FILE)                         \
  reg(R_A2) = reg(R_V0);                              \
  reg(R_A0) = file_system();                          \
  reg(R_A1) = (FILE);                                 \
  reg(R_A3) = 0xFFFFFFFFu;                            \
  reg(R_T0) = 0;                                      \
  reg(R_T1) = 0;                                      \
  reg(R_T2) = 1;                                      \
  KIT_CALL_TO_NOADDR(N, fs_slot(FILE_SYSTEM_VT_READ_REQUEST))

// A file of the size the FileSystem gives into a new block of the resource registry, then read;
// the file id lives in s1 across the calls.
#define LOADING_FILE_INTO_BLOCK(N, BLOCK)             \
  reg(R_A0) = file_system();                          \
  reg(R_A1) = reg(R_S1);                              \
  KIT_CALL_TO_NOADDR(N##1, fs_slot(FILE_SYSTEM_VT_FILE_SIZE)); \
  reg(R_A2) = reg(R_V0);                              \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);    \
  reg(R_A1) = (BLOCK);                                \
  KIT_CALL_NOADDR(N##2, eboot::res_registry_alloc);   \
  LOADING_READ(N##3, reg(R_S1))

// The phase pointer at FROM into the task's phase when it is not null, and the next state.
#define LOADING_SWITCH(N, FROM, STATE)                \
  SCREEN_CAMERA(N, R_S0, FROM, PHASE_COPY);           \
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), (STATE))

// 0x09a5f6c0 arcade_loading_phase: a0 the task. 32-byte frame: +0 the phase pointer's copy,
// s0 +16 (the task), s1 +20 (the loop counter, the file id), ra +24. The step number is read
// unsigned: 12 and above run the finish. Every step ends at the shared exit 0x09a5fe40 (ra
// reloaded), 0x09a5fe44 (the frame freed).
constexpr kit::frame_layout ARCADE_LOADING_PHASE_FRAME{FRAME, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(arcade_loading_phase, inner(0x09a5f6fc), inner(0x09a5f74c), inner(0x09a5f79c), inner(0x09a5f86c),
            inner(0x09a5f89c), inner(0x09a5f8d4), inner(0x09a5f904), inner(0x09a5f948), inner(0x09a5f98c),
            inner(0x09a5f9d0), inner(0x09a5fa14), inner(0x09a5fabc), inner(0x09a5fb44), inner(0x09a5fb74),
            resume(0x09a5fe40), inner(0x09a5fe44));
KIT_BODY(arcade_loading_phase) {
  KIT_BEGIN(arcade_loading_phase);
  KIT_FRAME_OPEN(ARCADE_LOADING_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() >= STEPS) goto finish;
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_LOADING_STEPS, kit::sll(step(), 2))));

  KIT_LABEL(0x09a5f6fc);  // step 0: the fade parked, the data file requested
  psp_store_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_PARKED_STATE), psp_load_u32(fade_state()));
  psp_store_u32(fade_state(), 0);
  reg(R_A0) = file_system();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::state_word_168712_set);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = DATA_ENTRY;
  reg(R_A2) = DATA_FILE;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, eboot::file_entry_load);
  next_step();
  goto done;

  KIT_LABEL(0x09a5f74c);  // step 1: the data file's buffer to the player manager once loaded
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = DATA_ENTRY;
  KIT_CALL_NOADDR(3, eboot::resource_record_check);
  if (reg(R_V0) != 0) goto done;
  psp_store_u32(kit::add(psp_load_u32(PLAYER_MANAGER_PTR), PLAYER_MANAGER_COMMON_FILE),
                (psp_load_u16(loader_entry(FILE_CACHE_ENTRY_FLAGS)) & FILE_CACHE_ENTRY_LOADED) != 0
                    ? psp_load_u32(loader_entry(FILE_CACHE_ENTRY_BUFFER))
                    : 0);
  next_step();
  goto done;

  KIT_LABEL(0x09a5f79c);  // step 2: the own character with its motion, the picture file's read
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(4, eboot::player_slot_model_load_step);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(5, eboot::player_character_create);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(kit::add(reg(R_S1), PLAYER_CHARACTER_MAIN_FLAGS),
                psp_load_u32(kit::add(reg(R_S1), PLAYER_CHARACTER_MAIN_FLAGS)) & ~MAIN_BIT_400);
  psp_store_u32(kit::add(reg(R_S1), PLAYER_CHARACTER_YAW), OWN_YAW);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = OWN_MOTION;
  KIT_CALL_TO_NOADDR(6, psp_load_u32(kit::add(psp_load_u32(reg(R_S1)), MODEL_OBJECT_VT_MOTION_LOOKUP)));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = OWN_MOTION;
  reg(R_A3) = 0xFFFFFFFFu;
  KIT_CALL_TO_NOADDR(7, psp_load_u32(kit::add(psp_load_u32(reg(R_S1)), MODEL_OBJECT_VT_MOTION_START)));
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PICTURE_BLOCK;
  reg(R_A2) = PICTURE_BYTES;
  KIT_CALL_NOADDR(8, eboot::res_registry_alloc);
  LOADING_READ(9, PICTURE_FILE);
  next_step();
  goto done;

  KIT_LABEL(0x09a5f86c);  // step 3: the picture file read
  SCREEN_READ_STATUS(10);
  if (reg(R_V0) != 0) goto done;
  next_step();
  goto done;

  KIT_LABEL(0x09a5f89c);  // step 4: the menu sound set up, sound entries 7..20 cleared
  LOADING_SOUND_BUSY(11);
  if (reg(R_V0) != 0) goto done;
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = SOUND_SET;
  reg(R_A2) = MENU_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(12, eboot::sound_record_update);
  reg(R_S1) = FIRST_CLEARED_SOUND;
  KIT_LABEL(0x09a5f8d4);  // the clearing loop's head
clear:
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(13, eboot::music_slot_clear);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), LAST_CLEARED_SOUND + 1) != 0) goto clear;
  next_step();
  goto done;

  KIT_LABEL(0x09a5f904);  // steps 5 to 8: the four voice layers
  LOADING_VOICE_LAYER(14, 1, 5431, 5430, 5432);
  KIT_LABEL(0x09a5f948);
  LOADING_VOICE_LAYER(15, 3, 5463, 5462, 5464);
  KIT_LABEL(0x09a5f98c);
  LOADING_VOICE_LAYER(16, 6, 5455, 5454, 5453);
  KIT_LABEL(0x09a5f9d0);
  LOADING_VOICE_LAYER(17, 7, 5515, 5514, 5516);

  KIT_LABEL(0x09a5fa14);  // step 9: the message file of the system language
  LOADING_SOUND_BUSY(18);
  if (reg(R_V0) != 0) goto done;
  reg(R_S1) = psp_load_u16(kit::add(ARCADE_MSG_FILE_IDS,
                                    kit::sll(psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE)), 1)));
  LOADING_FILE_INTO_BLOCK(19, MSG_BLOCK);
  next_step();
  goto done;

  KIT_LABEL(0x09a5fabc);  // step 10: the entry list once the message file is read
  SCREEN_READ_STATUS(20);
  if (reg(R_V0) != 0) goto done;
  reg(R_S1) = ENTRY_LIST_FILE;
  LOADING_FILE_INTO_BLOCK(21, ENTRY_LIST_BLOCK);
  next_step();
  goto done;

  KIT_LABEL(0x09a5fb44);  // step 11: the entry list read
  SCREEN_READ_STATUS(22);
  if (reg(R_V0) != 0) goto done;
  next_step();
  goto done;

  KIT_LABEL(0x09a5fb74);  // the finish: the first screen by the game's mode
finish:
  if (psp_load_u32(fade_state()) == 0) {
    psp_store_u32(fade_state(), psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_PARKED_STATE)));
  }
  reg(R_A0) = file_system();
  KIT_CALL_NOADDR(23, eboot::state_word_168712_clear);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(24, arcade_loadout_backup);
  reg(R_V1) = psp_load_u32(game_state(GAME_STATE_FLAGS));
  if ((reg(R_V1) & MODE_ARCADE_MENU) == 0 || psp_load_u8(game_state(GAME_STATE_COMMIT_MARK)) != 0) {
    LOADING_SWITCH(25, ARCADE_START_PHASE_PLAIN, 0);
    psp_store_u8(game_state(GAME_STATE_COMMIT_MARK), 0);
  } else if (screen_network_play()) {
    LOADING_SWITCH(26, ARCADE_START_PHASE_NETWORK, NETWORK_FIRST_STATE);
    psp_store_u32(game_state(GAME_STATE_FLAGS), psp_load_u32(game_state(GAME_STATE_FLAGS)) | MODE_NETWORK_START);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_NETWORK_START));
    KIT_CALL_NOADDR(27, arcade_msg_text);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = PANEL_NOTICE;
    reg(R_A3) = PANEL_ATTRIBUTE;
    KIT_CALL_NOADDR(28, game_sub::text_panel_init);
  } else if ((reg(R_V1) & MODE_RETURN) != 0) {
    psp_store_u32(game_state(GAME_STATE_FLAGS), reg(R_V1) & ~MODE_RETURN);
    LOADING_SWITCH(29, ARCADE_START_PHASE_RETURN, 0);
  } else {
    LOADING_SWITCH(30, ARCADE_START_PHASE_MENU, 0);
  }
  KIT_CALL_NOADDR_WITH(31, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                       0);
  psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), 0);
  psp_store_u8(task(ARCADE_TASK_PHASE_CURSOR), 0);
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED + 1), (psp_load_u32(game_state(GAME_STATE_FLAGS)) & MODE_ARCADE_MENU) == 0 ? 1 : 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(32, arcade_camera_preset_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(33, arcade_entry_lists_build);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = MENU_SOUND;
  KIT_CALL(0x09a5fe38, eboot::music_play);  // resumes at the shared exit
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a5fe44);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
