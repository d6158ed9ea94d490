/*
 * Keeps settings as strings in one map whose key joins application, section and key, so equal key
 * names in different sections stay apart. Names must match exactly, case included.
 */
#include "platform/memory_settings.h"

namespace plat {

std::optional<std::string> MemorySettingsStore::Read(const std::string& app,
                                                     const std::string& section,
                                                     const std::string& key) const {
  auto it = values_.find(Address{app, section, key});
  // A missing value gives nullopt, which callers can tell from a stored empty string; the lookup
  // never adds an entry.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::Write(const std::string& app, const std::string& section,
                                const std::string& key, const std::string& value) {
  values_[Address{app, section, key}] = value;
}

std::vector<MemorySettingsStore::Entry> MemorySettingsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  // The map iterates in key order, which gives the promised sorting without a separate step.
  for (const auto& [address, value] : values_) {
    const auto& [app, section, key] = address;
    out.push_back(Entry{app, section, key, value});
  }
  return out;
}

bool MemorySettingsStore::Erase(const std::string& app, const std::string& section,
                                const std::string& key) {
  return values_.erase(Address{app, section, key}) > 0;
}

}  // namespace plat
