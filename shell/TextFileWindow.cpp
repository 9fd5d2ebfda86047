#include "shell/TextFileWindow.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/AtomicFile.h"
#include "platform/qt/QtPlatform.h"

namespace kv {

namespace {

// The readme texts are a few kilobytes; anything far beyond is not one of them.
constexpr std::size_t kLargestText = 4u << 20;

QString WindowName(const std::string& title) { return "textWindow:" + Q(title); }

}  // namespace

TextFileWindow::TextFileWindow(const std::string& path, const std::string& title, QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setObjectName(WindowName(title));
  setWindowTitle(Q(title));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 480);
  text_->setObjectName("text");
  text_->setReadOnly(true);
  text_->setAccessibleName(Q(title));
  // Laid out in columns of fixed-width characters, as a text editor shows it.
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  text_->setFont(font);
  std::string bytes, error;
  if (ReadWholeFile(path, bytes, kLargestText, &error))
    text_->setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
  else
    text_->setPlainText("The file " + Q(path) + " could not be read: " + Q(error));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
}

TextFileWindow* ShowTextFile(QWidget* parent, const std::string& path, const std::string& title) {
  auto* w = parent ? parent->findChild<TextFileWindow*>(WindowName(title), Qt::FindDirectChildrenOnly) : nullptr;
  if (!w) w = new TextFileWindow(path, title, parent);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace kv
