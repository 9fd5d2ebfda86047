#pragma once
// The program's own read-only window for a text file it ships (the readme
// texts), for a desktop without a text editor to open them.

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace kv {

class TextFileWindow : public QDialog {
  Q_OBJECT
 public:
  // Shows the file titled by its name; a file that cannot be read shows why.
  TextFileWindow(const std::string& path, const std::string& title, QWidget* parent = nullptr);
  QPlainTextEdit* Text() const { return text_; }

 private:
  QPlainTextEdit* text_;
};

// Shows `path` in the text window of that file under `parent`, made anew or
// brought to the front.
TextFileWindow* ShowTextFile(QWidget* parent, const std::string& path, const std::string& title);

}  // namespace kv
