// Status commands the driver answers at once on the caller's thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/driver_voice.h"
#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game_records/eboot/voice_status_reply.h"

namespace game::eboot {
namespace {

constexpr u32 COUNT_EVERY_STATE = 0;

u32 voice_bit(u32 voice) { return psp_load_u32(psp_load_u32(voice + VOICE_SLOT_CHANNEL) + SAS_VOICE_SLOT_VOICE_BIT); }

}  // namespace

// 0x088a1554 voice_status_query: a0 = VoiceStatusReply. The voice bits of the active and of the
// free list, each walk under the lock (released between them), then both counts read without
// it; +0 = 0 and v0 = 0. 32-byte frame (our choice): s0 = the reply, s1 = the bits being
// gathered, s2 = the walk's voice; the active bits wait in s3.
constexpr kit::frame_layout VOICE_STATUS_QUERY_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_ENTRIES(voice_status_query, inner(0x088a15b0), inner(0x088a162c));
KIT_BODY(voice_status_query) {
  KIT_BEGIN(voice_status_query);
  KIT_FRAME_OPEN(VOICE_STATUS_QUERY_FRAME);
  reg(R_S0) = reg(R_A0);
  SOUND_INTR_LOCK_ENTER(1);
  reg(R_S1) = 0;
  KIT_CALL_NOADDR(2, voice_list_first_active);
  reg(R_S2) = reg(R_V0);
  KIT_LABEL(0x088a15b0);  // voice_status_or_active: the active walk
  while (reg(R_S2) != 0) {
    reg(R_S1) |= voice_bit(reg(R_S2));
    KIT_CALL_NOADDR(3, voice_list_next_active);
    reg(R_S2) = reg(R_V0);
  }
  reg(R_S3) = reg(R_S1);
  SOUND_INTR_LOCK_LEAVE(4);
  SOUND_INTR_LOCK_ENTER(5);
  reg(R_S1) = 0;
  KIT_CALL_NOADDR(6, voice_list_first_free);
  reg(R_S2) = reg(R_V0);
  KIT_LABEL(0x088a162c);  // voice_status_or_free: the free walk
  while (reg(R_S2) != 0) {
    reg(R_S1) |= voice_bit(reg(R_S2));
    KIT_CALL_NOADDR(7, voice_list_next_free);
    reg(R_S2) = reg(R_V0);
  }
  SOUND_INTR_LOCK_LEAVE(8);
  psp_store_u32(reg(R_S0) + VOICE_STATUS_REPLY_FREE_BITS, reg(R_S1));
  psp_store_u32(reg(R_S0) + VOICE_STATUS_REPLY_ACTIVE_BITS, reg(R_S3));
  KIT_CALL_NOADDR(9, voice_list_free_count);
  psp_store_u8(reg(R_S0) + VOICE_STATUS_REPLY_FREE_COUNT, reg(R_V0));
  KIT_CALL_NOADDR(10, voice_list_active_count);
  psp_store_u8(reg(R_S0) + VOICE_STATUS_REPLY_ACTIVE_COUNT, reg(R_V0));
  psp_store_u32(reg(R_S0) + VOICE_STATUS_REPLY_RESULT, 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a16a4 voice_count_query: a0 = VoiceStatusReply, a1 = the request's ToneParams. Stores the
// number of matching active voices (any state) at +18 and 0 at +0, under the lock; v0 = the word
// at +0. 16-byte frame (our choice), s0 = the reply.
constexpr kit::frame_layout VOICE_COUNT_QUERY_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(voice_count_query) {
  KIT_BEGIN(voice_count_query);
  KIT_FRAME_OPEN(VOICE_COUNT_QUERY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  SOUND_INTR_LOCK_ENTER(1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = COUNT_EVERY_STATE;
  KIT_CALL_NOADDR(2, voice_count_matching);
  psp_store_u8(reg(R_S0) + VOICE_STATUS_REPLY_MATCHING_COUNT, reg(R_V0));
  psp_store_u32(reg(R_S0) + VOICE_STATUS_REPLY_RESULT, 0);
  SOUND_INTR_LOCK_LEAVE(3);
  reg(R_V0) = psp_load_u32(reg(R_S0) + VOICE_STATUS_REPLY_RESULT);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
