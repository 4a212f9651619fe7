// The fixture of the route, follow and talk actions' tests: the village character fixture with
// the own player (its action change faked by address), the random stream, the progress flags
// and the route, placement and timer helpers.
#pragma once

#include <set>

#include "game/lobby_task/lobby_characters/char_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"

// A test sets up the character, player and route with the helpers, runs an action through entry()
// and compares the returned log. The fakes answer from randoms and flags, which a test may fill
// beforehand.
class RouteActionTest : public CharTest {
 protected:
  static constexpr u32 PLAYERS = 0x08B60000;
  static constexpr u32 PLAYER = 0x08B68000;
  static constexpr u32 PLAYER_VTABLE = 0x08B6C000;
  static constexpr u32 PLAYER_ACTION = 0x08B6D000;  // the player's virtual slot 27

  void SetUp() override {
    CharTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // The fake of player_table_get expects this same index in a1, so an action that looks up
    // another player fails the test.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_VTABLE, PLAYER_VTABLE);
    // The action change is reached through the player's virtual table, so the table must hold an
    // address that the fake below is registered on.
    psp_store_u32(PLAYER_VTABLE + PLAYER_CHARACTER_VT_SET_ACTION, PLAYER_ACTION);
    namespace ge = game::eboot;
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(PLAYER_ACTION, "player", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    // Draws are taken from the front of randoms, and 0 is returned once it is empty: with {5, 4}
    // the calls give 5, 4, 0, 0. A test that leaves the list empty therefore gets a fixed result.
    logged_line(ge::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0;
    });
    // The flag joins the same set that progress_flag_test reads, so a flag set by an action is
    // seen by its later tests.
    logged_line(ge::progress_flag_set::address, "flag", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      flags.insert(reg(R_A1));
    });
  }
  // One call of the action, which is one frame of it. The log is emptied first, so the lines
  // returned belong to this call alone, while the character's state carries over; repeated calls
  // walk through the steps.
  Lines entry(u32 address, u32 a1 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    call(address);
    return lines();
  }
  void action(u32 a) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_NUMBER, a); }
  static void put(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
  }
  void place(f32 x, f32 y, f32 z) { put(CHAR + LOBBY_CHARACTER_POSITION, x, y, z); }
  void player_at(f32 x, f32 y, f32 z) { put(PLAYER + PLAYER_CHARACTER_POSITION_QUAD, x, y, z); }
  void player_action(u32 a) { psp_store_u8(PLAYER + PLAYER_CHARACTER_ACTION_NUMBER, a); }
  // A route at ROUTE: each waypoint (x, y, z, action).
  struct Point {
    f32 x, y, z;
    u32 action;
  };
  // Writes the records one after the other, then points the character at the table. The index is
  // stored as 16 bits and is not checked against the number of points.
  void waypoints(std::vector<Point> points, u32 index) {
    for (u32 i = 0; i < points.size(); ++i) {
      const u32 w = ROUTE + LOBBY_ROUTE_RECORD_SIZE * i;
      put(w + LOBBY_ROUTE_RECORD_POSITION, points[i].x, points[i].y, points[i].z);
      psp_store_u32(w + LOBBY_ROUTE_RECORD_ACTION, points[i].action);
    }
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE);
    psp_store_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX, index);
  }
  u32 route_index() const { return psp_load_u16(CHAR + LOBBY_CHARACTER_ROUTE_INDEX); }
  u32 half1268() const { return psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1268); }
  f32 speed() const { return psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED); }
  void set_yaw(u32 v) { psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, v); }
  // sub and sub2 read the second and third step bytes of the action; the setters let a test start
  // in the middle of one.
  u32 sub() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2); }
  void set_sub(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_2, v); }
  u32 sub2() const { return psp_load_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3); }
  void set_sub2(u32 v) { psp_store_u8(CHAR + LOBBY_CHARACTER_ACTION_STEP_3, v); }

  std::vector<u32> randoms;
  std::set<u32> flags;
};
