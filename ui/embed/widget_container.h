// The container of an embedded map control: the stored properties held by the widget that
// embeds it, user mode or design mode as the widget was made, and the notification of a property
// the control changed itself handed on to whoever keeps the form (a form designer).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "control/container.h"

namespace vkn {

class WidgetContainer : public Container {
 public:
  using ChangeHandler = std::function<void(const std::string&)>;

  WidgetContainer(bool userMode, std::int32_t localeId)
      : userMode_(userMode), localeId_(localeId) {}

  void SetControlName(std::string name) { controlName_ = std::move(name); }
  void SetChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }

  bool UserMode() const override { return userMode_; }
  std::int32_t LocaleId() const override { return localeId_; }
  std::string ControlName() const override { return controlName_; }
  std::optional<std::string> ReadProperty(const std::string& name) const override;
  void WriteProperty(const std::string& name, const std::string& value) override {
    properties_[name] = value;
  }
  void PropertyChanged(const std::string& name) override {
    if (onChange_) onChange_(name);
  }

 private:
  bool userMode_;
  std::int32_t localeId_;
  std::string controlName_;
  std::map<std::string, std::string> properties_;
  ChangeHandler onChange_;
};

}  // namespace vkn
