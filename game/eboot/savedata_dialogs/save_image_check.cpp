// Sealing and checking of the save image (its digest, scrambling and embedded records), the
// save stamp, the second block's checksum, and the worker threads the sealing and checking run on.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RECORD_BLOCK_ID = 23;            // resource registry id of the record block
constexpr u32 WORKER_PRIORITY = 53;
constexpr u32 WORKER_STACK = 4096;

u32 save_image(u32 manager) { return psp_load_u32(manager + SAVE_MANAGER_IMAGE_BUFFER); }

u32 image_record(u32 manager, u32 index) {
  return save_image(manager) + SAVE_IMAGE_RECORDS + index * SAVE_IMAGE_RECORD_BYTES;
}

}  // namespace

// The digest of an image into a buffer: the 36 trailer bytes kept at COPY, the seal value
// digested in the trailer's place, the trailer put back. IMAGE a register, N a call number.
#define DIGEST_IMAGE(N, IMAGE, COPY, DIGEST)                        \
  reg(R_A0) = (COPY);                                               \
  reg(R_A1) = (IMAGE) + SAVE_IMAGE_TRAILER;                         \
  reg(R_A2) = SAVE_IMAGE_TRAILER_BYTES;                             \
  KIT_CALL_NOADDR(N##1, memcpy);                                    \
  reg(R_A0) = (IMAGE) + SAVE_IMAGE_TRAILER;                         \
  reg(R_A1) = SEAL_VALUE;                                           \
  reg(R_A2) = 20;                                                   \
  KIT_CALL_NOADDR(N##2, memcpy);                                    \
  reg(R_A0) = (IMAGE);                                              \
  reg(R_A1) = SAVE_IMAGE_DIGESTED_BYTES;                            \
  reg(R_A2) = (DIGEST);                                             \
  KIT_CALL_NOADDR(N##3, sha1_digest);                               \
  reg(R_A0) = (IMAGE) + SAVE_IMAGE_TRAILER;                         \
  reg(R_A1) = (COPY);                                               \
  reg(R_A2) = SAVE_IMAGE_TRAILER_BYTES;                             \
  KIT_CALL_NOADDR(N##4, memcpy)

// 0x088c0468 save_image_seal: a0 SaveManager. Digests the image into its trailer, sets the seed
// word and scrambles the whole image. Frame: the trailer copy at sp+16 (36 bytes); s0 the
// SaveManager across the calls.
constexpr kit::frame_layout FRAME_OF_SAVE_IMAGE_SEAL{64, {{R_S0, 56}, {R_RA, 60}}};
KIT_ENTRIES(save_image_seal);
KIT_BODY(save_image_seal) {
  KIT_BEGIN(save_image_seal);
  KIT_FRAME_OPEN(FRAME_OF_SAVE_IMAGE_SEAL);
  reg(R_S0) = reg(R_A0);
  // The digest goes straight into the copy's digest bytes, so it lands in the trailer.
  DIGEST_IMAGE(1, save_image(reg(R_S0)), reg(R_SP) + 16, reg(R_SP) + 16 + (SAVE_IMAGE_DIGEST - SAVE_IMAGE_TRAILER));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, settings_snapshot_take);
  psp_store_u32(save_image(reg(R_S0)) + SAVE_IMAGE_SEED,
                kit::add(psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_TIME),
                         psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = save_image(reg(R_S0));
  reg(R_A2) = SAVE_IMAGE_SIZE;
  reg(R_A3) = SCRAMBLE_TABLE;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, save_image_scramble);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c022c save_image_verify_decode: a0 SaveManager, a1 the image to check, a2 names-only
// flag; v0 = 1 when the digest matched (its records then decoded, their names collected), else
// 0. It runs on into save_records_decode (0x088c031c). Frame: the trailer copy at sp+16 (36
// bytes), the digest at sp+52 (20 bytes). s0 SaveManager, s1 image, s2 names-only flag, s3 the
// record index, s4 the record block, s5 a record's size across the calls.
constexpr kit::frame_layout FRAME_OF_SAVE_IMAGE_VERIFY_DECODE{
    112, {{R_S0, 72}, {R_S1, 76}, {R_S2, 80}, {R_S3, 84}, {R_S4, 88}, {R_S5, 92}, {R_RA, 96}}};
KIT_ENTRIES(save_image_verify_decode, inner(0x088c031c));
KIT_BODY(save_image_verify_decode) {
  KIT_BEGIN(save_image_verify_decode);
  KIT_FRAME_OPEN(FRAME_OF_SAVE_IMAGE_VERIFY_DECODE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = SAVE_IMAGE_SIZE;
  reg(R_A3) = UNSCRAMBLE_TABLE;
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(1, save_image_scramble);
  DIGEST_IMAGE(2, reg(R_S1), reg(R_SP) + 16, reg(R_SP) + 52);
  reg(R_A0) = reg(R_SP) + 52;
  reg(R_A1) = reg(R_SP) + 16 + (SAVE_IMAGE_DIGEST - SAVE_IMAGE_TRAILER);
  reg(R_A2) = 20;
  KIT_CALL_NOADDR(3, memcmp);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  KIT_LABEL(0x088c031c);  // save_records_decode: the records of a matching image
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = RECORD_BLOCK_ID;
  reg(R_A2) = SEALED_RECORD_BLOCK_BYTES;
  KIT_CALL_NOADDR(4, res_registry_alloc);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S0) + SAVE_MANAGER_RECORD_NAMES;
  reg(R_A1) = 0;
  reg(R_A2) = SAVE_IMAGE_RECORD_COUNT * SAVE_MANAGER_RECORD_NAME_BYTES;
  KIT_CALL_NOADDR(5, memset);
  // The records are those of the main image buffer, whichever image was checked.
  for (reg(R_S3) = 0; reg(R_S3) < SAVE_IMAGE_RECORD_COUNT; reg(R_S3) += 1) {
    if (psp_load_u32(image_record(reg(R_S0), reg(R_S3))) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = image_record(reg(R_S0), reg(R_S3));
    KIT_CALL_NOADDR(6, save_record_decode);
    if (reg(R_V0) == 0) continue;
    reg(R_S5) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(7, save_record_name_copy);
    if (reg(R_S2) == 0) {
      reg(R_A0) = image_record(reg(R_S0), reg(R_S3));
      reg(R_A1) = reg(R_S4);
      reg(R_A2) = reg(R_S5);
      KIT_CALL_NOADDR(8, memcpy);
    }
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = RECORD_BLOCK_ID;
  KIT_CALL_NOADDR(9, res_registry_free_id);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088c03cc save_record_name_copy: a0 SaveManager, a1 the decoded record block, a2 the record
// index. Follows the block's self-relative offsets to the record's name in the game's language
// and copies it into the record's 40-byte name field. The name comes from the save file: one
// longer than 39 bytes is cut there, so it never runs into the fields after it. s0 the field.
KIT_ENTRIES(save_record_name_copy);
KIT_BODY(save_record_name_copy) {
  KIT_BEGIN(save_record_name_copy);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0) + SAVE_MANAGER_RECORD_NAMES + reg(R_A2) * SAVE_MANAGER_RECORD_NAME_BYTES;
  reg(R_T0) = reg(R_A1) + psp_load_u32(reg(R_A1));                          // the header
  reg(R_T0) = reg(R_A1) + psp_load_u32(reg(R_T0) + 20);                     // its language table
  reg(R_T1) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  reg(R_T0) = reg(R_A1) + psp_load_u32(reg(R_T0) + 4 * reg(R_T1));          // the language's entry
  reg(R_A1) = reg(R_A1) + psp_load_u32(reg(R_T0));                          // the name
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = SAVE_MANAGER_RECORD_NAME_BYTES - 1;
  KIT_CALL_NOADDR(1, strncpy);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_RECORD_NAME_BYTES - 1, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c0554 save_stamp_matches: a0 SaveManager; v0 = 1 when the image's stamp words equal the
// expected stamp, else 0.
KIT_BODY(save_stamp_matches) {
  KIT_ENTER(save_stamp_matches);
  const u32 image = save_image(reg(R_A0));
  reg(R_V0) = psp_load_u32(image + SAVE_IMAGE_STAMP) == psp_load_u32(reg(R_A0) + SAVE_MANAGER_EXPECTED_STAMP) &&
                      psp_load_u32(image + SAVE_IMAGE_STAMP + 4) ==
                          psp_load_u32(reg(R_A0) + SAVE_MANAGER_EXPECTED_STAMP + 4)
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x088c0594 clock_stamp_get: a1 the 8 bytes to receive the stamp (a0 not used): day, hour,
// minute and second in the first word, the year's low byte and the month in the second. Frame:
// the date-time at sp+0 (16 bytes); s0 the destination across the call.
constexpr kit::frame_layout CLOCK_STAMP_GET_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(clock_stamp_get);
KIT_BODY(clock_stamp_get) {
  KIT_BEGIN(clock_stamp_get);
  KIT_FRAME_OPEN(CLOCK_STAMP_GET_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(1, sceRtcGetCurrentClockLocalTime);
  psp_store_u32(reg(R_S0), (psp_load_u16(reg(R_SP) + 4) & 0xFF) | (psp_load_u16(reg(R_SP) + 6) & 0xFF) << 8 |
                               (psp_load_u16(reg(R_SP) + 8) & 0xFF) << 16 |
                               (psp_load_u16(reg(R_SP) + 10) & 0xFF) << 24);
  psp_store_u32(reg(R_S0) + 4, (psp_load_u16(reg(R_SP)) & 0xFF) | (psp_load_u16(reg(R_SP) + 2) & 0xFF) << 8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c0420 block_checksum_verify: a0 SaveManager; v0 = 1 when the wrapping sum of the second
// block's first 115,708 words equals its checksum word, else 0. The loop at 0x088c0438 runs on
// a1 = the block, v1 = the word index, v0 = the sum.
KIT_ENTRIES(block_checksum_verify, inner(0x088c0438));
KIT_BODY(block_checksum_verify) {
  KIT_BEGIN(block_checksum_verify);
  reg(R_A1) = psp_load_u32(reg(R_A0) + SAVE_MANAGER_SECOND_BUFFER);
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x088c0438);  // the summing loop
  while (reg(R_V1) < CHECKED_BLOCK_WORDS) {
    reg(R_V0) = kit::add(reg(R_V0), psp_load_u32(reg(R_A1) + 4 * reg(R_V1)));
    reg(R_V1) += 1;
  }
  reg(R_V0) = reg(R_V0) == psp_load_u32(reg(R_A1) + CHECKED_BLOCK_SUM) ? 1 : 0;
  KIT_RETURN();
  KIT_END();
}

// Starts a worker thread on the SaveManager in s0: the thread created with NAME and ENTRY, its
// id kept at ID_FIELD, and started with the SaveManager's address as its 4-byte argument block
// (the slot at sp+16, which the firmware copies onto the new thread's stack).
#define START_WORKER(N, NAME, ENTRY, ID_FIELD)        \
  reg(R_A0) = (NAME);                                 \
  reg(R_A1) = (ENTRY);                                \
  reg(R_A2) = WORKER_PRIORITY;                        \
  reg(R_A3) = WORKER_STACK;                           \
  reg(R_T0) = 0;                                      \
  reg(R_T1) = 0;                                      \
  KIT_IMPORT_NOADDR(N##1, sceKernelCreateThread);     \
  psp_store_u32(reg(R_S0) + (ID_FIELD), reg(R_V0));   \
  psp_store_u32(reg(R_SP) + 16, reg(R_S0));           \
  reg(R_A0) = psp_load_u32(reg(R_S0) + (ID_FIELD));   \
  reg(R_A1) = 4;                                      \
  reg(R_A2) = reg(R_SP) + 16;                         \
  KIT_IMPORT_NOADDR(N##2, sceKernelStartThread)

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 20}, {R_RA, 24}}};

// 0x088c3054 save_seal_worker_start: a0 SaveManager; v0 = what sceKernelStartThread returns.
// The busy byte is set before the thread exists. s0 the SaveManager across the calls.
KIT_ENTRIES(save_seal_worker_start);
KIT_BODY(save_seal_worker_start) {
  KIT_BEGIN(save_seal_worker_start);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_WORKER_BUSY, 1);
  START_WORKER(1, SEAL_WORKER_NAME, save_seal_worker::address, SAVE_MANAGER_SEAL_THREAD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c30b8 save_verify_worker_start: a0 SaveManager, a1 mode (low byte), a2 buffer selector
// (0 the save image, else the second buffer, fixed now); v0 = what sceKernelStartThread
// returns. s0 the SaveManager across the calls.
KIT_ENTRIES(save_verify_worker_start);
KIT_BODY(save_verify_worker_start) {
  KIT_BEGIN(save_verify_worker_start);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_WORKER_BUSY, 1);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_CHECK_MODE, reg(R_A1) & 0xFF);
  psp_store_u32(reg(R_S0) + SAVE_MANAGER_CHECK_IMAGE,
                psp_load_u32(reg(R_S0) + (reg(R_A2) == 0 ? SAVE_MANAGER_IMAGE_BUFFER : SAVE_MANAGER_SECOND_BUFFER)));
  START_WORKER(1, VERIFY_WORKER_NAME, save_verify_worker::address, SAVE_MANAGER_VERIFY_THREAD);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c2fd8 save_seal_worker: the seal thread's entry (a1 its argument block, the SaveManager's
// address). Seals the image, clears the busy byte and ends the thread. s0 the SaveManager.
KIT_ENTRIES(save_seal_worker);
KIT_BODY(save_seal_worker) {
  KIT_BEGIN(save_seal_worker);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, save_image_seal);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_WORKER_BUSY, 0);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(2, sceKernelExitDeleteThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c3010 save_verify_worker: the verify thread's entry (a1 its argument block). Checks the
// image chosen at the start, writes the result byte before it clears the busy byte, and ends
// the thread. s0 the SaveManager.
KIT_ENTRIES(save_verify_worker);
KIT_BODY(save_verify_worker) {
  KIT_BEGIN(save_verify_worker);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + SAVE_MANAGER_CHECK_IMAGE);
  reg(R_A2) = psp_load_u8(reg(R_S0) + SAVE_MANAGER_CHECK_MODE);
  KIT_CALL_NOADDR(1, save_image_verify_decode);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_CHECK_RESULT, reg(R_V0) & 0xFF);
  psp_store_u8(reg(R_S0) + SAVE_MANAGER_WORKER_BUSY, 0);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(2, sceKernelExitDeleteThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
