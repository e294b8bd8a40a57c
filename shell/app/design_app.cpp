// The application's start-up; see design_app.h.
#include "shell/app/design_app.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "document/doc_settings.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "import/format_readers.h"
#include "platform/freetype_fonts.h"
#include "platform/qt_image_decoder.h"
#include "shell/app/main_frame.h"
#include "shell/app/xdg_registration.h"

namespace kerf::shell {

CDesignApp::CDesignApp(Notifier& notifier)
    : notifier_(notifier),
      fonts_(std::make_unique<platform::FreeTypeFonts>()),
      decoder_(std::make_unique<platform::QtImageDecoder>()) {
  textServices_.fonts = fonts_.get();
  textServices_.notifier = &notifier_;
}

CDesignApp::~CDesignApp() {
  // Windows hold documents whose texts use the fonts: they go first.
  mainFrame_.reset();
}

document::DocumentServices CDesignApp::Services() {
  document::DocumentServices services;
  import::ImportOptions options;
  options.textFont = attribute_.font;
  options.textServices = &textServices_;
  import::FillImportReaders(services, options);
  services.currentPageRecord = [this] { return CurrentPageRecord(); };
  services.pictureDecoder = decoder_.get();
  services.textServices = &textServices_;
  return services;
}

std::optional<document::PageBlock> CDesignApp::CurrentPageRecord() {
  document::DocSettings settings;
  if (!settings.Load(notifier_)) return std::nullopt;
  return settings.SelectedPaper();
}

bool CDesignApp::Start(const QStringList& arguments, bool showWindow) {
  // 1. The attribute defaults, which also name the language file. A missing file keeps
  //    the built-in defaults.
  attribute_.Load(notifier_);
  // 2. The ".vlw" type with the desktop, for this user.
  RegisterFileType(QCoreApplication::applicationFilePath().toStdString());
  // 3-7. The main window with its menus in the current language.
  mainFrame_ = std::make_unique<CMainFrame>(*this);
  // 8. The command line: nothing gives a new document, a path opens it.
  const QStringList files = arguments.mid(1);
  bool opened = false;
  if (files.isEmpty()) {
    const std::optional<document::PageBlock> page = CurrentPageRecord();
    mainFrame_->NewDocument(page ? &*page : nullptr);
  } else {
    if (!mainFrame_->OpenDocument(files.front())) return false;
    opened = true;
  }
  // 9. Maximised, 11. accepting dropped files (set up by the window).
  if (showWindow) {
    // Without a window manager "maximised" means nothing; the screen's size stands in.
    if (const QScreen* screen = mainFrame_->screen()) mainFrame_->resize(screen->availableSize());
    mainFrame_->showMaximized();
  }
  // 12. A named file fills its window.
  if (opened) {
    if (QMdiSubWindow* sub = mainFrame_->Mdi().activeSubWindow()) sub->showMaximized();
    if (editor::CActionFrame* frame = mainFrame_->ActiveFrame()) frame->View().FitPage();
  }
  return true;
}

}  // namespace kerf::shell
