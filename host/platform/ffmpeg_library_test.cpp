// The FFmpeg library check's texts: every library that cannot be loaded is named at once, each
// with a reason a reader can act on (on Windows a damaged DLL's own name in the system's words,
// never a raw insert, and advice to replace it rather than to copy it where it already is).
#include "host/platform/ffmpeg_library.h"

#include <gtest/gtest.h>

#include <string>

#include "host/platform/process.h"

#ifdef _WIN32
#include "host/platform/win32_internal.h"
#endif

namespace {

#ifdef _WIN32
constexpr const char* MISSING[] = {"skql-test-none-1.dll", "skql-test-none-2.dll", "skql-test-none-3.dll"};

// A file beside the test program (where the check looks), removed at the end.
class beside_program {
 public:
  beside_program(const std::string& name, const std::string& bytes) : name_(name) {
    wchar_t exe[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 4);
    path_ = std::wstring(exe, n);
    path_ = path_.substr(0, path_.find_last_of(L"\\/") + 1) + platform::win32::widen(name);
    const HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  ~beside_program() { DeleteFileW(path_.c_str()); }
  beside_program(const beside_program&) = delete;
  beside_program& operator=(const beside_program&) = delete;

 private:
  std::string name_;
  std::wstring path_;
};
#else
constexpr const char* MISSING[] = {"libskql-test-none.so.1", "libskql-test-none.so.2", "libskql-test-none.so.3"};
#endif

TEST(FfmpegLibraries, EveryMissingLibraryIsNamed) {
  struct Case {
    std::size_t count;
    const char* windows;  // the whole text on Windows
  };
  const Case CASES[] = {
      {1, "cannot load skql-test-none-1.dll: not next to the program (copy it there)"},
      {2, "cannot load skql-test-none-1.dll and skql-test-none-2.dll: not next to the program (copy them there)"},
      {3, "cannot load skql-test-none-1.dll, skql-test-none-2.dll and skql-test-none-3.dll: not next to the program "
          "(copy them there)"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    std::string why;
    const bool present = c.count == 1   ? platform::ffmpeg::libraries_present({MISSING[0]}, &why)
                         : c.count == 2 ? platform::ffmpeg::libraries_present({MISSING[0], MISSING[1]}, &why)
                                        : platform::ffmpeg::libraries_present({MISSING[0], MISSING[1], MISSING[2]}, &why);
    EXPECT_FALSE(present);
#ifdef _WIN32
    EXPECT_EQ(why, c.windows);
#else
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(why.find(std::string("cannot load ") + MISSING[i] + ": ") != std::string::npos, i < c.count) << why;
#endif
  }
  std::string untouched = "as it was";
  EXPECT_FALSE(platform::ffmpeg::libraries_present({MISSING[0]}, nullptr));
  EXPECT_TRUE(platform::ffmpeg::libraries_present({}, &untouched));
  EXPECT_EQ(untouched, "as it was");
}

#ifdef _WIN32
// A DLL that is there but that the system cannot take: its own name in the system's words, and
// the advice to replace it; a missing one beside it is named in the same text.
TEST(FfmpegLibraries, ADamagedDllIsNamedWithTheSystemsReason) {
  const std::string name = "skql-test-damaged-" + std::to_string(platform::process_id()) + ".dll";
  const beside_program damaged(name, "MZ this is no DLL, only a few bytes of text");
  std::string why;
  EXPECT_FALSE(platform::ffmpeg::libraries_present({MISSING[0], name.c_str()}, &why));
  const std::string missing_part = "cannot load skql-test-none-1.dll: not next to the program (copy it there); ";
  ASSERT_EQ(why.rfind(missing_part, 0), 0u) << why;
  const std::string damaged_part = why.substr(missing_part.size());
  EXPECT_EQ(damaged_part.rfind("cannot load " + name + ": ", 0), 0u) << why;
  EXPECT_NE(damaged_part.find(name, ("cannot load " + name).size()), std::string::npos) << why;  // in the reason too
  EXPECT_EQ(why.find('%'), std::string::npos) << why;
  EXPECT_NE(why.find("(the file is damaged or not a 64-bit Windows DLL: replace it)"), std::string::npos) << why;
  EXPECT_EQ(damaged_part.find("copy it"), std::string::npos) << why;
  std::string error;
  EXPECT_EQ(platform::ffmpeg::open_library(name.c_str(), &error), nullptr);
  EXPECT_EQ(error, damaged_part);

  // One that loads (this program's own image under a DLL's name) is not named at all.
  wchar_t exe[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 4);
  std::string image;
  const HANDLE own = CreateFileW(std::wstring(exe, n).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(own, INVALID_HANDLE_VALUE);
  image.resize(GetFileSize(own, nullptr));
  DWORD got = 0;
  ReadFile(own, image.data(), static_cast<DWORD>(image.size()), &got, nullptr);
  CloseHandle(own);
  ASSERT_EQ(got, image.size());
  const std::string good = "skql-test-good-" + std::to_string(platform::process_id()) + ".dll";
  const beside_program loads(good, image);
  why.clear();
  EXPECT_FALSE(platform::ffmpeg::libraries_present({good.c_str(), MISSING[0]}, &why));
  EXPECT_EQ(why, "cannot load skql-test-none-1.dll: not next to the program (copy it there)");
  std::string untouched = "as it was";
  EXPECT_TRUE(platform::ffmpeg::libraries_present({good.c_str()}, &untouched));
  EXPECT_EQ(untouched, "as it was");
}
#endif

}  // namespace
