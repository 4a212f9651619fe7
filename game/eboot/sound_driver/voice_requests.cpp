// The queued voice requests: ToneParams records built on the caller's stack, checked and posted
// into the sound message queue as release, stop, modify, start and effect settings messages; and
// the count query answered at once.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/bank_voice_params.h"
#include "game/eboot/sound_driver/driver_lines.h"
#include "game/eboot/sound_driver/sound_messages.h"
#include "game/eboot/sound_driver/tone_params.h"
#include "game_records/eboot/effect_setting_words.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/voice_command.h"
#include "game_records/eboot/voice_status_reply.h"

namespace game::eboot {
namespace {

constexpr u32 PRIORITY_TOP = 127;
constexpr u32 COMMAND_COUNT = 0x20000002;
constexpr u32 SELECT_NONE = 0xFFFFFFFF;  // a selector argument that selects nothing

constexpr u32 ERROR_SELECTOR_WITHOUT_PART = 0x80000012;
constexpr u32 ERROR_SECOND_WITHOUT_FIRST = 0x80000013;

// Texts in the game's data.

// The builders' frame: the record at sp+16, ra at +44.
constexpr u32 BUILDER_FRAME = 48;
constexpr u32 BUILDER_RECORD = 16;

void zero(u32 address, u32 size) {
  for (u32 i = 0; i < size; i += 4) psp_store_u32(address + i, 0);
}
void copy_words(u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u32(to + 4 * i, psp_load_u32(from + 4 * i));
}
void add_flags(u32 record, u32 flags) {
  psp_store_u16(record + TONE_PARAMS_FLAGS, psp_load_u16(record + TONE_PARAMS_FLAGS) | flags);
}

// The selector of a0 (part or -1), a1 (first byte or -1), a2 (second byte or -1).
void select_by(u32 record, u32 part, u32 first, u32 second) {
  if (part == SELECT_NONE) {
    add_flags(record, TONE_PARAMS_SELECT_NO_PART);
  } else {
    psp_store_u8(record + TONE_PARAMS_PART, part);
    add_flags(record, TONE_PARAMS_SELECT_PART);
  }
  if (first != SELECT_NONE) {
    psp_store_u8(record + TONE_PARAMS_SELECTOR_1, first);
    add_flags(record, TONE_PARAMS_SELECT_SELECTOR_1);
  }
  if (second != SELECT_NONE) {
    psp_store_u8(record + TONE_PARAMS_SELECTOR_2, second);
    add_flags(record, TONE_PARAMS_SELECT_SELECTOR_2);
  }
}

}  // namespace

// 0x088a6d64 tone_params_check: a0 = ToneParams, normalised in place: the priority flag and 127
// when it is missing, else the priority's low seven bits; a selector byte needs a part selection
// and the second needs the first; the key's low seven bits. v0 = 0, or the refusal's code after
// three printed lines. 16-byte frame (our choice): s0 = the error code.
constexpr kit::frame_layout FRAME_OF_TONE_PARAMS_CHECK{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(tone_params_check) {
  KIT_BEGIN(tone_params_check);
  {
    const u32 r = reg(R_A0);
    const u32 flags = psp_load_u16(r + TONE_PARAMS_FLAGS);
    if ((flags & TONE_PARAMS_SELECT_ANY) == 0) {
      add_flags(r, TONE_PARAMS_SELECT_ANY);
      psp_store_u8(r + TONE_PARAMS_PRIORITY, PRIORITY_TOP);
    } else {
      psp_store_u8(r + TONE_PARAMS_PRIORITY, psp_load_u8(r + TONE_PARAMS_PRIORITY) & 0x7F);
    }
    u32 error = 0;
    if ((flags & TONE_PARAMS_SELECT_SELECTOR_1) == 0) {
      if (flags & TONE_PARAMS_SELECT_SELECTOR_2) error = ERROR_SECOND_WITHOUT_FIRST;
    } else if ((flags & (TONE_PARAMS_SELECT_NO_PART | TONE_PARAMS_SELECT_PART | TONE_PARAMS_SELECT_NAMED_PART)) == 0) {
      error = ERROR_SELECTOR_WITHOUT_PART;
    }
    if (error == 0) {
      if (flags & TONE_PARAMS_SELECT_KEY) psp_store_u8(r + TONE_PARAMS_KEY, psp_load_u8(r + TONE_PARAMS_KEY) & 0x7F);
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    reg(R_T0) = error;
  }
  KIT_FRAME_OPEN(FRAME_OF_TONE_PARAMS_CHECK);
  reg(R_S0) = reg(R_T0);
  SOUND_PRINT_LINES(1, VOICE_REQUESTS_TEXT_ERROR_HEAD, VOICE_REQUESTS_TEXT_ERROR_PLACE,
                    reg(R_S0) == ERROR_SELECTOR_WITHOUT_PART ? TEXT_SELECTOR_WITHOUT_PART : TEXT_SECOND_WITHOUT_FIRST);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME64_RA{64, {{R_RA, 60}}};

// 0x088a6e44 voice_request_post: a0 = ToneParams, a1 = code (release, stop or modify). A checked
// copy of the record goes into the queue; v0 = the serial, or 0 (a bad code prints three lines).
// 64-byte frame (our choice): the message at sp+16, ra +60.
KIT_BODY(voice_request_post) {
  KIT_BEGIN(voice_request_post);
  KIT_FRAME_OPEN(FRAME64_RA);
  zero(reg(R_SP) + 16, VOICE_COMMAND_REQUEST_SIZE);
  if (reg(R_A1) != VOICE_COMMAND_RELEASE && reg(R_A1) != VOICE_COMMAND_STOP && reg(R_A1) != VOICE_COMMAND_MODIFY) {
    SOUND_PRINT_LINES(1, VOICE_REQUESTS_TEXT_ERROR_HEAD, VOICE_REQUESTS_TEXT_ERROR_PLACE, TEXT_BAD_CODE);
    reg(R_V0) = 0;
  } else {
    psp_store_u32(reg(R_SP) + 16 + ENGINE_COMMAND_CODE, reg(R_A1));
    copy_words(reg(R_SP) + 16 + VOICE_COMMAND_REQUEST, reg(R_A0), TONE_PARAMS_SIZE / 4);
    reg(R_A0) = reg(R_SP) + 16 + VOICE_COMMAND_REQUEST;
    KIT_CALL_NOADDR(4, tone_params_check);
    if (kit::as_signed(reg(R_V0)) < 0) {
      reg(R_V0) = 0;
    } else {
      reg(R_A0) = SOUND_MESSAGE_QUEUED;
      reg(R_A1) = reg(R_SP) + 16;
      reg(R_A2) = VOICE_COMMAND_REQUEST_SIZE;
      KIT_CALL_NOADDR(5, message_queue_post);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a678c voice_request_release: a0 = ToneParams; posted as a release.
KIT_BODY(voice_request_release) {
  KIT_ENTER(voice_request_release);
  reg(R_A1) = VOICE_COMMAND_RELEASE;
  KIT_TAIL(voice_request_post);
}

// 0x088a6780 voice_request_stop: a0 = ToneParams; posted as a stop.
KIT_BODY(voice_request_stop) {
  KIT_ENTER(voice_request_stop);
  reg(R_A1) = VOICE_COMMAND_STOP;
  KIT_TAIL(voice_request_post);
}

constexpr kit::frame_layout SOUND_VOICE_REQUEST_FRAME{BUILDER_FRAME, {{R_RA, 44}}};
// The builders: a zeroed record on the stack, the selection the arguments give, posted with the
// code; v0 = the serial or 0.
#define SOUND_VOICE_REQUEST(F, CODE, SELECT)       \
  KIT_BODY(F) {                                    \
    KIT_BEGIN(F);                                  \
    KIT_FRAME_OPEN(SOUND_VOICE_REQUEST_FRAME);     \
    {                                              \
      const u32 record = reg(R_SP) + BUILDER_RECORD; \
      zero(record, TONE_PARAMS_SIZE);              \
      SELECT;                                      \
      reg(R_A0) = record;                          \
    }                                              \
    reg(R_A1) = CODE;                              \
    KIT_CALL_NOADDR(1, voice_request_post);        \
    KIT_FRAME_RETURN();                            \
    KIT_END();                                     \
  }

// 0x088a6798 voice_stop_all: every voice.
SOUND_VOICE_REQUEST(voice_stop_all, VOICE_COMMAND_STOP, (void)0)
// 0x088a67d8 voice_release_all: every voice.
SOUND_VOICE_REQUEST(voice_release_all, VOICE_COMMAND_RELEASE, (void)0)
// 0x088a6818 voice_stop_part: a0 = part (its low nibble).
SOUND_VOICE_REQUEST(voice_stop_part, VOICE_COMMAND_STOP,
                    psp_store_u16(record + TONE_PARAMS_FLAGS, TONE_PARAMS_SELECT_PART);
                    psp_store_u8(record + TONE_PARAMS_PART, reg(R_A0) & 0xF))
// 0x088a6868 voice_release_part: a0 = part (its low nibble).
SOUND_VOICE_REQUEST(voice_release_part, VOICE_COMMAND_RELEASE,
                    psp_store_u16(record + TONE_PARAMS_FLAGS, TONE_PARAMS_SELECT_PART);
                    psp_store_u8(record + TONE_PARAMS_PART, reg(R_A0) & 0xF))
// 0x088a68b8 voice_stop_tagged: a0 = the tag (a start request's serial).
SOUND_VOICE_REQUEST(voice_stop_tagged, VOICE_COMMAND_STOP,
                    psp_store_u16(record + TONE_PARAMS_FLAGS, TONE_PARAMS_SELECT_TAG);
                    psp_store_u32(record + TONE_PARAMS_TAG, reg(R_A0)))
// 0x088a68fc voice_release_tagged: a0 = the tag.
SOUND_VOICE_REQUEST(voice_release_tagged, VOICE_COMMAND_RELEASE,
                    psp_store_u16(record + TONE_PARAMS_FLAGS, TONE_PARAMS_SELECT_TAG);
                    psp_store_u32(record + TONE_PARAMS_TAG, reg(R_A0)))
// 0x088a6940 voice_stop_selected: a0 = part or -1, a1, a2 = selector bytes or -1.
SOUND_VOICE_REQUEST(voice_stop_selected, VOICE_COMMAND_STOP, select_by(record, reg(R_A0), reg(R_A1), reg(R_A2)))
// 0x088a69dc voice_release_selected: a0 = part or -1, a1, a2 = selector bytes or -1.
SOUND_VOICE_REQUEST(voice_release_selected, VOICE_COMMAND_RELEASE, select_by(record, reg(R_A0), reg(R_A1), reg(R_A2)))

// 0x088a6ba0 voice_modify_selected: a0-a2 as voice_stop_selected, a3 = ToneModifier; posted as a
// modify with the modifier's values. 48-byte frame (our choice): the record at sp+16, ra +44.
constexpr kit::frame_layout VOICE_MODIFY_SELECTED_FRAME{BUILDER_FRAME, {{R_RA, 44}}};
KIT_BODY(voice_modify_selected) {
  KIT_BEGIN(voice_modify_selected);
  KIT_FRAME_OPEN(VOICE_MODIFY_SELECTED_FRAME);
  zero(reg(R_SP) + BUILDER_RECORD, TONE_PARAMS_SIZE);
  select_by(reg(R_SP) + BUILDER_RECORD, reg(R_A0), reg(R_A1), reg(R_A2));
  reg(R_A0) = reg(R_SP) + BUILDER_RECORD;
  reg(R_A1) = reg(R_A3);
  KIT_CALL_NOADDR(1, tone_params_from_block);
  reg(R_A0) = reg(R_SP) + BUILDER_RECORD;
  reg(R_A1) = VOICE_COMMAND_MODIFY;
  KIT_CALL_NOADDR(2, voice_request_post);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6a78 tone_params_from_block: a0 = ToneParams, a1 = ToneModifier. Each of the mask bits 6
// to 13 that is set stores its value word's low bits in its field and sets the field's flag.
KIT_BODY(tone_params_from_block) {
  KIT_ENTER(tone_params_from_block);
  struct Field {
    u32 bit, offset, width, flag;
  };
  static constexpr Field FIELDS[] = {
      {6, TONE_PARAMS_PRIORITY, 1, TONE_PARAMS_SET_PRIORITY},     {7, TONE_PARAMS_VOLUME, 2, TONE_PARAMS_SET_VOLUME},
      {8, TONE_PARAMS_PAN, 2, TONE_PARAMS_SET_PAN},               {9, TONE_PARAMS_PITCH, 2, TONE_PARAMS_SET_PITCH},
      {10, TONE_PARAMS_BEND, 2, TONE_PARAMS_SET_BEND},            {11, TONE_PARAMS_VOLUME_PERCENT, 1, TONE_PARAMS_SET_VOLUME_PERCENT},
      {12, TONE_PARAMS_MODE, 1, TONE_PARAMS_SET_PAN},             {13, TONE_PARAMS_EFFECT_SEND, 1, TONE_PARAMS_SET_EFFECT_SEND},
  };
  const u32 r = reg(R_A0);
  const u32 m = reg(R_A1);
  for (const Field& f : FIELDS) {
    if ((psp_load_u32(m) & kit::sll(1, f.bit)) == 0) continue;  // the mask is read afresh
    add_flags(r, f.flag);
    const u32 value = psp_load_u32(m + 4 + 4 * f.bit);
    if (f.width == 1) {
      psp_store_u8(r + f.offset, value);
    } else {
      psp_store_u16(r + f.offset, value);
    }
  }
  KIT_RETURN();
}

// 0x088a6c48 voice_request_settings: a0 = six effect setting words, posted unchecked. 64-byte
// frame (our choice): the 32-byte message at sp+16, ra +60, above it.
KIT_BODY(voice_request_settings) {
  KIT_BEGIN(voice_request_settings);
  KIT_FRAME_OPEN(FRAME64_RA);
  zero(reg(R_SP) + 16, VOICE_COMMAND_SETTINGS_SIZE);
  psp_store_u32(reg(R_SP) + 16 + ENGINE_COMMAND_CODE, VOICE_COMMAND_SETTINGS);
  copy_words(reg(R_SP) + 16 + VOICE_COMMAND_REQUEST, reg(R_A0), EFFECT_SETTING_WORDS_COUNT);
  reg(R_A0) = SOUND_MESSAGE_QUEUED;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = VOICE_COMMAND_SETTINGS_SIZE;
  KIT_CALL_NOADDR(1, message_queue_post);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6f30 voice_request_start: a0 = BankVoiceParams, a1 = request ToneParams; both records
// posted unchecked as a start. 96-byte frame (our choice): the message at sp+16, ra +92.
constexpr kit::frame_layout VOICE_REQUEST_START_FRAME{96, {{R_RA, 92}}};
KIT_BODY(voice_request_start) {
  KIT_BEGIN(voice_request_start);
  KIT_FRAME_OPEN(VOICE_REQUEST_START_FRAME);
  zero(reg(R_SP) + 16, VOICE_COMMAND_START_SIZE);
  psp_store_u32(reg(R_SP) + 16 + ENGINE_COMMAND_CODE, VOICE_COMMAND_START);
  psp_store_u32(reg(R_SP) + 16 + ENGINE_COMMAND_SERIAL, 0);
  copy_words(reg(R_SP) + 16 + VOICE_COMMAND_REQUEST, reg(R_A1), TONE_PARAMS_SIZE / 4);
  copy_words(reg(R_SP) + 16 + VOICE_COMMAND_VOICE, reg(R_A0), BANK_VOICE_PARAMS_SIZE / 4);
  reg(R_A0) = SOUND_MESSAGE_QUEUED;
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = VOICE_COMMAND_START_SIZE;
  KIT_CALL_NOADDR(1, message_queue_post);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6cc4 voice_count_request: a0 = ToneParams. The checked copy goes to the count query at
// once; v0 = the number of matching voices, or the check's refusal. 64-byte frame (our choice):
// the message at sp+16, ra +60.
KIT_BODY(voice_count_request) {
  KIT_BEGIN(voice_count_request);
  KIT_FRAME_OPEN(FRAME64_RA);
  zero(reg(R_SP) + 16, VOICE_COMMAND_REQUEST_SIZE);
  psp_store_u32(reg(R_SP) + 16 + ENGINE_COMMAND_CODE, COMMAND_COUNT);
  copy_words(reg(R_SP) + 16 + VOICE_COMMAND_REQUEST, reg(R_A0), TONE_PARAMS_SIZE / 4);
  reg(R_A0) = reg(R_SP) + 16 + VOICE_COMMAND_REQUEST;
  KIT_CALL_NOADDR(1, tone_params_check);
  if (kit::as_signed(reg(R_V0)) >= 0) {
    reg(R_A0) = SOUND_MESSAGE_STATUS;
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = VOICE_COMMAND_REQUEST_SIZE;
    KIT_CALL_NOADDR(2, message_send_locked);
    reg(R_V0) = psp_load_u8(reg(R_V0) + VOICE_STATUS_REPLY_MATCHING_COUNT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
