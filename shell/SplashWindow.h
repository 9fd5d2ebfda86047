#pragma once
// The splash window shown while the program starts; with an OK button it is
// the about screen of the Help menu.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kv {

struct KvState;
class Platform;
class PercentLayout;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  SplashWindow(const KvState& S, Platform& P, QWidget* parent = nullptr);

  // Adds the about screen's OK button (kSplashOk); `onOk` runs when it is pressed.
  void AddOkButton(std::function<void()> onOk);
  // Re-creates the fonts for the main window's client size.
  void ScaleFonts(double fontMult, double fsm);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  const KvState& S_;
  PercentLayout* layout_;
  QLabel* version_;
  QLabel* line_;
  QPushButton* ok_ = nullptr;
  QLabel* welcome_ = nullptr;
};

// A picture label at its natural size; an empty label when the picture is missing.
QLabel* MakePicture(Platform& P, const std::string& name, QWidget* parent, int id);

}  // namespace kv
