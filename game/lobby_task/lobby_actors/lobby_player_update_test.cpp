// The lobby player character's per-frame update and the slot-30 drawing rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the per-frame update and the slot-30 check on guest memory, with routines they call
// replaced by fakes. The update's fakes log their names, so a test seeds character bytes, runs a
// frame, then compares the call order and the bytes left behind. The slot-30 tests steer the
// return values of two fakes instead and store the inputs before each run. Guest memory persists
// between runs within a test, so a later case sees what an earlier one left unless it stores that
// field again.
constexpr u32 COLLISION_MAP = 0x08E40000;
constexpr u32 RANK_OBJECT = 0x08E41000;

class LobbyPlayerUpdateTest : public LobbyActorsTest {
 protected:
  std::vector<std::string> order;
  u32 ground = 0;
  f32 ground_height = 0;
  std::function<void()> on_handler;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u32(0x09CFB898, RANK_OBJECT);
    // The returned fake logs its name and, when the name begins with "set", also runs on_handler,
    // so a test can alter the character in the middle of a frame. "speed" and "scan" do not match
    // that prefix.
    auto named = [this](const char* name) {
      return [this, name] {
        order.push_back(name);
        if (std::string(name).rfind("set", 0) == 0 && on_handler) on_handler();
      };
    };
    fake_fn(lt::lobby_actor_set8_dispatch::address, named("set8"));
    fake_fn(lt::lobby_actor_set7_dispatch::address, named("set7"));
    fake_fn(lt::lobby_actor_set6_dispatch::address, named("set6"));
    fake_fn(lt::lobby_actor_motion_dispatch::address, named("set0"));
    fake_fn(eb::actor_timer_flags_update::address, named("timers"));
    fake_fn(eb::player_turn_update::address, named("turn"));
    fake_fn(eb::player_nearest_object_scan::address, named("scan"));
    fake_fn(eb::actor_move_step::address, named("move"));
    fake_fn(eb::player_layer_speed_update::address, named("speed"));
    fake_fn(gs::actor_collision_response::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      order.push_back("collision");
    });
    // The height is written through t0 even when v0 reports failure, so an update that ignored v0
    // would pick up the wrong height.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      const u32 c = guest_regs.r[R_A1];
      EXPECT_EQ(guest_regs.r[R_A0], COLLISION_MAP);
      EXPECT_EQ(guest_regs.r[R_A2], c + 512);
      EXPECT_EQ(guest_regs.r[R_A3], c + 656);
      EXPECT_EQ(guest_regs.r[R_T1], c + 672);
      EXPECT_EQ(guest_regs.r[R_T2], 0u);
      psp_store_float(guest_regs.r[R_T0], ground_height);
      guest_regs.r[R_V0] = ground;
      order.push_back("ground");
    });
    fake_fn(lt::lobby_player_point_lookup::address, named("point"));
    fake_fn(eb::area_point_lookup::address, named("area"));
    fake_fn(lt::lobby_actor_position_report::address, named("report"));
  }
  void update(u32 c) {
    order.clear();
    reg(R_A0) = c;
    run(lt::lobby_player_update::address);
  }
};

TEST_F(LobbyPlayerUpdateTest, OneFrameInOrder) {
  psp_store_u8(LOCAL + 664, 0);
  for (u32 i = 0; i < 4; ++i) psp_store_float(LOCAL + 512 + 4 * i, 1.0f + i);
  psp_store_u32(LOCAL + 1556, 0x44C);
  psp_store_u32(LOCAL + 1040, 0x3);
  psp_store_u8(LOCAL + 1381, 4);
  ground = 1;
  ground_height = 7.5f;
  psp_store_u8(LOCAL + 665, 10);  // a number whose slot-30 drawing is off
  update(LOCAL);
  EXPECT_EQ(order, (std::vector<std::string>{"timers", "set0", "turn", "scan", "move", "speed", "collision", "ground",
                                             "point", "area", "report"}));
  // The copy at +528 keeps the old second value, 2.0, while +516 becomes 7.5, so the copy has to
  // be taken before the ground height is applied.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f(LOCAL + 528 + 4 * i), 1.0f + i);
  EXPECT_EQ(f(LOCAL + 716), 7.5f);
  EXPECT_EQ(f(LOCAL + 516), 7.5f);
  EXPECT_EQ(psp_load_u32(LOCAL + 1556), 0x0u);  // 0x4, 0x8, 0x40 and 0x400 cleared
  EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0x1u);
  EXPECT_EQ(psp_load_u8(LOCAL + 1381), 0u);
}

TEST_F(LobbyPlayerUpdateTest, OtherCharactersAndTheGround) {
  psp_store_u8(OTHER + 664, 3);  // no handler
  psp_store_float(OTHER + 716, 2.0f);
  psp_store_float(OTHER + 516, 50.0f);
  ground = 0;
  ground_height = 9.0f;
  update(OTHER);
  // Unlike the LOCAL run, this one has no collision or point step, and set 3 adds no handler
  // between timers and turn.
  EXPECT_EQ(order, (std::vector<std::string>{"timers", "turn", "scan", "move", "speed", "ground", "area", "report"}));
  EXPECT_EQ(f(OTHER + 716), 2.0f);  // the query failed: the last height holds
  // The held height is still applied after a failed query: +516 drops from 50 to 2, not to the 9
  // the fake wrote.
  EXPECT_EQ(f(OTHER + 516), 2.0f);
  // 0x400 is set after a failed ground query and clear after a successful one.
  EXPECT_EQ(psp_load_u32(OTHER + 1556), 0x400u);
}

TEST_F(LobbyPlayerUpdateTest, HandlerBySetAndTheSecondRun) {
  const struct {
    u32 set;
    const char* handler;
  } sets[] = {{0, "set0"}, {6, "set6"}, {7, "set7"}, {8, "set8"}};
  for (const auto& s : sets) {
    psp_store_u8(OTHER + 664, s.set);
    update(OTHER);
    EXPECT_EQ(order[1], s.handler);
    EXPECT_EQ(order[2], "turn");
  }
  // a request during the first run hands over to the new set's handler in the same frame; one
  // during the second is not carried on
  psp_store_u8(OTHER + 664, 0);
  int runs = 0;
  // Both runs raise bit 4 in both words, but only the first changes the set. Set 0 runs, the set
  // becomes 6, set 6 runs, and its own request must not start a third run, so the count ends at 2.
  on_handler = [&runs] {
    ++runs;
    psp_store_u32(OTHER + 1040, psp_load_u32(OTHER + 1040) | 4);
    psp_store_u32(OTHER + 1556, psp_load_u32(OTHER + 1556) | 4);
    if (runs == 1) psp_store_u8(OTHER + 664, 6);
  };
  update(OTHER);
  EXPECT_EQ(order[1], "set0");
  EXPECT_EQ(order[2], "set6");
  EXPECT_EQ(order[3], "turn");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(psp_load_u32(OTHER + 1040) & 4, 0u);
  EXPECT_EQ(psp_load_u32(OTHER + 1556) & 4, 4u);  // the second run's own mark stays for this frame
}

class LobbySlot30Test : public LobbyActorsTest {
 protected:
  u32 word108 = 0, reached = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x09CFB898, RANK_OBJECT);
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RANK_OBJECT);
      guest_regs.r[R_V0] = word108;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL + 128);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 144.0f);
      guest_regs.r[R_V0] = reached;
    });
    // Fifteen pointers serve numbers 9 to 23 of set 8 at index number - 9. Even and odd indexes
    // get different targets, which the alternating results in Rules depend on.
    for (u32 n = 0; n < 15; ++n) psp_store_u32(0x09b0f118 + 4 * n, n % 2 ? 0x09aa97b8 : 0x09aa97c0);
  }
  u32 allowed(u32 area, u32 set, u32 number, u32 code = 1, u32 flags = 0) {
    psp_store_u16(GAME_STATE + 0x6AF0E, area);
    psp_store_u8(LOCAL + 664, set);
    psp_store_u8(LOCAL + 665, number);
    psp_store_u16(LOCAL + 804, code);
    psp_store_u32(LOCAL + 1556, flags);
    reg(R_A0) = LOCAL;
    run(lt::lobby_player_slot30_allowed::address);
    return reg(R_V0);
  }
};

TEST_F(LobbySlot30Test, Rules) {
  for (u32 w : {0u, 1u, 2u, 3u, 4u}) {
    word108 = w;
    EXPECT_EQ(allowed(13, 3, 0), (w == 2 || w == 3) ? 0u : 1u) << w;
  }
  // 2 refuses in area 13, so a 1 here ties that rule to the area. The call count stays at the
  // loop's five because area 14 does not ask for the word.
  word108 = 2;
  EXPECT_EQ(allowed(14, 3, 0), 1u);
  EXPECT_EQ(calls(gs::object_get_word108::address), 5u);
  EXPECT_EQ(allowed(66, 3, 0, 1, 0x20000), 0u);
  EXPECT_EQ(allowed(66, 3, 0, 1, 0x10000), 1u);
  EXPECT_EQ(allowed(65, 3, 0, 1, 0x20000), 1u);
  // Number 9 is absent from both lists because its result also depends on the code and the
  // animation frame, as the next checks show.
  for (u32 n : {10u, 11u, 28u, 29u}) EXPECT_EQ(allowed(1, 0, n), 0u) << n;
  for (u32 n : {0u, 8u, 12u, 27u, 30u}) EXPECT_EQ(allowed(1, 0, n), 1u) << n;
  reached = 1;
  EXPECT_EQ(allowed(1, 0, 9, 426), 0u);
  EXPECT_EQ(allowed(1, 0, 9, 427), 1u);
  reached = 0;
  EXPECT_EQ(allowed(1, 0, 9, 426), 1u);
  for (u32 n = 9; n <= 23; ++n) EXPECT_EQ(allowed(1, 8, n), (n - 9) % 2 ? 0u : 1u) << n;
  EXPECT_EQ(allowed(1, 8, 8), 1u);
  EXPECT_EQ(allowed(1, 8, 24), 1u);
  // Number 10 is refused in sets 0 and 8, so this shows that neither number rule reaches set 7.
  EXPECT_EQ(allowed(1, 7, 10), 1u);
}

}  // namespace
