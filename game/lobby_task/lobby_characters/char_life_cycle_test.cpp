/*
 * Runs the guest routines that reset, place, set up, step and update one lobby character, then
 * checks the fields they leave in guest memory and the calls they make. SetUp replaces their
 * callees with fakes that log a line, return a canned value or do both, so a test seeds fields,
 * calls a routine through entry() and compares the lines it gets back. The fakes read the members
 * player, raise_mark, eye and heading at the moment they are called, so a test steers them by
 * assigning those first. Guest memory keeps its contents between calls inside a test, so the
 * table-driven loops seed again the fields their cases depend on.
 */
#include "game/lobby_task/lobby_characters/char_test_fixture.h"

#include <bit>
#include <cmath>

#include "host/core/game_hooks.h"

#include "game_records/eboot/model_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_placement.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Scratch guest addresses for the objects the routines reach through pointers. The fakes compare
// arguments with them, so distinct values are what lets a check tell one object from another.
constexpr u32 VTABLE = 0x08B50000;
// Serves as a code address, not as data: the fake logged as "data" is registered here, and the
// word at VTABLE + 32 leads to it.
constexpr u32 VSLOT = 0x08B51000;
constexpr u32 PLAYERS = 0x08B60000;
constexpr u32 PLAYER = 0x08B68000;
constexpr u32 CHAR_LIST = 0x08B70000;
constexpr u32 PLACEMENTS = 0x08B72000;
constexpr u32 ROUTE_A = 0x08B74000;
constexpr u32 JOINTS = 0x08B76000;
constexpr u32 CAMERA = 0x08B78000;
constexpr u32 AREA_MANAGER = 0x08B7A000;
constexpr u32 COLLISION = 0x08B7C000;
constexpr u32 CONDITIONS = 0x08B7E000;

// The kind 0 set-up test copies these ten words to the start of SETUP_LAYER_PAIRS and fills the
// two entries after them with the first word again.
const u32 PAIR_TARGETS[10] = {0x09abbb08, 0x09abbb14, 0x09abbb1c, 0x09abbb24, 0x09abbb2c,
                              0x09abbb34, 0x09abbb3c, 0x09abbb44, 0x09abbb4c, 0x09abbb54};

}  // namespace

// Shared world for the tests below. A test can register an address again to replace a fake from
// SetUp, as the reset test does with the area 13 routine.
class LifeCycleTest : public CharTest {
 protected:
  // The base SetUp has to come first, so that the pointers and fakes below are laid over whatever
  // it prepares.
  void SetUp() override {
    CharTest::SetUp();
    // The first word of the character is its table pointer. A routine that loads the word at
    // offset 32 of that table and calls it lands in the "data" fake.
    psp_store_u32(CHAR, VTABLE);
    psp_store_u32(VTABLE + 32, VSLOT);
    // These globals hold pointers, so a routine has to load the word stored here before it can
    // pass the object on. The fakes that check for PLAYERS, CHAR_LIST, CAMERA and the others
    // therefore also prove that the right global was read.
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHAR_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(CHAR + LOBBY_CHARACTER_JOINTS, JOINTS);
    // The "player" fake demands this 4 as its second argument, which shows that the index came
    // from the game state.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
    // Calls that only need to be seen, by the name the log gives them.
    const struct {
      u32 address;
      const char* name;
    } seen[] = {
        {ge::actor_model_state_init::address, "model_init"},
        {lt::lobby_char_area13_flag_update::address, "area13"},
        {ge::actor_vector_to_point::address, "target"},
        {ge::actor_layers_apply::address, "apply"},
        {ge::actor_bounds_update::address, "bounds"},
        {ge::actor_reset_position_from_global::address, "reset_position"},
        {lt::lobby_char_apply_part_table::address, "parts"},
        {lt::lobby_char_attach_marker::address, "marker"},
        {lt::lobby_char_variant_update::address, "variant"},
        {lt::lobby_char_kind3_layer_motion::address, "kind3_motion"},
        {lt::lobby_char_counters_update::address, "counters"},
        {lt::lobby_char_hold_timer_update::address, "hold"},
        {lt::lobby_char_layers_update::address, "layers"},
    };
    // These callees share one check: their first argument is the character. The lambda runs long
    // after SetUp has returned, so it captures its own copy of the name and no reference into the
    // local array.
    for (const auto& s : seen) {
      const std::string name = s.name;
      logged_line(s.address, s.name, {}, [this, name] { EXPECT_EQ(reg(R_A0), CHAR) << name; });
    }
    // Arguments 1 to 3 become part of the line, so a test can demand the exact mode values, as the
    // reset test does with "ground_mode 0 0 0".
    logged_line(ge::actor_byte640_flags_update::address, "ground_mode", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    });
    // Returns the member as it stands at the time of the call, so a test that sets it to 0 gets a
    // lookup without a player.
    logged_line(ge::player_table_get::address, "player", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = player;
    });
    // The result encodes the requested number: 1500 comes back as 0x09000000 + 1500. The "start"
    // fake below takes the same base off again, so "start 1500" proves that the pointer fetched
    // here is the one handed to the motion start.
    logged_line(VSLOT, "data", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    logged_line(ge::anim_layer_motion_start::address, "start", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1) - 0x09000000) + " " + n(c.arg(2)) + " " + n(c.arg(3)) + " " + n(c.arg(4));
    });
    // The value has a bit above the low 16 on purpose. As 16 bits it is 12345, and 12345 % 100 =
    // 45; the whole word, 77881, would give 81. The set-up test expects 45, so it notices a
    // missing truncation.
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 0x10000 + 12345;
    });
    // The logged argument is the character's kind in the set-up tests: "model 0" for kind 0,
    // "model 7" for kind 7.
    logged_line(lt::lobby_char_model_setup::address, "model", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_LIST);
      EXPECT_EQ(reg(R_A1), CHAR);
    });
    // Stands in for the refresh by writing raise_mark to the new-mark byte. Callers look at that
    // byte afterwards, so raise_mark decides whether a "marker" line follows.
    logged_line(lt::talk_char_state_refresh::address, "talk_state", {}, [this] {
      EXPECT_EQ(reg(R_A0), TALK);
      EXPECT_EQ(reg(R_A1), CHAR);
      psp_store_u8(CHAR + LOBBY_CHARACTER_NEW_TALK_MARK, raise_mark);
    });
    logged_line(gs::spawn_class01_on_entity::address, "class01", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    });
    // The area number goes into the line and the result picks the placement table: 0x10002 cut to
    // 16 bits is 2, and entry 2 of a table of words is at byte offset 8.
    logged_line(ge::area_object_forward::address, "area", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x10002;  // index 2, read as 16 bits
    });
    // Two of the float arguments must be 1.0; f13 between them is left unchecked.
    logged_line(ge::model_layer_frame_set::address, "pose", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHAR + LOBBY_CHARACTER_ANIMATOR);
      EXPECT_EQ(reg(R_A1), CHAR + LOBBY_CHARACTER_WORLD_MATRIX);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
    });
    // Besides checking its pointers, this fake reports a ground height of 7.5. The step test looks
    // for that number in the character's y to see whether the height was taken over.
    logged_line(gs::collision_ground_follow::address, "ground", {}, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      EXPECT_EQ(reg(R_A2), CHAR + LOBBY_CHARACTER_POSITION);
      EXPECT_EQ(reg(R_A3), CHAR + LOBBY_CHARACTER_GROUND_CELL);
      EXPECT_EQ(reg(R_T0), CHAR + LOBBY_CHARACTER_GROUND_HEIGHT);
      EXPECT_EQ(reg(R_T1), CHAR + LOBBY_CHARACTER_GROUND_STATE);
      psp_store_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT, 7.5f);
    });
    // Writes the three eye coordinates to the buffer the caller passes in its second argument.
    fake_fn(ge::camera_get_position::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, eye[i]);
    });
    // Hands back all 32 bits of the member, so a test can also pass a heading whose upper half is
    // set.
    fake_fn(ge::camera_heading_angle::address, [this] { reg(R_V0) = heading; });
    // Adds the x step to the position and nothing else. That is enough to show whether the
    // previous position was copied before the move or after it.
    logged_line(lt::lobby_char_apply_displacement::address, "move", {}, [this] {
      psp_store_float(CHAR + LOBBY_CHARACTER_POSITION,
                      psp_load_float(CHAR + LOBBY_CHARACTER_POSITION) + psp_load_float(CHAR + LOBBY_CHARACTER_MOVE_STEP));
    });
    // Tests start with a player present; the fade test replaces this with 0 for its case without
    // one.
    player = PLAYER;
  }
  // Clears the log first, so the returned lines belong to this call alone. lines() can still be
  // called afterwards to filter the same log again.
  Lines entry(u32 address, u32 a1 = 0, u32 a2 = 0) {
    clear_log();
    reg(R_A0) = CHAR;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
    return lines();
  }
  // Also used on PLAYER, since the player object is given its position at the same offset as a
  // lobby character.
  void put(u32 object, f32 x, f32 y, f32 z) {
    psp_store_float(object + LOBBY_CHARACTER_POSITION, x);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 4, y);
    psp_store_float(object + LOBBY_CHARACTER_POSITION + 8, z);
  }
  // Widened to u32, so a failed comparison prints a number and not a character.
  u32 b(u32 field) const { return psp_load_u8(CHAR + field); }
  void set_b(u32 field, u32 v) { psp_store_u8(CHAR + field, v); }
  // Only the lines that start with one of `prefixes`.
  static Lines only(const Lines& all, std::vector<std::string> prefixes) {
    Lines some;
    for (const auto& l : all) {
      for (const auto& p : prefixes) {
        // rfind with position 0 matches at the start of the line only. A short prefix therefore
        // takes in longer names: "talk" finds "talk_state" and "kind3" finds "kind3_motion". The
        // break keeps a line that fits two prefixes from being added twice.
        if (l.rfind(p, 0) == 0) {
          some.push_back(l);
          break;
        }
      }
    }
    return some;
  }
  // Guest address the player lookup returns; 0 means there is no player.
  u32 player = 0;
  // Byte the faked talk refresh stores as the new talk mark: 0 for none, 1 to raise it.
  u32 raise_mark = 0;
  // Camera position as x, y, z.
  f32 eye[3] = {0, 0, 0};
  // Camera heading in units of 0x10000 to a full turn, so 0x4000 is 90 degrees.
  u32 heading = 0;
};

// Fills the fields with non-zero values before the reset, so a field it forgets to clear shows up
// as a failure.
TEST_F(LifeCycleTest, TheResetClearsTheBehaviourFieldsAndRedoesTheArea13Flag) {
  for (const u32 f : {LOBBY_CHARACTER_NO_TALK, LOBBY_CHARACTER_TALK_MARK, LOBBY_CHARACTER_NO_TURN, LOBBY_CHARACTER_BYTE_1259,
                      LOBBY_CHARACTER_DISPLAY_OVERRIDE, LOBBY_CHARACTER_SOUND_FLAGS}) {
    set_b(f, 0x5A);
  }
  for (u32 i = 0; i < 4; ++i) set_b(LOBBY_CHARACTER_REQUEST_STATES + i, 1);
  for (const u32 f : {LOBBY_CHARACTER_MOVE_FRAMES, LOBBY_CHARACTER_ROUTE_INDEX, LOBBY_CHARACTER_HALF_1264,
                      LOBBY_CHARACTER_HALF_1266, LOBBY_CHARACTER_HALF_1268, LOBBY_CHARACTER_PROP_RELEASED,
                      LOBBY_CHARACTER_HALF_1276, LOBBY_CHARACTER_RELEASE_VALUE, LOBBY_CHARACTER_HALF_1286}) {
    psp_store_u16(CHAR + f, 0x1234);
  }
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEAD_ANGLE, 0x41200000);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES, 99);
  set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 1);
  // Replaces the fake from SetUp with one that adds the sound flags, as they are during the call,
  // to the line. The byte was seeded with 0x5A, so a call made before the clearing would log
  // "area13 90" and not "area13 0".
  logged_line(lt::lobby_char_area13_flag_update::address, "area13", {}, [this] {
    note(" " + n(b(LOBBY_CHARACTER_SOUND_FLAGS)));  // after the store of 0
  });
  // The second pass resets a character that is already reset and must end in the same state with
  // the same calls.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(entry(lt::lobby_char_reset::address), (Lines{"model_init", "ground_mode 0 0 0", "area13 0"}));
    for (const u32 f : {LOBBY_CHARACTER_NO_TALK, LOBBY_CHARACTER_TALK_MARK, LOBBY_CHARACTER_NO_TURN,
                        LOBBY_CHARACTER_BYTE_1259, LOBBY_CHARACTER_DISPLAY_OVERRIDE}) {
      EXPECT_EQ(b(f), 0u) << f;
    }
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(b(LOBBY_CHARACTER_REQUEST_STATES + i), 0u);
    for (const u32 f : {LOBBY_CHARACTER_MOVE_FRAMES, LOBBY_CHARACTER_ROUTE_INDEX, LOBBY_CHARACTER_HALF_1264,
                        LOBBY_CHARACTER_HALF_1266, LOBBY_CHARACTER_HALF_1268, LOBBY_CHARACTER_PROP_RELEASED,
                        LOBBY_CHARACTER_HALF_1276, LOBBY_CHARACTER_RELEASE_VALUE, LOBBY_CHARACTER_HALF_1286}) {
      EXPECT_EQ(psp_load_u16(CHAR + f), 0u) << f;
    }
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_HEAD_ANGLE), 0u);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_FRAMES), 0u);
    // This half ends at 0xFFFF and not at 0 like its neighbours, so it must stay out of the lists
    // of cleared fields above.
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1278), 0xFFFFu);
    EXPECT_EQ(psp_load_u32(CHAR + MODEL_OBJECT_WORLD_LIST), 7u);
    EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_STATE), 1u);  // the state is not the reset's
  }
}

// State 2 does its work once and moves on to 3; state 3 resets the position on each update and
// stays there. The lines "bounds", "player" and "pose" are those of the head tracking, as the test
// of that routine shows.
TEST_F(LifeCycleTest, TheUpdateAdvancesStateTwoParksStateThreeAndIgnoresTheRest) {
  set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 2);
  EXPECT_EQ(entry(lt::lobby_char_update::address), (Lines{"target", "bounds", "player", "pose"}));
  EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_STATE), 3u);
  EXPECT_EQ(entry(lt::lobby_char_update::address), (Lines{"reset_position"}));
  EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_STATE), 3u);
  // Values past the known states must neither call anything nor fail; 255 is the largest the byte
  // can hold.
  for (const u32 s : {4u, 255u}) {
    set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, s);
    EXPECT_EQ(entry(lt::lobby_char_update::address), (Lines{}));
  }
  set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 2);
  // Out of view, state 2 still works out its target but drops the three head tracking lines.
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
  EXPECT_EQ(entry(lt::lobby_char_update::address), (Lines{"target"}));
  // State 1 runs the step, which is where "variant" comes from. "bounds" is in the filter to show
  // that it is missing while the character is out of view.
  set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 1);
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_OUT_OF_VIEW | LOBBY_CHARACTER_OPT_NO_GROUND);
  EXPECT_EQ(only(entry(lt::lobby_char_update::address), {"variant", "target", "bounds"}), (Lines{"variant", "target"}));
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_698), 10u);
}

TEST_F(LifeCycleTest, TheStepRunsItsRoutinesInOrderAndKeepsTheCharacterOnTheGround) {
  // Both frame rates share one body because just the layer steps differ: with an animation speed
  // of 1.5 they are 1.5 at 60 fps and twice that, 3.0, otherwise.
  for (const bool fps60 : {false, true}) {
    SCOPED_TRACE(fps60);
    psp_set_fps60_enabled(fps60);
    set_b(LOBBY_CHARACTER_MODEL_FLAGS, 0);
    // Has to be set again on each pass, since the step changes x through the move fake and y
    // through the ground height.
    put(CHAR, 1.0f, 2.0f, 3.0f);
    psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 4.0f);
    psp_store_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED, 1.5f);
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOVE_FRAMES, 1);
    psp_store_float(CHAR + LOBBY_CHARACTER_MOVE_STEP, 10.0f);
    const Lines calls = entry(lt::lobby_char_step::address);
    // The order matters. The move has to come before the ground query, so that the height is
    // looked up where the character ends up and not where it started.
    EXPECT_EQ(only(calls, {"counters", "hold", "variant", "move", "talk_state", "layers", "ground"}),
              (Lines{"counters", "hold", "variant", "move", "talk_state", "layers", "ground"}));
    // The four components 1, 2, 3, 4 must arrive unmoved, w included. An x of 11 here would mean
    // that the copy was made after the move.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_PREV_POSITION + 4 * i), 1.0f + i);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION), 11.0f);  // moved after the copy
    // The 7.5 from the faked ground query has replaced the 2.0 set above.
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 7.5f);
    // The layers lie 64 bytes apart, so the four step fields are at LAYER0_STEP + 0, 64, 128 and
    // 192.
    for (u32 layer = 0; layer < 4; ++layer) {
      EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 64 * layer), fps60 ? 1.5f : 3.0f);
    }
  }
  // The switch is not part of the character and keeps its last value, so it is turned off before
  // the single cases.
  psp_set_fps60_enabled(false);
  // Out of view the steps stay; ground mode 2 is queried but keeps its height; option 0x01 no query.
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
  // Differs from the 3.0 that an in-view step would write at this speed, so an unchanged 2.0
  // proves that the layer was skipped.
  psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP, 2.0f);
  set_b(LOBBY_CHARACTER_GROUND_MODE, 2);
  put(CHAR, 0.0f, 40.0f, 0.0f);
  EXPECT_EQ(only(entry(lt::lobby_char_step::address), {"ground"}), (Lines{"ground"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP), 2.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 40.0f);
  // Ground mode goes back to 0, the mode in which the loop above took the height over, so the
  // option bit alone accounts for the missing query.
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_NO_GROUND);
  set_b(LOBBY_CHARACTER_GROUND_MODE, 0);
  EXPECT_EQ(only(entry(lt::lobby_char_step::address), {"ground"}), (Lines{}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4), 40.0f);
}

// The action comes from the route record, or is 102 without a route table, and then selects the
// layer pair. Action 104, for example, is the third table entry and gives pair 858.
TEST_F(LifeCycleTest, TheSetUpOfKindZeroTakesItsLayerPairFromTheTable) {
  for (u32 i = 0; i < 12; ++i) psp_store_u32(SETUP_LAYER_PAIRS + 4 * i, PAIR_TARGETS[i < 10 ? i : 0]);
  // Expected pairs for actions 102 to 111, in that order.
  const u32 pairs[10] = {1, 63, 858, 650, 659, 660, 2, 676, 657, 656};
  struct Case {
    u32 table_action;  // 0: no route table
    u32 action, pair;
  };
  // These four fall back to pair 1: no route table, an action far above the table, one just below
  // its first entry, and 114 beyond its last.
  std::vector<Case> cases = {{0, 102, 1}, {200, 200, 1}, {101, 101, 1}, {114, 114, 1}};
  for (u32 i = 0; i < 10; ++i) cases.push_back({102 + i, 102 + i, pairs[i]});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table_action);
    set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 0);
    psp_store_u32(ROUTE_A + LOBBY_ROUTE_RECORD_ACTION, c.table_action);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, c.table_action == 0 ? 0 : ROUTE_A);
    const std::string p = std::to_string(c.pair);
    // Cleared on each pass, so the 0xFF expected below must come from this very set-up.
    set_b(LOBBY_CHARACTER_BYTE_1259, 0);
    // Pins the whole chain: model, action, pair, then two motions that differ in their last
    // argument alone, and class01 at the end.
    EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"model", "action", "pair", "data", "start", "class01"}),
              (Lines{"model 0", "action 0 " + std::to_string(c.action), "pair " + p + " 0 0", "data 0", "start 0 0 0 0",
                     "data 0", "start 0 0 0 1", "class01 1 0"}));
    EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_STATE), 1u);
    EXPECT_EQ(b(LOBBY_CHARACTER_BYTE_1259), 0xFFu);
    EXPECT_EQ(b(LOBBY_CHARACTER_MOTION_MODE), 0u);
  }
}

// Kind 7 gets no starting motion, so what remains is the work common to the set-up. The seeded
// leftovers have to be gone afterwards.
TEST_F(LifeCycleTest, TheSetUpPreparesTheStepsTheAlphaAndTheCounters) {
  set_b(LOBBY_CHARACTER_KIND, 7);  // no starting motion, every closing call
  // Offset 128 is the step of the third layer. One odd value there shows that the layers are
  // overwritten with 2.0 and not merely left alone.
  psp_store_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 128, 9.0f);
  psp_store_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK, 55);
  set_b(LOBBY_CHARACTER_STEP_COUNTDOWN, 3);
  set_b(LOBBY_CHARACTER_BYTE_1086, 3);
  for (u32 i = 0; i < 32; ++i) set_b(LOBBY_CHARACTER_PART_FLAGS + i, 1);
  // Makes the faked talk refresh raise the mark, which is why "marker" is expected after
  // "talk_state".
  raise_mark = 1;
  entry(lt::lobby_char_setup::address);
  // "action", "pair" and "class01" are in the filter so that their absence is checked too.
  // "layers" appears twice because the set-up runs that routine two times.
  EXPECT_EQ(only(lines(), {"area", "model", "action", "pair", "parts", "talk", "marker", "class01", "apply", "pose", "layers",
                       "target"}),
            (Lines{"area 0", "model 7", "parts", "talk_state", "marker", "apply", "pose", "layers", "layers", "target"}));
  for (u32 layer = 0; layer < 4; ++layer) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_LAYER0_STEP + 64 * layer), 2.0f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_MOTION_CLOCK), 0u);
  EXPECT_EQ(b(LOBBY_CHARACTER_STEP_COUNTDOWN), 0u);
  EXPECT_EQ(b(LOBBY_CHARACTER_BYTE_1086), 0u);
  EXPECT_EQ(b(LOBBY_CHARACTER_MOTION_MODE), 1u);
  EXPECT_EQ(b(LOBBY_CHARACTER_ALPHA), 255u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS) & 1, 1u);
  // 12345 % 100 is 45, taken from the low 16 bits of the random value.
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_CYCLE_COUNTER), 12345u % 100);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(b(LOBBY_CHARACTER_PART_FLAGS + i), 0u) << i;
  EXPECT_EQ(b(LOBBY_CHARACTER_PART_FLAGS + 32), 0u);
}

// The limit itself counts as too far: with the 2000 option a distance of 1999 starts at alpha 255
// and 2000 at 0. Without a player or without a fade option the character starts opaque at any of
// the distances given.
TEST_F(LifeCycleTest, AFadingCharacterStartsOpaqueOnlyStrictlyWithinItsLimit) {
  set_b(LOBBY_CHARACTER_KIND, 5);
  const struct {
    u32 options;
    f32 distance;
    bool with_player;
    u32 alpha;
  } cases[] = {{LOBBY_CHARACTER_OPT_FADE_2000, 1999.0f, true, 255}, {LOBBY_CHARACTER_OPT_FADE_2000, 2000.0f, true, 0},
               {LOBBY_CHARACTER_OPT_FADE_3000, 2500.0f, true, 255}, {LOBBY_CHARACTER_OPT_FADE_3000, 3000.0f, true, 0},
               {0x30, 2500.0f, true, 0},  // 0x10 wins
               {LOBBY_CHARACTER_OPT_FADE_2000, 9999.0f, false, 255}, {0, 9999.0f, true, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    set_b(LOBBY_CHARACTER_MODEL_FLAGS, c.options | LOBBY_CHARACTER_OPT_NO_CLASS01);
    put(CHAR, 100.0f, 5.0f, 100.0f);
    // The whole distance lies on the y axis, so these cases also prove that height counts.
    put(PLAYER, 100.0f, 5.0f + c.distance, 100.0f);
    player = c.with_player ? PLAYER : 0;
    entry(lt::lobby_char_setup::address);
    EXPECT_EQ(b(LOBBY_CHARACTER_ALPHA), c.alpha);
  }
}

// The character's record number, 1, selects both the roster record and the saved record, and the
// route's action decides which of them is copied.
TEST_F(LifeCycleTest, AKind3Variant8CharacterCopiesItsMembersBytes) {
  set_b(LOBBY_CHARACTER_KIND, 3);
  set_b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 8);
  psp_store_u16(CHAR + LOBBY_CHARACTER_RECORD, 1);
  const u32 roster = GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE;
  const u32 saved = GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE;
  // All five bytes differ, so an expected number names its source: 11 and 12 are from the roster,
  // 21 to 23 from the saved record. Action 170 thus takes the saved visitor level, 23, while
  // action 172 takes the saved level, 22.
  psp_store_u8(roster + ROSTER_RECORD_TYPE, 11);
  psp_store_u8(roster + ROSTER_RECORD_LEVEL, 12);
  psp_store_u8(saved + ROSTER_RECORD_TYPE, 21);
  psp_store_u8(saved + ROSTER_RECORD_LEVEL, 22);
  psp_store_u8(saved + ROSTER_RECORD_VISITOR_LEVEL, 23);
  const struct {
    u32 action, state;
    u32 stage, colour, sw;
  } cases[] = {{170, 1, 23, 21, 0}, {171, 0, 12, 11, 1}, {172, 0, 22, 21, 1}, {0, 3, 12, 11, 1},
               {0, 1, 12, 11, 1},   {0, 2, 12, 11, 0},   {173, 0x81, 12, 11, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // The state matters for the switch: without a route table states 1 and 3 give 1, and state 2
    // gives 0.
    psp_store_u8(roster + ROSTER_RECORD_STATE, c.state);
    psp_store_u32(ROUTE_A + LOBBY_ROUTE_RECORD_ACTION, c.action);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, c.action == 0 ? 0 : ROUTE_A);
    entry(lt::lobby_char_setup::address);
    EXPECT_EQ(b(LOBBY_CHARACTER_MEMBER_INDEX), 1u);
    EXPECT_EQ(b(LOBBY_CHARACTER_STAGE), c.stage);
    EXPECT_EQ(b(LOBBY_CHARACTER_COLOUR_INDEX), c.colour);
    EXPECT_EQ(b(LOBBY_CHARACTER_VARIANT_SWITCH), c.sw);
  }
  // Variant 7 does not take this path, so the 9 written to the member index must survive.
  set_b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 7);
  set_b(LOBBY_CHARACTER_MEMBER_INDEX, 9);
  entry(lt::lobby_char_setup::address);
  EXPECT_EQ(b(LOBBY_CHARACTER_MEMBER_INDEX), 9u);
}

// Kind 5 is the first kind without a starting motion. The byte at 1259 stays 0 here, while the
// kind 0 set-up turns it into 0xFF.
TEST_F(LifeCycleTest, AKindOf5OrMoreGetsNoStartingMotion) {
  for (const u32 kind : {5u, 9u}) {
    set_b(LOBBY_CHARACTER_KIND, kind);
    set_b(LOBBY_CHARACTER_BYTE_1259, 0);
    EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"action", "pair", "motion", "start"}), (Lines{})) << kind;
    EXPECT_EQ(b(LOBBY_CHARACTER_BYTE_1259), 0u);
  }
}

// Without a route table kinds 1, 2 and 4 fall back to actions 106, 117 and 131; with one the
// record's action is used. The action then selects the motion and its start frames, as with kind 2
// and action 124: motion 1049 from frame 86.
TEST_F(LifeCycleTest, KindsOneToFourStartTheirActionAndLayerZeroMotion) {
  const struct {
    u32 kind, action;  // 0: no route table
    std::string want_action, want_motion;
  } cases[] = {
      {1, 0, "action 0 106", "motion 1001 0 0 0"},   {1, 107, "action 0 107", "motion 1031 0 0 0"},
      {1, 108, "action 0 108", "motion 1001 0 0 0"}, {2, 0, "action 0 117", "motion 1001 0 0 0"},
      {2, 146, "action 0 146", "motion 1040 0 0 0"}, {2, 124, "action 0 124", "motion 1049 0 86 0"},
      {2, 121, "action 0 121", "motion 1057 0 0 0"}, {2, 120, "action 0 120", "motion 1054 0 0 0"},
      {2, 119, "action 0 119", "motion 1073 0 0 0"}, {2, 118, "action 0 118", "motion 1011 0 0 0"},
      {2, 125, "action 0 125", "motion 1001 0 0 0"}, {3, 150, "action 0 150", "motion 1001 0 0 0"},
      {4, 0, "action 0 131", "motion 1001 0 0 0"},   {4, 133, "action 0 133", "motion 1074 0 88 0"},
      {4, 134, "action 0 134", "motion 1001 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.action);
    set_b(LOBBY_CHARACTER_KIND, c.kind);
    // Variant 0 keeps the kind 3 case on the common path; variant 5 would take the member motion,
    // which the next test covers.
    set_b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 0);
    psp_store_u32(ROUTE_A + LOBBY_ROUTE_RECORD_ACTION, c.action);
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, c.action == 0 ? 0 : ROUTE_A);
    // The motion start reads its number back from this field and not from the value passed to the
    // motion call. That call is faked and leaves the field alone, so "data 1500" is expected
    // whatever motion was asked for.
    psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1500);  // as the fake hubs leave it
    EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"action", "motion", "kind3", "data", "start"}),
              (Lines{c.want_action, c.want_motion, "data 1500", "start 1500 0 0 0"}));
    // Just kind 4 installs the part table. The field is cleared after the check, or the pointer
    // would carry over into the next case.
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_PART_COLOURS), c.kind == 4 ? u32{KIND4_PART_TABLE} : 0u);
    psp_store_u32(CHAR + LOBBY_CHARACTER_PART_COLOURS, 0);
  }
}

TEST_F(LifeCycleTest, Kind3WithoutARouteOrInVariant5TakesTheMemberMotion) {
  set_b(LOBBY_CHARACTER_KIND, 3);
  // The member motion routine is a fake that writes nothing, so these two fields are filled in
  // beforehand as if it had. The set-up must pass them on, which gives "motion 1032 0 58 0".
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_CODE, 1032);
  psp_store_u16(CHAR + LOBBY_CHARACTER_MOTION_START_FRAMES, 58);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, 0);
  EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"action", "motion", "kind3"}),
            (Lines{"action 0 147", "kind3_motion", "motion 1032 0 58 0"}));
  // In variant 5 the route's action 150 is overruled by 169. Without a route the action is 147.
  set_b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 5);
  psp_store_u32(ROUTE_A + LOBBY_ROUTE_RECORD_ACTION, 150);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE_A);
  EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"action", "motion", "kind3"}),
            (Lines{"action 0 169", "kind3_motion", "motion 1032 0 58 0"}));
}

// Area 66 has its point at x 2300, z 1200 and area 139 at x 10270, z 11420. From x 2200 the point
// lies along +x, which is a yaw of 0x4000; from x 2400 it lies along -x, 0xC000. Facing +z is
// expected as 1 and not 0, and standing on the point itself gives 0x4000.
TEST_F(LifeCycleTest, Kind4Action141TurnsTowardsItsAreasPoint) {
  set_b(LOBBY_CHARACTER_KIND, 4);
  psp_store_u32(ROUTE_A + LOBBY_ROUTE_RECORD_ACTION, 141);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, ROUTE_A);
  const struct {
    u32 area;
    f32 x, z;
    u32 facing;
  } cases[] = {{66, 2200.0f, 1200.0f, 0x4000}, {66, 2400.0f, 1200.0f, 0xC000}, {66, 2300.0f, 1000.0f, 1},
               {66, 2300.0f, 1400.0f, 0x8000}, {66, 2300.0f, 1200.0f, 0x4000}, {139, 10170.0f, 11420.0f, 0x4000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.x << " " << c.z);
    psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, c.area);
    put(CHAR, c.x, 9.0f, c.z);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0);
    // Neither area has a coordinate of -1, so a target that was not written cannot pass.
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET, -1.0f);
    psp_store_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8, -1.0f);
    psp_store_u16(CHAR + LOBBY_CHARACTER_HALF_1268, 7);
    // Bit 0x10 is set beforehand to show that the set-up adds bit 0x01 without dropping the
    // others.
    psp_store_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS, 0x10);
    EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"motion"}), (Lines{"motion 1003 0 0 0"}));
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET), c.area == 139 ? 10270.0f : 2300.0f);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 8), c.area == 139 ? 11420.0f : 1200.0f);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1268), 0u);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ACTION_FLAGS) & 0x11, 0x11u);
    EXPECT_EQ(yaw(), c.facing);
    // The heading starts at 0, so the amount to turn and the final facing are the same number.
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_TURN_AMOUNT), c.facing);
    // The target takes its height from the character, because the area's point supplies x and z
    // alone.
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_WALK_TARGET + 4), 9.0f);
    EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_HALF_1266), 200u);
    EXPECT_EQ(step(), 1u);
  }
  psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, 5);  // another area: no turn
  psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x123);
  // The loop above left the step at 1, so it is put back to 0 before checking that another area
  // does not change it.
  set_step(0);
  EXPECT_EQ(only(entry(lt::lobby_char_setup::address), {"motion"}), (Lines{"motion 1001 0 0 0"}));
  EXPECT_EQ(yaw(), 0x123u);
  EXPECT_EQ(step(), 0u);
}

// Two lookups lead to the record: the area number gives a table index, here 2, and the character's
// variant gives the record in that table, also 2.
TEST_F(LifeCycleTest, ThePlacementRecordOfTheAreaAndVariantIsCopiedIn) {
  psp_store_u32(PLACEMENT_TABLES + 8, PLACEMENTS);
  const u32 r = PLACEMENTS + LOBBY_PLACEMENT_SIZE * 2;
  psp_store_u8(r + LOBBY_PLACEMENT_TALK_ID, 5);
  psp_store_u8(r + LOBBY_PLACEMENT_VARIANT, 6);
  psp_store_u8(r + LOBBY_PLACEMENT_KIND, 1);
  psp_store_u8(r + LOBBY_PLACEMENT_OPTIONS, LOBBY_CHARACTER_OPT_NO_GROUND);
  // Wider than 16 bits on purpose: the heading keeps 0x1638E, while the placed yaw holds the low
  // half, 0x638E.
  psp_store_u32(r + LOBBY_PLACEMENT_FACING, 0x1638E);
  psp_store_float(r + LOBBY_PLACEMENT_SCALE, 1.25f);
  psp_store_float(r + LOBBY_PLACEMENT_ANIM_SPEED, 0.75f);
  psp_store_u32(r + LOBBY_PLACEMENT_PART_TABLE, 0x1234);
  psp_store_u32(r + LOBBY_PLACEMENT_ROUTE_TABLE, ROUTE_A);
  psp_store_float(ROUTE_A, 10.1f);  // no byte of these is 0
  psp_store_float(ROUTE_A + 4, 20.3f);
  psp_store_float(ROUTE_A + 8, 30.7f);
  psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, 77);
  set_b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT, 2);
  // Leftovers that the placement has to clear; the w of 9 must become 0 as well.
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_496, 9);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_504, 9);
  psp_store_u32(CHAR + LOBBY_CHARACTER_ANGLE_508, 9);
  psp_store_u32(CHAR + LOBBY_CHARACTER_WORD_556, 9);
  psp_store_float(CHAR + LOBBY_CHARACTER_POSITION_W, 9.0f);
  EXPECT_EQ(entry(lt::lobby_char_place::address), (Lines{"area 77"}));
  EXPECT_EQ(b(LOBBY_CHARACTER_LABEL_KIND), 5u);
  EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_VARIANT), 6u);
  EXPECT_EQ(b(LOBBY_CHARACTER_KIND), 1u);
  EXPECT_EQ(yaw(), 0x1638Eu);
  EXPECT_EQ(psp_load_u16(CHAR + LOBBY_CHARACTER_PLACED_YAW), 0x638Eu);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_SCALE + 4 * i), 1.25f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_ANIM_SPEED), 0.75f);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_PART_COLOURS), 0x1234u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_496), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_504), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ANGLE_508), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_WORD_556), 0u);
  // The first three come from the start of the route table and the fourth, w, is 0. Position and
  // placed position must both receive them.
  const f32 want[4] = {10.1f, 20.3f, 30.7f, 0.0f};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), want[i]);
    EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_PLACED_POSITION + 4 * i), want[i]);
  }
  // With option 0x01 the step makes no ground query, so the height has to come from the route's y.
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 20.3f);
  // Without a route table: the origin; the ground height stays without option 0x01.
  psp_store_u32(r + LOBBY_PLACEMENT_ROUTE_TABLE, 0);
  psp_store_u8(r + LOBBY_PLACEMENT_OPTIONS, 0);
  psp_store_u8(r + LOBBY_PLACEMENT_VARIANT, 2);
  entry(lt::lobby_char_place::address);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_POSITION + 4 * i), 0.0f);
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_GROUND_HEIGHT), 20.3f);
  // An area without a table: only the position reset.
  psp_store_u32(PLACEMENT_TABLES + 8, 0);
  // A value no record here contains. It must still be there afterwards, which shows that nothing
  // was copied.
  set_b(LOBBY_CHARACTER_LABEL_KIND, 44);
  EXPECT_EQ(entry(lt::lobby_char_place::address), (Lines{"area 77", "reset_position"}));
  EXPECT_EQ(b(LOBBY_CHARACTER_LABEL_KIND), 44u);
}

// Selected label kinds get another route, another facing or one option bit less, depending on game
// progress. The cases pair each condition with its opposite where both outcomes matter.
TEST_F(LifeCycleTest, TheProgressExceptionsSwapRoutesAndFacings) {
  // Each entry carries its own index, so an expected route of 0x103 means that entry 3 was taken.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(SPECIAL_ROUTES + 4 * i, 0x100 + i);
  u32 flags = 0, idle = 0, condition = 0;
  // Bit 0 of flags answers for progress flag 64 and bit 1 for any other number, so a value of 2
  // sets flag 29 and leaves 64 clear.
  logged_line(ge::progress_flag_test::address, "flag", [](const guest_call& c) {
    return c.name + " " + n(c.arg(1));
  }, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    reg(R_V0) = (flags >> (reg(R_A1) == 64 ? 0 : 1)) & 1;
  });
  // The cases return 1 and 0x100. The second counts as not idle although the word is not 0, so the
  // low byte alone decides.
  fake_fn(lt::lobby_event_idle::address, [&] { reg(R_V0) = idle; });
  fake_fn(gs::id_condition_checks::address, [&] {
    EXPECT_EQ(reg(R_A0), CONDITIONS);
    EXPECT_EQ(reg(R_A1), 95u);
    reg(R_V0) = condition;
  });
  logged_line(gs::gs_entity_object_spawn::address, "object", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.f[0]);
  });
  const u32 progress = GAME_STATE + GAME_STATE_AREA_VARIANT_FLAGS;
  struct Case {
    u32 id, progress, flags, idle, condition, byte6a362, area, talk28;
    u32 route, yaw, options;
    Lines calls;
  };
  // A route of 0x50, a yaw of 0x77 and options of 0x30 mean untouched. Kinds 22, 23 and 24 look at
  // progress bits 0x02, 0x01 and 0x04. For 22, flag 64 then picks route 3 with the old facing or
  // route 4 with a new one. Kind 24 spawns its object whether or not its bit is set. Kind 29 needs
  // flag 29, stage 2 and area 66 or 139. Kinds 13 and 29 lose option 0x10 while the event is idle.
  // Kind 30 has everything set and must not react.
  const Case cases[] = {
      {13, 0, 0, 1, 0, 0, 0, 0, 0x50, 0x77, 0x20, {}},
      {13, 0, 0, 0x100, 0, 0, 0, 0, 0x50, 0x77, 0x30, {}},
      {22, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x77, 0x30, {}},
      {22, 5, 1, 0, 0, 0, 0, 0, 0x50, 0x77, 0x30, {}},  // bits 0x01 and 0x04 are not 22's
      {22, 2, 0, 0, 0, 0, 0, 0, 0x103, 0x77, 0x30, {"flag 64"}},
      {22, 2, 1, 0, 0, 0, 0, 0, 0x104, 0x8E3A, 0x30, {"flag 64"}},
      {23, 1, 0, 0, 0, 0, 0, 0, 0x102, 0x638E, 0x30, {}},
      {23, 6, 0, 0, 0, 0, 0, 0, 0x50, 0x77, 0x30, {}},
      {24, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x77, 0x30, {"object 0.300000"}},
      {24, 4, 0, 0, 0, 0, 0, 0, 0x105, 0x960B, 0x30, {"object 0.300000"}},
      {26, 0, 0, 0, 0x201, 0, 0, 0, 0x106, 0xD1C8, 0x30, {}},
      {26, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x77, 0x30, {}},
      {27, 0, 0, 0, 0, 3, 0, 0, 0x107, 0x638E, 0x30, {}},
      {27, 0, 0, 0, 0, 2, 0, 0, 0x50, 0x77, 0x30, {}},
      {29, 0, 2, 1, 0, 0, 139, 2, 0x101, 0x77, 0x20, {"flag 29"}},
      {29, 0, 2, 0, 0, 0, 66, 2, 0x100, 0x77, 0x30, {"flag 29"}},
      {29, 0, 2, 0, 0, 0, 67, 2, 0x50, 0x77, 0x30, {"flag 29"}},
      {29, 0, 2, 0, 0, 0, 66, 1, 0x50, 0x77, 0x30, {"flag 29"}},
      {29, 0, 0, 0, 0, 0, 66, 2, 0x50, 0x77, 0x30, {"flag 29"}},
      {30, 7, 3, 1, 1, 9, 66, 2, 0x50, 0x77, 0x30, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.progress << " " << c.flags << " " << c.area);
    set_b(LOBBY_CHARACTER_LABEL_KIND, c.id);
    psp_store_u8(progress, c.progress);
    flags = c.flags;
    idle = c.idle;
    condition = c.condition;
    psp_store_u8(GAME_STATE + GAME_STATE_FLAGGED_DRAW_RECORD + FLAGGED_DRAW_RECORD_ROW_SELECTOR, c.byte6a362);
    psp_store_u16(CHAR + LOBBY_CHARACTER_AREA, c.area);
    psp_store_u8(TALK + LOBBY_CONTEXT_PROGRESS_STAGE, c.talk28);
    // Put back on each pass, because the routine overwrites these fields in place.
    psp_store_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE, 0x50);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, 0x77);
    set_b(LOBBY_CHARACTER_MODEL_FLAGS, 0x30);
    EXPECT_EQ(entry(lt::lobby_char_place_special::address), c.calls);
    EXPECT_EQ(psp_load_u32(CHAR + LOBBY_CHARACTER_ROUTE_TABLE), c.route);
    EXPECT_EQ(yaw(), c.yaw);
    EXPECT_EQ(b(LOBBY_CHARACTER_MODEL_FLAGS), c.options);
  }
}

// The new angle is the old one plus a fifth of the gap to the target: from 4 towards 20 it is 4 +
// 16 / 5 = 7.2. The target is the player's bearing relative to the body, held within 20 degrees
// for kind 0 and 10 for kind 1.
TEST_F(LifeCycleTest, TheHeadEasesAFifthOfTheWayTowardsTheClampedBearing) {
  // Joints are 592 bytes apart with their matrix at offset 336. Kind 0 turns joint 19 and kind 1
  // joint 12.
  const u32 m0 = JOINTS + 592 * 19 + 336, m1 = JOINTS + 592 * 12 + 336;
  put(CHAR, 0.0f, 0.0f, 0.0f);
  put(PLAYER, 100.0f, 0.0f, 0.0f);  // along +x: facing 0x4000
  const struct {
    u32 kind, yaw;
    f32 head_before, head_after;
  } cases[] = {
      {0, 0x4000, 10.0f, 8.0f},     // straight ahead: decays by 20%
      {0, 0x0000, 0.0f, 4.0f},      // 90 degrees to one side, clamped to 20
      {0, 0x8000, 0.0f, -4.0f},     // the other side
      {1, 0x0000, 0.0f, 2.0f},      // kind 1: clamped to 10
      {1, 0xC000, 2.0f, 3.6f},      // rel 0x8000: +180, clamped to +10
      {0, 0x10000, 4.0f, 7.2f},     // only the low half of the yaw counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.yaw);
    set_b(LOBBY_CHARACTER_KIND, c.kind);
    psp_store_u32(CHAR + LOBBY_CHARACTER_HEADING, c.yaw);
    psp_store_float(CHAR + LOBBY_CHARACTER_HEAD_ANGLE, c.head_before);
    const u32 m = c.kind == 0 ? m0 : m1;
    for (u32 row = 0; row < 4; ++row) {
      // With x = 1 and z = 0 in each row, a turn about the y axis leaves cos(angle) in x and
      // -sin(angle) in z, while the 2 and the 3 must stay as they are.
      psp_store_float(m + 16 * row, 1.0f);
      psp_store_float(m + 16 * row + 4, 2.0f);
      psp_store_float(m + 16 * row + 8, 0.0f);
      psp_store_float(m + 16 * row + 12, 3.0f);
    }
    EXPECT_EQ(entry(lt::lobby_char_head_track::address), (Lines{"bounds", "player", "pose"}));
    EXPECT_NEAR(psp_load_float(CHAR + LOBBY_CHARACTER_HEAD_ANGLE), c.head_after, 1e-5f);
    const f32 angle = c.head_after * 3.1415927f / 180.0f;
    for (u32 row = 0; row < 4; ++row) {
      EXPECT_NEAR(psp_load_float(m + 16 * row), std::cos(angle), 1e-5f);
      EXPECT_EQ(psp_load_float(m + 16 * row + 4), 2.0f);
      EXPECT_NEAR(psp_load_float(m + 16 * row + 8), -std::sin(angle), 1e-5f);
      EXPECT_EQ(psp_load_float(m + 16 * row + 12), 3.0f);
    }
  }
  // Kind 2 has no head tracking: the player is not looked up and the angle stays at 5, but bounds
  // and pose are still updated.
  set_b(LOBBY_CHARACTER_KIND, 2);
  psp_store_float(CHAR + LOBBY_CHARACTER_HEAD_ANGLE, 5.0f);
  EXPECT_EQ(entry(lt::lobby_char_head_track::address), (Lines{"bounds", "pose"}));
  EXPECT_EQ(psp_load_float(CHAR + LOBBY_CHARACTER_HEAD_ANGLE), 5.0f);
  // A running hold timer stops the routine before its first call.
  set_b(LOBBY_CHARACTER_HOLD_TIMER, 1);
  EXPECT_EQ(entry(lt::lobby_char_head_track::address), (Lines{}));
}

// A character stays in view if it is shown, nearer than 2264.9875 and not behind the camera.
// Height counts in the distance: 2000 along x and 1000 up make about 2236, which is still inside.
TEST_F(LifeCycleTest, TheViewTestKeepsCharactersInFrontShownAndNear) {
  put(CHAR, 1000.0f, 0.0f, 0.0f);
  eye[0] = 0.0f;
  heading = 0;  // the camera faces +x: a character along +x has rel 0x4000
  const struct {
    u32 flags, heading;
    f32 x, y;
    bool out;
  } cases[] = {
      {LOBBY_CHARACTER_SHOWN, 0, 1000.0f, 0.0f, false},
      {LOBBY_CHARACTER_SHOWN, 0x8000, 1000.0f, 0.0f, true},        // behind the camera (d = -90)
      {LOBBY_CHARACTER_SHOWN, 0xFFFF8000, 1000.0f, 0.0f, true},    // the heading read signed
      {0, 0, 1000.0f, 0.0f, true},                                 // not shown
      {LOBBY_CHARACTER_SHOWN, 0, 2264.9875f, 0.0f, true},          // exactly at the distance
      {LOBBY_CHARACTER_SHOWN, 0, 2000.0f, 1000.0f, false},         // 2236 away with the height
      {LOBBY_CHARACTER_SHOWN, 0xC000, 1000.0f, 0.0f, false},       // a quarter turn aside: d = 180
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " " << c.x);
    psp_store_u32(CHAR + LOBBY_CHARACTER_FLAGS, c.flags);
    put(CHAR, c.x, c.y, 0.0f);
    heading = c.heading;
    // The out-of-view bit starts as the opposite of the expected result, so the routine has to
    // change it in each case.
    set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_VIEW_TEST | (c.out ? 0 : LOBBY_CHARACTER_OPT_OUT_OF_VIEW));
    entry(lt::lobby_char_view_update::address);
    EXPECT_EQ(b(LOBBY_CHARACTER_MODEL_FLAGS), LOBBY_CHARACTER_OPT_VIEW_TEST | (c.out ? LOBBY_CHARACTER_OPT_OUT_OF_VIEW : 0));
  }
  // The eye's z counts: a character 1000 along +x from an eye at z = 500.
  eye[2] = 500.0f;
  put(CHAR, 1000.0f, 0.0f, 500.0f);
  heading = 0;
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_VIEW_TEST | LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
  entry(lt::lobby_char_view_update::address);
  EXPECT_EQ(b(LOBBY_CHARACTER_MODEL_FLAGS), LOBBY_CHARACTER_OPT_VIEW_TEST);
  heading = 0x8000;  // behind
  entry(lt::lobby_char_view_update::address);
  EXPECT_EQ(b(LOBBY_CHARACTER_MODEL_FLAGS), LOBBY_CHARACTER_OPT_VIEW_TEST | LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
  set_b(LOBBY_CHARACTER_MODEL_FLAGS, LOBBY_CHARACTER_OPT_OUT_OF_VIEW);  // no view test: the bit stays
  entry(lt::lobby_char_view_update::address);
  EXPECT_EQ(b(LOBBY_CHARACTER_MODEL_FLAGS), LOBBY_CHARACTER_OPT_OUT_OF_VIEW);
}

// The alpha moves by FADE_STEP per call and stops at 0 and 255: 250 + 16 is held at 255, and 10 -
// 16 at 0. A distance of exactly 2000 already fades out, in line with the strict limit in the
// set-up. With both fade bits set the 2000 limit applies, so 100 drops to 84 at 2500.
TEST_F(LifeCycleTest, TheDistanceFadeStepsTheAlphaTowardsItsEnd) {
  psp_store_u8(FADE_STEP, 16);
  const struct {
    u32 options;
    f32 distance;
    u32 before, after;
  } cases[] = {{LOBBY_CHARACTER_OPT_FADE_2000, 100.0f, 250, 255}, {LOBBY_CHARACTER_OPT_FADE_2000, 100.0f, 200, 216},
               {LOBBY_CHARACTER_OPT_FADE_2000, 100.0f, 239, 255}, {LOBBY_CHARACTER_OPT_FADE_2000, 2000.0f, 10, 0},
               {LOBBY_CHARACTER_OPT_FADE_2000, 2000.0f, 16, 0},   {LOBBY_CHARACTER_OPT_FADE_2000, 2500.0f, 100, 84},
               {LOBBY_CHARACTER_OPT_FADE_3000, 2500.0f, 100, 116}, {0x30, 2500.0f, 100, 84},
               {0, 100.0f, 100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options << " " << c.distance << " " << c.before);
    set_b(LOBBY_CHARACTER_MODEL_FLAGS, c.options);
    // The player is not moved in this test, so the distances are measured from the origin along y.
    put(CHAR, 0.0f, c.distance, 0.0f);
    set_b(LOBBY_CHARACTER_ALPHA, c.before);
    entry(lt::lobby_char_view_update::address);
    EXPECT_EQ(b(LOBBY_CHARACTER_ALPHA), c.after);
  }
}

TEST_F(LifeCycleTest, TheSmallRoutines) {
  // The state is a byte, so advancing from 255 wraps round to 0.
  set_b(LOBBY_CHARACTER_BEHAVIOUR_STATE, 255);
  entry(lt::lobby_char_state_advance::address);
  EXPECT_EQ(b(LOBBY_CHARACTER_BEHAVIOUR_STATE), 0u);
  EXPECT_EQ(entry(lt::lobby_char_reset_position::address), (Lines{"reset_position"}));
  const struct {
    u32 kind;
    // Kind 0 passes 1 and 0, kinds 1 and 4 pass 0 and their own number, and from kind 5 on nothing
    // is spawned.
    Lines calls;
  } kinds[] = {{0, {"class01 1 0"}}, {1, {"class01 0 1"}}, {4, {"class01 0 4"}}, {5, {}}, {6, {}}};
  for (const auto& k : kinds) {
    set_b(LOBBY_CHARACTER_KIND, k.kind);
    EXPECT_EQ(entry(lt::lobby_char_spawn_class01::address), k.calls) << k.kind;
  }
  set_b(LOBBY_CHARACTER_KIND, 2);
  // The table has two floats, 8 bytes, per kind, so kind 2 starts at offset 16.
  psp_store_float(KIND_EXTENTS + 16, 10.0f);
  psp_store_float(KIND_EXTENTS + 20, 4.0f);
  psp_store_float(CHAR + LOBBY_CHARACTER_SCALE, 1.5f);
  // The second extent is scaled by z and not by x: 4 * 2.0 = 8, where the x scale would have given
  // 6. The first is 10 * 1.5 = 15.
  psp_store_float(CHAR + LOBBY_CHARACTER_SCALE + 8, 2.0f);
  entry(lt::lobby_char_kind_extent_get::address, 0x08B30000, 0x08B30010);
  EXPECT_EQ(psp_load_float(0x08B30000), 15.0f);
  EXPECT_EQ(psp_load_float(0x08B30010), 8.0f);
}

// Three conditions stop the routine before the refresh: context mode 3, the no-talk byte and a
// mark that is already up. They are tried one at a time, with the earlier ones lifted again.
TEST_F(LifeCycleTest, TheTalkMarkIsWorkedOutOnlyWhenNothingHoldsIt) {
  const u32 u = lt::lobby_char_talk_mark_update::address;
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 3);
  EXPECT_EQ(entry(u), (Lines{}));
  psp_store_u32(TALK + LOBBY_CONTEXT_MODE, 0);
  set_b(LOBBY_CHARACTER_NO_TALK, 1);
  EXPECT_EQ(entry(u), (Lines{}));
  set_b(LOBBY_CHARACTER_NO_TALK, 0);
  set_b(LOBBY_CHARACTER_NEW_TALK_MARK, 1);
  EXPECT_EQ(entry(u), (Lines{}));
  set_b(LOBBY_CHARACTER_NEW_TALK_MARK, 0);
  EXPECT_EQ(entry(u), (Lines{"talk_state"}));
  // The refresh now stores a 1, so the marker is attached after it. That same byte makes the next
  // call return at once.
  raise_mark = 1;
  EXPECT_EQ(entry(u), (Lines{"talk_state", "marker"}));
  EXPECT_EQ(entry(u), (Lines{}));  // the mark is up now
}
