#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Dates.h"

namespace kv {

namespace {

std::string EnsureFolder(const QString& path) {
  QDir().mkpath(path);
  QString p = QDir(path).absolutePath();
  if (!p.endsWith('/')) p += '/';
  return S8(p);
}

}  // namespace

RegionalSettings RegionalFromLocale(const QLocale& locale) {
  RegionalSettings r;
  r.localeName = S8(locale.name());
  r.decimalSep = S8(locale.decimalPoint());
  r.thousandsSep = S8(locale.groupSeparator());
  r.currencySymbol = S8(locale.currencySymbol(QLocale::CurrencySymbol));
  // The money patterns: one unit written with a marker for the symbol. Where
  // the locale writes a negative amount in parentheses (an accountant's
  // notation), the amount gets a leading minus sign instead, and a minus sign
  // is always the plain one that every reader of the program accepts.
  const QString marker = QStringLiteral("\u00A4");
  QString positive = locale.toCurrencyString(1.0, marker, 0).replace(QLatin1Char('1'), QLatin1Char('#'));
  QString negative = locale.toCurrencyString(-1.0, marker, 0).replace(QLatin1Char('1'), QLatin1Char('#'));
  negative.replace(locale.negativeSign(), QStringLiteral("-"));
  if (!positive.contains('#') || !positive.contains(marker)) positive = QStringLiteral("\u00A4#");
  if (!negative.contains('-') || !negative.contains('#')) negative = QStringLiteral("-") + positive;
  r.currencyFormat = S8(positive);
  r.negativeCurrencyFormat = S8(negative);
  const QString fmt = locale.dateFormat(QLocale::ShortFormat);
  QString order;
  QString sep;
  QChar last;
  for (QChar c : fmt) {
    QChar l = c.toLower();
    if (l == 'd' || l == 'm' || l == 'y') {
      if (l != last && !order.contains(l)) order += l;
      last = l;
    } else if (!order.isEmpty() && order.size() < 3 && sep.isEmpty() && !c.isSpace()) {
      sep = c;
    }
  }
  if (order.size() != 3) order = "mdy";
  if (sep.isEmpty()) sep = "/";
  r.dateSep = S8(sep);
  r.datePicture = "D(";
  for (int i = 0; i < 3; ++i) {
    if (i) r.datePicture += r.dateSep;
    r.datePicture += order[i].toLatin1();
    r.datePicture += order[i] == 'y' ? "2" : "1";
  }
  r.datePicture += ")";
  return r;
}

QtPlatform::QtPlatform(const std::string& localeName, const std::string& configDir)
    : locale_(localeName.empty() ? QLocale::system() : QLocale(Q(localeName))), configDir_(configDir) {
  // The bare C locale has no currency symbol or date order of its own (an
  // unconfigured system); US notation is the sensible reading of it.
  if (locale_.language() == QLocale::C) locale_ = QLocale(QLocale::English, QLocale::UnitedStates);
}

int QtPlatform::MessageBox(const std::string& text, const std::string& caption, int buttons, int icon,
                           int defaultButton) {
  QMessageBox box(main_);
  box.setWindowTitle(Q(caption));
  // Messages quote file names and entries: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text).replace("\r\n", "\n"));
  switch (icon) {
    case kIconStop: box.setIcon(QMessageBox::Critical); break;
    case kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case kIconInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon);
  }
  QList<QMessageBox::StandardButton> order;
  if (buttons == kButtonsYesNoCancel)
    order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  else if (buttons == kButtonsYesNo)
    order = {QMessageBox::Yes, QMessageBox::No};
  else
    order = {QMessageBox::Ok};
  for (auto b : order) box.addButton(b);
  if (defaultButton >= 0 && defaultButton < order.size()) box.setDefaultButton(order[defaultButton]);
  if (buttons == kButtonsOk) box.setEscapeButton(QMessageBox::Ok);
  const int pressed = box.exec();
  switch (pressed) {
    case QMessageBox::Yes: return kAnswerYes;
    case QMessageBox::No: return kAnswerNo;
    case QMessageBox::Cancel: return kAnswerCancel;
    default: return buttons == kButtonsOk ? kAnswerOk : kAnswerCancel;
  }
}

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::SetBusy(bool on) {
  if (on) {
    if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    if (--busy_ == 0) QApplication::restoreOverrideCursor();
  }
}

std::string QtPlatform::OpenFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                       const std::string&, const std::string& initialPath) {
  return S8(QFileDialog::getOpenFileName(main_, Q(caption), Q(initialPath), FilterString(filters)));
}

std::string QtPlatform::SaveFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                       const std::string& defaultExt, const std::string& initialPath) {
  QFileDialog dlg(main_, Q(caption), Q(initialPath), FilterString(filters));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(Q(defaultExt));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return "";
  return S8(dlg.selectedFiles().first());
}

QString FilterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& f : filters) {
    QString patterns = Q(f.pattern);
    patterns.replace(';', ' ');
    const QString shown = "(" + patterns + ")";
    // Qt takes the patterns from the parentheses; a description that already
    // names them in parentheses is shown as it stands.
    parts << (Q(f.description).contains(shown) ? Q(f.description) : Q(f.description) + " " + shown);
  }
  return parts.join(";;");
}

RegionalSettings QtPlatform::Regional() { return RegionalFromLocale(locale_); }

int QtPlatform::ScreenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().width() : 1024;
}

int QtPlatform::ScreenHeight() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().height() : 768;
}

WindowRect QtPlatform::MainWindowRect() {
  if (!main_) return {};
  return {main_->x(), main_->y(), main_->width(), main_->height()};
}

void QtPlatform::SetMainWindowRect(const WindowRect& r) {
  if (!main_) return;
  main_->move(r.left, r.top);
  main_->resize(r.width, r.height);
}

WindowState QtPlatform::MainWindowState() {
  if (!main_) return WindowState::Normal;
  if (main_->isMinimized()) return WindowState::Minimized;
  if (main_->isMaximized() || main_->isFullScreen()) return WindowState::Maximized;
  return WindowState::Normal;
}

void QtPlatform::SetMainWindowState(WindowState s) {
  if (!main_) return;
  switch (s) {
    case WindowState::Normal: main_->setWindowState(Qt::WindowNoState); break;
    case WindowState::Maximized: main_->setWindowState(Qt::WindowMaximized); break;
    case WindowState::Minimized: main_->setWindowState(Qt::WindowMinimized); break;
  }
}

void QtPlatform::SetMainWindowTitle(const std::string& title) {
  // Qt takes "[*]" for the place of its modified mark and "[*][*]" for a
  // literal "[*]": a file name holding it is shown as written.
  if (main_) main_->setWindowTitle(Q(title).replace("[*]", "[*][*]"));
}

int QtPlatform::TextWidth(const std::string& face, double points, bool bold, const std::string& text) {
  QFont f(Q(face));
  f.setPointSizeF(points);
  f.setBold(bold);
  return QFontMetrics(f).horizontalAdvance(Q(text));
}

std::string QtPlatform::ProgramFolder() {
  QString p = programFolder_.empty() ? QCoreApplication::applicationDirPath() : Q(programFolder_);
  if (!p.endsWith('/')) p += '/';
  return S8(p);
}

std::string QtPlatform::ConfigFolder() {
  if (!configDir_.empty()) return EnsureFolder(Q(configDir_));
  return EnsureFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/korvell-plus");
}

std::string QtPlatform::DataFolder() {
  return S8(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/korvell-plus/");
}

bool QtPlatform::FileExists(const std::string& path) { return QFileInfo(Q(path)).isFile(); }

void QtPlatform::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

std::string QtPlatform::ClipboardText() { return S8(QGuiApplication::clipboard()->text()); }

bool QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  QStringList a;
  for (const auto& s : args) a << Q(s);
  return QProcess::startDetached(Q(program), a);
}

std::string QtPlatform::FindProgram(const std::string& name) { return S8(QStandardPaths::findExecutable(Q(name))); }

bool QtPlatform::OpenDocument(const std::string& pathOrUrl) {
  QUrl url = QUrl::fromUserInput(Q(pathOrUrl), QDir::currentPath(), QUrl::AssumeLocalFile);
  return QDesktopServices::openUrl(url);
}

bool QtPlatform::OpenWithDesktopHandler(const std::string& path, std::function<void()> failed) {
  // Without a desktop session xdg-open falls back to programs that may need
  // a terminal, and nothing would show.
  if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP") && qEnvironmentVariableIsEmpty("DESKTOP_SESSION"))
    return false;
  const std::string opener = FindProgram("xdg-open");
  if (opener.empty()) return false;
  std::vector<std::string> args{opener, path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Watched, not owned: the handler (and what it opens) outlives the program
  // if it must. Its status tells whether it found a program for the file.
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, watch, [watch, pid, failed = std::move(failed)] {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return;
    watch->stop();
    watch->deleteLater();
    if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failed) failed();
  });
  watch->start(200);
  return true;
}

long QtPlatform::Today() {
  const QDate d = QDate::currentDate();
  return DayNumber(d.year(), d.month(), d.day());
}

}  // namespace kv
