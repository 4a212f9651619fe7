// The received-profile box: opening on the first present slot, taking profiles into the store,
// the viewer's pages, the delete question and notice, the counters and the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 WINDOW = 0x08A00000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 LOBBY = 0x08A31000;
constexpr u32 TEXTS = 0x08A40000;

// Ten slots of 4240 bytes from +392 end exactly at +0xA728 (392 + 42400 = 42792), the flag byte
// that the tests read next to the index at +0xA729. Slot 3, for example, starts at WINDOW + 13112.
u32 slot(u32 k) { return WINDOW + 392 + 4240 * k; }

// Runs the box one frame at a time with its callees replaced by fakes that log their arguments
// into seen, so a test checks both the window's bytes and the order of calls. What the box stores
// or clears stays in memory for the test's next frame.
class ReceivedBoxTest : public MenuLogTest {
 protected:
  u32 store_result = 1;

  void SetUp() override {
    MenuLogTest::SetUp();
    text_system = TEXT;
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(0x09B22D70, LOBBY);
    // A non-zero mark, so that the tests can see the box clear this word when its last profile
    // goes.
    psp_store_u32(LOBBY, 0xFEED);
    // Each halfword of the table holds the low 12 bits of its own address and the text fake adds
    // that id to TEXTS, so an expected TEXTS + 0x5B6 means the id was read from 0x09B055B6.
    for (u32 a = 0x09B05590; a < 0x09B055C0; a += 2) psp_store_u16(a, a & 0xFFF);
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + reg(R_A1); });
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log_line("sound", {R_A1, R_A2}, 0);
    });
    fake_fn(ge::profile_store_add::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log_line("store", {R_A1}, store_result);
    });
    // The fill is really done, not just logged: the box looks for the next profile by the slots'
    // kind halfwords, and an uncleared slot would be found again.
    fake_fn(ge::memset::address, [this] {
      log_line("memset", {R_A0, R_A1, R_A2}, reg(R_A0));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    log_fn(ge::profile_page_input::address, "page_input", {R_A0, R_A1, R_A2});
    log_fn(ge::profile_viewer_draw::address, "viewer", {R_A0, R_A1, R_A2});
    log_fn(ge::sprintf::address, "sprintf", {R_A0, R_A1, R_A2});
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3});
    log_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_fn(ge::ui_text_block_draw_centered::address, "centered", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_fn(ge::menu_item_text_draw::address, "choices", {R_A0, R_A1, R_A2, R_A3});
    log_fn(ge::text_draw_centered_record::address, "record", {R_A0, R_A1});
  }
  void profile(u32 k) { psp_store_u16(slot(k) + 16, 0xFFC0 | 63); }  // only the low six bits count
  // The upper half of a1 is filled with junk, so a result of 0x8 for START also shows that only
  // the low 16 bits count. Clearing seen first makes its indices and counts refer to this frame
  // alone.
  u32 frame(u32 buttons) {
    seen.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = 0x12340000 | buttons;
    run(ge::received_profile_box::address);
    return reg(R_V0);
  }
  s32 state() { return static_cast<s8>(psp_load_u8(WINDOW + 13)); }
  u32 index() { return psp_load_u8(WINDOW + 0xA729); }
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // The match is anchored at the start of the line, so "printf" does not count "sprintf" lines,
  // and arguments left off the end of the prefix are not checked.
  size_t count(const std::string& prefix) {
    return std::count_if(seen.begin(), seen.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

TEST_F(ReceivedBoxTest, OpenTakeAndEmpty) {
  profile(3);
  profile(7);
  psp_store_u16(slot(5) + 16, 62);  // another kind: not a profile
  psp_store_u8(WINDOW + 0xA728, 1);
  // Marks 90 of the store's entries as used through their first halfword; the stride of 4216 is a
  // slot without its 24 leading bytes.
  for (u32 e = 0; e < 90; ++e) psp_store_u16(GAME_STATE + 0x4A58 + 4216 * e, 1);
  EXPECT_EQ(frame(0x8), 0x8u);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(index(), 3u);
  EXPECT_EQ(psp_load_u8(WINDOW), 1u);
  EXPECT_EQ(seen[0], "sound 3 27");
  EXPECT_EQ(count("wide 212 104 " + n(slot(3) + 24)), 1u);
  // Two profiles are counted, slots 3 and 7; slot 5 with kind 62 is left out.
  EXPECT_EQ(count("sprintf " + n(WINDOW + 136) + " " + n(TEXTS + 0x5B6) + " 2"), 1u);
  EXPECT_EQ(count("sprintf " + n(WINDOW + 136) + " " + n(TEXTS + 0x5B8) + " 6"), 1u);  // 96 - 90
  EXPECT_EQ(count("centered 240 136 " + n(WINDOW + 136) + " 14 16"), 1u);
  EXPECT_EQ(count("centered 240 88 " + n(TEXTS + 0x5AE)), 1u);
  EXPECT_EQ(count("sprite"), 3u);
  EXPECT_EQ(count("printf 303 170 " + n(TEXTS + 0x59C)), 1u);
  EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);

  frame(0x4000);  // slot 3 taken: on to slot 7
  // The order matters: the store must be given the profile at slot + 24 before the whole slot is
  // wiped.
  EXPECT_EQ(seen[0], "store " + n(slot(3) + 24));
  EXPECT_EQ(seen[1], "memset " + n(slot(3)) + " 0 4240");
  EXPECT_EQ(seen[2], "sound 0 19");
  EXPECT_EQ(index(), 7u);
  EXPECT_EQ(psp_load_u16(slot(3) + 16), 0u);
  frame(0x4000);  // the last one: the box empties
  EXPECT_EQ(psp_load_u8(WINDOW), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA728), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
  EXPECT_EQ(seen[2], "sound 0 19");
  EXPECT_EQ(state(), 1);
}

TEST_F(ReceivedBoxTest, StoreFullKeepsTheProfile) {
  profile(0);
  psp_store_u8(WINDOW + 13, 1);
  store_result = 0;
  frame(0x4000);
  // The store call is still seen[0]; its result of 0 selects this sound and skips the wipe, so the
  // profile can be taken later.
  EXPECT_EQ(seen[1], "sound 0 21");
  EXPECT_EQ(count("memset"), 0u);
  EXPECT_EQ(psp_load_u16(slot(0) + 16) & 0x3F, 63u);
}

TEST_F(ReceivedBoxTest, ViewerPages) {
  profile(2);
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 0xA729, 2);
  // Set beforehand to show that opening the viewer resets this byte.
  psp_store_u8(WINDOW + 0xA72C, 1);
  frame(0x8000);
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA72C), 0u);
  EXPECT_EQ(seen.back(), "viewer " + n(WINDOW) + " " + n(slot(2) + 24) + " 0");
  // L steps the page back and R steps it on, over pages 0 to 8 with a wrap at both ends: 0 goes
  // back to 8, and 8 goes on to 0.
  const struct {
    u32 buttons, before, after;
  } CASES[] = {{0x100, 0, 8}, {0x200, 8, 0}, {0x200, 4, 5}, {0x100, 4, 3}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.buttons + c.before);
    psp_store_u8(WINDOW + 14, c.before);
    // These three bytes start at 1 because a page change must zero them; the OR below is 0 only if
    // all three were cleared.
    psp_store_u8(WINDOW + 15, 1);
    psp_store_u8(WINDOW + 16, 1);
    psp_store_u8(WINDOW + 30, 1);
    frame(c.buttons);
    EXPECT_EQ(psp_load_u8(WINDOW + 14), c.after);
    EXPECT_EQ(psp_load_u8(WINDOW + 15) | psp_load_u8(WINDOW + 16) | psp_load_u8(WINDOW + 30), 0u);
    EXPECT_EQ(seen.front(), "sound 0 17");
  }
  frame(0x4000);
  // A button that does not turn the page reaches the page's own input handler, with the junk upper
  // half already removed.
  EXPECT_EQ(seen.front(), "page_input " + n(WINDOW) + " " + n(0x4000) + " " + n(slot(2) + 24));
  frame(0x2000);
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(seen.front(), "sound 0 20");
}

TEST_F(ReceivedBoxTest, DeleteQuestionAndNotice) {
  profile(4);
  profile(6);
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 0xA729, 4);
  // Starts on the left choice, which deletes, so the check for 0 below proves that the question
  // opens on the right one, which keeps the profile.
  psp_store_u8(WINDOW + 37, 1);
  EXPECT_EQ(frame(0x2000), 0u);  // CIRCLE opens the question; the box never closes the window
  EXPECT_EQ(state(), 3);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 0u);
  EXPECT_EQ(seen.front(), "sound 0 19");
  EXPECT_EQ(seen.back(), "choices 184 168 0 1");
  frame(0x4000);  // CROSS on the right choice: back, the profile kept
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(seen.front(), "sound 0 20");
  psp_store_u8(WINDOW + 13, 3);
  frame(0x80);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 1u);
  EXPECT_EQ(seen.front(), "sound 0 23");
  frame(0x20);  // RIGHT from the left choice: a sound
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 0u);
  EXPECT_EQ(seen.front(), "sound 0 23");
  frame(0x20);  // and none when the right one is already chosen
  EXPECT_EQ(count("sound"), 0u);
  // LEFT and then CROSS confirm the deletion. The slot is wiped with no store call before it, and
  // the notice is drawn in the same frame.
  frame(0x80);
  frame(0x4000);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(seen[0], "memset " + n(slot(4)) + " 0 4240");
  EXPECT_EQ(seen[1], "sound 0 19");
  EXPECT_EQ(seen.back(), "record 156 168");
  frame(0);  // the notice waits for CROSS
  EXPECT_EQ(state(), 4);
  frame(0x4000);
  EXPECT_EQ(state(), 1);
  // Slot 4 is empty by now, so closing the notice leaves the box on the next profile, slot 6.
  EXPECT_EQ(index(), 6u);
  // The last profile deleted: the notice's CROSS returns without drawing.
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u8(WINDOW + 37, 1);
  frame(0x4000);
  // CROSS is used up by the notice while START passes through: 0x4008 comes back as 0x8.
  EXPECT_EQ(frame(0x4008), 0x8u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 0 19"}));
  EXPECT_EQ(psp_load_u8(WINDOW), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY), 0u);
}

// From slot 5 no later slot holds a profile, so the search has to come back to slot 1 rather than
// run past slot 9 into the bytes behind the slots.
TEST_F(ReceivedBoxTest, SearchStaysWithinTheSlots) {
  profile(1);
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 0xA729, 5);
  profile(5);
  frame(0x4000);  // slot 5 taken; only slot 1, below, is left
  EXPECT_EQ(index(), 1u);
  psp_store_u8(WINDOW + 13, 0x7F);  // no such state: drawing only
  EXPECT_EQ(frame(0x8), 0x8u);
  EXPECT_EQ(seen, (std::vector<std::string>{"layer 4", "2d", "pair 14 14", "attr 0"}));
}

}  // namespace
