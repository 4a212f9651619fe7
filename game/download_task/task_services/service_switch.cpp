// The download task's service switch: one routine through which the task asks the main
// executable for menu sounds, file reads and sizes, registry blocks, the savedata buffer of six
// download slots with the savedata and message dialogs, and a few global values. The operation
// selects a case through the overlay's table; every case writes its results into the caller's
// block and leaves through the shared tails. Task thread only; nothing here waits.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/split_frame_close.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_player.h"
#include "game_records/eboot/music_stream.h"
#include "game_records/eboot/music_table.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/net_request.h"

namespace game::download_task {

using kit::reg;

namespace {

// The switch's 32-byte frame: the callee's argument words from +0, s0 +16, s1 +20, s2 +24, ra +28.
constexpr u32 SWITCH_FRAME = 32, SWITCH_S0 = 16, SWITCH_S1 = 20, SWITCH_S2 = 24, SWITCH_RA = 28;
constexpr u32 OPERATIONS = 47;

constexpr u32 REGISTRY_ID = 25, MIN_BLOCK = 4;
constexpr u32 MODE_LOAD = 0, MODE_SAVE = 1, MODE_DELETE = 7;
constexpr u32 SLOT_NAME = SAVE_IMAGE_RECORDS + SEALED_RECORD_BLOCK_BYTES, SLOT_NAME_BYTES = 16;
constexpr u32 MESSAGE_TEXT_RECORD = 2;
constexpr u32 MUSIC_CATEGORY = 0, MUSIC_ID = 6651, FADE_PAIR = 30;

u32 block(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_block(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }
u32 save_work() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
u32 save_buffer() { return psp_load_u32(save_work() + SAVE_MANAGER_IMAGE_BUFFER); }

}  // namespace

// sound_effect_request(SoundManager, BANK, ID, 0, 0, 0, 0, 0, 0 at sp + 0), then the tail.
#define SOUND_CASE(ENTRY, N, BANK, ID)                 \
  KIT_LABEL(ENTRY);                                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);         \
  reg(R_A1) = (BANK);                                  \
  reg(R_A2) = (ID);                                    \
  reg(R_A3) = 0;                                       \
  reg(R_T0) = 0;                                       \
  reg(R_T1) = 0;                                       \
  reg(R_T2) = 0;                                       \
  reg(R_T3) = 0;                                       \
  psp_store_u32(reg(R_SP), 0);                         \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request);     \
  goto tail

// save_buffer_prepare(R), then save_dialog_start(R, save).
#define PREPARE_AND_SAVE(N)                            \
  reg(R_A0) = reg(R_S1);                               \
  KIT_CALL_NOADDR(N##0, eboot::save_buffer_prepare);   \
  KIT_CALL_NOADDR_WITH(N##1, eboot::save_dialog_start, reg(R_S1), MODE_SAVE)

// The game state's settings and flag words into the buffer's header.
#define HEADER_COPY(N)                                                         \
  reg(R_A0) = save_buffer();                                                   \
  reg(R_A1) = game_state() + GAME_STATE_SETTINGS;                              \
  reg(R_A2) = SAVE_IMAGE_SETTINGS_BYTES;                                           \
  KIT_CALL_NOADDR(N##0, eboot::memcpy);                                        \
  reg(R_A0) = save_buffer() + SAVE_IMAGE_FLAG_WORDS;                                 \
  reg(R_A1) = game_state() + GAME_STATE_FLAG_WORDS;                            \
  reg(R_A2) = SAVE_IMAGE_FLAG_BYTES;                                              \
  KIT_CALL_NOADDR(N##1, eboot::memcpy)

// Slot blk+0's data from blk+4 and its name from blk+8.
#define SLOT_WRITE(N)                                                                           \
  reg(R_A0) = kit::add(save_buffer() + SAVE_IMAGE_RECORDS, kit::mul(block(0), SAVE_IMAGE_RECORD_BYTES)); \
  reg(R_A1) = block(4);                                                                         \
  reg(R_A2) = SEALED_RECORD_BLOCK_BYTES;                                                        \
  KIT_CALL_NOADDR(N##0, eboot::memcpy);                                                         \
  reg(R_A0) = kit::add(save_buffer() + SLOT_NAME, kit::mul(block(0), SAVE_IMAGE_RECORD_BYTES)); \
  reg(R_A1) = 0;                                                                                \
  reg(R_A2) = SLOT_NAME_BYTES;                                                                  \
  KIT_CALL_NOADDR(N##1, eboot::memset);                                                         \
  reg(R_A0) = kit::add(save_buffer() + SLOT_NAME, kit::mul(block(0), SAVE_IMAGE_RECORD_BYTES)); \
  reg(R_A1) = block(8);                                                                         \
  KIT_CALL_NOADDR(N##2, eboot::strcpy)

// The mask blk+0 into the buffer's flag word and the game state's.
#define FLAG_MERGE()                                                                                  \
  psp_store_u32(save_buffer() + SAVE_IMAGE_FLAG_LAST, psp_load_u32(save_buffer() + SAVE_IMAGE_FLAG_LAST) | block(0)); \
  psp_store_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST,                                            \
                psp_load_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST) | block(0))

// 0x09a97748 dl_service_call
constexpr kit::frame_layout DL_SERVICE_CALL_FRAME{
    SWITCH_FRAME, {{R_RA, SWITCH_RA}, {R_S2, SWITCH_S2}, {R_S1, SWITCH_S1}, {R_S0, SWITCH_S0}}};
KIT_ENTRIES(dl_service_call, inner(0x09a97784), inner(0x09a977ac), inner(0x09a977cc), inner(0x09a977fc),
            inner(0x09a97810), inner(0x09a97844), inner(0x09a97878), inner(0x09a978ac), inner(0x09a978e0),
            inner(0x09a97914), inner(0x09a97948), inner(0x09a9797c), inner(0x09a979b0), inner(0x09a979e4),
            inner(0x09a97a18), inner(0x09a97a4c), inner(0x09a97a80), inner(0x09a97ab4), inner(0x09a97ae8),
            inner(0x09a97b1c), inner(0x09a97b50), inner(0x09a97b84), inner(0x09a97bb8), inner(0x09a97bec),
            inner(0x09a97c20), inner(0x09a97c54), inner(0x09a97c64), inner(0x09a97c84), inner(0x09a97cb8),
            inner(0x09a97d54), inner(0x09a97e3c), inner(0x09a97e5c), inner(0x09a97e98), inner(0x09a97ec0),
            inner(0x09a97ed8), inner(0x09a97f00), inner(0x09a97f20), inner(0x09a97f78), inner(0x09a97f94),
            inner(0x09a97fb0), inner(0x09a98014), inner(0x09a980c4), inner(0x09a980dc), inner(0x09a98100),
            inner(0x09a9811c), inner(0x09a98134), inner(0x09a98144), inner(0x09a98148));
KIT_BODY(dl_service_call) {
  KIT_BEGIN(dl_service_call);
  KIT_FRAME_OPEN(DL_SERVICE_CALL_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_AT) = reg(R_A0) < OPERATIONS ? 1 : 0;
  if (reg(R_AT) == 0) goto tail;
  reg(R_V1) = psp_load_u32(kit::add(DL_SERVICE_CASES, kit::mul(reg(R_A0), 4)));
  reg(R_A0) = DL_SERVICE_CASES;
  KIT_JUMP(reg(R_V1));

  KIT_LABEL(0x09a97784);  // read a file: its result is the switch's
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_A2) = block(4);
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_FILE));
  goto tail;

  KIT_LABEL(0x09a977ac);  // a file's size
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0));
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  set_block(4, reg(R_V0));
  goto tail;

  KIT_LABEL(0x09a977cc);  // a registry block
  if (block(0) == 0) set_block(0, MIN_BLOCK);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = REGISTRY_ID;
  reg(R_A2) = block(0);
  KIT_CALL_NOADDR(3, eboot::res_registry_alloc);
  set_block(4, reg(R_V0));
  goto tail;

  KIT_LABEL(0x09a977fc);  // free the registry entry that holds a1
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  KIT_CALL_NOADDR(4, eboot::res_registry_free_ptr);
  goto tail;

  SOUND_CASE(0x09a97810, 5, 0, 19);
  SOUND_CASE(0x09a97844, 6, 0, 20);
  SOUND_CASE(0x09a97878, 7, 0, 18);
  SOUND_CASE(0x09a978ac, 8, 0, 17);
  SOUND_CASE(0x09a978e0, 9, 0, 21);
  SOUND_CASE(0x09a97914, 10, 1, 129);
  SOUND_CASE(0x09a97948, 11, 0, 36);
  SOUND_CASE(0x09a9797c, 12, 7, 0);
  SOUND_CASE(0x09a979b0, 13, 7, 1);
  SOUND_CASE(0x09a979e4, 14, 7, 2);
  SOUND_CASE(0x09a97a18, 15, 7, 12);
  SOUND_CASE(0x09a97a4c, 16, 7, 13);
  SOUND_CASE(0x09a97a80, 17, 7, 14);
  SOUND_CASE(0x09a97ab4, 18, 7, 16);
  SOUND_CASE(0x09a97ae8, 19, 7, 15);
  SOUND_CASE(0x09a97b1c, 20, 7, 3);
  SOUND_CASE(0x09a97b50, 21, 7, 4);
  SOUND_CASE(0x09a97b84, 22, 7, 5);
  SOUND_CASE(0x09a97bb8, 23, 7, 6);
  SOUND_CASE(0x09a97bec, 24, 7, 7);
  SOUND_CASE(0x09a97c20, 25, 7, 8);

  KIT_LABEL(0x09a97c54);  // the registry block of the set-up state
  set_block(0, psp_load_u32(DL_REGISTRY_BLOCK));
  goto tail;

  KIT_LABEL(0x09a97c64);  // work block 0 or 1
  set_block(4, psp_load_u32(kit::add(DL_WORK_BLOCKS, kit::mul(block(0), 4))));
  goto tail;

  KIT_LABEL(0x09a97c84);  // load the savedata into the cleared buffer
  reg(R_S1) = save_work();
  reg(R_A0) = save_buffer();
  reg(R_A1) = 0;
  reg(R_A2) = SAVE_IMAGE_SIZE;
  KIT_CALL_NOADDR(26, eboot::memset);
  KIT_CALL_NOADDR_WITH(27, eboot::save_dialog_start, reg(R_S1), MODE_LOAD);
  goto tail;

  KIT_LABEL(0x09a97cb8);  // write a slot and save
  reg(R_S1) = save_work();
  SLOT_WRITE(28);
  PREPARE_AND_SAVE(29);
  goto tail;

  KIT_LABEL(0x09a97d54);  // the header, a slot, and save
  reg(R_S1) = save_work();
  HEADER_COPY(30);
  SLOT_WRITE(31);
  PREPARE_AND_SAVE(32);
  goto tail;

  KIT_LABEL(0x09a97e3c);  // delete the savedata
  reg(R_S1) = save_work();
  KIT_CALL_NOADDR_WITH(33, eboot::save_dialog_start, reg(R_S1), MODE_DELETE);
  psp_store_u8(DL_SAVE_PENDING, 1);
  goto tail;

  KIT_LABEL(0x09a97e5c);  // poll the savedata dialog
  if (psp_load_u8(save_work() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    psp_store_u8(DL_SAVE_PENDING, 0);
    set_block(0, 0);
    set_block(4, psp_load_u32(save_work() + SAVE_MANAGER_SAVEDATA_RESULT));
  } else {
    set_block(0, 1);
  }
  goto tail;

  KIT_LABEL(0x09a97e98);  // verify the loaded buffer
  reg(R_A0) = save_work();
  reg(R_A1) = save_buffer();
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(34, eboot::save_buffer_verify);
  set_block(0, reg(R_V0) != 0 ? 1 : 0);
  goto tail;

  KIT_LABEL(0x09a97ec0);  // the firmware's error dialog for blk+4
  reg(R_A0) = save_work();
  reg(R_A1) = block(4);
  KIT_CALL_NOADDR(35, eboot::error_dialog_start);
  goto tail;

  KIT_LABEL(0x09a97ed8);  // a text message dialog
  reg(R_A0) = game_state();
  reg(R_A1) = MESSAGE_TEXT_RECORD;
  KIT_CALL_NOADDR(36, eboot::game_data_table18_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = save_work();
  KIT_CALL_NOADDR(37, eboot::msg_dialog_params_init);
  goto tail;

  KIT_LABEL(0x09a97f00);  // is the message dialog up
  set_block(0, psp_load_u8(save_work() + SAVE_MANAGER_MSG_ACTIVE) != 0 ? 1 : 0);
  goto tail;

  KIT_LABEL(0x09a97f20);  // slot blk+0's entry and name
  set_block(12, kit::add(save_work() + SAVE_MANAGER_RECORD_NAMES, kit::mul(block(0), SAVE_MANAGER_RECORD_NAME_BYTES)));
  set_block(8, kit::add(save_buffer() + SLOT_NAME, kit::mul(block(0), SAVE_IMAGE_RECORD_BYTES)));
  goto tail;

  KIT_LABEL(0x09a97f78);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = MUSIC_CATEGORY;
  reg(R_A2) = MUSIC_ID;
  KIT_CALL_NOADDR(38, eboot::sound_play_by_category);
  goto tail;

  KIT_LABEL(0x09a97f94);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = FADE_PAIR;
  KIT_CALL_NOADDR(39, eboot::sound_entry_set_pair_global);
  goto tail;

  KIT_LABEL(0x09a97fb0);  // set flag bits and save
  reg(R_S1) = save_work();
  FLAG_MERGE();
  PREPARE_AND_SAVE(40);
  goto tail;

  KIT_LABEL(0x09a98014);  // the header, flag bits, and save
  reg(R_S1) = save_work();
  HEADER_COPY(41);
  FLAG_MERGE();
  PREPARE_AND_SAVE(42);
  goto tail;

  KIT_LABEL(0x09a980c4);  // the buffer's flag word
  set_block(0, psp_load_u32(save_buffer() + SAVE_IMAGE_FLAG_LAST));
  goto tail;

  KIT_LABEL(0x09a980dc);  // 1 while the network session's byte +13 is 0
  set_block(0, psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_REQUEST_LINK) == 0 ? 1 : 0);
  goto tail;

  KIT_LABEL(0x09a98100);  // the system language
  set_block(0, psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE));
  goto tail;

  KIT_LABEL(0x09a9811c);
  // the loops the first music player's stream has completed
  set_block(0, psp_load_u32(psp_load_u32(psp_load_u32(MUSIC_TABLE_PTR) + MUSIC_TABLE_PLAYERS + MUSIC_PLAYER_STREAM) +
                            MUSIC_STREAM_LOOPS_DONE));
  goto tail;

  KIT_LABEL(0x09a98134);  // save the buffer as it is
  reg(R_S1) = save_work();
  KIT_CALL_NOADDR_WITH(43, eboot::save_dialog_start, reg(R_S1), MODE_SAVE);

tail:
  KIT_LABEL(0x09a98144);  // dl_svc_epilogue
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a98148);  // dl_svc_epilogue_s0s2
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
