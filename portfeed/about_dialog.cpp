// Layout of the about box: icon beside the version line, one "OK" button below.
#include "portfeed/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "portfeed/app_icon.h"

namespace kerf::portfeed {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About portfeed"));
  auto* icon = new QLabel(this);
  icon->setPixmap(MakeAppIcon().pixmap(32, 32));
  auto* text = new QLabel(QStringLiteral("portfeed Version 1.0"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace kerf::portfeed
