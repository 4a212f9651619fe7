// The mid-size stages' set-ups without resume entries: each creation in order with its
// arguments, stack words and frame vectors, AreaObject's init last; stage229's two class-0x0e
// objects of game_sub between its record and the init.
#include <string>
#include <utility>

#include "game/stages/framed_setups/framed_setup_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/stage005.h"
#include "kit_gen/stage020.h"
#include "kit_gen/stage028.h"
#include "kit_gen/stage042.h"
#include "kit_gen/stage051.h"
#include "kit_gen/stage078.h"
#include "kit_gen/stage082.h"
#include "kit_gen/stage096.h"
#include "kit_gen/stage120.h"
#include "kit_gen/stage145.h"
#include "kit_gen/stage154.h"
#include "kit_gen/stage161.h"
#include "kit_gen/stage195.h"
#include "kit_gen/stage227.h"
#include "kit_gen/stage229.h"
#include "kit_gen/stage254.h"
#include "kit_gen/stage255.h"

namespace {

// Builds the table that drives the first test, one row per stage. A row gives the stage's name,
// its module registration, the frame size with a slot offset, s0 as the register that keeps the
// object, and then the expected creator calls in order. The closing init is not written in the
// rows. A changed argument, address or call order in a set-up needs the same change here. Stage082
// has no row because it starts at another address and gets its own test below.
std::vector<SetupCase> cases() {
  // A call entry holds the creator by class number, the register arguments, and where needed the
  // three stack words and the index of an argument that points into the frame. An index of -1
  // means there is none. For the class-12 calls it is 4, so the fifth value, 32, is an offset from
  // sp and not an address; stage255 has 1, which makes its 16 an offset too. Stage229's row lists
  // only the class-19 record, since its two spawned objects are checked in the test body.
  return {
      {"stage195", game::stage195::kit_register_module, 32, 28, R_S0,
       {{creator(7), {1, 112, 0x09D63790, 7, 4, 0, 0}, {0, 0, 0x09D63840}, -1},
        {creator(7), {1, 112, 0x09D637A0, 7, 4, 0, 0}, {0, 0, 0x09D63850}, -1},
        {creator(7), {1, 112, 0x09D637B0, 7, 4, 0, 0}, {0, 0, 0x09D63860}, -1},
        {creator(7), {1, 112, 0x09D637C0, 7, 4, 0, 0}, {0, 0, 0x09D63870}, -1},
        {creator(7), {1, 112, 0x09D637D0, 7, 4, 0, 0}, {0, 0, 0x09D63880}, -1},
        {creator(7), {1, 112, 0x09D637E0, 7, 4, 0, 0}, {0, 0, 0x09D63890}, -1},
        {creator(7), {1, 112, 0x09D637F0, 7, 4, 0, 0}, {0, 0, 0x09D638A0}, -1},
        {creator(7), {1, 112, 0x09D63800, 7, 4, 0, 0}, {0, 0, 0x09D638B0}, -1},
        {creator(7), {1, 72, 0x09D63810, 7, 1, 0, 90}, {0, 0, 0}, -1},
        {creator(7), {1, 72, 0x09D63820, 7, 2, 0, 32}, {0, 0, 0}, -1},
        {creator(7), {1, 80, 0x09D63830, 7, 3, 0, 0}, {0, 0, 0}, -1}}},
      {"stage042", game::stage042::kit_register_module, 32, 28, R_S0,
       {{creator(0), {0x09D63810}},
        {creator(0), {0x09D63860}},
        {creator(1), {0, 0x09D638B0}},
        {creator(7), {1, 112, 0x09D638D0, 7, 4, 0, 0}, {0, 0, 0x09D63980}, -1},
        {creator(7), {1, 112, 0x09D638E0, 7, 4, 0, 0}, {0, 0, 0x09D63990}, -1},
        {creator(7), {1, 112, 0x09D638F0, 7, 4, 0, 0}, {0, 0, 0x09D639A0}, -1},
        {creator(7), {1, 112, 0x09D63900, 7, 4, 0, 0}, {0, 0, 0x09D639B0}, -1},
        {creator(7), {1, 112, 0x09D63910, 7, 4, 0, 0}, {0, 0, 0x09D639C0}, -1},
        {creator(7), {1, 112, 0x09D63920, 7, 4, 0, 0}, {0, 0, 0x09D639D0}, -1},
        {creator(7), {1, 112, 0x09D63930, 7, 4, 0, 0}, {0, 0, 0x09D639E0}, -1},
        {creator(7), {1, 112, 0x09D63940, 7, 4, 0, 0}, {0, 0, 0x09D639F0}, -1},
        {creator(7), {1, 72, 0x09D63950, 7, 1, 0, 90}, {0, 0, 0}, -1},
        {creator(7), {1, 72, 0x09D63960, 7, 2, 0, 32}, {0, 0, 0}, -1},
        {creator(7), {1, 80, 0x09D63970, 7, 3, 0, 0}, {0, 0, 0}, -1}}},
      {"stage028", game::stage028::kit_register_module, 16, 12, R_S0,
       {{creator(4), {6, 0x09D63430, 16, 4, 0, 0}},
        {creator(11), {0x09D63490}},
        {creator(11), {0x09D634E0}},
        {creator(11), {0x09D63530}},
        {creator(11), {0x09D63580}},
        {creator(11), {0x09D635D0}},
        {creator(13), {0x09D63620}},
        {creator(19), {0, 0x09D63640, 1024, 0, 0, 25, 1}}}},
      {"stage154", game::stage154::kit_register_module, 16, 12, R_S0,
       {{creator(0), {0x09D63500}},
        {creator(0), {0x09D63550}},
        {creator(13), {0x09D635A0}},
        {creator(19), {0, 0x09D635C0, 0, 512, 0, 7, 1}},
        {creator(27), {0x09D63610}}}},
      {"stage078", game::stage078::kit_register_module, 16, 12, R_S0,
       {{creator(13), {0x09D635B0}},
        {creator(28), {0x09D63620}}}},
      {"stage227", game::stage227::kit_register_module, 16, 12, R_S0,
       {{creator(18), {0x09D633F0}},
        {creator(26), {0x09D63410}},
        {creator(26), {0x09D63410}},
        {creator(35), {0x09D63460}},
        {creator(35), {0x09D63460}},
        {creator(35), {0x09D63460}},
        {creator(48), {0x09D634E0}},
        {creator(48), {0x09D634E0}}}},
      {"stage161", game::stage161::kit_register_module, 64, 28, R_S0,
       {{creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63600, 0}, 4},
        {creator(19), {0, 0x09D63B70, 0, 0, 0, 0, 1}},
        {creator(19), {0, 0x09D63B80, 512, 0, 0, 1, 1}},
        {creator(19), {0, 0x09D63B90, 0, 256, 0, 2, 1}}}},
      {"stage051", game::stage051::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63AD0}},
        {creator(13), {0x09D63AF0}},
        {creator(13), {0x09D63B04}},
        {creator(19), {4, 0x09D64070, 0, 512, 0, 7, 1}},
        {creator(19), {4, 0x09D64080, 512, 128, 0, 8, 1}},
        {creator(19), {0, 0x09D64090, 128, 0, 0, 9, 1}}}},
      {"stage145", game::stage145::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63B00}},
        {creator(13), {0x09D63B20}},
        {creator(13), {0x09D63B34}},
        {creator(19), {4, 0x09D64070, 0, 512, 0, 4, 1}},
        {creator(19), {0, 0x09D64090, 128, 0, 0, 6, 1}}}},
      {"stage096", game::stage096::kit_register_module, 16, 12, R_S0,
       {{creator(19), {0, 0x09D63970, 256, 0, 0, 6, 1}},
        {creator(13), {0x09D63408}}}},
      {"stage020", game::stage020::kit_register_module, 16, 12, R_S0,
       {{creator(20), {0}}}},
      {"stage005", game::stage005::kit_register_module, 64, 28, R_S0,
       {{creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D63620, 0}, 4},
        {creator(13), {0x09D63650}},
        {creator(19), {0, 0x09D63B70, 0, 0, 0, 1, 1}},
        {creator(19), {0, 0x09D63B80, 512, 0, 0, 2, 1}},
        {creator(19), {8, 0x09D63B90, 0, 0, 0, 3, 1}},
        {creator(19), {0, 0x09D63BA0, 0, 256, 0, 4, 1}}}},
      {"stage120", game::stage120::kit_register_module, 64, 28, R_S0,
       {{creator(1), {0, 0x09D63590}},
        {creator(12), {3, 6, 72, 11, 32, 180, 128}, {0, 0x09D635B0, 0}, 4},
        {creator(19), {0, 0x09D63AF0, 0, 0, 0, 4, 1}},
        {creator(19), {0, 0x09D63B00, 512, 0, 0, 5, 1}},
        {creator(19), {8, 0x09D63B10, 0, 0, 0, 6, 1}},
        {creator(19), {0, 0x09D63B20, 0, 256, 0, 7, 1}}}},
      {"stage229", game::stage229::kit_register_module, 16, 12, R_S0,
       {{creator(19), {0, 0x09D63A00, 0, 256, 0, 0, 1}}}},
      {"stage255", game::stage255::kit_register_module, 32, 12, R_S0,
       {{creator(18), {0x09D634E0}},
        {creator(18), {0x09D63500}},
        {creator(18), {0x09D63520}},
        {creator(19), {129, 16, 1024, 0, 0, 3, 1}, {}, 1},
        {creator(49), {0x09D63540}}}},
      {"stage254", game::stage254::kit_register_module, 16, 12, R_S0,
       {{creator(18), {0x09D638D0}},
        {creator(18), {0x09D638F0}},
        {creator(18), {0x09D63910}},
        {creator(19), {0, 0x09D63E70, 0, 0, 0, 22, 0}},
        {creator(19), {0, 0x09D63E70, 256, 0, 0, 4, 1}},
        {creator(1), {3, 0x09D638B0}},
        {creator(49), {0x09D63930}}}},
  };
}

// Runs each row through the fixture and compares the recorded creator calls with it. The calls
// into game_sub do not go through a creator, so they are caught by a separate fake and checked on
// the side.
TEST_F(FramedSetupTest, ListedSetUpsCallTheirCreatorsInOrder) {
  // Declared outside the loop because the fake holds a reference to it and stays installed for all
  // rows.
  std::vector<std::pair<u32, u32>> placed;
  // Stands in for the spawn function and notes the record address and the kind of each call. It
  // also checks that s0 still holds the object at that moment, which the set-up relies on for its
  // final init.
  fake_fn(game::game_sub::spawn_class0e_with_kind::address, [this, &placed] {
    placed.push_back({reg(R_A0), reg(R_A1)});
    EXPECT_EQ(reg(R_S0), OBJECT);
  });
  for (const SetupCase& c : cases()) {
    // Adds the stage's name to failure messages; without it a failure would not show which row it
    // came from.
    SCOPED_TRACE(c.stage);
    // The list must be emptied for each row. Otherwise stage229's two entries would still be there
    // when stage255 runs next, and its check for an empty list would fail.
    placed.clear();
    run_setup(c);
    expect_calls(c);
    // The std::string makes this a comparison of the text, which would not hold for two plain
    // character pointers.
    if (std::string(c.stage) == "stage229") {
      // Vectors compare element by element, so the number of spawns and their order both count:
      // kind 2 first, then kind 3, both at 0x09D634B0.
      EXPECT_EQ(placed, (std::vector<std::pair<u32, u32>>{{0x09D634B0, 2}, {0x09D634B0, 3}}));
    } else {
      // All other stages must leave the spawn function alone, so a stray call from one of them
      // fails here.
      EXPECT_TRUE(placed.empty());
    }
  }
}

// Checks stage082 in two ways: a full run from its start, then a run that enters behind the first
// call.
TEST_F(FramedSetupTest, Stage082SetsUpAtItsOwnAddress) {
  const std::vector<SetupCase> setups = {
      {"stage082", game::stage082::kit_register_module, 16, 12, R_S0,
       {{creator(1), {0, 0x09D63910}},
        {creator(4), {2, 0x09D63930, 16, 11, 0, 0}},
        {creator(9), {0x09D63940}},
        {creator(9), {0x09D63940}},
        {creator(9), {0x09D63940}},
        {creator(19), {0, 0x09D63E70, 0, 0, 0, 5, 1}},
        {creator(19), {0, 0x09D63E80, 0, 0, 0, 6, 1}},
        {creator(19), {0, 0x09D63E90, 0, 2048, 0, 7, 1}},
        {creator(19), {17, 0x09D63EA0, 0, 0, 0, 8, 1}},
        {creator(19), {1, 0x09D63EB0, 64, 0, 0, 9, 1}},
        {creator(19), {1, 0x09D63EC0, 0, 160, 0, 10, 1}}}},
  };
  // The start address is passed explicitly, while the table's rows use the fixture's default.
  run_setup(setups[0], 0x09D63348);
  expect_calls(setups[0]);
  // Entered where the class-1 record's call returns, on the set-up's frame: the other eleven.
  SetupCase rest = setups[0];
  // The resumed run does not make the class-1 call again, so its entry is taken out of the
  // expected list. Ten creations remain, and the init makes eleven calls. The change is made on a
  // copy, and setups[0] keeps the full list.
  rest.calls.erase(rest.calls.begin());
  // Entering at 0x09d63370 skips the lines that open the frame and copy a0 to s0. The test
  // therefore supplies both results itself: the 16-byte frame and s0 holding the object.
  resume_setup(rest, 0x09D63370, SETUP_FRAME16, {{R_S0, OBJECT}});
  expect_calls(rest, 0);
}

}  // namespace
