// The pending camera cuts: the start with its music choices, the cut loop over two cuts with
// cut 1's music and timeline, the end after cut 1, nothing pending, the shared ending, and the
// timeline's records by frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 GAME_STATE = 0x08B00000;
// CTL is handed to the handler in a0, while most of the others are stored behind global pointers
// in SetUp. Since the addresses differ, a fake's check of a0 catches a call made with the wrong
// object.
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 MUSIC = 0x08C70000, AREA = 0x08C80000;
constexpr u32 ROUTINE = 0x08F00000;
// Indexed by step number, so the order has to follow the handler's labels: entry 2, for example,
// is where the timeline and the camera's test run.
constexpr u32 STEP_ENTRIES[] = {0x09a77fa4, 0x09a78168, 0x09a781cc, 0x09a78230, 0x09a782c4, 0x09a78404};

using Args = std::vector<u32>;
// Tags for the first word of a log entry. Their values matter only in being distinct, so that a
// whole call sequence can be compared as one list.
enum : u32 {
  BUSY = 0xB5, BLACK = 0xFADE, GET = 0x9E7, SPAWN = 0x51A, CAM = 0xCA3, MUSIC_B = 0x3B, D94 = 0xD94,
  SCALED = 0x5CA, RESET = 0x4E5, CHECK = 0xC4C, CAM_RESET = 0xCA0, INSTALL = 0x3E7, FRAME = 0xF0,
  MAKE_K = 0x3A4B, MAKE_J = 0x3A4A,
};

// Runs the real handler over faked calls. The fakes log the calls with their operands in order,
// and the state the handler keeps between steps stays in guest memory, where a test can plant or
// read it.
class PendingCutsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, EVENT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    // The handler jumps through this table in guest memory, so it must be filled before a step
    // below 6 is run.
    for (u32 s = 0; s < 6; ++s) psp_store_u32(PENDING_CUTS_STEP_TABLE + 4 * s, STEP_ENTRIES[s]);
    psp_store_u32(MUSIC + 16, 80);  // the area music's level
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // The answer comes from a member, so a test can switch between a pending and a finished load
    // without registering the fake again.
    fake_fn(eb::sound_file_voice_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({BUSY});
      reg(R_V0) = loading;
    });
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(gs::spawn_class1a_on_entity::address, SPAWN, PLAYER, 0);
    // The cut the event asks for and the player has not seen, as the sub-overlay answers it.
    fake_fn(gs::camera_cut_pending_first::address, [this] {
      EXPECT_EQ(reg(R_A0), EVENT);
      // Worked out afresh at each call, so a cut marked seen in step 3 changes the answer in step
      // 4. With requested 0x6 and seen 0x2, pending is 0x4 and the answer is cut 2; with both seen
      // the all-ones value remains, which the handler takes as no cut.
      const u32 pending = requested & ~psp_load_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED);
      reg(R_V0) = 0xFFFFFFFF;
      for (u32 i = 0; i < 10; ++i)
        if ((pending >> i & 1) != 0) {
          reg(R_V0) = i;
          break;
        }
    });
    on(eb::camera_request::address, CAM, CAMERA, 3);
    // Has its own fake because it also logs t0, the level, which the shared helper does not cover.
    fake_fn(eb::sound_request_object_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({MUSIC_B, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    on(eb::sound_request_object_d94::address, D94, SOUND, 3);
    fake_fn(eb::sound_slot_play_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({SCALED, reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 0x0BAD0002;  // no level to take from here
    });
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    // The music record's getters and setter work on real guest memory: the halfword at +8 is the
    // music counted as started, the one at +12 the wanted music, and the word at +16 its level. A
    // value the handler sets is thus seen by its later reads.
    fake_fn(eb::sound_record_halfword8_get::address, [] { reg_v0(psp_load_u16(MUSIC + 8)); });
    fake_fn(eb::sound_record_halfword12_get::address, [] { reg_v0(psp_load_u16(MUSIC + 12)); });
    fake_fn(eb::sound_record_word16_get::address, [] { reg_v0(psp_load_u32(MUSIC + 16)); });
    fake_fn(eb::sound_record_halfword8_set::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
      psp_store_u16(MUSIC + 8, guest_regs.r[R_A1]);
    });
    fake_fn(eb::sound_record_halfword12_equals::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
      reg_v0(psp_load_u16(MUSIC + 12) == (guest_regs.r[R_A1] & 0xFFFF) ? 1 : 0);
    });
    fake_fn(eb::camera_mode_check::address, [this] {
      log.push_back({CHECK});
      reg(R_V0) = camera_mode;
    });
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    // Reached through the scene handover. It logs the first word of the member pointer at a0,
    // which lets a test recognise the constant it planted; a zero word is answered with 0.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Static, so that the fakes without a capture can call it. It also checks that the getter or
  // comparison was made on the music record.
  static void reg_v0(u32 v) {
    EXPECT_EQ(guest_regs.r[R_A0], MUSIC);
    guest_regs.r[R_V0] = v;
  }
  // Fakes a call that has nothing to answer: it checks a0, logs the code and the first operands
  // from a1 on, and leaves v0 as it was. The operand count may be at most 3, the length of the
  // register list.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Sets the step and empties the log, but leaves the frame counter, the seen mask and the music
  // index alone, so that successive runs build on each other.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_pending_cuts::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 music_index() { return psp_load_u8(CUT_MUSIC_INDEX); }
  static void music(u32 playing, u32 wanted) {
    psp_store_u16(MUSIC + 8, playing);
    psp_store_u16(MUSIC + 12, wanted);
  }
  // A camera mode of 1 keeps step 2 waiting; a test sets another value to end the cut.
  u32 loading = 0, requested = 0, camera_mode = 1;
  std::vector<Args> log;
};

TEST_F(PendingCutsTest, StartWaitsForTheSoundLoadWithoutTheFrame) {
  loading = 0x100;  // only the low byte counts: not busy
  // Bit 2 stands for cut 2, whose camera request is 96 + 2 = 98.
  requested = 0x4;
  music(5, 5);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {BLACK, 16, 0}, {GET}, {SPAWN}, {CAM, 98, 0, 0}, {D94, 0, 16, 80}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 54u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(music_index(), 0xFFu);
  EXPECT_EQ(step(), 1u);
  loading = 1;
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}}));  // no scene frame either
  EXPECT_EQ(step(), 0u);
}

TEST_F(PendingCutsTest, StartChoosesTheMusicForItsCut) {
  struct Case {
    u32 requested, playing, wanted;
    std::vector<Args> music;
    u32 playing_after;
  };
  // The music column holds just the calls after the camera request. In each case the halfword at
  // +8 ends equal to the wanted id, whichever branch ran.
  const Case CASES[] = {
      {0x2, 7, 9, {{MUSIC_B, 1, 6457, 4, 127}}, 9},   // cut 1: its own music; the wanted one counts as started
      {0x8, 9, 9, {{D94, 0, 16, 80}}, 9},             // the wanted music runs: only its level
      {0x8, 7, 0xFFFF, {}, 0xFFFF},                   // none wanted
      {0x8, 7, 9, {{SCALED, 0, 9, 80}}, 9},           // the wanted music starts
      {0x0, 7, 9, {{SCALED, 0, 9, 80}}, 9},           // nothing pending: as any cut but 1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.requested * 1000 + c.wanted);
    requested = c.requested;
    music(c.playing, c.wanted);
    run(0);
    // The calls up to the camera request make five entries: load test, uncover, player lookup,
    // spawn and camera. The check keeps begin() + 5 inside the log, and with no wanted music the
    // tail is rightly empty.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<Args>(log.begin() + 5, log.end()), c.music);
    EXPECT_EQ(psp_load_u16(MUSIC + 8), c.playing_after);
  }
  requested = 0;
  run(0);
  EXPECT_EQ(log[4], (Args{CAM, 95, 0, 0}));  // 96 + -1
}

TEST_F(PendingCutsTest, TwoCutsPlayInOrderWithCut1sMusic) {
  // Bits 1 and 2 ask for cuts 1 and 2, and the lowest unseen bit is played first.
  requested = 0x0006;
  music(3, 3);
  // The word at +28 of the fade object decides whether a waiting step goes on: in this test 1 and
  // 2 hold it back, while 0 and 3 let it pass.
  psp_store_u32(FADE + 28, 1);
  run(1);  // the uncover runs
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  // A stale count, planted to show that step 1 resets it; otherwise cut 1's timeline would start
  // at frame 77.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 77);
  run(1);
  EXPECT_EQ(music_index(), 1u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 0u);
  EXPECT_EQ(step(), 2u);
  camera_mode = 1;
  run(2);  // cut 1 plays: the timeline's frame (0: no records), then the camera's test
  EXPECT_EQ(log, (std::vector<Args>{{CHECK}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 1u);
  EXPECT_EQ(step(), 2u);
  camera_mode = 0;
  run(2);  // the frame the camera ends still counts
  EXPECT_EQ(log, (std::vector<Args>{{CHECK}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 2u);
  EXPECT_EQ(step(), 3u);
  psp_store_u32(FADE + 28, 2);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{CAM_RESET}, {FRAME}}));
  // Cut 1 is marked by its bit, 1 << 1 = 0x2.
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED), 0x2u);
  EXPECT_EQ(step(), 4u);
  run(4);  // on to cut 2: cut 1's music stops, the area's comes back
  // The music index still holds 1 here, as step 1 is what updates it, while the pending cut is
  // already 2. That pair is how step 4 knows it is leaving cut 1.
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 0}, {CAM, 98, 0, 0}, {RESET, 1}, {SCALED, 0, 3, 80}, {D94, 0, 8, 80},
                                    {FRAME}}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 0);
  run(1);
  EXPECT_EQ(music_index(), 2u);
  // Any camera mode but 1 ends the cut, not just 0.
  camera_mode = 2;
  run(2);  // cut 2: no timeline
  EXPECT_EQ(log, (std::vector<Args>{{CHECK}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), 0u);
  run(3);
  // The new bit is added to the old mask: 0x2 | 0x4 = 0x6.
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED), 0x6u);
  run(4);  // none left
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 16, 0}, {FRAME}}));
  EXPECT_EQ(step(), 5u);
  // A recognisable first word for the handover's constant, expected again in the log of step 5.
  psp_store_u32(0x09B03C40, 0xC075);
  // Step 0 was not run in this test, so the busy byte and the mode are set by hand to make their
  // clearing in step 5 visible.
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 54);
  run(5);  // after cut 2 the music index is 2: no music change
  EXPECT_EQ(log, (std::vector<Args>{{INSTALL, 0xC075}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(PendingCutsTest, NextCutAfterAnotherThanCut1KeepsTheMusic) {
  // Pending is 0x9 without 0x1, that is 0x8, so cut 3 comes next with camera request 96 + 3 = 99.
  requested = 0x0009;  // cuts 0 and 3; cut 0 seen already
  psp_store_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED, 0x1);
  psp_store_u8(CUT_MUSIC_INDEX, 0);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 0}, {CAM, 99, 0, 0}, {FRAME}}));
  requested = 0x0003;  // the next cut is 1: slot 0 stops and cut 1's music starts
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 0}, {CAM, 97, 0, 0}, {RESET, 0}, {MUSIC_B, 1, 6457, 4, 127}, {FRAME}}));
}

TEST_F(PendingCutsTest, EndAfterCut1SwitchesTheMusic) {
  psp_store_u8(CUT_MUSIC_INDEX, 1);
  // While the fade runs, step 5 must neither release the mode nor touch the music; the scene frame
  // alone is called.
  psp_store_u32(FADE + 28, 1);
  run(5);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(5);
  // The cut's slot 1 is stopped before the follow-up music starts in slot 0. No constant is
  // planted here, so the handover logs 0.
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {MUSIC_B, 0, 6647, 4, 127}, {INSTALL, 0}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
}

TEST_F(PendingCutsTest, OnlyTheFirstTenBitsAreCuts) {
  // Bit 10 lies past the ten bits that the fake scans, so it answers 0xFFFFFFFF. Step 3 then
  // shifts by the low five bits, 31, and the 16-bit mask drops the result.
  requested = 0x0400;
  run(3);
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_CHECK_MENU_CLOSED), 0u);  // 1 << 31 is outside
  run(4);
  EXPECT_EQ(step(), 5u);
  // The step is compared unsigned, so 0xFFFFFFFF is out of range as well. Such a step skips the
  // table jump, gets the scene frame and stays unchanged.
  for (u32 s : {6u, 100u, 0xFFFFFFFFu}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

TEST_F(PendingCutsTest, SharedEndingRestoresTheRoutinesFrame) {
  struct Case {
    u32 entry;
    bool frame, restores_ra;
  };
  // The later the entry, the less it does: the first two call the scene frame, the third starts at
  // the reload of ra, and the last expects ra to be right already.
  const Case CASES[] = {{lt::scene_frame_and_return::address, true, true}, {0x09a784e4, true, true},
                        {0x09a784ec, false, true}, {0x09a784f0, false, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    // Builds by hand the 32-byte frame that the ending takes down, with ra at +12, s1 at +8 and s0
    // at +4. These offsets must match the handler's frame layout.
    fake_fn(ROUTINE, [this, c] {
      reg(R_SP) -= 32;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      reg(R_S0) = CTL;
      reg(R_S1) = 0x0BAD0011;
      // The entry at 0x09a784e4 skips the copy of s0 to a0, so the routine has to pass the
      // controller itself.
      reg(R_A0) = CTL;
      // Spoils ra only for entries that reload it from the frame; the last one returns through ra
      // as it stands.
      if (c.restores_ra) reg(R_RA) = 0x0BAD001F;
      psp_dispatch(c.entry);
    });
    log.clear();
    call(ROUTINE);
    EXPECT_EQ(log.size(), c.frame ? 1u : 0u);
  }
}

class Cut1TimelineTest : public PendingCutsTest {
 protected:
  void SetUp() override {
    PendingCutsTest::SetUp();
    fake_fn(eb::area_sub_record_create_k::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      log.push_back({MAKE_K, reg(R_A1)});
    });
    fake_fn(eb::area_sub_record_create_j::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({MAKE_J, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  // Calls the timeline directly rather than through step 2, so any frame can be tried without
  // playing up to it. The counter must go up by one even on a frame without records.
  void frame(u32 f) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, f);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::cut1_effect_timeline::address);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN), f + 1);
  }
  // Lists the records in the order of the timeline's loops: kind 3, then the first kind, then the
  // second. Kind 3 and the second kind share a parameter block and differ in the kind passed in
  // a1.
  static std::vector<Args> records(u32 kind3, u32 first, u32 second) {
    std::vector<Args> v;
    for (u32 i = 0; i < kind3; ++i) v.push_back({MAKE_J, 3, 1, 0x09B03A90});
    for (u32 i = 0; i < first; ++i) v.push_back({MAKE_J, 0, 0, 0x09B03A70});
    for (u32 i = 0; i < second; ++i) v.push_back({MAKE_J, 0, 1, 0x09B03A90});
    return v;
  }
};

TEST_F(Cut1TimelineTest, RecordsByFrame) {
  frame(95);
  EXPECT_EQ(log, (std::vector<Args>{{MAKE_K, 0x09B03AB0}}));
  frame(140);
  EXPECT_EQ(log, (std::vector<Args>{{MAKE_K, 0x09B03AF0}, {MAKE_K, 0x09B03B30}}));
  frame(170);
  EXPECT_EQ(log, (std::vector<Args>{{MAKE_K, 0x09B03B70}, {MAKE_K, 0x09B03BB0}, {MAKE_K, 0x09B03BF0}}));
  struct Case {
    u32 frame, kind3, first, second;
  };
  // Takes frames from both ends of several runs in the table and some outside it. Frame 190 makes
  // 2 + 2 + 2 = 6 records, while 291 falls between the listed 290 and 292 and makes none, since a
  // frame must match exactly.
  const Case CASES[] = {{113, 1, 0, 0}, {152, 1, 0, 0}, {186, 1, 0, 0}, {190, 2, 2, 2}, {215, 2, 2, 2},
                        {220, 0, 2, 2}, {244, 0, 2, 2}, {248, 0, 3, 3}, {268, 0, 3, 3}, {272, 0, 3, 4},
                        {290, 0, 3, 4}, {291, 0, 0, 0}, {292, 0, 0, 5}, {296, 0, 0, 5}, {300, 0, 0, 2},
                        {321, 0, 0, 2}, {0, 0, 0, 0}, {94, 0, 0, 0}, {322, 0, 0, 0}, {1000, 0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    frame(c.frame);
    // Comparing the whole log also shows that these frames make no descriptors.
    EXPECT_EQ(log, records(c.kind3, c.first, c.second));
  }
}

}  // namespace
