// Three small request builders of the sound driver: the start message (delivered at once), the
// output flag and a part fade (both queued for the driver's tick).
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/sound_messages.h"

namespace game::eboot {
namespace {

constexpr u32 COMMAND_DRIVER_FLAG = 0x10000009;
constexpr u32 COMMAND_PART_FADE = 0x1000000B;
constexpr u32 EVERY_PART = 255;

// The message is built at +16 of a 48-byte frame (our choice), ra at +44.
constexpr u32 FRAME = 48;
constexpr u32 FRAME_MESSAGE = 16;

void zero_message(u32 length) {
  for (u32 i = 0; i < length; ++i) psp_store_u8(kit::reg(R_SP) + FRAME_MESSAGE + i, 0);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME_LAYOUT{FRAME, {{R_RA, 44}}};

// 0x088a658c driver_start_send: a0 = the start argument. v0 = the first word of the kind-777
// reply.
KIT_BODY(driver_start_send) {
  KIT_BEGIN(driver_start_send);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  zero_message(12);
  psp_store_u32(reg(R_SP) + FRAME_MESSAGE + 8, reg(R_A0));
  reg(R_A0) = SOUND_MESSAGE_START;
  reg(R_A1) = reg(R_SP) + FRAME_MESSAGE;
  reg(R_A2) = 12;
  KIT_CALL_NOADDR(1, message_send_direct);
  reg(R_V0) = psp_load_u32(reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a65d4 driver_flag_post: a0 = flag (bit 0). v0 = the serial id, 0 when the queue is full.
KIT_BODY(driver_flag_post) {
  KIT_BEGIN(driver_flag_post);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  zero_message(12);
  psp_store_u32(reg(R_SP) + FRAME_MESSAGE + ENGINE_COMMAND_CODE, COMMAND_DRIVER_FLAG);
  psp_store_u8(reg(R_SP) + FRAME_MESSAGE + 8, reg(R_A0) & 1);
  reg(R_A0) = SOUND_MESSAGE_QUEUED;
  reg(R_A1) = reg(R_SP) + FRAME_MESSAGE;
  reg(R_A2) = 12;
  KIT_CALL_NOADDR(1, message_queue_post);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6628 part_fade_post: a0 = part 0..15 (255 = every part; any other value keeps its low
// four bits), a1 = target level (low seven bits), a2 = step. v0 = the serial id, 0 when full.
KIT_BODY(part_fade_post) {
  KIT_BEGIN(part_fade_post);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  zero_message(20);
  psp_store_u32(reg(R_SP) + FRAME_MESSAGE + ENGINE_COMMAND_CODE, COMMAND_PART_FADE);
  psp_store_u8(reg(R_SP) + FRAME_MESSAGE + 8, reg(R_A0) == EVERY_PART ? EVERY_PART : reg(R_A0) & 0xF);
  psp_store_u32(reg(R_SP) + FRAME_MESSAGE + 12, reg(R_A2));
  psp_store_u8(reg(R_SP) + FRAME_MESSAGE + 16, reg(R_A1) & 0x7F);
  reg(R_A0) = SOUND_MESSAGE_QUEUED;
  reg(R_A1) = reg(R_SP) + FRAME_MESSAGE;
  reg(R_A2) = 20;
  KIT_CALL_NOADDR(1, message_queue_post);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
