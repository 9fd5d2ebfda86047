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

  // A table's fonts and column widths (inches, the row labels first). Every
  // column is at least as wide as the layout says and wide enough for its
  // widest text; when the table then reaches beyond the right margin, its
  // fonts step down until it fits.
  struct FittedTable {
    PrintFont headingFont, cellFont;
    std::vector<double> widths;
  };
  FittedTable Fit(const PrintTable& t) const {
    std::vector<int> chars;
    if (!t.rowLabels.empty()) chars.push_back(t.labelWidth);
    chars.insert(chars.end(), t.widths.begin(), t.widths.end());
    const std::size_t n = chars.size(), first = t.rowLabels.empty() ? 0 : 1;
    // The widest text of each column at the layout's sizes: a text's width
    // follows its font size, so only these need measuring again.
    std::vector<std::string> widestCell(n), heading(n);
    std::vector<double> widestWidth(n, -1);
    const QFontMetricsF cellMetrics(Font(t.cellFont), &device_);
    auto consider = [&](std::size_t c, const std::string& text) {
      if (text.empty()) return;
      const double w = cellMetrics.horizontalAdvance(Q(text));
      if (w > widestWidth[c]) widestWidth[c] = w, widestCell[c] = text;
    };
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      if (first && r < t.rowLabels.size()) consider(0, t.rowLabels[r]);
      for (std::size_t c = 0; c < t.rows[r].size() && c + first < n; ++c) consider(c + first, t.rows[r][c]);
    }
    for (std::size_t c = 0; c < t.headings.size() && c + first < n; ++c) heading[c + first] = t.headings[c];
    // Where a column's text ends: at its right edge when right-aligned.
    auto rightAligned = [&](std::size_t c) { return c == 0 ? first == 1 : t.rightAligned && c > first; };

    FittedTable f{t.headingFont, t.cellFont, std::vector<double>(n)};
    const double limit = pageWidth_ - kRightMargin;
    for (double scale = 1;; scale -= 0.05) {
      f.headingFont.points = t.headingFont.points * scale;
      f.cellFont.points = t.cellFont.points * scale;
      const QFontMetricsF cells(Font(f.cellFont), &device_), headings(Font(f.headingFont), &device_);
      const double cw = std::max(CharWidth(f.cellFont), CharWidth(f.headingFont));
      double x = t.x, reach = t.x;
      for (std::size_t c = 0; c < n; ++c) {
        const double text =
            std::max(cells.horizontalAdvance(Q(widestCell[c])), headings.horizontalAdvance(Q(heading[c]))) / dpi_ +
            2 * kCellPadding + kSlack;
        f.widths[c] = std::max(chars[c] * cw, text);
        reach = std::max(reach, x + (rightAligned(c) ? f.widths[c] : text));
        x += f.widths[c];
      }
      if (reach <= limit || f.cellFont.points * 0.95 < kSmallestPoints) break;
    }
    return f;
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
          // A label longer than the tab stop pushes its value right instead of under it.
          const QFontMetricsF m(p_.font(), &device_);
          const double value = std::max(t.tabInches, (m.horizontalAdvance(s.left(tab) + ' ')) / dpi_);
          p_.drawText(QRectF(Px(t.x + value), Px(y), Px(pageWidth_), Px(h)), Qt::AlignLeft | Qt::AlignVCenter,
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
    const FittedTable f = Fit(t);
    const std::vector<double>& widths = f.widths;
    const double rowH = std::max(LineHeight(f.cellFont), LineHeight(f.headingFont));
    double y = t.y;
    // Fonts made once per table; switching between them costs little.
    const QFont headingFont = Font(f.headingFont), cellFont = Font(f.cellFont);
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
        const QRectF inner = r.adjusted(Px(kCellPadding), 0, -Px(kCellPadding), 0);
        // The columns are made wide enough for every text: nothing is cut.
        p_.drawText(inner, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip, Q(text));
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
  // Right of the page nothing is drawn within this; inside a cell the text
  // keeps this from its edges; a fitted column gets this over its widest text.
  static constexpr double kRightMargin = 0.4, kCellPadding = 0.03, kSlack = 0.02;
  static constexpr double kSmallestPoints = 4;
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
