#pragma once
#include <QWidget>

namespace kv {

struct KvState;

// The window shown while the program starts.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  SplashWindow(const KvState& S, QWidget* parent = nullptr);
};

}  // namespace kv
