// The layout-1 rebuild: its three ways in (the music faded in or restarted, the uncover from
// black or white), the slot states moved, and the finish with its marker and hand-over.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Exercises the layout-1 rebuild handler through its three entry steps, its finishing step and
// steps it does not know. The fixture fills the global pointers, fakes the callees and collects
// their codes and arguments in a shared log, while the music record's accessors work on guest
// memory instead. run() writes the step, empties the log and makes one call, after which the tests
// compare the log and the slot, activity, context and controller fields. The scene frame is faked
// too and must close each log, whichever path was taken.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, ACTIVITY = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, PLAYERS = 0x08C40000, PLAYER = 0x08C50000, CHARS = 0x08C60000;
constexpr u32 OBJECTS = 0x08C70000, AREA = 0x08C80000, MUSIC = 0x08C90000;
// The handler adds the state field's offset to this base, while the tests use the base as it is,
// so they rely on the state being the first byte of a slot record.
constexpr u32 SLOTS = GAME_STATE + GAME_STATE_ROSTER_RECORDS;

using Args = std::vector<u32>;
// The three music record accessors have no code because their fakes do not log. Their effect is
// seen in the arguments of SCALED and in the halfword at MUSIC + 8.
enum : u32 {
  LIST_CALL = 0x11C, DESTROY = 0xDE5, PREPARE = 0x94E, CREATE = 0xC4E, BUSY = 0x5B0, FADE_IN = 0xF1A,
  SCALED = 0x5CA, GET = 0x9E7, MARKER01 = 0x01, MARKER1A = 0x1A, BLACK = 0xFADE, WHITE = 0x3417, PHASE = 0x9A5,
  AREA_MARKS = 0xA3A, AREA_CHECK = 0xA3C, INSTALL = 0x3E7, FRAME = 0xF0,
};

class Layout1RebuildTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    // A nonzero index, so the player lookup's check of a1 shows that the handler really read it
    // from the game state.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x321);
    psp_store_u16(MUSIC + 12, 0x66);
    psp_store_u32(MUSIC + 16, 90);
    psp_store_u32(0x09B03860, 0x1A1);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(gs::activity_prepare::address, PREPARE, ACTIVITY, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    // Returns the whole of slot_busy in v0, so a test can set bits above the low byte, which is
    // the part the handler looks at.
    fake_fn(eb::sound_slot_busy::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({BUSY, reg(R_A1)});
      reg(R_V0) = slot_busy;
    });
    on(eb::sound_slot_fade_in::address, FADE_IN, SOUND, 2);
    on(eb::sound_slot_play_scaled::address, SCALED, SOUND, 3);
    // A restart calls this twice: first for the id to play, then for the id to record as last
    // started.
    fake_fn(eb::sound_record_halfword12_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
      guest_regs.r[R_V0] = psp_load_u16(MUSIC + 12);
    });
    fake_fn(eb::sound_record_word16_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
      guest_regs.r[R_V0] = psp_load_u32(MUSIC + 16);
    });
    // Performs the store for real, so the tests can see that the id was noted after the restart.
    fake_fn(eb::sound_record_halfword8_set::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
      psp_store_u16(MUSIC + 8, guest_regs.r[R_A1]);
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(gs::spawn_class01_on_entity::address, MARKER01, PLAYER, 1);
    on(gs::spawn_class1a_on_entity::address, MARKER1A, PLAYER, 0);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(eb::screen_fade_start_white::address, WHITE, FADE, 2);
    on(gs::activity_phase_set::address, PHASE, ACTIVITY, 1);
    on(eb::area_marks_clear::address, AREA_MARKS, AREA, 0);
    on(eb::area_current_check::address, AREA_CHECK, AREA, 0);
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Checks a0 and logs up to three further arguments, taken in the order a1, a2, a3. v0 is not
  // set, so this suits only callees whose result the handler does not use.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_layout1_rebuild::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Writes only the states given; records beyond the list keep what they held.
  static void slot_states(const std::vector<u32>& states) {
    for (u32 i = 0; i < states.size(); ++i) psp_store_u8(SLOTS + 112 * i, states[i]);
  }
  // Reads six records although the handler covers five, so that a loop running one too far would
  // be caught.
  static std::vector<u32> slot_states() {
    std::vector<u32> v;
    for (u32 i = 0; i < 6; ++i) v.push_back(psp_load_u8(SLOTS + 112 * i));
    return v;
  }
  u32 slot_busy = 0;
  std::vector<Args> log;
};

TEST_F(Layout1RebuildTest, Step0FadesTheMusicInWhenItStillPlays) {
  // The handler sign-extends the state before comparing it with 1. 0x81 becomes -127 and stays,
  // while the 1s in the first and third records become 3. The sixth record, at offset 560, lies
  // past the loop's end and keeps its 1.
  slot_states({1, 2, 1, 0, 0x81, 1});  // the sixth record is not a slot
  // Starts at a value other than 1, so that the switch to layout 1 is visible.
  psp_store_u32(GAME_STATE + GAME_STATE_ROSTER_MODE, 4);
  slot_busy = 1;
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{LIST_CALL}, {DESTROY}, {PREPARE}, {CREATE, 0x321}, {BUSY, 0}, {FADE_IN, 0, 8},
                                    {GET}, {MARKER01, 1}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(slot_states(), (std::vector<u32>{3, 2, 3, 0, 0x81, 1}));
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_ROSTER_MODE), 1u);
  EXPECT_EQ(psp_load_u8(ACTIVITY), 1u);
  EXPECT_EQ(step(), 1u);
}

TEST_F(Layout1RebuildTest, Step0RestartsTheMusicWhenItsSlotIsIdle) {
  // 0x100 & 0xFF is 0, so the handler takes the restart branch although the full register is
  // nonzero.
  slot_busy = 0x100;  // the low byte is 0: idle
  // Differs from the music id 0x66, so the final check proves that the id was written.
  psp_store_u16(MUSIC + 8, 0x11);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{LIST_CALL}, {DESTROY}, {PREPARE}, {CREATE, 0x321}, {BUSY, 0},
                                    {SCALED, 0, 0x66, 90}, {GET}, {MARKER01, 1}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(psp_load_u16(MUSIC + 8), 0x66u);
}

TEST_F(Layout1RebuildTest, ReentriesAlwaysRestartTheMusic) {
  struct Case {
    u32 step;
    Args uncover;
  };
  // Step 10 uncovers from black with 8 as its first argument, step 11 from white with 50.
  const Case CASES[] = {{10, {BLACK, 8, 0}}, {11, {WHITE, 50, 0}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step);
    // In step 0 this would choose the fade-in. Here the expected log has no BUSY entry and still
    // has the restart, so the slot's state plays no part on these entries.
    slot_busy = 1;
    // Set again for each case, because the run before has turned the five states into 3.
    slot_states({1, 1, 1, 1, 1});
    psp_store_u8(ACTIVITY, 0);
    psp_store_u16(MUSIC + 8, 0x11);
    run(c.step);
    EXPECT_EQ(log, (std::vector<Args>{{DESTROY}, {PREPARE}, {CREATE, 0x321}, {SCALED, 0, 0x66, 90}, {GET},
                                      {MARKER01, 1}, c.uncover, {FRAME}}));
    EXPECT_EQ(slot_states(), (std::vector<u32>{3, 3, 3, 3, 3, 0}));
    EXPECT_EQ(psp_load_u16(MUSIC + 8), 0x66u);
    EXPECT_EQ(psp_load_u8(ACTIVITY), 1u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Layout1RebuildTest, FinishMarksOnlyARebuiltLobby) {
  // With 2 in this fade word the handler must keep waiting: only the scene frame runs and the step
  // stays 1. The 3 stored further down lets the finish go ahead.
  psp_store_u32(FADE + 28, 2);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 3);
  struct Case {
    u32 rebuilt;
    bool marker;
  };
  // The handler compares the flag with exactly 1. The case with 2 shows that another nonzero value
  // does not bring the marker.
  const Case CASES[] = {{1, true}, {0, false}, {2, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.rebuilt);
    psp_store_u8(ACTIVITY, c.rebuilt);
    // Both context fields start nonzero, so the zeros checked after the run must have come from
    // the handler.
    psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 9);
    run(1);
    std::vector<Args> expected = {{PHASE, 0}};
    // The own player is looked up only inside the marker branch, so GET and MARKER1A appear
    // together or not at all.
    if (c.marker) expected.insert(expected.end(), {{GET}, {MARKER1A}});
    expected.insert(expected.end(), {{AREA_MARKS}, {AREA_CHECK}, {INSTALL, 0x1A1}, {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(Layout1RebuildTest, OtherStepsOnlyRunTheFrame) {
  // 2, 9 and 12 border the handled steps 1, 10 and 11, and 0xFFFFFFFF is the largest value the
  // field can hold. Each must leave the step as it was, with nothing called but the scene frame.
  for (u32 s : {2u, 9u, 12u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
