// The open-file dialog over stand-in dialog programs on PATH: which program runs with which
// arguments, and what its exit status and output make of the answer.
#include "host/platform/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "host/platform/scoped_temp_dir.h"

namespace {

struct Answer {
  std::mutex mutex;
  bool called = false;
  bool null = false;
  std::string path;
};

void answered(void* user, const char* path) {
  Answer* answer = static_cast<Answer*>(user);
  std::lock_guard<std::mutex> lock(answer->mutex);
  answer->called = true;
  answer->null = path == nullptr;
  answer->path = path ? path : "";
}

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    ASSERT_FALSE(dir_.path().empty());
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // A dialog program `name` in folder `folder` that writes its arguments, one a line, beside
  // itself, then prints `output` and exits with `status`.
  void program(const std::string& folder, const std::string& name, const std::string& output, int status) {
    std::filesystem::create_directories(dir_ / folder);
    const std::string path = dir_ / (folder + "/" + name);
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/" << name << ".args\"\nprintf '" << output
                        << "'\nexit " << status << "\n";
    chmod(path.c_str(), 0700);
  }
  std::string args_of(const std::string& folder, const std::string& name) {
    std::ifstream in(dir_ / (folder + "/" + name + ".args"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Opens the dialog with two filters and waits for its answer (bounded).
  bool open_and_wait(Answer& answer) {
    const std::vector<platform::file_filter> filters = {{"PSP disc image", "iso;;cso"}, {"All files", "*"}};
    if (!platform::open_file_dialog(filters, answered, &answer)) return false;
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(answer.mutex);
        if (answer.called) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the dialog never answered";
    return true;
  }

  platform::scoped_temp_dir dir_{"skql_dialog"};
  std::string saved_path_;
};

TEST_F(FileDialog, WithoutADialogProgramNothingOpens) {
  program("other", "zenity-not", "/x\n", 0);
  // Empty entries and a folder without the programs are passed over.
  setenv("PATH", (":" + (dir_ / "other") + "::").c_str(), 1);
  Answer answer;
  EXPECT_FALSE(open_and_wait(answer));
  EXPECT_FALSE(answer.called);
}

TEST_F(FileDialog, ZenityIsPreferredAndItsFirstLineIsThePath) {
  program("a", "kdialog", "/from/kdialog\n", 0);
  program("b", "zenity", "/games/my disc.iso\nsecond line\n", 0);
  setenv("PATH", ((dir_ / "a") + ":" + (dir_ / "b")).c_str(), 1);
  Answer answer;
  ASSERT_TRUE(open_and_wait(answer));
  EXPECT_FALSE(answer.null);
  EXPECT_EQ(answer.path, "/games/my disc.iso");
  EXPECT_EQ(args_of("b", "zenity"),
            "--file-selection\n--file-filter=PSP disc image | *.iso *.cso\n--file-filter=All files | *\n");
  EXPECT_EQ(args_of("a", "kdialog"), "");  // never ran
}

TEST_F(FileDialog, KdialogGetsOneFilterList) {
  program("k", "kdialog", "/from/kdialog", 0);  // no line feed at the end
  setenv("PATH", (dir_ / "k").c_str(), 1);
  Answer answer;
  ASSERT_TRUE(open_and_wait(answer));
  EXPECT_EQ(answer.path, "/from/kdialog");
  EXPECT_EQ(args_of("k", "kdialog"), "--getopenfilename\n.\n*.iso *.cso|PSP disc image\n*|All files\n");
}

TEST_F(FileDialog, ACancelOrAnEmptyAnswerIsNoPath) {
  struct Case {
    const char* output;
    int status;
  } const CASES[] = {{"/picked\n", 1}, {"", 0}, {"\nlater\n", 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.output);
    program("z", "zenity", c.output, c.status);
    setenv("PATH", (dir_ / "z").c_str(), 1);
    Answer answer;
    ASSERT_TRUE(open_and_wait(answer));
    EXPECT_TRUE(answer.null);
  }
}

}  // namespace
