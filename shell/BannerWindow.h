#pragma once
// The page header that printouts reproduce: a banner picture, two text lines,
// or a logo with two text lines, at 580 x 103 pixels.

#include <QWidget>

namespace kv {

struct KvState;
class Platform;

class BannerWindow : public QWidget {
  Q_OBJECT
 public:
  BannerWindow(const KvState& S, Platform& P, QWidget* parent = nullptr);
};

// Builds the banner window for the header set-up in S.display.Hdr; nullptr
// when no header is wanted ("X").
BannerWindow* MakeBanner(const KvState& S, Platform& P, QWidget* parent = nullptr);

}  // namespace kv
