// stage039's atlas part draw: the cell the frame counter picks (forward or mirrored), the two
// texture-offset words before the model draw and their clearing after it, the draw's arguments
// and frame; stage192 registers the same body. Also the overlay data entries these stages own.
#include <bit>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage021.h"
#include "kit_gen/stage034.h"
#include "kit_gen/stage039.h"
#include "kit_gen/stage069.h"
#include "kit_gen/stage155.h"
#include "kit_gen/stage184.h"
#include "kit_gen/stage192.h"
#include "kit_gen/stage222.h"
#include "kit_gen/stage254.h"

namespace {

// Runs guest methods by address against a fake model draw and checks what they leave in registers
// and in the GE display list. The fake checks arguments, stack frame and list cursor at the moment
// of the draw, and the test bodies read the four list words once the method has returned. A stage
// module has to be loaded before an address is called or looked up, because stages reuse the same
// overlay addresses. The three constants are guest addresses for the object, the model and the
// list.
constexpr u32 OBJECT = 0x09E10000, MODEL = 0x09E20000, LIST = 0x09E30000;

u32 offset_word(u32 command, f32 value) { return command | (std::bit_cast<u32>(value) >> 8); }

class AtlasPartTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    fake_fn(game::eboot::model_draw::address, [this] {
      ++draws;
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OBJECT + AREA_OBJECT_DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 2u);
      // Two words of 4 bytes are already in the list here; the two clearing words must not be, or
      // the cursor would stand at LIST + 16.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 8) << "the offsets precede the draw";
      // The method's frame is 32 bytes with the return address saved at +12.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    });
  }
  // Rewinds the list cursor on each call, so the words of one draw start at LIST whatever an
  // earlier case wrote.
  void draw(u16 counter) {
    psp_store_u16(OBJECT + AREA_OBJECT_FRAME_COUNTER, counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    call(0x09D63190);
  }
  int draws = 0;
};

TEST_F(AtlasPartTest, TheCounterPicksTheCellAndTheOffsetsAreClearedAfterTheDraw) {
  struct Case {
    u16 counter;
    f32 u, v;
  };
  // The expected values use the counter's low 6 bits: bit 5 set means forward, and the low 5 bits
  // n give c = n % 4 and r = n / 4. Forward is u = c / 4, v = r / 8; mirrored is 0.75 - c / 4,
  // 0.875 - r / 8. For 14, c = 2 and r = 3, giving 0.25 and 0.5.
  const Case cases[] = {
      {0, 0.75f, 0.875f},     // mirrored (3, 7)
      {31, 0.0f, 0.0f},       // mirrored (0, 0): c = 3, r = 7
      {32, 0.0f, 0.0f},       // forward (0, 0)
      {63, 0.75f, 0.875f},    // forward (3, 7)
      {64, 0.75f, 0.875f},    // as 0
      {65535, 0.75f, 0.875f}, // as 63
      {5, 0.5f, 0.75f},       // mirrored of (1, 1): 0.75 - 0.25, 0.875 - 0.125
      {37, 0.25f, 0.125f},    // forward (1, 1)
      {14, 0.25f, 0.5f},      // mirrored of (2, 3): 0.75 - 0.5, 0.875 - 0.375
  };
  load_stage(game::stage039::kit_register_module);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    draws = 0;
    draw(c.counter);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(psp_load_u32(LIST + 0), offset_word(0x4A000000, c.u));
    EXPECT_EQ(psp_load_u32(LIST + 4), offset_word(0x4B000000, c.v));
    EXPECT_EQ(psp_load_u32(LIST + 8), 0x4A000000u);
    EXPECT_EQ(psp_load_u32(LIST + 12), 0x4B000000u);
    // Cell (0, 0) writes the same words as the clearing, so for counters 31 and 32 it is the
    // cursor that shows four words were added.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 16);
  }
}

TEST_F(AtlasPartTest, Stage192RegistersStage039sDraw) {
  load_stage(game::stage039::kit_register_module);
  // Both pointers are taken before stage192 loads, since its module registers at these same
  // addresses.
  const guest_fn host = psp_lookup(0x09D63190), mirrored = psp_lookup(0x09D631E4);
  load_stage(game::stage192::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63190), host);
  EXPECT_EQ(psp_lookup(0x09D631E4), mirrored);
  draw(63);
  EXPECT_EQ(psp_load_u32(LIST + 0), offset_word(0x4A000000, 0.75f));
}

// A data entry must return at once: the marks put in v0 and v1 have to survive the call. The table
// also holds addresses such as 0x09D63614, 0x09D63490 and 0x09D634A0, which are the return points
// that the words of another entry decode to.
TEST_F(AtlasPartTest, OverlayDataEntriesReturnUntouched) {
  struct Case {
    void (*registration)();
    u32 entry;
  };
  const Case cases[] = {{game::stage034::kit_register_module, 0x09D635D0},
                        {game::stage034::kit_register_module, 0x09D63614},
                        {game::stage069::kit_register_module, 0x09D63440},
                        {game::stage155::kit_register_module, 0x09D63440},
                        {game::stage021::kit_register_module, 0x09D63480},
                        {game::stage021::kit_register_module, 0x09D63490},
                        {game::stage021::kit_register_module, 0x09D634A0},
                        {game::stage021::kit_register_module, 0x09D634F8},
                        {game::stage021::kit_register_module, 0x09D63528},
                        {game::stage021::kit_register_module, 0x09D63720},
                        {game::stage021::kit_register_module, 0x09D63740},
                        {game::stage184::kit_register_module, 0x09D63490},
                        {game::stage254::kit_register_module, 0x09D63338},
                        {game::stage254::kit_register_module, 0x09D635D0},
                        {game::stage254::kit_register_module, 0x09D63610},
                        {game::stage254::kit_register_module, 0x09D63710},
                        {game::stage254::kit_register_module, 0x09D63810},
                        {game::stage222::kit_register_module, 0x09D63340},
                        {game::stage222::kit_register_module, 0x09D634F0},
                        {game::stage222::kit_register_module, 0x09D63B40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Loaded anew for each row, because an address such as 0x09D635D0 belongs to stage034 in one
    // row and to stage254 in another.
    load_stage(c.registration);
    reg(R_V0) = 0x0BADBEEF;
    reg(R_V1) = 0x0BADBEE1;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), 0x0BADBEEFu);
    EXPECT_EQ(reg(R_V1), 0x0BADBEE1u);
  }
  // Equal pointers show that stage155 shares stage069's function and stage184 shares stage021's,
  // including the return point at 0x09D634A0, rather than having bodies of their own.
  load_stage(game::stage069::kit_register_module);
  const guest_fn host = psp_lookup(0x09D63440);
  load_stage(game::stage155::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63440), host);
  load_stage(game::stage021::kit_register_module);
  const guest_fn data = psp_lookup(0x09D63480), resumed = psp_lookup(0x09D634A0);
  load_stage(game::stage184::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63480), data);
  EXPECT_EQ(psp_lookup(0x09D634A0), resumed);
}

}  // namespace
