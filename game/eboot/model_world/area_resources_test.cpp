// Area loading during a quest: the queues' cache reservations, the files an area needs and
// their cache slots, the read test, the area objects set up and torn down, the quest monsters
// with their size classes spread, and the monster sound banks.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace {

using namespace quest_test;

constexpr u32 FILES_VTABLE = 0x08DE0000;
// The size and busy functions are plain addresses with no code behind them; the fakes bound to
// them in the fixture or in a test answer when a call arrives there.
constexpr u32 SIZE_FN = 0x08DE1000, BUSY_FN = 0x08DE1100;
constexpr u32 KIND_LIST = 0x08DF0000;
// The two monster queues lie back to back in the quest context, so queue 1 starts one queue size
// after queue 0.
constexpr u32 Q0 = CONTEXT + QUEST_CONTEXT_MONSTER_QUEUES, Q1 = Q0 + MONSTER_QUEUE_SIZE;

// Fixture for running the area routines against emulated memory. SetUp puts a small vtable behind
// the file object, answers file sizes by formula, and answers list lookups from kind_list and
// group. A test changes those two fields, the queues and the context flags between runs, then
// reads the recorded calls. Since both fields are read at call time, a new value takes effect
// without binding the fake again.
class AreaResourcesTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // The file object's first word is its vtable pointer. The size function sits at offset 24 and
    // the busy function at offset 56, so a routine reaches both fakes through the object.
    psp_store_u32(FILES, FILES_VTABLE);
    psp_store_u32(FILES_VTABLE + 24, SIZE_FN);
    psp_store_u32(FILES_VTABLE + 56, BUSY_FN);
    // File sizes: 100 per kind above the monster files' base, 1000 for kind 9.
    fake_logged(SIZE_FN, "", [this] {
      // File id 6118 is kind 7 and gives (6118 - 6111) * 100 = 700. Kind 9 would give 900 by the
      // formula but answers 1000.
      reg(R_V0) = reg(R_A1) == 6111 + 9 ? 1000 : (reg(R_A1) - 6111) * 100;
    });
    sized.bind(call_log, SIZE_FN, 1);
    fake_logged(eb::slot_table_call_if_enabled::address, "", [this] {
      // The third argument selects the list: 0 asks for the area's kind words, any other value for
      // its placement group.
      reg(R_V0) = reg(R_A2) == 0 ? kind_list : group;
    });
    lookups.bind(call_log, eb::slot_table_call_if_enabled::address);
    record_into(eb::object_list_search::address, searches);
    record_into(eb::stage_param_by_area::address, stages, 0x999);
    // Area 41 is the default for tests that don't store another; the expected lookups with 41 rest
    // on it.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 41);
  }
  // Writes the words and makes the lookup fake return them. Words from a longer earlier list stay
  // in memory after the new ones, so a list that is walked to its end needs its own 0xFFFFFFFF.
  void set_kinds(std::vector<u32> words) {
    for (u32 k = 0; k < words.size(); ++k) psp_store_u32(KIND_LIST + 4 * k, words[k]);
    kind_list = KIND_LIST;
  }
  // Sets the kinds and the count of one queue. A shorter queue leaves the old kind bytes in place,
  // so after queue(0, {}) the byte of the former first kind is still there and the count alone
  // says that the queue is empty.
  void queue(u32 q, std::vector<u32> kinds) {
    const u32 at = q == 0 ? Q0 : Q1;
    for (u32 k = 0; k < kinds.size(); ++k) psp_store_u8(at + MONSTER_QUEUE_KINDS + k, kinds[k]);
    psp_store_u8(at + MONSTER_QUEUE_COUNT, kinds.size());
  }
  callee_arg_list sized;
  Calls searches, stages;
  Calls lookups;
  // Both start at 0, which a lookup returns as "no list"; group stays so until a test points it at
  // placement records.
  u32 kind_list = 0, group = 0;
};

// A queue is reserved under its first kind, with the size of its largest file and the queue number
// as last argument.
TEST_F(AreaResourcesTest, QueueReservations) {
  queue(0, {7, 9, 3});
  queue(1, {7, 2});
  run(eb::monster_queue_files_reserve::address);
  // The sizes are asked for in queue order, as 6111 plus the kind, and kind 7 is asked for twice
  // because it stands in both queues.
  EXPECT_EQ(sized, (std::vector<u32>{6118, 6120, 6114, 6118, 6113}));
  EXPECT_EQ(searches, (std::vector<Call>{{CACHE, 7, 1000, 0}}));  // both start with kind 7
  searches.clear();
  queue(0, {});
  run(eb::monster_queue_files_reserve::address);
  // With queue 0 empty, queue 1 gets its own reservation: the larger of 700 for kind 7 and 200 for
  // kind 2.
  EXPECT_EQ(searches, (std::vector<Call>{{CACHE, 7, 700, 1}}));
  searches.clear();
  queue(0, {4});
  run(eb::monster_queue_files_reserve::address);
  EXPECT_EQ(searches, (std::vector<Call>{{CACHE, 4, 400, 0}, {CACHE, 7, 700, 1}}));
}

// The fixed kinds depend on area, flags and stage; the kinds from the area's list follow them.
// Without stored copies each kind goes to a cache search, with them a presence test comes first.
TEST_F(AreaResourcesTest, RequestsWhatTheAreaNeeds) {
  Calls copies;
  Calls presents;
  fake_logged(eb::cache_file_present::address, "", [&] {
    reg(R_V0) = reg(R_A1) == 5 ? 1 : 0;
  });
  presents.bind(call_log, eb::cache_file_present::address, false, 2);
  record_into(eb::cache_file_copy_in::address, copies);
  Calls advances;
  record_into(eb::placement_group_advance_if_cleared::address, advances);
  // The request looks past the 0xFFFFFFFF words, so kind 9 in the fourth word is still requested.
  // area_kind_needed reads the same kind of list differently and stops at the first such word.
  set_kinds({5, 0xFFFFFFFF, 0xFFFFFFFF, 9});
  psp_store_u8(CONTEXT + QUEST_CONTEXT_REACHED_LEVEL, 2);
  struct Case {
    u32 area, flags, stage;
    std::vector<u32> fixed;
  };
  // Kind 18 is expected where the stage answer equals the area, as with 77 and 21. Flag 0x10 drops
  // kind 10 and adds kind 74 for areas 151 and 21, but not for 77. Area 110 with flag 0x01000000
  // gets no fixed kind.
  const std::vector<Case> CASES = {{41, 0, 0x999, {10}},         {151, 0x10, 0x999, {74}}, {151, 0, 0x999, {10}},
                                   {110, 0x01000000, 0x999, {}}, {77, 0x10, 77, {18}},     {21, 0x10, 21, {18, 74}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area * 100 + c.flags);
    searches.clear();
    copies.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, c.flags);
    fake_fn(eb::stage_param_by_area::address, [this, stage = c.stage] { reg(R_V0) = stage; });
    // The byte at 532 of the cache says whether stored copies exist; it is cleared here so that
    // every kind takes the search path.
    psp_store_u8(CACHE + 532, 0);
    run(eb::area_resources_request::address);
    std::vector<Call> expected;
    for (const u32 k : c.fixed) expected.push_back({CACHE, k, 0, 0xFFFFFFFF});
    expected.push_back({CACHE, 5, 0, 0xFFFFFFFF});
    expected.push_back({CACHE, 9, 0, 0xFFFFFFFF});
    EXPECT_EQ(searches, expected);
    EXPECT_TRUE(presents.empty());  // the presence test only with stored copies
    // The last two arguments are copied from the recorded call itself, so the comparison covers
    // just the context and the area. The same form is used for other calls whose later registers
    // carry no argument of interest.
    EXPECT_EQ(advances.back(), (Call{CONTEXT, c.area, advances.back().a2, advances.back().a3}));
    // The reached level, 2, is copied to byte 130 of the context, which area_kind_needed later
    // passes to its list lookup.
    EXPECT_EQ(psp_load_u8(CONTEXT + 130), 2u);
  }
  // With stored copies: a present kind is copied in.
  psp_store_u8(CACHE + 532, 1);
  // The last case left flag 0x10 set and the stage answer at 21. Area 77 therefore has no fixed
  // kind, and the two presence tests belong to the list's kinds 5 and 9: 5 is copied in, 9 is
  // searched for.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 77);
  searches.clear();
  run(eb::area_resources_request::address);
  EXPECT_EQ(copies, (std::vector<Call>{{CACHE, 5, copies[0].a2, copies[0].a3}}));
  EXPECT_EQ(searches, (std::vector<Call>{{CACHE, 9, 0, 0xFFFFFFFF}}));
  EXPECT_EQ(presents.size(), 2u);
  // No list (0 or -1): only the fixed kinds.
  for (const u32 none : {0u, 0xFFFFFFFFu}) {
    // Both 0 and 0xFFFFFFFF as the list's address mean that there is no list, so neither may be
    // read through.
    kind_list = none;
    searches.clear();
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 41);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0);
    psp_store_u8(CACHE + 532, 0);
    run(eb::area_resources_request::address);
    EXPECT_EQ(searches, (std::vector<Call>{{CACHE, 10, 0, 0xFFFFFFFF}}));
  }
}

// Cache slots are numbered on from the monster queues' entries: first the fixed kinds, then the
// list's kinds, in the order in which the request asks for them.
TEST_F(AreaResourcesTest, AssignsSlotsInRequestOrder) {
  Calls binds;
  record_into(eb::cache_slot_bind_kind::address, binds);
  // The word 0x109 is expected to be bound as kind 9, so its bit 8 must be dropped.
  set_kinds({5, 0xFFFFFFFF, 0xFFFFFFFF, 0x109});
  queue(0, {7});
  queue(1, {8});
  fake_fn(eb::stage_param_by_area::address, [this] { reg(R_V0) = 21; });
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0x10);
  // The area is taken from the low 16 bits of the argument: 0x10015 becomes 0x15, which is 21, and
  // the lookup below must see that value.
  run(eb::area_resources_assign::address, CONTEXT, 0x10015);  // area 21
  // The queues' first kinds 7 and 8 differ and take slots 0 and 1, so the area's kinds start at
  // slot 2.
  EXPECT_EQ(binds, (std::vector<Call>{{CACHE, 18, 2, binds[0].a3}, {CACHE, 74, 3, binds[1].a3},
                                      {CACHE, 5, 4, binds[2].a3}, {CACHE, 9, 5, binds[3].a3}}));
  EXPECT_EQ(lookups.back().a1, 21u);
  binds.clear();
  queue(1, {7});  // the same first kind: one entry
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0);
  kind_list = 0;
  run(eb::area_resources_assign::address, CONTEXT, 41);
  EXPECT_EQ(binds, (std::vector<Call>{{CACHE, 10, 1, binds[0].a3}}));
  binds.clear();
  // Queue 0 still holds the byte 7 but has a count of 0, so it takes no slot and the area's first
  // kind lands in slot 1 after queue 1's entry.
  queue(0, {});
  queue(1, {8});  // only queue 1: its entry is counted
  run(eb::area_resources_assign::address, CONTEXT, 41);
  EXPECT_EQ(binds[0].a2, 1u);
}

TEST_F(AreaResourcesTest, ReadPendingAndKindsNeeded) {
  fake_fn(BUSY_FN, [this] {
    EXPECT_EQ(reg(R_A0), FILES);
    reg(R_V0) = 0x1234;
  });
  // The busy function's answer comes back unchanged, not reduced to 0 or 1.
  EXPECT_EQ(run(eb::file_read_pending::address), 0x1234u);
  // Kinds 18, 10 and 74 count as needed in any case, without a list lookup. 0x112 has the low byte
  // 0x12, which is 18, so it passes as well.
  for (const u32 k : {18u, 10u, 74u, 0x112u}) EXPECT_EQ(run(eb::area_kind_needed::address, CONTEXT, k), 1u) << k;
  EXPECT_TRUE(lookups.empty());
  set_kinds({5, 0xFFFFFFFF, 9, 0xFFFFFFFF});
  // The level byte is sign-extended for the lookup: 0xFE arrives as 0xFFFFFFFE.
  psp_store_u8(CONTEXT + 130, 0xFE);
  EXPECT_EQ(run(eb::area_kind_needed::address, CONTEXT, 5), 1u);
  EXPECT_EQ(run(eb::area_kind_needed::address, CONTEXT, 9), 0u);  // the walk stops at the first -1
  EXPECT_EQ(lookups.back(), (Call{CONTEXT, 41, 0, 0xFFFFFFFE}));
  set_kinds({5, 6, 7, 8, 9, 0xFFFFFFFF});
  EXPECT_EQ(run(eb::area_kind_needed::address, CONTEXT, 9), 1u);  // not bounded to four words
  kind_list = 0xFFFFFFFF;
  EXPECT_EQ(run(eb::area_kind_needed::address, CONTEXT, 5), 0u);
}

// Setup notifies the actors already in the slots, creates the group's waiting records, and places
// the area's special object from the spot tables.
TEST_F(AreaResourcesTest, ObjectsSetUp) {
  Calls area_changes;
  Calls created;
  std::vector<Call> placed;
  // The actor's first word is its vtable pointer, and the method at offset 64 is the one called on
  // an area change. Just one slot is filled, so a single call also shows that empty slots are
  // passed over.
  psp_store_u32(actor(0), 0x08DF1000);
  psp_store_u32(0x08DF1000 + 64, 0x08DF2000);
  record_into(0x08DF2000, area_changes);
  psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * 3, actor(0));
  // Two creations succeed and the third answers 0, which separates what is done before a creation
  // from what is done after it.
  u32 create_answers = 2;
  fake_logged(gt::task_create_actor_from_record::address, "", [&] {
    reg(R_V0) = create_answers > 0 ? actor(1) : 0;
    create_answers = create_answers > 0 ? create_answers - 1 : 0;
  });
  created.bind(call_log, gt::task_create_actor_from_record::address, false, 2);
  fake_fn(gt::task_create_actor_at::address, [&] {
    // The third argument is a pointer, so the word behind it is read during the call; the fourth
    // is passed by value. They match offsets 4 and 16 of a spot entry.
    placed.push_back({reg(R_A1), psp_load_u32(reg(R_A2)), reg(R_A3), 0});
  });
  // The group: states 1 (skipped), 2, 2, 2, end; the third creation fails.
  group = 0x08DF3000;
  const u32 STATES[] = {1, 2, 2, 2};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(group + 60 * i, 5);
    psp_store_u16(group + 60 * i + PLACEMENT_RECORD_STATE, STATES[i]);
  }
  // Records are 60 bytes long, so the end mark in place of a fifth record lies at 4 * 60 = 240.
  psp_store_u16(group + 240, 0xFFFF);
  // Spot tables: area 151 is in both lists.
  for (u32 k = 0; k < 12; ++k) {
    // Entries are 20 bytes long with the area id first. The words differ between the two tables,
    // so the recorded placement tells which table was used.
    psp_store_u16(0x089A835C + 20 * k, k == 5 ? 151 : 900 + k);
    psp_store_u16(0x089A844C + 20 * k, k == 5 ? 151 : 900 + k);
    psp_store_u32(0x089A835C + 20 * k + 4, 0x1001);
    psp_store_u32(0x089A844C + 20 * k + 4, 0x1000);
    psp_store_u32(0x089A835C + 20 * k + 16, 0x2001);
    psp_store_u32(0x089A844C + 20 * k + 16, 0x2000);
  }
  for (u32 k = 0; k < 7; ++k) {
    psp_store_u16(0x089A82D0 + 20 * k, k == 2 ? 151 : 800 + k);
    psp_store_u32(0x089A82D0 + 20 * k + 4, 0x7474);
    psp_store_u32(0x089A82D0 + 20 * k + 16, 0x3000);
  }
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 151);
  // An even draw picks the table at 0x089A844C, with 0x1000 and 0x2000; an odd one such as 177
  // picks the table at 0x089A835C.
  fake_fn(eb::quest_rng_next::address, [this] { reg(R_V0) = 176; });  // bit 0 clear
  run(eb::area_objects_setup::address);
  EXPECT_EQ(area_changes.size(), 1u);
  EXPECT_EQ(area_changes[0].a0, actor(0));
  EXPECT_EQ(lookups[0], (Call{CONTEXT, 151, 1, 0}));
  EXPECT_EQ(created, (std::vector<Call>{{TASK, group + 60, 0, 0}, {TASK, group + 120, 0, 0}, {TASK, group + 180, 0, 0}}));
  // The area is written into a record after its actor exists: the first created record holds 151,
  // while the record whose creation failed keeps 0.
  EXPECT_EQ(psp_load_u16(group + 60 + PLACEMENT_RECORD_AREA), 151u);
  EXPECT_EQ(psp_load_u16(group + 180 + PLACEMENT_RECORD_AREA), 0u);
  EXPECT_EQ(placed, (std::vector<Call>{{10, 0x1000, 0x2000, 0}}));
  // With flag 0x10: the kind-74 object only.
  placed.clear();
  // Without a group no record is created, so this run is about the spot tables alone.
  group = 0;
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0x10);
  run(eb::area_objects_setup::address);
  EXPECT_EQ(placed, (std::vector<Call>{{74, 0x7474, 0x3000, 0}}));
  // The tables stay as they are.
  EXPECT_EQ(psp_load_u16(0x089A82D0 + 40), 151u);
  // An odd draw takes the other kind-10 table.
  placed.clear();
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0);
  fake_fn(eb::quest_rng_next::address, [this] { reg(R_V0) = 177; });
  run(eb::area_objects_setup::address);
  EXPECT_EQ(placed, (std::vector<Call>{{10, 0x1001, 0x2001, 0}}));
}

// Teardown saves the state of the actors into their placement records, frees the slots whose kind
// the area needs, then releases those kinds and re-arms the group.
TEST_F(AreaResourcesTest, ObjectsTornDown) {
  Calls steps, releases, kind_releases, acts, carried, rearms;
  record_into(eb::record_sequence_step::address, steps);
  record_into(gt::task_actor_release::address, releases);
  record_into(gt::task_kind_release::address, kind_releases);
  record_into(eb::cache_entries_act_on_id::address, acts);
  record_into(gt::actor_carried_item_release::address, carried);
  record_into(eb::placement_group_rearm::address, rearms);
  fake_players({});
  constexpr u32 RECORDS = 0x08DF4000;
  fake_fn(eb::placement_find_for_actor::address, [this] {
    // Actors lie 0x1000 bytes apart, so the address gives the actor's number and with it the
    // record; actor 4 gets none.
    const u32 n = (reg(R_A1) - ACTOR) / 0x1000;
    reg(R_V0) = n == 4 ? 0 : RECORDS + 60 * n;
  });
  struct Actor {
    u32 kind, state, action, record_state;
  };
  // 0 still active, 1 being finished, 2 a state byte of 2 with a record at 4, 3 not needed,
  // 4 without a record, 5 a carrier of a finished record.
  const Actor ACTORS[] = {{5, 0, 0, 2}, {5, 0, 5, 2}, {6, 2, 0, 4}, {99, 0, 0, 2}, {7, 0, 0, 2}, {23, 0, 0, 1}};
  for (u32 n = 0; n < 6; ++n) {
    // Actors take the even slots and leave gaps between them, so a released slot number can't be
    // mistaken for an actor number and empty slots must be skipped.
    psp_store_u32(TASK + TASK_ACTOR_SLOTS_ACTORS + 4 * (2 * n), actor(n));
    psp_store_u8(actor(n) + GAME_ACTOR_KIND_BYTE, ACTORS[n].kind);
    psp_store_u8(actor(n) + GAME_ACTOR_MODE, ACTORS[n].state);
    psp_store_u8(actor(n) + GAME_ACTOR_ACTION_SET, ACTORS[n].action);
    psp_store_u16(actor(n) + GAME_ACTOR_HIT_POINTS, 300 + n);
    psp_store_u16(RECORDS + 60 * n + PLACEMENT_RECORD_STATE, ACTORS[n].record_state);
    psp_store_u16(RECORDS + 60 * n + PLACEMENT_RECORD_HP, 0x55);
    psp_store_u8(RECORDS + 60 * n + PLACEMENT_RECORD_SLOT, 1);
  }
  set_kinds({5, 6, 7, 23, 0xFFFFFFFF, 99});  // the area needs the kinds up to the -1
  psp_store_u8(CONTEXT + 130, 1);
  run(eb::area_objects_teardown::address);
  // A live actor's hit points replace the 0x55 in its record, and the slot byte becomes 0xFF
  // because the actor no longer stands in a slot.
  EXPECT_EQ(psp_load_u16(RECORDS + PLACEMENT_RECORD_HP), 300u);
  EXPECT_EQ(psp_load_u8(RECORDS + PLACEMENT_RECORD_SLOT), 0xFFu);
  // Actor 1, with a nonzero action, and actor 2, with state 2, have their record sequence stepped.
  // Their hit points are not saved: record 1 keeps 0x55.
  EXPECT_EQ(steps, (std::vector<Call>{{CONTEXT, actor(1), steps[0].a2, steps[0].a3},
                                      {CONTEXT, actor(2), steps[1].a2, steps[1].a3}}));
  EXPECT_EQ(psp_load_u16(RECORDS + 60 + PLACEMENT_RECORD_HP), 0x55u);
  EXPECT_EQ(psp_load_u16(RECORDS + 120 + PLACEMENT_RECORD_STATE), 2u);  // more to come: re-armed
  EXPECT_EQ(psp_load_u16(RECORDS + 120 + PLACEMENT_RECORD_HP), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(RECORDS + 180 + PLACEMENT_RECORD_SLOT), 1u);  // not needed: untouched
  EXPECT_EQ(psp_load_u8(RECORDS + 300 + PLACEMENT_RECORD_SLOT), 1u);  // a finished record stays
  EXPECT_TRUE(carried.empty());
  std::vector<u32> released;
  for (const Call& c : releases.all()) released.push_back(c.a1);
  // The numbers are slots, twice the actor's number. Slot 6 is absent because its kind 99 stands
  // after the 0xFFFFFFFF and so isn't needed; actor 4 is released although it has no record.
  EXPECT_EQ(released, (std::vector<u32>{0, 2, 4, 8, 10}));
  EXPECT_EQ(rearms, (std::vector<Call>{{CONTEXT, 41, rearms[0].a2, rearms[0].a3}}));
  std::vector<u32> kinds;
  for (const Call& c : kind_releases.all()) kinds.push_back(c.a1);
  // The three fixed kinds are released first, then the list's kinds up to the 0xFFFFFFFF, with one
  // cache action per kind.
  EXPECT_EQ(kinds, (std::vector<u32>{18, 10, 74, 5, 6, 7, 23}));
  EXPECT_EQ(acts.size(), 7u);
  EXPECT_EQ(lookups.back(), (Call{CONTEXT, 41, 0, 1}));
  // A carrier whose record is live gives its item back first.
  psp_store_u16(RECORDS + 300 + PLACEMENT_RECORD_STATE, 2);
  run(eb::area_objects_teardown::address);
  EXPECT_EQ(carried, (std::vector<Call>{{actor(5), carried[0].a1, carried[0].a2, carried[0].a3}}));
}

// The word at 1376 of a player refers to an actor. It is cleared for a player whose flag bit 0 is
// set and who refers to the given actor, provided that this actor is of kind 18.
TEST_F(AreaResourcesTest, PlayersForgetAKind18Actor) {
  fake_players({0, 1, 2, 3});
  set_actor(0, 18, 0, 0);
  for (u32 p = 0; p < 4; ++p) {
    psp_store_u32(PLAYER + 0x1000 * p + GAME_ACTOR_FLAGS, p == 2 ? 0 : 1);
    psp_store_u32(PLAYER + 0x1000 * p + 1376, p == 0 ? actor(1) : actor(0));
  }
  run(eb::players_forget_actor::address, 0, actor(0));
  // Player 0 refers to another actor and player 2 has flag bit 0 clear, so both keep their word;
  // players 1 and 3 lose it.
  const u32 EXPECTED[] = {actor(1), 0, actor(0), 0};
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(psp_load_u32(PLAYER + 0x1000 * p + 1376), EXPECTED[p]) << p;
  // Player 0 still refers to actor 1, so the word would go if the kind, now 17, were not tested.
  set_actor(1, 17, 0, 0);
  run(eb::players_forget_actor::address, 0, actor(1));
  EXPECT_EQ(psp_load_u32(PLAYER + 1376), actor(1));
}

// Monsters are created from the quest's records. When two are of one family, the second one's size
// class is moved by 200 if the result stays within the bounds.
TEST_F(AreaResourcesTest, MonstersCreatedWithSizeClassesSpread) {
  constexpr u32 RECORDS = 0x08DF5000;
  Calls resets;
  record_into(gt::task_tables_reset::address, resets);
  fake_fn(eb::quest_list_address::address, [this] { reg(R_V0) = reg(R_A1) == 1 ? RECORDS : 0; });
  struct Monster {
    u32 kind, percent, size_class, tracked;
  };
  std::vector<Monster> monsters;
  fake_fn(gt::task_create_actor_from_record::address, [&] {
    const u32 i = (reg(R_A1) - RECORDS) / 60;
    reg(R_V0) = 0;
    // A kind of 0 stands for a creation that fails, so a record can be present and still yield no
    // actor.
    if (i >= monsters.size() || monsters[i].kind == 0) return;
    set_actor(i, monsters[i].kind, 0, 0);
    psp_store_u16(actor(i) + GAME_ACTOR_SIZE_PERCENT, monsters[i].percent);
    psp_store_u16(actor(i) + 1524, monsters[i].size_class);
    reg(R_V0) = actor(i);
  });
  // Kinds 30 and 31 are of one family (first id 7), kind 40 of another; kind 30's bounds.
  psp_store_u16(0x09BC8400 + 6 * 30, 7);
  psp_store_u16(0x09BC8400 + 6 * 31, 7);
  psp_store_u16(0x09BC8400 + 6 * 40, 8);
  struct Case {
    std::vector<Monster> monsters;
    s32 lo, hi;
    std::vector<u32> classes;
    u32 tracked_last;
  };
  // A second monster with the larger percent goes down, 420 to 220, and one with the smaller goes
  // up, 420 to 620. If that leaves the bounds, the class stays. With equal percents down is tried
  // first, then up: with a lower bound of 250, 220 is refused and 620 is taken. In the fifth case
  // the third record is not created, so its class stays 0.
  const std::vector<Case> CASES = {
      {{{30, 100, 300, 1}, {31, 110, 420, 1}}, 0, 1000, {300, 220}, 1},
      {{{30, 100, 300, 1}, {31, 110, 420, 1}}, 250, 1000, {300, 420}, 1},
      {{{30, 110, 300, 1}, {31, 100, 420, 1}}, 0, 1000, {300, 620}, 1},
      {{{30, 110, 300, 1}, {31, 100, 420, 1}}, 0, 600, {300, 420}, 1},
      {{{30, 100, 300, 1}, {31, 100, 420, 1}, {31, 100, 900, 1}}, 0, 1000, {300, 220, 0}, 1},  // the walk ends
      {{{30, 100, 300, 1}, {31, 100, 420, 1}, {40, 100, 900, 1}}, 250, 1000, {300, 620, 900}, 2},
      {{{30, 100, 300, 0}, {40, 100, 420, 0}}, 0, 1000, {300, 420}, 0xFF},
      {{{0, 0, 0, 0}, {30, 100, 300, 1}, {31, 100, 350, 0}}, 0, 1000, {0, 300, 350}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.classes.size() * 1000 + c.classes.back());
    monsters = c.monsters;
    for (u32 i = 0; i < 4; ++i) {
      // Records after the case's monsters get the end mark 0xFFFF, which also covers those left by
      // a longer earlier case.
      psp_store_u16(RECORDS + 60 * i, i < monsters.size() ? 5 : 0xFFFF);
      psp_store_u8(RECORDS + 60 * i + PLACEMENT_RECORD_KIND_BIT, i < monsters.size() ? monsters[i].tracked : 0);
      // Cleared for each case, so that an actor which isn't created shows 0 and not the class of
      // the case before.
      psp_store_u16(actor(i) + 1524, 0);
    }
    // The bounds are those of kind 30, the first monster of the pair, even where the moved monster
    // is of kind 31.
    psp_store_u32(0x089ABD18 + 8 * 30, static_cast<u32>(c.lo));
    psp_store_u32(0x089ABD18 + 8 * 30 + 4, static_cast<u32>(c.hi));
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER, 0);
    resets.clear();
    run(eb::area_monsters_create::address);
    for (u32 i = 0; i < c.classes.size(); ++i) EXPECT_EQ(psp_load_u16(actor(i) + 1524), c.classes[i]) << i;
    // The context keeps the last created monster whose record has a nonzero kind bit, and 0 when
    // there is none.
    EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_SECOND_MONSTER), c.tracked_last == 0xFF ? 0 : actor(c.tracked_last));
    EXPECT_EQ(resets.size(), 1u);
  }
}

// Banks are built from the area's kind list, while the buffer sizes come from the monster queues.
// The three id lists are cleared of repeats before the load.
TEST_F(AreaResourcesTest, SoundBanks) {
  Calls clears;
  std::vector<Call> sets, dedups, loads;
  record_into(eb::sound_monster_bank_clear::address, clears);
  fake_fn(eb::sound_monster_bank_set::address, [&] {
    // Two 16-bit arguments are packed into one word so that a whole call fits into a Call: 1012 |
    // (6123 << 16) is the first id with the second id above it.
    sets.push_back({reg(R_A1), reg(R_A2) | (reg(R_A3) << 16), reg(R_T0) | (reg(R_T1) << 16), reg(R_T2)});
  });
  u32 second_repeated = 0;
  fake_fn(eb::sound_monster_bank_list_dedup::address, [&] {
    // The list's address is kept relative to the stack pointer, which shows where in the caller's
    // frame each list lies.
    dedups.push_back({reg(R_A0), reg(R_A1) - reg(R_SP), reg(R_A2), 0});
    if (reg(R_A2) == 1 && second_repeated) psp_store_u16(reg(R_A1) + 2, 0xFFFF);
    // Just the low byte of the answer counts: 0x100 must read as "not repeated" and 0x101 as
    // "repeated".
    reg(R_V0) = reg(R_A2) == 1 ? 0x100 | second_repeated : 0;
  });
  std::vector<u32> sizes, lists;
  fake_fn(eb::sound_monster_banks_load::address, [&] {
    loads.push_back({reg(R_A1), reg(R_T2), reg(R_T3), psp_load_u16(reg(R_A3) + 2)});
    // The whole four-entry lists, the unused entries too.
    lists.clear();
    for (const u32 list : {reg(R_A2), reg(R_A3), reg(R_T0)}) {
      for (u32 k = 0; k < 4; ++k) lists.push_back(psp_load_u16(list + 2 * k));
    }
    for (u32 k = 0; k < 4; ++k) lists.push_back(psp_load_u8(reg(R_T1) + k));
    // The ninth argument: the word at the caller's sp+0.
    for (u32 k = 0; k < 4; ++k) sizes.push_back(psp_load_u32(psp_load_u32(reg(R_SP)) + 4 * k));
    EXPECT_EQ(psp_load_u16(CONTEXT + 1472), 7u);  // read before it is updated
  });
  fake_fn(eb::quest_list_address::address, [this] { reg(R_V0) = kind_list; });
  for (const u32 kind : {12u, 30u, 40u}) {
    psp_store_u16(0x09BC8400 + 6 * kind, kind + 1000);
    psp_store_u16(0x09BC8400 + 6 * kind + 2, 6111 + kind);
    psp_store_u16(0x09BC8400 + 6 * kind + 4, kind + 3000);
  }
  // The ids in this table are signed 16-bit values at a stride of 4 bytes: 0xFFF6 reaches the bank
  // call as 0xFFFFFFF6.
  psp_store_u16(0x089A8278, 0xFFF6);
  psp_store_u16(0x089A8278 + 4, 11);
  queue(0, {12, 40});
  queue(1, {30, 12});  // a smaller file after the largest keeps the largest
  psp_store_u16(CONTEXT + 1472, 7);
  // The walk ends at the 0xFFFFFFFF, so kind 40 gets no bank, though it still counts for queue 0's
  // size.
  set_kinds({12, 30, 0xFFFFFFFF, 40});
  run(eb::monster_sound_banks_setup::address);
  EXPECT_EQ(clears.size(), 2u);
  EXPECT_EQ(sets, (std::vector<Call>{{0xFFFFFFF6, 1012 | (6123u << 16), 3012 | (12u << 16), 0},
                                     {11, 1030 | (6141u << 16), 3030 | (30u << 16), 1}}));
  EXPECT_EQ(dedups.size(), 3u);
  EXPECT_EQ(dedups[0].a1, 120u);
  EXPECT_EQ(dedups[1].a1, 112u);
  EXPECT_EQ(dedups[2].a1, 104u);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], (Call{0x089A8278, 2, 0, 6141}));
  // Queue 0 has kinds 12 and 40, so the larger of 1200 and 4000; queue 1 has 30 and 12, so 3000.
  EXPECT_EQ(sizes, (std::vector<u32>{4000, 3000, 0, 0}));  // the largest second-id file per queue
  // Unused entries of the three id lists hold 0xFFFF, those of the kind bytes hold 0.
  EXPECT_EQ(lists, (std::vector<u32>{1012, 1030, 0xFFFF, 0xFFFF, 6123, 6141, 0xFFFF, 0xFFFF, 3012, 3030, 0xFFFF,
                                     0xFFFF, 12, 30, 0, 0}));
  // The bank count is stored after the load, which still saw the 7 of the previous setup.
  EXPECT_EQ(psp_load_u16(CONTEXT + 1472), 2u);
  // The second bank repeats the first's second id: queue 1's size is 0.
  second_repeated = 1;
  sizes.clear();
  psp_store_u16(CONTEXT + 1472, 7);
  run(eb::monster_sound_banks_setup::address);
  EXPECT_EQ(sizes, (std::vector<u32>{4000, 0, 0, 0}));
  EXPECT_EQ(loads[1].a3, 0xFFFFu);
  // Two banks of one kind count as one.
  set_kinds({12, 12, 0xFFFFFFFF});
  sizes.clear();
  psp_store_u16(CONTEXT + 1472, 7);
  run(eb::monster_sound_banks_setup::address);
  EXPECT_EQ(loads[2].a1, 1u);
  EXPECT_EQ(psp_load_u16(CONTEXT + 1472), 1u);
  // No list, or a first word of -1: nothing at all.
  clears.clear();
  for (const u32 none : {0u, 1u}) {
    kind_list = none == 0 ? 0 : KIND_LIST;
    psp_store_u32(KIND_LIST, 0xFFFFFFFF);
    psp_store_u16(CONTEXT + 1472, 7);
    run(eb::monster_sound_banks_setup::address);
    // The old count stays at 7, so leaving early must not store a count of 0.
    EXPECT_EQ(psp_load_u16(CONTEXT + 1472), 7u);
  }
  EXPECT_TRUE(clears.empty());
  EXPECT_EQ(loads.size(), 3u);
}

// The buffer sizes' address goes to the sound manager as the ninth argument, the word at the
// caller's sp+0 (the callee reads it there; a word elsewhere leaves sp+0 the dead stack's).
TEST_F(AreaResourcesTest, SoundBankSizesPassedInTheFirstStackWord) {
  u32 word0 = 0, frame = 0;
  const u32 others[] = {eb::sound_monster_bank_clear::address, eb::sound_monster_bank_set::address,
                        eb::sound_monster_bank_list_dedup::address};
  for (const u32 fn : others) fake_fn(fn, [] {});
  fake_fn(eb::sound_monster_banks_load::address, [&] {
    // The word is read inside the fake, while the caller's frame is still in use; after the run
    // the stack pointer has moved on.
    word0 = psp_load_u32(reg(R_SP));
    frame = reg(R_SP);
  });
  fake_fn(eb::quest_list_address::address, [this] { reg(R_V0) = kind_list; });
  psp_store_u16(KIND_RESOURCE_IDS + 6 * 12 + 2, 6111 + 12);
  queue(0, {12});
  set_kinds({12, 0xFFFFFFFF});
  run(eb::monster_sound_banks_setup::address);
  ASSERT_NE(frame, 0u);
  // Four words from offset 84 end at 100, below the id lists, the lowest of which starts at 104.
  EXPECT_EQ(word0, frame + 84);  // the frame's four sizes
  EXPECT_EQ(psp_load_u32(word0), 1200u);  // queue 0's largest second-id file, kind 12's
}

}  // namespace
