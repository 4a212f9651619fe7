// The info menu's variant menu: the unlocked entries, the intro fade and pose, the choice, the
// fade out, reload and fade in of character 29, and the shared tail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
constexpr u32 LIST = 0x08C20000, FADE = 0x08C30000, FILES = 0x08C40000, MODELS = 0x08C50000;
constexpr u32 SOUNDS = 0x08C60000, CHARACTER = 0x08D00000;
// SetUp stores these in this order as the state table, one word per sub-phase 0 to 5. Sub-phase
// values from 6 up have no entry, which the last test relies on.
constexpr u32 CASES[6] = {0x09a61528, 0x09a615e8, 0x09a61710, 0x09a61790, 0x09a617f8, 0x09a61834};

using Log = std::vector<std::string>;

// Runs the guest routines against faked callees. Routines that only answer a question are plain
// fakes steered by the members at the end of the class. Routines with an effect are logged, so a
// test can check guest memory through b() and the order of calls through lines().
class VariantMenuTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, LIST);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FILE_CACHE_PTR, FILES);
    psp_store_u32(MEMORY_OBJECT_PTR, MODELS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(VARIANT_MENU_CASES + 4 * k, CASES[k]);
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The || binds tighter than the conditional, so the whole test selects 1 or 0. A flag number
      // other than 235 and 236 reads as clear.
      reg(R_V0) = (reg(R_A1) == 235 && flag235) || (reg(R_A1) == 236 && flag236) ? 1 : 0;
    });
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_A1), 29u);
      // A zero pointer stands for character 29 being absent from the list.
      reg(R_V0) = present ? CHARACTER : 0;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // The pair 0 and 144 is the one the motion request uses. The motion fake does not change
      // posed, so a test that needs the pose already taken must set it by hand.
      reg(R_V0) = reg(R_A1) == 0 && reg(R_A2) == 144 && posed ? 1 : 0;
    });
    logged_line(eb::screen_fade_start_black::address, "fade", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      EXPECT_EQ(reg(R_A1), 16u);
    });
    logged_line(lt::lobby_obj_set_motion::address, "motion", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
    });
    logged_line(eb::sound_effect_request::address, "effect", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      // The ninth argument does not fit in the eight argument registers a0 to t3, so it is read
      // from the stack pointer at the moment of the call.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    // Imitates a wrapping cursor: a1 points to the cursor byte, a2 holds the pad and a3 the entry
    // count. With three entries, up from 0 gives 2 and down from 2 gives 0. Up wins when both bits
    // are set.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      const u32 count = reg(R_A3);
      u32 c = psp_load_u8(reg(R_A1));
      if (reg(R_A2) & 0x10) c = c == 0 ? count - 1 : c - 1;
      else if (reg(R_A2) & 0x40) c = c + 1 >= count ? 0 : c + 1;
      psp_store_u8(reg(R_A1), c);
    });
    logged_line(eb::model_buffers_free::address, "buffers free", {}, [this] {
      EXPECT_EQ(reg(R_A0), MODELS);
      EXPECT_EQ(reg(R_A1), CHARACTER);
    });
    logged_line(lt::lobby_char_model_release::address, "release", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
    });
    logged_line(lt::lobby_char_model_load::address, "load", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
    });
    fake_fn(eb::resource_record_check::address, [this] {
      EXPECT_EQ(reg(R_A0), FILES);
      EXPECT_EQ(reg(R_A1), 20u);
      // Nonzero holds the reload state, and zero lets it go on to the build.
      reg(R_V0) = loading;
    });
    logged_line(lt::lobby_char_model_build::address, "build", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_A1), CHARACTER);
    });
  }
  u32 b(u32 field) { return psp_load_u8(MENU + field); }
  void set(u32 field, u32 v) { psp_store_u8(MENU + field, v); }
  // Each call replaces the pad, so a button never carries over from the previous frame unless the
  // test passes it again.
  u32 run(u32 routine, u32 pad = 0) {
    buttons = pad;
    reg(R_A0) = MENU;
    call(routine);
    return reg(R_V0);
  }
  u32 update(u32 pad = 0) { return run(lt::variant_menu_update::address, pad); }
  u32 state() { return b(INFO_MENU_STATE_SUB_PHASE); }
  // Reads just the first COUNT bytes of the entry array, so bytes left behind from a longer list
  // cannot affect a comparison.
  std::vector<u32> entries() {
    std::vector<u32> e;
    for (u32 k = 0; k < b(INFO_MENU_STATE_COUNT); ++k) e.push_back(b(INFO_MENU_STATE_VARIANT_ENTRIES + k));
    return e;
  }
  u32 buttons = 0, loading = 0;
  bool flag235 = false, flag236 = false, present = true, posed = false;
};

TEST_F(VariantMenuTest, OpeningListsTheUnlockedVariants) {
  // Variants 0 and 1 are listed in every row. Flag 235 adds 2 and bit 0x100 adds 4, as the last
  // row shows; flag 236 and bit 0x2000 together add 3 and 7. Entry 5 appears just in the row that
  // also has bit 0x80, and 6 appears in none.
  struct Case { bool f235, f236; u32 bits; std::vector<u32> entries; } const CASES_[] = {
      {false, false, 0, {0, 1}},
      {true, true, 0x2180, {0, 1, 2, 3, 4, 5, 7}},
      {false, true, 0x2000, {0, 1, 3, 7}},
      {true, false, 0x100, {0, 1, 2, 4}},
  };
  for (const auto& c : CASES_) {
    flag235 = c.f235;
    flag236 = c.f236;
    psp_store_u32(STATE + GAME_STATE_SAVE_FLAG_LAST, c.bits);
    set(INFO_MENU_STATE_BYTE_9, 5);
    EXPECT_EQ(run(lt::variant_menu_open::address), 1u);
    EXPECT_EQ(entries(), c.entries);
    // The byte held 5 before the call, so zero shows that opening puts the cursor back on the
    // first entry.
    EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 0u);
  }
}

TEST_F(VariantMenuTest, OpeningRefusedAtProgressStageOne) {
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_PROGRESS_STAGE, 1);
  set(INFO_MENU_STATE_BYTE_9, 5);
  EXPECT_EQ(run(lt::variant_menu_open::address), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 5u);
  // The log covers the effect routines alone; questions such as the flag test leave no line even
  // if they were asked.
  EXPECT_TRUE(lines().empty());
}

TEST_F(VariantMenuTest, IntroFadeAndPose) {
  // Any nonzero value works here; it makes the clearing done by the open visible.
  psp_store_u16(CHARACTER + LOBBY_CHARACTER_HALF_1266, 7);
  run(lt::variant_menu_open::address);
  EXPECT_EQ(psp_load_u16(CHARACTER + LOBBY_CHARACTER_HALF_1266), 0u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(lines(), Log{"fade 1"});
  clear_log();
  // The tests use four values of this word: 1 and 2 hold the menu back as a running fade, while 0
  // and 3 let it proceed.
  psp_store_u32(FADE + 28, 1);
  EXPECT_EQ(update(), 2u);  // the fade still runs
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 0u);
  psp_store_u32(FADE + 28, 3);
  // From here the intro needs one update per step: the first leaves sub-state 0, the second sets
  // the title and the third enters the choice.
  update();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 1u);
  update();
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 8u);
  update();
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(lines(), (Log{"motion 0 144", "fade 0"}));
  // Already posed: straight to the choice.
  clear_log();
  posed = true;
  run(lt::variant_menu_open::address);
  EXPECT_EQ(state(), 1u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(VariantMenuTest, ChoosingReloadingAndDone) {
  posed = true;
  // Without the two progress flags this bit yields three entries, so cursor position and variant
  // code differ: position 2 holds code 4.
  psp_store_u32(STATE + GAME_STATE_SAVE_FLAG_LAST, 0x100);
  run(lt::variant_menu_open::address);  // 0, 1, 4
  psp_store_u8(STATE + GAME_STATE_LOBBY_VARIANT_4, 1);
  update(0x40);
  // Picking the variant already in use plays effect 21 and stays in the choice, so no reload
  // starts.
  EXPECT_EQ(update(0x4000), 2u);  // entry 1 is the current variant
  EXPECT_EQ(lines(), Log{"effect 0 21"});
  EXPECT_EQ(state(), 1u);
  // The cursor goes from 1 to 2 here, back to 1 with the up bit during the fade, and to 2 again
  // once the fade word is 0.
  update(0x40);
  psp_store_u32(FADE + 28, 2);  // a fade runs: cross ignored, the cursor still moves
  update(0x4010);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 1u);
  psp_store_u32(FADE + 28, 0);
  update(0x40);
  clear_log();
  update(0x4040);  // entry 2: code 4; down with the cross does not move the cursor
  // Had the down bit been applied as well, the cursor would have wrapped from 2 to 0 and variant 0
  // would have been stored.
  EXPECT_EQ(b(INFO_MENU_STATE_BYTE_9), 2u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOBBY_VARIANT_4), 4u);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 13u);
  EXPECT_EQ(lines(), Log{"effect 1 140"});
  clear_log();
  // The fade out takes 16 a frame: 40, 24, 8, then 0. The start is not a multiple of 16, so the
  // last step must stop at zero instead of wrapping the byte.
  psp_store_u8(CHARACTER + LOBBY_CHARACTER_ALPHA, 40);
  psp_store_u32(CHARACTER + LOBBY_CHARACTER_FLAGS, 1);
  for (u32 a : {24u, 8u}) {
    update();
    EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), a);
  }
  // The old model must stay untouched while it can still be seen; freeing and loading come in the
  // frame where alpha reaches 0.
  EXPECT_TRUE(lines().empty());
  update();
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), 0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_MODEL_FLAGS), 2u);
  // Bit 4 is added to the 1 set above. The build later removes it and must leave bit 1 alone.
  EXPECT_EQ(psp_load_u32(CHARACTER + LOBBY_CHARACTER_FLAGS), 5u);
  EXPECT_EQ(lines(), (Log{"buffers free", "release 4", "load 4"}));
  EXPECT_EQ(state(), 3u);
  loading = 1;
  clear_log();
  update();
  EXPECT_EQ(state(), 3u);
  loading = 0;
  update();
  EXPECT_EQ(lines(), (Log{"build 4", "motion 0 144"}));
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), 0u);  // the fade in starts next frame
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_MODEL_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(CHARACTER + LOBBY_CHARACTER_FLAGS), 1u);
  EXPECT_EQ(state(), 4u);
  // Adding 16 to 240 would give 256, which a byte stores as 0, so the character would vanish again
  // at the end of the fade in.
  psp_store_u8(CHARACTER + LOBBY_CHARACTER_ALPHA, 240);  // 240 and above go to 255 at once
  update();
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), 255u);
  set(INFO_MENU_STATE_SUB_PHASE, 4);
  // Below the limit a normal step applies, 230 + 16 = 246. The next frame starts at 240 or above
  // and ends at 255.
  psp_store_u8(CHARACTER + LOBBY_CHARACTER_ALPHA, 230);
  update();
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), 246u);
  update();
  EXPECT_EQ(psp_load_u8(CHARACTER + LOBBY_CHARACTER_ALPHA), 255u);
  EXPECT_EQ(state(), 5u);
  clear_log();
  // Circle does not leave the finished state. The frame sets title 9 and draw flags 3, and cross
  // then returns to the choice with title 8 and flags 1.
  update(0x2000);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 9u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 3u);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(update(0x4000), 2u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 8u);
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS), 1u);
  EXPECT_EQ(lines(), Log{"sound 0"});
  clear_log();
  // Back in the choice, circle does close the menu: 3 is the backed-out result, against 2 for
  // still running.
  EXPECT_EQ(update(0x2000), 3u);
  EXPECT_EQ(lines(), Log{"sound 3"});
}

TEST_F(VariantMenuTest, WithoutCharacter29AndUnknownStates) {
  present = false;
  set(INFO_MENU_STATE_SUB_PHASE, 2);
  update();
  EXPECT_EQ(state(), 2u);  // waits for the character
  set(INFO_MENU_STATE_SUB_PHASE, 3);
  update();
  EXPECT_EQ(state(), 4u);  // nothing to build
  EXPECT_TRUE(lines().empty());
  // The fade in has no alpha to raise without the character, so this state holds as well.
  update();
  EXPECT_EQ(state(), 4u);
  // Both values lie past the six table entries. The update must report 2 and ignore circle instead
  // of jumping through a word beyond the table.
  for (u32 s : {6u, 0xFFu}) {
    set(INFO_MENU_STATE_SUB_PHASE, s);
    EXPECT_EQ(update(0x2000), 2u);
  }
  EXPECT_TRUE(lines().empty());
}

}  // namespace
