/*
 * Drives FileDialog through its static calls, with no window: filters are set, a load dialog is
 * shown, and a path is offered or the dialog cancelled. A path the filter refuses leaves the
 * dialog open; an accepted one closes it and is kept as the result. That state is shared by the
 * whole process, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileDialog.h"

using engine::FileDialog;
using engine::FileFilter;
using engine::LoadDialogRequest;

namespace {

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { FileDialog::Reset(); }
  void TearDown() override { FileDialog::Reset(); }
};

TEST_F(FileDialogTest, OnlyTheFilterInForceIsOffered) {
  FileDialog::SetFilters({{"Text", {"txt"}}, {"Pictures", {"png", "jpg"}}});
  EXPECT_FALSE(FileDialog::SetDefaultFilter("gif"));
  EXPECT_EQ(FileDialog::DefaultFilterIndex(), -1);
  // Extensions match whatever their case, and any extension of a group selects the whole group:
  // jpg is in the second one, hence index 1.
  ASSERT_TRUE(FileDialog::SetDefaultFilter("JPG"));
  EXPECT_EQ(FileDialog::DefaultFilterIndex(), 1);

  FileDialog::ShowLoadDialog({});
  struct Case {
    std::string path;
    bool taken;
  };
  // All cases go to the same open dialog, so the accepted path must come last, as it closes it.
  for (const Case& c :
       {Case{"", false}, Case{"/home/a/notes.txt", false}, Case{"/home/a/png", false},
        Case{"/home/a.png/file", false}, Case{"/home/a/.png", false}, Case{"/home/a/face.PNG", true}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileDialog::Choose(c.path), c.taken);
    EXPECT_EQ(FileDialog::IsOpen(), !c.taken);
  }
  EXPECT_TRUE(FileDialog::Succeeded());
  EXPECT_EQ(FileDialog::ChosenPaths(), std::vector<std::string>{"/home/a/face.PNG"});

  // New filters clear the default: any of them is offered.
  FileDialog::SetFilters({{"Text", {"txt"}}});
  EXPECT_EQ(FileDialog::DefaultFilterIndex(), -1);
  FileDialog::ShowLoadDialog({});
  EXPECT_TRUE(FileDialog::Choose("b.txt"));
}

TEST_F(FileDialogTest, CancelAndReplacementEndWithoutAChoice) {
  EXPECT_FALSE(FileDialog::Choose("a.png")) << "no dialog open";
  LoadDialogRequest request;
  request.title = "Pick";
  FileDialog::ShowLoadDialog(request);
  EXPECT_EQ(FileDialog::Request().title, "Pick");
  FileDialog::Cancel();
  EXPECT_FALSE(FileDialog::IsOpen());
  EXPECT_FALSE(FileDialog::Succeeded());
  EXPECT_TRUE(FileDialog::ChosenPaths().empty());

  FileDialog::ShowLoadDialog({});
  ASSERT_TRUE(FileDialog::Choose("a.png"));
  FileDialog::ShowLoadDialog({});
  EXPECT_FALSE(FileDialog::Succeeded()) << "an open dialog holds no earlier choice";
  // Shown while the previous dialog is still open, which replaces it.
  FileDialog::ShowLoadDialog({});
  EXPECT_TRUE(FileDialog::IsOpen());
  EXPECT_FALSE(FileDialog::Succeeded());
}

}  // namespace
