// CDesignApp: the application's start-up in its fixed order (attribute defaults, file
// type registration, main window, menus in the current language, the command line) and
// the services every document and command shares: fonts, picture decoder, importers, the
// notifier, the scanner, the clipboard and the printer.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "formats/format_table.h"
#include "lettering/glyph_cache.h"
#include "lettering/text_ele.h"
#include "model/notifier.h"
#include "settings/settings_store.h"
#include "shell/app/command_context.h"
#include "shell/app/scanner_commands.h"

namespace kerf::platform {
class FreeTypeFonts;
class QtImageDecoder;
}  // namespace kerf::platform

namespace kerf::shell {

class CAutosave;
class CMainFrame;

class CDesignApp : public AppServices {
 public:
  // `notifier`: where the core's failures go (a message box in the program, a recorder in
  // tests); it must outlive the application object.
  explicit CDesignApp(Notifier& notifier);
  ~CDesignApp() override;

  // The start, step by step; false when the program must exit (a named file that
  // cannot be opened, after its message). `showWindow` false keeps tests invisible.
  bool Start(const QStringList& arguments, bool showWindow = true);

  document::CAttribute& Attribute() override { return attribute_; }
  settings::SettingsStore& Settings() override { return settings_; }
  Notifier& GetNotifier() override { return notifier_; }
  CMainFrame* MainFrame() const { return mainFrame_.get(); }
  CScannerCommands& Scanner() override { return scanner_; }
  CAutosave* Autosave() const { return autosave_; }
  QClipboard& Clipboard() override;
  QPrinter& Printer() override { return *printer_; }
  void DocumentSaved(const editor::CActionFrame& frame) override;
  // Whether to reopen unsaved work a crash left behind (`name`: its file or window); a
  // question box unless replaced (tests).
  std::function<bool(const QString& name)> askRecover;
  // Services for a new document; the readers and fonts live as long as the application.
  document::DocumentServices Services() override;
  // The current paper of the stored document settings, when they could be read.
  std::optional<document::PageBlock> CurrentPageRecord() override;

 private:
  // The steps of Start, in their order.
  void LoadAttributeDefaults();
  void RegisterWithDesktop();
  void CreateMainWindow();
  void StartScannerSource();
  std::optional<bool> CarryOutCommandLine(const QStringList& arguments);
  void ShowMainWindowMaximized();
  void FillWindowWithOpenedFile();
  void OfferRecovery();

  Notifier& notifier_;
  document::CAttribute attribute_;
  // The user's Config folder is resolved once, here; the records are read at Start.
  settings::SettingsStore settings_ = settings::SettingsStore::ForUser();
  const document::FormatRegistry formats_ = formats::FormatTable();
  std::unique_ptr<platform::FreeTypeFonts> fonts_;
  lettering::CGlyphCache glyphs_;
  std::unique_ptr<platform::QtImageDecoder> decoder_;
  lettering::TextServices textServices_;
  CScannerCommands scanner_;  // outlives the windows: the commands reach it through them
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<CMainFrame> mainFrame_;
  CAutosave* autosave_ = nullptr;  // a child of the main window
};

}  // namespace kerf::shell
