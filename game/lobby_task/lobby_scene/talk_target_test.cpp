// The own character's talk target: the candidate test and its bearing, the sweep ranks, the
// chain order, who may be targeted, and the frame's choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/lobby_character.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 STATE = 0x08C00000, MANAGER = 0x08C10000, WORK = 0x08C20000;
constexpr u32 LIST = 0x08C30000, OSK = 0x08C40000;
constexpr u32 OWN = 0x08D00000, CHARS = 0x08D10000, PLAYERS = 0x08D80000, HEAD = 0x08CF0000;
constexpr u32 CHAR_SIZE = 0x1000;
constexpr u32 WINDOW = 10923;

u32 lobby_char(u32 i) { return CHARS + CHAR_SIZE * i; }
u32 player(u32 i) { return PLAYERS + CHAR_SIZE * i; }

class TalkTargetTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, LIST);
    psp_store_u32(OSK_SYSTEM_PTR, OSK);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 1);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
    psp_store_u16(OWN + PLAYER_CHARACTER_PLAYER_INDEX, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      const u32 slot = reg(R_A1);
      reg(R_V0) = slot == 1 ? (own_present ? OWN : 0) : slot < 4 && players[slot] ? player(slot) : 0;
    });
    fake_fn(lt::lobby_char_at::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      reg(R_V0) = reg(R_A1) < chars ? lobby_char(reg(R_A1)) : 0;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      EXPECT_EQ(reg(R_A1), 10u);
    });
  }
  // Places object at (x, y, z).
  static void place(u32 object, f32 x, f32 y, f32 z) {
    psp_store_float(object + PLAYER_CHARACTER_POSITION_QUAD, x);
    psp_store_float(object + PLAYER_CHARACTER_Y, y);
    psp_store_float(object + PLAYER_CHARACTER_Z, z);
  }
  // A lobby character that may be talked to, `turns` off the facing of the own character (yaw 0,
  // at the origin: +z) toward its positive side, at distance d.
  void add_char(f32 d, f32 turns) {
    const u32 c = lobby_char(chars++);
    psp_store_u32(c + LOBBY_CHARACTER_FLAGS, 1);
    const f32 a = (turns - 0.25f) * 6.2831855f;
    place(c, d * std::cos(a), 0, -d * std::sin(a));
  }
  u32 test(u32 candidate, u32 window, f32 radius) {
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = OWN;
    reg(R_A2) = candidate;
    reg(R_A3) = HEAD;
    reg(R_T0) = window;
    guest_regs.f[12] = radius;
    call(lt::target_candidate_test::address);
    return reg(R_V0);
  }
  void frame() {
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    call(lt::own_player_input::address);
  }
  u32 target() { return psp_load_u32(OWN + PLAYER_CHARACTER_TALK_TARGET); }
  u32 rank(u32 c) { return psp_load_u16(c + PLAYER_CHARACTER_TALK_RANK); }
  u32 sounds() { return calls(lt::lobby_menu_sound::address); }
  bool own_present = true;
  bool players[4] = {};
  u32 chars = 0;
};

TEST_F(TalkTargetTest, BearingOffsetWindowAndDistance) {
  // Yaw 0 faces bearing16 0: the +z axis (bearing16 1, not 0) is the facing direction.
  struct Case { f32 x, z; u32 yaw; u32 accepted; } const CASES[] = {
      {0, 100, 0, 1},        // +z: offset 1
      {100, 0, 0, 0},        // +x: offset 0x4000, outside
      {100, 0, 0x4000, 1},   // turned toward +x
      {0, -100, 0, 0},       // behind
      {0, 0, 0, 1},          // the same place: theta 0, offset 0x4000 - 0x4000
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " " << c.yaw);
    psp_store_u32(OWN + PLAYER_CHARACTER_YAW, c.yaw | 0x12340000);  // the high half is ignored
    if (c.x == 0 && c.z == 0) psp_store_u32(OWN + PLAYER_CHARACTER_YAW, 0x4000);
    place(OWN, 0, 0, 0);
    const u32 cand = lobby_char(0);
    place(cand, c.x, 0, c.z);
    psp_store_u32(cand + PLAYER_CHARACTER_TALK_TARGET, 0xBAD);
    psp_store_u8(cand + PLAYER_CHARACTER_TALK_MARK, 1);
    psp_store_u32(HEAD, 0);
    EXPECT_EQ(test(cand, WINDOW, 400.0f), c.accepted);
    EXPECT_EQ(psp_load_u8(cand + PLAYER_CHARACTER_TALK_MARK), 0u);
    EXPECT_EQ(psp_load_u32(cand + PLAYER_CHARACTER_TALK_TARGET), 0u);
    EXPECT_EQ(psp_load_u32(HEAD), c.accepted ? cand : 0u);
    if (c.accepted == 0) { EXPECT_EQ(rank(cand), 0xFFFFu); }
  }
}

TEST_F(TalkTargetTest, WindowEdgesAndStrictRadius) {
  place(OWN, 10, 0, 10);
  const u32 cand = lobby_char(0);
  place(cand, 110, 0, 10);  // on +x: bearing16 0x4000
  struct Case { u32 yaw, offset, accepted; } const CASES[] = {
      {5461, 10923, 0}, {5462, 10922, 1}, {27308, 54612, 0}, {27307, 54613, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.offset);
    psp_store_u32(OWN + PLAYER_CHARACTER_YAW, c.yaw);
    psp_store_u32(HEAD, 0);
    EXPECT_EQ(test(cand, WINDOW, 400.0f), c.accepted);
    if (c.accepted) { EXPECT_EQ(rank(cand), 2u); }  // the outer third on either side
  }
  // 3D distance 50 (dy 30, dz 40 toward the facing): strictly below the radius only.
  psp_store_u32(OWN + PLAYER_CHARACTER_YAW, 0);
  place(cand, 10, 30, 50);
  psp_store_u32(HEAD, 0);
  EXPECT_EQ(test(cand, WINDOW, 50.0f), 0u);
  psp_store_float(cand + PLAYER_CHARACTER_TALK_DISTANCE, -1.0f);
  EXPECT_EQ(test(cand, WINDOW, 50.0001f), 1u);
  EXPECT_EQ(psp_load_float(cand + PLAYER_CHARACTER_TALK_DISTANCE), 50.0f);
  EXPECT_EQ(rank(cand), 0u);
}

TEST_F(TalkTargetTest, RankBySideBandAndSweep) {
  struct Case { u32 has_target, sweep, offset, rank; } const CASES[] = {
      {0, 2, 100, 0},    {0, 2, 4500, 1},   {0, 1, 8999, 2},  // no target: band only
      {0, 1, 0xFFFF - 100, 0}, {0, 2, 0xFFFF - 8999, 2},
      {1, 0, 4500, 1},   {1, 0, 0xFFFF - 8999, 2},            // no sweep yet
      {1, 1, 100, 0},    {1, 1, 0xFFFF - 100, 5},  {1, 1, 0xFFFF - 8999, 3},
      {1, 2, 100, 5},    {1, 2, 8999, 3},          {1, 2, 0xFFFF - 100, 0},
      {1, 3, 4500, 4},                                         // 2 or more
      {0, 0, 0xFFFF, 0},                                       // x = 0xFFFF - offset, not 0x10000 - offset
  };
  const u32 cand = lobby_char(0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.has_target << " " << c.sweep << " " << c.offset);
    psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, c.has_target ? lobby_char(5) : 0);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_SWEEP, c.sweep);
    psp_store_u16(cand + PLAYER_CHARACTER_TALK_RANK, 0x7777);
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = OWN;
    reg(R_A2) = cand;
    reg(R_A3) = c.offset;
    reg(R_T0) = 9000;  // thirds of 3000
    call(lt::target_candidate_rank::address);
    EXPECT_EQ(rank(cand), c.rank);
  }
}

TEST_F(TalkTargetTest, ChainOrder) {
  // {rank, distance} in insertion order, and the chain's order afterwards.
  struct Case { std::vector<std::pair<u32, f32>> entries; std::vector<u32> order; } const CASES[] = {
      {{{2, 10}, {0, 10}, {1, 10}}, {1, 2, 0}},
      {{{1, 30}, {1, 10}, {1, 20}}, {1, 2, 0}},          // below rank 3: nearer first
      {{{4, 10}, {4, 30}, {4, 20}}, {1, 2, 0}},          // from rank 3: farther first
      {{{3, 10}, {3, 10}, {3, 10}}, {0, 1, 2}},          // ties keep the insertion order
      {{{2, 5}, {3, 5}, {0xFFFF, 5}}, {2, 0, 1}},        // ranks are signed
  };
  for (const Case& c : CASES) {
    psp_store_u32(HEAD, 0);
    for (u32 k = 0; k < c.entries.size(); ++k) {
      const u32 e = lobby_char(k);
      psp_store_u16(e + PLAYER_CHARACTER_TALK_RANK, c.entries[k].first);
      psp_store_float(e + PLAYER_CHARACTER_TALK_DISTANCE, c.entries[k].second);
      psp_store_u32(e + PLAYER_CHARACTER_TALK_TARGET, 0);
      reg(R_A0) = 0xDEADBEEF;
      reg(R_A1) = HEAD;
      reg(R_A2) = e;
      call(lt::target_chain_insert::address);
    }
    std::vector<u32> order;
    for (u32 e = psp_load_u32(HEAD); e != 0 && order.size() < 8; e = psp_load_u32(e + PLAYER_CHARACTER_TALK_TARGET))
      order.push_back((e - CHARS) / CHAR_SIZE);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(TalkTargetTest, WhichPlayersMayBeTargets) {
  struct Case { u32 player_area, area, network, slot; u32 result; } const CASES[] = {
      {20, 20, 0, 2, 1}, {21, 20, 0, 2, 0}, {20, 20, 1, 2, 0}, {20, 20, 1, 1, 1},
      {85, 85, 1, 2, 1}, {85, 20, 1, 2, 0}, {85, 85, 2, 2, 1},  // bit 0 alone is network play
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.player_area << " " << c.area << " " << c.network << " " << c.slot);
    psp_store_u16(player(2) + PLAYER_CHARACTER_AREA, c.player_area);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.area);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network);
    psp_store_u16(player(2) + PLAYER_CHARACTER_PLAYER_INDEX, c.slot);
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = player(2);
    call(lt::player_is_targetable::address);
    EXPECT_EQ(reg(R_V0), c.network == 2 ? 0u + (c.player_area == c.area) : c.result);
  }
}

TEST_F(TalkTargetTest, MotionsAndABusySceneLeaveTheChoice) {
  add_char(100, 0);  // straight ahead
  psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, lobby_char(3));
  psp_store_u8(lobby_char(3) + PLAYER_CHARACTER_TALK_MARK, 1);
  psp_store_u8(OWN + PLAYER_CHARACTER_ACTION_NUMBER, 31);
  frame();
  EXPECT_EQ(target(), lobby_char(3));
  EXPECT_EQ(psp_load_u8(lobby_char(3) + PLAYER_CHARACTER_TALK_MARK), 1u);  // nothing ran
  EXPECT_EQ(calls(lt::lobby_char_at::address), 0u);
  psp_store_u8(OWN + PLAYER_CHARACTER_ACTION_NUMBER, 14);
  frame();
  EXPECT_EQ(target(), 0u);
  psp_store_u8(OWN + PLAYER_CHARACTER_ACTION_NUMBER, 0);
  struct Case { u32 busy, mode, menu, osk, seen; } const CASES[] = {
      {1, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {1, 0, 0, 1, 1}, {1, 0, 0, 2, 0}, {0, 3, 0, 0, 1}, {2, 0, 0, 0, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.busy << " " << c.mode << " " << c.menu << " " << c.osk);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, c.busy);
    psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, c.mode);
    psp_store_u8(STATE + GAME_STATE_MENU_OPEN, c.menu);
    psp_store_u8(OSK + 116, c.osk);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY_SEEN, 0);
    psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, 0);
    frame();
    // seen 2: the scene is free, so the step runs and picks the character
    EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY_SEEN), c.seen == 2 ? 0u : c.seen);
    EXPECT_EQ(target(), c.seen == 2 ? lobby_char(0) : 0u);
  }
  own_present = false;  // no own character: nothing is read or written
  frame();
}

TEST_F(TalkTargetTest, ChoosingAndSweeping) {
  add_char(100, 0.02f);         // 0: ahead, a little to the positive side
  add_char(100, 0.1f);          // 1: further to the positive side
  add_char(100, -0.05f);         // 2: the negative side
  // The first frame takes the head (the nearest band on the positive side first).
  frame();
  EXPECT_EQ(target(), lobby_char(0));
  EXPECT_EQ(psp_load_u8(lobby_char(0) + PLAYER_CHARACTER_TALK_MARK), 1u);
  EXPECT_EQ(sounds(), 1u);
  frame();  // no press: it stays, no sound
  EXPECT_EQ(target(), lobby_char(0));
  EXPECT_EQ(sounds(), 1u);
  // Right steps along the chain and wraps to its head.
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0x20);
  std::vector<u32> visited;
  for (u32 k = 0; k < 4; ++k) {
    frame();
    visited.push_back((target() - CHARS) / CHAR_SIZE);
    EXPECT_EQ(psp_load_u8(target() + PLAYER_CHARACTER_TALK_MARK), 1u);
  }
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_SWEEP), 1u);
  EXPECT_EQ(visited, (std::vector<u32>{1, 2, 0, 1}));
  EXPECT_EQ(sounds(), 5u);
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0xA0);  // left wins
  frame();
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_SWEEP), 2u);
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0);
  // The target walks away: the head takes over without a press, with the sound.
  const u32 before = target();
  place(before, 5000, 0, 0);
  const u32 sounds_before = sounds();
  frame();
  EXPECT_NE(target(), before);
  EXPECT_EQ(psp_load_u8(before + PLAYER_CHARACTER_TALK_MARK), 0u);
  EXPECT_EQ(sounds(), sounds_before + 1);
  // Nobody in range: no target, the mark cleared, no sound.
  const u32 last = target();
  for (u32 k = 0; k < 3; ++k) place(lobby_char(k), 5000, 0, 0);
  frame();
  EXPECT_EQ(target(), 0u);
  EXPECT_EQ(psp_load_u8(last + PLAYER_CHARACTER_TALK_MARK), 0u);
  EXPECT_EQ(sounds(), sounds_before + 1);
}

TEST_F(TalkTargetTest, AnOldTargetNotExaminedLosesItsMark) {
  add_char(100, 0);
  const u32 gone = lobby_char(5);  // the old target: not in the list this frame
  psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, gone);
  psp_store_u8(gone + PLAYER_CHARACTER_TALK_MARK, 1);
  psp_store_u32(gone + PLAYER_CHARACTER_TALK_TARGET, 0);
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0x20);  // its successor is none: the head
  frame();
  EXPECT_EQ(target(), lobby_char(0));
  EXPECT_EQ(psp_load_u8(gone + PLAYER_CHARACTER_TALK_MARK), 0u);
  // Nobody in range now: the mark of the target goes with it.
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0);
  psp_store_u32(lobby_char(0) + LOBBY_CHARACTER_FLAGS, 0);
  frame();
  EXPECT_EQ(target(), 0u);
  EXPECT_EQ(psp_load_u8(lobby_char(0) + PLAYER_CHARACTER_TALK_MARK), 0u);
}

TEST_F(TalkTargetTest, AloneInTheChainTheTargetStays) {
  add_char(100, 0);
  frame();
  psp_store_u32(OWN + PLAYER_CHARACTER_PAD_PRESSED, 0x80);
  frame();
  EXPECT_EQ(target(), lobby_char(0));
  EXPECT_EQ(sounds(), 1u);
}

TEST_F(TalkTargetTest, WhoIsACandidate) {
  add_char(300, 0);                                  // 0: too far in the small areas
  add_char(100, 0);                                  // 1: kind 4
  psp_store_u8(lobby_char(1) + LOBBY_CHARACTER_KIND, 4);
  struct Case { u32 area, stage; u32 target; } const CASES[] = {
      {20, 1, 1}, {13, 0, 1}, {139, 1, 0xFF}, {66, 2, 0xFF}, {139, 0, 1}, {85, 1, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.stage);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.area);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_PROGRESS_STAGE, c.stage);
    psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, 0);
    frame();
    // area 139 / 66 with progress: only char 0, and only where the radius is 400
    const u32 want = c.target == 0xFF ? (c.area == 66 ? 0u : lobby_char(0)) : lobby_char(c.target);
    EXPECT_EQ(target(), want);
  }
  // Absent, or marked not to be talked to: never a candidate.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
  psp_store_u32(lobby_char(1) + LOBBY_CHARACTER_FLAGS, 2);
  psp_store_u8(lobby_char(0) + LOBBY_CHARACTER_NO_TALK, 1);
  psp_store_u32(OWN + PLAYER_CHARACTER_TALK_TARGET, 0);
  frame();
  EXPECT_EQ(target(), 0u);
}

TEST_F(TalkTargetTest, OtherPlayersWithinTheirRadius) {
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 20);
  for (u32 slot : {0u, 2u, 3u}) {
    players[slot] = true;
    psp_store_u32(player(slot) + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
    psp_store_u16(player(slot) + PLAYER_CHARACTER_PLAYER_INDEX, slot);
    psp_store_u16(player(slot) + PLAYER_CHARACTER_AREA, 20);
  }
  place(player(0), 0, 0, 350);             // beyond 300
  place(player(2), 0, 0, 200);             // in range
  place(player(3), 0, 0, 100);             // nearer, but another area
  psp_store_u16(player(3) + PLAYER_CHARACTER_AREA, 21);
  std::vector<u32> asked;
  fake_fn(eb::player_table_get::address, [this, &asked] {
    const u32 slot = reg(R_A1);
    if (slot != 1) asked.push_back(slot);
    reg(R_V0) = slot == 1 ? OWN : slot < 6 && (slot >= 4 || players[slot]) ? player(slot) : 0;
  });
  for (u32 slot : {4u, 5u}) {  // beyond the four slots: never asked
    psp_store_u32(player(slot) + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
    psp_store_u16(player(slot) + PLAYER_CHARACTER_AREA, 20);
    place(player(slot), 0, 0, 50);
  }
  frame();
  EXPECT_EQ(target(), player(2));
  EXPECT_EQ(asked, (std::vector<u32>{0, 2, 3}));
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);  // network play outside area 85
  frame();
  EXPECT_EQ(target(), 0u);
}

}  // namespace
