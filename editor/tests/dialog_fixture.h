// The fixture of the dialog tests: a Qt application, an empty settings folder with its
// Config below it and a settings store over it, an attribute record and a notifier that
// records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "document/attribute.h"
#include "editor/tests/qt_app.h"
#include "model/notifier.h"
#include "model/program_folder.h"
#include "settings/settings_store.h"

namespace kerf::editor::testing {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    std::filesystem::remove_all(UserFolder());
    std::filesystem::create_directories(UserPath("/Config"));
  }
  // The settings as the next start reads them from the Config folder.
  settings::SettingsStore Restarted() {
    settings::SettingsStore next = settings::SettingsStore::ForUser();
    next.Load(notifier);
    return next;
  }

  RecordingNotifier notifier;
  document::CAttribute attribute;
  settings::SettingsStore store = settings::SettingsStore::ForUser();
};

}  // namespace kerf::editor::testing
