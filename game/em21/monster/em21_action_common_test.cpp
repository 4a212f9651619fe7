/*
 * Drives the em21 action routines in emulated guest memory and checks what they leave in the actor
 * and what they hand to the functions they call. The fixture replaces the change-of-action method
 * and the kind-parameter loader with fakes that copy their argument registers into two logs, which
 * the tests clear before a call and compare after it. The peer-check tests build the task's slot
 * list by hand instead and read the routine's verdict from v0.
 */
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace em = game::em21;
namespace gt = game::game_task;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGE = 0x08C18000;  // the change-of-action method, faked
constexpr u32 TASK = 0x08B00000;
constexpr u32 PEERS = 0x08D00000;  // peer actors, 0x1000 apart
constexpr u32 REFERENCE = 0x08C20000;

struct Request {
  u32 a0, a1, a2, a3;
  bool operator==(const Request&) const = default;
};

class Em21ActionCommonTest : public monster_test::MonsterTest {
 protected:
  std::vector<Request> changes;
  std::vector<u32> rows;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em21::kit_register_module, VTABLE, CHANGE);
    fake_fn(CHANGE, [this] { changes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // the set-up's frame keeps ra at +12
      rows.push_back(reg(R_A1));
    });
    // The peer check reaches its slot list through this pointer, so it has to be in place before
    // any call. No slot is filled here: a test that wants peers adds them itself.
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, TASK);
  }

  u32 peer(u32 i) const { return PEERS + 0x1000 * i; }
  // An engaged peer in slot i: live, engageable, in the reference's area and holding.
  void engaged_peer(u32 i, u32 area) {
    psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * i, peer(i));
    psp_store_u32(peer(i) + GAME_ACTOR_FLAGS, 1);
    // 0x8040 is 0x8000 (engageable) plus 0x40 (holding). The hold bit alone meets the last
    // condition, so the action pair needs no value here.
    psp_store_u32(peer(i) + GAME_ACTOR_MOTION_FLAGS, 0x8040);
    psp_store_u16(peer(i) + GAME_ACTOR_AREA, area);
  }
  // Returns v0: 1 when no other actor is engaged in the reference's area, 0 when one is.
  u32 check() {
    reg(R_A0) = ACTOR;
    reg(R_A1) = REFERENCE;
    call(em::em21_area_peer_check::address);
    return reg(R_V0);
  }
};

TEST_F(Em21ActionCommonTest, EndsSetStanceSpeedAndFlagsThenAskForTheNextAction) {
  const struct {
    u32 entry, stance, group;
  } ENDS[] = {{em::em21_end_action_stance0::address, 0, 0}, {em::em21_end_action_stance4::address, 4, 2}};
  for (const auto& e : ENDS) {
    SCOPED_TRACE(e.stance);
    changes.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.25f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    // All bits start set, so the comparison below catches a bit cleared by mistake as well as bit
    // 1 left standing.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    reg(R_A0) = ACTOR;
    // Junk in the argument registers means the expected request can only come from the routine's
    // own writes.
    reg(R_A1) = reg(R_A2) = reg(R_A3) = 0xDEADBEEF;
    call(e.entry);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), e.stance);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);  // only bit 1 cleared
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    ASSERT_EQ(changes.size(), 1u);
    // Stance 0 must ask for (0, 1) and stance 4 for (2, 0), both in mode 0, hence the number
    // derived from the group.
    EXPECT_EQ(changes[0], (Request{ACTOR, e.group, e.group == 0 ? 1u : 0u, 0}));
  }
}

TEST_F(Em21ActionCommonTest, SetupStoresTheStanceAndLoadsItsRow) {
  // The flag is tested before the stance, so {4, 1} gives row 1 and not 2. 0x104 masks to stance 4
  // and gives row 2; flag 0x100 masks to 0, which leaves the choice to the stance.
  const struct {
    u32 stance, flag, row;
  } CASES[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 2}, {4, 1, 1}, {0, 1, 1},
               {0x104, 0, 2},   // only the low byte of the stance counts
               {4, 0x100, 2}};  // and of the flag
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.stance << " " << c.flag);
    rows.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.stance;
    reg(R_A2) = c.flag;
    call(em::em21_action_setup::address);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.stance & 0xFF);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.row);
  }
}

TEST_F(Em21ActionCommonTest, KindSetupForwardsItsArguments) {
  u32 seen = 0;
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [&] { seen = reg(R_A0); });
  reg(R_A0) = ACTOR;
  call(em::em21_kind_setup::address);
  EXPECT_EQ(seen, ACTOR);
}

TEST_F(Em21ActionCommonTest, PeerCheckFindsAnEngagedActorInTheArea) {
  psp_store_u16(REFERENCE + GAME_ACTOR_AREA, 7);
  EXPECT_EQ(check(), 1u);  // an empty list
  engaged_peer(19, 7);
  EXPECT_EQ(check(), 0u);  // the last slot counts
}

TEST_F(Em21ActionCommonTest, PeerCheckIgnoresWhatIsNotEngaged) {
  psp_store_u16(REFERENCE + GAME_ACTOR_AREA, 7);
  // Each rejected case fails on one condition. 0xFFBF has every low motion bit but 0x40 and no
  // matching action pair; 0xFFFFFFFE has every flag but the live bit; 0x7FFF lacks only 0x8000
  // although it holds and is in action (4, 15).
  const struct {
    const char* what;
    u32 flags, motion, area, group, action;
    u32 result;
  } CASES[] = {
      {"holding", 1, 0x8040, 7, 0, 0, 0},
      {"in action (4, 15)", 1, 0x8000, 7, 4, 15, 0},
      {"in action (4, 14)", 1, 0x8000, 7, 4, 14, 1},
      {"in action (3, 15)", 1, 0x8000, 7, 3, 15, 1},
      {"other motion bits", 1, 0xFFBF, 7, 0, 0, 1},
      {"not live", 0xFFFFFFFE, 0x8040, 7, 0, 0, 1},
      {"not engageable", 1, 0x7FFF, 7, 4, 15, 1},
      {"another area", 1, 0x8040, 8, 4, 15, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    // Flags and motion are overwritten just below, and the action pair is written for every case,
    // so slot 3 carries nothing over from the case before.
    engaged_peer(3, c.area);
    psp_store_u32(peer(3) + GAME_ACTOR_FLAGS, c.flags);
    psp_store_u32(peer(3) + GAME_ACTOR_MOTION_FLAGS, c.motion);
    psp_store_u8(peer(3) + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(peer(3) + GAME_ACTOR_ACTION_NUMBER, c.action);
    EXPECT_EQ(check(), c.result);
  }
}

TEST_F(Em21ActionCommonTest, PeerCheckSkipsTheActorItself) {
  psp_store_u16(REFERENCE + GAME_ACTOR_AREA, 7);
  // The actor meets every condition for an engaged peer, so only the comparison with a0 can make
  // the result 1.
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS, ACTOR);
  psp_store_u32(ACTOR + GAME_ACTOR_FLAGS, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x8040);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
  EXPECT_EQ(check(), 1u);
}

TEST_F(Em21ActionCommonTest, PeerCheckLooksNoFurtherThanTwentySlots) {
  psp_store_u16(REFERENCE + GAME_ACTOR_AREA, 7);
  // Valid slots are 0 to 19. This peer is fully engaged, so a loop that ran one step too far would
  // return 0.
  engaged_peer(20, 7);  // the word after the list
  EXPECT_EQ(check(), 1u);
}

}  // namespace
