#pragma once
// A picture of the program (by name, or a customer's picture by full path)
// as a pixmap for the windows.

#include <QPixmap>
#include <string>

#include "platform/Platform.h"

namespace kv {

// A null pixmap when the picture is missing or unreadable.
QPixmap PicturePixmap(const std::string& nameOrPath);

// The picture a window shows: from the package (or a customer's file by full
// path), else from the program's shipped pictures; null when neither has it.
QPixmap WindowPicture(Platform& P, const std::string& nameOrPath);

}  // namespace kv
