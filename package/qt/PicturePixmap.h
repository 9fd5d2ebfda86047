#pragma once
// A picture of the program (by name, or a customer's picture by full path)
// as a pixmap for the windows.

#include <QPixmap>
#include <string>

namespace kv {

// A null pixmap when the picture is missing or unreadable.
QPixmap PicturePixmap(const std::string& nameOrPath);

}  // namespace kv
