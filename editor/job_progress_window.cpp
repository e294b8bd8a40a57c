// The job-progress window; see job_progress_window.h.
#include "editor/job_progress_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "language/language.h"
#include "model/notifier.h"

namespace kerf::editor {

namespace {

// Follows one print job in a modeless dialog by asking the spooler about it on a timer. The
// constructor shows the initial status_ and starts the timer. Each tick runs Refresh, which
// replaces status_ and the status line and stops the timer once the job has finished or a query
// fails. CancelJob runs Refresh itself after a successful cancel, so the new state shows without
// waiting up to 300 ms for the next tick.
constexpr int PollMilliseconds = 300;

QString LookUp(const document::CAttribute& attribute, int key) {
  return QString::fromStdString(language::LookUpText(attribute, "JobDlg", key));
}

int StateKey(platform::JobState state) {
  using platform::JobState;
  switch (state) {
    case JobState::Pending:
      return 1001;
    case JobState::Held:
      return 1002;
    case JobState::Processing:
      return 1003;
    case JobState::Stopped:
      return 1004;
    case JobState::Cancelled:
      return 1005;
    case JobState::Aborted:
      return 1006;
    case JobState::Completed:
      return 1007;
  }
  // Reached only by a value outside the listed states, which is then worded like Pending.
  return 1001;
}

}  // namespace

// With the reason "out of paper", a stopped job reads as the text of key 1004 followed by ": out
// of paper"; an empty reason adds no colon.
QString JobStateText(const document::CAttribute& attribute, const platform::JobStatus& status) {
  QString text = LookUp(attribute, StateKey(status.state));
  if (!status.reason.empty()) text += QStringLiteral(": ") + QString::fromStdString(status.reason);
  return text;
}

JobProgressWindow::JobProgressWindow(const document::CAttribute& attribute, std::string printerName,
                                     int jobId, const QString& documentName, QWidget* parent)
    : QDialog(parent, Qt::Tool),
      attribute_(attribute),
      printerName_(std::move(printerName)),
      jobId_(jobId),
      documentName_(documentName) {
  // Closing deletes the window, so it must be created with new, and a pointer to it must not be
  // used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(Text(1000));
  auto* target = new QLabel(
      QStringLiteral("%1 \u2192 %2").arg(documentName_, QString::fromStdString(printerName_)),
      this);
  statusLine = new QLabel(this);
  statusLine->setWordWrap(true);
  cancelButton = new QPushButton(Text(1008), this);
  closeButton = new QPushButton(Text(1009), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(target);
  layout->addWidget(statusLine);
  layout->addLayout(buttons);
  connect(cancelButton, &QPushButton::clicked, this, [this] { CancelJob(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  // Gives the line a text until the first answer, which comes one poll interval later at the
  // earliest.
  Show(JobStateText(attribute_, status_));
  // Being a child of the window, the timer dies with it, so no tick can reach a deleted window.
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
  timer_->start(PollMilliseconds);
}

QString JobProgressWindow::Text(int key) const {
  return LookUp(attribute_, key);
}

bool JobProgressWindow::Following() const {
  return timer_->isActive();
}

QString JobProgressWindow::StatusText() const {
  return statusLine->text();
}

void JobProgressWindow::Show(const QString& text) {
  statusLine->setText(text);
}

void JobProgressWindow::Refresh() {
  // A failed question is shown in the window rather than as a box every few moments.
  RecordingNotifier failure;
  const auto status = platform::QueryJob(printerName_, jobId_, failure);
  if (!status) {
    // One failed query ends the polling. status_ is left alone, so State() still gives the last
    // state learnt.
    timer_->stop();
    cancelButton->setEnabled(false);
    Show(Text(1010) + QStringLiteral(" ") +
         QString::fromStdString(failure.entries.empty() ? "" : failure.entries.front().text));
    return;
  }
  status_ = *status;
  Show(JobStateText(attribute_, status_));
  if (status_.Finished()) {
    timer_->stop();
    cancelButton->setEnabled(false);
  }
}

void JobProgressWindow::CancelJob() {
  RecordingNotifier failure;
  if (!platform::CancelPrintJob(printerName_, jobId_, failure)) {
    Show(Text(1011) + QStringLiteral(" ") +
         QString::fromStdString(failure.entries.empty() ? "" : failure.entries.front().text));
    // status_, the timer and the button stay as they were, so the user can try again.
    return;
  }
  Refresh();
}

}  // namespace kerf::editor
