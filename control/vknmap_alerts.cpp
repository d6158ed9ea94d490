// The battle log's alerts on the map control: the status panel they blink, and Alert.
#include "control/vknmap.h"
#include "simulation/run_control.h"

namespace vkn {
namespace {

class StatusMainPanel : public MainPanel {
 public:
  explicit StatusMainPanel(VKNMap& map) : map_(map) {}
  std::string MainText() const override { return map_.MainPanelText(); }
  void SetMainText(const std::string& text) override { map_.ShowStatus(kPanelMain, text); }

 private:
  VKNMap& map_;
};

}  // namespace

vkn::Alerts* VKNMap::GetAlerts() {
  if (!alerts_ && services_.timers) {
    mainPanel_ = std::make_unique<StatusMainPanel>(*this);
    alerts_ = std::make_unique<vkn::Alerts>(*services_.timers, *mainPanel_);
  }
  return alerts_.get();
}

void VKNMap::Alert(const std::string& message) {
  if (vkn::Alerts* alerts = GetAlerts()) {
    alerts->Alert(message, Runner());
    return;
  }
  // Without timers there is neither bubble nor blinker; the run still pauses.
  if (Running()) Runner().Pause(message);
  ShowStatus(kPanelMain, message);
}

}  // namespace vkn
