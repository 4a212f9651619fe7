// The storage-box screens' labels: help line or item description, panel title, header line and
// quantity spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the storage-box label routines against guest memory filled by hand and compares what they
// draw. The fixture points the global pointer cells at made-up bases and swaps the drawing, text
// and lookup routines for fakes that append a line to a shared log or return a recognisable
// number. A test writes layout tables and screen record fields, sets the argument registers, calls
// a routine by its guest address, then compares the log, so both the arguments and the order of
// calls are checked.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SETS = GAME_STATE + 18388;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 WORK = 0x08E00000;
constexpr u32 IDS = 0x08E80000;

std::string n(u32 v) { return std::to_string(v); }
// Prints the register as signed, so a sign-extended coordinate such as 0xFFFFFFF6 reads as -10 in
// the log.
std::string sn(u32 v) { return std::to_string(static_cast<s32>(v)); }

class BoxLabelsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 state_bits = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x08A631A0, WORK);
    // Builds a fake that checks the menu context in a0, then logs the first `args` registers after
    // it in calling order, a1 to a3 and then t0 to t3.
    const auto menu = [this](const char* name, int args) {
      return [this, name, args] {
        EXPECT_EQ(guest_regs.r[R_A0], MENU);
        const int regs[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
        std::string s = name;
        for (int i = 0; i < args; ++i) s += " " + sn(guest_regs.r[regs[i]]);
        log.push_back(s);
      };
    };
    fake_fn(eb::ui_text_box_draw_set64::address, menu("box", 5));
    fake_fn(eb::item_detail_text_draw::address, menu("detail", 4));
    fake_fn(eb::ui_equip_record_draw::address, menu("record", 7));
    fake_fn(eb::ui_text_line_draw::address, menu("line", 3));
    fake_fn(eb::ui_sprite_draw::address, menu("sprite", 3));
    fake_fn(eb::ui_number_spinner_draw::address, menu("spinner", 5));
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      // The offset marks the value as having passed through this lookup: table byte 6 comes back
      // as 70.
      guest_regs.r[R_V0] = 0x40 + guest_regs.r[R_A1];
    });
    const auto text = [this](const char* name, int args) {
      return [this, name, args] {
        EXPECT_EQ(guest_regs.r[R_A0], TEXT);
        const int regs[] = {R_A1, R_A2, R_A3, R_T0};
        std::string s = name;
        for (int i = 0; i < args; ++i) s += " " + sn(guest_regs.r[regs[i]]);
        log.push_back(s);
      };
    };
    fake_fn(eb::text_set_attr_302::address, text("attr", 1));
    fake_fn(eb::text_set_attr_pair::address, text("pair", 2));
    fake_fn(eb::text_printf_layout::address, text("layout", 3));
    fake_fn(eb::text_printf_attr::address, text("print", 4));
    fake_fn(eb::game_data_table0_record::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      // Text ids come back plus 0x10000 here and plus 0x20000 from the lobby lookup, so a logged
      // number shows both the id and which lookup supplied it.
      guest_regs.r[R_V0] = 0x10000 + guest_regs.r[R_A1];
    });
    fake_fn(lt::lobby_msg_text::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
      guest_regs.r[R_V0] = 0x20000 + guest_regs.r[R_A1];
    });
    // Reads the member at call time, so a test can change state_bits after SetUp.
    fake_fn(lt::state_6ac3d_bits::address, [this] { guest_regs.r[R_V0] = state_bits; });
    // Gives kind k its own id table 0x100 bytes apart, with entry i holding 1000 * k + i: kind 2,
    // index 3 yields 2003. The 30 halfwords take 60 bytes, so the tables don't overlap.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(0x0893af34 + 4 * k, IDS + 0x100 * k);
    for (u32 k = 0; k < 8; ++k) {
      for (u32 i = 0; i < 30; ++i) psp_store_u16(IDS + 0x100 * k + 2 * i, 1000 * k + i);
    }
    for (u32 i = 0; i < 12; ++i) psp_store_u16(0x09b05090 + 2 * i, 500 + i);
  }
  void help(u32 kind, u32 index, u32 mode = 0xFFFFFFFF) {
    log.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = kind;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(lt::box_help_line_draw::address);
  }
};

TEST_F(BoxLabelsTest, HelpLineByKindAndLayout) {
  // Kind 8 is the first past the valid range, and index 0xFFFF means no entry; both must return
  // before drawing.
  help(8, 3);
  EXPECT_TRUE(log.empty());
  help(2, 0xFFFF);
  EXPECT_TRUE(log.empty());
  const struct {
    u32 flags, layout;
  } layouts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {8, 0}};
  for (const auto& c : layouts) {
    psp_store_u32(SCREEN + 48, c.flags);
    help(2, 3);
    EXPECT_EQ(log, std::vector<std::string>{"line " + n(0x09b0b028 + 20 * c.layout) + " " + n(0x10000 + 2003) + " 255"});
  }
  psp_store_u32(SCREEN + 48, 0);
  for (u32 kind : {4u, 5u}) {
    help(kind, 7);
    EXPECT_EQ(log[0], "line " + n(0x09b0b028) + " " + n(0x20000 + 1000 * kind + 7) + " 255");
  }
  help(1, 24);  // below the item indices: the kind's help text
  EXPECT_EQ(log[0], "line " + n(0x09b0b028) + " " + n(0x10000 + 1024) + " 255");
  // The kind is cut to a byte and the index to a halfword, leaving 1 and 3. Unmasked, kind 0x101
  // would be rejected and the log would stay empty.
  help(0x101, 0x10003);
  EXPECT_EQ(log[0], "line " + n(0x09b0b028) + " " + n(0x10000 + 1003) + " 255");
}

TEST_F(BoxLabelsTest, ItemDescription) {
  // Halfwords 0 to 3 go to the record drawing, 4 and 5 are the signed text position (-10, -20),
  // and 6 and 7 place the box.
  const u32 layout[8] = {1, 2, 3, 4, 0xFFF6, 0xFFEC, 100, 120};  // layout 1
  for (u32 i = 0; i < 8; ++i) psp_store_u16(0x09b0b008 + 16 + 2 * i, layout[i]);
  // Help index 25 becomes item 1 after subtracting 24, and item records are 24 bytes long. The
  // byte 6 feeds both the attribute, 70, and the printed value, 7.
  psp_store_u8(0x0899d198 + 24 * 1 + 2, 6);
  psp_store_u16(0x089ac864, 77);
  psp_store_u32(SCREEN + 48, 1);
  u32 value = 0;
  // Replaces the fixture's fake to capture t0 as well, the format's argument, which the shared
  // version doesn't log.
  fake_fn(eb::text_printf_layout::address, [this, &value] {
    value = guest_regs.r[R_T0];
    log.push_back("layout " + sn(guest_regs.r[R_A1]) + " " + sn(guest_regs.r[R_A2]) + " " + sn(guest_regs.r[R_A3]));
  });
  help(1, 25, 3);
  // The detail text sits 48 right of and 9 below the box corner: 100 + 48 = 148 and 120 + 9 = 129.
  EXPECT_EQ(log, (std::vector<std::string>{"box 100 120 256 64 255", "detail 1 148 129 3", "record 1 1 2 3 4 1 255",
                                           "attr 70", "pair 12 12", "layout -10 -20 " + n(0x10000 + 77)}));
  EXPECT_EQ(value, 7u);  // the value line's one integer: the rarity byte + 1
}

TEST_F(BoxLabelsTest, PanelTitle) {
  const u32 layout[8] = {10, 20, 30, 40, 11, 21, 0xFFFF, 41};
  for (u32 i = 0; i < 8; ++i) psp_store_u16(0x09b0b078 + 2 * i, layout[i]);
  psp_store_u16(0x089ac9fe, 88);
  // Flags 3 must select layout 1, since the panel looks at bit 0 alone, unlike the help line where
  // bit 1 would win.
  for (u32 flags : {0u, 3u}) {
    log.clear();
    psp_store_u32(SCREEN + 48, flags);
    reg(R_A0) = SCREEN;
    call(lt::box_panel_title_draw::address);
    if (flags == 0) {
      EXPECT_EQ(log, (std::vector<std::string>{"sprite 10 20 53", "pair 14 14", "print 30 40 0 " + n(0x10000 + 88)}));
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"sprite 11 21 53", "pair 14 14", "print -1 41 0 " + n(0x10000 + 88)}));
    }
  }
}

TEST_F(BoxLabelsTest, Header) {
  // Fills three x rows with one column per language, their tens digit naming the row: language 3
  // reads 13, 23 and 33.
  for (u32 i = 0; i < 7; ++i) {
    psp_store_u16(0x09b0b088 + 2 * i, 10 + i);
    psp_store_u16(0x09b0b0a0 + 2 * i, 20 + i);
    psp_store_u16(0x09b0b0b0 + 2 * i, 30 + i);
  }
  psp_store_u32(WORK + 0xF7A574, 3);
  const auto header = [this](u32 mode) {
    log.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = mode;
    call(lt::box_header_draw::address);
  };
  // In mode 0, flag bit 3 picks message entry 3, and without it entry 7, hence ids 503 and 507.
  psp_store_u32(SCREEN + 48, 8);
  header(0);
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "layout 13 56 " + n(0x20000 + 503)}));
  psp_store_u32(SCREEN + 48, 0);
  header(0);
  EXPECT_EQ(log[1], "layout 13 56 " + n(0x20000 + 507));
  psp_store_u8(0x09b0b098 + 3 + 2, 9);  // view 2's entry
  psp_store_u8(SCREEN + 84, 2);
  header(1);
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "layout 13 56 " + n(0x20000 + 509)}));
  // a two-list view with set 4 in use: the set's label, and the message at the second row's x
  state_bits = 1;
  psp_store_u8(SCREEN + 55, 2);
  // The view table has 6 bytes per state value, so state 1 with active list 2 reads offset 8; the
  // value 2 there permits the set's label.
  psp_store_u8(0x09b0add0 + 6 + 2, 2);
  psp_store_u8(SCREEN + 127, 4);
  // An id of 0xFFFF marks the set as empty, so the label is skipped and just the attribute call
  // and one message remain.
  psp_store_u16(SETS + 32 * 4, 0xFFFF);
  header(1);
  EXPECT_EQ(log.size(), 2u);
  psp_store_u16(SETS + 32 * 4, 12);
  header(1);
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "layout 33 56 " + n(0x20000 + 510),
                                           "layout 23 56 " + n(0x20000 + 509)}));
  psp_store_u32(WORK + 0xF7A574, 2);  // every entry of the copied rows counts
  header(1);
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "layout 32 56 " + n(0x20000 + 510),
                                           "layout 22 56 " + n(0x20000 + 509)}));
  // A nonzero screen step suppresses the label even though the view and the set still qualify.
  psp_store_u8(SCREEN + 58, 1);
  header(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(BoxLabelsTest, Spinner) {
  // Positions are 4-byte x, y pairs read as signed halfwords, so 0xFFFE is -2.
  psp_store_u16(0x09b0b0c0 + 4 * 2, 200);
  psp_store_u16(0x09b0b0c0 + 4 * 2 + 2, 0xFFFE);
  const struct {
    u32 q, at_max;
    // The fourth logged number is quantity + 1 - at_max: 1 gives 2, while 5 at its maximum stays
    // 5. Quantity 9999 draws nothing, and 0xFFFF counts as -1, giving 0.
    const char* drawn;
  } cases[] = {{9999, 0, nullptr}, {1, 0, "spinner 200 -2 1 2 0"}, {5, 1, "spinner 200 -2 5 5 0"},
               {0xFFFF, 0, "spinner 200 -2 -1 0 0"}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u16(SCREEN + 88, c.q);
    psp_store_u8(SCREEN + 87, c.at_max);
    reg(R_A0) = SCREEN;
    // Just the low byte selects the position, so 0x102 uses entry 2.
    reg(R_A1) = 0x102;
    call(lt::box_quantity_spinner_draw::address);
    EXPECT_EQ(log, c.drawn ? std::vector<std::string>{c.drawn} : std::vector<std::string>{});
  }
}

}  // namespace
