#pragma once
// Small pieces the report windows share: fonts, labels by id, colours,
// the compounding picture.

#include <QFont>
#include <QLabel>
#include <QWidget>
#include <map>

#include "core/State.h"
#include "shell/MenuModel.h"

namespace kv {

class Platform;
class PercentLayout;

QFont ArialFont(double points, bool bold, bool underline = false);

// A plain-text label with object name c<id>, text colour `colour` of the palette.
QLabel* MakeIdLabel(QWidget* parent, int id, const QString& text, Qt::Alignment align, int colour);

// The window background colour and colour number 17 for a report window.
void PaintWindowBackground(QWidget* w);

// The compounding picture of K (the flags, or the money bags).
std::string CompoundingPictureName(double k);

// An update of a menu item's state, and of its caption when one is given.
ItemUpdate Mark(const std::string& popup, int id, ItemState state, std::optional<std::string> caption = std::nullopt);

// Font scaling of a window of this size.
double WindowFontMult(const QWidget* w, bool chart);

}  // namespace kv
