// Instrument banks: the tag tests, the wave data size, the merge of several banks into one, and
// the lookup of a program's key split with the voice parameters it gives.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/bank_voice_params.h"
#include "game/eboot/sound_driver/driver_lines.h"
#include "game/eboot/sound_driver/signed_quotient.h"
#include "game_records/eboot/articulation_record.h"
#include "game_records/eboot/bank_section.h"
#include "game_records/eboot/bank_voice_ref.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/instrument_bank.h"
#include "game_records/eboot/key_split.h"
#include "game_records/eboot/program_record.h"
#include "game_records/eboot/wave_record.h"

namespace game::eboot {
namespace {

// An empty slot of the program table, and a section head's end word.
constexpr u32 NO_ENTRY = 0xFFFFFFFF;

// The tags the tests compare against and the tags the merge writes (the game's texts).
constexpr u32 TAG_LENGTH = 4;

constexpr u32 ERROR_NO_HEADER = 0x80000006;
constexpr u32 ERROR_NO_PROGRAMS = 0x80000007;
constexpr u32 ERROR_NO_ARTICULATIONS = 0x80000008;
constexpr u32 ERROR_NO_WAVES = 0x80000009;
constexpr u32 ERROR_NO_PROGRAM = 0x8000000E;
constexpr u32 ERROR_KEY_OUTSIDE = 0x8000000F;
constexpr u32 ERROR_VERSION = 0xFFFFFFFF;

// Texts in the game's data.

u32 programs_of(u32 bank) { return bank + psp_load_u32(bank + INSTRUMENT_BANK_PROGRAMS); }
u32 articulations_of(u32 bank) { return bank + psp_load_u32(bank + INSTRUMENT_BANK_ARTICULATIONS); }
u32 waves_of(u32 bank) { return bank + psp_load_u32(bank + INSTRUMENT_BANK_WAVES); }
// Entries of a section: its last index + 1 (an empty section's 0xFFFFFFFF gives 0).
u32 entries_of(u32 section) { return kit::add(psp_load_u32(section + BANK_SECTION_LAST), 1); }

void copy_halves(u32 to, u32 from, u32 bytes) {
  for (u32 i = 0; i < bytes; i += 2) psp_store_u16(to + i, psp_load_u16(from + i));
}
void section_head(u32 section, u32 tag) {
  psp_store_u32(section + BANK_SECTION_TAG, psp_load_u32(tag));
  psp_store_u32(section + BANK_SECTION_SIZE, 0);
  psp_store_u32(section + BANK_SECTION_LAST, 0);
  psp_store_u32(section + BANK_SECTION_END, NO_ENTRY);
}
// 0xFF bytes up to a multiple of 16; the section's size.
u32 pad_section(u32 section, u32 size) {
  for (; (size & 15) != 0; ++size) psp_store_u8(section + size, 0xFF);
  psp_store_u32(section + BANK_SECTION_SIZE, size);
  return size;
}

// A pan step: the sum with a signed pan around 64, kept in -64..63.
u32 pan_step(u32 pan, u32 byte) {
  s32 p = kit::as_signed(kit::sext16(kit::sub(kit::add(pan, kit::sext8(byte)), 64)));
  if (p < -64) p = -64;
  if (p > 63) p = 63;
  return static_cast<u32>(p);
}
// A pitch step: semitones and cents added to the running 16-bit sum.
u32 pitch_step(u32 cents, u32 semitones, u32 fine) {
  return kit::sext16(kit::add(cents, kit::add(kit::mul(100, kit::sext8(semitones)), kit::sext8(fine))));
}

}  // namespace

constexpr kit::frame_layout SOUND_BANK_TAG_TEST_FRAME{16, {{R_RA, 12}}};
// The four tag tests: a0 = address; v0 = 1 when its first four bytes are the tag (strncmp, so a
// shared zero byte ends the comparison). 16-byte frame (our choice).
#define SOUND_BANK_TAG_TEST(F, TAG)          \
  KIT_BODY(F) {                              \
    KIT_BEGIN(F);                            \
    KIT_FRAME_OPEN(SOUND_BANK_TAG_TEST_FRAME); \
    reg(R_A1) = TAG;                         \
    reg(R_A2) = TAG_LENGTH;                  \
    KIT_CALL_NOADDR(1, strncmp);             \
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;      \
    KIT_FRAME_RETURN();                      \
    KIT_END();                               \
  }

// 0x088a53a4 bank_is_header
SOUND_BANK_TAG_TEST(bank_is_header, TAG_HEADER)
// 0x088a53d0 bank_is_program_section
SOUND_BANK_TAG_TEST(bank_is_program_section, TAG_PROGRAMS)
// 0x088a53fc bank_is_articulation_section
SOUND_BANK_TAG_TEST(bank_is_articulation_section, TAG_ARTICULATIONS)
// 0x088a5428 bank_is_wave_section
SOUND_BANK_TAG_TEST(bank_is_wave_section, TAG_WAVES)

// 0x088a59c4 bank_wave_data_size: a0 = bank; v0 = its wave data size, or 0x80000006 without the
// header tag. 16-byte frame (our choice): s0 = the bank.
constexpr kit::frame_layout BANK_WAVE_DATA_SIZE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(bank_wave_data_size) {
  KIT_BEGIN(bank_wave_data_size);
  KIT_FRAME_OPEN(BANK_WAVE_DATA_SIZE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, bank_is_header);
  reg(R_V0) = reg(R_V0) != 0 ? psp_load_u32(reg(R_S0) + INSTRUMENT_BANK_WAVE_DATA_SIZE) : ERROR_NO_HEADER;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4cb0 instrument_bank_merge: a0 = output, a1 = array of a2 bank addresses. One bank whose
// programs keep their slots, with articulations and waves renumbered by concatenation and the
// wave data understood as the banks' laid end to end. v0 = the new bank's size, or -1 when two
// banks use one program slot (the output is then partly written). A bank with an empty program
// section (last index 0xFFFFFFFF) brings no program slots.
KIT_BODY(instrument_bank_merge) {
  KIT_ENTER(instrument_bank_merge);
  const u32 out = reg(R_A0);
  const u32 list = reg(R_A1);
  const u32 count = reg(R_A2);
  auto bank = [list](u32 i) { return psp_load_u32(list + 4 * i); };

  psp_store_u32(out + INSTRUMENT_BANK_TAG, psp_load_u32(MERGE_TAG_HEADER));
  psp_store_u32(out + INSTRUMENT_BANK_HEADER_SIZE_WORD, INSTRUMENT_BANK_SIZE);
  psp_store_u32(out + INSTRUMENT_BANK_VERSION, INSTRUMENT_BANK_FORMAT_VERSION);
  for (u32 at = INSTRUMENT_BANK_TOTAL_SIZE; at < INSTRUMENT_BANK_SIZE; at += 4) psp_store_u32(out + at, 0);
  u32 wave_data = 0;
  for (u32 i = 0; i < count; ++i) wave_data = kit::add(wave_data, psp_load_u32(bank(i) + INSTRUMENT_BANK_WAVE_DATA_SIZE));
  psp_store_u32(out + INSTRUMENT_BANK_WAVE_DATA_SIZE, wave_data);
  psp_store_u32(out + INSTRUMENT_BANK_PROGRAMS, INSTRUMENT_BANK_SIZE);

  // Programs: one table as long as the longest, each slot from the one bank that uses it.
  const u32 programs = out + INSTRUMENT_BANK_SIZE;
  section_head(programs, MERGE_TAG_PROGRAMS);
  u32 last = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 l = psp_load_u32(programs_of(bank(i)) + BANK_SECTION_LAST);
    if (l != NO_ENTRY && l > last) last = l;
  }
  psp_store_u32(programs + BANK_SECTION_LAST, last);
  for (u32 j = 0; j <= last; ++j) psp_store_u32(programs + BANK_SECTION_ENTRIES + 4 * j, NO_ENTRY);
  u32 w = BANK_SECTION_ENTRIES + 4 * (last + 1);
  u32 articulation_base = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 source = programs_of(bank(i));
    const u32 slots = entries_of(source);
    for (u32 j = 0; j < slots; ++j) {
      const u32 offset = psp_load_u32(source + BANK_SECTION_ENTRIES + 4 * j);
      if (offset == NO_ENTRY) continue;
      if (psp_load_u32(programs + BANK_SECTION_ENTRIES + 4 * j) != NO_ENTRY) {
        reg(R_V0) = ERROR_VERSION;  // -1: the slot is taken
        KIT_RETURN();
      }
      psp_store_u32(programs + BANK_SECTION_ENTRIES + 4 * j, w);
      const u32 from = source + offset;
      const u32 to = programs + w;
      copy_halves(to, from, PROGRAM_RECORD_HEAD_SIZE);
      const u32 splits = psp_load_u8(from + PROGRAM_RECORD_SPLIT_COUNT);
      w += PROGRAM_RECORD_HEAD_SIZE + KEY_SPLIT_SIZE * splits;
      for (u32 s = 0; s < splits; ++s) {
        const u32 split = to + PROGRAM_RECORD_HEAD_SIZE + KEY_SPLIT_SIZE * s;
        copy_halves(split, from + PROGRAM_RECORD_HEAD_SIZE + KEY_SPLIT_SIZE * s, KEY_SPLIT_SIZE);
        psp_store_u16(split + KEY_SPLIT_ARTICULATION, psp_load_u16(split + KEY_SPLIT_ARTICULATION) + articulation_base);
      }
    }
    articulation_base = (articulation_base + entries_of(articulations_of(bank(i)))) & 0xFFFF;
  }
  const u32 program_size = pad_section(programs, w);

  // Articulations, with the wave indices moved past the earlier banks' waves.
  const u32 articulations_offset = INSTRUMENT_BANK_SIZE + program_size;
  psp_store_u32(out + INSTRUMENT_BANK_ARTICULATIONS, articulations_offset);
  const u32 articulations = out + articulations_offset;
  section_head(articulations, MERGE_TAG_ARTICULATIONS);
  u32 at = BANK_SECTION_ENTRIES;
  u32 wave_base = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 source = articulations_of(bank(i));
    const u32 n = entries_of(source);
    psp_store_u32(articulations + BANK_SECTION_LAST, kit::add(psp_load_u32(articulations + BANK_SECTION_LAST), n));
    for (u32 k = 0; k < n; ++k, at += ARTICULATION_RECORD_SIZE) {
      copy_halves(articulations + at, source + BANK_SECTION_ENTRIES + ARTICULATION_RECORD_SIZE * k, ARTICULATION_RECORD_SIZE);
      psp_store_u16(articulations + at + ARTICULATION_RECORD_WAVE, psp_load_u16(articulations + at + ARTICULATION_RECORD_WAVE) + wave_base);
    }
    wave_base = (wave_base + entries_of(waves_of(bank(i)))) & 0xFFFF;
  }
  psp_store_u32(articulations + BANK_SECTION_LAST, kit::sub(psp_load_u32(articulations + BANK_SECTION_LAST), 1));
  const u32 articulation_size = pad_section(articulations, at);

  // Waves, with the data offsets moved past the earlier banks' wave data.
  const u32 waves_offset = articulations_offset + articulation_size;
  psp_store_u32(out + INSTRUMENT_BANK_WAVES, waves_offset);
  const u32 waves = out + waves_offset;
  section_head(waves, MERGE_TAG_WAVES);
  at = BANK_SECTION_ENTRIES;
  u32 data_base = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 source = waves_of(bank(i));
    const u32 n = entries_of(source);
    psp_store_u32(waves + BANK_SECTION_LAST, kit::add(psp_load_u32(waves + BANK_SECTION_LAST), n));
    for (u32 k = 0; k < n; ++k, at += WAVE_RECORD_SIZE) {
      const u32 from = source + BANK_SECTION_ENTRIES + WAVE_RECORD_SIZE * k;
      for (u32 b = 0; b < WAVE_RECORD_SIZE; b += 4) psp_store_u32(waves + at + b, psp_load_u32(from + b));
      psp_store_u32(waves + at + WAVE_RECORD_OFFSET, kit::add(psp_load_u32(waves + at + WAVE_RECORD_OFFSET), data_base));
    }
    data_base = kit::add(data_base, psp_load_u32(bank(i) + INSTRUMENT_BANK_WAVE_DATA_SIZE));
  }
  psp_store_u32(waves + BANK_SECTION_LAST, kit::sub(psp_load_u32(waves + BANK_SECTION_LAST), 1));
  const u32 wave_size = pad_section(waves, at);

  psp_store_u32(out + INSTRUMENT_BANK_TOTAL_SIZE, waves_offset + wave_size);
  reg(R_V0) = waves_offset + wave_size;
  KIT_RETURN();
}

// 0x088a5454 bank_program_split_count: a0 = bank, a1 = program slot (low byte). v0 = the
// program's split count; 0x80000006 or 0x80000007 after three lines for a missing tag,
// 0x8000000E silently for a slot past the table or an empty one. 16-byte frame (our choice):
// s0 = bank, s1 = slot.
constexpr kit::frame_layout BANK_PROGRAM_SPLIT_COUNT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(bank_program_split_count) {
  KIT_BEGIN(bank_program_split_count);
  KIT_FRAME_OPEN(BANK_PROGRAM_SPLIT_COUNT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR(1, bank_is_header);
  if (reg(R_V0) == 0) {
    SOUND_PRINT_LINES(2, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_HEADER);
    reg(R_V0) = ERROR_NO_HEADER;
  } else {
    reg(R_A0) = programs_of(reg(R_S0));
    KIT_CALL_NOADDR(3, bank_is_program_section);
    if (reg(R_V0) == 0) {
      SOUND_PRINT_LINES(4, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_PROGRAMS);
      reg(R_V0) = ERROR_NO_PROGRAMS;
    } else {
      const u32 p = programs_of(reg(R_S0));
      const u32 offset = psp_load_u32(p + BANK_SECTION_ENTRIES + 4 * reg(R_S1));
      if (psp_load_u32(p + BANK_SECTION_LAST) < reg(R_S1) || offset == NO_ENTRY) {
        reg(R_V0) = ERROR_NO_PROGRAM;
      } else {
        reg(R_V0) = psp_load_u8(p + offset);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5548 bank_voice_lookup: a0 = BankVoiceRef, a1 = bank, a2 = program slot, a3 = key,
// t0 = split index (low bytes). v0 = 0 with the program, split, articulation and wave written;
// -1 for a bank of another format version; a missing tag's code after three lines; 0x8000000F
// for a key outside the split. 32-byte frame (our choice): s0 = bank, s1 = reference, s2 = slot,
// s3 = key, s4 = split index.
constexpr kit::frame_layout BANK_VOICE_LOOKUP_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(bank_voice_lookup) {
  KIT_BEGIN(bank_voice_lookup);
  if (psp_load_u32(reg(R_A1) + INSTRUMENT_BANK_VERSION) != INSTRUMENT_BANK_FORMAT_VERSION) {
    reg(R_V0) = ERROR_VERSION;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(BANK_VOICE_LOOKUP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_S4) = reg(R_T0) & 0xFF;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, bank_is_header);
  if (reg(R_V0) == 0) {
    SOUND_PRINT_LINES(2, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_HEADER);
    reg(R_V0) = ERROR_NO_HEADER;
    goto done;
  }
  reg(R_A0) = programs_of(reg(R_S0));
  KIT_CALL_NOADDR(3, bank_is_program_section);
  if (reg(R_V0) == 0) {
    SOUND_PRINT_LINES(4, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_PROGRAMS);
    reg(R_V0) = ERROR_NO_PROGRAMS;
    goto done;
  }
  reg(R_A0) = articulations_of(reg(R_S0));
  KIT_CALL_NOADDR(5, bank_is_articulation_section);
  if (reg(R_V0) == 0) {
    SOUND_PRINT_LINES(6, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_ARTICULATIONS);
    reg(R_V0) = ERROR_NO_ARTICULATIONS;
    goto done;
  }
  reg(R_A0) = waves_of(reg(R_S0));
  KIT_CALL_NOADDR(7, bank_is_wave_section);
  if (reg(R_V0) == 0) {
    SOUND_PRINT_LINES(8, TEXT_BANK_HEAD, TEXT_BANK_PLACE, TEXT_NO_WAVES);
    reg(R_V0) = ERROR_NO_WAVES;
    goto done;
  }
  {
    const u32 p = programs_of(reg(R_S0));
    const u32 program = p + psp_load_u32(p + BANK_SECTION_ENTRIES + 4 * reg(R_S2));
    const u32 split = program + PROGRAM_RECORD_HEAD_SIZE + KEY_SPLIT_SIZE * reg(R_S4);
    const u32 articulation = articulations_of(reg(R_S0)) + BANK_SECTION_ENTRIES +
                             ARTICULATION_RECORD_SIZE * psp_load_u16(split + KEY_SPLIT_ARTICULATION);
    const u32 wave = waves_of(reg(R_S0)) + BANK_SECTION_ENTRIES + WAVE_RECORD_SIZE * psp_load_u16(articulation + ARTICULATION_RECORD_WAVE);
    if (reg(R_S3) < psp_load_u8(split + KEY_SPLIT_KEY_LOW) || reg(R_S3) > psp_load_u8(split + KEY_SPLIT_KEY_HIGH)) {
      reg(R_V0) = ERROR_KEY_OUTSIDE;
    } else {
      psp_store_u32(reg(R_S1) + BANK_VOICE_REF_PROGRAM, program);
      psp_store_u32(reg(R_S1) + BANK_VOICE_REF_SPLIT, split);
      psp_store_u32(reg(R_S1) + BANK_VOICE_REF_ARTICULATION, articulation);
      psp_store_u32(reg(R_S1) + BANK_VOICE_REF_WAVE, wave);
      reg(R_V0) = 0;
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a5774 bank_voice_params: a0 = BankVoiceParams, a1 = BankVoiceRef, a2 = key (low byte),
// a3 = the wave data's base. Volume, pan and pitch from program, split and articulation, and the
// parameter words they hand on; bytes +25..+27 are left.
KIT_BODY(bank_voice_params) {
  KIT_ENTER(bank_voice_params);
  const u32 out = reg(R_A0);
  const u32 program = psp_load_u32(reg(R_A1) + BANK_VOICE_REF_PROGRAM);
  const u32 split = psp_load_u32(reg(R_A1) + BANK_VOICE_REF_SPLIT);
  const u32 articulation = psp_load_u32(reg(R_A1) + BANK_VOICE_REF_ARTICULATION);
  const u32 wave = psp_load_u32(reg(R_A1) + BANK_VOICE_REF_WAVE);
  const u32 key = reg(R_A2) & 0xFF;

  psp_store_u8(out + BANK_VOICE_PARAMS_VOLUME, psp_load_u8(program + PROGRAM_RECORD_VOLUME));
  psp_store_u8(out + BANK_VOICE_PARAMS_VOLUME,
               signed_quotient(kit::mul(psp_load_u8(out + BANK_VOICE_PARAMS_VOLUME), kit::sext8(psp_load_u8(split + KEY_SPLIT_VOLUME))), 127));
  psp_store_u8(out + BANK_VOICE_PARAMS_VOLUME, signed_quotient(kit::mul(psp_load_u8(out + BANK_VOICE_PARAMS_VOLUME),
                                                       kit::sext8(psp_load_u8(articulation + ARTICULATION_RECORD_VOLUME))),
                                              127));

  u32 pan = pan_step(0, psp_load_u8(program + PROGRAM_RECORD_PAN));
  pan = pan_step(pan, psp_load_u8(split + KEY_SPLIT_PAN));
  pan = pan_step(pan, psp_load_u8(articulation + ARTICULATION_RECORD_PAN));
  psp_store_u8(out + BANK_VOICE_PARAMS_PAN, pan + 64);

  psp_store_u16(out + BANK_VOICE_PARAMS_PITCH, pitch_step(0, psp_load_u8(program + PROGRAM_RECORD_TRANSPOSE), psp_load_u8(program + PROGRAM_RECORD_FINE)));
  psp_store_u16(out + BANK_VOICE_PARAMS_PITCH, pitch_step(kit::sext16(psp_load_u16(out + BANK_VOICE_PARAMS_PITCH)),
                                                   psp_load_u8(split + KEY_SPLIT_TRANSPOSE), psp_load_u8(split + KEY_SPLIT_FINE)));
  psp_store_u16(out + BANK_VOICE_PARAMS_PITCH, pitch_step(kit::sext16(psp_load_u16(out + BANK_VOICE_PARAMS_PITCH)),
                                                   psp_load_u8(articulation + ARTICULATION_RECORD_TRANSPOSE),
                                                   psp_load_u8(articulation + ARTICULATION_RECORD_FINE)));
  psp_store_u16(out + BANK_VOICE_PARAMS_PITCH,
                kit::add(kit::sext16(psp_load_u16(out + BANK_VOICE_PARAMS_PITCH)),
                         kit::mul(100, kit::sub(key, psp_load_u8(articulation + ARTICULATION_RECORD_ROOT_KEY)))));

  psp_store_u16(out + BANK_VOICE_PARAMS_BEND_DOWN, psp_load_u16(split + KEY_SPLIT_PARAM_1));
  psp_store_u16(out + BANK_VOICE_PARAMS_BEND_UP, psp_load_u16(split + KEY_SPLIT_PARAM_2));
  psp_store_u16(out + BANK_VOICE_PARAMS_ENVELOPE_1, psp_load_u16(articulation + ARTICULATION_RECORD_PARAM_1));
  psp_store_u16(out + BANK_VOICE_PARAMS_ENVELOPE_2, psp_load_u16(articulation + ARTICULATION_RECORD_PARAM_2));
  psp_store_u32(out + BANK_VOICE_PARAMS_WAVE, kit::add(reg(R_A3), psp_load_u32(wave + WAVE_RECORD_OFFSET)));
  psp_store_u32(out + BANK_VOICE_PARAMS_SAMPLE_RATE, psp_load_u32(wave + WAVE_RECORD_PARAM_2));
  psp_store_u32(out + BANK_VOICE_PARAMS_WAVE_SIZE, psp_load_u32(wave + WAVE_RECORD_PARAM_1));
  psp_store_u8(out + BANK_VOICE_PARAMS_GUARD, psp_load_u8(wave + WAVE_RECORD_PARAM_3));
  KIT_RETURN();
}

}  // namespace game::eboot
