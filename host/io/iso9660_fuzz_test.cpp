// Random mutations of ISO 9660 images against the reader: at least 100,000 mutated images per
// run, each looked up along several paths. Built with the asan preset this is the sanitizer
// fuzz; in every build it checks that no read leaves the image and that a lookup's reads stay
// bounded by the sectors a well-formed walk could touch.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/io/iso9660.h"
#include "host/io/iso_test_image.h"
#include "host/platform/file.h"

namespace {

struct bounded_source {
  const std::vector<u8>* bytes;
  std::size_t visible;  // the image's length as the reader sees it (truncation)
  u64 reads = 0;
};

bool bounded_read(void* context, u64 offset, void* out, std::size_t size) {
  auto* s = static_cast<bounded_source*>(context);
  ++s->reads;
  if (offset > s->visible || size > s->visible - offset) return false;
  std::memcpy(out, s->bytes->data() + offset, size);
  return true;
}

iso_test_node fuzz_tree() {
  std::vector<iso_test_node> many;
  for (int i = 0; i < 60; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%02d.DAT;1", i);
    many.push_back(test_file(name, std::vector<u8>(static_cast<std::size_t>(i), 0x5A)));
  }
  return test_dir("", {
      test_dir("PSP_GAME", {test_dir("SYSDIR", {test_file("EBOOT.BIN;1", {1, 2, 3})}),
                            test_dir("USRDIR", {test_file("DATA.BIN", {4}), test_dir("DEEP", {})})}),
      test_file("README.;1", {5}),
      test_dir("MANY", many),
  });
}

const char* const PATHS[] = {
    "PSP_GAME/SYSDIR/EBOOT.BIN", "psp_game\\usrdir\\data.bin", "MANY/F59.DAT",
    "README", "PSP_GAME/USRDIR/DEEP/X/Y", "",
};

// Mutates `image` in place, `count` times; the undo log restores it afterwards, so one copy
// of the seed serves every iteration.
struct mutator {
  std::mt19937_64 rng;
  std::vector<std::pair<std::size_t, u8>> undo;

  void mutate(std::vector<u8>& image, std::size_t hot_begin, std::size_t hot_end, int count) {
    for (int i = 0; i < count; ++i) {
      // Most mutations land where the reader looks: the descriptor and the directories.
      const bool hot = rng() % 8 != 0;
      const std::size_t at = hot ? hot_begin + rng() % (hot_end - hot_begin) : rng() % image.size();
      undo.emplace_back(at, image[at]);
      switch (rng() % 5) {
        case 0: image[at] = static_cast<u8>(rng()); break;
        case 1: image[at] ^= static_cast<u8>(1u << (rng() % 8)); break;
        case 2: image[at] = 0; break;
        case 3: image[at] = 0xFF; break;
        default: image[at] = static_cast<u8>(image[at] + 1 - 2 * (rng() % 2)); break;
      }
    }
  }
  void restore(std::vector<u8>& image) {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) image[it->first] = it->second;
    undo.clear();
  }
};

// Runs `iterations` mutated copies of `seed`; returns how many still had a readable volume.
u64 fuzz(std::vector<u8>& seed, std::size_t hot_end, u64 iterations, u64 rng_seed) {
  const std::vector<u8> original = seed;
  mutator m{std::mt19937_64(rng_seed), {}};
  u64 readable = 0;
  for (u64 it = 0; it < iterations; ++it) {
    m.mutate(seed, 16 * ISO_SECTOR_SIZE, hot_end, 1 + static_cast<int>(m.rng() % 8));
    bounded_source src{&seed, seed.size()};
    if (m.rng() % 16 == 0) src.visible = m.rng() % seed.size();
    iso_dir_entry root{};
    if (iso_read_volume(iso_source{bounded_read, &src}, &root) == 0) {
      ++readable;
      for (const char* path : PATHS) {
        src.reads = 0;
        iso_dir_entry e{};
        iso_lookup(iso_source{bounded_read, &src}, root, path, &e);
        // Each component walks one directory, and a directory cannot span more sectors than
        // the image has (the first read past its end fails the lookup).
        const u64 bound = 8 * (seed.size() / ISO_SECTOR_SIZE + 1);
        if (src.reads > bound) {
          ADD_FAILURE() << "iteration " << it << ": " << src.reads << " reads for \"" << path << "\"";
          return readable;
        }
      }
    }
    m.restore(seed);
  }
  EXPECT_EQ(seed, original);
  return readable;
}

TEST(IsoFuzz, MutatedSynthesizedImagesStayInBounds) {
  std::vector<u8> image = build_test_iso(fuzz_tree()).bytes;
  // Directories are laid out first, from sector 18; the files follow.
  const std::size_t hot_end = 28 * ISO_SECTOR_SIZE;
  ASSERT_LT(hot_end, image.size());
  const u64 readable = fuzz(image, hot_end, 100000, 0x15090660);
  // The mutations must not all break the descriptor, or the walks would go untested.
  EXPECT_GT(readable, 50000u);
}

TEST(IsoFuzz, MutatedXorrisoImagesStayInBounds) {
  const std::string disc = SKQL_IO_TEST_DISC;
  if (disc.empty()) GTEST_SKIP() << "no test images: xorriso or python3 was not found when the build was configured";
  for (const char* name : {"versioned.iso", "plain.iso"}) {
    SCOPED_TRACE(name);
    auto bytes = platform::read_file(disc + "/" + name);
    ASSERT_TRUE(bytes.has_value());
    // xorriso puts its directories within the first hundred sectors of a small image.
    const u64 readable = fuzz(*bytes, 100 * ISO_SECTOR_SIZE, 20000, 0xD15C0000u + bytes->size());
    EXPECT_GT(readable, 5000u);
  }
}

}  // namespace
