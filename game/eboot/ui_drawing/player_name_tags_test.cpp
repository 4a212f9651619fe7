// The name tags: which characters get one, the visible window on the projected point, the icon,
// shadow and name positions, the name colour cases and the markers in and out of network play.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

constexpr u32 NAME_TAGS = 0x08835470;

constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 SET_LAYER = 0x08890e08;
constexpr u32 EMIT_2D = 0x08825da8;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 SET_ATTR_302 = 0x08890e38;
constexpr u32 PUT_WIDE_AT = 0x088912bc;
constexpr u32 GUEST_CAMERA_PROJECT = 0x08814674;
constexpr u32 STRING_LENGTH = 0x088167f4;
constexpr u32 SPRITE_DRAW = 0x0882a9dc;
constexpr u32 SPRITE_SCALED = 0x0882b624;
constexpr u32 MEMCMP = 0x0880bff0;
constexpr u32 COLOUR_GET = 0x0889e1bc;
constexpr u32 FLAG_OR_MODE = 0x09a7bfa8;
constexpr u32 SAVE_LINK = 0x088298e4;
constexpr u32 RANK_GET = 0x09a884c8;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 PLAYER_MANAGER = 0x08AB0000;
constexpr u32 CAMERA = 0x08B60000;
constexpr u32 NETLINK = 0x08B00000;
constexpr u32 PEERS = 0x08B20000;
constexpr u32 CHARS = 0x08B40000;  // slot s at CHARS + 0x800 * s

u32 character(u32 slot) { return CHARS + 0x800 * slot; }
// Members are 200 bytes apart; the first six bytes are the id matched against a peer, and the name
// starts at byte 8.
u32 member(u32 i) { return NETLINK + 1404 + 200 * i; }

// One logged call, named by its guest address. Arguments a call does not use are stored as 0, so
// whole logs can be compared.
struct Op {
  u32 fn, a1, a2, a3, t0, t1, t2;
  bool operator==(const Op&) const = default;
};

class NameTagsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
    psp_store_u32(0x09B23820, 0x08B90000);
    // The layer cases lie 12 bytes apart in guest code, and the routine jumps to whatever address
    // it loads here, so all six entries must be filled before a draw with layer 0 to 5.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931000 + 4 * i, 0x088354e0 + 12 * i);
    // Colour 7 shares the case of colour 0. Colours 6 and 8 point at the second half itself, so
    // they set no attribute.
    const u32 colour_cases[9] = {0x088358a8, 0x088358c0, 0x088358d8, 0x088358f0, 0x08835908,
                                 0x08835920, 0x08835930, 0x088358a8, 0x08835934};
    for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08930FDC + 4 * i, colour_cases[i]);
    psp_store_u16(0x0893AE68 + 2 * 3, 77);  // icon kind 3
    // The odd negative width shows that halving is a signed shift that rounds down: -9 gives -5,
    // which moves the marker 5 right of x.
    psp_store_u16(UI_SPRITE_TABLE + 12 * 139 + 4, 0xFFF7);  // width -9: half -5
    psp_store_u16(UI_SPRITE_TABLE + 12 * 140 + 4, 12);
    psp_store_u32(0x0893AF74 + 4 * 2, 0x00302010);
    // A trap: rank byte 0xFE read as unsigned would pick this entry, with 0x40, 0x50, 0x60.
    // Sign-extended to -2 it picks the entry 8 bytes before the table.
    psp_store_u32(0x0893AF74 + 4 * 0xFE, 0x00605040);  // index -2 reaches back before the table
    psp_store_u32(0x0893AF74 - 8, 0x00908070);
    psp_store_u8(GAME_STATE + 0x44BC, 0);
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) < 6 && present[reg(R_A1)] ? character(reg(R_A1)) : 0;
    });
    fake_fn(SET_LAYER, [this] { ops.push_back({SET_LAYER, reg(R_A1), 0, 0, 0, 0, 0}); });
    fake_fn(EMIT_2D, [this] { EXPECT_EQ(reg(R_A0), CONTEXT); });
    fake_fn(SET_ATTR_PAIR, [this] { ops.push_back({SET_ATTR_PAIR, reg(R_A1), reg(R_A2), 0, 0, 0, 0}); });
    fake_fn(SET_ATTR_302, [this] { ops.push_back({SET_ATTR_302, reg(R_A1), 0, 0, 0, 0, 0}); });
    fake_fn(PUT_WIDE_AT, [this] { ops.push_back({PUT_WIDE_AT, reg(R_A1), reg(R_A2), reg(R_A3), 0, 0, 0}); });
    // Screen (x, y) = world (x, y); w = world z.
    fake_fn(GUEST_CAMERA_PROJECT, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 1.0f);
      // The depth written next is not used by the routine; the fourth value, taken from world z,
      // decides whether the point is in front of the camera.
      for (u32 i = 0; i < 2; ++i) psp_store_u32(reg(R_A1) + 4 * i, psp_load_u32(reg(R_A2) + 4 * i));
      psp_store_float(reg(R_A1) + 8, 0.5f);
      psp_store_u32(reg(R_A1) + 12, psp_load_u32(reg(R_A2) + 8));
    });
    fake_fn(STRING_LENGTH, [this] { reg(R_V0) = name_length; });
    fake_fn(SPRITE_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      ops.push_back({SPRITE_DRAW, reg(R_A1), reg(R_A2), reg(R_A3), 0, 0, 0});
    });
    fake_fn(SPRITE_SCALED, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_T3), 0u);
      ops.push_back({SPRITE_SCALED, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
    });
    // The peer lookup itself is not replaced, so the six-byte ids placed in memory decide which
    // member a character belongs to.
    fake_fn(MEMCMP, [this] {
      ASSERT_EQ(reg(R_A2), 6u);
      u32 diff = 0;
      for (u32 b = 0; b < 6 && diff == 0; ++b) diff = psp_load_u8(reg(R_A0) + b) - psp_load_u8(reg(R_A1) + b);
      reg(R_V0) = diff;
    });
    fake_fn(COLOUR_GET, [this] {
      EXPECT_EQ(reg(R_A0), NETLINK);
      // Only the low byte counts, so this selects colour entry 2.
      reg(R_V0) = 0x102;
    });
    fake_fn(FLAG_OR_MODE, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      reg(R_V0) = flag_or_mode;
    });
    fake_fn(SAVE_LINK, [this] { reg(R_V0) = 0x08BB0000; });
    fake_fn(RANK_GET, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B90000u);
      EXPECT_EQ(reg(R_A1), 0x08BB0000u);
      reg(R_V0) = 0x1FE;  // rank -2 as a signed byte
    });
  }
  void put(u32 slot, f32 x, f32 y, f32 w, u32 flags = 1) {
    present[slot] = true;
    const u32 c = character(slot);
    psp_store_u32(c + 4, flags);
    // The slot doubles as the player index, which selects the peer in network play.
    psp_store_u16(c + 486, slot);
    psp_store_u8(c + 488, 3);
    psp_store_float(c + 512, x);
    psp_store_float(c + 516, y - 190.0f);
    psp_store_float(c + 520, w);
  }
  void network(bool on) { psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, on ? 1 : 0); }
  void draw(u32 layer = 0) {
    ops.clear();
    reg(R_A0) = CONTEXT;
    reg(R_A1) = layer;
    call(NAME_TAGS);
  }
  // Keeps the order of the calls, so first and last matches still mean first and last drawn.
  std::vector<Op> of(u32 fn) const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.fn == fn) out.push_back(op);
    return out;
  }
  bool present[6] = {};
  u32 name_length = 10, flag_or_mode = 0;
  std::vector<Op> ops;
};

TEST_F(NameTagsTest, OwnSaveNameOutsideNetworkPlay) {
  network(false);
  put(1, 100.0f, 50.0f, 1.0f);
  draw(2);
  // Layer 2 is stored as 9 + 2, while the text system gets the plain 2.
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 11u);
  // The name of 10 characters starts 40 left of x; the icon 54 left and 2 above.
  EXPECT_EQ(ops, (std::vector<Op>{{SET_LAYER, 2, 0, 0, 0, 0, 0},
                                  {SET_ATTR_PAIR, 16, 14, 0, 0, 0, 0},
                                  {SPRITE_DRAW, 46, 48, 77, 0, 0, 0},
                                  {SET_ATTR_302, 1, 0, 0, 0, 0, 0},
                                  {PUT_WIDE_AT, 61, 51, GAME_STATE + 0x4A0, 0, 0, 0},
                                  {SET_ATTR_302, 5, 0, 0, 0, 0, 0},
                                  {PUT_WIDE_AT, 60, 50, GAME_STATE + 0x4A0, 0, 0, 0}}));
  // The flag is asked for the one visible character and answers 0, so its tag has no marker.
  EXPECT_EQ(calls(FLAG_OR_MODE), 1u);

  // With the lobby flag, the rank marker: colour entry -2, sprite 140 (half width 6).
  flag_or_mode = 0x301;
  draw(7);
  EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 11u);  // 6 or more: unchanged
  // x is 100 - 6 and y is 50 - 16.
  EXPECT_EQ(of(SPRITE_SCALED), (std::vector<Op>{{SPRITE_SCALED, 94, 34, 0x70, 0x80, 0x90, 140}}));
}

TEST_F(NameTagsTest, WhoGetsATag) {
  network(false);
  put(0, 699.9f, 499.0f, 0.5f);            // inside
  // The window's limits are exclusive: exactly 700, -60, 500 or -20 gives no tag.
  put(1, 700.0f, 100.0f, 1.0f);            // x at the edge
  put(2, 100.0f, -20.0f, 1.0f);            // y at the edge
  put(3, 100.0f, 100.0f, 1.0f, 0x5);       // hidden
  draw();
  EXPECT_EQ(of(SPRITE_DRAW).size(), 1u);
  ops.clear();
  // Slots left from the first round would otherwise still be found by the lookup.
  for (u32 s = 0; s < 4; ++s) present[s] = false;
  // The position is inside the window, so only w can reject it; it has to be greater than 0.
  put(0, -59.0f, 100.0f, 0.0f);            // behind the camera (w 0)
  put(1, -60.0f, 100.0f, 1.0f);
  put(2, 10.0f, 500.0f, 1.0f);
  put(4, 10.0f, 10.0f, 1.0f);              // slots 4 and 5 never get a tag
  put(3, 100.0f, 100.0f, 1.0f, 0x0);       // not shown
  draw();
  EXPECT_TRUE(of(SPRITE_DRAW).empty());
  // Four lookups in each of two draws: slot 4 is not even asked for, although its character would
  // be visible.
  EXPECT_EQ(calls(PLAYER_TABLE_GET), 8u);
}

TEST_F(NameTagsTest, NameColourCases) {
  network(false);
  put(0, 100.0f, 50.0f, 1.0f);
  struct Case {
    u32 colour;
    std::vector<u32> attrs;
  } cases[] = {{0, {1, 5}}, {1, {1, 6}}, {2, {1, 7}}, {3, {1, 2}}, {4, {1, 24}}, {5, {1, 23}},
               {6, {1}},    {7, {1, 5}}, {8, {1}},    {9, {1}},    {0xFF, {1}}};
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + 0x44BC, c.colour);
    draw();
    std::vector<u32> attrs;
    for (const Op& op : of(SET_ATTR_302)) attrs.push_back(op.a1);
    EXPECT_EQ(attrs, c.attrs) << c.colour;
    EXPECT_EQ(of(PUT_WIDE_AT).size(), 2u) << c.colour;
  }
}

TEST_F(NameTagsTest, MembersNamesAndMarkersInNetworkPlay) {
  network(true);
  // The lookup needs the count as well as the ids; with three members, ids start with 0x10, 0x20
  // and 0x30.
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 3);
  for (u32 i = 0; i < 3; ++i)
    for (u32 b = 0; b < 6; ++b) psp_store_u8(member(i) + b, 0x10 * (i + 1) + b);
  // Slot 1's peer is member 2; slot 2's peer is nobody.
  for (u32 b = 0; b < 6; ++b) {
    psp_store_u8(PEERS + 80 + 8 * 1 + b, 0x30 + b);
    psp_store_u8(PEERS + 80 + 8 * 2 + b, 0x90 + b);
  }
  psp_store_u8(member(2) + SESSION_MEMBER_NAME_COLOUR, 3);
  put(1, 100.0f, 50.0f, 1.0f);
  put(2, 200.0f, 50.0f, 1.0f);
  // State 3 shows the marker on any frame, and state 4 does so when the host flag is set. State 4
  // without the flag blinks: bit 0x10 of the frame counter is set in 0x10 and clear in 0x2F. Other
  // states show none. The flag also picks the sprite: 140 starts at 100 - 6 = 94, 139 at 100 + 5 =
  // 105.
  struct Case {
    u32 state, flag, frame;
    std::vector<Op> markers;
  } cases[] = {
      {3, 0, 0x00, {{SPRITE_SCALED, 105, 34, 0x10, 0x20, 0x30, 139}}},
      {3, 1, 0x00, {{SPRITE_SCALED, 94, 34, 0x10, 0x20, 0x30, 140}}},
      {4, 1, 0x00, {{SPRITE_SCALED, 94, 34, 0x10, 0x20, 0x30, 140}}},
      {4, 0, 0x10, {{SPRITE_SCALED, 105, 34, 0x10, 0x20, 0x30, 139}}},
      {4, 0, 0x2F, {}},
      {5, 1, 0x10, {}},
      {0, 0, 0x10, {}},
  };
  for (const Case& c : cases) {
    psp_store_u8(member(2) + SESSION_MEMBER_STATE, c.state);
    psp_store_u8(member(2) + SESSION_MEMBER_HOST_FLAG, c.flag);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, c.frame);
    draw();
    EXPECT_EQ(of(SPRITE_SCALED), c.markers) << c.state << " " << c.flag << " " << c.frame;
    const std::vector<Op> names = of(PUT_WIDE_AT);
    ASSERT_EQ(names.size(), 2u);  // slot 2 has no member: no tag
    // The name still appears in the cases without a marker, because the state is looked at only
    // after the text is drawn. Index 0 is the shadow, index 1 the name itself.
    EXPECT_EQ(names[1], (Op{PUT_WIDE_AT, 60, 50, member(2) + 8, 0, 0, 0}));
    // Attribute 2 proves that the colour comes from the member; the save's own colour 0 would give
    // 5.
    EXPECT_EQ(of(SET_ATTR_302).back().a1, 2u);  // colour 3
  }
  // The lobby flag belongs to the branch outside network play and is never consulted here.
  EXPECT_EQ(calls(FLAG_OR_MODE), 0u);
}

// Each overlay layer of the table draws on its own layer, 9 up; past the table the layer stays.
TEST_F(NameTagsTest, EachLayerCaseSetsItsDrawLayer) {
  network(false);
  put(1, 100.0f, 50.0f, 1.0f);
  for (u32 layer = 0; layer < 7; ++layer) {
    // Resetting the byte before each draw keeps one case from passing on the value the previous
    // one stored.
    psp_store_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER, 0x77);
    draw(layer);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), layer < 6 ? 9 + layer : 0x77u) << layer;
  }
}

}  // namespace
