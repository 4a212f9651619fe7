// The model-part effect's spawners: which argument lands in which field (and nothing
// else is written), the start and head calls, the list link, the slot and the failure paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_3/model_part_effect.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace gs = game::game_sub;

// Runs each spawner of a case table against emulated registers and memory, with fakes for the
// allocator, the start routine, the parameter setter and the slot allocator. A row of the table
// names the spawner, its argument layout and the stores expected of it. The fixture loads
// recognisable arguments, runs the spawner, and the fakes log their names and leave marked values
// behind. The success test then rebuilds the object from the same row and compares it word by
// word. Rows share one object address and one manager, so the list fields are set again before
// each run.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 OLD_TAIL = 0x08D10000;
constexpr u32 START = 0x08E00000;  // the class's start routine, named by the table's word +24
constexpr u32 VTABLE = 0x08E10000;
constexpr u32 ARGS = 0x08D40000;   // argument n points at 16 bytes at ARGS + 0x40 * n
constexpr u32 ID = 0x21000123;

// The argument layout ahead of a row's own stores. PLAIN takes flags, model, second, group and
// lifetime in arguments 0 to 4, so its stores begin at 5. SCHEDULE has no group argument and
// begins at 4. JOINT puts an owner in argument 1 and a joint in argument 6, so it begins at 7.
enum Head { PLAIN, SCHEDULE, JOINT };
// VEC copies the four words the argument points at, WORD stores the argument itself, and ZERO
// clears four words and ignores arg.
enum Store { VEC, WORD, ZERO };

// One expected store; field is a byte offset into the object. For example {VEC, 16, 5} expects the
// 16 bytes at 0x08D40140, where argument 5 points, to land at +16 to +31.
struct Write {
  Store kind;
  u32 field;
  u32 arg;  // 0..7 a0..t3, 8 and up the caller's stack words
};

// motion is the halfword expected at +96, and failure is the address of the three-word handler
// record this spawner uses when it gets no slot.
struct Case {
  const char* name;
  u32 address;
  Head head;
  u32 motion;
  u32 failure;
  std::vector<Write> writes;
};

// Carries the offset in its low bits, so a word that was cleared, overwritten or moved no longer
// matches: the word at +112 holds 0xCC000070.
u32 start_junk(u32 offset) { return 0xCC000000 | offset; }
// A distinct, non-zero, readable address, so one value can serve as a pointer or as a plain word;
// argument 5 is 0x08D40140.
u32 arg_value(u32 n) { return ARGS + 0x40 * n; }
// Argument and word number are both readable in the value: word 2 of argument 5 is 0xA0000502, so
// a failed comparison shows which source was used.
u32 arg_word(u32 n, u32 k) { return 0xA0000000 | (n << 8) | k; }  // word k of the n-th vector

// Row order matters, because the empty-list test picks its spawner by index. The failure addresses
// lie 16 bytes apart, so the 12-byte records do not overlap.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"spawn_14", gs::model_effect_spawn_14::address, PLAIN, 0x0014, 0x09CF6848,
       {{VEC, 16, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {WORD, 248, 8}, {WORD, 256, 9}}},
      {"effect_a", gs::managed_object_spawn_effect_a::address, PLAIN, 0x000D, 0x09CF6858,
       {{VEC, 160, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {WORD, 248, 9}, {WORD, 252, 10}}},
      {"spawn_8d", gs::model_effect_spawn_8d::address, SCHEDULE, 0x008D, 0x09CF6868,
       {{VEC, 160, 4}, {VEC, 112, 5}, {VEC, 192, 6}, {WORD, 240, 7}, {WORD, 248, 8}, {WORD, 252, 9},
        {WORD, 268, 10}}},
      {"spawn_10d", gs::model_effect_spawn_10d::address, PLAIN, 0x010D, 0x09CF6878,
       {{VEC, 160, 5}, {VEC, 16, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {VEC, 208, 8}, {WORD, 248, 9},
        {WORD, 252, 10}}},
      {"class21_c", gs::spawn_class21_c::address, PLAIN, 0x030F, 0x09CF6888,
       {{VEC, 160, 5}, {VEC, 16, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {VEC, 208, 8}, {VEC, 224, 9},
        {WORD, 248, 10}, {WORD, 252, 11}, {ZERO, 112, 0}}},
      {"effect_c", gs::managed_object_spawn_effect_c::address, PLAIN, 0x0015, 0x09CF6898,
       {{VEC, 160, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {WORD, 248, 9}, {WORD, 256, 10}}},
      {"spawn_17", gs::model_effect_spawn_17::address, PLAIN, 0x0017, 0x09CF68A8,
       {{VEC, 160, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {WORD, 244, 9}, {WORD, 248, 10},
        {WORD, 256, 11}}},
      {"effect_b", gs::managed_object_spawn_effect_b::address, PLAIN, 0x0217, 0x09CF68B8,
       {{VEC, 160, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {VEC, 224, 9}, {WORD, 248, 10},
        {WORD, 256, 11}, {ZERO, 112, 0}}},
      {"spawn_0f", gs::model_effect_spawn_0f::address, PLAIN, 0x000F, 0x09CF68C8,
       {{VEC, 160, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {WORD, 244, 9}, {WORD, 248, 10},
        {WORD, 252, 11}, {ZERO, 112, 0}}},
      {"class21", gs::spawn_class21::address, PLAIN, 0x020F, 0x09CF68D8,
       {{VEC, 160, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 240, 8}, {VEC, 224, 9}, {WORD, 248, 10},
        {WORD, 252, 11}, {ZERO, 112, 0}}},
      {"spawn_28f", gs::model_effect_spawn_28f::address, SCHEDULE, 0x028F, 0x09CF68E8,
       {{VEC, 160, 4}, {VEC, 176, 5}, {VEC, 192, 6}, {WORD, 240, 7}, {VEC, 224, 8}, {WORD, 248, 9},
        {WORD, 252, 10}, {WORD, 268, 11}, {ZERO, 112, 0}}},
      {"spawn_20e", gs::model_effect_spawn_20e::address, PLAIN, 0x020E, 0x09CF68F8,
       {{VEC, 16, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {VEC, 224, 8}, {WORD, 248, 9}, {WORD, 252, 10},
        {ZERO, 112, 0}}},
      {"class21_b", gs::spawn_class21_b::address, PLAIN, 0x000C, 0x09CF6908,
       {{VEC, 16, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {WORD, 248, 8}, {WORD, 252, 9}}},
      {"spawn_100c", gs::model_effect_spawn_100c::address, JOINT, 0x100C, 0x09CF6918,
       {{VEC, 208, 7}, {VEC, 112, 8}, {VEC, 192, 9}, {WORD, 248, 10}, {WORD, 252, 11}}},
      {"spawn_100d", gs::model_effect_spawn_100d::address, JOINT, 0x100D, 0x09CF6928,
       {{VEC, 112, 7}, {VEC, 192, 8}, {WORD, 240, 9}, {WORD, 248, 10}, {WORD, 252, 11}, {ZERO, 208, 0}}},
      {"spawn_120f", gs::model_effect_spawn_120f::address, JOINT, 0x120F, 0x09CF6938,
       {{VEC, 112, 7}, {VEC, 192, 8}, {WORD, 240, 9}, {VEC, 224, 10}, {WORD, 248, 11}, {WORD, 252, 12},
        {ZERO, 208, 0}}},
      {"m104c", gs::spawn_class21_m104c::address, JOINT, 0x104C, 0x09CF6948,
       {{VEC, 208, 7}, {VEC, 112, 8}, {VEC, 192, 9}, {WORD, 248, 10}, {WORD, 252, 11}, {WORD, 264, 12}}},
      {"m002e", gs::spawn_class21_m002e::address, PLAIN, 0x002E, 0x09CF6958,
       {{VEC, 16, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 244, 8}, {WORD, 248, 9}, {WORD, 252, 10},
        {WORD, 260, 11}}},
      {"m004c", gs::spawn_class21_m004c::address, PLAIN, 0x004C, 0x09CF6968,
       {{VEC, 16, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {WORD, 248, 8}, {WORD, 252, 9}, {WORD, 264, 10}}},
      {"m004e", gs::spawn_class21_m004e::address, PLAIN, 0x004E, 0x09CF6978,
       {{VEC, 16, 5}, {VEC, 176, 6}, {VEC, 192, 7}, {WORD, 244, 8}, {WORD, 248, 9}, {WORD, 252, 10},
        {WORD, 264, 11}}},
      {"m0226", gs::spawn_class21_m0226::address, PLAIN, 0x0226, 0x09CF6988,
       {{VEC, 16, 5}, {VEC, 112, 6}, {VEC, 192, 7}, {VEC, 224, 8}, {WORD, 248, 9}, {WORD, 260, 10}}},
  };
  return table;
}

// Filled from a0 to t1 in that order by the parameter fake, so the member order must follow the
// register order.
struct Params {
  u32 object, flags, model, second, group, lifetime;
};

// Holds the fakes and the knobs that steer them. The fakes capture this and read the knobs when
// called, so a test may change them after SetUp.
class Class21SpawnTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    fake_line(gs::new_managed_class21::address, "new", 0, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Returns before touching the object's memory, as a failed allocation has no object to fill.
      if (heap_full) {
        reg(R_V0) = 0;
        return;
      }
      // Wipes what the previous row left, since the same address is handed out each time; the
      // expected image also starts from zeros.
      for (u32 a = OBJECT; a < OBJECT + MODEL_PART_EFFECT_SIZE; a += 4) psp_store_u32(a, 0);
      psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
      psp_store_u32(OBJECT + MANAGED_OBJECT_ID, ID);
      reg(R_V0) = OBJECT;
    });
    // The start routine is planted in the object's table, so the "start" line appears only if the
    // spawner calls through the right word of it.
    psp_store_u32(VTABLE + MODEL_PART_EFFECT_VIRTUAL_START, START);
    fake_line(START, "start", 0, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x5700);  // the start installs its own handler
      // ... and fills the class's fields, so a field the spawner should clear shows it.
      for (u32 a = MODEL_PART_EFFECT_MOTION; a < MODEL_PART_EFFECT_SIZE; a += 4) psp_store_u32(OBJECT + a, start_junk(a));
    });
    // Records the registers and writes nothing to the object, so the fields the real routine would
    // fill keep the start's junk in the expected image.
    fake_line(gs::model_effect_set_params::address, "params", 0, [this] {
      params.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake_line(gs::model_effect_alloc_slot::address, "slot", 0, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // The object is linked before it asks for a slot.
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
      reg(R_V0) = slot_answer;
    });
  }

  // Every argument points at its own vector; the caller's stack words follow sp.
  void enter(const Case& c) {
    // Thirteen arguments cover the longest row: eight in registers and five on the stack. Their
    // vectors are rewritten for every run.
    for (u32 n = 0; n < 13; ++n) {
      for (u32 k = 0; k < 4; ++k) psp_store_u32(arg_value(n) + 4 * k, arg_word(n, k));
    }
    const int regs[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
    for (u32 n = 0; n < 8; ++n) reg(regs[n]) = arg_value(n);
    for (u32 n = 8; n < 13; ++n) psp_store_u32(STACK_TOP + 4 * (n - 8), arg_value(n));
    // A marker just past the last stack argument. A spawner that reads one word too far stores a
    // value no row expects.
    psp_store_u32(STACK_TOP + 4 * 5, 0x5A5A5A5A);
    // Both logs must be empty before the run, or the calls of an earlier row would be counted with
    // this one's.
    clear_lines();
    params.clear();
    run(c.address);
  }

  // The object as the factory, the start and the spawner's row leave it.
  static std::vector<u32> expected_image(const Case& c, u32 older) {
    // Indexed by word, so byte offsets are divided by 4. Later steps overwrite earlier ones, in
    // the order the real writes happen.
    std::vector<u32> w(MODEL_PART_EFFECT_SIZE / 4, 0);
    w[MANAGED_OBJECT_VTABLE / 4] = VTABLE;
    w[MANAGED_OBJECT_ID / 4] = ID;
    // The new object goes at the tail, so it points back at the old tail while its next link stays
    // zero.
    w[MANAGED_OBJECT_PREV / 4] = older;
    for (u32 i = 0; i < 3; ++i) w[MANAGED_OBJECT_STATE / 4 + i] = 0x5700 + i;
    // Junk covers everything from the motion on; the motion then replaces just a low half. With
    // motion 0x020F the word at +96 becomes 0xCC00020F.
    for (u32 a = MODEL_PART_EFFECT_MOTION; a < MODEL_PART_EFFECT_SIZE; a += 4) w[a / 4] = start_junk(a);
    // The halfword at +96 is the low one of its word.
    w[MODEL_PART_EFFECT_MOTION / 4] = (start_junk(MODEL_PART_EFFECT_MOTION) & 0xFFFF0000) | c.motion;
    // Worked through for the joint: argument 6 is 0x08D40180 and the junk at +148 is 0xCC000094,
    // so the shared word becomes 0x01800094.
    if (c.head == JOINT) {
      w[MANAGED_OBJECT_OWNER / 4] = arg_value(1);
      // +150 is the high half of +148's word; +148 is the head's, which the fake leaves.
      w[MODEL_PART_EFFECT_JOINT / 4] = (start_junk(148) & 0xFFFF) | (arg_value(6) & 0xFFFF) << 16;
    }
    for (const Write& x : c.writes) {
      // ZERO counts as four words like VEC, so {ZERO, 112, 0} clears +112 to +127.
      for (u32 k = 0; k < (x.kind == WORD ? 1u : 4u); ++k) {
        w[x.field / 4 + k] = x.kind == VEC ? arg_word(x.arg, k) : x.kind == WORD ? arg_value(x.arg) : 0;
      }
    }
    return w;
  }

  bool heap_full = false;
  // Any answer with a non-zero low byte means a slot was granted; the default lets the spawn
  // succeed.
  u32 slot_answer = 1;
  std::vector<Params> params;
};

TEST_F(Class21SpawnTest, EachSpawnerFillsExactlyItsFields) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // The previous row left the new object as tail and raised the count, so the list is put back
    // to one known older object.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 7);
    psp_store_u32(OLD_TAIL + MANAGED_OBJECT_NEXT, 0);
    enter(c);
    EXPECT_EQ(reg(R_V0), ID);
    EXPECT_EQ(lines(), (std::vector<std::string>{"new", "start", "params", "slot"}));
    // Stops the test here on a mismatch, because the next line reads the first entry.
    ASSERT_EQ(params.size(), 1u);
    const Params& p = params[0];
    EXPECT_EQ(p.object, OBJECT);
    EXPECT_EQ(p.flags, arg_value(0));
    switch (c.head) {
      case PLAIN:
        EXPECT_EQ(p.model, arg_value(1));
        EXPECT_EQ(p.second, arg_value(2));
        EXPECT_EQ(p.group, arg_value(3));
        EXPECT_EQ(p.lifetime, arg_value(4));
        break;
      case SCHEDULE:  // the schedule sets the group; a3 is the lifetime
        EXPECT_EQ(p.model, arg_value(1));
        EXPECT_EQ(p.second, arg_value(2));
        EXPECT_EQ(p.group, 0u);
        EXPECT_EQ(p.lifetime, arg_value(3));
        break;
      case JOINT:
        // The owner in argument 1 pushes the model and what follows one argument later than in
        // PLAIN.
        EXPECT_EQ(p.model, arg_value(2));
        EXPECT_EQ(p.second, arg_value(3));
        EXPECT_EQ(p.group, arg_value(4));
        EXPECT_EQ(p.lifetime, arg_value(5));
        break;
    }
    const std::vector<u32> want = expected_image(c, OLD_TAIL);
    for (u32 i = 0; i < want.size(); ++i) {
      EXPECT_EQ(psp_load_u32(OBJECT + 4 * i), want[i]) << "word +" << 4 * i;
    }
    EXPECT_EQ(psp_load_u32(OLD_TAIL + MANAGED_OBJECT_NEXT), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 8u);
    // The caller's arguments are left as they were.
    for (u32 n = 8; n < 13; ++n) EXPECT_EQ(psp_load_u32(STACK_TOP + 4 * (n - 8)), arg_value(n));
  }
}

TEST_F(Class21SpawnTest, FirstObjectOfAnEmptyListHasNoLinks) {
  // Adding or moving rows ahead of this one changes which spawner is tested.
  const Case& c = cases()[9];  // spawn_class21
  // With no tail there is no older object whose next link could be written, and the new object's
  // previous link must be 0.
  psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
  psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_NEXT, 0x1234);  // the spawner clears both links
  enter(c);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_NEXT), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
  EXPECT_EQ(reg(R_V0), ID);
}

TEST_F(Class21SpawnTest, FullHeapReturnsMinusOneAndDoesNothingElse) {
  heap_full = true;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 3);
    enter(c);
    EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
    // A lone "new" shows that the start was not called on a null object.
    EXPECT_EQ(lines(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 3u);
  }
}

// Without a slot the object stays listed; its handler takes the spawner's own failure record
// when that record has any non-zero word, and keeps what the start put there otherwise. A low
// byte of 0 in the slot answer is a failure whatever the upper bits say.
TEST_F(Class21SpawnTest, NoSlotInstallsTheSpawnersFailureRecord) {
  // The whole word is non-zero, so a test of the full register instead of its low byte would take
  // this for success.
  slot_answer = 0x100;
  for (const Case& c : cases()) {
    for (const u32 seed : {0u, 0x4400u}) {
      SCOPED_TRACE(testing::Message() << c.name << " record " << seed);
      // Every record, this spawner's own included, first gets a recognisable handler, so taking a
      // neighbour's record shows up as 0x99xx words. The own record must be cleared after this
      // loop.
      for (const Case& other : cases()) put_handler(other.failure, 0x9900);  // decoys
      put_handler(c.failure, 0);
      // A check of just the first word would call this record empty; all three must be tested, and
      // all three copied, to give 0, 0, 0x4400.
      if (seed != 0) psp_store_u32(c.failure + 8, seed);  // only the last word non-zero
      psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD_TAIL);
      psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 2);
      enter(c);
      EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
      EXPECT_EQ(lines(), (std::vector<std::string>{"new", "start", "params", "slot"}));
      // The spawner returns -1 yet does not unlink the object: it remains the tail and the count
      // goes from 2 to 3.
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
      EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 3u);
      EXPECT_EQ(state_word(OBJECT, 0), seed != 0 ? 0u : 0x5700u);
      EXPECT_EQ(state_word(OBJECT, 1), seed != 0 ? 0u : 0x5701u);
      EXPECT_EQ(state_word(OBJECT, 2), seed != 0 ? seed : 0x5702u);
      }
  }
}

}  // namespace
