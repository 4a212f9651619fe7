// The character's profile records: the own ProfileRecord refreshed from the character data,
// the file of 96 stored ones with their slot dates, and a new character's cleared records,
// CharacterId and default comment.
#include <bit>

#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet_tag.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/rtc_date_time.h"

namespace game::eboot {

using data_tables::restore_registers;
using data_tables::save_registers;
using kit::reg;

namespace {

constexpr u32 STAT_COUNT_MAX_BITS = 0x3FFF;
constexpr u32 REFRESH_FRAME = 48;         // s0-s6 +0..+24, ra +28, the list byte +47
constexpr u32 REFRESH_LIST_BYTE = 47;
constexpr u32 TENTH_BITS = 0x3D4CCCCD;    // 0.05f
constexpr u32 TEN_BITS = 0x41200000;      // 10.0f
constexpr s32 LIST_LEVELS[6] = {70, 122, 167, 192, 271, 356};

// The profile file.
constexpr u32 PROFILE_SLOTS = 96;
constexpr u32 STORE_FRAME = 32;           // s0 +12, s1 +16, s2 +20, s3 +24, ra +28
constexpr u32 DATE_FRAME = 32;            // s0 +0, ra +4, the date-time record +16
constexpr u32 DATE_TIME = 16;

// New characters.
constexpr u32 STORED_PROFILES_BYTES = PROFILE_SLOTS * RECORD_SHEET_SIZE;  // 0x62D00
constexpr u32 CHARACTER_HEAD = 18;
constexpr u32 OWN_COMMENT = 0x6778C;
constexpr u32 OWN_COMMENT_CHARS = 49;     // 48 and the terminator
constexpr u32 INIT_FRAME = 48;            // s0 +0, ra +4, the date-time record +24, the MAC +40
constexpr u32 INIT_DATE_TIME = 24, INIT_MAC = 40;

// level(v): 3 at or under T8, else 2 from T6, else 1 from T4, else 0 (v unsigned, T signed).
u32 stat_level(u32 v, u32 record) {
  const u32 t4 = kit::sext16(psp_load_u16(record + 4)), t6 = kit::sext16(psp_load_u16(record + 6)),
            t8 = kit::sext16(psp_load_u16(record + 8));
  if (!kit::slt(t8, v)) return 3;
  if (!kit::slt(v, t6)) return 2;
  if (!kit::slt(v, t4)) return 1;
  return 0;
}

// The tenths of a scaled value: trunc((x + 0.05) x 10) in single precision, its low halfword.
u32 tenths(f32 x) { return kit::trunc_w((x + std::bit_cast<f32>(TENTH_BITS)) * std::bit_cast<f32>(TEN_BITS)) & 0xFFFF; }

}  // namespace

// 0x08853e20 own_profile_refresh: a0 GameState; the own ProfileRecord's weapon, equipment,
// statistics entries, byte +151 and flag-list level brought up to date. Frame: s0 +0 .. s6 +24,
// ra +28, the list calls' byte +47. The statistics loop (0x08853ed0) has s5 a0, s4 i, s3 the
// entry's list id, s2 a0 + 8 x i, s1 the entry's class; s0 holds the high value, s6 the entry.
constexpr kit::frame_layout OWN_PROFILE_REFRESH_FRAME{REFRESH_FRAME, {}};
KIT_ENTRIES(own_profile_refresh, inner(0x08853ed0));
KIT_BODY(own_profile_refresh) {
  KIT_BEGIN(own_profile_refresh);
  KIT_FRAME_OPEN(OWN_PROFILE_REFRESH_FRAME);
  save_registers(28, 0, 7);
  {
    const u32 own = reg(R_A0) + GAME_STATE_OWN_PROFILE, character = reg(R_A0) + GAME_STATE_CHARACTER;
    psp_store_u16(own + RECORD_SHEET_FIRST_EQUIP_KIND, psp_load_u8(character + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND));
    psp_store_u16(own + RECORD_SHEET_FIRST_EQUIP_ID, psp_load_u16(character + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_ID));
    for (u32 slot = 0; slot < 5; ++slot) {
      psp_store_u16(own + RECORD_SHEET_EQUIP_IDS + 2 * slot,
                    psp_load_u16(character + (CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE) + EQUIP_ENTRY_SIZE * slot + EQUIP_ENTRY_ID));
    }
  }
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = 0;
  reg(R_S3) = STAT_IDS;
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = STAT_CLASSES;
  KIT_LABEL(0x08853ed0);
  for (; reg(R_S4) < RECORD_SHEET_ENTRY_LIST_SIZE; reg(R_S4) += 1, reg(R_S3) += 2, reg(R_S2) += 8, reg(R_S1) += 1) {
    reg(R_S6) = reg(R_S2) + GAME_STATE_OWN_PROFILE + RECORD_SHEET_ENTRY_LIST;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_S3));
    KIT_CALL_NOADDR(1, record_sum_capped_9999);
    psp_store_u16(reg(R_S6) + 2, (psp_load_u16(reg(R_S6) + 2) & ~STAT_COUNT_MAX_BITS) | (reg(R_V0) & STAT_COUNT_MAX_BITS));
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_S3));
    reg(R_A2) = reg(R_SP) + REFRESH_LIST_BYTE;
    KIT_CALL_NOADDR(2, id_list_max_4580);
    reg(R_S0) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_SP) + REFRESH_LIST_BYTE);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(3, table_percent_scale);
    psp_store_u16(reg(R_S6) + 4, tenths(guest_regs.f[0]));
    {
      const u32 r = UI_ICON_CELL_ROWS + 14 * psp_load_u8(reg(R_S1));
      psp_store_u8(reg(R_S6), (psp_load_u8(reg(R_S6)) & ~0x06u) | (stat_level(reg(R_S0), r) << 1));
    }
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_S3));
    reg(R_A2) = reg(R_SP) + REFRESH_LIST_BYTE;
    KIT_CALL_NOADDR(4, id_list_min_4634);
    reg(R_S0) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = psp_load_u8(reg(R_SP) + REFRESH_LIST_BYTE);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(5, table_percent_scale);
    psp_store_u16(reg(R_S6) + 6, tenths(guest_regs.f[0]));
    {
      const u32 r = UI_ICON_CELL_ROWS + 14 * psp_load_u8(reg(R_S1));
      psp_store_u8(reg(R_S6), (psp_load_u8(reg(R_S6)) & ~0x18u) | (stat_level(reg(R_S0), r) << 3));
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(6, flag62_test);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S6), psp_load_u8(reg(R_S6)) | 1);
  }
  psp_store_u8(reg(R_S5) + GAME_STATE_OWN_PROFILE + RECORD_SHEET_NUMBER, psp_load_u8(reg(R_S5) + GAME_STATE_OWN_NAME_COLOUR));
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(7, flag_lists_count_set);
  {
    u32 level = 0;
    for (const s32 at_least : LIST_LEVELS) level += kit::slt(reg(R_V0), static_cast<u32>(at_least)) ? 0 : 1;
    psp_store_u8(reg(R_S5) + GAME_STATE_OWN_PROFILE + RECORD_SHEET_THEME, level);
  }
  restore_registers(28, 0, 7);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08854bac local_date_store: a1 a 4-byte date; today's local day, month (low byte) and year.
// Frame: s0 a1 +0, ra +4, the firmware's date-time record +16.
constexpr kit::frame_layout LOCAL_DATE_STORE_FRAME{DATE_FRAME, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(local_date_store) {
  KIT_BEGIN(local_date_store);
  KIT_FRAME_OPEN(LOCAL_DATE_STORE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_SP) + DATE_TIME;
  KIT_IMPORT_NOADDR(1, sceRtcGetCurrentClockLocalTime);
  psp_store_u16(reg(R_S0) + 2, psp_load_u16(reg(R_SP) + DATE_TIME + RTC_DATE_TIME_YEAR));
  psp_store_u8(reg(R_S0) + 1, psp_load_u16(reg(R_SP) + DATE_TIME + RTC_DATE_TIME_MONTH));
  psp_store_u8(reg(R_S0), psp_load_u16(reg(R_SP) + DATE_TIME + RTC_DATE_TIME_DAY));
  KIT_FRAME_RETURN();
  KIT_END();
}

// One member of the copy: COUNT elements of SIZE bytes at OFFSET, from the record in s1 into
// the stored record at s2 + 0x4A58 + v0. The member's loop head ENTRY has a1 the source, a2
// the destination and a3 the elements left.
#define PROFILE_MEMBER_LOOP(ENTRY, OFFSET, COUNT, SIZE)                                     \
  reg(R_A1) = reg(R_S1) + (OFFSET);                                                        \
  reg(R_A2) = reg(R_S2) + GAME_STATE_SHEETS + reg(R_V0) + (OFFSET);               \
  reg(R_A3) = (COUNT);                                                                      \
  KIT_LABEL(ENTRY);                                                                         \
  for (; reg(R_A3) != 0; reg(R_A1) += (SIZE), reg(R_A2) += (SIZE), reg(R_A3) -= 1) copy_element(SIZE)

// The members without a loop of their own.
#define PROFILE_MEMBER(OFFSET, SIZE) \
  copy_bytes(reg(R_S1) + (OFFSET), reg(R_S2) + GAME_STATE_SHEETS + reg(R_V0) + (OFFSET), (SIZE))

namespace {

void copy_bytes(u32 from, u32 to, u32 size) {
  for (u32 i = 0; i < size; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}
void copy_element(u32 size) { copy_bytes(reg(R_A1), reg(R_A2), size); }

}  // namespace

// The copy of a ProfileRecord member by member (the bytes of no member are left), one path per
// list of loop heads.
#define PROFILE_COPY(E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15, E16) \
  reg(R_V0) = RECORD_SHEET_SIZE * reg(R_S0);                                               \
  PROFILE_MEMBER_LOOP(E0, 0, 18, 1);                                                          \
  PROFILE_MEMBER(18, 2);                                                                      \
  PROFILE_MEMBER(20, 2);                                                                      \
  PROFILE_MEMBER(22, 10);                                                                     \
  PROFILE_MEMBER_LOOP(E1, 32, 7, 2);                                                          \
  PROFILE_MEMBER(48, 4);                                                                      \
  PROFILE_MEMBER_LOOP(E2, 52, 98, 1);                                                         \
  PROFILE_MEMBER(150, 3);                                                                     \
  PROFILE_MEMBER_LOOP(E3, 154, 3, 2);                                                         \
  PROFILE_MEMBER(160, 8);                                                                     \
  PROFILE_MEMBER(168, 28);                                                                    \
  PROFILE_MEMBER_LOOP(E4, 196, 126, 1);                                                       \
  PROFILE_MEMBER(328, 8);                                                                     \
  PROFILE_MEMBER_LOOP(E5, 336, 31, 8);                                                        \
  PROFILE_MEMBER_LOOP(E6, 584, 8, 1);                                                         \
  PROFILE_MEMBER_LOOP(E7, 592, 23, 4);                                                        \
  PROFILE_MEMBER_LOOP(E8, 684, 50, 8);                                                        \
  PROFILE_MEMBER_LOOP(E9, 1084, 23, 4);                                                       \
  PROFILE_MEMBER_LOOP(E10, 1176, 50, 8);                                                      \
  PROFILE_MEMBER_LOOP(E11, 1576, 11, 2);                                                      \
  PROFILE_MEMBER_LOOP(E12, 1600, 170, 8);                                                     \
  PROFILE_MEMBER_LOOP(E13, 2960, 13, 64);                                                     \
  PROFILE_MEMBER_LOOP(E14, 3792, 35, 4);                                                      \
  PROFILE_MEMBER_LOOP(E15, 3932, 35, 4);                                                      \
  PROFILE_MEMBER_LOOP(E16, 4072, 35, 4);                                                      \
  PROFILE_MEMBER(4212, 4)

// 0x088542ec profile_store: a0 GameState, a1 a ProfileRecord; v0 = 1 when it was stored over
// the slot of the same character (its first 18 bytes and CharacterId) or into the first empty
// slot, 0 when the file is full. Frame: s0 the slot +12, s1 a1 +16, s2 a0 +20, s3 +24, ra +28.
// The match test (0x08854314) has s3 = a0 + 4,216 x s0, 0x0885473c and 0x08854740 step to the
// next slot, the empty test (0x08854754) has v1 = a0 + 4,216 x s0 and 0x08854b80 steps;
// 0x08854b90 returns v0. Each member copy has a loop head of its own on both paths.
constexpr kit::frame_layout PROFILE_STORE_FRAME{STORE_FRAME, {}};
KIT_ENTRIES(profile_store, inner(0x08854314), inner(0x08854368), inner(0x088543a8), inner(0x088543d0),
            inner(0x08854400), inner(0x088544a8), inner(0x088544e8), inner(0x08854518), inner(0x08854548),
            inner(0x08854570), inner(0x088545a0), inner(0x088545c8), inner(0x088545f8), inner(0x08854620),
            inner(0x08854650), inner(0x08854680), inner(0x088546a8), inner(0x088546d0), inner(0x0885473c),
            inner(0x08854740), inner(0x08854754), inner(0x08854784), inner(0x088547c4), inner(0x088547ec),
            inner(0x0885481c), inner(0x088548c4), inner(0x08854904), inner(0x08854934), inner(0x08854964),
            inner(0x0885498c), inner(0x088549bc), inner(0x088549e4), inner(0x08854a14), inner(0x08854a3c),
            inner(0x08854a6c), inner(0x08854a9c), inner(0x08854ac4), inner(0x08854aec), inner(0x08854b80),
            inner(0x08854b90));
KIT_BODY(profile_store) {
  KIT_BEGIN(profile_store);
  KIT_FRAME_OPEN(PROFILE_STORE_FRAME);
  save_registers(28, 12, 4);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  KIT_LABEL(0x08854314);
  for (;;) {
    reg(R_S3) = reg(R_S2) + RECORD_SHEET_SIZE * reg(R_S0);
    reg(R_A0) = reg(R_S3) + GAME_STATE_SHEETS;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = CHARACTER_HEAD;
    KIT_CALL_NOADDR(1, memcmp);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S3) + GAME_STATE_SHEETS + RECORD_SHEET_KEY;
      reg(R_A1) = reg(R_S1) + RECORD_SHEET_KEY;
      reg(R_A2) = 8;
      KIT_CALL_NOADDR(2, memcmp);
      if (reg(R_V0) == 0) goto update;
    }
    KIT_LABEL(0x0885473c);
    reg(R_S0) += 1;
    KIT_LABEL(0x08854740);
    if (reg(R_S0) >= PROFILE_SLOTS) break;
  }
  reg(R_S0) = 0;
  KIT_LABEL(0x08854754);
  for (;;) {
    reg(R_V1) = reg(R_S2) + RECORD_SHEET_SIZE * reg(R_S0);
    if (psp_load_u16(reg(R_V1) + GAME_STATE_SHEETS) == 0) goto insert;
    KIT_LABEL(0x08854b80);
    reg(R_S0) += 1;
    if (reg(R_S0) >= PROFILE_SLOTS) break;
  }
  reg(R_V0) = 0;
  goto done;
update:
  PROFILE_COPY(0x08854368, 0x088543a8, 0x088543d0, 0x08854400, 0x088544a8, 0x088544e8, 0x08854518,
               0x08854548, 0x08854570, 0x088545a0, 0x088545c8, 0x088545f8, 0x08854620, 0x08854650,
               0x08854680, 0x088546a8, 0x088546d0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S2) + GAME_STATE_SHEET_TAGS + RECORD_SHEET_TAG_SIZE * reg(R_S0);
  KIT_CALL_NOADDR(3, local_date_store);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, roster_tier_flags_update);
  reg(R_V0) = 1;
  goto done;
insert:
  PROFILE_COPY(0x08854784, 0x088547c4, 0x088547ec, 0x0885481c, 0x088548c4, 0x08854904, 0x08854934,
               0x08854964, 0x0885498c, 0x088549bc, 0x088549e4, 0x08854a14, 0x08854a3c, 0x08854a6c,
               0x08854a9c, 0x08854ac4, 0x08854aec);
  psp_store_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SHEET_SORT + 4 * reg(R_S0), 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S2) + GAME_STATE_SHEET_TAGS + RECORD_SHEET_TAG_SIZE * reg(R_S0);
  KIT_CALL_NOADDR(5, local_date_store);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(6, roster_tier_flags_update);
  psp_store_u8(reg(R_S2) + GAME_STATE_SHEET_TAGS + RECORD_SHEET_TAG_SIZE * reg(R_S0) + RECORD_SHEET_TAG_CATEGORY, 0);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x08854b90);
  restore_registers(28, 12, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PROFILE_COPY
#undef PROFILE_MEMBER
#undef PROFILE_MEMBER_LOOP

// 0x08853c88 new_character_init: a0 GameState; the stored profiles cleared, the character's
// first 18 bytes kept in the own profile, the CharacterId made from the console's address, the
// local time and the frame counter, the default comment written and the own profile refreshed.
// Frame: s0 the GameState +0, ra +4, the date-time record +24, the MAC address +40.
constexpr kit::frame_layout NEW_CHARACTER_INIT_FRAME{INIT_FRAME, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(new_character_init) {
  KIT_BEGIN(new_character_init);
  KIT_FRAME_OPEN(NEW_CHARACTER_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + GAME_STATE_SHEETS;
  reg(R_A1) = 0;
  reg(R_A2) = STORED_PROFILES_BYTES;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + GAME_STATE_OWN_PROFILE;
  reg(R_A1) = reg(R_S0) + GAME_STATE_CHARACTER;
  reg(R_A2) = CHARACTER_HEAD;
  KIT_CALL_NOADDR(2, memcpy);
  reg(R_A0) = reg(R_SP) + INIT_MAC;
  KIT_IMPORT_NOADDR(3, sceWlanGetEtherAddr);
  reg(R_A0) = reg(R_SP) + INIT_DATE_TIME;
  KIT_IMPORT_NOADDR(4, sceRtcGetCurrentClockLocalTime);
  {
    const u32 id = reg(R_S0) + GAME_STATE_CHARACTER_ID, t = reg(R_SP) + INIT_DATE_TIME;
    const u32 day = psp_load_u16(t + RTC_DATE_TIME_DAY);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(id + i, psp_load_u8(reg(R_SP) + INIT_MAC + 3 + i));
    psp_store_u8(id + 3, psp_load_u16(t + RTC_DATE_TIME_YEAR));
    psp_store_u8(id + 4, ((psp_load_u16(t + RTC_DATE_TIME_MONTH) & 0x0F) << 4) + ((day >> 1) & 0x0F));
    psp_store_u8(id + 5, ((day & 1) << 7) + (psp_load_u16(t + RTC_DATE_TIME_MINUTE) & 0x1F));
    const u32 frame = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER);
    psp_store_u8(id + 6, ((frame >> 2) & 0xC0) + (psp_load_u16(t + RTC_DATE_TIME_SECOND) & 0x3F));
    psp_store_u8(id + 7, frame);
  }
  for (u32 i = 0; i < 3; ++i) psp_store_u16(reg(R_S0) + GAME_STATE_CREATION_ANSWER + 2 * i, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(DEFAULT_COMMENT_ID);
  KIT_CALL_NOADDR(5, game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = reg(R_S0) + OWN_COMMENT;
  reg(R_A2) = OWN_COMMENT_CHARS;
  KIT_CALL_NOADDR(6, utf8_to_wide);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, own_profile_refresh);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
