// The result screen's three views: the slot list and its confirmation with the flag count, the
// totals and the empty result, with their layouts and the cross button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// Each fake object has its own address, 64 KB apart, so a pointer loaded from the wrong global
// fails the fakes' checks.
constexpr u32 TASK = 0x08C00000, SAVE = 0x08C10000, BUFFER = 0x08C20000, MENU = 0x08C30000, TEXTS = 0x08C40000,
              GAME = 0x08C50000, SOUND = 0x08C60000, FORMATS = 0x08C70000;

using Seen = std::vector<std::string>;

// Values print as signed and each has a leading space, so a call reads as its name followed by its
// arguments, such as "row 240 128".
std::string args(std::initializer_list<u32> v) {
  std::string s;
  for (u32 w : v) s += " " + std::to_string(static_cast<s32>(w));
  return s;
}

// Runs the real screen code against fake drawing, text and sound routines. Each fake appends one
// line to seen, so a test compares a whole frame, including the order of the calls.
class ResultScreenTest : public GuestTest {
 protected:
  Seen seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(SAVE + SAVE_MANAGER_IMAGE_BUFFER, BUFFER);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    // Bit b counts into category b % 8; bits 24..26 go to the skip.
    for (u32 b = 0; b < 27; ++b) {
      const u32 cases[] = {dt::dl_result_count_case::address, dt::psp_func_09A9722C::address,
                           dt::psp_func_09A9723C::address,    dt::psp_func_09A9724C::address,
                           dt::psp_func_09A9725C::address,    dt::psp_func_09A9726C::address,
                           dt::psp_func_09A9727C::address,    dt::psp_func_09A9728C::address};
      // The entries are addresses of labels inside the screen's own body, so the count runs its
      // real cases.
      psp_store_u32(DL_RESULT_COUNT_CASES + 4 * b, b < 24 ? cases[b % 8] : dt::dl_result_count_skip::address);
    }
    auto note = [this](u32 address, const std::string& name, int n) {
      // name and n are captured by value because the fake runs long after this lambda has
      // returned. n can be at most 4, the size of the register list.
      fake_fn(address, [this, name, n] {
        std::string s = name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3};
        for (int i = 0; i < n; ++i) s += " " + std::to_string(static_cast<s32>(reg(r[i])));
        seen.push_back(s);
      });
    };
    note(eb::menu_text_block_draw::address, "panel", 4);
    note(eb::menu_table18_text_draw::address, "title", 3);
    note(eb::text_draw_centered_record::address, "footer", 2);
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      seen.push_back("attr" + args({reg(R_A1)}));
    });
    // The fifth and sixth arguments, the glyph size, arrive in t0 and t1. They are checked here
    // and left out of the recorded line.
    fake_fn(eb::ui_text_centered_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 14u);
      EXPECT_EQ(reg(R_T1), 16u);
      std::string text;
      for (u32 i = 0; psp_load_u8(reg(R_A3) + i) != 0; ++i) text.push_back(static_cast<char>(psp_load_u8(reg(R_A3) + i)));
      seen.push_back("row" + args({reg(R_A1), reg(R_A2)}) + " " + text);
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      seen.push_back("sound" + args({reg(R_A1), reg(R_A2)}));
    });
    fake_fn(eb::game_data_table18_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME);
      // The returned address carries the record number, 16 bytes apart, and the sprintf fake turns
      // it back into that number. Record 53 with a count of 5 becomes "f53=5"; no format text is
      // ever read.
      reg(R_V0) = FORMATS + 16 * reg(R_A1);
    });
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_RESULT_TEXT);
      const std::string s = "f" + std::to_string((reg(R_A1) - FORMATS) / 16) + "=" + std::to_string(reg(R_A2));
      // The loop runs one step past the text to write the closing zero, which the row fake needs
      // to find the end.
      for (u32 i = 0; i <= s.size(); ++i) psp_store_u8(DL_RESULT_TEXT + i, i < s.size() ? s[i] : 0);
    });
  }
  void slot(u32 i, const std::string& name) {
    // The name stride is written out as 40, so the test also pins the size the screen uses between
    // slots.
    const u32 at = SAVE + SAVE_MANAGER_RECORD_NAMES + 40 * i;
    for (u32 k = 0; k <= name.size(); ++k) psp_store_u8(at + k, k < name.size() ? name[k] : 0);
  }
  // Runs one call of the screen and returns its v0. Only seen is cleared; the view and counters in
  // TASK carry over, so successive calls act as successive frames.
  u32 frame(u32 pad = 0) {
    psp_store_u32(PAD_PRESSED_WORD, pad);
    seen.clear();
    reg(R_A0) = TASK;
    call(dt::dl_result_screen::address);
    return reg(R_V0);
  }
  u32 view() { return psp_load_u32(TASK + DL_TASK_STATE_RESULT_VIEW); }
  s32 count(u32 k) { return static_cast<s32>(psp_load_u32(TASK + DL_TASK_STATE_COUNTERS + 4 * k)); }
};

// Two used slots out of order with gaps: the panel gets 72 + 32 = 104, the rows close up to 128
// and 144, and the footer lands at 128 + 32 = 160.
TEST_F(ResultScreenTest, SlotListShowsTheUsedEntriesInOrder) {
  slot(1, "alpha");
  slot(4, "beta");
  EXPECT_EQ(frame(), 0u);
  EXPECT_EQ(seen, (Seen{"panel 16 84 448 104", "title 240 96 31", "attr 5", "row 240 128 alpha", "row 240 144 beta",
                        "attr 0", "footer 156 160"}));
  EXPECT_EQ(view(), 0u);
}

// No name is written, so this needs the slots and the view to read as zero after SetUp.
TEST_F(ResultScreenTest, EmptySlotListHasItsOwnLayout) {
  EXPECT_EQ(frame(), 0u);
  EXPECT_EQ(seen, (Seen{"panel 16 84 448 120", "title 240 112 32", "footer 156 160"}));
}

TEST_F(ResultScreenTest, ConfirmingCountsTheFlagBits) {
  slot(0, "x");
  // The old value 77 would show in any counter that the confirmation failed to clear.
  for (u32 k = 0; k < 8; ++k) psp_store_u32(TASK + DL_TASK_STATE_COUNTERS + 4 * k, 77);
  // Bits 0, 8, 16 to category 0; 9 and 10 never count; 3; 25 goes to the skip; 27+ never looked at.
  psp_store_u32(BUFFER + 32, (1u << 0) | (1u << 8) | (1u << 16) | (1u << 9) | (1u << 10) | (1u << 3) | (1u << 25) |
                                 (1u << 30) | (1u << 1) | (1u << 17) | (1u << 5) | (1u << 23));
  EXPECT_EQ(frame(0x4000), 0u);
  EXPECT_EQ(seen.back(), "sound 0 19");
  // The table sends bits 9 and 10 to categories 1 and 2, so without their skip these would read 3
  // and 1 instead of 2 and 0.
  const s32 expect[] = {3, 2, 0, 1, 0, 1, 0, 1};  // bits 1 and 17 to 1; 5 to 5; 23 to 7
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(count(k), expect[k]) << k;
  EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_COUNTED_ANY), 1u);
  EXPECT_EQ(view(), 1u);
}

TEST_F(ResultScreenTest, OnlySkippedBitsLeadToTheEmptyView) {
  // Bits 27 and 31 lie past the last bit counted, and 9 and 10 are skipped, so nothing here may
  // raise the counted flag.
  psp_store_u32(BUFFER + 32, (1u << 9) | (1u << 10) | (1u << 27) | (1u << 31));
  psp_store_u8(TASK + DL_TASK_STATE_COUNTED_ANY, 1);  // left from an earlier count
  // This frame still draws the slot list; the empty view first appears in the next call.
  frame(0x4000);
  EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_COUNTED_ANY), 0u);
  EXPECT_EQ(view(), 2u);
  EXPECT_EQ(frame(), 0u);
  EXPECT_EQ(seen, (Seen{"panel 16 84 448 120", "title 240 112 51", "footer 156 160"}));
  EXPECT_EQ(frame(0x4000), 1u);
  EXPECT_EQ(seen.back(), "sound 0 19");
  // Confirming the last view reports 1 but leaves the view number alone.
  EXPECT_EQ(view(), 2u);
}

TEST_F(ResultScreenTest, TotalsListThePositiveCounters) {
  psp_store_u32(TASK + DL_TASK_STATE_RESULT_VIEW, 1);
  // Three counters are positive, so the panel gets 72 + 48 = 120. The -1 would appear as a row if
  // the comparison were unsigned.
  const s32 counts[] = {0, 5, -1, 2, 0, 0, 0, 9};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(TASK + DL_TASK_STATE_COUNTERS + 4 * k, static_cast<u32>(counts[k]));
  EXPECT_EQ(frame(), 0u);
  EXPECT_EQ(seen, (Seen{"panel 16 68 448 120", "title 240 80 50", "attr 5", "row 240 112 f53=5", "row 240 128 f55=2",
                        "row 240 144 f59=9", "attr 0", "footer 156 160"}));
  EXPECT_EQ(frame(0x4000), 1u);
  EXPECT_EQ(seen.back(), "sound 0 19");
  // With no positive counter the view still draws its title and footer, at the smallest size: 72
  // for the panel and 112 for the footer.
  for (u32 k = 0; k < 8; ++k) psp_store_u32(TASK + DL_TASK_STATE_COUNTERS + 4 * k, 0);
  frame();
  EXPECT_EQ(seen, (Seen{"panel 16 68 448 72", "title 240 80 50", "attr 5", "attr 0", "footer 156 112"}));
}

TEST_F(ResultScreenTest, DrawsInItsEightyByteFrame) {
  u32 seen_sp = 0;
  // Replaces the recording fake from SetUp. The panel is the first thing drawn, so sp is read
  // while the screen's frame is open.
  fake_fn(eb::menu_text_block_draw::address, [this, &seen_sp] { seen_sp = reg(R_SP); });
  const u32 sp = reg(R_SP);
  frame();
  EXPECT_EQ(seen_sp, sp - 80);
  // Read after the return: the frame is closed, but its memory still holds the saved return
  // address.
  EXPECT_EQ(psp_load_u32(sp - 80 + 44), GuestTest::RETURN_POINT);  // ra +44 in the dead frame
}

TEST_F(ResultScreenTest, OtherViewsDrawNothing) {
  psp_store_u32(TASK + DL_TASK_STATE_RESULT_VIEW, 3);
  // Cross is pressed on purpose: an unknown view must not play the sound or report 1.
  EXPECT_EQ(frame(0x4000), 0u);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
