// The task's services for the main executable: message routing and the pending hand-over, the
// kind-group presence with its two filters, and the monster overlay file of each kind.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 CONTEXT = 0x08D00000;
constexpr u32 MESSAGE = 0x08D20000;
constexpr u32 GAME_STATE = 0x08D40000;
constexpr u32 LIST = 0x08D60000;
u32 actor(u32 i) { return 0x08C00000 + 0x800 * i; }

class TaskServicesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    fake_fn(eb::net_message_header_get::address, [] {
      // Both bytes are locals of the caller's frame.
      for (int r : {R_A0, R_A1}) {
        EXPECT_GE(kit::reg(r), kit::reg(R_SP));
        EXPECT_LT(kit::reg(r), kit::reg(R_SP) + 32);
      }
      EXPECT_NE(kit::reg(R_A0), kit::reg(R_A1));
      psp_store_u8(kit::reg(R_A1), psp_load_u8(kit::reg(R_A2) + 2));
      psp_store_u8(kit::reg(R_A0), psp_load_u8(kit::reg(R_A2) + 3));
    });
    fake_logged(gt::actor_receive_net_message::address, "receive", [] {
      EXPECT_EQ(kit::reg(R_A1), 3u);
      EXPECT_EQ(kit::reg(R_A2), MESSAGE);
    });
  }
  void route(u32 type, u32 slot, u32 owner) {
    psp_store_u8(MESSAGE + 2, type);
    psp_store_u8(MESSAGE + 3, 9);
    psp_store_u8(MESSAGE + 4, slot);
    psp_store_u8(MESSAGE + 59, owner);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 3;
    reg(R_A2) = MESSAGE;
    run(gt::task_route_net_message::address);
  }
  // The actors a message reached (a0 of each receive), in order.
  std::vector<u32> received() const { return args_of(gt::actor_receive_net_message::address, 0); }
};

TEST_F(TaskServicesTest, MessagesReachTheirActorOrWaitAsHandOver) {
  psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 19, actor(19));
  psp_store_u8(CONTEXT + 4728, 0);
  route(4, 19, 2);  // an actor: delivered, the pending fields unchanged
  EXPECT_EQ(received(), std::vector<u32>{actor(19)});
  EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 0u);
  route(1, 3, 2);  // another type for an empty slot: dropped
  EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 0u);
  route(4, 3, 2);
  EXPECT_EQ(psp_load_u8(CONTEXT + 4728), 1u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4732), 3u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4736), 2u);
  psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * 20, actor(20));  // beyond the slots
  route(4, 20, 1);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4732), 20u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4736), 1u);
  route(4, 0xFF, 0xFE);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4732), 0xFFu);
  EXPECT_EQ(psp_load_u32(CONTEXT + 4736), 0xFEu);
  EXPECT_EQ(received().size(), 1u);
}

TEST_F(TaskServicesTest, KindGroupPresence) {
  fake_fn(eb::kind_group_list::address, [] {
    EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
    EXPECT_EQ(kit::reg(R_A1), 0x36u);
    kit::reg(R_V0) = LIST;
  });
  fake_fn(eb::actor_id666_matches_record::address, [] {
    kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 666) == 7 ? 0x101 : 0x100;  // only the low byte counts
  });
  auto present = [this](u32 area_filter, u32 action_filter) {
    reg(R_A0) = CONTEXT;
    reg(R_A1) = 0x136;
    reg(R_A2) = 0x100 | area_filter;
    reg(R_A3) = 0x100 | action_filter;
    run(gt::task_kind_group_present::address);
    return reg(R_V0);
  };
  psp_store_u8(LIST, 0xFF);
  EXPECT_EQ(present(0, 0), 0u);
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 0u);
  psp_store_u8(LIST, 54);
  psp_store_u8(LIST + 1, 65);
  psp_store_u8(LIST + 2, 0xFF);
  struct Actor {
    u32 slot, kind, area, action;
  };
  struct Case {
    std::vector<Actor> actors;
    u32 area_filter, action_filter, want;
  };
  const Case cases[] = {
      {{{4, 65, 8, 5}}, 0, 0, 1},
      {{{4, 65, 8, 5}}, 1, 0, 0},
      {{{4, 65, 7, 5}}, 0, 1, 0},
      {{{4, 65, 7, 5}, {19, 54, 7, 0}}, 1, 1, 1},
      {{{0, 12, 7, 0}, {1, 55, 7, 0}}, 0, 0, 0},
      {{{19, 54, 7, 4}}, 1, 1, 1},
      {{{2, 54, 7, 0}}, 2, 2, 1},  // a filter is on only at 1
  };
  for (const Case& c : cases) {
    for (u32 s = 0; s < 20; ++s) psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * s, 0);
    for (const Actor& a : c.actors) {
      psp_store_u32(CONTEXT + TASK_ACTOR_SLOTS_ACTORS + 4 * a.slot, actor(a.slot));
      psp_store_u8(actor(a.slot) + 488, a.kind);
      psp_store_u16(actor(a.slot) + 666, a.area);
      psp_store_u8(actor(a.slot) + 664, a.action);
    }
    EXPECT_EQ(present(c.area_filter, c.action_filter), c.want) << c.actors.size() << " " << c.area_filter;
  }
}

TEST_F(TaskServicesTest, MonsterOverlayFileOfKind) {
  const struct {
    u32 kind, file;
  } cases[] = {{83, 6111}, {82, 6110}, {88, 6109}, {75, 6109}, {337, 6109}, {59, 6108}, {58, 6107}, {55, 6106},
               {54, 6105}, {65, 6105}, {40, 6104}, {78, 6104}, {33, 6103}, {46, 6102}, {21, 6102}, {6, 6101},
               {39, 6101}, {17, 6100}, {47, 6100}, {15, 6099}, {45, 6099}, {14, 6098}, {44, 6098}, {7, 6097},
               {50, 6097}, {2, 6096}, {71, 6096}, {1, 6095}, {49, 6095}, {11, 6095}, {0, 0xFFFF}, {90, 0xFFFF},
               {3, 0xFFFF}, {0x100, 0xFFFF}};
  for (const auto& c : cases) {
    reg(R_A0) = c.kind;
    run(gt::monster_overlay_file_of_kind::address);
    EXPECT_EQ(reg(R_V0), c.file) << c.kind;
  }
}

}  // namespace
