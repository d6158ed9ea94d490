// The standalone host form: caption, its map control filling the client area on every resize,
// and the control's stored properties of the form's design.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/strings.h"
#include "document/configuration.h"
#include "host/frm_ietest.h"
#include "host/window_caption.h"
#include "model/units.h"
#include "tests/ui/map_control_fixture.h"
#include "ui/dialogs/product_info.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/pane_frame.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_widget.h"
#include "ui/views/status_bar.h"

namespace vkn::test {
namespace {

class HostFormTest : public EngineWidgetTest {
 protected:
  void TearDown() override {
    form_.reset();
    EngineWidgetTest::TearDown();
  }
  FrmIETest& OpenForm() {
    form_ = std::make_unique<FrmIETest>(services());
    form_->show();
    Settle();
    return *form_;
  }

  std::unique_ptr<FrmIETest> form_;
};

// With VKN_SCREENSHOT_DIR set, the grab is kept there as vkn-<name>.png for a look by eye.
void KeepScreenshot(const QImage& image, const char* name) {
  const char* dir = std::getenv("VKN_SCREENSHOT_DIR");
  if (!dir) return;
  const QString path = QDir(dir).filePath(QString("vkn-%1.png").arg(name));
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// The caption names the map, marks unsaved changes and ends in the program's file description,
// which the about box shows as well.
TEST_F(HostFormTest, CaptionNamesTheMapAndTheProgram) {
  FrmIETest& form = OpenForm();
  EXPECT_EQ(ThisProduct().fileDescription, "Vornakon Preview");
  VKNMap& map = form.VKNMap1()->Map();
  EXPECT_EQ(form.windowTitle(), "New Map1 - Vornakon Preview");
  map.SetDirty(true);
  EXPECT_EQ(form.windowTitle(), "New Map1* - Vornakon Preview");
  map.SetDirty(false);
  EXPECT_EQ(form.windowTitle(), "New Map1 - Vornakon Preview");
}

TEST(WindowCaption, NamesTheMapItsChangesAndTheProgram) {
  struct Case {
    const char* name;
    bool modified;
    const char* caption;
  };
  for (const Case& c : {Case{"Ford", false, "Ford - Vornakon Preview"},
                        Case{"Ford", true, "Ford* - Vornakon Preview"},
                        Case{"", false, "Vornakon Preview"}, Case{"", true, "Vornakon Preview"}}) {
    EXPECT_EQ(WindowCaption(c.name, c.modified, "Vornakon Preview"), c.caption) << c.name;
  }
}

// A map file named on the command line or dropped on the window takes the default map's place;
// one that cannot be opened is reported and the default map stays.
class HostFormOpenTest : public HostFormTest {
 protected:
  std::string SavedMap() {
    VKNMap& map = form_->VKNMap1()->Map();
    map.SetTitle("Ford");
    for (int i = 0; i < 3; ++i) map.Units().Add(i, 1, 1, 1, 2);
    const std::string path = ::testing::TempDir() + "vkn-host-open.vkm";
    map.SetMapFilePath(path);
    map.WriteMapFile();
    map.SetDirty(false);
    EXPECT_TRUE(map.SetupMap(32, 32, 32, 32, kRunModeRealTime));
    return path;
  }
  void Drop(const QString& path, bool* accepted = nullptr) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &enter);
    if (accepted) *accepted = enter.isAccepted();
    if (!enter.isAccepted()) return;
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &drop);
  }
};

TEST_F(HostFormOpenTest, AMapFileNamedOrDroppedIsOpened) {
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  const std::string path = SavedMap();
  ASSERT_EQ(map.Units().Count(), 0);
  ASSERT_TRUE(form.OpenMapFile(path));
  EXPECT_EQ(map.Units().Count(), 3);
  EXPECT_EQ(form.windowTitle(), "Ford - Vornakon Preview");

  ASSERT_TRUE(map.SetupMap(32, 32, 32, 32, kRunModeRealTime));
  ASSERT_EQ(map.Units().Count(), 0);
  bool accepted = false;
  Drop(QString::fromStdString(path), &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(map.Units().Count(), 3);
  std::remove(path.c_str());
}

TEST_F(HostFormOpenTest, AFileThatCannotBeOpenedIsReportedAndTheMapStays) {
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  const std::string missing = ::testing::TempDir() + "vkn-no-such-map.vkm";
  services_.prompts.ExpectMessageBox(LoadString(190), plat::ID_OK);
  EXPECT_FALSE(form.OpenMapFile(missing));
  EXPECT_EQ(map.Title(), "New Map1");
  EXPECT_NE(services_.prompts.Shown().back().text.find(missing), std::string::npos);

  const std::string broken = ::testing::TempDir() + "vkn-broken-map.vkm";
  {
    std::ofstream out(broken);
    out << "not a map";
  }
  services_.prompts.ExpectMessageBox("XML Error", plat::ID_OK);
  EXPECT_FALSE(form.OpenMapFile(broken));
  EXPECT_EQ(map.Title(), "New Map1");
  std::remove(broken.c_str());

  // Only map files are taken by a drop.
  bool accepted = true;
  Drop(QString::fromStdString(::testing::TempDir() + "picture.png"), &accepted);
  EXPECT_FALSE(accepted);
}

TEST_F(HostFormTest, MapControlFillsTheClientAreaOnEveryResize) {
  FrmIETest& form = OpenForm();
  EXPECT_EQ(form.VKNMap1()->geometry(), form.rect());
  for (QSize size : {QSize(1000, 700), QSize(640, 480), QSize(1280, 800)}) {
    form.resize(size);
    Settle();
    EXPECT_EQ(form.VKNMap1()->geometry(), QRect(QPoint(0, 0), size));
  }
}

// In a window of about 400 x 300 the panes give way and the map picture keeps its minimum; they
// take their sizes back when the window grows.
TEST_F(HostFormTest, ASmallWindowLeavesTheMapItsMinimum) {
  FrmIETest& form = OpenForm();
  MapControlWidget& control = *form.VKNMap1();
  form.resize(400, 300);
  Settle();
  ASSERT_EQ(control.size(), QSize(400, 300));
  EXPECT_GE(control.MapView()->width(), kMinMapWidth);
  EXPECT_GE(control.MapView()->height(), kMinMapHeight);
  EXPECT_LT(control.Panes()->Pane(kPaneToolbox)->width(), kStartLeftWidth);
  form.resize(1100, 760);
  Settle();
  EXPECT_EQ(control.Panes()->Pane(kPaneToolbox)->width(), kStartLeftWidth);
  EXPECT_EQ(control.Panes()->Pane(kPaneObjects)->width(), kStartRightWidth);
}

TEST_F(HostFormTest, ControlHasTheFormsStoredProperties) {
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  EXPECT_EQ(map.Flags(), kFlagChangeableConfig);
  EXPECT_TRUE(map.StartupFile().empty());
  EXPECT_EQ(map.Configuration().ConfigToText(), StandardConfigurationText());
  EXPECT_TRUE(map.HasMap());
  EXPECT_EQ(map.Title(), "New Map1");
}

// The form answers its control's events the standard host's way: a map left to the host is
// announced and filled at random.
TEST_F(HostFormTest, AnswersTheControlsEvents) {
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  ASSERT_EQ(map.Units().Count(), 0);
  services_.prompts.ExpectMessageBox("New Map generator called from script.", plat::ID_OK)
      .ExpectInputBox("teams", "2")
      .ExpectInputBox("units", "6");
  map.Events().NewMap();
  EXPECT_GT(map.Units().Count(), 0);
}

TEST_F(HostFormTest, ShowsTheMapOpaqueWithItsPanesAndStatusBar) {
  FrmIETest& form = OpenForm();
  form.resize(1280, 800);
  Settle();
  MapControlWidget& control = *form.VKNMap1();
  EXPECT_TRUE(control.MiniMapPane()->isVisible());
  EXPECT_TRUE(control.ObjectsPane()->isVisible());
  EXPECT_TRUE(control.OutputPane()->isVisible());  // changeable configuration: simulation tools
  EXPECT_EQ(control.MiniMapPane()->Title(), "Mini Map");
  EXPECT_EQ(control.ObjectsPane()->Title(), "Objects");
  EXPECT_EQ(control.OutputPane()->Title(), "Output");
  EXPECT_FALSE(control.StatusBar()->PanelText(kPanelTitle).empty());

  const QImage image = form.grab().toImage();
  KeepScreenshot(image, "host-form");
  const QPoint inMap = control.MapView()->viewport()->mapTo(&form, QPoint(16, 16));
  const QColor shown = image.pixelColor(inMap);
  EXPECT_EQ(shown.alpha(), 255);
  EXPECT_EQ(shown, QColor(gdi::GetRValue(kDefaultMapColor), gdi::GetGValue(kDefaultMapColor),
                          gdi::GetBValue(kDefaultMapColor)));
}

// A map read from a file is painted once, when it has been read: the window then shows it as a
// fresh paint of the same map would.
TEST_F(HostFormTest, ShowsAMapReadFromAFile) {
  FrmIETest& form = OpenForm();
  form.resize(1000, 700);
  Settle();
  MapControlWidget& control = *form.VKNMap1();
  VKNMap& map = control.Map();
  ASSERT_TRUE(map.SetupMap(40, 30, 16, 16, kRunModeRealTime));
  for (int i = 0; i < 30; ++i) map.Units().Add(i, i % 7, 1, 1, 1 + i % 2 * 3);
  const std::string path = QDir::temp().filePath("vkn_host_form_read.vkm").toStdString();
  map.SetMapFilePath(path);
  map.WriteMapFile();
  map.SetDirty(false);
  ASSERT_TRUE(map.SetupMap(8, 8, 32, 32, kRunModeRealTime));

  ASSERT_TRUE(map.ReadMapFile(path));
  Settle();
  EXPECT_EQ(map.Units().Count(), 30);
  const QImage read = control.MapView()->viewport()->grab().toImage();
  KeepScreenshot(form.grab().toImage(), "host-form-read");
  map.Refresh(true, true);
  Settle();
  EXPECT_EQ(control.MapView()->viewport()->grab().toImage(), read);
  std::remove(path.c_str());
}

// Closing the window asks once, and Cancel keeps the window, the map and the run as they were.
struct CloseCase {
  const char* name;
  bool changed;
  bool running;
  int answer;  // 0: no question expected
  bool closes;
};

class HostFormCloseTest : public HostFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HostFormCloseTest, ClosingAsksOnceAndMayBeCancelled) {
  const CloseCase& c = GetParam();
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  if (c.changed) map.SetDirty(true);
  if (c.running) {
    map.Run(false);
    ASSERT_TRUE(map.Running());
  }
  std::string question = c.running ? LoadString(kIdStopRunningMap) : "";
  if (c.changed) question = LoadString(kIdSaveChangesTo) + " New Map1 ?";
  if (c.answer != 0) services_.prompts.ExpectMessageBox(question, c.answer);
  form.close();
  Settle();
  EXPECT_EQ(form.isVisible(), !c.closes);
  EXPECT_EQ(services_.prompts.Shown().size(), c.answer != 0 ? 1u : 0u);
  if (!c.closes) {
    EXPECT_TRUE(map.HasMap());
    EXPECT_EQ(map.IsDirty(), c.changed);
    EXPECT_EQ(map.Running(), c.running);
  } else {
    EXPECT_FALSE(map.Running());
  }
  if (c.answer != 0) {
    const int buttons = services_.prompts.Shown().front().style & 0xF;
    EXPECT_EQ(buttons, c.changed ? plat::MB_YESNOCANCEL : plat::MB_OKCANCEL);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostFormCloseTest,
    ::testing::Values(CloseCase{"NothingToAsk", false, false, 0, true},
                      CloseCase{"ChangesKept", true, false, plat::ID_CANCEL, false},
                      CloseCase{"ChangesDropped", true, false, plat::ID_NO, true},
                      CloseCase{"RunKept", false, true, plat::ID_CANCEL, false},
                      CloseCase{"RunEnded", false, true, plat::ID_OK, true},
                      CloseCase{"RunAndChangesKept", true, true, plat::ID_CANCEL, false},
                      CloseCase{"RunEndedChangesDropped", true, true, plat::ID_NO, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// Yes saves first; a save that is called off keeps the window open.
TEST_F(HostFormTest, ClosingWithYesSavesTheMapFirst) {
  FrmIETest& form = OpenForm();
  VKNMap& map = form.VKNMap1()->Map();
  map.SetDirty(true);
  services_.prompts.ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_YES)
      .ExpectFileDialog("", "");
  form.close();
  Settle();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(map.IsDirty());

  const std::string path = ::testing::TempDir() + "vkn-host-close.vkm";
  std::remove(path.c_str());
  services_.prompts.ExpectMessageBox(LoadString(kIdSaveChangesTo), plat::ID_YES)
      .ExpectFileDialog("", path);
  form.close();
  Settle();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(std::filesystem::exists(path));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vkn::test
