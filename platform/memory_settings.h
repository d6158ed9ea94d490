// A settings store held in memory, for tests and headless runs that must not touch the user's
// real settings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services.h"

namespace plat {

class MemorySettingsStore : public SettingsStore {
 public:
  struct Entry {
    std::string app, section, key, value;
    bool operator==(const Entry&) const = default;
  };

  std::optional<std::string> Read(const std::string& app, const std::string& section,
                                  const std::string& key) const override;
  void Write(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;

  // Every value, ordered by application, section and key.
  std::vector<Entry> Entries() const;
  std::size_t Size() const { return values_.size(); }
  bool Erase(const std::string& app, const std::string& section, const std::string& key);
  void Clear() { values_.clear(); }

 private:
  using Address = std::tuple<std::string, std::string, std::string>;
  std::map<Address, std::string> values_;
};

}  // namespace plat
