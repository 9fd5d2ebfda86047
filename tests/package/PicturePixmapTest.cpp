#include <QBuffer>
#include <QImage>
#include <QtTest>
#include <memory>

#include "package/Package.h"
#include "package/PictureStore.h"
#include "package/qt/PicturePixmap.h"

namespace kv {

class PicturePixmapTest : public QObject {
  Q_OBJECT
 private slots:
  // The windows get a picture from the package as a pixmap of its own size.
  void picturesComeFromThePackage() {
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    QVERIFY(img.save(&buf, "BMP"));

    PackageContents contents;
    contents.launcher = Bytes(64, 0);
    contents.launcher[0] = 0x7F, contents.launcher[1] = 'E', contents.launcher[2] = 'L', contents.launcher[3] = 'F';
    contents.launcher[4] = 2, contents.launcher[5] = 1;
    contents.entries = {
        {"kvp32.vlx", Bytes(4, 0)}, {"kv4.bmp", Bytes(bmp.begin(), bmp.end())}, {"broken.bmp", Bytes{'B', 'M', 1}}};
    auto pkg = std::make_shared<PackageReader>();
    QVERIFY(pkg->Parse(*BuildPackage(contents, nullptr)));
    Pictures().UsePackage(pkg);

    const QPixmap pix = PicturePixmap("KV4.BMP");
    QVERIFY(!pix.isNull());
    QCOMPARE(pix.size(), QSize(20, 10));
    QCOMPARE(pix.toImage().pixelColor(5, 5), QColor(Qt::blue));
    QVERIFY(PicturePixmap("broken.bmp").isNull());
    QVERIFY(PicturePixmap("kvbanner.bmp").isNull());
    Pictures().UsePackage(nullptr);
  }
};

}  // namespace kv

QTEST_MAIN(kv::PicturePixmapTest)
#include "PicturePixmapTest.moc"
