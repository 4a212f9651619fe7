// The lobby player character's class members: the init and reset overrides, the counter tick and
// the movement class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Test base for the player class overrides. Fakes stand in for the main executable's functions and
// append a name to a shared list, so a test can check which functions ran and in what order.
class LobbyPlayerClassTest : public LobbyActorsTest {
 protected:
  // Call names in the order they ran. The list is not cleared between two runs in one test, so a
  // fake can tell the first run from the second by its size.
  std::vector<std::string> order;
  void track(u32 address, const char* name, u32 v0 = 0) {
    fake_fn(address, [this, name, v0] {
      order.push_back(name);
      guest_regs.r[R_V0] = v0;
    });
  }
  // Runs the movement class function for character c. The marker in a1 must survive the call, and
  // the result is cut to its low byte, as the control update does.
  u32 move_class(u32 c) {
    reg(R_A0) = c;
    reg(R_A1) = 0x5A5A;
    run(lt::lobby_actor_move_class::address);
    EXPECT_EQ(reg(R_A1), 0x5A5Au);
    return reg(R_V0) & 0xFF;
  }
};

TEST_F(LobbyPlayerClassTest, InitRunsThePlayerInitThenClearsLobbyState) {
  fake_fn(eb::player_init::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    order.push_back("init");
    // Dirties the lobby flags from inside player_init, so a clear done before that call would
    // leave 0xFF behind and fail the test.
    psp_store_u32(LOCAL + 4344, 0xFF);  // cleared after it
  });
  fake_fn(eb::player_pouch_load::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    // On the first run one name is logged and bit 0 must still be clear. On the second run three
    // are logged and the bit remains from the first.
    EXPECT_EQ(psp_load_u32(LOCAL + 1040) & 1, order.size() == 1 ? 0u : 1u);  // set after the pouch
    order.push_back("pouch");
  });
  // A value with another bit set shows that the flag is ORed in: 0x10 becomes 0x11.
  psp_store_u32(LOCAL + 1040, 0x10);
  psp_store_u8(LOCAL + 1363, 5);
  psp_store_u32(LOCAL + 1364, 0x08F00000);
  psp_store_u8(LOCAL + 1580, 6);
  psp_store_u8(LOCAL + 1130, 7);
  // Byte 1362 lies right before the cleared byte 1363, so a store that is too wide or one byte off
  // would destroy 0x33.
  psp_store_u8(LOCAL + 1362, 0x33);
  reg(R_A0) = LOCAL;
  run(lt::lobby_player_init::address);
  EXPECT_EQ(order, (std::vector<std::string>{"init", "pouch"}));
  EXPECT_EQ(psp_load_u32(LOCAL + 4344), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1363), 0u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1364), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1580), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1130), 0u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1362), 0x33u);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0x11u);
  // set already: stays set
  reg(R_A0) = LOCAL;
  run(lt::lobby_player_init::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0x11u);
}

TEST_F(LobbyPlayerClassTest, ResetPlacesAtTheSceneRecordAndStoresTheEquipmentValue) {
  constexpr u32 SCENE = 0x08F10000;
  // The reset loads this pointer and adds 64 to reach the placement record.
  psp_store_u32(0x09A0FDC4, SCENE);
  fake_fn(eb::player_reset::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    order.push_back("reset");
  });
  fake_fn(eb::player_stat_from_equip::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(psp_load_u32(LOCAL + 468), 0u);  // the motion state was reset before
    order.push_back("stat");
    // Stored as 0xFF06. A zero-extended load would pass 65286 on instead of -250.
    psp_store_u16(LOCAL + 1548, static_cast<u16>(-250));
  });
  fake_fn(eb::equip_value_compute::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], static_cast<u32>(-250));  // the s16 sign-extended
    order.push_back("value");
    // Wider than a byte on purpose: the gauge level keeps just 0xA7.
    guest_regs.r[R_V0] = 0x1A7;
  });
  fake_fn(eb::object_place_at_record::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], SCENE + 64);
    EXPECT_EQ(psp_load_u32(LOCAL + 468), 0x01010101u);  // not reset yet
    order.push_back("place");
  });
  // A nonzero marker in the motion state. The place fake still sees it and the stat fake sees 0,
  // which pins the state reset between those two calls.
  psp_store_u32(LOCAL + 468, 0x01010101);
  reg(R_A0) = LOCAL;
  run(lt::lobby_player_reset::address);
  EXPECT_EQ(order, (std::vector<std::string>{"reset", "place", "stat", "value"}));
  EXPECT_EQ(psp_load_u8(LOCAL + 1522), 0xA7u);
}

TEST_F(LobbyPlayerClassTest, CounterTickGoesStraightOnWithTheSameArguments) {
  fake_fn(eb::player_counters_tick::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
    EXPECT_EQ(guest_regs.r[R_A1], 0x42u);
    EXPECT_EQ(guest_regs.r[R_RA], GuestTest::RETURN_POINT);  // a tail jump: ra unchanged
  });
  reg(R_A0) = LOCAL;
  reg(R_A1) = 0x42;
  run(lt::lobby_player_counters_tick::address);
  EXPECT_EQ(calls(eb::player_counters_tick::address), 1u);
}

TEST_F(LobbyPlayerClassTest, LocalPlayerClassByStickLevel) {
  // Values on both sides of the limits 40 and 120, which themselves belong to the higher class.
  const struct {
    u32 stick, expected;
  } cases[] = {{0, 0}, {39, 0}, {40, 1}, {119, 1}, {120, 3}, {127, 3}};
  for (const auto& c : cases) {
    psp_store_u16(LOCAL + 1182, c.stick);
    psp_store_u8(LOCAL + 665, 3);  // the number does not count for the local player
    EXPECT_EQ(move_class(LOCAL), c.expected) << c.stick;
  }
}

TEST_F(LobbyPlayerClassTest, OtherCharacterClassByMotionNumber) {
  const struct {
    u32 number, expected;
  } cases[] = {{0, 0}, {12, 0}, {1, 1}, {2, 5}, {3, 5}, {255, 5}};
  for (const auto& c : cases) {
    psp_store_u8(OTHER + 665, c.number);
    // Full stick would give class 3 if it were read for a character that is not the local player.
    psp_store_u16(OTHER + 1182, 127);
    EXPECT_EQ(move_class(OTHER), c.expected) << c.number;
  }
}

TEST_F(LobbyPlayerClassTest, BusyLobbyStopsOnlyTheLocalPlayer) {
  psp_store_u8(LOBBY + 8, 1);
  psp_store_u16(LOCAL + 1182, 127);
  // R is held as well, so the busy test has to return before the raise to 5. Once the byte is 2,
  // class 3 is raised to 5.
  psp_store_u32(LOCAL + 1152, 0x200);
  EXPECT_EQ(move_class(LOCAL), 0u);
  psp_store_u8(OTHER + 665, 1);
  EXPECT_EQ(move_class(OTHER), 1u);
  psp_store_u8(LOBBY + 8, 2);  // only 1 stops it
  EXPECT_EQ(move_class(LOCAL), 5u);
}

TEST_F(LobbyPlayerClassTest, RHeldRaisesToFiveUnderItsConditions) {
  // One row of the raise conditions: mode goes to the byte at +640, held to the pad word at +1152
  // and guard to the halfword at +1584.
  struct Case {
    const char* what;
    u32 stick, mode, flags, held, guard, expected;
  };
  const Case cases[] = {
      {"raised", 40, 0, 0, 0x200, 0, 5},
      {"class 0 stays 0", 0, 0, 0, 0x200, 0, 0},
      {"no R", 120, 0, 0, 0x100, 0, 3},
      {"motion mode set", 120, 1, 0, 0x200, 0, 3},
      {"bit 0x8 blocks", 40, 0, 0x8, 0x200, 0, 1},
      {"other bits of +1040 do not", 40, 0, 0xF7, 0x200, 0, 5},
      {"guard running", 40, 0, 0, 0x200, 1, 1},
      {"negative guard", 40, 0, 0, 0x200, 0xFFFF, 1},
  };
  // Each row writes all five inputs, so nothing carries over from the row before.
  for (const Case& c : cases) {
    psp_store_u16(LOCAL + 1182, c.stick);
    psp_store_u8(LOCAL + 640, c.mode);
    psp_store_u32(LOCAL + 1040, c.flags);
    psp_store_u32(LOCAL + 1152, c.held);
    psp_store_u16(LOCAL + 1584, c.guard);
    EXPECT_EQ(move_class(LOCAL), c.expected) << c.what;
  }
}

}  // namespace
