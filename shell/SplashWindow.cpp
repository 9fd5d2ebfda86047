#include "shell/SplashWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/QtPlatform.h"
#include "shell/State.h"

namespace kv {

SplashWindow::SplashWindow(const KvState& S, QWidget* parent) : QWidget(parent) {
  setObjectName("formSplash");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Q(S.display.kvTitleStr), this);
  QFont f("Arial");
  f.setPointSizeF(28);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(Q(S.calc.KVVersion), this);
  version->setAlignment(Qt::AlignCenter);
  auto* line = new QLabel(Q(S.display.LineStr.size() > 4 ? S.display.LineStr[4] : std::string()), this);
  line->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(line);
  layout->addStretch();
}

}  // namespace kv
