#pragma once
// A label the keyboard reaches: Tab stops at it, its text can be selected
// and copied, and it shows a focus frame while it has the focus (a plain
// label shows nothing), so that a result can be found and read without a mouse.

#include <QLabel>

namespace kv {

class SelectableLabel : public QLabel {
 public:
  explicit SelectableLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace kv
