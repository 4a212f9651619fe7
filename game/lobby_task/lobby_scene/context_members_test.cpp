// The LobbyContext's member constructors and its destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;


// Offsets count from the start of the context, so base plus offset is both the a0 passed in and
// the value expected in the global.
struct Ctor {
  u32 routine, offset, global;
};
// The context itself comes first, at offset 0, then its members by rising offset, the reverse of
// the order in which the destructor clears them. lobby_member_ctor_plain has no row because it
// publishes nothing.
const Ctor CTORS[] = {
    {lt::lobby_context_ctor::address, 0, LOBBY_OBJECT_PTR},
    {lt::lobby_singleton_ctor_n::address, 0x40, ITEM_SCREEN_PTR},
    {lt::lobby_singleton_ctor_m::address, 0x9E5C, RANK_FLAG_WORD_PTR},
    {lt::lobby_singleton_ctor_l::address, 0xA780, MODE1_SCREEN_PTR},
    {lt::lobby_singleton_ctor_k::address, 0xD80C, MODE9_SCREEN_PTR},
    {lt::lobby_singleton_ctor_j::address, 0xDA88, MODE32_SCREEN_PTR},
    {lt::lobby_singleton_ctor_i::address, 0xDAE0, MODE35_SCREEN_PTR},
    {lt::lobby_singleton_ctor_h::address, 0x12B10, INFO_MENU_PTR},
    {lt::lobby_singleton_ctor_g::address, 0x12B58, LOBBY_DRAW_KIND_SOURCE_PTR},
    {lt::lobby_singleton_ctor_f::address, 0x12B94, LOBBY_DRAW_COUNT_SOURCE_PTR},
    {lt::lobby_singleton_ctor_e::address, 0x12BA8, LOBBY_DRAW_WEIGHT_SOURCE_PTR},
    {lt::lobby_singleton_ctor_d::address, 0x12BB0, ITEM_LIST_AVAILABILITY_PTR},
    {lt::lobby_singleton_ctor_c::address, 0x12C5C, MODE58_SCREEN_PTR},
    {lt::lobby_singleton_ctor_b::address, 0x12C64, MODE57_SCREEN_PTR},
    {lt::lobby_singleton_ctor_a::address, 0x12C74, LOBBY_BYTE_TEST_PTR},
};

class ContextMembersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The fake only records a0, so the object's memory stays in place and the same address can be
    // constructed again.
    fake_fn(eb::operator_delete::address, [this] { freed.push_back(reg(R_A0)); });
  }
  void construct() {
    for (const Ctor& c : CTORS) {
      reg(R_A0) = LOBBY_STATICS_OBJECT + c.offset;
      call(c.routine);
      EXPECT_EQ(reg(R_V0), LOBBY_STATICS_OBJECT + c.offset);
    }
  }
  // The flags go into a1 whole; narrowing them to a signed halfword is left to the routine.
  u32 destroy(u32 object, u32 flags) {
    reg(R_A0) = object;
    reg(R_A1) = flags;
    call(lt::lobby_context_destroy::address);
    return reg(R_V0);
  }
  std::vector<u32> freed;
};

TEST_F(ContextMembersTest, ConstructorsPublishTheirMembers) {
  // Both halfwords start with a value that is neither 0 nor 0xFFFF, so the store at +2 shows up
  // and a stray write at +0 would too.
  psp_store_u16(LOBBY_STATICS_OBJECT + 0x12C74, 0x1234);
  psp_store_u16(LOBBY_STATICS_OBJECT + 0x12C74 + 2, 0x1234);
  construct();
  for (const Ctor& c : CTORS) EXPECT_EQ(psp_load_u32(c.global), LOBBY_STATICS_OBJECT + c.offset) << std::hex << c.offset;
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + 0x12C74 + 2), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(LOBBY_STATICS_OBJECT + 0x12C74), 0x1234u);
  reg(R_A0) = LOBBY_STATICS_OBJECT + 0xA888;
  call(lt::lobby_member_ctor_plain::address);
  EXPECT_EQ(reg(R_V0), LOBBY_STATICS_OBJECT + 0xA888);
}

TEST_F(ContextMembersTest, DestroyClearsEveryGlobalAndFreesOnlyForAPositiveLowHalfword) {
  const struct {
    u32 flags;
    // Only the low halfword counts, as a signed number: 0xFFFFFFFF gives -1, 0x10000 gives 0 and
    // 0x8001 gives -32767, so none of them frees, while 0x7FFF gives 32767 and does.
    bool frees;
  } cases[] = {{0xFFFFFFFF, false}, {1, true}, {0x10000, false}, {0x8001, false}, {0x7FFF, true}, {0, false}};
  for (const auto& c : cases) {
    // The previous case left the globals at 0, so without constructing again the zero checks below
    // would prove nothing.
    construct();
    freed.clear();
    EXPECT_EQ(destroy(LOBBY_STATICS_OBJECT, c.flags), LOBBY_STATICS_OBJECT);
    for (const Ctor& k : CTORS) EXPECT_EQ(psp_load_u32(k.global), 0u) << std::hex << k.offset;
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{LOBBY_STATICS_OBJECT} : std::vector<u32>{}) << c.flags;
  }
}

TEST_F(ContextMembersTest, DestroyOfNoObjectTouchesNothing) {
  construct();
  // Flags of 1 would free a real object, so the empty list shows that the null test also guards
  // the delete.
  EXPECT_EQ(destroy(0, 1), 0u);
  for (const Ctor& c : CTORS) EXPECT_EQ(psp_load_u32(c.global), LOBBY_STATICS_OBJECT + c.offset);
  EXPECT_TRUE(freed.empty());
}

// A member whose address wraps to 0 keeps its global: only members at a non-zero address clear.
TEST_F(ContextMembersTest, DestroySkipsAMemberAtAddressZero) {
  // The subtraction wraps to 0xFFFED4F0, and adding 0x12B10 gives 0 in 32 bits. The destructor
  // only computes member addresses and never reads through them, so no real object is needed.
  const u32 object = 0u - 0x12B10u;  // the info menu member sits at address 0
  psp_store_u32(INFO_MENU_PTR, 0x1111);
  psp_store_u32(ITEM_SCREEN_PTR, 0x2222);
  EXPECT_EQ(destroy(object, 0), object);
  EXPECT_EQ(psp_load_u32(INFO_MENU_PTR), 0x1111u);
  EXPECT_EQ(psp_load_u32(ITEM_SCREEN_PTR), 0u);
}

}  // namespace
