/*
 * Turns a picture's stored bytes into a pixmap. A window's lookup tries the name first, then the
 * path PictureFile gives, so it is null only when both fail.
 */
#include "package/qt/PicturePixmap.h"

#include "core/ProgramFiles.h"
#include "package/PictureStore.h"

namespace kv {

QPixmap PicturePixmap(const std::string& nameOrPath) {
  QPixmap pix;
  if (auto bytes = Pictures().Get(nameOrPath); bytes && BitmapDecodable(*bytes))
    pix.loadFromData(bytes->data(), static_cast<uint>(bytes->size()), "BMP");
  return pix;
}

QPixmap WindowPicture(Platform& P, const std::string& nameOrPath) {
  QPixmap pix = PicturePixmap(nameOrPath);
  if (pix.isNull()) {
    const std::string path = PictureFile(P, nameOrPath);
    if (!path.empty()) pix = PicturePixmap(path);
  }
  return pix;
}

}  // namespace kv
