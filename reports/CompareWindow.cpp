/*
 * Runs the Compare window: a table of figures with one column per offer, notes for offers that
 * have no rate, a balance chart with its key beside it, and a row of five buttons, all placed
 * through layout_. Every change to offers_ goes through Refresh, which rebuilds the table, notes,
 * chart and key from offers_ and enables the buttons that need an offer. Scale sets the fonts on
 * each resize, then FitFigures shrinks the table font until the figures fit. The buttons, the
 * Export menu, Escape and Menu all reach the same command methods, so each command checks its own
 * preconditions.
 */
#include "reports/CompareWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ChartView.h"
#include "reports/PrintDialogs.h"
#include "reports/PrintRender.h"
#include "reports/ReportWidgets.h"
#include "schedule/DialogKit.h"
#include "shell/FileDialogs.h"
#include "shell/GuiStartup.h"
#include "shell/PercentLayout.h"

namespace kv {

namespace {

const char* const kCaption = "Compare Offers";

QString ObjectNameOf(int id) { return QString("c%1").arg(id); }

}  // namespace

// offers_ is filled before any widget exists. Refresh at the end needs every widget and button
// made above it, and Scale after it sets the fonts on all of them, the chart included.
CompareWindow::CompareWindow(KvApplication& app, std::vector<Offer> first, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)), offers_(std::move(first)) {
  setObjectName("formCompare");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  CompareWithFirst(offers_);

  title_ = MakeIdLabel(this, kCompareTitle, "Offers Compared", Qt::AlignHCenter, colour::kLabels);
  layout_->Place(title_, 2, 0.5, 96, 0);

  figures_ = new QTableWidget(this);
  figures_->setObjectName(ObjectNameOf(kCompareFigures));
  figures_->setAccessibleName("Figures of the offers compared, one column per offer");
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A click selects a whole offer column and only one. RemoveSelectedOffer reads that column
  // through currentColumn.
  figures_->setSelectionBehavior(QAbstractItemView::SelectColumns);
  figures_->setSelectionMode(QAbstractItemView::SingleSelection);
  figures_->setTabKeyNavigation(false);  // Tab moves on to the buttons
  figures_->setWordWrap(true);
  // FitFigures sets the section widths itself. Stretching the last section takes up the pixels
  // that its integer division leaves over.
  figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  figures_->horizontalHeader()->setStretchLastSection(true);
  figures_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  // Rows grow to fit their wrapped text, which FitFigures measures through resizeRowsToContents.
  figures_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout_->Place(figures_, 2, 7, 96, 46);

  notes_ = MakeIdLabel(this, kCompareNotes, "", Qt::AlignLeft, colour::kDarkText);
  notes_->setWordWrap(true);
  layout_->Place(notes_, 2, 53.5, 96, 0);

  chartBox_ = new QWidget(this);
  // The key stands beside the chart rather than over it: long file names
  // would hide the lines.
  auto* box = new QHBoxLayout(chartBox_);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  struct B {
    int id;
    const char* text;
    const char* accessible;
  };
  const B bs[] = {
      {kCompareAddButton, "&Add Offer...", "Add an offer from a data file"},
      {kCompareRemoveButton, "&Remove Offer", "Remove the offer whose column is selected"},
      {kComparePrintButton, "&Print", "Print the comparison"},
      {kCompareExportButton, "E&xport", "Export the comparison as CSV, XLSX or PDF"},
      {kCompareCloseButton, "&Close", "Close the comparison"},
  };
  // Each button is 18 wide and starts 19.5 after the one before: at 2, 21.5, 41, 60.5 and 80, so
  // the last one ends at 98.
  double x = 2;
  for (const B& b : bs) {
    layout_->Place(Button(b.id, b.text, b.accessible), x, 92.5, 18, 6);
    x += 19.5;
  }
  // buttons_ is keyed by control id. The Export button has no clicked handler; pressing it opens
  // the menu set below.
  connect(buttons_[kCompareAddButton], &QPushButton::clicked, this, [this] { AddOffer(); });
  connect(buttons_[kCompareRemoveButton], &QPushButton::clicked, this, [this] { RemoveSelectedOffer(); });
  connect(buttons_[kComparePrintButton], &QPushButton::clicked, this, [this] { Print(); });
  connect(buttons_[kCompareCloseButton], &QPushButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  auto* exportMenu = new QMenu(this);
  exportMenu->setObjectName("compareExportMenu");
  exportMenu->addAction("&CSV...", this, [this] { Export(ExportFormat::Csv); });
  exportMenu->addAction("&XLSX...", this, [this] { Export(ExportFormat::Xlsx); });
  exportMenu->addAction("&PDF...", this, [this] { Export(ExportFormat::Pdf); });
  buttons_[kCompareExportButton]->setMenu(exportMenu);
  buttons_[kCompareAddButton]->setDefault(true);

  // WidgetWithChildrenShortcut makes Escape close the window only while the focus is inside it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (onClose) onClose();
  });

  setTabOrder(figures_, buttons_[kCompareAddButton]);
  // This assumes the five button ids run one after another from kCompareAddButton to
  // kCompareCloseButton. An id missing from buttons_ would be added by operator[] as a null entry.
  for (int id = kCompareAddButton; id < kCompareCloseButton; ++id) setTabOrder(buttons_[id], buttons_[id + 1]);
  // Focus given to the window itself lands on the Add button.
  setFocusProxy(buttons_[kCompareAddButton]);

  Refresh();
  Scale();
}

QPushButton* CompareWindow::Button(int id, const QString& text, const QString& accessibleName) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(ObjectNameOf(id));
  b->setAccessibleName(accessibleName);
  b->setAutoDefault(true);  // Enter presses the button that has the focus
  buttons_[id] = b;
  return b;
}

// item() is null outside the table and for an empty cell; both give an empty text.
QString CompareWindow::Cell(int row, int offer) const {
  const QTableWidgetItem* item = figures_->item(row, offer);
  return item ? item->text() : QString();
}

void CompareWindow::Refresh() {
  const KvState& S = app_.S;
  const std::vector<CompareFigureRow> rows = CompareFigureRows(S, offers_);
  // clear() drops the items and the header labels. The counts are then set again from the new rows
  // and offers. The loop below indexes cells by offer, so each row needs one cell per offer.
  figures_->clear();
  figures_->setRowCount(static_cast<int>(rows.size()));
  figures_->setColumnCount(static_cast<int>(offers_.size()));
  QStringList names, labels;
  for (const Offer& o : offers_) names << Q(o.name);
  for (const CompareFigureRow& r : rows) labels << Q(r.label);
  figures_->setHorizontalHeaderLabels(names);
  figures_->setVerticalHeaderLabels(labels);
  // The headings can be narrowed and wrapped by FitFigures, so each heading's tooltip holds the
  // offer's full name.
  for (int c = 0; c < static_cast<int>(offers_.size()); ++c)
    if (auto* h = figures_->horizontalHeaderItem(c)) h->setToolTip(Q(offers_[static_cast<std::size_t>(c)].name));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(offers_.size()); ++c) {
      auto* item = new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      figures_->setItem(r, c, item);
    }
  FitFigures(ScaledFontSize(10, WindowFontMult(this, false), S.display.FSM));

  const std::vector<std::string> notes = CompareNotes(offers_);
  std::string text;
  // The notes are joined with newlines; for example "A: x" and "B: y" become "A: x\nB: y". With no
  // notes the label is hidden and the chart moves up.
  for (const std::string& n : notes) text += (text.empty() ? "" : "\n") + n;
  notes_->setText(Q(text));
  notes_->setVisible(!text.empty());

  // The notes, when there are any, stand between the figures and the chart.
  layout_->Place(chartBox_, 2, text.empty() ? 53.5 : 58, 96, text.empty() ? 38.5 : 34);
  // The chart box placed above ends at 92 either way (58 + 34 with notes, 53.5 + 38.5 without),
  // just above the buttons at 92.5. The old chart and key are hidden at once, so they stop showing
  // and take no room. deleteLater frees them once control returns to the event loop.
  for (QWidget* old : {static_cast<QWidget*>(chart_), static_cast<QWidget*>(key_)})
    if (old) {
      old->hide();
      old->deleteLater();
    }
  // Cleared so that Chart() and Scale never reach the widgets about to be deleted. They stay null
  // when there are no offers.
  chart_ = nullptr;
  key_ = nullptr;
  if (!offers_.empty()) {
    const double mult = WindowFontMult(this, false), fsm = S.display.FSM;
    const ChartSpec spec = CompareChart(offers_);
    chart_ = new KvChartView(spec, S.intl.IntDateFmt, ScaledFontSize(12, mult, fsm), ScaledFontSize(9, mult, fsm),
                             chartBox_);
    chart_->setObjectName(ObjectNameOf(kCompareChart));
    chart_->setAccessibleName("Chart of the balances of the offers over time");
    chart_->setFocusPolicy(Qt::NoFocus);
    // The chart's own key is turned off; the ChartKey built below shows the same entries beside
    // the chart.
    chart_->SetKeyShown(false);
    std::vector<ChartKey::Entry> entries;
    for (const ChartSeries& series : spec.series) entries.push_back({Q(series.key), series.colour, series.style, true});
    key_ = new ChartKey(entries, ArialFont(ScaledFontSize(9, mult, fsm), false), chartBox_);
    key_->setCursor(Qt::ArrowCursor);  // it keeps its place beside the chart
    // The cast holds because the constructor gave chartBox_ this QHBoxLayout.
    auto* box = static_cast<QHBoxLayout*>(chartBox_->layout());
    // Stretch 1 against 0 gives all the spare width to the chart, while the key keeps its natural
    // width at the top.
    box->addWidget(chart_, 1);
    box->addWidget(key_, 0, Qt::AlignTop);
  }
  // Add stays enabled in every case; a fifth offer is refused by RoomForAnotherOffer when it is
  // tried.
  const bool any = !offers_.empty();
  buttons_[kCompareRemoveButton]->setEnabled(any);
  buttons_[kComparePrintButton]->setEnabled(any);
  buttons_[kCompareExportButton]->setEnabled(any);
  layout_->Apply();
}

void CompareWindow::AddOffer() {
  // The room is checked before the file dialog, so no file is asked for when it could not be
  // added. A false from ShowOutcome ends the command.
  if (!ShowOutcome(app_.P, RoomForAnotherOffer(offers_))) return;
  const std::string path =
      my_StdOpen(app_.P, "KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*", "Open Korvell Plus Data File", "kvp");
  // An empty path means the dialog was cancelled.
  if (path.empty()) return;
  if (!ShowOutcome(app_.P, AddOfferFromFile(app_.S, app_.P, path, offers_))) return;
  Refresh();
}

void CompareWindow::RemoveSelectedOffer() {
  if (offers_.empty()) return;
  // currentColumn is -1 when nothing is selected, and then the last offer goes. For example, with
  // three offers and no selection, index 2 is removed.
  const int column = figures_->currentColumn();
  RemoveOffer(offers_, column >= 0 && column < static_cast<int>(offers_.size()) ? static_cast<std::size_t>(column)
                                                                                : offers_.size() - 1);
  Refresh();
  // When the last offer is gone, Refresh has just disabled Remove, so the focus moves to Add
  // instead.
  buttons_[offers_.empty() ? kCompareAddButton : kCompareRemoveButton]->setFocus();
}

void CompareWindow::Print() {
  // Menu can reach this while the Print button is disabled, so the empty case is checked here too.
  if (offers_.empty()) return;
  PrintOnProgramPrinter(ComparePrintout(app_.S, offers_), app_.S, app_.P, "Offers Compared");
}

std::string CompareWindow::AskExportFile(ExportFormat f) {
  const ExportFormatInfo& info = FormatInfo(f);
  const std::string ext = info.extension;
  std::string path = app_.P.SaveFileDialog(ParseFilterText(info.filter), info.caption, ext, "*." + ext);
  // ".ext" is added when the chosen name has no dot, or when its last dot sits in a folder name.
  // For example, "/home/a.b/report" becomes "/home/a.b/report.csv". An empty path (cancelled) is
  // returned as it is.
  const std::size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  if (!path.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash))) path += "." + ext;
  return path;
}

void CompareWindow::Export(ExportFormat f) {
  if (offers_.empty()) return;
  const std::string path = AskExportFile(f);
  if (path.empty()) return;
  // The busy state lasts through building and writing the file; the outcome is shown after it.
  ScopedBusy busy(app_.P);
  ShowOutcome(app_.P, WriteComparisonExport(app_.S, offers_, f, path,
                                            [this](const PrintLayout& L, std::string& out, std::string& error) {
                                              return LayoutPdfBytes(L, app_.S, app_.P, out, error);
                                            }));
}

// Ids that are not Compare menu items are ignored.
void CompareWindow::Menu(int id) {
  switch (id) {
    case kItemCompareAddOffer: AddOffer(); break;
    case kItemCompareRemoveOffer: RemoveSelectedOffer(); break;
    case kItemComparePrint: Print(); break;
    case kItemCompareExportCsv: Export(ExportFormat::Csv); break;
    case kItemCompareExportXlsx: Export(ExportFormat::Xlsx); break;
    case kItemCompareExportPdf: Export(ExportFormat::Pdf); break;
    case kItemCompareExit:
      if (onClose) onClose();
      break;
    default: break;
  }
}

void CompareWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Scale();
}

// layout_->Apply must run before FitFigures, because FitFigures reads the table's width and height
// that the layout sets.
void CompareWindow::Scale() {
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  title_->setFont(ArialFont(ScaledFontSize(16, mult, fsm), true));
  notes_->setFont(ArialFont(ScaledFontSize(9, mult, fsm), false));
  const QFont buttons = ArialFont(ScaledFontSize(10, mult, fsm), false);
  for (auto& [id, b] : buttons_) b->setFont(buttons);
  if (chart_) chart_->SetTitlePoints(ScaledFontSize(12, mult, fsm));
  layout_->Apply();
  FitFigures(ScaledFontSize(10, mult, fsm));
}

void CompareWindow::FitFigures(double points) {
  const int columns = figures_->columnCount(), rows = figures_->rowCount();
  // Each pass tries a font 0.5 points smaller. For example, starting at 10 the sizes are 10, 9.5 …
  // 6: at most nine passes. A start at 6 or below gets one pass.
  for (;; points -= 0.5) {
    const QFont cells = ArialFont(points, false);
    figures_->setFont(cells);
    figures_->horizontalHeader()->setFont(ArialFont(points, true));
    figures_->verticalHeader()->setFont(cells);
    // The label column as wide as its widest label, the offers sharing the rest.
    const QFontMetrics fm(cells);
    // The padding is two average character widths, added both to the label column and to each word
    // tested.
    const int pad = 2 * fm.averageCharWidth();
    int labels = 0;
    for (int r = 0; r < rows; ++r)
      if (auto* h = figures_->verticalHeaderItem(r)) labels = std::max(labels, fm.horizontalAdvance(h->text()) + pad);
    figures_->verticalHeader()->setFixedWidth(labels);
    const int room = figures_->width() - 2 * figures_->frameWidth() - labels;
    // The offers share what is left equally. For example, a room of 601 pixels with 4 offers gives
    // 150 each, and the last section stretches over the spare pixel.
    const int column = columns > 0 ? room / columns : room;
    for (int c = 0; c < columns; ++c) figures_->horizontalHeader()->resizeSection(c, column);
    // The names wrap in the heading, which grows to show them.
    const QFontMetrics bold(ArialFont(points, true));
    int heading = bold.height();
    bool wide = true;
    for (int c = 0; c < columns; ++c)
      if (auto* h = figures_->horizontalHeaderItem(c)) {
        const QRect r =
            bold.boundingRect(QRect(0, 0, column - pad, 100000), Qt::AlignCenter | Qt::TextWordWrap, h->text());
        heading = std::max(heading, r.height());
        // A name whose wrapped width still passes the column, because one word is too long, makes
        // this size too large.
        if (r.width() > column - pad / 2) wide = false;
      }
    // The heading is as tall as the tallest wrapped name, plus half a line.
    figures_->horizontalHeader()->setFixedHeight(heading + bold.height() / 2);
    figures_->resizeRowsToContents();
    // Six points is the floor: that size is kept even if the figures do not fit.
    if (points <= 6) return;
    // A figure may wrap between its words; a word must fit whole.
    for (int c = 0; c < columns && wide; ++c)
      for (int r = 0; r < rows && wide; ++r)
        if (auto* item = figures_->item(r, c))
          for (const QString& word : item->text().split(' '))
            if (fm.horizontalAdvance(word) + pad > column) wide = false;
    // The size is kept only when every name and every figure word fits across, and the heading
    // plus all rows fit in the table's height.
    int height = figures_->horizontalHeader()->height() + 2 * figures_->frameWidth();
    for (int r = 0; r < rows; ++r) height += figures_->rowHeight(r);
    if (wide && height <= figures_->height()) return;
  }
}

}  // namespace kv
