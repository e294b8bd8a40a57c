// The small window that follows a job after it was sent to the cutter: waiting, cutting,
// finished, stopped (with the spooler's reason), cancelled. It asks the spooler a few times
// a second while the editor goes on working, and can cancel the job.
#pragma once

#include <string>

#include <QDialog>

#include "platform/spooler.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class JobProgressWindow : public QDialog {
 public:
  JobProgressWindow(const document::CAttribute& attribute, std::string printerName, int jobId,
                    const QString& documentName, QWidget* parent = nullptr);

  // Asks the spooler once and shows the answer; polling stops once the job has ended.
  void Refresh();
  void CancelJob();

  // What the window last learnt (tests read it as a person reads the window).
  platform::JobState State() const { return status_.state; }
  bool Following() const;
  QString StatusText() const;

  QLabel* statusLine = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* closeButton = nullptr;

 private:
  QString Text(int key) const;
  void Show(const QString& text);

  const document::CAttribute& attribute_;
  std::string printerName_;
  int jobId_;
  QString documentName_;
  platform::JobStatus status_;
  QTimer* timer_ = nullptr;
};

// The state in plain words, with the spooler's reason when it gave one.
QString JobStateText(const document::CAttribute& attribute, const platform::JobStatus& status);

}  // namespace kerf::editor
