// Members of the map control's public interface that the other suites do not reach: Refresh and
// what it asks of the editor, the control's window handle, the about box, and the release of a
// team whose attacker is one of its own units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/team.h"
#include "model/teams.h"
#include "model/unit.h"
#include "model/units.h"
#include "platform/window.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

// Also records the calls the plain recording host leaves out.
class EditorViewHost : public RecordingViewHost {
 public:
  void RefreshGrid() override { calls.push_back("RefreshGrid"); }
  void ShowAboutDialog() override { calls.push_back("About"); }
};

// A control in user mode built on EditorViewHost.
struct EditorControl {
  FakeContainer container;
  EditorViewHost view;
  RecordingEvents events;
  std::unique_ptr<VKNMap> map;
};

class MapPublicTest : public MapControlTest {
 protected:
  EditorControl& StartEditor() {
    editor_ = std::make_unique<EditorControl>();
    editor_->container.properties[kPropFlags] = "0";
    editor_->map = std::make_unique<VKNMap>(services(), &editor_->container, &editor_->view,
                                            &editor_->events);
    editor_->map->Load();
    return *editor_;
  }
  void TearDown() override {
    editor_.reset();
    MapControlTest::TearDown();
  }

  std::unique_ptr<EditorControl> editor_;
};

struct RefreshCase {
  bool unitEd;
  bool toolbox;
  int tree;
  int grid;
  int tools;
};

class RefreshTest : public MapPublicTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, RefreshesTreeGridAndToolsOnlyWhenAskedAndAlwaysTheTitle) {
  const RefreshCase c = GetParam();
  EditorControl& control = StartEditor();
  control.view.calls.clear();
  control.view.panels.erase(kPanelTitle);
  control.map->Refresh(c.unitEd, c.toolbox);
  EXPECT_EQ(control.view.Count("RefreshTree"), c.tree);
  EXPECT_EQ(control.view.Count("RefreshGrid"), c.grid);
  EXPECT_EQ(control.view.Count("RefreshToolbox"), c.tools);
  ASSERT_TRUE(control.view.panels.count(kPanelTitle));
  EXPECT_EQ(control.view.Panel(kPanelTitle), control.map->TitlePanelText());
}

INSTANTIATE_TEST_SUITE_P(Flags, RefreshTest,
                         ::testing::Values(RefreshCase{false, false, 0, 0, 0},
                                           RefreshCase{true, false, 1, 1, 0},
                                           RefreshCase{false, true, 0, 0, 1},
                                           RefreshCase{true, true, 1, 1, 1}));

TEST_F(MapPublicTest, RefreshWithoutAMapStillRebuildsTheTitle) {
  ControlOptions options;
  options.userMode = false;
  ControlUnderTest& control = Start(options);
  ASSERT_FALSE(control.map->HasMap());
  control.map->Refresh(true, true);
  EXPECT_EQ(control.view.Count("RefreshTree"), 1);
  EXPECT_TRUE(control.view.panels.count(kPanelTitle));
}

TEST_F(MapPublicTest, EachControlHasItsOwnWindowHandle) {
  VKNMap& first = StartMap();
  VKNMap& second = StartMap();
  ControlOptions design;
  design.userMode = false;
  VKNMap& designed = StartMap(design);
  EXPECT_NE(first.hWnd(), 0);
  EXPECT_NE(first.hWnd(), second.hWnd());
  EXPECT_NE(designed.hWnd(), 0);
  // The handle finds the window the engine's utilities scroll.
  EXPECT_EQ(plat::WindowFromHandle(first.hWnd()), &first.Picture());
  EXPECT_EQ(plat::WindowFromHandle(designed.hWnd()), &designed.Picture());
  const std::int32_t handle = first.hWnd();
  first.Destroy();
  EXPECT_EQ(first.hWnd(), handle);
}

TEST_F(MapPublicTest, AboutBoxIsShownByTheEditorOnly) {
  EditorControl& control = StartEditor();
  control.map->AboutBox();
  EXPECT_EQ(control.view.Count("About"), 1);
  EXPECT_TRUE(control.events.log == std::vector<std::string>{"ConfigChanged"});

  // Without an editor the call does nothing (and asks nothing).
  FakeContainer container;
  VKNMap headless(services(), &container);
  headless.Load();
  headless.AboutBox();
  EXPECT_TRUE(headless.HasMap());
}

// A team refers to its attacker and the unit to its team: both must go with the map.
class AttackerReleaseTest : public MapPublicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AttackerReleaseTest, TeamWhoseAttackerIsItsOwnUnitGoesWithTheMap) {
  const bool destroy = GetParam();
  VKNMap& map = StartMap();
  TeamPtr team = map.Teams().Add("Red");
  UnitPtr unit = map.Units().Add(2, 2, 1, 1, 2, "R1");
  unit->SetTeam(team);
  team->Attacker = unit;
  const std::weak_ptr<Team> weakTeam = team;
  const std::weak_ptr<Unit> weakUnit = unit;
  team.reset();
  unit.reset();
  map.SetDirty(false);
  if (destroy) {
    map.Destroy();
  } else {
    ASSERT_TRUE(map.SetupMap(8, 8, 32, 32, 0));
  }
  EXPECT_TRUE(weakUnit.expired());
  EXPECT_TRUE(weakTeam.expired());
}

INSTANTIATE_TEST_SUITE_P(NewMapOrDestroy, AttackerReleaseTest, ::testing::Bool());

}  // namespace
}  // namespace vkn::test
