// CommandStateWatch: keeps the command items' enabled and checked states current without
// watching input. Every open document tells it of its changes, its two histories and its
// selection, the clipboard of new contents; it brings the states up to date once the
// event loop is free again, however many of them spoke meanwhile. Commands refresh the
// states themselves when they end (UiHost::RunCommand).
#pragma once

#include <QObject>

#include "document/document_observer.h"

class QClipboard;

namespace kerf::document {
class CCutDoc;
}

namespace kerf::shell {

class UiHost;

class CommandStateWatch : public QObject, private document::DocumentObserver {
 public:
  CommandStateWatch(UiHost& ui, QClipboard& clipboard, QObject* parent);

  // The document tells this watch from now on. The watch must outlive it: the main
  // window deletes its document windows before its children.
  void Watch(document::CCutDoc& doc);
  // One refresh of the states after the current event.
  void Schedule();

 private:
  void OnAreaChanged(const model::FRect&, int) override { Schedule(); }
  void OnElementsRemoved() override { Schedule(); }
  void OnSelectionChanged(const model::FRect&) override { Schedule(); }
  void OnHistoryChanged() override { Schedule(); }

  UiHost& ui_;
  bool pending_ = false;
};

}  // namespace kerf::shell
