// The launcher's actions; see launcher_actions.h.
#include "setup/launcher_actions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kerf::setup {

namespace {

// A data folder is the program's when it holds its language files.
QString DataFolderOfPrefix(const QString& binFolder) {
  // cleanPath folds the ".." as text, without touching the disk: "/usr/bin" gives
  // "/usr/share/kerfstudio".
  const QString data = QDir::cleanPath(binFolder + QStringLiteral("/../share/kerfstudio"));
  return QFileInfo(data + QStringLiteral("/Language")).isDir() ? data : QString();
}

}  // namespace

QString FindInstallerPackage(const QString& launcherFolder) {
  QFileInfo newest;
  for (const QString& folder : {launcherFolder, launcherFolder + QStringLiteral("/packages")}) {
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral("kerfstudio_*.deb")}, QDir::Files, QDir::Time);
    // QDir::Time lists the newest first, so the front entry stands for its folder. On equal times
    // the package in the launcher's own folder stays, as it is looked at first.
    if (!found.isEmpty() &&
        (!newest.exists() || found.front().lastModified() > newest.lastModified()))
      newest = found.front();
  }
  return newest.exists() ? newest.absoluteFilePath() : QString();
}

QString FindInstalledDataFolder(const QString& launcherFolder) {
  const QString installedWith = QFileInfo::exists(launcherFolder + QStringLiteral("/kerfstudio"))
                                    ? DataFolderOfPrefix(launcherFolder)
                                    : QString();
  if (!installedWith.isEmpty()) return installedWith;
  const QString program = QStandardPaths::findExecutable(QStringLiteral("kerfstudio"));
  if (program.isEmpty()) return {};
  // Links are resolved before the prefix is taken, so a link in some other bin folder still leads
  // to the data beside the real program.
  return DataFolderOfPrefix(QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath());
}

QString UserFolder() {
  const QString portable = qEnvironmentVariable("KERFSTUDIO_HOME");
  if (!portable.isEmpty()) return QDir::cleanPath(portable);
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset, as the XDG rules ask.
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) {
    const QString home = QDir::homePath();
    if (home.isEmpty()) return {};
    config = home + QStringLiteral("/.config");
  }
  return QDir::cleanPath(config + QStringLiteral("/kerfstudio"));
}

bool CopySampleFolder(const QString& source, const QString& target) {
  // Must come first: on one and the same folder the loop below would remove a file and then try to
  // copy it from itself.
  if (QDir::cleanPath(source).compare(QDir::cleanPath(target), Qt::CaseInsensitive) == 0)
    return false;
  bool copiedAll = true;
  const QFileInfoList entries =
      QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    const QString to = target + QLatin1Char('/') + entry.fileName();
    if (entry.isDir()) {
      QDir().mkdir(to);
      // The call stands left of && so that an earlier failure does not keep the remaining entries
      // from being copied.
      copiedAll = CopySampleFolder(entry.absoluteFilePath(), to) && copiedAll;
    } else {
      // QFile::copy does not overwrite, so a file of that name has to go first.
      if (QFileInfo(to).isFile()) QFile::remove(to);
      copiedAll = QFile::copy(entry.absoluteFilePath(), to) && copiedAll;
    }
  }
  return copiedAll;
}

}  // namespace kerf::setup
