// The equipment shop screen: its outer conversation states, the menu's states reached through the
// state table, and their common drawing tail.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

constexpr u32 CONTEXT = 0x08C00000;
// The screen record is placed inside the context, 64 bytes in, so the fakes can tell a routine
// given the record from one given the context by the exact value of a0.
constexpr u32 SCREEN = CONTEXT + 64;
constexpr u32 STATE = 0x08C40000;
constexpr u32 QUEUE = 0x08C50000;
constexpr u32 PARTNER = 0x08C60000;
constexpr u32 TEXTS = 0x08C70000;
// Guest addresses of the state blocks, indexed by inner state. They must match the inner entries
// and labels of equip_shop_step, which takes its jump target from guest memory.
constexpr u32 ROUTINES[13] = {0x09a9fc50, 0x09a9fc5c, 0x09a9fcdc, 0x09a9fd88, 0x09a9fe10, 0x09a9fe34, 0x09a9fe68,
                              0x09a9fef0, 0x09a9ff70, 0x09aa0054, 0x09aa0118, 0x09aa0174, 0x09aa01e4};

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

class EquipShopTest : public GuestTest {
 protected:
  // Names of the faked routines in call order, with the arguments that matter appended. step and
  // update clear it first, so an expected log describes a single call.
  Log log;
  std::map<std::string, u32> answers;  // v0 of a faked routine by name; 0x5A when not given

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(CHAR_QUEUE_PTR, QUEUE);
    psp_store_u32(SCREEN + ITEM_SCREEN_PARTNER, PARTNER);
    // ITEM_SCREEN_ENTRIES holds a pointer, not the entries themselves. equip_shop_step loads it
    // and adds index times entry size, so it has to point at the array before a piece can be
    // stored or equipped.
    psp_store_u32(SCREEN + ITEM_SCREEN_ENTRIES, SCREEN + ITEM_SCREEN_ENTRY_ARRAY);
    // The dispatch table is plain guest data, so the test fills it itself. Without these words the
    // step would jump to whatever the table memory holds.
    for (u32 i = 0; i < 13; ++i) psp_store_u32(SHOP_STATE_CASES + 4 * i, ROUTINES[i]);
    // The text ids are halfwords in guest memory. Distinct values let the log show which prompt
    // was asked for: 700 for the purchase question, 701 after equipping.
    psp_store_u16(ITEM_QUANTITY_TEXT_IDS, 700);
    psp_store_u16(PUT_ON_TEXT_ID, 701);
    // Routines on the record: a0 is the record, nothing else is passed.
    const struct {
      u32 address;
      const char* name;
    } on_record[] = {{lt::lobby_menu_record_reset::address, "reset"},
                     {lt::equip_preview_create::address, "preview+"},
                     {lt::equip_preview_destroy::address, "preview-"},
                     {lt::item_screen_close::address, "close"},
                     {lt::confirm_cancel_step::address, "menu"},
                     {lt::ctx_release_resource::address, "release"},
                     {lt::shop_list_build::address, "goods"},
                     {lt::menu_countdown_step::address, "count"},
                     {lt::menu_countdown_step_b::address, "count b"},
                     {lt::shop_list_input::address, "list"},
                     {lt::shop_confirm_prepare::address, "prepare"},
                     {lt::yes_no_input::address, "yes/no"},
                     {lt::shop_detail_refresh::address, "detail"},
                     {lt::confirm_yes_no_step::address, "confirm"},
                     {lt::shop_commit::address, "commit"},
                     {lt::equipment_apply::address, "apply"},
                     {lt::own_character_refresh::address, "refresh"}};
    for (const auto& r : on_record) {
      // r is captured by value because the fake runs long after SetUp has returned and on_record
      // is gone. The copied name pointer stays valid since it points to a string literal.
      fake_fn(r.address, [this, r] {
        EXPECT_EQ(reg(R_A0), SCREEN) << r.name;
        respond(r.name);
      });
    }
    fake_fn(lt::box_list_build::address, [this] {
      // a1 is logged because it tells the two uses apart: 0 when the sale list is first opened
      // from the mode list, 1 when it is rebuilt after the sale question.
      EXPECT_EQ(reg(R_A0), SCREEN);
      respond("box " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::talk_start::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), PARTNER);
      respond("talk");
    });
    fake_fn(lt::talk_update::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 0u);
      respond("talk update");
    });
    fake_fn(lt::talk_set_page::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A2), 0u);
      respond("page " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("text " + std::to_string(reg(R_A1)));
      // The answer is an address derived from the id, so a test can check that the prompt field
      // received this very result, for example TEXTS + 700.
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      respond("sound " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      respond("msg " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::equip_box_add::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0u);
      // The logged name includes kind and item, so a test sets the returned value under the full
      // key, such as "add 5 77".
      respond("add " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::record_byte168_pair_call::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      respond("equip " + hex(reg(R_A1)));
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEUE);
      respond("busy?");
    });
    fake_fn(lt::item_screen_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 1u);
      // Logs the inner state as it stands at drawing time. "window 6" therefore proves that the
      // state was already moved to 6 before the common tail drew the frame.
      log.push_back("window " + std::to_string(inner()));
    });
    fake_fn(lt::menu_layer_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back("panel");
    });
  }
  void respond(const std::string& name) {
    log.push_back(name);
    // The default 0x5A equals none of the results the states test for (0 confirmed, 3 cancelled,
    // or a low byte of 1), so a routine without an answer causes no transition by accident.
    const auto it = answers.find(name);
    reg(R_V0) = it == answers.end() ? 0x5A : it->second;
  }
  // One call of equip_shop_step in inner state S; v0.
  u32 step(u32 s) {
    // The inner state is forced on each call, but flags, mode, cursors and answers carry over from
    // earlier calls in the same test. Seed whatever a new check depends on.
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, s);
    log.clear();
    reg(R_A0) = SCREEN;
    call(lt::equip_shop_step::address);
    return reg(R_V0);
  }
  void update(u32 outer) {
    // Only the outer state is set here. With outer state 2 the real equip_shop_step runs, so the
    // inner state must be chosen beforehand.
    psp_store_u8(SCREEN + ITEM_SCREEN_PHASE, outer);
    log.clear();
    reg(R_A0) = SCREEN;
    call(lt::equip_shop_update::address);
  }
  // Reads the raw byte, whereas the screen code sign-extends it: a stored 0x80 is 0x80 here but
  // 0xFFFFFF80 in the comparisons under test.
  static u32 inner() { return psp_load_u8(SCREEN + ITEM_SCREEN_STEP); }
  static u32 outer() { return psp_load_u8(SCREEN + ITEM_SCREEN_PHASE); }
  static u32 flags() { return psp_load_u32(SCREEN + ITEM_SCREEN_FLAGS); }
  static u32 byte(u32 o) { return psp_load_u8(SCREEN + o); }
};

TEST_F(EquipShopTest, OuterStatesRunTheConversationAroundTheMenu) {
  // A nonzero count is planted so that the later check for 0 proves outer state 0 cleared it.
  psp_store_u8(SCREEN + ITEM_SCREEN_MENU_COUNT, 7);
  update(0);
  EXPECT_EQ(log, (Log{"reset", "preview+", "talk"}));
  EXPECT_EQ(outer(), 1u);
  EXPECT_EQ(byte(ITEM_SCREEN_MENU_COUNT), 0u);
  EXPECT_EQ(byte(ITEM_SCREEN_KIND), 1u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_QUANTITY), 1u);

  // The opening and closing conversations follow the same rule: talk_update answering 0 advances
  // the outer state by one, while 2 and 3 leave it alone, so a cancel does not skip the talk.
  for (u32 outer_state : {1u, 3u}) {
    for (u32 answer : {2u, 3u}) {
      answers["talk update"] = answer;
      update(outer_state);
      EXPECT_EQ(outer(), outer_state);
    }
    answers["talk update"] = 0;
    update(outer_state);
    EXPECT_EQ(outer(), outer_state + 1);
  }

  // The menu: 2 stays, 0 and 3 end it with the closing page.
  psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 13);
  update(2);
  EXPECT_EQ(log, (Log{"window 13", "panel"}));
  EXPECT_EQ(outer(), 2u);
  // Cancelling the mode list makes the step return 3 before its drawing tail. The log thus has no
  // window or panel, just the request for page 3.
  psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 1);
  answers["menu"] = 3;
  update(2);
  EXPECT_EQ(log, (Log{"menu", "page 3"}));
  EXPECT_EQ(outer(), 3u);

  update(4);
  EXPECT_EQ(log, (Log{"preview-", "close"}));
  // No branch matches these values, sign-extended or not, so the update calls nothing and leaves
  // the byte unchanged.
  for (u32 other : {5u, 0x80u, 0xFFu}) {
    update(other);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(outer(), other);
  }
}

TEST_F(EquipShopTest, StatesOutsideTheTableOnlyDraw) {
  // 0x80 and 0xFF sign-extend to 0xFFFFFF80 and 0xFFFFFFFF. The bound check is unsigned, so they
  // fail it just as 13 does and no table word beyond the end is used as a jump target.
  for (u32 s : {13u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(step(s), 2u);
    EXPECT_EQ(log, (Log{"window " + std::to_string(s), "panel"}));
    EXPECT_EQ(inner(), s);
  }
}

TEST_F(EquipShopTest, ModeListOpensInTheSameFrameAndLeavesWithoutDrawing) {
  answers["menu"] = 2;
  // State 0 raises the byte to 1 and falls through into state 1, which is why the menu input is
  // already read in this frame and the window is drawn in state 1.
  EXPECT_EQ(step(0), 2u);
  EXPECT_EQ(log, (Log{"menu", "window 1", "panel"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_MODE_LIST});
  EXPECT_EQ(byte(ITEM_SCREEN_MENU_COUNT), 2u);
  EXPECT_EQ(inner(), 1u);

  answers["menu"] = 3;
  // The 3 is the menu routine's own v0, left untouched because the cancel path jumps straight to
  // the return and skips the tail that would load 2.
  EXPECT_EQ(step(1), 3u);
  EXPECT_EQ(log, (Log{"menu"}));
  EXPECT_EQ(inner(), 1u);
}

TEST_F(EquipShopTest, ModeListChoosesBuyingOrSelling) {
  answers["menu"] = 0;
  psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
  psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, 1);
  // The mode byte has not been written yet in this test; the buying branch is taken because it
  // reads as 0.
  EXPECT_EQ(step(1), 2u);
  EXPECT_EQ(log, (Log{"menu", "window 2", "panel"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0u);
  EXPECT_EQ(byte(ITEM_SCREEN_CURSOR_B), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_KIND_LIST});
  EXPECT_EQ(flags(), u32{ITEM_SCREEN_FLAG_KIND_LIST});

  psp_store_u8(SCREEN + ITEM_SCREEN_MODE, 1);
  // Stale page and index values, planted to show that opening the sale list starts again at the
  // top.
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 3);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 9);
  EXPECT_EQ(step(1), 2u);
  EXPECT_EQ(log, (Log{"menu", "box 0", "release", "window 11", "panel"}));
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 0u);
}

TEST_F(EquipShopTest, ShopKindAndCategoryLists) {
  // Backing out of the shop-kind list: the mode list again, its cursor kept.
  psp_store_u8(SCREEN + ITEM_SCREEN_MODE, 0);
  // The kind-list flag is 0x01. The extra 0x20 belongs to no list here and must survive, proving
  // that the clear touches its own bit alone: 0x21 becomes 0x20.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x21);
  answers["menu"] = 3;
  EXPECT_EQ(step(2), 2u);
  EXPECT_EQ(log, (Log{"menu", "window 1", "panel"}));
  EXPECT_EQ(flags(), 0x20u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_MODE_LIST});

  // Choosing a shop kind: its category list of five rows.
  for (auto [kind, list] : {std::pair{0u, u32{SHOP_CATEGORY_LIST_A}}, {1u, u32{SHOP_CATEGORY_LIST_B}}}) {
    SCOPED_TRACE(kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_C, 4);
    // Confirming swaps the kind-list bit 0x01 for the category-list bit 0x02 and keeps 0x20, so
    // 0x21 becomes 0x22. The step back below reverses this.
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x21);
    psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
    answers["menu"] = 0;
    EXPECT_EQ(step(2), 2u);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0u);
    EXPECT_EQ(inner(), 3u);
    EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), list);
    EXPECT_EQ(byte(ITEM_SCREEN_MENU_COUNT), 5u);
    EXPECT_EQ(byte(ITEM_SCREEN_CURSOR_C), 0u);
    EXPECT_EQ(flags(), 0x22u);
  }

  // Backing out of the category list: the shop-kind list with two rows.
  answers["menu"] = 3;
  EXPECT_EQ(step(3), 2u);
  EXPECT_EQ(inner(), 2u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_KIND_LIST});
  EXPECT_EQ(byte(ITEM_SCREEN_MENU_COUNT), 2u);
  EXPECT_EQ(flags(), 0x21u);

  // Choosing a category: the goods built, then the countdown.
  answers["menu"] = 0;
  // Page, prompt and index are made nonzero so that their resets on entering a new category can be
  // seen.
  psp_store_u16(SCREEN + ITEM_SCREEN_PAGE, 2);
  psp_store_u32(SCREEN + ITEM_SCREEN_PROMPT, 0x1234);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 5);
  EXPECT_EQ(step(3), 2u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), 0u);
  EXPECT_EQ(log, (Log{"menu", "goods", "release", "window 4", "panel"}));
  EXPECT_EQ(byte(ITEM_SCREEN_DRAW_STATE), 1u);
  EXPECT_EQ(psp_load_u16(SCREEN + ITEM_SCREEN_PAGE), 0u);

  // A cursor move decides nothing.
  answers["menu"] = 2;
  for (u32 s : {1u, 2u, 3u}) {
    EXPECT_EQ(step(s), 2u);
    EXPECT_EQ(inner(), s);
  }
}

TEST_F(EquipShopTest, CountdownsLeadToTheListOrBack) {
  answers["count"] = 0x100;  // only the low byte counts
  EXPECT_EQ(step(4), 2u);
  EXPECT_EQ(inner(), 4u);
  answers["count"] = 1;
  step(4);
  EXPECT_EQ(inner(), 6u);

  // State 5 compares the mode with the sale value 1 and sends anything else to the category list,
  // so the mode 2 row lands in state 3 like mode 0.
  for (auto [mode, back] : {std::pair{0u, 3u}, {1u, 1u}, {2u, 3u}}) {
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, mode);
    answers["count b"] = 0;
    step(5);
    EXPECT_EQ(inner(), 5u);
    // The low byte of 0x201 is 1, so the countdown counts as finished despite the higher bits.
    answers["count b"] = 0x201;
    EXPECT_EQ(step(5), 2u);
    EXPECT_EQ(log, (Log{"count b", "window " + std::to_string(back), "panel"}));
  }
}

TEST_F(EquipShopTest, GoodsAskThePurchaseOrTheWarning) {
  for (u32 refused : {1u, 2u}) {
    answers["list"] = refused;
    step(6);
    EXPECT_EQ(inner(), 6u);
  }
  answers["list"] = 3;
  step(6);
  EXPECT_EQ(inner(), 5u);

  answers["list"] = 0;
  // A zero warning byte goes directly to the purchase question with the cursor on yes (0). A
  // nonzero one goes to the warning with the cursor on no (1), so a hasty confirm does not accept
  // an unsuitable piece.
  for (auto [warning, next, cursor] : {std::tuple{0u, 8u, 0u}, {1u, 7u, 1u}}) {
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE_B, warning);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 5);
    // 0x31 loses the comparing bit 0x10 and gains the asking bit 0x08, giving 0x29; 0x20 and 0x01
    // pass through.
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x31);
    step(6);
    EXPECT_EQ(log, (Log{"list", "prepare", "window " + std::to_string(next), "panel"}));
    EXPECT_EQ(byte(ITEM_SCREEN_CHOICE), cursor);
    EXPECT_EQ(flags(), 0x29u);
  }

  // The warning: no back to the goods, yes on to the purchase question.
  answers["yes/no"] = 3;
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x9);
  step(7);
  EXPECT_EQ(log, (Log{"yes/no", "goods", "detail", "window 6", "panel"}));
  EXPECT_EQ(flags(), 1u);
  answers["yes/no"] = 0;
  // The cursor is put on no, as the warning leaves it, to show that moving on to the purchase
  // question resets it to yes.
  psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 1);
  step(7);
  EXPECT_EQ(log, (Log{"yes/no", "text 700", "window 8", "panel"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), TEXTS + 700);
  EXPECT_EQ(byte(ITEM_SCREEN_CHOICE), 0u);
  EXPECT_EQ(flags(), 9u);
  answers["yes/no"] = 2;
  step(7);
  EXPECT_EQ(inner(), 7u);
}

TEST_F(EquipShopTest, PurchaseAndSaleQuestion) {
  struct Case {
    u32 mode, answer, commit;
    Log want;
    u32 next;
  } const cases[] = {
      {1, 0, 0, {"confirm", "commit", "box 1", "window 11", "panel"}, 11},
      {1, 3, 0, {"confirm", "box 1", "window 11", "panel"}, 11},
      {0, 0, 0x101, {"confirm", "commit", "window 9", "panel"}, 9},
      {0, 0, 0x100, {"confirm", "commit", "window 10", "panel"}, 10},
      {0, 3, 0, {"confirm", "goods", "detail", "window 6", "panel"}, 6},
  };
  // A nonzero mode means a sale, which rebuilds the box list whether or not it was committed. For
  // purchases the low byte of shop_commit decides: 0x101 gives 1 and asks about equipping, 0x100
  // gives 0 and goes on to storing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.answer));
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, c.mode);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x0C);
    psp_store_u8(SCREEN + ITEM_SCREEN_CHOICE, 1);
    answers["confirm"] = c.answer;
    answers["commit"] = c.commit;
    step(8);
    EXPECT_EQ(log, c.want);
    // The equip question keeps the question shown with the cursor on yes.
    EXPECT_EQ(flags(), c.next == 9 ? 0x0Cu : 0x04u);
    if (c.next == 9) {
      EXPECT_EQ(byte(ITEM_SCREEN_CHOICE), 0u);
    }
  }
  // An undecided answer must leave before the asking flag is cleared, otherwise the question would
  // vanish while the player is still choosing.
  answers["confirm"] = 2;
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x0C);
  step(8);
  EXPECT_EQ(log, (Log{"confirm", "window 8", "panel"}));
  EXPECT_EQ(flags(), 0x0Cu);
}

TEST_F(EquipShopTest, BoughtPieceStoredOrEquipped) {
  const u32 entry = SCREEN + ITEM_SCREEN_ENTRY_ARRAY + 3 * ITEM_LIST_ENTRY_SIZE;
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 3);
  psp_store_u16(entry + ITEM_LIST_ENTRY_KIND, 0x105);  // the kind is the low byte
  psp_store_u16(entry + ITEM_LIST_ENTRY_ITEM, 77);

  answers["yes/no"] = 3;
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x08);
  // Declining adds nothing to the box in this frame. It only selects state 10, which stores the
  // piece on the next step.
  step(9);
  EXPECT_EQ(log, (Log{"yes/no", "window 10", "panel"}));
  EXPECT_EQ(flags(), 0u);

  answers["yes/no"] = 0;
  // equip_box_add's result is cut to 16 bits before it is passed on, so 0xABCD0012 arrives as
  // 0x12. This dependency also fixes the order: the piece must be in the box before it can be
  // equipped.
  answers["add 5 77"] = 0xABCD0012;
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x08);
  step(9);
  EXPECT_EQ(log, (Log{"yes/no", "sound 15", "add 5 77", "equip 12", "apply", "text 701", "window 12", "panel"}));
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_PROMPT), TEXTS + 701);
  EXPECT_EQ(flags(), 0u);

  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 5);
  step(10);
  EXPECT_EQ(log, (Log{"msg 15", "add 5 77", "goods", "window 6", "panel"}));
  EXPECT_EQ(byte(ITEM_SCREEN_DRAW_STATE), 1u);
}

TEST_F(EquipShopTest, SaleListAndTheRequestWait) {
  answers["list"] = 3;
  // Leaving the sale list drops the box-list bit 0x04, turning 0x0D into 0x09. The mode list's
  // data is set at once, ahead of the countdown in state 5 that leads back to it.
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x0D);
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  step(11);
  EXPECT_EQ(log, (Log{"list", "window 5", "panel"}));
  EXPECT_EQ(flags(), 0x09u);
  EXPECT_EQ(byte(ITEM_SCREEN_DRAW_STATE), 1u);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_MODE_LIST});

  answers["list"] = 0;
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 2);
  psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, 0x04);
  step(11);
  EXPECT_EQ(log, (Log{"list", "prepare", "window 8", "panel"}));
  EXPECT_EQ(byte(ITEM_SCREEN_DETAIL_LEVEL), 0u);
  EXPECT_EQ(flags(), 0x0Cu);
  answers["list"] = 1;
  step(11);
  EXPECT_EQ(inner(), 11u);

  answers["busy?"] = 0x100;  // only the low byte counts: the slot is free
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  step(12);
  EXPECT_EQ(log, (Log{"busy?", "refresh", "goods", "window 6", "panel"}));
  EXPECT_EQ(byte(ITEM_SCREEN_DRAW_STATE), 1u);
  // While the first request slot is taken the state stays 12, with no refresh or rebuild, yet the
  // window and panel are still drawn.
  answers["busy?"] = 1;
  step(12);
  EXPECT_EQ(log, (Log{"busy?", "window 12", "panel"}));
}

TEST_F(EquipShopTest, OptionListTopSet) {
  psp_store_u32(SCREEN + ITEM_SCREEN_MENU_DATA, 0xFFFFFFFF);
  // This word covers the row count, its highest byte on the little-endian guest. Filling it with
  // ones and expecting 0x02FFFFFF shows that a single byte is stored and the three fields bytes
  // below it are kept.
  psp_store_u32(SCREEN + 36, 0xFFFFFFFF);
  reg(R_A0) = SCREEN;
  call(lt::option_list_top_set::address);
  EXPECT_EQ(psp_load_u32(SCREEN + ITEM_SCREEN_MENU_DATA), u32{SHOP_MODE_LIST});
  EXPECT_EQ(psp_load_u32(SCREEN + 36), 0x02FFFFFFu);
}

}  // namespace
