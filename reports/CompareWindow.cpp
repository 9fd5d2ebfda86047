#include "reports/CompareWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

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

QString ControlName(int id) { return QString("c%1").arg(id); }

}  // namespace

CompareWindow::CompareWindow(KvApplication& app, std::vector<Offer> first, QWidget* parent)
    : QWidget(parent), app_(app), layout_(new PercentLayout(this)), offers_(std::move(first)) {
  setObjectName("formCompare");
  setWindowTitle("  ");
  PaintWindowBackground(this);
  CompareWithFirst(offers_);

  title_ = MakeIdLabel(this, kCompareTitle, "Offers Compared", Qt::AlignHCenter, colour::kLabels);
  layout_->Place(title_, 2, 1, 96, 0);

  figures_ = new QTableWidget(this);
  figures_->setObjectName(ControlName(kCompareFigures));
  figures_->setAccessibleName("Figures of the offers compared, one column per offer");
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  figures_->setSelectionBehavior(QAbstractItemView::SelectColumns);
  figures_->setSelectionMode(QAbstractItemView::SingleSelection);
  figures_->setTabKeyNavigation(false);  // Tab moves on to the buttons
  figures_->setWordWrap(true);
  figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  figures_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  figures_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout_->Place(figures_, 2, 7, 96, 45);

  notes_ = MakeIdLabel(this, kCompareNotes, "", Qt::AlignLeft, colour::kDarkText);
  notes_->setWordWrap(true);
  layout_->Place(notes_, 2, 52.5, 96, 0);

  auto* chartBox = new QWidget(this);
  chartBox->setObjectName("compareChartBox");
  auto* box = new QVBoxLayout(chartBox);
  box->setContentsMargins(0, 0, 0, 0);
  layout_->Place(chartBox, 2, 57, 96, 34);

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
  double x = 2;
  for (const B& b : bs) {
    layout_->Place(Button(b.id, b.text, b.accessible), x, 92.5, 18, 6);
    x += 19.5;
  }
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

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (onClose) onClose();
  });

  setTabOrder(figures_, buttons_[kCompareAddButton]);
  for (int id = kCompareAddButton; id < kCompareCloseButton; ++id) setTabOrder(buttons_[id], buttons_[id + 1]);
  setFocusProxy(buttons_[kCompareAddButton]);

  Refresh();
  Scale();
}

QPushButton* CompareWindow::Button(int id, const QString& text, const QString& accessibleName) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(ControlName(id));
  b->setAccessibleName(accessibleName);
  b->setAutoDefault(true);  // Enter presses the button that has the focus
  buttons_[id] = b;
  return b;
}

QString CompareWindow::Cell(int row, int offer) const {
  const QTableWidgetItem* item = figures_->item(row, offer);
  return item ? item->text() : QString();
}

void CompareWindow::Refresh() {
  const KvState& S = app_.S;
  const std::vector<CompareFigureRow> rows = CompareFigureRows(S, offers_);
  figures_->clear();
  figures_->setRowCount(static_cast<int>(rows.size()));
  figures_->setColumnCount(static_cast<int>(offers_.size()));
  QStringList names, labels;
  for (const Offer& o : offers_) names << Q(o.name);
  for (const CompareFigureRow& r : rows) labels << Q(r.label);
  figures_->setHorizontalHeaderLabels(names);
  figures_->setVerticalHeaderLabels(labels);
  for (int c = 0; c < static_cast<int>(offers_.size()); ++c)
    if (auto* h = figures_->horizontalHeaderItem(c)) h->setToolTip(Q(offers_[static_cast<std::size_t>(c)].name));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(offers_.size()); ++c) {
      auto* item = new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      figures_->setItem(r, c, item);
    }
  figures_->resizeRowsToContents();

  const std::vector<std::string> notes = CompareNotes(offers_);
  std::string text;
  for (const std::string& n : notes) text += (text.empty() ? "" : "\n") + n;
  notes_->setText(Q(text));
  notes_->setVisible(!text.empty());

  auto* box = findChild<QWidget*>("compareChartBox");
  if (chart_) {
    chart_->hide();
    chart_->deleteLater();
    chart_ = nullptr;
  }
  if (!offers_.empty()) {
    const double mult = WindowFontMult(this, false), fsm = S.display.FSM;
    chart_ = new KvChartView(CompareChart(offers_), S.intl.IntDateFmt, ScaledFontSize(12, mult, fsm),
                             ScaledFontSize(9, mult, fsm), box);
    chart_->setObjectName(ControlName(kCompareChart));
    chart_->setAccessibleName("Chart of the balances of the offers over time");
    chart_->setFocusPolicy(Qt::NoFocus);
    box->layout()->addWidget(chart_);
  }
  const bool any = !offers_.empty();
  buttons_[kCompareRemoveButton]->setEnabled(any);
  buttons_[kComparePrintButton]->setEnabled(any);
  buttons_[kCompareExportButton]->setEnabled(any);
  layout_->Apply();
}

void CompareWindow::AddOffer() {
  if (!ShowOutcome(app_.P, RoomForAnotherOffer(offers_))) return;
  const std::string path =
      my_StdOpen(app_.P, "KV-Plus Files (*.kvp)|*.kvp|All Files (*.*)|*.*", "Open Korvell Plus Data File", "kvp");
  if (path.empty()) return;
  if (!ShowOutcome(app_.P, AddOfferFromFile(app_.S, app_.P, path, offers_))) return;
  Refresh();
}

void CompareWindow::RemoveSelectedOffer() {
  if (offers_.empty()) return;
  const int column = figures_->currentColumn();
  RemoveOffer(offers_, column >= 0 && column < static_cast<int>(offers_.size()) ? static_cast<std::size_t>(column)
                                                                                : offers_.size() - 1);
  Refresh();
  buttons_[offers_.empty() ? kCompareAddButton : kCompareRemoveButton]->setFocus();
}

void CompareWindow::Print() {
  if (offers_.empty()) return;
  PrintOnProgramPrinter(ComparePrintout(app_.S, offers_), app_.S, app_.P, "Offers Compared");
}

std::string CompareWindow::AskExportFile(ExportFormat f) {
  const ExportFormatInfo& info = FormatInfo(f);
  const std::string ext = info.extension;
  std::string path = app_.P.SaveFileDialog(ParseFilterText(info.filter), info.caption, ext, "*." + ext);
  const std::size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  if (!path.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash))) path += "." + ext;
  return path;
}

void CompareWindow::Export(ExportFormat f) {
  if (offers_.empty()) return;
  const std::string path = AskExportFile(f);
  if (path.empty()) return;
  ScopedBusy busy(app_.P);
  ShowOutcome(app_.P, WriteComparisonExport(app_.S, offers_, f, path,
                                            [this](const PrintLayout& L, std::string& out, std::string& error) {
                                              return LayoutPdfBytes(L, app_.S, app_.P, out, error);
                                            }));
}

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

void CompareWindow::Scale() {
  const double mult = WindowFontMult(this, false), fsm = app_.S.display.FSM;
  title_->setFont(ArialFont(ScaledFontSize(16, mult, fsm), true));
  notes_->setFont(ArialFont(ScaledFontSize(9, mult, fsm), false));
  const QFont cells = ArialFont(ScaledFontSize(10, mult, fsm), false);
  figures_->setFont(cells);
  figures_->horizontalHeader()->setFont(ArialFont(ScaledFontSize(10, mult, fsm), true));
  figures_->verticalHeader()->setFont(cells);
  for (auto& [id, b] : buttons_) b->setFont(cells);
  if (chart_) {
    chart_->SetTitlePoints(ScaledFontSize(12, mult, fsm));
  }
  figures_->resizeRowsToContents();
  layout_->Apply();
}

}  // namespace kv
