/*
 * Runs the lobby scene's start, update and frame bodies on guest memory, with the functions they
 * call replaced by fakes that mostly append a line to a shared log. Since a line holds the call's
 * name, its object and chosen arguments, comparing the log with an expected list checks order and
 * arguments together. The base fixture points the pointer globals at distinct objects and fakes
 * what the start calls; the derived one adds the frame's calls. Effects that leave no log line are
 * checked by reading guest memory or registers afterwards.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 CTL = 0x08A10000;

struct Global {
  u32 address, object;
};
// Each global the scene code reads, with a distinct object behind it.
const Global GLOBALS[] = {
    {SOUND_MANAGER_PTR, 0x08B00000},  {CAMERA_PTR, 0x08B10000},           {RENDER_SYSTEM_PTR, 0x08B20000},
    {LOBBY_OBJECT_PTR, 0x08B30000},   {TEXT_PANEL_PTR, 0x08B40000},       {SOUND_OBJECT_PTR, 0x08B50000},
    {RANK_SKIP_OBJECT_PTR, 0x08B60000}, {CHAR_QUEUE_PTR, 0x08B70000},      {GAME_STATE_PTR, 0x08B80000},
    {PLAYER_MANAGER_PTR, 0x08B90000}, {LOBBY_CHARACTER_LIST_PTR, 0x08BA0000}, {LIGHT_SET_PTR, 0x08BB0000},
    {OBJECT_MANAGER_PTR, 0x08BC0000}, {AREA_MANAGER_PTR, 0x08BD0000},     {MENU_CONTEXT_PTR, 0x08BE0000},
    {LOBBY_LIST_WINDOW_PTR, 0x08BF0000}, {TEXT_SYSTEM_PTR, 0x08C00000},
};
// These repeat the table's objects for LOBBY_OBJECT_PTR, GAME_STATE_PTR and MENU_CONTEXT_PTR, so
// both places have to change together.
constexpr u32 LOBBY = 0x08B30000, GAME_STATE = 0x08B80000, MENU = 0x08BE0000;

// Maps an object back to the global that holds it, so a log line tells which pointer was loaded:
// 0x08B30000 becomes "*" and the decimal address of LOBBY_OBJECT_PTR. An address outside the table
// prints as a signed number.
std::string name_of(u32 object) {
  for (const Global& g : GLOBALS) {
    if (g.object == object) return "*" + std::to_string(g.address);
  }
  if (object == CTL) return "ctl";
  return std::to_string(static_cast<s32>(object));
}

}  // namespace

class SceneFlowTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The fakes read these at call time through the captured fixture, so a test can change them
  // between two starts. The defaults lead to start mode 1.
  u32 idle = 1, flag99 = 0;
  // ARGS lists register numbers whose values follow the object in the line. They are read before
  // R_V0 is overwritten, and a call without V0 returns 0.
  void call_of(u32 address, const std::string& name, std::vector<int> args = {}, u32 v0 = 0) {
    fake_fn(address, [this, name, args, v0] {
      std::string line = name + " " + name_of(reg(R_A0));
      for (const int r : args) line += " " + std::to_string(static_cast<s32>(reg(r)));
      log.push_back(line);
      reg(R_V0) = v0;
    });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    for (const Global& g : GLOBALS) psp_store_u32(g.address, g.object);
    call_of(0x088832b4, "voice_layer", {R_A1, R_A2});
    call_of(0x08812a08, "projection");
    call_of(0x0884b284, "batch");
    // Writes 5 into the mode argument, so the later check for 0xFFFFFFFF fails if the start stores
    // its word before this call instead of after it.
    fake_fn(0x09a79938, [this] {  // lobby_control_reset
      psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE_ARGUMENT, 5);
      log.push_back("control_reset " + name_of(reg(R_A0)));
    });
    call_of(0x09c2b270, "panel_clear");
    call_of(0x08885e00, "sound_state");
    call_of(0x09c1ad18, "order");
    call_of(0x09a7c898, "slots7");
    call_of(0x08852a50, "block48");
    call_of(0x08852a60, "packet");
    fake_fn(0x09a794c8, [this] {
      log.push_back("idle");
      reg(R_V0) = idle;
    });
    fake_fn(0x0884fb38, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back("flag " + std::to_string(reg(R_A1)));
      reg(R_V0) = flag99;
    });
    // Computes a real result because the install depends on it: one set word out of three is
    // enough. It logs nothing, so the expected lists end at the idle or flag call.
    fake_fn(0x0890c3d8, [this] {  // vec3_bits_nonzero
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  // Clearing the log first lets one test start the scene several times and compare each run alone.
  void start() {
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_start::address);
  }
  u32 mode() const { return psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE); }
};

TEST_F(SceneFlowTest, StartResetsInOrderAndInstallsThePhases) {
  // Each word differs, so swapped constants or a wrong word order would show in the fields.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(FIRST_PHASE + 4 * i, 0x100 + i);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(SECOND_HANDLER + 4 * i, 0x200 + i);
  // Nonzero values beforehand make the zeros checked below prove a store.
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
  psp_store_u32(GAME_STATE + GAME_STATE_WORD_1148, 9);
  start();
  const std::vector<std::string> want = {
      "voice_layer *" + std::to_string(SOUND_MANAGER_PTR) + " 0 0", "projection *" + std::to_string(CAMERA_PTR),
      "batch *" + std::to_string(RENDER_SYSTEM_PTR),      "control_reset *" + std::to_string(LOBBY_OBJECT_PTR),
      "panel_clear *" + std::to_string(TEXT_PANEL_PTR),  "sound_state *" + std::to_string(SOUND_OBJECT_PTR),
      "order *" + std::to_string(RANK_SKIP_OBJECT_PTR),   "slots7 *" + std::to_string(CHAR_QUEUE_PTR),
      "block48 *" + std::to_string(GAME_STATE_PTR),       "packet *" + std::to_string(GAME_STATE_PTR),
      "idle",                                             "flag 99"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE_ARGUMENT), 0xFFFFFFFFu);  // after the reset
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX), 0u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_WORD_1148), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i), 0x100 + i);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_PHASE_ROUTINE + 4 * i), 0x200 + i);
}

// FIRST_PHASE is not written here, so the test relies on its words reading as zero; the handler
// field must then keep 0x300 to 0x302.
TEST_F(SceneFlowTest, NullConstantsLeaveTheFields) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, 0x300 + i);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_PHASE_ROUTINE + 4 * i, 0x400 + i);
  psp_store_u32(SECOND_HANDLER + 8, 0x09A00000);  // only the second is set, by its last word
  start();
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i), 0x300 + i);
  // A set constant is copied whole, so its zero first word replaces the old 0x400.
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_PHASE_ROUTINE), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_PHASE_ROUTINE + 8), 0x09A00000u);
}

// The idle result must equal 1 exactly, as 2 gives mode 0 without a flag test, while any nonzero
// flag such as 0x80 gives mode 3.
TEST_F(SceneFlowTest, StartModeByIdleAndFlag99) {
  const struct {
    u32 idle, flag, mode;
    bool tested;
  } cases[] = {{1, 0, 1, true}, {1, 1, 3, true}, {1, 0x80, 3, true}, {0, 1, 0, false}, {2, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idle * 10 + c.flag);
    idle = c.idle;
    flag99 = c.flag;
    // 77 is no start mode, so even a result of 0 has to come from a store.
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE, 77);
    start();
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(log.back() == "flag 99", c.tested);
  }
}

TEST_F(SceneFlowTest, UpdateRunsTheListThenThePhase) {
  call_of(0x08850fb8, "list");
  fake_fn(0x0890c370, [this] {  // member_function_pointer_call
    // R_T9 carries the address of the handler field, not its contents, while R_A0 carries the
    // controller.
    EXPECT_EQ(reg(R_T9), CTL + SCENE_REQUEST_CONTROLLER_HANDLER);
    log.push_back("phase " + name_of(reg(R_A0)));
    reg(R_V0) = 0x77;
  });
  reg(R_A0) = CTL;
  call(lt::lobby_scene_update::address);
  EXPECT_EQ(log, (std::vector<std::string>{"list *" + std::to_string(GAME_STATE_PTR), "phase ctl"}));
  // The handler's result is still in R_V0 after the update closes its frame.
  EXPECT_EQ(reg(R_V0), 0x77u);
}

class SceneFrameTest : public SceneFlowTest {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    const struct {
      u32 address;
      const char* name;
    } calls[] = {
        {0x09a7c8c8, "queue"},     {0x088db068, "players_hook"}, {0x09adb208, "chars_hook"},
        {0x088db338, "players_a"}, {0x088db39c, "players_b"},    {0x088db0a0, "resource2"},
        {0x09adb240, "resource7"}, {0x09a79a60, "input"},        {0x09a7a578, "mode_step"},
        {0x08812bd0, "camera"},    {0x088607f8, "light"},        {0x09c2d2e0, "objects_update"},
        {0x09c2d418, "objects_draw"}, {0x088c33e8, "area_a"},    {0x088c3364, "area_b"},
        {0x088c32e8, "area_c"},    {0x088c3324, "area_d"},       {0x08834304, "menu_step"},
        {0x088351f0, "lobby_menu"}, {0x09c2b278, "panel_draw"},  {0x08825da8, "2d"},
    };
    for (const auto& c : calls) call_of(c.address, c.name);
    // 0x4321 is 17185 in decimal, the number expected in the text_store line.
    call_of(0x08834d04, "buttons", {}, 0x4321);
    call_of(0x088f0088, "text_store", {R_A1, R_A2});
    fake_fn(0x08890e08, [this] {
      // Checked inside the fake because the order matters: the draw layer has to be stored before
      // the text layer is set.
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 12u);
      log.push_back("text_layer " + name_of(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    });
    call_of(0x09a6c328, "icons", {R_A1});
  }
  // The 17 calls made before the frame looks at the lobby mode, hence the same in every mode.
  std::vector<std::string> common() const {
    std::vector<std::string> l;
    const struct {
      const char* name;
      u32 global;
    } order[] = {{"queue", CHAR_QUEUE_PTR},         {"players_hook", PLAYER_MANAGER_PTR},
                 {"chars_hook", LOBBY_CHARACTER_LIST_PTR}, {"players_a", PLAYER_MANAGER_PTR},
                 {"players_b", PLAYER_MANAGER_PTR},  {"resource2", PLAYER_MANAGER_PTR},
                 {"resource7", LOBBY_CHARACTER_LIST_PTR}, {"input", LOBBY_OBJECT_PTR},
                 {"mode_step", LOBBY_OBJECT_PTR},    {"camera", CAMERA_PTR},
                 {"light", LIGHT_SET_PTR},           {"objects_update", OBJECT_MANAGER_PTR},
                 {"objects_draw", OBJECT_MANAGER_PTR}, {"area_a", AREA_MANAGER_PTR},
                 {"area_b", AREA_MANAGER_PTR},       {"area_c", AREA_MANAGER_PTR},
                 {"area_d", AREA_MANAGER_PTR}};
    for (const auto& o : order) l.push_back(std::string(o.name) + " *" + std::to_string(o.global));
    return l;
  }
  // The draw layer starts at 1 so that a store of 12 can be told from no store.
  std::vector<std::string> frame(u32 lobby_mode) {
    log.clear();
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, lobby_mode);
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 1);
    reg(R_A0) = CTL;
    call(lt::lobby_scene_frame::address);
    return log;
  }
  // A is taken by value, so joining leaves the caller's lists unchanged.
  static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  const std::vector<std::string> tail = {"lobby_menu *" + std::to_string(MENU_CONTEXT_PTR),
                                         "panel_draw *" + std::to_string(TEXT_PANEL_PTR)};
};

TEST_F(SceneFrameTest, OrdinaryModesStepTheMenuAndAllIndicators) {
  // 12, 14, 39 and 41 are the neighbours of the two special modes, and catch a range test used in
  // place of equality.
  for (const u32 m : {0u, 12u, 14u, 39u, 41u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(frame(m), join(join(common(), {"menu_step *" + std::to_string(MENU_CONTEXT_PTR), "icons ctl 7"}), tail));
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 1u);
  }
}

TEST_F(SceneFrameTest, Mode13HasNoMenuBlock) {
  EXPECT_EQ(frame(13), join(common(), tail));
}

TEST_F(SceneFrameTest, Mode40DrivesTheTextStore) {
  EXPECT_EQ(frame(40), join(join(common(), {"buttons *" + std::to_string(MENU_CONTEXT_PTR),
                                           "text_store *" + std::to_string(LOBBY_LIST_WINDOW_PTR) + " 17185 4",
                                           "text_layer *" + std::to_string(TEXT_SYSTEM_PTR) + " 3",
                                           "2d *" + std::to_string(MENU_CONTEXT_PTR), "icons ctl 6"}),
                            tail));
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 12u);
}

// The fake replaces the one from SetUp and switches mode 0 to 13 in mid-frame. A mode read before
// that call would still add the menu_step and icons lines.
TEST_F(SceneFrameTest, TheModeIsReadAfterTheModeStep) {
  fake_fn(0x09a7a578, [this] {
    log.push_back("mode_step *" + std::to_string(LOBBY_OBJECT_PTR));
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 13);
  });
  EXPECT_EQ(frame(0), join(common(), tail));
}
