// Status commands the driver answers at once on the caller's thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/intr_lock.h"

namespace game::eboot {
namespace {

u32& reg(int r) { return kit::reg(r); }

// VoiceStatusReply fields written here.
constexpr u32 VOICE_STATUS_RESULT = 0;
constexpr u32 VOICE_STATUS_MATCHING_COUNT = 18;  // byte

constexpr u32 COUNT_EVERY_STATE = 0;

}  // namespace

// 0x088a16a4 voice_count_query: a0 = VoiceStatusReply, a1 = the request's ToneParams. Stores the
// number of matching active voices (any state) at +18 and 0 at +0, under the lock; v0 = the word
// at +0. 16-byte frame (our choice), s0 = the reply.
KIT_BODY(voice_count_query) {
  KIT_BEGIN(voice_count_query);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  kit::save(R_S1, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  SOUND_INTR_LOCK_ENTER(1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = COUNT_EVERY_STATE;
  KIT_CALL_NOADDR(2, voice_count_matching);
  psp_store_u8(reg(R_S0) + VOICE_STATUS_MATCHING_COUNT, reg(R_V0));
  psp_store_u32(reg(R_S0) + VOICE_STATUS_RESULT, 0);
  SOUND_INTR_LOCK_LEAVE(3);
  reg(R_V0) = psp_load_u32(reg(R_S0) + VOICE_STATUS_RESULT);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
