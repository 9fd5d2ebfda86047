/*
 * A main window whose central stacked widget shows one program window at a time. Closing is
 * refused unless AllowClose was called, and each refused close runs onCloseRequested.
 */
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace kv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), stack_(new QStackedWidget(this)) {
  setObjectName("mainWindow");
  setCentralWidget(stack_);
}

void MainWindow::ShowInside(QWidget* w) {
  if (stack_->indexOf(w) < 0) stack_->addWidget(w);
  stack_->setCurrentWidget(w);
  w->show();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (allowClose_) {
    e->accept();
    return;
  }
  // Ignored first, so the window stays open unless the callback calls AllowClose.
  e->ignore();
  if (onCloseRequested) onCloseRequested();
  // The exit dialog may have ended the program while this event was open.
  if (allowClose_) e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (inResize_ || !onResize) return;
  // Guards against onResize resizing this window and re-entering itself.
  inResize_ = true;
  onResize();
  inResize_ = false;
}

}  // namespace kv
