// The area record list: linking, destroying, the update, draw and destroy-all walks, and the
// record base's own routines, with the records' virtual slots and the heap faked.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/area_sub_record.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Routines under test run on records laid out by hand in guest memory, with the three virtual
// slots and the heap's free replaced by fakes that append to one event vector. A test links
// records, calls one routine by address with its arguments in a0 and a1, then compares the events
// and the list read back from the manager's head with literal values. The order of events matters
// as much as their content, since it shows when a walk destroys, frees and moves on. Head and
// events outlast a single call, so a test with several cases in one body clears them itself.
constexpr u32 AREA_OBJECT = 0x08B00000;
constexpr u32 VTABLE = 0x08B10000;
constexpr u32 DESTRUCT_FN = 0x08B11000;
constexpr u32 DRAW_FN = 0x08B12000;
constexpr u32 UPDATE_FN = 0x08B13000;
constexpr u32 X = 0x08B20000;
constexpr u32 Y = 0x08B20100;
constexpr u32 Z = 0x08B20200;

struct Event {
  char what;  // 'd' destructor, 'f' free, 'w' draw, 'u' update
  u32 record;
  // Memberwise equality lets EXPECT_EQ compare whole event vectors, order included.
  bool operator==(const Event&) const = default;
};

class AreaRecordsTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(VTABLE + AREA_SUB_RECORD_VT_DESTRUCT, DESTRUCT_FN);
    psp_store_u32(VTABLE + AREA_SUB_RECORD_VT_DRAW, DRAW_FN);
    psp_store_u32(VTABLE + AREA_SUB_RECORD_VT_UPDATE, UPDATE_FN);
    // The destructor must be called with 1 in a1. This fake frees nothing, so an 'f' event can
    // come just from the routine's own call to heap_free.
    fake_fn(DESTRUCT_FN, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      events.push_back({'d', reg(R_A0)});
    });
    fake_fn(eb::heap_free::address, [this] {
      EXPECT_EQ(reg(R_A0), STATIC_AREA_MANAGER + AREA_MANAGER_HEAP);
      events.push_back({'f', reg(R_A1)});
    });
    fake_fn(DRAW_FN, [this] { events.push_back({'w', reg(R_A0)}); });
    // The event is logged before the hook runs, so a hook can change the record in the middle of a
    // walk. Calling an empty std::function would throw, hence the test on on_update.
    fake_fn(UPDATE_FN, [this] {
      events.push_back({'u', reg(R_A0)});
      if (on_update) on_update(reg(R_A0));
    });
    for (u32 r : {X, Y, Z}) {
      psp_store_u32(r + AREA_SUB_RECORD_VTABLE, VTABLE);
      // Bit 0 keeps a record alive in the update walk. The value 3 has it set, so a record
      // survives until a hook clears it.
      psp_store_u32(r + AREA_SUB_RECORD_FLAGS, 3);
      // Junk in both links makes a link routine that forgets to write one of them show up, as 0
      // would pass for a proper list end.
      psp_store_u32(r + AREA_SUB_RECORD_PREVIOUS, 0x5A5A5A5A);
      psp_store_u32(r + AREA_SUB_RECORD_NEXT, 0x5A5A5A5A);
    }
  }

  void link(u32 record) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = record;
    call(eb::area_record_link::address);
  }
  // Each record goes in at the head, so the resulting list runs Z, Y, X.
  void link_xyz() {
    link(X);
    link(Y);
    link(Z);
  }
  void destroy(u32 record) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    reg(R_A1) = record;
    call(eb::area_record_destroy::address);
  }
  void walk(u32 function) {
    reg(R_A0) = STATIC_AREA_MANAGER;
    call(function);
  }
  u32 head() { return psp_load_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD); }
  u32 next(u32 r) { return psp_load_u32(r + AREA_SUB_RECORD_NEXT); }
  u32 previous(u32 r) { return psp_load_u32(r + AREA_SUB_RECORD_PREVIOUS); }

  // The list from the head, checking every back link on the way.
  std::vector<u32> list() {
    std::vector<u32> out;
    u32 before = 0;
    // The cap of 8 ends the loop if the links form a cycle. The tests link three records at most,
    // so a sound list stops at 0 well before it.
    for (u32 r = head(); r != 0 && out.size() < 8; r = next(r)) {
      EXPECT_EQ(previous(r), before) << r;
      out.push_back(r);
      before = r;
    }
    return out;
  }

  std::vector<Event> events;
  std::function<void(u32)> on_update;
};

TEST_F(AreaRecordsTest, LinkPutsEachRecordAtTheHead) {
  link(X);  // into the empty list: both of its links cleared
  EXPECT_EQ(list(), (std::vector<u32>{X}));
  EXPECT_EQ(next(X), 0u);
  link(Y);
  link(Z);
  EXPECT_EQ(list(), (std::vector<u32>{Z, Y, X}));
  EXPECT_EQ(next(X), 0u);
  walk(eb::area_records_draw::address);
  EXPECT_EQ(events, (std::vector<Event>{{'w', Z}, {'w', Y}, {'w', X}}));
}

TEST_F(AreaRecordsTest, DestroyUnlinksAnyRecord) {
  // From the list Z, Y, X the cases remove the head, the middle and the tail. Removing Z must move
  // the head to Y and clear Y's back link, removing Y must join Z and X, and removing X must end
  // the list at Y.
  const struct {
    u32 gone;
    std::vector<u32> left;
  } cases[] = {{Z, {Y, X}}, {Y, {Z, X}}, {X, {Z, Y}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gone);
    // Dropping the head is enough to start afresh, because linking rewrites both links of the
    // records left from the case before.
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, 0);
    events.clear();
    link_xyz();
    // Taken before the call. The faked free leaves the memory alone, so the links can still be
    // compared afterwards.
    const u32 own_next = next(c.gone), own_previous = previous(c.gone);
    destroy(c.gone);
    EXPECT_EQ(list(), c.left);
    EXPECT_EQ(events, (std::vector<Event>{{'d', c.gone}, {'f', c.gone}}));
    EXPECT_EQ(next(c.gone), own_next);  // its own links are left as they are
    EXPECT_EQ(previous(c.gone), own_previous);
  }
  // A sole record has no neighbour on either side, so destroying it must bring the head back to 0.
  psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, 0);
  link(X);
  destroy(X);
  EXPECT_EQ(head(), 0u);
}

TEST_F(AreaRecordsTest, UpdateDestroysRecordsThatEndedAndGoesOn) {
  link_xyz();
  on_update = [](u32 r) {
    if (r == Y) psp_store_u32(r + AREA_SUB_RECORD_FLAGS, 2);           // ends itself
    if (r == X) psp_store_u32(r + AREA_SUB_RECORD_FLAGS, 0xFFFFFFF1);  // stays, whatever else
  };
  walk(eb::area_records_update::address);
  // Y's flags become 2, with bit 0 clear, so Y is destroyed and freed before the walk goes on to
  // X. X's 0xFFFFFFF1 has bit 0 set and bit 1 clear, which shows that bit 0 decides.
  EXPECT_EQ(events, (std::vector<Event>{{'u', Z}, {'u', Y}, {'d', Y}, {'f', Y}, {'u', X}}));
  EXPECT_EQ(list(), (std::vector<u32>{Z, X}));

  // The next link is read after the update: a record that changes it steers the walk.
  events.clear();
  on_update = [](u32 r) {
    if (r == Z) psp_store_u32(r + AREA_SUB_RECORD_NEXT, 0);
  };
  walk(eb::area_records_update::address);
  EXPECT_EQ(events, (std::vector<Event>{{'u', Z}}));
}

TEST_F(AreaRecordsTest, DrawWalkMarksTheAreaObjectOnRequest) {
  const struct {
    // The mark needs a bound object and a request of exactly 1. The request of 2 tells that
    // comparison apart from a plain test for nonzero.
    u32 object, request, mark;
  } cases[] = {{AREA_OBJECT, 1, 1}, {AREA_OBJECT, 0, 0}, {AREA_OBJECT, 2, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    psp_store_u8(AREA_OBJECT + AREA_OBJECT_OVERLAY_REQUEST, 0);
    // No area object: a mark through address 0 would fail the test as a bad guest access.
    psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, c.object);
    psp_store_u8(STATIC_AREA_MANAGER + AREA_MANAGER_OBJECT_FLAG_REQUEST, c.request);
    walk(eb::area_records_draw::address);  // an empty list
    EXPECT_EQ(psp_load_u8(AREA_OBJECT + AREA_OBJECT_OVERLAY_REQUEST), c.mark);
    EXPECT_TRUE(events.empty());
  }
  // The next link is read after the draw.
  link_xyz();
  // Z's draw points its next link past Y to X. Had the walk read the link beforehand, Y would be
  // drawn too.
  fake_fn(DRAW_FN, [this] {
    events.push_back({'w', reg(R_A0)});
    if (reg(R_A0) == Z) psp_store_u32(Z + AREA_SUB_RECORD_NEXT, X);
  });
  walk(eb::area_records_draw::address);
  EXPECT_EQ(events, (std::vector<Event>{{'w', Z}, {'w', X}}));
}

TEST_F(AreaRecordsTest, DestroyAllReadsEachNextLinkFirst) {
  link_xyz();
  // This replaces the fixture's destructor fake. With the next link zeroed here, a walk that read
  // it after the destructor would stop at Z and leave Y and X unfreed.
  fake_fn(DESTRUCT_FN, [this] {
    events.push_back({'d', reg(R_A0)});
    psp_store_u32(reg(R_A0) + AREA_SUB_RECORD_NEXT, 0);  // a destructor that spoils its links
  });
  walk(eb::area_records_destroy_all::address);
  EXPECT_EQ(events, (std::vector<Event>{{'d', Z}, {'f', Z}, {'d', Y}, {'f', Y}, {'d', X}, {'f', X}}));
  EXPECT_EQ(head(), 0u);
  EXPECT_EQ(previous(X), Y);  // the freed records' links are not touched

  events.clear();
  psp_store_u32(STATIC_AREA_MANAGER + AREA_MANAGER_RECORD_HEAD, 0);
  walk(eb::area_records_destroy_all::address);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(head(), 0u);
}

TEST_F(AreaRecordsTest, BaseDestructAndNoop) {
  reg(R_A0) = X;
  call(eb::area_record_base_destruct::address);
  EXPECT_EQ(reg(R_V0), X);
  EXPECT_EQ(psp_load_u32(X), OBJECT_BASE_VTABLE);
  // With a null record the routine must return 0 without storing the base vtable.
  reg(R_A0) = 0;
  call(eb::area_record_base_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // An arbitrary v0 must come back unchanged, since the routine writes no result.
  reg(R_V0) = 0x1234;
  call(eb::area_record_noop::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(AreaRecordsTest, HandlerCallRunsTheMemberWhenSet) {
  const struct {
    u32 set, want, member_calls;
  } cases[] = {{1, 0xBEEF, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // Both fakes capture this pass's locals by reference, so they are installed again for each
    // case and must not be called after the pass ends.
    fake_fn(eb::vec3_bits_nonzero::address, [&] {
      EXPECT_EQ(reg(R_A0), X + AREA_SUB_RECORD_HANDLER);
      reg(R_V0) = c.set;
    });
    u32 member_calls = 0;
    fake_fn(eb::member_function_pointer_call::address, [&] {
      EXPECT_EQ(reg(R_A0), X);
      // The member call takes the record in a0 and, in t9, the address of the handler stored
      // inside it, not the handler's value.
      EXPECT_EQ(reg(R_T9), X + AREA_SUB_RECORD_HANDLER);
      ++member_calls;
      reg(R_V0) = 0xBEEF;
    });
    reg(R_A0) = X;
    reg(R_V0) = 0x5555;
    call(eb::area_record_handler_call::address);
    EXPECT_EQ(reg(R_V0), c.want);
    EXPECT_EQ(member_calls, c.member_calls);
  }
}

}  // namespace
