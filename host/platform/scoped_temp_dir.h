// Test support: a fresh folder under $TMPDIR (else the system's temporary folder: /tmp, or
// %TEMP% on Windows) that is removed with everything in it when the object goes, so parallel and
// repeated runs never share or leave files behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace platform {

class scoped_temp_dir {
 public:
  explicit scoped_temp_dir(const char* prefix = "skql_test") {
    const char* env = std::getenv("TMPDIR");
    std::error_code ec;
    std::string base = env && *env ? env : std::filesystem::temp_directory_path(ec).generic_string();
    if (base.empty()) base = "/tmp";
    while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 pick(seed() ^ (static_cast<std::uint64_t>(seed()) << 32));
    // A name nobody holds yet: create_directory fails on one that exists.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::string name = base + "/" + prefix + "_";
      for (int i = 0; i < 6; ++i) name += LETTERS[pick() % (sizeof LETTERS - 1)];
      if (std::filesystem::create_directory(name, ec)) path_ = name;
    }
  }
  ~scoped_temp_dir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  scoped_temp_dir(const scoped_temp_dir&) = delete;
  scoped_temp_dir& operator=(const scoped_temp_dir&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace platform
