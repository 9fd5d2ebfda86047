#include "package/qt/PicturePixmap.h"

#include "package/PictureStore.h"

namespace kv {

QPixmap PicturePixmap(const std::string& nameOrPath) {
  QPixmap pix;
  if (auto bytes = Pictures().Get(nameOrPath))
    pix.loadFromData(bytes->data(), static_cast<uint>(bytes->size()), "BMP");
  return pix;
}

}  // namespace kv
