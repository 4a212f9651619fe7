// The area point's action by kind: the delivery and collection with their gates and flags, the
// turn to a point, the place beside it by the player's side, the facing kind by mode, kinds 24
// and 22, and the near-actor actions elsewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Distinct bases for three context pointers, so the logged a0 shows which context each callee was
// given.
constexpr u32 PLAY = 0x08C30000;
constexpr u32 MENU = 0x08D20000;
constexpr u32 TALLY = 0x08D50000;

using Log = std::vector<std::string>;

// Every function the action calls by address is faked and logged, and the members below set the
// answers. A test picks a kind, runs act() and compares the log, which pins the order of the calls
// as well as their arguments.
class PlayerAreaPointActionTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A62CB4, TALLY);
    // Results come back the way the action expects them: position, angle and byte through the
    // pointers in a1 to a3, which lie in its own stack frame, and the kind in v0.
    fake_fn(gt::area_point_find::address, [this] {
      log.push_back("find " + num(kit::reg(R_A0)));
      psp_store_float(kit::reg(R_A1), point_x);
      psp_store_float(kit::reg(R_A1) + 4, 40.0f);
      psp_store_float(kit::reg(R_A1) + 8, point_z);
      psp_store_u16(kit::reg(R_A2), angle);
      psp_store_u8(kit::reg(R_A3), 0x33);
      kit::reg(R_V0) = kind;
    });
    logged(eb::byte46_kind_switch::address, "phase", {R_A0, R_A1}, [this] { return phase; });
    logged(eb::quest_deliver_from_pouch::address, "deliver", {R_A0, R_A1}, [this] { return delivered; });
    logged(eb::quest_entries_done::address, "done", {R_A0}, [this] { return done; });
    logged(eb::tip_trigger::address, "tip", {R_A0, R_A1}, [this] { return tip; });
    logged(eb::quest_items_hand_in::address, "hand_in", {R_A0}, [this] { return handed; });
    // Logs a1 to a3 without the character, so "gated 0 123 0" reads as group 0, action 123, last
    // argument 0.
    logged(gt::cx_object_handler_call::address, "gated", {R_A1, R_A2, R_A3});
    logged(eb::actor_glide_to_target_start::address, "glide", {R_A0, R_A1});
    logged(gt::player_near_actor_kind10::address, "near10", {R_A0}, [this] { return near10; });
    logged(gt::player_near_actor_kind74::address, "near74", {R_A0}, [this] { return near74; });
    psp_store_float(PC + 512, 10.0f);
    psp_store_float(PC + 520, 20.0f);
  }
  void act(u32 mode = 0) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = mode;
    run(gt::player_area_point_action::address);
  }
  Log requests() const {
    Log out;
    for (const std::string& l : log) {
      if (l.rfind("gated", 0) == 0) out.push_back(l);
    }
    return out;
  }

  // Zero is the negative answer for each fake, so a test sets only what it needs. The default
  // point has the character's x and a z greater by 10.
  u32 kind = 0, angle = 0, phase = 0, delivered = 0, done = 0, tip = 0, handed = 0, near10 = 0, near74 = 0;
  f32 point_x = 10.0f, point_z = 30.0f;
};

TEST_F(PlayerAreaPointActionTest, DeliveryAndCollection) {
  // The action masks the kind to sixteen bits: 0x10021 & 0xFFFF is 0x21, which is 33.
  kind = 0x10021;  // 33 in the low half
  delivered = 1;
  // Here the whole of v0 is tested for nonzero, so a count such as 500 passes; the delivery's
  // answer has to be 1 in its low byte.
  handed = 500;
  act();
  // A delivery does not end the call: with the quest not yet done, the collection follows and
  // sends a second request for 123.
  EXPECT_EQ(log, (Log{"find " + num(PC), "phase " + num(GAME_STATE) + " 0", "deliver " + num(PLAY) + " " + num(PC),
                      "gated 0 123 0", "done " + num(PLAY), "hand_in " + num(TALLY), "gated 0 123 0"}));
  // Both flags are ORed in, 0x80 for the delivery and 0x40 for the collection, which makes 0xC0.
  EXPECT_EQ(psp_load_u32(PC + 4380), 0xC0u);
  done = 1;
  tip = 1;  // every target met and the tip shown: no collection
  psp_store_u32(PC + 4380, 0);
  act();
  EXPECT_EQ(log.back(), "tip " + num(MENU) + " 15");
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x80u);
  // The low byte of 0x100 is 0, so the tip counts as not shown and the collection is reached.
  tip = 0x100;  // the low byte
  act();
  EXPECT_TRUE(has("hand_in " + num(TALLY)));
  delivered = 2;  // no hand-over: the collection alone
  handed = 0;
  // The action only ever adds bits to this word, so it is cleared to keep the earlier 0x80 from
  // hiding the result.
  psp_store_u32(PC + 4380, 0);
  act();
  EXPECT_EQ(requests(), Log{});
  EXPECT_FALSE(has("done " + num(PLAY)));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
  handed = 1;
  act();
  EXPECT_EQ(requests(), (Log{"gated 0 123 0"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x40u);
}

TEST_F(PlayerAreaPointActionTest, DeliveryGates) {
  kind = 33;
  delivered = 1;
  phase = 0x301;
  act();
  EXPECT_EQ(log.back(), "phase " + num(GAME_STATE) + " 0");
  phase = 0;
  // The phase answer is tested before this flag, so the phase call is still logged, but the
  // delivery is not tried.
  psp_store_u32(PC + 1556, 1);
  act();
  EXPECT_EQ(log.back(), "phase " + num(GAME_STATE) + " 0");
}

TEST_F(PlayerAreaPointActionTest, TurnToThePoint) {
  kind = 35;
  act();
  EXPECT_EQ(requests(), (Log{"gated 0 86 0"}));
  EXPECT_EQ(psp_load_u16(PC + 800), 0u);  // the point is along +z
  // The point is now at (0, 20) and the character at (10, 20), so the direction is along -x:
  // 0xC000, three quarters of the 0x10000 turn.
  point_x = 0.0f;
  point_z = 20.0f;
  act();
  EXPECT_EQ(psp_load_u16(PC + 800), 0xC000u);
  psp_store_u8(GAME_STATE + 1048, 1);
  // A marker value: the gate has to be tested before the yaw target is stored, or the character
  // would keep a new target without a request.
  psp_store_u16(PC + 800, 0x1234);
  act();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(psp_load_u16(PC + 800), 0x1234u);
}

TEST_F(PlayerAreaPointActionTest, PlaceBesideThePoint) {
  kind = 30;
  point_x = 100.0f;
  point_z = -50.0f;
  struct Case {
    u32 angle;
    f32 side;
    f32 dx, dz;  // expected offset from the point
  };
  // The offset (120 x side, 0, 0) is turned by the angle. At 0x4000, a quarter turn, side 1 gives
  // (0, 0, -120) and side 0.5 gives -60 in z.
  const Case CASES[] = {{0x0000, 0.0f, 0.0f, 0.0f},     {0x0000, 1.0f, 120.0f, 0.0f}, {0x0000, -1.0f, -120.0f, 0.0f},
                        {0x4000, 1.0f, 0.0f, -120.0f},  {0x4000, 0.5f, 0.0f, -60.0f}, {0xC000, 1.0f, 0.0f, 120.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.side);
    angle = c.angle;
    psp_store_float(SIDE_OFFSETS + 4 * LOCAL_INDEX, c.side);
    act();
    EXPECT_NEAR(psp_load_float(PC + 1616), 100.0f + c.dx, 1e-3);
    // A turn about the vertical axis leaves the height alone, so y is compared exactly; x and z
    // get a tolerance for the rounding of the sine and cosine.
    EXPECT_EQ(psp_load_float(PC + 1620), 40.0f);
    EXPECT_NEAR(psp_load_float(PC + 1624), -50.0f + c.dz, 1e-3);
    EXPECT_EQ(psp_load_u16(PC + 800), c.angle);
    EXPECT_EQ(log, (Log{"find " + num(PC), "glide " + num(PC) + " 20", "gated 0 51 0"}));
  }
  // Index 3 selects the float at byte 12 of the table, and a side of 2 puts x at 100 + 120 x 2 =
  // 340.
  psp_store_u16(PC + 486, 3);  // the entry of the character's index
  psp_store_float(SIDE_OFFSETS + 12, 2.0f);
  angle = 0;
  act();
  EXPECT_NEAR(psp_load_float(PC + 1616), 340.0f, 1e-3);
}

TEST_F(PlayerAreaPointActionTest, FacingKindAnd24And22) {
  kind = 25;
  angle = 0xABCD;
  act(0);
  EXPECT_EQ(requests(), (Log{"gated 0 92 0"}));
  EXPECT_EQ(psp_load_u16(PC + 800), 0xABCDu);
  act(1);
  EXPECT_EQ(requests(), (Log{"gated 0 121 0"}));
  act(0x100);  // the low byte of the mode
  EXPECT_EQ(requests(), (Log{"gated 0 92 0"}));
  // With this bit held the facing branch leaves before it stores the angle, so the yaw target
  // stays at 0.
  psp_store_u32(PC + 1164, 0x100);
  psp_store_u16(PC + 800, 0);
  act(0);
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(psp_load_u16(PC + 800), 0u);
  kind = 24;
  act();
  EXPECT_EQ(requests(), (Log{"gated 0 87 0"}));
  psp_store_u32(PC + 1556, 1);
  // A near kind-10 actor would give action 91, so the log with the find alone shows that a blocked
  // kind 24 ends there.
  near10 = 1;
  act();
  EXPECT_EQ(log, (Log{"find " + num(PC)}));  // no fall back to the near tests
  kind = 22;
  act();
  EXPECT_EQ(log, (Log{"find " + num(PC)}));
}

TEST_F(PlayerAreaPointActionTest, NearActorsElsewhere) {
  struct Case {
    u32 kind, near10, near74;
    Log requests;
  };
  // Kind 10 wins when both actors are near. Only the low byte of each answer counts: 0x100 means
  // not near and 0x201 means near. Kinds 23 and 31 have no action of their own and take this path
  // too.
  const std::vector<Case> CASES = {{0, 1, 1, {"gated 0 91 0"}}, {0, 0, 1, {"gated 0 115 0"}}, {31, 0x100, 0, {}},
                                   {23, 0, 0x201, {"gated 0 115 0"}}, {0xFFFF, 0, 0, {}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    kind = c.kind;
    near10 = c.near10;
    near74 = c.near74;
    act();
    EXPECT_EQ(requests(), c.requests);
  }
}

}  // namespace
