// The load machine: its frame gate and busy queries, the channel and bank-set handlers, the music
// slot layout and handlers, the file sizes, and the voice channel layout and bank operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/eboot/sound_manager/sound_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// The voice layer sits inside the sound manager at a fixed offset, so channel records written
// through LAYER and manager fields written through SOUND_MANAGER_ADDRESS share one block of
// memory.
constexpr u32 LAYER = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_LAYER;
constexpr u32 FILE_SYSTEM = 0x08C02000;
constexpr u32 FS_VTABLE = 0x08C02100;
// Each fake operation lives at FS_CODE plus its own offset in the table: the entry at offset 52
// points to 0x08C03034. The address of a call therefore tells which table entry was used.
constexpr u32 FS_CODE = 0x08C03000;  // fake entries of the FileSystem's operations
constexpr u32 CACHE = 0x08C04000;
constexpr u32 GAME_STATE = 0x08C30000;
constexpr u32 STATUS_OBJECT = 0x08C40000;
constexpr u32 STATE = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STATE;
constexpr u32 STEP = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_STEP;
// The bank-set request starts with parallel arrays of four halfwords, so slot i of a column is at
// the column's offset plus 2 * i. The tags are single bytes, and the count, first slot and single
// slot are words.
constexpr u32 BANK_REQ = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST;

u32 ch(u32 c) { return voice_channel_record(LAYER, c); }
std::string hex(u32 v) {
  char b[16];
  snprintf(b, sizeof b, "%x", v);
  return b;
}

// Drives the load handlers one step at a time against fakes that write each call into a log. Tests
// compare whole logs, so a missing, extra or reordered call fails them. That is how they pin down
// which files go through the cache, where each one lands and in which step.
class LoadTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The handlers reach their objects through global pointers, so each pointer they follow has to
    // be set here before a test calls one. The manager's address is stored twice, as the manager
    // itself and as the music table.
    psp_store_u32(VOICE_LAYER_PTR, LAYER);
    psp_store_u32(MUSIC_TABLE_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, STATUS_OBJECT);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    // The loader calls the file system through this table, so the four entries it uses need an
    // address with a fake behind it. The offsets are bytes: 24 asks a size, 52 starts a read, 56
    // asks the status and 64 the status of one class.
    for (u32 slot : {24u, 52u, 56u, 64u}) psp_store_u32(FS_VTABLE + slot, FS_CODE + slot);
    fake_fn(FS_CODE + 24, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      log.push_back("size " + std::to_string(reg(R_A1)));
      reg(R_V0) = file_size(reg(R_A1));
    });
    fake_fn(FS_CODE + 52, [this] {
      EXPECT_EQ(reg(R_A0), FILE_SYSTEM);
      // A read is logged as file id in decimal, destination and size argument in hex, then three
      // more arguments in decimal. So "read 819 8d10500 ffffffff 0 0 1" is file 0x333 going to
      // 0x08D10500 with 0xFFFFFFFF given as the size.
      log.push_back("read " + std::to_string(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
                    std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)) + " " + std::to_string(reg(R_T2)));
    });
    fake_fn(FS_CODE + 56, [this] {
      log.push_back("status");
      reg(R_V0) = read_status;
    });
    fake_fn(FS_CODE + 64, [this] {
      log.push_back("class " + std::to_string(reg(R_A1)));
      reg(R_V0) = class_status;
    });
    fake_fn(eb::pool_entry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      // The log keeps the whole register while the lookup uses the low 16 bits, so an id passed
      // with stray upper bits would show up in the log and still find its entry.
      log.push_back("find " + std::to_string(reg(R_A1)));
      auto it = cached.find(reg(R_A1) & 0xFFFF);
      reg(R_V0) = it == cached.end() ? 0xFFFFFFFF : it->second;
    });
    fake_fn(eb::cache_entry_dma_copy::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      log.push_back("copy " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + hex(reg(R_A3)));
      // With 0xFFFFFFFF as the size the copy returns 0x300 plus the entry number, otherwise it
      // returns the size it was given. Entry 23 gives 0x317, an odd number that makes an address
      // derived from it easy to recognise.
      reg(R_V0) = reg(R_A3) == 0xFFFFFFFF ? 0x300 + reg(R_A2) : reg(R_A3);
    });
    // The library behind the voice layer's channel operations.
    fake_fn(eb::snd_block_size::address, [this] {
      log.push_back("query " + hex(reg(R_A0)));
      // The size depends on the header's address, which shows whose header was asked: 0x08D00500
      // gives 0x4500. The handlers pass this number on as the size of the data read, so it turns
      // up again in the read lines.
      reg(R_V0) = 0x4000 + (reg(R_A0) & 0xFFF);
    });
    fake_fn(eb::snd_bank_image_compose::address, [this] {
      log.push_back("compose " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = 1;
    });
    // The range layout stores this offset as a channel's work address, so channel 3 ends up with
    // 0x3000 in the tests that check it.
    fake_fn(eb::snd_bank_part_offset::address, [this] { reg(R_V0) = 0x1000 * reg(R_A0); });
    // These two are needed so that the layout and bank code can run through. They are not logged,
    // so no test depends on how often they are called.
    fake_fn(eb::snd_bank_slot_set::address, [] {});
    fake_fn(eb::snd_table_set::address, [] {});
    fake_fn(eb::snd_bank_select::address, [this] { log.push_back("bank " + std::to_string(reg(R_A0))); });
  }
  // Files' sizes: 0x100 times the id's low byte.
  static u32 file_size(u32 id) { return 0x100 * (id & 0xFF); }
  // Channel c with three buffers and no files.
  void buffers(u32 c) {
    // The three buffer regions are 0x10000 apart and the channels 0x100 apart, so a destination
    // names both: 0x08D10500 is the second buffer of channel 5, and 0x08D20300 is the work address
    // of channel 3.
    psp_store_u32(ch(c) + VOICE_CHANNEL_DATA, 0x08D00000 + 0x100 * c);
    psp_store_u32(ch(c) + VOICE_CHANNEL_DATA_B, 0x08D10000 + 0x100 * c);
    psp_store_u32(ch(c) + VOICE_CHANNEL_WORK_ADDRESS, 0x08D20000 + 0x100 * c);
    for (u32 f : {VOICE_CHANNEL_ID_A, VOICE_CHANNEL_ID_B, VOICE_CHANNEL_ID_C}) psp_store_u16(ch(c) + f, 0xFFFF);
  }
  // Returned in the order of the record: A holds the header file, B the third file and C the data
  // file. The requests name them header, data, third, so the last two appear swapped when a test
  // compares them.
  std::vector<u32> ids(u32 c) {
    return {psp_load_u16(ch(c) + VOICE_CHANNEL_ID_A), psp_load_u16(ch(c) + VOICE_CHANNEL_ID_B), psp_load_u16(ch(c) + VOICE_CHANNEL_ID_C)};
  }
  // Runs one step of a handler with the manager in a0. The log is cleared first, so what a test
  // sees afterwards belongs to this step alone.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    call(address);
  }
  // Puts the machine into a state directly, without the posting functions. The request fields for
  // that state must be filled in as well, since the handler reads them from the manager.
  void post(u32 state, u32 step = 0) {
    psp_store_u32(STATE, state);
    psp_store_u32(STEP, step);
  }
  // Fills slot i of the bank-set request across its four columns. An id of 0xFFFF means the slot
  // has no such file. The count and the first slot are separate words that the test sets itself.
  void bank_slot(u32 i, u32 header, u32 data, u32 third, u32 channel) {
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2 * i, static_cast<u16>(header));
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_DATA_IDS + 2 * i, static_cast<u16>(data));
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_THIRD_IDS + 2 * i, static_cast<u16>(third));
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_CHANNELS + 2 * i, static_cast<u16>(channel));
  }
  std::vector<std::string> log;
  // Maps the low 16 bits of a file id to its cache entry. An id not in the map is reported as
  // 0xFFFFFFFF, which sends the handlers that ask the cache to a disc read.
  std::map<u32, u32> cached;
  // What the fakes answer for the read status and for the status of a class. They stay at 0 unless
  // a test changes them, which the frame gate takes as free to go on.
  u32 read_status = 0, class_status = 0;
};

using Log = std::vector<std::string>;

TEST_F(LoadTest, ResetAndBusyQueries) {
  post(0x12345, 0x678);
  run(eb::sound_load_reset::address);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STEP), 0u);
  struct Case {
    u32 status, state, busy;
  };
  // The file system counts as busy when the low byte of its status is exactly 1: 0x101 is busy,
  // while 2 and 0x100 are not. A nonzero state is busy whatever the status says, even 9, a state
  // the frame has no handler for.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0x101, 0, 1}, {2, 0, 0}, {0x100, 0, 0}, {0, 2, 1}, {1, 2, 1}, {0, 9, 1}};
  for (const Case& c : cases) {
    psp_store_u32(STATE, c.state);
    // Both answers get the same value because the two queries follow the same rule. They differ in
    // the operation they ask, and the class query passes class 2.
    read_status = class_status = c.status;
    run(eb::sound_load_busy::address);
    EXPECT_EQ(reg(R_V0), c.busy) << c.status << " " << c.state;
    // The status is asked in each case, also when the state alone already decides the answer.
    EXPECT_EQ(log, Log{"status"});
    run(eb::sound_load_busy_class2::address);
    EXPECT_EQ(reg(R_V0), c.busy) << c.status << " " << c.state;
    EXPECT_EQ(log, Log{"class 2"});
  }
}

TEST_F(LoadTest, FrameRunsAMusicStepAndAChannelStepByTheirGates) {
  struct Case {
    u32 state, step, class_status, read_status;
    u32 state_after, step_after;
  };
  // States whose step is observable: 1 with no file resets; 6 with no entries advances; 2 in
  // step 2 with no data file resets.
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_FILE, 0xFFFF);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, 0);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_B, 0xFFFF);
  // Music states 1 and 6 wait on the class status, channel state 2 on the read status, and neither
  // looks at the other's. The gate opens when the low byte is 0, so 0x100 and 0x200 let a step run
  // while 2 holds it back, although the busy queries do not count 2 as busy. States 7 and
  // 0xFFFFFFFF are left as they are.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},     {1, 0, 0, 1, 0, 0},     {1, 0, 1, 0, 1, 0},       {1, 0, 0x100, 0, 0, 0},
      {6, 0, 0, 0, 6, 1},     {6, 0, 2, 0, 6, 0},     {2, 2, 0, 1, 2, 2},       {2, 2, 1, 0, 0, 0},
      {2, 2, 0, 0x200, 0, 0}, {2, 2, 0, 2, 2, 2},     {7, 0, 0, 0, 7, 0},       {0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    post(c.state, c.step);
    class_status = c.class_status;
    read_status = c.read_status;
    run(eb::sound_load_frame::address);
    EXPECT_EQ(psp_load_u32(STATE), c.state_after) << c.state << " " << c.class_status << " " << c.read_status;
    EXPECT_EQ(psp_load_u32(STEP), c.step_after) << c.state << " " << c.class_status << " " << c.read_status;
    // Both statuses are fetched in each frame, the class status first, even when the state needs
    // neither of them.
    EXPECT_EQ(log, (Log{"class 2", "status"}));
  }
}

TEST_F(LoadTest, ChannelFilesInThreeSteps) {
  buffers(5);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_A, 0x111);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_B, 0x222);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_ID_C, 0x333);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_CHANNEL, 5);
  // The third file 0x333 is put into the cache on purpose: the handler reads it from disc without
  // a lookup, so entry 22 must not appear in the log.
  cached = {{0x111, 21}, {0x333, 22}};
  post(2);
  run(eb::sound_load_channel_files::address);
  // The header comes from the cache; the third file is always read.
  EXPECT_EQ(log, (Log{"find 273", "copy 8d00500 21 ffffffff", "read 819 8d10500 ffffffff 0 0 1"}));
  EXPECT_EQ(psp_load_u32(STEP), 1u);
  run(eb::sound_load_channel_files::address);
  // Data file 0x222 can only be placed once the header is in memory, because the header supplies
  // its size: asking 0x08D00500 gives 0x4500, and that becomes the size of the read to the work
  // address. This is why header and data are loaded in separate steps.
  EXPECT_EQ(log, (Log{"query 8d00500", "find 546", "read 546 8d20500 4500 0 0 1"}));
  // The header and third ids are in the record by the end of this step, one step after their loads
  // were started. The data id stays 0xFFFF until the step after its own read.
  EXPECT_EQ(ids(5), (std::vector<u32>{0x111, 0x333, 0xFFFF}));
  run(eb::sound_load_channel_files::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ids(5), (std::vector<u32>{0x111, 0x333, 0x222}));
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STEP), 0u);
  // An unknown step changes nothing.
  post(2, 3);
  run(eb::sound_load_channel_files::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STATE), 2u);
  EXPECT_EQ(psp_load_u32(STEP), 3u);
}

TEST_F(LoadTest, ChannelFilesWithoutFilesOnlyAdvance) {
  buffers(0);
  for (u32 f : {SOUND_MANAGER_LOAD_REQ_ID_A, SOUND_MANAGER_LOAD_REQ_ID_B, SOUND_MANAGER_LOAD_REQ_ID_C}) psp_store_u16(SOUND_MANAGER_ADDRESS + f, 0xFFFF);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_REQ_CHANNEL, 0);
  post(2);
  // The step goes 1, 2 and back to 0, where the state is cleared too. With no data file this
  // handler does not ask the header for its size, unlike the bank-set handlers, which ask in any
  // case.
  for (u32 step = 1; step <= 3; ++step) {
    run(eb::sound_load_channel_files::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u32(STEP), step % 3);
  }
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(ids(0), (std::vector<u32>{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(LoadTest, ChannelListPlacesHeadersThenDataOverThem) {
  buffers(3);
  psp_store_u16(ch(3) + VOICE_CHANNEL_ID_A, 0xFFFF);
  // Four header ids come first and four data ids follow, so the data column starts 8 bytes in.
  const u32 list = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS;
  psp_store_u16(list + 0, 0x105);  // headers
  psp_store_u16(list + 2, 0x106);
  psp_store_u16(list + 8, 0x207);  // data files
  psp_store_u16(list + 10, 0x208);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_THIRD_ID, 0x309);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_CHANNEL, 3);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_COUNT, 2);
  cached = {{0x208, 30}, {0x309, 31}};
  post(3);
  run(eb::sound_load_channel_list::address);
  // Both headers from disc, end to end: header 1 after header 0's size.
  EXPECT_EQ(log, (Log{"find 261", "read 261 8d20300 ffffffff 0 0 1", "size 261", "find 262", "read 262 8d20800 ffffffff 0 0 1",
                      "size 262"}));
  // The address where each header landed is kept, since the next step needs the whole list. File
  // 0x105 has size 0x500, so header 1 is at 0x08D20300 + 0x500 = 0x08D20800.
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS), 0x08D20300u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS + 4), 0x08D20800u);
  run(eb::sound_load_channel_list::address);
  // The channel starts on the header list; data 0 lands on header 0 at its header's size, data
  // 1 (cached) whole after it.
  EXPECT_EQ(log, (Log{"compose 8d00300 8b59ac4 2", "query 8d20300", "find 519", "read 519 8d20300 4300 0 0 1",
                      "query 8d20800", "find 520", "copy 8d24600 30 ffffffff"}));
  // The A id is the first header of the list, recorded when the channel's bank is composed. The
  // composed bank goes to the channel's first buffer, so the headers in the work area are free to
  // be overwritten by the data. Header 0 gives 0x4300 for data 0, which puts data 1 at 0x08D20300
  // + 0x4300 = 0x08D24600.
  EXPECT_EQ(ids(3), (std::vector<u32>{0x105, 0xFFFF, 0xFFFF}));
  run(eb::sound_load_channel_list::address);
  EXPECT_EQ(log, (Log{"find 777", "copy 8d10300 31 ffffffff"}));
  // The C id gets the first data file, 0x207. The second data file, 0x208, leaves no trace in the
  // channel record.
  EXPECT_EQ(ids(3), (std::vector<u32>{0x105, 0xFFFF, 0x207}));
  // The list takes four steps where the plain channel request takes three: the third file has a
  // step of its own, and one more step records its id and clears the request.
  EXPECT_EQ(psp_load_u32(STEP), 3u);
  run(eb::sound_load_channel_list::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ids(3), (std::vector<u32>{0x105, 0x309, 0x207}));
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STEP), 0u);
}

TEST_F(LoadTest, ChannelListCopiesCachedHeadersEndToEnd) {
  buffers(2);
  const u32 list = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS;
  psp_store_u16(list + 0, 0x101);
  psp_store_u16(list + 2, 0x102);
  psp_store_u16(list + 4, 0x103);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_CHANNEL, 2);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_COUNT, 3);
  cached = {{0x101, 23}, {0x103, 24}};
  post(3);
  run(eb::sound_load_channel_list::address);
  // Copies return 0x300 + the entry: header 1 lands after 0x317 bytes, header 2 after its size.
  EXPECT_EQ(log, (Log{"find 257", "copy 8d20200 23 ffffffff", "find 258", "read 258 8d20517 ffffffff 0 0 1", "size 258",
                      "find 259", "copy 8d20717 24 ffffffff"}));
  // A cached header moves the cursor by what the copy returned, a header read from disc by its
  // file size. Header 1 is at 0x08D20200 + 0x317 = 0x08D20517, and header 2 is 0x200 further on at
  // 0x08D20717.
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS + 0), 0x08D20200u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS + 4), 0x08D20517u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS + 8), 0x08D20717u);
}

TEST_F(LoadTest, ChannelListWithCountZeroStillStartsAndRecords) {
  buffers(1);
  const u32 list = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS;
  psp_store_u16(list + 0, 0xFFFF);
  psp_store_u16(list + 8, 0xFFFF);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_THIRD_ID, 0xFFFF);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_CHANNEL, 1);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_COUNT, 0);
  // An address left in the list shows that a count of 0 goes by the count and not by the contents:
  // the composing call below gets 0 headers, and no size is asked of this address.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADERS, 0x08E00000);
  post(3);
  run(eb::sound_load_channel_list::address);
  EXPECT_TRUE(log.empty());
  run(eb::sound_load_channel_list::address);
  EXPECT_EQ(log, (Log{"compose 8d00100 8b59ac4 0"}));
  EXPECT_EQ(ids(1)[0], 0xFFFFu);  // header id 0 recorded, none as it is
  run(eb::sound_load_channel_list::address);
  EXPECT_EQ(log, (Log{"find 65535", "read 65535 8d10100 ffffffff 0 0 1"}));  // the third id is not tested
  run(eb::sound_load_channel_list::address);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

TEST_F(LoadTest, BankSetFromSlotZeroInThreeSteps) {
  buffers(4);
  buffers(6);
  // Slot 0 goes to channel 4 and slot 1 to channel 6, so the buffers in the log follow the channel
  // number stored in the slot and not the slot's index.
  bank_slot(0, 0x110, 0x120, 0x130, 4);
  bank_slot(1, 0x211, 0x221, 0xFFFF, 6);
  bank_slot(2, 0x312, 0x322, 0x332, 7);  // beyond the count
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT, 2);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST, 0);
  cached = {{0x110, 25}, {0x221, 26}};
  post(4);
  run(eb::sound_load_bank_set::address);
  // Here both the header and the third file are looked up in the cache, and each slot is finished
  // before the next one starts. Slot 1 has no third file, so its only entry is header 0x211.
  EXPECT_EQ(log, (Log{"find 272", "copy 8d00400 25 ffffffff", "find 304", "read 304 8d10400 ffffffff 0 0 1", "find 529",
                      "read 529 8d00600 ffffffff 0 0 1"}));
  run(eb::sound_load_bank_set::address);
  // A cached data file is copied with the size from its header too: asking 0x08D00600 gives
  // 0x4600, and the copy gets 4600 where the channel list passes ffffffff.
  EXPECT_EQ(log, (Log{"query 8d00400", "find 288", "read 288 8d20400 4400 0 0 1", "query 8d00600", "find 545",
                      "copy 8d20600 26 4600"}));
  EXPECT_EQ(ids(4), (std::vector<u32>{0x110, 0x130, 0xFFFF}));
  EXPECT_EQ(ids(6), (std::vector<u32>{0x211, 0xFFFF, 0xFFFF}));
  run(eb::sound_load_bank_set::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ids(4), (std::vector<u32>{0x110, 0x130, 0x120}));
  EXPECT_EQ(ids(6), (std::vector<u32>{0x211, 0xFFFF, 0x221}));
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

TEST_F(LoadTest, BankSetFromTheRequestedSlotCountAndEmptySlots) {
  buffers(2);
  buffers(9);
  bank_slot(0, 0x110, 0x120, 0x130, 2);
  bank_slot(1, 0xFFFF, 0xFFFF, 0xFFFF, 9);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT, 2);
  // With 0xFFFFFFFF as the first slot, the start comes from the halfword at 0x5C0 of the status
  // object. It is 1 here, so slot 0 and its files are passed over.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST, 0xFFFFFFFF);
  psp_store_u16(STATUS_OBJECT + 0x5C0, 1);
  post(4);
  run(eb::sound_load_bank_set::address);
  EXPECT_TRUE(log.empty());  // only slot 1, whose ids are all none
  run(eb::sound_load_bank_set::address);
  // The header's size is asked although slot 1 has no data file. The answer has no further effect,
  // but the call is part of the log.
  EXPECT_EQ(log, (Log{"query 8d00900"}));
  // The first slot is read again in each step.
  psp_store_u16(STATUS_OBJECT + 0x5C0, 0);
  run(eb::sound_load_bank_set::address);
  // Step 2 now starts from slot 0 and records its data id in channel 2, although no file was
  // loaded for it. A and B stay 0xFFFF because the step that records them ran with slot 1. The
  // start has to stay put during a request if the ids are to match the loads.
  EXPECT_EQ(ids(2), (std::vector<u32>{0xFFFF, 0xFFFF, 0x120}));
  EXPECT_EQ(ids(9), (std::vector<u32>{0xFFFF, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  // A first slot at or past the count: the steps only advance.
  psp_store_u16(STATUS_OBJECT + 0x5C0, 2);
  post(4);
  // Start 2 with a count of 2 leaves no slot to visit, but the request still takes its three steps
  // before the state returns to 0.
  for (u32 i = 0; i < 3; ++i) run(eb::sound_load_bank_set::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

TEST_F(LoadTest, BankSetSlotReadsEverythingFromDisc) {
  buffers(8);
  bank_slot(3, 0x140, 0x150, 0x160, 8);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE, 3);
  // The three files are all cached, yet the log below shows neither a lookup nor a copy. The
  // single-slot handler goes straight to disc.
  cached = {{0x140, 21}, {0x150, 22}, {0x160, 23}};
  post(5);
  run(eb::sound_load_bank_set_slot::address);
  EXPECT_EQ(log, (Log{"read 320 8d00800 ffffffff 0 0 1", "read 352 8d10800 ffffffff 0 0 1"}));
  run(eb::sound_load_bank_set_slot::address);
  // The size comes from the header in the channel's first buffer, 0x4000 + 0x800 = 0x4800, so this
  // step also relies on the header read having finished.
  EXPECT_EQ(log, (Log{"query 8d00800", "read 336 8d20800 4800 0 0 1"}));
  EXPECT_EQ(ids(8), (std::vector<u32>{0x140, 0x160, 0xFFFF}));
  run(eb::sound_load_bank_set_slot::address);
  EXPECT_EQ(ids(8), (std::vector<u32>{0x140, 0x160, 0x150}));
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  // Without a data file step 1 still asks the header for a size and advances.
  bank_slot(3, 0xFFFF, 0xFFFF, 0xFFFF, 8);
  post(5, 1);
  run(eb::sound_load_bank_set_slot::address);
  EXPECT_EQ(log, (Log{"query 8d00800"}));
  EXPECT_EQ(psp_load_u32(STEP), 2u);
  run(eb::sound_load_bank_set_slot::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

TEST_F(LoadTest, FileSizeFromTheAreaTableOrTheFileSystem) {
  // Rows: key 4 twice (the later wins), key 9 once.
  const u32 rows[6][4] = {{4, 0x1000, 0x2000, 0x3000}, {9, 0x1100, 0x2100, 0x3100}, {4, 0x1200, 0x2200, 0x3200},
                          {0, 0, 0, 0},                {7, 7, 7, 7},                {8, 8, 8, 8}};
  // A row is four words: the area number as key, then the sizes for music slots 18, 19 and 20.
  for (u32 r = 0; r < 6; ++r)
    for (u32 w = 0; w < 4; ++w) psp_store_u32(AREA_SIZE_TABLE + 16 * r + 4 * w, rows[r][w]);
  struct Case {
    u32 key, off, slot, id, want;
    bool asks;
  };
  // Area 4 matches rows 0 and 2, and the later one gives 0x1200 for slot 18 and 0x3200 for slot
  // 20. The file system is asked when no row matches, when the byte at 0x480 is set, and for ids
  // 6590, 6591, 6595 and 6596 even though area 4 has a row. The last case shows that the id is cut
  // to 16 bits: 0x30010 is asked as 0x10.
  const Case cases[] = {{4, 0, 18, 0x10, 0x1200, false}, {4, 0, 20, 0x10, 0x3200, false}, {9, 0, 19, 0x10, 0x2100, false},
                        {5, 0, 18, 0x10, 0x1000, true},  {4, 1, 18, 0x10, 0x1000, true},  {4, 0, 18, 6590, 0xBE00, true},
                        {4, 0, 18, 6591, 0xBF00, true},  {4, 0, 18, 6595, 0xC300, true},  {4, 0, 18, 6596, 0xC400, true},
                        {5, 0, 18, 0x30010, 0x1000, true}};
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, static_cast<u8>(c.key));
    psp_store_u8(GAME_STATE + 0x480, static_cast<u8>(c.off));
    log.clear();
    reg(R_A0) = 0;
    reg(R_A1) = c.slot;
    reg(R_A2) = c.id;
    call(eb::sound_file_size::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.key << " " << c.id;
    EXPECT_EQ(log, c.asks ? Log{"size " + std::to_string(c.id & 0xFFFF)} : Log{}) << c.key << " " << c.id;
  }
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, 1);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 18;
  reg(R_A2) = 0xABCD;
  call(eb::sound_size_table_set::address);
  // Table row 1 with slot 18 selects this word. The function writes to the row currently chosen in
  // the manager, so that row has to be set first.
  EXPECT_EQ(psp_load_u32(0x089AC244), 0xABCDu);
}

// --- Music slots ---

u32 slot(u32 s) { return music_slot_record(SOUND_MANAGER_ADDRESS, s); }

TEST_F(LoadTest, SlotLayoutByKindRowAndGroupCount) {
  struct Case {
    u32 row, kind, count;
    std::vector<u32> sizes;  // of row 2
    std::vector<u32> placed;
  };
  const std::vector<u32> full = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0,
                                 0xC0, 0xD0, 0xE0, 0xF0, 0x100, 0x110, 0x120, 0x130, 0x140, 0x150};
  // Kind 0 starts placing at slot 0, kind 1 at slot 6, kind 2 at 18 and kind 3 at 19, the last two
  // for as many slots as the group count says. A size of 0 ends the walk even before the first
  // slot to place: with slot 3 empty, kind 1 never gets to slot 6. Kind 5 and row 0xFFFFFFFF place
  // nothing.
  const Case cases[] = {{0xFFFFFFFF, 0, 0, full, {}},
                        {2, 0, 0, {0x10, 0x20, 0x30, 0}, {0, 1, 2}},
                        {2, 1, 0, {0x10, 0x20, 0x30, 0}, {}},
                        {2, 3, 1, full, {19}},
                        {2, 2, 2, full, {18, 19}},
                        {2, 2, 3, full, {18, 19, 20}},
                        {2, 1, 0, full, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                        {2, 5, 0, full, {}}};
  for (const Case& c : cases) {
    for (u32 s = 0; s < 21; ++s) {
      // Slots past a short list get 0x999, so a walk that ran on past the size of 0 would place
      // slots the case does not expect.
      psp_store_u32(MUSIC_SIZE_TABLE + 2 * MUSIC_SIZE_ROW_SIZE + 4 * s, s < c.sizes.size() ? c.sizes[s] : 0x999);
      // The buffer 0x77 and file id 5 are markers: a slot that was not placed must still have its
      // marker buffer, and a placed one must have lost both.
      psp_store_u32(slot(s) + MUSIC_SLOT_BUFFER, 0x77);
      psp_store_u16(slot(s) + MUSIC_SLOT_FILE_ID, 5);
    }
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, c.row);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, c.count);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.kind;
    call(eb::music_slots_layout::address);
    u32 cursor = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MUSIC_SLOT_AREA;
    for (u32 s = 0; s < 21; ++s) {
      const bool placed = std::count(c.placed.begin(), c.placed.end(), s) != 0;
      EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_BUFFER), placed ? cursor : 0x77u) << c.kind << " slot " << s;
      if (placed) {
        EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_CAPACITY), c.sizes[s]);
        EXPECT_EQ(psp_load_u16(slot(s) + MUSIC_SLOT_FILE_ID), 0xFFFFu);
      }
      // Room is counted for each slot before the placed ones as well. With the full sizes slot 18
      // starts at 0x10 * (1 + 2 + ... + 18) = 0xAB0 into the area, even when slots 0 to 17 are not
      // placed.
      if (s < c.sizes.size()) cursor += c.sizes[s];
    }
  }
}

TEST_F(LoadTest, LayoutSetCopiesTheAreaSizesAndLaysOutOnlyANewRow) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(AREA_SIZE_TABLE + 4 + 4 * i, 0x500 + i);
  for (u32 s = 0; s < 21; ++s) psp_store_u32(MUSIC_SIZE_TABLE + 4 * s, 0x40);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, 0);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, 2);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  call(eb::music_layout_set::address);
  // The group count is cleared although the row does not change, so a stale group cannot affect a
  // later layout by count.
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(0x089AC244 + 4 * i), 0x500 + i);
  EXPECT_EQ(psp_load_u32(slot(0) + MUSIC_SLOT_BUFFER), 0u);  // the same row: nothing placed
  // A row id of 0xFFFFFFFF differs from the requested row 0, which makes the second call lay the
  // slots out.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, 0xFFFFFFFF);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  call(eb::music_layout_set::address);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID), 0u);
  EXPECT_EQ(psp_load_u32(slot(5) + MUSIC_SLOT_BUFFER), 0u);
  EXPECT_EQ(psp_load_u32(slot(6) + MUSIC_SLOT_BUFFER), SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MUSIC_SLOT_AREA + 6 * 0x40);
  // Kind 1 starts at slot 6, and slot 20 is still at 20 * 0x40. The area sizes were already at
  // 0x089AC244 from the first call, so they play no part in placing row 0.
  EXPECT_EQ(psp_load_u32(slot(20) + MUSIC_SLOT_BUFFER), SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MUSIC_SLOT_AREA + 20 * 0x40);
}

TEST_F(LoadTest, MusicFileLoadsInTwoSteps) {
  psp_store_u32(slot(7) + MUSIC_SLOT_BUFFER, 0x08B60000);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_FILE, 0x1234);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_INDEX, 7);
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_MODE, 2);
  post(1);
  run(eb::sound_load_music_file::address);
  // The load mode, 2, is passed as the first of the three trailing arguments, where the channel
  // handlers pass 0. The destination is the buffer already assigned to slot 7, so the slot must
  // have been laid out beforehand.
  EXPECT_EQ(log, (Log{"find 4660", "read 4660 8b60000 ffffffff 2 0 1"}));
  EXPECT_EQ(psp_load_u32(STEP), 1u);
  run(eb::sound_load_music_file::address);
  EXPECT_EQ(log, (Log{"size 4660"}));
  EXPECT_EQ(psp_load_u16(slot(7) + MUSIC_SLOT_FILE_ID), 0x1234u);
  // The size is taken from the file system, 0x100 * 0x34 = 0x3400. It is recorded together with
  // the id in the second step, so the slot does not claim the file while its read is still
  // pending.
  EXPECT_EQ(psp_load_u32(slot(7) + MUSIC_SLOT_FILE_SIZE), 0x3400u);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  // Cached: copied at once, still two steps.
  cached = {{0x1234, 33}};
  post(1);
  run(eb::sound_load_music_file::address);
  EXPECT_EQ(log, (Log{"find 4660", "copy 8b60000 33 ffffffff"}));
  // The copy is finished at this point, but the slot's id and size are still to be recorded, so
  // the request has to stay up for one more frame.
  EXPECT_EQ(psp_load_u32(STATE), 1u);
  // No file: the request ends at once.
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_FILE, 0xFFFF);
  post(1);
  run(eb::sound_load_music_file::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STEP), 0u);
}

TEST_F(LoadTest, MusicGroupLoadsItsEntriesAndPassesOverEmptyOnes) {
  // Slot s gets 0x08B70000 + 0x1000 * s, so slot 18 is at 0x08B82000 and slot 20 at 0x08B84000,
  // which are the destinations expected below.
  for (u32 s = 18; s < 21; ++s) psp_store_u32(slot(s) + MUSIC_SLOT_BUFFER, 0x08B70000 + 0x1000 * s);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES, 0x101);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2, 0xFFFF);
  psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 4, 0x103);
  for (u32 i = 0; i < 3; ++i) psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * i, static_cast<u16>(18 + i));
  psp_store_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_MODE, 2);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, 3);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 0x55);  // no area row: sizes from the FileSystem
  cached = {{0x103, 40}};
  post(6);
  run(eb::sound_load_music_group::address);
  EXPECT_EQ(log, (Log{"find 257", "read 257 8b82000 ffffffff 2 0 1", "find 259", "copy 8b84000 40 ffffffff"}));
  EXPECT_EQ(psp_load_u32(STATE), 6u);
  EXPECT_EQ(psp_load_u32(STEP), 1u);
  run(eb::sound_load_music_group::address);
  EXPECT_EQ(log, (Log{"size 257", "size 259"}));
  EXPECT_EQ(psp_load_u32(slot(18) + MUSIC_SLOT_FILE_SIZE), 0x100u);
  // Slot 19 belongs to the empty entry and keeps the 0 it started with. The handler does not write
  // 0xFFFF there; emptying slots is left to the function that posts the group.
  EXPECT_EQ(psp_load_u16(slot(19) + MUSIC_SLOT_FILE_ID), 0u);
  EXPECT_EQ(psp_load_u16(slot(20) + MUSIC_SLOT_FILE_ID), 0x103u);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(STEP), 0u);
  // No entries: one frame advances, the next resets.
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, 0);
  post(6);
  run(eb::sound_load_music_group::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STEP), 1u);
  run(eb::sound_load_music_group::address);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

// --- Voice channel layout and bank operations ---

constexpr u32 AREA_START = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_VOICE_CHANNEL_AREA;

// A bank has 128 bytes of sizes, 8 per channel for 16 channels. The first word is the room of the
// channel's first buffer and the second that of the buffer right behind it.
void channel_sizes(u32 bank, u32 c, u32 a, u32 b) {
  psp_store_u32(0x089AC454 + 128 * bank + 8 * c, a);
  psp_store_u32(0x089AC454 + 128 * bank + 8 * c + 4, b);
}

TEST_F(LoadTest, ChannelLayoutByModeStopsAtAZeroSize) {
  for (u32 c = 0; c < 16; ++c) channel_sizes(2, c, c == 5 ? 0 : 0x100 * (c + 1), 0x10);
  psp_store_u32(LAYER + VOICE_LAYER_BANK, 2);
  // Only the low byte of the mode counts: 0x101 and 0xFFFFFF01 act like 1 and place channel 0 too,
  // while 0 leaves it alone.
  for (u32 mode : {0x101u, 0u, 0xFFFFFF01u}) {
    for (u32 c = 0; c < 16; ++c) psp_store_u32(ch(c) + VOICE_CHANNEL_DATA, 0x55);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = mode;
    call(eb::voice_channels_layout::address);
    u32 cursor = AREA_START;
    for (u32 c = 0; c < 16; ++c) {
      // Channel 5 has a first size of 0, which ends the walk there despite its second size of
      // 0x10. Channels 5 to 15 keep the marker.
      const bool set = c < 5 && (c != 0 || (mode & 0xFF) == 1);
      EXPECT_EQ(psp_load_u32(ch(c) + VOICE_CHANNEL_DATA), set ? cursor : 0x55u) << mode << " " << c;
      if (set) { EXPECT_EQ(psp_load_u32(ch(c) + VOICE_CHANNEL_DATA_B), cursor + 0x100 * (c + 1)); }
      // Channel 0 takes up its room even when it is skipped, so channel 1 is at 0x110 and channel
      // 2 at 0x110 + 0x210 = 0x320 in each mode.
      cursor += 0x100 * (c + 1) + 0x10;
    }
  }
  // Bank 0xFFFFFFFF means that none is selected. Both layout functions must then return without
  // reading sizes or moving a channel.
  psp_store_u32(LAYER + VOICE_LAYER_BANK, 0xFFFFFFFF);
  psp_store_u32(ch(0) + VOICE_CHANNEL_DATA, 0x55);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 1;
  call(eb::voice_channels_layout::address);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = 15;
  call(eb::voice_channels_layout_range::address);
  EXPECT_EQ(psp_load_u32(ch(0) + VOICE_CHANNEL_DATA), 0x55u);
}

TEST_F(LoadTest, ChannelLayoutRangeResetsAndPlacesAfterTheEarlierRoom) {
  psp_store_u32(LAYER + VOICE_LAYER_BANK, 1);
  // Channel 1 has no second buffer and channel 2 no first one. The range layout does not stop at
  // these zeros: channel 2 is still placed, and channel 3 comes at 0x140 + 0x200 + 0x80 = 0x3C0.
  const u32 sizes[][2] = {{0x100, 0x40}, {0x200, 0}, {0, 0x80}, {0x80, 0x80}, {0x10, 0x20}, {0x30, 0x30},
                          {0x8, 0x8},    {0x4, 0x4}, {0x2, 0x2}, {0x1, 0x1},   {0x1, 0x0}};
  for (u32 c = 0; c < 11; ++c) channel_sizes(1, c, sizes[c][0], sizes[c][1]);
  struct Case {
    u32 first, last;
  };
  // The ranges include both ends, so {3, 3} places one channel and {2, 1} none.
  for (const Case& k : {Case{3, 3}, Case{2, 1}, Case{0, 2}, Case{4, 10}, Case{9, 10}}) {
    // The channels are filled afresh for each case, since an earlier range has already moved some
    // of them and cleared their ids.
    for (u32 c = 0; c < 16; ++c) {
      buffers(c);
      psp_store_u16(ch(c) + VOICE_CHANNEL_ID_A, 0x42);
    }
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = k.first;
    reg(R_A2) = k.last;
    call(eb::voice_channels_layout_range::address);
    u32 cursor = AREA_START;
    for (u32 c = 0; c < 11; ++c) {
      const bool in = c >= k.first && c <= k.last;
      EXPECT_EQ(psp_load_u32(ch(c) + VOICE_CHANNEL_DATA), in ? cursor : 0x08D00000 + 0x100 * c) << k.first << " " << c;
      EXPECT_EQ(psp_load_u32(ch(c) + VOICE_CHANNEL_DATA_B), in ? cursor + sizes[c][0] : 0x08D10000 + 0x100 * c);
      EXPECT_EQ(psp_load_u16(ch(c) + VOICE_CHANNEL_ID_A), in ? 0xFFFFu : 0x42u);
      // The work address comes from the faked library offset and not from the cursor. Placing a
      // channel replaces its three buffers and clears its file id, so whatever it held has to be
      // loaded again.
      EXPECT_EQ(psp_load_u32(ch(c) + VOICE_CHANNEL_WORK_ADDRESS), in ? 0x1000 * c : 0x08D20000 + 0x100 * c);
      cursor += sizes[c][0] + sizes[c][1];
    }
  }
}

TEST_F(LoadTest, BankOperations) {
  psp_store_u32(LAYER + VOICE_LAYER_WORK_AREA, 0);
  for (u32 c = 0; c < 16; ++c) channel_sizes(3, c, 0x100, 0x100);
  // Activate with reset: every channel of bank 3 laid out from channel 0.
  psp_store_u32(LAYER + VOICE_LAYER_BANK, 0);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  log.clear();
  call(eb::sound_bank_activate::address);
  EXPECT_EQ(log, Log{"bank 3"});
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_BANK), 3u);
  EXPECT_EQ(psp_load_u32(ch(0) + VOICE_CHANNEL_DATA), AREA_START);
  // Each channel of bank 3 takes 0x100 + 0x100 bytes, so channel 15 starts 15 * 0x200 into the
  // area.
  EXPECT_EQ(psp_load_u32(ch(15) + VOICE_CHANNEL_DATA), AREA_START + 15 * 0x200);
  // Without reset channel 0 stays.
  psp_store_u32(ch(0) + VOICE_CHANNEL_DATA, 0x55);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 3;
  reg(R_A2) = 0;
  call(eb::sound_bank_activate::address);
  EXPECT_EQ(psp_load_u32(ch(0) + VOICE_CHANNEL_DATA), 0x55u);
  // The range form keeps the other channels and lays out only its own.
  for (u32 c = 0; c < 16; ++c) buffers(c);
  log.clear();
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 3;
  reg(R_A2) = 2;
  reg(R_A3) = 4;
  // The arguments are the bank, then the first and last channel, both included. Channels 1 and 5
  // are checked below because they lie just outside the range.
  call(eb::sound_bank_activate_range::address);
  EXPECT_EQ(log, Log{"bank 3"});
  EXPECT_EQ(psp_load_u32(ch(1) + VOICE_CHANNEL_DATA), 0x08D00100u);
  EXPECT_EQ(psp_load_u32(ch(2) + VOICE_CHANNEL_DATA), AREA_START + 2 * 0x200);
  EXPECT_EQ(psp_load_u32(ch(4) + VOICE_CHANNEL_DATA), AREA_START + 4 * 0x200);
  EXPECT_EQ(psp_load_u32(ch(5) + VOICE_CHANNEL_DATA), 0x08D00500u);

  // Clearing a channel: first id (and started flag), third, second.
  psp_store_u16(ch(6) + VOICE_CHANNEL_ID_A, 1);
  psp_store_u16(ch(6) + VOICE_CHANNEL_ID_B, 2);
  psp_store_u16(ch(6) + VOICE_CHANNEL_ID_C, 3);
  psp_store_u16(ch(6) + VOICE_CHANNEL_FLAGS, 0x8001);
  reg(R_A0) = 0;
  reg(R_A1) = 6;
  call(eb::sound_channel_clear::address);
  EXPECT_EQ(ids(6), (std::vector<u32>{0xFFFF, 0xFFFF, 0xFFFF}));
  // Bit 0 is the started flag and the only one cleared. Bit 15 is kept.
  EXPECT_EQ(psp_load_u16(ch(6) + VOICE_CHANNEL_FLAGS), 0x8000u);

  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LIBRARY_DATA, 0x08E10000);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 1;
  reg(R_A2) = 3;
  reg(R_A3) = 0xCAFE;
  call(eb::sound_data_size_set::address);
  // The word is found at 16 + 64 * bank + 4 * channel. Bank 1 and channel 3 give 16 + 64 + 12 =
  // 92.
  EXPECT_EQ(psp_load_u32(0x08E10000 + 92), 0xCAFEu);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 2;
  reg(R_A2) = 15;
  reg(R_A3) = 0xBEEF;
  call(eb::sound_data_size_set::address);
  EXPECT_EQ(psp_load_u32(0x08E10000 + 16 + 128 + 60), 0xBEEFu);
}

// --- Posters ---

class PosterTest : public LoadTest {
 protected:
  // Posting a request may have to stop a channel that is in use. The stop is logged so that tests
  // can tell a release from a channel that was already free.
  void SetUp() override {
    LoadTest::SetUp();
    fake_fn(eb::snd_stop_channel::address, [this] { log.push_back("stop " + std::to_string(reg(R_A0))); });
  }
  // Channel c busy by its started flag or one id, or free.
  void channel(u32 c, u16 flags, u16 a, u16 b, u16 cc) {
    psp_store_u16(ch(c) + VOICE_CHANNEL_FLAGS, flags);
    psp_store_u16(ch(c) + VOICE_CHANNEL_ID_A, a);
    psp_store_u16(ch(c) + VOICE_CHANNEL_ID_B, b);
    psp_store_u16(ch(c) + VOICE_CHANNEL_ID_C, cc);
  }
};

TEST_F(PosterTest, VoiceRequestReleasesTheChannelAndPostsTheList) {
  struct Case {
    u16 flags, a, b, c;
    bool busy;
  };
  // A channel is busy when flag bit 0 is set or one of its three ids differs from 0xFFFF. Flag
  // value 2 with no ids is free, and 0x8000 with a C id of 9 is busy because of the id.
  const Case cases[] = {{1, 0xFFFF, 0xFFFF, 0xFFFF, true}, {0, 0xFFFF, 0xFFFF, 0xFFFF, false}, {0, 0xFFFF, 7, 0xFFFF, true},
                        {0x8000, 0xFFFF, 0xFFFF, 9, true}, {0, 3, 0xFFFF, 0xFFFF, true},      {2, 0xFFFF, 0xFFFF, 0xFFFF, false}};
  const u32 headers = 0x08C50000, data = 0x08C50100;
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(headers + 2 * i, static_cast<u16>(0x100 + i));
    psp_store_u16(data + 2 * i, static_cast<u16>(0x200 + i));
  }
  for (const Case& c : cases) {
    // The channel is released before the machine's state is looked at. A request refused because
    // of pending state 5 has therefore still stopped the channel and cleared its files, and the
    // caller gets 0.
    for (u32 pending : {5u, 0u}) {
      channel(9, c.flags, c.a, c.b, c.c);
      for (u32 i = 0; i < 4; ++i) psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * i, 0x7777);
      post(pending);
      log.clear();
      reg(R_A0) = SOUND_MANAGER_ADDRESS;
      reg(R_A1) = 9;
      reg(R_A2) = headers;
      reg(R_A3) = data;
      // The third id is stored as a halfword, so 0x10333 becomes 0x333.
      reg(R_T0) = 0x10333;
      reg(R_T1) = 3;
      call(eb::sound_voice_request::address);
      EXPECT_EQ(log, c.busy ? Log{"stop 9"} : Log{}) << c.flags << " " << c.a << " " << c.b << " " << c.c;
      if (c.busy) {
        EXPECT_EQ(ids(9), (std::vector<u32>{0xFFFF, 0xFFFF, 0xFFFF}));
        EXPECT_EQ(psp_load_u16(ch(9) + VOICE_CHANNEL_FLAGS), c.flags & 0xFFFEu);
      }
      EXPECT_EQ(reg(R_V0), pending ? 0u : 1u);
      EXPECT_EQ(psp_load_u32(STATE), pending ? pending : 3u);
      for (u32 i = 0; i < 4; ++i) {
        // Entry 3 is past the count of 3 and keeps its old value. A refused request leaves the
        // list alone altogether, because the handler of the pending load may still be reading the
        // manager.
        const u32 want_h = pending || i == 3 ? 0x7777 : 0x100 + i;
        EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * i), want_h);
      }
      if (!pending) {
        EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_DATA_IDS + 4), 0x202u);
        EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_THIRD_ID), 0x333u);
        EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_CHANNEL), 9u);
        EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_COUNT), 3u);
      }
    }
  }
  // A count of 0 (or below) posts an empty list with its channel and third file.
  for (u32 count : {0u, 0xFFFFFFFFu}) {
    channel(2, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS, 0x7777);
    post(0);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 2;
    reg(R_A2) = headers;
    reg(R_A3) = data;
    reg(R_T0) = 0x44;
    reg(R_T1) = count;
    call(eb::sound_voice_request::address);
    // The count is compared as signed but stored as given, so 0xFFFFFFFF copies no ids and still
    // ends up in the field.
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_COUNT), count);
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_CHANNEL), 2u);
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS), 0x7777u);
  }
  // A full list of four: the copy of eight at a time is not reached, one at a time copies all.
  post(0);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 2;
  reg(R_A2) = headers;
  reg(R_A3) = data;
  reg(R_T0) = 0x44;
  reg(R_T1) = 4;
  call(eb::sound_voice_request::address);
  EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 6), 0x103u);
  EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_DATA_IDS + 6), 0x203u);
  // A count of 16 (no caller passes one) runs past the lists in the given order, header id i then
  // data id i, eight at a time: header id i + 4 lands on data id i, and the channel, third id and
  // count go in last. Halfword k from the header list:
  for (u32 i = 0; i < 16; ++i) {
    psp_store_u16(headers + 2 * i, static_cast<u16>(0x100 + i));
    psp_store_u16(data + 2 * i, static_cast<u16>(0x200 + i));
  }
  for (u32 k = 0; k < 20; ++k) psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * k, 0x7777);
  post(0);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 2;
  reg(R_A2) = headers;
  reg(R_A3) = data;
  reg(R_T0) = 0x44;
  reg(R_T1) = 16;
  call(eb::sound_voice_request::address);
  // Halfwords 4 to 15 are first written as data id k - 4 and later as header id k, so the header
  // stays; 16 to 19 get data ids 12 to 15 only. Halfwords 8 to 11 are then overwritten by the
  // third id 0x44, channel 2 and the count 16, whose upper half is the 0.
  const u32 want[20] = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x44,  2,
                        16,    0,     0x10C, 0x10D, 0x10E, 0x10F, 0x20C, 0x20D, 0x20E, 0x20F};
  for (u32 k = 0; k < 20; ++k) {
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * k), want[k]) << k;
  }
}

// The wanted table has the same column layout as the request but its own memory. It holds what
// each slot should have, whether or not a load has been posted.
u32 wanted(u32 field, u32 i) { return SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + field + 2 * i; }

TEST_F(PosterTest, SlotTableClearSetAndDuplicates) {
  // A pattern in both tables makes a stray write visible. The halfwords read 0x1234, and the last
  // byte of a word reads 0x12.
  for (u32 a = BANK_REQ; a < BANK_REQ + 48; a += 4) psp_store_u32(a, 0x12341234);
  for (u32 a = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED; a < SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + 36; a += 4)
    psp_store_u32(a, 0x12341234);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 2;
  call(eb::voice_slot_clear::address);
  for (u32 base : {BANK_REQ, SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED}) {
    EXPECT_EQ(psp_load_u16(base + SOUND_BANK_SET_REQUEST_HEADER_IDS + 4), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(base + SOUND_BANK_SET_REQUEST_DATA_IDS + 4), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(base + SOUND_BANK_SET_REQUEST_THIRD_IDS + 4), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(base + SOUND_BANK_SET_REQUEST_CHANNELS + 4), 0u);
    EXPECT_EQ(psp_load_u8(base + SOUND_BANK_SET_REQUEST_TAGS + 2), 0u);
    // The slots next to slot 2 must keep the pattern: slot 1 in the halfword columns and slot 3 in
    // the tag bytes.
    EXPECT_EQ(psp_load_u16(base + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2), 0x1234u);
    EXPECT_EQ(psp_load_u8(base + SOUND_BANK_SET_REQUEST_TAGS + 3), 0x12u);
  }
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT), 0x12341234u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST), 0x12341234u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0;
  // Clearing slot 0 also puts the request's count and first slot back to 0xFFFFFFFF, which
  // clearing slot 2 did not do. The single-slot field is left alone in both cases.
  call(eb::voice_slot_clear::address);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE), 0x12341234u);

  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0x10005;
  reg(R_A2) = 0x20011;
  reg(R_A3) = 0x20022;
  reg(R_T0) = 0x20033;
  reg(R_T1) = 0x1F7;
  reg(R_T2) = 3;
  // Arguments are channel, header, data, third, tag and slot. The values carry extra upper bits to
  // show the cut to the field's width: channel 0x10005 becomes 5, and tag 0x1F7 becomes 0xF7.
  call(eb::voice_slot_set::address);
  EXPECT_EQ(psp_load_u16(wanted(SOUND_BANK_SET_REQUEST_HEADER_IDS, 3)), 0x11u);
  EXPECT_EQ(psp_load_u16(wanted(SOUND_BANK_SET_REQUEST_DATA_IDS, 3)), 0x22u);
  EXPECT_EQ(psp_load_u16(wanted(SOUND_BANK_SET_REQUEST_THIRD_IDS, 3)), 0x33u);
  EXPECT_EQ(psp_load_u16(wanted(SOUND_BANK_SET_REQUEST_CHANNELS, 3)), 5u);
  EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_WANTED + SOUND_BANK_SET_REQUEST_TAGS + 3), 0xF7u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS + 6), 0x1234u);  // the request is not touched

  struct Case {
    u32 column;
    std::vector<u16> values, list, want;
    u32 changed;
  };
  // Duplicates are looked for in the wanted column, but the mark 0xFFFF goes into the caller's
  // list at the same index. With {5, 7, 5, 5} entries 2 and 3 repeat entry 0, so {1, 2, 3, 4}
  // becomes {1, 2, 0xFFFF, 0xFFFF}. The result is 1 only if an entry really changed, so a list
  // that was already marked returns 0. Columns 3 and 0xFF match nothing.
  const Case cases[] = {
      {0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {1, 2, 3, 4}, {1, 0xFFFF, 0xFFFF, 0xFFFF}, 1},
      {0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, {1, 0xFFFF, 0xFFFF, 0xFFFF}, {1, 0xFFFF, 0xFFFF, 0xFFFF}, 0},
      {1, {5, 7, 5, 5}, {1, 2, 3, 4}, {1, 2, 0xFFFF, 0xFFFF}, 1},
      {2, {5, 7, 8, 7}, {1, 2, 3, 4}, {1, 2, 3, 0xFFFF}, 1},
      {2, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
      {0x102, {5, 7, 8, 7}, {1, 2, 3, 4}, {1, 2, 3, 0xFFFF}, 1},  // the column is a signed byte
      {3, {5, 5, 5, 5}, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
      {0xFF, {5, 5, 5, 5}, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
  };
  const u32 list = 0x08C50000;
  for (const Case& c : cases) {
    const u32 field = 8 * (c.column & 0xFF);
    for (u32 i = 0; i < 4; ++i) {
      // The columns start out with four equal values, so comparing the wrong column would mark
      // three entries and fail the case.
      for (u32 f : {SOUND_BANK_SET_REQUEST_HEADER_IDS, SOUND_BANK_SET_REQUEST_DATA_IDS, SOUND_BANK_SET_REQUEST_THIRD_IDS}) psp_store_u16(wanted(f, i), 0x4444);
      // Columns 0 to 2 lie at offsets 0, 8 and 16. The guard keeps the cases with column 3 or 0xFF
      // from writing their values over other fields.
      if (field <= 16) psp_store_u16(wanted(field, i), c.values[i]);
      psp_store_u16(list + 2 * i, c.list[i]);
    }
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = list;
    reg(R_A2) = c.column;
    call(eb::voice_slot_mark_duplicates::address);
    EXPECT_EQ(reg(R_V0), c.changed) << c.column;
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(list + 2 * i), c.want[i]) << c.column << " " << i;
  }
}

TEST_F(PosterTest, SlotsRequestReleasesSizesCopiesAndPostsTheRange) {
  const u32 chans = 0x08C50000, headers = 0x08C50100, data = 0x08C50200, thirds = 0x08C50300, tags = 0x08C50400,
            minimum = 0x08C50500;
  // The caller's arrays have different widths: channels and minimum sizes are words, the ids
  // halfwords and the tags bytes. Slot i uses channel 4 + i, so slot and channel numbers cannot be
  // confused in the results.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(chans + 4 * i, 4 + i);
    psp_store_u16(headers + 2 * i, static_cast<u16>(0x110 + i));
    psp_store_u16(data + 2 * i, static_cast<u16>(0x120 + i));  // sizes 0x2000, 0x2100, ...
    psp_store_u16(thirds + 2 * i, static_cast<u16>(0x130 + i));
    psp_store_u8(tags + i, static_cast<u8>(0x40 + i));
    // The recorded size is the larger of the file's size and this minimum. Slot 1 has 0x2100 and
    // is raised to 0x3000, while slot 2 has 0x2200 and keeps it.
    psp_store_u32(minimum + 4 * i, i == 1 ? 0x3000 : 0x100);
    channel(4 + i, 1, 0xFFFF, 0xFFFF, 0xFFFF);
  }
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LIBRARY_DATA, 0x08E10000);
  psp_store_u16(STATUS_OBJECT + 0x5C0, 1);
  for (u32 c = 0; c < 16; ++c) channel_sizes(1, c, 0x100, 0);
  // The function is entered with the caller's sp: its stack word sp+0 is the minimum sizes.
  const u32 sp = reg(R_SP);
  // Resets sp and rewrites the stack word before each call, so the seventh pointer is at the place
  // where the function looks for it. A minimum pointer of 0 means there are no minimum sizes.
  auto request_at = [&](u32 count, u32 min_sizes) {
    reg(R_SP) = sp;
    psp_store_u32(sp, min_sizes);
    log.clear();
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = chans;
    reg(R_A2) = headers;
    reg(R_A3) = data;
    reg(R_T0) = thirds;
    reg(R_T1) = tags;
    reg(R_T2) = count;
    call(eb::voice_slots_load_request::address);
  };
  post(0);
  request_at(3, minimum);
  // Slots 1 and 2: released, sized (slot 1 at its minimum), copied; then bank 1 over channels 5..6.
  EXPECT_EQ(log, (Log{"stop 5", "size 289", "stop 6", "size 290", "bank 1"}));
  // The sizes go into the library's table for bank 1, at 16 + 64 + 4 * channel. Channel 5 belongs
  // to slot 1 and channel 6 to slot 2.
  EXPECT_EQ(psp_load_u32(0x08E10000 + 16 + 64 + 4 * 5), 0x3000u);
  EXPECT_EQ(psp_load_u32(0x08E10000 + 16 + 64 + 4 * 6), 0x2200u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2), 0x111u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_THIRD_IDS + 4), 0x132u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_CHANNELS + 4), 6u);
  EXPECT_EQ(psp_load_u8(BANK_REQ + SOUND_BANK_SET_REQUEST_TAGS + 2), 0x42u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS), 0u);  // slot 0 was not in the range
  EXPECT_EQ(psp_load_u32(STATE), 4u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT), 3u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST), 1u);
  EXPECT_EQ(psp_load_u32(LAYER + VOICE_LAYER_BANK), 1u);
  EXPECT_EQ(psp_load_u32(ch(5) + VOICE_CHANNEL_DATA), AREA_START + 5 * 0x100);
  EXPECT_EQ(psp_load_u32(ch(6) + VOICE_CHANNEL_DATA), AREA_START + 6 * 0x100);
  // Channel 7 belongs to slot 3, which is past the count, so it is not laid out.
  EXPECT_EQ(psp_load_u32(ch(7) + VOICE_CHANNEL_DATA), 0u);

  // Pending: still released and sized, nothing copied or posted. Without minimum sizes the
  // file's own size is recorded.
  for (u32 i = 0; i < 4; ++i) channel(4 + i, 1, 0xFFFF, 0xFFFF, 0xFFFF);
  // A marker in the request shows that the refused call below did not copy its ids over the load
  // that is still pending.
  psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2, 0x9999);
  post(2);
  request_at(3, 0);
  EXPECT_EQ(log, (Log{"stop 5", "size 289", "stop 6", "size 290"}));
  EXPECT_EQ(psp_load_u32(0x08E10000 + 16 + 64 + 4 * 5), 0x2100u);
  EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2), 0x9999u);
  EXPECT_EQ(psp_load_u32(STATE), 2u);

  // Start equal to the count: nothing released, the range of that one slot posted.
  psp_store_u16(STATUS_OBJECT + 0x5C0, 2);
  post(0);
  // The start is taken from the status object and equals the count, so the loop over the slots has
  // nothing to do. The posting after it still selects the bank and sets state 4.
  request_at(2, 0);
  EXPECT_EQ(log, (Log{"bank 1"}));
  EXPECT_EQ(psp_load_u32(STATE), 4u);
  EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT), 2u);
  // A count below 1 posts nothing.
  psp_store_u16(STATUS_OBJECT + 0x5C0, 0);
  post(0);
  request_at(0, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(STATE), 0u);
}

TEST_F(PosterTest, SlotRequestPostsStateFive) {
  // The channel is stopped in both passes. What depends on the state is whether the slot's fields,
  // the single-slot number and state 5 are written.
  for (u32 pending : {0u, 3u}) {
    channel(11, 0, 0x5, 0xFFFF, 0xFFFF);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE, 0x77);
    post(pending);
    log.clear();
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 11;
    reg(R_A2) = 0x21;
    reg(R_A3) = 0x22;
    reg(R_T0) = 0x23;
    reg(R_T1) = 0x24;
    reg(R_T2) = 2;
    call(eb::voice_slot_load_request::address);
    EXPECT_EQ(log, Log{"stop 11"});
    EXPECT_EQ(psp_load_u32(STATE), pending ? pending : 5u);
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE), pending ? 0x77u : 2u);
    EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_DATA_IDS + 4), pending ? 0u : 0x22u);
    EXPECT_EQ(psp_load_u8(BANK_REQ + SOUND_BANK_SET_REQUEST_TAGS + 2), pending ? 0u : 0x24u);
    EXPECT_EQ(psp_load_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_CHANNELS + 4), pending ? 0u : 11u);
    // The fields go back to 0 for the second pass, which expects 0 to show that a refused request
    // wrote nothing.
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_DATA_IDS + 4, 0);
    psp_store_u8(BANK_REQ + SOUND_BANK_SET_REQUEST_TAGS + 2, 0);
    psp_store_u16(BANK_REQ + SOUND_BANK_SET_REQUEST_CHANNELS + 4, 0);
  }
}

// Adds helpers for music slots that already hold files. The tests using it check which slots a
// request empties, which capacities it changes and what it posts, both with the machine free and
// with a load pending.
class MusicPosterTest : public LoadTest {
 protected:
  // Gives the slot a file id, a nonzero size and a buffer that differs from slot to slot, so
  // emptying a slot and moving its buffer can be told apart.
  void hold(u32 s, u32 file) {
    psp_store_u16(slot(s) + MUSIC_SLOT_FILE_ID, static_cast<u16>(file));
    psp_store_u32(slot(s) + MUSIC_SLOT_FILE_SIZE, 0x99);
    psp_store_u32(slot(s) + MUSIC_SLOT_BUFFER, 0x08B60000 + s);
  }
  // Both the id and the size must have been reset. The buffer is not part of the test, because an
  // emptied slot may keep its place in the area.
  bool empty(u32 s) { return psp_load_u16(slot(s) + MUSIC_SLOT_FILE_ID) == 0xFFFF && psp_load_u32(slot(s) + MUSIC_SLOT_FILE_SIZE) == 0; }
  // Reads the capacity from row 1 of the size table, the row SetUp selects, and not from the slot
  // record. The layout takes its room from this table.
  u32 capacity(u32 s) { return psp_load_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * s); }
  void group_entries(u16 value) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * i, value);
      psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * i, value);
    }
  }
  void SetUp() override {
    LoadTest::SetUp();
    // Row 1 starts with 0x1000 for each slot, so slot s begins at s * 0x1000 until a test changes
    // a size. Area 0x55 has no row in the area table, which makes file sizes come from the file
    // system.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_BANK_TABLE_ID, 1);
    for (u32 s = 0; s < 21; ++s) psp_store_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * s, 0x1000);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 0x55);
  }
};

TEST_F(MusicPosterTest, RecordUpdatePostsOneSlot) {
  struct Case {
    u32 slot, file, flag, pending;
    u32 posted_file, result;
  };
  // Asking for the file the slot already holds leaves the slot as it is but still posts, with
  // 0xFFFF as the file, so the handler ends that request without loading. A different file empties
  // the slot before the state is checked: in the refused third case the slot is empty and nothing
  // is posted.
  const Case cases[] = {{7, 0x300, 0, 0, 0x300, 1}, {7, 0x200, 0, 0, 0xFFFF, 1}, {7, 0x300, 0, 4, 0, 0},
                        {7, 0x200, 1, 0, 0xFFFF, 1}};
  for (const Case& c : cases) {
    hold(7, 0x200);
    post(c.pending);
    psp_store_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_FILE, 0);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.slot;
    reg(R_A2) = c.file;
    reg(R_A3) = c.flag;
    reg(R_T0) = 0x102;
    call(eb::sound_record_update::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(empty(7), c.file != 0x200) << c.file;
    EXPECT_EQ(psp_load_u32(STATE), c.pending ? c.pending : 1u);
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_FILE), c.posted_file);
    if (!c.pending) {
      EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_INDEX), 7u);
      EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_LOAD_SLOT_MODE), 2u);
    }
  }
}

TEST_F(MusicPosterTest, RecordUpdateWithTheGroupFlagEmptiesThreeSlotsFirst) {
  // The pending pass comes first. It shows that the three slots and the group entries are cleared
  // even when the request itself is refused.
  for (u32 pending : {3u, 0u}) {
    for (u32 s = 17; s < 21; ++s) hold(s, 0x500 + s);
    group_entries(0x4444);
    post(pending);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT, 0);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = 18;
    reg(R_A2) = 0x600;
    reg(R_A3) = 1;
    reg(R_T0) = 0;
    call(eb::sound_record_update::address);
    EXPECT_FALSE(empty(17));
    for (u32 s = 18; s < 21; ++s) EXPECT_TRUE(empty(s)) << s;
    EXPECT_EQ(capacity(18), 0x1000u);
    // The single file takes over the group's place, so slots 19 and 20 lose their capacity in the
    // size table while slot 18 keeps its 0x1000.
    EXPECT_EQ(capacity(19), 0u);
    EXPECT_EQ(capacity(20), 0u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * i), 0xFFFFu);
      EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * i), 0u);
    }
    // Posted: the layout from slot 18 places slot 18 only (19 has no room now).
    EXPECT_EQ(psp_load_u32(slot(18) + MUSIC_SLOT_BUFFER), pending ? 0x08B60000u + 18 : SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MUSIC_SLOT_AREA + 18 * 0x1000);
    // The capacities were changed in the table itself, so they are restored before the next pass.
    for (u32 s = 18; s < 21; ++s) {
      psp_store_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * s, 0x1000);
    }
  }
}

TEST_F(MusicPosterTest, GroupRequestCountsTheRunAndSizesItsSlots) {
  struct Case {
    u32 first, f0, f1, f2, pending;
    u32 count;
    // The number of entries in the run, which is also the number of slots emptied and sized. An
    // empty second or third entry ends the run: {0x101, none, 0x103} counts 1. An empty first
    // entry does not, and the count is then 3, even if the other two are empty.
    std::vector<u32> files;      // posted per entry
    std::vector<bool> emptied;   // slots first..first+2
    std::vector<u32> capacities; // of slots first..first+2 afterwards
  };
  // A posted group of slot 18 is laid out again, which empties the slots it places.
  const Case cases[] = {
      {18, 0x101, 0xFFFF, 0x103, 0, 1, {0x101, 0xFFFF, 0xFFFF}, {true, false, false}, {0x100, 0x1000, 0x1000}},
      {18, 0xFFFF, 0x102, 0x103, 0, 3, {0xFFFF, 0x102, 0x103}, {true, true, true}, {0x1000, 0x200, 0x300}},
      {18, 0xFFFF, 0xFFFF, 0xFFFF, 0, 3, {0xFFFF, 0xFFFF, 0xFFFF}, {true, true, true}, {0x1000, 0x1000, 0x1000}},
      {18, 6591, 0x102, 0x103, 0, 2, {6591, 0x102, 0xFFFF}, {true, true, false}, {0xBF00, 0x200, 0}},
      {5, 0x201, 0x102, 0x103, 0, 3, {0x201, 0x102, 0x103}, {false, true, true}, {0x100, 0x200, 0x300}},
      {18, 0x101, 0x102, 0x103, 2, 3, {0x4444, 0xFFFF, 0xFFFF}, {true, true, true}, {0x1000, 0x1000, 0x1000}},
      {5, 0x101, 0x102, 0xFFFF, 0, 2, {0x101, 0x102, 0xFFFF}, {true, true, false}, {0x100, 0x200, 0x1000}},
  };
  // File 6591 in the first entry limits the run to two and sets the third slot's capacity to 0,
  // though that slot keeps its file. A file gives its slot its own size, so 0x102 makes 0x200, and
  // an empty entry leaves the capacity at 0x1000. In the refused case the count is stored and the
  // slots are emptied, but the capacities stay.
  for (const Case& c : cases) {
    for (u32 s = 0; s < 21; ++s) {
      // The first slot holds 0x201, which the case starting at slot 5 asks for again. That slot is
      // not emptied, yet 0x201 is still posted, unlike in the single-slot update.
      hold(s, s == c.first ? 0x201 : 0x900 + s);
      psp_store_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * s, 0x1000);
    }
    group_entries(0x4444);
    post(c.pending);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.first;
    reg(R_A2) = c.f0;
    reg(R_A3) = c.f1;
    reg(R_T0) = c.f2;
    reg(R_T1) = 0x302;
    call(eb::sound_record_group_request::address);
    EXPECT_EQ(reg(R_V0), c.pending ? 0u : 1u);
    EXPECT_EQ(psp_load_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_RECORD_GROUP_COUNT), c.count) << c.f0;
    EXPECT_EQ(psp_load_u8(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_MODE), 2u);
    EXPECT_EQ(psp_load_u32(STATE), c.pending ? c.pending : 6u);
    for (u32 i = 0; i < 3; ++i) {
      const u32 want_file = i < c.count ? c.files[i] : 0x4444;
      // Entries inside the count are reset before the state is checked, so a refused request
      // leaves 0xFFFF in them. Entries past the count keep 0x4444 either way.
      EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * i), c.pending && i < c.count ? 0xFFFFu : want_file) << c.f0 << " " << i;
      if (!c.pending && i < c.count) { EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * i), c.first + i); }
      EXPECT_EQ(empty(c.first + i), c.emptied[i]) << c.f0 << " slot " << c.first + i;
      EXPECT_EQ(capacity(c.first + i), c.capacities[i]) << c.f0 << " slot " << c.first + i;
    }
  }
}

TEST_F(MusicPosterTest, GroupRequestLaysOutFromItsFirstSlot) {
  struct Case {
    u32 first;
    std::vector<u32> placed;
  };
  // A group that starts at 18, 19 or 20 is laid out from that slot. One that starts at 17 is
  // posted without any layout, so the buffers stay where they were.
  for (const Case& c : {Case{18, {18}}, Case{19, {19}}, Case{20, {20}}, Case{17, {}}}) {
    for (u32 s = 0; s < 21; ++s) {
      hold(s, 0x900 + s);
      psp_store_u32(MUSIC_SIZE_TABLE + MUSIC_SIZE_ROW_SIZE + 4 * s, 0x1000);
    }
    post(0);
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.first;
    reg(R_A2) = 0x101;
    reg(R_A3) = 0xFFFF;
    reg(R_T0) = 0xFFFF;
    reg(R_T1) = 0;
    call(eb::sound_record_group_request::address);
    for (u32 s = 17; s < 21; ++s) {
      const bool placed = std::count(c.placed.begin(), c.placed.end(), s) != 0;
      // The first slot's capacity shrinks to the file's 0x100, but that room lies behind the
      // slot's own start, so slot s still begins at s * 0x1000.
      EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_BUFFER), placed ? SOUND_MANAGER_ADDRESS + SOUND_MANAGER_MUSIC_SLOT_AREA + s * 0x1000 : 0x08B60000u + s)
          << c.first << " " << s;
    }
  }
}

TEST_F(MusicPosterTest, GroupResetClearsEntriesAndSlots) {
  for (u32 s = 17; s < 21; ++s) hold(s, s);
  group_entries(0x4444);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::sound_record_group_reset::address);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * i), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * i), 0u);
    EXPECT_TRUE(empty(18 + i));
    // The reset also drops the buffers, so slots 18 to 20 need a new layout before a file can be
    // loaded into them. Slot 17 lies just outside the group and keeps its buffer.
    EXPECT_EQ(psp_load_u32(slot(18 + i) + MUSIC_SLOT_BUFFER), 0u);
  }
  EXPECT_EQ(psp_load_u32(slot(17) + MUSIC_SLOT_BUFFER), 0x08B60000u + 17);
}

}  // namespace
