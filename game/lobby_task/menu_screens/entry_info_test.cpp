/*
 * Checks how an entry is found by id, copied into the single current record and made the selected
 * one, using guest memory laid out by hand. The helpers build source entries whose text offsets
 * count from a base, either the group file or a download slot, and a load must resolve them and
 * copy the texts into six fixed buffers. SetUp hangs those buffers on the current record, so they
 * are in place before any load. The faked strcpy really copies and also logs its targets. In these
 * tests id 59999 comes from the file and 60000 from the slot, while an id that is not found gives
 * a default record.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 STATE = 0x08C20000;
constexpr u32 WORK = 0x08C30000;
constexpr u32 FILE = 0x08D00000;      // the group file in the read buffer
constexpr u32 SLOT = 0x08E00000;      // download slot 1: its text base
constexpr u32 DOWNLOADS = 0x08C40000;  // the DownloadData record
constexpr u32 BUFFERS = 0x08F00000;   // the six text buffers, 0x100 apart

// The loop runs one step past the last character to write the ending zero.
void put_text(u32 at, const std::string& s) {
  for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
}
std::string get_text(u32 at) {
  std::string s;
  // The limit of 1024 ends the read even if the text has no ending zero.
  for (u32 i = 0; i < 1024 && psp_load_u8(at + i) != 0; ++i) s += static_cast<char>(psp_load_u8(at + i));
  return s;
}

class EntryInfoTest : public GuestTest {
 protected:
  u32 held = 0;
  std::vector<u32> strcpy_to;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Word +20 of the current record points to the table of buffer pointers. A load must keep it,
    // since the texts are copied through it.
    psp_store_u32(CURRENT_ENTRY_INFO + 20, 0x08F80000);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08F80000 + 4 * i, BUFFERS + 0x100 * i);
    psp_store_u32(SCREEN + 112, FILE);
    psp_store_u32(SCREEN + 116, FILE);
    put_text(ENTRY_DEFAULT_TEXT, "----");
    fake_fn(eb::strcpy::address, [this] {
      strcpy_to.push_back(reg(R_A0));
      put_text(reg(R_A0), get_text(reg(R_A1)));
      reg(R_V0) = reg(R_A0);
    });
    psp_store_u32(SAVEDATA_SYSTEM_PTR, DOWNLOADS);
    // The base is set back by both offsets, so that adding them again lands exactly on SLOT.
    psp_store_u32(DOWNLOADS + 2380, SLOT - 0x142300 - 0x6810);  // slot 1 at SLOT
    fake_fn(lt::lobby_flag_or_mode_3to5::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = held;
    });
    fake_fn(lt::entry_info_text::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = psp_load_u32(psp_load_u32(CURRENT_ENTRY_INFO + 20));
    });
  }
  // A source entry at `at` (text base `base`) with its texts in two languages.
  void source(u32 at, u32 base, u32 id, u32 tag) {
    // Each word holds tag plus its own offset, so a word copied to the wrong place shows up.
    for (u32 i = 0; i < 48; i += 4) psp_store_u32(at + i, tag + i);
    psp_store_u16(at + 24, id);
    const u32 languages = at + 0x100;
    // The texts are reached in three steps, each an offset from base: word +20 leads to the
    // language list, that to a table of six offsets, and those to the texts.
    psp_store_u32(at + 20, languages - base);
    for (u32 lang = 0; lang < 2; ++lang) {
      const u32 table = at + 0x200 + 0x40 * lang;
      psp_store_u32(languages + 4 * lang, table - base);
      for (u32 t = 0; t < 6; ++t) {
        const u32 text = at + 0x400 + 0x100 * lang + 0x20 * t;
        // Text 3 in language 1 of entry 59999 reads "L1T3#59999", so a wrong language, text or
        // entry is visible at once.
        put_text(text, "L" + std::to_string(lang) + "T" + std::to_string(t) + "#" + std::to_string(id));
        psp_store_u32(table + 4 * t, text - base);
      }
    }
  }
  // The group file: offsets of its entries, ended by 0.
  void file(const std::vector<u32>& offsets) {
    for (size_t i = 0; i < offsets.size(); ++i) psp_store_u32(FILE + 4 * static_cast<u32>(i), offsets[i]);
    psp_store_u32(FILE + 4 * static_cast<u32>(offsets.size()), 0);
  }
  // Returns the guest address of the matching entry, or 0 when there is none.
  u32 find(u32 id) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = id;
    call(lt::entry_find_builtin::address);
    return reg(R_V0);
  }
  u32 load(u32 id) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = id;
    call(lt::entry_info_load::address);
    return reg(R_V0);
  }
};

TEST_F(EntryInfoTest, TheCurrentEntryIsTheLobbysOne) {
  // The arguments are arbitrary, and the result must not depend on them.
  reg(R_A0) = 5;
  reg(R_A1) = 6;
  call(lt::entry_info_current::address);
  EXPECT_EQ(reg(R_V0), CURRENT_ENTRY_INFO);
}

TEST_F(EntryInfoTest, TheFileScanFindsTheFirstEntryWithTheId) {
  source(FILE + 0x1000, FILE, 10101, 0);
  source(FILE + 0x2000, FILE, 10102, 0);
  source(FILE + 0x3000, FILE, 10101, 0);
  file({0x1000, 0x2000, 0x3000});
  EXPECT_EQ(find(10101), FILE + 0x1000);
  EXPECT_EQ(find(0xFFFF0000 | 10102), FILE + 0x2000);  // only the low 16 bits are the id
  EXPECT_EQ(find(10103), 0u);
  file({});
  EXPECT_EQ(find(10101), 0u);
  // The base is +116, the list +112.
  psp_store_u32(SCREEN + 112, FILE + 0x8000);
  // The offset must be added to the base at FILE, giving FILE + 0x2000; adding it to the list's
  // own address would give FILE + 0xA000.
  psp_store_u32(FILE + 0x8000, 0x2000);
  psp_store_u32(FILE + 0x8004, 0);
  EXPECT_EQ(find(10102), FILE + 0x2000);
}

TEST_F(EntryInfoTest, AFileEntryIsCopiedWithItsTextsInTheGamesLanguage) {
  source(FILE + 0x1000, FILE, 59999, 0x11000000);
  file({0x1000});
  // The second round loads over the first, so it also shows that the texts are replaced and the
  // buffer table survives a load.
  for (u32 lang : {1u, 0u}) {
    SCOPED_TRACE(lang);
    psp_store_u32(WORK + 0xF7A574, lang);
    EXPECT_EQ(load(0x70000 | 59999), CURRENT_ENTRY_INFO);
    for (u32 i = 0; i < 48; i += 4) {
      if (i == 20) continue;
      // The id fills only the low half of word 24, so the expected word is 0x1100EA5F: the tag's
      // upper half with 59999 below it.
      EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + i), i == 24 ? ((0x11000000u + 24) & 0xFFFF0000u) | 59999 : 0x11000000u + i) << i;
    }
    EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + 20), 0x08F80000u);
    EXPECT_EQ(strcpy_to.size(), 6u);
    strcpy_to.clear();
    for (u32 t = 0; t < 6; ++t)
      EXPECT_EQ(get_text(BUFFERS + 0x100 * t), "L" + std::to_string(lang) + "T" + std::to_string(t) + "#59999");
  }
}

TEST_F(EntryInfoTest, ADownloadEntryTakesTheSlotAsItsTextBase) {
  source(SLOT + 0x40, SLOT, 60000, 0x22000000);
  psp_store_u8(DOWNLOADS + 2480 + 40, 1);
  psp_store_u32(SLOT, 0x40);
  psp_store_u32(SCREEN + 120, 0);
  EXPECT_EQ(load(60000), CURRENT_ENTRY_INFO);
  EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + 4), 0x22000004u);
  EXPECT_EQ(get_text(BUFFERS), "L0T0#60000");
  EXPECT_EQ(get_text(BUFFERS + 0x500), "L0T5#60000");
}

TEST_F(EntryInfoTest, AnUnknownIdGetsTheDefaultRecord) {
  // The fill covers one word more than the 48-byte record, so a write past its end would be
  // noticed.
  for (u32 i = 0; i < 52; i += 4) psp_store_u32(CURRENT_ENTRY_INFO + i, 0xA5A5A5A5);
  psp_store_u32(CURRENT_ENTRY_INFO + 20, 0x08F80000);
  file({});
  // One id below 60000 and one above it, so a miss gives the same default record on either side.
  for (u32 id : {1u, 60001u}) {
    SCOPED_TRACE(id);
    strcpy_to.clear();
    EXPECT_EQ(load(id), CURRENT_ENTRY_INFO);
    // Packed little-endian: in the word at +24 the low half is the id and byte +26 is 1, and the
    // word at +28 holds the halfwords 2 and 1. The 90000 at +16 is 50 minutes at 1800 frames each.
    const u32 want[12] = {1, 0, 0, 0, 90000, 0x08F80000, 0x00010000 | id, 0x00010002, 0, 0, 0, 0};
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + 4 * i), want[i]) << 4 * i;
    EXPECT_EQ(strcpy_to, (std::vector<u32>{BUFFERS, BUFFERS + 0x100, BUFFERS + 0x200, BUFFERS + 0x300,
                                           BUFFERS + 0x400, BUFFERS + 0x500}));
    EXPECT_EQ(get_text(BUFFERS + 0x300), "----");
    EXPECT_EQ(psp_load_u32(CURRENT_ENTRY_INFO + 48), 0xA5A5A5A5u);  // only the record
  }
}

TEST_F(EntryInfoTest, SelectMakesTheEntryUnderTheCursorCurrent) {
  source(FILE + 0x1000, FILE, 10203, 0x100);
  psp_store_u32(FILE + 0x1000 + 4, 4500);
  file({0x1000});
  psp_store_u8(SCREEN + 90, 3);
  psp_store_u16(SCREEN + 96, 2);
  // The lists are 160 bytes apart and hold halfword ids, so list 3 with the cursor at 2 reads 160
  // * 3 + 2 * 2 bytes past SCREEN + 128.
  psp_store_u16(SCREEN + 128 + 160 * 3 + 4, 10203);
  reg(R_A0) = SCREEN;
  call(lt::entry_select::address);
  EXPECT_EQ(psp_load_u16(SCREEN + 88), 10203u);
  EXPECT_EQ(psp_load_u32(SCREEN + 108), 4500u);
  EXPECT_EQ(get_text(STATE + 1064), "L0T0#10203");
}

// With a held entry the id at +88 is left alone and nothing is looked up by the cursor, but the
// value at +108 and the title in the game state are still refreshed from the current record.
TEST_F(EntryInfoTest, SelectWithAHeldEntryKeepsTheCurrentOne) {
  held = 1;
  psp_store_u32(CURRENT_ENTRY_INFO + 4, 0xFFFFFFF6);
  put_text(BUFFERS, "held title");
  psp_store_u16(SCREEN + 88, 777);
  reg(R_A0) = SCREEN;
  call(lt::entry_select::address);
  EXPECT_EQ(psp_load_u16(SCREEN + 88), 777u);
  EXPECT_EQ(psp_load_u32(SCREEN + 108), 0xFFFFFFF6u);
  EXPECT_EQ(get_text(STATE + 1064), "held title");
}

}  // namespace
