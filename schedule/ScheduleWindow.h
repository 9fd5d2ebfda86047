#pragma once
// The schedule window: header, the sheet over the shared schedule, the
// footnote pane and the status text. It routes the schedule menus: its own
// items (open, save, undo, delete rows, footnotes, fonts, widths, return to
// the calculator) here, the dialogs, reports, charts, printing and export
// through its ScheduleCommands.

#include <QWidget>
#include <map>

#include "schedule/ScheduleCommands.h"
#include "schedule/ScheduleModel.h"

class QLabel;
class QListWidget;
class QTableView;

namespace kv {

class KvApplication;
class PercentLayout;

class ScheduleWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ScheduleWindow(KvApplication& app, QWidget* parent = nullptr);

  ScheduleSession& Session() { return session_; }
  ScheduleCommands& Commands() { return commands_; }
  ScheduleModel* Model() const { return model_; }
  QTableView* Sheet() const { return sheet_; }

  // Brings the window and the schedule bar to the front.
  void ShowSchedule();
  // A new schedule from the calculator, once the setup dialog was accepted.
  void NewSchedule();
  // Opens a data file for the calculator or the command line: the probe,
  // "Invalid File" on a bad file (nothing changes), else the schedule shows.
  bool OpenFromCalculator(const std::string& path);

  void FileMenu(int id);     // ScheduleFileMenuProc
  void EditMenu(int id);     // ScheduleEditMenuProc
  void OptionsMenu(int id);  // ScheduleOptionsMenuProc
  void ReportMenu(int id);   // ScheduleReportMenuProc
  void ChartsMenu(int id);   // ScheduleChartsMenuProc
  void ExportMenu(int id);   // ScheduleExportMenuProc

  void StatusBarMessage();
  void AmortSheetAndListBoxUpdate();  // columns, widths, fonts, footnote pane
  void ScaleToWindow();               // ScheduleResize
  void ReturnToCalculator();          // kItemReturnToCalculator
  // A footnote line was clicked (kSchedNotesList).
  void FootnoteClicked(int index);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* AddLabel(int id, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  void InstallHooks();
  // The edit window and the edit, footnote, lock and password dialogs.
  void InstallDialogs();
  void ShowHeaderTexts();
  void FitCustomerLine();
  void ShowFootnotes();
  void PlaceSheet(double height);
  void SetFootnotePane(bool shown, double sheetHeight);
  void SetUndoItems(bool enabled);
  void SetPasswordItems();
  void SetDeleteFootnoteItem(bool enabled);
  void CellTyped(long row, SheetColumn c, const std::string& typed);
  void CellDoubleClicked(long row, SheetColumn c);
  void SelectionToSel();
  // Runs a command of the table, or says it is not available; then the
  // recalculation the command asked for.
  void Run(const std::function<void()>& command, bool hidesWindow = false);
  void UpdateIfPending(PendingCalc low, PendingCalc high);

  KvApplication& app_;
  ScheduleSession session_;
  ScheduleCommands commands_;
  ScheduleModel* model_;
  PercentLayout* layout_;
  QTableView* sheet_;
  QListWidget* notes_;
  QLabel* emblem_;
  QLabel* logo_;
  std::map<int, QLabel*> labels_;
  double fontMult_ = 1;
  double sheetHeight_ = 60;
};

// Registers "Makecmc2", "ScheduleResize" and the schedule's menu procedures,
// and plugs the schedule into the calculator and the shell.
void InstallScheduleWindow(KvApplication& app);

}  // namespace kv
