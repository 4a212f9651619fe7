#include "host/io/iso9660.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/io/iso_test_image.h"

namespace {

std::vector<u8> bytes_of(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// A small game-like disc: nested folders, names with and without version suffixes, a name with
// a trailing dot, and a folder whose records fill three sectors.
iso_test_node sample_tree() {
  std::vector<iso_test_node> many;
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ENTRY_%03d.DAT;1", i);
    many.push_back(test_file(name, bytes_of(name)));
  }
  return test_dir("", {
      test_dir("PSP_GAME", {
          test_dir("SYSDIR", {test_file("EBOOT.BIN;1", bytes_of("eboot"))}),
          test_dir("USRDIR", {test_file("PLAIN.TXT", bytes_of("plain"))}),
      }),
      test_file("README.;1", bytes_of("readme")),
      test_dir("MANY", many),
  });
}

class IsoLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = build_test_iso(sample_tree());
    src_ = memory_iso_source(&image_.bytes);
    ASSERT_EQ(iso_read_volume(src_, &root_), 0);
  }
  int lookup(const char* path, iso_dir_entry* out) { return iso_lookup(src_, root_, path, out); }

  iso_test_image image_;
  iso_source src_{};
  iso_dir_entry root_{};
};

TEST_F(IsoLookupTest, RootComesFromTheVolumeDescriptor) {
  EXPECT_EQ(root_.extent_sector, 18u);  // first sector after the descriptor and the terminator
  EXPECT_EQ(root_.data_length, 2048u);
  EXPECT_EQ(root_.is_directory, 1u);
  iso_dir_entry e;
  ASSERT_EQ(lookup("", &e), 0);
  EXPECT_EQ(e.extent_sector, root_.extent_sector);
  ASSERT_EQ(lookup("//", &e), 0);
  EXPECT_EQ(e.extent_sector, root_.extent_sector);
}

// A directory's records, listed whole up to the limit: exactly at the limit is no overflow.
TEST_F(IsoLookupTest, DirectoryListingsStopAtTheirLimit) {
  iso_dir_entry many{};
  ASSERT_EQ(lookup("MANY", &many), 0);
  struct Case {
    std::size_t limit;
    int result;
    std::size_t kept;
  };
  const Case CASES[] = {{1000, 0, 100}, {100, 0, 100}, {99, ISO_TOO_MANY_RECORDS, 99}, {0, ISO_TOO_MANY_RECORDS, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.limit);
    std::vector<iso_record> records;
    EXPECT_EQ(iso_read_directory(src_, many, c.limit, &records), c.result);
    ASSERT_EQ(records.size(), c.kept);
    if (c.kept > 0) {
      EXPECT_EQ(records.back().name, "ENTRY_0" + std::to_string(c.kept - 1 + 900).substr(1) + ".DAT;1");
      EXPECT_TRUE(iso_name_matches(records.back().name, records.back().name.c_str(), records.back().name.size() - 2));
    }
  }
  iso_dir_entry past = many;
  past.data_length = 0xFFFFFFFF;
  std::vector<iso_record> records;
  const iso_source sized{src_.read, src_.context, image_.bytes.size()};
  EXPECT_EQ(iso_read_directory(sized, past, 10, &records), ISO_PAST_END);
  EXPECT_TRUE(records.empty());
}

TEST_F(IsoLookupTest, PathsMatchByComponent) {
  struct Case {
    const char* path;
    const char* record;  // expected record path, or null when the lookup must fail
  };
  const Case CASES[] = {
      {"PSP_GAME/SYSDIR/EBOOT.BIN", "PSP_GAME/SYSDIR/EBOOT.BIN;1"},
      {"psp_game\\sysdir\\eboot.bin", "PSP_GAME/SYSDIR/EBOOT.BIN;1"},
      {"/PSP_GAME//SYSDIR/EBOOT.BIN", "PSP_GAME/SYSDIR/EBOOT.BIN;1"},
      {"PSP_GAME/SYSDIR/EBOOT.BIN/", "PSP_GAME/SYSDIR/EBOOT.BIN;1"},
      {"PSP_GAME/USRDIR/plain.txt", "PSP_GAME/USRDIR/PLAIN.TXT"},
      {"PSP_GAME/SYSDIR", "PSP_GAME/SYSDIR"},
      {"README", "README.;1"},        // ";1" and then the trailing '.' are dropped
      {"README.", nullptr},           // the record's comparable name has no dot left
      {"EBOOT.BIN;1", nullptr},       // the version is not part of the name
      {"PSP_GAME/SYSDIR/EBOOT.BIN/a", nullptr},  // a file in the middle of a path
      {"PSP_GAME/SYSDIR/EBOOT.BI", nullptr},
      {"PSP_GAME/SYSDIR/EBOOT.BINX", nullptr},
      {"NOPE", nullptr},
      {"MANY/ENTRY_000.DAT", "MANY/ENTRY_000.DAT;1"},
      {"MANY/ENTRY_099.DAT", "MANY/ENTRY_099.DAT;1"},  // in the directory's third sector
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    iso_dir_entry e{};
    if (!c.record) {
      EXPECT_EQ(lookup(c.path, &e), -1);
      continue;
    }
    ASSERT_EQ(lookup(c.path, &e), 0);
    EXPECT_EQ(e.extent_sector, test_extent(image_, c.record));
  }
}

TEST_F(IsoLookupTest, EntryCarriesLengthFlagsAndDate) {
  iso_dir_entry e{};
  ASSERT_EQ(lookup("README", &e), 0);
  EXPECT_EQ(e.data_length, 6u);
  EXPECT_EQ(e.is_directory, 0u);
  const u8 date[7] = {126, 12, 18, 20, 30, 15, 4};
  EXPECT_EQ(std::memcmp(e.date, date, 7), 0);
  ASSERT_EQ(lookup("MANY", &e), 0);
  EXPECT_EQ(e.is_directory, 1u);
  EXPECT_EQ(e.data_length, 3u * 2048);  // 100 records of 48 bytes, 42 to a sector
  const std::string contents(image_.bytes.begin() + test_extent(image_, "README.;1") * 2048,
                             image_.bytes.begin() + test_extent(image_, "README.;1") * 2048 + 6);
  EXPECT_EQ(contents, "readme");
}

TEST(IsoVolume, RefusesWhatIsNotAPrimaryDescriptor) {
  const std::vector<u8> good = build_test_iso(sample_tree()).bytes;
  struct Case {
    const char* what;
    std::size_t offset;
    u8 value;
    std::size_t truncate_to;  // 0: keep the size
  };
  const Case CASES[] = {
      {"boot record", 0x8000, 0, 0},
      {"terminator", 0x8000, 255, 0},
      {"supplementary", 0x8000, 2, 0},
      {"identifier", 0x8005, '2', 0},
      {"short image", 0, 0, 0x8000 + 2047},
      {"empty image", 0, 0, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::vector<u8> bytes = good;
    if (c.truncate_to) bytes.resize(c.truncate_to);
    else bytes[c.offset] = c.value;
    iso_dir_entry root{};
    EXPECT_EQ(iso_read_volume(memory_iso_source(&bytes), &root), -1);
  }
  iso_dir_entry root{};
  EXPECT_EQ(iso_read_volume(memory_iso_source(&good), &root), 0);
}

// Counts and bounds every read the reader makes.
struct counting_source {
  const std::vector<u8>* bytes;
  u64 reads = 0;
  bool out_of_image = false;
};
bool counting_read(void* context, u64 offset, void* out, std::size_t size) {
  auto* c = static_cast<counting_source*>(context);
  ++c->reads;
  if (offset > c->bytes->size() || size > c->bytes->size() - offset) {
    c->out_of_image = true;
    return false;
  }
  std::memcpy(out, c->bytes->data() + offset, size);
  return true;
}

class IsoHostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = build_test_iso(test_dir("", {test_file("A.BIN;1", bytes_of("a")), test_dir("D", {})}));
    root_sector_ = image_.bytes.data() + 18 * 2048;
  }
  int lookup(const char* path) {
    counting_source c{&image_.bytes};
    iso_dir_entry root{}, e{};
    const iso_source source{counting_read, &c, sized_ ? image_.bytes.size() : UINT64_MAX};
    if (iso_read_volume(source, &root) != 0) return -2;
    const int r = iso_lookup(source, root, path, &e);
    reads_ = c.reads;
    return r;
  }
  // The root's third record (after "." and ".."): A.BIN;1.
  u8* first_child() { return root_sector_ + 34 + 34; }

  iso_test_image image_;
  u8* root_sector_ = nullptr;
  u64 reads_ = 0;
  bool sized_ = true;  // the source tells the image's size, as the file manager's does
};

TEST_F(IsoHostileTest, NameRunningPastItsRecordIsNotLookedAt) {
  ASSERT_EQ(lookup("A.BIN"), 0);
  first_child()[32] = 200;  // name length beyond the 40-byte record
  EXPECT_EQ(lookup("A.BIN"), -1);
}

TEST_F(IsoHostileTest, RecordCrossingTheSectorEndIsNotLookedAt) {
  // Fillers from byte 68 so that A.BIN;1 starts at 2,008: its name ends inside the sector, but a
  // record length of 60 would carry the record past it.
  image_ = build_test_iso(test_dir("", {}));
  u8* sector = image_.bytes.data() + 18 * 2048;
  u32 pos = 68;
  for (u32 len : {250u, 250u, 250u, 250u, 250u, 250u, 250u, 190u}) {
    sector[pos] = static_cast<u8>(len);
    sector[pos + 32] = 1;
    sector[pos + 33] = 'Z';
    pos += len;
  }
  ASSERT_EQ(pos, 2008u);
  u8* last = sector + pos;
  std::memcpy(last, sector, 33);  // the fields of ".", then renamed
  last[25] = 0;
  last[32] = 7;
  std::memcpy(last + 33, "A.BIN;1", 7);
  last[0] = 40;
  EXPECT_EQ(lookup("A.BIN"), 0);
  last[0] = 60;
  EXPECT_EQ(lookup("A.BIN"), -1);
}

TEST_F(IsoHostileTest, HugeOrMisplacedDirectoriesFailWithinTheImage) {
  struct Case {
    const char* what;
    u32 extent;
    u32 length;
  };
  const u32 image_sectors = static_cast<u32>(image_.bytes.size() / 2048);
  const Case CASES[] = {
      {"length 4 GiB - 1", 18, 0xFFFFFFFF},
      {"extent past the image", image_sectors + 5, 2048},
      {"extent at the top of the sector range", 0xFFFFFFFF, 0xFFFFFFFF},
      {"zero length", 18, 0},
  };
  for (const bool sized : {false, true}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(std::string(c.what) + (sized ? ", size known" : ", size unknown"));
      SetUp();
      sized_ = sized;
      u8* rec = image_.bytes.data() + 16 * 2048 + 156;
      for (int i = 0; i < 4; ++i) {
        rec[2 + i] = static_cast<u8>(c.extent >> (8 * i));
        rec[10 + i] = static_cast<u8>(c.length >> (8 * i));
      }
      EXPECT_EQ(lookup("NOT_THERE"), -1);
      // Knowing the size, only the descriptor is read; else at most one read past the image
      // ends the walk.
      EXPECT_LE(reads_, sized ? 1u : image_sectors + 2u);
    }
  }
}

// A miss reads each sector of the directory once, and no sector past its length; the records of
// the directory itself and of its parent answer to no name, not even to their one-byte names.
TEST_F(IsoHostileTest, AMissReadsTheDirectoryOnceAndSkipsItsOwnRecords) {
  EXPECT_EQ(lookup("NOT_THERE"), -1);
  EXPECT_EQ(reads_, 2u);  // the descriptor and the root's one sector
  EXPECT_EQ(lookup("\x01"), -1);
  EXPECT_EQ(lookup("D/\x01/A.BIN"), -1);
}

// A subdirectory claiming more than the image holds is refused without reading it, so each
// missed lookup below it costs the walk down to it, not a read to the image's end.
TEST_F(IsoHostileTest, AnOversizedSubdirectoryIsRefusedUnread) {
  u8* d = first_child() + first_child()[0];
  ASSERT_EQ(d[33], 'D');
  for (int i = 0; i < 4; ++i) d[10 + i] = 0xFF;
  EXPECT_EQ(lookup("D/NOT_THERE"), -1);
  EXPECT_EQ(reads_, 2u);  // the descriptor and the root's sector
  EXPECT_EQ(lookup("A.BIN"), 0);
}

TEST_F(IsoHostileTest, SelfReferencingDirectoriesStayBounded) {
  // D's record points back at the root: every component re-walks the root, once.
  u8* d = first_child() + first_child()[0];
  ASSERT_EQ(d[33], 'D');
  std::memcpy(d + 2, root_sector_ + 2, 8);
  std::string path;
  for (int i = 0; i < 200; ++i) path += "D/";
  path += "A.BIN";
  EXPECT_EQ(lookup(path.c_str()), 0);
  EXPECT_EQ(reads_, 1u + 201u);  // the descriptor, then one sector per component
}

TEST_F(IsoHostileTest, PartialLastSectorCountsOnlyToTheDataLength) {
  u8* rec = image_.bytes.data() + 16 * 2048 + 156;
  rec[10] = 68;  // the root's length covers "." and ".." only
  rec[11] = 0;
  EXPECT_EQ(lookup("A.BIN"), -1);
  rec[10] = 68 + 40;
  EXPECT_EQ(lookup("A.BIN"), 0);
}

}  // namespace
