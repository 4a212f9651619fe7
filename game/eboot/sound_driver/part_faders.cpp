// The part faders (a level, a fade toward a target and the master gain over all 16 parts), the
// commands that set them and the output mode, the effect settings command and the driver reset.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/part_fader.h"
#include "game/eboot/sound_driver/sas_voice_slot.h"
#include "game/eboot/sound_driver/signed_quotient.h"
#include "game_records/eboot/effect_setting_words.h"
#include "game_records/eboot/fader_command.h"
#include "game_records/eboot/voice_command.h"

namespace game::eboot {
namespace {

// The fader a message's part byte addresses, or 0 for parts 16 to 254, which name no fader (the
// message is ignored rather than writing past the fader table).
u32 fader_of(u32 part) {
  if (part == MASTER_FADER_PART) return MASTER_FADER;
  return part < PART_FADER_COUNT ? PART_FADERS + PART_FADER_SIZE * part : 0;
}

// A request level 0..127 on the 0..4095 scale.
u32 scaled_level(u32 level) { return level == 0 ? 0 : signed_quotient(kit::mul(level, FADER_FULL), 127); }

u32 half_signed(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

// 0x088a0938 part_fader_init: a0 = PartFader; gain, level and fade level 4095, no fade.
KIT_BODY(part_fader_init) {
  KIT_ENTER(part_fader_init);
  psp_store_u16(reg(R_A0) + PART_FADER_OUTPUT, FADER_FULL);
  psp_store_u16(reg(R_A0) + PART_FADER_LEVEL, FADER_FULL);
  psp_store_u32(reg(R_A0) + PART_FADER_FADE_POSITION, FADER_FULL << 16);
  psp_store_u32(reg(R_A0) + PART_FADER_FADE_STEP, 0);
  psp_store_u16(reg(R_A0) + PART_FADER_FADE_TARGET, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088a08e4 part_faders_init: the master fader, then parts 0 to 15. 16-byte frame (our choice);
// at the loop head s0 = the part.
KIT_ENTRIES(part_faders_init, inner(0x088a090c));
KIT_BODY(part_faders_init) {
  KIT_BEGIN(part_faders_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_A0) = MASTER_FADER;
  KIT_CALL_NOADDR(1, part_fader_init);
  reg(R_S0) = 0;
  KIT_LABEL(0x088a090c);  // the loop head
  for (; reg(R_S0) < PART_FADER_COUNT; reg(R_S0) += 1) {
    reg(R_A0) = PART_FADERS + PART_FADER_SIZE * reg(R_S0);
    KIT_CALL_NOADDR(2, part_fader_init);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a09e4 part_fader_step: a0 = PartFader. The fade moves by its step and stops at its target;
// then gain = level * fade level / 4095.
KIT_BODY(part_fader_step) {
  KIT_ENTER(part_fader_step);
  const u32 f = reg(R_A0);
  const u32 step = psp_load_u32(f + PART_FADER_FADE_STEP);
  if (step != 0) {
    psp_store_u32(f + PART_FADER_FADE_POSITION, kit::add(psp_load_u32(f + PART_FADER_FADE_POSITION), step));
    const s32 level = kit::as_signed(half_signed(f + PART_FADER_FADE_LEVEL));
    const s32 target = kit::as_signed(half_signed(f + PART_FADER_FADE_TARGET));
    const bool over = kit::as_signed(step) >= 0 ? !(level < target) : !(target < level);
    if (over) {
      psp_store_u32(f + PART_FADER_FADE_POSITION, kit::sll(psp_load_u16(f + PART_FADER_FADE_TARGET), 16));
      psp_store_u32(f + PART_FADER_FADE_STEP, 0);
    }
  }
  psp_store_u16(f + PART_FADER_OUTPUT,
                signed_quotient(kit::mul(half_signed(f + PART_FADER_LEVEL), half_signed(f + PART_FADER_FADE_LEVEL)), FADER_FULL));
  KIT_RETURN();
}

// 0x088a0958 part_faders_update: one tick of the master fader, then of each part, whose gain is
// then scaled by the master's. 16-byte frame (our choice); at the loop head s0 = the part's fader.
KIT_ENTRIES(part_faders_update, inner(0x088a0980));
KIT_BODY(part_faders_update) {
  KIT_BEGIN(part_faders_update);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_A0) = MASTER_FADER;
  KIT_CALL_NOADDR(1, part_fader_step);
  reg(R_S0) = PART_FADERS;
  KIT_LABEL(0x088a0980);  // the loop head
  for (; reg(R_S0) < MASTER_FADER; reg(R_S0) += PART_FADER_SIZE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, part_fader_step);
    psp_store_u16(reg(R_S0) + PART_FADER_OUTPUT,
                  signed_quotient(kit::mul(half_signed(MASTER_FADER + PART_FADER_OUTPUT), half_signed(reg(R_S0) + PART_FADER_OUTPUT)), FADER_FULL));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a0bfc mono_output_command: message +8 = flag; the output mode is its bit 0.
KIT_BODY(mono_output_command) {
  KIT_ENTER(mono_output_command);
  psp_store_u32(MONO_OUTPUT, psp_load_u8(reg(R_A0) + FADER_COMMAND_MONO) & 1);
  KIT_RETURN();
}

// 0x088a0c10 part_level_command: message +8 = part (255 the master), +9 = level 0..127.
KIT_BODY(part_level_command) {
  KIT_ENTER(part_level_command);
  const u32 f = fader_of(psp_load_u8(reg(R_A0) + FADER_COMMAND_PART));
  if (f == 0) KIT_RETURN();
  psp_store_u16(f + PART_FADER_LEVEL, scaled_level(psp_load_u8(reg(R_A0) + FADER_COMMAND_LEVEL)));
  KIT_RETURN();
}

// 0x088a0c74 part_fade_command: message +8 = part, +12 = step, +16 = target 0..127. The fade runs
// from where the fade level stands, downward when the target lies below it.
KIT_BODY(part_fade_command) {
  KIT_ENTER(part_fade_command);
  const u32 f = fader_of(psp_load_u8(reg(R_A0) + FADER_COMMAND_PART));
  if (f == 0) KIT_RETURN();
  const u32 target = scaled_level(psp_load_u8(reg(R_A0) + FADER_COMMAND_FADE_TARGET));
  const u32 step = psp_load_u32(reg(R_A0) + FADER_COMMAND_FADE_STEP);
  const bool down = kit::as_signed(target) < kit::as_signed(half_signed(f + PART_FADER_FADE_LEVEL));
  psp_store_u32(f + PART_FADER_FADE_STEP, down ? kit::neg(step) : step);
  psp_store_u16(f + PART_FADER_FADE_TARGET, target);
  KIT_RETURN();
}

// 0x088a0d70 part_fade_reset_command: message +8 = part; fade level 4095, no fade.
KIT_BODY(part_fade_reset_command) {
  KIT_ENTER(part_fade_reset_command);
  const u32 f = fader_of(psp_load_u8(reg(R_A0) + FADER_COMMAND_PART));
  if (f == 0) KIT_RETURN();
  psp_store_u32(f + PART_FADER_FADE_POSITION, FADER_FULL << 16);
  psp_store_u32(f + PART_FADER_FADE_STEP, 0);
  psp_store_u16(f + PART_FADER_FADE_TARGET, 0);
  KIT_RETURN();
}

// 0x088a0db0 effect_settings_command: the six words at message +8 go to effect_settings_apply.
KIT_BODY(effect_settings_command) {
  KIT_ENTER(effect_settings_command);
  reg(R_A0) = reg(R_A0) + VOICE_COMMAND_EFFECT_WORDS;
  KIT_TAIL(effect_settings_apply);
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME48_RA{48, {{R_RA, 44}}};

// 0x088a1500 effect_settings_apply: a0 = six words; the seven-word SasEffectSettings built from
// them (one effect volume for both sides) goes to sas_effect_apply; v0 = 0. 48-byte frame (our
// choice): the record at sp+16, ra +44.
KIT_BODY(effect_settings_apply) {
  KIT_BEGIN(effect_settings_apply);
  KIT_FRAME_OPEN(FRAME48_RA);
  {
    const u32 w = reg(R_A0);
    const u32 e = reg(R_SP) + 16;
    psp_store_u32(e + SAS_EFFECT_SETTINGS_TYPE, psp_load_u32(w + EFFECT_SETTING_WORDS_TYPE));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_DELAY, psp_load_u32(w + EFFECT_SETTING_WORDS_DELAY));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_FEEDBACK, psp_load_u32(w + EFFECT_SETTING_WORDS_FEEDBACK));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_VOLUME_LEFT, psp_load_u32(w + EFFECT_SETTING_WORDS_VOLUME));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_VOLUME_RIGHT, psp_load_u32(w + EFFECT_SETTING_WORDS_VOLUME));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_DRY, psp_load_u32(w + EFFECT_SETTING_WORDS_DRY));
    psp_store_u32(e + SAS_EFFECT_SETTINGS_WET, psp_load_u32(w + EFFECT_SETTING_WORDS_WET));
    reg(R_A0) = e;
  }
  KIT_CALL_NOADDR(1, sas_effect_apply);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a1200 driver_reset: slots and voices, the lists, the command queue, the faders, stereo
// output and the effect off with the dry signal on; v0 = 0. 48-byte frame (our choice): the six
// effect words at sp+16, ra +44.
KIT_BODY(driver_reset) {
  KIT_BEGIN(driver_reset);
  KIT_FRAME_OPEN(FRAME48_RA);
  KIT_CALL_NOADDR(1, voice_slots_init);  // slots, voices and their links
  KIT_CALL_NOADDR(2, voice_lists_init);
  KIT_CALL_NOADDR(3, driver_queue_init);
  KIT_CALL_NOADDR(4, part_faders_init);
  psp_store_u32(MONO_OUTPUT, 0);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_TYPE, 0xFFFFFFFF);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_DELAY, 0);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_FEEDBACK, 0);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_VOLUME, 0);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_DRY, 1);
  psp_store_u32(reg(R_SP) + 16 + EFFECT_SETTING_WORDS_WET, 0);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(5, effect_settings_apply);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
