#include "reports/PrintRender.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

#include "shell/BannerWindow.h"

namespace kv {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Draws in inches of the page; starts new pages for long tables.
class PageDrawer {
 public:
  PageDrawer(QPagedPaintDevice& d, QPainter& p) : device_(d), p_(p) {
    dpi_ = d.logicalDpiY();
    pageHeight_ = d.height() / dpi_;
    pageWidth_ = d.width() / dpi_;
  }

  double PageWidth() const { return pageWidth_; }
  double Px(double inches) const { return inches * dpi_; }

  QFont Font(const PrintFont& f) const {
    QFont q(Q(f.face));
    q.setPointSizeF(f.points);
    q.setBold(f.bold);
    return q;
  }
  double LineHeight(const PrintFont& f) const { return QFontMetricsF(Font(f), &device_).lineSpacing() / dpi_ * 1.15; }
  double CharWidth(const PrintFont& f) const {
    return QFontMetricsF(Font(f), &device_).horizontalAdvance(QLatin1Char('0')) / dpi_;
  }

  void NewPage() {
    device_.newPage();
    ++page_;
  }

  // Text lines from y; returns the y under the last line.
  double Text(const PrintText& t, double y) {
    p_.setFont(Font(t.font));
    const double h = LineHeight(t.font);
    for (const std::string& line : t.lines) {
      if (y + h > pageHeight_ - kBottom) {
        NewPage();
        y = kTop;
      }
      QString s = Q(line);
      if (t.tabInches > 0) {
        const qsizetype tab = s.indexOf('\t');
        if (tab >= 0) {
          p_.drawText(QRectF(Px(t.x), Px(y), Px(pageWidth_ - t.x), Px(h)), Qt::AlignLeft | Qt::AlignVCenter,
                      s.left(tab));
          p_.drawText(QRectF(Px(t.x + t.tabInches), Px(y), Px(pageWidth_), Px(h)), Qt::AlignLeft | Qt::AlignVCenter,
                      s.mid(tab + 1));
          y += h;
          continue;
        }
      }
      p_.drawText(QRectF(Px(t.x), Px(y), Px(pageWidth_ - t.x), Px(h)), Qt::AlignLeft | Qt::AlignVCenter, s);
      y += h;
    }
    return y;
  }

  // A table from its own y; returns the y under its last row.
  double Table(const PrintTable& t) {
    const double cw = std::max(CharWidth(t.cellFont), CharWidth(t.headingFont));
    std::vector<double> widths;
    if (!t.rowLabels.empty()) widths.push_back(t.labelWidth * cw);
    for (int w : t.widths) widths.push_back(w * cw);
    const double rowH = std::max(LineHeight(t.cellFont), LineHeight(t.headingFont));
    double y = t.y;
    // Fonts made once per table; switching between them costs little.
    const QFont headingFont = Font(t.headingFont), cellFont = Font(t.cellFont);
    const QFont* current = nullptr;
    auto drawRow = [&](const std::vector<std::string>& cells, const std::string& label, bool heading) {
      const QFont* wanted = heading ? &headingFont : &cellFont;
      if (current != wanted) {
        p_.setFont(*wanted);
        current = wanted;
      }
      double x = t.x;
      std::size_t col = 0;
      auto cell = [&](const std::string& text, bool right) {
        const QRectF r(Px(x), Px(y), Px(widths[col]), Px(rowH));
        if (t.grid) p_.drawRect(r);
        const QRectF inner = r.adjusted(Px(0.03), 0, -Px(0.03), 0);
        p_.drawText(inner, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, Q(text));
        x += widths[col++];
      };
      if (!t.rowLabels.empty()) cell(label, true);
      for (std::size_t c = 0; c < cells.size() && col < widths.size(); ++c)
        cell(cells[c], !heading && t.rightAligned && c > 0);
      y += rowH;
    };
    if (!t.headings.empty()) drawRow(t.headings, "", true);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      if (y + rowH > pageHeight_ - kBottom) {
        NewPage();
        current = nullptr;  // a new page starts with the painter's default font
        y = kTop;
        if (!t.headings.empty()) drawRow(t.headings, "", true);
      }
      drawRow(t.rows[r], r < t.rowLabels.size() ? t.rowLabels[r] : "", false);
    }
    return y;
  }

 private:
  static constexpr double kTop = 0.6, kBottom = 0.6;
  QPagedPaintDevice& device_;
  QPainter& p_;
  double dpi_ = 72, pageHeight_ = 11, pageWidth_ = 8.5;
  int page_ = 1;
};

}  // namespace

bool RenderLayout(QPagedPaintDevice& device, const PrintLayout& L, const KvState& S, Platform& P) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Qt's PDF engine learns the painter's pen only when one is set: until then
  // it outlines every line as a filled hairline path, thinner than the pen
  // and at twice the cost. Setting the pen makes it stroke the grid natively,
  // as it already does after the banner has been drawn.
  painter.setPen(Qt::NoPen);
  painter.setPen(QPen());
  PageDrawer d(device, painter);
  if (L.banner) {
    std::unique_ptr<BannerWindow> banner(MakeBanner(S, P));
    if (banner) {
      const double w = 6, h = 1;
      painter.save();
      painter.translate(d.Px((d.PageWidth() - w) / 2), d.Px(0.5));
      painter.scale(d.Px(w) / banner->width(), d.Px(h) / banner->height());
      banner->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
      painter.restore();
    }
  }
  if (L.rule) painter.fillRect(QRectF(d.Px((d.PageWidth() - 7) / 2), d.Px(1.65), d.Px(7), d.Px(0.01)), Qt::black);

  // Fixed blocks first, then the tables in order (a long one runs onto
  // further pages), then the text that follows the last table.
  for (const PrintText& t : L.texts)
    if (!t.belowTable) d.Text(t, t.y);
  double below = 0;
  for (const PrintTable& t : L.tables) below = d.Table(t);
  for (const PrintText& t : L.texts)
    if (t.belowTable) below = d.Text(t, below);
  return painter.end();
}

bool LayoutPdfBytes(const PrintLayout& L, const KvState& S, Platform& P, std::string& out, std::string& error) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setTitle("Korvell Plus");
    pdf.setCreator("Korvell Plus");
    if (!RenderLayout(pdf, L, S, P)) buffer.buffer().clear();
  }
  if (buffer.data().isEmpty()) {
    error = "The PDF document could not be made.";
    return false;
  }
  out.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
  return true;
}

}  // namespace kv
