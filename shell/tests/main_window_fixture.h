// The fixture of the main-window tests: a fresh program folder and application per
// test, and a small design file written through the document's own save.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "editor/child_frame.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "settings/settings_store.h"
#include "shell/app/design_app.h"
#include "shell/app/file_commands.h"
#include "shell/app/main_frame.h"

namespace kerf::shell::tests {

namespace fs = std::filesystem;

// Runs `act` on the next modal dialog of type T once it is open (within the command's
// own modal loop), as a person would fill it in.
template <typename T>
void OnNextModal(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // KERFSTUDIO_HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into the test folder.
    fs::remove_all(UserFolder());
    fs::create_directories(UserPath("/Config"));
    fs::remove_all(fs::path(std::getenv("XDG_CONFIG_HOME")));
    work = fs::path(UserFolder()) / "work";
    fs::create_directories(work);
    app = std::make_unique<CDesignApp>(notifier);
  }
  void TearDown() override {
    if (Frame()) Frame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
    app.reset();
  }
  CMainFrame* Frame() { return app ? app->MainFrame() : nullptr; }
  editor::CActionFrame* Active() { return Frame()->ActiveFrame(); }
  CommandContext Context() { return Frame()->Context(); }

  // A small design with one line on each layer, written through the document's own save.
  // Two lines, 8 cm long, one on each layer, with their own ids as a saved design has them.
  std::string WriteDesign(const char* name) {
    document::CCutDoc doc(notifier);
    for (int layer : {1, 2}) {
      std::unique_ptr<model::CElement> poly =
          kerf::document::FixturePattern(doc).CreateElement(model::TypePoly, -1);
      poly->points = {{2, 2.0f * layer}, {10, 2.0f * layer}};
      poly->layer = static_cast<std::int16_t>(layer);
      kerf::document::FixturePattern(doc).AddElement(std::move(poly));
    }
    const std::string path = (work / name).string();
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }
  QString Title() { return Frame()->Mdi().activeSubWindow()->windowTitle(); }
  // The settings as the next start reads them from the Config folder.
  settings::SettingsStore Restarted() {
    settings::SettingsStore next = settings::SettingsStore::ForUser();
    next.Load(notifier);
    return next;
  }

  RecordingNotifier notifier;
  std::unique_ptr<CDesignApp> app;
  fs::path work;
};

}  // namespace kerf::shell::tests
