// The em17 start state by kind, its prelude entry, and the attached objects.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/em17.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;
namespace gs = game::game_sub;

using monster_test::MONSTER;
// CHANGE is both the action-change target handed to set_up_monster and an address faked in SetUp,
// so the body's virtual call is recorded like a direct one.
constexpr u32 VTABLE = 0x08C10000, CHANGE = 0x08C20000;

struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em17StartStateTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em17::kit_register_module, VTABLE, CHANGE);
    // All five callees become recorders, so a test sees only the order and arguments of the calls
    // and the bytes the bodies write themselves.
    for (u32 fn : {u32{em::em17_reset_vitals::address}, u32{gt::actor_set_motion_from_kind_table::address}, CHANGE,
                   u32{gs::managed_object_spawn_class_a::address}, u32{gs::spawn_class01_on_entity::address}}) {
      fake_fn(fn, [this, fn] {
        // the dispatch request is written only after the action change
        step_seen.push_back(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG));
        log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      });
    }
  }
  std::vector<Call> log;
  std::vector<u32> step_seen;
};

TEST_F(Em17StartStateTest, FirstMotionAndActionByKind) {
  const struct {
    // Kinds 18, 0 and 255 show that the resting values are the default branch, not a match on 22.
    u32 kind, motion, index, step;
  } cases[] = {{17, 1, 1, 1}, {47, 1, 1, 1}, {22, 107, 22, 0}, {0, 107, 22, 0}, {18, 107, 22, 0}, {255, 107, 22, 0}};
  for (const auto& c : cases) {
    // The prelude tail-calls the set-up with a0 untouched, so both entries must leave the same
    // log.
    for (const u32 entry : {u32{em::em17_setup_prelude::address}, u32{em::em17_start_state_setup::address}}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " entry " << std::hex << entry);
      log.clear();
      step_seen.clear();
      psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
      // 7 is a value the set-up never writes, so reading it at all three calls proves that the
      // flag changes only after the last one.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 7);
      reg(R_A0) = MONSTER;
      call(entry);
      ASSERT_EQ(log.size(), 3u);
      EXPECT_EQ(log[0].fn, u32{em::em17_reset_vitals::address});
      EXPECT_EQ(log[0].a0, MONSTER);
      EXPECT_EQ(log[1], (Call{gt::actor_set_motion_from_kind_table::address, MONSTER, c.motion, 0, 0}));
      EXPECT_EQ(log[2], (Call{CHANGE, MONSTER, 0, c.index, 0}));
      EXPECT_EQ(step_seen, (std::vector<u32>{7, 7, 7}));
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.step);
    }
  }
}

TEST_F(Em17StartStateTest, AttachedObjectsOwnedByTheMonster) {
  reg(R_A0) = MONSTER;
  call(em::em17_spawn_attached_objects::address);
  // Registers the body does not set before a call are compared with the logged value itself, which
  // leaves them out of the check: a3 at the first spawner, a2 and a3 at the second.
  EXPECT_EQ(log, (std::vector<Call>{{gs::managed_object_spawn_class_a::address, MONSTER, 34, 0, log[0].a3},
                                    {gs::spawn_class01_on_entity::address, MONSTER, 0, log[1].a2, log[1].a3}}));
}

}  // namespace
