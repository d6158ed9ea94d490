// The File menu's commands around the map: the recently used maps, the picture of the map view
// and Exit, on the editor of a real map control.
#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/strings.h"
#include "model/units.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/menus/command_menu.h"

namespace vkn::test {
namespace {

class EditorFileMenuTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (IsSkipped()) return;
    // One folder per test and process: ctest runs the tests of this suite side by side, and
    // other builds of the tree may run them at the same time.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("vkn-file-menu-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    EditorTest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  // Save As, answering the file dialog with name in the scratch folder.
  std::string SaveAs(const std::string& name) {
    const std::string path = (folder_ / name).string();
    prompts().ExpectFileDialog("", path);
    window().DoCommand(cmd::kSaveMapAs);
    return path;
  }
  // The File menu's recent-map items as they show: caption, or "" when hidden.
  std::vector<std::string> RecentItems() {
    std::vector<std::string> items;
    for (int id = cmd::kRecentMapFirst; id <= cmd::kRecentMapLast; ++id) {
      const QList<QAction*> actions = window().MainMenu()->ActionsOf(id);
      items.push_back(actions.isEmpty() || !actions.front()->isVisible()
                          ? ""
                          : actions.front()->text().toStdString());
    }
    return items;
  }

  std::filesystem::path folder_;
};

TEST_F(EditorFileMenuTest, MapsSavedOrOpenedLeadTheRecentListAndReopenFromIt) {
  OpenEditor();
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"", "", "", ""}));
  map().Units().Add(2, 2, 1, 1, 2, "First");
  const std::string first = SaveAs("first.vkm");
  map().Units().Add(4, 4, 1, 1, 2, "Second");
  SaveAs("second.vkm");
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 second.vkm", "&2 first.vkm", "", ""}));

  window().DoCommand(cmd::kRecentMapFirst + 1);
  EXPECT_EQ(map().MapFilePath(), first);
  EXPECT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 first.vkm", "&2 second.vkm", "", ""}));
  // The list is the settings' and outlives the control.
  EXPECT_EQ(services_.settings.Read("Vornak", "Settings", "RecentMap1"), first);

  // While a run goes on, the recent maps wait as Open Map does.
  map().Run(false);
  EXPECT_FALSE(window().CommandEnabled(cmd::kRecentMapFirst));
  map().Abort();
  EXPECT_EQ(window().CommandEnabled(cmd::kRecentMapFirst), window().CommandEnabled(cmd::kOpenMap));
}

TEST_F(EditorFileMenuTest, AMapThatIsGoneIsReportedAndLeavesTheList) {
  OpenEditor();
  const std::string first = SaveAs("first.vkm");
  const std::string second = SaveAs("second.vkm");
  std::filesystem::remove(first);
  prompts().ExpectMessageBox(LoadString(190), plat::ID_OK);
  window().DoCommand(cmd::kRecentMapFirst + 1);
  EXPECT_EQ(map().MapFilePath(), second);
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 second.vkm", "", "", ""}));
}

TEST_F(EditorFileMenuTest, CtrlQClosesTheWindow) {
  OpenEditor();
  ASSERT_TRUE(widget_->isVisible());
  QTest::keyClick(widget_->MapView(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(widget_->isVisible());
}

// The picture holds the pixels the view shows, which vkncli render paints for the same part of
// the same map.
TEST_F(EditorFileMenuTest, ThePictureOfTheViewIsTheOneVkncliRenders) {
  OpenEditor();
  for (int i = 0; i < 6; ++i) map().Units().Add(1 + 2 * i, 1 + i, 1, 1, 1 + i % 3, "");
  map().SetViewPos(40, 24);
  Click({3, 2});  // a selected unit, whose frame is the view's and not the map's
  ASSERT_EQ(map().SelectionList().Count(), 1);
  Settle();
  const MapState& s = map().State();
  const UnitPtr selected = map().SelectionList().Items().front();
  const int frameX = selected->GetState().PixelLeft - s.ViewX;
  const int frameY = selected->GetState().PixelTop - s.ViewY + 5;
  ASSERT_EQ(gdi::GetPixel(map().ViewDC(), frameX, frameY), selected->GetState().Color);
  const std::string mapFile = SaveAs("picture.vkm");
  const std::string picture = (folder_ / "picture.png").string();
  prompts().ExpectFileDialog("", picture);
  window().DoCommand(cmd::kSaveMapPicture);
  ASSERT_EQ(prompts().Shown().size(), 2u);
  EXPECT_EQ(prompts().Shown().back().file.proposedFile, (folder_ / "picture.png").string());

  const gdi::HBITMAP view = map().ViewBitmap();
  const QImage saved(QString::fromStdString(picture));
  ASSERT_EQ(saved.size(), QSize(view->width, view->height));
  const QRgb marked = saved.pixel(frameX, frameY);
  EXPECT_NE(gdi::RGB(qRed(marked), qGreen(marked), qBlue(marked)), selected->GetState().Color);
  // The view keeps its selection.
  EXPECT_EQ(gdi::GetPixel(map().ViewDC(), frameX, frameY), selected->GetState().Color);

  const std::string rules = (folder_ / "rules.vkf").string();
  std::ofstream(rules) << kEditorRunConfig;
  const std::string rendered = (folder_ / "rendered.png").string();
  QProcess cli;
  cli.start(QString::fromStdString(services_.libraries.ProgramFolder() + "/vkncli"),
            {"render", QString::fromStdString(mapFile), QString::fromStdString(rendered),
             "--config", QString::fromStdString(rules), "--view",
             QString("%1,%2,%3,%4").arg(s.ViewX).arg(s.ViewY).arg(view->width).arg(view->height)});
  ASSERT_TRUE(cli.waitForFinished(60000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32),
            saved.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace vkn::test
