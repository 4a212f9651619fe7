// The member window: the pick through the own character's linked object, the frame step that finds
// the member by address (closing when it is gone, out or on circle) and draws its page; and the
// key-driven mark bits.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

// Runs three guest routines by address: the member pick, the window's frame step and the
// key-driven bit setter. The fixture points the global pointers at fixed guest areas and replaces
// callees with fakes that check their argument registers. The pick and step helpers load a0 and
// a1, make the call and hand back v0; the tests then compare guest memory, the logged sound and
// page numbers, and the record addresses gathered in shown. Members live in the netlink block, so
// a test sets both the count byte and the records before it calls.
constexpr u32 PICK = 0x0883d40c;
constexpr u32 STEP = 0x0883d4f0;
constexpr u32 BITS_SET = 0x0883d66c;

constexpr u32 PLAYER_TABLE_GET = 0x088dcebc;
constexpr u32 MEMCMP = 0x0880bff0;
constexpr u32 MEMCPY = 0x0880c084;
constexpr u32 SOUND_EFFECT_REQUEST = 0x08883988;
constexpr u32 INPUT_B = 0x0881c45c;
constexpr u32 SET_LAYER = 0x08890e08;
constexpr u32 EMIT_2D = 0x08825da8;
constexpr u32 DETAIL_DRAW = 0x0883a07c;
constexpr u32 BITS_44AC_SET = 0x08852ee0;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 LINKED = 0x08A98000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 PLAYER_MANAGER = 0x08AB0000;
constexpr u32 SOUND_MANAGER = 0x08AA0000;
constexpr u32 NETLINK = 0x08B00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 PEERS = 0x08B80000;

// Records start 1404 bytes into the block and are 200 apart, so member(1) is NETLINK + 1604.
u32 member(u32 i) { return NETLINK + 1404 + 200 * i; }

class MemberWindowTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Answers only for index 2, the byte stored in GameState just above, so a pick that takes its
    // index from elsewhere fails here.
    fake_fn(PLAYER_TABLE_GET, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = CHARACTER;
    });
    psp_store_u32(NETLINK_PEER_TABLE_PTR, PEERS);
    // Returns the first nonzero byte difference, or 0 for six equal bytes. The step does not come
    // through here, because it compares the bytes in its own loop.
    fake_fn(MEMCMP, [this] {
      ASSERT_EQ(reg(R_A2), 6u);
      u32 diff = 0;
      for (u32 b = 0; b < reg(R_A2) && diff == 0; ++b)
        diff = psp_load_u8(reg(R_A0) + b) - psp_load_u8(reg(R_A1) + b);
      reg(R_V0) = diff;
    });
    fake_fn(MEMCPY, [this] {
      ASSERT_EQ(reg(R_A2), 8u);
      for (u32 b = 0; b < reg(R_A2); ++b) psp_store_u8(reg(R_A0) + b, psp_load_u8(reg(R_A1) + b));
    });
    // ORing the registers checks in one go that all of them are 0; a2 is left out because it
    // carries the sound number, and the ninth argument is read from the stack.
    fake_logged(SOUND_EFFECT_REQUEST, "", [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    sounds.bind(call_log, SOUND_EFFECT_REQUEST, 2);
    // Flips the page byte between 0 and 1 when 0x80 is in the pad word, so a test chooses the page
    // through the buttons it passes to step.
    fake_fn(INPUT_B, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), CONTEXT + 1410);
      EXPECT_EQ(reg(R_A3), 2u);
      if (reg(R_A2) & 0x80) psp_store_u8(CONTEXT + 1410, psp_load_u8(CONTEXT + 1410) ^ 1);
    });
    fake_fn(SET_LAYER, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // Expects layer 10 to be in the context already, so the step has to store the layer before
    // this call.
    fake_fn(EMIT_2D, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_DRAW_LAYER), 10u);
    });
    // The detail panel is drawn for real: its page number tells the page, and the member shows
    // in its name (page 0) or in the kind of its weapon icon (page 1, the member index + 1 here).
    fake_logged(0x0882fb38, "", [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    pages.bind(call_log, 0x0882fb38, 2);
    // The pointer passed here lies 8 bytes into the record; taking 8 off gives an address that
    // compares with member(i).
    fake_fn(0x088911a0, [this] { shown.push_back(reg(R_A1) - 8); });
    // Only the call whose t0 is the 0x55 planted below counts. Its a1 is the index + 1 from
    // put_member, so kind 2 is recorded as member(1).
    fake_fn(0x08831338, [this] {
      if (reg(R_T0) == 0x55) shown.push_back(member(reg(R_A1) - 1));  // the weapon row's y
    });
    psp_store_u16(0x0893B3C6, 0x55);
    psp_store_u16(0x0893B3CA, 16);
    // The panel's other callees do nothing, which lets the real drawing run to its end.
    for (const u32 a : {0x09a7b790u, 0x0880e8f0u, 0x0882fa24u, 0x0882f580u, 0x0885151cu, 0x0882fc50u, 0x08890e38u,
                        0x08890dfcu, 0x08890de8u, 0x0881b384u, 0x08891474u, 0x0881b7f0u, 0x0885c968u, 0x088920a8u,
                        0x088d897cu, 0x0881b5f8u, 0x08821924u}) {
      fake_fn(a, [] {});
    }
  }
  u32 pick() {
    reg(R_A0) = CONTEXT;
    call(PICK);
    return reg(R_V0);
  }
  u32 step(u32 buttons) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = buttons;
    call(STEP);
    return reg(R_V0);
  }
  // Fills the first eight bytes with tag, tag + 1 and so on, and leaves the state byte and the
  // member count to the test.
  void put_member(u32 i, u32 tag) {
    for (u32 b = 0; b < 8; ++b) psp_store_u8(member(i) + b, tag + b);
    psp_store_u8(member(i) + 65, i + 1);
  }
  callee_arg_list sounds, pages;
  std::vector<u32> shown;
};

TEST_F(MemberWindowTest, PickNeedsALinkedObjectAndAMember) {
  // Marker values: a failed pick must leave both bytes alone, and a successful one must replace
  // the first and reset the second to 0.
  psp_store_u8(CONTEXT + 1407, 0x77);
  psp_store_u8(CONTEXT + 1410, 1);
  EXPECT_EQ(pick(), 0u);  // no linked object
  EXPECT_EQ(calls(MEMCMP), 0u);

  psp_store_u32(CHARACTER + 756, LINKED);
  // An index above 0x7FFF also shows that the halfword is read unsigned.
  psp_store_u16(LINKED + 486, 0xBEEF);
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 4);
  for (u32 i = 0; i < 4; ++i) put_member(i, 0x10 * i);
  put_member(4, 0x40);  // past the count
  // The peer's address is 0x40 to 0x45, which only record 4 carries. With a count of 4 the valid
  // indices are 0 to 3, so a search that ran too far would wrongly succeed.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(PEERS + 80 + 8 * 0xBEEF + b, 0x40 + b);
  EXPECT_EQ(pick(), 0u);  // the peer is no member
  EXPECT_EQ(psp_load_u8(CONTEXT + 1407), 0x77u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1410), 1u);
  EXPECT_TRUE(sounds.empty());

  put_member(3, 0x40);
  EXPECT_EQ(pick(), 1u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1407), 3u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 1410), 0u);
  for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(CONTEXT + 4466 + b), 0x40u + b);
  // The byte just after the eight copied ones stays 0.
  EXPECT_EQ(psp_load_u8(CONTEXT + 4474), 0u);
  EXPECT_EQ(sounds, (std::vector<u32>{17}));
}

TEST_F(MemberWindowTest, StepFindsTheMemberByAddress) {
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 3);
  put_member(0, 0x10);
  put_member(1, 0x40);
  put_member(2, 0x40);  // the first member that carries the address is taken
  psp_store_u8(member(0) + 5, 0x45);  // member 0 differs from the pick only in its last byte
  for (u32 b = 0; b < 6; ++b) psp_store_u8(CONTEXT + 4466 + b, 0x40 + b);
  psp_store_u8(CONTEXT + 4466 + 6, 0x99);  // bytes 6 and 7 are not compared
  // Member 0 now matches the pick in its first five bytes and differs in the sixth, so a
  // comparison that stopped early would take it instead of member 1.
  put_member(0, 0x40);
  psp_store_u8(member(0) + 5, 0x00);
  // The 0x80 turns page 0 into page 1 before the drawing; the next step turns it back to 0, so
  // both ways of spotting the member are used.
  EXPECT_EQ(step(0x80), 0u);
  EXPECT_EQ(shown, (std::vector<u32>{member(1)}));
  EXPECT_EQ(pages, (std::vector<u32>{1}));

  // The record moved: it is found at its new index.
  put_member(1, 0x70);
  put_member(2, 0x40);
  EXPECT_EQ(step(0x80), 0u);
  EXPECT_EQ(shown, (std::vector<u32>{member(1), member(2)}));
  EXPECT_EQ(pages, (std::vector<u32>{1, 0}));
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MemberWindowTest, StepClosesWhenTheMemberIsGoneOrOutOrOnCircle) {
  for (u32 b = 0; b < 6; ++b) psp_store_u8(CONTEXT + 4466 + b, 0x40 + b);
  put_member(0, 0x40);
  // 0xFF is read as -1, so the step closes although record 0 carries the address; an unsigned read
  // would find it.
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 0xFF);  // a negative count: no members
  EXPECT_EQ(step(0), 1u);
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 1);
  psp_store_u8(member(0) + 2, 0);  // gone
  EXPECT_EQ(step(0), 1u);
  put_member(0, 0x40);
  // State 5 is tested before circle, so the press that comes with it closes the window without a
  // sound.
  psp_store_u8(member(0) + SESSION_MEMBER_STATE, 5);
  EXPECT_EQ(step(0x2000), 1u);
  EXPECT_TRUE(sounds.empty());
  // With state 4 the member still counts as present; circle closes with sound 20 and returns
  // before the page input sees the 0x80.
  psp_store_u8(member(0) + SESSION_MEMBER_STATE, 4);
  EXPECT_EQ(step(0x2000 | 0x80), 1u);
  EXPECT_EQ(sounds, (std::vector<u32>{20}));
  EXPECT_EQ(calls(INPUT_B), 0u);
  EXPECT_TRUE(shown.empty());
}

TEST_F(MemberWindowTest, KeySetsTheBitOfEveryEntryCarryingIt) {
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  // Gives each of the 62 entries its own index as bit number and the key 5, so only the entries
  // planted below can match 832.
  for (u32 e = 0; e < 62; ++e) {
    psp_store_u8(0x08930BDC + 14 * e, e);
    psp_store_u16(0x08930BDC + 14 * e + 10, 5);
  }
  psp_store_u16(0x08930BDC + 14 * 0 + 10, 832);
  psp_store_u16(0x08930BDC + 14 * 17 + 10, 832);
  psp_store_u16(0x08930BDC + 14 * 61 + 10, 832);
  // A bit number unlike the index proves that the bit is read from the entry and not derived from
  // its position.
  psp_store_u8(0x08930BDC + 14 * 17, 70);
  psp_store_u16(0x08930BDC + 14 * 62 + 10, 832);  // past the table
  callee_arg_list bits;
  fake_logged(BITS_44AC_SET, "", [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
  });
  bits.bind(call_log, BITS_44AC_SET, 1);
  // 0xFFFF0340 cut to 16 bits is 0x0340, which is 832.
  reg(R_A1) = 0xFFFF0340;  // only the low half is the key
  call(BITS_SET);
  EXPECT_EQ(bits, (std::vector<u32>{0, 70, 61}));
  bits.clear();
  reg(R_A1) = 833;
  call(BITS_SET);
  EXPECT_TRUE(bits.empty());
}

}  // namespace
