// The settings block reader on a document of this test's own, with keywords, separators and an
// action table of its own whose words lead to case code made in the forms a compiler gives them:
// every action kind, the switching word, the alternatives of page string 1 (and the stop when one
// is missing), the digits, the item records (a fourth ignored), the plain step, a case no
// constant tells (left out, said once) and the end of the block at a tag.
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_name_entry.h"
#include "game_records/download_task/dl_sprite_item.h"
#include "game_records/download_task/globals.h"
#include "game/download_task/document_layout/markup_test_fixture.h"
#include "host/core/code_case_test_support.h"

namespace dl = game::download_task;

namespace {

using namespace code_case_test;

constexpr u32 DOC = markup_test::DOC;
constexpr u32 TEXT = 0x08A00000;
constexpr u32 NAMES = 0x08A10000;
constexpr u32 CODE = dl::dl_doc_read_settings::address + 0x200;  // the cases, inside the routine
constexpr u32 LOOP = dl::dl_doc_read_settings::address + 0x40;
constexpr u32 FLAGS_START = 0x100;  // the test's own

void put(u32 at, const std::string& s) { markup_test::write(at, s); }
std::string text(u32 at) { return markup_test::read(at, 600); }

// The test's keywords: name and value (the index of the action table's word).
struct keyword {
  const char* name;
  u32 value;
};
const keyword KEYWORDS[] = {{"bit0", 1},  {"bit9", 2},  {"title", 3}, {"page2", 4}, {"page4", 5},  {"alt", 6},
                            {"digit", 7}, {"item", 8},  {"skip", 9},  {"odd", 10},  {"bit1", 11},  {"bit2", 12},
                            {"bit4", 13}, {"bit5", 14}, {"bit6", 15}, {"bit7", 16}, {"page3", 17}, {"bit8", 20},
                            {"step", 18}, {"far", 21}};
// The flag bits past 0 and 9 and the words of their cases.
constexpr struct {
  const char* name;
  u32 bit, word;
} MORE_FLAGS[] = {{"bit1", 1, 11}, {"bit2", 2, 12}, {"bit4", 4, 13}, {"bit5", 5, 14},
                  {"bit6", 6, 15}, {"bit7", 7, 16}, {"bit8", 8, 20}};

}  // namespace

class SettingsReaderTest : public markup_test::StringRoutinesTest {
 protected:
  void SetUp() override {
    StringRoutinesTest::SetUp();
    register_module(dl::kit_register_module);
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    fake_string_routines();
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(game::eboot::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // The test's own strings and fold table (upper case folded to lower).
    put(DL_SETTINGS_SEPARATOR, "=");
    put(DL_SETTINGS_ON_WORD, "on");
    put(DL_SETTINGS_ALT_SEPARATOR, "|");
    for (u32 c = 0; c < 256; ++c) psp_store_u8(DL_FOLD_TABLE + c, c >= 'A' && c <= 'Z' ? c + 32 : c);
    u32 name = NAMES;
    for (u32 k = 0; k < 21; ++k) {
      const u32 e = DL_SETTINGS_KEYWORDS + DL_NAME_ENTRY_SIZE * k;
      const bool used = k < std::size(KEYWORDS);
      put(name, used ? KEYWORDS[k].name : "unused-keyword");
      psp_store_u32(e + DL_NAME_ENTRY_NAME, name);
      psp_store_u8(e + DL_NAME_ENTRY_COMPARE_LENGTH, static_cast<u8>(used ? text(name).size() : 14));
      psp_store_u8(e + DL_NAME_ENTRY_VALUE, used ? KEYWORDS[k].value : 0);
      name += 32;
    }
    // The action table: word 0 (no keyword), 9, 18 and 19 the plain step, 10 a case no constant
    // tells, the rest one case each. Keyword value 21 is past the table.
    at = CODE;
    const u32 flags = DL_DOC_STATE_PARSER_HALF_B, strings = DL_DOC_STATE_PARSER_STRINGS;
    const u32 next = place(next_case(LOOP));
    std::vector<u32> words(21, next);
    words[1] = place(flag_case(flags, 0, LOOP));
    words[2] = place(flag_case(flags, 9, LOOP));
    words[3] = place(flag_case(flags, 3, LOOP, field_case(strings, game::eboot::memset::address, LOOP)));
    words[4] = place(field_case(strings + 256, game::eboot::memcpy::address, LOOP));
    words[5] = place(field_case(strings + 768, game::eboot::memcpy::address, LOOP));
    words[6] = place(global_case(DL_ALT_INDEX, LOOP));
    std::vector<u32> digit;
    const u32 d = record_address(digit, AT, DL_DOC_STATE_PAGE_OPTION_B);
    for (u32 w : {sb(ZERO, d, AT), j(LOOP), nop()}) digit.push_back(w);
    words[7] = place(digit);
    words[8] = place(field_case(DL_DOC_STATE_SPRITE_ITEMS, game::eboot::memset::address, LOOP));
    words[10] = place(field_case(0x1234, game::eboot::memset::address, LOOP));
    for (const auto& f : MORE_FLAGS) words[f.word] = place(flag_case(flags, f.bit, LOOP));
    words[17] = place(field_case(strings + 512, game::eboot::memcpy::address, LOOP));
    words[18] = place({b(static_cast<s32>(LOOP - (at + 4)) / 4), nop()});  // the plain step as a b
    for (u32 k = 0; k < 21; ++k) psp_store_u32(DL_SETTINGS_ACTIONS + 4 * k, words[k]);
    psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF_B, FLAGS_START);
  }
  u32 place(const std::vector<u32>& code) {
    const u32 here = at;
    place_code(here, code);
    at += 4 * static_cast<u32>(code.size());
    return here;
  }
  // Reads the settings of SETTINGS (after the 12-character marker); the cursor after.
  u32 read(const std::string& settings) {
    put(TEXT, "<!--SETTINGS" + settings);
    psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT);
    testing::internal::CaptureStderr();
    call(dl::dl_doc_read_settings::address);
    printed = testing::internal::GetCapturedStderr();
    return psp_load_u32(DOC + DL_DOC_STATE_READ_POINTER) - TEXT;
  }
  u32 flags() const { return psp_load_u16(DOC + DL_DOC_STATE_PARSER_HALF_B); }
  std::string page(u32 k) const { return text(DOC + DL_DOC_STATE_PARSER_STRINGS + 256 * k); }
  u32 item(u32 i) const { return DOC + DL_DOC_STATE_SPRITE_ITEMS + DL_SPRITE_ITEM_SIZE * i; }
  u32 at = 0;
  std::string printed;
};

// Each flag action replaces its bit with the switch: on when the two characters after the
// separator fold to the on word.
TEST_F(SettingsReaderTest, FlagBitsFollowTheSwitch) {
  read("\"bit0=ON\" \"bit9=on\"<p>");
  EXPECT_EQ(flags(), FLAGS_START | 1u | 0x200u);
  read("\"bit0=of\" \"BIT9=no\" \"skip=on\" \"nothing=on\" \"bit0\"");
  EXPECT_EQ(flags(), FLAGS_START & ~1u & ~0x200u);
  EXPECT_EQ(printed, "");
}

// Every other flag bit follows its own word; the plain step written as a b, and a keyword whose
// value is past the table, are passed over.
TEST_F(SettingsReaderTest, EveryFlagBitFollowsItsWord) {
  for (const auto& f : MORE_FLAGS) {
    SCOPED_TRACE(f.name);
    psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF_B, FLAGS_START);
    read("\"" + std::string(f.name) + "=on\"");
    EXPECT_EQ(flags(), FLAGS_START | 1u << f.bit);
    read("\"" + std::string(f.name) + "=of\"");
    EXPECT_EQ(flags(), FLAGS_START & ~(1u << f.bit));
  }
  psp_store_u16(DOC + DL_DOC_STATE_PARSER_HALF_B, FLAGS_START);
  read("\"step=on\" \"far=on\" \"bit0=on\"");
  EXPECT_EQ(flags(), FLAGS_START | 1u);
  EXPECT_EQ(printed, "");
}

// Page string 1 with bit 3: the rest after ':', the alternative the index chooses after ';', the
// rest after the switch's ':' when off; a missing alternative stops the block there.
TEST_F(SettingsReaderTest, PageStringOneAndItsAlternatives) {
  read("\"title=on:Hello there\"");
  EXPECT_EQ(page(0), "Hello there");
  EXPECT_EQ(flags() & 8u, 8u);
  read("\"alt=on:2\" \"title=on;first|second|third;x\"");
  EXPECT_EQ(psp_load_u8(DL_ALT_INDEX), 2u);
  EXPECT_EQ(page(0), "third");
  read("\"title=off:Quiet\"");
  EXPECT_EQ(page(0), "Quiet");
  EXPECT_EQ(flags() & 8u, 0u);
  read("\"title=of\"");
  EXPECT_EQ(page(0), "");
  read("\"alt=on:3\" \"title=on;a|b|c\" \"bit0=on\"");
  EXPECT_EQ(page(0), "");
  EXPECT_EQ(flags() & 1u, 0u);  // not read: the block stopped at the missing alternative
}

// Pages 2 to 4 copy up to the quote; the digits take the digit after ':' or 0.
TEST_F(SettingsReaderTest, PageStringsAndDigits) {
  const u32 end = read("\"page2=two words\" \"page4=four\" \"digit=on:7\" \"alt=xx:4\"<b>");
  EXPECT_EQ(page(1), "two words");
  EXPECT_EQ(page(3), "four");
  read("\"page3=three\"");
  EXPECT_EQ(page(2), "three");
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PAGE_OPTION_B), 7u);
  EXPECT_EQ(psp_load_u8(DL_ALT_INDEX), 4u);
  EXPECT_EQ(end, static_cast<u32>(std::string("<!--SETTINGS\"page2=two words\" \"page4=four\" \"digit=on:7\" "
                                              "\"alt=xx:4\"").size()));
  read("\"digit=on:x\" \"alt=on\"");
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PAGE_OPTION_B), 0u);
  EXPECT_EQ(psp_load_u8(DL_ALT_INDEX), 0u);
}

// Items fill the three records in order with their eight numbers; a fourth is ignored, and one
// without its ',' leaves its record free.
TEST_F(SettingsReaderTest, ItemRecords) {
  read("\"item=bird,10,-20,1,2,3,4,30,40\" \"item=cloud\" \"item=fish,1,2,3,4,5,6,7,8\" \"item=sun,9,9,9,9,9,9,9,9\" "
       "\"item=moon,5,5,5,5,5,5,5,5\"");
  EXPECT_EQ(text(item(0)), "bird");
  EXPECT_EQ(psp_load_u16(item(0) + DL_SPRITE_ITEM_WIDTH), 10u);
  EXPECT_EQ(psp_load_u16(item(0) + DL_SPRITE_ITEM_HEIGHT), 0xFFECu);
  EXPECT_EQ(psp_load_u8(item(0) + DL_SPRITE_ITEM_MOTION), 1u);
  EXPECT_EQ(psp_load_u8(item(0) + DL_SPRITE_ITEM_RANDOM_TURN), 2u);
  EXPECT_EQ(psp_load_u8(item(0) + DL_SPRITE_ITEM_PERIOD), 3u);
  EXPECT_EQ(psp_load_u8(item(0) + DL_SPRITE_ITEM_SPEED), 4u);
  EXPECT_EQ(psp_load_u16(item(0) + DL_SPRITE_ITEM_X), 30u);
  EXPECT_EQ(psp_load_u16(item(0) + DL_SPRITE_ITEM_Y), 40u);
  EXPECT_EQ(text(item(1)), "fish");  // "cloud" had no ',' and left the record free
  EXPECT_EQ(psp_load_u16(item(1) + DL_SPRITE_ITEM_Y), 8u);
  EXPECT_EQ(text(item(2)), "sun");
  EXPECT_EQ(psp_load_u16(item(2) + DL_SPRITE_ITEM_X), 9u);
}

// A word whose case no constant tells is left out, said once; the reader goes on.
TEST_F(SettingsReaderTest, CaseNotToldIsLeftOutOnce) {
  read("\"odd=on\" \"bit0=on\"");
  EXPECT_NE(printed.find("dl_doc_read_settings"), std::string::npos) << printed;
  EXPECT_NE(printed.find("is not told apart by its code; left out"), std::string::npos) << printed;
  EXPECT_EQ(flags() & 1u, 1u);
}
