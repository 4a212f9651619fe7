// The LobbyCharacter class: the constructor's class table and life state, and the destructor's
// marking of the managed objects the character owns.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 CHARACTER = 0x08C00000;
constexpr u32 OTHER_OWNER = 0x08C10000;
constexpr u32 MANAGER = 0x08D00000;
constexpr u32 NODES = 0x08D80000;
constexpr u32 CLASS_TABLE = 0x089bb034;

class LobbyCharacterClassTest : public GuestTest {
 protected:
  // Starts as a value that no test passes, so a later 0 proves that the base destructor ran and
  // was given 0.
  u32 destructed_with = 0xFFFFFFFF;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x09D19760, MANAGER);
    fake_fn(eb::model_object_construct::address, [] {
      psp_store_u32(guest_regs.r[R_A0], 0x089bab44);
      psp_store_u8(guest_regs.r[R_A0] + 489, 3);
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    fake_fn(eb::model_object_destruct::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
      destructed_with = guest_regs.r[R_A1];
      guest_regs.r[R_V0] = guest_regs.r[R_A0];
    });
    fake_fn(eb::object_release_noop::address, [] { EXPECT_EQ(guest_regs.r[R_A0], CHARACTER); });
  }
  // A list of managed objects, newest (the tail) first; owners[i] owns node i.
  void managed(std::initializer_list<u32> owners) {
    u32 prev = 0, i = 0;
    for (u32 owner : owners) {
      // Nodes lie 0x100 apart and link back to the one made before, so the last owner given
      // becomes the tail and is visited first. An empty list leaves both the tail and the count at
      // 0.
      const u32 node = NODES + 0x100 * i++;
      psp_store_u32(node + 4, prev);
      psp_store_u32(node + 12, owner);
      // A bit unrelated to the mark, so the tests can see that marking adds to the flags instead
      // of replacing them.
      psp_store_u32(node + 72, 0x10);
      prev = node;
    }
    psp_store_u32(MANAGER + 0x19030, prev);
    psp_store_u32(MANAGER + 0x19034, i);
  }
  void destruct(u32 object, u32 flags) {
    reg(R_A0) = object;
    reg(R_A1) = flags;
    call(lt::lobby_character_destruct::address);
  }
};

TEST_F(LobbyCharacterClassTest, ConstructSetsClassAndLifeState) {
  reg(R_A0) = CHARACTER;
  call(lt::lobby_character_construct::address);
  EXPECT_EQ(reg(R_V0), CHARACTER);
  EXPECT_EQ(psp_load_u32(CHARACTER), CLASS_TABLE);
  EXPECT_EQ(psp_load_u8(CHARACTER + 489), 2u);
  EXPECT_EQ(calls(eb::model_object_construct::address), 1u);
}

// Flags of 1 would ask for the release of a real object. With address 0 the destructor must leave
// before the walk, the base destruction and the release.
TEST_F(LobbyCharacterClassTest, NullIsLeftAlone) {
  managed({CHARACTER});
  destruct(0, 1);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::model_object_destruct::address), 0u);
  EXPECT_EQ(calls(eb::object_release_noop::address), 0u);
  EXPECT_EQ(psp_load_u32(NODES + 72), 0x10u);
}

// Nodes 0 and 2 belong to the character and go from 0x10 to 0x12. The node of another owner and
// the one with owner 0 between and after them stay at 0x10, so a mismatch must not end the walk.
TEST_F(LobbyCharacterClassTest, MarksEveryOwnedObject) {
  managed({CHARACTER, OTHER_OWNER, CHARACTER, 0});
  destruct(CHARACTER, 0);
  EXPECT_EQ(reg(R_V0), CHARACTER);
  EXPECT_EQ(psp_load_u32(CHARACTER), CLASS_TABLE);
  EXPECT_EQ(psp_load_u32(NODES + 72), 0x12u);
  EXPECT_EQ(psp_load_u32(NODES + 0x100 + 72), 0x10u);
  EXPECT_EQ(psp_load_u32(NODES + 0x200 + 72), 0x12u);
  EXPECT_EQ(psp_load_u32(NODES + 0x300 + 72), 0x10u);
  EXPECT_EQ(destructed_with, 0u);
}

// The count decides whether the tail is read. Node 0 would match the character, so its unchanged
// flags show that the walk was skipped, while the base destruction still ran.
TEST_F(LobbyCharacterClassTest, EmptyListIsNotRead) {
  managed({CHARACTER});
  psp_store_u32(MANAGER + 0x19034, 0);  // the tail word is stale
  destruct(CHARACTER, 0);
  EXPECT_EQ(psp_load_u32(NODES + 72), 0x10u);
  EXPECT_EQ(calls(eb::model_object_destruct::address), 1u);
}

TEST_F(LobbyCharacterClassTest, ReleaseOnlyForPositiveFlags) {
  // The flags count as a signed halfword: 0xFFFF is -1 and 0x8000 is -32768, so neither releases.
  // 0x10000 has a zero low half, and 0x7FFF is the largest value that does release.
  const struct {
    u32 flags, releases;
  } cases[] = {{0, 0}, {1, 1}, {0xFFFF, 0}, {0x7FFF, 1}, {0x10000, 0}, {0x8000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    managed({});
    // The call count keeps growing over the cases, so each one compares against the count just
    // before its own call.
    const u32 before = calls(eb::object_release_noop::address);
    destruct(CHARACTER, c.flags);
    EXPECT_EQ(reg(R_V0), CHARACTER);
    EXPECT_EQ(calls(eb::object_release_noop::address) - before, c.releases);
  }
}

}  // namespace
