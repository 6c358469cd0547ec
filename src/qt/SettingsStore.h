#pragma once
// The per-user settings store: text values under a section and a key.
#include <QString>

namespace vantrel {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual QString ReadText(const QString& section, const QString& key, const QString& fallback) = 0;
  // False when the value could not be stored.
  virtual bool WriteText(const QString& section, const QString& key, const QString& value) = 0;
};

}  // namespace vantrel
