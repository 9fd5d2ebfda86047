/*
 * A non-modal help dialog whose only child is a text browser filling it edge to edge. ShowTopic
 * turns a topic into a page name, looks the page up among the shipped help files, loads it and
 * brings the dialog to the front. A page that cannot be found leaves the browser as it was.
 */
#include "shell/HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramFiles.h"
#include "platform/qt/QtPlatform.h"
#include "shell/HelpTopics.h"

namespace kv {

HelpWindow::HelpWindow(Platform& P, QWidget* parent) : QDialog(parent), P_(P), browser_(new QTextBrowser(this)) {
  setObjectName("helpWindow");
  setWindowTitle("Korvell Plus Help");
  setModal(false);
  resize(620, 520);
  browser_->setObjectName("helpBrowser");
  browser_->setAccessibleName("Korvell Plus Help");
  // Links outside the help pages open in the desktop's handler rather than in the browser.
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}

bool HelpWindow::ShowTopic(const std::string& topic) {
  const std::string path = FindShippedFile(P_, "help", HelpPageFor(topic));
  if (path.empty()) {
    P_.MessageBox("The help files of Korvell Plus could not be found. Please reinstall the program.", "Help",
                  kButtonsOk, kIconExclamation);
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(Q(path)));
  show();
  // Raising and activating also bring forward a window that is already open behind others.
  raise();
  activateWindow();
  return true;
}

}  // namespace kv
