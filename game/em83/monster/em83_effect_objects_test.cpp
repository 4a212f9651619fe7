// The em83 effect-sequence classes: constructors, destructors, spawners and starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_managed_object42.h"
#include "game_records/em83/em83_managed_object46.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the em83 class-42 and class-46 object routines against records at fixed guest addresses,
// with the functions they call replaced by fakes. The fixture's fakes check the argument registers
// and, for the factories and the init call, append a name to log, so a test reads the order of
// calls there and the stored fields from guest memory. Tests steer the shared fakes through
// in_area and made. Arguments go into the guest registers just before a call, and results are read
// from v0 or from the records.
constexpr u32 ENTITY = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, OLD = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000, QUAD = 0x08C60000;

class Em83EffectObjectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u8(ENTITY + GAME_ACTOR_KIND_BYTE, 83);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      // The full word is handed back, so a test can return a value whose low byte is zero.
      reg(R_V0) = in_area;
    });
    const std::pair<u32, const char*> factories[] = {{gs::new_managed_class42::address, "new42"},
                                                     {gs::new_managed_class46::address, "new46"}};
    for (const auto& f : factories) {
      // The lambda keeps its own copy of the name, because the factories array is gone once SetUp
      // returns while the fake is still in use.
      const std::string name = f.second;
      fake_fn(f.first, [this, name] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), 83u);
        log.push_back(name);
        reg(R_V0) = made;
      });
    }
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("init");
    });
  }
  std::vector<std::string> log;
  // Returned by both factories as the new object; 0 stands for a factory that could not make one.
  u32 in_area = 1, made = OBJECT;
};

TEST_F(Em83EffectObjectsTest, ConstructAndDestroy) {
  const std::pair<u32, u32> constructs[] = {{em::em83_object42_construct::address, EM83_OBJECT42_VTABLE},
                                            {em::em83_object46_construct::address, EM83_OBJECT46_VTABLE}};
  // The fake base constructor leaves 0x1111 in the first word. A routine that stored its own
  // vtable before calling the base would end with 0x1111 there and fail the check.
  fake_fn(gs::managed_object_construct::address, [] { psp_store_u32(OBJECT, 0x1111); });
  for (const auto& c : constructs) {
    reg(R_A0) = OBJECT;
    call(c.first);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), c.second);
  }
  u32 deletes = 0;
  // The caller's delete flag must not reach the base destructor: a1 is 0 here even when the test
  // passes 1, and the delete is counted separately.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(kit::reg(R_A1), 0u); });
  fake_fn(gs::managed_object_delete::address, [&deletes] { ++deletes; });
  const std::pair<u32, u32> destroys[] = {{em::em83_object42_destroy::address, EM83_OBJECT42_VTABLE},
                                          {em::em83_object46_destroy::address, EM83_OBJECT46_VTABLE}};
  for (const auto& d : destroys) {
    // Clearing the vtable word shows that the destroy routine writes its class's vtable itself,
    // since the fake destructor stores nothing.
    psp_store_u32(OBJECT, 0);
    deletes = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 1;
    call(d.first);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), d.second);
    EXPECT_EQ(deletes, 1u);
    reg(R_A0) = OBJECT;
    // With flag 0 the object is destroyed but not freed, so the counter, which is not reset, stays
    // at 1.
    reg(R_A1) = 0;
    call(d.first);
    EXPECT_EQ(deletes, 1u);
    // A null object is accepted and comes back as 0.
    reg(R_A0) = 0;
    call(d.first);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(Em83EffectObjectsTest, Spawners) {
  for (u32 k = 0; k < 4; ++k) psp_store_float(QUAD + 4 * k, 1.1f + k);  // no zero bytes
  // A copy longer than 16 bytes would carry this word over the 0x7777 placed behind the object's
  // position.
  psp_store_u32(QUAD + 16, 0x5555);
  psp_store_u32(OBJECT + MANAGED_OBJECT_POSITION + 16, 0x7777);  // the word after the quad is kept
  // An existing tail lets the test check both links of the append. The count is not preset, so the
  // expected 1 relies on it starting at zero.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD);
  reg(R_A0) = ENTITY;
  reg(R_A1) = QUAD + 9;  // the low four bits are cleared
  call(em::em83_spawn_class42_object::address);
  EXPECT_EQ(log, (std::vector<std::string>{"new42", "init"}));
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), ENTITY);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4 * k), 1.1f + k);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_POSITION + 16), 0x7777u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), OLD);
  EXPECT_EQ(psp_load_u32(OLD + MANAGED_OBJECT_NEXT), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  log.clear();
  reg(R_A0) = ENTITY;
  // The factory hands out OBJECT again although it is already the tail, so only the log and the
  // count are checked, not the links.
  call(em::em83_spawn_class46_object::address);
  EXPECT_EQ(log, (std::vector<std::string>{"new46", "init"}));
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 2u);
  log.clear();
  made = 0;
  reg(R_A0) = ENTITY;
  call(em::em83_spawn_class46_object::address);
  // When the factory returns 0, init must not be called on it.
  EXPECT_EQ(log, (std::vector<std::string>{"new46"}));
  in_area = 0x100;  // the byte counts: not in the area
  log.clear();
  reg(R_A0) = ENTITY;
  reg(R_A1) = QUAD;
  call(em::em83_spawn_class42_object::address);
  // An empty log also shows that the area test comes before the factory, so no object is made and
  // then dropped.
  EXPECT_TRUE(log.empty());
}

TEST_F(Em83EffectObjectsTest, Starts) {
  struct Case {
    // The vector is the guest address of a three-word member pointer that the start routine may
    // copy into the object's state.
    u32 routine, vector;
    // True when the routine also zeroes the halfword at 58; otherwise that halfword must keep its
    // value.
    bool clears_count;
  };
  const Case cases[] = {{em::em83_object42_start::address, EM83_OBJECT42_START_VECTOR, false},
                        {em::em83_object46_start::address, EM83_OBJECT46_START_VECTOR, true}};
  fake_fn(eb::member_pointer_is_set::address, [] {
    // Set means that at least one of the three words is nonzero, so 0x77 in the first word alone
    // is enough.
    kit::reg(R_V0) = (psp_load_u32(kit::reg(R_A0)) | psp_load_u32(kit::reg(R_A0) + 4) | psp_load_u32(kit::reg(R_A0) + 8)) ? 1 : 0;
  });
  u32 hooks = 0;
  fake_fn(HOOK, [&hooks] {
    EXPECT_EQ(kit::reg(R_A0), OBJECT);
    ++hooks;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    hooks = 0;
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    // The routine finds HOOK through the object's vtable, so this slot must be filled before the
    // call.
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    // Both halfwords start nonzero, so a cleared one can be told from one left alone.
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 9);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, 0xA1);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, 0xB1);
    psp_store_u32(c.vector, 0x77);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0);
    reg(R_A0) = OBJECT;
    call(c.routine);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), c.clears_count ? 0u : 9u);
    // The class-42 offsets serve both cases, which requires the class-46 object to keep these four
    // fields at the same places.
    EXPECT_EQ(psp_load_u32(OBJECT + EM83_MANAGED_OBJECT42_OWN_TABLE_A), 0xA1u);
    EXPECT_EQ(psp_load_u32(OBJECT + EM83_MANAGED_OBJECT42_OWN_TABLE_B), 0xB1u);
    EXPECT_EQ(psp_load_u32(OBJECT + EM83_MANAGED_OBJECT42_MANAGER_TABLE_A), MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(psp_load_u32(OBJECT + EM83_MANAGED_OBJECT42_MANAGER_TABLE_B), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x77u);
    EXPECT_EQ(hooks, 1u);
    // With an unset vector the state is left as it was, here 0x55. This relies on the vector's
    // other two words being zero.
    psp_store_u32(c.vector, 0);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
    reg(R_A0) = OBJECT;
    call(c.routine);
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x55u);
  }
  const u32 empties[] = {em::em83_object42_noop_a::address, em::em83_object42_noop_b::address,
                         em::em83_object46_noop_a::address, em::em83_object46_noop_b::address};
  // No result is checked; the test is that each routine returns.
  for (u32 e : empties) call(e);
}

}  // namespace
