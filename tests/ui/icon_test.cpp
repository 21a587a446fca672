// The window's own icon, compiled into the program: every size of the
// committed PNGs, none from the icon theme.

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTest>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"

class IconTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void windowHasIcon();
    void pictures_data();
    void pictures();
    void otherSizes_data();
    void otherSizes();
};

void IconTest::windowHasIcon()
{
    const auto form = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QIcon icon = form->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.name().isEmpty()); // not a theme icon
    const QList<QSize> sizes = icon.availableSizes();
    QCOMPARE(sizes, (QList<QSize>{
                        {16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
}

void IconTest::pictures_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%d px", size) << size;
    }
}

void IconTest::pictures()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("org.tarnwell.Tarnwell-%1.png").arg(size);
    // The compiled-in picture is the committed file, byte for byte.
    QFile compiled(QStringLiteral(":/icons/") + name);
    QFile committed(QStringLiteral(TARNWELL_ICON_DIR "/") + name);
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    QVERIFY(committed.open(QIODevice::ReadOnly));
    QCOMPARE(compiled.readAll(), committed.readAll());

    // The window's icon gives that picture at its size, with something drawn.
    const QImage image = tarnwell::windowIcon().pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image, QImage(committed.fileName()).convertToFormat(image.format()));
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    QVERIFY(opaque > size * size / 4);
}

void IconTest::otherSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("20 px, from the 24 px picture") << 20 << 1.0;
    QTest::newRow("100 px, from the 128 px picture") << 100 << 1.0;
    QTest::newRow("512 px, from the 256 px picture") << 512 << 1.0;
    QTest::newRow("32 px at twice the density") << 32 << 2.0;
    QTest::newRow("48 px at 1.5 times the density") << 48 << 1.5;
}

void IconTest::otherSizes()
{
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const QPixmap pixmap = tarnwell::windowIcon().pixmap(QSize(size, size), ratio);
    QVERIFY(!pixmap.isNull());
    const int device = qRound(size * ratio);
    QCOMPARE(pixmap.size(), QSize(device, device));
    // The middle of the picture is drawn, whatever the size.
    QCOMPARE(qAlpha(pixmap.toImage().pixel(device / 2, device / 2)), 255);
}

QTEST_MAIN(IconTest)
#include "icon_test.moc"
