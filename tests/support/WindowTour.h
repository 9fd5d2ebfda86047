#pragma once
// Every window and dialog of the program, one after the other, as a user
// opens them: from the calculator through the schedule, its dialogs, the
// reports and charts to the help windows. Checks that look at each of them
// (names for screen readers, texts cut on large screens) share this walk.

#include <QByteArray>
#include <functional>

class QDialog;
class QWidget;

namespace kv::test {

struct ProgramFixture;

// `look` sees each window or dialog while it is shown, with a short name
// for failure messages. A dialog that did not come up is reported to `look`
// as nullptr.
void TourEveryWindow(ProgramFixture& p, const std::function<void(QWidget*, const QByteArray&)>& look);

// Runs `act` on the modal dialog that `open` brings up, then closes it;
// false when none came.
bool OnDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& act);

}  // namespace kv::test
