// The application's start-up; see design_app.h.
#include "shell/app/design_app.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>

#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/pdf_page_dialog.h"
#include "formats/format_table.h"
#include "platform/freetype_fonts.h"
#include "platform/qt_image_decoder.h"
#include "shell/app/autosave.h"
#include "shell/app/file_commands.h"
#include "shell/app/main_frame.h"
#include "shell/app/xdg_registration.h"

namespace kerf::shell {

CDesignApp::CDesignApp(Notifier& notifier)
    : notifier_(notifier),
      fonts_(std::make_unique<platform::FreeTypeFonts>()),
      decoder_(std::make_unique<platform::QtImageDecoder>()),
      printer_(std::make_unique<QPrinter>()) {
  textServices_.fonts = fonts_.get();
  textServices_.glyphs = &glyphs_;
  textServices_.notifier = &notifier_;
}

CDesignApp::~CDesignApp() {
  // Windows hold documents whose texts use the fonts: they go first. The scanner is
  // released after them (nothing holds a scanner open between two scans).
  mainFrame_.reset();
  scanner_.Release();
}

document::DocumentServices CDesignApp::Services() {
  document::DocumentServices services;
  services.formats = &formats_;
  services.importChoices = [this] {
    return document::ImportChoices{attribute_.font, settings_.ImportScale().value.factor};
  };
  services.currentPageRecord = [this] { return CurrentPageRecord(); };
  // Only a file with a choice to make asks; Cancel (0) opens nothing.
  services.choosePage = [this](int pageCount) {
    return pageCount > 1 ? editor::AskPdfPage(attribute_, pageCount, mainFrame_.get()) : 1;
  };
  services.pictureDecoder = decoder_.get();
  services.textServices = &textServices_;
  return services;
}

QClipboard& CDesignApp::Clipboard() {
  return *QGuiApplication::clipboard();
}

void CDesignApp::DocumentSaved(const editor::CActionFrame& frame) {
  if (autosave_) autosave_->Forget(frame);
}

std::optional<document::PageBlock> CDesignApp::CurrentPageRecord() {
  return settings_.CurrentPaper();
}

// A missing attribute file keeps the built-in defaults; it also names the language file,
// so it comes before anything with a text. The other settings records are read with it,
// once, for everything that follows.
void CDesignApp::LoadAttributeDefaults() {
  settings_.Load(notifier_);
  attribute_ = settings_.Attribute().value;
}

// The ".vlw" type with the desktop, for this user, at every start.
void CDesignApp::RegisterWithDesktop() {
  RegisterFileType(QCoreApplication::applicationFilePath().toStdString());
}

// The main window with its menus in the current language, and the autosave that watches
// its documents.
void CDesignApp::CreateMainWindow() {
  mainFrame_ = std::make_unique<CMainFrame>(*this);
  autosave_ = new CAutosave(*this, *mainFrame_);
}

// Work that a crash left unsaved comes back as modified documents, or goes, as the user
// says; asked once the window stands, so that the recovered windows are the ones on top.
void CDesignApp::OfferRecovery() {
  if (!askRecover) {
    askRecover = [this](const QString& name) {
      return QMessageBox::question(
                 mainFrame_.get(), QCoreApplication::applicationName(),
                 QStringLiteral("The program ended without saving the changes to %1.\n"
                                "Open the recovered copy? (No discards it.)")
                     .arg(name)) == QMessageBox::Yes;
    };
  }
  autosave_->OfferRecovery(askRecover);
}

// The scanner commands stay disabled when SANE cannot be started; the program runs on.
void CDesignApp::StartScannerSource() {
  if (!scanner_.Init()) notifier_.Error("Unable to load Twain Driver");
}

// No argument gives a new document, a path opens it. nullopt: the named file could not
// be opened (its message has been shown); otherwise whether a file was opened.
std::optional<bool> CDesignApp::CarryOutCommandLine(const QStringList& arguments) {
  const QStringList files = arguments.mid(1);
  if (files.isEmpty()) {
    const std::optional<document::PageBlock> page = CurrentPageRecord();
    NewDocument(mainFrame_->Context(), page ? &*page : nullptr);
    return false;
  }
  if (!OpenDocument(mainFrame_->Context(), files.front())) return std::nullopt;
  return true;
}

// Without a window manager "maximised" means nothing; the screen's size stands in. The
// window accepts dropped files from its creation on.
void CDesignApp::ShowMainWindowMaximized() {
  if (const QScreen* screen = mainFrame_->screen()) mainFrame_->resize(screen->availableSize());
  mainFrame_->showMaximized();
}

// A file named on the command line fills its window, fitted to the page.
void CDesignApp::FillWindowWithOpenedFile() {
  if (QMdiSubWindow* sub = mainFrame_->Mdi().activeSubWindow()) sub->showMaximized();
  if (editor::CActionFrame* frame = mainFrame_->ActiveFrame()) frame->View().FitPage();
}

bool CDesignApp::Start(const QStringList& arguments, bool showWindow) {
  LoadAttributeDefaults();
  RegisterWithDesktop();
  CreateMainWindow();
  StartScannerSource();
  const std::optional<bool> opened = CarryOutCommandLine(arguments);
  if (!opened) return false;
  if (showWindow) ShowMainWindowMaximized();
  if (*opened) FillWindowWithOpenedFile();
  OfferRecovery();
  return true;
}

}  // namespace kerf::shell
