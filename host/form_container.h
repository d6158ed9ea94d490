// The host form as the container of its map control: always in user mode, the stored properties
// of the form's design, and the user's locale.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "control/container.h"

namespace vkn {

class FormContainer : public Container {
 public:
  FormContainer(std::string controlName, std::int32_t localeId)
      : controlName_(std::move(controlName)), localeId_(localeId) {}

  void SetProperty(const std::string& name, const std::string& value) { properties_[name] = value; }

  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return localeId_; }
  std::string ControlName() const override { return controlName_; }
  std::optional<std::string> ReadProperty(const std::string& name) const override;
  void WriteProperty(const std::string& name, const std::string& value) override {
    SetProperty(name, value);
  }
  // A running program does not write its form's design back.
  void PropertyChanged(const std::string&) override {}

 private:
  std::string controlName_;
  std::int32_t localeId_;
  std::map<std::string, std::string> properties_;
};

}  // namespace vkn
