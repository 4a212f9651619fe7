// Character 27's camera scene (its steps, its early end, a missing character 27 or own
// character) and the rebuild of the lobby characters.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest blocks for the objects both handlers use. CHAR27 and PLAYER are separate blocks, so flags
// or motion applied to the own character by mistake fail the a0 check of the fakes.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 CHARS = 0x08C70000, CHAR27 = 0x08C80000, AREA = 0x08C90000;

using Args = std::vector<u32>;
// Codes for the callees of both handlers in one set, distinct from one another, so a log also
// shows a call that belongs to the other handler.
enum : u32 {
  GET = 0x9E7, MUSIC = 0x3051, BLACK = 0xFADE, STEP_BACK = 0xCB4, CAM = 0xCA3, FIND = 0xF1D, FLAGS = 0xC14,
  MOTION = 0x307, CHECK = 0xC4C, CAM_RESET = 0xCA0, PROGRESS = 0x9F5, INSTALL = 0x3E7, FRAME = 0xF0,
  DESTROY = 0xDE5, CREATE = 0xC4E,
};

// Shares one set of fakes between the camera scene and the rebuild; the test passes the handler's
// address to `run`. Every call is logged in order and compared as a whole, while the members below
// choose what the lookups and the camera report.
class Char27EventsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, EVENT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // The area number selects a four-byte table entry whose second halfword is the level. For area
    // 6 that is 0x09CE4848 + 24 + 2 = 0x09CE4862, and the 99 stored there must reappear as the
    // last operand of the MUSIC entry that restores the music.
    psp_store_u16(AREA + AREA_MANAGER_AREA_NUMBER, 6);
    psp_store_u16(0x09CE4848 + 4 * 6 + 2, 99);  // the area's music level
    // Only the camera scene looks up the own character, so its logs begin with GET and those of
    // the rebuild do not.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      log.push_back({GET});
      reg(R_V0) = player;
    });
    on(eb::sound_request_object_d94::address, MUSIC, SOUND, 3);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(eb::camera_view_step_back::address, STEP_BACK, CAMERA, 1);
    on(eb::camera_request::address, CAM, CAMERA, 3);
    // Returns `character`; with 0 the camera scene takes its early exit.
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = character;
    });
    // This fake and the next accept only CHAR27 in a0, so they also check that the result of the
    // lookup is what gets passed on.
    on(eb::actor_flags_clear::address, FLAGS, CHAR27, 1);
    on(lt::lobby_obj_set_motion::address, MOTION, CHAR27, 2);
    // Hands back the full word in `camera_mode`, which lets a test tell a comparison of the whole
    // word from one of the low byte.
    fake_fn(eb::camera_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({CHECK});
      reg(R_V0) = camera_mode;
    });
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      // The first word identifies which constant was copied to the frame, since each test stores
      // its own marker at the address it expects to be used.
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
  }
  // Checks a0 and logs up to three further registers; a larger `operands` would read past the end
  // of `order`.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // One call stands for one frame. The step is forced, the log starts empty, and all other guest
  // memory carries over from the run before.
  void run(u32 address, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // The defaults describe the undisturbed scene: both characters present and the camera still
  // playing, which is mode 1.
  u32 player = PLAYER, character = CHAR27, camera_mode = 1;
  std::vector<Args> log;
};

TEST_F(Char27EventsTest, CameraSceneStagesCharacter27) {
  const u32 H = lt::lobby_scene_char27_camera_event::address;
  // Starts at 1 so that the clearing in step 0 is visible.
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(H, 0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {MUSIC, 0, 8, 55}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  EXPECT_EQ(step(), 1u);
  // Fade value 2 keeps step 1 waiting and 3 lets it pass; further down 1 holds step 4 and 0
  // releases it. Between them the two waits cover both busy and both idle values.
  psp_store_u32(FADE + 28, 2);
  run(H, 1);
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 3);
  run(H, 1);
  EXPECT_EQ(step(), 2u);
  // The handler writes x, y and z only and then copies four words to the previous position. This
  // 1.0 must therefore survive in the position and turn up in the copy. The two stores after it
  // give the clears something to remove.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12, 0x3F800000);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 7);
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 5);
  run(H, 2);
  // The camera request comes before the lookup of character 27, so it has already been made when
  // the character turns out to be missing.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 0}, {CAM, 93, 0, 0}, {FIND, 27}, {FLAGS, 0x20000},
                                    {MOTION, 0, 130}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 4u);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 0u);
  const u32 position[] = {0x46291400, 0xC0000000, 0x461E9C00, 0x3F800000};
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4 * w), position[w]);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * w), position[w]);
  }
  EXPECT_EQ(psp_load_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET), 0xF289u);
  // Read as a full word, so leftover upper bits would fail the check even though the yaw value
  // fits in 16 bits.
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), 0xF289u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 3u);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 4u);
  psp_store_u32(FADE + 28, 1);
  run(H, 4);
  EXPECT_EQ(step(), 4u);
  psp_store_u32(FADE + 28, 0);
  run(H, 4);
  EXPECT_EQ(step(), 100u);
}

TEST_F(Char27EventsTest, CameraSceneEndsByTheCameraOrTheSkipButton) {
  const u32 H = lt::lobby_scene_char27_camera_event::address;
  struct Case {
    u32 mode, pressed, next;
  };
  // The scene goes on only for mode 1 without bit 0x0001 in the pressed word. Mode 0x101 has the
  // low byte 1 and must still end it, so the result is compared as a whole word; 0x4000 is another
  // button and changes nothing.
  const Case CASES[] = {{1, 0, 100}, {1, 0x4000, 100}, {1, 0x4001, 300}, {0, 0, 300}, {2, 0, 300},
                        {0x101, 0, 300}};
  for (const Case& c : CASES) {
    // Mode in the upper half and buttons in the lower, so mode 0x101 without a press is reported
    // as 16842752.
    SCOPED_TRACE(c.mode * 0x10000 + c.pressed);
    camera_mode = c.mode;
    psp_store_u32(PAD_PRESSED_WORD, c.pressed);
    run(H, 100);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {CHECK}, {FRAME}}));
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(Char27EventsTest, CameraSceneClosesAndHandsOver) {
  const u32 H = lt::lobby_scene_char27_camera_event::address;
  run(H, 300);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 301u);
  // While the cover is still running, the camera must not be reset and the progress flag must not
  // be set; the log holds only the lookup and the scene frame.
  psp_store_u32(FADE + 28, 2);
  run(H, 301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(H, 301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CAM_RESET}, {PROGRESS, 63}, {FRAME}}));
  EXPECT_EQ(step(), 302u);
  // Nonzero before step 302, which has to open the gate again in the same call that brings back
  // the music and starts the uncovering.
  psp_store_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 4);
  run(H, 302);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {MUSIC, 0, 8, 99}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 0u);
  EXPECT_EQ(step(), 303u);
  psp_store_u32(FADE + 28, 1);
  run(H, 303);
  EXPECT_EQ(step(), 303u);
  psp_store_u32(FADE + 28, 0);
  // A marker in the constant of the regular end; seeing 0xE4D in the INSTALL entry proves that
  // this constant was taken and not the one for a missing character.
  psp_store_u32(0x09B03A60, 0xE4D);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 61);
  run(H, 303);
  // The scene frame still follows the hand-over here, unlike the early exit, which leaves before
  // it.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {INSTALL, 0xE4D}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 0u);
  // Steps that no branch handles: the lookup and the scene frame run, and the step stays as it
  // was.
  for (u32 s : {5u, 99u, 101u, 304u}) {
    run(H, s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Char27EventsTest, MissingCharacter27HandsOverCovered) {
  character = 0;
  // The early exit uses a constant of its own, at 0x09B03A50, marked here with 0x3155.
  psp_store_u32(0x09B03A50, 0x3155);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 61);
  run(lt::lobby_scene_char27_camera_event::address, 2);
  // The log ends with INSTALL: no BLACK entry uncovers the screen and no FRAME follows, because
  // the handler returns straight after the hand-over.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 0}, {CAM, 93, 0, 0}, {FIND, 27}, {INSTALL, 0x3155}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);  // the busy byte stays
  EXPECT_EQ(step(), 0u);
}

TEST_F(Char27EventsTest, MissingOwnCharacterIsLeftUnplaced) {
  player = 0;
  run(lt::lobby_scene_char27_camera_event::address, 2);
  // Identical to the log with an own character present, since placing it takes only memory writes
  // and no calls.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 0}, {CAM, 93, 0, 0}, {FIND, 27}, {FLAGS, 0x20000},
                                    {MOTION, 0, 130}, {FRAME}}));
  // Nothing is written through the missing character: a store at address 0 + an offset would
  // fail the test as a bad guest access.
  EXPECT_EQ(step(), 3u);
}

TEST_F(Char27EventsTest, RebuildTakesThreeFramesThenWaitsForTheUncover) {
  const u32 H = lt::lobby_scene_chars_rebuild::address;
  run(H, 0);
  EXPECT_EQ(log, (std::vector<Args>{{DESTROY}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  // Wider than one byte, so reading the area id as a byte would give 0x56 and fail the CREATE
  // check.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x456);
  psp_store_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 4);
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{CREATE, 0x456}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 0u);
  EXPECT_EQ(step(), 2u);
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{MUSIC, 0, 8, 99}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  // Step 3 has to hold while the fade runs, with nothing but the scene frame in the log.
  psp_store_u32(FADE + 28, 2);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  psp_store_u32(0x09B03C30, 0x4EB);
  // Both fields start nonzero because this hand-over clears the busy byte as well as the mode.
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 2);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{INSTALL, 0x4EB}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 0u);
  // One past the last step: only the scene frame runs.
  run(H, 4);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
}

}  // namespace
