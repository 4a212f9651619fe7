// The lobby context's reset and the load steps and releases of the lobby's three resource
// blocks: the message file (block 4), the talk data (block 5) and file 80 (block 14). The load
// steps start an asynchronous read through the FileSystem and poll it once a frame. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/lobby_msg_file.h"
#include "game_records/lobby_task/talk_file_row.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STAGE_ONE_FLAG = 427;  // progress flags that give the progress stage 1 and 2
constexpr u32 STAGE_TWO_FLAG = 428;
constexpr u32 NO_FILE = 0xFFFF;
constexpr u32 TALK_BLOCK = 5;
constexpr u32 FILE80_BLOCK = 14;
constexpr u32 FILE80 = 80;
constexpr u32 IDLE = 0;
constexpr u32 READING = 1;

u32 ctx(u32 field) { return kit::add(reg(R_S0), field); }
u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_slot(u32 slot) { return psp_load_u32(kit::add(psp_load_u32(file_system()), slot)); }
u32 language() { return psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_LANGUAGE)); }

}  // namespace

// 0x09a79938 lobby_ctx_reset: a0 the LobbyContext; its scene fields get their starting values
// (+34, +0x12D9C and +0x12DA0 keep theirs).
constexpr kit::frame_layout LOBBY_CTX_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_ctx_reset) {
  KIT_ENTER(lobby_ctx_reset);
  KIT_FRAME_OPEN(LOBBY_CTX_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(ctx(LOBBY_CONTEXT_MODE), 0);
  psp_store_u32(ctx(LOBBY_CONTEXT_WORD_4), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_BUSY), 0);
  psp_store_u32(ctx(LOBBY_CONTEXT_WORD_12), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_SESSION_STEP), 0);
  for (u32 i = 0; i < 7; ++i) psp_store_u8(ctx(kit::add(LOBBY_CONTEXT_BYTES_17, i)), 0);
  psp_store_u16(ctx(LOBBY_CONTEXT_MSG_COOLDOWN), 0);
  psp_store_u16(ctx(LOBBY_CONTEXT_END_DELAY), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_BYTE_29), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_BYTE_30), 0xFF);
  psp_store_u8(ctx(LOBBY_CONTEXT_BUSY_SEEN), 0);
  psp_store_u16(ctx(LOBBY_CONTEXT_MODE20_COUNTDOWN), 0);
  psp_store_u32(ctx(LOBBY_CONTEXT_TALK_DATA), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_TALK_SWEEP), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_LOCAL_FLAG), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_TALK_LOAD_STATE), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_MSG_LOAD_STATE), 0);
  psp_store_u16(ctx(LOBBY_CONTEXT_TALK_FILE_ID), NO_FILE);
  psp_store_u16(ctx(LOBBY_CONTEXT_MSG_FILE_ID), NO_FILE);
  psp_store_u8(ctx(LOBBY_CONTEXT_SESSION_BUSY), 0);
  psp_store_u8(ctx(LOBBY_CONTEXT_FILE80_LOAD_STATE), 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = STAGE_ONE_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    psp_store_u8(ctx(LOBBY_CONTEXT_PROGRESS_STAGE), 1);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = STAGE_TWO_FLAG;
    KIT_CALL_NOADDR(2, eboot::progress_flag_test);
    psp_store_u8(ctx(LOBBY_CONTEXT_PROGRESS_STAGE), reg(R_V0) == 1 ? 2 : 0);
  }
  KIT_FRAME_RETURN();
}

// Reserves BLOCK for the file in s1 (its size from the FileSystem), keeps the buffer in KEEP and
// starts the asynchronous read into it; N numbers three calls.
#define LOAD_START(N, BLOCK, KEEP)                                            \
  reg(R_A0) = file_system();                                              \
  reg(R_A1) = reg(R_S1);                                                  \
  KIT_CALL_TO_NOADDR(N##1, file_system_slot(FILE_SYSTEM_VT_FILE_SIZE));   \
  reg(R_A2) = reg(R_V0);                                                  \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);                        \
  reg(R_A1) = (BLOCK);                                                    \
  KIT_CALL_NOADDR(N##2, eboot::res_registry_alloc);                       \
  reg(KEEP) = reg(R_V0);                                                  \
  reg(R_A0) = file_system();                                              \
  reg(R_A1) = reg(R_S1);                                                  \
  reg(R_A2) = reg(KEEP);                                                  \
  reg(R_A3) = 0xFFFFFFFFu;                                                \
  reg(R_T0) = 0;                                                          \
  reg(R_T1) = 0;                                                          \
  reg(R_T2) = 1;                                                          \
  KIT_CALL_TO_NOADDR(N##3, file_system_slot(FILE_SYSTEM_VT_READ_REQUEST))

// The pending read of the file whose state byte is STATE: v0 1 and the state idle once the
// FileSystem has none pending, else 0; N numbers the call.
#define LOAD_POLL(N, STATE)                                           \
  reg(R_A0) = file_system();                                          \
  KIT_CALL_TO_NOADDR(N, file_system_slot(FILE_SYSTEM_VT_IS_BUSY));    \
  if (reg(R_V0) == 0) {                                               \
    psp_store_u8(ctx(STATE), IDLE);                                   \
    reg(R_V0) = 1;                                                    \
  } else {                                                            \
    reg(R_V0) = 0;                                                    \
  }

// Frees registry block BLOCK when one is there; N numbers two calls.
#define BLOCK_FREE_IF_PRESENT(N, BLOCK)                  \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);       \
  reg(R_A1) = (BLOCK);                                   \
  KIT_CALL_NOADDR(N##1, eboot::res_registry_find);       \
  if (reg(R_V0) != 0) {                                  \
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);     \
    reg(R_A1) = (BLOCK);                                 \
    KIT_CALL_NOADDR(N##2, eboot::res_registry_free_id);  \
  }

// 0x09a7b3e0 lobby_msg_file_load_step: a0 the LobbyContext; v0 1 once block 4 holds the message
// file of the current language, 0 while it is read (and for a state byte other than 0 and 1).
// s0 the context, s1 the file id, s2 the buffer.
constexpr kit::frame_layout FRAME_OF_LOBBY_MSG_FILE_LOAD_STEP{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(lobby_msg_file_load_step) {
  KIT_ENTER(lobby_msg_file_load_step);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_MSG_FILE_LOAD_STEP);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(ctx(LOBBY_CONTEXT_MSG_LOAD_STATE));
  if (reg(R_V1) == READING) {
    LOAD_POLL(1, LOBBY_CONTEXT_MSG_LOAD_STATE);
  } else if (reg(R_V1) != IDLE) {
    reg(R_V0) = 0;
  } else {
    reg(R_S1) = psp_load_u16(kit::add(MSG_FILE_IDS, kit::sll(language(), 1)));
    if (reg(R_S1) == psp_load_u16(ctx(LOBBY_CONTEXT_MSG_FILE_ID))) {
      reg(R_V0) = 1;
    } else {
      BLOCK_FREE_IF_PRESENT(2, LOBBY_MSG_FILE_REGISTRY_BLOCK);
      LOAD_START(3, LOBBY_MSG_FILE_REGISTRY_BLOCK, R_S2);
      psp_store_u16(ctx(LOBBY_CONTEXT_MSG_FILE_ID), reg(R_S1));
      psp_store_u8(ctx(LOBBY_CONTEXT_MSG_LOAD_STATE), kit::add(psp_load_u8(ctx(LOBBY_CONTEXT_MSG_LOAD_STATE)), 1));
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a7b1d0 talk_blob_load_step: a0 the LobbyContext, a1 handed to the area's column query; v0
// 1 once block 5 holds the talk data of the language and column (or the cell names none), 0
// while it is read. s0 the context, s1 the file id, s2 the buffer, s3 unused but saved; s0..s3
// at +0..+12, ra +16 of the 32-byte frame.
constexpr kit::frame_layout TALK_BLOB_LOAD_STEP_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(talk_blob_load_step) {
  KIT_ENTER(talk_blob_load_step);
  KIT_FRAME_OPEN(TALK_BLOB_LOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(ctx(LOBBY_CONTEXT_TALK_LOAD_STATE));
  if (reg(R_V1) == READING) {
    LOAD_POLL(1, LOBBY_CONTEXT_TALK_LOAD_STATE);
  } else if (reg(R_V1) != IDLE) {
    reg(R_V0) = 0;
  } else {
    reg(R_A2) = reg(R_A1);
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::area_object_forward);
    reg(R_S1) = psp_load_u16(kit::add(kit::add(TALK_FILE_IDS + TALK_FILE_ROW_FILE_IDS, kit::mul(language(), TALK_FILE_ROW_SIZE)),
                                      kit::sll(reg(R_V0) & 0xFFFF, 1)));
    if (reg(R_S1) == NO_FILE || reg(R_S1) == psp_load_u16(ctx(LOBBY_CONTEXT_TALK_FILE_ID))) {
      reg(R_V0) = 1;
    } else {
      BLOCK_FREE_IF_PRESENT(3, TALK_BLOCK);
      LOAD_START(4, TALK_BLOCK, R_S2);
      psp_store_u16(ctx(LOBBY_CONTEXT_TALK_FILE_ID), reg(R_S1));
      psp_store_u32(ctx(LOBBY_CONTEXT_TALK_DATA), reg(R_S2));
      psp_store_u8(ctx(LOBBY_CONTEXT_TALK_LOAD_STATE), kit::add(psp_load_u8(ctx(LOBBY_CONTEXT_TALK_LOAD_STATE)), 1));
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a7b5a0 lobby_file80_load_step: a0 the LobbyContext; v0 1 on the frame the read of file 80
// into block 14 is seen complete, else 0. Idle, it always starts a new read (nothing is freed).
// s0 the context (+4), s1 the file id (+8), ra +12; the buffer goes straight into the read.
constexpr kit::frame_layout LOBBY_FILE80_LOAD_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_file80_load_step) {
  KIT_ENTER(lobby_file80_load_step);
  KIT_FRAME_OPEN(LOBBY_FILE80_LOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(ctx(LOBBY_CONTEXT_FILE80_LOAD_STATE));
  if (reg(R_V1) == READING) {
    LOAD_POLL(1, LOBBY_CONTEXT_FILE80_LOAD_STATE);
  } else if (reg(R_V1) != IDLE) {
    reg(R_V0) = 0;
  } else {
    reg(R_S1) = FILE80;
    LOAD_START(2, FILE80_BLOCK, R_A2);
    psp_store_u8(ctx(LOBBY_CONTEXT_FILE80_LOAD_STATE), READING);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
}

// A release: frees BLOCK, sets the state byte STATE idle and, with ID not 0, the loaded id
// there to none. s0 the context (+8), ra +12.
constexpr kit::frame_layout BLOCK_RELEASE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define BLOCK_RELEASE(F, BLOCK, STATE, ID)             \
  KIT_BODY(F) {                                        \
    KIT_ENTER(F);                                      \
    KIT_FRAME_OPEN(BLOCK_RELEASE_FRAME);               \
    reg(R_S0) = reg(R_A0);                             \
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);   \
    reg(R_A1) = (BLOCK);                               \
    KIT_CALL_NOADDR(1, eboot::res_registry_free_id);   \
    psp_store_u8(ctx(STATE), IDLE);                    \
    if ((ID) != 0) psp_store_u16(ctx(ID), NO_FILE);    \
    KIT_FRAME_RETURN();                                \
  }

// 0x09a7b550 lobby_msg_file_release
BLOCK_RELEASE(lobby_msg_file_release, LOBBY_MSG_FILE_REGISTRY_BLOCK, LOBBY_CONTEXT_MSG_LOAD_STATE,
              LOBBY_CONTEXT_MSG_FILE_ID)
// 0x09a7b390 talk_blob_release (the talk data pointer stays as it is)
BLOCK_RELEASE(talk_blob_release, TALK_BLOCK, LOBBY_CONTEXT_TALK_LOAD_STATE, LOBBY_CONTEXT_TALK_FILE_ID)
// 0x09a7b698 lobby_file80_release (it has no loaded id)
BLOCK_RELEASE(lobby_file80_release, FILE80_BLOCK, LOBBY_CONTEXT_FILE80_LOAD_STATE, 0u)

}  // namespace game::lobby_task
