// Helpers of the simulation tests: a language library of known texts, a recording sequence host
// that plays turns as the run control does, and a listener that records what a view would hear.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/language_library.h"
#include "base/strings.h"
#include "model/unit.h"
#include "model/units.h"
#include "simulation/sequence_listener.h"
#include "simulation/sequence_model.h"
#include "simulation/sequence_play.h"

namespace vkn::test {

// Every string id the simulation uses, with a text that names it ("<157>") unless given.
class TestStrings {
 public:
  explicit TestStrings(std::map<int, std::string> texts = {}) {
    static const int kIds[] = {131,  153,  157,  158,  159,  160,  161,  162,  167,
                               169,  173,  1120, 1121, 1122, 1124, 1125, 1126, 2334,
                               3201, 3202, 3203, 3204, 3205, 3206, 3208};
    for (int id : kIds) texts.emplace(id, "<" + std::to_string(id) + ">");
    texts_ = std::move(texts);
    std::vector<VknlgString> table;
    for (const auto& [id, text] : texts_) {
      table.push_back({id, static_cast<std::int32_t>(text.size()), text.c_str()});
    }
    VknlgResources resources{VKNLG_ABI_VERSION,
                             1033,
                             static_cast<std::int32_t>(table.size()),
                             table.data(),
                             0,
                             nullptr,
                             0,
                             nullptr};
    std::string error;
    UiLanguage::Instance().SetLibrary(LanguageLibrary::FromResources(resources, nullptr, &error));
    EXPECT_TRUE(UiLanguage::Instance().Library()) << error;
  }
  ~TestStrings() { UiLanguage::Instance().Reset(); }
  TestStrings(const TestStrings&) = delete;
  TestStrings& operator=(const TestStrings&) = delete;

 private:
  std::map<int, std::string> texts_;
};

// A run in progress as the run control drives it in mode 2: a new turn loads the next turn and
// alerts at a break (which pauses); every call is recorded in order.
class RecordingHost : public SequenceHost {
 public:
  explicit RecordingHost(SequenceModel& sequences) : sequences_(sequences) {}

  int RunMode() const override { return runMode; }
  bool RunInProgress() const override { return running; }
  bool RunPaused() const override { return paused; }
  std::int32_t MapTime() const override { return mapTime; }
  void NewTurn() override {
    ++turns;
    calls.push_back("turn " + std::to_string(turns));
    sequences_.DispNextTurn();
    if (sequences_.BreakHere()) Alert(LoadString(3208));
  }
  void UnitAttackAction(const std::string& key) override {
    calls.push_back("unit " + key);
    if (onAttack) onAttack(key);
  }
  void TeamAttackAction(const std::string& key) override {
    calls.push_back("team " + key);
    if (onAttack) onAttack(key);
  }
  void DecideUnit(Unit& unit) override { calls.push_back("decide " + unit.Name()); }
  void Alert(const std::string& message) override {
    calls.push_back("alert " + message);
    if (running) paused = true;
  }
  void WriteLn(const std::string& line) override { calls.push_back("log " + line); }
  void ShowSequencePane() override { calls.push_back("pane"); }
  Units& UnitCollection() override { return *units; }
  UnitList& ActiveUnits() override { return *active; }

  // One unit-timer tick of mode 2 as the run control takes it: the step, then the break check.
  void Tick(bool stepByStep = false) {
    if (!SequenceStep(sequences_, *this)) {
      Alert(LoadString(153));
      return;
    }
    if (sequences_.BreakHere() || stepByStep) Alert(LoadString(158));
  }
  void Continue() { paused = false; }
  // The attacks and turns recorded since the last call.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  int runMode = 2;
  bool running = true;
  bool paused = false;
  std::int32_t mapTime = 0;
  int turns = 0;
  std::vector<std::string> calls;
  std::function<void(const std::string&)> onAttack;
  Units* units = nullptr;
  UnitList* active = nullptr;

 private:
  SequenceModel& sequences_;
};

// What a list view would be told, one line per notification.
class RecordingListener : public SequenceListener {
 public:
  void ListReset(int list) override { Add("reset", list); }
  void ItemInserted(int list, int index) override { Add("insert", list, index); }
  void ItemRemoved(int list, int index) override { Add("remove", list, index); }
  void ItemChanged(int list, int index) override { Add("change", list, index); }
  void ScrollIntoView(int list, int index) override { Add("scroll", list, index); }
  void ActiveViewChanged(int view) override { Add("view", view); }
  void ViewModeChanged(int mode) override { Add("mode", mode); }
  void LabelEditRequested(int list, int index) override { Add("edit", list, index); }
  void BreakFlagsChanged() override { events.push_back("breakflags"); }

  std::vector<std::string> events;

 private:
  void Add(const char* what, int a, int b = -1) {
    std::string line = std::string(what) + " " + std::to_string(a);
    if (b >= 0) line += " " + std::to_string(b);
    events.push_back(line);
  }
};

}  // namespace vkn::test
