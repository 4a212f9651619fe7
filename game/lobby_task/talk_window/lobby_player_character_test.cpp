// The lobby player character's constructor and destructor: the base class, the virtual table,
// the owned managed objects told their owner is gone, and the delete on request.
#include <gtest/gtest.h>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the constructor and destructor on guest memory with the base-class calls and the delete
// faked, so the fakes can check the registers and the object at the moment of each call. A
// four-object list under a manager gives the destructor something to walk, and the flag words left
// behind show which objects it marked. The manager's count is set apart from the links, so a test
// can make them disagree.
constexpr u32 OBJECT = 0x08E00000, OTHER = 0x08E10000, MANAGER = 0x08F00000;
constexpr u32 LIST[] = {0x08E20000, 0x08E20100, 0x08E20200, 0x08E20300};

class LobbyPlayerCharacterTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    // Runs in the middle of a destruction: the class table must be stored before the base is
    // destroyed, and a1 must be 0 whatever delete flag the caller gave, since the delete is a
    // separate later call.
    fake_fn(eb::object_state_block_destruct::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(psp_load_u32(OBJECT), LOBBY_PLAYER_CHARACTER_VTABLE);
      reg(R_V0) = OBJECT;
    });
    fake_fn(eb::object_delete_nop::address, [this] { EXPECT_EQ(reg(R_A0), OBJECT); });
  }
  // The list from the tail: LIST[3] -> LIST[2] -> LIST[1] -> LIST[0] -> 0, with these owners.
  static void make_list(const u32 (&owners)[4], u32 count) {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(LIST[i] + MANAGED_OBJECT_PREV, i == 0 ? 0 : LIST[i - 1]);
      psp_store_u32(LIST[i] + MANAGED_OBJECT_OWNER, owners[i]);
      // The index also varies the owner-gone bit, 0x2: LIST[0] and LIST[1] start without it,
      // LIST[2] and LIST[3] with it.
      psp_store_u32(LIST[i] + MANAGED_OBJECT_FLAGS, 0x100 | i);
    }
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, LIST[3]);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, count);
  }
  u32 destroy(u32 object, u32 flag) {
    reg(R_A0) = object;
    reg(R_A1) = flag;
    call(lt::lobby_player_character_destruct::address);
    return reg(R_V0);
  }
};

TEST_F(LobbyPlayerCharacterTest, ConstructionBuildsTheBaseThenSetsTheClassTable) {
  fake_fn(eb::object_state_block_init::address, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    // Another table and another v0 from the base: the test passes only if the class table is
    // stored after this call and the result comes from the saved object.
    psp_store_u32(OBJECT, 0x089BADAC);
    reg(R_V0) = 0x1234;
  });
  reg(R_A0) = OBJECT;
  call(lt::lobby_player_character_construct::address);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT), LOBBY_PLAYER_CHARACTER_VTABLE);
  EXPECT_EQ(calls(eb::object_state_block_init::address), 1u);
}

TEST_F(LobbyPlayerCharacterTest, DestroyingNullDoesNothing) {
  EXPECT_EQ(destroy(0, 1), 0u);
  EXPECT_EQ(calls(eb::object_state_block_destruct::address), 0u);
  EXPECT_EQ(calls(eb::object_delete_nop::address), 0u);
}

TEST_F(LobbyPlayerCharacterTest, OnlyTheCharactersOwnObjectsAreMarked) {
  make_list({OBJECT, OTHER, 0, OBJECT}, 4);
  psp_store_u32(LIST[3] + MANAGED_OBJECT_FLAGS, 0x2);  // already marked: stays so
  EXPECT_EQ(destroy(OBJECT, 0), OBJECT);
  EXPECT_EQ(psp_load_u32(LIST[0] + MANAGED_OBJECT_FLAGS), 0x102u);
  EXPECT_EQ(psp_load_u32(LIST[1] + MANAGED_OBJECT_FLAGS), 0x101u);
  EXPECT_EQ(psp_load_u32(LIST[2] + MANAGED_OBJECT_FLAGS), 0x102u);
  EXPECT_EQ(psp_load_u32(LIST[3] + MANAGED_OBJECT_FLAGS), 0x2u);
  EXPECT_EQ(calls(eb::object_state_block_destruct::address), 1u);
}

TEST_F(LobbyPlayerCharacterTest, AnEmptyManagerIsNotWalked) {
  // Count 0 with the tail still set: walking from the tail without testing the count would mark
  // these objects.
  make_list({OBJECT, OBJECT, OBJECT, OBJECT}, 0);
  reg(R_V1) = LIST[3];  // whatever the caller left there is not a walk's start
  EXPECT_EQ(destroy(OBJECT, 0), OBJECT);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(LIST[i] + MANAGED_OBJECT_FLAGS), 0x100 | i);
  EXPECT_EQ(calls(eb::object_state_block_destruct::address), 1u);
}

TEST_F(LobbyPlayerCharacterTest, TheDeleteFlagsLowHalfwordAboveZeroDeletes) {
  make_list({0, 0, 0, 0}, 4);
  // The low halfword is signed: 0xFFFF is -1 and 0x8000 is -32768, so neither deletes, while
  // 0x10001 counts as 1.
  const struct {
    u32 flag, deletes;
  } cases[] = {{0, 0}, {1, 1}, {0xFFFF, 0}, {0x7FFF, 1}, {0x8000, 0}, {0x10000, 0}, {0x10001, 1}};
  u32 expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(destroy(OBJECT, c.flag), OBJECT);
    // The call counter runs on across the cases, so this is a running sum that ends at 3.
    expected += c.deletes;
    EXPECT_EQ(calls(eb::object_delete_nop::address), expected);
  }
}

}  // namespace
