// The sound library's command queue (a ring of 64-byte messages from the game's threads to the
// sound thread, each access with thread dispatch suspended), the posting of commands under the
// engine's interrupt lock, the two requests answered at once, and the library's reset.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sound_engine.h"

namespace game::eboot {

namespace {

u32 queue_word(u32 field) { return psp_load_u32(COMMAND_QUEUE + field); }
void set_queue_word(u32 field, u32 value) { psp_store_u32(COMMAND_QUEUE + field, value); }

// The codes that post queues: 0x10000000..0x1000000d without 0x10000005.
bool queued_code(u32 code) { return code - 0x10000000 <= 0xd && code != 0x10000005; }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0889f07c command_queue_init: the slots cleared and the ring emptied; v0 as memset left it.
// Frame of 16 bytes (ra +12).
KIT_BODY(command_queue_init) {
  KIT_BEGIN(command_queue_init);
  KIT_FRAME_OPEN(FRAME16_RA);
  kit::reg(R_A0) = COMMAND_BUFFER;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = COMMAND_QUEUE_SLOTS * COMMAND_QUEUE_SLOT_SIZE;
  KIT_CALL_NOADDR(1, memset);
  set_queue_word(COMMAND_QUEUE_WRITE, 0);
  set_queue_word(COMMAND_QUEUE_READ, 0);
  set_queue_word(COMMAND_QUEUE_COUNT, 0);
  set_queue_word(COMMAND_QUEUE_CAPACITY, COMMAND_QUEUE_SLOTS);
  set_queue_word(COMMAND_QUEUE_BUFFER, COMMAND_BUFFER);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f0d8 command_queue_put: a0 queue number (0), a1 message, a2 its size (at most 64). v0 =
// the new count, 0x80000019 for another queue, 0x8000001A (after three lines) when full. Frame
// of 32 bytes: ra +28, s0 +24 a0, s1 +20 a1, s2 +16 a2, s3 +12 the dispatch state, s4 +8 the
// result.
constexpr kit::frame_layout FRAME_OF_COMMAND_QUEUE_PUT{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(command_queue_put) {
  KIT_BEGIN(command_queue_put);
  KIT_FRAME_OPEN(FRAME_OF_COMMAND_QUEUE_PUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S0) != 0) {
    kit::reg(R_S4) = SOUND_ERROR_QUEUE_NUMBER;
  } else if (queue_word(COMMAND_QUEUE_COUNT) == queue_word(COMMAND_QUEUE_CAPACITY)) {
    kit::reg(R_A0) = SOUND_QUEUE_FULL_LINES[0];
    KIT_CALL_NOADDR(2, printf);
    kit::reg(R_A0) = SOUND_QUEUE_FULL_LINES[1];
    KIT_CALL_NOADDR(3, printf);
    kit::reg(R_A0) = SOUND_QUEUE_FULL_LINES[2];
    KIT_CALL_NOADDR(4, printf);
    kit::reg(R_S4) = SOUND_ERROR_QUEUE_FULL;
  } else {
    kit::reg(R_A0) = queue_word(COMMAND_QUEUE_BUFFER) + COMMAND_QUEUE_SLOT_SIZE * queue_word(COMMAND_QUEUE_WRITE);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    KIT_CALL_NOADDR(5, memcpy);
    kit::reg(R_S4) = queue_word(COMMAND_QUEUE_COUNT) + 1;
    set_queue_word(COMMAND_QUEUE_COUNT, kit::reg(R_S4));
    kit::divu(queue_word(COMMAND_QUEUE_WRITE) + 1, queue_word(COMMAND_QUEUE_CAPACITY));
    set_queue_word(COMMAND_QUEUE_WRITE, guest_regs.hi);
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_IMPORT_NOADDR(6, sceKernelResumeDispatchThread);
  kit::reg(R_V0) = kit::reg(R_S4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f1cc command_queue_get: a0 queue number (0), a1 a 64-byte destination. v0 = the new
// count, 0x80000019 for another queue, 0x8000001B when empty. Frame of 32 bytes: ra +28, s0 +24
// a0, s1 +20 a1, s3 +12 the dispatch state, s4 +8 the result.
constexpr kit::frame_layout FRAME_OF_COMMAND_QUEUE_GET{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(command_queue_get) {
  KIT_BEGIN(command_queue_get);
  KIT_FRAME_OPEN(FRAME_OF_COMMAND_QUEUE_GET);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S0) != 0) {
    kit::reg(R_S4) = SOUND_ERROR_QUEUE_NUMBER;
  } else if (queue_word(COMMAND_QUEUE_COUNT) == 0) {
    kit::reg(R_S4) = SOUND_ERROR_QUEUE_EMPTY;
  } else {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = queue_word(COMMAND_QUEUE_BUFFER) + COMMAND_QUEUE_SLOT_SIZE * queue_word(COMMAND_QUEUE_READ);
    kit::reg(R_A2) = COMMAND_QUEUE_SLOT_SIZE;
    KIT_CALL_NOADDR(2, memcpy);
    kit::reg(R_S4) = queue_word(COMMAND_QUEUE_COUNT) - 1;
    set_queue_word(COMMAND_QUEUE_COUNT, kit::reg(R_S4));
    kit::divu(queue_word(COMMAND_QUEUE_READ) + 1, queue_word(COMMAND_QUEUE_CAPACITY));
    set_queue_word(COMMAND_QUEUE_READ, guest_regs.hi);
  }
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_IMPORT_NOADDR(3, sceKernelResumeDispatchThread);
  kit::reg(R_V0) = kit::reg(R_S4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0_S1_S2{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}}};

// 0x0889f764 sound_command_post: a1 EngineCommand, a2 result word. A queued code goes into the
// queue under the engine's interrupt lock (the put's result is ours); 0 and 0x30000000 do
// nothing; any other code is reported. Frame of 32 bytes: ra +28, s0 +24 a1, s1 +20 a2, s2 +16
// the result.
KIT_BODY(sound_command_post) {
  KIT_BEGIN(sound_command_post);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S2) = 0;
  if (queued_code(psp_load_u32(kit::reg(R_S0)))) {
    SOUND_INTR_LOCK_ENTER(1);
    kit::reg(R_A0) = 0;
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = COMMAND_QUEUE_SLOT_SIZE;
    KIT_CALL_NOADDR(2, command_queue_put);
    kit::reg(R_S2) = kit::reg(R_V0);
    SOUND_INTR_LOCK_LEAVE(3);
  } else if (psp_load_u32(kit::reg(R_S0)) != SOUND_COMMAND_NONE && psp_load_u32(kit::reg(R_S0)) != 0) {
    kit::reg(R_A0) = SOUND_REQUEST_BAD_CODE_LINES[0];
    KIT_CALL_NOADDR(4, printf);
    kit::reg(R_A0) = SOUND_REQUEST_BAD_CODE_LINES[1];
    KIT_CALL_NOADDR(5, printf);
    kit::reg(R_A0) = SOUND_POST_BAD_CODE_LINE;
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0));
    KIT_CALL_NOADDR(6, printf);
  }
  psp_store_u32(kit::reg(R_S1), kit::reg(R_S2));
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f8f4 sound_command_immediate: a1 request, a2 reply record (its first word gets the
// result). The status request's result is kept; the count request always answers 0. Frame of
// 32 bytes: ra +28, s0 +24 a1, s1 +20 a2, s2 +16 the result.
KIT_BODY(sound_command_immediate) {
  KIT_BEGIN(sound_command_immediate);
  KIT_FRAME_OPEN(FRAME32_RA_S0_S1_S2);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S2) = 0;
  if (psp_load_u32(kit::reg(R_S0)) == SOUND_COMMAND_STATUS) {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, engine_status_query);
    kit::reg(R_S2) = kit::reg(R_V0);
  } else if (psp_load_u32(kit::reg(R_S0)) == SOUND_COMMAND_COUNT) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S0) + 8;
    KIT_CALL_NOADDR(2, engine_count_query);
  } else {
    kit::reg(R_A0) = SOUND_REQUEST_BAD_CODE_LINES[0];
    KIT_CALL_NOADDR(3, printf);
    kit::reg(R_A0) = SOUND_REQUEST_BAD_CODE_LINES[1];
    KIT_CALL_NOADDR(4, printf);
    kit::reg(R_A0) = SOUND_IMMEDIATE_BAD_CODE_LINE;
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0));
    KIT_CALL_NOADDR(5, printf);
  }
  psp_store_u32(kit::reg(R_S1), kit::reg(R_S2));
  kit::reg(R_V0) = kit::reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889f9a0 sound_engine_reset: a0 the library's parameter word, kept; then the library's
// reset (slots, voice pool, this queue and the rest). v0 = 0. Frame of 16 bytes (ra +12).
KIT_BODY(sound_engine_reset) {
  KIT_BEGIN(sound_engine_reset);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(WAVE_BANK_BASE, kit::reg(R_A0));
  KIT_CALL_NOADDR(1, engine_state_reset);
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
