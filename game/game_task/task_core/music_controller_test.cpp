// The music controller: the skipped update, the phase override, the finish's fade-ins and voice
// check, each state's waits, requests and next state, and the two area preparation routines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses that stand for the engine's records. SetUp stores them in the pointer globals,
// and they lie at least 0x1000 bytes apart so that field writes to one block do not land in
// another.
constexpr u32 MUSIC = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAY_STATUS = 0x08B20000;
constexpr u32 SLOTS = 0x08B30000;
constexpr u32 AREA_MANAGER = 0x08B40000;
constexpr u32 SOUND_MANAGER = 0x08B50000;
constexpr u32 FILE_SYSTEM = 0x08B60000;
constexpr u32 FS_VTABLE = 0x08B61000;
constexpr u32 FILE_SIZE_OP = 0x08B70000;
constexpr u32 EVENT_OBJECT = 0x08B80000;
constexpr u32 SLOT_RECORD = 0x08B90000;
constexpr u32 PLAYER = 0x08BA0000;
constexpr u32 ACTOR = 0x08D00000;
// The two area ids differ so that a lookup by the wrong one shows up: SetUp writes a music table
// entry for 0x22 alone, while the variant and change-sound tables are keyed by the game state's
// area in these tests.
constexpr u32 AREA = 0x21;        // GameState's current area
constexpr u32 MANAGER_AREA = 0x22;  // the area manager's

// Entry i is the guest handler of state i, for states 0 to 20. States 14 and 15 share the handler
// 0x09a64318, so both wait for the countdown and then go to 16.
constexpr u32 HANDLERS[21] = {0x09a63bb4, 0x09a63c48, 0x09a63d20, 0x09a63e34, 0x09a63e54, 0x09a63ed8, 0x09a63f2c,
                              0x09a63fa4, 0x09a63fdc, 0x09a6405c, 0x09a64098, 0x09a64134, 0x09a642b0, 0x09a642d0,
                              0x09a64318, 0x09a64318, 0x09a64344, 0x09a643ac, 0x09a643f4, 0x09a6443c, 0x09a644a0};

// Lower-case hex without prefix or padding, so every number in an expected log line is hex: "load
// 12 1900" means slot 18, and a volume of 90 reads as "5a".
std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// Runs the guest update routine against fake engine calls. Calls that act on the sound manager
// append their name and argument registers to log, while queries answer from the fixture's fields.
// A test sets the fields and guest records, runs one update, and checks the log, the state and the
// flags.
class MusicControllerTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The guest code finds these records through pointer globals, so the globals must be filled
    // before the first update.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    // The file size operation is a virtual call: the object's first word is its vtable and the
    // function pointer sits at offset 24. Both levels must be in place or the call would not reach
    // the fake at FILE_SIZE_OP.
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    psp_store_u32(FS_VTABLE + 24, FILE_SIZE_OP);
    psp_store_u32(EVENT_OBJECT_PTR, EVENT_OBJECT);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    // The global holds the record that the slot track query receives as its first argument; its
    // fake below checks for this address.
    psp_store_u32(0x08A62D94, SLOT_RECORD);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u16(AREA_MANAGER + AREA_MANAGER_AREA_NUMBER, MANAGER_AREA);
    // The update picks its handler from this table by state number. State 21 has no entry, so
    // tests use it to run the update's common steps without a handler.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(MUSIC_STATE_TABLE + 4 * i, HANDLERS[i]);
    // The area music table entry of the manager's area; empty variant and area sound tables.
    psp_store_u16(AREA_MUSIC_TABLE + 4 * MANAGER_AREA, 0x1900);
    // An entry here is four bytes, the track and then its volume. The 90 comes back as 5a in the
    // expected logs.
    psp_store_u16(AREA_MUSIC_TABLE + 4 * MANAGER_AREA + 2, 90);
    // An area id of 0xFFFF ends the table, so a lookup finds no variant until a test writes
    // entries of its own. The area sound table on the next line ends the same way.
    psp_store_u16(VARIANT_TRACK_TABLE, 0xFFFF);
    psp_store_u16(0x09CE4F10, 0xFFFF);
    psp_store_u16(0x09BB74B0, 0x1A00);  // the actor pick's fallback track
    // The choice takes the per-area table (flag 0x1).
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_FULL_VARIANTS);
    // A recognisable value that shows whether a state wrote the playing track; SlotCheck expects
    // it to survive.
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK, 0x1234);

    // Installs a fake that checks the sound manager is the first argument and logs the name with
    // whatever describe returns. The name and describe are captured by value because the fake runs
    // long after SetUp has returned.
    auto action = [this](u32 address, std::string name, auto describe) {
      fake_fn(address, [this, name, describe] {
        EXPECT_EQ(reg(R_A0), SOUND_MANAGER) << name;
        log.push_back(name + describe());
      });
    };
    // Formats one register when the call happens, with a leading space so that results can be
    // joined. The fakes copy this lambda, since a reference to it would dangle once SetUp ends.
    auto a = [this](int r) { return " " + hex(reg(r)); };
    // Arguments are read from a1 to a3 and go on in t0 and t1, so "start_fading 0 1900 f 5a" shows
    // a1, a2, a3 and t0 in that order.
    action(eb::sound_entry_set_pair_global::address, "fade_out", [a] { return a(R_A1) + a(R_A2); });
    action(eb::sound_request_object_d94::address, "fade_in", [a] { return a(R_A1) + a(R_A2) + a(R_A3); });
    action(eb::sound_record_reset::address, "release", [a] { return a(R_A1); });
    action(eb::sound_request_queue::address, "start", [a] { return a(R_A1) + a(R_A2) + a(R_A3); });
    action(eb::sound_request_object_b::address, "start_fading",
           [a] { return a(R_A1) + a(R_A2) + a(R_A3) + a(R_T0); });
    action(eb::music_parts_play::address, "load", [a] { return a(R_A1) + a(R_A2) + a(R_A3) + a(R_T0) + a(R_T1); });
    action(eb::sound_slot_size_set::address, "size_set", [a] { return a(R_A1) + a(R_A2); });
    action(eb::sound_record_update::address, "record_update", [a] { return a(R_A1) + a(R_A2) + a(R_A3) + a(R_T0); });
    action(eb::voice_op_by_t0::address, "voice_op", [a] { return a(R_A1) + a(R_A2) + a(R_A3) + a(R_T0); });
    action(eb::sound_effect_request::address, "effect", [a] { return a(R_A1) + a(R_A2); });
    // The fixed answer 0x4400 is expected again in the following "size_set 12 4400", which proves
    // that the size is passed on.
    fake_fn(FILE_SIZE_OP, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      log.push_back("size_of " + hex(reg(R_A1)));
      reg(R_V0) = 0x4400;
    });
    // Takes a pointer to the field, not its value, so an answer that a test changes between
    // updates is seen by the next call.
    auto query = [this](u32 address, u32* answer) {
      fake_fn(address, [this, answer] {
        EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
        reg(R_V0) = *answer;
      });
    };
    query(eb::sound_load_busy_class2::address, &busy);
    query(eb::sound_file_voice_call::address, &voice_busy);
    fake_fn(eb::sound_channel_fading::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = fading;
    });
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = phase;
    });
    fake_fn(eb::area_stage_word_444::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      reg(R_V0) = stage_word;
    });
    // The same routine is asked two questions, told apart by a1: argument 1 gates the phase
    // fade-in, the other the voice check. Each has its own answer so the tests can vary them
    // separately.
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = reg(R_A1) == 1 ? kind_switch_1 : kind_switch_0;
    });
    // Counts its calls as well as answering, because the voice check must not ask when an earlier
    // condition has already failed.
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 0xE0u);
      EXPECT_EQ(reg(R_A3), 1u);
      ++voice_queries;
      reg(R_V0) = voice_positive;
    });
    // Logged although it is a query, so the tests can see that it is asked about the requested
    // track before that track is started.
    fake_fn(eb::track_starts_direct::address, [this] {
      EXPECT_EQ(reg(R_A0), MUSIC);
      log.push_back("direct " + hex(reg(R_A1)));
      reg(R_V0) = direct;
    });
    fake_fn(eb::sound_slot_record_track::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOT_RECORD);
      EXPECT_EQ(reg(R_A1), 0x12u);
      reg(R_V0) = slot18_track;
    });
    // Only index 2 gives a player and other indexes give 0, so a rating of 1 is reached only if
    // the routine asks for that index.
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = reg(R_A1) == 2 ? engaged_player : 0; });
    fake_fn(eb::stage_param_by_area::address, [] { kit::reg(R_V0) = 0x77; });
  }

  // The engagement rating the real routine gives: 0 by default, 2 with an engaging actor of the
  // area, 1 with an engaged player in it.
  void engagement(u32 level) {
    // The actor's fields are written at every level, but only level 2 links the actor into the
    // first slot. Its byte at 0x1E8 is 40, the same index used for the kind parameter entry below,
    // and its area must be the game state's area.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS, level == 2 ? ACTOR : 0);
    psp_store_u8(ACTOR + 0x1E8, 40);
    psp_store_u16(ACTOR + 0x29A, AREA);
    psp_store_u8(ACTOR + 0x4B9, 1);
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 40 + 0x5C, 1);
    engaged_player = level == 1 ? PLAYER : 0;
    psp_store_u8(PLAYER + 0x566, 1);
    psp_store_u16(PLAYER + 0x29A, AREA);
  }
  void set_state(u32 s) { psp_store_u32(MUSIC + MUSIC_CONTROLLER_STATE, s); }
  u32 state() { return psp_load_u32(MUSIC + MUSIC_CONTROLLER_STATE); }
  u32 flags() { return psp_load_u32(MUSIC + MUSIC_CONTROLLER_FLAGS); }
  // Runs one update. The log is cleared first, so each expectation covers that update alone, while
  // the state, flags and countdown carry over to the next one.
  void update() {
    log.clear();
    reg(R_A0) = MUSIC;
    run(gt::music_controller_update::address);
  }

  // With the default answers of 0 nothing is fading or loading and no phase is active, so a
  // waiting state moves on at once unless a test raises one of these.
  std::vector<std::string> log;
  u32 fading = 0, busy = 0, voice_busy = 0, phase = 0, stage_word = 0, kind_switch_0 = 0, kind_switch_1 = 0;
  u32 voice_positive = 0, voice_queries = 0, direct = 0, slot18_track = 0, engaged_player = 0;
};

using Log = std::vector<std::string>;

// An event word of 1 returns before anything else. The other inputs are all set to values that
// would change the variant, the state or the log if the update went on.
TEST_F(MusicControllerTest, NothingRunsWhileTheAreaRunsItsOwnMusic) {
  psp_store_u32(EVENT_OBJECT + 0x88, 1);
  set_state(2);
  psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT, 7);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN);
  stage_word = 3;
  phase = 0xFFFFFFFF;
  kind_switch_0 = 1;
  voice_positive = 1;
  update();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT), 7u);
  EXPECT_EQ(flags(), MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN);
  // No call at all, so the skip comes before the variant byte is refreshed.
  EXPECT_EQ(calls(eb::area_stage_word_444::address), 0);
  EXPECT_EQ(voice_queries, 0u);
  // Any other value of the event word runs the machine.
  psp_store_u32(EVENT_OBJECT + 0x88, 2);
  // The phase of -1 moves the machine to state 18, whose handler runs in the same update. Without
  // a fade in progress it would start its track and go on to 19.
  fading = 1;
  update();
  EXPECT_EQ(psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT), 3u);
  EXPECT_EQ(state(), 18u);
}

// The override runs before the state handler. Phase 1 leads to state 15 with a countdown of 80
// when the status has 0x2, 0x10 or 0x80000 together with 0x4; with 0x80000, 0x4 or 0x1 alone it
// fades out and goes to 16. Other nonzero phases fade out and go to 18. A state of 0xFFFFFFFF is
// overridden too, so the state is compared as a signed number.
TEST_F(MusicControllerTest, PhaseOverride) {
  struct Case {
    u32 state, phase, status, next, countdown;
    Log calls;
  } cases[] = {
      {0, 1, 0x2, 15, 80, {}},
      {3, 1, 0x10, 15, 80, {}},
      {14, 1, 0x80004, 15, 80, {}},
      {0xFFFFFFFF, 1, 0x12, 15, 80, {}},
      {9, 1, 0x80000, 16, 5, {"fade_out 0 f"}},
      {9, 1, 0x4, 16, 5, {"fade_out 0 f"}},
      {9, 1, 0x1, 16, 5, {"fade_out 0 f"}},
      {1, 0xFFFFFFFF, 0x2, 18, 5, {"fade_out 0 f"}},
      {1, 2, 0, 18, 5, {"fade_out 0 f"}},
      {15, 0xFFFFFFFF, 0, 15, 5, {}},  // the phase states are left alone
      {21, 1, 0x2, 21, 5, {}},
      {0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 5, {}},  // no handler for a negative state
  };
  fading = 1;  // the phase states' handlers wait in the same update
  for (const Case& c : cases) {
    set_state(c.state);
    phase = c.phase;
    psp_store_u32(PLAY_STATUS + 0x28, c.status);
    // Set to 5 before each case, so a result of 5 means that neither the override nor the update
    // touched the countdown.
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN, 5);
    update();
    EXPECT_EQ(state(), c.next) << c.state << " " << c.status;
    EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN), c.countdown) << c.state << " " << c.status;
    EXPECT_EQ(log, c.calls) << c.state << " " << c.status;
  }
  // Twelve cases but ten queries: in states 15 and 21 the phase is not even asked for.
  EXPECT_EQ(calls(eb::record_mode46_check::address), 10);
}

TEST_F(MusicControllerTest, VariantByteFromTheStageEveryUpdate) {
  set_state(21);
  // Only the low byte of the stage word is kept, so 0x12345 becomes 0x45.
  stage_word = 0x12345;
  update();
  EXPECT_EQ(psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT), 0x45u);
}

// A delay of 0xFFFF is parked: it neither counts down nor fires. Otherwise each update takes one
// off without going below 0, and at 0 the fade-in is sent and flag 0x200 cleared. So 2 becomes 1
// and waits, while 1 becomes 0 and fires. States below 4 fade to the requested volume, 90 or 5a,
// and the others to 7f.
TEST_F(MusicControllerTest, DelayedFadeIn) {
  struct Case {
    u32 delay, state, delay_after;
    Log calls;
    u32 flags_after;
  } cases[] = {
      {0xFFFF, 21, 0xFFFF, {}, 0x200},
      {0, 3, 0, {"fade_in 0 f 5a"}, 0},
      {1, 3, 0, {"fade_in 0 f 5a"}, 0},
      {2, 4, 1, {}, 0x200},
      {1, 4, 0, {"fade_in 0 f 7f"}, 0},
      {1, 0xFFFFFFFF, 0, {"fade_in 0 f 5a"}, 0},  // a negative state is below 4
  };
  // Keeps states 3 and 4 waiting, so the logs contain nothing but the fade-in.
  busy = 1;
  fading = 1;
  for (const Case& c : cases) {
    set_state(c.state);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_VOLUME, 90);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_FADE_IN_DELAY, c.delay);
    update();
    EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_FADE_IN_DELAY), c.delay_after) << c.delay << " " << c.state;
    EXPECT_EQ(log, c.calls) << c.delay << " " << c.state;
    EXPECT_EQ(flags(), c.flags_after) << c.delay << " " << c.state;
  }
  // Without the flag the countdown is not looked at.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, 0);
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_FADE_IN_DELAY, 0);
  update();
  EXPECT_EQ(log, Log{});
}

TEST_F(MusicControllerTest, PhaseFadeInAndVoiceCheck) {
  set_state(21);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_VOLUME, 90);
  // The extra bit 0x1000 shows that the fade-in clears its own flag and leaves the rest.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN | 0x1000);
  kind_switch_1 = 0x100;  // low byte 0: the fade-in waits
  update();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(flags(), MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN | 0x1000u);
  kind_switch_1 = 0x201;
  update();
  EXPECT_EQ(log, Log{"fade_in 0 f 7f"});
  EXPECT_EQ(flags(), 0x1000u);
  // Both fade-ins in one update.
  set_state(2);
  psp_store_u32(EVENT_OBJECT + 0x88, 0);
  // 0x4C marks all three bank slots as requested, so state 2 loads nothing and just moves to 3.
  // The fade-ins come after the handler and see the new state, hence 5a where state 21 gave 7f.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN | MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN | 0x4C);
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_FADE_IN_DELAY, 1);
  update();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(log, (Log{"fade_in 0 f 5a", "fade_in 0 f 5a"}));  // state 3: the requested volume
  EXPECT_EQ(flags(), 0x4Cu);

  // The voice check: every condition is needed.
  set_state(21);
  // The query is made only if bit 0 of the game flags is clear and the low byte of the kind answer
  // is 1, so 0x301 passes and 2 does not. Any nonzero query answer then sends the voice operation.
  struct Case {
    u32 game_flags, kind, positive;
    int queries;
    Log calls;
  } cases[] = {
      {0, 1, 1, 1, {"voice_op 6 e0 1 0"}},
      {0, 0x301, 2, 1, {"voice_op 6 e0 1 0"}},
      {0, 1, 0, 1, {}},
      {0, 2, 1, 0, {}},
      {1, 1, 1, 0, {}},
      {2, 1, 1, 1, {"voice_op 6 e0 1 0"}},
  };
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.game_flags);
    kind_switch_0 = c.kind;
    voice_positive = c.positive;
    voice_queries = 0;
    update();
    EXPECT_EQ(static_cast<int>(voice_queries), c.queries) << c.game_flags << " " << c.kind;
    EXPECT_EQ(log, c.calls) << c.game_flags << " " << c.kind;
  }
}

TEST_F(MusicControllerTest, IdleWaitsForEngagementOrAVariantChange) {
  set_state(0);
  update();
  EXPECT_EQ(state(), 0u);  // variant 0 handled 0
  EXPECT_EQ(log, Log{});
  engagement(1);
  update();
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(log, Log{"fade_out 0 f"});
  // Engagement is dropped again before the variant part, since a rating above 0 would send state 0
  // to state 4.
  engagement(0);
  set_state(0);
  stage_word = 2;
  // The stage gives variant 2 while 1 is the last one handled; this difference is what state 0
  // reacts to.
  psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT_HANDLED, 1);
  psp_store_u8(GAME_STATE + 0x422, 1);  // holds the change off
  update();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(log, Log{});
  psp_store_u8(GAME_STATE + 0x422, 0);
  // The area's change sound 1 -> 2.
  psp_store_u16(0x09CE4F10, AREA);
  // An entry is eight bytes: the area id, then at offset 4 a pointer to the list of changes. The
  // next id, 0xFFFF, ends the table.
  psp_store_u32(0x09CE4F10 + 4, 0x08BB0000);
  psp_store_u32(0x09CE4F18, 0xFFFF);
  // Each row is four bytes: the variant left, the variant entered and the two arguments of the
  // effect call. The change from 1 to 2 matches and gives "effect 9 4"; 0xFF ends the list.
  const u8 change[] = {1, 2, 9, 4, 0xFF};
  for (u32 i = 0; i < sizeof change; ++i) psp_store_u8(0x08BB0000 + i, change[i]);
  update();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(log, (Log{"fade_out 0 f", "effect 9 4"}));
}

// State 1 waits for the fade, then starts the chosen track and decides whether bank slots still
// need loading. Areas 0x97 and 0x10 go to state 2 while 0x40 is clear, and area 1 while 0x4 is
// clear. Flag 0x80 sends them to 0 instead, and area 5 goes straight to 0.
TEST_F(MusicControllerTest, AreaStartPicksTheNextStateByArea) {
  fading = 1;
  set_state(1);
  update();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(log, Log{});
  fading = 0;
  struct Case {
    u32 area, flags, next;
  } cases[] = {
      {0x97, 0x0, 2}, {0x97, 0x40, 0}, {0x10, 0x4, 2}, {0x10, 0x44, 0}, {1, 0x40, 2},
      {1, 0x4, 0},    {5, 0x0, 0},     {1, 0x80, 0},   {0x97, 0x80, 0},
  };
  for (const Case& c : cases) {
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, c.flags | MUSIC_CONTROLLER_FLAG_FULL_VARIANTS);
    stage_word = 6;
    set_state(1);
    update();
    EXPECT_EQ(state(), c.next) << c.area << " " << c.flags;
    // The choice took the per-area table's track and volume, and marked the variant handled.
    EXPECT_EQ(log, (Log{"release 0", "start_fading 0 1900 f 5a"})) << c.area;
    EXPECT_EQ(psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT_HANDLED), 6u);
  }
}

// Flags 0x4, 0x8 and 0x40 record that slots 0x12, 0x13 and 0x14 have been requested. Each pass
// through state 2 serves the first slot whose flag is clear: the area's track, then the first and
// second variant tracks. The flags thus grow from 0x4 to 0xC to 0x4C, after which nothing is
// requested.
TEST_F(MusicControllerTest, BankLoadOneSlotPerPass) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x10);
  psp_store_u32(VARIANT_TRACK_TABLE, 0);
  const u32 variants[][2] = {{0x10, 0x1901}, {0x10, 0x1902}};
  for (u32 i = 0; i < 2; ++i) {
    psp_store_u16(VARIANT_TRACK_TABLE + 8 * i, variants[i][0]);
    psp_store_u16(VARIANT_TRACK_TABLE + 8 * i + 4, variants[i][1]);
  }
  psp_store_u16(VARIANT_TRACK_TABLE + 16, 0xFFFF);
  const u32 base = MUSIC_CONTROLLER_FLAG_FULL_VARIANTS;
  set_state(2);
  update();
  EXPECT_EQ(log, Log{"load 12 1900 ffff ffff 2"});
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK), 0x1900u);
  EXPECT_EQ(flags(), base | 0x4);
  EXPECT_EQ(state(), 3u);
  // Each pass ends in state 3, so the test puts the machine back to 2 to reach the next slot.
  set_state(2);
  update();
  EXPECT_EQ(log, Log{"load 13 1901 ffff ffff 2"});
  EXPECT_EQ(flags(), base | 0xC);
  set_state(2);
  update();
  EXPECT_EQ(log, Log{"load 14 1902 ffff ffff 2"});
  EXPECT_EQ(flags(), base | 0x4C);
  set_state(2);
  update();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(state(), 3u);
  // Without variant tracks the slots are still requested, with 0xFFFF.
  psp_store_u16(VARIANT_TRACK_TABLE, 0xFFFF);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, base | 0x4);
  set_state(2);
  update();
  EXPECT_EQ(log, Log{"load 13 ffff ffff ffff 2"});
  // State 3 waits for the load.
  busy = 0x101;
  update();
  EXPECT_EQ(state(), 3u);
  busy = 0x100;
  update();
  EXPECT_EQ(state(), 0u);
}

// State 4 starts track 0x18FE after the fade and sets a countdown of 150. State 5 ignores
// engagement until that is 0; then a rating of 2 goes on to the picked track in state 6, 1 stays,
// and 0 fades out to the reload in state 10.
TEST_F(MusicControllerTest, EngagementOpeningAndHold) {
  fading = 1;
  set_state(4);
  update();
  EXPECT_EQ(state(), 4u);
  fading = 0;
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_KEEP_JINGLE);
  update();
  EXPECT_EQ(log, (Log{"release 0", "start_fading 0 18fe 5 32"}));
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x18FEu);
  EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN), 150u);
  EXPECT_EQ(state(), 5u);
  engagement(2);
  update();  // the hold
  EXPECT_EQ(state(), 5u);
  // The update does not decrease the countdown itself, so the test must clear it to end the hold.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN, 0);
  engagement(1);
  update();
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(log, Log{});
  engagement(2);
  update();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(log, Log{});
  set_state(5);
  engagement(0);
  update();
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(log, Log{"fade_out 0 f"});
  // Volume by the held-down bits.
  for (u32 f : {0x0u, 0x2u, 0x400u, 0x1u}) {
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, f);
    set_state(4);
    update();
    EXPECT_EQ(log.at(1), f == 0x2 || f == 0x400 ? "start_fading 0 18fe 5 32" : "start_fading 0 18fe 5 7f") << f;
  }
}

// The picked track is loaded over slot 0x12: state 6 sizes the slot from the file before
// requesting it, 7 waits for the load and fades the old music, 8 starts the new track, and 9 holds
// it. No actor is engaged at the pick, so the fallback 0x1A00 is used.
TEST_F(MusicControllerTest, PickedTrackSequence) {
  busy = 1;
  set_state(6);
  update();
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(log, Log{});
  busy = 0;
  update();
  EXPECT_EQ(log, (Log{"size_of 1a00", "size_set 12 4400", "record_update 12 1a00 1 2"}));
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK), 0x1A00u);
  EXPECT_EQ(state(), 7u);
  busy = 1;
  update();
  EXPECT_EQ(state(), 7u);
  busy = 0;
  update();
  EXPECT_EQ(log, Log{"fade_out 0 f"});
  EXPECT_EQ(state(), 8u);
  fading = 1;
  update();
  EXPECT_EQ(state(), 8u);
  fading = 0;
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_JINGLE);
  update();
  EXPECT_EQ(log, (Log{"release 0", "start 0 1a00 32"}));
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x1A00u);
  EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN), 150u);
  EXPECT_EQ(state(), 9u);
  engagement(2);
  update();
  EXPECT_EQ(state(), 9u);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN, 0);
  update();
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(log, Log{});
  // Once the countdown is 0, the music stays for as long as the engagement lasts; losing it fades
  // out to state 10, which must load the area's track back into slot 0x12.
  engagement(0);
  update();
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(log, Log{"fade_out 0 f"});
}

TEST_F(MusicControllerTest, AreaReloadAndExtraSlots) {
  psp_store_u32(VARIANT_TRACK_TABLE, 0);
  // Variants are looked up by the game state's area, 0x21, while the base track 0x1900 comes from
  // the manager's area, 0x22.
  psp_store_u16(VARIANT_TRACK_TABLE, AREA);
  psp_store_u16(VARIANT_TRACK_TABLE + 4, 0x1901);
  psp_store_u16(VARIANT_TRACK_TABLE + 8, AREA);
  psp_store_u16(VARIANT_TRACK_TABLE + 12, 0x1902);
  psp_store_u16(VARIANT_TRACK_TABLE + 16, 0xFFFF);
  set_state(10);
  // State 10 needs both waits to end, the fade and then any load in progress, before it releases
  // the channel and reloads slot 0x12.
  fading = 1;
  update();
  EXPECT_EQ(state(), 10u);
  fading = 0;
  busy = 1;
  update();
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(log, Log{});
  busy = 0;
  update();
  EXPECT_EQ(log, (Log{"release 0", "load 12 1900 ffff ffff 2"}));
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_1), 0x1901u);
  EXPECT_EQ(state(), 11u);
  // Slot 19, then slot 20, each only when the manager is not loading.
  busy = 1;
  update();
  EXPECT_EQ(log, Log{});
  busy = 0;
  update();
  EXPECT_EQ(log, Log{"load 13 1901 ffff ffff 2"});
  // Flags 0x10 and 0x20 record the requests for slots 0x13 and 0x14 during this reload. They are
  // separate from the bank flags of state 2 and are cleared when the track starts.
  EXPECT_EQ(flags() & 0x30, 0x10u);
  busy = 1;
  update();
  EXPECT_EQ(log, Log{});
  busy = 0;
  update();
  EXPECT_EQ(log, Log{"load 14 1902 ffff ffff 2"});
  EXPECT_EQ(flags() & 0x30, 0x30u);
  voice_busy = 0x100;  // low byte 0
  // Replaced after the load so the log proves that the start reads the requested track and volume
  // at this point: 0x1955, and 70 as 46.
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK, 0x1955);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_VOLUME, 70);
  // Only the low byte counts: 0x201 starts the track at once, while 0 further down starts it with
  // a fade of 4.
  direct = 0x201;
  update();
  EXPECT_EQ(log, (Log{"direct 1955", "start 0 1955 46"}));
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x1955u);
  EXPECT_EQ(flags() & 0x30, 0u);
  EXPECT_EQ(state(), 0u);
  // Still busy with both requested: wait.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, flags() | 0x30);
  set_state(11);
  voice_busy = 1;
  update();
  EXPECT_EQ(state(), 11u);
  EXPECT_EQ(log, Log{});
  // No variant track: straight to the track, faded in.
  psp_store_u16(VARIANT_TRACK_TABLE, 0xFFFF);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_FULL_VARIANTS);
  direct = 0;
  update();
  EXPECT_EQ(log, (Log{"direct 1955", "start_fading 0 1955 4 46"}));
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(flags(), MUSIC_CONTROLLER_FLAG_FULL_VARIANTS);
}

// State 12 fades out without waiting for an earlier fade, and 13 plays 0x18FC at full volume
// whatever the jingle flag says. States 16 and 18 wait for a fade and start 0x18FB or 0x18FD, then
// 17 and 19 hold them. A phase change between 1 and -1 switches directly between those two tracks.
TEST_F(MusicControllerTest, FixedAndPhaseTracks) {
  set_state(12);
  fading = 1;
  update();
  EXPECT_EQ(log, Log{"fade_out 0 4"});
  EXPECT_EQ(state(), 13u);
  update();
  EXPECT_EQ(state(), 13u);
  fading = 0;
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_JINGLE);
  update();
  EXPECT_EQ(log, Log{"start 0 18fc 7f"});
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x18FCu);
  EXPECT_EQ(state(), 14u);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN, 3);
  update();
  EXPECT_EQ(state(), 14u);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_COUNTDOWN, 0);
  update();
  EXPECT_EQ(log, Log{"fade_out 0 f"});
  EXPECT_EQ(state(), 16u);
  // The countdown is still 0, so state 15 passes straight to 16, where the fade-out it has just
  // sent is waited for.
  set_state(15);
  update();
  EXPECT_EQ(state(), 16u);
  fading = 1;
  update();
  EXPECT_EQ(state(), 16u);
  fading = 0;
  update();
  EXPECT_EQ(log, Log{"start 0 18fb 32"});
  EXPECT_EQ(state(), 17u);
  phase = 1;
  update();
  EXPECT_EQ(state(), 17u);
  phase = 0xFFFFFFFF;
  update();
  EXPECT_EQ(log, Log{"start 0 18fd 7f"});
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x18FDu);
  EXPECT_EQ(state(), 19u);
  update();
  EXPECT_EQ(state(), 19u);
  phase = 1;
  // With the jingle flag cleared 0x18FB plays at 7f; with it set, the same track was started at 32
  // above.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, 0);
  update();
  EXPECT_EQ(log, Log{"start 0 18fb 7f"});
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x18FBu);
  EXPECT_EQ(state(), 17u);
  set_state(18);
  fading = 1;
  update();
  EXPECT_EQ(state(), 18u);
  fading = 0;
  update();
  EXPECT_EQ(log, Log{"start 0 18fd 7f"});
  EXPECT_EQ(state(), 19u);
}

TEST_F(MusicControllerTest, SlotCheck) {
  psp_store_u16(MUSIC + MUSIC_CONTROLLER_SCENE_TRACK, 0x1977);
  // Only the low 16 bits are compared, so this counts as 0x197D and the scene track starts at
  // once, leaving the playing track field alone. With 0x197C in the slot, state 20 instead does
  // the same reload as state 10 and goes to 11.
  slot18_track = 0x1197D;
  set_state(20);
  update();
  EXPECT_EQ(log, Log{"start 0 1977 5a"});
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK), 0x1234u);
  EXPECT_EQ(state(), 0u);
  slot18_track = 0x197C;
  set_state(20);
  update();
  EXPECT_EQ(log, (Log{"release 0", "load 12 1900 ffff ffff 2"}));
  EXPECT_EQ(state(), 11u);
}

// Adds fakes for what the two preparation routines read from the event object and the controller.
// The flag setter only logs and does not change the getter's answer, so the tests control each
// separately.
class MusicPrepareTest : public MusicControllerTest {
 protected:
  void SetUp() override {
    MusicControllerTest::SetUp();
    fake_fn(eb::area_record_track_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EVENT_OBJECT);
      reg(R_V0) = own_track;
    });
    fake_fn(eb::area_record_byte6_get::address, [this] {
      EXPECT_EQ(reg(R_A0), EVENT_OBJECT);
      reg(R_V0) = byte6;
    });
    fake_fn(eb::music_flag18_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MUSIC);
      log.push_back("flag18 " + hex(reg(R_A1)));
    });
    fake_fn(eb::music_flag18_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MUSIC);
      reg(R_V0) = flag18;
    });
  }
  u32 own_track = 0, byte6 = 0, flag18 = 0;
};

// With an event word of 0 the area's own track is not asked for. Otherwise its low 16 bits are
// used at volume 127 and the flag is set to 1, unless they are 0xFFFF, which falls back to the
// table's track and volume with the flag at 0.
TEST_F(MusicPrepareTest, ChooseInitial) {
  struct Case {
    u32 event, own;
    u32 track, volume;
    Log calls;
  } cases[] = {
      {0, 0x1999, 0x1900, 90, {"flag18 0"}},
      {2, 0x1FFFF, 0x1900, 90, {"flag18 0"}},
      {2, 0x11999, 0x1999, 127, {"flag18 1"}},
      {1, 0x1998, 0x1998, 127, {"flag18 1"}},
  };
  for (const Case& c : cases) {
    psp_store_u32(EVENT_OBJECT + 0x88, c.event);
    // Cleared for each case so that a result left by the one before cannot pass the check.
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK, 0);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_VOLUME, 0);
    own_track = c.own;
    log.clear();
    // A junk argument: the routine has to find the controller through the global pointer, not
    // through a0.
    reg(R_A0) = 0xDEAD;
    run(gt::music_choose_initial::address);
    EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK), c.track) << c.event << " " << c.own;
    EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_VOLUME), c.volume) << c.event << " " << c.own;
    EXPECT_EQ(log, c.calls) << c.event << " " << c.own;
  }
  // Three calls for four cases, as the case with event word 0 does not ask.
  EXPECT_EQ(calls(eb::area_record_track_get::address), 3);
}

// Any event word other than 1 is ready at once. With 1, the low byte of the flag must be 0 and the
// whole byte6 answer must be 0, so a flag of 0x100 still passes while a byte6 answer of 0x100 does
// not.
TEST_F(MusicPrepareTest, StartReady) {
  struct Case {
    u32 event, flag18, byte6, ready;
  } cases[] = {
      {0, 1, 1, 1}, {2, 1, 1, 1}, {1, 1, 0, 0}, {1, 0x101, 0, 0}, {1, 0x100, 0, 1}, {1, 0, 3, 0}, {1, 0, 0x100, 0},
  };
  for (const Case& c : cases) {
    psp_store_u32(EVENT_OBJECT + 0x88, c.event);
    flag18 = c.flag18;
    byte6 = c.byte6;
    reg(R_A0) = 0xDEAD;
    run(gt::music_start_ready::address);
    EXPECT_EQ(reg(R_V0), c.ready) << c.event << " " << c.flag18 << " " << c.byte6;
  }
}

}  // namespace
