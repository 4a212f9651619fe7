// The lobby points: the point lookup, the facing test, the move onto a point with its claim, the
// spot confirmation and the turn-about request.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The constants lay out a small guest memory in the shape the point lookup walks: the global holds
// AREA_HOLDER, which holds AREA, whose first word is its vtable. The vtable entry at +40 returns
// HEADER, and HEADER carries the address of the point records at +16 and their count byte at +62.
// The session and the own network address sit apart from these.
constexpr u32 AREA_HOLDER = 0x08E10000;
constexpr u32 AREA = 0x08E10100;
constexpr u32 AREA_VTABLE = 0x08E10200;
constexpr u32 POINT_TABLE_FAKE = 0x08E10300;  // the fake behind virtual slot 10
constexpr u32 HEADER = 0x08E10400;
constexpr u32 POINTS = 0x08E10800;
constexpr u32 SESSION = 0x08E80000;
constexpr u32 NET_STATE = 0x08E7F000;
constexpr u32 VECTOR = 0x08E90000;

// Must agree with the addressing of the code under test: member records are 200 bytes apart, with
// the six address bytes first and the claim marker at +172.
u32 member(u32 i) { return SESSION + 1404 + 200 * i; }

class LobbyPointsTest : public LobbyActorsTest {
 protected:
  // Arguments a0 to a3 of each obj_vcall27_mark call. The function is faked, so a request is
  // recorded here and leaves the character's action number as it was.
  std::vector<std::array<u32, 4>> marks;
  u32 accept_calls = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, POINT_TABLE_FAKE);
    // The header is reached by a virtual call, so the object itself has to arrive in a0; this is
    // checked on every call.
    fake_fn(POINT_TABLE_FAKE, [] {
      EXPECT_EQ(guest_regs.r[R_A0], AREA);
      guest_regs.r[R_V0] = HEADER;
    });
    // Only the table address is set here. The count at HEADER + 62 is left to each lookup test,
    // since the lookup walks no record unless it is above zero.
    psp_store_u32(HEADER + 16, POINTS);
    psp_store_u32(0x09A0B544, SESSION);
    fake_fn(lt::obj_vcall27_mark::address, [this] {
      marks.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
  }
  // Writes record i of the table, 24 bytes per record. The id takes 16 bits, but the move reads
  // only its low byte, as a signed value.
  void point(u32 i, u32 id, u32 kind, f32 x, f32 y, f32 z, f32 radius, u32 facing = 0) {
    const u32 r = POINTS + 24 * i;
    psp_store_u16(r, id);
    psp_store_u16(r + 2, kind);
    psp_store_float(r + 4, x);
    psp_store_float(r + 8, y);
    psp_store_float(r + 12, z);
    psp_store_float(r + 16, radius);
    psp_store_u16(r + 20, facing);
  }
  void place(u32 c, f32 x, f32 y, f32 z) {
    psp_store_float(c + 512, x);
    psp_store_float(c + 516, y);
    psp_store_float(c + 520, z);
  }
  u32 lookup(u32 c = LOCAL) {
    // The marker tells a stored 0 from no store at all: for the local player the lookup clears
    // this word before its first early exit, so 0xDEAD must not survive.
    psp_store_u32(c + 1364, 0xDEAD);
    reg(R_A0) = c;
    run(lt::lobby_player_point_lookup::address);
    return psp_load_u32(c + 1364);
  }
  // The y of the point is not written because the facing test reads only x and z. The yaw goes in
  // as a full word so that bits above the low 16 can be tried.
  u32 faces(u32 c, f32 px, f32 pz, u32 yaw, u32 degrees) {
    psp_store_float(VECTOR, px);
    psp_store_float(VECTOR + 8, pz);
    psp_store_u32(c + 500, yaw);
    reg(R_A0) = c;
    reg(R_A1) = VECTOR;
    reg(R_A2) = degrees;
    run(lt::lobby_actor_faces_point::address);
    return reg(R_V0);
  }
};

TEST_F(LobbyPointsTest, LookupWindowAndCircle) {
  psp_store_u8(HEADER + 62, 1);
  // Kind 0 is accepted without a facing test, so the geometry alone decides the result.
  point(0, 1, 0, 10.0f, 100.0f, 20.0f, 5.0f);
  struct Case {
    f32 x, y, z;
    bool inside;
  };
  // With the point at y 100 the window runs from 50 inclusive to 400 exclusive. On the circle 3*3
  // + 4*4 equals 5*5 and still counts, while z 24.1 gives 9 + 16.81 and falls outside. NaN is
  // refused because the window comparisons are written negated.
  const Case cases[] = {
      {10.0f, 50.0f, 20.0f, true},    // exactly r.y - 50
      {10.0f, 49.9f, 20.0f, false},
      {10.0f, 399.9f, 20.0f, true},
      {10.0f, 400.0f, 20.0f, false},  // r.y + 300 is out
      {13.0f, 100.0f, 24.0f, true},   // 3-4-5: on the circle
      {13.0f, 100.0f, 24.1f, false},
      {10.0f, NAN, 20.0f, false},
  };
  for (const Case& c : cases) {
    place(LOCAL, c.x, c.y, c.z);
    EXPECT_EQ(lookup(), c.inside ? POINTS : 0u) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(LobbyPointsTest, LookupOnlyForTheLocalPlayerAndOnlyTheFirstPointAround) {
  psp_store_u8(HEADER + 62, 3);
  point(0, 1, 0, 500.0f, 0.0f, 0.0f, 5.0f);
  point(1, 2, 9, 0.0f, 0.0f, 0.0f, 50.0f);  // must be faced
  // Shares the circle of the record before it and would be accepted, so a lookup that went on
  // after a refusal would return this one.
  point(2, 3, 0, 0.0f, 0.0f, 0.0f, 50.0f);
  place(LOCAL, 0.0f, 0.0f, 10.0f);
  psp_store_u32(LOCAL + 500, 0);  // faces +z, away from the point behind at -z
  EXPECT_EQ(lookup(), 0u);        // the first around refuses; the third is never tried
  // The direction from the point to the character comes out as 1, so yaw 0x8000 gives d = 0x7FFF -
  // 0x8000 = 0xFFFF, inside the cone; yaw 0 gave 0x7FFF, outside it.
  psp_store_u32(LOCAL + 500, 0x8000);
  reg(R_A0) = LOCAL;
  run(lt::lobby_player_point_lookup::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 1364), POINTS + 24);
  // For any other character the lookup returns before it clears the word or asks for the header,
  // so the old value stays and no call is added to the count below.
  psp_store_u32(OTHER + 1364, 0x1234);
  reg(R_A0) = OTHER;
  run(lt::lobby_player_point_lookup::address);
  EXPECT_EQ(psp_load_u32(OTHER + 1364), 0x1234u);
  EXPECT_EQ(calls(POINT_TABLE_FAKE), 6u);  // each local lookup: 2 before the loop, 1 after the first record
}

TEST_F(LobbyPointsTest, LookupWithoutPoints) {
  place(LOCAL, 0.0f, 0.0f, 0.0f);
  point(0, 1, 0, 0.0f, 0.0f, 0.0f, 5.0f);
  // The count is a signed byte: 0x80 reads as -128 and 0xFF as -1, and both end the lookup like 0
  // does, although the player stands inside record 0.
  for (u32 count : {0u, 0x80u, 0xFFu}) {
    psp_store_u8(HEADER + 62, count);
    EXPECT_EQ(lookup(), 0u) << count;
  }
  psp_store_u8(HEADER + 62, 1);
  psp_store_u32(HEADER + 16, 0);
  const u32 before = calls(POINT_TABLE_FAKE);
  EXPECT_EQ(lookup(), 0u);
  EXPECT_EQ(calls(POINT_TABLE_FAKE), before + 1);  // no point table: the header is asked once
}

TEST_F(LobbyPointsTest, AcceptCheckOnlyTestsKindNine) {
  // The character looks away from the point here, yet a kind other than 9 is accepted before any
  // angle is computed.
  point(0, 1, 3, 0.0f, 0.0f, 0.0f, 5.0f);
  place(LOCAL, 0.0f, 0.0f, 10.0f);
  psp_store_u32(LOCAL + 500, 0);
  reg(R_A0) = LOCAL;
  reg(R_A1) = POINTS;
  run(lt::lobby_point_accept_check::address);
  EXPECT_EQ(reg(R_V0), 1u);
  point(0, 1, 9, 0.0f, 0.0f, 0.0f, 5.0f);
  reg(R_A0) = LOCAL;
  reg(R_A1) = POINTS;
  run(lt::lobby_point_accept_check::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(LOCAL + 500, 0x8000);
  reg(R_A0) = LOCAL;
  reg(R_A1) = POINTS;
  run(lt::lobby_point_accept_check::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // A point off to the side: the check looks at its x as well as its z.
  point(0, 1, 9, -10.0f, 0.0f, 10.0f, 5.0f);
  // The point lies at -x, so the direction from it to the character is 0x4000. Yaw 0xC000 is half
  // a turn from that and gives d = 0; yaw 0x4000 gives d = 0x8000 and is refused.
  for (auto [yaw, faces] : {std::pair<u32, u32>{0x4000, 0}, std::pair<u32, u32>{0xC000, 1}}) {
    psp_store_u32(LOCAL + 500, yaw);
    reg(R_A0) = LOCAL;
    reg(R_A1) = POINTS;
    run(lt::lobby_point_accept_check::address);
    EXPECT_EQ(reg(R_V0), faces) << std::hex << yaw;
  }
}

TEST_F(LobbyPointsTest, FacesPointWithinTheCone) {
  // The point at +z from the character: the direction to it is yaw 0.
  place(LOCAL, 0.0f, 0.0f, -10.0f);
  // From this place d equals the low 16 bits of the yaw. A half-width of 90 degrees is 16384
  // units, accepted for d below 16384 or above 49151, so the cone includes its lower edge and
  // excludes its upper one. For 16 degrees, 2912.7 rounds to 2913, or 0x0B61.
  const struct {
    u32 yaw, degrees, faces;
  } cases[] = {
      {0x0000, 90, 1},  {0x3FFF, 90, 1},  {0x4000, 90, 0},  // d = 16384 refused
      {0xC000, 90, 1},                                       // d = 49152 accepted
      {0xBFFF, 90, 0},  {0x8000, 90, 0},  {0x10000, 90, 1},  // only the low 16 bits count
      {0x0B60, 16, 1},  {0x0B61, 16, 0},                     // 16 degrees = 2913
      {0xF49F, 16, 1},  {0xF49E, 16, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, c.yaw, c.degrees), c.faces) << std::hex << c.yaw;
  // the point at -z: theta = -pi/2 gives -16383 (value + 0.5 truncated), so A = 1
  place(LOCAL, 0.0f, 0.0f, 10.0f);
  EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, 0xC000, 90), 1u);  // d = 0x3FFF
  EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, 0x4001, 90), 1u);  // d = 49152
  EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, 0x4000, 90), 0u);  // d = 49151
  // standing on the point: theta = 0, the direction 0xC000
  place(LOCAL, 5.0f, 0.0f, 5.0f);
  // A zero length skips the normalisation and leaves both differences 0, so the result depends on
  // the yaw alone: 0xC000 gives d = 0, 0x4000 gives 0x8000.
  EXPECT_EQ(faces(LOCAL, 5.0f, 5.0f, 0xC000, 90), 1u);
  EXPECT_EQ(faces(LOCAL, 5.0f, 5.0f, 0x4000, 90), 0u);
  // the point at +x: direction 0x4000
  place(LOCAL, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(faces(LOCAL, 3.0f, 0.0f, 0x4000, 10), 1u);
  EXPECT_EQ(faces(LOCAL, 3.0f, 0.0f, 0xC000, 10), 0u);
  // a far point is normalised first: the same answers at any distance
  place(LOCAL, 0.0f, 0.0f, -1.0e6f);
  EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, 0x3FFF, 90), 1u);
  EXPECT_EQ(faces(LOCAL, 0.0f, 0.0f, 0x4000, 90), 0u);
}

TEST_F(LobbyPointsTest, RequestTurnAbout) {
  fake_fn(eb::actor_flags_clear::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 0x20000u);
  });
  reg(R_A0) = LOCAL;
  run(lt::lobby_actor_request_turn_about::address);
  EXPECT_EQ(calls(eb::actor_flags_clear::address), 1u);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (std::array<u32, 4>{LOCAL, 0, 11, 0}));
}

TEST_F(LobbyPointsTest, PointStandStoresTheSpotAndAsksForConfirmation) {
  std::vector<int> order;
  // Stands behind the character's own vtable entry: this request goes to the class directly and
  // not through obj_vcall27_mark.
  fake_fn(VT_REQUEST, [&order] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], 9u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    order.push_back(1);
  });
  fake_fn(eb::actor_flags_set::address, [&order] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 0x20000u);
    order.push_back(2);
  });
  fake_fn(eb::actor_layer_motion_code_set::address, [&order] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    EXPECT_EQ(guest_regs.r[R_A2], 6u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    // The lobby mode is still unset at the third call, which pins its store as the last step.
    EXPECT_EQ(psp_load_u32(LOBBY), 0u);
    order.push_back(3);
  });
  // Four different words show that the whole quad is copied in order, w included.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(VECTOR + 4 * i, 0x40000000 + i);
  psp_store_u32(LOCAL + 1040, 0);
  reg(R_A0) = LOCAL;
  reg(R_A1) = VECTOR;
  // Wider than the 16-bit yaw field, so only 0x2345 may arrive.
  reg(R_A2) = 0x12345;
  run(lt::lobby_actor_point_stand::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(LOCAL + 4352 + 4 * i), 0x40000000u + i);
  EXPECT_EQ(psp_load_u16(LOCAL + 4368), 0x2345u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(psp_load_u32(LOBBY), 15u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0u);
}

// Adds what the move needs: a faked glide, the own network address and a point under the
// character. Network play is switched by each test.
class LobbyMoveToPointTest : public LobbyPointsTest {
 protected:
  u32 glides = 0;
  void SetUp() override {
    LobbyPointsTest::SetUp();
    fake_fn(eb::actor_glide_start::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      EXPECT_EQ(guest_regs.r[R_A1], 20u);
      ++glides;
    });
    fake_fn(eb::net_lobby_state_get::address, [] { guest_regs.r[R_V0] = NET_STATE; });
    fake_fn(eb::netlink_local_member_republish::address, [] { EXPECT_EQ(guest_regs.r[R_A0], SESSION); });
    for (u32 i = 0; i < 4; ++i) psp_store_float(VECTOR + 4 * i, 1.0f + i);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(NET_STATE + k, 0x30 + k);
    // In network play the id to look for is read through this pointer, not from a3, so it must
    // name a record before the move runs.
    psp_store_u32(LOCAL + 1364, POINTS);
    // Only the low byte of the id counts: 0x0105 is point 5, and a member holding it carries
    // marker 6.
    point(0, 0x0105, 0, 0, 0, 0, 1);
  }
  // The two values differ in bit 0 alone, the only bit the move tests.
  void network(bool on) { psp_store_u32(WORK_AREA + 0xF7A57C, on ? 0xFFFFFFFF : 0xFFFFFFFE); }
  void move(u32 id = 5) {
    reg(R_A0) = LOCAL;
    reg(R_A1) = VECTOR;
    reg(R_A2) = 0x1ABCD;
    reg(R_A3) = id;
    run(lt::lobby_actor_move_to_point::address);
  }
  // True for exactly one complete move. Both the glide count and the marks accumulate, so a test
  // that moves repeatedly has to reset them between successful moves.
  bool moved() {
    return glides == 1 && f(LOCAL + 1616) == 1.0f && f(LOCAL + 1628) == 4.0f && psp_load_u16(LOCAL + 800) == 0xABCD &&
           marks.size() == 1 && marks[0] == (std::array<u32, 4>{LOCAL, 0, 15, 0});
  }
};

TEST_F(LobbyMoveToPointTest, OnlyFromStandingNumbersWithoutNetwork) {
  network(false);
  for (u32 n : {0u, 4u, 12u, 1u, 2u, 15u}) {
    SCOPED_TRACE(n);
    glides = 0;
    marks.clear();
    psp_store_u16(LOCAL + 800, 0);
    psp_store_u8(LOCAL + 665, n);
    psp_store_u8(LOBBY + 32, 0x77);
    move();
    EXPECT_EQ(moved(), n == 0 || n == 4 || n == 12);
    if (n == 1 || n == 2 || n == 15) { EXPECT_EQ(glides, 0u); }
    // Without network play neither the context's point id nor the session is touched.
    EXPECT_EQ(psp_load_u8(LOBBY + 32), 0x77u);
    EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 0u);
  }
}

TEST_F(LobbyMoveToPointTest, NetworkClaimsAFreePointInTheOwnRecord) {
  network(true);
  psp_store_u8(SESSION + 3811, 3);
  // All three records start with the own address, and their markers differ from 6, so point 5 is
  // free.
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 6; ++k) psp_store_u8(member(i) + k, 0x30 + k);
    psp_store_u8(member(i) + 172, 0x20 + i);
  }
  // Record 0 now differs in its last address byte only, so the search must compare all six.
  // Records 1 and 2 both match, and the first match takes the claim.
  psp_store_u8(member(0) + 5, 0x99);  // not the own address
  // The a3 value differs from the id of the character's point to separate their uses: the point's
  // id goes to the occupancy test and the context, a3 + 1 = 0x108 goes to the marker as 8.
  move(0x107);
  EXPECT_TRUE(moved());
  EXPECT_EQ(psp_load_u8(LOBBY + 32), 5u);  // the id of the character's point
  EXPECT_EQ(psp_load_u8(member(0) + 172), 0x20u);
  EXPECT_EQ(psp_load_u8(member(1) + 172), 8u);  // a3 + 1, low byte
  EXPECT_EQ(psp_load_u8(member(2) + 172), 0x22u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 1u);
}

TEST_F(LobbyMoveToPointTest, NetworkRefusesAHeldPoint) {
  network(true);
  psp_store_u8(SESSION + 3811, 2);
  psp_store_u8(member(1) + 172, 6);  // id 5 + 1
  psp_store_u8(LOBBY + 32, 0x77);
  move();
  // The occupancy test comes before any store, so a refusal leaves the context, the character and
  // the session as they were.
  EXPECT_EQ(glides, 0u);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(psp_load_u8(LOBBY + 32), 0x77u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 0u);
  // held beyond the member count does not count; without an own record nothing is claimed
  psp_store_u8(SESSION + 3811, 1);
  move();
  EXPECT_TRUE(moved());
  EXPECT_EQ(psp_load_u8(member(0) + 172), 0u);
  EXPECT_EQ(calls(eb::netlink_local_member_republish::address), 1u);
}

TEST_F(LobbyMoveToPointTest, HighIdsNeverMatch) {
  network(true);
  // The id byte 0x80 is sign-extended to -128, so the value searched for is 0xFFFFFF81, which the
  // zero-extended marker 0x81 does not equal. The move goes ahead and the context keeps the low
  // byte 0x80.
  point(0, 0x80, 0, 0, 0, 0, 1);
  psp_store_u8(SESSION + 3811, 1);
  psp_store_u8(member(0) + 172, 0x81);
  move();
  EXPECT_TRUE(moved());
  EXPECT_EQ(psp_load_u8(LOBBY + 32), 0x80u);
}

}  // namespace
