// CAutosave: copies every open document with unsaved changes to the user's folder at a
// fixed interval (never over the user's own file), removes a copy once its document is
// saved or closed, and at the next start offers to reopen the copies that a crash, a kill
// or a power cut left behind.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <QObject>
#include <QString>

class QTimer;

namespace kerf::editor {
class CActionFrame;
}

namespace kerf::shell {

class AppServices;
class UiHost;

class CAutosave : public QObject {
 public:
  // Answers whether to reopen the unsaved work of `name` (false discards it).
  using RecoverQuestion = std::function<bool(const QString& name)>;

  // A child of the window of `ui`, whose documents it copies.
  CAutosave(AppServices& app, UiHost& ui);
  ~CAutosave() override;

  // The folder of the copies: the user folder + "/Autosave".
  static std::string Folder();

  // Copies every modified document now; removes the copies of documents without changes.
  void SaveAll();
  // The document was saved: its copy is no longer needed.
  void Forget(const editor::CActionFrame& frame);
  // Offers each copy left by a program that is no longer running: reopened as a modified
  // document under its own file's name and path, or deleted. Copies of a copy of the
  // program that still runs are left alone.
  void OfferRecovery(const RecoverQuestion& ask);

  int IntervalSeconds() const { return intervalSeconds_; }

 private:
  struct Slot {
    std::string key;  // "<pid>-<n>": the copy's file name without extension
  };

  const Slot& SlotOf(editor::CActionFrame& frame);
  bool Write(editor::CActionFrame& frame, const Slot& slot);
  void Remove(const std::string& key) const;
  void Recover(const std::string& key, const std::string& originalPath, const QString& title);
  QString TitleOf(const editor::CActionFrame& frame) const;

  AppServices& app_;
  UiHost& ui_;
  QTimer* timer_ = nullptr;  // a child
  int intervalSeconds_ = 0;
  int nextSlot_ = 1;
  bool failureShown_ = false;
  std::map<const QObject*, Slot> copies_;
};

}  // namespace kerf::shell
