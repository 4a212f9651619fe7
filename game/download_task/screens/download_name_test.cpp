/*
 * Runs dl_download_file_name on a table of link targets and checks that the returned address is
 * the target's start plus the expected offset.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

using DownloadNameTest = PageViewTest;

TEST_F(DownloadNameTest, PartAfterTheLastSlashOrColon) {
  struct Case {
    const char* target;
    u32 offset;
  };
  // A target ending in a separator, such as "dir/", yields the address of its terminating zero.
  const Case cases[] = {{"http://host/dir/file.bin", 16}, {"a:b/c:d", 6}, {"name", 0}, {"", 0},
                        {"dir/", 4},                      {"/x", 1},      {":", 1}};
  for (const Case& c : cases) {
    element(7, 2, 1, 0, 0, 1, 1);
    const u32 text = target(7, c.target);
    ts16(DL_TASK_STATE_LINK_ELEMENT, 7);
    call(dl::dl_download_file_name::address);
    EXPECT_EQ(reg(R_V0), text + c.offset) << c.target;
  }
}
