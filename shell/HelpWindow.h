#pragma once
// The help viewer: the program's HTML help pages in a browser window with
// links between them.

#include <QDialog>

class QTextBrowser;

namespace kv {

class Platform;

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  HelpWindow(Platform& P, QWidget* parent = nullptr);
  // Shows the page of a topic ("" for the contents); false when the help
  // files are missing, after telling the user.
  bool ShowTopic(const std::string& topic);
  QTextBrowser* Browser() const { return browser_; }

 private:
  Platform& P_;
  QTextBrowser* browser_;
};

}  // namespace kv
