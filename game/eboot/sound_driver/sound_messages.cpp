// Messages to the sound driver: their delivery to the voice layer's dispatcher, the serial
// numbers they carry, and the 64-slot queue that game threads post into and the driver's update
// flushes once per frame.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sound_messages.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// Texts in the game's data.

constexpr u32 ERROR_QUEUE_FULL = 0x80000010;

u32 queue_slot(u32 index) { return SOUND_MESSAGE_QUEUE + SOUND_MESSAGE_SLOT_SIZE * index; }

}  // namespace

// 0x088a464c sound_init_noop
KIT_BODY(sound_init_noop) {
  KIT_ENTER(sound_init_noop);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a4654 sound_message_deliver: a0 kind, a1 payload, a2 length. Fills the kind's request
// and reply buffers with 0xFF, copies at most 64 payload bytes (none without buffers) and runs the dispatcher on them;
// v0 = the reply buffer (0 for a kind without buffers). 48-byte frame (our choice): the
// dispatcher's ninth argument at +0, ra +44, s0 kind +40, s1 request +36, s2 request size +32,
// s3 reply +28, s4 reply size +24, s5 payload +20, s6 copy length +16.
constexpr kit::frame_layout SOUND_MESSAGE_DELIVER_FRAME{
    48, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}, {R_S3, 28}, {R_S4, 24}, {R_S5, 20}, {R_S6, 16}}};
KIT_BODY(sound_message_deliver) {
  KIT_BEGIN(sound_message_deliver);
  KIT_FRAME_OPEN(SOUND_MESSAGE_DELIVER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S5) = reg(R_A1);
  if (reg(R_S0) == SOUND_MESSAGE_STATUS) {
    reg(R_S1) = SOUND_STATUS_REQUEST;
    reg(R_S2) = SOUND_REQUEST_SIZE;
    reg(R_S3) = SOUND_STATUS_REPLY;
    reg(R_S4) = SOUND_STATUS_REPLY_SIZE;
  } else if (reg(R_S0) == SOUND_MESSAGE_QUEUED || reg(R_S0) == SOUND_MESSAGE_QUEUED_COUNTED ||
             reg(R_S0) == SOUND_MESSAGE_START) {
    reg(R_S1) = SOUND_COMMAND_REQUEST;
    reg(R_S2) = SOUND_REQUEST_SIZE;
    reg(R_S3) = SOUND_COMMAND_REPLY;
    reg(R_S4) = SOUND_COMMAND_REPLY_SIZE;
  } else {
    reg(R_S1) = 0;
    reg(R_S2) = 0;
    reg(R_S3) = 0;
    reg(R_S4) = 0;
  }
  // At most the request buffer's size: a kind without buffers copies nothing (rather than
  // writing the payload to guest address 0).
  reg(R_S6) = reg(R_A2) < reg(R_S2) ? reg(R_A2) : reg(R_S2);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0xFF;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0xFF;
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(3, memcpy);
  psp_store_u32(reg(R_SP) + 0, 0);  // the ninth argument
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = reg(R_S2);
  reg(R_T1) = reg(R_S3);
  reg(R_T2) = reg(R_S4);
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(4, sound_message_dispatch);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088a4a30 serial_id_init: once only; v0 = 0. 16-byte frame (our choice).
KIT_BODY(serial_id_init) {
  KIT_BEGIN(serial_id_init);
  if (psp_load_u32(SERIAL_ID_READY) != 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  SOUND_INTR_LOCK_ENTER(1);
  psp_store_u32(SERIAL_ID_COUNTER, 0);
  SOUND_INTR_LOCK_LEAVE(2);
  psp_store_u32(SERIAL_ID_READY, 1);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4ac0 serial_id_next: v0 = the next serial number, never 0 (the counter wraps past it).
// 16-byte frame (our choice), the number kept in s0 across the lock's leave.
constexpr kit::frame_layout SERIAL_ID_NEXT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(serial_id_next) {
  KIT_BEGIN(serial_id_next);
  KIT_FRAME_OPEN(SERIAL_ID_NEXT_FRAME);
  SOUND_INTR_LOCK_ENTER(1);
  reg(R_S0) = psp_load_u32(SERIAL_ID_COUNTER);
  psp_store_u32(SERIAL_ID_COUNTER, reg(R_S0) + 1);
  if (reg(R_S0) == 0) {
    reg(R_S0) = psp_load_u32(SERIAL_ID_COUNTER);
    psp_store_u32(SERIAL_ID_COUNTER, reg(R_S0) + 1);
  }
  SOUND_INTR_LOCK_LEAVE(2);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a59fc message_queue_create: the queue's binary semaphore, then an empty queue; v0 = 0.
// 16-byte frame (our choice).
KIT_BODY(message_queue_create) {
  KIT_BEGIN(message_queue_create);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = QUEUE_SEMA_NAME;
  reg(R_A1) = 0x100;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateSema);
  psp_store_u32(MESSAGE_QUEUE_SEMA, reg(R_V0));  // not checked
  KIT_CALL_NOADDR(2, message_queue_clear);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5a3c message_queue_clear: under the semaphore and the lock. 16-byte frame (our choice).
KIT_BODY(message_queue_clear) {
  KIT_BEGIN(message_queue_clear);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelWaitSema);
  SOUND_INTR_LOCK_ENTER(2);
  for (u32 i = 0; i < SOUND_MESSAGE_SLOT_SIZE * SOUND_MESSAGE_QUEUE_SLOTS; i += 4) {
    psp_store_u32(SOUND_MESSAGE_QUEUE + i, 0);
  }
  psp_store_u32(MESSAGE_QUEUE_WRITE, 0);
  psp_store_u32(MESSAGE_QUEUE_READ, 0);
  psp_store_u32(MESSAGE_QUEUE_COUNT, 0);
  psp_store_u32(MESSAGE_QUEUE_KIND2_COUNT, 0);
  SOUND_INTR_LOCK_LEAVE(3);
  reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(4, sceKernelSignalSema);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5afc message_queue_check_full: v0 = 0x80000010 (with three lines printed) when all 64
// slots are taken, else 0. 16-byte frame (our choice).
KIT_BODY(message_queue_check_full) {
  KIT_BEGIN(message_queue_check_full);
  if (psp_load_u32(MESSAGE_QUEUE_COUNT) != SOUND_MESSAGE_QUEUE_SLOTS) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_HEAD;
  KIT_CALL_NOADDR(1, printf);
  reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_PLACE;
  KIT_CALL_NOADDR(2, printf);
  reg(R_A0) = TEXT_QUEUE_FULL;
  KIT_CALL_NOADDR(3, printf);
  reg(R_V0) = ERROR_QUEUE_FULL;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5b50 message_queue_post: a0 kind, a1 message, a2 payload length. v0 = the message's
// serial id once queued (assigned here when its word +4 is 0), 0 when the queue is full; three
// lines are printed whenever this call assigned no serial id. 32-byte frame (our choice): ra +28,
// s0 kind +24, s1 message +20, s2 length +16, s3 "serial assigned" +12, s4 "queued" +8.
constexpr kit::frame_layout MESSAGE_QUEUE_POST_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(message_queue_post) {
  KIT_BEGIN(message_queue_post);
  KIT_FRAME_OPEN(MESSAGE_QUEUE_POST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelWaitSema);
  SOUND_INTR_LOCK_ENTER(2);
  KIT_CALL_NOADDR(3, message_queue_check_full);
  if (!kit::slt(reg(R_V0), 0)) {
    if (psp_load_u32(reg(R_S1) + ENGINE_COMMAND_SERIAL) == 0) {
      KIT_CALL_NOADDR(4, serial_id_next);
      psp_store_u32(reg(R_S1) + ENGINE_COMMAND_SERIAL, reg(R_V0));
      reg(R_S3) = 1;
    }
    {
      const u32 slot = queue_slot(psp_load_u32(MESSAGE_QUEUE_WRITE));
      psp_store_u32(slot + SOUND_MESSAGE_SLOT_KIND, reg(R_S0));
      psp_store_u32(slot + SOUND_MESSAGE_SLOT_LENGTH, reg(R_S2));
      for (u32 i = 0; i < SOUND_MESSAGE_PAYLOAD_MAX; ++i) psp_store_u8(slot + SOUND_MESSAGE_SLOT_PAYLOAD + i, 0);
      // A length past the payload would run into the next slot (or past the ring): the copy
      // stops at the payload's 64 bytes.
      const u32 n = reg(R_S2) < SOUND_MESSAGE_PAYLOAD_MAX ? reg(R_S2) : SOUND_MESSAGE_PAYLOAD_MAX;
      for (u32 i = 0; i < n; ++i) {
        psp_store_u8(slot + SOUND_MESSAGE_SLOT_PAYLOAD + i, psp_load_u8(reg(R_S1) + i));
      }
    }
    psp_store_u32(MESSAGE_QUEUE_WRITE, (psp_load_u32(MESSAGE_QUEUE_WRITE) + 1) & (SOUND_MESSAGE_QUEUE_SLOTS - 1));
    psp_store_u32(MESSAGE_QUEUE_COUNT, psp_load_u32(MESSAGE_QUEUE_COUNT) + 1);
    if (reg(R_S0) == SOUND_MESSAGE_QUEUED_COUNTED) {
      psp_store_u32(MESSAGE_QUEUE_KIND2_COUNT, psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT) + 1);
    }
    reg(R_S4) = 1;
  }
  SOUND_INTR_LOCK_LEAVE(5);
  if (reg(R_S3) == 0) {
    reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_HEAD;
    KIT_CALL_NOADDR(6, printf);
    reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_PLACE;
    KIT_CALL_NOADDR(7, printf);
    reg(R_A0) = TEXT_QUEUE_FULL;
    KIT_CALL_NOADDR(8, printf);
  }
  reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(9, sceKernelSignalSema);
  reg(R_V0) = reg(R_S4) != 0 ? psp_load_u32(reg(R_S1) + ENGINE_COMMAND_SERIAL) : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5d38 message_queue_flush: delivers the queued messages oldest first until one is
// refused (a negative first reply word: it stays at the head). v0 = the messages left; 0 when
// the semaphore is taken. 16-byte frame (our choice): ra +12, s0 messages to deliver +8, s1 the
// slot +4.
constexpr kit::frame_layout MESSAGE_QUEUE_FLUSH_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(message_queue_flush) {
  KIT_BEGIN(message_queue_flush);
  KIT_FRAME_OPEN(MESSAGE_QUEUE_FLUSH_FRAME);
  reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(1, sceKernelPollSema);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_S0) = psp_load_u32(MESSAGE_QUEUE_COUNT);
    while (reg(R_S0) != 0) {
      SOUND_INTR_LOCK_ENTER(2);
      reg(R_S1) = queue_slot(psp_load_u32(MESSAGE_QUEUE_READ));
      reg(R_A0) = psp_load_u32(reg(R_S1) + SOUND_MESSAGE_SLOT_KIND);
      reg(R_A1) = reg(R_S1) + SOUND_MESSAGE_SLOT_PAYLOAD;
      reg(R_A2) = psp_load_u32(reg(R_S1) + SOUND_MESSAGE_SLOT_LENGTH);
      KIT_CALL_NOADDR(3, sound_message_deliver);
      psp_store_u32(reg(R_SP) + 0, psp_load_u32(reg(R_V0)));  // the status, kept over the leave
      SOUND_INTR_LOCK_LEAVE(4);
      if (kit::slt(psp_load_u32(reg(R_SP) + 0), 0)) {
        reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_HEAD;
        KIT_CALL_NOADDR(5, printf);
        reg(R_A0) = SOUND_MESSAGES_TEXT_ERROR_PLACE;
        KIT_CALL_NOADDR(6, printf);
        reg(R_A0) = TEXT_DELIVERY_REFUSED;
        KIT_CALL_NOADDR(7, printf);
        break;
      }
      psp_store_u32(MESSAGE_QUEUE_COUNT, psp_load_u32(MESSAGE_QUEUE_COUNT) - 1);
      if (psp_load_u32(reg(R_S1) + SOUND_MESSAGE_SLOT_KIND) == SOUND_MESSAGE_QUEUED_COUNTED) {
        psp_store_u32(MESSAGE_QUEUE_KIND2_COUNT, psp_load_u32(MESSAGE_QUEUE_KIND2_COUNT) - 1);
      }
      psp_store_u32(MESSAGE_QUEUE_READ, (psp_load_u32(MESSAGE_QUEUE_READ) + 1) & (SOUND_MESSAGE_QUEUE_SLOTS - 1));
      reg(R_S0) -= 1;
    }
    reg(R_A0) = psp_load_u32(MESSAGE_QUEUE_SEMA);
    reg(R_A1) = 1;
    KIT_IMPORT_NOADDR(8, sceKernelSignalSema);
    reg(R_V0) = psp_load_u32(MESSAGE_QUEUE_COUNT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5ecc message_send_direct: a0 kind, a1 payload, a2 length. Kind 777 goes straight to
// sound_message_deliver (its reply buffer comes back); any other kind: v0 = 0.
KIT_BODY(message_send_direct) {
  KIT_BEGIN(message_send_direct);
  if (reg(R_A0) == SOUND_MESSAGE_START) KIT_TAIL(sound_message_deliver);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088a5ef8 message_send_locked: a0 kind, a1 payload, a2 length. Kind 100 is delivered under the
// lock and its reply's first 20 bytes are copied to 0x09a0eb54, which is returned; any other
// kind: v0 = 0. 16-byte frame (our choice).
constexpr kit::frame_layout MESSAGE_SEND_LOCKED_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(message_send_locked) {
  KIT_BEGIN(message_send_locked);
  if (reg(R_A0) != SOUND_MESSAGE_STATUS) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MESSAGE_SEND_LOCKED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  SOUND_INTR_LOCK_ENTER(1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, sound_message_deliver);
  for (u32 i = 0; i < MESSAGE_REPLY_COPY_SIZE; i += 4) {
    psp_store_u32(MESSAGE_REPLY_COPY + i, psp_load_u32(reg(R_V0) + i));
  }
  SOUND_INTR_LOCK_LEAVE(3);
  reg(R_V0) = MESSAGE_REPLY_COPY;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
