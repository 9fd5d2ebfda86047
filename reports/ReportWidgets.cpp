/*
 * Small helpers the report windows share: Arial fonts, palette-coloured labels and backgrounds,
 * the compounding picture's file name, menu-item updates, and the font multiplier for a window's
 * size. Object names of the form c<id> let other code find a control by its id.
 */
#include "reports/ReportWidgets.h"

#include "core/CodeTables.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ChartView.h"

namespace kv {

QFont ArialFont(double points, bool bold, bool underline) {
  QFont f("Arial");
  // Scaled sizes can come out tiny or negative; anything below 1 point is raised to 1.
  f.setPointSizeF(std::max(1.0, points));
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

QLabel* MakeIdLabel(QWidget* parent, int id, const QString& text, Qt::Alignment align, int colour) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString("c%1").arg(id));
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, PaletteQColor(colour));
  l->setPalette(pal);
  return l;
}

void PaintWindowBackground(QWidget* w) {
  // Without auto-fill the palette's Window colour is never painted behind the children.
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, PaletteQColor(colour::kWindow));
  w->setPalette(pal);
}

std::string CompoundingPictureName(double k) {
  const CompoundingInfo* c = FindCompounding(k);
  // A K with no entry in the compounding table falls back to the money-bags picture.
  return c ? c->picture : "$bagsa.bmp";
}

ItemUpdate Mark(const std::string& popup, int id, ItemState state, std::optional<std::string> caption) {
  return {popup, id, state, std::move(caption), std::nullopt};
}

double WindowFontMult(const QWidget* w, bool chart) {
  // A report window sits inside a host widget, so the host's size drives the scaling; a window
  // with no parent uses its own size.
  const QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
  return FontMultiplier(frame->width(), frame->height(), chart);
}

}  // namespace kv
