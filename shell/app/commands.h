// Command identifiers of the editor's menus, toolbars and accelerators. Documents and
// settings files never store them; language files key their texts by them.
#pragma once

namespace kerf::shell {

enum Command : int {
  CmdFileNewDirect = 57600,  // Ctrl+N: new document from the stored paper, no dialog
  CmdFileOpen = 57601,
  CmdFileClose = 57602,
  CmdFileSave = 57603,
  CmdFileSaveAs = 57604,
  CmdPrintSetup = 57606,
  CmdPrint = 57607,
  CmdPrintPreview = 57609,
  CmdRecentFirst = 57616,
  CmdRecentLast = 57631,
  CmdEditCopy = 57634,
  CmdEditCut = 57635,
  CmdEditPaste = 57637,
  CmdUndo = 57643,
  CmdRedo = 57644,
  CmdNewWindow = 57648,
  CmdCascade = 57650,
  CmdTileHorz = 57651,
  CmdTileVert = 57652,
  CmdAbout = 57664,
  CmdExit = 57665,
  CmdNextPane = 57680,
  CmdPrevPane = 57681,
  CmdToolbar = 59392,
  CmdStatusBar = 59393,
  CmdViewLast = 32783,
  CmdViewNext = 32796,
  CmdFileNew = 32804,  // New: asks for the paper first
  CmdDocSetting = 32805,
  CmdMultiPaste = 32811,
  CmdPlotPreview = 32812,
  CmdViewGrid = 32813,
  CmdSnapGrid = 32814,
  CmdGridSetting = 32815,
  CmdAttributeBar = 32818,
  CmdHelpTopics = 32837,
  CmdSample = 32841,
  CmdPlot = 16010,
  CmdLanguageFirst = 16101,
  CmdLanguageLast = 16200,
};

}  // namespace kerf::shell
