// The main of a fuzz target built without libFuzzer (GCC, every test run): the target's
// LLVMFuzzerTestOneInput is fed each file of the corpus, then inputs made by mutating those
// files with a fixed-seed generator, so a run is the same on every machine and a failure can be
// replayed. It ends on the first crash or sanitizer report like the real fuzzer would.
//
//   <target> [--runs N] [--seconds S] [--seed X] PATH...
//
// PATH is a file or a folder (its regular files, in name order). --runs is the number of
// mutated inputs (default 10,000); --seconds bounds the mutated runs' time (default 60).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Inputs past this are cut when mutation grows them: parsers are fuzzed on small inputs.
constexpr std::size_t MAX_INPUT_BYTES = 64 * 1024;

std::uint64_t s_rng = 0x2545F4914F6CDD1Dull;

std::uint32_t next_rand() {
  s_rng ^= s_rng << 13;
  s_rng ^= s_rng >> 7;
  s_rng ^= s_rng << 17;
  return static_cast<std::uint32_t>(s_rng >> 11);
}

std::size_t below(std::size_t n) { return n ? next_rand() % n : 0; }

bool read_whole(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return false;
  out.clear();
  std::uint8_t chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && out.size() < MAX_INPUT_BYTES)
    out.insert(out.end(), chunk, chunk + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (out.size() > MAX_INPUT_BYTES) out.resize(MAX_INPUT_BYTES);
  return ok;
}

// Values that sit on the edges parsers test: sizes, counts and offsets at 0, the sign bit and
// all ones, in both byte orders.
void put_interesting(std::vector<std::uint8_t>& in, std::size_t at) {
  static constexpr std::uint32_t VALUES[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
                                             0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x800, 0x1000};
  const std::uint32_t v = VALUES[below(std::size(VALUES))];
  const std::size_t width = std::size_t{1} << below(3);  // 1, 2 or 4 bytes
  const bool big = next_rand() & 1;
  for (std::size_t i = 0; i < width && at + i < in.size(); ++i) {
    const std::size_t shift = 8 * (big ? width - 1 - i : i);
    in[at + i] = static_cast<std::uint8_t>(v >> shift);
  }
}

void mutate(std::vector<std::uint8_t>& in, const std::vector<std::vector<std::uint8_t>>& seeds) {
  const int edits = 1 + static_cast<int>(below(8));
  for (int i = 0; i < edits; ++i) {
    if (in.empty()) {
      in.push_back(static_cast<std::uint8_t>(next_rand()));
      continue;
    }
    const std::size_t at = below(in.size());
    const auto where = in.begin() + static_cast<std::ptrdiff_t>(at);
    switch (below(9)) {
      case 0: in[at] = static_cast<std::uint8_t>(next_rand()); break;
      case 1: in[at] ^= static_cast<std::uint8_t>(1u << below(8)); break;
      case 2: in.erase(where, where + static_cast<std::ptrdiff_t>(std::min(in.size() - at, 1 + below(16)))); break;
      case 3: in.insert(where, 1 + below(8), static_cast<std::uint8_t>(next_rand())); break;
      case 4: put_interesting(in, at); break;
      case 5: in.resize(at); break;
      case 6: {  // a copy of one stretch of the input elsewhere in it
        const std::size_t from = below(in.size()), len = std::min(in.size() - from, 1 + below(64));
        const std::vector<std::uint8_t> piece(in.begin() + static_cast<std::ptrdiff_t>(from),
                                              in.begin() + static_cast<std::ptrdiff_t>(from + len));
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(below(in.size() + 1)), piece.begin(), piece.end());
        break;
      }
      case 7: {  // the tail of another seed in place of this one's
        const std::vector<std::uint8_t>& other = seeds[below(seeds.size())];
        if (other.empty()) break;
        const std::size_t from = below(other.size());
        in.resize(at);
        in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
      default: {  // text parsers: a line break, a separator or a digit run
        static constexpr char TEXT[] = "\n\r=:;,[]#\" \t0123456789-";
        in.insert(where, static_cast<std::uint8_t>(TEXT[below(sizeof TEXT - 1)]));
        break;
      }
    }
  }
  if (in.size() > MAX_INPUT_BYTES) in.resize(MAX_INPUT_BYTES);
}

int usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--seed X] PATH...\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  double seconds = 60;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const bool valued = i + 1 < argc;
    if (std::strcmp(argv[i], "--runs") == 0 && valued) {
      runs = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seconds") == 0 && valued) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--seed") == 0 && valued) {
      s_rng = std::strtoull(argv[++i], nullptr, 0) | 1;
    } else if (argv[i][0] == '-') {
      return usage(argv[0]);
    } else {
      paths.emplace_back(argv[i]);
    }
  }
  if (runs < 0 || !(seconds >= 0)) return usage(argv[0]);

  std::vector<std::filesystem::path> files;
  for (const auto& p : paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      std::vector<std::filesystem::path> found;
      for (const auto& e : std::filesystem::directory_iterator(p, ec))
        if (e.is_regular_file(ec)) found.push_back(e.path());
      if (ec) {
        std::fprintf(stderr, "%s: cannot list %s: %s\n", argv[0], p.string().c_str(), ec.message().c_str());
        return 1;
      }
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(p);
    }
  }

  std::vector<std::vector<std::uint8_t>> seeds;
  for (const auto& f : files) {
    std::vector<std::uint8_t> in;
    if (!read_whole(f, in)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], f.string().c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(in.data(), in.size());
    seeds.push_back(std::move(in));
  }
  if (seeds.empty()) seeds.emplace_back();

  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  std::vector<std::uint8_t> in;
  for (; done < runs; ++done) {
    if ((done & 255) == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      break;
    in = seeds[static_cast<std::size_t>(done) % seeds.size()];
    mutate(in, seeds);
    LLVMFuzzerTestOneInput(in.data(), in.size());
  }
  std::printf("%s: %zu corpus files and %ld mutated inputs, no fault\n", argv[0], files.size(), done);
  return 0;
}
