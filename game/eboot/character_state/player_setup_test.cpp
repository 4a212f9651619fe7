// Creating and removing characters, the loading steps of models and voice banks, and the
// players' files in the file cache.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses picked by the tests for the objects the code under test works on. SetUp stores
// the game state, pool, cache and sound addresses in the global pointer cells, while the manager
// is passed in a0. The tests then fill in fields by offset, run one guest function and check both
// the memory it left and the calls it made.
constexpr u32 MANAGER = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 POOL = 0x08C00000;
constexpr u32 CACHE = 0x08BF0000;
constexpr u32 SOUND = 0x08D10000;
constexpr u32 EQUIP_DATA = 0x08D20000;
constexpr u32 VTABLE = 0x08D30000;
// Stand for virtual methods: these addresses go into the fake vtable and are faked like ordinary
// functions, so a virtual call shows up in the call log under its own address.
constexpr u32 VT_FIRST = 0x08D40000, VT_SECOND = 0x08D40100, VT_DESTROY = 0x08D40200;

// The records are 140 bytes apart and start 48 bytes into the game state, so record(1) is
// GAME_STATE + 188. A non-zero first byte marks the player as present.
u32 record(u32 n) { return GAME_STATE + 48 + 140 * n; }
// The manager holds six character pointers at +12 to +35 and then one state word per player from
// +36. The word at +60, straight after the six states, is the cursor of the steps that go over the
// players.
u32 state(u32 n) { return MANAGER + 36 + 4 * n; }

// One logged call in a form that can be compared whole. Where a register carries no argument worth
// checking, the expected value is copied from the log itself, so that field always matches.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// Replaces the callees of the creation and removal code with fakes, so that the order of the calls
// and the memory effects can be checked without real models or a real heap. Fakes made with
// fake_logged appear in call_log; those made with fake_fn do not, which is why the expected
// sequences leave out the slot search and the placement new.
class PlayerSetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MEMORY_OBJECT_PTR, POOL);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(0x08A62C54, EQUIP_DATA);
    // The offsets are those the code calls through: +8 on removal, and +16 and +72 in that order
    // during creation.
    psp_store_u32(VTABLE + 8, VT_DESTROY);
    psp_store_u32(VTABLE + 16, VT_FIRST);
    psp_store_u32(VTABLE + 72, VT_SECOND);
    // These need no result and leave memory alone. In particular the fake slot clear does not
    // write the slot, so the zero that the removal tests find there comes from the function under
    // test.
    for (u32 fn : std::initializer_list<u32>{
             eb::memset::address, eb::heap_free::address, eb::character_part_models_build::address,
             eb::character_slot6_model_build::address, eb::character_part_models_free::address,
             eb::character_slot6_model_free::address, eb::character_model_colour_apply::address,
             eb::player_equip_bytes_refresh::address, eb::player_manager_slot_clear::address,
             eb::file_entry_load::address, eb::resource_record_release::address, VT_FIRST, VT_SECOND,
             VT_DESTROY, eb::sound_voice_request::address})
      fake_logged(fn);
    // Answers with the lowest of the six slots that holds zero, or -1 when none is free. Creation
    // asks for this when it is given slot -1.
    fake_fn(eb::player_manager_free_slot_find::address, [this] {
      guest_regs.r[R_V0] = 0xFFFFFFFF;
      for (u32 n = 0; n < 6; ++n)
        if (psp_load_u32(MANAGER + 12 + 4 * n) == 0) {
          guest_regs.r[R_V0] = n;
          break;
        }
    });
    // Hands out blocks 0x2000 bytes apart, more than the largest object here (5648 bytes), so
    // characters never overlap. A test makes allocation fail by setting next_block to 0, and it
    // then stays 0.
    fake_logged(eb::heap_alloc::address, "", [this] {
      guest_regs.r[R_V0] = next_block;
      if (next_block) next_block += 0x2000;
    });
    fake_fn(eb::placement_new_08864544::address, [] { guest_regs.r[R_V0] = guest_regs.r[R_A1]; });
    // The fake constructors write the vtable pointer into the first word, since the virtual calls
    // that follow creation and those made on removal read it. With construct_fails set they return
    // 0, although the block was allocated.
    for (u32 fn : std::initializer_list<u32>{game::lobby_task::lobby_player_character_construct::address,
                   eb::resident_player_character_construct::address,
                   game::game_task::game_task_player_character_construct::address})
      fake_logged(fn, "", [this, fn] {
        psp_store_u32(guest_regs.r[R_A0], VTABLE);
        guest_regs.r[R_V0] = construct_fails ? 0 : guest_regs.r[R_A0];
      });
    // Writes the slot for real, because later removals find the character through the manager.
    fake_logged(eb::player_manager_slot_set::address, "", [this] {
      psp_store_u32(MANAGER + 12 + 4 * guest_regs.r[R_A2], guest_regs.r[R_A1]);
    });
  }
  // The logged calls with a0-a3.
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.arg(0), c.arg(1), c.arg(2), c.arg(3)});
    return out;
  }
  // Keeps the calls to one function in their order, for checks that should not depend on what else
  // was logged.
  std::vector<Call> only(u32 fn) const {
    std::vector<Call> out;
    for (const Call& c : log())
      if (c.fn == fn) out.push_back(c);
    return out;
  }
  // Calls a guest function with the manager in a0 and one argument in a1, and gives back v0. For
  // functions without a result the return value means nothing and is dropped.
  u32 run(u32 fn, u32 a1 = 0) {
    reg(R_A0) = MANAGER;
    reg(R_A1) = a1;
    call(fn);
    return reg(R_V0);
  }
  // The pool keeps arrays of first and last pointers. Offset 8 is word 2, the same number that
  // creation stores at +448 of the character.
  static u32 head() { return psp_load_u32(POOL + MODEL_MEMORY_LIST_FIRST + 8); }
  static u32 tail() { return psp_load_u32(POOL + MODEL_MEMORY_LIST_LAST + 8); }
  static u32 count() { return psp_load_u32(POOL + MODEL_MEMORY_OBJECT_COUNT); }
  u32 next_block = 0x09000000;
  bool construct_fails = false;
};

TEST_F(PlayerSetupTest, CreateChoosesTheClassByMode) {
  struct Case { u32 mode, constructor, size; };
  // Bit 0 decides for the lobby class even with bit 3 also set (0x9), while 0x48, which has bit 3
  // too, gives the resident class. With 0x2 or no flags the game task class is taken. The sizes
  // differ, so a wrong pairing of class and size would be caught as well.
  const Case cases[] = {
      {0x9, game::lobby_task::lobby_player_character_construct::address, 4384},
      {0x1, game::lobby_task::lobby_player_character_construct::address, 4384},
      {0x20, eb::resident_player_character_construct::address, 4336},
      {0x48, eb::resident_player_character_construct::address, 4336},
      {0x2, game::game_task::game_task_player_character_construct::address, 4544},
      {0x0, game::game_task::game_task_player_character_construct::address, 4544},
  };
  for (const Case& c : cases) {
    call_log.clear();
    // Empties the slots between rounds, so the check of slot 3 at +24 (12 + 4 * 3) cannot pass on
    // the pointer left by the round before.
    for (u32 n = 0; n < 6; ++n) psp_store_u32(MANAGER + 12 + 4 * n, 0);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.mode);
    // Must be read before the call, because the fake allocator moves next_block on.
    const u32 block = next_block;
    EXPECT_EQ(run(eb::player_character_create::address, 3), block);
    EXPECT_EQ(only(eb::heap_alloc::address),
              (std::vector<Call>{{eb::heap_alloc::address, POOL + 0x80000, c.size, 16, log()[0].a3}}));
    EXPECT_EQ(only(eb::memset::address)[0].a2, c.size);
    EXPECT_EQ(only(c.constructor).size(), 1u) << c.mode;
    EXPECT_EQ(psp_load_u32(MANAGER + 24), block);
  }
}

TEST_F(PlayerSetupTest, CreateBuildsSetsUpAndPlacesTheCharacter) {
  // Slots 0 and 1 are taken by dummy values, which are only tested against zero. The search for
  // slot -1 therefore ends at slot 2.
  psp_store_u32(MANAGER + 12, 0x1);
  psp_store_u32(MANAGER + 16, 0x1);
  // The cache entry of a player is the slot number plus one, at 12 bytes an entry, so slot 2 reads
  // entry 3. As that entry is loaded, its pointer at +4 is copied to +428 of the character.
  psp_store_u16(CACHE + 12 * 3, FILE_CACHE_ENTRY_LOADED);
  psp_store_u32(CACHE + 12 * 3 + 4, 0x08E00000);
  const u32 x = next_block;
  EXPECT_EQ(run(eb::player_character_create::address, 0xFFFFFFFF), x);
  EXPECT_EQ(psp_load_u32(x + 428), 0x08E00000u);
  EXPECT_EQ(psp_load_u16(x + 486), 2u);
  // The models must exist before the two virtual calls and the colour step run, and the character
  // enters its slot last, when it is fully set up.
  const std::vector<u32> order = {eb::heap_alloc::address, eb::memset::address,
                                  game::game_task::game_task_player_character_construct::address,
                                  eb::character_part_models_build::address, eb::character_slot6_model_build::address,
                                  VT_FIRST, VT_SECOND, eb::character_model_colour_apply::address,
                                  eb::player_equip_bytes_refresh::address, eb::player_manager_slot_set::address};
  ASSERT_EQ(call_log.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(log()[i].fn, order[i]) << i;
  EXPECT_EQ(log()[3], (Call{order[3], POOL, x, 2, log()[3].a3}));
  EXPECT_EQ(log()[4].a2, 2u);
  for (std::size_t i = 5; i < 9; ++i) EXPECT_EQ(log()[i].a0, x);
  EXPECT_EQ(log()[9], (Call{order[9], MANAGER, x, 2, log()[9].a3}));
}

TEST_F(PlayerSetupTest, CreateFailures) {
  // With no free slot, creation gives up before it allocates, so nothing is logged.
  for (u32 n = 0; n < 6; ++n) psp_store_u32(MANAGER + 12 + 4 * n, 1);
  EXPECT_EQ(run(eb::player_character_create::address, 0xFFFFFFFF), 0u);
  EXPECT_TRUE(call_log.empty());
  next_block = 0;
  EXPECT_EQ(run(eb::player_character_create::address, 1), 0u);   // an occupied slot is not tested
  // The one call is the allocation itself: a null block is neither cleared nor constructed.
  EXPECT_EQ(call_log.size(), 1u);
  next_block = 0x09000000;
  construct_fails = true;
  call_log.clear();
  EXPECT_EQ(run(eb::player_character_create::address, 1), 0u);
  // A failed constructor must hand the block back to the same heap it came from, or the memory
  // would be lost. Linking comes after this point, so the list and its count stay as they were.
  EXPECT_EQ(only(eb::heap_free::address), (std::vector<Call>{{eb::heap_free::address, POOL + 0x80000, 0x09000000, only(eb::heap_free::address)[0].a2, only(eb::heap_free::address)[0].a3}}));
  EXPECT_TRUE(only(eb::character_part_models_build::address).empty());
  EXPECT_EQ(head(), 0u);
  EXPECT_EQ(count(), 0u);
}

TEST_F(PlayerSetupTest, ListLinksAcrossCreationAndRemoval) {
  // Starts the count at 5 to show that it is raised and lowered by one and never recomputed from
  // the list: two creations give 7.
  psp_store_u32(POOL + MODEL_MEMORY_OBJECT_COUNT, 5);
  psp_store_u16(CACHE + 12 * 1, FILE_CACHE_ENTRY_LOADING);    // still loading: +428 not written
  psp_store_u32(CACHE + 12 * 1 + 4, 0x08E00000);
  const u32 a = run(eb::player_character_create::address, 0);
  const u32 b = run(eb::player_character_create::address, 1);
  EXPECT_EQ(psp_load_u32(a + 428), 0u);
  // New characters go to the end. The word at +452 points to the next character and +456 to the
  // previous one, so after two creations a is the head and b the tail.
  EXPECT_EQ(head(), a);
  EXPECT_EQ(tail(), b);
  EXPECT_EQ(psp_load_u32(b + 456), a);
  EXPECT_EQ(psp_load_u32(a + 452), b);
  EXPECT_EQ(psp_load_u32(a + 448), 2u);
  EXPECT_EQ(count(), 7u);
  const u32 c = run(eb::player_character_create::address, 2);

  // Clears the log so that the indices used in the expected calls below count from the first call
  // of the removal.
  call_log.clear();
  run(eb::player_character_remove::address, 1);   // the middle
  EXPECT_EQ(psp_load_u32(a + 452), c);
  EXPECT_EQ(psp_load_u32(c + 456), a);
  EXPECT_EQ(count(), 7u);
  EXPECT_EQ(psp_load_u32(MANAGER + 16), 0u);
  // The order matters: the character leaves the manager first, then its models are freed while the
  // object is still whole, then the destroy method runs with 1 as its argument. The block goes
  // back to the heap last, since the earlier steps still use it.
  const std::vector<Call> want = {
      {eb::player_manager_slot_clear::address, MANAGER, b, log()[0].a2, log()[0].a3},
      {eb::character_part_models_free::address, POOL, b, log()[1].a2, log()[1].a3},
      {eb::character_slot6_model_free::address, POOL, b, log()[2].a2, log()[2].a3},
      {VT_DESTROY, b, 1, log()[3].a2, log()[3].a3},
      {eb::heap_free::address, POOL + 0x80000, b, log()[4].a2, log()[4].a3},
  };
  EXPECT_EQ(log(), want);
  run(eb::player_character_remove::address, 2);   // the last
  EXPECT_EQ(tail(), a);
  EXPECT_EQ(psp_load_u32(a + 452), 0u);
  run(eb::player_character_remove::address, 0);   // the only one: the tail is kept
  EXPECT_EQ(head(), 0u);
  EXPECT_EQ(tail(), a);
  EXPECT_EQ(count(), 5u);
  // An empty list is recognised by its head. The tail still names the removed a, so linking by the
  // tail would put a freed character into +456 of the new one.
  const u32 d = run(eb::player_character_create::address, 3);
  EXPECT_EQ(head(), d);
  EXPECT_EQ(psp_load_u32(d + 456), 0u);
}

TEST_F(PlayerSetupTest, RemoveOfTheFirstAndOfAnUnlinkedCharacter) {
  const u32 a = run(eb::player_character_create::address, 0);
  const u32 b = run(eb::player_character_create::address, 1);
  run(eb::player_character_remove::address, 0);
  EXPECT_EQ(head(), b);
  EXPECT_EQ(psp_load_u32(b + 456), 0u);
  EXPECT_EQ(count(), 1u);
  // Unlinked while another heads the list: no list word and no count changes.
  const u32 loose = 0x09100000;
  psp_store_u32(loose, VTABLE);
  psp_store_u32(loose + 448, 2);
  psp_store_u32(MANAGER + 20, loose);
  call_log.clear();
  run(eb::player_character_remove::address, 2);
  EXPECT_EQ(head(), b);
  EXPECT_EQ(tail(), b);
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(only(VT_DESTROY).size(), 1u);
  EXPECT_EQ(only(eb::heap_free::address)[0].a1, loose);
  (void)a;
}

TEST_F(PlayerSetupTest, CreateAllAndRemoveAll) {
  // Presence is any non-zero byte, so 7 counts like 1. The record number becomes the slot number:
  // players 0 and 2 land in slots 0 and 2, and the gap at 1 is not closed up.
  psp_store_u8(record(0), 1);
  psp_store_u8(record(2), 7);
  run(eb::player_characters_create_all::address);
  const auto set = only(eb::player_manager_slot_set::address);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].a2, 0u);
  EXPECT_EQ(set[1].a2, 2u);
  call_log.clear();
  run(eb::player_characters_remove_all::address);
  // Two destroy calls for six slots: empty slots are passed over.
  EXPECT_EQ(only(VT_DESTROY).size(), 2u);
  EXPECT_EQ(psp_load_u32(MANAGER + 12), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 20), 0u);
}

// --- Loading steps ---------------------------------------------------------------------------

class PlayerLoadingTest : public PlayerSetupTest {
 protected:
  void SetUp() override {
    PlayerSetupTest::SetUp();
    // One code address for each of the eight states of the model step. States 1 to 5 share a
    // target, while 0, 6 and 7 have their own. The table is read from guest memory, so the test
    // has to supply it.
    const u32 steps[8] = {0x088dbc44, 0x088dbc58, 0x088dbc58, 0x088dbc58, 0x088dbc58, 0x088dbc58, 0x088dbcec, 0x088dbd28};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x0893249C + 4 * i, steps[i]);
    // Several fakes return more bits than the code should pass on. Here 0xAB0100 plus the part
    // number must arrive as 0x100 plus the part number, and the row byte 0x1F2 below must arrive
    // as 0xF2.
    fake_fn(eb::player_record140_dispatch::address, [] { guest_regs.r[R_V0] = 0xAB0000 + 0x100 + guest_regs.r[R_A2]; });
    fake_fn(eb::player_record_row_byte_get::address, [] { guest_regs.r[R_V0] = 0x1F2; });
    fake_fn(eb::player_record_byte18_get::address, [] { guest_regs.r[R_V0] = 0x33; });
    fake_fn(eb::player_part_choice_get::address, [] { guest_regs.r[R_V0] = 1; });
    fake_fn(eb::game_data_record_byte97::address, [this] { guest_regs.r[R_V0] = byte97; });
    // Records seven arguments in its own list, as a Call holds only four. It stays out of
    // call_log, which therefore starts with the slot 6 load in the walk through the states.
    fake_fn(eb::player_part_model_load::address, [this] {
      parts.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3], guest_regs.r[R_T0],
                       guest_regs.r[R_T1], guest_regs.r[R_T2], guest_regs.r[R_T3]});
      guest_regs.r[R_V0] = ready;
    });
    fake_logged(eb::player_slot6_model_load::address, "", [this] {
      guest_regs.r[R_V0] = ready;
    });
    fake_logged(eb::player_slot7_model_load::address, "", [this] {
      guest_regs.r[R_V0] = ready;
    });
    fake_fn(eb::sound_file_voice_call::address, [this] { guest_regs.r[R_V0] = busy; });
  }
  // Read by the fakes at the time of the call, so a test can change them between steps. The load
  // fakes return ready, and a non-zero busy keeps the sound step waiting.
  u32 ready = 1, busy = 0, byte97 = 0x10005;
  std::vector<std::vector<u32>> parts;
};

TEST_F(PlayerLoadingTest, ModelMachineWalksTheEightSlots) {
  psp_store_u8(record(1), 1);
  psp_store_u8(record(1) + 16, 4);
  std::vector<u32> answers, states;
  // One call does one state. The first seven answer 0 and raise the state; the eighth loads slot
  // 7, answers 1 and puts the state back to 0 for the next use.
  for (u32 i = 0; i < 8; ++i) {
    answers.push_back(run(eb::player_slot_model_load_step::address, 1));
    states.push_back(psp_load_u32(state(1)));
  }
  EXPECT_EQ(answers, (std::vector<u32>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(states, (std::vector<u32>{1, 2, 3, 4, 5, 6, 7, 0}));
  ASSERT_EQ(parts.size(), 6u);
  for (u32 s = 0; s < 6; ++s)
    EXPECT_EQ(parts[s], (std::vector<u32>{1, 4, s, 0x100 + s, 0xF2, 0x33, 1})) << s;
  // The 5 is the low part of byte97, 0x10005. Slot 7 instead gets the byte at +16 of the record,
  // 4, and the cut row byte 0xF2.
  EXPECT_EQ(only(eb::player_slot6_model_load::address),
            (std::vector<Call>{{eb::player_slot6_model_load::address, POOL, 1, 5, log()[0].a3}}));
  EXPECT_EQ(only(eb::player_slot7_model_load::address),
            (std::vector<Call>{{eb::player_slot7_model_load::address, POOL, 1, 4, 0xF2}}));
}

TEST_F(PlayerLoadingTest, ModelMachineWaitsAndSkips) {
  psp_store_u8(record(0), 1);
  ready = 0x100;   // the low byte is not 1
  // Covers a state from each of the four jump targets. While the load is not ready the answer is 0
  // and the state stays, so the next call asks for the same part again.
  for (u32 s : {0u, 3u, 6u, 7u}) {
    psp_store_u32(state(0), s);
    EXPECT_EQ(run(eb::player_slot_model_load_step::address, 0), 0u);
    EXPECT_EQ(psp_load_u32(state(0)), s);
  }
  parts.clear();
  // States outside 0 to 7 count as finished and load nothing. The value -1 checks that a negative
  // state does not index the jump table.
  for (u32 s : {8u, 0xFFFFFFFFu}) {
    psp_store_u32(state(0), s);
    EXPECT_EQ(run(eb::player_slot_model_load_step::address, 0), 1u);
  }
  EXPECT_TRUE(parts.empty());
  psp_store_u32(state(2), 0);
  EXPECT_EQ(run(eb::player_slot_model_load_step::address, 2), 1u);   // absent
  EXPECT_EQ(psp_load_u32(state(2)), 0u);
  EXPECT_TRUE(parts.empty());
}

TEST_F(PlayerLoadingTest, StepsOverAllPlayers) {
  // With no player present, each of the first four calls passes one player and answers 0. The
  // fifth finds the cursor at 4, answers 1 and resets it, and the sixth begins again, leaving 1.
  // Both functions use the same cursor at +60, hence the reset between them.
  for (u32 fn : std::initializer_list<u32>{eb::player_models_load_step::address, eb::player_sounds_load_step::address}) {
    std::vector<u32> answers;
    for (u32 i = 0; i < 6; ++i) answers.push_back(run(fn));
    EXPECT_EQ(answers, (std::vector<u32>{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(psp_load_u32(MANAGER + 60), 1u);
    psp_store_u32(MANAGER + 60, 0);
  }
  psp_store_u8(record(0), 1);
  ready = 0;
  run(eb::player_models_load_step::address);
  run(eb::player_models_load_step::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 60), 0u);   // player 0 not finished: the cursor stays
  psp_store_u32(MANAGER + 60, 0xFFFFFFFF);     // a negative cursor counts as below 4
  run(eb::player_models_load_step::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 60), 0u);
}

TEST_F(PlayerLoadingTest, SoundMachine) {
  psp_store_u8(record(1), 1);
  psp_store_u8(record(1) + 16, 2);
  psp_store_u8(record(1) + 17, 3);
  struct Case { u32 v, row; u32 a, b; };
  // Some values of v have a fixed pair; for 170 the row byte decides as well: row 0 gives 4766 and
  // 4767, row 2 gives 4764 and 4765. The last case, 7, has no fixed pair and takes the values from
  // the table filled below.
  const Case cases[] = {
      {111, 1, 4764, 4765}, {170, 0, 4766, 4767}, {170, 2, 4764, 4765}, {389, 0, 4769, 4768},
      {390, 0, 4771, 4770}, {535, 0, 4773, 4772}, {536, 0, 4775, 4774}, {7, 2, 0x5A5A, 0x6B6B},
  };
  // Row 2 of a table with 68 bytes a row. The further 12 bytes are 4 * 3, with 3 being the value
  // stored at +17 of the record, and the two halfwords of a pair lie side by side.
  psp_store_u16(0x089AA140 + 68 * 2 + 12, 0x5A5A);
  psp_store_u16(0x089AA142 + 68 * 2 + 12, 0x6B6B);
  for (const Case& c : cases) {
    call_log.clear();
    byte97 = c.v;
    psp_store_u8(record(1) + 16, c.row);
    // This table has 4 bytes for each v, a halfword for each list. For v = 7 the lists begin with
    // 0x1007 and 0x2007.
    psp_store_u16(0x089A989C + 4 * c.v, 0x1000 + c.v);
    psp_store_u16(0x089A989E + 4 * c.v, 0x2000 + c.v);
    psp_store_u32(state(1), 0);
    std::vector<u32> lists;
    // Registers 2 and 3 hold pointers to halfword pairs, so the contents are copied while the call
    // is running and not looked up from the log later. The fake is set anew each round because it
    // refers to that round's list.
    fake_logged(eb::sound_voice_request::address, "", [&] {
      lists = {psp_load_u16(guest_regs.r[R_A2]), psp_load_u16(guest_regs.r[R_A2] + 2),
               psp_load_u16(guest_regs.r[R_A3]), psp_load_u16(guest_regs.r[R_A3] + 2), guest_regs.r[R_T0],
               guest_regs.r[R_T1]};
    });
    EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 1), 0u);
    EXPECT_EQ(psp_load_u32(state(1)), 1u);
    ASSERT_EQ(only(eb::sound_voice_request::address).size(), 1u);
    EXPECT_EQ(log()[0].a0, SOUND);
    EXPECT_EQ(log()[0].a1, 3u);
    EXPECT_EQ(lists, (std::vector<u32>{0x1000 + c.v, c.a, 0x2000 + c.v, c.b, 4695, 2})) << c.v;
  }
  // State 1 only waits: busy keeps it there with answer 0, and once the sound file is idle it
  // answers 1 and returns to 0. Another state, such as 5, answers 1 and is left unchanged.
  busy = 1;
  EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 1), 0u);
  EXPECT_EQ(psp_load_u32(state(1)), 1u);
  busy = 0;
  EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 1), 1u);
  EXPECT_EQ(psp_load_u32(state(1)), 0u);
  psp_store_u32(state(1), 5);
  EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 1), 1u);
  EXPECT_EQ(psp_load_u32(state(1)), 5u);

  call_log.clear();
  psp_store_u32(state(1), 0);
  // With bit 0 of the mode flags set, the step reports finished at once and requests no voices,
  // even though the player is present.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x1);
  EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 1), 1u);
  EXPECT_TRUE(call_log.empty());
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0);
  EXPECT_EQ(run(eb::player_slot_sound_load_step::address, 4), 1u);   // absent
  EXPECT_TRUE(call_log.empty());
}

// --- Player files ----------------------------------------------------------------------------

TEST_F(PlayerLoadingTest, PlayerFilesAndTheSharedPack) {
  psp_store_u8(record(0), 1);
  psp_store_u8(record(3), 1);
  // Two cuts are checked in one chain. The table lookup must be asked for 0x20, and its answer
  // 0x107 must be used as 7, which selects the halfword at 2 * 7 = 14.
  byte97 = 0x10020;
  u32 asked = 0;
  fake_fn(eb::equip_byte_table_get::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
    asked = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = 0x107;
  });
  psp_store_u16(0x089B6540 + 14, 0x1D1D);
  run(eb::player_slot_files_load_all::address);
  EXPECT_EQ(asked, 0x20u);
  // Players 0 and 3 load into cache entries 1 and 4, the same slot plus one that creation reads.
  EXPECT_EQ(only(eb::file_entry_load::address),
            (std::vector<Call>{{eb::file_entry_load::address, CACHE, 1, 0x1D1D, 0},
                               {eb::file_entry_load::address, CACHE, 4, 0x1D1D, 0}}));
  call_log.clear();
  run(eb::player_slot_file_load::address, 3);  // one player on its own: the caller's s0 kept
  EXPECT_EQ(only(eb::file_entry_load::address),
            (std::vector<Call>{{eb::file_entry_load::address, CACHE, 4, 0x1D1D, 0}}));
  call_log.clear();
  // Releasing goes by the filled manager slots, not by the records: slots 1 and 2 release entries
  // 2 and 3, though the records name players 0 and 3.
  psp_store_u32(MANAGER + 16, 1);
  psp_store_u32(MANAGER + 20, 1);
  run(eb::player_slot_files_release_all::address);
  EXPECT_EQ(only(eb::resource_record_release::address),
            (std::vector<Call>{{eb::resource_record_release::address, CACHE, 2, log()[0].a2, log()[0].a3},
                               {eb::resource_record_release::address, CACHE, 3, log()[1].a2, log()[1].a3}}));
  call_log.clear();
  reg(R_A1) = 5;
  call(eb::player_slot_file_release::address);
  call(eb::shared_pack_file_load::address);
  call(eb::shared_pack_file_release::address);
  ASSERT_EQ(call_log.size(), 3u);
  EXPECT_EQ(log()[0].a1, 6u);
  // The shared pack has the fixed cache entry 8, beyond the entries 1 to 6 of the six player
  // slots.
  EXPECT_EQ(log()[1], (Call{eb::file_entry_load::address, CACHE, 8, 5399, 0}));
  EXPECT_EQ(log()[2].fn, eb::resource_record_release::address);
  EXPECT_EQ(log()[2].a1, 8u);
}

// --- The slot-1 character --------------------------------------------------------------------

class Slot1Test : public PlayerSetupTest {
 protected:
  void SetUp() override {
    PlayerSetupTest::SetUp();
    fake_logged(game::game_task::slot1_character_construct::address, "", [this] {
      psp_store_u32(guest_regs.r[R_A0], VTABLE);
      guest_regs.r[R_V0] = construct_fails ? 0 : guest_regs.r[R_A0];
    });
    // Checks the order from inside the call: in the creation test the list starts empty, so a
    // non-zero head means the character was linked before its model is built.
    fake_logged(eb::character_model_build_from_pack::address, "", [this] {
      EXPECT_EQ(psp_load_u32(POOL + MODEL_MEMORY_LIST_FIRST + 8) != 0, true);   // linked first
    });
  }
};

TEST_F(Slot1Test, CreateLinksBuildsAndPlacesTheCharacter) {
  const u32 x = next_block;
  run(eb::slot1_character_create::address);
  // Shorter than the creation of a player: the model comes from a pack through the manager, and
  // there is no second virtual call, colour step or equipment refresh. The slot is always 1.
  const std::vector<u32> want = {eb::heap_alloc::address, eb::memset::address,
                                 game::game_task::slot1_character_construct::address,
                                 eb::character_model_build_from_pack::address, VT_FIRST,
                                 eb::player_manager_slot_set::address};
  std::vector<u32> got;
  for (const Call& c : log()) got.push_back(c.fn);
  EXPECT_EQ(got, want);
  EXPECT_EQ(log()[0].a1, 5648u);
  EXPECT_EQ(log()[3], (Call{want[3], MANAGER, x, log()[3].a2, log()[3].a3}));
  EXPECT_EQ(log()[5], (Call{want[5], MANAGER, x, 1, log()[5].a3}));
  EXPECT_EQ(psp_load_u16(x + 486), 1u);
  EXPECT_EQ(head(), x);
  EXPECT_EQ(tail(), x);
  EXPECT_EQ(psp_load_u32(x + 448), 2u);
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 16), x);
}

TEST_F(Slot1Test, CreateFailures) {
  next_block = 0;
  run(eb::slot1_character_create::address);
  EXPECT_EQ(call_log.size(), 1u);
  next_block = 0x09000000;
  construct_fails = true;
  call_log.clear();
  // As with players, a failed constructor leads to one free of the block, and the character is
  // neither linked nor put in slot 1.
  run(eb::slot1_character_create::address);
  EXPECT_EQ(only(eb::heap_free::address).size(), 1u);
  EXPECT_EQ(only(eb::heap_free::address)[0].a0, POOL + 0x80000);
  EXPECT_EQ(only(eb::heap_free::address)[0].a1, 0x09000000u);
  EXPECT_TRUE(only(eb::character_model_build_from_pack::address).empty());
  EXPECT_EQ(head(), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 16), 0u);
}

TEST_F(Slot1Test, DestroyUnlinksDestroysAndFrees) {
  const u32 a = run(eb::player_character_create::address, 0);
  run(eb::slot1_character_create::address);
  const u32 x = psp_load_u32(MANAGER + 16);
  call_log.clear();
  // Garbage below the stack top: an unsaved register cannot come back from a stale slot.
  for (u32 o = 4; o <= 256; o += 4) psp_store_u32(GuestTest::STACK_TOP - o, 0xBAD0BAD0);
  run(eb::slot1_character_destroy::address);
  // Unlike the removal of a player, no part models or slot 6 model are freed here; the slot is
  // cleared, then the object is destroyed and its block freed.
  const std::vector<Call> want = {
      {eb::player_manager_slot_clear::address, MANAGER, x, log()[0].a2, log()[0].a3},
      {VT_DESTROY, x, 1, log()[1].a2, log()[1].a3},
      {eb::heap_free::address, POOL + 0x80000, x, log()[2].a2, log()[2].a3},
  };
  EXPECT_EQ(log(), want);
  EXPECT_EQ(psp_load_u32(MANAGER + 16), 0u);
  EXPECT_EQ(tail(), a);
  EXPECT_EQ(psp_load_u32(a + 452), 0u);
  EXPECT_EQ(count(), 1u);

  // In no list: nothing of the lists changes, still destroyed and freed.
  const u32 loose = 0x09100000;
  psp_store_u32(loose, VTABLE);
  psp_store_u32(loose + 448, 2);
  psp_store_u32(MANAGER + 16, loose);
  call_log.clear();
  run(eb::slot1_character_destroy::address);
  EXPECT_EQ(head(), a);
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(only(VT_DESTROY).size(), 1u);
  EXPECT_EQ(only(eb::heap_free::address).size(), 1u);
  // Nothing is checked after this call beyond its return; the log is cleared next.
  call(eb::slot1_character_release_hook::address);

  // An empty slot 1: nothing is destroyed or freed.
  call_log.clear();
  run(eb::slot1_character_destroy::address);
  // The slot clear is still called with slot 1 empty, so the null test must come before the
  // destroy call, which would read a vtable through the pointer.
  EXPECT_EQ(only(eb::player_manager_slot_clear::address).size(), 1u);
  EXPECT_TRUE(only(VT_DESTROY).empty());
  EXPECT_TRUE(only(eb::heap_free::address).empty());
}

TEST_F(Slot1Test, SoundBank) {
  // Just an address to recognise: the fake for the set index checks that it receives the character
  // from slot 1.
  const u32 x = 0x09200000;
  psp_store_u32(MANAGER + 16, x);
  u32 busy = 0;
  fake_fn(game::game_task::character_sound_set_index::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], x);
    guest_regs.r[R_V0] = 0x10003;   // taken as the s16 3
  });
  fake_fn(eb::sound_file_voice_call::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], SOUND);
    guest_regs.r[R_V0] = busy;
  });
  std::vector<u32> lists;
  fake_logged(eb::sound_voice_request::address, "", [&] {
    lists = {psp_load_u16(guest_regs.r[R_A2]), psp_load_u16(guest_regs.r[R_A2] + 2),
             psp_load_u16(guest_regs.r[R_A3]), psp_load_u16(guest_regs.r[R_A3] + 2), guest_regs.r[R_T0],
             guest_regs.r[R_T1]};
  });
  // Set index 3 at 4 bytes a pair gives offset 12. An index that kept the upper bits of 0x10003
  // would read far outside this pair.
  psp_store_u16(0x089ABFE8 + 12, 0x4141);
  psp_store_u16(0x089ABFEA + 12, 0x4242);
  EXPECT_EQ(run(eb::slot1_character_sound_bank_load::address, 1), 0u);
  EXPECT_EQ(psp_load_u32(state(1)), 1u);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(log()[0].a0, SOUND);
  EXPECT_EQ(log()[0].a1, 3u);
  // In each list the first number is fixed and the second comes from the table, 0x4141 for the
  // first list and 0x4242 for the second.
  EXPECT_EQ(lists, (std::vector<u32>{5530, 0x4141, 5529, 0x4242, 5531, 2}));
  busy = 1;
  EXPECT_EQ(run(eb::slot1_character_sound_bank_load::address, 1), 0u);
  EXPECT_EQ(psp_load_u32(state(1)), 1u);
  busy = 0;
  EXPECT_EQ(run(eb::slot1_character_sound_bank_load::address, 1), 1u);
  EXPECT_EQ(psp_load_u32(state(1)), 0u);
  call_log.clear();
  // The state word is the one the player steps use, and the rule is the same: a state other than 0
  // or 1 answers 1, requests nothing and is not reset.
  psp_store_u32(state(1), 2);
  EXPECT_EQ(run(eb::slot1_character_sound_bank_load::address, 1), 1u);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u32(state(1)), 2u);
}

}  // namespace
