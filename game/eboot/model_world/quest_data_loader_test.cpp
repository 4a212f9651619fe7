// The quest data loader: band mapping of quest numbers, the read through the file system, the
// unpack once it finished, the data in place, the reset and the states that do nothing.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

// Plays the quest data loader against guest memory laid out by hand: made-up file tables, a file
// system whose two methods are fakes, and recorded registry and unpack calls. Each `run` of the
// load step stands for one frame, so a test requests a read, sets `busy`, and steps again to
// finish it. Progress passes between steps through the loader state byte and the stored file
// number in the context.
constexpr u32 TABLES = 0x09200000;
constexpr u32 VTABLE = 0x09310000;
constexpr u32 READ_FN = 0x09320000;
constexpr u32 BUSY_FN = 0x09320100;
constexpr u32 BUFFER = 0x09300000;
constexpr u32 SAVEDATA = 0x08D90000;

// Every entry of every band names a distinct file: band, hundreds and last two digits packed.
u32 packed_file(u32 band, u32 hundreds, u32 last) { return (band << 11) | (hundreds << 7) | last; }

class QuestDataLoaderTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // 17 bands are needed because the highest index the loader forms is 16, for 29999: 7 + 9999 /
    // 1000.
    for (u32 band = 0; band < 17; ++band) {
      psp_store_u32(QUEST_FILE_BANDS + 4 * band, TABLES + 0x1000 * band);
      for (u32 h = 0; h < 10; ++h) {
        // Each band takes 0x1000 bytes: ten hundreds pointers at its start, then ten halfword
        // tables 0x100 apart, which leaves room for the 200 bytes each one fills.
        const u32 table = TABLES + 0x1000 * band + 0x100 + 0x100 * h;
        psp_store_u32(TABLES + 0x1000 * band + 4 * h, table);
        for (u32 last = 0; last < 100; ++last) psp_store_u16(table + 2 * last, packed_file(band, h, last));
      }
    }
    psp_store_u32(FILES, VTABLE);
    // The step calls through the object's first word, so these offsets must match the read and
    // busy slots it loads.
    psp_store_u32(VTABLE + 52, READ_FN);
    psp_store_u32(VTABLE + 56, BUSY_FN);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVEDATA);
    // Without this a stored 0 would match `packed_file(0, 0, 0)`, and quest 0 would count as
    // already loaded.
    psp_store_u16(CONTEXT + QUEST_CONTEXT_DATA_FILE, 0xFFFF);
    fake_fn(READ_FN, [this] {
      // Recording starts at a1, so in `reads` the field `a0` is the file number and `a1` the
      // buffer, unlike the registry calls, where `a0` is the object.
      reads.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      EXPECT_EQ(reg(R_A0), FILES);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
      reg(R_V0) = 1;
    });
    fake_fn(BUSY_FN, [this] { reg(R_V0) = busy; });
    record_into(eb::res_registry_alloc::address, allocs, BUFFER);
    record_into(eb::res_registry_find::address, finds, BUFFER);
    record_into(eb::res_registry_free_id::address, frees);
    record_into(eb::quest_file_unpack::address, unpacks);
  }
  std::vector<Call> reads;
  // Zero means the read has finished, so a test that leaves it alone completes on the second step.
  u32 busy = 0;
  Calls allocs, finds, frees, unpacks;
};

TEST_F(QuestDataLoaderTest, ReadsThenUnpacksOnceAndThenAnswersAtOnce) {
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 1234, 0), 0u);
  const u32 file = packed_file(1, 2, 34);
  // The allocator is handed three arguments; a3 is a leftover, so it is compared with itself.
  EXPECT_EQ(allocs, (std::vector<Call>{{REGISTRY, 23, 0x6800, allocs[0].a3}}));
  EXPECT_EQ(reads, (std::vector<Call>{{file, BUFFER, 0xFFFFFFFF, 0}}));
  // The file number is stored with the request, before the data has arrived; state 1 is what marks
  // it as still pending.
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_DATA_FILE), file);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_LOADER_STATE), 1u);

  busy = 0x100;  // any non-zero answer means the read still runs
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 1234, 0), 0u);
  EXPECT_TRUE(unpacks.empty());

  busy = 0;
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 1234, 0), 1u);
  EXPECT_EQ(finds, (std::vector<Call>{{REGISTRY, 23, finds[0].a2, finds[0].a3}}));
  // Destination 0 was replaced by the quest data area, and the source is the address the registry
  // lookup returned.
  EXPECT_EQ(unpacks, (std::vector<Call>{{SAVEDATA, QUEST_DATA_AREA, BUFFER, unpacks[0].a3}}));
  EXPECT_EQ(frees, (std::vector<Call>{{REGISTRY, 23, frees[0].a2, frees[0].a3}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_LOADER_STATE), 0u);

  // The data in place: no further read, whatever the high bits of a1.
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 0x10000 + 1234, 0), 1u);
  EXPECT_EQ(reads.size(), 1u);

  // After the reset the same quest is read again.
  run(eb::quest_data_load_reset::address);
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_DATA_FILE), 0xFFFFu);
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 1234, 0), 0u);
  EXPECT_EQ(reads.size(), 2u);
}

TEST_F(QuestDataLoaderTest, BandsOfEachRange) {
  struct Case {
    u32 number, band;
  };
  // The ranges overlap on purpose: 5000 and 10000 both give band 5, and 19999 gives 5 + 9 = 14,
  // beyond the 7 where the 20000s begin.
  const Case CASES[] = {{0, 0},      {999, 0},    {1000, 1},   {5000, 5},   {9999, 9},   {10000, 5},
                        {10999, 5},  {11000, 6},  {19999, 14}, {20000, 7},  {29999, 16}, {30000, 10},
                        {39999, 10}, {40000, 11}, {50000, 12}, {59999, 12}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    reads.clear();
    // The previous case left state 1. Without the reset the next step would finish that read and
    // request nothing.
    run(eb::quest_data_load_reset::address);
    run(eb::quest_data_load_step::address, CONTEXT, c.number, 0);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].a0, packed_file(c.band, (c.number % 1000) / 100, c.number % 100));
  }
}

TEST_F(QuestDataLoaderTest, NumbersFrom60000AnswerAtOnce) {
  // The last value is 0x10000 + 60000, which the 16-bit mask brings back to 60000. The answer 1
  // means done, although nothing was loaded.
  for (const u32 number : {60000u, 65535u, 0x1EA60u}) {
    EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, number, 0), 1u);
  }
  EXPECT_TRUE(reads.empty());
  EXPECT_TRUE(allocs.empty());
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_LOADER_STATE), 0u);
}

TEST_F(QuestDataLoaderTest, PendingReadFinishesIntoTheNewCallsDestination) {
  run(eb::quest_data_load_step::address, CONTEXT, 1234, 0);
  // In state 1 the step ignores the quest number but takes the destination from the current call,
  // so quest 1234's file lands at 4321's address.
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 4321, 0x09400000), 1u);
  EXPECT_EQ(unpacks[0].a1, 0x09400000u);
  EXPECT_EQ(reads.size(), 1u);
  // The new number is taken up by the next call.
  EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 4321, 0), 0u);
  EXPECT_EQ(reads[1].a0, packed_file(4, 3, 21));
}

TEST_F(QuestDataLoaderTest, OtherStatesDoNothing) {
  // `busy` is 0 here, so the state check alone holds back the unpack. The byte is compared
  // unsigned, and the step leaves such a state as it found it.
  for (const u32 state : {2u, 0x80u, 0xFFu}) {
    psp_store_u8(CONTEXT + QUEST_CONTEXT_LOADER_STATE, state);
    EXPECT_EQ(run(eb::quest_data_load_step::address, CONTEXT, 1234, 0), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_LOADER_STATE), state);
  }
  EXPECT_TRUE(reads.empty());
  EXPECT_TRUE(unpacks.empty());
}

}  // namespace
