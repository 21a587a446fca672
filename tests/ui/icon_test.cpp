// The window's own icon, compiled into the program: the pixels of every
// committed PNG, none from the icon theme.

#include <QApplication>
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
    void boundedSize_data();
    void boundedSize();
};

void IconTest::windowHasIcon()
{
    const auto form = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QIcon icon = form->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.name().isEmpty()); // not a theme icon
    // What the window system is offered: X sends each as _NET_WM_ICON.
    const QList<QSize> sizes = icon.availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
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
    // The window's icon gives the committed picture's pixels at its size.
    const QImage committed(
        QStringLiteral(TARNWELL_ICON_DIR "/org.tarnwell.Tarnwell-%1.png").arg(size));
    QCOMPARE(committed.size(), QSize(size, size));
    const QImage image = tarnwell::windowIcon().pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image, committed.convertToFormat(image.format()));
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

void IconTest::boundedSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("device");
    QTest::newRow("2048 px, the largest drawn") << 2048 << 1.0 << 2048;
    QTest::newRow("100000 px, as a font DPI of 100000 asks") << 100000 << 1.0 << 2048;
    QTest::newRow("1000 px at a thousand times the density") << 1000 << 1000.0 << 2048;
}

// A huge ask gets a pixmap of bounded size: scaling the picture to it took
// gigabytes and ended in a crash.
void IconTest::boundedSize()
{
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    QFETCH(int, device);
    const QPixmap pixmap = tarnwell::windowIcon().pixmap(QSize(size, size), ratio);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(device, device));
}

QTEST_MAIN(IconTest)
#include "icon_test.moc"
