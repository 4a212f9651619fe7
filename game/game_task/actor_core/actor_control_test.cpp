// Control of a shared actor: the claim by the lowest slot in use, the hand-over when the local
// player can no longer hold it, and the pending sync records applied at once.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/game_task/actor_core/actor_sync_test_fixture.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses for the fake objects, spaced so that the largest offset used in one block stays
// short of the next. The actor's records end near +1900, for example, while GAME_STATE lies a
// megabyte above ACTOR.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 PLAYER_MANAGER = 0x08D40000;
constexpr u32 CONTEXT = 0x08D80000;
constexpr u32 AREA_MANAGER = 0x08DC0000;
constexpr u32 WORK_AREA = 0x08600000;
// Player objects sit 0x1000 apart; the fifth, player(4), starts at 0x08E04000 and still ends below
// ACTOR_VT.
u32 player(u32 i) { return 0x08E00000 + 0x1000 * i; }
constexpr u32 ACTOR_VT = 0x08F80000;
constexpr u32 ENTER_ACTION = 0x08F90000;  // the actor's virtual method +136

// One slot's setup. `present` decides whether the player lookup returns an object or 0, while
// `in_use` goes into the slot's record in the game state; they are separate because the code under
// test checks both. `cannot` fills the player's +676 byte, where any non-zero value bars control,
// and `action` with `sub` fill +664 and +665, where only the pair 4, 6 does.
struct Player {
  bool present, in_use;
  u32 area, cannot, action, sub;
};

// Fixture for both halves of the control logic. A test describes the slots with set_players, then
// update seeds the actor's two control bytes, runs the real function and reduces the posted
// messages to a list of announced slots.
class ActorControlTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0C4, PLAYER_MANAGER);
    psp_store_u32(0x09C121B0, CONTEXT);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u16(ACTOR + 666, 0x40);
    psp_store_u32(ACTOR + 1592, 0x2);
    // Index 4 is answered like a real slot, so a scan that runs one too far finds a player instead
    // of a harmless 0.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYER_MANAGER);
      kit::reg(R_V0) = kit::reg(R_A1) < 5 && players[kit::reg(R_A1)].present ? player(kit::reg(R_A1)) : 0;
    });
    // actor_sync_action_change runs for real: the copy back to the triple is faked, and its virtual method
    // +136 (where the action is entered) stands for it.
    psp_store_u32(ACTOR, ACTOR_VT);
    psp_store_u32(ACTOR_VT + 136, ENTER_ACTION);
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [] {});
    // The target resolver runs for real; every kind's handler is its finish, so resolving
    // only refreshes the saved triple.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(0x09C0D0B0 + 4 * k, 0x09AD1B84);
    // The hand-over message is sent for real; its byte 59 names the new controller.
    psp_store_u16(ACTOR + 486, 0x0107);
    sync.install([this](u32 a, std::function<void()> f) { fake_fn(a, std::move(f)); }, WORK_AREA);
  }
  // Writes each slot twice: into `players` for the faked lookup and into guest memory for the
  // fields read directly. The list needs at least four entries, as the index is not checked.
  void set_players(const std::vector<Player>& list, u32 local, u32 mode = 0) {
    for (u32 i = 0; i < 4; ++i) {
      players[i] = list[i];
      psp_store_u8(GAME_STATE + 48 + 140 * i, list[i].in_use);
      psp_store_u16(player(i) + 666, list[i].area);
      psp_store_u8(player(i) + 676, list[i].cannot);
      psp_store_u8(player(i) + 664, list[i].action);
      psp_store_u8(player(i) + 665, list[i].sub);
    }
    // Slot 4 is beyond the four player slots: a usable-looking player there is never chosen.
    players[4] = {true, true, 0x40, 0, 0, 0};
    // With slot 4 in use and usable, the hand-over case where nobody qualifies would hand the
    // actor to 4 if the scan bound were wrong.
    psp_store_u8(GAME_STATE + 48 + 140 * 4, 1);
    psp_store_u16(player(4) + 666, 0x40);
    psp_store_u8(player(4) + 676, 0);
    // One halfword store clears both action bytes, +664 and +665.
    psp_store_u16(player(4) + 664, 0);
    psp_store_u8(GAME_STATE + 40, local);
    psp_store_u8(GAME_STATE + 46, mode);
  }
  // Runs one update from a given control state. The hand-over flag at CONTEXT + 4728 is set to 1
  // beforehand, so a 0 afterwards proves that this run cleared it.
  void update(u32 controlled, u32 controller) {
    sent.clear();
    psp_store_u8(ACTOR + 1755, controlled);
    psp_store_u8(ACTOR + 1756, controller);
    psp_store_u8(CONTEXT + 4728, 1);
    reg(R_A0) = ACTOR;
    sync.posts.clear();
    run(gt::actor_control_owner_update::address);
    for (const SyncPost& p : sync.posts) {
      EXPECT_EQ(p.type, 4u);
      EXPECT_EQ(p.bytes[4], 0x07u);
      sent.push_back(p.bytes[59]);
    }
  }
  Player players[5] = {};
  std::vector<u32> sent;
  SyncPostRecorder sync;
};

// Each constant below differs from HERE in one condition, so a rejected slot points to a single
// check; CARTED needs two bytes because its action is a pair.
const Player HERE{true, true, 0x40, 0, 0, 0};
const Player ELSEWHERE{true, true, 0x41, 0, 0, 0};
const Player UNUSED{true, false, 0x40, 0, 0, 0};
const Player BLOCKED{true, true, 0x40, 1, 0, 0};
const Player CARTED{true, true, 0x40, 0, 4, 6};
const Player ABSENT{false, true, 0x40, 0, 0, 0};

TEST_F(ActorControlTest, FollowerClaimsWhenItsPlayerHoldsTheLowestSlot) {
  struct Case {
    const char* what;
    std::vector<Player> list;
    u32 local, controller;
    u32 controlled_after, controller_after;
    std::vector<u32> sent;
    u32 pending_after;
  };
  // The local slot is 2 throughout. In the third case the remembered slot 3 is free, so the scan
  // runs, but it stops at slot 1 and the actor's bytes stay as they were.
  const Case cases[] = {
      {"only the local slot", {UNUSED, UNUSED, HERE, UNUSED}, 2, 0, 1, 2, {2}, 0},
      {"the remembered owner is still in", {HERE, UNUSED, HERE, UNUSED}, 2, 0, 0, 0, {}, 1},
      {"a third player holds the lowest slot", {UNUSED, HERE, HERE, UNUSED}, 2, 3, 0, 3, {}, 1},
      {"no slot in use", {UNUSED, UNUSED, UNUSED, UNUSED}, 2, 3, 0, 3, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_players(c.list, c.local);
    update(0, c.controller);
    EXPECT_EQ(psp_load_u8(ACTOR + 1755), c.controlled_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 1756), c.controller_after);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(psp_load_u8(CONTEXT + 4728), c.pending_after);
  }
}

TEST_F(ActorControlTest, OwnerKeepsOrHandsOn) {
  struct Case {
    const char* what;
    std::vector<Player> list;
    u32 mode;
    int handed_to;  // -1: kept
  };
  // Slot 0 is local. A player who merely left the area hands on only within that area: in the
  // third case slot 1 is usable elsewhere, yet control is kept. A blocked local player or mode 7
  // allows the second scan, which ignores areas.
  const Case cases[] = {
      {"local player stays", {HERE, HERE, UNUSED, UNUSED}, 0, -1},
      {"left the area: to the player in the area", {ELSEWHERE, ELSEWHERE, HERE, UNUSED}, 0, 2},
      {"left the area, nobody usable there: kept", {ELSEWHERE, ELSEWHERE, CARTED, UNUSED}, 0, -1},
      {"cannot control: first in the area", {BLOCKED, ELSEWHERE, BLOCKED, HERE}, 0, 3},
      {"cannot control: anyone", {BLOCKED, ABSENT, ELSEWHERE, CARTED}, 0, 2},
      {"cannot control, nobody: kept", {BLOCKED, UNUSED, CARTED, ABSENT}, 0, -1},
      {"mode 7: in the area first", {HERE, ELSEWHERE, HERE, UNUSED}, 7, 2},
      {"mode 7: anyone", {HERE, ELSEWHERE, UNUSED, UNUSED}, 7, 1},
  };
  // Applying the record overwrites the actor's area with this result, so 0x40 keeps the actor in
  // place for the following cases.
  fake_fn(eb::area_id_of_index::address, [] { kit::reg(R_V0) = 0x40; });
  fake_fn(ENTER_ACTION, [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_players(c.list, 0, c.mode);
    // The call count runs on across cases, so each case compares against its own starting value.
    const u32 before = calls(ENTER_ACTION);
    // A pending record shows that the hand-over applies them.
    psp_store_u8(ACTOR + 468, 1);
    // Applying zeroes this countdown, so it is armed again for each case. The second record stays
    // idle, which makes a hand-over exactly one action call.
    psp_store_u16(ACTOR + 1768, 5);
    update(1, 0);
    if (c.handed_to < 0) {
      EXPECT_EQ(psp_load_u8(ACTOR + 1755), 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1756), 0u);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 1u);
      EXPECT_EQ(calls(ENTER_ACTION), before);
    } else {
      EXPECT_EQ(psp_load_u8(ACTOR + 1755), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1756), static_cast<u32>(c.handed_to));
      EXPECT_EQ(sent, std::vector<u32>{static_cast<u32>(c.handed_to)});
      EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 0u);
      EXPECT_EQ(calls(ENTER_ACTION), before + 1);
    }
  }
}

TEST_F(ActorControlTest, NotSharedDoesNothing) {
  // Every bit except 0x2 is set. The slots would otherwise lead to a claim, since local slot 2 is
  // the lowest in use.
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFD);
  set_players({UNUSED, UNUSED, HERE, UNUSED}, 2);
  update(0, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 1755), 0u);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(calls(eb::player_table_get::address), 0u);
}

// Calls the record loop directly, without a hand-over, and logs each action entered.
class PendingRequestsTest : public ActorControlTest {
 protected:
  static u32 rec(u32 i) { return ACTOR + 1768 + 64 * i; }
  // Derives every field from the tag so that a mixed-up offset or record shows: tag 2 gives
  // position 20, 21, 22 and action 12, 22. Byte +2, which makes a record be dropped when non-zero,
  // is left to the caller.
  static void fill(u32 i, u32 delay, u32 tag) {
    const u32 r = rec(i);
    psp_store_u16(r, delay);
    psp_store_u8(r + 5, 0x80 + tag);
    psp_store_u16(r + 6, 0x8600 + tag);
    psp_store_u16(r + 8, 0x8800 + tag);
    for (u32 k = 0; k < 3; ++k) psp_store_float(r + 12 + 4 * k, static_cast<f32>(tag * 10 + k));
    for (u32 k = 0; k < 3; ++k) psp_store_u16(r + 24 + 2 * k, 0xF000 + tag * 16 + k);
    psp_store_u8(r + 54, 10 + tag);
    psp_store_u8(r + 55, 20 + tag);
    psp_store_u16(r + 56, 0xFFF0 + tag);
    psp_store_u16(r + 58, 0x5800 + tag);
    psp_store_u8(r + 62, 0xA0 + tag);
  }
  void SetUp() override {
    ActorControlTest::SetUp();
    // The high half of the result must vanish, because the area is stored as a halfword.
    fake_fn(eb::area_id_of_index::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = 0x12340000 + kit::reg(R_A1);
    });
    fake_fn(ENTER_ACTION, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      // Reading +1292 during the call shows that the record's values reach the actor before its
      // action is entered.
      actions.push_back({kit::reg(R_A1), kit::reg(R_A2), psp_load_u16(ACTOR + 1292)});
    });
  }
  void apply() {
    reg(R_A0) = ACTOR;
    run(gt::actor_apply_pending_requests::address);
  }
  std::vector<std::vector<u32>> actions;
};

TEST_F(PendingRequestsTest, BothRecordsAppliedInOrder) {
  psp_store_u8(ACTOR + 468, 1);
  fill(0, 3, 1);
  // 0xFFFF checks that a countdown with its top bit set still counts as pending.
  fill(1, 0xFFFF, 2);
  apply();
  EXPECT_EQ(actions, (std::vector<std::vector<u32>>{{11, 21, 0x8801}, {12, 22, 0x8802}}));
  EXPECT_EQ(psp_load_u16(rec(0)), 0u);
  EXPECT_EQ(psp_load_u16(rec(1)), 0u);
  for (u32 k = 0; k < 3; ++k) {
    // Both records write the same actor fields, so the second one's values remain: tag 2 gives 20
    // + k.
    EXPECT_EQ(psp_load_float(ACTOR + 512 + 4 * k), static_cast<f32>(20 + k));
    // Angles are widened without sign: 0xF020 stays 0x0000F020.
    EXPECT_EQ(psp_load_u32(ACTOR + 496 + 4 * k), 0xF020 + k);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + 664), 12u);
  EXPECT_EQ(psp_load_u8(ACTOR + 665), 22u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1290), 0x82u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1292), 0x8802u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x8602u);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 0x0002u);  // index 0xA2 & 15, the result's low halfword
  // The step timer is widened with its sign, so 0xFFF2 becomes 0xFFFFFFF2.
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFFFFF2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 802), 0x5802u);
}

TEST_F(PendingRequestsTest, IdleOrBlockedRecordsAreDropped) {
  struct Case {
    const char* what;
    u32 mode, action, hold, delay;
    bool applied, delay_cleared;
  };
  // Action 6 is the neighbour just past the two blocked actions and must go through.
  const Case cases[] = {
      {"no delay", 1, 0, 0, 0, false, false}, {"spawn mode", 0, 0, 0, 2, false, true},
      {"action 4", 1, 4, 0, 2, false, true},  {"action 5", 1, 5, 0, 2, false, true},
      {"hold", 1, 0, 1, 2, false, true},      {"action 6", 1, 6, 0, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    actions.clear();
    psp_store_u8(ACTOR + 468, c.mode);
    // An applied record replaces this byte with 11, so it is set afresh for each case.
    psp_store_u8(ACTOR + 664, c.action);
    psp_store_u16(ACTOR + 1292, 0);
    fill(0, c.delay, 1);
    psp_store_u8(rec(0) + 2, c.hold);
    // A zero countdown keeps the second record out, so at most one action is logged.
    fill(1, 0, 2);
    apply();
    EXPECT_EQ(actions.size(), c.applied ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1292), c.applied ? 0x8801u : 0u);
    EXPECT_EQ(psp_load_u8(rec(0) + 2), c.hold);
  }
}

}  // namespace
