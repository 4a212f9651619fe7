// Tone tables and tone playback: a tone is a chain of table entries, each turned with the caller's
// modifier into a ToneParams request that starts the notes of a program, releases or stops
// matching voices, or does nothing, by the entry's type.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/tone_params.h"
#include "game_records/eboot/bank_voice_ref.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/tone_entry.h"
#include "game_records/eboot/tone_modifier.h"
#include "game_records/eboot/tone_table.h"

namespace game::eboot {
namespace {

constexpr u32 TONE_PARTS = 16;
constexpr u32 TONE_TYPES = 13;

u32 value(u32 modifier, u32 k) { return psp_load_u32(modifier + TONE_MODIFIER_VALUES + 4 * k); }

// The tone_play frame: the record at sp+16.
constexpr u32 PLAY_FRAME = 80;
constexpr u32 PLAY_RECORD = 16;

// The start-notes frame: the BankVoiceRef at sp+16, the BankVoiceParams at sp+32.
constexpr u32 NOTES_FRAME = 96;
constexpr u32 NOTES_REF = 16;
constexpr u32 NOTES_VOICE = 32;

u32 clamp_byte(u32 v) {
  if (kit::as_signed(v) < 0) return 0;
  if (kit::as_signed(v) > 255) return 255;
  return v;
}

// Where a modifier bit's value goes in absolute mode.
struct AbsoluteField {
  u32 bit, offset, width;
};
constexpr AbsoluteField ABSOLUTE_FIELDS[] = {
    {1, TONE_PARAMS_KEY, 1},        {2, TONE_PARAMS_SELECTOR_1, 1}, {3, TONE_PARAMS_SELECTOR_2, 1},
    {4, TONE_PARAMS_AGE_LIMIT, 4},  {5, TONE_PARAMS_GROUP_LIMIT, 1}, {6, TONE_PARAMS_PRIORITY, 1},
    {7, TONE_PARAMS_VOLUME, 2},     {8, TONE_PARAMS_PAN, 2},        {9, TONE_PARAMS_PITCH, 2},
    {11, TONE_PARAMS_VOLUME_PERCENT, 1}, {12, TONE_PARAMS_MODE, 1},   {13, TONE_PARAMS_EFFECT_SEND, 1},
};

// The record from the entry and the modifier: every value added (relative mode), then in absolute
// mode the values of the set bits stored instead.
void fill_record(u32 r, u32 entry, u32 part, u32 m) {
  psp_store_u16(r + TONE_PARAMS_FLAGS, psp_load_u16(entry + TONE_ENTRY_FLAGS));
  psp_store_u8(r + TONE_PARAMS_MODE, psp_load_u8(entry + TONE_ENTRY_MODE) | value(m, 12));
  psp_store_u8(r + TONE_PARAMS_PRIORITY, kit::add(psp_load_u8(entry + TONE_ENTRY_PRIORITY), value(m, 6)));
  psp_store_u8(r + TONE_PARAMS_PART, part);
  psp_store_u8(r + TONE_PARAMS_KEY, kit::add(psp_load_u8(entry + TONE_ENTRY_KEY), value(m, 1)));
  psp_store_u8(r + TONE_PARAMS_SELECTOR_1, kit::add(psp_load_u8(entry + TONE_ENTRY_SELECTOR_1), value(m, 2)));
  psp_store_u8(r + TONE_PARAMS_SELECTOR_2, kit::add(psp_load_u8(entry + TONE_ENTRY_SELECTOR_2), value(m, 3)));
  psp_store_u16(r + TONE_PARAMS_VOLUME, kit::add(psp_load_u8(entry + TONE_ENTRY_VOLUME), value(m, 7)));
  psp_store_u16(r + TONE_PARAMS_PAN, kit::add(psp_load_u8(entry + TONE_ENTRY_PAN), value(m, 8)));
  psp_store_u16(r + TONE_PARAMS_PITCH, kit::add(psp_load_u16(entry + TONE_ENTRY_PITCH), value(m, 9)));
  psp_store_u8(r + TONE_PARAMS_GROUP_LIMIT, kit::add(psp_load_u8(entry + TONE_ENTRY_GROUP_LIMIT), value(m, 5)));
  psp_store_u8(r + TONE_PARAMS_EFFECT_SEND, clamp_byte(kit::add(psp_load_u8(entry + TONE_ENTRY_EFFECT_SEND), value(m, 13))));
  psp_store_u8(r + TONE_PARAMS_VOLUME_PERCENT, kit::add(psp_load_u8(r + TONE_PARAMS_VOLUME_PERCENT), value(m, 11)));
  psp_store_u32(r + TONE_PARAMS_AGE_LIMIT, kit::add(psp_load_u32(entry + TONE_ENTRY_AGE_LIMIT), value(m, 4)));

  const u32 mask = psp_load_u32(m + TONE_MODIFIER_MASK);
  if ((mask & TONE_MODIFIER_ABSOLUTE) == 0) return;
  for (const AbsoluteField& f : ABSOLUTE_FIELDS) {
    if ((mask & kit::sll(1, f.bit)) == 0) continue;
    const u32 v = f.bit == 13 ? clamp_byte(value(m, f.bit)) : value(m, f.bit);
    if (f.width == 1) {
      psp_store_u8(r + f.offset, v);
    } else if (f.width == 2) {
      psp_store_u16(r + f.offset, v);
    } else {
      psp_store_u32(r + f.offset, v);
    }
  }
}

}  // namespace

// 0x088a5fc0 tone_tables_reset: no tables, no hook; v0 = 0.
KIT_BODY(tone_tables_reset) {
  KIT_ENTER(tone_tables_reset);
  for (u32 p = 0; p < TONE_PARTS; ++p) psp_store_u32(TONE_TABLES + 4 * p, 0);
  psp_store_u32(TONE_START_HOOK, 0);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a600c tone_update_noop: v0 = 0.
KIT_BODY(tone_update_noop) {
  KIT_ENTER(tone_update_noop);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a6014 tone_start_hook_set: a0 = the hook's code address or 0; v0 = 0.
KIT_BODY(tone_start_hook_set) {
  KIT_ENTER(tone_start_hook_set);
  psp_store_u32(TONE_START_HOOK, reg(R_A0));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a6024 tone_table_set: a0 = part (not checked), a1 = its ToneTable or 0; v0 = 0.
KIT_BODY(tone_table_set) {
  KIT_ENTER(tone_table_set);
  psp_store_u32(TONE_TABLES + 4 * reg(R_A0), reg(R_A1));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a6040 tone_entry_get: a0 = part (not checked), a1 = entry index; v0 = the ToneEntry, or 0
// without a table or past its count.
KIT_BODY(tone_entry_get) {
  KIT_ENTER(tone_entry_get);
  const u32 table = psp_load_u32(TONE_TABLES + 4 * reg(R_A0));
  reg(R_V0) = table != 0 && reg(R_A1) < psp_load_u32(table + TONE_TABLE_COUNT)
                  ? table + TONE_TABLE_ENTRIES + TONE_ENTRY_SIZE * reg(R_A1)
                  : 0;
  KIT_RETURN();
}

// 0x088a6100 tone_play: a0 = part, a1 = entry index (16 bits each), a2 = ToneModifier. Each
// entry of the chain fills the one record and acts by its type through the game's type table;
// v0 = the last action's serial (0 when none, and 0 when an entry is missing). 80-byte frame (our
// choice): the record at sp+16; s0 = part, s1 = index, s2 = modifier, s3 = result, s4 = entry.
constexpr kit::frame_layout TONE_PLAY_FRAME{
    PLAY_FRAME, {{R_RA, 76}, {R_S0, 72}, {R_S1, 68}, {R_S2, 64}, {R_S3, 60}, {R_S4, 56}}};
KIT_ENTRIES(tone_play, inner(0x088a64f4), inner(0x088a6514), inner(0x088a6524), inner(0x088a6530));
KIT_BODY(tone_play) {
  KIT_BEGIN(tone_play);
  KIT_FRAME_OPEN(TONE_PLAY_FRAME);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  for (u32 i = 0; i < TONE_PARAMS_SIZE; i += 4) psp_store_u32(reg(R_SP) + PLAY_RECORD + i, 0);
  reg(R_S3) = 0;
  for (;;) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, tone_entry_get);
    reg(R_S4) = reg(R_V0);
    if (reg(R_S4) == 0) {
      reg(R_S3) = 0;
      break;
    }
    fill_record(reg(R_SP) + PLAY_RECORD, reg(R_S4), reg(R_S0), reg(R_S2));
    if (psp_load_u8(reg(R_S4) + TONE_ENTRY_TYPE) < TONE_TYPES) {
      KIT_JUMP(psp_load_u32(TONE_TYPE_TABLE + 4 * psp_load_u8(reg(R_S4) + TONE_ENTRY_TYPE)));
    }
    goto next;

    KIT_LABEL(0x088a64f4);  // start the notes of the entry's program
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_SP) + PLAY_RECORD;
    reg(R_A2) = kit::add(psp_load_u8(reg(R_S4) + TONE_ENTRY_PROGRAM), value(reg(R_S2), 0));
    KIT_CALL_NOADDR(2, tone_start_program);
    reg(R_S3) = reg(R_V0);
    goto next;

    KIT_LABEL(0x088a6514);  // release the matching voices
    reg(R_A0) = reg(R_SP) + PLAY_RECORD;
    KIT_CALL_NOADDR(3, voice_request_release);
    reg(R_S3) = reg(R_V0);
    goto next;

    KIT_LABEL(0x088a6524);  // stop the matching voices
    reg(R_A0) = reg(R_SP) + PLAY_RECORD;
    KIT_CALL_NOADDR(4, voice_request_stop);
    reg(R_S3) = reg(R_V0);

    KIT_LABEL(0x088a6530);  // nothing; the chain goes on
  next:
    {
      const u32 following = psp_load_u16(reg(R_S4) + TONE_ENTRY_NEXT);
      if (following == TONE_ENTRY_CHAIN_END || following == reg(R_S1)) break;
      reg(R_S1) = following;
    }
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6088 tone_start_program: a0 = ToneEntry, a1 = ToneParams, a2 = program. The record's
// flags say "part given" unless the entry says "no part"; the hook may change the record; then
// the notes start. 16-byte frame (our choice): s0 = record, s1 = program.
constexpr kit::frame_layout TONE_START_PROGRAM_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(tone_start_program) {
  KIT_BEGIN(tone_start_program);
  KIT_FRAME_OPEN(TONE_START_PROGRAM_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  {
    const u32 flags = psp_load_u16(reg(R_A0) + TONE_ENTRY_FLAGS);
    psp_store_u16(reg(R_S0) + TONE_PARAMS_FLAGS,
                  (flags & TONE_PARAMS_SELECT_NO_PART) ? flags & ~TONE_PARAMS_SELECT_PART : flags | TONE_PARAMS_SELECT_PART);
  }
  if (psp_load_u32(TONE_START_HOOK) != 0) {
    reg(R_A1) = reg(R_A0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(TONE_START_HOOK));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) & 0xFFFF;
  KIT_CALL_NOADDR(2, tone_start_notes);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a6690 tone_start_notes: a0 = ToneParams, a1 = program (low byte). One start request per
// key split of the part's bank that holds the record's key; v0 = the last serial, or 0. 96-byte
// frame (our choice): the BankVoiceRef at sp+16, the BankVoiceParams at sp+32; s0 = record, s1 =
// program, s2 = bank, s3 = split count, s4 = split, s5 = result.
constexpr kit::frame_layout TONE_START_NOTES_FRAME{
    NOTES_FRAME, {{R_RA, 92}, {R_S0, 88}, {R_S1, 84}, {R_S2, 80}, {R_S3, 76}, {R_S4, 72}, {R_S5, 68}}};
KIT_BODY(tone_start_notes) {
  KIT_BEGIN(tone_start_notes);
  KIT_FRAME_OPEN(TONE_START_NOTES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  for (u32 i = 0; i < BANK_VOICE_REF_SIZE; i += 4) psp_store_u32(reg(R_SP) + NOTES_REF + i, 0);
  reg(R_S5) = 0;
  reg(R_A0) = psp_load_u8(reg(R_S0) + TONE_PARAMS_PART);
  KIT_CALL_NOADDR(1, sound_part_value_get);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, bank_program_split_count);
  reg(R_S3) = reg(R_V0);
  if (kit::as_signed(reg(R_S3)) < 1) {
    reg(R_S5) = 0;
  } else {
    for (reg(R_S4) = 0; reg(R_S4) < reg(R_S3); reg(R_S4) += 1) {
      reg(R_A0) = reg(R_SP) + NOTES_REF;
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = psp_load_u8(reg(R_S0) + TONE_PARAMS_KEY);
      reg(R_T0) = reg(R_S4);
      KIT_CALL_NOADDR(3, bank_voice_lookup);
      if (kit::as_signed(reg(R_V0)) < 0) continue;
      reg(R_A0) = psp_load_u8(reg(R_S0) + TONE_PARAMS_PART);
      KIT_CALL_NOADDR(4, sound_toc_part_offset);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = reg(R_SP) + NOTES_VOICE;
      reg(R_A1) = reg(R_SP) + NOTES_REF;
      reg(R_A2) = psp_load_u8(reg(R_S0) + TONE_PARAMS_KEY);
      KIT_CALL_NOADDR(5, bank_voice_params);
      reg(R_A0) = reg(R_SP) + NOTES_VOICE;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(6, voice_request_start);
      reg(R_S5) = reg(R_V0);
    }
  }
  reg(R_V0) = reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
