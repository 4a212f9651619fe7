/*
 * Calls the village character list's functions by guest address on hand-built memory and checks
 * the registers, slots, count and order of calls that result. The eboot functions they reach are
 * replaced by fakes that check their arguments, and the logged ones leave a line for the order to
 * be compared. The list's own functions run for real, so the update reaches the actual reap; only
 * the destroyer is replaced, in the reap test. Cases in a loop share one memory image, so each
 * case writes again the state it depends on.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

namespace {

constexpr u32 LIST = 0x08C00000;
constexpr u32 MEMORY = 0x08C10000;
constexpr u32 CHARS = 0x08C20000;  // character i at CHARS + 0x1000 * i
constexpr u32 ALIVE = 1;

u32 character(u32 i) { return CHARS + 0x1000 * i; }
u32 slot(u32 i) { return psp_load_u32(LIST + LOBBY_CHAR_LIST_SLOTS + 4 * i); }
u32 count() { return psp_load_u32(LIST + LOBBY_CHAR_LIST_COUNT); }

class CharListUpkeep : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // The draw and the reap both load this pointer and pass it on in a0, so the fakes can
    // recognise MEMORY there.
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
  }
  // A list of `n` characters, each alive unless its bit in `dead` is set.
  void fill(u32 n, u32 dead = 0) {
    // Only the first n slots are written: what an earlier, longer case left beyond them stays in
    // memory.
    for (u32 i = 0; i < n; ++i) {
      psp_store_u32(LIST + LOBBY_CHAR_LIST_SLOTS + 4 * i, character(i));
      // Both values are non-zero and differ in bit 0, so the reap must test that bit and not the
      // whole word. With dead = 0b1010, characters 1 and 3 get 0x6 and the others 0x5.
      psp_store_u32(character(i) + LOBBY_CHARACTER_FLAGS, (dead >> i & 1) ? 0x6 : 0x5);
    }
    psp_store_u32(LIST + LOBBY_CHAR_LIST_COUNT, n);
  }
};

TEST_F(CharListUpkeep, TheCallbackRunsOnTheListOnlyWhenOneIsSet) {
  struct Case {
    u32 words[3];
    bool runs;
  } const CASES[] = {{{0, 0, 0}, false}, {{0, 0, 0x08804000}, true}, {{4, 0, 0}, true}, {{0, 0xFFFFFFFF, 0}, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.words[0] + c.words[1] + c.words[2]);
    clear_log();
    for (u32 k = 0; k < 3; ++k) psp_store_u32(LIST + LOBBY_CHAR_LIST_CALLBACK + 4 * k, c.words[k]);
    // This fake leaves no line in the log, so the expected lines hold the callback alone. It
    // counts a record as set when any of its three words is non-zero; the cases thus check the
    // branch on v0, not the eboot's own rule.
    fake_fn(ge::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    logged_line(ge::member_function_pointer_call::address, "call", {}, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_T9), LIST);
    });
    reg(R_A0) = LIST;
    call(lt::pmf_invoke_if_set::address);
    EXPECT_EQ(lines(), (c.runs ? std::vector<std::string>{"call"} : std::vector<std::string>{}));
  }
}

TEST_F(CharListUpkeep, TheDrawPassesListSevenOfTheMemoryObject) {
  logged_line(ge::model_pool_list_submit::address, "draw", {}, [this] {
    EXPECT_EQ(reg(R_A0), MEMORY);
    EXPECT_EQ(reg(R_A1), 7u);
  });
  // An arbitrary a0, which the draw must overwrite with the memory object.
  reg(R_A0) = 0x1234;
  call(lt::lobby_chars_draw::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"draw"}));
}

TEST_F(CharListUpkeep, AddFillsTheNextSlotUntilTwentyAndNumbersTheCharacter) {
  // One slot short of the capacity: the first add sees a count of 19 and stores, the second sees
  // 20 and does nothing.
  fill(19);
  // 0xAA lies outside the slot numbers 0 to 19, so a written slot byte can't be mistaken for an
  // untouched one.
  psp_store_u8(character(19) + MODEL_OBJECT_SLOT, 0xAA);
  reg(R_A0) = LIST;
  reg(R_A1) = character(19);
  call(lt::lobby_char_list_add::address);
  EXPECT_EQ(slot(19), character(19));
  EXPECT_EQ(psp_load_u8(character(19) + MODEL_OBJECT_SLOT), 19u);
  EXPECT_EQ(count(), 20u);
  // Full: the next character is refused and keeps its slot byte.
  psp_store_u8(character(20) + MODEL_OBJECT_SLOT, 0xAA);
  reg(R_A0) = LIST;
  reg(R_A1) = character(20);
  call(lt::lobby_char_list_add::address);
  EXPECT_EQ(count(), 20u);
  EXPECT_EQ(psp_load_u8(character(20) + MODEL_OBJECT_SLOT), 0xAAu);
}

TEST_F(CharListUpkeep, RemoveClosesTheGapAndClearsTheLastSlot) {
  // Removing character 1 of three moves character 2 into slot 1, zeroes slot 2 and leaves a count
  // of 2. Character 7 is in no slot, so that list must stay as it was.
  struct Case {
    u32 n, remove;
    std::vector<u32> left;
  } const CASES[] = {{3, 0, {1, 2}}, {3, 2, {0, 1}}, {3, 1, {0, 2}}, {1, 0, {}}, {3, 7, {0, 1, 2}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.remove));
    fill(c.n);
    psp_store_u32(LIST + LOBBY_CHAR_LIST_SLOTS + 4 * c.n, 0);
    reg(R_A0) = LIST;
    reg(R_A1) = character(c.remove);
    call(lt::lobby_char_list_remove::address);
    ASSERT_EQ(count(), c.left.size());
    for (u32 i = 0; i < c.left.size(); ++i) EXPECT_EQ(slot(i), character(c.left[i])) << i;
    if (c.left.size() < c.n) {
      EXPECT_EQ(slot(c.n - 1), 0u);
    }
  }
}

TEST_F(CharListUpkeep, ReapRunsTheMethodPassThenDestroysEveryCharacterThatIsNotAlive) {
  struct Case {
    u32 n, dead;
    // The number logged is the slot at the time of the call, not the character. For dead = 0b1010,
    // destroying slot 1 leaves characters 0, 2, 3; character 2 is alive, so the walk goes on to
    // slot 2, where character 3 now sits.
    std::vector<std::string> calls;
  } const CASES[] = {
      {4, 0b0000, {"methods"}},
      {4, 0b0011, {"methods", "destroy 0", "destroy 0"}},  // both in the same call, slot 0 looked at again
      {4, 0b1010, {"methods", "destroy 1", "destroy 2"}},
      {3, 0b0111, {"methods", "destroy 0", "destroy 0", "destroy 0"}},
      {0, 0, {"methods"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dead);
    clear_log();
    fill(c.n, c.dead);
    logged_line(ge::model_pool_list_call_slot20::address, "methods", {}, [this] {
      EXPECT_EQ(reg(R_A0), MEMORY);
      EXPECT_EQ(reg(R_A1), 7u);
    });
    logged_line(lt::lobby_char_destroy_at::address, "destroy", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      // As the destroyer does: the later characters move down a slot.
      const u32 at = reg(R_A1), n = count();
      for (u32 j = at + 1; j < n; ++j) psp_store_u32(LIST + LOBBY_CHAR_LIST_SLOTS + 4 * (j - 1), slot(j));
      // The reap doesn't advance after a destroy, so it relies on this drop in the count to
      // finish: without it, a dead character in the last slot would be destroyed endlessly.
      psp_store_u32(LIST + LOBBY_CHAR_LIST_COUNT, n - 1);
    });
    reg(R_A0) = LIST;
    call(lt::lobby_char_list_reap::address);
    EXPECT_EQ(lines(), c.calls);
  }
}

TEST_F(CharListUpkeep, UpdateClearsItsWordReapsAndRearmsTheCallbackFromTheModuleData) {
  struct Case {
    u32 data[3];
    // All-zero module data must leave the list's 1, 2, 3 in place; one non-zero word is enough to
    // replace all three, zeros included.
    u32 expect[3];
  } const CASES[] = {{{0, 0, 0}, {1, 2, 3}}, {{0, 0, 0x08900000}, {0, 0, 0x08900000}}, {{9, 8, 7}, {9, 8, 7}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.data[2]);
    clear_log();
    // Both characters are alive, so the reap never reaches the destroyer, which has no fake here.
    fill(2);
    psp_store_u32(LIST + LOBBY_CHAR_LIST_UPDATE_WORD, 0x77);
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(LIST + LOBBY_CHAR_LIST_CALLBACK + 4 * k, k + 1);
      psp_store_u32(CHAR_LIST_CALLBACK + 4 * k, c.data[k]);
    }
    // The reap (the list's own, linked here) starts with the method pass over list 7.
    logged_line(ge::model_pool_list_call_slot20::address, "reap", {}, [this] {
      EXPECT_EQ(psp_load_u32(LIST + LOBBY_CHAR_LIST_UPDATE_WORD), 0u);  // cleared first
    });
    logged_line(ge::member_pointer_is_set::address, "test", {}, [this] {
      // A copy in the frame, not the module data itself.
      EXPECT_NE(reg(R_A0), CHAR_LIST_CALLBACK);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_A0) + k), psp_load_u32(CHAR_LIST_CALLBACK + k));
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
    });
    reg(R_A0) = LIST;
    call(lt::lobby_char_list_update::address);
    EXPECT_EQ(lines(), (std::vector<std::string>{"reap", "test"}));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(LIST + LOBBY_CHAR_LIST_CALLBACK + 4 * k), c.expect[k]) << k;
    EXPECT_EQ(count(), 2u);
  }
}

}  // namespace
