#pragma once
// The main window: it holds one of the program's windows at a time and never
// closes by itself; closing goes through the exit dialog.

#include <QMainWindow>
#include <QStackedWidget>
#include <functional>

namespace kv {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // Shows `w` as the one window inside the main window (adding it if new).
  void ShowInside(QWidget* w);
  QWidget* Current() const { return stack_->currentWidget(); }
  QStackedWidget* Stack() const { return stack_; }

  std::function<void()> onResize;
  std::function<void()> onCloseRequested;
  std::function<void()> onHelpKey;

  // Lets the window really close (after the exit dialog has finished).
  void AllowClose() { allowClose_ = true; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QStackedWidget* stack_;
  bool allowClose_ = false;
  bool inResize_ = false;
};

}  // namespace kv
