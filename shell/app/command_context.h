// What a command of the table may use: the active document's window (its document and
// view), the application's services and the UI host, the window that parents the
// commands' dialogs. Command modules include this header, never the main window's or the
// application's; those two implement the interfaces below, and tests replace the modal
// parts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

class QAction;
class QClipboard;
class QDockWidget;
class QMdiArea;
class QPrinter;
class QStatusBar;
class QToolBar;
class QWidget;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
class CCutDoc;
struct DocumentServices;
struct PageBlock;
}  // namespace kerf::document
namespace kerf::settings {
class SettingsStore;
}
namespace kerf::editor {
class CActionFrame;
class CCutView;
}  // namespace kerf::editor

namespace kerf::shell {

class CScannerCommands;

enum class FileDialogKind { Open, Sample, Save, Import, Export };

// The services every document and command shares, for as long as the application runs.
class AppServices {
 public:
  virtual ~AppServices() = default;
  // Where failures go (a message box in the program, a recorder in tests).
  virtual Notifier& GetNotifier() = 0;
  // The user's attribute defaults and the settings read with them (language, grid, bars).
  virtual document::CAttribute& Attribute() = 0;
  // The user's settings records, read once at start; dialogs and commands store through it.
  virtual settings::SettingsStore& Settings() = 0;
  // What a new document needs: fonts and text layout, picture decoder, import readers.
  virtual document::DocumentServices Services() = 0;
  // The current paper of the stored document settings, when they could be read.
  virtual std::optional<document::PageBlock> CurrentPageRecord() = 0;
  virtual CScannerCommands& Scanner() = 0;
  virtual QClipboard& Clipboard() = 0;
  // The printer of File Print, kept between Print Setup and Print.
  virtual QPrinter& Printer() = 0;
  // A document was saved under its own name (the autosave drops its copy).
  virtual void DocumentSaved(const editor::CActionFrame& frame) = 0;
};

// The window the commands work in: its document windows, bars, status line and the
// modal questions, which tests replace.
class UiHost {
 public:
  virtual ~UiHost() = default;

  // The main window: the parent of the commands' dialogs, maximised by New, closed by Exit.
  virtual QWidget& Window() = 0;
  // The status line: prompts, and hidden or shown by View > Status Bar.
  virtual QStatusBar& StatusLine() = 0;

  // The document windows: the active one (null when none is open), all of them in the
  // area's order, and a new one added maximised and activated.
  virtual QMdiArea& Mdi() const = 0;
  virtual editor::CActionFrame* ActiveFrame() const = 0;
  virtual std::vector<editor::CActionFrame*> Frames() const = 0;
  virtual editor::CActionFrame* AddDocumentWindow(std::unique_ptr<editor::CActionFrame> frame,
                                                  const QString& title) = 0;
  // The number of the next untitled document ("Velta<n>"), counting from 1.
  virtual int NextUntitledNumber() = 0;
  // The caption names the active document.
  virtual void UpdateCaption() = 0;

  virtual std::vector<QToolBar*> Toolbars() const = 0;
  virtual QDockWidget& AttributeDock() const = 0;
  // The item of a command id (table rows, the recent-file list, the languages); null when
  // there is none.
  virtual QAction* Action(int commandId) const = 0;

  // Runs a command as its menu item would (only when enabled), then refreshes the states.
  virtual void RunCommand(int commandId) = 0;
  // Enabled and checked states of every command, from the active document and settings.
  virtual void UpdateCommandStates() = 0;
  // Menus, prompts and tool tips again from the current language file.
  virtual void Retranslate() = 0;

  // What would be modal. The file dialog returns an empty path on cancel; the close
  // question returns QMessageBox::Yes, No or Cancel.
  std::function<QString(FileDialogKind)> chooseFile;
  std::function<int(const QString& title)> askSaveChanges;
};

// What a rule or handler of the command table is given.
struct CommandContext {
  AppServices& app;
  UiHost& ui;
  editor::CActionFrame* active = nullptr;  // the active document's window; null: none open

  // The active document and its view; only for rows that need a document.
  document::CCutDoc& Doc() const;
  editor::CCutView& View() const;
};

}  // namespace kerf::shell
