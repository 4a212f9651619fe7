// The village characters' motion-cued sounds: the sound word and the silencing byte, the kind
// order and gates, every (kind, motion) key's list from its first to its last step, and the
// lists' picks, variants, counters and spawns. Every cue routine and neighbour is a fake that
// writes its call down in the cue lists' own notation.
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/lobby_scene_state.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Made-up guest addresses, 0x10000 apart, so each object gets its own block. The fakes compare
// their pointer arguments with these constants, so a routine that is handed the wrong object fails
// its expectation instead of quietly reading plausible memory.
constexpr u32 CHAR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08C10000;
constexpr u32 WORK_AREA = 0x08C20000;
constexpr u32 SOUNDS = 0x08C30000;
constexpr u32 CAMERA = 0x08C40000;
constexpr u32 SCENE_OBJECT = 0x08C50000;
constexpr u32 VILLAGE = 0x08C60000;
// Stored in the character's area halfword by SetUp and expected back as the second argument of the
// bank selection, which shows that the timeline reads the area from the character.
constexpr u32 AREA = 13;
// An arbitrary value that the bank-selection fake returns. Finding it in the character's owner
// field afterwards proves that the timeline stored the result there.
constexpr u32 SOUND_WORD = 0x00550001;
// Reads as -1 once id() has made it signed, which is how it appears in the expected lines, as in
// "b3 190:-1".
constexpr u32 NO_SOUND = 0xFFFFFFFF;

// Every argument travels as a double, so the format may hold only floating conversions such as %g;
// a %d or %u would read the wrong type. Unused trailing arguments are harmless to snprintf. %g
// keeps six significant digits, which hides float rounding: 0.7f widens to about 0.69999999 and
// still prints as 0.7. Output past 199 characters is cut off.
std::string fmt(const char* f, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
                double g = 0, double h = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, f, a, b, c, d, e, g, h);
  return buf;
}
// Turns a register's unsigned word into its signed value before it becomes a double; without this,
// 0xFFFFFFFF would print as 4.29497e+09 instead of -1.
double id(u32 v) { return kit::as_signed(v); }

// Runs the real timeline routine against fakes. A test sets the character's fields and the
// scripted answers, calls run(), and compares what the fakes wrote down. Guest memory and the
// answer queues carry over from one run() to the next within a test, so a counter or an unused
// pick left by one call is seen by the following one. Each test gets a fresh fixture, which
// restores the defaults of the members below.
class LobbyTimeline : public GuestTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The timeline receives only the character in a0 and reaches the other objects through these
    // global pointers, so they must be filled in before the first call.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, SCENE_OBJECT);
    psp_store_u32(LOBBY_DRAW_KIND_SOURCE_PTR, VILLAGE);
    psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, AREA);

    // Each cue routine gets its own prefix, so calls with the same frame and id but different
    // routines stay distinct. The plain routine has none: "10:16" is frame 10 with id 16, while
    // "b3 10:16" would be the same pair sent to another routine. These fakes do no frame test of
    // their own, so a listed cue is written down whatever frame the character is at.
    cue(lt::frame_event_at::address, "");
    cue(lt::frame_event_at_b3::address, "b3 ");
    cue(lt::frame_event_at_b3_remap::address, "b3r ");
    cue(lt::frame_event_at_b3_c::address, "b3c ");
    cue(lt::frame_event_at_b1::address, "b1 ");
    cue(lt::frame_event_at_plus_b7::address, "plus ");
    cue(lt::frame_event_at_b3_graded::address, "grd ");
    // This routine takes a further integer between frame and id: "ex 4:7/33" is frame 4, a1 = 7
    // and a2 = 33. Only a2 is made signed, since it is the one that can carry -1.
    fake_fn(lt::frame_event_at_ex::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      heard(fmt("ex %g:%g/%g", guest_regs.f[12], reg(R_A1), id(reg(R_A2))));
    });
    // Only the frame is written down for this routine, so an expected "rnd 530" says nothing about
    // its other registers.
    fake_fn(lt::frame_event_at_b3_random::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      heard(fmt("rnd %g", guest_regs.f[12]));
    });
    sound(lt::lobby_obj_sound_b7::address, "snd7");
    sound(lt::lobby_obj_sound_b1::address, "snd1");
    // The suffix tells the position pointer apart: nothing for a null a3, " at +512" for the
    // character's own position, and " at ?" for anything else, which matches no expected line and
    // so fails the test. The +512 is fixed text, not computed from the field constant.
    fake_fn(lt::lobby_obj_sound_ex::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_T0), 0u);
      const std::string where = reg(R_A3) == 0 ? "" : reg(R_A3) == CHAR + LOBBY_CHARACTER_POSITION ? " at +512" : " at ?";
      heard(fmt("sndx %g/%g", reg(R_A1), id(reg(R_A2))) + where);
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      heard(fmt("spawn0d %g, %g, scale %g", reg(R_A1), reg(R_A2), guest_regs.f[12]));
    });
    // The vector's four floats are read here, during the call, because they sit in the caller's
    // stack frame and need not survive its return. The sp + 16 check works because a MIPS call
    // leaves sp unchanged, so the fake still sees the timeline's own stack pointer.
    fake_fn(gs::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A3), reg(R_SP) + 16);  // the vector lives in the timeline's frame
      const u32 v = reg(R_A3);
      heard(fmt("spawn06 %g, %g, vector (%g, %g, %g, %g), scale %g", reg(R_A1), reg(R_A2), psp_load_float(v),
                        psp_load_float(v + 4), psp_load_float(v + 8), psp_load_float(v + 12), guest_regs.f[12]));
    });

    // The answer is handed back unmasked, so a test can put bits above the low byte and see
    // whether the timeline ignores them.
    fake_fn(ge::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = in_area;
    });
    fake_fn(ge::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), AREA);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = SOUND_WORD;
    });
    // Each question to the scene object adds one "scene" entry. The number of entries therefore
    // shows how often the timeline asked before it decided, which several tests check. These
    // entries stay out of the trace.
    fake_fn(gs::object_get_word108::address, [this] {
      EXPECT_EQ(reg(R_A0), SCENE_OBJECT);
      queries.push_back("scene");
      reg(R_V0) = scene;
    });
    fake_fn(ge::object_get_byte2494::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      queries.push_back("camera");
      reg(R_V0) = camera;
    });
    fake_fn(gs::game_state_records_present_count::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      queries.push_back("count");
      reg(R_V0) = count;
    });
    // Answers come from the front of the draws queue, and an empty queue gives 0. The full word is
    // returned without being cut to 16 bits, which lets a test plant high bits. The trace gets
    // "draw" so that its place among the cues can be checked.
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      queries.push_back("random");
      trace.push_back("draw");
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    // Written as a1 a2 | a3 t0, with the two ids signed because either may be -1. With an empty
    // queue the first id is returned: "pick(33 2 | 34 2)" gives 33, which then shows up in the cue
    // that uses it. A queued answer need not be one of the two ids offered, so tests can use
    // invented ids to follow a pick to its cue.
    fake_fn(ge::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      queries.push_back(fmt("pick %g %g %g %g", id(reg(R_A1)), reg(R_A2), id(reg(R_A3)), reg(R_T0)));
      trace.push_back(fmt("pick(%g %g | %g %g)", id(reg(R_A1)), reg(R_A2), id(reg(R_A3)), reg(R_T0)));
      reg(R_V0) = picks.empty() ? reg(R_A1) : picks.front();
      if (!picks.empty()) picks.pop_front();
    });
    // Answers only for the windows that the timeline tests itself. The cue routines are fakes and
    // never come here, so clearing all_windows removes window-gated sounds, spawns and steps but
    // leaves the plain cues in the log. Frames are matched exactly, which works for whole numbers
    // such as 16.0f.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      queries.push_back(fmt("win %g", guest_regs.f[12]));
      reg(R_V0) = (all_windows || windows.count(guest_regs.f[12])) ? 1 : 0;
    });
    // Unlike the window test this one is a threshold: with reached = 60, a question about frame 60
    // is answered yes, and with 59 it is answered no. The default of 1.0e9 answers yes for every
    // frame the lists use.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      queries.push_back(fmt("reached %g", guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] <= reached ? 1 : 0;
    });
  }

  // A cue or sound call, written in the lists' notation to the log and the trace.
  void heard(const std::string& line) {
    log.push_back(line);
    trace.push_back(line);
  }
  // The lambda keeps the bare pointer, not a copy of the text, so name must outlive the fixture's
  // calls. The string literals passed by SetUp do; a temporary string's c_str() would not.
  void cue(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), CHAR);
      heard(std::string(name) + fmt("%g:%g", guest_regs.f[12], id(reg(R_A1))));
    });
  }
  // For these sound routines the position pointer is checked on every call and left out of the
  // line, so "snd7 86" already implies the character's own position.
  void sound(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A2), CHAR + LOBBY_CHARACTER_POSITION);
      heard(std::string(name) + fmt(" %g", id(reg(R_A1))));
    });
  }

  // The kind is one byte and the motion code a halfword, so values above 0xFF and 0xFFFF cannot be
  // expressed here.
  void character(u32 kind, u32 motion) {
    psp_store_u8(CHAR + LOBBY_CHARACTER_KIND, kind);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, motion);
  }
  // One call of the timeline: the cue and sound calls it made.
  Lines run() {
    // Only the three records are cleared. Picks, draws, windows and the character's fields stay,
    // so a test that queues two picks can spend them over two calls.
    log.clear();
    queries.clear();
    trace.clear();
    reg(R_A0) = CHAR;
    call(lt::lobby_timeline::address);
    // Returned by value, so a result kept from one call stays intact when the next call clears the
    // log.
    return log;
  }
  Lines run(u32 kind, u32 motion) {
    character(kind, motion);
    return run();
  }
  // The same halfword serves as a step counter in the lists that count, such as kind 2's motion
  // 1016 and kind 3's 1068. It is read back unsigned here, so a negative value shows as 0x8000 and
  // up.
  u32 counter() const { return psp_load_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE); }
  void set_counter(u32 v) { psp_store_u16(CHAR + LOBBY_CHARACTER_RELEASE_VALUE, v); }
  void set_frame(f32 f) { psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_FRAME, f); }
  void set_talk(u32 t) { psp_store_u8(CHAR + LOBBY_CHARACTER_TALK_ID, t); }
  void set_speed(f32 s) { psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, s); }
  void set_index(u32 i) { psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, i); }
  // Matches a whole line, not a part of one: "50:6" does not match "b3 50:6".
  static bool has(const Lines& l, const std::string& s) {
    for (const auto& x : l) {
      if (x == s) return true;
    }
    return false;
  }
  static size_t count_of(const Lines& l, const std::string& s) {
    size_t n = 0;
    for (const auto& x : l) n += x == s;
    return n;
  }

  // Three views of one call: log has the cues, sounds and spawns; queries has the questions the
  // fakes answered; trace has the first group with the draws and picks put in where they happened.
  // The trace is the one to use when a pick must come before its cue.
  Lines log, queries, trace;
  u32 in_area = 1, scene = 0, camera = 0, count = 0;
  std::deque<u32> draws, picks;
  bool all_windows = true;
  std::set<f32> windows;
  f32 reached = 1.0e9f;
};

// The sound word comes before every test; a silenced character makes no other call.
TEST_F(LobbyTimeline, SilencedCharacterStillGetsItsSoundWord) {
  // Bit 0x02 alone silences the character. The planted owner value below must be overwritten all
  // the same, and the empty query list shows that the timeline returned before it reached the
  // scene gate of kind 3.
  psp_store_u8(CHAR + LOBBY_CHARACTER_MODEL_FLAGS, 0x02);
  psp_store_u32(CHAR + LOBBY_CHARACTER_OWNER, 0x12345678);
  EXPECT_TRUE(run(3, 1105).empty());
  EXPECT_TRUE(queries.empty());
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_OWNER), SOUND_WORD);
  EXPECT_EQ(calls(ge::sound_bank_select::address), 1u);

  psp_store_u8(CHAR + LOBBY_CHARACTER_MODEL_FLAGS, 0xFD);  // every other bit: the cues run
  EXPECT_FALSE(run(3, 1105).empty());
}

TEST_F(LobbyTimeline, OutsideTheAreaTheSoundWordStaysAndTheCuesStillRun) {
  // A test of the whole word would take 0x100 as true and overwrite the owner field. Since the low
  // byte is 0, the planted value must survive and the bank must not be selected, while motion
  // 1029's cue is still heard.
  in_area = 0x100;  // only the low byte counts
  psp_store_u32(CHAR + LOBBY_CHARACTER_OWNER, 0x12345678);
  EXPECT_EQ(run(1, 1029), (Lines{"10:16"}));
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_OWNER), 0x12345678u);
  EXPECT_EQ(calls(ge::sound_bank_select::address), 0u);
}

TEST_F(LobbyTimeline, KindsOutsideZeroToFourPlayNothing) {
  // 0x80 and 0xFF would turn into -128 and -1 if the byte were read as signed and could slip under
  // an upper-limit check. Motion 1105 has a list under kind 3, so the silence comes from the kind
  // and not from the motion.
  for (u32 kind : {5u, 6u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(kind);
    psp_store_u32(CHAR + LOBBY_CHARACTER_OWNER, 0);
    EXPECT_TRUE(run(kind, 1105).empty());
    EXPECT_TRUE(queries.empty());
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_OWNER), SOUND_WORD);
  }
}

TEST_F(LobbyTimeline, SceneStateSixSilencesKindThree) {
  // The single "scene" entry shows that the gate is asked first and ends the call before any
  // motion's own picks or further scene questions take place.
  scene = 6;
  for (u32 motion : {1105u, 1090u, 1070u, 1002u}) {
    SCOPED_TRACE(motion);
    EXPECT_TRUE(run(3, motion).empty());
    EXPECT_EQ(queries, (Lines{"scene"}));
  }
  scene = 0;
  EXPECT_FALSE(run(3, 1002).empty());
  scene = 6;
  // Kind 4 has its own list for motion 1002. Its only query is the pick, so the scene object is
  // not even asked while it reports state 6.
  EXPECT_FALSE(run(4, 1002).empty());  // kind 4 has no gate
  EXPECT_EQ(queries, (Lines{"pick 3 2 3 2"}));
}

TEST_F(LobbyTimeline, CameraByte97SilencesKindTwo) {
  // 0x100 | 97 is 0x161, so a comparison of the whole word with 97 would fail and let the cues
  // through.
  camera = 0x100 | 97;  // the low byte decides
  for (u32 motion : {1094u, 1016u, 1002u}) {
    SCOPED_TRACE(motion);
    EXPECT_TRUE(run(2, motion).empty());
    EXPECT_EQ(queries, (Lines{"camera"}));
  }
  EXPECT_EQ(counter(), 0u);  // 1016's counter step does not run either
  camera = 89;
  EXPECT_FALSE(run(2, 1002).empty());
}

TEST_F(LobbyTimeline, MotionsWithoutAListPlayNothing) {
  // Several of these motions do have a list under another kind: 1035 under kind 1, 1105 under kind
  // 3, 1001 under kind 4. A lookup that ignored the kind would play them here. Motion 650 checks
  // the neighbour just below 651.
  const struct {
    u32 kind, motion;
  } CASES[] = {{3, 1080}, {3, 1081}, {3, 1082}, {3, 1099}, {3, 1093}, {0, 650}, {0, 1035}, {1, 1004},
               {1, 1009}, {2, 1001}, {2, 1105}, {4, 1000}, {4, 1076}, {3, 0}, {2, 0xFFFF}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.motion);
    EXPECT_TRUE(run(c.kind, c.motion).empty());
  }
}

// Every key's whole list with its picks and draws, every window passing, every pick giving its
// first id, every draw 0, the scene state, camera byte, index, count, counter and +1160 all 0, layer 0 at frame 0 and
// the talk id as given.
TEST_F(LobbyTimeline, EveryKeyRunsItsWholeList) {
  // Each string is the expected trace in call order, which is not always frame order: kind 1's
  // 1032 starts with 60:28 and 384:29 and only then reaches "ex 2:7/31". A pick stands just before
  // the cue it feeds, so in "pick(24 2 | 24 2), b3 190:24" the 24 is the pick's answer. Rows with
  // a talk value repeat a key to cover its variant, and the others run with talk 0.
  const struct {
    u32 kind, motion;
    const char* heard;
    u32 talk = 0;
  } CASES[] = {
      {0, 859, "pick(24 2 | 24 2), b3 190:24"},
      {0, 651, ""},
      {0, 651, "b3 20:19", 30},
      {0, 651, "b3 20:20", 15},
      {0, 651, "b3 20:21", 16},
      {0, 651, "b3 20:22", 18},
      {1, 1035, "50:28, 70:29, 118:27"},
      {1, 1034, "pick(33 2 | 34 2), ex 4:7/33, pick(35 1 | 32 1), ex 86:7/35, pick(33 1 | 31 1), ex 180:7/33, "
       "pick(35 0 | 34 3), ex 238:7/35, pick(38 1 | 35 1), ex 318:7/38"},
      {1, 1033, "ex 14:7/30, 84:28, 98:29, 104:26"},
      {1, 1032, "60:28, 384:29, ex 2:7/31, 64:26, 88:27, 176:26, 226:27, 300:26, 324:26, 438:26"},
      {1, 1031, "pick(36 2 | 37 2), ex 218:7/36, pick(36 1 | 37 2), ex 263:7/36, pick(36 2 | 37 1), ex 918:7/36"},
      {1, 1030, "pick(18 2 | 18 1), ex 42:7/18, pick(18 1 | 19 2), ex 106:7/18, pick(18 2 | 19 1), ex 180:7/18, "
       "pick(16 3 | 17 1), ex 238:7/16, pick(19 1 | 18 3), ex 350:7/19"},
      {1, 1029, "10:16"},
      {1, 1028, "b3 12:4, ex 48:3/0, b3 50:6, b3 118:4, b3 52:11"},
      {1, 1008, "pick(13 2 | 13 1), ex 42:7/13, pick(15 1 | 14 2), ex 106:7/15, pick(15 2 | 14 1), ex 180:7/15, "
       "pick(11 3 | 12 1), ex 238:7/11, pick(11 1 | 12 3), ex 350:7/11"},
      {1, 1008, "pick(13 2 | 13 1), ex 42:7/13, pick(15 1 | 14 2), ex 106:7/15, pick(15 2 | 14 1), ex 180:7/15, "
       "pick(11 3 | 12 1), ex 238:7/11, pick(11 1 | 12 3), ex 350:7/11, b3 68:11, b3 286:11", 17},
      {1, 1007, "10:10"},
      {1, 1007, "10:10, b3 26:11", 17},
      {1, 1006, "ex 4:3/1, ex 178:3/2, b3 92:13, b3 206:13"},
      {1, 1005, "ex 176:3/14, b3 28:11, b3 212:11"},
      {4, 1075, "14:74, 58:102, 86:1, 90:2, 94:73, 98:4, 120:1, 128:2, 138:1, 148:1, 150:2, 160:1, 166:2, 174:1, "
       "176:2, 190:1, 200:2, 210:1, 220:2, 224:3, 256:1, 270:2, 278:3, 284:1, 286:2, 296:1, 308:2"},
      {4, 1074, "26:1, 84:1, b1 62:75, spawn06 4, 11, vector (0, 0, 15, 0), scale 0.4"},
      {4, 1018, "20:6, 24:5, 42:2, 46:2"},
      {4, 1015, "10:6, 24:2, 28:2, 36:2, spawn0d 4, 3, scale 2, spawn0d 17, 3, scale 3.5"},
      {4, 1014, "30:6, 22:6, spawn0d 6, 3, scale 0.7"},
      {4, 1011, "22:4, 10:1, 82:1"},
      {4, 1010, "pick(4 6 | 3 2), 2:4, pick(4 6 | 3 2), 64:4, pick(3 6 | 4 2), 96:3, pick(4 6 | 3 2), 128:4, "
       "pick(3 6 | 4 2), 160:3, 22:1, 116:1"},
      {4, 1003, "pick(3 2 | 3 2), 12:3, pick(3 2 | 3 2), 38:3, 6:2, 30:2, 44:2"},
      {4, 1002, "pick(3 2 | 3 2), 12:3, 6:1, 16:1, 36:1"},
      {4, 1001, "pick(3 1 | 0 1), 16:3, pick(3 1 | 0 1), 76:3"},
      {2, 1094, "14:80, pick(81 4 | 82 4), 32:81, pick(81 4 | 82 4), 46:81, pick(81 4 | 82 4), 60:81, "
       "pick(81 4 | 82 4), 74:81, pick(81 4 | 82 4), 88:81, pick(81 4 | 82 4), 104:81, "
       "pick(81 4 | 82 4), 116:81, pick(81 4 | 82 4), 130:81, pick(81 4 | 82 4), 144:81, "
       "pick(81 4 | 82 4), 158:81, pick(81 4 | 82 4), 172:81, pick(81 4 | 82 4), 184:81, "
       "pick(81 4 | 82 4), 196:81, pick(81 4 | 82 4), 208:81, pick(81 4 | 82 4), 218:81, 10:72, 100:72, "
       "176:72, 196:72, 20:64, 24:64, 114:64, 118:64, 190:64, 196:64, 216:64, 220:64"},
      {2, 1093, "12:68, 64:68"},
      {2, 1092, "28:78, 74:53, 16:66, 18:65, 28:64, 62:66, 64:65"},
      {2, 1085, "6:72, 18:64"},
      {2, 1084, "16:75, 20:63, 36:63, 46:64, 50:68"},
      {2, 1075, "28:41, 68:41"},
      {2, 1073, "10:58"},
      {2, 1071, "16:68, 18:68, 36:52"},
      {2, 1071, "16:68, 18:68, 36:98, 84:99", 31},
      {2, 1070, "pick(51 2 | 51 1), 4:51, 256:41"},
      {2, 1070, "pick(97 2 | 97 1), 4:97, 256:96, 6:99, pick(99 1 | 99 1), 302:99", 31},
      {2, 1063, "28:63, 40:63, 52:63, 64:63, 28:57, 102:44, 104:63, 110:73, 128:64, 132:64"},
      {2, 1059, "8:75, draw, 12:60, draw, 26:60, 40:67, 44:44, 60:66"},
      {2, 1058, "draw, snd7 86"},
      {2, 1057, "30:76"},
      {2, 1056, "30:76, 98:79"},
      {2, 1055, "6:55, 18:75, 40:64, 42:65, 106:68, 112:68"},
      {2, 1051, "2:100, 8:100, 14:100, 44:100, 50:100, 54:100, 60:100, 64:100, 68:100, pick(104 1 | 105 1), 48:104"},
      {2, 1049, "78:71, b3c 14:18"},
      {2, 1048, "b3c 2:28, b3c 2:11, b3c 2:15, 162:44, b3c 108:12, b3c 128:13, b3c 162:14, b3c 108:16, "
       "b3c 128:16, b3c 162:17, 302:56"},
      {2, 1047, "14:68, 18:68, 48:68, 50:68, 72:41, b3c 22:10"},
      {2, 1043, "4:100, 8:100, 12:100, 16:100, 22:100, 6:101, 22:101, 24:102, 4:103"},
      {2, 1042, "pick(104 4 | -1 1), 6:104, 6:100, 10:100, 14:100, 18:100, 34:100, 38:100, 46:100, 50:100, "
       "78:100, 82:100, 86:100, 90:100, 94:100, 98:100, 112:100, 126:100, 130:100, 134:100, 138:100, "
       "142:100, 160:100, 166:100, 170:100, 174:100, 178:100, 20:101, 184:101, 190:101, 26:102, 42:102, "
       "56:102, 102:102, 128:102, 148:102, 178:102"},
      {2, 1041, "8:100, 14:100, 52:100, 62:100, 68:100, pick(104 1 | 105 1), 48:104"},
      {2, 1036, "4:57, b3c 56:41, 84:68, 94:68, 120:68"},
      {2, 1031, "14:51, 68:59, 82:59, 94:59, 68:63, 82:63, 94:63, 112:71, 114:46"},
      {2, 1028, "14:55, 14:72, b3c 96:16, 28:61, 33:61, 41:61, 53:61, 66:61, b3c 166:16, 116:61, 122:61, 134:61, "
       "141:61, 149:61, b3c 240:16, 175:61, 180:61, 192:61, 208:61, 250:61, 258:61, 274:61, 282:61, "
       "292:61, 376:77, 356:77, 364:77, b3c 388:5, b3c 16:2, b3c 24:7, b3c 26:9, b3c 96:8, b3c 98:9, "
       "b3c 166:8, b3c 168:9, b3c 240:9, b3c 428:30, b3c 428:31, b3c 396:2, b3c 11:33, b3c 114:34, "
       "b3c 336:35"},
      {2, 1027, "b3c 6:1"},
      {2, 1026, "6:72, 18:64, 62:64, 74:65, 108:68, b3c 71:3, 63:57, b3c 109:4, b3c 164:1"},
      {2, 1025, "14:64, 50:68, 118:64, 50:68, b3c 32:0"},
      {2, 1016, "snd1 37, 10:68, 24:68, 38:68, 50:68"},
      {2, 1012, "8:54, 10:68, 22:68, 32:68, 46:68, 56:68, 68:68, 78:68, 88:68, 100:68, 112:68"},
      {2, 1011, "pick(58 2 | 58 2), 80:58, 12:68, 30:68, 46:68, 66:68, 88:68, 118:68, 140:68, 152:68, 162:68, "
       "174:68, 184:68, 194:68"},
      {2, 1004, "pick(48 1 | 48 2), 76:48, 8:68, 80:68, 140:68, 200:68"},
      {2, 1004, "pick(93 2 | 93 2), 14:93, pick(94 2 | 94 2), 76:94, pick(93 2 | 93 2), 160:93, 8:67, 80:67, "
       "140:67, 200:67, pick(99 2 | 99 2), 4:99, pick(99 2 | 99 2), 66:99, pick(99 2 | 99 2), 150:99, "
       "pick(99 1 | 99 1), 210:99", 31},
      {2, 1003, "38:58, 6:68, 22:68, 154:68, 164:68"},
      {2, 1003, "38:95, 6:67, 22:67, 154:67, 164:67", 31},
      {2, 1002, "18:41, 38:41, 114:41, 126:41, 152:41, 8:68, 88:68, 208:68"},
      {2, 1002, "18:96, 38:96, 114:96, 126:96, 152:96, 8:67, 88:67, 208:67, pick(99 2 | 99 2), 14:99, "
       "pick(99 2 | 99 2), 100:99", 31},
      {3, 1105, "526:41, 556:77, 572:77, b3r 606:43, b3r 616:55, b3r 650:33, 654:44, rnd 530, rnd 622, rnd 688, "
       "rnd 788"},
      {3, 1103, "12:74, 300:74, 30:68, 120:67, 406:67, 630:68, 744:65, 766:67, 364:62, 380:62, 394:62, "
       "grd 28:10, grd 90:10, grd 112:11, grd 148:10, grd 212:11, grd 228:11, grd 246:11, grd 266:11, "
       "grd 304:10, grd 340:11, 346:70, b3r 510:33, b3r 540:34, 308:45, 400:57, 490:44, rnd 14, rnd 32, "
       "rnd 70, rnd 100, rnd 108, rnd 126, rnd 154, rnd 198, rnd 306, rnd 350, rnd 410, rnd 444, "
       "rnd 500, rnd 610, rnd 682, rnd 7160, rnd 818"},
      {3, 1102, "884:71, 1040:57, b3r 1108:38, 1138:41, rnd 16, rnd 92, rnd 180, rnd 214, rnd 250, rnd 294, "
       "rnd 330, rnd 408, rnd 482, rnd 558, rnd 600, rnd 634, rnd 680, rnd 712, rnd 760, rnd 792, "
       "rnd 874, rnd 1110, rnd 1132"},
      {3, 1101, "14:67, 66:67, 78:67, 90:67, 108:67, 142:67, 188:67, 224:67, 258:67, 360:67, 552:67, 368:62, "
       "380:62, 390:62, 520:72, 544:75, b3r 36:40, b3r 48:40, b3r 66:40, b3r 88:30, b3r 106:30, "
       "b3r 152:40, b3r 164:40, b3r 200:40, b3r 258:29, b3r 268:40, b3r 280:40, b3r 292:40, b3r 318:41, "
       "b3r 418:33, b3r 458:34, 252:44, 322:53, rnd 6, rnd 60, rnd 84, rnd 102, rnd 126, rnd 136, "
       "rnd 182, rnd 218, rnd 238, rnd 320, rnd 362, rnd 430, rnd 516, rnd 554"},
      {3, 1100, "44:41, 298:41, 306:61, 346:61, 396:61, 446:61, 836:59, 926:76, rnd 40, rnd 102, rnd 166, "
       "rnd 230, rnd 294, rnd 340, rnd 390, rnd 436, rnd 482, rnd 512, rnd 534, rnd 550, rnd 574, "
       "rnd 586, rnd 600, rnd 614, rnd 626, rnd 638, rnd 652, rnd 664, rnd 678, rnd 694, rnd 720, "
       "rnd 748, rnd 816"},
      {3, 1098, "draw, 24:73, draw, 46:73, draw, 64:73, 16:67, 40:67, 42:67, 80:67"},
      {3, 1097, "18:75, 10:67, 12:67, 36:67, 28:67"},
      {3, 1096, "draw, 18:73, 10:64, 12:64, 30:64, 32:64"},
      {3, 1095, "0:55, draw, 6:73, draw, 10:60, draw, 24:60, draw, 36:60"},
      {3, 1094, "14:80, pick(83 4 | 82 4), 32:83, pick(83 4 | 82 4), 46:83, pick(83 4 | 82 4), 60:83, "
       "pick(83 4 | 82 4), 74:83, pick(83 4 | 82 4), 88:83, pick(83 4 | 82 4), 104:83, "
       "pick(83 4 | 82 4), 116:83, pick(83 4 | 82 4), 130:83, pick(83 4 | 82 4), 144:83, "
       "pick(83 4 | 82 4), 158:83, pick(83 4 | 82 4), 172:83, pick(83 4 | 82 4), 184:83, "
       "pick(83 4 | 82 4), 196:83, pick(83 4 | 82 4), 208:83, pick(83 4 | 82 4), 218:83, 10:75, 100:75, "
       "176:75, 196:75, 20:67, 24:67, 114:67, 118:67, 190:67, 196:67, 216:67, 220:67"},
      {3, 1092, "28:78, 74:53, 16:66, 18:65, 28:64, 62:66, 64:65"},
      {3, 1091, "sndx 3/64, 94:77, 100:77, 110:77, 116:77, 160:44, 10:75, 132:75, 148:67, 150:67, 138:62, 144:62"},
      {3, 1090, "10:75, 24:67, 28:67"},
      {3, 1089, "b3r 42:57, 36:75, 16:67, 24:67, 32:67, 82:67, 84:67"},
      {3, 1088, "b3r 80:47, b3r 92:47, b3r 114:47, b3r 126:47, 80:41, 92:41, 114:41, 126:41"},
      {3, 1087, "30:41, 70:41, 134:41, 170:41"},
      {3, 1086, "42:41, b3r 42:44, b3r 88:44, b3r 98:44, b3r 108:44, b3r 118:44, b3r 128:44, b3r 138:44, "
       "b3r 148:44, b3r 158:44, b3r 168:44, b3r 178:44, b3r 188:44, b3r 208:50, b3r 224:50, 254:44"},
      {3, 1085, "2:75, 18:67, 20:67"},
      {3, 1084, "16:75, 20:61, 36:61, 46:67, 50:67"},
      {3, 1083, "16:58, 80:66"},
      {3, 1078, "b3r 26:51, b3r 82:51, b3r 140:52, b3r 170:51, b3r 202:52"},
      {3, 1077, "8:65, 22:65, 34:65"},
      {3, 1076, "pick(51 4 | 49 3), 4:51, 256:41"},
      {3, 1070, "pick(51 4 | 49 3), 4:51, 256:41"},
      {3, 1075, "pick(51 2 | 51 1), 8:51, 68:41"},
      {3, 1073, "10:58"},
      {3, 1072, "48:53, 8:67"},
      {3, 1071, "16:65, 18:65, 36:52"},
      {3, 1068, "b3r 12:39, b3r 44:40, b3r 70:39, b3r 78:41, snd7 53, b3r 138:39, b3r 176:40"},
      {3, 1063, "28:61, 40:61, 52:61, 64:61, 28:57, 102:44, 104:62, 110:73, 128:64, 132:65"},
      {3, 1053, "18:67, 24:67, 44:67, 46:67, 10:75, 28:75"},
      {3, 1052, "28:67, draw, 32:50, 46:67, pick(41 2 | 48 2), 78:41, 120:67, 136:67"},
      {3, 1050, "50:67, pick(50 2 | 58 2), 58:50, 156:67"},
      {3, 1049, "draw, 18:41, 56:41, 122:41, 176:41"},
      {3, 1048, "30:76, 98:79"},
      {3, 1047, "6:55, 18:75, 40:64, 42:65, 106:67, 112:67"},
      {3, 1046, "130:67, 154:67, 74:58, 238:67, 256:67"},
      {3, 1045, "b3r 10:37, b3r 46:37, b3r 90:38"},
      {3, 1044, "18:67, 32:67, b3r 50:37, b3r 90:37, b3r 134:38, b3r 214:37, b3r 250:37, b3r 290:38"},
      {3, 1042, "8:75, draw, 12:60, draw, 26:60, 40:67, 44:44, 60:66"},
      {3, 1041, "draw, snd7 86"},
      {3, 1040, "28:76"},
      {3, 1038, "pick(48 4 | 50 4), 18:48, pick(49 4 | 52 4), 60:49, 16:61, 64:61, 16:65, 64:65"},
      {3, 1037, "8:65, 14:61, 22:61, 30:61, 38:61, 46:61, 52:61, 114:67"},
      {3, 1036, "4:57, 84:66, 94:66, 120:65"},
      {3, 1034, "8:64, 12:74, 20:61, 40:64"},
      {3, 1033, "8:61, 6:66, 14:61, 22:61, 38:74"},
      {3, 1032, "4:61, 12:65, pick(45 4 | 47 4), 8:45, 34:72, 40:61, 44:61, 30:61"},
      {3, 1031, "14:51, 68:59, 82:59, 94:59, 68:62, 82:62, 94:62, 112:70, 114:46"},
      {3, 1020, "36:65, 50:66, 92:65, 108:65, 146:66, 176:66, 32:60, 42:61, 6:57, 64:44, b3r 4:42, b3r 74:43"},
      {3, 1019, "36:65, 50:66, 94:65, 108:65, 146:66, 176:66, 32:60, 42:61, 88:60, 12:50, 64:44, b3r 4:42, "
       "b3r 74:43"},
      {3, 1018, "36:65, 50:66, 92:65, 108:65, 146:66, 176:66, 32:60, 42:61, 30:59, 64:44, b3r 4:42, b3r 74:43"},
      {3, 1015, "pick(40 2 | 40 2), plus 8:40, 12:65, 18:75, 34:65, 40:75"},
      {3, 1014, "8:67, 24:67, 40:67"},
      {3, 1013, "pick(53 2 | 53 2), 8:53, 12:74, 12:66, 42:64, 46:65"},
      {3, 1012, "pick(54 2 | 54 2), 8:54, 10:67, 22:67, 32:67, 46:67, 56:67, 68:67, 78:67, 88:67, 100:67, 112:67"},
      {3, 1011, "pick(58 2 | 58 2), 80:58, 12:67, 30:67, 46:67, 66:67, 88:67, 118:67, 140:67, 152:67, 162:67, "
       "174:67, 184:67, 194:67"},
      {3, 1005, "4:64, 14:43"},
      {3, 1004, "pick(49 2 | 49 2), 14:49, pick(52 2 | 52 2), 76:52, pick(49 2 | 49 2), 160:49, 8:67, 80:67, "
       "140:67, 200:67"},
      {3, 1003, "38:58, 6:67, 22:67, 154:67, 164:67"},
      {3, 1002, "18:41, 38:41, 114:41, 126:41, 152:41, 8:67, 88:67, 208:67"},
  };
  // A set, so the rows that repeat a key for another talk id count once. Adding or removing a key
  // in the table means changing the expected size below as well.
  std::set<std::pair<u32, u32>> keys;
  for (const auto& c : CASES) {
    SCOPED_TRACE(fmt("kind %g motion %g talk %g", c.kind, c.motion, c.talk));
    keys.insert({c.kind, c.motion});
    set_talk(c.talk);
    // Some lists step the counter, for example kind 3's 1068 while its window passes. Without the
    // reset, a row's result would depend on the rows that ran before it.
    set_counter(0);
    std::string heard;
    run(c.kind, c.motion);
    // Joins the trace and not the returned log, because the table also lists picks and draws. A
    // list that plays nothing gives an empty string, which matches the first row of motion 651.
    for (const auto& l : trace) heard += (heard.empty() ? "" : ", ") + l;
    EXPECT_EQ(heard, c.heard);
  }
  EXPECT_EQ(keys.size(), 119u);  // every key the lists have
}

TEST_F(LobbyTimeline, Kind0Motion651PicksItsSoundByTalkId) {
  // Four talk ids each have a sound. 17 and 31 select variants in other kinds' lists but play
  // nothing here, and neither do 0 or 0xFF.
  const struct {
    u32 talk;
    Lines heard;
  } CASES[] = {{30, {"b3 20:19"}}, {15, {"b3 20:20"}}, {16, {"b3 20:21"}}, {18, {"b3 20:22"}},
               {17, {}},           {0, {}},            {31, {}},            {0xFF, {}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.talk);
    set_talk(c.talk);
    EXPECT_EQ(run(0, 651), c.heard);
  }
}

// The pick is drawn on every call, whatever the frame; a pick of -1 still reaches the cue.
TEST_F(LobbyTimeline, Kind0Motion859DrawsItsPickOnEveryCall) {
  // With every window closed the pick still happens, once per call, so this list spends a random
  // number even when no sound is due. Moving the pick behind a frame test would change the
  // sequence that later users of the generator see.
  all_windows = false;
  picks = {24, NO_SOUND};
  EXPECT_EQ(run(0, 859), (Lines{"b3 190:24"}));
  EXPECT_EQ(queries, (Lines{"pick 24 2 24 2"}));
  EXPECT_EQ(run(0, 859), (Lines{"b3 190:-1"}));
  EXPECT_EQ(queries, (Lines{"pick 24 2 24 2"}));
}

TEST_F(LobbyTimeline, Kind1Motion1034PicksBeforeEachCue) {
  run(1, 1034);
  EXPECT_EQ(queries, (Lines{"pick 33 2 34 2", "pick 35 1 32 1", "pick 33 1 31 1", "pick 35 0 34 3", "pick 38 1 35 1"}));
  // Distinct answers show which cue takes which pick: the first answer, 1, must arrive at frame 4,
  // the second at frame 86, and so on. If all picks were drawn up front and used in another order,
  // these lines would differ.
  picks = {1, 2, 3, 34, 5};
  EXPECT_EQ(run(1, 1034), (Lines{"ex 4:7/1", "ex 86:7/2", "ex 180:7/3", "ex 238:7/34", "ex 318:7/5"}));
}

TEST_F(LobbyTimeline, Kind4Motion1001DrawsTwoPicks) {
  // The second answer, -1, is passed on as the id and not filtered out by the timeline, so whether
  // it makes a sound is left to the cue routine.
  picks = {3, NO_SOUND};
  EXPECT_EQ(run(4, 1001), (Lines{"16:3", "76:-1"}));
  EXPECT_EQ(queries, (Lines{"pick 3 1 0 1", "pick 3 1 0 1"}));
}

TEST_F(LobbyTimeline, Kind4Motion1015SpawnsBothEffectsInFrameOrder) {
  all_windows = false;
  // Only the two spawns depend on these windows. The four cues are logged in each of the three
  // runs, which gives 4 + 2 lines with both windows open, 4 + 1 with frame 30 alone, and 4 with
  // none.
  windows = {16.0f, 30.0f};
  EXPECT_EQ(run(4, 1015), (Lines{"10:6", "24:2", "28:2", "36:2", "spawn0d 4, 3, scale 2", "spawn0d 17, 3, scale 3.5"}));
  EXPECT_EQ(queries, (Lines{"win 16", "win 30"}));
  windows = {30.0f};
  EXPECT_EQ(run(4, 1015).back(), "spawn0d 17, 3, scale 3.5");
  EXPECT_EQ(run(4, 1015).size(), 5u);
  windows = {};
  EXPECT_EQ(run(4, 1015).size(), 4u);
}

TEST_F(LobbyTimeline, Kind4Motion1014SpawnsAtFrame66) {
  // The two cues remain and the spawn is gone, so only the spawn depends on the window at frame
  // 66.
  all_windows = false;
  EXPECT_EQ(run(4, 1014), (Lines{"30:6", "22:6"}));
  windows = {66.0f};
  EXPECT_EQ(run(4, 1014).back(), "spawn0d 6, 3, scale 0.7");
}

// At or past frame 60 an object comes on the calls whose frame counter mod 90 is 0, 10 or 20.
TEST_F(LobbyTimeline, Kind4Motion1074SpawnsByTheFrameCounter) {
  const std::string SPAWN = "spawn06 4, 11, vector (0, 0, 15, 0), scale 0.4";
  // The values sit on and beside the hits. 65530 checks the signedness: read as a signed halfword
  // it would be -6, whose remainder by 90 is -6 and matches nothing, so the spawn would be
  // missing.
  const struct {
    u32 counter;
    bool spawns;
  } CASES[] = {{0, true},   {10, true},  {20, true},  {90, true},    {100, true}, {110, true},  {65530, true},
               {5, false},  {30, false}, {89, false}, {91, false},   {9, false},  {19, false},  {21, false}};
  // 65530 = 90 x 728 + 10, taken unsigned.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    // Exactly at the threshold, so frame 60 itself must count as reached. The last query is
    // "reached 60" for the misses too, so the frame is tested whether or not the counter matches.
    reached = 60.0f;
    const Lines l = run(4, 1074);
    EXPECT_EQ(has(l, SPAWN), c.spawns);
    EXPECT_EQ(queries.back(), "reached 60");
    reached = 59.0f;  // before frame 60: none
    EXPECT_FALSE(has(run(4, 1074), SPAWN));
  }
}

TEST_F(LobbyTimeline, Kind3Motions1070And1076ShareTheirList) {
  // One answer for each call: the first run takes 49 and the second takes 51. The query list below
  // belongs to the second run alone, since each run clears it.
  picks = {49, 51};
  const Lines a = run(3, 1070);
  const Lines b = run(3, 1076);
  EXPECT_EQ(a, (Lines{"4:49", "256:41"}));
  EXPECT_EQ(b, (Lines{"4:51", "256:41"}));
  EXPECT_EQ(queries, (Lines{"scene", "pick 51 4 49 3"}));
}

// The counter group plays on the calls where the counter was 0: calls 1, 16, 31, ...
TEST_F(LobbyTimeline, Kind2Motion1016PlaysItsPeriodicSoundEvery15Calls) {
  std::vector<u32> played;
  // The counter starts at 0, so call 1 plays and steps it to 1. Call 15 brings it to 15, which
  // wraps to 0, and call 16 plays again. After call 46, which played, the counter is back at 1.
  for (u32 n = 1; n <= 46; ++n) {
    if (has(run(2, 1016), "snd1 37")) played.push_back(n);
  }
  EXPECT_EQ(played, (std::vector<u32>{1, 16, 31, 46}));
  EXPECT_EQ(counter(), 1u);
  EXPECT_EQ(run(2, 1016).front(), "10:68");  // counter 1: no snd1
  set_counter(14);
  run(2, 1016);
  EXPECT_EQ(counter(), 0u);  // 15 wraps to 0
  set_counter(0x7FFF);      // 0x8000 is negative as a halfword: kept
  run(2, 1016);
  EXPECT_EQ(counter(), 0x8000u);
  // 40 steps to 41 and is cleared, so the wrap happens at 15 or more, not just at exactly 15.
  // Together with the 0x7FFF case this fixes the test as a signed comparison after the step.
  set_counter(40);
  run(2, 1016);
  EXPECT_EQ(counter(), 0u);
}

TEST_F(LobbyTimeline, Kind2Motion1036EndsAtOrBeforeFrame63) {
  const Lines CUES = {"4:57", "b3c 56:41", "84:68", "94:68", "120:68"};
  // The starting value 7 proves that the counter is actively cleared: a plain step would leave 8.
  // Frame 63 belongs to the same side as 50, so the limit is inclusive.
  set_frame(50.0f);
  set_counter(7);
  EXPECT_EQ(run(2, 1036), CUES);
  EXPECT_EQ(counter(), 0u);
  set_frame(63.0f);
  set_counter(7);
  EXPECT_EQ(run(2, 1036), CUES);
  EXPECT_EQ(counter(), 0u);
  // Past 63 (or NaN): the counter group, then the step.
  for (f32 f : {64.0f, std::nanf("")}) {
    SCOPED_TRACE(f);
    set_frame(f);
    set_counter(0);
    std::vector<u32> played;
    for (u32 n = 1; n <= 31; ++n) {
      const Lines l = run(2, 1036);
      if (has(l, "snd1 37")) {
        played.push_back(n);
        // The periodic sound comes after the five cues, unlike in motion 1016, where it comes
        // first.
        EXPECT_EQ(l.back(), "snd1 37");
      }
    }
    EXPECT_EQ(played, (std::vector<u32>{1, 16, 31}));
  }
}

TEST_F(LobbyTimeline, Kind2Motion1036TakesItsIdFromTheVillageRecord) {
  // 84 and 85 give 43, 86 gives 42, and the other values fall to 41, including 83 and 87 on either
  // side. The id goes into the second cue, the one at frame 56.
  const struct {
    u32 scene, id;
  } CASES[] = {{84, 43}, {85, 43}, {86, 42}, {87, 41}, {83, 41}, {0, 41}, {0x10054 & 0xFFFF, 43}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.scene);
    psp_store_u16(VILLAGE + LOBBY_SCENE_STATE_SCENE, c.scene);
    EXPECT_EQ(run(2, 1036)[1], fmt("b3c 56:%g", c.id));
  }
}

// When the first pick gives -1, a second pick decides the same cue.
TEST_F(LobbyTimeline, Kind2Motions1041And1051ChainTheirPick) {
  for (u32 motion : {1041u, 1051u}) {
    SCOPED_TRACE(motion);
    picks = {105};
    EXPECT_EQ(run(2, motion).back(), "48:105");
    EXPECT_EQ(queries, (Lines{"camera", "pick 104 1 105 1"}));
    // The first answer, -1, triggers a second pick between 106 and -1, and its result goes to the
    // same cue at frame 48. The single answer 105 above must leave this second question unasked,
    // which its query list checks.
    picks = {NO_SOUND, 106};
    EXPECT_EQ(run(2, motion).back(), "48:106");
    EXPECT_EQ(queries, (Lines{"camera", "pick 104 1 105 1", "pick 106 1 -1 1"}));
    // When both picks give -1 the cue is still called, with -1 as its id.
    picks = {NO_SOUND, NO_SOUND};
    EXPECT_EQ(run(2, motion).back(), "48:-1");
  }
}

TEST_F(LobbyTimeline, Kind2Motion1025PlaysId68TwiceAtFrame50) {
  // Counted, because a mere presence check would still pass if one of the two identical steps were
  // dropped as a duplicate.
  EXPECT_EQ(count_of(run(2, 1025), "50:68"), 2u);
}

TEST_F(LobbyTimeline, Kind2Motion1027ChoosesByItsSpeed) {
  // The limit is inclusive at 4.0. -4.0 shows that the sign matters and no absolute value is
  // taken, and NaN fails the comparison and so gets the same id as the slow speeds.
  const struct {
    f32 speed;
    const char* heard;
  } CASES[] = {{4.0f, "b3c 6:19"}, {5.0f, "b3c 6:19"}, {0.0f, "b3c 6:1"}, {3.99f, "b3c 6:1"},
               {-4.0f, "b3c 6:1"}, {std::nanf(""), "b3c 6:1"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.speed);
    set_speed(c.speed);
    EXPECT_EQ(run(2, 1027), (Lines{c.heard}));
  }
}

TEST_F(LobbyTimeline, Kind2Motion1059AddsTheLowHalfOfADrawModThree) {
  // The mask matters to the result: 0x10005 is 65541, which divides evenly by 3 and would give
  // 12:60, while the low half 5 leaves 2 and gives 60 + 2 = 62. The second draw, 3, leaves 0, so
  // frame 26 keeps id 60.
  draws = {0x10005, 3};  // (0x10005 & 0xFFFF) % 3 = 2; 3 % 3 = 0
  const Lines l = run(2, 1059);
  EXPECT_EQ(l[1], "12:62");
  EXPECT_EQ(l[2], "26:60");
}

TEST_F(LobbyTimeline, Kind2Motion1058PlaysOnOneDrawInFourAtFrame76) {
  all_windows = false;
  EXPECT_TRUE(run(2, 1058).empty());
  EXPECT_EQ(queries, (Lines{"camera", "win 76"}));  // no draw without the window
  windows = {76.0f};
  // Multiples of four play, including 0xFFFC = 4 x 16383 near the top of the 16-bit range. The
  // silent values below cover the remainders 1, 2 and 3.
  for (u32 draw : {0u, 4u, 0xFFFCu}) {
    draws = {draw};
    EXPECT_EQ(run(2, 1058), (Lines{"snd7 86"}));
  }
  for (u32 draw : {1u, 2u, 3u, 7u}) {
    draws = {draw};
    EXPECT_TRUE(run(2, 1058).empty());
  }
}

TEST_F(LobbyTimeline, Kind2Talk31SwitchesToTheOtherIds) {
  // Talk id 31 changes the id at frame 36 from 52 to 98 and adds a cue at frame 84, while the
  // first two steps stay the same. Going back to 30 shows that the talk id is read afresh on each
  // call.
  set_talk(31);
  EXPECT_EQ(run(2, 1071), (Lines{"16:68", "18:68", "36:98", "84:99"}));
  set_talk(30);
  EXPECT_EQ(run(2, 1071), (Lines{"16:68", "18:68", "36:52"}));
}

TEST_F(LobbyTimeline, Kind3Motion1090FollowsTheSceneStateCountAndIndex) {
  const Lines CUES = {"10:75", "24:67", "28:67"};
  // States 5 and 7 end the list early, and the number of "scene" entries grows with each state
  // compared. State 4 plays the positioned sound without asking for the count. In the other rows
  // count and index decide: count 1 with index 0 gives that same sound, count 0 with index 1 gives
  // the unpositioned 3/63, and the last two rows give neither and so never test window 42.
  const struct {
    u32 scene, count, index;
    Lines heard, queries;
  } CASES[] = {
      {5, 0, 0, {}, {"scene", "scene"}},
      {7, 1, 1, {}, {"scene", "scene", "scene"}},
      {4, 0, 0, {"sndx 7/50 at +512", "10:75", "24:67", "28:67"}, {"scene", "scene", "scene", "scene", "win 42"}},
      {0, 1, 0, {"sndx 7/50 at +512", "10:75", "24:67", "28:67"},
       {"scene", "scene", "scene", "scene", "count", "win 42"}},
      {2, 0, 1, {"sndx 3/63", "10:75", "24:67", "28:67"}, {"scene", "scene", "scene", "scene", "count", "win 42"}},
      {1, 2, 2, CUES, {"scene", "scene", "scene", "scene", "count"}},
      {0, 0, 0xFFFF, CUES, {"scene", "scene", "scene", "scene", "count"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.scene);
    scene = c.scene;
    count = c.count;
    set_index(c.index);
    EXPECT_EQ(run(3, 1090), c.heard);
    EXPECT_EQ(queries, c.queries);  // the kind gate's query first
  }
}

TEST_F(LobbyTimeline, Kind3Motion1089PlaysInSceneStates0And2) {
  // The query counts show the order of the comparisons: state 0 is accepted after the gate and one
  // more question, while state 2 and the rejected states need a second one.
  const struct {
    u32 scene;
    size_t heard, queries;
  } CASES[] = {{0, 7, 2}, {2, 7, 3}, {1, 0, 3}, {3, 0, 3}, {4, 0, 3}, {7, 0, 3}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.scene);
    scene = c.scene;
    EXPECT_EQ(run(3, 1089).size(), c.heard);
    EXPECT_EQ(queries.size(), c.queries);
  }
}

TEST_F(LobbyTimeline, Kind3SceneVariants) {
  // Pairs a state in which the motion's whole list is heard with one in which nothing is. Motion
  // 1013 plays in states 0 and 5 alike. State 6 is absent because the kind gate would silence it
  // before these tests were reached.
  const struct {
    u32 motion, scene;
    size_t heard;
  } CASES[] = {{1071, 0, 3}, {1071, 1, 0}, {1047, 0, 6}, {1047, 5, 0}, {1012, 0, 11},
               {1012, 2, 0}, {1013, 0, 5}, {1013, 5, 5}, {1013, 7, 0}};
  for (const auto& c : CASES) {
    // Packs both values into one number for the failure message: motion 1047 in state 5 shows as
    // 10475.
    SCOPED_TRACE(c.motion * 10 + c.scene);
    scene = c.scene;
    EXPECT_EQ(run(3, c.motion).size(), c.heard);
  }
}

TEST_F(LobbyTimeline, Kind3Motion1094NeedsAnIndexBelow3) {
  // The index is compared as a signed halfword: 0xFFFF is -1 and 0x8000 is -32768, both below 3
  // and therefore heard, while 0x7FFF is the largest positive value and silent.
  const struct {
    u32 index;
    bool heard;
  } CASES[] = {{0, true}, {2, true}, {0xFFFF, true}, {0x8000, true}, {3, false}, {4, false}, {0x7FFF, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.index);
    set_index(c.index);
    EXPECT_EQ(run(3, 1094).empty(), !c.heard);
  }
}

TEST_F(LobbyTimeline, Kind3Motion1049DrawsOnceForItsFourCues) {
  // One "random" entry for four cues means that they play or stay silent together. 4 plays and 6
  // does not, so being even is not enough. A draw for each cue would let parts of the group drop
  // out.
  draws = {4};
  EXPECT_EQ(run(3, 1049), (Lines{"18:41", "56:41", "122:41", "176:41"}));
  EXPECT_EQ(queries, (Lines{"scene", "random"}));
  draws = {6};
  EXPECT_TRUE(run(3, 1049).empty());
  EXPECT_EQ(queries, (Lines{"scene", "random"}));
}

// Frame 78's sound plays on at most three passes until the counter is cleared.
TEST_F(LobbyTimeline, Kind3Motion1068CountsItsFrame78Sound) {
  all_windows = false;
  windows = {78.0f};
  // Passes 0 to 2 play and raise the counter to 1, 2 and 3. From then on it stays at 3, so the
  // step belongs to the branch that plays and does not run on by itself.
  for (u32 pass = 0; pass < 5; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(has(run(3, 1068), "snd7 53"), pass < 3);
    EXPECT_EQ(counter(), pass < 3 ? pass + 1 : 3u);
  }
  set_counter(0);
  // With the counter cleared but the window closed nothing is played or counted, so only passes
  // that hit frame 78 use up the allowance.
  windows = {};
  EXPECT_FALSE(has(run(3, 1068), "snd7 53"));
  EXPECT_EQ(counter(), 0u);
  // The counter is compared as signed, so -1 is allowed to play and steps to 0. An unsigned
  // comparison would see 65535 and stay silent.
  set_counter(0xFFFF);  // -1: below 3
  windows = {78.0f};
  EXPECT_TRUE(has(run(3, 1068), "snd7 53"));
  EXPECT_EQ(counter(), 0u);
}

TEST_F(LobbyTimeline, Kind3Motion1086ChoosesByItsSpeed) {
  // Exactly 1.0 selects id 45. The loop below tries a value under it, one over it and NaN, and all
  // three give 50, which fits a test for equality and not a threshold.
  set_speed(1.0f);
  EXPECT_TRUE(has(run(3, 1086), "b3r 208:45"));
  EXPECT_FALSE(has(run(3, 1086), "b3r 208:50"));
  for (f32 s : {0.0f, 1.5f, std::nanf("")}) {
    set_speed(s);
    const Lines l = run(3, 1086);
    EXPECT_TRUE(has(l, "b3r 224:50"));
    EXPECT_FALSE(has(l, "b3r 224:45"));
  }
}

TEST_F(LobbyTimeline, Kind3Motion1015ChoosesByTheCameraByte) {
  // Both branches can yield id 40, so the first line alone cannot tell them apart. The queries
  // can: byte 89 uses the fixed id without a pick, while 97 makes the pick, and the queued -1 then
  // shows that the picked id reaches the cue.
  camera = 89;
  EXPECT_EQ(run(3, 1015).front(), "plus 8:40");
  EXPECT_EQ(queries, (Lines{"scene", "camera"}));
  camera = 0x100 | 89;
  EXPECT_EQ(run(3, 1015).front(), "plus 8:40");
  camera = 97;
  picks = {NO_SOUND};
  EXPECT_EQ(run(3, 1015).front(), "plus 8:-1");
  EXPECT_EQ(queries, (Lines{"scene", "camera", "pick 40 2 40 2"}));
}

TEST_F(LobbyTimeline, Kind3Motion1091PlaysItsUnpositionedSoundAtFrame42) {
  all_windows = false;
  // With the window closed the first line is an ordinary cue, so the sound leads the list when it
  // plays. The expected "sndx 3/64" has no suffix, which means a null position pointer.
  EXPECT_EQ(run(3, 1091).front(), "94:77");
  windows = {42.0f};
  EXPECT_EQ(run(3, 1091).front(), "sndx 3/64");
}

TEST_F(LobbyTimeline, Kind3Motion1103KeepsItsCueAtFrame7160) {
  const Lines l = run(3, 1103);
  // An assertion that stops the test, because size() is unsigned: with fewer than three lines,
  // size() - 3 would wrap round and index far outside the vector.
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[l.size() - 3], "rnd 682");
  // The expected frame is 7160 although its neighbours are 682 and 818. The lists are checked as
  // they are, so the value must not be tidied to fit the sequence.
  EXPECT_EQ(l[l.size() - 2], "rnd 7160");
  EXPECT_EQ(l.size(), 44u);
  EXPECT_EQ(l[11], "grd 28:10");
}

TEST_F(LobbyTimeline, Kind3Motion1105MixesItsCueRoutines) {
  // Whole-list equality checks order as well as content. The plain cue at 654 comes after three
  // b3r cues, and the four rnd cues come last although frame 530 is earlier than most of the
  // others, so sorting the calls by frame would fail.
  EXPECT_EQ(run(3, 1105), (Lines{"526:41", "556:77", "572:77", "b3r 606:43", "b3r 616:55", "b3r 650:33", "654:44",
                                 "rnd 530", "rnd 622", "rnd 688", "rnd 788"}));
}

TEST_F(LobbyTimeline, Kind1Motion1028MixesBanks) {
  // The two routines alternate in call order, and "b3 52:11" comes after "b3 118:4". Grouping the
  // calls by routine or by frame would break this expectation.
  EXPECT_EQ(run(1, 1028), (Lines{"b3 12:4", "ex 48:3/0", "b3 50:6", "b3 118:4", "b3 52:11"}));
}

}  // namespace
