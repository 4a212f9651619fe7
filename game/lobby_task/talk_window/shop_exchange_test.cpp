// The equipment shop's purchase and sale questions, the yes/no input and the commit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Drives the shop's question, yes/no and commit routines on a screen record in guest memory, with
// their callees faked. A test calls chosen() to fill row 7 and the mode, sets the fakes' answers,
// and calls run(), which clears the log, passes the screen in a0 and hands back v0. The logged
// lines then prove which callees ran, with what arguments and in what order, while the screen
// fields show the cursor, warning state and prompt left behind.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 SCREEN = LOBBY + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 QUEUE = 0x08C60000;
constexpr u32 TEXTS = 0x08D00000;  // lobby_msg_text answers TEXTS + id

class ShopExchangeTest : public CallLinesTest {
 protected:
  // Return values of the "fits" and "slots" fakes, looked up by name at call time. A name that was
  // not set reads as 0, because operator[] inserts a zero.
  std::map<std::string, u32> answers;
  u32 buttons = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    // The rows are reached through this pointer, so it has to lead to the array that chosen()
    // fills; CommitASale moves it on purpose.
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
    // The ids are all different, so the prompt alone tells which text was chosen last.
    const struct {
      u32 address;
      u16 id;
    } ids[] = {{ITEM_QUANTITY_TEXT_IDS, 100}, {ITEM_QUANTITY_TEXT_IDS + 2, 101}, {ITEM_UNSELLABLE_TEXT_ID, 102},
               {SHOP_SLOTTED_SALE_TEXT_ID, 103}, {SHOP_UNSUITED_TEXT_ID, 104}, {SHOP_BOUGHT_TEXT_ID, 105},
               {SHOP_BOUGHT_SWITCH_TEXT_ID, 106}};
    for (const auto& i : ids) psp_store_u16(i.address, i.id);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    // The upper half is filled with ones; the input routine keeps the low 16 bits, which hold the
    // buttons of the case.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = 0xFFFF0000 | buttons; });
    logged_line(lt::equipped_record_copy::address, "equipped", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(lt::equip_preview_set::address, "candidate", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged_line(eb::equip_fits_player::address, "fits? kind", {}, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      // Reads the kind at +1 and the id at +2 of the record passed in, so the log shows which
      // piece was tested and not merely that a test took place.
      note(" " + std::to_string(psp_load_u8(reg(R_A1) + 1)) + " id " +
                    std::to_string(psp_load_u16(reg(R_A1) + 2)));
      reg(R_V0) = answers["fits"];
    });
    fake_fn(eb::equip_used_slot_count::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      // Box records are 12 bytes, so index 7 from chosen() must give the offset 84.
      EXPECT_EQ(reg(R_A1), STATE + GAME_STATE_EQUIP_BOX + 12 * 7);
      reg(R_V0) = answers["slots"];
    });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 20);  // the commit's test record in its frame
      EXPECT_EQ(reg(R_A2), 12u);
      // The fake has to do the clearing itself: the commit fills in only the kind and id before
      // handing the record on. At +20 these 12 bytes end exactly at the frame's 32.
      for (u32 i = 0; i < 12; ++i) psp_store_u8(reg(R_A0) + i, 0);
    });
    logged_line(lt::equip_preview_set_mode::address, "preview", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    logged_line(lt::char_queue_drop_pending::address, "drop requests", {}, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
    });
    logged_line(eb::balance_add_clamped::address, "counter", [](const guest_call& c) {
      // A purchase passes the negated price, so the signed cast logs -800 instead of 4294966496.
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(lt::equip_sets_drop_ref::address, "sets", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY + 0xA888);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    logged_line(eb::equip_box_remove::address, "remove", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(lt::equip_first_make_notices::address, "notices kind", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      note(" " + std::to_string(psp_load_u8(reg(R_A1) + 1)));
    });
  }
  // The chosen row: entry 7 with its price, kind and id.
  static void chosen(u32 mode, u32 price, u32 kind, u32 id) {
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, mode);
    psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 7);
    // Entries are 16 bytes, so row 7 starts 112 bytes into the array, with the price at +0, the
    // kind at +10 and the id at +12.
    const u32 e = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 16 * 7;
    psp_store_u32(e, price);
    psp_store_u16(e + 10, kind);
    psp_store_u16(e + 12, id);
  }
  u32 run(u32 entry) {
    clear_log();
    reg(R_A0) = SCREEN;
    call(entry);
    return reg(R_V0);
  }
  static u32 prompt() { return psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT); }
};

TEST_F(ShopExchangeTest, PurchaseQuestion) {
  // Each case gives the kind, the fit answer, the warning state and the text. The answer 0x100 has
  // a low byte of 0 and so counts as unsuited, giving text 104. Kinds 5 and 6 are weapons and skip
  // the fit test, so their 0 brings no warning.
  for (auto [kind, fits, warned, text] : {std::tuple{2u, 1u, 0u, 100u}, {2u, 0x100u, 1u, 104u}, {5u, 0u, 0u, 100u},
                                          {6u, 0u, 0u, 100u}}) {
    SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(fits));
    // The extra 0x100 checks that the kind is read as a byte: 0x102 must be logged as 2.
    chosen(0, 500, 0x100 + kind, 33);
    answers["fits"] = fits;
    // Neither 9 nor 3 is an expected result, so the checks below prove that both fields were
    // written.
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, 9);
    psp_store_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE, 3);
    run(lt::shop_confirm_prepare::address);
    Log want = {"equipped " + std::to_string(kind), "candidate " + std::to_string(kind) + " 33"};
    if (kind < 5) want.push_back("fits? kind 0 id 0");  // the candidate record the detail load keeps
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DRAW_STATE), 5u);
    EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_DETAIL_PAGE), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B), warned);
    EXPECT_EQ(prompt(), TEXTS + text);
  }
  // Any other mode asks nothing.
  chosen(2, 500, 2, 33);
  // The loop left a text address here, which would hide whether mode 2 set a prompt.
  psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
  run(lt::shop_confirm_prepare::address);
  EXPECT_EQ(lines(), Log{});
  EXPECT_EQ(prompt(), 0u);
}

TEST_F(ShopExchangeTest, SaleQuestion) {
  // Each case gives the price, the used slot count, the cursor and the text. In the last one both
  // special texts apply: the price of 0 sets 102 first, then the slot check overwrites it with 103
  // and puts the cursor on no.
  for (auto [price, slots, cursor, text] :
       {std::tuple{300u, 0u, 0u, 101u}, {0u, 0u, 0u, 102u}, {300u, 2u, 1u, 103u}, {0u, 1u, 1u, 103u}}) {
    SCOPED_TRACE(std::to_string(price) + " " + std::to_string(slots));
    chosen(1, price, 3, 44);
    answers["slots"] = slots;
    // 7 is neither yes nor no, so the cursor must have been written by the call.
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 7);
    run(lt::shop_confirm_prepare::address);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), cursor);
    EXPECT_EQ(prompt(), TEXTS + text);
  }
}

TEST_F(ShopExchangeTest, YesNoInput) {
  // A case is the starting cursor, the buttons held, the result (0 yes, 3 no, 2 undecided), the
  // sounds and the cursor afterwards. Combined masks fix the priority: 0x6000 acts as cross,
  // 0x00A0 as right. Moving to the side already chosen is silent. A cursor of 0xFF is not yes, so
  // circle cancels and leaves it as it was.
  struct Case {
    u32 cursor, buttons, want;
    Log sounds;
    u32 after;
  } const cases[] = {
      {0, 0x4000, 0, {"sound 0"}, 0}, {1, 0x4000, 3, {"sound 3"}, 1}, {0, 0x6000, 0, {"sound 0"}, 0},
      {0, 0x2000, 2, {"sound 3"}, 1}, {1, 0x2000, 3, {"sound 3"}, 1}, {0, 0x0020, 2, {"sound 1"}, 1},
      {1, 0x0020, 2, {}, 1},          {1, 0x0080, 2, {"sound 1"}, 0}, {0, 0x0080, 2, {}, 0},
      {0, 0x00A0, 2, {"sound 1"}, 1}, {1, 0x0010, 2, {}, 1},          {0xFF, 0x2000, 3, {"sound 3"}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor) + " " + std::to_string(c.buttons));
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, c.cursor);
    buttons = c.buttons;
    EXPECT_EQ(run(lt::yes_no_input::address), c.want);
    EXPECT_EQ(lines(), c.sounds);
    EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_CHOICE), c.after);
  }
}

TEST_F(ShopExchangeTest, CommitASale) {
  chosen(1, 1234, 3, 44);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 0x10007);  // the slot as u16
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  psp_store_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN, 1);
  // The full index 0x10007 selects the row, while the box slot is cut to 16 bits. Moving the base
  // back by 16 * 0x10000 makes that index land on row 7, where chosen() put the price.
  psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY - 16 * 0x10000);
  EXPECT_EQ(run(lt::shop_commit::address), 1u);
  // The price is added before the slot leaves the saved sets and the box, and no fit test is made
  // for a sale.
  EXPECT_EQ(lines(), (Log{"preview 1", "drop requests", "sound 8", "counter 1234", "sets 7", "remove 7"}));
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + ITEM_SCREEN_PREVIEW_SHOWN), 0u);
}

TEST_F(ShopExchangeTest, CommitAPurchase) {
  // The answer is compared with 1 in its low byte, so 0x101 passes and 2 does not. A fitting
  // weapon of another kind than the equipped one, 5 against 6, replaces text 105 with 106. A piece
  // that does not fit returns 0 and sets no text.
  struct Case {
    u32 kind, fits, equipped_kind, want, text;
  } const cases[] = {
      {2, 1, 5, 1, 105}, {5, 1, 6, 1, 106}, {6, 1, 6, 1, 105}, {5, 0x101, 5, 1, 105}, {5, 0, 6, 0, 0}, {3, 2, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.fits));
    chosen(0, 800, 0x100 + c.kind, 55);
    answers["fits"] = c.fits;
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND, c.equipped_kind);
    // Cleared for each case, since an unsuited purchase leaves the prompt alone and would
    // otherwise show the previous case's text.
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0);
    EXPECT_EQ(run(lt::shop_commit::address), c.want);
    const std::string k = std::to_string(c.kind);
    // The same log is expected whatever the fit answer: the notices are posted and the price taken
    // even when the result is 0.
    EXPECT_EQ(lines(), (Log{"preview 1", "drop requests", "sound 8", "fits? kind " + k + " id 55", "notices kind " + k,
                        "counter -800"}));
    EXPECT_EQ(prompt(), c.text == 0 ? 0u : TEXTS + c.text);
  }
  chosen(3, 800, 2, 55);  // another mode: only the common part
  // The result is set to 1 before the mode is looked at, so a mode that neither buys nor sells
  // still returns 1.
  EXPECT_EQ(run(lt::shop_commit::address), 1u);
  EXPECT_EQ(lines(), (Log{"preview 1", "drop requests", "sound 8"}));
}

}  // namespace
